// Player tasks and achievements against the local server's quest script over loopback: the
// document's tasks and achievements at start-up, completion pushes, claims and refused claims,
// the published task list and the HUD badges.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "core/NotificationCenter.h"
#include "player/StandaloneLeaderboardManager.h"
#include "net/messages/AlliancesMessages.h"
#include "social/quests/objectives/ServerObjectiveManager.h"
#include "social/quests/tasks/AchievementManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/social/quests/QuestTestSupport.h"
#include "tools/localserver/QuestScript.h"

namespace vyk::quillon::queststest {
namespace {

using namespace network::servermessages;
using achievement::AchievementManager;
using network::playerdocument::protobuf::InProgressTaskDTOProto;
using network::playerdocument::protobuf::ObjectiveProgressDTOProto;
using network::playerdocument::protobuf::PlayerTaskDTOProto;
using objectives::ServerObjectiveManager;
using tasks::PlayerTaskManager;

// The reference is built from the id, so id 2 gives "ach_2". Ids may share an objective, and the
// fixture relies on that.
data::AchievementData Achievement(int32_t pId, const std::string& pObjective) {
  data::AchievementData row;
  row.Id = pId;
  row.Reference = "ach_" + std::to_string(pId);
  row.ObjectiveRef = pObjective;
  return row;
}

// The constructor only fills the game data and the player document. A test calls Start first,
// because it creates the harness, bus, blobs and objective service that StartAchievements and
// StartTasks pass on. Whatever a service should find at start-up, such as a refusal or a saved
// blob, has to be set before the matching start call. A blob text can only be set after Start,
// which creates the store.
class QuestServerTest : public ::testing::Test {
 protected:
  QuestServerTest() {
    // Each group has a single objective of the same name as its key. The last argument is the
    // target, 10 kills or 5000 food, and the document's scaledTarget values below repeat it.
    data->AddGroup("kill_10", {Row("kill_10", "AttackRaider", 10)});
    data->AddGroup("obj_collect_food", {Row("obj_collect_food", "GatherResource", 5000)});
    // All three achievements hang on kill_10, so the document's one "achievement" objective is
    // enough to give the uncollected id 3 its progress.
    for (auto row : {Achievement(1, "kill_10"), Achievement(2, "kill_10"), Achievement(3, "kill_10")}) {
      data->achievements.achievementById[row.Id] = row;
    }
    data::TaskData task;
    task.Reference = std::string("task_daily");
    task.Calendar = std::string("daily_cal");
    // Three simultaneous daily tasks against one running instance in the document leave two
    // places, which appear as placeholder cards: 1 + 2 = 3 cards.
    task.NumberSimultaneous = std::make_shared<data::BoostableInt>(3, std::vector<int32_t>{}, "");
    data->tasks.repeatableTasks.push_back(task);
    data::TaskData other = task;
    other.Reference = std::string("task_weekly");
    other.Calendar = std::string("weekly_cal");
    // With zero places and no entry in the document, the weekly row ends up with no card and is
    // left out of the published list. It still names a calendar, which the calendar tick test
    // uses.
    other.NumberSimultaneous = std::make_shared<data::BoostableInt>(0, std::vector<int32_t>{}, "");
    data->tasks.repeatableTasks.push_back(other);
    data::CalendarData daily;
    daily.Reference = std::string("daily_cal");
    // Daily periods counted from the epoch, 86400000 ms each. A million of them reach some 2700
    // years past 1970, so a next tick exists whatever the clock says when the test runs. No
    // calendar row is added for weekly_cal.
    daily.StartTimeMillisecondsEpochUTC = 0;
    daily.DurationMilliseconds = 86400000;
    daily.RepeatNumber = 1000000;
    data->calendars.calendars.push_back(daily);

    auto& doc = *document->document;
    auto& achievements = doc.achievements.emplace();
    // The three ids cover three states: 1 is already complete, 2 is complete but not collected,
    // and 3 is in neither list and so still in progress.
    achievements.completeNotCollected = {2};
    achievements.complete = {1};
    auto& section = doc.objectives.emplace();
    ObjectiveProgressDTOProto objective;
    // This source is the same string as the running task's objectiveInstance below. The match is
    // what gives the task card its progress of 1200.
    objective.source = "oi_daily_1";
    objective.objectiveRef = "obj_collect_food";
    objective.scaledTarget = 5000;
    objective.progress = 1200;
    objective.id = 9001;
    ObjectiveProgressDTOProto kills = objective;
    kills.source = "achievement";
    kills.objectiveRef = "kill_10";
    kills.scaledTarget = 10;
    kills.progress = 5;
    kills.id = 42;
    section.objectives = {objective, kills};
    auto& tasksSection = doc.tasks.emplace();
    PlayerTaskDTOProto entry;
    entry.taskReference = "task_daily";
    InProgressTaskDTOProto running;
    running.taskReference = "task_daily";
    running.objectiveInstance = "oi_daily_1";
    auto& rewards = running.rewards.emplace();
    // This item can be followed to the end: mainType 1, subType 0 and quantity 1000 come back as
    // Type, SubType and Amount on the task card, and as the one reward shown after a claim.
    network::playerdocument::protobuf::InventoryItemDTOProto food;
    food.mainType = 1;
    food.subType = 0;
    food.quantity = 1000;
    rewards.stackables = {food};
    entry.inProgress = {running};
    tasksSection.tasks = {entry};
  }
  // The two services go first, then the objective service they were given. The bus is disposed
  // while the harness, whose heartbeat it was built on, is still alive, since members are
  // destroyed only after this body. The bus is null if Start never got as far as creating it.
  ~QuestServerTest() override {
    tasks.reset();
    achievements.reset();
    server.reset();
    if (bus) bus->Dispose();
  }

  // The quest script is installed before the connection is made, so the server can already answer
  // the first messages. Each later step uses objects made by an earlier one, so the order matters.
  void Start() {
    harness = std::make_unique<playertest::LoopbackHarness>(folder.path);
    quests.Install(harness->protocol);
    harness->Connect();
    bus = std::make_shared<library::NotificationCenter>(harness->heartbeat);
    // Both listeners are registered before any task or achievement service exists, so
    // announcements raised while a service starts are recorded too. Ids are kept in the order
    // announced.
    bus->AddListener(AchievementManager::AchievementEarnedNotificationKey,
                     library::NotifyDelegate<data::AchievementData>([this](const data::AchievementData& pRow) { earned.push_back(pRow.Id); }));
    // One list is stored per notification: rewards.size() counts the notifications and
    // rewards[0].size() the items in the first.
    bus->AddListener(GameNotifications::SHOW_REWARDS, library::NotifyDelegate<std::vector<data::Obtainable>>(
                                                          [this](const std::vector<data::Obtainable>& pList) { rewards.push_back(pList); }));
    blobs = std::make_shared<ManualBlobs>(harness->mainLoop);
    server = std::make_shared<ServerObjectiveManager>(harness->connection, data, document);
    server->InitializeManager();
  }
  // Needs Start. Nothing more has to be called for the collectable id 2 to be claimed; the tests
  // only run the loop and wait for the outcome.
  void StartAchievements() {
    achievements = std::make_shared<AchievementManager>(harness->connection, harness->dataCenter, data, server, bus, document);
    achievements->InitializeManager();
  }
  void StartTasks() {
    tasks = std::make_shared<PlayerTaskManager>(harness->dataCenter, data, server, blobs, nullptr, nullptr, harness->connection,
                                                bus, document, telemetry);
    // Initialisation is a routine on the main loop, so frames must run before the service is
    // usable. A failed ASSERT here returns from this helper only, and the calling test carries on.
    harness->mainLoop->StartRoutine(tasks->InitializeManager());
    ASSERT_TRUE(harness->RunUntil([&] { return tasks->IsInitialized(); }));
  }
  // The local server sends pMessage on its own, as a push over the socket: it reaches only the
  // listeners the services registered with the connection.
  void ServerPushes(nlohmann::ordered_json pMessage) {
    // The alliance name request is only a trigger: its scripted answer is the push. The script
    // serves one request, so every call installs its own and then sends one.
    harness->protocol.Script("CheckAllianceNameNetRequest", {localserver::ScriptedAction::Push(std::move(pMessage))},
                             localserver::GameProtocol::Use::Once);
    harness->connection->SendMessage(std::make_shared<CheckAllianceNameNetRequest>());
  }
  static nlohmann::ordered_json Message(const std::string& pClass) {
    // The type name is written with its namespace and assembly, for example
    // "VYK.Quillon.Network.ServerMessages.TasksCompletedNetPush, VYK.Quillon.ServerMessages". An
    // ordered_json keeps insertion order, so "$type" stays the first key when a test adds its
    // fields.
    return {{"$type", "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages"}};
  }
  // The shared data is looked up on each call, so a condition polled by RunUntil sees the current
  // state and not one taken before the frames ran.
  const achievement::AchievementSharedData& Achievements() const { return *achievements->SharedData()->Data(); }
  library::ValueList TaskRows() const {
    // The outer list is returned by value. Call this again after a change instead of reusing an
    // earlier result.
    return *tasks->SharedData()->Data()->ModelContextCollection().at("allTasks").AsList();
  }

  // Declared before the harness, which is given its path, and therefore destroyed after it.
  playertest::TempFolder folder;
  std::unique_ptr<playertest::LoopbackHarness> harness;
  localserver::QuestScript quests;
  std::shared_ptr<QuestGameData> data = std::make_shared<QuestGameData>();
  // The objective, achievement and task services all receive this one document.
  std::shared_ptr<HeldDocument> document = std::make_shared<HeldDocument>();
  std::shared_ptr<ManualBlobs> blobs;
  std::shared_ptr<library::NotificationCenter> bus;
  std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
  std::shared_ptr<ServerObjectiveManager> server;
  std::shared_ptr<AchievementManager> achievements;
  std::shared_ptr<PlayerTaskManager> tasks;
  std::vector<int32_t> earned;
  std::vector<std::vector<data::Obtainable>> rewards;
};

#if defined(VYK_DEBUG)
TEST_F(QuestServerTest, DeveloperObjectivesRegisteredByTheMapArriveUnderTheirSourceKeys) {
  Start();
  objectives::IDebugObjectiveManager& debug = *server;
  objectives::IDebugObjectiveManager::ReferencesBySource wanted;
  wanted["task:cheat"] = {"kill_10", "obj_collect_food"};
  wanted["achievement:cheat"] = {"kill_10"};
  auto task = debug.DebugRegisterObjectives(wanted);
  ASSERT_TRUE(harness->Finish(task));
  EXPECT_EQ(task->Exception(), nullptr);
  const auto sent = harness->protocol.Received("DebugRegisterPlayerObjectivesNetRequest");
  ASSERT_EQ(sent.size(), 1u);
  // The comparison is on text, so key order counts: "task:cheat" was inserted first and must stay
  // first, though it sorts after "achievement:cheat".
  EXPECT_EQ(sent[0]["objectives"].dump(),
            R"({"task:cheat":["kill_10","obj_collect_food"],"achievement:cheat":["kill_10"]})");
  // The finished task only reports the request's outcome, so the objectives are waited for
  // separately. By the time one key has arrived, the other is expected to be there as well.
  ASSERT_TRUE(harness->RunUntil([&] { return server->GetObjectivesForKey("achievement:cheat", nullptr).size() == 1; }));
  EXPECT_EQ(server->GetObjectivesForKey("task:cheat", nullptr).size(), 2u);

  // The one-key form sends the same request for that key alone; a refusal fails the task.
  quests.SetFailing("DebugRegisterPlayerObjectivesNetRequest", true);
  auto refused = debug.DebugRegisterObjectives("task:other", {"kill_10"});
  ASSERT_TRUE(harness->Finish(refused));
  EXPECT_NE(refused->Exception(), nullptr);
  // Received keeps the earlier request too, so back() picks the refused one. It did reach the
  // server; only its answer was an error.
  EXPECT_EQ(harness->protocol.Received("DebugRegisterPlayerObjectivesNetRequest").back()["objectives"].dump(),
            R"({"task:other":["kill_10"]})");
  EXPECT_TRUE(server->GetObjectivesForKey("task:other", nullptr).empty());
}
#endif

TEST_F(QuestServerTest, CompletedAchievementsAreClaimedAndAMissingRowRaisesNothing) {
  Start();
  StartAchievements();
  EXPECT_TRUE(Achievements().IsComplete(1));
  // Id 2 is not complete yet, as its claim has still to be answered, but its progress already
  // reads as full. Id 3 shows 5 / 10 = 0.5.
  EXPECT_FLOAT_EQ(Achievements().GetProgress(2), 1.0F) << "collectable counts as done";
  EXPECT_FLOAT_EQ(Achievements().GetProgress(3), 0.5F) << "the achievement objective's progress";
  // Running frames lets the claim's reply arrive, which moves 2 to complete and announces it. Id 1
  // was complete in the document and is not announced.
  ASSERT_TRUE(harness->RunUntil([&] { return Achievements().IsComplete(2); }));
  EXPECT_EQ(earned, (std::vector<int32_t>{2}));
  auto push = Message("AchievementsCompletedNetPush");
  // Id 99 has no row in the game data. It is the last in the list, so once it is complete, 3 can
  // be checked without another wait.
  push["completed"] = {3, 99};
  ServerPushes(push);
  ASSERT_TRUE(harness->RunUntil([&] { return Achievements().IsComplete(99); }));
  EXPECT_TRUE(Achievements().IsComplete(3));
  EXPECT_EQ(earned, (std::vector<int32_t>{2, 3})) << "no announcement for an id without a row";
}

TEST_F(QuestServerTest, TheServersObjectivePushesReachTheObjectiveService) {
  Start();
  // Pairs of objective id and the value handed to the handler.
  std::vector<std::pair<int64_t, int64_t>> progressed;
  std::vector<int64_t> discarded;
  server->SubscribeObjectiveProgressed(objectives::IObjectiveManager::ObjectiveProgressedHandler(
      [&](const std::shared_ptr<objectives::IObjective>& pObjective, int64_t pValue) {
        progressed.emplace_back(pObjective->UniqueId(), pValue);
      }));
  server->SubscribeObjectiveDiscarded(objectives::IObjectiveManager::ObjectiveDiscardedHandler(
      [&](const std::shared_ptr<objectives::IObjective>& pObjective) { discarded.push_back(pObjective->UniqueId()); }));
  auto progress = Message("UpdatePlayerObjectivesProgressNetResponse");
  // Objectives are grouped by source key, and the extra braces make the value an array with one
  // object. Id 42 is the document's kill objective, moving from 5 to 7.
  progress["objectives"] = {{"achievement", {{{"id", 42}, {"progress", 7}, {"scaledTarget", 10}, {"numCompleted", 0},
                                               {"objectiveRef", "kill_10"}}}}};
  ServerPushes(progress);
  ASSERT_TRUE(harness->RunUntil([&] { return !progressed.empty(); }));
  EXPECT_EQ(progressed, (std::vector<std::pair<int64_t, int64_t>>{{42, 7}}));
  // Still one objective under the key: the push updated the known one and did not add a second
  // with the same id.
  ASSERT_EQ(server->GetObjectivesForKey("achievement", nullptr).size(), 1U);
  EXPECT_EQ(server->GetObjectivesForKey("achievement", nullptr)[0]->CurrentProgress(), 7);

  auto removal = Message("RemovePlayerObjectivesNetResponse");
  // A removal lists bare ids under the source key, not whole objectives. 9001 is the only
  // objective of oi_daily_1, so its list becomes empty.
  removal["objectives"] = {{"oi_daily_1", {9001}}};
  ServerPushes(removal);
  ASSERT_TRUE(harness->RunUntil([&] { return !discarded.empty(); }));
  EXPECT_EQ(discarded, (std::vector<int64_t>{9001}));
  EXPECT_TRUE(server->GetObjectivesForKey("oi_daily_1", nullptr).empty());
}

TEST_F(QuestServerTest, ARefusedAchievementClaimLeavesTheIdCollectable) {
  // Set before the service starts, because the claim for id 2 goes out without any further call
  // from the test.
  quests.SetFailing("ClaimCompletedAchievementNetRequest", true);
  Start();
  StartAchievements();
  int refusals = 0;
  harness->connection->SubscribeErrorResponseEvent(network::IQuillonServerConnection::ErrorResponseDelegate(
      [&](const std::shared_ptr<ErrorNetResponse>&) { ++refusals; }));
  // A refused claim changes no achievement state, so the error reply itself is the only thing to
  // wait for.
  ASSERT_TRUE(harness->RunUntil([&] { return refusals > 0; }));
  EXPECT_FALSE(Achievements().IsComplete(2));
  EXPECT_TRUE(Achievements().IsCollectable(2));
  EXPECT_TRUE(earned.empty());
}

TEST_F(QuestServerTest, TheTaskListHasInstanceAndPlaceholderCardsAndTheBadgesCount) {
  Start();
  StartTasks();
  const auto rows = TaskRows();
  ASSERT_EQ(rows.size(), 1U) << "a row with no card is left out";
  const auto& row = *rows[0].AsDictionary();
  EXPECT_EQ(row.at("Reference").ToString(), "task_daily");
  const auto& cards = *row.at("Tasks").AsList();
  // One running instance and two placeholders. The instance comes first, and the later checks rely
  // on that position.
  ASSERT_EQ(cards.size(), 3U);
  EXPECT_EQ(cards[0].AsDictionary()->at("objectiveId").ToString(), "oi_daily_1");
  // The amount is the progress of the objective whose source is oi_daily_1. It is compared as a
  // 64-bit value.
  EXPECT_EQ(cards[0].AsDictionary()->at("currentAmount"), library::Value(int64_t{1200}));
  EXPECT_EQ(cards[1].AsDictionary()->at("Completed").ToString(), "False");
  // The badge counts the one running instance. The two placeholders add nothing, and an unknown
  // type gives 0.
  EXPECT_EQ(tasks->GetCountForType("Noticeable.PlayerTasks"), 1);
  EXPECT_EQ(tasks->GetCountForType("Noticeable.CompletedPlayerTasks"), 0);
  EXPECT_EQ(tasks->GetCountForType("Noticeable.Other"), 0);
}

TEST_F(QuestServerTest, TheTaskServiceShutsDownAfterTheDataCentre) {
  // At the client's shutdown the data centre is disposed before the services: their disposal and
  // destruction must not reach it again (a throw from the destructor ends the process).
  Start();
  StartTasks();
  harness->dataCenter->Dispose();
  // Explicit disposal and the destruction that follows are separate paths, and both run here with
  // the data centre already disposed.
  EXPECT_NO_THROW(tasks->Dispose());
  tasks.reset();
}

TEST_F(QuestServerTest, ACompletedTaskIsClaimedWithItsRewardsAndARefusedClaimChangesNothing) {
  Start();
  StartTasks();
  // Marked as seen up front so that the test can show the mark surviving a refused claim and going
  // with an accepted one.
  tasks->TaskSeen("oi_daily_1");
  EXPECT_EQ(tasks->SeenObjectiveIds().count("oi_daily_1"), 1U);
  auto push = Message("TasksCompletedNetPush");
  // "unknown" matches no task in the document. It is still held for the claim, hence two pending
  // ids, but the completed badge counts only the real task.
  push["completedObjectiveInstances"] = {"oi_daily_1", "unknown"};
  ServerPushes(push);
  ASSERT_TRUE(harness->RunUntil([&] { return tasks->PrepareToBeUnseen().size() == 2U; }));
  EXPECT_EQ(tasks->GetCountForType("Noticeable.CompletedPlayerTasks"), 1);
  EXPECT_EQ(tasks->GetCountForType("Noticeable.PlayerTasks"), 0) << "completed tasks do not count";

  quests.SetFailing("ClaimCompletedTasksNetRequest", true);
  // Collect only starts the claim. The wait below depends on IsClaiming being true by the time
  // Collect returns; otherwise it would end at once, before the reply.
  tasks->Collect();
  ASSERT_TRUE(harness->RunUntil([&] { return !tasks->IsClaiming(); }));
  EXPECT_TRUE(rewards.empty()) << "an error reply shows no rewards";
  EXPECT_EQ(tasks->PrepareToBeUnseen().size(), 2U);
  EXPECT_EQ(tasks->SeenObjectiveIds().count("oi_daily_1"), 1U);

  quests.SetFailing("ClaimCompletedTasksNetRequest", false);
  // No new push is needed: the ids kept after the refusal are claimed again.
  tasks->Collect();
  ASSERT_TRUE(harness->RunUntil([&] { return !tasks->IsClaiming(); }));
  ASSERT_EQ(rewards.size(), 1U);
  // Two ids were claimed but only oi_daily_1 has rewards in the document, so a single item of 1000
  // is shown.
  ASSERT_EQ(rewards[0].size(), 1U);
  EXPECT_EQ(rewards[0][0].Amount, 1000);
  EXPECT_TRUE(tasks->PrepareToBeUnseen().empty());
  EXPECT_EQ(tasks->SeenObjectiveIds().count("oi_daily_1"), 0U) << "the seen mark of a claimed task is dropped";
  // Two claims were made and one event was sent, so the refused claim reported nothing.
  ASSERT_EQ(telemetry->sent.size(), 1U);
  EXPECT_EQ(telemetry->sent[0].first, "TaskComplete");
}

// The seen marks' blob text: the JSON of a CompressedStorageData whose "_data" is the Base64 of
// the set of ids, field 1 once per id in the order marked (vectors from python3, e.g.
// base64.b64encode(b"\x0a\x04oi_a\x0a\x0aoi_daily_1") == "CgRvaV9hCgpvaV9kYWlseV8x").
std::string SeenText(const ManualBlobs& pBlobs) {
  // The at call throws if nothing is stored under the key, and get throws if "_data" is not a
  // string, so a missing or malformed record fails the test.
  return nlohmann::json::parse(pBlobs.texts.at(std::string(PlayerTaskManager::BlobKey)))["_data"].get<std::string>();
}

TEST_F(QuestServerTest, TheSeenMarksAreSavedAsTheBase64OfTheSetOfIds) {
  Start();
  StartTasks();
  // The count covers the running instance only, since placeholders have no objective to mark as
  // seen.
  EXPECT_EQ(tasks->SharedData()->Data()->NumberOfUnseenTasks(), 1);
  tasks->TaskSeen("oi_daily_1");
  ASSERT_EQ(blobs->writes.size(), 1U);
  const auto record = nlohmann::json::parse(blobs->writes.back().second);
  EXPECT_EQ(record["_key"], "PlayerTasksSeen");
  EXPECT_EQ(record["_version"], 0) << "a fresh record (this store does not raise versions)";
  EXPECT_EQ(SeenText(*blobs), "CgpvaV9kYWlseV8x");
  EXPECT_EQ(tasks->SharedData()->Data()->NumberOfUnseenTasks(), 0);
  tasks->TaskSeen("oi_daily_1");
  EXPECT_EQ(blobs->writes.size(), 1U) << "an id already seen is not saved again";
}

TEST_F(QuestServerTest, SavedSeenMarksAreReadBackAndAClaimDropsThoseOfTheCompletedTasks) {
  Start();
  // Placed between Start, which creates the blob store, and StartTasks, which reads from it. The
  // version 3 is there to be recognised in the record saved later.
  blobs->texts["PlayerTasksSeen"] = R"({"_key":"PlayerTasksSeen","_version":3,"_data":"CgRvaV9hCgpvaV9kYWlseV8x"})";
  StartTasks();
  EXPECT_EQ(tasks->SharedData()->Data()->NumberOfUnseenTasks(), 0) << "oi_daily_1 was seen";
  EXPECT_EQ(std::vector<std::string>(tasks->SeenObjectiveIds().begin(), tasks->SeenObjectiveIds().end()),
            (std::vector<std::string>{"oi_a", "oi_daily_1"}));
  auto push = std::make_shared<TasksCompletedNetPush>();
  push->completedObjectiveInstances = std::vector<std::string>{"oi_daily_1"};
  // The handler is called directly instead of through a server push, so the completion is in place
  // when Collect runs on the next line.
  tasks->OnTasksCompleted(push);
  tasks->Collect();
  ASSERT_TRUE(harness->RunUntil([&] { return !tasks->IsClaiming(); }));
  ASSERT_FALSE(blobs->writes.empty());
  const auto record = nlohmann::json::parse(blobs->writes.back().second);
  // A record built anew would carry version 0, as in the previous test, so 3 shows that the loaded
  // one was kept and only its data replaced.
  EXPECT_EQ(record["_version"], 3) << "the loaded record is the one saved again";
  EXPECT_EQ(SeenText(*blobs), "CgRvaV9h") << "oi_a alone";
}

TEST_F(QuestServerTest, ASeenBlobThatDoesNotReadOrDecodeLeavesEveryTaskUnseen) {
  Start();
  struct Case {
    const char* name;
    const char* text;
  };
  // Each case stops at a different step of loading: the Base64 decoding, the reading of the
  // decoded bytes as a set, and the type of "_data" itself.
  for (const Case& c : {Case{"not Base64", R"({"_key":"PlayerTasksSeen","_version":1,"_data":"not base64!"})"},
                        Case{"bytes that are no set (field 1 as a number)", R"({"_key":"PlayerTasksSeen","_version":1,"_data":"CAE="})"},
                        Case{"the older plain list", R"({"_key":"PlayerTasksSeen","_version":1,"_data":["oi_daily_1"]})"}}) {
    SCOPED_TRACE(c.name);
    // The previous round's service is released before the next one loads. That round also saved a
    // valid record, which the following line overwrites with the bad text.
    tasks.reset();
    blobs->texts["PlayerTasksSeen"] = c.text;
    StartTasks();
    EXPECT_EQ(tasks->SharedData()->Data()->NumberOfUnseenTasks(), 1);
    EXPECT_TRUE(tasks->SeenObjectiveIds().empty());
    tasks->TaskSeen("oi_daily_1");
    EXPECT_EQ(SeenText(*blobs), "CgpvaV9kYWlseV8x") << "the next save writes a readable record";
  }
}

TEST_F(QuestServerTest, PlaceholderCardsCountDownToTheirTicksAndInstanceCardsShowTheRewardsForDisplay) {
  Start();
  StartTasks();
  const auto rows = TaskRows();
  ASSERT_EQ(rows.size(), 1U);
  const auto& cards = *rows[0].AsDictionary()->at("Tasks").AsList();
  ASSERT_EQ(cards.size(), 3U);
  // Placeholders 0 and 1 count down to the next tick and the one after: 1 and 2 periods in all.
  for (size_t i = 1; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& card = *cards[i].AsDictionary();
    const auto countdown = card.at("time").AsRecord<const library::ElapsedTime>();
    ASSERT_NE(countdown, nullptr) << "a countdown record, not a number";
    EXPECT_FLOAT_EQ(countdown->Total(), 86400.0F * static_cast<float>(i));
    EXPECT_LE(countdown->Remaining(), countdown->Total());
    // With the check above, this places the remaining time within the card's last period: card 2
    // must lie above 86400 and at most at 172800. That holds at any time of day, so the test does
    // not depend on when it runs.
    EXPECT_GT(countdown->Remaining(), countdown->Total() - 86400.0F);
    EXPECT_EQ(card.at("ObjectiveInfo").ToString(), "");
    EXPECT_EQ(card.at("Completed").ToString(), "False");
    EXPECT_TRUE(card.at("rewards").AsList()->empty());
  }
  // This compares what AsList returns, not the contents, so two separate empty lists would fail.
  EXPECT_EQ(cards[1].AsDictionary()->at("rewards").AsList(), cards[2].AsDictionary()->at("rewards").AsList())
      << "one empty list shared by the placeholders";
  // The instance card's reward: the obtainable's members, its display package and the record.
  const auto& rewards = *cards[0].AsDictionary()->at("rewards").AsList();
  ASSERT_EQ(rewards.size(), 1U);
  const auto& reward = *rewards[0].AsDictionary();
  // The values are typed: Type and SubType are 32-bit, Amount is 64-bit.
  EXPECT_EQ(reward.at("Type"), library::Value(int32_t{1}));
  EXPECT_EQ(reward.at("SubType"), library::Value(int32_t{0}));
  EXPECT_EQ(reward.at("Amount"), library::Value(int64_t{1000}));
  ASSERT_TRUE(reward.contains("Display"));
  EXPECT_NE(reward.at("Display").AsDictionary(), nullptr);
  const auto context = reward.at("Context").AsRecord<data::Obtainable>();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->Amount, 1000);
}

TEST_F(QuestServerTest, ATaskCalendarTickAsksForTheTasksOfItsRowsOnly) {
  Start();
  StartTasks();
  // The weekly row has no card in the published list, yet its calendar's tick still causes a
  // request. The handler is called directly, with no real calendar involved.
  tasks->OnCalendarTicked("weekly_cal", 4);
  tasks->OnCalendarTicked("unrelated", 4);
  tasks->OnCalendarTicked("daily_cal", 5);
  ASSERT_TRUE(harness->WaitForRequests(2, "GetInProgressTasksNetRequest")) << "weekly and daily";
  // The absence of a request cannot be waited for, so ten more frames give a third one time to
  // show up. The final count runs from the connection onwards, so it also shows that start-up sent
  // none.
  for (int i = 0; i < 10; ++i) harness->Frame();
  EXPECT_EQ(harness->protocol.Received("GetInProgressTasksNetRequest").size(), 2U) << "nothing for the unrelated calendar";
}

}  // namespace
}  // namespace vyk::quillon::queststest
