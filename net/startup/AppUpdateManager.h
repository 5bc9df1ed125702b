#pragma once
// AppUpdateManager: the start-up step APP_AND_MAINTENANCE_UP_TO_DATE: halts a client whose
// build is below the server's minimum with an update prompt, halts the start-up while the
// server is in maintenance until the announced end, reacts to the maintenance and back-online
// pushes, and publishes the prompt's display values.
//
// Guarantees:
//   - Build number >= MinClientAndroid passes; below it the start-up halts ("gameState"
//     "Required") until ResumeGame().
//   - A MaintenanceNetResponse halts the start-up ("gameState" "Maintenance") and resumes by
//     itself once the end time has passed (checked every 0.25 s of real time); an end in the
//     past resumes at once. The step itself does not wait for the maintenance.
//   - Without a kept login reply (the login failed and the start-up is restarting) the step
//     passes without halting.
//   - A maintenance push while no maintenance is enforced restarts the game; during one it
//     moves the end time. The online push clears the display values and restarts the game.
//   - Every change of the display values raises
//     "VYK.Quillon.UpdateMaintenanceNotifications.UPDATE_MAINTENANCE_STATUS_CHANGED" (when a
//     notification centre is given) and StatusChanged.
//
// As a service: the container makes it with the default constructor; Inject takes the start-up
// manager, the connection, the task runner, the notification centre, the login step, the texts
// (when bound) and the session start-up settings, listens to the two pushes for the life of
// the process and registers the job and the reset callback:
//   APP_AND_MAINTENANCE_UP_TO_DATE  routine, DependOnUpdate, level 0, after LOGIN_DONE,
//                                   GAME_DATA_LOADED and SERVER_TIME_MANAGER_READY
//   ResetManager                    every reset, priority 0
//
// Main thread only.

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/startup/BaseGameManager.h"
#include "app/runtime/ITaskRunner.h"
#include "app/runtime/ITime.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "core/LightweightAction.h"
#include "core/NotificationKey.h"
#include "net/IQuillonServerConnection.h"
#include "net/startup/IAppUpdateManager.h"
#include "net/startup/ILocalizedTexts.h"
#include "net/startup/IServerLoginStartupManager.h"
#include "net/startup/IStartupControl.h"
#include "net/startup/StartupMessages.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class AppUpdateManager final : public BaseGameManager, public IAppUpdateManager {
 public:
  struct Options {
    // The client's build number ("BuildVersion"); 0 when undefined.
    std::function<int32_t()> buildNumber;
    // The game variables "AndroidBuildNumber" and "AndroidBuildVersion", when both exist.
    std::function<std::optional<std::pair<std::string, std::string>>()> buildNumberVersion;
    // A localised text by id (the id itself when there is none).
    std::function<std::string(const std::string&)> getText;
    // The application's version text (the engine's application version when injected).
    std::string appVersion = "1.0.0";
    // The device's UTC clock in epoch milliseconds.
    std::function<int64_t()> utcNow;
  };

  static const library::NotificationKey<>& UPDATE_MAINTENANCE_STATUS_CHANGED();
  static constexpr float TRIGGER_CHECK_INTERVAL = 0.25f;

  // For the service container: everything comes in Inject.
  AppUpdateManager();
  AppUpdateManager(IStartupControl* pInitManager, std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                   std::shared_ptr<library::ITaskRunner> pTaskRunner,
                   std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                   std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility, library::ITime& pTime,
                   Options pOptions);
  ~AppUpdateManager() override;
  AppUpdateManager(const AppUpdateManager&) = delete;
  AppUpdateManager& operator=(const AppUpdateManager&) = delete;

  static const std::vector<MethodDeclaration<AppUpdateManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void Inject(di::Container& pContainer);
  // Where the update-required text takes the game variables "AndroidBuildNumber" and
  // "AndroidBuildVersion" from (the game data lies above this layer); asked when the check runs,
  // which is after the game data has loaded.
  void SetBuildNumberVersion(std::function<std::optional<std::pair<std::string, std::string>>()> pSource) {
    options.buildNumberVersion = std::move(pSource);
  }
  // For a manager made by hand: where the job body takes the login reply from.
  void SetLoginStep(std::shared_ptr<initialization::IServerLoginStartupManager> pLoginStep) {
    loginStep = std::move(pLoginStep);
  }

  // The job body: checks the reply kept by the login step.
  engine::Routine CheckAppVersionAndMaintenanceStatus();
  // pLoginResponse: the reply kept by the login step, or null.
  engine::Routine CheckAppVersionAndMaintenanceStatusFor(
      std::shared_ptr<network::servermessages::BaseResponseMessage> pLoginResponse);
  void ResumeGame() override;
  const ModelContext& GetModelContext() const override { return modelContext; }
  void ResetManager() { ResetInitialization(); }

  AppUpdateAvailableState updateState() const override { return state; }
  bool isUpdateRequired() const override { return updateRequired; }
  bool isMaintenance() const override { return maintenance; }
  bool shouldPromptUpdate() const override { return promptUpdate; }
  void setShouldPromptUpdate(bool pValue) override { promptUpdate = pValue; }
  // True while a maintenance halt waits for its end.
  bool IsMaintenanceRunning() const { return serverMaintenanceTask && !serverMaintenanceTask->IsFinished(); }

  void SubscribeStatusChanged(const library::LightweightAction<>::SimpleDelegate& d) { statusChanged.Subscribe(d); }
  void UnsubscribeStatusChanged(const library::LightweightAction<>::SimpleDelegate& d) { statusChanged.Unsubscribe(d); }

  static bool IsVersionBelow(std::string_view pVersion, std::string_view pOther);
  // "Tuesday, 14 November 2023 22:13:20" in device local time.
  static std::string LongDateTime(std::chrono::system_clock::time_point pWhen);

  void Dispose();

 private:
  std::shared_ptr<library::ITask<void>> EnforceMaintenance(
      const std::shared_ptr<network::servermessages::BaseResponseMessage>& pMessage);
  void Halt();
  void RaiseChanged();
  void CheckTrigger();
  void OnMaintenancePush(const std::shared_ptr<network::servermessages::MaintenanceNotificationNetPush>& pPush);
  void OnOnlinePush(const std::shared_ptr<network::servermessages::OnlineNotificationNetPush>& pPush);
  int64_t UtcNow() const;

  void Listen();

  IStartupControl* initManager = nullptr;
  std::shared_ptr<IStartupControl> ownedStartupControl;
  std::shared_ptr<initialization::IServerLoginStartupManager> loginStep;
  di::Container* container = nullptr;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  library::ITime* time;
  Options options;
  AppUpdateAvailableState state = AppUpdateAvailableState::None;
  bool updateRequired = false;
  bool maintenance = false;
  bool promptUpdate = false;
  std::chrono::system_clock::time_point serverMaintenanceEndTime{};
  std::optional<float> triggerAt;
  float lastTriggerCheck = -1.0f;
  ModelContext modelContext = ModelContext::object();
  std::shared_ptr<library::IDummyTask<void>> haltGameTask;
  std::shared_ptr<library::ITask<void>> serverMaintenanceTask;
  library::LightweightAction<> statusChanged;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::MaintenanceNotificationNetPush>
      maintenanceListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::OnlineNotificationNetPush> onlineListener;
  library::IHeartbeat::UpdateDelegate updateDelegate;
  bool listening = false;
  bool disposed = false;
};
VYK_TYPE_NAME(AppUpdateManager, "VYK.Quillon.AppUpdateManager")

}  // namespace vyk::quillon
