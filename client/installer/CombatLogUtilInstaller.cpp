/*
 * Sets up the combat log tool: InstallBindings binds the core services, then the rows of ToolRows,
 * and starts ScriptSetupRoutine, which loads the content and hands over to a
 * CombatLogUtilController. The rows build on the core services and on earlier rows, so both orders
 * matter. An InitializationManager is bound but not started here; the routine loads the bundles,
 * game data, texts and shared scripts itself. A failed load of the game data or the shared scripts
 * is logged, and the controller starts all the same.
 */
#include "client/installer/CombatLogUtilInstaller.h"

#if defined(VYK_DEBUG)

#include <stdexcept>

#include "assets/bundles/AshveldAssetManager.h"
#include "app/runtime/GameContainer.h"
#include "data/core/GameData.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/InitializationManager.h"
#include "app/runtime/TaskRunner.h"
#include "app/runtime/Time.h"
#include "client/installer/AssetServices.h"
#include "client/installer/LogicServices.h"
#include "combat/devtools/CombatLogUtilController.h"
#include "log/Debug.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "net/QuillonServerConnection.h"
#include "net/startup/ServerTimeManager.h"
#include "client/installer/ScriptingServices.h"
#include "diag/reporting/TelemetryManager.h"
#include "player/ServerBlobManager.h"
#include "scripting/AshveldScriptingManager.h"
#include "social/quests/objectives/ObjectiveManager.h"

namespace vyk::quillon {

namespace {

void BindServerTime(CombatLogUtilInstaller& pInstaller) {
  pInstaller.Container()->BindSingleNonLazy<servertime::IServerTimeManager, servertime::ServerTimeManager>();
  pInstaller.BindIDisposable<servertime::IServerTimeManager>();
}

// Passing false leaves the game data to be made when it is first resolved and binds it as
// IGameData alone, which is why ScriptSetupRoutine casts it to GameData.
void BindGameData(CombatLogUtilInstaller& pInstaller) { AssetServices::BindGameData(*pInstaller.Container(), false); }

void BindAssetManager(CombatLogUtilInstaller& pInstaller) {
  // The settings can be dereferenced because InstallBindings throws before running any row when
  // none were set.
  AssetServices::BindAssetManager(*pInstaller.Container(),
                                  AssetServices::BuiltInBundleOptions(pInstaller.GetGameSettings()->builtInBundlesFolder));
}

void BindConditionEvaluator(CombatLogUtilInstaller& pInstaller) { LogicServices::BindConditionEvaluator(*pInstaller.Container()); }

std::shared_ptr<library::IMainLoopUtility> MainLoopOf(di::Container& pContainer) {
  return pContainer.Resolve<library::IMainLoopUtility>();
}

// The server blob store; one the scene's container holds already is kept.
void BindBlobManager(CombatLogUtilInstaller& pInstaller) {
  di::Container& container = *pInstaller.Container();
  // Returning here also skips the disposal registration below, so this installer registers none
  // for a store it did not make.
  if (container.HasBinding<IBlobManager>()) return;
  // The connection, task runner, data centre and main loop resolved here are bound by
  // InstallBindings before it runs the rows.
  container.BindInstance<IBlobManager>(container.Instantiate<ServerBlobManager>(
      container.Resolve<network::IQuillonServerConnection>(), container.Resolve<library::ITaskRunner>(),
      container.Resolve<library::IDataCenter>(), MainLoopOf(container)));
  pInstaller.BindIDisposable<IBlobManager>();
}

// Telemetry without the platform SDKs: the tool's records go to the telemetry server only.
void BindTelemetry(CombatLogUtilInstaller& pInstaller) {
  di::Container& container = *pInstaller.Container();
  auto telemetry = std::make_shared<telemetry::TelemetryManager>(
      container.TryResolve<library::ITaskRunner>(), container.TryResolve<IGameData>(), MainLoopOf(container),
      container.TryResolve<library::IDataCenter>());
  container.Inject(*telemetry);
  container.BindInstance<ITelemetryManager>(telemetry);
  container.BindInstance<telemetry::TelemetryManager>(telemetry);
  pInstaller.BindIDisposable<ITelemetryManager>();
}

// The objective engine, which the re-simulated combat reports its events to.
void BindObjectiveManager(CombatLogUtilInstaller& pInstaller) {
  di::Container& container = *pInstaller.Container();
  // A row can be left unbound, so these services are looked up with TryResolve and may be passed
  // as null. The rows that supply them stand earlier in ToolRows, so those that are bound are
  // found.
  auto manager = container.Instantiate<objectives::ObjectiveManager>(
      container.TryResolve<IGameData>(), container.TryResolve<IBlobManager>(),
      container.TryResolve<library::INotificationCenter>(), container.TryResolve<ITelemetryManager>(),
      container.TryResolve<IConditionEvaluator>());
  // One object serves all four types, and its disposal is registered under just one of them.
  container.BindInstance<IObjectiveManager>(manager);
  container.BindInstance<objectives::IObjectiveManager>(manager);
  container.BindInstance<objectives::ObjectiveManager>(manager);
  container.BindInstance<IUserObjectiveEvents>(manager);
  pInstaller.BindIDisposable<objectives::ObjectiveManager>();
}

// The game scripts over the script texts of the asset manager, which the shared scripts read too.
// Their disposal also lets the scripts' context go of the manager it was filled with, so that the
// two do not keep each other once the container has gone.
void BindGameScripting(CombatLogUtilInstaller& pInstaller) {
  di::Container& container = *pInstaller.Container();
  auto manager = ScriptingServices::BindGameScripting(container);
  using Disposal = CombatLogUtilInstaller::ScriptingDisposal;
  container.BindInstance<Disposal>(std::make_shared<Disposal>([manager] {
                                     manager->Dispose();
                                     // The context is let go after Dispose, so it still refers to
                                     // its manager while that shuts down. A manager without a
                                     // context has no such link to cut.
                                     if (const auto& context = manager->Context()) context->ScriptingManager.reset();
                                   }),
                                   "IScriptingManager");
  container.BindDisposable<Disposal>("IScriptingManager");
}

void BindSharedScripting(CombatLogUtilInstaller& pInstaller) {
  di::Container& container = *pInstaller.Container();
  auto manager = LogicServices::BindSharedScripting(container);
  using Disposal = CombatLogUtilInstaller::ScriptingDisposal;
  // Bound without a name, while the game scripts' disposal, which has the same type, is bound as
  // "IScriptingManager"; the name tells the two apart. The lambda's shared pointer keeps the
  // manager alive until its disposal has run.
  container.BindInstance<Disposal>(std::make_shared<Disposal>([manager] { manager->Dispose(); }));
  container.BindDisposable<Disposal>();
}

}  // namespace

// The rows run from top to bottom, so a row must stand below those it takes services from.
// IObjectiveManager, for example, looks up the game data, condition evaluator, blob store and
// telemetry, which are rows 1, 3, 4 and 5, and is itself row 6.
const std::vector<CombatLogUtilInstaller::ToolRow>& CombatLogUtilInstaller::ToolRows() {
  static const std::vector<ToolRow> rows = {
      {"IGameData", false, &BindGameData},
      {"IAshveldAssetManager", false, &BindAssetManager},
      {"IConditionEvaluator", false, &BindConditionEvaluator},
      {"IBlobManager", true, &BindBlobManager},
      {"ITelemetryManager", true, &BindTelemetry},
      {"IObjectiveManager", true, &BindObjectiveManager},
      {"IServerTimeManager", true, &BindServerTime},
      {"IScriptingManager", true, &BindGameScripting},
      {"ISharedScriptingManager", true, &BindSharedScripting},
  };
  return rows;
}

void CombatLogUtilInstaller::InstallBindings() {
  di::Container& services = RequireContainer();
  // Checked before the container is published to GameContainer and before anything is created, so
  // a refused installation leaves neither behind.
  if (gameSettings == nullptr) {
    throw std::logic_error(TypeName() + ": no game settings were set before the bindings were installed.");
  }
  library::GameContainer::SetDiContainer(&services);

  library::EngineHeartbeat* heartbeat = CreateHeartbeat(HEARTBEAT_NAME);
  std::shared_ptr<library::MainLoopUtility> mainLoop = CreateMainLoopUtility(heartbeat);
  services.BindInstance<library::ITaskRunner>(std::make_shared<library::TaskRunner>(mainLoop, TASK_RUNNER_THREAD_LIMIT));
  // The connection takes shared ownership of its clock, but Time::Default() returns an object that
  // is not ours to free. The empty deleter lets a shared pointer refer to it without deleting it.
  services.BindInstance<network::IQuillonServerConnection>(std::make_shared<network::QuillonServerConnection>(
      mainLoop, gameSettings->ServerConnection(),
      std::shared_ptr<library::ITime>(&library::Time::Default(), [](library::ITime*) {})));

  // Both centres must exist before the rows run: the blob store resolves the data centre, and the
  // objective engine looks up the notification centre.
  library::NotificationCenter::Create(heartbeat);
  services.BindInstance<library::INotificationCenter>(library::NotificationCenter::Instance());
  library::DataCenter::Create();
  services.BindInstance<library::IDataCenter>(library::DataCenter::Instance());

  library::GameContextManager::Create(heartbeat);
  services.BindInstance<library::IGameContextManager>(library::GameContextManager::Instance());
  services.BindInstance<IInitializationManager>(services.Instantiate<InitializationManager>());

  for (const ToolRow& row : ToolRows()) {
    if (row.IsBound()) row.Bind(*this);
  }

  // Started after the rows, because the routine looks up the game data, the asset manager and the
  // shared scripts that they bind.
  StartCoroutine(ScriptSetupRoutine());
  // This is a snapshot of the four fields. ScriptSetupRoutine reads the fields again after its
  // loads, so a change made in between reaches the controller but not this binding.
  services.BindInstance<CombatLogSettings>(
      std::make_shared<CombatLogSettings>(CombatLogSettings{hostname, port, reportId, shouldGenerateReport}));
}

engine::Routine CombatLogUtilInstaller::ScriptSetupRoutine() {
  di::Container& services = RequireContainer();
  // The cast gives null when no game data is bound or it is another implementation; the loader
  // then initialises the bundles and skips the tables.
  co_await AssetServices::LoadBundlesAndGameData(
      services, std::dynamic_pointer_cast<GameData>(services.TryResolve<IGameData>()), DEBUG_FILTER);
  co_await AssetServices::LoadBundleTexts(DEBUG_FILTER);
  std::shared_ptr<SharedScriptingManager> shared = services.TryResolve<SharedScriptingManager>();
  std::string scriptFailure;
  try {
    // With the shared scripting row unbound, shared is null: nothing is loaded or logged here, and
    // the controller receives null.
    if (shared) co_await shared->InitializeManager();
  } catch (const std::exception& error) {
    scriptFailure = error.what();
  }
  if (!scriptFailure.empty()) {
    // The tool still starts: its chain reports the missing scripts when it reaches the combat.
    Debug::LogError(DEBUG_FILTER, "The shared scripts could not be loaded: " + scriptFailure);
    // Passes the controller null instead of a manager whose load failed. This drops the routine's
    // own reference; the container's binding remains.
    shared.reset();
  }
  // Set after a failed script load too, so it tells that the setup has ended, not that the scripts
  // are there.
  scriptSetupDone = true;
  CombatLogUtilController::Settings settings{hostname, port, reportId, shouldGenerateReport};
  controller = std::make_shared<CombatLogUtilController>(settings, services.TryResolve<network::IQuillonServerConnection>(), shared);
  // The listener is added before Start so that status lines raised during the start reach the log
  // as well.
  controller->StatusUpdate.Add(
      library::ActionSet<std::string>::Action([](std::string pLine) { Debug::Log(DEBUG_FILTER, pLine); }));
  controller->Start();
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
