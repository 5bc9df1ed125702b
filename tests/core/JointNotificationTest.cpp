/*
 * Checks an object that listens to several notification keys and calls back once as many arrivals
 * have been counted as it has listens. The fixture creates the notification centre before a test
 * and destroys it afterwards, and its helpers raise keys and count the callbacks. The tests read
 * that count right after raising a key, so delivery has to happen inside the notify call.
 */
#include "core/JointNotification.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tests/core/ManualHeartbeat.h"

namespace vyk::library {
namespace {

class JointNotificationTest : public ::testing::Test {
 protected:
  // The centre is given the address of the heartbeat, a fixture member that outlives the centre
  // because the teardown runs before the members are destroyed.
  void SetUp() override { NotificationCenter::Create(&heartbeat); }
  void TearDown() override { NotificationCenter::Destroy(); }
  void Raise(const NotificationKey<>& pKey) { NotificationCenter::Instance()->Notify(pKey); }

  std::shared_ptr<JointNotification> Joint() {
    auto joint = std::make_shared<JointNotification>();
    joint->SubscribeCallback(NotifyDelegate<>([this] { ++fired; }));
    return joint;
  }

  testing::ManualHeartbeat heartbeat;
  int fired = 0;
  const NotificationKey<> A = "VYK.Tests.A";
  const NotificationKey<> B = "VYK.Tests.B";
  const NotificationKey<> C = "VYK.Tests.C";
};

TEST_F(JointNotificationTest, FiresAtTheArrivalThatMeetsTheCount) {
  auto joint = Joint();
  joint->ListenTo(A);
  joint->ListenTo(B);
  joint->ListenTo(C);
  Raise(C);
  Raise(A);
  EXPECT_EQ(fired, 0);
  Raise(B);
  EXPECT_EQ(fired, 1);
}

TEST_F(JointNotificationTest, ARepeatedKeyAddsNothing) {
  auto joint = Joint();
  joint->ListenTo(A);
  joint->ListenTo(B);
  Raise(A);
  // If the second A were counted, two of two would be reached here and the callback would fire
  // without B.
  Raise(A);
  EXPECT_EQ(fired, 0);
  Raise(B);
  EXPECT_EQ(fired, 1);
}

TEST_F(JointNotificationTest, AKeyListenedToTwiceCountsTwice) {
  auto joint = Joint();
  joint->ListenTo(A);
  joint->ListenTo(A);
  joint->ListenTo(B);
  Raise(A);
  EXPECT_EQ(fired, 0);
  // Two listens on A raise the target to three, and one arrival of A counts for both, so only B is
  // still awaited.
  EXPECT_EQ(joint->CurrentListenCount(), 2);
  Raise(B);
  EXPECT_EQ(fired, 1);
}

TEST_F(JointNotificationTest, ListeningAfterFiringFiresAgain) {
  auto joint = Joint();
  joint->ListenTo(A);
  joint->ListenTo(B);
  Raise(A);
  Raise(B);
  // Firing does not reset the counts. This listen moves the target from two to three, and C then
  // makes three of three, which fires again.
  joint->ListenTo(C);
  Raise(C);
  EXPECT_EQ(fired, 2);
}

TEST_F(JointNotificationTest, TypedKeysCountWhateverTheirValues) {
  auto joint = Joint();
  const NotificationKey<int32_t, float> typed = "VYK.Tests.TYPED";
  joint->ListenTo(typed);
  joint->ListenTo(A);
  NotificationCenter::Instance()->Notify(typed, 3, 1.5f);
  Raise(A);
  EXPECT_EQ(fired, 1);
}

// The callback runs under the object's lock, which is re-entrant: a callback that asks the
// counts and listens to another key on the same object goes on (a plain lock deadlocks).
TEST_F(JointNotificationTest, TheCallbackMayUseItsOwnObject) {
  auto joint = std::make_shared<JointNotification>();
  std::vector<std::pair<int32_t, int32_t>> seen;
  // The object is captured by reference. A captured copy of the shared pointer would make the
  // object own itself through its callback and never be freed.
  joint->SubscribeCallback(NotifyDelegate<>([&] {
    seen.emplace_back(joint->CurrentListenCount(), joint->MaxListenCount());
    // The counts are recorded before this listen, hence {2, 2} first. The size check keeps the
    // second firing from listening to C again.
    if (seen.size() == 1) joint->ListenTo(C);
  }));
  joint->ListenTo(A);
  joint->ListenTo(B);
  Raise(A);
  Raise(B);
  EXPECT_EQ(joint->MaxListenCount(), 3);
  Raise(C);
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{2, 2}, {3, 3}}));
}

TEST_F(JointNotificationTest, NoCallbackAtTheMeetingArrival) {
  auto joint = std::make_shared<JointNotification>();
  joint->ListenTo(A);
  joint->ListenTo(B);
  Raise(A);
  Raise(B);
  // A target met without a callback is not made up for later: subscribing now fires nothing until
  // C brings the next meeting.
  joint->SubscribeCallback(NotifyDelegate<>([this] { ++fired; }));
  EXPECT_EQ(fired, 0);
  joint->ListenTo(C);
  Raise(C);
  EXPECT_EQ(fired, 1);
}

TEST_F(JointNotificationTest, PendingListenersKeepTheObjectAlive) {
  std::weak_ptr<JointNotification> weak;
  {
    auto joint = Joint();
    joint->ListenTo(A);
    weak = joint;
  }
  // The local pointer is gone, so only the waiting listener holds the object. Once A has arrived,
  // that listener is dropped and the object goes with it.
  EXPECT_FALSE(weak.expired());
  Raise(A);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(weak.expired());
}

TEST(JointNotificationNoCenterTest, ListenToWithoutCentreFails) {
  NotificationCenter::Destroy();
  auto joint = std::make_shared<JointNotification>();
  EXPECT_THROW(joint->ListenTo(NotificationKey<>("VYK.Tests.A")), std::logic_error);
  // The listen is counted even though the call throws.
  EXPECT_EQ(joint->MaxListenCount(), 1);
}

}  // namespace
}  // namespace vyk::library
