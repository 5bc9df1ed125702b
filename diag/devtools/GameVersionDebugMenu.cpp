#include "diag/devtools/GameVersionDebugMenu.h"

#if defined(VYK_DEBUG)

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "assets/bundles/AshveldAssetOptions.h"
#include "net/startup/ILoginManager.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Matrix4x4.h"

namespace vyk::quillon {

using engine::GUI;

void GameVersionDebugMenu::Start() {
  if (!loginManager) loginManager = library::GameContainer::Resolve<login::ILoginManager>();
}

void GameVersionDebugMenu::OnEnable() {
  const std::string name = BUILD_RECORD;
  localSaveData = GameBuildData::LoadFromResources(name.substr(0, name.rfind('.')));
}

void GameVersionDebugMenu::ShowLabel(const std::string& pLabelName, const std::string& pValue) {
  GUI::BeginHorizontal();
  GUI::Label(pLabelName + ":", 100);
  GUI::Label(pValue);
  GUI::EndHorizontal();
}

void GameVersionDebugMenu::Draw(float pScreenWidth) {
  const float scale = std::max(DebugMenuController::GetDefaultScale(), 1.0F);
  GUI::SetContentColor(engine::Color::white());
  const engine::Matrix4x4 saved = GUI::matrix();
  GUI::SetMatrix(engine::Matrix4x4::Scale(engine::Vector3(scale, scale, 1)));
  scrollPosition = GUI::BeginScrollView(scrollPosition);
  GUI::Space(20);
  GUI::BeginVertical();
  const auto* versioning = loginManager && loginManager->CurrentVersioning() ? &*loginManager->CurrentVersioning() : nullptr;
  const std::string serverVersion = versioning != nullptr ? std::to_string(versioning->GameVersion) : NOT_AVAILABLE;
  const std::string downloadUrl = versioning != nullptr ? versioning->DownloadUrl : NOT_AVAILABLE;
  GUI::Label("S E R V E R   D A T A   V E R S I O N");
  ShowLabel("Server Version", serverVersion);
  ShowLabel("Download Url", downloadUrl);
  GUI::Space(20);
  const auto manager = assets.lock();
  const std::string current = manager ? std::to_string(manager->RetrieveStoredGameVersion()) : NOT_AVAILABLE;
  const std::string original = localSaveData ? std::to_string(localSaveData->BuildId) : NOT_AVAILABLE;
  const std::string commit = localSaveData ? localSaveData->CommitSHA : NOT_AVAILABLE;
  GUI::Label("C L I E N T   D A T A   V E R S I O N");
  ShowLabel("Current Version", current);
  ShowLabel("Original Version", original);
  ShowLabel("Commit SHA", commit);
  if (GUI::Button("Print on Log", 350)) {
    engine::EngineLog::DeviceDebugLog(downloadUrl);
    engine::EngineLog::DeviceDebugLog(commit);
  }
  GUI::Space(20);
  GUI::Label("A S S E T   D O W N L O A D I N G");
  AshveldAssetOptions::DrawAlternativeOptions(std::min(pScreenWidth, 400.0F));
  if (GUI::Button(RESET_BUTTON, 400)) {
    if (manager) manager->ResetGameVersion();
  }
  GUI::EndVertical();
  GUI::EndScrollView();
  GUI::SetMatrix(saved);
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
