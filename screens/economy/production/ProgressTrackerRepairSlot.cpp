/*
 * Shows how full a repair building is: the damaged units waiting in the inventory against the
 * boosted healing capacity. Setup binds the building, and Start registers for inventory and boost
 * changes until the slot is destroyed. Both listeners lead to UpdateRepairInfo, which ignores the
 * record it was called for, reads both from the data centre and writes capacity, occupancy, ratio
 * and state into the model context. No timer is involved, so the display moves when one of the two
 * records changes.
 */
#include "screens/economy/production/ProgressTrackerRepairSlot.h"

#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/AssignedOrderChild.h"
#include "binding/views/StatefulObject.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/UnitGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

using library::Value;

namespace {
// Leaves the pointer null when there is no container; Start then skips the registration and
// OnGotoClicked does nothing.
template <class T>
void Resolve(std::shared_ptr<T>& pService) {
  if (pService) return;
  if (di::Container* container = library::GameContainer::Container()) pService = container->TryResolve<T>();
}

// Adds without wrapping around. A sum overflows only when both numbers have the same sign, so the
// sign of b tells which limit was passed: INT64_MAX plus 1 stays INT64_MAX, and INT64_MIN plus -1
// stays INT64_MIN.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? (b > 0 ? INT64_MAX : INT64_MIN) : sum;
}
}  // namespace

// Only the scene references are taken over. The listeners are bound to one instance and subscribed
// describes that instance's registration, so the copy starts without either and gets them in Awake
// and Start.
ProgressTrackerRepairSlot::ProgressTrackerRepairSlot(const ProgressTrackerRepairSlot& pOther)
    : Cloneable(),
      ModelContext(pOther.ModelContext),
      OrderChild(pOther.OrderChild),
      StateObject(pOther.StateObject),
      buttonStates(pOther.buttonStates),
      displayObject(pOther.displayObject) {
  // The widgets inside the copied item become the copy's own.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // If the copy was destroyed before the fixup runs, this is dangling and the expired token is
    // the sole sign of it.
    if (self.expired()) return;
    ModelContext = pMap.CopyOfAs(ModelContext.Get());
    OrderChild = pMap.CopyOfAs(OrderChild.Get());
    StateObject = pMap.CopyOfAs(StateObject.Get());
    buttonStates = pMap.CopyOfAs(buttonStates.Get());
    displayObject = pMap.CopyOf(displayObject.Get());
  });
}

ProgressTrackerRepairSlot::~ProgressTrackerRepairSlot() {
  // A slot destroyed with its scene after the container's teardown finds the bus and the data
  // centre disposed: their listeners went with them.
  try {
    // Repeats the work of OnDestroy for a slot that never got that call. After a completed
    // TearDown the flag is false and nothing happens.
    TearDown();
  } catch (const std::logic_error&) {
  }
}

// Prefers the reference set in the scene and otherwise searches the slot's own components, which
// can give null.
UIModelContextBase* ProgressTrackerRepairSlot::Context() {
  return ModelContext ? ModelContext.Get() : GetComponent<UIModelContextBase>();
}

void ProgressTrackerRepairSlot::Awake() {
  Resolve(dataCenter);
  Resolve(windowUIManager);
  // Bound once and kept, because TearDown has to hand over the same delegates that Start
  // registered.
  inventoryListener = decltype(inventoryListener)::From(this, &ProgressTrackerRepairSlot::OnInventoryChanged);
  boostListener = decltype(boostListener)::From(this, &ProgressTrackerRepairSlot::OnBoostsChanged);
}

void ProgressTrackerRepairSlot::Start() {
  // The flag keeps a second call from registering the listeners twice.
  if (subscribed || !dataCenter) return;
  subscribed = true;
  // The first registration may deliver its record before the second is made. UpdateRepairInfo
  // fetches both records itself and returns while one is missing, so either order works.
  GameUtil::RegisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY, inventoryListener, true, dataCenter.get());
  GameUtil::RegisterOnDataChanged<BoostSharedData>(BoostSharedData::KEY, boostListener, true, dataCenter.get());
}

void ProgressTrackerRepairSlot::OnDestroy() { TearDown(); }

void ProgressTrackerRepairSlot::TearDown() {
  // One flag covers both listeners, so they have to be registered and removed as a pair.
  if (subscribed && dataCenter) {
    GameUtil::UnregisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY, inventoryListener, dataCenter.get());
    GameUtil::UnregisterOnDataChanged<BoostSharedData>(BoostSharedData::KEY, boostListener, dataCenter.get());
  }
  subscribed = false;
}

void ProgressTrackerRepairSlot::Setup(std::shared_ptr<IPlayerBaseBuilding> pBuilding, int32_t pAssignedIndex,
                                      std::shared_ptr<IGameData> pGameData) {
  building = std::move(pBuilding);
  gameData = std::move(pGameData);
  if (AssignedOrderChild* order = OrderChild.Get()) order->SetListIndex(pAssignedIndex);
  const auto table = gameData ? gameData->Building() : nullptr;
  // A plain pointer to a row owned elsewhere, looked up again on each Setup. It stays null for an
  // unknown type or without a table, and the occupancy then counts as 0.
  buildingData = table && building ? table->GetBuildingByType(building->BuildingType()) : nullptr;
}

void ProgressTrackerRepairSlot::OnInventoryChanged(const std::shared_ptr<InventorySharedData>&) { UpdateRepairInfo(); }
void ProgressTrackerRepairSlot::OnBoostsChanged(const std::shared_ptr<BoostSharedData>&) { UpdateRepairInfo(); }

void ProgressTrackerRepairSlot::UpdateRepairInfo() {
  const auto boosts = dataCenter ? dataCenter->GetData<BoostSharedData>(BoostSharedData::KEY) : nullptr;
  const auto inventory = dataCenter ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  // Returns before touching the context, so whatever it showed stays in place until both records,
  // the game data and the building are there.
  if (!boosts || !inventory || !gameData || !building) return;
  const data::BuildingLevelData* level = buildingData != nullptr ? buildingData->GetLevelData(building->BuildingLevel()) : nullptr;
  const auto shops = gameData->Manufacturing();
  const data::ManufacturingData* shop =
      level != nullptr && shops ? shops->GetShop(level->ManufacturingReference.value_or("")) : nullptr;
  // Stays 0 when the variables are missing or the entry holds no boostable number. The ratio below
  // handles that case separately to avoid dividing by zero.
  int64_t capacity = 0;
  if (const auto variables = gameData->GameVariables()) {
    const auto number = variables->GetPlayerVariable("ArmyHealingCapacity").BoostableLong;
    if (number) capacity = boosts->GetBoostedNumber(*number);
  }
  int64_t occupancy = 0;
  const auto units = gameData->Unit();
  // Walks from the shop's merchandise to the units it names and from each unit to its damaged
  // forms, adding up what the inventory holds. With 3 of one damaged form and 2 of another the
  // occupancy is 5. Entries that name no known unit are skipped, and a unit named by two entries
  // is counted twice.
  if (shop != nullptr && units) {
    for (const data::ManufacturingMerchandise* merchandise : shop->GetMerchandise()) {
      if (merchandise == nullptr || !merchandise->Obtainable) continue;
      const data::UnitData* unit = units->GetUnitDataById(merchandise->Obtainable->SubType);
      if (unit == nullptr) continue;
      for (const data::Obtainable& damaged : unit->damagedResults) {
        occupancy = SaturatingAdd(occupancy, inventory->GetObtainableQuantity(damaged.Type, damaged.SubType));
      }
    }
  }
  UIModelContextBase* context = Context();
  if (context == nullptr) return;
  const auto packages = gameData->DisplayPackages();
  if (packages) context->SetValues(&packages->GetFromBuildingId(building->BuildingType()));
  context->SetValue(CapacityKey, Value(capacity));
  context->SetValue(OccupancyKey, Value(occupancy));
  // A garage without room is full as soon as one unit waits.
  const float ratio = capacity != 0 ? static_cast<float>(occupancy) / static_cast<float>(capacity) : (occupancy > 0 ? 1.0F : 0.0F);
  // Both numbers are converted to float before the division, since integer division would give 0
  // for 50 of 200 instead of 0.25.
  context->SetValue("SliderValue", Value(ratio));
  StatefulObject* states = buttonStates.Get();
  // The empty case ends with a return so that the states for waiting units below do not replace
  // it. The button then leads to the building instead of opening the detail.
  if (occupancy <= 0) {
    if (states != nullptr) states->SetState("GoToButton");
    context->SetValue(SlotStateKey, Value(std::string(EmptyStateKey)));
    return;
  }
  if (states != nullptr) states->SetState("ToggleDisplayButton");
  context->SetValue(SlotStateKey, Value(std::string(occupancy == capacity ? UrgentStateKey : FullStateKey)));
}

void ProgressTrackerRepairSlot::OnGotoClicked() {
  IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
  // A level is found only with buildingData and building set, so the test below covers both for
  // the rest of the method.
  const data::BuildingLevelData* level = buildingData != nullptr && building ? buildingData->GetLevelData(building->BuildingLevel()) : nullptr;
  if (stack == nullptr || level == nullptr) return;
  // Without a display package the window opens with an empty title instead of not opening.
  const std::string title =
      buildingData->DisplayPackage ? GameText::Get(buildingData->DisplayPackage->Get("LocNameReference")) : std::string();
  stack->OpenWindow(std::make_shared<ConstructionCarouselUIData>(title, ConstructionCarouselUIData::ListKind::Repair,
                                                                 level->ManufacturingReference.value_or(""),
                                                                 building->UniqueId(), building->SlotId()));
}

void ProgressTrackerRepairSlot::ToggleStateDisplay() {
  // Nothing else in this class changes the detail's visibility, so it keeps the state of the last
  // click across data updates.
  if (engine::GameObject* detail = displayObject.Get()) detail->SetActive(!detail->activeSelf());
}

}  // namespace vyk::quillon
