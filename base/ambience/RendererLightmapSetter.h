#pragma once
// RendererLightmapSetter: the component on the object of a lightmapped renderer that restores the
// renderer's baked lighting after its template was instantiated: the lightmap table of the game
// data (data/core/LightmapGameData.h) gives the scale and offset of its lightmap coordinates under
// its TemplateId and RendererId.
//
// SetLightmap(table):
//   1. a mesh renderer (exactly that kind) on the object stops casting and receiving shadows,
//      whatever follows;
//   2. false, and nothing more, without a table, without a renderer or with an empty TemplateId;
//   3. the table's scale-offset for the ids, (1, 1, 1, 1) when it lists none;
//   4. drawLightmapUVInToMesh: the scaled coordinates go into one mesh copy per key (TemplateId
//      followed by RendererId in decimal, "tower_a3"), shared by every setter of that key, and the
//      renderer's own lightmap data is cleared (index -1, scale-offset (1, 1, 0, 0)); otherwise the
//      renderer reads lightmap 0 with that scale-offset;
//   5. true.
// The mesh copies and the first-seen second UV sets are kept per key for the life of the process.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SerializableVector4.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::engine {
class Mesh;
}

namespace vyk::quillon {

class LightmapGameData;

class RendererLightmapSetter final : public engine::Cloneable<RendererLightmapSetter> {
 public:
  std::string TemplateId;
  int32_t RendererId = 0;
  bool drawLightmapUVInToMesh = false;
  std::vector<engine::Vector2> lmuv;

  bool SetLightmap(const LightmapGameData* pLightmapData);
  // The engine log line of this renderer's entry, or the error "Could not load Lightmap data!".
  void PrintLightmapSettings(const LightmapGameData* pLightmapData) const;

  // The key of the shared mesh copies.
  std::string MeshKey() const { return TemplateId + std::to_string(RendererId); }
  // The mesh copy of a key, none before its first bake (tests, diagnostics).
  static std::shared_ptr<engine::Mesh> BakedMesh(const std::string& pKey);

 private:
  void UpdateLightmapUV(const library::SerializableVector4& pScaleOffset, bool checkOnly);
  void UpdateMeshUV2(const std::string& pKey, engine::Mesh& pMesh, const library::SerializableVector4& pScaleOffset);
  void ClearLightmapRendererData();

  static std::map<std::string, std::shared_ptr<engine::Mesh>>& lMCoordToMeshInstance();
  static std::map<std::string, std::vector<engine::Vector2>>& templateIDToMeshUV2();
};

}  // namespace vyk::quillon
