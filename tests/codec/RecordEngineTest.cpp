// The record engine's rules on small records of its own: bools, nesting
// depth, the widened double, strict enumerations, game-data-table presence
// rules (skip unknown fields, defaults other than 0, floats), map entries and
// lists. These are the rules the data table codec builds on, as descriptors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <typeinfo>
#include <optional>
#include <string>
#include <vector>

#include "codec/engine/RecordCodec.h"
#include "codec/engine/RecordFamily.h"
#include "tests/codec/CodecTestSupport.h"

namespace vyk::codec {
namespace enginetest {

// There is no member 0, so a zero-filled value is not a StoreCategory member; Invalid (-1) is the
// resting value instead. A new member also has to be let through by
// EnumRule<StoreCategory>::Accepts.
enum class StoreCategory : int32_t { Invalid = -1, Account = 1, Speedups = 2, Resource = 3, War = 4, Currency = 5 };

struct Flags {
  bool on = false;
  // Records described with UnknownFields::Keep carry this member for the raw bytes of fields their
  // descriptor does not list. It takes part in the defaulted equality, so two records with
  // different leftovers compare unequal.
  vyk::quillon::network::ExtensionStore Extensions;
  bool operator==(const Flags&) const = default;
};

struct Node {
  int32_t value = 0;
  // A vector of the still incomplete Node is allowed since C++17. This self-reference is what lets
  // a short input nest to any depth.
  std::vector<Node> children;
  vyk::quillon::network::ExtensionStore Extensions;
  bool operator==(const Node&) const = default;
};

struct Scored {
  double score = 0.0;
  vyk::quillon::network::ExtensionStore Extensions;
  bool operator==(const Scored&) const = default;
};

// A game data row: unknown fields skipped, numbers skipped at their default,
// texts written whenever present.
struct Row {
  int32_t id = 0;
  // The default is -1 so that 0 counts as a real value: level 0 is written as "10 00", while -1
  // writes nothing.
  int32_t level = -1;
  float ratio = 0.0F;
  bool enabled = false;
  // The optional separates absent (nothing written) from present but empty (written as "2a 00").
  std::optional<std::string> name;
  StoreCategory category = StoreCategory::Invalid;
  std::vector<int32_t> numbers;
  std::map<int32_t, std::string> names;
  std::map<std::string, std::vector<int32_t>> lists;
  std::map<int32_t, Flags> flags;
  bool operator==(const Row&) const = default;
};

// A family: Shape with subtypes Circle (field 100) and Square (field 200).
struct Shape {
  // The virtual destructor makes Shape polymorphic, which the dynamic_cast and typeid checks on
  // family members depend on.
  virtual ~Shape() = default;
  int32_t id = 0;
};
struct Circle : Shape {
  float radius = 0.0F;
};
struct Square : Shape {
  int32_t side = 0;
};
struct FancyCircle : Circle {};  // derived without being listed

// A list element that counts every move and copy made of it, so a test can see how
// often a list moved its elements while it grew.
struct Counted {
  // Shared by all instances and never reset by the type itself, so a test must zero it before the
  // decode it measures.
  static inline int64_t transfers = 0;
  int32_t value = 0;
  Counted() = default;
  Counted(const Counted& other) : value(other.value) { ++transfers; }
  Counted(Counted&& other) noexcept : value(other.value) { ++transfers; }
  // Assignments are not counted. A vector that reallocates constructs its elements in the new
  // buffer, by move or by copy, and both constructors count.
  Counted& operator=(const Counted&) = default;
  Counted& operator=(Counted&&) noexcept = default;
};

// A list whose elements may each be followed by another field.
struct Interleaved {
  int32_t mark = 0;
  std::vector<Counted> items;
};

struct Holder {
  std::shared_ptr<Shape> shape;
  std::vector<std::shared_ptr<Shape>> shapes;
};

}  // namespace enginetest

// Marks Shape as a family, so a pointer to it is coded with its subtype. It stands ahead of the
// Holder descriptors because a specialization must be declared before anything instantiates the
// primary template.
template <>
struct IsFamily<enginetest::Shape> : std::true_type {};

template <>
struct EnumRule<enginetest::StoreCategory> {
  static constexpr std::string_view kName = "StoreCategory";
  // Must match the enumerators by hand. For example, -1 and 5 pass, while 0 and 9 fail both halves
  // of the test and are refused on reading and on writing.
  static constexpr bool Accepts(int32_t n) { return n == -1 || (n >= 1 && n <= 5); }
};

using namespace enginetest;

// These explicit specializations are declared before the field tables, because the tables name
// record types that nest others (Node in Node, Flags in Row, Shape in Holder). Using one before
// its declaration would be ill-formed.
template <>
const RecordDescriptor& DescriptorOf<Flags>();
template <>
const RecordDescriptor& DescriptorOf<Node>();
template <>
const RecordDescriptor& DescriptorOf<Scored>();
template <>
const RecordDescriptor& DescriptorOf<Row>();
template <>
const RecordDescriptor& DescriptorOf<Shape>();
template <>
const RecordDescriptor& DescriptorOf<Circle>();
template <>
const RecordDescriptor& DescriptorOf<Square>();
template <>
const RecordDescriptor& DescriptorOf<Holder>();
template <>
const Family<Shape>& FamilyOf<Shape>();
template <>
const RecordDescriptor& DescriptorOf<Counted>();
template <>
const RecordDescriptor& DescriptorOf<Interleaved>();

namespace {
constexpr FieldDescriptor kFlags[] = {VYK_CODEC_FIELD(Flags, on, 1, Varint, Required, Single)};
// Field numbers and wire kinds here fix the tag bytes used in the tests: number << 3 | wire type.
// So value is 0x08 (1 << 3 | 0) and children is 0x12 (2 << 3 | 2), the byte NestedNodes writes.
constexpr FieldDescriptor kNode[] = {
    VYK_CODEC_FIELD(Node, value, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(Node, children, 2, LengthDelimited, Required, List),
};
// Declared as Fixed64, so writing gives tag 0x19 and eight bytes. The kWidenFixed32 flag
// additionally lets a four-byte float under tag 0x1d be read into the double.
constexpr FieldDescriptor kScored[] = {
    VYK_CODEC_FIELD(Scored, score, 3, Fixed64, Required, Single, kWidenFixed32)};
// Optional fields are dropped when they equal the value Row's constructor gives them. Required
// does not force out an absent text or an empty container: an unset name, list or map still writes
// nothing, which is why Row{} encodes to an empty string.
constexpr FieldDescriptor kRow[] = {
    VYK_CODEC_FIELD(Row, id, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(Row, level, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(Row, ratio, 3, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(Row, enabled, 4, Varint, Optional, Single),
    VYK_CODEC_FIELD(Row, name, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(Row, category, 6, Varint, Optional, Single),
    VYK_CODEC_FIELD(Row, numbers, 7, Varint, Required, List),
    VYK_CODEC_FIELD(Row, names, 8, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(Row, lists, 9, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(Row, flags, 10, LengthDelimited, Required, Map),
};
// Shape, Circle and Square all use field number 1 without a clash, since a subtype's fields sit in
// their own nested body under field 100 or 200.
constexpr FieldDescriptor kShape[] = {VYK_CODEC_FIELD(Shape, id, 1, Varint, Optional, Single)};
constexpr FieldDescriptor kCircle[] = {VYK_CODEC_FIELD(Circle, radius, 1, Fixed32, Optional, Single)};
constexpr FieldDescriptor kSquare[] = {VYK_CODEC_FIELD(Square, side, 1, Varint, Optional, Single)};
constexpr FieldDescriptor kHolder[] = {
    VYK_CODEC_FIELD(Holder, shape, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(Holder, shapes, 2, LengthDelimited, Required, List),
};
constexpr FieldDescriptor kCounted[] = {VYK_CODEC_FIELD(Counted, value, 1, Varint, Optional, Single)};
constexpr FieldDescriptor kInterleaved[] = {
    VYK_CODEC_FIELD(Interleaved, mark, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(Interleaved, items, 2, LengthDelimited, Required, List),
};
// The numbers share one space with Shape's own fields, so they must not collide with kShape.
// FancyCircle has no entry here, and writing one therefore fails.
constexpr Subtype<Shape> kShapeSubtypes[] = {
    MakeSubtype<Shape, Circle>(100, "Circle"),
    MakeSubtype<Shape, Square>(200, "Square"),
};
}  // namespace

template <>
const RecordDescriptor& DescriptorOf<Shape>() {
  // A static constexpr local has static storage, so the returned reference stays valid for the
  // whole program and no initialization order between descriptors matters.
  static constexpr RecordDescriptor d = MakeRecord<Shape>("Shape", kShape, UnknownFields::Skip);
  return d;
}
template <>
const RecordDescriptor& DescriptorOf<Circle>() {
  static constexpr RecordDescriptor d = MakeRecord<Circle>("Circle", kCircle, UnknownFields::Skip);
  return d;
}
template <>
const RecordDescriptor& DescriptorOf<Square>() {
  static constexpr RecordDescriptor d = MakeRecord<Square>("Square", kSquare, UnknownFields::Skip);
  return d;
}
template <>
const RecordDescriptor& DescriptorOf<Holder>() {
  static constexpr RecordDescriptor d = MakeRecord<Holder>("Holder", kHolder, UnknownFields::Skip);
  return d;
}
template <>
const Family<Shape>& FamilyOf<Shape>() {
  static constexpr Family<Shape> family{"Shape", kShapeSubtypes, false};
  return family;
}

template <>
const RecordDescriptor& DescriptorOf<Counted>() {
  static constexpr RecordDescriptor d = MakeRecord<Counted>("Counted", kCounted, UnknownFields::Skip);
  return d;
}
template <>
const RecordDescriptor& DescriptorOf<Interleaved>() {
  static constexpr RecordDescriptor d = MakeRecord<Interleaved>("Interleaved", kInterleaved, UnknownFields::Skip);
  return d;
}

template <>
const RecordDescriptor& DescriptorOf<Flags>() {
  // Keep needs the record to have an Extensions member; Flags, Node and Scored have one, while the
  // records described with Skip do not.
  static constexpr RecordDescriptor d = MakeRecord<Flags>("Flags", kFlags, UnknownFields::Keep);
  return d;
}
template <>
const RecordDescriptor& DescriptorOf<Node>() {
  static constexpr RecordDescriptor d = MakeRecord<Node>("Node", kNode, UnknownFields::Keep);
  return d;
}
template <>
const RecordDescriptor& DescriptorOf<Scored>() {
  static constexpr RecordDescriptor d = MakeRecord<Scored>("Scored", kScored, UnknownFields::Keep);
  return d;
}
template <>
const RecordDescriptor& DescriptorOf<Row>() {
  static constexpr RecordDescriptor d = MakeRecord<Row>("Row", kRow, UnknownFields::Skip);
  return d;
}

namespace {

using testing::Hex;
using testing::ToHex;

// Runs the decoder and returns the message of the CodecError it throws. Other exception types pass
// through to the test framework. If nothing is thrown, the failure is recorded and an empty text
// returned, so the caller's search for a phrase fails as well.
std::string ExpectFailure(std::string_view bytes, auto decode) {
  try {
    decode(bytes);
  } catch (const CodecError& error) {
    return error.what();
  }
  ADD_FAILURE() << "decode did not fail";
  return {};
}

// 2 { 2 { ... { } } } nested `depth` times below the root.
std::string NestedNodes(int depth) {
  // lengths[i]: the size of the body of the i-th level counted from inside.
  std::vector<size_t> lengths(static_cast<size_t>(depth) + 1, 0);
  // Counts the seven-bit groups of v, starting at 1 because even 0 takes a byte: 127 gives 1, 128
  // gives 2.
  auto varintSize = [](size_t v) { size_t n = 1; while (v >= 0x80) { v >>= 7U; ++n; } return n; };
  // Sizes are worked out from the inside first, as each length prefix depends on the body within
  // it. Depth 2 gives lengths {0, 2, 4} and the output "12 02 12 00". From a body of 128 bytes on,
  // the prefix takes two bytes, so the next level is 131.
  for (size_t i = 1; i < lengths.size(); ++i) {
    lengths[i] = lengths[i - 1] + 1 + varintSize(lengths[i - 1]);
  }
  std::string out;
  out.reserve(lengths.back());
  // Writes from the outermost level inward, which keeps the work linear even for 100000 levels.
  // The comparison comes before the decrement, so the unsigned index runs from depth - 1 to 0
  // without wrapping.
  for (size_t i = static_cast<size_t>(depth); i-- > 0;) {
    out.push_back('\x12');
    size_t length = lengths[i];
    // The body must run once even for length 0, or the innermost node would lose its "00" length
    // byte. The continuation bit is decided before the shift: 300 becomes "ac 02".
    do {
      out.push_back(static_cast<char>((length & 0x7FU) | (length >= 0x80 ? 0x80U : 0U)));
      length >>= 7U;
    } while (length != 0);
  }
  return out;
}

TEST(RecordEngine, BoolIsExactlyZeroOrOne) {
  EXPECT_FALSE(DecodeRecord<Flags>(Hex("08 00")).on);
  EXPECT_TRUE(DecodeRecord<Flags>(Hex("08 01")).on);
  const std::string error = ExpectFailure(Hex("08 02"), DecodeRecord<Flags>);
  EXPECT_NE(error.find("bool member holds 2"), std::string::npos) << error;
  // "81 01" is 1 + (1 << 7) = 129. Its low seven bits alone would look like true, so this shows
  // that the whole varint is checked.
  EXPECT_NE(ExpectFailure(Hex("08 81 01"), DecodeRecord<Flags>).find("holds 129"), std::string::npos);
  Flags f;
  f.on = true;
  EXPECT_EQ(ToHex(EncodeRecord(f)), "08 01");
  EXPECT_EQ(ToHex(EncodeRecord(Flags{})), "08 00");  // required: written when false
}

// Pins both sides of the limit: exactly kMaxDepth levels below the root are accepted and one more
// is refused, so the root itself is not counted.
TEST(RecordEngine, NestingIsBounded) {
  const Node ok = DecodeRecord<Node>(NestedNodes(WireReader::kMaxDepth));
  int depth = 0;
  for (const Node* n = &ok; !n->children.empty(); n = &n->children[0]) ++depth;
  EXPECT_EQ(depth, WireReader::kMaxDepth);

  const std::string tooDeep = ExpectFailure(NestedNodes(WireReader::kMaxDepth + 1), DecodeRecord<Node>);
  EXPECT_NE(tooDeep.find("nested deeper than"), std::string::npos) << tooDeep;
  // A hostile body a hundred thousand levels deep fails the same way instead
  // of exhausting the stack.
  const std::string hostile = ExpectFailure(NestedNodes(100000), DecodeRecord<Node>);
  EXPECT_NE(hostile.find("nested deeper than"), std::string::npos);
}

// The expected values 0.5 and 1.25 are exact in binary, so plain equality is right even after
// widening. The same field under wire types 0 and 2 (tags 0x18 and 0x1a) must be refused, not
// converted.
TEST(RecordEngine, WidenedDoubleAcceptsFixed32AndNothingElse) {
  EXPECT_EQ(DecodeRecord<Scored>(Hex("1d 00 00 00 3f")).score, 0.5);                 // fixed32 0.5f
  EXPECT_EQ(DecodeRecord<Scored>(Hex("19 00 00 00 00 00 00 f4 3f")).score, 1.25);   // fixed64
  EXPECT_NE(ExpectFailure(Hex("18 01"), DecodeRecord<Scored>).find("arrived as varint"),
            std::string::npos);
  EXPECT_NE(ExpectFailure(Hex("1a 00"), DecodeRecord<Scored>).find("arrived as length-delimited"),
            std::string::npos);
  EXPECT_EQ(ToHex(EncodeRecord(Scored{})), "19 00 00 00 00 00 00 00 00");
}

TEST(RecordEngine, EnumerationsAreStrictBothWays) {
  // A negative int32 travels sign-extended to 64 bits, so -1 takes ten varint bytes after the tag
  // 0x30.
  EXPECT_EQ(DecodeRecord<Row>(Hex("30 ff ff ff ff ff ff ff ff ff 01")).category,
            StoreCategory::Invalid);
  EXPECT_EQ(DecodeRecord<Row>(Hex("30 05")).category, StoreCategory::Currency);
  const std::string zero = ExpectFailure(Hex("30 00"), DecodeRecord<Row>);
  EXPECT_NE(zero.find("StoreCategory has no member numbered 0"), std::string::npos) << zero;
  Row bad;
  // The enum has a fixed underlying type, so holding 9 is well defined although no enumerator has
  // that value; the refusal has to come from EnumRule during writing.
  bad.category = static_cast<StoreCategory>(9);
  try {
    (void)EncodeRecord(bad);
    ADD_FAILURE() << "writing a non-member did not fail";
  } catch (const CodecError& error) {
    EXPECT_NE(std::string(error.what()).find("numbered 9"), std::string::npos);
  }
}

TEST(RecordEngine, TableRowSkipsDefaultsAndUnknownFields) {
  // Everything at its constructor value writes nothing, including the -1
  // default of `level` and the Invalid (-1) category.
  EXPECT_EQ(EncodeRecord(Row{}), "");
  Row negZero;
  // -0.0F compares equal to the default 0.0F, so it is dropped and its sign does not survive a
  // round trip.
  negZero.ratio = -0.0F;
  EXPECT_EQ(EncodeRecord(negZero), "");
  Row nan;
  // NaN is unequal to everything, the default included, so it is written: one tag byte plus four
  // bytes of float.
  nan.ratio = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(EncodeRecord(nan).size(), 5U);
  Row values;
  values.level = 0;       // differs from the default -1: written
  values.name = "";       // present: written as a zero-length field
  // The skip-at-default rule is for the field, not for list elements: the 0 is still written as
  // "38 00", and dropping it would change the list's length.
  values.numbers = {0, -1};
  EXPECT_EQ(ToHex(EncodeRecord(values)), "10 00 2a 00 38 00 38 ff ff ff ff ff ff ff ff ff 01");
  // Unknown fields 20 (varint) and 21 (length-delimited) are skipped.
  const Row read = DecodeRecord<Row>(Hex("a0 01 05 08 07 aa 01 02 01 02"));
  EXPECT_EQ(read.id, 7);
  // Row has nowhere to keep skipped fields, so writing it back yields the known id alone.
  EXPECT_EQ(EncodeRecord(read), Hex("08 07"));
}

TEST(RecordEngine, ListsReadInRunsAndPackedForm) {
  // 7: 1, then 1 id, then 7: 2 3 packed, then 7: 4.
  const Row read = DecodeRecord<Row>(Hex("38 01 08 09 3a 02 02 03 38 04"));
  EXPECT_EQ(read.numbers, (std::vector<int32_t>{1, 2, 3, 4}));
  // Writing follows the descriptor's order and not the input's, and gives each number its own 0x38
  // tag, so the packed run comes back unpacked and id moves to the front.
  EXPECT_EQ(ToHex(EncodeRecord(read)), "08 09 38 01 38 02 38 03 38 04");
}

TEST(RecordEngine, ListsGrowInLinearTimeHoweverTheirRunsAreCut) {
  // n elements {1: i % 100}, each followed by the other field (1: 1) every `cut`
  // elements; cut 0: one run. A list that grew by one slot per run would move about
  // n * n / 2 elements; geometric growth moves fewer than 2 n.
  constexpr int kElements = 10000;
  for (const int cut : {1, 2, 7, 0}) {
    SCOPED_TRACE(cut);
    std::string bytes;
    for (int i = 0; i < kElements; ++i) {
      // Appending a braced list keeps zero bytes, which a C string would end at. Values stay below
      // 100, so each fits one varint byte and the body length is 2 throughout.
      bytes += {'\x12', '\x02', '\x08', static_cast<char>(i % 100)};
      // With cut 7 the last run is shorter: 1428 full runs cover 9996 elements and 4 remain with
      // no mark after them.
      if (cut != 0 && (i + 1) % cut == 0) bytes += {'\x08', '\x01'};
    }
    Counted::transfers = 0;
    const Interleaved read = DecodeRecord<Interleaved>(bytes);
    // Fatal on a mismatch, because the next check indexes element 4321, whose value is 4321 % 100
    // = 21.
    ASSERT_EQ(read.items.size(), static_cast<size_t>(kElements));
    EXPECT_EQ(read.items[4321].value, 21);
    EXPECT_EQ(read.mark, cut == 0 ? 0 : 1);
    // Doubling from one slot to 16384 moves 1 + 2 + ... + 8192 = 16383 elements, under the bound
    // of 20000. Growth by one slot per run at cut 1 would move about 50 million.
    EXPECT_LT(Counted::transfers, 2 * kElements);
  }
}

// Inside an entry, key and value are written even at their defaults: {0, ""} becomes "08 00 12
// 00". std::map iterates in key order, so the expected bytes do not depend on insertion order.
TEST(RecordEngine, MapEntriesFollowTheEntryRules) {
  Row row;
  row.names = {{0, ""}, {5, "x"}};
  row.lists = {{"a", {1, 2}}};
  row.flags[3] = Flags{};
  // 8 {1 0, 2 ""}, 8 {1 5, 2 "x"}, 9 {1 "a", 2 1, 2 2}, 10 {1 3, 2 {1 0}}
  const std::string bytes = EncodeRecord(row);
  EXPECT_EQ(ToHex(bytes),
            "42 04 08 00 12 00 42 05 08 05 12 01 78 4a 07 0a 01 61 10 01 10 02 52 06 08 03 12 02 08 00");
  EXPECT_EQ(DecodeRecord<Row>(bytes), row);

  // An entry with only its number key holds the value's default.
  EXPECT_EQ(DecodeRecord<Row>(Hex("42 02 08 05")).names.at(5), "");
  // A list value arrives packed or in runs of field 2.
  EXPECT_EQ(DecodeRecord<Row>(Hex("4a 07 0a 01 61 12 02 01 02")).lists.at("a"),
            (std::vector<int32_t>{1, 2}));
  // A repeated key fails, as does an entry without its text key.
  EXPECT_NE(ExpectFailure(Hex("42 02 08 05 42 02 08 05"), DecodeRecord<Row>).find("repeats a key"),
            std::string::npos);
  EXPECT_NE(ExpectFailure(Hex("4a 02 10 01"), DecodeRecord<Row>).find("has no key"),
            std::string::npos);
}

TEST(RecordEngine, MergeRecordFillsAnExistingRecord) {
  Node node;
  node.value = 4;
  node.children.emplace_back();
  // The input is one empty child. Merging appends it to the child already there and leaves value
  // at 4, since fields absent from the input are not reset.
  MergeRecord(Hex("12 00"), node);
  EXPECT_EQ(node.value, 4);
  EXPECT_EQ(node.children.size(), 2U);
}

TEST(RecordEngine, UnknownFieldsKeepTheirOrderAndBytes) {
  // Unknown 5 (fixed32), 1 (known), unknown 4 (varint), unknown 3 (string).
  const std::string input = Hex("2d 01 02 03 04 08 01 20 96 01 1a 02 68 69");
  const Flags flags = DecodeRecord<Flags>(input);
  EXPECT_TRUE(flags.on);
  EXPECT_EQ(ToHex(flags.Extensions.Bytes()), "2d 01 02 03 04 20 96 01 1a 02 68 69");
  // Known fields are written first and the kept bytes follow unchanged, so "08 01" moves from the
  // middle of the input to the front. Order is preserved among the unknown fields, not between
  // them and the known ones.
  EXPECT_EQ(ToHex(EncodeRecord(flags)), "08 01 2d 01 02 03 04 20 96 01 1a 02 68 69");
  EXPECT_EQ(DecodeRecord<Flags>(EncodeRecord(flags)), flags);
}

TEST(RecordEngine, FamilyMembersCarryTheirSubtypeFieldFirst) {
  Holder holder;
  auto square = std::make_shared<Square>();
  square->id = 5;
  square->side = 3;
  holder.shape = square;
  // 1 { 200 { 1: 3 }, 1: 5 }: subtype field (200 << 3 | 2 = c2 0c) before the base field.
  const std::string bytes = EncodeRecord(holder);
  // The outer length 7 is five bytes for the subtype field (two of tag, one of length, "08 03")
  // plus two for the base id.
  EXPECT_EQ(ToHex(bytes), "0a 07 c2 0c 02 08 03 08 05");
  const Holder read = DecodeRecord<Holder>(bytes);
  const auto* asSquare = dynamic_cast<const Square*>(read.shape.get());
  ASSERT_NE(asSquare, nullptr);
  EXPECT_EQ(asSquare->side, 3);
  EXPECT_EQ(asSquare->id, 5);
}

TEST(RecordEngine, FamilyBaseFieldsReadBeforeTheSubtypeAreCarriedOver) {
  // The same seven bytes with the halves swapped: id 5 arrives while the subtype is still unknown,
  // so it has to be carried into the Square once field 200 shows up.
  const Holder read = DecodeRecord<Holder>(Hex("0a 07 08 05 c2 0c 02 08 03"));
  const auto* asSquare = dynamic_cast<const Square*>(read.shape.get());
  ASSERT_NE(asSquare, nullptr);
  EXPECT_EQ(asSquare->id, 5);
  EXPECT_EQ(asSquare->side, 3);
  // Base fields only, or nothing at all, give the base itself.
  const Holder base = DecodeRecord<Holder>(Hex("0a 02 08 05"));
  ASSERT_NE(base.shape, nullptr);
  // typeid checks the exact dynamic type; a dynamic_cast to Shape would succeed for a Circle or
  // Square too.
  EXPECT_EQ(typeid(*base.shape), typeid(Shape));
  EXPECT_EQ(base.shape->id, 5);
  // A field that is present with zero length still creates an object, so the pointer is not null.
  const Holder empty = DecodeRecord<Holder>(Hex("0a 00"));
  ASSERT_NE(empty.shape, nullptr);
  EXPECT_EQ(typeid(*empty.shape), typeid(Shape));
}

TEST(RecordEngine, FamilyListsKeepEachElementsSubtype) {
  Holder holder;
  auto circle = std::make_shared<Circle>();
  circle->radius = 1.5F;
  // The Square has every field at its default, yet must read back as a Square. Its subtype field
  // therefore has to be written even with an empty body, or it would look like the plain Shape
  // after it.
  holder.shapes = {circle, std::make_shared<Square>(), std::make_shared<Shape>()};
  const Holder read = DecodeRecord<Holder>(EncodeRecord(holder));
  ASSERT_EQ(read.shapes.size(), 3U);
  ASSERT_NE(dynamic_cast<const Circle*>(read.shapes[0].get()), nullptr);
  EXPECT_EQ(static_cast<const Circle&>(*read.shapes[0]).radius, 1.5F);
  EXPECT_EQ(typeid(*read.shapes[1]), typeid(Square));
  EXPECT_EQ(typeid(*read.shapes[2]), typeid(Shape));
}

TEST(RecordEngine, UnlistedSubclassOfAFamilyFailsToWrite) {
  Holder holder;
  // A FancyCircle is also a Circle, so a match by dynamic_cast would write it as one and lose its
  // real type. The exact type has to be listed for a write to succeed.
  holder.shape = std::make_shared<FancyCircle>();
  try {
    (void)EncodeRecord(holder);
    ADD_FAILURE() << "no failure";
  } catch (const CodecError& error) {
    EXPECT_NE(std::string(error.what()).find("unexpected subtype"), std::string::npos);
  }
}

}  // namespace
}  // namespace vyk::codec
