#include "platform/engine/RawImage.h"

#include "platform/engine/RectTransform.h"

namespace vyk::engine {

void RawImage::SetNativeSize() {
  if (!texture_) return;
  auto* rectTransform = gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
  if (rectTransform == nullptr) return;
  // The size delta that gives the rectangle the texture's size with the current anchors.
  const Rect parent = rectTransform->parentRect();
  const Vector2 span = rectTransform->anchorMax() - rectTransform->anchorMin();
  rectTransform->SetSizeDelta(Vector2(static_cast<float>(texture_->width()) - parent.width * span.x,
                                      static_cast<float>(texture_->height()) - parent.height * span.y));
  SetVerticesDirty();
}

}  // namespace vyk::engine
