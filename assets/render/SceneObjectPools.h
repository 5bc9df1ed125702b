#pragma once
// Pools of engine scene objects that keep often shown objects alive instead of creating and
// destroying them. An idle instance is always inactive and parented under the pool's parent; a
// borrowed instance is active and the caller's until it is returned.
//
//   SingleSceneObjectPool  idle copies of one template (a StackPool): AcquireActivated takes one
//                          (making a copy when none is idle); RecycleItem gives it back (none and
//                          instances already idle are ignored).
//   KeyedSceneObjectPool   idle copies of many templates (a KeyedPool keyed by template): an
//                          object returned that the pool did not make, or no longer knows, is
//                          destroyed.
//   BasePoolManager        a component holding a keyed pool under its own transform:
//                          RegisterTemplate pre-makes copies, Spawn borrows, Despawn returns.
//   ParticlePool           the process-wide pool of particle effects (a BasePoolManager on the
//                          object "_ParticlePool"): SpawnAndPlayEmitter borrows a copy of an
//                          emitter's object, places and plays it, and returns it to the pool
//                          0.02 s after it stops playing, or after a given time; the return
//                          parents it back under the pool and deactivates it, then calls the
//                          on-deactivated callback. An effect destroyed before its return (with
//                          the target it was parented under) is forgotten by the pool and its
//                          callback is not called.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "core/Delegate.h"
#include "core/KeyedPool.h"
#include "core/StackPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class SingleSceneObjectPool final : public library::StackPool<engine::GameObject*> {
 public:
  SingleSceneObjectPool(engine::GameObject* pTemplate, engine::Transform* pDefaultParent, int32_t pPreallocationCount);

  engine::GameObject* AcquireActivated();
  void Deactivate(engine::GameObject* pInstance) const;
  engine::GameObject* Allocator() const;
  void Dispose(bool pDisposing) override;

 private:
  engine::GameObject* templateObject;
  engine::Transform* defaultParent;
};

class KeyedSceneObjectPool final : public library::KeyedPool<engine::GameObject*, engine::GameObject*> {
 public:
  explicit KeyedSceneObjectPool(engine::Transform* pParentTransform);

  engine::Transform* ParentTransform() const { return parentTransform; }
  const std::unordered_map<engine::GameObject*, engine::GameObject*>& InstanceToTemplateMap() const {
    return instanceToTemplateMap;
  }
  void Dispose() override;
  // Drops an instance that was destroyed while borrowed, so that its address means nothing.
  void Forget(engine::GameObject* pInstance) { instanceToTemplateMap.erase(pInstance); }

 private:
  engine::GameObject* Allocator(engine::GameObject* pTemplate);
  engine::GameObject* OnReturnSort(engine::GameObject* pInstance);
  void DestroyElement(engine::GameObject* pInstance);

  engine::Transform* parentTransform;
  std::unordered_map<engine::GameObject*, engine::GameObject*> instanceToTemplateMap;
};

class BasePoolManager : public engine::Component {
 public:
  void Awake() override;

  void RegisterTemplate(engine::GameObject* pTemplate, int32_t pCapacity) { UpdatePool(pTemplate, pCapacity); }
  void UpdatePool(engine::GameObject* pTemplate, int32_t pCapacity);
  virtual engine::GameObject* Spawn(engine::GameObject* pObj);
  virtual void Despawn(engine::GameObject* pObj);
  virtual void Dispose();
  KeyedSceneObjectPool* Pool() const { return sceneObjectPool.get(); }

 private:
  std::unique_ptr<KeyedSceneObjectPool> sceneObjectPool;
};

class ParticlePool final : public BasePoolManager {
 public:
  static constexpr const char* OBJECT_NAME = "_ParticlePool";
  // How long a finished effect stays before it goes back to the pool.
  static constexpr float FINISHED_RETURN_DELAY = 0.02f;

  using EmitterCallback = library::Delegate<void(engine::ParticleSystem*)>;

  // Makes the pool under pParent (the world position not kept) unless one exists.
  static void Create(engine::Transform* pParent);
  // Disposes the pool's idle instances and forgets the pool; its object stays.
  static void DisposeSingleton();
  // The pool, or null before Create, after DisposeSingleton or once its object is gone.
  static ParticlePool* Instance() { return instance.Get(); }

  // Pre-makes pCapacity idle copies of the emitter's object; each call adds that many.
  void RegisterTemplate(engine::ParticleSystem* pEmitter, int32_t pCapacity);

  // Under or at a target: with pParent the copy is parented under the target at pOffset (and
  // without pKeepRotation its local rotation is cleared); without pParent it stands at the
  // target's position (the offset is not applied). Returned when it has finished playing; plays,
  // then calls pOnActivated.
  engine::ParticleSystem* SpawnAndPlayEmitter(engine::ParticleSystem* pEmitter, engine::Transform* pTarget,
                                              engine::Vector3 pOffset, bool pParent, bool pKeepRotation,
                                              EmitterCallback pOnActivated = nullptr,
                                              EmitterCallback pOnDeactivated = nullptr);
  // The same placement, returned after pSeconds; calls pOnActivated, then plays.
  engine::ParticleSystem* SpawnAndPlayEmitter(engine::ParticleSystem* pEmitter, float pSeconds,
                                              engine::Transform* pTarget, engine::Vector3 pOffset, bool pParent,
                                              bool pKeepRotation, EmitterCallback pOnActivated = nullptr,
                                              EmitterCallback pOnDeactivated = nullptr);
  // At a world position and rotation; calls pOnActivated, then plays; returned when finished.
  engine::ParticleSystem* SpawnAndPlayEmitter(engine::ParticleSystem* pEmitter, engine::Vector3 pPosition,
                                              engine::Quaternion pOrientation, EmitterCallback pOnActivated,
                                              EmitterCallback pOnDeactivated = nullptr);
  // At a world position; plays; returned when finished.
  engine::ParticleSystem* SpawnAndPlayEmitter(engine::ParticleSystem* pEmitter, engine::Vector3 pPosition,
                                              EmitterCallback pOnDeactivated = nullptr);
  // At a world position; plays; returned after pSeconds.
  engine::ParticleSystem* SpawnAndPlayEmitter(engine::ParticleSystem* pEmitter, float pSeconds,
                                              engine::Vector3 pPosition);

 private:
  // The borrowed copy's emitter, or null without an emitter (or a copy without one).
  engine::ParticleSystem* Borrow(engine::ParticleSystem* pEmitter);
  void PlaceAt(engine::ParticleSystem* pEffect, engine::Transform* pTarget, engine::Vector3 pOffset, bool pParent,
               bool pKeepRotation) const;
  engine::Routine ReturnWhenFinished(engine::Ref<engine::GameObject> pInstance, engine::GameObject* pAddress,
                                     EmitterCallback pOnDeactivated);
  engine::Routine ReturnAfter(float pSeconds, engine::Ref<engine::GameObject> pInstance, engine::GameObject* pAddress,
                              EmitterCallback pOnDeactivated);
  void Return(const engine::Ref<engine::GameObject>& pInstance, engine::GameObject* pAddress,
              const EmitterCallback& pOnDeactivated);

  static engine::Ref<ParticlePool> instance;
};

}  // namespace vyk::quillon
