/*
 * Writes a stored blend into the main camera brain from the enable or the disable callback, while
 * a per-frame countdown can switch the object off.
 */
#include "combat/replay/VirtualCameraBlender.h"

#include "assets/input/CinematicsUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void VirtualCameraBlender::Apply() {
  if (engine::VirtualCameraBrain* brain = CinematicsUtil::mainCamera()) brain->DefaultBlend = blendDefinition;
}

void VirtualCameraBlender::OnEnable() {
  disableTimer = 0.0f;
  if (applyOn == ApplyOn::Enable) Apply();
}

void VirtualCameraBlender::OnDisable() {
  if (applyOn == ApplyOn::Disable) Apply();
  disableTimer = 0.0f;
}

void VirtualCameraBlender::StepCountdown() {
  if (!(disableTimer < DisableAfterTime)) return;
  engine::Engine* engine = engine::Engine::Current();
  // Without a current engine no time is added, so the countdown stands still instead of failing.
  disableTimer += engine ? engine->time().deltaTime() : 0.0f;
  if (disableTimer > DisableAfterTime) gameObject()->SetActive(false);
}

void VirtualCameraBlender::Update() { StepCountdown(); }

}  // namespace vyk::quillon
