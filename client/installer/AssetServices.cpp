/*
 * Binds the asset manager and the game data into a container and loads their content for scenes
 * that run no start-up jobs. BuiltInBundleOptions feeds BindAssetManager, whose binding under the
 * class itself is what LoadBundlesAndGameData looks up; without it the bundle step is skipped.
 * LoadBundleTexts reads from the bundles, so it belongs after that routine. MakeDeviceScaler reads
 * the game data's table on demand, so it can be called before the data is loaded.
 */
#include "client/installer/AssetServices.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/IBootTexts.h"
#include "data/core/DeviceScalerData.h"
#include "data/text/GameText.h"
#include "diag/device/DeviceScalerManager.h"
#include "log/Debug.h"

namespace vyk::quillon {

AshveldAssetManager::Options AssetServices::BuiltInBundleOptions(const std::string& pBundlesFolder) {
  AshveldAssetManager::Options options;
  // Without this return an empty folder would give the relative paths "Android" and
  // "Android/Android" instead of no bundles.
  if (pBundlesFolder.empty()) return options;
  const std::filesystem::path root(pBundlesFolder);
  options.streamingAssetsPath = root.string();
  options.bundleFolder = (root / BUNDLE_PLATFORM).string();
  options.builtInManifestUrl = (root / BUNDLE_PLATFORM / BUNDLE_PLATFORM).string();
  return options;
}

std::shared_ptr<AshveldAssetManager> AssetServices::BindAssetManager(di::Container& pContainer,
                                                                     AshveldAssetManager::Options pOptions) {
  auto assets = pContainer.Instantiate<AshveldAssetManager>();
  // The options go in before the first binding, so nobody can resolve the manager without them.
  // The four bindings share one object and therefore one state.
  assets->SetOptions(std::move(pOptions));
  pContainer.BindInstance<IAshveldAssetManager>(assets);
  pContainer.BindInstance<IAssetVersioningStatus>(assets);
  pContainer.BindInstance<IAssetBundleUpdateTarget>(assets);
  pContainer.BindInstance<AshveldAssetManager>(assets);
  return assets;
}

std::shared_ptr<GameData> AssetServices::BindGameData(di::Container& pContainer, bool pMakeNow) {
  pContainer.BindSingle<IGameData, GameData>();
  // Without pMakeNow just IGameData is bound, so a caller that needs the class has to cast what it
  // resolves.
  if (!pMakeNow) return nullptr;
  auto gameData = std::static_pointer_cast<GameData>(pContainer.Resolve<IGameData>());
  pContainer.BindInstance<GameData>(gameData);
  // The error display packages come with the game data, once it offers them.
  if (auto packages = std::dynamic_pointer_cast<IErrorDisplayPackages>(std::shared_ptr<IGameData>(gameData))) {
    pContainer.BindInstance<IErrorDisplayPackages>(packages);
  }
  return gameData;
}

engine::Routine AssetServices::LoadBundlesAndGameData(di::Container& pContainer, std::shared_ptr<GameData> pGameData,
                                                      std::string_view pFilter) {
  if (auto assets = pContainer.TryResolve<AshveldAssetManager>()) co_await assets->InitializeBundles();
  if (!pGameData) co_return;
  std::string failure;
  try {
    co_await pGameData->Load();
  } catch (const std::exception& error) {
    // The text is copied because what() belongs to the exception, which may be gone once the
    // handler ends.
    failure = error.what();
  }
  if (!failure.empty()) Debug::LogError(pFilter, "The game data could not be loaded: " + failure);
}

engine::Routine AssetServices::LoadBundleTexts(std::string_view pFilter) {
  const std::string filter(pFilter);  // the routine outlives its caller's view
  try {
    co_await GameText::InitFromAssetBundles();
  } catch (const std::exception& failure) {
    Debug::LogError(filter, std::string("The texts of the asset bundles could not be loaded: ") + failure.what());
  }
  while (GameText::IsInitializing()) co_await engine::WaitForNextFrame{};
  // Catches a load that ended without throwing yet left the texts uninitialised; after a thrown
  // failure this can be a second log entry.
  if (!GameText::IsInitialized()) Debug::LogError(filter, "The texts of the asset bundles did not load.");
}

std::shared_ptr<library::device::DeviceScalerManager> AssetServices::MakeDeviceScaler(di::Container& pContainer) {
  auto manager = std::make_shared<library::device::DeviceScalerManager>();
  // Looked up once, so IGameData must be bound before this call or the source stays empty for
  // good. The weak pointer keeps the scaler from prolonging the game data's life.
  std::weak_ptr<IGameData> data = pContainer.TryResolve<IGameData>();
  manager->SetEntriesSource([data]() -> std::optional<std::vector<data::DeviceScalerDataEntry>> {
    auto gameData = data.lock();
    auto table = gameData ? gameData->DeviceScalerData() : nullptr;
    if (!table) return std::nullopt;
    return table->GetDeviceEntries();
  });
  pContainer.Inject(*manager);
  return manager;
}

}  // namespace vyk::quillon
