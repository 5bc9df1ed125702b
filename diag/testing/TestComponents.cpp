#include "diag/testing/TestComponents.h"

#if defined(VYK_DEBUG)

#include "platform/engine/Animation.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Input.h"
#include "platform/engine/Particles.h"

namespace vyk::quillon::debug {

using engine::Input;
using engine::KeyCode;

void AnimationCraneTest::Update() {
  auto* animation = GetComponentInChildren<engine::Animation>();
  if (Input::GetKeyDown(KeyCode::Alpha1)) {
    engine::EngineLog::DeviceDebugLog("1: Start");
    if (animation != nullptr) animation->Play("Start");
  }
  if (Input::GetKeyDown(KeyCode::Alpha2) && animation != nullptr) animation->Play("Loop");
  if (Input::GetKeyDown(KeyCode::Alpha3) && animation != nullptr) animation->Play("End");
}

void AnimationTest::Update() {
  if (Input::GetKeyDown(KeyCode::Alpha1)) {
    if (engine::ParticleSystem* start = theStartParticle.Get()) start->Play(true);
  }
  if (Input::GetKeyDown(KeyCode::Alpha3)) {
    if (engine::ParticleSystem* end = theEndParticle.Get()) end->Play(true);
  }
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
