/*
 * Supplies the preview scenes with two things: the folder of their game data tables and a callback
 * that starts an installer on a scene's context object. Nothing is installed at registration; the
 * work happens when the callback runs.
 */
#include "client/installer/DesignPreviewInstaller.h"

#if defined(VYK_DEBUG)

#include <filesystem>
#include <utility>

#include "client/installer/AssetServices.h"
#include "client/installer/LightweightInstaller.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

DesignPreviewScenes::Setup DesignPreviewInstaller::SceneSetup(di::Container& pContainer, std::shared_ptr<GameSettings> pSettings) {
  DesignPreviewScenes::Setup setup;
  // Read before the settings are moved into the callback below. With a folder of "/data/bundles"
  // the result is "/data/bundles/Android/game_data"; without settings or folder the field keeps
  // its default.
  if (pSettings && !pSettings->builtInBundlesFolder.empty()) {
    setup.gameDataFolder =
        (std::filesystem::path(pSettings->builtInBundlesFolder) / AssetServices::BUNDLE_PLATFORM / "game_data").string();
  }
  // The callback shares ownership of the settings but holds only a plain pointer to the container.
  setup.StartInstaller = [container = &pContainer, settings = std::move(pSettings)](engine::GameObject& pSceneContext) {
    auto* installer = pSceneContext.AddComponent<LightweightInstaller>();
    // Settings and container must be set before InstallBindings, which runs at once.
    installer->SetGameSettings(settings);
    installer->SetContainer(container);
    installer->InstallBindings();
    return static_cast<engine::Component*>(installer);
  };
  return setup;
}

void DesignPreviewInstaller::RegisterScenes(di::Container& pContainer, std::shared_ptr<GameSettings> pSettings) {
  DesignPreviewScenes::Register(SceneSetup(pContainer, std::move(pSettings)));
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
