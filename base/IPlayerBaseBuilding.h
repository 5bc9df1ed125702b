#pragma once
// IPlayerBaseBuilding: one building of the player base as other features read it: its
// building type and level, the unique id under which the player document lists it, the slot
// it stands on and the client-clock moment its running upgrade ends.

#include <cstdint>

namespace vyk::quillon {

class IPlayerBaseBuilding {
 public:
  virtual ~IPlayerBaseBuilding() = default;
  virtual int32_t BuildingType() const = 0;
  virtual int32_t BuildingLevel() const = 0;
  virtual int64_t UniqueId() const = 0;
  virtual int32_t SlotId() const = 0;
  // Client-clock seconds at which the running upgrade ends (0 when none runs).
  virtual float UpgradeTimestamp() const = 0;
};

}  // namespace vyk::quillon
