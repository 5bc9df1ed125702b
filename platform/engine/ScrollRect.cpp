#include "platform/engine/ScrollRect.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::engine {

RectTransform* ScrollRect::viewRect() const { return dynamic_cast<RectTransform*>(transform()); }

void ScrollRect::SetNormalizedPosition(Vector2 pValue) {
  const Vector2 next{std::clamp(pValue.x, 0.0f, 1.0f), std::clamp(pValue.y, 0.0f, 1.0f)};
  if (next.x == normalized_.x && next.y == normalized_.y) return;
  normalized_ = next;
  onValueChanged.Invoke(normalized_);
}

Vector2 ScrollRect::Extent() const {
  const RectTransform* view = viewRect();
  const RectTransform* inner = content();
  if (view == nullptr || inner == nullptr) return {};
  const Rect viewport = view->rect();
  const Rect scrolled = inner->rect();
  return {horizontal ? std::max(0.0f, scrolled.width - viewport.width) : 0.0f,
          vertical ? std::max(0.0f, scrolled.height - viewport.height) : 0.0f};
}

Vector2 ScrollRect::Offset() const {
  const Vector2 extent = Extent();
  return {-normalized_.x * extent.x, (1.0f - normalized_.y) * extent.y};
}

void ScrollRect::SetOffset(Vector2 pOffset) {
  const Vector2 extent = Extent();
  Vector2 next = normalized_;
  if (extent.x > 0) next.x = -pOffset.x / extent.x;
  if (extent.y > 0) next.y = 1.0f - pOffset.y / extent.y;
  SetNormalizedPosition(next);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData& pEventData) {
  if (CanDrag(pEventData)) StopMovement();
}

void ScrollRect::OnBeginDrag(const PointerEventData& pEventData) {
  if (!CanDrag(pEventData)) return;
  dragging_ = true;
  previousOffset_ = Offset();
}

void ScrollRect::OnDrag(const PointerEventData& pEventData) {
  if (!dragging_ || !CanDrag(pEventData)) return;
  SetOffset(Offset() + pEventData.delta);
}

void ScrollRect::OnEndDrag(const PointerEventData& pEventData) {
  if (pEventData.button == InputButton::Left) dragging_ = false;
}

void ScrollRect::LateUpdate() {
  const Engine* engine = Engine::Current();
  const float dt = engine != nullptr ? engine->time().unscaledDeltaTime() : 0.0f;
  if (dt <= 0) return;
  const Vector2 offset = Offset();
  if (dragging_) {
    const Vector2 measured = (offset - previousOffset_) * (1.0f / dt);
    const float t = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (measured - velocity_) * t;
  } else if (inertia && (velocity_.x != 0 || velocity_.y != 0)) {
    const float decay = std::pow(decelerationRate, dt);
    velocity_ = velocity_ * decay;
    if (std::abs(velocity_.x) < 1) velocity_.x = 0;
    if (std::abs(velocity_.y) < 1) velocity_.y = 0;
    SetOffset(offset + velocity_ * dt);
    // The ends stop the movement along their axis.
    if (normalized_.x <= 0 || normalized_.x >= 1) velocity_.x = 0;
    if (normalized_.y <= 0 || normalized_.y >= 1) velocity_.y = 0;
  } else if (!inertia) {
    StopMovement();
  }
  previousOffset_ = Offset();
}

}  // namespace vyk::engine
