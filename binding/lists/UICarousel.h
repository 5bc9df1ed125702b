#pragma once
// UICarousel: a scrolling strip of list items over a list of display entries, with a main display
// of the selected one. Each item's model context takes its entry's values and, under "Index", its
// position; the main display (a model context) takes the selected entry's values and, as its
// context data, the entry's "Context" value.
//
// Guarantees:
//   - Setup(entries) maps the items and selects the first entry when the list is not empty
//     (raising OnItemSelected, then OnRefreshMainDisplay).
//   - Refresh(entries) maps the items again; when the selected position still lies within the
//     list the main display is filled again from the entry there and OnRefreshMainDisplay is
//     raised; otherwise the first entry is selected (both events), and an empty list clears the
//     main display and the selection (no event).
//   - HandleItemSelected(index) outside the list changes nothing; SelectNextItem moves to
//     index + 1 and stays on the last entry; on an empty list it does nothing.
//   - GetLastAvailableItemIndex answers the highest "Index" among the items whose value under an
//     availability key equals a given value (the found value's own equality; a missing or
//     unconvertible value never matches), or -1 when none does.
//   - The items list and the main display are the fields when set, else the children named
//     "Items" (a UIArray) and "MainDisplay" (a model context); a copy of a carousel keeps no
//     fields, so a window copied from its template finds its own children.
//
// Main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UIEvent.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"

namespace vyk::quillon {

class UICarousel : public engine::Cloneable<UICarousel> {
 public:
  using DisplayList = std::vector<library::ValueDictionaryPtr>;
  static constexpr const char* INDEX_KEY = "Index";
  static constexpr const char* CONTEXT_KEY = "Context";
  static constexpr const char* ITEMS_NAME = "Items";
  static constexpr const char* MAIN_DISPLAY_NAME = "MainDisplay";

  engine::Ref<UIArray> ItemsContainer;
  engine::Ref<UIModelContextBase> MainDisplay;
  engine::UIEvent<> OnItemSelected;
  engine::UIEvent<> OnRefreshMainDisplay;

  UICarousel() = default;
  UICarousel(const UICarousel& /*pOther*/) : Cloneable() {}
  UICarousel& operator=(const UICarousel&) = delete;

  void Setup(const DisplayList& pEntries);
  void Refresh(const DisplayList& pEntries);
  void HandleItemSelected(int32_t pIndex);
  void SelectNextItem();

  UIModelContextBase* GetMainDisplay() const;
  // The selected item's model context (null without a selection or an item for it).
  UIModelContextBase* GetSelected() const;
  // The object the items sit under.
  engine::Transform* GetContentRoot() const;
  int32_t SelectedIndex() const { return selectedIndex; }
  int32_t Count() const { return static_cast<int32_t>(std::min<size_t>(entries.size(), INT32_MAX)); }
  UIArray* Items() const;

  template <class T>
  int32_t GetLastAvailableItemIndex(const std::string& pAvailabilityKey, const T& pIsAvailableValue) {
    int32_t result = -1;
    UIArray* items = Items();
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

 private:
  void MapItems();
  void FillMainDisplay();

  DisplayList entries;
  int32_t selectedIndex = -1;
};

}  // namespace vyk::quillon
