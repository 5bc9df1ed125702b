/*
 * Measures a grid's columns and rows from its children, stretches them through the optional sizers
 * and places each child in its cell. The two size lists are the shared state:
 * UpdateColumnAndRowSizes rebuilds them, and the reported size, GetItemRect and SetLayout all read
 * them, so it has to run first. The engine's passes and ManualUpdate both follow that order, the
 * passes only while PassesRun allows it. The two routines spread manual or automatic updates over
 * frames and check that the grid still exists after waiting.
 */
#include "ui/windows/layout/FlexGridLayout.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/LayoutRebuilder.h"

namespace vyk::quillon {
namespace {

// Indexes past the end read the last entry: {10, 20} at index 5 gives 20. The list must not be
// empty, since size() - 1 would wrap around; callers test for that first.
float Entry(const std::vector<float>& pList, size_t pIndex) { return pList[std::min(pIndex, pList.size() - 1)]; }

// Rounds up, so 7 children in lines of 3 need (7 + 2) / 3 = 3 lines.
int32_t CeilDiv(int32_t pValue, int32_t pBy) { return pBy <= 0 ? 0 : (pValue + pBy - 1) / pBy; }

}  // namespace

// --- cell sizer --------------------------------------------------------------------------

void FlexGridLayoutCellSizer::ApplyMinSizes(std::vector<float>& pColumnWidths, std::vector<float>& pRowHeights) const {
  // An empty list sets no minimum and must not reach Entry. Sizes are only ever raised here, never
  // reduced.
  if (!ColumnMinWidths.empty()) {
    for (size_t i = 0; i < pColumnWidths.size(); ++i) pColumnWidths[i] = std::max(pColumnWidths[i], Entry(ColumnMinWidths, i));
  }
  if (!RowMinHeights.empty()) {
    for (size_t i = 0; i < pRowHeights.size(); ++i) pRowHeights[i] = std::max(pRowHeights[i], Entry(RowMinHeights, i));
  }
}

float FlexGridLayoutCellSizer::GetAxisFlexSpace(int32_t pAxis, int32_t pCount) const {
  const std::vector<float>& weights = pAxis != 0 ? RowMinFlexSpaces : ColumnFlexSpaces;
  if (weights.empty() || pCount <= 0) return 0;
  float sum = 0;
  // Repeated entries count each time: weights {1, 2} over 4 columns sum to 1 + 2 + 2 + 2 = 7.
  for (int32_t i = 0; i < pCount; ++i) sum += Entry(weights, static_cast<size_t>(i));
  return sum;
}

// Reads the same list in the same way as GetAxisFlexSpace, so that the shares handed out in Expand
// add up to the whole extra space. A negative index reads the first weight.
float FlexGridLayoutCellSizer::GetCellFlexSpace(int32_t pIndex, int32_t pAxis) const {
  const std::vector<float>& weights = pAxis != 0 ? RowMinFlexSpaces : ColumnFlexSpaces;
  if (weights.empty()) return 0;
  return Entry(weights, static_cast<size_t>(std::max(pIndex, 0)));
}

// --- sizer -------------------------------------------------------------------------------

float FlexGridLayoutSizer::GetAxisSize(const std::vector<float>& pAxis, float pSpacing) {
  float size = 0;
  for (float entry : pAxis) size += entry;
  // Spacing lies only between entries, so 3 columns have 2 gaps and a single one has none.
  if (pAxis.size() >= 2) size += pSpacing * static_cast<float>(pAxis.size() - 1);
  return size;
}

// Grows an axis to the larger of its two minimums and never shrinks it. Widths {50, 50} with
// spacing 10 measure 110; for a target of 200 and weights {1, 2}, the missing 90 is split into 30
// and 60, giving {80, 110}, which is 200 with the gap.
void FlexGridLayoutSizer::Expand(int32_t pAxisId, std::vector<float>& pAxis, float pSpacing, float pGridMinValue,
                                 float pGridMinRect) const {
  const float current = GetAxisSize(pAxis, pSpacing);
  const float target = std::max({0.0f, pGridMinValue, pGridMinRect});
  if (current >= target) return;
  const int32_t count = static_cast<int32_t>(pAxis.size());
  const FlexGridLayoutCellSizer* cells = CellSizer.Get();
  const float total = cells != nullptr ? cells->GetAxisFlexSpace(pAxisId, count) : static_cast<float>(count);
  // A cell sizer without weights for this axis totals 0 and leaves it unstretched, whereas a
  // missing cell sizer weighs every entry 1. The negated test also stops a NaN total.
  if (!(total > 0)) return;
  for (int32_t i = 0; i < count; ++i) {
    const float weight = cells != nullptr ? cells->GetCellFlexSpace(i, pAxisId) : 1.0f;
    pAxis[static_cast<size_t>(i)] += (target - current) * weight / total;
  }
}

void FlexGridLayoutSizer::Apply(std::vector<float>& pColumnWidths, std::vector<float>& pRowHeights,
                                const engine::RectOffset& pPadding, engine::Vector2 pSpacing) const {
  // Cell minimums come first, so that Expand measures the raised sizes and adds only what is still
  // missing. In the other order the minimums could push the grid beyond its target.
  if (const FlexGridLayoutCellSizer* cells = CellSizer.Get()) cells->ApplyMinSizes(pColumnWidths, pRowHeights);
  const engine::RectTransform* widthRef = GridMinWidthRectRef.Get();
  // The entries exclude padding, so it is taken off the reference rectangle before comparing.
  // Expand floors a negative remainder at zero.
  Expand(0, pColumnWidths, pSpacing.x, GridMinWidthValue,
         widthRef != nullptr ? widthRef->rect().width - static_cast<float>(pPadding.horizontal()) : 0.0f);
  const engine::RectTransform* heightRef = GridMinHeightRectRef.Get();
  Expand(1, pRowHeights, pSpacing.y, GridMinHeightValue,
         heightRef != nullptr ? heightRef->rect().height - static_cast<float>(pPadding.vertical()) : 0.0f);
}

// --- grid --------------------------------------------------------------------------------

FlexGridLayout::FlexGridLayout(const FlexGridLayout& pOther)
    : Cloneable(pOther),
      Spacing(pOther.Spacing),
      GridAxis(pOther.GridAxis),
      AxisCount(pOther.AxisCount),
      AutoUpdateLayout(pOther.AutoUpdateLayout),
      Sizer(pOther.Sizer) {
  // The copied reference still names the original's sizer until the clone map replaces it. The
  // lambda holds this, so the copy must stay alive at its address until the fixups run. The size
  // lists and the event's subscribers are not copied.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    if (FlexGridLayoutSizer* original = Sizer.Get()) Sizer = pMap.CopyOfAs(original);
  });
}

FlexGridLayoutSizer::FlexGridLayoutSizer(const FlexGridLayoutSizer& pOther)
    : Cloneable(pOther),
      GridMinWidthValue(pOther.GridMinWidthValue),
      GridMinWidthRectRef(pOther.GridMinWidthRectRef),
      GridMinHeightValue(pOther.GridMinHeightValue),
      GridMinHeightRectRef(pOther.GridMinHeightRectRef),
      CellSizer(pOther.CellSizer) {
  // All three references are remapped after cloning, for the same reason as in the grid's copy
  // constructor; empty ones stay empty.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    for (auto* rect : {&GridMinWidthRectRef, &GridMinHeightRectRef}) {
      if (engine::RectTransform* original = rect->Get()) *rect = pMap.CopyOfAs(original);
    }
    if (FlexGridLayoutCellSizer* original = CellSizer.Get()) CellSizer = pMap.CopyOfAs(original);
  });
}

// In Horizonal mode the index runs along a row first, in Vertical mode down a column. With a count
// of 3, index 5 is column 2, row 1 in the former and column 1, row 2 in the latter. IndexToRow
// mirrors this, and both return 0 for a zero count rather than divide by it.
int32_t FlexGridLayout::IndexToColumn(int32_t pIndex) const {
  const int32_t c = Count();
  if (c == 0) return 0;
  return GridAxis == Axis::Horizonal ? pIndex % c : pIndex / c;
}

int32_t FlexGridLayout::IndexToRow(int32_t pIndex) const {
  const int32_t c = Count();
  if (c == 0) return 0;
  return GridAxis == Axis::Horizonal ? pIndex / c : pIndex % c;
}

// A line that is not full creates no empty columns: 2 children with a count of 3 give 2 columns
// and 1 row, while 7 give 3 and 3.
int32_t FlexGridLayout::ColumnCount(int32_t pChildren) const {
  const int32_t c = Count();
  if (c == 0) return 0;
  return GridAxis == Axis::Horizonal ? std::min(c, pChildren) : CeilDiv(pChildren, c);
}

int32_t FlexGridLayout::RowCount(int32_t pChildren) const {
  const int32_t c = Count();
  if (c == 0) return 0;
  return GridAxis == Axis::Horizonal ? CeilDiv(pChildren, c) : std::min(c, pChildren);
}

float FlexGridLayout::GridWidth() const { return FlexGridLayoutSizer::GetAxisSize(columnWidths, Spacing.x); }
float FlexGridLayout::GridHeight() const { return FlexGridLayoutSizer::GetAxisSize(rowHeights, Spacing.y); }

engine::Rect FlexGridLayout::GetItemRect(int32_t pIndex) const {
  const int32_t column = IndexToColumn(pIndex);
  const int32_t row = IndexToRow(pIndex);
  // An index outside the computed lists gets zero width or height, and the sums below stop at the
  // end of the lists. With widths {80, 110} and spacing 10, column 1 starts at x = 90.
  engine::Rect cell;
  cell.width = column >= 0 && static_cast<size_t>(column) < columnWidths.size() ? columnWidths[static_cast<size_t>(column)] : 0.0f;
  cell.height = row >= 0 && static_cast<size_t>(row) < rowHeights.size() ? rowHeights[static_cast<size_t>(row)] : 0.0f;
  for (int32_t i = 0; i < column && static_cast<size_t>(i) < columnWidths.size(); ++i) cell.x += columnWidths[static_cast<size_t>(i)] + Spacing.x;
  for (int32_t i = 0; i < row && static_cast<size_t>(i) < rowHeights.size(); ++i) cell.y += rowHeights[static_cast<size_t>(i)] + Spacing.y;
  return cell;
}

std::vector<engine::RectTransform*> FlexGridLayout::ManualGetRectChildren() const {
  std::vector<engine::RectTransform*> out;
  engine::Transform* own = transform();
  for (int i = 0; i < own->childCount(); ++i) {
    auto* rect = dynamic_cast<engine::RectTransform*>(own->GetChild(i));
    // Tests the child's own active flag, so children still count while a parent of the grid is
    // inactive.
    if (rect == nullptr || !rect->gameObject()->activeSelf()) continue;
    if (auto* element = rect->gameObject()->GetComponent<engine::LayoutElement>(); element != nullptr && element->ignoreLayout()) continue;
    out.push_back(rect);
  }
  return out;
}

// The direct scan is only a fallback for forced updates whose collected list is empty. Measuring
// and placing must pass the same flag, or they could work on different children.
std::vector<engine::RectTransform*> FlexGridLayout::Children(bool pIsForced) const {
  std::vector<engine::RectTransform*> children = rectChildren();
  if (pIsForced && children.empty()) children = ManualGetRectChildren();
  return children;
}

void FlexGridLayout::UpdateColumnAndRowSizes(bool pIsForced) {
  // Clearing before the early return makes an empty grid measure 0, and no event is raised for it.
  columnWidths.clear();
  rowHeights.clear();
  const std::vector<engine::RectTransform*> children = Children(pIsForced);
  const int32_t n = static_cast<int32_t>(children.size());
  if (n == 0 || Count() == 0) return;
  columnWidths.assign(static_cast<size_t>(ColumnCount(n)), 0.0f);
  rowHeights.assign(static_cast<size_t>(RowCount(n)), 0.0f);
  for (int32_t i = 0; i < n; ++i) {
    engine::RectTransform* child = children[static_cast<size_t>(i)];
    // Each child can widen its column and heighten its row, so both end at their largest member.
    float& width = columnWidths[static_cast<size_t>(IndexToColumn(i))];
    float& height = rowHeights[static_cast<size_t>(IndexToRow(i))];
    width = std::max({width, engine::LayoutUtility::GetMinWidth(child), engine::LayoutUtility::GetPreferredWidth(child)});
    height = std::max({height, engine::LayoutUtility::GetMinHeight(child), engine::LayoutUtility::GetPreferredHeight(child)});
  }
  if (const FlexGridLayoutSizer* sizer = Sizer.Get()) sizer->Apply(columnWidths, rowHeights, padding, Spacing);
  // Raised after the sizer, so subscribers see the stretched sizes. The lists are passed by
  // mutable reference: a change made there carries into the reported size and the placement until
  // the next computation.
  OnColumnAndRowCalculated.Invoke(columnWidths, rowHeights);
}

void FlexGridLayout::ReportInputs() {
  // The grid's size is reported as the minimum; -1 leaves the preferred and flexible sizes unset.
  SetLayoutInputForAxis(GridWidth() + static_cast<float>(padding.horizontal()), -1, -1, 0);
  SetLayoutInputForAxis(GridHeight() + static_cast<float>(padding.vertical()), -1, -1, 1);
}

void FlexGridLayout::SetLayout(bool pIsForced) {
  const std::vector<engine::RectTransform*> children = Children(pIsForced);
  const float startX = GetStartOffset(0, GridWidth());
  const float startY = GetStartOffset(1, GridHeight());
  for (size_t i = 0; i < children.size(); ++i) {
    const engine::Rect cell = GetItemRect(static_cast<int32_t>(i));
    SetChildAlongAxis(children[i], 0, startX + cell.x, cell.width);
    SetChildAlongAxis(children[i], 1, startY + cell.y, cell.height);
  }
}

// Outside play the passes run whatever AutoUpdateLayout says.
bool FlexGridLayout::PassesRun() const { return !engine::Application::isPlaying() || AutoUpdateLayout; }

void FlexGridLayout::CalculateLayoutInputHorizontal() {
  if (!PassesRun()) return;
  // The base call collects rectChildren, so it must come before the measuring that reads them.
  engine::LayoutGroup::CalculateLayoutInputHorizontal();
  UpdateColumnAndRowSizes(false);
  SetLayoutInputForAxis(GridWidth() + static_cast<float>(padding.horizontal()), -1, -1, 0);
}

void FlexGridLayout::CalculateLayoutInputVertical() {
  if (!PassesRun()) return;
  UpdateColumnAndRowSizes(false);
  SetLayoutInputForAxis(GridHeight() + static_cast<float>(padding.vertical()), -1, -1, 1);
}

void FlexGridLayout::SetLayoutHorizontal() {
  if (!PassesRun()) return;
  UpdateColumnAndRowSizes(false);
  // Places both axes at once, which leaves SetLayoutVertical nothing to do.
  SetLayout(false);
}

void FlexGridLayout::ManualUpdate() {
  // Calls the base version directly, because the grid's own override returns early while the grid
  // is frozen.
  engine::LayoutGroup::CalculateLayoutInputHorizontal();
  UpdateColumnAndRowSizes(true);
  ReportInputs();
  SetLayout(true);
  SetDirty();
}

engine::Routine FlexGridLayout::ManualUpdateAfterFrames(int32_t pFrames) {
  // The component may be destroyed during the wait, so it is looked up again through the reference
  // instead of using this.
  engine::Ref<FlexGridLayout> self(this);
  for (int32_t i = 0; i < pFrames; ++i) co_await engine::WaitForEndOfFrame{};
  FlexGridLayout* live = self.Get();
  if (live != nullptr && !live->hasBeenDistroyed) live->ManualUpdate();
}

// Marks the grid dirty once per frame so that the passes keep running, then clears
// AutoUpdateLayout, even if it was set before the call.
engine::Routine FlexGridLayout::SetToAutoForFrames(int32_t pFrames) {
  engine::Ref<FlexGridLayout> self(this);
  AutoUpdateLayout = true;
  for (int32_t i = 0; i < pFrames; ++i) {
    if (FlexGridLayout* live = self.Get(); live != nullptr && !live->hasBeenDistroyed) live->SetDirty();
    co_await engine::WaitForEndOfFrame{};
  }
  if (FlexGridLayout* live = self.Get(); live != nullptr && !live->hasBeenDistroyed) live->AutoUpdateLayout = false;
}

}  // namespace vyk::quillon
