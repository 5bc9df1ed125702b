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
    const auto wire = static_cast<uint32_t>(header & 7U);
    // Valid wire types 0, 1, 2 and 5 are the bits of 0x27; number - 1 wraps for 0.
    if (number - 1U >= kMaxFieldNumber || ((0x27U >> wire) & 1U) == 0) [[unlikely]] {
      ThrowBadHeader(header);
    }
    return FieldHeader{static_cast<uint32_t>(number), static_cast<WireType>(wire)};
  }

  uint64_t ReadVarint() {
    // One- and two-byte varints (field headers, small numbers and lengths) are
    // the common case; everything else goes through protozero.
    if (m_end - m_pos >= 2) [[likely]] {
      const auto b0 = static_cast<uint8_t>(m_pos[0]);
      if (b0 < 0x80U) {
        ++m_pos;
        return b0;
      }
      const auto b1 = static_cast<uint8_t>(m_pos[1]);
      if (b1 < 0x80U) {
        m_pos += 2;
        return (b0 & 0x7FU) | (static_cast<uint64_t>(b1) << 7U);
      }
    }
    return ReadVarintSlow();
  }

  uint32_t ReadFixed32() {
    Need(4);
    uint32_t value;
    std::memcpy(&value, m_pos, 4);
    m_pos += 4;
    return value;  // the wire is little-endian, as is every target of this client
  }

  uint64_t ReadFixed64() {
    Need(8);
    uint64_t value;
    std::memcpy(&value, m_pos, 8);
    m_pos += 8;
    return value;
  }

  std::string_view ReadLengthDelimited() {
    const uint64_t length = ReadVarint();
    if (length > Remaining()) [[unlikely]] {
      ThrowLengthOverrun(length, Remaining());
    }
    std::string_view value(m_pos, static_cast<size_t>(length));
    m_pos += length;
    return value;
  }

  // A reader over the next length-delimited value, one level deeper.
  WireReader EnterNested() {
    if (m_depth >= kMaxDepth) [[unlikely]] {
      ThrowTooDeep();
    }
    return WireReader(ReadLengthDelimited(), m_depth + 1);
  }

  // How many further fields numbered `number` with wire type `wire` follow the
  // current one without another field between them, the current field's value
  // being next in the input. Never throws: counting stops at anything
  // malformed (the real read reports it). Lets a list reserve its run at once.
  size_t CountRunAfterCurrent(uint32_t number, WireType wire) const noexcept {
    const char* p = m_pos;
    if (!SkipQuietly(p, wire)) return 0;
    size_t count = 0;
    const uint64_t wanted = (static_cast<uint64_t>(number) << 3U) | static_cast<uint32_t>(wire);
    uint64_t header = 0;
    while (p != m_end) {
      const char* next = p;
      if (!VarintQuietly(next, header) || header != wanted) break;
      p = next;
      if (!SkipQuietly(p, wire)) break;
      ++count;
    }
    return count;
  }

  void SkipValue(WireType wire) {
    switch (wire) {
      case WireType::Varint: ReadVarint(); return;
      case WireType::Fixed64: Need(8); m_pos += 8; return;
      case WireType::LengthDelimited: ReadLengthDelimited(); return;
      case WireType::Fixed32: Need(4); m_pos += 4; return;
    }
    ThrowBadHeader(static_cast<uint64_t>(wire));
  }

 private:
  void Need(size_t count) const {
    if (Remaining() < count) [[unlikely]] {
      ThrowTruncatedFixed(count);
    }
  }

  bool VarintQuietly(const char*& p, uint64_t& value) const noexcept {
    value = 0;
    for (unsigned shift = 0; shift < 70 && p != m_end; shift += 7) {
      const auto byte = static_cast<uint8_t>(*p++);
      value |= static_cast<uint64_t>(byte & 0x7FU) << (shift < 64 ? shift : 63);
      if (byte < 0x80U) return true;
    }
    return false;
  }

  bool SkipQuietly(const char*& p, WireType wire) const noexcept {
    uint64_t length = 0;
    switch (wire) {
      case WireType::Varint: return VarintQuietly(p, length);
      case WireType::Fixed64: length = 8; break;
      case WireType::Fixed32: length = 4; break;
      case WireType::LengthDelimited:
        if (!VarintQuietly(p, length)) return false;
        break;
    }
    if (length > static_cast<uint64_t>(m_end - p)) return false;
    p += length;
    return true;
  }

  uint64_t ReadVarintSlow();
  [[noreturn, gnu::cold]] static void ThrowBadHeader(uint64_t header);
  [[noreturn, gnu::cold]] static void ThrowLengthOverrun(uint64_t length, size_t remaining);
  [[noreturn, gnu::cold]] static void ThrowTooDeep();
  [[noreturn, gnu::cold]] static void ThrowTruncatedFixed(size_t width);

  const char* m_pos;
  const char* m_end;
  int m_depth;
};

}  // namespace vyk::codec
