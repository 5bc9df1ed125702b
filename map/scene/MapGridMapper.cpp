/*
 * Converts between world positions and cells one world unit wide, with world x giving the cell's x
 * and world z its y. Position and area lookups share CellIndex, so they agree on borders, and
 * their results are not clamped to mapGridSize.
 */
#include "map/scene/MapGridMapper.h"

#include <algorithm>
#include <limits>

#include "core/SaturatingCast.h"

namespace vyk::quillon::map {

int32_t MapGridMapper::CellIndex(float pValue) {
  // The cast drops the fraction towards zero, which would put -0.25 in cell 0 beside 0.25; the
  // step down below makes it -1. The smallest int32 is left alone, as subtracting from it would
  // overflow.
  const int32_t truncated = library::SaturatingCast<int32_t>(pValue);
  if (pValue < 0.0F && truncated != std::numeric_limits<int32_t>::min()) return truncated - 1;
  return truncated;
}

library::Point2D MapGridMapper::GetCell(engine::Vector2 pPosition) const {
  return {CellIndex(pPosition.x), CellIndex(pPosition.y)};
}

library::Point2D MapGridMapper::GetCell(engine::Vector3 pPosition) const {
  return {CellIndex(pPosition.x), CellIndex(pPosition.z)};
}

library::Rectangle MapGridMapper::GetGridArea(const engine::Rect& pGroundRectangle) const {
  const int32_t left = CellIndex(pGroundRectangle.xMin());
  // The ground rectangle's y axis is world z here.
  const int32_t top = CellIndex(pGroundRectangle.yMin());
  // 64-bit sizes saturated back: a huge rectangle never wraps into a negative size.
  const auto width = static_cast<int64_t>(CellIndex(pGroundRectangle.xMax())) + 1 - left;
  // The far edge's cell counts too: 1.2 to 3.5 covers cells 1 to 3, so 3 + 1 - 1 = 3.
  const auto height = static_cast<int64_t>(CellIndex(pGroundRectangle.yMax())) + 1 - top;
  const auto clamp = [](int64_t v) {
    return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(v, std::numeric_limits<int32_t>::min()),
                                                  std::numeric_limits<int32_t>::max()));
  };
  return library::Rectangle(left, top, clamp(width), clamp(height));
}

engine::Vector3 MapGridMapper::GetCellCenterPosition(library::Point2D pCell) const {
  return {static_cast<float>(pCell.x) + 0.5F, 0.0F, static_cast<float>(pCell.y) + 0.5F};
}

engine::Vector3 MapGridMapper::GetRectangleCenterPosition(const library::Rectangle& pCells) const {
  // Cells 2 to 4 (left 2, width 3) centre on 3.5, the middle of cell 3.
  return {static_cast<float>(pCells.TopLeft.x) + static_cast<float>(pCells.Size().x) * 0.5F, 0.0F,
          static_cast<float>(pCells.TopLeft.y) + static_cast<float>(pCells.Size().y) * 0.5F};
}

}  // namespace vyk::quillon::map
