/*
 * Maps a server feed item to the group it belongs to and builds a plain FeedEvent filed there. The
 * constructor fills two lookup tables keyed by the raw category number. The one-argument
 * InstantiateForFeedItem asks GetFeedGroup for the group and hands on to the two-argument
 * overload, which makes the event. Callers that already know the group can use that overload
 * directly and skip the channel decoding.
 */
#include "social/feed/FeedEventFactory.h"

#include <fmt/format.h>

#include "log/Debug.h"

namespace vyk::quillon::feed {

namespace {
constexpr const char* LOG_FILTER = "Feed";
}

FeedEventFactory::FeedEventFactory()
    : eventTypeToClassType{{static_cast<int32_t>(FeedEventCategory::TimeDivider), "TimeDividerEventDataClass"},
                           {static_cast<int32_t>(FeedEventCategory::ReportGroup), "ReportsGroupEventDataClass"}} {
  for (FeedEventCategory category : AllFeedEventCategories()) {
    const auto number = static_cast<int32_t>(category);
    // Categories for which GroupCategoryOf gives nothing get no entry, so GetFeedGroup treats them
    // just like an unknown number.
    if (const auto group = GroupCategoryOf(number)) eventTypeToGroupCategory.emplace(number, *group);
  }
}

std::shared_ptr<FeedEvent> FeedEventFactory::InstantiateForFeedItem(const network::servermessages::FeedItem* pItem) {
  // A null item is passed on, not answered here, so the warning is logged in one place;
  // GetFeedGroup takes a reference and must not be reached with null.
  if (!pItem) return InstantiateForFeedItem(nullptr, FeedGroup::Invalid());
  return InstantiateForFeedItem(pItem, GetFeedGroup(*pItem));
}

FeedGroup FeedEventFactory::GetFeedGroup(const network::servermessages::FeedItem& pFeedItem) {
  const ChannelData channel = urlDecoder.DecodeChannelUrl(pFeedItem.Channel);
  const auto known = eventTypeToGroupCategory.find(pFeedItem.Category);
  const FeedGroupCategory category = known != eventTypeToGroupCategory.end() ? known->second : FeedGroupCategory::Invalid;
  switch (category) {
    case FeedGroupCategory::Global: return FeedGroup::Global();
    case FeedGroupCategory::Realm: return FeedGroup::Realm(channel.Data);
    case FeedGroupCategory::Alliance: return FeedGroup::Alliance(channel.Data);
    case FeedGroupCategory::AllianceChat: return FeedGroup::AllianceChat(channel.Data);
    case FeedGroupCategory::PlayerChat:
      // The conversation is filed under the side the channel id does not name, so both directions
      // share a group: with channel 7, an item from 7 to 9 and one from 9 to 7 both give 9.
      return FeedGroup::PlayerChat(channel.Data == pFeedItem.Sender ? pFeedItem.Recipient : pFeedItem.Sender);
    case FeedGroupCategory::PlayerNotification: return FeedGroup::PlayerNotification();
    case FeedGroupCategory::Invalid:
    case FeedGroupCategory::None: break;
  }
  return FeedGroup::Invalid();
}

std::shared_ptr<FeedEvent> FeedEventFactory::InstantiateForFeedItem(const network::servermessages::FeedItem* pFeedItem,
                                                                    const FeedGroup& pOverrideGroup) {
  if (!pFeedItem) {
    Debug::LogWarning(LOG_FILTER, "A feed event was asked for without an item; none made.");
    return nullptr;
  }
  const auto category = static_cast<FeedEventCategory>(pFeedItem->Category);
  // The classes of their own are client-made kinds that need what no item carries.
  if (const auto kind = eventTypeToClassType.find(pFeedItem->Category); kind != eventTypeToClassType.end()) {
    Debug::LogWarning(LOG_FILTER, fmt::format("Feed item {} has the client-only category {} ({}); no event made.",
                                              pFeedItem->Id, pFeedItem->Category, kind->second));
    return nullptr;
  }
  auto event = std::make_shared<FeedEvent>();
  const FeedTime time = FromEpochMilliseconds(pFeedItem->Timestamp);
  event->SetContent(pFeedItem->Id, time, pOverrideGroup, category, pFeedItem->Sender, pFeedItem->Recipient,
                    pFeedItem->Body, ToTicks(time));
  return event;
}

}  // namespace vyk::quillon::feed
