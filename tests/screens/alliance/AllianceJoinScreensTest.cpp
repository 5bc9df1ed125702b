// The joining screens: the join-or-create window over the real window stacks, the
// applications-and-invitations content (its sides, channels and row buttons), the invite widget
// and the title-bar-only invite window.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/views/StatefulObject.h"
#include "codec/tables/TableCodec.h"
#include "data/core/AllianceGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/PrivilegeGameData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputField.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/Toggle.h"
#include "records/CSVToJSONUtil.h"
#include "screens/alliance/AllianceAppInvite.h"
#include "screens/alliance/AllianceApplicationsAndInviteWidget.h"
#include "screens/alliance/AllianceInviteUI.h"
#include "screens/alliance/AllianceWindowScenes.h"
#include "screens/alliance/JoinCreateAllianceUI.h"
#include "assets/bundles/UIIndirectImage.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "tests/app/NullGameData.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "platform/engine/SceneManager.h"
#include "ui/game/TitleBar.h"
#include "data/text/GameText.h"
#include "ui/game/VariableContentManager.h"
#include "ui/game/VariableContentUI.h"
#include "screens/hud/NoticeableCollection.h"
#include "screens/hud/NoticeableManager.h"
#include "ui/game/NoticeableSharedData.h"
#include "platform/engine/Resources.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::gametest {
namespace {

// The local player's id, used for the user record and for the member entry that Publish writes;
// the two must agree for the player to be found in the alliance.
constexpr int64_t ME = 5001;
constexpr int64_t ALLIANCE = 42;

// "RankN+" holds from rank N on.
class RankConditions final : public ILevelConditionEvaluator {
 public:
  // Accepts exactly six characters: "Rank", one digit and "+". For "Rank4+" the character at
  // position 4 gives 4, so level 4 passes and level 3 does not. Any other text is simply not met,
  // and ranks above 9 cannot be written this way.
  bool EvaluateAtLevel(const std::string& pCondition, int32_t pLevel) override {
    if (pCondition.size() == 6 && pCondition.rfind("Rank", 0) == 0 && pCondition[5] == '+') {
      return pLevel >= pCondition[4] - '0';
    }
    return false;
  }
};

// Inviting from rank 4, accepting from rank 3; the invite condition has a display package.
class JoinGameData final : public testing::NullGameData {
 public:
  // The ranks chosen here drive the expectations below: 3 may accept, 4 and up may also invite.
  // Changing one of these strings shifts the rank cases, and "Rank4+" must also stay equal to the
  // text hashed for the display package.
  JoinGameData() {
    data::PrivilegeGameDataStorage privilegeStorage;
    privilegeStorage.conditionByPrivilege.insert_or_assign("Invite_Players", std::string("Rank4+"));
    privilegeStorage.conditionByPrivilege.insert_or_assign("Accept_Members", std::string("Rank3+"));
    // The privileges are created from an encoded table, so the storage is written and read back
    // through the codec instead of being handed over directly.
    privileges = PrivilegeGameData::Create(codec::EncodeTable(privilegeStorage));
    data::DisplayPackageDataStorage packages;
    data::DisplayPackageData invite;
    invite.contents["LocNameReference"] = "RANK4_REQUIRED";
    // "Rank4+" gets a package and no other condition does, which lets a test see both a filled
    // package and an empty one.
    packages.conditionPackages[CSVToJSONUtil::GetStringHash("Rank4+")] = invite;
    displayPackages = std::make_shared<DisplayPackageGameData>(std::move(packages));
    // Two flags, one piece of art in each other layer.
    data::AllianceGameDataStorage banners;
    banners.allianceBannerData = std::vector<data::AllianceBannerData>{
        {0x01000000, "flag_one"}, {0x02000000, "flag_two"}, {0x00010000, "back"}, {0x00000100, "mid"}, {0x00000001, "fore"}};
    alliance = std::make_shared<const AllianceGameData>(std::move(banners));
  }
  std::shared_ptr<const PrivilegeGameData> Privileges() const override { return privileges; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return displayPackages; }
  std::shared_ptr<const AllianceGameData> Alliance() const override { return alliance; }
  std::shared_ptr<const PrivilegeGameData> privileges;
  std::shared_ptr<const DisplayPackageGameData> displayPackages;
  std::shared_ptr<const AllianceGameData> alliance;
};

// A pending-join service that carries nothing out: it notes each call as verb, alliance and
// player, with player 0 for the local player's own actions. Nothing leaves the lists when it is
// answered, so several controls of the same row can be pressed in turn.
class RecordingJoins final : public IAlliancePendingJoinManager {
 public:
  void PlayerSendApplication(int64_t pAlliance) override { calls.emplace_back("apply", pAlliance, 0); }
  void PlayerWithrawApplication(int64_t pAlliance) override { calls.emplace_back("withdraw", pAlliance, 0); }
  void PlayerAcceptInvite(int64_t pAlliance) override { calls.emplace_back("accept invite", pAlliance, 0); }
  void PlayerRejectInvite(int64_t pAlliance) override { calls.emplace_back("reject invite", pAlliance, 0); }
  void AllianceSendInvite(int64_t pAlliance, int64_t pPlayer) override { calls.emplace_back("invite", pAlliance, pPlayer); }
  void AllianceWithdrawInvite(int64_t pAlliance, int64_t pPlayer) override { calls.emplace_back("revoke", pAlliance, pPlayer); }
  void AllianceAcceptApplication(int64_t pAlliance, int64_t pPlayer) override { calls.emplace_back("accept", pAlliance, pPlayer); }
  void AllianceRejectApplication(int64_t pAlliance, int64_t pPlayer) override { calls.emplace_back("reject", pAlliance, pPlayer); }
  // Both questions are answered with no, whatever the lists contain; they are not derived from
  // applicants or byType.
  bool DoesPlayerHaveAnApplicationWithAlliance(int64_t) const override { return false; }
  bool DoesPlayerHaveAnInvitationFromAlliance(int64_t) const override { return false; }
  // The applications to the alliance: one row per applicant; the other types' rows as given.
  int32_t GetCountForType(const std::string& pType) override {
    // An entry in byType wins over applicants, even when its list is empty. The count uses the
    // same order of precedence as GetContextItemsForType, and the two must stay in step for a
    // badge to match its rows.
    if (const auto given = byType.find(pType); given != byType.end()) return static_cast<int32_t>(given->second.size());
    return pType == NoticeableSharedData::ALLIANCE_APPLICATIONS_KEY ? static_cast<int32_t>(applicants.size()) : 0;
  }
  const ContextItems& GetContextItemsForType(const std::string& pType) override {
    // The returned reference is to one member that is emptied and refilled on each call, whichever
    // type is asked for. A caller must use or copy the rows before asking for another type.
    rows.clear();
    if (const auto given = byType.find(pType); given != byType.end()) {
      // Each call hands out fresh dictionaries, so values written into a row by its user do not
      // flow back into byType.
      for (const library::ValueDictionary& row : given->second) rows.push_back(std::make_shared<library::ValueDictionary>(row));
      return rows;
    }
    if (pType != NoticeableSharedData::ALLIANCE_APPLICATIONS_KEY) return rows;
    // An applicant row carries the id and the banner but no name or date; a test that reads those
    // fills byType instead.
    for (int64_t id : applicants) {
      rows.push_back(std::make_shared<library::ValueDictionary>(library::ValueDictionary{
          {"PlayerId", library::Value(id)}, {"BannerId", library::Value(APPLICANT_BANNER)}, {"BannerColorId", library::Value(APPLICANT_COLOUR)}}));
    }
    return rows;
  }
  // The applicant's alliance's banner: the second flag, tinted 0x11, 0x22, 0x33.
  static constexpr int32_t APPLICANT_BANNER = 0x02000000;
  // The colour takes the upper three bytes, 0x11 for red, 0x22 for green and 0x33 for blue. Using
  // three different values means that swapped channels would be noticed.
  static constexpr int32_t APPLICANT_COLOUR = 0x11223300;
  // Kept in the order of the calls, so a test can compare the entire sequence and thereby also
  // show that nothing else was called.
  std::vector<std::tuple<std::string, int64_t, int64_t>> calls;
  std::vector<int64_t> applicants;
  std::map<std::string, std::vector<library::ValueDictionary>> byType;
  ContextItems rows;
};

// Stand-ins for the search and creation windows the join-or-create window opens.
class SearchStub final : public engine::Cloneable<SearchStub, AshveldUI<AllianceUIData>> {};
class CreateStub final : public engine::Cloneable<CreateStub, AshveldUI<AllianceCreateUIData>> {};

// Offers two ways to get the applications content: MakeContent wires a bare one by hand and gives
// direct access to its parts, while OpenTheShippedContent goes through the popup stack. Either way
// Publish comes first, as the alliance record decides what the content offers.
class AllianceJoinScreensTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    // The banner widget's layer lists outlive a single test. They are dropped here and again in
    // TearDown, so that neither this test nor the next works with lists made from other game data.
    AllianceCompositeBannerWidget::ForgetLayerLists();
    AllianceWindowScenes::Register();
    // The windows are opened by scene name, so registering a scene that creates a light window is
    // enough to observe that the opening took place without building the real one.
    engine::SceneManager::RegisterScene(AllianceUIData::SCENE_NAME, [](engine::Scene) {
      engine::GameObject::CreateUI(AllianceUIData::SCENE_NAME)->AddComponent<SearchStub>();
    });
    engine::SceneManager::RegisterScene(AllianceCreateUIData::SCENE_NAME, [](engine::Scene) {
      engine::GameObject::CreateUI(AllianceCreateUIData::SCENE_NAME)->AddComponent<CreateStub>();
    });
    // The bindings come before any window or content is created, because those take their services
    // from the container.
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<ILevelConditionEvaluator>(std::make_shared<RankConditions>());
    container.BindInstance<IAlliancePendingJoinManager>(joins);
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(ME));
  }
  void TearDown() override {
    for (engine::GameObject* object : made) engine::Destroy(object);
    // One frame runs after the objects are destroyed and before the templates are cleared, so that
    // the destruction is finished by then.
    Settle(1);
    engine::Resources::ClearTemplates();  // the alliance contents' templates
    AllianceCompositeBannerWidget::ForgetLayerLists();
    GameWindowFixture::TearDown();
  }
  // The alliance record: a member of pAlliance at pRank, or (pRank 0) no alliance.
  void Publish(int32_t pRank, int64_t pAlliance = ALLIANCE) {
    // Each call builds a whole new record and creates the container again under the same key. That
    // is what the tests mean by a change of the record, even when rank and alliance are the same
    // as before.
    auto record = std::make_shared<AllianceSharedDataInternal>();
    // With rank 0 the record exists but holds neither alliance nor member, which is different from
    // having no record at all.
    if (pRank > 0) {
      auto info = std::make_shared<AllianceInfo>();
      info->AllianceId = pAlliance;
      info->Tag = "TAG";
      info->Name = "Name";
      record->ReceiveMyAllianceInfo(info);
      record->ReceiveMyAllianceMemberInfo(
          std::make_shared<AllianceMemberInfo>(ME, "Me", 0, library::Point2D(0, 0), 1, 0, 10, 0, 0, pRank, false));
    }
    h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, std::shared_ptr<AllianceSharedData>(record));
  }
  engine::GameObject* Make(const char* pName, engine::GameObject* pParent = nullptr) {
    engine::GameObject* object = engine::GameObject::CreateUI(pName);
    // An object with a parent is destroyed along with it, so just those without one are noted for
    // TearDown.
    if (pParent != nullptr) {
      object->transform()->SetParent(pParent->transform(), false);
    } else {
      made.push_back(object);
    }
    return object;
  }
  StatefulObject* States(engine::GameObject* pParent, const char* pName, std::vector<const char*> pStates) {
    engine::GameObject* target = Make(pName, pParent);
    // The state objects have to exist as children before SetupValuesFromTarget runs, since it
    // takes the states from the target.
    for (const char* state : pStates) Make(state, target);
    auto* states = target->AddComponent<StatefulObject>();
    states->SetupValuesFromTarget(target);
    return states;
  }
  // The content as its scene sets it up; its start runs on the next frame.
  AllianceAppInvite* MakeContent() {
    engine::GameObject* root = Make("AllianceAppInvite");
    context = root->AddComponent<UIModelContextBase>();
    allianceStates = States(root, "AllianceSide", {"Empty", "AllianceApplication", "AllianceInvitation"});
    personalStates = States(root, "PersonalSide", {"Empty", "PersonalApplication", "PersonalInvitation"});
    auto* content = root->AddComponent<AllianceAppInvite>();
    content->modelContext = context;
    content->allianceTabState = allianceStates;
    content->personalTabState = personalStates;
    // The order matters: position 0 is the applications toggle and position 1 the invitations
    // toggle, and the tests address them by number.
    for (const char* name : {"ApplicationsToggle", "InvitationsToggle"}) {
      content->toggleButtons.emplace_back(Make(name, root)->AddComponent<engine::Toggle>());
    }
    // The fields must all be assigned before this frame, because the content's start uses them.
    Settle(1);
    return content;
  }
  // The badge service over the recorded lists, the player ranked 5 in the alliance, and the
  // content the client ships opened in a popup as its opener opens it; null if it never shows.
  AllianceAppInvite* OpenTheShippedContent(std::shared_ptr<NoticeableManager>& pBadges) {
    NoticeableManager::Sources sources;
    sources.pendingJoins = joins;
    pBadges = std::make_shared<NoticeableManager>(h.dataCenter, std::move(sources));
    pBadges->InitializeManager();
    // Rank 5 satisfies both "Rank3+" and "Rank4+", so the alliance side and the invite widget are
    // both available.
    Publish(5);
    Stack()->OpenWindow(std::make_shared<VariableContentUIData>("StackablePopup", true, AllianceAppInvite::CONTENT_NAME,
                                                              std::make_shared<library::ValueDictionary>()));
    AllianceAppInvite* content = nullptr;
    // The popup and its content appear some frames after the request, so each round looks again
    // for the window, its asset and the component. After 30 frames the search gives up and null is
    // returned.
    for (int i = 0; i < 30 && content == nullptr; ++i) {
      Settle(1);
      VariableContentUI* host = Top<VariableContentUI>("StackablePopup");
      VariableContentAsset* asset = host != nullptr ? host->Contents() : nullptr;
      content = asset != nullptr ? asset->GetComponent<AllianceAppInvite>() : nullptr;
    }
    // Two further frames let the content start and fill its lists before a test looks at them.
    if (content != nullptr) Settle(2);
    return content;
  }
  template <class T>
  T Read(const char* pKey) {
    T value{};
    // A missing key is reported with its name but does not end the test; the default value is
    // returned. This member also hides the free function of the same name, which is why some tests
    // write gametest::Read.
    EXPECT_TRUE(context->SearchWithKey(pKey, value, false)) << pKey;
    return value;
  }
  std::string Channel() { return Read<std::string>("ChannelState"); }
  UIModelContextBase* Row(const char* pKey, int64_t pId) {
    auto* row = Make("Row")->AddComponent<UIModelContextBase>();
    // A null key gives a row without any id, the case in which a button must do nothing.
    if (pKey != nullptr) row->SetValue(pKey, library::Value(pId));
    return row;
  }

  std::shared_ptr<JoinGameData> gameData = std::make_shared<JoinGameData>();
  std::shared_ptr<RecordingJoins> joins = std::make_shared<RecordingJoins>();
  std::vector<engine::GameObject*> made;
  UIModelContextBase* context = nullptr;
  StatefulObject* allianceStates = nullptr;
  StatefulObject* personalStates = nullptr;
};

// Searches depth first below pRoot, without looking at pRoot itself, and presses the first object
// of that name. If the press is refused, the siblings after that object are skipped, but the level
// above goes on with its next branch, so a control of the same name elsewhere can still be
// pressed.
bool PressIn(engine::Transform* pRoot, std::string_view pName) {
  for (int i = 0; i < pRoot->childCount(); ++i) {
    engine::Transform* child = pRoot->GetChild(i);
    if (child->gameObject()->name() == pName) {
      return vyk::testing::UIProbe::Press(*child->gameObject(), "");
    }
    if (PressIn(child, pName)) return true;
  }
  return false;
}

TEST_F(AllianceJoinScreensTest, TheJoinOrCreateWindowOpensEachChoiceOnceAndClosesWhenThePlayerJoins) {
  Publish(0);
  Stack()->OpenWindow(std::make_shared<JoinCreateAllianceUIData>());
  Settle();
  JoinCreateAllianceUI* window = Top<JoinCreateAllianceUI>("HUD");
  ASSERT_NE(window, nullptr);

  ASSERT_TRUE(PressIn(window->transform(), "JoinButton"));
  Settle();
  EXPECT_EQ(Layer<SearchStub>("HUD").size(), 1u);
  // The press itself succeeds again; the guard against a second window lies in what the button
  // does, not in a disabled button.
  ASSERT_TRUE(PressIn(window->transform(), "JoinButton"));
  Settle();
  EXPECT_EQ(Layer<SearchStub>("HUD").size(), 1u) << "the search window opens once";
  ASSERT_TRUE(PressIn(window->transform(), "CreateButton"));
  Settle();
  EXPECT_EQ(Layer<CreateStub>("HUD").size(), 1u);
  // Neither choice closes the window that offered it; just the record change that follows does.
  EXPECT_EQ(Layer<JoinCreateAllianceUI>("HUD").size(), 1u);

  // The window follows the record while it is open, so joining by any route closes it, not just
  // through its own buttons.
  Publish(1);
  Settle();
  EXPECT_TRUE(Layer<JoinCreateAllianceUI>("HUD").empty()) << "a player with an alliance no longer needs it";
}

TEST_F(AllianceJoinScreensTest, TheJoinOrCreateWindowStaysOpenForAMemberUntilTheRecordChanges) {
  // Published before the window opens, so there is no change for the window to notice at first.
  Publish(1);
  Stack()->OpenWindow(std::make_shared<JoinCreateAllianceUIData>());
  Settle();
  EXPECT_NE(Top<JoinCreateAllianceUI>("HUD"), nullptr) << "no check when it opens";
  // The player was a member already and just the rank differs, so it is the change of the record
  // as such that triggers the check for an alliance.
  Publish(2);
  Settle();
  EXPECT_EQ(Top<JoinCreateAllianceUI>("HUD"), nullptr);
}

// The side offered by rank: no alliance (0), no joining privilege (1, 2), accepting only (3),
// both (4).
TEST_F(AllianceJoinScreensTest, TheAllianceSideIsOfferedToAMemberWithEitherJoiningPrivilege) {
  struct Case {
    int32_t rank;
    bool subTabs;
    const char* allianceState;
    const char* personalState;
  };
  // Rank 3 meets "Rank3+" but not "Rank4+" and still gets the alliance side, so one of the two
  // privileges is enough. Without it the content falls back to the personal applications and shows
  // no sub tabs.
  for (const Case& c : {Case{0, false, "Empty", "PersonalApplication"}, Case{1, false, "Empty", "PersonalApplication"},
                        Case{3, true, "AllianceApplication", "Empty"}, Case{4, true, "AllianceApplication", "Empty"}}) {
    SCOPED_TRACE(c.rank);
    // Has to precede MakeContent, whose start reads the rank. Contents from earlier rounds still
    // exist, but the members checked below already belong to the new one.
    Publish(c.rank);
    AllianceAppInvite* content = MakeContent();
    EXPECT_EQ(Read<bool>("SubTabs"), c.subTabs);
    EXPECT_EQ(Read<bool>("ToggleAlliance"), c.subTabs);
    EXPECT_EQ(Channel(), "Application");
    EXPECT_EQ(allianceStates->CurrentStateName(), c.allianceState);
    EXPECT_EQ(personalStates->CurrentStateName(), c.personalState);
    EXPECT_TRUE(content->toggleButtons[0]->isOn());
    // These two follow straight from the conditions in JoinGameData: accepting from 3, inviting
    // from 4.
    EXPECT_EQ(content->HasAcceptPermission(), c.rank >= 3);
    EXPECT_EQ(content->HasInvitePermission(), c.rank >= 4);
  }
}

TEST_F(AllianceJoinScreensTest, TheContentWritesTheInviteConditionsDisplayPackage) {
  Publish(4);
  MakeContent();
  library::Value invite;
  ASSERT_TRUE(context->SearchWithKey("Invite", invite, false));
  ASSERT_NE(invite.AsStringDictionary(), nullptr);
  // The value is the package stored for the text "Rank4+". The content finds it by way of the
  // privilege's condition, not by the privilege's name.
  EXPECT_EQ(invite.AsStringDictionary()->at("LocNameReference"), "RANK4_REQUIRED");
  library::Value leader;
  ASSERT_TRUE(context->SearchWithKey("IsLeader", leader, false));
  ASSERT_NE(leader.AsStringDictionary(), nullptr);
  // The key is written even without a package, as an empty dictionary, so that a reader can tell
  // "nothing to show" from "never set".
  EXPECT_TRUE(leader.AsStringDictionary()->empty()) << "no package for IsAllianceLeader";
}

TEST_F(AllianceJoinScreensTest, TheBottomTabsAndChannelTogglesChooseTheListShown) {
  Publish(3);
  AllianceAppInvite* content = MakeContent();
  // The handler is called directly and not through a press, so the toggles are first put into the
  // position that a press would have left them in.
  content->toggleButtons[0]->SetIsOn(false);
  content->toggleButtons[1]->SetIsOn(true);
  content->ClickInvitationsTab();
  EXPECT_EQ(allianceStates->CurrentStateName(), "AllianceInvitation");
  EXPECT_EQ(personalStates->CurrentStateName(), "Empty");

  // Changing the side keeps the channel: invitations were chosen on the alliance side and the
  // personal side opens with invitations as well. The side that is not shown goes to Empty.
  content->OnClickBottomPersonalTab();
  EXPECT_TRUE(content->AllianceLeaderPersonal());
  EXPECT_TRUE(Read<bool>("ToggleAlliance"));
  EXPECT_EQ(Channel(), "Invitation");
  EXPECT_EQ(personalStates->CurrentStateName(), "PersonalInvitation");
  EXPECT_EQ(allianceStates->CurrentStateName(), "Empty");

  content->OnClickBottomAllianceTab();
  // ToggleAlliance is no plain sign of the side on display: it was true at opening and on the
  // personal side, and is false after the return. Use the two state objects to tell which list is
  // visible.
  EXPECT_FALSE(Read<bool>("ToggleAlliance"));
  EXPECT_EQ(allianceStates->CurrentStateName(), "AllianceInvitation");

  // A change of the record returns the content to the applications channel.
  Publish(3);
  Settle(1);
  EXPECT_EQ(Channel(), "Application");
  EXPECT_TRUE(content->toggleButtons[0]->isOn());
  EXPECT_EQ(allianceStates->CurrentStateName(), "AllianceApplication");
}

TEST_F(AllianceJoinScreensTest, TheRowButtonsCallThePendingJoinServiceWithTheRowsId) {
  Publish(4);
  AllianceAppInvite* content = MakeContent();
  // The handlers take the row's context and read the id from it. The alliance actions need
  // PlayerId and take the alliance from the record; the personal ones need AllianceId and no
  // alliance of one's own.
  content->AllianceApplicationAccept(*Row("PlayerId", 7));
  content->AllianceApplicationReject(*Row("PlayerId", 8));
  content->AllianceInvitationRevoke(*Row("PlayerId", 9));
  content->PersonalInvitationAccept(*Row("AllianceId", 70));
  content->PersonalInvitationReject(*Row("AllianceId", 71));
  content->PersonalApplicationWithdraw(*Row("AllianceId", 72));
  // Rows without their key do nothing.
  content->AllianceApplicationAccept(*Row("AllianceId", 1));
  content->PersonalInvitationAccept(*Row(nullptr, 0));
  using Call = std::tuple<std::string, int64_t, int64_t>;
  // Eight handlers were called and six calls are expected, so the two rows without a suitable key
  // are shown to have sent nothing. The first three carry alliance 42 though no row mentions it.
  EXPECT_EQ(joins->calls, (std::vector<Call>{{"accept", ALLIANCE, 7}, {"reject", ALLIANCE, 8}, {"revoke", ALLIANCE, 9},
                                             {"accept invite", 70, 0}, {"reject invite", 71, 0}, {"withdraw", 72, 0}}));
}

TEST_F(AllianceJoinScreensTest, AllianceRowButtonsDoNothingWithoutAnAlliance) {
  Publish(0);
  AllianceAppInvite* content = MakeContent();
  // The row is complete, so it is the lack of an alliance in the record that stops the call.
  content->AllianceApplicationAccept(*Row("PlayerId", 7));
  content->AllianceInvitationRevoke(*Row("PlayerId", 9));
  EXPECT_TRUE(joins->calls.empty());
  // Withdrawing one's own application depends on the row alone, so it still goes through for a
  // player without an alliance.
  content->PersonalApplicationWithdraw(*Row("AllianceId", 72));
  EXPECT_EQ(joins->calls.size(), 1u);
}

// The widget of alliance 42 by the member's rank and alliance.
TEST_F(AllianceJoinScreensTest, TheInviteWidgetShowsOnlyToAMemberOfItsAllianceWithBothPrivileges) {
  struct Case {
    int32_t rank;
    int64_t alliance;
    bool shown;
  };
  engine::GameObject* root = Make("InviteWidget");
  auto* widget = root->AddComponent<AllianceApplicationsAndInviteWidget>();
  // The object is active when created, so finding it off after Setup shows that Setup itself hid
  // it.
  widget->Contents = Make("Contents", root);
  widget->InviteInput = Make("InviteInput", root)->AddComponent<engine::InputField>();
  Publish(0);
  widget->Setup(ALLIANCE);
  EXPECT_FALSE(widget->Contents->activeSelf()) << "the first call is immediate";
  // The cases alternate so that the display has to change: rank 3 lacks the invite privilege, rank
  // 4 has both, rank 5 in alliance 43 has both but in the wrong alliance, and rank 5 in 42 shows
  // it again.
  for (const Case& c : {Case{3, ALLIANCE, false}, Case{4, ALLIANCE, true}, Case{5, 43, false}, Case{5, ALLIANCE, true}}) {
    SCOPED_TRACE(c.rank);
    Publish(c.rank, c.alliance);
    // Later changes take effect by the next frame, unlike the first one, which Setup applies at
    // once.
    Settle(1);
    EXPECT_EQ(widget->Contents->activeSelf(), c.shown);
  }
  // The widget is visible at this point. Publishing "no alliance" would hide it if it were still
  // listening, so staying visible proves that it has let go of the record.
  widget->TearDown();
  Publish(0);
  Settle(1);
  EXPECT_TRUE(widget->Contents->activeSelf()) << "it stops following the record at tear-down";
}

TEST_F(AllianceJoinScreensTest, TheInviteButtonSendsOnlyAWholeNumber) {
  engine::GameObject* root = Make("InviteWidget");
  auto* widget = root->AddComponent<AllianceApplicationsAndInviteWidget>();
  widget->InviteInput = Make("InviteInput", root)->AddComponent<engine::InputField>();
  Publish(0);
  // The number is valid here, so that the missing alliance is the one reason left for sending
  // nothing.
  widget->InviteInput->SetText("777");
  widget->OnInvitePressed();
  EXPECT_TRUE(joins->calls.empty()) << "no alliance";
  // Rank 1 holds neither privilege, yet the invitation below is sent: pressing the button does not
  // check the rank, and hiding the contents is the work of Setup, which is not called here.
  Publish(1, 43);
  // In turn: nothing, letters, a number followed by a letter, a leading blank, and 20 digits,
  // which is more than a signed 64-bit number can hold (19 digits at most). The text must be a
  // number from its first to its last character.
  for (const char* text : {"", "abc", "12x", " 12", "99999999999999999999"}) {
    widget->InviteInput->SetText(text);
    widget->OnInvitePressed();
  }
  EXPECT_TRUE(joins->calls.empty());
  widget->InviteInput->SetText("777");
  widget->OnInvitePressed();
  using Call = std::tuple<std::string, int64_t, int64_t>;
  EXPECT_EQ(joins->calls, (std::vector<Call>{{"invite", 43, 777}})) << "without Setup: the record's own alliance";
}

TEST_F(AllianceJoinScreensTest, TheInviteWindowShowsItsTitle) {
  testing::UseTexts({{"UNITS_OWNED_TITLE", "Units"}});
  // The scene is loaded directly, without the window stack, so its root has to be found by name
  // and noted in made for TearDown to destroy.
  engine::SceneManager::LoadScene(AllianceInviteUI::SCENE_NAME, engine::LoadSceneMode::Additive);
  engine::GameObject* root = engine::GameObject::Find(AllianceInviteUI::SCENE_NAME);
  ASSERT_NE(root, nullptr);
  made.push_back(root);
  auto* window = root->GetComponent<AllianceInviteUI>();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->Title.Get(), nullptr);
  // The title is set while the window is being set up, with an empty dictionary as its data, so it
  // comes from the window and its text key and not from the caller.
  window->SetupWindow(std::make_shared<library::ValueDictionary>());
  EXPECT_EQ(TitleBar::Title(), "Units");
  // The texts are shared by the whole program, so they are cleared before the next test.
  GameText::Clear();
}

// The content the client builds, in the content window: its channel and tab controls choose the
// list shown, and the invite widget inside it, set up for the player's alliance, invites the
// player whose id is typed in.
TEST_F(AllianceJoinScreensTest, TheContentsControlsChooseTheListAndItsWidgetInvitesTheTypedPlayer) {
  auto contents = std::make_shared<VariableContentManager>();
  // One instance is bound under both its class and its interface, so that whichever of the two is
  // asked for leads to the same manager. This has to happen before the content is opened.
  container.BindInstance<VariableContentManager>(contents);
  container.BindInstance<IVariableContentManager>(contents);
  joins->applicants = {5001};
  std::shared_ptr<NoticeableManager> badges;
  AllianceAppInvite* content = OpenTheShippedContent(badges);
  ASSERT_NE(content, nullptr);
  // Redirects Read and Channel to the opened content; until now the member was null, as
  // MakeContent is not used in this test.
  context = content->gameObject()->GetComponent<UIModelContextBase>();
  engine::Transform* root = content->transform();
  // Looks the area up again on each call, so it gives the state after the latest press.
  auto state = [root](const char* pArea) {
    return root->Find(pArea)->gameObject()->GetComponent<StatefulObject>()->CurrentStateName();
  };
  EXPECT_EQ(Channel(), "Application");
  EXPECT_EQ(state(AllianceAppInvite::ALLIANCE_TAB_STATE), "AllianceApplication");
  // The presses build on each other. The channel is kept when the side changes, so going from
  // alliance invitations to the personal side gives personal invitations, and choosing
  // applications there and then going back gives the alliance's applications.
  ASSERT_TRUE(PressIn(root, AllianceAppInvite::INVITATIONS_BUTTON));
  EXPECT_EQ(Channel(), "Invitation");
  EXPECT_EQ(state(AllianceAppInvite::ALLIANCE_TAB_STATE), "AllianceInvitation");
  ASSERT_TRUE(PressIn(root, AllianceAppInvite::PERSONAL_TAB_BUTTON));
  EXPECT_EQ(state(AllianceAppInvite::PERSONAL_TAB_STATE), "PersonalInvitation");
  EXPECT_EQ(state(AllianceAppInvite::ALLIANCE_TAB_STATE), "Empty");
  ASSERT_TRUE(PressIn(root, AllianceAppInvite::APPLICATIONS_BUTTON));
  EXPECT_EQ(state(AllianceAppInvite::PERSONAL_TAB_STATE), "PersonalApplication");
  ASSERT_TRUE(PressIn(root, AllianceAppInvite::ALLIANCE_TAB_BUTTON));
  EXPECT_EQ(state(AllianceAppInvite::ALLIANCE_TAB_STATE), "AllianceApplication");

  // The contents hang below the widget, and their being active is the sign that the widget was set
  // up for this alliance and found both privileges.
  engine::Transform* body = root->Find(std::string(AllianceAppInvite::INVITE_WIDGET) + "/Contents");
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->gameObject()->activeSelf()) << "a leader holds both joining privileges";
  auto* input = body->Find(AllianceAppInvite::INVITE_INPUT)->gameObject()->GetComponent<engine::InputField>();
  // Only a whole number invites: an empty field, letters, blanks or a number past 64 bits send nothing.
  for (const char* text : {"", "abc", "12x", " 12", "99999999999999999999"}) {
    SCOPED_TRACE(text);
    input->SetText(text);
    // The press has to succeed for the check to mean anything: the button works and it is the text
    // that is turned down.
    ASSERT_TRUE(PressIn(root, AllianceAppInvite::INVITE_BUTTON));
    EXPECT_TRUE(joins->calls.empty());
  }
  input->SetText("777");
  ASSERT_TRUE(PressIn(root, AllianceAppInvite::INVITE_BUTTON));
  using Call = std::tuple<std::string, int64_t, int64_t>;
  EXPECT_EQ(joins->calls, (std::vector<Call>{{"invite", ALLIANCE, 777}}));

  // The applications list holds one row per applicant; its accept control answers it.
  engine::Transform* rows = root->Find(std::string(AllianceAppInvite::ALLIANCE_TAB_STATE) + "/AllianceApplication/Rows");
  ASSERT_NE(rows, nullptr);
  engine::Transform* applicant = nullptr;
  // Children that are switched off are skipped. With a single applicant one active child is
  // expected; were there several, the last would be taken.
  for (int i = 0; i < rows->childCount(); ++i) {
    if (rows->GetChild(i)->gameObject()->activeSelf()) applicant = rows->GetChild(i);
  }
  ASSERT_NE(applicant, nullptr) << "no applicant row";
  // The four lists are the badges of their notice types: the content's context counts each type
  // and all of them together.
  using D = NoticeableSharedData;
  // The count and the row come from the same recorded applicant: GetCountForType gives 1 for
  // applications and 0 for the other three, so the total below is 1 as well.
  EXPECT_EQ(gametest::Read<int32_t>(context, std::string(D::ALLIANCE_APPLICATIONS_KEY) + "/Amount"), 1);
  EXPECT_TRUE(gametest::Read<bool>(context, std::string(D::ALLIANCE_APPLICATIONS_KEY) + "/Exists"));
  EXPECT_EQ(gametest::Read<int32_t>(context, std::string(D::PERSONAL_INVITES_KEY) + "/Amount"), 0);
  EXPECT_FALSE(gametest::Read<bool>(context, std::string(D::PERSONAL_INVITES_KEY) + "/Exists"));
  EXPECT_EQ(gametest::Read<int32_t>(context, NoticeableCollection::AMOUNT_KEY), 1);
  EXPECT_TRUE(gametest::Read<bool>(context, NoticeableCollection::HAS_KEY));
  // The row draws its alliance's banner: the alliance's flag, in the alliance's colour.
  engine::Transform* banner = applicant->Find(AllianceAppInvite::ROW_BANNER);
  ASSERT_NE(banner, nullptr);
  auto* flag = banner->Find("Flag")->gameObject()->GetComponent<UIIndirectImage>();
  // The banner id 0x02000000 selects the second flag. The check looks for the art's name within
  // the path, so the folder around it may change.
  EXPECT_NE(flag->TextureReference().LoadablePath().find("flag_two"), std::string::npos) << flag->TextureReference().LoadablePath();
  EXPECT_NE(banner->Find("Foreground")->gameObject()->GetComponent<UIIndirectImage>()->TextureReference().LoadablePath().find("fore"),
            std::string::npos);
  const engine::Vector4 tint = flag->GetRawImageComponent()->color();
  // The bytes are scaled to the range 0 to 1: 0x11 is 17, and 17 / 255 is about 0.067; 0x33 is 51
  // and gives 0.2.
  EXPECT_FLOAT_EQ(tint.x, 0x11 / 255.0f);
  EXPECT_FLOAT_EQ(tint.y, 0x22 / 255.0f);
  EXPECT_FLOAT_EQ(tint.z, 0x33 / 255.0f);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*applicant->gameObject(), AllianceAppInvite::ACCEPT_BUTTON));
  // Compares the last call because the invitation from earlier in the test is still the first
  // entry.
  EXPECT_EQ(joins->calls.back(), (Call{"accept", ALLIANCE, 5001}));
  // The popup is closed and given a few frames to go away while the badge service, a local of this
  // test, is still alive.
  Stack()->CloseAll("StackablePopup");
  Settle(3);
}

// Each of the four lists as a leader meets it in the content the member window opens: its row
// names what the pending join is (the alliance's name, tag and members on the personal rows, the
// inviting member on an invitation, the date on every row), and each of its controls answers
// that join through the pending-join service.
TEST_F(AllianceJoinScreensTest, EachListsRowsShowTheirJoinAndTheirControlsAnswerIt) {
  auto contents = std::make_shared<VariableContentManager>();
  container.BindInstance<VariableContentManager>(contents);
  container.BindInstance<IVariableContentManager>(contents);
  using D = NoticeableSharedData;
  using library::Value;
  // Builds the fields that both personal lists share. The alliance id differs between the two
  // rows, so a control that answered the wrong list would be caught by its id.
  const auto personal = [](int64_t pAlliance, const char* pName, const char* pTag) {
    return library::ValueDictionary{{"AllianceId", Value(pAlliance)},
                                    {"AllianceName", Value::Literal(pName)},
                                    {"AllianceTag", Value::Literal(pTag)},
                                    {"AllianceMemberText", Value(std::string("12/50"))},
                                    {"DateText", Value(std::string("01/02/2027 03:04:05"))}};
  };
  // Ids 601 and 602 belong to one alliance list each, and the dates differ as well, so a row shown
  // in the wrong list cannot pass.
  joins->byType[D::ALLIANCE_APPLICATIONS_KEY] = {
      {{"PlayerId", Value(int64_t{601})}, {"DateText", Value(std::string("01/03/2027 10:00:00"))}}};
  joins->byType[D::ALLIANCE_INVITES_KEY] = {
      {{"PlayerId", Value(int64_t{602})}, {"DateText", Value(std::string("01/04/2027 11:00:00"))}}};
  joins->byType[D::PERSONAL_APPLICATIONS_KEY] = {personal(70, "Wolves", "WLF")};
  library::ValueDictionary invitation = personal(71, "Ravens", "RVN");
  // An invitation has a sender and an application does not, so this field is added to the
  // invitation alone.
  invitation["PersonName"] = Value::Literal("Ann");
  joins->byType[D::PERSONAL_INVITES_KEY] = {invitation};
  // The alliance rows name their player by the profile of the row's id.
  profiles->profileAnswer = [this](int64_t pId) {
    // The task is completed before it is returned, so the name is available without waiting for a
    // server. The answer has to be installed before the content opens, as the rows ask for their
    // player's profile by id.
    auto task = h.taskRunner->CreateDummyTask<std::optional<network::servermessages::PlayerProfileData>>();
    network::servermessages::PlayerProfileData profile;
    profile.UserId = pId;
    profile.Name = pId == 601 ? "Applicant Bo" : "Invitee Cy";
    task->Set(profile);
    return std::shared_ptr<IUserProfileManager::ProfileTask>(task);
  };
  std::shared_ptr<NoticeableManager> badges;
  AllianceAppInvite* content = OpenTheShippedContent(badges);
  ASSERT_NE(content, nullptr);
  engine::Transform* root = content->transform();
  using A = AllianceAppInvite;
  using Call = std::tuple<std::string, int64_t, int64_t>;
  // One list with the way to reach it, the labels its row must show and the call that each control
  // must cause. The path in list names the area and the state within it, so finding the rows there
  // also fixes which list they belong to.
  struct Case {
    const char* press;  // the tab or toggle that brings the list up (none: shown at opening)
    const char* list;   // its area and state
    std::vector<std::pair<const char*, std::string>> labels;
    std::vector<std::pair<const char*, Call>> controls;
  };
  // The order is part of the test, as each press starts from where the last one left off: the
  // alliance's applications, its invitations, then the personal side, still on invitations, and
  // finally personal applications.
  const Case cases[] = {
      {nullptr, "AllianceTabState/AllianceApplication",
       {{A::ROW_DATE, "01/03/2027 10:00:00"}, {A::ROW_PLAYER_NAME, "Applicant Bo"}},
       {{A::ACCEPT_BUTTON, {"accept", ALLIANCE, 601}}, {A::REJECT_BUTTON, {"reject", ALLIANCE, 601}}}},
      {A::INVITATIONS_BUTTON, "AllianceTabState/AllianceInvitation",
       {{A::ROW_DATE, "01/04/2027 11:00:00"}, {A::ROW_PLAYER_NAME, "Invitee Cy"}},
       {{A::REVOKE_BUTTON, {"revoke", ALLIANCE, 602}}}},
      {A::PERSONAL_TAB_BUTTON, "PersonalTabState/PersonalInvitation",
       {{A::ROW_ALLIANCE_NAME, "Ravens"}, {A::ROW_ALLIANCE_TAG, "RVN"}, {A::ROW_MEMBERS, "12/50"}, {A::ROW_SENDER, "Ann"},
        {A::ROW_DATE, "01/02/2027 03:04:05"}},
       {{A::ACCEPT_BUTTON, {"accept invite", 71, 0}}, {A::REJECT_BUTTON, {"reject invite", 71, 0}}}},
      {A::APPLICATIONS_BUTTON, "PersonalTabState/PersonalApplication",
       {{A::ROW_ALLIANCE_NAME, "Wolves"}, {A::ROW_ALLIANCE_TAG, "WLF"}, {A::ROW_MEMBERS, "12/50"},
        {A::ROW_DATE, "01/02/2027 03:04:05"}},
       {{A::WITHDRAW_BUTTON, {"withdraw", 70, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    if (c.press != nullptr) {
      ASSERT_TRUE(PressIn(root, c.press));
    }
    // A frame lets the newly chosen list bring up its rows before they are looked for.
    Settle(1);
    engine::Transform* rows = root->Find(std::string(c.list) + "/" + A::ROWS);
    ASSERT_NE(rows, nullptr);
    const std::vector<engine::GameObject*> shown = vyk::testing::UIProbe::ShownChildren(*rows);
    ASSERT_EQ(shown.size(), 1U) << "one row per pending join";
    engine::GameObject* row = shown.front();
    // A row may be active itself while the list around it is hidden, so the whole chain of parents
    // is checked.
    EXPECT_TRUE(row->activeInHierarchy()) << "the list is not the one shown";
    for (const auto& [label, text] : c.labels) {
      engine::Transform* holder = row->transform()->Find(label);
      ASSERT_NE(holder, nullptr) << label;
      EXPECT_EQ(holder->gameObject()->GetComponent<engine::Text>()->text(), text) << label;
    }
    for (const auto& [control, call] : c.controls) {
      // Emptied before each press, so the comparison proves that this control caused exactly one
      // call. The same row can then serve for the next control, since recording a call does not
      // remove it.
      joins->calls.clear();
      ASSERT_TRUE(vyk::testing::UIProbe::Press(*row, control)) << control;
      EXPECT_EQ(joins->calls, std::vector<Call>{call}) << control;
    }
  }
  Stack()->CloseAll("StackablePopup");
  Settle(3);
}

}  // namespace
}  // namespace vyk::quillon::gametest
