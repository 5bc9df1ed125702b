/*
 * Keeps a draggable marker on the map, decides whether its cell can take the teleport and tints it
 * to match. AddMissingParts has to run on the template before construction, because the
 * constructor looks up the drag component and the colour changer once and nothing searches for
 * them again. From then on Focus, Contains and TestAvailability all ask Location, so they follow a
 * drag without being told. ShowAtPosition and the position callback refresh isAvailableToTeleport
 * first and the tint second; the state callback only switches touch gestures.
 */
#include "map/model/MapTeleportDraggable.h"

#include <utility>

#include "assets/input/IFingerGesturesController.h"
#include "core/Rectangle.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

namespace {
constexpr const char* TILE_OBJECT_NAME = "GroundTile";
constexpr const char* TILE_MATERIAL_NAME = "map_teleport_tile";
}  // namespace

MapTeleportDraggable::MapTeleportDraggable(engine::GameObject* pSceneObject, EntityAt pEntityAt, int32_t pRealmId,
                                           IMapGridMapper* pGridMapper, IFingerGesturesController* pGesturesController)
    : sceneObject(pSceneObject),
      entityAt(std::move(pEntityAt)),
      realmId(pRealmId),
      gridMapper(pGridMapper),
      gesturesController(pGesturesController) {
  if (pSceneObject == nullptr) return;
  if (auto* handler = pSceneObject->GetComponent<MapDraggableSceneHandler>()) {
    sceneHandler = handler;
    handler->Initialize(gridMapper, size);
    handler->AddStateChanged(IDraggableSceneHandler::StateChangedDelegate::From(this, &MapTeleportDraggable::OnStateChanged));
    handler->AddPositionChanged(
        MapDraggableSceneHandler::PositionChangedDelegate::From(this, &MapTeleportDraggable::OnPositionChanged));
  }
  colorChanger = pSceneObject->GetComponentInChildren<MapTeleportDraggableColorChanger>(true);
}

MapTeleportDraggable::~MapTeleportDraggable() { Dispose(); }

// Each part is looked for on its own, so a partly equipped template gains just what it lacks and a
// second call adds nothing.
void MapTeleportDraggable::AddMissingParts(engine::GameObject* pSceneObject) {
  if (pSceneObject == nullptr) return;
  if (pSceneObject->GetComponent<MapDraggableSceneHandler>() == nullptr) {
    pSceneObject->AddComponent<MapDraggableSceneHandler>();
  }
  if (pSceneObject->GetComponent<engine::BoxCollider>() == nullptr) {
    pSceneObject->AddComponent<engine::BoxCollider>()->size = engine::Vector3{1.0F, 0.1F, 1.0F};
  }
  if (pSceneObject->GetComponentInChildren<MapTeleportDraggableColorChanger>(true) == nullptr) {
    engine::GameObject* tile = engine::GameObject::Create(TILE_OBJECT_NAME);
    tile->transform()->SetParent(pSceneObject->transform(), false);
    auto* renderer = tile->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterialObject(std::make_shared<engine::Material>(TILE_MATERIAL_NAME));
    auto* changer = tile->AddComponent<MapTeleportDraggableColorChanger>();
    changer->groundTileRenderer = renderer;
  }
}

// mapPosition is written by ShowAtPosition, not by drags. A marker shown at (10, 10) and dragged
// to (12, 10) answers (12, 10) while it has its drag component, and (10, 10) once Dispose has let
// go of it.
library::Point2D MapTeleportDraggable::Location() const {
  const MapDraggableSceneHandler* handler = sceneHandler.Get();
  return handler != nullptr ? handler->MapPosition() : mapPosition;
}

engine::Vector2 MapTeleportDraggable::Focus() const {
  const library::Point2D at = Location();
  // The centre of the covered area: a 1 by 1 marker at (10, 20) has its focus at (10.5, 20.5).
  return engine::Vector2{static_cast<float>(at.x) + static_cast<float>(size.x) * 0.5F,
                         static_cast<float>(at.y) + static_cast<float>(size.y) * 0.5F};
}

bool MapTeleportDraggable::Contains(library::Point2D pCell) const {
  const library::Point2D at = Location();
  // The far edges are exclusive: at (10, 20) with size 1 by 1, cell (10, 20) is inside and (11,
  // 20) is not.
  return pCell.x >= at.x && pCell.y >= at.y && pCell.x < at.x + size.x && pCell.y < at.y + size.y;
}

void MapTeleportDraggable::ShowAtPosition(library::Point2D pCell) {
  mapPosition = pCell;
  engine::GameObject* object = sceneObject.Get();
  if (MapDraggableSceneHandler* handler = sceneHandler.Get()) {
    handler->SetMapPosition(pCell);
  } else if (object != nullptr && gridMapper != nullptr) {
    object->transform()->SetPosition(gridMapper->GetRectangleCenterPosition(library::Rectangle(mapPosition, size)));
  }
  if (object != nullptr) object->SetActive(true);
  shown = true;
  // Tested after the move, since TestAvailability reads the place back through Location. Testing
  // here directly also covers showing the marker again at the same cell after the entities around
  // it have changed.
  isAvailableToTeleport = TestAvailability();
  Colour(true);
}

// isAvailableToTeleport keeps its last result while hidden; IsShown tells whether the marker is
// up.
void MapTeleportDraggable::Hide() {
  if (engine::GameObject* object = sceneObject.Get()) object->SetActive(false);
  shown = false;
  if (gesturesController != nullptr) gesturesController->Enable(gestureReason);
}

void MapTeleportDraggable::Dispose() {
  MapDraggableSceneHandler* handler = sceneHandler.Get();
  if (handler == nullptr) return;
  handler->RemoveStateChanged(IDraggableSceneHandler::StateChangedDelegate::From(this, &MapTeleportDraggable::OnStateChanged));
  handler->RemovePositionChanged(
      MapDraggableSceneHandler::PositionChangedDelegate::From(this, &MapTeleportDraggable::OnPositionChanged));
  // Cleared only after both listeners are off. The empty reference also makes a later call, such
  // as the destructor's, return at the guard above.
  sceneHandler = {};
  colorChanger = {};
  gesturesController = nullptr;
  entityAt = nullptr;
}

bool MapTeleportDraggable::TestAvailability() const {
  if (gridMapper == nullptr) return false;
  const library::Point2D at = Location();
  const library::Point2D grid = gridMapper->GridSize();
  // On a grid 768 cells wide, a one-cell marker at x = 767 passes because 767 + 1 does not exceed
  // 768, while x = 768 fails.
  if (at.x < 0 || at.y < 0 || at.x + size.x > grid.x || at.y + size.y > grid.y) return false;
  for (int32_t x = at.x; x < at.x + size.x; ++x) {
    for (int32_t y = at.y; y < at.y + size.y; ++y) {
      // With no entityAt set, every cell inside the grid counts as free.
      if (entityAt && entityAt(library::Point2D(x, y))) return false;
    }
  }
  return true;
}

void MapTeleportDraggable::Colour(bool pImmediate) {
  if (MapTeleportDraggableColorChanger* changer = colorChanger.Get()) changer->SetAvailability(isAvailableToTeleport, pImmediate);
}

void MapTeleportDraggable::OnStateChanged(IDraggableSceneHandler* pHandler, DraggableState) {
  if (gesturesController == nullptr || pHandler == nullptr) return;
  // The delegate's own argument is the state before the change, so the new one is read from the
  // handler. Dragging changes nothing: the gestures stay as the press left them.
  switch (pHandler->State()) {
    case DraggableState::Pressed:
      gesturesController->Disable(gestureReason);
      break;
    case DraggableState::Released:
      gesturesController->Enable(gestureReason);
      break;
    case DraggableState::Dragging:
      break;
  }
}

void MapTeleportDraggable::OnPositionChanged(MapDraggableSceneHandler*, library::Point2D) {
  isAvailableToTeleport = TestAvailability();
  Colour(false);
}

}  // namespace vyk::quillon::map
