/*
 * Drives small visual effects from the component callbacks, with time taken from the engine of the
 * owning object. Particle effects are restarted on enabling or by a sequence step, while the
 * material and fog effects write a new value each frame. Materials are fetched in Start or
 * OnEnable and may be null, in which case the updates still compute but write nothing.
 */
#include "base/ambience/scenery/SceneryEffects.h"

#include <algorithm>
#include <cmath>

#include "app/runtime/GameContainer.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/RenderSettings.h"

namespace vyk::quillon {

void OneShotParticleSystemOnEnable::Awake() {
  if (!ParticleSystem) ParticleSystem = GetComponent<engine::ParticleSystem>();
  engine::ParticleSystem* system = ParticleSystem.Get();
  if (system == nullptr || system->main.loop) {
    // The flag makes OnEnable return early if it still runs after the removal was requested.
    removed = true;
    engine::Destroy(this);
    return;
  }
  if (!monoUtil) {
    if (di::Container* container = library::GameContainer::Container()) monoUtil = container->TryResolve<library::IMainLoopUtility>();
  }
}

void OneShotParticleSystemOnEnable::OnEnable() {
  if (removed) return;
  engine::ParticleSystem* system = ParticleSystem.Get();
  if (system == nullptr) return;
  system->Play(true);
  // The routine is started on the main loop utility, not on this component, so OnDisable has to
  // stop it explicitly.
  if (monoUtil) cachedRoutine = monoUtil->StartRoutine(WaitForTheEnd());
}

void OneShotParticleSystemOnEnable::OnDisable() {
  if (monoUtil && cachedRoutine) monoUtil->StopRoutine(cachedRoutine);
}

engine::Routine OneShotParticleSystemOnEnable::WaitForTheEnd() {
  // The condition captures this local copy of the reference and not the component, so polling it
  // does not touch the component's members.
  engine::Ref<engine::ParticleSystem> system = ParticleSystem;
  // The wait is a named local, not a temporary of the await: a routine stopped while it waits is
  // destroyed with its frame, and the compiler's clean-up of an await's temporaries at that point
  // is not to be relied on.
  const engine::WaitUntil ended{[system] { return system.Get() == nullptr || !system->isPlaying(); }};
  co_await ended;
  // The handle is cleared before the object is deactivated, because deactivation leads to
  // OnDisable, which would otherwise stop the routine that is still running here.
  cachedRoutine = engine::Coroutine();
  if (system.Get() != nullptr) gameObject()->SetActive(false);
}

std::string SequencePlayVFX::GetDefaultDisplayName() const {
  if (engine::ParticleSystem* target = TargetObject.Get()) return "Play VFX " + target->gameObject()->name();
  return SequenceAction::GetDefaultDisplayName();
}

engine::Routine SequencePlayVFX::Execution() {
  if (engine::ParticleSystem* target = TargetObject.Get()) {
    // Switching the object off and on makes an already active object go through its enabling again
    // before the particles are cleared and replayed.
    target->gameObject()->SetActive(false);
    target->gameObject()->SetActive(true);
    target->Clear(true);
    target->Play(true);
  }
  // The step reports its end at once and does not wait for the particles, so a following step can
  // overlap with the effect.
  OnEnd();
  co_return;
}

void SequencePlayVFX::Skip() {
  SequenceAction::Skip();
  if (engine::ParticleSystem* target = TargetObject.Get()) {
    target->Stop(true);
    target->gameObject()->SetActive(true);
    target->Play(true);
  }
}

void HeatWave::OnRenderImage(const engine::RenderTexture* pSource, const engine::RenderTexture* pDestination) {
  if (EffectMaterial) engine::Graphics::Blit(pSource, pDestination, EffectMaterial.get());
}

void CitySilverWaterStreamController::Start() {
  auto* renderer = GetComponent<engine::Renderer>();
  myMat = renderer != nullptr ? renderer->material() : nullptr;
  myValue = engine::Vector2(0, 0);
}

void CitySilverWaterStreamController::Update() {
  // The offset accumulates from zero: at the default speed of 0.2, a frame of 0.5 seconds moves it
  // by -0.1.
  myValue += engine::Vector2(0, -gameObject()->engine().time().deltaTime() * streamSpeed);
  if (myMat != nullptr) myMat->SetMainTextureOffset(myValue);
}

void FlickeringAlpha::OnEnable() {
  auto* renderer = GetComponent<engine::Renderer>();
  curMat = renderer != nullptr ? renderer->material() : nullptr;
  // The whole colour is read on enabling so that Update can replace the alpha and keep the
  // material's own red, green and blue.
  if (curMat != nullptr) myColor = curMat->GetColor("_TintColor");
}

void FlickeringAlpha::Update() {
  // With bounds 0.2 and 0.6, a sine of 0 gives (0 + 1) * 0.4 / 2 + 0.2 = 0.4, the middle of the
  // range.
  alphaValue = map(std::sin(gameObject()->engine().time().time() * frequency), -1, 1, lowerBound, higherBound);
  myColor.a = alphaValue;
  if (curMat != nullptr) curMat->SetColor("_TintColor", myColor);
}

void AnimFog::Start() {
  engine::RenderSettings::SetFogStartDistance(FogStartDistence_startAnim);
  engine::RenderSettings::SetFogEndDistance(FogEndDistence_startAnim);
}

void AnimFog::Update() {
  if (engine::GameObject* trigger = StartLerp.Get(); trigger != nullptr && trigger->activeInHierarchy()) {
    // The timer runs down, so t = 1 is the start fog and t = 0 the end fog; from 1 it takes half a
    // second. At t = 0.5 the default start distance is 40 + (15 - 40) * 0.5 = 27.5. The timer
    // itself may fall below 0; only t is clamped.
    FogLarpTime -= 2 * gameObject()->engine().time().deltaTime();
    const float t = std::clamp(FogLarpTime, 0.0F, 1.0F);
    engine::RenderSettings::SetFogStartDistance(FogStartDistence_endAnim + (FogStartDistence_startAnim - FogStartDistence_endAnim) * t);
    engine::RenderSettings::SetFogEndDistance(FogEndDistence_endAnim + (FogEndDistence_startAnim - FogEndDistence_endAnim) * t);
  }
  // Tested after the fade, so when both objects are active the start distances are written last
  // and the timer is rewound each frame.
  if (engine::GameObject* reset = Reset.Get(); reset != nullptr && reset->activeInHierarchy()) {
    FogLarpTime = setTimer;
    engine::RenderSettings::SetFogStartDistance(FogStartDistence_startAnim);
    engine::RenderSettings::SetFogEndDistance(FogEndDistence_startAnim);
  }
}

}  // namespace vyk::quillon
