/*
 * Decides whether an item entry shows its unmet-condition badge. Start fills in whatever was not
 * handed over beforehand and then runs RefreshItemViewed once; nothing here subscribes to changes,
 * so a later change of item or player shows only when RefreshItemViewed is called again. The
 * result leaves through the stateful object and one text key of the entry's context.
 */
#include "screens/economy/inventory/ItemDetailsPopup.h"

#include <string>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/StatefulObject.h"
#include "data/core/ConditionGameData.h"
#include "data/core/ItemGameData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/di/Container.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

void ItemDetailsPopup::Start() {
  if (di::Container* container = library::GameContainer::Container()) {
    // Services set before Start are kept; the container only fills the gaps.
    if (!gameData) gameData = container->TryResolve<IGameData>();
    if (!conditionEvaluator) conditionEvaluator = container->TryResolve<IConditionEvaluator>();
  }
  if (!modelContext) modelContext = gameObject()->GetComponentInParent<UIModelContextBase>(true);
  if (!statefulObject) statefulObject = gameObject()->GetComponentInChildren<StatefulObject>(true);
  RefreshItemViewed();
}

void ItemDetailsPopup::SetState(const char* pState) {
  if (StatefulObject* states = statefulObject.Get()) states->SetState(pState);
}

void ItemDetailsPopup::RefreshItemViewed() {
  UIModelContextBase* context = modelContext.Get();
  if (context == nullptr) return;
  std::shared_ptr<const data::Obtainable> obtainable;
  // Without an obtainable the method stops before any state is set, so the badge keeps its
  // previous look.
  if (!context->SearchWithKey(std::string(UIModelContextBase::CONTEXT_ID), obtainable, true) || !obtainable) return;
  const auto items = gameData ? gameData->Items() : nullptr;
  const auto item = items ? items->GetItem(obtainable->SubType) : nullptr;
  std::string condition;
  if (item && (item->UseCase() == data::ItemUseCase::ProbabilityTree || item->UseCase() == data::ItemUseCase::RealmTransfer)) {
    // The condition sits on different row types, so the cast picks the field; a row of neither
    // type leaves it empty and counts as unconditional.
    if (const auto* tree = dynamic_cast<const data::ProbabilityTreeItemData*>(item.get())) {
      condition = tree->Condition.value_or(std::string());
    } else if (const auto* consumable = dynamic_cast<const data::PlayerConsumableItemData*>(item.get())) {
      condition = consumable->Condition.value_or(std::string());
    }
  }
  if (condition.empty()) {
    SetState("False");
    context->SetValue(CONDITION_REASON_KEY, library::Value(std::string()));
    return;
  }
  // With no evaluator this test fails, so the condition is treated as unmet and the badge is
  // shown.
  if (conditionEvaluator && conditionEvaluator->EvaluateCondition(condition, static_cast<IConditionEvaluator::Failures*>(nullptr))) {
    SetState("False");
    return;
  }
  const auto conditions = gameData ? gameData->Conditions() : nullptr;
  const auto row = conditions ? conditions->GetConditionData(condition) : nullptr;
  context->SetValue(CONDITION_REASON_KEY, library::Value(row ? ConditionGameData::GetLocalizedDescription(*row) : std::string()));
  SetState("True");
}

}  // namespace vyk::quillon
