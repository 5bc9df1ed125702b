#pragma once
// UICarousel: a scrolling strip of list items whose mapping writes each item's position under
// "Index" of the item's model context. GetLastAvailableItemIndex answers the highest "Index"
// among the items whose value under an availability key equals a given value (the found value's
// own equality; a missing or unconvertible value never matches), or -1 when none does.
//
// Main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/binding/context/UIModelContextBase.h"
#include "ui/binding/views/UIArray.h"

namespace vyk::quillon {

class UICarousel : public engine::Component {
 public:
  static constexpr const char* INDEX_KEY = "Index";

  engine::Ref<UIArray> ItemsContainer;

  template <class T>
  int32_t GetLastAvailableItemIndex(const std::string& pAvailabilityKey, const T& pIsAvailableValue) {
    int32_t result = -1;
    UIArray* items = ItemsContainer.Get();
    if (items == nullptr) return result;
    items->RunActionOnItems<UIModelContextBase>(std::function<void(UIModelContextBase*)>(
        [&](UIModelContextBase* pContext) {
          T available{};
          int32_t index = 0;
          if (pContext->SearchWithKey(pAvailabilityKey, available, true) && available == pIsAvailableValue &&
              pContext->SearchWithKey(INDEX_KEY, index, true)) {
            result = std::max(result, index);
          }
        }));
    return result;
  }
};

}  // namespace vyk::quillon
