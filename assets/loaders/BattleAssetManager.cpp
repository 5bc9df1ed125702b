/*
 * Pools battle objects by resource name, so that they are copied from a template once and then
 * reused. Load creates and grows a pool, a request takes an object out, and ReturnResource puts it
 * back under the shared root. The pool callbacks and RequestLive share idleHandles, which tells
 * whether an idle object still exists without dereferencing its pointer. InitializeSystem makes
 * the root and subscribes Purge to low-memory warnings; ResetSystem undoes both and leaves the
 * pools in place, emptied.
 */
#include "assets/loaders/BattleAssetManager.h"

#include "assets/bundles/IndirectAsset.h"

namespace vyk::quillon {

const std::vector<MethodDeclaration<BattleAssetManager>>& BattleAssetManager::StartupMethods() {
  static const std::vector<MethodDeclaration<BattleAssetManager>> table = {
      {"InitializeSystem", &BattleAssetManager::InitializeSystem,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5), std::nullopt},
      {"ResetSystem", &BattleAssetManager::ResetSystem, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// The subscribed delegate is bound to this object, so it must not outlive it.
BattleAssetManager::~BattleAssetManager() { SubscribeLowMemory(false); }

void BattleAssetManager::Inject(di::Container& pContainer) {
  // A utility given to the constructor wins over the bound one. If neither exists the manager
  // still works, without low-memory purges.
  if (!mainLoop) mainLoop = pContainer.TryResolve<library::IMainLoopUtility>();
  BaseGameManager::Inject(pContainer);
}

void BattleAssetManager::SubscribeLowMemory(bool pSubscribe) {
  // The flag makes repeated calls harmless, so reset and destructor can both unsubscribe.
  if (!mainLoop || lowMemorySubscribed == pSubscribe) return;
  const auto purge = library::IMainLoopUtility::LowMemoryDelegate::From(this, &BattleAssetManager::Purge);
  if (pSubscribe) {
    mainLoop->SubscribeOnLowMemoryWarning(purge);
  } else {
    mainLoop->UnsubscribeOnLowMemoryWarning(purge);
  }
  lowMemorySubscribed = pSubscribe;
}

void BattleAssetManager::InitializeSystem() {
  if (!PrepareForInitialization()) return;
  engine::GameObject* rootObject = engine::GameObject::Create(ROOT_NAME);
  engine::DontDestroyOnLoad(rootObject);
  root = rootObject->transform();
  SubscribeLowMemory(true);
  FinishInitialization();
}

void BattleAssetManager::ResetSystem() {
  SubscribeLowMemory(false);
  // Purged before the root goes, while the idle objects parented to it can still be destroyed one
  // by one and taken off their pools.
  Purge();
  if (engine::Transform* held = root.Get()) engine::Destroy(held->gameObject());
  root = {};
  ResetInitialization();
}

void BattleAssetManager::Load(const std::string& pResourceName, engine::GameObject* pTemplate, int32_t pLoadCount,
                              int32_t pSoftCap) {
  if (pTemplate == nullptr) return;
  auto it = pooledInstancesByName.find(pResourceName);
  if (it == pooledInstancesByName.end()) {
    auto settings = std::make_shared<Pool::Settings>();
    settings->PreallocationSize = 0;
    // The template is held by handle, so a destroyed one yields null instead of a dangling copy
    // source. The root is read at each allocation, which lets old pools follow a new root after a
    // reset.
    settings->AllocationFunction = [this, source = engine::Ref<engine::GameObject>(pTemplate),
                                    pResourceName]() -> engine::GameObject* {
      engine::GameObject* original = source.Get();
      if (original == nullptr) return nullptr;
      engine::GameObject* copy = engine::Instantiate(original, root.Get(), false);
      copy->SetName(pResourceName);
      return copy;
    };
    settings->DeallocationFunction = [this](engine::GameObject* pObject) {
      // IsLive runs first because it needs only the address; the object itself is touched after
      // that. The handle is erased last, since IsLive depends on it.
      if (IsLive(pObject) && !pObject->IsDestroyed()) engine::Destroy(pObject);
      idleHandles.erase(pObject);
    };
    settings->OnRequestCallback = [this](engine::GameObject* pObject) {
      if (IsLive(pObject)) pObject->SetActive(true);
    };
    settings->OnRecycleCallback = [this](engine::GameObject* pObject) {
      if (pObject == nullptr) return;
      // Assigning matters when a new object has the address of a destroyed one: the stale handle
      // is replaced.
      idleHandles.insert_or_assign(pObject, engine::Ref<engine::GameObject>(pObject));
      pObject->transform()->SetParent(root.Get(), true);
      pObject->SetActive(false);
    };
    it = pooledInstancesByName.emplace(pResourceName, std::make_unique<Pool>(std::move(settings))).first;
  }
  // With a cap of 8 and a count of 5, 7 idle objects still trigger Expand(5), while 8 trigger
  // nothing.
  if (it->second->ElementsAvailable() < pSoftCap) it->second->Expand(pLoadCount);
}

bool BattleAssetManager::TryRequestResource(const std::string& pResourceName, engine::GameObject*& pObject) {
  pObject = nullptr;
  auto it = pooledInstancesByName.find(pResourceName);
  if (it == pooledInstancesByName.end() || it->second->ElementsAvailable() == 0) return false;
  pObject = RequestLive(*it->second);
  return pObject != nullptr;
}

// A borrowed object has no entry and so counts as not live here; the answer is meaningful for idle
// objects only.
bool BattleAssetManager::IsLive(const engine::GameObject* pObject) const {
  if (pObject == nullptr) return false;
  const auto found = idleHandles.find(pObject);
  return found != idleHandles.end() && found->second.Get() == pObject;
}

// Ends with a live object, or with null once the pool can supply nothing, for example when the
// template is gone.
engine::GameObject* BattleAssetManager::RequestLive(Pool& pPool) {
  while (true) {
    engine::GameObject* object = pPool.RequestItem();
    if (object == nullptr) return nullptr;
    const bool live = IsLive(object);
    // The handle is dropped after RequestItem, because the request callback needs it to activate
    // the object.
    idleHandles.erase(object);
    if (live) return object;
  }
}

void BattleAssetManager::ReturnResource(const std::string& pResourceName, engine::GameObject* pObject) {
  if (pObject == nullptr) return;
  // A name never loaded gets a pool whose template is the returned object itself.
  if (!pooledInstancesByName.contains(pResourceName)) Load(pResourceName, pObject, 0, DEFAULT_SOFT_CAP);
  // The lookup cannot throw: the object is not null, so the Load above has made a missing pool.
  pooledInstancesByName.at(pResourceName)->RecycleItem(pObject);
}

void BattleAssetManager::Purge() {
  // Without pools there is nothing to free, and the forced asset sweep is skipped.
  if (pooledInstancesByName.empty()) return;
  for (auto& [name, pool] : pooledInstancesByName) pool->Clear();
  ResourcesEx::UnloadUnusedAssets(true);
}

int32_t BattleAssetManager::IdleCount(const std::string& pResourceName) const {
  auto it = pooledInstancesByName.find(pResourceName);
  return it == pooledInstancesByName.end() ? 0 : it->second->ElementsAvailable();
}

}  // namespace vyk::quillon
