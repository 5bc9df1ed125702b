#pragma once
// AssignedOrderFlowLayout: the engine's flow group, flowing its children in the order of the
// order list (AssignedOrderLayout): rows are filled by layout position, stale entries are
// skipped. The horizontal input step is the flow group's own; the vertical one measures the
// ordered flow (_customlayoutHeight), which also centres the rows of a middle-aligned flow.
//
// Main thread only.

#include <vector>

#include "platform/engine/FlowLayoutGroup.h"
#include "ui/windows/layout/AssignedOrderLayout.h"

namespace vyk::quillon {

class AssignedOrderFlowLayout
    : public engine::Cloneable<AssignedOrderFlowLayout, AssignedOrderLayout<engine::FlowLayoutGroup>> {
 public:
  bool needsInit = true;

  AssignedOrderFlowLayout() = default;
  AssignedOrderFlowLayout(const AssignedOrderFlowLayout& pOther)
      : engine::Cloneable<AssignedOrderFlowLayout, AssignedOrderLayout<engine::FlowLayoutGroup>>(pOther) {}

  void CalculateLayoutInputVertical() override {
    _customlayoutHeight = CustomSetLayout(1, true);
  }
  void SetLayoutHorizontal() override {
    NeedsInitStep(needsInit);
    CustomSetLayout(0, false);
  }
  void SetLayoutVertical() override {
    NeedsInitStep(needsInit);
    CustomSetLayout(1, false);
  }
  // The ordered flow along an axis; with pLayoutInput only measured. Returns the total height.
  float CustomSetLayout(int pAxis, bool pLayoutInput) {
    const std::vector<engine::RectTransform*> children = rectChildren();
    CheckOrderLength(children);
    std::vector<engine::RectTransform*> ordered;
    ordered.reserve(childHeightOrder.size());
    for (size_t k = 0; k < childHeightOrder.size(); ++k) {
      if (engine::RectTransform* child = ChildAtPosition(children, k)) ordered.push_back(child);
    }
    layoutHeight = _customlayoutHeight;
    return FlowPass(ordered, pAxis, pLayoutInput);
  }

  float _customlayoutHeight = 0;
};

}  // namespace vyk::quillon
