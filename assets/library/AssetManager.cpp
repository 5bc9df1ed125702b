/*
 * Turns asset names into loaded assets and keeps bundles in memory by reference count. A name goes
 * through the index to a bundle path, AssetBundleHelper retains that path, and the first Retain
 * starts LoadBundle on the main loop. Requests made before the bundle arrives are queued in the
 * shared BundleInfo, and LoadBundle or Fail empties those queues; later requests are answered
 * inside the call. A path has to be retained before a bundle or asset is asked of it, since an
 * unknown path is answered with none at once.
 */
#include "assets/library/AssetManager.h"

#include <filesystem>

#include "app/runtime/MainLoopUtility.h"
#include "platform/engine/Application.h"
#include "platform/engine/AssetFiles.h"

namespace vyk::library {

std::string AssetManagerUtils::GetStreamingAssetFilePath(const std::string& pSubPath, const std::string& pFileName) {
  return engine::Application::streamingAssetsPath() + pSubPath + pFileName;
}

// The first Retain of a path creates the entry and starts its load; later ones just raise the
// count, and their version and CRC are ignored while the entry exists.
void AssetBundleHelper::Retain(const std::string& pBundlePath, int32_t pVersion, uint32_t pCrc, bool pUnloadAllAssets) {
  auto& info = bundleData[pBundlePath];
  if (!info) {
    info = std::make_shared<BundleInfo>();
    info->BundlePath = pBundlePath;
    info->Version = pVersion;
    info->Crc = pCrc;
    ++bundleLoads;
    auto utility = MainLoopUtility::Instance();
    engine::Coroutine started;
    if (utility) started = utility->StartRoutine(LoadBundle(pBundlePath, info));
    if (!started && !info->bundle) {
      // No main loop to load on: the bundle never arrives.
      ++info->refCount;
      if (!pUnloadAllAssets) info->unloadAllAssetsOnRelease = false;
      return Fail(pBundlePath, info);
    }
  }
  ++info->refCount;
  if (!pUnloadAllAssets) info->unloadAllAssetsOnRelease = false;
}

// Dropping the last reference during a load does not cancel it: LoadBundle holds its own
// shared_ptr to the info and still answers the queued requests. A Retain after that makes a fresh
// entry and a second load.
void AssetBundleHelper::Release(const std::string& pBundlePath) {
  const auto it = bundleData.find(pBundlePath);
  if (it == bundleData.end()) return;
  if (--it->second->refCount > 0) return;
  // Headless, unloading a bundle frees nothing; the assets taken from it are their holders'.
  bundleData.erase(it);
}

// Takes no reference of its own. The callback can run before this returns, so callers must have
// their state ready first.
void AssetBundleHelper::RetrieveBundle(const std::string& pBundlePath, BundleCallback pCallback) {
  const auto it = bundleData.find(pBundlePath);
  if (it == bundleData.end()) return pCallback(std::nullopt);
  if (it->second->bundle) return pCallback(it->second->bundle);
  it->second->bundleLoadedCallback.push_back(std::move(pCallback));
}

void AssetBundleHelper::LoadAsset(const std::string& pBundlePath, const std::string& pAssetPath, AssetCallback pCallback) {
  const auto it = bundleData.find(pBundlePath);
  if (it == bundleData.end()) return pCallback(nullptr);
  if (it->second->bundle) return StartAssetLoad(*it->second->bundle, pAssetPath, std::move(pCallback));
  it->second->callbacks.emplace_back(std::move(pCallback), pAssetPath);
}

int32_t AssetBundleHelper::ReferenceCount(const std::string& pBundlePath) const {
  const auto it = bundleData.find(pBundlePath);
  return it == bundleData.end() ? 0 : it->second->refCount;
}

// Both parameters are taken by value because the routine outlives the call that started it, and
// the map entry may be gone when it resumes.
engine::Routine AssetBundleHelper::LoadBundle(std::string pBundlePath, std::shared_ptr<BundleInfo> pInfo) {
  // The request: one frame, as a read from the download cache.
  co_await engine::WaitForNextFrame{};
  std::error_code error;
  if (!std::filesystem::is_directory(pBundlePath, error)) {
    Fail(pBundlePath, pInfo);
    co_return;
  }
  // Set before the callbacks run, so a request made from inside one is answered directly instead
  // of joining a queue that has already been taken. Moving each queue out first also keeps the
  // loops valid if a callback adds requests.
  pInfo->bundle = pBundlePath;
  for (const auto& callback : std::exchange(pInfo->bundleLoadedCallback, {})) callback(pInfo->bundle);
  for (auto& [callback, asset] : std::exchange(pInfo->callbacks, {})) StartAssetLoad(pBundlePath, asset, std::move(callback));
}

void AssetBundleHelper::Fail(const std::string& pBundlePath, const std::shared_ptr<BundleInfo>& pInfo) {
  // The entry is erased only if it is still the one this load was started for; a path released and
  // retained again in the meantime has a new info with its own load.
  if (auto it = bundleData.find(pBundlePath); it != bundleData.end() && it->second == pInfo) bundleData.erase(it);
  // Every request waiting for the bundle ends now rather than never.
  for (const auto& callback : std::exchange(pInfo->bundleLoadedCallback, {})) callback(std::nullopt);
  for (auto& [callback, asset] : std::exchange(pInfo->callbacks, {})) callback(nullptr);
}

// Calls back inside this call, with null when no file is found or when reading it throws
// AssetFileError.
void AssetBundleHelper::StartAssetLoad(const std::string& pFolder, const std::string& pAssetPath, AssetCallback pCallback) {
  std::shared_ptr<engine::Asset> asset;
  if (auto file = engine::FindAssetFile(pFolder, pAssetPath)) {
    try {
      asset = engine::ReadAsset(*file);
    } catch (const engine::AssetFileError&) {
      asset = nullptr;
    }
  }
  pCallback(std::move(asset));
}

void AssetManager::Create() {
  if (!instance) instance = std::make_unique<AssetManager>();
}

void AssetManager::Create(std::string_view pIndexText) {
  // Parsed before Create, so a throw neither makes an instance nor changes the index of an
  // existing one.
  AssetIndex index = AssetIndex::DeserializeIndex(pIndexText);
  Create();
  instance->SetAssetIndex(std::move(index));
}

std::string AssetManager::GetBundlePath(const std::string& pIndexPath) {
  return AssetManagerUtils::GetStreamingAssetFilePath("/", pIndexPath);
}

void AssetManager::LoadCoreBundles(std::function<void()> pCallback) {
  isCoreBundleLoaded = false;
  const int32_t load = ++coreLoad;
  const auto& names = assetIndex.CoreBundles();
  if (names.empty()) {
    isCoreBundleLoaded = true;
    if (pCallback) pCallback();
    return;
  }
  struct Wait {
    std::size_t pending;
    bool failed = false;
    std::function<void()> callback;
  };
  // Pending starts at the full number of names, because step can run inside the loop below. With
  // three names, one absent from the index, it goes 3 to 2 with failed set, and the callback waits
  // for the other two answers.
  auto wait = std::make_shared<Wait>(Wait{names.size(), false, std::move(pCallback)});
  auto step = [this, wait, load](bool pArrived) {
    // Answers of a superseded load stop here, before they can change the flag that now belongs to
    // the newer load.
    if (load != coreLoad) return;
    if (!pArrived) wait->failed = true;
    if (--wait->pending != 0) return;
    isCoreBundleLoaded = !wait->failed;
    if (wait->callback) wait->callback();
  };
  for (const auto& name : names) {
    const BundleInfo* info = assetIndex.GetBundleInfo(name);
    if (!info) {
      step(false);
      continue;
    }
    const std::string path = GetBundlePath(info->Path);
    // Retain comes first: without an entry RetrieveBundle would answer none and the wait would
    // count as failed.
    bundleHelper.Retain(path, info->Version, info->Crc, false);
    bundleHelper.RetrieveBundle(path, [step](std::optional<std::string> pBundle) { step(pBundle.has_value()); });
  }
}

engine::Routine AssetManager::LoadCoreBundles() {
  // Shared with the callback, which may run after this routine's frame is gone.
  auto done = std::make_shared<bool>(false);
  LoadCoreBundles([done] { *done = true; });
  while (!*done) co_await engine::WaitForNextFrame{};
}

void AssetManager::UnloadCoreBundles() {
  // The flag guards the releases, so a second call in a row gives back nothing more.
  if (isCoreBundleLoaded) {
    for (const auto& name : assetIndex.CoreBundles()) {
      if (const BundleInfo* info = assetIndex.GetBundleInfo(name)) bundleHelper.Release(GetBundlePath(info->Path));
    }
  }
  isCoreBundleLoaded = false;
}

void AssetManager::LoadAsset(const std::string& pAssetName, AssetCallback pCallback) {
  const auto info = assetIndex.GetAssetInfo(pAssetName);
  // The cast yields null both for an unknown name and for another kind of entry. The pointer
  // refers into info, which must stay in scope while it is used.
  const auto* bundled = dynamic_cast<const BundledAssetInfo*>(info.get());
  const BundleInfo* bundle = bundled ? assetIndex.GetBundleInfo(bundled->BundleName) : nullptr;
  if (!bundle) return pCallback(nullptr);
  const std::string path = GetBundlePath(bundle->Path);
  bundleHelper.Retain(path, bundle->Version, bundle->Crc, false);
  // The path is captured by value and the release follows the delivery, so the bundle stays
  // retained while the callback runs. After a failed load the entry is already gone and Release
  // finds nothing.
  bundleHelper.LoadAsset(path, bundled->Name, [this, path, pCallback = std::move(pCallback)](std::shared_ptr<engine::Asset> pAsset) {
    pCallback(std::move(pAsset));
    bundleHelper.Release(path);
  });
}

}  // namespace vyk::library
