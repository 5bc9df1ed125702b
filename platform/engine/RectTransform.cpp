/*
 * Turns anchors, pivot and size delta into a rectangle and a local position, and back. Rectangles
 * are worked out afresh from the chain of UI parents on each call. The public setters that change
 * anchors, pivot or size run through ChangeRect, which records the state below, applies the
 * change, restores placements and then notifies the elements whose rectangle differs.
 * SetAnchoredPosition bypasses it, since moving an element changes no rectangle.
 */
#include "platform/engine/RectTransform.h"

#include "platform/engine/EngineImpl.h"
#include "platform/engine/GameObject.h"

#include <utility>
#include <vector>

namespace vyk::engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Every UI element below pNode, with its anchoredPosition, parents first.
void CollectPlacements(const Transform* pNode, std::vector<std::pair<RectTransform*, Vector2>>& pOut) {
  for (int i = 0; i < pNode->childCount(); ++i) {
    Transform* child = pNode->GetChild(i);
    // A child that is not a UI element ends the descent: elements under it sit in an empty parent
    // rectangle, so a change above cannot reach them.
    if (auto* rect = dynamic_cast<RectTransform*>(child)) {
      pOut.emplace_back(rect, rect->anchoredPosition());
      CollectPlacements(rect, pOut);
    }
  }
}

bool SameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

template <class F>
void RectTransform::ChangeRect(F&& pChange) {
  // Placements and rectangles must be read before pChange, because both are derived from the
  // parent rectangles it is about to alter.
  std::vector<std::pair<RectTransform*, Vector2>> below;
  CollectPlacements(this, below);
  std::vector<Rect> before;
  before.reserve(below.size() + 1);
  before.push_back(rect());
  for (auto& entry : below) before.push_back(entry.first->rect());
  pChange();
  // Local positions are recomputed against the new rectangles. With a centred pivot, a parent
  // growing from 100 to 200 wide moves a child anchored at its right edge with placement -10 from
  // local x 40 to 90.
  for (auto& [rect, placement] : below) rect->SetAnchoredPosition(placement);
  // Told after the whole subtree is back in place, this element first.
  std::vector<Ref<RectTransform>> changed;
  if (!SameRect(before[0], rect())) changed.emplace_back(this);
  for (size_t i = 0; i < below.size(); ++i) {
    if (!SameRect(before[i + 1], below[i].first->rect())) changed.emplace_back(below[i].first);
  }
  // A callback may destroy elements still waiting in the list, so each is held by Ref and looked
  // up again just before its turn.
  for (const Ref<RectTransform>& element : changed) {
    if (RectTransform* live = element.Get()) live->NotifyDimensionsChanged();
  }
}

void RectTransform::NotifyDimensionsChanged() {
  GameObject* object = gameObject();
  if (object == nullptr || !object->activeInHierarchy()) return;
  detail::EngineImpl::Of(object->engine()).RaiseHook(object, "OnRectTransformDimensionsChange",
                                                      &Component::OnRectTransformDimensionsChange);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge pEdge, float pInset, float pSize) {
  const int axis = (pEdge == Edge::Top || pEdge == Edge::Bottom) ? 1 : 0;
  const bool end = pEdge == Edge::Top || pEdge == Edge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  // Both anchors take the same value on the chosen axis, so the anchor span there is zero and
  // sizeDelta is the whole size.
  Vector2 min = anchorMin_;
  Vector2 max = anchorMax_;
  Vector2 size = sizeDelta_;
  (axis == 0 ? min.x : min.y) = anchor;
  (axis == 0 ? max.x : max.y) = anchor;
  (axis == 0 ? size.x : size.y) = pSize;
  const float pivotOnAxis = axis == 0 ? pivot_.x : pivot_.y;
  ChangeRect([&] {
    anchorMin_ = min;
    anchorMax_ = max;
    sizeDelta_ = size;
  });
  // Read after the anchors have moved, so the other axis keeps its placement. For the right edge,
  // inset 10, size 40 and pivot 0.5 give -10 - 20 = -30, which puts the element's right side 10
  // inside the parent.
  Vector2 placement = anchoredPosition();
  (axis == 0 ? placement.x : placement.y) = end ? -pInset - pSize * (1.0f - pivotOnAxis) : pInset + pSize * pivotOnAxis;
  SetAnchoredPosition(placement);
}

void RectTransform::SetSizeWithCurrentAnchors(int pAxis, float pSize) {
  const Vector2 parentSize = parentRect().size();
  Vector2 size = sizeDelta_;
  // The part of the size the anchors already supply. In a parent 400 wide with anchors 0 to 0.5 it
  // is 200, so a pSize of 150 stores a sizeDelta of -50.
  const float span = pAxis == 0 ? parentSize.x * (anchorMax_.x - anchorMin_.x) : parentSize.y * (anchorMax_.y - anchorMin_.y);
  (pAxis == 0 ? size.x : size.y) = pSize - span;
  SetSizeDelta(size);
}

Rect RectTransform::parentRect() const {
  if (const auto* parent = dynamic_cast<const RectTransform*>(this->parent())) return parent->rect();
  return {};
}

Rect RectTransform::rect() const {
  const Rect outer = parentRect();
  // Nothing clamps the size: a sizeDelta below minus the anchor span makes the width or height
  // negative.
  const Vector2 size = Mul(outer.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  const Rect outer = parentRect();
  const Vector2 lowerLeft = outer.min() + Mul(outer.size(), anchorMin_);
  const Vector2 upperRight = outer.min() + Mul(outer.size(), anchorMax_);
  // For a parent spanning -200 to 200 with anchors 0.25 and 0.75, pivot 0 gives -100 and pivot 1
  // gives 100.
  return lowerLeft + Mul(upperRight - lowerLeft, pivot_);
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 local = localPosition();
  return Vector2{local.x, local.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 pValue) {
  const Vector2 place = AnchorReference() + pValue;
  const Vector3 local = localPosition();
  SetLocalPosition({place.x, place.y, local.z});
}

void RectTransform::SetAnchorMin(Vector2 pValue) {
  ChangeRect([&] {
    // Taken before the anchor is written, since the reference point it is measured from moves with
    // the anchor.
    const Vector2 placement = anchoredPosition();
    anchorMin_ = pValue;
    SetAnchoredPosition(placement);
  });
}

void RectTransform::SetAnchorMax(Vector2 pValue) {
  ChangeRect([&] {
    const Vector2 placement = anchoredPosition();
    anchorMax_ = pValue;
    SetAnchoredPosition(placement);
  });
}

void RectTransform::SetPivot(Vector2 pValue) {
  ChangeRect([&] {
    const Vector2 placement = anchoredPosition();
    pivot_ = pValue;
    SetAnchoredPosition(placement);
  });
}

void RectTransform::SetSizeDelta(Vector2 pValue) {
  // The anchor reference does not depend on sizeDelta, so this element's own placement holds
  // without being restored.
  ChangeRect([&] { sizeDelta_ = pValue; });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_); }

void RectTransform::SetOffsetMin(Vector2 pValue) {
  ChangeRect([&] {
    const Vector2 shift = pValue - offsetMin();
    // Moving the pivot by this share holds the upper-right corner still. With pivot 0.25, width
    // 100 and placement 25, raising offsetMin from 0 to 20 gives placement 40 and width 80, and
    // offsetMax stays 100.
    const Vector2 placement = anchoredPosition() + Mul(shift, Vector2::one() - pivot_);
    sizeDelta_ -= shift;
    SetAnchoredPosition(placement);
  });
}

void RectTransform::SetOffsetMax(Vector2 pValue) {
  ChangeRect([&] {
    const Vector2 shift = pValue - offsetMax();
    // The mirror case: the pivot moves by its own share of the growth, which leaves offsetMin as
    // it was.
    const Vector2 placement = anchoredPosition() + Mul(shift, pivot_);
    sizeDelta_ += shift;
    SetAnchoredPosition(placement);
  });
}

void RectTransform::GetWorldCorners(Vector3 pCorners[4]) const {
  const Rect r = rect();
  pCorners[0] = TransformPoint({r.xMin(), r.yMin(), 0});
  pCorners[1] = TransformPoint({r.xMin(), r.yMax(), 0});
  pCorners[2] = TransformPoint({r.xMax(), r.yMax(), 0});
  pCorners[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

// Writes the fields directly: the local position is not copied, elements below are not placed
// again and no callback is raised.
void RectTransform::CopyRectFrom(const RectTransform& pOther) {
  anchorMin_ = pOther.anchorMin_;
  anchorMax_ = pOther.anchorMax_;
  pivot_ = pOther.pivot_;
  sizeDelta_ = pOther.sizeDelta_;
}

}  // namespace vyk::engine
