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
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "core/KeyedPool.h"
#include "core/StackPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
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

}  // namespace vyk::quillon
