#pragma once
// PhysicsRaycaster and PointerEventDispatcher: pointer events on UI images and on 3D colliders,
// found under a screen point.
//
// A PhysicsRaycaster sits on an object with a Camera. While it is enabled on an active object and
// its camera is enabled, screen points are cast through that camera (Camera::ScreenPointToRay)
// against the colliders on the layers of eventMask (Physics::Raycast, within maxDistance).
//
// PointerEventDispatcher turns presses, moves and releases of pointers (fingers, by id) into the
// handler calls of PointerEvents.h:
//   - Casting: the UI comes first. The topmost raycast target image under the point (EventSystem::
//     RaycastAll: below an enabled GraphicRaycaster, while UI input is on) is the hit when the
//     dispatcher casts graphics (castGraphics); a dispatcher that does not still finds nothing
//     there: an image hides what lies below it from every dispatcher. A UI hit carries the
//     camera of its nearest canvas (none for an overlay) and no world point (zero). With no image
//     under the point, a dispatcher that casts physics (castPhysics) casts through every live
//     physics raycaster, the camera of higher depth first (equal depths: the raycaster enabled
//     first); the first that hits gives the hit object.
//   - Press: the point is cast (above). The
//     press goes to the first object from the hit object up its parent chain that has a
//     pointer-down handler; the click and drag targets are found the same way for their
//     handlers. Nothing hit: nothing is delivered for that pointer until it is released.
//   - Move: the current hit is cast again. Once the pointer has moved dragThreshold pixels or
//     more from the press, the drag target gets OnBeginDrag, then OnDrag on that and every later
//     move. A drag target other than the press target takes the click away (the press target gets
//     its OnPointerUp at once, as the release would have given it).
//   - Entering: the object first up the hit's parent chain with a pointer-enter handler gets
//     OnPointerEnter when the pointer presses on it, or moves onto it from another one.
//   - Hover: a pointer that is not down (a mouse over the screen) is cast at each Hover; the object
//     it leaves gets OnPointerExit and the one it comes over OnPointerEnter (each first up the hit's
//     parent chain with that handler), once per change. Leave takes it off the screen (the exit
//     only). A press where it hovers enters nothing twice and ends the hover (after the release the
//     next Hover starts afresh); Hover of a pointer that is down is a Move.
//   - Release: the current hit is cast again; the press target gets OnPointerUp; the click target
//     gets OnPointerClick when the release's own click target (found from the release hit) is the
//     same object and the click was not taken away; a drag ends with OnEndDrag.
//   - Every call goes to each handler component of the target object that is enabled on an active
//     object, in the order the components were added. An object destroyed mid-gesture gets
//     nothing more.
//   - The event data carries the press camera, the press and current screen positions, the
//     movement since the pointer's last event (zero at the press), and the
//     hits (object and world point) of the press and of the latest cast; a cast that hits nothing
//     gives an empty hit.
//
// ProcessTouches feeds the frame's touches (Input): a new finger presses, a known one moves, and a
// finger no longer down releases at its last position. PointerInputModule is the component that
// does so once per frame; disabled, it forgets its pointers and keeps its dispatcher's settings.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PointerEvents.h"

namespace vyk::engine {

class Camera;

class PhysicsRaycaster final : public Cloneable<PhysicsRaycaster> {
 public:
  int32_t eventMask = Physics::DEFAULT_RAYCAST_LAYERS;
  float maxDistance = 10000.0f;

  // The camera on the same object, or null.
  Camera* eventCamera() const;
  // The nearest hit under the screen point (object and world point); false without a usable
  // camera or a hit.
  bool Raycast(Vector2 pScreenPoint, RaycastResult& pResult) const;
  // The live raycasters, in the order presses try them.
  static std::vector<PhysicsRaycaster*> Live();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class PointerEventDispatcher {
 public:
  static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;  // pixels

  void Press(Vector2 pScreenPoint, int pPointerId = 0);
  void Move(Vector2 pScreenPoint, int pPointerId = 0);
  void Release(Vector2 pScreenPoint, int pPointerId = 0);
  // Press, then release at the same point.
  void Tap(Vector2 pScreenPoint, int pPointerId = 0) {
    Press(pScreenPoint, pPointerId);
    Release(pScreenPoint, pPointerId);
  }
  void Hover(Vector2 pScreenPoint, int pPointerId = 0);
  void Leave(int pPointerId = 0);
  void ProcessTouches();
  bool IsDown(int pPointerId) const { return pointers.count(pPointerId) != 0; }
  // Forgets every pointer (nothing is delivered for them); the settings stay.
  void Forget() {
    pointers.clear();
    hovering.clear();
  }

  float dragThreshold = DEFAULT_DRAG_THRESHOLD;
  // What the dispatcher delivers to (see Casting above): UI images, colliders, or both.
  bool castGraphics = true;
  bool castPhysics = true;

 private:
  struct Pointer {
    PointerEventData data;
    Ref<GameObject> press;
    Ref<GameObject> click;
    Ref<GameObject> drag;
    Ref<GameObject> over;
    Ref<GameObject> entered;
    bool dragging = false;
    bool clickTaken = false;
  };
  struct Hovering {
    PointerEventData data;
    Ref<GameObject> over;
    Ref<GameObject> entered;
  };
  RaycastResult Cast(Vector2 pScreenPoint, Camera** pCamera) const;

  std::map<int, Pointer> pointers;
  std::map<int, Hovering> hovering;
};

class PointerInputModule final : public Cloneable<PointerInputModule> {
 public:
  void Update() override { dispatcher.ProcessTouches(); }
  PointerEventDispatcher dispatcher;

 protected:
  void OnDisable() override;
};

}  // namespace vyk::engine
