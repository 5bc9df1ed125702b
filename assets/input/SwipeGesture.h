#pragma once
// SwipeGesture: the one-finger drag. It reports, in every frame of the drag, the movement of the
// drag point since the last report, reversed (lastSwipePoint - point), once it exceeds a pixel.
//
// What holds:
//   - Pressed = (a mouse is present with its primary button held, or multi-touch is on and a
//     touch is down) and fewer than two touches are down. A second finger ends the swipe.
//   - A press starts the gesture only after it lasted more than swipeStartMinTimeThreshold
//     seconds of frame-start game time and moved: with d the movement threshold in pixels
//     (swipeStartMovementThreshold inches x the screen's dpi, or x 150 when the screen reports
//     0 or less), m the squared movement and t the press time, the gesture starts when
//     m > 0, m + (2 d t)^2 > d^2 and t > swipeStartMinTimeThreshold.
//   - Movements of a pixel or less accumulate until they pass one pixel.
//   - The drag point is the first touch's position (z 0) with multi-touch on and a touch down,
//     otherwise the mouse position.
//
// The default thresholds are the constructor values; the game settings' gesture may carry others.
// Main thread only.

#include <cstdint>
#include <vector>

#include "assets/input/AbstractGesture.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

class SwipeGesture final : public engine::Cloneable<SwipeGesture, AbstractGesture> {
 public:
  enum class InternalState : int32_t { WaitingTouch = 0, TouchDown = 1, GestureDetected = 2 };

  SwipeGesture() = default;
  SwipeGesture(const SwipeGesture& pOther);

  float swipeStartMovementThreshold = 0.04f;
  float swipeStartMinTimeThreshold = 0.1f;

  library::MulticastDelegate<engine::Vector3> OnGestureOccurring;

  InternalState State() const { return state; }
  float TouchStartTime() const { return touchStartTime; }
  engine::Vector3 LastSwipePoint() const { return lastSwipePoint; }

  void CancelGesture() override;
  void AddDelegates(std::vector<library::DelegateUtil::DelegateAndName>& pList) const override;

  // The drag point of this frame (see the header comment).
  static engine::Vector3 GetSwipePoint();
  // Inches to pixels on this screen.
  static float InchesToPixels(float pInches);

 protected:
  bool WasDetected() override;
  void ProcessOngoingGesture() override;
  void OnGestureEnable() override { state = InternalState::WaitingTouch; }

 private:
  InternalState state = InternalState::WaitingTouch;
  float touchStartTime = 0;
  engine::Vector3 lastSwipePoint;
};

}  // namespace vyk::quillon
