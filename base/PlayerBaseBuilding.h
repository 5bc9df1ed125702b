#pragma once
// PlayerBaseBuilding: one building of the player's base as the base service keeps it: its unique
// id, the slot it stands on, its type, its level, its two timers on the client clock (seconds
// since start-up; a negative value, written as INVALID_TIMESTAMP, means no timer runs) and its
// model with the model's input and graphics handlers. Readers see it through IPlayerBaseBuilding;
// only the base service writes it.
//
// Guarantees:
//   - Two buildings are the same building when their unique ids are equal; the hash is the low 32
//     bits XOR the high 32 bits of the unique id.
//   - SetSceneObject hands a new model the old one's parent and local pose and destroys the old
//     one; the model's input handler is wired to this record, the graphics handler may be absent.
//   - DestroyBuilding destroys the model and forgets it and its input handler.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/TypeName.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "logic/conditions/ISelectableBaseData.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class PlayerBaseBuildingInputHandler;
class PlayerBaseBuildingGraphicsHandler;

class PlayerBaseBuilding final : public IPlayerBaseBuilding,
                                 public ISelectableBaseData,
                                 public std::enable_shared_from_this<PlayerBaseBuilding> {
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
  engine::GameObject* SceneObject() const override { return sceneObject.Get(); }
  PlayerBaseBuildingInputHandler* InputHandler() const;
  PlayerBaseBuildingGraphicsHandler* GraphicsHandler() const;

  void SetSlotId(int32_t pSlotId) { slotId = pSlotId; }
  void SetUpgradeTimestamp(float pTimestamp) { upgradeTimestamp = pTimestamp; }
  void SetDemolitionTimestamp(float pTimestamp) { demolitionTimestamp = pTimestamp; }
  // The running upgrade has ended: no timer, one level up.
  void UpgradeBuilding() {
    upgradeTimestamp = INVALID_TIMESTAMP;
    ++buildingLevel;
  }
  void SetSceneObject(engine::GameObject* pObject);
  void DestroyBuilding();
  // The selected building blinks; a deselected one shows its own materials again.
  void SelectBuilding(bool pSelected);

  bool operator==(const PlayerBaseBuilding& pOther) const { return uniqueId == pOther.uniqueId; }
  size_t Hash() const {
    const auto bits = static_cast<uint64_t>(uniqueId);
    return static_cast<size_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
  }
  std::string ToString() const;

 private:
  int64_t uniqueId;
  int32_t slotId;
  int32_t buildingType;
  int32_t buildingLevel;
  float upgradeTimestamp;
  float demolitionTimestamp;
  engine::Ref<engine::GameObject> sceneObject;
};
VYK_TYPE_NAME(PlayerBaseBuilding, "VYK.Quillon.PlayerBase.PlayerBaseBuilding")

}  // namespace vyk::quillon
