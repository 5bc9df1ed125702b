// The managed member window over the real window stacks, the alliance service and the local
// server: rank sections, row values and rank rules, the throttled live refresh, and the actions on
// members the record lacks or on another alliance's list.

#include <gtest/gtest.h>

#include <map>

#include "platform/engine/Text.h"

#include "tests/support/UIProbe.h"

#include "platform/engine/Transform.h"

#include "binding/context/SceneModelContext.h"
#include "codec/tables/TableCodec.h"
#include "data/core/CommanderGameData.h"
#include "data/core/PrivilegeGameData.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Button.h"
#include "screens/alliance/AllianceMemberUI.h"
#include "screens/alliance/AllianceMemberUINew.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "social/alliance/AllianceNotifications.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/screens/alliance/AllianceScreensTestSupport.h"
#include "tests/social/SocialTestSupport.h"
#include "ui/windows/stack/WindowUISystemLoader.h"
#include "ui/windows/widgets/SpriteCollections.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
constexpr int64_t ME = 1001;

class ChatStub final : public engine::Cloneable<ChatStub, AshveldUI<ChatUIData>> {};

// Promotion from rank 4, demotion, kicking and the transfer of leadership from rank 5; a refresh
// every 2 seconds.
class MemberScreenData final : public testing::NullGameData {
 public:
  MemberScreenData() {
    data::PrivilegeGameDataStorage privilegeStorage;
    privilegeStorage.conditionByPrivilege.insert_or_assign("Promote_Members", std::string("Rank4+"));
    privilegeStorage.conditionByPrivilege.insert_or_assign("Demote_Members", std::string("Rank5+"));
    privilegeStorage.conditionByPrivilege.insert_or_assign("Kick_Members", std::string("Rank5+"));
    privilegeStorage.conditionByPrivilege.insert_or_assign("Transfer_Leadership", std::string("Rank5+"));
    privileges = PrivilegeGameData::Create(codec::EncodeTable(privilegeStorage));
    data::GameVariablesDataStorage variables;
    variables.PlayerVariableByName.insert_or_assign(
        "AllianceMemberRefreshRate",
        data::PlayerVariable("AllianceMemberRefreshRate", 1,
                             std::make_shared<data::BoostableLong>(2, std::vector<int32_t>{}, "")));
    gameVariables = std::make_shared<const GameVariablesGameData>(std::move(variables));
    data::AllianceGameDataStorage allianceStorage;
    allianceStorage.allianceRankNameStyleData = std::vector<data::RankNameStyleData>{AllianceGameData::MakeRankNameStyle(
        0, "plain", "STYLE0", {"RANK_NAME_5", "RANK_NAME_4", "RANK_NAME_3", "RANK_NAME_2", "RANK_NAME_1"})};
    alliance = std::make_shared<const AllianceGameData>(std::move(allianceStorage));
    commanders = GeneralsHeadshot();
  }
  std::shared_ptr<const CommanderGameData> Commander() const override { return commanders; }
  std::shared_ptr<const CommanderGameData> commanders;
  std::shared_ptr<const PrivilegeGameData> Privileges() const override { return privileges; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return gameVariables; }
  std::shared_ptr<const AllianceGameData> Alliance() const override { return alliance; }
  std::shared_ptr<const PrivilegeGameData> privileges;
  std::shared_ptr<const GameVariablesGameData> gameVariables;
  std::shared_ptr<const AllianceGameData> alliance;
};

class AllianceMemberUINewTest : public AllianceScreensFixture {
 protected:
  void SetUp() override {
    boundGameData = std::make_shared<MemberScreenData>();
    AllianceScreensFixture::SetUp();
    engine::SceneManager::RegisterScene("ChatUI", [](engine::Scene) {
      engine::GameObject::CreateUI("ChatUI")->AddComponent<ChatStub>();
    });
    container.BindInstance<ILevelConditionEvaluator>(std::make_shared<socialtest::RankConditions>());
    auto record = std::make_shared<playertest::TestUserRecord>();
    record->user = std::make_shared<UserInfo>(ME, "Me", 1);
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::shared_ptr<UserSharedData>(record));
  }
  void Open(int64_t pAllianceId = 42, std::shared_ptr<AllianceMemberUINewData> pData = nullptr) {
    localserver::SocialOptions options;
    options.allianceId = 42;
    options.members = {{ME, "Me", myRank, 10.0}, {1002, "Third", 3, 5.0}, {1003, firstName, 1, 1.0}, {1004, "Nobody", 0, 1.0}};
    options.otherAlliances = {{77, {"OTH", "Others"}}};
    StartServer(std::move(options));
    if (HasFatalFailure()) return;
    Stack()->OpenWindow(pData ? pData : std::make_shared<AllianceMemberUINewData>(pAllianceId));
    Pump([&] { return Top<AllianceMemberUINew>("HUD") != nullptr; }, 60);
    window = Top<AllianceMemberUINew>("HUD");
    ASSERT_NE(window, nullptr);
    PumpFrames(5);
  }
  std::vector<UIModelContextBase*> Rows(int32_t pRank) {
    return window->uiArrays[static_cast<size_t>(pRank - 1)]->GetItems<UIModelContextBase>();
  }
  bool HeaderShown(int32_t pRank) { return window->rankHeaders[static_cast<size_t>(pRank - 1)]->activeSelf(); }

  // A control of a row, pressed as a player would.
  static bool Press(UIModelContextBase* pRow, const char* pControl) {
    engine::Transform* found = pRow->transform()->Find(pControl);
    return found != nullptr && ::vyk::testing::UIProbe::Press(*found->gameObject(), "");
  }
  // One of a row's management controls (transfer, kick, change rank).
  static std::string Managing(const char* pControl) {
    return std::string(AllianceMemberUINew::MANAGE_CONTROLS) + "/" + pControl;
  }
  static bool PressManaging(UIModelContextBase* pRow, const char* pControl) { return Press(pRow, Managing(pControl).c_str()); }
  // Whether the row shows the management control (a hidden one cannot be pressed).
  static bool RowOffers(UIModelContextBase* pRow, const char* pControl) {
    engine::Transform* found = pRow->transform()->Find(Managing(pControl));
    return found != nullptr && found->gameObject()->activeInHierarchy();
  }
  // The manage toggle as the window shows it: the control that starts managing, and the one that
  // ends it; each pressed through the probe, then the frames its views take.
  bool StartManaging() {
    const bool pressed = ::vyk::testing::UIProbe::Press(*window->gameObject(), StartManagingPath());
    PumpFrames(2);
    return pressed;
  }
  bool EndManaging() {
    const bool pressed = ::vyk::testing::UIProbe::Press(*window->gameObject(), EndManagingPath());
    PumpFrames(2);
    return pressed;
  }
  static std::string StartManagingPath() {
    return std::string(AllianceMemberUINew::MANAGE_MODE) + "/False/" + AllianceMemberUINew::MANAGE_BUTTON;
  }
  static std::string EndManagingPath() {
    return std::string(AllianceMemberUINew::MANAGE_MODE) + "/True/" + AllianceMemberUINew::END_MANAGE_BUTTON;
  }
  static std::string PanelPath(const char* pControl) { return std::string("ChangeRankObject/") + pControl; }

  // The change-rank panel's control, shown, as the member's row's "ChangeRankButton" left it.
  bool PanelOffers(const char* pControl) {
    engine::Transform* found = window->ChangeRankObject->transform()->Find(pControl);
    return found != nullptr && found->gameObject()->activeInHierarchy();
  }

  void TearDown() override {
    TempSpriteSystem::ResetCollection();
    AllianceScreensFixture::TearDown();
  }

  AllianceMemberUINew* window = nullptr;
  std::string firstName = "First";
  int32_t myRank = 5;
};

TEST_F(AllianceMemberUINewTest, RanksFiveThreeAndOneShowTheirSectionsWithTheRankRules) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_TRUE(HeaderShown(5));
  EXPECT_FALSE(HeaderShown(4));
  EXPECT_TRUE(HeaderShown(3));
  EXPECT_FALSE(HeaderShown(2));
  EXPECT_TRUE(HeaderShown(1));
  ASSERT_EQ(Rows(3).size(), 1U);
  auto* third = Rows(3)[0];
  EXPECT_EQ(Read<int64_t>(third, "UserID"), 1002);
  EXPECT_EQ(Read<int64_t>(third, "AllianceID"), 42);
  EXPECT_EQ(Read<int32_t>(third, "Rank"), 3);
  EXPECT_TRUE(Read<bool>(third, "canPromote"));
  EXPECT_TRUE(Read<bool>(third, "canDemote"));
  EXPECT_TRUE(Read<bool>(third, "canKick"));
  // The row shows its member: the name and power labels and the level label.
  auto shown = [](UIModelContextBase* pRow, const char* pPart) {
    return pRow->transform()->Find(pPart)->gameObject()->GetComponent<engine::Text>()->text();
  };
  EXPECT_EQ(shown(third, "PlayerName"), Read<std::string>(third, "PlayerName"));
  EXPECT_EQ(shown(third, "Power"), Read<std::string>(third, "Power"));
  EXPECT_EQ(shown(third, "Level"), std::to_string(Read<int32_t>(third, "Level")));
  EXPECT_EQ(shown(third, "VIP"), std::to_string(Read<int32_t>(third, "VIP")));
  EXPECT_TRUE(Read<bool>(window->MainContext.Get(), "canManage"));
  EXPECT_EQ(Read<int32_t>(window->MainContext.Get(), "yourRank"), 5);
  EXPECT_EQ(window->WaitTime(), 2.0F);
  size_t rows = 0;
  for (int32_t rank = 1; rank <= 5; ++rank) rows += HeaderShown(rank) ? Rows(rank).size() : 0;
  EXPECT_EQ(rows, 3U) << "rank 0 has no section";

  // The manage controls turn the management mode, which its own object shows: out of it the
  // control that starts managing, in it the one that ends it.
  const auto mode = [&] { return ::vyk::testing::UIProbe::ShownStates(*window->transform(), "ManageMode"); };
  const auto shownIn = [&](const char* pState) {
    engine::Transform* state = window->transform()->Find(std::string("ManageMode/") + pState);
    std::string names;
    for (const engine::GameObject* child : ::vyk::testing::UIProbe::ShownChildren(*state)) names += child->name() + " ";
    return names;
  };
  PumpFrames(2);
  EXPECT_EQ(mode(), "False ");
  EXPECT_EQ(shownIn("False"), "ManageButton ");
  ASSERT_TRUE(StartManaging());
  EXPECT_EQ(mode(), "True ");
  EXPECT_EQ(shownIn("True"), "EndManageButton ");
  EXPECT_FALSE(::vyk::testing::UIProbe::Press(*window->gameObject(), StartManagingPath())) << "hidden while managing";
  // Ending the management closes the change-rank panel a row opened: its controls go with it.
  ASSERT_TRUE(PressManaging(third, AllianceMemberUINew::CHANGE_RANK_BUTTON));
  PumpFrames(2);
  ASSERT_TRUE(PanelOffers(AllianceMemberUINew::PROMOTE_BUTTON));
  ASSERT_TRUE(EndManaging());
  EXPECT_EQ(mode(), "False ");
  EXPECT_FALSE(window->ChangeRankObject->activeSelf());
  EXPECT_FALSE(::vyk::testing::UIProbe::Press(*window->gameObject(), PanelPath(AllianceMemberUINew::PROMOTE_BUTTON)));
  PumpFrames(3);
  EXPECT_TRUE(Sent("PromoteAllianceMemberNetRequest").empty());
}

TEST_F(AllianceMemberUINewTest, ChangesInOneFrameApplyOnceAndTheGateWaitsTheRefreshRate) {
  ASSERT_NO_FATAL_FAILURE(Open());
  auto container = h.dataCenter->GetDataContainer<AllianceSharedData>(AllianceSharedData::KEY);
  for (int i = 0; i < 3; ++i) container->NotifyChange();
  EXPECT_EQ(window->PendingCount(), 3U);
  h.Frame();
  EXPECT_EQ(window->PendingCount(), 0U) << "cut to the newest and applied";
  EXPECT_FALSE(window->CanUpdate());
  container->NotifyChange();
  for (int i = 0; i < 10; ++i) h.Frame();  // about one second
  EXPECT_EQ(window->PendingCount(), 1U) << "the gate is shut";
  Pump([&] { return window->PendingCount() == 0U; }, 40);
  EXPECT_EQ(window->PendingCount(), 0U) << "opened again after the refresh rate";
}

TEST_F(AllianceMemberUINewTest, AMemberTheRecordLacksIsNeitherPromotedNorKicked) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The change-rank panel opens on member 1002, who then leaves: the record no longer has them
  // while their row is still shown (the refresh waits its turn).
  auto third = Rows(3);
  ASSERT_EQ(third.size(), 1U);
  ASSERT_TRUE(StartManaging());
  ASSERT_TRUE(PressManaging(third[0], "ChangeRankButton"));
  auto record = std::dynamic_pointer_cast<AllianceSharedDataInternal>(h.dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY));
  ASSERT_NE(record, nullptr);
  record->RemoveMember(1002);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), PanelPath("PromoteButton")));
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), PanelPath("DemoteButton")));
  ASSERT_TRUE(PressManaging(third[0], "KickButton"));
  PumpFrames(3);
  EXPECT_TRUE(Sent("PromoteAllianceMemberNetRequest").empty());
  EXPECT_TRUE(prompts->titles.empty());

  // A member it has: the kick asks, then raises the removal.
  int64_t removed = 0;
  h.bus->AddListener(AllianceNotifications::REMOVE_ALLIANCE_MEMBER_REQUEST,
                     library::NotifyDelegate<int64_t, int64_t>([&](int64_t, int64_t pMember) { removed = pMember; }));
  const auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1U);
  ASSERT_TRUE(PressManaging(rows[0], "KickButton"));
  ASSERT_EQ(prompts->titles.size(), 1U);
  EXPECT_EQ(removed, 0) << "only the confirmation removes";
  ASSERT_TRUE(prompts->Answer(GamePromptButtonType::Positive));
  EXPECT_EQ(removed, 1003);
}

TEST_F(AllianceMemberUINewTest, AnotherAlliancesListKeepsItsMembersWhenTheOwnRecordChanges) {
  auto made = std::make_shared<AllianceInfo>();
  made->AllianceId = 77;
  std::shared_ptr<const AllianceInfo> info = made;
  auto members = std::make_shared<const AllianceMemberUINewData::MemberList>(AllianceMemberUINewData::MemberList{
      std::make_shared<AllianceMemberInfo>(7001, "Foreign", 0, library::Point2D{}, 1, 0, 10, 0, 0, 4, false)});
  ASSERT_NO_FATAL_FAILURE(Open(77, std::make_shared<AllianceMemberUINewData>(info, members)));
  EXPECT_FALSE(Read<bool>(window->MainContext.Get(), "canManage"));
  std::vector<int64_t> before;
  for (int32_t rank = 1; rank <= 5; ++rank) {
    if (!HeaderShown(rank)) continue;
    for (auto* row : Rows(rank)) before.push_back(Read<int64_t>(row, "UserID"));
  }
  // The player's own record changes: the listed alliance's rows are refreshed from it (or not).
  h.dataCenter->GetDataContainer<AllianceSharedData>(AllianceSharedData::KEY)->NotifyChange();
  ASSERT_TRUE(Pump([&] { return window->PendingCount() == 0U; }, 60));
  PumpFrames(2);
  std::vector<int64_t> after;
  for (int32_t rank = 1; rank <= 5; ++rank) {
    if (!HeaderShown(rank)) continue;
    for (auto* row : Rows(rank)) after.push_back(Read<int64_t>(row, "UserID"));
  }
  EXPECT_EQ(before, (std::vector<int64_t>{7001}));
  EXPECT_EQ(after, before);
  EXPECT_EQ(std::find(after.begin(), after.end(), ME), after.end()) << "not the player's own members";
}

TEST(AllianceMemberUINewText, LocIdWildcardsTakeTheirTexts) {
  testing::UseTexts({{"A", "alpha"}, {"\u00e9", "e-acute"}, {"}", "brace"}});
  EXPECT_EQ(AllianceMemberUINew::ProccessWildcardLoc("x{LocID:A}y"), "xalphay");
  EXPECT_EQ(AllianceMemberUINew::ProccessWildcardLoc("<{LocID:}>"), "<>") << "the empty id reads empty";
  EXPECT_EQ(AllianceMemberUINew::ProccessWildcardLoc("{LocID:AB}"), "{LocID:AB}") << "at most one character";
  EXPECT_EQ(AllianceMemberUINew::ProccessWildcardLoc("{LocID:A"), "{LocID:A");
  EXPECT_EQ(AllianceMemberUINew::ProccessWildcardLoc("plain"), "plain");
  EXPECT_EQ(AllianceMemberUINew::ProccessWildcardLoc("{LocID:\u00e9}"), "e-acute") << "one character, of two bytes";
  EXPECT_EQ(AllianceMemberUINew::ProccessWildcardLoc("{LocID:}}"), "brace") << "the one character is taken when it can be";
  EXPECT_EQ(AllianceMemberUINew::ProccessWildcardLoc("{LocID:\n}"), "{LocID:\n}") << "a line break is no character of it";
}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// The rank-panel window: ranks 5, 3 and 1 fill the first three panels; rank 0 is nowhere.
TEST_F(AllianceMemberUINewTest, TheRankPanelWindowFillsItsFirstPanelsWithTheRanksPresent) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Stack()->OpenWindow(std::make_shared<AllianceMemberUIData>(42));
  Pump([&] { return Top<AllianceMemberUI>("HUD") != nullptr; }, 60);
  auto* panels = Top<AllianceMemberUI>("HUD");
  ASSERT_NE(panels, nullptr);
  PumpFrames(5);
  ASSERT_EQ(panels->Panels.size(), 5U);
  std::vector<int32_t> ranks;
  for (const auto& panel : panels->Panels) {
    if (panel.HeaderRoot->activeSelf()) ranks.push_back(panel.Rank);
  }
  EXPECT_EQ(ranks, (std::vector<int32_t>{5, 3, 1}));
  ASSERT_TRUE(panels->Panels[1].Items);
  ASSERT_EQ(panels->Panels[1].Items->ItemList.size(), 1U);
  EXPECT_EQ(panels->Panels[1].Items->ItemList[0]->Member()->UserId, 1002);
  EXPECT_EQ(Read<int32_t>(panels->Panels[1].Items->ItemList[0]->ModelContext.Get(), "Rank"), 3);
  const auto members = AllianceMemberUI::GetMembersOfRank(
      {std::make_shared<AllianceMemberInfo>(1, "P", 0, library::Point2D{}, 1, 0, 1, 0, 0, 2, true),
       std::make_shared<AllianceMemberInfo>(2, "Q", 0, library::Point2D{}, 1, 0, 1, 0, 0, 2, false)},
      2);
  ASSERT_EQ(members.size(), 1U) << "pending members are left out";
  EXPECT_EQ(members[0]->UserId, 2);
}

// A row's change-rank control opens the panel on its member; the panel's promote and demote
// controls ask for the member's rank plus or minus one.
TEST_F(AllianceMemberUINewTest, TheChangeRankPanelOpensOnTheRowsMemberAndItsControlsChangeTheRank) {
  allianceConditions = std::make_shared<socialtest::RankConditions>();
  testing::UseTexts({{"HEADER_NAME_TEXT", "{0}"}});
  // The head shots the window stacks' sprite collections hold.
  engine::GameObject* stacks = ::vyk::testing::UIProbe::Find(WindowStacksScene::SCENE_NAME);
  auto* holder = stacks != nullptr ? stacks->GetComponent<SpriteCollectionHolder>() : nullptr;
  ASSERT_NE(holder, nullptr) << "the window stacks' sprite collections";
  auto headshots = std::make_shared<SpriteCollection>();
  headshots->assetName = "HeadshotSprites";
  headshots->collectionName = "Headshots";
  headshots->collection = {"head_general", "head_scout"};
  holder->SetCollections({headshots});
  ASSERT_NO_FATAL_FAILURE(Open());
  auto rows = Rows(3);
  ASSERT_EQ(rows.size(), 1U);
  // Each row shows its member's commander by its head shot.
  EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(*rows[0]->transform(), AllianceMemberUINew::HEAD_SHOT_IMAGE), "head_general");
  EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(*Rows(1)[0]->transform(), AllianceMemberUINew::HEAD_SHOT_IMAGE), "head_general");
  ASSERT_TRUE(StartManaging());
  ASSERT_TRUE(PressManaging(rows[0], "ChangeRankButton"));
  ASSERT_TRUE(window->ChangeRankObject->activeSelf());
  EXPECT_EQ(Read<int64_t>(window->TargetContext.Get(), "UserID"), 1002);
  // The open panel names the member it acts on, and another row's control turns it to that row's.
  const auto panelName = [this] {
    engine::Transform* label = window->ChangeRankObject->transform()->Find("PlayerName");
    auto* text = label != nullptr ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("(no label)");
  };
  PumpFrames(2);
  EXPECT_EQ(panelName(), "Third");
  EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(*window->ChangeRankObject->transform(), AllianceMemberUINew::HEAD_SHOT_IMAGE), "head_general")
      << "the panel shows its member's head shot";
  ASSERT_TRUE(PressManaging(Rows(1)[0], "ChangeRankButton"));
  PumpFrames(2);
  EXPECT_EQ(panelName(), "First");
  ASSERT_TRUE(PressManaging(rows[0], "ChangeRankButton"));
  PumpFrames(2);
  EXPECT_EQ(panelName(), "Third");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), PanelPath("PromoteButton")));
  ASSERT_TRUE(Pump([&] { return !Sent("PromoteAllianceMemberNetRequest").empty(); }, 120));
  const auto rank = [this] {
    return h.dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY)->GetMemberInfo(1002)->Rank;
  };
  EXPECT_EQ(rank(), 4);
  PumpFrames(10);
  rows = Rows(4);
  ASSERT_EQ(rows.size(), 1U) << "the member moved up a section";
  ASSERT_TRUE(PressManaging(rows[0], "ChangeRankButton"));
  PumpFrames(2);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), PanelPath("DemoteButton")));
  ASSERT_TRUE(Pump([&] { return Sent("PromoteAllianceMemberNetRequest").size() == 2; }, 120));
  EXPECT_EQ(rank(), 3);
}

// The panel offers a promotion and a demotion only where the rank rules allow them for its member
// (promotion from rank 4 on, demotion from rank 5 on, both only below the player's own rank) and
// the rank they lead to is one the player may give (above none, below the player's own); a
// control it does not offer cannot be pressed.
struct RankControlsCase {
  const char* what;
  int32_t myRank;
  int32_t memberRank;  // the section whose first row's control opens the panel
  bool promote;
  bool demote;
};

void PrintTo(const RankControlsCase& pCase, std::ostream* pOut) { *pOut << pCase.what; }

class AllianceMemberUINewRankControlsTest : public AllianceMemberUINewTest, public ::testing::WithParamInterface<RankControlsCase> {};

TEST_P(AllianceMemberUINewRankControlsTest, ThePanelOffersOnlyTheRankChangesTheRulesAllow) {
  const RankControlsCase& c = GetParam();
  allianceConditions = std::make_shared<socialtest::RankConditions>();
  myRank = c.myRank;
  ASSERT_NO_FATAL_FAILURE(Open());
  const auto rows = Rows(c.memberRank);
  ASSERT_FALSE(rows.empty());
  ASSERT_TRUE(StartManaging());
  // The row offers the panel only where it has something to offer.
  ASSERT_EQ(PressManaging(rows[0], "ChangeRankButton"), c.promote || c.demote);
  if (!c.promote && !c.demote) {
    PumpFrames(3);
    EXPECT_FALSE(window->ChangeRankObject->activeSelf());
    EXPECT_TRUE(Sent("PromoteAllianceMemberNetRequest").empty());
    return;
  }
  PumpFrames(2);
  ASSERT_TRUE(window->ChangeRankObject->activeSelf());
  EXPECT_EQ(PanelOffers(AllianceMemberUINew::PROMOTE_BUTTON), c.promote);
  EXPECT_EQ(PanelOffers(AllianceMemberUINew::DEMOTE_BUTTON), c.demote);
  for (const auto& [control, offered] : {std::pair{AllianceMemberUINew::PROMOTE_BUTTON, c.promote},
                                         std::pair{AllianceMemberUINew::DEMOTE_BUTTON, c.demote}}) {
    if (offered) continue;
    EXPECT_FALSE(::vyk::testing::UIProbe::Press(*window->ChangeRankObject.Get(), control)) << control << " is not offered";
  }
  PumpFrames(3);
  EXPECT_TRUE(Sent("PromoteAllianceMemberNetRequest").empty()) << "a control not offered sends nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AllianceMemberUINewRankControlsTest,
    ::testing::Values(RankControlsCase{"TheLeadersOwnRow", 5, 5, false, false}, RankControlsCase{"ALeaderOnRankThree", 5, 3, true, true},
                      RankControlsCase{"RankFourOnRankOneMayOnlyPromote", 4, 1, true, false},
                      RankControlsCase{"ALeaderMayNotDemoteRankOneToNone", 5, 1, true, false},
                      RankControlsCase{"RankFourMayNotPromoteRankThreeToItsOwnRank", 4, 3, false, false},
                      RankControlsCase{"RankFoursOwnRow", 4, 4, false, false}),
    [](const ::testing::TestParamInfo<RankControlsCase>& pInfo) { return std::string(pInfo.param.what); });

// A row's management controls are offered only while the window manages, each while its own
// rank rule allows it: the kick by "canKick" (kicking from rank 5 on, below the player's rank),
// the change-rank panel by a rank change the player may make, the transfer on another member's
// row while the player holds its privilege (rank 5). A control not offered cannot be pressed and
// does nothing.
struct RowControlsCase {
  const char* what;
  int32_t myRank;
  int32_t memberRank;  // the section whose first row is looked at
  int managePresses;   // presses of the manage toggle, as the window shows it
  bool transfer;
  bool kick;
  bool changeRank;
};

void PrintTo(const RowControlsCase& pCase, std::ostream* pOut) { *pOut << pCase.what; }

class AllianceMemberUINewRowControlsTest : public AllianceMemberUINewTest, public ::testing::WithParamInterface<RowControlsCase> {};

TEST_P(AllianceMemberUINewRowControlsTest, ARowOffersItsManagementOnlyInTheManagementModeAndByItsRankRules) {
  const RowControlsCase& c = GetParam();
  myRank = c.myRank;
  ASSERT_NO_FATAL_FAILURE(Open());
  for (int press = 0; press < c.managePresses; ++press) {
    ASSERT_TRUE(press % 2 == 0 ? StartManaging() : EndManaging()) << "press " << press;
  }
  const auto rows = Rows(c.memberRank);
  ASSERT_FALSE(rows.empty());
  UIModelContextBase* row = rows[0];
  EXPECT_EQ(RowOffers(row, AllianceMemberUINew::TRANSFER_BUTTON), c.transfer);
  EXPECT_EQ(RowOffers(row, AllianceMemberUINew::KICK_BUTTON), c.kick);
  EXPECT_EQ(RowOffers(row, AllianceMemberUINew::CHANGE_RANK_BUTTON), c.changeRank);
  // The member control is the row's in every mode.
  EXPECT_TRUE(row->transform()->Find(AllianceMemberUINew::MEMBER_BUTTON)->gameObject()->activeInHierarchy());
  // What is not offered cannot be pressed: no prompt, no panel.
  size_t prompted = 0;
  for (const auto& [control, offered] : {std::pair{AllianceMemberUINew::TRANSFER_BUTTON, c.transfer},
                                         std::pair{AllianceMemberUINew::KICK_BUTTON, c.kick}}) {
    EXPECT_EQ(PressManaging(row, control), offered) << control;
    if (offered) ++prompted;
  }
  EXPECT_EQ(PressManaging(row, AllianceMemberUINew::CHANGE_RANK_BUTTON), c.changeRank);
  PumpFrames(2);
  EXPECT_EQ(prompts->titles.size(), prompted);
  EXPECT_EQ(window->ChangeRankObject->activeSelf(), c.changeRank);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AllianceMemberUINewRowControlsTest,
    ::testing::Values(RowControlsCase{"OutOfTheManagementModeNothing", 5, 3, 0, false, false, false},
                      RowControlsCase{"ALeaderManagingRankThreeGetsAll", 5, 3, 1, true, true, true},
                      RowControlsCase{"ALeaderManagingRankOneGetsAll", 5, 1, 1, true, true, true},
                      RowControlsCase{"TheLeadersOwnRowOffersNothing", 5, 5, 1, false, false, false},
                      RowControlsCase{"AViceLeaderOnRankOneMayOnlyChangeTheRank", 4, 1, 1, false, false, true},
                      RowControlsCase{"ASeniorMemberOnRankOneMayDoNothing", 3, 1, 1, false, false, false},
                      RowControlsCase{"TheSecondPressEndsTheManagement", 5, 3, 2, false, false, false}),
    [](const ::testing::TestParamInfo<RowControlsCase>& pInfo) { return std::string(pInfo.param.what); });

// The panel's controls ask for the member's rank plus or minus one; the alliance service sends
// the rank asked for.
struct RankSentCase {
  const char* what;
  int32_t myRank;
  int32_t memberRank;
  const char* control;
  int64_t sentRank;
};

void PrintTo(const RankSentCase& pCase, std::ostream* pOut) { *pOut << pCase.what; }

class AllianceMemberUINewRankSentTest : public AllianceMemberUINewTest, public ::testing::WithParamInterface<RankSentCase> {};

TEST_P(AllianceMemberUINewRankSentTest, ThePanelsControlSendsTheRankItOffers) {
  const RankSentCase& c = GetParam();
  myRank = c.myRank;
  ASSERT_NO_FATAL_FAILURE(Open());
  const auto rows = Rows(c.memberRank);
  ASSERT_FALSE(rows.empty());
  const int64_t member = Read<int64_t>(rows[0], "UserID");
  ASSERT_TRUE(StartManaging());
  ASSERT_TRUE(PressManaging(rows[0], AllianceMemberUINew::CHANGE_RANK_BUTTON));
  PumpFrames(2);
  ASSERT_TRUE(PanelOffers(c.control));
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), PanelPath(c.control)));
  ASSERT_TRUE(Pump([&] { return !Sent("PromoteAllianceMemberNetRequest").empty(); }, 120));
  const auto sent = Sent("PromoteAllianceMemberNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["allianceId"].get<int64_t>(), 42);
  EXPECT_EQ(sent[0]["targetMemberId"].get<int64_t>(), member);
  EXPECT_EQ(sent[0]["targetRank"].get<int64_t>(), c.sentRank);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AllianceMemberUINewRankSentTest,
    ::testing::Values(RankSentCase{"ALeaderPromotesRankOne", 5, 1, AllianceMemberUINew::PROMOTE_BUTTON, 2},
                      RankSentCase{"ALeaderDemotesRankThree", 5, 3, AllianceMemberUINew::DEMOTE_BUTTON, 2},
                      RankSentCase{"ALeaderPromotesRankThree", 5, 3, AllianceMemberUINew::PROMOTE_BUTTON, 4},
                      RankSentCase{"AViceLeaderPromotesRankOne", 4, 1, AllianceMemberUINew::PROMOTE_BUTTON, 2}),
    [](const ::testing::TestParamInfo<RankSentCase>& pInfo) { return std::string(pInfo.param.what); });

// On another alliance's list the window offers nothing of managing, whatever the rows' rank
// rules say (they are the player's rank against the member's): the manage toggle is not shown,
// no row shows its management controls, and nothing can be pressed or is sent.
TEST_F(AllianceMemberUINewTest, AnotherAlliancesListOffersNoManagementAndSendsNothing) {
  auto made = std::make_shared<AllianceInfo>();
  made->AllianceId = 77;
  std::shared_ptr<const AllianceInfo> info = made;
  auto members = std::make_shared<const AllianceMemberUINewData::MemberList>(AllianceMemberUINewData::MemberList{
      std::make_shared<AllianceMemberInfo>(7001, "Foreign", 0, library::Point2D{}, 1, 0, 10, 0, 0, 3, false)});
  ASSERT_NO_FATAL_FAILURE(Open(77, std::make_shared<AllianceMemberUINewData>(info, members)));
  ASSERT_EQ(Rows(3).size(), 1U);
  UIModelContextBase* row = Rows(3)[0];
  ASSERT_TRUE(Read<bool>(row, "canKick")) << "the rank rules alone would allow it";
  PumpFrames(2);
  EXPECT_FALSE(window->transform()->Find(AllianceMemberUINew::MANAGE_MODE)->gameObject()->activeInHierarchy());
  EXPECT_FALSE(StartManaging()) << "the manage toggle is not offered";
  EXPECT_EQ(Read<bool>(window->MainContext.Get(), "manageState"), false);
  for (const char* control : {AllianceMemberUINew::TRANSFER_BUTTON, AllianceMemberUINew::KICK_BUTTON,
                              AllianceMemberUINew::CHANGE_RANK_BUTTON}) {
    EXPECT_FALSE(RowOffers(row, control)) << control;
    EXPECT_FALSE(PressManaging(row, control)) << control;
  }
  PumpFrames(3);
  EXPECT_TRUE(prompts->titles.empty());
  EXPECT_FALSE(window->ChangeRankObject->activeSelf());
  EXPECT_TRUE(Sent("TransformAllianceLeaderNetRequest").empty());
  EXPECT_TRUE(Sent("PromoteAllianceMemberNetRequest").empty());
}

// The transfer of leadership on the player's own list: the prompt's confirmation hands the lead
// to the row's member. Once the player's alliance is another one (the record changed while the
// list was open), the list's members are another alliance's: a transfer prompt open then sends
// nothing when confirmed, and the controls still shown neither ask nor send.
TEST_F(AllianceMemberUINewTest, ManagementActsOnlyOnMembersOfThePlayersOwnAlliance) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(StartManaging());
  const auto third = Rows(3);
  ASSERT_EQ(third.size(), 1U);
  ASSERT_TRUE(PressManaging(third[0], AllianceMemberUINew::TRANSFER_BUTTON));
  ASSERT_EQ(prompts->titles.size(), 1U);
  ASSERT_TRUE(prompts->Answer(GamePromptButtonType::Positive));
  ASSERT_TRUE(Pump([&] { return !Sent("TransformAllianceLeaderNetRequest").empty(); }, 120));
  const auto sent = Sent("TransformAllianceLeaderNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["allianceId"].get<int64_t>(), 42);
  EXPECT_EQ(sent[0]["targetMemberId"].get<int64_t>(), 1002);

  ASSERT_TRUE(PressManaging(third[0], AllianceMemberUINew::TRANSFER_BUTTON));
  ASSERT_EQ(prompts->titles.size(), 2U);
  auto record = std::dynamic_pointer_cast<AllianceSharedDataInternal>(h.dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY));
  ASSERT_NE(record, nullptr);
  auto other = std::make_shared<AllianceInfo>(*record->MyAllianceInfo());
  other->AllianceId = 43;
  record->ReceiveMyAllianceInfo(other);
  ASSERT_TRUE(prompts->Answer(GamePromptButtonType::Positive));
  PumpFrames(5);
  EXPECT_EQ(Sent("TransformAllianceLeaderNetRequest").size(), 1U) << "the list is no longer the player's alliance's";
  // The window refreshes at its own pace; until then its controls are still shown.
  ASSERT_TRUE(PressManaging(third[0], AllianceMemberUINew::TRANSFER_BUTTON));
  ASSERT_TRUE(PressManaging(third[0], AllianceMemberUINew::KICK_BUTTON));
  EXPECT_EQ(prompts->titles.size(), 2U) << "neither the transfer nor the kick asks";
  ASSERT_TRUE(PressManaging(third[0], AllianceMemberUINew::CHANGE_RANK_BUTTON));
  PumpFrames(2);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), PanelPath(AllianceMemberUINew::PROMOTE_BUTTON)));
  PumpFrames(5);
  EXPECT_TRUE(Sent("PromoteAllianceMemberNetRequest").empty());
  EXPECT_EQ(Sent("TransformAllianceLeaderNetRequest").size(), 1U);
}

// A confirmed kick and a confirmed hand-over reach the server, and the list follows what the
// server then announces: the kicked member's row goes, the new leader's row moves to the leader's
// section and the player's own to rank 4, where it manages no more.
TEST_F(AllianceMemberUINewTest, AConfirmedKickAndHandOverChangeTheListAsTheServerAnnouncesThem) {
  testing::UseTexts({{"HEADER_NAME_TEXT", "{0}"}});
  allianceConditions = std::make_shared<socialtest::RankConditions>();
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(StartManaging());
  const auto names = [&](int32_t pRank) {
    std::string out;
    if (!HeaderShown(pRank)) return out;
    for (UIModelContextBase* row : Rows(pRank)) {
      out += row->transform()->Find("PlayerName")->gameObject()->GetComponent<engine::Text>()->text() + " ";
    }
    return out;
  };
  ASSERT_EQ(names(1), firstName + " ");
  ASSERT_TRUE(PressManaging(Rows(1)[0], AllianceMemberUINew::KICK_BUTTON));
  ASSERT_TRUE(prompts->Answer(GamePromptButtonType::Positive));
  ASSERT_TRUE(Pump([&] { return !HeaderShown(1); }, 120)) << names(1);
  ASSERT_EQ(Sent("RemoveAllianceMemberNetRequest").size(), 1U);
  EXPECT_EQ(Sent("RemoveAllianceMemberNetRequest")[0]["targetMemberId"].get<int64_t>(), 1003);
  EXPECT_EQ(names(3), "Third ");

  // The refreshed list is still being managed.
  ASSERT_TRUE(PressManaging(Rows(3)[0], AllianceMemberUINew::TRANSFER_BUTTON));
  ASSERT_TRUE(prompts->Answer(GamePromptButtonType::Positive));
  ASSERT_TRUE(Pump([&] { return names(5) == "Third " && names(4) == "Me "; }, 120)) << names(5) << "/" << names(4);
  EXPECT_FALSE(HeaderShown(3));
  EXPECT_EQ(Read<int32_t>(window->MainContext.Get(), "yourRank"), 4);
}

// The open panel follows its member's row: once the player's own rank falls to 4, the member of
// rank 3 may be neither demoted (from rank 5 on) nor promoted (to the player's own rank).
TEST_F(AllianceMemberUINewTest, ThePanelsControlsFollowTheRulesWhenThePlayersRankChanges) {
  allianceConditions = std::make_shared<socialtest::RankConditions>();
  ASSERT_NO_FATAL_FAILURE(Open());
  const auto rows = Rows(3);
  ASSERT_EQ(rows.size(), 1U);
  ASSERT_TRUE(StartManaging());
  ASSERT_TRUE(PressManaging(rows[0], "ChangeRankButton"));
  PumpFrames(2);
  ASSERT_TRUE(PanelOffers(AllianceMemberUINew::PROMOTE_BUTTON));
  ASSERT_TRUE(PanelOffers(AllianceMemberUINew::DEMOTE_BUTTON));
  auto record = std::dynamic_pointer_cast<AllianceSharedDataInternal>(h.dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY));
  ASSERT_NE(record, nullptr);
  record->UpdateMemberRank(ME, 4);
  h.dataCenter->GetDataContainer<AllianceSharedData>(AllianceSharedData::KEY)->NotifyChange();
  ASSERT_TRUE(Pump([&] { return window->PendingCount() == 0U; }, 60));
  PumpFrames(2);
  ASSERT_TRUE(window->ChangeRankObject->activeSelf()) << "the member still stands below the player";
  EXPECT_FALSE(PanelOffers(AllianceMemberUINew::PROMOTE_BUTTON));
  EXPECT_FALSE(PanelOffers(AllianceMemberUINew::DEMOTE_BUTTON));
}

// Another player's name reaches the row and the kick prompt as text: its mark-up is not live. The
// prompt's own texts take the texts their "{LocID:X}" references name; a name never does.
TEST_F(AllianceMemberUINewTest, AMembersNameWithAColourTagIsShownAsTextInTheRowAndTheKickPrompt) {
  firstName = "<color=red>First</color>{LocID:W}";
  testing::UseTexts({{"HEADER_NAME_TEXT", "{0}"},
                     {"KICK_CONFIRM_TITLE", "Kick{LocID:W}{LocID:}"},
                     {"KICK_CONFIRM_TEXT", "{LocID:Q}Kick {0}?"},
                     {"W", "!"},
                     {"Q", "Sure? "}});
  ASSERT_NO_FATAL_FAILURE(Open());
  const auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1U);
  const std::string shown = Read<std::string>(rows[0], "PlayerName");
  EXPECT_EQ(shown.find("<color"), std::string::npos) << shown;
  EXPECT_NE(shown.find("color=red>First"), std::string::npos) << shown;
  ASSERT_TRUE(StartManaging());
  ASSERT_TRUE(PressManaging(rows[0], "KickButton"));
  ASSERT_EQ(prompts->contents.size(), 1U);
  EXPECT_EQ(prompts->contents[0].find("<color"), std::string::npos) << prompts->contents[0];
  EXPECT_NE(prompts->contents[0].find("First"), std::string::npos) << prompts->contents[0];
  EXPECT_EQ(prompts->titles[0], "Kick!" + GameText::Get("")) << "an empty reference takes the empty id's text";
  EXPECT_EQ(prompts->contents[0].rfind("Sure? Kick ", 0), 0U) << prompts->contents[0];
  EXPECT_NE(prompts->contents[0].find("First<\xE2\x81\xA0/color>{LocID:W}?"), std::string::npos)
      << "the name is formatted in after the references are replaced: " << prompts->contents[0];
}

// Each shown rank section's header names its rank as the alliance's rank style names it, the
// rank's number put into the text.
TEST_F(AllianceMemberUINewTest, EachRankSectionsHeaderNamesItsRank) {
  testing::UseTexts({{"RANK_NAME_5", "Leader"}, {"RANK_NAME_4", "Officer"}, {"RANK_NAME_3", "Captain R{0}"},
                     {"RANK_NAME_2", "Sergeant"}, {"RANK_NAME_1", "Recruit"}});
  ASSERT_NO_FATAL_FAILURE(Open());
  // The members hold the ranks 5, 3 and 1: those sections show.
  const std::map<int32_t, std::string> names{{5, "Leader"}, {3, "Captain R3"}, {1, "Recruit"}};
  for (const auto& [rank, name] : names) {
    SCOPED_TRACE(rank);
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), "RankHeader" + std::to_string(rank) + "/RankName"), name);
  }
  EXPECT_TRUE(HeaderShown(3));
  EXPECT_FALSE(HeaderShown(4)) << "a rank without members hides its header";
}

}  // namespace
}  // namespace vyk::quillon::gametest
