// localserver: the loopback stand-in for the game server.
//
//   localserver --tcp-port 0 --http-port 0 [--http-script answers.json]
//               [--mode normal|maintenance|update-required|deep-nesting|silent-login|stall]
//               [--maintenance-seconds N] [--game-data DIR --game-data-version N]
//               [--bundles DIR] [--bundle-fault corrupt|truncate|missing]
//               [--fail-request CLASS ...]
//
// It speaks the game frames and answers the session start-up (remote configuration at
// /config, address echo at /ip, login by --mode; tools/localserver/StartupScript.h) and the
// player-state requests (tools/localserver/PlayerStateScript.h), the boost and manufacturing
// requests (tools/localserver/ProductionScript.h: a timed boost that ends 20 s into the run;
// the inventory, research and gift requests (tools/localserver/EconomyScript.h), the march and
// mercenary requests (tools/localserver/ArmiesScript.h), the quest claims
// (tools/localserver/QuestScript.h), the alliance and feed requests
// (tools/localserver/SocialScript.h); --fail-request answers every request of a class of those
// with an error). The modes deep-nesting, silent-login and stall play a hostile server after the connection's ping proof: frames nested
// 100,000 deep after the first login, a login never answered, a connection that falls silent
// after its login. In maintenance mode the maintenance ends N seconds (60 by default) after the start: the next
// ping of a connected client is followed by the online notice, and later logins are normal.
// With --game-data the folder is served over HTTP under /gamedata/ and the login offers it as
// static game data of version N (1 by default), so the client's live game update runs.
// --bundles DIR does the same for a folder of asset bundles (scripts/make_bundles.py builds
// them); --bundle-fault serves their files corrupted, truncated or not at all.
//
// On start it prints one line per bound port on standard output, then flushes:
//   tcp 127.0.0.1:<port>
//   http 127.0.0.1:<port>
// What it receives is logged on standard error. SIGINT or SIGTERM stops it
// cleanly (exit 0); a port or script it cannot use ends it with exit 1.
#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "records/StringUtil.h"
#include "tools/localserver/ArmiesScript.h"
#include "tools/localserver/DiagnosticsScript.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/GuestAccountScript.h"
#include "tools/localserver/LocalServer.h"
#include "tools/localserver/MapWorldScript.h"
#include "tools/localserver/PlayerStateScript.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/QuestScript.h"
#include "tools/localserver/LeaderboardScript.h"
#include "tools/localserver/BattleReportScript.h"
#include "tools/localserver/DeveloperArmyScript.h"
#include "tools/localserver/DeveloperGrantsScript.h"
#include "tools/localserver/ProductionScript.h"
#include "tools/localserver/SampleWorld.h"
#include "tools/localserver/BaseScript.h"
#include "tools/localserver/ZoneScript.h"
#include "tools/localserver/SocialScript.h"
#include "tools/localserver/StartupScript.h"

int main(int argc, char** argv) {
  CLI::App app{"Loopback stand-in for the game server"};
  vyk::localserver::LocalServerOptions options;
  std::string script;
  app.add_option("--tcp-port", options.tcpPort, "TCP port on 127.0.0.1 (0 = ephemeral)")->required();
  app.add_option("--http-port", options.httpPort, "HTTP port on 127.0.0.1 (0 = ephemeral)")->required();
  app.add_option("--http-script", script, "JSON file mapping request paths to JSON bodies")->check(CLI::ExistingFile);
  std::string mode = "normal";
  app.add_option("--mode", mode,
                 "Login answers: normal, maintenance, update-required, deep-nesting, silent-login or stall")
      ->check(CLI::IsMember({"normal", "maintenance", "update-required", "deep-nesting", "silent-login", "stall"}));
  int64_t maintenanceSeconds = 60;
  app.add_option("--maintenance-seconds", maintenanceSeconds, "How long the maintenance of --mode maintenance lasts")
      ->check(CLI::Range(int64_t{0}, int64_t{86400}));
  std::string gameData;
  app.add_option("--game-data", gameData, "Folder served as the static game data under /gamedata/")
      ->check(CLI::ExistingDirectory);
  int32_t gameDataVersion = 1;
  app.add_option("--game-data-version", gameDataVersion, "Game data version the login offers with --game-data")
      ->check(CLI::Range(1, 2147483647));
  std::string bundles;
  app.add_option("--bundles", bundles, "Folder of asset bundles served (read-only) as the static game data")
      ->check(CLI::ExistingDirectory)
      ->excludes("--game-data");
  std::string bundleFault = "none";
  app.add_option("--bundle-fault", bundleFault, "Serve the bundles' files corrupt, truncated or missing")
      ->check(CLI::IsMember({"none", "corrupt", "truncate", "missing"}));
  std::string platformSettings;
  app.add_option("--platform-settings", platformSettings, "Platform settings file whose guest login keys it checks")
      ->check(CLI::ExistingFile);
  std::string guestLogin = "normal";
  app.add_option("--guest-login", guestLogin, "Guest login answers: normal, trailing-text or error")
      ->check(CLI::IsMember({"normal", "trailing-text", "error"}));
  std::vector<std::string> failingRequests;
  app.add_option("--fail-request", failingRequests,
                 "Answer every request of this class with an error (boosts and manufacturing; repeatable)");
  CLI11_PARSE(app, argc, argv);
  if (!script.empty()) options.httpScript = script;
  if (!bundles.empty()) gameData = bundles;

  // The game frames and the session start-up's answers.
  vyk::localserver::GameProtocol protocol;
  vyk::localserver::StartupScriptOptions startupOptions;
  startupOptions.mode = vyk::localserver::ParseStartupMode(mode).value_or(vyk::localserver::StartupMode::Normal);
  startupOptions.maintenanceSeconds = maintenanceSeconds;
  if (!gameData.empty()) {
    startupOptions.gameDataFolder = gameData;
    startupOptions.gameDataVersion = gameDataVersion;
    startupOptions.bundleFault =
        vyk::localserver::ParseBundleFault(bundleFault).value_or(vyk::localserver::BundleFault::None);
  }
  vyk::localserver::StartupScript startup(startupOptions);
  startup.Install(protocol);
  // The scripted world: the player, base, economy, marches, quests, leaderboards, alliance and
  // feeds, battle reports, developer scripts and the world map (tools/localserver/SampleWorld).
  // It wraps the login installed last, so it is installed once the login is final (below).
  vyk::localserver::SampleWorldOptions worldOptions;
  worldOptions.failing.insert(failingRequests.begin(), failingRequests.end());
  // A run sees the enemy's rally on the player's base: started 20 s after the client first asks
  // for the rallies, joined 30 s later, called off when its two minutes of gathering end.
  worldOptions.enemyRally.emplace();
  // And the marches of others: the allied member's raid and the enemy's march on the member's base
  // a second after the client asks for the alliance's marches, the enemy's attack on the player
  // sped up a second after it asks for its own.
  worldOptions.marchPlay.emplace();
  auto tcpPort = std::make_shared<std::atomic<uint16_t>>(0);
  options.onTcpReceived = [&protocol](vyk::localserver::TcpConnection& c, std::span<const uint8_t> b) {
    protocol.OnReceived(c, b);
  };
  options.onHttpGet = startup.HttpHook(tcpPort);
  // The client's telemetry and crash reports, and the monitoring server's target list.
  auto diagnostics = std::make_shared<vyk::localserver::DiagnosticsScript>();
  options.onHttpPost = [diagnostics](const std::string& pPath, const std::string& pBody) {
    return diagnostics->OnPost(pPath, pBody);
  };
  options.onHttpGet = [startupGet = options.onHttpGet, diagnostics, tcpPort](const std::string& pPath) {
    if (auto answer = diagnostics->OnGet(pPath, tcpPort->load())) return answer;
    return startupGet(pPath);
  };
  // The account platform's guest login, checked against the platform settings file.
  if (!platformSettings.empty()) {
    auto keys = vyk::localserver::GuestAccountKeys::FromPlatformSettingsFile(platformSettings);
    if (!keys) {
      std::fprintf(stderr, "localserver: the platform settings file has no usable guest login keys\n");
      return 1;
    }
    const auto mode = guestLogin == "error"           ? vyk::localserver::GuestLoginMode::Error
                      : guestLogin == "trailing-text" ? vyk::localserver::GuestLoginMode::TrailingText
                                                      : vyk::localserver::GuestLoginMode::Normal;
    options.onHttpGetWithQuery = vyk::localserver::GuestAccountScript(std::move(*keys), mode).HttpHook();
  }

  // Blocked before any thread starts, so every thread inherits the mask and
  // the signals are taken only by sigwait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  vyk::localserver::LocalServer server(std::move(options));
  try {
    server.Start();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "localserver: %s\n", e.what());
    return 1;
  }
  tcpPort->store(server.TcpPort());
  // The login reply names the game data address, which needs the HTTP port.
  if (startupOptions.gameDataFolder) {
    startupOptions.httpPort = server.HttpPort();
    vyk::localserver::StartupScript(startupOptions).Install(protocol);
  }
  // Before the ports are printed, so before any client can know where to connect.
  const auto world = vyk::localserver::InstallSampleWorld(protocol, worldOptions);
  std::printf("tcp 127.0.0.1:%u\nhttp 127.0.0.1:%u\n", static_cast<unsigned>(server.TcpPort()),
              static_cast<unsigned>(server.HttpPort()));
  std::fflush(stdout);

  // The end of the maintenance, on its own thread (it inherits the blocked signals).
  std::mutex endLock;
  std::condition_variable endChanged;
  bool stopping = false;
  std::thread maintenanceEnd;
  std::shared_ptr<vyk::localserver::SampleWorldScripts> worldAfterMaintenance;
  if (startupOptions.mode == vyk::localserver::StartupMode::Maintenance) {
    maintenanceEnd = std::thread([&] {
      std::unique_lock guard(endLock);
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(maintenanceSeconds);
      if (endChanged.wait_until(guard, end, [&] { return stopping; })) return;
      vyk::localserver::StartupScript::EndMaintenance(protocol, startupOptions);
      // The login is a new one: the world answers it as its own player again (no client got past
      // the maintenance, so the world starts afresh).
      worldAfterMaintenance = vyk::localserver::InstallSampleWorld(protocol, worldOptions);
      std::fprintf(stderr, "localserver: maintenance over, the next ping gets the online notice\n");
    });
  }

  int received = 0;
  sigwait(&stopSignals, &received);
  std::fprintf(stderr, "localserver: signal %d, stopping\n", received);
  {
    std::lock_guard guard(endLock);
    stopping = true;
  }
  endChanged.notify_all();
  if (maintenanceEnd.joinable()) maintenanceEnd.join();
  server.Stop();
  return 0;
}
