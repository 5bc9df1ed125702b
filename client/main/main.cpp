// The game client's executable. Its main job is the client's start-up: it makes the engine and
// the first scene, hands the scene's service container to the game installer
// (QuillonInstaller), and runs frames. In those frames the installer's kickoff loads the
// "LoadingScreen" scene, binds the services of the client in their fixed order and hands over to
// the start-up manager, which runs the start-up jobs behind the loading screen until the game
// flow enters the player base. The client writes each step of that way to its log (standard
// output; errors also go to standard error), and at the end which jobs finished, which stopped
// and why, and which still wait. It exits after --frames frames or on SIGINT/SIGTERM.
//
// The server options feed the settings the installer binds: --server is the game server's
// endpoint (the connection settings of the game settings), --config-url, --ip-url and --build
// go to the session start-up settings. --bundles is the asset manager's bundle folder (one
// folder per bundle, each file a text asset), --resources the built-in resources folder (the
// engine's resources and the client's own, such as the variable database; by default the one
// shipped beside the binary). In developer builds --context map has the start-up enter the
// player base and then open the transition to the map, which replaces the base with the map
// context, whose view requests and the entities they brought (by type) go to the log; and
// --preview-scene NAME opens one of the designers' preview scenes (client/world's
// DesignPreviewScenes) in place of the game's start-up, with the scene's own reduced installer.

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <charconv>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/IGameContextFactory.h"
#include "app/startup/IInitializationManager.h"
#include "app/flow/LoadingNotifications.h"
#include "app/flow/LoadingSceneHandler.h"
#include "app/flow/LoadingScreenScene.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/services/GameColorDefinition.h"
#include "app/device/SystemCapability.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "platform/engine/StoredFile.h"
#include "platform/engine/BundleCache.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "client/installer/DesignPreviewInstaller.h"
#include "client/installer/LightweightInstaller.h"
#include "client/world/DesignPreviewScenes.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "core/DataCenter.h"
#include "data/core/GameData.h"
#include "data/core/AchievementGameData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/IndependentMenuGameData.h"
#include "data/core/NewsGameData.h"
#include "data/core/ObjectiveGameData.h"
#include "data/core/TechGameData.h"
#include "data/text/GameText.h"
#include "data/text/GameTextInitializationManager.h"
#include "core/NotificationCenter.h"
#include "log/Debug.h"
#include "diag/device/DeviceScalerManager.h"
#include "diag/devtools/DebugStartupUI.h"
#include "diag/log/DebugLogOutput.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/CrashSdk.h"
#include "net/JsonMessageProcessor.h"
#include "net/QuillonServerConnection.h"
#include "app/flow/UpdateMaintenanceNotifications.h"
#include "net/startup/IAppUpdateManager.h"
#include "net/startup/ServerConnectionStartupManager.h"
#include "net/startup/ServerLoginStartupManager.h"
#include "net/startup/SessionStartupSettings.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "account/TolvLoginHelper.h"
#include "platform/engine/SystemInfo.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "combat/report/CombatReport.h"
#include "combat/reports/IBattleReportManager.h"
#include "combat/replay/BattleReplaySession.h"
#include "player/StandaloneLeaderboardManager.h"

namespace {

using vyk::quillon::QuillonInstaller;

volatile std::sig_atomic_t gSignal = 0;

extern "C" void OnQuitSignal(int pSignal) {
  gSignal = pSignal;
  vyk::engine::Engine::RequestQuit();  // sets a lock-free atomic flag only
}

void InstallQuitHandlers() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

std::string DefaultDataDir() {
  namespace fs = std::filesystem;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "vyk-client").string();
  if (const char* home = std::getenv("HOME"); home && *home) {
    return (fs::path(home) / ".local" / "share" / "vyk-client").string();
  }
  return (fs::current_path() / "vyk-client-data").string();
}

// A folder shipped beside the binary ("resources", "bundles").
std::string ShippedFolder(const char* pName) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path binary = fs::read_symlink("/proc/self/exe", error);
  if (error) return (fs::current_path() / pName).string();
  return (binary.parent_path() / pName).string();
}

void Say(const std::string& pLine) {
  // Console lines carry the seconds since the start, as the log's own lines do.
  std::printf("%sclient: %s\n", vyk::Debug::ConsolePrefix().c_str(), pLine.c_str());
  std::fflush(stdout);
}

// The names of --log-filters that no filter of the run has (filters are made as the services
// that log through them start, so this is known at the end): one warning line, with the names the
// run has.
void WarnOfUnknownFilters(const std::vector<std::string>& pNames) {
  std::vector<std::string> unknown;
  for (const auto& name : pNames) {
    if (!vyk::Debug::HasFilter(name) &&
        name != vyk::quillon::network::JsonMessageProcessor::LOG_MESSAGE_JSON) {
      unknown.push_back("'" + name + "'");
    }
  }
  if (unknown.empty()) return;
  std::vector<std::string> known = vyk::Debug::GetFilterNames();
  std::sort(known.begin(), known.end());
  Say(fmt::format("warning: --log-filters names no filter of this run: {}; the filters of this run: {}",
                  fmt::join(unknown, ", "), fmt::join(known, ", ")));
}

std::string ErrorText(const std::exception_ptr& pError) {
  if (!pError) return {};
  try {
    std::rethrow_exception(pError);
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "unknown failure";
  }
}

// Plays the simulated battle back through the replay director and sums the replay up in the log.
// The session is kept in pSessions, which the run empties before its services go: its callbacks
// hold nothing of it.
void ReplayBattleReport(vyk::di::Container& pContainer, const std::shared_ptr<vyk::quillon::CombatReport>& pReport,
                        const std::string& pReportId, std::vector<std::shared_ptr<vyk::quillon::BattleReplaySession>>& pSessions) {
  using vyk::quillon::BattleReplaySession;
  if (!vyk::engine::SceneManager::IsSceneRegistered(vyk::quillon::BattleReplayController::BATTLE_REPLAY_WORLD_SCENENAME)) {
    vyk::quillon::BattleReplayController::RegisterReplayScene();
  }
  auto notifications = pContainer.TryResolve<vyk::library::INotificationCenter>();
  if (notifications) {
    notifications->AddListener(BattleReplaySession::BATTLE_REPLAY_COMPLETE,
                               vyk::library::NotifyDelegate<>([] { Say("notification: BattleReplayComplete"); }));
  }
  auto session = std::make_shared<BattleReplaySession>(pReport, notifications);
  pSessions.push_back(session);
  Say("battle report " + pReportId + ": replaying it");
  session->Start(
      [pReportId](const BattleReplaySession::Summary& pSummary) {
        for (const std::string& tile : pSummary.tiles) Say("battle replay " + pReportId + ": tile " + tile);
        for (size_t i = 0; i < pSummary.executed.size(); ++i) {
          const auto health = i < pSummary.health.size() ? pSummary.health[i] : std::pair<int64_t, int64_t>{};
          Say(fmt::format("battle replay {}: event {} (health {} / {})", pReportId, pSummary.executed[i], health.first,
                          health.second));
        }
        Say(fmt::format("battle replay {}: environment '{}', {} events scheduled, {} executed, length {:.3f} s, played {:.3f} s",
                        pReportId, pSummary.environment, pSummary.scheduledEvents, pSummary.executedEvents,
                        pSummary.expectedDuration, pSummary.playedTime));
      },
      [pReportId](const std::string& pWhy) { Say("battle replay " + pReportId + ": could not be set up: " + pWhy); });
}

// Fetches a server battle report and simulates it again (the battle report service), then sums
// the simulated battle up in the log and replays it.
void SimulateBattleReport(vyk::di::Container& pContainer, const std::string& pReportId,
                          std::vector<std::shared_ptr<vyk::quillon::BattleReplaySession>>& pSessions) {
  auto reports = pContainer.TryResolve<vyk::quillon::IBattleReportManager>();
  if (!reports) {
    Say("battle report " + pReportId + ": no battle report service is bound");
    return;
  }
  Say("battle report " + pReportId + ": fetching it to simulate it again");
  reports->GetSimulatedReport(pReportId)
      ->ThenRunInMainThread([&pContainer, &pSessions, pReportId](const std::shared_ptr<vyk::quillon::SimCombatReport>& pReport) {
        auto report = std::dynamic_pointer_cast<vyk::quillon::CombatReport>(pReport);
        if (!report) {
          Say("battle report " + pReportId + ": simulated again, but not as a combat report");
          return;
        }
        const char* side = !report->localArmy ? "fought on neither side"
                           : report->LocalPlayerIsVictor() ? "won" : "lost";
        Say(fmt::format("battle report {}: simulated again: victor {} (victory type {}), seed {}, attacker power {:.0f} -> "
                        "{:.0f}, defender power {:.0f} -> {:.0f}, {} attacking and {} defending armies, {} log events; "
                        "the local player {}",
                        pReportId, report->Victor(), report->VictoryType(), report->Seed(), report->InitialAttackerPower(),
                        report->FinalAttackerPower(), report->InitialDefenderPower(), report->FinalDefenderPower(),
                        report->finalAttacker.size(), report->finalDefender.size(), report->logs.size(), side));
        ReplayBattleReport(pContainer, report, pReportId, pSessions);
      })
      ->RecoverInMainThreadWith([pReportId](std::exception_ptr pError) {
        Say("battle report " + pReportId + ": could not be simulated again: " + ErrorText(pError));
      });
}

std::string_view StageName(QuillonInstaller::KickoffStage pStage) {
  using Stage = QuillonInstaller::KickoffStage;
  switch (pStage) {
    case Stage::NotStarted:
      return "not started";
    case Stage::WaitingForFirstFrame:
      return "waiting for the end of the first frame";
    case Stage::CheckingExpansionFile:
      return "checking the expansion file";
    case Stage::LoadingScene:
      return "loading the loading scene";
    case Stage::SettingUpServices:
      return "binding the services";
    case Stage::Started:
      return "handed over to the start-up manager";
    case Stage::Failed:
      return "stopped";
  }
  return "unknown";
}

// Writes the start-up's way to the log: the kickoff's stages, the services bound, the jobs and
// the contexts. A component, so it looks once per frame (after the routines of the frame before).
class StartupReport final : public vyk::engine::Component {
 public:
  StartupReport(QuillonInstaller* pInstaller, vyk::di::Container* pContainer)
      : installer(pInstaller), container(pContainer) {}

  void Update() override {
    if (installer == nullptr) return;
    ReportLoadingScreen();
    const auto stage = installer->Stage();
    if (stage == reported) return;
    reported = stage;
    Say(fmt::format("start-up: {}", StageName(stage)));
    if (stage == QuillonInstaller::KickoffStage::Failed) {
      Say(fmt::format("start-up stopped: {}", installer->StartupFailureText()));
    }
    if (stage == QuillonInstaller::KickoffStage::Started) OnHandedOver();
  }

  bool ReachedPlayerBase() const { return reachedPlayerBase; }

  // The server battle report simulated again once the shared logic is loaded and the login done.
  void SetBattleReportId(std::string pReportId) { battleReportId = std::move(pReportId); }
  // Lets go of the replays of that report (before the services go).
  void ForgetReplays() { replaySessions.clear(); }

  // The state of every start-up job at the end of the run.
  void WriteSummary() const {
    auto manager = container->TryResolve<vyk::quillon::IInitializationManager>();
    if (!manager) {
      Say("start-up jobs: none (the services were not bound)");
      return;
    }
    auto& loader = manager->InitializationLoader();
    std::set<std::string> registered;
    for (const auto& job : loader.GetJobData()) registered.insert(job->Name());
    int finished = 0;
    std::vector<std::string> stopped;
    std::vector<std::string> waiting;
    // A job logged done counts as finished even when a halt has since set the graph back.
    const auto done = [&](const std::string& pName) { return loader.IsJobFinished(pName) || doneJobs.contains(pName); };
    for (const auto& job : loader.GetJobData()) {
      if (done(job->Name())) {
        ++finished;
        continue;
      }
      std::string absent;
      std::string pending;
      for (const auto& dependency : job->Dependencies()) {
        if (done(dependency)) continue;
        std::string& list = registered.contains(dependency) ? pending : absent;
        list += (list.empty() ? "" : ", ") + dependency;
      }
      if (!absent.empty()) {
        stopped.push_back(fmt::format("{} (needs {})", job->Name(), absent));
      } else {
        waiting.push_back(pending.empty() ? job->Name() : fmt::format("{} (waits for {})", job->Name(), pending));
      }
    }
    // The root blockers first: the waiting jobs whose own dependencies are all done (so they
    // themselves have not ended: their cause is the first error above), or the halt in force;
    // then every other waiting job counted on one short line.
    std::vector<std::string> roots;
    for (const auto& entry : waiting) {
      if (entry.find(" (waits for ") == std::string::npos) roots.push_back(entry);
    }
    if (!haltLine.empty() && !waiting.empty()) {
      Say("start-up blocked by the halt: " + haltLine.substr(haltLine.find(':') + 2));
    } else if (!roots.empty()) {
      Say(fmt::format("start-up blocked by: {} (not ended though all {} dependencies are done; the first error "
                      "above says why)",
                      fmt::join(roots, ", "), roots.size() == 1 ? "its" : "their"));
    }
    Say(fmt::format("start-up jobs: {} finished, {} stopped, {} waiting", finished, stopped.size(), waiting.size()));
    // What the client does not build yet is one line, not a failure.
    if (!stopped.empty()) {
      Say(fmt::format("start-up jobs not part of this client yet: {}", fmt::join(stopped, ", ")));
    }
    // So are the scenes asked for that it does not build yet.
    if (const auto unbuilt = vyk::engine::SceneManager::UnbuiltSceneLoads(); !unbuilt.empty()) {
      std::vector<std::string> scenes;
      for (const auto& [name, loads] : unbuilt) {
        scenes.push_back(fmt::format("{} ({} {})", name, loads, loads == 1 ? "load" : "loads"));
      }
      Say(fmt::format("scenes not part of this client yet: {}", fmt::join(scenes, ", ")));
    }
    if (!waiting.empty()) {
      const size_t behind = waiting.size() - (haltLine.empty() ? roots.size() : 0);
      if (behind > 0) {
        Say(fmt::format("  waiting: {} {} behind {}", behind, behind == 1 ? "job" : "jobs",
                        haltLine.empty() ? "the blockers above" : "the halt"));
      }
    }
    if (reachedPlayerBase) {
      Say("start-up: reached the player base");
    } else if (!haltLine.empty()) {
      Say("start-up: still " + haltLine.substr(std::string_view("start-up ").size()));
    }
    WriteAssetSummary();
    WriteGameDataSummary();
    WriteTechSummary();
    if (auto crash = container->TryResolve<vyk::sdk::CrashSdk>()) WriteCrashSummary(*crash);
  }

  // The crash reporter's reports by kind and what became of them, and each exception by name.
  static void WriteCrashSummary(const vyk::sdk::CrashSdk& pCrash) {
    std::vector<std::string> kinds;
    for (const auto& [kind, counts] : pCrash.ReportsByKind()) {
      std::vector<std::string> fates;
      if (counts.posted > 0) fates.push_back(fmt::format("{} posted", counts.posted));
      if (counts.refused > 0) fates.push_back(fmt::format("{} refused", counts.refused));
      if (counts.kept > 0) fates.push_back(fmt::format("{} not sent", counts.kept));
      // The crash reporter keeps a copy of every telemetry record as an "event": they are no crashes.
      kinds.push_back(fmt::format("{} {}{})", counts.posted + counts.refused + counts.kept,
                                  kind == "event" ? "telemetry events (copies of the telemetry records, no crashes; "
                                                  : kind + "s (",
                                  fmt::join(fates, ", ")));
    }
    const std::string address = pCrash.ReportAddress().empty() ? "no report address" : "to " + pCrash.ReportAddress();
    Say(fmt::format("crash reports ({}): {}", address, kinds.empty() ? "none" : fmt::format("{}", fmt::join(kinds, ", "))));
    for (const auto& exception : pCrash.CustomExceptions()) {
      Say(fmt::format("  exception reported: {}: {}", exception.name, exception.reason));
    }
  }

  // The asset bundles: the stored game version, where the manifest came from, the mapping, and
  // what the bundle cache fetched in this run (downloads over HTTP, copies of built-in bundles).
  void WriteAssetSummary() const {
    auto assets = container->TryResolve<vyk::quillon::AshveldAssetManager>();
    auto cache = container->TryResolve<vyk::engine::BundleCache>();
    if (!assets || !cache) return;
    const int32_t version = assets->RetrieveStoredGameVersion();
    const auto& manifest = assets->AssetBundleManifest();
    const bool fromCache = version > 0 && cache->CachedManifest(assets->AssetOptions().platformName, version).has_value();
    size_t downloaded = 0;
    for (const auto& url : cache->DownloadedUrls()) downloaded += url.rfind("http", 0) == 0 ? 1 : 0;
    Say(fmt::format("assets: game version {} stored (build id {}); manifest: {} ({} bundles); mapping: {} assets; "
                    "bundle cache {}: {} downloaded, {} copied from the built-in bundles",
                    version, assets->GetStoredBuildId(), fromCache ? "from the bundle cache" : "built-in",
                    manifest ? manifest->bundles.size() : 0,
                    assets->Mapping() ? assets->Mapping()->assetToBundleMapping.size() : 0, cache->Folder().string(),
                    downloaded, cache->DownloadedUrls().size() - downloaded));
  }

  // How many techs and tech trees the loaded game data holds.
  void WriteTechSummary() const {
    auto data = container->TryResolve<vyk::quillon::IGameData>();
    auto manager = container->TryResolve<vyk::quillon::IInitializationManager>();
    if (!data || !manager || !manager->InitializationLoader().IsJobFinished(vyk::quillon::GameData::JOB_NAME)) return;
    const auto techs = data->Tech();
    const auto trees = data->TechTrees();
    Say(fmt::format("Game data loaded: {} techs in {} tech trees", techs ? techs->RowCount() : 0,
                    trees ? trees->RowCount() : 0));
  }

  // Which game data folder the client loaded, if any.
  void WriteGameDataSummary() const {
    auto assets = container->TryResolve<vyk::quillon::AshveldAssetManager>();
    const auto folder = assets ? assets->GetBundleFolder(vyk::quillon::GameData::BUNDLE_NAME) : std::nullopt;
    if (!folder) {
      Say("game data: none (no \"game_data\" bundle folder; pass --bundles)");
      return;
    }
    auto manager = container->TryResolve<vyk::quillon::IInitializationManager>();
    // Loaded once its job was logged done, even when a halt has since set the graph back.
    const bool loaded = manager && (manager->InitializationLoader().IsJobFinished(vyk::quillon::GameData::JOB_NAME) ||
                                    doneJobs.contains(std::string(vyk::quillon::GameData::JOB_NAME)));
    Say(fmt::format("game data: {} {}", loaded ? "loaded from" : "not loaded from", *folder));
    if (auto data = container->TryResolve<vyk::quillon::IGameData>(); loaded && data) {
      const auto objectives = data->Objectives();
      const auto achievements = data->Achievement();
      const auto recommended = data->Recommended();
      Say(fmt::format("Game data loaded: {} objective sets, {} achievements, {} recommended actions",
                      objectives ? objectives->RowCount() : 0, achievements ? achievements->RowCount() : 0,
                      recommended ? recommended->RowCount() : 0));
      Say(fmt::format("Game data loaded: {} alliance researches, {} tasks, {} news, {} push notification kinds, "
                      "{} codex categories, {} independent menus",
                      vyk::quillon::GameData::RowsOf(data->Alliance()), vyk::quillon::GameData::RowsOf(data->Tasks()),
                      vyk::quillon::GameData::RowsOf(data->News()),
                      vyk::quillon::GameData::RowsOf(data->PushNotification()),
                      vyk::quillon::GameData::RowsOf(data->Codex()),
                      vyk::quillon::GameData::RowsOf(data->IndependentMenuData())));
    }
  }

  // Subscribes to the start-up manager and the context stack as soon as each is bound: the
  // first jobs run (and may stop) in the frame of the hand-over.
  void OnRowBound(const vyk::quillon::ServiceTableRow& pRow) {
    if (pRow.Contract == "DeviceScalerManager") {
      if (auto scaler = container->TryResolve<vyk::library::device::DeviceScalerManager>()) {
        std::weak_ptr<vyk::library::device::DeviceScalerManager> weak = scaler;
        scaler->OnDeviceSettingsDidChange().Subscribe(vyk::library::LightweightAction<>::SimpleDelegate([weak] {
          auto manager = weak.lock();
          if (!manager) return;
          const auto row = manager->CurrentSettings();
          const auto stats = manager->GetCurrentDeviceStats();
          Say(fmt::format("device: {} ({} MB, GPU {}), scaling row '{}' (quality {}, aggressive unload {})",
                          stats.deviceModel, stats.memory, stats.graphicsDeviceName,
                          row ? row->Reference.value_or("?") : "none",
                          row ? row->QualitySettingsName.value_or("unchanged") : "unchanged",
                          manager->CurrentScalingSettings() && manager->CurrentScalingSettings()->AggressiveUnload()));
        }));
      }
    }
    if (pRow.Contract == "IAppUpdateManager") {
      auto bus = container->TryResolve<vyk::library::INotificationCenter>();
      if (bus) {
        bus->AddListener(vyk::quillon::UpdateMaintenanceNotifications::UPDATE_MAINTENANCE_STATUS_CHANGED,
                         [this] { ReportHalt(); });
      }
    }
    if (pRow.Contract == "IGameContextManager") {
      if (auto contexts = container->TryResolve<vyk::library::IGameContextManager>()) {
        contexts->SubscribeOnContextStarted([](const std::string& pName) { Say("context started: " + pName); });
      }
    }
    if (pRow.Contract == "IInitializationManager") {
      auto& loader = container->Resolve<vyk::quillon::IInitializationManager>()->InitializationLoader();
      loader.SubscribeJobFinished([this](const std::string& pName, vyk::quillon::IDependencyLoader& pLoader) {
        Say(fmt::format("job done: {}", pName));
        doneJobs.insert(pName);
        ReportData(pName);
        if (pName == LEADERBOARD_JOB) ReportLeaderboards();
        if (pName == vyk::quillon::SharedScriptingManager::JOB_NAME) {
          if (auto shared = container->TryResolve<vyk::quillon::SharedScriptingManager>()) {
            Say(fmt::format("shared logic modules: {}", fmt::join(shared->ModuleNames(), ", ")));
          }
        }
        // The battle report needs the shared logic (its job) and the server (the login).
        if (!battleReportId.empty() && !battleReportAsked && pLoader.IsJobFinished(vyk::quillon::SharedScriptingManager::JOB_NAME) &&
            pLoader.IsJobFinished(LOGIN_JOB)) {
          battleReportAsked = true;
          SimulateBattleReport(*container, battleReportId, replaySessions);
        }
        if (pName == vyk::quillon::IDependencyLoader::ALL_LOADING_LEVELS_COMPLETE) {
          Say(container->HasBinding<vyk::quillon::IGameContextFactory>()
                  ? "start-up complete: the game flow enters the player base"
                  : "start-up stops before the player base: no game context factory is bound; the loading screen stays up");
        }
      });
      loader.SubscribeJobFailed([this](const std::string& pName, vyk::quillon::IDependencyLoader& pLoader) {
        const auto execution = pLoader.GetJobExecutionData(pName);
        const std::string why = execution ? ErrorText(execution->Error()) : std::string();
        Say(fmt::format("job stopped: {}{}{}", pName, why.empty() ? "" : ": ", why));
        if (pName != vyk::quillon::GameTextInitializationManager::TEXT_JOB_NAME) ReportData(pName);
      });
    }
  }

 private:
  // What the game data and text jobs loaded.
  void ReportData(const std::string& pJob) const {
    auto data = std::dynamic_pointer_cast<vyk::quillon::GameData>(container->TryResolve<vyk::quillon::IGameData>());
    if (data && pJob == vyk::quillon::GameData::JOB_NAME) Say(data->MainLoadSummary());
    if (data && pJob == vyk::quillon::GameData::MAP_JOB_NAME) Say(data->MapLoadSummary());
    if (pJob == vyk::quillon::GameTextInitializationManager::TEXT_JOB_NAME) {
      const auto table = vyk::quillon::GameText::Table();
      const auto language = table && table->Language() ? table->Language()->Symbol : std::nullopt;
      Say(fmt::format("texts: language {}, {} texts", language.value_or("?"), vyk::quillon::GameText::GetTotalTextCount()));
    }
  }

  // A halt of the start-up at the version and maintenance check, with the prompt's texts.
  void ReportHalt() {
    auto status = container->TryResolve<vyk::quillon::IAppUpdateManager>();
    if (!status) return;
    const auto& values = status->GetModelContext();
    const auto text = [&](const char* pName) {
      return values.contains(pName) && values[pName].is_string() ? values[pName].get<std::string>() : std::string();
    };
    const std::string state = text("gameState");
    std::string line;
    if (state == "Maintenance") {
      const std::string ends = text("EndTimeText");
      line = fmt::format("start-up halted: maintenance (prompt: \"{}\"{})", text("Message"),
                         ends.empty() ? std::string() : ", ends " + ends);
    } else if (state == "Required") {
      line = fmt::format("start-up halted: update required (prompt: \"{}\")", text("Content"));
    } else if (!haltLine.empty()) {
      Say("start-up resumed: " + haltLine.substr(haltLine.find(':') + 2));
      haltLine.clear();
      return;
    }
    if (line.empty() || line == haltLine) return;
    haltLine = line;
    Say(line);
  }

  // The loading screen's version label and message, whenever either changes, with the bar's
  // percentage; once the base is shown, the loading's 100 %.
  void ReportLoadingScreen() {
    // The handler is looked up again only while there is none (the scene comes and goes).
    auto* handler = loadingHandler.Get();
    if (handler == nullptr) {
      auto* root = vyk::engine::GameObject::Find(vyk::quillon::LoadingScreenScene::SCENE_NAME);
      handler = root != nullptr ? root->GetComponent<vyk::quillon::LoadingSceneHandler>() : nullptr;
      if (handler == nullptr) return;
      loadingHandler = handler;
    }
    auto text = [](const vyk::engine::Text* pText) { return pText != nullptr ? pText->text() : std::string(); };
    std::string version = text(handler->versionLabel);
    std::string message = text(handler->messageText);
    if (version == shownVersion && message == shownMessage) return;
    shownVersion = std::move(version);
    shownMessage = std::move(message);
    const std::string shown = fmt::format("Version=[{}] Message=[{}]", shownVersion, shownMessage);
    Say(fmt::format("loading screen: {} Percentage=[{}]", shown, text(handler->percentageText)));
  }

  static const char* PowerName(vyk::library::SystemCapability::Power pPower) {
    using Power = vyk::library::SystemCapability::Power;
    switch (pPower) {
      case Power::Low:
        return "Low";
      case Power::Medium:
        return "Medium";
      case Power::High:
        return "High";
      default:
        return "Unknown";
    }
  }

  void OnHandedOver() {
    Say(fmt::format("device ratings: memory {}, CPU {}", PowerName(vyk::library::SystemCapability::Memory()),
                    PowerName(vyk::library::SystemCapability::CPU())));
    vyk::library::SystemCapability::CPUCapabilityHasChanged().Subscribe(
        vyk::library::SystemCapability::CapabilityChanged::SimpleDelegate(
            [](vyk::library::SystemCapability::Power pBefore, vyk::library::SystemCapability::Power pAfter) {
              Say(fmt::format("device ratings: CPU {} -> {}", PowerName(pBefore), PowerName(pAfter)));
            }));
    std::string bound;
    for (int32_t row : installer->BoundRows()) bound += fmt::format("{}{}", bound.empty() ? "" : " ", row);
    Say(fmt::format("services bound (table rows): {}", bound));
    Say(fmt::format("services not part of this client yet: {} of {} rows", installer->SkippedRows().size(),
                    QuillonInstaller::ServiceTable().size()));
    if (auto bus = container->TryResolve<vyk::library::INotificationCenter>()) {
      bus->AddListener(vyk::quillon::LoadingNotifications::STARTUP_RESUMED, [this] {
        reachedPlayerBase = true;
        // The loading ends with the base: the bar, which moves at most half its length per
        // second, is taken down before it catches up, so its last value is not the loading's.
        Say(fmt::format("loading screen: Version=[{}] Message=[{}] Percentage=[100%] (loading done: the player base is shown)",
                        shownVersion, shownMessage));
        Say("start-up resumed: the player base is shown");
      });
    }
  }

  QuillonInstaller* installer;
  vyk::di::Container* container;
  QuillonInstaller::KickoffStage reported = QuillonInstaller::KickoffStage::NotStarted;
  bool reachedPlayerBase = false;
  vyk::engine::Ref<vyk::quillon::LoadingSceneHandler> loadingHandler;
  std::string shownVersion;
  std::string shownMessage;
  std::string battleReportId;
  bool battleReportAsked = false;
  std::vector<std::shared_ptr<vyk::quillon::BattleReplaySession>> replaySessions;
  std::string haltLine;  // the halt in force, as logged
  std::set<std::string> doneJobs;  // every job logged done
  static constexpr const char* LOGIN_JOB = "LOGIN_DONE";
  static constexpr const char* LEADERBOARD_JOB = "VYK.Quillon.Standalone.StandaloneLeaderboardManager::InitializeManager";

  // The calendar leaderboards the server has open, as the client made them from the game data.
  void ReportLeaderboards() const {
    auto manager = container->TryResolve<vyk::quillon::standalone::IStandaloneLeaderboardManager>();
    const auto record = manager && manager->SharedData() ? manager->SharedData()->Data() : nullptr;
    const auto latest = record ? record->GetLatestStandaloneLeaderboards()
                               : std::vector<std::shared_ptr<const vyk::quillon::standalone::StandaloneLeaderboard>>();
    if (latest.empty()) Say("leaderboards: none open");
    const auto now = std::chrono::system_clock::now();
    for (const auto& board : latest) {
      Say(fmt::format("leaderboard {}: instance {}, repetition {}, {}", board->Reference, board->LeaderboardUniqueId,
                      board->CalendarTick, board->IsActive(now) ? "running" : "not running"));
    }
  }
};

}  // namespace

// The account platform SDK is a scripted stand-in in this client. The run registers this device
// as a guest on the local server's account platform (the guest login helper, when the platform
// settings name its endpoint) and the stand-in logs in with that account; until that account is
// known, or without an endpoint, with a guest account of this device and a fresh session key per
// run. Session keys are credentials: never logged.
void ScriptLocalPlatformAccount(vyk::di::Container& pContainer, const vyk::quillon::SessionStartupSettings& pSettings,
                                const vyk::quillon::GameSettings& pGameSettings) {
  auto platform = pContainer.TryResolve<vyk::sdk::ScriptedPlatformSdk>();
  if (!platform) return;
  std::random_device entropy;
  vyk::sdk::TolvLoginData device;
  device.VykId = 1;
  device.AccessKey = fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
  device.DeviceId = pSettings.EffectiveDeviceId();
  device.LoginType = "Guest";
  vyk::quillon::TolvLoginHelper* helper = nullptr;
  if (pGameSettings.platformSettings && !pGameSettings.platformSettings->guestLogin.endpoint.empty()) {
    vyk::quillon::TolvLoginHelper::Configure(pGameSettings.platformSettings->guestLogin);
    vyk::engine::SystemInfo::SetDeviceUniqueIdentifier(pSettings.EffectiveDeviceId());
    helper = vyk::quillon::TolvLoginHelper::Instance();
    helper->InitData();
  }
  for (const char* method : {"AutoLogin", "GuestLogin"}) {
    platform->SetAnswerSource(method, [device, helper]() -> std::vector<vyk::sdk::ScriptedPlatformSdk::Answer> {
      vyk::sdk::TolvLoginData login = device;
      int64_t id = 0;
      if (helper != nullptr && !helper->AccessKeyLogined.empty() &&
          std::from_chars(helper->VYKIDLogined.data(), helper->VYKIDLogined.data() + helper->VYKIDLogined.size(), id).ec ==
              std::errc()) {
        login.VykId = id;
        login.AccessKey = helper->AccessKeyLogined;
        login.HasBind = helper->UserBinded == "1";
      }
      return {{"LoginSuccessfulCallBack",
               vyk::sdk::ScriptedPlatformSdk::LoginSuccessText(vyk::sdk::SocialAccountTypes::Guest, login)}};
    });
  }
  // The second bridge's logins (the developer harness's) let the same device account in.
  if (auto second = pContainer.TryResolve<vyk::sdk::ScriptedGameSdk>(); second && second->sdk) {
    const std::string answer = vyk::sdk::ScriptedPlatformSdk::SecondBridgeLoginText(device, "02:00:00:00:00:00");
    second->sdk->SetAnswer("AutoLogin", {{"AutoLoginSuccessfulCallBack", answer}});
    second->sdk->SetAnswer("GeustLogin", {{"GuestLoginSuccessfulCallBack", answer}});
  }
}

// Connects, drops (with their reasons), reconnects and pings go to the client's log: they are
// what tells a silent or hostile server apart from a slow start-up.
void LogConnectionActivity(vyk::di::Container& pContainer) {
  auto connection = std::dynamic_pointer_cast<vyk::quillon::network::QuillonServerConnection>(
      pContainer.TryResolve<vyk::quillon::network::IQuillonServerConnection>());
  if (!connection) return;
  connection->SetActivityLog([](std::string_view pLine) { Say(fmt::format("connection: {}", pLine)); });
}

#if defined(VYK_DEBUG)
// The developer start-up: the user (and the server, when --server names one) are stored as the
// developer start-up screen's choices; the installer shows the screen (its choices bound for the
// session start-up) and the screen connects from them at once, before the first job runs.
void RunDeveloperStartup(vyk::quillon::QuillonInstaller& pInstaller, const vyk::quillon::GameSettings& pSettings,
                         const std::string& pUser, bool pStoreServer) {
  using vyk::quillon::debug::DebugStartupUI;
  const auto& endpoints = pSettings.serverConnection->ServerEndpoints();
  vyk::engine::PlayerPrefs::SetString(DebugStartupUI::PREFKEY_CONNECTION_USER, pUser);
  if (pStoreServer && !endpoints.empty()) {
    vyk::engine::PlayerPrefs::SetString(DebugStartupUI::PREFKEY_CONNECTION_IP, endpoints.front().address);
    vyk::engine::PlayerPrefs::SetInt(DebugStartupUI::PREFKEY_CONNECTION_PORT, endpoints.front().port);
  }
  vyk::engine::PlayerPrefs::SetString(DebugStartupUI::PREFKEY_CONNECTION_ISTOLVLOGIN, "False");
  DebugStartupUI* screen = pInstaller.StartDebugStartup(nullptr);
  if (screen == nullptr) return;
  Say(fmt::format("developer start-up: user {} at {}:{}", screen->UserName(), screen->ConnectionUrl(),
                  screen->ConnectionPort()));
  screen->OnConnectNowClicked();
}
#endif

// Disposes the services, then drops the container and the process-wide singletons they stood on
// (before the engine: the heartbeat they run on is a scene component).
void ShutDownServices(std::unique_ptr<vyk::di::Container>& pContainer) {
  try {
    pContainer->Dispose();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "client: a service failed to shut down: %s\n", failure.what());
  }
  vyk::library::GameContainer::SetDiContainer(nullptr);
  pContainer.reset();
  vyk::library::GameContextManager::Destroy();
  vyk::library::DataCenter::Destroy();
  vyk::library::NotificationCenter::Destroy();
  vyk::library::MainLoopUtility::Destroy();
}

#if defined(VYK_DEBUG)
// Says once when the preview scene's installer has finished: the scene then shows the game data.
class PreviewSceneReport final : public vyk::engine::Component {
 public:
  explicit PreviewSceneReport(std::string pScene) : scene(std::move(pScene)) {}
  void Update() override {
    if (ready) return;
    auto* context = vyk::engine::GameObject::Find(vyk::quillon::DesignPreviewScenes::SCENE_CONTEXT);
    const auto* installer = context ? context->GetComponent<vyk::quillon::LightweightInstaller>() : nullptr;
    if (installer == nullptr || !installer->IsFinished()) return;
    ready = true;
    Say(fmt::format("preview scene {}: ready", scene));
  }
  bool Ready() const { return ready; }

 private:
  std::string scene;
  bool ready = false;
};

// A design preview scene in place of the game's start-up: the scene with its own reduced
// installer over a container of its own, run for pFrames frames (0: until SIGINT/SIGTERM). A
// bounded run whose scene never got ready is a failure (1).
int RunPreviewScene(vyk::engine::Engine& pEngine, const std::string& pScene,
                    std::shared_ptr<vyk::quillon::GameSettings> pSettings, int pFrames) {
  auto container = std::make_unique<vyk::di::Container>();
  vyk::quillon::DesignPreviewInstaller::RegisterScenes(*container, std::move(pSettings));
  Say(fmt::format("preview scene {}: loading", pScene));
  int exitCode = 0;
  PreviewSceneReport* report = nullptr;
  try {
    if (!vyk::engine::SceneManager::LoadScene(pScene).IsValid()) {
      std::fprintf(stderr, "client: the preview scene %s could not be built\n", pScene.c_str());
      exitCode = 1;
    } else {
      report = vyk::engine::GameObject::Create("PreviewSceneReport")->AddComponent<PreviewSceneReport>(pScene);
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "client: the preview scene %s could not start: %s\n", pScene.c_str(), failure.what());
    exitCode = 1;
  }
  const int ran = exitCode == 0 ? pEngine.Run(pFrames) : 0;
  const bool ready = report != nullptr && report->Ready();
  ShutDownServices(container);
  Say(fmt::format("{} frames of the preview scene {}", ran, pScene));
  if (exitCode == 0 && gSignal == 0 && pFrames > 0 && !ready) {
    std::fprintf(stderr, "client: the preview scene %s was not ready in %d frames\n", pScene.c_str(), ran);
    exitCode = 1;
  }
  return exitCode;
}
#endif

int main(int argc, char** argv) {
  CLI::App cli{"Game client"};
  int frames = 0;
  std::string dataDir = DefaultDataDir();
  std::string configUrl;
  std::string server;
  std::string ipUrl;
  std::string resources = ShippedFolder("resources");
  std::string bundlesDir = ShippedFolder("bundles");
  int build = 0;
  std::string bundles;
  std::string crashUrl;
  std::string logLevel = "log";
  std::vector<std::string> logFilters;
  std::string user;
  std::string battleReport;
  bool showVersion = false;
  cli.footer(
      "Every build writes the error lines and the client's own lines (\"client: ...\", the summary); only the\n"
      "developer build (the debug preset) writes ordinary and warning lines, so in the release build --log-level\n"
      "and --log-filters act on errors only. A --log-filters name no filter of the run has is warned of at the\n"
      "end, with the filters the run has.\n\n"
      "Exit status: 0 when the start-up reached the player base, or the client ran until SIGINT/SIGTERM; 1 when a\n"
      "--frames run ended before the player base, or the client could not start; 2 for a usage error.");
  cli.add_option("--frames", frames, "Run this many frames, then exit (0: until SIGINT/SIGTERM)")
      ->capture_default_str()
      ->check(CLI::Validator(
          [](std::string& pValue) -> std::string {
            int parsed = 0;
            const auto [end, error] = std::from_chars(pValue.data(), pValue.data() + pValue.size(), parsed);
            if (pValue.empty() || error != std::errc() || end != pValue.data() + pValue.size() || parsed < 0) {
              return "--frames must be a whole number from 0 (run until SIGINT/SIGTERM) to 2147483647, not '" +
                     pValue + "'";
            }
            return {};
          },
          "FRAMES >= 0"));
  cli.add_option("--data-dir", dataDir, "Persistent data folder (created when missing)")->capture_default_str();
  cli.add_option("--config-url", configUrl, "Remote configuration address");
  cli.add_option("--server", server, "Game server host:port");
  cli.add_option("--ip-url", ipUrl, "Public address echo service");
  cli.add_option("--bundles-dir", bundlesDir, "Built-in asset bundles folder (Android/<bundle>, manifest Android/Android)")
      ->capture_default_str();
  cli.add_option("--build", build, "Client build number")->check(CLI::NonNegativeNumber);
  cli.add_option("--bundles", bundles, "Asset bundle folder (one folder per bundle)")->check(CLI::ExistingDirectory);
  cli.add_option("--resources", resources, "Built-in resources folder (texts, the variable database, ...)")
      ->capture_default_str()
      ->check(CLI::ExistingDirectory);
  cli.add_flag("--version", showVersion, "Print the client's version and build, then exit");
  cli.add_option("--log-level", logLevel,
                 "Lowest level of ordinary and warning lines written: log, warning or error (errors always are)")
      ->capture_default_str()
      ->check(CLI::IsMember({"log", "warning", "error"}));
  cli.add_option("--log-filters", logFilters,
                 "Write ordinary and warning lines only of these log filters (NAME,...); lines without a filter "
                 "and errors always. The dumps of the server messages only when named (\"Server Message Json\")")
      ->delimiter(',');
  cli.add_option("--crash-url", crashUrl, "Address the crash reports are posted to (loopback addresses only)");
  bool logFile = false;
  std::string startContext;
  std::string monitorUrl;
  std::string previewScene;
#if defined(VYK_DEBUG)
  cli.add_flag("--log-file", logFile, "Copy the log to debuglog_<ticks>.txt in the data folder (the developer log output)");
  cli.add_option("--user", user,
                 "Developer start-up: log in as this user (the device id the login sends), at --server when given");
  cli.add_option("--context", startContext,
                 "Developer start context: once the player base is shown, push this context (map)")
      ->check(CLI::IsMember({"map"}));
  cli.add_option("--monitor-url", monitorUrl,
                 "Developer start-up: the monitoring server whose game servers the start-up screen lists");
  cli.add_option("--preview-scene", previewScene,
                 "Open this design preview scene (ProbabilityTreeDemo, SkillDemo) in place of the game's start-up")
      ->check(CLI::IsMember(std::vector<std::string>(vyk::quillon::DesignPreviewScenes::SCENES.begin(),
                                                     vyk::quillon::DesignPreviewScenes::SCENES.end())));
#else
  // Named here so that asking for them says which build has them.
  std::vector<std::string> developerOnly;
  for (const char* name : {"--log-file", "--user", "--context", "--monitor-url", "--preview-scene"}) {
    cli.add_option(name, developerOnly, "(developer build only)")->expected(0, 1)->group("");
  }
#endif
  std::string platformSettings;
  cli.add_option("--battle-report", battleReport,
                 "A server battle report id to fetch and simulate again once the shared logic is loaded");
  cli.add_option("--platform-settings", platformSettings, "Account platform settings file (JSON)")
      ->check(CLI::ExistingFile);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", cli.help().c_str());
    return 0;
  } catch (const CLI::ParseError& failure) {
    std::fprintf(stderr, "client: %s\nRun with --help for the options.\n", failure.what());
    return 2;
  }
#if !defined(VYK_DEBUG)
  for (const char* name : {"--log-file", "--user", "--context", "--monitor-url", "--preview-scene"}) {
    if (cli.count(name) > 0) {
      std::fprintf(stderr,
                   "client: %s needs the developer build of the client (the debug preset; ./scripts/run.sh builds it "
                   "for --user, --context and --log-file)\n",
                   name);
      return 2;
    }
  }
#endif
  if (showVersion) {
    std::printf("client %s (build %d%s)\n", vyk::engine::Application::version().c_str(),
                build > 0 ? build : vyk::quillon::SessionStartupSettings().buildNumber.value_or(0),
#if defined(VYK_DEBUG)
                ", developer build"
#else
                ""
#endif
    );
    return 0;
  }
  vyk::Debug::SetMinimumLevel(logLevel == "error"     ? vyk::LogLevel::Error
                              : logLevel == "warning" ? vyk::LogLevel::Warning
                                                      : vyk::LogLevel::Log);
  if (!logFilters.empty()) vyk::Debug::SetOnlyFilters(logFilters);
  // The dump of every server message is written only when --log-filters names its filter.
  vyk::Debug::SetQuietFilters({std::string(vyk::quillon::network::JsonMessageProcessor::LOG_MESSAGE_JSON)});

  // The data folder is the user's only (0700), an existing one too.
  if (std::string why; !vyk::engine::StoredFile::MakePrivateFolder(dataDir, &why)) {
    std::fprintf(stderr, "client: cannot use data folder '%s': %s\n", dataDir.c_str(), why.c_str());
    return 1;
  }

  // The settings the installer binds: the client's settings asset, and the command line.
  auto gameSettings = vyk::quillon::GameSettings::ClientAsset();
  if (!server.empty()) {
    auto endpoint = vyk::quillon::initialization::ServerConnectionStartupManager::ParseEndpoint(server);
    if (!endpoint) {
      std::fprintf(stderr, "client: --server must be host:port, not '%s'\n", server.c_str());
      return 1;
    }
    gameSettings->serverConnection->SetEndpoints({*endpoint});
  }
  gameSettings->assetBundleFolder = bundles;
  gameSettings->developerStartContext = startContext;
  gameSettings->crashReportUrl = crashUrl;
  gameSettings->serverMonitorUrl = monitorUrl;
  vyk::engine::Resources::SetFolder(resources);
  // The colour table of the texts is a built-in resource too.
  vyk::quillon::GameColorDefinition::SetResourceLoader([](std::string_view pPath) -> std::optional<std::string> {
    auto asset = vyk::engine::Resources::Load(pPath);
    return asset ? std::optional<std::string>(asset->text()) : std::nullopt;
  });
  gameSettings->builtInResourcesFolder = resources;
  gameSettings->builtInBundlesFolder = bundlesDir;
  if (!platformSettings.empty()) {
    auto platform = vyk::quillon::PlatformSettings::Load(platformSettings);
    if (!platform) {
      std::fprintf(stderr, "client: the platform settings file '%s' cannot be used\n", platformSettings.c_str());
      return 1;
    }
    gameSettings->platformSettings = std::make_shared<const vyk::quillon::PlatformSettings>(std::move(*platform));
  }
  auto sessionSettings = std::make_shared<vyk::quillon::SessionStartupSettings>();
  sessionSettings->gameAppConfigUrl = configUrl;
  sessionSettings->ipEchoUrl = ipUrl;
  sessionSettings->credentialFolder = dataDir;
  if (build > 0) sessionSettings->buildNumber = build;

  using vyk::engine::Application;
  using vyk::engine::Engine;
  Application::SetPersistentDataPath(dataDir);

  Engine engine;
  engine.time().UseSteadyClock();
  InstallQuitHandlers();
  // Tells a supervising process (and the tests) that the quit signals are handled from here on.
  Say("running (data folder " + dataDir + ")");

  // The scenes of the client.
  vyk::quillon::LoadingScreenScene::Register();
#if defined(VYK_DEBUG)
  if (!previewScene.empty()) return RunPreviewScene(engine, previewScene, gameSettings, frames);
#endif

#if defined(VYK_DEBUG)
  // The developer log output, started from the command line (its flush is the writer's own).
  if (logFile) {
    auto* output = vyk::engine::GameObject::Create("DebugLogOutput")->AddComponent<vyk::library::DebugLogOutput>();
    auto upload = std::make_shared<vyk::library::DebugLogOutputUploaderSettings>();
    upload->ReadPasswordFromEnvironment();
    output->UploadSettings = upload;
    output->StartLogging();
    Say("log file: " + vyk::library::DebugLogOutput::LOG_FILE_PATH());
  }
#else
  (void)logFile;
  (void)previewScene;
#endif

  // The first scene: its service container and the game installer.
  int exitCode = 0;
  auto container = std::make_unique<vyk::di::Container>();
  auto* sceneContext = vyk::engine::GameObject::Create("SceneContext");
  // The game settings' two gesture templates (default thresholds), on an object of the first scene.
  auto* gestures = vyk::engine::GameObject::Create("GameSettingsGestures");
  gameSettings->SetGestureTemplates(gestures->AddComponent<vyk::quillon::SwipeGesture>(),
                                    gestures->AddComponent<vyk::quillon::PinchGesture>());
  auto* installer = sceneContext->AddComponent<QuillonInstaller>();
  installer->SetGameSettings(gameSettings);
  // The audio object of the first scene: the audio service with its players and mixer bindings
  // (after the built-in resources are reachable: its players read the variable database).
  installer->CreateFirstSceneAudio();
  installer->SetSessionStartupSettings(sessionSettings);
  installer->SetContainer(container.get());
  auto* report = sceneContext->AddComponent<StartupReport>(installer, container.get());
  report->SetBattleReportId(battleReport);
  installer->SetRowListener([report, installer, &container, sessionSettings, &user, gameSettings, &server](const vyk::quillon::ServiceTableRow& pRow) {
    report->OnRowBound(pRow);
    if (pRow.Contract == "ITolvManager") ScriptLocalPlatformAccount(*container, *sessionSettings, *gameSettings);
    if (pRow.Contract == "IQuillonServerConnection") LogConnectionActivity(*container);
#if defined(VYK_DEBUG)
    if (pRow.Contract == "IServerLoginStartupManager" && !user.empty()) {
      RunDeveloperStartup(*installer, *gameSettings, user, !server.empty());
    }
#endif
  });
  try {
    installer->InstallBindings();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "client: the installer could not start: %s\n", failure.what());
    exitCode = 1;
  }

  const auto started = std::chrono::steady_clock::now();
  const int ran = exitCode == 0 ? engine.Run(frames) : 0;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  report->WriteSummary();
  WarnOfUnknownFilters(logFilters);
  const bool reachedPlayerBase = report->ReachedPlayerBase();

  // The replays go first (they hold the reports and the notification centre), then the services
  // before the engine (the heartbeat they run on is a scene component).
  report->ForgetReplays();
  ShutDownServices(container);

  const std::string reason = gSignal != 0 ? fmt::format("signal {}", static_cast<int>(gSignal))
                                          : (frames > 0 && ran >= frames ? "frame limit" : "quit");
  Say(fmt::format("{} frames in {:.2f} s at target {} fps, stopped by {}", ran, seconds, Engine::TargetFrameRate(),
                  reason));
  // A bounded run is a check of the start-up: ending before the player base is a failure.
  if (exitCode == 0 && gSignal == 0 && frames > 0 && !reachedPlayerBase) {
    std::fprintf(stderr, "client: the start-up did not reach the player base in %d frames\n", ran);
    exitCode = 1;
  }
  return exitCode;
}
