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
#include "diag/Debug.h"
#include "platform/engine/AssetFiles.h"
#include "platform/engine/BundleIndex.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon {

namespace fs = std::filesystem;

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

const std::vector<MethodDeclaration<AshveldAssetManager>>& AshveldAssetManager::StartupMethods() {
  static const std::vector<MethodDeclaration<AshveldAssetManager>> table = {
      {"InitializeBundles", &AshveldAssetManager::InitializeBundles,
       InitializingMethodAttribute(JOB_NAME, InitializingFlag::ForceIgnoreLiveUpdate, 0), std::nullopt},
      {"UninitializeManager", &AshveldAssetManager::UninitializeManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::GameReset, std::numeric_limits<int32_t>::max())},
  };
  return table;
}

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
  AssetBundleManager::SetBaseDownloadingURL(options.bundleFolder);
  AssetBundleManager::SetBundleCache(bundleCache);
  if (engine::Engine::Current() != nullptr) AssetBundleManager::InitializeHostObject();
  std::exception_ptr failure;
  try {
    co_await LoadManifest();
    AssetBundleManager::SetAssetBundleManifestObject(loadedManifest);
    LoadAssetMapping();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    ResetInitialization();
    std::rethrow_exception(failure);
  }
  FinishInitialization();
}

engine::Routine AshveldAssetManager::LoadManifest() {
  loadedManifest.reset();
  if (!bundleCache || options.builtInManifestUrl.empty()) {
    Debug::Log(DEBUG_FILTER, "No built-in bundle manifest: the client runs without asset bundles.");
    co_return;
  }
  const int32_t version = RetrieveStoredGameVersion();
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
  if (!request->error().empty() || !request->manifest()) {
    throw std::runtime_error("The bundle manifest '" + options.builtInManifestUrl + "' could not be loaded: " +
                             (request->error().empty() ? std::string("no manifest") : request->error()));
  }
  loadedManifest = request->manifest();
  Debug::Log(DEBUG_FILTER, "Bundle manifest loaded: " + std::to_string(loadedManifest->bundles.size()) + " bundles.");
}

namespace {

bool IsSafeName(const std::string& pName) { return engine::IsSafeBundleFileName(pName); }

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

void AshveldAssetManager::LoadAssetMapping() {
  if (const auto folder = GetBundleFolder(ASSET_MAPPING_BUNDLE_NAME)) {
    const auto file = engine::FindAssetFile(*folder, ASSET_MAPPING_NAME);
    if (!file) {
      throw std::runtime_error(std::string("The bundle '") + ASSET_MAPPING_BUNDLE_NAME + "' holds no '" +
                               ASSET_MAPPING_NAME + "'");
    }
    const auto bytes = engine::ReadTextAsset(*file)->bytes();
    auto decoded = codec::DecodeTable<data::AssetBundleNameMapping>(bytes);
    if (!decoded) throw std::runtime_error("The asset mapping could not be read: " + decoded.error().message);
    data::AssetBundleNameMapping mapping = std::move(decoded).value();
    CheckMappingNames(mapping);
    mapping.Initialize();
    assetToBundleMapping = std::move(mapping);
    Debug::Log(DEBUG_FILTER, "Asset mapping loaded: " + std::to_string(assetToBundleMapping->assetToBundleMapping.size()) +
                                 " assets in " + std::to_string(assetToBundleMapping->bundleToAssetMapping.size()) +
                                 " bundles.");
    return;
  }
  assetToBundleMapping = MappingFromFolders();
  Debug::Log(DEBUG_FILTER, "Asset mapping made from the bundle folders: " +
                               std::to_string(assetToBundleMapping->assetToBundleMapping.size()) + " assets in " +
                               std::to_string(assetToBundleMapping->bundleToAssetMapping.size()) + " bundles.");
}

data::AssetBundleNameMapping AshveldAssetManager::MappingFromFolders() const {
  std::vector<std::string> bundles;
  if (loadedManifest) bundles = loadedManifest->GetAllAssetBundles();
  if (!options.bundleFolder.empty()) {
    std::error_code error;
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
    for (const auto& file : engine::AssetFilesOf(*folder)) names.push_back(file.stem().string());
    mapping.bundleToAssetMapping.try_emplace(bundle, std::move(names));
  }
  mapping.Initialize();
  return mapping;
}

void AshveldAssetManager::ClearLoadedState() {
  loadedManifest.reset();
  // Loads still waiting for a read fail now: nothing would complete them after the reset.
  std::vector<std::shared_ptr<LoadedAssetData>> entries;
  loadedAssetsData.GetValues(entries);
  loadedAssetsData.Clear();
  ++generation;
  const auto reset = std::make_exception_ptr(std::runtime_error("The asset manager was reset during the load"));
  for (const auto& entry : entries) {
    for (const auto& waiter : std::exchange(entry->waitingAssets, {})) waiter(nullptr, reset);
    for (const auto& waiter : std::exchange(entry->waitingBundles, {})) waiter->SetException(reset);
  }
}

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
  ClearLoadedState();
  ResetInitialization();
}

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
  return it->second.value_or(std::vector<std::string>{});
}

std::optional<std::string> AshveldAssetManager::BundleOfAsset(const std::string& pAssetName) const {
  if (pAssetName.empty() || !IsSafeName(pAssetName)) return std::nullopt;
  if (assetToBundleMapping) return assetToBundleMapping->GetBundleNameForAsset(pAssetName);
  // Before the start-up has read the mapping: the one the folders give.
  return MappingFromFolders().GetBundleNameForAsset(pAssetName);
}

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

bool AshveldAssetManager::AccountForUnloadedAsset(const std::string& pAsset, const std::string& pBundle) {
  std::shared_ptr<LoadedAssetData> held;
  if (!loadedAssetsData.TryGetValue(pBundle, pAsset, held)) return false;
  if (--held->referenceCount >= 1) return false;
  loadedAssetsData.Remove(pBundle, pAsset);
  // Released before its read finished: loads still waiting end now rather than never.
  if (!held->waitingAssets.empty() || !held->waitingBundles.empty()) {
    const auto released = std::make_exception_ptr(std::runtime_error("The asset was released during its load"));
    for (const auto& waiter : std::exchange(held->waitingAssets, {})) waiter(nullptr, released);
    for (const auto& waiter : std::exchange(held->waitingBundles, {})) waiter->SetException(released);
  }
  return true;
}

namespace {

template <class T>
std::shared_ptr<library::ITask<T>> FailedTask(library::ITaskRunner& pRunner, const std::string& pMessage) {
  auto task = pRunner.CreateDummyTask<T>();
  task->SetException(std::make_exception_ptr(std::runtime_error(pMessage)));
  return task;
}

}  // namespace

std::shared_ptr<library::ITask<IAshveldAssetManager::BundleAssets>> AshveldAssetManager::LoadBundle(
    const std::string& pBundleName) {
  if (!taskRunner) throw std::logic_error("AshveldAssetManager: no task runner to load bundles with");
  const auto folder = GetBundleFolder(pBundleName);
  if (!folder) return FailedTask<BundleAssets>(*taskRunner, "Could not find bundle '" + pBundleName + "'");
  auto entry = AccountForLoadedAsset(pBundleName, WHOLE_BUNDLE_MIMICK_ASSET_NAME);
  auto task = taskRunner->CreateDummyTask<BundleAssets>();
  if (entry->assetObjectList) {
    task->Set(*entry->assetObjectList);
    return task;
  }
  entry->waitingBundles.push_back(task);
  if (entry->operation) return task;
  entry->operation = true;
  const bool fromCache = bundleCache && fs::path(*folder).parent_path().parent_path() == bundleCache->Folder();
  Debug::Log(DEBUG_FILTER, "Loading all assets from " + pBundleName + " bundle (" +
                               (fromCache ? "bundle cache" : "built-in") + ": " + *folder + ")");
  const std::string failed = "Could not load all assets from bundle '" + pBundleName + "'";
  taskRunner
      ->RunTask([folder = *folder, failed]() -> BundleAssets {
        BundleAssets assets;
        try {
          for (const auto& file : engine::AssetFilesOf(folder)) assets.push_back(engine::ReadTextAsset(file));
        } catch (const engine::AssetFileError& error) {
          throw std::runtime_error(failed + ": " + error.what());
        }
        return assets;
      })
      ->ThenRunInMainThread([this, weak = std::weak_ptr(entry), generation = generation](const BundleAssets& pAssets) {
        auto entry = weak.lock();
        if (!entry) return;
        auto waiting = std::move(entry->waitingBundles);
        entry->operation = false;
        if (generation == this->generation) entry->assetObjectList = pAssets;
        for (const auto& waiter : waiting) waiter->Set(pAssets);
      })
      ->RecoverInMainThreadWith([this, weak = std::weak_ptr(entry), pBundleName, generation = generation](
                                    std::exception_ptr pError) {
        auto entry = weak.lock();
        if (!entry) return;
        auto waiting = std::move(entry->waitingBundles);
        entry->operation = false;
        for (const auto& waiter : waiting) {
          if (generation == this->generation) AccountForUnloadedAsset(WHOLE_BUNDLE_MIMICK_ASSET_NAME, pBundleName);
          waiter->SetException(pError);
        }
      });
  return task;
}

void AshveldAssetManager::UnloadBundle(const std::string& pBundleName) {
  AccountForUnloadedAsset(WHOLE_BUNDLE_MIMICK_ASSET_NAME, pBundleName);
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
  using Asset = std::shared_ptr<A>;
  using Loaded = std::shared_ptr<engine::Asset>;
  if (!taskRunner) throw std::logic_error("AshveldAssetManager: no task runner to load assets with");
  const auto bundle = BundleOfAsset(pAssetName);
  if (!bundle) {
    return FailedTask<Asset>(*taskRunner, "Could not load asset with name '" + pAssetName + "'. It does not seem to exist.");
  }
  const std::string failed = "Could not load asset with name '" + pAssetName + "' from bundle '" + *bundle + "'";
  const auto folder = GetBundleFolder(*bundle);
  if (!folder) return FailedTask<Asset>(*taskRunner, failed);
  auto entry = AccountForLoadedAsset(*bundle, pAssetName);
  auto task = taskRunner->CreateDummyTask<Asset>();
  // Hands the shared read's outcome to this load: an asset of another kind than asked fails it
  // and gives its count back.
  auto deliver = [this, task, bundle = *bundle, pAssetName, failed, generation = generation](
                     const Loaded& pAsset, std::exception_ptr pError) {
    if (pError) return task->SetException(pError);
    if (auto typed = std::dynamic_pointer_cast<A>(pAsset)) return task->Set(typed);
    if (generation == this->generation) AccountForUnloadedAsset(pAssetName, bundle);
    task->SetException(std::make_exception_ptr(std::runtime_error(failed + ": it is of another kind")));
  };
  if (entry->assetObject) {
    deliver(entry->assetObject, nullptr);
    return task;
  }
  entry->waitingAssets.push_back(deliver);
  if (entry->operation) return task;
  entry->operation = true;
  taskRunner
      ->RunTask([folder = *folder, pAssetName, failed]() -> Loaded {
        if (auto file = engine::FindAssetFile(folder, pAssetName)) return engine::ReadAsset(*file);
        throw std::runtime_error(failed);
      })
      ->ThenRunInMainThread([this, weak = std::weak_ptr(entry), generation = generation](const Loaded& pAsset) {
        auto entry = weak.lock();
        if (!entry) return;
        auto waiting = std::move(entry->waitingAssets);
        entry->operation = false;
        if (generation == this->generation) entry->assetObject = pAsset;
        for (const auto& waiter : waiting) waiter(pAsset, nullptr);
      })
      ->RecoverInMainThreadWith(
          [this, weak = std::weak_ptr(entry), bundle = *bundle, pAssetName, failed, generation = generation](
              std::exception_ptr) {
            auto entry = weak.lock();
            if (!entry) return;
            auto waiting = std::move(entry->waitingAssets);
            entry->operation = false;
            for (const auto& waiter : waiting) {
              if (generation == this->generation) AccountForUnloadedAsset(pAssetName, bundle);
              waiter(nullptr, std::make_exception_ptr(std::runtime_error(failed)));
            }
          });
  return task;
}

template std::shared_ptr<library::ITask<std::shared_ptr<engine::TextAsset>>>
AshveldAssetManager::LoadAssetAs<engine::TextAsset>(const std::string&);
template std::shared_ptr<library::ITask<std::shared_ptr<engine::Asset>>>
AshveldAssetManager::LoadAssetAs<engine::Asset>(const std::string&);

void AshveldAssetManager::UnloadAsset(const std::string& pAssetName) {
  const auto bundle = assetToBundleMapping ? assetToBundleMapping->GetBundleNameForAsset(pAssetName)
                                           : BundleOfAsset(pAssetName);
  if (!bundle) return;
  AccountForUnloadedAsset(pAssetName, *bundle);
}

int32_t AshveldAssetManager::AssetReferenceCount(const std::string& pAssetName) const {
  const auto bundle = BundleOfAsset(pAssetName);
  if (!bundle) return 0;
  std::shared_ptr<LoadedAssetData> held;
  return loadedAssetsData.TryGetValue(*bundle, pAssetName, held) ? held->referenceCount : 0;
}

int32_t AshveldAssetManager::BundleReferences(const std::string& pBundleName) const {
  std::vector<std::shared_ptr<LoadedAssetData>> entries;
  loadedAssetsData.GetValues(pBundleName, entries);
  return static_cast<int32_t>(entries.size());
}

std::unique_ptr<IAssetBundleCacher> AshveldAssetManager::MakeCacher(std::string pPath, std::vector<std::string> pNames,
                                                                    engine::AssetBundleManifest pManifest,
                                                                    int32_t pLimit) {
  if (!bundleCache) return nullptr;
  return std::make_unique<AssetBundleCacher>(*bundleCache, std::move(pPath), std::move(pNames), std::move(pManifest),
                                             pLimit);
}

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
  const bool mappingNeverUpdated = pBundleName == ASSET_MAPPING_BUNDLE_NAME && !HaveAssetsBeenEverUpdated();
  if (cached && !mappingNeverUpdated) return true;
  Debug::LogError(DEBUG_FILTER,
                  "Bundle " + pBundleName + " was supposed to be cached, but it is not. Hash is " + hash);
  return false;
}

void AshveldAssetManager::LoadAssetMappingForSimulationMode() {
  data::AssetBundleNameMapping mapping;
  mapping.Initialize();
  assetToBundleMapping = std::move(mapping);
}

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
  if (!out) throw std::runtime_error("The asset mapping could not be written to '" + pFilePath + "'");
}

int32_t AshveldAssetManager::RetrieveStoredGameVersion() const { return engine::PlayerPrefs::GetInt(VERSION_KEY, 0); }

int32_t AshveldAssetManager::GetStoredBuildId() const { return engine::PlayerPrefs::GetInt(BUILD_ID_KEY, 0); }

void AshveldAssetManager::StoreBuildId() {
  const auto record = GameBuildData::LoadFromResources(GAME_BUILD_DATA_NAME);
  engine::PlayerPrefs::SetInt(BUILD_ID_KEY, record ? record->BuildId : 0);
}

void AshveldAssetManager::StoreGameVersion(int32_t pVersion) {
  StoreBuildId();
  engine::PlayerPrefs::SetInt(VERSION_KEY, pVersion);
}

void AshveldAssetManager::ResetGameVersion() {
  engine::PlayerPrefs::DeleteKey(VERSION_KEY);
  engine::PlayerPrefs::DeleteKey(BUILD_ID_KEY);
}

bool AshveldAssetManager::HaveAssetsBeenEverUpdated() const { return RetrieveStoredGameVersion() != 0; }

bool AshveldAssetManager::HasBuildIdChanged() const {
  const int32_t stored = GetStoredBuildId();
  if (stored <= 0) return false;
  const auto record = GameBuildData::LoadFromResources(GAME_BUILD_DATA_NAME);
  return record && record->BuildId != stored;
}

bool AshveldAssetManager::UseAlternativeBundleLocation() const {
  return options.useAlternativeBundleLocation || AshveldAssetOptions::UseAlternativeBundleLocation();
}

std::optional<std::pair<std::string, int32_t>> AshveldAssetManager::AlternativeBundleLocation() const {
  if (!AshveldAssetOptions::UseAlternativeBundleLocation()) return std::nullopt;
  return std::pair{AshveldAssetOptions::GetTreatedAlternativeBundleLocation(), AshveldAssetOptions::AlternativeBundleVersion()};
}

}  // namespace vyk::quillon
