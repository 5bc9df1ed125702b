#pragma once
// The drag controllers: components on a draggable UI element (UIDraggableObject) that decide what
// a touch on it means, following the touch from the finger's press, in steps of the engine's fixed
// time step, until it is lifted (no touch on the screen and no left mouse button held).
//
// - UIDraggableObjectController: a touch held longer than TimeToHoldToStartDragging becomes a drag.
// - UIDraggableButtonController: the element's child buttons are switched off for ordinary touches;
//   a touch shorter than CLICK_MAX_DELTA_TIME that did not become a drag submits the active ones
//   (the engine button's submit: a game button's click event runs without its lock handling).
// - UIDraggableScrollableButtonController: the element lies in a scroll list (ScrollableContainer);
//   a movement of at least MinDistanceDeltaToEvaluateDragDirection from the reference point in the
//   drag direction (DragThreshold's slope) between the hold time and TotalTimeToGiveUpDrag becomes
//   a drag (the list stops and is switched off until the touch ends); a touch past the hold time
//   that is no drag is given up. A release after a vertical movement beyond
//   MinDistanceToRegisterScroll, or while the list moves faster than 600 pixels per second either
//   way, is a scroll and clicks nothing.
// - UIDragScrollHoldButtonController: a touch that moves beyond MaxFingerMovement from the press is
//   a scroll; one resting longer than MinLongPressTime presses LongPressButton at once (and only
//   it); the highlight (LongPressVisualsObject) covers the element while the finger rests. A tap
//   clicks the other child buttons. A long-press button that is not one of the element's
//   switched-off children stays switched on after the long press submits it.
//
// The controllers read the live pointer data of the touch (LivePointer), which follows the finger.
//
// Main thread only.

#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScrollRect.h"
#include "ui/windows/input/LivePointer.h"
#include "ui/windows/input/UIDraggableObject.h"

namespace vyk::quillon {

class UIDraggableObjectController : public engine::Cloneable<UIDraggableObjectController>,
                                    public engine::IPointerDownHandler {
 public:
  static constexpr float CLICK_MAX_DELTA_TIME = 0.48f;

  UIDraggableObjectController() = default;
  UIDraggableObjectController(const UIDraggableObjectController& pOther)
      : Cloneable(pOther), IPointerDownHandler(pOther), TimeToHoldToStartDragging(pOther.TimeToHoldToStartDragging) {}

  float TimeToHoldToStartDragging = 0.12f;

  UIDraggableObject* DraggableObject() const { return draggable.Get(); }
  float totalTouchTime() const { return touchTime; }
  bool IsDragging() const { return dragging; }
  bool IsTouching() const { return touching; }

  void OnPointerDown(const engine::PointerEventData& pEventData) override;
  virtual void OnPointerUp(const LivePointer::Data& pEventData);

 protected:
  void OnEnable() override;
  virtual engine::Routine HandleTouch(LivePointer::Data pEventData);
  // At each step of a touch: true (after the pointer-up) once no finger and no mouse button is
  // down; otherwise the pointer data follows the finger and false.
  bool TouchEnded(const LivePointer::Data& pEventData);
  virtual bool DidMeetDragCondition(const LivePointer::Data& pEventData);
  virtual void BeginDrag(const LivePointer::Data& pEventData);
  virtual void EndDrag(const LivePointer::Data& pEventData);
  // The length of a fixed step.
  static float FixedStep();

  engine::Ref<UIDraggableObject> draggable;
  float touchTime = 0;
  bool dragging = false;
  bool touching = false;
};

class UIDraggableButtonController : public engine::Cloneable<UIDraggableButtonController, UIDraggableObjectController> {
 public:
  UIDraggableButtonController() = default;
  UIDraggableButtonController(const UIDraggableButtonController& pOther);

  // Every engine button among the element's children (inactive ones included), each switched off.
  virtual void EasySetup();
  void OnPointerUp(const LivePointer::Data& pEventData) override;
  const std::vector<engine::Ref<engine::Button>>& childedButtons() const { return ChildedButtons; }

 protected:
  void OnEnable() override;
  virtual void SendButtonEvents(const LivePointer::Data& pEventData);
  // Switches each button on, submits it with the pointer data and switches it off again.
  static void Submit(const std::vector<engine::Button*>& pButtons, const engine::PointerEventData& pEventData);
  void FindChildButtons();

  std::vector<engine::Ref<engine::Button>> ChildedButtons;
};

class UIDraggableScrollableButtonController
    : public engine::Cloneable<UIDraggableScrollableButtonController, UIDraggableButtonController> {
 public:
  static constexpr float SCROLL_VELOCITY = 600;

  UIDraggableScrollableButtonController() = default;
  UIDraggableScrollableButtonController(const UIDraggableScrollableButtonController& pOther);

  float EvaluateDragDirectionInterval = 0.13f;
  float TotalTimeToGiveUpDrag = 0.5f;
  float MinDistanceDeltaToEvaluateDragDirection = 30;
  float MinDistanceToRegisterScroll = 50;
  engine::Vector2 DragThreshold;
  engine::Ref<engine::ScrollRect> ScrollableContainer;

  engine::Vector2 latestPointerSample() const { return sample; }

  void EasySetup() override;
  void OnPointerDown(const engine::PointerEventData& pEventData) override;
  void OnPointerUp(const LivePointer::Data& pEventData) override;
  bool DidMeetScrollCondition(const LivePointer::Data& pointerUpEventData) const;

 protected:
  void OnEnable() override;
  void OnDisable() override { EnableScroll(); }
  bool DidMeetDragCondition(const LivePointer::Data& pEventData) override;
  void BeginDrag(const LivePointer::Data& pEventData) override;
  void EnableScroll();

  engine::Vector2 sample;
};

class UIDragScrollHoldButtonController final
    : public engine::Cloneable<UIDragScrollHoldButtonController, UIDraggableScrollableButtonController> {
 public:
  UIDragScrollHoldButtonController() = default;
  UIDragScrollHoldButtonController(const UIDragScrollHoldButtonController& pOther);

  float MinLongPressTime = 1;
  engine::Vector2 MaxFingerMovement{5, 5};
  engine::Ref<engine::Button> LongPressButton;
  engine::Ref<engine::GameObject> LongPressVisualsObject;

  bool doLongPress() const { return longPress; }
  bool IsScrolling() const { return scrolling; }

  void EasySetup() override;
  void OnPointerDown(const engine::PointerEventData& pEventData) override;
  void OnPointerUp(const LivePointer::Data& pEventData) override;
  // The touch has moved beyond MaxFingerMovement from its press (remembered in IsScrolling).
  bool DidMeetScrollCondition(const LivePointer::Data& pEventData);
  void AttachVisuals(const LivePointer::Data& pEventData);

 protected:
  engine::Routine HandleTouch(LivePointer::Data pEventData) override;
  void SendButtonEvents(const LivePointer::Data& pEventData) override;
  void BeginDrag(const LivePointer::Data& pEventData) override;

 private:
  void HideVisuals();

  engine::Vector2 initialPointerSample;
  bool longPress = false;
  bool scrolling = false;
  engine::Ref<engine::Transform> cachedParent;
};

}  // namespace vyk::quillon
