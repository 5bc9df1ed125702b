#pragma once
// InitializationManager: owns the start-up of the client and every later run of it: the job
// graph, the registered declarations and the two reset lists, the loading screen's controller
// and feedback, the network watch, the loading telemetry, and the three long procedures.
//
// Procedures (frame-stepped routines on the main-loop utility):
//   Restart (HandleServerDisconnection(reason) / RestartGame()): pause the graph (reset it
//     when pausing takes more than 10 s of real time), stop the game flow's loading routine;
//     when the loading screen is gone, bring it back and, once it is up, raise
//     LoadingNotifications::STARTUP_HALTED with the reason when it is not 0; reset the
//     graph, reset the windows, run the session-reset callbacks, pop every context, wait for
//     the network, start loading again.
//   Halt (HaltGameStartupForGameUpdate(factory)): pause as above, pop every context, stop the
//     game flow's routine, reset the graph and the windows, run the game-reset callbacks,
//     wait 0.1 s, then await the factory's task (failed or not), wait for the network and
//     start loading again. No loading screen is made and nothing is notified.
//   Shutdown (ShutdownGame()): pause without a time limit, reset like a restart, wait one
//     frame and quit the application.
//
// The procedures never run two at once:
//   - a restart asked for while a restart runs or waits is merged into it (the reason given
//     last is the one reported, unless the running one has already begun to bring the loading
//     screen back, which fixes its reason); a restart
//     for the lost network is also merged into a running halt, which waits for the network
//     itself;
//   - any other request made while a procedure runs is queued and starts when it ends;
//   - once a shutdown is asked for, the queue is dropped and later requests are ignored.
//
// The network watch restarts with -10001 when the network goes from reachable to not
// reachable (not in every frame without network). Reset callbacks run in ascending priority,
// equal priorities in registration order.
//
// Services are taken from the container at injection (main-loop utility, context stack,
// notification bus) or looked up when needed (game flow manager, window manager, asset
// manager and versioning, telemetry); absent optional services are skipped.
//
// Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/startup/DependencyLoader.h"
#include "app/flow/IGameContextManager.h"
#include "app/startup/IInitializationManager.h"
#include "app/flow/ILoadingController.h"
#include "app/services/ITelemetryManager.h"
#include "app/runtime/ITime.h"
#include "app/startup/InitializationUtil.h"
#include "app/flow/LoadingScreenFeedbackController.h"
#include "app/runtime/PriorityCallbackList.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Coroutine.h"

namespace vyk::quillon {

class InitializationManager final : public IInitializationManager {
 public:
  static constexpr const char* LOADING_SCENE_NAME = "LoadingScreen";
  static constexpr const char* DEBUG_LOG_FILTER = "Initialization";
  static constexpr int32_t DEPENDENCY_LOADER_TIMEOUT = 10;
  static constexpr int32_t CALLBACK_CAPACITY = 256;
  static constexpr int32_t SERVER_DISCONNECTION = 10000;
  static constexpr int32_t GAME_DATA_UPDATE = -1000;
  static constexpr int32_t NETWORK_LOST = -10001;

  enum class Procedure { Restart, Halt, Shutdown };

  // Makes the UI start-up helper (its declarations are registered at initialisation).
  using DeclarerFactory = std::function<std::shared_ptr<IDeclaresStartupMethods>()>;

  // pTime: the clock of the 10 s pause limit (real time); Time::Default() when null.
  explicit InitializationManager(library::ITime* pTime = nullptr);
  ~InitializationManager() override;
  InitializationManager(const InitializationManager&) = delete;
  InitializationManager& operator=(const InitializationManager&) = delete;

  void Inject(di::Container& pContainer);

  void SetLoadingControllerFactory(LoadingControllerFactory pFactory) { loadingControllerFactory = std::move(pFactory); }
  void SetUIInitializationHelperFactory(DeclarerFactory pFactory) { uiInitHelperFactory = std::move(pFactory); }

  // --- IInitializationManager -------------------------------------------------------------
  IDependencyLoader& InitializationLoader() override { return startupLoader; }
  // An object is registered once: a repeated registration of it (a manager registers itself
  // when the container injects it, and initialisation registers the asset manager again)
  // adds nothing, so each of its reset callbacks runs once per reset.
  void RegisterInitializingMethods(IDeclaresStartupMethods& pInstance) override;
  void HandleServerDisconnection(int32_t pErrorId) override;
  void HaltGameStartupForGameUpdate(HaltTaskFactory pOnStartupHalted) override;
  void RestartGame() override;
  void ShutdownGame() override;
  std::vector<std::string> GetRegisteredBlockingJobNames() const override;
  std::vector<std::string> GetRegisteredBlockingJobNames(int32_t pLevel) const override;
  void FinishLoading() override;
  void HideLoadingOverlay(bool pHide) override;

  // --- start-up ---------------------------------------------------------------------------
  // Once; later calls return at once.
  void InitializeManager();
  // Initialises, resets the feedback, shows the loading screen and starts loading.
  void StartGameLoading();
  void StartDependencyLoader();
#if defined(VYK_DEBUG)
  // The developer start-up without player base or map (no InitializeManager): the UI helper
  // and the asset manager register their jobs; "AltStart" (one frame, after GAME_HUDS,
  // PRELOAD_UI and GAME_DATA_LOADED) is followed by "__internal_hide_loading_screen__",
  // which closes the loading screen; PLAYER_BASE_SCENE, MAP_SCENE and UI_PLAYER_BASE_WORLD_UI
  // are overwritten by one-frame placeholders without dependencies. The loading screen shows
  // a plain progress source; the current game flow's loading routine is started.
  void StartGameLoadingNoBaseOrMap();
  static constexpr const char* ALT_START_JOB = "AltStart";
  static constexpr const char* HIDE_LOADING_SCREEN_JOB = "__internal_hide_loading_screen__";
#endif
  void UpdateArtificialLiveUpdateDependency();
  void Update();
  void OnInternetConnectionChange(engine::NetworkReachability pReachability);
  void SetLoadingTelemetryName(const std::string& pName, bool pIncrementLoadId);
  void DisconnectFromServerWithError(int32_t) {}
  void Dispose();

  std::shared_ptr<ILoadingController> GetLoadingController() const { return loadingController; }
  LoadingScreenFeedbackController* LoadingFeedback() const { return loadingFeedbackController.get(); }
  const PriorityCallbackList& GameResetCallbacks() const { return gameResetCallbacks; }
  const PriorityCallbackList& SessionResetCallbacks() const { return sessionResetCallbacks; }
  const std::vector<InitializingMethodData>& RegisteredMethodJobs() const { return registeredMethodJobs; }
  int32_t DisconnectionErrorId() const { return disconnectionErrorId; }
  const std::string& LoadingTelemetryName() const { return loadingTelemetryName; }
  int64_t LoadingID() const { return loadingID; }
  bool WasManagerInitialized() const { return wasManagerInitialized; }
  // The procedure running now, if any, and how many wait behind it.
  std::optional<Procedure> RunningProcedure() const { return runningProcedure; }
  size_t PendingProcedureCount() const { return pendingProcedures.size(); }

 private:
  struct ProcedureRequest {
    Procedure kind;
    std::optional<int32_t> reason;  // a restart's reason when one was given
    HaltTaskFactory factory;
  };

  template <class T>
  std::shared_ptr<T> Lookup() const {
    return container != nullptr ? container->TryResolve<T>() : nullptr;
  }
  void RequestProcedure(ProcedureRequest pRequest);
  void StartProcedure(ProcedureRequest pRequest);
  void OnProcedureEnded();
  engine::Routine RunProcedure(ProcedureRequest pRequest);
  engine::Routine RestartRoutine();
  engine::Routine HaltRoutine(HaltTaskFactory pFactory);
  engine::Routine ShutdownRoutine();
  engine::Routine WaitDependencyLoaderToPause(bool pWithTimeout);
  engine::Routine ResetWindowManager();
  engine::Routine PopAllContexts();
  engine::Routine WaitForNetwork();
  std::shared_ptr<ILoadingController> CreateLoadingController();
  void StopGameFlowRoutine();
  // Stops a running game-flow loading routine and starts the current flow's.
  void StartGameFlowLoadingRoutine();
  // The loading feedback, made on first need (the developer start-up makes none up front).
  LoadingScreenFeedbackController& EnsureLoadingFeedback();
#if defined(VYK_DEBUG)
  engine::Routine HideLoadingScreenRoutine();
#endif
  bool IsNetworkReachable() const;

  void HandleJobStarted(const std::string&, IDependencyLoader&) {}
  void HandleJobFinished(const std::string& pJobName, IDependencyLoader& pLoader);
  void HandleLoaderFinished(IDependencyLoader& pLoader);

  DependencyLoader startupLoader;
  library::ITime* time;
  di::Container* container = nullptr;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<library::IGameContextManager> gameContextManager;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  LoadingControllerFactory loadingControllerFactory;
  DeclarerFactory uiInitHelperFactory;
  std::shared_ptr<IDeclaresStartupMethods> uiInitHelper;
  std::shared_ptr<ILoadingController> loadingController;
  std::shared_ptr<LoadingScreenFeedbackController> loadingFeedbackController;
  engine::Coroutine currentLoadingRoutine;
  PriorityCallbackList gameResetCallbacks{CALLBACK_CAPACITY};
  PriorityCallbackList sessionResetCallbacks{CALLBACK_CAPACITY};
  std::vector<InitializingMethodData> registeredMethodJobs;
  std::unordered_set<const void*> registeredInstances;  // the whole objects
  bool wasManagerInitialized = false;
  bool updateSubscribed = false;
  engine::NetworkReachability networkReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  int32_t disconnectionErrorId = 0;
  std::shared_ptr<ITelemetryManager> telemetryManager;
  std::string loadingTelemetryName = "Startup";
  int64_t loadingID = 0;
  std::unordered_set<std::string> telemetryEvents;

  std::optional<Procedure> runningProcedure;
  std::deque<ProcedureRequest> pendingProcedures;
  engine::Coroutine procedureHandle;
  uint64_t procedureGeneration = 0;
  bool shutdownRequested = false;
};

}  // namespace vyk::quillon
