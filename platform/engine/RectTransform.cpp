#include "platform/engine/RectTransform.h"

#include <utility>
#include <vector>

namespace vyk::engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Every UI element below pNode, with its anchoredPosition, parents first.
void CollectPlacements(const Transform* pNode, std::vector<std::pair<RectTransform*, Vector2>>& pOut) {
  for (int i = 0; i < pNode->childCount(); ++i) {
    Transform* child = pNode->GetChild(i);
    if (auto* rect = dynamic_cast<RectTransform*>(child)) {
      pOut.emplace_back(rect, rect->anchoredPosition());
      CollectPlacements(rect, pOut);
    }
  }
}

}  // namespace

template <class F>
void RectTransform::ChangeRect(F&& pChange) {
  std::vector<std::pair<RectTransform*, Vector2>> below;
  CollectPlacements(this, below);
  pChange();
  for (auto& [rect, placement] : below) rect->SetAnchoredPosition(placement);
}

Rect RectTransform::parentRect() const {
  if (const auto* parent = dynamic_cast<const RectTransform*>(this->parent())) return parent->rect();
  return {};
}

Rect RectTransform::rect() const {
  const Rect outer = parentRect();
  const Vector2 size = Mul(outer.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  const Rect outer = parentRect();
  const Vector2 lowerLeft = outer.min() + Mul(outer.size(), anchorMin_);
  const Vector2 upperRight = outer.min() + Mul(outer.size(), anchorMax_);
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
  ChangeRect([&] { sizeDelta_ = pValue; });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_); }

void RectTransform::SetOffsetMin(Vector2 pValue) {
  ChangeRect([&] {
    const Vector2 shift = pValue - offsetMin();
    const Vector2 placement = anchoredPosition() + Mul(shift, Vector2::one() - pivot_);
    sizeDelta_ -= shift;
    SetAnchoredPosition(placement);
  });
}

void RectTransform::SetOffsetMax(Vector2 pValue) {
  ChangeRect([&] {
    const Vector2 shift = pValue - offsetMax();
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

void RectTransform::CopyRectFrom(const RectTransform& pOther) {
  anchorMin_ = pOther.anchorMin_;
  anchorMax_ = pOther.anchorMax_;
  pivot_ = pOther.pivot_;
  sizeDelta_ = pOther.sizeDelta_;
}

}  // namespace vyk::engine
