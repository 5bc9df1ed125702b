#pragma once
// The composite formatter: .NET-style format strings with the invariant culture, on top of
// {fmt} and <charconv> (never the C or C++ locale, so a process locale with a decimal comma
// changes nothing).
//
//   StringFormat::Format("{0}/{1}", 3, 10)                 // "3/10"
//   StringFormat::Format("{0,-8}|{1,6:N2}", "ab", 1234.5)  // "ab      |1,234.50"
//   StringFormat::FormatNumber(3.14159, "00.00")           // "03.14"
//
// Format items: "{" index ["," alignment] [":" format] "}". A negative alignment pads on
// the right, a positive one on the left, with spaces; "{{" and "}}" are literal braces. A
// malformed format string (unclosed or stray brace, bad index or alignment, an index with no
// argument, an unknown standard format) throws FormatException; nothing is ever read out of
// bounds.
//
// Numeric formats (FormatNumber and the ":" part of an item):
//   - standard: "G"/"R"/"" (shortest text), "D[n]" (integers only), "N[n]" (group
//     separators, default 2 decimals), "F[n]" (default 2 decimals), "E[n]" (default 6),
//     "P[n]" (× 100, " %", default 2), "X[n]"/"x[n]" (integers only, two's complement
//     of the argument's own width).
//   - custom: '0' (digit or zero), '#' (digit if significant), '.', ',' (group separator
//     between digit placeholders, or scaling by 1000 right before the point/end), '%',
//     quoted literals, '\' escapes and up to three ';' sections (positive;negative;zero).
//
// Rounding: a fixed number of decimals ("F2", "N2", "P0", "0.00") rounds the exact binary
// value of the number, halves going away from zero. So 0.125 ("F2") gives "0.13" (0.125 is
// exact) and 1.005 gives "1.00" (the double is 1.00499999999999989...). This is what
// .NET Core 3.0 and later do; older runtimes first rounded to 15 digits.
//
// Shortest text ("G", "R", no format, and the text form of float and double values) is the
// shortest string that reads back as the same value, laid out as .NET Core 3.0+ does:
// scientific notation ("1E+15", "1.5E-05") when the decimal exponent is >= 15 (7 for
// float, or the digit count if larger) or < -5, "-0" for negative zero, "NaN", "Infinity",
// "-Infinity".
//
// Arguments: int32, int64 (and other integers), float, double, bool ("True"/"False"),
// strings and Value (core/Value.h; a null Value formats as the empty string, a number Value
// with its format, other kinds by their text form).

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace vyk::library {

class Value;

// A format string or a number text that does not follow the rules.
class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A numeric conversion whose result is outside the target's range.
class OverflowException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A conversion that is not defined between the two kinds of value.
class InvalidCastException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of the composite formatter. Holds a view of strings and Values: it must not
// outlive the argument it was made from (it lives for one Format call).
class FormatArg {
 public:
  enum class Kind : uint8_t { Int32, Int64, UInt64, Single, Double, Boolean, String, Value };

  FormatArg(bool v) : kind_(Kind::Boolean) { i64_ = v ? 1 : 0; }  // NOLINT
  template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
  FormatArg(I v) {  // NOLINT
    if constexpr (std::is_signed_v<I> && sizeof(I) <= 4) {
      kind_ = Kind::Int32;
      i64_ = v;
    } else if constexpr (!std::is_signed_v<I> && sizeof(I) < 4) {
      kind_ = Kind::Int32;
      i64_ = v;
    } else if constexpr (std::is_signed_v<I> || sizeof(I) < 8) {
      kind_ = Kind::Int64;
      i64_ = static_cast<int64_t>(v);
    } else {
      kind_ = Kind::UInt64;
      u64_ = v;
    }
  }
  FormatArg(float v) : kind_(Kind::Single) { f64_ = v; }                       // NOLINT
  FormatArg(double v) : kind_(Kind::Double) { f64_ = v; }                      // NOLINT
  FormatArg(std::string_view v) : kind_(Kind::String), str_(v) {}               // NOLINT
  FormatArg(const std::string& v) : kind_(Kind::String), str_(v) {}             // NOLINT
  FormatArg(const char* v) : kind_(Kind::String), str_(v ? v : "") {}           // NOLINT
  FormatArg(const Value& v) : kind_(Kind::Value), value_(&v) {}                 // NOLINT

  Kind GetKind() const { return kind_; }
  int64_t AsInt64() const { return i64_; }
  uint64_t AsUInt64() const { return u64_; }
  double AsDouble() const { return f64_; }
  std::string_view AsString() const { return str_; }
  const Value& AsValue() const { return *value_; }

 private:
  Kind kind_ = Kind::Int32;
  int64_t i64_ = 0;
  uint64_t u64_ = 0;
  double f64_ = 0;
  std::string_view str_;
  const Value* value_ = nullptr;
};

class StringFormat {
 public:
  // string.Format(CultureInfo.InvariantCulture, format, args...).
  template <class... A>
  static std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
      return FormatArgs(format, {});
    } else {
      const FormatArg list[] = {FormatArg(args)...};
      return FormatArgs(format, std::span<const FormatArg>(list, sizeof...(A)));
    }
  }
  static std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

  // One argument formatted with a standard or custom format (value.ToString(format)).
  static std::string FormatValue(const FormatArg& arg, std::string_view format);

  // Shortest round-trip text of a double / float (value.ToString() on .NET Core 3.0+).
  static std::string ToString(double value);
  static std::string ToString(float value);
};

// value.ToString(format, CultureInfo.InvariantCulture).
std::string FormatNumber(int32_t value, std::string_view format);
std::string FormatNumber(int64_t value, std::string_view format);
std::string FormatNumber(uint64_t value, std::string_view format);
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);

// Invariant-culture parsing, as int.Parse / long.Parse (optional white space, an optional
// leading sign, decimal digits), double.Parse / float.Parse (also a decimal point, an
// exponent and group separators in the integer part; "NaN", "Infinity", "-Infinity" in any
// letter case; values too large become infinities) and bool.Parse ("true"/"false" in any
// letter case, surrounding white space allowed). nullopt for text that does not parse; the
// integer parsers report an out-of-range number through `overflow` when given.
std::optional<int32_t> TryParseInt32(std::string_view text, bool* overflow = nullptr);
std::optional<int64_t> TryParseInt64(std::string_view text, bool* overflow = nullptr);
std::optional<double> TryParseDouble(std::string_view text);
std::optional<float> TryParseSingle(std::string_view text);
std::optional<bool> TryParseBoolean(std::string_view text);

}  // namespace vyk::library
