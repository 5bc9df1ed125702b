#include "map/model/MapTeleportDraggable.h"

#include <utility>

#include "core/Rectangle.h"

namespace vyk::quillon::map {

MapTeleportDraggable::MapTeleportDraggable(engine::GameObject* pSceneObject, EntityAt pEntityAt, int32_t pRealmId,
                                           IMapGridMapper* pGridMapper)
    : sceneObject(pSceneObject), entityAt(std::move(pEntityAt)), realmId(pRealmId), gridMapper(pGridMapper) {}

engine::Vector2 MapTeleportDraggable::Focus() const {
  return engine::Vector2{static_cast<float>(mapPosition.x) + static_cast<float>(size.x) * 0.5F,
                         static_cast<float>(mapPosition.y) + static_cast<float>(size.y) * 0.5F};
}

bool MapTeleportDraggable::Contains(library::Point2D pCell) const {
  return pCell.x >= mapPosition.x && pCell.y >= mapPosition.y && pCell.x < mapPosition.x + size.x &&
         pCell.y < mapPosition.y + size.y;
}

void MapTeleportDraggable::ShowAtPosition(library::Point2D pCell) {
  mapPosition = pCell;
  if (sceneObject != nullptr) {
    if (gridMapper != nullptr) {
      sceneObject->transform()->SetPosition(gridMapper->GetRectangleCenterPosition(library::Rectangle(mapPosition, size)));
    }
    sceneObject->SetActive(true);
  }
  shown = true;
  isAvailableToTeleport = TestAvailability();
}

void MapTeleportDraggable::Hide() {
  if (sceneObject != nullptr) sceneObject->SetActive(false);
  shown = false;
}

bool MapTeleportDraggable::TestAvailability() const {
  if (gridMapper == nullptr) return false;
  const library::Point2D grid = gridMapper->GridSize();
  if (mapPosition.x < 0 || mapPosition.y < 0 || mapPosition.x + size.x > grid.x || mapPosition.y + size.y > grid.y) {
    return false;
  }
  for (int32_t x = mapPosition.x; x < mapPosition.x + size.x; ++x) {
    for (int32_t y = mapPosition.y; y < mapPosition.y + size.y; ++y) {
      if (entityAt && entityAt(library::Point2D(x, y))) return false;
    }
  }
  return true;
}

}  // namespace vyk::quillon::map
