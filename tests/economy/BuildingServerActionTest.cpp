// The base's building commands and the building upgrade buttons against the local server: what is
// sent, and how the reply, an error reply or a missing connection end the button's task.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "base/BuildingCommands.h"
#include "core/NotificationCenter.h"
#include "data/core/BuildingGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/GameVariablesGameData.h"
#include "economy/inventory/TransactionTester.h"
#include "logic/actions/RadialMenuFunctionMap.h"
#include "logic/actions/ServerRelayFunctionMap.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "tests/app/NullGameData.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/BaseScript.h"

namespace vyk::quillon {
namespace {

using Json = nlohmann::ordered_json;
using library::Value;
using library::ValueDictionary;

// The fake buildings, the building table and the menu share this type, so a lookup by type finds
// the garage's rows.
constexpr int32_t GARAGE = 700;
constexpr int32_t FOOD = 0;
constexpr int32_t GOLD = 2;
const char* const NO_CONNECTION = "No connection established with server to send messages";

using economytest::FakeBuilding;

// The garage 900 (level 1 on slot 5) and the garage 901 (level 2 on slot 6).
struct Base {
  std::shared_ptr<FakeBuilding> garage = std::make_shared<FakeBuilding>(GARAGE, 1, 900, 5);
  std::shared_ptr<FakeBuilding> other = std::make_shared<FakeBuilding>(GARAGE, 2, 901, 6);
  // The initializer reads garage and other, so both must stay declared above it: members are
  // initialized in declaration order. The record shares the two pointers, so a test that sets
  // upgradeEnd on a building changes what the code under test sees.
  std::shared_ptr<economytest::FakePlayerBase> record = [this] {
    auto base = std::make_shared<economytest::FakePlayerBase>();
    base->buildings = {garage, other};
    return base;
  }();
};

// An inventory of two counters under type 1. A kind other than food or gold counts as 0 and so as
// not held.
class Held final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    return pType == 1 && pSubType == FOOD ? food : pType == 1 && pSubType == GOLD ? gold : 0;
  }
  // The cost cases are built around this 100: 60 is affordable, 101 is not, and two entries of 60
  // make 120, which is not either.
  int64_t food = 100;
  int64_t gold = 1000;
};

// One builder; the garage's level 3 asks for the condition "Workshop".
class BuildingTables final : public testing::NullGameData {
 public:
  BuildingTables() {
    // The limit of 1 has no boost ids, so it stays 1, and one running upgrade is enough to use up
    // the builder.
    data::GameVariablesDataStorage variables;
    variables.PlayerVariableByName.insert_or_assign(
        "MaxSimulataneousBuildingActions",
        data::PlayerVariable("MaxSimulataneousBuildingActions", 1,
                             std::make_shared<data::BoostableLong>(1, std::vector<int32_t>{}, "Player")));
    variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));
    data::BuildingDataStorage buildings;
    // The containers have to be created with emplace before the code below reaches into them with
    // an arrow.
    buildings.buildings.emplace();
    data::BuildingData garage;
    garage.Type = GARAGE;
    garage.dataByLevel.emplace();
    for (int32_t level : {1, 2, 3}) {
      data::BuildingLevelData row;
      row.LevelID = level;
      row.RequirementToUpgrade.emplace();
      // The condition sits on the row of the level being reached. Garage 901 at level 2 meets it
      // on the way to 3, while garage 900 at level 1 goes to 2 and finds a requirement without a
      // condition.
      if (level == 3) row.RequirementToUpgrade->Condition = "Workshop";
      garage.dataByLevel->insert_or_assign(level, row);
    }
    // push_back copies the garage, so its rows have to be complete by now.
    buildings.buildings->push_back(garage);
    buildingTable = std::make_shared<BuildingGameData>(std::move(buildings));
  }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variableTable; }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }
  std::shared_ptr<const GameVariablesGameData> variableTable;
  std::shared_ptr<const BuildingGameData> buildingTable;
};

// Answers the upgrade conditions from `met` and records what it was asked.
class UpgradeConditions final : public IConditionEvaluator {
 public:
  // Throws so that a test which strays into the fluid context ends with an error instead of going
  // on with a made-up one.
  SimFluidContext& Context() override { throw std::logic_error("no fluid context"); }
  bool EvaluateCondition(const std::string&, const std::shared_ptr<IScriptTable>&) override { return true; }
  bool EvaluateCondition(const std::string&, Failures*) override { return true; }
  bool EvaluateConditions(const std::vector<std::string>&, Failures*) override { return true; }
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return met; }
  // The overload by type and level is the one that records its question. The overload by building
  // answers from the same flag but leaves no trace in asked.
  bool EvaluateUpgrade(int32_t pType, int32_t pLevel, Failures*) override {
    asked.emplace_back(pType, pLevel);
    return met;
  }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return true; }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }
  bool met = true;
  std::vector<std::pair<int32_t, int32_t>> asked;
};

// Builds the cost list in the shape a button's panel carries: a list of dictionaries, each with
// one cost record under "Context". A single cost of 60 food becomes one dictionary whose "Context"
// holds that cost.
Value CostList(std::vector<data::Obtainable> pCosts) {
  auto list = std::make_shared<library::ValueList>();
  for (const auto& cost : pCosts) {
    list->push_back(Value(std::make_shared<ValueDictionary>(
        ValueDictionary{{"Context", Value::Record(std::make_shared<data::Obtainable>(cost))}})));
  }
  return Value(list);
}

// SetUp puts the data and the fakes in place, and Start adds the server script, the commands and
// the function table. commands and table are null until Start has run, so each test calls it
// before using them. The members are public because the case tables below reach into the fixture
// from lambdas outside the class.
class BuildingServerActionTest : public ::testing::Test {
 public:
  void SetUp() override {
    harness.dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, base->record);
    harness.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, held);
    scope.BindFrame(harness, windows, store);
    scope.container.BindInstance<library::IDataCenter>(harness.dataCenter);
    scope.container.BindInstance<IGameData>(tables);
    scope.container.BindInstance<IConditionEvaluator>(conditions);
    scope.container.BindInstance<ITransactionTester>(std::make_shared<TransactionTester>());
  }
  // The local server's base script, the building commands as the installer binds them and the
  // server table as the container makes it.
  void Start(localserver::BaseOptions pOptions = {}, bool pConnect = true) {
    // The script is installed before the connection is made, so its answers are ready for the
    // first request. With pConnect false the commands still get the harness's connection, but one
    // that was not opened, which is how the offline tests get their error.
    localserver::BaseScript(std::move(pOptions)).Install(harness.protocol);
    if (pConnect) harness.Connect();
    commands = std::make_shared<BuildingCommands>(harness.connection, harness.dataCenter, harness.taskRunner);
    // Bound before the table is instantiated, because the container supplies the table's
    // dependencies.
    scope.container.BindInstance<IBuildingCommands>(commands);
    table = library::GameContainer::Instantiate<ServerRelayFunctionMap>();
  }
  // Gives the context of a button with an empty function text, for tests that call the table's
  // methods directly instead of pressing the button.
  static UIModelContextBase* Panel(const ValueDictionary& pValues) { return testing::ServerButtonScope::Button("", pValues)->Context; }
  // The default cost of 60 food is within the 100 held, so a test that changes nothing gets past
  // the cost check. pList exists so that a test can file the costs under another key.
  ValueDictionary Upgrade(std::shared_ptr<IPlayerBaseBuilding> pBuilding, const char* pList = "CostsList",
                          std::vector<data::Obtainable> pCosts = {{1, FOOD, 60}}) {
    return {{pList, CostList(std::move(pCosts))}, {"ContextInstance", Value::Record(std::move(pBuilding))}};
  }
  size_t Sent(const std::string& pClass) { return harness.protocol.Received(pClass).size(); }
  // An exception pointer cannot be read directly, so it is rethrown and caught to get at its text.
  // An empty result stands for a task without an exception. Something thrown that does not derive
  // from std::exception passes through and fails the test.
  template <class Task>
  static std::string MessageOf(const std::shared_ptr<Task>& pTask) {
    if (!pTask->Exception()) return "";
    try {
      std::rethrow_exception(pTask->Exception());
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  std::shared_ptr<Base> base = std::make_shared<Base>();
  std::shared_ptr<Held> held = std::make_shared<Held>();
  std::shared_ptr<BuildingTables> tables = std::make_shared<BuildingTables>();
  std::shared_ptr<UpgradeConditions> conditions = std::make_shared<UpgradeConditions>();
  std::shared_ptr<testing::StackWindowManager> windows = std::make_shared<testing::StackWindowManager>();
  std::shared_ptr<testing::ThresholdStore> store = std::make_shared<testing::ThresholdStore>();
  // Declared before the harness, which is constructed from its path. Members are destroyed in
  // reverse order, so the folder also outlives the harness.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<BuildingCommands> commands;
  std::shared_ptr<ServerRelayFunctionMap> table;
  testing::ServerButtonScope scope;
};

// --- the building commands -------------------------------------------------------------------------

struct CommandCase {
  const char* label;
  // Takes the commands as an argument because the cases are built when the suite is registered,
  // before a fixture exists.
  std::function<std::shared_ptr<network::ResponseTask>(IBuildingCommands&)> send;
  std::string request;
  Json body;  // the members the request carries besides its envelope
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const CommandCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class BuildingCommandRequests : public BuildingServerActionTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(BuildingCommandRequests, SendsTheRequestAndFinishesWithTheReply) {
  Start();
  auto task = GetParam().send(*commands);
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(MessageOf(task), "") << GetParam().label;
  const auto sent = harness.protocol.Received(GetParam().request);
  ASSERT_EQ(sent.size(), 1U) << GetParam().label;
  // Compares just the members listed in the case, so a further member in the request does not fail
  // the test.
  for (const auto& [key, value] : GetParam().body.items()) EXPECT_EQ(sent[0][key], value) << GetParam().label << ": " << key;
}

TEST_P(BuildingCommandRequests, AnErrorReplyFailsTheTask) {
  localserver::BaseOptions options;
  // Names the case's own request as the one the script answers with an error. The count of 1 at
  // the end shows that the request did go out and that the failure is the reply's, not a refusal
  // by the client.
  options.failing = {GetParam().request};
  Start(options);
  auto task = GetParam().send(*commands);
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_NE(task->Exception(), nullptr) << GetParam().label;
  EXPECT_EQ(Sent(GetParam().request), 1U);
}

TEST_P(BuildingCommandRequests, WithoutAConnectionTheTaskFailsAtOnce) {
  Start({}, false);
  auto task = GetParam().send(*commands);
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(MessageOf(task), NO_CONNECTION) << GetParam().label;
}

// The third case passes 901 and expects 901 in the member called "slot", although that garage
// stands on slot 6. The cases are named by index because test names may not hold the spaces and
// apostrophes of the labels.
INSTANTIATE_TEST_SUITE_P(
    Commands, BuildingCommandRequests,
    ::testing::Values(CommandCase{"regular upgrade", [](IBuildingCommands& c) { return c.UpgradeBuilding(900, false); },
                                  "UpgradeBuildingNetRequest", Json{{"playerBuildingId", 900}}},
                      CommandCase{"instant upgrade", [](IBuildingCommands& c) { return c.UpgradeBuilding(900, true); },
                                  "InstantUpgradeBuildingNetRequest", Json{{"playerBuildingId", 900}}},
                      CommandCase{"free finish by the building's id",
                                  [](IBuildingCommands& c) { return c.FinishFreeBuildingConstruction(901); },
                                  "SpeedupBuildingNetRequest", Json{{"slot", 901}, {"items", Json::object()}}}),
    [](const ::testing::TestParamInfo<CommandCase>& pInfo) { return "Case" + std::to_string(pInfo.index); });

TEST_F(BuildingServerActionTest, CommandsForBuildingsThatCannotTakeThemSendNothing) {
  Start();
  base->other->upgradeEnd = 10.0F;
  auto unknown = commands->UpgradeBuilding(999, false);
  auto upgrading = commands->UpgradeBuilding(901, true);
  // Setting the end is what marks the demolition here, even at 0.0.
  base->garage->demolitionEnd = 0.0F;
  auto demolishing = commands->UpgradeBuilding(900, false);
  auto finishUnknown = commands->FinishFreeBuildingConstruction(999);
  // The tasks are checked before a frame has run, so these refusals have to be complete when the
  // call returns.
  for (const auto& task : {unknown, upgrading, demolishing}) {
    ASSERT_TRUE(task->IsFinished());
    EXPECT_EQ(task->Exception(), nullptr) << "nothing to send succeeds";
  }
  ASSERT_TRUE(finishUnknown->IsFinished());
  EXPECT_NE(finishUnknown->Exception(), nullptr) << "a free finish of no building fails";
  // Runs a frame first so that a request still waiting to go out would be counted below.
  harness.Frame();
  EXPECT_EQ(Sent("UpgradeBuildingNetRequest") + Sent("InstantUpgradeBuildingNetRequest") + Sent("SpeedupBuildingNetRequest"), 0U);
}

// A radial menu opened on a building. It counts the calls to CloseWindow instead of closing
// anything, so a test can tell whether an action closed its menu.
class BuildingMenu final : public RadialMenu {
 public:
  explicit BuildingMenu(int64_t pBuildingId) : data(std::make_shared<RadialMenuData>()) {
    data->InfoType = RadialMenuInfoType::Building;
    data->DataID = pBuildingId;
    data->DataType = GARAGE;
  }
  std::shared_ptr<WindowUIData> WindowData() const override { return data; }
  bool IsDestroyed() const override { return false; }
  void CloseWindow() override { ++closed; }
  std::shared_ptr<RadialMenuData> data;
  int closed = 0;
};

TEST_F(BuildingServerActionTest, TheMenusFreeFinishSendsTheSpeedUpOfTheBuildingWithoutItems) {
  Start();
  auto menu = MakeGameFunctionTable<RadialMenuFunctionMap>();
  BuildingMenu garage(901);
  menu->Call("FinishConstructionNow", &garage);
  // The menu call hands back no task to wait for, so the test waits for the request to reach the
  // server.
  ASSERT_TRUE(harness.WaitForRequests(1, "SpeedupBuildingNetRequest"));
  const auto sent = harness.protocol.Received("SpeedupBuildingNetRequest");
  EXPECT_EQ(sent[0]["slot"], 901) << "the building's id, not its slot (6)";
  EXPECT_EQ(sent[0]["items"], Json::object());
  // The free finish leaves the menu open and sends no command to the window stack.
  EXPECT_EQ(garage.closed, 0);
  EXPECT_TRUE(windows->stack.commands.empty());
}

// --- the upgrade buttons -----------------------------------------------------------------------------

TEST_F(BuildingServerActionTest, AnAffordableUpgradeSendsTheRegularRequestAndFinishesWithTheReply) {
  Start();
  // The text in parentheses does not keep the button from finding its function. The checks pass:
  // the builder is free, level 2 has no condition and 60 of the 100 food are asked for.
  auto task = testing::ServerButtonScope::Press("UpgradeBuilding(ignored)", Upgrade(base->garage));
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(MessageOf(task), "");
  const auto sent = harness.protocol.Received("UpgradeBuildingNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["playerBuildingId"], 900);
  EXPECT_TRUE(windows->stack.commands.empty());
}

TEST_F(BuildingServerActionTest, AnErrorReplyFailsTheUpgradeButton) {
  localserver::BaseOptions options;
  options.failing = {"UpgradeBuildingNetRequest"};
  Start(options);
  auto refused = testing::ServerButtonScope::Press("UpgradeBuilding", Upgrade(base->garage));
  ASSERT_TRUE(harness.Finish(refused));
  EXPECT_NE(refused->Exception(), nullptr) << "an error reply fails the button's task";
}

TEST_F(BuildingServerActionTest, WithoutAConnectionTheUpgradeButtonFails) {
  Start({}, false);
  // The same upgrade passes the client's checks when connected, so the failure here comes from the
  // missing connection.
  auto offline = testing::ServerButtonScope::Press("UpgradeBuilding", Upgrade(base->garage));
  ASSERT_TRUE(harness.Finish(offline));
  EXPECT_EQ(MessageOf(offline), NO_CONNECTION);
}

// One reason for the client to hold an upgrade back. arrange runs after Start and before the call.
// useGarage picks garage 900, which goes to level 2, or else garage 901, which goes to level 3 and
// needs the condition.
struct RefusalCase {
  const char* label;
  std::function<void(BuildingServerActionTest&)> arrange;
  bool useGarage;
  std::vector<data::Obtainable> costs;
  bool promptOpens;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const RefusalCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class UpgradeRefusals : public BuildingServerActionTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UpgradeRefusals, ClientChecksSendNothingAndSucceed) {
  const RefusalCase& c = GetParam();
  Start();
  c.arrange(*this);
  auto task = table->UpgradeBuilding(Panel(Upgrade(c.useGarage ? base->garage : base->other, "CostsList", c.costs)), false);
  ASSERT_TRUE(task->IsFinished()) << c.label;
  // A refusal ends as a success without an exception, so the task alone does not tell it from a
  // sent upgrade. The request count and the prompt do.
  EXPECT_EQ(task->Exception(), nullptr) << c.label;
  harness.Frame();
  EXPECT_EQ(Sent("UpgradeBuildingNetRequest"), 0U) << c.label;
  EXPECT_EQ(windows->stack.Prompts().size(), c.promptOpens ? 1U : 0U) << c.label;
}

// Each case breaks one check and leaves the others passing. In the first, garage 901 holds the one
// builder while 10 food would be affordable. In the last, each entry of 60 fits the 100 held but
// their sum of 120 does not, so a test entry by entry would let it through. A shortage opens a
// prompt; a busy builder or a failed condition does not.
INSTANTIATE_TEST_SUITE_P(
    Checks, UpgradeRefusals,
    ::testing::Values(
        RefusalCase{"the builder is busy", [](BuildingServerActionTest& t) { t.base->other->upgradeEnd = 5.0F; }, true,
                    {{1, FOOD, 10}}, false},
        RefusalCase{"the next level's condition fails", [](BuildingServerActionTest& t) { t.conditions->met = false; }, false,
                    {{1, FOOD, 10}}, false},
        RefusalCase{"the costs are not held", [](BuildingServerActionTest&) {}, true, {{1, FOOD, 101}}, true},
        RefusalCase{"equal kinds are summed before the test", [](BuildingServerActionTest&) {}, true,
                    {{1, FOOD, 60}, {1, FOOD, 60}}, true}),
    [](const ::testing::TestParamInfo<RefusalCase>& pInfo) { return "Case" + std::to_string(pInfo.index); });

TEST_F(BuildingServerActionTest, TheConditionIsAskedOnlyForALevelThatHasOne) {
  Start();
  auto level2 = table->UpgradeBuilding(Panel(Upgrade(base->garage)), false);
  ASSERT_TRUE(harness.Finish(level2));
  EXPECT_TRUE(conditions->asked.empty()) << "level 2 has no condition";
  // Garage 901 stands at level 2, and the recorded question is about level 3, the level it would
  // reach. The exact comparison also fails if the condition is asked twice.
  auto level3 = table->UpgradeBuilding(Panel(Upgrade(base->other)), false);
  ASSERT_TRUE(harness.Finish(level3));
  EXPECT_EQ(conditions->asked, (std::vector<std::pair<int32_t, int32_t>>{{GARAGE, 3}}));
}

TEST_F(BuildingServerActionTest, APanelWithoutItsKeysSendsNothing) {
  Start();
  // Each panel lacks one thing the upgrade needs, and the building and amounts are otherwise fine,
  // so the gap is what stops the request. The third has a cost list, but its one entry is a
  // dictionary without "Context".
  const std::vector<ValueDictionary> panels = {
      {{"ContextInstance", Value::Record(std::shared_ptr<IPlayerBaseBuilding>(base->garage))}},  // no cost list
      {{"CostsList", CostList({{1, FOOD, 1}})}},                                               // no building
      {{"CostsList", Value(std::make_shared<library::ValueList>(library::ValueList{Value(std::make_shared<ValueDictionary>())}))},
       {"ContextInstance", Value::Record(std::shared_ptr<IPlayerBaseBuilding>(base->garage))}},  // an entry without a cost
      Upgrade(base->garage, "PremiumCostsList"),  // the regular upgrade reads "CostsList"
  };
  for (const auto& panel : panels) {
    auto task = table->UpgradeBuilding(Panel(panel), false);
    ASSERT_TRUE(task->IsFinished());
    EXPECT_EQ(task->Exception(), nullptr);
  }
  harness.Frame();
  EXPECT_EQ(Sent("UpgradeBuildingNetRequest"), 0U);
}

// --- the instant upgrade and its gold confirmation ------------------------------------------------

ValueDictionary Instant(const std::shared_ptr<IPlayerBaseBuilding>& pBuilding, std::optional<Value> pCost) {
  // The price is given twice: the list is what the upgrade costs, and "Cost" is the figure the
  // confirmation looks at. Tests vary "Cost" alone, so it may read 500 while the list stays at 150
  // gold, well within the 1000 held.
  ValueDictionary values{{"PremiumCostsList", CostList({{1, GOLD, 150}})}, {"ContextInstance", Value::Record(pBuilding)}};
  // Without a cost the key is left out altogether, not set to an empty value.
  if (pCost) values.insert_or_assign("Cost", *pCost);
  return values;
}

struct GoldCase {
  const char* label;
  std::optional<Value> cost;
  bool confirmationsOff;
  bool asks;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const GoldCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class InstantUpgradeGold : public BuildingServerActionTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(InstantUpgradeGold, AsksAboveTheThresholdAndSendsOnConfirm) {
  const GoldCase& c = GetParam();
  // Set before the press, since the press decides at once whether to ask.
  store->confirmationsOff = c.confirmationsOff;
  Start();
  auto task = testing::ServerButtonScope::Press("UpgradeBuildingInstant", Instant(base->garage, c.cost));
  if (c.asks) {
    ASSERT_EQ(windows->stack.Prompts().size(), 1U) << c.label;
    const auto prompt = windows->stack.Prompts()[0];
    EXPECT_EQ(prompt->promptType, PromptType::PremiumCurrency);
    ASSERT_EQ(prompt->buttons.size(), 2U);
    EXPECT_EQ(prompt->buttons[0].type, PromptButtonType::Negative);
    EXPECT_EQ(prompt->buttons[1].type, PromptButtonType::Positive);
    // A frame passes with the prompt open to show that the task waits for the answer and does not
    // send in the meantime.
    harness.Frame();
    EXPECT_FALSE(task->IsFinished()) << c.label;
    EXPECT_EQ(Sent("InstantUpgradeBuildingNetRequest"), 0U) << c.label << ": nothing before the confirmation";
    // Runs the positive button's action by hand, as a player's confirmation would. From here both
    // branches meet: the task finishes and exactly one request has been sent.
    prompt->buttons[1].action();
  } else {
    EXPECT_TRUE(windows->stack.Prompts().empty()) << c.label;
  }
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(MessageOf(task), "") << c.label;
  const auto sent = harness.protocol.Received("InstantUpgradeBuildingNetRequest");
  ASSERT_EQ(sent.size(), 1U) << c.label;
  EXPECT_EQ(sent[0]["playerBuildingId"], 900);
}

// The comparison is strict: 150 asks and 100, the threshold itself, does not. A cost that cannot
// be read as a number, or is missing, asks as well, so an unknown price is not spent unseen.
// Switching the confirmations off outweighs all of this, even the missing cost.
INSTANTIATE_TEST_SUITE_P(
    Costs, InstantUpgradeGold,
    ::testing::Values(GoldCase{"above the threshold", Value(int64_t{150}), false, true},
                      GoldCase{"at the threshold", Value(int64_t{100}), false, false},
                      GoldCase{"switched off", Value(int64_t{150}), true, false},
                      GoldCase{"a text that is no plain number asks", Value(std::string("15k")), false, true},
                      GoldCase{"a missing cost asks", std::nullopt, false, true},
                      GoldCase{"a missing cost with confirmations off", std::nullopt, true, false}),
    [](const ::testing::TestParamInfo<GoldCase>& pInfo) { return "Case" + std::to_string(pInfo.index); });

TEST_F(BuildingServerActionTest, DecliningTheInstantUpgradeFailsWithCancelledPurchase) {
  Start();
  auto task = testing::ServerButtonScope::Press("UpgradeBuildingInstant", Instant(base->garage, Value(int64_t{500})));
  ASSERT_EQ(windows->stack.Prompts().size(), 1U);
  // Button 0 is the negative one. Declining ends the task during the action itself, with no frame
  // in between, and as a failure, unlike the client's refusals of the regular upgrade.
  windows->stack.Prompts()[0]->buttons[0].action();
  ASSERT_TRUE(task->IsFinished());
  EXPECT_EQ(MessageOf(task), "Cancelled Purchase");
  windows->stack.Prompts()[0]->buttons[1].action();  // a late confirmation changes nothing
  harness.Frame();
  EXPECT_EQ(Sent("InstantUpgradeBuildingNetRequest"), 0U);
}

TEST_F(BuildingServerActionTest, AnInstantUpgradeWhoseConfirmationCannotOpenSendsNothingAndFails) {
  Start();
  // Leaves no current window for the prompt to open on. The cost of 500 needs a confirmation, so
  // the upgrade has to fail here and must not go ahead unconfirmed.
  windows->current = nullptr;
  auto task = table->UpgradeBuildingPremium(Panel(Instant(base->garage, Value(int64_t{500}))));
  ASSERT_TRUE(task->IsFinished());
  EXPECT_NE(task->Exception(), nullptr);
  harness.Frame();
  EXPECT_EQ(Sent("InstantUpgradeBuildingNetRequest"), 0U);
}

TEST_F(BuildingServerActionTest, AnInstantUpgradeErrorReplyFailsTheButton) {
  localserver::BaseOptions options;
  options.failing = {"InstantUpgradeBuildingNetRequest"};
  // With confirmations off, the cost of 500 goes straight to the server, so the failure below can
  // come from the reply and not from an unanswered prompt.
  store->confirmationsOff = true;
  Start(options);
  auto task = testing::ServerButtonScope::Press("UpgradeBuildingInstant", Instant(base->garage, Value(int64_t{500})));
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_NE(task->Exception(), nullptr);
  EXPECT_EQ(Sent("InstantUpgradeBuildingNetRequest"), 1U);
}

}  // namespace
}  // namespace vyk::quillon
