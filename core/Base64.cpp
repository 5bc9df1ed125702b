/*
 * Turns bytes into Base64 text three at a time and reads text back four characters at a time,
 * using one alphabet and a reverse table computed from it at compile time. Decode and the two Try
 * functions each give DecodeInto a fresh buffer and use it only when the returned error text is
 * empty.
 */
#include "core/Base64.h"

#include <array>

namespace vyk::library {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Bytes outside the alphabet, '=' among them, map to -1, so DecodeInto finds both kinds of fault
// with one sign test.
constexpr std::array<int8_t, 256> MakeReverse() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr std::array<int8_t, 256> kReverse = MakeReverse();
}  // namespace

std::string Base64::Encode(const uint8_t* data, std::size_t size) {
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  std::size_t i = 0;
  // Three bytes form a 24-bit number cut into four 6-bit indexes: "Man" is 0x4D616E, giving 19,
  // 22, 5, 46 and so "TWFu".
  for (; i + 3 <= size; i += 3) {
    uint32_t n = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
    out.push_back(kAlphabet[(n >> 18) & 63]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.push_back(kAlphabet[(n >> 6) & 63]);
    out.push_back(kAlphabet[n & 63]);
  }
  std::size_t rest = size - i;
  // A lone byte fills 8 of 12 bits and the rest stay zero: "M" gives indexes 19 and 16, so "TQ==".
  if (rest == 1) {
    uint32_t n = uint32_t{data[i]} << 16;
    out.push_back(kAlphabet[(n >> 18) & 63]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.append("==");
  } else if (rest == 2) {
    uint32_t n = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8);
    out.push_back(kAlphabet[(n >> 18) & 63]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.push_back(kAlphabet[(n >> 6) & 63]);
    out.push_back('=');
  }
  return out;
}

std::string Base64::Encode(const std::vector<uint8_t>& bytes) { return Encode(bytes.data(), bytes.size()); }

std::string Base64::Encode(std::string_view bytes) {
  return Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// After an error, out may still hold the groups decoded before the fault.
std::string Base64::DecodeInto(std::string_view text, std::vector<uint8_t>& out) {
  out.clear();
  if (text.size() % 4 != 0) return "Base64 text length " + std::to_string(text.size()) + " is not a multiple of 4";
  std::size_t padding = 0;
  // At most two '=' count as padding; in "====" the first two remain data and the loop rejects
  // position 0.
  if (!text.empty() && text.back() == '=') padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
  const std::size_t data_chars = text.size() - padding;
  out.reserve(text.size() / 4 * 3);
  uint32_t acc = 0;
  for (std::size_t i = 0; i < data_chars; ++i) {
    int8_t v = kReverse[static_cast<unsigned char>(text[i])];
    if (v < 0) {
      return text[i] == '='
                 ? "Base64 padding at position " + std::to_string(i) + " is not at the end"
                 : "Base64 text has an invalid character at position " + std::to_string(i);
    }
    acc = (acc << 6) | static_cast<uint32_t>(v);
    if (i % 4 == 3) {
      out.push_back(static_cast<uint8_t>(acc >> 16));
      out.push_back(static_cast<uint8_t>(acc >> 8));
      out.push_back(static_cast<uint8_t>(acc));
      acc = 0;
    }
  }
  // The leftover bits sit at the low end of acc: "TQ==" leaves 19 * 64 + 16 = 1232, whose low four
  // bits are zero, and 1232 >> 4 is 77, "M". "TR==" leaves 1233 and is refused.
  if (padding == 2) {
    // Two characters hold 12 bits: one byte, and 4 pad bits that must be zero.
    if ((acc & 0x0F) != 0) return "Base64 text has non-zero bits in its padding";
    out.push_back(static_cast<uint8_t>(acc >> 4));
  } else if (padding == 1) {
    // Three characters hold 18 bits: two bytes, and 2 pad bits that must be zero.
    if ((acc & 0x03) != 0) return "Base64 text has non-zero bits in its padding";
    out.push_back(static_cast<uint8_t>(acc >> 10));
    out.push_back(static_cast<uint8_t>(acc >> 2));
  }
  return {};
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
  std::vector<uint8_t> out;
  std::string error = DecodeInto(text, out);
  if (!error.empty()) throw FormatException(error);
  return out;
}

std::optional<std::vector<uint8_t>> Base64::TryDecode(std::string_view text) {
  std::vector<uint8_t> out;
  if (!DecodeInto(text, out).empty()) return std::nullopt;
  return out;
}

std::optional<std::string> Base64::TryDecodeToString(std::string_view text) {
  std::vector<uint8_t> out;
  if (!DecodeInto(text, out).empty()) return std::nullopt;
  return std::string(out.begin(), out.end());
}

}  // namespace vyk::library
