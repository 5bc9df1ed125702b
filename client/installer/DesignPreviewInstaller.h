#pragma once
// DesignPreviewInstaller: the set-up of the designers' preview scenes (client/world's
// DesignPreviewScenes) in this client: each scene's installer is a LightweightInstaller over the
// given container and game settings, started when its scene is built, and the skill description
// screen's simulation game data holder reads the game data tables of the settings' built-in
// asset bundles (<builtInBundlesFolder>/Android/game_data).
//
//   DesignPreviewInstaller::RegisterScenes(container, settings);
//   SceneManager::LoadScene(DesignPreviewScenes::PROBABILITY_TREE_SCENE);
//
// The container and the settings must outlive the scenes. Developer builds only; main thread only.

#if defined(VYK_DEBUG)

#include <memory>

#include "client/installer/GameSettings.h"
#include "client/world/DesignPreviewScenes.h"

namespace vyk::di {
class Container;
}

namespace vyk::quillon {

class DesignPreviewInstaller {
 public:
  DesignPreviewInstaller() = delete;

  static DesignPreviewScenes::Setup SceneSetup(di::Container& pContainer, std::shared_ptr<GameSettings> pSettings);
  // Registers the preview scenes with SceneSetup (replacing an earlier registration).
  static void RegisterScenes(di::Container& pContainer, std::shared_ptr<GameSettings> pSettings);
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
