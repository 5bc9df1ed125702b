#include "combat/replay/BattleReplayCameraHelpers.h"

#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattlefieldCameraController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

bool TimelinePlaying(const BattleReplayController* pDirector) {
  return pDirector != nullptr && pDirector->CombatEventHandler() != nullptr && pDirector->IsCombatPlaying();
}

}  // namespace

// --- VirtualCameraBlender ---------------------------------------------------------------------------

engine::VirtualCameraBrain* VirtualCameraBlender::MainCameraBrain() {
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    if (auto* brain = camera->GetComponent<engine::VirtualCameraBrain>()) return brain;
  }
  return nullptr;
}

void VirtualCameraBlender::Apply() {
  if (engine::VirtualCameraBrain* brain = MainCameraBrain()) brain->defaultBlendTime = blend.time;
}

void VirtualCameraBlender::OnEnable() {
  disableTimer = 0.0f;
  if (applyOn == 0) Apply();
}

void VirtualCameraBlender::OnDisable() {
  if (applyOn == 1) Apply();
  disableTimer = 0.0f;
}

void VirtualCameraBlender::StepCountdown() {
  if (disableTimer >= DisableAfterTime) return;
  engine::Engine* engine = engine::Engine::Current();
  disableTimer += engine ? engine->time().deltaTime() : 0.0f;
  if (disableTimer >= DisableAfterTime) gameObject()->SetActive(false);
}

void VirtualCameraBlender::Update() { StepCountdown(); }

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
  if (engine::VirtualCameraBrain* brain = cameras ? cameras->GetCamera() : nullptr) brain->defaultBlendTime = blend.time;
}

// --- BattleReplayCameraSetting -----------------------------------------------------------------------

void BattleReplayCameraSetting::Start() {
  myCamera = GetComponent<engine::Camera>();
  if (myCamera != nullptr) myCamera->depthTextureMode = engine::DepthTextureMode::Depth;
}

// --- BattleReplayFollowTarget ------------------------------------------------------------------------

void BattleReplayFollowTarget::OnEnable() {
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
