#pragma once
// The Protocol Buffers wire vocabulary of the record engine, and CodecError,
// the one failure every reader and writer of the engine raises.
//
// CodecError carries the reason and, once it has travelled out of nested
// records, the path of record and member names it passed through, outermost
// first ("PlayerBaseDocumentDTOProto.boosts > PlayerDocBoostsSectionDTOProto.
// playerBoosts > ..."), so a corrupt document names the member that broke it.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vyk::codec {

// The wire types the engine reads and writes. Groups (3 and 4) and the unused
// numbers 6 and 7 are refused by the reader.
enum class WireType : uint8_t {
  Varint = 0,
  Fixed64 = 1,
  LengthDelimited = 2,
  Fixed32 = 5,
};

constexpr std::string_view WireTypeName(WireType wire) noexcept {
  switch (wire) {
    case WireType::Varint: return "varint";
    case WireType::Fixed64: return "fixed64";
    case WireType::LengthDelimited: return "length-delimited";
    case WireType::Fixed32: return "fixed32";
  }
  return "unknown";
}

class CodecError : public std::runtime_error {
 public:
  explicit CodecError(const std::string& reason)
      : std::runtime_error(reason), m_reason(reason), m_what(reason) {}

  const char* what() const noexcept override { return m_what.c_str(); }
  // The failure itself, without the path.
  const std::string& Reason() const noexcept { return m_reason; }
  // "Record.member > Record.member", outermost first; empty at the top level.
  const std::string& Path() const noexcept { return m_path; }

  // Called by the reader of each enclosing record as the error leaves it.
  void AddContext(std::string_view record, std::string_view member) {
    std::string step;
    step.reserve(record.size() + member.size() + 1);
    step.append(record).append(".").append(member);
    m_path = m_path.empty() ? step : step + " > " + m_path;
    m_what = m_reason + " (at " + m_path + ")";
  }

 private:
  std::string m_reason;
  std::string m_path;
  std::string m_what;
};

}  // namespace vyk::codec
