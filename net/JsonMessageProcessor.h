#pragma once
// JsonMessageProcessor: the JSON half of the wire codec, the base of the frame codec.
//
// Outbound: one envelope as compact UTF-8 JSON (no byte-order mark), written straight into the
// caller's buffer: {"data":{"$type":"<full class name>, <module>", <members>...}}.
// Inbound: one envelope from a byte range. A leading byte-order mark is accepted; after the
// value only whitespace and comments may follow.
//
// The type tag: "$type" is recognised only as the first member of the message object. Its
// value must name a registered message class (net/MessageTypeRegistry.h) followed by ", " and
// this processor's module name; anything else fails the message. A message object whose first
// member is not "$type" reads as a plain BaseMessage (which the connection then discards).
//
// Failures:
//   - Reading never throws: malformed text, an unknown or foreign "$type", a wrong token for a
//     member, trailing text: the result is null and the frame codec reports a malformed frame.
//   - Writing into a buffer throws: JsonBufferFullError when the text does not fit (the
//     transport doubles its buffer and asks again), anything else for other failures.
//   - The text forms return none on any failure.
//
// Thread safety: the settings are fixed at construction. Reading and writing keep no state in
// the processor, so the sending and receiving sides may use one processor concurrently.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/MessageContainer.h"
#include "net/MessageTypeRegistry.h"

namespace vyk::quillon::network {

class JsonMessageProcessor {
 public:
  static constexpr std::string_view LOG_MESSAGE_JSON = "Server Message Json";
  // The module name that ends every "$type" value; the server expects exactly this text.
  static constexpr std::string_view DEFAULT_MESSAGE_MODULE = "VYK.Quillon.ServerMessages";

  explicit JsonMessageProcessor(std::string pModuleName = std::string(DEFAULT_MESSAGE_MODULE),
                                MessageTypeRegistry& pRegistry = MessageTypeRegistry::Default());
  virtual ~JsonMessageProcessor() = default;

  // Writes the envelope from pOffset up to pCapacity; returns the bytes written.
  size_t SerializeJsonMessage(const MessageContainer& pMessage, uint8_t* pBuffer, size_t pOffset,
                              size_t pCapacity) const;
  // One envelope from pSize bytes at pBuffer; null on any failure.
  std::shared_ptr<MessageContainer> DeserializeJsonMessage(const uint8_t* pBuffer, size_t pSize) const;

  // Text forms. The reader also yields none for an envelope without a message or with a plain
  // BaseMessage.
  std::optional<std::string> SerializeJsonMessage(const MessageContainer& pMessage) const;
  std::shared_ptr<MessageContainer> DeserializeJsonMessage(std::string_view pText) const;

  // The message alone as JSON with its type tag, secrets replaced by "***" (the message log).
  std::string RenderForLog(const servermessages::BaseMessage& pMessage) const;
  // As above, but rendering stops at pMaxBytes (on a whole UTF-8 character) and the text then
  // ends in " ... (cut at N bytes)": a huge message costs no more than the line shows.
  std::string RenderForLog(const servermessages::BaseMessage& pMessage, size_t pMaxBytes) const;
  static constexpr size_t LOG_RENDER_LIMIT = 4096;

  // Decodes UTF-8 for logs; never throws.
  static std::string GenerateStringFromBuffer(const uint8_t* pBuffer, size_t pOffset, size_t pCount);

  const std::string& ModuleName() const { return moduleName; }
  std::string TypeTagOf(const servermessages::BaseMessage& pMessage) const;

 protected:
  // Throws on failure.
  std::shared_ptr<MessageContainer> ReadContainer(const uint8_t* pBuffer, size_t pSize) const;
  void WriteContainer(const MessageContainer& pMessage, JsonWriter& pWriter) const;
  void WriteTaggedMessage(const servermessages::BaseMessage& pMessage, JsonWriter& pWriter) const;
  const MessageTypeRegistry::Descriptor& ResolveTypeTag(const Json& pTag) const;

  std::string moduleName;
  MessageTypeRegistry& registry;
};

}  // namespace vyk::quillon::network
