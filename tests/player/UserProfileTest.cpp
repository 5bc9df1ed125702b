// Other players' profiles and the push subscriptions against the local server over loopback:
// the 60 s cache, gathering over three frames, single and multi requests, the 20 s give-up,
// forced refreshes and resets. Time is the engine's, stepped by hand.
#include <gtest/gtest.h>

#include "app/runtime/Time.h"
#include "tests/support/FakeTolvManager.h"
#include "player/UserProfileManager.h"
#include "tests/player/PlayerTestSupport.h"

namespace vyk::quillon::playertest {
namespace {

// Each test gets its own connected loopback harness with user 1001 as the local user, and a
// manager whose first notification check has already been answered.
class UserProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.Connect();
    harness.PublishUser(1001);
    profiles = std::make_shared<UserProfileManager>(harness.connection, harness.mainLoop, harness.taskRunner,
                                                    harness.dataCenter, tolv, library::Time::Default());
    // The wait below compares list objects, not their contents. The first check may bring an empty
    // list, so a comparison of contents might never see a change.
    const auto empty = profiles->GetNotifications();
    profiles->InitializeManager();
    // The check reply replaces the list as a whole.
    ASSERT_TRUE(harness.RunUntil([&] { return profiles->GetNotifications() != empty; }));
  }
  // gtest calls this even when the assertion in SetUp failed, which works because profiles is
  // assigned before that assertion.
  void TearDown() override { profiles->Dispose(); }

  // Counts from the start of the test, so a test that has called Cache first takes a baseline and
  // compares the difference.
  size_t Sent(const std::string& pClass) { return harness.protocol.Received(pClass).size(); }
  // Caches a profile through a real request and reply.
  void Cache(int64_t pId) {
    // Forced, so a request goes out even if the profile is already cached. A failed assertion here
    // leaves only this helper, not the calling test.
    auto task = profiles->GetPlayerProfile(pId, true);
    ASSERT_TRUE(harness.Finish(task));
    ASSERT_TRUE(task->Result());
  }

  // Must stay declared before harness, whose initializer reads folder.path; it is also destroyed
  // after it.
  TempFolder folder;
  LoopbackHarness harness{folder.path};
  std::shared_ptr<quillon::testing::FakeTolvManager> tolv = std::make_shared<quillon::testing::FakeTolvManager>();
  std::shared_ptr<UserProfileManager> profiles;
};

TEST_F(UserProfileTest, AProfileCachedFiftyNineSecondsAgoIsAnsweredAtOnceAndOneOfSixtyOneIsAskedFor) {
  Cache(2001);
  const size_t asked = Sent("GetPlayerProfileNetRequest");
  harness.Frame(59.0f);
  auto recent = profiles->GetPlayerProfile(2001, false);
  EXPECT_TRUE(recent->IsFinished());
  EXPECT_EQ(recent->Result()->Name, "Player 2001");
  // 59 + 2 gives an age of 61 s, past the 60 s limit. The hit at 59 s did not renew the entry, or
  // this look-up would still be answered from the cache.
  harness.Frame(2.0f);
  auto old = profiles->GetPlayerProfile(2001, false);
  EXPECT_FALSE(old->IsFinished());
  ASSERT_TRUE(harness.Finish(old));
  // Exactly one more request than the baseline: the look-up at 59 s sent nothing.
  EXPECT_EQ(Sent("GetPlayerProfileNetRequest"), asked + 1);
  EXPECT_EQ(old->Result()->UserId, 2001);
}

TEST_F(UserProfileTest, RequestsOfThreeFramesGoOutTogetherAndAnIdOnce) {
  auto a = profiles->GetPlayerProfile(2001, false);
  auto b = profiles->GetPlayerProfile(2001, false);
  harness.Frame();
  // A frame later than a and b, yet still inside the gathering window. 2001 is now wanted by three
  // tasks, and 2002 by one.
  auto c = profiles->GetPlayerProfiles({2002, 2001});
  ASSERT_TRUE(harness.RunUntil([&] { return a->IsFinished() && b->IsFinished() && c->IsFinished(); }));
  EXPECT_EQ(Sent("GetPlayerProfileNetRequest"), 0u);
  const auto multi = harness.protocol.Received("GetPlayerProfilesNetRequest");
  ASSERT_EQ(multi.size(), 1u);
  auto ids = multi[0]["playerIds"].get<std::vector<int64_t>>();
  // The order of the ids within the request is not part of what is checked, so they are sorted
  // first.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int64_t>{2001, 2002}));
  EXPECT_EQ(a->Result()->UserId, 2001);
  EXPECT_EQ(b->Result()->UserId, 2001);
  EXPECT_EQ(c->Result().size(), 2u);
}

TEST_F(UserProfileTest, ASingleIdGoesOutAloneAndStillCompletesAMultiRequest) {
  auto task = profiles->GetPlayerProfiles({2003});
  ASSERT_TRUE(harness.Finish(task));
  // The number of gathered ids picks the request, not the method called: one id goes out as the
  // single request even from GetPlayerProfiles.
  EXPECT_EQ(Sent("GetPlayerProfileNetRequest"), 1u);
  EXPECT_EQ(Sent("GetPlayerProfilesNetRequest"), 0u);
  ASSERT_EQ(task->Result().size(), 1u);
  EXPECT_EQ(task->Result().at(2003).Name, "Player 2003");
  // All cached: done at once, nothing sent; with one missing, all of them are asked for.
  auto cached = profiles->GetPlayerProfiles({2003});
  EXPECT_TRUE(cached->IsFinished());
  auto empty = profiles->GetPlayerProfiles({});
  EXPECT_TRUE(empty->IsFinished());
  EXPECT_TRUE(empty->Result().empty());
  auto mixed = profiles->GetPlayerProfiles({2003, 2002});
  ASSERT_TRUE(harness.Finish(mixed));
  EXPECT_EQ(mixed->Result().size(), 2u);
  // Shows that the cached 2003 was asked for again: 2002 alone would have gone out as a single
  // request and left this count at 0.
  EXPECT_EQ(Sent("GetPlayerProfilesNetRequest"), 1u);
}

TEST_F(UserProfileTest, ARequestWithoutAnswerCompletesAfterTwentySecondsWithWhatCame) {
  // Taken before either request is made, so the 20 s of both tasks cannot end before since()
  // reaches 20.
  const float made = library::Time::Default().RealTime();
  const auto since = [&] { return library::Time::Default().RealTime() - made; };
  auto none = profiles->GetPlayerProfile(9999, false);
  auto some = profiles->GetPlayerProfiles({2001, 9998});
  // The reply brings 2001 only.
  ASSERT_TRUE(harness.RunUntil([&] { return profiles->IsCached(2001); }));
  while (since() < 19.8f) harness.Frame();
  // The bounds of 19.8 s and 20.4 s leave room for the length of a frame on both sides of the 20 s
  // limit.
  EXPECT_FALSE(none->IsFinished());
  EXPECT_FALSE(some->IsFinished());
  while (since() < 20.4f) harness.Frame();
  ASSERT_TRUE(none->IsFinished());
  ASSERT_TRUE(some->IsFinished());
  // Giving up is not an error: the single task finishes with an empty result, and the multi task
  // below with the one profile that came.
  EXPECT_FALSE(none->Result());
  ASSERT_EQ(some->Result().size(), 1u);
  EXPECT_TRUE(some->Result().contains(2001));
  EXPECT_EQ(profiles->PendingJobs(), 0u);
}

TEST_F(UserProfileTest, AForcedRefreshSkipsTheCacheAndTheReplyRefreshesIt) {
  Cache(2001);
  const size_t asked = Sent("GetPlayerProfileNetRequest");
  auto forced = profiles->GetPlayerProfile(2001, true);
  // The entry is fresh, so without the force flag this task would be finished already.
  EXPECT_FALSE(forced->IsFinished());
  ASSERT_TRUE(harness.Finish(forced));
  EXPECT_EQ(Sent("GetPlayerProfileNetRequest"), asked + 1);
  EXPECT_TRUE(profiles->GetPlayerProfile(2001, false)->IsFinished());
}

TEST_F(UserProfileTest, AChangeOfTheLocalUserDropsItsOwnProfile) {
  Cache(1001);
  EXPECT_TRUE(profiles->IsCached(1001));
  // Publishing the same id again is enough; the manager does not need a different user to drop the
  // profile.
  harness.PublishUser(1001);
  EXPECT_FALSE(profiles->IsCached(1001));
  EXPECT_FALSE(profiles->GetPlayerProfile(1001, false)->IsFinished());
}

// The smallest valid record, a player without a base. The test needs its arrival in the data
// center, not its values.
class NowhereOnTheMap final : public MapPlayerSharedData {
 public:
  bool HasPlayerBaseLocation() const override { return false; }
  std::shared_ptr<const IMapLocation> GetPlayerBaseLocation() const override { return nullptr; }
  int32_t GetPlayerCurrentRealm() const override { return 0; }
};

// The map player record and the alliance record (handed in as InvalidateLocalPlayerProfile) make
// the local player's own profile stale; other players' entries stay.
TEST_F(UserProfileTest, AChangeOfTheMapPlayerOrTheAllianceDropsTheLocalProfileOnly) {
  Cache(1001);
  Cache(2001);
  // Creating the container is the whole trigger: the manager notices it without a call from the
  // test.
  harness.dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, std::make_shared<NowhereOnTheMap>());
  EXPECT_FALSE(profiles->IsCached(1001));
  EXPECT_TRUE(profiles->IsCached(2001));
  // The step above dropped this entry, so it must be cached again for the next check to prove
  // anything.
  Cache(1001);
  profiles->InvalidateLocalPlayerProfile();
  EXPECT_FALSE(profiles->IsCached(1001));
  EXPECT_TRUE(profiles->IsCached(2001));
}

TEST_F(UserProfileTest, AResetCompletesThePendingTasksWithWhatCame) {
  auto pending = profiles->GetPlayerProfile(2002, false);
  profiles->ResetManager();
  // No frame runs between the reset and this check, so ResetManager itself has to complete the
  // task.
  ASSERT_TRUE(pending->IsFinished());
  EXPECT_FALSE(pending->Result());
  EXPECT_FALSE(profiles->IsInitialized());
  EXPECT_EQ(profiles->PendingJobs(), 0u);
  // The reply of the old request reaches no listener now; the cache stays empty.
  for (int i = 0; i < 10; ++i) harness.Frame();
  EXPECT_FALSE(profiles->IsCached(2002));
}

TEST_F(UserProfileTest, PushSubscriptionsFollowTheRepliesAndTheCheckReplacesTheList) {
  // Kept through the whole test, to tell a list changed in place from one that was replaced.
  auto before = profiles->GetNotifications();
  EXPECT_TRUE(before->empty());
  EXPECT_FALSE(profiles->IsNotificationEnabled("4"));
  auto subscribe = profiles->SubscribePushNotifications({4, 7});
  bool sawList = false;
  // Checks an order: the list must hold the new entries before main-thread continuations of the
  // task run.
  subscribe->ThenRunInMainThread([&] { sawList = profiles->IsNotificationEnabled("7"); });
  ASSERT_TRUE(harness.Finish(subscribe));
  EXPECT_TRUE(sawList);
  EXPECT_EQ(tolv->PushRegistrations(), 1);
  EXPECT_EQ(*profiles->GetNotifications(), (std::vector<std::string>{"4", "7"}));
  EXPECT_EQ(before, profiles->GetNotifications());  // changed in place
  // Subscribing to 4 a second time must not add it twice.
  ASSERT_TRUE(harness.Finish(profiles->SubscribePushNotifications({4})));
  EXPECT_EQ(*profiles->GetNotifications(), (std::vector<std::string>{"4", "7"}));
  auto unsubscribe = profiles->UnsubscribePushNotifications({4});
  ASSERT_TRUE(harness.Finish(unsubscribe));
  // The count was 1 after the first subscription, so the repeated subscription and this
  // unsubscription add one between them.
  EXPECT_EQ(tolv->PushRegistrations(), 2);
  EXPECT_EQ(*profiles->GetNotifications(), (std::vector<std::string>{"7"}));
  EXPECT_EQ(harness.protocol.Received("PushNotificationCheckNetRequest").front()["userId"], 1001);
  // A new start-up's check replaces the list as a whole.
  profiles->ResetManager();
  profiles->InitializeManager();
  // The first of the two checks is the one from SetUp.
  ASSERT_TRUE(harness.WaitForRequests(2, "PushNotificationCheckNetRequest"));
  ASSERT_TRUE(harness.RunUntil([&] { return profiles->GetNotifications() != before; }));
  // The server kept the outcome of the earlier changes, 4 and 7 subscribed and 4 removed again, so
  // its reply carries 7 alone.
  EXPECT_EQ(*profiles->GetNotifications(), (std::vector<std::string>{"7"}));
}

}  // namespace
}  // namespace vyk::quillon::playertest
