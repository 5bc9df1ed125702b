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
#include "tools/localserver/BattleReportScript.h"
#include "tools/localserver/DeveloperArmyScript.h"
#include "tools/localserver/DeveloperGrantsScript.h"
#include "tools/localserver/ProductionScript.h"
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
  // The player state: key-value store, profiles, push subscriptions, leaderboards.
  // The owners of the scripted marches below (77 and the local player 1) have profiles too.
  vyk::localserver::PlayerStateOptions playerStateOptions;
  playerStateOptions.profileIds = {77, 1};
  // The sample world's calendar leaderboard "SpringRace" is open (one instance).
  playerStateOptions.openLeaderboards = {"SpringRace-1"};
  vyk::localserver::PlayerStateScript playerState(playerStateOptions);
  playerState.Install(protocol);
  // Boosts and manufacturing: two boosts, a timed boost that ends 20 s into the run and one that
  // runs for an hour; a started order is pushed back as its queue.
  vyk::localserver::ProductionOptions production;
  production.boosts = {{1, 0, 0.1F}, {3, 0, 0.25F}, {4, 5, 0.0F}};
  production.timedBoosts = {{9001, {3, 0, 0.25F}, 60000, 20000}, {9002, {4, 5, 0.0F}, 3600000, 3600000}};
  production.failing.insert(failingRequests.begin(), failingRequests.end());
  vyk::localserver::ProductionScript(production).Install(protocol);
  // The base's building commands: upgrades and the free finish of a construction.
  vyk::localserver::BaseOptions base;
  base.failing.insert(failingRequests.begin(), failingRequests.end());
  vyk::localserver::BaseScript(base).Install(protocol);
  // The base's rubble zones (tools/localserver/ZoneScript.h): the sample's zone 1 is cleared,
  // zone 2 is not; an unlock runs 20 s.
  vyk::localserver::ZoneOptions zones;
  zones.unlocked = {{1, 0}};
  zones.unlockMs = 20000;
  zones.failing.insert(failingRequests.begin(), failingRequests.end());
  vyk::localserver::ZoneScript(zones).Install(protocol);
  // The sample base's timers run from the moment the client fetches its document.
  protocol.SetRebaseBuildingTimers(true);
  // Inventory, research and gifts: a held inventory with food that grows, research that runs
  // 3 s on the server's answer, gifts with a minute's cooldown.
  vyk::localserver::EconomyOptions economy;
  // Two of the sample's marchless generator "Camp" (type 6): two bounty missions.
  economy.inventory = {{1, 0, 5000, 3600.0F}, {1, 2, 300, 0.0F}, {0, 11, 5, 0.0F},
                       {6, vyk::quillon::StringUtil::GetStringHash("Camp"), 2, 0.0F}};
  economy.itemGives[11] = {1, 0, 100, 0.0F};
  // The stores: the item store offers the sample's goods 5 and 11, the sample's store
  // "black_market" (id 31) one offer in each of its two random slots; a draw wins 250 food; the
  // gift bar "SpringBar" runs with 10 points.
  economy.storeItems = {{1, {5, 11}}};
  economy.itemPrices = {{5, 20}, {11, 50}};
  economy.goldId = 2;
  economy.storeOffers = {{31, "bm_slots", 0, 0}, {31, "bm_slots", 1, 0}};
  economy.gachaItems = std::map<int32_t, std::map<int32_t, int64_t>>{{1, {{0, 250}}}};
  economy.giftbars = {{"SpringBar", 1, 1, 10}};
  economy.failing.insert(failingRequests.begin(), failingRequests.end());
  const vyk::localserver::EconomyScript economyScript(economy);
  economyScript.Install(protocol);
  // Marches and mercenaries: an incoming attack and three marches of the player's own (one
  // gathering, one a scout, which the client does not record); a sent army is answered with its
  // id and pushed back as an outgoing march.
  vyk::localserver::ArmiesOptions armies;
  armies.inbound = {vyk::localserver::ArmiesScript::March(9001, 77, 2, 30, 30, 10, 10, 120000, 90000)};
  armies.outbound = {vyk::localserver::ArmiesScript::March(9002, 1, 1, 10, 10, 14, 18, 60000, 20000),
                     vyk::localserver::ArmiesScript::March(9003, 1, 3, 10, 10, 5, 12, 60000, 0, 6),
                     vyk::localserver::ArmiesScript::March(9004, 1, 7, 10, 10, 30, 30, 60000, 45000)};
  // A rally of the player's alliance gathering against player 77, and a basic scan piece.
  {
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    armies.outboundRallies = {vyk::localserver::ArmiesScript::Rally(
        8000, 101, 1, 0, now - 60000, now + 240000, 77, 30, 30,
        {vyk::localserver::ArmiesScript::RallyMarch(9100, 101, 1, 12, 12, 30, 30, now - 60000, now + 240000, 5200,
                                                    {3, 5})})};
    armies.scanContent = {{"BasicInfo", {{"OwnerId", 77}, {"OwnerName", "Player 77"}, {"TileType", "PlayerBase"}}}};
    // The sample realm's relic cities' tiles name the gift and player boost lists their relic city
    // records carry (GameProtocol::SampleRelicCities).
    armies.tileScanContent["30,30"] = {
        {"BasicInfo",
         {{"TileType", "RelicCity"},
          {"RelicCityRewards", {{"GiftsReference", "relic_gifts_1"}, {"PlayerBoostsReference", "relic_player_boosts_1"}}}}}};
    armies.tileScanContent["4,5"] = {
        {"BasicInfo", {{"TileType", "RelicCity"},
                       {"RelicCityRewards", {{"GiftsReference", "RuinsGift"}, {"PlayerBoostsReference", "RuinsHeld"}}}}}};
  }
  armies.failing.insert(failingRequests.begin(), failingRequests.end());
  vyk::localserver::ArmiesScript(armies).Install(protocol);
  // Quests: one-time rewards, tasks and achievement claims, the sample objective's pushes.
  vyk::localserver::QuestOptions quests;
  quests.failing.insert(failingRequests.begin(), failingRequests.end());
  vyk::localserver::QuestScript(quests).Install(protocol);
  // Alliance and feed: an alliance of three (one member id above 32 bits) with two researches,
  // a few lines per feed, one private conversation, two open donation requests; chat posts are
  // pushed back.
  vyk::localserver::SocialOptions social;
  social.allianceId = 4242;
  social.members = {{1001, "Leader", 5, 5000.5}, {5000000001, "Wide Id", 2, 120.5}, {1003, "Third", 1, 80.0}};
  social.researchLevels = {{1, 2}, {2, 0}};
  social.researchOrder = {{0, 2}};
  for (int64_t id = 1; id <= 3; ++id) {
    social.feeds["AllianceChat"].push_back({id, 1'700'000'000'000 + id * 60'000, 300, 1001, 0,
                                           {{"message", "Line " + std::to_string(id)},
                                            {"player", {{"id", 1001}, {"name", "Leader"}}}}});
    social.feeds["Alliance"].push_back({id, 1'700'000'000'000 + id * 60'000, 303, 1001, 0, {}});
    social.feeds["PlayerNotification"].push_back({id, 1'700'000'000'000 + id * 60'000, 411, 0, 0,
                                                 {{"units", {{{"unitType", 1}, {"quantity", 5}}}}}});
  }
  social.feeds["PlayerChat/1003"].push_back({7, 1'700'000'000'000, 400, 1003, 1001,
                                            {{"message", "Hello"}, {"player", {{"id", 1003}, {"name", "Third"}}},
                                             {"target", {{"id", 1001}, {"name", "Leader"}}}}});
  // Two open donation requests of other members (food, resource type 1); the tag "TKN" is held.
  social.donationRequests = {{1003, 1, 0, 1'700'000'000'001, 3'600'000, {{1, {{1, 5000}}}}},
                             {5000000001, 1, 1, 1'700'000'000'002, 7'200'000, {{1, {{1, 9000}}}}}};
  social.takenTags = {"TKN"};
  social.failing.insert(failingRequests.begin(), failingRequests.end());
  vyk::localserver::SocialScript(social).Install(protocol);
  // Battle reports: fixed input contexts for the sample report ids, an error for any other id.
  vyk::localserver::BattleReportScript().Install(protocol);
  // Developer test armies: made, changed, deleted and fought by the developer battle panel.
  vyk::localserver::DeveloperArmyScript developerArmies;
  developerArmies.Install(protocol);
  // Developer grants of the game scripts: resources and items.
  // The grants join the held inventory, which is pushed after each.
  vyk::localserver::DeveloperGrantsScript grants;
  grants.SetInventory([economyScript](const std::vector<vyk::localserver::ScriptedHolding>& pGoods) {
    return economyScript.Grant(pGoods);
  });
  grants.Install(protocol);
  // The world map: the sample world's entities by area, the player's base at (10, 12), teleports.
  vyk::localserver::MapWorldScript mapWorld(vyk::localserver::MapWorldScript::SampleWorld(1001));
  mapWorld.SetUser(1001, std::pair<int32_t, int32_t>{10, 12});
  mapWorld.Install(protocol);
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
  std::printf("tcp 127.0.0.1:%u\nhttp 127.0.0.1:%u\n", static_cast<unsigned>(server.TcpPort()),
              static_cast<unsigned>(server.HttpPort()));
  std::fflush(stdout);

  // The end of the maintenance, on its own thread (it inherits the blocked signals).
  std::mutex endLock;
  std::condition_variable endChanged;
  bool stopping = false;
  std::thread maintenanceEnd;
  if (startupOptions.mode == vyk::localserver::StartupMode::Maintenance) {
    maintenanceEnd = std::thread([&] {
      std::unique_lock guard(endLock);
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(maintenanceSeconds);
      if (endChanged.wait_until(guard, end, [&] { return stopping; })) return;
      vyk::localserver::StartupScript::EndMaintenance(protocol, startupOptions);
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
