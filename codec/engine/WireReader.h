#pragma once
// WireReader: a bounded cursor over one Protocol Buffers message body.
//
// Guarantees:
// - Never reads outside the bytes it was given. Every length is checked against
//   what remains of its own frame; a truncated varint or fixed value, a length
//   that runs past its frame, a field number of 0 or above 2^29 - 1, and a
//   wire type other than varint, fixed64, length-delimited and fixed32 raise
//   CodecError.
// - Nesting is counted: EnterNested() refuses to go deeper than kMaxDepth, so a
//   hostile document cannot drive the recursive record readers into a stack
//   overflow.
// - Varints are decoded by protozero (at most ten bytes); field headers and
//   lengths are range-checked here on the full 64-bit value, so no oversized
//   number is silently truncated into a valid one.
//
// One reader belongs to one decode on one thread; it holds no ownership of the
// bytes, which must outlive it.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <protozero/exception.hpp>
#include <protozero/varint.hpp>

#include "codec/engine/WireFormat.h"

namespace vyk::codec {

class WireReader {
 public:
  // Deep enough for every record tree of the documents and game data tables;
  // documents themselves nest at most five levels.
  static constexpr int kMaxDepth = 64;
  static constexpr uint32_t kMaxFieldNumber = (1U << 29U) - 1U;

  struct FieldHeader {
    uint32_t number = 0;
    WireType wire = WireType::Varint;
  };

  explicit WireReader(std::string_view bytes, int depth = 0) noexcept
      : m_pos(bytes.data()), m_end(bytes.data() + bytes.size()), m_depth(depth) {}

  bool AtEnd() const noexcept { return m_pos == m_end; }
  const char* Position() const noexcept { return m_pos; }
  size_t Remaining() const noexcept { return static_cast<size_t>(m_end - m_pos); }
  int Depth() const noexcept { return m_depth; }

  FieldHeader ReadFieldHeader() {
    const uint64_t header = ReadVarint();
    const uint64_t number = header >> 3U;
    if (number == 0) {
      throw CodecError("field number 0 is not allowed");
    }
    if (number > kMaxFieldNumber) {
      throw CodecError("field number " + std::to_string(number) + " is out of range");
    }
    const auto wire = static_cast<uint32_t>(header & 7U);
    switch (wire) {
      case 0: case 1: case 2: case 5:
        break;
      default:
        throw CodecError("field " + std::to_string(number) + " has unsupported wire type " +
                         std::to_string(wire));
    }
    return FieldHeader{static_cast<uint32_t>(number), static_cast<WireType>(wire)};
  }

  uint64_t ReadVarint() {
    if (m_pos != m_end && static_cast<uint8_t>(*m_pos) < 0x80U) {
      return static_cast<uint8_t>(*m_pos++);
    }
    try {
      return protozero::decode_varint(&m_pos, m_end);
    } catch (const protozero::end_of_buffer_exception&) {
      throw CodecError("truncated varint");
    } catch (const protozero::varint_too_long_exception&) {
      throw CodecError("varint longer than ten bytes");
    }
  }

  uint32_t ReadFixed32() {
    Need(4, "fixed32");
    uint32_t value;
    std::memcpy(&value, m_pos, 4);
    m_pos += 4;
    return value;  // the wire is little-endian, as is every target of this client
  }

  uint64_t ReadFixed64() {
    Need(8, "fixed64");
    uint64_t value;
    std::memcpy(&value, m_pos, 8);
    m_pos += 8;
    return value;
  }

  std::string_view ReadLengthDelimited() {
    const uint64_t length = ReadVarint();
    if (length > Remaining()) {
      throw CodecError("length " + std::to_string(length) + " runs past its frame (" +
                       std::to_string(Remaining()) + " bytes left)");
    }
    std::string_view value(m_pos, static_cast<size_t>(length));
    m_pos += length;
    return value;
  }

  // A reader over the next length-delimited value, one level deeper.
  WireReader EnterNested() {
    if (m_depth >= kMaxDepth) {
      throw CodecError("records nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    return WireReader(ReadLengthDelimited(), m_depth + 1);
  }

  void SkipValue(WireType wire) {
    switch (wire) {
      case WireType::Varint: ReadVarint(); return;
      case WireType::Fixed64: Need(8, "fixed64"); m_pos += 8; return;
      case WireType::LengthDelimited: ReadLengthDelimited(); return;
      case WireType::Fixed32: Need(4, "fixed32"); m_pos += 4; return;
    }
    throw CodecError("cannot skip an unsupported wire type");
  }

 private:
  void Need(size_t count, const char* what) const {
    if (Remaining() < count) {
      throw CodecError(std::string("truncated ") + what + " value");
    }
  }

  const char* m_pos;
  const char* m_end;
  int m_depth;
};

}  // namespace vyk::codec
