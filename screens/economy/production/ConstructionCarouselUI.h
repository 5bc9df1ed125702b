#pragma once
// ConstructionCarouselUI: the construction carousel window (scene "ConstructionCarouselUI", layer
// "HUD", pooled) in which the player picks what a building makes and how many. Its logic is
// ConstructionCarouselSteps over the window's contexts: the screen context on the window's root,
// the selected item on the carousel's main display and the requirement panel on "Requirements".
// It is an item carousel window (ItemsCarouselUI): the title bar, the carousel over the provider's
// list (selecting an entry copies its values into the main display and takes its "Context" entry,
// the merchandise, as the main display's data) and the close on an emptied list are the base's.
//
//   - Setup clears the three contexts, runs the item carousel's set-up (the provider set up,
//     "ScreenState" = the data type followed by "State") and asks for the delayed start-up 0.1 s
//     later. An opener that names the building's shop instead of handing a list over gets the
//     shop's production or repair list over the building's manufacturing controls.
//   - Delayed start-up: the record listeners, the slider, the refresh; with entries, quantity 0,
//     the panel, the default item (the one last started at this building, else the last
//     available one) and the affordable maximum.
//   - While a job runs, every refresh that shows its countdown restarts one wait of that many
//     seconds (scaled time), after which the window closes itself when its controls ask for it
//     (CloseWindowOnBuildSuccess); a window that is not active and enabled starts no wait.
//   - From the delayed start-up on, every main-display refresh sets the quantity to the
//     affordable maximum, and every selection change recomputes it.
//   - TearDown: the base tear-down (the provider's purge), then the listeners.
//   - Its model display shows a merchandise's unit model, the built-in template "Models/" followed
//     by the "Template" of the merchandise's display package (UNIT_MODEL_KEY), at the scale the
//     model declares; a building entry keeps the item carousel's building model.
//   - Its controls: the build, build-now, speed-up and gacha buttons under "Buttons", and the two
//     quantity sliders (whole numbers from 0): the one in use (the repair slider for a repair
//     list) shows the quantity and its maximum after every frame and its moves set the
//     quantity; the other is hidden.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "app/services/IWindowUIStack.h"
#include "logic/actions/BaseWindowUIData.h"
#include "screens/economy/production/ConstructionCarouselSteps.h"
#include "screens/economy/production/ManufacturingRequirementsUI.h"
#include "platform/engine/Routine.h"
#include "screens/economy/production/ItemsCarouselUI.h"

namespace vyk::engine {
class Slider;
}  // namespace vyk::engine

namespace vyk::quillon {
class IStoreGenericManager;
}  // namespace vyk::quillon

namespace vyk::quillon::manufacturing {

// The window's data is the one record of the named actions (logic/actions/BaseWindowUIData.h);
// this makes it over a provider, BuildingUID taken from the provider's construction controls
// (0 without any).
std::shared_ptr<ConstructionCarouselUIData> ConstructionCarouselWindowData(
    std::string pTitleText, std::shared_ptr<ItemListDataProvider> pDataProvider);

class ConstructionCarouselUI final : public engine::Cloneable<ConstructionCarouselUI, ItemsCarouselUI> {
 public:
  static constexpr const char* REQUIREMENTS = "Requirements";
  // Under the requirements: one cell per cost of the selected entry.
  static constexpr const char* COST_CELLS = "Costs";
  // What a carousel item shows (below the item): its icon, and a mark while it is selected.
  static constexpr const char* ITEM_ICON = "Icon";
  static constexpr const char* ITEM_SELECTED_MARK = "SelectedMark";
  // The requirement panel's gold cost cells, and the order's quantity and time on the main display.
  static constexpr const char* PREMIUM_COST_CELLS = "PremiumCosts";
  static constexpr const char* SELECTED_QUANTITY_LABEL = "SelectedQuantity";
  static constexpr const char* SELECTED_TIME_LABEL = "SelectedTime";
  // The resource strip: the base resources and those the costs need, with the player's amounts.
  static constexpr const char* RESOURCE_STRIP_NAME = "Resources";
  // Under the main display: one label per boostable stat the list gives a unit, by its key.
  static constexpr const char* UNIT_STATS = "UnitStats";
  static constexpr const char* UNIT_STAT_KEYS[] = {"DisplayHealth",     "DisplayFirepower", "DisplayPiercing", "DisplayDefense",
                                                   "DisplayInitiative", "DisplayPower",     "DisplaySpeed",    "DisplayCarryingCapacity"};
  static constexpr const char* ITEM_CONTEXT_KEY = "Context";
  static constexpr const char* UNIT_MODEL_KEY = "Display/Template";
  static constexpr const char* LOCKED_STATE_KEY = "LockedState";
  static constexpr float DELAYED_STARTUP_SECONDS = 0.1F;
  // Developer builds: the control that opens the developer manufacturing window of the building
  // whose shop the carousel lists (nothing for a list of no shop).
  static constexpr const char* DEBUG_MANUFACTURING_BUTTON = "DebugManufacturingButton";
  static constexpr const char* BUILD_BUTTON = "Buttons/BuildButton";
  static constexpr const char* BUILD_NOW_BUTTON = "Buttons/BuildNowButton";
  static constexpr const char* SPEEDUP_BUTTON = "Buttons/SpeedupButton";
  static constexpr const char* GACHA_BUTTON = "Buttons/GachaButton";
  static constexpr const char* DEFAULT_STATE_SLIDER = "DefaultStateSlider";
  static constexpr const char* REPAIR_STATE_SLIDER = "RepairStateSlider";

  ConstructionCarouselUI() = default;
  // A copy takes no steps or provider: they are made at its own set-up.
  ConstructionCarouselUI(const ConstructionCarouselUI& pOther) : Cloneable(pOther) {}
  ~ConstructionCarouselUI() override;

  // Bound to the view's controls.
  void OnQuantitySelectionChanged(float pAmount);
  void SetQuantitySelectionToMaxICanAffordToManufacture();
  void OnBuildButtonPressed();
  void OnBuildNowButtonPressed();
  void OnSpeedupButtonPressed();
  void OpenMercenaryGatcha();
  void OnHandleRequirementButton(UIModelContextBase* pRequirementContext);
  // The carousel: selects the entry (clamped to the list; nothing for an empty list).
  void SelectItem(int32_t pIndex);

  UIModelContextBase* SelectedContext() const;
  UIModelContextBase* RequirementsContext() const;
  ConstructionCarouselSteps* Steps() const { return steps.get(); }
  int32_t SelectedIndex() const;
  bool IsWaitingForJobEnd() const { return waitingForJobEnd; }
  // The delayed start-up has run over a non-empty list.
  bool HasStartedUp() const { return startedUp; }

  // The window's template under pRoot (the scene's first root).
  static void BuildTemplate(engine::GameObject* pRoot);
#if defined(VYK_DEBUG)
  void OpenDebugManufacturing();
#endif

 protected:
  void SelfInject() override;
  void LateUpdate() override;
  void Setup(ItemsCarouselUIData& pData) override;
  void DelayedStartup() override;
  void TearDown() override;
  void OnItemSelectionChanged() override;
  void OnRefreshMainDisplay() override;

 private:
  // The list an opener that names the building's shop gets: its production or repair list over
  // the building's manufacturing controls.
  std::shared_ptr<ItemListDataProvider> MakeProvider(const ConstructionCarouselUIData& pData) const;
  UIModelContextBase* Named(const char* pName) const;
  int32_t LastAvailableIndex() const;
  void OnJobCountdownShown(float pSeconds);
  engine::Routine CloseWhenJobEnds(float pSeconds);
  void EndSteps();
  engine::Slider* NamedSlider(const char* pName) const;
  // Shows the quantity and maximum of the steps' slider in use on its scene slider.
  void ShowSliders();

  // True while ShowSliders moves a scene slider: its move is not a player's.
  bool showingSliders = false;

  std::shared_ptr<IStoreGenericManager> storeManager;
  std::unique_ptr<ManufacturingRequirementsUI> requirementsUI;
  std::unique_ptr<ConstructionCarouselSteps> steps;
  bool startedUp = false;
  bool waitingForJobEnd = false;
  // The listed shop's building: its title, id and shop name (no shop: an empty name).
  std::string shopTitle;
  int64_t shopBuildingUid = 0;
  std::string shopReference;
};

}  // namespace vyk::quillon::manufacturing
