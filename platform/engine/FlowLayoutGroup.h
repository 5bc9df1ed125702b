#pragma once
// FlowLayoutGroup: lays its children out in rows like words in a paragraph: each row takes
// children until the next would pass the working width (the group's width minus its
// horizontal padding), then a new row starts below it. A child wider than the working width
// is narrowed to it. The child alignment places the rows (upper, middle, lower: lower fills
// from the last child backwards, starting at the bottom) and the children in a row (left,
// centre, right). ExpandHorizontalSpacing spreads a row's spare width over its gaps;
// ChildForceExpandWidth shares it among the children; ChildForceExpandHeight gives each child
// its row's height.
//
// The group reports the largest minimum width of its children as its minimum width and the
// height of its rows as its minimum and preferred height.
//
// Main thread only.

#include <vector>

#include "platform/engine/LayoutGroup.h"

namespace vyk::engine {

class FlowLayoutGroup : public Cloneable<FlowLayoutGroup, LayoutGroup> {
 public:
  float SpacingX = 0;
  float SpacingY = 0;
  bool ExpandHorizontalSpacing = false;
  bool ChildForceExpandWidth = false;
  bool ChildForceExpandHeight = false;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { FlowPass(rectChildren(), 0, false); }
  void SetLayoutVertical() override { FlowPass(rectChildren(), 1, false); }

  bool IsCenterAlign() const;
  bool IsRightAlign() const;
  bool IsMiddleAlign() const;
  bool IsLowerAlign() const;

 protected:
  // Lays pChildren out in layout order along one axis; with pLayoutInput only measures (and
  // reports the height for axis 1). Returns the total height.
  float FlowPass(const std::vector<RectTransform*>& pChildren, int pAxis, bool pLayoutInput);
  void LayoutRow(const std::vector<RectTransform*>& pRow, float pRowWidth, float pRowHeight, float pMaxWidth,
                 float pXOffset, float pYOffset, int pAxis);
  float CalculateRowVerticalOffset(float pGroupHeight, float pYOffset, float pCurrentRowHeight) const;

  float layoutHeight = 0;
};

}  // namespace vyk::engine
