#pragma once
// UIDraggableObject and UIDraggableObjectTarget: a UI element the player picks up and drops onto
// one of its drop targets. The drag is started, moved and ended by a drag controller on the same
// element (UIDraggableObjectController), which hands over the live pointer data of the touch.
//
// While dragging, a copy of DraggingImageTemplate, made under ParentCanvas (unset: the nearest
// canvas on the element or above, taken at start), scales in from 0 over 0.3 s (out-back, overshoot
// 2.5) and trails the finger: each frame it covers half of the remaining distance to the finger's
// position plus DragPositionOffset, projected onto the canvas's plane. The hovered target is the
// first of AcceptableDragTargets (in order, missing entries skipped) that holds the finger's
// position; a change of it ends the old one's hover and begins the new one's.
//
// The end: the first target holding the finger receives the drop (the copy is destroyed, the
// target's hover ends, then either the target's own drop action runs, when it overrides the drop,
// followed by its hover end once more, or the object's OnFinishedDraggingIntoRectCallback); when
// none holds it, the copy is destroyed and OnFailedDragAction runs. Disabling the object mid-drag
// fails the drag. A second begin during a drag, and an end without one, do nothing (an end still
// stops the object's routines).
//
// Main thread only.

#include <functional>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Routine.h"
#include "ui/windows/input/LivePointer.h"

namespace vyk::quillon {

class UIDraggableObject;

class UIDraggableObjectTarget final : public engine::Cloneable<UIDraggableObjectTarget> {
 public:
  UIDraggableObjectTarget() = default;
  // A copy takes the camera and the rectangle (the copy's own when they lie in the copied
  // window); the drop and hover actions that code gave the original stay with it.
  UIDraggableObjectTarget(const UIDraggableObjectTarget& pOther)
      : engine::Cloneable<UIDraggableObjectTarget>(pOther),
        CamThatRendersThisRect(pOther.CamThatRendersThisRect),
        RectOverride(pOther.RectOverride) {}
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(CamThatRendersThisRect, pMap);
    engine::RemapToCopy(RectOverride, pMap);
  }

  engine::Ref<engine::Camera> CamThatRendersThisRect;
  engine::Ref<engine::RectTransform> RectOverride;

  bool DoesOverrideDragIntoAction() const { return overridesDrop; }

  bool IsPositionInsideTarget(engine::Vector2 pScreenPosition) const;
  void OverrideSuccessfulDragInto(std::function<void(UIDraggableObject*)> pOnSuccessfulDragAction);
  void OverrideOnBeginHover(std::function<void(UIDraggableObjectTarget*)> pOnHoverBeginAction) {
    OnBeginHover = std::move(pOnHoverBeginAction);
  }
  void OverrideOnEndHover(std::function<void(UIDraggableObjectTarget*)> pOnHoverEndAction) {
    OnEndHover = std::move(pOnHoverEndAction);
  }
  void HandleHoverBegin();
  void HandleHoverEnd();
  void HandleSuccessfulDrag(UIDraggableObject* pObjectDraggedIn);

 private:
  bool overridesDrop = false;
  std::function<void(UIDraggableObject*)> OnFinishedDraggingIntoRectCallback;
  std::function<void(UIDraggableObjectTarget*)> OnBeginHover;
  std::function<void(UIDraggableObjectTarget*)> OnEndHover;
};

class UIDraggableObject final : public engine::Cloneable<UIDraggableObject> {
 public:
  static constexpr float DRAG_MOVE_LERP_SPEED = 0.5f;
  static constexpr float SCALE_IN_TIME = 0.3f;
  static constexpr float SCALE_IN_OVERSHOOT = 2.5f;

  UIDraggableObject() = default;
  UIDraggableObject(const UIDraggableObject& pOther);

  // Editor fields.
  engine::Ref<engine::Canvas> ParentCanvas;
  std::vector<engine::Ref<UIDraggableObjectTarget>> AcceptableDragTargets;
  engine::Ref<engine::GameObject> DraggingImageTemplate;
  engine::Vector2 DragPositionOffset{-20, 20};

  bool IsBeingDragged() const { return dragging; }
  engine::Vector3 DesiredDragPosition() const { return desiredPosition; }
  engine::GameObject* DraggedObject() const { return draggedObject.Get(); }
  const std::function<void()>& OnStartedDraggingCallback() const { return onStarted; }
  const std::function<void(UIDraggableObjectTarget*)>& OnFinishedDraggingIntoRectCallback() const { return onDropped; }
  const std::function<void()>& OnFailedDragAction() const { return onFailed; }

  void Setup(const UIDraggableObject* pTemplate);
  void Setup(const std::vector<engine::Ref<UIDraggableObjectTarget>>& pAcceptableDragTargets,
             engine::GameObject* pDraggingImageTemplate, engine::Canvas* pParentCanvas);
  void SetDragTargets(const std::vector<engine::Ref<UIDraggableObjectTarget>>& pTargetContainers);
  void SetDraggingImageTemplate(engine::GameObject* pDraggingTemplate);
  void SetParentCanvas(engine::Canvas* pParentCanvas);
  const std::vector<engine::Ref<UIDraggableObjectTarget>>& GetTargets() const { return AcceptableDragTargets; }
  engine::GameObject* GetDraggingImageTemplate() const { return DraggingImageTemplate.Get(); }
  engine::Canvas* GetParentCanvas() const { return ParentCanvas.Get(); }
  void SetCallbacks(std::function<void()> pOnStartedDragging,
                    std::function<void(UIDraggableObjectTarget*)> pOnSuccessfulDragIntoTarget,
                    std::function<void()> pOnFailedDrag);
  // Every drop target of the loaded scenes becomes acceptable.
  void EasySetup();

  void OnBeginDrag(const LivePointer::Data& pEventData);
  engine::Routine OnDrag(LivePointer::Data pEventData);
  void OnEndDrag(const LivePointer::Data& pEventData);

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void UpdateDesiredPosition(engine::Vector2 pScreenPosition);
  UIDraggableObjectTarget* CheckForDropTargets(engine::Vector2 pScreenPosition) const;
  void HandleSuccessfulDrag(UIDraggableObjectTarget* pTarget);
  void HandleFailedDrag();
  // The screen point on the canvas's plane; false when it does not project.
  bool Project(engine::Vector2 pScreenPosition, engine::Vector3& pWorld) const;

  bool dragging = false;
  engine::Vector3 desiredPosition;
  engine::Ref<engine::GameObject> draggedObject;
  engine::Ref<UIDraggableObjectTarget> hovered;
  std::function<void()> onStarted;
  std::function<void(UIDraggableObjectTarget*)> onDropped;
  std::function<void()> onFailed;
};

}  // namespace vyk::quillon
