/*
 * Loads asset bundles by name together with the bundles they depend on, counts their users and
 * reads assets out of them. One static state holds the base location, the manifest, the loaded
 * bundles and a list of running operations. A load call queues a fetch if needed and then an asset
 * operation; UpdateOperations, run once per frame, stores finished fetches and lets the asset
 * operation start reading once its bundle and dependencies are there. The base location has to be
 * set before the manifest, because changing it drops the manifest, and ordinary loads are refused
 * without one.
 */
#include "assets/bundles/AssetBundleManager.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "log/Debug.h"
#include "platform/engine/Application.h"
#include "platform/engine/AssetFiles.h"
#include "platform/engine/BundleIndex.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

namespace fs = std::filesystem;

namespace {

constexpr const char* FILTER = "AssetManager";

// No lock guards this, so everything that touches it belongs on one thread; the readers handed to
// the task runner do not use it.
struct LoaderState {
  AssetBundleManager::LogMode logMode = AssetBundleManager::LogMode::All;
  std::string baseDownloadingUrl;
  std::vector<std::string> activeVariants;
  std::optional<engine::AssetBundleManifest> manifest;
  std::map<std::string, std::shared_ptr<LoadedAssetBundle>> loadedAssetBundles;
  // Text of each failed fetch by bundle name. Entries stay until SetBaseDownloadingURL, Reset or
  // Clear removes them, and GetLoadedAssetBundle looks here first.
  std::map<std::string, std::string> downloadingErrors;
  std::vector<std::string> downloadingBundles;
  std::vector<std::shared_ptr<AssetBundleLoadOperation>> inProgressOperations;
  // Filled by LoadDependencies under the dependent bundle's name. The listed names are already
  // remapped, so they match the keys of loadedAssetBundles.
  std::map<std::string, std::vector<std::string>> dependencies;
  engine::Ref<engine::GameObject> parentSceneObject;
  std::shared_ptr<engine::BundleCache> cache;
  std::shared_ptr<library::ITaskRunner> runner;
};

LoaderState& State() {
  static LoaderState state;
  return state;
}

// The host component: advances the operations once per frame.
class AssetBundleManagerHost final : public engine::Component {
 public:
  void Update() override { AssetBundleManager::UpdateOperations(); }
};

// A bundle folder of the device used where it lies; done from the first look after the call
// that made it, so that loads in the same frame share it.
class LocalFolderFetch final : public BundleFetch {
 public:
  explicit LocalFolderFetch(fs::path pFolder) : folder(std::move(pFolder)) {}
  bool IsDone() const override {
    if (!looked) {
      looked = true;
      return false;
    }
    return true;
  }
  std::string Error() const override {
    std::error_code error;
    return fs::is_directory(folder, error) ? std::string() : "no bundle at '" + folder.generic_string() + "'";
  }
  std::optional<fs::path> Folder() const override {
    if (!Error().empty()) return std::nullopt;
    return folder;
  }

 private:
  fs::path folder;
  mutable bool looked = false;
};

// A fetch through the engine's bundle cache at the manifest's hash. A location that is a folder of
// the device (the built-in bundles) and cannot be cached (no index, another hash) serves where it
// lies, as it would without a cache.
class CacheFetch final : public BundleFetch {
 public:
  CacheFetch(std::shared_ptr<engine::BundleCache> pCache, const std::string& pUrl, std::string pName, std::string pHash)
      : cache(std::move(pCache)), name(std::move(pName)), hash(std::move(pHash)),
        request(cache->CacheOrDownload(pUrl, name, hash)), local(pUrl) {}
  ~CacheFetch() override {
    // An unfinished fetch is given up in the cache, for example when Clear drops the running
    // operations; the shared pointer keeps the cache alive for this call.
    if (!request->IsDone()) cache->Abandon(request);
  }
  bool IsDone() const override { return request->IsDone(); }
  std::string Error() const override {
    // Asked first, because a usable folder outweighs a failed cache request: built-in bundles that
    // could not be cached still count as found.
    if (Folder()) return std::string();
    if (!request->error().empty()) return request->error();
    return "the bundle cache holds no entry for '" + name + "'";
  }
  std::optional<fs::path> Folder() const override {
    if (request->error().empty()) {
      if (auto cached = cache->CachedFolder(name, hash)) return cached;
    }
    std::error_code error;
    if (fs::is_directory(local, error)) return local;
    return std::nullopt;
  }

 private:
  // Declaration order matters: members are initialised in it, and request is built from cache,
  // name and hash after the parameters have been moved into them.
  std::shared_ptr<engine::BundleCache> cache;
  std::string name, hash;
  std::shared_ptr<engine::BundleCache::Request> request;
  fs::path local;
};

// The asset of that name (and kind, when one is asked for), as a list of at most one.
AssetBundleReadResult ReadOne(const fs::path& pFolder, const std::string& pName, std::optional<engine::AssetKind> pKind) {
  // Runs on the task runner when one is set, so it touches no loader state and returns error texts
  // for Finish to log. An asset that is missing or of another kind gives an empty list without an
  // error.
  AssetBundleReadResult result;
  try {
    if (auto file = engine::FindAssetFile(pFolder, pName)) {
      auto asset = engine::ReadAsset(*file);
      if (!pKind || asset->kind() == *pKind) result.assets.push_back(std::move(asset));
    }
  } catch (const std::exception& error) {
    result.errors.push_back(error.what());
  }
  return result;
}

// Every asset of the bundle (of the kind, when one is asked for); a file that cannot be read
// fails the whole read.
AssetBundleReadResult ReadAll(const fs::path& pFolder, const std::string&, std::optional<engine::AssetKind> pKind) {
  AssetBundleReadResult result;
  try {
    for (const auto& file : engine::AssetFilesOf(pFolder)) {
      // The kind is judged from the extension before reading, so a broken file of another kind
      // cannot fail the read; ReadOne compares the kind after reading instead.
      if (pKind && engine::KindOfExtension(file.extension().string()) != *pKind) continue;
      result.assets.push_back(engine::ReadAsset(file));
    }
  } catch (const std::exception& error) {
    result.errors.push_back(error.what());
    // Files read before the failure are dropped as well, so GetAssets does not hand out part of a
    // bundle.
    result.assets.clear();
    result.failed = true;
  }
  return result;
}

// The part of a bundle name before its first ".", and the variant after it.
std::string BaseName(const std::string& pName) { return pName.substr(0, pName.find('.')); }

}  // namespace

void LoadedAssetBundle::OnUnload() {
  // The flag sits in the shared bundle object, so anyone still holding it can see the unload;
  // AssetBundleReadState::Update checks it before reading.
  if (m_AssetBundle) m_AssetBundle->unloaded = true;
  if (unload) unload();
}

// Polls IsDone once per frame but does not advance the operation list; UpdateOperations has to run
// too, through the host or AdvanceWithoutHost. For asset operations this polling is also what
// collects a background result.
engine::Routine AssetBundleLoadOperation::AsRoutine() {
  while (!IsDone()) co_await engine::WaitForNextFrame{};
}

// The result says whether to keep the operation in the list: true means still downloading. The
// done flag lets FinishDownload run only once, as it gives up the request.
bool AssetBundleDownloadOperation::Update() {
  if (!done && downloadIsDone()) {
    FinishDownload();
    done = true;
  }
  return !done;
}

AssetBundleDownloadFromWebOperation::AssetBundleDownloadFromWebOperation(std::string pName,
                                                                         std::unique_ptr<BundleFetch> pRequest,
                                                                         std::string pUrl)
    : AssetBundleDownloadOperation(std::move(pName)), m_WebRequest(std::move(pRequest)), m_Url(std::move(pUrl)) {
  if (!m_WebRequest) throw std::invalid_argument("AssetBundleDownloadFromWebOperation needs a request");
}

// Leaves either a bundle or a non-empty error, which ProcessFinishedOperation relies on: it looks
// at the error alone to choose. A fetch that reports no error but has no folder is therefore
// turned into an error.
void AssetBundleDownloadFromWebOperation::FinishDownload() {
  error = m_WebRequest->Error();
  if (error.empty()) {
    if (auto folder = m_WebRequest->Folder()) {
      assetBundle = std::make_shared<LoadedAssetBundle>(
          std::make_shared<EngineAssetBundle>(EngineAssetBundle{assetBundleName, *folder, false}));
    } else {
      error = assetBundleName + " is not a valid asset bundle.";
    }
  }
  m_WebRequest.reset();
}

// --- the asset operations ---------------------------------------------------------------------

bool AssetBundleReadState::Update(Reader pRead, const std::string& pAsset) {
  // True keeps the operation waiting in the list, false takes it off. Anything already started,
  // finished or refused needs no further step, so the reference below is counted at most once.
  if (m_Request || m_Reading || !m_DownloadingError.empty()) return false;
  auto bundle = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
  if (bundle) {
    // Set when the load call found the bundle still downloading: there was no object to count on
    // then, so this user is added now.
    if (m_shouldIncrementCounter) ++bundle->m_ReferencedCount;
    if (bundle->m_AssetBundle->unloaded) {
      m_Request = AssetBundleRequest{true, {}, false};
      return false;
    }
    const fs::path folder = bundle->m_AssetBundle->folder;
    if (auto runner = AssetBundleManager::TaskRunner()) {
      // The task gets copies of the folder, name and kind and no pointer to this object, so it
      // does not depend on the operation staying alive. Returning false below takes the operation
      // off the list with the read still running; IsDone collects the result.
      m_Reading = runner->RunTask([pRead, folder, pAsset, kind = m_Type] { return pRead(folder, pAsset, kind); });
    } else {
      Finish(pRead(folder, pAsset, m_Type));
    }
    return false;
  }
  // A failed fetch (of the bundle or a dependency) ends the operation: it leaves the list.
  return m_DownloadingError.empty();
}

void AssetBundleReadState::Finish(AssetBundleReadResult pResult) {
  for (const auto& error : pResult.errors) AssetBundleManager::Log(true, error);
  m_Request = AssetBundleRequest{true, std::move(pResult.assets), pResult.failed};
}

// Has effects besides answering: it logs a failed fetch once, however often it is polled, and
// moves a finished background read into m_Request. With a task runner the assets therefore do not
// appear until someone calls IsDone.
bool AssetBundleReadState::IsDone() {
  if (!m_Request && !m_Reading && !m_DownloadingError.empty()) {
    if (!errorLogged) AssetBundleManager::Log(true, m_DownloadingError);
    errorLogged = true;
    return true;
  }
  if (m_Reading && m_Reading->IsFinished()) {
    // Taken out before Result() can throw, so the task is asked once; an exception becomes a
    // failed result.
    auto reading = std::exchange(m_Reading, nullptr);
    try {
      Finish(reading->Result());
    } catch (const std::exception& error) {
      Finish(AssetBundleReadResult{{}, {error.what()}, true});
    }
  }
  return m_Request && m_Request->isDone;
}

AssetBundleLoadAssetOperationFull::AssetBundleLoadAssetOperationFull(std::string pBundle, std::string pAsset,
                                                                     std::optional<engine::AssetKind> pKind,
                                                                     bool pShouldIncrementCounter, std::string pRefusal)
    : m_AssetName(std::move(pAsset)),
      read(std::move(pBundle), pKind, pShouldIncrementCounter, std::move(pRefusal)) {}

bool AssetBundleLoadAssetOperationFull::Update() { return read.Update(&ReadOne, m_AssetName); }

bool AssetBundleLoadAssetOperationFull::IsDone() { return read.IsDone(); }

std::shared_ptr<engine::Asset> AssetBundleLoadAssetOperationFull::GetLoadedAsset() {
  const auto& request = read.Request();
  // Null covers a read that is still running, a failed fetch, a missing asset and one of another
  // kind; IsDone tells the first apart.
  if (!request || !request->isDone || request->assets.empty()) return nullptr;
  return request->assets.front();
}

AssetBundleLoadAllAssetsOperationFull::AssetBundleLoadAllAssetsOperationFull(std::string pBundle,
                                                                             std::optional<engine::AssetKind> pKind,
                                                                             bool pShouldIncrementCounter,
                                                                             std::string pRefusal)
    : read(std::move(pBundle), pKind, pShouldIncrementCounter, std::move(pRefusal)) {}

bool AssetBundleLoadAllAssetsOperationFull::Update() { return read.Update(&ReadAll, {}); }

bool AssetBundleLoadAllAssetsOperationFull::IsDone() { return read.IsDone(); }

std::optional<std::vector<std::shared_ptr<engine::Asset>>> AssetBundleLoadAllAssetsOperationFull::GetAssets() {
  const auto& request = read.Request();
  // No value means unfinished or failed; a bundle without matching assets gives an empty list
  // instead.
  if (!request || !request->isDone || request->failed) return std::nullopt;
  return request->assets;
}

std::optional<std::string> Utility::GetPlatformName() {
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android: return std::string("Android");
    case engine::RuntimePlatform::IPhonePlayer: return std::string("iOS");
    case engine::RuntimePlatform::WindowsPlayer: return std::string("Windows");
    case engine::RuntimePlatform::OSXPlayer: return std::string("OSX");
    case engine::RuntimePlatform::LinuxPlayer: return std::string("Linux");
    default: return std::nullopt;
  }
}

// --- the loader --------------------------------------------------------------------------------

void AssetBundleManager::SetLogMode(LogMode pMode) { State().logMode = pMode; }
void AssetBundleManager::SetBaseDownloadingURL(std::string pUrl) {
  auto& state = State();
  // Setting the same location again keeps everything loaded. A new one also drops the manifest, so
  // SetAssetBundleManifestObject has to follow before ordinary loads are accepted.
  if (pUrl == state.baseDownloadingUrl) return;
  // The bundles, failures and manifest of the old location are not those of the new one.
  for (auto& [name, bundle] : state.loadedAssetBundles) bundle->OnUnload();
  state.loadedAssetBundles.clear();
  state.downloadingErrors.clear();
  state.dependencies.clear();
  state.manifest.reset();
  state.baseDownloadingUrl = std::move(pUrl);
}
const std::string& AssetBundleManager::BaseDownloadingURL() { return State().baseDownloadingUrl; }
void AssetBundleManager::SetBundleCache(std::shared_ptr<engine::BundleCache> pCache) { State().cache = std::move(pCache); }
void AssetBundleManager::SetTaskRunner(std::shared_ptr<library::ITaskRunner> pRunner) {
  State().runner = std::move(pRunner);
}
const std::shared_ptr<library::ITaskRunner>& AssetBundleManager::TaskRunner() { return State().runner; }
const std::optional<engine::AssetBundleManifest>& AssetBundleManager::AssetBundleManifestObject() {
  return State().manifest;
}
void AssetBundleManager::SetAssetBundleManifestObject(std::optional<engine::AssetBundleManifest> pManifest) {
  State().manifest = std::move(pManifest);
}
void AssetBundleManager::SetActiveVariants(std::vector<std::string> pVariants) {
  State().activeVariants = std::move(pVariants);
}

void AssetBundleManager::Log(bool pIsError, const std::string& pText) {
  if (pIsError) {
    Debug::LogError(FILTER, "[AssetBundleManager] " + pText);
  } else if (State().logMode == LogMode::All) {
    Debug::Log(FILTER, "[AssetBundleManager] " + pText);
  }
}

void AssetBundleManager::InitializeHostObject() {
  auto& state = State();
  // One host is enough: a second would run UpdateOperations twice per frame.
  if (state.parentSceneObject) return;
  engine::GameObject* host = engine::GameObject::Create(HOST_OBJECT_NAME);
  host->AddComponent<AssetBundleManagerHost>();
  engine::DontDestroyOnLoad(host);
  state.parentSceneObject = host;
}

engine::GameObject* AssetBundleManager::HostObject() { return State().parentSceneObject.Get(); }

// Only the part before the first dot is compared, and the match that stands earliest among the
// active variants wins. With active variants "hd", "sd" and bundles "hero.sd", "hero.hd", the
// first gets rank 1 and the second rank 0, so "hero" becomes "hero.hd", and so does "hero.sd".
// Without an active match the first variant in manifest order is used, and a name without variants
// stays as it is.
std::string AssetBundleManager::RemapVariantName(const std::string& pName) {
  const auto& state = State();
  if (!state.manifest) return pName;
  const std::string base = BaseName(pName);
  std::optional<std::string> first;
  std::optional<std::pair<size_t, std::string>> best;
  for (const auto& bundle : state.manifest->GetAllAssetBundles()) {
    const size_t dot = bundle.find('.');
    if (dot == std::string::npos || bundle.substr(0, dot) != base) continue;
    if (!first) first = bundle;
    const std::string variant = bundle.substr(dot + 1);
    auto active = std::find(state.activeVariants.begin(), state.activeVariants.end(), variant);
    if (active == state.activeVariants.end()) continue;
    const size_t rank = static_cast<size_t>(active - state.activeVariants.begin());
    if (!best || rank < best->first) best = std::pair{rank, bundle};
  }
  if (best) return best->second;
  if (first) {
    Log(false, "Ambigious asset bundle variant chosen because there was no matching active variant: " + *first);
    return *first;
  }
  return pName;
}

BundlePreLoadState AssetBundleManager::LoadAssetBundle(const std::string& pName, bool pIsLoadingAssetBundleManifest) {
  Log(false, std::string("Loading Asset Bundle ") + (pIsLoadingAssetBundleManifest ? "Manifest: " : ": ") + pName);
  if (!pIsLoadingAssetBundleManifest && !State().manifest) {
    Log(true, NO_MANIFEST_ERROR);
    return BundlePreLoadState::NotApplicable;
  }
  const BundlePreLoadState state = LoadAssetBundleInternal(pName, pIsLoadingAssetBundleManifest);
  // Only the call that starts the fetch requests the dependencies; Loaded and Loading leave the
  // existing record alone.
  if (state == BundlePreLoadState::WillLoad && !pIsLoadingAssetBundleManifest) LoadDependencies(pName);
  return state;
}

BundlePreLoadState AssetBundleManager::LoadAssetBundleInternal(const std::string& pName,
                                                               bool pIsLoadingAssetBundleManifest) {
  // Expects a manifest unless the manifest bundle itself is loading; LoadAssetBundle and
  // LoadDependencies check that beforehand. Loaded counts the caller at once, Loading counts
  // nothing here, and WillLoad has queued a new fetch.
  auto& state = State();
  if (auto it = state.loadedAssetBundles.find(pName); it != state.loadedAssetBundles.end()) {
    ++it->second->m_ReferencedCount;
    return BundlePreLoadState::Loaded;
  }
  if (std::find(state.downloadingBundles.begin(), state.downloadingBundles.end(), pName) !=
      state.downloadingBundles.end()) {
    return BundlePreLoadState::Loading;
  }
  std::string url = state.baseDownloadingUrl;
  // Testing for empty first keeps back() off an empty string. Base "data/b" and base "data/b/"
  // both give "data/b/maps" for "maps".
  if (url.empty() || url.back() != '/') url += '/';
  url += pName;
  std::unique_ptr<BundleFetch> request;
  if (!engine::IsSafeBundleName(pName)) {
    // An outside name that would leave the base location: a fetch that fails at once.
    request = std::make_unique<LocalFolderFetch>(fs::path());
  } else if (const std::string hash = pIsLoadingAssetBundleManifest ? std::string() : state.manifest->GetAssetBundleHash(pName);
             !hash.empty() && state.cache && !state.cache->Folder().empty()) {
    // Caching needs a hash and a cache with a folder. The manifest bundle has no hash here and,
    // like a bundle the manifest gives none for, is opened in place.
    request = std::make_unique<CacheFetch>(state.cache, url, pName, hash);
  } else {
    request = std::make_unique<LocalFolderFetch>(fs::path(url));
  }
  // Queued before the caller adds its asset operation, so within one pass of UpdateOperations a
  // finished fetch is stored before that operation looks for it.
  state.inProgressOperations.push_back(
      std::make_shared<AssetBundleDownloadFromWebOperation>(pName, std::move(request), url));
  state.downloadingBundles.push_back(pName);
  return BundlePreLoadState::WillLoad;
}

void AssetBundleManager::LoadDependencies(const std::string& pName) {
  auto& state = State();
  if (!state.manifest) {
    Log(true, NO_MANIFEST_ERROR);
    return;
  }
  std::vector<std::string> dependencies = state.manifest->GetAllDependencies(pName);
  if (dependencies.empty()) return;
  for (auto& dependency : dependencies) dependency = RemapVariantName(dependency);
  state.dependencies[pName] = dependencies;
  // These go through the internal call, so a dependency's own dependencies are not looked up;
  // whatever has to be loaded must be in the manifest's list.
  for (const auto& dependency : dependencies) LoadAssetBundleInternal(dependency, false);
}

std::shared_ptr<AssetBundleLoadAssetOperation> AssetBundleManager::LoadAssetAsync(const std::string& pBundle,
                                                                                   const std::string& pAsset,
                                                                                   std::optional<engine::AssetKind> pKind) {
  Log(false, "Loading " + pAsset + " from " + pBundle + " bundle");
  const std::string bundle = RemapVariantName(pBundle);
  const BundlePreLoadState state = LoadAssetBundle(bundle);
  if (state == BundlePreLoadState::NotApplicable) {
    // Refused: done at once with nothing, never left in progress.
    return std::make_shared<AssetBundleLoadAssetOperationFull>(bundle, pAsset, pKind, false, NO_MANIFEST_ERROR);
  }
  // Loaded was counted in LoadAssetBundleInternal and WillLoad leads to a fresh object, so only
  // Loading asks the operation to add its reference when the bundle arrives.
  auto operation = std::make_shared<AssetBundleLoadAssetOperationFull>(bundle, pAsset, pKind,
                                                                       state == BundlePreLoadState::Loading);
  State().inProgressOperations.push_back(operation);
  return operation;
}

std::shared_ptr<AssetBundleLoadAllAssetsOperation> AssetBundleManager::LoadAllAssetsAsync(
    const std::string& pBundle, std::optional<engine::AssetKind> pKind) {
  Log(false, "Loading all assets from " + pBundle + " bundle");
  const std::string bundle = RemapVariantName(pBundle);
  const BundlePreLoadState state = LoadAssetBundle(bundle);
  if (state == BundlePreLoadState::NotApplicable) {
    return std::make_shared<AssetBundleLoadAllAssetsOperationFull>(bundle, pKind, false, NO_MANIFEST_ERROR);
  }
  auto operation =
      std::make_shared<AssetBundleLoadAllAssetsOperationFull>(bundle, pKind, state == BundlePreLoadState::Loading);
  State().inProgressOperations.push_back(operation);
  return operation;
}

std::shared_ptr<LoadedAssetBundle> AssetBundleManager::GetLoadedAssetBundle(const std::string& pName,
                                                                            std::string& pError) {
  // Null has two meanings: with pError set the load has failed, with pError untouched something is
  // still missing and the caller may ask again. A loaded bundle is withheld until its recorded
  // dependencies are loaded too, and a failed dependency fails it.
  auto& state = State();
  if (auto error = state.downloadingErrors.find(pName); error != state.downloadingErrors.end()) {
    pError = error->second;
    return nullptr;
  }
  auto it = state.loadedAssetBundles.find(pName);
  if (it == state.loadedAssetBundles.end()) return nullptr;
  if (auto dependencies = state.dependencies.find(pName); dependencies != state.dependencies.end()) {
    for (const auto& dependency : dependencies->second) {
      if (auto error = state.downloadingErrors.find(dependency); error != state.downloadingErrors.end()) {
        pError = error->second;
        return nullptr;
      }
      if (!state.loadedAssetBundles.contains(dependency)) return nullptr;
    }
  }
  return it->second;
}

void AssetBundleManager::UpdateOperations() {
  auto& operations = State().inProgressOperations;
  for (size_t i = 0; i < operations.size();) {
    // The copy keeps the operation alive after it leaves the list, since ProcessFinishedOperation
    // still reads it. The index stays put after an erase because the next operation has moved
    // there.
    auto operation = operations[i];
    if (operation->Update()) {
      ++i;
      continue;
    }
    operations.erase(operations.begin() + static_cast<std::ptrdiff_t>(i));
    ProcessFinishedOperation(*operation);
  }
}

void AssetBundleManager::ProcessFinishedOperation(AssetBundleLoadOperation& pOperation) {
  auto* download = dynamic_cast<AssetBundleDownloadOperation*>(&pOperation);
  if (download == nullptr) return;
  auto& state = State();
  if (download->error.empty()) {
    state.loadedAssetBundles[download->assetBundleName] = download->assetBundle;
  } else {
    state.downloadingErrors[download->assetBundleName] = "Failed downloading bundle " + download->assetBundleName +
                                                          " from " + download->GetSourceURL() + ": " + download->error;
  }
  // Done on failure too: a name left here would make later requests answer Loading for a fetch
  // that is over.
  std::erase(state.downloadingBundles, download->assetBundleName);
}

void AssetBundleManager::UnloadAssetBundle(const std::string& pName) {
  const std::string name = RemapVariantName(pName);
  // Released before its dependencies, because GetLoadedAssetBundle reports the bundle as missing
  // once a recorded dependency is gone, and it would then not be released.
  UnloadAssetBundleInternal(name);
  auto& dependencies = State().dependencies;
  if (auto it = dependencies.find(name); it != dependencies.end()) {
    // Moved out first, as the names must survive the erase for the loop.
    const auto held = std::move(it->second);
    dependencies.erase(it);
    for (const auto& dependency : held) UnloadAssetBundleInternal(dependency);
  }
}

void AssetBundleManager::UnloadAssetBundleInternal(const std::string& pName) {
  std::string error;
  auto bundle = GetLoadedAssetBundle(pName, error);
  if (!bundle) return;
  if (--bundle->m_ReferencedCount > 0) return;
  bundle->OnUnload();
  State().loadedAssetBundles.erase(pName);
  Log(false, pName + " has been unloaded successfully");
}

std::vector<std::string> AssetBundleManager::LoadedBundleNames() {
  std::vector<std::string> names;
  for (const auto& [name, bundle] : State().loadedAssetBundles) names.push_back(name);
  return names;
}

void AssetBundleManager::AdvanceWithoutHost() {
  // With a host, its Update already does this step; running it here as well would advance the
  // operations twice per frame.
  if (HostObject() == nullptr) UpdateOperations();
}

engine::Routine AssetBundleManager::Reset() {
  // Waits for the list to run dry, because a download finishing after the clearing below would put
  // its bundle back. Reads already handed to the task runner have left the list and are not waited
  // for. Base location, variants, cache, runner and host are kept.
  while (!State().inProgressOperations.empty()) {
    AdvanceWithoutHost();
    if (State().inProgressOperations.empty()) break;
    co_await engine::WaitForNextFrame{};
  }
  auto& state = State();
  for (auto& [name, bundle] : state.loadedAssetBundles) bundle->OnUnload();
  state.loadedAssetBundles.clear();
  state.manifest.reset();
  // A bundle loaded again after the reset fetches anew: old failures and dependency records
  // would otherwise fail or misrelease it.
  state.downloadingErrors.clear();
  state.dependencies.clear();
}

size_t AssetBundleManager::InProgressCount() { return State().inProgressOperations.size(); }

// Zero also stands for a bundle that is unknown, failed or still downloading.
int32_t AssetBundleManager::ReferenceCount(const std::string& pName) {
  const auto& loaded = State().loadedAssetBundles;
  auto it = loaded.find(pName);
  return it == loaded.end() ? 0 : it->second->m_ReferencedCount;
}

// Replaces all state at once, the settings included. Unlike Reset it does not wait for operations
// and does not call OnUnload on the loaded bundles.
void AssetBundleManager::Clear() { State() = LoaderState{}; }

}  // namespace vyk::quillon
