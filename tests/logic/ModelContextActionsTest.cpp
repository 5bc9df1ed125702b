// The model-context table: which context keys each action reads and what it opens or sends.
#include <gtest/gtest.h>

#include "logic/actions/CalendarEventUtility.h"
#include "logic/actions/ICurrentMission.h"
#include "logic/actions/MapWindowUIData.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/TaskRunner.h"
#include "app/services/ITelemetryManager.h"
#include "core/DataCenter.h"
#include "records/MercenariesData.h"
#include "data/core/MercenariesGameData.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "core/NotificationCenter.h"
#include "data/core/ItemGameData.h"
#include "logic/actions/IInventoryCommands.h"
#include "logic/actions/IMercenaryRescuer.h"
#include "logic/actions/ModelContextFunctionMap.h"
#include "tests/app/NullGameData.h"
#include "data/core/GearGameData.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/IBattleReportSharing.h"
#include "logic/actions/IQuestActions.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/logic/LogicTestSupport.h"
#include "tests/support/NamedContexts.h"
#include "app/flow/MapNotifications.h"
#include "data/core/PlayerActivityViews.h"
#include "logic/actions/IMarchSelection.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

using library::Value;
using library::ValueDictionary;

// Keeps what the actions report in one list, in call order, so a test can check both the count and
// the content. The other telemetry calls do nothing and leave no trace in the list.
class Telemetry final : public ITelemetryManager {
 public:
  // The value is dropped and an empty EventData stored, so a test can compare only the metric name
  // of such an entry.
  void SendData(const std::string& pMetricName, const Value&) override { sent.push_back({pMetricName, {}}); }
  // Stores a copy of the event as it is at the time of the call; changes the caller makes to pData
  // afterwards don't show in the list.
  void SendData(const std::string& pMetricName, EventData& pData) override { sent.push_back({pMetricName, pData}); }
  void PreLoginSendData(const std::string&, const EventData&) override {}
  void SendPurchaseData(const std::string&, double, int32_t, const EventData&) override {}
  void SetUserData(const EventData&) override {}
  std::vector<std::pair<std::string, EventData>> sent;
};

// Answers a rescue with a task that the test settles itself through last, which lets a test look
// at the state between the request and the reply.
class Rescuer final : public IMercenaryRescuer {
 public:
  explicit Rescuer(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  // Each call overwrites last, so a test that needs two replies has to settle the first task
  // before it starts the next rescue.
  std::shared_ptr<library::ITask<bool>> RescueCapturedMercenary(int32_t pMercenaryId) override {
    ids.push_back(pMercenaryId);
    last = runner->CreateDummyTask<bool>();
    return last;
  }
  std::vector<int32_t> ids;
  // Null until the first rescue is asked for; check ids before using it.
  std::shared_ptr<library::IDummyTask<bool>> last;

 private:
  std::shared_ptr<library::ITaskRunner> runner;
};

using Items = testing::RecordingItemUse;

// Mercenaries: an empty table is enough for the rescue's check that the table is loaded.
class MercenaryGameData final : public testing::NullGameData {
 public:
  // The getters read the fields at each call, so a test can load a table, or take it away again,
  // between two presses. All three are null until a test fills them.
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return table; }
  std::shared_ptr<const ItemGameData> Items() const override { return items; }
  std::shared_ptr<const GearGameData> Gear() const override { return gear; }
  std::shared_ptr<const MercenariesGameData> table;
  std::shared_ptr<const ItemGameData> items;
  std::shared_ptr<const GearGameData> gear;
};

// Serves two interfaces with one object and writes each call down as a line of text. Posts and
// notifications go to separate lists, so the order between a post and its notification is not
// recorded.
class Feed final : public IBattleReportSharing, public INotificationPlayer {
 public:
  // Report r-1 with the comment gg becomes "realm r-1 [gg]". The brackets stay when the comment is
  // empty, which makes a missing comment visible as "[]".
  void PostRealmBattleReport(const std::string& pReportId, const std::string& pComment) override {
    posts.push_back("realm " + pReportId + " [" + pComment + "]");
  }
  void PostAllianceBattleReport(const std::string& pReportId, const std::string& pComment) override {
    posts.push_back("alliance " + pReportId + " [" + pComment + "]");
  }
  // The recipient comes before the report id: "player 77 r-4 [look]".
  void PostPrivateBattleReport(const std::string& pReportId, int64_t pRecipientId, const std::string& pComment) override {
    posts.push_back("player " + std::to_string(pRecipientId) + " " + pReportId + " [" + pComment + "]");
  }
  // Only the presence of a title is noted, not its text. An untitled message that is forced to
  // play gives "SHARED_REPORT at once"; without the force the last two words are absent.
  void PlayNotification(const std::string& pMessageLocID, const std::optional<std::string>& pTitleLocID,
                        bool pDoForcePlayInstant) override {
    played.push_back(pMessageLocID + (pTitleLocID ? " titled" : "") + (pDoForcePlayInstant ? " at once" : ""));
  }
  // The prefix keeps raw text apart from localized ids, so an action that sent the wrong kind
  // would not match the expected line.
  void PlayNotificationRaw(const std::string& pBodyText, const std::optional<std::string>&, bool) override {
    played.push_back("raw " + pBodyText);
  }
  std::vector<std::string> posts;
  std::vector<std::string> played;
};

using Piece = testing::SwordPiece;

// Holds two separate recording stacks, so a test can tell a window opened on the game stack from a
// transition put on the system stack.
class SystemStackWindows final : public IWindowUIManager {
 public:
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  IWindowUIStack* CurrentGameStack() override { return &game; }
  // The interface asks for a changeable stack from a const method. The cast is well defined as
  // long as the object itself is not const, which is how the fixture creates it.
  IWindowUIStack* SystemStack() const override { return const_cast<testing::RecordingStack*>(&system); }
  testing::RecordingStack game;
  testing::RecordingStack system;
};

// Binds a recording double for each service the actions are given here, then lets a test press a
// button and read the doubles. Game data starts without tables, so a test loads just the ones its
// action needs.
class ModelContextFixture : public testing::BindingFixture {
 protected:
  // The base runs first because the main loop, the heartbeat and the container used below come
  // from it. The task runner has to exist before the rescuer and the items, whose constructors
  // take it.
  void SetUp() override {
    BindingFixture::SetUp();
    taskRunner = std::make_shared<library::TaskRunner>(mainLoop);
    rescuer = std::make_shared<Rescuer>(taskRunner);
    items = std::make_shared<Items>(taskRunner);
    notifications = std::make_shared<library::NotificationCenter>(heartbeat);
    // The local user is player 31, the number the report test expects under UserReporting.
    dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(31));
    container.BindInstance<library::ITaskRunner>(taskRunner);
    container.BindInstance<IWindowUIManager>(windows);
    container.BindInstance<library::IDataCenter>(dataCenter);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<ITelemetryManager>(telemetry);
    container.BindInstance<IMercenaryRescuer>(rescuer);
    container.BindInstance<IInventoryCommands>(items);
    container.BindInstance<library::INotificationCenter>(notifications);
    // The same feed is bound under both of its interfaces, so a post and the notification that
    // follows it can be read from one object.
    container.BindInstance<IBattleReportSharing>(feed);
    container.BindInstance<INotificationPlayer>(feed);
    container.BindInstance<IConditionEvaluator>(conditions);
  }
  // Presses a model-context button holding pValues that runs pReference.
  UIModelContextBase* Press(const std::string& pReference, const ValueDictionary& pValues) {
    auto* object = MakeUI("Panel");
    auto* context = object->AddComponent<UIModelContextBase>();
    // The values have to be in the context before Execute runs, since the action looks its keys up
    // there.
    for (const auto& [key, value] : pValues) context->SetValue(key, value);
    auto* button = object->AddComponent<ExecuteModelContextFunctionMap>();
    button->Context = context;
    button->Execute(pReference);
    // Returned so that a test can compare the panel's own dictionary with the one a window was
    // given.
    return context;
  }
  // Runs frames until the condition holds, at most pFrames of them.
  bool FramesUntil(const std::function<bool()>& pDone, int pFrames) {
    // The condition is checked before each frame and once more after the last, so nothing runs
    // when it already holds. A condition that is never true runs exactly pFrames frames, which the
    // rescue test uses to give an unwanted window time to appear.
    for (int frame = 0; frame < pFrames; ++frame) {
      if (pDone()) return true;
      Frame();
    }
    return pDone();
  }
  // Refers to the live list of the game stack, which grows with each press in a test; later size
  // checks therefore count the windows of earlier presses too. Transitions are not in it, as they
  // go to the system stack.
  const std::vector<testing::StackCommand>& Game() const { return windows->game.commands; }

  std::shared_ptr<library::TaskRunner> taskRunner;
  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
  std::shared_ptr<MercenaryGameData> gameData = std::make_shared<MercenaryGameData>();
  std::shared_ptr<SystemStackWindows> windows = std::make_shared<SystemStackWindows>();
  std::shared_ptr<Telemetry> telemetry = std::make_shared<Telemetry>();
  std::shared_ptr<Feed> feed = std::make_shared<Feed>();
  std::shared_ptr<testing::TableConditionEvaluator> conditions = std::make_shared<testing::TableConditionEvaluator>();
  // This and the two fields below stay null until SetUp, because they are built from the base
  // fixture's loop and heartbeat or from the task runner.
  std::shared_ptr<Rescuer> rescuer;
  std::shared_ptr<Items> items;
  std::shared_ptr<library::NotificationCenter> notifications;
};

// One press and the profile it should open. The id is optional because 0 and negative numbers can
// be real results here and could not stand for "nothing opened".
struct ProfileCase {
  const char* label;
  std::string reference;
  ValueDictionary values;
  std::optional<int64_t> opened;  // the id of the profile opened, none for nothing
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const ProfileCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class ProfileActions : public ModelContextFixture, public ::testing::WithParamInterface<ProfileCase> {};

// One body serves both the player and the alliance action: the type of the opened window's data
// picks the checks.
TEST_P(ProfileActions, TheFirstKeyFoundNamesTheProfile) {
  const ProfileCase& c = GetParam();
  Press(c.reference, c.values);
  if (!c.opened) {
    EXPECT_TRUE(Game().empty()) << c.label;
    return;
  }
  // An assertion rather than an expectation, since the lines below index the first command and
  // would read past the end of an empty list.
  ASSERT_EQ(Game().size(), 1U) << c.label;
  EXPECT_EQ(Game()[0].verb, "ShuffleOpen") << c.label;
  // A player window also has its layer checked; data that is not a player's must be an alliance's,
  // or the assertion in the other branch ends the test.
  if (auto player = std::dynamic_pointer_cast<PlayerProfileUIData>(Game()[0].data)) {
    EXPECT_EQ(player->PlayerID, *c.opened) << c.label;
    EXPECT_EQ(player->WindowStackLayer(), "StackablePopup");
  } else {
    auto alliance = std::dynamic_pointer_cast<AllianceProfileUIData>(Game()[0].data);
    ASSERT_NE(alliance, nullptr) << c.label;
    EXPECT_EQ(alliance->AllianceID, *c.opened) << c.label;
  }
}

// The accepted range depends on the key: PlayerId takes 0, ID needs more than 0, and UserID takes
// even -4. With playerUserId 5, userID 6 and ID 9 together the result is 6, so the action's key
// order counts and not the order of the values. Alliance 0 opens but -5 does not. Names are built
// from the index because the labels contain spaces, which test names can't hold.
INSTANTIATE_TEST_SUITE_P(
    Keys, ProfileActions,
    ::testing::Values(
        ProfileCase{"player 0 by PlayerId", "OpenPlayerProfileUI", {{"PlayerId", Value(int64_t{0})}}, 0},
        ProfileCase{"ID 0 is nobody", "OpenPlayerProfileUI", {{"ID", Value(int64_t{0})}}, std::nullopt},
        ProfileCase{"ID above 0", "OpenPlayerProfileUI", {{"ID", Value(int64_t{8})}}, 8},
        ProfileCase{"the key order decides", "OpenPlayerProfileUI",
                    {{"playerUserId", Value(int64_t{5})}, {"userID", Value(int64_t{6})}, {"ID", Value(int64_t{9})}}, 6},
        ProfileCase{"a negative id is taken", "OpenPlayerProfileUI", {{"UserID", Value(int64_t{-4})}}, -4},
        ProfileCase{"a nested key is found", "OpenPlayerProfileUI",
                    {{"Owner", Value(std::make_shared<ValueDictionary>(ValueDictionary{{"TopMemberPlayerID", Value(int64_t{12})}}))}},
                    12},
        ProfileCase{"PlayerID is not PlayerId", "OpenPlayerProfileUI", {{"PlayerID", Value(int64_t{3})}}, std::nullopt},
        ProfileCase{"no key", "OpenPlayerProfileUI", {}, std::nullopt},
        ProfileCase{"arguments are ignored", "OpenPlayerProfileUI(99)", {{"PlayerId", Value(int64_t{2})}}, 2},
        ProfileCase{"alliance 0", "GoToAlliance", {{"AllianceID", Value(int64_t{0})}}, 0},
        ProfileCase{"alliance -5", "GoToAlliance", {{"AllianceID", Value(int64_t{-5})}}, std::nullopt},
        ProfileCase{"no alliance key", "GoToAlliance", {{"ID", Value(int64_t{5})}}, std::nullopt}),
    [](const ::testing::TestParamInfo<ProfileCase>& pInfo) { return "Case" + std::to_string(pInfo.index); });

// One press of ReportPlayer; no reported id means that nothing may happen at all.
struct ReportCase {
  const char* label;
  ValueDictionary values;
  std::optional<int64_t> reported;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const ReportCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class ReportActions : public ModelContextFixture, public ::testing::WithParamInterface<ReportCase> {};

// The telemetry event and the prompt go together: a report gives exactly one of each, a rejected
// id gives neither.
TEST_P(ReportActions, ReportsTheFirstKeyFoundWhenItIsAboveZero) {
  const ReportCase& c = GetParam();
  Press("ReportPlayer", c.values);
  if (!c.reported) {
    EXPECT_TRUE(telemetry->sent.empty()) << c.label;
    EXPECT_TRUE(Game().empty()) << c.label;
    return;
  }
  ASSERT_EQ(telemetry->sent.size(), 1U) << c.label;
  EXPECT_EQ(telemetry->sent[0].first, "ReportUser");
  // For PlayerID 7 the event is ReportedUser 7 and UserReporting 31. The whole dictionary is
  // compared, so an extra or missing entry fails as well.
  const ITelemetryManager::EventData expected{{"ReportedUser", Value(*c.reported)}, {"UserReporting", Value(int64_t{31})}};
  EXPECT_EQ(telemetry->sent[0].second, expected) << c.label;
  const auto prompts = windows->game.Prompts();
  ASSERT_EQ(prompts.size(), 1U);
  EXPECT_EQ(prompts[0]->promptType, PromptType::Normal);
  // The confirmation asks for no choice, so its data lists no buttons.
  EXPECT_TRUE(prompts[0]->buttons.empty());
}

// In the first case PlayerId 0 ends the search: the ID of 7 is not tried although it would pass on
// its own. The range check thus comes after the key is chosen, not while looking for one.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReportActions,
    ::testing::Values(ReportCase{"PlayerId 0 decides even with an ID", {{"PlayerId", Value(int64_t{0})}, {"ID", Value(int64_t{7})}},
                                 std::nullopt},
                      ReportCase{"PlayerID", {{"PlayerID", Value(int64_t{7})}}, 7},
                      ReportCase{"ID above 0", {{"ID", Value(int64_t{9})}}, 9},
                      ReportCase{"ID 0", {{"ID", Value(int64_t{0})}}, std::nullopt},
                      ReportCase{"no key", {}, std::nullopt}),
    [](const ::testing::TestParamInfo<ReportCase>& pInfo) { return "Case" + std::to_string(pInfo.index); });

// A value for the Location key and the cell it should be read as, or none when it can't be read as
// a cell.
struct LocationCase {
  const char* label;
  Value location;
  std::optional<library::Point2D> cell;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const LocationCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class MapLocationActions : public ModelContextFixture, public ::testing::WithParamInterface<LocationCase> {};

// Looks at the system stack, where the transition is placed. No context manager is bound in this
// fixture, so this covers the path for a player who is not on the map; the march tests bind one.
TEST_P(MapLocationActions, OutsideTheMapTheTransitionGoesToTheCell) {
  const LocationCase& c = GetParam();
  Press("GoToMapLocation", {{"Location", c.location}});
  if (!c.cell) {
    EXPECT_TRUE(windows->system.commands.empty()) << c.label;
    return;
  }
  ASSERT_EQ(windows->system.commands.size(), 1U) << c.label;
  const auto transition = std::dynamic_pointer_cast<TransitionUIData>(windows->system.commands[0].data);
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->MapPoint(), *c.cell) << c.label;
}

// Builds a nested x/y dictionary in which either key can be left out. The y is taken as a Value so
// that a case can pass a wider integer or a text in its place.
ValueDictionary::mapped_type Xy(std::optional<int32_t> pX, std::optional<Value> pY) {
  auto values = std::make_shared<ValueDictionary>();
  if (pX) values->insert_or_assign("x", Value(*pX));
  if (pY) values->insert_or_assign("y", *pY);
  return Value(values);
}

// Two forms are read as a cell: a boxed point, and a dictionary with both numbers, where a 32-bit
// 7 and a 64-bit 8 give (7, 8). Half a pair, a y of "far" and the text "4,5" are refused outright,
// with no default filled in for the part that can't be read.
INSTANTIATE_TEST_SUITE_P(
    Locations, MapLocationActions,
    ::testing::Values(LocationCase{"a cell", Value::Box(library::Point2D(4, 5)), library::Point2D(4, 5)},
                      LocationCase{"an x/y pair", Xy(7, Value(int64_t{8})), library::Point2D(7, 8)},
                      LocationCase{"x without y", Xy(7, std::nullopt), std::nullopt},
                      LocationCase{"a y that is no number", Xy(7, Value("far")), std::nullopt},
                      LocationCase{"a text", Value("4,5"), std::nullopt}),
    [](const ::testing::TestParamInfo<LocationCase>& pInfo) { return "Case" + std::to_string(pInfo.index); });

// Follows one rescue through its reply, then goes through the ways it can fail. The game stack is
// not cleared in between, so its size must stay at 1 after the first popup.
TEST_F(ModelContextFixture, TheRescuePopupOpensOnlyAfterASuccess) {
  gameData->table = std::make_shared<MercenariesGameData>(data::MercenariesData{});
  auto mercenary = std::make_shared<data::MercenaryData>();
  mercenary->Id = 4;
  Press("OpenRescue", {{"Context", Value::Record(mercenary)}, {"Extra", Value(1)}});
  ASSERT_EQ(rescuer->ids, (std::vector<int32_t>{4}));
  // The request is out but its task is still open, so no popup may show yet.
  EXPECT_TRUE(Game().empty());
  // Setting the result does not have to open the popup within this call; the loop below allows up
  // to 10 frames for it.
  rescuer->last->Set(true);
  ASSERT_TRUE(FramesUntil([&] { return !Game().empty(); }, 10));
  const auto popup = std::dynamic_pointer_cast<VariableContentUIData>(Game()[0].data);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->contentReference, "MercRescuedPopup");
  // Values of the pressed panel other than the mercenary reach the popup's content too.
  EXPECT_EQ(popup->contentContext->at("Extra"), Value(1));

  // Each rescue is settled before the next press replaces last: first with a plain false, then
  // with an error.
  Press("OpenRescue", {{"Context", Value::Record(mercenary)}});
  rescuer->last->Set(false);
  Press("OpenRescue", {{"Context", Value::Record(mercenary)}});
  rescuer->last->SetException(std::make_exception_ptr(std::runtime_error("refused")));
  // Waits for all 5 frames on purpose, since checking at once would pass even if a popup were
  // about to open.
  FramesUntil([] { return false; }, 5);
  EXPECT_EQ(Game().size(), 1U) << "a refusal or an error reply opens nothing";

  // The number 4 equals the mercenary's id, yet it is not a record and must not be taken for one.
  // The table is still loaded here, so the two conditions are tested one at a time.
  Press("OpenRescue", {{"Context", Value(4)}});
  gameData->table = nullptr;
  Press("OpenRescue", {{"Context", Value::Record(mercenary)}});
  EXPECT_EQ(rescuer->ids.size(), 3U) << "no mercenary record, or no table: nothing sent";
}

// Covers both item actions: UseItem checks the type and uses one piece, while
// UseItemWithAmountToUse takes whatever the context holds and reads the amount.
TEST_F(ModelContextFixture, ItemsAreUsedByTypeAndAmount) {
  data::ItemGameDataStorage storage;
  // The list is optional in the storage and has to be created before anything can be pushed into
  // it.
  storage.items.emplace();
  auto boost = std::make_shared<data::PlayerItemData>();
  boost->ItemId = 900;
  // This use case is what the notification carries after an accepted use, not the item's id.
  boost->useCaseType = static_cast<int32_t>(data::ItemUseCase::Teleport);
  storage.items->push_back(boost);
  gameData->items = std::make_shared<ItemGameData>(std::move(storage));
  std::vector<int32_t> consumed;
  notifications->AddListener(library::NotificationKeys::ON_CONSUMABLE_USED,
                             library::NotifyDelegate<int32_t>([&](int32_t pUseCase) { consumed.push_back(pUseCase); }));
  // The first number tells an item (0) from a resource (1) and the second is the id, 900 or 2. The
  // 5 appears in no recorded use. One value is boxed and the other is a record, so both ways of
  // holding an Obtainable are read.
  const Value item = Value::Box(data::Obtainable{0, 900, 5});
  const Value resource = Value::Record(std::make_shared<data::Obtainable>(data::Obtainable{1, 2, 5}));

  Press("UseItem", {{"Context", resource}});
  EXPECT_TRUE(items->used.empty()) << "a resource is no item";
  // UseItem does not read AmountToUse: despite the 4, the recorded use is one piece of item 900.
  Press("UseItem", {{"Context", item}, {"AmountToUse", Value(4)}});
  ASSERT_EQ(items->used, (std::vector<std::pair<int32_t, int32_t>>{{900, 1}}));
  EXPECT_TRUE(consumed.empty()) << "not before the server's reply";
  // The first use fails and the second succeeds. As consumed ends up with a single entry, the
  // failed use has sent no notification.
  items->last->SetException(std::make_exception_ptr(std::runtime_error("refused")));
  Press("UseItem", {{"Context", item}});
  items->last->Set(nullptr);
  ASSERT_TRUE(FramesUntil([&] { return !consumed.empty(); }, 10));
  EXPECT_EQ(consumed, (std::vector<int32_t>{static_cast<int32_t>(data::ItemUseCase::Teleport)})) << "only the accepted use";

  // Two uses of item 900 are recorded by now; clearing them lets the comparison below name just
  // the next presses.
  items->used.clear();
  // There is no type check in this action, so the resource goes through as {2, 4}. A missing
  // amount counts as 1, giving {900, 1}, and a press without a context adds no entry.
  Press("UseItemWithAmountToUse", {{"Context", resource}, {"AmountToUse", Value(4)}});
  Press("UseItemWithAmountToUse", {{"Context", item}});
  Press("UseItemWithAmountToUse", {});
  EXPECT_EQ(items->used, (std::vector<std::pair<int32_t, int32_t>>{{2, 4}, {900, 1}}));
}

TEST_F(ModelContextFixture, TheReinforcementsPopupShowsThePanelWithNavigationEnabled) {
  auto* context = Press("OpenMyReinforcements", {{"Army", Value(3)}});
  ASSERT_EQ(Game().size(), 1U);
  const auto popup = std::dynamic_pointer_cast<VariableContentUIData>(Game()[0].data);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->contentReference, "ReinforcementsPopup");
  EXPECT_EQ(popup->WindowStackLayer(), "StackablePopup");
  // The action supplies this key itself; the panel was pressed with Army alone.
  EXPECT_EQ(popup->contentContext->at("DoDisableWindowNavigationItems"), Value(false));
  // Compares addresses, not contents: the popup shares the panel's dictionary, so the key checked
  // above is also present in the panel's own values.
  EXPECT_EQ(popup->contentContext.get(), static_cast<ValueDictionary*>(context->GetBlackboardObject().get()))
      << "the panel's own values";
}

// Pins the order and number of the names. A new context action has to be added to the list below
// and to each 22, and to the check of the last name if it comes at the end.
TEST_F(ModelContextFixture, TheContextNamesFollowTheGeneralNamesAndDeclareTheirKeys) {
  auto table = MakeGameFunctionTable<ModelContextFunctionMap>();
  const std::vector<std::string> names = table->GetFunctionNames();
  EXPECT_EQ(names.front(), "Nothing");
  EXPECT_EQ(names.back(), "GoToAlliance");
  EXPECT_EQ(ModelContextFunctionMap::ExpectedKeys().at("MutePlayer"), (std::vector<std::string>{"PlayerID :long"}));
  // Calling through the table with no context must be harmless, as the action has nothing to read
  // its keys from.
  EXPECT_NO_THROW(table->Call("MutePlayer", nullptr)) << "no context";
  EXPECT_NO_THROW(table->Call("HandleGenericGoTo", nullptr));
  // Guards the next line: with fewer names, stepping 22 back from the end would leave the list.
  ASSERT_GE(names.size(), 22U);
  const std::vector<std::string> context(names.end() - 22, names.end());
  EXPECT_EQ(context, (std::vector<std::string>{
                         "OpenGearUpgrade", "OpenHeroDetailUIFromObtainable", "OpenPlayerProfileUI", "UseItem",
                         "UseItemWithAmountToUse", "ShareBattleReportWithRealm", "ShareBattleReportWithAlliance",
                         "ShareBattleReportWithMostRecentPlayer", "OpenRescue", "OpenMyReinforcements", "GoToMapLocation",
                         "HandleGenericGoTo", "GoToMarch", "DeployMission", "CollectRecommendedNextAction",
                         "CollectRecommendedPlayerTask", "ShowEventDetails", "GearBreakdown", "ReportPlayer", "MutePlayer",
                         "UnmutePlayer", "GoToAlliance"}));
  // The total is 72. A context action that reused a general name would replace or repeat an entry,
  // and the two groups would no longer add up.
  EXPECT_EQ(names.size(), 50U + 22U) << "no context name is also a general name";
}

// A mission in progress with two troop spots and one enemy, registered for the scope.
class PickedMission final : public ICurrentMission {
 public:
  // Registration lasts as long as the object: the destructor sets the instance back to null, so
  // later tests start without a mission. Copying is deleted because the end of a copy would
  // unregister the mission still in use.
  PickedMission() { ICurrentMission::SetInstance(this); }
  ~PickedMission() override { ICurrentMission::SetInstance(nullptr); }
  PickedMission(const PickedMission&) = delete;
  PickedMission& operator=(const PickedMission&) = delete;
  bool HasCurrentMission() const override { return picked; }
  // One spot has a tier and a number and the other is empty, so a test can see that an empty spot
  // is passed on and not dropped.
  std::vector<MissionTroopSpot> CurrentMissionPlayerTroops() const override {
    data::MarchlessTroopConfiguration tier;
    tier.Tier = 2;
    return {MissionTroopSpot{tier, 40}, MissionTroopSpot{std::nullopt, 0}};
  }
  std::vector<SimMercenary> CurrentMissionEnemies() const override {
    SimMercenary enemy;
    enemy.mercenaryId = 77;
    return {enemy};
  }
  bool picked = true;
};

// Goes through three states in turn: no mission registered, one registered but not picked, and one
// picked. Only the last may open the deployment.
TEST_F(ModelContextFixture, TheMissionDeploymentOpensForTheMissionInProgressOnly) {
  Press("DeployMission", {});
  EXPECT_TRUE(Game().empty()) << "no mission manager";
  PickedMission mission;
  mission.picked = false;
  Press("DeployMission", {});
  EXPECT_TRUE(Game().empty()) << "no mission picked";
  mission.picked = true;
  // The unrelated number under Context makes no difference; what is deployed comes from the
  // mission in progress.
  Press("DeployMission", {{"Context", Value(5)}});
  // The expected command has null data while the recorded one carries a deployment, so this
  // comparison covers the verb, window and layer and leaves the data to the checks below.
  ASSERT_EQ(Game(), (std::vector<testing::StackCommand>{{"ShuffleOpen", "NewDeploymentUI", "HUD", nullptr}}));
  const auto deployment = std::dynamic_pointer_cast<NewDeploymentUIData>(Game()[0].data);
  ASSERT_NE(deployment, nullptr);
  EXPECT_EQ(deployment->DeployReason, DeployReason::Mission);
  // Pins the number behind the name, so that reordering or inserting reasons does not change it
  // unnoticed.
  EXPECT_EQ(static_cast<int32_t>(DeployReason::Mission), 10);
  EXPECT_FALSE(deployment->DeploymentDoesHaveMarchTime);
  ASSERT_EQ(deployment->PresetLoadoutSpots.size(), 2U);
  ASSERT_TRUE(deployment->PresetLoadoutSpots[0].data.has_value());
  EXPECT_EQ(deployment->PresetLoadoutSpots[0].data->Tier, 2);
  EXPECT_EQ(deployment->PresetLoadoutSpots[0].number, 40);
  // The empty second spot keeps its place in the list and arrives without a tier.
  EXPECT_FALSE(deployment->PresetLoadoutSpots[1].data.has_value());
  ASSERT_EQ(deployment->SimEnemies.size(), 1U);
  EXPECT_EQ(deployment->SimEnemies[0].mercenaryId, 77);
}

TEST_F(ModelContextFixture, TheEventDetailsOpenForALiveEventContextOnly) {
  // The event below is given the addresses of calendar and bar, so both are declared before it and
  // stay alive for the whole test.
  const data::CalendarData calendar = data::CalendarData::FromSeconds("spring", 0, 60, 1, 0);
  const data::GiftBarData bar{};
  const Value event = Value::Record(std::make_shared<CalendarEventData>(&calendar, nullptr, &bar));
  // Three near misses: no context at all, the right reference but only as text, and the calendar
  // record without its event.
  Press("ShowEventDetails", {});
  Press("ShowEventDetails", {{"Context", Value(std::string("spring"))}});
  Press("ShowEventDetails", {{"Context", Value::Record(std::make_shared<data::CalendarData>(calendar))}});
  EXPECT_TRUE(Game().empty()) << "no live event in the context";
  Press("ShowEventDetails", {{"Context", event}});
  ASSERT_EQ(Game(), (std::vector<testing::StackCommand>{{"ShuffleOpen", "CalendarEventDetailsUI", "HUD", nullptr}}));
  const auto details = std::dynamic_pointer_cast<CalendarEventDetailsUIData>(Game()[0].data);
  ASSERT_NE(details, nullptr);
  // The window gets the calendar's reference, which the action takes from the event in the
  // context.
  EXPECT_EQ(details->CalendarReference, "spring");
  EXPECT_NO_THROW(MakeGameFunctionTable<ModelContextFunctionMap>()->Call("ShowEventDetails", nullptr));
}

// The expected posts are written in the feed's own text form; an empty list means that nothing is
// shared.
struct ShareCase {
  const char* label;
  std::string reference;
  ValueDictionary values;
  std::vector<std::string> posts;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const ShareCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class ShareActions : public ModelContextFixture, public ::testing::WithParamInterface<ShareCase> {};

// The notification is tied to the post: one line in the feed gives one forced message, and no line
// gives none.
TEST_P(ShareActions, AReportIsPostedWithItsCommentAndTheNotificationPlaysAtOnce) {
  const ShareCase& c = GetParam();
  Press(c.reference, c.values);
  EXPECT_EQ(feed->posts, c.posts) << c.label;
  const std::vector<std::string> played =
      c.posts.empty() ? std::vector<std::string>{} : std::vector<std::string>{"SHARED_REPORT at once"};
  EXPECT_EQ(feed->played, played) << c.label;
}

// A report id is required and may sit in a nested dictionary, as r-3 does. The comment is optional
// and becomes empty, so r-2 is posted as "alliance r-2 []". Sharing with the last player also
// needs LastInteractedPlayer: r-4 goes to player 77, whereas r-5 has no recipient and is neither
// posted nor announced.
INSTANTIATE_TEST_SUITE_P(
    References, ShareActions,
    ::testing::Values(
        ShareCase{"realm", "ShareBattleReportWithRealm",
                  {{"BattleReportId", Value(std::string("r-1"))}, {"CommentText", Value(std::string("gg"))}},
                  {"realm r-1 [gg]"}},
        ShareCase{"no comment", "ShareBattleReportWithAlliance", {{"BattleReportId", Value(std::string("r-2"))}},
                  {"alliance r-2 []"}},
        ShareCase{"a nested report id", "ShareBattleReportWithAlliance",
                  {{"Report", Value(std::make_shared<ValueDictionary>(ValueDictionary{{"BattleReportId", Value(std::string("r-3"))}}))}},
                  {"alliance r-3 []"}},
        ShareCase{"no report", "ShareBattleReportWithRealm", {{"CommentText", Value(std::string("gg"))}}, {}},
        ShareCase{"the last player", "ShareBattleReportWithMostRecentPlayer",
                  {{"BattleReportId", Value(std::string("r-4"))}, {"LastInteractedPlayer", Value(int64_t{77})},
                   {"CommentText", Value(std::string("look"))}},
                  {"player 77 r-4 [look]"}},
        ShareCase{"no last player", "ShareBattleReportWithMostRecentPlayer",
                  {{"BattleReportId", Value(std::string("r-5"))}}, {}}),
    [](const ::testing::TestParamInfo<ShareCase>& pInfo) { return "Case" + std::to_string(pInfo.index); });

TEST_F(ModelContextFixture, TheHeroDetailsOpenForTheMercenaryOfTheSubType) {
  gameData->table = MercenariesGameData::Create(codec::EncodeTable(testing::MercenaryRoot()));
  // The sub type is the hash of the mercenary's name, and the loaded table leads from it back to
  // the record named Ada.
  Press("OpenHeroDetailUIFromObtainable", {{"SubType", Value(testing::Hash("Ada"))}});
  ASSERT_EQ(Game().size(), 1U);
  EXPECT_EQ(Game()[0], (testing::StackCommand{"ShuffleOpen", "HeroDetailUI", "HUD", nullptr}));
  const auto hero = std::dynamic_pointer_cast<HeroDetailUIData>(Game()[0].data);
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(hero->MercenaryData, nullptr);
  EXPECT_EQ(hero->MercenaryData->Reference, "Ada");
  // An id the table doesn't hold, a negative one and a missing key all end without a window, so
  // the count stays at the one opened above.
  Press("OpenHeroDetailUIFromObtainable", {{"SubType", Value(12345)}});
  Press("OpenHeroDetailUIFromObtainable", {{"SubType", Value(-1)}});
  Press("OpenHeroDetailUIFromObtainable", {});
  EXPECT_EQ(Game().size(), 1U) << "an unknown id, -1 and no key open nothing";
}

// Presses the same action for two levels of one kind of gear: level 2 opens the upgrade window,
// level 1 runs into the unmet condition and shows a prompt.
TEST_F(ModelContextFixture, TheGearUpgradeOpensWhenTheLevelIsUnlockedAndShowsTheConditionOtherwise) {
  gameData->gear = GearGameData::Create(codec::EncodeTable(testing::LockedBladeStorage()));
  conditions->verdicts = {{"NeedsForge", false}};
  // The piece is stored through its interface type, so the action is handed an IGearData record
  // and not the concrete test class.
  const auto piece = [](int64_t pUniqueId, int32_t pLevel) {
    return Value::Record(std::shared_ptr<const IGearData>(std::make_shared<Piece>(pUniqueId, pLevel)));
  };
  auto* context = Press("OpenGearUpgrade", {{"ContextInstance", piece(900, 2)}, {"Name", Value(std::string("blade"))}});
  ASSERT_EQ(Game().size(), 1U);
  EXPECT_EQ(Game()[0], (testing::StackCommand{"ShuffleOpen", "GearUpgradeUI", "HUD", nullptr}));
  const auto upgrade = std::dynamic_pointer_cast<GearUpgradeUIData>(Game()[0].data);
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(upgrade->gearInstanceId, 900);
  // As with the reinforcements, the window holds the panel's dictionary itself and not a copy of
  // it.
  EXPECT_EQ(upgrade->gearContext.get(), static_cast<ValueDictionary*>(context->GetBlackboardObject().get()));

  Press("OpenGearUpgrade", {{"ContextInstance", piece(901, 1)}});
  const auto prompts = windows->game.Prompts();
  ASSERT_EQ(prompts.size(), 1U);
  EXPECT_EQ(prompts[0]->title, GameText::Get("ConditionFailedTitle", true));
  // The single button offers the way to the place where the condition can be met, which its go-to
  // text shows.
  ASSERT_EQ(prompts[0]->buttons.size(), 1U);
  EXPECT_EQ(prompts[0]->buttons[0].text, GameText::Get("GO_TO_TEXT", true));
  // Prompts are recorded on the same stack as windows: the upgrade from before and this prompt
  // make 2, so no second upgrade window came with it.
  EXPECT_EQ(Game().size(), 2U) << "the prompt only";

  // A piece that would open under ContextInstance is ignored under Context; the action does not
  // fall back to the other key.
  Press("OpenGearUpgrade", {{"Context", piece(900, 2)}});
  EXPECT_EQ(Game().size(), 2U) << "no gear instance: nothing";
}

// Stands in for the player's marches with a plain map that the fixture fills by army id.
class Marches final : public IOutgoingMarchesView {
 public:
  int32_t GetOwnOutgoingMarchCount() const override { return static_cast<int32_t>(marches.size()); }
  // An unknown army gives an empty result instead of a default position, so it can't be mistaken
  // for a march at cell (0, 0).
  std::optional<MarchPosition> FindMarch(int64_t pArmyId) const override {
    const auto found = marches.find(pArmyId);
    if (found == marches.end()) return std::nullopt;
    return found->second;
  }
  std::map<int64_t, MarchPosition> marches;
};

// Notes each selection with the cell passed along, so a test can check the estimated position as
// well as the army.
class Selection final : public IMarchSelection {
 public:
  void SelectByArmyID(int64_t pArmyId, library::Point2D pEstimatedCell) override { selected.emplace_back(pArmyId, pEstimatedCell); }
  std::vector<std::pair<int64_t, library::Point2D>> selected;
};

// A march id pressed from the map or from the base, and the one outcome expected, by name.
struct MarchCase {
  const char* label;
  bool onMap;
  int64_t id;
  // what happens: "select", "camera", "transition to march", "transition to cell", "nothing"
  std::string outcome;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const MarchCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class MarchActions : public ModelContextFixture, public ::testing::WithParamInterface<MarchCase> {
 protected:
  // The base fixture has to be set up first, since its container receives the bindings added here.
  // March 5 is on its way at (3, -7); march 6 is not, and rests at (12, 4).
  void SetUp() override {
    ModelContextFixture::SetUp();
    marches->marches[5] = {library::Point2D(3, -7), true};
    marches->marches[6] = {library::Point2D(12, 4), false};
    dataCenter->CreateDataContainer<Marches>(IOutgoingMarchesView::KEY, marches);
    container.BindInstance<IMarchSelection>(selection);
    // With a context manager bound, the actions can tell the map from the base, which the plain
    // fixture leaves open.
    container.BindInstance<library::IGameContextManager>(contexts);
  }
  std::shared_ptr<Marches> marches = std::make_shared<Marches>();
  std::shared_ptr<Selection> selection = std::make_shared<Selection>();
  std::shared_ptr<testing::NamedContexts> contexts = std::make_shared<testing::NamedContexts>();
};

TEST_P(MarchActions, AMarchOnItsWayIsSelectedAndAnyOtherIsShown) {
  const MarchCase& c = GetParam();
  contexts->current = c.onMap ? "MapContext" : "MainBaseContext";
  std::vector<library::Point2D> moved;
  // Has to listen before the press, or a camera move sent during it would be missed.
  notifications->AddListener(MapNotifications::MAP_CAMERA_MOVE_TO_CELL,
                             library::NotifyDelegate<library::Point2D>([&](library::Point2D pCell) { moved.push_back(pCell); }));
  Press("GoToMarch", {{"ID", Value(c.id)}});
  // Gives the camera notification up to 3 frames to arrive. In the cases without one, all 3 frames
  // pass before the result is judged.
  FramesUntil([&] { return !moved.empty(); }, 3);
  const auto& system = windows->system.commands;
  // Turns what was recorded into one name. The branches are tried in order and each also checks
  // its army or cell, so the right outcome with wrong data still fails.
  std::string outcome = "nothing";
  if (!selection->selected.empty()) {
    outcome = "select";
    EXPECT_EQ(selection->selected[0], (std::pair<int64_t, library::Point2D>{5, library::Point2D(3, -7)})) << c.label;
  } else if (!moved.empty()) {
    outcome = "camera";
    EXPECT_EQ(moved[0], library::Point2D(12, 4)) << c.label;
  } else if (!system.empty()) {
    const auto transition = std::dynamic_pointer_cast<TransitionUIData>(system[0].data);
    ASSERT_NE(transition, nullptr) << c.label;
    EXPECT_EQ(transition->Transition(), TransitionContext::Map) << c.label;
    // Both transitions lead to the map and differ in what they aim at: a moving march is followed
    // by its id, 5, while an arrived one has just its cell.
    if (transition->AfterTransitionTarget() == TransitionTarget::MarchingArmy) {
      outcome = "transition to march";
      EXPECT_EQ(transition->TargetID(), 5) << c.label;
      EXPECT_EQ(transition->MapPoint(), library::Point2D(3, -7)) << c.label;
    } else {
      outcome = "transition to cell";
      EXPECT_EQ(transition->AfterTransitionTarget(), TransitionTarget::Location) << c.label;
      EXPECT_EQ(transition->MapPoint(), library::Point2D(12, 4)) << c.label;
    }
  }
  EXPECT_EQ(outcome, c.outcome) << c.label;
  // Whatever the outcome, going to a march opens no window on the game stack.
  EXPECT_TRUE(Game().empty()) << c.label;
}

// Two questions decide each known march: is the player on the map, and is the march on its way.
// March 5 is selected on the map and reached by a transition to the army from the base; march 6
// moves the camera on the map and needs a transition to its cell from the base. Id 99 is in no
// list, so nothing happens in either place.
INSTANTIATE_TEST_SUITE_P(
    Marches, MarchActions,
    ::testing::Values(MarchCase{"on the map, on its way", true, 5, "select"},
                      MarchCase{"on the map, no longer on its way", true, 6, "camera"},
                      MarchCase{"on the base, on its way", false, 5, "transition to march"},
                      MarchCase{"on the base, arrived", false, 6, "transition to cell"},
                      MarchCase{"an unknown march", true, 99, "nothing"},
                      MarchCase{"an unknown march on the base", false, 99, "nothing"}),
    [](const ::testing::TestParamInfo<MarchCase>& pInfo) { return "Case" + std::to_string(pInfo.index); });

}  // namespace
}  // namespace vyk::quillon
