/*
 * Tracks which feed groups are unread and converts that state to and from JSON. SetUnread and
 * SetRead work on the same fields and return true only if something changed, so a caller can tell
 * a new mark from a repeated one. Both alliance categories share one id, while private chats keep
 * an entry for each partner.
 */
#include "social/feed/UnreadFeeds.h"

#include <algorithm>

namespace vyk::quillon::feed {

bool UnreadFeeds::SetUnread(const FeedGroup& pGroup) {
  switch (pGroup.Category) {
    case FeedGroupCategory::PlayerNotification:
      if (hasPersonalUnread) return false;
      hasPersonalUnread = true;
      return true;
    case FeedGroupCategory::Alliance:
    case FeedGroupCategory::AllianceChat:
      // One id is held at a time: with 5 marked, marking 5 again returns false, while marking 7
      // replaces it and returns true.
      if (lastAllianceId == pGroup.SubCategory) return false;
      lastAllianceId = pGroup.SubCategory;
      return true;
    case FeedGroupCategory::PlayerChat:
      if (!privateChats) privateChats.emplace();
      // No partner is added twice, so the list's size counts partners and SetRead needs to erase
      // one match only.
      if (std::find(privateChats->begin(), privateChats->end(), pGroup.SubCategory) != privateChats->end()) return false;
      privateChats->push_back(pGroup.SubCategory);
      return true;
    default: return false;
  }
}

bool UnreadFeeds::SetRead(const std::vector<FeedGroup>& pFeedGroups) {
  bool changed = false;
  for (const auto& group : pFeedGroups) {
    switch (group.Category) {
      case FeedGroupCategory::PlayerNotification:
        // Combined before the flag is cleared, so a change found in an earlier group is kept.
        changed = changed || hasPersonalUnread;
        hasPersonalUnread = false;
        break;
      case FeedGroupCategory::Alliance:
      case FeedGroupCategory::AllianceChat:
        changed = changed || lastAllianceId > 0;
        lastAllianceId = 0;
        break;
      case FeedGroupCategory::PlayerChat:
        if (privateChats) {
          auto it = std::find(privateChats->begin(), privateChats->end(), group.SubCategory);
          if (it != privateChats->end()) {
            privateChats->erase(it);
            changed = true;
          }
        }
        break;
      default: break;
    }
  }
  return changed;
}

bool UnreadFeeds::HasPrivateChatUnread(int64_t pUserId) const {
  return privateChats && std::find(privateChats->begin(), privateChats->end(), pUserId) != privateChats->end();
}

// These member names are the stored format: ReadJson looks up the same ones, so renaming one loses
// what was saved under it.
void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const UnreadFeeds& pValue) {
  pContext.WriteMember(pOut, "hasPersonalUnread", pValue.hasPersonalUnread);
  pContext.WriteMember(pOut, "lastAllianceId", pValue.lastAllianceId);
  pContext.WriteMember(pOut, "privateChats", pValue.privateChats);
}

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, UnreadFeeds& pValue) {
  pContext.ReadMember(pIn, "hasPersonalUnread", pValue.hasPersonalUnread);
  pContext.ReadMember(pIn, "lastAllianceId", pValue.lastAllianceId);
  pContext.ReadMember(pIn, "privateChats", pValue.privateChats);
}

}  // namespace vyk::quillon::feed
