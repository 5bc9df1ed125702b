// The record engine's rules on small records of its own: bools, nesting
// depth, the widened double, strict enumerations, game-data-table presence
// rules (skip unknown fields, defaults other than 0, floats), map entries and
// lists. These are the rules the data table codec builds on, as descriptors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "codec/engine/RecordCodec.h"
#include "tests/codec/CodecTestSupport.h"

namespace vyk::codec {
namespace enginetest {

enum class StoreCategory : int32_t { Invalid = -1, Account = 1, Speedups = 2, Resource = 3, War = 4, Currency = 5 };

struct Flags {
  bool on = false;
  vyk::quillon::network::ExtensionStore Extensions;
  bool operator==(const Flags&) const = default;
};

struct Node {
  int32_t value = 0;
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
  int32_t level = -1;
  float ratio = 0.0F;
  bool enabled = false;
  std::optional<std::string> name;
  StoreCategory category = StoreCategory::Invalid;
  std::vector<int32_t> numbers;
  std::map<int32_t, std::string> names;
  std::map<std::string, std::vector<int32_t>> lists;
  std::map<int32_t, Flags> flags;
  bool operator==(const Row&) const = default;
};

}  // namespace enginetest

template <>
struct EnumRule<enginetest::StoreCategory> {
  static constexpr std::string_view kName = "StoreCategory";
  static constexpr bool Accepts(int32_t n) { return n == -1 || (n >= 1 && n <= 5); }
};

using namespace enginetest;

template <>
const RecordDescriptor& DescriptorOf<Flags>();
template <>
const RecordDescriptor& DescriptorOf<Node>();
template <>
const RecordDescriptor& DescriptorOf<Scored>();
template <>
const RecordDescriptor& DescriptorOf<Row>();

namespace {
constexpr FieldDescriptor kFlags[] = {VYK_CODEC_FIELD(Flags, on, 1, Varint, Required, Single)};
constexpr FieldDescriptor kNode[] = {
    VYK_CODEC_FIELD(Node, value, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(Node, children, 2, LengthDelimited, Required, List),
};
constexpr FieldDescriptor kScored[] = {
    VYK_CODEC_FIELD(Scored, score, 3, Fixed64, Required, Single, kWidenFixed32)};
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
}  // namespace

template <>
const RecordDescriptor& DescriptorOf<Flags>() {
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
  auto varintSize = [](size_t v) { size_t n = 1; while (v >= 0x80) { v >>= 7U; ++n; } return n; };
  for (size_t i = 1; i < lengths.size(); ++i) {
    lengths[i] = lengths[i - 1] + 1 + varintSize(lengths[i - 1]);
  }
  std::string out;
  out.reserve(lengths.back());
  for (size_t i = static_cast<size_t>(depth); i-- > 0;) {
    out.push_back('\x12');
    size_t length = lengths[i];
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
  EXPECT_NE(ExpectFailure(Hex("08 81 01"), DecodeRecord<Flags>).find("holds 129"), std::string::npos);
  Flags f;
  f.on = true;
  EXPECT_EQ(ToHex(EncodeRecord(f)), "08 01");
  EXPECT_EQ(ToHex(EncodeRecord(Flags{})), "08 00");  // required: written when false
}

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
  EXPECT_EQ(DecodeRecord<Row>(Hex("30 ff ff ff ff ff ff ff ff ff 01")).category,
            StoreCategory::Invalid);
  EXPECT_EQ(DecodeRecord<Row>(Hex("30 05")).category, StoreCategory::Currency);
  const std::string zero = ExpectFailure(Hex("30 00"), DecodeRecord<Row>);
  EXPECT_NE(zero.find("StoreCategory has no member numbered 0"), std::string::npos) << zero;
  Row bad;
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
  negZero.ratio = -0.0F;
  EXPECT_EQ(EncodeRecord(negZero), "");
  Row nan;
  nan.ratio = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(EncodeRecord(nan).size(), 5U);
  Row values;
  values.level = 0;       // differs from the default -1: written
  values.name = "";       // present: written as a zero-length field
  values.numbers = {0, -1};
  EXPECT_EQ(ToHex(EncodeRecord(values)), "10 00 2a 00 38 00 38 ff ff ff ff ff ff ff ff ff 01");
  // Unknown fields 20 (varint) and 21 (length-delimited) are skipped.
  const Row read = DecodeRecord<Row>(Hex("a0 01 05 08 07 aa 01 02 01 02"));
  EXPECT_EQ(read.id, 7);
  EXPECT_EQ(EncodeRecord(read), Hex("08 07"));
}

TEST(RecordEngine, ListsReadInRunsAndPackedForm) {
  // 7: 1, then 1 id, then 7: 2 3 packed, then 7: 4.
  const Row read = DecodeRecord<Row>(Hex("38 01 08 09 3a 02 02 03 38 04"));
  EXPECT_EQ(read.numbers, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(ToHex(EncodeRecord(read)), "08 09 38 01 38 02 38 03 38 04");
}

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
  EXPECT_EQ(ToHex(EncodeRecord(flags)), "08 01 2d 01 02 03 04 20 96 01 1a 02 68 69");
  EXPECT_EQ(DecodeRecord<Flags>(EncodeRecord(flags)), flags);
}

}  // namespace
}  // namespace vyk::codec
