/*
 * Keeps the vehicles shown at two parking lots in step with the units the player holds. Enabling
 * registers for unit data and feeds in what is already held: the first data fills both lots, and
 * later data passes on only growth, measured against heldUnits, by way of
 * UnitsProducedEventHandler to UpdateParkedVehicles. New vehicles enter at the factory; the
 * subscription made in Start hands those that leave it to the forward base.
 */
#include "base/ambience/traffic/TrafficController.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/UnitGameData.h"
#include "platform/di/Container.h"
#include "platform/engine/Random.h"

namespace vyk::quillon::traffic {

// The scene field is typed as a plain component, so the cast yields null both for an empty field
// and for a component that is no parking lot; callers test for it.
IParkingLot* TrafficController::Factory() const { return dynamic_cast<IParkingLot*>(factoryParkingLot.Get()); }
IParkingLot* TrafficController::Fob() const { return dynamic_cast<IParkingLot*>(fobParkingLot.Get()); }

int32_t TrafficController::VehiclesFor(int32_t pQuantity) const {
  IParkingLot* factory = Factory();
  IParkingLot* fob = Fob();
  const int32_t total = (factory != nullptr ? factory->MaxVehiclePerQueue() : 0) + (fob != nullptr ? fob->MaxVehiclePerQueue() : 0);
  // A scene value of zero or less counts as 1, which keeps the division below valid.
  const int32_t per = unitsPerVehicle > 0 ? unitsPerVehicle : 1;
  // With 1000 units per vehicle, 2500 units give 2 + 1 = 3 vehicles and a single unit gives 1, so
  // a small holding still shows. The cap is what both lanes of a type hold together.
  return std::min(total, pQuantity / per + (pQuantity > 0 ? 1 : 0));
}

void TrafficController::SetupParkingLots(const std::vector<VehicleQuantityData>& pVehiclesQuantity) {
  IParkingLot* factory = Factory();
  IParkingLot* fob = Fob();
  if (factory == nullptr || fob == nullptr) return;
  const int32_t F = fob->MaxVehiclePerQueue();
  const int32_t T = F + factory->MaxVehiclePerQueue();
  std::vector<VehicleQuantityData> factoryList;
  std::vector<VehicleQuantityData> fobList;
  for (const VehicleQuantityData& entry : pVehiclesQuantity) {
    const int32_t v = VehiclesFor(entry.quantity);
    // Rounded down, so the factory gets the odd vehicle: with F = 10, T = 20 and v = 3 the forward
    // base gets 1 and the factory 2. As v is at most T, the share never exceeds F.
    const int32_t share = T > 0 ? v * F / T : 0;
    factoryList.push_back({entry.type, v - share});
    fobList.push_back({entry.type, share});
  }
  factory->SetupParkingLot(factoryList);
  fob->SetupParkingLot(fobList);
}

void TrafficController::UpdateParkedVehicles(const std::vector<VehicleQuantityData>& pCurrentVehiclesQuantity) {
  IParkingLot* factory = Factory();
  IParkingLot* fob = Fob();
  if (factory == nullptr || fob == nullptr) return;
  const int32_t F = fob->MaxVehiclePerQueue();
  const int32_t C = factory->MaxVehiclePerQueue();
  const int32_t T = F + C;
  if (T <= 0) return;
  for (const VehicleQuantityData& entry : pCurrentVehiclesQuantity) {
    const int32_t g = VehiclesFor(entry.quantity);
    const int32_t f = fob->GetVehicleQuantity(entry.type);
    const int32_t d = factory->GetVehicleQuantity(entry.type);
    // With F = C = 10, f = 3, d = 4 and g = 2, l = 10 * 9 / 20 = 4, so toFob = 1 and m = 1. The
    // factory sends one and adds two, ending at 5, and the forward base ends at 4.
    const int32_t l = F * (g + f + d) / T;
    const int32_t toFob = std::max(0, l - f);
    const int32_t m = std::max(0, g + f - l);
    const int32_t discardFactory = std::max(0, d + m - C);
    const int32_t discardFob = std::max(0, f + toFob - F);
    // Room is made before anything is added, because a full lane takes nothing. With both lanes at
    // 10 of 10 and g = 2, each lot discards one, the factory sends one on and adds two, and both
    // end at 10 once the sent vehicle arrives.
    fob->DiscardVehicle(entry.type, discardFob);
    factory->DiscardVehicle(entry.type, discardFactory);
    factory->MoveVehicleOut(entry.type, toFob);
    // No scene object is passed, so the lot works from its own template, and the departure delay
    // applies, which spaces the vehicles out at the entry.
    for (int32_t i = 0; i < toFob + m; ++i) factory->AddNewVehicle(entry.type, false, false, nullptr);
  }
}

void TrafficController::SendRandomUnits() {
  IParkingLot* factory = Factory();
  IParkingLot* fob = Fob();
  if (factory == nullptr || fob == nullptr) return;
  for (int32_t type = 0; type < 4; ++type) {
    const int32_t quantity = engine::Random::Range(0, 2);
    if (quantity < 1) continue;
    fob->DiscardVehicle(type, quantity);
    factory->MoveVehicleOut(type, quantity);
    for (int32_t i = 0; i < quantity; ++i) factory->AddNewVehicle(type, false, false, nullptr);
  }
}

void TrafficController::UnitsProducedEventHandler(int32_t pUnitId, int32_t pQuantity) {
  if (gameData == nullptr) return;
  const auto units = gameData->Unit();
  const data::UnitData* unit = units != nullptr ? units->GetUnitData(pUnitId) : nullptr;
  if (unit == nullptr || unit->Category != data::UnitCategory::Vehicle) return;
  auxiliarVehiclesDataList.clear();
  // The role serves as the lane type here just as in the first feed, so produced units join the
  // lanes that were set up for them. The quantity is the growth, not the total held.
  auxiliarVehiclesDataList.push_back({static_cast<int32_t>(unit->Role), pQuantity});
  UpdateParkedVehicles(auxiliarVehiclesDataList);
}

void TrafficController::VehicleHasLeftEventHandler(int32_t pType, engine::GameObject* pSceneObject) {
  // The vehicle is already on the road with its scene object, so it skips the departure delay.
  if (IParkingLot* fob = Fob()) fob->AddNewVehicle(pType, false, true, pSceneObject);
}

void TrafficController::Resolve() {
  if (di::Container* container = library::GameContainer::Container()) {
    // Only unset fields are filled, so both Start and OnEnable can call this and a service
    // assigned beforehand is kept.
    if (gameData == nullptr) gameData = container->TryResolve<IGameData>();
    if (dataCenter == nullptr) dataCenter = container->TryResolve<library::IDataCenter>();
  }
}

void TrafficController::Start() {
  Resolve();
  if (IParkingLot* factory = Factory()) {
    // The handler goes through a Ref and tests it on each call, instead of relying on a bare
    // pointer to this controller.
    engine::Ref<TrafficController> self(this);
    factory->SubscribeVehicleHasLeft(this, [self](int32_t pType, engine::GameObject* pSceneObject) {
      if (TrafficController* controller = self.Get()) controller->VehicleHasLeftEventHandler(pType, pSceneObject);
    });
    // Remembered so that OnDestroy unsubscribes from this very lot, even if factoryParkingLot is
    // assigned anew later.
    subscribedLot = factoryParkingLot;
  }
}

void TrafficController::OnEnable() {
  Resolve();
  if (dataCenter == nullptr || listening) return;
  unitListener = decltype(unitListener)::From(this, &TrafficController::OnUnitSharedDataChanged);
  InventoryUtil::RegisterForDataChange(UNIT_TYPE, *dataCenter, unitListener);
  listening = true;
  // Resetting both makes the next data count as the first. If the data centre holds none yet, the
  // first notification does the set-up instead.
  fed = false;
  heldUnits.clear();
  if (auto held = dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY)) OnUnitSharedDataChanged(held);
}

void TrafficController::OnUnitSharedDataChanged(const std::shared_ptr<InventorySharedData>& pData) {
  std::unordered_map<int32_t, int64_t> held;
  if (pData) pData->GetObtainablesForType(UNIT_TYPE, held);
  // Amounts are 64 bits wide and the lots count in 32, so a larger amount stops at the 32-bit
  // maximum instead of wrapping, and a negative one becomes 0.
  const auto clamp = [](int64_t pAmount) {
    return static_cast<int32_t>(std::clamp<int64_t>(pAmount, 0, std::numeric_limits<int32_t>::max()));
  };
  if (!fed) {
    fed = true;
    const auto units = gameData != nullptr ? gameData->Unit() : nullptr;
    constexpr std::array<data::UnitRole, 4> ROLES{data::UnitRole::VehicleAssault, data::UnitRole::VehicleRecon,
                                                  data::UnitRole::VehicleStrike, data::UnitRole::VehicleHeavy};
    std::vector<VehicleQuantityData> perRole;
    for (data::UnitRole role : ROLES) {
      int64_t sum = 0;
      for (const auto& [id, amount] : held) {
        const data::UnitData* unit = units != nullptr ? units->GetUnitData(id) : nullptr;
        if (unit != nullptr && unit->Category == data::UnitCategory::Vehicle && unit->Role == role) sum += std::max<int64_t>(amount, 0);
      }
      // A role without units still gets its entry, with quantity 0, so the lots are told about all
      // four lanes.
      perRole.push_back({static_cast<int32_t>(role), clamp(sum)});
    }
    SetupParkingLots(perRole);
  } else {
    for (const auto& [id, amount] : held) {
      const auto before = heldUnits.find(id);
      // An id not seen before counts from 0. Growth from 1200 to 1500 passes on 300, which
      // VehiclesFor turns into one vehicle at the default setting.
      const int64_t grown = amount - (before != heldUnits.end() ? before->second : 0);
      if (grown > 0) UnitsProducedEventHandler(id, clamp(grown));
    }
  }
  // The baseline follows losses too: after 1500, 1000 and then 1200, the last step counts as a
  // growth of 200.
  heldUnits = std::move(held);
}

TrafficController::~TrafficController() { StopListening(); }

void TrafficController::StopListening() {
  if (!listening || dataCenter == nullptr) return;
  // Cleared first, so the calls from OnDisable, OnDestroy and the destructor unregister only once
  // between them.
  listening = false;
  try {
    InventoryUtil::UnregisterForDataChange(UNIT_TYPE, *dataCenter, unitListener);
  } catch (const std::logic_error&) {
    // A data centre disposed first (at shutdown) holds no listener any more.
  }
}

void TrafficController::OnDestroy() {
  StopListening();
  if (auto* factory = dynamic_cast<IParkingLot*>(subscribedLot.Get())) factory->UnsubscribeVehicleHasLeft(this);
}

}  // namespace vyk::quillon::traffic
