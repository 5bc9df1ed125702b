#pragma once
// BackpackSorter: orders a backpack's item dictionaries before they are published. In this
// least form it sorts by one key (SortKey; none: the order is kept), numbers as numbers and
// texts by their bytes, ascending or descending, keeping equal items in their order; items
// without the key go last. SortChanged is raised when a control changes the sort.
//
// Main thread only.

#include <string>
#include <vector>

#include "core/Value.h"
#include "platform/engine/Component.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class BackpackSorter : public engine::Cloneable<BackpackSorter> {
 public:
  std::string SortKey;
  bool Descending = false;
  engine::UIEvent<> SortChanged;

  // Sorts the list in place.
  void Sort(std::vector<library::ValueDictionaryPtr>& pList) const;
  // A control's change of the sort key or direction.
  void SetSort(const std::string& pSortKey, bool pDescending);
};

}  // namespace vyk::quillon
