#pragma once
// The body of one binary frame, read as the connection reads it: DecodeBinaryBody with the
// frame's message type.
//
// Properties: decoding never crashes and a failure always names its reason; a decoded root
// encodes to a body of the same message type that decodes again, and encoding that second
// root gives the same bytes (decode -> encode -> decode keeps every record, unknown fields
// included).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codec/DocumentCodec.h"
#include "fuzz/FuzzSupport.h"

namespace vyk::fuzz {

inline int FuzzBinaryDocument(int32_t pMessageType, const uint8_t* pData, size_t pSize) {
  const std::string_view body(reinterpret_cast<const char*>(pData), pSize);
  const auto first = codec::DecodeBinaryBody(pMessageType, body);
  if (!first.ok()) {
    VYK_FUZZ_CHECK(!first.error().message.empty(), "a decoding failure without a reason");
    return 0;
  }
  const codec::BinaryBody written = codec::EncodeBinaryBody(first.value());
  VYK_FUZZ_CHECK(written.messageType == pMessageType, "a document encodes under another message type");
  const auto second = codec::DecodeBinaryBody(written.messageType, written.body);
  if (!second.ok()) VYK_FUZZ_FAIL("an encoded document does not decode: ", second.error().message);
  VYK_FUZZ_CHECK(codec::EncodeBinaryBody(second.value()).body == written.body,
                 "decode -> encode -> decode changed the document");
  return 0;
}

}  // namespace vyk::fuzz
