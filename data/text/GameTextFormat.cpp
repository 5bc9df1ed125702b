// The number, duration and header texts of GameText.
#include <cmath>
#include <limits>
#include <map>

#include "core/NumberCharacters.h"
#include "core/SaturatingCast.h"
#include "core/Utf16.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "data/text/TimeUtil.h"

namespace vyk::quillon {

namespace {

// The digits of a magnitude; works for |INT64_MIN| too.
uint64_t Magnitude(int64_t pValue) {
  // The subtraction runs in unsigned arithmetic, where wrapping is defined; negating the smallest
  // int64_t as a signed value would overflow. For -5 it computes 0 - (2^64 - 5), which wraps to 5.
  return pValue < 0 ? static_cast<uint64_t>(0) - static_cast<uint64_t>(pValue) : static_cast<uint64_t>(pValue);
}

// The length test comes first, so the offset size() - pSuffix.size() cannot wrap when the text is
// shorter than the suffix. A text without the suffix comes back unchanged.
std::string RemoveSuffix(std::string pText, std::string_view pSuffix) {
  if (pText.size() >= pSuffix.size() && pText.compare(pText.size() - pSuffix.size(), pSuffix.size(), pSuffix) == 0) {
    pText.erase(pText.size() - pSuffix.size());
  }
  return pText;
}

}  // namespace

// The key is the common prefix followed by the digit count. Each thread fills its own map, so no
// lock is needed, and callers get a copy of the cached string.
std::string GameText::LocalizedAmountStringFormatKeyForNDigits(int32_t pNumberOfDigits) {
  thread_local std::map<int32_t, std::string> cachedAmountStringFormats;
  auto found = cachedAmountStringFormats.find(pNumberOfDigits);
  if (found == cachedAmountStringFormats.end()) {
    found = cachedAmountStringFormats
                .emplace(pNumberOfDigits, std::string(AMOUNTSTRINGFORMATDIGITSPREFIX) + std::to_string(pNumberOfDigits))
                .first;
  }
  return found->second;
}

// Fills the places of the template from the left. Digits left over are dropped without rounding,
// and places left over keep the template's own character: "12345" in "00.0K" gives "12.3K".
std::string GameText::BuildLocalizedAmountStringOf(std::string_view pInputString, std::string_view pFormatForOutput,
                                                   bool pIsNegative) {
  std::string output = pIsNegative ? "-" : "";
  std::size_t next = 0;
  std::size_t pos = 0;
  while (pos < pFormatForOutput.size()) {
    const std::size_t start = pos;
    // Decoding moves pos past the character, so start to pos spans all its bytes and a multi-byte
    // character is copied whole below.
    const char32_t codePoint = library::DecodeUtf8(pFormatForOutput, pos);
    // Any number character is a place: a template may be written in Arabic-Indic or full-width digits.
    const bool numeric = library::IsNumberInBasicPlane(codePoint);
    if (numeric && next < pInputString.size()) {
      output += pInputString[next++];
    } else {
      output.append(pFormatForOutput.substr(start, pos - start));
    }
  }
  return output;
}

// Prefers the language's template for the digit count and falls back on the suffix table when
// there is no such id. Zero is set to one digit because log10(0) is not finite. Before
// initialisation the result is empty.
std::string GameText::GetAmountStringOf(int64_t pValue) {
  if (!IsInitialized()) return {};
  const uint64_t magnitude = Magnitude(pValue);
  // The digit count in single precision, as the languages' templates were written for.
  const int32_t digits =
      magnitude == 0 ? 1 : 1 + static_cast<int32_t>(std::log10(static_cast<float>(magnitude)));
  const std::string key = LocalizedAmountStringFormatKeyForNDigits(digits);
  if (HasID(key)) return BuildLocalizedAmountStringOf(std::to_string(magnitude), Get(key, false), pValue < 0);
  struct Row {
    int64_t below;
    int64_t divisor;
    const char* suffix;
  };
  // The limits ascend and the first one above the value decides, so the order matters. 9999 stays
  // "9999", 12345 becomes "12k" and 9999999 becomes "9999k"; the division truncates.
  static constexpr Row kRows[] = {
      {10000LL, 1LL, ""},
      {10000000LL, 1000LL, "k"},
      {10000000000LL, 1000000LL, "m"},
      {10000000000000LL, 1000000000LL, "b"},
      {10000000000000000LL, 1000000000000LL, "t"},
      {1000000000000000000LL, 1000000000000000LL, "q"},
  };
  for (const Row& row : kRows) {
    if (pValue < row.below) return std::to_string(pValue / row.divisor) + row.suffix;
  }
  // Reached from 10^18 upwards; the largest int64_t gives "9Q".
  return std::to_string(pValue / 1000000000000000000LL) + "Q";
}

// Three ranges: below 10 the decimals are kept, up to 2^63 the integer overload takes over, and
// beyond that the leading digits fill a template.
std::string GameText::GetAmountStringOf(double pValue) {
  if (std::isnan(pValue)) throw std::domain_error("GetAmountStringOf: the value is not a number");
  const double magnitude = std::fabs(pValue);
  if (magnitude < 10.0) {
    if (pValue < static_cast<double>(0.01F)) {
      return RemoveSuffix(library::StringFormat::FormatValue(pValue, "N4"), ".0000");
    }
    // The suffix goes only as a whole, so "2.00" becomes "2" while "2.50" keeps its zero.
    return RemoveSuffix(library::StringFormat::FormatValue(pValue, "N2"), ".00");
  }
  if (magnitude <= 9.223372036854776e18) {
    // 2^63 itself is beyond the 64-bit range: the conversion saturates.
    int64_t whole = library::SaturatingCast<int64_t>(pValue);
    // A fraction above 0.9 counts as the next whole number: with whole at 12, 12.95 gives 13 and
    // 12.5 stays 12. The limit test keeps the increment from overflowing.
    if (pValue - static_cast<double>(whole) > 0.9 && whole < std::numeric_limits<int64_t>::max()) ++whole;
    return GetAmountStringOf(whole);
  }
  const int32_t digits = 1 + static_cast<int32_t>(std::floor(std::log10(magnitude)));
  // Nine digits fit an int32_t. 1.5e19 has 20 digits, so it is divided by 10^11 and leaves
  // 150000000; template places after the ninth keep their own characters.
  const int32_t firstNine = library::SaturatingCast<int32_t>(magnitude / std::pow(10.0, digits - 9));
  const std::string key = LocalizedAmountStringFormatKeyForNDigits(digits);
  if (HasID(key)) return BuildLocalizedAmountStringOf(std::to_string(firstNine), Get(key, false), pValue < 0);
  return library::StringFormat::ToString(pValue);
}

// Shows the two largest units and drops the rest, testing from the largest down. With the usual
// 3600 and 60 seconds, 3725 gives "1h 2m".
std::string GameText::GetTimeAmountStringFrom(int64_t pSeconds) {
  const int64_t s = pSeconds;
  if (s >= weekSeconds) return library::StringFormat::Format("{0}w {1}d", s / weekSeconds, (s % weekSeconds) / daySeconds);
  if (s >= daySeconds) return library::StringFormat::Format("{0}d {1}h", s / daySeconds, (s % daySeconds) / hourSeconds);
  if (s >= hourSeconds) {
    return library::StringFormat::Format("{0}h {1}m", s / hourSeconds, (s % hourSeconds) / minuteSeconds);
  }
  if (s >= minuteSeconds) return library::StringFormat::Format("{0}m {1}s", s / minuteSeconds, s % minuteSeconds);
  return std::to_string(s) + "s";
}

std::string GameText::GetTimeStringOf(int32_t pSeconds) {
  int32_t amount = 0;
  const TimeUtil::TimeUnit unit = TimeUtil::GetSignificantTimeAmount(pSeconds, amount);
  // Read by the unit's number, which must be 0 to 7; the order of the ids has to follow TimeUnit.
  // The first two places share the seconds text.
  static constexpr std::string_view kIds[] = {"SECONDS_TEXT", "SECONDS_TEXT", "MINUTES_TEXT", "HOURS_TEXT",
                                              "DAYS_TEXT",    "WEEKS_TEXT",   "MONTHS_TEXT",  "YEARS_TEXT"};
  std::string id(kIds[static_cast<int32_t>(unit)]);
  // Amounts of 0 and 1 use the singular id.
  if (amount > 1) id += "_PLURAL";
  return FormatGet(id, amount);
}

std::string GameText::GetTimeAgoStringOf(int32_t pSeconds) {
  int32_t amount = 0;
  const TimeUtil::TimeUnit unit = TimeUtil::GetSignificantTimeAmount(pSeconds, amount);
  switch (unit) {
    case TimeUtil::TimeUnit::NONE:
    case TimeUtil::TimeUnit::SECONDS:
      return Get(GameTextID::JUST_NOW_TEXT, true);
    case TimeUtil::TimeUnit::MINUTES:
      return GetTimeDividerString(GameTextID::MINUTES_AGO_TEXT, amount);
    case TimeUtil::TimeUnit::HOURS:
      return GetTimeDividerString(GameTextID::HOURS_AGO_TEXT, amount);
    case TimeUtil::TimeUnit::DAYS:
      return GetTimeDividerString(GameTextID::DAYS_AGO_TEXT, amount);
    case TimeUtil::TimeUnit::WEEKS:
      return GetTimeDividerString(GameTextID::WEEK_AGO_TEXT, amount);
    case TimeUtil::TimeUnit::MONTHS:
      return GetTimeDividerString(GameTextID::MONTHS_AGO_TEXT, amount);
    case TimeUtil::TimeUnit::YEARS:
      return GetTimeDividerString(GameTextID::YEARS_AGO_TEXT, amount);
  }
  // Reached when the unit matches none of the cases.
  return {};
}

std::string GameText::GetTimeDividerString(std::string_view pTextID, int32_t pTime) {
  std::string id(pTextID);
  if (pTime > 1) id += "_PLURAL";
  return FormatGet(id, pTime);
}

std::string GameText::GetOrdinalSuffix(int32_t pNumber) {
  if (pNumber < 1 || pNumber > 99) return "th";
  const int32_t tens = pNumber / 10;
  const int32_t last = pNumber % 10;
  // 11, 12 and 13 take "th" in spite of their last digit.
  if (tens == 1 || last < 1 || last > 3) return "th";
  return last == 1 ? "st" : (last == 2 ? "nd" : "rd");
}

std::string GameText::GetOrdinalNumberOf(int64_t pAmount) {
  // The last two digits settle the suffix: 111 leaves 11 and gets "th", 121 leaves 21 and gets
  // "st". A negative remainder also gets "th".
  return std::to_string(pAmount) + GetOrdinalSuffix(static_cast<int32_t>(pAmount % 100));
}

// Takes the largest symbol that still fits until nothing is left: 1994 becomes M, CM, XC, IV. The
// pairs must stay in descending order. Zero and negative numbers give an empty text, and 4000
// gives MMMM.
std::string GameText::GetRomanNumeral(int32_t pNumber) {
  static constexpr std::pair<const char*, int32_t> kSymbols[] = {
      {"M", 1000}, {"CM", 900}, {"D", 500}, {"CD", 400}, {"C", 100}, {"XC", 90}, {"L", 50},
      {"XL", 40},  {"X", 10},   {"IX", 9},  {"V", 5},    {"IV", 4},  {"I", 1}};
  std::string result;
  int32_t value = pNumber;
  for (const auto& [symbol, symbolValue] : kSymbols) {
    while (value >= symbolValue) {
      result += symbol;
      value -= symbolValue;
    }
  }
  return result;
}

std::string GameText::ConstructHeader(const std::vector<HeaderSegment>& pSegments) {
  std::vector<std::string> present;
  for (const auto& segment : pSegments) {
    // Skipped segments leave no trace, so the join below puts single spaces between the present
    // ones and none at the ends.
    if (segment.element == static_cast<int32_t>(HeaderElement::NONE) || !segment.object) continue;
    present.push_back(
        FormatGet(GameTextID::GetHeaderElementTextID(static_cast<HeaderElement>(segment.element)), *segment.object));
  }
  std::string header;
  for (std::size_t i = 0; i < present.size(); ++i) header += (i > 0 ? " " : "") + present[i];
  return header;
}

std::string GameText::GetAllianceHeader(std::string_view pTag, std::string_view pName) {
  return FormatGet(GameTextID::SQUAREBRACKETS_SYMBOL, std::string(pTag)) + " " + std::string(pName);
}

std::string GameText::GetLevelString(int32_t pLevel, bool pIsShort) {
  return Get(pIsShort ? GameTextID::LEVEL_SHORT_TEXT : GameTextID::LEVEL_FULL_TEXT, true) + " " +
         std::to_string(pLevel);
}

std::string GameText::GetOwnerStringOf(std::string_view pPlayerName, bool pIsSelf, bool pIsAlly,
                                       bool pIncludeOccupiedBy, bool pIncludeColour) {
  std::string text(pPlayerName);
  // The colour goes on before the occupied-by text, so it wraps the name alone and not the whole
  // sentence.
  if (pIncludeColour) text = FormatGet(GameTextID::GetOwnerColorID(pIsSelf, pIsAlly), text);
  if (pIncludeOccupiedBy) text = FormatGet(GameTextID::MAPTILE_OCCUPIED_BY_TEXT, text);
  return text;
}

// Any number other than 1 and 2 counts as the front position.
std::string GameText::GetPositionLetterFromNumber(int32_t pPosNumber) {
  if (pPosNumber == 2) return Get("RearPosAcronym", true);
  if (pPosNumber == 1) return Get("MiddlePosAcronym", true);
  return Get("FrontPosAcronym", true);
}

}  // namespace vyk::quillon
