#pragma once
// FeedSharedData: the feed's published state, one record under two data-centre keys:
// "VYK.Quillon.FeedSharedData" (notified when the list of private-conversation partners
// changes) and "VYK.Quillon.FeedSharedData.UnreadFeed" (notified when the unread marks change).
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/OrderedMap.h"
#include "core/TypeName.h"
#include "social/feed/FeedEvent.h"
#include "social/feed/UnreadFeeds.h"

namespace vyk::quillon::feed {

// One conversation partner as the private chat list shows it.
struct FeedFriend {
  FeedFriend() = default;
  FeedFriend(int64_t pPlayerId, std::string pName, int32_t pAppearanceID, int32_t pVIPLevel, std::string pAllianceTag,
             std::string pLastMessage, FeedTime pLastFeedTimestamp, int64_t pTs, int64_t pAllianceID)
      : PlayerId(pPlayerId), Name(std::move(pName)), AppearanceID(pAppearanceID), VIPLevel(pVIPLevel),
        AllianceTag(std::move(pAllianceTag)), LastMessage(std::move(pLastMessage)),
        LastFeedTimestamp(pLastFeedTimestamp), ts(pTs), allianceID(pAllianceID) {}

  int64_t PlayerId = 0;
  std::string Name;
  int32_t AppearanceID = 0;
  int32_t VIPLevel = 0;
  std::string AllianceTag;
  std::string LastMessage;
  FeedTime LastFeedTimestamp{};
  int64_t ts = 0;
  int64_t allianceID = -1;
};

class FeedSharedData {
 public:
  static constexpr const char* DATA_KEY = "VYK.Quillon.FeedSharedData";
  static constexpr const char* UNREAD_KEY = "VYK.Quillon.FeedSharedData.UnreadFeed";
  virtual ~FeedSharedData() = default;
  virtual int32_t GetFriendCount() const = 0;
  virtual std::vector<FeedFriend> GetFriends() const = 0;
  // Null until the unread state has loaded.
  virtual const IUnreadFeeds* GetUnreadFeeds() const = 0;
};
VYK_TYPE_NAME(FeedSharedData, "VYK.Quillon.FeedSharedData")

class FeedSharedDataInternal final : public FeedSharedData {
 public:
  int32_t GetFriendCount() const override { return static_cast<int32_t>(friends.size()); }
  std::vector<FeedFriend> GetFriends() const override;
  const IUnreadFeeds* GetUnreadFeeds() const override { return unreadFeeds.get(); }

  void ClearFriendsList() { friends.clear(); }
  void Clear() { friends.clear(); }
  // Adds the partner of a private chat event; false (nothing added) for any other event.
  bool AddFriend(const FeedEvent& pEvent);
  void ClearMissingFriendsFromUnread() {
    if (unreadFeeds) unreadFeeds->ClearMissingFriends(friends);
  }

  library::OrderedMap<int64_t, FeedFriend> friends;
  std::shared_ptr<UnreadFeeds> unreadFeeds;
};

}  // namespace vyk::quillon::feed
