#pragma once
// MessageHeader: the 12-byte header of every frame the server sends, all integers big-endian:
//   0  1  Protocol           0 JSON, 1 binary; anything else is malformed
//   1  1  Compression        0 none; any other value means LZF
//   2  2  MessageType        unsigned; the binary reply's type number (unused for JSON)
//   4  4  MessageSequenceId  signed; the id a binary reply answers (unused for JSON)
//   8  4  MessageSize        signed; body bytes on the wire, 1 .. 204800

#include <cstdint>
#include <string>
#include <string_view>

namespace vyk::quillon::network {

enum class ProtocolType : int32_t { Json = 0, Custom = 1 };
enum class CompressionType : int32_t { None = 0, LZF = 1 };

struct MessageHeader {
  static constexpr size_t SIZE = 12;

  int32_t Protocol = 0;
  int32_t Compression = 0;
  int32_t MessageType = 0;
  int32_t MessageSequenceId = 0;
  int32_t MessageSize = 0;

  // Reads the fields from 12 bytes.
  static MessageHeader Parse(const uint8_t* pBytes);

  // "[Protocol=Json, Compression=None, MessageType=0, MessageSequenceId=0, MessageSize=5]";
  // values without a name are written as numbers.
  std::string ToString() const;
};

}  // namespace vyk::quillon::network
