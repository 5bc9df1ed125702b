#pragma once
// IPlayerBaseBuilding: a building of the player's base, as far as the condition checks, the
// device notifications and the production read it: its building type, its current level, its
// unique id, the slot it stands on and its upgrade timer (the client clock's seconds at which the running upgrade ends; -1 when no
// upgrade runs), and likewise its demolition timer. The player base's buildings implement it.

#include <cstdint>

#include "core/TypeName.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

class IPlayerBaseBuilding {
 public:
  virtual ~IPlayerBaseBuilding() = default;
  virtual int32_t BuildingType() const = 0;
  virtual int32_t BuildingLevel() const = 0;
  virtual int64_t UniqueId() const { return 0; }
  virtual int32_t SlotId() const { return 0; }
  virtual float UpgradeTimestamp() const { return -1.0f; }
  virtual bool IsBeingUpgraded() const { return UpgradeTimestamp() >= 0.0f; }
  virtual float DemolitionTimestamp() const { return -1.0f; }
  // The building's scene object, or null while it has none.
  virtual engine::GameObject* SceneObject() const { return nullptr; }
};
VYK_TYPE_NAME(IPlayerBaseBuilding, "VYK.Quillon.PlayerBase.IPlayerBaseBuilding")

}  // namespace vyk::quillon
