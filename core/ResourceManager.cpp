/*
 * Lends out copies of template objects and takes them back, holding idle copies in pools keyed by
 * name. Acquire opens a name's pool on first request and makes a copy whenever no live one is
 * parked; Release parks a copy only where such a pool exists, so a copy must keep its name while
 * it is out. InitializeSystem ties Shutdown to the low-memory warning, and ResetSystem undoes
 * that.
 */
#include "core/ResourceManager.h"

#include <algorithm>

namespace vyk::library {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
// Built afresh for both subscribing and unsubscribing: naming the same manager and method each
// time is what lets the second call match the first.
IMainLoopUtility::LowMemoryDelegate ShutdownDelegate(ResourceManager* pManager) {
  return IMainLoopUtility::LowMemoryDelegate::From(pManager, &ResourceManager::Shutdown);
}
}  // namespace

ResourceManager::ResourceManager(IMainLoopUtility& pMainLoopUtility) : mainLoopUtility(pMainLoopUtility) {}

Transform* ResourceManager::Root() const { return root.Get(); }

GameObject* ResourceManager::Acquire(const GameObject* pTemplate, Transform* pParent, Quaternion pRotation,
                                     Vector3 pScale) {
  if (pTemplate == nullptr) return nullptr;
  auto found = resourcePool.find(pTemplate->name());
  if (found == resourcePool.end()) {
    // The new pool stays empty, since this copy goes straight to the caller, but its entry is what
    // later lets Release accept the copy. The reserve is no limit: an eleventh parked copy just
    // makes the vector grow.
    Pool pool;
    pool.reserve(stackSize);
    resourcePool.emplace(pTemplate->name(), std::move(pool));
    return CreateObject(pTemplate, pParent, pRotation, pScale);
  }
  Pool& pool = found->second;
  while (!pool.empty()) {
    GameObject* parked = pool.back().Get();
    pool.pop_back();
    // The dead entry is already popped, so the loop goes on to the next older one and falls
    // through to a new copy once none is left.
    if (parked == nullptr || parked->IsDestroyed()) continue;  // destroyed while parked
    parked->SetActive(true);
    return parked;
  }
  return CreateObject(pTemplate, pParent, pRotation, pScale);
}

GameObject* ResourceManager::CreateObject(const GameObject* pTemplate, Transform* pParent, Quaternion pRotation,
                                          Vector3 pScale) {
  GameObject* copy = engine::Instantiate(pTemplate);
  // Release looks up the pool by the object's own name, so the copy must bear the template's
  // exactly.
  copy->SetName(pTemplate->name());
  Transform* transform = copy->transform();
  // Parenting comes first: it keeps local values, so a world rotation set earlier would be turned
  // again by the parent.
  transform->SetParent(pParent, false);
  transform->SetLocalScale(Vector3::Scale(initialScale, pScale));
  transform->SetRotation(pRotation);
  return copy;
}

bool ResourceManager::Release(GameObject* pObject) {
  if (pObject == nullptr || pObject->IsDestroyed()) return false;
  auto found = resourcePool.find(pObject->name());
  if (found == resourcePool.end()) return false;
  Pool& pool = found->second;
  const bool parked = std::any_of(pool.begin(), pool.end(), [&](const auto& ref) { return ref.Get() == pObject; });
  if (parked) return false;
  Transform* transform = pObject->transform();
  // Detached first, so that the copy no longer hangs on its former parent's lifetime or movement
  // while parked.
  transform->SetParent(nullptr, true);
  transform->SetPosition(offscreenLocation);
  pObject->SetActive(false);
  pool.emplace_back(pObject);
  return true;
}

void ResourceManager::InitializeSystem() {
  if (initialized) return;
  GameObject* holder = GameObject::Create("ResourceManager");
  engine::DontDestroyOnLoad(holder);
  root = holder->transform();
  mainLoopUtility.SubscribeOnLowMemoryWarning(ShutdownDelegate(this));
  // Set before the callbacks run, so that one calling InvokeWhenInitialized is served at once
  // instead of being queued.
  initialized = true;
  // A callback may add another; each runs once.
  std::vector<Callback> waiting;
  // Looping over a local list keeps the iteration valid even if a callback changes the member.
  waiting.swap(waitingForInitialization);
  for (const Callback& callback : waiting) {
    if (callback) callback();
  }
}

void ResourceManager::InvokeWhenInitialized(const Callback& pCallback) {
  if (!pCallback) return;
  if (initialized) {
    pCallback();
    return;
  }
  waitingForInitialization.push_back(pCallback);
}

void ResourceManager::ResetSystem() {
  mainLoopUtility.UnsubscribeOnLowMemoryWarning(ShutdownDelegate(this));
  Shutdown();
  if (Transform* transform = root.Get()) engine::Destroy(transform->gameObject());
  root = nullptr;
  initialized = false;
}

// Reaches parked copies only. One still lent out lives on, but Release answers false for it until
// an Acquire of its name opens a pool again.
void ResourceManager::Shutdown() {
  for (auto& [name, pool] : resourcePool) {
    for (auto& ref : pool) {
      if (GameObject* object = ref.Get()) engine::Destroy(object);
    }
  }
  resourcePool.clear();
  if (unloadUnusedAssets) unloadUnusedAssets(true);
}

}  // namespace vyk::library
