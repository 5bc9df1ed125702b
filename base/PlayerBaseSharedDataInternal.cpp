#include "base/PlayerBaseSharedDataInternal.h"

#include <fmt/format.h>

namespace vyk::quillon {

std::string PlayerBaseBuilding::ToString() const {
  return fmt::format("[UniqueId={}, SlotId={}, BuildingType={}, BuildingLevel={}, UpgradeTimestamp={}]", uniqueId, slotId,
                     buildingType, buildingLevel, upgradeTimestamp);
}

std::shared_ptr<IPlayerBaseBuilding> PlayerBaseSharedDataInternal::GetBuilding(int64_t pUniqueId) const {
  const auto* found = buildings->TryGet(pUniqueId);
  return found != nullptr ? *found : nullptr;
}

void PlayerBaseSharedDataInternal::GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const {
  for (const auto& [id, building] : *buildings) pOutput.push_back(building);
}

std::shared_ptr<IPlayerBaseBuilding> PlayerBaseSharedDataInternal::GetNextCompletedBuilding() const {
  std::shared_ptr<PlayerBaseBuilding> next;
  for (const auto& [id, building] : *buildings) {
    if (building->UpgradeTimestamp() < 0.0f) continue;
    if (!next || next->UpgradeTimestamp() > building->UpgradeTimestamp()) next = building;
  }
  return next;
}

}  // namespace vyk::quillon
