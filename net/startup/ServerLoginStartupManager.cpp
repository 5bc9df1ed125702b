/*
 * Runs the login step of the start-up as a coroutine that yields while its requests are pending.
 * PerformLogin gathers the parameters, sends the login and either keeps the accepted reply or
 * hands over to FailedLogin, which waits and disconnects. Server time and map base pushes go into
 * public fields, where ServerTimeManager later reads the time. Each group of listeners has its own
 * flag, so registering and removing stay paired across Inject, ResetManager and Dispose. Inject,
 * or the constructor with arguments, must have supplied the services before PerformLogin runs.
 */
#include "net/startup/ServerLoginStartupManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "app/flow/LoadingNotifications.h"
#include "app/runtime/Time.h"
#include "log/Debug.h"
#include "net/startup/StartupServices.h"
#include "net/startup/StartupUtil.h"
#include "net/startup/TolvNotifications.h"
#include "platform/engine/Application.h"

namespace vyk::quillon::initialization {
namespace {

using namespace network::servermessages;
constexpr std::string_view kFilter = DebugFilterConsts::NETWORK;

// Narrows the view from both ends and copies only what is left, so the result doesn't depend on
// the caller's buffer. Text made only of blanks gives an empty string; "\t10 \r\n" gives "10".
std::string Trim(std::string_view pText) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!pText.empty() && blank(pText.front())) pText.remove_prefix(1);
  while (!pText.empty() && blank(pText.back())) pText.remove_suffix(1);
  return std::string(pText);
}

// An exception_ptr can't be read directly, so the error is rethrown and caught here to get at its
// text. A null pointer gives an empty string, and a thrown object that isn't a std::exception
// gives a fixed text, so nothing escapes to the login coroutine.
std::string DescribeFailure(const std::exception_ptr& pError) {
  if (!pError) return {};
  try {
    std::rethrow_exception(pError);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace

const library::NotificationKey<std::string>& ServerLoginStartupManager::STARTUP_TOLV_ERROR() {
  return LoadingNotifications::STARTUP_TOLV_ERROR;
}

// For a manager made by hand. The container pointer stays null, so LookUpLateServices does nothing
// and the texts and windows come only from the setters. pTime is kept as a plain pointer and must
// outlive the manager.
ServerLoginStartupManager::ServerLoginStartupManager(
    std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
    std::shared_ptr<ServerConnectionStartupManager> pConnectionStartup, std::shared_ptr<ITolvManager> pTolvManager,
    std::shared_ptr<login::ILoginManager> pLoginManager, std::shared_ptr<IServerConnectionSettings> pConnectionSettings,
    library::ITime& pTime, std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
    std::shared_ptr<library::ITaskRunner> pTaskRunner, std::shared_ptr<library::INotificationCenter> pNotificationCenter,
    Options pOptions)
    : serverConnection(std::move(pServerConnection)),
      connectionStartup(std::move(pConnectionStartup)),
      tolvManager(std::move(pTolvManager)),
      loginManager(std::move(pLoginManager)),
      connectionSettings(std::move(pConnectionSettings)),
      timeController(&pTime),
      mainLoopUtility(std::move(pMainLoopUtility)),
      taskRunner(std::move(pTaskRunner)),
      notificationCenter(std::move(pNotificationCenter)),
      options(std::move(pOptions)),
      timeListener(decltype(timeListener)::From(this, &ServerLoginStartupManager::OnServerTime)),
      baseListener(decltype(baseListener)::From(this, &ServerLoginStartupManager::OnMapBase)),
      malformedDelegate(network::IQuillonServerConnection::EventDelegate::From(
          this, &ServerLoginStartupManager::OnMalformedMessage)) {
  // Subscribes without a null test, so this constructor requires a connection; a missing
  // notification centre is accepted by the call below.
  serverConnection->SubscribeMalformedMessageOccured(malformedDelegate);
  listeningToMalformed = true;
  ListenToAccountChanges();
}

// Subscribes to nothing, as there is no connection or notification centre before Inject. The clock
// is set here because Inject doesn't resolve one.
ServerLoginStartupManager::ServerLoginStartupManager()
    : timeController(&library::Time::Default()),
      timeListener(decltype(timeListener)::From(this, &ServerLoginStartupManager::OnServerTime)),
      baseListener(decltype(baseListener)::From(this, &ServerLoginStartupManager::OnMapBase)),
      malformedDelegate(network::IQuillonServerConnection::EventDelegate::From(
          this, &ServerLoginStartupManager::OnMalformedMessage)) {}

// Each row fills one attribute slot and leaves the other as nullopt: a method either initializes
// or resets. The LOGIN_DONE tag must match the one ServerTimeManager names as its dependency.
const std::vector<MethodDeclaration<ServerLoginStartupManager>>& ServerLoginStartupManager::StartupMethods() {
  static const std::vector<MethodDeclaration<ServerLoginStartupManager>> table = {
      {"PerformLogin", &ServerLoginStartupManager::PerformLogin,
       InitializingMethodAttribute("LOGIN_DONE", InitializingFlag::ForceIgnoreLiveUpdate, 0,
                                   {"CONNECTION_ESTABLISHED", "ASHVELD_ASSET_MANAGER", "VYK_SDK_INITIALIZED"}),
       std::nullopt},
      {"ResetManager", &ServerLoginStartupManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void ServerLoginStartupManager::Inject(di::Container& pContainer) {
  serverConnection = pContainer.TryResolve<network::IQuillonServerConnection>();
  // The cast gives null when the bound service is another implementation; the login then goes out
  // without game data hosts or the platform's app configuration.
  connectionStartup = std::dynamic_pointer_cast<ServerConnectionStartupManager>(
      pContainer.TryResolve<IServerConnectionStartupManager>());
  tolvManager = pContainer.TryResolve<ITolvManager>();
  loginManager = pContainer.TryResolve<login::ILoginManager>();
  connectionSettings = startup::ResolveConnectionSettings(pContainer);
  mainLoopUtility = pContainer.TryResolve<library::IMainLoopUtility>();
  taskRunner = pContainer.TryResolve<library::ITaskRunner>();
  notificationCenter = pContainer.TryResolve<library::INotificationCenter>();
  // The texts and the windows may be bound after this manager: looked up again when needed.
  container = &pContainer;
  texts = pContainer.TryResolve<ILocalizedTexts>();
  gameText = pContainer.TryResolve<IGameText>();
  windowManager = pContainer.TryResolve<IWindowUIManager>();
  const auto settings = startup::ResolveSessionSettings(pContainer);
  options.ipEchoUrl = settings->ipEchoUrl;
  options.deviceId = settings->EffectiveDeviceId();
  options.http = settings->http;
  // The flag keeps a further Inject from subscribing the same delegate twice.
  if (serverConnection && !listeningToMalformed) {
    serverConnection->SubscribeMalformedMessageOccured(malformedDelegate);
    listeningToMalformed = true;
  }
  ListenToAccountChanges();
  BaseGameManager::Inject(pContainer);
}

// Called from both the constructor and Inject; the first call that finds a notification centre
// registers, and later ones return at once.
void ServerLoginStartupManager::ListenToAccountChanges() {
  if (listeningToAccountChanges || !notificationCenter) return;
  notificationCenter->AddListener(TolvNotifications::VYKID_Changed(),
                                  library::NotifyDelegate<std::shared_ptr<sdk::TolvLoginData>>::From(
                                      this, &ServerLoginStartupManager::OnVykIdChanged));
  listeningToAccountChanges = true;
}

// Falls back from the localised texts to the game text and then to the id itself, so without
// either service the quit button reads "QUIT_GAME_TEXT".
std::string ServerLoginStartupManager::Text(std::string_view pId) const {
  if (texts) return texts->Get(pId);
  return gameText ? gameText->Get(pId) : std::string(pId);
}

// Resolves only what is still null, so services given through the setters or found earlier are
// kept.
void ServerLoginStartupManager::LookUpLateServices() {
  if (!container) return;
  if (!texts) texts = container->TryResolve<ILocalizedTexts>();
  if (!gameText) gameText = container->TryResolve<IGameText>();
  if (!windowManager) windowManager = container->TryResolve<IWindowUIManager>();
}

// The login data isn't read; the notification alone is enough to ask for a quit. Each call builds
// a new prompt that replaces the one AccountChangePrompt() returned before.
void ServerLoginStartupManager::OnVykIdChanged(std::shared_ptr<sdk::TolvLoginData>) {
  LookUpLateServices();
  auto prompt = std::make_shared<StartupPrompt>();
  prompt->title = Text(ACCOUNT_BINDING_PROMPT_TITLE);
  prompt->message = Text(ACCOUNT_BINDING_LOGIN_SUCCESS);
  prompt->buttons.push_back({Text(QUIT_GAME_TEXT), true});
  // Captures nothing, so the prompt can still be closed after this manager is gone.
  prompt->onClose = [] { engine::Application::Quit(); };
  // Stored before the window is looked up, so AccountChangePrompt() returns it even when there is
  // no window manager or stack to show it.
  accountChangePrompt = prompt;
  Debug::LogWarning(kFilter, "The platform account changed; prompting to quit: " + prompt->Describe());
  if (IWindowUIStack* stack = windowManager ? windowManager->CurrentGameStack() : nullptr) stack->OpenWindow(prompt);
}

ServerLoginStartupManager::~ServerLoginStartupManager() {
  // Listeners go first, then the flag turns false, so a malformed-frame callback still waiting in
  // the main loop finds it and returns.
  Dispose();
  *alive = false;
}

// Works once; the destructor calls it again after an explicit Dispose and returns at the first
// test.
void ServerLoginStartupManager::Dispose() {
  if (disposed) return;
  disposed = true;
  StopPushListeners();
  if (listeningToMalformed) serverConnection->UnsubscribeMalformedMessageOccured(malformedDelegate);
  listeningToMalformed = false;
  if (listeningToAccountChanges) {
    // The delegate is built anew from the same object and method as in ListenToAccountChanges;
    // both must stay the same for the removal to match.
    notificationCenter->RemoveListener(TolvNotifications::VYKID_Changed(),
                                       library::NotifyDelegate<std::shared_ptr<sdk::TolvLoginData>>::From(
                                           this, &ServerLoginStartupManager::OnVykIdChanged));
    listeningToAccountChanges = false;
  }
}

// Shared by ResetManager and Dispose. A successful login doesn't call it, so pushes keep updating
// the captured values until the next reset.
void ServerLoginStartupManager::StopPushListeners() {
  if (!listeningToPushes) return;
  serverConnection->UnregisterMessageListener<GetServerTimeNetResponse>(timeListener);
  serverConnection->UnregisterMessageListener<MapBaseForUserNetResponse>(baseListener);
  listeningToPushes = false;
}

// Stores the local real time next to the server's value, so that a reader can add the time passed
// since the push. ServerTimeManager relies on the two fields belonging together.
void ServerLoginStartupManager::OnServerTime(const std::shared_ptr<GetServerTimeNetResponse>& pMessage) {
  gotLastReceivedEpochTime = true;
  lastReceivedEpochTime = pMessage->Time;
  lastReceivedTimeTimestamp = timeController->RealTime();
}

void ServerLoginStartupManager::OnMapBase(const std::shared_ptr<MapBaseForUserNetResponse>& pMessage) {
  gotBaseLocation = true;
  BaseLocation = library::Point2D(pMessage->CellX, pMessage->CellY);
}

void ServerLoginStartupManager::OnMalformedMessage() {
  // A weak token goes into the closure along with the plain this pointer, because the queued call
  // may run after the manager is destroyed.
  std::weak_ptr<bool> token = alive;
  if (!mainLoopUtility) return;
  mainLoopUtility->RunOnMainThread([this, token] {
    // Must come before any member is touched: both an expired token and a false flag mean that
    // this can no longer be used.
    if (auto living = token.lock(); !living || !*living) return;
    // With two bad frames queued, the first call sets the flag and disconnects and the second
    // returns here. PerformLogin clears the flag for the next session.
    if (handlingMalformedMessage) return;
    handlingMalformedMessage = true;
    Debug::LogError(kFilter, "A malformed frame arrived; disconnecting to restart the session.");
    serverConnection->Disconnect();
  });
}

// A choice set by hand wins over the container. The container's service isn't cached, so each call
// sees what is bound at that moment; outside VYK_DEBUG builds the result is null unless one was
// set.
std::shared_ptr<debug::IDebugStartup> ServerLoginStartupManager::DebugStartupChoices() const {
  if (debugStartup) return debugStartup;
#if defined(VYK_DEBUG)
  if (container != nullptr) return container->TryResolve<debug::IDebugStartup>();
#endif
  return nullptr;
}

// Clears the stored login data and the developer user, if there is one. The connection and the
// cached reply are left alone.
void ServerLoginStartupManager::LogoutUser() {
  loginManager->ClearLoginData();
  if (const auto choices = DebugStartupChoices()) choices->ClearUser();
}

// Drops what belongs to one session: the reply, the push listeners and the captured values. The
// malformed-frame and account listeners stay registered, since they last as long as the manager.
void ServerLoginStartupManager::ResetManager() {
  cachedLoginResponse.reset();
  StopPushListeners();
  gotLastReceivedEpochTime = false;
  lastReceivedEpochTime = 0;
  lastReceivedTimeTimestamp = 0;
  gotBaseLocation = false;
  BaseLocation = library::Point2D();
  ResetInitialization();
}

engine::Routine ServerLoginStartupManager::PerformLogin() {
  // Checked before anything starts, as FailedLogin also needs the connection and the settings. The
  // platform manager, connection step and notification centre are optional and tested where they
  // are used.
  if (!serverConnection || !loginManager || !connectionSettings || !taskRunner) {
    throw std::logic_error("The login step lacks its connection, login manager, settings or task runner (not injected).");
  }
  handlingMalformedMessage = false;
  LookUpLateServices();
  // Registered before the login is sent, so pushes that come with the reply aren't missed. The
  // flag prevents a second registration when the step runs again without a reset.
  if (!listeningToPushes) {
    serverConnection->RegisterMessageListener<GetServerTimeNetResponse>(timeListener);
    serverConnection->RegisterMessageListener<MapBaseForUserNetResponse>(baseListener);
    listeningToPushes = true;
  }

  // Cleared first, so a failed lookup can't leave the address of an earlier run in the parameters.
  lastIp.clear();
  if (!options.ipEchoUrl.empty()) {
    auto lookup = std::make_unique<library::HttpRequest>(options.ipEchoUrl, options.http);
    while (!lookup->IsDone()) co_yield nullptr;
    if (lookup->Failed()) {
      Debug::LogWarning(kFilter, "Public address lookup failed (" + lookup->Error() + "); logging in without it.");
    } else {
      lastIp = Trim(lookup->Body());
    }
  }

  login::LoginParameters parameters;
  // Stays null unless the login task itself fails; a platform failure or a rejected reply reaches
  // FailedLogin without an exception.
  std::exception_ptr failure;
  bool attempt = true;
  const auto choices = DebugStartupChoices();
  // The developer choice is tested before the settings, so a chosen developer user is used even
  // where the settings would ignore the platform.
  if (choices && !choices->IsTolvLogin()) {
    loginManager->ClearLoginData();
    parameters.DeviceIdOverride = choices->UserName();
  } else if (connectionSettings->ShouldIgnoreTolv()) {
    parameters.DeviceIdOverride = options.deviceId;
    Debug::LogWarning(kFilter,
                      "WARNING! WARNING! This does not seem to be a debug build, but we are not doing login with TOLV "
                      "system.");
  } else {
    // The platform's screens and the account prompts need the texts.
    if (texts && !texts->IsInitialized()) {
      engine::Routine loading = texts->InitFromAssetBundles();
      co_await loading;
      if (!texts->IsInitialized()) Debug::LogWarning(kFilter, "The texts did not load; going on with the text ids.");
    }
    std::shared_ptr<library::ITask<sdk::TolvLoginData>> tolvLogin;
    if (tolvManager) tolvLogin = tolvManager->TolvLogin(sdk::SocialAccountTypes::Auto, false);
    // A missing platform manager, or one that returns no task, becomes an already failed task, so
    // the wait and the error handling below serve both cases.
    if (!tolvLogin) {
      auto missing = taskRunner->CreateDummyTask<sdk::TolvLoginData>();
      missing->SetException(std::make_exception_ptr(std::runtime_error("No account platform")));
      tolvLogin = missing;
    }
    const std::string gameId = tolvManager ? tolvManager->GetGameId() : std::string();
    while (!tolvLogin->IsFinished()) co_yield nullptr;
    if (tolvLogin->Exception()) {
      const std::string message = DescribeFailure(tolvLogin->Exception());
      Debug::LogError(kFilter, "TolvLogin failed. Message is " + message);
      if (notificationCenter) notificationCenter->Notify(STARTUP_TOLV_ERROR(), message);
      // Skips the game server login. The failure has been logged and notified here, so it isn't
      // passed on to FailedLogin.
      attempt = false;
    } else {
      const sdk::TolvLoginData data = tolvLogin->Result();
      parameters.VykId = data.VykId;
      parameters.VykSessionKeyOverride = data.AccessKey;
      parameters.DeviceIdOverride = data.DeviceId;
      parameters.LoginType = data.LoginType;
      parameters.LoginEmail = data.Email;
      parameters.GameId = gameId;
      parameters.TolvAppConfig = connectionStartup ? connectionStartup->TolvAppConfig() : std::nullopt;
    }
  }
  // Set after the branches because it applies to whichever way the account was chosen; it is empty
  // when no lookup ran or it failed.
  parameters.Ip = lastIp;
  if (connectionStartup) parameters.GameDataHosts = connectionStartup->GameDataHosts();

  if (attempt) {
    auto task = loginManager->Login(parameters);
    while (!task->IsFinished()) co_yield nullptr;
    if (task->Exception()) {
      failure = task->Exception();
    } else {
      auto reply = task->Result();
      const auto status = loginManager->GetConnectionStatus();
      // A task that finishes without an exception isn't enough: the reply's type and the login
      // status must both agree. A null reply fails too, since dynamic_cast of null gives null.
      // MaintenanceMode is accepted so that the reply reaches the later maintenance check.
      if (dynamic_cast<const IAuthNetResponse*>(reply.get()) != nullptr &&
          (status == login::LoginManager::ConnectionStatus::LoggedIn ||
           status == login::LoginManager::ConnectionStatus::MaintenanceMode)) {
        serverConnection->StartPing();
        cachedLoginResponse = std::move(reply);
        co_return;
      }
    }
  }
  // Reached by each failure that doesn't throw; success has left through co_return above.
  co_await FailedLogin(failure);
}

// Takes the error by value, so the coroutine holds its own reference across the suspensions below.
engine::Routine ServerLoginStartupManager::FailedLogin(std::exception_ptr pError) {
  const float wait = connectionSettings->LoginErrorWait();
  Debug::LogWarning(kFilter, fmt::format("Login error detected. Will shutdown the connection in {} secs and restart "
                                         "the process.",
                                         wait));
  if (pError) Debug::LogError(kFilter, DescribeFailure(pError));
  co_await startup::WaitRealSeconds(*timeController, wait);
  // The connection may already have dropped during the wait, so its state is tested first. The
  // loop below then holds the step until the connection is really down.
  if (serverConnection->IsConnected()) serverConnection->Disconnect();
  while (serverConnection->IsConnected()) co_yield nullptr;
  serverConnection->StartPing();
  // An earlier run may have left a reply; dropping it keeps LoginResponse() from reporting that
  // one after a failure.
  cachedLoginResponse.reset();
}

}  // namespace vyk::quillon::initialization
