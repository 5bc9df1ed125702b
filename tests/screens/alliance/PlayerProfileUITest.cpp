// The player profile window over the real window stacks, the alliance service, the leaderboard
// service and the local server: allegiance, location and invite rules, the kill count from the
// all-time kill board (cached 45 s), and late answers after tear-down.

#include <gtest/gtest.h>

#include <map>

#include "codec/tables/TableCodec.h"
#include "data/core/PrivilegeGameData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/Text.h"
#include "data/core/DisplayPackageGameData.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Button.h"
#include "platform/engine/SceneManager.h"
#include "records/CSVToJSONUtil.h"
#include "screens/alliance/PlayerProfileUI.h"
#include "screens/alliance/UIModelPlayerProfileValuesView.h"
#include "social/alliance/AllianceNotifications.h"
#include "social/quests/leaderboards/LeaderboardManager.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/screens/alliance/AllianceScreensTestSupport.h"
#include "tests/social/SocialTestSupport.h"
#include "tests/support/NamedContexts.h"
#include "tests/support/UIProbe.h"
#include "app/flow/MapNotifications.h"
#include "data/core/GameUtil.h"
#include "tools/localserver/LeaderboardScript.h"

namespace vyk::quillon::gametest {
namespace {

using Profile = network::servermessages::PlayerProfileData;
using AllianceOfProfile = network::servermessages::PlayerProfileAllianceData;
// The viewer's player id. SetUp stores it in the user record, Start enters it in the alliance's
// member list and `known` holds a profile for it, so the three have to agree for the own-profile
// case.
constexpr int64_t ME = 1001;

// Inviting, promoting and demoting from rank 4, kicking from rank 5.
class ProfileScreenData final : public testing::NullGameData {
 public:
  // Fills plain storage structs and sends the privilege and package tables through EncodeTable and
  // Create, so the tests read them through the game's own table classes. A privilege's condition
  // is text such as "Rank4+", judged by the RankConditions evaluator that SetUp binds.
  ProfileScreenData() {
    data::PrivilegeGameDataStorage privilegeStorage;
    privilegeStorage.conditionByPrivilege.insert_or_assign("Invite_Players", std::string("Rank4+"));
    privilegeStorage.conditionByPrivilege.insert_or_assign("Kick_Members", std::string("Rank5+"));
    // Start's default rank 5 meets all four conditions and rank 2 meets none, so the tests switch
    // every right on or off through the one rank argument.
    for (const char* name : {"Promote_Members", "Demote_Members"}) privilegeStorage.conditionByPrivilege.insert_or_assign(name, std::string("Rank4+"));
    privileges = PrivilegeGameData::Create(codec::EncodeTable(privilegeStorage));
    alliance = std::make_shared<const AllianceGameData>(data::AllianceGameDataStorage{});
    // The default opponent "-100" and opponent "-7".
    data::DisplayPackageDataStorage packages;
    data::DisplayPackageData fallback;
    // This package has an icon but no "Replay Image"; the values view test relies on the gap to
    // see the placeholder image.
    fallback.contents = data::DisplayPackageContents({{"LocNameReference", std::string("NPC_DEFAULT")}, {"Icon", std::string("npc_icon")}});
    // Packages are keyed by the hash of the id written as text, minus sign included, so the key is
    // the hash of "-100" and not the number.
    packages.generalPackages.insert_or_assign(CSVToJSONUtil::GetStringHash("-100"), fallback);
    data::DisplayPackageData seven;
    seven.contents = data::DisplayPackageContents({{"LocNameReference", std::string("NPC_SEVEN")}, {"Replay Image", std::string("seven_replay")}});
    packages.generalPackages.insert_or_assign(CSVToJSONUtil::GetStringHash("-7"), seven);
    displayPackages = DisplayPackageGameData::Create(codec::EncodeTable(packages));
  }
  std::shared_ptr<const PrivilegeGameData> Privileges() const override { return privileges; }
  std::shared_ptr<const AllianceGameData> Alliance() const override { return alliance; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return displayPackages; }
  std::shared_ptr<const PrivilegeGameData> privileges;
  std::shared_ptr<const AllianceGameData> alliance;
  std::shared_ptr<const DisplayPackageGameData> displayPackages;
};

// Stands in for the chat window the chat control opens.
class ChatStub final : public engine::Cloneable<ChatStub, AshveldUI<ChatUIData>> {
 public:
  const ChatUIData* Shown() { return Data(); }
};

// Stands in for the current stack's HUD.
class HudStub final : public engine::Cloneable<HudStub, AshveldUI<WindowUIData>> {};

// SetUp binds the data and services and fills the profiles, Start brings up the server, and Open
// shows the window. A test that needs its own scenes, texts or game context puts them in place
// before Open.
class PlayerProfileUITest : public AllianceScreensFixture {
 protected:
  void SetUp() override {
    // Assigned before the base SetUp so that whatever it builds from the game data gets these
    // tables.
    boundGameData = std::make_shared<ProfileScreenData>();
    AllianceScreensFixture::SetUp();
    // The bracket text is a format: the tag "TAG" fills {0} and gives "[TAG]", which the tests
    // expect directly in front of the player's name.
    testing::UseTexts({{"SQUAREBRACKETS_SYMBOL", "[{0}]"}, {"NPC_DEFAULT", "Raider"}, {"NPC_SEVEN", "Warlord"}});
    container.BindInstance<ILevelConditionEvaluator>(std::make_shared<socialtest::RankConditions>());
    auto record = std::make_shared<playertest::TestUserRecord>();
    record->user = std::make_shared<UserInfo>(ME, "Me", 1);
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::shared_ptr<UserSharedData>(record));
    // Answers a profile request with a task that is already completed. The lookup in `known`
    // happens at the time of the request, so the entries added further down are found; an id
    // without an entry yields an empty optional.
    profiles->profileAnswer = [this](int64_t pId) {
      auto task = h.taskRunner->CreateDummyTask<std::optional<Profile>>();
      const auto found = known.find(pId);
      task->Set(found == known.end() ? std::nullopt : std::optional<Profile>(found->second));
      return std::shared_ptr<IUserProfileManager::ProfileTask>(task);
    };
    // Id, name, cell and alliance are what the tests vary; the other numbers are the same for
    // every profile.
    const auto profile = [](int64_t pId, std::string pName, int32_t pX, int32_t pY, std::shared_ptr<AllianceOfProfile> pAlliance) {
      return Profile(pId, std::move(pName), library::SerializablePoint2D{pX, pY}, 3, 2, 17, 12345, std::move(pAlliance));
    };
    // Alliance 42 is also the id Start gives the server. The viewer and player 1002 share it,
    // which is what makes 1002 an ally.
    const auto ours = std::make_shared<AllianceOfProfile>(42, "The Alliance", "TAG", 1, 2);
    known[ME] = profile(ME, "Me", 10, 12, ours);
    // The cell (-1, -1) stands for a player without a place: the window is expected to clear
    // showLocation for it.
    known[1002] = profile(1002, "Mate", -1, -1, ours);
    // Cell (5, 5) comes back in the go-to tests as the transition's map point and the camera's
    // target, and id 2001 is also the one placed on the kill board in Start.
    known[2001] = profile(2001, "Stranger", 5, 5, std::make_shared<AllianceOfProfile>(77, "Others", "OTH", 3, 4));
    known[3001] = profile(3001, "Loner", 7, 7, nullptr);
    // Both names are text ids on purpose. NPC_DEFAULT has a text from SetUp on, while
    // JOIN_AN_ALLIANCE_TEXT gets one in the tests that check for names shown as written.
    known[4001] = profile(4001, "JOIN_AN_ALLIANCE_TEXT", 7, 7,
                          std::make_shared<AllianceOfProfile>(78, "NPC_DEFAULT", "OTH", 3, 4));
  }
  // Brings up the local server with the viewer at rank pMyRank and player 1002 at rank 2. The
  // board script is installed on the protocol before the server starts, and the leaderboard
  // service is made after it, on the fixture's connection.
  void Start(int32_t pMyRank = 5) {
    localserver::LeaderboardOptions boards;
    // A board of 25 rows with player 2001 at position 3, the row the kill count test reads.
    boards.boards[localserver::LeaderboardScript::KILL_BOARD] = localserver::LeaderboardScript::SampleBoard(25, 2001, 3);
    leaderboardScript = std::make_unique<localserver::LeaderboardScript>(std::move(boards));
    leaderboardScript->Install(protocol);
    localserver::SocialOptions options;
    options.allianceId = 42;
    options.members = {{ME, "Me", pMyRank, 10.0}, {1002, "Mate", 2, 5.0}};
    StartServer(std::move(options));
    // A failed ASSERT inside StartServer returns from that function alone, so the failure is
    // checked here before going on. The tests wrap Start in ASSERT_NO_FATAL_FAILURE for the same
    // reason.
    if (HasFatalFailure()) return;
    leaderboards = std::make_shared<LeaderboardManager>(connection, h.taskRunner, h.dataCenter);
    container.BindInstance<ILeaderboardManager>(leaderboards);
  }
  // Opens the profile and waits in two steps: until the window is on top of the popup layer, then
  // until its UIState is "Default". Returns null if the window does not appear. The second wait's
  // result is not checked, so a window that stays in another state is still returned and the
  // test's own expectations report it. Kills may arrive later still.
  PlayerProfileUI* Open(int64_t pPlayerId) {
    Stack()->OpenWindow(std::make_shared<PlayerProfileUIData>(pPlayerId));
    Pump([&] { return Top<PlayerProfileUI>("StackablePopup") != nullptr; }, 60);
    PlayerProfileUI* window = Top<PlayerProfileUI>("StackablePopup");
    if (window != nullptr) Pump([&] { return Read<std::string>(window->ModelContext.Get(), "UIState") == "Default"; }, 60);
    return window;
  }
  std::string Text(PlayerProfileUI* pWindow, const char* pKey) { return Read<std::string>(pWindow->ModelContext.Get(), pKey); }
  bool Flag(PlayerProfileUI* pWindow, const char* pKey) { return Read<bool>(pWindow->ModelContext.Get(), pKey); }

  // The profiles the server side knows, by player id; profileAnswer reads it on each request.
  std::map<int64_t, Profile> known;
  // Kept in the fixture so that it outlives Start.
  std::unique_ptr<localserver::LeaderboardScript> leaderboardScript;
  std::shared_ptr<LeaderboardManager> leaderboards;
};

// The viewer has rank 5 here and so holds every right; the disabled invite and kick controls
// follow from the profile being the viewer's own, not from a missing privilege.
TEST_F(PlayerProfileUITest, TheViewersOwnProfile) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* window = Open(ME);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Text(window, "Allegiance"), "Yourself");
  EXPECT_FALSE(Flag(window, "ShowChat"));
  EXPECT_EQ(Text(window, "InviteState"), "Disabled");
  EXPECT_EQ(Text(window, "KickState"), "Disabled");
  EXPECT_TRUE(Flag(window, "showLocation"));
  EXPECT_EQ(Text(window, "NameAndTag"), "[TAG]Me");
  EXPECT_EQ(Read<int64_t>(window->ModelContext.Get(), "AllianceId"), 42);
}

TEST_F(PlayerProfileUITest, TheChatControlOpensAPrivateConversationWithTheShownPlayer) {
  // Registered before the press, so that opening the chat scene produces a window whose data the
  // test can read.
  engine::SceneManager::RegisterScene(ChatUIData::SCENE_NAME, [](engine::Scene) {
    engine::GameObject::CreateUI(ChatUIData::SCENE_NAME)->AddComponent<ChatStub>();
  });
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* window = Open(2001);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Flag(window, "ShowChat"));
  engine::Transform* control = window->transform()->Find("ChatButton");
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*control->gameObject(), ""));
  ASSERT_TRUE(Pump([&] { return Top<ChatStub>("HUD") != nullptr; }, 100000));
  const ChatUIData* chat = Top<ChatStub>("HUD")->Shown();
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->FeedType, ChatUIData::ChatUIDataType::PrivateChat);
  EXPECT_EQ(chat->TargetPlayerId, 2001);
  EXPECT_EQ(chat->TargetPlayerName, "Stranger");
  EXPECT_EQ(chat->chatArrivalIntent, ChatUIData::ChatArrivalIntent::PrivateMessagePlayer);
}

// Away from the map the go-to control opens the transition to the map at the shown player's cell,
// closing the windows down to the HUD.
TEST_F(PlayerProfileUITest, TheGoToControlAwayFromTheMapTransitionsToTheShownCell) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* window = Open(2001);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "GoToButton"));
  // Searches the system stack afresh on each call, as the transition opens there and not on the
  // stack that holds the profile. The same search later tells when it has gone.
  const auto transitionShown = [&] {
    return WindowUIStackHelper::FindWindow(TransitionUIData::SCENE_NAME, windows->SystemStack()->GetStackLayers());
  };
  Pump([&] { return transitionShown() != nullptr; }, 60);
  IWindowUI* transition = transitionShown();
  ASSERT_NE(transition, nullptr);
  const auto data = std::dynamic_pointer_cast<TransitionUIData>(transition->WindowData());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Transition(), TransitionContext::Map);
  EXPECT_EQ(data->AfterTransitionTarget(), TransitionTarget::Location);
  EXPECT_EQ(data->MapPoint(), (library::Point2D{5, 5}));
  EXPECT_TRUE(data->CloseUISToHud()) << "the windows close down to the HUD";
  // Takes the transition down again and waits until it is gone, so the fixture is not torn down
  // with it still open.
  windows->SystemStack()->ResetStack();
  Pump([&] { return transitionShown() == nullptr; }, 60);
}

// On the map the go-to control closes the map stack's HUD layer down to the map's HUD (a window
// opened over the HUD goes) and moves the map's camera to the shown player's cell; no transition
// opens.
TEST_F(PlayerProfileUITest, TheGoToControlOnTheMapClosesToTheHudAndMovesTheCamera) {
  // The map context is bound and the map viewed before the profile opens. Stack() then yields the
  // map stack, which the ASSERT after Start confirms, since the windows opened below have to land
  // there.
  auto contexts = std::make_shared<testing::NamedContexts>();
  contexts->current = std::string(GameUtil::MAP_CONTEXT);
  container.BindInstance<library::IGameContextManager>(contexts);
  windows->ViewMap();
  std::vector<library::Point2D> moves;
  h.bus->AddListener(MapNotifications::MAP_CAMERA_MOVE_TO_CELL,
                     library::NotifyDelegate<library::Point2D>([&](library::Point2D pCell) { moves.push_back(pCell); }));
  // Each scene creates an object bearing its own name, which is how the end of the test tells the
  // map's HUD from the window over it. The lambda captures a std::string copy of the name.
  for (const char* scene : {WindowUIManager::MAP_HUD, "OverTheHud"}) {
    const std::string name = scene;
    engine::SceneManager::RegisterScene(name, [name](engine::Scene) { engine::GameObject::CreateUI(name)->AddComponent<HudStub>(); });
  }
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(Stack(), windows->MapStack());
  // Order matters: the map's HUD goes in first, so "OverTheHud" lies above it in the same layer
  // and is the one expected to close.
  for (const char* scene : {WindowUIManager::MAP_HUD, "OverTheHud"}) Stack()->OpenWindow(std::make_shared<NamedWindowUIData>(scene, "HUD"));
  Pump([&] { return Layer<HudStub>("HUD").size() == 2; }, 60);
  ASSERT_EQ(Layer<HudStub>("HUD").size(), 2U);
  auto* window = Open(2001);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "GoToButton"));
  Pump([&] { return Layer<HudStub>("HUD").size() == 1; }, 60);
  const auto left = Layer<HudStub>("HUD");
  ASSERT_EQ(left.size(), 1U) << "the windows over the HUD close";
  EXPECT_EQ(left.front()->gameObject()->name(), WindowUIManager::MAP_HUD);
  // Comparing the whole list also proves that the camera was moved exactly once.
  EXPECT_EQ(moves, (std::vector<library::Point2D>{{5, 5}}));
  EXPECT_EQ(WindowUIStackHelper::FindWindow(TransitionUIData::SCENE_NAME, windows->SystemStack()->GetStackLayers()), nullptr);
}

TEST_F(PlayerProfileUITest, AnAllyWithoutAPlaceAndAPlayerWithoutAnAlliance) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* mate = Open(1002);
  ASSERT_NE(mate, nullptr);
  EXPECT_EQ(Text(mate, "Allegiance"), "Ally");
  EXPECT_FALSE(Flag(mate, "showLocation"));
  EXPECT_EQ(Text(mate, "KickState"), "Enabled");
  // The ally's window has to be gone before the next Open, whose first wait ends as soon as any
  // profile window is on top and would otherwise return the old one.
  Stack()->CloseAll("StackablePopup");
  Settle(3);
  auto* loner = Open(3001);
  ASSERT_NE(loner, nullptr);
  EXPECT_FALSE(Flag(loner, "HasAlliance"));
  EXPECT_EQ(Text(loner, "NameAndTag"), "Loner");
  library::Value value;
  // Searches for the key itself, because the point is that it is absent, not that it holds zero or
  // another default.
  EXPECT_FALSE(loner->ModelContext->SearchWithKey("AllianceId", value, false)) << "no alliance keys";
  EXPECT_EQ(Text(loner, "InviteState"), "Disabled") << "only members of another alliance are invited";
  EXPECT_EQ(Text(loner, "Allegiance"), "Enemy");
}

// A player named like one of the game's texts (and an alliance named like another) is shown by
// that name on the labels the profile binds, never as the game's text with its live link.
TEST_F(PlayerProfileUITest, ANameEqualToATextIdIsShownAsWritten) {
  // Now both names of profile 4001 resolve to a text: a label that looked them up would show
  // "Raider" or the join link in place of the raw name.
  testing::UseTexts({{"SQUAREBRACKETS_SYMBOL", "[{0}]"}, {"NPC_DEFAULT", "Raider"},
                     {"JOIN_AN_ALLIANCE_TEXT", "<hyperlink:JoinAlliance()>Join</hyperlink>"}});
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* window = Open(4001);
  ASSERT_NE(window, nullptr);
  std::map<std::string, engine::Text*> labels;
  for (const char* key : {"Name", "NameAndTag", "AllianceName"}) {
    engine::GameObject* object = engine::GameObject::CreateUI(key);
    // Placed below the window's model context so that the labels bind to the keys the profile sets
    // there.
    object->transform()->SetParent(window->ModelContext->transform(), false);
    // The object stays inactive until Key and TextComponent are set, so the view does not start up
    // half configured.
    object->SetActive(false);
    auto* view = object->AddComponent<UIModelLabelView>();
    view->Key = key;
    view->TextComponent = object->AddComponent<engine::Text>();
    object->SetActive(true);
    labels[key] = view->TextComponent.Get();
  }
  Settle(3);
  EXPECT_EQ(labels["Name"]->text(), "JOIN_AN_ALLIANCE_TEXT");
  EXPECT_EQ(labels["NameAndTag"]->text(), "[OTH]JOIN_AN_ALLIANCE_TEXT");
  EXPECT_EQ(labels["AllianceName"]->text(), "NPC_DEFAULT");
}

TEST_F(PlayerProfileUITest, APlayerOfAnotherAllianceIsInvitedOnceAndTheKillsComeFromTheBoard) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* stranger = Open(2001);
  ASSERT_NE(stranger, nullptr);
  EXPECT_EQ(Text(stranger, "InviteState"), "Enabled");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*stranger->gameObject(), "InviteButton"));
  // Read straight after the press with no pumping between, so the control has to switch off
  // without waiting for the server's answer.
  EXPECT_EQ(Text(stranger, "InviteState"), "Disabled") << "at once";
  // The window reaches "Default" without waiting for the board, so the kill count is awaited
  // separately; zero means it has not arrived.
  ASSERT_TRUE(Pump([&] { return Read<double>(stranger->ModelContext.Get(), "Kills") > 0; }));
  EXPECT_EQ(Read<double>(stranger->ModelContext.Get(), "Kills"), 2300.75) << "position 3 of 25";
  const auto asked = Sent("GetLeaderboardStandingNetRequest");
  ASSERT_EQ(asked.size(), 1U);
  EXPECT_EQ(asked[0].value("leaderboardId", ""), PlayerProfileUI::KILL_LEADERBOARD);
  Stack()->CloseAll("StackablePopup");
  Settle(3);
  auto* again = Open(2001);
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(Pump([&] { return Read<double>(again->ModelContext.Get(), "Kills") > 0; }));
  // The count still includes the first window's request, so one means that the second window sent
  // none, although it is a new window with its own model context.
  EXPECT_EQ(Sent("GetLeaderboardStandingNetRequest").size(), 1U) << "within 45 s the cache answers";
}

TEST_F(PlayerProfileUITest, ARankThatMayNotInviteSeesNoInvite) {
  ASSERT_NO_FATAL_FAILURE(Start(/*rank*/ 2));
  auto* stranger = Open(2001);
  ASSERT_NE(stranger, nullptr);
  EXPECT_EQ(Text(stranger, "InviteState"), "Disabled");
  // "Disabled" is a state the view shows, not a block on the control: the press still gets through
  // and leads to the prompt.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*stranger->gameObject(), "InviteButton"));
  ASSERT_EQ(prompts->contents.size(), 1U) << "the insufficient-rank prompt";
}

// Stands in for the rank window the change-rank control opens.
class RankWindowStub final : public engine::Cloneable<RankWindowStub, AshveldUI<PromoteUIData>> {
 public:
  const PromoteUIData* Shown() { return Data(); }
};

TEST_F(PlayerProfileUITest, AnAllysControlsOpenItsAllianceAndRankWindowAndKickOnlyAfterConfirming) {
  engine::SceneManager::RegisterScene(PromoteUIData::SCENE_NAME, [](engine::Scene) {
    engine::GameObject::CreateUI(PromoteUIData::SCENE_NAME)->AddComponent<RankWindowStub>();
  });
  ASSERT_NO_FATAL_FAILURE(Start());
  // Collects the removal requests raised on the bus as (alliance, member) pairs, so the test sees
  // both when one is raised and for whom.
  std::vector<std::pair<int64_t, int64_t>> removed;
  h.bus->AddListener(AllianceNotifications::REMOVE_ALLIANCE_MEMBER_REQUEST,
                     library::NotifyDelegate<int64_t, int64_t>([&](int64_t pAlliance, int64_t pMember) { removed.emplace_back(pAlliance, pMember); }));
  auto* mate = Open(1002);
  ASSERT_NE(mate, nullptr);
  EXPECT_EQ(Text(mate, "ChangeRankState"), "Enabled");
  // Change rank: the rank window on the member, with the member's rank selected.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*mate->gameObject(), "ChangeRankButton"));
  ASSERT_TRUE(Pump([&] { return Top<RankWindowStub>("HUD") != nullptr; }));
  const PromoteUIData* ranks = Top<RankWindowStub>("HUD")->Shown();
  ASSERT_NE(ranks, nullptr);
  EXPECT_EQ(ranks->TargetPlayerID, 1002);
  EXPECT_EQ(ranks->AllianceID, 42);
  // The rank Start gives to player 1002, well below the viewer's 5, which is why the control is
  // enabled.
  EXPECT_EQ(ranks->TargetPlayerAllianceRank, 2);
  // The alliance control opens the member's alliance.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*mate->gameObject(), "AllianceButton"));
  ASSERT_TRUE(Pump([&] { return Top<ProfileStub>("HUD") != nullptr; }));
  EXPECT_EQ(Top<ProfileStub>("HUD")->Shown(), 42);
  // Kick asks first; its confirmation raises the removal from the viewer's alliance.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*mate->gameObject(), "KickButton"));
  // The press alone must raise nothing; the removal comes with the positive answer below, exactly
  // once and for alliance 42.
  EXPECT_TRUE(removed.empty());
  ASSERT_TRUE(prompts->Answer(GamePromptButtonType::Positive));
  EXPECT_EQ(removed, (std::vector<std::pair<int64_t, int64_t>>{{42, 1002}}));
}

// Viewer and ally both have rank 2. That is short of the "Rank5+" needed to kick and of the
// "Rank4+" needed to promote or demote, and it also makes the two ranks equal.
TEST_F(PlayerProfileUITest, WithoutTheRightsKickAndChangeRankOnlyExplain) {
  ASSERT_NO_FATAL_FAILURE(Start(/*rank*/ 2));
  std::vector<int64_t> removed;
  h.bus->AddListener(AllianceNotifications::REMOVE_ALLIANCE_MEMBER_REQUEST,
                     library::NotifyDelegate<int64_t, int64_t>([&](int64_t, int64_t pMember) { removed.push_back(pMember); }));
  auto* mate = Open(1002);
  ASSERT_NE(mate, nullptr);
  EXPECT_EQ(Text(mate, "KickState"), "Disabled");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*mate->gameObject(), "KickButton"));
  ASSERT_EQ(prompts->titles.size(), 1U);
  // With no buttons there is nothing to confirm, so this prompt cannot lead on to a removal as the
  // one for rank 5 does.
  EXPECT_TRUE(prompts->buttons.back().empty()) << "the missing-permission prompt has no answers";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*mate->gameObject(), "ChangeRankButton"));
  ASSERT_EQ(prompts->titles.size(), 2U) << "an equal rank is not changed";
  EXPECT_TRUE(prompts->buttons.back().empty());
  // Gives a wrongly opened rank window time to appear before the popup layer and the removals are
  // checked.
  PumpFrames(3);
  EXPECT_EQ(Top<PlayerProfileUI>("StackablePopup"), mate) << "no rank window";
  EXPECT_TRUE(removed.empty());
}

// Two contexts are in play: the view reads the id under "pid" from the panel above it and writes
// the player's values into the separate target. Positive ids are answered from `known`, negative
// ones from the display packages.
TEST_F(PlayerProfileUITest, TheValuesViewShowsProfilesOpponentsAndTheDefaultOpponent) {
  ASSERT_NO_FATAL_FAILURE(Start());
  engine::GameObject* panel = engine::GameObject::CreateUI("ProfilePanel");
  auto* context = panel->AddComponent<SceneModelContext>();
  auto* target = engine::GameObject::CreateUI("Target")->AddComponent<SceneModelContext>();
  engine::GameObject* object = engine::GameObject::CreateUI("ProfileView");  // a view binds to the context above it
  object->transform()->SetParent(panel->transform(), false);
  object->SetActive(false);
  auto* view = object->AddComponent<UIModelPlayerProfileValuesView>();
  view->PlayerIdKey = "pid";
  view->Target = target;
  object->SetActive(true);
  Settle(2);
  // Clears the target first, so that a value left by the previous id cannot pass for the new one,
  // then sets the id and lets the view react. Consecutive calls use different ids, so each one is
  // a change of the value.
  const auto show = [&](int64_t pId) {
    target->ClearValues();
    context->SetValue("pid", library::Value(pId));
    Settle(3);
    return Read<std::string>(target, "playerName");
  };
  EXPECT_EQ(show(2001), "Stranger");
  EXPECT_EQ(Read<std::string>(target, "playerCoord"), "X:5 Y:5");
  EXPECT_EQ(Read<int64_t>(target, "playerUserId"), 2001);
  EXPECT_EQ(show(-7), "Warlord");
  EXPECT_EQ(Read<std::string>(target, "playerCommanderBattleReplayImage"), "seven_replay");
  // There is no package for "-5", so the one for "-100" is used: its name NPC_DEFAULT reads
  // "Raider" and its icon is npc_icon. As it has no replay image, the placeholder name appears
  // instead.
  EXPECT_EQ(show(-5), "Raider") << "a missing package: the default opponent's";
  EXPECT_EQ(Read<std::string>(target, "playerCommanderBattleReplayImage"), "Commander_0_Unknown");
  EXPECT_EQ(Read<std::string>(target, "playerCommanderIcon"), "npc_icon");
  EXPECT_EQ(show(0), "Raider") << "no id: the fallback";
  EXPECT_EQ(show(-100), "Raider");

  // A player named like one of the game's texts (a leaderboard row's name): the row's label shows
  // the name as written; an opponent's name is the game's own text.
  testing::UseTexts({{"SQUAREBRACKETS_SYMBOL", "[{0}]"}, {"NPC_DEFAULT", "Raider"}, {"NPC_SEVEN", "Warlord"},
                     {"JOIN_AN_ALLIANCE_TEXT", "<hyperlink:JoinAlliance()>Join</hyperlink>"}});
  engine::GameObject* labelObject = engine::GameObject::CreateUI("PlayerNameLabel");
  // Below the target and not the panel, since the target is where the view writes playerName.
  labelObject->transform()->SetParent(target->transform(), false);
  labelObject->SetActive(false);
  auto* label = labelObject->AddComponent<UIModelLabelView>();
  label->Key = "playerName";
  label->TextComponent = labelObject->AddComponent<engine::Text>();
  labelObject->SetActive(true);
  EXPECT_EQ(show(4001), "JOIN_AN_ALLIANCE_TEXT");
  EXPECT_EQ(label->TextComponent->text(), "JOIN_AN_ALLIANCE_TEXT");
  EXPECT_EQ(show(-7), "Warlord");
  // The same label has to treat both kinds of name correctly in turn: the player's stays raw
  // although a text with that id exists, while NPC_SEVEN is resolved to "Warlord".
  EXPECT_EQ(label->TextComponent->text(), "Warlord");
}

}  // namespace
}  // namespace vyk::quillon::gametest
