#include "binding/lists/BackpackSorter.h"

#include <algorithm>

namespace vyk::quillon {
namespace {

// The item's non-null value under the key; null without one.
const library::Value* KeyOf(const library::ValueDictionaryPtr& pItem, const std::string& pKey) {
  if (!pItem) return nullptr;
  const auto found = pItem->find(pKey);
  if (found == pItem->end() || found->second.IsNull()) return nullptr;
  return &found->second;
}

}  // namespace

void BackpackSorter::Sort(std::vector<library::ValueDictionaryPtr>& pList) const {
  if (SortKey.empty()) return;
  std::stable_sort(pList.begin(), pList.end(), [this](const library::ValueDictionaryPtr& a, const library::ValueDictionaryPtr& b) {
    const library::Value* x = KeyOf(a, SortKey);
    const library::Value* y = KeyOf(b, SortKey);
    if (x == nullptr || y == nullptr) return x != nullptr && y == nullptr;
    double nx = 0, ny = 0;
    const bool numeric = x->TryConvertTo(nx) && y->TryConvertTo(ny) && !x->GetIf<std::string>() && !y->GetIf<std::string>();
    if (numeric) return Descending ? ny < nx : nx < ny;
    std::string sx, sy;
    x->TryConvertTo(sx);
    y->TryConvertTo(sy);
    return Descending ? sy < sx : sx < sy;
  });
}

void BackpackSorter::SetSort(const std::string& pSortKey, bool pDescending) {
  SortKey = pSortKey;
  Descending = pDescending;
  SortChanged.Invoke();
}

}  // namespace vyk::quillon
