#include "platform/engine/Graphic.h"

#include "platform/engine/Engine.h"

namespace vyk::engine {

void Graphic::CrossFadeColor(Vector4 pTarget, float pDuration, bool pIgnoreTimeScale, bool pUseAlpha) {
  if (!pUseAlpha) pTarget.w = color_.w;
  if (pDuration <= 0) {
    SetColor(pTarget);
    return;
  }
  fade_ = Fade{color_, pTarget, pDuration, 0, pIgnoreTimeScale};
}

void Graphic::Update() {
  if (!fade_) return;
  const Engine* engine = Engine::Current();
  if (engine == nullptr) return;
  fade_->elapsed += fade_->unscaled ? engine->time().unscaledDeltaTime() : engine->time().deltaTime();
  if (fade_->elapsed >= fade_->duration) {
    SetColor(fade_->to);
    return;
  }
  color_ = Lerp(fade_->from, fade_->to, fade_->elapsed / fade_->duration);
}

}  // namespace vyk::engine
