/*
 * Places rectangles relative to others: by splitting a parent's extent into equal anchor slices,
 * by moving a rectangle to a point of a target, or by pulling its edges to a target's sides. Each
 * calculation reads the present geometry and writes the result straight to the transforms, so it
 * has to run again after a target moves. A missing target or own rectangle makes a step do
 * nothing. Copies first share the original's references and are pointed at their own parts by a
 * registered fixup.
 */
#include "ui/windows/layout/UIAnchors.h"

#include "core/RectTransformExtensions.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

using library::RectTransformExtensions;

namespace {
// The copy of a rectangle inside the copied subtree; one outside it stays.
void Remap(const engine::CloneRemap& pMap, engine::Ref<engine::RectTransform>& pRect) {
  if (engine::RectTransform* original = pRect.Get()) pRect = pMap.CopyOfAs(original);
}
}  // namespace

DivideAnchorPoints::DivideAnchorPoints(const DivideAnchorPoints& pOther)
    : Cloneable(pOther), Items(pOther.Items), Axis(pOther.Axis) {
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    // Taken by reference so that the list itself changes; entries outside the copied subtree keep
    // naming the shared rectangle.
    for (auto& item : Items) Remap(pMap, item);
  });
}

UIAnchorPosition::UIAnchorPosition(const UIAnchorPosition& pOther)
    : Cloneable(pOther),
      Anchor(pOther.Anchor),
      Target(pOther.Target),
      positionTarget(pOther.positionTarget),
      xPosition(pOther.xPosition),
      yPosition(pOther.yPosition),
      positionOffset(pOther.positionOffset) {
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) { Remap(pMap, Target); });
}

UIAnchorStretch::UIAnchorStretch(const UIAnchorStretch& pOther)
    : Cloneable(pOther),
      Anchor(pOther.Anchor),
      leftAnchor(pOther.leftAnchor),
      rightAnchor(pOther.rightAnchor),
      topAnchor(pOther.topAnchor),
      bottomAnchor(pOther.bottomAnchor) {
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    // The list holds addresses, so the four members themselves are changed and not temporary
    // copies of them.
    for (AnchorOption* option : {&leftAnchor, &rightAnchor, &topAnchor, &bottomAnchor}) Remap(pMap, option->Target);
  });
}

int32_t DivideAnchorPoints::GetActiveCount() const {
  int32_t count = 0;
  for (const auto& item : Items) {
    // Asks for the object's own active flag; a hidden parent does not lower the count.
    if (engine::RectTransform* live = item.Get(); live != nullptr && live->gameObject()->activeSelf()) ++count;
  }
  return count;
}

void DivideAnchorPoints::RecalculateAnchors() {
  const int32_t n = GetActiveCount();
  // Also keeps the division below from dividing by zero.
  if (n == 0) return;
  const float slice = 1.0f / static_cast<float>(n);
  int32_t j = 0;
  for (const auto& item : Items) {
    engine::RectTransform* live = item.Get();
    // Must be the same test as in GetActiveCount, or the slices would not add up to the whole.
    // Skipped items keep their old anchors and use up no slice.
    if (live == nullptr || !live->gameObject()->activeSelf()) continue;
    const float from = static_cast<float>(j) * slice;
    // Computed just as the next item's start, so neighbours share the exact same edge. Three
    // active items get 0 to 1/3, 1/3 to 2/3 and 2/3 to 1.
    const float to = static_cast<float>(j + 1) * slice;
    if (Axis == AxisEnum::X) {
      live->SetAnchorMin({from, 0});
      live->SetAnchorMax({to, 1});
    } else {
      // Anchors count from the bottom, so the first active item takes the lowest slice.
      live->SetAnchorMin({0, from});
      live->SetAnchorMax({1, to});
    }
    ++j;
  }
}

void UIAnchorPosition::Execute() {
  engine::RectTransform* target = Target.Get();
  engine::RectTransform* own = rectTransform.Get();
  if (target == nullptr || own == nullptr) return;
  engine::Vector2 point;
  switch (positionTarget) {
    case Position::Top: point = RectTransformExtensions::GetTopBorderPosition(target); break;
    case Position::Bottom: point = RectTransformExtensions::GetBottomBorderPosition(target); break;
    case Position::Left: point = RectTransformExtensions::GetLeftBorderPosition(target); break;
    case Position::Right: point = RectTransformExtensions::GetRightBorderPosition(target); break;
    case Position::Center: point = target->anchoredPosition(); break;
  }
  const engine::Vector2 relative = RectTransformExtensions::GetRelativeAnchorPosition(own, target);
  // Subtracting d below moves the rectangle by point + positionOffset - relative. With a relative
  // x of 30, an offset of 10 and a point at 100, d is -80 and the rectangle moves 80 to the right.
  const engine::Vector2 d = relative - positionOffset - point;
  engine::Vector2 placed = own->anchoredPosition();
  // An axis that is switched off keeps its present coordinate.
  if (xPosition) placed.x -= d.x;
  if (yPosition) placed.y -= d.y;
  own->SetAnchoredPosition(placed);
}

// Each call reads the offsets the one before has written, so the edges add up. If two options name
// the same TargetSide, the later one wins.
void UIAnchorStretch::Execute() {
  Process(leftAnchor);
  Process(rightAnchor);
  Process(topAnchor);
  Process(bottomAnchor);
}

void UIAnchorStretch::Process(const AnchorOption& pAnchor) {
  engine::RectTransform* target = pAnchor.Target.Get();
  engine::RectTransform* own = rectTransform.Get();
  if (target == nullptr || own == nullptr) return;
  engine::Vector2 min = own->offsetMin();
  engine::Vector2 max = own->offsetMax();
  engine::Vector2 side;
  // TargetSide picks both the side read from the target and the own edge that is moved, so a top
  // edge follows a top side.
  switch (pAnchor.TargetSide) {
    case Side::Top: side = RectTransformExtensions::GetTopBorderPosition(target); break;
    case Side::Bottom: side = RectTransformExtensions::GetBottomBorderPosition(target); break;
    case Side::Left: side = RectTransformExtensions::GetLeftBorderPosition(target); break;
    case Side::Right: side = RectTransformExtensions::GetRightBorderPosition(target); break;
  }
  // The side is a point in the target's terms and has to be converted before it can be compared
  // with the own offsets.
  const engine::Vector2 q = RectTransformExtensions::Transform(target, side, own);
  const float offset = static_cast<float>(pAnchor.PixelOffset);
  // One component changes and the other three are written back as read. The offset counts
  // rightward and upward: a right side at 400 with -8 ends at 392, while a positive offset on the
  // left or bottom makes the rectangle smaller.
  switch (pAnchor.TargetSide) {
    case Side::Top: max.y = q.y + offset; break;
    case Side::Bottom: min.y = q.y + offset; break;
    case Side::Left: min.x = q.x + offset; break;
    case Side::Right: max.x = q.x + offset; break;
  }
  own->SetOffsetMin(min);
  own->SetOffsetMax(max);
}

}  // namespace vyk::quillon
