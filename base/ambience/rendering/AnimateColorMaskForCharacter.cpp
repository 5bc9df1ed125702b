/*
 * Fades a mask weight on a shared material frame by frame, using the renderer that was looked up
 * on enabling.
 */
#include "base/ambience/rendering/AnimateColorMaskForCharacter.h"

#include "platform/engine/Asset.h"

namespace vyk::quillon {

void AnimateColorMaskForCharacter::OnEnable() {
  progress = 0;
  engine::GameObject* container = CommanderContainer.Get();
  // Looked up once per enabling; if none is found, Update returns before progress grows.
  commanderRenderer = container != nullptr ? container->GetComponentInChildren<engine::SkinnedMeshRenderer>() : nullptr;
}

void AnimateColorMaskForCharacter::Update() {
  if (CommanderContainer.Get() == nullptr || progress >= 1) return;
  engine::SkinnedMeshRenderer* renderer = commanderRenderer.Get();
  if (renderer == nullptr) return;
  // At the default 0.01 the fade takes about 100 frames.
  progress += animationSpeed;
  if (const auto& material = renderer->sharedMaterialObject()) material->SetFloat("_MaskWeight", 1 - progress);
}

}  // namespace vyk::quillon
