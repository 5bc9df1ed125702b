/*
 * Offers stateless helpers for cameras, angles, canvases and rects, beside two pieces of
 * process-wide state: the installed sprite swap and the shaders found by name. Both live in
 * function-local statics reached through Swap and Shaders, so they are built on first use.
 * CreateUI installs the two definitions and then lets the assets definition build the root.
 */
#include "ui/windows/library/UIUtils.h"

#include <cmath>
#include <utility>

#include "log/Debug.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Shader.h"
#include "ui/windows/library/SpriteDefinition.h"
#include "ui/windows/library/UIAssetsDefinition.h"

namespace vyk::quillon {

UIUtils::SpriteSwap& UIUtils::Swap() {
  static SpriteSwap swap;
  return swap;
}

bool UIUtils::ChangeImageSprite(engine::Image* pImage, const std::string& pNewSpriteName) {
  const SpriteSwap& swap = Swap();
  // Calling an empty std::function throws, hence the test first.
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

std::shared_ptr<engine::RenderTexture> UIUtils::GetRenderTextureFromCamera(engine::Camera* pCamera) {
  if (pCamera == nullptr) return nullptr;
  return RenderCameraOnce(pCamera, pCamera->pixelWidth(), pCamera->pixelHeight(), 24, engine::RenderTextureFormat::Default, 2, 0);
}

std::shared_ptr<engine::RenderTexture> UIUtils::RenderCameraOnce(engine::Camera* pCamera, int32_t pWidth, int32_t pHeight,
                                                                 int32_t pDepth, engine::RenderTextureFormat pFormat,
                                                                 int32_t pAntiAliasing, int32_t pAnisoLevel) {
  if (pCamera == nullptr) return nullptr;
  auto texture = std::make_shared<engine::RenderTexture>(pWidth, pHeight, pDepth, pFormat);
  texture->antiAliasing = pAntiAliasing;
  texture->anisoLevel = pAnisoLevel;
  const bool depthOnly = pCamera->clearFlags == engine::CameraClearFlags::Depth;
  // Saved before the override below, since the restore after rendering needs it.
  const engine::Color background = pCamera->backgroundColor;
  // A depth-only clear would leave the colour of the new texture uncleared, so such a camera
  // clears to transparent black for this one render.
  if (depthOnly) {
    pCamera->clearFlags = engine::CameraClearFlags::SolidColor;
    pCamera->backgroundColor = engine::Color{0, 0, 0, 0};
  }
  pCamera->targetTexture = texture;
  pCamera->Render();
  pCamera->targetTexture = nullptr;
  if (depthOnly) {
    pCamera->clearFlags = engine::CameraClearFlags::Depth;
    pCamera->backgroundColor = background;
  }
  return texture;
}

engine::GameObject* UIUtils::CreateUI(std::shared_ptr<UIAssetsDefinition> pAssetsDefinition,
                                      std::shared_ptr<SpriteDefinition> pSpritesDefinition) {
  Debug::LogWarning("", "UIUtils.CreateUI is depreciated!");
  UIAssetsDefinition::SetInstance(std::move(pAssetsDefinition));
  SpriteDefinition::SetInstance(std::move(pSpritesDefinition));
  // The parameter has been moved from, so the definition is read back through Instance. If it is
  // null no root is built, but the sprite definition stays installed.
  const auto& assets = UIAssetsDefinition::Instance();
  return assets ? assets->CreateUI() : nullptr;
}

float UIUtils::GetClosestAngleToMatchTarget(float pOrigin, float pTarget) {
  // fmod keeps the sign and yields a value between -360 and 360, so one correction by a full turn
  // is enough. Origin 350 and target 10 give -340, corrected to 20, and the result is 370; the
  // result is not wrapped into 0 to 360.
  float difference = std::fmod(pTarget - pOrigin, 360.0f);
  if (difference < -180.0f) difference += 360.0f;
  if (difference > 180.0f) difference -= 360.0f;
  return pOrigin + difference;
}

engine::Canvas* UIUtils::RootCanvasOf(const engine::GameObject* pObject) {
  engine::Canvas* root = nullptr;
  for (const engine::Transform* at = pObject != nullptr ? pObject->transform() : nullptr; at != nullptr; at = at->parent()) {
    // The climb goes on after a hit, so a canvas further up replaces one found lower down.
    if (auto* canvas = at->gameObject()->GetComponent<engine::Canvas>()) root = canvas;
  }
  return root;
}

void UIUtils::FillParent(engine::RectTransform* pRect) {
  if (pRect == nullptr) return;
  pRect->SetAnchorMin({0, 0});
  pRect->SetAnchorMax({1, 1});
  pRect->SetOffsetMin({0, 0});
  pRect->SetOffsetMax({0, 0});
}

}  // namespace vyk::quillon
