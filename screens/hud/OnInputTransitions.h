#pragma once
// OnInputTransitions: plays a set of UI tweens forward while the player touches the base or the
// map with a gesture, and back when the gesture ends, each direction after its own wait: HUD parts
// move out of the way while the player pans or zooms.
//
// What holds:
//   - Wake-up (after the tween driver's own: length = the longest tween, point 0) listens to the
//     detection and the release of every gesture of the base and the map gesture sets; the first
//     wait is StartDelay.
//   - A detection while neither set has an active gesture, or while input is already received,
//     changes nothing; otherwise input is received. A release while either set still has an active
//     gesture, or while no input is received, changes nothing; otherwise input ends. Either way a
//     wait restarts (StartDelay forward, ReverseDelay back) only while the driver stands at an end,
//     so turning round half-way does not wait.
//   - Each frame first runs down the wait (process-wide frame time); then the point moves forward
//     by frame time x ForwardScale while input is received and it is below the length, or back by
//     frame time x ReverseScale while no input is received and it is above 0; a scale of 0 jumps by
//     the whole length. The point is not clamped.
//   - Destruction removes the four listeners.
//
// Main thread only.

#include <memory>

#include "assets/input/IFingerGesturesController.h"
#include "ui/game/animation/UITweenDriverBase.h"

namespace vyk::quillon {

class OnInputTransitions final : public engine::Cloneable<OnInputTransitions, UITweenDriverBase> {
 public:
  OnInputTransitions() = default;
  OnInputTransitions(const OnInputTransitions& pOther)
      : Cloneable(pOther),
        StartDelay(pOther.StartDelay),
        ForwardScale(pOther.ForwardScale),
        ReverseDelay(pOther.ReverseDelay),
        ReverseScale(pOther.ReverseScale) {}
  ~OnInputTransitions() override;

  float StartDelay = 0;
  float ForwardScale = 1;
  float ReverseDelay = 0;
  float ReverseScale = 1;

  void ResetDelay(float pLength);
  void GestureDetected();
  void GestureRelease();
  bool IsReceivingInput() const { return isReceivingInput; }
  float Delay() const { return delay; }
  float DelayLength() const { return delayLength; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool AtAnEnd() const { return tweenPoint <= 0 || tweenPoint >= tweenLength; }
  bool AnyGestureActive() const;
  void Unsubscribe();

  std::shared_ptr<IFingerGesturesController> MainBaseGestureController;
  std::shared_ptr<IFingerGesturesController> MapGestureController;
  float delay = 0;
  float delayLength = 0;
  bool isReceivingInput = false;
  bool subscribed = false;
};

}  // namespace vyk::quillon
