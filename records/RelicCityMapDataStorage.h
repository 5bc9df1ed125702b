#pragma once
// The relic city map table ("RelicCityMap.bytes"): where each relic city lies
// on the map and which cells it covers, by the city's map id, and the map id
// of the city covering each cell. A cell's key packs its coordinates into one
// int32, x shifted left by 16 bits plus y, computed with wrap-around (the
// hash code of a map point): see `CellKey`.
//
// Fresh state: the storage holds two empty maps; a placement ids of 0, the
// location 0, 0 and an absent `OverlappedTiles` array.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/SerializablePoint2D.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct RelicCityMapData {
  int32_t RelicCityId = 0;    // the city's id on the map
  int32_t RelicCityGdId = 0;  // the `Id` of the city's row in the relic city table
  library::SerializablePoint2D Location;
  std::optional<std::vector<library::SerializablePoint2D>> OverlappedTiles;  // the cells the city covers

  // A placement of the definition named by pReference: its id is the strict reference id
  // (CSVToJSONUtil::GetStringHash; an empty reference throws ZeroHashError); the cells are
  // copied. (The record stays an aggregate, so this is a named maker.)
  static RelicCityMapData FromReference(int32_t pRelicCityId, std::string_view pReference,
                                        library::SerializablePoint2D pLocation,
                                        const std::vector<library::SerializablePoint2D>& pOverlappedTiles);
};

struct RelicCityMapDataStorage {
  Map<int32_t, std::optional<RelicCityMapData>> relicCityById;
  Map<int32_t, int32_t> mapCoordToRelicCityId;  // cell key -> map id of the city

  // The key of cell (x, y) in `mapCoordToRelicCityId`: (x << 16) + y on 32 bits, wrapping.
  static constexpr int32_t CellKey(int32_t x, int32_t y) noexcept {
    return static_cast<int32_t>((static_cast<uint32_t>(x) << 16U) + static_cast<uint32_t>(y));
  }
};

}  // namespace vyk::quillon::data
