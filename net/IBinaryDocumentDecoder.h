#pragma once
// IBinaryDocumentDecoder: how the frame codec turns a binary frame body (one of the server's
// binary documents) into a reply message. The document codec implements it; the frame codec
// only knows this interface.
//
// Decode(messageType, body) returns the reply object for the binary message type (for
// example the player-document reply for type 2), or null when the type is not one it knows.
// A body that is no valid document of that type gives the reply with its decode failure set
// (net/ICustomSerialization.h), delivered like any reply. A null result and a throw make the
// frame malformed. The frame codec sets the reply's Id from the frame's sequence id.
//
// Thread safety: called on the socket's receiving thread; one call at a time per connection.

#include <cstdint>
#include <memory>
#include <span>

#include "net/BaseMessage.h"

namespace vyk::quillon::network {

class IBinaryDocumentDecoder {
 public:
  virtual ~IBinaryDocumentDecoder() = default;
  virtual std::shared_ptr<servermessages::BaseResponseMessage> Decode(uint16_t pMessageType,
                                                                       std::span<const uint8_t> pBody) = 0;
};

}  // namespace vyk::quillon::network
