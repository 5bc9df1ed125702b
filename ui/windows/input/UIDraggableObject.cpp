/*
 * Carries a UI element's picture from pick-up to drop. OnBeginDrag makes the picture and starts
 * the OnDrag routine, which each frame refreshes the pointer data, sets desiredPosition and
 * reports hover changes, while Update moves the picture towards that position. OnEndDrag or
 * OnDisable closes the drag through HandleSuccessfulDrag or HandleFailedDrag. The dragging flag
 * ties these together: it is set before the start callback and cleared before the closing ones.
 */
#include "ui/windows/input/UIDraggableObject.h"

#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransformUtility.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/TweenScale.h"

namespace vyk::quillon {

// ---------------------------------------------------------------------------
// Target

bool UIDraggableObjectTarget::IsPositionInsideTarget(engine::Vector2 pScreenPosition) const {
  // The override lets the drop area differ from the element's own rectangle.
  const engine::RectTransform* rect = RectOverride.Get();
  if (rect == nullptr) rect = dynamic_cast<const engine::RectTransform*>(transform());
  return engine::RectTransformUtility::RectangleContainsScreenPoint(rect, pScreenPosition);
}

void UIDraggableObjectTarget::OverrideSuccessfulDragInto(std::function<void(UIDraggableObject*)> pOnSuccessfulDragAction) {
  // Set even for an empty action: a drop here then runs neither the target's action nor the
  // object's.
  overridesDrop = true;
  OnFinishedDraggingIntoRectCallback = std::move(pOnSuccessfulDragAction);
}

void UIDraggableObjectTarget::HandleHoverBegin() {
  if (OnBeginHover) OnBeginHover(this);
}

void UIDraggableObjectTarget::HandleHoverEnd() {
  if (OnEndHover) OnEndHover(this);
}

void UIDraggableObjectTarget::HandleSuccessfulDrag(UIDraggableObject* pObjectDraggedIn) {
  if (overridesDrop && OnFinishedDraggingIntoRectCallback) OnFinishedDraggingIntoRectCallback(pObjectDraggedIn);
  HandleHoverEnd();
}

// ---------------------------------------------------------------------------
// Object

UIDraggableObject::UIDraggableObject(const UIDraggableObject& pOther)
    : Cloneable(pOther),
      ParentCanvas(pOther.ParentCanvas),
      AcceptableDragTargets(pOther.AcceptableDragTargets),
      DraggingImageTemplate(pOther.DraggingImageTemplate),
      DragPositionOffset(pOther.DragPositionOffset) {
  // The copied references still name the original's objects; the fixup points them at their
  // counterparts once the copy map is there. Callbacks and drag state are left out of the copy,
  // which starts idle.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    ParentCanvas = pMap.CopyOfAs(ParentCanvas.Get());
    for (auto& target : AcceptableDragTargets) target = pMap.CopyOfAs(target.Get());
    if (engine::GameObject* look = DraggingImageTemplate.Get()) DraggingImageTemplate = pMap.CopyOf(look);
  });
}

void UIDraggableObject::Start() {
  if (ParentCanvas.Get() == nullptr) ParentCanvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
}

// Takes over targets, picture and canvas only; the template's callbacks and DragPositionOffset are
// not taken.
void UIDraggableObject::Setup(const UIDraggableObject* pTemplate) {
  if (pTemplate == nullptr) return;
  Setup(pTemplate->AcceptableDragTargets, pTemplate->DraggingImageTemplate.Get(), pTemplate->ParentCanvas.Get());
}

// Each setter ignores a null or empty argument, so a partial setup keeps the earlier values. It
// follows that none of them can clear a value.
void UIDraggableObject::Setup(const std::vector<engine::Ref<UIDraggableObjectTarget>>& pAcceptableDragTargets,
                              engine::GameObject* pDraggingImageTemplate, engine::Canvas* pParentCanvas) {
  SetDragTargets(pAcceptableDragTargets);
  SetDraggingImageTemplate(pDraggingImageTemplate);
  SetParentCanvas(pParentCanvas);
}

void UIDraggableObject::SetDragTargets(const std::vector<engine::Ref<UIDraggableObjectTarget>>& pTargetContainers) {
  if (!pTargetContainers.empty()) AcceptableDragTargets = pTargetContainers;
}

void UIDraggableObject::SetDraggingImageTemplate(engine::GameObject* pDraggingTemplate) {
  if (pDraggingTemplate != nullptr) DraggingImageTemplate = pDraggingTemplate;
}

void UIDraggableObject::SetParentCanvas(engine::Canvas* pParentCanvas) {
  if (pParentCanvas != nullptr) ParentCanvas = pParentCanvas;
}

void UIDraggableObject::SetCallbacks(std::function<void()> pOnStartedDragging,
                                     std::function<void(UIDraggableObjectTarget*)> pOnSuccessfulDragIntoTarget,
                                     std::function<void()> pOnFailedDrag) {
  // All three are replaced together; an empty function turns its notice off.
  onStarted = std::move(pOnStartedDragging);
  onDropped = std::move(pOnSuccessfulDragIntoTarget);
  onFailed = std::move(pOnFailedDrag);
}

void UIDraggableObject::EasySetup() {
  // Replaces the list instead of adding to it, inactive targets included. The order of scenes and
  // their roots decides which target wins where several overlap.
  AcceptableDragTargets.clear();
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) {
      for (UIDraggableObjectTarget* target : root->GetComponentsInChildren<UIDraggableObjectTarget>(true)) {
        AcceptableDragTargets.emplace_back(target);
      }
    }
  }
}

bool UIDraggableObject::Project(engine::Vector2 pScreenPosition, engine::Vector3& pWorld) const {
  const engine::Canvas* canvas = ParentCanvas.Get();
  const engine::RectTransform* plane = canvas != nullptr ? canvas->rectTransform() : nullptr;
  return engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(plane, pScreenPosition, pWorld);
}

void UIDraggableObject::UpdateDesiredPosition(engine::Vector2 pScreenPosition) {
  engine::Vector3 world;
  // When the point does not project, the last good position stays the goal.
  if (Project(pScreenPosition + DragPositionOffset, world)) desiredPosition = world;
}

UIDraggableObjectTarget* UIDraggableObject::CheckForDropTargets(engine::Vector2 pScreenPosition) const {
  for (const auto& entry : AcceptableDragTargets) {
    UIDraggableObjectTarget* target = entry.Get();
    if (target != nullptr && target->IsPositionInsideTarget(pScreenPosition)) return target;
  }
  return nullptr;
}

void UIDraggableObject::OnBeginDrag(const LivePointer::Data& pEventData) {
  // One drag at a time: a second begin would lose track of the first picture.
  if (dragging || !pEventData) return;
  dragging = true;
  engine::Canvas* canvas = ParentCanvas.Get();
  engine::GameObject* look = DraggingImageTemplate.Get();
  engine::GameObject* copy =
      look != nullptr ? engine::Instantiate(look, canvas != nullptr ? canvas->transform() : nullptr, false) : nullptr;
  draggedObject = copy;
  if (copy != nullptr) {
    engine::Vector3 world;
    // Placed at the finger without DragPositionOffset, which comes in with the routine's first
    // update. desiredPosition is then taken from the picture, so Update does not pull it towards a
    // goal left from an earlier drag.
    if (Project(pEventData->position, world)) copy->transform()->SetPosition(world);
    desiredPosition = copy->transform()->position();
    tween::TweenScale::Begin(copy, SCALE_IN_TIME, engine::Vector3{}, engine::Vector3::one(), tween::Ease::OutBack,
                             SCALE_IN_OVERSHOOT);
    copy->SetActive(true);
  }
  if (onStarted) onStarted();
  // The start callback may already have ended the drag or disabled the object, hence the second
  // look at dragging. The routine holds its own shared pointer, so the data outlives this call.
  if (dragging) StartCoroutine(OnDrag(pEventData));
}

engine::Routine UIDraggableObject::OnDrag(LivePointer::Data pEventData) {
  while (dragging) {
    LivePointer::Refresh(*pEventData);
    UpdateDesiredPosition(pEventData->position);
    // Tested at the finger itself, not at the picture: with the default offset of (-20, 20), a
    // finger at (100, 100) is tested there while the picture heads for (80, 120).
    UIDraggableObjectTarget* now = CheckForDropTargets(pEventData->position);
    if (now != hovered.Get()) {
      // Sliding from one target straight to another ends the first hover before the second begins.
      // A target destroyed meanwhile reads as null and gets no call.
      UIDraggableObjectTarget* before = hovered.Get();
      hovered = now;
      if (before != nullptr) before->HandleHoverEnd();
      if (now != nullptr) now->HandleHoverBegin();
    }
    co_await engine::WaitForNextFrame{};
  }
}

void UIDraggableObject::Update() {
  if (!dragging) return;
  if (engine::GameObject* copy = draggedObject.Get()) {
    const engine::Vector3 at = copy->transform()->position();
    // The step is a share of what is left, counted per frame: a gap of 80 shrinks to 40, then 20,
    // then 10.
    copy->transform()->SetPosition(at + (desiredPosition - at) * DRAG_MOVE_LERP_SPEED);
  }
}

void UIDraggableObject::OnEndDrag(const LivePointer::Data& pEventData) {
  StopAllCoroutines();
  if (!dragging) return;
  // Cleared before the callbacks run, so one that disables this object finds no drag in OnDisable
  // and the drag is not failed a second time.
  dragging = false;
  hovered = nullptr;
  // Catches movement since the routine's last frame; with nothing pressed any more the last known
  // position stands. Without pointer data the drop counts as failed.
  if (pEventData) LivePointer::Refresh(*pEventData);
  UIDraggableObjectTarget* target = pEventData ? CheckForDropTargets(pEventData->position) : nullptr;
  if (target != nullptr) {
    HandleSuccessfulDrag(target);
  } else {
    HandleFailedDrag();
  }
}

void UIDraggableObject::HandleSuccessfulDrag(UIDraggableObjectTarget* pTarget) {
  // The picture goes first, so the callbacks already see DraggedObject as null.
  engine::Destroy(draggedObject.Get());
  draggedObject = nullptr;
  if (pTarget == nullptr) return;
  // A target with its own drop action gets its hover end twice, here and after that action, so a
  // hover end handler has to bear repetition.
  pTarget->HandleHoverEnd();
  if (pTarget->DoesOverrideDragIntoAction()) {
    pTarget->HandleSuccessfulDrag(this);
  } else if (onDropped) {
    onDropped(pTarget);
  }
}

void UIDraggableObject::HandleFailedDrag() {
  engine::Destroy(draggedObject.Get());
  draggedObject = nullptr;
  if (onFailed) onFailed();
}

void UIDraggableObject::OnDisable() {
  StopAllCoroutines();
  if (!dragging) return;
  // A later OnEndDrag for the same touch then reports no second outcome.
  dragging = false;
  hovered = nullptr;
  HandleFailedDrag();
}

}  // namespace vyk::quillon
