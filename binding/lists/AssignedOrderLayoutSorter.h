#pragma once
// AssignedOrderLayoutSorter: writes the list indexes of a list's items from a number in each
// item's model context, so an assigned-order layout places the items by that number.
//
// Sort(key) sorts in SortDirection; an empty key means ItemSortKey. Each item whose scene object
// carries an AssignedOrderChild and whose context holds the key (a 32-bit integer, recursive
// search allowed) gets the value as its list index (ascending) or 2147483647 - value in wrapping
// 32-bit arithmetic (descending). Items without the component or the key keep their index.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "binding/lists/UIArray.h"

namespace vyk::quillon {

enum class OrderDirection : int32_t { Ascending = 0, Descending = 1 };

class AssignedOrderLayoutSorter : public engine::Cloneable<AssignedOrderLayoutSorter> {
 public:
  // Editor fields.
  engine::Ref<UIArray> AssignedOrderChildrenArray;
  std::string ItemSortKey;
  OrderDirection SortDirection = OrderDirection::Ascending;

  AssignedOrderLayoutSorter() = default;
  // A copy sorts the copy of the list when the list lies inside the copied subtree.
  AssignedOrderLayoutSorter(const AssignedOrderLayoutSorter& pOther);

  // The authoring aid: the UIArray of the sorter's own scene object when the array is unset.
  void QuickSetup();
  void Sort(const std::string& pSortKey = {});
  void SortAscending(const std::string& pSortKey = {});
  void SortDescending(const std::string& pSortKey = {});

 private:
  void SortWith(const std::string& pSortKey, int32_t (*pAssign)(int32_t));
};

}  // namespace vyk::quillon
