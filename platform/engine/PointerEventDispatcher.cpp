/*
 * Turns screen points into enter, exit, down, up, click and drag calls on components. Cast finds
 * the one object under a point, UI images before the scene's colliders, and TargetOf climbs from
 * it to the nearest object that handles a given kind of event. Pressed pointers live in `pointers`
 * and those merely pointing in `hovering`, both keyed by pointer id; Press takes the id out of
 * `hovering`. Handlers run inside these methods and may release or press the same pointer, so
 * Press and Move look the entry up by id again after calling them.
 */
#include "platform/engine/PointerEventDispatcher.h"

#include <algorithm>

#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputEventSystem.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {

namespace {

// Holds plain pointers and owns nothing: OnEnable adds a raycaster and OnDisable takes it out.
std::vector<PhysicsRaycaster*>& Registry() {
  static std::vector<PhysicsRaycaster*> raycasters;
  return raycasters;
}

// Handler interfaces are found by dynamic_cast on the object's components, so one component may
// serve several kinds of event. Disabled components are passed over, and a null or destroyed
// object gives an empty list.
template <class Handler>
std::vector<Handler*> HandlersOn(GameObject* pObject) {
  std::vector<Handler*> out;
  if (pObject == nullptr || pObject->IsDestroyed()) return out;
  for (Component* component : pObject->GetComponents<Component>()) {
    if (component->IsDestroyed() || !component->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(component)) out.push_back(handler);
  }
  return out;
}

// The first object from pObject up its parent chain with a live handler of the kind.
template <class Handler>
GameObject* TargetOf(GameObject* pObject) {
  for (GameObject* object = pObject; object != nullptr;) {
    // The nearest object wins: for an icon without a handler inside a button with one, the button
    // is returned. Each kind climbs on its own, so a press and a drag that start on the same icon
    // may go to different objects.
    if (!HandlersOn<Handler>(object).empty()) return object;
    Transform* parent = object->transform()->parent();
    object = parent ? parent->gameObject() : nullptr;
  }
  return nullptr;
}

// Calls every handler the target had when the delivery began; components added by a handler during
// it are not called. A null target does nothing, so callers need not check for one.
template <class Handler, class Call>
void Deliver(const Ref<GameObject>& pTarget, Call pCall) {
  // Handlers may destroy objects (or one another) while the call runs.
  std::vector<Ref<Component>> handlers;
  // Handler need not derive from Component, so dynamic_cast crosses over to the component, which a
  // Ref can track, and the call below crosses back.
  for (Handler* handler : HandlersOn<Handler>(pTarget.Get())) handlers.emplace_back(dynamic_cast<Component*>(handler));
  for (const auto& ref : handlers) {
    if (Component* component = ref.Get()) pCall(*dynamic_cast<Handler*>(component));
  }
}

}  // namespace

Camera* PhysicsRaycaster::eventCamera() const { return GetComponent<Camera>(); }

void PhysicsRaycaster::OnEnable() {
  auto& registry = Registry();
  // A second entry for the same raycaster would make Live return it twice and cast it twice.
  if (std::find(registry.begin(), registry.end(), this) == registry.end()) registry.push_back(this);
}

void PhysicsRaycaster::OnDisable() {
  auto& registry = Registry();
  registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

std::vector<PhysicsRaycaster*> PhysicsRaycaster::Live() {
  std::vector<PhysicsRaycaster*> live;
  for (PhysicsRaycaster* raycaster : Registry()) {
    Camera* camera = raycaster->eventCamera();
    if (raycaster->isActiveAndEnabled() && camera != nullptr && camera->isActiveAndEnabled()) live.push_back(raycaster);
  }
  // Higher camera depth comes first; stable, so equal depths keep the registry's order. Raycasters
  // A, B, C with depths 0, 5, 0 give B, A, C. The comparison may use eventCamera() unchecked
  // because the loop above let in only raycasters with a camera.
  std::stable_sort(live.begin(), live.end(), [](const PhysicsRaycaster* pA, const PhysicsRaycaster* pB) {
    return pA->eventCamera()->depth > pB->eventCamera()->depth;
  });
  return live;
}

// On a miss pResult is left untouched.
bool PhysicsRaycaster::Raycast(Vector2 pScreenPoint, RaycastResult& pResult) const {
  Camera* camera = eventCamera();
  if (camera == nullptr || !camera->isActiveAndEnabled() || !isActiveAndEnabled()) return false;
  const Ray ray = camera->ScreenPointToRay(Vector3(pScreenPoint.x, pScreenPoint.y, 0));
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit, maxDistance, eventMask)) return false;
  const Component* shape = hit.collider != nullptr ? static_cast<const Component*>(hit.collider)
                                                   : static_cast<const Component*>(hit.sphere);
  if (shape == nullptr) return false;
  pResult = {shape->gameObject(), hit.point};
  return true;
}

// pCamera may be null when the caller has no use for the camera. It is set to null first, so the
// early returns below leave no stale value in it.
RaycastResult PointerEventDispatcher::Cast(Vector2 pScreenPoint, Camera** pCamera) const {
  if (pCamera != nullptr) *pCamera = nullptr;
  if (InputEventSystem::IsUIInputEnabled()) {
    const std::vector<Image*> images = EventSystem::RaycastAll(pScreenPoint);
    if (!images.empty()) {
      // An image under the point blocks the scene behind it even when this dispatcher does not
      // cast graphics: the result is then empty, not the collider behind.
      if (!castGraphics) return {};
      GameObject* hit = images.front()->gameObject();
      if (pCamera != nullptr) {
        const Canvas* canvas = hit->GetComponentInParent<Canvas>();
        *pCamera = canvas != nullptr && canvas->renderMode() != RenderMode::ScreenSpaceOverlay ? canvas->worldCamera() : nullptr;
      }
      return {hit, Vector3()};
    }
  }
  if (!castPhysics) return {};
  const std::vector<PhysicsRaycaster*> live = PhysicsRaycaster::Live();
  // When no raycaster hits, the camera of the first one is still reported, so a press on empty
  // space carries a camera.
  if (pCamera != nullptr) *pCamera = live.empty() ? nullptr : live.front()->eventCamera();
  for (PhysicsRaycaster* raycaster : live) {
    RaycastResult result;
    if (raycaster->Raycast(pScreenPoint, result)) {
      if (pCamera != nullptr) *pCamera = raycaster->eventCamera();
      return result;
    }
  }
  return {};
}

void PointerEventDispatcher::Press(Vector2 pScreenPoint, int pPointerId) {
  // A pointer pressed twice without a release is first released at its last position, so the
  // earlier press gets its up call before the new one starts.
  if (IsDown(pPointerId)) Release(pointers[pPointerId].data.position, pPointerId);
  Camera* camera = nullptr;
  const RaycastResult hit = Cast(pScreenPoint, &camera);
  Pointer& pointer = pointers[pPointerId];
  pointer = Pointer{};
  pointer.data.pointerId = pPointerId;
  pointer.data.pressEventCamera = camera;
  pointer.data.pressPosition = pScreenPoint;
  pointer.data.position = pScreenPoint;
  pointer.data.pointerPressRaycast = hit;
  pointer.data.pointerCurrentRaycast = hit;
  // Press, click and drag targets are settled here for the whole gesture, wherever the pointer
  // goes next; `over` and `entered` follow it in Move.
  pointer.press = TargetOf<IPointerDownHandler>(hit.gameObject);
  pointer.click = TargetOf<IPointerClickHandler>(hit.gameObject);
  pointer.drag = TargetOf<IDragHandler>(hit.gameObject);
  pointer.over = TargetOf<IPointerExitHandler>(hit.gameObject);
  pointer.entered = TargetOf<IPointerEnterHandler>(hit.gameObject);
  // Handlers get this copy, since one that releases the pointer erases the entry.
  const PointerEventData data = pointer.data;
  const Ref<GameObject> entered = pointer.entered;
  // A pointer pressed where it hovered is already over what it presses.
  const auto hovered = hovering.find(pPointerId);
  const bool alreadyEntered = hovered != hovering.end() && hovered->second.entered == entered;
  if (hovered != hovering.end()) hovering.erase(hovered);
  if (!alreadyEntered) {
    Deliver<IPointerEnterHandler>(entered, [&](IPointerEnterHandler& pHandler) { pHandler.OnPointerEnter(data); });
  }
  // An enter handler may have released the pointer; then no down call follows.
  if (pointers.find(pPointerId) == pointers.end()) return;
  Deliver<IPointerDownHandler>(pointer.press, [&](IPointerDownHandler& pHandler) { pHandler.OnPointerDown(data); });
  auto after = pointers.find(pPointerId);
  // The handlers saw the local copy, so a click refused there has to be carried over to the stored
  // entry, where Release looks.
  if (after != pointers.end() && !data.eligibleForClick) after->second.data.eligibleForClick = false;
}

void PointerEventDispatcher::Hover(Vector2 pScreenPoint, int pPointerId) {
  if (IsDown(pPointerId)) return Move(pScreenPoint, pPointerId);
  Camera* camera = nullptr;
  const RaycastResult hit = Cast(pScreenPoint, &camera);
  Hovering& pointer = hovering[pPointerId];
  pointer.data.pointerId = pPointerId;
  pointer.data.delta = pScreenPoint - pointer.data.position;
  pointer.data.position = pScreenPoint;
  pointer.data.pressEventCamera = camera;
  pointer.data.pointerCurrentRaycast = hit;
  const PointerEventData data = pointer.data;
  const Ref<GameObject> over(TargetOf<IPointerExitHandler>(hit.gameObject));
  const Ref<GameObject> entered(TargetOf<IPointerEnterHandler>(hit.gameObject));
  const Ref<GameObject> left = pointer.over;
  // Targets are compared, not the objects hit: moving between two children of one handling parent
  // sends neither exit nor enter.
  const bool changedOver = !(over == left);
  const bool changedEntered = !(entered == pointer.entered);
  pointer.over = over;
  pointer.entered = entered;
  // A handler may press, move or forget this pointer: nothing here reads the entry after a call.
  if (changedOver) Deliver<IPointerExitHandler>(left, [&](IPointerExitHandler& pHandler) { pHandler.OnPointerExit(data); });
  if (changedEntered) {
    Deliver<IPointerEnterHandler>(entered, [&](IPointerEnterHandler& pHandler) { pHandler.OnPointerEnter(data); });
  }
}

void PointerEventDispatcher::Leave(int pPointerId) {
  const auto found = hovering.find(pPointerId);
  if (found == hovering.end()) return;
  const PointerEventData data = found->second.data;
  const Ref<GameObject> left = found->second.over;
  // Erased before the call, so a handler that hovers the pointer again starts a fresh entry that
  // is not lost afterwards.
  hovering.erase(found);
  Deliver<IPointerExitHandler>(left, [&](IPointerExitHandler& pHandler) { pHandler.OnPointerExit(data); });
}

void PointerEventDispatcher::Move(Vector2 pScreenPoint, int pPointerId) {
  auto it = pointers.find(pPointerId);
  if (it == pointers.end()) return;
  Pointer& pointer = it->second;
  pointer.data.delta = pScreenPoint - pointer.data.position;
  pointer.data.position = pScreenPoint;
  // No camera is asked for: pressEventCamera stays the one found at the press.
  pointer.data.pointerCurrentRaycast = Cast(pScreenPoint, nullptr);
  const PointerEventData data = pointer.data;
  // The distance is measured from the press position, not from the last move. With a threshold of
  // 10 and a press at x = 100, moves to 104 and 108 start nothing and 112 starts the drag.
  if (!pointer.dragging && pointer.drag.Get() != nullptr &&
      (pScreenPoint - pointer.data.pressPosition).magnitude() >= dragThreshold) {
    // Set before the handlers run, so a nested Move from one of them does not begin the drag
    // again.
    pointer.dragging = true;
    const Ref<GameObject> drag = pointer.drag;
    const Ref<GameObject> press = pointer.press;
    Deliver<IBeginDragHandler>(drag, [&](IBeginDragHandler& pHandler) { pHandler.OnBeginDrag(data); });
    // A handler may have released or pressed the pointer meanwhile: look it up again.
    auto after = pointers.find(pPointerId);
    if (after != pointers.end() && !data.eligibleForClick) after->second.data.eligibleForClick = false;
    // When the drag belongs to another object than the press, as with a button inside a draggable
    // list, the button gets its up call now and the click is given up. Clearing `press` keeps
    // Release from sending a second up. An object that takes both keeps its press and may still be
    // clicked.
    if (after != pointers.end() && !(press == drag)) {
      after->second.clickTaken = true;
      after->second.press = nullptr;
      Deliver<IPointerUpHandler>(press, [&](IPointerUpHandler& pHandler) { pHandler.OnPointerUp(data); });
    }
  }
  auto left = pointers.find(pPointerId);
  if (left != pointers.end()) {
    const Ref<GameObject> now(TargetOf<IPointerExitHandler>(data.pointerCurrentRaycast.gameObject));
    if (!(now == left->second.over)) {
      const Ref<GameObject> previous = left->second.over;
      left->second.over = now;
      Deliver<IPointerExitHandler>(previous, [&](IPointerExitHandler& pHandler) { pHandler.OnPointerExit(data); });
    }
  }
  auto entering = pointers.find(pPointerId);
  if (entering != pointers.end()) {
    const Ref<GameObject> now(TargetOf<IPointerEnterHandler>(data.pointerCurrentRaycast.gameObject));
    if (!(now == entering->second.entered)) {
      entering->second.entered = now;
      Deliver<IPointerEnterHandler>(now, [&](IPointerEnterHandler& pHandler) { pHandler.OnPointerEnter(data); });
    }
  }
  auto again = pointers.find(pPointerId);
  // The move that begins a drag gets here too, so OnBeginDrag is followed by OnDrag in the same
  // call.
  if (again == pointers.end() || !again->second.dragging) return;
  Deliver<IDragHandler>(again->second.drag, [&](IDragHandler& pHandler) { pHandler.OnDrag(data); });
  auto dragged = pointers.find(pPointerId);
  if (dragged != pointers.end() && !data.eligibleForClick) dragged->second.data.eligibleForClick = false;
}

void PointerEventDispatcher::Release(Vector2 pScreenPoint, int pPointerId) {
  auto it = pointers.find(pPointerId);
  if (it == pointers.end()) return;
  // Copied and erased before any handler runs: a nested Release finds nothing to do, and a nested
  // Press of the same id starts clean.
  Pointer pointer = it->second;
  pointers.erase(it);
  pointer.data.delta = pScreenPoint - pointer.data.position;
  pointer.data.position = pScreenPoint;
  pointer.data.pointerCurrentRaycast = Cast(pScreenPoint, nullptr);
  const PointerEventData data = pointer.data;
  Deliver<IPointerUpHandler>(pointer.press, [&](IPointerUpHandler& pHandler) { pHandler.OnPointerUp(data); });
  GameObject* clicked = pointer.click.Get();
  // A click needs the release to climb to the same click target as the press: two children of one
  // button count as the same, a neighbouring button does not. The target is read after the up
  // handlers, so an object they destroyed gets no click.
  if (clicked != nullptr && !pointer.clickTaken && pointer.data.eligibleForClick &&
      TargetOf<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject) == clicked) {
    Deliver<IPointerClickHandler>(pointer.click, [&](IPointerClickHandler& pHandler) { pHandler.OnPointerClick(data); });
  }
  if (pointer.dragging) {
    Deliver<IEndDragHandler>(pointer.drag, [&](IEndDragHandler& pHandler) { pHandler.OnEndDrag(data); });
  }
}

void PointerEventDispatcher::ProcessTouches() {
  std::map<int, Vector2> down;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    down[touch.fingerId] = touch.position;
  }
  // Collected first because Release erases from `pointers`, which must not happen while the loop
  // walks it. The touch list no longer has a lifted finger, so its last known position is used.
  // Any pressed id without a touch is released here, however it was pressed.
  std::vector<std::pair<int, Vector2>> lifted;
  for (const auto& [id, pointer] : pointers) {
    if (down.count(id) == 0) lifted.emplace_back(id, pointer.data.position);
  }
  for (const auto& [id, position] : lifted) Release(position, id);
  for (const auto& [id, position] : down) {
    if (IsDown(id)) {
      // Called for a resting finger as well, so a drag in progress gets OnDrag on each pass, with
      // a zero delta.
      Move(position, id);
    } else {
      Press(position, id);
    }
  }
}

void PointerInputModule::OnDisable() { dispatcher.Forget(); }

}  // namespace vyk::engine
