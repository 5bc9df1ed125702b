#pragma once
// ResetTweensOnEnable: puts a set of tweens back at their start whenever its object is shown or
// hidden and, with Autoplay, plays them forward each time it is shown, at once or after a delay,
// so that a panel animates in every time it appears.
//
// Guarantees:
//   - At creation every target, last to first, is disabled and put at its start (progress 0).
//   - When enabled every target, last to first, is put at its start and disabled; with Autoplay
//     they are then played forward, last to first: at once, or after DelayBeforeAutoplay seconds
//     of scaled time by a routine of this component, which hiding the object drops (the tweens
//     then stay at their start).
//   - When disabled every target, first to last, is put at its start and disabled.
//   - Empty target entries are passed over.
//
// Main thread only.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace vyk::quillon {

class ResetTweensOnEnable final : public engine::Cloneable<ResetTweensOnEnable> {
 public:
  ResetTweensOnEnable() = default;
  ResetTweensOnEnable(const ResetTweensOnEnable& pOther);

  // Set in the scene.
  std::vector<engine::Ref<tween::Tween>> TweenTargets;
  float DelayBeforeAutoplay = 0;
  bool Autoplay = true;

  // The editor's reset: without targets, every tween on the component's own object.
  void Reset();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayTargets();
};

}  // namespace vyk::quillon
