/*
 * Measures damaged vehicles against the garage capacity and publishes the result to a model
 * context, and opens the repair carousel on request. Awake resolves the services and calls Init,
 * which registers the listeners and does the first refresh. The listeners and OnEnable all lead to
 * RefreshWidget, which recomputes everything from the data center, so the order of events does not
 * matter. The isInitialized flag says whether listeners are registered, and Unregister relies on
 * it.
 */
#include "screens/base/garage/VehicleRepairWidget.h"

#include <stdexcept>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "base/IPlayerBaseManager.h"
#include "core/IDataCenter.h"
#include "core/Utf16.h"
#include "data/core/BuildingGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "economy/production/IManufacturingManager.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
#include "screens/economy/production/ManufacturingListDataProvider.h"
#include "screens/economy/production/ManufacturingUIControl.h"

namespace vyk::quillon {

VehicleRepairWidget::~VehicleRepairWidget() { Unregister(); }

// Services, keys and the initialized flag stay at their defaults in a copy, so its destructor
// never removes listeners that belong to the original.
VehicleRepairWidget::VehicleRepairWidget(const VehicleRepairWidget& pOther) : Cloneable(pOther), Context(pOther.Context) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) Context = pMap.CopyOfAs(Context.Get());
  });
}

void VehicleRepairWidget::Awake() {
  if (isInitialized) return;
  // Services are resolved with TryResolve and may stay null; the methods that use them test them
  // first. Only the type table and data center are required by Init.
  if (di::Container* container = library::GameContainer::Container()) {
    manufacturingManager = container->TryResolve<manufacturing::IManufacturingManager>();
    playerBaseManager = container->TryResolve<IPlayerBaseManager>();
    dataCenter = container->TryResolve<library::IDataCenter>();
    gameData = container->TryResolve<IGameData>();
    windowUIManager = container->TryResolve<IWindowUIManager>();
  }
  Init();
}

// Returns before registering anything when a needed service is absent, leaving isInitialized false
// so that OnEnable and Unregister do nothing.
void VehicleRepairWidget::Init() {
  const auto types = gameData ? gameData->GlobalTypeGameData() : nullptr;
  if (!types || !dataCenter) return;
  // 1.
  DamagedVehiclesMajorType = types->GetIdFromTypeName(DAMAGED_TYPE_NAME);
  // The keys are stored because Unregister must name exactly the ones registered here.
  DamagedVehiclesDataKey = InventoryUtil::GetDataKey(DamagedVehiclesMajorType);
  RepairedVehiclesDataKey = InventoryUtil::GetDataKey(types->GetIdFromTypeName(UNIT_TYPE_NAME));
  // 2.
  inventoryListener = decltype(inventoryListener)::From(this, &VehicleRepairWidget::OnInventoryChanged);
  techListener = decltype(techListener)::From(this, &VehicleRepairWidget::OnTechChanged);
  boostListener = decltype(boostListener)::From(this, &VehicleRepairWidget::OnBoostSharedDataChanged);
  dataCenter->RegisterOnDataChanged<InventorySharedData>(RepairedVehiclesDataKey, inventoryListener);
  dataCenter->RegisterOnDataChanged<InventorySharedData>(DamagedVehiclesDataKey, inventoryListener);
  dataCenter->RegisterOnDataChanged<TechSharedData>(TechSharedData::KEY, techListener);
  dataCenter->RegisterOnDataChanged<BoostSharedData>(BoostSharedData::KEY, boostListener);
  // 3.
  isInitialized = true;
  // 4.
  if (!Context) Context = GetComponent<UIModelContextBase>();
  // 5.
  RefreshWidget();
}

void VehicleRepairWidget::OnEnable() {
  if (isInitialized) RefreshWidget();
}

void VehicleRepairWidget::OnDestroy() { Unregister(); }

// Called from both OnDestroy and the destructor; clearing the flag first makes the second call
// harmless.
void VehicleRepairWidget::Unregister() {
  if (!isInitialized) return;
  isInitialized = false;
  if (!dataCenter) return;
  try {
    dataCenter->UnregisterOnDataChanged<InventorySharedData>(RepairedVehiclesDataKey, inventoryListener);
    dataCenter->UnregisterOnDataChanged<InventorySharedData>(DamagedVehiclesDataKey, inventoryListener);
    dataCenter->UnregisterOnDataChanged<TechSharedData>(TechSharedData::KEY, techListener);
    dataCenter->UnregisterOnDataChanged<BoostSharedData>(BoostSharedData::KEY, boostListener);
  } catch (const std::logic_error&) {
    // A data centre disposed first (at shutdown) holds no listener any more.
  }
}

// The three handlers ignore their argument, since a refresh reads the current state itself.
void VehicleRepairWidget::OnInventoryChanged(const std::shared_ptr<InventorySharedData>&) { RefreshWidget(); }
void VehicleRepairWidget::OnTechChanged(const std::shared_ptr<TechSharedData>&) { RefreshWidget(); }
void VehicleRepairWidget::OnBoostSharedDataChanged(const std::shared_ptr<BoostSharedData>&) { RefreshWidget(); }

void VehicleRepairWidget::RefreshWidget() {
  if (!gameData || !dataCenter) return;
  // 1.
  const int64_t capacity = PlayerVariableUtil::GetValue(CAPACITY_VARIABLE, *gameData, *dataCenter);
  // Stored before the context is checked, so CachedGarageCapacity is current even when there is
  // nothing to write to.
  cachedGarageCapacity = capacity;
  // 2.
  std::vector<data::Obtainable> damaged;
  if (const auto inventory = dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY)) {
    inventory->GetObtainablesForType(DamagedVehiclesMajorType, damaged);
  }
  // 3.
  int64_t amount = 0;
  for (const data::Obtainable& entry : damaged) {
    // With capacity 100 and entries 60, 50 and 5, the sum reaches 110 at the second entry, so it
    // becomes 100 and the third is not read. An overflowing sum ends the same way.
    if (__builtin_add_overflow(amount, entry.Amount, &amount) || amount > capacity) {
      amount = capacity;
      break;
    }
  }
  // 4.
  UIModelContextBase* context = Context.Get();
  if (context == nullptr) return;
  const bool full = amount == capacity;
  const bool empty = amount == 0;
  context->SetValue("GarageCapacity", library::Value(capacity));
  context->SetValue("VehicleAmount", library::Value(amount));
  // Full is tested first, so it wins when the capacity and the amount are both 0.
  context->SetValue("SliderState", library::Value(std::string(full ? "Full" : empty ? "Empty" : "Default")));
  context->SetValue("IsFull", library::Value(full));
  context->SetValue("IsEmpty", library::Value(empty));
}

// Searches the player's buildings in the order delivered and acts on the first match only. Missing
// services or tables end the call quietly.
void VehicleRepairWidget::OpenGarage() {
  if (!playerBaseManager || !gameData) return;
  const auto buildingTable = gameData->Building();
  if (!buildingTable) return;
  // 1.
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
  playerBaseManager->GetManufacturingBuildings(buildings, true);
  // 2.
  for (const auto& building : buildings) {
    if (!building) continue;
    const data::BuildingData* definition = buildingTable->GetBuildingByType(building->BuildingType());
    if (definition == nullptr || !definition->DisplayPackage) continue;
    std::string reference;
    if (!definition->DisplayPackage->TryGet("Reference", reference)) continue;
    // Matching is by substring after lower-casing, so a reference such as "RepairShop" becomes
    // "repairshop" and matches.
    if (library::ToLowerInvariant(reference).find(REPAIR_REFERENCE) == std::string::npos) continue;
    // 3.
    const data::BuildingLevelData* level = definition->GetLevelData(building->BuildingLevel());
    auto controls = std::make_shared<manufacturing::ManufacturingUIControl>(manufacturingManager, dataCenter, building->UniqueId(),
                                                                            building->SlotId());
    // When the building's level has no definition, the list gets an empty reference instead of the
    // search moving on.
    auto provider = std::make_shared<ManufacturingRepairListDataProvider>(
        level != nullptr ? level->ManufacturingReference.value_or("") : std::string(), controls, true);
    const std::string title = GameText::Get(definition->DisplayPackage->Get("LocNameReference"), true);
    // 4.
    if (IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr) {
      stack->OpenWindow(manufacturing::ConstructionCarouselWindowData(title, provider));
    }
    // Reached even when there was no window stack to open on, so later buildings are not tried.
    return;
  }
}

}  // namespace vyk::quillon
