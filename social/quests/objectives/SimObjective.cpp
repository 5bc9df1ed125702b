#include "social/quests/objectives/SimObjective.h"

#include <limits>
#include <memory_resource>

#include "app/runtime/GameContainer.h"
#include "data/core/ObjectiveGameData.h"
#include "data/text/GameText.h"

namespace vyk::quillon::objectives {

namespace {

int64_t SaturatingAdd(int64_t pA, int64_t pB) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(pA, pB, &sum)) return sum;
  return pB > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

const std::string kEmpty;

// The rows' own heap: rows are large and read only by displays and exports, so keeping them
// apart leaves the objectives themselves next to each other where they were made, and a walk
// over many of them reads neighbouring memory. Never destroyed (objectives may outlive any
// static), so it is reached through a pointer.
std::pmr::memory_resource* RowHeap() {
  static auto* heap = new std::pmr::synchronized_pool_resource();
  return heap;
}

}  // namespace

SimObjective::SimObjective(data::Objective pData, int32_t pLevel, std::weak_ptr<IObjectiveGiver> pGiver)
    : scaledTarget(ObjectiveGameData::GetScaledTargetNumber(pData, pLevel)),
      plain(!(pData.Condition && !pData.Condition->empty())),
      conditional(!plain),
      giver(std::move(pGiver)) {
  std::string parentReference = pData.ParentReference.value_or(std::string());
  row = std::allocate_shared<const Row>(std::pmr::polymorphic_allocator<Row>(RowHeap()),
                                       Row{std::move(pData), std::move(parentReference)});
}

const std::shared_ptr<const SimObjective::Row>& SimObjective::EmptyRow() {
  static const std::shared_ptr<const Row> empty = std::make_shared<const Row>();
  return empty;
}

std::shared_ptr<SimObjective> SimObjective::FromScriptTable(const IGameData& pGameData, const std::string& pRowName,
                                                            int64_t pProgress, int64_t pScaledTarget) {
  const auto row = pGameData.GetObjectives(pRowName);
  if (!row || row->objectives.empty()) return nullptr;
  auto objective = std::make_shared<SimObjective>(row->objectives.front(), 1, std::weak_ptr<IObjectiveGiver>());
  objective->currentProgress = pProgress;
  objective->scaledTarget = pScaledTarget;
  return objective;
}

const std::string& SimObjective::SourceKey() const { return kEmpty; }

std::string SimObjective::SubstituteCurrentAndTargetProgressIntoString(const std::string& pTextId,
                                                                       const IGameData* pGameData) const {
  if (!GameText::IsInitialized()) return {};
  return IObjective::SubstituteCurrentAndTargetProgressIntoString(pTextId, pGameData);
}

bool SimObjective::EvaluateFully(int64_t pProgress, IConditionEvaluator* pEvaluator) {
  if (conditional) {
    if (pEvaluator == nullptr ||
        !pEvaluator->EvaluateCondition(*row->data.Condition, static_cast<IConditionEvaluator::Failures*>(nullptr))) {
      return false;
    }
  }
  currentProgress = SaturatingAdd(currentProgress, pProgress);
  // Whoever is called out to may drop the last other owner of this objective: hold it meanwhile.
  std::shared_ptr<SimObjective> self;
  if (currentProgress >= scaledTarget) {
    if (auto owner = giver.lock()) {
      self = shared_from_this();
      const int64_t times = scaledTarget == 0 ? 0 : currentProgress / scaledTarget;
      owner->ObjectiveCompleted(self, times);
    }
  }
  if (!onProgressMade.empty()) {
    if (!self) self = shared_from_this();
    const auto hooks = onProgressMade;
    for (const auto& hook : hooks) hook(self);
  }
  return true;
}

void SimObjective::RemoveOnProgressMade(const ProgressHook& pHook) {
  for (auto it = onProgressMade.begin(); it != onProgressMade.end(); ++it) {
    if (*it == pHook) {
      onProgressMade.erase(it);
      plain = !conditional && onProgressMade.empty();
      return;
    }
  }
}

void SimObjective::Collect() {
  if (auto owner = giver.lock()) owner->CollectObjective(shared_from_this());
}

}  // namespace vyk::quillon::objectives

namespace vyk::quillon::objectives {

std::string SimObjective::GetLocalizedDescription() const {
  const auto gameData = library::GameContainer::Resolve<IGameData>();
  return GetLocalizedString(gameData.get());
}

}  // namespace vyk::quillon::objectives
