#pragma once
// MapDraggableSceneHandler: the drag component of a map object that the player moves cell by cell
// with a finger (the teleport placement marker). It turns the pointer events of its object into a
// state (pressed, dragging, released) and into whole-cell moves over the ground.
//
// What holds:
//   - A press is Pressed (StateChanged with previous Released, always), a drag start is Dragging
//     (previous Pressed, always) followed by a drag step, a release is Released with the state it
//     had as previous. A drag end changes nothing.
//   - The ground point of an event is the press camera's ray through the pointer's current screen
//     position met with the ground plane y = 0. A drag step moves by the whole cells travelled
//     since the last move along each axis: sign(d) x floor(|d|) when |d| is more than one cell,
//     else none (so exactly one cell moves nothing). The part of a cell not yet travelled carries
//     over to the next step. PositionChanged is raised with the delta when at least one cell moved.
//   - The position is not clamped to the map. SetMapPosition places the object without an event.
//   - Without a grid mapper the object itself is not moved; MapPosition still follows the drag.
//
// Main thread only.

#include <cstdint>

#include "assets/loaders/IMapGridMapper.h"
#include "core/Delegate.h"
#include "core/LightweightAction.h"
#include "core/Point2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/PointerEvents.h"

namespace vyk::quillon::map {

enum class DraggableState : int32_t { Pressed = 0, Released = 1, Dragging = 2 };

class IDraggableSceneHandler {
 public:
  using StateChangedDelegate = library::Delegate<void(IDraggableSceneHandler*, DraggableState)>;

  virtual ~IDraggableSceneHandler() = default;
  virtual DraggableState State() const = 0;
  virtual void AddStateChanged(const StateChangedDelegate& pDelegate) = 0;
  virtual void RemoveStateChanged(const StateChangedDelegate& pDelegate) = 0;
};

class MapDraggableSceneHandler final : public engine::Cloneable<MapDraggableSceneHandler>,
                                       public IDraggableSceneHandler,
                                       public engine::IPointerDownHandler,
                                       public engine::IPointerUpHandler,
                                       public engine::IBeginDragHandler,
                                       public engine::IDragHandler,
                                       public engine::IEndDragHandler {
 public:
  using PositionChangedDelegate = library::Delegate<void(MapDraggableSceneHandler*, library::Point2D)>;

  MapDraggableSceneHandler() = default;
  // A copy (an instance of a template) takes the settings, not the listeners or the drag.
  MapDraggableSceneHandler(const MapDraggableSceneHandler& pOther);

  void Initialize(const IMapGridMapper* pGridMapper, library::Point2D pSize);
  void SetMapPosition(library::Point2D pCell);
  library::Point2D MapPosition() const { return mapPosition; }

  DraggableState State() const override { return state; }
  void AddStateChanged(const StateChangedDelegate& pDelegate) override { StateChanged.Subscribe(pDelegate); }
  void RemoveStateChanged(const StateChangedDelegate& pDelegate) override { StateChanged.Unsubscribe(pDelegate); }
  void AddPositionChanged(const PositionChangedDelegate& pDelegate) { PositionChanged.Subscribe(pDelegate); }
  void RemovePositionChanged(const PositionChangedDelegate& pDelegate) { PositionChanged.Unsubscribe(pDelegate); }

  void OnPointerDown(const engine::PointerEventData& pEventData) override;
  void OnPointerUp(const engine::PointerEventData& pEventData) override;
  void OnBeginDrag(const engine::PointerEventData& pEventData) override;
  void OnDrag(const engine::PointerEventData& pEventData) override;
  void OnEndDrag(const engine::PointerEventData&) override {}

  // The whole cells in a travelled distance: sign x floor(|distance|) when |distance| is more
  // than one cell size, else 0.
  static int32_t WholeCells(float pDistance, float pCellSize);

 private:
  static engine::Vector3 GroundPoint(const engine::PointerEventData& pEventData);
  void DragStep(const engine::PointerEventData& pEventData);
  void PlaceObject();
  void SetState(DraggableState pState, DraggableState pPrevious);

  library::LightweightAction<IDraggableSceneHandler*, DraggableState> StateChanged{4};
  library::LightweightAction<MapDraggableSceneHandler*, library::Point2D> PositionChanged{4};
  DraggableState state = DraggableState::Released;
  library::Point2D mapPosition;
  const IMapGridMapper* gridMapper = nullptr;
  engine::Vector3 dragStartWorldPosition;
  library::Point2D size{1, 1};
};

}  // namespace vyk::quillon::map
