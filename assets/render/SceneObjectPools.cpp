#include "assets/render/SceneObjectPools.h"

namespace vyk::quillon {

SingleSceneObjectPool::SingleSceneObjectPool(engine::GameObject* pTemplate, engine::Transform* pDefaultParent,
                                             int32_t pPreallocationCount)
    : templateObject(pTemplate), defaultParent(pDefaultParent) {
  Init([this] { return Allocator(); }, pPreallocationCount, [this](engine::GameObject* p) { Deactivate(p); },
       [](engine::GameObject* p) {
         if (p != nullptr) engine::Destroy(p);
       });
}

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

engine::GameObject* KeyedSceneObjectPool::Allocator(engine::GameObject* pTemplate) {
  if (pTemplate == nullptr) return nullptr;
  engine::GameObject* instance = engine::Instantiate(pTemplate);
  instanceToTemplateMap[instance] = pTemplate;
  return instance;
}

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

void KeyedSceneObjectPool::DestroyElement(engine::GameObject* pInstance) {
  if (pInstance == nullptr) return;
  instanceToTemplateMap.erase(pInstance);
  engine::Destroy(pInstance);
}

void KeyedSceneObjectPool::Dispose() {
  instanceToTemplateMap.clear();
  KeyedPool::Dispose();
}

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

}  // namespace vyk::quillon
