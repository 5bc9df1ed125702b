#pragma once
// UICarousel: the selectable item strip of the item, speed-up and construction windows: an item
// list filled from an item-list data provider, filtered by a tab filter tree (nothing is
// filtered while no tab is selected) and optionally reordered by a sort script, with a main
// display: a model context showing a copy of the selected item's values, with
// "MainDisplayState" ("None", "View2D", "View3D") and "3DCameraReference".
//
// Guarantees:
//   - Setup(provider) subscribes the refresh to the provider's updates (each call subscribes
//     once more); a provider with data sets the filter tree up and refreshes, one without clears
//     the main display and destroys the items. A destroyed carousel is no longer subscribed,
//     and purges its provider.
//   - Each item's context gets its dictionary's entries and "Index"; the selected item
//     "SelectedState" true, the others false.
//   - A refresh keeps the selection while some item's context holds the very "Context" object
//     the selected context holds (the main display is filled again and OnRefreshMainDisplay
//     raised); otherwise the first item is selected. Selecting the selected context again, or a
//     position outside the list, does nothing.
//   - The sort script ("Items" = the entries) may reorder the entries only while its start call
//     runs; a result that arrives later is ignored, and the process is stopped one frame later.
//   - The items list and the main display are the fields when set, else the children named
//     "Items" (a UIArray) and "MainDisplay" (a model context); a copy keeps the value fields but
//     no references, so a window copied from its template finds its own children.
//
// Main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/ItemListDataProvider.h"
#include "assets/bundles/IndirectAsset.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UIFilterTree.h"
#include "core/Value.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class IScriptingManager;

class UICarousel : public engine::Cloneable<UICarousel> {
 public:
  using DisplayList = std::vector<library::ValueDictionaryPtr>;
  enum class DisplayType : int32_t { None = 0, View2D = 1, View3D = 2 };
  static constexpr const char* INDEX_KEY = "Index";
  static constexpr const char* CONTEXT_KEY = "Context";
  static constexpr const char* SELECTED_STATE_KEY = "SelectedState";
  static constexpr const char* MAIN_DISPLAY_STATE_KEY = "MainDisplayState";
  static constexpr const char* CAMERA_REFERENCE_KEY = "3DCameraReference";
  static constexpr const char* ITEMS_PARAMETER = "Items";
  static constexpr const char* ITEMS_NAME = "Items";
  static constexpr const char* MAIN_DISPLAY_NAME = "MainDisplay";

  // Editor fields.
  engine::Ref<UIModelContextBase> MainDisplay;
  engine::Ref<UIArray> ItemsContainer;
  engine::Ref<UIFilterTree> TabFilters;
  DisplayType MainDisplayType = DisplayType::None;
  std::string DefaultCameraReferenceName;
  IndirectTextAsset SortScript;
  engine::UIEvent<> OnRefreshMainDisplay;
  engine::UIEvent<> OnItemSelected;

  UICarousel() = default;
  UICarousel(const UICarousel& pOther);
  UICarousel& operator=(const UICarousel&) = delete;

  void Setup(const std::shared_ptr<ItemListDataProvider>& pData, DisplayType pDisplayType);
  void Setup(const std::shared_ptr<ItemListDataProvider>& pData);
  void RefreshContents();
  // Ends the updates and forgets the provider without purging it (for an owner that purges it
  // itself).
  void ReleaseProvider();
  void HandleItemSelected(int32_t pIndex);
  void HandleItemSelected(UIModelContextBase* pContext);
  void SelectNextItem();

  UIModelContextBase* GetMainDisplay() const;
  UIModelContextBase* GetSelected() const { return cachedSelected.Get(); }
  engine::Transform* GetContentRoot() const;
  UIArray* Items() const;
  // The number of items shown.
  int32_t Count() const {
    UIArray* items = Items();
    return items != nullptr ? items->CollectionCount() : 0;
  }
  // The selected item's position among the items with a context; -1 without a selection.
  int32_t SelectedIndex() const { return cachedSelected.Get() != nullptr ? cachedSelectedIndex : -1; }
  const std::shared_ptr<ItemListDataProvider>& DataProvider() const { return dataProvider; }
  static const char* DisplayTypeName(DisplayType pType);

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
              pContext->SearchWithKey(INDEX_KEY, index, true) && index > result) {
            result = index;
          }
        }));
    return result;
  }

 protected:
  void OnDestroy() override;

 private:
  bool SelectionExists() const;
  void FillMainDisplay(UIModelContextBase* pFrom);
  void SortWithScript(DisplayList& pItems);
  void Unsubscribe();

  std::shared_ptr<ItemListDataProvider> dataProvider;
  std::vector<std::pair<std::weak_ptr<ItemListDataProvider>, uint64_t>> subscriptions;
  engine::Ref<UIModelContextBase> cachedSelected;
  int32_t cachedSelectedIndex = 0;
  std::shared_ptr<IScriptingManager> scriptingManager;
};

}  // namespace vyk::quillon
