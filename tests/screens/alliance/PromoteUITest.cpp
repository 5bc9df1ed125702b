// The rank window on its built scene over the real window stacks: the ranks view and the change
// view, the privileges listed per rank, the change button's three outcomes, the hand-over prompt,
// the style widget, and the window following the alliance record.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/NotificationCenter.h"
#include "data/core/AllianceGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/PrivilegeGameData.h"
#include "codec/tables/TableCodec.h"
#include "records/CSVToJSONUtil.h"
#include "screens/alliance/AllianceWindowScenes.h"
#include "screens/alliance/PromoteUI.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceNotifications.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "tests/app/NullGameData.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "ui/windows/library/UIUtils.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

// The three ids differ from one another so that swapped arguments show up. Recorded calls put the
// alliance first, as in (42, 5002), while the three-argument PromoteUIData takes the target first.
constexpr int64_t ME = 5001;
constexpr int64_t TARGET = 5002;
constexpr int64_t ALLIANCE = 42;

// "RankN+" holds from rank N on.
class RankConditions final : public ILevelConditionEvaluator {
 public:
  bool EvaluateAtLevel(const std::string& pCondition, int32_t pLevel) override {
    // The length check comes first, so indexes 4 and 5 exist when they are read. For "Rank4+"
    // index 4 is '4' and index 5 is '+': level 4 gives 4 >= 4 and holds, level 3 does not. Only
    // one digit fits, since "Rank10+" has seven characters and falls through to false.
    if (pCondition.size() == 6 && pCondition.rfind("Rank", 0) == 0 && pCondition[5] == '+') {
      return pLevel >= pCondition[4] - '0';
    }
    // A condition of any other form is denied at every level, so a mistyped one in the game data
    // hides or refuses its privilege instead of granting it.
    return false;
  }
};

// Stands in for the prompt display: it keeps each prompt with its buttons, and a test plays the
// player's answer by calling a button's action itself.
class RecordingPrompts final : public IGamePrompts {
 public:
  bool OpenPrompt(const std::string& pTitle, const std::string& pContent, std::vector<GamePromptButton> pButtons) override {
    // The buttons are moved in with their actions, so the callbacks can still be run after the
    // window's call has returned.
    opened.push_back({pTitle, pContent, std::move(pButtons)});
    return true;
  }
  struct Prompt {
    std::string title;
    std::string content;
    std::vector<GamePromptButton> buttons;
  };
  // Grows for the whole test in the order of opening. A test that counts prompts per step has to
  // clear it between the steps.
  std::vector<Prompt> opened;
};

// Privileges: promotion and demotion from rank 4, hand-over and renaming at rank 5, a listed
// privilege shown from rank 3 on and one shown to every rank.
class RankGameData final : public testing::NullGameData {
 public:
  RankGameData() {
    data::AllianceGameDataStorage storage;
    // Each style lists its rank name keys from rank 5 down to rank 1, so "S0R4" is the second
    // entry and names rank 4. The style id, not the position of a widget entry, is what the window
    // reports: entry Style2 stands for id 1.
    storage.allianceRankNameStyleData = std::vector<data::RankNameStyleData>{
        AllianceGameData::MakeRankNameStyle(0, "plain", "STYLE0", {"S0R5", "S0R4", "S0R3", "S0R2", "S0R1"}),
        AllianceGameData::MakeRankNameStyle(1, "army", "STYLE1", {"S1R5", "S1R4", "S1R3", "S1R2", "S1R1"})};
    // The id has to equal the BannerId set in Publish, as it links the alliance's record to the
    // picture name the ranks view shows.
    storage.allianceBannerData = std::vector<data::AllianceBannerData>{{0x01010101, "banner_one"}};
    alliance = std::make_shared<const AllianceGameData>(std::move(storage));
    data::PrivilegeGameDataStorage privilegeStorage;
    privilegeStorage.conditionByPrivilege.insert_or_assign("Promote_Members", std::string("Rank4+"));
    privilegeStorage.conditionByPrivilege.insert_or_assign("Demote_Members", std::string("Rank4+"));
    privilegeStorage.conditionByPrivilege.insert_or_assign("Transfer_Leadership", std::string("Rank5+"));
    // Sets the boundary the settings button is tested on: a player at rank 4 sees it, and one
    // demoted to rank 3 loses it.
    privilegeStorage.conditionByPrivilege.insert_or_assign("Rename_Ranks", std::string("Rank4+"));
    privilegeStorage.conditionByPrivilege.insert_or_assign("Mail_All", std::string("Rank3+"));
    // The privileges are encoded into a table and read back by Create, whereas the alliance and
    // display package data are built straight from their storages.
    privileges = PrivilegeGameData::Create(codec::EncodeTable(privilegeStorage));
    data::DisplayPackageDataStorage packages;
    // Adds the display texts and the preview condition of one privilege. The preview condition is
    // separate from the one that grants it: Promote_Members is previewed from rank 1 but held from
    // rank 4, so rank 4 lists two privileges and rank 2 lists one.
    auto package = [&](const char* pName, const char* pPreview) {
      data::DisplayPackageData made;
      // This is a text key, not the text itself: "Mail_All" gives "Mail_All_NAME", which the
      // fixture's texts turn into "Mail everyone".
      made.contents["LocNameReference"] = std::string(pName) + "_NAME";
      made.contents["LocDescriptionReference"] = std::string(pName) + "_DESC";
      made.contents["PreviewAllianceCondition"] = std::string(pPreview);
      // Packages are keyed by the hash of the privilege's name, so the name given here must match
      // the key in conditionByPrivilege letter for letter.
      packages.generalPackages[CSVToJSONUtil::GetStringHash(pName)] = made;
    };
    package("Mail_All", "Rank3+");
    package("Promote_Members", "Rank1+");
    displayPackages = std::make_shared<DisplayPackageGameData>(std::move(packages));
  }
  std::shared_ptr<const AllianceGameData> Alliance() const override { return alliance; }
  std::shared_ptr<const PrivilegeGameData> Privileges() const override { return privileges; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return displayPackages; }
  std::shared_ptr<const AllianceGameData> alliance;
  std::shared_ptr<const PrivilegeGameData> privileges;
  std::shared_ptr<const DisplayPackageGameData> displayPackages;
};

class PromoteUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    AllianceWindowScenes::Register();
    // The services are bound before a test opens its first window, and the same gameData and
    // prompts objects stay reachable through the fixture's fields.
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<ILevelConditionEvaluator>(std::make_shared<RankConditions>());
    container.BindInstance<IGamePrompts>(prompts);
    // Several keys map to themselves, so a test can compare a prompt's title with its key. The
    // others get distinct wording, which proves that a label went through the lookup.
    testing::UseTexts({{"ALLIANCE_RANKS_TITLE", "Ranks"},
                       {"CHANGE_RANK_TEXT", "Change rank"},
                       {"S0R4", "Officer"},
                       {"S0R2", "Private"},
                       {"Mail_All_NAME", "Mail everyone"},
                       {"TRANSFER_LEADER_CONFIRM_TEXT", "Hand over to {0}?"},
                       {"RANK2_TEXT", "Rank II"},
                       {"STYLE1", "STYLE1"},
                       {"SQUAREBRACKETS_SYMBOL", "[{0}]"},
                       {"HEADER_TAG_TEXT", "[{0}]"},
                       {"HEADER_NAME_TEXT", "{0}"},
                       {"TRANSFER_LEADER_CONFIRM_TITLE", "TRANSFER_LEADER_CONFIRM_TITLE"},
                       {"NEEDS_PERMISSION_TITLE", "NEEDS_PERMISSION_TITLE"},
                       {"UNDER_CONSTRUCTION_PROMPT_TITLE", "UNDER_CONSTRUCTION_PROMPT_TITLE"}});
    // The local user gets the id ME, the same id as the first roster member in Publish. That match
    // is what makes pMyRank the local player's rank.
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(ME));
    // The request is only written down. No leadership moves, so after a confirmed hand-over the
    // local player still has rank 5 in the record.
    h.bus->AddListener(AllianceNotifications::TRANSFORM_ALLIANCE_LEADER_REQUEST,
                       library::NotifyDelegate<int64_t, int64_t>(
                           [this](int64_t pAlliance, int64_t pTarget) { transfers.emplace_back(pAlliance, pTarget); }));
  }
  void TearDown() override {
    // The texts are set through static calls and outlive the fixture, so they are cleared here to
    // keep them from reaching the next test.
    GameText::Clear();
    GameWindowFixture::TearDown();
  }
  // The record of alliance 42 "[<b>T] Name" with the local player at pMyRank and the target at rank 2.
  void Publish(int32_t pMyRank, bool pWithTarget = true, const std::string& pTargetName = "Bob") {
    // Each call builds a new record and puts it under the same key, replacing the former one.
    // Nothing carries over, so a member left out of a call is gone from the roster.
    auto record = std::make_shared<AllianceSharedDataInternal>();
    auto info = std::make_shared<AllianceInfo>();
    info->AllianceId = ALLIANCE;
    // The tag carries mark-up on purpose, so that the header test can tell text shown as written
    // from text taken as mark-up.
    info->Tag = "<b>T";
    info->Name = "Name";
    info->BannerId = 0x01010101;
    info->AlliancePower = 1234;
    record->ReceiveMyAllianceInfo(info);
    // The next to last argument is the member's rank: pMyRank for the local player, a fixed 2 for
    // the target.
    record->ReceiveMyAllianceMemberInfo(
        std::make_shared<AllianceMemberInfo>(ME, "Me", 0, library::Point2D(0, 0), 1, 0, 10, 0, 0, pMyRank, false));
    // Without the target the record looks as it does once that member has left the alliance.
    if (pWithTarget) {
      record->ReceiveMyAllianceMemberInfo(
          std::make_shared<AllianceMemberInfo>(TARGET, pTargetName, 0, library::Point2D(0, 0), 1, 0, 99, 0, 0, 2, false));
    }
    h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY,
                                                          std::shared_ptr<AllianceSharedData>(record));
  }
  // Opens the window and returns it, or nullptr when no PromoteUI is on top of the "HUD" stack
  // after settling. Callers therefore assert on the result before using it.
  PromoteUI* Open(std::shared_ptr<PromoteUIData> pData) {
    Stack()->OpenWindow(std::move(pData));
    Settle();
    PromoteUI* window = Top<PromoteUI>("HUD");
    // The hook belongs to this one window, so it is set again at each opening. It records the rank
    // change in place of carrying it out, and the roster stays as Publish left it.
    if (window != nullptr) window->changeMemberRank = [this](int64_t pAlliance, int64_t pMember, int32_t pRank) {
      changes.emplace_back(pAlliance, pMember, pRank);
    };
    return window;
  }
  // The first descendant of the name (inactive ones too).
  static engine::GameObject* Find(engine::Transform* pRoot, std::string_view pName) {
    for (int i = 0; i < pRoot->childCount(); ++i) {
      engine::Transform* child = pRoot->GetChild(i);
      if (child->gameObject()->name() == pName) return child->gameObject();
      if (engine::GameObject* found = Find(child, pName)) return found;
    }
    return nullptr;
  }
  // Reads the object's own active flag and not its parents', so a true result does not prove that
  // the object is visible on the screen.
  static bool Active(PromoteUI* pWindow, const char* pName) {
    engine::GameObject* object = Find(pWindow->transform(), pName);
    // A missing object counts as a test failure here. Otherwise a misspelt name would return false
    // and quietly satisfy an EXPECT_FALSE.
    EXPECT_NE(object, nullptr) << pName;
    return object != nullptr && object->activeSelf();
  }
  // Presses the named control of the window through the pointer, as a player does.
  static bool Press(PromoteUI* pWindow, const std::string& pName) {
    engine::GameObject* object = Find(pWindow->transform(), pName);
    return object != nullptr && ::vyk::testing::UIProbe::Press(*object, "");
  }

  std::shared_ptr<RankGameData> gameData = std::make_shared<RankGameData>();
  std::shared_ptr<RecordingPrompts> prompts = std::make_shared<RecordingPrompts>();
  // Hand-over requests as (alliance, target), in the order they were sent.
  std::vector<std::pair<int64_t, int64_t>> transfers;
  // Direct rank changes as (alliance, member, new rank). Kept apart from transfers so that a test
  // can show which of the two ways was taken.
  std::vector<std::tuple<int64_t, int64_t, int32_t>> changes;
};

TEST_F(PromoteUITest, TheRanksViewOfAViceLeaderSelectsItsRankAndListsWhatEachRankMayDo) {
  // The swap writes the picture's name straight onto the image, which lets the banner check below
  // read the name back.
  UIUtils::SetSpriteSwap([](engine::Image* pImage, const std::string& pName) {
    pImage->SetSprite(pName);
    return true;
  });
  // The swap is static, and a failing ASSERT returns from the test early. Resetting it in a
  // destructor clears it on that path too.
  struct SwapReset {
    ~SwapReset() { UIUtils::SetSpriteSwap(nullptr); }
  } reset;
  Publish(4);
  // Without a target id the window opens on the ranks view, with the given rank selected.
  PromoteUI* window = Open(std::make_shared<PromoteUIData>(ALLIANCE, 4));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->CurrentRankSelected(), 4);
  EXPECT_TRUE(Active(window, "AllianceInfoRoot"));
  EXPECT_FALSE(Active(window, "PlayerInfoRoot"));
  EXPECT_FALSE(Active(window, "ButtonsRoot"));
  EXPECT_TRUE(Active(window, "SettingsButtonRoot")) << "rank 4 may rename the ranks";
  EXPECT_TRUE(window->Rank4Tab->TabAssets[0].sceneObject->activeSelf()) << "the ViceLeader tab is selected";
  EXPECT_EQ(window->RankNameText->text(), "Officer");
  // Rank 4 meets both preview conditions, "Rank3+" and "Rank1+".
  EXPECT_EQ(window->ListedPrivilegeCount(), 2u);
  // The alliance's own tag is shown as text, not as mark-up: the "<" is followed by a word joiner.
  EXPECT_EQ(window->AllianceNameText->text(), "[<\xE2\x81\xA0" "b>T] Name");
  // The alliance's banner is its banner's picture.
  EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(*window->transform(), "MainRoot/AllianceInfoRoot/BannerImage"), "banner_one");

  ASSERT_TRUE(Press(window, "Rank2Tab"));
  EXPECT_EQ(window->CurrentRankSelected(), 2);
  EXPECT_EQ(window->RankNameText->text(), "Private");
  EXPECT_EQ(window->ListedPrivilegeCount(), 1u) << "Mail_All is shown from rank 3 on";
}

TEST_F(PromoteUITest, ALeaderChangesARankDirectlyAndHandsTheLeadershipOverOnlyAfterConfirming) {
  Publish(5);
  // With a target id the window opens on the change view, starting from the target's rank.
  PromoteUI* window = Open(std::make_shared<PromoteUIData>(TARGET, ALLIANCE, 2));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Active(window, "PlayerInfoRoot"));
  EXPECT_FALSE(Active(window, "AllianceInfoRoot"));
  EXPECT_FALSE(Active(window, "SettingsButtonRoot"));
  EXPECT_EQ(window->RankNumberText->text(), "Rank II");
  EXPECT_TRUE(Active(window, "ChangeButton"));

  // Rank 5 chosen by a rank 5 player turns the change into an exchange of leadership, so the
  // button leads to the prompt instead of to changeMemberRank.
  ASSERT_TRUE(Press(window, "Rank5Tab"));
  EXPECT_TRUE(window->IsExchangeLeader());
  ASSERT_TRUE(Press(window, "ChangeButton"));
  ASSERT_EQ(prompts->opened.size(), 1u);
  EXPECT_EQ(prompts->opened[0].title, "TRANSFER_LEADER_CONFIRM_TITLE");
  EXPECT_NE(prompts->opened[0].content.find("Bob"), std::string::npos);
  ASSERT_EQ(prompts->opened[0].buttons.size(), 2u);
  EXPECT_EQ(prompts->opened[0].buttons[0].type, GamePromptButtonType::Negative);
  // The negative button has no action, so calling it would throw. The hand-over hangs on the
  // second button alone.
  EXPECT_FALSE(prompts->opened[0].buttons[0].action);
  EXPECT_TRUE(transfers.empty()) << "nothing before the confirmation";
  // Plays the player's confirmation. The request is sent from within this call, so it can be
  // checked straight after.
  prompts->opened[0].buttons[1].action();
  ASSERT_EQ(transfers.size(), 1u);
  EXPECT_EQ(transfers[0], std::make_pair(ALLIANCE, TARGET));
  EXPECT_TRUE(changes.empty());

  // The same window is still open and the player still leads, so choosing rank 3 now takes the
  // direct way without a further prompt.
  ASSERT_TRUE(Press(window, "Rank3Tab"));
  ASSERT_TRUE(Press(window, "ChangeButton"));
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], std::make_tuple(ALLIANCE, TARGET, 3));
  // The closing is looked for only after the stacks have settled.
  Settle();
  EXPECT_EQ(Top<PromoteUI>("HUD"), nullptr) << "the window closed itself";
}

// A member named like a text placeholder: the confirmation names them as written (the name went
// through a header and the prompt's text, neither expands it).
TEST_F(PromoteUITest, TheHandOverPromptNamesAMemberNamedLikeAPlaceholderAsWritten) {
  // The name holds a key that is registered in the texts, so an expansion would find a match and
  // change the sentence. An unknown key could have stayed as written by chance.
  Publish(5, true, "{LocId:TRANSFER_LEADER_CONFIRM_TITLE}");
  PromoteUI* window = Open(std::make_shared<PromoteUIData>(TARGET, ALLIANCE, 2));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Press(window, "Rank5Tab"));
  ASSERT_TRUE(Press(window, "ChangeButton"));
  ASSERT_EQ(prompts->opened.size(), 1u);
  // Compares the whole sentence, so an expansion at either step, or a lost brace, fails the test.
  EXPECT_EQ(prompts->opened[0].content, "Hand over to {LocId:TRANSFER_LEADER_CONFIRM_TITLE}?");
}

TEST_F(PromoteUITest, TheHeldRankSendsNothingAndAMissingPermissionOnlyExplains) {
  Publish(4);
  PromoteUI* window = Open(std::make_shared<PromoteUIData>(TARGET, ALLIANCE, 2));
  ASSERT_NE(window, nullptr);
  // Choosing the rank the target already has counts as done: the window closes and sends no
  // change.
  ASSERT_TRUE(Press(window, "ChangeButton"));  // rank 2 still selected
  EXPECT_TRUE(changes.empty());
  Settle();
  EXPECT_EQ(Top<PromoteUI>("HUD"), nullptr);

  // Rank 3 fails "Rank4+", so the window shows ChangeButtonOff in place of ChangeButton. It can
  // still be pressed, and then explains the refusal.
  Publish(3);  // promotion needs rank 4
  window = Open(std::make_shared<PromoteUIData>(TARGET, ALLIANCE, 2));
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(Active(window, "ChangeButton"));
  EXPECT_TRUE(Active(window, "ChangeButtonOff"));
  ASSERT_TRUE(Press(window, "ChangeButtonOff"));  // the button's "off" look
  // The list was not cleared since the start of the test, so a count of one also shows that the
  // held rank opened no prompt earlier.
  ASSERT_EQ(prompts->opened.size(), 1u);
  EXPECT_EQ(prompts->opened[0].title, "NEEDS_PERMISSION_TITLE");
  // The explanation offers no choice, so it comes without buttons and there is no action that
  // could send a change.
  EXPECT_TRUE(prompts->opened[0].buttons.empty());
  EXPECT_TRUE(changes.empty());
  EXPECT_NE(Top<PromoteUI>("HUD"), nullptr);
}

// A vice-leader may give ranks below their own only: their own rank and the leader's are refused
// with the permission prompt and nothing is sent (nor written into the roster); a rank below theirs
// is sent.
TEST_F(PromoteUITest, ARankAtOrAboveThePlayersOwnIsRefusedAndOneBelowIsSent) {
  Publish(4);
  PromoteUI* window = Open(std::make_shared<PromoteUIData>(TARGET, ALLIANCE, 2));
  ASSERT_NE(window, nullptr);
  // Covers both sides of the limit for a rank 4 player: their own rank, 4, and the one above it,
  // 5.
  for (const char* tab : {"Rank4Tab", "Rank5Tab"}) {
    SCOPED_TRACE(tab);
    // Cleared in each round so that the count of one below belongs to this tab's press alone.
    prompts->opened.clear();
    ASSERT_TRUE(Press(window, tab));
    EXPECT_FALSE(window->IsExchangeLeader()) << "a vice-leader hands no leadership over";
    ASSERT_TRUE(Press(window, "ChangeButton"));
    EXPECT_TRUE(changes.empty());
    ASSERT_EQ(prompts->opened.size(), 1u);
    EXPECT_EQ(prompts->opened[0].title, "NEEDS_PERMISSION_TITLE");
    EXPECT_NE(Top<PromoteUI>("HUD"), nullptr) << "the window stays for another choice";
  }
  ASSERT_TRUE(Press(window, "Rank3Tab"));
  ASSERT_TRUE(Press(window, "ChangeButton"));
  // The list was never cleared, so comparing all of it shows that the rank 3 change is the only
  // one sent, with nothing left from the refused tabs. The extra parentheses keep the macro from
  // splitting its arguments at the commas inside the braces.
  EXPECT_EQ(changes, (std::vector<std::tuple<int64_t, int64_t, int32_t>>{{ALLIANCE, TARGET, 3}}));
}

TEST_F(PromoteUITest, AChosenStyleOnlyOpensTheUnderConstructionPromptAndBackHidesTheWidgetFirst) {
  Publish(4);
  // Given only an alliance id, the data falls back to rank 1, which becomes the selected tab.
  PromoteUI* window = Open(std::make_shared<PromoteUIData>(ALLIANCE));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->CurrentRankSelected(), 1);
  RankStyleChangeWidget* widget = window->StyleWidget.Get();
  EXPECT_FALSE(widget->isShowing());
  ASSERT_TRUE(Press(window, "SettingsButton"));
  EXPECT_TRUE(widget->isShowing());
  EXPECT_EQ(widget->Style2->StyleNameOn->text(), "STYLE1");
  EXPECT_EQ(widget->Style2->StyleNameOff->text(), "STYLE1");
  // Each entry names the ranks of its style, 5 down to 1, on the labels of the scene.
  ASSERT_NE(widget->Style1->Rank4Label.Get(), nullptr);
  ASSERT_NE(widget->Style1->Rank2Label.Get(), nullptr);
  EXPECT_EQ(widget->Style1->Rank4Label->text(), "Officer");
  EXPECT_EQ(widget->Style1->Rank2Label->text(), "Private");

  // The chosen entry shows its name's chosen look, the others their plain look.
  const auto looks = [&] {
    std::string shown;
    for (RankStyle* style : {widget->Style1.Get(), widget->Style2.Get(), widget->Style3.Get()}) {
      shown += style->StyleNameOn->gameObject()->activeSelf() ? "on" : "-";
      shown += style->StyleNameOff->gameObject()->activeSelf() ? "/off " : "/- ";
    }
    return shown;
  };
  EXPECT_EQ(looks(), "on/- -/off -/off ") << "the current style, 0, is chosen as the widget shows";
  ASSERT_TRUE(Press(window, "Style1"));  // style 0, the current one
  // Confirming the style already in use opens no prompt, which keeps the count for Style2 below at
  // one.
  ASSERT_TRUE(Press(window, "ConfirmButton"));
  EXPECT_TRUE(prompts->opened.empty());
  ASSERT_TRUE(Press(window, "Style2"));
  EXPECT_EQ(widget->SelectedStyleID(), 1);
  EXPECT_EQ(looks(), "-/off on/- -/off ");
  ASSERT_TRUE(Press(window, "ConfirmButton"));
  ASSERT_EQ(prompts->opened.size(), 1u);
  EXPECT_EQ(prompts->opened[0].title, "UNDER_CONSTRUCTION_PROMPT_TITLE");
  // The prompt is the only result of confirming another style: the widget's selection is 1 while
  // the window's theme is still 0.
  EXPECT_EQ(window->CurrentTheme(), 0) << "nothing changed";

  // While the widget shows, back is used up by hiding it. Only a second press reaches the window
  // itself.
  ASSERT_TRUE(Press(window, "Back"));  // the title bar's back
  EXPECT_FALSE(widget->isShowing());
  // Gives a wrongly started closing time to finish, so that the check after it would notice a
  // window on its way out.
  Settle();
  EXPECT_NE(Top<PromoteUI>("HUD"), nullptr) << "the first back only hid the widget";
  ASSERT_TRUE(Press(window, "Back"));
  Settle();
  EXPECT_EQ(Top<PromoteUI>("HUD"), nullptr);
}

TEST_F(PromoteUITest, TheWindowClosesWhenTheTargetLeavesAndLosingRenameRanksHidesTheWidget) {
  Publish(4);
  PromoteUI* window = Open(std::make_shared<PromoteUIData>(ALLIANCE, 4));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Press(window, "SettingsButton"));
  // The record is replaced under the open window. No settling follows, so the button and the
  // widget have to react within this call.
  Publish(3);  // demoted: no more Rename_Ranks
  EXPECT_FALSE(Active(window, "SettingsButtonRoot"));
  EXPECT_FALSE(window->StyleWidget->isShowing());
  EXPECT_EQ(window->MyAllianceRank(), AllianceMemberRank::SeniorMember);
  // One press is enough here, because losing the privilege already hid the widget that would have
  // used it up.
  ASSERT_TRUE(Press(window, "Back"));  // the title bar's back, with the widget hidden
  Settle();

  Publish(5);
  window = Open(std::make_shared<PromoteUIData>(TARGET, ALLIANCE, 2));
  ASSERT_NE(window, nullptr);
  // The player still leads the alliance, so the missing target is the only reason for the window
  // to close.
  Publish(5, false);  // the target left
  Settle();
  EXPECT_EQ(Top<PromoteUI>("HUD"), nullptr);
  // The target is back in the roster, yet this must not bring the closed window back to the stack.
  Publish(5);  // a closed window no longer listens
  Settle();
  EXPECT_EQ(Top<PromoteUI>("HUD"), nullptr);
}

TEST(PromoteUIDataTest, ConstructorsAndLayers) {
  const PromoteUIData ranks(ALLIANCE);
  // -1 marks the absence of a target, which is how the ranks view is told from the change view.
  EXPECT_EQ(ranks.TargetPlayerID, -1);
  EXPECT_EQ(ranks.TargetPlayerAllianceRank, 1);
  EXPECT_EQ(PromoteUIData(ALLIANCE, 3).TargetPlayerID, -1);
  EXPECT_EQ(PromoteUIData(7, ALLIANCE, 3).TargetPlayerID, 7);
  auto info = std::make_shared<const AllianceInfo>();
  const_cast<AllianceInfo&>(*info).AllianceId = 99;
  // Built from a whole record, the data takes its alliance id from that record; built from an id
  // alone, as below, it leaves allianceInfo null.
  const AllianceMemberUINewData members(info, std::make_shared<const AllianceMemberUINewData::MemberList>());
  EXPECT_EQ(members.AllianceID, 99);
  EXPECT_EQ(AllianceMemberUINewData(5).allianceInfo, nullptr);
  // The player profile goes to the layer "StackablePopup", unlike the windows in the list below,
  // so it is checked on its own.
  EXPECT_EQ(PlayerProfileUIData(1).WindowStackLayer(), "StackablePopup");
  EXPECT_EQ(PlayerProfileUIData(1).WindowSceneName(), "PlayerProfileUI");
  EXPECT_EQ(PlayerProfileUIData(12).PlayerID, 12);
  AllianceProfileUIData profile(3);
  profile.AllianceID = 4;  // read-write
  EXPECT_EQ(profile.AllianceID, 4);
  const std::vector<std::shared_ptr<WindowUIData>> hud = {
      std::make_shared<JoinCreateAllianceUIData>(), std::make_shared<AllianceCreateUIData>(),
      std::make_shared<AllianceUIData>(),           std::make_shared<AllianceProfileUIData>(1),
      std::make_shared<AllianceMemberUIData>(1),    std::make_shared<AllianceMemberUINewData>(1),
      std::make_shared<PromoteUIData>(1),           std::make_shared<CommanderProfileUIData>(),
      std::make_shared<AllianceDonationRequestUIData>(), std::make_shared<AllianceResearchUIData>()};
  // Runs parallel to hud: entry i is the scene name of hud[i]. The loop counts by hud's size, so a
  // window added there needs its name here at the same position.
  const std::vector<std::string> scenes = {"JoinCreateAllianceUI", "AllianceCreateUI", "AllianceUI",
                                           "AllianceProfileUI", "AllianceMemberUI", "AllianceMemberUI_New",
                                           "PromoteUI", "CommanderProfileUI", "AllianceDonationRequestUI",
                                           "AllianceResearchUI"};
  for (size_t i = 0; i < hud.size(); ++i) {
    EXPECT_EQ(hud[i]->WindowStackLayer(), "HUD") << scenes[i];
    EXPECT_EQ(hud[i]->WindowSceneName(), scenes[i]);
  }
}

}  // namespace
}  // namespace vyk::quillon::gametest
