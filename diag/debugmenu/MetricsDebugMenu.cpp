/*
 * Reads usage counters from the game data, the text store and the server connection, and logs or
 * clears them when a button is pressed. Start resolves the two shared services once; Draw asks
 * again on each pass whether the main data are loaded, so the page can be opened before loading is
 * done.
 */
#include "diag/debugmenu/MetricsDebugMenu.h"

#if defined(VYK_DEBUG)

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/text/GameText.h"
#include "net/IQuillonServerConnection.h"
#include "net/QuillonServerConnection.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GUI.h"

namespace vyk::quillon::debug {

using engine::GUI;

void MetricsDebugMenu::Start() {
  gameData = library::GameContainer::Resolve<IGameData>();
  serverConnection = library::GameContainer::Resolve<network::IQuillonServerConnection>();
}

std::string MetricsDebugMenu::GameDataMetricsText() const {
  // DisplayPackages is asked for only after the main data report loaded; a missing service or
  // unloaded data gives null and so the NOT_LOADED text.
  const auto packages = gameData && gameData->AreMainDataLoaded() ? gameData->DisplayPackages() : nullptr;
  if (!packages || !GameText::IsInitialized()) return NOT_LOADED;
  return "Total Text: " + std::to_string(GameText::GetTotalTextCount()) +
         " | Retrieved: " + std::to_string(GameText::GameTextData::GetTextCounter()) +
         "\nTotal Display: " + std::to_string(packages->GetTotalDisplayPackageCount()) +
         " | Retrieved: " + std::to_string(packages->GetDisplayPackageGetCount());
}

void MetricsDebugMenu::Draw(float /*pScreenWidth*/) {
  DrawCommonWindow("Settings", [this] {
    GUI::Label("G E N E R A L   M E T R I C S");
    GUI::BeginVertical();
    if (GUI::Button("Print Game Data Metrics", 400)) engine::EngineLog::DeviceDebugLog(GameDataMetricsText());
    GUI::BeginHorizontal();
    if (GUI::Button("Reset Game Text", 0)) GameText::GameTextData::ResetGetTextCounter();
    if (GUI::Button("Reset DisplayPackages Counter", 0)) {
      const auto packages = gameData && gameData->AreMainDataLoaded() ? gameData->DisplayPackages() : nullptr;
      if (packages) packages->ResetDisplayPackageGetCount();
    }
    GUI::FlexibleSpace();
    GUI::EndHorizontal();
    GUI::Space(20);
    auto* real = dynamic_cast<network::QuillonServerConnection*>(serverConnection.get());
    // The button stands first in the condition because GUI::Button also draws it: with the pointer
    // tested first, the button would vanish for any other connection. As written it stays visible
    // and a press does nothing.
    if (GUI::Button("Print Message Serialization Metrics", 400) && real != nullptr) {
      engine::EngineLog::DeviceDebugLog(real->DebugPrintMessageMetrics());
    }
    if (GUI::Button("Reset Message Serialization Metrics", 400) && real != nullptr) real->ResetMessageMetrics();
    GUI::EndVertical();
  });
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
