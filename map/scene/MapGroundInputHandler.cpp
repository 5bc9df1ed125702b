/*
 * Press, drag and release share two flags and the pressed cell: a press records its cell, a drag
 * may mark the gesture as no tap, and the release raises the click only if both still allow it.
 */
#include "map/scene/MapGroundInputHandler.h"

#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"

namespace vyk::quillon::map {

void MapGroundInputHandler::Enable(bool pEnabled) {
  if (auto* collider = GetComponent<engine::BoxCollider>()) collider->SetEnabled(pEnabled);
  if (auto* shape = GetComponent<engine::Collider>()) shape->SetEnabled(pEnabled);
}

ClickData MapGroundInputHandler::MakeClickData(const engine::PointerEventData& pEventData) const {
  // Pairs the screen position of the press with the world position under the pointer now, so a
  // drag reports where it has got to.
  return {pEventData.pressEventCamera, pEventData.pressPosition, pEventData.pointerPressRaycast.gameObject,
          pEventData.pointerCurrentRaycast.worldPosition};
}

void MapGroundInputHandler::OnPointerDown(const engine::PointerEventData& pEventData) {
  if (GridMapper == nullptr) return;
  pointerDownCell = GridMapper->GetCell(pEventData.pointerCurrentRaycast.worldPosition);
  wasPointerDown = true;
  // The release leaves the drag mark set, so without this reset one cancelled drag would swallow
  // later taps.
  wasPointerDragged = false;
}

void MapGroundInputHandler::OnBeginDrag(const engine::PointerEventData& pEventData) {
  wasPointerDragged = cancelClickIfDragged;
  ObjectDraggedEvent.Invoke(this, MakeClickData(pEventData));
}

void MapGroundInputHandler::OnPointerUp(const engine::PointerEventData& pEventData) {
  if (!wasPointerDown || wasPointerDragged || GridMapper == nullptr) return;
  // Pressing at (10.2, 5.1) and releasing at (10.9, 5.8) stays in cell (10, 5) and counts.
  if (GridMapper->GetCell(pEventData.pointerCurrentRaycast.worldPosition) != pointerDownCell) return;
  ObjectClickedEvent.Invoke(this, MakeClickData(pEventData));
}

}  // namespace vyk::quillon::map
