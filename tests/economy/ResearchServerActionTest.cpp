/*
 * Presses research buttons and follows each request to the local server and back into the button's
 * task. Start puts the pieces together: it installs the server script, connects if asked, then
 * creates, binds and initializes the research service. A button's Execute leaves its work in
 * CachedTask, and harness.Finish runs the loop until that task ends. The tests then read the
 * outcome from the task and the number of requests from the server side.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/runtime/GameContainer.h"
#include "core/NotificationCenter.h"
#include "economy/research/TechManager.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/economy/InventoryTestSupport.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/EconomyScript.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {
namespace {

using economytest::EconomyGameData;
using library::Value;

// A research button on a panel: the server executant, the research service and the local server's
// economy script over a real loopback connection.
class ResearchServerActionTest : public ::testing::Test {
 protected:
  // Only the frame is bound here; each test calls Start itself, because the server options and the
  // connection differ.
  void SetUp() override {
    scope.BindFrame(harness, windows, store);
  }
  void Start(localserver::EconomyOptions pOptions, bool pConnect = true) {
    // Installed before connecting, so the script is ready for the first message.
    localserver::EconomyScript(std::move(pOptions)).Install(harness.protocol);
    if (pConnect) harness.Connect();
    manager = std::make_shared<TechManager>(harness.connection, gameData, harness.dataCenter, objectives, harness.mainLoop,
                                            harness.taskRunner, document, serverTime, notifications);
    // Bound before a button is executed, since the button's function reaches the research service
    // through the container.
    scope.container.BindInstance<ITechManager>(manager);
    manager->InitializeManager();
  }
  static ExecuteServerMessageFunction* Button(const std::string& pName, int32_t pTechId,
                                              std::optional<int64_t> pCost = {}) {
    library::ValueDictionary values{{"TechID", Value(pTechId)}};
    // Without a cost the key is missing altogether, which is not the same as a cost of 0.
    if (pCost) values.insert_or_assign("Cost", Value(*pCost));
    return testing::ServerButtonScope::Button(pName, values);
  }
  static std::string MessageOf(const std::shared_ptr<library::ITask<void>>& pTask) { return testing::TaskMessage(pTask); }
  // Counts what arrived at the server, so a request that failed on the client's side is not
  // included.
  size_t Sent() { return harness.protocol.Received("UpgradeUserTechNetRequest").size(); }

  // Members are built in this order and depend on it: the harness needs the folder's path, and the
  // notification center needs the harness's heartbeat.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<library::INotificationCenter> notifications = std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::shared_ptr<EconomyGameData> gameData = std::make_shared<EconomyGameData>();
  std::shared_ptr<economytest::FakeObjectives> objectives = std::make_shared<economytest::FakeObjectives>();
  std::shared_ptr<economytest::FakePlayerDocument> document = std::make_shared<economytest::FakePlayerDocument>();
  std::shared_ptr<economytest::FakeServerTime> serverTime = std::make_shared<economytest::FakeServerTime>();
  std::shared_ptr<testing::StackWindowManager> windows = std::make_shared<testing::StackWindowManager>();
  std::shared_ptr<testing::ThresholdStore> store = std::make_shared<testing::ThresholdStore>();
  std::shared_ptr<TechManager> manager;
  testing::ServerButtonScope scope;
};

TEST_F(ResearchServerActionTest, ASuccessfulReplyFinishesTheButtonsTask) {
  Start({});
  auto* button = Button("ResearchTech", EconomyGameData::TECH);
  button->Execute();
  auto task = button->CachedTask();
  ASSERT_NE(task, nullptr);
  ASSERT_TRUE(harness.Finish(task));
  // An empty message stands for a task that ended without an exception.
  EXPECT_EQ(MessageOf(task), "");
  EXPECT_EQ(Sent(), 1U);
}

TEST_F(ResearchServerActionTest, AnErrorReplyFailsTheButtonsTask) {
  localserver::EconomyOptions options;
  // Requests named here get an error reply from the script.
  options.failing = {"UpgradeUserTechNetRequest"};
  Start(options);
  auto* button = Button("ResearchTech", EconomyGameData::TECH);
  button->Execute();
  // Finish is true for a failed task as well, as it only reports that the task ended. The
  // exception has to be checked separately.
  ASSERT_TRUE(harness.Finish(button->CachedTask()));
  EXPECT_NE(button->CachedTask()->Exception(), nullptr);
  // The request did reach the server, so the failure comes from its reply and not from sending.
  EXPECT_EQ(Sent(), 1U);
}

TEST_F(ResearchServerActionTest, WithoutAConnectionTheTaskFailsAtOnce) {
  // The script is installed but no connection is opened, so the failure comes from the missing
  // connection.
  Start({}, false);
  auto* button = Button("ResearchTech", EconomyGameData::TECH);
  button->Execute();
  ASSERT_TRUE(harness.Finish(button->CachedTask()));
  EXPECT_EQ(MessageOf(button->CachedTask()), "No connection established with server to send messages");
}

TEST_F(ResearchServerActionTest, AConfirmedInstantResearchSendsAfterThePromptAndFailsOnAnErrorReply) {
  localserver::EconomyOptions options;
  options.failing = {"UpgradeUserTechNetRequest"};
  Start(options);
  auto* button = Button("ResearchTechInstant", EconomyGameData::TECH, 5000);
  button->Execute();
  // Taken while the prompt is still open: the same task spans both the confirmation and the
  // server's reply.
  auto task = button->CachedTask();
  ASSERT_EQ(windows->stack.Prompts().size(), 1U);
  // The condition is false throughout, so the loop runs up to its limit of 5 and gives an early
  // request the chance to show up.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(Sent(), 0U) << "nothing before the player confirms";
  // The second button is the one that confirms; its action sends the request.
  windows->stack.Prompts()[0]->buttons[1].action();
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(Sent(), 1U);
  EXPECT_NE(task->Exception(), nullptr) << "the error reply fails the confirmed purchase";
}

}  // namespace
}  // namespace vyk::quillon
