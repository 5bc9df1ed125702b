/*
 * Ties three scene components to the replay director: a blender that hands its blend to the
 * replay's camera brain, a camera set-up step and a follow target. The blender and the follow
 * target look up director, camera controller and brain when they need them, and a missing link
 * leaves the brain's blend or the target unchanged. The blender depends on whether the timeline
 * plays, the follow target on the load-complete callback.
 */
#include "combat/replay/BattleReplayCameraHelpers.h"

#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattlefieldCameraController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

// The event handler is tested before IsCombatPlaying, so a director that has none yet counts as
// not playing.
bool TimelinePlaying(const BattleReplayController* pDirector) {
  return pDirector != nullptr && pDirector->CombatEventHandler() != nullptr && pDirector->IsCombatPlaying();
}

}  // namespace

// --- BattlefieldCameraBlender ------------------------------------------------------------------------

void BattlefieldCameraBlender::Update() {
  const BattleReplayController* director = BattleReplayController::Instance();
  if (director == nullptr || TimelinePlaying(director)) StepCountdown();
}

void BattlefieldCameraBlender::Apply() {
  BattleReplayController* director = BattleReplayController::Instance();
  if (director == nullptr) return;
  if (WaitForBattleReady && !TimelinePlaying(director)) return;
  BattlefieldCameraController* cameras = director->CameraController();
  if (engine::VirtualCameraBrain* brain = cameras ? cameras->GetCamera() : nullptr) brain->DefaultBlend = blendDefinition;
}

// --- BattleReplayCameraSetting -----------------------------------------------------------------------

void BattleReplayCameraSetting::Start() {
  myCamera = GetComponent<engine::Camera>();
  if (myCamera != nullptr) myCamera->depthTextureMode = engine::DepthTextureMode::Depth;
}

// --- BattleReplayFollowTarget ------------------------------------------------------------------------

void BattleReplayFollowTarget::OnEnable() {
  // The callback may run after this component is gone, so it holds a Ref and asks it again instead
  // of capturing this.
  engine::Ref<BattleReplayFollowTarget> self(this);
  BattleReplayController::RegisterOnLoadComplete([self] {
    if (BattleReplayFollowTarget* follower = self.Get()) follower->HandleReplayLoaded();
  });
}

void BattleReplayFollowTarget::HandleReplayLoaded() {
  if (SpecialBattleTargetType != SpecialTargetTypes::MainCamera) return;
  BattleReplayController* director = BattleReplayController::Instance();
  BattlefieldCameraController* cameras = director ? director->CameraController() : nullptr;
  if (engine::VirtualCameraBrain* brain = cameras ? cameras->GetCamera() : nullptr) SetTarget(brain->transform());
}

}  // namespace vyk::quillon
