// The unread record on its own: which marks each group sets and clears, what counts as a
// change, and how a saved record with an absent list reads back.

#include <gtest/gtest.h>

#include <map>

#include "core/JsonHelpers.h"
#include "social/feed/UnreadFeeds.h"

namespace vyk::quillon::feed {
namespace {

// Nothing has been marked here, so the queries answer false or zero and SetRead reports no change,
// since its result tells whether the record was altered.
TEST(UnreadFeedsTest, AFreshRecordIsAllReadAndReadingChangesNothing) {
  UnreadFeeds unread;
  EXPECT_FALSE(unread.HasPersonalUnread());
  EXPECT_FALSE(unread.HasAllianceUnread(0));
  EXPECT_FALSE(unread.HasPrivateChatUnread());
  EXPECT_FALSE(unread.HasPrivateChatUnread(0));
  EXPECT_EQ(unread.GetPrivateChatUnreadCount(), 0);
  // Five groups in one call, and none has a mark to clear. Global and Realm have no mark in this
  // record at all.
  EXPECT_FALSE(unread.SetRead({FeedGroup::PlayerNotification(), FeedGroup::Alliance(5), FeedGroup::PlayerChat(42),
                               FeedGroup::Global(), FeedGroup::Realm(1)}));
  EXPECT_FALSE(unread.SetRead({}));
  // Absent and empty lists are different states, because privateChats is optional. Reading chat 42
  // must not turn the absent list into an empty one.
  EXPECT_FALSE(unread.privateChats.has_value()) << "reading creates no list";
}

// Each group gets its own record inside the loop, so a mark left by an earlier group cannot make
// the first SetUnread look like a repeat.
TEST(UnreadFeedsTest, MarkingAChannelTwiceChangesTheRecordOnce) {
  const FeedGroup groups[] = {FeedGroup::PlayerNotification(), FeedGroup::Alliance(5), FeedGroup::AllianceChat(5),
                              FeedGroup::PlayerChat(42)};
  for (const auto& group : groups) {
    UnreadFeeds unread;
    EXPECT_TRUE(unread.SetUnread(group)) << group.ToString();
    EXPECT_FALSE(unread.SetUnread(group)) << group.ToString();
  }
  UnreadFeeds unread;
  unread.SetUnread(FeedGroup::PlayerChat(42));
  unread.SetUnread(FeedGroup::PlayerChat(42));
  // Comparing the optional with a vector holds only if the list exists and matches exactly, so
  // this also rules out a second entry for 42.
  EXPECT_EQ(unread.privateChats, std::vector<int64_t>{42});
  EXPECT_EQ(unread.GetPrivateChatUnreadCount(), 1);
  EXPECT_TRUE(unread.HasPrivateChatUnread());
  // These four kinds have no field to mark, so SetUnread leaves the record alone and reports no
  // change.
  EXPECT_FALSE(unread.SetUnread(FeedGroup::Global()));
  EXPECT_FALSE(unread.SetUnread(FeedGroup::Realm(3)));
  EXPECT_FALSE(unread.SetUnread(FeedGroup::None()));
  EXPECT_FALSE(unread.SetUnread(FeedGroup::Invalid()));
}

TEST(UnreadFeedsTest, OnlyOneAllianceIsTrackedAndZeroNeverCounts) {
  UnreadFeeds unread;
  ASSERT_TRUE(unread.SetUnread(FeedGroup::Alliance(5)));
  EXPECT_TRUE(unread.HasAllianceUnread(5));
  // Alliance and AllianceChat share the single lastAllianceId. Storing 7 over 5 changes the
  // record, and the mark for 5 is lost.
  EXPECT_TRUE(unread.SetUnread(FeedGroup::AllianceChat(7)));
  EXPECT_FALSE(unread.HasAllianceUnread(5));
  EXPECT_TRUE(unread.HasAllianceUnread(7));

  // Writing 0 over 7 still counts as a change because the stored id differs, although 0 then reads
  // as no mark.
  EXPECT_TRUE(unread.SetUnread(FeedGroup::Alliance(0)));
  EXPECT_FALSE(unread.HasAllianceUnread(0));
  EXPECT_FALSE(unread.HasAllianceUnread(7));
  EXPECT_FALSE(unread.SetRead({FeedGroup::Alliance(0)})) << "a record holding 0 has no alliance mark to clear";

  // The stored id equals the one asked for, -3 on both sides, yet the answer is false: an alliance
  // mark needs an id above zero.
  UnreadFeeds negative;
  negative.SetUnread(FeedGroup::Alliance(-3));
  EXPECT_FALSE(negative.HasAllianceUnread(-3));
  EXPECT_FALSE(negative.SetRead({FeedGroup::AllianceChat(-3)})) << "a negative id is no alliance mark either";
}

TEST(UnreadFeedsTest, ReadingAnyAllianceGroupClearsTheMarkWhateverItsId) {
  UnreadFeeds unread;
  unread.SetUnread(FeedGroup::Alliance(5));
  // The id 9 does not match the stored 5, but the group's kind alone decides, and lastAllianceId
  // goes back to 0.
  EXPECT_TRUE(unread.SetRead({FeedGroup::AllianceChat(9)}));
  EXPECT_FALSE(unread.HasAllianceUnread(5));
  EXPECT_EQ(unread.lastAllianceId, 0);
}

TEST(UnreadFeedsTest, ReadingGoesThroughEveryGroupAndReportsAnyChange) {
  UnreadFeeds unread;
  unread.SetUnread(FeedGroup::PlayerChat(42));
  EXPECT_TRUE(unread.SetRead({FeedGroup::PlayerChat(42), FeedGroup::PlayerNotification()}));
  EXPECT_FALSE(unread.HasPersonalUnread());
  EXPECT_FALSE(unread.HasPrivateChatUnread(42));

  UnreadFeeds all;
  all.SetUnread(FeedGroup::PlayerChat(1));
  all.SetUnread(FeedGroup::PlayerChat(2));
  all.SetUnread(FeedGroup::PlayerNotification());
  all.SetUnread(FeedGroup::Alliance(4));
  // The first group already changes the record; the later ones are still read.
  EXPECT_TRUE(all.SetRead({FeedGroup::PlayerChat(1), FeedGroup::PlayerChat(3), FeedGroup::Global(),
                           FeedGroup::PlayerNotification(), FeedGroup::AllianceChat(4)}));
  EXPECT_FALSE(all.HasPersonalUnread());
  EXPECT_FALSE(all.HasAllianceUnread(4));
  // Partner 2 was not among the groups read and keeps its mark. Partner 3 had no mark, so naming
  // it neither adds an entry nor stops the groups after it.
  EXPECT_EQ(all.privateChats, std::vector<int64_t>{2});
}

TEST(UnreadFeedsTest, APrivateGroupIsMatchedByItsPartnerAlone) {
  FeedGroup filtered = FeedGroup::PlayerChat(42);
  // Filtering makes this group differ from the plain PlayerChat(42), but the record stores only
  // the partner id. The plain group therefore finds the same entry, both when marking again and
  // when reading.
  filtered.Filtering = "Reports";
  UnreadFeeds unread;
  ASSERT_TRUE(unread.SetUnread(filtered));
  EXPECT_FALSE(unread.SetUnread(FeedGroup::PlayerChat(42)));
  EXPECT_TRUE(unread.HasPrivateChatUnread(42));
  EXPECT_TRUE(unread.SetRead({FeedGroup::PlayerChat(42)}));
  EXPECT_FALSE(unread.HasPrivateChatUnread());
}

TEST(UnreadFeedsTest, PartnersNoLongerListedLoseTheirMarkAndTheRestKeepTheirOrder) {
  UnreadFeeds unread;
  // The ids go in descending, opposite to the key order of the map below, so the expected {3, 1}
  // shows that the list's own order survives and is not rebuilt from the map.
  for (int64_t id : {3, 2, 1}) unread.SetUnread(FeedGroup::PlayerChat(id));
  const std::map<int64_t, int> partners = {{1, 0}, {3, 0}};
  unread.ClearMissingFriends(partners);
  EXPECT_EQ(unread.privateChats, (std::vector<int64_t>{3, 1}));

  UnreadFeeds none;
  // With no list there is nothing to filter, and the call must not create one.
  none.ClearMissingFriends(partners);
  EXPECT_FALSE(none.privateChats.has_value());
}

TEST(UnreadFeedsTest, ASavedRecordWithANullListLoadsWithNoConversationUnread) {
  const auto& helper = library::JsonHelpers::DefaultSerializationHelper();
  auto loaded = helper.DeserializeJson<UnreadFeeds>(
      R"({"hasPersonalUnread": true, "lastAllianceId": 8, "privateChats": null})");
  EXPECT_TRUE(loaded.HasPersonalUnread());
  EXPECT_TRUE(loaded.HasAllianceUnread(8));
  EXPECT_FALSE(loaded.HasPrivateChatUnread());
  EXPECT_EQ(loaded.GetPrivateChatUnreadCount(), 0);
  // The null list loads as absent, so this first mark has to create it before adding 6.
  EXPECT_TRUE(loaded.SetUnread(FeedGroup::PlayerChat(6)));
  EXPECT_EQ(loaded.privateChats, std::vector<int64_t>{6});

  // Missing members keep their fresh values; all three are written.
  auto partial = helper.DeserializeJson<UnreadFeeds>(R"({"privateChats": [4, 5]})");
  EXPECT_FALSE(partial.HasPersonalUnread());
  EXPECT_EQ(partial.lastAllianceId, 0);
  EXPECT_EQ(partial.GetPrivateChatUnreadCount(), 2);
  // The exact text fixes the member names, their order and null for an absent list. A change to
  // any of them alters the saved form.
  EXPECT_EQ(helper.SerializeJson(UnreadFeeds{}),
            R"({"hasPersonalUnread":false,"lastAllianceId":0,"privateChats":null})");
}

}  // namespace
}  // namespace vyk::quillon::feed
