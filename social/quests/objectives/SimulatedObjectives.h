#pragma once
// SimulatedObjectives: the registry that routes named events to the simulated objectives whose
// row type is that event name, and exports the progress of the objectives that have a giver.
//
// Guarantees:
//   - A type's list keeps registration order and may hold the same objective twice (it is then
//     evaluated twice); lists stay once made, possibly empty.
//   - EvaluateEvent walks the list as it stood when the walk began, from its last element to its
//     first; an objective a giver unregisters during the walk is not evaluated after that, and
//     none is evaluated twice for one registration.
//   - GetObjectiveProgressByGiverKey: giver key -> (objective reference -> save); a later
//     objective with the same reference overwrites an earlier one.
//
// Main thread only.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/OrderedMap.h"
#include "social/quests/objectives/SimObjective.h"

namespace vyk::quillon::objectives {

using ObjectiveProgressByGiverKey = std::map<std::string, std::map<std::string, SimObjectiveSave>>;

class SimulatedObjectives {
 public:
  explicit SimulatedObjectives(std::shared_ptr<IConditionEvaluator> pConditionEvaluator)
      : conditionEvaluator(std::move(pConditionEvaluator)) {}

  void Register(const std::shared_ptr<SimObjective>& pObjective);
  void Register(const std::vector<std::shared_ptr<SimObjective>>& pObjectives);
  void UnRegister(const std::shared_ptr<SimObjective>& pObjective);
  void UnRegister(const std::vector<std::shared_ptr<SimObjective>>& pObjectives);
  bool EvaluateEvent(const std::string& pEventName, int64_t pProgress);
  ObjectiveProgressByGiverKey GetObjectiveProgressByGiverKey() const;
  size_t CountFor(const std::string& pEventName) const;

 private:
  using ObjectiveList = std::vector<std::shared_ptr<SimObjective>>;
  // A walk of EvaluateEvent in progress (a giver may raise another event inside one): the list
  // it walks and, once that list changed under it, the list as it stood when the walk began.
  struct Walk {
    const ObjectiveList* list = nullptr;
    std::vector<SimObjective*> snapshot;
    bool snapped = false;
  };
  void BeforeChange(const ObjectiveList& pList);

  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  library::OrderedMap<std::string, ObjectiveList> objectivesByEvent;
  std::deque<Walk> walks;
  size_t walkDepth = 0;
  uint64_t changes = 0;
  ObjectiveList retired;
};

}  // namespace vyk::quillon::objectives
