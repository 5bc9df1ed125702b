/*
 * Lends out copies of map templates and takes them back without deactivating them. The base pool
 * calls back into the four functions given in the constructor to make, file, lend and drop a copy.
 * Behind them stand a map from copy to template, a map of references that tell whether a copy
 * still exists, and the set of copies now parked.
 */
#include "assets/loaders/MapSceneObjectPool.h"

#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {
IMapEntityPoolHandler* HandlerOf(engine::GameObject* pInstance) {
  return pInstance != nullptr ? pInstance->GetComponent<IMapEntityPoolHandler>() : nullptr;
}
}  // namespace

MapSceneObjectPool::MapSceneObjectPool() {
  Init([this](engine::GameObject* const& pTemplate) { return Create(pTemplate); },
       [this](engine::GameObject* const& pInstance) { return ReturnSort(pInstance); },
       [this](engine::GameObject* const& pInstance) {
         // Leaving the set first lets the next return count as a new one; otherwise ReturnSort
         // would take it for a repeat and not park the instance.
         pooled.erase(pInstance);
         if (IMapEntityPoolHandler* handler = HandlerOf(pInstance)) handler->PrepareForReturningToGame();
       },
       [this](engine::GameObject* const& pInstance) { CleanUp(pInstance); });
}

engine::GameObject* MapSceneObjectPool::Create(engine::GameObject* pTemplate) {
  if (pTemplate == nullptr) return nullptr;
  engine::GameObject* instance = engine::Instantiate(pTemplate);
  instanceToTemplateMap[instance] = pTemplate;
  liveInstances[instance] = instance;
  return instance;
}

engine::GameObject* MapSceneObjectPool::ReturnSort(engine::GameObject* pInstance) {
  if (pInstance == nullptr) return nullptr;
  auto it = instanceToTemplateMap.find(pInstance);
  if (it == instanceToTemplateMap.end() || it->second.Get() == nullptr) {
    // Not one of ours, or its template is gone: nothing keeps it.
    if (it != instanceToTemplateMap.end()) instanceToTemplateMap.erase(it);
    liveInstances.erase(pInstance);
    engine::Destroy(pInstance);
    return nullptr;
  }
  if (!pooled.insert(pInstance).second) return it->second.Get();  // given back twice: filed once
  engine::Transform* transform = pInstance->transform();
  // The lift is relative: an instance at height 3 is parked at 2051. A repeated return that got
  // this far would lift it to 4099.
  transform->SetPosition(transform->position() + engine::Vector3{0.0F, PARK_HEIGHT, 0.0F});
  if (IMapEntityPoolHandler* handler = HandlerOf(pInstance)) handler->PrepareForReturningToPool();
  return it->second.Get();
}

void MapSceneObjectPool::CleanUp(engine::GameObject* pInstance) {
  if (pInstance == nullptr) return;
  instanceToTemplateMap.erase(pInstance);
  pooled.erase(pInstance);
  auto live = liveInstances.find(pInstance);
  // The reference is asked because a raw pointer cannot tell whether its object is gone, and it is
  // read before the erase below ends the iterator.
  const bool exists = live != liveInstances.end() && live->second.Get() != nullptr;
  liveInstances.erase(pInstance);
  if (exists) engine::Destroy(pInstance);
}

void MapSceneObjectPool::Dispose() {
  for (auto& [instance, ref] : liveInstances) {
    if (engine::GameObject* object = ref.Get()) {
      if (IMapEntityPoolHandler* handler = HandlerOf(object)) handler->Reset();
    }
  }
  instanceToTemplateMap.clear();
  // The keyed pool cleans up (destroys) the pooled instances; those in use are forgotten.
  KeyedPool::Dispose();
  // Cleared only after the base has run, because CleanUp destroys an instance only if it finds it
  // here.
  liveInstances.clear();
  pooled.clear();
}

}  // namespace vyk::quillon
