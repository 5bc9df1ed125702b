/*
 * Sizes the children in the horizontal pass and places them on both axes in the vertical pass,
 * because cell positions may depend on the final height as well as the width. The vertical pass
 * derives columns and rows from the constraint, reduces them to the block the children occupy, and
 * walks the order list to turn each layout position into a cell.
 */
#include "ui/windows/layout/AssignedOrderGridLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vyk::quillon {
namespace {

int32_t CeilToInt(float pValue) { return static_cast<int32_t>(std::ceil(pValue)); }
int32_t FloorToInt(float pValue) { return static_cast<int32_t>(std::floor(pValue)); }

}  // namespace

void AssignedOrderGridLayout::CustomSetCellsAlongAxis(int pAxis) {
  const std::vector<engine::RectTransform*> children = rectChildren();
  if (pAxis == 0) {
    for (engine::RectTransform* child : children) {
      child->SetAnchorMin({0, 1});
      child->SetAnchorMax({0, 1});
      child->SetSizeDelta(cellSize);
    }
    return;
  }
  // Outside play mode a length mismatch rebuilds the order list right here, so this has to come
  // before the loop that reads it.
  CheckOrderLength(children);
  engine::RectTransform* own = rectTransform();
  const int32_t n = static_cast<int32_t>(children.size());
  if (own == nullptr || n == 0) return;
  const float width = own->rect().width;
  const float height = own->rect().height;
  const float nf = static_cast<float>(n);
  int32_t columns = 1;
  int32_t rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    columns = ConstraintCountAtLeastOne();
    // The small subtraction keeps rounding noise from adding a row: 6 children in 3 columns give
    // 2, while 7 give 3.
    rows = CeilToInt(nf / static_cast<float>(columns) - 0.001f);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = ConstraintCountAtLeastOne();
    columns = CeilToInt(nf / static_cast<float>(rows) - 0.001f);
  } else {
    // One spacing is added because n cells have only n - 1 gaps: width 320, padding 20, cell 90
    // and spacing 10 give 310 / 100, so 3 columns. A non-positive pitch would make the division
    // meaningless and counts as unlimited.
    columns = cellSize.x + spacing.x <= 0
                  ? INT32_MAX
                  : std::max(1, FloorToInt((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x)));
    rows = cellSize.y + spacing.y <= 0
               ? INT32_MAX
               : std::max(1, FloorToInt((height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                                        (cellSize.y + spacing.y)));
  }
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  const bool horizontal = startAxis == Axis::Horizontal;
  const int32_t perLine = horizontal ? columns : rows;
  int32_t actualX = 0;
  int32_t actualY = 0;
  if (horizontal) {
    // Only occupied columns and rows count for alignment: 2 children in 4 fixed columns form a
    // block 2 wide.
    actualX = std::clamp(columns, 1, n);
    actualY = std::clamp(rows, 1, std::max(1, CeilToInt(nf / static_cast<float>(columns))));
  } else {
    actualY = std::clamp(rows, 1, n);
    actualX = std::clamp(columns, 1, std::max(1, CeilToInt(nf / static_cast<float>(rows))));
  }
  const float requiredX = static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x;
  const float requiredY = static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y;
  const float startX = GetStartOffset(0, requiredX);
  const float startY = GetStartOffset(1, requiredY);
  const bool rightCorner = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool lowerCorner = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (size_t k = 0; k < childHeightOrder.size(); ++k) {
    engine::RectTransform* child = ChildAtPosition(children, k);
    // The position comes from k, so a skipped entry leaves its cell empty.
    if (child == nullptr) continue;
    const int32_t position = static_cast<int32_t>(k);
    int32_t column = horizontal ? position % perLine : position / perLine;
    int32_t row = horizontal ? position / perLine : position % perLine;
    // Mirrored within the occupied block: with 3 columns, column 0 becomes 2.
    if (rightCorner) column = actualX - 1 - column;
    if (lowerCorner) row = actualY - 1 - row;
    SetChildAlongAxis(child, 0, startX + static_cast<float>(column) * (cellSize.x + spacing.x), cellSize.x);
    SetChildAlongAxis(child, 1, startY + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.y);
  }
}

}  // namespace vyk::quillon
