#pragma once
// GenericFeedItemEvent: a feed event that keeps the raw feed item it was made from, for tools
// and tests that want the wire record back (the mock feed server answers with these items).
// Its id is the item's id, its time the moment it was made, its category Testing_ItemEvent;
// it has no sender, recipient or body of its own (the item carries them). The feed store keeps
// the item whole with the event.

#include <memory>

#include "net/messages/FeedMessages.h"
#include "social/feed/FeedEvent.h"

namespace vyk::quillon::feed {

class GenericFeedItemEvent : public FeedEvent {
 public:
  GenericFeedItemEvent(network::servermessages::FeedItem pFeedItem, FeedGroup pGroup)
      : Item(std::move(pFeedItem)) {
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    FeedEvent::SetContent(Item.Id, now, std::move(pGroup), FeedEventCategory::Testing_ItemEvent, ToTicks(now));
  }
  const char* EventClassName() const override { return "GenericFeedItemEvent"; }

  network::servermessages::FeedItem Item;
};

}  // namespace vyk::quillon::feed
