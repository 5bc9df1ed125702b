/*
 * Builds a client around a battle report service and a loopback server, so that a test can ask for
 * a report by id and get back the battle as fought again by the Lua combat module. A request goes
 * from the service over the harness connection to the installed script, and the reply's context
 * goes through the scripting manager to the report factory. The harness has to be driven for a
 * task to finish. The report factory and the replay controller's state are static, so set-up
 * installs them and tear-down clears them. The second fixture adds a replay scene on top.
 */
#pragma once
// The battle report service over loopback with the real scripting bridge and our combat module:
// the local server answers the sample battle reports, the service fetches and re-simulates them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combat/report/CombatReport.h"
#include "combat/reports/BattleReportManager.h"
#include "tests/combat/CombatTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/BattleReportScript.h"
#include "tests/support/LocalUserRecord.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/replay/BattleReplayController.h"
#include "core/VykRandom.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon::testing {

// The player id of the local user record; the tests expect it as the attacker of the sample raid.
inline constexpr int64_t LOCAL = 1001;

class BattleReportsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(temp.path / "bundle");
    // The scripts are copied into a bundle folder inside the temporary folder, since the asset
    // manager is given the bundle folder and not the script folder itself.
    std::filesystem::copy(VYK_LUA_SCRIPTS_DIR, temp.path / "bundle" / "lua_scripts", std::filesystem::copy_options::recursive);
    AshveldAssetManager::Options options;
    options.bundleFolder = (temp.path / "bundle").string();
    scripts = std::make_shared<AshveldScriptAssetManager>(std::make_shared<AshveldAssetManager>(options));
    SharedScriptingManager::Services services;
    services.dataCenter = dataCenter;
    services.gameData = std::make_shared<FakeGameData>();
    services.playerState = std::make_shared<FakePlayerState>();
    // A fixed clock keeps the scripts independent of the time at which the test runs.
    services.nowMilliseconds = [] { return int64_t{1700000000000}; };
    manager = std::make_shared<SharedScriptingManager>(services);
    manager->Init(scripts);
    engine::Routine job = manager->InitializeManager();
    // Initialization is a coroutine and no frame loop drives it here, so it is stepped by hand;
    // the limit of 100 keeps a routine that does not end from hanging the test.
    for (int steps = 0; job.Step() && steps < 100; ++steps) {
    }
    // The handlers are in place before the client connects.
    localserver::BattleReportScript().Install(harness.protocol);
    harness.Connect();
    dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(LOCAL));
    SimCombatReport::SetFactory(CombatReport::MakeFactory({combatData, dataCenter, objectives, nullptr}, nullptr));
    service = std::make_shared<BattleReportManager>(harness.connection, harness.mainLoop, manager,
                                                    (temp.path / "battle_reports.db").string());
  }
  void TearDown() override {
    // The service goes first because it was built on the manager, which is disposed last.
    service.reset();
    SimCombatReport::SetFactory(nullptr);
    manager->Dispose();
  }
  // Answers every id "r<n>" with the first sample's context (other ids: the sample script).
  void AnswerNumberedIds() {
    harness.protocol.SetHandler("BattleReportNetRequest", [](const nlohmann::ordered_json& pRequest) {
      const std::string id = pRequest.value("reportId", "");
      // rfind with position 0 looks at the first character only, so every id that begins with r
      // gets the raid, while "sample-raid" begins with s and is looked up under its own name.
      auto context = localserver::BattleReportScript::SampleContext(id.rfind('r', 0) == 0 ? "sample-raid" : id);
      if (!context) return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Drop()};
      return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
          {{"$type", "VYK.Quillon.Network.ServerMessages.BattleReportNetResponse, VYK.Quillon.ServerMessages"},
           {"report", *context}})};
    });
  }
  std::shared_ptr<SimCombatReport> Simulated(const std::string& pId) {
    auto task = service->GetSimulatedReport(pId);
    EXPECT_TRUE(harness.Finish(task));
    EXPECT_EQ(task->Exception(), nullptr) << pId;
    // A null result covers both an unfinished and a failed task, so callers can assert on the
    // pointer alone.
    return task->IsFinished() && !task->Exception() ? task->Result() : nullptr;
  }
  std::shared_ptr<SimCombatReport> LatestShared() {
    auto record = dataCenter->GetData<CombatSimSharedData>("VYK.Quillon.CombatSimSharedData");
    return record ? record->combatReport : nullptr;
  }
  size_t Fetches() { return harness.protocol.Received("BattleReportNetRequest").size(); }

  // The folder is declared before the harness because the harness is constructed from its path,
  // and members are initialized in this order.
  playertest::TempFolder temp;
  playertest::LoopbackHarness harness{temp.path};
  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
  std::shared_ptr<AshveldScriptAssetManager> scripts;
  std::shared_ptr<SharedScriptingManager> manager;
  std::shared_ptr<CombatGameData> combatData = std::make_shared<CombatGameData>();
  std::shared_ptr<RecordingObjectives> objectives = std::make_shared<RecordingObjectives>();
  std::shared_ptr<BattleReportManager> service;
};

// A battle report fixture with a fresh replay scene registered and the client's built-in
// resources (the replay's settings, environments and tiles).
class ReplaySceneFixture : public BattleReportsFixture {
 protected:
  void SetUp() override {
    BattleReportsFixture::SetUp();
    // Callbacks or an instance left by an earlier test are dropped before the scene is registered.
    BattleReplayController::ResetStatics();
    BattleReplayController::RegisterReplayScene();
    engine::Resources::SetFolder(VYK_CLIENT_RESOURCES_DIR);
  }
  void TearDown() override {
    BattleReplayController::ResetStatics();
    BattleReportsFixture::TearDown();
  }

  // The sample replay set up, with its fighters spawned (none when it does not load).
  BattleReplayController* LoadReplay() {
    auto report = std::dynamic_pointer_cast<const CombatReport>(Simulated("sample-raid"));
    if (!report) return nullptr;
    bool loaded = false;
    BattleReplayController::RegisterOnInstanceCreation([report] {
      BattleReplayController::Instance()->Setup(
          report, std::make_shared<library::VykRandom>(BattleReplayController::ReplaySeed(report->Seed())), {}, {});
    });
    BattleReplayController::RegisterOnLoadComplete([&] { loaded = true; });
    // Up to 200 frames of 1/30 s, a little under seven seconds of game time.
    for (int i = 0; i < 200 && !loaded; ++i) harness.Frame(1.0f / 30);
    BattleReplayController* director = BattleReplayController::Instance();
    if (!loaded || director == nullptr || director->Battlefield() == nullptr) return nullptr;
    if (director->Battlefield()->GetEntities().empty()) {
      bool spawned = false;
      // The callback is set before the coroutine starts, so a spawn that completes at once is
      // noticed too.
      director->Battlefield()->OnEntitySpawnComplete = [&] { spawned = true; };
      director->Battlefield()->StartCoroutine(director->Battlefield()->SpawnEntities(report->logs));
      for (int i = 0; i < 200 && !spawned; ++i) harness.Frame(1.0f / 30);
    }
    return director;
  }
};

}  // namespace vyk::quillon::testing
