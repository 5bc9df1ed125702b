// The managed member window over the real window stacks, the alliance service and the local
// server: rank sections, row values and rank rules, the throttled live refresh, and the actions on
// members the record lacks or on another alliance's list.

#include <gtest/gtest.h>

#include "platform/engine/Text.h"

#include "tests/support/UIProbe.h"

#include "platform/engine/Transform.h"

#include "binding/context/SceneModelContext.h"
#include "codec/tables/TableCodec.h"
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

namespace vyk::quillon::gametest {
namespace {

using library::Value;
constexpr int64_t ME = 1001;

class ChatStub final : public engine::Cloneable<ChatStub, AshveldUI<ChatUIData>> {};

// Promotion from rank 4, demotion and kicking from rank 5; a refresh every 2 seconds.
class MemberScreenData final : public testing::NullGameData {
 public:
  MemberScreenData() {
    data::PrivilegeGameDataStorage privilegeStorage;
    privilegeStorage.conditionByPrivilege.insert_or_assign("Promote_Members", std::string("Rank4+"));
    privilegeStorage.conditionByPrivilege.insert_or_assign("Demote_Members", std::string("Rank5+"));
    privilegeStorage.conditionByPrivilege.insert_or_assign("Kick_Members", std::string("Rank5+"));
    privileges = PrivilegeGameData::Create(codec::EncodeTable(privilegeStorage));
    data::GameVariablesDataStorage variables;
    variables.PlayerVariableByName.insert_or_assign(
        "AllianceMemberRefreshRate",
        data::PlayerVariable("AllianceMemberRefreshRate", 1,
                             std::make_shared<data::BoostableLong>(2, std::vector<int32_t>{}, "")));
    gameVariables = std::make_shared<const GameVariablesGameData>(std::move(variables));
    alliance = std::make_shared<const AllianceGameData>(data::AllianceGameDataStorage{});
  }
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

  // The change-rank panel's control, shown, as the member's row's "ChangeRankButton" left it.
  bool PanelOffers(const char* pControl) {
    engine::Transform* found = window->ChangeRankObject->transform()->Find(pControl);
    return found != nullptr && found->gameObject()->activeInHierarchy();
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
  EXPECT_TRUE(Read<bool>(window->MainContext.Get(), "canManage"));
  EXPECT_EQ(Read<int32_t>(window->MainContext.Get(), "yourRank"), 5);
  EXPECT_EQ(window->WaitTime(), 2.0F);
  size_t rows = 0;
  for (int32_t rank = 1; rank <= 5; ++rank) rows += HeaderShown(rank) ? Rows(rank).size() : 0;
  EXPECT_EQ(rows, 3U) << "rank 0 has no section";

  // The manage control turns the management mode, which its own object shows.
  const auto mode = [&] { return ::vyk::testing::UIProbe::ShownStates(*window->transform(), "ManageMode"); };
  PumpFrames(2);
  EXPECT_EQ(mode(), "False ");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "ManageButton"));
  PumpFrames(2);
  EXPECT_EQ(mode(), "True ");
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
  ASSERT_TRUE(Press(third[0], "ChangeRankButton"));
  auto record = std::dynamic_pointer_cast<AllianceSharedDataInternal>(h.dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY));
  ASSERT_NE(record, nullptr);
  record->RemoveMember(1002);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "ChangeRankObject/PromoteButton"));
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "ChangeRankObject/DemoteButton"));
  ASSERT_TRUE(Press(third[0], "KickButton"));
  PumpFrames(3);
  EXPECT_TRUE(Sent("PromoteAllianceMemberNetRequest").empty());
  EXPECT_TRUE(prompts->titles.empty());

  // A member it has: the kick asks, then raises the removal.
  int64_t removed = 0;
  h.bus->AddListener(AllianceNotifications::REMOVE_ALLIANCE_MEMBER_REQUEST,
                     library::NotifyDelegate<int64_t, int64_t>([&](int64_t, int64_t pMember) { removed = pMember; }));
  const auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1U);
  ASSERT_TRUE(Press(rows[0], "KickButton"));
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
  ASSERT_NO_FATAL_FAILURE(Open());
  auto rows = Rows(3);
  ASSERT_EQ(rows.size(), 1U);
  ASSERT_TRUE(Press(rows[0], "ChangeRankButton"));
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
  ASSERT_TRUE(Press(Rows(1)[0], "ChangeRankButton"));
  PumpFrames(2);
  EXPECT_EQ(panelName(), "First");
  ASSERT_TRUE(Press(rows[0], "ChangeRankButton"));
  PumpFrames(2);
  EXPECT_EQ(panelName(), "Third");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "ChangeRankObject/PromoteButton"));
  ASSERT_TRUE(Pump([&] { return !Sent("PromoteAllianceMemberNetRequest").empty(); }, 120));
  const auto rank = [this] {
    return h.dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY)->GetMemberInfo(1002)->Rank;
  };
  EXPECT_EQ(rank(), 4);
  PumpFrames(10);
  rows = Rows(4);
  ASSERT_EQ(rows.size(), 1U) << "the member moved up a section";
  ASSERT_TRUE(Press(rows[0], "ChangeRankButton"));
  PumpFrames(2);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "ChangeRankObject/DemoteButton"));
  ASSERT_TRUE(Pump([&] { return Sent("PromoteAllianceMemberNetRequest").size() == 2; }, 120));
  EXPECT_EQ(rank(), 3);
}

// The panel offers a promotion and a demotion only where the rank rules allow them for its member
// (promotion from rank 4 on, demotion from rank 5 on, both only below the player's own rank); a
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
  ASSERT_TRUE(Press(rows[0], "ChangeRankButton"));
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
  if (!c.promote && !c.demote) {
    EXPECT_TRUE(Sent("PromoteAllianceMemberNetRequest").empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AllianceMemberUINewRankControlsTest,
    ::testing::Values(RankControlsCase{"TheLeadersOwnRow", 5, 5, false, false}, RankControlsCase{"ALeaderOnRankThree", 5, 3, true, true},
                      RankControlsCase{"RankFourOnRankOneMayOnlyPromote", 4, 1, true, false},
                      RankControlsCase{"RankFoursOwnRow", 4, 4, false, false}),
    [](const ::testing::TestParamInfo<RankControlsCase>& pInfo) { return std::string(pInfo.param.what); });

// The open panel follows its member's row: once the player's own rank falls to 4, the member of
// rank 3 may still be promoted but no longer demoted.
TEST_F(AllianceMemberUINewTest, ThePanelsControlsFollowTheRulesWhenThePlayersRankChanges) {
  allianceConditions = std::make_shared<socialtest::RankConditions>();
  ASSERT_NO_FATAL_FAILURE(Open());
  const auto rows = Rows(3);
  ASSERT_EQ(rows.size(), 1U);
  ASSERT_TRUE(Press(rows[0], "ChangeRankButton"));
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
  EXPECT_TRUE(PanelOffers(AllianceMemberUINew::PROMOTE_BUTTON));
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
  ASSERT_TRUE(Press(rows[0], "KickButton"));
  ASSERT_EQ(prompts->contents.size(), 1U);
  EXPECT_EQ(prompts->contents[0].find("<color"), std::string::npos) << prompts->contents[0];
  EXPECT_NE(prompts->contents[0].find("First"), std::string::npos) << prompts->contents[0];
  EXPECT_EQ(prompts->titles[0], "Kick!" + GameText::Get("")) << "an empty reference takes the empty id's text";
  EXPECT_EQ(prompts->contents[0].rfind("Sure? Kick ", 0), 0U) << prompts->contents[0];
  EXPECT_NE(prompts->contents[0].find("First<\xE2\x81\xA0/color>{LocID:W}?"), std::string::npos)
      << "the name is formatted in after the references are replaced: " << prompts->contents[0];
}

}  // namespace
}  // namespace vyk::quillon::gametest
