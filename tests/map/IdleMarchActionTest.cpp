// The idle march buttons of the server action table on the idle march service, the blob store
// and the local server: the chosen reward is saved before the march starts, and failures of the
// save or of the requests fail the button's task.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include <mutex>

#include "app/runtime/GameContainer.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "data/core/DisplayPackageGameData.h"
#include "records/CSVToJSONUtil.h"
#include "log/Debug.h"
#include "map/armies/IdleMarchManager.h"
#include "tests/app/NullGameData.h"
#include "player/ServerBlobManager.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/map/ArmiesServicesSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/ArmiesScript.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {
namespace {

using library::Value;
// Presses the idle march buttons and checks which requests reach the scripted local server and how
// the button's task ends. A test calls Start first, which installs the server script, connects,
// brings up the blob store if wanted and binds the manager where the action table can find it.
// Press then returns the action's task, and harness.Finish runs the loop until that task is done.
// After that the test reads the received requests, the manager's current choice or the published
// record.
constexpr const char* START = "StartIdleMarchNetRequest";
constexpr const char* END = "EndIdleMarchNetRequest";
constexpr const char* SAVE = "PlayerKvsSetNetRequest";

class IdleMarchActionTest : public ::testing::Test {
 protected:
  // The script goes in before Connect, so the connection's first requests already meet its
  // handlers. With pWithBlobs false, blobs stays null and the manager is built without a store.
  void Start(localserver::ArmiesOptions pArmies = {}, bool pWithBlobs = true) {
    localserver::ArmiesScript(std::move(pArmies)).Install(harness.protocol);
    harness.Connect();
    harness.PublishUser(1001);
    if (pWithBlobs) {
      blobs = std::make_shared<ServerBlobManager>(harness.connection, harness.taskRunner, harness.dataCenter,
                                                  harness.mainLoop);
      // The manager is built after the store reports itself initialized, so a button's save does
      // not race the store's own start-up.
      routine = harness.mainLoop->StartRoutine(blobs->InitializeManager());
      ASSERT_TRUE(harness.RunUntil([&] { return blobs->IsInitialized(); }));
    }
    // The null arguments stand where the service test passes its notification centre, condition
    // evaluator and telemetry. The buttons must work without them, including the end of a march.
    manager = std::make_shared<army::IdleMarchManager>(harness.connection, blobs, nullptr, harness.dataCenter, nullptr,
                                                       gameData, harness.taskRunner, clock, nullptr);
    scope.container.BindInstance<library::ITaskRunner>(harness.taskRunner);
    scope.container.BindInstance<IIdleMarchCommands>(manager);
  }
  static std::shared_ptr<library::ITask<void>> Press(const std::string& pName, const library::ValueDictionary& pValues) {
    return testing::ServerButtonScope::Press(pName, pValues);
  }
  static std::string MessageOf(const std::shared_ptr<library::ITask<void>>& pTask) { return testing::TaskMessage(pTask); }
  size_t Saves() {
    size_t count = 0;
    // The save request carries a key, and counting only "IdleMarch" keeps saves of other blobs out
    // of the totals.
    for (const auto& request : harness.protocol.Received(SAVE)) count += request["key"] == "IdleMarch" ? 1 : 0;
    return count;
  }

  // The game data of the test: the idle-march option "Gold_Tree" as a display package.
  class Packages final : public testing::NullGameData {
   public:
    Packages() {
      data::DisplayPackageDataStorage storage;
      data::DisplayPackageData option;
      // The package's ObtainableReference equals the name the buttons pass. That is how a second
      // press is recognised as the current choice and skips the save.
      option.contents["ObtainableReference"] = std::string("Gold_Tree");
      option.contents["Rewards"] = std::string("IdleGold");
      // Packages are stored under the hash of their name, so the key has to be built with the same
      // hash function as the lookup.
      storage.generalPackages[CSVToJSONUtil::GetStringHash("Gold_Tree")] = option;
      packages = std::make_shared<const DisplayPackageGameData>(std::move(storage));
    }
    std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
    std::shared_ptr<const DisplayPackageGameData> packages;
  };

  // Members are built in this order: the harness needs folder.path, so the folder comes first.
  // Destruction runs backwards, so the scope with its bindings goes before the manager, the blobs
  // and the harness.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<Packages> gameData = std::make_shared<Packages>();
  std::shared_ptr<armiestest::HandClock> clock = std::make_shared<armiestest::HandClock>();
  std::shared_ptr<ServerBlobManager> blobs;
  std::shared_ptr<army::IdleMarchManager> manager;
  engine::Coroutine routine;
  testing::ServerButtonScope scope;
};

TEST_F(IdleMarchActionTest, AChosenRewardIsSavedAndThenTheMarchStarts) {
  Start();
  auto first = Press("SetIdleMarchRewards", {{"ObtainableReference", Value("Gold_Tree")}});
  ASSERT_TRUE(harness.Finish(first));
  EXPECT_EQ(MessageOf(first), "");
  EXPECT_EQ(Saves(), 1U);
  ASSERT_EQ(harness.protocol.Received(START).size(), 1U);
  EXPECT_EQ(manager->CurrentRewardId(), "Gold_Tree");
  // The request's data field is JSON held as text, hence the second parse. Inside it the blob's
  // key is repeated next to the saved map, which has the single entry "choice".
  const auto saved = nlohmann::ordered_json::parse(harness.protocol.Received(SAVE).back()["data"].get<std::string>());
  EXPECT_EQ(saved["_key"], "IdleMarch");
  EXPECT_EQ(saved["_data"], nlohmann::ordered_json({{"choice", "Gold_Tree"}}));

  // Pressing the same choice again skips the save but still asks for a start, so saves stay at 1
  // while starts go from 1 to 2.
  auto again = Press("SetIdleMarchRewards", {{"ObtainableReference", Value("Gold_Tree")}});
  ASSERT_TRUE(harness.Finish(again));
  EXPECT_EQ(MessageOf(again), "");
  EXPECT_EQ(Saves(), 1U) << "the same choice is not saved again";
  EXPECT_EQ(harness.protocol.Received(START).size(), 2U);

  // The name carries an argument in parentheses here and none in the other tests; both forms reach
  // the same action.
  auto end = Press("EndIdleMarch(x)", {});
  ASSERT_TRUE(harness.Finish(end));
  EXPECT_EQ(MessageOf(end), "");
  EXPECT_EQ(harness.protocol.Received(END).size(), 1U);
}

// The published idle-march record: the chosen option's package once the choice is applied, a
// march out once the start is answered, none once the end is answered; each change notifies, and
// a start the server refuses leaves no march out.
TEST_F(IdleMarchActionTest, ThePublishedRecordFollowsTheChoiceTheStartAndTheEnd) {
  Start();
  // Used once: the first start gets this error, and the next one falls through to the handler
  // installed by Start. That gives one refusal and one success in the same test.
  harness.protocol.Script(START,
                          {localserver::ScriptedAction::Reply({{"$type",
                                                                "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, "
                                                                "VYK.Quillon.ServerMessages"},
                                                               {"errorCode", 500},
                                                               {"errorMsg", "SCRIPTED_FAILURE"}})},
                          localserver::GameProtocol::Use::Once);
  auto container = harness.dataCenter->GetDataContainer<IdleMarchSharedData>(IdleMarchSharedData::KEY);
  ASSERT_TRUE(container->IsInitialized()) << "published at construction";
  // The record is fetched once and read to the end of the test, so the manager has to change this
  // same object and not put a new one in the container.
  auto record = container->Data();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetCurrentIdleDisplay(), nullptr);
  EXPECT_FALSE(record->IsPerformingIdleMarch());
  int changes = 0;
  // Kept in a variable because the unsubscribe at the end must be given the same callback.
  const auto counter = library::DataContainer<IdleMarchSharedData>::Callback([&changes](std::shared_ptr<IdleMarchSharedData>) { ++changes; });
  container->SubscribeOnDataChanged(counter);

  auto refused = Press("SetIdleMarchRewards", {{"ObtainableReference", Value("Gold_Tree")}});
  ASSERT_TRUE(harness.Finish(refused));
  EXPECT_NE(refused->Exception(), nullptr);
  ASSERT_NE(record->GetCurrentIdleDisplay(), nullptr) << "the saved choice stays applied";
  EXPECT_EQ(record->GetCurrentIdleDisplay()->Get("Rewards"), "IdleGold");
  EXPECT_FALSE(record->IsPerformingIdleMarch()) << "a refused start sends no march out";
  // The one notification comes from applying the saved choice; the refused start adds none.
  EXPECT_EQ(changes, 1);

  auto started = Press("SetIdleMarchRewards", {{"ObtainableReference", Value("Gold_Tree")}});
  ASSERT_TRUE(harness.Finish(started));
  EXPECT_EQ(MessageOf(started), "");
  EXPECT_TRUE(record->IsPerformingIdleMarch());
  EXPECT_GE(record->GetIdleMarchElapsedTime(), 0);
  EXPECT_EQ(changes, 3) << "the choice applied again, then the start";

  auto ended = Press("EndIdleMarch", {});
  ASSERT_TRUE(harness.Finish(ended));
  EXPECT_EQ(MessageOf(ended), "");
  EXPECT_FALSE(record->IsPerformingIdleMarch());
  EXPECT_NE(record->GetCurrentIdleDisplay(), nullptr) << "the choice outlives the march";
  // The end adds one notification to the three before it, and it clears the march but not the
  // choice.
  EXPECT_EQ(changes, 4);
  // The callback refers to the local counter, while the container belongs to the fixture's data
  // centre and outlives this function.
  container->UnsubscribeOnDataChanged(counter);
}

TEST_F(IdleMarchActionTest, WithoutAReferenceTheTaskFailsAndNothingIsSent) {
  Start();
  auto task = Press("SetIdleMarchRewards", {{"Reference", Value("Gold_Tree")}});
  // Checked without running the loop: the missing key must fail the task during the press itself.
  ASSERT_TRUE(task->IsFinished());
  EXPECT_EQ(MessageOf(task), "SetIdleMarchRewards called without an [ObtainableReference] Model Context Key");
  // The condition never holds, so this just runs the loop up to its limit of 5 and gives a stray
  // request time to show up before its absence is checked.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_TRUE(harness.protocol.Received(START).empty());
  EXPECT_EQ(Saves(), 0U);
}

// The log lines that report a failed task nobody looked at (developer builds write them).
class UnobservedFailures {
 public:
  UnobservedFailures() {
    // While this sink is installed, other log lines are dropped, not passed on to the previous
    // sink. The lock is there because a line may be logged from another thread than the one
    // reading the list.
    previous = Debug::SetSink([this](LogLevel, std::string_view, std::string_view pText) {
      if (pText.find("nothing observed its failure") == std::string_view::npos) return;
      std::lock_guard guard(lock);
      lines.emplace_back(pText);
    });
  }
  // The sink refers to this object, so the previous one must be back in place before the members
  // go.
  ~UnobservedFailures() { Debug::SetSink(previous); }
  std::vector<std::string> Lines() {
    std::lock_guard guard(lock);
    return lines;
  }

 private:
  Debug::Sink previous;
  std::mutex lock;
  std::vector<std::string> lines;
};

TEST_F(IdleMarchActionTest, AFailedSaveSendsNoStartAndErrorRepliesFailTheirTasks) {
  // Declared before Start so that it listens during the set-up too, and is destroyed after the
  // tasks declared below it.
  UnobservedFailures unobserved;
  localserver::ArmiesOptions armies;
  armies.failing = {START, END};
  Start(armies);
  // Scripted after Start, for one use: the first press loses its save, and the next press can save
  // again and get as far as the start.
  harness.protocol.Script(SAVE,
                          {localserver::ScriptedAction::Reply({{"$type",
                                                                "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, "
                                                                "VYK.Quillon.ServerMessages"},
                                                               {"errorCode", 500},
                                                               {"errorMsg", "SCRIPTED_FAILURE"}})},
                          localserver::GameProtocol::Use::Once);
  auto unsaved = Press("SetIdleMarchRewards", {{"ObtainableReference", Value("Gold_Tree")}});
  ASSERT_TRUE(harness.Finish(unsaved));
  EXPECT_NE(unsaved->Exception(), nullptr);
  EXPECT_TRUE(harness.protocol.Received(START).empty()) << "no start without the saved choice";
  // A choice is applied only after its save succeeds. Had it been applied here, the next press
  // would take it for the current one and skip the save.
  EXPECT_EQ(manager->CurrentRewardId(), "");

  // Both buttons are pressed before either task is waited for, so each failure has to find its own
  // task.
  auto refused = Press("SetIdleMarchRewards", {{"ObtainableReference", Value("Gold_Tree")}});
  auto end = Press("EndIdleMarch", {});
  for (const auto& task : {refused, end}) {
    ASSERT_TRUE(harness.Finish(task));
    EXPECT_NE(task->Exception(), nullptr);
  }
  // Of the two reward presses, just the second got past its save, hence one start request.
  EXPECT_EQ(harness.protocol.Received(START).size(), 1U);
  // Each failure reaches the button's task and nothing else: no request continuation is left
  // failing with nobody to read it.
  refused.reset();
  end.reset();
  unsaved.reset();
  // Runs the loop after the test has dropped its tasks, so that a report made on their release is
  // logged before the list is read.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(unobserved.Lines(), std::vector<std::string>{});
}

TEST_F(IdleMarchActionTest, WithoutABlobStoreANewChoiceFailsAndSendsNothing) {
  // The manager has a null store here. A new choice needs a save, so the press must end in a
  // failed task and stop before the start request.
  Start({}, false);
  auto task = Press("SetIdleMarchRewards", {{"ObtainableReference", Value("Gold_Tree")}});
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_NE(task->Exception(), nullptr);
  harness.RunUntil([] { return false; }, 5);
  EXPECT_TRUE(harness.protocol.Received(START).empty());
}

}  // namespace
}  // namespace vyk::quillon
