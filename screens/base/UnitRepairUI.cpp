/*
 * Builds the repair window's object tree in code and later drives it by looking the same children
 * up by name or path, so a name used in a BuildTemplate has to match the one used in the lookups.
 * Setup and the inventory and boost callbacks all lead to OnDataChanged, which fills the rows
 * again with nothing queued and then calls OnQueuedAmountChanged to recompute the totals and
 * labels. A slider move or the queue-all button enters at that second step, because the rows
 * themselves hold the chosen amounts. The repair buttons read the rows through GetRepairList.
 * UnitModuleItem works apart from this flow and keeps its own count.
 */
#include "screens/base/UnitRepairUI.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/SceneModelContext.h"
#include "core/SaturatingCast.h"
#include "data/core/BoostableUtil.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/UnitGameData.h"
#include "data/text/GameText.h"
#include "economy/inventory/InventorySharedDataInternal.h"
#include "economy/inventory/TransactionUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "screens/base/SceneParts.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon {

namespace {

constexpr engine::Vector4 WHITE{1.0F, 1.0F, 1.0F, 1.0F};
constexpr engine::Vector4 RED{1.0F, 0.0F, 0.0F, 1.0F};
const char* const RESOURCE_NAMES[] = {"Food", "Energy", "Metal", "Oil", "Coin"};

using sceneparts::Child;
using sceneparts::Named;

// A null label is skipped, so a scene that lacks one of the named children loses that text and
// nothing else.
void Show(engine::Text* pLabel, std::string pText) {
  if (pLabel != nullptr) pLabel->SetText(std::move(pText));
}

// A text of the table formatted with the arguments; the bare first argument when the text's
// braces are no valid format items.
template <class... Args>
std::string Formatted(const char* pId, const std::string& pFirst, const Args&... pRest) {
  // Format strings come from the text table at run time, so a malformed one throws here rather
  // than failing at compile time. Catching it keeps one bad text from breaking a whole label
  // refresh.
  try {
    return GameText::FormatGet(pId, pFirst, pRest...);
  } catch (const std::exception&) {
    return pFirst;
  }
}

}  // namespace

// --- row --------------------------------------------------------------------------------------

engine::GameObject* UnitRepairItem::BuildTemplate(engine::Transform* pParent, const char* pName) {
  // The child names are the constants that Label and AmountSlider search for below the row, so
  // they have to stay direct children of it.
  engine::GameObject* row = Child(pParent, pName);
  for (const char* label : {NAME, OWNED, AMOUNT, MAX_AMOUNT}) Child(row->transform(), label)->AddComponent<engine::Text>();
  for (const char* icon : {RANK_ICON, UNIT_ICON}) Child(row->transform(), icon)->AddComponent<engine::Image>();
  Child(row->transform(), SLIDER)->AddComponent<engine::Slider>();
  row->AddComponent<UnitRepairItem>();
  return row;
}

// The lookup runs again on each call and nothing is cached, so a cloned row finds its own children
// and not those of the template. The result is null when the child or its component is absent.
engine::Text* UnitRepairItem::Label(const char* pName) const { return Named<engine::Text>(*this, pName); }
engine::Slider* UnitRepairItem::AmountSlider() const { return Named<engine::Slider>(*this, SLIDER); }

// Fills the row from one entry and can be called again on a row already in use. It never calls the
// changed callback itself, so the caller has to refresh the totals afterwards, as OnDataChanged
// does once the rows are mapped.
void UnitRepairItem::Set(const RepairAmounts& pAmounts, std::function<void()> pChangedCallback, const IGameData* pGameData) {
  typeID = pAmounts.Type;
  damaged = pAmounts.Damaged;
  // The queued amount cannot exceed the damaged one: 8 queued of 5 damaged becomes 5.
  amount = std::min(pAmounts.Queued, pAmounts.Damaged);
  changedCallback = std::move(pChangedCallback);
  const auto units = pGameData != nullptr ? pGameData->Unit() : nullptr;
  // Sharing ownership of the table keeps the raw unitData pointer valid between calls to Set.
  // Without it the pointer could dangle once the game data lets the table go.
  unitTable = units;
  unitData = units ? units->GetUnitData(typeID) : nullptr;
  Show(AmountLabel(), GameText::GetAmountStringOf(amount));
  Show(MaxAmountLabel(), GameText::GetAmountStringOf(damaged));
  Show(OwnedLabel(), GameText::GetAmountStringOf(pAmounts.Owned));
  Show(NameLabel(), unitData != nullptr ? GameText::Get(unitData->NameTextID.value_or("")) : std::string());
  if (engine::Slider* slider = AmountSlider()) {
    // The listener is added once per row object. Adding it on each Set would stack handlers on the
    // same slider, one more for every data change.
    if (!listening) {
      listening = true;
      slider->onValueChanged.AddListener([this](float pValue) { OnSliderChange(pValue); });
    }
    // The slider holds a fraction of the damaged units, so 2 of 5 sets it to 0.4. Setting it
    // without notification keeps OnSliderChange from running, and the test for zero avoids a
    // division by zero.
    slider->SetValueWithoutNotify(damaged > 0 ? static_cast<float>(amount) / static_cast<float>(damaged) : 0.0F);
  }
}

// Queues the full damaged count without calling the changed callback. OnQueueAllClicked depends on
// this to recompute the totals once after the last row instead of once per row.
void UnitRepairItem::SetMaxQueued() {
  amount = damaged;
  Show(AmountLabel(), GameText::GetAmountStringOf(amount));
  if (engine::Slider* slider = AmountSlider()) slider->SetValueWithoutNotify(1.0F);
}

void UnitRepairItem::OnSliderChange(float pValue) {
  // The product is worked out in double, which keeps whole counts exact far beyond what float can
  // hold, and is then cut towards zero: 5 damaged at 0.7 gives 3.5 and so 3.
  const int64_t chosen = library::SaturatingCast<int64_t>(std::trunc(static_cast<double>(damaged) * static_cast<double>(pValue)));
  // Many slider positions map to the same whole number. Leaving here spares the window a full
  // recount when the amount has not moved.
  if (chosen == amount) return;
  amount = chosen;
  Show(AmountLabel(), GameText::GetAmountStringOf(amount));
  // The amount has to be stored before this call, because the window reads it back through
  // GetAmountQueued while it recounts.
  if (changedCallback) changedCallback();
}

// --- window -----------------------------------------------------------------------------------

UnitRepairUI::~UnitRepairUI() {
  // An exception that leaves a destructor ends the program, so standard exceptions from
  // unregistering are swallowed here.
  try {
    Unsubscribe();
  } catch (const std::exception&) {
  }
}

// Creates the whole tree below the root, and the window component is added last. Setup expects the
// row template, the item root and the buttons under exactly these names.
void UnitRepairUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot->transform(), "TitleBar"));
  engine::GameObject* items = Child(pRoot->transform(), ITEM_ROOT);
  // The template stays inactive so that it does not appear as a row of its own. Rows made from it
  // are switched on in MapQuantityData.
  UnitRepairItem::BuildTemplate(pRoot->transform(), ITEM_TEMPLATE)->SetActive(false);
  (void)items;
  for (const char* label : {"UpkeepGainLabel", "PowerGainLabel", "SquadAmountLabel", "SquadMaxAmountLabel", "OilAmountLabel", "MetalAmountLabel", "FoodAmountLabel",
                            "EnergyAmountLabel", "CoinAmountLabel", "RepairTimeLabel", "RepairNowCostLabel"}) {
    Child(pRoot->transform(), label)->AddComponent<engine::Text>();
  }
  engine::GameObject* repair = Child(pRoot->transform(), REPAIR_BUTTON);
  buttonwiring::AddButton(repair);
  // The button's border and backing, greyed while nothing can be repaired.
  for (const char* part : {"RepairButtonBorderGrey", "RepairButtonBackingGrey"}) {
    engine::GameObject* graphic = Child(repair->transform(), part);
    // The right side of the assignment is evaluated first, so the image is added before the
    // greyscale controller that receives it as its icon.
    graphic->AddComponent<UIGreyscaleController>()->Icon = graphic->AddComponent<engine::Image>();
  }
  for (const char* button : {REPAIR_NOW_BUTTON, QUEUE_ALL_BUTTON, SPEED_UP_BUTTON}) {
    buttonwiring::AddButton(Child(pRoot->transform(), button));
  }
  // The slider and its label sit below the timer root, which is why UpdateTimer finds them by the
  // path "TimerRoot/..." and not by name alone.
  engine::GameObject* timer = Child(pRoot->transform(), TIMER_ROOT);
  Child(timer->transform(), "TimerSlider")->AddComponent<engine::Slider>();
  Child(timer->transform(), "TimerSliderLabel")->AddComponent<engine::Text>();
  pRoot->AddComponent<UnitRepairUI>();
}

void UnitRepairUI::RegisterScene() {
  // The scene name doubles as the name of the root object, and the tree is built inside the
  // callback rather than at registration.
  engine::SceneManager::RegisterScene(UnitRepairUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(UnitRepairUIData::SCENE_NAME));
  });
}

engine::Text* UnitRepairUI::Label(const char* pName) const { return Named<engine::Text>(*this, pName); }
engine::Button* UnitRepairUI::NamedButton(const char* pName) const { return Named<engine::Button>(*this, pName); }

// Gives the rows that still exist, in list order. Entries whose object is gone are left out, and
// before the first Setup the result is empty, so callers need no null checks.
std::vector<UnitRepairItem*> UnitRepairUI::Rows() const {
  std::vector<UnitRepairItem*> rows;
  if (!ItemCollection) return rows;
  for (const auto& item : ItemCollection->ItemList) {
    if (item.Get() != nullptr) rows.push_back(item.Get());
  }
  return rows;
}

// Prepares the window and can run more than once on the same object: old subscriptions are dropped
// first, while buttons and the row collection are made a single time. The row callback has to be
// set before OnDataChanged, because MapQuantityData copies it into the rows.
void UnitRepairUI::Setup(UnitRepairUIData& pData) {
  AshveldUI<UnitRepairUIData>::Setup(pData);
  Unsubscribe();
  // 1.
  OnQueuedAmountChangedProxy = [this] { OnQueuedAmountChanged(); };
  // 2.
  if (TitleBar* title = GetComponentInChildren<TitleBar>(true)) title->SetData(GameText::Get(TITLE_TEXT), [this] { CloseWindow(); });
  // Button listeners survive a second Setup, so wiring them again would make one click run its
  // handler twice.
  if (!buttonsWired) {
    buttonsWired = true;
    if (engine::Button* button = NamedButton(REPAIR_BUTTON)) button->onClick.AddListener([this] { OnRepairClicked(); });
    if (engine::Button* button = NamedButton(REPAIR_NOW_BUTTON)) button->onClick.AddListener([this] { OnRepairNowClicked(); });
    if (engine::Button* button = NamedButton(QUEUE_ALL_BUTTON)) button->onClick.AddListener([this] { OnQueueAllClicked(); });
    if (engine::Button* button = NamedButton(SPEED_UP_BUTTON)) button->onClick.AddListener([this] { OnRepairSpeedUp(); });
  }
  // 3.
  if (!ItemCollection) {
    engine::Transform* itemTemplate = transform()->Find(ITEM_TEMPLATE);
    ItemCollection = std::make_unique<UICollection<UnitRepairItem>>(
        itemTemplate != nullptr ? itemTemplate->gameObject()->GetComponent<UnitRepairItem>() : nullptr, transform()->Find(ITEM_ROOT));
  }
  // The current data is read directly here so that the first fill does not have to wait for a
  // change notification. Without a data center both pointers are null and the window shows an
  // empty list.
  inventoryData = dataCenter() ? dataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  boostData = dataCenter() ? dataCenter()->GetData<BoostSharedData>(BoostSharedData::KEY) : nullptr;
  // 4.
  OnDataChanged();
  // 5.
  if (dataCenter()) {
    // The callbacks are kept as members because Unsubscribe has to hand the same ones back to the
    // data center.
    inventoryListener = decltype(inventoryListener)::From(this, &UnitRepairUI::OnInventoryDataChanged);
    boostListener = decltype(boostListener)::From(this, &UnitRepairUI::OnBoostDataChanged);
    // Units and damaged units are registered separately but share one listener, so a change to
    // either type rebuilds the rows.
    InventoryUtil::RegisterForDataChange(UNIT_TYPE, *dataCenter(), inventoryListener);
    InventoryUtil::RegisterForDataChange(DAMAGED_TYPE, *dataCenter(), inventoryListener);
    dataCenter()->RegisterOnDataChanged<BoostSharedData>(BoostSharedData::KEY, boostListener);
    subscribed = true;
  }
}

void UnitRepairUI::TearDown() {
  // Unsubscribing needs dataCenter(), so it comes before the base class tears down.
  Unsubscribe();
  AshveldUI<UnitRepairUIData>::TearDown();
}

// Setup, TearDown and the destructor all call this. The flag is cleared before the unregistering
// starts, so a second call does nothing.
void UnitRepairUI::Unsubscribe() {
  if (!subscribed) return;
  subscribed = false;
  if (!dataCenter()) return;
  InventoryUtil::UnregisterForDataChange(UNIT_TYPE, *dataCenter(), inventoryListener);
  InventoryUtil::UnregisterForDataChange(DAMAGED_TYPE, *dataCenter(), inventoryListener);
  dataCenter()->UnregisterOnDataChanged<BoostSharedData>(BoostSharedData::KEY, boostListener);
}

void UnitRepairUI::OnInventoryDataChanged(const std::shared_ptr<InventorySharedData>& pData) {
  // The new data replaces the stored pointer before the rebuild, since OnDataChanged and
  // SetCostLabel read the member and not the argument.
  inventoryData = pData;
  OnDataChanged();
}

void UnitRepairUI::OnBoostDataChanged(const std::shared_ptr<BoostSharedData>& pData) {
  boostData = pData;
  OnDataChanged();
}

// Rebuilds everything that depends on the inventory, the boosts or the game data. Rows start again
// at zero queued, so a choice the player has made is lost when such a change arrives.
void UnitRepairUI::OnDataChanged() {
  // 1.
  repairMax = 0;
  if (gameData() && dataCenter()) {
    const int64_t capacity = PlayerVariableUtil::GetValue(healingCapacityVariableName, *gameData(), *dataCenter());
    // The capacity is computed in 64 bits and shown from a 32-bit field. Clamping makes
    // 3,000,000,000 become 2,147,483,647 instead of wrapping to a negative number.
    repairMax = static_cast<int32_t>(std::clamp<int64_t>(capacity, INT32_MIN, INT32_MAX));
  }
  // 2.
  std::vector<RepairAmounts> amounts;
  if (inventoryData) {
    std::vector<data::Obtainable> damagedUnits;
    inventoryData->GetObtainablesForType(DAMAGED_TYPE, damagedUnits);
    for (const data::Obtainable& entry : damagedUnits) {
      // The arguments are type, queued, damaged and owned, in that order. The owned count is
      // looked up under the healthy unit type with the same subtype.
      amounts.emplace_back(entry.SubType, 0, entry.Amount, inventoryData->GetObtainableQuantity(UNIT_TYPE, entry.SubType));
    }
  }
  // 3.
  if (ItemCollection) {
    ItemCollection->MapData<RepairAmounts>(
        amounts, [this](UnitRepairItem* pItem, const RepairAmounts& pData, int32_t pIndex) { MapQuantityData(pItem, pData, pIndex); });
  }
  // 4.
  OnQueuedAmountChanged();
}

// Called by the collection for the rows it maps. The callback is set again on each pass, so a
// reused row gets the current one.
void UnitRepairUI::MapQuantityData(UnitRepairItem* pItem, const RepairAmounts& pData, int32_t) {
  if (pItem == nullptr) return;
  pItem->Set(pData, OnQueuedAmountChangedProxy, gameData().get());
  pItem->gameObject()->SetActive(true);
}

// Gives 0 when the game data or its type table is absent, so in that state all resource names
// share the id 0.
int32_t UnitRepairUI::GetResourceType(const std::string& pResourceTypeRef) const {
  const auto types = gameData() ? gameData()->GlobalTypeGameData() : nullptr;
  return types ? types->GetResourceIdFromTypeName(pResourceTypeRef) : 0;
}

// Recomputes the totals from scratch out of the rows and then writes the labels. Starting from
// zero means a row whose amount went down needs no correction.
void UnitRepairUI::OnQueuedAmountChanged() {
  // 1.
  oilCost = metalCost = foodCost = energyCost = coinCost = goldCost = 0;
  CostDictionary.clear();
  for (const char* name : RESOURCE_NAMES) CostDictionary.insert_or_assign(GetResourceType(name), 0);
  // 2.
  powerGain = 0;
  for (UnitRepairItem* row : Rows()) {
    const data::UnitData* unit = row->GetUnitData();
    if (unit == nullptr || !unit->Power) continue;
    // Boosts need the data center; without it the unit's base power is used. A unit without power
    // data adds nothing to the total.
    const int64_t power = dataCenter() ? BoostableUtil::GetValue(unit->Power, *dataCenter()) : unit->Power->Value;
    int64_t product = 0;
    // Both steps are checked for overflow, and the sum is pinned to the largest 64-bit value when
    // either fails. In the normal case 3 units of power 40 and 2 of power 100 add up to 320.
    if (__builtin_mul_overflow(row->GetAmountQueued(), power, &product) || __builtin_add_overflow(powerGain, product, &powerGain)) {
      powerGain = INT64_MAX;
    }
  }
  // 3.
  const auto cost = [this](const char* pName) {
    const auto found = CostDictionary.find(GetResourceType(pName));
    return found != CostDictionary.end() ? found->second : 0;
  };
  oilCost = cost("Oil");
  metalCost = cost("Metal");
  foodCost = cost("Food");
  energyCost = cost("Energy");
  coinCost = cost("Coin");
  // 4.
  Show(Label("PowerGainLabel"), Formatted("POSITIVE_SYMBOL", GameText::GetAmountStringOf(powerGain)));
  Show(Label("SquadAmountLabel"), Formatted("DIVIDE_SYMBOL", GameText::GetAmountStringOf(int64_t{0}), std::string()));
  Show(Label("SquadMaxAmountLabel"), GameText::GetAmountStringOf(repairMax));
  SetCostLabel(Label("OilAmountLabel"), oilCost, "Oil");
  SetCostLabel(Label("MetalAmountLabel"), metalCost, "Metal");
  SetCostLabel(Label("FoodAmountLabel"), foodCost, "Food");
  SetCostLabel(Label("EnergyAmountLabel"), energyCost, "Energy");
  SetCostLabel(Label("CoinAmountLabel"), coinCost, "Coin");
  Show(Label("RepairNowCostLabel"), GameText::GetAmountStringOf(goldCost));
  Show(Label("RepairTimeLabel"), GameText::GetTimeAmountStringFrom(0));
}

void UnitRepairUI::SetCostLabel(engine::Text* pLabel, int64_t pCost, const std::string& pResourceTypeRef) {
  if (pLabel == nullptr) return;
  pLabel->SetText(GameText::GetAmountStringOf(pCost));
  // Without inventory data nothing counts as held, so the label turns red even for a cost of zero.
  const bool held = inventoryData && inventoryData->DoesPlayerHaveAtleast(data::Obtainable{RESOURCE_TYPE, GetResourceType(pResourceTypeRef), pCost});
  pLabel->SetColor(held ? WHITE : RED);
}

// Collects type and amount for rows with something queued. Rows at zero are left out, so an empty
// list means that nothing is chosen.
std::vector<data::Platoon> UnitRepairUI::GetRepairList() const {
  std::vector<data::Platoon> list;
  for (UnitRepairItem* row : Rows()) {
    if (row->GetAmountQueued() <= 0) continue;
    const data::UnitData* unit = row->GetUnitData();
    // A row whose type has no unit data still appears in the list, under the type id that came
    // from the inventory.
    list.emplace_back(unit != nullptr ? unit->UnitId : row->TypeID(), row->GetAmountQueued());
  }
  return list;
}

// The five totals are tested together, and the repair list is replaced only when the player can
// pay them. On a shortfall the previous list stays and a prompt opens.
void UnitRepairUI::OnRepairClicked() {
  std::vector<data::Obtainable> costs;
  const std::pair<const char*, int64_t> totals[] = {
      {"Oil", oilCost}, {"Metal", metalCost}, {"Food", foodCost}, {"Energy", energyCost}, {"Coin", coinCost}};
  for (const auto& [name, total] : totals) costs.push_back(data::Obtainable{RESOURCE_TYPE, GetResourceType(name), total});
  costs = data::ObtainableExtensions::Flatten(costs);
  if (inventoryData && inventoryData->DoesPlayerHaveAtleast(costs)) {
    lastRepairList = GetRepairList();
    return;
  }
  di::Container* container = library::GameContainer::Container();
  // The container, the window manager and the current stack can each be absent. In that case the
  // click ends without a prompt.
  const auto windows = container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("NEED_MORE_RESOURCES_PROMPT_TITLE"),
                                               GameText::Get("NEED_MORE_RESOURCES_PROMPT_CONTENT"), true);
  stack->OpenWindow(std::make_shared<PromptUIData>(std::move(config)));
}

void UnitRepairUI::OnRepairNowClicked() {
  const std::vector<data::Platoon> list = GetRepairList();
  // Leaving early on an empty list keeps the gold test, and the prompt it may open, from running
  // when nothing is queued.
  if (list.empty()) return;
  const TransactionServices services{dataCenter().get(), gameData().get(), nullptr};
  // The price's low 32 bits, as the gold test takes a 32-bit count.
  const auto count = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(goldCost)));
  if (TransactionUtil::TestTransaction(TransactionUtil::RESOURCE_GOLD_REFERENCE, count, true, services)) lastRepairList = list;
}

void UnitRepairUI::OnQueueAllClicked() {
  for (UnitRepairItem* row : Rows()) row->SetMaxQueued();
  OnQueuedAmountChanged();
}

// The grey parts take the inverse of the flag, since they show the disabled state. Missing parts
// are skipped.
void UnitRepairUI::SetRepairActive(bool pIsActive) {
  if (engine::Button* button = NamedButton(REPAIR_BUTTON)) button->SetInteractable(pIsActive);
  for (const char* part : {"RepairButton/RepairButtonBorderGrey", "RepairButton/RepairButtonBackingGrey"}) {
    if (auto* grey = Named<UIGreyscaleController>(*this, part)) grey->Set(!pIsActive);
  }
}

void UnitRepairUI::UpdateTimer() {
  // The end time is a point on the real-time clock. Once it has passed, the remainder is held at
  // zero rather than going negative.
  const float remaining = std::max(0.0F, timerEndTimeStamp - library::Time::Default().RealTime());
  if (auto* slider = Named<engine::Slider>(*this, "TimerRoot/TimerSlider")) {
    // The slider shows the share still to go, so 15 seconds left of 60 gives 0.25. A total of zero
    // would divide by zero and gives an empty slider instead.
    slider->SetValueWithoutNotify(timerTotalTime != 0.0F ? remaining / timerTotalTime : 0.0F);
  }
  Show(Named<engine::Text>(*this, "TimerRoot/TimerSliderLabel"),
       Formatted("REPAIRING_UNITS_TEXT", GameText::GetAmountStringOf(timerAmount),
                 GameText::GetTimeAmountStringFrom(library::SaturatingCast<int64_t>(remaining))));
}

// --- unit list item ---------------------------------------------------------------------------

engine::GameObject* UnitModuleItem::BuildTemplate(engine::Transform* pParent, const char* pName) {
  engine::GameObject* item = Child(pParent, pName);
  Child(item->transform(), OWNED)->AddComponent<engine::Text>();
  Child(item->transform(), TOGGLE)->AddComponent<engine::Toggle>();
  item->AddComponent<UnitModuleItem>();
  return item;
}

engine::Text* UnitModuleItem::TextOwned() const { return Named<engine::Text>(*this, OWNED); }
engine::Toggle* UnitModuleItem::ItemToggleButton() const { return Named<engine::Toggle>(*this, TOGGLE); }

// InjectSelf comes first because DataCenter() is used right after it. The id and the callback are
// stored even when there is no inventory, so clicks still work then, while the count and its text
// keep their earlier values.
void UnitModuleItem::SetData(const data::UnitData& pData, std::function<void(int32_t)> pCallback) {
  InjectSelf();
  ClickCallback = std::move(pCallback);
  id = pData.UnitId;
  const auto inventory = DataCenter() ? DataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  if (!inventory) return;
  amount = inventory->GetObtainableQuantity(UnitRepairUI::UNIT_TYPE, id);
  Show(TextOwned(), std::to_string(amount));
}

// Adds the finished units to the cached count without reading the inventory again. SetData later
// replaces the sum with the real quantity. Other unit types are ignored by id.
void UnitModuleItem::OnUpDateUIWithProductionFinish(int32_t pId, int32_t pAmount) {
  if (pId != id) return;
  amount += pAmount;
  Show(TextOwned(), std::to_string(amount));
}

void UnitModuleItem::SetStatus(bool IsActive) {
  engine::Toggle* toggle = ItemToggleButton();
  // An item that is switched on ignores the request in both directions, so the selected entry is
  // neither hidden nor shown by it.
  if (toggle != nullptr && toggle->isOn()) return;
  gameObject()->SetActive(IsActive);
}

void UnitModuleItem::ItemGetClick() {
  if (ClickCallback) ClickCallback(id);
}

}  // namespace vyk::quillon
