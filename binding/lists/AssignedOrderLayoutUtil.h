#pragma once
// AssignedOrderLayoutUtil: the child order of an assigned-order layout.
//
// RecalculateChildOrder separates where children are placed from how they are drawn:
//   - the order list gets, for each layout position k, the index in LayoutChildren of the child
//     placed there: children with an AssignedOrderChild first, by ascending list index, then the
//     laid-out children without one, in sibling order;
//   - the siblings are re-ordered (and so drawn) as: children without an AssignedOrderChild that
//     are not laid out, those that are laid out, then every child with an AssignedOrderChild
//     (laid out or not) by ascending draw priority, equal priorities by ascending list index.
//   The indexes in the order list are those the children have in LayoutChildren once the group
//   has rebuilt that list from the new sibling order. Children with equal numbers keep their
//   sibling order among themselves, so repeated recalculations do not shuffle them.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "binding/lists/AssignedOrderChild.h"
#include "binding/lists/IAssignedOrderLayout.h"

namespace vyk::quillon {

class AssignedOrderLayoutUtil {
 public:
  AssignedOrderLayoutUtil() = delete;

  static void RecalculateChildOrder(IAssignedOrderLayout& pLayout, std::vector<int32_t>& pDrawOrderList);

  // Comparisons (negative, zero, positive): draw priority, then list index; list index alone.
  static int HeirarchyOrderSort(const AssignedOrderChild* A, const AssignedOrderChild* B);
  static int ListOrderSort(const AssignedOrderChild* A, const AssignedOrderChild* B);
};

}  // namespace vyk::quillon
