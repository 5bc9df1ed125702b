#pragma once
// ICustomSerialization: a reply that arrives as a binary frame body instead of JSON (the map
// view, the player document, the relic cities).
//
// Deserialize reads the whole body into the reply's document member and throws when the body
// is not a valid document of the reply's kind; the frame codec then reports the frame as
// malformed, so a delivered reply always carries its document. Serialize always throws:
// the client never writes these replies.
//
// A class that implements it also declares its binary message type number as
//   static constexpr int32_t CUSTOM_SERIALIZATION_MESSAGE_ID = <n>;
// and is listed in CustomSerializationIndex (net/CustomSerializationIndex.h).
//
// Thread affinity: Deserialize runs on the socket's receiving thread, before the reply is
// handed to the main thread; nothing touches the reply concurrently.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace vyk::quillon::network {

// A binary body that is not a valid document of the expected kind.
class BinaryDocumentDecodeError : public std::runtime_error {
 public:
  explicit BinaryDocumentDecodeError(const std::string& pMessage) : std::runtime_error(pMessage) {}
};

// Thrown by Serialize of every binary reply.
class NeverSerializedError : public std::logic_error {
 public:
  NeverSerializedError() : std::logic_error("Never expected to serialize this message!") {}
};

class ICustomSerialization {
 public:
  virtual ~ICustomSerialization() = default;
  // Throws NeverSerializedError.
  virtual void Serialize(std::string& pStream) const = 0;
  // Throws BinaryDocumentDecodeError when pStream is not a valid document.
  virtual void Deserialize(std::span<const uint8_t> pStream) = 0;
};

}  // namespace vyk::quillon::network
