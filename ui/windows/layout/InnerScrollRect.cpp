/*
 * Shares drags between a nested scroll rect and the one around it. CheckForParent finds the outer
 * rect when a drag may start, DeterminePassing decides who gets the movement, and
 * isPassingEventData remembers the answer so that the later events reach the same receiver.
 * EventPassType selects the policy: by axis, or by which rect scrolls first in each direction.
 */
#include "ui/windows/layout/InnerScrollRect.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

bool InnerScrollRect::Approximately(float pA, float pB) {
  return engine::Approximately(pA, pB) || (pB - APPROX_RANGE < pA && pA < pB + APPROX_RANGE);
}

namespace {
// Whether a view's size along one axis (the rectangles' size deltas) holds the content's.
bool Fits(const engine::ScrollRect* pRect, bool pHorizontal) {
  const engine::RectTransform* view = pRect != nullptr ? pRect->viewRect() : nullptr;
  const engine::RectTransform* content = pRect != nullptr ? pRect->content() : nullptr;
  // A missing view or content counts as not fitting, so the rect is treated as one that can still
  // scroll.
  if (view == nullptr || content == nullptr) return false;
  const float viewSize = pHorizontal ? view->sizeDelta().x : view->sizeDelta().y;
  const float contentSize = pHorizontal ? content->sizeDelta().x : content->sizeDelta().y;
  return viewSize > contentSize || InnerScrollRect::Approximately(viewSize, contentSize);
}
}  // namespace

bool InnerScrollRect::FitsHorizontally(const engine::ScrollRect* pRect) { return Fits(pRect, true); }
bool InnerScrollRect::FitsVertically(const engine::ScrollRect* pRect) { return Fits(pRect, false); }

engine::RectTransform* InnerScrollRect::ParentScrollRectTransform() const {
  const engine::ScrollRect* outer = ParentScrollRect.Get();
  return outer != nullptr ? outer->viewRect() : nullptr;
}

void InnerScrollRect::CheckForParent() {
  if (ParentScrollRect.Get() == nullptr) {
    // The search starts at the parent because GetComponentInParent also looks at the object itself
    // and would return this rect. A parent already set is kept.
    engine::Transform* parent = transform()->parent();
    ParentScrollRect = parent != nullptr ? parent->gameObject()->GetComponentInParent<engine::ScrollRect>(true) : nullptr;
  }
  if (engine::ScrollRect* outer = ParentScrollRect.Get()) {
    // Starts at the outer rect's own object, so the result is the outer rect itself if that is an
    // InnerScrollRect, otherwise the next one above it.
    ParentInnerScrollRect = outer->gameObject()->GetComponentInParent<InnerScrollRect>(true);
  }
}

bool InnerScrollRect::DeterminePassing(float pDeltaX, float pDeltaY) {
  const engine::ScrollRect* outer = ParentScrollRect.Get();
  if (outer == nullptr) return false;
  if (EventPassType == InnerScrollType::CrossAxis) {
    // For a rect that scrolls only sideways in one that scrolls vertically, a delta of (3, 8) goes
    // to the outer rect. Equal amounts stay here, unless this content fits and has nothing to
    // scroll.
    if (!vertical && outer->vertical) return FitsHorizontally(this) || std::abs(pDeltaY) > std::abs(pDeltaX);
    if (!horizontal && outer->horizontal) return FitsVertically(this) || std::abs(pDeltaX) > std::abs(pDeltaY);
    return false;
  }
  const bool sharedVertical = vertical && outer->vertical;
  const bool sharedHorizontal = horizontal && outer->horizontal;
  // The directional policies need exactly one shared axis; with both or neither, the drag stays
  // here.
  if (sharedVertical == sharedHorizontal) return false;
  float v = 0;
  float d = 0;
  if (sharedVertical) {
    if (FitsVertically(this)) return true;
    // Both branches bring the axis to one form: v runs from 0 at the top or left to 1 at the
    // bottom or right, and a positive d moves towards 1. Hence the flipped vertical position and
    // the negated horizontal delta.
    v = 1 - verticalNormalizedPosition();
    d = pDeltaY;
  } else {
    if (FitsHorizontally(this)) return true;
    v = horizontalNormalizedPosition();
    d = -pDeltaX;
  }
  if (d == 0) return false;
  // Where the outer rect goes first, it is asked whether it can still move. Otherwise the drag
  // passes only once this rect is at its end: under InnerFirst, d > 0 waits for the maximum, while
  // d < 0 asks the outer rect.
  const bool ask = EventPassType == InnerScrollType::OuterPriority ||
                   (EventPassType == InnerScrollType::OuterFirst && d > 0) ||
                   (EventPassType == InnerScrollType::InnerFirst && d < 0);
  if (ask) return ShouldParentConsumeEvent(sharedVertical, d);
  return (d > 0 && IsNormalPositionAtMax(v)) || (d < 0 && IsNormalPositionAtMin(v));
}

// Expects pDelta with the sign convention of DeterminePassing. The rect's own policy can refuse
// first; then the outer rect's remaining room decides.
bool InnerScrollRect::ShouldParentConsumeEvent(bool pIsVertical, float pDelta) {
  const bool innerFirstUp = EventPassType == InnerScrollType::InnerPriority || EventPassType == InnerScrollType::InnerFirst;
  const bool innerFirstDown = EventPassType == InnerScrollType::InnerPriority || EventPassType == InnerScrollType::OuterFirst;
  if ((innerFirstUp && pDelta > 0) || (innerFirstDown && pDelta < 0)) return false;
  if (ParentScrollRect.Get() == nullptr) CheckForParent();
  const engine::ScrollRect* outer = ParentScrollRect.Get();
  if (outer == nullptr) return false;
  if (pIsVertical ? FitsVertically(outer) : FitsHorizontally(outer)) {
    InnerScrollRect* above = ParentInnerScrollRect.Get();
    // An outer rect whose content fits cannot scroll, so the question moves up the chain, where
    // each rect applies its own policy. The comparison with this prevents endless recursion.
    return above != nullptr && above != this && above->ShouldParentConsumeEvent(pIsVertical, pDelta);
  }
  const float v = pIsVertical ? 1 - outer->verticalNormalizedPosition() : outer->horizontalNormalizedPosition();
  if (pDelta > 0) return !IsNormalPositionAtMax(v);
  if (pDelta < 0) return !IsNormalPositionAtMin(v);
  return false;
}

void InnerScrollRect::OnInitializePotentialDrag(const engine::PointerEventData& pEventData) {
  // Must come before the drag begins, since DeterminePassing only reads the parent. Both rects are
  // initialised because the receiver is not yet known.
  CheckForParent();
  if (engine::ScrollRect* outer = ParentScrollRect.Get()) outer->OnInitializePotentialDrag(pEventData);
  engine::ScrollRect::OnInitializePotentialDrag(pEventData);
}

void InnerScrollRect::OnBeginDrag(const engine::PointerEventData& pEventData) {
  isPassingEventData = DeterminePassing(pEventData.delta.x, pEventData.delta.y);
  engine::ScrollRect* outer = ParentScrollRect.Get();
  if (outer != nullptr && isPassingEventData) {
    outer->OnBeginDrag(pEventData);
  } else {
    engine::ScrollRect::OnBeginDrag(pEventData);
  }
}

void InnerScrollRect::OnDrag(const engine::PointerEventData& pEventData) {
  engine::ScrollRect* outer = ParentScrollRect.Get();
  // CrossAxis keeps the choice made at the start for the whole drag; the other policies decide
  // again on each event.
  if (EventPassType != InnerScrollType::CrossAxis) {
    const bool passing = DeterminePassing(pEventData.delta.x, pEventData.delta.y);
    if (passing != isPassingEventData) {
      isPassingEventData = passing;
      // The drag changes hands; nothing moves this frame.
      if (passing) {
        // The old receiver is ended before the new one begins, so each sees a matching begin and
        // end.
        engine::ScrollRect::OnEndDrag(pEventData);
        if (outer != nullptr) outer->OnBeginDrag(pEventData);
      } else {
        if (outer != nullptr) outer->OnEndDrag(pEventData);
        engine::ScrollRect::OnBeginDrag(pEventData);
      }
      return;
    }
  }
  if (outer != nullptr && isPassingEventData) {
    outer->OnDrag(pEventData);
  } else {
    engine::ScrollRect::OnDrag(pEventData);
  }
}

void InnerScrollRect::OnEndDrag(const engine::PointerEventData& pEventData) {
  engine::ScrollRect* outer = ParentScrollRect.Get();
  // Uses the stored choice without deciding again, so the end reaches the rect that holds the
  // drag.
  if (outer != nullptr && isPassingEventData) {
    outer->OnEndDrag(pEventData);
  } else {
    engine::ScrollRect::OnEndDrag(pEventData);
  }
}

}  // namespace vyk::quillon
