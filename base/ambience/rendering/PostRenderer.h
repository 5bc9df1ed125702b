#pragma once
// PostRenderer: a full-screen noise pass after its camera renders. At creation the material's
// "_OffsetPosY" and "_OffsetPosX" are 0 and "_OffsetDistortion" 480. After each image: the noise
// offsets advance by a random share of their ranges (remainder 100, with the dividend's sign), a
// new break value, a vertical noise bar that now and then appears for 30 images and drifts, a
// vertical jolt that decays toward 0 without crossing it (and starts one time in 150 from 0),
// then the image goes through the material. Without a material the image is copied as it is.
//
// Main thread only.

#include <memory>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class PostRenderer : public engine::Cloneable<PostRenderer> {
 public:
  // Set in the scene.
  std::shared_ptr<engine::Material> _material;

  int verNoiseStayTime = 0;
  int verNoiseCounter = 0;
  float verNoiseOldPosX = 0;
  float verNoiseMovingSpeed = -0.001f;
  int verNoiseAnimated = 0;

  // One image's update of the material's noise values (the pass without the copy).
  void UpdateNoise();

 protected:
  void Awake() override;
  void OnRenderImage(const engine::RenderTexture* pSource, const engine::RenderTexture* pDestination) override;
};

}  // namespace vyk::quillon
