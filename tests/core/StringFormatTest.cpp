/*
 * Pins the exact text that composite formatting, number formatting and shortest round-trip output
 * produce, and what the invariant parsers accept. Composite items go through StringFormat::Format,
 * single numbers through FormatNumber, and format-free text through StringFormat::ToString; the
 * same rounding and grouping rules are expected from whichever entry point is used. Bad format
 * strings must throw FormatException, while bad input to the parsers gives an empty optional. The
 * last test swaps the process-wide locale and has to put it back, since other tests in the binary
 * share it.
 */
#include "core/StringFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

#include "core/Value.h"

namespace vyk::library {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Expected texts below were worked out by hand from the formatting rules; the rounding
// cases were checked against Python's decimal module on the exact binary values
// (Decimal(x).quantize(..., ROUND_HALF_UP)) and the shortest forms against repr().

TEST(StringFormatTest, CompositeItems) {
  EXPECT_EQ(StringFormat::Format("{0}/{1}", 3, 10), "3/10");
  EXPECT_EQ(StringFormat::Format("{1}{0}{1}", "a", "b"), "bab");
  EXPECT_EQ(StringFormat::Format("[{0}]", "x"), "[x]");
  EXPECT_EQ(StringFormat::Format("no items"), "no items");
  // Doubled braces are literals and are read left to right: "{{" gives "{", then {0} gives 7, then
  // "}}" gives "}".
  EXPECT_EQ(StringFormat::Format("{{{0}}}", 7), "{7}");
  // With both braces doubled there is no item left, so this succeeds without arguments; a real {0}
  // with no arguments throws.
  EXPECT_EQ(StringFormat::Format("{{0}}"), "{0}");
  // A negative alignment pads on the right and a positive one on the left. The width is a minimum
  // for the whole item: "ab" takes 2 of 8 places and gets 6 spaces.
  EXPECT_EQ(StringFormat::Format("{0,-8}|", "ab"), "ab      |");
  EXPECT_EQ(StringFormat::Format("{0,6}|", "ab"), "    ab|");
  EXPECT_EQ(StringFormat::Format("{0,2}|", "abcd"), "abcd|") << "never truncates";
  // Alignment and format belong to each item separately: ten characters are padded to 32, and the
  // next item starts directly after them.
  EXPECT_EQ(StringFormat::Format("{0,-32}{1:00.00}", "file.bytes", 3.14159),
            "file.bytes                      03.14");
  EXPECT_EQ(StringFormat::Format("{0 , 4 :D2}", 5), "  05") << "spaces around the alignment";
  // Alignment counts UTF-16 units: "é" is one, "😀" two.
  EXPECT_EQ(StringFormat::Format("{0,3}", "\xC3\xA9"), "  \xC3\xA9");
  EXPECT_EQ(StringFormat::Format("{0,3}", "\xF0\x9F\x98\x80"), " \xF0\x9F\x98\x80");
  // The int64_t argument lies outside the 32-bit range, so this also shows that a wide integer is
  // not narrowed on its way into the text.
  EXPECT_EQ(StringFormat::Format("{0} {1} {2}", true, false, int64_t{-9000000000}), "True False -9000000000");
  EXPECT_EQ(StringFormat::Format("{0}", 0.1F), "0.1") << "a float prints as a float, not as its double";
  EXPECT_EQ(StringFormat::Format("{0}", std::string("s")), "s");
  EXPECT_EQ(StringFormat::Format("{0:N0}", "text"), "text") << "strings ignore the format";
}

TEST(StringFormatTest, ValueArguments) {
  // A null Value counts as an argument that prints as empty text. It does not shift the others or
  // throw.
  EXPECT_EQ(StringFormat::Format("{0}|{1}|{2}", Value(), Value(int64_t{42}), Value("t")), "|42|t");
  EXPECT_EQ(StringFormat::Format("{0:N2}", Value(1234.5)), "1,234.50");
  EXPECT_EQ(StringFormat::Format("{0:D3}", Value(7)), "007");
  EXPECT_EQ(StringFormat::Format("{0}", Value(true)), "True");
  enum class Color { Red = 2 };
  Value red = Value::FromEnum(Color::Red, "Red");
  // An enum carries both its name and its number: without a format the name is printed, and "D"
  // selects the number.
  EXPECT_EQ(StringFormat::Format("{0}/{0:D}", red), "Red/2");
  EXPECT_EQ(StringFormat::Format("{0}", Value::NewDictionary()), "[Dictionary]");
}

TEST(StringFormatTest, MalformedFormatStringsThrow) {
  // Each string is formatted with two arguments, so index 2 is the first one out of range.
  // "{0}{3}" shows that a valid first item does not save the call, and "{ 0}" that a space before
  // the index is refused although spaces after it are accepted. The long digit runs do not fit in
  // 32 bits and must be rejected instead of wrapping to a small index or width.
  const char* bad[] = {"{", "}", "a}b", "{0", "{a}", "{-1}", "{0,}", "{0,-}", "{0,x}", "{0:N2", "{2}", "{0}{3}",
                       "{ 0}", "{0:{}", "{99999999999}", "{0,99999999999}"};
  for (const char* f : bad) EXPECT_THROW(StringFormat::Format(f, 1, 2), FormatException) << f;
  EXPECT_THROW(StringFormat::Format("{0}"), FormatException) << "no arguments";
  EXPECT_THROW(StringFormat::Format("{0:D2}", 1.5), FormatException) << "D is for integers";
  EXPECT_THROW(StringFormat::Format("{0:X}", 2.0F), FormatException);
  EXPECT_THROW(StringFormat::Format("{0:Q}", 1), FormatException) << "unknown standard format";
  EXPECT_THROW(StringFormat::Format("{0:N1000}", 1), FormatException) << "precision limit";
  EXPECT_THROW(FormatNumber(1.0, "0.0E+0"), FormatException) << "exponent patterns are not supported";
  EXPECT_THROW(FormatNumber(1.0, "'open"), FormatException);
}

// One row of the tables of doubles. Because value is a double, integer and float arguments cannot
// go through it without losing their type, so those are checked by separate calls.
struct NumberCase {
  double value;
  const char* format;
  const char* expected;
};

TEST(StringFormatTest, StandardFormatsOfDoubles) {
  // Precision means decimals for F, N, P and E but significant digits for G. G turns to exponent
  // form when the exponent reaches the precision or falls below -4: 1234.5678 has exponent 3, so
  // "G6" stays plain and "G2" gives 1.2E+03. E writes at least three exponent digits and G at
  // least two. P multiplies by 100 before rounding, so -0.25 becomes -25.0 %. NaN and the
  // infinities ignore the format.
  const NumberCase cases[] = {
      // Fixed decimals round the exact binary value half away from zero.
      {2.5, "F0", "3"},
      {-2.5, "F0", "-3"},
      {0.5, "F0", "1"},
      {1.5, "F0", "2"},
      {0.125, "F2", "0.13"},     // exact tie
      {1.005, "F2", "1.00"},     // 1.00499999999999989...
      {2.675, "F2", "2.67"},     // 2.67499999999999982...
      {2.5, "F", "2.50"},
      {1234.5, "F1", "1234.5"},
      {-0.001, "F2", "-0.00"},   // negative values keep their sign
      {0.0, "F3", "0.000"},
      {123456789.125, "F2", "123456789.13"},
      {1e21, "F1", "1000000000000000000000.0"},
      {1234.5, "N2", "1,234.50"},
      {1234.5, "N", "1,234.50"},
      {-1234.5, "N0", "-1,235"},
      {999.95, "N1", "1,000.0"},  // 999.950000000000045...
      {1234567.891, "N0", "1,234,568"},
      {0.5, "N0", "1"},
      {12.0, "N4", "12.0000"},
      {0.125, "P", "12.50 %"},
      {0.5, "P0", "50 %"},
      {-0.25, "P1", "-25.0 %"},
      {1234.5, "E2", "1.23E+003"},
      {1234.5, "e3", "1.235e+003"},  // 1234.5 is exact: the tie rounds away from zero
      {0.0, "E1", "0.0E+000"},
      {-0.000123, "E", "-1.230000E-004"},
      {kNaN, "F2", "NaN"},
      {kInf, "N0", "Infinity"},
      {-kInf, "P", "-Infinity"},
      {1234.5678, "G", "1234.5678"},
      {1234.5678, "G6", "1234.57"},
      {1234.5678, "G2", "1.2E+03"},
      {0.0001234, "G3", "0.000123"},
      {0.00001234, "G3", "1.23E-05"},
      {0.1, "R", "0.1"},
  };
  // The value and format are added to the message because the assertion itself prints only the two
  // texts, which would not tell which row failed.
  for (const NumberCase& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(StringFormatTest, StandardFormatsOfIntegers) {
  EXPECT_EQ(FormatNumber(5, "D2"), "05");
  // The precision of D counts digits and not the sign, so -5 is padded to two digits and comes out
  // three characters long. It is a minimum: 12345 with "D3" keeps all five digits.
  EXPECT_EQ(FormatNumber(-5, "D2"), "-05");
  EXPECT_EQ(FormatNumber(42, "D4"), "0042");
  EXPECT_EQ(FormatNumber(12345, "D3"), "12345");
  EXPECT_EQ(FormatNumber(0, "D1"), "0");
  // The smallest signed values have no positive counterpart in their own type, so their digits
  // cannot be obtained by simply negating them.
  EXPECT_EQ(FormatNumber(INT32_MIN, "D"), "-2147483648");
  EXPECT_EQ(FormatNumber(INT64_MIN, "N0"), "-9,223,372,036,854,775,808");
  // This is the largest uint64_t. Passing through a signed 64-bit integer would turn it into -1.
  EXPECT_EQ(FormatNumber(uint64_t{18446744073709551615ULL}, "N0"), "18,446,744,073,709,551,615");
  EXPECT_EQ(FormatNumber(1234567, "N0"), "1,234,567");
  EXPECT_EQ(FormatNumber(999, "N0"), "999");
  EXPECT_EQ(FormatNumber(-1000, "N0"), "-1,000");
  EXPECT_EQ(FormatNumber(1234, "N2"), "1,234.00");
  EXPECT_EQ(FormatNumber(7, "F1"), "7.0");
  EXPECT_EQ(FormatNumber(255, "X"), "FF");
  // The case of the format letter also sets the case of the hexadecimal digits, and the precision
  // pads with zeros.
  EXPECT_EQ(FormatNumber(255, "x4"), "00ff");
  EXPECT_EQ(FormatNumber(-1, "X"), "FFFFFFFF") << "two's complement of an int";
  EXPECT_EQ(FormatNumber(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF") << "two's complement of a long";
  EXPECT_EQ(FormatNumber(3, "P0"), "300 %");
  EXPECT_EQ(FormatNumber(-42, "G"), "-42");
  EXPECT_EQ(FormatNumber(-42, ""), "-42");
  // G applies its significant digits to integers too: 123456 has exponent 5, which is not below
  // the precision 2, so it is rounded to 1.2 and written with an exponent.
  EXPECT_EQ(FormatNumber(123456, "G2"), "1.2E+05");
}

TEST(StringFormatTest, ShortestRoundTripText) {
  // A large value stays in plain notation while its integer part is no longer than 15 digits or
  // than its own shortest digits, whichever is more. 1e15 needs 16 places for one significant
  // digit and becomes 1E+15, while 1234567890123456 has 16 digits of its own and is written out.
  // On the small side 0.0001 is plain and 0.00001 is not.
  const std::pair<double, const char*> doubles[] = {
      {0.1, "0.1"},
      {100.0, "100"},
      {-60.0, "-60"},
      {1.0 / 3, "0.3333333333333333"},
      {2.0 / 3, "0.6666666666666666"},
      {123456.789, "123456.789"},
      {1e14, "100000000000000"},
      {1e15, "1E+15"},
      {1234567890123456.0, "1234567890123456"},
      {12345678901234567890.0, "1.2345678901234567E+19"},
      {123456789012345680000.0, "1.2345678901234568E+20"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.5e-7, "1.5E-07"},
      {0.0, "0"},
      {-0.0, "-0"},
      {1.7976931348623157e308, "1.7976931348623157E+308"},
      {5e-324, "5E-324"},
      {kNaN, "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
  };
  for (const auto& [v, text] : doubles) EXPECT_EQ(StringFormat::ToString(v), text) << text;
  // Kept as float so that the float overload is chosen; widened to double, 0.1F would print as
  // 0.10000000149011612. The limit for plain notation is 7 digits here: 1e7 turns to exponent
  // form, but 16777216 has eight digits of its own and stays plain.
  const std::pair<float, const char*> floats[] = {
      {0.1F, "0.1"},        {1.1F, "1.1"},           {0.3F, "0.3"},
      {1e7F, "1E+07"},      {16777216.0F, "16777216"}, {1234567.0F, "1234567"},
      {3.4028235e38F, "3.4028235E+38"}, {1e-5F, "1E-05"}, {-2.5F, "-2.5"},
  };
  for (const auto& [v, text] : floats) EXPECT_EQ(StringFormat::ToString(v), text) << text;
}

TEST(StringFormatTest, CustomPatterns) {
  // Scaling happens before rounding: "#,0," turns 1234567 into 1234.567 and then 1,235, and "0%"
  // turns 0.256 into 25.6 and then 26%. Sections separated by semicolons serve positive, negative
  // and zero values. A negative section gets no automatic sign, so "(0)" gives (5), and the minus
  // of -7 comes from the literal in "-0". "#" prints no digit for a zero, which is why 0.0 gives
  // an empty text.
  const NumberCase cases[] = {
      {3.14159, "00.00", "03.14"},
      {123.456, "00.00", "123.46"},
      {0.0, "00.00", "00.00"},
      {-1.5, "00.00", "-01.50"},
      {5.125, "00.00", "05.13"},
      // Custom patterns first take 15 significant digits, so 1.005 (1.00499999999999989...)
      // becomes 1.00500000000000 and then rounds up, unlike "F2".
      {1.005, "0.00", "1.01"},
      {0.1 + 0.2, "0.################", "0.3"},
      {1.0, "0.#", "1"},
      {1.25, "0.#", "1.3"},
      {1.2, "0.##", "1.2"},
      {0.04, "0.#", "0"},
      {-0.04, "0.#", "0"},  // rounds to zero: no sign
      {0.5, "#.##", ".5"},
      {0.0, "#", ""},
      {1234567.0, "#,0", "1,234,567"},
      {12.0, "#,0", "12"},
      {0.0, "#,0", "0"},
      {1234.5, "#,##0.00", "1,234.50"},
      {-1234.5, "#,##0.00", "-1,234.50"},
      {1234567.0, "#,0,", "1,235"},  // a comma before the end scales by 1000
      {1234567.0, "0,,.0", "1.2"},
      {0.256, "0%", "26%"},
      {0.256, "0.0 %", "25.6 %"},
      {5.0, "'#'0", "#5"},
      {5.0, "\\#0", "#5"},
      {5.0, "0 \"pts\"", "5 pts"},
      {-5.0, "0;(0)", "(5)"},
      {5.0, "0;(0)", "5"},
      {0.0, "0;-0;zero", "zero"},
      {0.001, "0.0;-0.0;zero", "zero"},  // rounds to zero: the zero section
      {-7.0, "0;-0;zero", "-7"},
      {42.0, "[000]", "[042]"},
      {kNaN, "00.00", "NaN"},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
  EXPECT_EQ(FormatNumber(7, "000"), "007");
  // The value has 19 digits, so cutting it to 15 significant digits, as is done for doubles, would
  // change its end.
  EXPECT_EQ(FormatNumber(int64_t{1234567890123456789}, "#,0"), "1,234,567,890,123,456,789")
      << "integers keep all their digits";
  EXPECT_EQ(FormatNumber(2.5F, "0"), "3");
  EXPECT_EQ(FormatNumber(0.05F, "0.0"), "0.1");
}

TEST(StringFormatTest, InvariantParsing) {
  // Spaces around the number are skipped, but a space inside it, as in "1 2", makes the text
  // malformed.
  EXPECT_EQ(TryParseInt32(" -42 "), -42);
  EXPECT_EQ(TryParseInt32("+7"), 7);
  EXPECT_EQ(TryParseInt32("2147483647"), INT32_MAX);
  EXPECT_EQ(TryParseInt32("-2147483648"), INT32_MIN);
  bool overflow = false;
  EXPECT_FALSE(TryParseInt32("2147483648", &overflow).has_value());
  EXPECT_TRUE(overflow);
  // This text is too long even for 64 bits and must still be reported as an overflow, not as
  // malformed.
  EXPECT_FALSE(TryParseInt32("99999999999999999999999", &overflow).has_value());
  EXPECT_TRUE(overflow);
  // The flag is still true from the check above, so the first text also proves that the parser
  // clears it. Callers rely on the flag to tell an out-of-range number from text that is no
  // number.
  for (const char* bad : {"", " ", "-", "1.5", "1,000", "0x10", "12a", "--1", "1 2"}) {
    EXPECT_FALSE(TryParseInt32(bad, &overflow).has_value()) << bad;
    EXPECT_FALSE(overflow) << bad;
  }
  EXPECT_EQ(TryParseInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_FALSE(TryParseInt64("9223372036854775808").has_value());

  EXPECT_EQ(TryParseDouble("1.5"), 1.5);
  EXPECT_EQ(TryParseDouble(" -1.5e3 "), -1500.0);
  EXPECT_EQ(TryParseDouble(".5"), 0.5);
  EXPECT_EQ(TryParseDouble("5."), 5.0);
  EXPECT_EQ(TryParseDouble("1,234.5"), 1234.5);
  // Commas are skipped wherever they follow a digit in the integer part, without checking for
  // groups of three. A leading comma, as in ",5", is refused.
  EXPECT_EQ(TryParseDouble("1,5"), 15.0) << "the invariant group separator";
  // Out-of-range floating-point text is a success, unlike with integers: too large gives an
  // infinity of the same sign, and too small gives zero.
  EXPECT_EQ(TryParseDouble("1e400"), kInf);
  EXPECT_EQ(TryParseDouble("-1e400"), -kInf);
  EXPECT_EQ(TryParseDouble("1e-400"), 0.0);
  EXPECT_EQ(TryParseDouble("infinity"), kInf);
  EXPECT_EQ(TryParseDouble("-Infinity"), -kInf);
  // NaN is unequal to itself, so comparing the optional with kNaN would fail even for a correct
  // result.
  EXPECT_TRUE(std::isnan(*TryParseDouble("NaN")));
  EXPECT_EQ(TryParseDouble("0.1"), 0.1);
  // The whole text must be consumed. "0x1p3" is a hexadecimal float that the C function strtod
  // accepts, and "1.5f" starts with a valid number; both must give nothing.
  for (const char* bad : {"", ".", "e5", "1e", "1e+", "1.2.3", ",5", "1..2", "0x1p3", "abc", "1.5f"}) {
    EXPECT_FALSE(TryParseDouble(bad).has_value()) << bad;
  }
  EXPECT_EQ(TryParseSingle("0.1"), 0.1F);
  EXPECT_EQ(TryParseSingle("3.5e38"), std::numeric_limits<float>::infinity());

  EXPECT_EQ(TryParseBoolean("true"), true);
  // The optional holds false here, which differs from the empty optional that "yes" gives, so
  // callers must test has_value before the value.
  EXPECT_EQ(TryParseBoolean(" FALSE "), false);
  EXPECT_EQ(TryParseBoolean("TrUe"), true);
  EXPECT_FALSE(TryParseBoolean("yes").has_value());
  EXPECT_FALSE(TryParseBoolean("1").has_value());
}

// A process locale with a decimal comma changes nothing: the formatter and parsers never
// read the C or C++ locale.
struct CommaNumpunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The grouping string holds group sizes as character codes: "\3" is the number three, not the
  // digit '3'.
  std::string do_grouping() const override { return "\3"; }
};

TEST(StringFormatTest, IndependentOfTheProcessLocale) {
  // The locale owns the facet by reference count and deletes it. A locale built this way has no
  // name, so the C locale has to be switched separately with setlocale.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
  // Copied into a string because a later setlocale call may overwrite the buffer behind the
  // returned pointer.
  std::string previous_c = std::setlocale(LC_ALL, nullptr);
  // Use a real comma-decimal C locale when the system has one.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
    // For a name the system lacks, setlocale returns null and changes nothing. If none is
    // installed, the test still runs with the C++ locale replaced.
    if (std::setlocale(LC_ALL, name) != nullptr) break;
  }
  EXPECT_EQ(StringFormat::Format("{0:N2}|{1}|{2:0.0}", 1234.5, 1.5, 2.25), "1,234.50|1.5|2.3");
  EXPECT_EQ(TryParseDouble("1.5"), 1.5);
  EXPECT_EQ(Value("1.5").ToDouble(), 1.5);
  EXPECT_EQ(Value(1.5).ToString(), "1.5");
  // The checks above are EXPECT and not ASSERT, so a failed one does not skip this restoring.
  std::setlocale(LC_ALL, previous_c.c_str());
  std::locale::global(previous);
}

}  // namespace
}  // namespace vyk::library
