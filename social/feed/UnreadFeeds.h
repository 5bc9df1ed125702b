#pragma once
// UnreadFeeds: which streams hold messages the player has not seen, saved in the blob
// "UnreadFeeds": the personal notifications, the alliance streams (of the alliance they were
// marked for) and the private conversations (by partner id). Read through IUnreadFeeds.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/JsonHelpers.h"
#include "core/OrderedMap.h"
#include "social/feed/FeedGroup.h"

namespace vyk::quillon::feed {

class IUnreadFeeds {
 public:
  virtual ~IUnreadFeeds() = default;
  virtual bool HasPersonalUnread() const = 0;
  virtual bool HasAllianceUnread(int64_t pMyAllianceId) const = 0;
  virtual bool HasPrivateChatUnread() const = 0;
  virtual bool HasPrivateChatUnread(int64_t pUserId) const = 0;
  virtual int32_t GetPrivateChatUnreadCount() const = 0;
};

class UnreadFeeds final : public IUnreadFeeds {
 public:
  static constexpr const char* BLOB_KEY = "UnreadFeeds";

  // Whether marking the group changed anything.
  bool SetUnread(const FeedGroup& pGroup);
  bool SetRead(const std::vector<FeedGroup>& pFeedGroups);
  // Keeps only the partners that are keys of the map.
  template <class Map>
  void ClearMissingFriends(const Map& pFriends) {
    if (!privateChats) return;
    std::erase_if(*privateChats, [&](int64_t pId) { return !pFriends.contains(pId); });
  }

  bool HasPersonalUnread() const override { return hasPersonalUnread; }
  bool HasAllianceUnread(int64_t pMyAllianceId) const override {
    return lastAllianceId == pMyAllianceId && lastAllianceId > 0;
  }
  bool HasPrivateChatUnread() const override { return privateChats && !privateChats->empty(); }
  bool HasPrivateChatUnread(int64_t pUserId) const override;
  int32_t GetPrivateChatUnreadCount() const override {
    return privateChats ? static_cast<int32_t>(privateChats->size()) : 0;
  }

  bool hasPersonalUnread = false;
  int64_t lastAllianceId = 0;
  std::optional<std::vector<int64_t>> privateChats;
};

void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const UnreadFeeds& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, UnreadFeeds& pValue);

}  // namespace vyk::quillon::feed
