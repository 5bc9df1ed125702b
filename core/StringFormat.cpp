/*
 * Formats numbers and composite format strings as text, and parses text back into numbers and
 * booleans. A number to be formatted is wrapped in a NumberArg, and its format is classed by
 * ParseStandard as a standard letter format or a custom pattern. Both routes reduce finite values
 * to a DecimalNumber, round that digit string where the format limits it, and lay the digits out,
 * so rounding does not depend on binary arithmetic. FormatArgs walks a composite string and sends
 * its items down the same path. Parsing is separate: it trims and checks the text first, then
 * accumulates integers by hand and leaves floats to from_chars. Malformed formats throw
 * FormatException, while malformed input to the parsers gives nullopt.
 */
#include "core/StringFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/Utf16.h"
#include "core/Value.h"

namespace vyk::library {

namespace {

// Upper bound on a precision or field width: large enough for every real use, small enough
// that a hostile format string cannot ask for gigabytes.
constexpr int kMaxPrecision = 999;
// Also caps the argument index in FormatArgs. Both are checked after each digit, so the running
// values stay far below the range of int.
constexpr int kMaxWidth = 1'000'000;

// A decimal number: 0.d1 d2 d3 ... × 10^scale, digits without leading or trailing zeros
// (empty for zero).
struct DecimalNumber {
  // Kept apart from the digits, so it survives when rounding leaves zero. The layout code decides
  // whether such a zero still shows a minus.
  bool negative = false;
  std::string digits;
  // Position of the decimal point relative to the start of digits: 123.45 is "12345" with scale 3,
  // 0.05 is "5" with scale -1, and 1200 is "12" with scale 4.
  int scale = 0;

  bool IsZero() const { return digits.empty(); }
  // Restores the form without outer zeros. Dropping a leading zero moves the point, so scale falls
  // with it; dropping a trailing zero does not. For example "00120" with scale 3 becomes "12" with
  // scale 1, which is still 1.2. An all-zero string becomes empty with scale 0, which is what
  // IsZero and the layout code expect.
  void Normalize() {
    std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) {
      digits.clear();
      scale = 0;
      return;
    }
    digits.erase(0, lead);
    scale -= static_cast<int>(lead);
    digits.erase(digits.find_last_not_of('0') + 1);
  }
};

DecimalNumber FromUnsigned(uint64_t magnitude, bool negative) {
  DecimalNumber n;
  n.negative = negative;
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof(buf), magnitude);
  n.digits.assign(buf, r.ptr);
  // Must be taken before Normalize, which trims trailing zeros: 1200 has scale 4 although only
  // "12" remains.
  n.scale = static_cast<int>(n.digits.size());
  n.Normalize();
  return n;
}

DecimalNumber FromInt64(int64_t v) {
  // Negating in unsigned arithmetic is defined for the smallest int64_t too, whose magnitude 2^63
  // does not fit in int64_t.
  uint64_t magnitude = v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return FromUnsigned(magnitude, v < 0);
}

// Parses the output of std::to_chars in scientific form ("d.dddde+XX").
DecimalNumber FromScientific(std::string_view text, bool negative) {
  DecimalNumber n;
  n.negative = negative;
  std::size_t e = text.find('e');
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') n.digits.push_back(text[i]);
  }
  int exponent = 0;
  std::string_view exp_text = text.substr(e + 1);
  // from_chars accepts a leading minus for an integer but not a plus.
  if (!exp_text.empty() && exp_text[0] == '+') exp_text.remove_prefix(1);
  std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);
  // Scientific form has one digit before the point, while scale counts from before the first
  // digit. "1.25e-03" gives digits "125" and scale -2, that is 0.125 × 10^-2.
  n.scale = exponent + 1;
  n.Normalize();
  return n;
}

// Shortest digits that read back as the same value.
template <class F>
DecimalNumber ShortestDigits(F v) {
  // The type F matters: to_chars picks the fewest digits that identify the value within that type.
  // The float nearest 0.1 gives the single digit "1", but the same value widened to double would
  // need many more.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof(buf), std::fabs(v), std::chars_format::scientific);
  return FromScientific(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), std::signbit(v));
}

// Every digit of the exact binary value (a double has a finite decimal expansion).
DecimalNumber ExactDigits(double v) {
  // Finds how many decimals the value needs, then asks to_chars for exactly that many, so nothing
  // is rounded. For 0.375, frexp gives 0.75 and exponent -1; after the shifts bits is 3 and e is
  // -3, so three decimals are enough. The digits "0375" with scale 1 then normalize to "375" with
  // scale 0.
  double a = std::fabs(v);
  DecimalNumber n;
  n.negative = std::signbit(v);
  // Zero has no set bit, so the shifting loop below would never end for it.
  if (a == 0) return n;
  int exponent = 0;
  double mantissa = std::frexp(a, &exponent);  // a = mantissa * 2^exponent, mantissa in [0.5, 1)
  // A double has 53 significant bits, so scaling the mantissa by 2^53 gives an exact integer.
  auto bits = static_cast<uint64_t>(std::ldexp(mantissa, 53));
  int e = exponent - 53;
  while ((bits & 1) == 0) {
    bits >>= 1;
    ++e;
  }
  // a = bits * 2^e with bits odd: exactly max(0, -e) decimals.
  int decimals = e < 0 ? -e : 0;
  // The extra room covers the point and the integer part, which has at most 309 digits for a
  // double.
  std::string buf(static_cast<std::size_t>(decimals) + 400, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, decimals);
  std::string_view text(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
  std::size_t point = text.find('.');
  std::string_view int_part = text.substr(0, point);
  n.digits.assign(int_part);
  if (point != std::string_view::npos) n.digits.append(text.substr(point + 1));
  n.scale = static_cast<int>(int_part.size());
  n.Normalize();
  return n;
}

// Keeps `count` digits (counted from the start of the digit string; may be <= 0), rounding
// the rest half away from zero.
void RoundToDigitCount(DecimalNumber& n, int count) {
  // Nothing is cut when the count reaches past the stored digits. The zeros that a wider format
  // shows are supplied later by DigitAt.
  if (n.IsZero() || count >= static_cast<int>(n.digits.size())) return;
  // The cut lies at least one place to the left of the first digit, so the value is below a tenth
  // of the rounding unit and becomes zero. A count of 0 is different, because the first digit
  // itself can still round up to 1.
  if (count < 0) {
    n.digits.clear();
    n.scale = 0;
    return;
  }
  bool up = n.digits[static_cast<std::size_t>(count)] >= '5';
  n.digits.resize(static_cast<std::size_t>(count));
  if (up) {
    // Carries through trailing nines. Digits "9996" with scale 1 and count 3 turn into "000", then
    // a '1' is put in front and scale becomes 2, which reads as 10. With count 0 the loop does not
    // run and the same branch makes "1", so 0.5 rounds to 1.
    int i = count - 1;
    while (i >= 0 && n.digits[static_cast<std::size_t>(i)] == '9') {
      n.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++n.digits[static_cast<std::size_t>(i)];
    } else {
      n.digits.insert(n.digits.begin(), '1');
      ++n.scale;
    }
  }
  int scale = n.scale;
  n.Normalize();
  if (!n.IsZero()) n.scale = scale;  // Normalize only trims trailing zeros here
}

// Rounds to `decimals` digits after the point.
void RoundToDecimals(DecimalNumber& n, int decimals) { RoundToDigitCount(n, n.scale + decimals); }

// Digit at position i of the digit string, '0' outside it.
char DigitAt(const DecimalNumber& n, int i) {
  return i >= 0 && i < static_cast<int>(n.digits.size()) ? n.digits[static_cast<std::size_t>(i)] : '0';
}

// The integer digits of n ("0" for none) and `decimals` fraction digits.
void AppendFixed(std::string& out, const DecimalNumber& n, int decimals, bool group) {
  std::string int_digits;
  if (n.scale <= 0) {
    int_digits = "0";
  } else {
    for (int i = 0; i < n.scale; ++i) int_digits.push_back(DigitAt(n, i));
  }
  if (group) {
    std::size_t len = int_digits.size();
    for (std::size_t i = 0; i < len; ++i) {
      out.push_back(int_digits[i]);
      // Number of integer digits still to come; a comma goes wherever a multiple of three remains,
      // so 1234567 becomes 1,234,567.
      std::size_t rest = len - 1 - i;
      if (rest > 0 && rest % 3 == 0) out.push_back(',');
    }
  } else {
    out += int_digits;
  }
  if (decimals > 0) {
    out.push_back('.');
    for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(n, n.scale + i));
  }
}

void AppendExponent(std::string& out, int exponent, char symbol, int min_digits) {
  out.push_back(symbol);
  out.push_back(exponent < 0 ? '-' : '+');
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  // Pads the exponent only, after its sign: 5 with min_digits 3 gives "+005". Longer exponents are
  // written in full.
  if (static_cast<int>(digits.size()) < min_digits) out.append(static_cast<std::size_t>(min_digits) - digits.size(), '0');
  out += digits;
}

// The "G" layout: fixed when the exponent fits in max_digits, else d.dddE+XX.
std::string FormatGeneral(const DecimalNumber& n, int max_digits, char exp_symbol) {
  std::string out;
  if (n.negative) out.push_back('-');
  if (n.IsZero()) {
    out.push_back('0');
    return out;
  }
  int scale = n.scale;
  // The scientific exponent is scale - 1, so fixed layout reaches down to exponent -4: 0.0001 has
  // scale -3 and stays fixed, while 0.00001 has scale -4 and becomes 1E-05.
  if (scale > max_digits || scale < -3) {
    out.push_back(n.digits[0]);
    if (n.digits.size() > 1) {
      out.push_back('.');
      out.append(n.digits, 1);
    }
    AppendExponent(out, scale - 1, exp_symbol, 2);
    return out;
  }
  if (scale <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-scale), '0');
    out += n.digits;
    return out;
  }
  // Integer digits that were trimmed as trailing zeros come back here through DigitAt, so "12"
  // with scale 4 prints 1200.
  for (int i = 0; i < scale; ++i) out.push_back(DigitAt(n, i));
  if (static_cast<int>(n.digits.size()) > scale) {
    out.push_back('.');
    out.append(n.digits, static_cast<std::size_t>(scale));
  }
  return out;
}

// The argument as a decimal number, for the formats that need one.
enum class NumberKind { Int32, Int64, UInt64, Single, Double };
// The kind says which field holds the value: i for Int32 and Int64, u for UInt64, d for Single and
// Double. A float widens to double without loss, but its kind has to be kept because the shortest
// digits and the custom-format precision differ between the two.
struct NumberArg {
  NumberKind kind;
  int64_t i = 0;
  uint64_t u = 0;
  double d = 0;
  bool IsFloating() const { return kind == NumberKind::Single || kind == NumberKind::Double; }
};

DecimalNumber IntegerDigits(const NumberArg& a) {
  return a.kind == NumberKind::UInt64 ? FromUnsigned(a.u, false) : FromInt64(a.i);
}

std::string NonFinite(double d) {
  if (std::isnan(d)) return "NaN";
  return d < 0 ? "-Infinity" : "Infinity";
}

std::string Shortest(const NumberArg& a) {
  // With the largest int as the limit, integers are written out in full and never switch to an
  // exponent.
  if (!a.IsFloating()) return FormatGeneral(IntegerDigits(a), std::numeric_limits<int>::max(), 'E');
  if (!std::isfinite(a.d)) return NonFinite(a.d);
  if (a.kind == NumberKind::Single) {
    DecimalNumber n = ShortestDigits(static_cast<float>(a.d));
    // The limit is at least 7 digits here and 15 for double, and grows when the shortest form
    // needs more. A double of 1E+15 has one digit and scale 16, which is over 15, so it prints
    // with an exponent, while 1E+14 prints in full.
    return FormatGeneral(n, std::max(static_cast<int>(n.digits.size()), 7), 'E');
  }
  DecimalNumber n = ShortestDigits(a.d);
  return FormatGeneral(n, std::max(static_cast<int>(n.digits.size()), 15), 'E');
}

DecimalNumber Exact(const NumberArg& a) { return a.IsFloating() ? ExactDigits(a.d) : IntegerDigits(a); }

// A precision of -1 means none was given, and each letter then applies its own default. Rounding
// works on the exact digits, not the shortest ones, so F2 of the double written 1.005 gives 1.00,
// because the stored value lies slightly below 1.005.
std::string FormatStandard(const NumberArg& a, char letter, int precision) {
  char upper = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
  // Must come before the switch, since Exact cannot take digits from an infinity or a NaN. D and X
  // are for integers only and throw here as they do for finite floating values.
  if (a.IsFloating() && !std::isfinite(a.d)) {
    if (upper == 'D' || upper == 'X') throw FormatException("Format specifier was invalid.");
    return NonFinite(a.d);
  }
  switch (upper) {
    case 'G':
    case 'R': {
      if (precision <= 0 || upper == 'R') return Shortest(a);
      DecimalNumber n = Exact(a);
      RoundToDigitCount(n, precision);
      return FormatGeneral(n, precision, letter == 'g' ? 'e' : 'E');
    }
    case 'D': {
      if (a.IsFloating()) throw FormatException("Format specifier was invalid.");
      DecimalNumber n = IntegerDigits(a);
      std::string digits = n.IsZero() ? "0" : std::string();
      // Runs up to scale rather than to the number of stored digits, to restore trimmed zeros.
      // Zero has scale 0 and gets its single digit from the line above.
      for (int i = 0; i < n.scale; ++i) digits.push_back(DigitAt(n, i));
      std::string out = n.negative ? "-" : "";
      // The precision counts digits without the sign, so -5 with D3 is -005.
      if (precision > static_cast<int>(digits.size())) out.append(static_cast<std::size_t>(precision) - digits.size(), '0');
      return out + digits;
    }
    case 'X': {
      if (a.IsFloating()) throw FormatException("Format specifier was invalid.");
      uint64_t bits = a.kind == NumberKind::UInt64 ? a.u : static_cast<uint64_t>(a.i);
      // The value was sign-extended to 64 bits; the mask keeps the low 32, so an Int32 of -1
      // prints eight F digits instead of sixteen.
      if (a.kind == NumberKind::Int32) bits &= 0xFFFFFFFFULL;
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof(buf), bits, 16);
      std::string digits(buf, r.ptr);
      if (letter == 'X') {
        for (char& c : digits) c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
      }
      if (precision > static_cast<int>(digits.size())) digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
      return digits;
    }
    case 'F':
    case 'N': {
      int decimals = precision < 0 ? 2 : precision;
      DecimalNumber n = Exact(a);
      RoundToDecimals(n, decimals);
      // The sign flag outlives the rounding, so -0.001 with F2 prints -0.00. Custom formats
      // differ: they drop the minus from a shown zero.
      std::string out = n.negative ? "-" : "";
      AppendFixed(out, n, decimals, upper == 'N');
      return out;
    }
    case 'P': {
      int decimals = precision < 0 ? 2 : precision;
      DecimalNumber n = Exact(a);
      // Multiplies by 100 by moving the point, which adds no rounding error: 0.125 goes from scale
      // 0 to 2 and prints 12.50 %. Zero must keep scale 0, or it would be laid out with two
      // integer digits.
      if (!n.IsZero()) n.scale += 2;
      RoundToDecimals(n, decimals);
      std::string out = n.negative ? "-" : "";
      AppendFixed(out, n, decimals, true);
      return out + " %";
    }
    case 'E': {
      int decimals = precision < 0 ? 6 : precision;
      DecimalNumber n = Exact(a);
      // One digit stands before the point, hence the extra digit. 12345 with E2 is cut to "123"
      // with scale 5 and prints 1.23E+004.
      RoundToDigitCount(n, decimals + 1);
      std::string out = n.negative ? "-" : "";
      out.push_back(DigitAt(n, 0));
      if (decimals > 0) {
        out.push_back('.');
        for (int i = 1; i <= decimals; ++i) out.push_back(DigitAt(n, i));
      }
      // Zero has scale 0, which would otherwise give an exponent of -1.
      AppendExponent(out, n.IsZero() ? 0 : n.scale - 1, letter == 'e' ? 'e' : 'E', 3);
      return out;
    }
    default:
      throw FormatException(std::string("Format specifier '") + letter + "' is not supported.");
  }
}

// A custom numeric format section: placeholders '0' and '#', '.', ',', '%', literals.
std::vector<std::string> SplitSections(std::string_view format) {
  std::vector<std::string> sections(1);
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '\\' && i + 1 < format.size()) {
      sections.back().push_back(c);
      sections.back().push_back(format[++i]);
    } else if (c == '\'' || c == '"') {
      std::size_t close = format.find(c, i + 1);
      // Later code depends on this check: Scan and Render look for the closing quote without
      // testing whether it was found.
      if (close == std::string_view::npos) throw FormatException("Unterminated quoted string in format.");
      sections.back().append(format.substr(i, close - i + 1));
      i = close;
    } else if (c == ';') {
      if (sections.size() == 3) break;  // further sections are ignored
      sections.emplace_back();
    } else {
      sections.back().push_back(c);
    }
  }
  return sections;
}

struct SectionInfo {
  int int_placeholders = 0;      // '0'/'#' before the point
  int first_zero = -1;           // index among integer placeholders of the first '0'
  int decimal_placeholders = 0;  // '0'/'#' after the point
  int last_decimal_zero = 0;     // 1-based index of the last '0' after the point
  bool grouping = false;
  int scale_shift = 0;  // powers of ten: +2 per '%', +3 per permille, -3 per scaling comma
  bool has_point = false;
};

// Measures a section before any digit is placed, since the scaling and the number of decimals must
// be known for rounding. It must skip the same escapes and quotes as Render, or the placeholder
// counts would not match what Render meets.
SectionInfo Scan(std::string_view s) {
  SectionInfo info;
  bool after_point = false;
  int pending_commas = 0;  // commas after the last integer placeholder
  bool seen_digit = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '\\') {
      ++i;
      continue;
    }
    if (c == '\'' || c == '"') {
      i = s.find(c, i + 1);
      continue;
    }
    if (c == '0' || c == '#') {
      if (after_point) {
        ++info.decimal_placeholders;
        if (c == '0') info.last_decimal_zero = info.decimal_placeholders;
      } else {
        // A comma means grouping only when an integer placeholder stands on both sides of it.
        // "#,##0" turns grouping on, whereas the commas in "0,," are still pending at the end and
        // divide by a million.
        if (pending_commas > 0 && seen_digit) info.grouping = true;
        pending_commas = 0;
        if (c == '0' && info.first_zero < 0) info.first_zero = info.int_placeholders;
        ++info.int_placeholders;
        seen_digit = true;
      }
    } else if (c == '.') {
      if (!after_point) {
        after_point = true;
        info.has_point = true;
        // Commas directly before the point scale down by a thousand each, as do those at the end
        // of a section without a point, handled after the loop.
        info.scale_shift -= 3 * pending_commas;
        pending_commas = 0;
      }
    } else if (c == ',') {
      if (!after_point && seen_digit) ++pending_commas;
    } else if (c == '%') {
      info.scale_shift += 2;
    } else if (static_cast<unsigned char>(c) == 0xE2 && i + 2 < s.size() &&
               static_cast<unsigned char>(s[i + 1]) == 0x80 && static_cast<unsigned char>(s[i + 2]) == 0xB0) {
      info.scale_shift += 3;  // per mille sign
      i += 2;
    } else if ((c == 'E' || c == 'e') && i + 1 < s.size() &&
               (s[i + 1] == '0' || ((s[i + 1] == '+' || s[i + 1] == '-') && i + 2 < s.size() && s[i + 2] == '0'))) {
      throw FormatException("Scientific notation in custom numeric formats is not supported.");
    }
  }
  if (!after_point) info.scale_shift -= 3 * pending_commas;
  return info;
}

// Lays the rounded number out along the section.
std::string Render(std::string_view s, const SectionInfo& info, const DecimalNumber& n, bool sign) {
  std::string out;
  if (sign) out.push_back('-');
  // Integer digits of the number (without leading zeros).
  std::string int_digits;
  for (int i = 0; i < n.scale; ++i) int_digits.push_back(DigitAt(n, i));
  const int total_int = static_cast<int>(int_digits.size());
  // Digits that the integer placeholders show: all of the number's, padded with zeros up
  // to the first '0' placeholder.
  int shown = total_int;
  // A zero placeholder forces itself and all integer placeholders to its right to show. With "#00"
  // first_zero is 1 of 3, so at least two digits are shown and 5 gives 05; with "#" alone a zero
  // shows nothing.
  if (info.first_zero >= 0) shown = std::max(shown, info.int_placeholders - info.first_zero);
  std::string shown_digits = std::string(static_cast<std::size_t>(shown - total_int), '0') + int_digits;
  int next_digit = 0;  // index into shown_digits
  int placeholder = 0;
  bool after_point = false;
  int decimal_index = 0;
  bool point_pending = false;
  // Grouping counts the digits still to be shown, not the placeholders, so padded zeros are
  // grouped as well: 5 with "0,000" gives 0,005.
  auto emit_int_digit = [&](char d) {
    out.push_back(d);
    ++next_digit;
    int rest = shown - next_digit;
    if (info.grouping && rest > 0 && rest % 3 == 0) out.push_back(',');
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '0' || c == '#') {
      if (!after_point) {
        // The k-th placeholder from the right shows the k-th digit from the right; the
        // first placeholder also shows every digit beyond the placeholders.
        int from_right = info.int_placeholders - 1 - placeholder;
        // With "##-##" and 12345 there are four placeholders, so the first one writes 1 and 2, the
        // next writes 3, and the literal falls before the last two digits: 123-45.
        if (placeholder == 0) {
          while (shown - next_digit > from_right + 1) emit_int_digit(shown_digits[static_cast<std::size_t>(next_digit)]);
        }
        if (shown - next_digit == from_right + 1) emit_int_digit(shown_digits[static_cast<std::size_t>(next_digit)]);
        ++placeholder;
      } else {
        ++decimal_index;
        int pos = n.scale + decimal_index - 1;
        bool has_digit = pos >= 0 && pos < static_cast<int>(n.digits.size());
        if (has_digit || decimal_index <= info.last_decimal_zero) {
          if (point_pending) {
            out.push_back('.');
            point_pending = false;
          }
          out.push_back(DigitAt(n, pos));
        }
      }
      continue;
    }
    if (c == '.' && !after_point) {
      // Integer placeholders may be absent ("#.##" of 0.5 shows ".5").
      after_point = true;
      // The point is held back until a decimal digit is really written, so 5 with "0.##" gives 5
      // with no bare point.
      point_pending = true;
      continue;
    }
    // Commas have done their work in Scan, as grouping or scaling, and are not printed themselves.
    if (c == ',') continue;
    if (c == '\\' && i + 1 < s.size()) {
      out.push_back(s[++i]);
      continue;
    }
    if (c == '\'' || c == '"') {
      std::size_t close = s.find(c, i + 1);
      out.append(s.substr(i + 1, close - i - 1));
      i = close;
      continue;
    }
    out.push_back(c);
  }
  return out;
}

// Picks a section, scales and rounds the number for it, and may pick again: a value that rounds to
// zero moves to the third section if there is a non-empty one.
std::string FormatCustom(const NumberArg& a, std::string_view format) {
  if (a.IsFloating() && !std::isfinite(a.d)) return NonFinite(a.d);
  std::vector<std::string> sections = SplitSections(format);
  DecimalNumber number;
  if (a.IsFloating()) {
    // Floating values are first rounded to 15 significant digits (7 for float), as the
    // runtime does for custom formats.
    number = ExactDigits(a.d);
    // This can change the result compared with the standard formats. The double written 1.005 is
    // stored slightly below that; 15 digits bring it back to 1.005, so "0.00" gives 1.01 where F2
    // gives 1.00.
    RoundToDigitCount(number, a.kind == NumberKind::Single ? 7 : 15);
  } else {
    number = IntegerDigits(a);
  }
  // Takes the number by value, since a second section may scale and round it differently and has
  // to start from the unrounded digits. The shift comes before the rounding: 0.125 with "0%"
  // becomes 12.5 and then 13%.
  auto round_for = [&](const std::string& section, DecimalNumber n, SectionInfo& info) {
    info = Scan(section);
    if (!n.IsZero()) n.scale += info.scale_shift;
    RoundToDecimals(n, info.decimal_placeholders);
    return n;
  };
  std::size_t index = 0;
  // An empty second section is ignored, so a negative number then uses the first one and gets its
  // automatic minus.
  if (number.negative && !number.IsZero() && sections.size() >= 2 && !sections[1].empty()) index = 1;
  if (number.IsZero() && sections.size() >= 3 && !sections[2].empty()) index = 2;
  SectionInfo info;
  DecimalNumber rounded = round_for(sections[index], number, info);
  if (rounded.IsZero() && index != 2 && sections.size() >= 3 && !sections[2].empty()) {
    index = 2;
    rounded = round_for(sections[index], number, info);
  }
  // The minus sign comes from the format itself in a negative section, and is dropped when
  // the shown number is zero.
  bool sign = index == 0 && number.negative && !rounded.IsZero();
  return Render(sections[index], info, rounded, sign);
}

// Standard when one letter followed by at most nine digits; custom otherwise.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
  if (format.empty()) {
    letter = 'G';
    precision = -1;
    return true;
  }
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  std::string_view rest = format.substr(1);
  // Nine digits always fit in int, so the conversion below cannot overflow. A longer run makes the
  // text a custom pattern.
  if (rest.size() > 9) return false;
  for (char d : rest) {
    if (d < '0' || d > '9') return false;
  }
  letter = c;
  precision = -1;
  if (!rest.empty()) std::from_chars(rest.data(), rest.data() + rest.size(), precision);
  if (precision > kMaxPrecision) throw FormatException("Precision is out of range.");
  return true;
}

std::string FormatNumberArg(const NumberArg& a, std::string_view format) {
  char letter = 'G';
  int precision = -1;
  if (ParseStandard(format, letter, precision)) return FormatStandard(a, letter, precision);
  return FormatCustom(a, format);
}

NumberArg MakeInt32(int32_t v) { return NumberArg{NumberKind::Int32, v, 0, 0}; }
NumberArg MakeInt64(int64_t v) { return NumberArg{NumberKind::Int64, v, 0, 0}; }

// A positive width aligns to the right, a negative one to the left. The text is measured with
// Utf16Length rather than in bytes, and text that is already wide enough is appended whole, never
// cut.
void AppendAligned(std::string& out, std::string_view text, int width) {
  std::size_t len = Utf16Length(text);
  std::size_t target = static_cast<std::size_t>(width < 0 ? -width : width);
  std::size_t pad = len < target ? target - len : 0;
  if (width > 0) out.append(pad, ' ');
  out.append(text);
  if (width < 0) out.append(pad, ' ');
}

std::string FormatValueArg(const Value& v, std::string_view format) {
  switch (v.GetKind()) {
    case Value::Kind::Null:
      return {};
    case Value::Kind::Int32:
      return FormatNumberArg(MakeInt32(*v.GetIf<int32_t>()), format);
    case Value::Kind::Int64:
      return FormatNumberArg(MakeInt64(*v.GetIf<int64_t>()), format);
    case Value::Kind::Single:
      return FormatNumberArg(NumberArg{NumberKind::Single, 0, 0, *v.GetIf<float>()}, format);
    case Value::Kind::Double:
      return FormatNumberArg(NumberArg{NumberKind::Double, 0, 0, *v.GetIf<double>()}, format);
    case Value::Kind::Enum: {
      const EnumValue& e = *v.GetIf<EnumValue>();
      // Only D or d asks for the number of an enum; any other format is ignored in favour of its
      // display text.
      if (format == "D" || format == "d") return std::to_string(e.number);
      return v.ToDisplayString();
    }
    default:
      return v.ToDisplayString();
  }
}

}  // namespace

// Numeric kinds go to the shared number formatter. Booleans and strings ignore the format, so even
// a malformed one does not throw for them.
std::string StringFormat::FormatValue(const FormatArg& arg, std::string_view format) {
  switch (arg.GetKind()) {
    case FormatArg::Kind::Int32:
      return FormatNumberArg(MakeInt32(static_cast<int32_t>(arg.AsInt64())), format);
    case FormatArg::Kind::Int64:
      return FormatNumberArg(MakeInt64(arg.AsInt64()), format);
    case FormatArg::Kind::UInt64:
      return FormatNumberArg(NumberArg{NumberKind::UInt64, 0, arg.AsUInt64(), 0}, format);
    case FormatArg::Kind::Single:
      return FormatNumberArg(NumberArg{NumberKind::Single, 0, 0, arg.AsDouble()}, format);
    case FormatArg::Kind::Double:
      return FormatNumberArg(NumberArg{NumberKind::Double, 0, 0, arg.AsDouble()}, format);
    case FormatArg::Kind::Boolean:
      return arg.AsInt64() != 0 ? "True" : "False";
    case FormatArg::Kind::String:
      return std::string(arg.AsString());
    case FormatArg::Kind::Value:
      return FormatValueArg(arg.AsValue(), format);
  }
  return {};
}

// Copies literal runs and replaces items of the form {index,width:format}. For example "{0,-8:F2}"
// with 3.14159 gives 3.14 followed by four spaces. Doubled braces stand for one brace in literal
// text.
std::string StringFormat::FormatArgs(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  const std::size_t size = format.size();
  std::size_t pos = 0;
  // Always throws, so control does not come back after a call and the code below each check may
  // rely on it.
  auto fail = [](const char* what) -> void { throw FormatException(std::string("Input string was not in a correct format: ") + what); };
  auto skip_spaces = [&] {
    while (pos < size && format[pos] == ' ') ++pos;
  };
  while (pos < size) {
    char c = format[pos];
    if (c == '}') {
      if (pos + 1 < size && format[pos + 1] == '}') {
        out.push_back('}');
        pos += 2;
        continue;
      }
      fail("unmatched '}'");
    }
    if (c != '{') {
      std::size_t next = format.find_first_of("{}", pos);
      if (next == std::string_view::npos) next = size;
      out.append(format.substr(pos, next - pos));
      pos = next;
      continue;
    }
    if (pos + 1 < size && format[pos + 1] == '{') {
      out.push_back('{');
      pos += 2;
      continue;
    }
    // A format item.
    ++pos;
    if (pos >= size || format[pos] < '0' || format[pos] > '9') fail("expected an argument index");
    long index = 0;
    while (pos < size && format[pos] >= '0' && format[pos] <= '9') {
      index = index * 10 + (format[pos] - '0');
      if (index > kMaxWidth) fail("argument index too large");
      ++pos;
    }
    skip_spaces();
    int width = 0;
    if (pos < size && format[pos] == ',') {
      ++pos;
      skip_spaces();
      bool left = false;
      if (pos < size && format[pos] == '-') {
        left = true;
        ++pos;
      }
      if (pos >= size || format[pos] < '0' || format[pos] > '9') fail("expected an alignment");
      while (pos < size && format[pos] >= '0' && format[pos] <= '9') {
        width = width * 10 + (format[pos] - '0');
        if (width > kMaxWidth) fail("alignment too large");
        ++pos;
      }
      if (left) width = -width;
      skip_spaces();
    }
    std::string_view item_format;
    if (pos < size && format[pos] == ':') {
      ++pos;
      std::size_t start = pos;
      // The format text runs to the first '}', even inside quotes, so an item's format cannot
      // contain a brace.
      while (pos < size && format[pos] != '}') {
        if (format[pos] == '{') fail("'{' inside a format specifier");
        ++pos;
      }
      item_format = format.substr(start, pos - start);
    }
    if (pos >= size || format[pos] != '}') fail("unclosed format item");
    ++pos;
    // Tested once the item is fully read, so a malformed item reports its syntax error before a
    // missing argument.
    if (index >= static_cast<long>(args.size())) {
      throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    }
    std::string text = FormatValue(args[static_cast<std::size_t>(index)], item_format);
    if (width == 0) {
      out += text;
    } else {
      AppendAligned(out, text, width);
    }
  }
  return out;
}

std::string StringFormat::ToString(double value) { return Shortest(NumberArg{NumberKind::Double, 0, 0, value}); }
std::string StringFormat::ToString(float value) { return Shortest(NumberArg{NumberKind::Single, 0, 0, value}); }

std::string FormatNumber(int32_t value, std::string_view format) { return FormatNumberArg(MakeInt32(value), format); }
std::string FormatNumber(int64_t value, std::string_view format) { return FormatNumberArg(MakeInt64(value), format); }
std::string FormatNumber(uint64_t value, std::string_view format) {
  return FormatNumberArg(NumberArg{NumberKind::UInt64, 0, value, 0}, format);
}
std::string FormatNumber(double value, std::string_view format) {
  return FormatNumberArg(NumberArg{NumberKind::Double, 0, 0, value}, format);
}
std::string FormatNumber(float value, std::string_view format) {
  return FormatNumberArg(NumberArg{NumberKind::Single, 0, 0, value}, format);
}

// ---- Parsing -------------------------------------------------------------------------

namespace {

bool IsParseSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Trailing NUL characters are removed along with white space, but leading ones are not and make
// the text invalid.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsParseSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && (IsParseSpace(text.back()) || text.back() == '\0')) text.remove_suffix(1);
  return text;
}

// Sign and magnitude of an integer text; false when it is not one.
bool ParseIntegerText(std::string_view text, bool& negative, uint64_t& magnitude, bool& too_big) {
  text = Trim(text);
  negative = false;
  too_big = false;
  magnitude = 0;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    unsigned digit = static_cast<unsigned>(c - '0');
    // Tests whether magnitude * 10 + digit would exceed uint64_t without computing it. The loop
    // goes on after an overflow so that a later non-digit still makes the text invalid.
    if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
      too_big = true;
    } else if (!too_big) {
      magnitude = magnitude * 10 + digit;
    }
  }
  return true;
}

template <class I>
std::optional<I> ParseSigned(std::string_view text, bool* overflow) {
  if (overflow != nullptr) *overflow = false;
  bool negative = false;
  bool too_big = false;
  uint64_t magnitude = 0;
  if (!ParseIntegerText(text, negative, magnitude, too_big)) return std::nullopt;
  const uint64_t max_positive = static_cast<uint64_t>(std::numeric_limits<I>::max());
  // The negative range reaches one further than the positive: 2147483648 is accepted for int32_t
  // only after a minus.
  const uint64_t limit = negative ? max_positive + 1 : max_positive;
  if (too_big || magnitude > limit) {
    if (overflow != nullptr) *overflow = true;
    return std::nullopt;
  }
  // Subtracting 1 first keeps the smallest int64_t in range: its magnitude 2^63 becomes 2^63 - 1,
  // is negated, and then lowered by 1. For "-0" the subtraction wraps to a value that converts to
  // -1, and the result is again 0.
  if (negative) return static_cast<I>(-static_cast<int64_t>(magnitude - 1) - 1);
  return static_cast<I>(magnitude);
}

// Checks the invariant float grammar and returns the text from_chars can read, or nullopt.
// `special` receives NaN/infinity texts.
std::optional<std::string> CleanFloatText(std::string_view text, std::optional<double>& special, int& magnitude_hint) {
  text = Trim(text);
  special.reset();
  bool negative = false;
  std::string_view body = text;
  if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (EqualsIgnoreCaseAscii(body, "Infinity") || body == "\xE2\x88\x9E") {
    special = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return std::nullopt;
  }
  if (EqualsIgnoreCaseAscii(text, "NaN")) {
    special = std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
  }
  std::string clean;
  // A leading plus is dropped because from_chars does not accept one, and group commas are left
  // out for the same reason.
  if (negative) clean.push_back('-');
  std::size_t i = 0;
  int int_digits = 0;
  int frac_digits = 0;
  int leading_zeros = 0;  // zeros before the first significant digit
  bool significant = false;
  int first_significant_pos = 0;  // decimal position of the first significant digit
  for (; i < body.size(); ++i) {
    char c = body[i];
    if (c >= '0' && c <= '9') {
      clean.push_back(c);
      if (c != '0' && !significant) {
        significant = true;
        first_significant_pos = int_digits;
      }
      ++int_digits;
    } else if (c == ',' && int_digits > 0) {
      // group separators are allowed anywhere after the first integer digit
    } else {
      break;
    }
  }
  if (i < body.size() && body[i] == '.') {
    clean.push_back('.');
    ++i;
    for (; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i) {
      clean.push_back(body[i]);
      if (body[i] != '0' && !significant) {
        significant = true;
        // Negative positions count places after the point, so the first decimal is -1. That keeps
        // them distinct from integer positions, which start at 0.
        first_significant_pos = -(frac_digits + 1);
      }
      if (!significant) ++leading_zeros;
      ++frac_digits;
    }
  }
  if (int_digits + frac_digits == 0) return std::nullopt;
  int exponent = 0;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    std::size_t j = i + 1;
    bool exp_negative = false;
    if (j < body.size() && (body[j] == '+' || body[j] == '-')) {
      exp_negative = body[j] == '-';
      ++j;
    }
    if (j >= body.size() || body[j] < '0' || body[j] > '9') return std::nullopt;
    long value = 0;
    for (; j < body.size() && body[j] >= '0' && body[j] <= '9'; ++j) {
      // Stops growing once the value has six digits, which prevents overflow and is still far
      // outside the range of double for ordinary digit strings.
      if (value < 100000) value = value * 10 + (body[j] - '0');
    }
    exponent = static_cast<int>(exp_negative ? -value : value);
    clean.push_back('e');
    clean += std::to_string(exponent);
    i = j;
  }
  if (i != body.size()) return std::nullopt;
  magnitude_hint = significant ? (first_significant_pos >= 0 ? int_digits - first_significant_pos : first_significant_pos + 1) + exponent : 0;
  // A text of zeros must never be taken for one that is too large, whatever its exponent.
  if (!significant) magnitude_hint = std::numeric_limits<int>::min();
  return clean;
}

template <class F>
std::optional<F> ParseFloat(std::string_view text) {
  std::optional<double> special;
  int magnitude = 0;
  std::optional<std::string> clean = CleanFloatText(text, special, magnitude);
  // Has to be tested before clean, which is nullopt both for special texts and for invalid ones.
  if (special) return static_cast<F>(*special);
  if (!clean) return std::nullopt;
  F value = 0;
  const char* begin = clean->data();
  const char* end = begin + clean->size();
  auto r = std::from_chars(begin, end, value, std::chars_format::general);
  bool negative = (*clean)[0] == '-';
  // from_chars gives the same error for too large and too small values and leaves value unchanged,
  // so the hint decides: "1e400" has 401 and becomes infinity, "1e-400" has -399 and becomes zero.
  if (r.ec == std::errc::result_out_of_range) {
    // Too large becomes an infinity; too small becomes a zero of the same sign.
    if (magnitude > 0) {
      value = std::numeric_limits<F>::infinity();
    } else {
      value = 0;
    }
    return negative ? -value : value;
  }
  // The whole cleaned text must be consumed; a partial read counts as a failure.
  if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int32_t> TryParseInt32(std::string_view text, bool* overflow) { return ParseSigned<int32_t>(text, overflow); }
std::optional<int64_t> TryParseInt64(std::string_view text, bool* overflow) { return ParseSigned<int64_t>(text, overflow); }
std::optional<double> TryParseDouble(std::string_view text) { return ParseFloat<double>(text); }
std::optional<float> TryParseSingle(std::string_view text) { return ParseFloat<float>(text); }

// Accepts the two words in any letter case with surrounding space. Numbers such as 1 and 0 give
// nullopt.
std::optional<bool> TryParseBoolean(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoreCaseAscii(text, "true")) return true;
  if (EqualsIgnoreCaseAscii(text, "false")) return false;
  return std::nullopt;
}

}  // namespace vyk::library
