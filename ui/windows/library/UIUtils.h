#pragma once
// UIUtils: the UI helpers' sprite swap by name, the stretch of an element over its parent and the
// root canvas of an object. The temporary sprite system installs the function
// that ChangeImageSprite calls; without one installed the call changes nothing and answers false.
// It also keeps the three UI shaders found by name at UI start-up (none for a name not found, and
// none before InitShaders), and finds the angle equal to a target modulo 360 nearest to an origin.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/RenderTexture.h"

namespace vyk::engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Shader;
}

namespace vyk::quillon {

class SpriteDefinition;
class UIAssetsDefinition;

struct UIUtils {
  using SpriteSwap = std::function<bool(engine::Image*, const std::string&)>;

  static bool ChangeImageSprite(engine::Image* pImage, const std::string& pNewSpriteName);
  static void SetSpriteSwap(SpriteSwap pSwap);

  static void InitShaders(const std::string& pGreyShaderName, const std::string& pDesaturationShaderName,
                          const std::string& pNormalShaderName);
  static const engine::Shader* GetNormalUIShader() { return Shaders().normal; }
  static const engine::Shader* GetGreyscaleUIShader() { return Shaders().greyscale; }
  static const engine::Shader* GetColorDesaturationShader() { return Shaders().desaturation; }

  // Renders the camera once into a new texture of its pixel size (24 bits of depth, the default
  // format, anti-aliasing 2, anisotropic level 0); the caller owns it. Null without a camera.
  static std::shared_ptr<engine::RenderTexture> GetRenderTextureFromCamera(engine::Camera* pCamera);
  // The same with the texture's settings given. A camera that clears to depth only is rendered
  // over transparent black and gets its clearing back; the camera's target is the screen again
  // afterwards.
  static std::shared_ptr<engine::RenderTexture> RenderCameraOnce(engine::Camera* pCamera, int32_t pWidth, int32_t pHeight,
                                                                 int32_t pDepth, engine::RenderTextureFormat pFormat,
                                                                 int32_t pAntiAliasing, int32_t pAnisoLevel);

  // Builds the UI library's root (developer entry scenes and the library's UI tests only): the
  // definitions become the process-wide ones, then the assets definition's CreateUI. Logs that
  // it is deprecated.
  static engine::GameObject* CreateUI(std::shared_ptr<UIAssetsDefinition> pAssetsDefinition,
                                      std::shared_ptr<SpriteDefinition> pSpritesDefinition);

  // Anchors (0, 0) to (1, 1) and zero offsets: the element covers its parent exactly. Nothing
  // for none.
  static void FillParent(engine::RectTransform* pRect);
  // The topmost canvas of the object's chain of parents (the object itself included); none
  // without a canvas or without an object.
  static engine::Canvas* RootCanvasOf(const engine::GameObject* pObject);

  // In degrees: the angle equal to pTarget modulo 360 that lies nearest to pOrigin (-180 and 180
  // away are both kept as they come).
  static float GetClosestAngleToMatchTarget(float pOrigin, float pTarget);

 private:
  struct UIShaders {
    const engine::Shader* normal = nullptr;
    const engine::Shader* greyscale = nullptr;
    const engine::Shader* desaturation = nullptr;
  };
  static SpriteSwap& Swap();
  static UIShaders& Shaders();
};

}  // namespace vyk::quillon
