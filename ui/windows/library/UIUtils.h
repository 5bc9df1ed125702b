#pragma once
// UIUtils: the UI helpers' sprite swap by name. The temporary sprite system installs the function
// that ChangeImageSprite calls; without one installed the call changes nothing and answers false.
// It also keeps the three UI shaders found by name at UI start-up (none for a name not found, and
// none before InitShaders), and finds the angle equal to a target modulo 360 nearest to an origin.
//
// Main thread only.

#include <functional>
#include <string>

namespace vyk::engine {
class Image;
class Shader;
}

namespace vyk::quillon {

struct UIUtils {
  using SpriteSwap = std::function<bool(engine::Image*, const std::string&)>;

  static bool ChangeImageSprite(engine::Image* pImage, const std::string& pNewSpriteName);
  static void SetSpriteSwap(SpriteSwap pSwap);

  static void InitShaders(const std::string& pGreyShaderName, const std::string& pDesaturationShaderName,
                          const std::string& pNormalShaderName);
  static const engine::Shader* GetNormalUIShader() { return Shaders().normal; }
  static const engine::Shader* GetGreyscaleUIShader() { return Shaders().greyscale; }
  static const engine::Shader* GetColorDesaturationShader() { return Shaders().desaturation; }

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
