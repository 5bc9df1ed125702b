#pragma once
// StaticTerrainData: one static terrain object placed on the world map (its
// position, rotation and scale, the map cells it covers, its terrain id and
// its kind). The values are always written, also when all zero; a fresh
// record is at the origin with no cells listed (the list is absent).

#include <cstdint>
#include <optional>
#include <vector>

#include "core/SerializablePoint2D.h"
#include "core/SerializableVector3.h"

namespace vyk::quillon::data {

struct StaticTerrainData {
  enum class StaticTerrainType : int32_t {
    Decorative = 0,
    RelicCitySlot = 1,
  };

  library::SerializableVector3 Position;
  library::SerializableVector3 Rotation;
  library::SerializableVector3 Scale;
  std::optional<std::vector<library::SerializablePoint2D>> OverlappedTiles;
  int32_t TerrainId = 0;
  StaticTerrainType TerrainType = StaticTerrainType::Decorative;
};

}  // namespace vyk::quillon::data
