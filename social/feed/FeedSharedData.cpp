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
  const auto& partner = chat->Player && chat->Player->Id == partnerId ? chat->Player : chat->Target;
  FeedFriend entry;
  entry.PlayerId = partnerId;
  if (partner) {
    entry.Name = partner->Name;
    entry.AppearanceID = partner->Avatar;
    entry.VIPLevel = partner->VipRank;
    if (partner->Alliance) {
      entry.AllianceTag = partner->Alliance->Tag;
      entry.allianceID = partner->Alliance->Id;
    }
  }
  entry.LastMessage = chat->Message;
  entry.LastFeedTimestamp = pEvent.Timestamp;
  entry.ts = pEvent.ts;
  friends.insert_or_assign(partnerId, std::move(entry));
  return true;
}

}  // namespace vyk::quillon::feed
