#pragma once
// The decoration table ("DecorationData.bytes"): the decorative objects of
// the world map (a position and a decoration id each), the template name of
// every decoration id, and the size of the map in cells.
//
// Fresh state: `DecorationData` and `decorationMetaData` are absent and
// `MapSize` is 0, 0; a decoration and its metadata hold zeros and absent
// texts. A decoded file keeps the decorations in file order: the reader
// appends every run of their field to one sequence.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/SerializablePoint2D.h"
#include "core/SerializableVector3.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

// One decorative object on the map.
struct DecorationData {
  library::SerializableVector3 Position;
  int32_t DecorationId = 0;  // the key into `decorationMetaData`
};

// What one decoration id shows.
struct DecorationMetaData {
  Text TemplateName;  // the stored object template that shows the decoration
  int32_t DecorationId = 0;
};

struct DecorationDataStorage {
  std::optional<std::vector<::vyk::quillon::data::DecorationData>> DecorationData;
  std::optional<Map<int32_t, std::optional<DecorationMetaData>>> decorationMetaData;
  library::SerializablePoint2D MapSize;  // the map's size in cells
};

}  // namespace vyk::quillon::data
