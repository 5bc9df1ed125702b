#pragma once
// UIModelVFXView: a bound view of one model-context key that shows the effect the key names: a
// text value enables its IndirectVFX with that template path, a removed key disables it, any
// other value changes nothing. Set up in the editor, it takes the effect of its own object.
//
// Main thread only.

#include "assets/bundles/IndirectVFX.h"
#include "binding/views/UIModelView.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UIModelVFXView final : public engine::Cloneable<UIModelVFXView, UIModelKeySearchView> {
 public:
  engine::Ref<IndirectVFX> VFXComponent;

  UIModelVFXView() = default;
  // A copy drives the copy of the original's effect when that was copied with it.
  UIModelVFXView(const UIModelVFXView& pOther) : Cloneable(pOther), VFXComponent(pOther.VFXComponent) {
    engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
      if (!self.expired()) VFXComponent = pMap.CopyOfAs(VFXComponent.Get());
    });
  }

  void QuickSetup() override {
    UIModelKeySearchView::QuickSetup();
    if (!VFXComponent) VFXComponent = GetComponent<IndirectVFX>();
  }

 protected:
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
};

}  // namespace vyk::quillon
