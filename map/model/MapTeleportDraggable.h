#pragma once
// MapTeleportDraggable: the teleport placement marker, the map entity (id 0, type
// TeleportPlacement) that the player puts where the base is to move to and confirms through the
// radial menu. It covers one cell; it is available to teleport exactly when it lies inside the
// map and no entity stands on its cell (the overlap is not asked outside the map). The
// availability is tested each time the marker is shown.
//
// The map manager makes the marker once from its template and shows it at a cell, selected, on
// MAP_SHOW_TELEPORT_AT_POSITION; a reset of the selection hides it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "assets/loaders/IMapGridMapper.h"
#include "map/model/IMapEntity.h"

namespace vyk::quillon::map {

class ITeleportDraggableEntity : public virtual IMapEntity {
 public:
  virtual bool IsAvailableToTeleport() const = 0;
};

class MapTeleportDraggable final : public ITeleportDraggableEntity {
 public:
  // The entity standing on a cell, none for a free cell.
  using EntityAt = std::function<MapEntityPtr(library::Point2D)>;

  // pSceneObject, pGridMapper may be null (no object to move, no map size: never available).
  MapTeleportDraggable(engine::GameObject* pSceneObject, EntityAt pEntityAt, int32_t pRealmId, IMapGridMapper* pGridMapper);

  MapEntityId Id() const override { return MapEntityId(0, MapEntityType::TeleportPlacement); }
  int32_t RealmId() const override { return realmId; }
  library::Point2D Location() const override { return mapPosition; }
  engine::Vector2 Focus() const override;
  library::Point2D Size() const override { return size; }
  bool Contains(library::Point2D pCell) const override;
  bool IsMovingEntity() const override { return false; }
  engine::GameObject* SceneObject() const override { return sceneObject; }
  bool IsAvailableToTeleport() const override { return isAvailableToTeleport; }

  void ShowAtPosition(library::Point2D pCell);
  void Hide();
  bool IsShown() const { return shown; }

 private:
  bool TestAvailability() const;

  engine::GameObject* sceneObject;
  EntityAt entityAt;
  int32_t realmId;
  IMapGridMapper* gridMapper;
  library::Point2D size{1, 1};
  library::Point2D mapPosition;
  bool isAvailableToTeleport = false;
  bool shown = false;
};

}  // namespace vyk::quillon::map
