// The condition and probability tree importers on small registries.
#include <gtest/gtest.h>

#include "codec/tables/TableCodec.h"
#include "records/CSVToJSONUtil.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/importers/ProbabilityTreeJSONData.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using namespace quillon::data;

const Rows kConditionHeaders = {{"Reference", "Type", "SubType", "ValueOperation", "Value"}};

// The tables a condition import reads, with just enough in them to be valid: a test replaces the
// rows it is about and leaves the others. "Armour" is the one subtype that the TechName check can
// find.
struct ConditionTables {
  Rows conditions = kConditionHeaders;
  Rows success{{"Reference", "SucceedOnAny"}};
  Rows packages{{"Reference", "LocNameReference"}};
  Rows techs{{"TechReference"}, {"Armour"}};

  // Copies the rows as they are at the call, so change the tables first and make the bag
  // afterwards.
  CSVDataBag Bag() const {
    CSVDataBag bag;
    AddTables(bag, {{"Conditions.tsv", conditions},
                    {"Conditions_SuccessData.tsv", success},
                    {"Conditions_DisplayPackage.tsv", packages},
                    {"TechDisplayPackage.tsv", techs}});
    return bag;
  }
};

// Takes the first rows by value, so the shared header constants stay unchanged when rows are
// added.
Rows With(Rows pRows, const Rows& pMore) {
  pRows.insert(pRows.end(), pMore.begin(), pMore.end());
  return pRows;
}

TEST(ConditionImport, SetsKeepTheirFirstRowsPlaceAndTheirRowOrder) {
  ConditionTables t;
  // B's two rows are split by a row without a Reference and by set A. The row without a Reference
  // must be skipped before its Value is read, as "nope" is no number and would stop the import.
  t.conditions = With(kConditionHeaders, {{"B", "Level", "", "GreaterThan", "5"},
                                          {"", "Ignored", "x", "Equal", "nope"},
                                          {"A", "None", "", "", ""},
                                          {"B", "Gold", "Coin", "LessThan", "50%"},
                                          {"C", "None", "", "", ""},
                                          {"C", "Level", "", "Equal", "0.5"}});
  // The row without a Reference is skipped before its flag is read, since "maybe" would not parse
  // as a bool. C appears twice with different flags to show which one counts.
  t.success = {{"Reference", "SucceedOnAny"}, {"C", "TRUE"}, {"C", "false"}, {"", "maybe"}};
  // "Unused" belongs to no condition and yet the import succeeds; a success row that no condition
  // uses is a fault, as the next test shows.
  t.packages = {{"Reference", "LocNameReference"}, {"B", "loc_b"}, {"Unused", "loc_u"}};
  CSVDataBag bag = t.Bag();
  ConditionJSONData data;
  data.Populate(bag);
  std::vector<std::string> order;
  for (const auto& [reference, set] : data.conditionsByRef) order.push_back(reference);
  // Sets stand where their first row stood, not in name order: B's second row joins the set
  // already begun ahead of A.
  EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "C"}));
  const auto& b = *data.conditionsByRef.at("B");
  ASSERT_EQ(b.conditions->size(), 2u);
  EXPECT_EQ((*b.conditions)[1].Type, "Gold");
  EXPECT_EQ((*b.conditions)[1].SubType, "Coin");
  // "50%" becomes the number times 0.01F. The expected value repeats that float arithmetic,
  // because the comparison is exact.
  EXPECT_EQ((*b.conditions)[1].Value, 50.0F * 0.01F);
  // The type is carried by its name; the import leaves the id at 0.
  EXPECT_EQ((*b.conditions)[0].TypeId, 0);
  EXPECT_EQ(b.DisplayPackage->Get("LocNameReference"), "loc_b");
  // B has no row in the success table, which means false and is no fault.
  EXPECT_FALSE(b.SucceedOnAny);
  // A set of "None" rows only has no conditions; its Value cells were never read.
  EXPECT_TRUE(data.conditionsByRef.at("A")->conditions->empty());
  // A has no display package row, but its set still holds a package object, one without contents,
  // so the pointer can be followed.
  EXPECT_TRUE(data.conditionsByRef.at("A")->DisplayPackage->contents.empty());
  // The first success row of a set counts.
  EXPECT_TRUE(data.conditionsByRef.at("C")->SucceedOnAny);
  // A plain number is taken as it stands. C's "None" row adds no condition, so the Level row is at
  // index 0.
  EXPECT_EQ((*data.conditionsByRef.at("C")->conditions)[0].Value, 0.5F);
  // The report lists the types other than None, first seen first.
  EXPECT_EQ(std::vector<std::string>(data.codeRequired.at("ConditionType").begin(),
                                     data.codeRequired.at("ConditionType").end()),
            (std::vector<std::string>{"Level", "Gold"}));
  // The report is part of the JSON but is kept out of the encoded table.
  EXPECT_NE(data.SerializeJson().find("\"codeRequired\""), std::string::npos);
  EXPECT_EQ(data.SerializeProtobuf().find("codeRequired"), std::string::npos);
  // Made from the bag, the importer holds the same sets and report at once.
  EXPECT_EQ(ConditionJSONData(bag).SerializeJson(), data.SerializeJson());
}

// Faults of this kind do not stop the import where they occur: each is logged with its cell, the
// remaining rows are still read, and one exception at the end gives the count.
TEST(ConditionImport, CollectedFaultsAreLoggedWithTheirCellsThenFailOnce) {
  LogCapture log;
  ConditionTables t;
  t.conditions = With(kConditionHeaders, {{"A", "TechName", "Armour", "Equal", "1"},
                                          {"A", "PlayerHasTech", "", "Equal", "1"},
                                          {"B", "TechName", "Missing", "Equal", "1"},
                                          {"B", "Other", "Missing", "Equal", "1"}});
  t.success = {{"Reference", "SucceedOnAny"}, {"Nowhere", "true"}};
  CSVDataBag bag = t.Bag();
  ConditionJSONData data;
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "Condition JSON Data had bad data, please see above error logs and correct (2 errors above)");
  // The whole list is compared, so the order is fixed as well: faults of the conditions come
  // before those of the success table.
  EXPECT_EQ(log.errors,
            (std::vector<std::string>{
                "Conditions.tsv:4:SubType: Bad Condition Data, Subtype [Missing] is not valid for Type [TechName] (value \"Missing\", expected a subtype the type [TechName] takes)",
                "Conditions_SuccessData.tsv:2:Reference: Conditions_SuccessData is defined but not used: [Nowhere] (value \"Nowhere\", expected a Reference a condition uses)"}));
  // The bad condition was still stored.
  EXPECT_EQ(data.conditionsByRef.at("B")->conditions->size(), 2u);
}

// These faults throw where they are met instead of being collected. Expected texts without a
// location also match a message that begins with one, through StartsAsFault; a text that gives a
// location must match it exactly.
TEST(ConditionImport, ImmediateStops) {
  struct Case {
    const char* what;
    std::function<void(ConditionTables&)> change;
    std::string message;
  };
  const Case cases[] = {
      {"empty value of a real condition",
       [](ConditionTables& t) { t.conditions = With(kConditionHeaders, {{"A", "Level", "", "Equal", ""}}); },
       "Conditions.tsv:2:Value: GetCell: Asked for a Float, got something that wasn't a float or percent: (value \"\", expected a number or a percentage, as 0.25 or 25%)"},
      {"success flag that is no word",
       [](ConditionTables& t) {
         // A "None" row may be shorter than the header: its missing cells are not asked for, so
         // the import gets as far as the success flag.
         t.conditions = With(kConditionHeaders, {{"A", "None"}});
         // "yes" is not accepted as a flag, while "TRUE" and "false" are in the first test.
         t.success.push_back({"A", "yes"});
       },
       "Cell could not be Parsed to bool "},
      {"repeated display package",
       [](ConditionTables& t) { t.packages = {{"Reference", "X"}, {"A", "1"}, {"A", "2"}}; },
       "Duplicate Display Package References detected: [A]"},
      {"missing column",
       [](ConditionTables& t) { t.conditions = {{"Reference", "Type"}, {"A", "Level"}}; },
       "Could not find header : SubType in Conditions.tsv"},
  };
  for (const Case& c : cases) {
    // Fresh tables for each case, so that one case's change does not reach the next.
    ConditionTables t;
    c.change(t);
    CSVDataBag bag = t.Bag();
    ConditionJSONData data;
    const std::string failure = FailureOf([&] { data.Populate(bag); });
    EXPECT_TRUE(StartsAsFault(failure, c.message)) << c.what << ": " << failure;
  }
}

// This report differs from the one Populate makes: it covers the rows of one reference and keeps
// the type None.
TEST(ConditionImport, CodeRequiredOfAReferencedSet) {
  const CSVData table = Table(With(kConditionHeaders, {{"A", "None", "", "", ""},
                                                       {"A", "Level", "Farm", "Equal", "1"},
                                                       {"B", "Level", "Mine", "Equal", "1"},
                                                       {"A", "Level", "Farm", "Equal", "2"}}));
  CodeRequired report;
  ConditionJSONData::ConditionCodeRequired(table, "", report);
  // An empty reference names no set, so nothing is added to the report and it is no fault.
  EXPECT_TRUE(report.empty());
  ConditionJSONData::ConditionCodeRequired(table, "A", report);
  ASSERT_EQ(report.size(), 2u);
  // None is entered as a type but with no subtypes, since an empty SubType cell adds nothing to
  // its list.
  EXPECT_TRUE(report.at("None").begin() == report.at("None").end());
  // Two rows of A give Level with Farm, which is listed once; Mine belongs to B and must not
  // appear.
  EXPECT_EQ(std::vector<std::string>(report.at("Level").begin(), report.at("Level").end()),
            (std::vector<std::string>{"Farm"}));
}

// --- probability trees ---

const Rows kBranchHeaders = {{"reference", "child", "count", "weight", "duplicates", "condition", "groupTags"}};

struct TreeTables {
  Rows branches = kBranchHeaders;
  Rows leaves{{"reference", "type", "typeItemReference", "value"},
              {"Food", "Resource", "Food", "2"},
              {"Gems", "InventoryItem", "Item_Gems", "50%"},
              {"None", "Nothing", "anything", "0"}};
  Rows types{{"type"}, {"Resource"}, {"InventoryItem"}, {"Nothing"}, {"Homebrew"}};

  // The items, resources and conditions are fixed here, so a leaf or branch row is valid when it
  // names Item_Gems, Food or Vip; other names serve as broken references.
  CSVDataBag Bag() const {
    CSVDataBag bag;
    AddTables(bag, {{"Probability_Trees.tsv", branches},
                    {"Probability_Items.tsv", leaves},
                    {"Probability_ItemTypes.tsv", types},
                    {"Items.tsv", {{"Reference"}, {"Item_Gems"}}},
                    {"ResourceIDs.tsv", {{"Type", "Id"}, {"Food", "1"}}},
                    {"Conditions.tsv", With(kConditionHeaders, {{"Vip", "None"}})}});
    return bag;
  }
};

// Throws on a node of another kind, so that a wrong tree fails the test with the node's name
// instead of following a null pointer. The node itself must not be null, and the reference
// returned is good only while the node lives.
const ProbabilityBranch& AsBranch(const std::shared_ptr<ProbabilityTreeData>& pNode) {
  const auto* branch = dynamic_cast<const ProbabilityBranch*>(pNode.get());
  if (branch == nullptr) throw std::runtime_error("not a branch: " + pNode->Reference.value_or("?"));
  return *branch;
}

// The counterpart for leaves, with the same conditions on the node.
const ProbabilityLeaf& AsLeaf(const std::shared_ptr<ProbabilityTreeData>& pNode) {
  const auto* leaf = dynamic_cast<const ProbabilityLeaf*>(pNode.get());
  if (leaf == nullptr) throw std::runtime_error("not a leaf: " + pNode->Reference.value_or("?"));
  return *leaf;
}

// One registry covers the shape of the trees, the sharing of nodes, the leaf values and the round
// trip through the codec. Sub is reached by two ways, straight from Top and through Mid, with a
// different count on each.
TEST(ProbabilityTreeImport, BranchesLeavesAndSharedSubBranches) {
  TreeTables t;
  t.branches = With(kBranchHeaders, {{"Top", "Mid", "2", "70", "true", "Vip", "a, b,a"},
                                     {"Top", "Sub", "1", "30", "false", "", "c"},
                                     {"Mid", "Sub", "3", "10", "false", "", ""},
                                     {"Mid", "Gems", "1", "5", "false", "", ""},
                                     {"Sub", "Food", "3", "1", "false", "", " x "},
                                     {"Sub", "None", "1", "9", "false", "Vip", ""}});
  // A second leaf row of a reference is ignored.
  t.leaves.push_back({"Food", "Unknown", "whatever", "999"});
  CSVDataBag bag = t.Bag();
  ProbabilityTreeJSONData data;
  data.Populate(bag);
  std::vector<std::string> order;
  for (const auto& [reference, tree] : data.trees) order.push_back(reference);
  // One tree for each branch reference, in the order of their first rows; leaves such as Food get
  // no tree.
  EXPECT_EQ(order, (std::vector<std::string>{"Top", "Mid", "Sub"}));

  const auto& top = AsBranch(data.trees.at("Top"));
  EXPECT_EQ(top.Reference, "Top");
  // Weight, count, duplicates and condition come from the row that names a node as a child. The
  // root of a tree has no such row and takes these defaults.
  EXPECT_EQ(top.Weight, 100);
  EXPECT_EQ(top.Count, 1);
  EXPECT_FALSE(top.Duplicates);
  EXPECT_FALSE(top.Condition.has_value());
  // Tags are gathered from the branch's own rows: "a, b,a" and "c" are split at commas, trimmed
  // and freed of repeats, in the order first seen.
  EXPECT_EQ(top.Tags, (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_EQ(top.children.size(), 2u);
  const auto& mid = AsBranch(top.children[0]);
  // From Top's first row, the one that names Mid, and not from Mid's own rows.
  EXPECT_EQ(mid.Weight, 70);
  EXPECT_EQ(mid.Count, 2);
  EXPECT_TRUE(mid.Duplicates);
  EXPECT_EQ(mid.Condition, "Vip");
  // Empty groupTags cells give an empty list rather than one empty tag, and the tags of Top are
  // not handed down.
  EXPECT_EQ(mid.Tags, std::vector<std::string>{});
  // A sub-branch used on several paths is built once: its children are the same nodes.
  const auto& subUnderMid = AsBranch(mid.children[0]);
  const auto& subUnderTop = AsBranch(top.children[1]);
  // The two Sub nodes are separate objects, since each carries the count of its own row; what they
  // share is the children below them.
  EXPECT_EQ(subUnderMid.Count, 3);
  EXPECT_EQ(subUnderTop.Count, 1);
  EXPECT_EQ(subUnderMid.children[0].get(), subUnderTop.children[0].get());
  // The tree that starts at Sub uses the same child nodes too, so a change to one of them would
  // show in three places.
  EXPECT_EQ(subUnderMid.children[0].get(), AsBranch(data.trees.at("Sub")).children[0].get());
  EXPECT_EQ(subUnderMid.Tags, (std::vector<std::string>{"x"}));
  // A branch used only below others is a tree of its own too.
  const auto& sub = AsBranch(data.trees.at("Sub"));
  // Sub as a root has the root defaults, not the 30 or 10 of the rows that name it as a child.
  EXPECT_EQ(sub.Weight, 100);
  EXPECT_EQ(sub.Count, 1);
  EXPECT_FALSE(sub.Duplicates);
  // A leaf is its item, with the leaf's value times the row's count.
  const auto& food = AsLeaf(subUnderTop.children[0]);
  EXPECT_EQ(food.Reference, "Food");
  EXPECT_EQ(food.Type, "Resource");
  // The leaf value 2 times the count 3 of Sub's row for Food. Sub's own count under Mid or Top
  // does not enter into it.
  EXPECT_EQ(food.Value, 6.0F);
  // The weight is the one in the row and is not multiplied by the count.
  EXPECT_EQ(food.Weight, 1);
  EXPECT_EQ(AsLeaf(mid.children[1]).Value, 50.0F * 0.01F);
  // The reference is the item the leaf row points to, not "Gems", the name by which the branch row
  // finds the leaf.
  EXPECT_EQ(AsLeaf(mid.children[1]).Reference, "Item_Gems");
  // Written and read back by the game's codec, with the shared nodes written on each path.
  auto decoded = codec::DecodeTable<ProbabilityTreeDataStorage>(data.SerializeProtobuf());
  ASSERT_TRUE(decoded) << decoded.error().message;
  const auto& readTop = AsBranch(decoded.value().Trees->at("Top"));
  // Follows the first child each time: Top, Mid, Sub, then Food. The value 6 is stored already
  // multiplied, so a reader must not apply the row's count again.
  EXPECT_EQ(AsLeaf(AsBranch(AsBranch(readTop.children[0]).children[0]).children[0]).Value, 6.0F);
  EXPECT_EQ(data.ProtobufFileName(), "ProbabilityTree.bytes");
  // The importer can encode its trees when asked, as above, but reports that the file is not to be
  // generated.
  EXPECT_FALSE(data.ShouldGenerateProtobuf());
  // Made from the bag, the importer holds the same trees at once.
  EXPECT_EQ(ProbabilityTreeJSONData(bag).SerializeProtobuf(), data.SerializeProtobuf());
}

// "Homebrew" is in the list of types but has no check of its references: that is a warning, and
// the import still succeeds. The leaf of type "Nothing" gives no warning, though its reference
// names nothing.
TEST(ProbabilityTreeImport, LeafTypes) {
  LogCapture log;
  TreeTables t;
  t.leaves.push_back({"Brew", "Homebrew", "x", "1"});
  t.branches = With(kBranchHeaders, {{"T", "Brew", "1", "1", "false", "", ""}, {"T", "None", "1", "1", "false", "", ""}});
  CSVDataBag bag = t.Bag();
  ProbabilityTreeJSONData data;
  data.Populate(bag);
  EXPECT_EQ(log.warnings,
            (std::vector<std::string>{"Probability Tree has a type it doesn't know how to validate! Type: [Homebrew]"}));
  // This type takes whatever reference it is given, whereas the two below are looked up in the
  // item and resource tables.
  EXPECT_TRUE(ProbabilityTreeJSONData::IsItemValidReference(bag, "VYKSpecial", "anything"));
  EXPECT_FALSE(ProbabilityTreeJSONData::IsItemValidReference(bag, "InventoryItem", "Item_Nope"));
  EXPECT_TRUE(ProbabilityTreeJSONData::IsItemValidReference(bag, "Resource", "Food"));
}

// Four faults in two tables, gathered in one run. No branch uses the leaf Ghost and it is reported
// all the same, ahead of the tree faults, so leaves are checked on their own and not just when a
// tree reaches them.
TEST(ProbabilityTreeImport, EveryCollectedFaultHasItsLine) {
  LogCapture log;
  TreeTables t;
  t.leaves.push_back({"Bad", "Unlisted", "x", "1"});
  t.leaves.push_back({"Ghost", "InventoryItem", "Item_Ghost", "1"});
  t.branches = With(kBranchHeaders, {{"T", "Bad", "1", "1", "false", "", ""},
                                     {"T", "Nobody", "1", "1", "false", "", ""},
                                     {"T", "Food", "1", "1", "false", "NoSuchCondition", ""}});
  CSVDataBag bag = t.Bag();
  ProbabilityTreeJSONData data;
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "Probability.json had Data Errors - Invalid JSON. Please see above errors and fix any found (4 errors "
            "above)");
  EXPECT_EQ(
      log.errors,
      (std::vector<std::string>{
          "Probability_Items.tsv:5:type: Probability leaf [Bad] has a type that Probability_ItemTypes.tsv does not list: [Unlisted] (value \"Unlisted\", expected a type Probability_ItemTypes.tsv lists)",
          "Probability_Items.tsv:6:typeItemReference: Probability leaf [Ghost] names a InventoryItem that does not exist: [Item_Ghost] (value \"Item_Ghost\", expected the Reference of a InventoryItem)",
          "Probability_Trees.tsv:3:child: Probability tree [T] has a child that is neither a branch nor a leaf: [Nobody] (value \"Nobody\", expected the Reference of a branch or a leaf)",
          "Probability_Trees.tsv:4:condition: Probability tree [T] child [Food] has a bad <b>Condition</b>: [NoSuchCondition] does not exist (value \"NoSuchCondition\", expected the Reference of a condition)"}));
  EXPECT_EQ(log.warnings.size(), 1u);  // "Unlisted" has no table to check against either
}

// A cell that cannot be parsed stops the import at once, unlike a name that leads nowhere, which
// is collected. The last case fixes no more than the table and line of the message.
TEST(ProbabilityTreeImport, ImmediateStops) {
  struct Case {
    const char* what;
    Rows branches;
    std::string message;
  };
  const Case cases[] = {
      {"count that is no integer", With(kBranchHeaders, {{"T", "Food", "1.5", "1", "false", "", ""}}),
       "Probability_Trees.tsv:2:count: failed to be parsed as INT! (value \"1.5\", expected a whole number, as 1500 or 1,500)"},
      {"weight that is no integer", With(kBranchHeaders, {{"T", "Food", "1", "heavy", "false", "", ""}}),
       "Probability_Trees.tsv:2:weight: failed to be parsed as INT! (value \"heavy\", expected a whole number, as 1500 or 1,500)"},
      {"duplicates that is no word", With(kBranchHeaders, {{"T", "Food", "1", "1", "yes", "", ""}}),
       "Probability_Trees.tsv:2:"},
  };
  for (const Case& c : cases) {
    TreeTables t;
    t.branches = c.branches;
    CSVDataBag bag = t.Bag();
    ProbabilityTreeJSONData data;
    const std::string failure = FailureOf([&] { data.Populate(bag); });
    EXPECT_TRUE(StartsAsFault(failure, c.message)) << c.what << ": " << failure;
  }
}

// Cycles and nesting: each case must end quickly (the CTest entry of this suite has a short
// time-out), with the chain or the tree named.
Rows Chain(int pLevels, const std::string& pLastChild) {
  Rows rows = kBranchHeaders;
  for (int i = 0; i < pLevels; ++i) {
    const std::string child = i + 1 < pLevels ? "L" + std::to_string(i + 1) : pLastChild;
    rows.push_back({"L" + std::to_string(i), child, "1", "1", "false", "", ""});
  }
  return rows;
}

TEST(ProbabilityTreeBounds, CyclesAreNamedByTheirChain) {
  struct Case {
    const char* what;
    Rows branches;
    std::string firstError;
  };
  const Case cases[] = {
      {"a branch that is its own child", With(kBranchHeaders, {{"a", "a", "1", "1", "false", "", ""}}),
       "Probability_Trees.tsv:2:child: Probability tree branch recurs on its own path: [a > a] (value \"a\", expected a child not on its own branch's path)"},
      {"a > b > a", With(kBranchHeaders, {{"a", "b", "1", "1", "false", "", ""}, {"b", "a", "1", "1", "false", "", ""}}),
       "Probability_Trees.tsv:3:child: Probability tree branch recurs on its own path: [a > b > a] (value \"a\", expected a child not on its own branch's path)"},
      {"a cycle below wide branches",
       With(kBranchHeaders, {{"a", "b", "1", "1", "false", "", ""}, {"a", "b", "1", "1", "false", "", ""},
                             {"a", "b", "1", "1", "false", "", ""}, {"b", "c", "1", "1", "false", "", ""},
                             {"b", "c", "1", "1", "false", "", ""}, {"c", "a", "1", "1", "false", "", ""}}),
       "Probability_Trees.tsv:7:child: Probability tree branch recurs on its own path: [a > b > c > a] (value \"a\", expected a child not on its own branch's path)"},
  };
  for (const Case& c : cases) {
    // Made anew in each round, so the count of one error below is for this case alone.
    LogCapture log;
    TreeTables t;
    t.branches = c.branches;
    CSVDataBag bag = t.Bag();
    ProbabilityTreeJSONData data;
    EXPECT_NE(FailureOf([&] { data.Populate(bag); }), "") << c.what;
    // Stops here when nothing was logged, because front() on an empty vector is undefined.
    ASSERT_FALSE(log.errors.empty()) << c.what;
    EXPECT_EQ(log.errors.front(), c.firstError) << c.what;
    // One line per cycle: a failed branch is not walked or reported again.
    EXPECT_EQ(log.errors.size(), 1u) << c.what;
  }
}

TEST(ProbabilityTreeBounds, ADiamondIsAccepted) {
  // As many levels as a tree may have, each of two children that both name the next level:
  // 2^levels paths, but one build per branch.
  const int levels = ProbabilityTreeJSONData::MAX_TREE_LEVELS;
  Rows rows = kBranchHeaders;
  // With three levels the rows are D0 to D1 twice, D1 to D2 twice and D2 to Food twice: eight
  // paths from six rows. The two rows of a pair differ in weight.
  for (int i = 0; i < levels; ++i) {
    const std::string next = i + 1 < levels ? "D" + std::to_string(i + 1) : "Food";
    rows.push_back({"D" + std::to_string(i), next, "1", "1", "false", "", ""});
    rows.push_back({"D" + std::to_string(i), next, "1", "2", "false", "", ""});
  }
  TreeTables t;
  t.branches = rows;
  CSVDataBag bag = t.Bag();
  ProbabilityTreeJSONData data;
  data.Populate(bag);
  // Each level is a branch and so a tree of its own.
  EXPECT_EQ(data.trees.size(), static_cast<size_t>(ProbabilityTreeJSONData::MAX_TREE_LEVELS));
  // Trees keep the order of their rows, so the first one is D0, the deepest.
  const auto& top = AsBranch(data.trees.begin()->second);
  // The two D1 nodes under D0 must have the very same child, which shows that the levels below
  // were built once and not once for each path.
  EXPECT_EQ(AsBranch(top.children[0]).children[0].get(), AsBranch(top.children[1]).children[0].get());
}

TEST(ProbabilityTreeBounds, NestingUpToTheBoundIsReadBackAndDeeperFailsNamingTheTree) {
  {
    TreeTables t;
    // Only branches count as levels: the leaf Food below the last one does not push the chain over
    // the bound. Decoding it again shows that the codec accepts the same depth, so the two limits
    // must be changed together.
    t.branches = Chain(ProbabilityTreeJSONData::MAX_TREE_LEVELS, "Food");
    CSVDataBag bag = t.Bag();
    ProbabilityTreeJSONData data;
    data.Populate(bag);
    auto decoded = codec::DecodeTable<ProbabilityTreeDataStorage>(data.SerializeProtobuf());
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(decoded.value().Trees->size(), static_cast<size_t>(ProbabilityTreeJSONData::MAX_TREE_LEVELS));
  }
  {
    LogCapture log;
    TreeTables t;
    // One branch more, L0 to L<MAX>. L0 is the first tree walked, so it is named first, and its
    // chain must be printed in full down to the branch that crosses the bound.
    t.branches = Chain(ProbabilityTreeJSONData::MAX_TREE_LEVELS + 1, "Food");
    CSVDataBag bag = t.Bag();
    ProbabilityTreeJSONData data;
    EXPECT_NE(FailureOf([&] { data.Populate(bag); }), "");
    ASSERT_FALSE(log.errors.empty());
    const std::string expected = "Probability tree [L0] nests deeper than " +
                                 std::to_string(ProbabilityTreeJSONData::MAX_TREE_LEVELS) + " levels: [L0 > L1 > ";
    EXPECT_TRUE(StartsAsFault(log.errors.front(), expected)) << log.errors.front();
    EXPECT_NE(log.errors.front().find("> L" + std::to_string(ProbabilityTreeJSONData::MAX_TREE_LEVELS) + "] (value"), std::string::npos) << log.errors.front();
  }
  {
    // A long chain fails in bounded time and stack.
    LogCapture log;
    TreeTables t;
    t.branches = Chain(20000, "Food");
    CSVDataBag bag = t.Bag();
    ProbabilityTreeJSONData data;
    EXPECT_NE(FailureOf([&] { data.Populate(bag); }), "");
    // Every link of the chain starts a tree, so one error for each that is too deep would come to
    // nearly 20000 lines. Fewer than 1000 are allowed, which holds only if failed branches are not
    // reported again from each start.
    EXPECT_LT(log.errors.size(), 20000u / 20);
  }
}

}  // namespace
}  // namespace vyk::import
