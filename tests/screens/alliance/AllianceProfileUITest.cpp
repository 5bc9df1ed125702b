// The alliance profile window over the real window stacks, the alliance service and the local
// server: the player's own alliance from the alliance record, other alliances from the server,
// the strongest members, the settings submenus with their privileges and back rules, the name
// and tag costs, the edits raised as alliance notifications, the guarded membership buttons and
// the replies that fail or lack their leader.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/screens/heroes/ControlReach.h"
#include "data/text/GameText.h"
#include "tests/support/UIProbe.h"

#include "ui/game/TitleBar.h"
#include "ui/windows/library/UIUtils.h"

#include "codec/tables/TableCodec.h"
#include "core/TextMarkup.h"
#include "core/UserSharedData.h"
#include "data/core/CostsGenericGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/PrivilegeGameData.h"
#include "logic/actions/ITransactionTester.h"
#include "map/armies/IRallyManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "logic/actions/GameWindowUIData.h"
#include "screens/alliance/AllianceCreateUI.h"
#include "screens/alliance/AllianceProfileUI.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "social/alliance/AllianceNotifications.h"
#include "social/alliance/IAlliancePendingJoinManager.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/screens/alliance/AllianceScreensTestSupport.h"
#include "tests/social/SocialTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
// The local player's id. SetUp puts it in the user record, Start lists it among the members and
// RallyMembership answers for it alone, so all three must keep using the same value.
constexpr int64_t ME = 1001;
// Start gives this id to the player's own alliance. The guarded membership test spells it out in
// its expected text "disband:42", so a new value has to be changed there as well.
constexpr int64_t OURS = 42;

// Every privilege from rank 4 on, disbanding from rank 5 on; a name change costs 100 of
// resource 1, a tag change 50 of resource 2.
class ProfileData final : public testing::NullGameData {
 public:
  // Fills one storage for each table. The privileges are encoded and handed to Create, while the
  // costs and the display packages are built straight from their storages.
  ProfileData() {
    data::PrivilegeGameDataStorage privilegeStorage;
    for (const char* name : {"Mail_All", "Change_Name", "Set_Message", "Change_Recruitment_Type", "Set_Language", "Change_Flag",
                             "Set_Power_Required"}) {
      // The tests run the player at rank 5 or rank 2 only, so one side holds all of these rights,
      // the other none, and no test stands on the boundary at 4.
      privilegeStorage.conditionByPrivilege.insert_or_assign(name, std::string("Rank4+"));
    }
    // With the seven names above this makes eight privileges, the number the leader's test expects
    // in the window's Permissions dictionary. A privilege added here changes that count.
    privilegeStorage.conditionByPrivilege.insert_or_assign("Disband", std::string("Rank5+"));
    privileges = PrivilegeGameData::Create(codec::EncodeTable(privilegeStorage));
    data::CostsGenericGameDataStorage costStorage;
    // An entry reads type, subtype, amount. The tag's {1, 2, 50} is therefore type 1, subtype 2,
    // amount 50; the packages below give that pair the icon icon_wood, and the cost row reads
    // "icon_wood 50".
    costStorage.costsByName.insert_or_assign("AllianceNameChange", std::vector<data::Obtainable>{{1, 1, 100}});
    costStorage.costsByName.insert_or_assign("AllianceTagChange", std::vector<data::Obtainable>{{1, 2, 50}});
    costs = std::make_shared<const CostsGenericGameData>(std::move(costStorage));
    data::DisplayPackageDataStorage packageStorage;
    data::DisplayPackageDataStorage::Packages resources;
    // The two resources get different icons, so a cost row that showed the wrong resource would
    // fail the comparison even with the right amount.
    for (const auto& [subType, icon] : {std::pair{1, "icon_food"}, std::pair{2, "icon_wood"}}) {
      data::DisplayPackageData package;
      package.contents["Icon"] = std::string(icon);
      resources[subType] = package;
    }
    // The key is the obtainable type and must match the first number of the costs above, or the
    // cost rows would find no icon.
    packageStorage.obtainablePackages[1] = resources;
    packages = std::make_shared<const DisplayPackageGameData>(std::move(packageStorage));
  }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return base.gameVariables; }
  std::shared_ptr<const AllianceGameData> Alliance() const override { return base.alliance; }
  std::shared_ptr<const PrivilegeGameData> Privileges() const override { return privileges; }
  std::shared_ptr<const CostsGenericGameData> CostsGeneric() const override { return costs; }
  // The game variables and the alliance table come from the data the other alliance screens use;
  // only the privileges, costs and packages are this test's own.
  AllianceScreenGameData base;
  std::shared_ptr<const PrivilegeGameData> privileges;
  std::shared_ptr<const CostsGenericGameData> costs;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// Stands in for the check whether the player can pay. It notes the costs it was asked about and
// answers with a flag the test sets; nothing is deducted, so an affordable answer can be repeated
// without refilling anything.
class Costs final : public ITransactionTester {
 public:
  bool TestTransaction(const std::vector<data::Obtainable>& pCosts, bool pShowPrompt) override {
    tested.push_back(pCosts);
    // Once a call has asked for the prompt this stays true, so the test can read it after several
    // calls.
    prompted = prompted || pShowPrompt;
    return affordable;
  }
  bool affordable = true;
  bool prompted = false;
  std::vector<std::vector<data::Obtainable>> tested;
};

// Takes the player's applications and ignores the rest. As it reports no pending application or
// invitation even after one was sent, a second application to the same alliance is held back by
// the window's press guard alone.
class Joins final : public IAlliancePendingJoinManager {
 public:
  void PlayerSendApplication(int64_t pAlliance) override { applied.push_back(pAlliance); }
  void PlayerWithrawApplication(int64_t) override {}
  void PlayerAcceptInvite(int64_t) override {}
  void PlayerRejectInvite(int64_t) override {}
  void AllianceSendInvite(int64_t, int64_t) override {}
  void AllianceWithdrawInvite(int64_t, int64_t) override {}
  void AllianceAcceptApplication(int64_t, int64_t) override {}
  void AllianceRejectApplication(int64_t, int64_t) override {}
  bool DoesPlayerHaveAnApplicationWithAlliance(int64_t) const override { return false; }
  bool DoesPlayerHaveAnInvitationFromAlliance(int64_t) const override { return false; }
  int32_t GetCountForType(const std::string&) override { return 0; }
  const ContextItems& GetContextItemsForType(const std::string&) override { return none; }
  std::vector<int64_t> applied;
  // Returned by reference from GetContextItemsForType, so it has to be a member that lives as long
  // as the manager and not a temporary.
  ContextItems none;
};

// Answers only whether the player is in a rally.
class RallyMembership final : public IRallyManager {
 public:
  // The container is never filled, so callers receive an empty pointer here.
  const std::shared_ptr<library::DataContainer<RallySharedData>>& SharedData() const override { return container; }
  std::shared_ptr<IdTask> JoinRally(int64_t, const Army&) override { return nullptr; }
  bool IsLeaderOf(int64_t) const override { return false; }
  std::shared_ptr<CommandTask> WithdrawRally(int64_t) override { return nullptr; }
  std::shared_ptr<CommandTask> InstantWithdrawRally(int64_t, int64_t) override { return nullptr; }
  std::shared_ptr<IdTask> CreateRally(int32_t, library::Point2D, const Army&, bool, int32_t, bool) override { return nullptr; }
  std::shared_ptr<CommandTask> KickRallyMember(int32_t, int64_t, int64_t) override { return nullptr; }
  void FetchAllRalliesFromServer() override {}
  bool IsMemberInRally(int64_t, int64_t) const override { return false; }
  // Both parts must hold: with inRally set, the answer is still false for another player's id. The
  // in-rally prompt thus also shows that the window asked about the local player.
  bool IsMemberInAnyRally(int64_t pPlayer) const override { return inRally && pPlayer == ME; }
  void SetMapManager(std::shared_ptr<map::IMapManager>) override {}
  void GetAllRallies(std::vector<std::shared_ptr<IRallyData>>&, int64_t) const override {}
  std::shared_ptr<IRallyData> GetRallyByID(int64_t) const override { return nullptr; }
  int32_t GetCountForType(const std::string&) override { return 0; }
  const ContextItems& GetContextItemsForType(const std::string&) override { return items; }
  bool inRally = false;
  std::shared_ptr<library::DataContainer<RallySharedData>> container;
  ContextItems items;
};

// Each test calls Start for the player's rank and the server's alliances, then Open for the
// window. Presses go through the scene's controls, and results are read from the window's model
// context, from the labels, from the raised notifications or from the requests the server
// received.
class AllianceProfileUITest : public AllianceScreensFixture {
 protected:
  // Presses the window's control pButton (its game button) as a player does, then lets the
  // window's views follow for a frame.
  void PressControl(AllianceProfileUI* pWindow, const char* pButton) {
    // A failed assertion in here ends only this helper, and the calling test goes on. The result
    // of the press is dropped too, so tests that must know whether a control took the press call
    // UIProbe::Press themselves.
    auto* button = alliancescene::Part<engine::Button>(pWindow->transform(), pButton);
    ASSERT_NE(button, nullptr) << pButton;
    ::vyk::testing::UIProbe::Press(*button->gameObject(), "");
    PumpFrames(1);
  }
  void SetUp() override {
    // Assigned ahead of the base SetUp so that the base already finds this test's tables when it
    // runs.
    boundGameData = std::make_shared<ProfileData>();
    AllianceScreensFixture::SetUp();
    // Has to come after the base SetUp, so that this registration of the scene is the later one.
    AllianceProfileUI::RegisterScene();  // the window itself, not the fixture's stand-in
    // The short texts make the expectations readable: DIVIDE_SYMBOL turns two members of fifty
    // into "2/50", and the prompts are told apart by their titles alone.
    testing::UseTexts({{"SQUAREBRACKETS_SYMBOL", "[{0}] "},
                       {"DIVIDE_SYMBOL", "{0}/{1}"},
                       {"ALLIANCE_PROFILE_TITLE", "Profile"},
                       {"ALLIANCE_NAME_TEXT", "Name"},
                       {"ALLIANCE_BOARD_TEXT", "Board"},
                       {"NEEDS_PERMISSION_TITLE", "No right"},
                       {"QUIT_ALLIANCE_INRALLY_TITLE", "In a rally"},
                       {"QUIT_ALLIANCE_CONFIRM_TITLE", "Leave?"},
                       {"MUST_TRANSFER_LEADER_CONFIRM_TITLE", "Transfer first"}});
    container.BindInstance<ILevelConditionEvaluator>(std::make_shared<socialtest::RankConditions>());
    // The container gets the same objects the fixture's fields point to, so a test can switch
    // affordable or inRally while the window is open and read what was recorded afterwards.
    container.BindInstance<ITransactionTester>(costs);
    container.BindInstance<IAlliancePendingJoinManager>(joins);
    container.BindInstance<IRallyManager>(rallies);
    // The signed-in user carries the id ME, the same one Start puts in the member list; that is
    // how the player is found among the alliance's members.
    auto record = std::make_shared<playertest::TestUserRecord>();
    record->user = std::make_shared<UserInfo>(ME, "Me", 1);
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::shared_ptr<UserSharedData>(record));
  }
  // The local player at rank pRank of alliance 42 (led by 1002 unless the player leads it), and
  // the other alliances of the test.
  void Start(int32_t pRank, localserver::SocialOptions pOptions = {}) {
    // The own alliance's id and members are always written here, over whatever the caller passed.
    // Tests use the options only for the other alliances and for requests that fail or stay
    // unanswered.
    pOptions.allianceId = OURS;
    if (pRank == 5) {
      // As leader the player is also the strongest member, 10 against 5.
      pOptions.members = {{ME, "Me", 5, 10.0}, {1002, "Mate", 2, 5.0}};
    } else {
      // Below rank 5 the leader is 1002 with power 50 against the player's 10, so a list sorted by
      // power begins with 1002.
      pOptions.members = {{1002, "Boss", 5, 50.0}, {ME, "Me", pRank, 10.0}};
    }
    StartServer(std::move(pOptions));
  }
  // Opens the window, waits until it is on the stack, waits for its fetch to end and gives the
  // views two frames. The waits report nothing when they run out, and the result is null if the
  // window never appeared, so each caller checks it first.
  AllianceProfileUI* Open(int64_t pAllianceId) {
    Stack()->OpenWindow(std::make_shared<AllianceProfileUIData>(pAllianceId));
    Pump([&] { return Top<AllianceProfileUI>("HUD") != nullptr; }, 60);
    AllianceProfileUI* window = Top<AllianceProfileUI>("HUD");
    // The own alliance needs no fetch, so this wait ends at once for it. The tests of a failing
    // and of an unanswered fetch open the window by hand, because they look at it while the fetch
    // is still running.
    if (window != nullptr) Pump([&] { return !window->IsRequesting(); }, 120);
    PumpFrames(2);  // the views follow the window's keys
    return window;
  }
  template <class T>
  T Get(AllianceProfileUI* pWindow, const char* pKey) {
    // Reads the window's model, not its views, so a value can be checked at once; a label may need
    // a frame to follow.
    return Read<T>(pWindow->ModelContext.Get(), pKey);
  }
  std::string Text(AllianceProfileUI* pWindow, const char* pKey) { return Get<std::string>(pWindow, pKey); }
  static void Type(const engine::Ref<engine::InputField>& pInput, const std::string& pText) {
    // A missing input field is passed over, and the expectation after it then fails. The window's
    // keys follow the new text at once: the tests read the button state right after typing,
    // without a frame between.
    if (engine::InputField* input = pInput.Get()) input->SetText(pText);
  }
  // Every alliance notification the window raises, in order.
  void Record() {
    // Builds a listener that writes the notification as "name:value". The name is held as a bare
    // pointer, which works because the callers pass string literals that last for the whole run.
    const auto text = [this](const char* pName) {
      return library::NotifyDelegate<std::string>([this, pName](std::string pValue) { raised.push_back(std::string(pName) + ":" + pValue); });
    };
    // These listeners stand beside the alliance service's own and do not replace them, so a raised
    // edit can still reach the local server. Banner and language requests are not recorded here;
    // the two tests that need them add their own listeners.
    h.bus->AddListener(AllianceNotifications::UPDATE_ALLIANCE_NAME_REQUEST, text("name"));
    h.bus->AddListener(AllianceNotifications::UPDATE_ALLIANCE_TAG_REQUEST, text("tag"));
    h.bus->AddListener(AllianceNotifications::UPDATE_ALLIANCE_LEADER_MESSAGE_REQUEST, text("message"));
    h.bus->AddListener(AllianceNotifications::UPDATE_ALLIANCE_POWER_REQUIRED_REQUEST,
                       library::NotifyDelegate<int64_t>([this](int64_t pValue) { raised.push_back("power:" + std::to_string(pValue)); }));
    h.bus->AddListener(AllianceNotifications::UPDATE_ALLIANCE_RECRUIT_TYPE_REQUEST, library::NotifyDelegate<RecruitType>([this](RecruitType pType) {
                         // The type is written as its number, so choosing the private policy is
                         // recorded as "policy:1".
                         raised.push_back("policy:" + std::to_string(static_cast<int32_t>(pType)));
                       }));
    // Leaving carries no alliance id, so its record is the bare word, while disbanding below is
    // recorded with the id it was raised for.
    h.bus->AddListener(AllianceNotifications::QUIT_ALLIANCE_MEMBER_REQUEST, library::NotifyDelegate<>([this] { raised.push_back("quit"); }));
    h.bus->AddListener(AllianceNotifications::DISBAND_ALLIANCE_REQUEST,
                       library::NotifyDelegate<int64_t>([this](int64_t pId) { raised.push_back("disband:" + std::to_string(pId)); }));
  }

  // The three doubles are made together with the fixture, before SetUp binds them, and each test
  // gets new ones, so no answer or record carries over to the next test.
  std::shared_ptr<Costs> costs = std::make_shared<Costs>();
  std::shared_ptr<Joins> joins = std::make_shared<Joins>();
  std::shared_ptr<RallyMembership> rallies = std::make_shared<RallyMembership>();
  // One list for all recorded kinds, which lets a test check the order between them, such as the
  // name before the tag. Tests clear it between steps.
  std::vector<std::string> raised;
};

// Builds an alliance the player does not belong to. In the tests below recruit type 0 gives the
// join button, type 1 the apply button, and type 2 no main button at all.
localserver::ScriptedAlliance Other(int32_t pRecruitType, double pPowerRequired, std::vector<localserver::ScriptedMember> pMembers = {}) {
  localserver::ScriptedAlliance alliance;
  alliance.tag = "OTH";
  alliance.name = "Others";
  alliance.recruitType = pRecruitType;
  alliance.powerRequired = pPowerRequired;
  // Without members the alliance gets one leader, Chief, of rank 5. The leader is not set
  // separately here; the test of a reply without its leader sets leaderId itself.
  alliance.members = pMembers.empty() ? std::vector<localserver::ScriptedMember>{{3001, "Chief", 5, 80.0}} : std::move(pMembers);
  return alliance;
}

TEST_F(AllianceProfileUITest, TheOwnAllianceComesFromTheRecordWithTheLeadersPrivileges) {
  // A fatal failure inside Start would otherwise end only Start, and the test would go on without
  // a running server.
  ASSERT_NO_FATAL_FAILURE(Start(5));
  auto* window = Open(OURS);
  ASSERT_NE(window, nullptr);
  // The own alliance is already in the shared record, so opening its profile must not ask the
  // server for it.
  EXPECT_TRUE(Sent("GetAllianceInfoNetRequest").empty());
  EXPECT_TRUE(Get<bool>(window, "ThisIsMyAlliance"));
  EXPECT_EQ(Get<int32_t>(window, "MyRankInThisAlliance"), 5);
  EXPECT_TRUE(Get<bool>(window, "ShowSettingButtonRoot"));
  EXPECT_TRUE(Get<bool>(window, "CanEditAny"));
  EXPECT_TRUE(Get<bool>(window, "ShowMainRoot"));
  EXPECT_EQ(Text(window, "SubmenuState"), "None");
  EXPECT_EQ(Text(window, "MainButtonState"), "GlobalButton");
  EXPECT_EQ(Text(window, "DisbandButtonState"), "DisbandAllianceOn");
  EXPECT_TRUE(Get<bool>(window, "ShowChangeNameButtonRoot"));
  // The requirement (1000) of a public alliance shows.
  EXPECT_TRUE(Get<bool>(window, "ShowPowerRequiredRoot"));
  Value permissions;
  ASSERT_TRUE(window->ModelContext->SearchWithKey("Permissions", permissions, false));
  ASSERT_NE(permissions.AsDictionary(), nullptr);
  // Seven privileges that begin at rank 4 and the one for disbanding: every entry of the privilege
  // table is listed, whatever the player's rank grants.
  EXPECT_EQ(permissions.AsDictionary()->size(), 8U);
  EXPECT_EQ(Text(window, "AllianceNameText"), "The Alliance");
  // Two members from Start, and fifty as the alliance's limit.
  EXPECT_EQ(Text(window, "MembersText"), "2/50");
  EXPECT_EQ(Text(window, "LeaderNameText"), "Me");
  EXPECT_EQ(Get<int64_t>(window, "LeaderPlayerID"), ME);
  EXPECT_EQ(Text(window, "AlliancePolicy"), "Public");
  EXPECT_EQ(Text(window, "RankingText"), "0");
  // What the player reads on the main view.
  using ::vyk::testing::UIProbe;
  const engine::Transform& root = *window->transform();
  EXPECT_EQ(UIProbe::LabelText(root, "Info/AllianceNameText"), "The Alliance");
  EXPECT_EQ(UIProbe::LabelText(root, "Info/MembersText"), "2/50");
  EXPECT_EQ(UIProbe::LabelText(root, "Info/LeaderNameText"), "Me");
  EXPECT_EQ(UIProbe::LabelText(root, "Info/RankingText"), "0");
  // Compared with the game's own formatting of 1000 and not with a fixed text, so a change of the
  // number format does not break the test.
  EXPECT_EQ(UIProbe::LabelText(root, "Info/PowerRequired/PowerRequiredText"), GameText::GetAmountStringOf(int64_t{1000}));
  // The name submenu's fields show what they hold: the alliance's name and tag.
  EXPECT_EQ(UIProbe::LabelText(root, "Submenus/ChangeName/NameInput/Text"), "The Alliance");
  EXPECT_EQ(UIProbe::LabelText(root, "Submenus/ChangeName/TagInput/Text"), "TAG");
  // Only the field is changed and nothing is confirmed; the label must follow the typing without a
  // frame in between.
  Type(window->NameInput, "New Name");
  EXPECT_EQ(UIProbe::LabelText(root, "Submenus/ChangeName/NameInput/Text"), "New Name") << "as typed";
}

TEST_F(AllianceProfileUITest, AMemberWithoutRightsIsAskedForThemAndRaisesNothing) {
  ASSERT_NO_FATAL_FAILURE(Start(2));
  Record();
  auto* window = Open(OURS);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Get<bool>(window, "ThisIsMyAlliance"));
  EXPECT_FALSE(Get<bool>(window, "CanEditAny"));
  EXPECT_EQ(Text(window, "MainButtonState"), "GlobalButtonOff");
  EXPECT_EQ(Text(window, "DisbandButtonState"), "DisbandAllianceOff");
  EXPECT_EQ(Text(window, "LeaderNameText"), "Boss");
  // The settings open even for a member without any right. The refusal comes with the single
  // options, so the submenu has to be open before they are tried.
  PressControl(window, "SettingsButton");
  // Without the rights to rename or to write the message, those two options are not offered.
  const auto shown = [&](const char* pName) {
    // Looks at the whole chain of parents, so an option that is switched on inside a hidden group
    // counts as hidden.
    engine::Transform* found = alliancescene::FindDeep(window->transform(), pName);
    return found != nullptr && found->gameObject()->activeInHierarchy();
  };
  PumpFrames(2);
  EXPECT_TRUE(shown("PolicyOptionButton"));
  EXPECT_FALSE(shown("NameOptionButton"));
  EXPECT_FALSE(shown("BoardOptionButton"));
  // The handlers are called directly because some of these options are hidden for this member and
  // could not be pressed. Each must refuse by itself, whether or not its button is shown.
  for (auto option : {&AllianceProfileUI::OnAlliancePolicyOptionClicked, &AllianceProfileUI::OnAllianceNameOptionClicked,
                      &AllianceProfileUI::OnChangePowerRequirementClicked, &AllianceProfileUI::OnChangeBannerClicked}) {
    // Emptied for each option, so the comparison below finds the one prompt that this option
    // opened.
    prompts->titles.clear();
    (window->*option)();
    EXPECT_EQ(prompts->titles, std::vector<std::string>{"No right"});
    // A refused option leaves the player in the settings and does not open its own submenu.
    EXPECT_EQ(Text(window, "SubmenuState"), "Settings");
  }
  EXPECT_TRUE(raised.empty());
}

TEST_F(AllianceProfileUITest, OtherAlliancesShowTheirJoinOrApplyButtonAndRequirement) {
  localserver::SocialOptions options;
  // The three alliances differ in recruit type and required power. 77 has nothing to require; 78
  // and 79 both ask for 1000.
  options.shownAlliances[77] = Other(0, 0);
  options.shownAlliances[78] = Other(1, 1000);
  options.shownAlliances[79] = Other(2, 1000);
  ASSERT_NO_FATAL_FAILURE(Start(2, std::move(options)));
  struct Case {
    int64_t id;
    bool showMain;
    std::string state;
    bool showPower;
  };
  // The requirement shows only for 78. 77 requires 0, so there is nothing to show, and 79 keeps
  // its 1000 to itself because its main button is hidden as well.
  for (const Case& c : {Case{77, true, "JoinButton", false}, Case{78, true, "ApplyButton", true}, Case{79, false, "ApplyButton", false}}) {
    SCOPED_TRACE(c.id);
    auto* window = Open(c.id);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->ShownAlliance(), nullptr);
    EXPECT_FALSE(Get<bool>(window, "ThisIsMyAlliance"));
    EXPECT_EQ(Get<int32_t>(window, "MyRankInThisAlliance"), 0);
    EXPECT_FALSE(Get<bool>(window, "ShowSettingButtonRoot"));
    EXPECT_EQ(Get<bool>(window, "ShowMainButtonRoot"), c.showMain);
    EXPECT_EQ(Text(window, "MainButtonState"), c.state);
    EXPECT_EQ(Get<bool>(window, "ShowPowerRequiredRoot"), c.showPower);
    EXPECT_EQ(Text(window, "LeaderNameText"), "Chief");
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), "Info/LeaderNameText"), "Chief");
    engine::Transform* requirement = window->transform()->Find("Info/PowerRequired");
    ASSERT_NE(requirement, nullptr);
    // The model's key and the object in the scene must agree; this catches a key that no view
    // follows.
    EXPECT_EQ(requirement->gameObject()->activeInHierarchy(), c.showPower);
    EXPECT_EQ(window->MyRank(), AllianceMemberRank::None);
    Stack()->CloseWindow(window);
    // Lets the closed window leave the stack before the next case, so that Open does not find this
    // one again.
    Settle(3);
  }
  // One request for each opened profile: the other alliances are fetched every time and none of
  // them twice.
  EXPECT_EQ(Sent("GetAllianceInfoNetRequest").size(), 3U);
}

// Stands in for the player profile window a member row opens.
class PlayerProfileStub final : public engine::Cloneable<PlayerProfileStub, AshveldUI<PlayerProfileUIData>> {
 public:
  // Answers -1 when the window was opened without data, which no member id in these tests equals.
  int64_t Shown() { return Data() ? Data()->PlayerID : -1; }
};

TEST_F(AllianceProfileUITest, AStrongestMembersRowOpensThatMembersProfile) {
  // The scene must be known before a row is pressed, since the press opens it by its name.
  engine::SceneManager::RegisterScene(PlayerProfileUIData::SCENE_NAME, [](engine::Scene) {
    engine::GameObject::CreateUI(PlayerProfileUIData::SCENE_NAME)->AddComponent<PlayerProfileStub>();
  });
  localserver::SocialOptions options;
  // The leader is the weakest of the three, so an order by rank and an order by power give
  // different results.
  options.shownAlliances[77] = Other(0, 0, {{3001, "Ten", 5, 10.0}, {3002, "Fifty", 1, 50.0}, {3003, "Thirty", 1, 30.0}});
  ASSERT_NO_FATAL_FAILURE(Start(2, std::move(options)));
  auto* window = Open(77);
  ASSERT_NE(window, nullptr);
  engine::Transform* list = window->transform()->Find("TopMembers");
  ASSERT_NE(list, nullptr);
  // The listed rows, in their places: the strongest first.
  std::vector<engine::Transform*> rows;
  for (int i = 0; i < list->childCount(); ++i) {
    // Rows that are switched off stay among the children, so they are left out here; otherwise the
    // positions below would not match what the player sees.
    if (list->GetChild(i)->gameObject()->activeSelf()) rows.push_back(list->GetChild(i));
  }
  ASSERT_EQ(rows.size(), 3U);
  struct Case {
    size_t row;
    int64_t opened;
  };
  // By power the rows are 50, 30, 10. Row 0 is therefore member 3002 and row 2 is member 3001, the
  // leader.
  for (const Case& c : {Case{0, 3002}, Case{2, 3001}}) {
    SCOPED_TRACE(c.row);
    engine::Transform* control = rows[c.row]->Find("TopMemberButton");
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*control->gameObject(), ""));
    // The member's profile goes to the popup stack and not to the HUD stack that holds the
    // alliance profile, which therefore stays open for the next press.
    ASSERT_TRUE(Pump([&] { return Top<PlayerProfileStub>("StackablePopup") != nullptr; }, 100000));
    EXPECT_EQ(Top<PlayerProfileStub>("StackablePopup")->Shown(), c.opened);
    Stack()->CloseAll("StackablePopup");
    // The popup has to be gone before the next case, or the wait for a popup would end at once
    // with the previous member's window.
    ASSERT_TRUE(Pump([&] { return Top<PlayerProfileStub>("StackablePopup") == nullptr; }, 100000));
  }
}

TEST_F(AllianceProfileUITest, TheStrongestMembersComeFirstUpToTheScenesCount) {
  localserver::SocialOptions options;
  options.shownAlliances[77] =
      Other(0, 0, {{3001, "Ten", 5, 10.0}, {3002, "Fifty", 1, 50.0}, {3003, "Thirty", 1, 30.0}, {3004, "Twenty", 1, 20.0}, {3005, "Forty", 1, 40.0}});
  ASSERT_NO_FATAL_FAILURE(Start(2, std::move(options)));
  auto* window = Open(77);
  ASSERT_NE(window, nullptr);
  const auto names = [&] {
    std::vector<std::string> out;
    Value list;
    // A missing list and an empty one both come out as no names, which is what the count of zero
    // expects.
    if (!window->ModelContext->SearchWithKey("TopMembersList", list, false) || !list.AsList()) return out;
    for (const Value& entry : *list.AsList()) {
      const auto* name = entry.AsDictionary()->TryGet(std::string("TopMemberNameText"));
      const auto* place = entry.AsDictionary()->TryGet(std::string("TopMemberLeaderboardPlacementText"));
      // Joins the place and the name, such as "1.Fifty", so one comparison covers the order and
      // the numbering.
      out.push_back(place->ToString() + "." + name->ToString());
    }
    return out;
  };
  // The limit is changed after the window has built its list, so the data has to be requested
  // again before it takes effect.
  window->TopMembersMaxCount = 3;
  window->RequestData(77);
  ASSERT_TRUE(Pump([&] { return !window->IsRequesting(); }));
  // Of the powers 10, 50, 30, 20 and 40 the three highest remain, in falling order: 50, 40, 30.
  EXPECT_EQ(names(), (std::vector<std::string>{"1.Fifty", "2.Forty", "3.Thirty"}));
  // The limit cuts only the displayed list; the window keeps all five members, and it still finds
  // the leader, who is the weakest and not in the list.
  EXPECT_EQ(window->Members().size(), 5U);
  EXPECT_EQ(Text(window, "LeaderNameText"), "Ten");
  // A limit of zero must give an empty list and not stand for an unlimited one.
  window->TopMembersMaxCount = 0;
  window->RequestData(77);
  ASSERT_TRUE(Pump([&] { return !window->IsRequesting(); }));
  EXPECT_TRUE(names().empty());
}

TEST_F(AllianceProfileUITest, NameAndTagCostOnlyWhatChangesAndAreRaisedWhenAffordable) {
  // Every sprite name is found, so an icon shows the name it was given.
  UIUtils::SetSpriteSwap([](engine::Image* pImage, const std::string& pName) {
    pImage->SetSprite(pName);
    return true;
  });
  // The sprite hook is global to the process. Resetting it in a destructor also covers the case
  // where an assertion leaves the test early, so later tests do not run with this hook.
  struct SwapReset {
    ~SwapReset() { UIUtils::SetSpriteSwap(nullptr); }
  } reset;
  ASSERT_NO_FATAL_FAILURE(Start(5));
  Record();
  auto* window = Open(OURS);
  ASSERT_NE(window, nullptr);
  PressControl(window, "SettingsButton");
  PressControl(window, "NameOptionButton");
  EXPECT_EQ(Text(window, "SubmenuState"), "ChangeName");
  EXPECT_FALSE(Get<bool>(window, "ShowMainRoot"));
  // Unchanged: no cost, the button off, nothing raised on confirm.
  EXPECT_EQ(Text(window, "ChangeNameButtonState"), "ChangeButtonOff");
  EXPECT_TRUE(window->NameCostContexts().empty());
  // Confirming an unchanged name and tag simply leaves the submenu. The payment check is not even
  // asked, which the empty list of tested costs shows.
  PressControl(window, "NameConfirmButton");
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(costs->tested.empty());
  EXPECT_EQ(Text(window, "SubmenuState"), "None");

  const auto amounts = [&] {
    std::vector<int64_t> out;
    // Takes the amounts from the window's cost entries, while shownCosts below reads the rows on
    // screen, so a fault in either one shows separately.
    for (const auto& entry : window->NameCostContexts()) out.push_back(entry.TryGet(std::string("Amount"))->ToInt64());
    return out;
  };
  // What the submenu shows of the costs: each row's icon and amount.
  const auto shownCosts = [&] {
    // The rows follow the cost entries only after some frames, so reading them directly after
    // typing could still give the previous ones.
    PumpFrames(3);
    std::vector<std::string> out;
    engine::Transform* list = alliancescene::FindDeep(window->transform(), "NameCosts");
    // A text that stands for the missing list keeps it apart from an empty list, because an empty
    // one is expected further down when nothing has changed.
    if (list == nullptr) return std::vector<std::string>{"(no list)"};
    for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*list)) {
      out.push_back(::vyk::testing::UIProbe::ShownSprite(*row->transform(), "Icon") + " " +
                    ::vyk::testing::UIProbe::LabelText(*row->transform(), "Amount"));
    }
    return out;
  };
  PressControl(window, "SettingsButton");
  PressControl(window, "NameOptionButton");
  Type(window->TagInput, "NEW");
  EXPECT_EQ(Text(window, "ChangeNameButtonState"), "ChangeButton");
  EXPECT_EQ(amounts(), std::vector<int64_t>{50});
  EXPECT_EQ(shownCosts(), std::vector<std::string>{"icon_wood 50"});
  // Typing the current tag again takes its cost away, so only the 100 for the name is left. The
  // costs compare the fields with the alliance and do not count what was typed in between.
  Type(window->TagInput, "TAG");
  Type(window->NameInput, "Fresh Name");
  EXPECT_EQ(amounts(), std::vector<int64_t>{100});
  EXPECT_EQ(shownCosts(), std::vector<std::string>{"icon_food 100"});
  Type(window->TagInput, "NEW");
  // Both changes cost 100 and 50 as two entries, the name first, in the same order in which they
  // are later raised.
  EXPECT_EQ(amounts(), (std::vector<int64_t>{100, 50}));
  EXPECT_EQ(shownCosts(), (std::vector<std::string>{"icon_food 100", "icon_wood 50"}));
  Type(window->TagInput, "TAG");
  Type(window->NameInput, "The Alliance");
  EXPECT_TRUE(shownCosts().empty()) << "nothing changed, nothing to pay";
  Type(window->NameInput, "Fresh Name");
  Type(window->TagInput, "NEW");
  // A name the pattern refuses turns the button off even with a valid tag.
  Type(window->NameInput, "x1");
  EXPECT_EQ(Text(window, "ChangeNameButtonState"), "ChangeButtonOff");
  // Not affordable: nothing raised, back to the main view.
  Type(window->NameInput, "Fresh Name");
  // The name and tag are valid again at this point, so the refusal to pay is the only thing that
  // keeps the edits back.
  costs->affordable = false;
  PressControl(window, "NameConfirmButton");
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(costs->prompted);
  // An edit the player cannot pay for ends the submenu, unlike the bad word at the end of this
  // test, which keeps it open so that the name can be corrected.
  EXPECT_EQ(Text(window, "SubmenuState"), "None");
  // Affordable: the name, then the tag.
  PressControl(window, "SettingsButton");
  PressControl(window, "NameOptionButton");
  Type(window->NameInput, "Fresh Name");
  Type(window->TagInput, "NEW");
  costs->affordable = true;
  PressControl(window, "NameConfirmButton");
  // One confirm raises two separate notifications, and their order is part of the expectation.
  EXPECT_EQ(raised, (std::vector<std::string>{"name:Fresh Name", "tag:NEW"}));
  // A bad word: the prompt, the submenu stays, nothing raised.
  raised.clear();
  PressControl(window, "SettingsButton");
  PressControl(window, "NameOptionButton");
  // The name is changed and can be paid for, as affordable is still true, so only the word itself
  // can stop it.
  Type(window->NameInput, "darn it");
  PressControl(window, "NameConfirmButton");
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(Text(window, "SubmenuState"), "ChangeName");
}

TEST_F(AllianceProfileUITest, PowerMessageAndPolicyEditsAreRaisedOnlyWhenTheyChangeSomething) {
  ASSERT_NO_FATAL_FAILURE(Start(5));
  Record();
  auto* window = Open(OURS);
  ASSERT_NE(window, nullptr);
  // The list below contains "1000" as the unchanged value, which holds only while the alliance
  // requires exactly that.
  ASSERT_EQ(window->ShownAlliance()->PowerRequired, 1000);
  // A negative number, a word, nothing, the current value and a number with a letter after it:
  // each one closes the submenu without raising anything. "12x" shows that the digits at the start
  // are not taken on their own.
  for (const char* text : {"-5", "abc", "", "1000", "12x"}) {
    PressControl(window, "SettingsButton");
    PressControl(window, "PowerOptionButton");
    Type(window->PowerInput, text);
    PressControl(window, "PowerConfirmButton");
    EXPECT_EQ(Text(window, "SubmenuState"), "None");
  }
  EXPECT_TRUE(raised.empty());
  PressControl(window, "SettingsButton");
  PressControl(window, "PowerOptionButton");
  // Zero is a real requirement and must be raised, in contrast to the empty field, which is
  // ignored.
  Type(window->PowerInput, "0");
  PressControl(window, "PowerConfirmButton");
  EXPECT_EQ(raised, std::vector<std::string>{"power:0"});

  raised.clear();
  PressControl(window, "SettingsButton");
  PressControl(window, "BoardOptionButton");
  EXPECT_EQ(TitleBar::Title(), "Board");
  PressControl(window, "MessageConfirmButton");  // the current description
  EXPECT_TRUE(raised.empty());
  PressControl(window, "SettingsButton");
  PressControl(window, "BoardOptionButton");
  // A bad word in the message is taken out and the rest is still raised, whereas in a name it
  // stops the edit.
  Type(window->MessageInput, "Hello darn world");
  PressControl(window, "MessageConfirmButton");
  ASSERT_EQ(raised.size(), 1U);
  EXPECT_EQ(raised[0].find("darn"), std::string::npos);
  // A search from the back limited to position 0 finds the text only at the very beginning, so
  // this tests the start of the recorded entry.
  EXPECT_EQ(raised[0].rfind("message:Hello ", 0), 0U);
  // Cuts off the eight characters of "message:". The model shows the filtered text directly after
  // the confirm, not the words as typed.
  EXPECT_EQ(Text(window, "LeaderMessageText"), raised[0].substr(8));

  raised.clear();
  PressControl(window, "SettingsButton");
  PressControl(window, "PolicyOptionButton");
  EXPECT_EQ(Text(window, "SubmenuState"), "ChangePolicy");
  // The policy submenu takes its title from ALLIANCE_NAME_TEXT, which SetUp sets to "Name".
  EXPECT_EQ(TitleBar::Title(), "Name");
  PressControl(window, "PolicyConfirmButton");  // still public
  EXPECT_TRUE(raised.empty());
  // Confirming a policy returns to the settings, while the power, message and name edits return to
  // the main view. That is why the next step presses the policy option without opening the
  // settings first.
  EXPECT_EQ(Text(window, "SubmenuState"), "Settings");
  PressControl(window, "PolicyOptionButton");
  // Choosing a policy only marks it in the submenu; the notification belongs to the confirm that
  // follows.
  PressControl(window, "PolicyPrivateButton");
  PressControl(window, "PolicyConfirmButton");
  EXPECT_EQ(raised, std::vector<std::string>{"policy:1"});
}

// A leader's edits go to the server, and the profile then shows the alliance the server answers
// with: the new name and tag on their labels, the new power requirement on its own.
TEST_F(AllianceProfileUITest, ConfirmedEditsShowWhatTheServerAnswers) {
  ASSERT_NO_FATAL_FAILURE(Start(5));
  auto* window = Open(OURS);
  ASSERT_NE(window, nullptr);
  const auto label = [&](const char* pName) {
    engine::Transform* found = alliancescene::FindDeep(window->transform(), pName);
    return found == nullptr ? std::string("(no label)") : found->gameObject()->GetComponent<engine::Text>()->text();
  };
  ASSERT_EQ(label("AllianceNameText"), "The Alliance");
  // Kept from before the edit, because the wait further down ends when the label differs from it.
  const std::string requirementBefore = label("PowerRequiredText");
  PressControl(window, "SettingsButton");
  PressControl(window, "NameOptionButton");
  Type(window->NameInput, "Fresh Name");
  Type(window->TagInput, "NEW");
  PressControl(window, "NameConfirmButton");
  // The label changes only after the edit has gone through the service and the server, so the test
  // waits for it and does not read it straight after the press.
  ASSERT_TRUE(Pump([&] { return label("AllianceNameText") == "Fresh Name"; }, 120)) << label("AllianceNameText");
  EXPECT_EQ(Sent("UpdateAllianceNameNetRequest").size(), 1U);
  // The tag's label has decoration around the tag, such as the brackets of SQUAREBRACKETS_SYMBOL,
  // so the tag is searched in it and not compared whole.
  ASSERT_TRUE(Pump([&] { return label("AllianceTagText").find("NEW") != std::string::npos; }, 120)) << label("AllianceTagText");

  PressControl(window, "SettingsButton");
  PressControl(window, "PowerOptionButton");
  Type(window->PowerInput, "250000");
  PressControl(window, "PowerConfirmButton");
  ASSERT_TRUE(Pump([&] { return label("PowerRequiredText") != requirementBefore; }, 120)) << requirementBefore;
  EXPECT_EQ(label("PowerRequiredText"), GameText::GetAmountStringOf(int64_t{250000}));
  ASSERT_EQ(Sent("SetAllianceRequirementsNetRequest").size(), 1U);
  EXPECT_EQ(Sent("SetAllianceRequirementsNetRequest")[0]["minPlayerPower"].get<double>(), 250000.0);
}

TEST_F(AllianceProfileUITest, BackLeavesASubmenuForTheSettingsThenTheMainViewThenCloses) {
  ASSERT_NO_FATAL_FAILURE(Start(5));
  auto* window = Open(OURS);
  ASSERT_NE(window, nullptr);
  const auto press = [&](const char* pButton) { PressControl(window, pButton); };
  press("SettingsButton");
  EXPECT_EQ(Text(window, "SubmenuState"), "Settings");
  press("NameOptionButton");
  ASSERT_EQ(Text(window, "SubmenuState"), "ChangeName");
  // Inside a submenu the close button does the same as the title bar's back: it goes up one level
  // and does not close the window.
  press("CloseButton");
  EXPECT_EQ(Text(window, "SubmenuState"), "Settings");
  press("NameOptionButton");
  PressControl(window, "Back");  // the title bar's back
  EXPECT_EQ(Text(window, "SubmenuState"), "Settings");
  PressControl(window, "Back");  // the title bar's back
  EXPECT_EQ(Text(window, "SubmenuState"), "None");
  // A refresh of the own alliance keeps the submenu.
  PressControl(window, "SettingsButton");
  // Announces a change of the shared alliance record, as an update from the server would. The
  // window rebuilds its data, and the player must not be thrown out of the settings by it.
  h.dataCenter->GetDataContainer<AllianceSharedData>(AllianceSharedData::KEY)->NotifyChange();
  EXPECT_EQ(Text(window, "SubmenuState"), "Settings");
  PressControl(window, "Back");  // the title bar's back
  // The first back goes from the settings to the main view, and this second one closes the window,
  // as no level is left.
  PressControl(window, "Back");  // the title bar's back
  Settle(3);
  EXPECT_EQ(Top<AllianceProfileUI>("HUD"), nullptr);
}

// What a player sees of the submenus: the title bar's label shows each submenu's title, and the
// open submenu's own object is the one shown.
TEST_F(AllianceProfileUITest, TheTitleBarAndTheSubmenuShownFollowThePresses) {
  ASSERT_NO_FATAL_FAILURE(Start(5));
  auto* window = Open(OURS);
  ASSERT_NE(window, nullptr);
  const auto press = [&](const char* pButton) {
    PressControl(window, pButton);
    Settle(2);
  };
  const auto title = [&] {
    // Reads the label in the scene, while other tests ask TitleBar::Title(); this one proves that
    // the title reaches the screen.
    auto* label = alliancescene::Part<engine::Text>(window->transform(), TitleBar::TITLE_LABEL);
    return label != nullptr ? label->text() : std::string("(no title label)");
  };
  // Lists the shown submenu objects, each name followed by a space. Comparing the whole text shows
  // that no second submenu is visible next to the expected one.
  const auto shownSubmenu = [&] { return ::vyk::testing::UIProbe::ShownStates(*window->transform(), "Submenus"); };
  Settle(2);
  EXPECT_EQ(title(), "Profile");
  EXPECT_EQ(shownSubmenu(), "None ");
  press("SettingsButton");
  EXPECT_EQ(shownSubmenu(), "Settings ");
  press("BoardOptionButton");
  EXPECT_EQ(title(), "Board");
  EXPECT_EQ(shownSubmenu(), "ChangeMessage ");
  press("CloseButton");
  EXPECT_EQ(title(), "Profile") << "back in the settings";
  EXPECT_EQ(shownSubmenu(), "Settings ");
  press("BoardOptionButton");
  ASSERT_EQ(title(), "Board");
  press("CloseButton");
  press("PowerOptionButton");
  EXPECT_EQ(title(), "Profile") << "the power requirement's submenu has the profile's title";
  EXPECT_EQ(shownSubmenu(), "ChangePowerRequirement ");
}

// Stands in for a window the profile opens, keeping the data it was opened with.
template <class T>
class OpenedWindow final : public engine::Cloneable<OpenedWindow<T>, AshveldUI<T>> {
 public:
  // The base class depends on T, so Data has to be named through this for the compiler to look it
  // up there.
  const T* Shown() { return this->Data(); }
  static void Register(const char* pScene) {
    // The scene name is kept as a pointer inside the registered function, so it has to outlive the
    // registration; the callers pass the SCENE_NAME constants.
    engine::SceneManager::RegisterScene(pScene, [pScene](engine::Scene) { engine::GameObject::CreateUI(pScene)->AddComponent<OpenedWindow<T>>(); });
  }
};

TEST_F(AllianceProfileUITest, TheHomeScreensButtonsOpenTheirWindowsAndLeavingReplacesItByJoinOrCreate) {
  OpenedWindow<AllianceMemberUINewData>::Register(AllianceMemberUINewData::SCENE_NAME);
  OpenedWindow<PromoteUIData>::Register(PromoteUIData::SCENE_NAME);
  OpenedWindow<AllianceResearchUIData>::Register(AllianceResearchUIData::SCENE_NAME);
  OpenedWindow<AllianceDonationRequestUIData>::Register(AllianceDonationRequestUIData::SCENE_NAME);
  OpenedWindow<AllianceUIData>::Register(AllianceUIData::SCENE_NAME);
  OpenedWindow<ChatUIData>::Register(ChatUIData::SCENE_NAME);
  OpenedWindow<JoinCreateAllianceUIData>::Register(JoinCreateAllianceUIData::SCENE_NAME);
  ASSERT_NO_FATAL_FAILURE(Start(2));
  Record();
  // The search and the chat are open below the profile.
  Stack()->OpenWindow(std::make_shared<AllianceUIData>());
  Stack()->OpenWindow(std::make_shared<ChatUIData>(ChatUIData::ALLIANCE_CHAT));
  auto* window = Open(OURS);
  ASSERT_NE(window, nullptr);
  // The argument only tells the lambda which data type is meant; it is a null pointer and is never
  // used. The result is null if no such window appears within the wait.
  const auto opened = [this]<class T>(T*) -> OpenedWindow<T>* {
    Pump([&] { return Top<OpenedWindow<T>>("HUD") != nullptr; }, 60);
    return Top<OpenedWindow<T>>("HUD");
  };
  // Accepts null, so a window that did not open can be passed on without a check here.
  const auto close = [this](IWindowUI* pWindow) {
    if (pWindow != nullptr) Stack()->CloseWindow(pWindow);
    Settle(3);
  };
  // Members: the managed list with the shown alliance and its members, strongest first.
  PressControl(window, "MembersButton");
  auto* members = opened(static_cast<AllianceMemberUINewData*>(nullptr));
  ASSERT_NE(members, nullptr);
  ASSERT_NE(members->Shown()->allianceInfo, nullptr);
  EXPECT_EQ(members->Shown()->AllianceID, OURS);
  ASSERT_NE(members->Shown()->allianceMembers, nullptr);
  ASSERT_EQ(members->Shown()->allianceMembers->size(), 2U);
  // The player is in the list too, but with power 10 against the 50 of 1002, so the leader comes
  // first.
  EXPECT_EQ(members->Shown()->allianceMembers->front()->UserId, 1002);
  close(members);
  // Ranks: the rank window without a target, on the player's rank.
  PressControl(window, "RanksButton");
  auto* ranks = opened(static_cast<PromoteUIData*>(nullptr));
  ASSERT_NE(ranks, nullptr);
  EXPECT_EQ(ranks->Shown()->AllianceID, OURS);
  EXPECT_EQ(ranks->Shown()->TargetPlayerID, PromoteUIData::NO_TARGET);
  // No target is set, so the rank handed over is the player's own, the 2 given to Start.
  EXPECT_EQ(ranks->Shown()->TargetPlayerAllianceRank, 2);
  close(ranks);
  PressControl(window, "ResearchButton");
  close(opened(static_cast<AllianceResearchUIData*>(nullptr)));
  // Requests: a member sees the donation requests.
  PressControl(window, "RequestsButton");
  auto* requests = opened(static_cast<AllianceDonationRequestUIData*>(nullptr));
  EXPECT_NE(requests, nullptr);
  close(requests);
  // Leaving, once confirmed: the search and the chat close and join-or-create takes the profile's place.
  ASSERT_NE(Top<OpenedWindow<AllianceUIData>>("HUD"), nullptr);
  // Eleven frames are how these tests get past the one second in which the membership buttons
  // ignore a further press.
  PumpFrames(11);
  PressControl(window, "QuitButton");
  // The press alone raises nothing; leaving happens only when the prompt is answered with yes.
  EXPECT_TRUE(raised.empty());
  ASSERT_TRUE(prompts->Answer(GamePromptButtonType::Positive));
  EXPECT_EQ(raised, std::vector<std::string>{"quit"});
  // Closing the old windows and opening the new one takes several frames, so the test first waits
  // for join-or-create and then checks that the other three are gone.
  ASSERT_TRUE(Pump([&] { return Top<OpenedWindow<JoinCreateAllianceUIData>>("HUD") != nullptr; }, 60));
  Settle(3);
  EXPECT_EQ(Top<AllianceProfileUI>("HUD"), nullptr);
  EXPECT_EQ(Top<OpenedWindow<AllianceUIData>>("HUD"), nullptr);
  EXPECT_EQ(Top<OpenedWindow<ChatUIData>>("HUD"), nullptr);
}

TEST_F(AllianceProfileUITest, LeavingDisbandingAndApplyingAreGuardedAndAskFirst) {
  localserver::SocialOptions options;
  options.shownAlliances[77] = Other(0, 0);
  ASSERT_NO_FATAL_FAILURE(Start(2, std::move(options)));
  Record();
  auto* window = Open(OURS);
  ASSERT_NE(window, nullptr);
  // In a rally: the in-rally prompt, nothing raised.
  rallies->inRally = true;
  // The press is refused, yet it still starts the one-second guard: the next press is ignored
  // although the rally is over by then.
  PressControl(window, "QuitButton");
  EXPECT_EQ(prompts->titles, std::vector<std::string>{"In a rally"});
  // A second press within the second is ignored; after it the confirmation opens.
  rallies->inRally = false;
  PressControl(window, "QuitButton");
  // The count is still one, so the ignored press opened no prompt of any kind.
  EXPECT_EQ(prompts->titles.size(), 1U);
  PumpFrames(11);
  PressControl(window, "QuitButton");
  EXPECT_EQ(prompts->titles.back(), "Leave?");
  EXPECT_TRUE(raised.empty());
  // Disbanding asks first; its confirmation raises the request for the shown alliance.
  PumpFrames(11);
  PressControl(window, "DisbandButton");
  EXPECT_TRUE(raised.empty());
  // The question about leaving was never answered. As only the disbanding is raised, the answer
  // went to the newest prompt.
  ASSERT_TRUE(prompts->Answer(GamePromptButtonType::Positive));
  EXPECT_EQ(raised, std::vector<std::string>{"disband:42"});
  Stack()->CloseWindow(window);
  Settle(3);

  // Another alliance: one application per second.
  auto* other = Open(77);
  ASSERT_NE(other, nullptr);
  PressControl(other, "ApplyButton");
  // The second press follows within the guard's second and must not become a second application.
  PressControl(other, "ApplyButton");
  EXPECT_EQ(joins->applied, std::vector<int64_t>{77});
  PumpFrames(11);
  PressControl(other, "ApplyButton");
  // The double reports no pending application, so after the guard has run out the same alliance is
  // applied to once more.
  EXPECT_EQ(joins->applied, (std::vector<int64_t>{77, 77}));
}

TEST_F(AllianceProfileUITest, AnotherAlliancesProfileLeavesTheOwnAllianceAndAppliesThereInOneGuardedPress) {
  localserver::SocialOptions options;
  options.shownAlliances[77] = Other(1, 0);
  ASSERT_NO_FATAL_FAILURE(Start(2, std::move(options)));
  Record();
  // The player's own alliance offers no leaving for itself.
  auto* own = Open(OURS);
  ASSERT_NE(own, nullptr);
  // The button belongs to the group shown for alliances that are not the player's own. It exists
  // in this window too, so it has to be found first and then be seen to be hidden.
  engine::Transform* hidden = own->transform()->Find("Membership/False/LeaveAndJoinButton");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->gameObject()->activeInHierarchy());
  ::vyk::testing::UIProbe::Press(*own->gameObject(), "Membership/False/LeaveAndJoinButton");
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(joins->applied.empty());
  Stack()->CloseWindow(own);
  Settle(3);

  auto* other = Open(77);
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*other->gameObject(), "Membership/False/LeaveAndJoinButton"));
  // This button does both steps with a single press and without a prompt to answer: the request to
  // quit is raised and the application to 77 is sent.
  EXPECT_EQ(raised, std::vector<std::string>{"quit"});
  EXPECT_EQ(joins->applied, std::vector<int64_t>{77});
  // Within the second the press does nothing; after it, it acts again.
  ::vyk::testing::UIProbe::Press(*other->gameObject(), "Membership/False/LeaveAndJoinButton");
  EXPECT_EQ(joins->applied.size(), 1U);
  PumpFrames(11);
  // The double changes no membership, so the player still counts as a member and the second press
  // raises the quit again.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*other->gameObject(), "Membership/False/LeaveAndJoinButton"));
  EXPECT_EQ(raised, (std::vector<std::string>{"quit", "quit"}));
  EXPECT_EQ(joins->applied, (std::vector<int64_t>{77, 77}));
}

TEST_F(AllianceProfileUITest, ALeaderApplyingElsewhereIsToldToTransferTheLeadership) {
  localserver::SocialOptions options;
  options.shownAlliances[77] = Other(0, 0);
  // At rank 5 the player leads the own alliance, so the application stops at the prompt. The same
  // button at rank 2 sends it directly.
  ASSERT_NO_FATAL_FAILURE(Start(5, std::move(options)));
  auto* window = Open(77);
  ASSERT_NE(window, nullptr);
  PressControl(window, "ApplyButton");
  EXPECT_EQ(prompts->titles, std::vector<std::string>{"Transfer first"});
  EXPECT_TRUE(joins->applied.empty());
}

TEST_F(AllianceProfileUITest, AReplyWithoutItsLeaderIsShownAndTheWindowTakesLaterRefreshes) {
  localserver::SocialOptions options;
  localserver::ScriptedAlliance headless = Other(1, 0, {{3002, "Member", 1, 5.0}});
  // No member has this id, so the reply names a leader who is not in its own list.
  headless.leaderId = 9999;
  options.shownAlliances[78] = headless;
  ASSERT_NO_FATAL_FAILURE(Start(2, std::move(options)));
  auto* window = Open(78);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->IsRequesting());
  // The missing leader costs only the leader's name. The rest of the profile is filled, and the
  // fetch counts as finished; otherwise the window would refuse every later refresh.
  EXPECT_TRUE(Get<bool>(window, "ShowMainRoot"));
  EXPECT_EQ(Text(window, "AllianceNameText"), "Others");
  EXPECT_TRUE(Text(window, "LeaderNameText").empty());
  EXPECT_EQ(Text(window, "MainButtonState"), "ApplyButton");
  // For another alliance a change of the shared record leads to a new fetch, in contrast to the
  // own alliance, which is read from the record.
  h.dataCenter->GetDataContainer<AllianceSharedData>(AllianceSharedData::KEY)->NotifyChange();
  // Both conditions are needed: the second request must have gone out and its reply must have been
  // handled as well.
  ASSERT_TRUE(Pump([&] { return Sent("GetAllianceInfoNetRequest").size() == 2U && !window->IsRequesting(); }));
}

TEST_F(AllianceProfileUITest, AFailedFetchClosesTheWindow) {
  localserver::SocialOptions options;
  options.shownAlliances[77] = Other(0, 0);
  options.failing = {"GetAllianceInfoNetRequest"};
  ASSERT_NO_FATAL_FAILURE(Start(2, std::move(options)));
  // Opened by hand, because Open goes on asking the window about its fetch, and here the window
  // closes as the fetch ends.
  Stack()->OpenWindow(std::make_shared<AllianceProfileUIData>(77));
  ASSERT_TRUE(Pump([&] { return Top<AllianceProfileUI>("HUD") != nullptr; }, 60));
  EXPECT_TRUE(Pump([&] { return Top<AllianceProfileUI>("HUD") == nullptr; }, 120));
  // A failed fetch is not tried again; the window closes after the first one.
  EXPECT_EQ(Sent("GetAllianceInfoNetRequest").size(), 1U);
}

TEST_F(AllianceProfileUITest, WhileAFetchRunsRefreshesAndBackOnlyWaitForIt) {
  localserver::SocialOptions options;
  options.shownAlliances[77] = Other(0, 0);
  // The server receives this request but never answers it, which holds the window in its fetch for
  // the rest of the test.
  options.silent = {"GetAllianceInfoNetRequest"};
  ASSERT_NO_FATAL_FAILURE(Start(2, std::move(options)));
  Stack()->OpenWindow(std::make_shared<AllianceProfileUIData>(77));
  AllianceProfileUI* window = nullptr;
  // The window is stored inside the condition, so the pointer is set by the time the wait
  // succeeds.
  ASSERT_TRUE(Pump([&] { return (window = Top<AllianceProfileUI>("HUD")) != nullptr; }, 60));
  ASSERT_TRUE(Pump([&] { return Sent("GetAllianceInfoNetRequest").size() == 1U; }, 60));
  EXPECT_TRUE(window->IsRequesting());
  EXPECT_FALSE(Get<bool>(window, "ShowMainRoot"));
  h.dataCenter->GetDataContainer<AllianceSharedData>(AllianceSharedData::KEY)->NotifyChange();
  // With the main view not yet filled, back must not close the window either. The checks below
  // still find the same window and no second request.
  PressControl(window, "Back");  // the title bar's back
  PumpFrames(5);
  EXPECT_EQ(Top<AllianceProfileUI>("HUD"), window);
  EXPECT_EQ(Sent("GetAllianceInfoNetRequest").size(), 1U);
}

// The banner submenu's editor, as a leader works it: the art of a layer chosen by its item, the
// colour by the hue strip and the square, and the confirmation raising both for the server.
TEST_F(AllianceProfileUITest, TheBannerEditorChangesTheArtOfALayerAndTheColourAndRaisesBoth) {
  ASSERT_NO_FATAL_FAILURE(Start(5));
  AllianceProfileUI* window = Open(OURS);
  ASSERT_NE(window, nullptr);
  std::vector<std::pair<int32_t, int32_t>> banners;
  h.bus->AddListener(AllianceNotifications::UPDATE_ALLIANCE_BANNER_REQUEST,
                     library::NotifyDelegate<int32_t, int32_t>([&](int32_t pBanner, int32_t pColor) { banners.emplace_back(pBanner, pColor); }));
  // Answers false for a missing control as well as for one that does not take the press, so each
  // step of the test can assert on it.
  const auto press = [&](const char* pControl) {
    engine::Transform* control = alliancescene::FindDeep(window->transform(), pControl);
    return control != nullptr && ::vyk::testing::UIProbe::Press(*control->gameObject(), "");
  };
  AllianceBannerWidget* editor = window->BannerSelector.Get();
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->gameObject()->activeInHierarchy()) << "hidden until its submenu opens";
  // Each press is followed by a frame, because the objects of a submenu are switched on only when
  // the views follow the model.
  ASSERT_TRUE(press("SettingsButton"));
  PumpFrames(1);
  ASSERT_TRUE(press("BannerOptionButton"));
  PumpFrames(1);
  EXPECT_EQ(Text(window, "SubmenuState"), "Banners");
  ASSERT_TRUE(editor->gameObject()->activeInHierarchy());
  ASSERT_TRUE(editor->isShowing());
  // The alliance's banner (foreground art 3 over the default) and colour 4.
  EXPECT_EQ(editor->CompositeBanner->BannerByteVector(), 0x01010103);
  EXPECT_EQ(editor->CompositeBanner->BannerColorInt32(), 4);

  // The foreground's one piece of art, chosen by its item.
  ASSERT_TRUE(press("ForegroundModeButton"));
  // The art list and the colour picker take turns: choosing a layer hides the picker, and the
  // colour mode further down hides the list.
  EXPECT_FALSE(editor->ColorPickerRoot->activeSelf());
  const std::vector<AllianceCreateBannerItem*> art = editor->Items();
  ASSERT_EQ(art.size(), 1U);
  ASSERT_TRUE(art[0]->gameObject()->activeInHierarchy());
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*art[0]->gameObject(), ""));
  // The foreground sits in the lowest byte. Choosing the art turns 03 into 01 there and leaves the
  // three other layers at 01, so 0x01010103 becomes 0x01010101.
  EXPECT_EQ(editor->CompositeBanner->BannerByteVector(), 0x01010101);
  EXPECT_TRUE(art[0]->SelectedBacking->activeSelf());

  // The colour: the hue strip's right edge (hue 1, red again), then the square's top right corner
  // (full saturation and value).
  ASSERT_TRUE(press("ColorModeButton"));
  ASSERT_TRUE(editor->ColorPickerRoot->activeInHierarchy());
  EXPECT_FALSE(editor->BannerItemRoot->activeSelf());
  const auto pressAt = [](engine::Component& pPicker, bool pTopRight) {
    // The corner is taken in the picker's own coordinates and then turned into a screen point,
    // since a pointer event carries screen positions.
    const engine::Rect area = dynamic_cast<engine::RectTransform*>(pPicker.transform())->rect();
    engine::PointerEventData finger;
    // The press position and the current position are the same, which makes this a plain touch and
    // not a drag.
    finger.pressPosition = finger.position =
        ::vyk::testing::UIProbe::ScreenPoint(*pPicker.gameObject(), pTopRight ? area.max() : engine::Vector2{area.max().x, 0});
    dynamic_cast<engine::IPointerDownHandler&>(pPicker).OnPointerDown(finger);
  };
  pressAt(*editor->ColorPickerH.Get(), false);
  pressAt(*editor->ColorPickerSV.Get(), true);
  // Hue 1 with full saturation and value is pure red: FF for red, 00 for green and blue, and FF
  // for the alpha in the lowest byte. The colour is kept as a signed 32-bit number, in which this
  // value is negative, hence the cast.
  EXPECT_EQ(editor->CompositeBanner->BannerColorInt32(), static_cast<int32_t>(0xFF0000FFu));

  ASSERT_TRUE(press("BannerConfirmButton"));
  ASSERT_EQ(banners.size(), 1U);
  EXPECT_EQ(banners[0], (std::pair<int32_t, int32_t>{0x01010101, static_cast<int32_t>(0xFF0000FFu)}));
  EXPECT_EQ(Text(window, "SubmenuState"), "Banners") << "choosing a banner keeps the submenu";
  // The profile's own banner image takes the new colour right after the confirm, before the server
  // has answered.
  EXPECT_EQ(window->CompositeBannerImage->BannerColorInt32(), static_cast<int32_t>(0xFF0000FFu));
  // The alliance service sends it; the server's alliance push brings the new banner back.
  ASSERT_TRUE(Pump([&] { return Sent("UpdateAllianceBannerNetRequest").size() == 1U; }, 60));
  EXPECT_EQ(Sent("UpdateAllianceBannerNetRequest")[0]["bannerId"], 0x01010101);
  EXPECT_EQ(Sent("UpdateAllianceBannerNetRequest")[0]["colorId"], static_cast<int32_t>(0xFF0000FFu));
  // The record is replaced by the server's push, so it is read anew on each try and may be empty
  // in between.
  ASSERT_TRUE(Pump([&] {
    const auto mine = alliances->GetMyAllianceInfoFromSharedData();
    return mine && mine->ColorId == static_cast<int32_t>(0xFF0000FFu) && mine->BannerId == 0x01010101;
  }, 60));

  // Back to the settings: the editor goes with its submenu, and comes back with the new banner.
  ASSERT_TRUE(press("Back"));
  PumpFrames(1);
  EXPECT_EQ(Text(window, "SubmenuState"), "Settings");
  EXPECT_FALSE(editor->gameObject()->activeInHierarchy());
  ASSERT_TRUE(press("BannerOptionButton"));
  PumpFrames(1);
  // The editor is filled from the alliance when its submenu opens again, so the new colour here
  // shows that the push arrived in the window too.
  EXPECT_EQ(editor->CompositeBanner->BannerColorInt32(), static_cast<int32_t>(0xFF0000FFu));
}

TEST_F(AllianceProfileUITest, TheLanguageOptionOpensTheChooserWhoseConfirmSendsAChangedLanguage) {
  ASSERT_NO_FATAL_FAILURE(Start(5));
  AllianceProfileUI* window = Open(OURS);
  ASSERT_NE(window, nullptr);
  std::vector<int32_t> languagesRaised;
  h.bus->AddListener(AllianceNotifications::UPDATE_ALLIANCE_LANGUAGE_REQUEST,
                     library::NotifyDelegate<int32_t>([&](int32_t pLanguage) { languagesRaised.push_back(pLanguage); }));
  const auto press = [&](const char* pControl) {
    engine::Transform* control = alliancescene::FindDeep(window->transform(), pControl);
    // Also demands that the control is visible, so a false result before the submenu opens tells
    // that the confirm cannot be reached yet.
    return control != nullptr && control->gameObject()->activeInHierarchy() && ::vyk::testing::UIProbe::Press(*control->gameObject(), "");
  };
  AllianceLanguageWidget* languages = window->LanguageWidget.Get();
  ASSERT_NE(languages, nullptr);
  EXPECT_FALSE(press("LanguageConfirmButton")) << "hidden until its submenu opens";
  ASSERT_TRUE(press("SettingsButton"));
  PumpFrames(1);
  ASSERT_TRUE(press("LanguageOptionButton"));
  PumpFrames(1);
  EXPECT_EQ(Text(window, "SubmenuState"), "Languages");
  ASSERT_TRUE(languages->isShowing());
  ASSERT_TRUE(languages->gameObject()->activeInHierarchy());
  const std::vector<AllianceCreateLanguageItem*> items = languages->Items();
  // One language is already selected, so a second one is needed to have something to change to.
  ASSERT_GE(items.size(), 2U);
  // The alliance's own language is selected; confirming it sends nothing.
  ASSERT_TRUE(press("LanguageConfirmButton"));
  EXPECT_TRUE(languagesRaised.empty());
  // Another one, chosen by its item, goes out once confirmed.
  AllianceCreateLanguageItem* other = nullptr;
  for (AllianceCreateLanguageItem* item : items) {
    // Takes the last visible item that is not selected; which language that is does not matter, as
    // its id is read from the item below.
    if (!item->SelectedBacking->activeSelf() && item->gameObject()->activeInHierarchy()) other = item;
  }
  ASSERT_NE(other, nullptr);
  // Each item stands on its own row: a finger reaches every one, and a tap at one chooses it.
  EXPECT_EQ(::vyk::testing::UnreachedControls(*languages->gameObject()), std::vector<std::string>{});
  ::vyk::testing::UIProbe::Tap(*other->gameObject());
  ASSERT_TRUE(other->SelectedBacking->activeSelf()) << "the tap at the item's point chose it";
  ASSERT_TRUE(press("LanguageConfirmButton"));
  ASSERT_EQ(languagesRaised.size(), 1U);
  // The item's data is optional, so it is checked before the id is read from it.
  ASSERT_TRUE(other->Data().has_value());
  EXPECT_EQ(languagesRaised[0], other->Data()->LanguageID);
  ASSERT_TRUE(Pump([&] { return Sent("UpdateAllianceLanguageNetRequest").size() == 1U; }, 60));
  // Back to the settings: the chooser goes with its submenu.
  ASSERT_TRUE(press("Back"));
  PumpFrames(1);
  EXPECT_EQ(Text(window, "SubmenuState"), "Settings");
  EXPECT_FALSE(languages->gameObject()->activeInHierarchy());
}

// Where each edit control shows, as a player finds it: only with its own submenu, and only on the
// player's own alliance; leaving and disbanding on the own alliance, joining on another one.
TEST_F(AllianceProfileUITest, TheEditControlsShowOnlyInTheirSubmenuOfTheOwnAlliance) {
  localserver::SocialOptions options;
  options.shownAlliances[77] = Other(0, 0);
  ASSERT_NO_FATAL_FAILURE(Start(5, std::move(options)));
  struct Case {
    int64_t alliance;
    std::vector<const char*> presses;  // from the main view
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
  };
  // Every edit control of the four submenus checked here. A control added to one of them belongs
  // in this list, or no case will notice when it shows in the wrong place.
  const std::vector<const char*> edits = {"PolicyPublicButton", "PolicyPrivateButton", "PolicyInvitationalButton", "PolicyConfirmButton",
                                          "MessageInput",       "MessageConfirmButton", "NameInput", "TagInput", "NameConfirmButton",
                                          "PowerInput",         "PowerConfirmButton"};
  // Builds the list of controls that must be hidden: every edit control that is not among the
  // shown ones, together with the extra names. For the power submenu, two of the eleven are shown
  // and nine are expected to be hidden.
  const auto without = [&](std::vector<const char*> pShown, std::vector<const char*> pMore = {}) {
    std::vector<const char*> hidden = pMore;
    for (const char* name : edits) {
      // The names are compared as texts; comparing the pointers would ask whether both literals
      // happen to share an address.
      if (std::find_if(pShown.begin(), pShown.end(), [&](const char* p) { return std::string(p) == name; }) == pShown.end()) hidden.push_back(name);
    }
    return hidden;
  };
  const std::vector<const char*> options_ = {"PolicyOptionButton", "BoardOptionButton", "NameOptionButton", "PowerOptionButton"};
  // Each case names the alliance, the presses from the main view, and then what must and must not
  // be visible.
  const std::vector<Case> cases = {
      {OURS, {}, {"SettingsButton", "QuitButton", "DisbandButton", "SendMessageButton"}, without({}, {"PolicyOptionButton", "ApplyButton"})},
      {OURS, {"SettingsButton"}, options_, without({}, {"ApplyButton"})},
      {OURS,
       {"SettingsButton", "PolicyOptionButton"},
       {"PolicyPublicButton", "PolicyPrivateButton", "PolicyInvitationalButton", "PolicyConfirmButton"},
       without({"PolicyPublicButton", "PolicyPrivateButton", "PolicyInvitationalButton", "PolicyConfirmButton"}, {"NameOptionButton"})},
      {OURS, {"SettingsButton", "BoardOptionButton"}, {"MessageInput", "MessageConfirmButton"}, without({"MessageInput", "MessageConfirmButton"})},
      {OURS, {"SettingsButton", "NameOptionButton"}, {"NameInput", "TagInput", "NameConfirmButton"}, without({"NameInput", "TagInput", "NameConfirmButton"})},
      {OURS, {"SettingsButton", "PowerOptionButton"}, {"PowerInput", "PowerConfirmButton"}, without({"PowerInput", "PowerConfirmButton"})},
      // Another alliance: no settings to reach, no edit, no leaving or disbanding.
      {77,
       {},
       {"ApplyButton", "LeaveAndJoinButton"},
       without({}, {"SettingsButton", "PolicyOptionButton", "QuitButton", "DisbandButton", "SendMessageButton"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.alliance << " after " << c.presses.size() << " presses"
                                      << (c.presses.empty() ? "" : std::string(", last ") + c.presses.back()));
    // Each case opens a new window and closes it again at the end, so its presses start from the
    // main view and not from the last submenu.
    auto* window = Open(c.alliance);
    ASSERT_NE(window, nullptr);
    const auto shown = [&](const char* pName) {
      engine::Transform* found = alliancescene::FindDeep(window->transform(), pName);
      return found != nullptr && found->gameObject()->activeInHierarchy();
    };
    for (const char* press : c.presses) {
      auto* control = alliancescene::FindDeep(window->transform(), press);
      ASSERT_NE(control, nullptr) << press;
      // Asserts on the press itself, because a press that was not taken would leave the wrong
      // submenu open and make every line after it misleading.
      ASSERT_TRUE(::vyk::testing::UIProbe::Press(*control->gameObject(), "")) << press;
      PumpFrames(1);
    }
    PumpFrames(1);
    for (const char* name : c.shown) EXPECT_TRUE(shown(name)) << name << " hidden";
    for (const char* name : c.hidden) EXPECT_FALSE(shown(name)) << name << " shown";
    Stack()->CloseWindow(window);
    Settle(3);
  }
}

// Another alliance's profile changes nothing of the player's own alliance: its edit controls
// cannot be pressed, and nothing reaches the server.
TEST_F(AllianceProfileUITest, AnotherAlliancesProfileSendsNoEditOfTheOwnAlliance) {
  localserver::SocialOptions options;
  options.shownAlliances[77] = Other(0, 0);
  ASSERT_NO_FATAL_FAILURE(Start(5, std::move(options)));
  Record();
  auto* window = Open(77);
  ASSERT_NE(window, nullptr);
  for (const char* control : {"SettingsButton", "PolicyOptionButton", "PolicyPrivateButton", "PolicyConfirmButton", "NameConfirmButton",
                              "MessageConfirmButton", "PowerConfirmButton", "QuitButton", "DisbandButton"}) {
    SCOPED_TRACE(control);
    engine::Transform* found = alliancescene::FindDeep(window->transform(), control);
    // The control has to exist in the scene; otherwise the refused press below would prove nothing
    // about it being out of reach.
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(::vyk::testing::UIProbe::Press(*found->gameObject(), ""));
  }
  // Gives a request that was raised by mistake time to reach the server before the lists are read.
  PumpFrames(5);
  EXPECT_TRUE(prompts->titles.empty()) << "no confirmation opened";
  EXPECT_TRUE(raised.empty());
  for (const char* request : {"ChangeAllianceTypeNetRequest", "UpdateAllianceNameNetRequest", "UpdateAllianceDescriptionNetRequest",
                              "SetAllianceRequirementsNetRequest", "QuitAllianceMemberNetRequest", "DisbandAllianceNetRequest"}) {
    EXPECT_TRUE(Sent(request).empty()) << request;
  }
}

// A confirmation asks for its privilege itself: a leader demoted while an edit submenu is open
// (a refresh of the own alliance keeps the submenu) sends nothing with its confirm.
TEST_F(AllianceProfileUITest, AnEditConfirmedAfterLosingItsPrivilegeSendsNothing) {
  struct Case {
    const char* option;
    // A function object and not a plain pointer, because the policy edit presses a button through
    // the fixture and has to hold on to it.
    std::function<void(AllianceProfileUI*)> edit;
    const char* confirm;
    const char* request;
  };
  const std::vector<Case> cases = {
      {"PolicyOptionButton", [this](AllianceProfileUI* pWindow) { PressControl(pWindow, "PolicyPrivateButton"); }, "PolicyConfirmButton",
       "ChangeAllianceTypeNetRequest"},
      {"BoardOptionButton", [](AllianceProfileUI* pWindow) { Type(pWindow->MessageInput, "New board"); }, "MessageConfirmButton",
       "UpdateAllianceDescriptionNetRequest"},
      {"NameOptionButton", [](AllianceProfileUI* pWindow) { Type(pWindow->NameInput, "Fresh Name"); }, "NameConfirmButton",
       "UpdateAllianceNameNetRequest"},
      {"PowerOptionButton", [](AllianceProfileUI* pWindow) { Type(pWindow->PowerInput, "5"); }, "PowerConfirmButton",
       "SetAllianceRequirementsNetRequest"},
  };
  ASSERT_NO_FATAL_FAILURE(Start(5));
  Record();
  auto* window = Open(OURS);
  ASSERT_NE(window, nullptr);
  auto shared = h.dataCenter->GetDataContainer<AllianceSharedData>(AllianceSharedData::KEY);
  auto data = h.dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY);
  // The demoted round comes first, while the alliance still has its starting values. The leader's
  // round then raises the same edits, which shows that the steps are right and the rank alone made
  // the difference; run first, it could leave nothing to change.
  for (const bool demoted : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.option << (demoted ? " demoted" : " leader"));
      raised.clear();
      // Looked up anew for each case, as an answer from the server may have replaced the
      // alliance's data since the last one.
      auto me = data->GetMyMemberInfo(*h.dataCenter);
      ASSERT_NE(me, nullptr);
      // The case before may have left the player at rank 2, without the options that are pressed
      // next.
      me->Rank = 5;
      shared->NotifyChange();
      ASSERT_TRUE(::vyk::testing::UIProbe::Press(*alliancescene::FindDeep(window->transform(), "SettingsButton")->gameObject(), ""));
      PumpFrames(1);
      ASSERT_TRUE(::vyk::testing::UIProbe::Press(*alliancescene::FindDeep(window->transform(), c.option)->gameObject(), ""));
      PumpFrames(1);
      c.edit(window);
      // The rank falls between the edit and its confirm, when the submenu is already open and the
      // new value already entered.
      if (demoted) {
        me->Rank = 2;
        shared->NotifyChange();
      }
      ASSERT_TRUE(::vyk::testing::UIProbe::Press(*alliancescene::FindDeep(window->transform(), c.confirm)->gameObject(), ""));
      // One line covers both rounds: nothing may be raised when demoted, and something must be
      // raised as leader.
      EXPECT_EQ(raised.empty(), demoted);
      PumpFrames(1);
    }
  }
}

// A strongest member's name shows as the member wrote it: no mark-up of it is live, and a name
// that reads like one of the game's text ids is not looked up.
TEST_F(AllianceProfileUITest, AStrongestMembersNameShowsAsWritten) {
  localserver::SocialOptions options;
  // The second name is an id that SetUp gives a text to, so looking it up would show "Profile" in
  // place of the name.
  options.shownAlliances[77] = Other(0, 0, {{3001, "<size=400>X</size>", 5, 30.0}, {3002, "ALLIANCE_PROFILE_TITLE", 1, 20.0}});
  ASSERT_NO_FATAL_FAILURE(Start(2, std::move(options)));
  auto* window = Open(77);
  ASSERT_NE(window, nullptr);
  PumpFrames(2);
  engine::Transform* list = window->transform()->Find("TopMembers");
  ASSERT_NE(list, nullptr);
  const std::vector<engine::GameObject*> rows = ::vyk::testing::UIProbe::ShownChildren(*list);
  ASSERT_EQ(rows.size(), 2U);
  // The invisible joiner goes in directly after each opening bracket. The brackets then no longer
  // form a tag, and the player sees the characters as they were written.
  const std::string joiner(library::TextMarkup::WORD_JOINER);
  struct Case {
    size_t row;
    std::string name;
  };
  // The first name holds two brackets and gets two joiners; the second holds none and must come
  // through unchanged.
  for (const Case& c : {Case{0, "<" + joiner + "size=400>X<" + joiner + "/size>"}, Case{1, "ALLIANCE_PROFILE_TITLE"}}) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*rows[c.row]->transform(), "TopMemberNameText"), c.name);
    // Places count from one, so row 0 shows "1" and row 1 shows "2".
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*rows[c.row]->transform(), "TopMemberLeaderboardPlacementText"), std::to_string(c.row + 1));
  }
  // The leader (the strongest here) reads as written on the main view too.
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), "Info/LeaderNameText"), "<" + joiner + "size=400>X<" + joiner + "/size>");
}

}  // namespace
}  // namespace vyk::quillon::gametest
