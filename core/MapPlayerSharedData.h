#pragma once
// MapPlayerSharedData: the world map's published record of the local player's base and realm,
// under KEY in the data centre. The map publishes it once the player's base is known; readers
// that run earlier find no record and take realm 0 (CurrentRealmOf).
//
// HasPlayerBaseLocation is true when a location exists and neither coordinate of its cell is -1.
// The location object stays the same while the base moves, so a reader holding it sees the new
// cell.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/IDataCenter.h"
#include "core/IMapLocation.h"
#include "core/Point2D.h"
#include "core/TypeName.h"

namespace vyk::quillon {

class MapPlayerSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.MapPlayerSharedData";

  virtual ~MapPlayerSharedData() = default;
  virtual bool HasPlayerBaseLocation() const = 0;
  // The base's location, none before it was first known.
  virtual std::shared_ptr<const IMapLocation> GetPlayerBaseLocation() const = 0;
  // The id of the realm the player's base is in.
  virtual int32_t GetPlayerCurrentRealm() const = 0;
  // The map cell of the player's base location; none while the base has no location.
  virtual std::optional<library::Point2D> GetPlayerBaseCell() const {
    if (!HasPlayerBaseLocation()) return std::nullopt;
    const auto location = GetPlayerBaseLocation();
    return location ? std::optional<library::Point2D>(location->Cell()) : std::nullopt;
  }

  // The published record's realm; 0 without a data centre or while no record is published.
  static int32_t CurrentRealmOf(library::IDataCenter* pDataCenter) {
    if (pDataCenter == nullptr) return 0;
    const auto record = pDataCenter->GetData<MapPlayerSharedData>(KEY);
    return record ? record->GetPlayerCurrentRealm() : 0;
  }
};
VYK_TYPE_NAME(MapPlayerSharedData, "VYK.Quillon.MapPlayerSharedData")

}  // namespace vyk::quillon
