// The general actions: which window each name opens, with what, on which stack; the boost list
// after its reply; the teleport confirmation; shared locations; the browser addresses.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/TaskRunner.h"
#include "app/startup/IServerConnectionStartupManager.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "records/StringUtil.h"
#include "data/core/ItemGameData.h"
#include "data/core/PlayerHoldings.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ProfileUIData.h"
#include "logic/actions/IAllianceRelations.h"
#include "logic/actions/IBoostList.h"
#include "logic/actions/IInventoryCommands.h"
#include "logic/actions/MapWindowUIData.h"
#include "logic/actions/WindowNavigationFunctionMap.h"
#include "app/device/IDeviceScalerManager.h"
#include "net/startup/IAppUpdateManager.h"
#include "platform/engine/Application.h"
#include "tests/app/NullGameData.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/logic/LogicTestSupport.h"
#include "data/core/CalendarGameData.h"
#include "data/core/GiftBarGameData.h"
#include "data/core/LeaderboardGameData.h"
#include "logic/actions/CalendarEventUtility.h"
#include "logic/actions/CodexUI.h"
#include "logic/actions/INewsManager.h"
#include "logic/actions/ISocialAchievementManager.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "player/StandaloneLeaderboardManager.h"
#include "player/CalendarUtility.h"
#include "player/GiftbarSharedData.h"
#include "binding/context/SceneModelContext.h"
#include "platform/engine/GameObject.h"
#include "data/core/NewMercenaryData.h"
#include "tests/logic/ActionTestSupport.h"
#include "app/flow/MapNotifications.h"
#include "tests/support/NamedContexts.h"
#include "tests/binding/BindingFixture.h"
#include "app/flow/IGameContextFactory.h"
#include "app/flow/BasicContext.h"

namespace vyk::quillon {
namespace {

using testing::StackCommand;

// Hands back the id the test has stored. Having no value means no alliance, which differs from an
// alliance with id 0: OpenAllianceDonationRequests opens its own window for id 0 and the chat when
// no id is set, so it is the presence of the id that decides, not its number.
class Alliance final : public IAllianceRelations {
 public:
  std::optional<int64_t> OwnAllianceId() const override { return id; }
  bool IsUserAnAlly(int64_t) const override { return false; }
  std::optional<int64_t> id;
};

// Answers a boost request with a task that stays open until the test settles it. This lets a test
// look at the windows before the reply, then send a result with Set or a failure with
// SetException.
class Boosts final : public IBoostList {
 public:
  explicit Boosts(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  // Each request makes a new task and overwrites `last`. A test must therefore settle `last` after
  // the Call it belongs to; a task kept from an earlier Call is no longer reachable through this
  // field.
  std::shared_ptr<library::ITask<std::vector<data::Boost>>> GetUpdatedBoosts() override {
    last = runner->CreateDummyTask<std::vector<data::Boost>>();
    return last;
  }
  std::shared_ptr<library::IDummyTask<std::vector<data::Boost>>> last;

 private:
  std::shared_ptr<library::ITaskRunner> runner;
};

using Items = testing::RecordingItemUse;

// An inventory holding one kind of item. With the defaults the quantity is 0, so nothing is held
// until a test sets both `item` and `quantity`.
class Held final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override {
    return GetObtainableQuantity(pType, pSubType) > 0;
  }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    // Only type 0 together with the chosen sub type has a quantity. With item 8 and quantity 1, a
    // query for (0, 8) gives 1, while (0, 7) and (1, 8) give 0.
    return pType == 0 && pSubType == item ? quantity : 0;
  }
  int32_t item = 0;
  int64_t quantity = 0;
};

// Live events: "spring" (running: its leaderboards "spring_a", whose condition fails, and
// "spring_b"), "summer" (running: leaderboard "summer_a" and a gift bar), "autumn" (over: its
// leaderboard "autumn_a"), "winter" (running: a gift bar only) and a leaderboard on "nowhere",
// a calendar no row bears; a later leaderboard "summer_late" on "summer" comes second.
data::LeaderboardStandaloneData Board(const std::string& pReference, const std::string& pCalendar, const std::string& pCondition = "") {
  data::LeaderboardStandaloneData board;
  board.Reference = pReference;
  board.Calendar = pCalendar;
  board.Condition = pCondition;
  return board;
}

// Builds a calendar row that lasts two days and starts at the given offset from the present. The
// start is passed in milliseconds but the length in seconds: 2 * 24 * 3600 = 172800. An offset of
// minus five days therefore gives a row that ended three days ago, and minus one hour gives one
// with 47 hours left.
data::CalendarData Running(const std::string& pReference, int64_t pStartOffsetMs) {
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return data::CalendarData::FromSeconds(pReference, now + pStartOffsetMs, 2 * 24 * 3600, 1, 0);
}

// Two random teleport items (ids 7 and 8), the hero tables and the live events.
class TeleportTables final : public testing::HeroGameData {
 public:
  TeleportTables() {
    data::LeaderboardGameDataStorage boards;
    // The order of this list matters to the event tests: they expect spring, summer and autumn in
    // just this sequence. "spring_a" stands before "spring_b" so that a failing condition has to
    // be passed over, and "summer_late" stands after "summer_a" so that a calendar with two
    // passing rows shows which one wins.
    for (const auto& board : {Board("spring_a", "spring", "never"), Board("spring_b", "spring"), Board("summer_a", "summer"),
                              Board("autumn_a", "autumn"), Board("lost", "nowhere"), Board("summer_late", "summer", "late")}) {
      boards.standaloneLeaderboardByName.emplace(*board.Reference, board);
    }
    leaderboards = std::make_shared<const LeaderboardGameData>(boards);
    data::GiftBarGameDataStorage bars;
    // Yields "winter_bar" and "summer_bar". Winter has no leaderboard, so its gift bar is the one
    // thing that brings it into the event list, while summer appears there already through
    // "summer_a".
    for (const char* calendar : {"winter", "summer"}) {
      data::GiftBarData bar;
      bar.Reference = std::string(calendar) + "_bar";
      bar.Calendar = calendar;
      bars.giftBars.push_back(bar);
    }
    giftBars = std::make_shared<const GiftBarGameData>(bars);
    data::CalendarGameDataStorage rows;
    // The rows are in another order than the leaderboards, so the event test can tell which of the
    // two orders the result follows. Summer and winter began an hour ago and spring a minute ago;
    // as all last two days, spring ends 59 minutes after the other two.
    rows.calendars = {Running("autumn", -5LL * 24 * 3600 * 1000), Running("winter", -3600000), Running("summer", -3600000),
                      Running("spring", -60000)};
    calendars = std::make_shared<const CalendarGameData>(rows);
    data::ItemGameDataStorage storage;
    // The list inside the storage is optional and starts without a value, so it must be created
    // before the loop below can push into it.
    storage.items.emplace();
    // Two items share the same use case so that the teleport action has a choice. The confirmation
    // test holds only id 8, the second one, so looking at the first matching row alone would not
    // be enough.
    for (int32_t id : {7, 8}) {
      auto teleport = std::make_shared<data::PlayerConsumableItemData>();
      teleport->ItemId = id;
      teleport->useCaseType = static_cast<int32_t>(data::ItemUseCase::RandomTeleport);
      storage.items->push_back(teleport);
    }
    items = std::make_shared<const ItemGameData>(storage);
  }
  std::shared_ptr<const ItemGameData> Items() const override { return items; }
  std::shared_ptr<const LeaderboardGameData> Leaderboard() const override { return leaderboards; }
  std::shared_ptr<const GiftBarGameData> GiftBar() const override { return giftBars; }
  std::shared_ptr<const CalendarGameData> Calendar() const override { return calendars; }
  std::shared_ptr<const ItemGameData> items;
  std::shared_ptr<const LeaderboardGameData> leaderboards;
  std::shared_ptr<const GiftBarGameData> giftBars;
  std::shared_ptr<const CalendarGameData> calendars;
};

// The running leaderboards by reference (the shared data answers only active ones).
class RunningBoards final : public standalone::StandaloneLeaderboardSharedData {
 public:
  // Gives null for a board that was not started with Run, which is how a test says that a
  // leaderboard is defined in the tables but not running.
  std::shared_ptr<const standalone::StandaloneLeaderboard> GetActiveLeaderboard(const std::string& pReference) const override {
    const auto found = boards.find(pReference);
    return found == boards.end() ? nullptr : found->second;
  }
  std::vector<std::shared_ptr<const standalone::StandaloneLeaderboard>> GetLatestStandaloneLeaderboards() const override {
    return {};
  }
  // Starts a board whose unique id differs from its reference: "summer_a" becomes
  // "board-summer_a". The ranking tests can thus tell whether the window got the id or the
  // reference. The calendar is not consulted, so a board such as "autumn_a" can run while its
  // calendar is over.
  void Run(const std::string& pReference) {
    const auto now = std::chrono::system_clock::now();
    boards[pReference] = std::make_shared<standalone::StandaloneLeaderboard>(
        pReference, "board-" + pReference, 0, now - std::chrono::hours(1), now + std::chrono::hours(1), "", now);
  }
  std::map<std::string, std::shared_ptr<const standalone::StandaloneLeaderboard>> boards;
};

// Passes every condition set but "never".
inline std::shared_ptr<testing::TableConditionEvaluator> AllButNever() {
  auto conditions = std::make_shared<testing::TableConditionEvaluator>();
  conditions->verdicts["never"] = false;
  return conditions;
}

// A codex window that records where it is sent. It is a component as well as a CodexUI, so a test
// can put it on top of the recording stack, where the Codex action can find it and move it instead
// of opening a second one.
class OpenCodex final : public engine::Component, public CodexUI {
 public:
  void SetCurrentlyViewed(const std::string& pCategory, const std::string& pEntry) override {
    viewed.emplace_back(pCategory, pEntry);
  }
  std::vector<std::pair<std::string, std::string>> viewed;
};

// Serves two purposes: bound as the news service it counts the ShowAllNews calls, and as a
// component that is no CodexUI it plays the other window on top in the codex test.
class News final : public engine::Component, public INewsManager {
 public:
  void SetShowNews(bool) override {}
  void ShowNews() override {}
  void ShowAllNews() override { ++shown; }
  int shown = 0;
};

// Counts the connection requests only; the remaining calls are accepted and ignored.
class SocialAchievements final : public ISocialAchievementManager {
 public:
  void SetupSocialConnection() override { ++connected; }
  void RevealAchievement(int32_t) override {}
  void TriggerUpdate() override {}
  int connected = 0;
};

// Start-up service whose configuration is unset at first. The tests fill it in stages, first the
// configuration, then its Update section, then the address, to see at which stage the update
// action begins to open something.
class StartupConfig final : public IServerConnectionStartupManager {
 public:
  const std::optional<sdk::TolvAppConfigData>& TolvAppConfig() const override { return config; }
  int32_t ConnectionTryCount() const override { return 0; }
  // The co_return makes this body a coroutine, which is what lets it return a Routine without
  // building one. It finishes without doing anything.
  engine::Routine ReconnectToServer() override { co_return; }
  void SetRestartOnDisconnect(bool) override {}
  std::optional<sdk::TolvAppConfigData> config;
};

// Update service that starts with its prompt switched on and remembers the state of that switch at
// each resume.
class Updates final : public IAppUpdateManager {
 public:
  bool isUpdateRequired() const override { return false; }
  bool isMaintenance() const override { return false; }
  const ModelContext& GetModelContext() const override { return context; }
  AppUpdateAvailableState updateState() const override { return AppUpdateAvailableState::Prompted; }
  bool shouldPromptUpdate() const override { return prompt; }
  void setShouldPromptUpdate(bool pValue) override { prompt = pValue; }
  // Stores the flag as it is at this moment, which makes the order of two calls visible. Switching
  // the prompt off and then resuming records false; resuming first would record true, although the
  // flag would end up false both ways.
  void ResumeGame() override { resumedWithPrompt.push_back(prompt); }
  ModelContext context;
  bool prompt = true;
  std::vector<bool> resumedWithPrompt;
};

// Counts the resumes from the low-end device pause; the status subscriptions are accepted but no
// listener is kept or called.
class Scaler final : public IDeviceScalerManager {
 public:
  bool IsHalting() const override { return false; }
  void SubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate&) override {}
  void UnsubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate&) override {}
  void ResumeGameFromLowEndDevicePause() override { ++resumed; }
  int resumed = 0;
};

// The current game stack and the system stack, both recording.
class TwoStackWindows final : public IWindowUIManager {
 public:
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  IWindowUIStack* CurrentGameStack() override { return &game; }
  IWindowUIStack* PlayerBaseGameStack() override { return &base; }
  // Written to the same log as the windows of the game stack, so a test can compare closing to the
  // HUD and opening windows as one sequence of commands.
  void CloseCurrentToHUD() override { game.commands.push_back({"CloseToHUD", "", "", nullptr}); }
  // The interface wants a changeable stack from a const method, in which the member itself is
  // const, hence the cast. It is well defined because the fixture creates this object as
  // non-const.
  IWindowUIStack* SystemStack() const override { return const_cast<testing::RecordingStack*>(&system); }
  testing::RecordingStack game;
  testing::RecordingStack system;
  testing::RecordingStack base;
};

// Creates its two contexts once and returns the same objects on each call. The context switch test
// depends on this, since it compares the pointers handed to the context manager with `map` and
// `base`.
class Contexts final : public IGameContextFactory {
 public:
  std::shared_ptr<library::IGameContext> CreatePlayerBaseContext() override { return base; }
  std::shared_ptr<library::IGameContext> CreateMapContext() override { return map; }
  std::shared_ptr<library::IGameContext> base = std::make_shared<library::BasicContext>("MainBaseContext");
  std::shared_ptr<library::IGameContext> map = std::make_shared<library::BasicContext>("MapContext");
};

class GeneralActionsTest : public testing::BindingFixture {
 protected:
  // The base fixture goes first because the main loop, the heartbeat and the container used here
  // come from it. The task runner follows, as both the boost list and the item commands are built
  // on it. Services that some actions can do without, such as the context factory, the update
  // manager and the news, are not bound here; the tests that need them bind them on their own,
  // often after checking that the action does nothing before.
  void SetUp() override {
    BindingFixture::SetUp();
    // The application state, including the list of opened addresses, is static and so outlives a
    // single test. It is reset here and again in TearDown, so that no test sees the addresses of
    // another.
    engine::Application::ResetToDefaults();
    taskRunner = std::make_shared<library::TaskRunner>(mainLoop);
    boosts = std::make_shared<Boosts>(taskRunner);
    items = std::make_shared<Items>(taskRunner);
    notifications = std::make_shared<library::NotificationCenter>(heartbeat);
    dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, held);
    container.BindInstance<library::ITaskRunner>(taskRunner);
    container.BindInstance<IWindowUIManager>(windows);
    container.BindInstance<IAllianceRelations>(alliance);
    container.BindInstance<IBoostList>(boosts);
    container.BindInstance<IInventoryCommands>(items);
    container.BindInstance<library::IDataCenter>(dataCenter);
    container.BindInstance<IGameData>(tables);
    container.BindInstance<library::INotificationCenter>(notifications);
    container.BindInstance<library::IGameContextManager>(contexts);
  }
  void TearDown() override {
    engine::Application::ResetToDefaults();
    BindingFixture::TearDown();
  }
  // Builds a new function table for each call, so nothing a table might hold carries over to the
  // next one. Services bound between two calls are in the container when the second table is made.
  void Call(const std::string& pReference) { MakeGameFunctionTable<GameFunctionMap>()->Call(pReference); }
  // Gives the live log, not a copy: later calls show up in it and a clear of the stack's commands
  // empties it. Tests with several stages clear it between them.
  const std::vector<StackCommand>& Game() const { return windows->game.commands; }
  const std::vector<StackCommand>& System() const { return windows->system.commands; }
  // Runs frames until the condition holds, at most 10 of them.
  bool Frames(const std::function<bool()>& pDone) {
    // The condition is checked before each frame, so no frame runs when it holds already. The
    // check after the loop gives false if ten frames were not enough, which turns a reply that
    // never comes into a failed test instead of an endless wait.
    for (int frame = 0; frame < 10 && !pDone(); ++frame) Frame();
    return pDone();
  }

  std::shared_ptr<library::TaskRunner> taskRunner;
  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
  std::shared_ptr<TwoStackWindows> windows = std::make_shared<TwoStackWindows>();
  std::shared_ptr<Alliance> alliance = std::make_shared<Alliance>();
  std::shared_ptr<Held> held = std::make_shared<Held>();
  std::shared_ptr<TeleportTables> tables = std::make_shared<TeleportTables>();
  // These three are created in SetUp rather than here because they need the task runner or the
  // heartbeat, which are not available while the members are being initialised.
  std::shared_ptr<Boosts> boosts;
  std::shared_ptr<Items> items;
  std::shared_ptr<library::NotificationCenter> notifications;
  // The context manager the actions ask where the player is. Tests set `current` and `idle` to
  // choose the situation and read `replaced` to see which switches took place.
  std::shared_ptr<testing::NamedContexts> contexts = std::make_shared<testing::NamedContexts>();
};

// One name to call, the alliance id to have while calling it, and the commands expected on the
// game stack. An empty command list means that nothing may open. The data place of the expected
// commands is nullptr even for windows that do carry data, so these comparisons cover the verb,
// the window and the layer; the data is checked by tests of its own.
struct WindowCase {
  std::string reference;
  std::optional<int64_t> alliance;
  std::vector<StackCommand> commands;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const WindowCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.reference); }

class GeneralWindows : public GeneralActionsTest, public ::testing::WithParamInterface<WindowCase> {};

// The system stack is checked too, because that is where the transitions between base and map go:
// none of these names may start one in the situation SetUp creates.
TEST_P(GeneralWindows, EachNameOpensItsWindowOnTheCurrentGameStack) {
  alliance->id = GetParam().alliance;
  Call(GetParam().reference);
  EXPECT_EQ(Game(), GetParam().commands);
  EXPECT_TRUE(System().empty());
}

// The two alliance actions appear both with and without an alliance and fall back to the chat when
// there is none. The shared location has two numbers where three are needed. EnterBase and
// EnterMap leave the stack untouched here, where no context factory is bound.
INSTANTIATE_TEST_SUITE_P(
    References, GeneralWindows,
    ::testing::Values(
        WindowCase{"OpenMercenaryGatcha", std::nullopt, {{"ShuffleOpen", "ItemsCarouselUI", "HUD", nullptr}}},
        WindowCase{"ReplaceMercenaryGatcha", std::nullopt, {{"ReplaceTop", "ItemsCarouselUI", "HUD", nullptr}}},
        WindowCase{"OpenWorkshopScreen", std::nullopt, {{"ShuffleOpen", "InventoryUI", "HUD", nullptr}}},
        WindowCase{"OpenAllianceResearch", 4, {{"ShuffleOpen", "AllianceResearchUI", "HUD", nullptr}}},
        WindowCase{"OpenAllianceResearch", std::nullopt, {{"ShuffleOpen", "ChatUI", "HUD", nullptr}}},
        WindowCase{"OpenAllianceDonationRequests", 0, {{"ShuffleOpen", "AllianceDonationRequestUI", "HUD", nullptr}}},
        WindowCase{"OpenAllianceDonationRequests", std::nullopt, {{"ShuffleOpen", "ChatUI", "HUD", nullptr}}},
        WindowCase{"OpenUpgradeHeadquarters", std::nullopt, {{"ShuffleOpen", "InfoUI", "HUD", nullptr}}},
        WindowCase{"OpenEvents", std::nullopt, {{"ShuffleOpen", "ThingsToDoUI", "HUD", nullptr}}},
        WindowCase{"OpenBaseBuilder", std::nullopt, {{"ShuffleOpen", "BaseBuilderUI", "HUD", nullptr}}},
        WindowCase{"GoToSharedLocation(1,2)", std::nullopt, {}},
        WindowCase{"EnterBase", std::nullopt, {}},
        WindowCase{"EnterMap", std::nullopt, {}},
        WindowCase{"OpenAchievements", std::nullopt, {{"ShuffleOpen", "AchievementUI", "HUD", nullptr}}}));

// The table of cases above cannot see the type of the data, so it is checked here. The cast gives
// null for a record of any other type, a plain WindowUIData included.
TEST_F(GeneralActionsTest, TheAchievementsWindowOpensWithItsOwnData) {
  Call("OpenAchievements");
  ASSERT_EQ(Game().size(), 1U);
  EXPECT_NE(std::dynamic_pointer_cast<AchievementUIData>(Game()[0].data), nullptr) << "a generic record is never set up";
}

// Each window reads data of its own type only: a generic record leaves it unset and unable to
// close itself.
TEST_F(GeneralActionsTest, EachWindowActionHandsItsWindowItsOwnData) {
  using Is = bool (*)(const std::shared_ptr<WindowUIData>&);
  // Pairs each name with a check for the data type its window expects. The lambdas capture
  // nothing, which is what allows them to be stored as plain function pointers. The four inventory
  // names, for gear and player, opening and replacing, all share GearInventoryUIData.
  const std::vector<std::pair<const char*, Is>> cases = {
      {"OpenRadarStation", [](const auto& pData) { return std::dynamic_pointer_cast<RadarUIData>(pData) != nullptr; }},
      {"OpenBundleStore", [](const auto& pData) { return std::dynamic_pointer_cast<BundleUIData>(pData) != nullptr; }},
      {"OpenAllianceDonationRequests",
       [](const auto& pData) { return std::dynamic_pointer_cast<AllianceDonationRequestUIData>(pData) != nullptr; }},
      {"OpenAllianceResearch", [](const auto& pData) { return std::dynamic_pointer_cast<AllianceResearchUIData>(pData) != nullptr; }},
      {"OpenGearInventory", [](const auto& pData) { return std::dynamic_pointer_cast<GearInventoryUIData>(pData) != nullptr; }},
      {"OpenPlayerInventory", [](const auto& pData) { return std::dynamic_pointer_cast<GearInventoryUIData>(pData) != nullptr; }},
      {"ReplaceGearInventory", [](const auto& pData) { return std::dynamic_pointer_cast<GearInventoryUIData>(pData) != nullptr; }},
      {"ReplacePlayerInventory", [](const auto& pData) { return std::dynamic_pointer_cast<GearInventoryUIData>(pData) != nullptr; }},
      {"OpenSquadManagement", [](const auto& pData) { return std::dynamic_pointer_cast<SquadManagementUIData>(pData) != nullptr; }},
      {"ReplaceSquadManagement", [](const auto& pData) { return std::dynamic_pointer_cast<SquadManagementUIData>(pData) != nullptr; }},
  };
  // Without an alliance the two alliance names would open the chat, whose data is of another type,
  // and their checks would fail.
  alliance->id = 4;
  for (const auto& [reference, is] : cases) {
    windows->game.commands.clear();
    Call(reference);
    // Must stop the test rather than just note a failure, as the next line takes the last element,
    // which an empty list does not have.
    ASSERT_FALSE(Game().empty()) << reference;
    EXPECT_TRUE(is(Game().back().data)) << reference;
  }
  windows->game.commands.clear();
  // The bundle store is registered in both function tables, so the navigation table is checked
  // separately for the same data type.
  MakeGameFunctionTable<WindowNavigationFunctionMap>()->Call("OpenBundleStore");
  ASSERT_EQ(Game().size(), 1U);
  EXPECT_NE(std::dynamic_pointer_cast<BundleUIData>(Game()[0].data), nullptr) << "the navigation table's bundle store";
}

// The six calls fill the log in order, so the index used further down is the position of the call:
// 0 for the gacha, 5 for the base builder. A call added in between shifts the ones after it.
TEST_F(GeneralActionsTest, TheWindowsCarryWhatTheirActionHandsOver) {
  Call("OpenMercenaryGatcha");
  Call("OpenWorkshopScreen");
  Call("OpenAllianceResearch");
  Call("OpenUpgradeHeadquarters");
  Call("OpenEvents");
  Call("OpenBaseBuilder");
  ASSERT_EQ(Game().size(), 6U);
  const auto gacha = std::dynamic_pointer_cast<ItemsCarouselUIData>(Game()[0].data);
  ASSERT_NE(gacha, nullptr);
  EXPECT_EQ(gacha->TitleText, GameText::Get("GACHA"));
  EXPECT_EQ(gacha->ProviderName, "GachaItemListDataProvider");
  const auto workshop = std::dynamic_pointer_cast<InventoryUIData>(Game()[1].data);
  ASSERT_NE(workshop, nullptr);
  EXPECT_EQ(workshop->providers, (std::vector<std::string>{"GearInventoryDataProvider", "JunkInventoryDataProvider"}));
  // No alliance is set in this test, so the research action has opened the chat in place of the
  // research window, and it should point at the alliance channel.
  const auto chat = std::dynamic_pointer_cast<ChatUIData>(Game()[2].data);
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->FeedType, ChatUIData::ChatUIDataType::Alliance) << "the alliance channel";
  const auto info = std::dynamic_pointer_cast<InfoUIData>(Game()[3].data);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ID, 1);
  // Both sides are compared as unsigned 32-bit numbers because the value lies above 2147483647,
  // the largest signed one. The next line ties the number to the hash of "Headquarters", so if the
  // hash function changes, that line tells so apart from the action itself.
  EXPECT_EQ(static_cast<uint32_t>(info->BuildingType), 0xBDD32340U);
  EXPECT_EQ(static_cast<uint32_t>(StringUtil::GetStringHash("Headquarters")), 0xBDD32340U);
  EXPECT_FALSE(info->IsInfoState);
  const auto events = std::dynamic_pointer_cast<ThingsToDoUIData>(Game()[4].data);
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->initialState, "Events");
  const auto builder = std::dynamic_pointer_cast<BaseBuilderUIData>(Game()[5].data);
  ASSERT_NE(builder, nullptr);
  EXPECT_EQ(builder->provider, "BaseBuildingInventoryDataProvider");
}

TEST_F(GeneralActionsTest, TheBoostListShowsTheMergedBoostsOnlyAfterAReply) {
  Call("PopupBoostsInfo");
  ASSERT_NE(boosts->last, nullptr);
  EXPECT_TRUE(Game().empty()) << "nothing before the reply";
  // Boost 5 comes twice, and not side by side, so entries have to be merged by id and not just
  // with their neighbour. The expected sums are 10 + 7 = 17 and 0.5 + 0.25 = 0.75; boost 9 stays
  // as it is. These fractions are exact in binary, so they can be compared for equality.
  boosts->last->Set({data::Boost(5, 10, 0.5F), data::Boost(9, 1, 0.0F), data::Boost(5, 7, 0.25F)});
  // Setting the result does not open the popup on the spot as far as this test is concerned; it
  // allows up to ten frames for the reply to reach the action.
  ASSERT_TRUE(Frames([&] { return !Game().empty(); }));
  ASSERT_EQ(Game().size(), 1U);
  EXPECT_EQ(Game()[0], (StackCommand{"Open", "GenericListPopupUI", "Popup", nullptr}));
  const auto popup = std::dynamic_pointer_cast<GenericListPopupUIData>(Game()[0].data);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->TitleText, GameText::Get("PopupBoostsInfoName"));
  EXPECT_EQ(popup->DescriptionText, GameText::Get("PopupBoostsInfoDesc"));
  EXPECT_TRUE(popup->ShowDefaultCloseButton);
  ASSERT_EQ(popup->ContentList.size(), 2U) << "one entry per boost id";
  std::vector<data::Boost> shown;
  for (const auto& entry : popup->ContentList) {
    // Each list entry is a dictionary that holds its boost as a record under "Context". Both
    // lookups are asserted before they are used, since a missing key or a record of another type
    // would otherwise be dereferenced.
    const auto found = entry->find("Context");
    ASSERT_NE(found, entry->end());
    const auto boost = found->second.AsRecord<data::Boost>();
    ASSERT_NE(boost, nullptr);
    shown.push_back(*boost);
  }
  EXPECT_EQ(shown, (std::vector<data::Boost>{data::Boost(5, 17, 0.75F), data::Boost(9, 1, 0.0F)}));
  ASSERT_EQ(popup->ButtonList.size(), 1U);
  EXPECT_EQ(popup->ButtonList[0].Text, GameText::Get("Close"));
  EXPECT_EQ(popup->ButtonList[0].StateName, "");
  // The close button carries its own callback. The log keeps past commands, so the popup's opening
  // stays in it and the closing is appended as the last entry.
  popup->ButtonList[0].OnClickCallback();
  EXPECT_EQ(Game().back(), (StackCommand{"CloseTop", "", "", nullptr}));

  windows->game.commands.clear();
  Call("PopupBoostsInfo");
  // The second call has put a new task into `last`, and this one fails. The frames below run
  // without a condition because the absence of a window cannot be waited for: the failure just
  // gets five frames in which a popup could wrongly appear.
  boosts->last->SetException(std::make_exception_ptr(std::runtime_error("refused")));
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_TRUE(Game().empty()) << "a failed request shows nothing";
}

// Goes through the action twice, first with one teleport item held and then with none. Both
// notifications write to one list, so their order can be checked as well as their arrival.
TEST_F(GeneralActionsTest, ARandomTeleportAsksFirstWhenAnItemIsHeldAndOffersToBuyOtherwise) {
  std::vector<std::string> raised;
  notifications->AddListener(MapNotifications::MAP_RANDOM_TELEPORTATION, library::NotifyDelegate<>([&] { raised.push_back("teleport"); }));
  notifications->AddListener(MapNotifications::RESET_SELECTION, library::NotifyDelegate<>([&] { raised.push_back("reset"); }));
  held->item = 8;
  held->quantity = 1;
  Call("RandomTeleportWithConfirmation");
  const auto prompts = windows->game.Prompts();
  ASSERT_EQ(prompts.size(), 1U);
  EXPECT_EQ(prompts[0]->promptType, PromptType::Normal);
  EXPECT_EQ(prompts[0]->title, GameText::Get("TELEPORT_CONFIRM_TITLE"));
  EXPECT_EQ(prompts[0]->content, GameText::Get("TELEPORT_CONFIRM_CONTENTS"));
  ASSERT_EQ(prompts[0]->buttons.size(), 2U);
  EXPECT_EQ(prompts[0]->buttons[0].type, PromptButtonType::Negative);
  // The negative button has no action, so declining has nothing to run; using the item hangs on
  // the positive button alone.
  EXPECT_EQ(prompts[0]->buttons[0].action, nullptr);
  EXPECT_EQ(prompts[0]->buttons[1].type, PromptButtonType::Positive);
  EXPECT_TRUE(items->used.empty()) << "nothing before the confirmation";
  prompts[0]->buttons[1].action();
  // The pair is the item id and the amount: one piece of item 8, the one that is held, and not of
  // item 7, which has the same use case.
  EXPECT_EQ(items->used, (std::vector<std::pair<int32_t, int32_t>>{{8, 1}})) << "exactly one of the held item";
  ASSERT_TRUE(Frames([&] { return raised.size() == 2; }));
  EXPECT_EQ(raised, (std::vector<std::string>{"teleport", "reset"}));

  windows->game.commands.clear();
  held->quantity = 0;
  Call("RandomTeleportWithConfirmation");
  // The empty check comes first so that element 0 is read only when there is a prompt. Another
  // prompt is allowed here, as long as it is not the teleport confirmation.
  EXPECT_TRUE(windows->game.Prompts().empty() || windows->game.Prompts()[0]->title != GameText::Get("TELEPORT_CONFIRM_TITLE"))
      << "none held: no teleport confirmation";
  // Still the single use from the first half: the call without an item has used nothing more.
  EXPECT_EQ(items->used.size(), 1U);
}

TEST_F(GeneralActionsTest, ASharedLocationNeedsThreeWholeNumbersAndTakesTheBaseToTheMap) {
  // Each reference breaks one rule: no arguments, too few, a word in place of a number, a number
  // with a letter after it, and a number too large for 32 bits, as 99999999999 is above
  // 2147483647. All must leave the system stack empty, so a number is taken whole or the call is
  // dropped.
  for (const char* reference : {"GoToSharedLocation", "GoToSharedLocation(1,2)", "GoToSharedLocation(1,x,3)",
                                "GoToSharedLocation(1,2,3x)", "GoToSharedLocation(1,2,99999999999)"}) {
    Call(reference);
    EXPECT_TRUE(System().empty()) << reference;
  }
  Call("GoToSharedLocation(9,-4, 12,extra)");  // blanks around a number are allowed
  ASSERT_EQ(System().size(), 1U);
  const auto transition = std::dynamic_pointer_cast<TransitionUIData>(System()[0].data);
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->Transition(), TransitionContext::Map);
  EXPECT_EQ(transition->AfterTransitionTarget(), TransitionTarget::Location);
  // The point comes from the second and third argument, with the negative sign kept. The leading 9
  // is no part of it, and the fourth argument is ignored.
  EXPECT_EQ(transition->MapPoint(), library::Point2D(-4, 12));
  EXPECT_FALSE(transition->CloseUISToHud());
  EXPECT_TRUE(Game().empty());
}

// On the map the base builder cannot open on the current stack, as it belongs to the base. The
// action starts a transition to the base and puts the window on the player-base stack, both at
// once. While another switch is running it must do neither, or a window would be queued without
// the transition that leads to it.
TEST_F(GeneralActionsTest, OnTheMapTheBaseBuilderWaitsForTheTransitionUnlessASwitchIsRunning) {
  contexts->current = "MapContext";
  contexts->idle = false;
  Call("OpenBaseBuilder");
  EXPECT_TRUE(System().empty()) << "a switch in progress: no transition";
  EXPECT_TRUE(windows->base.commands.empty());
  contexts->idle = true;
  Call("OpenBaseBuilder");
  ASSERT_EQ(System().size(), 1U);
  const auto transition = std::dynamic_pointer_cast<TransitionUIData>(System()[0].data);
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->Transition(), TransitionContext::PlayerBase);
  // No target is needed after the transition, since the window is already waiting on the
  // player-base stack, as the next check shows.
  EXPECT_EQ(transition->AfterTransitionTarget(), TransitionTarget::None);
  EXPECT_EQ(windows->base.commands, (std::vector<StackCommand>{{"ShuffleOpen", "BaseBuilderUI", "HUD", nullptr}}))
      << "queued on the player-base stack";
  EXPECT_TRUE(Game().empty());
}

// When the map is already shown there is no transition: the windows are closed to the HUD and a
// notification moves the camera. Of (2,30,40) the cell is again the last two numbers, (30, 40).
TEST_F(GeneralActionsTest, OnTheMapASharedLocationMovesTheCameraAfterClosingToTheHud) {
  contexts->current = "MapContext";
  std::vector<library::Point2D> moved;
  notifications->AddListener(MapNotifications::MAP_CAMERA_MOVE_TO_CELL,
                             library::NotifyDelegate<library::Point2D>([&](library::Point2D pCell) { moved.push_back(pCell); }));
  Call("GoToSharedLocation(2,30,40)");
  EXPECT_EQ(Game(), (std::vector<StackCommand>{{"CloseToHUD", "", "", nullptr}}));
  // The camera notification may arrive some frames after the call, while the closing to the HUD
  // has been checked right after it.
  ASSERT_TRUE(Frames([&] { return !moved.empty(); }));
  EXPECT_EQ(moved, std::vector<library::Point2D>{library::Point2D(30, 40)});
  EXPECT_TRUE(System().empty());
}

TEST_F(GeneralActionsTest, TheContextSwitchesReplaceTheCurrentContextWhenTheStackIsIdle) {
  auto factory = std::make_shared<Contexts>();
  container.BindInstance<IGameContextFactory>(factory);
  // A stack that is not idle is in the middle of a switch, and the request is then dropped rather
  // than kept: after `idle` turns true, only the two later calls show up in `replaced`.
  contexts->idle = false;
  Call("EnterMap");
  EXPECT_TRUE(contexts->replaced.empty()) << "busy: nothing";
  contexts->idle = true;
  Call("EnterMap");
  Call("EnterBase");
  EXPECT_EQ(contexts->replaced, (std::vector<std::shared_ptr<library::IGameContext>>{factory->map, factory->base}));
}

// Each action is first called without what it needs, to show that it does nothing, and then with
// it. The list of opened addresses is not cleared in between, so the final comparison also proves
// that the early calls have added nothing.
TEST_F(GeneralActionsTest, TheBrowserActionsOpenTheirAddressesAndTheUpdatePauseResumes) {
  Call("GoToAppUpdateUrl");
  EXPECT_TRUE(engine::Application::OpenedURLs().empty()) << "no start-up service";
  auto startup = std::make_shared<StartupConfig>();
  container.BindInstance<IServerConnectionStartupManager>(startup);
  startup->config.emplace();
  Call("GoToAppUpdateUrl");
  EXPECT_TRUE(engine::Application::OpenedURLs().empty()) << "no update section";
  startup->config->Update.emplace();
  startup->config->Update->Url = "https://store.example/game";
  Call("GoToAppUpdateUrl");
  Call("OpenFaceBookPage");
  EXPECT_EQ(engine::Application::OpenedURLs(),
            (std::vector<std::string>{"https://store.example/game", GameFunctionMap::SocialPageUrl()}));

  Call("ResumeGameFromUpdatePause");  // no update service: nothing
  auto updates = std::make_shared<Updates>();
  container.BindInstance<IAppUpdateManager>(updates);
  Call("ResumeGameFromUpdatePause");
  // One entry means one resume, and its value false means the prompt was off when the resume ran,
  // although the service starts with it on.
  EXPECT_EQ(updates->resumedWithPrompt, std::vector<bool>{false}) << "the prompt is switched off before the resume";

  Call("ResumeGameFromLowEndDevicePause");  // no device scaler: nothing
  auto scaler = std::make_shared<Scaler>();
  container.BindInstance<IDeviceScalerManager>(scaler);
  Call("ResumeGameFromLowEndDevicePause");
  EXPECT_EQ(scaler->resumed, 1);
}

// Runs each address through the update action. An https address opens whatever the case of its
// scheme, and so does a market address; http, other schemes and an address without a scheme open
// nothing.
TEST_F(GeneralActionsTest, TheUpdateAddressOpensOnlyWhenItIsHttpsOrTheStoresOwn) {
  auto startup = std::make_shared<StartupConfig>();
  container.BindInstance<IServerConnectionStartupManager>(startup);
  startup->config.emplace();
  startup->config->Update.emplace();
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://store.example/game", true}, {"HTTPS://store.example/game", true}, {"market://details?id=game", true},
      {"http://store.example/game", false}, {"javascript:alert(1)", false},      {"file:///sdcard/game.apk", false},
      {"intent://x#Intent;end", false},     {"store.example/game", false},
  };
  for (const Case& c : cases) {
    // The list of opened addresses grows from case to case, so each case is judged by its
    // difference to the count before the call: one more if it should open, otherwise none.
    const size_t before = engine::Application::OpenedURLs().size();
    startup->config->Update->Url = c.url;
    Call("GoToAppUpdateUrl");
    const auto& opened = engine::Application::OpenedURLs();
    EXPECT_EQ(opened.size(), before + (c.opened ? 1 : 0)) << c.url;
    // The size is checked again because EXPECT_EQ does not stop the test: if nothing was opened,
    // the last element would belong to an earlier case or not exist at all.
    if (c.opened && opened.size() > before) {
      EXPECT_EQ(opened.back(), c.url);
    }
  }
}

TEST_F(GeneralActionsTest, TheLiveEventsAreOnePerCalendarWithItsFirstPassingLeaderboardAndFirstGiftBar) {
  // Kept in a variable because the test reads from it afterwards how often each condition was
  // judged.
  const auto conditions = AllButNever();
  const auto events = CalendarEventUtility::GetEventListEntries(dataCenter.get(), tables.get(), conditions.get());
  std::vector<std::string> seen;
  for (const auto& event : events) {
    ASSERT_NE(event->Calendar, nullptr);
    // Each event is put into one string of calendar, leaderboard and gift bar, with "-" where it
    // has none, so a single comparison covers content and order. Winter, which has only a gift
    // bar, becomes "winter:-:winter_bar". Autumn is listed although it ended three days ago: this
    // list does not filter by time.
    seen.push_back(*event->Calendar->Reference + ":" + (event->Leaderboard ? *event->Leaderboard->Reference : "-") + ":" +
                   (event->GiftBar ? *event->GiftBar->Reference : "-"));
  }
  // "spring_a" fails its condition; "nowhere" names no calendar row; the order is the order first
  // noted (leaderboards first), not the calendar table's.
  EXPECT_EQ(seen, (std::vector<std::string>{"spring:spring_b:-", "summer:summer_a:summer_bar", "autumn:autumn_a:-",
                                            "winter:-:winter_bar"}));
  // The condition "late" would pass, so the result alone could not show that "summer_late" was
  // skipped without being judged. The count does: summer already had "summer_a".
  EXPECT_EQ(conditions->counts["late"], 0) << "a calendar that has its leaderboard judges no later row";
  EXPECT_EQ(conditions->counts["never"], 1);
}

// The running gift bars by reference, each with the player's points.
class RunningGiftBars final : public GiftbarSharedData {
 public:
  // A gift bar that is always active and differs from others only in its points. Its own reference
  // stays empty, so it is known by its key in `bars` alone.
  class Instance final : public IGiftbarInstance {
   public:
    explicit Instance(int64_t pPoints) : points(pPoints) {}
    const std::string& Reference() const override { return reference; }
    const std::vector<network::servermessages::GiftbarReward>& Rewards() const override { return rewards; }
    int64_t PlayerPoints() const override { return points; }
    Clock::time_point FinishTime() const override { return {}; }
    Clock::time_point StartTime() const override { return {}; }
    int64_t CalendarTick() const override { return 0; }
    bool IsActive() const override { return true; }
    const std::string& ObjectivesId() const override { return reference; }
    int64_t points;
    std::string reference;
    std::vector<network::servermessages::GiftbarReward> rewards;
  };
  // Appends to the caller's list without clearing it first and returns that same list, so entries
  // already in it are kept.
  std::vector<std::shared_ptr<IGiftbarInstance>>& GetActiveGiftBars(
      std::vector<std::shared_ptr<IGiftbarInstance>>& pOutput) const override {
    for (const auto& [reference, bar] : bars) pOutput.push_back(bar);
    return pOutput;
  }
  std::vector<std::shared_ptr<IGiftbarInstance>> GetActiveGiftBars() const override {
    std::vector<std::shared_ptr<IGiftbarInstance>> all;
    // The inner call returns a reference to the local list, but this method returns by value, so
    // the list is copied before it goes out of scope.
    return GetActiveGiftBars(all);
  }
  // Null stands for a gift bar that is not running. GetGiftBar below answers through this method
  // and ignores its second argument.
  std::shared_ptr<IGiftbarInstance> GetActiveGiftBar(const std::string& pReference) const override {
    const auto found = bars.find(pReference);
    return found != bars.end() ? found->second : nullptr;
  }
  std::shared_ptr<IGiftbarInstance> GetGiftBar(const std::string& pReference, int64_t) const override {
    return GetActiveGiftBar(pReference);
  }
  std::map<std::string, std::shared_ptr<IGiftbarInstance>> bars;
};

TEST_F(GeneralActionsTest, TheFeaturedEventIsTheActiveOneEndingFirstWithItsCountdownAndGiftBarPoints) {
  const auto conditions = AllButNever();
  const CalendarUtility utility;
  // Active: spring (2 days less a minute left), summer and winter (2 days less an hour);
  // autumn ended three days ago.
  const auto featured = CalendarEventUtility::GetMostRelevantCalendar(dataCenter.get(), tables.get(), utility, conditions.get());
  ASSERT_NE(featured, nullptr);
  const std::string reference = *featured->Calendar->Reference;
  // Summer and winter start at the same offset and last equally long, so they end within moments
  // of each other and either may win. Spring ends almost an hour later and must not be chosen.
  EXPECT_TRUE(reference == "summer" || reference == "winter") << reference;

  auto bars = std::make_shared<RunningGiftBars>();
  // Two to the power of 33 is 8589934592, which does not fit into 32 bits, so the points must
  // travel as a 64-bit number all the way. Both bars get the same points because either calendar
  // may be the featured one.
  bars->bars["summer_bar"] = std::make_shared<RunningGiftBars::Instance>(int64_t{1} << 33);
  bars->bars["winter_bar"] = std::make_shared<RunningGiftBars::Instance>(int64_t{1} << 33);
  dataCenter->CreateDataContainer<GiftbarSharedData>(GiftbarSharedData::KEY, bars);
  engine::GameObject* object = engine::GameObject::CreateUI("Hud");
  auto* context = object->AddComponent<SceneModelContext>();
  CalendarEventUtility::PopulateMostRelevantModelContext(context, dataCenter.get(), tables.get(), utility, conditions.get());
  library::ValueDictionaryPtr event;
  ASSERT_TRUE(context->SearchWithKey(CalendarEventUtility::CALENDAR_EVENT_KEY, event, false));
  ASSERT_NE(event, nullptr);
  const auto points = event->find(CalendarEventUtility::FEATURED_GIFT_BAR_POINTS_KEY);
  ASSERT_NE(points, event->end());
  EXPECT_EQ(points->second, library::Value(int64_t{1} << 33));
  const auto timeLeft = event->find(CalendarEventUtility::FEATURED_TIME_LEFT_KEY);
  ASSERT_NE(timeLeft, event->end());
  const auto countdown = timeLeft->second.AsRecord<library::ElapsedTime>();
  ASSERT_NE(countdown, nullptr);
  // Two days less the hour that has passed: 172800 - 3600 = 169200 seconds. The margin of 60
  // covers the time the test itself has taken, and is far below the 59 minutes that separate
  // spring from the other two.
  EXPECT_NEAR(countdown->Remaining(), 2 * 24 * 3600 - 3600, 60);

  // Without the running gift bar: no points. Without any active event: an empty dictionary.
  bars->bars.clear();
  CalendarEventUtility::PopulateMostRelevantModelContext(context, dataCenter.get(), tables.get(), utility, conditions.get());
  ASSERT_TRUE(context->SearchWithKey(CalendarEventUtility::CALENDAR_EVENT_KEY, event, false));
  EXPECT_EQ(event->find(CalendarEventUtility::FEATURED_GIFT_BAR_POINTS_KEY), event->end());
  // Null tables leave no events to choose from. The key must still be there with an empty
  // dictionary, so that the previous event's values do not stay in the context.
  CalendarEventUtility::PopulateMostRelevantModelContext(context, dataCenter.get(), nullptr, utility, conditions.get());
  ASSERT_TRUE(context->SearchWithKey(CalendarEventUtility::CALENDAR_EVENT_KEY, event, false));
  ASSERT_NE(event, nullptr);
  EXPECT_TRUE(event->empty());
}

// What is called, which boards are running, and the board and calendar the window should then
// show.
struct RankingCase {
  std::string reference;
  std::vector<std::string> running;  // the leaderboards the shared data holds
  std::string board;                 // the board opened ("": nothing opens)
  std::string calendar;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const RankingCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.reference); }

class Rankings : public GeneralActionsTest, public ::testing::WithParamInterface<RankingCase> {};

// Needs a condition evaluator and the shared leaderboard record on top of what SetUp binds. The
// expected board is the unique id, such as "board-spring_b", not the reference from the tables.
TEST_P(Rankings, TheFirstActiveEventWithARunningLeaderboardOpensItsBoard) {
  container.BindInstance<IConditionEvaluator>(AllButNever());
  auto running = std::make_shared<RunningBoards>();
  for (const std::string& board : GetParam().running) running->Run(board);
  dataCenter->CreateDataContainer<standalone::StandaloneLeaderboardSharedData>(standalone::StandaloneLeaderboardSharedData::KEY,
                                                                               running);
  Call(GetParam().reference);
  if (GetParam().board.empty()) {
    EXPECT_TRUE(Game().empty());
    return;
  }
  ASSERT_EQ(Game(), (std::vector<StackCommand>{{"ShuffleOpen", "LeaderboardUI", "HUD", nullptr}}));
  const auto data = std::dynamic_pointer_cast<LeaderboardUIData>(Game()[0].data);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->LeaderboardUniqueId, GetParam().board);
  EXPECT_EQ(data->StartRank, 1);
  EXPECT_EQ(data->CalendarReference, GetParam().calendar);
}

// Without an argument the first event in list order with a running board wins: spring if
// "spring_b" runs, otherwise summer. With an argument the board must be the one its calendar
// yields. When both spring boards run, "spring_a" is found first, so asking for "spring_a" opens
// it and asking for "spring_b" opens nothing. The case before the last fails twice over: autumn
// has ended, and "lost" names a calendar without a row.
INSTANTIATE_TEST_SUITE_P(
    References, Rankings,
    ::testing::Values(
        RankingCase{"OpenRankings", {"spring_b", "summer_a", "autumn_a"}, "board-spring_b", "spring"},
        RankingCase{"OpenRankings", {"summer_a", "autumn_a"}, "board-summer_a", "summer"},
        RankingCase{"OpenRankings(summer_a)", {"spring_b", "summer_a"}, "board-summer_a", "summer"},
        // A board that runs while its calendar is over does not count.
        RankingCase{"OpenRankings(autumn_a)", {"spring_b", "summer_a", "autumn_a"}, "", ""},
        // The calendar's running board is looked up among all its rows, the one whose condition
        // failed included.
        RankingCase{"OpenRankings(spring_a)", {"spring_a", "spring_b", "summer_a"}, "board-spring_a", "spring"},
        RankingCase{"OpenRankings(spring_b)", {"spring_a", "spring_b", "summer_a"}, "", ""},
        RankingCase{"OpenRankings(nothing)", {"spring_b", "summer_a"}, "", ""},
        RankingCase{"OpenRankings", {"autumn_a", "lost"}, "", ""},
        RankingCase{"OpenRankings", {}, "", ""}));

// The first call runs before the shared leaderboard record exists and must do nothing. Then the
// record is added and the name is called through the navigation table, which registers it
// separately.
TEST_F(GeneralActionsTest, TheRankingsNeedTheLeaderboardRecordAndTheNavigationTableHasThemToo) {
  container.BindInstance<IConditionEvaluator>(AllButNever());
  Call("OpenRankings");
  EXPECT_TRUE(Game().empty()) << "no leaderboard record: no running board";
  auto running = std::make_shared<RunningBoards>();
  running->Run("summer_a");
  dataCenter->CreateDataContainer<standalone::StandaloneLeaderboardSharedData>(standalone::StandaloneLeaderboardSharedData::KEY,
                                                                               running);
  MakeGameFunctionTable<WindowNavigationFunctionMap>()->Call("OpenRankings(summer_a)");
  EXPECT_EQ(Game(), (std::vector<StackCommand>{{"ShuffleOpen", "LeaderboardUI", "HUD", nullptr}}));
}

TEST_F(GeneralActionsTest, TheCodexOpensOnItsPathUnlessOneIsOnTopWhichMovesThere) {
  Call("Codex");
  Call("Codex(Units)");
  Call("Codex(Units,Tanks,extra)");
  ASSERT_EQ(Game(), (std::vector<StackCommand>{{"ShuffleOpen", "CodexUI", "TopMost", nullptr},
                                               {"ShuffleOpen", "CodexUI", "TopMost", nullptr},
                                               {"ShuffleOpen", "CodexUI", "TopMost", nullptr}}));
  std::vector<std::vector<std::string>> paths;
  for (const auto& command : Game()) paths.push_back(*std::dynamic_pointer_cast<CodexUIData>(command.data)->defaultPath);
  // The path has two entries in each case: missing arguments are filled with an empty string and
  // arguments after the second are dropped.
  EXPECT_EQ(paths, (std::vector<std::vector<std::string>>{{"", ""}, {"Units", ""}, {"Units", "Tanks"}}));

  windows->game.commands.clear();
  auto* codex = engine::GameObject::CreateUI("Codex")->AddComponent<OpenCodex>();
  auto* other = engine::GameObject::CreateUI("Other")->AddComponent<OpenCodex>();
  // A codex is on top here, but on the HUD layer, while the action opens its window on TopMost. It
  // looks for an open codex on that layer only, so a new one opens and this one is not moved.
  windows->game.top = other;
  windows->game.topLayer = "HUD";
  Call("Codex(Units)");
  EXPECT_EQ(Game().size(), 1U) << "a codex on another layer is not the top of the codex's layer";
  EXPECT_TRUE(other->viewed.empty());
  windows->game.commands.clear();
  windows->game.top = codex;
  windows->game.topLayer = "TopMost";
  Call("Codex(Units,Tanks)");
  EXPECT_TRUE(Game().empty()) << "no second codex";
  // The open codex gets the category and the entry in one call, and the empty log above shows that
  // moving it replaces opening.
  EXPECT_EQ(codex->viewed, (std::vector<std::pair<std::string, std::string>>{{"Units", "Tanks"}}));
  windows->game.top = engine::GameObject::CreateUI("Prompt")->AddComponent<News>();
  Call("Codex(Units)");
  EXPECT_EQ(Game().size(), 1U) << "another window on top: the codex opens";
}

// One details call with the popup content and the level it should show.
struct DetailsCase {
  std::string reference;
  std::string content;  // "": nothing opens
  int64_t level;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const DetailsCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.reference); }

class Details : public GeneralActionsTest, public ::testing::WithParamInterface<DetailsCase> {};

// Both kinds of details use the same window and differ in the content reference. The context also
// says whether the navigation items are disabled: the gear popup sets that flag to true, while the
// mercenary popup leaves the key out altogether instead of setting it to false.
TEST_P(Details, TheDetailsPopupsShowTheNamedRowAtItsLevel) {
  Call(GetParam().reference);
  if (GetParam().content.empty()) {
    EXPECT_TRUE(Game().empty());
    return;
  }
  ASSERT_EQ(Game(), (std::vector<StackCommand>{{"Open", "VariableContentUI", "StackablePopup", nullptr}}));
  const auto popup = std::dynamic_pointer_cast<VariableContentUIData>(Game()[0].data);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isBlocksGestures);
  EXPECT_EQ(popup->contentReference, GetParam().content);
  ASSERT_NE(popup->contentContext, nullptr);
  const auto level = popup->contentContext->find("Level");
  ASSERT_NE(level, popup->contentContext->end());
  EXPECT_EQ(level->second.ToInt64(), GetParam().level);
  const auto disabled = popup->contentContext->find("DoDisableWindowNavigationItems");
  if (GetParam().content == "GearDetailsPopup") {
    ASSERT_NE(disabled, popup->contentContext->end());
    EXPECT_EQ(disabled->second, library::Value(true));
  } else {
    EXPECT_EQ(disabled, popup->contentContext->end());
  }
}

// A missing name and a name not found in the tables open nothing. A missing level counts as 1, but
// one that is no number gives 0, so "(sword)" shows level 1 and "(sword,three)" level 0.
INSTANTIATE_TEST_SUITE_P(
    References, Details,
    ::testing::Values(DetailsCase{"GearDetails", "", 0}, DetailsCase{"GearDetails(dagger)", "", 0},
                      DetailsCase{"GearDetails(sword)", "GearDetailsPopup", 1},
                      DetailsCase{"GearDetails(sword,3)", "GearDetailsPopup", 3},
                      DetailsCase{"GearDetails(sword,three)", "GearDetailsPopup", 0},
                      DetailsCase{"MercenaryDetails", "", 0}, DetailsCase{"MercenaryDetails(Bob)", "", 0},
                      DetailsCase{"MercenaryDetails(Ada)", "MercenaryDetailsPopup", 1},
                      DetailsCase{"MercenaryDetails(Ada,2)", "MercenaryDetailsPopup", 2},
                      DetailsCase{"MercenaryDetails(Ada,x)", "MercenaryDetailsPopup", 0}));

// The player holds Ada at level 3 while the call asks for level 1, and the held level must win. In
// the cases above no roster is registered, which is why the argument decides there.
TEST_F(GeneralActionsTest, TheMercenaryDetailsOfAHeldMercenaryShowThePlayersOwnAtItsLevel) {
  auto roster = std::make_shared<testing::HeldRoster>();
  roster->held[testing::Hash("Ada")] =
      std::make_shared<NewMercenaryData>(testing::Hash("Ada"), LevelProgressData(3, 0), nullptr, nullptr, MercenaryStatus::Idle);
  dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, roster);
  Call("MercenaryDetails(Ada,1)");
  ASSERT_EQ(Game().size(), 1U);
  const auto popup = std::dynamic_pointer_cast<VariableContentUIData>(Game()[0].data);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->contentContext->at("Level").ToInt64(), 3) << "the held level, not the argument";
  const auto skills = popup->contentContext->find("Skills");
  ASSERT_NE(skills, popup->contentContext->end());
  ASSERT_NE(skills->second.AsList(), nullptr);
  // At level 3 a skill that unlocks at level 10 is still locked, yet it must be in the list, so
  // the list is not cut down to what the held mercenary can already use.
  EXPECT_EQ(skills->second.AsList()->size(), 2U) << "all skills, the one unlocked at level 10 included";
}

// The same two names run before and after the services are bound, first with no effect and then
// reaching them. Each name must touch its own service only, which is why the other counter is
// checked in between.
TEST_F(GeneralActionsTest, TheNewsAndThePlatformAchievementsAreResolvedWhenTheirNamesRun) {
  Call("ShowAllNews");  // neither service bound: nothing
  Call("ConnectToSocialAchievements");
  auto news = std::make_shared<News>();
  auto achievements = std::make_shared<SocialAchievements>();
  container.BindInstance<INewsManager>(news);
  container.BindInstance<ISocialAchievementManager>(achievements);
  Call("ShowAllNews");
  EXPECT_EQ(news->shown, 1);
  EXPECT_EQ(achievements->connected, 0);
  Call("ConnectToSocialAchievements");
  EXPECT_EQ(achievements->connected, 1);
  EXPECT_TRUE(Game().empty());
}

// The comparison covers the order as well as the names, for both tables. A new action has to be
// added here at the position where it is registered. The two tables share many names but not their
// order: OpenRankings, for one, follows OpenAchievements directly only in the navigation table.
TEST_F(GeneralActionsTest, TheGeneralNamesKeepTheirRegistrationOrder) {
  const std::vector<std::string> expected{
      "Nothing", "PopupBoostsInfo", "PopupReinforcements", "OpenBaseBuilder", "OpenHeadquartersScreen",
      "OpenMercenaryGatcha", "OpenWorkshopScreen", "OpenResearch", "OpenRadarStation", "OpenAllianceSearch",
      "OpenAllianceProfile", "OpenAllianceResearch", "OpenAllianceDonationRequests", "OpenMercenaryCenter",
      "OpenGearInventory", "OpenPlayerInventory", "OpenSquadManagement", "OpenBundleStore", "OpenUpgradeHeadquarters",
      "OpenDefensiveOperations", "OpenGeneralStore", "OpenAchievements", "OpenParkingLotScreen", "OpenSettings",
      "OpenEvents", "PlayNotification", "ReplaceMercenaryGatcha", "ReplaceMercenaryCenter", "ReplacePlayerInventory",
      "ReplaceGearInventory", "ReplaceSquadManagement", "IdleMarch", "RandomTeleportWithConfirmation", "EnterBase",
      "EnterMap", "OpenRankings", "CloseIndependentMenus", "Codex", "GoToSharedLocation", "GearDetails",
      "MercenaryDetails", "OpenLiveSupport", "GoToAppUpdateUrl", "ResumeGameFromUpdatePause",
      "ResumeGameFromLowEndDevicePause", "OpenFaceBookPage", "ShowAllNews", "ConnectToSocialAchievements",
      "SkipCurrentTutorial", "Log"};
  EXPECT_EQ(MakeGameFunctionTable<GameFunctionMap>()->GetFunctionNames(), expected);
  const std::vector<std::string> navigation{
      "OpenHeadquartersScreen", "OpenMercenaryGatcha", "OpenWorkshopScreen", "OpenResearch", "OpenRadarStation",
      "OpenAllianceSearch", "OpenAllianceProfile", "OpenAllianceResearch", "OpenAllianceDonationRequests",
      "OpenMercenaryCenter", "OpenGearInventory", "OpenPlayerInventory", "OpenSquadManagement", "OpenBundleStore",
      "OpenUpgradeHeadquarters", "OpenDefensiveOperations", "OpenGeneralStore", "OpenAchievements",
      "OpenRankings", "OpenParkingLotScreen", "OpenSettings", "OpenEvents", "OpenIdleMarch", "OpenCalendarEventsListUI",
      "OpenThingsToDoUI", "PopupReinforcements"};
  EXPECT_EQ(MakeGameFunctionTable<WindowNavigationFunctionMap>()->GetFunctionNames(), navigation);
}

// The tab is left unset here, while OpenEvents in the general table opens the same window with
// "Events". No value, rather than some tab's name, is what stands for the default.
TEST_F(GeneralActionsTest, TheNavigationThingsToDoOpensOnItsDefaultTab) {
  MakeGameFunctionTable<WindowNavigationFunctionMap>()->Call("OpenThingsToDoUI");
  ASSERT_EQ(Game().size(), 1U);
  const auto data = std::dynamic_pointer_cast<ThingsToDoUIData>(Game()[0].data);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->initialState, std::nullopt);
}

// Checks the type of the data and also the scene name it reports, which is asked through the base
// type, as code that knows only WindowUIData would do.
TEST_F(GeneralActionsTest, TheHeadquartersActionOpensTheCommanderProfileWithItsOwnWindowData) {
  MakeGameFunctionTable<WindowNavigationFunctionMap>()->Call("OpenHeadquartersScreen");
  ASSERT_EQ(Game().size(), 1U);
  EXPECT_NE(std::dynamic_pointer_cast<CommanderProfileUIData>(Game()[0].data), nullptr);
  EXPECT_EQ(Game()[0].data->WindowSceneName(), CommanderProfileUIData::SCENE_NAME);
}

}  // namespace
}  // namespace vyk::quillon
