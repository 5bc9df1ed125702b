#pragma once
// MapGridMapper: the scene component that converts between world positions and map cells
// (IMapGridMapper); the grid is 768 x 768 cells unless the scene sets another size.
//
// Main thread only.

#include "assets/loaders/IMapGridMapper.h"
#include "platform/engine/Component.h"

namespace vyk::quillon::map {

class MapGridMapper final : public engine::Cloneable<MapGridMapper>, public IMapGridMapper {
 public:
  // The cell index of one coordinate (see IMapGridMapper).
  static int32_t CellIndex(float pValue);

  library::Point2D GridSize() const override { return mapGridSize; }
  library::Rectangle GetGridArea(const engine::Rect& pGroundRectangle) const override;
  library::Point2D GetCell(engine::Vector2 pPosition) const override;
  library::Point2D GetCell(engine::Vector3 pPosition) const override;
  engine::Vector2 GetCellSize() const override { return {1.0F, 1.0F}; }
  engine::Vector3 GetCellCenterPosition(library::Point2D pCell) const override;
  engine::Vector3 GetRectangleCenterPosition(const library::Rectangle& pCells) const override;

  library::Point2D mapGridSize{768, 768};
};

}  // namespace vyk::quillon::map
