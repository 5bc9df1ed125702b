/*
 * Keeps a root canvas that isn't in world space fitted to the screen, and finds the root by
 * walking up the parents. Refresh compares the rectangle with the wanted shape and writes only if
 * something differs. Nested canvases are left alone by Refresh and take their event camera from
 * the root.
 */
#include "platform/engine/Canvas.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"

namespace vyk::engine {

void Canvas::SetScaleFactor(float pValue) {
  // Zero, negative and NaN values leave the old factor in place, which Refresh relies on when
  // dividing by it.
  if (pValue > 0) scaleFactor_ = pValue;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* node = transform()->parent(); node != nullptr; node = node->parent()) {
    if (node->gameObject()->GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() const {
  // Starts with this canvas and is overwritten by each ancestor canvas, so the topmost one
  // remains; objects without a canvas don't end the walk.
  Canvas* root = const_cast<Canvas*>(this);
  for (const Transform* node = transform()->parent(); node != nullptr; node = node->parent()) {
    if (Canvas* canvas = node->gameObject()->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  return root->renderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : root->worldCamera();
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Rect Canvas::pixelRect() const {
  return Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::Refresh() {
  RectTransform* rect = rectTransform();
  if (rect == nullptr || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  // Dividing the size and scaling it back fills the screen: 1920 x 1080 at factor 2 gives a size
  // of 960 x 540, a scale of 2 and a centre at (960, 540).
  const Vector2 size{width / scaleFactor_, height / scaleFactor_};
  const Vector3 place{width * 0.5f, height * 0.5f, 0};
  const Vector3 scale{scaleFactor_, scaleFactor_, scaleFactor_};
  const auto same = [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; };
  const Vector3 at = rect->position();
  const Vector3 scaled = rect->localScale();
  const Quaternion turned = rect->rotation();
  if (same(rect->anchorMin(), Vector2::zero()) && same(rect->anchorMax(), Vector2::zero()) &&
      same(rect->pivot(), {0.5f, 0.5f}) && same(rect->sizeDelta(), size) && at.x == place.x && at.y == place.y &&
      at.z == place.z && scaled.x == scale.x && scaled.y == scale.y && scaled.z == scale.z && turned.x == 0 &&
      turned.y == 0 && turned.z == 0 && turned.w == 1) {
    return;  // already in shape: the frame's check costs no walk of the elements below
  }
  rect->SetAnchorMin(Vector2::zero());
  rect->SetAnchorMax(Vector2::zero());
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetLocalScale(scale);
  rect->SetRotation(Quaternion::identity());
  // Set last, so the pivot ends at the screen's centre whatever the earlier setters did to the
  // position.
  rect->SetPosition(place);
}

}  // namespace vyk::engine
