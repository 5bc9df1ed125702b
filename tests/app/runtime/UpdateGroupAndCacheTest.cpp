/*
 * Drives update groups and a keyed cache with a fake clock, so that frame lengths and expiries are
 * numbers the test sets. Members append their index to one shared log when updated, which turns a
 * group's choice and order into a list to compare. The cache cases move time by hand and then call
 * Update, since that is where expired entries leave.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runtime/KeyedMemoryCache.h"
#include "app/runtime/UpdateGroup.h"
#include "tests/app/FakeTime.h"

namespace vyk::library {
namespace {

using testing::FakeTime;

struct Member : IUpdatableBehaviour {
  explicit Member(int pIndex, std::vector<int>* pLog) : index(pIndex), log(pLog) {}
  void Update(ITime&) override { log->push_back(index); }
  bool IsEnabled() const override { return enabled; }
  int index;
  std::vector<int>* log;
  bool enabled = true;
};

struct Members {
  // Members hold the address of log and groups hold addresses of elements of items, so the object
  // must stay where it was built and items must not grow after AddTo.
  explicit Members(int pCount) {
    for (int i = 0; i < pCount; ++i) items.emplace_back(i, &log);
  }
  template <class Group>
  void AddTo(Group& pGroup) {
    for (auto& m : items) pGroup.AddBehaviour(&m);
  }
  std::vector<Member> items;
  std::vector<int> log;
};

TEST(UpdateGroupTest, UpdatesEnabledMembersOnceEach) {
  Members members(3);
  UpdateGroup<Member> group;
  members.AddTo(group);
  group.AddBehaviour(&members.items[0]);  // already there
  EXPECT_EQ(group.Count(), 3);
  members.items[1].enabled = false;
  FakeTime time;
  group.Update(time);
  EXPECT_EQ(members.log, (std::vector<int>{0, 2}));
  EXPECT_TRUE(group.ContainsBehaviour(&members.items[1]));
  group.RemoveBehaviour(&members.items[1]);
  EXPECT_FALSE(group.ContainsBehaviour(&members.items[1]));
}

TEST(FrameRateBasedUpdateGroupTest, SlicesFollowTheDivisorOfTheFrameTime) {
  struct Case {
    int members;
    float delta;
    std::vector<std::vector<int>> slices;
  };
  // At 0.1 the 0.066 tier applies with divisor 4: 10 members go 10 / 4 rounded up, 3 per frame,
  // while 5 go 2 per frame and leave the fourth slice empty. 0.05 reaches only the 0.04 tier, so 4
  // members split in two; 0.01 reaches none and nothing is sliced.
  const std::vector<Case> cases = {
      {10, 0.1f, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9}}},
      {5, 0.1f, {{0, 1}, {2, 3}, {4}, {}}},
      {4, 0.05f, {{0, 1}, {2, 3}}},
      {3, 0.01f, {{0, 1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.members << " members at " << c.delta);
    Members members(c.members);
    FrameRateBasedUpdateGroup<Member> group({{0.066f, 4}, {0.04f, 2}});
    members.AddTo(group);
    FakeTime time;
    time.delta = c.delta;
    for (size_t i = 0; i < c.slices.size(); ++i) {
      members.log.clear();
      group.Update(time);
      EXPECT_EQ(members.log, c.slices[i]) << "slice " << i + 1;
    }
    members.log.clear();
    group.Update(time);  // a new cycle starts at the first slice
    EXPECT_EQ(members.log, c.slices.front());
  }
}

TEST(FrameRateBasedUpdateGroupTest, NoTiersMeansEveryMemberEveryFrameAndEqualThresholdsFail) {
  Members members(3);
  FrameRateBasedUpdateGroup<Member> group;
  members.AddTo(group);
  FakeTime time;
  time.delta = 1.0f;
  group.Update(time);
  group.Update(time);
  EXPECT_EQ(members.log, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_THROW(FrameRateBasedUpdateGroup<Member>({{0.1f, 2}, {0.1f, 3}}), std::invalid_argument);
}

TEST(KeyedMemoryCacheTest, AFullCachePushesOutTheEntryThatExpiresSoonest) {
  FakeTime time;
  KeyedMemoryCache<std::string, int> cache(2, &time);
  EXPECT_TRUE(cache.Put("a", 1));
  // With room for 2, the third Put must evict: "b" lives for 5, less than the default lifetime of
  // "a", and goes first.
  EXPECT_TRUE(cache.Put("b", 2, 5));
  EXPECT_TRUE(cache.Put("c", 3));
  EXPECT_FALSE(cache.Contains("b"));
  EXPECT_TRUE(cache.Contains("a"));
  // False means the key was there and its value was replaced. It also moves "a" behind "c" in put
  // order, so the Put of "d" removes "c".
  EXPECT_FALSE(cache.Put("a", 10));
  EXPECT_EQ(cache.Count(), 2);
  EXPECT_EQ(cache.Get("a"), 10);
  // Equal expiries: the one put first leaves first.
  EXPECT_TRUE(cache.Put("d", 4));
  EXPECT_FALSE(cache.Contains("c"));
}

TEST(KeyedMemoryCacheTest, LifetimesExpireOnlyWhenUpdated) {
  FakeTime time;
  KeyedMemoryCache<int, std::string> cache(4, &time);
  cache.Put(1, "zero", 0);
  cache.Put(2, "negative", -1);
  // Close to the largest float: added to the current time it must remain a far expiry and not wrap
  // into an early one.
  cache.Put(3, "huge", 3.0e38f);
  time.realTime += 0.5f;
  EXPECT_TRUE(cache.Contains(1));  // expired, not yet removed
  cache.Update();
  EXPECT_FALSE(cache.Contains(1));
  EXPECT_TRUE(cache.Contains(2));
  EXPECT_TRUE(cache.Contains(3));
  EXPECT_TRUE(cache.Delete(2));
  EXPECT_FALSE(cache.Delete(2));
  try {
    cache.Get(42);
    // FAIL records the failure and returns, so the catch below does not swallow it.
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Cannot find cached item for key 42");
  }
  cache.Clear();
  EXPECT_EQ(cache.Count(), 0);
}

TEST(KeyedMemoryCacheTest, ConstructionChecksItsArguments) {
  FakeTime time;
  try {
    KeyedMemoryCache<int, int> cache(0, &time);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Max Storage should be greater than 0.");
  }
  try {
    KeyedMemoryCache<int, int> cache(1, nullptr);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Parameter ITime is null.");
  }
}

}  // namespace
}  // namespace vyk::library
