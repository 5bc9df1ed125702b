#pragma once
// IMapGridMapper: the one conversion between world positions and map cells. One cell is one world
// unit on the ground plane y = 0; cell (x, y) has its corner at world (x, 0, y) and its centre at
// (x + 0.5, 0, y + 0.5); the cell's y runs along world z. No bounds check: positions outside the
// map give cells outside it.
//
// Cell index of one coordinate v: v truncated toward zero, minus 1 when v is below 0 (so -0.5
// gives -1, -3.0 gives -4 and -0.0 gives 0). NaN gives cell 0; values beyond the 32-bit range
// saturate.
//
// Main thread only.

#include "core/Point2D.h"
#include "core/Rectangle.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"

namespace vyk::quillon::map {

class IMapGridMapper {
 public:
  virtual ~IMapGridMapper() = default;
  virtual library::Point2D GridSize() const = 0;
  // The cells covering a ground rectangle (x = world x, y = world z); the cell holding the
  // maximum corner is always included.
  virtual library::Rectangle GetGridArea(const engine::Rect& pGroundRectangle) const = 0;
  // The cell under a ground position given as (x, z).
  virtual library::Point2D GetCell(engine::Vector2 pPosition) const = 0;
  // The cell under a world position; its height is ignored.
  virtual library::Point2D GetCell(engine::Vector3 pPosition) const = 0;
  virtual engine::Vector2 GetCellSize() const = 0;
  virtual engine::Vector3 GetCellCenterPosition(library::Point2D pCell) const = 0;
  virtual engine::Vector3 GetRectangleCenterPosition(const library::Rectangle& pCells) const = 0;
};

}  // namespace vyk::quillon::map
