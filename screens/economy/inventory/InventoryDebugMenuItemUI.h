#pragma once
// InventoryDebugMenuItemUI: one entry of the developer inventory window's list: its model context
// (the entry's candidate and display keys) and its on/off toggle. A copy made from the list's
// template points at its own context and toggle.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include "binding/context/UIModelContextBase.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Toggle.h"

namespace vyk::quillon {

class InventoryDebugMenuItemUI final : public engine::Cloneable<InventoryDebugMenuItemUI> {
 public:
  engine::Ref<UIModelContextBase> ModelContext;
  engine::Ref<engine::Toggle> Toggle;

  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(ModelContext, pMap);
    engine::RemapToCopy(Toggle, pMap);
  }

  bool IsOn() const {
    const engine::Toggle* toggle = Toggle.Get();
    return toggle != nullptr && toggle->isOn();
  }
  void SetIsOn(bool pOn) {
    if (engine::Toggle* toggle = Toggle.Get()) toggle->SetIsOn(pOn);
  }
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
