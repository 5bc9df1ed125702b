#pragma once
// MapStaticTerrain: a piece of static terrain the client places from its game data. Its location
// is the row's first overlapped cell, its focus the row's position (x, z), and it covers exactly
// the row's overlapped cells. Its scene object is placed at the row's position, not on its cell.
//
// Main thread only.

#include <vector>

#include "records/StaticTerrainData.h"
#include "map/model/GenericMapEntity.h"

namespace vyk::quillon::map {

class IMapStaticTerrainEntity : public virtual IMapEntity {
 public:
  virtual const data::StaticTerrainData& Data() const = 0;
};

class MapStaticTerrain final : public GenericMapEntity, public IMapStaticTerrainEntity {
 public:
  // The row needs at least one overlapped cell (its identity); without one the location is (0, 0).
  MapStaticTerrain(int64_t pId, int32_t pRealm, data::StaticTerrainData pData);

  const data::StaticTerrainData& Data() const override { return row; }
  engine::Vector2 Focus() const override { return focus; }
  bool Contains(library::Point2D pCell) const override;
  void SetSceneObject(engine::GameObject* pSceneObject, const IMapGridMapper* pGridMapper) override;
  void GetClearedCells(std::vector<library::Point2D>& pOutput) const override {
    if (!row.OverlappedTiles) return;
    for (const auto& cell : *row.OverlappedTiles) pOutput.push_back({cell.x, cell.y});
  }

  static library::Point2D FirstCell(const data::StaticTerrainData& pData);

 private:
  data::StaticTerrainData row;
  engine::Vector2 focus;
};

}  // namespace vyk::quillon::map
