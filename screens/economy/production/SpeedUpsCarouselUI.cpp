/*
 * Runs the speed-up window: a carousel of running timers, the items that shorten the chosen one,
 * and a panel that finishes it at once for gold or for free. BuildTemplate makes the scene
 * objects, Setup connects the timer list and the inventory, and a new selection or inventory
 * change refills the items through SetupSpeedupItemsList. The carousel's main display is the
 * source of truth for the selection; ReadSelection copies its kind and countdown into members that
 * the price and item code share. Each frame Update checks whether the finish-now state has
 * changed, since both the time and the price fall. Requests go to the manager of the selected
 * kind.
 */
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "platform/engine/Button.h"
#include "platform/engine/Slider.h"
#include "screens/economy/ShownValues.h"
#include "ui/game/ButtonWiring.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "app/runtime/ElapsedTime.h"
#include "app/services/IGameData.h"
#include "core/StringFormat.h"
#include "data/core/GameUtil.h"
#include "data/core/ItemGameData.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "app/runtime/Time.h"
#include "app/services/IStoreGenericManager.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ObtainableProductionData.h"
#include "data/core/TechGameData.h"
#include "economy/inventory/TransactionUtil.h"
#include "economy/inventory/UIModelVolatileObtainableView.h"
#include "economy/production/IManufacturingManager.h"
#include "screens/economy/inventory/ResourcesForLocalCostsDisplayer.h"
#include "screens/economy/production/PremiumConfirmation.h"
#include "binding/context/UIModelViewUtils.h"
#include "economy/production/ManufacturingSharedData.h"
#include "screens/economy/production/SpeedUpTargetListDataProvider.h"
#include "economy/research/TechManager.h"
#include "economy/store/StoreManager.h"
#include "data/core/StoreGameData.h"
#include "economy/production/IMarchSpeedUpTargets.h"
#include "map/armies/ArmyData.h"
#include "records/Obtainable.h"
#include "logic/actions/IBuildingCommands.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICarousel.h"
#include "binding/views/BoundStates.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelProgressViews.h"
#include "binding/views/UIModelStateViews.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

using library::Value;

namespace {

constexpr const char* FINISH_NOW_STATE_KEY = "FinishNowState";
constexpr const char* DEFAULT_STATE = "DefaultState";
constexpr const char* FREE_STATE = "FreeState";
constexpr const char* DISABLED_STATE = "DisabledState";
constexpr const char* DISABLED_BUTTON_STATE = "DisabledButton";
constexpr const char* USE_BUTTON_STATE = "UseButton";
constexpr const char* BUY_AND_USE_BUTTON_STATE = "BuyAndUseButton";
constexpr const char* USE_BUTTON_STATE_KEY = "UseButtonState";

// Gives null for a null context, a key that is not found and a record of another kind alike, so
// callers need a single test before they use the running object.
template <class T>
std::shared_ptr<T> RecordIn(UIModelContextBase* pContext, const char* pKey) {
  if (pContext == nullptr) return nullptr;
  Value found;
  if (!pContext->SearchWithKey(pKey, found, true)) return nullptr;
  return found.AsRecordOfKind<T>();
}

// The id of a Resource obtainable of gold, or none when the tables lack either name.
}  // namespace

SpeedUpsCarouselUI::~SpeedUpsCarouselUI() {
  if (!inventorySubscribed) return;
  // Destroyed without its tear-down, the window may outlive the data centre (shutdown).
  try {
    GameUtil::UnregisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY, inventoryListener, dataCenter().get());
  } catch (const std::exception&) {
  }
}

// Builds the window once as a scene template. The order matters in places: the resource strip
// exists before the window component, and the window component before the buttons whose listeners
// are bound to it.
void SpeedUpsCarouselUI::BuildTemplate(engine::GameObject* pRoot) {
  BuildParts(pRoot);
  // A tap on a running timer's item chooses it as the one worked on.
  MakeItemsChoosable(pRoot);
  engine::GameObject* list = engine::GameObject::CreateUI(SPEEDUP_ITEMS_NAME);
  list->transform()->SetParent(pRoot->transform(), false);
  engine::GameObject* item = engine::GameObject::CreateUI("Item");
  item->transform()->SetParent(list->transform(), false);
  item->AddComponent<SceneModelContext>();
  // An entry's controls, wired to its own context as it is mapped, one shown by its
  // "UseButtonState": use those owned, buy one for gold and use it, or nothing to press.
  auto* buttonStates =
      AddBoundStates(item, USE_BUTTONS_NAME, USE_BUTTON_STATE_KEY, {DISABLED_BUTTON_STATE, USE_BUTTON_STATE, BUY_AND_USE_BUTTON_STATE});
  // All three controls get a button component, but the one for the disabled state cannot be
  // pressed.
  for (const auto& entry : buttonStates->stateEntries) {
    entry.StateObject->AddComponent<AshButton>()->SetInteractable(entry.StateName != DISABLED_BUTTON_STATE);
    // The buy-and-use control shows the gold the item's store offer costs.
    if (entry.StateName == BUY_AND_USE_BUTTON_STATE) shownvalues::ShownLabel(entry.StateObject.Get(), "Price", "StoreGood/Price", false);
  }
  // What an entry tells: the item's name and icon, and how many the player owns.
  shownvalues::ShownLabel(item, ITEM_NAME, "Display/LocNameReference", true);
  shownvalues::ShownIcon(item, ITEM_ICON, "Display/Icon");
  shownvalues::ShownLabel(item, ITEM_OWNED, "Owned", false);
  // The multi-use count runs over whole numbers up to the entry's "MultiUseMax".
  engine::GameObject* multiUse = engine::GameObject::CreateUI(MULTI_USE_SLIDER_NAME);
  multiUse->transform()->SetParent(item->transform(), false);
  auto* slider = multiUse->AddComponent<engine::Slider>();
  slider->SetWholeNumbers(true);
  auto* maximum = multiUse->AddComponent<UIModelSliderMaximumView>();
  maximum->SliderComponent = slider;
  maximum->Key = "MultiUseMax";
  // The window is looked up when the value changes, not captured: its component is added to the
  // root only further down, and each entry's slider has to find the window it sits in.
  slider->onValueChanged.AddPersistentListener(slider, [](engine::Slider& pSlider, float) {
    if (auto* window = pSlider.gameObject()->GetComponentInParent<SpeedUpsCarouselUI>(true)) window->OnMultiUseQuantityChanged(&pSlider);
  });
  list->AddComponent<UIArray>();
  engine::GameObject* finishNow = engine::GameObject::CreateUI(FINISH_NOW_NAME);
  finishNow->transform()->SetParent(pRoot->transform(), false);
  finishNow->AddComponent<SceneModelContext>();
  // The resource strip: the player's gold, then whatever else the finish-now costs need; the cost
  // cells list the finish-now costs.
  auto* strip = pRoot->AddComponent<ResourcesForLocalCostsDisplayer>();
  strip->defaultCosts = ResourcesForLocalCostsDisplayer::ResourceDefaults({TransactionUtil::RESOURCE_GOLD_REFERENCE});
  // front() is the single default cost just set, the gold; the flag keeps it on the strip when the
  // player has none.
  strip->defaultCosts.front().ShowWhenZero = true;
  strip->dynamicCostsPriority = 0;
  ResourcesForLocalCostsDisplayer::BuildResourceStrip(pRoot, RESOURCE_STRIP_NAME);
  engine::GameObject* costCells =
      ResourcesForLocalCostsDisplayer::BuildCostCells(finishNow, FINISH_NOW_COST_CELLS, FINISH_NOW_COST_KEY, "Obtainable", pRoot, false);
  // A cost cell shows the resource's icon and the falling price as it stands, frame by frame.
  if (engine::Transform* cell = costCells->transform()->Find("Cost")) {
    engine::GameObject* icon = engine::GameObject::CreateUI(FINISH_NOW_COST_ICON_NAME);
    icon->transform()->SetParent(cell, false);
    auto* iconView = icon->AddComponent<UIModelSpriteView>();
    iconView->Key = "Display/Icon";
    iconView->ImageComponent = icon->AddComponent<engine::Image>();
    // Icon and amount do not catch taps, which would otherwise land on them and not on what lies
    // beneath.
    iconView->ImageComponent->SetRaycastTarget(false);
    engine::GameObject* amount = engine::GameObject::CreateUI(FINISH_NOW_COST_AMOUNT_NAME);
    amount->transform()->SetParent(cell, false);
    auto* price = amount->AddComponent<UIModelVolatileObtainableView>();
    price->Key = "VolatileObtainable";
    price->LabelComponent = amount->AddComponent<engine::Text>();
    price->LabelComponent->SetRaycastTarget(false);
  }
  // The time left until the timer may be finished for free.
  shownvalues::ShownLabel(pRoot, FREE_FINISH_IN_NAME, "FreeFinishIn", false);
  auto* window = pRoot->AddComponent<SpeedUpsCarouselUI>();
  engine::GameObject* gold = engine::GameObject::CreateUI(FINISH_NOW_BUTTON_NAME);
  gold->transform()->SetParent(finishNow->transform(), false);
  gold->AddComponent<AshButton>()->onClick.AddPersistentListener(window, [](SpeedUpsCarouselUI& pWindow) {
    pWindow.FinishNowButtonPressed();
  });
  engine::GameObject* free = engine::GameObject::CreateUI(FREE_FINISH_BUTTON_NAME);
  free->transform()->SetParent(finishNow->transform(), false);
  free->AddComponent<AshButton>()->onClick.AddPersistentListener(window, [](SpeedUpsCarouselUI& pWindow) {
    pWindow.FreeFinishNowButtonPressed();
  });
  // The panel's controls by "FinishNowState": the gold finish while it is on offer ("DefaultState",
  // and "DisabledState", where the free finish is not, shown as one that cannot be pressed), the
  // free finish in its window ("FreeState"), and in place of the gold finish one that cannot be
  // pressed while the gold does not cover it ("DisabledButton").
  engine::GameObject* freeDisabled = engine::GameObject::CreateUI(FREE_FINISH_DISABLED_NAME);
  freeDisabled->transform()->SetParent(finishNow->transform(), false);
  freeDisabled->AddComponent<AshButton>()->SetInteractable(false);
  engine::GameObject* goldDisabled = engine::GameObject::CreateUI(FINISH_DISABLED_BUTTON_NAME);
  goldDisabled->transform()->SetParent(finishNow->transform(), false);
  goldDisabled->AddComponent<AshButton>()->SetInteractable(false);
  // Pairs each control with the states that show it. "DisabledState" shows two at once, the gold
  // button and the free button that cannot be pressed; "FreeState" shows the free button alone,
  // and "DisabledButton" only the gold button that cannot be pressed.
  for (const auto& [target, states] : {std::pair{gold, std::vector<std::string>{DEFAULT_STATE, DISABLED_STATE}},
                                       std::pair{free, std::vector<std::string>{FREE_STATE}},
                                       std::pair{freeDisabled, std::vector<std::string>{DISABLED_STATE}},
                                       std::pair{goldDisabled, std::vector<std::string>{DISABLED_BUTTON_STATE}}}) {
    // Each control starts hidden and waits for its view to find a matching state, so nothing can
    // be pressed before the first state is set.
    target->SetActive(false);
    // Each view on an object of its own, beside its control (one key listener per object).
    engine::GameObject* holder = engine::GameObject::CreateUI(target->name() + "View");
    holder->transform()->SetParent(finishNow->transform(), false);
    auto* shown = holder->AddComponent<UIModelActiveValueView>();
    shown->Key = FINISH_NOW_STATE_KEY;
    shown->Values = states;
    shown->Target = target;
  }
}

// Binds the entry's two buttons to this window. MapItems calls it each time an entry is mapped,
// before the values are written.
void SpeedUpsCarouselUI::WireEntry(UIModelContextBase* pEntry) {
  buttonwiring::WireItemMember(*this, pEntry, USE_BUTTON_NAME, &SpeedUpsCarouselUI::UseSpeedUpItem);
  buttonwiring::WireItemMember(*this, pEntry, BUY_AND_USE_BUTTON_NAME, &SpeedUpsCarouselUI::BuyAndUseSpeedUpItem);
}

void SpeedUpsCarouselUI::RegisterScene() {
  engine::SceneManager::RegisterScene(SpeedUpsCarouselUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(SpeedUpsCarouselUIData::SCENE_NAME));
  });
}

// Finds the list by its name on each call; null when the child or its array is missing, and
// SetupSpeedupItemsList then maps nothing.
UIArray* SpeedUpsCarouselUI::SpeedupItemsArray() const {
  engine::Transform* child = transform()->Find(SPEEDUP_ITEMS_NAME);
  return child != nullptr ? child->gameObject()->GetComponent<UIArray>() : nullptr;
}
UIModelContextBase* SpeedUpsCarouselUI::FinishNowContext() const {
  engine::Transform* child = transform()->Find(FINISH_NOW_NAME);
  return child != nullptr ? child->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}

// Without a container the managers stay null. Each action therefore tests the one it needs and
// does nothing when it is missing.
void SpeedUpsCarouselUI::SelfInject() {
  ItemsCarouselUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  manufacturingManager = container->TryResolve<manufacturing::IManufacturingManager>();
  techManager = container->TryResolve<TechManager>();
  buildingCommands = container->TryResolve<IBuildingCommands>();
  storeManager = container->TryResolve<IStoreGenericManager>();
  itemStore = container->TryResolve<StoreManager>();
  marchTargets = container->TryResolve<manufacturing::IMarchSpeedUpTargets>();
}

void SpeedUpsCarouselUI::Setup(ItemsCarouselUIData& pData) {
  auto* speedUps = dynamic_cast<SpeedUpsCarouselUIData*>(&pData);
  // The kind must be known before the base set-up, as SetupDataProvider passes it on to the timer
  // list. Data of another type leaves it at None.
  selectedTargetType = speedUps != nullptr ? speedUps->SpeedUpType : SpeedUpTargetTypes::None;
  selectedTimeRemaining.reset();
  // An empty list is the sign to fetch and sort the items anew, so items left from an earlier use
  // of the window are not kept.
  sortedSpeedUpItemsList.clear();
  if (!pData.DataProvider) pData.DataProvider = std::make_shared<SpeedUpTargetListDataProvider>();
  ItemsCarouselUI::Setup(pData);
  SetupFinishNow();
  // A target of 0 means that no timer was asked for. The jump comes after the base set-up, which
  // deals with the provider that holds the entries.
  if (pData.FocusTarget != 0) GoToFocusTarget(pData.FocusTarget, UNIQUE_ID_KEY);
  // Subscribes once however often Setup runs. It stands last, so a change delivered at once finds
  // the carousel and the selection in place.
  if (!inventorySubscribed) {
    inventoryListener = decltype(inventoryListener)::From(this, &SpeedUpsCarouselUI::SetupSpeedupItemsList);
    inventorySubscribed = true;
    GameUtil::RegisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY, inventoryListener, true, dataCenter().get());
  }
}

void SpeedUpsCarouselUI::SetupDataProvider(ItemsCarouselUIData& pData) {
  // Only the timer list takes a target kind; a provider of another type supplied by the opener
  // gets the plain set-up.
  if (auto targets = std::dynamic_pointer_cast<SpeedUpTargetListDataProvider>(DataProvider())) {
    targets->Setup(dataCenter(), gameData(), selectedTargetType);
  } else if (DataProvider()) {
    DataProvider()->Setup(dataCenter(), gameData());
  }
  (void)pData;
  BindProvider();
}

void SpeedUpsCarouselUI::TearDown() {
  if (inventorySubscribed) {
    // The flag is cleared before the call, so the destructor does not unregister a second time,
    // even if this call throws.
    inventorySubscribed = false;
    GameUtil::UnregisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY, inventoryListener, dataCenter().get());
  }
  ItemsCarouselUI::TearDown();
}

// The item choice depends on the kind of timer and the order on its remaining time, so a new
// selection drops the sorted list. Inventory changes keep it: they only refresh the counts, and
// the entries do not jump about while the player uses items.
void SpeedUpsCarouselUI::OnItemSelectionChanged() {
  sortedSpeedUpItemsList.clear();
  std::shared_ptr<InventorySharedData> inventory =
      dataCenter() ? dataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  SetupSpeedupItemsList(inventory);
  SetupFinishNow();
}

void SpeedUpsCarouselUI::OnRefreshMainDisplay() {
  ItemsCarouselUI::OnRefreshMainDisplay();
  SetupFinishNow();
}

void SpeedUpsCarouselUI::Update() {
  ItemsCarouselUI::Update();
  CheckForFreeState();
}

// Runs each frame but writes the state only when it differs from the one shown, so the views are
// not told of a change sixty times a second for nothing. With no countdown there is nothing that
// could change over time.
void SpeedUpsCarouselUI::CheckForFreeState() {
  if (!selectedTimeRemaining) return;
  if (UIModelContextBase* panel = FinishNowContext()) {
    // The free check gives a first answer, and the gold check may replace it with
    // "DisabledButton".
    const std::string state = SetFinishNowButtonCost(GetFinishNowStateName());
    std::string shown;
    if (!panel->SearchWithKey(FINISH_NOW_STATE_KEY, shown, false) || shown != state) {
      panel->SetValue(FINISH_NOW_STATE_KEY, Value(state));
    }
  }
}

// Replaces the kind given at set-up with the one on the main display. With nothing displayed the
// kind becomes None and the countdown null, so a timer that has gone leaves no old time behind.
void SpeedUpsCarouselUI::ReadSelection() {
  UIModelContextBase* main = Carousel() != nullptr ? Carousel()->GetMainDisplay() : nullptr;
  int32_t kind = 0;
  if (main != nullptr && main->SearchWithKey(QUEUE_BUSY_TYPE_KEY, kind, true)) {
    selectedTargetType = static_cast<SpeedUpTargetTypes>(kind);
  } else {
    selectedTargetType = SpeedUpTargetTypes::None;
  }
  selectedTimeRemaining = RecordIn<library::ElapsedTime>(main, TIME_REMAINING_KEY);
}

// Gives 0 without a countdown. That equals a timer that has run out, so code that must tell the
// two apart looks for the countdown itself first, as GetFinishNowStateName does.
float SpeedUpsCarouselUI::SelectedRemaining() const {
  return selectedTimeRemaining ? selectedTimeRemaining->Remaining() : 0.0F;
}

// Reads the kind straight from the main display and leaves the members alone, so a press acts on
// what is shown at that moment.
SpeedUpsCarouselUI::SpeedUpTargetTypes SpeedUpsCarouselUI::GetSelectedSpeedUpType() const {
  UIModelContextBase* main = Carousel() != nullptr ? Carousel()->GetMainDisplay() : nullptr;
  int32_t kind = 0;
  if (main == nullptr || !main->SearchWithKey(QUEUE_BUSY_TYPE_KEY, kind, true)) return SpeedUpTargetTypes::None;
  return static_cast<SpeedUpTargetTypes>(kind);
}

// Negative puts pA first. Percent items rise by percentage. Amount items are split by the
// remaining time, those below it first, and each part runs from large to small: with 1000 left,
// the amounts 60, 3600, 300, 7200 and 900 come out as 900, 300, 60, 7200, 3600.
int32_t SpeedUpsCarouselUI::ItemSort(const data::PlayerItemData& pA, const data::PlayerItemData& pB, float pRemainingTime) {
  if (pA.DataValueType != pB.DataValueType) return 0;
  if (pA.DataValueType == data::ItemValueType::Percent) {
    const auto* a = dynamic_cast<const data::PlayerPercentItemData*>(&pA);
    const auto* b = dynamic_cast<const data::PlayerPercentItemData*>(&pB);
    if (a == nullptr || b == nullptr || a->Percent == b->Percent) return 0;
    return a->Percent < b->Percent ? -1 : 1;
  }
  if (pA.DataValueType == data::ItemValueType::Amount) {
    const auto* a = dynamic_cast<const data::PlayerAmountItemData*>(&pA);
    const auto* b = dynamic_cast<const data::PlayerAmountItemData*>(&pB);
    if (a == nullptr || b == nullptr) return 0;
    // The test is strict, so an amount equal to the remaining time belongs to the second part,
    // with those that cover it.
    const bool aShorter = static_cast<float>(a->Amount) < pRemainingTime;
    const bool bShorter = static_cast<float>(b->Amount) < pRemainingTime;
    if (aShorter != bShorter) return aShorter ? -1 : 1;
    if (a->Amount == b->Amount) return 0;
    return a->Amount > b->Amount ? -1 : 1;
  }
  return 0;
}

// Serves both as the inventory listener and as the refill after a new selection. The selection is
// read first because it decides which items are fetched and how they are ordered.
void SpeedUpsCarouselUI::SetupSpeedupItemsList(const std::shared_ptr<InventorySharedData>& pInventory) {
  ReadSelection();
  // The list is fetched and sorted only when empty. Without an item table it stays empty, and the
  // next call tries again.
  if (sortedSpeedUpItemsList.empty()) {
    const auto table = gameData() ? gameData()->Items() : nullptr;
    if (table) {
      // Marches have item types of their own; the other kinds, and None, use the general speed-up
      // items.
      const data::ItemUseCase use =
          selectedTargetType == SpeedUpTargetTypes::March ? data::ItemUseCase::AccelerateMarch : data::ItemUseCase::SpeedUp;
      const data::ItemUseCase uses[] = {use};
      sortedSpeedUpItemsList = table->GetItemsForUses(uses);
    }
    // Taken once before sorting, so that the comparisons agree with one another while the
    // countdown goes on.
    const float remaining = SelectedRemaining();
    // ItemSort is no strict weak order across value types (they compare equal to everything);
    // the items are grouped by value type first, so that each group is ordered by its own rule.
    std::stable_sort(sortedSpeedUpItemsList.begin(), sortedSpeedUpItemsList.end(), [remaining](const Item& a, const Item& b) {
      // Null items go to the end, and two nulls count as equal. The later tests can then follow
      // both pointers.
      if (!a || !b) return static_cast<bool>(a) && !b;
      if (a->DataValueType != b->DataValueType) return a->DataValueType < b->DataValueType;
      return ItemSort(*a, *b, remaining) < 0;
    });
  }
  UIArray* array = SpeedupItemsArray();
  if (array == nullptr) return;
  const InventorySharedData* inventory = pInventory.get();
  array->MapData<Item, UIModelContextBase>(sortedSpeedUpItemsList,
                                           [this, inventory](UIModelContextBase* pEntry, const Item& pItem, int32_t) {
                                             MapItems(pEntry, pItem, inventory);
                                           });
}

void SpeedUpsCarouselUI::MapItems(UIModelContextBase* pEntry, const Item& pItem, const InventorySharedData* pInventory) {
  if (pEntry == nullptr || !pItem) return;
  WireEntry(pEntry);
  // An entry may have shown another item before. Clearing matters because "MultiUseMax" and
  // "StoreGood" are written only in some cases and would otherwise remain from the earlier item.
  pEntry->ClearValues();
  // The use and buy handlers take the item back from this context data, so it has to be set for
  // the buttons to work.
  pEntry->SetContextData(Value::Record(pItem));
  pEntry->SetValues(Value::Record(pItem));
  if (pItem->DisplayPackage) pEntry->SetValues(&*pItem->DisplayPackage);
  // Before the inventory has arrived the player counts as owning none.
  const int64_t owned = pInventory != nullptr ? pInventory->GetObtainableQuantity(pItem->ObtainableType, pItem->ItemId) : 0;
  // Each mapping sets the count back to one, also when an inventory change maps the entry again.
  pEntry->SetValue(USE_AMOUNT_KEY, Value(int32_t{1}));
  pEntry->SetValue("Owned", Value(library::StringFormat::Format("{0:N0}", owned)));
  const bool percent = pItem->DataValueType == data::ItemValueType::Percent;
  pEntry->SetValue("CanMultiUse", Value(!percent));
  if (!percent && selectedTimeRemaining) {
    ReadSelection();
    const auto* amountItem = dynamic_cast<const data::PlayerAmountItemData*>(pItem.get());
    if (amountItem != nullptr && amountItem->Amount > 0) {
      const float amount = static_cast<float>(amountItem->Amount);
      // Gives the first count whose sum goes beyond the remaining time. With 1000 left and items
      // of 300 it is 1300 / 300 = 4.33, so 4, and 4 times 300 is 1200. With nothing left it is 1.
      const float uses = std::floor((SelectedRemaining() + amount) / amount);
      // Converting a float beyond the 64-bit range is undefined, so huge counts are capped before
      // the cast. The lower bound keeps a negative remaining time from giving less than 1.
      const int64_t bound = uses >= 9.2e18F ? INT64_MAX : static_cast<int64_t>(std::max(1.0F, uses));
      // The slider cannot go past what the player holds: a bound of 4 with 2 owned gives 2, and
      // with none owned the maximum is 0.
      pEntry->SetValue("MultiUseMax", Value(std::min(owned, bound)));
    }
  }
  const auto stores = gameData() ? gameData()->Store() : nullptr;
  const data::StoreGood* offer = stores ? stores->GetStoreGood(pItem->ItemId) : nullptr;
  if (offer != nullptr) {
    // The offer's members, as the entry's views read them.
    auto good = std::make_shared<library::ValueDictionary>();
    good->insert_or_assign("ItemId", Value(offer->ItemId));
    good->insert_or_assign("StoreTab", Value(static_cast<int32_t>(offer->StoreTab)));
    good->insert_or_assign("InMainStore", Value(offer->InMainStore));
    good->insert_or_assign("Price", Value(offer->Price));
    good->insert_or_assign("Discount", Value(offer->Discount));
    good->insert_or_assign("StickerSpriteName", Value(offer->StickerSpriteName.value_or("")));
    good->insert_or_assign("UnlockLevel", Value(offer->UnlockLevel));
    pEntry->SetValue("StoreGood", Value(good));
  }
  // Owned items come first: an entry with at least one offers use, whatever the store sells.
  // Buying is offered only with none owned, a store offer and enough gold. What remains, including
  // an inventory or type table that is not there yet, stays disabled.
  std::string state = "DisabledButton";
  if (owned > 0) {
    state = "UseButton";
  } else if (offer != nullptr && pInventory != nullptr) {
    const auto types = gameData() ? gameData()->GlobalTypeGameData() : nullptr;
    if (types) {
      // The amount is that of a single piece, matching BuyAndUseSpeedUpItem, which orders one.
      const data::Obtainable price{types->GetIdFromTypeName(TransactionUtil::RESOURCE_TYPE_REFERENCE),
                                   types->GetResourceIdFromTypeName(TransactionUtil::RESOURCE_GOLD_REFERENCE), offer->Price};
      if (pInventory->DoesPlayerHaveAtleast(price)) state = "BuyAndUseButton";
    }
  }
  pEntry->SetValue("UseButtonState", Value(state));
}

// Buys one piece for gold and uses it once the purchase returns. The offer is looked up again from
// the item, not read from the entry's values, so the price tested and asked about is the table's.
void SpeedUpsCarouselUI::BuyAndUseSpeedUpItem(UIModelContextBase* pItemContext) {
  if (pItemContext == nullptr) return;
  const auto item = pItemContext->GetContextData().AsRecordOfKind<const data::PlayerItemData>();
  const auto stores = gameData() ? gameData()->Store() : nullptr;
  const data::StoreGood* offer = item && stores ? stores->GetStoreGood(item->ItemId) : nullptr;
  if (offer == nullptr || !itemStore) return;
  const int64_t price = offer->Price;
  const TransactionServices services{dataCenter().get(), gameData().get(), windowUIManager().get()};
  // Ends here when the player cannot pay, before a confirmation is shown or a request is sent.
  if (!TransactionUtil::TestTransaction(TransactionUtil::RESOURCE_GOLD_REFERENCE, price, true, services)) return;
  // The entry stays with its scene object; the purchase's continuation asks for it again.
  const engine::Ref<UIModelContextBase> entry(pItemContext);
  // The purchase may return after the window has closed. The token tells whether this still
  // exists, and has to be tested before any member is touched.
  const std::weak_ptr<const void> self = LifeToken();
  const int32_t itemId = item->ItemId;
  // The store is captured by its shared pointer, so the purchase can be sent after a confirmation
  // without reaching through the window.
  std::function<void()> buy = [this, self, entry, itemId, store = itemStore] {
    store->BuyItemRequest(itemId, 1, TransactionUtil::RESOURCE_GOLD_REFERENCE)->ThenRunInMainThread([this, self, entry] {
      if (self.expired()) return;
      if (UIModelContextBase* live = entry.Get()) UseSpeedUpItem(live);
    });
  };
  // Without a store manager to ask, the purchase goes the careful way and is confirmed.
  if (storeManager == nullptr || storeManager->ShowPremiumCurrencyPrompt(price)) {
    RunWithPremiumConfirmation(windowUIManager().get(), nullptr, std::nullopt, std::move(buy));
  } else {
    buy();
  }
}

// Stores the slider's value as the count that UseSpeedUpItem reads later. The entry is found from
// the slider upwards, so each slider changes only its own entry.
void SpeedUpsCarouselUI::OnMultiUseQuantityChanged(engine::Slider* pSlider) {
  UIModelContextBase* entry = pSlider != nullptr ? pSlider->gameObject()->GetComponentInParent<UIModelContextBase>(true) : nullptr;
  if (entry == nullptr) return;
  // Both limits lie inside the 32-bit range, which ends near 2.147e9, so the cast below is defined
  // for values of any size. It cuts off fractions.
  const float bounded = std::clamp(pSlider->value(), -2.1e9F, 2.1e9F);
  entry->SetValue(USE_AMOUNT_KEY, Value(static_cast<int32_t>(bounded)));
}

void SpeedUpsCarouselUI::UseSpeedUpItem(UIModelContextBase* pItemContext) {
  if (pItemContext == nullptr) return;
  const auto item = pItemContext->GetContextData().AsRecordOfKind<const data::PlayerItemData>();
  int32_t useAmount = 0;
  pItemContext->SearchWithKey(USE_AMOUNT_KEY, useAmount, false);
  // A missing count, a zero or a negative one all become a single use.
  const int32_t count = std::max(1, useAmount);
  // Items that do not shorten a timer are ignored, so the switch below deals with speed-ups only.
  if (!item || (item->UseCase() != data::ItemUseCase::SpeedUp && item->UseCase() != data::ItemUseCase::AccelerateMarch)) return;
  UIModelContextBase* main = Carousel() != nullptr ? Carousel()->GetMainDisplay() : nullptr;
  const SpeedUpTargetTypes kind = GetSelectedSpeedUpType();
  const int32_t itemId = item->ItemId;
  switch (kind) {
    case SpeedUpTargetTypes::Research: {
      const auto research = RecordIn<UserTechInfo>(main, CONTEXT_INSTANCE_KEY);
      if (!research || !techManager) return;
      // Refreshes the countdown so that the warning compares the item with the time left on the
      // timer now shown.
      ReadSelection();
      const int32_t techId = research->TechId;
      // The action holds the manager and plain ids, and neither the window nor the entry. It can
      // therefore run after the warning is answered, even if the selection has changed by then,
      // and still reaches the research it was meant for.
      GameUtil::ShowOverSpeedupWarning(itemId, SelectedRemaining(), [manager = techManager, techId, itemId, count] {
        manager->SpeedupTech(techId, itemId, count);
      }, gameData().get());
      return;
    }
    case SpeedUpTargetTypes::Manufacturing: {
      const auto queue = RecordIn<manufacturing::IManufacturingData>(main, CONTEXT_INSTANCE_KEY);
      if (!queue || !manufacturingManager) return;
      const std::string id = queue->ManufacturingId();
      // Takes the time from the queue itself, so this case needs no ReadSelection. The queue's id
      // is copied for the action, as the ids are in the other cases.
      GameUtil::ShowOverSpeedupWarning(itemId, queue->RemainingTime().Remaining(), [manager = manufacturingManager, id, itemId, count] {
        library::OrderedMap<int32_t, int64_t> items;
        // The request takes a table from item id to count; here it has one row, such as item 12
        // with a count of 3.
        items.insert_or_assign(itemId, static_cast<int64_t>(count));
        manager->SpeedUpManufacturingWithItems(id, items);
      }, gameData().get());
      return;
    }
    case SpeedUpTargetTypes::Building: {
      const auto building = RecordIn<IPlayerBaseBuilding>(main, CONTEXT_INSTANCE_KEY);
      if (!building || !buildingCommands) return;
      ReadSelection();
      const int64_t uniqueId = building->UniqueId();
      GameUtil::ShowOverSpeedupWarning(itemId, SelectedRemaining(), [commands = buildingCommands, uniqueId, itemId, count] {
        commands->SpeedUpBuilding(uniqueId, data::ItemAmount(itemId, count));
      }, gameData().get());
      return;
    }
    case SpeedUpTargetTypes::March: {
      // One item per press, whatever the count, and no warning.
      const auto march = RecordIn<army::IArmyData>(main, CONTEXT_INSTANCE_KEY);
      if (march && marchTargets) marchTargets->SpeedUp(march->ArmyId(), itemId);
      return;
    }
    default:
      return;
  }
}

// The free window is tested again at the press and not taken from the button shown, so a press
// outside it sends no request. Only buildings and research have a free finish.
void SpeedUpsCarouselUI::FreeFinishNowButtonPressed() {
  UIModelContextBase* main = Carousel() != nullptr ? Carousel()->GetMainDisplay() : nullptr;
  const SpeedUpTargetTypes kind = GetSelectedSpeedUpType();
  if (kind == SpeedUpTargetTypes::None) return;
  ReadSelection();
  if (kind == SpeedUpTargetTypes::Building && buildingCommands &&
      GameUtil::IsBuildingFinishableForFree(SelectedRemaining(), gameData().get(), dataCenter().get())) {
    if (const auto building = RecordIn<IPlayerBaseBuilding>(main, CONTEXT_INSTANCE_KEY)) {
      buildingCommands->FinishFreeBuildingConstruction(building->UniqueId());
    }
  } else if (kind == SpeedUpTargetTypes::Research && techManager &&
             GameUtil::IsResearchFinishableForFree(SelectedRemaining(), gameData().get(), dataCenter().get())) {
    if (const auto research = RecordIn<UserTechInfo>(main, CONTEXT_INSTANCE_KEY)) techManager->FinishTechForFree(research->TechId);
  }
  // Reached for each kind but None, whether or not a request was sent: the selection goes back to
  // the first entry.
  if (UICarousel* carousel = Carousel()) carousel->HandleItemSelected(0);
}

// Chooses the state by time alone; SetFinishNowButtonCost then looks at the gold. Inside its free
// window a research or building gives "FreeState". Outside it research gives "DefaultState" and a
// building "DisabledState", the state that manufacturing and marches have throughout.
std::string SpeedUpsCarouselUI::GetFinishNowStateName() const {
  UIModelContextBase* main = Carousel() != nullptr ? Carousel()->GetMainDisplay() : nullptr;
  int32_t kind = 0;
  Value countdown;
  // Both the kind and the countdown must be present. Otherwise SelectedRemaining would give 0,
  // which would be judged as a timer that has just ended.
  if (main == nullptr || !main->SearchWithKey(QUEUE_BUSY_TYPE_KEY, kind, true) ||
      !main->SearchWithKey(TIME_REMAINING_KEY, countdown, true)) {
    return DEFAULT_STATE;
  }
  const float remaining = SelectedRemaining();
  switch (static_cast<SpeedUpTargetTypes>(kind)) {
    case SpeedUpTargetTypes::Research:
      return GameUtil::IsResearchFinishableForFree(remaining, gameData().get(), dataCenter().get()) ? FREE_STATE : DEFAULT_STATE;
    case SpeedUpTargetTypes::Building:
      return GameUtil::IsBuildingFinishableForFree(remaining, gameData().get(), dataCenter().get()) ? FREE_STATE : DISABLED_STATE;
    case SpeedUpTargetTypes::Manufacturing:
    case SpeedUpTargetTypes::March:
      return DISABLED_STATE;
    default:
      return DEFAULT_STATE;
  }
}

std::string SpeedUpsCarouselUI::GetTimeToFreeFinish() const {
  UIModelContextBase* main = Carousel() != nullptr ? Carousel()->GetMainDisplay() : nullptr;
  int32_t kind = 0;
  Value countdown;
  if (main == nullptr || !main->SearchWithKey(QUEUE_BUSY_TYPE_KEY, kind, true) ||
      !main->SearchWithKey(TIME_REMAINING_KEY, countdown, true)) {
    return std::string();
  }
  // Remaining time less the free window: 900 seconds left with a window of 300 gives 600. Inside
  // the window the result turns negative, so 200 left gives -100. Manufacturing and marches have
  // nothing taken off and show the full time.
  double seconds = SelectedRemaining();
  if (static_cast<SpeedUpTargetTypes>(kind) == SpeedUpTargetTypes::Building) {
    seconds -= static_cast<double>(GameUtil::GetFinishForFreeTime("FinishForFreeBuildingSeconds", gameData().get(), dataCenter().get()));
  } else if (static_cast<SpeedUpTargetTypes>(kind) == SpeedUpTargetTypes::Research) {
    seconds -= static_cast<double>(GameUtil::GetFinishForFreeTime("FinishForFreeResearchSeconds", gameData().get(), dataCenter().get()));
  }
  // Fractions are cut towards zero, and the limits stay within the 64-bit range so that the cast
  // is defined.
  const double bounded = std::clamp(std::trunc(seconds), -9.2e18, 9.2e18);
  return GameText::GetTimeAmountStringFrom(static_cast<int64_t>(bounded));
}

// Gives the price of finishing the selected timer now, or an empty list when it cannot be priced.
// Marches and None have no case of their own and end with the empty list.
std::vector<data::Obtainable> SpeedUpsCarouselUI::GetFinishNowCosts() {
  ReadSelection();
  std::vector<data::Obtainable> costs;
  UIModelContextBase* main = Carousel() != nullptr ? Carousel()->GetMainDisplay() : nullptr;
  const IGameData* data = gameData().get();
  if (main == nullptr || data == nullptr) return costs;
  switch (selectedTargetType) {
    case SpeedUpTargetTypes::Research: {
      // The research service prices the finish from the research as it stands now.
      const auto research = RecordIn<UserTechInfo>(main, CONTEXT_INSTANCE_KEY);
      if (!research || !techManager) return costs;
      if (const auto price = techManager->GetPremiumFinishCost(research->TechId)) costs.push_back(*price);
      return costs;
    }
    case SpeedUpTargetTypes::Manufacturing: {
      const auto queue = RecordIn<manufacturing::IManufacturingData>(main, CONTEXT_INSTANCE_KEY);
      if (!queue) return costs;
      costs = queue->PremiumCost();
      // The queue's cost is scaled by the amount being made: a cost of 3 with an amount of 20
      // becomes 60.
      return data::ObtainableExtensions::Multiply(costs, static_cast<float>(queue->ManufacturingObtainable().Amount));
    }
    case SpeedUpTargetTypes::Building: {
      const auto building = RecordIn<IPlayerBaseBuilding>(main, CONTEXT_INSTANCE_KEY);
      const auto buildings = data->Building();
      const data::BuildingData* row = building && buildings ? buildings->GetBuildingByType(building->BuildingType()) : nullptr;
      const auto* next = row != nullptr ? row->GetLevelData(building->BuildingLevel() + 1) : nullptr;
      // A duration of 0 or less is turned away here because it is the divisor below.
      if (next == nullptr || !next->RequirementToUpgrade || next->RequirementToUpgrade->Duration <= 0) return costs;
      // The price follows the share of the upgrade still to run: 900 seconds left of 3600 passes
      // 0.25.
      next->RequirementToUpgrade->GetInProgressPremiumCosts(
          SelectedRemaining() / static_cast<float>(next->RequirementToUpgrade->Duration), costs);
      return costs;
    }
    default:
      return costs;
  }
}

// Turns fixed prices into ones that fall with the clock, each with its display contents. It also
// sets lastFinishNowCost, which the per-frame gold check uses, so it has to run before
// SetFinishNowButtonCost.
library::ValueListPtr SpeedUpsCarouselUI::GetFinishNowCostContexts(const std::vector<data::Obtainable>& pCosts) {
  auto list = std::make_shared<library::ValueList>();
  // Cleared first, so that a timer without a price does not keep the cost of the one selected
  // before.
  lastFinishNowCost.reset();
  UIModelContextBase* main = Carousel() != nullptr ? Carousel()->GetMainDisplay() : nullptr;
  Value countdown;
  if (main == nullptr || !main->SearchWithKey(TIME_REMAINING_KEY, countdown, true)) return list;
  const float total = selectedTimeRemaining ? selectedTimeRemaining->Total() : 0.0F;
  library::ITime& clock = library::Time::Default();
  const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
  for (const data::Obtainable& cost : pCosts) {
    // A countdown without a length has no rate to fall at: its cost stands.
    const float perSecond = total > 0.0F ? -(static_cast<float>(cost.Amount) / total) : 0.0F;
    auto falling = std::make_shared<const VolatileObtainable>(
        cost.Type, cost.SubType, std::make_shared<ObtainableProductionData>(cost.Amount, perSecond, clock.RealTime(), &clock));
    auto entry = std::make_shared<library::ValueDictionary>();
    entry->insert_or_assign("VolatileObtainable", Value::Record(falling));
    entry->insert_or_assign("Obtainable", Value::Record(std::make_shared<const data::Obtainable>(cost)));
    if (packages) {
      entry->insert_or_assign("Display", Value(UIModelContextBase::RawContents(packages->GetFromObtainable(cost.Type, cost.SubType))));
    }
    list->emplace_back(std::move(entry));
    // After the loop this is the list's last cost; that one is compared with the gold and becomes
    // the screen's context data.
    lastFinishNowCost = falling;
  }
  if (UIModelContextBase* screen = ScreenContext(); screen != nullptr && lastFinishNowCost) {
    screen->SetContextData(Value::Record(lastFinishNowCost));
  }
  return list;
}

// Returns pState unchanged while the gold covers the cost, or when there is no cost or no data to
// judge by. Otherwise it returns the disabled state and shows the cost that falls short.
std::string SpeedUpsCarouselUI::SetFinishNowButtonCost(std::string pState) {
  if (!lastFinishNowCost || !dataCenter()) return pState;
  const auto inventory = dataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY);
  const auto types = gameData() ? gameData()->GlobalTypeGameData() : nullptr;
  if (!inventory || !types) return pState;
  const int64_t gold = inventory->GetObtainableQuantity(types->GetIdFromTypeName(TransactionUtil::RESOURCE_TYPE_REFERENCE),
                                                         types->GetResourceIdFromTypeName(TransactionUtil::RESOURCE_GOLD_REFERENCE));
  // Reads the falling price as it stands at this moment. With 50 gold a price of 60 disables the
  // button, and once the price has come down to 50 the button returns without any purchase or
  // inventory change.
  const data::Obtainable cost = lastFinishNowCost->ToObtainable();
  if (gold >= cost.Amount) return pState;
  UIModelContextBase* panel = FinishNowContext();
  // This runs each frame, so the contents are rebuilt only when the price differs from the one
  // last written.
  if (panel != nullptr && shownShortCost != cost) {
    shownShortCost = cost;
    panel->SetValue("Cost", Value(UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(cost),
                                                                       gameData() ? gameData()->DisplayPackages().get() : nullptr)));
  }
  return "DisabledButton";
}

// Rewrites the whole panel for the selected timer: costs, state and the time to the free finish.
// It runs after a set-up, a new selection and a refresh of the main display.
void SpeedUpsCarouselUI::SetupFinishNow() {
  ReadSelection();
  // Forgetting the last cost shown makes the next gold check write "Cost" again, even if the new
  // timer's price happens to be the same.
  shownShortCost.reset();
  UIModelContextBase* panel = FinishNowContext();
  if (panel != nullptr) {
    // Costs come before the state: building them sets lastFinishNowCost, which the gold check in
    // the next line reads.
    panel->SetValue(FINISH_NOW_COST_KEY, Value(GetFinishNowCostContexts(GetFinishNowCosts())));
    panel->SetValue(FINISH_NOW_STATE_KEY, Value(SetFinishNowButtonCost(GetFinishNowStateName())));
  }
  if (UIModelContextBase* screen = ScreenContext()) {
    if (panel != nullptr) screen->SetValue("FinishNowContext", Value(panel->GetBlackboardObject()));
    screen->SetValue("FreeFinishIn", Value(GetTimeToFreeFinish()));
  }
}

// Takes the costs from the panel's own list, so the player pays by the prices on show, each
// brought to its present value. Nothing is returned when the panel has no list or the player
// cannot pay.
std::optional<std::vector<data::Obtainable>> SpeedUpsCarouselUI::CheckFinishNowTransaction() {
  UIModelContextBase* panel = FinishNowContext();
  library::ValueListPtr listed;
  if (panel == nullptr || !panel->SearchWithKey(FINISH_NOW_COST_KEY, listed, false) || !listed) return std::nullopt;
  std::vector<data::Obtainable> costs;
  for (const Value& entry : *listed) {
    const auto dictionary = entry.AsDictionary();
    // Entries that are not dictionaries or have no falling price are passed over and do not stop
    // the check.
    if (!dictionary) continue;
    const auto found = dictionary->find("VolatileObtainable");
    if (found == dictionary->end()) continue;
    if (const auto falling = found->second.AsRecord<const VolatileObtainable>()) costs.push_back(falling->ToObtainable());
  }
  const TransactionServices services{dataCenter().get(), gameData().get(), windowUIManager().get()};
  if (!TransactionUtil::TestTransaction(costs, true, services)) return std::nullopt;
  return costs;
}

// Returns the request as a function and does not send it, so that the confirmation can come first.
// The function holds the manager and an id, not the window. An empty function means that this
// timer cannot be finished for gold, and the caller then asks nothing.
std::function<void()> SpeedUpsCarouselUI::DoFinishNowFlow(SpeedUpTargetTypes pTargetType, UIModelContextBase* pSelectedConstructionContext) const {
  if (pTargetType == SpeedUpTargetTypes::Research) {
    const auto research = RecordIn<UserTechInfo>(pSelectedConstructionContext, CONTEXT_INSTANCE_KEY);
    if (!research || !techManager) return {};
    return [manager = techManager, id = research->TechId] { manager->FinishTechForPremium(id); };
  }
  if (pTargetType == SpeedUpTargetTypes::Manufacturing) {
    const auto queue = RecordIn<manufacturing::IManufacturingData>(pSelectedConstructionContext, CONTEXT_INSTANCE_KEY);
    if (!queue || !manufacturingManager) return {};
    return [manager = manufacturingManager, id = queue->ManufacturingId()] { manager->SpeedUpManufacturingWithPremium(id); };
  }
  // No request finishes a running building upgrade for gold; a march has no finish-now.
  return {};
}

// The steps go from test to request: the costs must be payable, then a request must exist for this
// kind, and only then is the player asked to confirm.
void SpeedUpsCarouselUI::FinishNowButtonPressed() {
  UIModelContextBase* main = Carousel() != nullptr ? Carousel()->GetMainDisplay() : nullptr;
  const SpeedUpTargetTypes kind = GetSelectedSpeedUpType();
  if (main == nullptr || kind == SpeedUpTargetTypes::None) return;
  const std::optional<std::vector<data::Obtainable>> costs = CheckFinishNowTransaction();
  if (!costs) return;
  // The confirmation is about the gold finish-now cost as it stands now.
  int64_t cost = 0;
  if (const auto types = gameData() ? gameData()->GlobalTypeGameData() : nullptr) {
    const int32_t resource = types->GetIdFromTypeName(TransactionUtil::RESOURCE_TYPE_REFERENCE);
    const int32_t gold = types->GetResourceIdFromTypeName(TransactionUtil::RESOURCE_GOLD_REFERENCE);
    for (const data::Obtainable& entry : *costs) {
      // Adds up gold only, so costs of 40 gold and 10 of another resource give 40. Without the
      // type table the sum stays 0.
      if (entry.Type == resource && entry.SubType == gold) cost += entry.Amount;
    }
  }
  std::function<void()> finish = DoFinishNowFlow(kind, main);
  // Tested before the confirmation, so the player is not asked to approve something that has no
  // request behind it.
  if (!finish) return;
  RunWithPremiumConfirmation(windowUIManager().get(), storeManager.get(), cost, std::move(finish));
}

}  // namespace vyk::quillon
