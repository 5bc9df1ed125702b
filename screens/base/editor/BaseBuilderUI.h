#pragma once
// BaseBuilderUI: the layout editor's window of the player base (scene "BaseBuilderUI", layer
// "HUD"). So far it holds what trades the live base for its still picture: at set-up it takes the
// base camera's record and the context cover on the current game stack, and OptimizeScreenView
// shows the live base (its main camera on, the cover hidden) or the captured cover (the camera
// off, the cover shown). Each half is skipped when its part is missing.
//
// The tray: WindowStartupDelayToContentPopulation seconds after set-up (the delayed start-up) the
// window makes the list provider its data names by class name ("BaseBuildingInventoryDataProvider",
// "BasePropsInventoryDataProvider", or one of the inventory providers the HUD's build modes name:
// "MercenaryInventoryDataProvider", "GachaItemListDataProvider", "JunkInventoryDataProvider";
// another name gives none), sets it up and refreshes the tray
// on every new list (RefreshDisplay); tear-down purges it. The title bar shows
// "BASE_BUILDER_UI_TITLE" and its back action closes the window.
//
// The tray's tabs are a filter tree ("FilterTree": one row of tabs, TRAY_TABS: "ECONOMY_TAB",
// "DEFENSE_TAB" and "PROPS_TAB" over the filter tags "Economy", "Defense" and "Prop"); each tab
// selection refreshes the tray.
//
// RefreshDisplay keeps the items of the selected tab, sorts them (SortTray: descending on "InventoryCount" as a 32-bit number, the
// remaining supply when it is none; "Prop" items, case ignored, shifted down by 2,147,483,647 with
// wrap-around; equal keys keep their order) and writes "DataList", "HasConstructablesInCurrentTab",
// "FilterTag" (the id of the one active tab, else the text of "ALL"), "HasEnoughColorID" (negative with
// no supply left) into the tray context, and "BuiltSupply" (buildings of the "Flexible" slot type
// from level 0) and "TotalSupply" (remaining + built) into the screen context; every tab's
// "BreadCrumbState" is true only for the tabs of the provider's FilterTagsWithConstructables.
//
// At the delayed start-up the tray opens on the remembered tab, else on the first tab (its id
// under "ActiveTab").
// ShowFilterTab(tag): with a window that ran its delayed start-up, the tab is selected now; with a window not yet started, only its data is marked; with no window, the tab
// waits for the next window's delayed start-up, and only that one's.
//
// States and editing: the window runs the editor's states ("Default", "Create", "Edit"; see
// BaseBuilderUIState) from set-up on, forwards its buttons, tray taps and scene taps to the
// current one, and writes "ConfirmationEnabled" in every late pass: "False" unless the cursor's
// placement is Valid, "True" with a free construction queue, and with a busy queue "True" only
// in Edit. While it is open it replaces the scene objects' selection behaviour (a tapped movable
// object is edited; an empty slot starts nothing). The states' screen keys drive what is shown:
// the confirm and cancel buttons while "EnableButtons" holds, the destroy button while
// "ShowDestroyButton" holds, the tray while "ShowTray" holds (all hidden until the first value).
// Closing undoes an unconfirmed move, clears the
// states, the override, the tray selection and the cursor, and gives the gestures back.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "base/IPlayerBaseManager.h"
#include "base/editor/SimpleStateMachine.h"
#include "screens/base/editor/BaseBuilderUIState.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIFilterTree.h"

#include "app/services/ItemListDataProvider.h"

#include "assets/loaders/CameraSharedData.h"
#include "logic/actions/BaseWindowUIData.h"
#include "ui/game/AshveldUI.h"
#include "platform/engine/Routine.h"
#include "records/Obtainable.h"
#include "ui/game/CoverContextUI.h"

namespace vyk::quillon::data {
struct BuildingData;
struct BuildingLevelData;
}  // namespace vyk::quillon::data

namespace vyk::quillon {

class BaseBuilderCursor;
class UIArray;

class SceneObjectInputHandler;

class BaseBuilderUI final : public engine::Cloneable<BaseBuilderUI, AshveldUI<BaseBuilderUIData>> {
 public:
  BaseBuilderUI() = default;
  // A copy finds its own camera record and cover at its set-up.
  BaseBuilderUI(const BaseBuilderUI& pOther) : engine::Cloneable<BaseBuilderUI, AshveldUI<BaseBuilderUIData>>(pOther) {
    cameraSharedData.reset();
    coverContext = nullptr;
    provider.reset();
    didInitialize = false;
  }
  ~BaseBuilderUI() override;

  static constexpr float DEFAULT_STARTUP_DELAY = 0.3F;
  static constexpr const char* CAN_BUILD_AT_LOCATION_KEY = "ConfirmationEnabled";
  // Screen keys the states write and the scene's views read.
  static constexpr const char* ENABLE_BUTTONS_KEY = "EnableButtons";
  static constexpr const char* SHOW_DESTROY_BUTTON_KEY = "ShowDestroyButton";
  static constexpr const char* SHOW_TRAY_KEY = "ShowTray";
  static constexpr const char* TRAY_CONTEXT = "Tray";
  // Under the tray: its items, each a copy of the list's first child.
  static constexpr const char* TRAY_ITEMS = "Items";
  // What a tray item shows (below the item): the name and icon of its display package, its count
  // (or the supply text of a movable type), its build time, and its selection (a state each of
  // "DefaultState" and "DragState"). Above the items the tray shows the supply: the movable
  // buildings built against the total (below TRAY_SUPPLY, on the screen), in the colour that
  // tells whether any supply is left (the colour's views below SUPPLY_COLOUR, in the tray).
  static constexpr const char* ITEM_NAME = "Name";
  static constexpr const char* ITEM_ICON = "Icon";
  static constexpr const char* ITEM_COUNT = "Count";
  static constexpr const char* ITEM_BUILD_TIME = "BuildTime";
  static constexpr const char* ITEM_SELECTION = "Selection";
  static constexpr const char* TRAY_SUPPLY = "Supply";
  static constexpr const char* SUPPLY_COLOUR = "SupplyColour";
  static constexpr const char* SUPPLY_BUILT = "Built";
  static constexpr const char* SUPPLY_TOTAL = "Total";
  // A tab's name, and its mark while something can be built under it (below the tab).
  static constexpr const char* TAB_NAME = "Name";
  static constexpr const char* TAB_BREAD_CRUMB = "BreadCrumb";
  // The chosen building's name and icon (below BUILDING_INFO), and the requirement panel's cost
  // cells (below BUILDING_REQUIREMENTS): its resources and its gold.
  static constexpr const char* INFO_NAME = "Name";
  static constexpr const char* INFO_ICON = "Icon";
  static constexpr const char* REQUIREMENT_COSTS = "Costs";
  static constexpr const char* REQUIREMENT_PREMIUM_COSTS = "PremiumCosts";
  // The window's buttons, under BUTTONS.
  static constexpr const char* BUTTONS = "Buttons";
  static constexpr const char* CONFIRM_BUTTON = "ConfirmButton";
  static constexpr const char* CANCEL_BUTTON = "CancelButton";
  static constexpr const char* DEMOLISH_BUTTON = "DemolishButton";
  static constexpr const char* EDIT_BASE_BUTTON = "EditBaseButton";
  static constexpr const char* END_EDIT_BASE_BUTTON = "EndEditBaseButton";
  static constexpr const char* FILTER_TREE = "FilterTree";
  static constexpr const char* TRAY_TABS =
      R"({"ID":"TRAY","filterTag":"","subFilters":[{"ID":"ECONOMY_TAB","filterTag":"Economy"},)"
      R"({"ID":"DEFENSE_TAB","filterTag":"Defense"},{"ID":"PROPS_TAB","filterTag":"Prop"}]})";
  static constexpr const char* PROP_FILTER_TAG = "Prop";
  static constexpr const char* FLEXIBLE_SLOT_TYPE = "Flexible";
  static constexpr const char* BASE_SUPPLY_VARIABLE = "BaseSupply";
  static constexpr const char* CURSOR_OBJECT = "Cursor";
  // The cursor canvas's world scale (canvas units to world units).
  static constexpr float CURSOR_SCALE = 0.04F;
  static constexpr const char* BUILDING_INFO = "BuildingInfo";
  static constexpr const char* BUILDING_REQUIREMENTS = "BuildingRequirements";
  // The requirement panel's rows, each with its go-to button.
  static constexpr const char* REQUIREMENT_ROWS = "Rows";
  static constexpr const char* REQUIREMENT_GO_TO_BUTTON = "GoToButton";
  static constexpr const char* UI_CAMERA = "UICamera";
  static constexpr const char* BOOST_ITEM_LIST_KEY = "BoostItemList";
  static constexpr const char* LOC_NAME_KEY = "LocNameReference";

  // The tab remembered for the next window; empty for none.
  static inline std::string CachedInitialFilterTab;
  // The window set up last; null once it is gone.
  static BaseBuilderUI* Instance();
  static void ShowFilterTab(const std::string& pFilterTag);
  static std::vector<library::ValueDictionaryPtr> SortTray(std::vector<library::ValueDictionaryPtr> pItems, int32_t pBaseSupply);

  float WindowStartupDelayToContentPopulation = DEFAULT_STARTUP_DELAY;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();
  // The tray provider of a class name; null for a name no provider has.
  static std::shared_ptr<ItemListDataProvider> MakeProvider(const std::string& pClassName);

  void OptimizeScreenView(bool pEnable);
  CoverContextUI* CoverContext() const { return coverContext.Get(); }
  const std::shared_ptr<ItemListDataProvider>& Provider() const { return provider; }
  void RefreshDisplay();
  UIModelContextBase* GetScreenModelContext() const;
  UIModelContextBase* DataListContext() const;
  // The tray's item list (none before the template is built).
  UIArray* TrayItems() const;
  UIFilterTree* FilterTree() const;
  bool DidInitialize() const { return didInitialize; }

  // --- states and editing ---
  BaseBuilderUIState* CurrentState() const { return statemachine.CurrentState(); }
  SimpleStateMachine<BaseBuilderUIState>& StateMachine() { return statemachine; }
  BaseBuilderCursor* GetCursor() const;
  UIModelContextBase* BuildingInfo() const;
  engine::GameObject* BuildingRequirementsUI() const;
  const std::shared_ptr<IPlayerBaseManager>& playerBaseManager() const { return playerBaseManagerValue; }
  // The selected tray item's building definition or prop (none when it stands for the other).
  static std::shared_ptr<const data::BuildingData> SelectedItemBuilding();
  static std::shared_ptr<const data::Obtainable> SelectedItemProp();

  using AshveldUI<BaseBuilderUIData>::BlockGestures;
  void BlockGestures(bool pBlock);
  void ShowBuildingConditions(bool pShow, const data::BuildingData* pBuilding = nullptr, const data::BuildingLevelData* pLevelData = nullptr);
  void ShowBuildingConditions(bool pShow, const data::Obtainable& pProp);
  std::shared_ptr<IPlayerBaseManager::BuildingTask> ConstructBuildingAtCursor();
  void EditObject(SceneObjectInputHandler* pTarget);
  void OnBuildConfirmation();
  void OnBuildCancellation();
  void DemolishButtonPressed();
  void DemolishSelectedBuilding();
  void DemolishRescinded();
  void OnDidClickBuildingItem(UIModelContextBase* pContext);
  void OnEditBase();
  void OnEndEditBase();
  void OnGoToClicked(const std::shared_ptr<library::IUIModelContext>& pContext);
  void SceneObjectInputHandlerOverride(SceneObjectInputHandler* pHandler, bool pSelected);
  // What the late pass writes under "ConfirmationEnabled".
  std::string ConfirmationValue() const;
  // Runs a frame-stepped routine for a state (on the main loop, else on the window).
  void StartCursorRoutine(engine::Routine pRoutine);

  void CloseWindow() override;

 protected:
  void Setup(BaseBuilderUIData& pData) override;
  void DelayedStartup() override;
  void TearDown() override;
  void SelfInject() override;
  void LateUpdate() override;
  void PerformWindowIn() override;
  void PerformWindowOut() override;

 private:
  void ReopenHudIfClosed();

  std::shared_ptr<CameraSharedData> cameraSharedData;
  engine::Ref<CoverContextUI> coverContext;
  std::shared_ptr<ItemListDataProvider> provider;
  bool didInitialize = false;
  bool hasStates = false;
  engine::UIEvent<>::ListenerId filterListener = 0;
  std::shared_ptr<IPlayerBaseManager> playerBaseManagerValue;
  SimpleStateMachine<BaseBuilderUIState> statemachine;
  std::vector<std::unique_ptr<BaseBuilderUIState>> states;
  static inline engine::Ref<BaseBuilderUI> instance;
};

}  // namespace vyk::quillon
