// The probability tree table ("ProbabilityTree.bytes"): golden vectors worked
// out from the wire rules (checked with a small independent encoder), leaves,
// branches and plain nodes that keep their kind, base fields read before the
// subtype field, branches nested in branches, tags, a root without trees,
// nodes of classes outside the family, absent children, trees that hold
// themselves or nest beyond the bound, a protoc fixture both ways and the key
// table rows (the family key returns the kind the data names).
#include <any>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codec/model/KeyListsB.h"
#include "codec/model/QuillonProtobufSerializerInternal.h"
#include "tests/codec/tables/TableFixtureSupport.h"

#if VYK_CODEC_TABLE_MIRROR
#include "GameTablesB.pb.h"
#endif

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;
using namespace tabletest;
using testing::Hex;
using testing::ToHex;
using Model = quillon::serialization::QuillonProtobufSerializerInternal;
namespace entries = quillon::serialization::entries;
using Node = std::shared_ptr<ProbabilityTreeData>;

// Classes the family does not list.
struct SpecialLeaf : ProbabilityLeaf {};
// Derives straight from the base, as SpecialLeaf derives from the leaf. Both convert to a listed
// class, so they show that the writer goes by the object's exact class and not by what it can be
// cast to.
struct OtherNode : ProbabilityTreeData {};

// Passing std::nullopt leaves Type absent, which differs from an empty string. Reference, Weight
// and Condition keep their defaults, so a node built here writes nothing after its field 100.
std::shared_ptr<ProbabilityLeaf> Leaf(Text type, float value) {
  auto leaf = std::make_shared<ProbabilityLeaf>();
  leaf->Type = std::move(type);
  leaf->Value = value;
  return leaf;
}

// Takes the base class by reference so that the object keeps its own class, which decides whether
// field 100, field 200 or neither is written. Passing by value would slice a leaf or branch down
// to a plain node.
std::string EncodeNode(const ProbabilityTreeData& node) { return EncodeFamilyRecord(node); }

// The result points to the base class, whatever kind the bytes name. Callers find the kind with
// dynamic_pointer_cast, or with typeid when the node must be exactly the base class.
Node DecodeNode(std::string_view hex) { return DecodeFamilyRecord<ProbabilityTreeData>(Hex(hex)); }

// Two tags mark the kind in these bytes. a2 06 is 0x22 + 6 * 128 = 802 = 100 * 8 + 2, the leaf
// part as a length-delimited field 100; c2 0c is 0x42 + 12 * 128 = 1602 = 200 * 8 + 2, the branch
// part as field 200. ReadShapes decodes several of the same strings, so a change to the format
// must be made in both tests.
TEST(ProbabilityTreeTables, GoldenVectors) {
  ExpectGolden({
      {"a leaf with no type and value 0 is a field 100 of length 0, then its base fields",
       [] {
         // The part must be written even when it is empty, since its presence is the one thing
         // that tells a leaf from a plain node.
         ProbabilityLeaf leaf;
         leaf.Reference = "r";
         leaf.Weight = 3;
         return EncodeNode(leaf);
       },
       "a2 06 00 0a 01 72 10 03"},
      {"a leaf with value -0.0 writes no float", [] { return EncodeNode(*Leaf(std::nullopt, -0.0F)); }, "a2 06 00"},
      {"a plain node is fields 1 to 3 only",
       [] {
         ProbabilityTreeData node;
         node.Reference = "p";
         node.Weight = 1;
         node.Condition = "c";
         return EncodeNode(node);
       },
       "0a 01 70 10 01 1a 01 63"},
      {"a branch: children as whole nodes, count, duplicates as 1, tags in order with repeats",
       [] {
         // The part is 0x1c = 28 bytes: 13 for the leaf child with its tag and length, 2 for the
         // empty plain child (0a 00), 2 each for Count and Duplicates and 9 for the three tags.
         // The branch's own Reference, 0a 01 62, comes after the part and is not counted in it.
         ProbabilityBranch branch;
         branch.Reference = "b";
         branch.children = {Leaf(std::string("t"), 0.5F), std::make_shared<ProbabilityTreeData>()};
         branch.Count = 2;
         branch.Duplicates = true;
         branch.Tags = std::vector<std::string>{"x", "x", "y"};
         return EncodeNode(branch);
       },
       "c2 0c 1c 0a 0b a2 06 08 0a 01 74 15 00 00 00 3f 0a 00 10 02 18 01 22 01 78 22 01 78 22 01 79 0a 01 62"},
      {"a branch with duplicates false and nothing else is a field 200 of length 0",
       [] { return EncodeNode(ProbabilityBranch{}); }, "c2 0c 00"},
      {"branches in branches keep their kind at every level",
       [] {
         // Built from the inside out, and the lengths grow the same way. The leaf takes 6 bytes,
         // and each branch adds a tag and length for the child and for its part, 5 bytes in all:
         // 6, 11, 16, 21 (0x15). The name and the value's tag and length add 5 more, giving the
         // entry length 26 (0x1a).
         auto inner = std::make_shared<ProbabilityBranch>();
         auto leaf = std::make_shared<ProbabilityLeaf>();
         leaf->Reference = "l";
         inner->children = {leaf};
         auto mid = std::make_shared<ProbabilityBranch>();
         mid->children = {inner};
         auto outer = std::make_shared<ProbabilityBranch>();
         outer->children = {mid};
         ProbabilityTreeDataStorage storage;
         storage.Trees.emplace();
         storage.Trees->try_emplace("t", outer);
         return EncodeTable(storage);
       },
       "0a 1a 0a 01 74 12 15 c2 0c 12 0a 10 c2 0c 0d 0a 0b c2 0c 08 0a 06 a2 06 00 0a 01 6c"},
      {"a tree stored without a node writes its name alone; an empty map writes nothing",
       [] {
         // The three results are joined, so the expected bytes also show that an empty map and an
         // absent one add nothing. The two therefore look the same on the wire, and the difference
         // is lost in a round trip.
         ProbabilityTreeDataStorage storage;
         storage.Trees.emplace();
         storage.Trees->try_emplace("t", nullptr);
         ProbabilityTreeDataStorage empty;
         empty.Trees.emplace();
         return EncodeTable(storage) + EncodeTable(empty) + EncodeTable(ProbabilityTreeDataStorage{});
       },
       "0a 03 0a 01 74"},
      {"a drawn result with value -0.0 writes no float; a NaN is written",
       [] {
         // The first record leaves only its name, 0a 01 54, as -0.0 compares equal to 0. NaN
         // compares unequal to everything, so the second record writes field 3 as a little-endian
         // float, 1d 00 00 c0 7f.
         return EncodeTable(ProbabilityData{std::string("T"), std::nullopt, -0.0F}) +
                EncodeTable(ProbabilityData{std::nullopt, std::nullopt, std::numeric_limits<float>::quiet_NaN()});
       },
       "0a 01 54 1d 00 00 c0 7f"},
  });
}

TEST(ProbabilityTreeTables, ReadShapes) {
  // The part has length 0, so Type stays absent and Value stays 0. Reference and Weight follow the
  // part and must land in the same leaf.
  const auto leaf = std::dynamic_pointer_cast<ProbabilityLeaf>(DecodeNode("a2 06 00 0a 01 72 10 03"));
  ASSERT_NE(leaf, nullptr);
  EXPECT_FALSE(leaf->Type.has_value());
  EXPECT_EQ(leaf->Value, 0.0F);
  EXPECT_EQ(leaf->Reference, "r");
  EXPECT_EQ(leaf->Weight, 3);

  const Node plain = DecodeNode("0a 01 70 10 01 1a 01 63");
  // A cast to the base class would also succeed for a leaf or a branch, so only typeid can show
  // that the node is plain.
  EXPECT_EQ(typeid(*plain), typeid(ProbabilityTreeData));
  EXPECT_EQ(plain->Condition, "c");

  // Base fields before field 200 are carried into the branch.
  const auto carried = std::dynamic_pointer_cast<ProbabilityBranch>(DecodeNode("0a 01 62 10 05 c2 0c 02 10 02"));
  // The tag 10 occurs twice with different meanings: outside the part it is Weight (5), inside
  // field 200 it is Count (2).
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(carried->Reference, "b");
  EXPECT_EQ(carried->Weight, 5);
  EXPECT_EQ(carried->Count, 2);
  EXPECT_FALSE(carried->Duplicates);
  EXPECT_FALSE(carried->Tags.has_value());

  const auto branch = std::dynamic_pointer_cast<ProbabilityBranch>(DecodeNode(
      "c2 0c 1c 0a 0b a2 06 08 0a 01 74 15 00 00 00 3f 0a 00 10 02 18 01 22 01 78 22 01 78 22 01 79 0a 01 62"));
  ASSERT_NE(branch, nullptr);
  ASSERT_EQ(branch->children.size(), 2U);
  const auto first = std::dynamic_pointer_cast<ProbabilityLeaf>(branch->children[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Type, "t");
  EXPECT_EQ(first->Value, 0.5F);
  // The child arrived as 0a 00. A length of 0 still makes a node, one of the base class with
  // default fields, and not a null pointer.
  EXPECT_EQ(typeid(*branch->children[1]), typeid(ProbabilityTreeData));
  EXPECT_TRUE(branch->Duplicates);
  EXPECT_EQ(branch->Tags, (std::vector<std::string>{"x", "x", "y"}));

  // Tags in two runs are one list, file order.
  const auto tags = std::dynamic_pointer_cast<ProbabilityBranch>(DecodeNode("c2 0c 08 22 01 61 10 01 22 01 62"));
  EXPECT_EQ(tags->Tags, (std::vector<std::string>{"a", "b"}));

  // A root without trees keeps Trees absent; nested branches keep their kind.
  EXPECT_FALSE(DecodeHex<ProbabilityTreeDataStorage>("").Trees.has_value());
  const auto nested =
      DecodeHex<ProbabilityTreeDataStorage>("0a 1a 0a 01 74 12 15 c2 0c 12 0a 10 c2 0c 0d 0a 0b c2 0c 08 0a 06 a2 06 00 0a 01 6c");
  // Each step down asserts its cast before the next line follows the pointer, so a lost kind stops
  // the test at the level where it went wrong.
  const auto outer = std::dynamic_pointer_cast<ProbabilityBranch>(nested.Trees->at("t"));
  ASSERT_NE(outer, nullptr);
  const auto mid = std::dynamic_pointer_cast<ProbabilityBranch>(outer->children.at(0));
  ASSERT_NE(mid, nullptr);
  const auto inner = std::dynamic_pointer_cast<ProbabilityBranch>(mid->children.at(0));
  ASSERT_NE(inner, nullptr);
  const auto deepest = std::dynamic_pointer_cast<ProbabilityLeaf>(inner->children.at(0));
  ASSERT_NE(deepest, nullptr);
  EXPECT_EQ(deepest->Reference, "l");
  // A name without a node is kept in the map with a null pointer, so code that walks the trees has
  // to expect null values.
  EXPECT_EQ(DecodeHex<ProbabilityTreeDataStorage>("0a 03 0a 01 74").Trees->at("t"), nullptr);

  // Empty input is also what a record holding nothing but a value of -0.0 encodes to, so that
  // record reads back as the default one and the sign is lost.
  const auto minus = DecodeHex<ProbabilityData>("");
  EXPECT_EQ(minus, ProbabilityData{});

  // The bytes differ from valid ones in one detail each. a0 06 is 800 = 100 * 8 + 0, so field 100
  // comes as a varint where a length-delimited part belongs. In the last row the child claims 5
  // bytes (0a 05) although its branch part, 2 bytes long, has none left after that length.
  ExpectFailures({
      {"the same tree name twice", Decoder<ProbabilityTreeDataStorage>(), Hex("0a 03 0a 01 74 0a 03 0a 01 74"),
       "repeats a key"},
      {"a tree without its name", Decoder<ProbabilityTreeDataStorage>(), Hex("0a 02 12 00"), "no key"},
      {"a leaf part as a varint", Decoder<ProbabilityTreeDataStorage>(), Hex("0a 07 0a 01 74 12 02 a0 06"), ""},
      {"duplicates other than 0 or 1", Decoder<ProbabilityTreeDataStorage>(),
       Hex("0a 0a 0a 01 74 12 05 c2 0c 02 18 02"), "only 0 and 1"},
      {"a child cut short", Decoder<ProbabilityTreeDataStorage>(), Hex("0a 0a 0a 01 74 12 05 c2 0c 02 0a 05"), ""},
  });
}

TEST(ProbabilityTreeTables, WriterRefusals) {
  // Catches CodecError alone, so another exception type fails the test instead of passing as a
  // refusal. ADD_FAILURE does not end the test, so the later cases still run.
  const auto expectError = [](const char* what, const std::function<void()>& write, const char* reason) {
    SCOPED_TRACE(what);
    try {
      write();
      ADD_FAILURE() << "no failure";
    } catch (const CodecError& error) {
      EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
    }
  };
  expectError("a leaf of a class derived from the leaf", [] { EncodeNode(SpecialLeaf{}); }, "unexpected subtype");
  expectError("a node of a class outside the family", [] { EncodeNode(OtherNode{}); }, "unexpected subtype");
  expectError("an unlisted child class", [] {
    ProbabilityBranch branch;
    // The root is a listed class, so the refusal can only come from the check being repeated for
    // the child.
    branch.children = {std::make_shared<OtherNode>()};
    EncodeNode(branch);
  }, "unexpected subtype");
  expectError("an absent child", [] {
    ProbabilityBranch branch;
    // The first child is valid, so the error must come from the null one. A tree in the map may be
    // null, because its entry still has a name to write; a null child is refused.
    branch.children = {Leaf(std::nullopt, 1.0F), nullptr};
    EncodeNode(branch);
  }, "absent");

  // A branch that holds itself ends at the bound, not in a stack overflow.
  auto loop = std::make_shared<ProbabilityBranch>();
  loop->children = {loop};
  expectError("a branch that holds itself", [&] { EncodeNode(*loop); }, "nests deeper than");
  // The branch owns itself through a shared_ptr, so its use count would never reach zero. Clearing
  // the list breaks the cycle and lets it be freed.
  loop->children.clear();

  // A file of branches nested far deeper than the reader's bound fails cleanly.
  std::string deep = Hex("a2 06 00");
  // Each round wraps the bytes so far in one more branch, starting from an empty leaf: 3 bytes
  // become 8, then 13. They are put together by hand so that the reader's bound is tested without
  // the writer, which has its own. The test needs a reader bound below this depth; if the bound is
  // raised past it, raise the count too.
  for (int i = 0; i < 100; ++i) {
    // branch part { children { deep } }
    std::string child = std::string("\x0a", 1);
    std::string length;
    // Writes the size as a varint, low seven bits first, with the high bit set while more bits
    // remain: 128 becomes 80 01. The exit test comes after the push, so a size of 0 would still
    // give one byte.
    for (size_t n = deep.size();; n >>= 7) {
      length.push_back(static_cast<char>((n & 0x7F) | (n >> 7 != 0 ? 0x80 : 0)));
      if (n >> 7 == 0) break;
    }
    child += length + deep;
    std::string part = Hex("c2 0c");
    // The buffer is used again for the part's length; without the clear, the child's length bytes
    // would come first and spoil the prefix.
    length.clear();
    for (size_t n = child.size();; n >>= 7) {
      length.push_back(static_cast<char>((n & 0x7F) | (n >> 7 != 0 ? 0x80 : 0)));
      if (n >> 7 == 0) break;
    }
    deep = part + length + child;
  }
  try {
    DecodeFamilyRecord<ProbabilityTreeData>(deep);
    ADD_FAILURE() << "no failure";
  } catch (const CodecError& error) {
    EXPECT_NE(std::string(error.what()).find("nested deeper"), std::string::npos) << error.what();
  }
}

TEST(ProbabilityTreeTables, Fixture) {
  const auto storage = DecodeFixture<ProbabilityTreeDataStorage>("probability_tree");
  ASSERT_TRUE(storage.Trees.has_value());
  ASSERT_EQ(storage.Trees->size(), 4U);
  const auto root = std::dynamic_pointer_cast<ProbabilityBranch>(storage.Trees->at("tree_missions"));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Reference, "root");
  EXPECT_EQ(root->Count, 2);
  EXPECT_TRUE(root->Duplicates);
  EXPECT_EQ(root->Tags, (std::vector<std::string>{"pve", "daily", "pve"}));
  ASSERT_EQ(root->children.size(), 2U);
  const auto easy = std::dynamic_pointer_cast<ProbabilityLeaf>(root->children[0]);
  ASSERT_NE(easy, nullptr);
  EXPECT_EQ(easy->Weight, 70);
  EXPECT_EQ(easy->Condition, "cond_low");
  EXPECT_EQ(easy->Type, "MarchlessMission");
  EXPECT_EQ(easy->Value, 1.0F);
  const auto group = std::dynamic_pointer_cast<ProbabilityBranch>(root->children[1]);
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->Duplicates);
  EXPECT_FALSE(group->Tags.has_value());
  ASSERT_EQ(group->children.size(), 4U);
  const auto hard = std::dynamic_pointer_cast<ProbabilityLeaf>(group->children[0]);
  ASSERT_NE(hard, nullptr);
  // A negative weight is legal, and must come back with its sign from the ten-byte varint.
  EXPECT_EQ(hard->Weight, -1);
  EXPECT_EQ(hard->Value, 2.5F);
  ASSERT_NE(std::dynamic_pointer_cast<ProbabilityLeaf>(group->children[1]), nullptr);
  EXPECT_EQ(typeid(*group->children[2]), typeid(ProbabilityTreeData));
  EXPECT_EQ(group->children[2]->Weight, 5);
  const auto emptyBranch = std::dynamic_pointer_cast<ProbabilityBranch>(group->children[3]);
  // Field 200 alone makes this a branch; having no children does not turn it into a plain node.
  ASSERT_NE(emptyBranch, nullptr);
  EXPECT_TRUE(emptyBranch->children.empty());
  const auto single = std::dynamic_pointer_cast<ProbabilityLeaf>(storage.Trees->at("single_leaf"));
  ASSERT_NE(single, nullptr);
  // The type is present but empty. An absent one would fail here, as an optional without a value
  // never equals a string.
  EXPECT_EQ(single->Type, std::string());
  EXPECT_EQ(typeid(*storage.Trees->at("plain_root")), typeid(ProbabilityTreeData));
  EXPECT_EQ(storage.Trees->at("plain_root")->Condition, std::string());
  // at() throws for a missing name, so this shows that the entry exists and that only its node is
  // absent.
  EXPECT_EQ(storage.Trees->at("unset"), nullptr);
  // Our writer puts field 100 or 200 before fields 1 to 3, while protoc writes in field number
  // order, so the two can differ in bytes and still hold the same message.
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(ProbabilityTreeDataStorage)>("probability_tree", storage);
}

TEST(ProbabilityTreeKeys, EveryRecordAndEntryHasItsKey) {
  // The subtypes' own pairs (14, 15) and the family, the tables and the entry.
  for (const int32_t key : {14, 15, 143, 144, 145, 326}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<ProbabilityTreeData>(), 143);
  EXPECT_EQ(Model::GetKeyImpl<ProbabilityTreeDataStorage>(), 145);

  // 143: the family key returns the kind the data names.
  {
    const std::string bytes = Hex("0a 01 62 c2 0c 02 10 02");
    WireReader reader(bytes);
    // any_cast needs the exact type, so the value must be held as a pointer to the base class even
    // when the node is a branch. Reference comes before field 200 here and must be carried over.
    const auto node = std::any_cast<Node>(Model::Deserialize(143, {}, reader));
    const auto branch = std::dynamic_pointer_cast<ProbabilityBranch>(node);
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->Reference, "b");
    EXPECT_EQ(branch->Count, 2);
  }
  {
    const std::string bytes;
    WireReader reader(bytes);
    const auto node = std::any_cast<Node>(Model::Deserialize(143, {}, reader));
    // Without a subtype field the result is a plain node with default fields, not a null pointer.
    EXPECT_EQ(typeid(*node), typeid(ProbabilityTreeData));
  }
  std::string out;
  {
    WireWriter writer(out);
    // Wrapped in Node so that the family key gets the same pointer type that Deserialize hands
    // back, and not a pointer to the leaf class.
    Model::Serialize(143, Node(Leaf(std::string("t"), 0.0F)), writer);
    Model::Serialize(326, entries::StringToProbabilityTree(std::string("n"), std::make_shared<ProbabilityBranch>()),
                     writer);
    // Absent name and null node: the entry adds no bytes, so the expected string ends with the
    // second entry's empty branch, c2 0c 00.
    Model::Serialize(326, entries::StringToProbabilityTree(std::nullopt, nullptr), writer);
  }
  EXPECT_EQ(ToHex(out), "a2 06 03 0a 01 74 0a 01 6e 12 03 c2 0c 00");
  {
    // The leaf part is 2 bytes long: the float's tag 15 and one of its four bytes. The name's
    // bytes follow directly, so the read has to stop at the end of the part and not borrow them to
    // complete the float.
    const std::string bytes = Hex("12 05 a2 06 02 15 00 0a 01 6e");
    WireReader reader(bytes);
    EXPECT_THROW(Model::Deserialize(326, {}, reader), CodecError);  // a float cut short
  }
  {
    // The node comes before the name here; an entry's fields may arrive in either order.
    const std::string bytes = Hex("12 03 a2 06 00 0a 01 6e");
    WireReader reader(bytes);
    const auto entry = std::any_cast<entries::StringToProbabilityTree>(Model::Deserialize(326, {}, reader));
    EXPECT_EQ(entry.first, "n");
    EXPECT_NE(std::dynamic_pointer_cast<ProbabilityLeaf>(entry.second), nullptr);
  }
}

}  // namespace
}  // namespace vyk::codec
