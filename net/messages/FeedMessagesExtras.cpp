// Hand-written parts of the feed vocabulary (net/schema/feed.msg).
#include <string>

#include "net/messages/FeedMessages.h"

namespace vyk::quillon::network::servermessages {

// The sample message filled with its fixed test data: one pair and five numbered pairs.
PublicMessage::PublicMessage(std::string pName, std::string pSubject)
    : Name(std::move(pName)), Subject(std::move(pSubject)), ExtraData("data", "test"), AllData(std::in_place) {
  for (int i = 0; i < 5; ++i) AllData->emplace_back("data " + std::to_string(i), "test " + std::to_string(i));
}

}  // namespace vyk::quillon::network::servermessages
