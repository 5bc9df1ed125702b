#pragma once
// BattleAssetManager: named pools of battle replay objects (effects, projectiles, audio objects,
// battlefield tiles, spawned units) under one persistent root "BattleAssetRoot", so that a
// replay requests, returns and pre-creates objects by a resource name instead of making them
// anew. Callers use the class itself (IBattleAssetManager is a marker).
//
//   InitializeSystem   job ".BattleAssetManager::InitializeSystem", flags 19, level 5: makes the
//                      root (kept across scene loads) and listens to low-memory warnings
//   ResetSystem        reset callback, every reset (flags 3), priority 0
//
// Guarantees:
//   - A pool is made for a name by its first Load (or ReturnResource) and copies the template of
//     that call; later loads of the name with another template still grow it with the first.
//     Its objects bear the resource name.
//   - Idle objects are inactive and parented under the root; a requested object is active.
//     Returning an object that is already idle does nothing.
//   - Load grows a pool only while it holds fewer idle objects than the soft cap (tested once,
//     before growing: a pool can end above it).
//   - Purge (and so a low-memory warning and every reset) destroys every idle object and forces
//     an unused-asset sweep; borrowed objects stay the caller's, the pools and their names stay.
//   - An idle object destroyed by others (returned while its old parent was being destroyed) is
//     never touched again: a request passes over it, a purge drops it.
//   - After a reset the next InitializeSystem makes a new root, under which the pools place
//     their objects from then on.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/startup/BaseGameManager.h"
#include "core/IMainLoopUtility.h"
#include "core/StackPool.h"
#include "core/TypeName.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class IBattleAssetManager {
 public:
  virtual ~IBattleAssetManager() = default;
};

class BattleAssetManager final : public BaseGameManager, public IBattleAssetManager {
 public:
  static constexpr const char* ROOT_NAME = "BattleAssetRoot";
  static constexpr int32_t DEFAULT_SOFT_CAP = 8;

  explicit BattleAssetManager(std::shared_ptr<library::IMainLoopUtility> pMainLoop = nullptr)
      : mainLoop(std::move(pMainLoop)) {}
  ~BattleAssetManager() override;
  // Takes the bound main-loop utility (when none was given) and registers the declarations.
  void Inject(di::Container& pContainer);

  static const std::vector<MethodDeclaration<BattleAssetManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  void InitializeSystem();
  void ResetSystem();

  void Load(const std::string& pResourceName, engine::GameObject* pTemplate, int32_t pLoadCount) {
    Load(pResourceName, pTemplate, pLoadCount, DEFAULT_SOFT_CAP);
  }
  void Load(const std::string& pResourceName, engine::GameObject* pTemplate, int32_t pLoadCount, int32_t pSoftCap);
  // An idle object of the name; false (and none) when the name has no pool or no idle object.
  bool TryRequestResource(const std::string& pResourceName, engine::GameObject*& pObject);
  // False (and none) when the name has no pool; otherwise an object (made when the pool is
  // empty) and its component T, true when it has one.
  template <class T>
  bool TryRequestResource(const std::string& pResourceName, T*& pComponent) {
    pComponent = nullptr;
    auto it = pooledInstancesByName.find(pResourceName);
    if (it == pooledInstancesByName.end()) return false;
    engine::GameObject* object = RequestLive(*it->second);
    if (object == nullptr) return false;
    pComponent = object->GetComponent<T>();
    return pComponent != nullptr;
  }
  void ReturnResource(const std::string& pResourceName, engine::GameObject* pObject);
  void Purge();

  engine::Transform* Root() const { return root.Get(); }
  // Idle objects of a name (0 without a pool).
  int32_t IdleCount(const std::string& pResourceName) const;

 private:
  using Pool = library::StackPool<engine::GameObject*>;
  void SubscribeLowMemory(bool pSubscribe);
  // Whether an idle object of the pools still exists (it may be destroyed by others while idle,
  // with the scene it was left in); its handle tells, never the pointer.
  bool IsLive(const engine::GameObject* pObject) const;
  // The next idle object that still exists (made when none is idle); destroyed ones are dropped.
  engine::GameObject* RequestLive(Pool& pPool);

  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  std::map<std::string, std::unique_ptr<Pool>> pooledInstancesByName;
  engine::Ref<engine::Transform> root;
  // A handle on every idle object, taken as it enters its pool.
  std::unordered_map<const engine::GameObject*, engine::Ref<engine::GameObject>> idleHandles;
  bool lowMemorySubscribed = false;
};

VYK_TYPE_NAME(BattleAssetManager, "BattleAssetManager")

}  // namespace vyk::quillon
