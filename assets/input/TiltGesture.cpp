/*
 * Recognises a vertical two-finger drag, or a right-button mouse drag, and raises its movement as
 * a share of the screen height. WasDetected steps the state and sets lastYCoord as the starting
 * height; ProcessOngoingGesture measures against that height and advances it with each report.
 */
#include "assets/input/TiltGesture.h"

#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon {

using engine::Input;

namespace {

bool RightMouseHeld() { return Input::mousePresent() && Input::GetMouseButton(1); }

}  // namespace

float TiltGesture::GetTouchesAvgYCoord() {
  if (Input::multiTouchEnabled() && Input::touchCount() >= 2) {
    return (Input::GetTouch(0).position.y + Input::GetTouch(1).position.y) / 2.0f;
  }
  return Input::mousePosition().y;
}

bool TiltGesture::IsTouchInSameDirection(bool bCountStationaryAsTrue) {
  // The held mouse button is tested first because it stands in for both fingers and has no touch
  // deltas to compare.
  if (RightMouseHeld()) return true;
  if (Input::multiTouchEnabled() && Input::touchCount() < 2) return false;
  const float a = Input::GetTouch(0).deltaPosition.y;
  const float b = Input::GetTouch(1).deltaPosition.y;
  // Zero deltas must be settled before the sign test below, which would otherwise treat a resting
  // finger as moving down.
  if (engine::Approximately(a, 0.0f) || engine::Approximately(b, 0.0f)) return bCountStationaryAsTrue;
  return (a > 0.0f) == (b > 0.0f);
}

bool TiltGesture::WasDetected() {
  const bool twoFingers = (Input::multiTouchEnabled() && Input::touchCount() > 1) || RightMouseHeld();
  if (!twoFingers) {
    state = InternalState::WaitingTwoTouches;
    return false;
  }
  if (state == InternalState::WaitingTwoTouches) {
    state = InternalState::TwoTouchesDown;
    lastYCoord = GetTouchesAvgYCoord();
  }
  if (state == InternalState::TwoTouchesDown) {
    if (!IsTouchInSameDirection(false)) return false;
    // The height is taken again at the start, so what the fingers did before agreeing on a
    // direction is not reported as a jump.
    lastYCoord = GetTouchesAvgYCoord();
    state = InternalState::GestureDetected;
  }
  // Passing true here and false above makes starting stricter than continuing. After opposite
  // movement the gesture falls back to TwoTouchesDown, and a restart takes a fresh height.
  if (state == InternalState::GestureDetected && !IsTouchInSameDirection(true)) {
    state = InternalState::TwoTouchesDown;
  }
  return state == InternalState::GestureDetected;
}

void TiltGesture::ProcessOngoingGesture() {
  const float y = GetTouchesAvgYCoord();
  const int height = engine::Screen::height();
  if (std::fabs(y - lastYCoord) > 1.0f && height > 0) {
    // Moving from y = 400 to 450 on a screen 1000 high gives -50 / 1000 = -0.05. The height test
    // above keeps the division from meeting zero.
    const float value = -(y - lastYCoord) / static_cast<float>(height);
    lastYCoord = y;
    OnGestureOccurring.Invoke(value);
  }
}

void TiltGesture::CancelGesture() {
  AbstractGesture::CancelGesture();
  // If the fingers stay down, the next WasDetected treats them as newly placed.
  state = InternalState::WaitingTwoTouches;
}

void TiltGesture::AddDelegates(std::vector<library::DelegateUtil::DelegateAndName>& pList) const {
  AbstractGesture::AddDelegates(pList);
  pList.push_back(library::DelegateUtil::MakeDelegateAndName(OnGestureOccurring.GetInvocationList(),
                                                             "TiltGesture.OnGestureOccurring"));
}

}  // namespace vyk::quillon
