#include "platform/engine/Canvas.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"

namespace vyk::engine {

void Canvas::SetScaleFactor(float pValue) {
  if (pValue > 0) scaleFactor_ = pValue;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* node = transform()->parent(); node != nullptr; node = node->parent()) {
    if (node->gameObject()->GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Canvas::Refresh() {
  RectTransform* rect = rectTransform();
  if (rect == nullptr || !isRootCanvas()) return;
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  rect->SetAnchorMin(Vector2::zero());
  rect->SetAnchorMax(Vector2::zero());
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta({width / scaleFactor_, height / scaleFactor_});
  rect->SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
  rect->SetRotation(Quaternion::identity());
  rect->SetPosition({width * 0.5f, height * 0.5f, 0});
}

}  // namespace vyk::engine
