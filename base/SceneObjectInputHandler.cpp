/*
 * Turns pointer callbacks into clicks, drags and changes of one static selection, and runs the
 * coroutine that glides an edited object to its snapped position. A press clears
 * wasPointerDragged, the start of a drag may set it, and the release ends in OnPointerClick, which
 * reads it, so the flag carries one gesture from callback to callback. OnPointerClick hands over
 * to the static SetCurrentSelection, which calls Select on the handler that loses or gains the
 * selection and then raises OnSelectionChanged. The glide shares gridSnappedPosition with the
 * editor's calls and reads it afresh at each step.
 */
#include "base/SceneObjectInputHandler.h"

#include "base/IPlayerBaseManager.h"
#include "base/editor/BaseBuilderCollider.h"
#include "data/core/GameUtil.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"

namespace vyk::quillon {

namespace {

// A handler whose object is destroyed (or about to be) counts as none.
bool IsGone(const SceneObjectInputHandler* pHandler) {
  // The tests run left to right: the null test guards the calls after it, and the object is asked
  // for only on a handler that is not itself destroyed.
  return pHandler == nullptr || pHandler->IsDestroyed() || pHandler->gameObject() == nullptr ||
         pHandler->gameObject()->IsDestroyed();
}

}  // namespace

// Empty until assigned; an empty std::function tests false, which Select and SetCurrentSelection
// take as no override.
SceneObjectInputHandler::SelectionOverride SceneObjectInputHandler::OnHandlerSelectedFunctionOverride;

library::ActionSet<ClickData>& SceneObjectInputHandler::OnSelectionChanged() {
  static library::ActionSet<ClickData> changed(library::ActionSet<ClickData>::RECOMMENDED_MAX_ACTIONS);
  return changed;
}

void SceneObjectInputHandler::Enable(bool pEnabled) {
  if (auto* collider = GetComponent<engine::BoxCollider>()) collider->SetEnabled(pEnabled);
  if (auto* shape = GetComponent<engine::Collider>()) shape->SetEnabled(pEnabled);
}

void SceneObjectInputHandler::OnSelected(const void*, bool) {}

void SceneObjectInputHandler::Awake() {
  // Without a container the services stay as they were: null on a default-made handler, the
  // source's on a copy. The code below allows for null ones.
  if (library::GameContainer::IsAvailable()) library::GameContainer::Inject(*this);
}

void SceneObjectInputHandler::OnEdit() { gridSnappedPosition = transform()->position(); }

namespace {

// The glide to the snapped position: a tenth of the rest per physics step, until within the
// threshold.
engine::Routine MoveTowardsGridSnap(SceneObjectInputHandler* pHandler, engine::Ref<engine::Transform> pRoot, float pThreshold) {
  BaseBuilderCollider* collider = pHandler->GetComponentInChildren<BaseBuilderCollider>(true);
  // The routine is suspended between steps, and the collider may go away meanwhile, so each step
  // asks the Ref again instead of keeping the raw pointer.
  engine::Ref<BaseBuilderCollider> cells = collider;
  for (;;) {
    engine::Transform* root = pRoot.Get();
    if (root == nullptr) co_return;
    // Read at each step, so a SetGridSnappedPosition during the glide redirects it.
    const engine::Vector3 target = pHandler->GridSnappedPosition();
    const engine::Vector3 position = root->position();
    // Each step leaves 0.9 of the distance, which alone would only creep towards the target. From
    // 10 units away the rest is 9, 8.1, 7.29 and so on; a threshold of 1 is met after 22 steps,
    // and the root is then set exactly on the target.
    if (engine::Vector3::Distance(position, target) <= pThreshold) {
      root->SetPosition(target);
      co_return;
    }
    root->SetPosition(engine::Vector3::Lerp(position, target, SceneObjectInputHandler::GRID_SNAP_LERP_SPEED));
    if (BaseBuilderCollider* live = cells.Get()) live->UpdateGraphPositionDisplay();
    co_await engine::WaitForFixedUpdate{};
  }
}

}  // namespace

void SceneObjectInputHandler::StartGlide(engine::Transform* pRoot, float pThreshold) {
  // Comes before the null test, so a null root still ends the running glide.
  StopGlide();
  if (pRoot == nullptr) return;
  lerpedMovementRoutine = StartCoroutine(MoveTowardsGridSnap(this, pRoot, pThreshold));
}

void SceneObjectInputHandler::StopGlide() {
  if (lerpedMovementRoutine) StopCoroutine(lerpedMovementRoutine);
  lerpedMovementRoutine = engine::Coroutine{};
}

void SceneObjectInputHandler::Inject(di::Container& pContainer) {
  Inject(pContainer.TryResolve<library::INotificationCenter>(), pContainer.TryResolve<library::IGameContextManager>());
  // Replaces the whole set, including anything given earlier through InjectBaseServices.
  services = BaseServices{pContainer.TryResolve<library::IDataCenter>(), pContainer.TryResolve<IGameData>(),
                          pContainer.TryResolve<IPlayerBaseManager>(), pContainer.TryResolve<IWindowUIManager>()};
}

void SceneObjectInputHandler::Inject(std::shared_ptr<library::INotificationCenter> pNotifications,
                                     std::shared_ptr<library::IGameContextManager> pContexts) {
  notificationCenter = std::move(pNotifications);
  contextManager = std::move(pContexts);
}

bool SceneObjectInputHandler::IsInteractible() const {
  if (!contextManager) return GameUtil::IsContext(GetBoundGameContext());
  const std::optional<std::string> current = contextManager->GetCurrentContextName();
  // Having no current context counts as being outside the bound one.
  return current.has_value() && *current == GetBoundGameContext();
}

void SceneObjectInputHandler::OnPointerDown(const engine::PointerEventData&) {
  if (!IsInteractible()) return;
  if (notificationCenter) notificationCenter->Notify(PlayerBaseNotifications::INPUT_HANDLER_3D_TOUCHED);
  // Without this, a drag in an earlier gesture would still cancel the click of this one.
  wasPointerDragged = false;
}

void SceneObjectInputHandler::OnPointerUp(const engine::PointerEventData& pEventData) {
  // A release on the pressed object is a click on it.
  if (pEventData.pointerPressRaycast.gameObject != gameObject() ||
      pEventData.pointerCurrentRaycast.gameObject != gameObject()) {
    return;
  }
  // The click carries the position and hit point of the press, not of the release, so a small
  // slide on the object does not shift it.
  OnPointerClick({pEventData.pressEventCamera, pEventData.pressPosition, pEventData.pointerPressRaycast.gameObject,
                  pEventData.pointerPressRaycast.worldPosition});
}

void SceneObjectInputHandler::OnBeginDrag(const engine::PointerEventData&) {
  wasPointerDragged = cancelClickIfDragged;
  // With cancelClickIfDragged false, the release can still click: the drag has cleared the
  // selection, so that click selects this object even if it was selected before the drag.
  ClearSelection();
}

void SceneObjectInputHandler::OnDrag(const engine::PointerEventData& pEventData) {
  if (!IsInteractible() || ObjectDraggedEvent.Count() == 0) return;
  ObjectDraggedEvent.Invoke(this, ClickData{pEventData.pressEventCamera, pEventData.position, gameObject(),
                                            pEventData.pointerCurrentRaycast.worldPosition});
}

void SceneObjectInputHandler::OnPointerClick(const ClickData& pClickData) {
  if (!IsInteractible() || wasPointerDragged) return;
  // The selection changes first, so listeners of ObjectClickedEvent already see the new
  // CurrentSelection. They are called even when the tap merely dismissed another handler.
  SetCurrentSelection(this, pClickData);
  ObjectClickedEvent.Invoke(this, pClickData);
}

void SceneObjectInputHandler::Select(bool pSelected, engine::Camera* pCamera) {
  if (OnHandlerSelectedFunctionOverride) {
    OnHandlerSelectedFunctionOverride(this, pSelected);
    return;
  }
  // Lives on the stack: OnSelected may use the pointer during the call but must not keep it.
  const SceneObjectInputData data{transform(), pCamera};
  OnSelected(&data, pSelected);
  if (pSelected) OnSelectedEvent.Invoke(this);
}

void SceneObjectInputHandler::SetCurrentSelection(SceneObjectInputHandler* pHandler, const ClickData& pClickData) {
  // A destroyed handler counts as none, on either side.
  if (IsGone(pHandler)) pHandler = nullptr;
  SceneObjectInputHandler* current = currentSelection.Get();
  if (IsGone(current)) current = nullptr;
  // The null test matters: without it, clearing when nothing is selected would match null with
  // null and return before OnSelectionChanged is raised.
  if (current != nullptr && current == pHandler) {
    // A tap on the selected object: it stays selected for a listener, else the tap toggles it off.
    if (OnHandlerSelectedFunctionOverride) {
      OnHandlerSelectedFunctionOverride(current, true);
    } else if (current->OnSelectedEvent.Count() > 0) {
      current->OnSelectedEvent.Invoke(current);
    } else {
      // The nested call passes null, so it takes the deselect branch below and raises
      // OnSelectionChanged itself, with empty click data. The return that follows keeps it from
      // being raised twice.
      ClearSelection();
    }
    return;
  }
  if (current != nullptr) {
    // Something else is selected: this tap only dismisses it.
    current->Select(false, pClickData.Camera);
    currentSelection = nullptr;
  } else {
    // Set before Select, so the handler is already the current one when its OnSelected runs. This
    // also overwrites a reference to a destroyed handler.
    currentSelection = pHandler;
    if (pHandler != nullptr) pHandler->Select(true, pClickData.Camera);
  }
  OnSelectionChanged().Invoke(pClickData);
}

}  // namespace vyk::quillon
