#include "social/quests/objectives/SimulatedObjectives.h"

#include <algorithm>

namespace vyk::quillon::objectives {

void SimulatedObjectives::Register(const std::shared_ptr<SimObjective>& pObjective) {
  if (!pObjective) return;
  objectivesByEvent[pObjective->Data()->ObjectiveType.value_or(std::string())].push_back(pObjective);
}

void SimulatedObjectives::Register(const std::vector<std::shared_ptr<SimObjective>>& pObjectives) {
  for (const auto& objective : pObjectives) Register(objective);
}

void SimulatedObjectives::UnRegister(const std::shared_ptr<SimObjective>& pObjective) {
  if (!pObjective) return;
  auto found = objectivesByEvent.find(pObjective->Data()->ObjectiveType.value_or(std::string()));
  if (found == objectivesByEvent.end()) return;
  auto& list = found->second;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == pObjective) {
      list.erase(it);
      return;
    }
  }
}

void SimulatedObjectives::UnRegister(const std::vector<std::shared_ptr<SimObjective>>& pObjectives) {
  for (const auto& objective : pObjectives) UnRegister(objective);
}

bool SimulatedObjectives::EvaluateEvent(const std::string& pEventName, int64_t pProgress) {
  auto found = objectivesByEvent.find(pEventName);
  if (found == objectivesByEvent.end()) return false;
  // The walk goes over the objectives registered when it starts, from the last to the first: a
  // giver that registers or removes objectives meanwhile shifts nothing under it. One removed
  // before its turn is skipped, so no objective is evaluated twice or after it left.
  // The map's entries stay in their own nodes and are never erased, so `live` stays valid.
  const auto& live = found->second;
  const std::vector<std::shared_ptr<SimObjective>> walk = live;
  bool tookProgress = false;
  for (size_t i = walk.size(); i-- > 0;) {
    if (std::find(live.begin(), live.end(), walk[i]) == live.end()) continue;
    // Evaluate holds the objective itself while it calls out to a giver or a hook.
    if (walk[i]->Evaluate(pProgress, conditionEvaluator.get())) tookProgress = true;
  }
  return tookProgress;
}

ObjectiveProgressByGiverKey SimulatedObjectives::GetObjectiveProgressByGiverKey() const {
  ObjectiveProgressByGiverKey progress;
  for (const auto& [event, list] : objectivesByEvent) {
    for (const auto& objective : list) {
      const auto giver = objective->Giver();
      if (!giver) continue;
      progress[giver->giverKey()][objective->DataReference()] =
          SimObjectiveSave{objective->CurrentProgress(), objective->ScaledTarget()};
    }
  }
  return progress;
}

size_t SimulatedObjectives::CountFor(const std::string& pEventName) const {
  auto found = objectivesByEvent.find(pEventName);
  return found == objectivesByEvent.end() ? 0 : found->second.size();
}

}  // namespace vyk::quillon::objectives
