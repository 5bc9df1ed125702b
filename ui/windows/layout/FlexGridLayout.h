#pragma once
// FlexGridLayout: a layout group that arranges its children in a grid whose columns and rows
// each take the size of their largest member (minimum or preferred), unlike the engine's grid
// with its one cell size. AxisCount children fill a line: columns per row (Horizonal) or rows
// per column (Vertical); a count of 0 or below lays out nothing (the grid reports its padding
// only). FlexGridLayoutSizer stretches the grid to a minimum size, sharing the extra space by
// the weights of FlexGridLayoutCellSizer (a list shorter than the columns or rows repeats its
// last entry).
//
// With AutoUpdateLayout clear, the engine's layout passes in play change nothing (the grid is
// frozen); ManualUpdate computes and places it once, SetToAutoForFrames turns the passes on for
// a number of frames. OnColumnAndRowCalculated hands its subscribers the grid's own lists
// after every computation that found children.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Routine.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class FlexGridLayoutCellSizer : public engine::Cloneable<FlexGridLayoutCellSizer> {
 public:
  std::vector<float> ColumnMinWidths;
  std::vector<float> RowMinHeights;
  std::vector<float> ColumnFlexSpaces;
  std::vector<float> RowMinFlexSpaces;

  void ApplyMinSizes(std::vector<float>& pColumnWidths, std::vector<float>& pRowHeights) const;
  // The sum of the first pCount weights of the axis (0 columns, else rows).
  float GetAxisFlexSpace(int32_t pAxis, int32_t pCount) const;
  float GetCellFlexSpace(int32_t pIndex, int32_t pAxis) const;
};

class FlexGridLayoutSizer : public engine::Cloneable<FlexGridLayoutSizer> {
 public:
  float GridMinWidthValue = 0;
  engine::Ref<engine::RectTransform> GridMinWidthRectRef;
  float GridMinHeightValue = 0;
  engine::Ref<engine::RectTransform> GridMinHeightRectRef;
  engine::Ref<FlexGridLayoutCellSizer> CellSizer;

  FlexGridLayoutSizer() = default;
  FlexGridLayoutSizer(const FlexGridLayoutSizer& pOther);

  void Apply(std::vector<float>& pColumnWidths, std::vector<float>& pRowHeights, const engine::RectOffset& pPadding,
             engine::Vector2 pSpacing) const;
  void Expand(int32_t pAxisId, std::vector<float>& pAxis, float pSpacing, float pGridMinValue, float pGridMinRect) const;
  static float GetAxisSize(const std::vector<float>& pAxis, float pSpacing);
};

class FlexGridLayout : public engine::Cloneable<FlexGridLayout, engine::LayoutGroup> {
 public:
  enum class Axis : int32_t { Horizonal = 0, Vertical = 1 };

  engine::Vector2 Spacing;
  Axis GridAxis = Axis::Horizonal;
  int32_t AxisCount = 3;
  bool AutoUpdateLayout = true;
  engine::Ref<FlexGridLayoutSizer> Sizer;
  engine::UIEvent<std::vector<float>&, std::vector<float>&> OnColumnAndRowCalculated;

  FlexGridLayout() = default;
  FlexGridLayout(const FlexGridLayout& pOther);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override {}

  void ManualUpdate();
  engine::Routine ManualUpdateAfterFrames(int32_t pFrames);
  engine::Routine SetToAutoForFrames(int32_t pFrames);

  int32_t IndexToColumn(int32_t pIndex) const;
  int32_t IndexToRow(int32_t pIndex) const;
  int32_t ColumnCount(int32_t pChildren) const;
  int32_t RowCount(int32_t pChildren) const;
  float GridWidth() const;
  float GridHeight() const;
  // The child's cell (x, y from the grid's upper-left corner; width, height).
  engine::Rect GetItemRect(int32_t pIndex) const;
  const std::vector<float>& ColumnWidths() const { return columnWidths; }
  const std::vector<float>& RowHeights() const { return rowHeights; }

 protected:
  void OnDestroy() override { hasBeenDistroyed = true; }

 private:
  int32_t Count() const { return AxisCount < 0 ? 0 : AxisCount; }
  bool PassesRun() const;
  std::vector<engine::RectTransform*> Children(bool pIsForced) const;
  std::vector<engine::RectTransform*> ManualGetRectChildren() const;
  void UpdateColumnAndRowSizes(bool pIsForced);
  void ReportInputs();
  void SetLayout(bool pIsForced);

  std::vector<float> columnWidths;
  std::vector<float> rowHeights;
  bool hasBeenDistroyed = false;
};

}  // namespace vyk::quillon
