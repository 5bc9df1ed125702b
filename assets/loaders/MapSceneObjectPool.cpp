#include "assets/loaders/MapSceneObjectPool.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

IMapEntityPoolHandler* HandlerOf(engine::GameObject* pInstance) {
  return pInstance ? pInstance->GetComponent<IMapEntityPoolHandler>() : nullptr;
}

}  // namespace

MapSceneObjectPool::MapSceneObjectPool() {
  Init([this](engine::GameObject* const& pTemplate) { return Allocator(pTemplate); },
       [this](engine::GameObject* const& pInstance) { return OnReturnSort(pInstance); },
       [this](engine::GameObject* const& pInstance) {
         if (auto it = instanceToTemplateMap.find(pInstance); it != instanceToTemplateMap.end()) it->second.idle = false;
         if (IMapEntityPoolHandler* handler = HandlerOf(pInstance)) handler->PrepareForReturningToGame();
       },
       [this](engine::GameObject* const& pInstance) { DestroyElement(pInstance); });
}

engine::GameObject* MapSceneObjectPool::TemplateOf(engine::GameObject* pInstance) const {
  auto it = instanceToTemplateMap.find(pInstance);
  return it == instanceToTemplateMap.end() || !it->second.instance ? nullptr : it->second.source;
}

engine::GameObject* MapSceneObjectPool::Allocator(engine::GameObject* pTemplate) {
  if (pTemplate == nullptr) return nullptr;
  engine::GameObject* instance = engine::Instantiate(pTemplate);
  instanceToTemplateMap[instance] = Made{instance, pTemplate};
  return instance;
}

engine::GameObject* MapSceneObjectPool::OnReturnSort(engine::GameObject* pInstance) {
  if (pInstance == nullptr) return nullptr;
  engine::GameObject* source = TemplateOf(pInstance);
  if (source == nullptr) {
    // Not one of ours (or no longer known): nothing keeps it.
    instanceToTemplateMap.erase(pInstance);
    engine::Destroy(pInstance);
    return nullptr;
  }
  Made& made = instanceToTemplateMap[pInstance];
  // Already idle: filed once, parked once.
  if (made.idle) return source;
  made.idle = true;
  engine::Transform* transform = pInstance->transform();
  transform->SetPosition(transform->position() + engine::Vector3{0, PARKING_HEIGHT, 0});
  if (IMapEntityPoolHandler* handler = HandlerOf(pInstance)) handler->PrepareForReturningToPool();
  return source;
}

void MapSceneObjectPool::DestroyElement(engine::GameObject* pInstance) {
  if (pInstance == nullptr) return;
  // Only through its reference: an idle instance may have been destroyed with its scene.
  for (auto* table : {&instanceToTemplateMap, &disposing}) {
    auto it = table->find(pInstance);
    if (it == table->end()) continue;
    engine::GameObject* live = it->second.instance.Get();
    table->erase(it);
    if (live != nullptr) engine::Destroy(live);
    return;
  }
}

void MapSceneObjectPool::Dispose() {
  for (const auto& [pointer, made] : instanceToTemplateMap) {
    if (engine::GameObject* live = made.instance.Get()) {
      if (IMapEntityPoolHandler* handler = HandlerOf(live)) handler->Reset();
    }
  }
  disposing = std::exchange(instanceToTemplateMap, {});
  KeyedPool::Dispose();
  disposing.clear();
}

}  // namespace vyk::quillon
