#include "base/ambience/LightmapUtil.h"

#include "app/services/IGameData.h"
#include "base/ambience/RendererLightmapSetter.h"
#include "data/core/LightmapGameData.h"
#include "platform/engine/GameObject.h"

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
  std::shared_ptr<const LightmapGameData> table = pGameData ? pGameData->Lightmap() : nullptr;
  SetLightmaps(pGameObj, table.get());
}

void LightmapUtil::SetLightmaps(engine::GameObject* pGameObj, const LightmapGameData* pLightmap) {
  if (pGameObj == nullptr) return;
  auto& list = lightmapSetterAuxiliarList();
  list.clear();
  const auto setters = pGameObj->GetComponentsInChildren<RendererLightmapSetter>(true);
  list.insert(list.end(), setters.begin(), setters.end());
  for (auto* setter : list) setter->SetLightmap(pLightmap);
  if (list.capacity() > LIGHTMAP_SETTER_LIST_CAPACITY) {
    list.clear();
    list.shrink_to_fit();
    list.reserve(LIGHTMAP_SETTER_LIST_CAPACITY);
  }
}

}  // namespace vyk::quillon
