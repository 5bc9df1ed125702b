#pragma once
// QuillonInstaller: the scene component that starts the client. The first scene's service
// container is handed to it (SetContainer) and InstallBindings runs once; from there the
// installer sets the screen and frame-rate policy, hands the container to GameContainer,
// makes the heartbeat, the main-loop utility and the notification centre, and starts its
// kickoff routine. The kickoff waits for the end of the first frame, reads the store settings,
// lets the expansion-file check run, loads the "LoadingScreen" scene and, on the main thread in
// the frame that scene has loaded, creates and binds every service of the client in one fixed
// order (SetupGameInstances), then hands over to the start-up manager
// (InitializationManager::StartGameLoading), which runs the start-up jobs behind the loading
// screen.
//
// The service order is one table (ServiceTable): rows 1..95, each with its contract, id, class,
// how it is made, whether it is disposed at teardown and what follows it. A row whose class is
// not part of this client yet stays in the table, unbound, at its place: SetupGameInstances
// skips it with a debug line, and the issue that brings the class fills the row's binder in.
// The table therefore says which services are bound today (IsBound).
//
// What holds:
//   - Per frame the notification centre runs before the main-loop utility: both subscribe to
//     the heartbeat's update (utility first), and the heartbeat calls the last subscriber first.
//   - The table's rows are made in table order; every service derived from BaseGameManager
//     registers its start-up declarations when the container injects it, so the table order is
//     also the order of the start-up declarations. A lazy row is bound but not made here, save
//     rows 13 (game data) and 35 (player base): the rows after them take them as constructor
//     arguments and they are bound under further contracts, so they are made at their rows.
//   - Rows without disposal hold services that let go of what they listen to when they are
//     destroyed; the leaderboard service (row 77) is never disposed.
//   - Every row with disposal is registered with the container once, right after its binding,
//     and the container disposes in registration order; DisposeInstalledContents (row 95) is
//     registered last and so disposed last.
//   - A store-settings text that cannot be read leaves the store settings empty; the kickoff
//     goes on. A loading scene that cannot be loaded stops the start-up there: no service of
//     the table is made, and the failure is logged as an error (StartupFailure() keeps it).
//   - With a built-in resources folder in the game settings, InstallBindings installs the
//     variable database's loader over it before anything reads the database, so the loading
//     scene, the start values and the notifications' mirroring use the database shipped there.
//     CreateFirstSceneAudio installs it first as well, since the audio players read their volume
//     variables from the database when they are made.
//   - An exception while a row is made propagates out of SetupGameInstances; the rows after it
//     are not made. The kickoff logs it as an error and keeps it in StartupFailure().
//   - Once every row is made, the client's context factory (GameContextFactory) is bound unless
//     the container holds one, so the game flow enters the player base at the end of the start-up
//     and the named actions "EnterBase" / "EnterMap" switch contexts.
//   - Developer builds with a developer start context in the game settings ("map"): once the
//     player base is shown (STARTUP_RESUMED) the map context is pushed on it, as soon as the
//     context stack is idle. Another name is logged as an error and nothing more happens.
//
// Lifetime: the heartbeat is a component of the scene object "_ContainerHeartbeat", owned by
// the engine; it is bound without ownership, so the container must be disposed before the
// engine goes. The container is not owned either.
//
// Main thread only: InstallBindings in the scene set-up, the kickoff as a frame-stepped
// routine, SetupGameInstances as a main-thread continuation of the loading-scene task.
//
//   di::Container container;
//   auto* installer = GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
//   installer->SetGameSettings(settings);
//   installer->SetContainer(&container);
//   installer->InstallBindings();
//   while (...) engine.Step(1.0f / 30);      // the kickoff runs in the frames that follow
//   container.Dispose();                     // before the engine goes

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/SceneComponentBase.h"
#include "app/flow/InitializationManager.h"
#include "app/flow/SceneLoader.h"
#include "client/installer/GameSettings.h"
#include "app/services/IGoToNavigation.h"
#include "app/services/IWindowUIStack.h"
#include "net/startup/SessionStartupSettings.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/store/StoreSettings.h"

namespace vyk::quillon {

class QuillonInstaller;
namespace debug {
class DebugStartupUI;
}  // namespace debug

// How a row of the service table is made.
enum class ServiceCreation : int32_t {
  Created = 0,   // made by the container (injected), then bound as the contract's instance
  Resolved = 1,  // the class is bound as the contract's single instance and resolved at once
  Lazy = 2,      // bound like Resolved, made at its first resolution anywhere
  Given = 3,     // obtained by the installer itself and bound as that instance
};

std::string_view ServiceCreationName(ServiceCreation pHow);

// One row of the service table.
struct ServiceTableRow {
  using Binder = void (*)(QuillonInstaller&);
  int32_t Number = 0;
  std::string_view Contract;
  std::string_view Id;  // empty: the single instance of the contract
  std::string_view Class;
  ServiceCreation How = ServiceCreation::Created;
  bool Disposal = false;
  std::string_view Then;  // what follows the binding (empty: nothing)
  Binder Bind = nullptr;  // null: the class is not part of this client yet

  bool IsBound() const { return Bind != nullptr; }
};

class QuillonInstaller : public library::SceneComponentBase {
 public:
  static constexpr std::string_view DEBUG_FILTER = "Installer";
  static constexpr const char* HEARTBEAT_OBJECT_NAME = "_ContainerHeartbeat";
  static constexpr int32_t MAIN_LOOP_CALLBACK_COUNT = 1000;
  static constexpr int32_t TASK_RUNNER_THREAD_LIMIT = 2147483647;
  // The bundle cache's folder below the persistent data folder.
  static constexpr const char* BUNDLE_CACHE_FOLDER = "BundleCache";
  static constexpr const char* BASIC_SETUP_MARK = "Installer - Basic Setup";
  static constexpr const char* ALL_MANAGERS_MARK = "Installer - All Managers";
  static constexpr int32_t BASIC_SETUP_LAST_ROW = 14;
  // The ids of the three gesture controllers (rows 1 to 3).
  static constexpr const char* RADAR_GESTURE_CONTROLLER_ID = "radar_gesture_controller";
  static constexpr const char* MAP_GESTURE_CONTROLLER_ID = "map_gesture_controller";
  static constexpr const char* BASE_GESTURE_CONTROLLER_ID = "base_gesture_controller";
  // The id of the server's objective service (row 31).
  static constexpr const char* SERVER_OBJECTIVE_ID = "Server";
  // The start values written into the scriptable variable database after the bindings.
  static constexpr const char* APP_VERSION_VARIABLE = "AppVersion";
  static constexpr const char* IS_DEBUG_VARIABLE = "IsDebug";
  static constexpr const char* IS_EDITOR_VARIABLE = "IsEditor";
  // The built-in template of the developer frame-rate display.
  static constexpr const char* HUD_FPS_TEMPLATE_PATH = "Debug/hud_fps";

  // The installer's own teardown (row 95): disposes the gesture controllers (in list order),
  // the main-loop utility and the game-context stack. A controller whose disposal throws
  // stops it there (the container logs and rethrows the failure).
  class DisposeInstalledContents final : public di::IDisposable {
   public:
    std::vector<std::shared_ptr<di::IDisposable>> Gestures;
    void Dispose() override;
    bool IsDisposed() const { return disposed; }

   private:
    bool disposed = false;
  };

  // A service whose class has a teardown of its own but no disposal contract (the data centre
  // of row 9 and the pools of row 79 live in the core library, below the container) is
  // registered for disposal through this holder, bound as ServiceDisposal under the row's
  // contract name right after the service, so the service is disposed at its row's place in
  // the disposal order. It also keeps helpers that must live as long as the service.
  class ServiceDisposal final : public di::IDisposable {
   public:
    explicit ServiceDisposal(std::function<void()> pDispose, std::shared_ptr<void> pKeptAlive = nullptr)
        : dispose(std::move(pDispose)), keptAlive(std::move(pKeptAlive)) {}
    void Dispose() override {
      if (dispose) dispose();
    }

   private:
    std::function<void()> dispose;
    std::shared_ptr<void> keptAlive;
  };

  // What the kickoff reached (diagnostics, the client's log, tests).
  enum class KickoffStage : int32_t {
    NotStarted = 0,
    WaitingForFirstFrame = 1,
    CheckingExpansionFile = 2,
    LoadingScene = 3,
    SettingUpServices = 4,
    Started = 5,  // handed over to the start-up manager
    Failed = 6,
  };

  QuillonInstaller() = default;
  ~QuillonInstaller() override;
  QuillonInstaller& operator=(const QuillonInstaller&) = delete;

  // --- editor-set values -------------------------------------------------------------------
  void SetContainer(di::Container* pContainer) { container = pContainer; }
  di::Container* Container() const { return container; }
  void SetGameSettings(std::shared_ptr<GameSettings> pGameSettings) { gameSettings = std::move(pGameSettings); }
  const std::shared_ptr<GameSettings>& GetGameSettings() const { return gameSettings; }
  // The store settings text (JSON, member names as the record's fields: "IsSplitBinary").
  void SetStoreSettingsText(std::optional<std::string> pText) { storeSettingsText = std::move(pText); }
  // The session start-up settings bound beside the game settings (a default record when none).
  void SetSessionStartupSettings(std::shared_ptr<SessionStartupSettings> pSettings) {
    sessionStartupSettings = std::move(pSettings);
  }
  // Called on the start-up manager before it is bound (the loading screen's controller is set
  // here). The default gives it the loading scene's controller when the loading scene offers
  // one; tests replace it.
  using InitializationConfigurator = std::function<void(InitializationManager&)>;
  void SetInitializationConfigurator(InitializationConfigurator pConfigurator) {
    initializationConfigurator = std::move(pConfigurator);
  }

  // --- the start-up -------------------------------------------------------------------------
  // Called once, with the container set. Throws std::logic_error without a container.
  virtual void InstallBindings();
  // Installs the built-in resources' loaders of the game settings (the variable database
  // first of all); InstallBindings does it too. Anything of the first scene that reads the
  // database before InstallBindings (the audio object) runs after this call.
  void InstallBuiltInResources();
  // The first scene's audio object (the audio service with its players and mixer bindings),
  // made once the built-in resources are reachable, so its players hold the database's volume
  // variables. Called before InstallBindings, as the client does.
  engine::GameObject* CreateFirstSceneAudio();
#if defined(VYK_DEBUG)
  // The developer start-up screen: a copy of the built-in template "Debug/DebugStartupUI" (the
  // client's own template is stored there on first use when the resources hold none), filled by
  // the container and active, with the first server endpoint of the settings as its default
  // address, the built-in bundles folder as its device-bundles location and the settings'
  // monitoring server as the source of its server list. Kept as StartupUI().
  // Needs the container handed to GameContainer (InstallBindings does it first).
  debug::DebugStartupUI* CreateDebugStartupUI();
  // Makes the screen, binds its choices as the single IDebugStartup (read by the connection and
  // login start-ups) and shows its count-down; once the developer confirms, the screen's object
  // is deactivated and pContinue runs. Returns the screen.
  debug::DebugStartupUI* StartDebugStartup(std::function<void()> pContinue);
  debug::DebugStartupUI* StartupUI() const { return startupUI.Get(); }
  // The frame-rate display: a copy of the built-in template HUD_FPS_TEMPLATE_PATH under pParent,
  // filled by the container; none (and nothing made) when the resources hold no such template.
  engine::GameObject* InitializeHUDFPS(engine::Transform* pParent);
  // The developer debug menu with its log filters, pages and blocking layer
  // (DebugMenuServices::Install over this installer's container); PostInstallBindings runs it.
  void InitializeDebugWindows();
  // The layer that blocks input under the shown debug menu (DebugMenuServices).
  static engine::GameObject* CreateDegubMenuInputBlockingCanvas();
#endif
  // Called once at the end of SetupGameInstances; derived installers replace it.
  virtual void PostInstallBindings();
  // Engine copies of the gesture templates, in list order (null entries stay null).
  static std::vector<engine::Component*> CloneGestures(const std::vector<engine::Component*>& pGestures);
  // Makes a gesture set over the gestures (components that are not gestures count as none),
  // binds it under the id and keeps it for the teardown.
  void BindGestureController(std::string_view pId, const std::vector<engine::Component*>& pGestures);
  // Binds the disposable contract to the container's single instance of T, so that the
  // container disposes it at teardown.
  template <class T>
  void BindIDisposable(std::string_view pId = {}) {
    RequireContainer().BindDisposable<T>(pId);
    NoteRowDisposal();
  }

  // The text of the built-in resource pName: the file "<pName>.json" below pFolder; none when
  // the folder or the file is missing, or the name would leave the folder.
  static std::optional<std::string> ReadBuiltInResource(const std::string& pFolder, std::string_view pName);

  // The fixed service order; see the top of this file.
  static const std::vector<ServiceTableRow>& ServiceTable();

  // --- what happened ------------------------------------------------------------------------
  library::EngineHeartbeat* HeartBeat() const { return heartBeat.Get(); }
  KickoffStage Stage() const { return stage; }
  std::exception_ptr StartupFailure() const { return startupFailure; }
  // The message of StartupFailure, or empty.
  std::string StartupFailureText() const;
  const std::shared_ptr<const store::IStoreSettings>& StoreSettings() const { return _storeSettings; }
  const std::shared_ptr<library::SceneLoader>& LoadingScreenSceneLoader() const { return loadingScreenSceneLoader; }
  // The rows made by the last SetupGameInstances, in order, and those it skipped as not bound.
  const std::vector<int32_t>& BoundRows() const { return boundRows; }
  // The rows that registered their own service for disposal, once per registration, in order
  // (disposals of helpers a row makes beside its service, such as a pump's, are not counted).
  const std::vector<int32_t>& DisposalRows() const { return disposalRows; }
  const std::vector<int32_t>& SkippedRows() const { return skippedRows; }
  // The stopwatch text of the last SetupGameInstances.
  const std::string& SetupTimings() const { return setupTimings; }
  // Called after each row is made (the client's log, tests).
  using RowListener = std::function<void(const ServiceTableRow&)>;
  void SetRowListener(RowListener pListener) { rowListener = std::move(pListener); }

  std::string_view DebugFilter() const override { return DEBUG_FILTER; }

 protected:
  // A copy (a variant's copy of its scene object) takes the editor-set values: the game
  // settings, the session start-up settings, the start-up manager's configuration and the store
  // settings text; nothing of the run (no container: its own scene hands it one).
  QuillonInstaller(const QuillonInstaller& pOther)
      : library::SceneComponentBase(pOther),
        gameSettings(pOther.gameSettings),
        sessionStartupSettings(pOther.sessionStartupSettings),
        initializationConfigurator(pOther.initializationConfigurator),
        storeSettingsText(pOther.storeSettingsText) {}
  di::Container& RequireContainer() const;
  // Kickoff routine (started by InstallBindings).
  engine::Routine KickoffGameStartup();
  void StartGameLoading();
  void SetupGameInstances();
  void StartGameInitialization();
  // Records a start-up failure and logs it.
  void FailStartup(std::exception_ptr pFailure);
  // Notes a disposal registration of the row being made (DisposalRows).
  void NoteRowDisposal();

  // The gesture templates of the game settings: swipe, then pinch (missing ones are skipped).
  std::vector<engine::Component*> GestureTemplates() const;

  void ConfigureInitializationManager(InitializationManager& pManager);
  static void BindGeneralActionTable(di::Container& pContainer);
  // Binds the engine's bundle cache (unless one is bound) over the client's transport (HTTP
  // and local files), pumped once per frame on the main loop until teardown.
  void BindBundleCache();
  // Registers pDispose for disposal at the current place of the disposal order (see
  // ServiceDisposal).
  void BindServiceDisposal(std::string_view pContract, std::function<void()> pDispose,
                           std::shared_ptr<void> pKeptAlive = nullptr);

  std::shared_ptr<GameSettings> gameSettings;
  std::shared_ptr<SessionStartupSettings> sessionStartupSettings;
  InitializationConfigurator initializationConfigurator;
  engine::GameObject* heartBeatSceneObject = nullptr;
  engine::Ref<library::EngineHeartbeat> heartBeat;
  std::shared_ptr<library::SceneLoader> loadingScreenSceneLoader;
  std::optional<std::string> storeSettingsText;
  std::shared_ptr<const store::IStoreSettings> _storeSettings;
  std::vector<engine::Component*> gestureTemplates;
  std::shared_ptr<DisposeInstalledContents> installedContents;
  // The gesture controllers of rows 1 to 3, in row order, once their class exists.
  std::vector<std::shared_ptr<di::IDisposable>> gestureControllers;
  // Objects that later rows use ("kept for row ..."), and helpers that must live as long as
  // the services they describe.
  std::vector<std::shared_ptr<void>> keptAlive;

 private:
  void ReadStoreSettings();
#if defined(VYK_DEBUG)
  engine::Ref<debug::DebugStartupUI> startupUI;
  void StartDeveloperContext(const std::string& pName);
  engine::Routine PushDeveloperContext();
  bool developerContextPushed = false;
#endif

  di::Container* container = nullptr;
  engine::Coroutine kickoff;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  // The go-to navigation PostInstallBindings installed (uninstalled with the installer).
  std::shared_ptr<IGoToNavigation> installedGoToNavigation;
  // Set once PostInstallBindings initialised the model contexts' game systems.
  bool gameSystemsInitialized = false;
  bool installed = false;
  bool builtInResourcesInstalled = false;
  KickoffStage stage = KickoffStage::NotStarted;
  std::exception_ptr startupFailure;
  std::vector<int32_t> boundRows;
  std::vector<int32_t> skippedRows;
  std::vector<int32_t> disposalRows;
  // The row SetupGameInstances is making (null outside it).
  const ServiceTableRow* currentRow = nullptr;
  std::string setupTimings;
  RowListener rowListener;
};

}  // namespace vyk::quillon
