/*
 * Turns a press on an element into a drag, a click, a scroll or a long press. OnPointerDown starts
 * a HandleTouch routine that, in fixed steps, refreshes its copy of the pointer data, tests the
 * drag condition and adds to touchTime. Once nothing is pressed, TouchEnded calls OnPointerUp,
 * which ends the drag or submits buttons. The controllers build on one another: the button one
 * adds clicks, the scrollable one a direction test and a scroll container, the hold one a long
 * press with visuals. They share dragging, touching and touchTime, so an override must keep these
 * in step.
 */
#include "ui/windows/input/UIDraggableObjectController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

namespace {
// |pA / pB|, infinite for a zero divisor (NaN for 0 / 0).
float Slope(float pA, float pB) {
  // Infinity lets a purely horizontal move beat any finite threshold; NaN fails both the greater
  // and the less comparison, so it never starts a drag.
  if (pB == 0) return pA == 0 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
  return std::abs(pA / pB);
}
}  // namespace

// ---------------------------------------------------------------------------
// Base controller

float UIDraggableObjectController::FixedStep() {
  const engine::Engine* engine = engine::Engine::Current();
  // Without an engine the step is 0, so touchTime stands still.
  return engine != nullptr ? engine->time().fixedDeltaTime() : 0.0f;
}

void UIDraggableObjectController::OnEnable() { draggable = GetComponent<UIDraggableObject>(); }

void UIDraggableObjectController::OnPointerDown(const engine::PointerEventData& pEventData) {
  dragging = false;
  touchTime = 0;
  // Ends the routine of an earlier touch, so two never advance touchTime at once.
  StopAllCoroutines();
  // The routine gets its own copy of the event data, because it refreshes it for as long as the
  // touch lasts. The dragged object is handed the same copy and so follows the same finger.
  StartCoroutine(HandleTouch(std::make_shared<engine::PointerEventData>(pEventData)));
}

bool UIDraggableObjectController::TouchEnded(const LivePointer::Data& pEventData) {
  // Any touch or the left button keeps this going, not only the pointer that began it. At the end
  // OnPointerUp gets the data as last refreshed.
  if (!LivePointer::AnyDown()) {
    OnPointerUp(pEventData);
    return true;
  }
  LivePointer::Refresh(*pEventData);
  return false;
}

engine::Routine UIDraggableObjectController::HandleTouch(LivePointer::Data pEventData) {
  while (!TouchEnded(pEventData)) {
    if (!dragging) {
      // The condition is tested before giving up, so the step that passes the hold time can still
      // start a drag. The plain controller's own condition is that same hold time; giving up
      // matters for subclasses that ask for more.
      if (DidMeetDragCondition(pEventData)) {
        BeginDrag(pEventData);
      } else if (!touching && touchTime > TimeToHoldToStartDragging) {
        // Given up: neither a drag nor a click.
        touching = true;
        // Set without BeginDrag, which blocks both later drag tests and the click on release.
        // EndDrag still runs then, but the object has no drag and reports nothing.
        dragging = true;
      }
    }
    touchTime += FixedStep();
    co_await engine::WaitForFixedUpdate{};
  }
}

bool UIDraggableObjectController::DidMeetDragCondition(const LivePointer::Data& /*pEventData*/) {
  return touchTime > TimeToHoldToStartDragging;
}

void UIDraggableObjectController::BeginDrag(const LivePointer::Data& pEventData) {
  // Set even when there is no draggable, so such a touch still does not count as a click on
  // release.
  dragging = true;
  if (UIDraggableObject* object = draggable.Get()) object->OnBeginDrag(pEventData);
}

void UIDraggableObjectController::EndDrag(const LivePointer::Data& pEventData) {
  if (UIDraggableObject* object = draggable.Get()) object->OnEndDrag(pEventData);
}

void UIDraggableObjectController::OnPointerUp(const LivePointer::Data& pEventData) {
  if (dragging) EndDrag(pEventData);
  touching = false;
}

// ---------------------------------------------------------------------------
// Button controller

UIDraggableButtonController::UIDraggableButtonController(const UIDraggableButtonController& pOther)
    : engine::Cloneable<UIDraggableButtonController, UIDraggableObjectController>(pOther),
      ChildedButtons(pOther.ChildedButtons) {
  // Points the copied list at the copy's own buttons instead of the original's.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    for (auto& button : ChildedButtons) button = pMap.CopyOfAs(button.Get());
  });
}

void UIDraggableButtonController::OnEnable() {
  UIDraggableObjectController::OnEnable();
  // True for an empty list as well as for one whose entries are all gone; a single live entry
  // keeps the wired list and skips the search.
  const bool none = std::none_of(ChildedButtons.begin(), ChildedButtons.end(),
                                 [](const engine::Ref<engine::Button>& pButton) { return pButton.Get() != nullptr; });
  if (none) EasySetup();
}

void UIDraggableButtonController::FindChildButtons() {
  ChildedButtons.clear();
  for (engine::Button* button : gameObject()->GetComponentsInChildren<engine::Button>(true)) {
    // A button on this very object is neither switched off nor listed.
    if (button->gameObject() == gameObject()) continue;
    // Switched off so that the child does not react to the pointer by itself; Submit switches it
    // on just for its click.
    button->SetEnabled(false);
    ChildedButtons.emplace_back(button);
  }
}

void UIDraggableButtonController::EasySetup() { FindChildButtons(); }

void UIDraggableButtonController::OnPointerUp(const LivePointer::Data& pEventData) {
  // A touch that was given up has dragging set too and so sends no click. One that did not drag
  // but lasted CLICK_MAX_DELTA_TIME or longer ends without any action.
  if (dragging) {
    EndDrag(pEventData);
  } else if (touchTime < CLICK_MAX_DELTA_TIME) {
    SendButtonEvents(pEventData);
  }
  touching = false;
}

void UIDraggableButtonController::Submit(const std::vector<engine::Button*>& pButtons,
                                         const engine::PointerEventData& pEventData) {
  // The candidates are fixed before the first click: a button that an earlier click brings on
  // screen is not clicked in the same pass. They are kept as references so that a destroyed one
  // reads as null.
  std::vector<engine::Ref<engine::Button>> shown;
  for (engine::Button* button : pButtons) {
    if (button != nullptr && button->gameObject()->activeInHierarchy()) shown.emplace_back(button);
  }
  for (const auto& entry : shown) {
    // An earlier click may have switched a later button's object off, or destroyed it.
    engine::Button* button = entry.Get();
    if (button == nullptr || !button->gameObject()->activeInHierarchy()) continue;
    button->SetEnabled(true);
    button->OnSubmit(pEventData);
    // Looked up again, since the click may have destroyed its own button.
    if (engine::Button* still = entry.Get()) still->SetEnabled(false);
  }
}

void UIDraggableButtonController::SendButtonEvents(const LivePointer::Data& pEventData) {
  std::vector<engine::Button*> buttons;
  for (const auto& button : ChildedButtons) buttons.push_back(button.Get());
  Submit(buttons, *pEventData);
}

// ---------------------------------------------------------------------------
// Scrollable button controller

UIDraggableScrollableButtonController::UIDraggableScrollableButtonController(
    const UIDraggableScrollableButtonController& pOther)
    : engine::Cloneable<UIDraggableScrollableButtonController, UIDraggableButtonController>(pOther),
      EvaluateDragDirectionInterval(pOther.EvaluateDragDirectionInterval),
      TotalTimeToGiveUpDrag(pOther.TotalTimeToGiveUpDrag),
      MinDistanceDeltaToEvaluateDragDirection(pOther.MinDistanceDeltaToEvaluateDragDirection),
      MinDistanceToRegisterScroll(pOther.MinDistanceToRegisterScroll),
      DragThreshold(pOther.DragThreshold),
      ScrollableContainer(pOther.ScrollableContainer) {
  engine::CloneRemap::AddFixup(
      [this](const engine::CloneRemap& pMap) { ScrollableContainer = pMap.CopyOfAs(ScrollableContainer.Get()); });
}

void UIDraggableScrollableButtonController::OnEnable() {
  UIDraggableButtonController::OnEnable();
  if (ScrollableContainer.Get() == nullptr) EasySetup();
}

void UIDraggableScrollableButtonController::EasySetup() {
  UIDraggableButtonController::EasySetup();
  // The search goes upwards: the element sits inside the container it scrolls with.
  ScrollableContainer = gameObject()->GetComponentInParent<engine::ScrollRect>(true);
}

void UIDraggableScrollableButtonController::EnableScroll() {
  if (engine::ScrollRect* scroll = ScrollableContainer.Get()) scroll->SetEnabled(true);
}

void UIDraggableScrollableButtonController::OnPointerDown(const engine::PointerEventData& pEventData) {
  // Set before the routine starts, because its direction test measures from here.
  sample = pEventData.position;
  UIDraggableButtonController::OnPointerDown(pEventData);
}

bool UIDraggableScrollableButtonController::DidMeetDragCondition(const LivePointer::Data& pEventData) {
  // A drag can start only after the hold time and up to TotalTimeToGiveUpDrag, the latter
  // included.
  if (!(TimeToHoldToStartDragging < touchTime && touchTime <= TotalTimeToGiveUpDrag)) return false;
  const engine::Vector2 at = pEventData->position;
  const engine::Vector2 delta = at - sample;
  bool meets = false;
  if (delta.magnitude() >= MinDistanceDeltaToEvaluateDragDirection) {
    const float r = Slope(delta.x, delta.y);
    const float t = Slope(DragThreshold.x, DragThreshold.y);
    // The larger part of DragThreshold picks the axis, and the signs do not matter. With (2, 1) t
    // is 2, so a move of (30, 10) gives 3 and drags, while (10, 10) gives 1 and does not. With (1,
    // 2) t is 0.5 and the move must be steeper: (5, 40) gives 0.125 and drags.
    meets = DragThreshold.x > DragThreshold.y ? r > t : r < t;
  }
  // The reference point is renewed every interval.
  if (std::fmod(touchTime, EvaluateDragDirectionInterval) <= FixedStep()) sample = at;
  return meets;
}

void UIDraggableScrollableButtonController::BeginDrag(const LivePointer::Data& pEventData) {
  UIDraggableButtonController::BeginDrag(pEventData);
  dragging = true;
  if (engine::ScrollRect* scroll = ScrollableContainer.Get()) {
    // Halts any running scroll and then switches the container off, so the list stays put under
    // the drag. OnPointerUp switches it on again.
    scroll->StopMovement();
    scroll->SetEnabled(false);
  }
}

bool UIDraggableScrollableButtonController::DidMeetScrollCondition(const LivePointer::Data& pointerUpEventData) const {
  // Only vertical movement counts here, measured from the latest sample and not necessarily from
  // where the touch began.
  if (std::abs(pointerUpEventData->position.y - sample.y) > MinDistanceToRegisterScroll) return true;
  // A fling either way is a scroll.
  const engine::ScrollRect* scroll = ScrollableContainer.Get();
  return scroll != nullptr && std::abs(scroll->velocity().y) > SCROLL_VELOCITY;
}

void UIDraggableScrollableButtonController::OnPointerUp(const LivePointer::Data& pEventData) {
  if (dragging) {
    EndDrag(pEventData);
  } else if (touchTime < CLICK_MAX_DELTA_TIME && !DidMeetScrollCondition(pEventData)) {
    SendButtonEvents(pEventData);
  }
  touching = false;
  // Done after every touch, dragged or not, so the container ends up enabled whatever its state
  // was before.
  EnableScroll();
  dragging = false;
}

// ---------------------------------------------------------------------------
// Hold controller

UIDragScrollHoldButtonController::UIDragScrollHoldButtonController(const UIDragScrollHoldButtonController& pOther)
    : engine::Cloneable<UIDragScrollHoldButtonController, UIDraggableScrollableButtonController>(pOther),
      MinLongPressTime(pOther.MinLongPressTime),
      MaxFingerMovement(pOther.MaxFingerMovement),
      LongPressButton(pOther.LongPressButton),
      LongPressVisualsObject(pOther.LongPressVisualsObject) {
  // The visuals and the long-press button must be the copy's own, or a hold on the copy would act
  // on the original.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    LongPressButton = pMap.CopyOfAs(LongPressButton.Get());
    if (engine::GameObject* visuals = LongPressVisualsObject.Get()) LongPressVisualsObject = pMap.CopyOf(visuals);
  });
}

void UIDragScrollHoldButtonController::HideVisuals() {
  if (engine::GameObject* visuals = LongPressVisualsObject.Get()) visuals->SetActive(false);
}

void UIDragScrollHoldButtonController::EasySetup() {
  FindChildButtons();
  HideVisuals();
}

void UIDragScrollHoldButtonController::OnPointerDown(const engine::PointerEventData& pEventData) {
  longPress = false;
  // Unlike sample, this stays fixed for the whole touch, so slow movement adds up until it counts
  // as a scroll.
  initialPointerSample = pEventData.position;
  UIDraggableScrollableButtonController::OnPointerDown(pEventData);
}

bool UIDragScrollHoldButtonController::DidMeetScrollCondition(const LivePointer::Data& pEventData) {
  const engine::Vector2 delta = pEventData->position - initialPointerSample;
  // Kept in scrolling for HandleTouch and OnPointerUp to read. Either axis is enough: with a limit
  // of (10, 10), a move of (3, 12) is a scroll, and one of exactly (10, 10) is not.
  scrolling = std::abs(delta.x) > MaxFingerMovement.x || std::abs(delta.y) > MaxFingerMovement.y;
  return scrolling;
}

engine::Routine UIDragScrollHoldButtonController::HandleTouch(LivePointer::Data pEventData) {
  while (!TouchEnded(pEventData)) {
    if (!dragging) {
      // A failed test does not give up the touch as the base loop does, so a drag can still start
      // on later steps within its time window.
      if (UIDraggableScrollableButtonController::DidMeetDragCondition(pEventData)) {
        BeginDrag(pEventData);
      } else {
        if (!touching && !scrolling && touchTime > TimeToHoldToStartDragging) {
          // Makes the visuals appear once per hold, not on each step.
          touching = true;
          AttachVisuals(pEventData);
        }
        if (DidMeetScrollCondition(pEventData)) {
          // scrolling was just set, so this hides the visuals and submits nothing.
          OnPointerUp(pEventData);
        } else if (!longPress && touchTime > MinLongPressTime) {
          // Has to be set before OnPointerUp, where SendButtonEvents reads it to choose the
          // long-press button. The routine then returns, so lifting the finger does not submit
          // anything more.
          longPress = true;
          OnPointerUp(pEventData);
          co_return;
        }
      }
    }
    touchTime += FixedStep();
    co_await engine::WaitForFixedUpdate{};
  }
}

void UIDragScrollHoldButtonController::OnPointerUp(const LivePointer::Data& pEventData) {
  if (dragging) EndDrag(pEventData);
  // dragging is still as the touch left it, so a finished drag submits no button; it may be
  // cleared only after this test.
  if (!scrolling && !dragging) SendButtonEvents(pEventData);
  HideVisuals();
  EnableScroll();
  dragging = false;
  touching = false;
}

void UIDragScrollHoldButtonController::SendButtonEvents(const LivePointer::Data& pEventData) {
  if (longPress) {
    engine::Button* button = LongPressButton.Get();
    if (button == nullptr) return;
    // A long-press button that stands pressable on its own (not one of the element's switched-off
    // children) stays so after the long press submits it.
    const engine::Ref<engine::Button> pressed(button);
    // Read before Submit, which leaves each button it presses switched off.
    const bool wasEnabled = button->enabled();
    Submit({button}, *pEventData);
    if (engine::Button* still = pressed.Get(); still != nullptr && wasEnabled) still->SetEnabled(true);
    return;
  }
  std::vector<engine::Button*> buttons;
  for (const auto& entry : ChildedButtons) {
    // The long-press button may be among the children found by the search; a short click must not
    // press it.
    if (engine::Button* button = entry.Get(); button != nullptr && button != LongPressButton.Get()) buttons.push_back(button);
  }
  Submit(buttons, *pEventData);
}

void UIDragScrollHoldButtonController::AttachVisuals(const LivePointer::Data& /*pEventData*/) {
  engine::GameObject* visuals = LongPressVisualsObject.Get();
  UIDraggableObject* object = draggable.Get();
  if (visuals == nullptr) return;
  engine::Transform* parent = visuals->transform()->parent();
  cachedParent = parent;
  if (object != nullptr) {
    // The element is parent just long enough for the visuals to take its rectangle. They then
    // return to their old parent with their world placement kept, so they cover the element
    // without staying its child.
    visuals->transform()->SetParent(object->transform(), false);
    UIUtils::FillParent(dynamic_cast<engine::RectTransform*>(visuals->transform()));
    visuals->transform()->SetParent(parent, true);
  }
  visuals->SetActive(true);
}

void UIDragScrollHoldButtonController::BeginDrag(const LivePointer::Data& pEventData) {
  // The long-press visuals must not linger over an element that is now being dragged.
  HideVisuals();
  UIDraggableScrollableButtonController::BeginDrag(pEventData);
}

}  // namespace vyk::quillon
