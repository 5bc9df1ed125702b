/*
 * Lists the merchandise of one building's shop in a developer window, where each row picks a
 * quantity and starts a normal or a premium instant order. The window's Setup copies a template
 * row for each merchandise index, and the row passes that index with the building id and quantity
 * to the manufacturing manager. Rows ask the window above them for the running order when they
 * choose their state, so the window must know its building before it fills them. A change of the
 * manufacturing record comes back through the window's listener, which publishes the order and has
 * the rows refresh.
 */
#include "screens/economy/ShownValues.h"
#include "screens/economy/production/DebugManufacturingUI.h"

#include <algorithm>
#include <cmath>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UIArray.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelStateViews.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/text/GameText.h"
#include "economy/inventory/TransactionUtil.h"
#include "economy/production/IManufacturingManager.h"
#include "economy/production/ManufacturingUtil.h"
#include "screens/economy/inventory/ResourcesForLocalCostsDisplayer.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Transform.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

using library::Value;

namespace {
// Returns the new child so that calls can be nested or chained with AddComponent. Passing false to
// SetParent keeps the child's local placement instead of its world placement.
engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// A control of a row template: a press runs pAction of the row it is copied with.
template <class F>
void RowControl(engine::GameObject* pRow, DebugManufacturingItemUI* pItem, const char* pName, F pAction) {
  buttonwiring::AddButton(Child(pRow, pName))->onClick.AddPersistentListener(pItem, std::move(pAction));
}
}  // namespace

// --- row ------------------------------------------------------------------------------------------

UIModelContextBase* DebugManufacturingItemUI::Context() const { return GetComponent<UIModelContextBase>(); }

engine::Slider* DebugManufacturingItemUI::QuantitySlider() const {
  engine::Transform* found = transform()->Find(SLIDER);
  return found != nullptr ? found->gameObject()->GetComponent<engine::Slider>() : nullptr;
}

// Resolved anew on each call and null without a container or a registered manager, so callers
// check it before starting an order.
std::shared_ptr<manufacturing::IManufacturingManager> DebugManufacturingItemUI::Manager() const {
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<manufacturing::IManufacturingManager>() : nullptr;
}

// Both the cost cells and the check before a normal build use this list, so the row tests the same
// amounts it shows. A cost of 200 per order with quantity 3 gives 600.
std::vector<data::Obtainable> DebugManufacturingItemUI::Costs() const {
  std::vector<data::Obtainable> costs = manufacturingItem.GetCostPerOrder();
  return data::ObtainableExtensions::Multiply(costs, static_cast<float>(selectedQuantity));
}

// Can run again on a row that is reused. The injection comes first because the display data is
// read through GameData, and the fields are set before the two calls at the end, which work from
// them.
void DebugManufacturingItemUI::Setup(int64_t pBuildingID, const data::ManufacturingMerchandise& pData, int32_t pMerchandiseIndex) {
  InjectSelf();
  buildingId = pBuildingID;
  manufacturingItem = pData;
  merchandiseDataIndex = pMerchandiseIndex;
  if (UIModelContextBase* context = Context()) {
    // The context gets its own copy, since pData is only a reference that the caller may drop
    // after this call.
    context->SetContextData(Value::Record(std::make_shared<data::ManufacturingMerchandise>(pData)));
    context->SetValue("MerchandiseIndex", Value(pMerchandiseIndex));
    const auto packages = GameData() ? GameData()->DisplayPackages() : nullptr;
    if (packages && pData.Obtainable) context->SetValues(&packages->GetFromObtainable(pData.Obtainable->Type, pData.Obtainable->SubType));
  }
  // Called directly so that quantity, time and costs are filled in before the player has touched
  // the slider.
  OnSliderSelectionChanged();
  RefreshState();
}

// Turns the slider position, a fraction of the bulk limit, into a whole quantity and rewrites
// everything that depends on it. The quantity is set before the context check, so it is valid for
// an order even when the row has nothing to show it on.
void DebugManufacturingItemUI::OnSliderSelectionChanged() {
  // Merchandise without a bulk limit can be ordered one at a time.
  const int64_t limit = manufacturingItem.BulkOrderLimit ? manufacturingItem.BulkOrderLimit->Value : 1;
  const engine::Slider* slider = QuantitySlider();
  const float value = slider != nullptr ? slider->value() : 0.0F;
  // With a limit of 20, position 0.5 gives 10 and position 0 is raised to 1. The upper bound is
  // itself held at 1 or more, because a limit of 0 would otherwise put it below the lower bound,
  // which std::clamp does not allow.
  const float wanted = std::clamp(value * static_cast<float>(limit), 1.0F, static_cast<float>(std::max<int64_t>(limit, 1)));
  // In the default rounding mode a half goes to the even neighbour: a limit of 5 at position 0.5
  // gives 2.5 and so 2.
  selectedQuantity = static_cast<int32_t>(std::nearbyint(wanted));
  UIModelContextBase* context = Context();
  if (context == nullptr) return;
  const float seconds = manufacturingItem.CostInSecondsPerOrder ? manufacturingItem.CostInSecondsPerOrder->Value : 0.0F;
  // The fraction is dropped after multiplying, not before: 1.5 seconds for 3 orders is 4.5, shown
  // as 4 seconds.
  context->SetValue("TimeCost", Value(GameText::GetTimeStringFrom(static_cast<int32_t>(std::trunc(seconds * selectedQuantity)))));
  context->SetValue("BulkOrderSelection", Value(std::to_string(selectedQuantity)));
  engine::Transform* cells = transform()->Find(COSTS);
  UIArray* array = cells != nullptr ? cells->gameObject()->GetComponent<UIArray>() : nullptr;
  if (array == nullptr) return;
  // The lambda may hold this because MapData is given the costs and the mapping together, and the
  // cells belong to this row.
  array->MapData<data::Obtainable, UIModelContextBase>(
      Costs(), [this](UIModelContextBase* pCell, const data::Obtainable& pCost, int32_t) { MapCost(pCell, pCost); });
}

void DebugManufacturingItemUI::MapCost(UIModelContextBase* pCell, const data::Obtainable& pCost) {
  if (pCell == nullptr) return;
  pCell->SetContextData(Value::Record(std::make_shared<data::Obtainable>(pCost)));
  const auto packages = GameData() ? GameData()->DisplayPackages() : nullptr;
  if (packages) pCell->SetValues(&packages->GetFromObtainable(pCost.Type, pCost.SubType));
  pCell->SetValue("Amount", Value(pCost.Amount));
  const auto inventory = DataCenter() ? DataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  // Without an inventory record the player counts as holding nothing.
  const int64_t owned = inventory ? inventory->GetObtainableQuantity(pCost.Type, pCost.SubType) : 0;
  // Capped at the cost, so the cell reads as progress towards it: for a cost of 500, holding 1200
  // shows 500 and holding 300 shows 300.
  pCell->SetValue("InventoryAmount", Value(std::to_string(std::min(owned, pCost.Amount))));
}

// A running order takes precedence over the selection. While one runs, the row whose obtainable
// has the order's SubType shows IsProducingState and the others show DefaultState, even a selected
// one; IsSelectedState appears only when nothing is running.
void DebugManufacturingItemUI::RefreshState() {
  UIModelContextBase* context = Context();
  if (context == nullptr) return;
  // The order is asked of the window, not kept in the row, so all rows judge by the same record. A
  // row outside such a window is treated as having no running order.
  auto* window = gameObject()->GetComponentInParent<DebugManufacturingUI>();
  const auto order = window != nullptr ? window->RunningOrder() : nullptr;
  std::string state = "DefaultState";
  if (order) {
    if (manufacturingItem.Obtainable && order->ManufacturingObtainable().SubType == manufacturingItem.Obtainable->SubType) {
      state = "IsProducingState";
    }
  } else if (isSelected) {
    state = "IsSelectedState";
  }
  context->SetValue("State", Value(state));
}

void DebugManufacturingItemUI::OnBuildButtonPressed() {
  const TransactionServices services{DataCenter().get(), GameData().get(), nullptr};
  // Stops here when the costs do not pass the check, before the manager is asked for anything.
  if (!TransactionUtil::TestTransaction(Costs(), true, services)) return;
  if (const auto manager = Manager()) manager->StartManufacturingForBuilding(buildingId, merchandiseDataIndex, selectedQuantity);
  RefreshState();
}

// Starts nothing by itself: it opens a popup that lists the premium cost, and the order is made
// only from the YES button's callback.
void DebugManufacturingItemUI::OnBuildNowButtonPressed() {
  di::Container* container = library::GameContainer::Container();
  const auto windows = container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  const auto premium = manufacturingItem.GetPremiumCostForAmount(selectedQuantity);
  auto popup = std::make_shared<GenericListPopupUIData>(GameText::Get("USE_PREMIUM_CURRENCY"),
                                                        GameText::Get("USE_PREMIUM_CURRENCY_CONFIRMATION"), true);
  for (const data::Obtainable& cost : premium) {
    popup->AddContent(UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(cost),
                                                           GameData() ? GameData()->DisplayPackages().get() : nullptr));
  }
  // The popup is held by the window stack and can outlive this row, so its callback carries a weak
  // token that expires with the row.
  const std::weak_ptr<const void> self = LifeToken();
  popup->AddButton(GameText::Get("CANCEL"), [windows] {
    // The stack is fetched again at the press because the current one may have changed since the
    // popup opened. The callback uses nothing of the row and so needs no token.
    if (IWindowUIStack* current = windows ? windows->CurrentGameStack() : nullptr) current->CloseTopOfStack();
  }, "DefaultState");
  popup->AddButton(GameText::Get("YES"), [this, self, premium] {
    // Has to be the first statement: every later line reaches the row through the raw this
    // pointer.
    if (self.expired()) return;
    const TransactionServices services{DataCenter().get(), GameData().get(), nullptr};
    // Tested at the moment of confirmation, as the player's holdings may have changed while the
    // popup was open.
    if (!TransactionUtil::TestTransaction(premium, true, services)) return;
    if (const auto manager = Manager()) manager->StartInstantManufacturingForBuilding(buildingId, merchandiseDataIndex, selectedQuantity);
    RefreshState();
  }, "DefaultState");
  stack->OpenWindow(std::move(popup));
}

// The flag flips even while an order is running, although RefreshState does not show it then.
void DebugManufacturingItemUI::OnSelectionToggled() {
  isSelected = !isSelected;
  RefreshState();
}

// The window calls this on its rows when an order is running. The refresh is needed even if the
// row was not selected, since it is also what brings up IsProducingState.
void DebugManufacturingItemUI::ResetToggleSelection() {
  isSelected = false;
  RefreshState();
}

// --- window ---------------------------------------------------------------------------------------

DebugManufacturingUI::~DebugManufacturingUI() { Unsubscribe(); }

// Builds one sample row and one sample cost cell inside it, both left inactive so they do not show
// as entries themselves. The names given here are the ones the row and window later search for
// with Find.
void DebugManufacturingUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  // The window's resource strip: the player's amounts of what the shown costs need.
  pRoot->AddComponent<ResourcesForLocalCostsDisplayer>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  engine::GameObject* list = Child(pRoot, ITEMS);
  engine::GameObject* row = Child(list, "Row");
  row->AddComponent<SceneModelContext>();
  engine::GameObject* costs = Child(row, DebugManufacturingItemUI::COSTS);
  engine::GameObject* cost = Child(costs, "Cost");
  cost->AddComponent<SceneModelContext>();
  // Ties the cell to the resource strip on the window root, so the strip can take in what the
  // shown costs need.
  cost->AddComponent<ResourceForLocalCost>()->displayerRoot = pRoot;
  // A cost cell shows the cost's icon, its amount and how much of it the player holds.
  shownvalues::ShownIcon(cost, DebugManufacturingItemUI::COST_ICON, "Display/Icon");
  shownvalues::ShownLabel(cost, DebugManufacturingItemUI::COST_AMOUNT, "Amount", false);
  shownvalues::ShownLabel(cost, DebugManufacturingItemUI::COST_HELD, "InventoryAmount", false);
  costs->transform()->GetChild(0)->gameObject()->SetActive(false);
  costs->AddComponent<UIArray>();
  auto* slider = Child(row, DebugManufacturingItemUI::SLIDER)->AddComponent<engine::Slider>();
  // The row's state shown: one object per "State" value.
  // The row shows the merchandise's icon, the chosen quantity and how long it takes.
  shownvalues::ShownIcon(row, DebugManufacturingItemUI::ICON, "Display/Icon");
  shownvalues::ShownLabel(row, DebugManufacturingItemUI::QUANTITY, "BulkOrderSelection", false);
  shownvalues::ShownLabel(row, DebugManufacturingItemUI::TIME, "TimeCost", false);
  engine::GameObject* state = Child(row, DebugManufacturingItemUI::STATE);
  auto* states = state->AddComponent<StatefulObject>();
  // These names must match the strings RefreshState writes under "State"; a new state needs an
  // entry here as well.
  for (const char* name : {"DefaultState", "IsSelectedState", "IsProducingState"}) states->stateEntries.push_back({name, Child(state, name)});
  states->defaultStateName = "DefaultState";
  auto* stateView = state->AddComponent<UIModelStateView>();
  stateView->Key = "State";
  stateView->StateComponent = states;
  // Added before the listeners below, which all bind to it.
  auto* item = row->AddComponent<DebugManufacturingItemUI>();
  // The value passed by the slider is ignored, because the handler reads the position itself and
  // scales it by the row's limit.
  slider->onValueChanged.AddPersistentListener(item, [](DebugManufacturingItemUI& pItem, float) {
    pItem.OnSliderSelectionChanged();
  });
  RowControl(row, item, DebugManufacturingItemUI::BUILD_BUTTON, [](DebugManufacturingItemUI& pItem) { pItem.OnBuildButtonPressed(); });
  RowControl(row, item, DebugManufacturingItemUI::BUILD_NOW_BUTTON,
             [](DebugManufacturingItemUI& pItem) { pItem.OnBuildNowButtonPressed(); });
  RowControl(row, item, DebugManufacturingItemUI::SELECT_TOGGLE, [](DebugManufacturingItemUI& pItem) { pItem.OnSelectionToggled(); });
  RowControl(row, item, DebugManufacturingItemUI::SPEED_UP_BUTTON,
             [](DebugManufacturingItemUI& pItem) { pItem.OnSpeedupButtonPressed(); });
  row->SetActive(false);
  list->AddComponent<UIArray>();
  // Sits on the root, above the list, which is where a row's search through its parents finds it.
  pRoot->AddComponent<DebugManufacturingUI>();
}

void DebugManufacturingUI::RegisterScene() {
  engine::SceneManager::RegisterScene(DebugManufacturingUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(DebugManufacturingUIData::SCENE_NAME));
  });
}

UIArray* DebugManufacturingUI::ItemArray() const {
  engine::Transform* found = transform()->Find(ITEMS);
  return found != nullptr ? found->gameObject()->GetComponent<UIArray>() : nullptr;
}

std::vector<DebugManufacturingItemUI*> DebugManufacturingUI::Rows() const {
  UIArray* items = ItemArray();
  return items != nullptr ? items->GetItems<DebugManufacturingItemUI>() : std::vector<DebugManufacturingItemUI*>{};
}

// Goes from the building id to its slot and from the slot to the order, as the record is searched
// by slot. A missing data center, base, building or record gives null, which callers treat the
// same as no order.
std::shared_ptr<manufacturing::IManufacturingData> DebugManufacturingUI::RunningOrder() const {
  if (!dataCenter()) return nullptr;
  const auto base = dataCenter()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::KEY);
  const auto building = base ? base->GetBuilding(buildingUid) : nullptr;
  const auto record = dataCenter()->GetData<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY);
  if (!building || !record) return nullptr;
  return manufacturing::ManufacturingUtil::GetManufacturingForBuildingAtSlot(building->SlotId(), *record);
}

void DebugManufacturingUI::Setup(DebugManufacturingUIData& pData) {
  AshveldUI<DebugManufacturingUIData>::Setup(pData);
  // Takes off the listener of an earlier showing while the member still holds it, since it is
  // replaced further down.
  Unsubscribe();
  // Must be set before the rows are mapped: each row's Setup ends in RefreshState, which asks
  // RunningOrder about this building.
  buildingUid = pData.BuildingUid;
  if (TitleBar* title = GetComponentInChildren<TitleBar>(true)) title->SetData(pData.TitleHeaderText, [this] { CloseWindow(); });
  const auto shops = gameData() ? gameData()->Manufacturing() : nullptr;
  const data::ManufacturingData* shop = shops ? shops->GetShop(pData.ManufacturingReference) : nullptr;
  // Stays empty for an unknown shop, so the list is mapped to no rows and the lambda below never
  // dereferences the null pointer.
  std::vector<int32_t> indexes;
  if (shop != nullptr) shop->GetMerchandiseIndexes(indexes);
  if (UIArray* items = ItemArray()) {
    items->MapData<int32_t, DebugManufacturingItemUI>(indexes, [&](DebugManufacturingItemUI* pRow, const int32_t& pIndex, int32_t) {
      // The row gets the merchandise index, not its position in the list: for indexes 0, 2 and 5
      // the third row carries 5, and this is the number an order is started with.
      if (pRow != nullptr) pRow->Setup(buildingUid, shop->GetMerchandiseAtIndex(pIndex), pIndex);
    });
  }
  listener = decltype(listener)::From(this, &DebugManufacturingUI::OnManufacturingChanged);
  if (dataCenter()) {
    // Set only when there is a data center to register with, so Unsubscribe has nothing to undo
    // otherwise.
    subscribed = true;
    GameUtil::RegisterOnDataChanged<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY, listener,
                                                                           true, dataCenter().get());
  }
}

void DebugManufacturingUI::TearDown() {
  // Done ahead of the base tear-down so that no record change reaches a window that is already
  // being taken apart.
  Unsubscribe();
  AshveldUI<DebugManufacturingUIData>::TearDown();
}

// The flag lets Setup, TearDown and the destructor all call this, in whatever order, with the
// listener removed once.
void DebugManufacturingUI::Unsubscribe() {
  if (!subscribed || !dataCenter()) return;
  subscribed = false;
  GameUtil::UnregisterOnDataChanged<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY, listener,
                                                                           dataCenter().get());
}

// Works from RunningOrder instead of the record passed in, so the window and its rows use the same
// lookup.
void DebugManufacturingUI::OnManufacturingChanged(const std::shared_ptr<manufacturing::ManufacturingSharedData>&) {
  const auto order = RunningOrder();
  UIModelContextBase* context = GetComponent<UIModelContextBase>();
  if (order) {
    if (context != nullptr) {
      // These three are written only while an order runs and are not cleared here afterwards, so
      // ProductionState is what tells whether they are current.
      context->SetValue("ManufacturingId", Value(order->ManufacturingId()));
      context->SetValue("TimerId", Value(order->TimerId()));
      context->SetValue("TimeData", Value::Record(std::make_shared<library::ElapsedTime>(order->RemainingTime())));
    }
    for (DebugManufacturingItemUI* row : Rows()) {
      if (row != nullptr) row->ResetToggleSelection();
    }
  }
  // Written with or without an order, so the window also returns to DefaultState when the order is
  // gone.
  if (context != nullptr) context->SetValue("ProductionState", Value(std::string(order ? "IsProducingState" : "DefaultState")));
}

}  // namespace vyk::quillon
