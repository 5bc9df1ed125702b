// The static missions over the local server: the camp's enemies with saved damage or the troop
// percentage, a fight's outcome saved as fractions or completing the mission (event, claim,
// notification, marker), the blob "StaticMissionBlob" bit for bit, coalesced saves, and the
// battle through PerformMarchlessCombatNetRequest.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "combat/missions/StaticMissionManager.h"
#include "core/Base64.h"
#include "core/NotificationCenter.h"
#include "tests/combat/MissionServicesSupport.h"

namespace vyk::quillon::missiontest {
namespace {

using Json = nlohmann::ordered_json;

const int32_t OUTPOST = Hash("Outpost");

// The record's bytes written by hand: field 1 one varint per completed id, field 2 one entry
// per mission with its id (field 1) and one fixed32 per fraction (field 2).
void Varint(std::string& pOut, uint64_t pValue) {
  while (pValue >= 0x80) {
    pOut.push_back(static_cast<char>((pValue & 0x7F) | 0x80));
    pValue >>= 7;
  }
  pOut.push_back(static_cast<char>(pValue));
}
std::string Bytes(const std::vector<int32_t>& pCompleted, const std::vector<std::pair<int32_t, std::vector<float>>>& pHealth) {
  std::string out;
  for (const int32_t id : pCompleted) {
    out.push_back(0x08);
    Varint(out, static_cast<uint64_t>(static_cast<int64_t>(id)));
  }
  for (const auto& [id, fractions] : pHealth) {
    std::string entry;
    entry.push_back(0x08);
    Varint(entry, static_cast<uint64_t>(static_cast<int64_t>(id)));
    for (const float fraction : fractions) {
      entry.push_back(0x15);
      char raw[4];
      std::memcpy(raw, &fraction, 4);
      entry.append(raw, 4);
    }
    out.push_back(0x12);
    Varint(out, entry.size());
    out += entry;
  }
  return out;
}
std::string BlobText(const std::string& pBytes) {
  const std::vector<uint8_t> raw(pBytes.begin(), pBytes.end());
  return Json{{"_key", "StaticMissionBlob"}, {"_version", 1}, {"_data", library::Base64::Encode(raw)}}.dump();
}
localserver::PlayerStateOptions WithBlob(const std::string& pBytes) {
  localserver::PlayerStateOptions options;
  options.presetKvs["StaticMissionBlob"] = BlobText(pBytes);
  options.presetKvs["blob"] = R"({"versionByKey":{"StaticMissionBlob":1}})";
  return options;
}

// A scene marker that records what the service tells it.
class Marker final : public IStaticMissionInfo {
 public:
  explicit Marker(std::string pReference) : reference(std::move(pReference)) {}
  const std::string& MissionRef() const override { return reference; }
  void SetActive(bool pActive, const IGameData&) override { active.push_back(pActive); }
  void UpdateTroopsInfo(const IGameData&) override { ++troopUpdates; }
  std::string reference;
  std::vector<bool> active;
  int troopUpdates = 0;
};

class StaticMissionManagerTest : public MissionServicesFixture {
 protected:
  explicit StaticMissionManagerTest(localserver::PlayerStateOptions pOptions = {})
      : MissionServicesFixture(std::move(pOptions)) {}
  void TearDown() override {
    if (manager) manager->Dispose();
    manager.reset();
    MissionServicesFixture::TearDown();
  }
  void Make() {
    manager = std::make_shared<StaticMissionManager>(gameData, blobs, telemetry, objectives, harness.dataCenter,
                                                     harness.connection, notifications, conditions, scripting,
                                                     harness.taskRunner, harness.mainLoop);
    notifications->AddListener(library::NotificationKey<std::string>(StaticMissionManager::StaticMissionCompleteEventNotificationKey),
                               library::NotifyDelegate<std::string>([this](const std::string& pReference) { notified.push_back(pReference); }));
  }
  void Initialize() {
    routine = harness.mainLoop->StartRoutine(manager->InitializeManager());
    ASSERT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); }));
  }
  std::vector<int64_t> Troops(const std::vector<SimMercenary>& pEnemies) {
    std::vector<int64_t> troops;
    for (const auto& enemy : pEnemies) troops.push_back(enemy.unit.amount);
    return troops;
  }
  // The raiders' troops without any cut.
  std::vector<int64_t> FullTroops() {
    gameData->Marchless(2, 5, "camp_missions", 1.0F);
    auto troops = Troops(manager->GetEnemies("Outpost"));
    gameData->Marchless(2, 5, "camp_missions", 0.5F);
    return troops;
  }
  int64_t Capacity() const { return gameData->mercenaries->GetMaxUnitCapacityForMercenary(BO, 3); }

  std::shared_ptr<library::NotificationCenter> notifications = std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::vector<std::string> notified;
  std::shared_ptr<StaticMissionManager> manager;
};

// The enemies: the party at the camp's level, the same every time; TroopPercent 0.5 halves
// each, truncated; 1 leaves them. An unknown camp or party has none.
TEST_F(StaticMissionManagerTest, EnemiesTakeTheTroopPercentWithoutSavedDamage) {
  LogLines log;
  Start();
  Make();
  Initialize();
  const auto full = FullTroops();
  ASSERT_EQ(full.size(), 2U);
  EXPECT_GT(full[0], 0);
  const auto enemies = manager->GetEnemies("Outpost");
  ASSERT_EQ(enemies.size(), 2U);
  EXPECT_EQ(enemies[0].mercenaryId, BO);
  EXPECT_EQ(enemies[0].level, 3);
  EXPECT_EQ(Troops(enemies), (std::vector<int64_t>{full[0] / 2, full[1] / 2}));
  EXPECT_EQ(Troops(manager->GetEnemies(OUTPOST)), Troops(enemies)) << "by id as by name";
  EXPECT_TRUE(manager->GetEnemies("Nowhere").empty());
  EXPECT_TRUE(manager->GetEnemies("Lost").empty());
  EXPECT_TRUE(log.Has("names no mission or no party"));
}

// A fight that leaves one enemy alive saves one fraction per enemy (0 for the dead one), queues
// one save and refreshes the marker; saved fractions then apply, rounded up.
TEST_F(StaticMissionManagerTest, SurvivorsAreSavedAsFractionsAndApplyNextTime) {
  Start();
  Make();
  Initialize();
  Marker marker("Outpost");
  manager->RegisterInfo(&marker);
  EXPECT_EQ(marker.active, std::vector<bool>{true}) << "registered after start-up: evaluated at once";
  const auto full = FullTroops();
  const int64_t capacity = Capacity();
  ASSERT_GT(capacity, 4);
  const int64_t quarter = capacity / 4;
  EXPECT_FALSE(manager->UpdateEnemyTroops("Outpost", {Bo(3, 0), Bo(3, quarter)}));
  EXPECT_EQ(marker.troopUpdates, 1);
  const float fraction = static_cast<float>(quarter) / static_cast<float>(capacity);
  const auto& saved = manager->SaveData().healthByMission;
  ASSERT_TRUE(saved.contains(OUTPOST));
  EXPECT_EQ(*saved.at(OUTPOST), (std::vector<float>{0.0F, fraction}));
  EXPECT_TRUE(manager->SaveData().completed.empty());
  ASSERT_FALSE(telemetry->sent.empty());
  EXPECT_EQ(telemetry->sent.back().first, "StaticMission");
  EXPECT_EQ(telemetry->sent.back().second.at("MissionName"), library::Value(std::string("Outpost")));

  const auto after = Troops(manager->GetEnemies("Outpost"));
  EXPECT_EQ(after, (std::vector<int64_t>{0, static_cast<int64_t>(std::ceil(static_cast<float>(full[1]) * fraction))}));

  // The save: one write 20 frames after the request, however many requests came in between.
  EXPECT_FALSE(manager->UpdateEnemyTroops("Outpost", {Bo(3, quarter), Bo(3, quarter)}));
  for (int i = 0; i < StaticMissionManager::SAVE_DELAY_FRAMES - 2; ++i) harness.Frame();
  EXPECT_EQ(Writes("StaticMissionBlob"), 0U);
  ASSERT_TRUE(harness.RunUntil([&] { return Writes("StaticMissionBlob") == 1; }));
  // The server's answer (over the socket, then the store's worker) ends the queued save.
  ASSERT_TRUE(harness.RunUntil([&] { return !manager->SaveQueued(); }));
  for (int i = 0; i < 25; ++i) harness.Frame();
  EXPECT_EQ(Writes("StaticMissionBlob"), 1U);
  const Json stored = Json::parse(Stored("StaticMissionBlob"));
  const std::vector<uint8_t> expected = [&] {
    const std::string bytes = Bytes({}, {{OUTPOST, {fraction, fraction}}});
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }();
  EXPECT_EQ(stored["_data"], library::Base64::Encode(expected));
  manager->UnRegisterInfo(&marker);
}

// A fight that leaves no enemy completes the mission: saved as completed, its fractions gone,
// the event with its name, the claim of the one-time reward, the notification, and the marker
// made inactive.
TEST_F(StaticMissionManagerTest, AWipedOutCampCompletesTheMission) {
  Start();
  Make();
  Initialize();
  Marker marker("Outpost");
  manager->RegisterInfo(&marker);
  EXPECT_FALSE(manager->UpdateEnemyTroops("Outpost", {Bo(3, 5), Bo(3, 5)}));
  EXPECT_FALSE(manager->SharedData()->Data()->IsCompleted("Outpost"));
  EXPECT_TRUE(manager->UpdateEnemyTroops("Outpost", {Bo(3, 0), Bo(3, -2)}));
  EXPECT_EQ(manager->SaveData().completed, std::vector<int32_t>{OUTPOST});
  EXPECT_FALSE(manager->SaveData().healthByMission.contains(OUTPOST));
  EXPECT_TRUE(manager->SharedData()->Data()->IsCompleted("Outpost"));
  ASSERT_FALSE(objectives->raised.empty());
  EXPECT_EQ(objectives->raised.back().name, "StaticMissionComplete");
  EXPECT_EQ(objectives->raised.back().progress, 1);
  EXPECT_EQ(objectives->context.Depth(), 1U);
  EXPECT_EQ(marker.active, (std::vector<bool>{true, false}));
  ASSERT_TRUE(harness.WaitForRequests(1, "ClaimOneTimeRewardsNetRequest"));
  EXPECT_EQ(harness.protocol.Received("ClaimOneTimeRewardsNetRequest")[0]["reward"], "Outpost");
  ASSERT_TRUE(harness.RunUntil([&] { return !notified.empty(); }));
  EXPECT_EQ(notified, std::vector<std::string>{"Outpost"});
  // The server lists a request as received before its handler stores it: until it is stored too.
  ASSERT_TRUE(harness.RunUntil([&] { return Writes("StaticMissionBlob") == 1 && !Stored("StaticMissionBlob").empty(); }));
  const std::string bytes = Bytes({OUTPOST}, {});
  EXPECT_EQ(Json::parse(Stored("StaticMissionBlob"))["_data"],
            library::Base64::Encode(std::vector<uint8_t>(bytes.begin(), bytes.end())));
  EXPECT_TRUE(manager->UpdateEnemyTroops("Outpost", {})) << "no enemies at all: complete";
  EXPECT_EQ(manager->SaveData().completed.size(), 1U) << "listed once";
  manager->UnRegisterInfo(&marker);
}

// Saved state from an earlier run: a completed camp's marker registered before the load is made
// inactive by it; nothing counts as complete before the load.
class LoadedStaticMissionTest : public StaticMissionManagerTest {
 protected:
  LoadedStaticMissionTest() : StaticMissionManagerTest(WithBlob(Bytes({Hash("Outpost")}, {}))) {}
};

TEST_F(LoadedStaticMissionTest, AMarkerOfACampCompletedEarlierGoesAtTheLoad) {
  Start();
  Make();
  Marker marker("Outpost");
  manager->RegisterInfo(&marker);
  EXPECT_TRUE(marker.active.empty()) << "not evaluated before the load";
  EXPECT_FALSE(manager->SharedData()->Data()->IsCompleted("Outpost"));
  Initialize();
  EXPECT_TRUE(manager->SharedData()->Data()->IsCompleted(OUTPOST));
  EXPECT_EQ(marker.active, std::vector<bool>{false});
  manager->UnRegisterInfo(&marker);
}

// A stored blob the client cannot use (a text that is no record, a record whose bytes do not
// decode) is logged and dropped: nothing counts as fought, the service starts, and the enemies
// are those of an untouched camp.
class UnreadableBlobTest : public StaticMissionManagerTest, public ::testing::WithParamInterface<std::string> {
 protected:
  static localserver::PlayerStateOptions Stored(const std::string& pText) {
    localserver::PlayerStateOptions options;
    options.presetKvs["StaticMissionBlob"] = pText;
    options.presetKvs["blob"] = R"({"versionByKey":{"StaticMissionBlob":1}})";
    return options;
  }
  UnreadableBlobTest() : StaticMissionManagerTest(Stored(GetParam())) {}
};

TEST_P(UnreadableBlobTest, IsDroppedAndNothingCountsAsFought) {
  Start();
  Make();
  Initialize();
  EXPECT_TRUE(manager->SaveData().completed.empty());
  EXPECT_TRUE(manager->SaveData().healthByMission.empty());
  EXPECT_FALSE(manager->SharedData()->Data()->IsCompleted("Outpost"));
  const std::vector<int64_t> full = FullTroops();
  gameData->Marchless(2, 5, "camp_missions", 1.0F);
  EXPECT_FALSE(full.empty());
  EXPECT_EQ(Troops(manager->GetEnemies("Outpost")), full) << "no saved damage applies";
}

INSTANTIATE_TEST_SUITE_P(StoredTexts, UnreadableBlobTest,
                         ::testing::Values(std::string("not a record"), BlobText(std::string("\x0a\xff\xff\xff", 4))));

// Saved fractions apply only when there is one per enemy, each within 0 ... 1; otherwise the
// troop percentage does, and the bad record is logged.
class BadFractionsTest : public StaticMissionManagerTest {
 protected:
  BadFractionsTest()
      : StaticMissionManagerTest(WithBlob(Bytes({}, {{Hash("Outpost"), {0.25F, std::numeric_limits<float>::quiet_NaN()}},
                                                     {Hash("Lost"), {0.5F}}}))) {}
};

TEST_F(BadFractionsTest, FractionsOutsideTheRangeOrOfTheWrongCountFallBackToThePercentage) {
  LogLines log;
  Start();
  Make();
  Initialize();
  const auto full = FullTroops();
  EXPECT_EQ(Troops(manager->GetEnemies("Outpost")), (std::vector<int64_t>{full[0] / 2, full[1] / 2}));
  EXPECT_TRUE(log.Has("outside 0 ... 1"));
}

class QuarterFractionsTest : public StaticMissionManagerTest {
 protected:
  QuarterFractionsTest() : StaticMissionManagerTest(WithBlob(Bytes({}, {{Hash("Outpost"), {0.25F, 1.0F}}}))) {}
};

// Bo at level 3 leads 70 troops (the progression's troop limit): a quarter of them is 17.5,
// rounded up to 18; a whole fraction keeps 70.
TEST_F(QuarterFractionsTest, AQuarterIsRoundedUp) {
  Start();
  Make();
  Initialize();
  EXPECT_EQ(Troops(manager->GetEnemies("Outpost")), (std::vector<int64_t>{18, 70}));
}

// The battle: fought here, answered by the server; its outcome is recorded and the task gives the
// report. An error reply fails it and records nothing.
TEST_F(StaticMissionManagerTest, ABattleRecordsItsOutcomeOnceTheServerAnswers) {
  Start();
  Make();
  Initialize();
  auto battle = manager->DoBattle(PlayerArmy(), "Outpost");
  ASSERT_TRUE(harness.Finish(battle));
  ASSERT_EQ(battle->Exception(), nullptr) << battle->FailureReport();
  const auto report = std::dynamic_pointer_cast<CombatReport>(battle->Result());
  ASSERT_NE(report, nullptr);
  const auto requests = harness.protocol.Received("PerformMarchlessCombatNetRequest");
  ASSERT_EQ(requests.size(), 1U);
  const Json params = Json::parse(requests[0]["battleParams"].get<std::string>());
  EXPECT_EQ(params["optional"]["marchless"], 1);
  EXPECT_FALSE(params["optional"].contains("bounty"));
  ASSERT_FALSE(report->finalDefender.empty());
  EXPECT_EQ(report->finalDefender[0].playerId, 77);
  // The outcome is the report's surviving defenders.
  bool survivors = false;
  for (const auto& enemy : report->finalDefender[0].mercenaries) survivors = survivors || enemy.unit.amount > 0;
  EXPECT_EQ(manager->SharedData()->Data()->IsCompleted("Outpost"), !survivors);
  EXPECT_EQ(manager->SaveData().healthByMission.contains(OUTPOST), survivors);

  EXPECT_TRUE(manager->DoBattle(PlayerArmy(), "Nowhere")->IsFinished());
  EXPECT_NE(manager->DoBattle(PlayerArmy(), "Lost")->Exception(), nullptr);
}

TEST_F(StaticMissionManagerTest, AnErrorReplyFailsTheBattleAndRecordsNothing) {
  localserver::ArmiesOptions armies;
  armies.failing.insert("PerformMarchlessCombatNetRequest");
  Start(armies);
  Make();
  Initialize();
  auto battle = manager->DoBattle(PlayerArmy(), "Outpost");
  ASSERT_TRUE(harness.Finish(battle));
  EXPECT_NE(battle->Exception(), nullptr);
  EXPECT_TRUE(manager->SaveData().healthByMission.empty());
  EXPECT_TRUE(manager->SaveData().completed.empty());
  EXPECT_TRUE(telemetry->sent.empty());
  EXPECT_FALSE(manager->SaveQueued());
}

// A queued save is written at once when the service ends.
TEST_F(StaticMissionManagerTest, DisposeWritesAQueuedSave) {
  Start();
  Make();
  Initialize();
  EXPECT_FALSE(manager->UpdateEnemyTroops("Outpost", {Bo(3, 5), Bo(3, 0)}));
  EXPECT_TRUE(manager->SaveQueued());
  manager->Dispose();
  ASSERT_TRUE(harness.RunUntil([&] { return Writes("StaticMissionBlob") == 1; }));
  manager.reset();
  for (int i = 0; i < 25; ++i) harness.Frame();
  EXPECT_EQ(Writes("StaticMissionBlob"), 1U) << "the delayed save of the ended service does not run";
}

}  // namespace
}  // namespace vyk::quillon::missiontest
