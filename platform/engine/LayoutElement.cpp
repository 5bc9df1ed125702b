#include "platform/engine/LayoutElement.h"

#include "platform/engine/RectTransform.h"

namespace vyk::engine {

void AspectRatioFitter::SetAspectRatio(float pValue) {
  aspectRatio_ = pValue;
  if (isActiveAndEnabled()) Apply();
}

void AspectRatioFitter::SetAspectMode(AspectMode pValue) {
  aspectMode_ = pValue;
  if (isActiveAndEnabled()) Apply();
}

void AspectRatioFitter::Apply() {
  auto* rect = gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
  if (rect == nullptr || aspectRatio_ <= 0) return;
  const Rect now = rect->rect();
  const Rect parent = rect->parentRect();
  const Vector2 span = rect->anchorMax() - rect->anchorMin();
  Vector2 size = rect->sizeDelta();
  if (aspectMode_ == AspectMode::WidthControlsHeight) {
    size.y = now.width / aspectRatio_ - parent.height * span.y;
  } else if (aspectMode_ == AspectMode::HeightControlsWidth) {
    size.x = now.height * aspectRatio_ - parent.width * span.x;
  } else {
    return;
  }
  rect->SetSizeDelta(size);
  ++applies_;
}

}  // namespace vyk::engine
