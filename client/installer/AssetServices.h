#pragma once
// AssetServices: the asset manager and the game data, bound the one way every installer binds
// them (the game's installer and the tool-scene installers).
//
//   BindAssetManager  makes an AshveldAssetManager through the container (it takes the bound
//                     bundle cache, if any) over the built-in bundles of the game settings and
//                     binds it as IAshveldAssetManager, IAssetVersioningStatus,
//                     IAssetBundleUpdateTarget (the live update) and itself.
//   BindGameData      binds IGameData to GameData as the single instance; with pMakeNow the
//                     container makes it at once (its start-up job registers then), binds it as
//                     GameData too, and binds its error display packages as IErrorDisplayPackages
//                     when the game data offers them.
//
// The built-in bundles folder F holds one folder per bundle in F/Android and their manifest
// bundle F/Android/Android (or a manifest file there); an empty F leaves the asset manager
// without bundles.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "assets/bundles/AshveldAssetManager.h"
#include "data/core/GameData.h"
#include "platform/di/Container.h"
#include "platform/engine/Routine.h"

namespace vyk::library::device {
class DeviceScalerManager;
}  // namespace vyk::library::device

namespace vyk::quillon {

struct AssetServices {
  // A device scaling over the device table of the container's game data (read at each choice),
  // injected with the container's services; not bound, not initialised.
  static std::shared_ptr<library::device::DeviceScalerManager> MakeDeviceScaler(di::Container& pContainer);
  // The platform folder of the built-in bundles (and the name of its manifest).
  static constexpr const char* BUNDLE_PLATFORM = "Android";

  static AshveldAssetManager::Options BuiltInBundleOptions(const std::string& pBundlesFolder);
  static std::shared_ptr<AshveldAssetManager> BindAssetManager(di::Container& pContainer,
                                                               AshveldAssetManager::Options pOptions);
  // Null unless pMakeNow.
  static std::shared_ptr<GameData> BindGameData(di::Container& pContainer, bool pMakeNow);
  // A tool scene's content loading: the bound asset manager's bundles, then the game data (when
  // given). A scene without game data still comes up: the failure is logged under pFilter and the
  // tables stay empty.
  static engine::Routine LoadBundlesAndGameData(di::Container& pContainer, std::shared_ptr<GameData> pGameData,
                                                std::string_view pFilter);
  // The texts of the asset bundles, for a tool scene: it goes on without them (its labels show
  // the missing-text form), so a failure is logged under pFilter.
  static engine::Routine LoadBundleTexts(std::string_view pFilter);
};

}  // namespace vyk::quillon
