#pragma once
// objectives::IObjectiveManager: the whole objective service, of which the reporting part
// (quillon::IObjectiveManager: the fluid context and EvaluateEvent) is what features use. Two
// services implement it: ObjectiveManager, the client's own evaluation (the default binding),
// and ServerObjectiveManager, the server's objectives (bound under the id "Server").
//
//   Register / UnRegister          simulated objectives in the evaluation registry; the list
//                                  form of Register also saves (client service)
//   LoadFromGiver(giver)           the giver's saved objectives, registered; once per start-up
//   GetObjectivesForKey(key, out)  the objectives of one source key, appended to out (or a new
//                                  list) and returned
//   GetObjectivesForKeyPrefix      per source key starting with the prefix, a new list
//   SourceObjectivesAdded, ObjectiveProgressed, ObjectiveDiscarded: events (subscription is
//                                  safe from any thread; a throwing subscriber is logged and
//                                  the others are still called)
//
// Main thread only, except subscription.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "core/OrderedMap.h"
#include "logic/conditions/IObjectiveManager.h"
#include "social/quests/objectives/SimObjective.h"

namespace vyk::quillon::objectives {

using ObjectiveList = std::vector<std::shared_ptr<IObjective>>;
using ObjectivesBySource = library::OrderedMap<std::string, ObjectiveList>;

class IObjectiveManager : public quillon::IObjectiveManager {
 public:
  using SourceObjectivesAddedHandler = library::Delegate<void(const std::string&, const ObjectiveList&)>;
  using ObjectiveProgressedHandler = library::Delegate<void(const std::shared_ptr<IObjective>&, int64_t)>;
  using ObjectiveDiscardedHandler = library::Delegate<void(const std::shared_ptr<IObjective>&)>;

  virtual bool IsInitialized() const = 0;
  virtual void InvokeWhenInitialized(const IInitializableManager::Callback& pCallback) = 0;

  using quillon::IObjectiveManager::UnRegister;
  virtual void Register(const std::shared_ptr<SimObjective>& pObjective) = 0;
  virtual void UnRegister(const std::shared_ptr<SimObjective>& pObjective) = 0;
  virtual void Register(const std::vector<std::shared_ptr<SimObjective>>& pObjectives) = 0;
  virtual void UnRegister(const std::vector<std::shared_ptr<SimObjective>>& pObjectives) = 0;
  virtual std::shared_ptr<IConditionEvaluator> ConditionEvaluator() = 0;
  virtual std::vector<std::shared_ptr<SimObjective>> LoadFromGiver(const std::shared_ptr<IObjectiveGiver>& pGiver) = 0;
  virtual ObjectiveList GetObjectivesForKey(const std::string& pSourceKey, ObjectiveList* pOutput) = 0;
  virtual ObjectivesBySource GetObjectivesForKeyPrefix(const std::string& pSourceKeyPrefix,
                                                       ObjectivesBySource* pOutput) = 0;

  virtual void SubscribeSourceObjectivesAdded(const SourceObjectivesAddedHandler& pHandler) = 0;
  virtual void UnsubscribeSourceObjectivesAdded(const SourceObjectivesAddedHandler& pHandler) = 0;
  virtual void SubscribeObjectiveProgressed(const ObjectiveProgressedHandler& pHandler) = 0;
  virtual void UnsubscribeObjectiveProgressed(const ObjectiveProgressedHandler& pHandler) = 0;
  virtual void SubscribeObjectiveDiscarded(const ObjectiveDiscardedHandler& pHandler) = 0;
  virtual void UnsubscribeObjectiveDiscarded(const ObjectiveDiscardedHandler& pHandler) = 0;
};

}  // namespace vyk::quillon::objectives
