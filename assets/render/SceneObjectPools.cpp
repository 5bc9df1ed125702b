/*
 * Reuses scene objects instead of creating and destroying them: one pool serves a single template,
 * another files copies under their templates, and a manager component wraps the keyed one. The
 * particle pool builds on that manager. It borrows a copy of an emitter, places and plays it, and
 * starts a coroutine that gives the copy back when it has finished or its time is up. A copy may
 * be destroyed while it is lent out, so the coroutines hold a checked reference and use the raw
 * address only as a key.
 */
#include "assets/render/SceneObjectPools.h"

namespace vyk::quillon {

// The template and the parent are set before Init runs, because Allocator reads both for every
// copy it makes.
SingleSceneObjectPool::SingleSceneObjectPool(engine::GameObject* pTemplate, engine::Transform* pDefaultParent,
                                             int32_t pPreallocationCount)
    : templateObject(pTemplate), defaultParent(pDefaultParent) {
  Init([this] { return Allocator(); }, pPreallocationCount, [this](engine::GameObject* p) { Deactivate(p); },
       [](engine::GameObject* p) {
         if (p != nullptr) engine::Destroy(p);
       });
}

// Copies are switched off both when made and when given back, so this is where they are switched
// on. The result is null when there is no template to copy.
engine::GameObject* SingleSceneObjectPool::AcquireActivated() {
  engine::GameObject* instance = RequestItem();
  if (instance != nullptr) instance->SetActive(true);
  return instance;
}

void SingleSceneObjectPool::Deactivate(engine::GameObject* pInstance) const {
  if (pInstance == nullptr) return;
  pInstance->transform()->SetParent(defaultParent, false);
  pInstance->SetActive(false);
}

engine::GameObject* SingleSceneObjectPool::Allocator() const {
  if (templateObject == nullptr) return nullptr;
  engine::GameObject* instance = engine::Instantiate(templateObject);
  Deactivate(instance);
  instance->transform()->SetParent(defaultParent, true);
  return instance;
}

// Once the template is dropped, Allocator answers null and no new copy can be made. The destroy
// callback needs neither field, so both can go before the base runs.
void SingleSceneObjectPool::Dispose(bool pDisposing) {
  if (pDisposing) {
    templateObject = nullptr;
    defaultParent = nullptr;
  }
  StackPool::Dispose(pDisposing);
}

KeyedSceneObjectPool::KeyedSceneObjectPool(engine::Transform* pParentTransform) : parentTransform(pParentTransform) {
  Init([this](engine::GameObject* const& pTemplate) { return Allocator(pTemplate); },
       [this](engine::GameObject* const& pInstance) { return OnReturnSort(pInstance); },
       [](engine::GameObject* const& pInstance) {
         if (pInstance != nullptr) pInstance->SetActive(true);
       },
       [this](engine::GameObject* const& pInstance) { DestroyElement(pInstance); });
}

// The entry made here is what later tells OnReturnSort under which template to file the copy.
engine::GameObject* KeyedSceneObjectPool::Allocator(engine::GameObject* pTemplate) {
  if (pTemplate == nullptr) return nullptr;
  engine::GameObject* instance = engine::Instantiate(pTemplate);
  instanceToTemplateMap[instance] = pTemplate;
  return instance;
}

// Answers the key to file the instance under, which is its template. Null means it was not filed:
// it was null itself, or unknown and therefore destroyed.
engine::GameObject* KeyedSceneObjectPool::OnReturnSort(engine::GameObject* pInstance) {
  if (pInstance == nullptr) return nullptr;
  pInstance->transform()->SetParent(parentTransform, false);
  pInstance->SetActive(false);
  auto it = instanceToTemplateMap.find(pInstance);
  if (it == instanceToTemplateMap.end()) {
    // Not one of ours (or no longer known): nothing keeps it.
    engine::Destroy(pInstance);
    return nullptr;
  }
  return it->second;
}

// The entry goes along with the object; a stale one could match an unrelated object later created
// at the same address.
void KeyedSceneObjectPool::DestroyElement(engine::GameObject* pInstance) {
  if (pInstance == nullptr) return;
  instanceToTemplateMap.erase(pInstance);
  engine::Destroy(pInstance);
}

// With the map emptied, a copy still in use that is given back later counts as unknown and is
// destroyed instead of filed. DestroyElement works without the entry.
void KeyedSceneObjectPool::Dispose() {
  instanceToTemplateMap.clear();
  KeyedPool::Dispose();
}

// Until Awake has run there is no pool: Spawn answers null, and UpdatePool, Despawn and Dispose do
// nothing. Idle copies are parented under this component's own transform.
void BasePoolManager::Awake() { sceneObjectPool = std::make_unique<KeyedSceneObjectPool>(transform()); }

void BasePoolManager::UpdatePool(engine::GameObject* pTemplate, int32_t pCapacity) {
  if (sceneObjectPool && pTemplate != nullptr) sceneObjectPool->EnsureAllocated(pTemplate, pCapacity);
}

engine::GameObject* BasePoolManager::Spawn(engine::GameObject* pObj) {
  return sceneObjectPool && pObj != nullptr ? sceneObjectPool->Acquire(pObj) : nullptr;
}

void BasePoolManager::Despawn(engine::GameObject* pObj) {
  if (sceneObjectPool && pObj != nullptr) sceneObjectPool->Recycle(pObj);
}

void BasePoolManager::Dispose() {
  if (sceneObjectPool) sceneObjectPool->Dispose();
}

// Held as a reference and not as a raw pointer, so that it can be asked whether the pool component
// still exists.
engine::Ref<ParticlePool> ParticlePool::instance;

// Only the first call has an effect while the instance exists; a later call keeps the existing
// pool, and its pParent is ignored.
void ParticlePool::Create(engine::Transform* pParent) {
  if (instance) return;
  engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
  ParticlePool* pool = object->AddComponent<ParticlePool>();
  instance = engine::Ref<ParticlePool>(pool);
  object->transform()->SetParent(pParent, false);
}

// Dropping the reference lets the next Create build a new pool.
void ParticlePool::DisposeSingleton() {
  if (ParticlePool* pool = instance.Get()) pool->Dispose();
  instance = engine::Ref<ParticlePool>();
}

// Prepares copies under the emitter's game object, the same key Borrow uses, so they serve later
// spawns of this emitter.
void ParticlePool::RegisterTemplate(engine::ParticleSystem* pEmitter, int32_t pCapacity) {
  if (pEmitter != nullptr) UpdatePool(pEmitter->gameObject(), pCapacity);
}

// Null when there is no emitter, no pool or no copy. A copy without a particle system on its root
// object goes straight back to the pool, so a caller that gets null has nothing to return.
engine::ParticleSystem* ParticlePool::Borrow(engine::ParticleSystem* pEmitter) {
  if (pEmitter == nullptr) return nullptr;
  engine::GameObject* copy = Spawn(pEmitter->gameObject());
  if (copy == nullptr) return nullptr;
  auto* effect = copy->GetComponent<engine::ParticleSystem>();
  if (effect == nullptr) Despawn(copy);
  return effect;
}

// The meaning of pOffset depends on the target. Without one it is a world position; when parented
// it is local to the target, so (0, 2, 0) under an unrotated, unscaled target at height 10 ends at
// height 12. pEffect must not be null, which the callers check first.
void ParticlePool::PlaceAt(engine::ParticleSystem* pEffect, engine::Transform* pTarget, engine::Vector3 pOffset,
                           bool pParent, bool pKeepRotation) const {
  engine::Transform* placed = pEffect->transform();
  if (pTarget == nullptr) {
    placed->SetPosition(pOffset);
    return;
  }
  if (pParent) {
    placed->SetParent(pTarget, false);
    placed->SetLocalPosition(pOffset);
    if (!pKeepRotation) placed->SetLocalRotation(engine::Quaternion::identity());
  } else {
    placed->SetPosition(pTarget->position());
  }
}

engine::ParticleSystem* ParticlePool::SpawnAndPlayEmitter(engine::ParticleSystem* pEmitter, engine::Transform* pTarget,
                                                          engine::Vector3 pOffset, bool pParent, bool pKeepRotation,
                                                          EmitterCallback pOnActivated,
                                                          EmitterCallback pOnDeactivated) {
  engine::ParticleSystem* effect = Borrow(pEmitter);
  if (effect == nullptr) return nullptr;
  PlaceAt(effect, pTarget, pOffset, pParent, pKeepRotation);
  effect->Play();
  // Here the callback gets an effect that is already playing; the other overloads that take an
  // activation callback call it before Play.
  if (pOnActivated) pOnActivated(effect);
  engine::GameObject* object = effect->gameObject();
  StartCoroutine(ReturnWhenFinished(engine::Ref<engine::GameObject>(object), object, std::move(pOnDeactivated)));
  return effect;
}

// Gives the copy back after pSeconds, whether or not it is still playing, which also suits effects
// that loop.
engine::ParticleSystem* ParticlePool::SpawnAndPlayEmitter(engine::ParticleSystem* pEmitter, float pSeconds,
                                                          engine::Transform* pTarget, engine::Vector3 pOffset,
                                                          bool pParent, bool pKeepRotation,
                                                          EmitterCallback pOnActivated,
                                                          EmitterCallback pOnDeactivated) {
  engine::ParticleSystem* effect = Borrow(pEmitter);
  if (effect == nullptr) return nullptr;
  PlaceAt(effect, pTarget, pOffset, pParent, pKeepRotation);
  if (pOnActivated) pOnActivated(effect);
  effect->Play();
  engine::GameObject* object = effect->gameObject();
  StartCoroutine(ReturnAfter(pSeconds, engine::Ref<engine::GameObject>(object), object, std::move(pOnDeactivated)));
  return effect;
}

engine::ParticleSystem* ParticlePool::SpawnAndPlayEmitter(engine::ParticleSystem* pEmitter, engine::Vector3 pPosition,
                                                          engine::Quaternion pOrientation,
                                                          EmitterCallback pOnActivated,
                                                          EmitterCallback pOnDeactivated) {
  engine::ParticleSystem* effect = Borrow(pEmitter);
  if (effect == nullptr) return nullptr;
  effect->transform()->SetPosition(pPosition);
  effect->transform()->SetRotation(pOrientation);
  if (pOnActivated) pOnActivated(effect);
  // Play has to come before the coroutine starts, because ReturnWhenFinished takes an effect that
  // is not playing for a finished one.
  effect->Play();
  engine::GameObject* object = effect->gameObject();
  StartCoroutine(ReturnWhenFinished(engine::Ref<engine::GameObject>(object), object, std::move(pOnDeactivated)));
  return effect;
}

engine::ParticleSystem* ParticlePool::SpawnAndPlayEmitter(engine::ParticleSystem* pEmitter, engine::Vector3 pPosition,
                                                          EmitterCallback pOnDeactivated) {
  engine::ParticleSystem* effect = Borrow(pEmitter);
  if (effect == nullptr) return nullptr;
  effect->transform()->SetPosition(pPosition);
  effect->Play();
  engine::GameObject* object = effect->gameObject();
  StartCoroutine(ReturnWhenFinished(engine::Ref<engine::GameObject>(object), object, std::move(pOnDeactivated)));
  return effect;
}

// Has no callbacks; Return tests the empty one passed on here before calling it.
engine::ParticleSystem* ParticlePool::SpawnAndPlayEmitter(engine::ParticleSystem* pEmitter, float pSeconds,
                                                          engine::Vector3 pPosition) {
  engine::ParticleSystem* effect = Borrow(pEmitter);
  if (effect == nullptr) return nullptr;
  effect->transform()->SetPosition(pPosition);
  effect->Play();
  engine::GameObject* object = effect->gameObject();
  StartCoroutine(ReturnAfter(pSeconds, engine::Ref<engine::GameObject>(object), object, nullptr));
  return effect;
}

// Looks the effect up anew each frame, since it may be destroyed between frames, and stops waiting
// once it is gone or no longer playing. An effect that never stops is never given back this way.
// The parameters are taken by value because the coroutine outlives the call that starts it, and
// references to the caller's locals would dangle.
engine::Routine ParticlePool::ReturnWhenFinished(engine::Ref<engine::GameObject> pInstance,
                                                 engine::GameObject* pAddress, EmitterCallback pOnDeactivated) {
  while (true) {
    engine::GameObject* object = pInstance.Get();
    engine::ParticleSystem* effect = object ? object->GetComponent<engine::ParticleSystem>() : nullptr;
    if (effect == nullptr || !effect->isPlaying()) break;
    co_await engine::WaitForNextFrame{};
  }
  // The copy can still be destroyed during this delay, so Return checks the reference once more.
  co_await engine::WaitForSeconds{FINISHED_RETURN_DELAY};
  Return(pInstance, pAddress, pOnDeactivated);
}

engine::Routine ParticlePool::ReturnAfter(float pSeconds, engine::Ref<engine::GameObject> pInstance,
                                          engine::GameObject* pAddress, EmitterCallback pOnDeactivated) {
  co_await engine::WaitForSeconds{pSeconds};
  Return(pInstance, pAddress, pOnDeactivated);
}

// Ends both coroutines. If the copy is gone, pAddress serves only to make the pool forget it and
// must not be dereferenced; pOnDeactivated is then not called.
void ParticlePool::Return(const engine::Ref<engine::GameObject>& pInstance, engine::GameObject* pAddress,
                          const EmitterCallback& pOnDeactivated) {
  engine::GameObject* object = pInstance.Get();
  if (object == nullptr || object->IsDestroyed()) {
    // Gone with the target it was parented under: nothing comes back to the pool.
    if (Pool() != nullptr) Pool()->Forget(pAddress);
    return;
  }
  Despawn(object);
  // Called after Despawn, so the callback gets an effect that has already been given back. It
  // should not hold on to it, as a later spawn may lend the same copy out again.
  if (pOnDeactivated) pOnDeactivated(object->GetComponent<engine::ParticleSystem>());
}

}  // namespace vyk::quillon
