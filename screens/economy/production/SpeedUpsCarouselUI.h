#pragma once
// SpeedUpsCarouselUI: the speed-up window (scene "SpeedUpsCarouselUI", layer "HUD"), an item
// carousel over the running timers of one kind (SpeedUpTargetListDataProvider); the selected entry
// is the timer being worked on. Besides the carousel's parts it has the item list "SpeedupItems"
// (a UIArray whose items carry model contexts and the controls "UseButton", "BuyAndUseButton" and
// "MultiUseSlider", pointed at their entry each time it is mapped) and the finish-now panel's
// context "FinishNow" with its controls "FinishNowButton" and "FreeFinishButton".
//
//   - Setup: the kind of the data, the item carousel's set-up with the target list set up for that
//     kind (an opener without a provider gets a new target list), the finish-now panel, the focus
//     on the entry whose "UniqueID" is the data's focus target (0: none), then the item list,
//     which follows the inventory from then on.
//   - The item list: every item of the item table for the kind's use (AccelerateMarch for
//     marches, SpeedUp for the others), sorted once per selection by ItemSort with the selected
//     timer's remaining seconds; inventory changes map the entries again in the kept order. An
//     entry holds the item as its context data and its values, its display package's values,
//     "UseAmount" 1, "Owned" (N0), "CanMultiUse", "MultiUseMax" (time-amount items, while a
//     countdown is selected), "StoreGood" (the item's store offer, when it has one) and
//     "UseButtonState" ("UseButton" when owned; else "BuyAndUseButton" when the offer's price is
//     within the player's gold; else "DisabledButton").
//   - ItemSort: items of different value types compare equal; percent items by percent, smaller
//     first; amount items: one shorter than the remaining time goes before one that is not, and
//     within a group the longer goes first; other types compare equal.
//   - UseSpeedUpItem: max(1, "UseAmount") items of a SpeedUp or AccelerateMarch item on the
//     selected timer: a research through the research service, a manufacturing queue through
//     the manufacturing service, a building through the building commands (each after the
//     over-speed-up warning of the item's amount); a march gets one item through the march
//     targets, with no warning. An entry without an item, a timer or a kind sends nothing.
//   - BuyAndUseSpeedUpItem: tests the offer's gold price (with its prompt), asks the gold
//     confirmation above the threshold, buys one item ("Gold") and uses it only after the
//     purchase succeeded.
//   - The finish-now panel: "FinishNowCost" lists the gold price of finishing the selected timer
//     now (research: the next level's price for the time left; manufacturing: the queue's premium
//     cost times the amount made; buildings: the next level's upgrade price for the time left),
//     each as a falling cost ("VolatileObtainable", "Obtainable", "Display") that reaches 0 when
//     the countdown would end; "FinishNowState" by the kind and the free-finish window (research:
//     "FreeState" / "DefaultState"; buildings: "FreeState" / "DisabledState"; manufacturing and
//     marches: "DisabledState"; no selection: "DefaultState"), replaced by "DisabledButton" (with
//     "Cost", the falling cost as it stands) while the player's gold is below the last falling
//     cost, re-evaluated every frame; the
//     screen's "FreeFinishIn" is the remaining time beyond the free window, written with the
//     panel. FreeFinishNowButtonPressed finishes a research or a building in its window and
//     selects the first entry. FinishNowButtonPressed tests the falling costs against the
//     inventory (with the insufficient-resources prompt), asks the gold confirmation of the
//     current gold finish-now cost and
//     finishes a research or a manufacturing queue for gold (no request finishes a running
//     building upgrade for gold: nothing is sent for one).
//   - TearDown: the inventory listener goes, then the item carousel's tear-down.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/DataContainer.h"
#include "records/ItemGameDataStorage.h"
#include "records/Obtainable.h"
#include "data/core/PlayerHoldings.h"
#include "screens/economy/production/ItemsCarouselUI.h"

namespace vyk::engine {
class Slider;
}

namespace vyk::library {
class ElapsedTime;
}  // namespace vyk::library

namespace vyk::quillon {

class IBuildingCommands;
class IStoreGenericManager;
class StoreManager;
class VolatileObtainable;
class TechManager;
class UIArray;

namespace manufacturing {
class IManufacturingManager;
class IMarchSpeedUpTargets;
}  // namespace manufacturing

class SpeedUpsCarouselUI final : public engine::Cloneable<SpeedUpsCarouselUI, ItemsCarouselUI> {
 public:
  using SpeedUpTargetTypes = SpeedUpsCarouselUIData::SpeedUpTargetTypes;
  using Item = std::shared_ptr<const data::PlayerItemData>;
  static constexpr const char* SPEEDUP_ITEMS_NAME = "SpeedupItems";
  // What an item entry shows (below the entry): the item's name and icon and the count owned; and
  // the window's label of the time left until the free finish.
  static constexpr const char* ITEM_NAME = "Name";
  static constexpr const char* ITEM_ICON = "Icon";
  static constexpr const char* ITEM_OWNED = "Owned";
  static constexpr const char* FREE_FINISH_IN_NAME = "FreeFinishIn";
  static constexpr const char* FINISH_NOW_NAME = "FinishNow";
  // The finish-now panel's list of costs and, under the panel, one cell per cost.
  static constexpr const char* FINISH_NOW_COST_KEY = "FinishNowCost";
  static constexpr const char* FINISH_NOW_COST_CELLS = "Costs";
  // The resource strip: the player's gold and the resources the costs need, as they grow.
  static constexpr const char* RESOURCE_STRIP_NAME = "Resources";
  // In each cost cell ("FinishNow/Costs/Cost"): the cost's icon and its falling price.
  static constexpr const char* FINISH_NOW_COST_ICON_NAME = "Icon";
  static constexpr const char* FINISH_NOW_COST_AMOUNT_NAME = "Amount";
  static constexpr const char* QUEUE_BUSY_TYPE_KEY = "QueueBusyType";
  static constexpr const char* TIME_REMAINING_KEY = "TimeRemaining";
  static constexpr const char* CONTEXT_INSTANCE_KEY = "ContextInstance";
  static constexpr const char* UNIQUE_ID_KEY = "UniqueID";
  static constexpr const char* USE_AMOUNT_KEY = "UseAmount";
  // The controls: an entry's use, buy-and-use and multi-use slider; the finish-now panel's gold
  // finish and free finish. An entry shows the one of its "UseButtons" that its "UseButtonState"
  // names (a "DisabledButton" that cannot be pressed when it can neither use nor buy); the panel
  // shows the control its "FinishNowState" names: the gold finish in "DefaultState", the free
  // finish in "FreeState", the gold finish beside an unpressable free finish in "DisabledState",
  // and an unpressable gold finish in "DisabledButton".
  static constexpr const char* USE_BUTTONS_NAME = "UseButtons";
  static constexpr const char* USE_BUTTON_NAME = "UseButtons/UseButton";
  static constexpr const char* BUY_AND_USE_BUTTON_NAME = "UseButtons/BuyAndUseButton";
  // The buy-and-use control's label of the gold the item's store offer costs.
  static constexpr const char* BUY_AND_USE_PRICE_NAME = "UseButtons/BuyAndUseButton/Price";
  static constexpr const char* MULTI_USE_SLIDER_NAME = "MultiUseSlider";
  static constexpr const char* FINISH_NOW_BUTTON_NAME = "FinishNowButton";
  static constexpr const char* FREE_FINISH_BUTTON_NAME = "FreeFinishButton";
  static constexpr const char* FREE_FINISH_DISABLED_NAME = "FreeFinishDisabled";
  static constexpr const char* FINISH_DISABLED_BUTTON_NAME = "FinishNowDisabled";

  SpeedUpsCarouselUI() = default;
  SpeedUpsCarouselUI(const SpeedUpsCarouselUI& pOther) : Cloneable(pOther) {}
  ~SpeedUpsCarouselUI() override;

  // Bound to the window's controls.
  void UseSpeedUpItem(UIModelContextBase* pItemContext);
  // Buys one of the entry's item for gold (after the price test and, above the threshold, the
  // gold confirmation) and uses it once the purchase has succeeded.
  void BuyAndUseSpeedUpItem(UIModelContextBase* pItemContext);
  void FreeFinishNowButtonPressed();
  void FinishNowButtonPressed();
  void RecalculateFinishNowCosts() { SetupFinishNow(); }
  // An entry's multi-use slider moved: its count to use becomes the slider's whole value.
  void OnMultiUseQuantityChanged(engine::Slider* pSlider);
  SpeedUpTargetTypes GetSelectedSpeedUpType() const;

  UIArray* SpeedupItemsArray() const;
  UIModelContextBase* FinishNowContext() const;
  const std::vector<Item>& SortedSpeedUpItems() const { return sortedSpeedUpItemsList; }

  // Negative when A goes first.
  static int32_t ItemSort(const data::PlayerItemData& pA, const data::PlayerItemData& pB, float pRemainingTime);

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void SelfInject() override;
  void Setup(ItemsCarouselUIData& pData) override;
  void TearDown() override;
  void Update() override;
  void SetupDataProvider(ItemsCarouselUIData& pData) override;
  void OnItemSelectionChanged() override;
  void OnRefreshMainDisplay() override;

 private:
  void SetupSpeedupItemsList(const std::shared_ptr<InventorySharedData>& pInventory);
  void MapItems(UIModelContextBase* pEntry, const Item& pItem, const InventorySharedData* pInventory);
  // Points the entry's controls at this window with the entry's context.
  void WireEntry(UIModelContextBase* pEntry);
  void ReadSelection();
  void SetupFinishNow();
  std::string GetFinishNowStateName() const;
  std::vector<data::Obtainable> GetFinishNowCosts();
  library::ValueListPtr GetFinishNowCostContexts(const std::vector<data::Obtainable>& pCosts);
  // The gold check of the finish-now: pState, or "DisabledButton" while the gold is short of the
  // last falling cost (and then "Cost" written).
  std::string SetFinishNowButtonCost(std::string pState);
  // Each frame: the state name and the gold check again, written when they changed.
  void CheckForFreeState();
  // The falling finish-now costs as they stand now, when the player can pay them (else the
  // transaction's prompt shows and there is none).
  std::optional<std::vector<data::Obtainable>> CheckFinishNowTransaction();
  // The gold finish of the selected timer, or none for a kind that has none.
  std::function<void()> DoFinishNowFlow(SpeedUpTargetTypes pTargetType, UIModelContextBase* pSelectedConstructionContext) const;
  std::string GetTimeToFreeFinish() const;
  float SelectedRemaining() const;

  std::shared_ptr<manufacturing::IManufacturingManager> manufacturingManager;
  std::shared_ptr<TechManager> techManager;
  std::shared_ptr<IBuildingCommands> buildingCommands;
  std::shared_ptr<IStoreGenericManager> storeManager;
  std::shared_ptr<StoreManager> itemStore;
  std::shared_ptr<manufacturing::IMarchSpeedUpTargets> marchTargets;
  std::shared_ptr<const VolatileObtainable> lastFinishNowCost;
  // The cost last written under the finish-now panel's "Cost" while gold is short (written again
  // only when it changes).
  std::optional<data::Obtainable> shownShortCost;
  std::shared_ptr<const library::ElapsedTime> selectedTimeRemaining;
  SpeedUpTargetTypes selectedTargetType = SpeedUpTargetTypes::None;
  std::vector<Item> sortedSpeedUpItemsList;
  library::DataContainer<InventorySharedData>::Callback inventoryListener;
  bool inventorySubscribed = false;
};

}  // namespace vyk::quillon
