#pragma once
// ContentSizeFitter: sizes a UI element to its content along each axis.
//
// A layout self controller: in the layout rebuild's placement step of an axis whose fit mode is
// MinSize or PreferredSize, the element's size along that axis (kept about its anchors) becomes
// the minimum or preferred size its own layout elements report (a layout group on the element:
// the sum of its children). Unconstrained leaves the axis alone. Enabling, disabling, a change of
// the element's rectangle and a setter mark the layout for rebuild.
//
// Main thread only.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/LayoutRebuilder.h"
#include "platform/engine/RectTransform.h"

namespace vyk::engine {

class ContentSizeFitter final : public Cloneable<ContentSizeFitter>, public ILayoutSelfController {
 public:
  enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetHorizontalFit(FitMode pMode) {
    horizontalFit = pMode;
    SetDirty();
  }
  void SetVerticalFit(FitMode pMode) {
    verticalFit = pMode;
    SetDirty();
  }
  void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
  void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { LayoutRebuilder::MarkLayoutForRebuild(Rect()); }
  void OnRectTransformDimensionsChange() override {
    if (!LayoutRebuilder::IsRebuilding()) SetDirty();
  }

 private:
  RectTransform* Rect() const { return dynamic_cast<RectTransform*>(transform()); }
  void SetDirty() {
    if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(Rect());
  }
  void HandleSelfFittingAlongAxis(int pAxis) {
    const FitMode fit = pAxis == 0 ? horizontalFit : verticalFit;
    RectTransform* rect = Rect();
    if (fit == FitMode::Unconstrained || rect == nullptr) return;
    rect->SetSizeWithCurrentAnchors(pAxis, fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, pAxis)
                                                                    : LayoutUtility::GetPreferredSize(rect, pAxis));
  }
};

}  // namespace vyk::engine
