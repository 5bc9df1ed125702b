/*
 * Turns the text of a table cell into a typed value without consulting the process locale. The
 * TryParse functions report bad text by returning no value, and the Read functions build on them,
 * add the looser forms a cell may use (group commas, a percent sign, unit letters) and throw
 * CellFormatError when nothing fits. Trim is not called by the readers, so the caller must apply
 * it first. Enumeration cells go through ParseEnumValue, which reuses the strict integer syntax
 * for numeric pieces.
 */
#include "records/CSVCellRules.h"

#include <array>
#include <charconv>
#include <limits>
#include <vector>

#include "core/Utf16.h"

namespace vyk::quillon {

namespace {

// Compares with the ASCII range directly, so neither the locale nor a negative char value affects
// the result.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text after an optional sign, with the sign noted; none when no digit (or, for floats,
// no "." either) follows the sign.
template <class T>
std::optional<T> ParseInteger(std::string_view pText) {
  if (pText.empty()) return std::nullopt;
  bool negative = false;
  if (pText.front() == '+' || pText.front() == '-') {
    negative = pText.front() == '-';
    pText.remove_prefix(1);
  }
  // Rejects a lone sign and a second one, as in "+-5", before the magnitude is read.
  if (pText.empty() || !IsDigit(pText.front())) return std::nullopt;
  // Parsed as unsigned magnitude so that the most negative value reads too.
  uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(pText.data(), pText.data() + pText.size(), magnitude);
  // Requiring the parse to reach the end of the text rejects trailing characters such as the "x"
  // in "12x".
  if (error != std::errc() || end != pText.data() + pText.size()) return std::nullopt;
  const auto max = static_cast<uint64_t>(std::numeric_limits<T>::max());
  if (negative) {
    // The negative range reaches one further than the positive: for 32 bits, 2147483648 passes
    // here but fails without the minus sign.
    if (magnitude > max + 1) return std::nullopt;
    // Negating in the unsigned type avoids signed overflow for the lowest value, whose magnitude T
    // cannot hold.
    return static_cast<T>(0 - static_cast<std::make_unsigned_t<T>>(magnitude));
  }
  if (magnitude > max) return std::nullopt;
  return static_cast<T>(magnitude);
}

std::string WithoutChar(std::string_view pText, char pDrop) {
  std::string out;
  out.reserve(pText.size());
  for (char c : pText) {
    if (c != pDrop) out.push_back(c);
  }
  return out;
}

}  // namespace

std::string_view CSVCellRules::Trim(std::string_view pCell) {
  const size_t begin = pCell.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  const size_t end = pCell.find_last_not_of(' ');
  return pCell.substr(begin, end - begin + 1);
}

std::optional<int32_t> CSVCellRules::TryParseInt(std::string_view pText) { return ParseInteger<int32_t>(pText); }

std::optional<int64_t> CSVCellRules::TryParseLong(std::string_view pText) { return ParseInteger<int64_t>(pText); }

// Copies the text without its group commas and leading plus sign, because std::from_chars accepts
// neither, then parses the copy. "+1,234.5" is parsed as "1234.5".
std::optional<float> CSVCellRules::TryParseFloat(std::string_view pText) {
  if (pText.empty()) return std::nullopt;
  std::string text;
  text.reserve(pText.size());
  size_t pos = 0;
  if (pText.front() == '+' || pText.front() == '-') {
    if (pText.front() == '-') text.push_back('-');
    pos = 1;
  }
  // Checking the first character keeps out "inf" and "nan", which std::from_chars would accept,
  // and also a leading comma.
  if (pos >= pText.size() || !(IsDigit(pText[pos]) || pText[pos] == '.')) return std::nullopt;
  // Group separators count only in the integer part.
  bool inIntegerPart = true;
  for (; pos < pText.size(); ++pos) {
    const char c = pText[pos];
    // A comma after the point or exponent is copied instead, so the parse stops there and the end
    // check fails: "1.5,0" gives no value.
    if (c == ',' && inIntegerPart) continue;
    if (c == '.' || c == 'e' || c == 'E') inIntegerPart = false;
    text.push_back(c);
  }
  float value = 0.0F;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int32_t CSVCellRules::ReadInt(std::string_view pCell) {
  if (pCell.empty()) return 0;
  if (auto value = TryParseInt(pCell)) return *value;
  // The strict parse has failed, so retry without commas. Their positions are not checked: "1,234"
  // gives 1234 and "1,2,3" gives 123.
  if (auto value = TryParseInt(WithoutChar(pCell, ','))) return *value;
  throw CellFormatError(std::string(INT_FAILURE));
}

int64_t CSVCellRules::ReadLong(std::string_view pCell) {
  if (pCell.empty()) return 0;
  if (auto value = TryParseLong(pCell)) return *value;
  if (auto value = TryParseLong(WithoutChar(pCell, ','))) return *value;
  throw CellFormatError(std::string(INT_FAILURE));
}

float CSVCellRules::ReadFloat(std::string_view pCell) {
  if (auto value = TryParseFloat(pCell)) return *value;
  throw CellFormatError(std::string(FLOAT_FAILURE));
}

// A plain number is returned unscaled, while one with a percent sign is divided down: "50" gives
// 50 and "50%" gives about 0.5.
float CSVCellRules::ReadPercent(std::string_view pCell) {
  if (auto value = TryParseFloat(pCell)) return *value;
  if (pCell.find('%') != std::string_view::npos) {
    if (auto value = TryParseFloat(WithoutChar(pCell, '%'))) return *value * 0.01F;
  }
  throw CellFormatError(std::string(PERCENT_FAILURE) + std::string(pCell));
}

// Collects the units present and the amounts separately, then pairs them by index. "1h 30m" gives
// units 3600 and 60 with amounts 1 and 30, so 5400. An empty cell yields neither and totals 0.
int32_t CSVCellRules::ReadTimeInSeconds(std::string_view pCell) {
  if (auto seconds = TryParseInt(pCell)) return *seconds;
  static constexpr std::array<char, 4> kLetters{'d', 'h', 'm', 's'};
  static constexpr std::array<int64_t, 4> kSeconds{86400, 3600, 60, 1};
  std::vector<int64_t> units;
  for (size_t i = 0; i < kLetters.size(); ++i) {
    // A letter adds its unit once however often it occurs, so "1h 1h" has two amounts for one unit
    // and fails.
    if (pCell.find(kLetters[i]) != std::string_view::npos) units.push_back(kSeconds[i]);
  }
  std::vector<std::string_view> amounts;
  size_t start = 0;
  // Running one step past the last character closes an amount that ends the cell.
  for (size_t i = 0; i <= pCell.size(); ++i) {
    const bool split = i == pCell.size() || pCell[i] == ' ' || pCell[i] == 'd' || pCell[i] == 'h' ||
                       pCell[i] == 'm' || pCell[i] == 's';
    if (!split) continue;
    // Skips empty stretches, such as between a unit letter and the space after it.
    if (i > start) amounts.push_back(pCell.substr(start, i - start));
    start = i + 1;
  }
  if (amounts.size() != units.size()) throw CellFormatError(std::string(TIME_MISMATCH));
  int64_t total = 0;
  for (size_t i = 0; i < amounts.size(); ++i) {
    const auto amount = TryParseInt(amounts[i]);
    if (!amount) throw CellFormatError(std::string(TIME_AMOUNT_FAILURE) + std::string(amounts[i]));
    // The product is 64-bit, and with at most four 32-bit amounts the sum cannot overflow before
    // the range check.
    total += *amount * units[i];
  }
  if (total < std::numeric_limits<int32_t>::min() || total > std::numeric_limits<int32_t>::max()) {
    throw CellFormatError(std::string(TIME_RANGE_FAILURE) + std::string(pCell));
  }
  return static_cast<int32_t>(total);
}

bool CSVCellRules::ReadBool(std::string_view pCell, std::string_view pTrue, std::string_view pFalse,
                            bool pUseFalseInsteadOfFail) {
  const std::string cell = library::ToLowerInvariant(pCell);
  if (cell == library::ToLowerInvariant(pTrue)) return true;
  if (cell == library::ToLowerInvariant(pFalse) || pUseFalseInsteadOfFail) return false;
  throw CellFormatError(std::string(BOOL_FAILURE));
}

std::string CSVCellRules::EnumFailure(std::string_view pCell, std::string_view pTypeName) {
  return "could not parse [" + std::string(pCell) + "] to enum of type [" + std::string(pTypeName) + "]! ";
}

// Combines the comma-separated pieces with bitwise or, then looks the result up among the members.
// Pieces worth 1 and 2 give 3, which is accepted only if some member has the value 3.
std::optional<int64_t> CSVCellRules::ParseEnumValue(std::string_view pCell, const EnumMember* pMembers,
                                                    size_t pCount) {
  int64_t combined = 0;
  size_t start = 0;
  while (true) {
    const size_t comma = pCell.find(',', start);
    std::string_view piece = pCell.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    // An empty piece, from an empty cell or a doubled or trailing comma, fails the whole cell.
    if (piece.empty()) return std::nullopt;
    std::optional<int64_t> value;
    if (IsDigit(piece.front()) || piece.front() == '-' || piece.front() == '+') {
      value = TryParseInt(piece);
    } else {
      for (size_t i = 0; i < pCount; ++i) {
        if (library::EqualsIgnoreCaseAscii(pMembers[i].name, piece)) {
          value = pMembers[i].value;
          break;
        }
      }
    }
    if (!value) return std::nullopt;
    combined |= *value;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // A single number is checked here too, so a cast to the enumeration never yields an undeclared
  // value.
  for (size_t i = 0; i < pCount; ++i) {
    if (pMembers[i].value == combined) return combined;
  }
  return std::nullopt;
}

}  // namespace vyk::quillon
