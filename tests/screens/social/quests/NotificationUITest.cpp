// The notification overlay's model: the 3-frame delay, forced and queued notifications, the
// queue bound, the catch-up drain and the delayed queue evaluation; and the names of the
// notification keys other subsystems raise and listen to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/flow/UpdateMaintenanceNotifications.h"
#include "app/startup/ErrorResponse.h"
#include "player/StandaloneLeaderboardManager.h"
#include "social/quests/notifications/NotificationKeyHolders.h"
#include "ui/windows/widgets/PopInUI.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "tests/app/FakeTime.h"

namespace vyk::quillon::queststest {
namespace {

// Stands in for the window side of the overlay. The model's display calls append to shown, so its
// size counts displays and its order is display order, while the remaining fields are the answers
// the model gets when it decides whether to queue. A test sets those fields first and then
// triggers an evaluation.
class Overlay final : public INotificationOverlay {
 public:
  void SetNotificationValues(const library::ValueDictionary* pDisplayData) override {
    // A null dictionary is stored as an empty one, so the call still counts as a display.
    shown.push_back(pDisplayData ? *pDisplayData : library::ValueDictionary{});
  }
  bool IsOnCurrentGameStack() const override { return onCurrentStack; }
  bool IsCurrentStackBattleOrSystem() const override { return battle; }
  std::vector<Layer> CurrentGameStackLayers() const override { return layers; }
  std::string LastMessage() const {
    // The at() call throws when the last display carried no body key; only an overlay with no
    // display at all gives the empty text.
    return shown.empty() ? std::string() : shown.back().at(NotificationUI::INSTANT_NOTIFICATION_BODY_KEY).ToString();
  }
  std::vector<library::ValueDictionary> shown;
  bool onCurrentStack = true;
  bool battle = false;
  std::vector<Layer> layers;
};

class NotificationUITest : public ::testing::Test {
 protected:
  NotificationUITest() {
    // The instance, the queue and the queueing flag are reached through static functions, so they
    // outlive one test's ui. Clearing them here and again in the destructor keeps a message left
    // queued by one test out of the next.
    NotificationUI::ResetClassState();
    ui = std::make_shared<NotificationUI>(overlay, &time);
    ui->ScenesWhereNotificationsAreQueued = {"TutorialUI"};
    ui->WindowLayersIgnoredByNotificationQueue = {"TopMost"};
    ui->Setup();
  }
  ~NotificationUITest() override { NotificationUI::ResetClassState(); }
  // The clock moves before Step runs, so a step already sees the new time. With the default step,
  // Frames(6) is six steps and 0.6 s; both numbers matter, as some waits count frames and others
  // count seconds.
  void Frames(int pCount, float pSeconds = 0.1F) {
    for (int i = 0; i < pCount; ++i) {
      time.Advance(pSeconds);
      ui->Step();
    }
  }

  // Members are destroyed in reverse order, so overlay and time must stay declared before ui,
  // which is constructed with both.
  Overlay overlay;
  library::testing::FakeTime time;
  std::shared_ptr<NotificationUI> ui;
};

TEST_F(NotificationUITest, AMessageShowsThreeFramesLaterWithoutATitleKeyWhenNoneIsGiven) {
  NotificationUI::PlayNotificationRaw("Built!", std::nullopt);
  Frames(2);
  EXPECT_TRUE(overlay.shown.empty());
  Frames(1);
  ASSERT_EQ(overlay.shown.size(), 1U);
  EXPECT_EQ(overlay.LastMessage(), "Built!");
  EXPECT_FALSE(overlay.shown[0].contains(NotificationUI::INSTANT_NOTIFICATION_TITLE_KEY));
  EXPECT_EQ(overlay.shown[0].at(NotificationUI::NOTIFICATION_TYPE_KEY).ToString(), "Notification");
}

TEST_F(NotificationUITest, WhileQueueingAForcedNotificationShowsAtOnceAndQueuedOnesDrainOnePerCatchUp) {
  overlay.battle = true;
  ui->OnActiveGameStackChanged();
  // A stack change is evaluated only after a wait, so the battle flag has no effect on queueing
  // until enough time has passed.
  Frames(6);  // 0.6 s of game time
  ASSERT_TRUE(NotificationUI::ShouldQueueNotifications());
  NotificationUI::PlayNotificationRaw("one", std::nullopt);
  NotificationUI::PlayNotificationRaw("two", std::nullopt);
  // The third argument forces the message past the queue. After the three frames it is the single
  // display, while "one" and "two" sit in the queue, hence one shown and two queued.
  NotificationUI::PlayNotificationRaw("forced", std::string("Title"), true);
  Frames(3);
  ASSERT_EQ(overlay.shown.size(), 1U);
  EXPECT_EQ(overlay.LastMessage(), "forced");
  EXPECT_EQ(NotificationUI::Queue().size(), 2U);
  overlay.battle = false;
  ui->OnActiveGameStackChanged();
  Frames(4);
  EXPECT_TRUE(NotificationUI::ShouldQueueNotifications()) << "0.4 s after the change";
  // This brings the time since the change to 0.4 + 0.15 = 0.55 s, which is past the wait. The same
  // step clears the flag and drains the first queued message.
  Frames(1, 0.15F);
  EXPECT_FALSE(NotificationUI::ShouldQueueNotifications());
  EXPECT_EQ(overlay.LastMessage(), "one");
  Frames(1, 1.1F);  // still within the 1.2 s catch-up
  EXPECT_EQ(overlay.LastMessage(), "one");
  // 1.1 + 0.2 = 1.3 s since "one" was shown, just over the 1.2 s catch-up, so "two" follows.
  Frames(1, 0.2F);
  EXPECT_EQ(overlay.LastMessage(), "two");
  // The queue is empty and nothing is queued: a new one shows at once, replacing the shown one.
  NotificationUI::PlayNotificationRaw("three", std::nullopt);
  Frames(3);
  EXPECT_EQ(overlay.LastMessage(), "three");
}

TEST_F(NotificationUITest, TheBoundDropsTheOldestAndANegativeBoundKeepsEverything) {
  overlay.battle = true;
  ui->OnActiveGameStackChanged();
  Frames(6);
  for (int i = 0; i < 5; ++i) NotificationUI::PlayNotificationRaw("m" + std::to_string(i), std::nullopt);
  Frames(3);
  EXPECT_EQ(NotificationUI::Queue().size(), 5U) << "-1 is no bound";
  // Lowering the bound does not trim the queue by itself. The five records become six when "m5" is
  // appended, then one is removed from the front, which leaves "m1" to "m5".
  ui->NotificationQueueMaxItems = 3;
  NotificationUI::PlayNotificationRaw("m5", std::nullopt);
  Frames(3);
  ASSERT_EQ(NotificationUI::Queue().size(), 5U) << "one removal per append";
  EXPECT_EQ(NotificationUI::Queue().front()->DisplayData.at("MessageText").ToString(), "m1");
  auto record = NotificationUI::Queue().back();
  NotificationUI::ProcessNotification(record);
  EXPECT_EQ(NotificationUI::Queue().size(), 5U) << "a queued record is not queued twice";
}

TEST_F(NotificationUITest, TheTopWindowOutsideIgnoredLayersDecidesQueueing) {
  // The last layer is the top one. "TopMost" is on the ignored list, so the decision falls to
  // "tutorialui", which matches the configured "TutorialUI". The evaluation is called directly, so
  // no frames are needed.
  overlay.layers = {{"HUD", {"MainHud"}}, {"Tutorial", {"tutorialui"}}, {"TopMost", {"NotificationUI"}}};
  ui->EvaluateWindowStackForNotificationQueueing();
  EXPECT_TRUE(NotificationUI::ShouldQueueNotifications()) << "scene names compare without case";
  // With the Tutorial layer empty, the search goes on down to "MainHud", which is not a queueing
  // scene.
  overlay.layers = {{"HUD", {"MainHud"}}, {"Tutorial", {}}, {"TopMost", {"NotificationUI"}}};
  ui->EvaluateWindowStackForNotificationQueueing();
  EXPECT_FALSE(NotificationUI::ShouldQueueNotifications());
}

TEST_F(NotificationUITest, ATornDownOverlayIsNoLongerTheInstanceAndNothingReachesIt) {
  ui->TearDown();
  EXPECT_EQ(NotificationUI::Instance(), nullptr);
  NotificationUI::PlayNotificationRaw("lost", std::nullopt);
  // Five frames are more than the three-frame delay, so a message still on its way would have
  // arrived by now.
  Frames(5);
  EXPECT_TRUE(overlay.shown.empty());
  ui->RegisterInstance();
  EXPECT_EQ(NotificationUI::Instance(), nullptr) << "a torn-down overlay does not come back";
  Overlay second;
  auto other = std::make_shared<NotificationUI>(second, &time);
  other->Setup();
  EXPECT_EQ(NotificationUI::Instance(), other);
}

TEST_F(NotificationUITest, HiddenFeedEventsComeBackAfterTheTimeout) {
  ui->ToggleShowFeedEvents(false, 5.0F);
  // 49 steps make 4.9 s, short of the 5 s timeout; the two further steps make 5.1 s, which leaves
  // room for rounding in the summed 0.1 s steps.
  Frames(49);
  EXPECT_FALSE(ui->IsShowingFeedEvents());
  Frames(2);
  EXPECT_TRUE(ui->IsShowingFeedEvents());
}

// These texts are the contract with the other subsystems, and they follow no common pattern: some
// carry the "VYK.Quillon." prefix, "ERROR" is bare, and the pop-in key says "PopInNotification"
// without the final s of its class. A rename that tidies one of them breaks this test.
TEST(NotificationKeyHoldersTest, KeyNamesAreExactlyTheOnesOtherSubsystemsUse) {
  EXPECT_EQ(GameNotifications::SHOW_REWARDS.OriginalValue(), "VYK.Quillon.GameNotifications.SHOW_REWARDS");
  EXPECT_EQ(GameNotifications::SHOW_IMPORTANT_REWARDS.OriginalValue(), "VYK.Quillon.GameNotifications.SHOW_IMPORTANT_REWARDS");
  EXPECT_EQ(PopInNotifications::PUSH_POPIN.OriginalValue(), "VYK.Quillon.PopInNotification.PUSH_POPIN");
  EXPECT_EQ(DeployUINotifications::SELECT_HERO_FOR_SQUAD.OriginalValue(), "DeployUINotifications.SELECT_HERO_FOR_SQUAD");
  EXPECT_EQ(ErrorNotifications::ERROR.OriginalValue(), "ERROR");
  EXPECT_EQ(UpdateMaintenanceNotifications::UPDATE_MAINTENANCE_STATUS_CHANGED.OriginalValue(),
            "VYK.Quillon.UpdateMaintenanceNotifications.UPDATE_MAINTENANCE_STATUS_CHANGED");
  EXPECT_EQ(NotificationUI::NOTIFICATION_UI_NOTIFY.OriginalValue(), "NOTIFICATION_UI_NOTIFY");
  EXPECT_EQ(NotificationUI::NOTIFICATION_UI_NOTIFY_RAW.OriginalValue(), "NOTIFICATION_UI_NOTIFY_RAW");
  // The layer name is the one the fixture puts on the ignored list, so the notification window
  // does not itself decide whether notifications are queued.
  EXPECT_EQ(NotificationUIData().WindowSceneName(), "NotificationUI");
  EXPECT_EQ(NotificationUIData().WindowStackLayer(), "TopMost");
}

}  // namespace
}  // namespace vyk::quillon::queststest
