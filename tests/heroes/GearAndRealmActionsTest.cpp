// The gear upgrade and realm transfer buttons against the local server: the server table as the
// container makes it, over the gear and realm services as the installer binds them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "data/core/ItemGameData.h"
#include "data/text/GameText.h"
#include "heroes/GearManager.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ServerRelayFunctionMap.h"
#include "map/armies/RealmManager.h"
#include "core/StringFormat.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/logic/LogicTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/support/TestTexts.h"
#include "tools/localserver/ArmiesScript.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {
namespace {

using Json = nlohmann::ordered_json;
using library::Value;
using library::ValueDictionary;

// The exact message a button's task carries when its request is sent after the connection was
// disposed.
const char* const NO_CONNECTION = "No connection established with server to send messages";
constexpr int32_t TRANSFER_ITEM = 60;
constexpr int32_t LOCKED_TRANSFER_ITEM = 61;

using Piece = testing::SwordPiece;

// The player's gear: pieces 900 (level 2), 901 (level 1, whose next level needs "NeedsForge")
// and 903 to 909 (level 2), all swords.
std::vector<std::shared_ptr<gear::GearInstanceData>> OwnedSwords() {
  // The id comes from the same test piece that the panels use, so owned and pressed gear agree.
  // Piece 902 is absent from the list, and the tests use it as gear the player does not own.
  const int32_t sword = Piece(0, 0).GearId();
  std::vector<std::shared_ptr<gear::GearInstanceData>> pieces{std::make_shared<gear::GearInstanceData>(900, sword, 0, 0, 2),
                                                              std::make_shared<gear::GearInstanceData>(901, sword, 0, 0, 1)};
  for (int64_t id = 903; id <= 909; ++id) pieces.push_back(std::make_shared<gear::GearInstanceData>(id, sword, 0, 0, 2));
  return pieces;
}

using HeldItems = testing::HeldObtainables;

// An empty id means the player is in no alliance. A test may change it between two presses, since
// the realm service holds this same object.
class Alliance final : public IAllianceRelations {
 public:
  std::optional<int64_t> OwnAllianceId() const override { return id; }
  bool IsUserAnAlly(int64_t) const override { return false; }
  std::optional<int64_t> id;
};

// The hero tables with levels for the sword (level 1 needs "NeedsForge" to go on), and two realm
// transfer items: 61 (condition "LockedItem") and 60 (no condition).
class Tables final : public testing::HeroGameData {
 public:
  Tables() {
    // Replaces the gear table of the base class with one in which the step up from level 1 has a
    // condition.
    gear = GearGameData::Create(codec::EncodeTable(testing::LockedBladeStorage()));
    data::ItemGameDataStorage itemStorage;
    itemStorage.items.emplace();
    // The locked item is stored ahead of the free one, so a transfer that simply took the first
    // match would send 61.
    for (const auto& [id, condition] : {std::pair<int32_t, const char*>{LOCKED_TRANSFER_ITEM, "LockedItem"},
                                        std::pair<int32_t, const char*>{TRANSFER_ITEM, ""}}) {
      auto item = std::make_shared<data::PlayerConsumableItemData>();
      item->ItemId = id;
      item->useCaseType = static_cast<int32_t>(data::ItemUseCase::RealmTransfer);
      item->Condition = std::string(condition);
      itemStorage.items->push_back(item);
    }
    items = std::make_shared<const ItemGameData>(itemStorage);
  }
  std::shared_ptr<const ItemGameData> Items() const override { return items; }
  std::shared_ptr<const ItemGameData> items;
};

class GearAndRealmActionsTest : public ::testing::Test {
 protected:
  // Binds what the services and buttons look up. The held items are registered under the inventory
  // key as a shared object, so a later Hold takes effect without registering anything again.
  void SetUp() override {
    scope.BindFrame(harness, windows);
    scope.container.BindInstance<IGameData>(tables);
    scope.container.BindInstance<library::IDataCenter>(harness.dataCenter);
    scope.container.BindInstance<IConditionEvaluator>(conditions);
    harness.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, held);
  }
  // Must run before the first press, because it binds the gear and realm services that the buttons
  // need. The script is installed before connecting, so the server can answer from the first
  // message on.
  void Start(localserver::ArmiesOptions pOptions = {}, bool pConnect = true) {
    localserver::ArmiesScript(std::move(pOptions)).Install(harness.protocol);
    if (pConnect) harness.Connect();
    // As the installer binds them.
    auto gears = std::make_shared<gear::GearManager>(harness.connection, harness.dataCenter, tables, nullptr,
                                                     harness.mainLoop, nullptr, nullptr);
    // A piece missing from this list cannot be upgraded: the button then ends without sending.
    gears->SharedData()->ReplaceGears(OwnedSwords());
    gearService = gears;
    // One manager is bound under both gear interfaces, so upgrades and breakdowns work on the same
    // list of pieces.
    scope.container.BindInstance<IGearUpgrades>(gears);
    scope.container.BindInstance<IGearBreakdown>(gears);
    scope.container.BindInstance<IRealmTransfers>(std::make_shared<army::RealmManager>(
        harness.connection, harness.taskRunner, harness.dataCenter, tables, conditions, alliance));
  }
  // Without junk the "JunkMap" key is left out altogether. Any other value is passed on unchanged,
  // which lets a test supply one of the wrong type.
  static ValueDictionary GearPanel(int64_t pUniqueId, std::optional<Value> pJunk) {
    ValueDictionary values{{"ContextInstance", Value::Record(std::shared_ptr<const IGearData>(std::make_shared<Piece>(pUniqueId, 0)))}};
    if (pJunk) values.insert_or_assign("JunkMap", *pJunk);
    return values;
  }
  static Value Junk() {
    // The keys are numbers written as text, and the counts use two integer widths; both must
    // arrive as plain numbers.
    return Value(std::make_shared<ValueDictionary>(ValueDictionary{{"5", Value(int64_t{3})}, {"9", Value(10)}}));
  }
  static std::shared_ptr<library::ITask<void>> Press(const std::string& pReference, const ValueDictionary& pValues) {
    return testing::ServerButtonScope::Press(pReference, pValues);
  }
  // Counts what the server has received, so a zero means something only after enough frames for a
  // request to arrive.
  size_t Sent(const std::string& pClass) { return harness.protocol.Received(pClass).size(); }
  // The player holds one of each of these items, and nothing else.
  void Hold(const std::set<int32_t>& pItems) {
    held->quantities.clear();
    // The key is the pair of type 0 and item id.
    for (int32_t item : pItems) held->quantities[{0, item}] = 1;
  }
  // The task after one frame: the actions that send nothing are finished at once.
  bool FinishedWithin(const std::shared_ptr<library::ITask<void>>& pTask, int pFrames = 3) {
    // Checks before each frame, so a task that is already finished costs no frame. A false result
    // means it was still open after pFrames.
    for (int frame = 0; frame < pFrames && !pTask->IsFinished(); ++frame) harness.Frame();
    return pTask->IsFinished();
  }
  std::vector<std::shared_ptr<PromptConfig>> Prompts() const { return windows->stack.Prompts(); }
  // Presses the prompt's button of that kind.
  static void PressButton(const PromptConfig& pPrompt, PromptButtonType pType) {
    // A button without an action is passed over, as with the single button of the alliance prompt.
    for (const PromptButtonData& button : pPrompt.buttons) {
      if (button.type == pType && button.action) button.action();
    }
  }

  playertest::TempFolder folder;
  // Uses folder.path and so has to follow the folder.
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<Tables> tables = std::make_shared<Tables>();
  // Both named conditions start out as not met, which locks piece 901 and item 61 in every test
  // here.
  std::shared_ptr<testing::TableConditionEvaluator> conditions = [] {
    auto evaluator = std::make_shared<testing::TableConditionEvaluator>();
    evaluator->verdicts = {{"NeedsForge", false}, {"LockedItem", false}};
    return evaluator;
  }();
  std::shared_ptr<Alliance> alliance = std::make_shared<Alliance>();
  std::shared_ptr<HeldItems> held = std::make_shared<HeldItems>();
  std::shared_ptr<testing::StackWindowManager> windows = std::make_shared<testing::StackWindowManager>();
  testing::ServerButtonScope scope;
  std::shared_ptr<gear::GearManager> gearService;
};

TEST_F(GearAndRealmActionsTest, AGearUpgradeSendsTheJunkAndFinishesWithTheSuccessReply) {
  Start();
  // The text in parentheses has no effect; other tests press the plain name and get the same
  // request.
  auto task = Press("UpgradeGear(ignored,too)", GearPanel(900, Junk()));
  ASSERT_NE(task, nullptr);
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(testing::TaskMessage(task), "");
  const auto sent = harness.protocol.Received("UpgradeGearNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["gearUid"], 900);
  // The junk table becomes a JSON object, which keeps the item ids as text keys and the counts as
  // numbers.
  EXPECT_EQ(sent[0]["junk"], (Json{{"5", 3}, {"9", 10}}));
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(GearAndRealmActionsTest, AGearUpgradeFailsOnAnErrorReplyAndWithoutAConnection) {
  localserver::ArmiesOptions options;
  options.failing = {"UpgradeGearNetRequest"};
  Start(options);
  auto refused = Press("UpgradeGear", GearPanel(900, Junk()));
  ASSERT_TRUE(harness.Finish(refused));
  EXPECT_NE(refused->Exception(), nullptr) << "an error reply fails the button's task";
  EXPECT_EQ(Sent("UpgradeGearNetRequest"), 1U);
  // From here on a send fails on the client, and the task must report that instead of waiting for
  // a reply.
  harness.connection->Dispose();
  auto offline = Press("UpgradeGear", GearPanel(900, Junk()));
  ASSERT_TRUE(harness.Finish(offline));
  EXPECT_EQ(testing::TaskMessage(offline), NO_CONNECTION);
}

TEST_F(GearAndRealmActionsTest, AGearUpgradeWithNothingToSendSucceedsAtOnce) {
  Start();
  struct Case {
    const char* label;
    ValueDictionary values;
  };
  // In each of these cases the action stops before sending, and its task still succeeds. Junk
  // needs a table with numeric keys: text such as "5:3" or a key "x" leaves nothing to send. Piece
  // 902 is valid gear but not in the player's list.
  const std::vector<Case> cases{
      {"no junk", GearPanel(900, std::nullopt)},
      {"junk that is no table", GearPanel(900, Value(std::string("5:3")))},
      {"junk with a key that is no number", GearPanel(900, Value(std::make_shared<ValueDictionary>(ValueDictionary{{"x", Value(1)}})))},
      {"gear the player does not own", GearPanel(902, Junk())},
      {"no gear", {{"JunkMap", Junk()}}},
  };
  for (const Case& c : cases) {
    auto task = Press("UpgradeGear", c.values);
    ASSERT_TRUE(FinishedWithin(task)) << c.label;
    EXPECT_EQ(testing::TaskMessage(task), "") << c.label;
  }
  EXPECT_EQ(Sent("UpgradeGearNetRequest"), 0U);
  EXPECT_TRUE(Prompts().empty());
}

// Piece 901 is at level 1 and its next step depends on "NeedsForge", which the evaluator denies.
// The prompt replaces the request.
TEST_F(GearAndRealmActionsTest, AGearWhoseNextLevelIsLockedShowsTheConditionAndSendsNothing) {
  Start();
  auto task = Press("UpgradeGear", GearPanel(901, Junk()));
  ASSERT_TRUE(FinishedWithin(task));
  EXPECT_EQ(testing::TaskMessage(task), "") << "a client-side refusal succeeds";
  const auto prompts = Prompts();
  ASSERT_EQ(prompts.size(), 1U);
  EXPECT_EQ(prompts[0]->title, GameText::Get("ConditionFailedTitle", true));
  ASSERT_EQ(prompts[0]->buttons.size(), 1U);
  EXPECT_EQ(prompts[0]->buttons[0].type, PromptButtonType::Positive);
  EXPECT_EQ(prompts[0]->buttons[0].text, GameText::Get("GO_TO_TEXT", true));
  // Gives a request that was wrongly sent time to reach the server before the count is checked.
  for (int frame = 0; frame < 5; ++frame) harness.Frame();
  EXPECT_EQ(Sent("UpgradeGearNetRequest"), 0U);
}

TEST_F(GearAndRealmActionsTest, ARealmTransferAsksFirstAndFinishesWithTheTransferReply) {
  // Both items are held, so the choice between them rests on their conditions and not on the
  // stock.
  Hold({TRANSFER_ITEM, LOCKED_TRANSFER_ITEM});
  Start();
  // The confirmation opens during the press itself and can be read before any frame has run.
  auto task = Press("TransferRealm", {{"Id", Value(7)}});
  const auto prompts = Prompts();
  ASSERT_EQ(prompts.size(), 1U);
  EXPECT_EQ(prompts[0]->title, GameText::Get("REALM_TRANSFER_CONFIRM_TITLE", true));
  EXPECT_EQ(prompts[0]->content, GameText::Get("REALM_TRANSFER_CONFIRM_CONTENTS", true));
  ASSERT_EQ(prompts[0]->buttons.size(), 2U);
  EXPECT_EQ(prompts[0]->buttons[0].type, PromptButtonType::Negative);
  EXPECT_EQ(prompts[0]->buttons[1].type, PromptButtonType::Positive);
  // The task has to stay open over several frames, because only a pressed button may settle it.
  for (int frame = 0; frame < 3; ++frame) harness.Frame();
  EXPECT_FALSE(task->IsFinished()) << "the button waits for the player";
  EXPECT_EQ(Sent("TransferRealmNetRequest"), 0U);
  // Only now does the request go out; the task then finishes with the server's reply.
  PressButton(*prompts[0], PromptButtonType::Positive);
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_EQ(testing::TaskMessage(task), "");
  const auto sent = harness.protocol.Received("TransferRealmNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["targetRealmId"], 7);
  EXPECT_EQ(sent[0]["transferItemId"], TRANSFER_ITEM) << "the locked item is passed over";
}

TEST_F(GearAndRealmActionsTest, ARefusedOrUnsentRealmTransferFailsItsButton) {
  Hold({TRANSFER_ITEM});
  localserver::ArmiesOptions options;
  options.failing = {"TransferRealmNetRequest"};
  Start(options);
  auto refused = Press("TransferRealm", {{"Id", Value(7)}});
  ASSERT_EQ(Prompts().size(), 1U);
  PressButton(*Prompts()[0], PromptButtonType::Positive);
  ASSERT_TRUE(harness.Finish(refused));
  EXPECT_NE(refused->Exception(), nullptr) << "an error reply fails the task";
  EXPECT_EQ(Sent("TransferRealmNetRequest"), 1U);

  // The confirmation opens even though the connection is gone, and the failure comes only when the
  // request is sent.
  harness.connection->Dispose();
  auto offline = Press("TransferRealm", {{"Id", Value(7)}});
  // The first prompt is still on record, so the new one is the second, at index 1.
  ASSERT_EQ(Prompts().size(), 2U);
  PressButton(*Prompts()[1], PromptButtonType::Positive);
  ASSERT_TRUE(harness.Finish(offline));
  EXPECT_EQ(testing::TaskMessage(offline), NO_CONNECTION);

  // With no current window stack there is nowhere to ask the player, and the transfer must not go
  // ahead unasked.
  windows->current = nullptr;
  auto unseen = Press("TransferRealm", {{"Id", Value(7)}});
  ASSERT_TRUE(FinishedWithin(unseen));
  EXPECT_EQ(testing::TaskMessage(unseen), army::RealmManager::NO_WINDOW_STACK)
      << "a confirmation that cannot open sends nothing and fails";
}

// Each case ends in success because the player or the client stopped the transfer, unlike a
// refusal by the server, which fails the task.
TEST_F(GearAndRealmActionsTest, ARealmTransferThatEndsOnTheClientSucceedsAndSendsNothing) {
  Start();
  struct Case {
    const char* label;
    std::set<int32_t> held;
    std::optional<int64_t> alliance;
    ValueDictionary values;
    size_t prompts;       // prompts opened on the window stack
    bool confirmPressed;  // false: the negative button is pressed on the confirmation
  };
  // The prompt counts show the order of the checks. A missing realm id ends the action first, then
  // a usable item is looked for, and the alliance is tested after that. Being in an alliance
  // therefore gives a prompt when item 60 is held and none when nothing is held. A locked item
  // counts as no item.
  const std::vector<Case> cases{
      {"no realm id", {TRANSFER_ITEM}, std::nullopt, {}, 0, false},
      {"declined", {TRANSFER_ITEM}, std::nullopt, {{"Id", Value(7)}}, 1, false},
      {"in an alliance", {TRANSFER_ITEM}, 4, {{"Id", Value(7)}}, 1, true},
      {"only a locked item held", {LOCKED_TRANSFER_ITEM}, std::nullopt, {{"Id", Value(7)}}, 0, true},
      {"no item, in an alliance: the item is offered first", {}, 4, {{"Id", Value(7)}}, 0, true},
  };
  for (const Case& c : cases) {
    // The recorded windows are emptied so that the prompt count belongs to this case alone.
    windows->stack.commands.clear();
    Hold(c.held);
    alliance->id = c.alliance;
    auto task = Press("TransferRealm", c.values);
    ASSERT_EQ(Prompts().size(), c.prompts) << c.label;
    // Of the cases with a prompt, only the declined one gets past this test and presses the
    // negative button.
    if (c.prompts == 1 && !c.confirmPressed) PressButton(*Prompts()[0], PromptButtonType::Negative);
    // The alliance prompt only informs: its one button has no action, and the task finishes
    // without being answered.
    if (c.alliance && c.prompts == 1) {
      EXPECT_EQ(Prompts()[0]->content, GameText::Get("CANNOT_TRANSFER_REALM_IN_ALLIANCE_CONTENTS", true)) << c.label;
      ASSERT_EQ(Prompts()[0]->buttons.size(), 1U) << c.label;
      EXPECT_EQ(Prompts()[0]->buttons[0].action, nullptr) << c.label;
    }
    ASSERT_TRUE(FinishedWithin(task)) << c.label;
    EXPECT_EQ(testing::TaskMessage(task), "") << c.label;
  }
  // Leaves time for a late request from any of the cases to arrive before the total is checked.
  for (int frame = 0; frame < 5; ++frame) harness.Frame();
  EXPECT_EQ(Sent("TransferRealmNetRequest"), 0U);
}

// A selected list item: the gear record under "Context" and the piece under "ContextInstance".
Value Selected(const std::string& pName, int32_t pRarity, int64_t pUniqueId) {
  // The name and rarity of the record decide grouping and warning, while the piece carries the
  // unique id that is sent to the server.
  auto record = testing::Gear(pName, "weapon");
  record->Rarity = pRarity;
  return Value(std::make_shared<ValueDictionary>(ValueDictionary{
      {"Context", Value::Record(std::shared_ptr<data::GearData>(record))},
      {"ContextInstance", Value::Record(std::shared_ptr<const IGearData>(std::make_shared<Piece>(pUniqueId, 2)))},
      {"Name", Value(pName)}}));
}

// Adds fixed texts and a panel with selected items to the base fixture. Control runs from the
// panel button to a list popup, and from the popup's confirm button to the request and the reward
// window. The fixed texts let the tests compare titles and find buttons by literal words.
class GearBreakdownTest : public GearAndRealmActionsTest {
 protected:
  void SetUp() override {
    GearAndRealmActionsTest::SetUp();
    testing::UseTexts({{"CANCEL", "Cancel"}, {"BREAKDOWN", "Break down"}, {"DISASSEMBLE_GEAR", "Disassemble"},
                       {"DISASSEMBLE_GEAR_DESCRIPTION", "Rare gear!"}});
  }
  // Texts are reached through static calls, so any left behind would still be there for the tests
  // that follow.
  void TearDown() override { GameText::Clear(); }
  // Presses a panel button holding the selected items that runs "GearBreakdown".
  void Breakdown(std::vector<Value> pSelected) {
    // The selection is stored in the context and the context is set on the button before Execute,
    // since the function reads "SelectedItems" from there.
    auto* object = engine::GameObject::CreateUI("Panel");
    auto* context = object->AddComponent<UIModelContextBase>();
    context->SetValue("SelectedItems", Value(std::make_shared<library::ValueList>(std::move(pSelected))));
    auto* button = object->AddComponent<ExecuteModelContextFunctionMap>();
    button->Context = context;
    button->Execute("GearBreakdown");
  }
  // Returns the first list popup recorded, or null when there is none. Nothing here clears the
  // record, so a second breakdown in the same test would still yield the first popup.
  std::shared_ptr<GenericListPopupUIData> Popup() const {
    for (const auto& command : windows->stack.commands) {
      if (auto popup = std::dynamic_pointer_cast<GenericListPopupUIData>(command.data)) return popup;
    }
    return nullptr;
  }
  // Null means no reward window has been opened so far, which makes it usable as a condition to
  // wait on.
  std::shared_ptr<RewardListUIData> Rewards() const {
    for (const auto& command : windows->stack.commands) {
      if (auto rewards = std::dynamic_pointer_cast<RewardListUIData>(command.data)) return rewards;
    }
    return nullptr;
  }
  // This declaration hides the Press of the base fixture for tests in this class. It finds the
  // button by its visible text and does nothing when no text matches.
  static void Press(const GenericListPopupUIData& pPopup, const std::string& pText) {
    for (const auto& button : pPopup.ButtonList) {
      if (button.Text == pText) button.OnClickCallback();
    }
  }
};

TEST_F(GearBreakdownTest, EqualGearIsGroupedAndTheRewardsShowAfterTheReply) {
  Start();
  // The axe stands between the swords, so grouping has to join equal gear that is not adjacent.
  // The groups keep the order of first appearance: three swords, then the axe.
  Breakdown({Selected("sword", 3, 903), Selected("axe", 4, 904), Selected("sword", 3, 905), Selected("sword", 3, 906)});
  const auto popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->TitleText, "Disassemble");
  // The axe with rarity 4 alone brings up the warning for the whole selection.
  EXPECT_EQ(popup->DescriptionText, "Rare gear!") << "a rarity above 3 warns";
  ASSERT_EQ(popup->ContentList.size(), 2U);
  const ValueDictionary& swords = *popup->ContentList[0];
  EXPECT_EQ(swords.at("State").ToString(), "QuantityState");
  EXPECT_EQ(swords.at("Quantity").ToInt32(), 3);
  EXPECT_EQ(swords.at("Name").ToString(), "sword");
  EXPECT_EQ(popup->ContentList[1]->find("Quantity"), popup->ContentList[1]->end()) << "one of a kind: no quantity";
  EXPECT_EQ(popup->ContentList[1]->find("State"), popup->ContentList[1]->end());
  ASSERT_EQ(popup->ButtonList.size(), 2U);
  EXPECT_EQ(popup->ButtonList[0].Text, "Cancel");
  EXPECT_EQ(popup->ButtonList[0].StateName, "NegativeState");
  EXPECT_EQ(popup->ButtonList[1].Text, "Break down");
  EXPECT_EQ(popup->ButtonList[1].StateName, "");
  EXPECT_EQ(Sent("GearBreakdownNetRequest"), 0U) << "nothing before the confirmation";

  Press(*popup, "Break down");
  ASSERT_TRUE(harness.RunUntil([&] { return Rewards() != nullptr; }));
  // Grouping affects only the display: the request still lists all four pieces, in the order they
  // were selected.
  EXPECT_EQ(harness.protocol.Received("GearBreakdownNetRequest").back()["gearUids"], (Json{903, 904, 905, 906}));
  EXPECT_EQ(Rewards()->rewardList, (std::vector<data::Obtainable>{{0, 500, 8}}));
}

TEST_F(GearBreakdownTest, ARefusedBreakdownShowsNoRewards) {
  localserver::ArmiesOptions options;
  options.failing = {"GearBreakdownNetRequest"};
  Start(options);
  // Rarity 3 is the highest that does not warn, so the description stays empty.
  Breakdown({Selected("sword", 3, 903)});
  const auto popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->DescriptionText, "") << "rarity 3 does not warn";
  Press(*popup, "Break down");
  ASSERT_TRUE(harness.WaitForRequests(1, "GearBreakdownNetRequest"));
  // The request has arrived by now; these frames give the error reply time to come back before the
  // check.
  for (int frame = 0; frame < 10; ++frame) harness.Frame();
  EXPECT_EQ(Rewards(), nullptr) << "an error reply runs no success path";
}

TEST_F(GearBreakdownTest, CancellingClosesThePopupLayerAndPiecesNotOwnedSendNothing) {
  Start();
  // The popup opens for a piece the player does not own, because ownership matters only after the
  // confirmation.
  Breakdown({Selected("sword", 3, 902)});
  const auto popup = Popup();
  ASSERT_NE(popup, nullptr);
  Press(*popup, "Cancel");
  // Cancelling closes the whole "Popup" layer and not one particular window.
  EXPECT_EQ(windows->stack.commands.back(), (testing::StackCommand{"CloseAll", "", "Popup", nullptr}));
  // The popup data is still held by this test, so its confirm button can be pressed after the
  // cancel. The press sends nothing, as no owned piece is left.
  Press(*popup, "Break down");
  for (int frame = 0; frame < 5; ++frame) harness.Frame();
  EXPECT_EQ(Sent("GearBreakdownNetRequest"), 0U) << "902 is not the player's";
  // A number under "Context" is not a gear record. The failed cast reaches the caller directly
  // from Execute instead of being kept in a task.
  EXPECT_THROW(Breakdown({Value(std::make_shared<ValueDictionary>(ValueDictionary{{"Context", Value(5)}}))}),
               library::InvalidCastException);
}

}  // namespace
}  // namespace vyk::quillon
