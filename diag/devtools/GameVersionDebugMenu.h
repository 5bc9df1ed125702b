#pragma once
// GameVersionDebugMenu: the "Game Version" page of the developer debug menu. It shows the options
// that point the live update at another bundle location (AshveldAssetOptions::
// DrawAlternativeOptions) and the button "Reset Assets Version", which forgets the stored game
// version and build id of the cached assets, so that the next start-up updates them again.
//
// It holds the asset manager weakly: once the manager is gone the button does nothing.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <memory>

#include "app/devtools/DebugMenuController.h"
#include "assets/bundles/AshveldAssetManager.h"

namespace vyk::quillon {

class GameVersionDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Game Version";
  static constexpr const char* RESET_BUTTON = "Reset Assets Version";

  explicit GameVersionDebugMenu(std::weak_ptr<AshveldAssetManager> pAssets) : assets(std::move(pAssets)) {}
  void Draw(float pScreenWidth) override;

 private:
  std::weak_ptr<AshveldAssetManager> assets;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
