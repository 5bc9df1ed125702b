#pragma once
// The lightmap table ("LightmapData.bytes"): for every placed object
// template (by template id), the baked-lightmap scale and offset of each of
// its renderers (by renderer id). The map keys and the ids inside the rows
// are separate values: nothing ties them together.
//
// Fresh state: both maps and `TemplateId` are absent (a reader creates a map
// at its first entry, so a file without entries gives an absent map, not an
// empty one); a renderer has id 0 and the zero vector.

#include <cstdint>
#include <optional>
#include <string>

#include "core/SerializableVector4.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct RendererLightmapData {
  int32_t RendererId = 0;
  library::SerializableVector4 lightmapScaleOffset;  // scale x, y and offset x, y
  engine::Vector4 LighmapScaleOffset() const { return lightmapScaleOffset.ToVector4(); }
};

struct TemplateLightmapData {
  Text TemplateId;
  std::optional<Map<int32_t, std::optional<RendererLightmapData>>> rendererData;
};

struct LightmapDataStorage {
  std::optional<Map<std::string, std::optional<TemplateLightmapData>>> lightmapDataMap;
};

}  // namespace vyk::quillon::data
