#pragma once
// ConstructionCarouselSteps: the logic of the construction carousel window (the window itself
// owns the scene: carousel, sliders, panel, title bar) over its model contexts and services.
//
//   - Quantity: the slider's amount + 0.5, truncated (saturating), is remembered; the current
//     quantity is the smaller of that and the selected item's "MaxQuantity" (1 when missing).
//   - Affordable maximum: -1 without a merchandise; else the smallest owned / amount over the
//     cost entries per order. An entry of 0 or less limits nothing; no entries: the largest
//     64-bit value.
//   - Affordability: "CanAfford", "CanAffordGold" ("True" / "False") and "Cost" (the first gold
//     cost of the quantity) on the selected item.
//   - AttemptBuild: normal starts test the costs (with the insufficient-resources prompt) and
//     the requirements; instant starts without gold go to the gold test (the gold store), else
//     ask the gold confirmation when the store manager says so. A missing "Cost" or store
//     manager asks too. The confirmation starts the item and quantity it was opened for, even
//     after the selection moved. In repair mode a full "MaxQuantity" start selects the next item.
//   - OnSpeedupButtonPressed opens the speed-up window for the running job (kind Manufacturing,
//     focused on the subtype the job makes); nothing while none runs.
//   - OnHandleRequirementButton runs a requirement row's 'go to'; OpenMercenaryGatcha opens the
//     gacha carousel.
//   - Refresh hands the remaining seconds of a running job that the view shows to
//     OnJobCountdownShown (the window's close-when-done wait).
//   - A start remembers the item's "MerchandiseIndex" per building (one map per process), which
//     the default selection picks when the carousel of that building reopens (not in repair
//     mode).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/IDataCenter.h"
#include "core/Value.h"
#include "records/ManufacturingDataStorage.h"

namespace vyk::quillon {

class IConstructionUIControl;
class IGameData;
class IStoreGenericManager;
class IWindowUIManager;
class ItemListDataProvider;
class UIModelContextBase;

namespace manufacturing {

class ManufacturingRequirementsUI;

class ConstructionCarouselSteps {
 public:
  static constexpr const char* SCENE_NAME = "ConstructionCarouselUI";
  static constexpr const char* REPAIR_DATA_TYPE = "Repair";
  static constexpr const char* CONSTRUCTION_IN_PROGRESS_STATE = "ConstructionInProgressState";
  static constexpr const char* SCREEN_STATE_KEY = "ScreenState";
  static constexpr const char* REMAINING_TIME_KEY = "RemainingTime";
  static constexpr const char* CAROUSEL_ITEM_COUNT_KEY = "CarouselItemCount";
  static constexpr const char* MAX_QUANTITY_KEY = "MaxQuantity";
  static constexpr const char* MERCHANDISE_INDEX_KEY = "MerchandiseIndex";
  static constexpr const char* COST_KEY = "Cost";
  static constexpr const char* CAN_AFFORD_KEY = "CanAfford";
  static constexpr const char* CAN_AFFORD_GOLD_KEY = "CanAffordGold";

  struct Slider {
    float value = 0.0F;
    float maxValue = 1.0F;
  };

  struct Services {
    std::shared_ptr<library::IDataCenter> dataCenter;
    std::shared_ptr<IGameData> gameData;
    std::shared_ptr<IWindowUIManager> windows;
    std::shared_ptr<IStoreGenericManager> storeManager;
  };

  // Unset services are resolved from the game container.
  ConstructionCarouselSteps(std::shared_ptr<ItemListDataProvider> pProvider, Services pServices);
  ~ConstructionCarouselSteps();
  ConstructionCarouselSteps(const ConstructionCarouselSteps&) = delete;
  ConstructionCarouselSteps& operator=(const ConstructionCarouselSteps&) = delete;

  // The delayed start-up's listeners: changes of the player base, inventory and manufacturing
  // records re-apply the remembered quantity. TearDown removes them.
  void SubscribeToRecords();
  void TearDown();

  IConstructionUIControl* WindowControls() const;
  int64_t BuildingUID() const { return buildingUID; }
  // The building whose controls make the list: pControls' BuildingID, 0 for none and for the
  // controls of a slot's resource construction, which name no building.
  static int64_t BuildingIdOf(const IConstructionUIControl* pControls);
  bool IsRepairMode() const { return amountSlider == &repairStateSlider; }
  // Picks the slider by the provider's data type.
  void ChooseSlider();

  // The window's contexts (set by the window) and the panel.
  UIModelContextBase* SelectedContext = nullptr;
  UIModelContextBase* ScreenContext = nullptr;
  ManufacturingRequirementsUI* RequirementsUI = nullptr;
  // Selects the next carousel item (the window's carousel); repair mode after a full start.
  std::function<void()> SelectNextItem;

  Slider defaultStateSlider;
  Slider repairStateSlider;
  Slider* amountSlider = &defaultStateSlider;
  int64_t cachedSelectionAmount = 0;
  float remainingTime = 0.0F;

  void OnQuantitySelectionChanged(float pAmount);
  void OnQuantitySelectionChanged() { OnQuantitySelectionChanged(static_cast<float>(cachedSelectionAmount)); }
  int32_t CalculateSelectedQuantity();
  void SetQuantitySelectionToMaxICanAffordToManufacture();
  // The carousel's selection moved: the new item's maximum, its affordable maximum, then the
  // remembered quantity again.
  void OnItemSelectionChanged();
  void SetupRequirementsList();
  void RefreshUI();
  // The default item's index, when one is due (the remembered one, else the last available).
  std::optional<int32_t> SelectDefaultTierUnit(int32_t pLastAvailableIndex) const;
  void AttemptBuild(bool pInstant);
  void OnBuildButtonPressed() { AttemptBuild(false); }
  void OnBuildNowButtonPressed() { AttemptBuild(true); }
  void OnSpeedupButtonPressed();
  void OnHandleRequirementButton(UIModelContextBase* pRequirementContext);
  void OpenMercenaryGatcha();
  // Called by RefreshUI with the seconds left of the running job it shows.
  std::function<void(float)> OnJobCountdownShown;

  static int64_t GetMaxMerchandisePlayerCanAffordToManufacture(UIModelContextBase* pTargetContext,
                                                               library::IDataCenter* pDataCenter);
  // The remembered merchandise index per building unique id (one map per process).
  static std::unordered_map<int64_t, int32_t>& cachedUnitIndicesByBuildingUID();

 private:
  struct Order {
    // The selected item's context data: a merchandise record, or a building row for a slot's
    // resource construction.
    library::Value contextData;
    std::optional<int32_t> index;
    int32_t quantity = 0;
    bool instant = false;
  };
  Order CaptureOrder(bool pInstant, int32_t pQuantity) const;
  void Start(const Order& pOrder);
  static void StartOrder(IConstructionUIControl& pControls, int64_t pBuildingUID, const Order& pOrder);
  void DealWithInsufficientFunds(int32_t pQuantity, bool pInstant);
  void AskGoldConfirmation(std::optional<int64_t> pCost, Order pOrder);

  void OnRecordChanged() { OnQuantitySelectionChanged(); }

  std::shared_ptr<ItemListDataProvider> provider;
  Services services;
  int64_t buildingUID = 0;
  std::vector<std::function<void()>> unsubscribers;
};

}  // namespace manufacturing
}  // namespace vyk::quillon
