#pragma once
// ItemSelectorUI: the highlight of the selected entry of an item list. At most one entry is
// selected: selecting another deselects the first, and pressing the selected entry again leaves
// none selected. A selected entry's stateful object shows "SelectedState" (else "DefaultState")
// and its draw-order child draws at SelectedDrawLevel (else RegularDrawLevel).
//
// Main thread only.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class ItemSelectorUI : public engine::Cloneable<ItemSelectorUI> {
 public:
  static constexpr const char* SELECTED_STATE = "SelectedState";
  static constexpr const char* DEFAULT_STATE = "DefaultState";

  // Editor fields.
  int32_t RegularDrawLevel = 0;
  int32_t SelectedDrawLevel = 1;

  ItemSelectorUI() = default;
  // A copy starts without a selection.
  ItemSelectorUI(const ItemSelectorUI& pOther)
      : Cloneable(pOther), RegularDrawLevel(pOther.RegularDrawLevel), SelectedDrawLevel(pOther.SelectedDrawLevel) {}

  void SetSelected(engine::GameObject* pTarget);
  void SetTargetSelected(engine::GameObject* pTarget, bool pSelected);
  void ClearSelected() { SetSelected(nullptr); }
  engine::GameObject* CurrentSelection() const { return currentSelection.Get(); }

 private:
  engine::Ref<engine::GameObject> currentSelection;
};

}  // namespace vyk::quillon
