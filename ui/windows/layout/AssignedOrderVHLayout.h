#pragma once
// The assigned-order stacks: a horizontal or vertical layout group that places its children
// along its stacking axis in the order of the order list (AssignedOrderLayout) instead of
// their sibling order. The stacks keep the engine group's settings and input steps; the cross
// axis is the engine group's own placement. The stacking axis always sizes the children,
// whatever the child-size control settings say: child size = flexible x f + (min + (preferred -
// min) x t), with t the preferred fraction and f the flexible share of the spare space.
// Stale entries of the order list are skipped, and a list whose length no longer matches
// schedules a recalculation.
//
// Main thread only.

#include "platform/engine/LayoutGroup.h"
#include "ui/windows/layout/AssignedOrderLayout.h"

namespace vyk::quillon {

class AssignedOrderVHLayout : public AssignedOrderLayout<engine::HorizontalOrVerticalLayoutGroup> {
 public:
  // The ordered stack along pAxis (0 horizontal, 1 vertical).
  void CustomSetChildrenAlongAxis(int pAxis);
  void CustomSetChildrenAlongAxis(float pFirstChildPosition, float pPreferredValue, float pFlexiableValue, int pAxis);

 protected:
  AssignedOrderVHLayout() = default;
  AssignedOrderVHLayout(const AssignedOrderVHLayout&) = default;
};

class AssignedOrderHorizontalLayout : public engine::Cloneable<AssignedOrderHorizontalLayout, AssignedOrderVHLayout> {
 public:
  bool needsInit = true;

  AssignedOrderHorizontalLayout() = default;
  AssignedOrderHorizontalLayout(const AssignedOrderHorizontalLayout& pOther)
      : engine::Cloneable<AssignedOrderHorizontalLayout, AssignedOrderVHLayout>(pOther) {}

  void CalculateLayoutInputHorizontal() override {
    engine::LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override {
    NeedsInitStep(needsInit);
    CustomSetChildrenAlongAxis(0);
  }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class AssignedOrderVerticalLayout : public engine::Cloneable<AssignedOrderVerticalLayout, AssignedOrderVHLayout> {
 public:
  bool needsInit = true;

  AssignedOrderVerticalLayout() = default;
  AssignedOrderVerticalLayout(const AssignedOrderVerticalLayout& pOther)
      : engine::Cloneable<AssignedOrderVerticalLayout, AssignedOrderVHLayout>(pOther) {}

  void CalculateLayoutInputHorizontal() override {
    engine::LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override {
    NeedsInitStep(needsInit);
    CustomSetChildrenAlongAxis(1);
  }
};

}  // namespace vyk::quillon
