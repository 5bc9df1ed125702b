/*
 * Checks the bookkeeping of scheduled notifications: each request gets an id and waits in the
 * pending list until it is withdrawn, which moves it to a second list. The state is static and
 * shared by the whole process, so the fixture resets it around every test. Only the id counter
 * outlives a reset.
 */
#include "platform/notifications/LocalNotifications.h"

#include <gtest/gtest.h>

#include <vector>

namespace vyk::device {
namespace {

// Keeps the order of the list, so comparing ids also checks the order of the entries.
std::vector<int32_t> Ids(const std::vector<LocalNotification>& pList) {
  std::vector<int32_t> ids;
  for (const auto& entry : pList) ids.push_back(entry.Id);
  return ids;
}

class LocalNotificationsTest : public ::testing::Test {
 protected:
  // Resetting on both sides guards against entries left by earlier tests and leaves none for later
  // ones.
  void SetUp() override { LocalNotifications::Reset(); }
  void TearDown() override { LocalNotifications::Reset(); }
};

TEST_F(LocalNotificationsTest, ScheduleAnswersFreshIds_WithdrawMovesOne_WithdrawAllTheRestInOrder) {
  LocalNotificationRequest request;
  request.Message = "done";
  request.Delay = std::chrono::milliseconds(5000);
  const int32_t first = LocalNotifications::Schedule(request);
  const int32_t second = LocalNotifications::Schedule(request);
  const int32_t third = LocalNotifications::Schedule(request);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  ASSERT_EQ(Ids(LocalNotifications::Pending()), (std::vector<int32_t>{first, second, third}));
  EXPECT_EQ(LocalNotifications::Pending()[0].Request.Message, "done");
  EXPECT_EQ(LocalNotifications::Pending()[0].Request.Delay, std::chrono::milliseconds(5000));

  LocalNotifications::Withdraw(second);
  LocalNotifications::Withdraw(second);  // no longer pending: nothing
  LocalNotifications::Withdraw(9999);    // never existed: nothing
  EXPECT_EQ(Ids(LocalNotifications::Pending()), (std::vector<int32_t>{first, third}));
  // Withdrawing the same id twice lists it once.
  EXPECT_EQ(Ids(LocalNotifications::Withdrawn()), (std::vector<int32_t>{second}));

  LocalNotifications::WithdrawAll();
  EXPECT_TRUE(LocalNotifications::Pending().empty());
  // The second comes first because it was withdrawn earlier; the others follow in the order they
  // were scheduled.
  EXPECT_EQ(Ids(LocalNotifications::Withdrawn()), (std::vector<int32_t>{second, first, third}));

  // Ids are never reused, even after the lists are forgotten.
  LocalNotifications::Reset();
  EXPECT_GT(LocalNotifications::Schedule(request), third);
}

TEST_F(LocalNotificationsTest, NegativeDelayIsKeptAsZero) {
  LocalNotificationRequest request;
  request.Delay = std::chrono::milliseconds(-250);
  LocalNotifications::Schedule(request);
  ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
  EXPECT_EQ(LocalNotifications::Pending()[0].Request.Delay, std::chrono::milliseconds(0));
}

}  // namespace
}  // namespace vyk::device
