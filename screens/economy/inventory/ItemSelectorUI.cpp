/*
 * Keeps one highlighted entry by switching the old one off before the new one on.
 */
#include "screens/economy/inventory/ItemSelectorUI.h"

#include "binding/lists/AssignedOrderChild.h"
#include "binding/views/StatefulObject.h"

namespace vyk::quillon {

void ItemSelectorUI::SetSelected(engine::GameObject* pTarget) {
  engine::GameObject* previous = currentSelection.Get();
  SetTargetSelected(previous, false);
  // The previous entry is already switched off here, so pressing A twice, or passing null, only
  // has to forget the reference.
  if (pTarget == nullptr || pTarget == previous) {
    currentSelection = nullptr;
    return;
  }
  currentSelection = pTarget;
  SetTargetSelected(pTarget, true);
}

void ItemSelectorUI::SetTargetSelected(engine::GameObject* pTarget, bool pSelected) {
  if (pTarget == nullptr) return;
  if (auto* states = pTarget->GetComponent<StatefulObject>()) states->SetState(pSelected ? SELECTED_STATE : DEFAULT_STATE);
  if (auto* order = pTarget->GetComponentInChildren<AssignedOrderChild>(true)) {
    order->SetDrawPriority(pSelected ? SelectedDrawLevel : RegularDrawLevel);
  }
}

}  // namespace vyk::quillon
