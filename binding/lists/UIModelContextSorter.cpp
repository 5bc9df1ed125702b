/*
 * Sorts model contexts by one key and writes the result back as sibling positions. Sort collects
 * the contexts, reads each key once into a pair, orders the pairs and then moves the scene
 * objects. The collected vector is reused for the sorted order.
 */
#include "binding/lists/UIModelContextSorter.h"

#include <algorithm>
#include <locale>
#include <utility>

#include "binding/context/UIModelContextBase.h"
#include "core/Utf16.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

std::vector<UIModelContextBase*> UIModelContextSorter::ContextsToSort() const {
  std::vector<UIModelContextBase*> contexts;
  if (UIArray* array = SortArray.Get()) {
    for (UIModelContextBase* context : array->GetItems<UIModelContextBase>()) {
      if (context != nullptr) contexts.push_back(context);
    }
    return contexts;
  }
  engine::Transform* own = transform();
  for (int i = 0; i < own->childCount(); ++i) {
    if (auto* context = own->GetChild(i)->gameObject()->GetComponent<UIModelContextBase>()) contexts.push_back(context);
  }
  return contexts;
}

void UIModelContextSorter::Sort() {
  std::vector<UIModelContextBase*> contexts = ContextsToSort();
  const bool descending = sortOrder == SortOrder::Descending;
  if (Numeric) {
    std::vector<std::pair<int64_t, UIModelContextBase*>> keyed;
    keyed.reserve(contexts.size());
    for (UIModelContextBase* context : contexts) {
      int64_t value = 0;
      // Reset on failure, so that the item counts as 0 whatever the search left in the variable.
      if (!context->SearchWithKey(key, value, true)) value = 0;
      keyed.emplace_back(value, context);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& x, const auto& y) {
      // Both directions compare strictly, so items with equal keys keep their present order under
      // the stable sort, also when descending.
      return descending ? x.first > y.first : x.first < y.first;
    });
    for (size_t i = 0; i < keyed.size(); ++i) contexts[i] = keyed[i].second;
  } else {
    std::vector<std::pair<std::string, UIModelContextBase*>> keyed;
    keyed.reserve(contexts.size());
    for (UIModelContextBase* context : contexts) {
      std::string text;
      if (!context->SearchWithKey(key, text, true)) text.clear();
      keyed.emplace_back(std::move(text), context);
    }
    const auto& collate = std::use_facet<std::collate<char>>(std::locale());
    const auto compare = [&collate](const std::string& a, const std::string& b) {
      return collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
    };
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& x, const auto& y) {
      // Empty texts are settled before the direction is looked at, so they end up last either way:
      // "b", "", "a" becomes "a", "b", "" ascending and "b", "a", "" descending.
      if (x.first.empty() || y.first.empty()) return !x.first.empty() && y.first.empty();
      return descending ? compare(y.first, x.first) < 0 : compare(x.first, y.first) < 0;
    });
    for (size_t i = 0; i < keyed.size(); ++i) contexts[i] = keyed[i].second;
  }
  // Going upwards matters: among items of one parent, placing item i at index i leaves those
  // already placed at 0 to i - 1 where they are.
  for (size_t i = 0; i < contexts.size(); ++i) contexts[i]->transform()->SetSiblingIndex(static_cast<int>(i));
}

void UIModelContextSorter::Sort(UIModelContextBase* pContext) {
  std::string found;
  if (pContext != nullptr && pContext->SearchWithKey(SORTKEY, found, true)) {
    key = found;
    Sort();
    return;
  }
  key.clear();
}

void UIModelContextSorter::SetSortDirection(const std::string& pDirection) {
  // Any text other than "descending", including an empty one, selects ascending.
  sortOrder = library::EqualsIgnoreCaseAscii(pDirection, "descending") ? SortOrder::Descending : SortOrder::Ascending;
}

}  // namespace vyk::quillon
