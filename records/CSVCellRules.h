#pragma once
// CSVCellRules: how a cell of a design table is read as text, number, percentage, duration,
// flag or enumeration member. The data build reads every design table cell with these rules,
// and the game reads display package values (times, flags) with the same ones, so both sides
// agree on what a cell means.
//
// Guarantees:
//   - A cell's text is the stored text with spaces (only the space character) removed from
//     both ends; a cell of spaces is empty.
//   - Numbers never depend on the process locale: integers are an optional sign and decimal
//     digits (std::from_chars), floats add a decimal point "." and an exponent; "," is a
//     group separator that is dropped (before the decimal point for floats). Nothing else is
//     accepted: no white space inside, no "inf" or "nan", no hex, nothing out of range.
//   - The readers take a cell's trimmed text and either give its value or throw
//     CellFormatError with the rule's message; the table reader adds where the cell is.
//     An empty cell reads as 0 for integers and durations, and fails for floats,
//     percentages and enumerations.
//   - Durations are a plain number of seconds, or amounts followed by the unit letters d, h,
//     m and s; amounts pair with the units present in the fixed order days, hours, minutes,
//     seconds (not with the letter written after them), so "30m 1h" is 30 hours and 1
//     minute. A total outside 32 bits fails.
//   - Stateless; callable from any thread.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "records/EnumNames.h"

namespace vyk::quillon {

// A cell whose text does not read as what was asked for. The message is the rule's own.
class CellFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CSVCellRules {
 public:
  static constexpr std::string_view INT_FAILURE = "failed to be parsed as INT!";
  static constexpr std::string_view FLOAT_FAILURE = "failed to be parsed as Float!";
  static constexpr std::string_view PERCENT_FAILURE =
      "GetCell: Asked for a Float, got something that wasn't a float or percent: ";
  static constexpr std::string_view TIME_MISMATCH =
      "misMatch in Parsing Time to Seconds, amounts != conversion values !!!";
  static constexpr std::string_view TIME_AMOUNT_FAILURE = "failed to parse to int for time : ";
  static constexpr std::string_view TIME_RANGE_FAILURE = "Time in seconds does not fit a 32-bit INT : ";
  static constexpr std::string_view BOOL_FAILURE = "Cell could not be Parsed to bool ";

  // The stored text without spaces at either end.
  static std::string_view Trim(std::string_view pCell);

  // Strict number syntax (above), or none.
  static std::optional<int32_t> TryParseInt(std::string_view pText);
  static std::optional<int64_t> TryParseLong(std::string_view pText);
  static std::optional<float> TryParseFloat(std::string_view pText);

  // The readers, on a trimmed cell. The failure messages are the constants above; the
  // percentage failure ends with the cell's text, the time amount failure with the amount.
  static int32_t ReadInt(std::string_view pCell);
  static int64_t ReadLong(std::string_view pCell);
  static float ReadFloat(std::string_view pCell);
  static float ReadPercent(std::string_view pCell);
  static int32_t ReadTimeInSeconds(std::string_view pCell);
  // True for the true word and false for the false word, both compared in lower case; any
  // other text is false when pUseFalseInsteadOfFail is set and fails otherwise.
  static bool ReadBool(std::string_view pCell, std::string_view pTrue, std::string_view pFalse,
                       bool pUseFalseInsteadOfFail);

  // A member name (case ignored) or number, or a ","-separated list of them combined by
  // bitwise or; the result must be exactly one member of E. Fails with EnumFailure(cell, E).
  template <class E>
  static E ReadEnum(std::string_view pCell) {
    const auto value = ParseEnumValue(pCell, EnumNames<E>::kMembers.data(), EnumNames<E>::kMembers.size());
    if (!value) throw CellFormatError(EnumFailure(pCell, EnumNames<E>::kFullName));
    return static_cast<E>(*value);
  }
  static std::string EnumFailure(std::string_view pCell, std::string_view pTypeName);

 private:
  static std::optional<int64_t> ParseEnumValue(std::string_view pCell, const EnumMember* pMembers, size_t pCount);
};

}  // namespace vyk::quillon
