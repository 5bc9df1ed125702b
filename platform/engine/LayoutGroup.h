#pragma once
// LayoutGroup and its kinds: components that arrange a UI element's children in a row, a
// column or a grid, in the engine's layout rebuild (LayoutRebuilder).
//
// The group is a layout element (it reports the sizes of its content to the groups above it)
// and a layout controller (it places its laid-out children). Each rebuild runs, per group:
//   CalculateLayoutInputHorizontal: the list of laid-out children (rectChildren) is rebuilt
//     (direct children with a rectangle, active in the hierarchy, not ignoring layout, in
//     sibling order), then the kind reports its horizontal sizes;
//   SetLayoutHorizontal; CalculateLayoutInputVertical; SetLayoutVertical.
// Placing a child (SetChildAlongAxis) anchors it to the group's left (axis 0) or top (axis 1)
// edge at an inset with a size. The start offset for a required space is the leading padding
// plus the share of the unused space that the child alignment gives (0, one half or all).
//
// The group marks itself for rebuild when enabled or disabled, when its rectangle changes
// size, when its children change and when a setting is changed through a setter.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::engine {

class RectTransform;

// Padding inside the element's rectangle, in units.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

enum class TextAnchor : int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// The common base; only its kinds are made.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Lays the children out again at once (so text set this frame is measured this frame), and
  // counts the calls.
  void RebuildLayoutImmediate();
  int rebuildCount() const { return rebuildCount_; }
  // The first layout group on the object or its parents, looking at most pLevels parents up;
  // null when there is none.
  static LayoutGroup* FindOnSelfOrParents(GameObject* pObject, int pLevels);

  // ILayoutElement: the totals the kind reported in its input steps.
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override = 0;
  float minWidth() const override { return GetTotalMinSize(0); }
  float preferredWidth() const override { return GetTotalPreferredSize(0); }
  float flexibleWidth() const override { return GetTotalFlexibleSize(0); }
  float minHeight() const override { return GetTotalMinSize(1); }
  float preferredHeight() const override { return GetTotalPreferredSize(1); }
  float flexibleHeight() const override { return GetTotalFlexibleSize(1); }
  int layoutPriority() const override { return 0; }

  // The laid-out children as the last horizontal input step found them (destroyed ones left out).
  std::vector<RectTransform*> rectChildren() const;
  RectTransform* rectTransform() const;

  float GetTotalMinSize(int pAxis) const { return pAxis == 0 ? totalMinSize_.x : totalMinSize_.y; }
  float GetTotalPreferredSize(int pAxis) const { return pAxis == 0 ? totalPreferredSize_.x : totalPreferredSize_.y; }
  float GetTotalFlexibleSize(int pAxis) const { return pAxis == 0 ? totalFlexibleSize_.x : totalFlexibleSize_.y; }
  // The start offset on an axis for a required space that excludes the padding.
  float GetStartOffset(int pAxis, float pRequiredSpaceWithoutPadding) const;
  // 0, 0.5 or 1 of the unused space, as the child alignment says for the axis.
  float GetAlignmentOnAxis(int pAxis) const;
  // Places a child pPos from the group's left (axis 0) or top (axis 1) edge with size pSize.
  void SetChildAlongAxis(RectTransform* pRect, int pAxis, float pPos, float pSize);
  // The same, keeping the child's size.
  void SetChildAlongAxis(RectTransform* pRect, int pAxis, float pPos);
  void SetLayoutInputForAxis(float pTotalMin, float pTotalPreferred, float pTotalFlexible, int pAxis);
  // Queues the group's layout for the next rebuild pass (nothing while inactive).
  void SetDirty();

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& pOther);

  void OnEnable() override { SetDirty(); }
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  void OnTransformChildrenChanged() override { SetDirty(); }

 private:
  std::vector<Ref<RectTransform>> rectChildren_;
  Vector2 totalMinSize_;
  Vector2 totalPreferredSize_;
  Vector2 totalFlexibleSize_;
  int rebuildCount_ = 0;
};

// Row and column: the space between neighbours, whether the group sizes its children, and
// whether children share the spare space.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;

  // The totals along an axis (isVertical: the group stacks along y).
  void CalcAlongAxis(int pAxis, bool pIsVertical);
  // Places the children along an axis.
  void SetChildrenAlongAxis(int pAxis, bool pIsVertical);
  // A child's minimum, preferred and flexible size on an axis as the group counts them.
  void GetChildSizes(RectTransform* pChild, int pAxis, bool pControlSize, bool pChildForceExpand, float& pMin,
                     float& pPreferred, float& pFlexible) const;

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Cells of one size, filled line by line from a start corner.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
  enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  // Below 1 counts as 1.
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }
  int ConstraintCountAtLeastOne() const { return constraintCount < 1 ? 1 : constraintCount; }

 protected:
  void SetCellsAlongAxis(int pAxis);
};

}  // namespace vyk::engine
