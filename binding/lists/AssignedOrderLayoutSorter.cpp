/*
 * Turns a number from each item's model context into that item's list index. The public sorts
 * differ only in the mapping function they hand to SortWith, which walks the list and writes
 * through AssignedOrderChild::SetListIndex, so the layout hears of the new indexes without a call
 * from here.
 */
#include "binding/lists/AssignedOrderLayoutSorter.h"

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/AssignedOrderChild.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

AssignedOrderLayoutSorter::AssignedOrderLayoutSorter(const AssignedOrderLayoutSorter& pOther)
    : Cloneable(pOther),
      AssignedOrderChildrenArray(pOther.AssignedOrderChildrenArray),
      ItemSortKey(pOther.ItemSortKey),
      SortDirection(pOther.SortDirection) {
  // The copied reference still names the original list at this point, so it is exchanged through
  // the clone map once the fixup runs.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    if (UIArray* original = AssignedOrderChildrenArray.Get()) AssignedOrderChildrenArray = pMap.CopyOfAs(original);
  });
}

namespace {

int32_t AscendingIndex(int32_t pValue) { return pValue; }
// Larger non-negative numbers get smaller indexes: 9 gives 2147483638 and 5 gives 2147483642, so 9
// is placed first. The subtraction is unsigned because a negative value would overflow signed
// arithmetic, which is undefined.
int32_t DescendingIndex(int32_t pValue) {
  return static_cast<int32_t>(static_cast<uint32_t>(INT32_MAX) - static_cast<uint32_t>(pValue));
}

}  // namespace

void AssignedOrderLayoutSorter::QuickSetup() {
  if (AssignedOrderChildrenArray.Get() == nullptr) AssignedOrderChildrenArray = GetComponent<UIArray>();
}

void AssignedOrderLayoutSorter::Sort(const std::string& pSortKey) {
  if (SortDirection == OrderDirection::Descending) {
    SortDescending(pSortKey);
  } else {
    SortAscending(pSortKey);
  }
}

void AssignedOrderLayoutSorter::SortAscending(const std::string& pSortKey) { SortWith(pSortKey, &AscendingIndex); }

void AssignedOrderLayoutSorter::SortDescending(const std::string& pSortKey) { SortWith(pSortKey, &DescendingIndex); }

void AssignedOrderLayoutSorter::SortWith(const std::string& pSortKey, int32_t (*pAssign)(int32_t)) {
  const std::string& key = pSortKey.empty() ? ItemSortKey : pSortKey;
  UIArray* array = AssignedOrderChildrenArray.Get();
  if (key.empty() || array == nullptr) return;
  array->RunActionOnItems<UIModelContextBase>([&](UIModelContextBase* pContext) {
    auto* child = pContext->gameObject()->GetComponent<AssignedOrderChild>();
    if (child == nullptr) return;
    int32_t value = 0;
    // Returns from the lambda only, so the remaining items are still handled.
    if (!pContext->SearchWithKey(key, value, true)) return;
    child->SetListIndex(pAssign(value));
  });
}

}  // namespace vyk::quillon
