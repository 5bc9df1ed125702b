/*
 * Pointer events go through SetState for the state and DragStep for the movement, and both notify
 * listeners last. Travel is measured from dragStartWorldPosition, which OnPointerDown sets and
 * DragStep advances, so a press has to come before the first drag step. Initialize supplies the
 * grid mapper PlaceObject needs to put the object on its cell.
 */
#include "map/scene/MapDraggableSceneHandler.h"

#include <cmath>

#include "core/Rectangle.h"
#include "map/camera/AbstractCameraController.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

MapDraggableSceneHandler::MapDraggableSceneHandler(const MapDraggableSceneHandler& pOther)
    : Cloneable(pOther), mapPosition(pOther.mapPosition), gridMapper(pOther.gridMapper), size(pOther.size) {}

// Keeps a plain pointer, so the mapper has to outlive its use here. The object stays put until the
// next SetMapPosition or drag step.
void MapDraggableSceneHandler::Initialize(const IMapGridMapper* pGridMapper, library::Point2D pSize) {
  gridMapper = pGridMapper;
  size = pSize;
}

void MapDraggableSceneHandler::SetMapPosition(library::Point2D pCell) {
  mapPosition = pCell;
  PlaceObject();
}

// Rounds toward zero by flooring the absolute value: with a cell size of 1, -2.7 gives -2, where
// floor alone would give -3. A NaN distance fails the comparison and gives 0.
int32_t MapDraggableSceneHandler::WholeCells(float pDistance, float pCellSize) {
  const float travelled = std::fabs(pDistance);
  if (!(travelled > pCellSize)) return 0;
  const auto cells = static_cast<int32_t>(std::floor(travelled));
  return pDistance < 0.0F ? -cells : cells;
}

engine::Vector3 MapDraggableSceneHandler::GroundPoint(const engine::PointerEventData& pEventData) {
  return AbstractCameraController::CalculateGroundPositionAtScreenPoint(
      engine::Vector3{pEventData.position.x, pEventData.position.y, 0.0F}, pEventData.pressEventCamera);
}

void MapDraggableSceneHandler::OnPointerDown(const engine::PointerEventData& pEventData) {
  SetState(DraggableState::Pressed, DraggableState::Released);
  dragStartWorldPosition = GroundPoint(pEventData);
}

void MapDraggableSceneHandler::OnBeginDrag(const engine::PointerEventData& pEventData) {
  SetState(DraggableState::Dragging, DraggableState::Pressed);
  DragStep(pEventData);
}

void MapDraggableSceneHandler::OnDrag(const engine::PointerEventData& pEventData) { DragStep(pEventData); }

void MapDraggableSceneHandler::OnPointerUp(const engine::PointerEventData&) {
  SetState(DraggableState::Released, state);
}

void MapDraggableSceneHandler::DragStep(const engine::PointerEventData& pEventData) {
  const engine::Vector3 travelled = GroundPoint(pEventData) - dragStartWorldPosition;
  const engine::Vector2 cellSize = gridMapper != nullptr ? gridMapper->GetCellSize() : engine::Vector2{1.0F, 1.0F};
  const library::Point2D delta{WholeCells(travelled.x, cellSize.x), WholeCells(travelled.z, cellSize.y)};
  mapPosition = library::Point2D(mapPosition.x + delta.x, mapPosition.y + delta.y);
  PlaceObject();
  // The start advances only by the cells just counted: with 1 x 1 cells, 2.7 travelled moves 2 and
  // leaves 0.7; 0.5 more makes 1.2 and moves 1.
  dragStartWorldPosition = dragStartWorldPosition + engine::Vector3{cellSize.x * static_cast<float>(delta.x), 0.0F,
                                                                    cellSize.y * static_cast<float>(delta.y)};
  if (delta.x != 0 || delta.y != 0) PositionChanged.Invoke(this, delta);
}

void MapDraggableSceneHandler::PlaceObject() {
  if (gridMapper == nullptr) return;
  transform()->SetPosition(gridMapper->GetRectangleCenterPosition(library::Rectangle(mapPosition, size)));
}

void MapDraggableSceneHandler::SetState(DraggableState pState, DraggableState pPrevious) {
  state = pState;
  StateChanged.Invoke(this, pPrevious);
}

}  // namespace vyk::quillon::map
