#pragma once
// MapSceneObjectPool: the pool of the map's entity scene objects, per template. A given-back
// object is not deactivated: it is parked PARK_HEIGHT world units above its place and its moving
// parts are switched off by its pool handler (IMapEntityPoolHandler on its root object), so that
// borrowing it again only switches them back on.
//
// Guarantees:
//   - Acquire pops the last given-back instance of the template (or makes a copy) and always runs
//     PrepareForReturningToGame on it.
//   - Recycle parks the instance, runs PrepareForReturningToPool and files it under its template;
//     none is ignored, an instance the pool did not make is destroyed, and an instance already
//     pooled is not filed twice.
//   - Dispose resets every instance the pool made that still exists (pooled or in use), forgets
//     them all and destroys the pooled ones; instances in use stay in the scene.
//
// Main thread only.

#include <unordered_map>
#include <unordered_set>

#include "core/KeyedPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

// Prepares a pooled map object; looked up on the instance's root object only.
class IMapEntityPoolHandler {
 public:
  virtual ~IMapEntityPoolHandler() = default;
  virtual void PrepareForReturningToPool() = 0;
  virtual void PrepareForReturningToGame() = 0;
  virtual void Reset() = 0;
};

class MapSceneObjectPool final : public library::KeyedPool<engine::GameObject*, engine::GameObject*> {
 public:
  static constexpr float PARK_HEIGHT = 2048.0F;

  MapSceneObjectPool();
  void Dispose() override;
  size_t KnownInstances() const { return instanceToTemplateMap.size(); }
  // The template an instance was made from; none for one the pool does not know (or forgot).
  engine::GameObject* TemplateOf(engine::GameObject* pInstance) const {
    auto found = instanceToTemplateMap.find(pInstance);
    return found == instanceToTemplateMap.end() ? nullptr : found->second.Get();
  }

 private:
  engine::GameObject* Create(engine::GameObject* pTemplate);
  engine::GameObject* ReturnSort(engine::GameObject* pInstance);
  void CleanUp(engine::GameObject* pInstance);

  std::unordered_map<engine::GameObject*, engine::Ref<engine::GameObject>> instanceToTemplateMap;
  std::unordered_map<engine::GameObject*, engine::Ref<engine::GameObject>> liveInstances;
  std::unordered_set<engine::GameObject*> pooled;
};

}  // namespace vyk::quillon
