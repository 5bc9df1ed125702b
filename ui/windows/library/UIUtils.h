#pragma once
// UIUtils: the UI helpers' sprite swap by name. The temporary sprite system installs the function
// that ChangeImageSprite calls; without one installed the call changes nothing and answers false.
//
// Main thread only.

#include <functional>
#include <string>

namespace vyk::engine {
class Image;
}

namespace vyk::quillon {

struct UIUtils {
  using SpriteSwap = std::function<bool(engine::Image*, const std::string&)>;

  static bool ChangeImageSprite(engine::Image* pImage, const std::string& pNewSpriteName);
  static void SetSpriteSwap(SpriteSwap pSwap);

 private:
  static SpriteSwap& Swap();
};

}  // namespace vyk::quillon
