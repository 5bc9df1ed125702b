#include "base/ambience/traffic/TrafficController.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/UnitGameData.h"
#include "platform/di/Container.h"
#include "platform/engine/Random.h"

namespace vyk::quillon::traffic {

IParkingLot* TrafficController::Factory() const { return dynamic_cast<IParkingLot*>(factoryParkingLot.Get()); }
IParkingLot* TrafficController::Fob() const { return dynamic_cast<IParkingLot*>(fobParkingLot.Get()); }

int32_t TrafficController::VehiclesFor(int32_t pQuantity) const {
  IParkingLot* factory = Factory();
  IParkingLot* fob = Fob();
  const int32_t total = (factory != nullptr ? factory->MaxVehiclePerQueue() : 0) + (fob != nullptr ? fob->MaxVehiclePerQueue() : 0);
  const int32_t per = unitsPerVehicle > 0 ? unitsPerVehicle : 1;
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
    const int32_t l = F * (g + f + d) / T;
    const int32_t toFob = std::max(0, l - f);
    const int32_t m = std::max(0, g + f - l);
    const int32_t discardFactory = std::max(0, d + m - C);
    const int32_t discardFob = std::max(0, f + toFob - F);
    fob->DiscardVehicle(entry.type, discardFob);
    factory->DiscardVehicle(entry.type, discardFactory);
    factory->MoveVehicleOut(entry.type, toFob);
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
  auxiliarVehiclesDataList.push_back({static_cast<int32_t>(unit->Role), pQuantity});
  UpdateParkedVehicles(auxiliarVehiclesDataList);
}

void TrafficController::VehicleHasLeftEventHandler(int32_t pType, engine::GameObject* pSceneObject) {
  if (IParkingLot* fob = Fob()) fob->AddNewVehicle(pType, false, true, pSceneObject);
}

void TrafficController::Start() {
  if (gameData == nullptr) {
    if (di::Container* container = library::GameContainer::Container()) gameData = container->TryResolve<IGameData>();
  }
  if (IParkingLot* factory = Factory()) {
    engine::Ref<TrafficController> self(this);
    factory->SubscribeVehicleHasLeft(this, [self](int32_t pType, engine::GameObject* pSceneObject) {
      if (TrafficController* controller = self.Get()) controller->VehicleHasLeftEventHandler(pType, pSceneObject);
    });
    subscribedLot = factoryParkingLot;
  }
}

void TrafficController::OnDestroy() {
  if (auto* factory = dynamic_cast<IParkingLot*>(subscribedLot.Get())) factory->UnsubscribeVehicleHasLeft(this);
}

}  // namespace vyk::quillon::traffic
