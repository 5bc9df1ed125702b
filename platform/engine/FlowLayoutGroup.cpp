#include "platform/engine/FlowLayoutGroup.h"

#include <algorithm>

#include "platform/engine/RectTransform.h"

namespace vyk::engine {

// TextAnchor counts left to right (column 0..2) and top to bottom (row 0..2), as
// LayoutGroup::GetAlignmentOnAxis reads it.
bool FlowLayoutGroup::IsCenterAlign() const { return static_cast<int>(childAlignment) % 3 == 1; }
bool FlowLayoutGroup::IsRightAlign() const { return static_cast<int>(childAlignment) % 3 == 2; }
bool FlowLayoutGroup::IsMiddleAlign() const { return static_cast<int>(childAlignment) / 3 == 1; }
bool FlowLayoutGroup::IsLowerAlign() const { return static_cast<int>(childAlignment) / 3 == 2; }

void FlowLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  float widest = 0;
  for (RectTransform* child : rectChildren()) widest = std::max(widest, LayoutUtility::GetMinWidth(child));
  SetLayoutInputForAxis(widest + static_cast<float>(padding.horizontal()), -1, -1, 0);
}

void FlowLayoutGroup::CalculateLayoutInputVertical() { layoutHeight = FlowPass(rectChildren(), 1, true); }

float FlowLayoutGroup::FlowPass(const std::vector<RectTransform*>& pChildren, int pAxis, bool pLayoutInput) {
  RectTransform* own = rectTransform();
  const float groupHeight = own != nullptr ? own->rect().height : 0.0f;
  const float workingWidth = (own != nullptr ? own->rect().width : 0.0f) - static_cast<float>(padding.horizontal());
  const bool lower = IsLowerAlign();
  float yOffset = static_cast<float>(lower ? padding.bottom : padding.top);
  float rowWidth = 0;
  float rowHeight = 0;
  std::vector<RectTransform*> row;
  const size_t count = pChildren.size();
  for (size_t i = 0; i < count; ++i) {
    RectTransform* child = pChildren[lower ? count - 1 - i : i];
    const float width = std::min(LayoutUtility::GetPreferredWidth(child), workingWidth);
    const float height = LayoutUtility::GetPreferredHeight(child);
    if (rowWidth + width > workingWidth) {
      if (!pLayoutInput) {
        LayoutRow(row, rowWidth - SpacingX, rowHeight, workingWidth, static_cast<float>(padding.left),
                  CalculateRowVerticalOffset(groupHeight, yOffset, rowHeight), pAxis);
      }
      row.clear();
      yOffset += rowHeight + SpacingY;
      rowHeight = 0;
      rowWidth = 0;
    }
    row.push_back(child);
    rowHeight = std::max(rowHeight, height);
    rowWidth += width;
    if (i + 1 < count) rowWidth += SpacingX;
  }
  if (!pLayoutInput) {
    const float maxWidth = row.size() > 1 ? workingWidth - SpacingX : workingWidth;
    LayoutRow(row, rowWidth - SpacingX, rowHeight, maxWidth, static_cast<float>(padding.left),
              CalculateRowVerticalOffset(groupHeight, yOffset, rowHeight), pAxis);
  }
  row.clear();
  const float total = yOffset + rowHeight + static_cast<float>(lower ? padding.top : padding.bottom);
  if (pLayoutInput && pAxis == 1) SetLayoutInputForAxis(total, total, -1, 1);
  return total;
}

void FlowLayoutGroup::LayoutRow(const std::vector<RectTransform*>& pRow, float pRowWidth, float pRowHeight,
                                float pMaxWidth, float pXOffset, float pYOffset, int pAxis) {
  const size_t n = pRow.size();
  if (n == 0) return;
  float x = pXOffset;
  const float freeWidth = pMaxWidth - pRowWidth;
  float extraWidth = 0;
  float extraSpacing = 0;
  if (ChildForceExpandWidth) {
    extraWidth = freeWidth / static_cast<float>(n);
  } else {
    if (IsCenterAlign()) {
      x += freeWidth * 0.5f;
    } else if (IsRightAlign()) {
      x += freeWidth;
    }
    if (ExpandHorizontalSpacing) {
      extraSpacing = n > 1 ? freeWidth / static_cast<float>(n - 1) : 0.0f;
      if (n >= 2) {
        if (IsCenterAlign()) {
          x -= extraSpacing * 0.5f * static_cast<float>(n - 1);
        } else if (IsRightAlign()) {
          x -= extraSpacing * static_cast<float>(n - 1);
        }
      }
    }
  }
  const bool lower = IsLowerAlign();
  for (size_t j = 0; j < n; ++j) {
    RectTransform* child = pRow[lower ? n - 1 - j : j];
    const float childWidth = std::min(LayoutUtility::GetPreferredWidth(child) + extraWidth, pMaxWidth);
    const float childHeight = ChildForceExpandHeight ? pRowHeight : LayoutUtility::GetPreferredHeight(child);
    float y = pYOffset;
    if (IsMiddleAlign()) {
      y += (pRowHeight - childHeight) * 0.5f;
    } else if (lower) {
      y += pRowHeight - childHeight;
    }
    if (j > 0 && ExpandHorizontalSpacing) x += extraSpacing;
    if (pAxis == 0) {
      SetChildAlongAxis(child, 0, x, childWidth);
    } else {
      SetChildAlongAxis(child, 1, y, childHeight);
    }
    if (j + 1 < n) x += childWidth + SpacingX;
  }
}

float FlowLayoutGroup::CalculateRowVerticalOffset(float pGroupHeight, float pYOffset, float pCurrentRowHeight) const {
  if (IsLowerAlign()) return pGroupHeight - pYOffset - pCurrentRowHeight;
  if (IsMiddleAlign()) return pGroupHeight * 0.5f - layoutHeight * 0.5f + pYOffset;
  return pYOffset;
}

}  // namespace vyk::engine
