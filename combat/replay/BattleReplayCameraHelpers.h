#pragma once
// Small camera helpers of the replay scene.
//
// VirtualCameraBlender: sets the default blend of the main camera brain (the brain on the first
// listed camera that carries one) when it is enabled (applyOn 0) or disabled (applyOn 1), and
// switches its own object off DisableAfterTime seconds of scaled time after it was enabled. The
// brain keeps only the blend's time; the style stays with the blender.
//
// BattlefieldCameraBlender: the same for the replay's camera brain. Its countdown runs only while
// no director exists or the timeline plays; it applies nothing without a director, nor while
// WaitForBattleReady is set and the timeline does not play.
//
// BattleReplayCameraSetting: on a real camera of the replay, makes it render a depth texture from
// its start on (the post-effects read it).
//
// BattleReplayFollowTarget: a follow target that, once the replay has loaded, follows the replay
// camera brain's object when its SpecialBattleTargetType is MainCamera.
//
// Main thread only.

#include <cstdint>

#include "combat/replay/FollowTarget.h"
#include "platform/engine/Component.h"

namespace vyk::engine {
class Camera;
class VirtualCameraBrain;
}

namespace vyk::quillon {

class VirtualCameraBlender : public engine::Component {
 public:
  enum class BlendStyle : int32_t { Cut = 0, EaseInOut = 1, EaseIn = 2, EaseOut = 3, Linear = 4 };
  struct BlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2.0f;
  };

  // 0: apply when enabled; 1: apply when disabled.
  int32_t applyOn = 0;
  BlendDefinition blend;
  float DisableAfterTime = 1.0f;
  float disableTimer = 0.0f;

  virtual void Apply();
  // The brain on the first listed camera that carries one (none without such a camera).
  static engine::VirtualCameraBrain* MainCameraBrain();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // One frame of the countdown.
  void StepCountdown();
};

class BattlefieldCameraBlender final : public VirtualCameraBlender {
 public:
  bool WaitForBattleReady = false;

  void Apply() override;

 protected:
  void Update() override;
};

class BattleReplayCameraSetting final : public engine::Cloneable<BattleReplayCameraSetting> {
 public:
  engine::Camera* Camera() const { return myCamera; }

 protected:
  void Start() override;

 private:
  engine::Camera* myCamera = nullptr;
};

class BattleReplayFollowTarget final : public engine::Cloneable<BattleReplayFollowTarget, FollowTarget> {
 public:
  enum class SpecialTargetTypes : int32_t { None = 0, MainCamera = 1 };
  SpecialTargetTypes SpecialBattleTargetType = SpecialTargetTypes::None;

  void HandleReplayLoaded();

 protected:
  void OnEnable() override;
};

}  // namespace vyk::quillon
