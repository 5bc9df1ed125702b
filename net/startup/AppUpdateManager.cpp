/*
 * Runs the version check first and the maintenance check second, both on the reply kept by the
 * login step, and lets each hold the start-up through a dummy task. Halt hands the current
 * haltGameTask to the start-up control, and ResumeGame finishes it. EnforceMaintenance returns
 * that same task, which is kept as serverMaintenanceTask, so finishing it also ends
 * IsMaintenanceRunning. The end of a maintenance is a point in real time that CheckTrigger
 * compares on the main loop's updates. Display values are filled into modelContext before
 * RaiseChanged tells the listeners.
 */
#include "net/startup/AppUpdateManager.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>
#include <vector>

#include "app/runtime/Time.h"
#include "app/flow/UpdateMaintenanceNotifications.h"
#include "log/Debug.h"
#include "net/startup/StartupServices.h"
#include "net/startup/StartupUtil.h"
#include "platform/engine/Application.h"

namespace vyk::quillon {
namespace {

using namespace network::servermessages;

// The search goes on behind the inserted text, so a replacement that itself contains the
// placeholder is not expanded again and the loop ends.
std::string ReplaceAll(std::string pText, std::string_view pFrom, std::string_view pTo) {
  // An empty pattern is found at every position, so the loop below would never finish.
  if (pFrom.empty()) return pText;
  size_t at = 0;
  while ((at = pText.find(pFrom, at)) != std::string::npos) {
    pText.replace(at, pFrom.size(), pTo);
    at += pTo.size();
  }
  return pText;
}

// Splits at the dots and keeps empty pieces; a piece that ParseInt32 cannot read counts as 0. The
// result has at least one entry, because a piece is pushed before the test for a further dot.
std::vector<int32_t> VersionPieces(std::string_view pVersion) {
  std::vector<int32_t> pieces;
  size_t start = 0;
  while (true) {
    const size_t dot = pVersion.find('.', start);
    pieces.push_back(
        startup::ParseInt32(pVersion.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start))
            .value_or(0));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return pieces;
}

}  // namespace

const library::NotificationKey<>& AppUpdateManager::UPDATE_MAINTENANCE_STATUS_CHANGED() {
  return UpdateMaintenanceNotifications::UPDATE_MAINTENANCE_STATUS_CHANGED;
}

// pInitManager and pTime are kept as plain pointers and must outlive the manager. Listening starts
// here if both the connection and the main loop are given.
AppUpdateManager::AppUpdateManager(IStartupControl* pInitManager,
                                   std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                   std::shared_ptr<library::ITaskRunner> pTaskRunner,
                                   std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                   std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility, library::ITime& pTime,
                                   Options pOptions)
    : initManager(pInitManager),
      notificationCenter(std::move(pNotificationCenter)),
      taskRunner(std::move(pTaskRunner)),
      serverConnection(std::move(pServerConnection)),
      mainLoopUtility(std::move(pMainLoopUtility)),
      time(&pTime),
      options(std::move(pOptions)),
      maintenanceListener(decltype(maintenanceListener)::From(this, &AppUpdateManager::OnMaintenancePush)),
      onlineListener(decltype(onlineListener)::From(this, &AppUpdateManager::OnOnlinePush)),
      updateDelegate(library::IHeartbeat::UpdateDelegate::From(this, &AppUpdateManager::CheckTrigger)) {
  Listen();
}

// Does not listen yet, as there is no connection; Inject does that.
AppUpdateManager::AppUpdateManager()
    : time(&library::Time::Default()),
      maintenanceListener(decltype(maintenanceListener)::From(this, &AppUpdateManager::OnMaintenancePush)),
      onlineListener(decltype(onlineListener)::From(this, &AppUpdateManager::OnOnlinePush)),
      updateDelegate(library::IHeartbeat::UpdateDelegate::From(this, &AppUpdateManager::CheckTrigger)) {}

const std::vector<MethodDeclaration<AppUpdateManager>>& AppUpdateManager::StartupMethods() {
  static const std::vector<MethodDeclaration<AppUpdateManager>> table = {
      {"CheckAppVersionAndMaintenanceStatus", &AppUpdateManager::CheckAppVersionAndMaintenanceStatus,
       InitializingMethodAttribute("APP_AND_MAINTENANCE_UP_TO_DATE", InitializingFlag::DependOnUpdate, 0,
                                   {"LOGIN_DONE", "GAME_DATA_LOADED", "SERVER_TIME_MANAGER_READY"}),
       std::nullopt},
      {"ResetManager", &AppUpdateManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// May run again on the same manager. Dispose comes first because it must unregister from the old
// connection and main loop before their pointers are replaced; the flag is then cleared so that a
// later Dispose works again.
void AppUpdateManager::Inject(di::Container& pContainer) {
  Dispose();
  disposed = false;
  notificationCenter = pContainer.TryResolve<library::INotificationCenter>();
  taskRunner = pContainer.TryResolve<library::ITaskRunner>();
  serverConnection = pContainer.TryResolve<network::IQuillonServerConnection>();
  mainLoopUtility = pContainer.TryResolve<library::IMainLoopUtility>();
  // The login step is bound after this manager: it is looked up when the job runs.
  container = &pContainer;
  const auto settings = startup::ResolveSessionSettings(pContainer);
  // The build number is asked for at each call, not fixed at injection.
  options.buildNumber = [settings] { return settings->EffectiveBuildNumber(); };
  options.appVersion = engine::Application::version();
  // ILocalizedTexts wins over the plain IGameText. With neither bound, getText stays as it was,
  // and while it is unset the text ids themselves are shown.
  std::shared_ptr<IGameText> texts = pContainer.TryResolve<ILocalizedTexts>();
  if (!texts) texts = pContainer.TryResolve<IGameText>();
  if (texts) options.getText = [texts](const std::string& pId) { return texts->Get(pId); };
  Listen();
  BaseGameManager::Inject(pContainer);
  ownedStartupControl = startup::ResolveStartupControl(pContainer, InitializationManager());
  // Points into ownedStartupControl, so the two must be replaced together.
  initManager = ownedStartupControl.get();
}

// Does nothing when already listening, so no listener is registered twice, or when the connection
// or the main loop is absent.
void AppUpdateManager::Listen() {
  if (listening || !serverConnection || !mainLoopUtility) return;
  serverConnection->RegisterMessageListener<MaintenanceNotificationNetPush>(maintenanceListener);
  serverConnection->RegisterMessageListener<OnlineNotificationNetPush>(onlineListener);
  mainLoopUtility->SubscribeOnUpdate(updateDelegate);
  listening = true;
}

AppUpdateManager::~AppUpdateManager() { Dispose(); }

// Repeated calls do nothing. The listeners are bound to this object, so the destructor must come
// through here. A set listening flag implies that both pointers are present, which is why they are
// not tested.
void AppUpdateManager::Dispose() {
  if (disposed) return;
  disposed = true;
  if (!listening) return;
  serverConnection->UnregisterMessageListener<MaintenanceNotificationNetPush>(maintenanceListener);
  serverConnection->UnregisterMessageListener<OnlineNotificationNetPush>(onlineListener);
  mainLoopUtility->UnsubscribeOnUpdate(updateDelegate);
  listening = false;
}

int64_t AppUpdateManager::UtcNow() const {
  return options.utcNow ? options.utcNow() : startup::UtcNowEpochMilliseconds();
}

std::string AppUpdateManager::LongDateTime(std::chrono::system_clock::time_point pWhen) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(pWhen);
  std::tm local{};
  localtime_r(&seconds, &local);
  return fmt::format("{:%A, %d %B %Y %H:%M:%S}", local);
}

// Compares piece by piece as numbers, so "1.9" is below "1.10", which a text comparison would get
// wrong.
bool AppUpdateManager::IsVersionBelow(std::string_view pVersion, std::string_view pOther) {
  if (pVersion == pOther) return false;
  const std::vector<int32_t> a = VersionPieces(pVersion);
  const std::vector<int32_t> b = VersionPieces(pOther);
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) return a[i] < b[i];
  }
  // With all common pieces equal, the shorter version is the lower one: "1.2" is below "1.2.0".
  return a.size() < b.size();
}

void AppUpdateManager::RaiseChanged() {
  if (notificationCenter) notificationCenter->Notify(UPDATE_MAINTENANCE_STATUS_CHANGED());
  statusChanged.Invoke();
}

// The callback holds its own copy of the task, so the start-up keeps waiting for this one even if
// haltGameTask is replaced later.
void AppUpdateManager::Halt() {
  if (!initManager) return;
  auto task = haltGameTask;
  initManager->HaltGameStartupForGameUpdate([task]() -> std::shared_ptr<library::ITask<void>> { return task; });
}

// The IsFinished test keeps Done from being called twice, since both the player's side and the
// timer can get here.
void AppUpdateManager::ResumeGame() {
  if (haltGameTask && !haltGameTask->IsFinished()) haltGameTask->Done();
}

engine::Routine AppUpdateManager::CheckAppVersionAndMaintenanceStatus() {
  if (!loginStep && container) loginStep = container->TryResolve<initialization::IServerLoginStartupManager>();
  std::shared_ptr<BaseResponseMessage> reply = loginStep ? loginStep->LoginResponse() : nullptr;
  co_await CheckAppVersionAndMaintenanceStatusFor(std::move(reply));
}

engine::Routine AppUpdateManager::CheckAppVersionAndMaintenanceStatusFor(std::shared_ptr<BaseResponseMessage> pLoginResponse) {
  // The cast gives null both for a null reply and for a reply without the login interface; either
  // way the check passes.
  const auto* reply = dynamic_cast<const IAuthNetResponse*>(pLoginResponse.get());
  if (reply == nullptr) {
    Debug::LogWarning(DebugFilterConsts::NETWORK, "No login reply is kept; the version and maintenance check passes.");
    co_return;
  }
  if (!taskRunner) throw std::logic_error("The version check has no task runner (not injected).");
  haltGameTask = taskRunner->CreateDummyTask<void>();
  // Without a source the build counts as 0, so a minimum above 0 halts the client.
  const int32_t build = options.buildNumber ? options.buildNumber() : 0;
  // The minimum itself is enough: with a minimum of 120, build 120 passes and build 119 halts.
  if (reply->GetMinClientAndroid() <= static_cast<int64_t>(build)) {
    haltGameTask->Done();
  } else {
    updateRequired = true;
    modelContext = ModelContext::object();
    modelContext["EndTimeText"] = LongDateTime(serverMaintenanceEndTime);
    modelContext["IsUpdating"] = true;
    modelContext["gameState"] = "Required";
    const auto variables = options.buildNumberVersion ? options.buildNumberVersion() : std::nullopt;
    auto text = [&](const std::string& pId) { return options.getText ? options.getText(pId) : pId; };
    if (variables) {
      modelContext["currentVersion"] = options.appVersion;
      modelContext["latestVersion"] = variables->second;
      std::string content = text("UPDATE_REQUIRED_MESSAGE_ANDROID");
      content = ReplaceAll(content, "{currentVersion}", options.appVersion);
      content = ReplaceAll(content, "{latestVersion}", variables->second);
      modelContext["Content"] = content;
    } else {
      modelContext["Content"] = text("UPDATE_REQUIRED_MESSAGE_GENERIC");
    }
    Debug::LogWarning(DebugFilterConsts::NETWORK,
                      fmt::format("Client build {} is below the server's minimum {}: update required.", build,
                                  reply->GetMinClientAndroid()));
    RaiseChanged();
    Halt();
  }
  // Waits on a local copy, so replacing the member meanwhile does not change what this routine
  // waits for. A finished task falls straight through.
  auto versionTask = haltGameTask;
  while (!versionTask->IsFinished()) co_yield nullptr;
  // Reached only once the version halt is over. The same reply is now looked at as a maintenance
  // message, and the routine ends without waiting for the returned task.
  serverMaintenanceTask = EnforceMaintenance(pLoginResponse);
}

std::shared_ptr<library::ITask<void>> AppUpdateManager::EnforceMaintenance(const std::shared_ptr<BaseResponseMessage>& pMessage) {
  // A new enforcement during a running one only moves the end: the halted start-up keeps
  // waiting for the task it was given, which must therefore stay the one that completes.
  const bool alreadyHalted = IsMaintenanceRunning() && haltGameTask && !haltGameTask->IsFinished();
  if (!alreadyHalted) haltGameTask = taskRunner->CreateDummyTask<void>();
  // An ordinary login reply fails this cast; its task is finished at once, so IsMaintenanceRunning
  // stays false and the display values are untouched.
  auto message = std::dynamic_pointer_cast<MaintenanceNetResponse>(pMessage);
  if (!message) {
    haltGameTask->Done();
    return haltGameTask;
  }
  maintenance = true;
  serverMaintenanceEndTime = std::chrono::system_clock::time_point(std::chrono::milliseconds(message->EndTime));
  // EndTime is in epoch milliseconds, and a past end is clamped to 0. With EndTime 12500 and the
  // clock at 10000, 2500 ms are left, which makes 2.5 s.
  const int64_t leftMs = std::max<int64_t>(0, message->EndTime - UtcNow());
  const float left = static_cast<float>(leftMs) / 1000.0f;
  modelContext = ModelContext::object();
  modelContext["IsMaintenance"] = true;
  modelContext["gameState"] = "Maintenance";
  modelContext["Message"] = options.getText ? options.getText(message->LocalizationId) : message->LocalizationId;
  // Both values start from the time left at this message, so a moved end restarts the total as
  // well.
  modelContext["TimeRemaining"] = {{"total", left}, {"remaining", left}};
  // Built from the system clock plus the time left; empty when the end has already passed.
  modelContext["EndTimeText"] =
      leftMs > 0 ? LongDateTime(std::chrono::system_clock::now() + std::chrono::milliseconds(leftMs)) : std::string();
  Debug::LogWarning(DebugFilterConsts::NETWORK, fmt::format("Server in maintenance for {} more s.", left));
  RaiseChanged();
  if (!alreadyHalted) Halt();
  auto task = haltGameTask;
  if (leftMs > 0) {
    // The remaining seconds are carried over to the real-time clock that CheckTrigger reads. A
    // moved end simply overwrites the earlier trigger.
    triggerAt = time->RealTime() + left;
  } else {
    // Drops a trigger left by an earlier message, then finishes the task now. The listeners have
    // already been told of the maintenance by then.
    triggerAt.reset();
    ResumeGame();
  }
  return task;
}

void AppUpdateManager::CheckTrigger() {
  if (!triggerAt) return;
  const float now = time->RealTime();
  // The interval skips checks only before the end. With the trigger at 10.0 and the last check at
  // 9.9, a call at 10.05 still goes on, though only 0.15 s have passed. The initial -1 lets the
  // first check through.
  if (lastTriggerCheck >= 0 && now - lastTriggerCheck < TRIGGER_CHECK_INTERVAL && now < *triggerAt) return;
  lastTriggerCheck = now;
  if (now >= *triggerAt) {
    // Cleared before resuming, so that one end time resumes the game once.
    triggerAt.reset();
    ResumeGame();
  }
}

void AppUpdateManager::OnMaintenancePush(const std::shared_ptr<MaintenanceNotificationNetPush>& pPush) {
  if (!IsMaintenanceRunning()) {
    if (initManager) initManager->RestartGame();
    return;
  }
  // While halted this returns the task already stored, so the start-up's wait is not broken.
  serverMaintenanceTask = EnforceMaintenance(pPush);
}

void AppUpdateManager::OnOnlinePush(const std::shared_ptr<OnlineNotificationNetPush>&) {
  // Emptied before the change is raised, so listeners read the cleared values before the restart
  // begins.
  modelContext = ModelContext::object();
  RaiseChanged();
  if (initManager) initManager->RestartGame();
}

}  // namespace vyk::quillon
