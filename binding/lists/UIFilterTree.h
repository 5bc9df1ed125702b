#pragma once
// UIFilterTree: the tab filter of list windows. A tree of filters, read from JSON set in the
// editor, is shown as one row of tabs per layer (each row an item list), with one selected tab
// per shown layer; the root itself is never shown. The tag of the deepest selected tab is the
// active filter: an item passes when its tag value (FilterTagKey, "FilterTag" by default; a
// comma-separated list) holds the active filter, case ignored, or when it has no tag value.
//
// Guarantees:
//   - ActiveFilters holds the tags of the selected tabs, layer 0 first. Setup fills it (a second
//     Setup appends again); a tab selection cuts it at the tab's layer and refills it from
//     there, the deeper layers following their first sub-filter.
//   - OnFilterUpdate is raised after each tab selection, never by Setup. With
//     AutomaticFilterArrayOnUpdate set, Setup makes filtering that list (and its empty-state
//     check) the event's only handler, replacing every earlier subscriber.
//   - Each item is judged by its own values alone: the scratch context is emptied before
//     every test.
//   - The JSON tree is read to a bounded depth (MAX_FILTER_DEPTH layers); a text that is not
//     such a tree logs an error and leaves the tree empty. A tab without a filter in its
//     "Context" selects nothing and leaves the selection as it was.
//
// Tabs get "Context" (their FilterData), "TabName" (its ID) and "LayerIndex" in their model
// context, and their state switch set to "On" or "Off".
//
// Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "binding/lists/UIArray.h"
#include "core/TypeName.h"
#include "core/Value.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class UIModelContextBase;

class UIFilterTree : public engine::Cloneable<UIFilterTree> {
 public:
  static constexpr const char* DEFAULT_FILTER_TAG = "FilterTag";
  static constexpr int32_t MAX_FILTER_DEPTH = 32;

  class FilterData {
   public:
    std::string ID;
    std::string filterTag;
    std::vector<std::shared_ptr<FilterData>> subFilters;
    // The node above (set by the tree after reading).
    std::weak_ptr<FilterData> parent;
  };

  // Editor fields.
  std::string FilterSetupJson;
  std::vector<engine::Ref<UIArray>> FilterGroups;
  std::string _filterTagKeyOverride = DEFAULT_FILTER_TAG;
  engine::Ref<UIArray> AutomaticFilterArrayOnUpdate;
  engine::UIEvent<> OnFilterUpdate;

  UIFilterTree() = default;
  UIFilterTree(const UIFilterTree& pOther);

  void Setup();
  // A tab control's selection (the tab's transform).
  void FilterSelected(engine::Transform* pTab);
  // Makes a press of a tab's control (pClick, the click event of a button on a tab template)
  // select that tab in the tree above it (FilterSelected with the tab's transform). Wired as a
  // persistent call on the tab, so each copy of the template selects itself.
  static void SelectOnPress(engine::UIEvent<>& pClick, engine::Transform* pTab);
  // Selects the tab of layer 0 whose filter has that tag.
  void FilterSelected(const std::string& pFilterTag, int32_t pFilterGroupIndex);
  engine::Transform* TryGetTabOfFilterTag(const std::string& pFilterTag, int32_t pFilterGroupIndex) const;
  // Removes the dictionaries that fail the active filter, keeping the order of the rest.
  void Filter(std::vector<library::ValueDictionaryPtr>& pItems);
  // Shows the items whose context values pass the active filter and hides the others.
  void Filter(UIArray* pArray);
  void RunActionOnTabsContexts(const std::function<void(UIModelContextBase*)>& pAction);
  bool DoesItemPassFilter(const std::string& pFilter, const library::ValueDictionary& pItem);

  const std::vector<std::string>& ActiveFilters() const { return activeFilters; }
  const std::shared_ptr<FilterData>& FilterRoot() const { return filterRoot; }
  std::string FilterTagKey() const { return _filterTagKeyOverride.empty() ? DEFAULT_FILTER_TAG : _filterTagKeyOverride; }

  // The authoring aid: every item list among the tree's children becomes a row.
  void QuickSetup();
  // Reads a tree; null (with an error logged) for a text that is not one.
  static std::shared_ptr<FilterData> ReadTree(const std::string& pJson);

 private:
  void DisplayFilterGroup(int32_t pLayerIndex, const std::vector<std::shared_ptr<FilterData>>* pFilters,
                          std::deque<int32_t> pSelectionIndex);

  std::vector<std::string> activeFilters;
  std::shared_ptr<FilterData> filterRoot;
  engine::Ref<UIModelContextBase> currentContext;
};

VYK_TYPE_NAME(UIFilterTree::FilterData, "VYK.Quillon.UIFilterTree+FilterData")

}  // namespace vyk::quillon
