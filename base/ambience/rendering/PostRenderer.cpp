/*
 * Gives each rendered image one random step of noise before drawing it through the material. The
 * noise offsets and the jolt keep their state in the material's own properties and are read back
 * on every step, while the bar's timer and drift live in the component's fields. UpdateNoise has
 * to run before the blit for the image to show the new values.
 */
#include "base/ambience/rendering/PostRenderer.h"

#include <cmath>

#include "platform/engine/Graphics.h"
#include "platform/engine/Random.h"

namespace vyk::quillon {

void PostRenderer::Awake() {
  if (_material == nullptr) return;
  _material->SetFloat("_OffsetPosY", 0);
  _material->SetFloat("_OffsetPosX", 0);
  _material->SetFloat("_OffsetDistortion", 480);
}

void PostRenderer::UpdateNoise() {
  engine::Material* material = _material.get();
  if (material == nullptr) return;
  using engine::Random;
  material->SetFloat("_OffsetNoiseX", std::fmod(material->GetFloat("_OffsetNoiseX") +
                                                    Random::Range(0.0f, material->GetFloat("_OffsetNoiseXRange")),
                                                100.0f));
  material->SetFloat("_OffsetNoiseY", std::fmod(material->GetFloat("_OffsetNoiseY") +
                                                    Random::Range(0.0f, material->GetFloat("_OffsetNoiseYRange")),
                                                100.0f));
  material->SetFloat("_NoiseBreakVar", Random::Range(0.0f, 1.0f));

  // A running bar moves on, a bar that has used up its stay time is switched off, and only
  // otherwise can a roll above 0.99 start a new one. With a stay time of 30 the bar is set up on
  // one image, drifts on the next 30 and is cleared on the one after that.
  if (verNoiseAnimated == 1 && verNoiseCounter < verNoiseStayTime) {
    verNoiseCounter += 1;
    verNoiseOldPosX += verNoiseMovingSpeed;
    material->SetFloat("_VerNoisePosX", verNoiseOldPosX);
  } else if (verNoiseAnimated == 1) {
    verNoiseAnimated = 0;
    material->SetFloat("_VerNoiseFlag", 0);
  } else if (Random::Range(0.0f, 1.0f) > 0.99f) {
    verNoiseStayTime = 30;
    verNoiseCounter = 0;
    verNoiseOldPosX = Random::Range(0.0f, 1.0f);
    verNoiseMovingSpeed = Random::Range(-0.001f, 0.001f);
    material->SetFloat("_VerNoisePosX", verNoiseOldPosX);
    material->SetFloat("_VerNoiseFlag", 1);
    verNoiseAnimated = 1;
  } else {
    verNoiseAnimated = 0;
    material->SetFloat("_VerNoiseFlag", 0);
  }

  // Only a value of exactly 0 lets a new jolt be rolled.
  const float jolt = material->GetFloat("_OffsetPosY");
  if (jolt > 0) {
    material->SetFloat("_OffsetPosY", jolt - Random::Range(0.0f, jolt));
  } else if (jolt < 0) {
    material->SetFloat("_OffsetPosY", jolt + Random::Range(0.0f, -jolt));
  } else if (Random::Range(0, 150) == 1) {
    material->SetFloat("_OffsetPosY", Random::Range(-0.5f, 0.5f));
  }
}

void PostRenderer::OnRenderImage(const engine::RenderTexture* pSource, const engine::RenderTexture* pDestination) {
  UpdateNoise();
  engine::Graphics::Blit(pSource, pDestination, _material.get());
}

}  // namespace vyk::quillon
