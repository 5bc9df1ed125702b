/*
 * Finds a renderer's lightmap scale and offset in two steps, template then renderer, and also
 * builds templates and the text added to log messages. The template map, a template's renderer map
 * and single rows can each be absent, and the pointer lookups answer null for all of these. Those
 * pointers lead into the data searched, while the methods that answer whole maps copy them.
 */
#include "data/core/LightmapGameData.h"

#include "data/core/TableFile.h"

namespace vyk::quillon {

std::shared_ptr<const LightmapGameData> LightmapGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const LightmapGameData>(DecodeTableFile<data::LightmapDataStorage>(pBinaryData));
}

const data::TemplateLightmapData* LightmapGameData::GetTemplateLightmapData(std::string_view pTemplateId) const {
  if (!dataStorage.lightmapDataMap) return nullptr;
  auto found = dataStorage.lightmapDataMap->find(pTemplateId);
  // The end test must come first, since found->second may be read only on a real entry.
  return found == dataStorage.lightmapDataMap->end() || !found->second ? nullptr : &*found->second;
}

const data::RendererLightmapData* LightmapGameData::GetRendererLightmapData(const data::TemplateLightmapData& pTemplate,
                                                                           int32_t pRendererId) {
  if (!pTemplate.rendererData) return nullptr;
  auto found = pTemplate.rendererData->find(pRendererId);
  return found == pTemplate.rendererData->end() || !found->second ? nullptr : &*found->second;
}

// On a miss pScaleOffset is still written, with 1 in all four parts, so the caller never keeps an
// old value; only the false result tells a miss from a stored row.
bool LightmapGameData::GetLightmapData(std::string_view pTemplateId, int32_t pRendererId,
                                       library::SerializableVector4& pScaleOffset) const {
  const auto* templateData = GetTemplateLightmapData(pTemplateId);
  const auto* renderer = templateData ? GetRendererLightmapData(*templateData, pRendererId) : nullptr;
  if (renderer == nullptr) {
    pScaleOffset = library::SerializableVector4(1.0F, 1.0F, 1.0F, 1.0F);
    return false;
  }
  pScaleOffset = renderer->lightmapScaleOffset;
  return true;
}

std::string LightmapGameData::GetExtraLogData(const std::string* pObjectName, std::string_view pTemplateId) {
  // The prefix is tested before the object name, so a name passed along with a scene template is
  // ignored.
  if (pTemplateId.starts_with(SCENE_LIGHTMAP_PREFIX)) {
    return ". Please check lightmap for scene " + std::string(pTemplateId.substr(SCENE_LIGHTMAP_PREFIX.size()));
  }
  if (pObjectName != nullptr) return ". Object: " + *pObjectName;
  return ". No object has the id " + std::string(pTemplateId);
}

data::TemplateLightmapData LightmapGameData::MakeTemplate(std::string pTemplateId,
                                                         const std::vector<data::RendererLightmapData>& pRenderers) {
  data::TemplateLightmapData made;
  made.TemplateId = pTemplateId;
  // Creates the map even for an empty pRenderers, so the result has an empty map, not an absent
  // one.
  made.rendererData.emplace();
  for (const auto& renderer : pRenderers) {
    // try_emplace leaves the first entry in place and reports false for a repeated id, so a second
    // renderer 7 throws and is not silently lost.
    if (!made.rendererData->try_emplace(renderer.RendererId, renderer).second) {
      throw LightmapDataError("Lightmap template '" + pTemplateId + "': the renderer " +
                              std::to_string(renderer.RendererId) + " is listed twice");
    }
  }
  return made;
}

data::Map<std::string, std::optional<data::TemplateLightmapData>> LightmapGameData::GetLighmapDataAsDictionary() const {
  // An absent map becomes an empty one, so callers can iterate without a check; the copy is theirs
  // to change.
  return dataStorage.lightmapDataMap ? *dataStorage.lightmapDataMap
                                     : data::Map<std::string, std::optional<data::TemplateLightmapData>>{};
}

data::Map<int32_t, std::optional<data::RendererLightmapData>> LightmapGameData::GetRendererLightmapData(
    const data::TemplateLightmapData& pTemplate) {
  return pTemplate.rendererData ? *pTemplate.rendererData : data::Map<int32_t, std::optional<data::RendererLightmapData>>{};
}

}  // namespace vyk::quillon
