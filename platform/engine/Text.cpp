#include "platform/engine/Text.h"

namespace vyk::engine {

TextLayout Text::GetLayout() const {
  Rect rect;
  if (const auto* rectTransform = gameObject() ? dynamic_cast<const RectTransform*>(gameObject()->transform()) : nullptr) {
    rect = rectTransform->rect();
  }
  return LayOutText(text_, static_cast<float>(fontSize_), rect);
}

}  // namespace vyk::engine
