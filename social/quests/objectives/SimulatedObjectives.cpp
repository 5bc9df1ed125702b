#include "social/quests/objectives/SimulatedObjectives.h"

#include <algorithm>
#include <unordered_set>

namespace vyk::quillon::objectives {

void SimulatedObjectives::Register(const std::shared_ptr<SimObjective>& pObjective) {
  if (!pObjective) return;
  auto& list = objectivesByEvent[pObjective->Data()->ObjectiveType.value_or(std::string())];
  BeforeChange(list);
  list.push_back(pObjective);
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
      BeforeChange(list);
      if (walkDepth > 0) retired.push_back(*it);
      list.erase(it);
      return;
    }
  }
}

void SimulatedObjectives::UnRegister(const std::vector<std::shared_ptr<SimObjective>>& pObjectives) {
  for (const auto& objective : pObjectives) UnRegister(objective);
}

void SimulatedObjectives::BeforeChange(const ObjectiveList& pList) {
  ++changes;
  for (size_t depth = 0; depth < walkDepth; ++depth) {
    Walk& walk = walks[depth];
    if (walk.list != &pList || walk.snapped) continue;
    walk.snapshot.clear();
    walk.snapshot.reserve(pList.size());
    for (const auto& objective : pList) walk.snapshot.push_back(objective.get());
    walk.snapped = true;
  }
}

bool SimulatedObjectives::EvaluateEvent(const std::string& pEventName, int64_t pProgress) {
  auto found = objectivesByEvent.find(pEventName);
  if (found == objectivesByEvent.end()) return false;
  // The walk goes over the objectives registered when it starts, from the last to the first: a
  // giver that registers or removes objectives meanwhile shifts nothing under it. One removed
  // before its turn is skipped, so no objective is evaluated twice or after it left.
  // While the list stays as it was, the walk reads it in place; the first change to it during
  // the walk (see BeforeChange) copies the list as it stood, and the walk goes on over the copy.
  // Objectives removed during a walk are kept alive in `retired` until the outermost walk ends,
  // so the copy's plain pointers stay valid and no address is reused under it.
  // The map's entries stay in their own nodes and are never erased, so `live` stays valid.
  const ObjectiveList& live = found->second;
  if (walks.size() <= walkDepth) walks.emplace_back();
  Walk& walk = walks[walkDepth];
  walk.list = &live;
  walk.snapped = false;
  struct Depth {
    SimulatedObjectives& owner;
    explicit Depth(SimulatedObjectives& pOwner) : owner(pOwner) { ++owner.walkDepth; }
    ~Depth() {
      owner.walks[owner.walkDepth - 1].list = nullptr;
      if (--owner.walkDepth == 0) {
        auto released = std::move(owner.retired);
        owner.retired.clear();
      }
    }
  } depth(*this);
  uint64_t setChanges = changes;
  std::unordered_set<const SimObjective*> stillRegistered;
  bool tookProgress = false;
  size_t i = live.size();
  while (i > 0) {
    if (!walk.snapped) {
      // Plain objectives below their target take one add each and call nobody, so nothing can
      // change under this run of them.
      const std::shared_ptr<SimObjective>* entries = live.data();
      while (i > 0) {
        if (!entries[i - 1]->TryAddPlain(pProgress)) break;
        tookProgress = true;
        --i;
      }
      if (i == 0) break;
      --i;
      // Evaluate holds the objective itself while it calls out to a giver or a hook.
      SimObjective* objective = entries[i].get();
      if (objective->Evaluate(pProgress, conditionEvaluator.get())) tookProgress = true;
      continue;
    }
    --i;
    SimObjective* objective = walk.snapshot[i];
    if (setChanges != changes) {
      setChanges = changes;
      stillRegistered.clear();
      for (const auto& entry : live) stillRegistered.insert(entry.get());
    }
    if (!stillRegistered.contains(objective)) continue;
    if (objective->Evaluate(pProgress, conditionEvaluator.get())) tookProgress = true;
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
