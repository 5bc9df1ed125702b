#pragma once
// PointerEventData and the pointer handler interfaces: a press, its release and a drag on a scene
// object, as the event system hands them to the components of the object it hit. The hit results
// carry the world position where the ray met the object's collider. BaseEventData is what a
// submit (a press without a pointer) carries; pointer data is one.
//
// Main thread only.

#include "platform/engine/Math.h"

namespace vyk::engine {

class Camera;
class GameObject;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Vector3 worldPosition;
};

struct BaseEventData {
  virtual ~BaseEventData() = default;
};

// The pointer's button: a finger is the left one.
enum class InputButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData : BaseEventData {
  // The finger (or mouse button) the events belong to.
  int pointerId = 0;
  Camera* pressEventCamera = nullptr;
  Vector2 pressPosition;
  Vector2 position;
  // The movement since the last event of the same pointer.
  Vector2 delta;
  InputButton button = InputButton::Left;
  RaycastResult pointerPressRaycast;
  RaycastResult pointerCurrentRaycast;
  // Whether the release may still count as a click. A handler that turns the press into
  // something else (a drag handler) clears it on the event it is handed; the dispatcher keeps
  // the cleared mark for the rest of the gesture.
  mutable bool eligibleForClick = true;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& pEventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& pEventData) = 0;
};
// The pointer came over the object.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& pEventData) = 0;
};
// The pointer left the object it was pressed on (or last over) while still down.
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& pEventData) = 0;
};
// Before a press may turn into a drag (at the press).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(const PointerEventData& pEventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& pEventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& pEventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& pEventData) = 0;
};

}  // namespace vyk::engine

namespace vyk::engine {

// A press and release on the same object (the first one up the parent chain with a click
// handler), see PointerEventDispatcher.h.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& pEventData) = 0;
};

// A press of the selected control without a pointer (a key or a forwarded press).
class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit(const BaseEventData& pEventData) = 0;
};

}  // namespace vyk::engine
