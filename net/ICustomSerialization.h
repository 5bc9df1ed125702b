#pragma once
// ICustomSerialization: a reply that arrives as a binary frame body instead of JSON (the map
// view, the player document, the relic cities).
//
// Deserialize reads the whole body into the reply's document member and throws when the body
// is not a valid document of the reply's kind. The binary reply table
// (net/CustomSerializationIndex.h) catches that: the reply is then delivered with no document
// and DecodeFailure() says why, and the connection fails the request's task (and calls its
// error callback) with that reason. The frame itself was sound, so the connection goes on.
// Serialize always throws: the client never writes these replies.
//
// A class that implements it also declares its binary message type number as
//   static constexpr int32_t CUSTOM_SERIALIZATION_MESSAGE_ID = <n>;
// and is listed in CustomSerializationIndex (net/CustomSerializationIndex.h).
//
// Thread affinity: Deserialize runs on the socket's receiving thread, before the reply is
// handed to the main thread; nothing touches the reply concurrently.

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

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

  // Why the body did not decode; none when it did (the document member is then set).
  const std::optional<std::string>& DecodeFailure() const { return decodeFailure; }
  void SetDecodeFailure(std::string pReason) { decodeFailure = std::move(pReason); }

 private:
  std::optional<std::string> decodeFailure;
};

}  // namespace vyk::quillon::network
