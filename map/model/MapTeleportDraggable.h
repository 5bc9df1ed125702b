#pragma once
// MapTeleportDraggable: the teleport placement marker, the map entity (id 0, type
// TeleportPlacement) that the player drags cell by cell to where the base is to move and confirms
// through the radial menu. It covers one cell; it is available to teleport exactly when it lies
// inside the map and no entity stands on its cell (the overlap is not asked outside the map).
//
// What holds:
//   - Its place is its scene object's drag component's (MapDraggableSceneHandler); the marker
//     listens to it: a press switches the map's touch gestures off under gestureReason, a
//     release switches them on again, and every whole-cell move tests the availability again and
//     fades the tint toward it. Showing tests it and tints at once.
//   - Hide switches the gestures on again (harmless when they were not switched off), so a press
//     whose release never came does not leave the map frozen.
//   - Without a colour changer among its children (inactive ones included) nothing is tinted;
//     the availability is still computed. Without a drag component the marker keeps its cell
//     itself and nothing can drag it.
//   - Dispose (and destruction) stops listening and drops the collaborators; it does nothing when
//     the drag component is already gone.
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
#include "map/scene/MapDraggableSceneHandler.h"
#include "map/scene/MapTeleportDraggableColorChanger.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {
class IFingerGesturesController;
}

namespace vyk::quillon::map {

class ITeleportDraggableEntity : public virtual IMapEntity {
 public:
  virtual IDraggableSceneHandler* SceneHandler() const = 0;
  virtual bool IsAvailableToTeleport() const = 0;
};

class MapTeleportDraggable final : public ITeleportDraggableEntity {
 public:
  // The entity standing on a cell, none for a free cell.
  using EntityAt = std::function<MapEntityPtr(library::Point2D)>;

  static constexpr const char* gestureReason = "Map Player Base Teleport";

  // pSceneObject, pGridMapper, pGesturesController may be null (no object to move, no map size:
  // never available, no gestures to switch).
  MapTeleportDraggable(engine::GameObject* pSceneObject, EntityAt pEntityAt, int32_t pRealmId, IMapGridMapper* pGridMapper,
                       IFingerGesturesController* pGesturesController = nullptr);
  ~MapTeleportDraggable() override;
  MapTeleportDraggable(const MapTeleportDraggable&) = delete;
  MapTeleportDraggable& operator=(const MapTeleportDraggable&) = delete;

  // Gives a template what the marker relies on when it lacks it: the drag component and a
  // collider on the object, and a ground tile child with its renderer and colour changer.
  static void AddMissingParts(engine::GameObject* pSceneObject);

  MapEntityId Id() const override { return MapEntityId(0, MapEntityType::TeleportPlacement); }
  int32_t RealmId() const override { return realmId; }
  library::Point2D Location() const override;
  engine::Vector2 Focus() const override;
  library::Point2D Size() const override { return size; }
  bool Contains(library::Point2D pCell) const override;
  bool IsMovingEntity() const override { return false; }
  engine::GameObject* SceneObject() const override { return sceneObject.Get(); }
  IDraggableSceneHandler* SceneHandler() const override { return sceneHandler.Get(); }
  bool IsAvailableToTeleport() const override { return isAvailableToTeleport; }

  void ShowAtPosition(library::Point2D pCell);
  void Hide();
  void Dispose();
  bool IsShown() const { return shown; }

 private:
  bool TestAvailability() const;
  void Colour(bool pImmediate);
  void OnStateChanged(IDraggableSceneHandler* pHandler, DraggableState pPrevious);
  void OnPositionChanged(MapDraggableSceneHandler* pHandler, library::Point2D pDelta);

  engine::Ref<engine::GameObject> sceneObject;
  EntityAt entityAt;
  int32_t realmId;
  IMapGridMapper* gridMapper;
  IFingerGesturesController* gesturesController;
  engine::Ref<MapDraggableSceneHandler> sceneHandler;
  engine::Ref<MapTeleportDraggableColorChanger> colorChanger;
  library::Point2D size{1, 1};
  library::Point2D mapPosition;  // without a drag component only
  bool isAvailableToTeleport = false;
  bool shown = false;
};

}  // namespace vyk::quillon::map
