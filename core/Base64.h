#pragma once
// Strict Base64 (RFC 4648 section 4: standard alphabet, '=' padding required).
//
// Encode never fails. Decode accepts exactly the canonical encodings: a length that is a
// multiple of four, only alphabet characters, '=' only as the last one or two characters,
// and zero bits in the unused low bits of the last character before the padding. Anything
// else (including whitespace and line breaks) is rejected: TryDecode answers nullopt and
// Decode throws FormatException, whose message names the fault and its position. Nothing is
// ever decoded partially.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/StringFormat.h"  // FormatException

namespace vyk::library {

class Base64 {
 public:
  static std::string Encode(const std::vector<uint8_t>& bytes);
  static std::string Encode(std::string_view bytes);
  static std::string Encode(const uint8_t* data, std::size_t size);

  // Throws FormatException for input that is not canonical Base64.
  static std::vector<uint8_t> Decode(std::string_view text);
  static std::optional<std::vector<uint8_t>> TryDecode(std::string_view text);
  // The decoded bytes as a byte string.
  static std::optional<std::string> TryDecodeToString(std::string_view text);

 private:
  // Empty on success; otherwise the reason.
  static std::string DecodeInto(std::string_view text, std::vector<uint8_t>& out);
};

}  // namespace vyk::library
