#include "ui/windows/library/UIUtils.h"

#include <utility>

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

}  // namespace vyk::quillon
