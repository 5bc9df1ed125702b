#pragma once
// TiltGesture: the two-finger vertical drag (or the mouse with its right button held). It reports
// how far the fingers moved up or down, as a fraction of the screen height: -(y - last) / height,
// so moving up (screen y grows upward) gives a negative value.
//
// What holds:
//   - Two-finger input: multi-touch on and more than one touch down, or a mouse present with its
//     right button held; without it the gesture waits again.
//   - From waiting, two fingers go down and the average height is noted; the tilt starts once
//     both fingers move in the same vertical direction (stationary fingers do not count as same);
//     once it runs, a finger that stops does not end it, one that moves the other way does
//     (back to two fingers down).
//   - Movements of a pixel or less accumulate until they pass one pixel.
//   - A screen that reports a height of 0 (or less) gives no value: nothing is raised.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "assets/input/AbstractGesture.h"

namespace vyk::quillon {

class TiltGesture final : public engine::Cloneable<TiltGesture, AbstractGesture> {
 public:
  enum class InternalState : int32_t { WaitingTwoTouches = 0, TwoTouchesDown = 1, GestureDetected = 2 };

  TiltGesture() = default;
  TiltGesture(const TiltGesture& pOther) : engine::Cloneable<TiltGesture, AbstractGesture>(pOther) {}

  library::MulticastDelegate<float> OnGestureOccurring;

  InternalState State() const { return state; }
  float LastYCoord() const { return lastYCoord; }

  // The mean height of touches 0 and 1 (multi-touch on, two touches), else the mouse's height.
  static float GetTouchesAvgYCoord();
  // Whether touches 0 and 1 move the same vertical way this frame; see the header comment.
  static bool IsTouchInSameDirection(bool bCountStationaryAsTrue);

  void CancelGesture() override;
  void AddDelegates(std::vector<library::DelegateUtil::DelegateAndName>& pList) const override;

 protected:
  bool WasDetected() override;
  void ProcessOngoingGesture() override;
  void OnGestureEnable() override { state = InternalState::WaitingTwoTouches; }

 private:
  InternalState state = InternalState::WaitingTwoTouches;
  float lastYCoord = 0;
};

}  // namespace vyk::quillon
