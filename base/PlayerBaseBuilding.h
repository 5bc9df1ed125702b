#pragma once
// PlayerBaseBuilding: one building of the player's base as the base service keeps it: its unique
// id, the slot it stands on, its type, its level and its two timers on the client clock (seconds
// since start-up; a negative value, written as INVALID_TIMESTAMP, means no timer runs). Readers
// see it through IPlayerBaseBuilding; only the base service writes it.
//
// Two buildings are the same building when their unique ids are equal.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "core/TypeName.h"
#include "logic/conditions/IPlayerBaseBuilding.h"

namespace vyk::quillon {

class PlayerBaseBuilding final : public IPlayerBaseBuilding {
 public:
  static constexpr float INVALID_TIMESTAMP = -1.0f;

  PlayerBaseBuilding(int64_t pUniqueId, int32_t pSlotId, int32_t pBuildingType, int32_t pBuildingLevel,
                     float pUpgradeTimestamp = INVALID_TIMESTAMP, float pDemolitionTimestamp = INVALID_TIMESTAMP)
      : uniqueId(pUniqueId),
        slotId(pSlotId),
        buildingType(pBuildingType),
        buildingLevel(pBuildingLevel),
        upgradeTimestamp(pUpgradeTimestamp),
        demolitionTimestamp(pDemolitionTimestamp) {}

  int64_t UniqueId() const override { return uniqueId; }
  int32_t SlotId() const override { return slotId; }
  int32_t BuildingType() const override { return buildingType; }
  int32_t BuildingLevel() const override { return buildingLevel; }
  float UpgradeTimestamp() const override { return upgradeTimestamp; }
  float DemolitionTimestamp() const override { return demolitionTimestamp; }
  bool IsBeingDemolished() const { return demolitionTimestamp >= 0.0f; }
  bool IsBeingConstructed() const { return IsBeingUpgraded() && buildingLevel == 0; }

  void SetUpgradeTimestamp(float pTimestamp) { upgradeTimestamp = pTimestamp; }
  void SetDemolitionTimestamp(float pTimestamp) { demolitionTimestamp = pTimestamp; }
  // The running upgrade has ended: no timer, one level up.
  void UpgradeBuilding() {
    upgradeTimestamp = INVALID_TIMESTAMP;
    ++buildingLevel;
  }

  std::string ToString() const;

 private:
  int64_t uniqueId;
  int32_t slotId;
  int32_t buildingType;
  int32_t buildingLevel;
  float upgradeTimestamp;
  float demolitionTimestamp;
};
VYK_TYPE_NAME(PlayerBaseBuilding, "VYK.Quillon.PlayerBase.PlayerBaseBuilding")

}  // namespace vyk::quillon
