/*
 * Drives the research service against a scripted local server and checks the levels, the queue
 * state, the notifications and the requests that result. State reaches the service in three ways:
 * from the player document read at start, from replies to requests sent over the loopback
 * connection, and from reply objects handed straight to its handlers. Results are read back
 * through the shared record in the data center, while the fixture collects notifications and
 * counts data changes. Time moves only when the harness runs frames, so a research that is due
 * stays unfinished until a frame has passed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "economy/inventory/TransactionUtil.h"
#include "economy/research/TechManager.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/economy/InventoryTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/EconomyScript.h"

namespace vyk::quillon {
namespace {

using economytest::EconomyGameData;
using economytest::FakeObjectives;
using economytest::FakePlayerDocument;
using economytest::FakeServerTime;
using PlayerDoc = network::playerdocument::protobuf::PlayerBaseDocumentDTOProto;
using namespace network::servermessages;

// The research service on a real connection to the local server's economy script, on the
// engine's clock.
class TechManagerTest : public ::testing::Test {
 protected:
  // The document and the script options must be ready before this call, because initializing the
  // manager loads the document at once. The listeners are registered before InitializeManager so
  // that the change announced by that first load is counted too.
  void Start(localserver::EconomyOptions pOptions = {}) {
    localserver::EconomyScript(std::move(pOptions)).Install(harness.protocol);
    harness.Connect();
    manager = std::make_shared<TechManager>(harness.connection, gameData, harness.dataCenter, objectives, harness.mainLoop,
                                            harness.taskRunner, document, serverTime, notifications);
    notifications->AddListener(PlayerBaseNotifications::TECH_RESEARCH_UPDATED,
                               library::NotifyDelegate<UserTechInfo>([this](UserTechInfo p) { updated.push_back(p); }));
    harness.dataCenter->RegisterOnDataChanged<TechSharedData>(
        TechSharedData::KEY, library::DataContainer<TechSharedData>::Callback([this](const std::shared_ptr<TechSharedData>&) { ++changes; }));
    manager->InitializeManager();
  }
  // Looks the record up afresh on each call, so a test can compare the result with a pointer it
  // took earlier.
  std::shared_ptr<TechSharedData> Techs() { return harness.dataCenter->GetData<TechSharedData>(TechSharedData::KEY); }
  size_t Flushes() { return harness.protocol.Received("PlayerDocFlushNetRequest").size(); }
  // pLevel is the level reached at the end, not the current one: an entry with level 3 that still
  // runs is shown as level 2. pCompletion is an absolute moment in server milliseconds, which is
  // why callers build it from serverTime->nowMs.
  static network::playerdocument::protobuf::TechInstanceDTOProto Entry(int32_t pId, int32_t pLevel, int64_t pCompletion) {
    network::playerdocument::protobuf::TechInstanceDTOProto entry;
    entry.techId = pId;
    entry.levelWhenDone = pLevel;
    entry.completionTime = pCompletion;
    return entry;
  }

  playertest::TempFolder folder;
  // Needs folder.path, so the folder is declared first; members are destroyed in reverse order,
  // and the folder therefore outlives the harness.
  playertest::LoopbackHarness harness{folder.path};
  // Takes the harness's heartbeat and so has to stay below the harness.
  std::shared_ptr<library::INotificationCenter> notifications = std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::shared_ptr<EconomyGameData> gameData = std::make_shared<EconomyGameData>();
  std::shared_ptr<FakeObjectives> objectives = std::make_shared<FakeObjectives>();
  std::shared_ptr<FakePlayerDocument> document = std::make_shared<FakePlayerDocument>();
  std::shared_ptr<FakeServerTime> serverTime = std::make_shared<FakeServerTime>();
  std::shared_ptr<TechManager> manager;
  std::vector<UserTechInfo> updated;
  int changes = 0;
};

TEST_F(TechManagerTest, TheDocumentLoadsLevelsAndAResearchEndingNowCompletesWithOneFlush) {
  document->document = std::make_shared<PlayerDoc>();
  document->document->userId = 77;
  auto& techs = document->document->tech.emplace().techList;
  // A moment equal to the current one still loads as running, one level below the target. Only the
  // next frame raises it, so the load itself sends no flush for it.
  techs.push_back(Entry(EconomyGameData::TECH, 2, serverTime->nowMs));           // ends now
  techs.push_back(Entry(EconomyGameData::TECH_TWO, 1, serverTime->nowMs - 5000));  // done
  techs.push_back(Entry(9, 3, serverTime->nowMs + 60'000));                        // runs a minute
  Start();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Techs()->GetUserTech(EconomyGameData::TECH)->Level, 1) << "ends now: levelWhenDone - 1";
  EXPECT_EQ(Techs()->GetUserTech(EconomyGameData::TECH_TWO)->Level, 1);
  EXPECT_EQ(Techs()->GetUserTech(9)->Level, 2);
  EXPECT_EQ(Techs()->GetUserTech(9)->UserId, 77);
  EXPECT_TRUE(manager->IsTechQueueBusy());
  // The count is 0 while research 9 keeps the queue busy; the next test expects 1 once the queue
  // is free.
  EXPECT_EQ(manager->GetCountForType("Noticeable.CanResearch"), 0);

  // This frame completes the research that was due at load. Its completion time drops to 0, the
  // value of a finished research.
  harness.Frame(0.01F);
  EXPECT_EQ(Techs()->GetUserTech(EconomyGameData::TECH)->Level, 2);
  EXPECT_EQ(Techs()->GetUserTech(EconomyGameData::TECH)->CompletionTime, 0.0F);
  ASSERT_TRUE(harness.WaitForRequests(1, "PlayerDocFlushNetRequest"));
  // The condition never holds, so the loop runs on to its limit. A second flush would have arrived
  // by then and would show in the count.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(Flushes(), 1U);
  EXPECT_TRUE(updated.empty()) << "a local completion raises no research notification";
}

TEST_F(TechManagerTest, AStartRunsOnTheServersDurationAndTwoEndingInOneFrameFlushOnce) {
  localserver::EconomyOptions options;
  options.researchSeconds = 3;
  // The levels the server starts from: the first technology goes from 0 to 1 and the second from 1
  // to 2.
  options.techLevels = {{EconomyGameData::TECH, 0}, {EconomyGameData::TECH_TWO, 1}};
  Start(options);
  // Both starts are issued before either is awaited, so two researches run side by side and can
  // end in the same frame.
  auto first = manager->UpgradeTech(EconomyGameData::TECH);
  auto second = manager->UpgradeTech(EconomyGameData::TECH_TWO);
  ASSERT_TRUE(harness.Finish(first));
  ASSERT_TRUE(harness.Finish(second));
  ASSERT_EQ(first->Exception(), nullptr);
  // The objective reports are awaited separately, as a finished task is not taken as proof that
  // its report has been raised.
  ASSERT_TRUE(harness.RunUntil([&] { return objectives->raised.size() == 2; }));
  EXPECT_EQ(objectives->raised[0].name, "Research");
  ASSERT_NE(objectives->raised[0].cost.AsList(), nullptr);
  // The cost arrives as a list of boxed values, so the first element is unboxed before it is
  // compared with 50 of the pair (1, 0).
  EXPECT_EQ(*objectives->raised[0].cost.AsList()->at(0).Unbox<data::Obtainable>(), (data::Obtainable{1, 0, 50}));
  EXPECT_EQ(objectives->raised[0].target, library::Value(EconomyGameData::TECH));
  ASSERT_EQ(updated.size(), 2U);
  EXPECT_TRUE(manager->IsTechQueueBusy());
  // The count is taken before the long frame, so that flushes sent during the starts do not blur
  // the check for exactly one more.
  const size_t before = Flushes();
  // Both replies came within a few frames of 0.1 s; one 3-second frame ends both.
  harness.Frame(3.0F);
  EXPECT_EQ(Techs()->GetUserTech(EconomyGameData::TECH)->Level, 1);
  EXPECT_EQ(Techs()->GetUserTech(EconomyGameData::TECH_TWO)->Level, 2);
  EXPECT_FALSE(manager->IsTechQueueBusy());
  EXPECT_EQ(manager->GetCountForType("Noticeable.CanResearch"), 1);
  ASSERT_TRUE(harness.WaitForRequests(before + 1, "PlayerDocFlushNetRequest"));
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(Flushes(), before + 1) << "one flush for the frame";
}

TEST_F(TechManagerTest, ErrorsAndUnknownIdsFailTheStartAndReportNothing) {
  localserver::EconomyOptions options;
  // The script answers the request class named here with an error; the request still arrives and
  // is counted as received.
  options.failing = {"UpgradeUserTechNetRequest"};
  Start(options);
  auto refused = manager->UpgradeTech(EconomyGameData::TECH);
  ASSERT_TRUE(harness.Finish(refused));
  EXPECT_NE(refused->Exception(), nullptr);
  // This id has no entry in the game data, and the task has to end with an exception instead of
  // staying open.
  auto unknown = manager->UpgradeTechNow(12345);
  ASSERT_TRUE(harness.Finish(unknown));
  EXPECT_NE(unknown->Exception(), nullptr);
  harness.RunUntil([] { return false; }, 5);
  EXPECT_TRUE(objectives->raised.empty());
  EXPECT_EQ(harness.protocol.Received("UpgradeUserTechNetRequest").size(), 1U) << "nothing sent for the unknown id";
  // A refused start must leave no entry behind, not even one at level 0.
  EXPECT_EQ(Techs()->GetUserTech(EconomyGameData::TECH), nullptr);
}

// The replies are handed straight to the handlers, so the remaining time can be chosen freely.
// Level in such a reply is the current level, unlike levelWhenDone in the document: a sent 3
// becomes 4 on completion. The same reply object is delivered three times with a changed time, and
// each delivery sets the technology back to level 3.
TEST_F(TechManagerTest, RepliesWithNegativeOrZeroRemainingTimeAndSpeedUps) {
  Start();
  auto reply = std::make_shared<UpgradeUserTechNetResponse>();
  reply->UpdatedTech = std::make_shared<UserTech>();
  reply->UpdatedTech->TechId = EconomyGameData::TECH;
  reply->UpdatedTech->Level = 3;
  // The value is in milliseconds. Any idle state reached through a negative time is marked by -1,
  // whereas a completed research has 0.
  reply->UpdatedTech->TimeUntilCompletion = network::RelativeTime(int64_t{-5});
  manager->OnUpgradeUserTechNetResponse(reply);
  EXPECT_EQ(Techs()->GetUserTech(EconomyGameData::TECH)->CompletionTime, -1.0F) << "negative: idle at the sent level";
  EXPECT_FALSE(manager->IsTechQueueBusy());

  // Zero is not negative, so the research counts as started and goes through the normal completion
  // in the frame below.
  reply->UpdatedTech->TimeUntilCompletion = network::RelativeTime(int64_t{0});
  manager->OnUpgradeUserTechNetResponse(reply);
  harness.Frame(0.01F);
  EXPECT_EQ(Techs()->GetUserTech(EconomyGameData::TECH)->Level, 4) << "zero: completes in the next frame";

  // Puts the technology back to level 3 with a minute to run, which gives the speed-up something
  // to finish.
  reply->UpdatedTech->TimeUntilCompletion = network::RelativeTime(int64_t{60'000});
  manager->OnUpgradeUserTechNetResponse(reply);
  ASSERT_TRUE(manager->IsTechQueueBusy());
  auto speedUp = std::make_shared<SpeedupTechNetResponse>();
  // Only the attached request names the technology; the reply adds just the new remaining time.
  speedUp->Request = std::make_shared<SpeedupTechNetRequest>(EconomyGameData::TECH, library::OrderedMap<int32_t, int32_t>{});
  speedUp->TimeToComplete = network::RelativeTime(int64_t{0});
  // Start replies raise this notification as well, so the list is emptied to leave the one from
  // the speed-up.
  updated.clear();
  manager->OnSpeedupTechNetResponse(speedUp);
  EXPECT_EQ(Techs()->GetUserTech(EconomyGameData::TECH)->Level, 4) << "a speed-up to 0 raises the level exactly once";
  EXPECT_EQ(Techs()->GetUserTech(EconomyGameData::TECH)->CompletionTime, 0.0F);
  ASSERT_EQ(updated.size(), 1U);
  // Asked at time 0, a completion time of 0 must not read as a running research.
  EXPECT_FALSE(updated[0].IsBeingUpgraded(0.0F));
  // The speed-up has already completed the research inside the handler. If it were still queued as
  // due, this frame would raise the level to 5.
  harness.Frame(0.01F);
  EXPECT_EQ(Techs()->GetUserTech(EconomyGameData::TECH)->Level, 4);
}

TEST_F(TechManagerTest, TheGoldFinishPriceFollowsTheTimeLeftAndDecidesTheConfirmation) {
  Start();
  auto reply = std::make_shared<UpgradeUserTechNetResponse>();
  reply->UpdatedTech = std::make_shared<UserTech>();
  reply->UpdatedTech->TechId = EconomyGameData::TECH;
  reply->UpdatedTech->Level = 0;
  reply->UpdatedTech->TimeUntilCompletion = network::RelativeTime(int64_t{50'000});  // half of 100 s
  manager->OnUpgradeUserTechNetResponse(reply);
  // The full price of 20 shrinks with the share of time left: 50 s of 100 s gives 10.
  const auto price = manager->GetPremiumFinishCost(EconomyGameData::TECH);
  ASSERT_TRUE(price.has_value());
  EXPECT_EQ(*price, (data::Obtainable{1, 2, 10})) << "ceil(20 x 0.5)";
  // A limit of 9 is just below the price of 10, so the player must confirm. A limit of 10 would
  // let it pass, since equal amounts need no confirmation.
  auto threshold = std::make_shared<EconomyGameData>(9);
  const TransactionUtil::Services services{harness.dataCenter.get(), threshold.get(), nullptr};
  EXPECT_TRUE(TransactionUtil::PremiumThresholdCheck(price, services));
  // No price can be worked out for this id, and a missing price counts as one that needs
  // confirmation.
  EXPECT_FALSE(manager->GetPremiumFinishCost(99).has_value());
  EXPECT_TRUE(TransactionUtil::PremiumThresholdCheck(manager->GetPremiumFinishCost(99), services));
}

TEST_F(TechManagerTest, FreeAndPremiumFinishesAndThePushedCompletion) {
  Start();
  manager->FinishTechForFree(EconomyGameData::TECH);
  ASSERT_TRUE(harness.WaitForRequests(1, "SpeedupTechNetRequest"));
  const auto sent = harness.protocol.Received("SpeedupTechNetRequest");
  // The free finish is a speed-up request that names no items.
  EXPECT_TRUE(sent[0]["items"].empty());
  auto push = std::make_shared<UpgradeUserTechCompleteNetResponse>();
  // Techs is optional and must be created before an element can be added.
  push->Techs.emplace();
  DeltaTechData delta;
  delta.Id = 42;
  delta.Level = 2;
  push->Techs->push_back(delta);
  manager->OnUpgradeUserTechCompleteNetResponse(push);
  EXPECT_EQ(Techs()->GetUserTech(42), nullptr) << "an unknown technology is skipped";
  // Even a minimum level of 0 does not match, so the skipped push left no placeholder entry.
  EXPECT_FALSE(Techs()->HasUserTech(42, 0));
  manager->ResetManager();
  EXPECT_TRUE(Techs()->GetUserTechList().empty());
}

// The record's queries on a loaded document: a known technology at level 0, two researches
// ending at the same moment, a completion push on a known technology, the premium finish
// request and a reset that announces nothing.
TEST_F(TechManagerTest, RecordQueriesTiesPushesAndASilentReset) {
  document->document = std::make_shared<PlayerDoc>();
  auto& techs = document->document->tech.emplace().techList;
  techs.push_back(Entry(EconomyGameData::TECH_TWO, 0, 0));                        // known, level 0
  techs.push_back(Entry(9, 3, serverTime->nowMs + 60'000));                       // runs, stored first
  techs.push_back(Entry(EconomyGameData::TECH, 2, serverTime->nowMs + 60'000));  // same moment
  Start();
  // The pointer is held to the end of the test, where it is compared with the record after the
  // reset.
  const auto record = Techs();
  // Without a second argument the query asks for more than level 0. Passing 0 explicitly asks only
  // whether the technology is known.
  EXPECT_FALSE(record->HasUserTech(EconomyGameData::TECH_TWO));
  EXPECT_TRUE(record->HasUserTech(EconomyGameData::TECH_TWO, 0));
  EXPECT_FALSE(record->IsRequirementMet(data::requirement::Technology{EconomyGameData::TECH_TWO, 0}))
      << "a technology still at level 0 meets no requirement";
  // Research 9 is on its way to level 3 but stands at 2, so a requirement of 2 is met and one of 3
  // is not.
  EXPECT_TRUE(record->IsRequirementMet(data::requirement::Technology{9, 2}));
  EXPECT_FALSE(record->IsRequirementMet(data::requirement::Technology{9, 3}));
  // Every requirement has to hold: level 1 is met and level 3 is not, so the list fails. An empty
  // list is met.
  EXPECT_FALSE(record->AreRequirementsMet({data::requirement::Technology{9, 1}, data::requirement::Technology{9, 3}}));
  EXPECT_TRUE(record->AreRequirementsMet({}));
  ASSERT_NE(record->GetNextCompletedTech(), nullptr);
  EXPECT_EQ(record->GetNextCompletedTech()->TechId, 9) << "on equal moments the first stored wins";
  std::vector<std::shared_ptr<const UserTechInfo>> running;
  record->GetAllTechsInProgress(running);
  ASSERT_EQ(running.size(), 2U);
  EXPECT_EQ(running[0]->TechId, 9);
  EXPECT_EQ(running[1]->TechId, EconomyGameData::TECH);

  auto push = std::make_shared<UpgradeUserTechCompleteNetResponse>();
  push->Techs.emplace();
  DeltaTechData delta;
  delta.Id = 9;
  // The pushed level replaces the stored one and is not added to it: 2 becomes 3, not 5.
  delta.Level = 3;
  push->Techs->push_back(delta);
  updated.clear();
  manager->OnUpgradeUserTechCompleteNetResponse(push);
  EXPECT_EQ(record->GetUserTech(9)->Level, 3);
  EXPECT_EQ(record->GetUserTech(9)->CompletionTime, 0.0F);
  // With research 9 finished, the other of the two tied researches is the next to complete.
  EXPECT_EQ(record->GetNextCompletedTech()->TechId, EconomyGameData::TECH);
  EXPECT_TRUE(updated.empty()) << "a pushed completion raises no research notification";

  // The premium finish has a request class of its own, while the free finish goes out as a
  // speed-up.
  manager->FinishTechForPremium(EconomyGameData::TECH);
  ASSERT_TRUE(harness.WaitForRequests(1, "InstantFinishUserTechNetRequest"));

  const int before = changes;
  manager->ResetManager();
  EXPECT_EQ(changes, before) << "a reset announces nothing";
  EXPECT_EQ(Techs(), record) << "readers keep the same, now empty, record";
  EXPECT_TRUE(record->GetUserTechList().empty());
  EXPECT_EQ(record->GetNextCompletedTech(), nullptr);
  EXPECT_FALSE(manager->IsTechQueueBusy());
}

}  // namespace
}  // namespace vyk::quillon
