#pragma once
// PooledVFXObject: the component on every pooled effect object. It starts and stops the effect's
// particle systems, trails and lines, follows an optional target, ends itself after a lifetime or
// when its target disappears, and returns itself to the effects manager's pool.
//
// Guarantees:
//   - A second Recycle while one is under way is ignored.
//   - A recycle requested while the object is switched off (or the component disabled) cannot wait
//     for RecycleDelay; it finishes at once, so the effect is back in its pool and usable again.
//   - With RecycleTime 0 the effect recycles in the first frame its target is missing or inactive;
//     with RecycleTime > 0 in the first frame the lifetime is passed, target or not.
//   - ParticleSystems, TrailRenderers and LineRenderers are what the effect drives; an effect
//     whose template lists none of them takes, when it first wakes, the active particle systems,
//     every trail and every line among its children (the template's own set-up).
//
// Main thread only.

#include <vector>

#include "assets/bundles/IndirectVFX.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class LineRenderer;
class ParticleSystem;
class TrailRenderer;
}  // namespace vyk::engine

namespace vyk::quillon {

class PooledVFXObject final : public engine::Cloneable<PooledVFXObject, VFXObject> {
 public:
  float RecycleTime = 0;
  float RecycleDelay = 0.5F;
  // The effect's parts (a copy refers to its own).
  std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystems;
  std::vector<engine::Ref<engine::TrailRenderer>> TrailRenderers;
  std::vector<engine::Ref<engine::LineRenderer>> LineRenderers;
  // Authored objects switched on and off with the effect's lines (a copy refers to its own).
  std::vector<engine::Ref<engine::GameObject>> LineRendererParentObjects;

  PooledVFXObject() = default;
  PooledVFXObject(const PooledVFXObject& pOther);
  PooledVFXObject& operator=(const PooledVFXObject&) = delete;

  void AttachToTarget(engine::Transform* pTarget) override;
  void SetTarget(engine::Transform* pTarget) override;
  void ClearParticles() override;
  void Emit(bool pEmit) override;
  void Recycle() override;
  float GetRecycleTime() const { return RecycleTime; }
  void SetRecycleTime(float pSeconds) { RecycleTime = pSeconds; }
  engine::Transform* Target() const { return target.Get(); }
  bool IsRecycling() const { return recycling; }
  // The effects manager used to return the object (resolved from the game container when unset).
  void SetManager(IFXManager* pManager) { manager = pManager; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void CopyTarget(const engine::Transform& pTarget);
  void FinishRecycle();
  void SwitchLines(bool pOn);
  engine::Routine DelayedFinish(float pSeconds);

  engine::Ref<engine::Transform> target;
  IFXManager* manager = nullptr;
  float recycleTimer = 0;
  bool recycling = false;
  bool finishDue = false;
};

}  // namespace vyk::quillon
