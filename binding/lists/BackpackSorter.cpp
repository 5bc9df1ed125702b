#include "binding/lists/BackpackSorter.h"

#include <algorithm>
#include <optional>

namespace vyk::quillon {
namespace {

std::optional<library::Value> KeyOf(const library::ValueDictionaryPtr& pItem, const std::string& pKey) {
  if (!pItem) return std::nullopt;
  const auto found = pItem->find(pKey);
  if (found == pItem->end() || found->second.IsNull()) return std::nullopt;
  return found->second;
}

}  // namespace

void BackpackSorter::Sort(std::vector<library::ValueDictionaryPtr>& pList) const {
  if (SortKey.empty()) return;
  std::stable_sort(pList.begin(), pList.end(), [this](const library::ValueDictionaryPtr& a, const library::ValueDictionaryPtr& b) {
    const std::optional<library::Value> x = KeyOf(a, SortKey);
    const std::optional<library::Value> y = KeyOf(b, SortKey);
    if (!x || !y) return x.has_value() && !y.has_value();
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
