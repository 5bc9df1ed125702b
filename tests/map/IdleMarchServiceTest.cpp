// The idle march service over the local server: the reward tiers of an option, the start-up
// status and saved choice, the start and its refusal, and the end with its rewards.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "map/armies/IdleMarchManager.h"
#include "player/ServerBlobManager.h"
#include "player/StandaloneLeaderboardManager.h"
#include "tests/logic/LogicTestSupport.h"
#include "tests/map/ArmiesServicesSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/ArmiesScript.h"

namespace vyk::quillon {
namespace {

using nlohmann::ordered_json;
// Calls the idle march manager directly and checks its shared data, the requests it sends, its
// telemetry and the rewards it announces. Start connects the harness, readies the blob store and
// builds the manager; Initialize then runs the manager's own start-up routine, which asks for the
// march status and loads the saved choice. The two are separate so that a test can save a choice
// or subscribe in between. Reward tiers are read without Initialize, since they come from the game
// data alone.
constexpr const char* START = "StartIdleMarchNetRequest";
constexpr const char* SAVE = "PlayerKvsSetNetRequest";
constexpr const char* OPTION = "IdleMarch_Gold";

class IdleMarchServiceTest : public ::testing::Test {
 protected:
  IdleMarchServiceTest() {
    // Times lists condition names separated by commas, and each entry makes one tier. This
    // option's ObtainableReference is its own name, so choosing it twice counts as the same
    // choice.
    gameData->AddPackage(OPTION, {{"Rewards", "Gold_Tree"},
                                  {"Times", "Idle_1h,Idle_None"},
                                  {"Reference", "gold"},
                                  {"ObtainableReference", OPTION}});
    // Here the ObtainableReference differs from the package name, so this option is never
    // recognised as the current one.
    gameData->AddPackage("IdleMarch_Plain", {{"Rewards", "Plain_Tree"}, {"Times", "Idle_1h"}, {"ObtainableReference", "other"}});
    // The fraction shows how the threshold is cut to whole seconds: 3600.5 becomes 3600. The
    // second condition is of another type, so its 4.0 must not be taken for a time.
    gameData->AddCondition("Idle_1h", "IdleTime", "GreaterThanOrEqual", 3600.5F);
    gameData->AddCondition("Idle_None", "PlayerLevel", "GreaterThanOrEqual", 4.0F);
  }

  void Start(localserver::ArmiesOptions pArmies = {}) {
    localserver::ArmiesScript(std::move(pArmies)).Install(harness.protocol);
    harness.Connect();
    harness.PublishUser(1001);
    blobs = std::make_shared<ServerBlobManager>(harness.connection, harness.taskRunner, harness.dataCenter, harness.mainLoop);
    blobRoutine = harness.mainLoop->StartRoutine(blobs->InitializeManager());
    ASSERT_TRUE(harness.RunUntil([&] { return blobs->IsInitialized(); }));
    manager = std::make_shared<army::IdleMarchManager>(harness.connection, blobs, notifications, harness.dataCenter,
                                                       conditions, gameData, harness.taskRunner, clock, telemetry);
    // Keeps a copy of each announcement in shown, so a test can look at it after the notification
    // is over.
    notifications->AddListener(GameNotifications::SHOW_IMPORTANT_REWARDS,
                               library::NotifyDelegate<std::string, std::vector<data::Obtainable>>(
                                   [this](const std::string& pWhy, const std::vector<data::Obtainable>& pRewards) {
                                     shown.emplace_back(pWhy, pRewards);
                                   }));
  }
  void Initialize() {
    // The coroutine handle is held in a member, apart from the blob store's, so neither start-up
    // replaces the other.
    routine = harness.mainLoop->StartRoutine(manager->InitializeInventory());
    ASSERT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); }));
  }
  size_t Saves() {
    size_t count = 0;
    for (const auto& request : harness.protocol.Received(SAVE)) count += request["key"] == "IdleMarch" ? 1 : 0;
    return count;
  }

  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  // The game data is built on *conditions and the notification centre on the harness's heartbeat,
  // so both sources have to be declared above their users.
  std::shared_ptr<testing::TableConditionEvaluator> conditions = std::make_shared<testing::TableConditionEvaluator>();
  std::shared_ptr<armiestest::IdleGameData> gameData = std::make_shared<armiestest::IdleGameData>(*conditions);
  std::shared_ptr<armiestest::HandClock> clock = std::make_shared<armiestest::HandClock>();
  std::shared_ptr<armiestest::TelemetryLog> telemetry = std::make_shared<armiestest::TelemetryLog>();
  std::shared_ptr<library::NotificationCenter> notifications =
      std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::shared_ptr<ServerBlobManager> blobs;
  std::shared_ptr<army::IdleMarchManager> manager;
  std::vector<std::pair<std::string, std::vector<data::Obtainable>>> shown;
  engine::Coroutine blobRoutine;
  engine::Coroutine routine;
};

TEST_F(IdleMarchServiceTest, TiersTakeTheFirstIdleTimeConditionAndDrawAtOneSecondMore) {
  Start();
  // GetRewards opens a step in the condition context for a tier and must close it again, so the
  // depth before the call is the measure afterwards.
  const size_t depth = conditions->context.Depth();
  const auto tiers = manager->GetRewards(OPTION);
  ASSERT_EQ(tiers.size(), 2U);
  EXPECT_EQ(tiers[0].minimumSeconds, 3600) << "3600.5 truncated";
  EXPECT_EQ(tiers[1].minimumSeconds, 0) << "no IdleTime condition";
  // Each draw is made one second past the tier's minimum: 3600 + 1 = 3601, then 0 + 1 = 1, in the
  // order of Times.
  EXPECT_EQ(gameData->seenValues, (std::vector<int64_t>{3601, 1}));
  ASSERT_EQ(tiers[0].rewards.size(), 1U);
  EXPECT_EQ(tiers[0].rewards[0].Amount, 3601);
  EXPECT_EQ(conditions->context.Depth(), depth) << "every step is closed";

  // An unknown option and a package without Times both give an empty list and no exception.
  EXPECT_TRUE(manager->GetRewards("Unknown_Option").empty());
  gameData->AddPackage("NoTimes", {{"Rewards", "Gold_Tree"}});
  EXPECT_TRUE(manager->GetRewards("NoTimes").empty());
}

TEST_F(IdleMarchServiceTest, AThrowingDrawClosesItsStepAndPropagates) {
  Start();
  const size_t depth = conditions->context.Depth();
  // The option has two tiers, so the first draw completes and the second throws while its step is
  // still open.
  gameData->throwAtDraw = 2;
  EXPECT_THROW(manager->GetRewards(OPTION), std::runtime_error);
  EXPECT_EQ(conditions->context.Depth(), depth);
  // The depth alone would not show a value left behind in an outer step, so the key is looked up
  // as well.
  EXPECT_TRUE(conditions->context.Get(SimFluidContext::Key::Value).IsNull()) << "the tier's Value went with its step";
}

TEST_F(IdleMarchServiceTest, StartUpTakesTheServerStartTimeAndTheSavedChoice) {
  localserver::ArmiesOptions armies;
  // Set before Start, because the options are handed over when the script is installed. 5999 /
  // 1000 cuts to 5 seconds, where rounding would give 6.
  armies.idleMarchStartedAt = clock->nowMs - 5999;
  Start(armies);
  // Saved before Initialize, so that the manager's start-up finds the choice in the store.
  auto saved = blobs->SaveData(army::IdleMarchManager::BLOB_KEY, std::map<std::string, std::string>{{"choice", OPTION}});
  ASSERT_TRUE(harness.Finish(saved));
  int changes = 0;
  // Subscribed before Initialize, so that the first change, the start time of 0, is counted too.
  manager->Container()->SubscribeOnDataChanged(library::DataContainer<IdleMarchSharedData>::Callback(
      [&](const std::shared_ptr<IdleMarchSharedData>&) { ++changes; }));
  Initialize();
  ASSERT_EQ(harness.protocol.Received("GetIdleMarchStatusNetRequest").size(), 1U);
  // The manager may report itself initialized before the saved choice has been applied, so the
  // display is waited for separately.
  ASSERT_TRUE(harness.RunUntil([&] { return manager->SharedData().GetCurrentIdleDisplay() != nullptr; }));
  const IdleMarchSharedData& shared = manager->SharedData();
  EXPECT_TRUE(shared.IsPerformingIdleMarch());
  EXPECT_EQ(shared.GetIdleMarchElapsedTime(), 5) << "5999 ms are 5 whole seconds";
  EXPECT_EQ(shared.GetCurrentIdleDisplay()->Get("Reference"), "gold");
  ASSERT_NE(shared.GetCurrentRewards(), nullptr);
  EXPECT_EQ(shared.GetCurrentRewards()->size(), 2U);
  EXPECT_GE(changes, 3) << "start time 0, the status, the choice";
  // Compares addresses: the data centre must hand out the manager's own record, not a copy.
  EXPECT_EQ(harness.dataCenter->GetData<IdleMarchSharedData>(IdleMarchSharedData::KEY).get(), &shared);
}

TEST_F(IdleMarchServiceTest, NoRunningMarchWithoutAPositiveStartTime) {
  Start();  // the server says startedAt 0
  Initialize();
  // A start time of 0 means no march, and the elapsed time must then be 0 and not the whole clock
  // value.
  EXPECT_FALSE(manager->SharedData().IsPerformingIdleMarch());
  EXPECT_EQ(manager->SharedData().GetIdleMarchElapsedTime(), 0);
  EXPECT_EQ(manager->SharedData().GetCurrentIdleDisplay(), nullptr) << "no saved choice";
}

TEST_F(IdleMarchServiceTest, TheCurrentOptionStartsWithoutSavingAndTheStartTimeIsTheServerClock) {
  Start();
  Initialize();
  auto first = manager->SetIdleMarchRewardId(OPTION);
  ASSERT_TRUE(harness.Finish(first));
  ASSERT_EQ(first->Exception(), nullptr);
  EXPECT_EQ(Saves(), 1U);
  // The timestamp must equal the test clock exactly, so it is taken from that clock in
  // milliseconds.
  EXPECT_EQ(manager->SharedData().IdleMarchServerTimestamp, clock->nowMs);

  auto again = manager->SetIdleMarchRewardId(OPTION);
  ASSERT_TRUE(harness.Finish(again));
  EXPECT_EQ(again->Exception(), nullptr);
  EXPECT_EQ(Saves(), 1U) << "the current package's ObtainableReference is the reference";
  EXPECT_EQ(harness.protocol.Received(START).size(), 2U);

  // The plain option's ObtainableReference is another name: choosing it again saves again.
  for (int round = 0; round < 2; ++round) {
    auto plain = manager->SetIdleMarchRewardId("IdleMarch_Plain");
    ASSERT_TRUE(harness.Finish(plain));
  }
  // One save for the first option and one for each of the two rounds: 1 + 2 = 3.
  EXPECT_EQ(Saves(), 3U);
}

TEST_F(IdleMarchServiceTest, ARefusedStartFailsItsTaskAndNoMarchRuns) {
  localserver::ArmiesOptions armies;
  armies.failing = {START};
  Start(armies);
  Initialize();
  auto task = manager->SetIdleMarchRewardId(OPTION);
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_NE(task->Exception(), nullptr);
  EXPECT_FALSE(manager->SharedData().IsPerformingIdleMarch());
  // The save and the change of choice come before the start request, and its refusal does not undo
  // them.
  EXPECT_NE(manager->SharedData().GetCurrentIdleDisplay(), nullptr) << "the choice stays applied";
}

TEST_F(IdleMarchServiceTest, AnEndWithRewardsShowsThemAndReportsTheOption) {
  localserver::ArmiesOptions armies;
  // Any positive start time counts as a running march, so this one is out without a start request.
  armies.idleMarchStartedAt = 1000;
  armies.idleMarchRewards = ordered_json::array({{{"type", 1}, {"subType", 4}, {"amount", 250}}});
  Start(armies);
  Initialize();
  ASSERT_TRUE(manager->SharedData().IsPerformingIdleMarch());

  // The march came from the server's status and no choice was saved, so there is no package to
  // name in the telemetry.
  auto untyped = manager->EndIdleMarch();
  ASSERT_TRUE(harness.Finish(untyped));
  EXPECT_EQ(untyped->Exception(), nullptr);
  ASSERT_EQ(telemetry->sent.size(), 1U);
  EXPECT_EQ(telemetry->sent[0].first, "IdleMarchReturned");
  EXPECT_EQ(telemetry->sent[0].second.at("IdleType").ToString(), "Not Defined") << "no option chosen";
  // The announcement may arrive after the end's task has finished, so it is waited for.
  ASSERT_TRUE(harness.RunUntil([&] { return !shown.empty(); }));
  EXPECT_EQ(shown[0].first, "IdleMarch");
  ASSERT_EQ(shown[0].second.size(), 1U);
  EXPECT_EQ(shown[0].second[0].Amount, 250);
  EXPECT_FALSE(manager->SharedData().IsPerformingIdleMarch());

  auto chosen = manager->SetIdleMarchRewardId(OPTION);
  ASSERT_TRUE(harness.Finish(chosen));
  auto ended = manager->EndIdleMarch();
  ASSERT_TRUE(harness.Finish(ended));
  ASSERT_EQ(telemetry->sent.size(), 2U);
  // The reported type is the package's Reference, "gold", not the option name.
  EXPECT_EQ(telemetry->sent[1].second.at("IdleType").ToString(), "gold");
}

TEST_F(IdleMarchServiceTest, ARefusedEndFailsAndTheMarchGoesOn) {
  localserver::ArmiesOptions armies;
  armies.idleMarchStartedAt = 1000;
  armies.failing = {"EndIdleMarchNetRequest"};
  Start(armies);
  Initialize();
  auto ended = manager->EndIdleMarch();
  ASSERT_TRUE(harness.Finish(ended));
  EXPECT_NE(ended->Exception(), nullptr);
  // The start time is cleared and the telemetry sent only when the end succeeds, so a refusal
  // leaves the march running and can be followed by another try.
  EXPECT_TRUE(manager->SharedData().IsPerformingIdleMarch());
  EXPECT_TRUE(telemetry->sent.empty());
}

}  // namespace
}  // namespace vyk::quillon
