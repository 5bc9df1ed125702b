/*
 * Turns two touches or wheel movement into a signed amount. WasDetected moves the state between
 * waiting and detected from this frame's input, and ProcessOngoingGesture raises
 * OnGestureOccurring with what GetTouchMovement returns. Two touches take precedence over the
 * wheel.
 */
#include "assets/input/PinchGesture.h"

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon {

using engine::Input;

// Copies only pinchScale on top of the base; the copy starts waiting and without
// OnGestureOccurring subscribers.
PinchGesture::PinchGesture(const PinchGesture& pOther)
    : engine::Cloneable<PinchGesture, AbstractGesture>(pOther), pinchScale(pOther.pinchScale) {}

namespace {

bool MouseInput() {
  return Input::mousePresent() && !engine::Approximately(Input::GetAxis(PinchGesture::MOUSE_SCROLL_WHEEL_AXIS), 0.0f);
}

bool TwoTouches() { return Input::multiTouchEnabled() && Input::touchCount() > 1; }

}  // namespace

bool PinchGesture::WasDetected() {
  if (TwoTouches() || MouseInput()) {
    if (state == InternalState::WaitingTwoTouches) state = InternalState::GestureDetected;
    return state == InternalState::GestureDetected;
  }
  state = InternalState::WaitingTwoTouches;
  return false;
}

std::optional<float> PinchGesture::GetTouchMovement() const {
  if (!TwoTouches()) return Input::GetAxis(MOUSE_SCROLL_WHEEL_AXIS);
  const int sum = engine::Screen::width() + engine::Screen::height();
  if (sum <= 0) return std::nullopt;  // no screen to scale by: no amount
  const engine::Touch t0 = Input::GetTouch(0);
  const engine::Touch t1 = Input::GetTouch(1);
  const float current = (t1.position - t0.position).magnitude();
  // Subtracting each touch's movement gives last frame's distance. On a 1200 x 800 screen with
  // pinchScale 20, s is 0.01, so fingers going from 200 to 300 pixels apart give 3 - 2 = 1.
  const float previous = ((t1.position - t1.deltaPosition) - (t0.position - t0.deltaPosition)).magnitude();
  const float s = pinchScale / static_cast<float>(sum);
  return s * current - s * previous;
}

void PinchGesture::ProcessOngoingGesture() {
  // The test is for a present value, not a non-zero one: an amount of 0 is still raised.
  if (const std::optional<float> amount = GetTouchMovement()) OnGestureOccurring.Invoke(*amount);
}

void PinchGesture::CancelGesture() {
  AbstractGesture::CancelGesture();
  state = InternalState::WaitingTwoTouches;
}

void PinchGesture::AddDelegates(std::vector<library::DelegateUtil::DelegateAndName>& pList) const {
  AbstractGesture::AddDelegates(pList);
  pList.push_back(library::DelegateUtil::MakeDelegateAndName(OnGestureOccurring.GetInvocationList(),
                                                             "PinchGesture.OnGestureOccurring"));
}

}  // namespace vyk::quillon
