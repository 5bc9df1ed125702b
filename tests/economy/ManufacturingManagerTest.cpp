/*
 * Follows manufacturing queues through their whole life against a local server: loaded from the
 * player document or pushed after a start, counted down frame by frame, then completed, sped up or
 * reset. The manager keeps the queues in the shared record that Record fetches from the data
 * center, keyed by ids such as building_slot_12. Successful starts are observed through the
 * objectives fake, and completions through a notification listener that fills a vector. A test
 * must fill the document and the script options before Start, because the manager is built and
 * initialised there.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/NotificationCenter.h"
#include "economy/production/ManufacturingManager.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/ProductionScript.h"

namespace vyk::quillon {
namespace {

using namespace manufacturing;
using economytest::FakeBuilding;
using economytest::FakeObjectives;
using economytest::FakePlayerBase;
using economytest::FakePlayerDocument;
using economytest::FakeServerTime;
using economytest::ShopGameData;
using Json = nlohmann::ordered_json;
using PlayerDoc = network::playerdocument::protobuf::PlayerBaseDocumentDTOProto;

// A manufacturing manager on a real connection to the local server, with a barracks of unique
// id 12 on slot 12 and the objectives, base and document fakes.
class ManufacturingManagerTest : public ::testing::Test {
 protected:
  // The listener is registered before InitializeInventory, so a queue that is already over when it
  // is loaded cannot complete unheard. The options are moved into the script, so later changes to
  // a test's own copy have no effect on the server.
  void Start(localserver::ProductionOptions pOptions = {}) {
    localserver::ProductionScript(std::move(pOptions)).Install(harness.protocol);
    harness.Connect();
    base->buildings.push_back(std::make_shared<FakeBuilding>(ShopGameData::BARRACKS, 1, 12, 12));
    harness.dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::KEY,
                                                                  std::shared_ptr<PlayerBaseSharedData>(base));
    manager = std::make_shared<ManufacturingManager>(notifications, harness.mainLoop, harness.connection,
                                                     harness.dataCenter, objectives, std::make_shared<ShopGameData>(),
                                                     base, document, serverTime);
    notifications->AddListener(ManufacturingNotifications::MANUFACTURING_COMPLETE, completeListener);
    manager->InitializeInventory();
  }
  std::shared_ptr<ManufacturingSharedData> Record() {
    return harness.dataCenter->GetData<ManufacturingSharedData>(ManufacturingSharedData::KEY);
  }
  // Builds a document queue whose end is pStart plus pTotal, both in milliseconds. The obtainable
  // is an optional member and must be emplaced before its fields are written. Its values 3, 1 and
  // 4 come back as type, subtype and amount in the completion notification.
  static network::playerdocument::protobuf::ManufacturingDataDTOProto Queue(const std::string& pId, int64_t pStart,
                                                                             int64_t pTotal) {
    network::playerdocument::protobuf::ManufacturingDataDTOProto queue;
    queue.manufacturingId = pId;
    queue.startTime = pStart;
    queue.totalTimeInMs = pTotal;
    queue.manufacturingObtainable.emplace();
    queue.manufacturingObtainable->mainType = 3;
    queue.manufacturingObtainable->subType = 1;
    queue.manufacturingObtainable->quantity = 4;
    return queue;
  }

  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<library::INotificationCenter> notifications = std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::shared_ptr<FakeObjectives> objectives = std::make_shared<FakeObjectives>();
  std::shared_ptr<FakePlayerBase> base = std::make_shared<FakePlayerBase>();
  std::shared_ptr<FakePlayerDocument> document = std::make_shared<FakePlayerDocument>();
  std::shared_ptr<FakeServerTime> serverTime = std::make_shared<FakeServerTime>();
  std::shared_ptr<ManufacturingManager> manager;
  std::vector<std::tuple<std::string, int32_t, int32_t, int64_t>> completed;
  // Flattens the notification into a tuple so that tests can compare id, type, subtype and amount
  // in one go. It captures this and writes to the vector declared just above it, which is
  // therefore destroyed after the listener.
  library::NotifyDelegate<std::string, library::ValueDictionaryPtr, int64_t> completeListener{
      [this](std::string pId, library::ValueDictionaryPtr pKind, int64_t pAmount) {
        completed.emplace_back(pId, pKind->at("obtainableType").ToInt32(), pKind->at("obtainableSubType").ToInt32(), pAmount);
      }};
};

TEST(ManufacturingUtilTest, BuildingIdsAndTheirSlots) {
  EXPECT_EQ(ManufacturingUtil::GetIdForBuildingAtSlot(12), "building_slot_12");
  // Zero is the answer for an id that yields no slot: no digits, a number too large for int32_t,
  // or a prefix that does not stand at the very start. A negative number still parses, so
  // building_slot_-3 gives -3.
  struct Case {
    const char* id;
    int32_t slot;
  } cases[] = {{"building_slot_12", 12}, {"building_slot_x", 0}, {"building_slot_", 0},
               {"building_slot_99999999999", 0}, {"xbuilding_slot_7", 0}, {"building_slot_-3", -3}};
  for (const auto& c : cases) EXPECT_EQ(ManufacturingUtil::GetSlotIdFromManufacturingID(c.id), c.slot) << c.id;
  EXPECT_TRUE(ManufacturingUtil::IsBuildingManufacturingId("building_slot_4"));
  EXPECT_FALSE(ManufacturingUtil::IsBuildingManufacturingId("research_4"));
}

TEST_F(ManufacturingManagerTest, DocumentQueuesEndingInThePastCompleteInTheFirstFrameWithOneFinishRequest) {
  document->document = std::make_shared<PlayerDoc>();
  document->document->manufacturing.emplace();
  auto& queues = document->document->manufacturing->manufacturingQueues;
  // Taken once from the fake server time, so the offsets below are exact: the first three queues
  // ended 5, 4 and 3 seconds ago, and the fourth has a full 60 seconds left.
  const int64_t now = serverTime->nowMs;
  queues.push_back(Queue("building_slot_1", now - 10'000, 5'000));
  queues.push_back(Queue("building_slot_2", now - 10'000, 6'000));
  queues.push_back(Queue("building_slot_3", now - 10'000, 7'000));
  queues.push_back(Queue("building_slot_4", now, 60'000));
  // Start plus total would overflow int64_t here. A wrapped sum would be negative and make the
  // queue look long finished, whereas a saturated one lies in the far future.
  queues.push_back(Queue("building_slot_5", std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()));
  Start();
  // Loading alone removes nothing: the three ended queues are still in the table, and the frame
  // below completes them.
  ASSERT_EQ(Record()->GetAllManufacturing().size(), 5U);
  EXPECT_TRUE(Record()->GetManufacturing("building_slot_1")->RemainingTime().IsFinished());
  EXPECT_FALSE(Record()->GetManufacturing("building_slot_5")->RemainingTime().IsFinished()) << "the sum saturates";

  harness.Frame();
  ASSERT_EQ(completed.size(), 3U);
  EXPECT_EQ(std::get<0>(completed[0]), "building_slot_1");
  EXPECT_EQ(std::get<0>(completed[2]), "building_slot_3");
  EXPECT_EQ(completed[0], std::make_tuple(std::string("building_slot_1"), 3, 1, int64_t{4}));
  EXPECT_TRUE(objectives->raised.empty()) << "a completion raises no objective event";
  EXPECT_EQ(Record()->GetAllManufacturing().size(), 2U);
  ASSERT_TRUE(harness.WaitForRequests(1, "FinishManufacturingsNetRequest"));
  // Keeps pumping after the first request has arrived, so that a second or third one, sent per
  // queue instead of for the batch, would be counted.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(harness.protocol.Received("FinishManufacturingsNetRequest").size(), 1U);
}

TEST_F(ManufacturingManagerTest, AStartReportsTheCostOnSuccessAndItsPushedQueueCompletesLocally) {
  localserver::ProductionOptions options;
  // One second per piece makes the queue of five pieces last five seconds, short enough to run out
  // within this test.
  options.secondsPerPiece = 1;
  Start(options);
  auto task = manager->StartManufacturingForBuilding(12, 0, 5);
  ASSERT_TRUE(harness.Finish(task));
  ASSERT_EQ(task->Exception(), nullptr);
  ASSERT_EQ(objectives->raised.size(), 1U);
  const auto& report = objectives->raised[0];
  EXPECT_EQ(report.name, "Manufacture");
  EXPECT_EQ(report.progress, 5);
  // The target carries the whole order: type 3, subtype 1 and the ordered amount of 5, not the
  // amount of a single piece.
  EXPECT_EQ(*report.target.Unbox<data::Obtainable>(), (data::Obtainable{3, 1, 5}));
  ASSERT_NE(report.cost.AsList(), nullptr);
  ASSERT_EQ(report.cost.AsList()->size(), 1U);
  EXPECT_EQ(*report.cost.AsList()->at(0).Unbox<data::Obtainable>(), (data::Obtainable{2, 5, 15})) << "3 per order x 5";
  EXPECT_EQ(objectives->context.Depth(), 1U) << "the step is closed";

  // The queue comes in a push of its own and not with the reply, so a finished start task does not
  // yet mean that the record exists.
  ASSERT_TRUE(harness.RunUntil([&] { return Record()->GetManufacturing("building_slot_12") != nullptr; }));
  const auto queue = Record()->GetManufacturing("building_slot_12");
  EXPECT_FLOAT_EQ(queue->RemainingTime().Total(), 5.0F);
  EXPECT_EQ(queue->TimerId(), 1201);
  // No speed-up is sent, so the local countdown alone ends the queue. The explicit limit of 100
  // leaves room for its five seconds.
  ASSERT_TRUE(harness.RunUntil([&] { return !completed.empty(); }, 100));
  EXPECT_EQ(completed[0], std::make_tuple(std::string("building_slot_12"), 3, 1, int64_t{5}));
  // The client announces the completion to the server after finding it locally.
  ASSERT_TRUE(harness.WaitForRequests(1, "FinishManufacturingsNetRequest"));
}

TEST_F(ManufacturingManagerTest, AFailedStartReportsNothingAndLeavesTheTable) {
  localserver::ProductionOptions options;
  options.failing = {"StartManufacturingForBuildingNetRequest", "StartInstantManufacturingForBuildingNetRequest"};
  Start(options);
  // Both starts are issued before either is awaited, so two failing requests are under way
  // together.
  auto task = manager->StartManufacturingForBuilding(12, 0, 5);
  auto instant = manager->StartInstantManufacturingForBuilding(12, 0, 2);
  ASSERT_TRUE(harness.Finish(task));
  ASSERT_TRUE(harness.Finish(instant));
  EXPECT_NE(task->Exception(), nullptr);
  EXPECT_NE(instant->Exception(), nullptr);
  // A queue pushed in spite of the error would arrive after the replies, so some more pumping is
  // needed before the table can be called empty.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_TRUE(objectives->raised.empty());
  EXPECT_TRUE(completed.empty());
  EXPECT_TRUE(Record()->GetAllManufacturing().empty());
}

TEST_F(ManufacturingManagerTest, AnInstantStartReportsThePremiumCostAndCompletes_AnUnknownBuildingFailsItsTask) {
  Start();
  auto instant = manager->StartInstantManufacturingForBuilding(12, 0, 2);
  ASSERT_TRUE(harness.Finish(instant));
  ASSERT_EQ(instant->Exception(), nullptr);
  ASSERT_EQ(objectives->raised.size(), 1U);
  // The instant order reports its premium price in place of the regular one: 20 for two pieces, or
  // 10 each.
  EXPECT_EQ(*objectives->raised[0].cost.AsList()->at(0).Unbox<data::Obtainable>(), (data::Obtainable{1, 0, 20}));
  // No pumping is needed after the task has finished: the completion is notified by then, without
  // waiting for a countdown.
  ASSERT_EQ(completed.size(), 1U);
  EXPECT_EQ(completed[0], std::make_tuple(std::string("building_slot_12"), 3, 1, int64_t{2}));

  // Building 77 is not in the base and index 9 is not among the barracks' merchandise. Both
  // mistakes come back through the returned task and not as an exception thrown at the caller, and
  // neither adds a report or a completion to the one already counted.
  auto unknown = manager->StartInstantManufacturingForBuilding(77, 0, 2);
  auto unknownIndex = manager->StartInstantManufacturingForBuilding(12, 9, 2);
  ASSERT_TRUE(harness.Finish(unknown));
  ASSERT_TRUE(harness.Finish(unknownIndex));
  EXPECT_NE(unknown->Exception(), nullptr);
  EXPECT_NE(unknownIndex->Exception(), nullptr);
  EXPECT_EQ(objectives->raised.size(), 1U);
  EXPECT_EQ(completed.size(), 1U);
}

TEST_F(ManufacturingManagerTest, SpeedUps_TheAnsweredMillisecondsBecomeTheRemainingSecondsOfTheSameTotal) {
  localserver::ProductionOptions options;
  options.secondsPerPiece = 100;
  // 90'500 ms is 90.5 s, so the half second shows whether the conversion keeps fractions.
  options.speedUpRemainingMs = 90'500;
  Start(options);
  ASSERT_TRUE(harness.Finish(manager->StartManufacturingForBuilding(12, 0, 1)));
  ASSERT_TRUE(harness.RunUntil([&] { return Record()->GetManufacturing("building_slot_12") != nullptr; }));
  library::OrderedMap<int32_t, int64_t> items;
  items.insert_or_assign(501, int64_t{1});
  auto speedUp = manager->SpeedUpManufacturingWithItems("building_slot_12", items);
  ASSERT_TRUE(harness.Finish(speedUp));
  ASSERT_EQ(speedUp->Exception(), nullptr);
  const auto queue = Record()->GetManufacturing("building_slot_12");
  ASSERT_NE(queue, nullptr);
  EXPECT_FLOAT_EQ(queue->RemainingTime().Total(), 100.0F);
  // The countdown goes on while the reply is processed, so the value may already be slightly below
  // 90.5. The total has to stay at 100, or progress measured against it would jump.
  EXPECT_NEAR(queue->RemainingTime().Remaining(), 90.5F, 0.2F);
}

TEST_F(ManufacturingManagerTest, SpeedUps_ItemsRewriteTheCountdownAndPremiumRemovesWithoutNotification) {
  localserver::ProductionOptions options;
  options.secondsPerPiece = 100;
  Start(options);
  ASSERT_TRUE(harness.Finish(manager->StartManufacturingForBuilding(12, 0, 1)));
  ASSERT_TRUE(harness.RunUntil([&] { return Record()->GetManufacturing("building_slot_12") != nullptr; }));
  // Held across the speed-up to prove that the record is rewritten in place. Code that keeps such
  // a pointer goes on seeing the current countdown.
  const auto queue = Record()->GetManufacturing("building_slot_12");

  library::OrderedMap<int32_t, int64_t> items;
  items.insert_or_assign(501, int64_t{2});
  auto speedUp = manager->SpeedUpManufacturingWithItems("building_slot_12", items);
  ASSERT_TRUE(harness.Finish(speedUp));
  ASSERT_EQ(speedUp->Exception(), nullptr);
  EXPECT_EQ(Record()->GetManufacturing("building_slot_12"), queue) << "the same record object";
  EXPECT_FLOAT_EQ(queue->RemainingTime().Total(), 100.0F);
  const auto sent = harness.protocol.Received("SpeedUpManufacturingWithItemsNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  // The item id is an integer key in the map but becomes a string key in the JSON object.
  EXPECT_EQ(sent[0]["speedUpItems"]["501"], 2);
  // The script answers a remaining time of 0: the next frame completes the queue.
  ASSERT_TRUE(harness.RunUntil([&] { return !completed.empty(); }, 5));

  // The first queue left the table when it completed, so the same id can be used again and the
  // wait below sees the second queue.
  ASSERT_TRUE(harness.Finish(manager->StartManufacturingForBuilding(12, 0, 1)));
  ASSERT_TRUE(harness.RunUntil([&] { return Record()->GetManufacturing("building_slot_12") != nullptr; }));
  auto premium = manager->SpeedUpManufacturingWithPremium("building_slot_12");
  ASSERT_TRUE(harness.Finish(premium));
  ASSERT_EQ(premium->Exception(), nullptr);
  // The record is gone as soon as the premium task has finished, with no frame needed to notice an
  // ended countdown.
  EXPECT_EQ(Record()->GetManufacturing("building_slot_12"), nullptr);
  harness.RunUntil([] { return false; }, 5);
  // The one entry is the earlier completion by items. Listeners that need to know about a premium
  // finish cannot rely on the notification.
  EXPECT_EQ(completed.size(), 1U) << "no notification for a premium finish";

  auto gone = manager->SpeedUpManufacturingWithItems("building_slot_12", items);
  ASSERT_TRUE(harness.Finish(gone));
  EXPECT_NE(gone->Exception(), nullptr) << "the queue is no longer there";
}

TEST_F(ManufacturingManagerTest, ErrorRepliesFailSpeedUpsAndLeaveTheTable) {
  localserver::ProductionOptions options;
  options.secondsPerPiece = 100;
  options.failing = {"SpeedUpManufacturingWithItemsNetRequest", "SpeedUpManufacturingsWithPremiumNetRequest"};
  Start(options);
  ASSERT_TRUE(harness.Finish(manager->StartManufacturingForBuilding(12, 0, 1)));
  ASSERT_TRUE(harness.RunUntil([&] { return Record()->GetManufacturing("building_slot_12") != nullptr; }));
  // An empty item map does not matter here, because the script refuses the request by its name.
  auto items = manager->SpeedUpManufacturingWithItems("building_slot_12", {});
  auto premium = manager->SpeedUpManufacturingWithPremium("building_slot_12");
  ASSERT_TRUE(harness.Finish(items));
  ASSERT_TRUE(harness.Finish(premium));
  EXPECT_NE(items->Exception(), nullptr);
  EXPECT_NE(premium->Exception(), nullptr);
  ASSERT_NE(Record()->GetManufacturing("building_slot_12"), nullptr);
  // Both refused requests left the countdown alone: it is still close to its original 100 seconds,
  // neither zeroed nor removed.
  EXPECT_GT(Record()->GetManufacturing("building_slot_12")->RemainingTime().Remaining(), 90.0F);
}

TEST_F(ManufacturingManagerTest, APushNamingAKnownIdKeepsTheRecordAndResetEmptiesTheTable) {
  localserver::ProductionOptions options;
  options.secondsPerPiece = 100;
  Start(options);
  ASSERT_TRUE(harness.Finish(manager->StartManufacturingForBuilding(12, 0, 1)));
  ASSERT_TRUE(harness.RunUntil([&] { return Record()->GetManufacturing("building_slot_12") != nullptr; }));
  const auto first = Record()->GetManufacturing("building_slot_12");
  ASSERT_TRUE(harness.Finish(manager->StartManufacturingForBuilding(12, 0, 3)));
  // The record already exists, so waiting for a non-null lookup would succeed at once. The changed
  // amount is what shows that the second push has been applied.
  ASSERT_TRUE(harness.RunUntil([&] { return first->ManufacturingObtainable().Amount == 3; }));
  EXPECT_EQ(Record()->GetManufacturing("building_slot_12"), first);
  // The second order replaces the first and is not added to it: three pieces at 100 seconds give
  // 300, where a sum would give 400.
  EXPECT_FLOAT_EQ(first->RemainingTime().Total(), 300.0F);
  // Reset clears the table without removing the container, so Record can still be read afterwards.
  manager->ResetManager();
  EXPECT_TRUE(Record()->GetAllManufacturing().empty());
  EXPECT_FALSE(manager->IsInitialized());
}

}  // namespace
}  // namespace vyk::quillon
