/*
 * Checks how notification records are kept, handed to the device, withdrawn and saved. A handler
 * holds one record for each id and compares fire dates with an injected clock. Adding changes the
 * records only, and a separate hand-over sends those that are still due and of an enabled type,
 * noting the device's id in each record. The manager forwards to a handler that its start-up job
 * installs, and with a blob store that job also reads back the records of the session before. The
 * device side is static state shared by the tests, so they reset it before use.
 */
#include "social/notifications/DeviceNotificationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/notifications/LocalNotifications.h"
#include "tests/app/FakeMainLoop.h"
#include "tests/social/quests/QuestTestSupport.h"

namespace vyk::quillon {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using device::LocalNotifications;

const DeviceDateTime kNow = DeviceDateTime(std::chrono::seconds(1'800'000'000));

// Lists the ids in the order Records() yields them. The tests rely on that being the order of
// adding, as with Tech_5 before Odd.
std::vector<std::string> RecordIds(const BaseDeviceNotificationHandler& pHandler) {
  std::vector<std::string> ids;
  for (const auto& [id, record] : pHandler.Records()) ids.push_back(id);
  return ids;
}

// pId is copied and not moved, because it is read again for the body. Braced initialisers run left
// to right, so a move would have emptied it by then.
std::shared_ptr<NotificationData> Record(std::string pId, std::string pType, DeviceDateTime pFire, int32_t pDeviceId) {
  return std::make_shared<NotificationData>(NotificationData{pId, std::move(pType), pFire, "body of " + pId, pDeviceId});
}

class DeviceNotificationHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalNotifications::Reset();
    // The lambda reads now at each call, so a test moves the handler's time by changing the
    // member.
    handler.SetClock([this] { return now; });
  }
  void TearDown() override { LocalNotifications::Reset(); }

  DeviceDateTime now = kNow;
  AndroidNotificationHandler handler;
};

TEST_F(DeviceNotificationHandlerTest, AddCreatesOrUpdatesTheRecordOfAnId_APassedDateCancelsIt) {
  handler.Initialize({});
  handler.AddNotification("Building_7", "-1944430017", now + hours(1), "Barracks is done");
  const auto* live = handler.Find("Building_7");
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->NotificationType(), "-1944430017");
  EXPECT_EQ(live->FireDate(), now + hours(1));
  // The value -1 means that no device notification belongs to this record yet.
  EXPECT_EQ(live->ToData().AndroidIndexNumber, -1);
  EXPECT_TRUE(LocalNotifications::Pending().empty()) << "adding hands nothing to the device";

  // A later add under the same id moves the date and the body; its type stays.
  handler.AddNotification("Building_7", "other type", now + minutes(1), "sped up");
  ASSERT_EQ(RecordIds(handler), std::vector<std::string>{"Building_7"});
  EXPECT_EQ(handler.Find("Building_7"), live) << "the live notification is kept";
  EXPECT_EQ(live->FireDate(), now + minutes(1));
  EXPECT_EQ(live->AlertBody(), "sped up");
  EXPECT_EQ(live->NotificationType(), "-1944430017");
  // The live notification and the stored record share one data object, so an update through
  // AddNotification shows in both without being copied across.
  EXPECT_EQ(handler.Records().find("Building_7")->second->AlertBody, "sped up") << "one record, shared";

  // A date not after now cancels: exactly now, and before.
  for (const DeviceDateTime date : {now, now - hours(2)}) {
    // Puts the record back in each round, since the round before removed it and the late date
    // needs something to cancel.
    handler.AddNotification("Building_7", "-1944430017", now + hours(1), "again");
    // The first round passes exactly now. A fire date has to be strictly later than now to be
    // kept.
    handler.AddNotification("Building_7", "-1944430017", date, "late");
    EXPECT_TRUE(handler.Records().empty());
    EXPECT_EQ(handler.Find("Building_7"), nullptr);
  }
  handler.CancelNotification("never there");  // nothing
  EXPECT_TRUE(handler.Records().empty());
}

TEST_F(DeviceNotificationHandlerTest, CancelOfTypeTakesOnlyThatExactType) {
  handler.Initialize({});
  handler.AddNotification("Building_1", "-1944430017", now + hours(1), "a");
  handler.AddNotification("Tech_5", "1352218662", now + hours(1), "b");
  handler.AddNotification("Building_2", "-1944430017", now + hours(2), "c");
  handler.AddNotification("Odd", "X", now + hours(2), "d");
  handler.CancelNotificationOfType("x");
  EXPECT_EQ(RecordIds(handler).size(), 4u) << "types match case-sensitively";
  // Takes both building records, though another type lies between them, and leaves the rest in
  // their order.
  handler.CancelNotificationOfType("-1944430017");
  EXPECT_EQ(RecordIds(handler), (std::vector<std::string>{"Tech_5", "Odd"}));
}

TEST_F(DeviceNotificationHandlerTest, HandingOverSendsDueEnabledOnes_WithdrawsEarlierSendings_AndCancelsPassedOnes) {
  handler.Initialize({});
  // One enabled record due in an hour, one of a disabled type, and one due so soon that it passes
  // before the second hand-over.
  handler.AddNotification("Building_1", "on", now + hours(1), "building");
  handler.AddNotification("Tech_5", "off", now + hours(1), "tech");
  handler.AddNotification("Building_2", "on", now + minutes(5), "soon");

  // No rule: no type is enabled, nothing reaches the device.
  handler.ScheduleNotifications();
  EXPECT_TRUE(LocalNotifications::Pending().empty());

  // The rule decides by type and is asked at hand-over, so records added before it was set are
  // covered too.
  handler.SetEnabledTypeRule([](const std::string& pType) { return pType == "on"; });
  handler.ScheduleNotifications();
  ASSERT_EQ(LocalNotifications::Pending().size(), 2u);
  EXPECT_EQ(LocalNotifications::Pending()[0].Request.Message, "building");
  // The device is given a delay, not a date: the fire date minus now, here one hour.
  EXPECT_EQ(LocalNotifications::Pending()[0].Request.Delay, milliseconds(hours(1)));
  EXPECT_EQ(LocalNotifications::Pending()[0].Request.SmallIcon, AndroidNotificationHandler::DEFAULT_NOTIFICATION_ICON);
  {
    // An empty title, the alert text as ticker, the red accent, sound, vibration and light.
    const auto& request = LocalNotifications::Pending()[0].Request;
    EXPECT_EQ(request.Title, "");
    EXPECT_EQ(request.Ticker, "building");
    EXPECT_EQ((std::vector<float>(std::begin(request.Color), std::end(request.Color))), (std::vector<float>{1, 0, 0, 1}));
    EXPECT_TRUE(request.Sound && request.Vibrate && request.Lights);
  }
  // Kept so that the id of the second sending can be compared with it below.
  const int32_t firstSending = LocalNotifications::Pending()[0].Id;
  // The device's id is written back into the record. Without it a later hand-over or cancellation
  // could not tell the device which notification to withdraw.
  EXPECT_EQ(handler.Find("Building_1")->ToData().AndroidIndexNumber, firstSending);

  // A second hand-over replaces each sending; the disabled one stays a record.
  now += minutes(10);
  // Ten minutes on, Building_2, due after five, is removed. Building_1 is withdrawn and sent again
  // with the 50 minutes it has left.
  handler.ScheduleNotifications();
  EXPECT_EQ(RecordIds(handler), (std::vector<std::string>{"Building_1", "Tech_5"})) << "Building_2 has passed";
  ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
  EXPECT_EQ(LocalNotifications::Pending()[0].Request.Delay, milliseconds(minutes(50)));
  // A hand-over does not edit the earlier sending. It makes a new one with a new id, which the
  // record then has to hold.
  EXPECT_NE(LocalNotifications::Pending()[0].Id, firstSending);

  // Cancelling withdraws the device's notification.
  handler.CancelNotification("Building_1");
  EXPECT_TRUE(LocalNotifications::Pending().empty());
  // The three are the first sendings of Building_1 and Building_2, both withdrawn by the second
  // hand-over, and the second sending of Building_1, withdrawn by the cancellation.
  EXPECT_EQ(LocalNotifications::Withdrawn().size(), 3u);
}

TEST_F(DeviceNotificationHandlerTest, InitializeKeepsTheSavedRecordsStillDue_AndWithdrawsTheRest) {
  // The rule comes before Initialize because that call already hands the due records over. Without
  // a rule no type would be enabled.
  handler.SetEnabledTypeRule([](const std::string&) { return true; });
  // Makes a real sending on the device, so that the saved record Old carries an id that can be
  // withdrawn.
  const int32_t stale = LocalNotifications::Schedule({});
  NotificationDataMap saved;
  saved.insert_or_assign("Old", Record("Old", "t", now - minutes(1), stale));
  saved.insert_or_assign("Due", Record("Due", "t", now + minutes(30), -1));
  // A saved map can hold an id without a record, and Initialize has to get past it without reading
  // through the null pointer.
  saved.insert_or_assign("Empty", nullptr);
  handler.Initialize(std::move(saved));

  EXPECT_EQ(RecordIds(handler), std::vector<std::string>{"Due"}) << "passed and empty records are dropped";
  ASSERT_NE(handler.Find("Due"), nullptr);
  ASSERT_EQ(LocalNotifications::Pending().size(), 1u) << "the due record is handed over at once";
  EXPECT_EQ(LocalNotifications::Pending()[0].Request.Message, "body of Due");
  // The one withdrawal is the stale sending of Old. Due was saved with -1, so it has nothing to
  // withdraw before it is sent.
  EXPECT_EQ(LocalNotifications::Withdrawn().size(), 1u) << "whatever the device held is withdrawn";
}

TEST(DeviceNotificationManagerTest, ForwardsOnlyOnceItsJobHasInstalledAHandler_AndAResetForgetsIt) {
  LocalNotifications::Reset();
  // Declared before the manager because the handler's clock refers to it and must not outlive it.
  DeviceDateTime now = kNow;
  DeviceNotificationManager manager([&] {
    auto handler = std::make_unique<EmptyDeviceNotificationHandler>();
    handler->SetClock([&] { return now; });
    return handler;
  });
  // With no handler installed, this call and the next have nowhere to go, and they must return
  // quietly without creating one.
  manager.ScheduleNotification("Tech_5", "1352218662", now + hours(1), "x");
  manager.CancelNotification("Tech_5");
  EXPECT_EQ(manager.Handler(), nullptr);

  library::testing::FakeMainLoop loop;
  ASSERT_EQ(loop.StepToEnd(manager.Initialize()), "");
  ASSERT_NE(manager.Handler(), nullptr);
  EXPECT_TRUE(manager.IsInitialized());
  manager.ScheduleNotification("Tech_5", "1352218662", now + hours(1), "x");
  manager.ScheduleNotification("Tech_6", "1352218662", now + hours(1), "y");
  EXPECT_EQ(RecordIds(*manager.Handler()), (std::vector<std::string>{"Tech_5", "Tech_6"}));
  // A date equal to now cancels through the manager just as it does on the handler, which leaves
  // Tech_5 for the cancellation by type.
  manager.ScheduleNotification("Tech_6", "1352218662", now, "y");
  manager.CancelNotificationOfType("1352218662");
  EXPECT_TRUE(manager.Handler()->Records().empty());

  manager.ScheduleNotification("Tech_7", "1352218662", now + hours(1), "z");
  manager.ResetManager();
  EXPECT_FALSE(manager.IsInitialized());
  // The reset leaves the handler in place, so it can still be asked, but its records are gone and
  // the manager counts as not initialized.
  EXPECT_TRUE(manager.Handler()->Records().empty());
  ASSERT_EQ(loop.StepToEnd(manager.Initialize()), "") << "the next start-up installs a new handler";
  EXPECT_TRUE(manager.IsInitialized());
}

// The records outlive the session through the blob store: the next session's start-up reads them
// back, keeps the ones still due and saves the rest away.
TEST(DeviceNotificationManagerTest, TheRecordsComeBackFromTheBlobStoreInTheNextSession) {
  LocalNotifications::Reset();
  DeviceDateTime now = kNow;
  auto mainLoop = std::make_shared<library::testing::FakeMainLoop>();
  library::testing::FakeMainLoop& loop = *mainLoop;
  auto blobs = std::make_shared<queststest::ManualBlobs>(mainLoop);
  // Both sessions use this factory, and their handlers read the same now, so moving it once makes
  // time pass between them.
  const auto factory = [&] {
    auto handler = std::make_unique<EmptyDeviceNotificationHandler>();
    handler->SetClock([&] { return now; });
    return handler;
  };
  {
    DeviceNotificationManager first(factory);
    // The blob store has to be set before Initialize, because the start-up job is what reads the
    // saved records.
    first.SetServices(nullptr, nullptr, blobs);
    ASSERT_EQ(loop.StepToEnd(first.Initialize()), "");
    // Scheduling also saves, so the blob is filled without a call to SaveData before the manager
    // goes out of scope.
    first.ScheduleNotification("Building_7", "-1944430017", now + hours(2), "Barracks is done");
    first.ScheduleNotification("Tech_5", "1352218662", now + minutes(10), "Armour is done");
  }
  ASSERT_TRUE(blobs->texts.contains("DEVICE_NOTIFICATION_DATA"));
  now += minutes(30);  // the research's time passes while the game is closed
  DeviceNotificationManager second(factory);
  second.SetServices(nullptr, nullptr, blobs);
  // At 30 minutes Tech_5, due at 10, has passed, while Building_7, due at 120, still has 90 to go.
  ASSERT_EQ(loop.StepToEnd(second.Initialize()), "");
  ASSERT_NE(second.Handler(), nullptr);
  EXPECT_EQ(RecordIds(*second.Handler()), std::vector<std::string>{"Building_7"});
  const auto* restored = second.Handler()->Find("Building_7");
  ASSERT_NE(restored, nullptr);
  // Measured from kNow and not from the moved now: the saved date is absolute, so closing the game
  // does not push it back.
  EXPECT_EQ(restored->FireDate(), kNow + hours(2));
  EXPECT_EQ(restored->AlertBody(), "Barracks is done");
  const std::string& saved = blobs->texts.at("DEVICE_NOTIFICATION_DATA");
  // Start-up writes the reduced set back. Otherwise the passed record would be read again in each
  // later session.
  EXPECT_EQ(saved.find("Tech_5"), std::string::npos) << "the passed record is saved away: " << saved;
}

// A cancellation saves nothing by itself: the blob still holds the record until the next save,
// made by the next AddNotification or by the manager's own SaveData. A manager without a handler
// saves nothing.
TEST(DeviceNotificationManagerTest, ACancellationReachesTheBlobWithTheNextSave) {
  LocalNotifications::Reset();
  DeviceDateTime now = kNow;
  auto mainLoop = std::make_shared<library::testing::FakeMainLoop>();
  auto blobs = std::make_shared<queststest::ManualBlobs>(mainLoop);
  DeviceNotificationManager manager([&] {
    auto handler = std::make_unique<EmptyDeviceNotificationHandler>();
    handler->SetClock([&] { return now; });
    return handler;
  });
  manager.SetServices(nullptr, nullptr, blobs);
  manager.SaveData();
  EXPECT_FALSE(blobs->texts.contains("DEVICE_NOTIFICATION_DATA")) << "no handler yet: nothing to save";
  ASSERT_EQ(mainLoop->StepToEnd(manager.Initialize()), "");
  manager.ScheduleNotification("Building_7", "-1944430017", now + hours(2), "Barracks is done");
  manager.ScheduleNotification("Tech_5", "1352218662", now + hours(1), "Armour is done");
  // Removes Tech_5 from the handler only. The blob still has the text written by the schedule call
  // just before, as the next check shows.
  manager.CancelNotification("Tech_5");
  EXPECT_NE(blobs->texts.at("DEVICE_NOTIFICATION_DATA").find("Tech_5"), std::string::npos)
      << "the cancellation alone writes nothing";
  // Writes the handler's current records, so the cancelled one disappears from the blob and
  // Building_7 stays.
  manager.SaveData();
  const std::string& saved = blobs->texts.at("DEVICE_NOTIFICATION_DATA");
  EXPECT_EQ(saved.find("Tech_5"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Building_7"), std::string::npos) << saved;
}

}  // namespace
}  // namespace vyk::quillon
