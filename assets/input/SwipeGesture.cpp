/*
 * Recognises a one-pointer drag with a small state machine fed by the current input. WasDetected
 * moves from waiting to pressed to detected, and ProcessOngoingGesture then raises the movement.
 * Both share lastSwipePoint: it holds the press position until detection and the last reported
 * point afterwards, so the first report includes the distance covered before detection.
 */
#include "assets/input/SwipeGesture.h"

#include "app/runtime/Time.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon {

using engine::Input;
using engine::Vector3;

// Takes over the thresholds; the state, press time, last point and OnGestureOccurring start from
// their defaults, so a copy does not begin in the middle of a drag.
SwipeGesture::SwipeGesture(const SwipeGesture& pOther)
    : engine::Cloneable<SwipeGesture, AbstractGesture>(pOther),
      swipeStartMovementThreshold(pOther.swipeStartMovementThreshold),
      swipeStartMinTimeThreshold(pOther.swipeStartMinTimeThreshold) {}

float SwipeGesture::InchesToPixels(float pInches) {
  const float dpi = engine::Screen::dpi();
  return pInches * (dpi > 0.0f ? dpi : 150.0f);
}

Vector3 SwipeGesture::GetSwipePoint() {
  if (Input::multiTouchEnabled() && Input::touchCount() > 0) {
    const engine::Vector2 p = Input::GetTouch(0).position;
    return {p.x, p.y, 0.0f};
  }
  return Input::mousePosition();
}

bool SwipeGesture::WasDetected() {
  const bool mouseHeld = Input::mousePresent() && Input::GetMouseButton(0);
  const bool touched = Input::multiTouchEnabled() && Input::touchCount() > 0;
  const bool pressed = (mouseHeld || touched) && Input::touchCount() < 2;
  if (!pressed) {
    state = InternalState::WaitingTouch;
    return false;
  }
  const float now = library::Time::GetTimeAtStartOfCurrentFrame();
  if (state == InternalState::WaitingTouch) {
    state = InternalState::TouchDown;
    lastSwipePoint = GetSwipePoint();
    touchStartTime = now;
  }
  // Not an else branch: the frame of the press is tested too, but it cannot start the swipe since
  // t is 0 there.
  if (state == InternalState::TouchDown) {
    const float d = InchesToPixels(swipeStartMovementThreshold);
    const float m = (GetSwipePoint() - lastSwipePoint).sqrMagnitude();
    const float t = now - touchStartTime;
    // The longer the press, the less movement is needed. With d = 6 pixels and t = 0.25 s, grow is
    // 3, so m must exceed 36 - 9 = 27, about 5.2 pixels; from 0.5 s on, grow reaches d and any
    // movement will do.
    const float grow = 2.0f * d * t;
    if (m > 0.0f && m + grow * grow > d * d && t > swipeStartMinTimeThreshold) {
      state = InternalState::GestureDetected;
    }
  }
  return state == InternalState::GestureDetected;
}

void SwipeGesture::ProcessOngoingGesture() {
  const Vector3 point = GetSwipePoint();
  if ((point - lastSwipePoint).sqrMagnitude() > 1.0f) {
    const Vector3 movement = lastSwipePoint - point;
    // Moved only when a report is due, which lets small steps add up, and before Invoke, so a
    // handler reading LastSwipePoint sees the new point.
    lastSwipePoint = point;
    OnGestureOccurring.Invoke(movement);
  }
}

void SwipeGesture::CancelGesture() {
  AbstractGesture::CancelGesture();
  // A press still held after this counts as a new one and must pass both thresholds again.
  state = InternalState::WaitingTouch;
}

void SwipeGesture::AddDelegates(std::vector<library::DelegateUtil::DelegateAndName>& pList) const {
  AbstractGesture::AddDelegates(pList);
  pList.push_back(library::DelegateUtil::MakeDelegateAndName(OnGestureOccurring.GetInvocationList(),
                                                             "SwipeGesture.OnGestureOccurring"));
}

}  // namespace vyk::quillon
