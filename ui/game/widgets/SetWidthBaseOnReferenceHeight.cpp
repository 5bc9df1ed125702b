/*
 * Works out a width from the screen's proportions and sets it as the element's minimum width at
 * start, or leaves the element alone when WidthFor returns no value.
 */
#include "ui/game/widgets/SetWidthBaseOnReferenceHeight.h"

#include "platform/engine/Screen.h"

namespace vyk::quillon {

std::optional<float> SetWidthBaseOnReferenceHeight::WidthFor(int32_t pReference, float pRatio, int32_t pScreenWidth,
                                                            int32_t pScreenHeight) {
  if (pScreenHeight == 0) return std::nullopt;
  // 32-bit arithmetic as the engine does it: the product wraps, the quotient truncates.
  const auto product = static_cast<int32_t>(static_cast<uint32_t>(pReference) * static_cast<uint32_t>(pScreenWidth));
  // This one quotient does not fit in 32 bits and is undefined in C++, so the wrapped product
  // stands in for it.
  if (product == INT32_MIN && pScreenHeight == -1) return pRatio * static_cast<float>(product);
  // A reference of 1000 on a 1920 x 1080 screen gives 1920000 / 1080 = 1777, truncated before
  // Ratio is applied.
  return pRatio * static_cast<float>(product / pScreenHeight);
}

void SetWidthBaseOnReferenceHeight::Start() {
  engine::LayoutElement* element = Layout.Get();
  if (element == nullptr) return;
  const std::optional<float> width = WidthFor(FixedHeightReference, Ratio, engine::Screen::width(), engine::Screen::height());
  if (width) element->SetMinWidth(*width);
}

}  // namespace vyk::quillon
