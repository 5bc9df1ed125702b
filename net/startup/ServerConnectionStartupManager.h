#pragma once
// ServerConnectionStartupManager: the first two server steps of the start-up: the remote
// configuration and the platform's application configuration (FETCH_APP_CONFIG_DATA), then the
// choice of the game server endpoint, the connect and its ping proof (CONNECTION_ESTABLISHED);
// from a proven connection on it turns a dropped connection into a restart of the start-up.
//
// Remote configuration (JSON): "android" -> "version" -> sections keyed by build number plus
// "default"; the section whose key is the highest one not above the client's build number is
// used (ties: the later member), else "default". A section's "url" (host ":" port) is an
// endpoint candidate; "tolvConfigure": false drops the platform's configuration; "gameDataHosts"
// lists the hosts the login's game data address may name (net/startup/LoginManager.h).
//
// Guarantees:
//   - FetchAppConfigData always ends. A transport or HTTP error is retried 3 s later without
//     end (the configuration is needed to find the server); a body that is empty or not JSON
//     is retried with a growing wait (3 s, 6 s, ...) and, after MAX_UNREADABLE_CONFIG_ATTEMPTS
//     such bodies, the fetch ends without a configuration. A body without the platform or
//     version section ends it at once without a configuration. An empty address setting
//     skips the download, and so does an address that is neither https nor plain http to this
//     machine (platform/engine/WebAddress.h), with an error line: the configuration picks the
//     server that receives the session key.
//   - Candidates, in order: the configured endpoints, the configuration's "url", the platform
//     configuration's server address, the developer start-up's endpoint; the last one wins;
//     with none the endpoint is 127.0.0.1:4200.
//   - ConnectToServer ends only through a connection that answered a PingNetRequest with a
//     PingNetResponse. An unreachable endpoint waits ReconnectionRetryInterval(try count) and
//     counts the try; an open connection without a ping answer within PING_TIMEOUT is
//     reconnected at once without counting.
//   - Every wait reads the given time source's real time, once per frame.
//   - The disconnection handler is attached only between a proven connection and the next
//     connect sequence; it queues HandleServerDisconnection(10000) on the main thread while
//     the restart on disconnection is on.
//
// The routines yield nothing but "next frame", so any frame-stepped driver can run them.
//
// As a service: the container makes it with the default constructor and fills it in Inject
// (the server connection, main-loop utility, task runner, account platform bridge, the
// connection's settings, the session start-up settings and the start-up manager); Inject
// then registers the two jobs and the reset callback with the start-up manager:
//   FETCH_APP_CONFIG_DATA   routine, ForceIgnoreLiveUpdate, level 0, after VYK_SDK_INITIALIZED
//   CONNECTION_ESTABLISHED  routine, ForceIgnoreLiveUpdate, level 0, after FETCH_APP_CONFIG_DATA
//   ResetManager            every reset, priority 0
// A dropped connection then restarts the start-up through the start-up manager.
//
// Main thread only; Disconnected may come from the connection on any thread (handled by
// queueing onto the main thread).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "app/startup/IServerConnectionStartupManager.h"
#include "app/runtime/ITaskRunner.h"
#include "app/runtime/ITime.h"
#include "core/IMainLoopUtility.h"
#include "core/RetryOperationInterval.h"
#include "net/IQuillonServerConnection.h"
#include "net/ServerConnectionSettings.h"
#include "net/startup/HttpRequest.h"
#include "net/startup/IStartupControl.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "net/startup/ITolvManager.h"
#include "net/startup/IDebugStartup.h"

namespace vyk::quillon::initialization {

class ServerConnectionStartupManager final : public BaseGameManager,
                                             public IServerConnectionStartupManager,
                                             public di::IDisposable {
 public:
  using GameAppConfig = nlohmann::ordered_json;  // always an object
  using GameAppConfigCallback = std::function<void(const std::optional<GameAppConfig>&)>;
  using TolvAppConfigCallback = std::function<void(const std::optional<sdk::TolvAppConfigData>&)>;

  static constexpr float PING_TIMEOUT = 12.0f;
  static constexpr float CONFIG_RETRY_WAIT = 3.0f;
  static constexpr int32_t MAX_UNREADABLE_CONFIG_ATTEMPTS = 3;
  static constexpr const char* DEFAULT_ADDRESS = "127.0.0.1";
  static constexpr int32_t DEFAULT_PORT = 4200;

  struct Options {
    // The address of the remote configuration file.
    std::string GAME_APP_CONFIG_URL;
    library::RetryOperationInterval reconnectionRetry{};
    library::HttpRequest::Options http{};
    // The client's build number (the start-up variable "BuildVersion"); 0 when undefined.
    std::function<int32_t()> buildNumber;
  };

  // For the service container: everything comes in Inject.
  ServerConnectionStartupManager();
  // For a manager made by hand (tests, tools); the start-up control is set apart.
  ServerConnectionStartupManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                 std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                 std::shared_ptr<IServerConnectionSettings> pConnectionSettings,
                                 std::shared_ptr<ITolvManager> pTolvManager,
                                 std::shared_ptr<library::ITaskRunner> pTaskRunner, library::ITime& pTime,
                                 Options pOptions);
  ~ServerConnectionStartupManager() override;
  ServerConnectionStartupManager(const ServerConnectionStartupManager&) = delete;
  ServerConnectionStartupManager& operator=(const ServerConnectionStartupManager&) = delete;

  static const std::vector<MethodDeclaration<ServerConnectionStartupManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void Inject(di::Container& pContainer);

  void SetStartupControl(IStartupControl* pControl) { startupControl = pControl; }
  // The developer start-up's choices, for a manager made by hand; otherwise (developer builds
  // only) the IDebugStartup the container holds when the endpoint is chosen.
  void SetDebugStartup(std::shared_ptr<debug::IDebugStartup> pDebugStartup) { debugStartup = std::move(pDebugStartup); }
  std::shared_ptr<debug::IDebugStartup> DebugStartupChoices() const;

  engine::Routine FetchAppConfigData();
  engine::Routine ConnectToServer();
  engine::Routine FetchGameAppConfig(GameAppConfigCallback pCallback);
  engine::Routine FetchTolvAppConfig(TolvAppConfigCallback pCallback);
  // Disposes the connection's transport and returns a new connect sequence to run.
  engine::Routine ReconnectToServer() override;
  void SetRestartOnDisconnect(bool pRestart) override { shouldRestartOnDisconnect = pRestart; }
  bool RestartOnDisconnect() const { return shouldRestartOnDisconnect; }
  void Disconnect();

  const std::optional<sdk::TolvAppConfigData>& TolvAppConfig() const override { return tolvAppConfig; }
  const std::optional<GameAppConfig>& GameAppConfigData() const { return gameAppConfig; }
  int32_t ConnectionTryCount() const override { return connectionTryCount; }
  const std::vector<ServerEndpoint>& AvailableEndPoints() const { return availableEndPoints; }
  // The endpoint of the last connect sequence.
  const ServerEndpoint& ChosenEndpoint() const { return chosenEndpoint; }

  // Rebuilds the candidates from the current configurations and returns the chosen one.
  ServerEndpoint ChooseEndpoint();

  void ResetManager() {}
  void Dispose() override;

  // A downloaded remote configuration as the fetch reads it: whether the body is JSON at all
  // (an empty or unreadable body is fetched again), and its section for pBuildNumber. Never
  // throws; the fuzz target of the remote configuration calls it.
  struct RemoteConfigRead {
    bool readable = false;
    std::optional<GameAppConfig> section;
  };
  static RemoteConfigRead ReadGameAppConfig(std::string_view pBody, int32_t pBuildNumber);
  // The section of a parsed remote configuration for pBuildNumber; nullopt when the platform
  // or version section is missing or not an object, or when no section qualifies.
  static std::optional<GameAppConfig> ChooseSection(const nlohmann::ordered_json& pRoot, int32_t pBuildNumber);
  // What the client takes from a section: the endpoint its "url" names (none when absent, not
  // a text or not host ":" port), and whether "tolvConfigure" drops the platform's
  // configuration (false, as a JSON bool or a text in any case).
  static std::optional<ServerEndpoint> SectionEndpoint(const GameAppConfig& pSection);
  static bool SectionDropsTolvConfig(const GameAppConfig& pSection);
  // The hosts a section's "gameDataHosts" lists (the texts of its array; anything else is
  // skipped).
  static std::vector<std::string> SectionGameDataHosts(const GameAppConfig& pSection);
  // Those of the configuration of the last fetch; none without one.
  std::vector<std::string> GameDataHosts() const {
    return gameAppConfig ? SectionGameDataHosts(*gameAppConfig) : std::vector<std::string>{};
  }
  // host ":" port; nullopt unless it splits into exactly two parts and the port reads as an integer.
  static std::optional<ServerEndpoint> ParseEndpoint(std::string_view pText);

 private:
  void OnDisconnected();
  std::string ConfigAddress() const;

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<IServerConnectionSettings> connectionSettings;
  std::shared_ptr<ITolvManager> tolvManager;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  library::ITime* timeController;
  Options options;
  std::shared_ptr<IStartupControl> ownedStartupControl;
  IStartupControl* startupControl = nullptr;
  std::shared_ptr<debug::IDebugStartup> debugStartup;
  di::Container* container = nullptr;
  bool shouldRestartOnDisconnect = true;
  bool listeningToDisconnect = false;
  std::optional<GameAppConfig> gameAppConfig;
  std::optional<sdk::TolvAppConfigData> tolvAppConfig;
  std::vector<ServerEndpoint> availableEndPoints;
  ServerEndpoint chosenEndpoint{DEFAULT_ADDRESS, DEFAULT_PORT};
  int32_t connectionTryCount = 1;
  // Cleared at destruction: a queued disconnection handler finds it expired.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  network::IQuillonServerConnection::EventDelegate disconnectedDelegate;
};
VYK_TYPE_NAME(ServerConnectionStartupManager, "VYK.Quillon.Initialization.ServerConnectionStartupManager")

}  // namespace vyk::quillon::initialization
