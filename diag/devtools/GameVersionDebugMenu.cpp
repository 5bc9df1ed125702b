#include "diag/devtools/GameVersionDebugMenu.h"

#if defined(VYK_DEBUG)

#include "assets/bundles/AshveldAssetOptions.h"
#include "platform/engine/GUI.h"

namespace vyk::quillon {

void GameVersionDebugMenu::Draw(float pScreenWidth) {
  using engine::GUI;
  AshveldAssetOptions::DrawAlternativeOptions(pScreenWidth);
  GUI::Space(10);
  if (GUI::Button(RESET_BUTTON, pScreenWidth)) {
    if (auto manager = assets.lock()) manager->ResetGameVersion();
  }
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
