#pragma once
// AshveldScriptingManager: the script process manager of the game's own scripts, the one service
// bound as IScriptingManager. Its processes get the game command library (AshveldCommandLibrary)
// and two globals, "GameData" and "PlayerData" (GameScriptHostTypes); every global script event is
// also raised on the bus as ON_SCRIPT_EVENT (with messaging off too); game notifications reach
// the scripts as script events (AshveldScriptingNotificationEvents).
//
//   InitializeScriptingManager  job ASHVELD_SCRIPTING_READY, routine, level 3: listens to the
//                               notifications, loads the script bundle, starts "Ashveld/global"
//   StartEvents                 job (default name), flags 23, level 5: starts the five start
//                               scripts in order; the table "Ashveld/Function/UserInputs"
//                               returns switches the user-input checks on
//   ResetScriptingManager       any reset: every process stopped, listeners and checks removed
//   ResetScriptingManagerAssets game reset: the script texts are loaded again at the next start
//
// User-input checks, on the fixed-step clock: the touch check runs when the game variable
// "UserInputIdleTouchSeconds" is above 0 (a missing or unreadable value is not), calling
// "UserHasTouched" every frame of a touch and "UserHasBeenIdle" each time the idle deadline
// passes; the button check is on when "UserButtonPressIdleSeconds" is above 0: every game button
// click calls "UserHasButtonPressed" with the button's object name, and "UserHasButtonIdled" is
// called each time the button deadline passes (checked inside the touch check). The first
// deadlines are the clock value 120 (the button's only once the check is on; -1 is off). The
// input functions are called directly (a script error ends that call only).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/IInitializationManager.h"
#include "app/startup/StartupDeclarations.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "core/OrderedMap.h"
#include "platform/di/IDisposable.h"
#include "scripting/AshveldScriptingNotificationEvents.h"
#include "scripting/ScriptingManager.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

class AshveldScriptAssetManager;

class AshveldScriptingManager final : public ScriptingManager, public IDeclaresStartupMethods, public di::IDisposable {
 public:
  static constexpr const char* JOB_NAME = "ASHVELD_SCRIPTING_READY";
  static constexpr const char* GLOBAL_SCRIPT = "Ashveld/global";
  static constexpr const char* USER_INPUTS_SCRIPT = "Ashveld/Function/UserInputs";
  // The start scripts, in the order StartEvents starts them.
  static const std::vector<std::string>& StartScripts();

  static constexpr const char* UserHasTouched = "UserHasTouched";
  static constexpr const char* UserHasBeenIdleName = "UserHasBeenIdle";
  static constexpr const char* UserHasButtonPressed = "UserHasButtonPressed";
  static constexpr const char* UserHasButtonIdled = "UserHasButtonIdled";
  static constexpr float FIRST_DEADLINE = 120.0f;

  // Every global script event: its name and parameters.
  static const library::NotificationKey<std::string, std::vector<library::Value>> ON_SCRIPT_EVENT;

  struct Services {
    std::shared_ptr<library::IDataCenter> dataCenter;
    std::shared_ptr<IGameData> gameData;
    std::shared_ptr<library::INotificationCenter> notificationCenter;
    std::shared_ptr<IInitializationManager> initializationManager;
    std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  };

  // Registers the jobs and reset callbacks with the start-up manager (when there is one).
  explicit AshveldScriptingManager(Services pServices);
  ~AshveldScriptingManager() override;

  static const std::vector<MethodDeclaration<AshveldScriptingManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  // Makes the game command library and hands it, with the script texts, to the process framework.
  // The context is filled from the container (when given) and used by every process.
  using ScriptingManager::Init;
  void Init(std::shared_ptr<IScriptAssetManager> pScriptTexts, di::Container* pContainer = nullptr,
            std::shared_ptr<GameContext> pContext = nullptr);

  engine::Routine InitializeScriptingManager();
  void StartEvents();
  void ResetScriptingManager();
  void ResetScriptingManagerAssets();

  using ScriptingManager::SendGlobalEvent;
  void SendGlobalEvent(const std::string& pEventName, const std::vector<library::Value>& pArguments) override;
  void Dispose() override { ScriptingManager::Dispose(); }

  bool IsInitialized() const { return isInitialized; }
  float TargetTouchSeconds() const { return targetTouchSeconds; }
  float TargetButtonSeconds() const { return targetButtonSeconds; }
  bool HasUserInputFunctions() const { return userInputFunctionsByName.has_value(); }
  bool IsTouchCheckRunning() const { return touchCheckerRoutine.IsRunning(); }
  AshveldScriptingNotificationEvents& NotificationEvents() { return notificationEvents; }

  void OnButtonPressed(engine::GameObject* pButton);

 protected:
  void OnScriptProcessCreated(const std::shared_ptr<CommandExecutor>& pProcessor) override;
  void DisposeInstance() override;

 private:
  void OnUserInputsReturned(const lua::LuaRef& pFunctions);
  engine::Routine TouchChecker();
  // Calls the input function of that name, if the table has one.
  void CallUserInput(const char* pName, const std::string* pArgument = nullptr);
  float FixedTime() const;
  std::optional<float> TouchIdleSeconds() const;
  float ButtonIdleSeconds() const;
  void StopInputChecks();

  Services services;
  AshveldScriptingNotificationEvents notificationEvents;
  bool isInitialized = false;
  std::optional<library::OrderedMap<std::string, lua::LuaRef>> userInputFunctionsByName;
  std::weak_ptr<CommandExecutor> userInputProcess;
  engine::Coroutine touchCheckerRoutine;
  float targetTouchSeconds = FIRST_DEADLINE;
  float targetButtonSeconds = -1.0f;
  library::NotifyDelegate<engine::GameObject*> buttonListener;
};

VYK_TYPE_NAME(AshveldScriptingManager, "VYK.Quillon.Scripting.AshveldScriptingManager")

}  // namespace vyk::quillon
