// One JSON envelope as the frame codec reads a JSON frame body, through the process-wide
// "$type" registry the connection uses.
//
// Properties: reading never throws; a message that was read writes to text that reads as a
// message of the same class, and writing that one gives the same text (decode -> encode ->
// decode keeps the message's members).

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "net/JsonMessageProcessor.h"

using vyk::quillon::network::JsonMessageProcessor;
using vyk::quillon::network::servermessages::BaseMessage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  static const JsonMessageProcessor processor;
  const auto first = processor.DeserializeJsonMessage(pData, pSize);
  // A message object without "$type" first reads as a plain BaseMessage, which the
  // connection discards and the text reader refuses by design.
  if (!first || !first->Data || &first->Data->Descriptor() == &BaseMessage::JsonDescriptor()) return 0;
  const auto text = processor.SerializeJsonMessage(*first);
  if (!text) VYK_FUZZ_FAIL("a message that was read cannot be written: ", first->Data->FullClassName());
  const auto second = processor.DeserializeJsonMessage(std::string_view(*text));
  if (!second || !second->Data) VYK_FUZZ_FAIL("a written message does not read back: ", *text);
  VYK_FUZZ_CHECK(second->Data->FullClassName() == first->Data->FullClassName(), "the class changed");
  const auto again = processor.SerializeJsonMessage(*second);
  VYK_FUZZ_CHECK(again && *again == *text, "decode -> encode -> decode changed the message");
  return 0;
}
