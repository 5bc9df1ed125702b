#pragma once
// AssignedOrderGridLayout: the engine's grid group, filled by layout position: the child at
// layout position k of the order list (AssignedOrderLayout) takes cell k, counted from the
// start corner along the start axis. Settings and input steps are the grid group's own. A
// fixed column or row count below 1 counts as 1.
//
// Main thread only.

#include "platform/engine/LayoutGroup.h"
#include "ui/windows/layout/AssignedOrderLayout.h"

namespace vyk::quillon {

class AssignedOrderGridLayout
    : public engine::Cloneable<AssignedOrderGridLayout, AssignedOrderLayout<engine::GridLayoutGroup>> {
 public:
  bool needsInit = true;

  AssignedOrderGridLayout() = default;
  AssignedOrderGridLayout(const AssignedOrderGridLayout& pOther)
      : engine::Cloneable<AssignedOrderGridLayout, AssignedOrderLayout<engine::GridLayoutGroup>>(pOther) {}

  void SetLayoutHorizontal() override {
    NeedsInitStep(needsInit);
    CustomSetCellsAlongAxis(0);
  }
  void SetLayoutVertical() override {
    NeedsInitStep(needsInit);
    CustomSetCellsAlongAxis(1);
  }
  void CustomSetCellsAlongAxis(int pAxis);
};

}  // namespace vyk::quillon
