// The member popup over the alliance service and the local server: the button states in their
// overwrite order, the rank rules of promote, demote and kick for every pair of ranks, the
// actions that close a host that is not there, and the popup opened from a member row of the
// member window, pressed through its game buttons.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ui/game/AshveldUI.h"
#include "binding/context/SceneModelContext.h"
#include "codec/tables/TableCodec.h"
#include "app/services/ITelemetryManager.h"
#include "data/core/CommanderGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PrivilegeGameData.h"
#include "screens/alliance/AllianceMemberUINew.h"
#include "ui/game/VariableContentUI.h"
#include "ui/game/VariableContentManager.h"
#include "ui/windows/input/AshButton.h"
#include "logic/actions/GameWindowUIData.h"
#include "screens/alliance/AllianceMemberPopup.h"
#include "ui/game/AshveldUI.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/screens/alliance/AllianceScreensTestSupport.h"
#include "tests/social/SocialTestSupport.h"
#include "tests/support/UIProbe.h"
#include "tests/app/FakeTime.h"
#include "platform/engine/Image.h"
#include "ui/windows/stack/WindowUISystemLoader.h"
#include "ui/windows/widgets/SpriteCollections.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
constexpr int64_t ME = 1001;
constexpr int64_t MATE = 1002;

class ChatStub final : public engine::Cloneable<ChatStub, AshveldUI<ChatUIData>> {};

// Promote, demote and kick from rank 2, the transfer from rank 5.
class PopupScreenData final : public testing::NullGameData {
 public:
  PopupScreenData() {
    data::PrivilegeGameDataStorage privilegeStorage;
    for (const char* name : {"Promote_Members", "Demote_Members", "Kick_Members"}) {
      privilegeStorage.conditionByPrivilege.insert_or_assign(name, std::string("Rank2+"));
    }
    privilegeStorage.conditionByPrivilege.insert_or_assign("Transfer_Leadership", std::string("Rank5+"));
    data::GlobalTypeGameDataStorage typeStorage;
    typeStorage.telemetryButtonBySceneObjectName.insert_or_assign("PromoteButton", std::string("member_promote"));
    types = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(typeStorage);
    privileges = PrivilegeGameData::Create(codec::EncodeTable(privilegeStorage));
    data::AllianceGameDataStorage allianceStorage;
    allianceStorage.allianceRankNameStyleData =
        std::vector<data::RankNameStyleData>{AllianceGameData::MakeRankNameStyle(0, "plain", "STYLE0", {"R5", "R4", "R3", "R2", "R1"})};
    alliance = std::make_shared<const AllianceGameData>(std::move(allianceStorage));
    commanders = GeneralsHeadshot();
  }
  std::shared_ptr<const CommanderGameData> Commander() const override { return commanders; }
  std::shared_ptr<const CommanderGameData> commanders;
  std::shared_ptr<const PrivilegeGameData> Privileges() const override { return privileges; }
  std::shared_ptr<const AllianceGameData> Alliance() const override { return alliance; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const PrivilegeGameData> privileges;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
  std::shared_ptr<const AllianceGameData> alliance;
};

class Telemetry final : public ITelemetryManager {
 public:
  void SendData(const std::string& pMetricName, const library::Value&) override { sent.emplace_back(pMetricName, ""); }
  void SendData(const std::string& pMetricName, EventData& pData) override {
    const library::Value* name = pData.find("Name") != pData.end() ? &pData.find("Name")->second : nullptr;
    const std::string* text = name != nullptr ? name->GetIf<std::string>() : nullptr;
    sent.emplace_back(pMetricName, text != nullptr ? *text : "");
  }
  void PreLoginSendData(const std::string&, const EventData&) override {}
  void SendPurchaseData(const std::string&, double, int32_t, const EventData&) override {}
  void SetUserData(const EventData&) override {}
  std::vector<std::pair<std::string, std::string>> sent;
};

class AllianceMemberPopupTest : public AllianceScreensFixture {
 protected:
  void SetUp() override {
    boundGameData = std::make_shared<PopupScreenData>();
    // The alliance service's time stands still: its own alliance never goes stale, so no refresh
    // from the server rewrites the ranks a test sets on the record (on a slow machine a test may
    // run past the 30 s cooldown).
    allianceTime = std::make_shared<library::testing::FakeTime>();
    AllianceScreensFixture::SetUp();
    engine::SceneManager::RegisterScene("ChatUI", [](engine::Scene) {
      engine::GameObject::CreateUI("ChatUI")->AddComponent<ChatStub>();
    });
    container.BindInstance<ILevelConditionEvaluator>(std::make_shared<socialtest::RankConditions>());
    auto record = std::make_shared<playertest::TestUserRecord>();
    record->user = std::make_shared<UserInfo>(ME, "Me", 1);
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::shared_ptr<UserSharedData>(record));
  }
  void TearDown() override {
    TempSpriteSystem::ResetCollection();
    AllianceScreensFixture::TearDown();
  }
  void Start(std::string pMateName = "Mate") {
    localserver::SocialOptions options;
    options.allianceId = 42;
    options.members = {{ME, "Me", 5, 10.0}, {MATE, std::move(pMateName), 2, 5.0}};
    StartServer(std::move(options));
  }
  std::shared_ptr<AllianceSharedData> Record() { return h.dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY); }
  // The popup on the member's record (a copy), listed in pAllianceId, opened in its content window
  // as the member screens open it.
  AllianceMemberPopup* Popup(int64_t pMemberId, int64_t pAllianceId = 42, library::Point2D pAt = {3, 4}) {
    if (!contentsBound) {
      auto contents = std::make_shared<VariableContentManager>();
      container.BindInstance<VariableContentManager>(contents);
      container.BindInstance<IVariableContentManager>(contents);
      contentsBound = true;
    }
    Record()->GetMemberInfo(pMemberId)->UserLocation = pAt;
    const VariableContentUI* before = Top<VariableContentUI>("StackablePopup");
    AllianceMemberPopup::Open(*Stack(), *Record()->GetMemberInfo(pMemberId), pAllianceId);
    AllianceMemberPopup* popup = nullptr;
    Pump(
        [&] {
          VariableContentUI* host = Top<VariableContentUI>("StackablePopup");
          VariableContentAsset* content = host != nullptr && host != before ? host->Contents() : nullptr;
          popup = content != nullptr ? content->GetComponent<AllianceMemberPopup>() : nullptr;
          return popup != nullptr && popup->Member() != nullptr;
        },
        60);
    Settle(2);
    return popup;
  }
  // One of the popup's controls, pressed as a player does.
  static bool Press(AllianceMemberPopup* pPopup, const char* pButton) {
    return pPopup != nullptr && ::vyk::testing::UIProbe::Press(*pPopup->gameObject(), pButton);
  }
  bool contentsBound = false;
  // A popup on a bare object of the test's own, hosted by no content window.
  AllianceMemberPopup* LoosePopup(int64_t pMemberId, int64_t pAllianceId = 42, library::Point2D pAt = {3, 4}) {
    // The record's own entry too: an alliance change rewrites the popup from it.
    Record()->GetMemberInfo(pMemberId)->UserLocation = pAt;
    auto member = std::make_shared<AllianceMemberInfo>(*Record()->GetMemberInfo(pMemberId));
    engine::GameObject* object = engine::GameObject::CreateUI("MemberPopup");
    object->SetActive(false);
    auto* context = object->AddComponent<SceneModelContext>();
    context->SetContextData(Value::Record(member));
    context->SetValue("AllianceID", Value(pAllianceId));
    auto* popup = object->AddComponent<AllianceMemberPopup>();
    popup->MainContext = context;
    object->SetActive(true);
    Settle(2);
    return popup;
  }
  std::string State(AllianceMemberPopup* pPopup, const char* pKey) { return Read<std::string>(pPopup->MainContext.Get(), pKey); }
  bool RankButtonsCleared(AllianceMemberPopup* pPopup) {
    Value value;
    pPopup->MainContext->SearchWithKey(AllianceMemberPopup::BUTTON_PROMOTE_STATE, value, false);
    return value.GetIf<bool>() != nullptr;
  }
};

TEST_F(AllianceMemberPopupTest, ButtonStatesForAMemberTheLeaderHimselfAndAnotherAlliance) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* mate = Popup(MATE, 42, {-1, 5});
  EXPECT_EQ(State(mate, "ButtonGoState"), "ButtonGoOff") << "a coordinate of -1";
  EXPECT_EQ(State(mate, "ButtonReinforceState"), "ButtonReinforceOn");
  EXPECT_EQ(State(mate, "ButtonPrivateMessageState"), "ButtonPrivateMessageOn");
  EXPECT_EQ(State(mate, "ButtonKickState"), "ButtonKickOn");
  EXPECT_TRUE(Read<bool>(mate->MainContext.Get(), "ButtonTransfer"));

  auto* self = Popup(ME);
  EXPECT_EQ(State(self, "ButtonGoState"), "ButtonGoOn");
  EXPECT_EQ(State(self, "ButtonReinforceState"), "ButtonReinforceOff");
  EXPECT_EQ(State(self, "ButtonPrivateMessageState"), "ButtonPrivateMessageOff");
  EXPECT_EQ(State(self, "ButtonPromoteState"), "ButtonPromoteOff") << "the leader on his own entry";
  EXPECT_EQ(State(self, "ButtonKickState"), "ButtonKickOff");
  EXPECT_FALSE(Read<bool>(self->MainContext.Get(), "ButtonTransfer"));

  auto* foreign = Popup(MATE, 77);
  EXPECT_EQ(State(foreign, "ButtonGoState"), "ButtonGoOff");
  EXPECT_EQ(State(foreign, "ButtonReinforceState"), "ButtonReinforceOff");
  EXPECT_EQ(State(foreign, "ButtonPrivateMessageState"), "ButtonPrivateMessageOn");
  EXPECT_EQ(State(foreign, "ButtonDemoteState"), "ButtonDemoteOff");
  EXPECT_TRUE(Read<bool>(foreign->MainContext.Get(), "ButtonTransfer")) << "the transfer follows the rank alone";
}

// What a player reads on the popup: the member's name (its mark-up as plain text), power, rank
// and place; each control's state look; an Off control (go on a member with no base on the map)
// cannot be pressed and does nothing, and the popup stays open.
TEST_F(AllianceMemberPopupTest, ThePopupShowsTheMemberAndItsOffControlsCannotBePressed) {
  testing::UseTexts({{"HEADER_NAME_TEXT", "{0}"}, {"R2", "Knight"}, {"COORD_TEXT", "X:{0} Y:{1}"}});
  // The head shots the window stacks' sprite collections hold.
  engine::GameObject* stacks = ::vyk::testing::UIProbe::Find(WindowStacksScene::SCENE_NAME);
  auto* holder = stacks != nullptr ? stacks->GetComponent<SpriteCollectionHolder>() : nullptr;
  ASSERT_NE(holder, nullptr) << "the window stacks' sprite collections";
  auto headshots = std::make_shared<SpriteCollection>();
  headshots->assetName = "HeadshotSprites";
  headshots->collectionName = "Headshots";
  headshots->collection = {"head_general", "head_scout"};
  holder->SetCollections({headshots});
  ASSERT_NO_FATAL_FAILURE(Start("<b>Mate</b>"));
  auto* mate = Popup(MATE, 42, {-1, 5});
  ASSERT_NE(mate, nullptr);
  const engine::Transform& root = *mate->transform();
  using ::vyk::testing::UIProbe;
  const std::string name = UIProbe::LabelText(root, "PlayerName");
  EXPECT_NE(name.find("Mate"), std::string::npos) << name;
  EXPECT_EQ(name.find("<b>"), std::string::npos) << "the name's mark-up is not live: " << name;
  EXPECT_EQ(UIProbe::LabelText(root, "Power"), "5") << "the member's power";
  EXPECT_EQ(UIProbe::LabelText(root, "AllianceRank"), "Knight") << "the member's rank by the alliance's rank names";
  EXPECT_EQ(UIProbe::LabelText(root, "Location"), "X:-001 Y:005") << "the member's base";
  EXPECT_EQ(UIProbe::LabelText(root, "Level"), "5") << "the member's level";
  EXPECT_EQ(UIProbe::LabelText(root, "VIP"), "1") << "the member's VIP rank";
  EXPECT_EQ(UIProbe::ShownSprite(root, AllianceMemberPopup::ICON_IMAGE), "head_general") << "the head shot of the member's commander";

  // Each control shows its state; the Off look dims the control.
  const struct {
    const char* control;
    const char* shown;
  } looks[] = {{AllianceMemberPopup::GO_BUTTON, "ButtonGoOff "},
               {AllianceMemberPopup::REINFORCE_BUTTON, "ButtonReinforceOn "},
               {AllianceMemberPopup::PRIVATE_MESSAGE_BUTTON, "ButtonPrivateMessageOn "},
               {AllianceMemberPopup::PROMOTE_BUTTON, "ButtonPromoteOn "},
               {AllianceMemberPopup::KICK_BUTTON, "ButtonKickOn "},
               {AllianceMemberPopup::TRANSFER_BUTTON, "True "}};
  for (const auto& look : looks) {
    SCOPED_TRACE(look.control);
    engine::Transform* control = root.Find(look.control);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(UIProbe::ShownStates(*control, AllianceMemberPopup::STATE_NAME), look.shown);
  }
  engine::Transform* dimmed = root.Find(std::string(AllianceMemberPopup::GO_BUTTON) + "/State/ButtonGoOff/Dimmed");
  ASSERT_NE(dimmed, nullptr);
  ASSERT_NE(dimmed->gameObject()->GetComponent<engine::Image>(), nullptr);
  EXPECT_EQ(dimmed->gameObject()->GetComponent<engine::Image>()->sprite(), AllianceMemberPopup::OFF_LOOK_SPRITE);
  EXPECT_TRUE(dimmed->gameObject()->activeInHierarchy());

  // Go is off: the press is refused, the popup stays and no move to the map starts.
  EXPECT_FALSE(Press(mate, AllianceMemberPopup::GO_BUTTON));
  mate->GoClicked();  // nor does its action run when called
  PumpFrames(5);
  auto blocker = container.Resolve<IInputBlockerManager>();
  EXPECT_FALSE(blocker->IsBlocking());
  EXPECT_NE(Top<VariableContentUI>("StackablePopup"), nullptr) << "the popup stays open";
  EXPECT_EQ(mate->Member()->UserId, MATE);

  // Another alliance's member: only the message is on; kick is refused and asks nothing.
  auto* foreign = Popup(MATE, 77);
  ASSERT_NE(foreign, nullptr);
  const size_t asked = prompts->titles.size();
  EXPECT_FALSE(Press(foreign, AllianceMemberPopup::KICK_BUTTON));
  EXPECT_EQ(prompts->titles.size(), asked);
  EXPECT_EQ(UIProbe::ShownStates(*foreign->transform()->Find(AllianceMemberPopup::KICK_BUTTON), "State"), "ButtonKickOff ");
}

TEST_F(AllianceMemberPopupTest, TheRankRulesOfEveryPairOfRanks) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // My rank r -> the member ranks t the action is allowed for: the member's rank below mine and
  // the new rank one I may give (1 up to below mine), so a member of my own rank, me included,
  // is neither promoted nor demoted.
  const std::map<int32_t, std::set<int32_t>> promote{{5, {1, 2, 3}}, {4, {1, 2}}, {3, {1}}, {2, {}}, {1, {}}};
  const std::map<int32_t, std::set<int32_t>> demote{{5, {2, 3, 4}}, {4, {2, 3}}, {3, {2}}, {2, {}}, {1, {}}};
  // A member of no rank yet (0) is not promoted to one; the kick rule does not ask the member's rank.
  const std::map<int32_t, std::set<int32_t>> kick{{5, {0, 1, 2, 3, 4}}, {4, {0, 1, 2, 3}}, {3, {0, 1, 2}}, {2, {0, 1}}, {1, {}}};
  for (int32_t r = 1; r <= 5; ++r) {
    for (int32_t t = 0; t <= 5; ++t) {
      SCOPED_TRACE(::testing::Message() << "r " << r << ", t " << t);
      PumpFrames(2);  // the server's answers to earlier clicks land first
      Record()->GetMemberInfo(ME)->Rank = r;
      Record()->GetMemberInfo(MATE)->Rank = t;
      // Each control on a popup of its own, as each press reads the ranks of its moment.
      for (const char* control : {AllianceMemberPopup::PROMOTE_BUTTON, AllianceMemberPopup::DEMOTE_BUTTON}) {
        PumpFrames(3);  // the answers to the press before land first
        Record()->GetMemberInfo(ME)->Rank = r;
        Record()->GetMemberInfo(MATE)->Rank = t;
        auto* popup = Popup(MATE);
        ASSERT_NE(popup, nullptr);
        // A control whose state is off (no permission) cannot be pressed.
        const bool offered = r >= 2;
        EXPECT_EQ(Press(popup, control), offered) << control;
        const auto& allowed = control == std::string(AllianceMemberPopup::PROMOTE_BUTTON) ? promote : demote;
        EXPECT_EQ(RankButtonsCleared(popup), allowed.at(r).count(t) == 1) << control;
        Stack()->CloseAll("StackablePopup");
        Settle(2);
      }
      PumpFrames(3);
      Record()->GetMemberInfo(ME)->Rank = r;
      Record()->GetMemberInfo(MATE)->Rank = t;
      auto* popup = Popup(MATE);
      ASSERT_NE(popup, nullptr);
      const size_t asked = prompts->titles.size();
      EXPECT_EQ(Press(popup, AllianceMemberPopup::KICK_BUTTON), r >= 2);
      EXPECT_EQ(prompts->titles.size() - asked, kick.at(r).count(t)) << "kick";
      Stack()->CloseAll("StackablePopup");
      Settle(2);
    }
  }
}

TEST_F(AllianceMemberPopupTest, WithoutItsHostAMessageActsAtOnceAndTheBlockingEnds) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* mate = LoosePopup(MATE);
  auto blocker = container.Resolve<IInputBlockerManager>();
  mate->PrivateMessageClicked();
  EXPECT_FALSE(blocker->IsBlocking());
  Pump([&] { return Top<ChatStub>("HUD") != nullptr; }, 30);
  EXPECT_NE(Top<ChatStub>("HUD"), nullptr);
}

// The popup's private-message control, pressed as a player does: the popup's window closes and the
// chat opens on a private conversation with the member, named as the member is.
TEST_F(AllianceMemberPopupTest, ThePrivateMessageControlOpensAConversationWithTheMember) {
  ASSERT_NO_FATAL_FAILURE(Start("<b>Mate</b>"));
  auto* mate = Popup(MATE);
  ASSERT_NE(mate, nullptr);
  ASSERT_TRUE(Press(mate, AllianceMemberPopup::PRIVATE_MESSAGE_BUTTON));
  ASSERT_TRUE(Pump([&] { return Top<ChatStub>("HUD") != nullptr; }, 60)) << "no chat opened";
  const auto data = Top<ChatStub>("HUD")->Data();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->FeedType, ChatUIData::ChatUIDataType::PrivateChat);
  EXPECT_EQ(data->TargetPlayerId, MATE) << "the conversation's partner is the member";
  EXPECT_EQ(data->TargetPlayerName, "<b>Mate</b>");
  EXPECT_EQ(data->chatArrivalIntent, ChatUIData::ChatArrivalIntent::PrivateMessagePlayer);
  EXPECT_EQ(Top<VariableContentUI>("StackablePopup"), nullptr) << "the popup's window closed";
}

// The member window's row opens the popup in the content window; its promote control is a game
// button: the press raises BUTTON_CLICKED and the "ButtonPress" telemetry the game data names, and
// the button stays locked until the server has answered the rank change, so a second press sends
// nothing. Another player's name keeps its mark-up as plain text in the popup and the prompts.
TEST_F(AllianceMemberPopupTest, AMemberRowOpensThePopupWhosePromoteButtonHoldsUntilTheServerAnswers) {
  auto telemetry = std::make_shared<Telemetry>();
  container.BindInstance<ITelemetryManager>(telemetry);
  auto contents = std::make_shared<VariableContentManager>();
  container.BindInstance<VariableContentManager>(contents);
  container.BindInstance<IVariableContentManager>(contents);
  contentsBound = true;
  allianceConditions = std::make_shared<socialtest::RankConditions>();
  const std::string name = "<color=red>Mate</color>";
  testing::UseTexts({{"HEADER_NAME_TEXT", "{0}"}, {"KICK_CONFIRM_TEXT", "Kick {0}?"}, {"KICK_CONFIRM_TITLE", "Kick"}});
  ASSERT_NO_FATAL_FAILURE(Start(name));
  std::vector<engine::GameObject*> clicked;
  h.bus->AddListener(AshButton::BUTTON_CLICKED,
                     library::NotifyDelegate<engine::GameObject*>([&](engine::GameObject* pButton) { clicked.push_back(pButton); }));

  Stack()->OpenWindow(std::make_shared<AllianceMemberUINewData>(42));
  ASSERT_TRUE(Pump([&] { return Top<AllianceMemberUINew>("HUD") != nullptr; }, 60));
  AllianceMemberUINew* members = Top<AllianceMemberUINew>("HUD");
  PumpFrames(5);
  const auto rows = members->uiArrays[1]->GetItems<UIModelContextBase>();  // rank 2
  ASSERT_EQ(rows.size(), 1U);
  std::string rowName;
  ASSERT_TRUE(rows[0]->SearchWithKey("PlayerName", rowName, false));
  EXPECT_EQ(rowName.find("<color"), std::string::npos) << rowName;
  EXPECT_NE(rowName.find("color=red>Mate"), std::string::npos) << "the name is shown as it was written: " << rowName;
  engine::Transform* open = rows[0]->transform()->Find(AllianceMemberUINew::MEMBER_BUTTON);
  ASSERT_NE(open, nullptr);
  ASSERT_NE(dynamic_cast<AshButton*>(open->gameObject()->GetComponent<engine::Button>()), nullptr) << "a game button";
  ASSERT_TRUE(open->gameObject()->GetComponent<engine::Button>()->Click());

  AllianceMemberPopup* popup = nullptr;
  ASSERT_TRUE(Pump(
      [&] {
        VariableContentUI* host = Top<VariableContentUI>("StackablePopup");
        VariableContentAsset* content = host != nullptr ? host->Contents() : nullptr;
        popup = content != nullptr ? content->GetComponent<AllianceMemberPopup>() : nullptr;
        return popup != nullptr && popup->Member() != nullptr;
      },
      60));
  EXPECT_EQ(popup->Member()->UserId, MATE);
  EXPECT_EQ(State(popup, "ButtonPromoteState"), "ButtonPromoteOn");
  const std::string shown = State(popup, "PlayerName");
  EXPECT_EQ(shown.find("<color"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Mate"), std::string::npos) << shown;
  ASSERT_EQ(clicked.size(), 1U) << "the row's control is a game button too";

  auto* promote = dynamic_cast<AshButton*>(popup->transform()->Find(AllianceMemberPopup::PROMOTE_BUTTON)->gameObject()->GetComponent<engine::Button>());
  ASSERT_NE(promote, nullptr);
  ASSERT_TRUE(promote->Click());
  EXPECT_TRUE(promote->isLocked()) << "locked while the rank change is on its way";
  ASSERT_EQ(clicked.size(), 2U);
  EXPECT_EQ(clicked.back(), promote->gameObject());
  promote->Click();  // ignored while locked
  EXPECT_EQ(clicked.size(), 2U);
  ASSERT_TRUE(Pump([&] { return !promote->isLocked(); }, 120)) << "released by the answer";
  EXPECT_EQ(Sent("PromoteAllianceMemberNetRequest").size(), 1U) << "one request for the two presses";
  EXPECT_EQ(telemetry->sent, (std::vector<std::pair<std::string, std::string>>{{"ButtonPress", "member_promote"}}));

  // The kick prompt names the member without live mark-up.
  popup->SetContextData();
  auto* kick = popup->transform()->Find(AllianceMemberPopup::KICK_BUTTON)->gameObject()->GetComponent<engine::Button>();
  ASSERT_TRUE(kick->Click());
  ASSERT_FALSE(prompts->contents.empty());
  EXPECT_EQ(prompts->contents.back().find("<color"), std::string::npos) << prompts->contents.back();

  // A button destroyed while its request is on its way: the late answer does nothing.
  popup->SetContextData();
  auto* demote = dynamic_cast<AshButton*>(popup->transform()->Find(AllianceMemberPopup::DEMOTE_BUTTON)->gameObject()->GetComponent<engine::Button>());
  ASSERT_TRUE(demote->Click());
  EXPECT_TRUE(demote->isLocked());
  engine::DestroyImmediate(demote->gameObject());
  PumpFrames(20);
  EXPECT_EQ(Sent("PromoteAllianceMemberNetRequest").size(), 2U);
}

}  // namespace
}  // namespace vyk::quillon::gametest
