/*
 * Arranges a UI element's rectangular children in a row, a column or a grid by first totalling
 * their sizes on an axis and then dividing the element's real rectangle among them. The horizontal
 * input step gathers the child list, and the later steps work from that same list. Rows and
 * columns place from the stored totals, so the input step of an axis must run before placement on
 * it. The grid recomputes its cell counts from the rectangle instead, and holds back positions on
 * both axes until the vertical placement.
 */
#include "platform/engine/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutRebuilder.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {
namespace {

float& At(Vector2& pVector, int pAxis) { return pAxis == 0 ? pVector.x : pVector.y; }
float At(const Vector2& pVector, int pAxis) { return pAxis == 0 ? pVector.x : pVector.y; }

// A child is left out only if it has at least one ignorer and all of them are enabled and ask for
// it. A single disabled or declining ignorer keeps the child in the layout.
bool IgnoresLayout(const RectTransform* pRect) {
  const auto ignorers = pRect->gameObject()->GetComponents<ILayoutIgnorer>();
  if (ignorers.empty()) return false;
  for (ILayoutIgnorer* ignorer : ignorers) {
    auto* component = dynamic_cast<Component*>(ignorer);
    if (component != nullptr && !component->enabled()) return false;
    if (!ignorer->ignoreLayout()) return false;
  }
  return true;
}

int CeilToInt(float pValue) { return static_cast<int>(std::ceil(pValue)); }
int FloorToInt(float pValue) { return static_cast<int>(std::floor(pValue)); }

}  // namespace

// Copies the settings alone. The child list, the totals and the rebuild count start empty, so a
// copy does not refer to the children of its source before its own horizontal input step has run.
LayoutGroup::LayoutGroup(const LayoutGroup& pOther)
    : Component(pOther), padding(pOther.padding), childAlignment(pOther.childAlignment) {}

LayoutGroup* LayoutGroup::FindOnSelfOrParents(GameObject* pObject, int pLevels) {
  Transform* at = pObject != nullptr ? pObject->transform() : nullptr;
  // Level 0 is the object itself, so pLevels of 2 looks at up to three objects and a negative
  // value finds nothing.
  for (int level = 0; at != nullptr && level <= pLevels; ++level) {
    if (auto* group = at->gameObject()->GetComponent<LayoutGroup>()) return group;
    at = at->parent();
  }
  return nullptr;
}

void LayoutGroup::RebuildLayoutImmediate() {
  // The count rises even when the group is inactive or has no rectangle and nothing is laid out.
  ++rebuildCount_;
  if (RectTransform* own = rectTransform(); own != nullptr && gameObject()->activeInHierarchy()) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(own);
  }
}

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  out.reserve(rectChildren_.size());
  for (const Ref<RectTransform>& child : rectChildren_) {
    if (RectTransform* live = child.Get()) out.push_back(live);
  }
  return out;
}

// The kinds call this before they total anything, because their sums read the list built here. A
// child activated later is not placed until this step runs again.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  Transform* own = transform();
  for (int i = 0; i < own->childCount(); ++i) {
    auto* rect = dynamic_cast<RectTransform*>(own->GetChild(i));
    if (rect == nullptr || !rect->gameObject()->activeInHierarchy() || IgnoresLayout(rect)) continue;
    rectChildren_.emplace_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float pTotalMin, float pTotalPreferred, float pTotalFlexible, int pAxis) {
  At(totalMinSize_, pAxis) = pTotalMin;
  At(totalPreferredSize_, pAxis) = pTotalPreferred;
  At(totalFlexibleSize_, pAxis) = pTotalFlexible;
}

// Relies on TextAnchor being numbered row by row, three to a row. MiddleRight is 5: 5 % 3 = 2
// gives 1.0 across, and 5 / 3 = 1 gives 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int pAxis) const {
  const int alignment = static_cast<int>(childAlignment);
  return pAxis == 0 ? static_cast<float>(alignment % 3) * 0.5f : static_cast<float>(alignment / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int pAxis, float pRequiredSpaceWithoutPadding) const {
  const float requiredSpace =
      pRequiredSpaceWithoutPadding + static_cast<float>(pAxis == 0 ? padding.horizontal() : padding.vertical());
  RectTransform* own = rectTransform();
  const float availableSpace = own != nullptr ? At(own->rect().size(), pAxis) : 0.0f;
  // With a width of 200, paddings of 10 left and 20 right and a required 100, the surplus is 70,
  // and centring starts at 10 + 35 = 45. Content that is too large makes the surplus negative:
  // start alignment still begins at the padding, while the others shift the content back past it.
  const float surplusSpace = availableSpace - requiredSpace;
  return static_cast<float>(pAxis == 0 ? padding.left : padding.top) + surplusSpace * GetAlignmentOnAxis(pAxis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* pRect, int pAxis, float pPos, float pSize) {
  if (pRect == nullptr) return;
  pRect->SetInsetAndSizeFromParentEdge(pAxis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pPos, pSize);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* pRect, int pAxis, float pPos) {
  if (pRect == nullptr) return;
  // Reads sizeDelta, as GetChildSizes does for children the group does not size, so the totals and
  // the placement use the same figure.
  SetChildAlongAxis(pRect, pAxis, pPos, At(pRect->sizeDelta(), pAxis));
}

void LayoutGroup::SetDirty() {
  if (!isActiveAndEnabled()) return;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Goes to the rebuilder directly, since the active-and-enabled check in SetDirty could drop the
// request of a group that is being switched off.
void LayoutGroup::OnDisable() {
  // Disabled, the group no longer controls anything: its parent's layout is what changes.
  if (RectTransform* own = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(own);
}

void LayoutGroup::OnRectTransformDimensionsChange() {
  // Placement resizes nested groups and so can lead back here. Without this check a rebuild could
  // queue another one for changes it made itself.
  if (LayoutRebuilder::IsRebuilding()) return;
  SetDirty();
}

// --- rows and columns --------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* pChild, int pAxis, bool pControlSize,
                                                    bool pChildForceExpand, float& pMin, float& pPreferred,
                                                    float& pFlexible) const {
  // A child the group does not size counts with its present size as both minimum and preferred,
  // and asks for no spare space.
  if (!pControlSize) {
    pMin = At(pChild->sizeDelta(), pAxis);
    pPreferred = pMin;
    pFlexible = 0;
  } else {
    pMin = LayoutUtility::GetMinSize(pChild, pAxis);
    pPreferred = LayoutUtility::GetPreferredSize(pChild, pAxis);
    pFlexible = LayoutUtility::GetFlexibleSize(pChild, pAxis);
  }
  // Force expand is a floor, not a fixed share: a child with flexible size 3 keeps its 3, and one
  // with 0 gets 1. For a child the group does not size, this widens its slot but not the child.
  if (pChildForceExpand) pFlexible = std::max(pFlexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int pAxis, bool pIsVertical) {
  const float combinedPadding = static_cast<float>(pAxis == 0 ? padding.horizontal() : padding.vertical());
  const bool controlSize = pAxis == 0 ? childControlWidth : childControlHeight;
  const bool childForceExpandSize = pAxis == 0 ? childForceExpandWidth : childForceExpandHeight;
  // Both totals start from the padding, so a group without children reports just its padding.
  float totalMin = combinedPadding;
  float totalPreferred = combinedPadding;
  float totalFlexible = 0;
  // True on the cross axis: y for a row, x for a column. There the children lie side by side, so
  // the largest one decides the total; along the stacking axis the sizes add up.
  const bool alongOtherAxis = pIsVertical ^ (pAxis == 1);
  const std::vector<RectTransform*> children = rectChildren();
  for (RectTransform* child : children) {
    float min = 0, preferred = 0, flexible = 0;
    GetChildSizes(child, pAxis, controlSize, childForceExpandSize, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop adds a gap after each child, one more than there are between them. Three children of
  // 50 with spacing 10 and padding 20 reach 200, and taking one gap off leaves 190. Without
  // children no gap was added, so none is removed.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  // Keeps preferred from falling below minimum, which the interpolation in SetChildrenAlongAxis
  // divides by.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, pAxis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int pAxis, bool pIsVertical) {
  RectTransform* own = rectTransform();
  if (own == nullptr) return;
  const float size = At(own->rect().size(), pAxis);
  const bool controlSize = pAxis == 0 ? childControlWidth : childControlHeight;
  const bool childForceExpandSize = pAxis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignmentOnAxis = GetAlignmentOnAxis(pAxis);
  const float axisPadding = static_cast<float>(pAxis == 0 ? padding.horizontal() : padding.vertical());
  const bool alongOtherAxis = pIsVertical ^ (pAxis == 1);
  const std::vector<RectTransform*> children = rectChildren();
  if (alongOtherAxis) {
    const float innerSize = size - axisPadding;
    for (RectTransform* child : children) {
      float min = 0, preferred = 0, flexible = 0;
      GetChildSizes(child, pAxis, controlSize, childForceExpandSize, min, preferred, flexible);
      const float upper = flexible > 0 ? size : preferred;
      // The child fills the inner size within its own limits. With minimum 20 and preferred 50, an
      // inner size of 80 gives 50, or 80 if the child is flexible; an inner size of 10 gives 20
      // and the child overflows. The inner max keeps the upper bound from dropping below the lower
      // one, which std::clamp does not allow.
      const float requiredSpace = std::clamp(innerSize, min, std::max(min, upper));
      const float startOffset = GetStartOffset(pAxis, requiredSpace);
      if (controlSize) {
        SetChildAlongAxis(child, pAxis, startOffset, requiredSpace);
      } else {
        const float offsetInCell = (requiredSpace - At(child->sizeDelta(), pAxis)) * alignmentOnAxis;
        SetChildAlongAxis(child, pAxis, startOffset + offsetInCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(pAxis == 0 ? padding.left : padding.top);
  float itemFlexibleMultiplier = 0;
  // The stored total already contains the padding, so it is compared with the full size.
  const float surplusSpace = size - GetTotalPreferredSize(pAxis);
  if (surplusSpace > 0) {
    if (GetTotalFlexibleSize(pAxis) == 0) {
      // Nobody takes the spare space, so the whole run of children moves by the alignment. The
      // padding is taken off here because GetStartOffset adds it again.
      pos = GetStartOffset(pAxis, GetTotalPreferredSize(pAxis) - axisPadding);
    } else if (GetTotalFlexibleSize(pAxis) > 0) {
      // Spare space per unit of flexible size: a surplus of 60 over a total of 3 gives 20, so a
      // child with flexible size 2 grows by 40.
      itemFlexibleMultiplier = surplusSpace / GetTotalFlexibleSize(pAxis);
    }
  }
  float minMaxLerp = 0;
  // Between the two totals, every child is the same fraction of the way from its minimum to its
  // preferred size. Totals of 100 and 200 in a size of 150 give 0.5, so a child with 20 and 60
  // gets 40. Below the minimum total the fraction stays 0 and the children run past the edge.
  // Equal totals skip the division by zero.
  if (GetTotalMinSize(pAxis) != GetTotalPreferredSize(pAxis)) {
    minMaxLerp = std::clamp((size - GetTotalMinSize(pAxis)) / (GetTotalPreferredSize(pAxis) - GetTotalMinSize(pAxis)),
                            0.0f, 1.0f);
  }
  for (RectTransform* child : children) {
    float min = 0, preferred = 0, flexible = 0;
    GetChildSizes(child, pAxis, controlSize, childForceExpandSize, min, preferred, flexible);
    float childSize = min + (preferred - min) * minMaxLerp;
    childSize += flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, pAxis, pos, childSize);
    } else {
      // The child keeps its size and is aligned inside its slot; the position still advances by
      // the slot, so neighbours are spaced by the computed sizes.
      const float offsetInCell = (childSize - At(child->sizeDelta(), pAxis)) * alignmentOnAxis;
      SetChildAlongAxis(child, pAxis, pos + offsetInCell);
    }
    pos += childSize + spacing;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}

// --- grid ----------------------------------------------------------------------------------

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren().size());
  int minColumns = 0;
  int preferredColumns = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = ConstraintCountAtLeastOne();
  } else if (constraint == Constraint::FixedRowCount) {
    // The small subtraction keeps rounding error from turning an exact quotient into an extra
    // column: 6 children in 3 rows give 2, while 7 give 3.
    minColumns = preferredColumns = CeilToInt(static_cast<float>(count) / static_cast<float>(ConstraintCountAtLeastOne()) - 0.001f);
  } else {
    minColumns = 1;
    // Prefers a grid close to square: 10 children have a root of about 3.16, hence 4 columns.
    preferredColumns = CeilToInt(std::sqrt(static_cast<float>(count)));
  }
  const float horizontal = static_cast<float>(padding.horizontal());
  // Each column is counted with a gap and one gap is taken off, as n columns have n - 1 gaps.
  SetLayoutInputForAxis(horizontal + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                        horizontal + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rectChildren().size());
  int minRows = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = CeilToInt(static_cast<float>(count) / static_cast<float>(ConstraintCountAtLeastOne()) - 0.001f);
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = ConstraintCountAtLeastOne();
  } else {
    RectTransform* own = rectTransform();
    // The row count depends on the real width, which is why this step has to follow the horizontal
    // placement.
    const float width = own != nullptr ? own->rect().width : 0.0f;
    // Spacing is added to the inner width because the last column needs no gap. With cells of 100
    // and spacing 10, a width of 320 gives 330.001 / 110, so 3 columns; the 0.001 protects such
    // exact fits from rounding down. A step of zero or less cannot be divided by and counts as one
    // column, and a group narrower than a cell still has one.
    const int cellCountX = cellSize.x + spacing.x <= 0
                               ? 1
                               : std::max(1, FloorToInt((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                                        (cellSize.x + spacing.x)));
    minRows = CeilToInt(static_cast<float>(count) / static_cast<float>(cellCountX));
  }
  const float minSpace = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

// The horizontal pass only fixes anchors and cell size. Positions wait for the vertical pass,
// because the flexible arrangement needs both the final width and the final height.
void GridLayoutGroup::SetCellsAlongAxis(int pAxis) {
  const std::vector<RectTransform*> children = rectChildren();
  if (pAxis == 0) {
    for (RectTransform* child : children) {
      child->SetAnchorMin({0, 1});
      child->SetAnchorMax({0, 1});
      child->SetSizeDelta(cellSize);
    }
    return;
  }
  RectTransform* own = rectTransform();
  if (own == nullptr) return;
  const float width = own->rect().width;
  const float height = own->rect().height;
  const int count = static_cast<int>(children.size());
  int cellCountX = 1;
  int cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = ConstraintCountAtLeastOne();
    // Integer division rounded up: 7 children in 3 columns take 2 full rows and 1 partial row, so
    // 3.
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = ConstraintCountAtLeastOne();
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    // INT_MAX stands for no limit when a further cell takes no extra room. The clamps below bring
    // the count down to what the children can fill.
    cellCountX = cellSize.x + spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, FloorToInt((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                              (cellSize.x + spacing.x)));
    cellCountY = cellSize.y + spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, FloorToInt((height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                                              (cellSize.y + spacing.y)));
  }
  // The corner value holds two choices: the remainder picks the right side and the quotient the
  // lower side, so LowerRight, 3, gives 1 and 1.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis = 0;
  int actualCellCountX = 0;
  int actualCellCountY = 0;
  // Must come before the clamps, whose upper bound would be 0 and lie below their lower bound of
  // 1.
  if (count == 0) return;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Counts the cells really used, so that alignment moves the occupied block: 2 children where 5
    // columns fit are centred as 2 columns. Line breaks still follow cellsPerMainAxis.
    actualCellCountX = std::clamp(cellCountX, 1, count);
    actualCellCountY = std::clamp(cellCountY, 1, CeilToInt(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis)));
  } else {
    cellsPerMainAxis = cellCountY;
    actualCellCountY = std::clamp(cellCountY, 1, count);
    actualCellCountX = std::clamp(cellCountX, 1, CeilToInt(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis)));
  }
  const Vector2 requiredSpace{static_cast<float>(actualCellCountX) * cellSize.x + static_cast<float>(actualCellCountX - 1) * spacing.x,
                              static_cast<float>(actualCellCountY) * cellSize.y + static_cast<float>(actualCellCountY - 1) * spacing.y};
  const Vector2 startOffset{GetStartOffset(0, requiredSpace.x), GetStartOffset(1, requiredSpace.y)};
  for (int i = 0; i < count; ++i) {
    // With 3 cells per line filled horizontally, child 5 lands in column 2 of row 1. A right-hand
    // start corner mirrors the column within the used ones: 3 - 1 - 2 = 0.
    int positionX = startAxis == Axis::Horizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
    int positionY = startAxis == Axis::Horizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
    if (cornerX == 1) positionX = actualCellCountX - 1 - positionX;
    if (cornerY == 1) positionY = actualCellCountY - 1 - positionY;
    SetChildAlongAxis(children[static_cast<size_t>(i)], 0, startOffset.x + (cellSize.x + spacing.x) * static_cast<float>(positionX), cellSize.x);
    SetChildAlongAxis(children[static_cast<size_t>(i)], 1, startOffset.y + (cellSize.y + spacing.y) * static_cast<float>(positionY), cellSize.y);
  }
}

}  // namespace vyk::engine
