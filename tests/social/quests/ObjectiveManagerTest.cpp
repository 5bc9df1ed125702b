// The client objective service: the event announcement and telemetry, evaluation and saving of
// the givers' progress under "ClientObjectives", restoring a giver's objectives, and the saver's
// handling of a store that fails.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/DefaultScheduler.h"
#include "core/NotificationCenter.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "tests/app/FakeTime.h"
#include "tests/core/ManualHeartbeat.h"
#include "tests/social/quests/QuestTestSupport.h"

namespace vyk::quillon::queststest {
namespace {

using objectives::IObjectiveGiver;
using objectives::ObjectiveManager;
using objectives::SimObjective;

// Runs an ObjectiveManager on a fake loop, a fake clock and a blob store whose writes the tests
// can hold back or fail. An event goes out on the notification bus and, if tracked, to telemetry;
// then the registered objectives take the progress, and if one did, the state is written as JSON
// under "ClientObjectives". The fixture fills the game data, Start runs the initialisation job,
// and apart from the test of the time before that job every test needs Start before it sends
// events. This giver only counts completions.
class Giver final : public IObjectiveGiver {
 public:
  const std::string& giverKey() const override { return key; }
  void ObjectiveCompleted(const std::shared_ptr<SimObjective>&, int64_t) override { ++completions; }
  void CollectObjective(const std::shared_ptr<SimObjective>&) override {}
  // Saved progress is stored under this key, so it has to equal the name in the JSON for a giver
  // to get its objectives back.
  std::string key = "Recommended";
  int completions = 0;
};

class ObjectiveManagerTest : public ::testing::Test {
 protected:
  ObjectiveManagerTest() {
    data->AddGroup("build_2", {Row("build_2", "UpgradeBuilding", 2)});
    // Two rows share one reference, so a single saved entry restores two objectives.
    data->AddGroup("train", {Row("train", "Manufacture", 100), Row("train", "Manufacture", 50)});
    data->AddGroup("power_user", {Row("power_user", "UpgradeBuilding", 1000000)});
    data->objectives.trackedEvents.Add("UpgradeBuilding");
    bus->AddListener(ObjectiveManager::ObjectiveEventNotificationKey,
                     library::NotifyDelegate<std::string>([this](const std::string& pName) { announced.push_back(pName); }));
  }
  // The listener added in the constructor captures this fixture, so the bus is shut down before
  // the members it writes to are destroyed.
  ~ObjectiveManagerTest() override { bus->Dispose(); }

  // Runs the initialisation job to its end on the fake loop. The empty string means that it ended
  // without an error.
  std::shared_ptr<ObjectiveManager> Start() {
    auto manager = std::make_shared<ObjectiveManager>(data, blobs, bus, telemetry, conditions, scheduler);
    EXPECT_EQ(loop->StepToEnd(manager->InitializeManager()), "");
    EXPECT_TRUE(manager->IsInitialized());
    return manager;
  }
  // Throws if nothing has been saved yet or the text is not JSON, so a test checks the number of
  // writes first.
  nlohmann::json SavedData() const { return nlohmann::json::parse(blobs->texts.at("ClientObjectives"))["_data"]; }

  // Members are built in this order and destroyed in reverse. The store and the scheduler take the
  // loop, the bus points to the heartbeat and the scheduler to the clock, so each of those has to
  // come before its user.
  std::shared_ptr<QuestGameData> data = std::make_shared<QuestGameData>();
  std::shared_ptr<library::testing::FakeMainLoop> loop = std::make_shared<library::testing::FakeMainLoop>();
  std::shared_ptr<ManualBlobs> blobs = std::make_shared<ManualBlobs>(loop);
  library::testing::ManualHeartbeat heartbeat;
  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(&heartbeat);
  std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
  std::shared_ptr<SetConditions> conditions = std::make_shared<SetConditions>();
  library::testing::FakeTime time;
  std::shared_ptr<library::DefaultScheduler> scheduler = std::make_shared<library::DefaultScheduler>(loop, &time);
  std::vector<std::string> announced;
};

TEST_F(ObjectiveManagerTest, AnEventIsAnnouncedAndTrackedEventsCarryTheirStepsContext) {
  auto manager = Start();
  {
    // The step is kept in a named local so that it lasts until the closing brace. As an unnamed
    // temporary it would end on this line, before the values are set.
    auto step = manager->FluidContext().StepUp();
    manager->FluidContext().Set(SimFluidContext::Key::Target, library::Value(int32_t{7}));
    manager->FluidContext().Set(SimFluidContext::Key::Name, library::Value(std::string("Barracks")));
    manager->EvaluateEvent("UpgradeBuilding", 1);
  }
  manager->EvaluateEvent("SelectCommander", 1);
  EXPECT_EQ(announced, (std::vector<std::string>{"UpgradeBuilding", "SelectCommander"}));
  ASSERT_EQ(telemetry->sent.size(), 1U) << "only tracked events go to telemetry";
  EXPECT_EQ(telemetry->sent[0].first, "UpgradeBuilding");
  EXPECT_EQ(telemetry->sent[0].second.at("Target"), library::Value(int32_t{7}));
  EXPECT_EQ(telemetry->sent[0].second.at("Name"), library::Value(std::string("Barracks")));
  EXPECT_TRUE(blobs->writes.empty()) << "no objective took the progress, nothing is saved";
}

TEST_F(ObjectiveManagerTest, ProgressOfAGiversObjectiveIsSavedAsCurrentProgressAndScaledTarget) {
  auto manager = Start();
  auto giver = std::make_shared<Giver>();
  auto objective = std::make_shared<SimObjective>(Row("build_2", "UpgradeBuilding", 2), 1, giver);
  manager->Register(objective);
  EXPECT_TRUE(blobs->writes.empty()) << "registering one objective does not save";
  // Progress of 1 of 2 is saved although the objective is not complete.
  manager->EvaluateEvent("UpgradeBuilding", 1);
  ASSERT_EQ(blobs->writes.size(), 1U);
  EXPECT_EQ(SavedData(), nlohmann::json::parse(R"({"Recommended":{"build_2":{"currentProgress":1,"scaledTarget":2}}})"));
  // Even an empty list causes a write, so the save depends on the call and not on what was added.
  manager->Register(std::vector<std::shared_ptr<SimObjective>>{});
  EXPECT_EQ(blobs->writes.size(), 2U) << "registering a list saves";
}

TEST_F(ObjectiveManagerTest, UserDataObjectivesSendTheirValueAndStillTriggerASaveWithoutAnEntry) {
  // The parts are the name sent, the reference of the objective row, and the context key to read
  // the value from. With an empty key the number 1 is sent below; with "Name" it is the text from
  // the current step.
  data->objectives.userDataEvents.push_back({std::string("upgrades"), std::string("power_user"), std::string()});
  data->objectives.userDataEvents.push_back({std::string("last_building"), std::string("power_user"), std::string("Name")});
  // No row has this reference, so the entry sends nothing, and two records are expected from three
  // entries.
  data->objectives.userDataEvents.push_back({std::string("missing"), std::string("no_such_row"), std::string()});
  auto manager = Start();
  {
    auto step = manager->FluidContext().StepUp();
    manager->FluidContext().Set(SimFluidContext::Key::Name, library::Value(std::string("Farm")));
    manager->EvaluateEvent("UpgradeBuilding", 1);
  }
  ASSERT_EQ(telemetry->userData.size(), 2U);
  // The registry walks the later registration first.
  EXPECT_EQ(telemetry->userData[0].at("last_building"), library::Value(std::string("Farm")));
  EXPECT_EQ(telemetry->userData[1].at("upgrades"), library::Value(int32_t{1}));
  // These objectives take the progress, which triggers the save, but they have no giver, so the
  // saved data is an empty object.
  ASSERT_EQ(blobs->writes.size(), 1U);
  EXPECT_EQ(SavedData(), nlohmann::json::object());
}

TEST_F(ObjectiveManagerTest, AGiverGetsItsSavedObjectivesOnceAndUnknownReferencesAreSkipped) {
  // The saved target of 60 differs from both table targets, 100 and 50, so the check below can
  // tell which one was used.
  blobs->texts["ClientObjectives"] =
      R"({"_key":"ClientObjectives","_version":3,"_data":{"Recommended":{"train":{"currentProgress":40,"scaledTarget":60},)"
      R"("gone":{"currentProgress":1,"scaledTarget":1}}}})";
  auto manager = Start();
  auto giver = std::make_shared<Giver>();
  const auto loaded = manager->LoadFromGiver(giver);
  ASSERT_EQ(loaded.size(), 2U) << "both objectives of the row, the unknown row skipped";
  for (const auto& objective : loaded) {
    EXPECT_EQ(objective->CurrentProgress(), 40);
    EXPECT_EQ(objective->ScaledTarget(), 60) << "the saved target, not the table's";
  }
  // The saved objectives are handed out once. A second call returns nothing, so the giver does not
  // get them twice.
  EXPECT_TRUE(manager->LoadFromGiver(giver).empty());
  // Both restored objectives stand at 40, and 20 more brings each to its saved target of 60, which
  // gives two completions.
  manager->EvaluateEvent("Manufacture", 20);
  EXPECT_EQ(giver->completions, 2) << "the restored objectives are registered";
}

TEST_F(ObjectiveManagerTest, BeforeItsJobTheServiceAnnouncesButEvaluatesNothing) {
  // Built by hand instead of with Start, so the initialisation job has not run.
  auto manager = std::make_shared<ObjectiveManager>(data, blobs, bus, telemetry, conditions, scheduler);
  manager->EvaluateEvent("UpgradeBuilding", 1);
  EXPECT_EQ(announced.size(), 1U);
  EXPECT_EQ(telemetry->sent.size(), 1U);
  EXPECT_TRUE(blobs->writes.empty());
}

TEST_F(ObjectiveManagerTest, AFailingStoreIsRetriedWithBackOffOneWriteAtATimeAndTheLastStateWins) {
  auto manager = Start();
  // From here a write stays open until CompleteNext gives it a result. The switch comes after
  // Start, so initialisation runs with the store completing by itself.
  blobs->autoComplete = false;
  auto giver = std::make_shared<Giver>();
  auto objective = std::make_shared<SimObjective>(Row("train", "Manufacture", 1000), 1, giver);
  manager->Register(objective);
  manager->EvaluateEvent("Manufacture", 1);
  manager->EvaluateEvent("Manufacture", 1);
  manager->EvaluateEvent("Manufacture", 1);
  ASSERT_EQ(blobs->writes.size(), 1U) << "one write in flight";
  // The wait doubles with each failure in a row, beginning at one second.
  const float expectedDelays[] = {1, 2, 4, 8, 16};
  for (float delay : expectedDelays) {
    blobs->CompleteNext(false);
    EXPECT_TRUE(manager->Saver().IsWaitingToRetry());
    const size_t before = blobs->writes.size();
    // Stops 0.01 s short of the delay and then moves 0.02 s on, which pins the retry to a narrow
    // window around it.
    time.Advance(delay - 0.01F);
    scheduler->Update();
    EXPECT_EQ(blobs->writes.size(), before) << "no retry before " << delay << " s";
    time.Advance(0.02F);
    scheduler->Update();
    ASSERT_EQ(blobs->writes.size(), before + 1) << "the retry after " << delay << " s";
  }
  manager->EvaluateEvent("Manufacture", 1);  // while a write is in flight
  blobs->CompleteNext(true);
  // One first write, five retries and this one make seven. It starts as soon as the open write
  // succeeds, without a further event.
  ASSERT_EQ(blobs->writes.size(), 7U) << "the request made meanwhile is written next";
  // Three events before the failures and one during the last retry add up to 4, so the newest
  // state is written and not the one of the first attempt.
  EXPECT_EQ(nlohmann::json::parse(blobs->writes.back().second)["_data"]["Recommended"]["train"]["currentProgress"], 4);
  blobs->CompleteNext(true);
  EXPECT_FALSE(manager->Saver().IsWriting());
  EXPECT_EQ(manager->Saver().ConsecutiveFailures(), 0);
  // The delay after failure n is 2 to the power n - 1, up to 60 s: the sixth gives 32, the seventh
  // would give 64 and is cut to 60, and any later one stays there.
  EXPECT_EQ(BlobSaver::RetryDelay(6), 32.0F);
  EXPECT_EQ(BlobSaver::RetryDelay(7), 60.0F);
  EXPECT_EQ(BlobSaver::RetryDelay(40), 60.0F);
}

TEST_F(ObjectiveManagerTest, ARenameIsReportedWithTheNewNameInItsOwnStep) {
  data->AddGroup("rename", {Row("rename", "RenamePlayer", 1, "NameSet")});
  auto manager = Start();
  auto objective = std::make_shared<SimObjective>(Row("rename", "RenamePlayer", 1, "NameSet"), 1, std::weak_ptr<IObjectiveGiver>());
  manager->Register(objective);
  conditions->passing.insert("NameSet");
  const size_t depth = manager->FluidContext().Depth();
  // The name is copied out inside the hook, because the step that holds it has ended by the time
  // EvaluateRenameEvent returns.
  library::Value seen;
  objective->AddOnProgressMade(SimObjective::ProgressHook(
      [&](const std::shared_ptr<SimObjective>&) { seen = manager->FluidContext().Get(SimFluidContext::Key::Name); }));
  manager->EvaluateRenameEvent("Ada");
  EXPECT_EQ(seen, library::Value(std::string("Ada")));
  // The rename opens a step of its own and must close it again, or the name would remain in the
  // context for later events.
  EXPECT_EQ(manager->FluidContext().Depth(), depth);
  EXPECT_EQ(announced, (std::vector<std::string>{"RenamePlayer"}));
}

}  // namespace
}  // namespace vyk::quillon::queststest
