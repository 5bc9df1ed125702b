#pragma once
// IAssignedOrderLayout: a layout group that places its children in an order assigned by number
// (AssignedOrderChild) rather than in sibling order. The layout groups themselves live in the
// window system's layout folder; the children and the order bookkeeping live here, so bound
// views and lists can drive them.
//
// Main thread only.

#include <vector>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class IAssignedOrderLayout {
 public:
  virtual ~IAssignedOrderLayout() = default;

  // The transform whose direct children are ordered: the layout's own.
  virtual engine::Transform* LayoutTransfrom() = 0;
  // The group's laid-out children (active, not ignoring layout), in sibling order, as the group
  // built the list at its last horizontal input calculation. Destroyed children are left out.
  virtual std::vector<engine::RectTransform*> LayoutChildren() = 0;
  // Asks for one recalculation of the child order (coalesced to one per frame).
  virtual void MarkContentsChanged() = 0;
};

}  // namespace vyk::quillon
