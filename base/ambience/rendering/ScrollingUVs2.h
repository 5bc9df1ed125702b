#pragma once
// ScrollingUVs2: scrolls a texture (and its bump map) of one of the renderer's materials. When
// enabled it caches, once, the own renderer and that renderer's own copy of the material at
// materialIndex (an index the renderer lacks caches nothing), and the property ids of textureName
// and bumpName. Each frame after the per-frame updates: uvOffset += uvAnimationRate * frame time
// (never wrapped); while the renderer is enabled the cached material's offset of textureName
// becomes uvOffset, and of bumpName too when ScrollBump. Destroy asks the engine to unload the
// cached material. A renderer destroyed since is skipped.
//
// Main thread only.

#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"

namespace vyk::quillon {

class ScrollingUVs2 final : public engine::Cloneable<ScrollingUVs2> {
 public:
  ScrollingUVs2() = default;
  // A copy takes the authored fields and caches its own renderer's material.
  ScrollingUVs2(const ScrollingUVs2& pOther);

  int materialIndex = 0;
  engine::Vector2 uvAnimationRate{1, 0};
  std::string textureName = "_MainTex";
  bool ScrollBump = true;
  std::string bumpName = "_BumpMap";
  engine::Vector2 uvOffset{0, 0};

  void Destroy();
  engine::Material* CachedMaterial() const { return cachedMaterial.get(); }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  std::shared_ptr<engine::Material> cachedMaterial;
  engine::Ref<engine::Renderer> cachedRenderer;
  int cachedMaterialId = 0;
  int cachedBumpId = 0;
};

}  // namespace vyk::quillon
