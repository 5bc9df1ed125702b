/*
 * Hands a lightmap table to the setters under an object, and chooses the vector that shaders
 * decode lightmap colours with. Both SetLightmaps overloads end in the one taking a table, which
 * walks a static list shared by all calls, so a setter must not call back into it. The decoding
 * choice uses none of this and depends on engine state alone.
 */
#include "base/ambience/LightmapUtil.h"

#include "app/services/IGameData.h"
#include "base/ambience/RendererLightmapSetter.h"
#include "data/core/LightmapGameData.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LightmapSettings.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/Shader.h"

namespace vyk::quillon {

std::vector<RendererLightmapSetter*>& LightmapUtil::lightmapSetterAuxiliarList() {
  static std::vector<RendererLightmapSetter*> list = [] {
    std::vector<RendererLightmapSetter*> made;
    made.reserve(LIGHTMAP_SETTER_LIST_CAPACITY);
    return made;
  }();
  return list;
}

void LightmapUtil::SetLightmaps(engine::GameObject* pGameObj, const IGameData* pGameData) {
  // Held here so that the raw pointer passed on stays valid for the whole call.
  std::shared_ptr<const LightmapGameData> table = pGameData ? pGameData->Lightmap() : nullptr;
  SetLightmaps(pGameObj, table.get());
}

void LightmapUtil::SetLightmaps(engine::GameObject* pGameObj, const LightmapGameData* pLightmap) {
  if (pGameObj == nullptr) return;
  auto& list = lightmapSetterAuxiliarList();
  list.clear();
  const auto setters = pGameObj->GetComponentsInChildren<RendererLightmapSetter>(true);
  list.insert(list.end(), setters.begin(), setters.end());
  // A null table is passed on too: SetLightmap still adjusts a mesh renderer's shadows before it
  // returns.
  for (auto* setter : list) setter->SetLightmap(pLightmap);
  if (list.capacity() > LIGHTMAP_SETTER_LIST_CAPACITY) {
    // With 40 setters the list has grown past 32. Clearing keeps that capacity, and shrinking goes
    // by size, so the list must be emptied before it is shrunk and reserved again.
    list.clear();
    list.shrink_to_fit();
    list.reserve(LIGHTMAP_SETTER_LIST_CAPACITY);
  }
}

void LightmapUtil::SetLightmapShaderDecodingInstructions() {
  if (!engine::LightmapSettings::lightmaps().empty()) {
    const engine::Vector4 decode = engine::LightmapSettings::decodeInstructions();
    // Exactly the engine's "no decoding" value: fall through to the colour space's own.
    if (!(decode.x == 1 && decode.y == 1 && decode.z == 0 && decode.w == 0)) {
      engine::Shader::SetGlobalVector(LIGHTMAP_HDR_PROPERTY, decode);
      Debug::Log("Initialization", "Lightmap decoding vector " + engine::ToString(decode) + " copied from the engine");
      return;
    }
  }
  // Any colour space other than Gamma is treated as linear.
  const bool linear = engine::QualitySettings::desiredColorSpace() != engine::ColorSpace::Gamma;
  const engine::Vector4 decode = linear ? engine::Vector4(4.6f, 1, 0, 0) : engine::Vector4(2, 1, 0, 0);
  engine::Shader::SetGlobalVector(LIGHTMAP_HDR_PROPERTY, decode);
  Debug::Log("Initialization", "Lightmap decoding vector " + engine::ToString(decode) + " for the " +
                                   (linear ? "linear" : "gamma") + " colour space");
}

}  // namespace vyk::quillon
