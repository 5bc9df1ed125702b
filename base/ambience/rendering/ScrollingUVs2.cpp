/*
 * Grows a UV offset with frame time and writes it into one cached material. OnEnable finds the
 * material and the property ids that LateUpdate then uses. The offset advances even while the
 * renderer is disabled, so scrolling resumes where it would have been.
 */
#include "base/ambience/rendering/ScrollingUVs2.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Shader.h"

namespace vyk::quillon {

// The cached fields stay at their defaults; if they were copied, OnEnable would find a material
// already set and the clone would scroll the original's.
ScrollingUVs2::ScrollingUVs2(const ScrollingUVs2& pOther)
    : Cloneable(pOther),
      materialIndex(pOther.materialIndex),
      uvAnimationRate(pOther.uvAnimationRate),
      textureName(pOther.textureName),
      ScrollBump(pOther.ScrollBump),
      bumpName(pOther.bumpName),
      uvOffset(pOther.uvOffset) {}

void ScrollingUVs2::OnEnable() {
  if (cachedMaterial == nullptr) {
    if (auto* renderer = GetComponent<engine::Renderer>()) {
      cachedRenderer = renderer;
      // Asking for materials() first gives the renderer its own copies, so the shared list read
      // next holds those.
      const auto copies = renderer->materials();
      if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < copies.size()) {
        cachedMaterial = renderer->sharedMaterials()[static_cast<size_t>(materialIndex)];
      }
    }
  }
  cachedMaterialId = engine::Shader::PropertyToID(textureName);
  cachedBumpId = engine::Shader::PropertyToID(bumpName);
}

void ScrollingUVs2::LateUpdate() {
  uvOffset = uvOffset + uvAnimationRate * gameObject()->engine().time().deltaTime();
  engine::Renderer* renderer = cachedRenderer.Get();
  if (renderer == nullptr || cachedMaterial == nullptr || !renderer->enabled()) return;
  cachedMaterial->SetTextureOffset(cachedMaterialId, uvOffset);
  if (ScrollBump) cachedMaterial->SetTextureOffset(cachedBumpId, uvOffset);
}

void ScrollingUVs2::Destroy() {
  if (cachedMaterial != nullptr) engine::Resources::UnloadAsset(cachedMaterial);
}

}  // namespace vyk::quillon
