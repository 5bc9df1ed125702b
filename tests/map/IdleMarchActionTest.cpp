// The idle march buttons of the server action table on the idle march service, the blob store
// and the local server: the chosen reward is saved before the march starts, and failures of the
// save or of the requests fail the button's task.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/runtime/GameContainer.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "map/armies/IdleMarchManager.h"
#include "player/ServerBlobManager.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/ArmiesScript.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {
namespace {

using library::Value;
constexpr const char* START = "StartIdleMarchNetRequest";
constexpr const char* END = "EndIdleMarchNetRequest";
constexpr const char* SAVE = "PlayerKvsSetNetRequest";

class IdleMarchActionTest : public ::testing::Test {
 protected:
  void Start(localserver::ArmiesOptions pArmies = {}, bool pWithBlobs = true) {
    localserver::ArmiesScript(std::move(pArmies)).Install(harness.protocol);
    harness.Connect();
    harness.PublishUser(1001);
    if (pWithBlobs) {
      blobs = std::make_shared<ServerBlobManager>(harness.connection, harness.taskRunner, harness.dataCenter,
                                                  harness.mainLoop);
      routine = harness.mainLoop->StartRoutine(blobs->InitializeManager());
      ASSERT_TRUE(harness.RunUntil([&] { return blobs->IsInitialized(); }));
    }
    manager = std::make_shared<army::IdleMarchManager>(harness.connection, blobs, nullptr, harness.dataCenter, nullptr,
                                                       nullptr, harness.taskRunner, nullptr, nullptr);
    scope.container.BindInstance<library::ITaskRunner>(harness.taskRunner);
    scope.container.BindInstance<IIdleMarchCommands>(manager);
  }
  static std::shared_ptr<library::ITask<void>> Press(const std::string& pName, const library::ValueDictionary& pValues) {
    return testing::ServerButtonScope::Press(pName, pValues);
  }
  static std::string MessageOf(const std::shared_ptr<library::ITask<void>>& pTask) { return testing::TaskMessage(pTask); }
  size_t Saves() {
    size_t count = 0;
    for (const auto& request : harness.protocol.Received(SAVE)) count += request["key"] == "IdleMarch" ? 1 : 0;
    return count;
  }

  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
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
  const auto saved = nlohmann::ordered_json::parse(harness.protocol.Received(SAVE).back()["data"].get<std::string>());
  EXPECT_EQ(saved["_key"], "IdleMarch");
  EXPECT_EQ(saved["_data"], nlohmann::ordered_json({{"choice", "Gold_Tree"}}));

  auto again = Press("SetIdleMarchRewards", {{"ObtainableReference", Value("Gold_Tree")}});
  ASSERT_TRUE(harness.Finish(again));
  EXPECT_EQ(MessageOf(again), "");
  EXPECT_EQ(Saves(), 2U) << "a choice without its option's package is saved again";
  EXPECT_EQ(harness.protocol.Received(START).size(), 2U);

  auto end = Press("EndIdleMarch(x)", {});
  ASSERT_TRUE(harness.Finish(end));
  EXPECT_EQ(MessageOf(end), "");
  EXPECT_EQ(harness.protocol.Received(END).size(), 1U);
}

TEST_F(IdleMarchActionTest, WithoutAReferenceTheTaskFailsAndNothingIsSent) {
  Start();
  auto task = Press("SetIdleMarchRewards", {{"Reference", Value("Gold_Tree")}});
  ASSERT_TRUE(task->IsFinished());
  EXPECT_EQ(MessageOf(task), "SetIdleMarchRewards called without an [ObtainableReference] Model Context Key");
  harness.RunUntil([] { return false; }, 5);
  EXPECT_TRUE(harness.protocol.Received(START).empty());
  EXPECT_EQ(Saves(), 0U);
}

TEST_F(IdleMarchActionTest, AFailedSaveSendsNoStartAndErrorRepliesFailTheirTasks) {
  localserver::ArmiesOptions armies;
  armies.failing = {START, END};
  Start(armies);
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
  EXPECT_EQ(manager->CurrentRewardId(), "");

  auto refused = Press("SetIdleMarchRewards", {{"ObtainableReference", Value("Gold_Tree")}});
  auto end = Press("EndIdleMarch", {});
  for (const auto& task : {refused, end}) {
    ASSERT_TRUE(harness.Finish(task));
    EXPECT_NE(task->Exception(), nullptr);
  }
  EXPECT_EQ(harness.protocol.Received(START).size(), 1U);
}

TEST_F(IdleMarchActionTest, WithoutABlobStoreANewChoiceFailsAndSendsNothing) {
  Start({}, false);
  auto task = Press("SetIdleMarchRewards", {{"ObtainableReference", Value("Gold_Tree")}});
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_NE(task->Exception(), nullptr);
  harness.RunUntil([] { return false; }, 5);
  EXPECT_TRUE(harness.protocol.Received(START).empty());
}

}  // namespace
}  // namespace vyk::quillon
