#pragma once
// SimObjective: an objective the client evaluates itself, from its objective row: the row, the
// scaled target for a level, the progress reached and, optionally, its giver (the owner told
// of completions and collections) and progress hooks.
//
// Evaluate(progress, evaluator):
//   - the row's condition must pass (an empty condition passes; without an evaluator a named
//     condition does not); otherwise nothing changes and the answer is false;
//   - the progress is added (64-bit, saturating at the limits);
//   - while the progress is at or above the target, every evaluation tells the giver with
//     n = progress / target (0 for a target of 0), not only the first crossing;
//   - the hooks run after the giver, with or without a giver; the answer is true.
// A giver may unregister the objective (or others) from inside ObjectiveCompleted.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Delegate.h"
#include "core/TypeName.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/ISimulatedObjective.h"
#include "social/quests/objectives/IObjective.h"

namespace vyk::quillon::objectives {

class SimObjective final : public IObjective,
                           public ISimulatedObjective,
                           public std::enable_shared_from_this<SimObjective> {
 public:
  using ProgressHook = library::Delegate<void(const std::shared_ptr<SimObjective>&)>;

  SimObjective() = default;
  SimObjective(data::Objective pData, int32_t pLevel, std::weak_ptr<IObjectiveGiver> pGiver);
  // From a combat script's objective table: the first objective of the row pRowName, the
  // progress and the scaled target (already truncated by the caller); null when the row is unknown.
  static std::shared_ptr<SimObjective> FromScriptTable(const IGameData& pGameData, const std::string& pRowName,
                                                      int64_t pProgress, int64_t pScaledTarget);

  const std::string& DataReference() const override { return row->reference; }
  const data::Objective* Data() const override { return &row->data; }
  int64_t ScaledTarget() const override { return scaledTarget; }
  int64_t CurrentProgress() const override { return currentProgress; }
  // Its description filled in with the service container's game data.
  std::string GetLocalizedDescription() const override;
  std::string ObjectiveType() const override { return row->data.ObjectiveType.value_or(std::string()); }
  std::string ObjectiveDataReference() const override { return row->reference; }
  std::string Condition() const override { return row->data.Condition.value_or(std::string()); }
  bool IsComplete() const override { return currentProgress >= scaledTarget; }
  int64_t UniqueId() const override { return -1; }
  const std::string& SourceKey() const override;
  std::string SubstituteCurrentAndTargetProgressIntoString(const std::string& pTextId,
                                                           const IGameData* pGameData) const override;

  bool Evaluate(int64_t pProgress, IConditionEvaluator* pEvaluator) {
    return TryAddPlain(pProgress) || EvaluateFully(pProgress, pEvaluator);
  }
  // The usual case of Evaluate, settled without calling out: with no condition and no hook,
  // a progress that stays below the target is added (true); otherwise nothing changes (false).
  bool TryAddPlain(int64_t pProgress) {
    int64_t sum = 0;
    if (plain && !__builtin_add_overflow(currentProgress, pProgress, &sum) && sum < scaledTarget) {
      currentProgress = sum;
      return true;
    }
    return false;
  }
  bool Completed() const { return IsComplete(); }

  std::shared_ptr<IObjectiveGiver> Giver() const { return giver.lock(); }
  void SetGiver(std::weak_ptr<IObjectiveGiver> pGiver) { giver = std::move(pGiver); }
  void SetCurrentProgress(int64_t pValue) { currentProgress = pValue; }
  void SetScaledTarget(int64_t pValue) { scaledTarget = pValue; }
  void ClearProgress() { currentProgress = 0; }
  void AddOnProgressMade(const ProgressHook& pHook) {
    if (!pHook) return;
    onProgressMade.push_back(pHook);
    plain = false;
  }
  void RemoveOnProgressMade(const ProgressHook& pHook);
  void ClearOnProgressMade() {
    onProgressMade.clear();
    plain = !conditional;
  }
  void Collect();

 private:
  // The row and its reference, read by displays and exports, live apart from the state an
  // evaluation reads, so a walk over many objectives touches one small block of each.
  struct Row {
    data::Objective data;
    std::string reference;
  };
  static const std::shared_ptr<const Row>& EmptyRow();
  bool EvaluateFully(int64_t pProgress, IConditionEvaluator* pEvaluator);

  // plain: no condition and no hook, so an evaluation below the target is one add.
  int64_t currentProgress = 0;
  int64_t scaledTarget = 0;
  bool plain = true;
  bool conditional = false;
  std::weak_ptr<IObjectiveGiver> giver;
  std::vector<ProgressHook> onProgressMade;
  std::shared_ptr<const Row> row = EmptyRow();
};
VYK_TYPE_NAME(SimObjective, "VYK.Quillon.Objectives.SimObjective")

}  // namespace vyk::quillon::objectives
