/*
 * Fills a scene's container with a small set of services and then loads the game content into
 * them. InstallBindings checks the preconditions and starts LoadRoutine, which binds the core
 * services itself and then walks the FeatureRows table, calling one binder function after the
 * other. The binders work together through the installer's container: a binder finds there what
 * earlier steps bound and adds its own contracts, so the table's order is also the dependency
 * order. After the table, RunContentLoading loads bundles, game data, texts and scripts, and
 * isFinished turns true as the last step.
 */
#include "client/installer/LightweightInstaller.h"

#include <string>

#include <stdexcept>

#include "assets/bundles/AshveldAssetManager.h"
#include "app/services/GameColorDefinition.h"
#include "data/core/GameData.h"
#include "app/runtime/GameContainer.h"
#include "app/flow/GameContextManager.h"
#include "app/services/IGameColorDefinition.h"
#include "app/flow/InitializationManager.h"
#include "app/flow/UIInitializationHelper.h"
#include "binding/context/UIModelContextBase.h"
#include "app/runtime/TaskRunner.h"
#include "app/runtime/Time.h"
#include "core/DataCenter.h"
#include "client/installer/AssetServices.h"
#include "client/installer/LogicServices.h"
#include "core/NotificationCenter.h"
#include "diag/reporting/TelemetryManager.h"
#include "economy/boosts/BoostManager.h"
#include "heroes/MercenaryManager.h"
#include "player/UserManager.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "player/PlayerDocumentManager.h"
#include "player/ServerBlobManager.h"
#include "social/quests/calendar/CalendarManager.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "log/Debug.h"
#include "net/QuillonServerConnection.h"
#include "net/startup/LoginManager.h"
#include "net/startup/ServerTimeManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "ui/windows/stack/WindowUISystemLoader.h"

namespace vyk::quillon {

namespace {

void BindServerTime(LightweightInstaller& pInstaller) {
  // Stands first in the table because the calendar and boost binders look IServerTimeManager up
  // while they build their managers.
  pInstaller.Container()->BindSingleNonLazy<servertime::IServerTimeManager, servertime::ServerTimeManager>();
  pInstaller.BindIDisposable<servertime::IServerTimeManager>();
}

// Has to run before BindUserManager, which hands the bound ILoginManager to the user service and
// would pass on an empty result if none were bound.
void BindLogin(LightweightInstaller& pInstaller) {
  pInstaller.Container()->BindSingleNonLazy<login::ILoginManager, login::LoginManager>();
}

// Tool scenes read the bundles of the application package, as the alternative bundle location.
void BindAssetManager(LightweightInstaller& pInstaller) {
  // The built-in options are the starting point; the two assignments below redirect them to the
  // alternative location before they are moved into the binding.
  auto options = AssetServices::BuiltInBundleOptions(pInstaller.GetGameSettings()->builtInBundlesFolder);
  options.useAlternativeBundleLocation = true;
  options.alternativeBundleVersion = 1;
  AssetServices::BindAssetManager(*pInstaller.Container(), std::move(options));
}

void BindGameData(LightweightInstaller& pInstaller) { AssetServices::BindGameData(*pInstaller.Container(), true); }

void BindColorDefinition(LightweightInstaller& pInstaller) {
  pInstaller.Container()->BindInstance<IGameColorDefinition>(GameColorDefinition::Load());
}

// Uses Resolve, not TryResolve: the binders treat the main loop as required, and LoadRoutine has
// made it before the first row runs.
std::shared_ptr<library::IMainLoopUtility> MainLoopOf(di::Container& pContainer) {
  return pContainer.Resolve<library::IMainLoopUtility>();
}

// The server blob store; one the scene's container holds already is kept.
void BindBlobManager(LightweightInstaller& pInstaller) {
  di::Container& container = *pInstaller.Container();
  // The early return also skips BindIDisposable, so a store that was there beforehand gets no
  // disposal registration from this installer.
  if (container.HasBinding<IBlobManager>()) return;
  container.BindInstance<IBlobManager>(container.Instantiate<ServerBlobManager>(
      container.Resolve<network::IQuillonServerConnection>(), container.Resolve<library::ITaskRunner>(),
      container.Resolve<library::IDataCenter>(), MainLoopOf(container)));
  pInstaller.BindIDisposable<IBlobManager>();
}

void BindCalendarManager(LightweightInstaller& pInstaller) {
  di::Container& container = *pInstaller.Container();
  // The manager is held in a local so that one instance serves both contracts. Game data and
  // server time are looked up now, not on later use, so their rows have to come earlier in the
  // table.
  auto manager = container.Instantiate<calendar::CalendarManager>(
      container.TryResolve<IGameData>(), MainLoopOf(container), container.TryResolve<servertime::IServerTimeManager>());
  container.BindInstance<ICalendarManager>(manager);
  container.BindInstance<calendar::CalendarManager>(manager);
  pInstaller.BindIDisposable<calendar::CalendarManager>();
}

void BindPlayerDocument(LightweightInstaller& pInstaller) {
  di::Container& container = *pInstaller.Container();
  // The data centre is dereferenced for the constructor, so it must be bound and not null at this
  // point; LoadRoutine binds it before the table is walked.
  container.BindInstance<IPlayerDocumentManager>(container.Instantiate<PlayerDocumentManager>(
      container.Resolve<network::IQuillonServerConnection>(), container.Resolve<library::ITaskRunner>(),
      *container.Resolve<library::IDataCenter>()));
  pInstaller.BindIDisposable<IPlayerDocumentManager>();
}

void BindBoostManager(LightweightInstaller& pInstaller) {
  di::Container& container = *pInstaller.Container();
  // Takes the player document manager as it is bound at this moment, which is why this row follows
  // BindPlayerDocument. The three bindings below share the one instance, so a boost list read
  // through IBoostList belongs to the same manager that IBoostManager gives.
  auto manager = container.Instantiate<boosts::BoostManager>(
      container.Resolve<library::ITaskRunner>(), container.Resolve<network::IQuillonServerConnection>(),
      container.Resolve<library::IDataCenter>(), container.TryResolve<IPlayerDocumentManager>(),
      container.TryResolve<servertime::IServerTimeManager>(), MainLoopOf(container));
  container.BindInstance<boosts::IBoostManager>(manager);
  container.BindInstance<boosts::BoostManager>(manager);
  container.BindInstance<IBoostList>(manager);
  pInstaller.BindIDisposable<boosts::IBoostManager>();
}

// Telemetry without the platform SDKs: a tool scene's records go to the telemetry server only.
void BindTelemetry(LightweightInstaller& pInstaller) {
  di::Container& container = *pInstaller.Container();
  auto telemetry = std::make_shared<telemetry::TelemetryManager>(
      container.TryResolve<library::ITaskRunner>(), container.TryResolve<IGameData>(), MainLoopOf(container),
      container.TryResolve<library::IDataCenter>());
  // The object is made directly instead of by Instantiate, so injection is a separate step. It
  // comes before the bindings, so that nobody can resolve a telemetry manager that has not been
  // injected yet.
  container.Inject(*telemetry);
  container.BindInstance<ITelemetryManager>(telemetry);
  container.BindInstance<telemetry::TelemetryManager>(telemetry);
  pInstaller.BindIDisposable<ITelemetryManager>();
}

// The objective engine, without a retry scheduler: a tool scene saves its objectives at once or
// not at all.
void BindObjectiveManager(LightweightInstaller& pInstaller) {
  di::Container& container = *pInstaller.Container();
  // All five arguments are looked up once, here. The blob store, telemetry and condition evaluator
  // therefore need their rows before this one; moved behind it, they would not reach the objective
  // engine through this constructor.
  auto manager = container.Instantiate<objectives::ObjectiveManager>(
      container.TryResolve<IGameData>(), container.TryResolve<IBlobManager>(),
      container.TryResolve<library::INotificationCenter>(), container.TryResolve<ITelemetryManager>(),
      container.TryResolve<IConditionEvaluator>());
  // One instance under four contracts. Later binders depend on two of them: BindMercenaryManager
  // asks for the plain IObjectiveManager and BindUserManager for IUserObjectiveEvents, and both
  // reach this same engine. Dropping a binding would leave the TryResolve there without it, with
  // no error at compile time.
  container.BindInstance<IObjectiveManager>(manager);
  container.BindInstance<objectives::IObjectiveManager>(manager);
  container.BindInstance<objectives::ObjectiveManager>(manager);
  container.BindInstance<IUserObjectiveEvents>(manager);
  pInstaller.BindIDisposable<objectives::ObjectiveManager>();
}

void BindMercenaryManager(LightweightInstaller& pInstaller) {
  di::Container& container = *pInstaller.Container();
  // A mercenary manager already in the container wins, and then neither contract below is bound
  // here.
  if (container.HasBinding<mercenary::IMercenaryManager>()) return;
  auto manager = container.Instantiate<mercenary::MercenaryManager>(
      container.Resolve<network::IQuillonServerConnection>(), container.Resolve<library::IDataCenter>(),
      container.TryResolve<IObjectiveManager>(), container.TryResolve<IGameData>(), container.TryResolve<IBlobManager>(),
      container.TryResolve<IPlayerDocumentManager>());
  container.BindInstance<mercenary::IMercenaryManager>(manager);
  container.BindInstance<mercenary::MercenaryManager>(manager);
}

// The user service; its power comes from the shared scripts of the row before.
void BindUserManager(LightweightInstaller& pInstaller) {
  di::Container& container = *pInstaller.Container();
  // As with the blob store and the mercenaries, an existing user service is kept. Otherwise the
  // new one captures its power calculator now: SharedScriptingPower looks the script service up
  // during this call, so BindSharedScripting must have run before.
  if (container.HasBinding<UserManager>()) return;
  container.BindInstance<UserManager>(container.Instantiate<UserManager>(
      container.Resolve<network::IQuillonServerConnection>(), container.TryResolve<login::ILoginManager>(),
      container.Resolve<library::IDataCenter>(), container.TryResolve<IUserObjectiveEvents>(),
      LogicServices::SharedScriptingPower(container), MainLoopOf(container), container.Resolve<library::ITaskRunner>(),
      container.TryResolve<IBlobManager>()));
}

void BindScriptTexts(LightweightInstaller& pInstaller) { LogicServices::BindScriptTexts(*pInstaller.Container()); }

void BindConditionEvaluator(LightweightInstaller& pInstaller) { LogicServices::BindConditionEvaluator(*pInstaller.Container()); }

void BindSharedScripting(LightweightInstaller& pInstaller) {
  di::Container& container = *pInstaller.Container();
  auto manager = LogicServices::BindSharedScripting(container);
  using Disposal = LightweightInstaller::SharedScriptingDisposal;
  // The lambda holds a shared pointer, so the manager stays alive at least until this disposal has
  // run. SharedScriptingDisposal clears its function after the call, which releases that reference
  // and makes a second Dispose do nothing.
  container.BindInstance<Disposal>(std::make_shared<Disposal>([manager] { manager->Dispose(); }));
  container.BindDisposable<Disposal>();
  // Follows the script service because the developer build's mercenary converter looks up
  // IArmyPowerCalculator at once, and BindSharedScripting is what binds it.
  LogicServices::BindModelContextConverters(container);
}

}  // namespace

const std::vector<LightweightInstaller::FeatureRow>& LightweightInstaller::FeatureRows() {
  // Built on the first call and shared by all installers; it holds function pointers only, and the
  // installer to work on is passed to Bind. When adding a row, place it after the rows whose
  // contracts its binder looks up.
  static const std::vector<FeatureRow> rows = {
      {"IServerTimeManager", "resolved", true, &BindServerTime},
      {"IAshveldAssetManager", "created", false, &BindAssetManager},
      {"IGameData", "bound", false, &BindGameData},
      {"ITelemetryManager", "resolved", true, &BindTelemetry},
      {"IGameColorDefinition", "loaded", false, &BindColorDefinition},
      {"IBlobManager", "resolved", true, &BindBlobManager},
      {"ILoginManager", "resolved", false, &BindLogin},
      {"ICalendarManager", "resolved", false, &BindCalendarManager},
      {"IConditionEvaluator", "resolved", false, &BindConditionEvaluator},
      {"IObjectiveManager", "resolved", true, &BindObjectiveManager},
      {"AshveldScriptAssetManager", "created", false, &BindScriptTexts},
      {"IPlayerDocumentManager", "resolved", false, &BindPlayerDocument},
      {"IMercenaryManager", "resolved", false, &BindMercenaryManager},
      {"ISharedScriptingManager", "created", true, &BindSharedScripting},
      {"UserManager", "created", false, &BindUserManager},
      {"IBoostManager", "resolved", false, &BindBoostManager},
  };
  return rows;
}

// Runs before the coroutine starts, so a missing precondition reaches the caller of
// InstallBindings as an exception instead of ending a routine later on.
void LightweightInstaller::CheckReady() const {
  RequireContainer();
  if (gameSettings == nullptr) {
    throw std::logic_error(TypeName() + ": no game settings were set before the bindings were installed.");
  }
}

void LightweightInstaller::InstallBindings() {
  CheckReady();
  StartCoroutine(LoadRoutine());
}

engine::Routine LightweightInstaller::LoadRoutine() {
  // Cleared before anything else, so a repeated run does not show the finished state of the run
  // before while its services are being replaced.
  isFinished = false;
  // This reference is used across the suspension points below, so the container must outlive the
  // routine.
  di::Container& services = RequireContainer();
  library::GameContainer::SetDiContainer(&services);

  library::EngineHeartbeat* heartbeat = CreateHeartbeat();
  std::shared_ptr<library::MainLoopUtility> mainLoop = CreateMainLoopUtility(heartbeat);

  services.BindInstance<IGameSettings>(gameSettings);
  // The clock is the library's default object and not owned here. The empty deleter keeps the
  // shared pointer from destroying it when the connection lets go.
  services.BindInstance<network::IQuillonServerConnection>(std::make_shared<network::QuillonServerConnection>(
      mainLoop, gameSettings->ServerConnection(),
      std::shared_ptr<library::ITime>(&library::Time::Default(), [](library::ITime*) {})));

  // Create comes before Instance for the notification centre, data centre and context manager
  // alike; binding Instance() makes the container and the static accessor give the same object.
  library::NotificationCenter::Create(heartbeat);
  services.BindInstance<library::INotificationCenter>(library::NotificationCenter::Instance());
  library::DataCenter::Create();
  services.BindInstance<library::IDataCenter>(library::DataCenter::Instance());

  services.BindInstance<library::ITaskRunner>(std::make_shared<library::TaskRunner>(mainLoop, TASK_RUNNER_THREAD_LIMIT));
  library::GameContextManager::Create(heartbeat);
  services.BindInstance<library::IGameContextManager>(library::GameContextManager::Instance());

  // Made before the feature rows, so that services built by them can already resolve it.
  services.BindInstance<IInitializationManager>(services.Instantiate<InitializationManager>());

  for (const FeatureRow& row : FeatureRows()) {
    // A row whose Bind is null is passed over and the walk goes on with the next one.
    if (row.IsBound()) row.Bind(*this);
  }
  // The scene's sprites, when it names a definition of its own; the model contexts reach the
  // services just bound; the UI images get their shaders.
  if (spriteDefinition) SpriteDefinition::SetInstance(spriteDefinition);
  // This first call gives the model contexts their services before any content is loaded; it
  // follows the table because the converters are bound there.
  UIModelContextBase::InitializeGameSystems();
  WindowUISystemLoader().InitShaders(UIInitializationHelper::GREYSCALE_SHADER, UIInitializationHelper::DESATURATION_SHADER,
                                     UIInitializationHelper::DEFAULT_SHADER);

  co_await RunContentLoading();

  // Again, now that the game data, the texts and the shared scripts are loaded.
  UIModelContextBase::InitializeGameSystems();
  engine::Application::SetRunInBackground(true);
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  // Must remain the last statement: a scene polling IsFinished goes on at once and expects content
  // and model contexts to be ready.
  isFinished = true;
}

engine::Routine LightweightInstaller::RunContentLoading() {
  di::Container& services = RequireContainer();
  // Each co_await runs to its end before the next begins. The order matters because the texts are
  // read from the bundles that the first step loads.
  co_await AssetServices::LoadBundlesAndGameData(services, services.TryResolve<GameData>(), DEBUG_FILTER);
  co_await AssetServices::LoadBundleTexts(DEBUG_FILTER);
  // The shared scripts: the scene's previews and simulations call into them.
  if (auto shared = services.TryResolve<SharedScriptingManager>()) {
    // Only the script loading is guarded here: a std::exception is logged and the method returns
    // normally, so LoadRoutine still reaches its last step. An exception from the bundle or game
    // data step above is not caught and ends the routine.
    try {
      co_await shared->InitializeManager();
    } catch (const std::exception& failure) {
      Debug::LogError(DEBUG_FILTER, std::string("The shared scripts could not be loaded: ") + failure.what());
    }
  }
}

}  // namespace vyk::quillon
