// The member popup over the alliance service and the local server: the button states in their
// overwrite order, the rank rules of promote, demote and kick for every pair of ranks, and the
// actions that close a host that is not there.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ui/game/AshveldUI.h"
#include "binding/context/SceneModelContext.h"
#include "codec/tables/TableCodec.h"
#include "data/core/PrivilegeGameData.h"
#include "logic/actions/GameWindowUIData.h"
#include "screens/alliance/AllianceMemberPopup.h"
#include "ui/game/AshveldUI.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/screens/alliance/AllianceScreensTestSupport.h"
#include "tests/social/SocialTestSupport.h"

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
    privileges = PrivilegeGameData::Create(codec::EncodeTable(privilegeStorage));
    alliance = std::make_shared<const AllianceGameData>(data::AllianceGameDataStorage{});
  }
  std::shared_ptr<const PrivilegeGameData> Privileges() const override { return privileges; }
  std::shared_ptr<const AllianceGameData> Alliance() const override { return alliance; }
  std::shared_ptr<const PrivilegeGameData> privileges;
  std::shared_ptr<const AllianceGameData> alliance;
};

class AllianceMemberPopupTest : public AllianceScreensFixture {
 protected:
  void SetUp() override {
    boundGameData = std::make_shared<PopupScreenData>();
    AllianceScreensFixture::SetUp();
    engine::SceneManager::RegisterScene("ChatUI", [](engine::Scene) {
      engine::GameObject::CreateUI("ChatUI")->AddComponent<ChatStub>();
    });
    container.BindInstance<ILevelConditionEvaluator>(std::make_shared<socialtest::RankConditions>());
    auto record = std::make_shared<playertest::TestUserRecord>();
    record->user = std::make_shared<UserInfo>(ME, "Me", 1);
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::shared_ptr<UserSharedData>(record));
  }
  void Start() {
    localserver::SocialOptions options;
    options.allianceId = 42;
    options.members = {{ME, "Me", 5, 10.0}, {MATE, "Mate", 2, 5.0}};
    StartServer(std::move(options));
  }
  std::shared_ptr<AllianceSharedData> Record() { return h.dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY); }
  // A popup on the member's record (a copy), listed in pAllianceId.
  AllianceMemberPopup* Popup(int64_t pMemberId, int64_t pAllianceId = 42, library::Point2D pAt = {3, 4}) {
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

TEST_F(AllianceMemberPopupTest, TheRankRulesOfEveryPairOfRanks) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // My rank r -> the member ranks t the action is allowed for.
  const std::map<int32_t, std::set<int32_t>> promote{{5, {1, 2, 3}}, {4, {1, 2}}, {3, {1}}, {2, {}}, {1, {}}};
  const std::map<int32_t, std::set<int32_t>> demote{{5, {2, 3, 4, 5}}, {4, {2, 3, 4}}, {3, {2, 3}}, {2, {2}}, {1, {}}};
  const std::map<int32_t, std::set<int32_t>> kick{{5, {1, 2, 3, 4}}, {4, {1, 2, 3}}, {3, {1, 2}}, {2, {1}}, {1, {}}};
  for (int32_t r = 1; r <= 5; ++r) {
    for (int32_t t = 1; t <= 5; ++t) {
      SCOPED_TRACE(::testing::Message() << "r " << r << ", t " << t);
      PumpFrames(2);  // the server's answers to earlier clicks land first
      Record()->GetMemberInfo(ME)->Rank = r;
      Record()->GetMemberInfo(MATE)->Rank = t;
      auto* popup = Popup(MATE);
      popup->PromoteClicked();
      EXPECT_EQ(RankButtonsCleared(popup), promote.at(r).count(t) == 1) << "promote";
      popup->SetContextData();
      popup->DemoteClicked();
      EXPECT_EQ(RankButtonsCleared(popup), demote.at(r).count(t) == 1) << "demote";
      const size_t asked = prompts->titles.size();
      popup->KickClicked();
      EXPECT_EQ(prompts->titles.size() - asked, kick.at(r).count(t)) << "kick";
      popup->gameObject()->SetActive(false);
    }
  }
}

TEST_F(AllianceMemberPopupTest, WithoutItsHostAMessageActsAtOnceAndTheBlockingEnds) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* mate = Popup(MATE);
  auto blocker = container.Resolve<IInputBlockerManager>();
  mate->PrivateMessageClicked();
  EXPECT_FALSE(blocker->IsBlocking());
  Pump([&] { return Top<ChatStub>("HUD") != nullptr; }, 30);
  EXPECT_NE(Top<ChatStub>("HUD"), nullptr);
}

}  // namespace
}  // namespace vyk::quillon::gametest
