#pragma once
// The editor's side of the lightmap bake, kept so that scenes and templates carry their records:
// SceneLightmapSetup (on a scene: whether template changes are applied at once, and the parents
// of the templates baked with it) and LightmapTemplateBake (on a baked template: the meshes it
// replaced). Neither does anything in the running client.
//
// LightmapTemplateBake::HasLightmap: whether a renderer reads an entry of the lightmaps (index 0
// to 254; -1 and 255 mean none).
//
// Main thread only.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class SceneLightmapSetup final : public engine::Cloneable<SceneLightmapSetup> {
 public:
  bool AutomaticallyApplyTemplateChanges = false;
  std::vector<engine::Ref<engine::Transform>> TemplateParents;
};

class LightmapTemplateBake final : public engine::Cloneable<LightmapTemplateBake> {
 public:
  std::vector<engine::Ref<engine::Object>> _originalMeshReferences;

  static bool HasLightmap(const engine::Renderer* pRenderer) { return pRenderer != nullptr && HasLightmap(pRenderer->lightmapIndex()); }
  static bool HasLightmap(int pLightmapIndex) { return pLightmapIndex >= 0 && pLightmapIndex <= 254; }
};

}  // namespace vyk::quillon
