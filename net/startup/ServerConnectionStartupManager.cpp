/*
 * Fetches two configurations, picks a game server from them, connects, and then watches for a
 * dropped connection. FetchAppConfigData fills gameAppConfig and tolvAppConfig; ChooseEndpoint
 * reads both when ConnectToServer begins, so the fetch has to finish first, and the start-up table
 * orders the two jobs that way. The work runs in coroutines stepped once per frame, so waits are
 * loops that yield rather than blocking calls. Once a ping is answered, ConnectToServer subscribes
 * OnDisconnected, which passes a later drop to the start-up control on the main thread.
 */
#include "net/startup/ServerConnectionStartupManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "app/runtime/Time.h"
#include "core/BoundedJson.h"
#include "log/Debug.h"
#include "net/messages/CoreMessages.h"
#include "net/startup/StartupServices.h"
#include "net/startup/StartupUtil.h"
#include "platform/engine/WebAddress.h"

namespace vyk::quillon::initialization {
namespace {

using network::servermessages::PingNetRequest;
using network::servermessages::PingNetResponse;
constexpr std::string_view kFilter = DebugFilterConsts::NETWORK;

nlohmann::ordered_json EndpointJson(const ServerEndpoint& pEndpoint) {
  return {{"address", pEndpoint.address}, {"port", pEndpoint.port}, {"weight", pEndpoint.weight}};
}

// "tolvConfigure" read as a boolean: a JSON bool, or a text "true"/"false" in any case.
std::optional<bool> ReadFlag(const nlohmann::ordered_json& pValue) {
  if (pValue.is_boolean()) return pValue.get<bool>();
  if (pValue.is_string()) {
    std::string text = pValue.get<std::string>();
    for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (text == "true") return true;
    if (text == "false") return false;
  }
  return std::nullopt;
}

}  // namespace

ServerConnectionStartupManager::ServerConnectionStartupManager(
    std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
    std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
    std::shared_ptr<IServerConnectionSettings> pConnectionSettings, std::shared_ptr<ITolvManager> pTolvManager,
    std::shared_ptr<library::ITaskRunner> pTaskRunner, library::ITime& pTime, Options pOptions)
    : serverConnection(std::move(pServerConnection)),
      mainLoopUtility(std::move(pMainLoopUtility)),
      connectionSettings(std::move(pConnectionSettings)),
      tolvManager(std::move(pTolvManager)),
      taskRunner(std::move(pTaskRunner)),
      timeController(&pTime),
      options(std::move(pOptions)),
      disconnectedDelegate(network::IQuillonServerConnection::EventDelegate::From(
          this, &ServerConnectionStartupManager::OnDisconnected)) {}

// Until Inject runs, the connection, settings and task runner are null, and ConnectToServer and
// FetchTolvAppConfig throw std::logic_error.
ServerConnectionStartupManager::ServerConnectionStartupManager()
    : timeController(&library::Time::Default()),
      disconnectedDelegate(network::IQuillonServerConnection::EventDelegate::From(
          this, &ServerConnectionStartupManager::OnDisconnected)) {}

const std::vector<MethodDeclaration<ServerConnectionStartupManager>>& ServerConnectionStartupManager::StartupMethods() {
  // The table holds member pointers, not bound objects, so one copy serves all instances.
  // "FETCH_APP_CONFIG_DATA" is both the first job's state and the second job's prerequisite, so
  // the two texts have to change together.
  static const std::vector<MethodDeclaration<ServerConnectionStartupManager>> table = {
      {"FetchAppConfigData", &ServerConnectionStartupManager::FetchAppConfigData,
       InitializingMethodAttribute("FETCH_APP_CONFIG_DATA", InitializingFlag::ForceIgnoreLiveUpdate, 0,
                                   {"VYK_SDK_INITIALIZED"}),
       std::nullopt},
      {"ConnectToServer", &ServerConnectionStartupManager::ConnectToServer,
       InitializingMethodAttribute("CONNECTION_ESTABLISHED", InitializingFlag::ForceIgnoreLiveUpdate, 0,
                                   {"FETCH_APP_CONFIG_DATA"}),
       std::nullopt},
      {"ResetManager", &ServerConnectionStartupManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void ServerConnectionStartupManager::Inject(di::Container& pContainer) {
  serverConnection = pContainer.TryResolve<network::IQuillonServerConnection>();
  mainLoopUtility = pContainer.TryResolve<library::IMainLoopUtility>();
  connectionSettings = startup::ResolveConnectionSettings(pContainer);
  tolvManager = pContainer.TryResolve<ITolvManager>();
  taskRunner = pContainer.TryResolve<library::ITaskRunner>();
  const auto settings = startup::ResolveSessionSettings(pContainer);
  options.GAME_APP_CONFIG_URL = settings->gameAppConfigUrl;
  if (connectionSettings) options.reconnectionRetry = connectionSettings->ReconnectionRetryInterval();
  options.http = settings->http;
  // The lambda asks the settings at each call, so a build number that changes after Inject is seen
  // by the next configuration read.
  options.buildNumber = [settings] { return settings->EffectiveBuildNumber(); };
  container = &pContainer;
  BaseGameManager::Inject(pContainer);
  ownedStartupControl = startup::ResolveStartupControl(pContainer, InitializationManager());
  // OnDisconnected uses this raw pointer, while ownedStartupControl keeps the object alive. A
  // control set earlier through SetStartupControl is replaced here.
  startupControl = ownedStartupControl.get();
}

std::shared_ptr<debug::IDebugStartup> ServerConnectionStartupManager::DebugStartupChoices() const {
  if (debugStartup) return debugStartup;
#if defined(VYK_DEBUG)
  if (container != nullptr) return container->TryResolve<debug::IDebugStartup>();
#endif
  return nullptr;
}

ServerConnectionStartupManager::~ServerConnectionStartupManager() {
  Dispose();
  *alive = false;
}

void ServerConnectionStartupManager::Dispose() {
  // The flag makes repeated calls do nothing: the destructor and ConnectToServer both call this,
  // and only a call that follows a subscription unsubscribes.
  if (listeningToDisconnect && serverConnection) {
    serverConnection->UnsubscribeDisconnected(disconnectedDelegate);
    listeningToDisconnect = false;
  }
}

engine::Routine ServerConnectionStartupManager::FetchAppConfigData() {
  // Both callbacks hold a reference to this counter. It lives in the same coroutine frame as the
  // two routines and is declared before them, so it outlives them.
  int callbacks = 0;
  // The two fetches run side by side, each stepped once per frame, until both have called back.
  engine::Routine gameFetch = FetchGameAppConfig([&callbacks](const std::optional<GameAppConfig>&) { ++callbacks; });
  engine::Routine tolvFetch =
      FetchTolvAppConfig([&callbacks](const std::optional<sdk::TolvAppConfigData>&) { ++callbacks; });
  bool gameRunning = true;
  bool tolvRunning = true;
  while (true) {
    // A routine whose Step returned false is not stepped again. Each fetch calls back once, also
    // when it ends without a configuration, so two callbacks mean both results are in.
    if (gameRunning) gameRunning = gameFetch.Step();
    if (tolvRunning) tolvRunning = tolvFetch.Step();
    if (callbacks >= 2) break;
    co_yield nullptr;
  }
  // Done only after both fetches: the platform's answer may arrive after the section, and would
  // then overwrite an earlier reset.
  if (gameAppConfig && SectionDropsTolvConfig(*gameAppConfig)) tolvAppConfig.reset();
  co_yield nullptr;
}

std::string ServerConnectionStartupManager::ConfigAddress() const {
  const std::string& base = options.GAME_APP_CONFIG_URL;
  // The tick count makes the address differ from one request to the next, so a cache keyed by
  // address does not answer with an older file. An address ending in "config.json" gets "?p=...",
  // one ending in "config.json?a=1" gets "&p=...".
  const char separator = base.find('?') == std::string::npos ? '?' : '&';
  return fmt::format("{}{}p={}", base, separator, startup::UtcNowTicks());
}

engine::Routine ServerConnectionStartupManager::FetchGameAppConfig(GameAppConfigCallback pCallback) {
  // Cleared first, so a run that ends without a configuration does not go on with the section of
  // the previous run.
  gameAppConfig.reset();
  if (options.GAME_APP_CONFIG_URL.empty()) {
    Debug::LogWarning(kFilter, "No remote configuration address is set; going on without one.");
    if (pCallback) pCallback(gameAppConfig);
    co_return;
  }
  // The configuration picks the game server that receives the session key.
  if (!engine::WebAddress::IsSecureOrLoopback(options.GAME_APP_CONFIG_URL)) {
    Debug::LogError(kFilter, "The remote configuration address is neither https nor this machine; going on without one.");
    if (pCallback) pCallback(gameAppConfig);
    co_return;
  }
  // Counts only bodies that arrived but could not be read. A failed request neither raises nor
  // clears it: bad body, failed request, bad body stands at 2.
  int32_t unreadableBodies = 0;
  while (true) {
    auto request = std::make_unique<library::HttpRequest>(ConfigAddress(), options.http);
    while (!request->IsDone()) co_yield nullptr;
    if (request->Failed()) {
      Debug::LogWarning(kFilter, fmt::format("Remote configuration request failed ({}); retrying in {} s",
                                             request->Error(), CONFIG_RETRY_WAIT));
      request.reset();
      co_await startup::WaitRealSeconds(*timeController, CONFIG_RETRY_WAIT);
      continue;
    }
    const int32_t build = options.buildNumber ? options.buildNumber() : 0;
    RemoteConfigRead read = ReadGameAppConfig(request->Body(), build);
    request.reset();
    if (!read.readable) {
      ++unreadableBodies;
      if (unreadableBodies >= MAX_UNREADABLE_CONFIG_ATTEMPTS) {
        Debug::LogError(kFilter, fmt::format("Remote configuration could not be read {} times; going on without one.",
                                             unreadableBodies));
        break;
      }
      // The count sets the wait: 3 s after the first bad body and 6 s after the second; the third
      // reaches the limit above and leaves the loop without waiting.
      const float wait = CONFIG_RETRY_WAIT * static_cast<float>(unreadableBodies);
      Debug::LogWarning(kFilter, fmt::format("Remote configuration body is empty or not JSON; retrying in {} s", wait));
      co_await startup::WaitRealSeconds(*timeController, wait);
      continue;
    }
    gameAppConfig = std::move(read.section);
    break;
  }
  if (pCallback) pCallback(gameAppConfig);
}

engine::Routine ServerConnectionStartupManager::FetchTolvAppConfig(TolvAppConfigCallback pCallback) {
  tolvAppConfig.reset();
  if (!taskRunner) throw std::logic_error("The configuration fetch has no task runner (not injected).");
  // Turns the bridge's two callbacks into one task that can be polled each frame. The callbacks
  // capture the task and not this, so they touch no member of the manager.
  auto task = taskRunner->CreateDummyTask<sdk::TolvAppConfigData>();
  if (tolvManager) {
    tolvManager->GetAppConfig([task](const sdk::TolvAppConfigData& pData) { task->Set(pData); },
                              [task](const std::string& pMessage) {
                                task->SetException(std::make_exception_ptr(std::runtime_error(pMessage)));
                              });
  } else {
    // A missing bridge becomes a failed task and takes the same path as a reported error:
    // tolvAppConfig stays empty and the callback still runs, which FetchAppConfigData counts on.
    task->SetException(std::make_exception_ptr(std::runtime_error("No account platform")));
  }
  while (!task->IsFinished()) co_yield nullptr;
  if (!task->Exception()) {
    tolvAppConfig = task->Result();
  }
  if (pCallback) pCallback(tolvAppConfig);
}

ServerConnectionStartupManager::RemoteConfigRead ServerConnectionStartupManager::ReadGameAppConfig(
    std::string_view pBody, int32_t pBuildNumber) {
  RemoteConfigRead read;
  if (pBody.empty()) return read;
  nlohmann::ordered_json root;
  try {
    root = library::BoundedJson::Parse(pBody);
  } catch (const nlohmann::json::exception&) {
    return read;
  }
  // Set before a section is looked for: valid JSON without a usable section is a final answer,
  // while readable left false makes the fetch try again.
  read.readable = true;
  read.section = ChooseSection(root, pBuildNumber);
  return read;
}

std::optional<ServerEndpoint> ServerConnectionStartupManager::SectionEndpoint(const GameAppConfig& pSection) {
  const auto url = pSection.find("url");
  if (url == pSection.end() || !url->is_string() || url->get_ref<const std::string&>().empty()) return std::nullopt;
  return ParseEndpoint(url->get_ref<const std::string&>());
}

std::vector<std::string> ServerConnectionStartupManager::SectionGameDataHosts(const GameAppConfig& pSection) {
  std::vector<std::string> hosts;
  const auto it = pSection.find("gameDataHosts");
  if (it == pSection.end() || !it->is_array()) return hosts;
  for (const auto& host : *it) {
    if (host.is_string()) hosts.push_back(host.get<std::string>());
  }
  return hosts;
}

bool ServerConnectionStartupManager::SectionDropsTolvConfig(const GameAppConfig& pSection) {
  const auto it = pSection.find("tolvConfigure");
  // An empty result from ReadFlag does not equal false, so a missing or unreadable flag keeps the
  // platform's configuration.
  return it != pSection.end() && ReadFlag(*it) == false;
}

std::optional<ServerConnectionStartupManager::GameAppConfig> ServerConnectionStartupManager::ChooseSection(
    const nlohmann::ordered_json& pRoot, int32_t pBuildNumber) {
  if (!pRoot.is_object()) return std::nullopt;
  const auto platform = pRoot.find("android");
  if (platform == pRoot.end() || !platform->is_object()) return std::nullopt;
  const auto versions = platform->find("version");
  if (versions == platform->end() || !versions->is_object()) return std::nullopt;

  std::optional<GameAppConfig> choice;
  if (const auto fallback = versions->find("default"); fallback != versions->end() && fallback->is_object()) {
    choice = *fallback;
  }
  // With build 120 and the sections "default", "100", "110" and "130", the choice starts as
  // "default", moves to "100" and then "110", and "130" is skipped as too new.
  int32_t bestKey = 0;
  for (auto it = versions->begin(); it != versions->end(); ++it) {
    // A key that does not parse counts as 0, so it cannot replace an object already chosen under a
    // positive key.
    const int32_t key = startup::ParseInt32(it.key()).value_or(0);
    if (key > pBuildNumber) continue;
    // A best key whose value is not an object empties the choice; a later key that is not above
    // the build number is then taken even if it is lower.
    if (key >= bestKey || !choice) {
      choice = it->is_object() ? std::optional<GameAppConfig>(*it) : std::nullopt;
      bestKey = key;
    }
  }
  return choice;
}

std::optional<ServerEndpoint> ServerConnectionStartupManager::ParseEndpoint(std::string_view pText) {
  const size_t colon = pText.find(':');
  // Exactly one colon is accepted: "game:4200" gives host "game" and port 4200, while "game" and
  // "game:42:00" give nothing, and so does an IPv6 literal.
  if (colon == std::string_view::npos || pText.find(':', colon + 1) != std::string_view::npos) return std::nullopt;
  const auto port = startup::ParseInt32(pText.substr(colon + 1));
  if (!port) return std::nullopt;
  return ServerEndpoint(std::string(pText.substr(0, colon)), *port);
}

ServerEndpoint ServerConnectionStartupManager::ChooseEndpoint() {
  availableEndPoints.clear();
  if (connectionSettings) {
    for (const ServerEndpoint& configured : connectionSettings->ServerEndpoints()) availableEndPoints.push_back(configured);
  }
  if (gameAppConfig) {
    if (auto endpoint = SectionEndpoint(*gameAppConfig)) availableEndPoints.push_back(*endpoint);
  }
  if (tolvAppConfig && tolvAppConfig->Server) {
    if (auto endpoint = ParseEndpoint(tolvAppConfig->Server->Url)) availableEndPoints.push_back(*endpoint);
  } else {
    Debug::Log(kFilter, "App config server is null");
  }
  if (const auto choices = DebugStartupChoices()) availableEndPoints.emplace_back(choices->ConnectionUrl(), choices->ConnectionPort());

  // The sources were added from weakest to strongest, so a new one has to go in at the place that
  // matches its rank. The default is used without joining the list, so AvailableEndPoints can be
  // empty while ChosenEndpoint is set.
  chosenEndpoint = availableEndPoints.empty() ? ServerEndpoint(DEFAULT_ADDRESS, DEFAULT_PORT) : availableEndPoints.back();
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (const ServerEndpoint& endpoint : availableEndPoints) all.push_back(EndpointJson(endpoint));
  Debug::Log(kFilter, "Chosen server endpoint\n" + EndpointJson(chosenEndpoint).dump(2));
  Debug::Log(kFilter, "Available endpoints were\n" + all.dump(2));
  return chosenEndpoint;
}

engine::Routine ServerConnectionStartupManager::ConnectToServer() {
  if (!serverConnection || !connectionSettings) {
    throw std::logic_error("The connect sequence has no server connection or settings (not injected).");
  }
  // Detaches the handler of an earlier run, so that the Disconnect calls below are not taken for a
  // lost connection.
  Dispose();
  // Chosen once and kept as a copy: the retries below stay with this endpoint, and a newer
  // configuration counts only when the sequence is started again.
  const ServerEndpoint endpoint = ChooseEndpoint();
  connectionTryCount = 1;
  const auto& timeouts = connectionSettings->TimeoutSettings();
  const float connectTimeout = timeouts ? timeouts->ConnectionStartupTimeout() : ConnectionTimeoutSettings{}.connectionTimeout;
  while (true) {
    // Covers a connect that ran past its timeout and is still trying, as well as an open
    // connection whose ping failed.
    if (serverConnection->IsConnected() || serverConnection->IsTryingToConnect()) serverConnection->Disconnect();
    serverConnection->Connect(endpoint.address, endpoint.port);
    const float connectStart = timeController->RealTime();
    while (serverConnection->IsTryingToConnect() && timeController->RealTime() - connectStart < connectTimeout) {
      co_yield nullptr;
    }
    if (serverConnection->IsConnected()) {
      auto ping = serverConnection->SendMessageTask(std::make_shared<PingNetRequest>(), false);
      const float pingStart = timeController->RealTime();
      while (!ping->IsFinished() && timeController->RealTime() - pingStart < PING_TIMEOUT) co_yield nullptr;
      // A finished task is not enough, since it may hold an error or another message type. The
      // exception is checked first, so the result is read only from a task without one.
      if (ping->IsFinished() && !ping->Exception() &&
          std::dynamic_pointer_cast<PingNetResponse>(ping->Result()) != nullptr) {
        // Subscribed only now, so drops during the attempts are handled by this loop and do not
        // also ask for a restart.
        serverConnection->SubscribeDisconnected(disconnectedDelegate);
        listeningToDisconnect = true;
        Debug::Log(kFilter, fmt::format("Connected to {}:{} after {} attempt(s)", endpoint.address, endpoint.port,
                                        connectionTryCount));
        co_return;
      }
      Debug::LogWarning(kFilter, "The server did not answer the connection's ping; reconnecting.");
      co_yield nullptr;
      continue;
    }
    // Taken before the count goes up: the first failure waits GetInterval(1), and the log line
    // then names attempt 2.
    const float wait = options.reconnectionRetry.GetInterval(connectionTryCount);
    ++connectionTryCount;
    Debug::LogWarning(kFilter, fmt::format("Could not connect to {}:{}; attempt {} in {} s", endpoint.address,
                                           endpoint.port, connectionTryCount, wait));
    co_await startup::WaitRealSeconds(*timeController, wait);
  }
}

engine::Routine ServerConnectionStartupManager::ReconnectToServer() {
  // This method is not a coroutine itself, so the old connection is disposed during the call,
  // before the connect routine is created.
  if (serverConnection) serverConnection->DisposeConnection();
  return ConnectToServer();
}

void ServerConnectionStartupManager::Disconnect() {
  if (serverConnection) serverConnection->Disconnect();
}

void ServerConnectionStartupManager::OnDisconnected() {
  // Tested here and again in the queued call, because SetRestartOnDisconnect may turn it off in
  // between.
  if (!shouldRestartOnDisconnect) return;
  std::weak_ptr<bool> token = alive;
  if (!mainLoopUtility) return;
  mainLoopUtility->RunOnMainThread([this, token] {
    // The queued call holds a bare this, so the token is tested before any member is read.
    if (auto living = token.lock(); !living || !*living) return;
    if (shouldRestartOnDisconnect && startupControl) {
      startupControl->HandleServerDisconnection(IStartupControl::LOST_SERVER_CONNECTION);
    }
  });
}

}  // namespace vyk::quillon::initialization
