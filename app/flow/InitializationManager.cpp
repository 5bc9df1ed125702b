/*
 * Runs the client's start-up and its later restarts, halts and shutdown around one job graph.
 * InitializeManager registers the jobs and subscribes Update, which steps the graph and watches
 * the network; StartGameLoading then shows the loading screen and runs the current game flow's
 * routine. Later requests pass through RequestProcedure, which starts, merges, queues or ignores
 * them, and RunProcedure carries out one at a time as a routine. Restart and halt end in
 * StartDependencyLoader, the same entry the first start uses. Inject has to come first, because
 * the main loop and the service lookups depend on it.
 */
#include "app/flow/InitializationManager.h"

#include <algorithm>
#include <utility>

#include "app/services/IAshveldAssetManager.h"
#include "app/flow/IGameFlowManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/flow/LoadingNotifications.h"
#include "app/flow/LoadingProcessDataProvider.h"
#include "app/runtime/Time.h"
#include "log/Debug.h"
#include "platform/engine/Application.h"

namespace vyk::quillon {

namespace {
// The largest int32_t, so the loader's job limit is never reached in practice.
constexpr int32_t UNLIMITED_JOBS = 2147483647;
}

InitializationManager::InitializationManager(library::ITime* pTime)
    : startupLoader(UNLIMITED_JOBS), time(pTime != nullptr ? pTime : &library::Time::Default()) {
  startupLoader.SubscribeJobStarted(
      IDependencyLoader::JobEventDelegate::From(this, &InitializationManager::HandleJobStarted));
  startupLoader.SubscribeJobFinished(
      IDependencyLoader::JobEventDelegate::From(this, &InitializationManager::HandleJobFinished));
  startupLoader.SubscribeLoaderFinished(
      IDependencyLoader::LoaderEventDelegate::From(this, &InitializationManager::HandleLoaderFinished));
  registeredMethodJobs.reserve(CALLBACK_CAPACITY);
  Debug::AddFilter(DEBUG_LOG_FILTER, true);
}

InitializationManager::~InitializationManager() { Dispose(); }

// Flags and handles are cleared as they are used, so an explicit Dispose followed by the
// destructor does not unsubscribe or stop a routine twice.
void InitializationManager::Dispose() {
  if (mainLoopUtility) {
    if (updateSubscribed) {
      mainLoopUtility->UnsubscribeOnUpdate(library::IHeartbeat::UpdateDelegate::From(this, &InitializationManager::Update));
      updateSubscribed = false;
    }
    // The routines refer to this manager: none may outlive it.
    if (procedureHandle) mainLoopUtility->StopRoutine(procedureHandle);
    StopGameFlowRoutine();
  }
  procedureHandle = {};
  runningProcedure.reset();
  pendingProcedures.clear();
  if (loadingFeedbackController) loadingFeedbackController->Dispose();
}

// Each service may come back null and is tested where it is used. Without a container Lookup
// returns null for every service, and without the main-loop utility neither Update nor a procedure
// can run.
void InitializationManager::Inject(di::Container& pContainer) {
  container = &pContainer;
  mainLoopUtility = pContainer.TryResolve<library::IMainLoopUtility>();
  gameContextManager = pContainer.TryResolve<library::IGameContextManager>();
  notificationCenter = pContainer.TryResolve<library::INotificationCenter>();
}

// --- registration --------------------------------------------------------------------------------

void InitializationManager::RegisterInitializingMethods(IDeclaresStartupMethods& pInstance) {
  // By the whole object: a class may reach the declarations interface through two bases (the
  // asset manager does, as a manager and as IAshveldAssetManager).
  if (!registeredInstances.insert(dynamic_cast<const void*>(&pInstance)).second) return;
  InitializationUtil::SetupInstanceMethods(pInstance.GetStartupDeclarations(), startupLoader, gameResetCallbacks,
                                           sessionResetCallbacks, registeredMethodJobs);
}

std::vector<std::string> InitializationManager::GetRegisteredBlockingJobNames() const {
  std::vector<std::string> names;
  for (const auto& entry : registeredMethodJobs) {
    if (!HasFlag(entry.Flags, InitializingFlag::BlockLoadingScreen)) continue;
    // Several registered methods can share one job, so its name is added only once, at the place
    // of its first blocking entry.
    if (std::find(names.begin(), names.end(), entry.Job->Name()) == names.end()) names.push_back(entry.Job->Name());
  }
  return names;
}

std::vector<std::string> InitializationManager::GetRegisteredBlockingJobNames(int32_t pLevel) const {
  std::vector<std::string> names;
  for (const auto& entry : registeredMethodJobs) {
    // The level has to match exactly: asking for level 2 leaves out the blocking jobs of levels 0
    // and 1.
    if (!HasFlag(entry.Flags, InitializingFlag::BlockLoadingScreen) || entry.Job->LoadingLevel() != pLevel) continue;
    if (std::find(names.begin(), names.end(), entry.Job->Name()) == names.end()) names.push_back(entry.Job->Name());
  }
  return names;
}

// --- start-up ------------------------------------------------------------------------------------

void InitializationManager::InitializeManager() {
  if (wasManagerInitialized) return;
  // Takes the present state as the baseline for Update. A client started offline stores
  // NotReachable here, so its first Update sees no change and asks for no restart; without this
  // line the member's default would count as a reachable network that was just lost.
  networkReachability = engine::Application::internetReachability();
  EnsureLoadingFeedback();
  // This job has no body and no dependencies yet. UpdateArtificialLiveUpdateDependency adds or
  // removes its one dependency at every start, so the job has to be registered before
  // StartDependencyLoader runs.
  startupLoader.RegisterSynchJob(std::string(IDependencyLoader::LIVE_UPDATE_ARTIFICIAL_DEPENDENCY), nullptr, 0, {});
  if (uiInitHelperFactory) {
    uiInitHelper = uiInitHelperFactory();
    if (uiInitHelper) RegisterInitializingMethods(*uiInitHelper);
  }
  if (auto assetManager = Lookup<IAshveldAssetManager>()) RegisterInitializingMethods(*assetManager);
  if (mainLoopUtility && !updateSubscribed) {
    mainLoopUtility->SubscribeOnUpdate(library::IHeartbeat::UpdateDelegate::From(this, &InitializationManager::Update));
    updateSubscribed = true;
  }
  wasManagerInitialized = true;
}

#if defined(VYK_DEBUG)
namespace {
// The placeholder body of the developer start-up: one frame, then done.
engine::Routine OneFrameRoutine() { co_await engine::WaitForNextFrame{}; }
}  // namespace

// A job body has to be a routine, so the plain call is wrapped in one; it ends in its first step.
engine::Routine InitializationManager::HideLoadingScreenRoutine() {
  FinishLoading();
  co_return;
}

void InitializationManager::StartGameLoadingNoBaseOrMap() {
  if (uiInitHelperFactory) {
    uiInitHelper = uiInitHelperFactory();
    if (uiInitHelper) RegisterInitializingMethods(*uiInitHelper);
  }
  if (auto assetManager = Lookup<IAshveldAssetManager>()) RegisterInitializingMethods(*assetManager);
  // A routine object can run only once, so the jobs get a creator that makes a new one for each
  // run.
  const JobRoutineCreator oneFrame = [] { return OneFrameRoutine(); };
  startupLoader.RegisterJob(ALT_START_JOB, oneFrame, 0,
                            {"GAME_HUDS", "PRELOAD_UI", std::string(IDependencyLoader::GAME_DATA_LOADED)});
  startupLoader.RegisterSynchJob(std::string(IDependencyLoader::LIVE_UPDATE_ARTIFICIAL_DEPENDENCY), nullptr, 0, {});
  startupLoader.RegisterJob(HIDE_LOADING_SCREEN_JOB, [this] { return HideLoadingScreenRoutine(); }, 0,
                            {ALT_START_JOB});
  // The names stay in the graph, so jobs that depend on them can still go on after the one-frame
  // placeholder.
  for (const char* skipped : {"PLAYER_BASE_SCENE", "MAP_SCENE", "UI_PLAYER_BASE_WORLD_UI"}) {
    startupLoader.OverwriteJob(skipped, oneFrame, {});
  }
  if (mainLoopUtility && !updateSubscribed) {
    mainLoopUtility->SubscribeOnUpdate(library::IHeartbeat::UpdateDelegate::From(this, &InitializationManager::Update));
    updateSubscribed = true;
  }
  if (loadingControllerFactory) {
    loadingController = loadingControllerFactory(LOADING_SCENE_NAME, std::make_shared<LoadingProcessDataProvider>());
  }
  // The screen's routine is started but not awaited, so the game flow begins while the loading
  // scene may still be coming up. RestartRoutine, in contrast, waits for the screen.
  if (loadingController && mainLoopUtility) mainLoopUtility->StartRoutine(loadingController->Start());
  StartGameFlowLoadingRoutine();
}
#endif

// Returns null when no factory was set; callers then load without a screen.
std::shared_ptr<ILoadingController> InitializationManager::CreateLoadingController() {
  if (!loadingControllerFactory) return nullptr;
  return loadingControllerFactory(LOADING_SCENE_NAME, loadingFeedbackController);
}

void InitializationManager::StartGameLoading() {
  // This also creates loadingFeedbackController, which the next line dereferences without a test.
  InitializeManager();
  loadingFeedbackController->Reset();
  loadingController = CreateLoadingController();
  if (loadingController && mainLoopUtility) mainLoopUtility->StartRoutine(loadingController->Start());
  StartDependencyLoader();
}

LoadingScreenFeedbackController& InitializationManager::EnsureLoadingFeedback() {
  if (!loadingFeedbackController) {
    // The feedback gets the container and the main-loop utility as they are at this moment, so
    // Inject has to precede the first call.
    loadingFeedbackController = std::make_shared<LoadingScreenFeedbackController>(startupLoader, container, mainLoopUtility);
  }
  return *loadingFeedbackController;
}

void InitializationManager::StartDependencyLoader() {
  // The start-up loads as fast as it can behind the loading screen.
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
  // The dependency is settled before the flow's routine starts, so the routine does not begin with
  // the choice left over from an earlier run.
  UpdateArtificialLiveUpdateDependency();
  StartGameFlowLoadingRoutine();
}

void InitializationManager::StartGameFlowLoadingRoutine() {
  // The old routine is stopped before the flow is looked up, so two loading routines never run
  // side by side. If no flow is found, none is left running.
  StopGameFlowRoutine();
  auto flowManager = Lookup<IGameFlowManager>();
  auto flow = flowManager ? flowManager->CurrentFlow() : nullptr;
  if (!flow) {
    Debug::LogError(DEBUG_LOG_FILTER, "No game flow to start loading with.");
    return;
  }
  if (mainLoopUtility) currentLoadingRoutine = mainLoopUtility->StartRoutine(flow->StartGameLoading());
}

void InitializationManager::StopGameFlowRoutine() {
  if (currentLoadingRoutine && mainLoopUtility) mainLoopUtility->StopRoutine(currentLoadingRoutine);
  // An empty handle makes a repeated stop do nothing.
  currentLoadingRoutine = {};
}

void InitializationManager::UpdateArtificialLiveUpdateDependency() {
  const auto versioning = Lookup<IAssetVersioningStatus>();
  const bool everUpdated = versioning && versioning->HaveAssetsBeenEverUpdated();
  const bool buildChanged = versioning && versioning->HasBuildIdChanged();
  const bool simulated = versioning && versioning->SimulateAssetBundleInEditor();
  const bool alternative = versioning && versioning->UseAlternativeBundleLocation();
  const std::string artificial(IDependencyLoader::LIVE_UPDATE_ARTIFICIAL_DEPENDENCY);
  const std::string liveGame(IDependencyLoader::LIVE_GAME_UP_TO_DATE);
  // The artificial job waits for LIVE_GAME_UP_TO_DATE when the build changed, or when assets were
  // neither updated before nor simulated; the alternative bundle location overrides both. With no
  // versioning service all four flags are false, which gives true && (false || true), so the
  // dependency is added. With everUpdated true and the rest false it is removed.
  if (!alternative && (buildChanged || !(everUpdated || simulated))) {
    startupLoader.AddDependencyToJob(artificial, liveGame);
  } else {
    startupLoader.RemoveDependencyFromJob(artificial, liveGame);
  }
}

bool InitializationManager::IsNetworkReachable() const {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void InitializationManager::Update() {
  startupLoader.Update();
  const engine::NetworkReachability reachability = engine::Application::internetReachability();
  if (reachability != networkReachability) {
    // Stored before the handler is called, so one loss of the network is reported once and not in
    // every frame that follows.
    networkReachability = reachability;
    OnInternetConnectionChange(reachability);
  }
}

void InitializationManager::OnInternetConnectionChange(engine::NetworkReachability pReachability) {
  // A change between two reachable states, such as from the local network to a carrier network,
  // ends here without a restart.
  if (pReachability != engine::NetworkReachability::NotReachable) return;
  HandleServerDisconnection(NETWORK_LOST);
}

void InitializationManager::FinishLoading() {
  if (!loadingController) return;
  loadingController->Finish();
  // The empty pointer is also how RestartRoutine knows that the screen is gone and has to be made
  // again.
  loadingController.reset();
}

void InitializationManager::HideLoadingOverlay(bool pHide) {
  if (loadingController) loadingController->HideLoadingOverlay(pHide);
}

// --- telemetry -----------------------------------------------------------------------------------

void InitializationManager::HandleJobFinished(const std::string& pJobName, IDependencyLoader&) {
  // Looked up again at each finished job until it is found, then kept, since the telemetry service
  // may become available only during loading.
  if (!telemetryManager) telemetryManager = Lookup<ITelemetryManager>();
  if (telemetryEvents.contains(pJobName)) return;
  // A job name is sent at most once until HandleLoaderFinished clears the set, even if the job
  // finishes again in between.
  telemetryEvents.insert(pJobName);
  if (!telemetryManager) return;
  ITelemetryManager::EventData data;
  data.insert_or_assign("LoadingId", library::Value(loadingID));
  data.insert_or_assign("Reason", library::Value(loadingTelemetryName));
  data.insert_or_assign("Event", library::Value(pJobName));
  telemetryManager->PreLoginSendData("Loading", data);
}

void InitializationManager::HandleLoaderFinished(IDependencyLoader&) {
  telemetryEvents.clear();
  ++loadingID;
  // The default reason for the next run, unless a halt or SetLoadingTelemetryName replaces it.
  // With no other calls, the first run reports LoadingId 0 with "Startup" and the next one 1 with
  // "Disconnect".
  loadingTelemetryName = "Disconnect";
}

void InitializationManager::SetLoadingTelemetryName(const std::string& pName, bool pIncrementLoadId) {
  if (pIncrementLoadId) ++loadingID;
  loadingTelemetryName = pName;
}

// --- procedures ----------------------------------------------------------------------------------

void InitializationManager::HandleServerDisconnection(int32_t pErrorId) {
  RequestProcedure({Procedure::Restart, pErrorId, nullptr});
}

void InitializationManager::RestartGame() { RequestProcedure({Procedure::Restart, std::nullopt, nullptr}); }

void InitializationManager::HaltGameStartupForGameUpdate(HaltTaskFactory pOnStartupHalted) {
  Debug::Log(DEBUG_LOG_FILTER, "The start-up halts: it goes on once the halting task (an update or a "
                               "maintenance) ends.");
  RequestProcedure({Procedure::Halt, std::nullopt, std::move(pOnStartupHalted)});
}

void InitializationManager::ShutdownGame() { RequestProcedure({Procedure::Shutdown, std::nullopt, nullptr}); }

void InitializationManager::RequestProcedure(ProcedureRequest pRequest) {
  if (shutdownRequested) {
    Debug::LogWarning(DEBUG_LOG_FILTER, "The client is shutting down: the request is ignored.");
    return;
  }
  // A shutdown does not interrupt the running procedure. It empties the queue, then starts at once
  // or becomes the only waiting entry, and the flag keeps later requests out.
  if (pRequest.kind == Procedure::Shutdown) {
    shutdownRequested = true;
    pendingProcedures.clear();
  }
  if (!runningProcedure) {
    StartProcedure(std::move(pRequest));
    return;
  }
  if (pRequest.kind == Procedure::Restart) {
    const bool restartRunsOrWaits =
        runningProcedure == Procedure::Restart ||
        std::any_of(pendingProcedures.begin(), pendingProcedures.end(),
                    [](const ProcedureRequest& pPending) { return pPending.kind == Procedure::Restart; });
    const bool networkLostDuringHalt = runningProcedure == Procedure::Halt && pRequest.reason == NETWORK_LOST;
    if (restartRunsOrWaits || networkLostDuringHalt) {
      // A request without a reason, as from RestartGame, leaves the known reason alone. Example:
      // during a halt a restart with 10000 is queued; a lost network then merges into it and
      // changes its reason to -10001.
      if (pRequest.reason) {
        if (runningProcedure == Procedure::Restart) disconnectionErrorId = *pRequest.reason;
        for (auto& pending : pendingProcedures) {
          if (pending.kind == Procedure::Restart) pending.reason = pRequest.reason;
        }
      }
      Debug::Log(DEBUG_LOG_FILTER, "A restart is already under way: the request is merged into it.");
      return;
    }
  }
  pendingProcedures.push_back(std::move(pRequest));
}

void InitializationManager::StartProcedure(ProcedureRequest pRequest) {
  // Set before the routine starts, so a request made during its first step is queued or merged
  // instead of starting a second procedure.
  runningProcedure = pRequest.kind;
  if (pRequest.kind == Procedure::Restart && pRequest.reason) disconnectionErrorId = *pRequest.reason;
  if (pRequest.kind == Procedure::Halt) loadingTelemetryName = "GameDataUpdate";
  if (!mainLoopUtility) {
    Debug::LogError(DEBUG_LOG_FILTER, "No main loop to run the procedure on.");
    runningProcedure.reset();
    return;
  }
  // StartRoutine can return after a nested StartProcedure has already run. If this call took
  // number 5 and the nested one 6, the numbers differ below and the newer handle is kept, so
  // Dispose can still stop the procedure that is really running.
  const uint64_t generation = ++procedureGeneration;
  engine::Coroutine handle = mainLoopUtility->StartRoutine(RunProcedure(std::move(pRequest)));
  // A procedure that ended within its first step may already have started the next one.
  if (generation == procedureGeneration) procedureHandle = handle;
}

void InitializationManager::OnProcedureEnded() {
  runningProcedure.reset();
  procedureHandle = {};
  if (pendingProcedures.empty()) return;
  // The request is taken out of the queue before it starts, because a procedure that ends in its
  // first step comes back into this method and would otherwise find the same entry again.
  ProcedureRequest next = std::move(pendingProcedures.front());
  pendingProcedures.pop_front();
  StartProcedure(std::move(next));
}

// The request is taken by value because the routine outlives the call that made it. Exceptions are
// caught here so that OnProcedureEnded still runs; otherwise runningProcedure would stay set and
// later requests would wait or merge without ever being carried out.
engine::Routine InitializationManager::RunProcedure(ProcedureRequest pRequest) {
  try {
    switch (pRequest.kind) {
      case Procedure::Restart:
        co_await RestartRoutine();
        break;
      case Procedure::Halt:
        co_await HaltRoutine(std::move(pRequest.factory));
        break;
      case Procedure::Shutdown:
        co_await ShutdownRoutine();
        break;
    }
  } catch (const std::exception& e) {
    Debug::LogError(DEBUG_LOG_FILTER, std::string("A start-up procedure failed: ") + e.what());
  } catch (...) {
    Debug::LogError(DEBUG_LOG_FILTER, "A start-up procedure failed.");
  }
  OnProcedureEnded();
}

engine::Routine InitializationManager::WaitDependencyLoaderToPause(bool pWithTimeout) {
  float noted = time->RealTime();
  // Only a running graph is asked to pause. One that is already pausing is just waited for, and
  // one in another state lets the loop below return without losing a frame.
  if (startupLoader.State() == DependencyLoaderState::Running) startupLoader.Pause();
  for (;;) {
    const DependencyLoaderState state = startupLoader.State();
    if (state != DependencyLoaderState::Running && state != DependencyLoaderState::Pausing) co_return;
    co_await engine::WaitForNextFrame{};
    if (pWithTimeout && time->RealTime() - noted > static_cast<float>(DEPENDENCY_LOADER_TIMEOUT)) {
      Debug::LogWarning(DEBUG_LOG_FILTER, "The start-up jobs did not pause in time: the job graph is reset.");
      startupLoader.Reset();
      // The limit starts anew after a reset. With a pause asked for at 100 s, the graph is reset
      // in the first frame past 110 s, and a further reset can follow only more than 10 s after
      // that one, not in each frame.
      noted = time->RealTime();
    }
  }
}

engine::Routine InitializationManager::ResetWindowManager() {
  auto windowManager = Lookup<IWindowUIManager>();
  if (!windowManager) co_return;
  windowManager->Reset();
  if (IWorldUIManager* worldUI = windowManager->WorldUIManager()) worldUI->TearDown();
  co_await engine::WaitForNextFrame{};
}

engine::Routine InitializationManager::PopAllContexts() {
  if (!gameContextManager) co_return;
  // The pop may take several frames, so the caller goes on only once the context manager reports
  // that it is idle.
  gameContextManager->ForcePopAll();
  while (!gameContextManager->IsIdle()) co_await engine::WaitForNextFrame{};
}

// There is no time limit: the procedure stays here until the network returns. A loss seen by
// Update meanwhile is merged into the running restart or halt.
engine::Routine InitializationManager::WaitForNetwork() {
  while (!IsNetworkReachable()) co_await engine::WaitForNextFrame{};
}

engine::Routine InitializationManager::RestartRoutine() {
  // The graph is brought to rest before the flow's routine is stopped and before anything is
  // reset, so jobs are not still being worked on while windows and session state are torn down.
  co_await WaitDependencyLoaderToPause(true);
  StopGameFlowRoutine();
  if (!loadingController) {
    // A restart of the developer start-up has no feedback yet: it gets one now.
    EnsureLoadingFeedback().Reset();
    loadingController = CreateLoadingController();
    // Copied before the wait for the screen: a restart merged during that wait still changes
    // disconnectionErrorId, but not the reason notified below. When the screen is still up this
    // whole block is skipped and no notification is raised here.
    const int32_t reason = disconnectionErrorId;
    if (loadingController) co_await loadingController->Start();
    if (reason != 0 && notificationCenter) notificationCenter->Notify(LoadingNotifications::STARTUP_HALTED, reason);
  }
  startupLoader.Reset();
  co_await ResetWindowManager();
  sessionResetCallbacks.Invoke();
  co_await PopAllContexts();
  co_await WaitForNetwork();
  StartDependencyLoader();
  // Cleared only after loading has been started again, so DisconnectionErrorId still gives the
  // reason while the steps above run.
  disconnectionErrorId = 0;
}

engine::Routine InitializationManager::HaltRoutine(HaltTaskFactory pFactory) {
  co_await WaitDependencyLoaderToPause(true);
  // Unlike a restart, a halt pops the contexts while the flow's routine still exists, and it runs
  // the game-reset callbacks instead of the session-reset ones.
  co_await PopAllContexts();
  StopGameFlowRoutine();
  startupLoader.Reset();
  co_await ResetWindowManager();
  gameResetCallbacks.Invoke();
  co_await engine::WaitForSecondsRealtime{0.1f};
  disconnectionErrorId = 0;
  if (pFactory) {
    // The factory is called only after the reset is complete, so its task starts with the graph,
    // windows and contexts already cleared. A null task counts as finished, and the result of the
    // task is not looked at.
    const std::shared_ptr<library::ITask<void>> task = pFactory();
    while (task && !task->IsFinished()) co_await engine::WaitForNextFrame{};
  }
  Debug::Log(DEBUG_LOG_FILTER, "The halted start-up goes on.");
  co_await WaitForNetwork();
  StartDependencyLoader();
}

engine::Routine InitializationManager::ShutdownRoutine() {
  // With false there is no forced reset: quitting waits as long as the running jobs need to pause.
  co_await WaitDependencyLoaderToPause(false);
  StopGameFlowRoutine();
  startupLoader.Reset();
  co_await ResetWindowManager();
  sessionResetCallbacks.Invoke();
  co_await PopAllContexts();
  disconnectionErrorId = 0;
  co_await engine::WaitForNextFrame{};
  // Requests are ignored from the moment the shutdown was asked for, so no procedure is waiting to
  // start after this one.
  engine::Application::Quit();
}

}  // namespace vyk::quillon
