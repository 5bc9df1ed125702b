#include "ui/windows/library/UIUtils.h"

#include <cmath>
#include <utility>

#include "platform/engine/Shader.h"

namespace vyk::quillon {

UIUtils::SpriteSwap& UIUtils::Swap() {
  static SpriteSwap swap;
  return swap;
}

bool UIUtils::ChangeImageSprite(engine::Image* pImage, const std::string& pNewSpriteName) {
  const SpriteSwap& swap = Swap();
  return swap ? swap(pImage, pNewSpriteName) : false;
}

void UIUtils::SetSpriteSwap(SpriteSwap pSwap) { Swap() = std::move(pSwap); }

UIUtils::UIShaders& UIUtils::Shaders() {
  static UIShaders shaders;
  return shaders;
}

void UIUtils::InitShaders(const std::string& pGreyShaderName, const std::string& pDesaturationShaderName,
                          const std::string& pNormalShaderName) {
  UIShaders& shaders = Shaders();
  shaders.normal = engine::Shader::Find(pNormalShaderName);
  shaders.greyscale = engine::Shader::Find(pGreyShaderName);
  shaders.desaturation = engine::Shader::Find(pDesaturationShaderName);
}

float UIUtils::GetClosestAngleToMatchTarget(float pOrigin, float pTarget) {
  float difference = std::fmod(pTarget - pOrigin, 360.0f);
  if (difference < -180.0f) difference += 360.0f;
  if (difference > 180.0f) difference -= 360.0f;
  return pOrigin + difference;
}

}  // namespace vyk::quillon
