/*
 * Turns a message container into a JSON envelope and back, and renders single messages as text for
 * the log. Both writing and logging go through WriteTaggedMessage, which puts the type tag ahead
 * of the members; the log adds redaction and leaves out the envelope. Reading parses the bytes
 * with a depth limit, resolves the tag through the registry, creates the object with the class's
 * factory and then fills its members. Errors travel as exceptions inside; the reading entry points
 * and the text serializer turn them into an empty result, while writing into a caller's buffer
 * lets them through.
 */
#include "net/JsonMessageProcessor.h"

#include <exception>

#include <fmt/format.h>

#include "core/BoundedJson.h"
#include "log/Debug.h"
#include "log/LogFormat.h"
#include "net/JsonWriter.h"
#include "net/MessageLogging.h"

namespace vyk::quillon::network {

using servermessages::BaseMessage;

namespace {

std::string_view Trim(std::string_view pText) {
  while (!pText.empty() && (pText.front() == ' ' || pText.front() == '\t')) pText.remove_prefix(1);
  while (!pText.empty() && (pText.back() == ' ' || pText.back() == '\t')) pText.remove_suffix(1);
  return pText;
}

}  // namespace

// A filter that already exists for the message log is kept, so constructing another processor does
// not add it again.
JsonMessageProcessor::JsonMessageProcessor(std::string pModuleName, MessageTypeRegistry& pRegistry)
    : moduleName(std::move(pModuleName)), registry(pRegistry) {
  // The message log is plain white text, not the name's own colour.
  if (!Debug::HasFilter(LOG_MESSAGE_JSON)) Debug::AddFilter(LOG_MESSAGE_JSON, LogFormat(), true);
#if defined(VYK_DEBUG)
  // Loaded here, on the constructing (main) thread, so the socket thread never reads the
  // preferences.
  MessageLogging::Init();
#endif
}

// Builds the form that ResolveTypeTag takes apart: class "A.B" in module "M" gives "A.B, M".
std::string JsonMessageProcessor::TypeTagOf(const BaseMessage& pMessage) const {
  std::string tag(pMessage.FullClassName());
  tag += ", ";
  tag += moduleName;
  return tag;
}

void JsonMessageProcessor::WriteTaggedMessage(const BaseMessage& pMessage, JsonWriter& pWriter) const {
  pWriter.BeginObject();
  // The tag has to come before the members, because ReadContainer honours it only as the first key
  // of the data object.
  pWriter.Key("$type");
  pWriter.String(TypeTagOf(pMessage));
  WriteMembers(pMessage.Descriptor(), pMessage, pWriter);
  pWriter.EndObject();
}

void JsonMessageProcessor::WriteContainer(const MessageContainer& pMessage, JsonWriter& pWriter) const {
  pWriter.BeginObject();
  pWriter.Key("data");
  if (pMessage.Data) {
    WriteTaggedMessage(*pMessage.Data, pWriter);
  } else {
    pWriter.Null();
  }
  pWriter.EndObject();
}

size_t JsonMessageProcessor::SerializeJsonMessage(const MessageContainer& pMessage, uint8_t* pBuffer,
                                                  size_t pOffset, size_t pCapacity) const {
  // Checked before the subtraction below, which is unsigned and would wrap to a huge capacity. An
  // offset equal to the capacity passes and leaves no room.
  if (pOffset > pCapacity) throw JsonBufferFullError();
  JsonWriter writer(pBuffer + pOffset, pCapacity - pOffset);
  WriteContainer(pMessage, writer);
  return writer.Size();
}

std::optional<std::string> JsonMessageProcessor::SerializeJsonMessage(const MessageContainer& pMessage) const {
  try {
    std::string text;
    JsonWriter writer(text);
    WriteContainer(pMessage, writer);
    return text;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string JsonMessageProcessor::RenderForLog(const BaseMessage& pMessage) const {
  std::string text;
  JsonWriter writer(text);
  // Must be set before writing starts, since WriteMembers asks the writer about redaction at each
  // member.
  writer.SetRedactSecrets(true);
  WriteTaggedMessage(pMessage, writer);
  return text;
}

// Writes into a buffer of fixed size, so a huge message costs no more than the limit. The notice
// added after a cut comes on top of pMaxBytes.
std::string JsonMessageProcessor::RenderForLog(const BaseMessage& pMessage, size_t pMaxBytes) const {
  std::string buffer(pMaxBytes, '\0');
  JsonWriter writer(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size());
  writer.SetRedactSecrets(true);
  try {
    WriteTaggedMessage(pMessage, writer);
    buffer.resize(writer.Size());
    return buffer;
  } catch (const JsonBufferFullError&) {
  }
  // The cut never splits a character: an incomplete last one is dropped.
  size_t kept = writer.Size();
  // Steps back over continuation bytes to just behind the last lead byte. If the kept text ends in
  // E2 82, lead stops behind E2, which announces three bytes; only two are there, so both are
  // dropped.
  size_t lead = kept;
  while (lead > 0 && kept - lead < 4 && (static_cast<unsigned char>(buffer[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead > 0) {
    const auto first = static_cast<unsigned char>(buffer[lead - 1]);
    const size_t length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 1;
    if (kept - (lead - 1) < length) kept = lead - 1;
  }
  buffer.resize(kept);
  return buffer + fmt::format(" ... (cut at {} bytes)", pMaxBytes);
}

// Splits at the first comma only: "A.B, M" gives "A.B" and "M", but "A.B, M, X" gives the module
// "M, X", which must equal moduleName as a whole.
const MessageTypeRegistry::Descriptor& JsonMessageProcessor::ResolveTypeTag(const Json& pTag) const {
  if (!pTag.is_string()) throw JsonContractError("\"$type\" must be a text, found " + DescribeJsonValue(pTag));
  const std::string& tag = pTag.get_ref<const std::string&>();
  const size_t comma = tag.find(',');
  if (comma == std::string::npos) throw JsonContractError("Type specified in JSON '" + tag + "' names no module.");
  const std::string_view name = Trim(std::string_view(tag).substr(0, comma));
  const std::string_view module = Trim(std::string_view(tag).substr(comma + 1));
  if (module != moduleName) throw JsonContractError("Could not load module '" + std::string(module) + "'.");
  const MessageTypeRegistry::Descriptor* found = registry.Find(name);
  // ReadContainer calls the factory without testing it, so a class lacking one is refused here, as
  // is a registered class outside the message hierarchy.
  if (found == nullptr || !found->factory ||
      !MessageTypeRegistry::DerivesFrom(*found, BaseMessage::JsonDescriptor())) {
    throw JsonContractError("Could not find message class '" + std::string(name) + "'.");
  }
  return *found;
}

std::shared_ptr<MessageContainer> JsonMessageProcessor::ReadContainer(const uint8_t* pBuffer, size_t pSize) const {
  // Bounded: everything below walks the document recursively.
  const Json root = library::BoundedJson::Parse<Json>(pBuffer, pBuffer + pSize, library::BoundedJson::MAX_DEPTH,
                                                      /*pIgnoreComments=*/true);
  if (!root.is_object()) throw JsonContractError("The envelope must be a JSON object.");
  auto container = std::make_shared<MessageContainer>();
  const Json* data = FindMember(root, "data");
  // An envelope without data is no error at this level; the container comes back with a null Data.
  if (data == nullptr || data->is_null()) return container;
  if (!data->is_object()) throw JsonContractError("The envelope's data must be an object.");
  const MessageTypeRegistry::Descriptor* cls = &BaseMessage::JsonDescriptor();
  auto first = data->begin();
  // Json keeps the document's key order, so this tests the key the sender wrote first. Without a
  // leading tag the data is read as a plain BaseMessage.
  if (first != data->end() && first.key() == "$type") cls = &ResolveTypeTag(first.value());
  std::shared_ptr<BaseMessage> message = cls->factory();
  ReadMembers(*cls, *message, *data);
  // Attached only once every member has been read; a throw above discards the half-filled message.
  container->Data = std::move(message);
  return container;
}

std::shared_ptr<MessageContainer> JsonMessageProcessor::DeserializeJsonMessage(const uint8_t* pBuffer,
                                                                               size_t pSize) const {
  try {
    return ReadContainer(pBuffer, pSize);
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::shared_ptr<MessageContainer> JsonMessageProcessor::DeserializeJsonMessage(std::string_view pText) const {
  auto container = DeserializeJsonMessage(reinterpret_cast<const uint8_t*>(pText.data()), pText.size());
  if (!container || !container->Data) return nullptr;
  // Stricter than the byte overload: untagged data is refused too. Comparing addresses works
  // because each class has a single static descriptor.
  if (&container->Data->Descriptor() == &BaseMessage::JsonDescriptor()) return nullptr;
  return container;
}

std::string JsonMessageProcessor::GenerateStringFromBuffer(const uint8_t* pBuffer, size_t pOffset, size_t pCount) {
  // Invalid sequences become U+FFFD, as a lenient decoder does.
  std::string text;
  text.reserve(pCount);
  const uint8_t* p = pBuffer + pOffset;
  const uint8_t* end = p + pCount;
  while (p < end) {
    const uint8_t c = *p;
    // Zero marks a byte that cannot begin a character, such as a stray continuation byte.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // The remaining length is tested first, so the loop below never reads past the end.
    bool valid = length != 0 && static_cast<size_t>(end - p) >= length;
    for (size_t i = 1; valid && i < length; ++i) valid = (p[i] & 0xC0) == 0x80;
    if (valid) {
      text.append(reinterpret_cast<const char*>(p), length);
      p += length;
    } else {
      text += "\xEF\xBF\xBD";
      // Advances a single byte, so decoding resumes at the next possible start: 41 E2 82 42
      // becomes "A", two replacement characters, "B".
      ++p;
    }
  }
  return text;
}

}  // namespace vyk::quillon::network
