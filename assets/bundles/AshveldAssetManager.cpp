/*
 * Finds, loads and releases asset bundles and the assets in them. Start-up reads the manifest,
 * sets up the bundle loader and then reads the mapping from asset to bundle, in that order, as
 * each step uses the one before. A load is a coroutine that shares a counted entry, keyed by
 * bundle and asset, with other requests for the same thing; StepLoads moves the coroutines on once
 * per frame and answers their tasks. Every successful load needs one matching unload. A reset
 * raises the generation, by which older coroutines know that the table no longer holds their
 * entry.
 */
#include "assets/bundles/AshveldAssetManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "assets/bundles/AshveldAssetOptions.h"
#include "assets/bundles/AssetBundleManager.h"
#include "assets/bundles/AssetBundleCacher.h"
#include "codec/tables/TableCodec.h"
#include "core/BoundedJson.h"
#include "log/Debug.h"
#include "platform/engine/AssetFiles.h"
#include "platform/engine/BundleIndex.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/StoredFile.h"

namespace vyk::quillon {

namespace fs = std::filesystem;

// A missing or malformed record gives nullopt, not an exception. A missing buildId leaves the
// default, and a commitSHA that is not a string is ignored, but a bad buildId rejects the whole
// record.
std::optional<GameBuildData> GameBuildData::LoadFromResources(const std::string& pFilename) {
  auto asset = engine::Resources::Load(pFilename);
  if (!asset) return std::nullopt;
  try {
    const auto document = library::BoundedJson::Parse<nlohmann::json>(asset->text(), 4);
    if (!document.is_object()) return std::nullopt;
    GameBuildData record;
    if (auto id = document.find("buildId"); id != document.end()) {
      if (!id->is_number_integer()) return std::nullopt;
      const auto value = id->get<int64_t>();
      // The number is read as 64 bits first, so that one like 3000000000, above the int32 maximum
      // of 2147483647, is refused instead of being cut down by the cast.
      if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
      record.BuildId = static_cast<int32_t>(value);
    }
    if (auto sha = document.find("commitSHA"); sha != document.end() && sha->is_string()) {
      record.CommitSHA = sha->get<std::string>();
    }
    return record;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void GameBuildData::SaveToResources(const std::string& pFilename, const GameBuildData& pData) {
  // One file of the resources folder itself: no folders, no parent or current folder.
  if (pFilename.empty() || pFilename == "." || pFilename == ".." || pFilename.find_first_of("/\\") != std::string::npos) {
    throw std::runtime_error("The build record's file name '" + pFilename + "' is not a plain file name");
  }
  const std::string& folder = engine::Resources::Folder();
  if (folder.empty()) throw std::runtime_error("There is no resources folder to write the build record to");
  // The ordered type keeps the insertion order, so buildId is written before commitSHA.
  nlohmann::ordered_json document;
  document["buildId"] = pData.BuildId;
  document["commitSHA"] = pData.CommitSHA;
  std::string error;
  if (!engine::StoredFile::Replace(fs::path(folder) / pFilename, document.dump(2), &error)) {
    throw std::runtime_error("The build record could not be written: " + error);
  }
}

const std::vector<MethodDeclaration<AshveldAssetManager>>& AshveldAssetManager::StartupMethods() {
  static const std::vector<MethodDeclaration<AshveldAssetManager>> table = {
      {"InitializeBundles", &AshveldAssetManager::InitializeBundles,
       InitializingMethodAttribute(JOB_NAME, InitializingFlag::ForceIgnoreLiveUpdate, 0), std::nullopt},
      {"UninitializeManager", &AshveldAssetManager::UninitializeManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::GameReset, std::numeric_limits<int32_t>::max())},
  };
  return table;
}

// A cache or runner that was set beforehand is kept. Either may remain null: without a cache no
// manifest is loaded, and without a runner the load methods throw.
void AshveldAssetManager::Inject(di::Container& pContainer) {
  if (!bundleCache) bundleCache = pContainer.TryResolve<engine::BundleCache>();
  if (!taskRunner) taskRunner = pContainer.TryResolve<library::ITaskRunner>();
  BaseGameManager::Inject(pContainer);
}

engine::Routine AshveldAssetManager::InitializeBundles() {
  if (!PrepareForInitialization()) co_return;
  // What Reset does, the initialisation state aside.
  co_await AssetBundleManager::Reset();
  ClearLoadedState();
  // The bundle loader: errors only, bundles from the built-in folder through the bundle cache,
  // stepped by its host object while an engine runs.
  AssetBundleManager::SetLogMode(AssetBundleManager::LogMode::JustErrors);
  if (engine::Engine::Current() != nullptr) AssetBundleManager::InitializeHostObject();
  // The error is held until the initialisation state has been put back, then goes on to whoever
  // awaits the start-up.
  std::exception_ptr failure;
  try {
    // PrepareLoader hands the manifest to the loader, and the mapping is itself read from a bundle
    // through that loader, so these three cannot change places.
    co_await LoadManifest();
    PrepareLoader();
    co_await LoadAssetMapping();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    ResetInitialization();
    std::rethrow_exception(failure);
  }
  FinishInitialization();
}

// Ends in one of three ways: no manifest at all, the cached manifest of the stored version, or the
// built-in one. The first is not an error; loadedManifest stays empty and bundles are then looked
// up as plain folders.
engine::Routine AshveldAssetManager::LoadManifest() {
  loadedManifest.reset();
  if (!bundleCache || options.builtInManifestUrl.empty()) {
    Debug::Log(DEBUG_FILTER, "No built-in bundle manifest: the client runs without asset bundles.");
    co_return;
  }
  const int32_t version = RetrieveStoredGameVersion();
  // A stored version of 0 means that no update was ever recorded, so the cache is not asked.
  if (version > 0) {
    if (auto cached = bundleCache->CachedManifest(options.platformName, version)) {
      loadedManifest = std::move(cached);
      Debug::Log(DEBUG_FILTER, "Bundle manifest of version " + std::to_string(version) + " loaded from the cache: " +
                                   std::to_string(loadedManifest->bundles.size()) + " bundles.");
      co_return;
    }
    Debug::LogWarning(DEBUG_FILTER, "The manifest of version " + std::to_string(version) +
                                        " is not in the bundle cache; the built-in manifest is used.");
  }
  auto request = bundleCache->DownloadManifest(options.builtInManifestUrl);
  while (!request->IsDone()) co_await engine::WaitForNextFrame{};
  // A request can end without an error text and still carry no manifest; both cases stop the
  // start-up.
  if (!request->error().empty() || !request->manifest()) {
    throw std::runtime_error("The bundle manifest '" + options.builtInManifestUrl + "' could not be loaded: " +
                             (request->error().empty() ? std::string("no manifest") : request->error()));
  }
  loadedManifest = request->manifest();
  Debug::Log(DEBUG_FILTER, "Bundle manifest loaded: " + std::to_string(loadedManifest->bundles.size()) + " bundles.");
}

namespace {

bool IsSafeName(const std::string& pName) { return engine::IsSafeBundleFileName(pName); }

// Bundle names from the mapping later become folder names in GetBundleFolder. One refused name
// rejects the whole mapping; a bundle without an asset list is accepted and skipped.
void CheckMappingNames(const data::AssetBundleNameMapping& pMapping) {
  for (const auto& [bundle, assets] : pMapping.bundleToAssetMapping) {
    if (!engine::IsSafeBundleName(bundle)) throw std::runtime_error("The asset mapping names an unsafe bundle '" + bundle + "'");
    if (!assets) continue;
    for (const auto& asset : *assets) {
      if (!IsSafeName(asset)) throw std::runtime_error("The asset mapping names an unsafe asset '" + asset + "'");
    }
  }
}

}  // namespace

// Prefers the mapping stored in its own bundle. If that bundle has no folder, the mapping is built
// from the folders instead; if the bundle exists but its mapping cannot be read, the start-up
// fails without falling back.
engine::Routine AshveldAssetManager::LoadAssetMapping() {
  if (GetBundleFolder(ASSET_MAPPING_BUNDLE_NAME)) {
    auto operation =
        AssetBundleManager::LoadAssetAsync(ASSET_MAPPING_BUNDLE_NAME, ASSET_MAPPING_NAME, engine::AssetKind::Text);
    while (!operation->IsDone()) {
      // Without a host object nothing else steps the loader here. The second check saves a frame
      // when this very step finishes the operation.
      AssetBundleManager::AdvanceWithoutHost();
      if (operation->IsDone()) break;
      co_await engine::WaitForNextFrame{};
    }
    // The mapping's bundle is not accounted: its reference goes back at once.
    AssetBundleManager::UnloadAssetBundle(ASSET_MAPPING_BUNDLE_NAME);
    const auto text = operation->GetAsset<engine::TextAsset>();
    if (!text) {
      throw std::runtime_error(std::string("The bundle '") + ASSET_MAPPING_BUNDLE_NAME + "' holds no '" +
                               ASSET_MAPPING_NAME + "'");
    }
    auto decoded = codec::DecodeTable<data::AssetBundleNameMapping>(text->bytes());
    if (!decoded) throw std::runtime_error("The asset mapping could not be read: " + decoded.error().message);
    data::AssetBundleNameMapping mapping = std::move(decoded).value();
    // The names are checked and the mapping initialised before it is assigned, so a failure leaves
    // the previous mapping as it was.
    CheckMappingNames(mapping);
    mapping.Initialize();
    assetToBundleMapping = std::move(mapping);
    Debug::Log(DEBUG_FILTER, "Asset mapping loaded: " + std::to_string(assetToBundleMapping->assetToBundleMapping.size()) +
                                 " assets in " + std::to_string(assetToBundleMapping->bundleToAssetMapping.size()) +
                                 " bundles.");
    co_return;
  }
  assetToBundleMapping = MappingFromFolders();
  Debug::Log(DEBUG_FILTER, "Asset mapping made from the bundle folders: " +
                               std::to_string(assetToBundleMapping->assetToBundleMapping.size()) + " assets in " +
                               std::to_string(assetToBundleMapping->bundleToAssetMapping.size()) + " bundles.");
}

// Runs at start-up and again before each new loader operation, so the loader has the current
// folder, cache and runner. The manifest is set only if the loader has none; a later call does not
// replace it.
void AshveldAssetManager::PrepareLoader() {
  AssetBundleManager::SetBaseDownloadingURL(options.bundleFolder);
  AssetBundleManager::SetBundleCache(bundleCache);
  AssetBundleManager::SetTaskRunner(taskRunner);
  if (!AssetBundleManager::AssetBundleManifestObject()) {
    // Without a manifest every bundle is the built-in folder of its name.
    AssetBundleManager::SetAssetBundleManifestObject(loadedManifest.value_or(engine::AssetBundleManifest{}));
  }
}

// Joins the bundles named in the manifest with the folders on disk. With a and b in the manifest
// and b and c on disk, the sorted list a, b, b, c becomes a, b, c. Names without a folder, and the
// folder named after the platform, are left out.
data::AssetBundleNameMapping AshveldAssetManager::MappingFromFolders() const {
  std::vector<std::string> bundles;
  if (loadedManifest) bundles = loadedManifest->GetAllAssetBundles();
  if (!options.bundleFolder.empty()) {
    std::error_code error;
    // The error codes keep a missing or unreadable folder from throwing; the loop just ends.
    for (fs::directory_iterator it(options.bundleFolder, error), end; !error && it != end; it.increment(error)) {
      std::error_code kind;
      if (it->is_directory(kind)) bundles.push_back(it->path().filename().string());
    }
  }
  std::sort(bundles.begin(), bundles.end());
  bundles.erase(std::unique(bundles.begin(), bundles.end()), bundles.end());
  data::AssetBundleNameMapping mapping;
  for (const auto& bundle : bundles) {
    const auto folder = GetBundleFolder(bundle);
    if (!folder || bundle == options.platformName) continue;
    std::vector<std::string> names;
    // Assets are known by file name without extension: hero.txt is listed as hero.
    for (const auto& file : engine::AssetFilesOf(*folder)) names.push_back(file.stem().string());
    mapping.bundleToAssetMapping.try_emplace(bundle, std::move(names));
  }
  mapping.Initialize();
  return mapping;
}

// Empties the table before it answers the waiting loads, so a callback that starts a new load
// meets a clean table and not an entry about to vanish. The copied pointers keep the old entries
// alive until their waiters have run. The coroutines themselves stay queued; at their next step
// they find their task finished and end.
void AshveldAssetManager::ClearLoadedState() {
  loadedManifest.reset();
  // Loads still waiting for an operation fail now: nothing would complete them after the reset.
  std::vector<std::shared_ptr<LoadedAssetData>> entries;
  loadedAssetsData.GetValues(entries);
  loadedAssetsData.Clear();
  loads->releases.clear();
  // Coroutines compare this number with the one they started with. After a reset the table may
  // hold a new entry under the same key, and an old load must neither fill it nor lower its count.
  ++generation;
  const auto reset = std::make_exception_ptr(std::runtime_error("The asset manager was reset during the load"));
  for (const auto& entry : entries) {
    // The exchange empties the list first, so no waiter can be called twice.
    for (const auto& waiter : std::exchange(entry->waiting, {})) waiter(reset);
  }
}

// The variant without waiting: loaded bundles are unloaded by name and the loader's own Reset is
// not awaited. The asset mapping stays in place.
void AshveldAssetManager::UninitializeManager() {
  for (const auto& bundle : AssetBundleManager::LoadedBundleNames()) AssetBundleManager::UnloadAssetBundle(bundle);
  ClearLoadedState();
  ResetInitialization();
}

engine::Routine AshveldAssetManager::Reset() {
  // Loads pending when the reset starts fail at once: a read that ends while the bundle loader
  // resets must not complete them.
  ClearLoadedState();
  co_await AssetBundleManager::Reset();
  // Loads may have started while the loader was resetting; the second pass fails those too.
  ClearLoadedState();
  ResetInitialization();
}

// The cache comes first, but only with the hash that the manifest gives for this bundle, so a
// cached copy under another hash is passed over. Next is the built-in folder of the same name;
// nullopt means that neither exists.
std::optional<std::string> AshveldAssetManager::GetBundleFolder(const std::string& pBundleName) const {
  // A bundle name is one folder name: no separators, no parent or current folder.
  if (!engine::IsSafeBundleName(pBundleName)) return std::nullopt;
  if (bundleCache && loadedManifest) {
    const std::string hash = loadedManifest->GetAssetBundleHash(pBundleName);
    if (!hash.empty()) {
      if (auto cached = bundleCache->CachedFolder(pBundleName, hash)) return cached->string();
    }
  }
  if (options.bundleFolder.empty()) return std::nullopt;
  const fs::path folder = fs::path(options.bundleFolder) / pBundleName;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return std::nullopt;
  return folder.string();
}

bool AshveldAssetManager::DoesAssetExist(const std::string& pAssetName) const {
  return !pAssetName.empty() && assetToBundleMapping && assetToBundleMapping->DoesAssetExist(pAssetName);
}

std::optional<std::vector<std::string>> AshveldAssetManager::GetAssetsInBundle(const std::string& pBundleName) const {
  if (!assetToBundleMapping) return std::nullopt;
  auto it = assetToBundleMapping->bundleToAssetMapping.find(pBundleName);
  if (it == assetToBundleMapping->bundleToAssetMapping.end()) return std::nullopt;
  // A bundle that is mapped without a list gives an empty vector, while an unknown bundle gives
  // nullopt.
  return it->second.value_or(std::vector<std::string>{});
}

// An empty or refused name and a mapping not yet read are answered like an unknown asset, so
// callers have one case to handle.
std::optional<std::string> AshveldAssetManager::BundleOfAsset(const std::string& pAssetName) const {
  if (pAssetName.empty() || !IsSafeName(pAssetName)) return std::nullopt;
  // Before the start-up has read the mapping no asset is known.
  if (!assetToBundleMapping) return std::nullopt;
  return assetToBundleMapping->GetBundleNameForAsset(pAssetName);
}

// Adds one request to the entry of this key, making the entry if needed. A new entry has neither
// operation nor object, which tells the caller to start the operation. Three loads of one asset
// thus give a count of 3 but a single operation and a single bundle reference.
std::shared_ptr<AshveldAssetManager::LoadedAssetData> AshveldAssetManager::AccountForLoadedAsset(
    const std::string& pBundle, const std::string& pAsset) {
  if (std::shared_ptr<LoadedAssetData> held; loadedAssetsData.TryGetValue(pBundle, pAsset, held)) {
    ++held->referenceCount;
    return held;
  }
  auto entry = std::make_shared<LoadedAssetData>();
  entry->referenceCount = 1;
  loadedAssetsData.Set(pBundle, pAsset, entry);
  return entry;
}

// Returns true only when the last request is gone: a count of 2 drops to 1 and gives false, the
// next call reaches 0 and gives true. The entry then leaves the table and its one bundle reference
// is returned, now or when its operation ends. An unknown key gives false and changes nothing.
bool AshveldAssetManager::AccountForUnloadedAsset(const std::string& pAsset, const std::string& pBundle) {
  std::shared_ptr<LoadedAssetData> held;
  if (!loadedAssetsData.TryGetValue(pBundle, pAsset, held)) return false;
  if (--held->referenceCount >= 1) return false;
  // The local pointer keeps the entry usable after its removal. A load started by one of the
  // waiters below gets a fresh entry.
  loadedAssetsData.Remove(pBundle, pAsset);
  if (held->operation && !held->operation->IsDone()) {
    // Its operation takes the bundle reference when it ends: given back then.
    loads->releases.emplace_back(pBundle, held->operation);
    QueueLoadStep();
  } else {
    AssetBundleManager::UnloadAssetBundle(pBundle);
  }
  // Released before its operation ended: loads still waiting end now rather than never.
  if (!held->waiting.empty()) {
    const auto released = std::make_exception_ptr(std::runtime_error("The asset was released during its load"));
    for (const auto& waiter : std::exchange(held->waiting, {})) waiter(released);
  }
  return true;
}

namespace {

template <class T>
void Fail(library::IDummyTask<T>& pTask, const std::string& pMessage) {
  pTask.SetException(std::make_exception_ptr(std::runtime_error(pMessage)));
}

// Only a request for a TextAsset names a kind; a request for a general Asset passes none.
template <class A>
std::optional<engine::AssetKind> KindOf() {
  if constexpr (std::is_same_v<A, engine::TextAsset>) {
    return engine::AssetKind::Text;
  } else {
    return std::nullopt;
  }
}

}  // namespace

// The first step runs at once, inside the caller's LoadBundle or LoadAssetAs. A load that needs no
// waiting, such as an unknown name or an object already held, has therefore finished its task
// before the caller receives it. Only unfinished routines are queued.
void AshveldAssetManager::StartLoad(engine::Routine pRoutine) {
  if (!pRoutine.Step()) return;
  loads->routines.push_back(std::move(pRoutine));
  QueueLoadStep();
}

void AshveldAssetManager::QueueLoadStep() {
  // The runner is copied into the shared Loads because QueueStep and StepLoads work on that object
  // alone, without the manager.
  loads->runner = taskRunner;
  QueueStep(loads);
}

void AshveldAssetManager::QueueStep(const std::shared_ptr<Loads>& pLoads) {
  // At most one hop is under way, however many loads ask for a step.
  if (pLoads->stepQueued || !pLoads->runner) return;
  pLoads->stepQueued = true;
  // The continuation is in place before the pool runs the hop, so it always comes back through
  // the main-loop queue: one step per frame, never a step inside the one that queued it.
  auto hop = pLoads->runner->CreateLazyTask<void>();
  // The weak pointer lets a hop that arrives after the loads are gone do nothing.
  hop->ThenRunInMainThread([weak = std::weak_ptr(pLoads)] {
    auto pending = weak.lock();
    if (!pending) return;
    // Cleared before the step, so that a load started during it can queue the next hop; the call
    // to QueueStep below then finds the flag set and returns.
    pending->stepQueued = false;
    StepLoads(*pending);
    if (!pending->routines.empty() || !pending->releases.empty()) QueueStep(pending);
  });
  // The body is empty because only the way back to the main thread matters.
  hop->Run([] {});
}

void AshveldAssetManager::StepLoads(Loads& pLoads) {
  AssetBundleManager::AdvanceWithoutHost();
  // The list is taken out first. Routines that start during this pass land in the new list, where
  // they cannot disturb the loop, and get their next step in the following pass.
  auto routines = std::exchange(pLoads.routines, {});
  for (auto& routine : routines) {
    // A routine that throws is logged and dropped; the others still get their step.
    try {
      if (routine.Step()) pLoads.routines.push_back(std::move(routine));
    } catch (const std::exception& error) {
      Debug::LogError(DEBUG_FILTER, std::string("A load routine failed: ") + error.what());
    }
  }
  // The index moves on only past an unfinished operation, since an erase shifts the next element
  // into its place. With A done, B pending and C done, A goes, B is passed, C goes, and B is left.
  for (size_t i = 0; i < pLoads.releases.size();) {
    if (!pLoads.releases[i].second->IsDone()) {
      ++i;
      continue;
    }
    // The name is copied because the erase destroys the element that holds it.
    const std::string bundle = pLoads.releases[i].first;
    pLoads.releases.erase(pLoads.releases.begin() + static_cast<std::ptrdiff_t>(i));
    AssetBundleManager::UnloadAssetBundle(bundle);
  }
}

// A missing runner throws at once, as no task can be made without it. Later failures reach the
// caller through the task.
std::shared_ptr<library::ITask<IAshveldAssetManager::BundleAssets>> AshveldAssetManager::LoadBundle(
    const std::string& pBundleName) {
  if (!taskRunner) throw std::logic_error("AshveldAssetManager: no task runner to load bundles with");
  auto task = taskRunner->CreateDummyTask<BundleAssets>();
  StartLoad(LoadBundleOperation(pBundleName, task));
  return task;
}

// The name is taken by value because the coroutine outlives the caller's argument.
engine::Routine AshveldAssetManager::LoadBundleOperation(std::string pBundleName,
                                                         std::shared_ptr<library::IDummyTask<BundleAssets>> pTask) {
  const auto folder = GetBundleFolder(pBundleName);
  if (!folder) {
    Fail(*pTask, "Could not find bundle '" + pBundleName + "'");
    co_return;
  }
  // A whole-bundle load is counted like a single asset, under a reserved name, so it has its own
  // count beside those of the bundle's assets.
  auto entry = AccountForLoadedAsset(pBundleName, WHOLE_BUNDLE_MIMICK_ASSET_NAME);
  auto operation = std::dynamic_pointer_cast<AssetBundleLoadAllAssetsOperation>(entry->operation);
  // An entry holds a list or an operation of this type, not both. Anything else is refused, and
  // the count just taken is returned first.
  if ((entry->assetObjectList && entry->operation) || (entry->operation && !operation)) {
    AccountForUnloadedAsset(WHOLE_BUNDLE_MIMICK_ASSET_NAME, pBundleName);
    Fail(*pTask, "Could not load all assets from bundle '" + pBundleName + "'");
    co_return;
  }
  std::optional<BundleAssets> list = entry->assetObjectList;
  if (!list && !operation) {
    // A folder two levels below the cache folder, such as cache/ui/ab12, counts as cached, whereas
    // a built-in one lies directly in its base folder. Only the log text depends on this.
    const bool fromCache = bundleCache && fs::path(*folder).parent_path().parent_path() == bundleCache->Folder();
    Debug::Log(DEBUG_FILTER, "Loading all assets from " + pBundleName + " bundle (" +
                                 (fromCache ? "bundle cache" : "built-in") + ": " + *folder + ")");
    PrepareLoader();
    operation = AssetBundleManager::LoadAllAssetsAsync(pBundleName, engine::AssetKind::Text);
    entry->operation = operation;
  }
  const uint64_t started = generation;
  if (!list) {
    // The waiter carries failure only: a release or a reset uses it to end the task early. Success
    // is set further down by each load itself.
    entry->waiting.push_back([pTask](std::exception_ptr pError) { pTask->SetException(pError); });
    while (!operation->IsDone()) {
      co_await engine::WaitForNextFrame{};
      // Released to 0 or reset meanwhile: the load has already failed.
      if (pTask->IsFinished()) co_return;
    }
    if (pTask->IsFinished()) co_return;
    if (auto assets = operation->GetAssets()) {
      BundleAssets texts;
      for (const auto& asset : *assets) {
        // Assets that are not texts are left out of the list. A bundle without any text still
        // succeeds, with an empty list.
        if (auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset)) texts.push_back(std::move(text));
      }
      list = std::move(texts);
      // Of several loads sharing the operation, the first to resume stores the list and clears the
      // entry's operation. The others keep their own pointer to that operation and answer their
      // tasks from it.
      if (started == generation && !entry->assetObjectList) {
        entry->assetObjectList = list;
        entry->operation.reset();
        entry->waiting.clear();
      }
    }
  }
  if (list) {
    pTask->Set(*list);
    co_return;
  }
  // Failed before the count goes back: the release must not answer this load as released.
  Fail(*pTask, "Could not load all asset from bundle '" + pBundleName + "'");
  // After a reset the count belongs to someone else's entry, or to none, and is left alone.
  if (started == generation) AccountForUnloadedAsset(WHOLE_BUNDLE_MIMICK_ASSET_NAME, pBundleName);
}

// Gives back one whole-bundle load. Nothing more happens while other such loads remain, or when
// the list had not arrived yet.
void AshveldAssetManager::UnloadBundle(const std::string& pBundleName) {
  std::shared_ptr<LoadedAssetData> held;
  if (!loadedAssetsData.TryGetValue(pBundleName, WHOLE_BUNDLE_MIMICK_ASSET_NAME, held)) return;
  const std::optional<BundleAssets> objects = held->assetObjectList;
  if (!AccountForUnloadedAsset(WHOLE_BUNDLE_MIMICK_ASSET_NAME, pBundleName) || !objects) return;
  // With no other entry of the bundle left, the released bundle reference unloaded the bundle
  // (its objects stay until the next unused-asset sweep). Otherwise the bundle's objects that are
  // not loaded one by one leave memory now.
  if (!loadedAssetsData.ContainsKey(pBundleName)) return;
  // If a bundle of a, b and c was loaded whole and b also by its name, a and c are unloaded and b
  // stays until its own UnloadAsset.
  for (const auto& object : *objects) {
    if (object && !loadedAssetsData.ContainsKey(pBundleName, object->name())) engine::Resources::UnloadAsset(object);
  }
}

std::shared_ptr<library::ITask<std::shared_ptr<engine::TextAsset>>> AshveldAssetManager::LoadTextAsset(
    const std::string& pAssetName) {
  return LoadAssetAs<engine::TextAsset>(pAssetName);
}

std::shared_ptr<library::ITask<std::shared_ptr<engine::Asset>>> AshveldAssetManager::LoadEngineAsset(
    const std::string& pAssetName) {
  return LoadAssetAs<engine::Asset>(pAssetName);
}

template <class A>
std::shared_ptr<library::ITask<std::shared_ptr<A>>> AshveldAssetManager::LoadAssetAs(const std::string& pAssetName) {
  if (!taskRunner) throw std::logic_error("AshveldAssetManager: no task runner to load assets with");
  auto task = taskRunner->CreateDummyTask<std::shared_ptr<A>>();
  StartLoad(LoadAssetOperation<A>(pAssetName, task));
  return task;
}

// Follows the same course as LoadBundleOperation for one asset, whose bundle comes from the
// mapping. The checks before AccountForLoadedAsset take no count, so their failures have nothing
// to return.
template <class A>
engine::Routine AshveldAssetManager::LoadAssetOperation(std::string pAssetName,
                                                        std::shared_ptr<library::IDummyTask<std::shared_ptr<A>>> pTask) {
  const auto bundle = BundleOfAsset(pAssetName);
  if (!bundle) {
    Fail(*pTask, "Could not load asset with name '" + pAssetName + "'. It does not seem to exist.");
    co_return;
  }
  const std::string failed = "Could not load asset with name '" + pAssetName + "' from bundle '" + *bundle + "'";
  if (!GetBundleFolder(*bundle)) {
    Fail(*pTask, failed);
    co_return;
  }
  auto entry = AccountForLoadedAsset(*bundle, pAssetName);
  std::shared_ptr<A> object = std::dynamic_pointer_cast<A>(entry->assetObject);
  auto operation = std::dynamic_pointer_cast<AssetBundleLoadAssetOperation>(entry->operation);
  // The entry may hold an object or an operation, not both, and a held object must be of the type
  // asked for. If a template object is held, a request for a TextAsset gets null from the cast and
  // fails, while one for a general Asset is served.
  const bool valid = !(entry->assetObject && entry->operation) && (!entry->assetObject || object) &&
                     (!entry->operation || operation);
  if (!valid) {
    AccountForUnloadedAsset(pAssetName, *bundle);
    Fail(*pTask, failed);
    co_return;
  }
  if (!object && !operation) {
    PrepareLoader();
    // The kind asked for by the first caller goes into the operation; later callers for the same
    // asset share it as it is.
    operation = AssetBundleManager::LoadAssetAsync(*bundle, pAssetName, KindOf<A>());
    entry->operation = operation;
  }
  const uint64_t started = generation;
  if (!object) {
    entry->waiting.push_back([pTask](std::exception_ptr pError) { pTask->SetException(pError); });
    while (!operation->IsDone()) {
      co_await engine::WaitForNextFrame{};
      // Released to 0 or reset meanwhile: the load has already failed.
      if (pTask->IsFinished()) co_return;
    }
    if (pTask->IsFinished()) co_return;
    object = operation->template GetAsset<A>();
    // The first load to resume stores the object for later requests; the rest skip this and use
    // the object they read themselves.
    if (object && started == generation && !entry->assetObject) {
      entry->assetObject = object;
      entry->operation.reset();
      entry->waiting.clear();
    }
  }
  if (object) {
    pTask->Set(object);
    co_return;
  }
  // Failed before the count goes back: the release must not answer this load as released.
  Fail(*pTask, failed);
  if (started == generation) AccountForUnloadedAsset(pAssetName, *bundle);
}

// The template's body is in this .cpp, so these two lines provide the instantiations that other
// translation units can link to. A further asset type needs a line of its own.
template std::shared_ptr<library::ITask<std::shared_ptr<engine::TextAsset>>>
AshveldAssetManager::LoadAssetAs<engine::TextAsset>(const std::string&);
template std::shared_ptr<library::ITask<std::shared_ptr<engine::Asset>>>
AshveldAssetManager::LoadAssetAs<engine::Asset>(const std::string&);

// Gives back one load of the asset. After two loads the first call lowers the count to 1 and stops
// there; the second releases the bundle reference and may unload the object.
void AshveldAssetManager::UnloadAsset(const std::string& pAssetName) {
  const auto bundle = BundleOfAsset(pAssetName);
  if (!bundle) return;
  std::shared_ptr<LoadedAssetData> held;
  const bool known = loadedAssetsData.TryGetValue(*bundle, pAssetName, held);
  // Read before the count is lowered. It is null while the load is still running, and then there
  // is no object to unload.
  const std::shared_ptr<engine::Asset> object = known ? held->assetObject : nullptr;
  if (!AccountForUnloadedAsset(pAssetName, *bundle)) return;
  // The last load of an asset of a bundle that is not whole-loaded: the object leaves memory too,
  // unless it is a scene object template (those are never unloaded one by one).
  if (!object || loadedAssetsData.ContainsKey(*bundle, WHOLE_BUNDLE_MIMICK_ASSET_NAME)) return;
  if (object->kind() == engine::AssetKind::Template) return;
  engine::Resources::UnloadAsset(object);
}

int32_t AshveldAssetManager::AssetReferenceCount(const std::string& pAssetName) const {
  const auto bundle = BundleOfAsset(pAssetName);
  if (!bundle) return 0;
  std::shared_ptr<LoadedAssetData> held;
  return loadedAssetsData.TryGetValue(*bundle, pAssetName, held) ? held->referenceCount : 0;
}

// Counts entries, not requests: one asset loaded three times plus a whole-bundle load gives 2.
int32_t AshveldAssetManager::BundleReferences(const std::string& pBundleName) const {
  std::vector<std::shared_ptr<LoadedAssetData>> entries;
  loadedAssetsData.GetValues(pBundleName, entries);
  return static_cast<int32_t>(entries.size());
}

std::unique_ptr<IAssetBundleCacher> AshveldAssetManager::MakeCacher(std::string pPath, std::vector<std::string> pNames,
                                                                    engine::AssetBundleManifest pManifest,
                                                                    int32_t pLimit) {
  // Without a bundle cache there is nothing to fill, so callers must expect null.
  if (!bundleCache) return nullptr;
  return std::make_unique<AssetBundleCacher>(*bundleCache, std::move(pPath), std::move(pNames), std::move(pManifest),
                                             pLimit);
}

// Lists each bundle still held with its assets indented by a tab below it. The map and sets sort
// the names, so equal states give equal text; an empty string means that nothing is held.
std::string AshveldAssetManager::VerifyLoadedBundles() const {
  std::vector<std::string> bundles;
  loadedAssetsData.GetKeys(bundles, false);
  std::map<std::string, std::set<std::string>> held;
  for (const auto& bundle : bundles) loadedAssetsData.GetKeys(bundle, held[bundle]);
  std::string listing;
  for (const auto& [bundle, assets] : held) {
    listing += bundle + "\n";
    for (const auto& asset : assets) listing += "\t" + asset + "\n";
    listing += "\n";
  }
  if (!listing.empty()) Debug::Log(DEBUG_FILTER, "Bundles still held:\n" + listing);
  return listing;
}

bool AshveldAssetManager::VerifyIfBundleIsCached(const std::string& pBundleName) const {
  const std::string hash = loadedManifest ? loadedManifest->GetAssetBundleHash(pBundleName) : std::string();
  const bool cached = bundleCache && !hash.empty() && bundleCache->IsCached(pBundleName, hash);
  // Before any update has been recorded, the mapping's bundle is reported as not cached even if
  // the cache holds it.
  const bool mappingNeverUpdated = pBundleName == ASSET_MAPPING_BUNDLE_NAME && !HaveAssetsBeenEverUpdated();
  if (cached && !mappingNeverUpdated) return true;
  Debug::LogError(DEBUG_FILTER,
                  "Bundle " + pBundleName + " was supposed to be cached, but it is not. Hash is " + hash);
  return false;
}

// Installs an empty mapping instead of none, so name lookups run but no bundle is listed.
void AshveldAssetManager::LoadAssetMappingForSimulationMode() {
  data::AssetBundleNameMapping mapping;
  mapping.Initialize();
  assetToBundleMapping = std::move(mapping);
}

// An empty part adds no separator, and backslashes become slashes: a\b and c give a/b/c.
std::string AshveldAssetManager::CombinePath(const std::string& pA, const std::string& pB) {
  std::string path = pA.empty() ? pB : (pB.empty() ? pA : pA + "/" + pB);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

void AshveldAssetManager::WriteToFile(const data::AssetBundleNameMapping& pMapping, const std::string& pFilePath) {
  const std::string bytes = codec::EncodeTable(pMapping);
  std::ofstream out(pFilePath, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("The asset mapping could not be written to '" + pFilePath + "'");
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Closing flushes the buffered bytes, so a failure such as a full disk may show only now. The
  // file was truncated on opening, so its former content is gone by then.
  if (!out) throw std::runtime_error("The asset mapping could not be written to '" + pFilePath + "'");
}

// A missing key reads as 0, which LoadManifest and HaveAssetsBeenEverUpdated take to mean that no
// version is stored.
int32_t AshveldAssetManager::RetrieveStoredGameVersion() const { return engine::PlayerPrefs::GetInt(VERSION_KEY, 0); }

int32_t AshveldAssetManager::GetStoredBuildId() const { return engine::PlayerPrefs::GetInt(BUILD_ID_KEY, 0); }

void AshveldAssetManager::StoreBuildId() {
  const auto record = GameBuildData::LoadFromResources(GAME_BUILD_DATA_NAME);
  // Without a readable build record 0 is stored, which HasBuildIdChanged treats as unknown.
  engine::PlayerPrefs::SetInt(BUILD_ID_KEY, record ? record->BuildId : 0);
}

void AshveldAssetManager::StoreGameVersion(int32_t pVersion) {
  // Version and build id are stored as a pair, and ResetGameVersion deletes both.
  StoreBuildId();
  engine::PlayerPrefs::SetInt(VERSION_KEY, pVersion);
}

void AshveldAssetManager::ResetGameVersion() {
  engine::PlayerPrefs::DeleteKey(VERSION_KEY);
  engine::PlayerPrefs::DeleteKey(BUILD_ID_KEY);
}

bool AshveldAssetManager::HaveAssetsBeenEverUpdated() const { return RetrieveStoredGameVersion() != 0; }

// With 41 stored and 42 in the build record this is true. With nothing stored, or with no readable
// record, there is nothing to compare and the answer is false.
bool AshveldAssetManager::HasBuildIdChanged() const {
  const int32_t stored = GetStoredBuildId();
  if (stored <= 0) return false;
  const auto record = GameBuildData::LoadFromResources(GAME_BUILD_DATA_NAME);
  return record && record->BuildId != stored;
}

bool AshveldAssetManager::UseAlternativeBundleLocation() const {
  return options.useAlternativeBundleLocation || AshveldAssetOptions::UseAlternativeBundleLocation();
}

// The manager's own options win over the global ones, and folder and version come from the same
// source. nullopt means that neither asks for another location.
std::optional<std::pair<std::string, int32_t>> AshveldAssetManager::AlternativeBundleLocation() const {
  if (options.useAlternativeBundleLocation) return std::pair{options.bundleFolder, options.alternativeBundleVersion};
  if (!AshveldAssetOptions::UseAlternativeBundleLocation()) return std::nullopt;
  return std::pair{AshveldAssetOptions::GetTreatedAlternativeBundleLocation(), AshveldAssetOptions::AlternativeBundleVersion()};
}

}  // namespace vyk::quillon
