#pragma once
// LightmapGameData: the baked lighting of object templates ("LightmapData.bytes", the Lightmap
// table of IGameData): per template and per renderer inside it, the scale and offset into the
// lightmap atlas, which the renderer lightmap setter restores after instantiating a template.
//
// Guarantees:
//   - GetLightmapData writes the stored scale and offset and answers true when the template and
//     the renderer are both listed; otherwise it writes (1, 1, 1, 1) and answers false.
//   - The map copies handed out are new maps: changing them leaves the table unchanged.
//   - Renderer entries are equal when their RendererId is (their hash is the id); templates
//     when their TemplateId is.
//   - Create throws GameDataLoadError when the file does not decode.
//
// Built on a loader pool thread; read only on the main thread; nothing changes after Create.

#include <cstdint>
#include <cstddef>
#include <memory>
#include <string>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/SerializableVector4.h"
#include "platform/engine/GameObject.h"
#include "records/LightmapDataStorage.h"

namespace vyk::quillon {

class LightmapDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LightmapGameData final {
 public:
  static constexpr std::string_view SCENE_LIGHTMAP_PREFIX = "scene_lightmap_";

  explicit LightmapGameData(data::LightmapDataStorage pStorage) : dataStorage(std::move(pStorage)) {}

  static std::shared_ptr<const LightmapGameData> Create(const std::string& pBinaryData);

  bool GetLightmapData(std::string_view pTemplateId, int32_t pRendererId, library::SerializableVector4& pScaleOffset) const;
  // A hint for a log line about a template without lightmap data; pObjectName is null when no
  // object has the id.
  static std::string GetExtraLogData(const std::string* pObjectName, std::string_view pTemplateId);

  // Lightmapped templates come with their scenes: no template object is kept here.
  engine::GameObject* GetTemplateAsset(std::string_view /*pTemplateId*/) const { return nullptr; }
  const data::TemplateLightmapData* GetTemplateLightmapData(std::string_view pTemplateId) const;
  data::Map<std::string, std::optional<data::TemplateLightmapData>> GetLighmapDataAsDictionary() const;
  size_t RowCount() const { return dataStorage.lightmapDataMap ? dataStorage.lightmapDataMap->size() : 0; }
  static data::Map<int32_t, std::optional<data::RendererLightmapData>> GetRendererLightmapData(
      const data::TemplateLightmapData& pTemplate);
  static const data::RendererLightmapData* GetRendererLightmapData(const data::TemplateLightmapData& pTemplate,
                                                                  int32_t pRendererId);

  // A template of these renderers, in sequence order; a renderer id that repeats throws
  // LightmapDataError naming it.
  static data::TemplateLightmapData MakeTemplate(std::string pTemplateId,
                                                 const std::vector<data::RendererLightmapData>& pRenderers);

  // The identity rules of the two records.
  static bool Equals(const data::RendererLightmapData& a, const data::RendererLightmapData& b) {
    return a.RendererId == b.RendererId;
  }
  static int32_t GetHashCode(const data::RendererLightmapData& pRenderer) { return pRenderer.RendererId; }
  static bool Equals(const data::TemplateLightmapData& a, const data::TemplateLightmapData& b) {
    return a.TemplateId == b.TemplateId;
  }

 private:
  data::LightmapDataStorage dataStorage;
};

}  // namespace vyk::quillon
