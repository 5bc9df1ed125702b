#pragma once
// WindowUIAssetProvider: turns a window's scene name, or a template's built-in resource path, into
// a live, inactive instance. Each name is loaded once and kept as an inactive template in the
// provider's own scene "WindowUIAssetProvider"; every request gets a copy of it, or a pooled spare
// of a closed window whose data enables pooling (preferably one parented to the asking stack).
//
// The two caches share one design (AssetProviderCacheBase<T>): per name, entry 0 is the template
// and further entries are spares; callbacks wait per name while its load is in flight (one load
// at a time per name; a null callback stands for a preload). Window scenes are loaded additively
// through one AssetProviderSceneLoaderHandle (one loaded scene answers one request of its name,
// first in, first out), their first root carrying an IWindowUI is moved into the provider's
// scene and the loaded scene is unloaded. Templates come from engine::Resources::LoadTemplateAsync.
//
// Guarantees:
//   - Callbacks run on the main thread: inside the call when the name is cached, else later from a
//     routine on the provider's routine host.
//   - A load that fails (the scene is missing or fails, no root carries the cached kind, no such
//     template) answers every waiting request with null and forgets the name, so that a later
//     request loads it again; the failure is logged once per name (not for a window scene the
//     engine knows as not built yet: the engine counts those). Other names are not affected.
//   - A spare whose scene object was destroyed while pooled is dropped, never handed out.
//   - Only one provider may exist in a process: a second one (the provider scene exists already) is
//     not set up, and its operations are refused with a logged error (requests are answered null).
//   - Clear destroys the templates and spares and drops waiting callbacks uncalled.
//   - Every cached window template carries a WindowUIExecutionHelper (one is added to a template
//     whose scene placed none), so every window the provider hands out relays through its own.
//   - Every cached window template takes taps: a GraphicRaycaster on its root, an image (clear, a
//     raycast target) on each control that has none, and a place of its own on the screen for each
//     control its builder did not place (MakeTappable), so a tap at a control's point reaches it
//     unless something drawn above it lies there.
//
// Main thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/runtime/SceneComponentBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "ui/windows/stack/WindowUITypes.h"

namespace vyk::quillon {

// Matches the engine's scene-loaded event to the load request that started it.
class AssetProviderSceneLoaderHandle {
 public:
  using LoadedCallback = std::function<void(engine::Scene)>;
  using FailedCallback = std::function<void(const std::string& pSceneName, const std::string& pError)>;

  AssetProviderSceneLoaderHandle();
  ~AssetProviderSceneLoaderHandle();
  AssetProviderSceneLoaderHandle(const AssetProviderSceneLoaderHandle&) = delete;
  AssetProviderSceneLoaderHandle& operator=(const AssetProviderSceneLoaderHandle&) = delete;

  // Every call starts its own additive load. A load that fails removes the oldest request of that
  // name and runs pFailed (when given).
  void LoadScene(const std::string& pSceneName, LoadedCallback pCallback, FailedCallback pFailed = nullptr);
  void Dispose();
  size_t PendingRequests(const std::string& pSceneName) const;

 private:
  struct Request {
    LoadedCallback loaded;
    FailedCallback failed;
  };
  void OnSceneLoad(engine::Scene pScene);

  std::map<std::string, std::vector<Request>, std::less<>> sceneRequests;
  int subscription = 0;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

template <class T>
class AssetProviderCacheBase {
 public:
  using Callback = std::function<void(T*)>;

  virtual ~AssetProviderCacheBase() = default;

  void Init(engine::Scene pAssetScene, library::SceneComponentBase* pRoutineHost,
            std::shared_ptr<AssetProviderSceneLoaderHandle> pSceneLoaderHandle);
  bool IsInitialized() const { return initialized; }
  void PreloadAsset(const std::string& pAssetName);
  void GetAsset(const std::string& pAssetName, Callback pCallback, engine::Transform* pPoolReference);
  // Lists a spare under the name (no deactivation, no move).
  virtual void ReturnAsset(const std::string& pAssetName, T* pAsset);
  bool HasTemplate(const std::string& pAssetName) const { return assetCache.find(pAssetName) != assetCache.end(); }
  void SpawnAdditionalCache(const std::string& pAssetName, int32_t pAmount);
  virtual void Clear();
  // Entries listed under the name (the template and its spares); 0 when not cached.
  size_t CachedCount(const std::string& pAssetName) const;
  bool IsLoading(const std::string& pAssetName) const;

 protected:
  virtual void StartLoading(const std::string& /*pAssetName*/) {}
  virtual void OnAssetLoaded(const std::string& pAssetName, T* pAsset);
  virtual void ProvideAsset(T* pCachedAsset, const Callback& pCallback);
  virtual engine::GameObject* GetAssetRoot(T* pAsset) const = 0;
  // The cached kind on a fresh copy of a root.
  virtual T* FromCopy(engine::GameObject* pCopy) const = 0;
  void MoveToCache(const std::string& pAssetName, T* pAsset);
  // Answers every waiting request of the name with null and forgets the name (logged once unless
  // pLogged is false).
  void FailLoad(const std::string& pAssetName, const std::string& pWhy, bool pLogged = true);
  void StartRoutine(engine::Routine pRoutine);

  std::map<std::string, std::vector<engine::Ref<T>>, std::less<>> assetCache;
  std::map<std::string, std::vector<Callback>, std::less<>> assetRequests;
  engine::Scene assetScene;
  engine::Ref<library::SceneComponentBase> routineHost;
  std::shared_ptr<AssetProviderSceneLoaderHandle> sceneLoaderHandle;
  std::set<std::string, std::less<>> reportedFailures;
  bool initialized = false;
};

// Components of type T, loaded as scenes named by the asset name: the first root object that
// carries a T becomes the template; the loaded scene is then unloaded.
template <class T>
class SceneLoadedCache : public AssetProviderCacheBase<T> {
 protected:
  void StartLoading(const std::string& pAssetName) override;
  engine::GameObject* GetAssetRoot(T* pAsset) const override;
  T* FromCopy(engine::GameObject* pCopy) const override { return pCopy != nullptr ? pCopy->GetComponent<T>() : nullptr; }

 private:
  engine::Routine OnSceneLoadEnumerator(engine::Scene pScene);
};

// Windows, loaded as scenes.
class WindowUICache final : public SceneLoadedCache<IWindowUI> {
 public:
  // Tells the lists (UIArray) where the frame of cells lies and where a window's point stands once
  // shown, so that their rows keep clear of the cells.
  WindowUICache();
  // A window takes a player's taps: its root casts rays for the images below it (a raycaster is
  // added when the root has none), each of its controls without an image of its own gets a clear
  // one over its rectangle, its hit area, and each control its builder left where it was made (at
  // its parent's origin, with no layout group above it) gets a place of its own on the screen, a
  // cell that no other control of the templates loaded lately holds (pNextCell, the cache's next
  // cell, moves on). A window drawn in the 3D scene (a root world-space canvas) is left as it is.
  static void MakeTappable(engine::GameObject& pRoot, size_t& pNextCell);
  // Where a window's root stands once it is shown, in world space (which is screen space for the
  // screen's UI): a root screen canvas spans the screen around its centre; any other root stays
  // where it stands.
  static engine::Vector3 ShownPlace(const engine::GameObject& pRoot);

 protected:
  void OnAssetLoaded(const std::string& pAssetName, IWindowUI* pAsset) override;
  engine::GameObject* GetAssetRoot(IWindowUI* pAsset) const override;

 private:
  // The screen-edge cell the next unplaced control takes.
  size_t nextControlCell = 0;
};

// Templates, loaded from the built-in resources; a copy carries the resource's own name.
class TemplateCache final : public AssetProviderCacheBase<engine::GameObject> {
 protected:
  void StartLoading(const std::string& pAssetName) override;
  void ProvideAsset(engine::GameObject* pCachedAsset, const Callback& pCallback) override;
  engine::GameObject* GetAssetRoot(engine::GameObject* pAsset) const override;
  engine::GameObject* FromCopy(engine::GameObject* pCopy) const override { return pCopy; }

 private:
  engine::Routine OnResourceLoad(std::string pAssetName, std::shared_ptr<engine::Resources::TemplateRequest> pRequest);
};

class WindowUIAssetProvider {
 public:
  static constexpr const char* PROVIDER_SCENE_NAME = "WindowUIAssetProvider";
  static constexpr const char* DEBUG_FILTER = "WindowUI";

  WindowUIAssetProvider(std::unique_ptr<WindowUICache> pWindowUICache, std::unique_ptr<TemplateCache> pTemplateCache);
  // Both caches made here.
  WindowUIAssetProvider();
  ~WindowUIAssetProvider();
  WindowUIAssetProvider(const WindowUIAssetProvider&) = delete;
  WindowUIAssetProvider& operator=(const WindowUIAssetProvider&) = delete;

  // False for a provider made while another one's scene exists: it refuses every operation.
  bool IsSetUp() const { return isSetUp; }

  void PreloadWindow(const std::string& pSceneName);
  void GetWindow(const std::string& pSceneName, std::function<void(IWindowUI*)> pCallback,
                 engine::Transform* pPoolReference);
  // Destroys the window, or (pooling data) deactivates it, lists it as a spare and tears it down.
  void ReturnWindow(IWindowUI* pWindow);
  bool HasWindowTemplate(const std::string& pSceneName) const;
  void MakeAdditionalCachedWindows(const std::string& pSceneName, int32_t pAmount);
  void PreloadTemplate(const std::string& pTemplateName);
  void GetTemplate(const std::string& pTemplateName, std::function<void(engine::GameObject*)> pCallback);
  void ReturnTemplate(engine::GameObject* pTemplate);
  bool HasTemplateTemplate(const std::string& pTemplateName) const;
  void MakeAdditionalCachedTemplates(const std::string& pTemplateName, int32_t pAmount);
  void Clear();

  engine::Scene AssetScene() const { return assetScene; }
  const WindowUICache& Windows() const { return *windowUICache; }
  const TemplateCache& Templates() const { return *templateCache; }

 private:
  bool Refuse(const char* pOperation) const;

  engine::Scene assetScene;
  engine::Ref<library::SceneComponentBase> routineHost;
  std::shared_ptr<AssetProviderSceneLoaderHandle> sceneLoaderHandle;
  std::unique_ptr<WindowUICache> windowUICache;
  std::unique_ptr<TemplateCache> templateCache;
  bool isSetUp = false;
};

}  // namespace vyk::quillon
