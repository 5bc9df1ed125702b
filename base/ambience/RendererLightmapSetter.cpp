/*
 * Gives a renderer its part of the lightmap, either as an index and scale-offset on the renderer
 * or as transformed coordinates written into a mesh. SetLightmap looks up the scale-offset and
 * chooses the way by drawLightmapUVInToMesh. The mesh way uses two static maps under MeshKey: one
 * holds the baked mesh, shared by setters with the same key, the other the coordinates from before
 * the transform.
 */
#include "base/ambience/RendererLightmapSetter.h"

#include <typeinfo>

#include "data/core/LightmapGameData.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Renderer.h"

namespace vyk::quillon {

std::map<std::string, std::shared_ptr<engine::Mesh>>& RendererLightmapSetter::lMCoordToMeshInstance() {
  static std::map<std::string, std::shared_ptr<engine::Mesh>> meshes;
  return meshes;
}

std::map<std::string, std::vector<engine::Vector2>>& RendererLightmapSetter::templateIDToMeshUV2() {
  static std::map<std::string, std::vector<engine::Vector2>> uv2;
  return uv2;
}

std::shared_ptr<engine::Mesh> RendererLightmapSetter::BakedMesh(const std::string& pKey) {
  const auto& meshes = lMCoordToMeshInstance();
  // Uses find, so asking for a key that was never baked adds no empty entry.
  auto it = meshes.find(pKey);
  return it == meshes.end() ? nullptr : it->second;
}

bool RendererLightmapSetter::SetLightmap(const LightmapGameData* pLightmapData) {
  auto* renderer = GetComponent<engine::Renderer>();
  // Compares the exact type, so a renderer class derived from MeshRenderer keeps its shadow
  // settings. This runs before the checks below and so takes effect even when false is returned.
  if (renderer != nullptr && typeid(*renderer) == typeid(engine::MeshRenderer)) {
    renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    renderer->receiveShadows = false;
  }
  if (pLightmapData == nullptr || renderer == nullptr || TemplateId.empty()) return false;
  library::SerializableVector4 scaleOffset;
  // A template or renderer the table lacks gives (1, 1, 1, 1): applied all the same.
  pLightmapData->GetLightmapData(TemplateId, RendererId, scaleOffset);
  if (drawLightmapUVInToMesh) {
    UpdateLightmapUV(scaleOffset, false);
  } else {
    renderer->SetLightmapIndex(0);
    renderer->lightmapScaleOffset = scaleOffset.ToVector4();
  }
  return true;
}

void RendererLightmapSetter::UpdateLightmapUV(const library::SerializableVector4& pScaleOffset, bool checkOnly) {
  auto* filter = GetComponent<engine::MeshFilter>();
  if (filter == nullptr || checkOnly) return;
  const std::string key = MeshKey();
  auto& meshes = lMCoordToMeshInstance();
  auto it = meshes.find(key);
  // The first setter of a key bakes the mesh; later ones take it as it is, and their own
  // pScaleOffset is not read.
  if (it == meshes.end()) {
    std::shared_ptr<engine::Mesh> instance = filter->mesh();
    it = meshes.emplace(key, instance).first;
    UpdateMeshUV2(key, *instance, pScaleOffset);
  }
  filter->SetSharedMesh(it->second);
  // The mesh coordinates now include the scale and offset, so the renderer must not apply them a
  // second time.
  ClearLightmapRendererData();
}

void RendererLightmapSetter::UpdateMeshUV2(const std::string& pKey, engine::Mesh& pMesh,
                                           const library::SerializableVector4& pScaleOffset) {
  auto& stored = templateIDToMeshUV2();
  // try_emplace keeps an entry already there, so the transform starts from the first coordinates
  // stored under the key and never from transformed ones.
  auto uv2 = stored.try_emplace(pKey, pMesh.uv2).first;
  if (lmuv.empty()) lmuv.resize(uv2->second.size());
  for (size_t i = 0; i < lmuv.size(); ++i) {
    // The stored set may be shorter than coordinates this component already had.
    const engine::Vector2 uv = i < uv2->second.size() ? uv2->second[i] : engine::Vector2{};
    // x and y scale, z and w shift: (0.5, 0.25, 0.1, 0.2) takes the point (1, 1) to (0.6, 0.45).
    lmuv[i] = engine::Vector2{pScaleOffset.z + pScaleOffset.x * uv.x, pScaleOffset.w + pScaleOffset.y * uv.y};
  }
  pMesh.uv2 = lmuv;
}

void RendererLightmapSetter::ClearLightmapRendererData() {
  if (auto* renderer = GetComponent<engine::Renderer>()) {
    // Scale 1 and offset 0 leave coordinates unchanged.
    renderer->lightmapScaleOffset = engine::Vector4{1, 1, 0, 0};
    renderer->SetLightmapIndex(-1);
  }
}

void RendererLightmapSetter::PrintLightmapSettings(const LightmapGameData* pLightmapData) const {
  if (pLightmapData == nullptr) {
    engine::EngineLog::DeviceDebugLogError("Could not load Lightmap data!");
    return;
  }
  library::SerializableVector4 scaleOffset;
  // Looks the values up afresh, so it prints what the table gives, not what the renderer currently
  // holds.
  pLightmapData->GetLightmapData(TemplateId, RendererId, scaleOffset);
  engine::EngineLog::DeviceDebugLog("Renderer Id: " + std::to_string(RendererId) + "\nScale Offset: (" +
                                    std::to_string(scaleOffset.x) + ", " + std::to_string(scaleOffset.y) + ", " +
                                    std::to_string(scaleOffset.z) + ", " + std::to_string(scaleOffset.w) + ")");
}

}  // namespace vyk::quillon
