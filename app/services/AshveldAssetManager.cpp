#include "app/services/AshveldAssetManager.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "diag/Debug.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"

namespace vyk::quillon {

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
  BaseGameManager::Inject(pContainer);
}

engine::Routine AshveldAssetManager::InitializeBundles() {
  if (!PrepareForInitialization()) co_return;
  loadedManifest.reset();
  if (!bundleCache || options.builtInManifestUrl.empty()) {
    Debug::Log(DEBUG_FILTER, "No built-in bundle manifest: the client runs without asset bundles.");
  } else {
    auto request = bundleCache->DownloadManifest(options.builtInManifestUrl);
    while (!request->IsDone()) co_await engine::WaitForNextFrame{};
    if (!request->error().empty() || !request->manifest()) {
      Debug::LogWarning(DEBUG_FILTER, "The built-in bundle manifest '" + options.builtInManifestUrl +
                                          "' could not be loaded: " +
                                          (request->error().empty() ? std::string("no manifest") : request->error()));
    } else {
      loadedManifest = request->manifest();
      Debug::Log(DEBUG_FILTER, "Bundle manifest loaded: " + std::to_string(loadedManifest->bundles.size()) + " bundles.");
    }
  }
  FinishInitialization();
}

void AshveldAssetManager::UninitializeManager() {
  loadedManifest.reset();
  ResetInitialization();
}

engine::Routine AshveldAssetManager::Reset() {
  UninitializeManager();
  co_return;
}

std::optional<std::string> AshveldAssetManager::GetBundleFolder(const std::string& pBundleName) const {
  if (options.bundleFolder.empty() || pBundleName.empty()) return std::nullopt;
  // A bundle name is one folder name: no separators, no parent or current folder.
  if (pBundleName == "." || pBundleName == ".." || pBundleName.find_first_of("/\\") != std::string::npos) {
    return std::nullopt;
  }
  const std::filesystem::path folder = std::filesystem::path(options.bundleFolder) / pBundleName;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
  return folder.string();
}

int32_t AshveldAssetManager::RetrieveStoredGameVersion() const {
  return engine::PlayerPrefs::GetInt(STORED_GAME_VERSION_KEY, 0);
}

void AshveldAssetManager::StoreGameVersion(int32_t pVersion) {
  engine::PlayerPrefs::SetInt(STORED_GAME_VERSION_KEY, pVersion);
  engine::PlayerPrefs::SetString(STORED_BUILD_ID_KEY, engine::Application::version());
}

bool AshveldAssetManager::HaveAssetsBeenEverUpdated() const {
  return engine::PlayerPrefs::HasKey(STORED_GAME_VERSION_KEY);
}

bool AshveldAssetManager::HasBuildIdChanged() const {
  if (!engine::PlayerPrefs::HasKey(STORED_BUILD_ID_KEY)) return false;
  return engine::PlayerPrefs::GetString(STORED_BUILD_ID_KEY) != engine::Application::version();
}

}  // namespace vyk::quillon
