/*
 * Finds a frame's type number in the binary reply table and lets the matching entry build the
 * reply from the body.
 */
#include "net/BinaryDocumentDecoder.h"

#include "net/CustomSerializationIndex.h"

namespace vyk::quillon::network {

std::shared_ptr<servermessages::BaseResponseMessage> BinaryDocumentDecoder::Decode(uint16_t pMessageType,
                                                                                   std::span<const uint8_t> pBody) {
  const CustomSerializationIndex::Entry* entry = CustomSerializationIndex::GetTypeForMessageId(pMessageType);
  // An unregistered number is answered with null, without an exception.
  if (entry == nullptr) return nullptr;
  return entry->read(pBody);
}

}  // namespace vyk::quillon::network
