#pragma once
// BinaryDocumentDecoder: the connection's IBinaryDocumentDecoder, over the binary reply table
// (net/CustomSerializationIndex.h) and the document codec.
//
// Decode(type, body): for types 1, 2 and 3 a new reply of that class holding the decoded
// document, or, for a body that is not a valid document, the reply with no document and its
// DecodeFailure set (net/ICustomSerialization.h); null for any other type, which the frame
// codec reports as malformed. The frame codec gives the reply its id from the frame's
// sequence id.
//
// Thread safety: stateless; called on the socket's receiving thread.

#include "net/IBinaryDocumentDecoder.h"

namespace vyk::quillon::network {

class BinaryDocumentDecoder final : public IBinaryDocumentDecoder {
 public:
  std::shared_ptr<servermessages::BaseResponseMessage> Decode(uint16_t pMessageType,
                                                               std::span<const uint8_t> pBody) override;
};

}  // namespace vyk::quillon::network
