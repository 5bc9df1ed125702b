#pragma once
// LoadingScreenScene: the builder of the loading scene "LoadingScreen", registered with the
// engine's SceneManager. The scene holds four root objects:
//   "LoadingScreen"            LoadingSceneHandler with "Percentage", "Message" and "Version"
//                              texts; built inactive: the loading controller activates it;
//   "LoadingIssuePrompt"       LoadingIssuePrompt (disconnection, game data update, account login);
//   "LowEndDevicePrompt"       LoadingLowEndDevicePrompt;
//   "UpdateMaintenancePrompt"  LoadingUpdateMaintenancePrompt.
// The prompts' views start hidden. The version label follows the string variable "AppVersion"
// of the scriptable variable database when one is loaded (or the variable given to Register).
//
// Main thread only; needs a running engine.

#include <memory>
#include <string_view>

#include "core/ScriptableVariable.h"

namespace vyk::quillon {

class LoadingScreenScene {
 public:
  static constexpr std::string_view SCENE_NAME = "LoadingScreen";
  static constexpr std::string_view APP_VERSION_VARIABLE = "AppVersion";

  LoadingScreenScene() = delete;

  // Registers (or replaces) the builder of "LoadingScreen".
  static void Register(std::shared_ptr<library::ScriptableVariable<std::string>> pAppVersion = nullptr);
};

}  // namespace vyk::quillon
