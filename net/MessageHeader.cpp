#include "net/MessageHeader.h"

#include <fmt/format.h>

namespace vyk::quillon::network {

namespace {

int32_t ReadInt32(const uint8_t* p) {
  const uint32_t value = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
  return static_cast<int32_t>(value);
}

std::string ProtocolName(int32_t pValue) {
  switch (pValue) {
    case 0: return "Json";
    case 1: return "Custom";
    default: return std::to_string(pValue);
  }
}

std::string CompressionName(int32_t pValue) {
  switch (pValue) {
    case 0: return "None";
    case 1: return "LZF";
    default: return std::to_string(pValue);
  }
}

}  // namespace

MessageHeader MessageHeader::Parse(const uint8_t* pBytes) {
  MessageHeader header;
  header.Protocol = pBytes[0];
  header.Compression = pBytes[1];
  header.MessageType = (int32_t{pBytes[2]} << 8) | int32_t{pBytes[3]};
  header.MessageSequenceId = ReadInt32(pBytes + 4);
  header.MessageSize = ReadInt32(pBytes + 8);
  return header;
}

std::string MessageHeader::ToString() const {
  return fmt::format("[Protocol={}, Compression={}, MessageType={}, MessageSequenceId={}, MessageSize={}]",
                     ProtocolName(Protocol), CompressionName(Compression), MessageType, MessageSequenceId,
                     MessageSize);
}

}  // namespace vyk::quillon::network
