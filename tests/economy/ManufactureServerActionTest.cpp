/*
 * Executes manufacture buttons by their scripted action names and checks both ends of the chain:
 * the task a button caches and the requests that reach the local server. Control passes from the
 * button through the server executant to the manufacturing manager bound in the scope's container,
 * then over the loopback connection to the production script. SetUp binds the frame, and a test
 * must call Start before it executes a button. The store decides whether an instant order needs
 * confirming, and the window stack holds the prompts that result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/runtime/GameContainer.h"
#include "core/NotificationCenter.h"
#include "economy/production/ManufacturingManager.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/ProductionScript.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {
namespace {

using economytest::FakeBuilding;
using economytest::ShopGameData;
using library::Value;

// A manufacture button on a panel: the server executant, the manufacturing service (a barracks
// of unique id 12) and the local server's production script over a real loopback connection.
class ManufactureServerActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scope.BindFrame(harness, windows, store);
  }
  // Installs the script before connecting, so its answers are in place when the first request
  // arrives. The barracks and the shared base data go in before the manager is built and its
  // inventory initialised, and the manager is bound as IManufactureOrders so that the buttons can
  // reach it. Passing false for pConnect sets up everything except the connection.
  void Start(localserver::ProductionOptions pOptions, bool pConnect = true) {
    localserver::ProductionScript(std::move(pOptions)).Install(harness.protocol);
    if (pConnect) harness.Connect();
    base->buildings.push_back(std::make_shared<FakeBuilding>(ShopGameData::BARRACKS, 1, 12, 12));
    harness.dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::KEY,
                                                                  std::shared_ptr<PlayerBaseSharedData>(base));
    manager = std::make_shared<manufacturing::ManufacturingManager>(
        notifications, harness.mainLoop, harness.connection, harness.dataCenter, objectives,
        std::make_shared<ShopGameData>(), base, document, serverTime);
    scope.container.BindInstance<IManufactureOrders>(manager);
    manager->InitializeInventory();
  }
  static ExecuteServerMessageFunction* Button(const std::string& pName, const library::ValueDictionary& pValues) {
    return testing::ServerButtonScope::Button(pName, pValues);
  }
  // Building 12 matches the barracks added in Start. Without pCost the dictionary has no Cost
  // entry at all, rather than a cost of zero.
  static library::ValueDictionary Order(std::optional<int64_t> pCost = {}) {
    library::ValueDictionary values{{"BuildingID", Value(int64_t{12})},
                                    {"MerchandiseIndex", Value(0)},
                                    {"SelectedQuantity", Value(2)}};
    if (pCost) values.insert_or_assign("Cost", Value(*pCost));
    return values;
  }
  static std::string MessageOf(const std::shared_ptr<library::ITask<void>>& pTask) { return testing::TaskMessage(pTask); }
  std::vector<nlohmann::ordered_json> Sent(const char* pClass) { return harness.protocol.Received(pClass); }

  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<library::INotificationCenter> notifications = std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::shared_ptr<economytest::FakeObjectives> objectives = std::make_shared<economytest::FakeObjectives>();
  std::shared_ptr<economytest::FakePlayerBase> base = std::make_shared<economytest::FakePlayerBase>();
  std::shared_ptr<economytest::FakePlayerDocument> document = std::make_shared<economytest::FakePlayerDocument>();
  std::shared_ptr<economytest::FakeServerTime> serverTime = std::make_shared<economytest::FakeServerTime>();
  std::shared_ptr<testing::StackWindowManager> windows = std::make_shared<testing::StackWindowManager>();
  std::shared_ptr<testing::ThresholdStore> store = std::make_shared<testing::ThresholdStore>();
  std::shared_ptr<manufacturing::ManufacturingManager> manager;
  testing::ServerButtonScope scope;
};

constexpr const char* REGULAR = "StartManufacturingForBuildingNetRequest";
constexpr const char* INSTANT = "StartInstantManufacturingForBuildingNetRequest";

TEST_F(ManufactureServerActionTest, AnOrderSendsThePanelsBuildingMerchandiseAndQuantity) {
  Start({});
  auto* button = Button("BuildManufacture(ignored, args)", Order());
  button->Execute();
  ASSERT_TRUE(harness.Finish(button->CachedTask()));
  EXPECT_EQ(MessageOf(button->CachedTask()), "");
  const auto sent = Sent(REGULAR);
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["buildingUniqueId"], 12);
  EXPECT_EQ(sent[0]["manufacturingIndex"], 0);
  EXPECT_EQ(sent[0]["amount"], 2);
  EXPECT_TRUE(Sent(INSTANT).empty());
}

TEST_F(ManufactureServerActionTest, ErrorRepliesAndALostConnectionFailTheButtonsTask) {
  localserver::ProductionOptions options;
  options.failing = {REGULAR, INSTANT};
  Start(options);
  // A cost of 5000 would raise the gold prompt for the instant order, and its task would then wait
  // for an answer. With confirmations off, both names go straight to the server.
  store->confirmationsOff = true;
  for (const char* name : {"BuildManufacture", "BuildManufactureInstant"}) {
    auto* button = Button(name, Order(int64_t{5000}));
    button->Execute();
    ASSERT_TRUE(harness.Finish(button->CachedTask())) << name;
    EXPECT_NE(button->CachedTask()->Exception(), nullptr) << name << ": the error reply fails it";
  }
  // One request of each kind arrived, so the failures come from the replies and not from a refusal
  // before sending.
  EXPECT_EQ(Sent(REGULAR).size(), 1U);
  EXPECT_EQ(Sent(INSTANT).size(), 1U);
}

TEST_F(ManufactureServerActionTest, WithoutAConnectionTheTaskFailsAtOnce) {
  Start({}, false);
  auto* button = Button("BuildManufacture", Order());
  button->Execute();
  ASSERT_TRUE(harness.Finish(button->CachedTask()));
  EXPECT_EQ(MessageOf(button->CachedTask()), "No connection established with server to send messages");
}

TEST_F(ManufactureServerActionTest, AMissingKeySendsNothingAndSucceeds) {
  Start({});
  store->confirmationsOff = true;
  for (const char* key : {"BuildingID", "MerchandiseIndex", "SelectedQuantity"}) {
    for (const char* name : {"BuildManufacture", "BuildManufactureInstant"}) {
      auto values = Order();
      values.erase(key);
      auto* button = Button(name, values);
      button->Execute();
      ASSERT_NE(button->CachedTask(), nullptr);
      // Checked right after Execute with no frame run in between, so the task must already be
      // finished when Execute returns.
      EXPECT_TRUE(button->CachedTask()->IsFinished()) << name << " without " << key;
      EXPECT_EQ(button->CachedTask()->Exception(), nullptr) << name << " without " << key;
    }
  }
  // The predicate is never true, so this pumps until its limit of 5 is used up. A request sent by
  // mistake gets the chance to arrive before the counts are read.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_TRUE(Sent(REGULAR).empty());
  EXPECT_TRUE(Sent(INSTANT).empty());
}

TEST_F(ManufactureServerActionTest, TheInstantOrderAsksForGoldAndADeclineSucceedsWithoutSending) {
  Start({});
  auto* small = Button("BuildManufactureInstant", Order(int64_t{50}));
  small->Execute();
  ASSERT_TRUE(windows->stack.Prompts().empty()) << "at or below the threshold: no prompt";
  ASSERT_TRUE(harness.Finish(small->CachedTask()));
  EXPECT_EQ(MessageOf(small->CachedTask()), "");
  EXPECT_EQ(Sent(INSTANT).size(), 1U);

  auto* declined = Button("BuildManufactureInstant", Order(int64_t{5000}));
  declined->Execute();
  ASSERT_EQ(windows->stack.Prompts().size(), 1U);
  EXPECT_EQ(windows->stack.Prompts()[0]->promptType, PromptType::PremiumCurrency);
  // Button 0 declines; button 1, used further down, confirms. No frame runs after the decline, so
  // the task has to end inside the button's action.
  windows->stack.Prompts()[0]->buttons[0].action();
  EXPECT_TRUE(declined->CachedTask()->IsFinished());
  EXPECT_EQ(declined->CachedTask()->Exception(), nullptr) << "a declined manufacture lets the panel go on";

  auto* textual = Button("BuildManufactureInstant", Order());
  // The order is built without a cost and gets a text one before Execute. It is handled like an
  // amount above the threshold, so an unreadable cost cannot skip the confirmation.
  textual->Context->SetValue("Cost", Value("15k"));
  textual->Execute();
  ASSERT_EQ(windows->stack.Prompts().size(), 2U) << "a cost that does not read asks";
  // The answered prompt stays in the list, which is why the new one is at index 1.
  windows->stack.Prompts()[1]->buttons[1].action();
  ASSERT_TRUE(harness.Finish(textual->CachedTask()));
  EXPECT_EQ(MessageOf(textual->CachedTask()), "");
  EXPECT_EQ(Sent(INSTANT).size(), 2U) << "only the confirmed one more";
}

}  // namespace
}  // namespace vyk::quillon
