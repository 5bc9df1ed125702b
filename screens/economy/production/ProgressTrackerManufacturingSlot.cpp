/*
 * Draws one production building's slot and keeps it current from two sources: changes of the
 * manufacturing record and a repeating timer. Setup binds the building and its data row; OnEnable
 * starts the timer and registers the listener, and OnDisable undoes both. A record change picks
 * the order at the building's slot id and stores its time in countdown, and the timer ticks redraw
 * label and bar from countdown until it finishes. An empty countdown stands for an idle slot. The
 * click handlers look up the level or the order afresh instead of relying on what is drawn.
 */
#include "screens/economy/production/ProgressTrackerManufacturingSlot.h"

#include <stdexcept>

#include <cmath>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/AssignedOrderChild.h"
#include "binding/views/StatefulObject.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "economy/production/ManufacturingUtil.h"
#include "logic/actions/BaseWindowUIData.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

using library::Value;

namespace {
// Fills a service pointer from the container unless it is already set. Without a container the
// pointer stays null, so later code tests windowUIManager and dataCenter before calling them.
template <class T>
void Resolve(std::shared_ptr<T>& pService) {
  if (pService) return;
  if (di::Container* container = library::GameContainer::Container()) pService = container->TryResolve<T>();
}
}  // namespace

// Copies the scene references and leaves building, services, timer, countdown and delegates at
// their defaults. The delegates are bound to one instance, so the copy has to make its own in
// Awake, and subscribed has to start false for the copy to register itself.
ProgressTrackerManufacturingSlot::ProgressTrackerManufacturingSlot(const ProgressTrackerManufacturingSlot& pOther)
    : Cloneable(),
      OrderChild(pOther.OrderChild),
      Context(pOther.Context),
      buttonStates(pOther.buttonStates),
      OpenSlotIcon(pOther.OpenSlotIcon),
      OpenSlotLabel(pOther.OpenSlotLabel),
      UsedSlotIcon(pOther.UsedSlotIcon),
      UsedSlotLabel(pOther.UsedSlotLabel),
      ProgressLabel(pOther.ProgressLabel),
      Timebar(pOther.Timebar),
      displayObject(pOther.displayObject) {
  // The widgets inside the copied item become the copy's own.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The fixup holds a raw this. If the copy has died before it runs, the token has expired and
    // no member may be touched.
    if (self.expired()) return;
    // Until here each reference still names what the source slot refers to, so a widget left out
    // would be drawn by two slots. A new widget reference needs a line both here and in the
    // initializer list.
    OrderChild = pMap.CopyOfAs(OrderChild.Get());
    Context = pMap.CopyOfAs(Context.Get());
    buttonStates = pMap.CopyOfAs(buttonStates.Get());
    OpenSlotIcon = pMap.CopyOfAs(OpenSlotIcon.Get());
    OpenSlotLabel = pMap.CopyOfAs(OpenSlotLabel.Get());
    UsedSlotIcon = pMap.CopyOfAs(UsedSlotIcon.Get());
    UsedSlotLabel = pMap.CopyOfAs(UsedSlotLabel.Get());
    ProgressLabel = pMap.CopyOfAs(ProgressLabel.Get());
    Timebar = pMap.CopyOfAs(Timebar.Get());
    displayObject = pMap.CopyOf(displayObject.Get());
  });
}

ProgressTrackerManufacturingSlot::~ProgressTrackerManufacturingSlot() {
  // A slot destroyed with its scene after the container's teardown finds the bus and the data
  // centre disposed: their listeners went with them.
  try {
    // Does nothing if the slot was already disabled, since updateTimer is then null and subscribed
    // false. The catch is needed because a destructor is noexcept by default, and an exception
    // leaving it would end the program.
    OnDisable();
  } catch (const std::logic_error&) {
  }
}

UIModelContextBase* ProgressTrackerManufacturingSlot::ModelContext() {
  // A Context set in the scene wins. Otherwise the component is looked up on each call and may be
  // null, so callers test the result.
  return Context ? Context.Get() : GetComponent<UIModelContextBase>();
}

void ProgressTrackerManufacturingSlot::Awake() {
  Resolve(windowUIManager);
  Resolve(dataCenter);
  Resolve(mainLoop);
  // The delegates are members because the same objects are handed over for registering and again
  // for unregistering. They must be bound before OnEnable uses them.
  listener = decltype(listener)::From(this, &ProgressTrackerManufacturingSlot::OnManufacturingDataChanged);
  tick = library::Timer::TimerElapsed::From(this, &ProgressTrackerManufacturingSlot::OnTimerUpdate);
}

std::string ProgressTrackerManufacturingSlot::BuildingName() const {
  return buildingData != nullptr && buildingData->DisplayPackage
             ? GameText::Get(buildingData->DisplayPackage->Get("LocNameReference"))
             : std::string();
}

void ProgressTrackerManufacturingSlot::Setup(std::shared_ptr<IPlayerBaseBuilding> pBuilding, int32_t pAssignedIndex,
                                             std::shared_ptr<IGameData> pGameData) {
  building = std::move(pBuilding);
  gameData = std::move(pGameData);
  if (AssignedOrderChild* order = OrderChild.Get()) order->SetListIndex(pAssignedIndex);
  const auto table = gameData ? gameData->Building() : nullptr;
  // The pointer does not own its row. It is null without a table or a building, and BuildingName
  // then gives an empty string.
  buildingData = table && building ? table->GetBuildingByType(building->BuildingType()) : nullptr;
  if (engine::Text* label = OpenSlotLabel.Get()) label->SetText(BuildingName());
  if (buildingData != nullptr && buildingData->DisplayPackage) {
    if (engine::Image* icon = OpenSlotIcon.Get()) UIUtils::ChangeImageSprite(icon, buildingData->DisplayPackage->Get("Icon"));
  }
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (UIModelContextBase* context = ModelContext(); context != nullptr && packages && building) {
    context->SetValue("Display", packages->GetFromBuildingId(building->BuildingType()).ContentsView());
  }
  // The detail is hidden on every Setup, so a slot reused for another building does not keep the
  // previous one's open detail.
  if (engine::GameObject* detail = displayObject.Get()) detail->SetActive(false);
}

void ProgressTrackerManufacturingSlot::OnEnable() {
  // The timer comes before the registration: registering delivers the current record at once, and
  // OnManufacturingDataChanged draws the time through updateTimer, a step it skips while that is
  // null. The test keeps a repeated call from making a second timer.
  if (!updateTimer) {
    updateTimer = std::make_unique<library::Timer>(UPDATE_INTERVAL, mainLoop);
    updateTimer->SubscribeElapsed(tick);
    updateTimer->Start();
  }
  // Without a data centre subscribed stays false, and OnDisable then has nothing to unregister.
  if (!subscribed && dataCenter) {
    subscribed = true;
    GameUtil::RegisterOnDataChanged<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY,
                                                                           listener, true, dataCenter.get());
  }
}

void ProgressTrackerManufacturingSlot::OnDisable() {
  if (updateTimer) {
    updateTimer->UnsubscribeElapsed(tick);
    updateTimer->Dispose();
    updateTimer.reset();
  }
  if (subscribed && dataCenter) {
    try {
      GameUtil::UnregisterOnDataChanged<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY,
                                                                               listener, dataCenter.get());
    } catch (const std::logic_error&) {
      // At shut-down the data centre may go first: its listeners went with it.
    }
  }
  // Cleared even when unregistering threw a logic_error, so the next OnEnable registers again.
  subscribed = false;
}

void ProgressTrackerManufacturingSlot::SetOpen() {
  if (UIModelContextBase* context = ModelContext()) context->SetValue("State", Value(std::string("SlotOpen")));
  if (StatefulObject* states = buttonStates.Get()) states->SetState("GoToButton");
}

void ProgressTrackerManufacturingSlot::OnManufacturingDataChanged(
    const std::shared_ptr<manufacturing::ManufacturingSharedData>& pData) {
  // A null record, an unset building and a slot id without an order all end in a null order, and
  // so in the open state.
  const auto order = pData && building
                         ? manufacturing::ManufacturingUtil::GetManufacturingForBuildingAtSlot(building->SlotId(), *pData)
                         : nullptr;
  if (!order || order->RemainingTime().IsFinished()) {
    // Emptying countdown makes OnTimerUpdate return at once, so later ticks leave the open slot
    // alone.
    countdown.reset();
    SetOpen();
  } else {
    countdown.emplace(order->RemainingTime());
    // This runs on every record change, so a detail closed through ToggleStateDisplay comes back
    // with the next change while time is left.
    if (engine::GameObject* detail = displayObject.Get(); detail != nullptr && countdown->Remaining() > 0.0F &&
                                                           !detail->activeSelf()) {
      detail->SetActive(true);
    }
    if (UIModelContextBase* context = ModelContext()) context->SetValue("State", Value(std::string("SlotUsed")));
    if (StatefulObject* states = buttonStates.Get()) states->SetState("ToggleDisplayButton");
    const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
    if (packages) {
      const data::Obtainable& made = order->ManufacturingObtainable();
      const data::DisplayPackageData& package = packages->GetFromObtainable(made.Type, made.SubType);
      if (engine::Image* icon = UsedSlotIcon.Get()) UIUtils::ChangeImageSprite(icon, package.Get("Icon"));
      if (engine::Text* label = UsedSlotLabel.Get()) label->SetText(GameText::Get(package.Get("LocNameReference")));
    }
    // Fills label and bar now instead of at the next tick. Without a timer the drawing waits until
    // one runs.
    if (updateTimer) OnTimerUpdate(*updateTimer);
  }
  if (engine::Text* label = OpenSlotLabel.Get()) label->SetText(BuildingName());
}

void ProgressTrackerManufacturingSlot::OnTimerUpdate(library::Timer&) {
  if (!countdown) return;
  // The end of an order is noticed here without a record change. Resetting countdown makes the
  // switch happen once per stored time.
  if (countdown->IsFinished()) {
    countdown.reset();
    SetOpen();
    return;
  }
  if (engine::Text* label = ProgressLabel.Get()) {
    // With 12.9 seconds left the text is made from 12, and during the last second from 0.
    label->SetText(GameText::GetTimeStringFrom(static_cast<int32_t>(std::trunc(countdown->Remaining()))));
  }
  if (engine::Slider* bar = Timebar.Get()) bar->SetValue(countdown->ElapsedPercentage());
}

std::string ProgressTrackerManufacturingSlot::GetSlotName(const std::string& pManufacturingReference) {
  // The search is case-sensitive and tests Repair first, so a reference holding both words gets
  // the repair title. One with neither gives an empty string.
  if (pManufacturingReference.find("Repair") != std::string::npos) return GameText::Get("REPAIR_TRACKER_TITLE");
  if (pManufacturingReference.find("Production") != std::string::npos) return GameText::Get("BUILD_UNITS_TRACKER_TITLE");
  return {};
}

void ProgressTrackerManufacturingSlot::OnGotoClicked() {
  IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
  // A non-null level implies that buildingData and building are set, which is why both are used
  // below without another test.
  const data::BuildingLevelData* level = buildingData != nullptr && building ? buildingData->GetLevelData(building->BuildingLevel()) : nullptr;
  if (stack == nullptr || level == nullptr) return;
  stack->OpenWindow(std::make_shared<ConstructionCarouselUIData>(BuildingName(), ConstructionCarouselUIData::ListKind::Production,
                                                                 level->ManufacturingReference.value_or(""),
                                                                 building->UniqueId(), building->SlotId()));
}

void ProgressTrackerManufacturingSlot::OnSpeedupClicked() {
  // Reads the record itself, so the click acts on the order stored at that moment and does not
  // depend on countdown or on the listener.
  const auto record = dataCenter ? dataCenter->GetData<manufacturing::ManufacturingSharedData>(
                                       manufacturing::ManufacturingSharedData::KEY)
                                 : nullptr;
  const auto order = record && building
                         ? manufacturing::ManufacturingUtil::GetManufacturingForBuildingAtSlot(building->SlotId(), *record)
                         : nullptr;
  if (!order) return;
  ProductionWindowActions::OpenSpeedUps(windowUIManager.get(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Manufacturing,
                                        order->ManufacturingObtainable().SubType);
}

void ProgressTrackerManufacturingSlot::ToggleStateDisplay() {
  // Setup and OnManufacturingDataChanged set the same flag, so the toggle starts from whatever
  // they left.
  if (engine::GameObject* detail = displayObject.Get()) detail->SetActive(!detail->activeSelf());
}

}  // namespace vyk::quillon
