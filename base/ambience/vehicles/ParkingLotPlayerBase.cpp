/*
 * Sorts the units the player holds into one amount map per vehicle role and hands each map to the
 * garage group at the same index. EnableParkingLot registers the listener and runs it once by
 * hand; after that, inventory changes drive it. isEnabled stands for a live registration:
 * disabling, OnDestroy and the destructor unregister only while it is set.
 */
#include "base/ambience/vehicles/ParkingLotPlayerBase.h"

#include <algorithm>
#include <string>
#include <stdexcept>
#include <unordered_map>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/UnitGameData.h"
#include "log/Debug.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

ParkingLotPlayerBase::~ParkingLotPlayerBase() { StopListening(); }

void ParkingLotPlayerBase::StopListening() {
  if (!isEnabled || !dataCenter) return;
  // Cleared before the call that may throw, so the destructor running after OnDestroy returns at
  // the test above and does not unregister twice.
  isEnabled = false;
  try {
    InventoryUtil::UnregisterForDataChange(UNIT_TYPE, *dataCenter, unitListener);
  } catch (const std::logic_error&) {
    // A data centre disposed first (at shutdown) holds no listener any more.
  }
}

void ParkingLotPlayerBase::Start() { Prepare(); }

void ParkingLotPlayerBase::Prepare() {
  if (prepared) return;
  // The flag makes Start a no-op after an early EnableParkingLot(true). A second run would set
  // isEnabled back to false, and StopListening would then skip a listener that is still
  // registered.
  prepared = true;
  if (di::Container* container = library::GameContainer::Container()) {
    if (!dataCenter) dataCenter = container->TryResolve<library::IDataCenter>();
    if (!gameData) gameData = container->TryResolve<IGameData>();
  }
  // The order must match vehiclesTransformGroup, since the two lists are paired by index. The
  // pointers lead to this object's own maps, so a copy has to fill its own list.
  parkingVehicles = {&assaultUnits, &heavyUnits, &reconUnits, &strikeUnits};
  isEnabled = false;
}

void ParkingLotPlayerBase::OnDestroy() { StopListening(); }

void ParkingLotPlayerBase::EnableParkingLot(bool pEnable) {
  Prepare();
  if (pEnable && !isEnabled) {
    if (dataCenter) {
      unitListener = decltype(unitListener)::From(this, &ParkingLotPlayerBase::OnUnitSharedDataChanged);
      InventoryUtil::RegisterForDataChange(UNIT_TYPE, *dataCenter, unitListener);
      isEnabled = true;
      OnUnitSharedDataChanged(dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY));
    }
  } else if (!pEnable && isEnabled) {
    if (dataCenter) InventoryUtil::UnregisterForDataChange(UNIT_TYPE, *dataCenter, unitListener);
  }
  // Without a data centre the state stays false, so a later EnableParkingLot(true) tries to
  // register again.
  isEnabled = pEnable && dataCenter != nullptr;
}

void ParkingLotPlayerBase::OnUnitSharedDataChanged(const std::shared_ptr<InventorySharedData>& pData) {
  // 1.
  for (UnitAmounts* map : parkingVehicles) map->clear();
  // 2.
  std::unordered_map<int32_t, int64_t> held;
  // Without inventory data nothing counts as held; the groups are still updated, with empty maps,
  // which removes their models.
  if (pData) pData->GetObtainablesForType(UNIT_TYPE, held);
  // 3.
  const auto units = gameData ? gameData->Unit() : nullptr;
  if (units) {
    for (const data::UnitData* unit : units->GetDataList()) {
      if (unit == nullptr) continue;
      const auto found = held.find(unit->UnitId);
      if (found == held.end()) continue;
      switch (unit->Role) {
        case data::UnitRole::VehicleAssault:
          assaultUnits.insert_or_assign(unit->UnitId, found->second);
          break;
        case data::UnitRole::VehicleRecon:
          reconUnits.insert_or_assign(unit->UnitId, found->second);
          break;
        case data::UnitRole::VehicleStrike:
          strikeUnits.insert_or_assign(unit->UnitId, found->second);
          break;
        case data::UnitRole::VehicleHeavy:
          heavyUnits.insert_or_assign(unit->UnitId, found->second);
          break;
        default:
          break;
      }
    }
  }
  // 4.
  const size_t groups = std::min(vehiclesTransformGroup.size(), parkingVehicles.size());
  for (size_t k = 0; k < groups; ++k) {
    if (ParkingLotVehicleGroup* group = vehiclesTransformGroup[k].Get()) group->UpdateInfo(*parkingVehicles[k], gameData.get());
  }
#if defined(VYK_DEBUG)
  // The developer run says what the garage shows, role by role.
  std::string shown;
  for (size_t k = 0; k < groups; ++k) {
    const ParkingLotVehicleGroup* group = vehiclesTransformGroup[k].Get();
    shown += (k > 0 ? ", " : "") + std::to_string(group != nullptr ? group->instantiatedObjects.size() : 0);
  }
  Debug::Log("PlayerBase", "Parking lot: models per role (assault, heavy, recon, strike): " + shown);
#endif
}

}  // namespace vyk::quillon
