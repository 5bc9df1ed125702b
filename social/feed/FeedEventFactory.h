#pragma once
// FeedEventFactory: turns a feed item from the server into a FeedEvent filed under its group.
//
// The group comes from the item's category (its group category) and its channel (the realm,
// alliance or partner id). Items of the client-made categories (time dividers, report groups)
// and a missing item give no event (null), with a warning; a category outside the enumeration
// gives a plain event filed under the invalid group.

#include <memory>
#include <string>
#include <unordered_map>

#include "net/messages/FeedMessages.h"
#include "social/feed/FeedEvent.h"

namespace vyk::quillon::feed {

class IFeedEventFactory {
 public:
  virtual ~IFeedEventFactory() = default;
  virtual std::shared_ptr<FeedEvent> InstantiateForFeedItem(const network::servermessages::FeedItem* pItem) = 0;
  virtual FeedGroup GetFeedGroup(const network::servermessages::FeedItem& pFeedItem) = 0;
  virtual std::shared_ptr<FeedEvent> InstantiateForFeedItem(const network::servermessages::FeedItem* pFeedItem,
                                                            const FeedGroup& pOverrideGroup) = 0;
};

class FeedEventFactory final : public IFeedEventFactory {
 public:
  // Builds the factory's tables once; they are read-only afterwards.
  FeedEventFactory();

  std::shared_ptr<FeedEvent> InstantiateForFeedItem(const network::servermessages::FeedItem* pItem) override;
  FeedGroup GetFeedGroup(const network::servermessages::FeedItem& pFeedItem) override;
  std::shared_ptr<FeedEvent> InstantiateForFeedItem(const network::servermessages::FeedItem* pFeedItem,
                                                    const FeedGroup& pOverrideGroup) override;

 private:
  // The categories served by an event class of their own (the client-made kinds, by class name);
  // every other category is a plain FeedEvent.
  std::unordered_map<int32_t, std::string> eventTypeToClassType;
  // The group category of every category of the enumeration.
  std::unordered_map<int32_t, FeedGroupCategory> eventTypeToGroupCategory;
  FeedChannelUrlDecoder urlDecoder;
};

}  // namespace vyk::quillon::feed
