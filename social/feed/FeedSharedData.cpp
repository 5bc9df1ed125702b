/*
 * Builds the list of private-conversation partners out of chat events, one entry per partner id,
 * and hands it out as a copy.
 */
#include "social/feed/FeedSharedData.h"

#include "net/messages/GenericAllianceData.h"
#include "social/feed/FeedItemContents.h"

namespace vyk::quillon::feed {

std::vector<FeedFriend> FeedSharedDataInternal::GetFriends() const {
  std::vector<FeedFriend> list;
  for (const auto& [id, entry] : friends) list.push_back(entry);
  return list;
}

bool FeedSharedDataInternal::AddFriend(const FeedEvent& pEvent) {
  auto chat = std::dynamic_pointer_cast<PersonalChatFeedContent>(pEvent.Body);
  if (!chat) return false;
  const int64_t partnerId = pEvent.Group.SubCategory;
  // The partner can be either side: in the group of partner 42, a message by 42 takes Player, one
  // by somebody else takes Target.
  const auto& partner = chat->Player && chat->Player->Id == partnerId ? chat->Player : chat->Target;
  const bool allied = partner && partner->Alliance;
  // Replaces the partner's whole entry, so the order of calls, not the timestamp, decides which
  // message stays.
  friends.insert_or_assign(partnerId, FeedFriend(partnerId, partner ? partner->Name : std::string(),
                                                 partner ? partner->Avatar : 0, partner ? partner->VipRank : 0,
                                                 allied ? partner->Alliance->Tag : std::string(), chat->Message,
                                                 pEvent.Timestamp, pEvent.ts, allied ? partner->Alliance->Id : -1));
  return true;
}

}  // namespace vyk::quillon::feed
