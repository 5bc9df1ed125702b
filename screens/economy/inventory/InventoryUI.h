#pragma once
// InventoryUI: the tabbed inventory window (scene "InventoryUI", layer "HUD", pooled). Each tab
// shows the list of one item list provider of its data; the filter tree's tabs pick the provider
// whose DataType equals the first active filter that names one, the sort row offers the shown
// provider's sorts, and the breakdown mode lets the player tick entries by their "uid".
//
//   - Setup: no providers, nothing (not even the base set-up). Providers named by class are made
//     once per data (an unknown name is skipped and logged once); each is set up unless it was
//     already; the first one is shown. "ScreenState" of the window context and the layout state
//     are the shown provider's class name; entries get every key of their dictionary and
//     "listIndex".
//   - A provider update returns the screen to its default state and refreshes without the
//     entrance animation; the breakdown selection keeps its uids.
//   - The screen's controls (BuildTemplate): in the default screen "BreakdownButton" enters the
//     breakdown and the toggle "ManageOptionsToggle" turned on clears the selection; in the
//     breakdown "SelectAllButton" ticks every entry with a "uid" and "DoneButton" returns to the
//     default screen, forgetting the ticks; the title bar's back leaves the breakdown first.
//   - The window is pooled: every subscription made at Setup is removed at TearDown, which also
//     purges every provider, so a second opening subscribes exactly once.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/services/ItemListDataProvider.h"
#include "logic/actions/GameWindowUIData.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class ItemSelectorUI;
class SortUI;
class StatefulObject;
class TitleBar;
class UIArray;
class UIFilterTree;
class UIModelContextBase;

class InventoryUI : public engine::Cloneable<InventoryUI, AshveldUI<InventoryUIData>> {
 public:
  static constexpr const char* TITLE = "INVENTORY_SCREEN_TITLE";
  static constexpr const char* SCREEN_STATE_BREAKDOWN = "BreakdownState";
  static constexpr const char* TOGGLE_STATE_NAME = "ToggleState";
  // An entry's condition badge (ItemDetailsPopup over the entry's context).
  static constexpr const char* CONDITION_BADGE_NAME = "ConditionBadge";
  // An entry's views: its item's name, icon and owned count.
  static constexpr const char* ENTRY_NAME = "Name";
  static constexpr const char* ENTRY_ICON = "Icon";
  static constexpr const char* ENTRY_COUNT = "Count";
  // A gear entry's level and its look as worn or not (states "NotEquipped" and "IsEquipped").
  static constexpr const char* ENTRY_LEVEL = "Level";
  static constexpr const char* ENTRY_EQUIPPED = "Equipped";
  // A sort option's name, and a filter tab's.
  static constexpr const char* SORT_OPTION_NAME = "Name";
  static constexpr const char* TAB_NAME = "Name";
  static constexpr const char* SCREEN_STATE_KEY = "ScreenState";
  static constexpr const char* LIST_INDEX_KEY = "listIndex";
  static constexpr const char* UID_KEY = "uid";
  // The screen's controls, below ScreenStates' state objects.
  static constexpr const char* BREAKDOWN_BUTTON = "BreakdownButton";
  static constexpr const char* MANAGE_OPTIONS_TOGGLE = "ManageOptionsToggle";
  static constexpr const char* SELECT_ALL_BUTTON = "SelectAllButton";
  static constexpr const char* DEFAULT_STATE_BUTTON = "DoneButton";

  // Scene fields.
  engine::Ref<TitleBar> Title;
  engine::Ref<StatefulObject> LayoutStates;
  std::vector<engine::Ref<UIArray>> TabGroups;
  engine::Ref<SortUI> SortModule;
  engine::Ref<StatefulObject> ScreenStates;
  engine::Ref<UIFilterTree> FilterTree;

  InventoryUI() = default;
  // A copy takes its scene fields (remapped to its own parts) and nothing of a set-up.
  InventoryUI(const InventoryUI& pOther);
  ~InventoryUI() override;

  void SetItemSelected(UIModelContextBase* pContext);
  void SelectAllItems();
  void SetScreenToDefaultState();
  void ShowBreakdownState();
  void OnManageOptionsToggled(bool pIsOn);
  std::vector<engine::Transform*> GetSelectedItemsList() const;

  const std::shared_ptr<ItemListDataProvider>& CurrentDataProvider() const { return currentDataProvider; }
  const std::vector<std::string>& SelectedItemIDs() const { return selectedItemIDs; }
  // The pooled list of the shown layout state (null before a refresh).
  UIArray* CurrentList() const;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void Setup(InventoryUIData& pData) override;
  void TearDown() override;

 private:
  void SetDataProvider(const std::shared_ptr<ItemListDataProvider>& pProvider);
  void OnDataChanged();
  void OnSortChanged() { RefreshItemDisplay(false); }
  void OnFilterChange();
  void RefreshItemDisplay(bool pPlayTween = false);
  void SetTitleForDefaultState();
  void SetEntriesState(bool pBreakdown);
  void Unsubscribe();

  engine::Ref<UIModelContextBase> screenContext;
  engine::Ref<ItemSelectorUI> itemSelector;
  std::shared_ptr<ItemListDataProvider> currentDataProvider;
  std::vector<std::shared_ptr<ItemListDataProvider>> dataProviders;
  std::vector<std::string> selectedItemIDs;
  std::vector<std::string> cachedActiveFilters;
  uint64_t providerListener = 0;
  uint64_t sortListener = 0;
  uint64_t filterListener = 0;
};

}  // namespace vyk::quillon
