/*
 * Pins down how Value, a holder for one item of varying kind, keeps its kind, compares, copies and
 * converts. Equality needs the same kind: scalars and boxed structs compare by content, while
 * dictionaries, lists, records and actions compare by identity. The To... methods throw an
 * exception that tells the cause of a failure, whereas TryConvertTo returns false and resets its
 * target to the default. The conversion tests therefore preset the target to something else, to
 * make the reset visible.
 */
#include "core/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vyk::library {
namespace {

struct GridCell {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};
// The declared name is what ToDisplayString returns for a boxed GridCell. OtherCell has the same
// fields but no declared name, and can still be boxed and compared.
VYK_TYPE_NAME(GridCell, "VYK.Library.GridCell")

struct OtherCell {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const OtherCell&, const OtherCell&) = default;
};

// It has no operator==, because Value::Record compares the shared pointer and not the contents.
struct Report {
  int id = 0;
};

enum class ArmyPosition : int32_t { Front = 0, Middle = 1, Rear = 2 };
// Supplies the text for a Value built directly from an ArmyPosition. OtherEnum has no such
// function, so its name is passed to FromEnum by hand.
std::string_view EnumName(ArmyPosition p) {
  switch (p) {
    case ArmyPosition::Front:
      return "Front";
    case ArmyPosition::Middle:
      return "Middle";
    case ArmyPosition::Rear:
      return "Rear";
  }
  // Reached only for a number that matches no enumerator, which an enum with a fixed underlying
  // type can hold; the name is then empty.
  return {};
}
enum class OtherEnum : int32_t { Zero = 0, One = 1 };

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ValueTest, KindsKeepIntegerAndFloatWidthsApart) {
  EXPECT_EQ(Value(1).GetKind(), Value::Kind::Int32);
  EXPECT_EQ(Value(int64_t{1}).GetKind(), Value::Kind::Int64);
  EXPECT_EQ(Value(1.0F).GetKind(), Value::Kind::Single);
  EXPECT_EQ(Value(1.0).GetKind(), Value::Kind::Double);
  // Narrower integers are widened to a kind that holds their whole range: int16_t fits in Int32,
  // but uint32_t reaches 4294967295 and needs Int64.
  EXPECT_EQ(Value(int16_t{1}).GetKind(), Value::Kind::Int32);
  EXPECT_EQ(Value(uint32_t{1}).GetKind(), Value::Kind::Int64);
  EXPECT_EQ(Value("s").GetKind(), Value::Kind::String);
  EXPECT_EQ(Value().GetKind(), Value::Kind::Null);
  EXPECT_EQ(Value(ValueDictionaryPtr()).GetKind(), Value::Kind::Null) << "a null dictionary is null";

  // No numeric promotion takes place in comparisons, so equal numbers of different kinds are
  // different values. This matters when a Value is compared with a literal: the literal's type
  // must match the stored kind.
  EXPECT_NE(Value(1), Value(int64_t{1}));
  EXPECT_NE(Value(1.0F), Value(1.0));
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_NE(Value(1), Value(true));
  EXPECT_NE(Value(0), Value());
  EXPECT_NE(Value(""), Value());
  EXPECT_EQ(Value(1), Value(1));
  EXPECT_EQ(Value(int64_t{5}), Value(int64_t{5}));
  EXPECT_EQ(Value("abc"), Value(std::string("abc")));
  EXPECT_NE(Value("abc"), Value("ABC"));
  EXPECT_EQ(Value(kNaN), Value(kNaN)) << "NaN equals NaN as boxed values do";
  // The two zeros differ in their bits, so equality cannot be a plain comparison of the stored
  // bytes.
  EXPECT_EQ(Value(0.0), Value(-0.0));
  EXPECT_EQ(Value(), Value(nullptr));
}

// A player's text keeps its literal mark in every copy and move; the mark takes no part in
// equality or conversions, and only a string carries it.
TEST(ValueTest, ALiteralTextKeepsItsMarkThroughCopiesAndMovesAndComparesAsItsText) {
  const Value literal = Value::Literal("SKIP_TUTORIAL");
  EXPECT_TRUE(literal.IsLiteralText());
  EXPECT_FALSE(Value("SKIP_TUTORIAL").IsLiteralText());
  EXPECT_EQ(literal, Value("SKIP_TUTORIAL"));
  Value copy = literal;
  EXPECT_TRUE(copy.IsLiteralText());
  Value moved = std::move(copy);
  EXPECT_TRUE(moved.IsLiteralText());
  Value assigned = 5;
  // Assignment replaces the mark along with the content, in both directions: a literal marks a
  // plain target, and a plain value clears the mark.
  assigned = literal;
  EXPECT_TRUE(assigned.IsLiteralText());
  EXPECT_EQ(assigned.ToString(), "SKIP_TUTORIAL");
  assigned = Value("plain");
  EXPECT_FALSE(assigned.IsLiteralText()) << "a plain value assigned over a literal one is plain";
  auto dictionary = std::make_shared<ValueDictionary>();
  dictionary->insert_or_assign("name", literal);
  const Value holder(dictionary);
  EXPECT_TRUE(holder.AsDictionary()->at("name").IsLiteralText());
}

// A value assigned an entry of its own dictionary (the only owner of it): the entry is read whole
// before the dictionary goes, by copy and by move.
TEST(ValueTest, AssigningAnEntryOfItsOwnDictionaryIsSafe) {
  for (const bool byMove : {false, true}) {
    auto dictionary = std::make_shared<ValueDictionary>();
    dictionary->insert_or_assign("name", Value::Literal("Ann"));
    dictionary->insert_or_assign("count", Value(3));
    // Moving the pointer in leaves value as the only owner, so replacing its content destroys the
    // dictionary and the entry inside it.
    Value value(std::move(dictionary));
    // A reference into the dictionary that value is about to release. It dangles once the
    // assignment is done and must not be read after that.
    auto& entry = value.AsDictionary()->at("name");
    if (byMove) {
      value = std::move(entry);
    } else {
      value = entry;
    }
    EXPECT_EQ(value, Value("Ann")) << (byMove ? "move" : "copy");
    EXPECT_TRUE(value.IsLiteralText()) << (byMove ? "move" : "copy");
    // The same again with a number, whose entry is not a string and carries no literal mark.
    Value number(std::make_shared<ValueDictionary>());
    number.AsDictionary()->insert_or_assign("n", Value(int64_t{7}));
    if (byMove) {
      number = std::move(number.AsDictionary()->at("n"));
    } else {
      number = number.AsDictionary()->at("n");
    }
    EXPECT_EQ(number, Value(int64_t{7}));
  }
}

TEST(ValueTest, SharedObjectsCompareByIdentity) {
  Value a = Value::NewDictionary();
  Value b = Value::NewDictionary();
  EXPECT_NE(a, b) << "two empty dictionaries are different objects";
  Value copy = a;
  EXPECT_EQ(a, copy);
  (*copy.AsDictionary())["k"] = 1;
  EXPECT_EQ(a.AsDictionary()->at("k"), Value(1)) << "copies share the dictionary";

  EXPECT_NE(Value::NewList(), Value::NewList());
  EXPECT_NE(Value::NewStringDictionary(), Value::NewStringDictionary());
  // Asking for the wrong container kind gives a null pointer and does not throw, so callers have
  // to check it.
  EXPECT_EQ(a.AsList(), nullptr);

  auto report = std::make_shared<Report>();
  Value r1 = Value::Record(report);
  EXPECT_EQ(r1, Value::Record(report));
  // The second record holds an equal copy of the report at another address, and that is enough to
  // make them unequal.
  EXPECT_NE(r1, Value::Record(std::make_shared<Report>(*report)));
  EXPECT_EQ(r1.AsRecord<Report>(), report);
  EXPECT_EQ(r1.AsRecord<GridCell>(), nullptr) << "another type";
  // A null pointer produces a null Value and not a record holding nothing, so IsNull is enough to
  // detect it.
  EXPECT_TRUE(Value::Record(std::shared_ptr<Report>()).IsNull());

  int calls = 0;
  ValueAction action = [&calls] { ++calls; };
  Value act(action);
  // Values made from the same action are equal, while a separately created one differs.
  EXPECT_EQ(act, Value(action));
  EXPECT_NE(act, Value(ValueAction([] {})));
  (*act.GetIf<ValueAction>())();
  EXPECT_EQ(calls, 1);
}

TEST(ValueTest, StructsCompareByValueAndType) {
  Value cell = Value::Box(GridCell{5, 12});
  EXPECT_EQ(cell, Value::Box(GridCell{5, 12}));
  EXPECT_NE(cell, Value::Box(GridCell{5, 13}));
  // The stored type takes part in equality, and Unbox likewise returns null for any type but the
  // exact one, even if the layout is the same.
  EXPECT_NE(cell, Value::Box(OtherCell{5, 12})) << "same fields, another type";
  ASSERT_NE(cell.Unbox<GridCell>(), nullptr);
  EXPECT_EQ(cell.Unbox<GridCell>()->y, 12);
  EXPECT_EQ(cell.Unbox<OtherCell>(), nullptr);
  EXPECT_EQ(cell.ToDisplayString(), "VYK.Library.GridCell");
  EXPECT_THROW(cell.ToInt32(), InvalidCastException) << "records convert to nothing";
  EXPECT_THROW(cell.ToString(), InvalidCastException);
  GridCell out{1, 1};
  EXPECT_TRUE(cell.TryConvertTo(out));
  EXPECT_EQ(out, (GridCell{5, 12}));
  OtherCell other{1, 1};
  EXPECT_FALSE(cell.TryConvertTo(other));
  EXPECT_EQ(other, OtherCell{}) << "a failed conversion leaves the default";
}

TEST(ValueTest, EnumsConvertToNumbersAndNamesButNothingConvertsToThem) {
  Value rear = ArmyPosition::Rear;
  EXPECT_EQ(rear.GetKind(), Value::Kind::Enum);
  EXPECT_EQ(rear.ToInt32(), 2);
  EXPECT_EQ(rear.ToInt64(), 2);
  EXPECT_EQ(rear.ToString(), "Rear");
  EXPECT_EQ(rear.AsEnum<ArmyPosition>(), ArmyPosition::Rear);
  EXPECT_EQ(rear.AsEnum<OtherEnum>(), std::nullopt);
  EXPECT_EQ(rear, Value(ArmyPosition::Rear));
  EXPECT_NE(Value(ArmyPosition::Middle), Value::FromEnum(OtherEnum::One, "One")) << "same number, other enum";
  EXPECT_NE(Value(ArmyPosition::Middle), Value(1));

  ArmyPosition p = ArmyPosition::Middle;
  EXPECT_FALSE(Value(0).TryConvertTo(p)) << "an integer does not convert to an enum";
  // The failed conversion overwrote Middle with the enum's zero value, which is Front here. A
  // caller that ignores the result would see a valid-looking position.
  EXPECT_EQ(p, ArmyPosition::Front);
  EXPECT_TRUE(rear.TryConvertTo(p));
  EXPECT_EQ(p, ArmyPosition::Rear);
  int32_t n = 0;
  EXPECT_TRUE(rear.TryConvertTo(n));
  EXPECT_EQ(n, 2);
}

TEST(ValueTest, ToInt32RoundsHalfToEvenAndChecksRange) {
  struct Case {
    Value in;
    int32_t out;
  };
  // The range is checked after rounding: 2147483647.4 rounds down to the maximum, and the tie
  // -2147483648.5 goes to the even -2147483648, which still fits. Halves go to the even neighbour,
  // so 2.5 gives 2 and 3.5 gives 4, unlike the number formats, which round halves away from zero.
  const Case ok[] = {
      {Value(2.5), 2},       {Value(3.5), 4},          {Value(-2.5), -2},   {Value(-3.5), -4},
      {Value(0.5), 0},       {Value(1.5), 2},          {Value(2.6), 3},     {Value(-2.6), -3},
      {Value(2.5F), 2},      {Value(3.5F), 4},         {Value(true), 1},    {Value(false), 0},
      {Value(2147483647.4), INT32_MAX},               {Value(-2147483648.5), INT32_MIN},
      {Value(int64_t{-2147483648}), INT32_MIN},       {Value("12"), 12},   {Value(" -7 "), -7},
      {Value("+2147483647"), INT32_MAX},
  };
  for (const Case& c : ok) EXPECT_EQ(c.in.ToInt32(), c.out) << c.in.ToDisplayString();

  // 2147483647.5 is a tie whose even neighbour is 2147483648, one past the maximum, and
  // -2147483648.6 rounds to -2147483649. NaN counts as an overflow, not as a cast error.
  const Value overflow[] = {Value(2147483647.5), Value(-2147483648.6), Value(kNaN),      Value(kInf),
                            Value(-kInf),        Value(int64_t{5'000'000'000}), Value(1e20F),
                            Value("2147483648"), Value("-99999999999")};
  for (const Value& v : overflow) {
    EXPECT_THROW(v.ToInt32(), OverflowException) << v.ToDisplayString();
    EXPECT_EQ(v.TryToInt32(), std::nullopt);
  }
  // Text is parsed strictly as an integer and never rounded: "1.5" throws although the double 1.5
  // converts to 2.
  for (const char* text : {"1.5", "abc", "", "1,000", "0x10"}) {
    EXPECT_THROW(Value(text).ToInt32(), FormatException) << text;
  }
  EXPECT_THROW(Value().ToInt32(), InvalidCastException);
  EXPECT_THROW(Value::NewDictionary().ToInt32(), InvalidCastException);
  EXPECT_THROW(Value::NewList().ToBoolean(), InvalidCastException);

  int32_t out = 99;
  EXPECT_FALSE(Value(int64_t{5'000'000'000}).TryConvertTo(out));
  EXPECT_EQ(out, 0) << "a failed conversion leaves the default";
}

TEST(ValueTest, ToInt64AndFloatingConversions) {
  EXPECT_EQ(Value(2.5).ToInt64(), 2);
  EXPECT_EQ(Value(-3.5).ToInt64(), -4);
  // -2^63 is exactly INT64_MIN, but 2^63 is one above INT64_MAX. INT64_MAX itself has no exact
  // double and rounds up to 2^63, so the upper bound must exclude that value.
  EXPECT_EQ(Value(-9223372036854775808.0).ToInt64(), INT64_MIN);
  EXPECT_THROW(Value(9223372036854775808.0).ToInt64(), OverflowException);  // 2^63
  EXPECT_THROW(Value(kNaN).ToInt64(), OverflowException);
  EXPECT_EQ(Value("9223372036854775807").ToInt64(), INT64_MAX);
  EXPECT_THROW(Value("9223372036854775808").ToInt64(), OverflowException);
  EXPECT_EQ(Value(7).ToInt64(), 7);

  EXPECT_EQ(Value(1.5).ToSingle(), 1.5F);
  EXPECT_EQ(Value(1e300).ToSingle(), std::numeric_limits<float>::infinity()) << "as Convert.ToSingle";
  EXPECT_EQ(Value(-1e300).ToSingle(), -std::numeric_limits<float>::infinity());
  // The input lies just below the midpoint between the largest float and 2^128, so it rounds down;
  // from the midpoint on the result is infinity.
  EXPECT_EQ(Value(3.4028235677973362e38).ToSingle(), std::numeric_limits<float>::max()) << "rounds down to the maximum";
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold. It lies midway between two
  // floats and goes to the even one.
  EXPECT_EQ(Value(int64_t{16777217}).ToSingle(), 16777216.0F);
  EXPECT_EQ(Value("0.1").ToSingle(), 0.1F);
  // Widening keeps the float's exact value, which is not the double 0.1.
  EXPECT_EQ(Value(0.1F).ToDouble(), static_cast<double>(0.1F));
  EXPECT_EQ(Value("1.5").ToDouble(), 1.5);
  EXPECT_EQ(Value("1e3").ToDouble(), 1000.0);
  EXPECT_EQ(Value(true).ToDouble(), 1.0);
  EXPECT_THROW(Value("1.5.").ToDouble(), FormatException);
  EXPECT_THROW(Value().ToDouble(), InvalidCastException);
}

TEST(ValueTest, BooleanConversions) {
  EXPECT_TRUE(Value("true").ToBoolean());
  EXPECT_TRUE(Value("TRUE").ToBoolean());
  EXPECT_FALSE(Value(" False ").ToBoolean());
  EXPECT_THROW(Value("yes").ToBoolean(), FormatException);
  EXPECT_THROW(Value("1").ToBoolean(), FormatException);
  EXPECT_FALSE(Value(0).ToBoolean());
  EXPECT_TRUE(Value(-2).ToBoolean());
  // The low 32 bits of this number are all zero, so narrowing it to int32_t before the test would
  // wrongly give false.
  EXPECT_TRUE(Value(int64_t{1} << 40).ToBoolean());
  EXPECT_FALSE(Value(0.0).ToBoolean());
  EXPECT_FALSE(Value(-0.0F).ToBoolean());
  // Only zero is false, and NaN is not equal to zero. Negative zero is, so it converts to false.
  EXPECT_TRUE(Value(kNaN).ToBoolean());
  EXPECT_TRUE(Value(0.1).ToBoolean());
  bool out = true;
  EXPECT_FALSE(Value("maybe").TryConvertTo(out));
  EXPECT_FALSE(out);
}

TEST(ValueTest, ToStringIsTheInvariantTextForm) {
  EXPECT_EQ(Value(true).ToString(), "True");
  EXPECT_EQ(Value(false).ToString(), "False");
  EXPECT_EQ(Value(-12).ToString(), "-12");
  EXPECT_EQ(Value(int64_t{-9000000000}).ToString(), "-9000000000");
  EXPECT_EQ(Value(0.1).ToString(), "0.1");
  EXPECT_EQ(Value(0.1F).ToString(), "0.1");
  EXPECT_EQ(Value(1e15).ToString(), "1E+15");
  EXPECT_EQ(Value(2.0).ToString(), "2");
  EXPECT_EQ(Value("x").ToString(), "x");
  EXPECT_EQ(Value().ToString(), "");
  EXPECT_THROW(Value::NewDictionary().ToString(), InvalidCastException);
  std::string s = "unchanged";
  EXPECT_FALSE(Value::NewList().TryConvertTo(s));
  // A failed conversion and a null both leave an empty string, so only the returned bool tells
  // them apart.
  EXPECT_EQ(s, "");
  EXPECT_TRUE(Value().TryConvertTo(s)) << "null is a null reference";
}

TEST(ValueTest, ReferenceConversions) {
  ValueDictionaryPtr dict;
  Value d = Value::NewDictionary();
  EXPECT_TRUE(d.TryConvertTo(dict));
  EXPECT_EQ(dict, d.AsDictionary());
  // Null converts to any of the pointer types tried here and yields a null pointer, so success
  // does not mean the pointer can be dereferenced.
  EXPECT_TRUE(Value().TryConvertTo(dict));
  EXPECT_EQ(dict, nullptr);
  EXPECT_FALSE(Value(1).TryConvertTo(dict));
  ValueListPtr list;
  EXPECT_FALSE(d.TryConvertTo(list)) << "a dictionary is not a list";

  std::shared_ptr<Report> report;
  auto stored = std::make_shared<Report>();
  EXPECT_TRUE(Value::Record(stored).TryConvertTo(report));
  EXPECT_EQ(report, stored);
  EXPECT_FALSE(Value(3).TryConvertTo(report));

  Value copy;
  // With Value itself as the target nothing is converted; the kind and content are taken over as
  // they are.
  EXPECT_TRUE(Value(5).TryConvertTo(copy));
  EXPECT_EQ(copy, Value(5));
}

TEST(ValueTest, DictionariesKeepInsertionOrder) {
  Value v = Value::NewDictionary();
  ValueDictionary& dict = *v.AsDictionary();
  dict["Context"] = Value(1);
  dict["Display"] = Value::NewStringDictionary();
  dict["A"] = Value("a");
  // Erasing must close the gap without reordering the rest; filling it with the last entry would
  // put "A" before "Display". The key added again counts as new and goes to the end, not to its
  // former place.
  dict.erase("Context");
  dict["Context"] = Value(2);
  std::vector<std::string> keys;
  for (const auto& [k, value] : dict) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"Display", "A", "Context"}));
  (*dict["Display"].AsStringDictionary())["LocNameReference"] = "NAME";
  // The nested dictionary was changed through a temporary pointer, and the change is visible here
  // because the entry shares it.
  EXPECT_EQ(dict.at("Display").AsStringDictionary()->at("LocNameReference"), "NAME");
}

}  // namespace
}  // namespace vyk::library
