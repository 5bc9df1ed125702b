#pragma once
// CameraReleaseMomentum: the camera modifier that lets the view glide on after a flick. While one
// finger drags, it records the kept target's movement in the last frame that moved (longer than
// 0.01, capped at MaxVelocity); lifting the finger within UserStopSensitivity seconds of that
// movement starts a glide that moves the kept target (Intent only) by the movement, which decays
// by e^(-dt ExponentialDecayFactor) and then loses dt LinearDecelerationFactor of length each
// frame until nothing is left. Two fingers or a new touch cancel the glide.
//
// States: NotControlled -> UserControlled on a touch; UserControlled -> Interpolating when lifted
// in time, -> NotControlled when lifted late or on a second finger; Interpolating ->
// UserControlled on a new touch, -> NotControlled when decayed or on a second finger.
// ResetInterpolators keeps the state and clears the movement.
//
// Main thread only; reads the engine's touch and mouse state.

#include "app/runtime/SceneComponentBase.h"
#include "map/camera/ICameraModifier.h"

namespace vyk::quillon::map {

class CameraReleaseMomentum final : public engine::Cloneable<CameraReleaseMomentum, library::SceneComponentBase>,
                                    public ICameraModifier {
 public:
  enum class LastSwipeState : int32_t { NotControlled = 0, UserControlled = 1, Interpolating = 2, TooManyFingers = 3 };
  static constexpr float UserStopSensitivity = 0.1F;

  ViewStates Modify(const ViewStates& pViewstate, engine::Camera& pCamera) override;
  void ResetInterpolators(const ViewState& pCurrentState, engine::Camera* pCurrentCamera) override;

  LastSwipeState State() const { return lastSwipeState; }
  engine::Vector3 Movement() const { return lastMovementVector; }

  // Scene settings.
  float LinearDecelerationFactor = 0.1F;
  float ExponentialDecayFactor = 4.0F;
  float HorizontalMomentumHack = 1.0F;
  float MaxVelocity = 14.0F;

 private:
  ViewStates Glide(const ViewStates& pViewstate);
  void AdjustHorizontally(const engine::Camera& pCamera);

  LastSwipeState lastSwipeState = LastSwipeState::NotControlled;
  engine::Vector3 lastUserMoveLocation;
  engine::Vector3 lastMovementVector;
  float lastMoveTimestamp = 0.0F;
};

}  // namespace vyk::quillon::map
