/*
 * Loads assets by path from the engine's Resources or from an asset bundle and shares one
 * reference-counted copy of each among its holders. A reference is first given its path by Setup,
 * whose derived ResourcePath keys the process-wide tables. Loads raise a path's count, and its
 * last release drops the entry and unloads the asset. Asynchronous loads run as routines on the
 * main loop, staggered and limited in number, and enter their result in the tables when they end.
 * The second part sweeps unused engine assets, at intervals unless forced.
 */
#include "assets/bundles/IndirectAsset.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/device/AndroidOBBDownloader.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/Time.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon {

namespace {

// An entry in referenceCount, even one at 0, marks a path as known, and later loads of that path
// are answered from assetReferenceTable.
struct SharedTables {
  SharedTables() {
    referenceCount.reserve(8);
    // The list peaks at one above the maximum: a new load cancels the oldest only when the count
    // already exceeds it, then adds itself.
    loadRequests.reserve(IndirectAssetBase::MAX_LOAD_REQUEST_COUNT + 1);
  }
  std::unordered_map<std::string, int32_t> referenceCount;
  std::unordered_map<std::string, std::shared_ptr<engine::Asset>> assetReferenceTable;
  // Oldest first, because new loads are appended; CancelOldestLoad relies on this order.
  std::vector<engine::Coroutine> loadRequests;
  // Held weakly: a container torn down takes its manager with it, and the next use resolves anew.
  std::weak_ptr<IAshveldAssetManager> loader;
  IndirectAssetLoadMonitor history;
};

SharedTables& Shared() {
  static SharedTables tables;
  return tables;
}

void ForgetRequest(const engine::Coroutine& pRoutine) {
  auto& requests = Shared().loadRequests;
  requests.erase(std::remove(requests.begin(), requests.end(), pRoutine), requests.end());
}

bool RunningInTheEditor() {
  const auto platform = engine::Application::platform();
  return platform == engine::RuntimePlatform::OSXEditor || platform == engine::RuntimePlatform::WindowsEditor ||
         platform == engine::RuntimePlatform::LinuxEditor;
}

void StopRequest(const engine::Coroutine& pRoutine) {
  if (auto utility = library::MainLoopUtility::Instance()) utility->StopRoutine(pRoutine);
}

}  // namespace

// AssetBundle must be set before this call, since it decides the form of the name. For
// "ui/gem.png" AssetReferenceName becomes "gem" with a bundle and "gem.png" without one. An empty
// path clears all three fields, which makes later loads and releases do nothing.
void IndirectAssetBase::Setup(const std::string& pFilePath) {
  if (pFilePath.empty()) {
    AssetFilePath.clear();
    ResourcePath.clear();
    AssetReferenceName.clear();
    return;
  }
  AssetFilePath = pFilePath;
  ResourcePath = ConstructResourceFriendlyPath(pFilePath);
  const std::size_t slash = pFilePath.rfind('/');
  std::string fileName = slash == std::string::npos ? pFilePath : pFilePath.substr(slash + 1);
  if (!AssetBundle.empty()) {
    if (const std::size_t dot = fileName.rfind('.'); dot != std::string::npos) fileName.resize(dot);
  }
  AssetReferenceName = std::move(fileName);
}

// Gives the path below the last folder named exactly "Resources", without its extension:
// "Assets/Resources/Icons/gem.png" becomes "Icons/gem".
std::string IndirectAssetBase::ConstructResourceFriendlyPath(std::string_view pPath) {
  if (pPath.empty()) return {};
  std::string path(pPath);
  if (path.find("Resources") != std::string::npos) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
      const std::size_t end = path.find('/', start);
      parts.emplace_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    auto last = std::find(parts.rbegin(), parts.rend(), "Resources");
    // The substring test above also accepts a folder such as "MyResources"; with no exact match
    // the path keeps all its folders.
    if (last != parts.rend()) {
      std::string joined;
      // The base of a reverse iterator points one element past the match, so joining starts just
      // after "Resources".
      for (auto it = last.base(); it != parts.end(); ++it) {
        if (!joined.empty() || it != last.base()) joined += '/';
        joined += *it;
      }
      path = std::move(joined);
    }
  }
  if (const std::size_t dot = path.rfind('.'); dot != std::string::npos) path.resize(dot);
  return path;
}

// A failed resolve leaves the weak pointer empty, so the next call tries again. Callers must
// handle null.
std::shared_ptr<IAshveldAssetManager> IndirectAssetBase::assetBundleLoader() {
  auto& shared = Shared();
  auto loader = shared.loader.lock();
  if (!loader && library::GameContainer::IsAvailable()) {
    try {
      loader = library::GameContainer::Resolve<IAshveldAssetManager>();
    } catch (const std::exception&) {
      loader = nullptr;
    }
    shared.loader = loader;
  }
  return loader;
}

int32_t IndirectAssetBase::LoadRequestCount() { return static_cast<int32_t>(Shared().loadRequests.size()); }

void IndirectAssetBase::ClearAllReferences() {
  auto& shared = Shared();
  // Loads still in flight would refill the tables just emptied.
  for (const auto& pending : std::exchange(shared.loadRequests, {})) StopRequest(pending);
  for (auto& [path, asset] : shared.assetReferenceTable) {
    if (asset) engine::Resources::UnloadAsset(asset);
  }
  shared.assetReferenceTable.clear();
  shared.referenceCount.clear();
  shared.loader.reset();
  // In the editor the sweep is forced; on other platforms it still waits for its interval or an
  // aggressive source.
  ResourcesEx::UnloadUnusedAssets(RunningInTheEditor());
}

// Joins both tables: an asset without a count is listed with 0, and a count without an asset entry
// with a null asset.
std::vector<IndirectAssetBase::ReferenceInfo> IndirectAssetBase::GetReferences() {
  const auto& shared = Shared();
  std::vector<ReferenceInfo> references;
  for (const auto& [path, asset] : shared.assetReferenceTable) {
    const auto count = shared.referenceCount.find(path);
    references.push_back({path, asset, count == shared.referenceCount.end() ? 0 : count->second});
  }
  for (const auto& [path, count] : shared.referenceCount) {
    if (!shared.assetReferenceTable.contains(path)) references.push_back({path, nullptr, count});
  }
  return references;
}

IndirectAssetLoadMonitor& IndirectAssetBase::AssetLoadHistory() { return Shared().history; }

// A bundle reference gets its asset here only if an asynchronous load has already entered the
// path.
std::shared_ptr<engine::Asset> IndirectAssetBase::LoadShared(IsOfType pIsT) const {
  if (ResourcePath.empty()) return nullptr;
  auto& shared = Shared();
  if (!shared.referenceCount.contains(ResourcePath)) {
    // Bundle art has no synchronous load.
    std::shared_ptr<engine::Asset> asset = AssetBundle.empty() ? engine::Resources::LoadAsset(ResourcePath) : nullptr;
    // Nothing is recorded on failure, so a later call tries the load again.
    if (!asset || !pIsT(asset.get())) return nullptr;
    shared.assetReferenceTable[ResourcePath] = asset;
    // Starts at 0 because the increment below counts this caller: the first load ends at 1, a
    // second at 2.
    shared.referenceCount[ResourcePath] = 0;
  }
  ++shared.referenceCount[ResourcePath];
  return shared.assetReferenceTable[ResourcePath];
}

// An empty handle means that the callback, if set, has already been called; a valid one stands for
// a load still running, which CancelLoad can stop.
engine::Coroutine IndirectAssetBase::LoadShared(IsOfType pIsT,
                                                std::function<void(std::shared_ptr<engine::Asset>)> pCallback) const {
  if (ResourcePath.empty()) {
    if (pCallback) pCallback(nullptr);
    return {};
  }
  auto& shared = Shared();
  if (const auto count = shared.referenceCount.find(ResourcePath); count != shared.referenceCount.end()) {
    ++count->second;
    if (pCallback) pCallback(shared.assetReferenceTable[ResourcePath]);
    return {};
  }
  auto utility = library::MainLoopUtility::Instance();
  if (!utility) {
    // No main loop to run the load on: nothing can arrive.
    if (pCallback) pCallback(nullptr);
    return {};
  }
  if (LoadRequestCount() > MAX_LOAD_REQUEST_COUNT) CancelOldestLoad();
  // Each load in the list adds one step of delay: with three pending, the new one waits three
  // times STAGGER_TIME.
  const float wait = static_cast<float>(LoadRequestCount()) * STAGGER_TIME;
  // The handle is known only once the routine's first step has run; a load that ends inside
  // that step finds no handle to drop and leaves none behind.
  auto handle = std::make_shared<engine::Coroutine>();
  // Shared with the completion lambda, which may run long after this call has returned.
  auto finished = std::make_shared<bool>(false);
  auto callback = std::make_shared<std::function<void(std::shared_ptr<engine::Asset>)>>(std::move(pCallback));
  engine::Coroutine started =
      utility->StartRoutine(LoadAsynchronously(pIsT, wait, [handle, finished, callback](std::shared_ptr<engine::Asset> pAsset) {
        *finished = true;
        if (*handle) ForgetRequest(*handle);
        if (*callback) (*callback)(std::move(pAsset));
      }));
  if (!started && !*finished) {
    // The routine could not start: nothing will arrive.
    if (*callback) (*callback)(nullptr);
    return {};
  }
  if (*finished || started.IsDone()) return {};
  *handle = started;
  shared.loadRequests.push_back(started);
  return started;
}

// Members are read only before the first suspension; later steps use the local copies and static
// functions.
engine::Routine IndirectAssetBase::LoadAsynchronously(IsOfType pIsT, float pWait,
                                                      std::function<void(std::shared_ptr<engine::Asset>)> pDone) const {
  // The reference may go before its load ends: the routine keeps what it needs.
  const std::string path = ResourcePath;
  const std::string assetName = AssetReferenceName;
  const bool fromBundle = !AssetBundle.empty();
  if (pWait > 0) co_await engine::WaitForSeconds{pWait};
  std::shared_ptr<engine::Asset> result;
  if (fromBundle) {
    while (true) {
      auto loader = assetBundleLoader();
      if (loader && loader->IsReadyToLoad()) break;
      co_await engine::WaitForNextFrame{};
    }
    std::shared_ptr<library::ITask<std::shared_ptr<engine::Asset>>> task;
    try {
      task = assetBundleLoader()->LoadEngineAsset(assetName);
    } catch (const std::exception&) {
      task = nullptr;  // a manager that cannot load answers nothing
    }
    while (task && !task->IsFinished()) co_await engine::WaitForNextFrame{};
    // The result is read only from a task that ended without an exception; otherwise the load ends
    // with null.
    if (task && !task->Exception()) result = task->Result();
    // An asset of another kind than asked is of no use to the holder: its count goes back.
    if (result && !pIsT(result.get())) {
      if (auto loader = assetBundleLoader()) loader->UnloadAsset(assetName);
      result = nullptr;
    }
  } else {
    while (!AndroidOBBDownloader::IsDownloaded()) co_await engine::WaitForNextFrame{};
    auto request = engine::Resources::LoadAssetAsync(path);
    while (!request->IsDone()) co_await engine::WaitForNextFrame{};
    result = request->asset();
  }
  if (result && !pIsT(result.get())) result = nullptr;
  auto& shared = Shared();
  // Two loads of one path can be in flight together. If both succeed, the first enters the asset
  // with count 1 and the second finds the entry and raises it to 2.
  if (!shared.referenceCount.contains(path)) {
    shared.assetReferenceTable[path] = result;
    shared.referenceCount[path] = result ? 1 : 0;
  } else if (result) {
    ++shared.referenceCount[path];
  }
  // Called last, so the callback already sees the updated tables.
  pDone(result);
}

// Looks without taking a reference; a path whose count is below 1 gives null.
std::shared_ptr<engine::Asset> IndirectAssetBase::LoadedShared() const {
  if (ResourcePath.empty()) return nullptr;
  const auto& shared = Shared();
  const auto count = shared.referenceCount.find(ResourcePath);
  if (count == shared.referenceCount.end() || count->second < 1) return nullptr;
  const auto loaded = shared.assetReferenceTable.find(ResourcePath);
  return loaded == shared.assetReferenceTable.end() ? nullptr : loaded->second;
}

// Waiting for the end of the frame lets a load in the same frame keep the asset: the count goes
// from 1 to 2, then back to 1, and nothing is unloaded.
void IndirectAssetBase::UnloadShared() const {
  auto utility = library::MainLoopUtility::HasInstance() ? library::MainLoopUtility::Instance() : nullptr;
  if (!utility) return ReleaseNow();
  // The reference is passed by value because the routine may outlive this object. The lambda
  // captures nothing, since captures would end with the lambda itself while the routine is
  // suspended.
  auto release = [](IndirectAssetBase reference) -> engine::Routine {
    co_await engine::WaitForEndOfFrame{};
    reference.ReleaseNow();
  };
  if (!utility->StartRoutine(release(*this))) ReleaseNow();
}

void IndirectAssetBase::ReleaseNow() const {
  if (ResourcePath.empty()) return;
  auto& shared = Shared();
  const auto count = shared.referenceCount.find(ResourcePath);
  const auto loaded = shared.assetReferenceTable.find(ResourcePath);
  if (count == shared.referenceCount.end() || loaded == shared.assetReferenceTable.end() || !loaded->second) return;
  // Only the release that brings the count to exactly 0 goes on to unload.
  if (--count->second != 0) return;
  shared.referenceCount.erase(count);
  // Copied before the erase, which invalidates the iterator and drops the table's own pointer.
  const auto asset = loaded->second;
  shared.assetReferenceTable.erase(loaded);
  if (AssetBundle.empty()) {
    engine::Resources::UnloadAsset(asset);
  } else if (auto loader = assetBundleLoader()) {
    loader->UnloadAsset(asset->name());
  }
}

// Both steps are needed: a stopped load left in the list would still count towards the limit and
// lengthen the wait of later ones.
void IndirectAssetBase::CancelLoad(const engine::Coroutine& pRoutine) {
  if (!pRoutine) return;
  StopRequest(pRoutine);
  ForgetRequest(pRoutine);
}

void IndirectAssetBase::CancelOldestLoad() {
  auto& requests = Shared().loadRequests;
  if (requests.empty()) return;
  // A copy, because erasing the front element destroys the handle held there.
  const engine::Coroutine oldest = requests.front();
  requests.erase(requests.begin());
  StopRequest(oldest);
}

namespace {
struct SweepState {
  double lastUnloadResourcesCallTimestamp = 0;
  std::function<bool()> aggressive;
};
SweepState& Sweep() {
  static SweepState state;
  return state;
}
}  // namespace

// Any sweep, forced or not, restarts the interval. Without force or an aggressive source, the
// elapsed time must exceed the interval; being equal is not enough.
void ResourcesEx::UnloadUnusedAssets(bool pForceUnload) {
  auto& state = Sweep();
  const double now = library::Time::Default().RealTime();
  const bool aggressive = state.aggressive && state.aggressive();
  if (aggressive || pForceUnload || now - state.lastUnloadResourcesCallTimestamp > RESOURCES_UNLOAD_INTERVAL_IN_SECS) {
    engine::Resources::UnloadUnusedAssets();
    state.lastUnloadResourcesCallTimestamp = now;
  }
}

// A null function removes the source, and sweeps then depend on force or the interval alone.
void ResourcesEx::SetAggressiveUnloadSource(std::function<bool()> pSource) { Sweep().aggressive = std::move(pSource); }

// Asks the source anew at each call, so the answer can change between calls.
bool ResourcesEx::IsAggressiveUnload() {
  const auto& source = Sweep().aggressive;
  return source && source();
}

void ResourcesEx::ResetForTests() {
  Sweep().lastUnloadResourcesCallTimestamp = 0;
  Sweep().aggressive = nullptr;
}

}  // namespace vyk::quillon
