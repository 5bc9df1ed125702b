#pragma once
// GameVersionDebugMenu: the "Game Version" page of the developer debug menu, drawn without a
// window of its own under the menu's scale. It shows the server's game data version and download
// address from the current login ("<not available>" for both before a login reply), the stored
// asset version and the built-in build record's build id and commit hash ("<not available>"
// without a record, which is loaded each time the page opens), "Print on Log" (the download
// address, then the commit hash, to the engine's log), the options that point the live update at
// another bundle location (AshveldAssetOptions::DrawAlternativeOptions) and "Reset Assets
// Version", which forgets the stored game version and build id of the cached assets, so that the
// next start-up updates them again.
//
// It holds the asset manager weakly: once the manager is gone the button does nothing. The login
// service comes from the service container when the page starts.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <memory>
#include <optional>
#include <string>

#include "app/devtools/DebugMenuController.h"
#include "assets/bundles/AshveldAssetManager.h"

namespace vyk::quillon {

namespace login {
class ILoginManager;
}

class GameVersionDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Game Version";
  static constexpr const char* RESET_BUTTON = "Reset Assets Version";
  static constexpr const char* NOT_AVAILABLE = "<not available>";
  static constexpr const char* BUILD_RECORD = "game_version.txt";

  explicit GameVersionDebugMenu(std::weak_ptr<AshveldAssetManager> pAssets) : assets(std::move(pAssets)) {}
  void Draw(float pScreenWidth) override;
  // A row: the name and ":" in a label 100 wide, then the value.
  static void ShowLabel(const std::string& pLabelName, const std::string& pValue);
  void SetLoginManager(std::shared_ptr<login::ILoginManager> pLogin) { loginManager = std::move(pLogin); }

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  std::weak_ptr<AshveldAssetManager> assets;
  std::shared_ptr<login::ILoginManager> loginManager;
  std::optional<GameBuildData> localSaveData;
  engine::Vector2 scrollPosition;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
