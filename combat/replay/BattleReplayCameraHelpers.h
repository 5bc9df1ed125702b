#pragma once
// Small camera helpers of the replay scene.
//
// BattlefieldCameraBlender: a virtual camera blender (VirtualCameraBlender.h) for the replay's
// camera brain. Its countdown runs only while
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
#include "combat/replay/VirtualCameraBlender.h"
#include "platform/engine/Component.h"

namespace vyk::engine {
class Camera;
class VirtualCameraBrain;
}

namespace vyk::quillon {

class BattlefieldCameraBlender final : public engine::Cloneable<BattlefieldCameraBlender, VirtualCameraBlender> {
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
