#pragma once
// AnimateColorMaskForCharacter: fades the colour mask of a commander model. When enabled,
// progress starts at 0 on the first skinned mesh renderer below CommanderContainer; each frame
// while progress < 1 it grows by animationSpeed (per frame, not per second) and the renderer's
// shared material gets "_MaskWeight" = 1 - progress (every renderer sharing it changes too).
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"

namespace vyk::quillon {

class AnimateColorMaskForCharacter : public engine::Cloneable<AnimateColorMaskForCharacter> {
 public:
  float animationSpeed = 0.01f;
  engine::Ref<engine::GameObject> CommanderContainer;

  float Progress() const { return progress; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float progress = 0;
  engine::Ref<engine::SkinnedMeshRenderer> commanderRenderer;
};

}  // namespace vyk::quillon
