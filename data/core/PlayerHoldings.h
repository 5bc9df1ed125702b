#pragma once
// The least of the player's published holdings that the game data rules read: the inventory
// record (InventorySharedData) and the gear record (GearSharedData) with the gear pieces it
// hands out (IGearData). The inventory and gear services derive their shared-data records from
// these and publish them in the data centre under their KEYs; tests publish their own.
//
// Main thread only (shared-data records).

#include <cstdint>
#include <memory>

#include "core/TypeName.h"

namespace vyk::quillon {

class InventorySharedData {
 public:
  static constexpr const char* KEY = "InventorySharedData";
  virtual ~InventorySharedData() = default;
  // Whether the player's quantity of the obtainable is above 0.
  virtual bool DoesPlayerHaveObtainable(int32_t pObtainableType, int32_t pSubType) const = 0;
};
VYK_TYPE_NAME(InventorySharedData, "VYK.Quillon.InventorySharedData")

// One gear piece the player owns.
class IGearData {
 public:
  virtual ~IGearData() = default;
  virtual int32_t GearId() const = 0;  // the gear table id
  virtual int64_t UniqueId() const = 0;
  virtual int32_t Level() const = 0;
};

class GearSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.GearSharedData";
  virtual ~GearSharedData() = default;
  // The piece of that unique id, null when the player owns none.
  virtual std::shared_ptr<const IGearData> GetGear(int64_t pUniqueId) const = 0;
};
VYK_TYPE_NAME(GearSharedData, "VYK.Quillon.GearSharedData")

}  // namespace vyk::quillon
