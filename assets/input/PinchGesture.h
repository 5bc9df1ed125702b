#pragma once
// PinchGesture: the two-finger pinch (or the mouse wheel). In every frame of the gesture it
// reports the pinch amount: positive while the fingers move apart, negative while they close.
//
// What holds:
//   - Present while multi-touch is on and more than one touch is down, or while a mouse is
//     present and the "Mouse ScrollWheel" axis is not approximately 0.
//   - The amount with two touches: s x |p1 - p0| - s x |(p1 - d1) - (p0 - d0)|, with s =
//     pinchScale / (screen width + height) in whole pixels, p the touches' positions and d their
//     movements since the last frame. Without two touches (or multi-touch off) the amount is the
//     wheel axis value.
//   - A screen that reports a size of 0 (or less) gives no amount at all: nothing is raised.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "assets/input/AbstractGesture.h"

namespace vyk::quillon {

class PinchGesture final : public engine::Cloneable<PinchGesture, AbstractGesture> {
 public:
  // TwoTouchesDown is never entered: detection goes straight from waiting to detected.
  enum class InternalState : int32_t { WaitingTwoTouches = 0, TwoTouchesDown = 1, GestureDetected = 2 };

  static constexpr const char* MOUSE_SCROLL_WHEEL_AXIS = "Mouse ScrollWheel";

  PinchGesture() = default;
  PinchGesture(const PinchGesture& pOther);

  float pinchScale = 20.0f;

  library::MulticastDelegate<float> OnGestureOccurring;

  InternalState State() const { return state; }
  // This frame's pinch amount; none on a screen that reports no size.
  std::optional<float> GetTouchMovement() const;

  void CancelGesture() override;
  void AddDelegates(std::vector<library::DelegateUtil::DelegateAndName>& pList) const override;

 protected:
  bool WasDetected() override;
  void ProcessOngoingGesture() override;
  void OnGestureEnable() override { state = InternalState::WaitingTwoTouches; }

 private:
  InternalState state = InternalState::WaitingTwoTouches;
};

}  // namespace vyk::quillon
