/*
 * Reads and rewrites the anchors and offsets of UI rectangles, and converts points between their
 * anchored coordinates. Resizing funnels through SetSize, the corner and border getters through
 * AnchoredPoint, and Transform builds on GetRelativeAnchorPosition. Nothing is kept between calls;
 * the effects land in the rectangle passed in.
 */
#include "core/RectTransformExtensions.h"

#include "platform/engine/RectTransformUtility.h"

namespace vyk::library {

using engine::Rect;
using engine::RectTransformUtility;

namespace {

// The cast gives null both for a missing parent and for one that is not a UI rectangle, so callers
// need one test. pTransform itself is dereferenced and must be checked beforehand.
const RectTransformExtensions::RectTransform* UiParent(const RectTransformExtensions::RectTransform* pTransform) {
  return dynamic_cast<const RectTransformExtensions::RectTransform*>(pTransform->parent());
}

// The anchored position plus (pX, pY) of the local rectangle, each a fraction of its size.
RectTransformExtensions::Vector2 AnchoredPoint(const RectTransformExtensions::RectTransform* pTransform, float pX,
                                               float pY) {
  if (pTransform == nullptr) return {};
  const Rect r = pTransform->rect();
  // With anchored x 10 and a local rectangle from x -50, width 100, the fraction 1 gives 10 + (-50
  // + 100) = 60.
  return pTransform->anchoredPosition() + RectTransformExtensions::Vector2{r.x + r.width * pX, r.y + r.height * pY};
}

}  // namespace

void RectTransformExtensions::AnchorToCorners(RectTransform* pTransform) {
  if (pTransform == nullptr) throw ArgumentNullError("transform");
  const RectTransform* parent = UiParent(pTransform);
  if (parent == nullptr) return;
  const Rect outer = parent->rect();
  const float w = outer.width;
  const float h = outer.height;
  if (w == 0 || h == 0) return;
  // All four values are read before the first setter runs, so the new anchors derive from the old
  // layout alone.
  const Vector2 offsetMin = pTransform->offsetMin();
  const Vector2 offsetMax = pTransform->offsetMax();
  const Vector2 anchorMin = pTransform->anchorMin();
  const Vector2 anchorMax = pTransform->anchorMax();
  // Dividing by the parent's size turns units into anchor fractions. In a parent 200 wide, anchor
  // 0.5 with offset -50 becomes 0.25: the edge stays at 50 and the offset can drop to zero.
  pTransform->SetAnchorMin({anchorMin.x + offsetMin.x / w, anchorMin.y + offsetMin.y / h});
  pTransform->SetAnchorMax({anchorMax.x + offsetMax.x / w, anchorMax.y + offsetMax.y / h});
  pTransform->SetOffsetMax(Vector2::zero());
  pTransform->SetOffsetMin(Vector2::zero());
}

void RectTransformExtensions::StretchToParent(RectTransform* pTransform) {
  if (pTransform == nullptr) throw ArgumentNullError("transform");
  if (UiParent(pTransform) == nullptr) return;
  pTransform->SetAnchorMin(Vector2::zero());
  pTransform->SetAnchorMax(Vector2::one());
  pTransform->SetOffsetMin(Vector2::zero());
  pTransform->SetOffsetMax(Vector2::one());
}

void RectTransformExtensions::SetSize(RectTransform* pTransform, Vector2 pSize) {
  if (pTransform == nullptr) return;
  const Vector2 delta = pSize - pTransform->rect().size();
  const Vector2 pivot = pTransform->pivot();
  // The growth is split around the pivot. Going from width 100 to 140 with pivot x 0.25, the left
  // edge moves out by 10 and the right by 30, so the pivot point does not shift.
  pTransform->SetOffsetMin(pTransform->offsetMin() - Vector2{delta.x * pivot.x, delta.y * pivot.y});
  pTransform->SetOffsetMax(pTransform->offsetMax() + Vector2{delta.x * (1 - pivot.x), delta.y * (1 - pivot.y)});
}

void RectTransformExtensions::SetWidth(RectTransform* pTransform, float pWidth) {
  if (pTransform == nullptr) return;
  // Passing the current height makes the vertical delta zero, which leaves the vertical offsets as
  // they were.
  SetSize(pTransform, {pWidth, pTransform->rect().height});
}

void RectTransformExtensions::SetHeight(RectTransform* pTransform, float pHeight) {
  if (pTransform == nullptr) return;
  SetSize(pTransform, {pTransform->rect().width, pHeight});
}

RectTransformExtensions::Vector2 RectTransformExtensions::GetTopLeftPosition(const RectTransform* pTransform) {
  // Fractions run upwards in y, so 1 is the top edge and 0 the bottom.
  return AnchoredPoint(pTransform, 0, 1);
}
RectTransformExtensions::Vector2 RectTransformExtensions::GetBottomRightPosition(const RectTransform* pTransform) {
  return AnchoredPoint(pTransform, 1, 0);
}
RectTransformExtensions::Vector2 RectTransformExtensions::GetLeftBorderPosition(const RectTransform* pTransform) {
  return AnchoredPoint(pTransform, 0, 0.5f);
}
RectTransformExtensions::Vector2 RectTransformExtensions::GetRightBorderPosition(const RectTransform* pTransform) {
  return AnchoredPoint(pTransform, 1, 0.5f);
}
RectTransformExtensions::Vector2 RectTransformExtensions::GetTopBorderPosition(const RectTransform* pTransform) {
  return AnchoredPoint(pTransform, 0.5f, 1);
}
RectTransformExtensions::Vector2 RectTransformExtensions::GetBottomBorderPosition(const RectTransform* pTransform) {
  return AnchoredPoint(pTransform, 0.5f, 0);
}

RectTransformExtensions::Vector2 RectTransformExtensions::GetRelativeAnchorPosition(const RectTransform* pFrom,
                                                                                    const RectTransform* pTo) {
  if (pTo == nullptr) return {};
  Vector2 local;
  // The null test comes first, so position() is not called on a null pFrom.
  if (pFrom == nullptr ||
      !RectTransformUtility::ScreenPointToLocalPointInRectangle(
          pTo, RectTransformUtility::WorldToScreenPoint(pFrom->position()), local)) {
    local = Vector2::zero();
  }
  return local + pTo->anchoredPosition();
}

RectTransformExtensions::Vector2 RectTransformExtensions::Transform(const RectTransform* pFrom, Vector2 pPosition,
                                                                    const RectTransform* pTo) {
  const Vector2 fromAnchored = pFrom ? pFrom->anchoredPosition() : Vector2::zero();
  // The displacement from pFrom's anchored position is carried over unscaled and unrotated: 5
  // units right of pFrom stays 5 units right in the result.
  return GetRelativeAnchorPosition(pFrom, pTo) + (pPosition - fromAnchored);
}

}  // namespace vyk::library
