#include "ui/windows/stack/WindowUIAssetProvider.h"

#include "ui/windows/stack/WindowUIManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "binding/lists/UIArray.h"
#include "log/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "ui/windows/stack/WindowUIExecutionHelper.h"

namespace vyk::quillon {

namespace {
constexpr const char* DEBUG_FILTER = WindowUIAssetProvider::DEBUG_FILTER;

std::string WithoutCloneSuffix(std::string pName) {
  static constexpr std::string_view kClone = "(Clone)";
  for (size_t at = pName.find(kClone); at != std::string::npos; at = pName.find(kClone)) pName.erase(at, kClone.size());
  return pName;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Scene loader handle

AssetProviderSceneLoaderHandle::AssetProviderSceneLoaderHandle() {
  subscription = engine::SceneManager::SubscribeSceneLoaded(
      [this](engine::Scene pScene, engine::LoadSceneMode) { OnSceneLoad(pScene); });
}

AssetProviderSceneLoaderHandle::~AssetProviderSceneLoaderHandle() { Dispose(); }

void AssetProviderSceneLoaderHandle::LoadScene(const std::string& pSceneName, LoadedCallback pCallback,
                                               FailedCallback pFailed) {
  sceneRequests[pSceneName].push_back(Request{std::move(pCallback), std::move(pFailed)});
  const auto operation = engine::SceneManager::LoadSceneAsync(pSceneName, engine::LoadSceneMode::Additive);
  std::weak_ptr<bool> watch = alive;
  operation->AddCompleted([this, watch, pSceneName](engine::AsyncOperation& pOperation) {
    if (watch.expired() || !pOperation.HasFailed()) return;
    auto found = sceneRequests.find(pSceneName);
    if (found == sceneRequests.end() || found->second.empty()) return;
    Request request = std::move(found->second.front());
    found->second.erase(found->second.begin());
    if (request.failed) request.failed(pSceneName, pOperation.error());
  });
}

void AssetProviderSceneLoaderHandle::OnSceneLoad(engine::Scene pScene) {
  auto found = sceneRequests.find(pScene.name());
  if (found == sceneRequests.end() || found->second.empty()) return;
  Request request = std::move(found->second.front());
  found->second.erase(found->second.begin());
  if (request.loaded) request.loaded(pScene);
}

void AssetProviderSceneLoaderHandle::Dispose() {
  if (subscription != 0) {
    engine::SceneManager::UnsubscribeSceneLoaded(subscription);
    subscription = 0;
  }
  sceneRequests.clear();
  alive = std::make_shared<bool>(true);
}

size_t AssetProviderSceneLoaderHandle::PendingRequests(const std::string& pSceneName) const {
  const auto found = sceneRequests.find(pSceneName);
  return found == sceneRequests.end() ? 0 : found->second.size();
}

// ---------------------------------------------------------------------------------------------
// Cache base

template <class T>
void AssetProviderCacheBase<T>::Init(engine::Scene pAssetScene, library::SceneComponentBase* pRoutineHost,
                                     std::shared_ptr<AssetProviderSceneLoaderHandle> pSceneLoaderHandle) {
  assetScene = pAssetScene;
  routineHost = pRoutineHost;
  sceneLoaderHandle = std::move(pSceneLoaderHandle);
  initialized = true;
}

template <class T>
void AssetProviderCacheBase<T>::StartRoutine(engine::Routine pRoutine) {
  if (library::SceneComponentBase* host = routineHost.Get()) host->StartCoroutine(std::move(pRoutine));
}

template <class T>
void AssetProviderCacheBase<T>::PreloadAsset(const std::string& pAssetName) {
  if (assetCache.find(pAssetName) != assetCache.end() || assetRequests.find(pAssetName) != assetRequests.end()) return;
  assetRequests[pAssetName].push_back(nullptr);
  StartLoading(pAssetName);
}

template <class T>
void AssetProviderCacheBase<T>::GetAsset(const std::string& pAssetName, Callback pCallback,
                                         engine::Transform* pPoolReference) {
  if (!pCallback) return;
  if (auto cached = assetCache.find(pAssetName); cached != assetCache.end() && !cached->second.empty()) {
    auto& entries = cached->second;
    // Spares destroyed while they sat in the pool are dropped, never handed out.
    entries.erase(std::remove_if(entries.begin() + 1, entries.end(),
                                 [this](const engine::Ref<T>& pEntry) {
                                   return pEntry.Get() == nullptr || GetAssetRoot(pEntry.Get()) == nullptr;
                                 }),
                  entries.end());
    if (entries.size() == 1) {
      ProvideAsset(entries.front().Get(), pCallback);
      return;
    }
    size_t chosen = entries.size() - 1;
    if (pPoolReference != nullptr) {
      for (size_t i = 1; i < entries.size(); ++i) {
        engine::GameObject* root = GetAssetRoot(entries[i].Get());
        if (root != nullptr && root->transform()->parent() == pPoolReference) {
          chosen = i;
          break;
        }
      }
    }
    T* spare = entries[chosen].Get();
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(chosen));
    pCallback(spare);
    return;
  }
  auto& waiting = assetRequests[pAssetName];
  waiting.push_back(std::move(pCallback));
  if (waiting.size() == 1) StartLoading(pAssetName);
}

template <class T>
void AssetProviderCacheBase<T>::ReturnAsset(const std::string& pAssetName, T* pAsset) {
  assetCache[pAssetName].emplace_back(pAsset);
}

template <class T>
void AssetProviderCacheBase<T>::SpawnAdditionalCache(const std::string& pAssetName, int32_t pAmount) {
  const auto cached = assetCache.find(pAssetName);
  if (cached == assetCache.end() || cached->second.empty()) return;
  for (int32_t i = 0; i < pAmount; ++i) {
    engine::GameObject* root = GetAssetRoot(cached->second.front().Get());
    if (root == nullptr) return;
    MoveToCache(pAssetName, FromCopy(engine::Instantiate(root)));
  }
}

template <class T>
void AssetProviderCacheBase<T>::Clear() {
  for (auto& [name, entries] : assetCache) {
    for (auto& entry : entries) {
      if (engine::GameObject* root = GetAssetRoot(entry.Get())) engine::Destroy(root);
    }
  }
  assetCache.clear();
  assetRequests.clear();
}

template <class T>
size_t AssetProviderCacheBase<T>::CachedCount(const std::string& pAssetName) const {
  const auto cached = assetCache.find(pAssetName);
  return cached == assetCache.end() ? 0 : cached->second.size();
}

template <class T>
bool AssetProviderCacheBase<T>::IsLoading(const std::string& pAssetName) const {
  const auto waiting = assetRequests.find(pAssetName);
  return waiting != assetRequests.end() && !waiting->second.empty();
}

template <class T>
void AssetProviderCacheBase<T>::OnAssetLoaded(const std::string& pAssetName, T* pAsset) {
  const auto waiting = assetRequests.find(pAssetName);
  if (waiting == assetRequests.end()) return;
  // A callback may ask again for the name: it finds the name cached; walk the list taken out.
  std::vector<Callback> callbacks = std::move(waiting->second);
  waiting->second.clear();
  for (const Callback& callback : callbacks) {
    if (callback) ProvideAsset(pAsset, callback);
  }
}

template <class T>
void AssetProviderCacheBase<T>::ProvideAsset(T* pCachedAsset, const Callback& pCallback) {
  if (!pCallback) return;
  engine::GameObject* root = pCachedAsset != nullptr ? GetAssetRoot(pCachedAsset) : nullptr;
  pCallback(root != nullptr ? FromCopy(engine::Instantiate(root)) : nullptr);
}

template <class T>
void AssetProviderCacheBase<T>::MoveToCache(const std::string& pAssetName, T* pAsset) {
  if (engine::GameObject* root = pAsset != nullptr ? GetAssetRoot(pAsset) : nullptr) {
    root->SetActive(false);
    engine::SceneManager::MoveGameObjectToScene(root, assetScene);
  }
  assetCache[pAssetName].emplace_back(pAsset);
}

template <class T>
void AssetProviderCacheBase<T>::FailLoad(const std::string& pAssetName, const std::string& pWhy, bool pLogged) {
  if (pLogged && reportedFailures.insert(pAssetName).second) {
    Debug::LogError(DEBUG_FILTER, fmt::format("The window asset '{}' is not available: {}", pAssetName, pWhy));
  }
  const auto waiting = assetRequests.find(pAssetName);
  if (waiting == assetRequests.end()) return;
  std::vector<Callback> callbacks = std::move(waiting->second);
  assetRequests.erase(waiting);
  for (const Callback& callback : callbacks) {
    if (callback) callback(nullptr);
  }
}

template class AssetProviderCacheBase<IWindowUI>;
template class AssetProviderCacheBase<engine::GameObject>;

// ---------------------------------------------------------------------------------------------
// Scene-loaded caches

template <class T>
void SceneLoadedCache<T>::StartLoading(const std::string& pAssetName) {
  if (!this->sceneLoaderHandle) return;
  this->sceneLoaderHandle->LoadScene(
      pAssetName,
      [this](engine::Scene pScene) {
        if (this->assetRequests.find(pScene.name()) != this->assetRequests.end()) {
          this->StartRoutine(OnSceneLoadEnumerator(pScene));
        }
      },
      [this](const std::string& pSceneName, const std::string& pError) {
        // A scene the engine knows as not built yet is counted there, not logged as a fault.
        this->FailLoad(pSceneName, pError, !engine::SceneManager::IsSceneUnbuilt(pSceneName));
      });
}

template <class T>
engine::Routine SceneLoadedCache<T>::OnSceneLoadEnumerator(engine::Scene pScene) {
  const std::string name = pScene.name();
  co_await engine::WaitForNextFrame{};
  co_await engine::WaitForNextFrame{};
  T* found = nullptr;
  for (engine::GameObject* root : pScene.GetRootGameObjects()) {
    if ((found = root->GetComponent<T>()) != nullptr) break;
  }
  if (found == nullptr) {
    this->FailLoad(name, "no root object of its scene carries the component it is loaded for");
    if (pScene.IsValid()) engine::SceneManager::UnloadSceneAsync(pScene);
    co_return;
  }
  this->MoveToCache(name, found);
  const auto unload = engine::SceneManager::UnloadSceneAsync(pScene);
  while (!unload->isDone()) co_await engine::WaitForNextFrame{};
  this->OnAssetLoaded(name, found);
}

template <class T>
engine::GameObject* SceneLoadedCache<T>::GetAssetRoot(T* pAsset) const {
  return pAsset == nullptr || pAsset->IsDestroyed() || pAsset->gameObject() == nullptr || pAsset->gameObject()->IsDestroyed()
             ? nullptr
             : pAsset->gameObject();
}

template class SceneLoadedCache<IWindowUI>;
template class AssetProviderCacheBase<WindowStacksRoot>;
template class SceneLoadedCache<WindowStacksRoot>;

// ---------------------------------------------------------------------------------------------
// Window cache

namespace {
// The places of the controls no builder placed: cells of CONTROL_CELL units in a frame
// CONTROL_FRAME cells deep along the screen's edges (below its top two rows, which the navigation
// bar takes), from the lower-left corner on, taken in turn by every window template one window
// cache loads (after the last cell, the first again), so that windows shown together (a HUD and
// what stands beside it) keep apart and the middle of the screen stays free for taps on the world.
// Each cache starts at the first cell, so a client started again lays its windows out as before.
// Such a control takes a finger-sized square, CONTROL_SIZE a side, a little smaller than its cell, so that no
// neighbour covers its centre, where a finger taps it. On a 1920 by 1080 screen the frame holds
// 224 cells before the first comes round again, so the HUDs, loaded first, keep apart, and it
// reaches less than a hundred units in from an edge.
constexpr float CONTROL_CELL = 48;
constexpr float CONTROL_SIZE = 44;
constexpr int CONTROL_FRAME = 2;

std::vector<engine::Vector3> ControlCells() {
  const int columns = std::max(1, static_cast<int>(static_cast<float>(engine::Screen::width()) / CONTROL_CELL));
  const int rows = std::max(1, static_cast<int>(static_cast<float>(engine::Screen::height()) / CONTROL_CELL) - 2);
  std::vector<engine::Vector3> cells;
  for (int row = 0; row < rows; ++row) {
    const bool band = row < CONTROL_FRAME || row >= rows - CONTROL_FRAME;
    for (int column = 0; column < columns; ++column) {
      if (!band && column >= CONTROL_FRAME && column < columns - CONTROL_FRAME) continue;
      cells.push_back({CONTROL_CELL * (0.6f + static_cast<float>(column)), CONTROL_CELL * (0.6f + static_cast<float>(row)), 0});
    }
  }
  return cells;
}

engine::Vector3 NextControlPlace(size_t& pNextCell) {
  static const std::vector<engine::Vector3> cells = ControlCells();
  const engine::Vector3 cell = cells[pNextCell % cells.size()];
  pNextCell = (pNextCell + 1) % cells.size();
  return cell;
}

// A control its builder left as it was made: the new element's rectangle (centred anchors and
// pivot, 100 by 100) at its parent's origin, with no layout group above to place it.
bool Unplaced(const engine::Transform& pControl) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&pControl);
  const engine::Transform* parent = pControl.parent();
  if (rect == nullptr || parent == nullptr || parent->gameObject()->GetComponent<engine::LayoutGroup>() != nullptr) return false;
  const auto same = [](engine::Vector2 pA, engine::Vector2 pB) { return pA.x == pB.x && pA.y == pB.y; };
  const engine::Vector2 centred{0.5f, 0.5f};
  const engine::Vector3 at = rect->localPosition();
  return at.x == 0 && at.y == 0 && same(rect->anchorMin(), centred) && same(rect->anchorMax(), centred) &&
         same(rect->pivot(), centred) && same(rect->sizeDelta(), {100, 100});
}
}  // namespace

engine::Vector3 WindowUICache::ShownPlace(const engine::GameObject& pRoot) {
  engine::Vector3 place = pRoot.transform()->position();
  if (const auto* canvas = pRoot.GetComponent<engine::Canvas>(); canvas != nullptr && canvas->renderMode() != engine::RenderMode::WorldSpace) {
    place = {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f, place.z};
  }
  return place;
}

WindowUICache::WindowUICache() {
  // The lists lay their rows past the frame of cells, so that a row's copy never covers a control
  // placed in a cell (the frame starts below the navigation bar's two rows at the top).
  UIArray::ScreenEdgeBand = CONTROL_CELL * static_cast<float>(CONTROL_FRAME);
  UIArray::ScreenTopReserve = 2 * CONTROL_CELL;
  // A window's point, shown: its place in the window from the window's root, around where that
  // root stands shown (a root screen canvas spans the screen around its centre; any other root
  // is shown at the origin, where the cells were given).
  UIArray::ShownPoint = [](const engine::Transform& pAt) {
    const engine::Transform* root = &pAt;
    while (root != nullptr && root->gameObject()->GetComponent<IWindowUI>() == nullptr) root = root->parent();
    if (root == nullptr) return pAt.position();
    const auto* canvas = root->gameObject()->GetComponent<engine::Canvas>();
    const engine::Vector3 shown = canvas != nullptr && canvas->renderMode() != engine::RenderMode::WorldSpace
                                      ? ShownPlace(*root->gameObject())
                                      : engine::Vector3{0, 0, root->position().z};
    return pAt.position() - root->position() + shown;
  };
}

void WindowUICache::MakeTappable(engine::GameObject& pRoot, size_t& pNextCell) {
  // A window drawn in the 3D scene (a label or bubble over a building) is no part of the screen's
  // hit test: taps there reach the scene's objects.
  if (const auto* canvas = pRoot.GetComponent<engine::Canvas>(); canvas != nullptr && canvas->renderMode() == engine::RenderMode::WorldSpace) {
    return;
  }
  if (pRoot.GetComponent<engine::GraphicRaycaster>() == nullptr) pRoot.AddComponent<engine::GraphicRaycaster>();
  const engine::Vector3 shift = pRoot.transform()->position() - ShownPlace(pRoot);
  // Parents before their children (hierarchy order): a control placed keeps the controls below it
  // in their own places.
  for (engine::Selectable* control : pRoot.GetComponentsInChildren<engine::Selectable>(true)) {
    engine::Transform* at = control->transform();
    if (at != pRoot.transform() && Unplaced(*at)) {
      const engine::Vector3 cell = NextControlPlace(pNextCell);
      at->SetPosition(engine::Vector3{cell.x + shift.x, cell.y + shift.y, at->position().z});
      static_cast<engine::RectTransform*>(at)->SetSizeDelta({CONTROL_SIZE, CONTROL_SIZE});
      // Its pictures its builder left as made (a backing, a border: the new element's square over
      // the control's point) take its square too, so that none reaches over a neighbouring cell
      // and takes the taps meant for the control there.
      for (engine::Image* picture : control->gameObject()->GetComponentsInChildren<engine::Image>(true)) {
        engine::Transform* pictureAt = picture->transform();
        if (pictureAt == at || !Unplaced(*pictureAt)) continue;
        bool ownControl = true;  // below no other control (which takes a cell of its own)
        for (engine::Transform* up = pictureAt; up != nullptr && up != at; up = up->parent()) {
          if (up->gameObject()->GetComponent<engine::Selectable>() != nullptr) ownControl = false;
        }
        if (ownControl) static_cast<engine::RectTransform*>(pictureAt)->SetSizeDelta({CONTROL_SIZE, CONTROL_SIZE});
      }
    }
    engine::GameObject* object = control->gameObject();
    if (object->GetComponent<engine::Image>() != nullptr) continue;
    // A clear image over the control's rectangle: its hit area, drawn as nothing.
    object->AddComponent<engine::Image>()->SetColor(engine::Vector4{1, 1, 1, 0});
  }
}

void WindowUICache::OnAssetLoaded(const std::string& pAssetName, IWindowUI* pAsset) {
  if (pAsset != nullptr && !pAsset->HasBeenDestroyed()) {
    // The window base requires its execution helper: a template without one gets it here, while it
    // is inactive, so that every copy relays the engine's callbacks through its own helper.
    if (engine::GameObject* root = pAsset->sceneObject()) {
      if (root->GetComponent<WindowUIExecutionHelper>() == nullptr) root->AddComponent<WindowUIExecutionHelper>();
      MakeTappable(*root, nextControlCell);
    }
    pAsset->SetWindowCached();
  }
  SceneLoadedCache<IWindowUI>::OnAssetLoaded(pAssetName, pAsset);
}

engine::GameObject* WindowUICache::GetAssetRoot(IWindowUI* pAsset) const {
  return pAsset == nullptr || pAsset->HasBeenDestroyed() ? nullptr : pAsset->sceneObject();
}

// ---------------------------------------------------------------------------------------------
// Template cache

void TemplateCache::StartLoading(const std::string& pAssetName) {
  StartRoutine(OnResourceLoad(pAssetName, engine::Resources::LoadTemplateAsync(pAssetName)));
}

engine::Routine TemplateCache::OnResourceLoad(std::string pAssetName,
                                              std::shared_ptr<engine::Resources::TemplateRequest> pRequest) {
  while (!pRequest->IsDone()) co_await engine::WaitForNextFrame{};
  engine::GameObject* loaded = pRequest->asset();
  if (loaded == nullptr) {
    FailLoad(pAssetName, "no such template among the built-in resources");
    co_return;
  }
  engine::GameObject* copy = engine::Instantiate(loaded);
  copy->SetName(WithoutCloneSuffix(copy->name()));
  MoveToCache(pAssetName, copy);
  OnAssetLoaded(pAssetName, copy);
}

void TemplateCache::ProvideAsset(engine::GameObject* pCachedAsset, const Callback& pCallback) {
  if (!pCallback) return;
  if (pCachedAsset == nullptr || pCachedAsset->IsDestroyed()) {
    pCallback(nullptr);
    return;
  }
  engine::GameObject* copy = engine::Instantiate(pCachedAsset);
  copy->SetName(WithoutCloneSuffix(copy->name()));
  pCallback(copy);
}

engine::GameObject* TemplateCache::GetAssetRoot(engine::GameObject* pAsset) const {
  return pAsset == nullptr || pAsset->IsDestroyed() ? nullptr : pAsset;
}

// ---------------------------------------------------------------------------------------------
// Provider

WindowUIAssetProvider::WindowUIAssetProvider()
    : WindowUIAssetProvider(std::make_unique<WindowUICache>(), std::make_unique<TemplateCache>()) {}

WindowUIAssetProvider::WindowUIAssetProvider(std::unique_ptr<WindowUICache> pWindowUICache,
                                             std::unique_ptr<TemplateCache> pTemplateCache)
    : windowUICache(std::move(pWindowUICache)), templateCache(std::move(pTemplateCache)) {
  if (engine::SceneManager::GetSceneByName(PROVIDER_SCENE_NAME).IsValid()) {
    Debug::LogError(DEBUG_FILTER, "A window asset provider exists already: this one is not set up and refuses its work.");
    return;
  }
  assetScene = engine::SceneManager::CreateScene(PROVIDER_SCENE_NAME);
  engine::GameObject* host = engine::GameObject::Create("WindowUIAssetProviderRoutines");
  routineHost = host->AddComponent<library::SceneComponentBase>();
  engine::SceneManager::MoveGameObjectToScene(host, assetScene);
  sceneLoaderHandle = std::make_shared<AssetProviderSceneLoaderHandle>();
  windowUICache->Init(assetScene, routineHost.Get(), sceneLoaderHandle);
  templateCache->Init(assetScene, routineHost.Get(), sceneLoaderHandle);
  isSetUp = true;
}

WindowUIAssetProvider::~WindowUIAssetProvider() {
  if (sceneLoaderHandle) sceneLoaderHandle->Dispose();
  // The caches' routines run on the host: they end with it.
  if (engine::Engine::Current() != nullptr) {
    if (library::SceneComponentBase* host = routineHost.Get()) engine::DestroyImmediate(host->gameObject());
  }
}

bool WindowUIAssetProvider::Refuse(const char* pOperation) const {
  if (isSetUp) return false;
  Debug::LogError(DEBUG_FILTER, fmt::format("{} refused: this window asset provider is not set up.", pOperation));
  return true;
}

void WindowUIAssetProvider::PreloadWindow(const std::string& pSceneName) {
  if (!Refuse("PreloadWindow")) windowUICache->PreloadAsset(pSceneName);
}

void WindowUIAssetProvider::GetWindow(const std::string& pSceneName, std::function<void(IWindowUI*)> pCallback,
                                      engine::Transform* pPoolReference) {
  if (Refuse("GetWindow")) {
    if (pCallback) pCallback(nullptr);
    return;
  }
  windowUICache->GetAsset(pSceneName, std::move(pCallback), pPoolReference);
}

void WindowUIAssetProvider::ReturnWindow(IWindowUI* pWindow) {
  if (pWindow == nullptr || pWindow->HasBeenDestroyed()) return;
  const auto data = pWindow->WindowData();
  if (!data || !data->EnablePooling() || !isSetUp) {
    engine::Destroy(pWindow->sceneObject());
    return;
  }
  pWindow->StackSetActive(false);
  windowUICache->ReturnAsset(pWindow->sceneObject()->name(), pWindow);
  pWindow->ReturnToWindowPool();
}

bool WindowUIAssetProvider::HasWindowTemplate(const std::string& pSceneName) const {
  return isSetUp && windowUICache->HasTemplate(pSceneName);
}

void WindowUIAssetProvider::MakeAdditionalCachedWindows(const std::string& pSceneName, int32_t pAmount) {
  if (!Refuse("MakeAdditionalCachedWindows")) windowUICache->SpawnAdditionalCache(pSceneName, pAmount);
}

void WindowUIAssetProvider::PreloadTemplate(const std::string& pTemplateName) {
  if (!Refuse("PreloadTemplate")) templateCache->PreloadAsset(pTemplateName);
}

void WindowUIAssetProvider::GetTemplate(const std::string& pTemplateName,
                                        std::function<void(engine::GameObject*)> pCallback) {
  if (Refuse("GetTemplate")) {
    if (pCallback) pCallback(nullptr);
    return;
  }
  templateCache->GetAsset(pTemplateName, std::move(pCallback), nullptr);
}

void WindowUIAssetProvider::ReturnTemplate(engine::GameObject* pTemplate) {
  if (pTemplate != nullptr && !pTemplate->IsDestroyed()) engine::Destroy(pTemplate);
}

bool WindowUIAssetProvider::HasTemplateTemplate(const std::string& pTemplateName) const {
  return isSetUp && templateCache->HasTemplate(pTemplateName);
}

void WindowUIAssetProvider::MakeAdditionalCachedTemplates(const std::string& pTemplateName, int32_t pAmount) {
  if (!Refuse("MakeAdditionalCachedTemplates")) templateCache->SpawnAdditionalCache(pTemplateName, pAmount);
}

void WindowUIAssetProvider::Clear() {
  if (Refuse("Clear")) return;
  windowUICache->Clear();
  templateCache->Clear();
}

}  // namespace vyk::quillon
