/*
 * Turns a slider position into an order for the selected carousel item and writes what the view
 * shows into the item's and the screen's contexts. Item changes, slider moves and record changes
 * meet in OnQuantitySelectionChanged, which stores the amount, then updates the main display, the
 * screen state and the requirements in that order. A start runs from AttemptBuild through a
 * captured Order to StartOrder, directly or behind the gold confirmation. The window has to set
 * SelectedContext and ScreenContext itself; most steps tolerate null there. Record listeners hold
 * a raw pointer to this object, so they must be gone before it dies, which the destructor ensures
 * through TearDown.
 */
#include "screens/economy/production/ConstructionCarouselSteps.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "core/SaturatingCast.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PlayerHoldings.h"
#include "log/Debug.h"
#include "app/services/ItemListDataProvider.h"
#include "economy/inventory/TransactionUtil.h"
#include "screens/economy/production/IConstructionUIControl.h"
#include "screens/economy/production/ManufacturingRequirementsUI.h"
#include "economy/production/ManufacturingSharedData.h"
#include "screens/economy/production/ManufacturingUIControl.h"
#include "screens/economy/production/PremiumConfirmation.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "economy/production/ResolvedService.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/GameObject.h"
#include "screens/base/ResourceBuildingUIControl.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon::manufacturing {

using library::Value;

namespace {

// Empty means there is no context or it yields no maximum, so callers can tell that apart from a
// real maximum of 0: the quantity calculation falls back to 1, while the affordable-maximum step
// does nothing.
std::optional<int64_t> MaxQuantityOf(UIModelContextBase* pTarget) {
  int64_t maxQuantity = 0;
  if (pTarget != nullptr && pTarget->SearchWithKey(ConstructionCarouselSteps::MAX_QUANTITY_KEY, maxQuantity, true)) {
    return maxQuantity;
  }
  return std::nullopt;
}

std::string TrueFalse(bool pValue) { return pValue ? "True" : "False"; }

}  // namespace

// The function-local static outlives the carousel objects, which is how a choice made in one
// opening is found in the next.
std::unordered_map<int64_t, int32_t>& ConstructionCarouselSteps::cachedUnitIndicesByBuildingUID() {
  static std::unordered_map<int64_t, int32_t> indices;
  return indices;
}

// The resource control is recognised by its dynamic type before BuildingID is asked, so its
// BuildingID is not read here. The 0 returned then also becomes the key under which a start
// remembers its index.
int64_t ConstructionCarouselSteps::BuildingIdOf(const IConstructionUIControl* pControls) {
  if (pControls == nullptr || dynamic_cast<const ResourceBuildingUIControl*>(pControls) != nullptr) return 0;
  return pControls->BuildingID();
}

// Services are resolved first, and the building id is read once here and kept. The order captures
// and the remembered index use that stored id, so it does not follow a later change of the
// provider's controls.
ConstructionCarouselSteps::ConstructionCarouselSteps(std::shared_ptr<ItemListDataProvider> pProvider, Services pServices)
    : provider(std::move(pProvider)), services(std::move(pServices)) {
  services.dataCenter = ResolvedService(services.dataCenter);
  services.gameData = ResolvedService(services.gameData);
  services.windows = ResolvedService(services.windows);
  services.storeManager = ResolvedService(services.storeManager);
  buildingUID = BuildingIdOf(WindowControls());
  ChooseSlider();
}

ConstructionCarouselSteps::~ConstructionCarouselSteps() { TearDown(); }

void ConstructionCarouselSteps::SubscribeToRecords() {
  // A non-empty list means the listeners are already registered, so a second call adds no
  // duplicates. After TearDown the list is empty and subscribing works again.
  if (!services.dataCenter || !unsubscribers.empty()) return;
  const auto listen = [this]<class T>(std::string_view pKey) {
    typename library::DataContainer<T>::Callback callback([this](const std::shared_ptr<T>&) { OnRecordChanged(); });
    services.dataCenter->RegisterOnDataChanged<T>(pKey, callback);
    // The same callback object that was registered is kept for the removal, together with its own
    // copy of the key and a shared hold on the data centre, so the removal does not depend on the
    // members of this object.
    unsubscribers.push_back([center = services.dataCenter, key = std::string(pKey), callback] {
      center->UnregisterOnDataChanged<T>(key, callback);
    });
  };
  listen.template operator()<PlayerBaseSharedData>(PlayerBaseSharedData::KEY);
  listen.template operator()<InventorySharedData>(InventorySharedData::KEY);
  listen.template operator()<ManufacturingSharedData>(ManufacturingSharedData::KEY);
}

void ConstructionCarouselSteps::TearDown() {
  // The list is moved out before the calls run, so a second TearDown, such as the destructor's
  // after an explicit one, finds nothing to do. The try block sits inside the loop so that one
  // failing removal does not skip the others.
  auto pending = std::move(unsubscribers);
  unsubscribers.clear();
  for (auto& unsubscribe : pending) {
    try {
      unsubscribe();
    } catch (const std::exception&) {
      // The data centre went first (the client's teardown): nothing is left to listen to.
    }
  }
}

void ConstructionCarouselSteps::OnItemSelectionChanged() {
  // Called for its side effect: it sets the slider's maximum from the new item, and the returned
  // quantity is not needed. The last call below still refreshes the view when the item has no
  // maximum and the middle step returns early.
  CalculateSelectedQuantity();
  SetQuantitySelectionToMaxICanAffordToManufacture();
  OnQuantitySelectionChanged();
}

IConstructionUIControl* ConstructionCarouselSteps::WindowControls() const {
  return provider ? provider->ConstructionControls().get() : nullptr;
}

void ConstructionCarouselSteps::ChooseSlider() {
  // IsRepairMode compares this pointer, so the choice of slider is also the record of the mode.
  // The pointer refers to a member of this object.
  amountSlider = provider && provider->DataType() == REPAIR_DATA_TYPE ? &repairStateSlider : &defaultStateSlider;
}

int64_t ConstructionCarouselSteps::GetMaxMerchandisePlayerCanAffordToManufacture(UIModelContextBase* pTargetContext,
                                                                                 library::IDataCenter* pDataCenter) {
  const auto merchandise = ManufacturingUIControl::MerchandiseOf(pTargetContext);
  if (!merchandise) return -1;
  const auto inventory =
      pDataCenter != nullptr ? pDataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  // Starts at the largest value so that the first real cost replaces it. Example: owning 250 and
  // 90 with costs of 100 and 20 gives 2 and 4, so the result is 2. Without an inventory record,
  // owned counts as 0 and a positive cost brings the result to 0.
  int64_t most = std::numeric_limits<int64_t>::max();
  for (const data::Obtainable& cost : merchandise->GetCostPerOrder()) {
    if (cost.Amount <= 0) continue;  // a free entry limits nothing
    const int64_t owned = inventory ? inventory->GetObtainableQuantity(cost.Type, cost.SubType) : 0;
    most = std::min(most, owned / cost.Amount);
  }
  return most;
}

// Not a pure getter: it also writes the active slider's maximum. The remembered amount itself
// stays uncapped, so a remembered 8 with a maximum of 5 gives 5 now and can give 8 again once the
// maximum allows it.
int32_t ConstructionCarouselSteps::CalculateSelectedQuantity() {
  const int64_t maxQuantity = MaxQuantityOf(SelectedContext).value_or(1);
  amountSlider->maxValue = static_cast<float>(maxQuantity);
  const int64_t quantity = std::min(cachedSelectionAmount, maxQuantity);
  return static_cast<int32_t>(std::clamp<int64_t>(quantity, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void ConstructionCarouselSteps::OnQuantitySelectionChanged(float pAmount) {
  // Adding a half before truncating rounds to the nearest whole: 2.4 becomes 2 and 2.5 becomes 3.
  // An affordable maximum of -1 becomes -0.5 and truncates to 0, a quantity that AttemptBuild
  // refuses.
  cachedSelectionAmount = library::SaturatingCast<int64_t>(pAmount + 0.5F);
  amountSlider->value = static_cast<float>(cachedSelectionAmount);
  if (IConstructionUIControl* controls = WindowControls()) controls->SetupMainDisplay(SelectedContext, CalculateSelectedQuantity());
  RefreshUI();
  SetupRequirementsList();
}

void ConstructionCarouselSteps::SetQuantitySelectionToMaxICanAffordToManufacture() {
  // The affordable count is passed on even when it exceeds the item's maximum. With a maximum of 5
  // and enough for 8, the remembered amount becomes 8 and the calculated quantity 5. An item
  // without a maximum leaves the slider and the remembered amount as they were.
  const int64_t most = GetMaxMerchandisePlayerCanAffordToManufacture(SelectedContext, services.dataCenter.get());
  const auto maxQuantity = MaxQuantityOf(SelectedContext);
  if (!maxQuantity) return;
  amountSlider->maxValue = static_cast<float>(*maxQuantity);
  amountSlider->value = static_cast<float>(most);
  OnQuantitySelectionChanged(static_cast<float>(most));
}

void ConstructionCarouselSteps::SetupRequirementsList() {
  const auto merchandise = ManufacturingUIControl::MerchandiseOf(SelectedContext);
  if (!merchandise || SelectedContext == nullptr) return;
  const int32_t quantity = CalculateSelectedQuantity();
  // The panel is filled before the controls are checked, since it needs just the merchandise and
  // the quantity. The affordability keys below need the controls.
  if (RequirementsUI != nullptr) RequirementsUI->Setup(merchandise, quantity);
  IConstructionUIControl* controls = WindowControls();
  if (controls == nullptr) return;
  SelectedContext->SetValue(CAN_AFFORD_KEY, Value(TrueFalse(controls->DoesMeetRequirements(SelectedContext, quantity))));
  SelectedContext->SetValue(CAN_AFFORD_GOLD_KEY, Value(TrueFalse(controls->CanConstructInstant(SelectedContext, quantity))));
  const auto gold = merchandise->GetPremiumCostForAmount(quantity);
  // An item without a gold cost gets no new value here, so the key is left as it stands.
  if (!gold.empty()) SelectedContext->SetValue(COST_KEY, Value(gold.front().Amount));
}

void ConstructionCarouselSteps::RefreshUI() {
  IConstructionUIControl* controls = WindowControls();
  // Reset first, so a finished or missing job leaves 0. This happens before the check for a screen
  // context, so the field is current even without one.
  remainingTime = 0.0F;
  if (controls != nullptr && controls->IsConstructionInProgress()) {
    if (const library::ElapsedTime* countdown = controls->GetConstructionTimeRemaining(nullptr)) {
      remainingTime = countdown->Remaining();
    }
  }
  if (ScreenContext == nullptr) return;
  // A positive time can come only from the block above, which requires controls, so they are used
  // below without another null check. A job with 0 seconds left shows the normal list state.
  if (remainingTime > 0.0F) {
    ScreenContext->SetValue(SCREEN_STATE_KEY, Value(std::string(CONSTRUCTION_IN_PROGRESS_STATE)));
    ScreenContext->SetValues(controls->GetConstructionInstance());
    // This second query asks about the selected item, unlike the null query above. If it has no
    // countdown, the screen still shows the progress state, but the remaining time is not written
    // and the callback does not run.
    if (const library::ElapsedTime* countdown = controls->GetConstructionTimeRemaining(SelectedContext)) {
      // The context receives its own copy of the countdown, so it does not depend on the lifetime
      // of the object behind the controls' pointer.
      ScreenContext->SetValue(REMAINING_TIME_KEY, Value::Record(std::make_shared<const library::ElapsedTime>(*countdown)));
      if (OnJobCountdownShown) OnJobCountdownShown(countdown->Remaining());
    }
  } else {
    // The provider's data type doubles as the name of the screen state.
    ScreenContext->SetValue(SCREEN_STATE_KEY, Value(provider ? provider->DataType() : std::string()));
  }
  const size_t count = provider ? provider->FormattedDisplayData().size() : 0;
  ScreenContext->SetValue(CAROUSEL_ITEM_COUNT_KEY, Value(static_cast<int32_t>(std::min<size_t>(count, INT32_MAX))));
}

std::optional<int32_t> ConstructionCarouselSteps::SelectDefaultTierUnit(int32_t pLastAvailableIndex) const {
  if (!IsRepairMode()) {
    const auto& remembered = cachedUnitIndicesByBuildingUID();
    if (const auto found = remembered.find(buildingUID); found != remembered.end()) return found->second;
  }
  const size_t count = provider ? provider->FormattedDisplayData().size() : 0;
  // The fallback index must lie inside the current list. With 4 entries, 3 is accepted, while 4
  // and -1 give no selection.
  if (pLastAvailableIndex >= 0 && static_cast<size_t>(pLastAvailableIndex) < count) return pLastAvailableIndex;
  return std::nullopt;
}

ConstructionCarouselSteps::Order ConstructionCarouselSteps::CaptureOrder(bool pInstant, int32_t pQuantity) const {
  Order order;
  if (SelectedContext != nullptr) order.contextData = SelectedContext->GetContextData();
  int32_t index = 0;
  // The index stays empty when the item carries none, which StartOrder takes as a sign to neither
  // pass on nor remember an index.
  if (SelectedContext != nullptr && SelectedContext->SearchWithKey(MERCHANDISE_INDEX_KEY, index, true)) order.index = index;
  order.quantity = pQuantity;
  order.instant = pInstant;
  return order;
}

void ConstructionCarouselSteps::Start(const Order& pOrder) {
  if (IConstructionUIControl* controls = WindowControls()) StartOrder(*controls, buildingUID, pOrder);
}

// Static, with the controls and the building passed in, so a confirmation can call it without the
// carousel object.
void ConstructionCarouselSteps::StartOrder(IConstructionUIControl& pControls, int64_t pBuildingUID, const Order& pOrder) {
  // The order is built from what was captured, on a context of its own: the selected item may
  // have moved since (the confirmation is answered later, repair starts move the selection).
  engine::GameObject* holder = engine::GameObject::CreateUI("ConstructionOrder");
  auto* target = holder->AddComponent<UIModelContextBase>();
  target->SetContextData(pOrder.contextData);
  if (pOrder.index) target->SetValue(MERCHANDISE_INDEX_KEY, Value(*pOrder.index));
  pControls.TryBuild(target, pOrder.instant, pOrder.quantity);
  // The holder goes away as soon as TryBuild returns, so the target context is valid only during
  // that call and controls must not keep the pointer.
  engine::DestroyImmediate(holder);
  if (pOrder.index) cachedUnitIndicesByBuildingUID()[pBuildingUID] = *pOrder.index;
}

void ConstructionCarouselSteps::AskGoldConfirmation(std::optional<int64_t> pCost, Order pOrder) {
  // The confirmation may come after this window closed: it holds the controls, not the window.
  std::shared_ptr<IConstructionUIControl> controls = provider ? provider->ConstructionControls() : nullptr;
  // Captures no pointer to this object: the shared controls, the building id and the order are all
  // the start needs.
  auto start = [controls, building = buildingUID, order = std::move(pOrder)] {
    if (controls) StartOrder(*controls, building, order);
  };
  // Without a store manager to judge the price no confirmation is due here: the start runs at once.
  if (!services.storeManager) {
    start();
    return;
  }
  RunWithPremiumConfirmation(services.windows.get(), services.storeManager.get(), pCost, std::move(start));
}

void ConstructionCarouselSteps::DealWithInsufficientFunds(int32_t pQuantity, bool pInstant) {
  IConstructionUIControl* controls = WindowControls();
  if (!pInstant || controls == nullptr || !services.gameData) return;
  const auto types = services.gameData->GlobalTypeGameData();
  if (!types) return;
  const auto costs = controls->GetCosts(SelectedContext, true, pQuantity);
  if (!costs) return;
  const int32_t gold = types->GetResourceIdFromTypeName(TransactionUtil::RESOURCE_GOLD_REFERENCE);
  const int64_t amount = TransactionUtil::GetObtainableQuantity(
      *costs, types->GetIdFromTypeName(TransactionUtil::RESOURCE_TYPE_REFERENCE), gold);
  // A cost without gold means that a lack of gold is not what blocks the start, so no gold prompt
  // is due. The transaction test below is called for its prompt, and its result is not used.
  if (amount <= 0) return;
  TransactionUtil::TestTransaction(gold, amount, InsufficientFundsPromptSettings::ShowBundleUI,
                                   TransactionServices{services.dataCenter.get(), services.gameData.get(), services.windows.get()});
}

void ConstructionCarouselSteps::AttemptBuild(bool pInstant) {
  IConstructionUIControl* controls = WindowControls();
  const int32_t quantity = CalculateSelectedQuantity();
  // A quantity of 0 ends the attempt before any prompt. This covers an unaffordable item whose
  // amount was set to the affordable maximum.
  if (quantity == 0 || controls == nullptr) return;
  const TransactionServices transaction{services.dataCenter.get(), services.gameData.get(), services.windows.get()};
  if (!pInstant) {
    const auto costs = controls->GetCosts(SelectedContext, false, quantity);
    std::vector<data::Obtainable> failures;
    // The cost test comes first because it can show the prompt. The requirements are checked only
    // after it passes, and the order starts when both hold.
    if (TransactionUtil::TestTransaction(costs ? &*costs : nullptr, failures, true, transaction) &&
        controls->DoesMeetRequirements(SelectedContext, quantity)) {
      Start(CaptureOrder(false, quantity));
    }
  } else if (!controls->CanConstructInstant(SelectedContext, quantity)) {
    DealWithInsufficientFunds(quantity, true);
  } else {
    // An item without a gold cost costs 0.
    int64_t cost = 0;
    if (SelectedContext != nullptr && !SelectedContext->SearchWithKey(COST_KEY, cost, true)) cost = 0;
    AskGoldConfirmation(cost, CaptureOrder(true, quantity));
  }
  // The order was captured above, so moving the selection here does not alter what a pending
  // confirmation will start. With a maximum of 3, a quantity of 3 moves on and a quantity of 2
  // stays on the item.
  if (IsRepairMode()) {
    const auto maxQuantity = MaxQuantityOf(SelectedContext);
    if (maxQuantity && *maxQuantity == quantity) {
      if (SelectNextItem) SelectNextItem();
      // Runs after the selection moved, so it reads whatever item SelectedContext then points to
      // and sets the slider for that one.
      SetQuantitySelectionToMaxICanAffordToManufacture();
    }
  }
}

void ConstructionCarouselSteps::OnSpeedupButtonPressed() {
  IConstructionUIControl* controls = WindowControls();
  if (controls == nullptr || !controls->IsConstructionInProgress()) return;
  // The running job may be of another kind than manufacturing. The typed read then gives null, and
  // the window is not opened because there would be no subtype to focus on.
  const auto job = controls->GetConstructionInstance().AsRecord<const IManufacturingData>();
  if (!job) {
    Debug::LogWarning("Manufacturing",
                      fmt::format("Speed-up: building {} runs a job that is no manufacturing record; nothing opens.", buildingUID));
    return;
  }
  ProductionWindowActions::OpenSpeedUps(services.windows.get(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Manufacturing,
                                        job->ManufacturingObtainable().SubType);
}

// Needs just the pressed row's context; the selected item and the quantity play no part.
void ConstructionCarouselSteps::OnHandleRequirementButton(UIModelContextBase* pRequirementContext) {
  ProductionWindowActions::HandleRequirementGoTo(pRequirementContext);
}

void ConstructionCarouselSteps::OpenMercenaryGatcha() { ProductionWindowActions::OpenMercenaryGatcha(services.windows.get()); }

}  // namespace vyk::quillon::manufacturing
