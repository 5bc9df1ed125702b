/*
 * Turns a static terrain row into a map entity whose cell tests scan the row's own overlapped
 * cells and whose scene object sits at the row's position.
 */
#include "map/model/MapStaticTerrain.h"

namespace vyk::quillon::map {

library::Point2D MapStaticTerrain::FirstCell(const data::StaticTerrainData& pData) {
  if (!pData.OverlappedTiles || pData.OverlappedTiles->empty()) return {};
  const auto& first = pData.OverlappedTiles->front();
  return {first.x, first.y};
}

// FirstCell reads pData while it is still whole, because the base is initialised before row takes
// it by move; focus comes after row and therefore reads row.
MapStaticTerrain::MapStaticTerrain(int64_t pId, int32_t pRealm, data::StaticTerrainData pData)
    : GenericMapEntity(MapEntityId(pId, MapEntityType::StaticTerrain), FirstCell(pData), pRealm),
      row(std::move(pData)),
      focus{row.Position.x, row.Position.z} {}

bool MapStaticTerrain::Contains(library::Point2D pCell) const {
  if (!row.OverlappedTiles) return false;
  for (const auto& cell : *row.OverlappedTiles) {
    if (cell.x == pCell.x && cell.y == pCell.y) return true;
  }
  return false;
}

void MapStaticTerrain::SetSceneObject(engine::GameObject* pSceneObject, const IMapGridMapper*) {
  if (!AcceptSceneObject(pSceneObject)) return;
  if (engine::GameObject* object = SceneObject()) object->transform()->SetLocalPosition(row.Position.ToVector3());
}

}  // namespace vyk::quillon::map
