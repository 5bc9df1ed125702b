// The recommended next actions against the local server's quest script over loopback: the
// selection walk, completion and collection, the saved id lists (Base64 of their Protocol
// Buffers bytes, vectors worked out by hand), and a claim the server refuses.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "social/quests/objectives/RecommendedManager.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/social/quests/QuestTestSupport.h"
#include "tools/localserver/QuestScript.h"

namespace vyk::quillon::queststest {
namespace {

using objectives::ObjectiveManager;
using objectives::SimObjective;
using recommended::RecommendedManager;

// Runs the real objective and recommended managers against a loopback server. The constructor only
// prepares rows; Start builds and connects everything else. A test therefore changes presetBlobs,
// conditions or data before it calls Start, then drives progress with EvaluateEvent and reads the
// results from Shared(), SavedIds(), `ready` and `collected`.
class RecommendedManagerTest : public ::testing::Test {
 protected:
  RecommendedManagerTest() {
    data->AddGroup("oa", {Row("oa", "UpgradeBuilding", 1)});
    // The only group with two objectives, so action 7 needs both a Research event and a Gacha
    // count of 2.
    data->AddGroup("ob", {Row("ob", "Research", 1), Row("ob", "Gacha", 2)});
    data->AddGroup("oc", {Row("oc", "Gacha", 5)});
    data->AddAction("first", 5, "oa");
    data->AddAction("second", 7, "ob");
    // Skipped only when a test puts "SkipThird" into conditions->passing; otherwise the condition
    // fails and the action remains in the walk.
    data->AddAction("third", 9, "oc", "SkipThird");
  }
  ~RecommendedManagerTest() override {
    // Released in the reverse of the order Start created them, as the recommended manager was
    // given the objective manager and both were given the bus. The bus is null if the test never
    // reached its creation.
    recommended.reset();
    objectives.reset();
    if (bus) bus->Dispose();
  }

  void Start() {
    harness = std::make_unique<playertest::LoopbackHarness>(folder.path);
    quests.Install(harness->protocol);
    harness->Connect();
    bus = std::make_shared<library::NotificationCenter>(harness->heartbeat);
    // Both listeners are added before the managers exist, because start-up itself can announce
    // uncollected actions and those would otherwise be missed.
    bus->AddListener(RecommendedManager::RecommendedActionReadyToCollect,
                     library::NotifyDelegate<std::shared_ptr<SimObjective>>(
                         [this](const std::shared_ptr<SimObjective>& pObjective) { ready.push_back(pObjective->DataReference()); }));
    bus->AddListener(RecommendedManager::RecommendedActionCompleteNotificationKey,
                     library::NotifyDelegate<data::RecommendedNextAction, std::string>(
                         [this](const data::RecommendedNextAction& pAction, const std::string&) {
                           collected.push_back(pAction.Reference.value_or(""));
                         }));
    blobs = std::make_shared<ManualBlobs>(harness->mainLoop);
    // Must come before the managers initialize, since the saved id lists are read then.
    blobs->texts = presetBlobs;
    objectives = std::make_shared<ObjectiveManager>(data, blobs, bus, telemetry, conditions);
    harness->mainLoop->StartRoutine(objectives->InitializeManager());
    // The objective manager is fully initialized before the recommended manager is created on top
    // of it.
    ASSERT_TRUE(harness->RunUntil([&] { return objectives->IsInitialized(); }));
    recommended = std::make_shared<RecommendedManager>(harness->dataCenter, data, bus, objectives, blobs, harness->connection,
                                                       telemetry);
    harness->mainLoop->StartRoutine(recommended->InitializeManager());
    ASSERT_TRUE(harness->RunUntil([&] { return recommended->IsInitialized(); }));
  }
  const recommended::RecommendedSharedData& Shared() const { return *recommended->SharedData()->Data(); }
  // Takes the encoded id lists out of the JSON wrapper around the saved record. Throws if nothing
  // has been saved under that key yet.
  std::string SavedIds() const {
    return nlohmann::json::parse(blobs->texts.at("RecommendedNextActions"))["_data"].get<std::string>();
  }
  void Collect(const std::shared_ptr<SimObjective>& pObjective) {
    // Counting first makes the wait apply to this call's own request. In a test that collects
    // twice, the second call starts with 1 received and waits for 2, so the earlier request cannot
    // satisfy it.
    const size_t before = harness->protocol.Received("ClaimOneTimeRewardsNetRequest").size();
    recommended->CollectObjective(pObjective);
    ASSERT_TRUE(harness->WaitForRequests(before + 1, "ClaimOneTimeRewardsNetRequest"));
    // Claiming ends on a refusal as well as on success, so returning from here does not mean that
    // the reward was collected.
    ASSERT_TRUE(harness->RunUntil([&] { return !recommended->IsClaiming(); }));
  }

  playertest::TempFolder folder;
  std::unique_ptr<playertest::LoopbackHarness> harness;
  localserver::QuestScript quests;
  std::shared_ptr<QuestGameData> data = std::make_shared<QuestGameData>();
  std::map<std::string, std::string> presetBlobs;
  std::shared_ptr<ManualBlobs> blobs;
  std::shared_ptr<library::NotificationCenter> bus;
  std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
  std::shared_ptr<SetConditions> conditions = std::make_shared<SetConditions>();
  std::shared_ptr<ObjectiveManager> objectives;
  std::shared_ptr<RecommendedManager> recommended;
  // Holds one objective group reference per announcement, so a group with two objectives can
  // appear twice. `collected` holds action references instead.
  std::vector<std::string> ready;
  std::vector<std::string> collected;
};

TEST_F(RecommendedManagerTest, AFreshPlayerWalksTheActionsAndTheSavedListsMatchTheirBytes) {
  Start();
  ASSERT_NE(Shared().GetNextAction(), nullptr);
  EXPECT_EQ(Shared().GetNextAction()->Id, 5);
  ASSERT_EQ(telemetry->userData.size(), 1U);
  EXPECT_EQ(telemetry->userData[0].at("has_purchased"), library::Value(int32_t{0}));
  // Reaches the target of 1 in group "oa", which completes action 5 and saves it before anything
  // is claimed.
  objectives->EvaluateEvent("UpgradeBuilding", 1);
  EXPECT_EQ(ready, (std::vector<std::string>{"oa"}));
  EXPECT_EQ(SavedIds(), "CAU=");  // completed [5]
  ASSERT_EQ(Shared().GetNotCollectedList().size(), 1U);
  Collect(Shared().GetNotCollectedList()[0]);
  const auto claims = harness->protocol.Received("ClaimOneTimeRewardsNetRequest");
  // The claim names the action's reference, neither its id 5 nor its objective group "oa".
  EXPECT_EQ(claims.back()["reward"], "first");
  EXPECT_EQ(collected, (std::vector<std::string>{"first"}));
  EXPECT_EQ(SavedIds(), "CAUQBQ==");  // completed [5], collected [5]
  // With 5 completed and collected, the walk stops at 7, the next row.
  EXPECT_EQ(Shared().GetNextAction()->Id, 7);
  EXPECT_TRUE(Shared().GetNotCollectedList().empty());
  // Two objectives: the first done moves the displayed one on; both done make it ready once.
  objectives->EvaluateEvent("Research", 1);
  ASSERT_NE(Shared().GetCurrentObjective(), nullptr);
  EXPECT_EQ(Shared().GetCurrentObjective()->Data()->ObjectiveType, std::string("Gacha"));
  // Meets the target of 2 in "ob". The two objectives still give one entry to collect, and action
  // 9, whose Gacha target is 5, does not join the completed list.
  objectives->EvaluateEvent("Gacha", 2);
  EXPECT_EQ(Shared().GetNotCollectedList().size(), 1U);
  EXPECT_EQ(SavedIds(), "CAUIBxAF");  // completed [5, 7], collected [5]
}

TEST_F(RecommendedManagerTest, ARefusedClaimLeavesTheActionCollectableAndUnsavedAndAnotherTryWorks) {
  Start();
  objectives->EvaluateEvent("UpgradeBuilding", 1);
  const auto objective = Shared().GetNotCollectedList().at(0);
  // Taken after the completion has been saved, so any further write would have to come from the
  // refused claim.
  const size_t writes = blobs->writes.size();
  quests.SetFailing("ClaimOneTimeRewardsNetRequest", true);
  Collect(objective);
  EXPECT_TRUE(collected.empty());
  EXPECT_EQ(Shared().GetNotCollectedList().size(), 1U);
  EXPECT_EQ(blobs->writes.size(), writes) << "nothing saved";
  EXPECT_TRUE(recommended->Storage().collectedActions.empty());
  // Completing the objective sent no event either; the single one expected below comes with the
  // successful claim.
  EXPECT_TRUE(telemetry->sent.empty());
  quests.SetFailing("ClaimOneTimeRewardsNetRequest", false);
  // The same objective pointer is used again, which shows that a refusal does not make it stale.
  Collect(objective);
  EXPECT_EQ(collected, (std::vector<std::string>{"first"}));
  EXPECT_EQ(recommended->Storage().collectedActions, (std::vector<int32_t>{5}));
  ASSERT_EQ(telemetry->sent.size(), 1U);
  EXPECT_EQ(telemetry->sent[0].first, "RecommendedActionComplete");
}

TEST_F(RecommendedManagerTest, ThePanelActionCollectsOnlyASimulatedObjectiveRecord) {
  Start();
  objectives->EvaluateEvent("UpgradeBuilding", 1);
  const auto objective = Shared().GetNotCollectedList().at(0);
  IRecommendedActionCollector& collector = *recommended;
  // An empty value, the completed action's id, its group name as a string, and a record holding a
  // string instead of an objective. The last shows that being a record is not enough; the held
  // type counts.
  for (const library::Value& other : {library::Value(), library::Value(int32_t{5}), library::Value("oa"),
                                      library::Value::Record(std::make_shared<std::string>("oa"))}) {
    collector.CollectRecommendedObjective(other);
    EXPECT_FALSE(recommended->IsClaiming()) << "nothing sent";
  }
  // Collect is not used here because the claiming flag has to be checked between the call and the
  // server's answer.
  const size_t before = harness->protocol.Received("ClaimOneTimeRewardsNetRequest").size();
  collector.CollectRecommendedObjective(library::Value::Record(objective));
  // The flag is already set when the call returns, which is why checking it straight after each
  // rejected value above is sufficient.
  EXPECT_TRUE(recommended->IsClaiming());
  ASSERT_TRUE(harness->WaitForRequests(before + 1, "ClaimOneTimeRewardsNetRequest"));
  ASSERT_TRUE(harness->RunUntil([&] { return !recommended->IsClaiming(); }));
  EXPECT_EQ(collected, (std::vector<std::string>{"first"}));
}

TEST_F(RecommendedManagerTest, AtStartUpCompletedButUncollectedActionsAreOfferedAndSkippablesPassSilently) {
  // completed [5, 7], collected [5]: action 7 is offered again, 9 is skipped without an offer.
  presetBlobs["RecommendedNextActions"] = R"({"_key":"RecommendedNextActions","_version":4,"_data":"CAUIBxAF"})";
  // Has to be in place before Start, because the walk over the actions takes place during
  // initialization.
  conditions->passing.insert("SkipThird");
  Start();
  // Group "ob" has two objectives, hence two announcements, while the list checked next holds a
  // single entry for them. Neither "oa", already collected, nor the skipped "oc" is announced.
  EXPECT_EQ(ready, (std::vector<std::string>{"ob", "ob"})) << "each objective of the row is announced";
  EXPECT_EQ(Shared().GetNotCollectedList().size(), 1U) << "listed once per reference";
  EXPECT_EQ(Shared().GetNextAction(), nullptr) << "every remaining action is completed or skipped";
}

TEST_F(RecommendedManagerTest, ACorruptSaveIsReadAsAFreshOne) {
  // The JSON around it is well formed; only the id data cannot be read, so the test reaches the
  // decoding of the lists.
  presetBlobs["RecommendedNextActions"] = R"({"_key":"RecommendedNextActions","_version":4,"_data":"not base64!"})";
  Start();
  ASSERT_NE(Shared().GetNextAction(), nullptr);
  EXPECT_EQ(Shared().GetNextAction()->Id, 5);
  EXPECT_TRUE(recommended->Storage().completedActions.empty());
}

TEST_F(RecommendedManagerTest, ANegativeIdIsWrittenAsATenByteVarint) {
  // Row 0 is "first", the first action the constructor added. Writing to the storage directly does
  // not drop a kept table, so this works only ahead of the first Recommended() call.
  data->recommendedRows.nextActions[0].Id = -1;  // read once the manager starts
  Start();
  objectives->EvaluateEvent("UpgradeBuilding", 1);
  // Protocol Buffers extends a negative int32 to 64 bits before writing it, and at 7 bits per byte
  // that takes ten bytes, where an id such as 5 takes one.
  EXPECT_EQ(SavedIds(), "CP///////////wE=");  // completed [-1]
}

}  // namespace
}  // namespace vyk::quillon::queststest
