/*
 * Holds the paths WireReader takes rarely: varints its inline code cannot finish, and the throws
 * behind its checks, with protozero's exceptions turned into CodecError.
 */
#include "codec/engine/WireReader.h"

#include <protozero/exception.hpp>
#include <protozero/varint.hpp>

#include <fmt/format.h>

namespace vyk::codec {

// A one-byte varint also lands here when it is the last byte of the frame, since the inline path
// needs two bytes left.
uint64_t WireReader::ReadVarintSlow() {
  try {
    return protozero::decode_varint(&m_pos, m_end);
  } catch (const protozero::end_of_buffer_exception&) {
    throw CodecError("truncated varint");
  } catch (const protozero::varint_too_long_exception&) {
    throw CodecError("varint longer than ten bytes");
  }
}

void WireReader::ThrowBadHeader(uint64_t header) {
  const uint64_t number = header >> 3U;
  if (number == 0) {
    throw CodecError("field number 0 is not allowed");
  }
  if (number > kMaxFieldNumber) {
    throw CodecError(fmt::format("field number {} is out of range", number));
  }
  // Header 11 gets here: 11 >> 3 is field 1, and 11 & 7 is wire type 3.
  throw CodecError(fmt::format("field {} has unsupported wire type {}", number, header & 7U));
}

void WireReader::ThrowLengthOverrun(uint64_t length, size_t remaining) {
  throw CodecError(
      fmt::format("length {} runs past its frame ({} bytes left)", length, remaining));
}

void WireReader::ThrowTooDeep() {
  throw CodecError(fmt::format("records nested deeper than {} levels", kMaxDepth));
}

void WireReader::ThrowTruncatedFixed(size_t width) {
  throw CodecError(width == 4 ? "truncated fixed32 value" : "truncated fixed64 value");
}

}  // namespace vyk::codec
