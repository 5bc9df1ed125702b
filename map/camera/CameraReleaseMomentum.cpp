/*
 * Measures how the kept target moves while the user drags and carries a shrinking part of that
 * movement on after release. Modify first handles several fingers, then a held input, then the
 * release, and each branch leaves the state the next frame starts from. The movement is a length
 * per frame, added to the target once per step.
 */
#include "map/camera/CameraReleaseMomentum.h"

#include <cmath>
#include <limits>

#include "map/camera/CameraInput.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

// Taking over the new target keeps a jump from being measured as a drag. A running glide ends at
// its next step, since no movement is left.
void CameraReleaseMomentum::ResetInterpolators(const ViewState& pCurrentState, engine::Camera* /*pCurrentCamera*/) {
  lastUserMoveLocation = pCurrentState.ViewTarget;
  lastMovementVector = engine::Vector3::zero();
}

ViewStates CameraReleaseMomentum::Modify(const ViewStates& pViewstate, engine::Camera& pCamera) {
  const engine::Vector3 target = pViewstate.Intent.ViewTarget;
  const float now = camera_input::GameTime();
  if (camera_input::TouchCount() >= 2) {
    lastSwipeState = LastSwipeState::NotControlled;
    lastUserMoveLocation = target;
    lastMovementVector = engine::Vector3::zero();
    return pViewstate;
  }
  const bool userInput = camera_input::IsUserInput();
  if (userInput) {
    // The first frame of a touch only records where it starts; otherwise the distance from an
    // older touch would count as movement.
    if (lastSwipeState != LastSwipeState::UserControlled) {
      lastSwipeState = LastSwipeState::UserControlled;
      lastUserMoveLocation = target;
      lastMovementVector = engine::Vector3::zero();
      return pViewstate;
    }
    const engine::Vector3 move = target - lastUserMoveLocation;
    // The limit is squared, so it means 0.01 units. Smaller moves add up because the stored
    // location stays: at 0.004 per frame, the third frame records 0.012.
    if (move.sqrMagnitude() > 0.0001F) {
      const float length = move.magnitude();
      lastMovementVector = length > MaxVelocity ? move * (MaxVelocity / length) : move;
      lastUserMoveLocation = target;
      lastMoveTimestamp = now;
    }
    return pViewstate;
  }
  if (lastSwipeState == LastSwipeState::UserControlled) {
    // A finger held still before lifting means a stop, not a flick.
    if (now - lastMoveTimestamp > UserStopSensitivity) {
      lastSwipeState = LastSwipeState::NotControlled;
      return pViewstate;
    }
    // Done once per release, before the first glide step, so the sideways factor is not applied
    // again each frame.
    AdjustHorizontally(pCamera);
    lastSwipeState = LastSwipeState::Interpolating;
    return Glide(pViewstate);
  }
  if (lastSwipeState == LastSwipeState::Interpolating) return Glide(pViewstate);
  return pViewstate;
}

void CameraReleaseMomentum::AdjustHorizontally(const engine::Camera& pCamera) {
  const engine::Quaternion rotation = pCamera.transform()->rotation();
  // Adding up keeps a heading when the camera looks straight down: forward then has no horizontal
  // part, but up does.
  engine::Vector3 forward = rotation * engine::Vector3::forward() + rotation * engine::Vector3::up();
  forward.y = 0.0F;
  forward = forward.normalized();
  const engine::Vector3 side = engine::Vector3::Cross(forward, engine::Vector3::up());
  const engine::Vector3 v = lastMovementVector;
  lastMovementVector =
      forward * engine::Vector3::Dot(forward, v) + side * (engine::Vector3::Dot(side, v) * HorizontalMomentumHack);
}

ViewStates CameraReleaseMomentum::Glide(const ViewStates& pViewstate) {
  const float dt = camera_input::FrameTime();
  lastMovementVector = lastMovementVector * std::exp(-dt * ExponentialDecayFactor);
  const float length = lastMovementVector.magnitude();
  if (length != 0.0F) {
    // A movement of 1 at dt 0.02 decays to about 0.923, then loses 0.002 here with the default
    // settings. Stopping at 0 keeps the glide from reversing.
    const float shorter = std::fmax(length - dt * LinearDecelerationFactor, 0.0F);
    lastMovementVector = lastMovementVector * (shorter / length);
  }
  if (lastMovementVector.sqrMagnitude() <= std::numeric_limits<float>::denorm_min()) {
    lastSwipeState = LastSwipeState::NotControlled;
    return pViewstate;
  }
  ViewStates result = pViewstate;
  result.Intent.ViewTarget = pViewstate.Intent.ViewTarget + lastMovementVector;
  return result;
}

}  // namespace vyk::quillon::map
