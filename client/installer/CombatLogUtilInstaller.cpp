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

namespace vyk::quillon {

namespace {

void BindServerTime(CombatLogUtilInstaller& pInstaller) {
  pInstaller.Container()->BindSingleNonLazy<servertime::IServerTimeManager, servertime::ServerTimeManager>();
  pInstaller.BindIDisposable<servertime::IServerTimeManager>();
}

void BindGameData(CombatLogUtilInstaller& pInstaller) { AssetServices::BindGameData(*pInstaller.Container(), false); }

void BindAssetManager(CombatLogUtilInstaller& pInstaller) {
  AssetServices::BindAssetManager(*pInstaller.Container(),
                                  AssetServices::BuiltInBundleOptions(pInstaller.GetGameSettings()->builtInBundlesFolder));
}

void BindConditionEvaluator(CombatLogUtilInstaller& pInstaller) { LogicServices::BindConditionEvaluator(*pInstaller.Container()); }

void BindSharedScripting(CombatLogUtilInstaller& pInstaller) { LogicServices::BindSharedScripting(*pInstaller.Container()); }

}  // namespace

const std::vector<CombatLogUtilInstaller::ToolRow>& CombatLogUtilInstaller::ToolRows() {
  static const std::vector<ToolRow> rows = {
      {"IGameData", false, &BindGameData},
      {"IAshveldAssetManager", false, &BindAssetManager},
      {"IConditionEvaluator", false, &BindConditionEvaluator},
      {"IBlobManager", true, nullptr},
      {"ITelemetryManager", true, nullptr},
      {"IObjectiveManager", true, nullptr},
      {"IServerTimeManager", true, &BindServerTime},
      {"IScriptingManager", true, nullptr},
      {"ISharedScriptingManager", true, &BindSharedScripting},
  };
  return rows;
}

void CombatLogUtilInstaller::InstallBindings() {
  di::Container& services = RequireContainer();
  if (gameSettings == nullptr) {
    throw std::logic_error(TypeName() + ": no game settings were set before the bindings were installed.");
  }
  library::GameContainer::SetDiContainer(&services);

  library::EngineHeartbeat* heartbeat = CreateHeartbeat(HEARTBEAT_NAME);
  std::shared_ptr<library::MainLoopUtility> mainLoop = CreateMainLoopUtility(heartbeat);
  services.BindInstance<library::ITaskRunner>(std::make_shared<library::TaskRunner>(mainLoop, TASK_RUNNER_THREAD_LIMIT));
  services.BindInstance<network::IQuillonServerConnection>(std::make_shared<network::QuillonServerConnection>(
      mainLoop, gameSettings->ServerConnection(),
      std::shared_ptr<library::ITime>(&library::Time::Default(), [](library::ITime*) {})));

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

  StartCoroutine(ScriptSetupRoutine());
  services.BindInstance<CombatLogSettings>(
      std::make_shared<CombatLogSettings>(CombatLogSettings{hostname, port, reportId, shouldGenerateReport}));
}

engine::Routine CombatLogUtilInstaller::ScriptSetupRoutine() {
  di::Container& services = RequireContainer();
  co_await AssetServices::LoadBundlesAndGameData(
      services, std::dynamic_pointer_cast<GameData>(services.TryResolve<IGameData>()), DEBUG_FILTER);
  co_await AssetServices::LoadBundleTexts(DEBUG_FILTER);
  std::shared_ptr<SharedScriptingManager> shared = services.TryResolve<SharedScriptingManager>();
  std::string scriptFailure;
  try {
    if (shared) co_await shared->InitializeManager();
  } catch (const std::exception& error) {
    scriptFailure = error.what();
  }
  if (!scriptFailure.empty()) {
    // The tool still starts: its chain reports the missing scripts when it reaches the combat.
    Debug::LogError(DEBUG_FILTER, "The shared scripts could not be loaded: " + scriptFailure);
    shared.reset();
  }
  scriptSetupDone = true;
  CombatLogUtilController::Settings settings{hostname, port, reportId, shouldGenerateReport};
  controller = std::make_shared<CombatLogUtilController>(settings, services.TryResolve<network::IQuillonServerConnection>(), shared);
  controller->StatusUpdate.Add(
      library::ActionSet<std::string>::Action([](std::string pLine) { Debug::Log(DEBUG_FILTER, pLine); }));
  controller->Start();
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
