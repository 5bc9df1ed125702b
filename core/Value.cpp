/*
 * Converts, compares and prints the tagged values that Value.h declares. Nearly every method
 * switches on GetKind and then reads the matching alternative with GetIf, so the kind decides the
 * path. The throwing conversions hold the rules and report failure through two helpers, ThrowCast
 * and ThrowOverflow, or a FormatException. The Try forms run those same conversions and turn an
 * exception into an empty optional, so a rule changed in one place holds for both.
 */
#include "core/Value.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/SaturatingCast.h"

namespace vyk::library {

// GetKind casts the variant index straight to Kind, so the alternatives and the enumerators need
// the same order. This compares only the count, on a list repeated by hand: a new kind has to be
// added here, in Data and in Kind, at the same position.
static_assert(std::variant_size_v<std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                                               EnumValue, StructValue, ValueDictionaryPtr, StringDictionaryPtr,
                                               ValueListPtr, RecordValue, ValueAction>> ==
              static_cast<std::size_t>(Value::Kind::Action) + 1);

// A null pointer leaves data_ at monostate, so the result is of kind Null, not a Dictionary
// without an object. The three constructors below do the same.
Value::Value(ValueDictionaryPtr v) noexcept {
  if (v) data_ = std::move(v);
}
Value::Value(StringDictionaryPtr v) noexcept {
  if (v) data_ = std::move(v);
}
Value::Value(ValueListPtr v) noexcept {
  if (v) data_ = std::move(v);
}
Value::Value(ValueAction v) noexcept {
  if (v) data_ = std::move(v);
}

// Booleans and enums don't count as numbers here, although both convert to one.
bool Value::IsNumber() const noexcept {
  switch (GetKind()) {
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Single:
    case Kind::Double:
      return true;
    default:
      return false;
  }
}

bool Value::IsBasic() const noexcept {
  switch (GetKind()) {
    case Kind::Null:
    case Kind::Boolean:
    case Kind::String:
    case Kind::Enum:
      return true;
    default:
      return IsNumber();
  }
}

const ValueDictionaryPtr& Value::AsDictionary() const {
  // The method returns a reference, so a mismatch needs an object that outlives the call; this
  // shared null pointer serves. On a match the reference points into this Value and is good only
  // until the Value is assigned or destroyed.
  static const ValueDictionaryPtr none;
  const auto* p = GetIf<ValueDictionaryPtr>();
  return p != nullptr ? *p : none;
}
const StringDictionaryPtr& Value::AsStringDictionary() const {
  static const StringDictionaryPtr none;
  const auto* p = GetIf<StringDictionaryPtr>();
  return p != nullptr ? *p : none;
}
const ValueListPtr& Value::AsList() const {
  static const ValueListPtr none;
  const auto* p = GetIf<ValueListPtr>();
  return p != nullptr ? *p : none;
}

std::string_view Value::KindName(Kind kind) noexcept {
  switch (kind) {
    case Kind::Null:
      return "Null";
    case Kind::Boolean:
      return "Boolean";
    case Kind::Int32:
      return "Int32";
    case Kind::Int64:
      return "Int64";
    case Kind::Single:
      return "Single";
    case Kind::Double:
      return "Double";
    case Kind::String:
      return "String";
    case Kind::Enum:
      return "Enum";
    case Kind::Struct:
      return "Struct";
    case Kind::Dictionary:
      return "Dictionary";
    case Kind::StringDictionary:
      return "StringDictionary";
    case Kind::List:
      return "List";
    case Kind::Record:
      return "Record";
    case Kind::Action:
      return "Action";
  }
  // Reached only by a number outside the enumerators, such as 255, which is what variant_npos
  // becomes in the uint8_t enum.
  return "Unknown";
}

namespace {

// Being noreturn, it can end the default branch of a conversion that must return a value. Null
// gets its own message, as it has no source type worth naming.
[[noreturn]] void ThrowCast(const Value& v, std::string_view target) {
  if (v.IsNull()) throw InvalidCastException(fmt::format("Null object cannot be converted to {}.", target));
  throw InvalidCastException(fmt::format("Invalid cast from '{}' to '{}'.", Value::KindName(v.GetKind()), target));
}

[[noreturn]] void ThrowOverflow(std::string_view target) {
  throw OverflowException(fmt::format("Value was either too large or too small for {}.", target));
}

// Convert.ToInt32(double): nearest, halves to even; out of range (and NaN) overflows.
int32_t DoubleToInt32(double value) {
  if (value >= 0) {
    // The limits differ because halves go to even: 2147483647.5 would round up to 2147483648,
    // which doesn't fit, while -2147483648.5 rounds to -2147483648, which does. Hence < here and
    // >= below.
    if (value < 2147483647.5) {
      auto result = static_cast<int32_t>(value);
      double dif = value - result;
      // The cast truncates toward zero and dif is the part cut off. 2.5 gives 2 with dif 0.5, and
      // 2 is even, so it stays; 3.5 gives 3, which is odd, so it becomes 4.
      if (dif > 0.5 || (dif == 0.5 && (result & 1) != 0)) ++result;
      return result;
    }
  } else if (value >= -2147483648.5) {
    auto result = static_cast<int32_t>(value);
    double dif = value - result;
    if (dif < -0.5 || (dif == -0.5 && (result & 1) != 0)) --result;
    return result;
  }
  // NaN also ends here, since it fails both >= tests.
  ThrowOverflow("an Int32");
}

// Convert.ToInt64(double): Math.Round, then a checked conversion.
int64_t DoubleToInt64(double value) {
  double rounded = RoundToEven(value);
  // 2^63 is exact; the valid range is [-2^63, 2^63). NaN fails both comparisons.
  if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) ThrowOverflow("an Int64");
  // The range check has to come first: casting a double that doesn't fit is undefined behaviour in
  // C++.
  return static_cast<int64_t>(rounded);
}

int64_t ParseInt64Or(std::string_view text, std::string_view target) {
  bool overflow = false;
  std::optional<int64_t> r = TryParseInt64(text, &overflow);
  // Tested before the empty result, so text flagged as out of range raises OverflowException and
  // not FormatException.
  if (overflow) ThrowOverflow(target);
  if (!r) throw FormatException("Input string was not in a correct format.");
  return *r;
}

}  // namespace

bool Value::ToBoolean() const {
  switch (GetKind()) {
    case Kind::Boolean:
      // The case label has already fixed the alternative, so GetIf can't return null and is
      // dereferenced unchecked, here and in the other switches.
      return *GetIf<bool>();
    case Kind::Int32:
      return *GetIf<int32_t>() != 0;
    case Kind::Int64:
      return *GetIf<int64_t>() != 0;
    case Kind::Single:
      return *GetIf<float>() != 0;  // NaN is true
    case Kind::Double:
      // Compared without rounding: 0.4 is true here, although ToInt32 turns it into 0.
      return *GetIf<double>() != 0;
    case Kind::Enum:
      return GetIf<EnumValue>()->number != 0;
    case Kind::String: {
      std::optional<bool> r = TryParseBoolean(*GetIf<std::string>());
      if (!r) throw FormatException("String was not recognized as a valid Boolean.");
      return *r;
    }
    default:
      ThrowCast(*this, "Boolean");
  }
}

int32_t Value::ToInt32() const {
  // Shared by the int64 and enum cases. Without the test, 5000000000 would wrap to 705032704.
  auto narrow = [](int64_t v) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) ThrowOverflow("an Int32");
    return static_cast<int32_t>(v);
  };
  switch (GetKind()) {
    case Kind::Boolean:
      return *GetIf<bool>() ? 1 : 0;
    case Kind::Int32:
      return *GetIf<int32_t>();
    case Kind::Int64:
      return narrow(*GetIf<int64_t>());
    case Kind::Single:
      // Float widens to double exactly, so both kinds share one rounding rule.
      return DoubleToInt32(*GetIf<float>());
    case Kind::Double:
      return DoubleToInt32(*GetIf<double>());
    case Kind::Enum:
      return narrow(GetIf<EnumValue>()->number);
    case Kind::String: {
      bool overflow = false;
      std::optional<int32_t> r = TryParseInt32(*GetIf<std::string>(), &overflow);
      if (overflow) ThrowOverflow("an Int32");
      if (!r) throw FormatException("Input string was not in a correct format.");
      return *r;
    }
    default:
      ThrowCast(*this, "Int32");
  }
}

int64_t Value::ToInt64() const {
  switch (GetKind()) {
    case Kind::Boolean:
      return *GetIf<bool>() ? 1 : 0;
    case Kind::Int32:
      return *GetIf<int32_t>();
    case Kind::Int64:
      return *GetIf<int64_t>();
    case Kind::Single:
      return DoubleToInt64(*GetIf<float>());
    case Kind::Double:
      return DoubleToInt64(*GetIf<double>());
    case Kind::Enum:
      return GetIf<EnumValue>()->number;
    case Kind::String:
      return ParseInt64Or(*GetIf<std::string>(), "an Int64");
    default:
      ThrowCast(*this, "Int64");
  }
}

float Value::ToSingle() const {
  switch (GetKind()) {
    case Kind::Boolean:
      return *GetIf<bool>() ? 1.0F : 0.0F;
    case Kind::Int32:
      // Float has 24 significant bits, so larger integers may be rounded: 16777217 becomes
      // 16777216.
      return static_cast<float>(*GetIf<int32_t>());
    case Kind::Int64:
      return static_cast<float>(*GetIf<int64_t>());
    case Kind::Single:
      return *GetIf<float>();
    case Kind::Double: {
      // Rounds like Convert.ToSingle: a double beyond float's range becomes an infinity.
      double d = *GetIf<double>();
      // NaN and the infinities skip this block, as the plain cast keeps them.
      if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        // Values that round down to FLT_MAX still do so; the cast below is defined for them,
        // and the rest are beyond the largest finite float plus half an ulp.
        constexpr double kOverflow = 3.4028235677973366e38;  // FLT_MAX + ulp/2
        // The exact midpoint counts as overflow, because the tie goes to the even neighbour and
        // FLT_MAX is odd in its last bit.
        if (std::fabs(d) >= kOverflow) return d < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
      }
      return static_cast<float>(d);
    }
    case Kind::Enum:
      return static_cast<float>(GetIf<EnumValue>()->number);
    case Kind::String: {
      std::optional<float> r = TryParseSingle(*GetIf<std::string>());
      if (!r) throw FormatException("Input string was not in a correct format.");
      return *r;
    }
    default:
      ThrowCast(*this, "Single");
  }
}

double Value::ToDouble() const {
  switch (GetKind()) {
    case Kind::Boolean:
      return *GetIf<bool>() ? 1.0 : 0.0;
    case Kind::Int32:
      return *GetIf<int32_t>();
    case Kind::Int64:
      // Exact up to 2^53; beyond that 9007199254740993 becomes 9007199254740992.
      return static_cast<double>(*GetIf<int64_t>());
    case Kind::Single:
      return *GetIf<float>();
    case Kind::Double:
      return *GetIf<double>();
    case Kind::Enum:
      return static_cast<double>(GetIf<EnumValue>()->number);
    case Kind::String: {
      std::optional<double> r = TryParseDouble(*GetIf<std::string>());
      if (!r) throw FormatException("Input string was not in a correct format.");
      return *r;
    }
    default:
      ThrowCast(*this, "Double");
  }
}

std::string Value::ToString() const {
  switch (GetKind()) {
    case Kind::Null:
      // Null succeeds only in this conversion, so TryToString on null gives an empty string, not
      // nullopt.
      return {};
    case Kind::Boolean:
      return *GetIf<bool>() ? "True" : "False";
    case Kind::Int32:
      return std::to_string(*GetIf<int32_t>());
    case Kind::Int64:
      return std::to_string(*GetIf<int64_t>());
    case Kind::Single:
      return StringFormat::ToString(*GetIf<float>());
    case Kind::Double:
      return StringFormat::ToString(*GetIf<double>());
    case Kind::String:
      return *GetIf<std::string>();
    case Kind::Enum: {
      const EnumValue& e = *GetIf<EnumValue>();
      // An enum value stored without a member name falls back to its number.
      return e.name.empty() ? std::to_string(e.number) : e.name;
    }
    default:
      ThrowCast(*this, "String");
  }
}

// Catches everything, bad_alloc included, because the noexcept callers would otherwise terminate.
// A failed conversion costs a throw and a catch, which matters in hot loops.
template <class F>
static auto TryOrNull(F&& f) noexcept -> std::optional<decltype(f())> {
  try {
    return f();
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<bool> Value::TryToBoolean() const noexcept {
  return TryOrNull([&] { return ToBoolean(); });
}
std::optional<int32_t> Value::TryToInt32() const noexcept {
  return TryOrNull([&] { return ToInt32(); });
}
std::optional<int64_t> Value::TryToInt64() const noexcept {
  return TryOrNull([&] { return ToInt64(); });
}
std::optional<float> Value::TryToSingle() const noexcept {
  return TryOrNull([&] { return ToSingle(); });
}
std::optional<double> Value::TryToDouble() const noexcept {
  return TryOrNull([&] { return ToDouble(); });
}
std::optional<std::string> Value::TryToString() const noexcept {
  return TryOrNull([&] { return ToString(); });
}

std::string Value::ToDisplayString() const {
  switch (GetKind()) {
    case Kind::Struct: {
      const StructValue& s = *GetIf<StructValue>();
      return s.type.name.empty() ? "[Struct]" : std::string(s.type.name);
    }
    case Kind::Record: {
      const RecordValue& r = *GetIf<RecordValue>();
      return r.type.name.empty() ? "[Record]" : std::string(r.type.name);
    }
    case Kind::Dictionary:
      return "[Dictionary]";
    case Kind::StringDictionary:
      return "[StringDictionary]";
    case Kind::List:
      return "[List]";
    case Kind::Action:
      return "[Action]";
    default:
      // The cases above take exactly the kinds ToString rejects, so this call doesn't reach its
      // ThrowCast. A new kind that ToString rejects needs a case here too.
      return ToString();
  }
}

bool operator==(const Value& a, const Value& b) noexcept {
  // Kinds must match first, so Value(1) and Value(1.0) differ, and the GetIf calls on b below
  // can't return null.
  if (a.data_.index() != b.data_.index()) return false;
  switch (a.GetKind()) {
    case Value::Kind::Null:
      return true;
    case Value::Kind::Single: {
      float x = *a.GetIf<float>();
      float y = *b.GetIf<float>();
      // The variant's own comparison would make NaN unequal to itself, which is why both floating
      // kinds are handled apart.
      return x == y || (std::isnan(x) && std::isnan(y));
    }
    case Value::Kind::Double: {
      double x = *a.GetIf<double>();
      double y = *b.GetIf<double>();
      return x == y || (std::isnan(x) && std::isnan(y));
    }
    default:
      // Uses each alternative's operator==: shared pointers compare by address and enums ignore
      // the name. literal_ isn't compared. A boxed type's operator== runs inside this noexcept
      // function, so it must not throw.
      return a.data_ == b.data_;
  }
}

}  // namespace vyk::library
