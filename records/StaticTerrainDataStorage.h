#pragma once
// The static terrain table ("StaticTerrainData.bytes"): the terrain objects
// placed on the world map, the presentation of each terrain id and the size
// of the map they lie on.
//
// Fresh state: no sequence of objects, no metadata map, a map size of 0 by 0.
// Metadata entries keep their file order; an entry without a value stays in
// the map with none.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/SerializablePoint2D.h"
#include "records/RecordTypes.h"
#include "records/StaticTerrainData.h"

namespace vyk::quillon::data {

// The presentation of one terrain id.
struct StaticTerrainMetaData {
  Text TemplateName;  // the stored object template that shows the terrain
  Text DisplayPackageGroupReference;
  int32_t TerrainId = 0;
};

struct StaticTerrainDataStorage {
  std::optional<std::vector<StaticTerrainData>> TerrainData;
  std::optional<Map<int32_t, std::optional<StaticTerrainMetaData>>> terrainMetaData;
  library::SerializablePoint2D MapSize;
};

}  // namespace vyk::quillon::data
