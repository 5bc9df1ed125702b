// The notification overlay over the real window stacks announces hostile marches heading for the
// player's base: each new one once, one notification per change of the marches however many are
// new, never a march of an ally, never again a march it announced before, and nothing for a
// change that only removes marches. What is read is the overlay panel's message label.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/reports/BattleLogUIData.h"
#include "core/DataCenter.h"
#include "platform/engine/SceneManager.h"
#include "map/armies/ArmySharedData.h"
#include "net/messages/SharedMessages.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "tests/app/NullGameData.h"
#include "tests/support/AttackMarch.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {


constexpr int64_t kEnemy = 900;
constexpr int64_t kAlly = 901;
const char* const kAttackText = "Enemy troops are marching on your base!";
const char* const kMarker = "-";

class IncomingAttackNotificationTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    NotificationUI::ResetClassState();
    ::vyk::quillon::testing::UseTexts({{NotificationOverlayUI::INCOMING_ATTACK_NOTIFICATION_LOCID, kAttackText}});
    NotificationOverlayUI::RegisterScene();
    container.BindInstance<IGameData>(std::make_shared<::vyk::quillon::testing::NullGameData>());
    auto ally = std::make_shared<AllianceMemberInfo>();
    ally->UserId = kAlly;
    alliance->ReceiveMyAllianceMemberInfo(ally);
    h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, alliance);
    ASSERT_TRUE(NotificationOverlayUI::OpenOn(*Stack()));
    Settle();
    ASSERT_NE(NotificationUI::Instance(), nullptr);
    armies = h.dataCenter->CreateDataContainer<army::ArmySharedData>(army::ArmySharedData::KEY, marches);
    ASSERT_NE(armies, nullptr);
    Settle(4);
  }
  void TearDown() override {
    GameWindowFixture::TearDown();
    NotificationUI::ResetClassState();
    GameText::Clear();
  }

  // What the overlay's message label shows.
  std::string Shown() const {
    return ::vyk::testing::UIProbe::LabelText(std::string(NotificationUIData::SCENE_NAME) + "/" +
                                              NotificationOverlayUI::NOTIFICATIONS_CONTEXT_NAME + "/Message");
  }
  // Puts a message of the test's own on display, so that a later announcement shows as a change.
  void ShowMarker() {
    NotificationUI::PlayNotificationRaw(kMarker, std::nullopt, true);
    Settle(4);
    ASSERT_EQ(Shown(), kMarker);
  }
  // The marches heading for the base change as the army service publishes them.
  void Incoming(const std::vector<army::DetailedArmyData>& pMarches) {
    marches->UpdatePersonalArmies(pMarches, false, {10, 0});
    armies->NotifyChange();
    Settle(4);
  }
  void Gone(const std::vector<int64_t>& pIds) {
    marches->RemovePersonalArmies(pIds);
    armies->NotifyChange();
    Settle(4);
  }

  std::shared_ptr<AllianceSharedDataInternal> alliance = std::make_shared<AllianceSharedDataInternal>();
  std::shared_ptr<army::ArmySharedDataInternal> marches = std::make_shared<army::ArmySharedDataInternal>();
  std::shared_ptr<library::DataContainer<army::ArmySharedData>> armies;
};

TEST_F(IncomingAttackNotificationTest, EachNewHostileMarchIsAnnouncedOnceAndAnAllysNever) {
  ASSERT_NO_FATAL_FAILURE(ShowMarker());
  Incoming({testing::AttackMarch(1, kAlly)});
  EXPECT_EQ(Shown(), kMarker) << "an ally's march is no attack";

  Incoming({testing::AttackMarch(2, kEnemy), testing::AttackMarch(3, kEnemy)});
  EXPECT_EQ(Shown(), kAttackText) << "new hostile marches are announced";

  ASSERT_NO_FATAL_FAILURE(ShowMarker());
  Gone({2});
  EXPECT_EQ(Shown(), kMarker) << "a march that turned back is no new attack";
  Incoming({testing::AttackMarch(2, kEnemy)});
  EXPECT_EQ(Shown(), kMarker) << "a march announced before is not announced again";
  armies->NotifyChange();
  Settle(4);
  EXPECT_EQ(Shown(), kMarker) << "the same marches again announce nothing";

  Incoming({testing::AttackMarch(4, kEnemy)});
  EXPECT_EQ(Shown(), kAttackText) << "a further hostile march is announced";
}

// The marches of one change come as one announcement: while a window that holds notifications
// back is on top, two new hostile marches leave one notification waiting, shown once the window
// has closed.
class HoldingWindow final : public engine::Cloneable<HoldingWindow, AshveldUI<BattleLogUIData>> {};

TEST_F(IncomingAttackNotificationTest, OneChangeWithSeveralNewMarchesGivesOneNotification) {
  engine::SceneManager::RegisterScene(BattleLogUIData::SCENE_NAME, [](engine::Scene) {
    engine::GameObject::CreateUI(BattleLogUIData::SCENE_NAME)->AddComponent<HoldingWindow>();
  });
  NotificationUI::Instance()->ScenesWhereNotificationsAreQueued = {BattleLogUIData::SCENE_NAME};
  ASSERT_NO_FATAL_FAILURE(ShowMarker());
  Stack()->ShuffleOpen(std::make_shared<BattleLogUIData>("b-1", ReportType::Battle, false));
  Settle();
  ASSERT_NE(Top<HoldingWindow>(BattleLogUIData::LAYER_NAME), nullptr);
  ASSERT_TRUE(NotificationUI::ShouldQueueNotifications()) << "the window on top holds notifications back";

  Incoming({testing::AttackMarch(5, kEnemy), testing::AttackMarch(6, kEnemy), testing::AttackMarch(7, kAlly)});
  ASSERT_EQ(NotificationUI::Queue().size(), 1U) << "one notification for the change";
  EXPECT_EQ(Shown(), kMarker) << "it waits while the window is on top";

  Stack()->CloseAll(BattleLogUIData::LAYER_NAME);
  Settle();
  EXPECT_FALSE(NotificationUI::ShouldQueueNotifications());
  EXPECT_TRUE(NotificationUI::Queue().empty());
  EXPECT_EQ(Shown(), kAttackText) << "the waiting announcement is shown once the window has closed";
}

}  // namespace
}  // namespace vyk::quillon::gametest
