/*
 * Plays a pooled effect each time its object is switched on, keeps it on its target and takes it
 * back to the pool at the end. Recycle stops the emission and then finishes at once or after a
 * delay; the delayed way only sets a flag, which LateUpdate turns into the real finish. The
 * recycling flag covers the whole span from the request to the switched-off object. Switching the
 * object off and on is also how the effect restarts, so OnEnable and OnDisable run in the middle
 * of other methods here.
 */
#include "combat/battlefield/PooledVFXObject.h"

#include <memory>

#include "app/runtime/GameContainer.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

using engine::GameObject;
using engine::LineRenderer;
using engine::ParticleSystem;
using engine::TrailRenderer;

PooledVFXObject::PooledVFXObject(const PooledVFXObject& pOther)
    : Cloneable(pOther),
      RecycleTime(pOther.RecycleTime),
      RecycleDelay(pOther.RecycleDelay),
      ParticleSystems(pOther.ParticleSystems),
      TrailRenderers(pOther.TrailRenderers),
      LineRenderers(pOther.LineRenderers),
      LineRendererParentObjects(pOther.LineRendererParentObjects),
      target(pOther.target),
      manager(pOther.manager),
      recycleTimer(pOther.recycleTimer),
      recycling(pOther.recycling),
      finishDue(pOther.finishDue) {
  // The copied lists still name the source's parts until this fixup swaps in the copy's own. The
  // lambda holds a plain this, so the life token is tested first in case the copy is gone by then.
  // The target is not remapped.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    for (auto& object : LineRendererParentObjects) object = pMap.CopyOf(object.Get());
    for (auto& system : ParticleSystems) system = pMap.CopyOfAs(system.Get());
    for (auto& trail : TrailRenderers) trail = pMap.CopyOfAs(trail.Get());
    for (auto& line : LineRenderers) line = pMap.CopyOfAs(line.Get());
  });
}

void PooledVFXObject::Awake() {
  if (!manager) {
    if (auto resolved = library::GameContainer::Resolve<IFXManager>()) manager = resolved.get();
  }
  // One listed part of any kind is enough to skip the search, so a template that lists only a
  // trail gets no particle systems added.
  if (ParticleSystems.empty() && TrailRenderers.empty() && LineRenderers.empty()) {
    // The active ones: a child switched off by its author stays out of the effect.
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
      if (system->gameObject()->activeSelf()) ParticleSystems.emplace_back(system);
    }
    for (TrailRenderer* trail : gameObject()->GetComponentsInChildren<TrailRenderer>(true)) TrailRenderers.emplace_back(trail);
    for (LineRenderer* line : gameObject()->GetComponentsInChildren<LineRenderer>(true)) LineRenderers.emplace_back(line);
  }
  for (const auto& system : ParticleSystems) {
    if (ParticleSystem* live = system.Get()) live->main.prewarm = false;
  }
  for (const auto& trail : TrailRenderers) {
    if (TrailRenderer* live = trail.Get()) live->SetEnabled(false);
  }
  SwitchLines(false);
}

void PooledVFXObject::SwitchLines(bool pOn) {
  for (const auto& entry : LineRenderers) {
    LineRenderer* line = entry.Get();
    if (line == nullptr) continue;
    line->SetEnabled(pOn);
    // The effect's own object is left out, because switching it here would disable the whole
    // effect and run OnDisable.
    if (line->gameObject() != gameObject()) line->gameObject()->SetActive(pOn);
  }
  for (const auto& object : LineRendererParentObjects) {
    if (engine::GameObject* parent = object.Get(); parent && parent != gameObject()) parent->SetActive(pOn);
  }
}

void PooledVFXObject::OnEnable() {
  recycleTimer = 0;
  for (const auto& entry : ParticleSystems) {
    if (ParticleSystem* system = entry.Get()) {
      // The last recycle turned emission off, so a reused effect needs it back on before it plays.
      system->emission.enabled = true;
      system->Play(true);
    }
  }
  for (const auto& trail : TrailRenderers) {
    if (TrailRenderer* live = trail.Get()) live->SetEnabled(true);
  }
  SwitchLines(true);
}

void PooledVFXObject::OnDisable() {
  recycleTimer = 0;
  for (const auto& system : ParticleSystems) {
    if (ParticleSystem* live = system.Get()) live->Clear(true);
  }
  for (const auto& trail : TrailRenderers) {
    if (TrailRenderer* live = trail.Get()) live->Clear();
  }
}

void PooledVFXObject::Update() {
  engine::Transform* followed = target.Get();
  const bool targetGone = !followed || !followed->gameObject()->activeInHierarchy();
  // A lifetime of 0 means the target alone decides the end; the timer below never runs then, since
  // 0 < 0 is false.
  if (targetGone && RecycleTime == 0) {
    Recycle();
    return;
  }
  // With a lifetime of 1 and frames of 0.4 the timer goes 0.4, 0.8, 1.2 and recycles in the third
  // frame. Being past the limit, it does not ask again.
  if (recycleTimer < RecycleTime) {
    recycleTimer += engine::Engine::Require().time().deltaTime();
    if (recycleTimer > RecycleTime) Recycle();
  }
}

void PooledVFXObject::LateUpdate() {
  // The finish comes before the following and returns, because it drops the target.
  if (finishDue) {
    finishDue = false;
    FinishRecycle();
    return;
  }
  engine::Transform* followed = target.Get();
  if (followed && followed->gameObject()->activeInHierarchy()) CopyTarget(*followed);
}

void PooledVFXObject::CopyTarget(const engine::Transform& pTarget) {
  transform()->SetPosition(pTarget.position());
  transform()->SetRotation(pTarget.rotation());
}

void PooledVFXObject::Emit(bool pEmit) {
  for (const auto& system : ParticleSystems) {
    if (ParticleSystem* live = system.Get()) live->emission.enabled = pEmit;
  }
  for (const auto& trail : TrailRenderers) {
    if (TrailRenderer* live = trail.Get()) live->emitting = pEmit;
  }
  SwitchLines(pEmit);
}

// On an active, enabled effect each off and on runs OnDisable and OnEnable, so the lifetime timer
// starts again from 0 as well.
void PooledVFXObject::ClearParticles() {
  GameObject* own = gameObject();
  own->SetActive(false);
  own->SetActive(true);
  for (const auto& entry : ParticleSystems) {
    if (ParticleSystem* system = entry.Get()) {
      system->Clear(true);
      system->Simulate(0, true, true);
    }
  }
  for (const auto& trail : TrailRenderers) {
    if (TrailRenderer* live = trail.Get()) live->Clear();
  }
  own->SetActive(false);
  own->SetActive(true);
}

void PooledVFXObject::AttachToTarget(engine::Transform* pTarget) {
  target = pTarget;
  // The pose is taken before the restart, so the effect begins at the target and not at its
  // previous place.
  if (pTarget) CopyTarget(*pTarget);
  ClearParticles();
}

// Takes the pose once and leaves the followed target unchanged, unlike AttachToTarget.
void PooledVFXObject::SetTarget(engine::Transform* pTarget) {
  if (pTarget) CopyTarget(*pTarget);
  ClearParticles();
}

engine::Routine PooledVFXObject::DelayedFinish(float pSeconds) {
  co_await engine::WaitForSeconds{pSeconds};
  // Finishing switches the object off, which ends its routines: it runs after the routine step,
  // in this frame's LateUpdate, never inside the routine.
  finishDue = true;
}

void PooledVFXObject::Recycle() {
  if (recycling) return;
  recycling = true;
  Emit(false);
  // A switched-off object could not run the routine, and recycling would then stay true and block
  // later requests.
  if (isActiveAndEnabled() && RecycleDelay != 0) {
    StartCoroutine(DelayedFinish(RecycleDelay));
    return;
  }
  FinishRecycle();
}

void PooledVFXObject::FinishRecycle() {
  target = nullptr;
  // Switched off, the object cannot be switched on and off to restart its particles; it is
  // cleared as it stands.
  if (gameObject()->activeInHierarchy()) {
    ClearParticles();
  } else {
    // The loop already visits every child system, inactive ones included, so each clears only
    // itself.
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) system->Clear(false);
  }
  if (manager) manager->ReturnVFX(gameObject());
  // ClearParticles leaves the object switched on, so it has to be switched off here even when
  // there is no manager.
  gameObject()->SetActive(false);
  // Reset last, so that a Recycle call set off by the steps above is ignored.
  recycling = false;
}

}  // namespace vyk::quillon
