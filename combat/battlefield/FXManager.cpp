/*
 * Keeps idle effect objects in pools by name and lends them out. Load fills a pool with
 * switched-off instances under the root that InitializeSystem creates; a request takes one out,
 * and ReturnVFX puts it back under the object's current name. A second list records what Load
 * made, including instances on loan, so that Purge can destroy those too. Purge also runs on the
 * low-memory warning while the manager is subscribed.
 */
#include "combat/battlefield/FXManager.h"

#include <algorithm>

#include "assets/bundles/IndirectAsset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

using engine::GameObject;

namespace {

// Subscribing and unsubscribing both build their delegate here, so the two calls name the same
// object and method.
library::IMainLoopUtility::LowMemoryDelegate PurgeDelegate(FXManager* pManager) {
  return library::IMainLoopUtility::LowMemoryDelegate::From(pManager, &FXManager::Purge);
}

}  // namespace

// The main loop may be null: each use tests it, and the manager then works without the low-memory
// warning.
FXManager::FXManager(std::shared_ptr<library::IMainLoopUtility> pMainLoop)
    : mainLoop(std::move(pMainLoop)), unloadUnusedAssets([](bool pForce) { ResourcesEx::UnloadUnusedAssets(pForce); }) {}

// Ends the subscription so that the main loop does not keep a delegate to a dead manager. Effects
// and root are not destroyed here; that is left to Purge and ResetSystem.
FXManager::~FXManager() {
  if (subscribed && mainLoop) mainLoop->UnsubscribeOnLowMemoryWarning(PurgeDelegate(this));
}

const std::vector<MethodDeclaration<FXManager>>& FXManager::StartupMethods() {
  static const std::vector<MethodDeclaration<FXManager>> table = {
      {"InitializeSystem", &FXManager::InitializeSystem,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5), std::nullopt},
      {"ResetSystem", &FXManager::ResetSystem, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void FXManager::InitializeSystem() {
  if (!PrepareForInitialization()) return;
  GameObject* holder = GameObject::Create("FXManager");
  // The root must outlive scene changes, because pooled instances are its children.
  engine::DontDestroyOnLoad(holder);
  root = holder->transform();
  if (mainLoop && !subscribed) {
    mainLoop->SubscribeOnLowMemoryWarning(PurgeDelegate(this));
    subscribed = true;
  }
  FinishInitialization();
}

// Instances are purged before their root goes, and the state is reset last so that a later
// InitializeSystem can build a new root and subscribe again.
void FXManager::ResetSystem() {
  if (subscribed && mainLoop) mainLoop->UnsubscribeOnLowMemoryWarning(PurgeDelegate(this));
  subscribed = false;
  Purge();
  if (engine::Transform* transform = root.Get()) engine::Destroy(transform->gameObject());
  root = nullptr;
  ResetInitialization();
}

void FXManager::Purge() {
  if (vfxInstanceList.empty() && vfxPool.empty()) return;
  // Walking a copy keeps the loop valid even if destroying an object were to change the member
  // list. Objects that reached a pool only through ReturnVFX are not listed, so they are dropped
  // from the pool without being destroyed.
  const std::vector<engine::Ref<GameObject>> made = vfxInstanceList;
  for (const auto& instance : made) {
    if (GameObject* object = instance.Get()) engine::Destroy(object);
  }
  vfxInstanceList.clear();
  vfxPool.clear();
  if (unloadUnusedAssets) unloadUnusedAssets(true);
}

// The limit applies only to a name that already has a pool, and it is tested before the batch:
// with 7 idle, a limit of 8 and a count of 5, the pool ends at 12.
bool FXManager::Load(const std::string& pVFX, int32_t pBufferCount, int32_t pLimit) {
  if (pVFX.empty()) return false;
  auto found = vfxPool.find(pVFX);
  if (found == vfxPool.end()) {
    found = vfxPool.emplace(pVFX, Pool()).first;
    found->second.reserve(static_cast<size_t>(std::max(0, pBufferCount)));
  } else if (static_cast<int64_t>(IdleCount(pVFX)) >= pLimit) {
    return false;
  }
  GameObject* effectTemplate = engine::Resources::LoadTemplate(pVFX);
  // The pool entry already exists at this point, so a missing template leaves an empty pool behind
  // and HasPool answers true.
  if (!effectTemplate) return false;
  for (int32_t i = 0; i < pBufferCount; ++i) {
    GameObject* instance = engine::Instantiate(effectTemplate, root.Get(), false);
    // Instances made earlier in the batch stay pooled although the answer is false.
    if (!instance) return false;
    // The name is the key by which ReturnVFX finds the pool; renaming an instance on loan sends it
    // to another pool.
    instance->SetName(pVFX);
    instance->SetActive(false);
    vfxPool[pVFX].emplace_back(instance);
    vfxInstanceList.emplace_back(instance);
  }
  return true;
}

size_t FXManager::IdleCount(const std::string& pVFX) const {
  auto found = vfxPool.find(pVFX);
  if (found == vfxPool.end()) return 0;
  return static_cast<size_t>(std::count_if(found->second.begin(), found->second.end(),
                                           [](const engine::Ref<GameObject>& r) { return r.Get() != nullptr; }));
}

bool FXManager::RequestVFXInstance(const std::string& pVFX, GameObject*& pInstance, bool pLoadOnDemand) {
  pInstance = nullptr;
  // A name without a pool is loaded on demand, and its fresh pool is not yet at hand: it is loaded
  // once more below, so the first request makes one spare.
  const bool created = !vfxPool.count(pVFX);
  if (created && (!pLoadOnDemand || !Load(pVFX, 1, ON_DEMAND_LIMIT))) return false;
  auto pool = created ? vfxPool.end() : vfxPool.find(pVFX);
  // Effects destroyed elsewhere (a scene unload) are skipped.
  if (pool != vfxPool.end()) {
    auto& list = pool->second;
    list.erase(std::remove_if(list.begin(), list.end(), [](const engine::Ref<GameObject>& r) { return !r.Get(); }),
               list.end());
  }
  if (pool == vfxPool.end() || pool->second.empty()) {
    // At most one idle instance exists here, so ON_DEMAND_LIMIT does not refuse this load.
    if (!pLoadOnDemand || !Load(pVFX, 1, ON_DEMAND_LIMIT)) return false;
    pool = vfxPool.find(pVFX);
    if (pool == vfxPool.end() || pool->second.empty()) return false;
  }
  // Taken from the front while returns are appended, so the instance idle longest goes out first.
  // Its active state is left as it is, and a freshly loaded one is still switched off.
  pInstance = pool->second.front().Get();
  pool->second.erase(pool->second.begin());
  return pInstance != nullptr;
}

bool FXManager::RequestVFXInstance(const data::FXData& pData, GameObject*& pInstance, bool pLoadOnDemand) {
  pInstance = nullptr;
  if (!pData.vfx) return false;
  return RequestVFXInstance(*pData.vfx, pInstance, pLoadOnDemand);
}

// Neither switches the object off nor moves it in the hierarchy; it only makes it available again.
void FXManager::ReturnVFX(GameObject* pInstance) {
  if (!pInstance) return;
  auto found = vfxPool.find(pInstance->name());
  if (found == vfxPool.end()) {
    found = vfxPool.emplace(pInstance->name(), Pool()).first;
    // Reserved capacity, not a cap: the pool can grow beyond it.
    found->second.reserve(RETURN_POOL_CAPACITY);
  }
  auto& pool = found->second;
  if (std::none_of(pool.begin(), pool.end(), [pInstance](const engine::Ref<GameObject>& r) { return r.Get() == pInstance; })) {
    pool.emplace_back(pInstance);
  }
}

}  // namespace vyk::quillon
