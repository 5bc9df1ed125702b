#pragma once
// IPlayerBaseBuilding: a building of the player's base, as far as the condition checks read it:
// its building type and its current level. The player base's buildings implement it.

#include <cstdint>

namespace vyk::quillon {

class IPlayerBaseBuilding {
 public:
  virtual ~IPlayerBaseBuilding() = default;
  virtual int32_t BuildingType() const = 0;
  virtual int32_t BuildingLevel() const = 0;
};

}  // namespace vyk::quillon
