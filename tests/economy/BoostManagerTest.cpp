/*
 * Checks how boost data from the server ends up in the shared boost record and in the numbers
 * computed from it. A scripted local server answers the boosts request and may push more messages
 * on the same connection; the manager turns them into the player, alliance and timed tables of a
 * record in the data center, and listeners there are told of changes. The tests read that record
 * back through BoostableUtil and ask the manager itself mainly about its expiry triggers. The last
 * test fills the tables from a player document instead, without running the manager's startup.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/core/BoostableUtil.h"
#include "economy/boosts/BoostManager.h"
#include "player/PlayerDocumentManager.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/ProductionScript.h"

namespace vyk::quillon {
namespace {

using boosts::BoostManager;
using economytest::FakeServerTime;
using Json = nlohmann::ordered_json;

// Builds the "$type" text of a message: the namespace and class, then a comma and the assembly
// name. Tag("ErrorNetResponse") starts with "VYK.Quillon.Network.ServerMessages.ErrorNetResponse".
std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

// A boost manager on a real connection to the local server with the production script.
class BoostManagerTest : public ::testing::Test {
 protected:
  // Runs the startup up to the first reply. Tests that script their own boosts reply do so before
  // calling this, and that one-time reply is used ahead of the production script installed here.
  void Start(localserver::ProductionOptions pOptions) {
    // The server and the manager share one fake clock, so start and end times mean the same on
    // both sides. The lambda holds its own shared pointer to it.
    pOptions.nowMs = [time = serverTime] { return time->nowMs; };
    localserver::ProductionScript(std::move(pOptions)).Install(harness.protocol);
    harness.Connect();
    manager = std::make_shared<BoostManager>(harness.taskRunner, harness.connection, harness.dataCenter, nullptr,
                                             serverTime, harness.mainLoop);
    // Registered before the startup routine begins; otherwise the announcement of the first reply
    // would be missed.
    harness.dataCenter->RegisterOnDataChanged<BoostSharedData>(
        BoostSharedData::KEY, library::Delegate<void(const std::shared_ptr<BoostSharedData>&)>(
                                  [this](const std::shared_ptr<BoostSharedData>&) { ++announced; }));
    routine = harness.mainLoop->StartRoutine(manager->InitializeManager());
    // A failed assertion inside this helper returns only from the helper, so the calling test
    // still goes on after it.
    ASSERT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); }));
  }
  std::shared_ptr<BoostSharedData> Record() { return BoostableUtil::GetBoostData(*harness.dataCenter); }

  // Declared before the harness, which takes its path during construction. Members are destroyed
  // in reverse, so the harness goes before the folder.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<FakeServerTime> serverTime = std::make_shared<FakeServerTime>();
  std::shared_ptr<BoostManager> manager;
  engine::Coroutine routine;
  int announced = 0;
};

TEST_F(BoostManagerTest, TheStartupReplyFillsThePlayerTableAndTheBoostedNumbersReadIt) {
  localserver::ProductionOptions options;
  // Each entry is id, additive amount and percent as a fraction: {1, 5, 0.5F} adds 5 and then 50
  // percent.
  options.boosts = {{1, 5, 0.5F}, {2, 0, 0.0F}, {3, -5, -0.1F}, {4, 1, 0.0F}};
  Start(options);
  auto record = Record();
  ASSERT_NE(record, nullptr) << "published under \"BoostSharedData\"";
  EXPECT_EQ(harness.dataCenter->FindContainer("BoostSharedData"), harness.dataCenter->FindContainer(BoostSharedData::KEY));
  EXPECT_EQ(record->PlayerBoosts().size(), 4U);
  EXPECT_GE(announced, 1);
  struct Case {
    int64_t value;
    int32_t id;
    int64_t byRecord;
  } cases[] = {
      {10, 1, 22},              // (10 + 5) * 1.5 = 22.5, truncated
      {16777217, 2, 16777216},  // single precision loses the unit
      {2, 3, -2},               // v = -3, -3 + 0.3 = -2.7, toward zero
      {16777217, 4, 16777216},  // 16777216.0f + 1.0f ties to the even 16777216: each part is single first
  };
  // The word Player selects the table the ids are looked up in. The cases cover truncation toward
  // zero and the 24 bits of precision of a float, beyond which 16777217 cannot be held.
  for (const auto& c : cases) {
    data::BoostableLong number(c.value, {c.id}, "Player");
    EXPECT_EQ(record->GetBoostedNumber(number), c.byRecord) << c.value;
  }
  // The same number and the same neutral boost as in the second case above, but with the boosts
  // handed over as a list. A double holds 16777217 exactly, so the unit survives.
  EXPECT_EQ(BoostableUtil::GetValue(data::BoostableLong(16777217, {2}, ""), {data::Boost(2, 0, 0.0F)}), 16777217)
      << "the list rule is double precision";
  EXPECT_EQ(record->GetBoostedNumber(data::BoostableInt(10, {1}, "Player")), 22);
  int64_t additive = 0;
  float percent = 0;
  // Sums over the ids: 5 - 5 = 0 and 0.5 - 0.1 = 0.4. Id 9 is not in the table and adds nothing.
  record->GetBoostedValues(data::BoostableInt(10, {1, 3, 9}, "Player"), additive, percent);
  EXPECT_EQ(additive, 0);
  EXPECT_FLOAT_EQ(percent, 0.4F);
}

TEST_F(BoostManagerTest, ATimedBoostExpiresOnTheClientClockAndTakesItsIdOutOfBothTables) {
  localserver::ProductionOptions options;
  // Both ids are in the player table as well as in a timed record, so an expiry has two places to
  // clean up.
  options.boosts = {{4, 0, 0.25F}, {5, 1, 0.0F}};
  options.timedBoosts = {{900, {4, 0, 0.25F}, 1999, 1000}, {901, {5, 1, 0.0F}, 60000, 60000}};
  Start(options);
  auto record = Record();
  ASSERT_EQ(record->GetTimedBoosts().size(), 2U);
  // The duration is cut to whole seconds, not rounded: 1999 / 1000 gives 1.
  EXPECT_FLOAT_EQ(record->GetTimedBoosts()[0].ElapsedTime().Total(), 1.0F) << "1,999 ms is 1 s";
  EXPECT_EQ(manager->TimedBoostCachedExpirationDates().size(), 2U);
  // Taken after the startup, so the check below counts only what the expiry announces.
  const int before = announced;
  ASSERT_TRUE(harness.RunUntil([&] { return record->GetTimedBoosts().size() == 1; }, 30));
  EXPECT_FALSE(record->PlayerBoosts().contains(4));
  EXPECT_TRUE(record->PlayerBoosts().contains(5)) << "the running one stays";
  EXPECT_EQ(announced, before + 1);
  EXPECT_EQ(manager->TimedBoostCachedExpirationDates().count(4), 0U);
  // With id 4 still in the table this would be 125; the plain 100 shows that the boosted number
  // follows the expiry.
  EXPECT_EQ(record->GetBoostedNumber(data::BoostableInt(100, {4}, "Player")), 100);
}

TEST_F(BoostManagerTest, PushesMergeDeltasAndReplaceTheAllianceTable_AMalformedPushChangesNothing) {
  // Id 1 starts with additive 1 and the delta carries 7. Expecting 7 later, and not 8, tells
  // replacing apart from adding.
  const Json deltas = {{"$type", Tag("BoostsUpdatedNetResponse")},
                       {"deltas", Json::array({{{"id", 1}, {"additive", 7}, {"percent", 0.0}}})}};
  // Alliance boosts arrive as a dictionary with the id as a text key, while the player's boosts
  // arrive as an array.
  const Json alliance = {{"$type", Tag("UpdateAllianceDataNetPush")},
                         {"alliance", {{"boosts", {{"8", {{"id", 8}, {"additive", 2}, {"percent", 0.0}}}}}}}};
  const Json empty = {{"$type", Tag("UpdateAllianceDataNetPush")}, {"alliance", nullptr}};
  // One request sets off the reply and then the three pushes in this order. The push without an
  // alliance comes last, so there is a filled table for it to leave alone.
  harness.protocol.Script("GetBoostsNetRequest",
                          {localserver::ScriptedAction::Reply({{"$type", Tag("GetBoostsNetResponse")},
                                                               {"boosts", Json::array({{{"id", 1}, {"additive", 1}, {"percent", 0.0}},
                                                                                       {{"id", 2}, {"additive", 2}, {"percent", 0.0}}})}}),
                           localserver::ScriptedAction::Push(deltas), localserver::ScriptedAction::Push(alliance),
                           localserver::ScriptedAction::Push(empty)},
                          localserver::GameProtocol::Use::Once);
  Start({});
  auto record = Record();
  ASSERT_TRUE(harness.RunUntil([&] { return record->AllianceBoosts().contains(8); }, 100));
  // The condition never holds, so this simply keeps the loop running for a while to let the last
  // push arrive. Its result is ignored on purpose.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(record->PlayerBoosts().at(1).additive, 7) << "the delta replaced id 1";
  EXPECT_EQ(record->PlayerBoosts().at(2).additive, 2) << "the other entry stays";
  EXPECT_EQ(record->AllianceBoosts().size(), 1U) << "the push without alliance left the table";
  // The table name Alliance makes id 8 count: 0 + 2 = 2.
  EXPECT_EQ(record->GetBoostedNumber(data::BoostableInt(0, {8}, "Alliance")), 2);
}

// Two timed records of one boost id share one trigger, armed for the later record; when it fires
// only the finished record goes. An alliance push with an empty dictionary empties the alliance
// table and is announced.
TEST_F(BoostManagerTest, OneTriggerPerBoostIdAndPushesWithoutTimedBoostsOrAllianceBoosts) {
  // Read from the same fake clock that the manager gets, so the end times below lie 60 s and 5 s
  // ahead of the manager's own time.
  const int64_t now = serverTime->nowMs;
  // Builds one timed record. The boost id is fixed at 4, so the records made here differ only in
  // item and times and have to share a trigger.
  const auto timed = [](int32_t pItem, int64_t pStart, int64_t pEnd) {
    return Json{{"itemId", pItem}, {"startTime", pStart}, {"endTime", pEnd},
                {"boostData", {{"id", 4}, {"additive", 0}, {"percent", 0.25}}}};
  };
  const Json deltas = {{"$type", Tag("BoostsUpdatedNetResponse")},
                       {"deltas", Json::array({{{"id", 9}, {"additive", 3}, {"percent", 0.0}}})}};
  const Json alliance = {{"$type", Tag("UpdateAllianceDataNetPush")},
                         {"alliance", {{"boosts", {{"8", {{"id", 8}, {"additive", 2}, {"percent", 0.0}}}}}}}};
  // An empty dictionary is a real update and clears the table, unlike the null alliance in the
  // previous test, which leaves it as it was.
  const Json emptied = {{"$type", Tag("UpdateAllianceDataNetPush")}, {"alliance", {{"boosts", Json::object()}}}};
  harness.protocol.Script(
      "GetBoostsNetRequest",
      {localserver::ScriptedAction::Reply({{"$type", Tag("GetBoostsNetResponse")},
                                           {"boosts", Json::array({{{"id", 4}, {"additive", 0}, {"percent", 0.25}}})},
                                           {"temporaryBoosts", Json::array({timed(1, now, now + 60'000), timed(2, now, now + 5'000)})}}),
       localserver::ScriptedAction::Push(deltas), localserver::ScriptedAction::Push(alliance),
       localserver::ScriptedAction::Push(emptied)},
      localserver::GameProtocol::Use::Once);
  Start({});
  auto record = Record();
  ASSERT_EQ(record->GetTimedBoosts().size(), 2U);
  EXPECT_EQ(manager->TimedBoostCachedExpirationDates().size(), 1U) << "one trigger for the boost id";
  // The later record ends after 5 s: its trigger fires and takes only that record and the id.
  ASSERT_TRUE(harness.RunUntil([&] { return record->GetTimedBoosts().size() == 1; }, 200));
  // 60,000 ms make 60 s, which identifies the remaining record as item 1.
  EXPECT_FLOAT_EQ(record->GetTimedBoosts()[0].ElapsedTime().Total(), 60.0F) << "the running record stays";
  EXPECT_FALSE(record->PlayerBoosts().contains(4));
  EXPECT_TRUE(manager->TimedBoostCachedExpirationDates().empty());
  // The pushes came with the reply: the alliance table took id 8, then the empty dictionary.
  EXPECT_GE(announced, 4) << "the reply, the three pushes";
  EXPECT_TRUE(record->AllianceBoosts().empty()) << "an empty alliance dictionary empties the table";
}

TEST_F(BoostManagerTest, AnErrorReplyEndsTheStartupAndFailsAFreshRequest_TheTablesStay) {
  localserver::ProductionOptions options;
  options.boosts = {{1, 5, 0.0F}};
  Start(options);
  EXPECT_EQ(Record()->PlayerBoosts().size(), 1U);
  // Scripted after the startup and for one use, so it meets the next request only; the one after
  // that gets the production answer again.
  harness.protocol.Script("GetBoostsNetRequest",
                          {localserver::ScriptedAction::Reply({{"$type", Tag("ErrorNetResponse")},
                                                               {"errorCode", 500},
                                                               {"errorMsg", "NO"},
                                                               {"clazz", "GetBoostsNetRequest"}})},
                          localserver::GameProtocol::Use::Once);
  auto task = manager->GetUpdatedBoosts();
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_NE(task->Exception(), nullptr);
  // The failed request must not empty what the startup filled in.
  EXPECT_EQ(Record()->PlayerBoosts().size(), 1U);

  auto fresh = manager->GetUpdatedBoosts();
  ASSERT_TRUE(harness.Finish(fresh));
  // Checked before Result is read, because a failed task has no list to offer.
  ASSERT_EQ(fresh->Exception(), nullptr);
  ASSERT_EQ(fresh->Result().size(), 1U);
  EXPECT_EQ(fresh->Result()[0].additive, 5);
}

TEST(BoostManagerStartupTest, AFailedStartupRequestStillFinishesInitialization) {
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  localserver::ProductionOptions options;
  // Makes the production script fail the startup request. The test sets up its own harness because
  // it needs neither the clock hook nor the listener of the fixture.
  options.failing = {"GetBoostsNetRequest"};
  localserver::ProductionScript(options).Install(harness.protocol);
  harness.Connect();
  auto manager = std::make_shared<BoostManager>(harness.taskRunner, harness.connection, harness.dataCenter, nullptr,
                                                std::make_shared<FakeServerTime>(), harness.mainLoop);
  auto routine = harness.mainLoop->StartRoutine(manager->InitializeManager());
  ASSERT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); }));
  // The record exists and is empty, so code that reads boosts after a failed startup finds a table
  // and not a null pointer.
  EXPECT_TRUE(BoostableUtil::GetBoostData(*harness.dataCenter)->PlayerBoosts().empty());
  manager->ResetManager();
  // A reset takes back the initialized state, which the failed request had not prevented.
  EXPECT_FALSE(manager->IsInitialized());
}

// The boosts section of a player document served by the local server: each id keeps its low 32
// bits (read as signed), the player table is emptied first, the alliance table replaced.
TEST(BoostManagerDocumentTest, TheDocumentsBoostSectionFillsBothTablesWithTheLowBitsOfEachId) {
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  harness.Connect();
  auto document = localserver::GameProtocol::SamplePlayerDocument();
  // The section is optional in the document and has to be created before its two lists can be
  // assigned.
  document.boosts.emplace();
  const auto boost = [](int64_t pId, int64_t pAdditive, float pPercent) {
    network::playerdocument::protobuf::BoostDataDTOProto record;
    record.id = pId;
    record.additive = pAdditive;
    record.percent = pPercent;
    return record;
  };
  // The low 32 bits decide: 0x100000005 keeps 5, and 2147483648 is 0x80000000, which reads as the
  // smallest signed value. -7 fits and stays -7.
  document.boosts->playerBoosts = {boost(0x100000005, 3, 0.5F), boost(2147483648, 1, 0.0F), boost(-7, 0, 0.25F)};
  document.boosts->allianceBoosts = {boost(-4294967287, 4, 0.0F)};  // 0xFFFF_FFFF_0000_0009
  harness.protocol.Script("PlayerDocumentNetRequest", {localserver::ScriptedAction::ReplyDocument(document)},
                          localserver::GameProtocol::Use::Once);
  auto documents = std::make_shared<PlayerDocumentManager>(harness.connection, harness.taskRunner, *harness.dataCenter);
  // Asks for the boosts section alone and waits for it, because the update further down reads the
  // document already held by the document manager.
  auto fetched = documents->UpdateDocument(std::vector<std::string>{"boosts"});
  ASSERT_TRUE(harness.Finish(fetched));
  ASSERT_EQ(fetched->Exception(), nullptr);

  // InitializeManager is not called here, so no boosts request is made and the tables can be
  // filled only from the document.
  auto manager = std::make_shared<BoostManager>(harness.taskRunner, harness.connection, harness.dataCenter, documents,
                                                std::make_shared<FakeServerTime>(), harness.mainLoop);
  auto record = BoostableUtil::GetBoostData(*harness.dataCenter);
  int announced = 0;
  // Registered before the update call, so the counter sees whatever that call announces.
  harness.dataCenter->RegisterOnDataChanged<BoostSharedData>(
      BoostSharedData::KEY,
      library::Delegate<void(const std::shared_ptr<BoostSharedData>&)>([&](const std::shared_ptr<BoostSharedData>&) {
        ++announced;
      }));
  manager->UpdatePlayerBoostsFromPlayerDoc();
  ASSERT_EQ(record->PlayerBoosts().size(), 3U);
  EXPECT_EQ(record->PlayerBoosts().at(5), data::Boost(5, 3, 0.5F)) << "0x1_0000_0005 keeps 5";
  EXPECT_EQ(record->PlayerBoosts().at(INT32_MIN), data::Boost(INT32_MIN, 1, 0.0F)) << "2^31 reads as -2^31";
  EXPECT_EQ(record->PlayerBoosts().at(-7), data::Boost(-7, 0, 0.25F));
  ASSERT_EQ(record->AllianceBoosts().size(), 1U);
  EXPECT_EQ(record->AllianceBoosts().at(9), data::Boost(9, 4, 0.0F));
  // Two tables change but listeners are told once, so they never see a state where only one of
  // them is new.
  EXPECT_EQ(announced, 1);
  documents->Dispose();
}

}  // namespace
}  // namespace vyk::quillon
