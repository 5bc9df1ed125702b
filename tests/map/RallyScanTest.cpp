/*
 * Runs the scan manager and the rally manager against a scripted server over a loopback
 * connection. Each fixture's Start installs the script, connects and then builds the manager, so
 * the script's options decide what every later request gets back. Replies arrive while the harness
 * runs its loop, which is why tests wait for a condition before they read a record. The scan tests
 * cover sharing, denial and expiry of records; the rally tests cover lists, pushes and commands.
 * Some rally tests use both, since a rally fills in its leader and target from scans and profiles.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/core/GameUtil.h"
#include "data/core/RelicCityReward.h"
#include "log/Debug.h"
#include "map/armies/RallyManager.h"
#include "map/armies/ScanManager.h"
#include "tests/map/ServerErrorCode.h"
#include "player/IUserProfileManager.h"
#include "tests/app/FakeTime.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/ArmiesScript.h"

namespace vyk::quillon {
namespace {

using Json = nlohmann::ordered_json;
using localserver::ArmiesScript;
using Point = library::Point2D;
using Keys = std::vector<std::string>;

// Wall-clock milliseconds since the epoch, used for the times in scripted rallies. This clock
// keeps running during a test, so checks on remaining time need a tolerance.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}


// --- scans ---

class ScanManagerTest : public ::testing::Test {
 protected:
  // The script goes in before the connection opens, so requests find their replies ready. Fake
  // time then starts at 1000, the stamp that later checks expect on a loaded key.
  void Start(localserver::ArmiesOptions pOptions = {}) {
    ArmiesScript(std::move(pOptions)).Install(harness.protocol);
    harness.Connect();
    manager = std::make_shared<ScanManager>(harness.connection, harness.dataCenter, harness.mainLoop, time);
    time.realTime = 1000.0F;
  }
  // A denied key counts as loaded too, so a true result means answered, not that data is there.
  // The 400 bounds the wait, and a reply that does not come fails the test instead of hanging it.
  bool Loaded(const std::shared_ptr<IScanData>& pScan, const std::string& pKey) {
    return harness.RunUntil([&] { return pScan->HasInfoLoaded(pKey); }, 400);
  }

  // The clock outlives the harness: a reply still arriving while the harness shuts down writes
  // into scan records that read it.
  library::testing::FakeTime time;
  playertest::TempFolder folder;
  // Takes the folder's path, so the folder is declared first and is destroyed after the harness.
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<ScanManager> manager;
};

TEST_F(ScanManagerTest, TwoScansOfATileShareOneRequestAndOneRecordAndTheCostFlagGoesAsPassed) {
  localserver::ArmiesOptions options;
  // OwnerId is given as text on purpose, to check that it can be read as a number as well.
  options.scanContent = {{"BasicInfo", {{"OwnerId", "77"}, {"OwnerName", "Vera"}, {"Power", 12}}}};
  Start(options);
  auto first = manager->ScanMapTile(3, Point(12, 3), {"BasicInfo"}, false, false, "");
  // Asked before the loop has run, so no reply has been handled yet: the second scan must join the
  // pending one and return the same record.
  auto second = manager->ScanMapTile(3, Point(12, 3), {"BasicInfo"}, false, false, "");
  EXPECT_EQ(first, second);
  ASSERT_TRUE(Loaded(first, "BasicInfo"));
  EXPECT_EQ(harness.protocol.Received("MapTileScanNetRequest").size(), 1U);
  const auto request = harness.protocol.Received("MapTileScanNetRequest")[0];
  EXPECT_EQ(request["realmId"], 3);
  EXPECT_EQ(request["coord"]["x"], 12);
  EXPECT_EQ(request["authorizeCosts"], false);
  EXPECT_EQ(request["infoKeys"], Json::array({"BasicInfo"}));
  EXPECT_TRUE(first->HasRequestInfo("Hash"));
  EXPECT_TRUE(first->HasRequestInfo("Coord"));
  EXPECT_FALSE(first->HasRequestInfo("PlayerID"));
  // HasRequestInfo has just confirmed the entry, so the throw comes from reading it as a string. A
  // wrong type is an error here, unlike in GetData, which falls back to 0 or an empty text.
  EXPECT_THROW(first->GetRequestInfo<std::string>("Hash"), std::logic_error);
  EXPECT_EQ(first->GetData<std::string>("BasicInfo", "OwnerName"), "Vera");
  EXPECT_EQ(first->GetData<int64_t>("BasicInfo", "OwnerId"), 77) << "a decimal text reads as its number";
  EXPECT_EQ(first->GetData<int64_t>("BasicInfo", "OwnerName"), 0) << "a text that is no number reads as 0";
  EXPECT_EQ(first->GetData<std::string>("BasicInfo", "Missing"), "");
  EXPECT_FALSE(first->HasInfoBeenDenied("BasicInfo"));
  EXPECT_FLOAT_EQ(first->GetInfoScanTimestamp("BasicInfo"), 1000.0F);

  // Without the separators both keys would end in 3123, and the two tiles would share one record.
  auto other = manager->ScanMapTile(3, Point(1, 23), {"BasicInfo"}, false, true, "Logistics2");
  EXPECT_NE(other, first) << "MapTile3:1:23 is not MapTile3:12:3";
  ASSERT_TRUE(Loaded(other, "BasicInfo"));
  // Index 1 is the second request received. Unlike the first, it was sent with costs authorised
  // and a condition.
  EXPECT_EQ(harness.protocol.Received("MapTileScanNetRequest")[1]["authorizeCosts"], true);
  EXPECT_EQ(harness.protocol.Received("MapTileScanNetRequest")[1]["costsCondition"], "Logistics2");
}

#if defined(VYK_DEBUG)
// A tile with content of its own answers from it; the relic city's rewards read as their record.
TEST_F(ScanManagerTest, ATileOfItsOwnAnswersItsRewardsAndOtherTilesTheCommonPiece) {
  localserver::ArmiesOptions options;
  options.scanContent = {{"BasicInfo", {{"OwnerName", "Vera"}}}};
  // Keyed by "x,y". Content given for a tile replaces the common piece instead of adding to it,
  // which is why the city at (30, 30) has no OwnerName below.
  options.tileScanContent["30,30"] = {
      {"BasicInfo",
       {{"RelicCityRewards",
         {{"AllianceBoostsReference", "RuinsBanner"}, {"GiftsReference", "RuinsGift"}, {"PlayerBoostsReference", "RuinsHeld"}}}}}};
  Start(options);
  auto city = manager->ScanMapTile(1, Point(30, 30), {"BasicInfo"}, false, false, "");
  auto plain = manager->ScanMapTile(1, Point(30, 31), {"BasicInfo"}, false, false, "");
  ASSERT_TRUE(Loaded(city, "BasicInfo"));
  ASSERT_TRUE(Loaded(plain, "BasicInfo"));
  const auto rewards = city->GetData<data::RelicCityReward>("BasicInfo", "RelicCityRewards");
  EXPECT_EQ(rewards.GiftsReference, "RuinsGift");
  EXPECT_EQ(rewards.PlayerBoostsReference, "RuinsHeld");
  EXPECT_EQ(rewards.AllianceBoostsReference, "RuinsBanner");
  EXPECT_EQ(city->GetData<std::string>("BasicInfo", "OwnerName"), "");
  EXPECT_FALSE(plain->HasData("BasicInfo", "RelicCityRewards"));
  EXPECT_EQ(plain->GetData<std::string>("BasicInfo", "OwnerName"), "Vera");
}

TEST_F(ScanManagerTest, TheStartUpJobLogsHowManyScansItHolds) {
  Start();
  std::vector<std::string> lines;
  // SetSink returns the sink it replaces. The new one keeps just the lines filed under "Scan", so
  // other logging cannot upset the comparison.
  const auto old = Debug::SetSink([&](LogLevel, std::string_view pFilter, std::string_view pText) {
    if (pFilter == "Scan") lines.emplace_back(pText);
  });
  manager->InitializeManager();
  // The second call must log nothing: one line for two calls shows that start-up runs once.
  manager->InitializeManager();
  // Put back before the checks, because the lambda refers to a local vector that ends with this
  // test.
  Debug::SetSink(old);
  EXPECT_EQ(lines, (std::vector<std::string>{"Scans: 0 recorded."})) << "once per start-up";
  EXPECT_TRUE(manager->IsInitialized());
}
#endif

TEST_F(ScanManagerTest, ScanKeysNameTheSubject) {
  // A key is the subject's prefix followed by its ids, joined by colons. The prefix keeps player 7
  // and alliance 7 apart, and a negative id keeps its sign, as in March-4:9.
  ScanSharedDataInternal store(time);
  EXPECT_EQ(store.CreateScanMapTileKey(3, 12, 3), "MapTile3:12:3");
  EXPECT_EQ(store.CreateScanMapTileKey(3, 1, 23), "MapTile3:1:23");
  EXPECT_EQ(store.CreateScanMarchKey(-4, 9), "March-4:9");
  EXPECT_EQ(store.CreateScanPlayerKey(42), "Player42");
  EXPECT_EQ(store.CreateScanAllianceKey(7), "Alliance7");
}

TEST_F(ScanManagerTest, AForcedScanAsksAgainForEveryGivenKeyAndOnlyMissingKeysAreAsked) {
  Start();
  auto scan = manager->ScanPlayer(5, {"BasicInfo"}, false, false, "");
  ASSERT_TRUE(Loaded(scan, "BasicInfo"));
  // BasicInfo is already loaded, so the request names ScannedInfo alone.
  manager->ScanPlayer(5, {"BasicInfo", "ScannedInfo"}, false, false, "");
  ASSERT_TRUE(harness.WaitForRequests(2, "PlayerScanNetRequest"));
  EXPECT_EQ(harness.protocol.Received("PlayerScanNetRequest")[1]["infoKeys"], Json::array({"ScannedInfo"}));
  // The third argument forces the scan: both keys are asked for again, though BasicInfo is loaded
  // and ScannedInfo was requested just before.
  manager->ScanPlayer(5, {"BasicInfo", "ScannedInfo"}, true, false, "");
  ASSERT_TRUE(harness.WaitForRequests(3, "PlayerScanNetRequest"));
  EXPECT_EQ(harness.protocol.Received("PlayerScanNetRequest")[2]["infoKeys"], Json::array({"BasicInfo", "ScannedInfo"}));
  manager->ScanPlayer(5, {}, true, false, "");
  // A condition that stays false runs the loop to its limit, so an unwanted request would have
  // time to show up in the count.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(harness.protocol.Received("PlayerScanNetRequest").size(), 3U) << "no keys, no request";
}

TEST_F(ScanManagerTest, AnErrorReplyStaysDeniedWhileATimeOutIsAskedAgainAtOnce) {
  localserver::ArmiesOptions options;
  // Two kinds of failure: alliance scans get an error reply, while march scans get no reply and
  // have to time out.
  options.failing = {"AllianceScanNetRequest"};
  options.stalled = {"MarchScanNetRequest"};
  Start(options);
  auto denied = manager->ScanAlliance(9, {"BasicInfo", "ScannedInfo"}, false, false, "");
  // Both keys travel in one request, so waiting for one of them is enough before checking both.
  ASSERT_TRUE(Loaded(denied, "ScannedInfo"));
  for (const char* key : {"BasicInfo", "ScannedInfo"}) {
    EXPECT_TRUE(denied->HasInfoLoaded(key));
    EXPECT_TRUE(denied->HasInfoBeenDenied(key));
    EXPECT_FALSE(denied->HasData(key, "Name"));
    EXPECT_FLOAT_EQ(denied->GetInfoScanTimestamp(key), 1000.0F);
    EXPECT_FALSE(denied->HasInfoExpired(key));
  }
  time.realTime += 1.0F;
  // The denied key is neither missing nor expired one second later, so this scan must not send a
  // request.
  manager->ScanAlliance(9, {"BasicInfo"}, false, false, "");
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(harness.protocol.Received("AllianceScanNetRequest").size(), 1U) << "the server's denial is kept";

  auto lost = manager->ScanMarch(1, 2, {"ScannedInfo"}, false, false, "");
  bool called = false;
  // The waiter is called for a denial as well as for data; otherwise a lost request would leave
  // its caller waiting for good.
  manager->WaitForScanData(lost, {"ScannedInfo"}, [&](const std::shared_ptr<IScanData>&) { called = true; });
  ASSERT_TRUE(harness.RunUntil([&] { return called; }, 300)) << "the waiter is answered after the time-out";
  EXPECT_TRUE(lost->HasInfoBeenDenied("ScannedInfo"));
  // This is what sets a time-out apart from an error reply: the key is denied but already expired,
  // so the next scan may ask again.
  EXPECT_TRUE(lost->HasInfoExpired("ScannedInfo"));
  // The clock now reads 1000 + 1 + 5 = 1006, which tells a fresh stamp from the one written by the
  // time-out.
  time.realTime += 5.0F;
  auto again = manager->ScanMarch(1, 2, {"ScannedInfo"}, false, false, "");
  ASSERT_TRUE(Loaded(again, "ScannedInfo"));
  // The time-out dropped the connection, so the new request fails at once: stamped anew.
  EXPECT_FLOAT_EQ(again->GetInfoScanTimestamp("ScannedInfo"), 1006.0F) << "the next scan asked again";
}

TEST_F(ScanManagerTest, KeysExpireAfterTheirLifetimeAndTheSweepRunsAtMostEveryTenthOfASecond) {
  Start();
  auto scan = manager->ScanPlayer(5, {"BasicInfo"}, false, false, "");
  EXPECT_FALSE(scan->HasInfoExpired("BasicInfo")) << "a pending key never expires";
  ASSERT_TRUE(Loaded(scan, "BasicInfo"));
  // Loaded at 1000 with a lifetime of 300 seconds, the key is 299.96 seconds old here and still
  // valid.
  time.realTime = 1299.96F;
  EXPECT_FALSE(scan->HasInfoExpired("BasicInfo"));
  manager->ScanPlayer(5, {"BasicInfo"}, false, false, "");  // sweeps at 1299.96
  // The limit belongs to the expired side: at an age of exactly 300 the key has expired.
  time.realTime = 1300.0F;
  EXPECT_TRUE(scan->HasInfoExpired("BasicInfo")) << "expired from t + 300 on";
  time.realTime = 1300.01F;
  // The last sweep ran at 1299.96, so this scan comes too early for another. The expired key is
  // still in the record and counts as present, so nothing is requested.
  manager->ScanPlayer(5, {"BasicInfo"}, false, false, "");
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(harness.protocol.Received("PlayerScanNetRequest").size(), 1U) << "0.05 s after a sweep: no sweep";
  // Now 0.14 seconds after the last sweep, so it runs again, drops the expired key and removes the
  // record that became empty.
  time.realTime = 1300.1F;
  auto again = manager->ScanPlayer(5, {"BasicInfo"}, false, false, "");
  EXPECT_TRUE(harness.WaitForRequests(2, "PlayerScanNetRequest"));
  // The test still holds the old record, so its address cannot be reused and unequal pointers
  // prove that a new one was made.
  EXPECT_NE(again, scan) << "the emptied record was removed; the held one stays valid";
  EXPECT_FALSE(scan->HasInfo("BasicInfo"));
}

TEST_F(ScanManagerTest, WaitingOnLoadedKeysCallsBackOnTheFirstStepAndCostsWithoutDataAreEmpty) {
  Start();
  auto scan = manager->ScanPlayer(5, {"BasicInfo"}, false, false, "");
  ASSERT_TRUE(Loaded(scan, "BasicInfo"));
  int calls = 0;
  manager->WaitForScanData(scan, {"BasicInfo"}, [&](const std::shared_ptr<IScanData>&) { ++calls; });
  // Checked before the loop runs again: with its keys already loaded, the callback is made inside
  // WaitForScanData itself. The rounds that follow show that it is not repeated.
  EXPECT_EQ(calls, 1);
  harness.RunUntil([] { return false; }, 3);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(manager->GetScanCosts(Point(0, 0), Point(5, 5), nullptr).empty());
}

// --- rallies ---

class FakeChanges final : public army::IAllianceChanges {
 public:
  void AddAllianceChangedListener(const ChangedListener& pListener) override { listeners.push_back(pListener); }
  // Erases every equal entry, so a listener that was added twice is gone after one removal.
  void RemoveAllianceChangedListener(const ChangedListener& pListener) override { std::erase(listeners, pListener); }
  // Plays a change of alliance for the test: true means the player is in one, false that the
  // player has left.
  void Changed(bool pHasAlliance) {
    for (auto listener : listeners) listener(pHasAlliance);
  }
  std::vector<ChangedListener> listeners;
};

class FakeAlliance final : public army::IAllianceMembership {
 public:
  bool IsLocalPlayerInAnAlliance() const override { return true; }
  // Ids 100 to 199 are allies. Player 150 is therefore an allied member in the rallies below,
  // while 77 and 78 are strangers.
  bool IsPlayerAnAlly(int64_t pPlayerId) const override { return pPlayerId >= 100 && pPlayerId < 200; }
};

// Profiles: a scripted one per id, or a failed request.
class FakeProfiles final : public IUserProfileManager {
 public:
  // Keeps a reference to the runner, which must outlive this object. The tests pass the harness's
  // runner.
  explicit FakeProfiles(library::ITaskRunner& pRunner) : runner(pRunner) {}
  std::shared_ptr<ProfileTask> GetPlayerProfile(int64_t pPlayerId, bool) override {
    // Recorded before the outcome is chosen, so failed requests appear in the list too, in the
    // order they were made.
    asked.push_back(pPlayerId);
    auto task = runner.CreateDummyTask<std::optional<PlayerProfileData>>();
    if (fail) {
      // The failure is stored in the task and not thrown from the call, so it reaches the caller
      // as a failed request would.
      task->SetException(std::make_exception_ptr(std::runtime_error("no answer")));
    } else {
      PlayerProfileData profile;
      profile.UserId = pPlayerId;
      // Differs from the "Player 1" that a rally's march carries, so a test can tell which source
      // a name came from.
      profile.Name = "Named " + std::to_string(pPlayerId);
      profile.VipRank = 3;
      task->Set(profile);
    }
    return task;
  }
  std::shared_ptr<ProfilesTask> GetPlayerProfiles(const std::vector<int64_t>&) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> SubscribePushNotifications(const std::vector<int32_t>&) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> UnsubscribePushNotifications(const std::vector<int32_t>&) override {
    return nullptr;
  }
  std::shared_ptr<std::vector<std::string>> GetNotifications() const override { return nullptr; }
  bool IsNotificationEnabled(const std::string&) const override { return false; }

  library::ITaskRunner& runner;
  bool fail = false;
  std::vector<int64_t> asked;
};

class RallyManagerTest : public ::testing::Test {
 protected:
  void Start(localserver::ArmiesOptions pOptions = {}) {
    // Overrides the given options so that the script's owner is the user published below; both
    // must be player 1.
    pOptions.ownerId = 1;
    ArmiesScript(std::move(pOptions)).Install(harness.protocol);
    harness.Connect();
    harness.PublishUser(1);
    manager = std::make_shared<rally::RallyManager>(harness.dataCenter, harness.connection, serverTime,
                                                    std::make_shared<FakeAlliance>(), changes);
    // Subscribed before InitializeManager, so the notifications caused by the first list are
    // counted as well.
    manager->SharedData()->SubscribeOnDataChanged(library::DataContainer<RallySharedData>::Callback(
        [this](std::shared_ptr<RallySharedData>) { ++notifications; }));
    manager->InitializeManager();
  }
  bool Has(int64_t pId) {
    return harness.RunUntil([&] { return manager->GetRallyByID(pId) != nullptr; }, 400);
  }
  // Builds a rally in state 0, still gathering: created 100 seconds ago and leaving 300 seconds
  // after that, so 200 seconds remain. Its target cell is (40, 40).
  static Json Pending(int64_t pId, int64_t pLeader, int64_t pTarget, Json pMarches) {
    const int64_t c = NowMs() - 100000;
    return ArmiesScript::Rally(pId, pLeader, 1, 0, c, c + 300000, pTarget, 40, 40, std::move(pMarches));
  }
  // Serves for members as well as leaders. The march left 10 seconds ago and arrives in 10, 20
  // seconds in all, with a power of 500 and one mercenary unless told otherwise.
  static Json LeaderMarch(int64_t pId, int64_t pUser, std::vector<int32_t> pMercs = {3}) {
    const int64_t now = NowMs();
    return ArmiesScript::RallyMarch(pId, pUser, 1, 10, 10, 40, 40, now - 10000, now + 10000, 500, pMercs);
  }

  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<economytest::FakeServerTime> serverTime = std::make_shared<economytest::FakeServerTime>();
  std::shared_ptr<FakeChanges> changes = std::make_shared<FakeChanges>();
  std::shared_ptr<rally::RallyManager> manager;
  int notifications = 0;
};

TEST_F(RallyManagerTest, DeclaresItsStartUpJobAndAListReplyNotifiesThreeTimes) {
  localserver::ArmiesOptions options;
  options.inboundRallies = Json::array({Pending(11, 77, 1, Json::array({LeaderMarch(1, 77)}))});
  // The local player leads rally 12 with two mercenaries, and ally 150 joins with one.
  options.outboundRallies = Json::array({Pending(12, 1, 77, Json::array({LeaderMarch(2, 1, {3, 4}), LeaderMarch(3, 150)}))});
  Start(options);
  const auto declarations = manager->GetStartupDeclarations();
  EXPECT_EQ(declarations.TypeFullName, "VYK.Quillon.Rally.RallyManager");
  EXPECT_EQ(declarations.Methods[0].Initializing->Dependencies(),
            (std::vector<std::string>{"SERVER_TIME_MANAGER_READY", "ALLIANCE_MANAGER_READY"}));
  ASSERT_TRUE(Has(12));
  EXPECT_EQ(notifications, 3);
  EXPECT_EQ(GameUtil::GetDeploySlotsUsedCount(harness.dataCenter.get()), 1) << "the user's rally 12 is still gathering";
  std::vector<std::shared_ptr<IRallyData>> all;
  // -1 asks for the rallies of every player, while a player id such as 150 keeps the rallies with
  // a march of that player.
  manager->GetAllRallies(all, -1);
  EXPECT_EQ(all.size(), 2U);
  std::vector<std::shared_ptr<IRallyData>> mine;
  manager->GetAllRallies(mine, 150);
  ASSERT_EQ(mine.size(), 1U);
  EXPECT_EQ(mine[0]->RallyId(), 12);
  EXPECT_TRUE(manager->IsLeaderOf(12));
  EXPECT_FALSE(manager->IsLeaderOf(11));
  EXPECT_TRUE(manager->IsMemberInAnyRally(77));
  EXPECT_EQ(manager->GetCountForType("Noticeable.HasOutgoingRally"), 1);
  EXPECT_EQ(manager->GetCountForType("Noticeable.HasIncomingRally"), 1);
  EXPECT_TRUE(manager->GetContextItemsForType("Noticeable.HasOutgoingRally").empty()) << "no target loaded yet";

  const auto rally = manager->GetRallyByID(12);
  // Two mercenaries from the leader and one from the member; the power is likewise summed, 2 * 500
  // = 1000.
  EXPECT_EQ(rally->rallyMercCount(), 3);
  EXPECT_EQ(rally->power(), 1000);
  EXPECT_EQ(rally->Leader()->Name(), "Player 1");
  // Compares pointers: the rally and its leader share one alliance record, so filling it once
  // serves both.
  EXPECT_EQ(rally->AttackingAlliance(), rally->Leader()->Alliance());
  EXPECT_NEAR(rally->StartTime().Total(), 300.0F, 0.01F);
  EXPECT_NEAR(rally->StartTime().Remaining(), 200.0F, 1.0F) << "created at C, departs at C+300, now C+100";
  // A gathering rally has no attack time, as the leader's march starts to count once the rally has
  // departed.
  EXPECT_FALSE(rally->AttackTime().has_value());
  EXPECT_TRUE(rally->EnemyArmies().empty());
  EXPECT_EQ(rally->enemyMercCount(), 0);
}

TEST_F(RallyManagerTest, ADepartedRallyCountsDownTheLeadersMarchAndAMissingLeaderMarchLeavesAnEmptyLeader) {
  const int64_t now = NowMs();
  localserver::ArmiesOptions options;
  // One rally for each state after gathering, with ids 21 to 24. Their departure lies 100 seconds
  // back, so the gathering time must read as fully elapsed.
  for (int32_t state : {1, 2, 3, 4}) {
    options.outboundRallies.push_back(ArmiesScript::Rally(20 + state, 1, 1, state, now - 400000, now - 100000, 77, 40,
                                                          40, Json::array({LeaderMarch(30 + state, 1)})));
  }
  // The user leads rally 29, but its one march belongs to player 150, so no march matches the
  // leader.
  options.outboundRallies.push_back(Pending(29, 1, 77, Json::array({LeaderMarch(39, 150)})));
  Start(options);
  // Rally 29 is the last in the list, and one reply brings the whole list, so the other four are
  // present once it is.
  ASSERT_TRUE(Has(29));
  for (int64_t id : {21, 22, 23, 24}) {
    const auto rally = manager->GetRallyByID(id);
    EXPECT_FLOAT_EQ(rally->StartTime().ElapsedPercentage(), 1.0F) << id;
    ASSERT_TRUE(rally->AttackTime().has_value()) << id;
    // Taken from the leader's march, which runs from 10 seconds ago to 10 seconds ahead.
    EXPECT_NEAR(rally->AttackTime()->Total(), 20.0F, 0.01F);
  }
  EXPECT_EQ(GameUtil::GetDeploySlotsUsedCount(harness.dataCenter.get()), 1)
      << "of the user's rallies only the gathering 29 takes a slot; the departed ones take none";
  const auto orphan = manager->GetRallyByID(29);
  // The leader record exists but is blank, so callers can read it without checking for null.
  EXPECT_EQ(orphan->Leader()->Name(), "");
  EXPECT_EQ(orphan->Leader()->MapLocation(), Point(0, 0));
}

TEST_F(RallyManagerTest, PushesReplaceAddAndRemoveAndLeavingTheAllianceFetchesAgain) {
  Start();
  ASSERT_TRUE(harness.WaitForRequests(1, "RalliesNetRequest"));
  // The first list has to be fully handled before rallies are created; otherwise its notifications
  // would mix with theirs.
  harness.RunUntil([&] { return notifications == 3; }, 100);
  const auto created = manager->CreateRally(1, Point(40, 40), {}, false, 300, false);
  ASSERT_TRUE(harness.Finish(created));
  EXPECT_EQ(created->Result(), 8001);
  // The reply carries just the id. The rally itself comes separately, so the test waits for it
  // before using it.
  ASSERT_TRUE(Has(8001));
  EXPECT_EQ(harness.protocol.Received("CreateRallyNetRequest")[0]["intent"], 2);
  // The last argument chooses the intent that is sent: false gives 2 and true gives 9.
  manager->CreateRally(1, Point(40, 40), {}, false, 300, true);
  ASSERT_TRUE(harness.WaitForRequests(2, "CreateRallyNetRequest"));
  EXPECT_EQ(harness.protocol.Received("CreateRallyNetRequest")[1]["intent"], 9);
  ASSERT_TRUE(Has(8002));

  EXPECT_EQ(manager->InstantWithdrawRally(5, 8001), nullptr) << "the leader cannot withdraw instantly";
  // An unknown rally id is turned down locally: the call returns null instead of a task, so
  // callers must check before waiting on it.
  EXPECT_EQ(manager->WithdrawRally(999), nullptr);
  EXPECT_EQ(manager->KickRallyMember(1, 5, 999), nullptr);
  // For the leader a withdrawal ends the rally, so the request sent is the cancel request and not
  // the one for withdrawing an army.
  const auto cancel = manager->WithdrawRally(8001);
  ASSERT_NE(cancel, nullptr);
  ASSERT_TRUE(harness.Finish(cancel));
  EXPECT_EQ(harness.protocol.Received("CancelRallyNetRequest").size(), 1U) << "the leader disbands";
  ASSERT_TRUE(harness.RunUntil([&] { return manager->GetRallyByID(8001) == nullptr; }));

  const int before = notifications;
  changes->Changed(true);
  EXPECT_NE(manager->GetRallyByID(8002), nullptr) << "still in an alliance: nothing happens";
  // The rallies are gone as soon as this call returns, before the loop runs. The later wait shows
  // that a second list was then requested.
  changes->Changed(false);
  EXPECT_EQ(manager->GetRallyByID(8002), nullptr) << "emptied without a notification";
  EXPECT_EQ(notifications, before);
  EXPECT_TRUE(harness.WaitForRequests(2, "RalliesNetRequest"));
}

TEST_F(RallyManagerTest, AMemberWithdrawsAndErrorRepliesFailTheTasks) {
  localserver::ArmiesOptions options;
  // The roles are swapped here: 150 leads, and the local player is a member with march 3.
  options.outboundRallies = Json::array({Pending(12, 150, 77, Json::array({LeaderMarch(2, 150), LeaderMarch(3, 1)}))});
  options.failing = {"JoinRallyNetRequest", "KickRallyMemberNetRequest"};
  Start(options);
  ASSERT_TRUE(Has(12));
  // Refused without a request because the local player does not lead rally 12, so the scripted
  // failure for kicks plays no part.
  EXPECT_EQ(manager->KickRallyMember(1, 3, 12), nullptr) << "not the leader";
  const auto withdraw = manager->WithdrawRally(12);
  ASSERT_TRUE(harness.Finish(withdraw));
  EXPECT_EQ(withdraw->Exception(), nullptr);
  EXPECT_EQ(harness.protocol.Received("WithdrawRallyArmyNetRequest").size(), 1U);
  // Allowed here because the player is a member; for a leader the same call returns null.
  const auto instant = manager->InstantWithdrawRally(3, 12);
  ASSERT_NE(instant, nullptr);
  ASSERT_TRUE(harness.Finish(instant));
  const auto join = manager->JoinRally(12, {});
  ASSERT_TRUE(harness.Finish(join));
  // The server's error code must survive into the task's exception, so that a caller can tell why
  // joining failed.
  EXPECT_EQ(maptest::ServerErrorCodeOf(join->Exception()), ArmiesScript::ERROR_CODE);
}

TEST_F(RallyManagerTest, LazyLoadingMakesARaiderOfAnUnownedTargetAndCompletes) {
  localserver::ArmiesOptions options;
  // Target owner 0 means that nobody owns the tile. The scan answer below has no OwnerId either,
  // so the target stays unowned and becomes a raider.
  options.outboundRallies = Json::array({Pending(12, 1, 0, Json::array({LeaderMarch(2, 1)}))});
  options.scanContent = {{"BasicInfo", {{"TileType", "Camp"}}}};
  Start(options);
  ASSERT_TRUE(Has(12));
  auto scans = std::make_shared<ScanManager>(harness.connection, harness.dataCenter, harness.mainLoop);
  const auto rally = manager->GetRallyByID(12);
  // No profile manager is passed, and the load must still finish, using what the scan brings.
  const auto load = rally->LazyLoadPlayerInfo(*harness.taskRunner, nullptr, scans, 1);
  ASSERT_TRUE(harness.Finish(load));
  ASSERT_NE(rally->TargetRaider(), nullptr);
  EXPECT_EQ(rally->TargetPlayer(), nullptr);
  // The tile scanned is the rally's own target cell, which Pending puts at (40, 40).
  EXPECT_EQ(harness.protocol.Received("MapTileScanNetRequest")[0]["coord"]["x"], 40);
}

// The scanned tile decides the target: an owner of 0 or less is a raider whatever the tile, a
// tile whose type names a relic (in any letter case) has neither a player nor a raider, and any
// other owned tile is a player.
TEST_F(RallyManagerTest, TheScannedTileMakesTheTargetARaiderARelicCityOrAPlayer) {
  struct Case {
    const char* tileType;
    int64_t ownerId;
    bool raider, player;
  } cases[] = {
      {"Ancient RELIC City", 78, false, false},
      {"relic_city", 78, false, false},
      {"RelicCity", 0, true, false},
      {"Camp", -5, true, false},
      {"PlayerBase", 78, false, true},
  };
  // One rally per case, each aimed at a cell of its own whose scan answers the case's tile.
  localserver::ArmiesOptions options;
  options.outboundRallies = Json::array();
  // One number serves as rally id, march id and target column, which ties each case to its own
  // tile: the first is rally 50 aimed at "50,50", the next rally 51 aimed at "51,50".
  int32_t x = 50;
  for (const auto& c : cases) {
    const int64_t created = NowMs() - 100000;
    // The server names 77 as the target for each rally. No case uses that owner, so a TargetID
    // equal to the case's owner must have come from the scan.
    options.outboundRallies.push_back(ArmiesScript::Rally(x, 1, 1, 0, created, created + 300000, 77, x, 50,
                                                          Json::array({LeaderMarch(x, 1)})));
    options.tileScanContent[std::to_string(x) + ",50"] = {
        {"BasicInfo", {{"TileType", c.tileType}, {"OwnerId", c.ownerId}}}};
    ++x;
  }
  Start(options);
  auto scans = std::make_shared<ScanManager>(harness.connection, harness.dataCenter, harness.mainLoop);
  x = 50;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tileType) + " owned by " + std::to_string(c.ownerId));
    ASSERT_TRUE(Has(x));
    // x moves on here, after Has has used it, so it stays in step with the cases.
    const auto rally = manager->GetRallyByID(x++);
    const auto load = rally->LazyLoadPlayerInfo(*harness.taskRunner, nullptr, scans, 1);
    ASSERT_TRUE(harness.Finish(load));
    EXPECT_EQ(rally->TargetID(), c.ownerId) << "the scanned owner replaces the server's";
    EXPECT_EQ(rally->TargetRaider() != nullptr, c.raider);
    EXPECT_EQ(rally->TargetPlayer() != nullptr, c.player);
    if (c.raider) {
      EXPECT_EQ(rally->TargetRaider()->Id(), c.ownerId);
    }
    if (c.player) {
      EXPECT_EQ(rally->TargetPlayer()->Id(), c.ownerId);
    }
  }
}

TEST_F(RallyManagerTest, LazyLoadingAPlayerTargetCompletesWhenTheScanFails) {
  localserver::ArmiesOptions options;
  options.outboundRallies = Json::array({Pending(12, 1, 77, Json::array({LeaderMarch(2, 1)}))});
  options.failing = {"MapTileScanNetRequest"};
  Start(options);
  ASSERT_TRUE(Has(12));
  auto scans = std::make_shared<ScanManager>(harness.connection, harness.dataCenter, harness.mainLoop);
  const auto rally = manager->GetRallyByID(12);
  const auto load = rally->LazyLoadPlayerInfo(*harness.taskRunner, nullptr, scans, 1);
  ASSERT_TRUE(harness.Finish(load));
  // The scan failed, so the server's owner 77 still decides: above 0, it makes a player. With no
  // profile either, the id itself is shown as the name.
  ASSERT_NE(rally->TargetPlayer(), nullptr);
  EXPECT_EQ(rally->TargetPlayer()->Name(), "77");
  EXPECT_EQ(rally->TargetPlayer()->Alliance(), nullptr) << "alliance id 0: no alliance record";
  EXPECT_EQ(manager->GetContextItemsForType("Noticeable.HasOutgoingRally").size(), 0U) << "already a member";
}

TEST(RallyRecordTest, MercenariesWithoutDetailsKeepTheirGearAndMarchesStopAtTheirDestination) {
  using namespace network::servermessages;
  library::testing::FakeTime clock;
  MarchingMercenaryData bare;
  // Gear is filled while the mercenary details stay empty. The record must then report itself as
  // not valid, with id 0 and no skills, yet keep the gear.
  bare.Gear.emplace();
  (*bare.Gear)[2] = DocumentGearData();
  const rally::RallyMercenaryData record(bare);
  EXPECT_FALSE(record.isValid());
  EXPECT_EQ(record.MercId(), 0);
  EXPECT_FALSE(record.Skills().has_value());
  ASSERT_NE(record.GearBySlot(), nullptr);
  EXPECT_EQ(record.GearBySlot()->size(), 1U);

  MarchingMercenaryData full;
  full.Mercenary = std::make_shared<MarchingMercenaryDetails>();
  full.Mercenary->Id = 7;
  full.Mercenary->Level = 9;
  full.Mercenary->Skills.emplace();
  MarchingMercenarySkillData skill;
  skill.Level = 4;
  (*full.Mercenary->Skills)[11] = skill;
  const rally::RallyMercenaryData detailed(full);
  EXPECT_TRUE(detailed.isValid());
  EXPECT_EQ(detailed.Level(), 9);
  // Skills are reduced to their levels: the entry for skill 11 becomes the plain number 4.
  EXPECT_EQ(detailed.Skills()->at(11), 4);

  // At 5 of 10 seconds the march is halfway from (0, 0) to (10, 20), so its x is 5. After 500 more
  // seconds the progress stops at the full route.
  const rally::RallyDetailedArmyData march(1, nullptr, library::ElapsedTime(10.0F, 5.0F, clock), {},
                                           library::SerializablePoint2D(0, 0), library::SerializablePoint2D(10, 20), 0);
  EXPECT_FLOAT_EQ(march.GetCurrentCoord().first, 5.0F);
  clock.Advance(500.0F);
  EXPECT_FLOAT_EQ(march.GetCurrentCoord().first, 10.0F);
  EXPECT_FLOAT_EQ(march.GetCurrentCoord().second, 20.0F) << "never past the destination";
}

TEST_F(RallyManagerTest, LazyLoadingFillsTheLeaderAndItsAllianceAndAFailedProfileStillCompletes) {
  localserver::ArmiesOptions options;
  options.outboundRallies = Json::array({Pending(12, 1, 77, Json::array({LeaderMarch(2, 1)}))});
  // One scripted content answers tile and alliance scans alike: the owner fields serve the target
  // tile, while Name, Tag and the banner serve the alliance.
  options.scanContent = {{"BasicInfo", {{"OwnerId", 78}, {"OwnerAllianceID", 0}, {"Name", "Iron"}, {"Tag", "IRN"}}},
                         {"BannerInfo", {{"BannerId", 4}, {"BannerColor", 2}}}};
  Start(options);
  ASSERT_TRUE(Has(12));
  auto scans = std::make_shared<ScanManager>(harness.connection, harness.dataCenter, harness.mainLoop);
  auto profiles = std::make_shared<FakeProfiles>(*harness.taskRunner);
  const auto rally = manager->GetRallyByID(12);
  const auto load = rally->LazyLoadPlayerInfo(*harness.taskRunner, profiles, scans, 1);
  ASSERT_TRUE(harness.Finish(load));
  EXPECT_EQ(rally->Leader()->Name(), "Named 1");
  EXPECT_TRUE(rally->AttackingAlliance()->IsRetrieved());
  EXPECT_EQ(rally->AttackingAlliance()->Tag(), "IRN");
  EXPECT_EQ(rally->AttackingAlliance()->BannerId(), 4);
  EXPECT_EQ(rally->TargetID(), 78) << "the scanned owner decides";
  ASSERT_NE(rally->TargetPlayer(), nullptr);
  EXPECT_EQ(rally->TargetPlayer()->Name(), "Named 78");
  // The leader's profile is requested first, then the scanned owner's. The server's target 77 is
  // not asked for, because the scan had replaced it by then.
  EXPECT_EQ(profiles->asked, (std::vector<int64_t>{1, 78}));

  auto failing = std::make_shared<FakeProfiles>(*harness.taskRunner);
  failing->fail = true;
  manager->FetchAllRalliesFromServer();
  // Has is satisfied by any rally 12, so the comparison below also requires the old record to be
  // gone by now. The test still holds that record, so its address cannot be reused for the new
  // one.
  ASSERT_TRUE(Has(12));
  const auto rebuilt = manager->GetRallyByID(12);
  EXPECT_NE(rebuilt, rally) << "a new server record makes a new record";
  const auto second = rebuilt->LazyLoadPlayerInfo(*harness.taskRunner, failing, scans, 1);
  ASSERT_TRUE(harness.Finish(second)) << "a failed profile ends the load with what was loaded";
  // Without a profile the leader keeps the name from its march, and IsRetrieved stays false to
  // show that the details are not loaded.
  EXPECT_FALSE(rebuilt->Leader()->IsRetrieved());
  EXPECT_EQ(rebuilt->Leader()->Name(), "Player 1");
  // The target player still exists, because the load goes on to the target after the leader's
  // profile has failed.
  ASSERT_NE(rebuilt->TargetPlayer(), nullptr);
  EXPECT_FALSE(rebuilt->TargetPlayer()->IsRetrieved());
}

}  // namespace
}  // namespace vyk::quillon
