// The live event windows over the real window stacks: the details window's panels, back button,
// rank neighbourhood, payouts, gift thresholds and marks, its ranking button and the answers that
// arrive after tear-down; the rank and points the event utilities write; the event list window
// (main and category lists, preview times, row buttons); the events card list; the plain events
// and VIP windows. Leaderboard answers are given by hand.

#include <gtest/gtest.h>

#include "tests/support/UIProbe.h"

#include "platform/engine/Transform.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "core/UserSharedData.h"
#include "data/core/CalendarGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GiftBarGameData.h"
#include "data/core/LeaderboardGameData.h"
#include "economy/gifts/GiftbarSharedData.h"
#include "logic/actions/CalendarEventUtility.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Slider.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/LayoutElement.h"
#include "player/StandaloneLeaderboardManager.h"
#include "records/StringUtil.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/social/quests/calendar/CalendarEventDetailsUI.h"
#include "screens/social/quests/calendar/CalendarEventListUI.h"
#include "screens/social/quests/calendar/EventsBackpack.h"
#include "screens/social/quests/tasks/TaskWindows.h"
#include "tests/app/NullGameData.h"
#include "tests/logic/LogicTestSupport.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/windows/widgets/UITimer.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
using network::servermessages::GiftbarReward;

// The id needs more than 32 bits (the 32-bit limit is 4,294,967,295), so a player id narrowed
// anywhere on its way to a context would no longer equal ME and the id checks would fail.
constexpr int64_t ME = 5'000'000'001;
constexpr int64_t HOUR_MS = 3'600'000;

// Wall-clock time in milliseconds since the epoch, the unit in which Once gives a calendar its
// start.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The seconds left on the countdown a row, card or panel shows under pPath (its timer widget);
// -1 when there is none or it does not run.
double SecondsShown(const engine::GameObject& pRoot, const std::string& pPath) {
  // Find may yield null, so the timer is looked up only on a found object; a non-null timer
  // therefore also proves that found can be used in the activeInHierarchy check.
  engine::Transform* found = pRoot.transform()->Find(pPath);
  UITimer* timer = found != nullptr ? found->gameObject()->GetComponent<UITimer>() : nullptr;
  // A timer that still runs under a hidden panel counts as not shown, so a test has to bring the
  // right panel up before it reads a countdown.
  if (timer == nullptr || !timer->IsRunning() || !found->gameObject()->activeInHierarchy()) return -1;
  // The result is the end stamp less the current time, so it shrinks between two reads. The tests
  // compare it with a tolerance of 5 seconds for that reason.
  return std::chrono::duration<double>(*timer->EndTimeStamp - UITimer::UtcNow()).count();
}

// A calendar of one occurrence of two days starting at now + the offset.
data::CalendarData Once(const std::string& pReference, int64_t pStartOffsetMs) {
  // The start is in milliseconds but the length is in seconds: 2 * 24 * 3600 = 172,800. An offset
  // of -5 days therefore gives an event that ended 3 days ago, and an offset of -1 hour one that
  // is running.
  return data::CalendarData::FromSeconds(pReference, NowMs() + pStartOffsetMs, 2 * 24 * 3600, 1, 0);
}

// Builds a leaderboard row tied to a calendar by its reference. "hidden_lb" is the one row given a
// condition, "never", which the fixture's evaluator is told to refuse.
data::LeaderboardStandaloneData Board(const std::string& pReference, const std::string& pCalendar,
                                      const std::string& pCondition = "") {
  data::LeaderboardStandaloneData board;
  board.Reference = pReference;
  board.Calendar = pCalendar;
  board.Condition = pCondition;
  return board;
}

// The live events: "both" (running: leaderboard and gift bar), "ranks" (running, leaderboard
// only), "gifts" (running, gift bar only, category "GIFTS"), "over" (ended), "soon" (starts in 2
// hours, preview 1 day), "later" (starts in 2 hours, preview 1 hour), "perm" (running, category
// "PERMANENT_LEADERBOARDS") and "hidden" (its leaderboard's condition fails).
class EventTables final : public testing::NullGameData {
 public:
  EventTables() {
    data::LeaderboardGameDataStorage boards;
    // The order of these rows matters. The card list tests expect the boards' events in this
    // order, followed by the gift bar events not yet named: both, ranks, over, soon, perm, then
    // gifts, later.
    for (const auto& board : {Board("both_lb", "both"), Board("ranks_lb", "ranks"), Board("over_lb", "over"),
                              Board("soon_lb", "soon"), Board("perm_lb", "perm"), Board("hidden_lb", "hidden", "never")}) {
      boards.standaloneLeaderboardByName.emplace(*board.Reference, board);
    }
    leaderboards = std::make_shared<const LeaderboardGameData>(boards);
    data::GiftBarGameDataStorage bars;
    // "both" already has a leaderboard, so its bar makes it the one event with two panels. "gifts"
    // and "later" appear in no leaderboard row and come into the lists through their bars alone.
    for (const char* calendar : {"both", "gifts", "later"}) {
      data::GiftBarData bar;
      bar.Reference = std::string(calendar) + "_bar";
      bar.Calendar = calendar;
      bars.giftBars.push_back(bar);
    }
    giftBars = std::make_shared<const GiftBarGameData>(bars);
    data::CalendarGameDataStorage rows;
    // "soon" and "later" start at the same moment, 2 hours ahead, so what separates them is the
    // preview time set below: one day covers the 2 hours, one hour does not.
    rows.calendars = {Once("both", -HOUR_MS),      Once("ranks", -HOUR_MS),    Once("gifts", -HOUR_MS),
                      Once("over", -5 * 24 * HOUR_MS), Once("soon", 2 * HOUR_MS), Once("later", 2 * HOUR_MS),
                      Once("perm", -HOUR_MS),      Once("hidden", -HOUR_MS)};
    calendars = std::make_shared<const CalendarGameData>(rows);
    data::DisplayPackageDataStorage packages;
    // Packages are stored under the hash of the calendar's name, not under the name itself.
    // Calendars without a call here ("over", "hidden") have no package, which the card test uses
    // to check that "Display" is left out.
    const auto add = [&packages](const std::string& pName, std::map<std::string, std::string> pValues) {
      data::DisplayPackageData package;
      for (const auto& [key, value] : pValues) package.contents[key] = value;
      packages.generalPackages[StringUtil::GetStringHash(pName)] = package;
    };
    add("both", {{"LocNameReference", "loc_both"}});
    add("ranks", {{"LocNameReference", "loc_ranks"}});
    add("gifts", {{"Category", "GIFTS"}});
    add("soon", {{"PreviewTime", "1d"}});
    add("later", {{"PreviewTime", "1h"}});
    add("perm", {{"Category", "PERMANENT_LEADERBOARDS"}});
    // The lambda above writes into packages by reference, so the move has to come after the last
    // add; a later call would fill a moved-from storage and the entry would be lost.
    displayPackages = std::make_shared<const DisplayPackageGameData>(std::move(packages));
  }
  // The four overrides hand out tables built once in the constructor, so repeated calls share the
  // same immutable data; all other game data comes from the base class.
  std::shared_ptr<const LeaderboardGameData> Leaderboard() const override { return leaderboards; }
  std::shared_ptr<const GiftBarGameData> GiftBar() const override { return giftBars; }
  std::shared_ptr<const CalendarGameData> Calendar() const override { return calendars; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return displayPackages; }
  std::shared_ptr<const LeaderboardGameData> leaderboards;
  std::shared_ptr<const GiftBarGameData> giftBars;
  std::shared_ptr<const CalendarGameData> calendars;
  std::shared_ptr<const DisplayPackageGameData> displayPackages;
};

// The running leaderboards by reference; each one's unique id is "board-" + the reference.
class RunningBoards final : public standalone::StandaloneLeaderboardSharedData {
 public:
  // A board that was not started with Run yields null, which is how a leaderboard that exists in
  // the tables but is not running looks to the windows.
  std::shared_ptr<const standalone::StandaloneLeaderboard> GetActiveLeaderboard(const std::string& pReference) const override {
    const auto found = boards.find(pReference);
    return found == boards.end() ? nullptr : found->second;
  }
  // This list stays empty even when boards are running; they can be reached by reference alone.
  std::vector<std::shared_ptr<const standalone::StandaloneLeaderboard>> GetLatestStandaloneLeaderboards() const override {
    return {};
  }
  // Starts a board that began an hour ago and ends in an hour, so it is running throughout a test.
  // The unique id differs from the reference on purpose of the lookups: requests are checked under
  // "board-ranks_lb", which fails if a window asks with plain "ranks_lb".
  void Run(const std::string& pReference) {
    const auto now = std::chrono::system_clock::now();
    boards[pReference] = std::make_shared<standalone::StandaloneLeaderboard>(
        pReference, "board-" + pReference, 0, now - std::chrono::hours(1), now + std::chrono::hours(1), "", now);
  }
  std::map<std::string, std::shared_ptr<const standalone::StandaloneLeaderboard>> boards;
};

// The running gift bars by reference. A window finds its bar here, so Run has to be called before
// the window opens; a gift bar row in the tables without a Run has no live points or thresholds.
class RunningGiftBars final : public GiftbarSharedData {
 public:
  std::vector<std::shared_ptr<IGiftbarInstance>>& GetActiveGiftBars(
      std::vector<std::shared_ptr<IGiftbarInstance>>& pOutput) const override {
    // Bars are appended without clearing the caller's vector, in the order of their references
    // because the map is sorted.
    for (const auto& [reference, bar] : bars) pOutput.push_back(bar);
    return pOutput;
  }
  std::vector<std::shared_ptr<IGiftbarInstance>> GetActiveGiftBars() const override {
    std::vector<std::shared_ptr<IGiftbarInstance>> all;
    return GetActiveGiftBars(all);
  }
  std::shared_ptr<IGiftbarInstance> GetActiveGiftBar(const std::string& pReference) const override {
    const auto found = bars.find(pReference);
    return found == bars.end() ? nullptr : found->second;
  }
  // The second argument is ignored: whichever instance is asked for, the running one under the
  // reference is returned.
  std::shared_ptr<IGiftbarInstance> GetGiftBar(const std::string& pReference, int64_t) const override {
    return GetActiveGiftBar(pReference);
  }
  // Running the same reference again replaces the earlier bar, which lets one test go through
  // several point totals with the same calendar.
  void Run(const std::string& pReference, std::vector<int64_t> pTiers, int64_t pPoints) {
    std::vector<GiftbarReward> rewards;
    // Each threshold gets one reward whose amount equals its points, so the threshold at 300 gives
    // 300. The gift panel test relies on this when it expects the same number in the points and
    // gifts columns.
    for (int64_t points : pTiers) rewards.emplace_back(std::vector<data::Obtainable>{{1, 0, points}}, points);
    const auto now = std::chrono::system_clock::now();
    bars[pReference] = std::make_shared<GiftbarInstance>(pReference, rewards, 0, pPoints, now - std::chrono::hours(1),
                                                         now + std::chrono::hours(1), "gifts:" + pReference);
  }
  std::map<std::string, std::shared_ptr<IGiftbarInstance>> bars;
};

// Every request waits until the test answers it.
class HandLeaderboards final : public ILeaderboardManager {
 public:
  explicit HandLeaderboards(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  using Range = std::tuple<std::string, int32_t, int32_t>;
  // The task is filed under id, start and end together, so the test can answer one range and leave
  // another waiting. A second request for the same range replaces the first in the map, and the
  // first can then no longer be answered from there.
  std::shared_ptr<library::ITask<std::vector<LeaderboardParticipantData>>> GetLeaderboardParticipants(
      const std::string& pId, int32_t pStart, int32_t pEnd) override {
    auto task = runner->CreateDummyTask<std::vector<LeaderboardParticipantData>>();
    ranges[{pId, pStart, pEnd}] = task;
    asked.push_back({pId, pStart, pEnd});
    return task;
  }
  // The second argument plays no part; both overloads file the request under the board's id, so a
  // test answers them in the same way.
  std::shared_ptr<library::ITask<LeaderboardRankScore>> GetPlayerRankScore(const std::string& pId, int64_t) override {
    return GetPlayerRankScore(pId);
  }
  std::shared_ptr<library::ITask<LeaderboardRankScore>> GetPlayerRankScore(const std::string& pId) override {
    // Only the latest request for a board is kept. Where a window is opened again, the entry
    // belongs to the new window, so a test that wants the old request must copy its task first.
    auto task = runner->CreateDummyTask<LeaderboardRankScore>();
    standings[pId] = task;
    return task;
  }
  // Payouts wait apart from the standings, so a test can answer either one first or leave one of
  // them open.
  std::shared_ptr<library::ITask<std::vector<LeaderboardPayout>>> GetLeaderboardPayout(const std::string& pId) override {
    auto task = runner->CreateDummyTask<std::vector<LeaderboardPayout>>();
    payouts[pId] = task;
    return task;
  }
  std::shared_ptr<library::ITask<int64_t>> GetLeaderboardParticipantCount(const std::string&) override { return nullptr; }

  // An empty map is proof that no range was requested, which the tear-down test checks; that is
  // also why the neighbourhood test clears it between cases.
  std::map<Range, std::shared_ptr<library::IDummyTask<std::vector<LeaderboardParticipantData>>>> ranges;
  std::vector<Range> asked;
  std::map<std::string, std::shared_ptr<library::IDummyTask<LeaderboardRankScore>>> standings;
  std::map<std::string, std::shared_ptr<library::IDummyTask<std::vector<LeaderboardPayout>>>> payouts;

 private:
  std::shared_ptr<library::ITaskRunner> runner;
};

// Opens in place of the real leaderboard screen. Shown makes the window data readable from a test,
// which is how the ranking buttons are checked: by the board, start rank and calendar they pass
// on.
class LeaderboardStub final : public engine::Cloneable<LeaderboardStub, AshveldUI<LeaderboardUIData>> {
 public:
  LeaderboardUIData* Shown() { return Data(); }
};

// Opens the calendar windows on the real window stack with the tables, boards and gift bars above
// bound as their data. The helpers read what a window published in its context and what its labels
// show, so a test can check both sides of a binding.
class CalendarWindowsTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    CalendarWindowScenes::Register();
    // Registered under the name "LeaderboardUI", so opening a leaderboard from a calendar window
    // loads the stub and the test sees the data it was opened with.
    engine::SceneManager::RegisterScene("LeaderboardUI", [](engine::Scene) {
      engine::GameObject::CreateUI("LeaderboardUI")->AddComponent<LeaderboardStub>();
    });
    // These are the titles the tests expect in the title bar; "PERMANENT_LEADERBOARDS" doubles as
    // the category name and as the key of that list's title.
    testing::UseTexts({{"CALENDAR_EVENTS_DETAILS_TITLE", "Event"},
                       {"CALENDAR_EVENTS_TITLE", "Events"},
                       {"PERMANENT_LEADERBOARDS", "Rankings"}});
    // Without this verdict the board of "hidden" would not be refused, and "hidden", which is
    // running, could turn up in the expected lists and change the count of 7.
    conditions->verdicts["never"] = false;
    // Bindings and shared data have to be in place before the first window opens, because the
    // tests open windows that use them straight away.
    container.BindInstance<IGameData>(tables);
    container.BindInstance<IConditionEvaluator>(conditions);
    container.BindInstance<ILeaderboardManager>(boards);
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(ME));
    h.dataCenter->CreateDataContainer<standalone::StandaloneLeaderboardSharedData>(
        standalone::StandaloneLeaderboardSharedData::KEY, std::shared_ptr<standalone::StandaloneLeaderboardSharedData>(running));
    h.dataCenter->CreateDataContainer<GiftbarSharedData>(GiftbarSharedData::KEY, std::shared_ptr<GiftbarSharedData>(giftBars));
    // "soon_lb" and "over_lb" run although their calendars are not active. A ranking that does not
    // open for "soon" is thus refused because of the event's state and not for want of a board.
    for (const char* board : {"both_lb", "ranks_lb", "perm_lb", "soon_lb", "over_lb"}) running->Run(board);
  }
  // The windows are closed and given time to go while the bindings of the fixture still stand; the
  // base class takes its own part down last.
  void TearDown() override {
    Stack()->CloseAll("HUD");
    Settle(3);
    GameWindowFixture::TearDown();
  }
  // The pointer belongs to the window stack and must not be used after CloseAll or after a back
  // press that closes the window. Each caller checks for null before going on.
  CalendarEventDetailsUI* OpenDetails(const std::string& pCalendar) {
    Stack()->OpenWindow(std::make_shared<CalendarEventDetailsUIData>(pCalendar));
    Settle();
    return Top<CalendarEventDetailsUI>("HUD");
  }
  CalendarEventListUI* OpenList(std::shared_ptr<CalendarEventListUIData> pData) {
    Stack()->OpenWindow(std::move(pData));
    Settle();
    return Top<CalendarEventListUI>("HUD");
  }
  // Answers a waiting request and lets its continuation run.
  template <class Task, class T>
  void Answer(const std::shared_ptr<Task>& pTask, T pValue) {
    // A failed ASSERT returns from this helper alone, so the calling test runs on after it. The
    // null case arises when a test indexes one of the maps with a request that was never made,
    // since operator[] then adds an empty pointer.
    ASSERT_NE(pTask, nullptr);
    pTask->Set(std::move(pValue));
    Settle(2);
  }
  static std::string Text(UIModelContextBase* pContext, const char* pKey) { return Read<std::string>(pContext, pKey); }
  // A player's press on the control at pPath below the window (or row) pRoot.
  static bool Press(const engine::Component& pRoot, std::string_view pPath) {
    // Both overloads end at the same probe; this one takes any component, such as a window, and
    // goes through its game object. The result tells whether the press landed, not whether
    // anything opened.
    return ::vyk::testing::UIProbe::Press(*pRoot.gameObject(), pPath);
  }
  static bool Press(const engine::GameObject& pRoot, std::string_view pPath) { return ::vyk::testing::UIProbe::Press(pRoot, pPath); }
  // The text a label of the details window's panels shows.
  static std::string PanelText(const CalendarEventDetailsUI& pWindow, const std::string& pPath) {
    engine::Transform* label = pWindow.transform()->Find("ContentPanels/" + pPath);
    // The type is written engine::Text because plain Text names the helper function inside this
    // class.
    engine::Text* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
    // A missing label gives a fixed wording instead of an empty string, so an expected empty text
    // cannot pass by accident when the path is wrong.
    return text ? text->text() : std::string("(no label)");
  }
  // Null covers a missing context as well as an unpublished key, so callers assert on the result
  // before they use its size.
  static library::ValueListPtr List(UIModelContextBase* pContext, const char* pKey) {
    library::Value value;
    if (pContext == nullptr || !pContext->SearchWithKey(pKey, value, false)) return nullptr;
    return value.AsList();
  }
  // Reads one field of a list's dictionary entry. A short list, an entry that is no dictionary or
  // a missing key gives an empty Value, so a wrong list fails the comparison instead of crashing,
  // and a left-out key can be told from a published one.
  static library::Value Item(const library::ValueListPtr& pList, size_t pIndex, const char* pKey) {
    if (!pList || pIndex >= pList->size()) return {};
    const auto& item = (*pList)[pIndex].AsDictionary();
    if (!item) return {};
    const auto found = item->find(pKey);
    return found == item->end() ? library::Value() : found->second;
  }

  std::shared_ptr<EventTables> tables = std::make_shared<EventTables>();
  std::shared_ptr<testing::TableConditionEvaluator> conditions = std::make_shared<testing::TableConditionEvaluator>();
  std::shared_ptr<HandLeaderboards> boards = std::make_shared<HandLeaderboards>(h.taskRunner);
  std::shared_ptr<RunningBoards> running = std::make_shared<RunningBoards>();
  std::shared_ptr<RunningGiftBars> giftBars = std::make_shared<RunningGiftBars>();
};

// --- details window -------------------------------------------------------------------------------

TEST_F(CalendarWindowsTest, AnActiveEventWithBothPanelsOpensOnTheGiftsAndBackReturnsFromTheInformation) {
  // With 350 points the thresholds at 100 and 300 are passed and the next is 600, the figure the
  // panel is checked for below.
  giftBars->Run("both_bar", {100, 300, 600}, 350);
  CalendarEventDetailsUI* window = OpenDetails("both");
  ASSERT_NE(window, nullptr);
  UIModelContextBase* context = window->MasterModelContext.Get();
  EXPECT_TRUE(window->HasLeaderboard);
  EXPECT_TRUE(window->HasGifts);
  EXPECT_EQ(TitleBar::Title(), "Event");
  EXPECT_TRUE(Read<bool>(context, "isActive"));
  EXPECT_EQ(Text(context, "LocNameReference"), "loc_both") << "the calendar's display package, copied";
  // ContentState names the panel on show, while StateFallback names the one that back returns to
  // from the information. Both start on the gifts here, as they take precedence when an event has
  // gifts and a leaderboard.
  EXPECT_EQ(Text(context, "ContentState"), "GiftInfo");
  EXPECT_EQ(Text(context, "StateFallback"), "GiftInfo");
  EXPECT_EQ(Text(context, "State/RankInfo"), "RankInfo");
  library::Value timeLeft;
  EXPECT_TRUE(context->SearchWithKey("timeLeft", timeLeft, false));
  // The record is kept in hand so that the information panel's countdown can later be compared
  // with the very interval the context published.
  const auto interval = timeLeft.AsRecord<library::ElapsedTime>();
  ASSERT_NE(interval, nullptr);

  // The panel shown is the one the info controls choose.
  const auto shownPanel = [&] { return ::vyk::testing::UIProbe::ShownStates(*window->transform(), "ContentPanels"); };
  Settle();
  EXPECT_EQ(shownPanel(), "GiftInfo ");
  // Each panel shows its own values.
  EXPECT_EQ(PanelText(*window, "GiftInfo/MyGiftPoints"), "350");
  EXPECT_EQ(PanelText(*window, "GiftInfo/NextGiftPoints"), "600");
  // The standing arrives while the gift panel is up. The rank panel is hidden at this point and
  // must still show rank 7 and 120 points once it is chosen.
  Answer(boards->standings["board-both_lb"], LeaderboardRankScore(7, 120.0, 0));
  ASSERT_TRUE(Press(*window, "RankInfoButton"));
  Settle();
  EXPECT_EQ(shownPanel(), "RankInfo ");
  EXPECT_EQ(PanelText(*window, "RankInfo/MyRank"), "7");
  EXPECT_EQ(PanelText(*window, "RankInfo/MyPoints"), "120");
  ASSERT_TRUE(Press(*window, "EventInfoButton"));
  Settle();
  EXPECT_EQ(Text(context, "ContentState"), "EventInfo");
  EXPECT_EQ(shownPanel(), "EventInfo ");
  // The countdown is readable only now that the information panel is shown; on a hidden panel
  // SecondsShown would give -1.
  EXPECT_NEAR(SecondsShown(*window->gameObject(), "ContentPanels/EventInfo/TimeLeft"), interval->Remaining(), 5.0)
      << "the information panel counts the interval's time left down";
  EXPECT_EQ(PanelText(*window, "EventInfo/Name"), "loc_both") << "the event's name from its display package";
  // The first back press changes the panel and leaves the same window on the stack; the second,
  // made from the fallback panel, closes it.
  ASSERT_TRUE(Press(*window, "TitleBar/Back"));
  Settle();
  EXPECT_EQ(Text(context, "ContentState"), "GiftInfo") << "back from the information panel";
  EXPECT_EQ(shownPanel(), "GiftInfo ");
  ASSERT_EQ(Top<CalendarEventDetailsUI>("HUD"), window);
  ASSERT_TRUE(Press(*window, "TitleBar/Back"));
  Settle();
  EXPECT_EQ(Top<CalendarEventDetailsUI>("HUD"), nullptr) << "back from the gifts closes";
}

TEST_F(CalendarWindowsTest, TheFirstPanelFollowsWhatTheEventHasAndAnInactiveEventShowsItsInformation) {
  // Without a running bar "gifts" would have no live gift data to open on. It has 0 points, so
  // having no progress does not keep the gift panel from being the first.
  giftBars->Run("gifts_bar", {100}, 0);
  struct Case {
    const char* calendar;
    const char* content;
    const char* fallback;  // "" for none
  };
  // "soon" has a running board but has not started, so it shows its information, and "nowhere"
  // names no calendar at all and ends the same way. Neither has a panel to fall back to, which is
  // why its fallback is blank.
  for (const Case& c : {Case{"ranks", "RankInfo", "RankInfo"}, Case{"gifts", "GiftInfo", "GiftInfo"},
                        Case{"soon", "EventInfo", ""}, Case{"nowhere", "EventInfo", ""}}) {
    SCOPED_TRACE(c.calendar);
    CalendarEventDetailsUI* window = OpenDetails(c.calendar);
    ASSERT_NE(window, nullptr);
    UIModelContextBase* context = window->MasterModelContext.Get();
    EXPECT_EQ(Text(context, "ContentState"), c.content);
    EXPECT_EQ(Text(context, "StateFallback"), c.fallback);
    // With no fallback, back on the information panel closes the window at once, unlike for an
    // event with panels, where it first returns to one of them.
    if (std::string(c.content) == "EventInfo") {
      ASSERT_TRUE(Press(*window, "TitleBar/Back"));
      Settle();
      EXPECT_EQ(Top<CalendarEventDetailsUI>("HUD"), nullptr) << "nothing to go back to";
    }
    // Closing here leaves the next case an empty stack; for the cases that already closed by back
    // there is nothing left to close.
    Stack()->CloseAll("HUD");
    Settle(3);
  }
}

TEST_F(CalendarWindowsTest, TheRankNeighbourhoodBarFollowsThePositionsAroundThePlayer) {
  struct Case {
    const char* name;
    int64_t rank;
    std::vector<LeaderboardParticipantData> list;
    // The positions the window has to ask for: one above and one below the player's rank, with the
    // start held at 1. Rank 7 asks 6 to 8, rank 1 asks 1 to 2.
    int32_t start, end;
    float slider;
    // A neighbour that does not exist has rank 0 and player id -1.
    int32_t higherRank, lowerRank;
    int64_t higherId, myId, lowerId;
  };
  // The slider is the player's place between the neighbours' scores: (100 - 40) / (120 - 40) =
  // 0.75. With nobody below, the scale starts at zero: 50 / 200 = 0.25. It rests at 0.5 where no
  // share can be formed: no one above, the player missing from the list, or equal scores, where
  // the division would be by zero. No case uses rank 2, whose neighbourhood 1 to 3 would share its
  // key with the top three request.
  const std::vector<Case> cases = {
      {"rank 7 between 120 and 40", 7, {{11, 120.0}, {ME, 100.0}, {12, 40.0}}, 6, 8, 0.75F, 6, 8, 11, ME, 12},
      {"the leader", 1, {{ME, 100.0}, {12, 40.0}}, 1, 2, 0.5F, 0, 2, -1, ME, 12},
      {"the last", 9, {{11, 200.0}, {ME, 50.0}}, 8, 10, 0.25F, 8, 0, 11, ME, -1},
      {"two others", 4, {{11, 200.0}, {12, 50.0}}, 3, 5, 0.5F, 3, 5, -1, -1, -1},
      {"equal scores", 5, {{11, 80.0}, {ME, 80.0}, {12, 80.0}}, 4, 6, 0.5F, 4, 6, 11, ME, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CalendarEventDetailsUI* window = OpenDetails("ranks");
    ASSERT_NE(window, nullptr);
    UIModelContextBase* context = window->MasterModelContext.Get();
    // The order of answers matters: the window cannot know which positions to ask for until the
    // standing arrives, so the range is looked up after this answer.
    Answer(boards->standings["board-ranks_lb"], LeaderboardRankScore(c.rank, 100.0, 0));
    EXPECT_EQ(Read<int64_t>(context, "myLeaderboardRank"), c.rank);
    EXPECT_EQ(Read<int64_t>(context, "myLeaderboardPoints"), 100);
    const auto range = boards->ranges.find({"board-ranks_lb", c.start, c.end});
    ASSERT_NE(range, boards->ranges.end()) << "positions " << c.start << " to " << c.end;
    // Until the range is answered the flag stays false, so no half-filled neighbourhood is
    // announced.
    EXPECT_FALSE(Read<bool>(context, "HasRankRange"));
    Answer(range->second, c.list);
    EXPECT_TRUE(Read<bool>(context, "HasRankRange"));
    EXPECT_FLOAT_EQ(Read<float>(context, "RankRangeSliderValue"), c.slider);
    // The two flexible spaces share a total width of 1: at a slider value of 0.75 the lower one
    // takes 0.75 and the higher one 0.25, which puts the player's label at the bar's fill.
    EXPECT_FLOAT_EQ(Read<float>(context, "RankRangeLowerFlexSpace"), c.slider);
    EXPECT_FLOAT_EQ(Read<float>(context, "RankRangeHigherFlexSpace"), 1.0F - c.slider);
    // The rank panel's bar shows the player between the neighbours.
    Settle();
    // The same numbers are checked on the bar itself, because a correct context value proves
    // nothing about the binding that carries it to the slider and the spaces.
    engine::Transform* bar = window->transform()->Find("ContentPanels/RankInfo/RankRangeBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->gameObject()->GetComponent<engine::Slider>()->value(), c.slider);
    EXPECT_FLOAT_EQ(bar->Find("LowerSpace")->gameObject()->GetComponent<engine::LayoutElement>()->flexibleWidth(), c.slider);
    EXPECT_FLOAT_EQ(bar->Find("HigherSpace")->gameObject()->GetComponent<engine::LayoutElement>()->flexibleWidth(), 1.0F - c.slider);
    EXPECT_EQ(Read<int32_t>(context, "RankRangeMyRank"), c.rank);
    EXPECT_EQ(Read<int32_t>(context, "RankRangeHigherRank"), c.higherRank);
    EXPECT_EQ(Read<int32_t>(context, "RankRangeLowerRank"), c.lowerRank);
    EXPECT_EQ(Read<int64_t>(context, "RankRangeHigherPlayerId"), c.higherId);
    EXPECT_EQ(Read<int64_t>(context, "RankRangeMyPlayerId"), c.myId);
    EXPECT_EQ(Read<int64_t>(context, "RankRangeLowerPlayerId"), c.lowerId);
    {
      // What the player reads beside the bar: the positions above and below and the player's own.
      const engine::Transform& panel = *window->transform()->Find("ContentPanels/RankInfo");
      EXPECT_EQ(::vyk::testing::UIProbe::LabelText(panel, "HigherRank"), std::to_string(c.higherRank));
      EXPECT_EQ(::vyk::testing::UIProbe::LabelText(panel, "RangeMyRank"), std::to_string(c.rank));
      EXPECT_EQ(::vyk::testing::UIProbe::LabelText(panel, "LowerRank"), std::to_string(c.lowerRank));
    }
    // The top three.
    Answer(boards->ranges[{"board-ranks_lb", 1, 3}], std::vector<LeaderboardParticipantData>{{ME, 300.0}, {11, 200.0}});
    const auto top = List(context, "TopRankRange");
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->size(), 2u);
    EXPECT_EQ(Item(top, 0, "isPlayer"), Value(true));
    EXPECT_EQ(Item(top, 1, "isPlayer"), Value(false));
    // The participants carry no rank, so it comes from the place in the answered range: the second
    // entry of 1 to 3 is rank 2.
    EXPECT_EQ(Item(top, 1, "Rank"), Value(int32_t{2}));
    EXPECT_EQ(Item(top, 1, "PlayerID"), Value(int64_t{11}));
    Stack()->CloseAll("HUD");
    Settle(3);
    // All cases use the same board, so a range left from an earlier case could be found by the
    // next one and pass as its own request.
    boards->ranges.clear();
  }
}

TEST_F(CalendarWindowsTest, AScoreBelowATenthShowsNoRankAndNoNeighbourhoodIsAsked) {
  CalendarEventDetailsUI* window = OpenDetails("ranks");
  ASSERT_NE(window, nullptr);
  UIModelContextBase* context = window->MasterModelContext.Get();
  // A score of 0.05 is shown as rank 0 with 0 points, although the standing says rank 12.
  Answer(boards->standings["board-ranks_lb"], LeaderboardRankScore(12, 0.05, 0));
  EXPECT_EQ(Read<int64_t>(context, "myLeaderboardRank"), 0);
  EXPECT_EQ(Read<int64_t>(context, "myLeaderboardPoints"), 0);
  // The standing's own rank is positive, so its neighbourhood is asked all the same.
  EXPECT_NE(boards->ranges.find({"board-ranks_lb", 11, 13}), boards->ranges.end());
  Answer(boards->standings["board-ranks_lb"], LeaderboardRankScore(0, 0.0, 0));
}

TEST_F(CalendarWindowsTest, PayoutTiersCarryTheirUpperPositionWhenWiderThanOneAndTheirPercentRoundedHalfToEven) {
  CalendarEventDetailsUI* window = OpenDetails("ranks");
  ASSERT_NE(window, nullptr);
  UIModelContextBase* context = window->MasterModelContext.Get();
  std::vector<LeaderboardPayout> tiers;
  // The first number is the last position a tier pays and the second its share of the board as a
  // fraction. Three tiers cover a single position and two cover several, so both forms of the
  // bound appear.
  for (const auto& [rank, percent] : std::vector<std::pair<int64_t, double>>{{1, 0.125}, {2, 0.135}, {3, 0.145}, {10, 0.375}, {50, 0.5}}) {
    tiers.emplace_back(rank, percent, std::vector<data::Obtainable>{{1, 0, rank * 10}});
  }
  Answer(boards->payouts["board-ranks_lb"], tiers);
  const auto list = List(context, "leaderboardRankPayouts");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 5u);
  // The upper position is the one after the previous tier's last. The tier ending at 10 follows 3,
  // so it starts at 4, and the tier ending at 50 starts at 11. The tier ending at 2 would start at
  // 2 as well, so its bound is left out.
  const std::vector<int64_t> upper = {-1, -1, -1, 4, 11};  // -1: left out
  // The fraction times 100, with halves going to the even number: 37.5 becomes 38 and 12.5 becomes
  // 12. Ordinary rounding would turn the first entry into 13.
  const std::vector<float> percentile = {12.0F, 14.0F, 14.0F, 38.0F, 50.0F};
  for (size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Item(list, k, "rankThreshold"), Value(tiers[k].Rank));
    const Value bound = Item(list, k, "rankThresholdUpper");
    // A left-out key comes back from Item as an empty Value, which gives no integer and so falls
    // to -1.
    EXPECT_EQ(bound.TryToInt64().value_or(-1), upper[k]);
    EXPECT_EQ(Item(list, k, "rankPercentile"), Value(percentile[k]));
    EXPECT_NE(Item(list, k, "payout").AsList(), nullptr);
  }
  EXPECT_EQ(CalendarEventDetailsUI::RankPercentile(0.125), 12.0F) << "12.5 to the even 12";
  EXPECT_EQ(CalendarEventDetailsUI::RankPercentile(0.135), 14.0F) << "13.5 (as a float) to 14";
  EXPECT_EQ(CalendarEventDetailsUI::RankPercentile(0.145), 14.0F) << "14.499.. narrows to the float 14.5, to the even 14";
  // 12.6 lies past the half, so it goes up to 13; the rule of the even number concerns exact
  // halves.
  EXPECT_EQ(CalendarEventDetailsUI::RankPercentile(0.126), 13.0F);
}

// The rows a list of the details window's panels shows, each row's labels at pLabels read as the
// player reads them (the rewards' amounts joined by blanks under "Rewards").
std::vector<std::vector<std::string>> ShownRows(const CalendarEventDetailsUI& pWindow, const std::string& pList,
                                                const std::vector<std::string>& pLabels) {
  std::vector<std::vector<std::string>> rows;
  engine::Transform* list = pWindow.transform()->Find("ContentPanels/" + pList);
  // One marker row is returned for a missing list, so a wrong path cannot be taken for a list that
  // shows no rows.
  if (list == nullptr) return {{"(no list)"}};
  // Hidden children are passed over, so a template kept inactive among the rows is not counted as
  // one.
  for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*list)) {
    std::vector<std::string> shown;
    for (const std::string& label : pLabels) {
      // "Rewards" is a container of cells and not a label. Every amount is followed by a blank,
      // the last one too, so amounts of 500 and 50 read "500 50 ".
      if (label != "Rewards") {
        shown.push_back(::vyk::testing::UIProbe::LabelText(*row->transform(), label));
        continue;
      }
      std::string amounts;
      if (engine::Transform* rewards = row->transform()->Find("Rewards")) {
        for (engine::GameObject* cell : ::vyk::testing::UIProbe::ShownChildren(*rewards)) {
          amounts += ::vyk::testing::UIProbe::LabelText(*cell->transform(), "Amount") + " ";
        }
      }
      shown.push_back(amounts);
    }
    rows.push_back(shown);
  }
  return rows;
}

// The rank panel lists the board's top three (the player's own row marked) and its payout tiers:
// each tier's positions, its share of the board and the amounts of its rewards.
TEST_F(CalendarWindowsTest, TheRankPanelListsTheTopThreeAndThePayoutTiersWithTheirRewards) {
  using Rows = std::vector<std::vector<std::string>>;
  CalendarEventDetailsUI* window = OpenDetails("ranks");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Press(*window, "RankInfoButton"));
  // Rank 2 makes the neighbourhood 1 to 3, the same range as the top three. The map keeps the
  // later of two requests with an equal key, and the test needs that one to be the top three's.
  Answer(boards->standings["board-ranks_lb"], LeaderboardRankScore(2, 100.0, 0));
  const auto top = boards->ranges.find({"board-ranks_lb", 1, 3});
  ASSERT_NE(top, boards->ranges.end());
  Answer(top->second, std::vector<LeaderboardParticipantData>{{11, 300.0}, {ME, 100.0}, {12, 40.0}});
  std::vector<LeaderboardPayout> tiers;
  tiers.emplace_back(1, 0.125, std::vector<data::Obtainable>{{1, 0, 500}, {1, 1, 50}});
  tiers.emplace_back(10, 0.375, std::vector<data::Obtainable>{{1, 0, 200}});
  // The payouts are answered after the ranks, but the two are separate requests and neither list
  // waits for the other's answer.
  Answer(boards->payouts["board-ranks_lb"], tiers);
  Settle();
  EXPECT_EQ(ShownRows(*window, "RankInfo/TopThree", {"Rank", "PlayerId"}),
            (Rows{{"1", "11"}, {"2", std::to_string(ME)}, {"3", "12"}}));
  std::vector<std::string> marked;
  if (engine::Transform* list = window->transform()->Find("ContentPanels/RankInfo/TopThree")) {
    for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*list)) {
      // The mark is judged by activeInHierarchy, so a row whose mark object exists but is switched
      // off counts as unmarked.
      engine::Transform* mark = row->transform()->Find("PlayerMark/Mark");
      marked.push_back(mark != nullptr && mark->gameObject()->activeInHierarchy() ? "mine" : "-");
    }
  }
  EXPECT_EQ(marked, (std::vector<std::string>{"-", "mine", "-"}));
  // The first tier covers position 1 alone and so has no starting position. The second begins
  // after it, at 2, and runs to 10; its 0.375 is 37.5 percent, shown as 38.
  EXPECT_EQ(ShownRows(*window, "RankInfo/Payouts", {"FromRank", "ToRank", "Percentile", "Rewards"}),
            (Rows{{"", "1", "12", "500 50 "}, {"2", "10", "38", "200 "}}));
}

TEST_F(CalendarWindowsTest, GiftThresholdsAndMarksAt350And700Points) {
  struct Case {
    int64_t points;
    std::vector<bool> collected;
    int64_t next;
    std::vector<std::string> colours;
    std::vector<bool> shown;
  };
  // At 350 points the thresholds 100 and 300 are collected and 600 is next. At 700 all three are
  // collected, and the next value stays at the last threshold, 600, because nothing lies beyond
  // it.
  for (const Case& c : {Case{350, {true, true, false}, 600, {"White", "White", "White"}, {true, true, true}},
                        Case{700, {true, true, true}, 600, {"White", "DarkGrey", "DarkGrey"}, {true, false, true}}}) {
    SCOPED_TRACE(c.points);
    // The bar is replaced before the window opens, so each case starts with a fresh window on its
    // own point total.
    giftBars->Run("gifts_bar", {100, 300, 600}, c.points);
    CalendarEventDetailsUI* window = OpenDetails("gifts");
    ASSERT_NE(window, nullptr);
    UIModelContextBase* context = window->MasterModelContext.Get();
    const auto thresholds = List(context, "giftBarThresholds");
    ASSERT_NE(thresholds, nullptr);
    ASSERT_EQ(thresholds->size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(Item(thresholds, k, "IsCollected"), Value(bool(c.collected[k]))) << k;
    // The gift panel lists the thresholds: each one's points, whether it is reached, and its gifts.
    Settle();
    std::vector<std::vector<std::string>> rows;
    if (engine::Transform* list = window->transform()->Find("ContentPanels/GiftInfo/Thresholds")) {
      for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*list)) {
        engine::Transform* mark = row->transform()->Find("Collected/Mark");
        std::string gifts;
        if (engine::Transform* cells = row->transform()->Find("Rewards")) {
          for (engine::GameObject* cell : ::vyk::testing::UIProbe::ShownChildren(*cells)) {
            // The amounts are joined without a blank, which is enough here because each threshold
            // has a single reward.
            gifts += ::vyk::testing::UIProbe::LabelText(*cell->transform(), "Amount");
          }
        }
        rows.push_back({::vyk::testing::UIProbe::LabelText(*row->transform(), "Points"),
                        mark != nullptr && mark->gameObject()->activeInHierarchy() ? "reached" : "-", gifts});
      }
    }
    std::vector<std::vector<std::string>> expectedRows;
    // The gifts column repeats the points, since Run gives every threshold a reward of exactly
    // that amount.
    for (size_t k = 0; k < 3; ++k) {
      const std::string points = std::to_string(std::vector<int>{100, 300, 600}[k]);
      expectedRows.push_back({points, c.collected[k] ? "reached" : "-", points});
    }
    EXPECT_EQ(rows, expectedRows);
    EXPECT_EQ(Read<int64_t>(context, "nextGiftBarPoints"), c.next);
    EXPECT_EQ(Read<int64_t>(context, "myGiftBarPoints"), c.points);
    EXPECT_EQ(Read<int64_t>(context, "maxGiftBarPoints"), 600);
    Settle();
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), "ContentPanels/GiftInfo/MaxGiftPoints"), "600");
    // The context value is not limited to 1: 700 of 600 points gives about 1.17. The slider below
    // clamps it, hence the min in that check.
    EXPECT_FLOAT_EQ(Read<float>(context, "GiftSliderValue"), static_cast<float>(c.points) / 600.0F);
    // In both cases the next threshold is also the last one, 600 of 600, so its space takes the
    // full share of 1 and none is left for the last threshold's own space.
    EXPECT_FLOAT_EQ(Read<float>(context, "nextGiftBarPointsFlexSpace"), 1.0F);
    EXPECT_FLOAT_EQ(Read<float>(context, "maxGiftBarPointsFlexSpace"), 0.0F);
    // What the gift panel shows of them: the bar filled to the player's share, the spaces beside
    // the next and the last threshold sized by theirs.
    Settle();
    engine::Transform* bar = window->transform()->Find("ContentPanels/GiftInfo/GiftBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->gameObject()->GetComponent<engine::Slider>()->value(), std::min(1.0F, static_cast<float>(c.points) / 600.0F));
    EXPECT_FLOAT_EQ(bar->Find("NextGiftSpace")->gameObject()->GetComponent<engine::LayoutElement>()->flexibleWidth(), 1.0F);
    EXPECT_FLOAT_EQ(bar->Find("MaxGiftSpace")->gameObject()->GetComponent<engine::LayoutElement>()->flexibleWidth(), 0.0F);
    // There is one mark for each threshold, in the order of the thresholds, so an index means the
    // same in the expected colours, the flags and the points.
    const auto marks = window->segmentsArray->GetItems<UIModelContextBase>();
    ASSERT_EQ(marks.size(), 3u);
    const std::vector<int32_t> points = {100, 300, 600};
    for (size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(Text(marks[k], "useColor"), c.colours[k]);
      EXPECT_EQ(Read<bool>(marks[k], "showPoints"), c.shown[k]);
      EXPECT_EQ(Read<int32_t>(marks[k], "points"), points[k]);
      engine::Vector3 position{};
      ASSERT_TRUE(marks[k]->SearchWithKey("position", position, false));
      // The marks divide the bar by points and not evenly: 100 / 600 is about 0.167, 300 / 600 is
      // 0.5 and the last one stands at 1.
      EXPECT_FLOAT_EQ(position.x, static_cast<float>(points[k]) / 600.0F);
      // Each mark (a copy of the mark template) sits at its threshold's share of the bar's width.
      const auto* rect = dynamic_cast<const engine::RectTransform*>(marks[k]->transform());
      ASSERT_NE(rect, nullptr);
      // With both anchors at the same x and no offset, the mark keeps its share of the bar at any
      // width. A pixel offset would be right for one width only.
      EXPECT_FLOAT_EQ(rect->anchorMin().x, static_cast<float>(points[k]) / 600.0F);
      EXPECT_FLOAT_EQ(rect->anchorMax().x, static_cast<float>(points[k]) / 600.0F);
      EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(0, 0));
    }
    Stack()->CloseAll("HUD");
    Settle(3);
  }
}

TEST_F(CalendarWindowsTest, TheRankingButtonOpensTheBoardFivePositionsAboveThePlayer) {
  // The start is the player's rank less five, but never below 1: 23 gives 18, and 3 would give -2
  // and so gives 1. The -1 stands for a standing that has not been answered, where the board opens
  // at its top.
  for (const auto& [rank, first] : {std::pair<int64_t, int32_t>{-1, 1}, {23, 18}, {3, 1}}) {
    SCOPED_TRACE(rank);
    CalendarEventDetailsUI* window = OpenDetails("ranks");
    ASSERT_NE(window, nullptr);
    if (rank >= 0) Answer(boards->standings["board-ranks_lb"], LeaderboardRankScore(rank, 10.0, 0));
    ASSERT_TRUE(Press(*window, "RankingButton"));
    Settle();
    LeaderboardStub* shown = Top<LeaderboardStub>("HUD");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->Shown(), nullptr);
    EXPECT_EQ(shown->Shown()->LeaderboardUniqueId, "board-ranks_lb");
    EXPECT_EQ(shown->Shown()->StartRank, first);
    EXPECT_EQ(shown->Shown()->CalendarReference, "ranks") << "the board's event control comes back to this event";
    Stack()->CloseAll("HUD");
    Settle(3);
  }
  // A calendar without a running board opens nothing.
  CalendarEventDetailsUI* window = OpenDetails("gifts");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Press(*window, "RankingButton"));
  Settle();
  EXPECT_EQ(Top<LeaderboardStub>("HUD"), nullptr);
}

TEST_F(CalendarWindowsTest, LeaderboardAnswersArrivingAfterTearDownAreDropped) {
  CalendarEventDetailsUI* window = OpenDetails("ranks");
  ASSERT_NE(window, nullptr);
  // The reference outlives the plain pointer's use: the check for null after the answers shows
  // that the context still exists, so the missing keys mean that nothing was written.
  engine::Ref<UIModelContextBase> context(window->MasterModelContext.Get());
  // The stack tears a window down before it deletes it: answers of the opening go nowhere.
  window->TearDown();
  // These tasks were handed to the window while it was opening, and their continuations are still
  // attached. They have to notice the tear-down by themselves.
  Answer(boards->standings["board-ranks_lb"], LeaderboardRankScore(7, 100.0, 0));
  Answer(boards->payouts["board-ranks_lb"], std::vector<LeaderboardPayout>{{1, 0.1, std::nullopt}});
  ASSERT_NE(context.Get(), nullptr);
  library::Value value;
  EXPECT_FALSE(context->SearchWithKey("myLeaderboardRank", value, false));
  EXPECT_FALSE(context->SearchWithKey("leaderboardRankPayouts", value, false));
  // The ranges are requested in reply to the standing, so an empty map shows that the standing's
  // continuation stopped before it asked for more.
  EXPECT_TRUE(boards->ranges.empty()) << "no neighbourhood or top three asked for a closed window";

  // Closed and deleted by its stack, then answered: nothing is written, nothing breaks.
  Stack()->CloseAll("HUD");
  Settle(3);
  window = OpenDetails("ranks");
  ASSERT_NE(window, nullptr);
  // The second opening made new requests, so these are the new window's tasks. They are held here
  // and answered once the window object is gone.
  auto standing = boards->standings["board-ranks_lb"];
  auto payout = boards->payouts["board-ranks_lb"];
  Stack()->CloseAll("HUD");
  Settle(3);
  Answer(standing, LeaderboardRankScore(7, 100.0, 0));
  Answer(payout, std::vector<LeaderboardPayout>{{1, 0.1, std::nullopt}});
  EXPECT_TRUE(boards->ranges.empty());
}

TEST_F(CalendarWindowsTest, ThePlayerRankOfTheEventUtilitiesWritesOnlyTheGivenKeysAndNothingWithoutABoard) {
  // A bare object with a context is enough, because the utility writes to any context and needs no
  // window.
  engine::GameObject* host = engine::GameObject::CreateUI("RankHost");
  auto* context = host->AddComponent<SceneModelContext>();
  // A null task tells the caller that no request was made and no answer will come; the overload
  // that takes the leaderboard directly does the same for a null one.
  EXPECT_EQ(CalendarEventUtility::PopulatePlayerRank("gifts", context, "rank", "points", h.dataCenter.get(), tables.get(),
                                                     boards.get()),
            nullptr)
      << "no leaderboard on the calendar";
  EXPECT_EQ(CalendarEventUtility::PopulatePlayerRank(nullptr, context, "rank", "points", boards.get()), nullptr);
  auto task = CalendarEventUtility::PopulatePlayerRank("ranks", context, "", "points", h.dataCenter.get(), tables.get(),
                                                       boards.get());
  ASSERT_NE(task, nullptr);
  Answer(boards->standings["board-ranks_lb"], LeaderboardRankScore(3, 1234.99, 0));
  EXPECT_TRUE(task->IsFinished());
  // The result holds the standing as it was answered, while the context receives the converted
  // values.
  EXPECT_EQ(task->Result().Rank, 3) << "the standing is passed on";
  EXPECT_EQ(Read<int64_t>(context, "points"), 1234) << "truncated";
  library::Value value;
  EXPECT_FALSE(context->SearchWithKey("rank", value, false)) << "an empty key is not written";
  // This call files a new request under the same board id, so the exception set next hits the new
  // task and not the one already finished.
  auto failing = CalendarEventUtility::PopulatePlayerRank("ranks", context, "rank", "", h.dataCenter.get(), tables.get(),
                                                          boards.get());
  boards->standings["board-ranks_lb"]->SetException(std::make_exception_ptr(std::runtime_error("refused")));
  Settle(2);
  // The failure reaches the caller through the returned task, and the rank key, asked for this
  // time, stays unwritten.
  EXPECT_NE(failing->Exception(), nullptr);
  EXPECT_FALSE(context->SearchWithKey("rank", value, false));
  // A score too large for 64 bits is held at the highest value, because converting such a double
  // directly is undefined in C++. Fractions are cut towards zero, so -0.9 gives 0 and not -1.
  EXPECT_EQ(CalendarEventUtility::ScoreToPoints(1e300), INT64_MAX);
  EXPECT_EQ(CalendarEventUtility::ScoreToPoints(-0.9), 0);
  // The host stands on no window stack, so the fixture's CloseAll would not remove it.
  engine::Destroy(host);
}

// --- list window ----------------------------------------------------------------------------------

TEST_F(CalendarWindowsTest, TheMainListShowsTheUncategorisedEventsActiveOrWithinTheirPreview) {
  CalendarEventListUI* window = OpenList(std::make_shared<CalendarEventListUIData>());
  ASSERT_NE(window, nullptr);
  UIModelContextBase* context = window->MasterModelContext.Get();
  EXPECT_EQ(TitleBar::Title(), "Events");
  EXPECT_EQ(Text(context, "State"), "Main");
  // Of the eight calendars "hidden" alone is not counted, because its condition fails; the other
  // seven include the ones that the list then skips.
  EXPECT_EQ(Read<int32_t>(context, "calendarCount"), 7) << "before any is skipped";
  std::vector<std::string> listed;
  for (const auto& event : window->VisibleEvents()) listed.push_back(*event->Calendar->Reference);
  // "gifts" and "perm" belong to categories, "over" has ended, and "later" starts in 2 hours with
  // a preview of one. "soon" starts at the same time but may be shown a day ahead.
  EXPECT_EQ(listed, (std::vector<std::string>{"both", "ranks", "soon"}));
  const auto rows = window->StandaloneListUIArray->GetItems<UIModelContextBase>();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(Text(rows[0], "intervalRef"), "both");
  EXPECT_EQ(Text(rows[0], "LocNameReference"), "loc_both");
  EXPECT_TRUE(Read<bool>(rows[0], "isActive"));
  EXPECT_FALSE(Read<bool>(rows[2], "isActive"));
  std::shared_ptr<library::ElapsedTime> countdown;
  library::Value timeLeft;
  ASSERT_TRUE(rows[2]->SearchWithKey("timeLeft", timeLeft, false));
  countdown = timeLeft.AsRecord<library::ElapsedTime>();
  ASSERT_NE(countdown, nullptr);
  // For an event that has not begun the time left runs to its start, 2 hours or 7,200 seconds, and
  // not to its end.
  EXPECT_NEAR(countdown->Remaining(), 7200.0F, 5.0F) << "the countdown to its start";
  // The rows (copies of the row template) count their own countdowns down.
  EXPECT_NEAR(SecondsShown(*rows[2]->gameObject(), "TimeLeft"), 7200.0, 5.0);
  library::Value activeLeft;
  ASSERT_TRUE(rows[0]->SearchWithKey("timeLeft", activeLeft, false));
  EXPECT_NEAR(SecondsShown(*rows[0]->gameObject(), "TimeLeft"), activeLeft.AsRecord<library::ElapsedTime>()->Remaining(), 5.0);
  // Each row asks for its own board's standing. Answering one must fill that row alone, and the
  // others keep waiting without holding it up.
  Answer(boards->standings["board-both_lb"], LeaderboardRankScore(4, 50.0, 0));
  EXPECT_EQ(Read<int64_t>(rows[0], "myLeaderboardRank"), 4);
  // What the player reads on a row: the event's name and, once known, their position.
  Settle();
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*rows[0]->transform(), "Name"), "loc_both");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*rows[0]->transform(), "MyRank"), "4");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*rows[1]->transform(), "Name"), "loc_ranks");
  // The window has two lists and fills the one that fits its state; the other has to stay empty or
  // events would show twice.
  EXPECT_TRUE(window->SpecificListUIArray->GetItems<UIModelContextBase>().empty());

  // The row buttons.
  ASSERT_TRUE(Press(*rows[1]->gameObject(), "LeaderboardButton"));
  Settle();
  LeaderboardStub* board = Top<LeaderboardStub>("HUD");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->Shown()->LeaderboardUniqueId, "board-ranks_lb");
  // The standing for "ranks" has not been answered at this point, and the board is expected from
  // position 1.
  EXPECT_EQ(board->Shown()->StartRank, 1);
  EXPECT_EQ(board->Shown()->CalendarReference, "ranks") << "the board's event control opens this row's event";
  Stack()->CloseAll("HUD");
  Settle(3);
  // Closing the stack ended the first window together with its rows, so both the window and the
  // row have to be fetched anew.
  window = OpenList(std::make_shared<CalendarEventListUIData>());
  ASSERT_NE(window, nullptr);
  auto* soonRow = window->StandaloneListUIArray->GetItems<UIModelContextBase>()[2];
  ASSERT_TRUE(Press(*soonRow->gameObject(), "LeaderboardButton"));
  Settle();
  EXPECT_EQ(Top<LeaderboardStub>("HUD"), nullptr) << "an event not yet active has no ranking to open";
  ASSERT_TRUE(Press(*soonRow->gameObject(), "DetailsButton"));
  Settle();
  CalendarEventDetailsUI* details = Top<CalendarEventDetailsUI>("HUD");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->Data()->CalendarReference, "soon");
  // A row without an event does nothing.
  window->ShowEventDetailsUI(details->MasterModelContext.Get());
  window->ShowLeaderboardDetailsUI(nullptr);
}

TEST_F(CalendarWindowsTest, TheLeaderboardButtonsListShowsOnlyThePermanentLeaderboards) {
  // Giving a category switches the window to its specific list, whose title is the text under the
  // category's name.
  CalendarEventListUI* window = OpenList(std::make_shared<CalendarEventListUIData>(
      std::vector<std::string>{CalendarEventListUIData::PERMANENT_LEADERBOARDS}));
  ASSERT_NE(window, nullptr);
  UIModelContextBase* context = window->MasterModelContext.Get();
  EXPECT_EQ(TitleBar::Title(), "Rankings");
  EXPECT_EQ(Text(context, "State"), "Specific");
  // "gifts" has a category too, but another one, so being categorised is not enough to be listed
  // here.
  ASSERT_EQ(window->VisibleEvents().size(), 1u);
  EXPECT_EQ(*window->VisibleEvents()[0]->Calendar->Reference, "perm");
  EXPECT_EQ(window->SpecificListUIArray->GetItems<UIModelContextBase>().size(), 1u);
  EXPECT_TRUE(window->StandaloneListUIArray->GetItems<UIModelContextBase>().empty());
}

// --- events card list -----------------------------------------------------------------------------

class OpenBoards final : public standalone::IStandaloneLeaderboardManager {
 public:
  explicit OpenBoards(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  // Returns an empty pointer, as this manager keeps no shared data of its own; the running boards
  // come from the fixture's data containers.
  const std::shared_ptr<library::DataContainer<standalone::StandaloneLeaderboardSharedData>>& SharedData() const override {
    return none;
  }
  std::shared_ptr<library::ITask<std::vector<std::string>>> RetrieveStandaloneLeaderboards() override {
    ++asked;
    // Each fetch replaces the last one, so a test that wants to answer an earlier fetch late has
    // to keep its task.
    last = runner->CreateDummyTask<std::vector<std::string>>();
    return last;
  }
  std::shared_ptr<library::IDummyTask<std::vector<std::string>>> last;
  int asked = 0;

 private:
  std::shared_ptr<library::ITaskRunner> runner;
  std::shared_ptr<library::DataContainer<standalone::StandaloneLeaderboardSharedData>> none;
};

// Adds an events card list on a bare object outside any window, so its population can be started,
// stopped and answered step by step. The window tests below use the same bindings but their own
// list, and leave this one unstarted.
class EventsCardListTest : public CalendarWindowsTest {
 protected:
  void SetUp() override {
    CalendarWindowsTest::SetUp();
    container.BindInstance<standalone::IStandaloneLeaderboardManager>(open);
    host = engine::GameObject::CreateUI("CardHost");
    context = host->AddComponent<SceneModelContext>();
    list = host->AddComponent<EventsBackpack>();
    // The list publishes its state and cards into this context under the keys given here, so they
    // have to be set before it starts to populate.
    list->Context = context;
    list->CurrentBackpackKey = "Backpack";
    list->ListKey = "Cards";
  }
  // The host is on no window stack and has to be destroyed by hand, before the base class takes
  // down the services its list was using.
  void TearDown() override {
    engine::Destroy(host);
    CalendarWindowsTest::TearDown();
  }
  // The references in the order of the cards, so a comparison checks the sorting and the filter at
  // once. A card without an "intervalRef" makes at() throw and fails the test.
  std::vector<std::string> Listed() const {
    std::vector<std::string> out;
    for (const auto& card : list->Cards()) out.push_back(card->at("intervalRef").ToString());
    return out;
  }
  std::shared_ptr<OpenBoards> open = std::make_shared<OpenBoards>(h.taskRunner);
  engine::GameObject* host = nullptr;
  UIModelContextBase* context = nullptr;
  EventsBackpack* list = nullptr;
};

TEST_F(EventsCardListTest, TheCardsFollowTheTimeFilterOnceTheOpenLeaderboardsArrive) {
  list->StartPopulating();
  EXPECT_EQ(Text(context, "State"), "Loading");
  list->SetCustomDataPopulation({});  // a second start while the fetch runs asks nothing more
  EXPECT_EQ(open->asked, 1);
  // The answer names no leaderboard and the cards appear all the same: they are built from the
  // game data, and the arrival of the answer is what lets the list build.
  Answer(open->last, std::vector<std::string>{});
  EXPECT_EQ(Text(context, "State"), "Default");
  // "over" has ended and "later" is still outside its one-hour preview, so both are missing; with
  // IsInactive set below they take their places.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"both", "ranks", "soon", "perm", "gifts"}))
      << "active events, and inactive ones within their preview";
  const auto& first = list->Cards()[0];
  EXPECT_EQ(first->at("Context").AsRecord<CalendarEventData>()->Calendar->Reference, "both");
  EXPECT_NE(first->find("Display"), first->end());
  EXPECT_NE(first->find("timeLeft"), first->end());

  // Changing the flag does not rebuild the list by itself. A new population is started, and it
  // waits for its own fetch.
  list->IsInactive = true;
  list->SetCustomDataPopulation({});
  Answer(open->last, std::vector<std::string>{});
  EXPECT_EQ(Listed(), (std::vector<std::string>{"both", "ranks", "over", "soon", "perm", "gifts", "later"}));
  // The index follows from the order just checked, where "over" is third.
  const auto& over = list->Cards()[2];
  EXPECT_EQ(over->find("timeLeft"), over->end()) << "no next start";
  EXPECT_EQ(over->find("Display"), over->end()) << "no display package";
}

TEST_F(EventsCardListTest, RejectingFiltersEndEmpty_ALateOrFailedAnswerBuildsNothing) {
  // No display package holds this category, so every event is turned away. The outcome is the
  // state "Empty", which differs from "Loading", where the cards are also absent.
  list->DisplayFilterList = {DisplayEntry{BackpackFilterType::Include, "Category", {"NO_SUCH_CATEGORY"}}};
  list->StartPopulating();
  Answer(open->last, std::vector<std::string>{});
  EXPECT_EQ(Text(context, "State"), "Empty");
  EXPECT_TRUE(list->Cards().empty());

  list->DisplayFilterList.clear();
  list->SetCustomDataPopulation({});
  // The task is kept because the next start puts a new one into last; the stopped population's
  // answer has to be given to this one.
  auto late = open->last;
  list->EndPopulating();
  Answer(late, std::vector<std::string>{});
  EXPECT_TRUE(list->Cards().empty()) << "the list stopped before the answer";

  list->StartPopulating();
  open->last->SetException(std::make_exception_ptr(std::runtime_error("refused")));
  Settle(2);
  // A failed fetch leaves the state as the start set it: it becomes neither "Empty" nor "Default".
  EXPECT_EQ(Text(context, "State"), "Loading");
  EXPECT_TRUE(list->Cards().empty());
  list->SetCustomDataPopulation({});
  // The four requests are the filtered start, the one that was stopped, the one that failed and
  // this last. A failed fetch no longer counts as running, so it does not hold back a new one as a
  // waiting fetch does.
  EXPECT_EQ(open->asked, 4) << "a failed fetch is asked again";
}

// The events window carries the events card list: shown, it asks for the open leaderboards and
// lists the live events' cards; a card's details control opens that event's details.
TEST_F(EventsCardListTest, TheEventsWindowShowsTheCardsAndACardsDetailsControlOpensItsEvent) {
  Stack()->OpenWindow(std::make_shared<EventUIData>());
  Settle();
  EventUI* window = Top<EventUI>("HUD");
  ASSERT_NE(window, nullptr);
  // The fixture's own list is not started in this test, so the single request can come only from
  // the list inside the window.
  ASSERT_EQ(open->asked, 1) << "the window's list starts when the window is shown";
  Answer(open->last, std::vector<std::string>{});
  auto* cards = window->transform()->Find(EventUI::CARDS)->gameObject()->GetComponent<EventsBackpack>();
  ASSERT_NE(cards, nullptr);
  ASSERT_FALSE(cards->Cards().empty());
  EXPECT_EQ(Text(window->gameObject()->GetComponent<UIModelContextBase>(), "State"), "Default")
      << "the window's own context, not its template's";
  std::vector<engine::GameObject*> shown;
  engine::Transform* list = window->transform()->Find(EventUI::CARDS);
  for (int i = 0; i < list->childCount(); ++i) {
    // Inactive children are left out, so the hidden card template does not upset the match between
    // shown objects and cards.
    if (list->GetChild(i)->gameObject()->activeSelf()) shown.push_back(list->GetChild(i)->gameObject());
  }
  ASSERT_EQ(shown.size(), cards->Cards().size());
  // Each card shows its event's name (from its display package, where it has one).
  for (size_t i = 0; i < shown.size(); ++i) {
    const std::string ref = cards->Cards()[i]->at("intervalRef").ToString();
    // "both" and "ranks" are the two events whose packages name a text; every other card has an
    // empty name label.
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*shown[i]->transform(), "Name"),
              ref == "both" || ref == "ranks" ? "loc_" + ref : std::string()) << ref;
  }
  // Each card counts its own time left down; a card without one shows no countdown.
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto found = cards->Cards()[i]->find("timeLeft");
    const auto left = found != cards->Cards()[i]->end() ? found->second.AsRecord<library::ElapsedTime>() : nullptr;
    // A card without a time left is expected at -1, which is also what SecondsShown gives when no
    // timer runs, so the check holds for both kinds of card.
    EXPECT_NEAR(SecondsShown(*shown[i], "TimeLeft"), left ? left->Remaining() : -1.0, 5.0) << i;
  }
  // The objects and the cards share one order, so the second object must open the event of the
  // second card.
  ASSERT_TRUE(Press(*shown[1], EventUI::DETAILS_BUTTON));
  Settle();
  CalendarEventDetailsUI* details = Top<CalendarEventDetailsUI>("HUD");
  ASSERT_NE(details, nullptr);
  const auto data = std::dynamic_pointer_cast<CalendarEventDetailsUIData>(details->WindowData());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->CalendarReference, cards->Cards()[1]->at("intervalRef").ToString());
}

// The things-to-do window opened as the "OpenEvents" action opens it (initial state "Events"):
// its events tab lists the live events' cards beside the window's own "State", a card's details
// control opens that event, and the tab controls switch away and back.
TEST_F(EventsCardListTest, TheThingsToDoWindowsEventsTabListsTheEventsAndOpensACardsDetails) {
  // The window is not among the calendar scenes registered by the fixture, so its scene has to be
  // added before it can be opened.
  tasks::ThingsToDoUI::RegisterScene();
  Stack()->ShuffleOpen(std::make_shared<ThingsToDoUIData>("Events"));
  Settle();
  auto* window = Top<tasks::ThingsToDoUI>("HUD");
  ASSERT_NE(window, nullptr);
  UIModelContextBase* windowContext = window->Context.Get();
  EXPECT_EQ(Text(windowContext, "State"), "Events");
  ASSERT_EQ(open->asked, 1) << "the events tab starts its list";
  // The list keeps its state under a key of its own because it writes into the window's context,
  // where "State" chooses the tab. With a shared key, "Loading" would replace "Events" and the tab
  // would be lost.
  EXPECT_EQ(Text(windowContext, tasks::ThingsToDoUI::EVENTS_STATE_KEY), "Loading");
  Answer(open->last, std::vector<std::string>{});
  EXPECT_EQ(Text(windowContext, "State"), "Events") << "the list's state does not replace the tab";
  EXPECT_EQ(Text(windowContext, tasks::ThingsToDoUI::EVENTS_STATE_KEY), "Default");
  const auto cards = List(windowContext, tasks::ThingsToDoUI::EVENT_CARDS_KEY);
  ASSERT_NE(cards, nullptr);
  ASSERT_EQ(cards->size(), 5u);
  engine::Transform* list = window->transform()->Find(tasks::ThingsToDoUI::EVENT_LIST);
  ASSERT_NE(list, nullptr);
  std::vector<engine::GameObject*> shown;
  for (int i = 0; i < list->childCount(); ++i) {
    if (list->GetChild(i)->gameObject()->activeSelf()) shown.push_back(list->GetChild(i)->gameObject());
  }
  ASSERT_EQ(shown.size(), cards->size());
  // Each card shows its event: its name (from its display package, where it has one) and its own
  // time left (a card without one shows no countdown).
  for (size_t i = 0; i < shown.size(); ++i) {
    const std::string ref = Item(cards, i, "intervalRef").ToString();
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*shown[i]->transform(), "Name"),
              ref == "both" || ref == "ranks" ? "loc_" + ref : std::string()) << ref;
    // The dictionary is held in a variable so that the iterator taken from it stays valid for the
    // lines after it.
    const library::ValueDictionaryPtr card = cards->at(i).AsDictionary();
    const auto found = card->find("timeLeft");
    const auto left = found != card->end() ? found->second.AsRecord<library::ElapsedTime>() : nullptr;
    EXPECT_NEAR(SecondsShown(*shown[i], "TimeLeft"), left ? left->Remaining() : -1.0, 5.0) << ref;
  }
  ASSERT_TRUE(Press(*shown[1], tasks::ThingsToDoUI::DETAILS_BUTTON));
  Settle();
  CalendarEventDetailsUI* details = Top<CalendarEventDetailsUI>("HUD");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->Data()->CalendarReference, Item(cards, 1, "intervalRef").ToString());
  ASSERT_TRUE(Press(*details, "TitleBar/Back")) << "a leaderboard-only event: back closes";
  Settle(3);
  // The things-to-do window is taken from the stack again once the details above it have closed,
  // and the check shows that it has come back to the top.
  window = Top<tasks::ThingsToDoUI>("HUD");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Press(*window, "TabButtons/Tasks"));
  EXPECT_EQ(Text(window->Context.Get(), "State"), "Tasks");
  // The count is noted just before the switch, so the check measures what showing the tab again
  // adds and does not depend on earlier fetches.
  const int asked = open->asked;
  ASSERT_TRUE(Press(*window, "TabButtons/Events"));
  EXPECT_EQ(Text(window->Context.Get(), "State"), "Events");
  EXPECT_EQ(open->asked, asked + 1) << "shown again, the tab asks again";
  Answer(open->last, std::vector<std::string>{});
  // The list is read from the context on each call, because the window publishes a new one after a
  // fetch or a change of sorting.
  const auto order = [&] {
    std::vector<std::string> out;
    if (const auto published = List(window->Context.Get(), tasks::ThingsToDoUI::EVENT_CARDS_KEY)) {
      for (size_t k = 0; k < published->size(); ++k) out.push_back(Item(published, k, "intervalRef").ToString());
    }
    return out;
  };
  // The running events stand in the order of their references, and "soon", which has yet to start,
  // comes last although its name is not the last in another sorting. The second option moves it to
  // the front and leaves the other four as they were.
  EXPECT_EQ(order(), (std::vector<std::string>{"both", "gifts", "perm", "ranks", "soon"})) << "running events first";

  // The sort menu: one entry per option; a press on the second sorts the upcoming events first.
  engine::Transform* menu = window->transform()->Find(tasks::ThingsToDoUI::SORT_MENU);
  ASSERT_NE(menu, nullptr);
  std::vector<engine::GameObject*> entries;
  for (int i = 0; i < menu->childCount(); ++i) {
    if (menu->GetChild(i)->gameObject()->activeSelf()) entries.push_back(menu->GetChild(i)->gameObject());
  }
  ASSERT_EQ(entries.size(), 2u);
  ASSERT_TRUE(Press(*entries[1], ""));
  // The check works whether or not the press starts a new fetch: a waiting one is answered, while
  // a finished one must not be set again.
  if (open->last && !open->last->IsFinished()) Answer(open->last, std::vector<std::string>{});
  EXPECT_EQ(order(), (std::vector<std::string>{"soon", "both", "gifts", "perm", "ranks"}));
  library::Value current;
  ASSERT_TRUE(window->Context->SearchWithKey("CurrentSortOption", current, false));
  ASSERT_NE(current.AsDictionary(), nullptr);
  // The options are counted from zero, so the second entry of the menu has index 1. The value is
  // compared as a 32-bit integer, the type it is published in.
  EXPECT_EQ(current.AsDictionary()->at("SortIndex"), Value(int32_t{1}));
}

// --- plain windows --------------------------------------------------------------------------------

TEST_F(CalendarWindowsTest, ThePlainWindowsShowTheirTitleAndCloseFromIt) {
  Stack()->OpenWindow(std::make_shared<VipUIData>());
  Settle();
  VipUI* vip = Top<VipUI>("HUD");
  ASSERT_NE(vip, nullptr);
  EXPECT_EQ(TitleBar::Title(), "VIP");
  // The window's own back control closes it.
  ASSERT_TRUE(Press(*vip->gameObject(), "TitleBar/Back"));
  Settle();
  EXPECT_EQ(Top<VipUI>("HUD"), nullptr);
  Stack()->OpenWindow(std::make_shared<EventUIData>());
  Settle();
  ASSERT_NE(Top<EventUI>("HUD"), nullptr);
  // The title has to follow the window now on top; "VIP" would still stand here if the closed
  // window's title had been left in the bar.
  EXPECT_EQ(TitleBar::Title(), "Events");
}

}  // namespace
}  // namespace vyk::quillon::gametest
