// The leaderboard window over the real window stacks, the leaderboard service and the local
// server: fifteen rows a page, paging with the buttons, the self page on the grid of pages, the
// buttons disabled and dimmed while a page loads, failed and late pages.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Button.h"
#include "tests/support/UIProbe.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/social/LeaderboardUI.h"
#include "social/quests/leaderboards/LeaderboardManager.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/screens/alliance/AllianceScreensTestSupport.h"
#include "tools/localserver/LeaderboardScript.h"

namespace vyk::quillon::gametest {
namespace {

constexpr const char* BOARD = "event_board";
constexpr int64_t ME = 5'000'000'001;

class PlayerProfileStub final : public engine::Cloneable<PlayerProfileStub, AshveldUI<PlayerProfileUIData>> {
 public:
  int64_t Shown() { return Data() ? Data()->PlayerID : -1; }
};

class LeaderboardUITest : public AllianceScreensFixture {
 protected:
  void SetUp() override {
    AllianceScreensFixture::SetUp();
    engine::SceneManager::RegisterScene(PlayerProfileUIData::SCENE_NAME, [](engine::Scene) {
      engine::GameObject::CreateUI(PlayerProfileUIData::SCENE_NAME)->AddComponent<PlayerProfileStub>();
    });
    testing::UseTexts({{"LEADERBOARD_TITLE_TEXT", "Rankings"}});
    auto record = std::make_shared<playertest::TestUserRecord>();
    record->user = std::make_shared<UserInfo>(ME, "Me", 1);
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::shared_ptr<UserSharedData>(record));
  }
  void Start(int32_t pCount, int32_t pMyPosition = 0) {
    // Every participant's profile answers at once, under its own id.
    profiles->profileAnswer = [this](int64_t pId) {
      auto task = h.taskRunner->CreateDummyTask<std::optional<network::servermessages::PlayerProfileData>>();
      network::servermessages::PlayerProfileData profile;
      profile.UserId = pId;
      profile.Name = "Player " + std::to_string(pId);
      task->Set(profile);
      return std::shared_ptr<IUserProfileManager::ProfileTask>(task);
    };
    localserver::LeaderboardOptions options;
    options.boards[BOARD] = localserver::LeaderboardScript::SampleBoard(pCount, ME, pMyPosition);
    boards = std::make_unique<localserver::LeaderboardScript>(std::move(options));
    boards->Install(protocol);
    StartServer(localserver::SocialOptions{});
    if (HasFatalFailure()) return;
    leaderboards = std::make_shared<LeaderboardManager>(connection, h.taskRunner, h.dataCenter);
    container.BindInstance<ILeaderboardManager>(leaderboards);
  }
  void Open(int32_t pStartRank, const std::string& pBoard = BOARD, const std::string& pCalendarReference = {}) {
    Stack()->OpenWindow(std::make_shared<LeaderboardUIData>(pBoard, pStartRank, pCalendarReference));
    Pump([&] { return Top<LeaderboardUI>("HUD") != nullptr; }, 60);
    window = Top<LeaderboardUI>("HUD");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Pump([&] { return window->CanFetchData(); }));
  }
  std::vector<int32_t> Ranks() {
    std::vector<int32_t> ranks;
    for (auto* item : window->LeaderboardArray->GetItems<UIModelContextBase>()) ranks.push_back(Read<int32_t>(item, "rank"));
    return ranks;
  }
  static std::vector<int32_t> Span(int32_t pFrom, int32_t pTo) {
    std::vector<int32_t> out;
    for (int32_t k = pFrom; k <= pTo; ++k) out.push_back(k);
    return out;
  }
  // The grid's rows under the list (copies of its row template) and, per row, its shown entries.
  std::vector<int> EntriesPerRow() {
    std::vector<int> rows;
    engine::Transform* list = window->transform()->Find("ScrollView/LeaderboardArray");
    for (int i = 0; list != nullptr && i < list->childCount(); ++i) {
      engine::Transform* row = list->GetChild(i);
      if (row->gameObject()->name() != "LeaderboardRow(Clone)") continue;
      int shown = 0;
      for (int k = 0; k < row->childCount(); ++k) shown += row->GetChild(k)->gameObject()->activeSelf() ? 1 : 0;
      rows.push_back(shown);
    }
    return rows;
  }
  engine::Button* ButtonOf(const char* pName) { return alliancescene::Part<engine::Button>(window->transform(), pName); }
  // Presses a control of the window as a player does.
  static bool PressControl(const std::string& pName) { return ::vyk::testing::UIProbe::Press(std::string(LeaderboardUI::SCENE_NAME) + "/" + pName); }
  // Presses a paging button and waits for its page.
  void Press(const char* pName) {
    ASSERT_TRUE(PressControl(pName)) << pName;
    ASSERT_TRUE(Pump([&] { return window->CanFetchData(); }));
  }
  bool Flag(const char* pKey) { return Read<bool>(window->MainContext.Get(), pKey); }
  size_t RangeRequests() { return Sent("GetLeaderboardRangeNetRequest").size(); }

  std::unique_ptr<localserver::LeaderboardScript> boards;
  std::shared_ptr<LeaderboardManager> leaderboards;
  LeaderboardUI* window = nullptr;
};

TEST_F(LeaderboardUITest, PagingThroughABoardOfForty) {
  ASSERT_NO_FATAL_FAILURE(Start(40, 2));
  ASSERT_NO_FATAL_FAILURE(Open(1));
  EXPECT_EQ(Ranks(), Span(1, 15));
  EXPECT_TRUE(window->scrollViewGO->activeSelf());
  EXPECT_EQ(Read<std::string>(window->MainContext.Get(), "Title"), "Rankings");
  EXPECT_FALSE(Flag("ShowPreviousButton"));
  EXPECT_TRUE(Flag("ShowNextButton"));
  auto items = window->LeaderboardArray->GetItems<UIModelContextBase>();
  EXPECT_EQ(Read<int64_t>(items[1], "playerID"), ME);
  EXPECT_TRUE(Read<bool>(items[1], "isMe"));
  EXPECT_FALSE(Read<bool>(items[0], "isMe"));
  EXPECT_EQ(Read<int64_t>(items[0], "points"), 4000) << "the score without its fraction";
  // The entries sit in the grid's rows, one a row.
  EXPECT_EQ(EntriesPerRow(), std::vector<int>(15, 1));
  // What the player reads on the rows and the window: position, name, points, the mark on the
  // player's own row, the board's title; no previous button on the first page.
  Settle();
  using ::vyk::testing::UIProbe;
  EXPECT_EQ(UIProbe::LabelText(*items[0]->transform(), "Rank"), "1");
  EXPECT_EQ(UIProbe::LabelText(*items[0]->transform(), "Points"), "4000");
  EXPECT_EQ(UIProbe::LabelText(*items[0]->transform(), "Name"), "Player 1001");
  EXPECT_EQ(UIProbe::LabelText(*items[1]->transform(), "Rank"), "2");
  EXPECT_EQ(UIProbe::LabelText(*items[1]->transform(), "Name"), "Player " + std::to_string(ME));
  EXPECT_FALSE(items[0]->transform()->Find("MeMark")->gameObject()->activeSelf());
  EXPECT_TRUE(items[1]->transform()->Find("MeMark")->gameObject()->activeSelf());
  EXPECT_EQ(UIProbe::LabelText(*window->transform(), "BoardTitle"), "Rankings");
  EXPECT_FALSE(ButtonOf("PreviousButton")->gameObject()->activeSelf());
  EXPECT_TRUE(ButtonOf("NextButton")->gameObject()->activeSelf());

  Press("NextButton");
  EXPECT_EQ(Ranks(), Span(16, 30));
  EXPECT_TRUE(Flag("ShowPreviousButton"));
  Press("NextButton");
  EXPECT_EQ(Ranks(), Span(31, 40));
  // A shorter page leaves the first rows' entries pooled in their rows; no row goes or comes.
  EXPECT_EQ(EntriesPerRow(), (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(window->EndParticipant(), 40);
  EXPECT_FALSE(Flag("ShowNextButton")) << "the board's last page";
  EXPECT_FALSE(ButtonOf("NextButton")->gameObject()->activeSelf()) << "no next button on the board's last page";
  EXPECT_TRUE(ButtonOf("PreviousButton")->gameObject()->activeSelf());
  Press("PreviousButton");
  EXPECT_EQ(Ranks(), Span(16, 30));
  EXPECT_EQ(EntriesPerRow(), std::vector<int>(15, 1)) << "the pooled entries come back in their rows";
  Press("FirstButton");
  EXPECT_EQ(Ranks(), Span(1, 15));
  const size_t sent = RangeRequests();
  window->GetPreviousPage();  // already the first page
  PumpFrames(3);
  EXPECT_EQ(RangeRequests(), sent);
}

TEST_F(LeaderboardUITest, OpeningFiveBeforeThePlayerAndThePreviousPageClampsToOne) {
  ASSERT_NO_FATAL_FAILURE(Start(40, 8));
  ASSERT_NO_FATAL_FAILURE(Open(3));
  EXPECT_EQ(Ranks(), Span(3, 17));
  EXPECT_TRUE(Flag("ShowPreviousButton"));
  Press("PreviousButton");
  EXPECT_EQ(Ranks(), Span(1, 15));
  EXPECT_FALSE(Flag("ShowPreviousButton"));
}

TEST_F(LeaderboardUITest, TheSelfPageLiesOnTheGridOfPages) {
  ASSERT_NO_FATAL_FAILURE(Start(40));
  for (const auto& [position, first] : {std::pair{14, 1}, std::pair{15, 1}, std::pair{16, 16}, std::pair{0, 1}}) {
    SCOPED_TRACE(position);
    const std::string board = "self" + std::to_string(position);
    boards->SetBoard(board, localserver::LeaderboardScript::SampleBoard(40, ME, position));
    ASSERT_NO_FATAL_FAILURE(Open(20, board));
    Press("SelfButton");
    ASSERT_TRUE(Pump([&] { return window->StartParticipant() == first; }));
    EXPECT_EQ(Ranks(), Span(first, first + 14));
    Stack()->CloseAll("HUD");
    Settle(3);
  }
}

TEST_F(LeaderboardUITest, APressWhileAPageLoadsIsDroppedAndTheButtonsAreDimmed) {
  ASSERT_NO_FATAL_FAILURE(Start(60));
  ASSERT_NO_FATAL_FAILURE(Open(1));
  const size_t before = RangeRequests();
  // The reply is handled on a later frame: until then the page loads.
  ASSERT_TRUE(PressControl("NextButton"));
  EXPECT_FALSE(window->CanFetchData());
  EXPECT_FALSE(PressControl("NextButton")) << "not interactable while loading";
  for (const auto& image : window->buttonImages) EXPECT_EQ(image->color(), (engine::Vector4{0.5F, 0.5F, 0.5F, 1}));
  window->GetNextPage();  // a press that reaches the window all the same is dropped
  window->GetFirstPage();
  ASSERT_TRUE(Pump([&] { return window->CanFetchData(); }));
  PumpFrames(3);
  EXPECT_EQ(RangeRequests(), before + 1);
  EXPECT_EQ(Ranks(), Span(16, 30));
  for (const auto& image : window->buttonImages) EXPECT_EQ(image->color(), (engine::Vector4{1, 1, 1, 1}));
  EXPECT_TRUE(ButtonOf("NextButton")->interactable());
}

TEST_F(LeaderboardUITest, AnEmptyBoardShowsAnEmptyListWithTheButtonsEnabled) {
  ASSERT_NO_FATAL_FAILURE(Start(0));
  ASSERT_NO_FATAL_FAILURE(Open(1));
  EXPECT_TRUE(Ranks().empty());
  EXPECT_TRUE(window->scrollViewGO->activeSelf());
  EXPECT_TRUE(ButtonOf("FirstButton")->interactable());
  EXPECT_FALSE(Flag("ShowNextButton"));
}

TEST_F(LeaderboardUITest, AFailedPageEnablesTheButtonsAndKeepsTheRowsAndBounds) {
  ASSERT_NO_FATAL_FAILURE(Start(40));
  ASSERT_NO_FATAL_FAILURE(Open(1));
  boards->SetFailing("GetLeaderboardRangeNetRequest", true);
  Press("NextButton");
  EXPECT_EQ(Ranks(), Span(1, 15));
  EXPECT_EQ(window->StartParticipant(), 1);
  EXPECT_EQ(window->EndParticipant(), 15);
  EXPECT_TRUE(ButtonOf("NextButton")->interactable());
  EXPECT_TRUE(Flag("ShowNextButton"));
  boards->SetFailing("GetLeaderboardRangeNetRequest", false);
  Press("NextButton");
  EXPECT_EQ(Ranks(), Span(16, 30));
}

TEST_F(LeaderboardUITest, APageArrivingAfterTearDownIsDroppedAndARowOpensItsProfile) {
  ASSERT_NO_FATAL_FAILURE(Start(40));
  ASSERT_NO_FATAL_FAILURE(Open(1));
  // The row's player view brings the participant's profile into the row; the press opens it.
  auto* second = window->LeaderboardArray->GetItems<UIModelContextBase>()[1];
  Settle();
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*second->gameObject(), ""));
  Settle();
  ASSERT_NE(Top<PlayerProfileStub>("StackablePopup"), nullptr);
  EXPECT_EQ(Top<PlayerProfileStub>("StackablePopup")->Shown(), 1002);
  Stack()->CloseAll("StackablePopup");
  Settle();
  // The first row, pressed as a player presses it.
  ASSERT_TRUE(PressControl("ScrollView/LeaderboardArray/LeaderboardRow(Clone)/LeaderboardItem(Clone)"));
  Settle();
  ASSERT_NE(Top<PlayerProfileStub>("StackablePopup"), nullptr);
  EXPECT_EQ(Top<PlayerProfileStub>("StackablePopup")->Shown(), 1001);
  Stack()->CloseAll("StackablePopup");
  Settle();

  ASSERT_TRUE(PressControl("NextButton"));
  Stack()->CloseAll("HUD");  // before the page's reply is handled
  PumpFrames(10);
  // The pooled window keeps the first page; opening it again starts afresh.
  ASSERT_NO_FATAL_FAILURE(Open(1));
  EXPECT_EQ(Ranks(), Span(1, 15));
}

// The event button belongs to a board of an event: opened with the event's calendar reference it
// shows and opens that event's details; opened without one (a board of no event) it is hidden and
// opens nothing, so no details window comes up for an empty reference.
class EventDetailsStub final : public engine::Cloneable<EventDetailsStub, AshveldUI<CalendarEventDetailsUIData>> {
 public:
  std::string Shown() { return Data() ? Data()->CalendarReference : std::string("<none>"); }
};

TEST_F(LeaderboardUITest, TheEventButtonOpensTheDetailsOfTheBoardsEventOnly) {
  engine::SceneManager::RegisterScene("CalendarEventDetailsUI", [](engine::Scene) {
    engine::GameObject::CreateUI("CalendarEventDetailsUI")->AddComponent<EventDetailsStub>();
  });
  ASSERT_NO_FATAL_FAILURE(Start(20));
  const auto details = [&]() { return Top<EventDetailsStub>("HUD"); };

  ASSERT_NO_FATAL_FAILURE(Open(1, BOARD, "cal_weekly_event"));
  EXPECT_EQ(Read<std::string>(window->MainContext.Get(), "CalendarReference"), "cal_weekly_event");
  ASSERT_TRUE(PressControl("CalendarButton"));
  Settle();
  ASSERT_NE(details(), nullptr);
  EXPECT_EQ(details()->Shown(), "cal_weekly_event");
  Stack()->CloseAll("HUD");
  Settle(3);

  ASSERT_NO_FATAL_FAILURE(Open(1));
  engine::GameObject* button = ::vyk::testing::UIProbe::Find(std::string(LeaderboardUI::SCENE_NAME) + "/CalendarButton");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->activeSelf()) << "a board of no event has no event button";
  EXPECT_FALSE(PressControl("CalendarButton"));
  window->OnCalendarButtonPressed();  // even a call that reaches the window opens nothing
  Settle();
  EXPECT_EQ(details(), nullptr);
}

}  // namespace
}  // namespace vyk::quillon::gametest
