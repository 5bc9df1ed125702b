/*
 * Scrolls a content rectangle inside a view and keeps its position as normalized_, a fraction per
 * axis. SetNormalizedPosition stores the fraction and PlaceContent moves the content to match;
 * drags and inertia work in offsets, which SetOffset converts back to fractions. LateUpdate first
 * adopts a position that other code gave the content, then updates the velocity.
 * lastContentPosition_ tells such outside moves from the class's own.
 */
#include "platform/engine/ScrollRect.h"

#include <cmath>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::engine {

ScrollRect::ContentRef::ContentRef(const ContentRef& pOther) : target(pOther.target) {
  // Outside a clone pass the copy simply shares the target. During one, the target's own copy may
  // not exist yet, so the switch to it is left to a fixup.
  if (!CloneRemap::IsCopying() || target.Get() == nullptr) return;
  CloneRemap::AddFixup([this](const CloneRemap& pMap) { target = pMap.CopyOfAs(target.Get()); });
}

RectTransform* ScrollRect::viewRect() const { return dynamic_cast<RectTransform*>(transform()); }

void ScrollRect::SetNormalizedPosition(Vector2 pValue) {
  const bool unrestricted = movementType == MovementType::Unrestricted;
  const Vector2 next = unrestricted ? pValue : Vector2{std::clamp(pValue.x, 0.0f, 1.0f), std::clamp(pValue.y, 0.0f, 1.0f)};
  // The content is placed also when the value stays (it may have been resized since); only a
  // change is announced.
  const bool changed = next.x != normalized_.x || next.y != normalized_.y;
  normalized_ = next;
  PlaceContent();
  if (changed) onValueChanged.Invoke(normalized_);
}

Rect ScrollRect::ContentBoundsInView() const {
  const RectTransform* view = viewRect();
  const RectTransform* inner = content();
  if (view == nullptr || inner == nullptr) return {};
  Vector3 corners[4];
  // All four corners are taken because a rotated or scaled content has no fixed lowest corner in
  // view space; the first corner seeds both limits.
  inner->GetWorldCorners(corners);
  Vector2 low{0, 0};
  Vector2 high{0, 0};
  for (int i = 0; i < 4; ++i) {
    const Vector3 local = view->InverseTransformPoint(corners[i]);
    if (i == 0 || local.x < low.x) low.x = local.x;
    if (i == 0 || local.y < low.y) low.y = local.y;
    if (i == 0 || local.x > high.x) high.x = local.x;
    if (i == 0 || local.y > high.y) high.y = local.y;
  }
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

void ScrollRect::PlaceContent() {
  RectTransform* view = viewRect();
  RectTransform* inner = content();
  if (view == nullptr || inner == nullptr) return;
  const Vector2 extent = Extent();
  const Rect viewport = view->rect();
  const Rect bounds = ContentBoundsInView();
  Vector2 shift{0, 0};
  // Example: viewport.x -100, extent 300 and fraction 0.5 put the content's left edge at -250; if
  // it is at -100 now, the shift is -150. An axis with no extent is left where it is.
  if (extent.x > 0) shift.x = (viewport.x - normalized_.x * extent.x) - bounds.x;
  if (extent.y > 0) shift.y = (viewport.y - normalized_.y * extent.y) - bounds.y;
  if (shift.x != 0 || shift.y != 0) inner->SetAnchoredPosition(inner->anchoredPosition() + shift);
  // Without this, the next FollowMovedContent would take the placement for a move from outside.
  RecordContentPosition();
}

void ScrollRect::RecordContentPosition() {
  if (const RectTransform* inner = content()) lastContentPosition_ = inner->anchoredPosition();
}

void ScrollRect::FollowMovedContent() {
  RectTransform* view = viewRect();
  const RectTransform* inner = content();
  if (view == nullptr || inner == nullptr) return;
  const Vector2 position = inner->anchoredPosition();
  if (position.x == lastContentPosition_.x && position.y == lastContentPosition_.y) return;
  const Vector2 extent = Extent();
  const Rect viewport = view->rect();
  const Rect bounds = ContentBoundsInView();
  Vector2 next = normalized_;
  // The inverse of PlaceContent: a left edge at -250 with viewport.x -100 and extent 300 gives
  // 0.5. An axis without extent keeps its fraction, which also avoids dividing by zero.
  if (extent.x > 0) next.x = (viewport.x - bounds.x) / extent.x;
  if (extent.y > 0) next.y = (viewport.y - bounds.y) / extent.y;
  if (movementType != MovementType::Unrestricted) {
    const Vector2 clamped{std::clamp(next.x, 0.0f, 1.0f), std::clamp(next.y, 0.0f, 1.0f)};
    const bool outside = clamped.x != next.x || clamped.y != next.y;
    normalized_ = clamped;
    if (outside) {
      StopMovement();
      // The content was moved past an end, so it is pulled back to the clamped position.
      PlaceContent();
    }
  } else {
    normalized_ = next;
  }
  RecordContentPosition();
  onValueChanged.Invoke(normalized_);
}

Vector2 ScrollRect::Extent() const {
  const RectTransform* view = viewRect();
  const RectTransform* inner = content();
  if (view == nullptr || inner == nullptr) return {};
  const Rect viewport = view->rect();
  const Rect scrolled = inner->rect();
  // The distance the content can travel: 500 wide in a view of 200 gives 300. It is 0 when the
  // axis is switched off or the content fits.
  return {horizontal ? std::max(0.0f, scrolled.width - viewport.width) : 0.0f,
          vertical ? std::max(0.0f, scrolled.height - viewport.height) : 0.0f};
}

Vector2 ScrollRect::Offset() const {
  const Vector2 extent = Extent();
  // The axes run differently: x goes from 0 to -extent as the fraction rises, y from extent down
  // to 0. With extent 300, a y fraction of 0.75 gives 75.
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
  // Starts the velocity measurement here, so movement before the drag is not counted.
  previousOffset_ = Offset();
  onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(const PointerEventData& pEventData) {
  if (!dragging_ || !CanDrag(pEventData)) return;
  SetOffset(Offset() + pEventData.delta);
}

void ScrollRect::OnEndDrag(const PointerEventData& pEventData) {
  // Asks only for the left button, not CanDrag, so a drag under way still ends if CanDrag has
  // turned false meanwhile.
  if (pEventData.button != InputButton::Left) return;
  const bool wasDragging = dragging_;
  dragging_ = false;
  if (wasDragging) onEndDrag.Invoke();
}

void ScrollRect::LateUpdate() {
  FollowMovedContent();
  const Engine* engine = Engine::Current();
  const float dt = engine != nullptr ? engine->time().unscaledDeltaTime() : 0.0f;
  // The drag branch divides by dt, so a frame without elapsed time must stop here.
  if (dt <= 0) return;
  const Vector2 offset = Offset();
  if (dragging_) {
    const Vector2 measured = (offset - previousOffset_) * (1.0f / dt);
    // Smooths the velocity: at dt 0.02, t is 0.2, so a measured 500 lifts a velocity of 0 to 100.
    // From 0.1 s upward the measured value is taken whole.
    const float t = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (measured - velocity_) * t;
  } else if (inertia && (velocity_.x != 0 || velocity_.y != 0)) {
    // The power makes the decay independent of frame rate: with a rate of 0.25, two steps of 0.5 s
    // each halve the speed, the same as one step of 1 s.
    const float decay = std::pow(decelerationRate, dt);
    velocity_ = velocity_ * decay;
    // Decay alone only approaches zero, so speeds below 1 are cut off to let the movement end.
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
