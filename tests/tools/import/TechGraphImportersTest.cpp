// The tech graph reader and the tech and tech tree importers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/ImportRun.h"
#include "tools/import/ImportSteps.h"
#include "tools/import/importers/TechTreeJSONData.h"
#include "tools/import/importers/TechsJSONData.h"
#include "tools/import/importers/XgmlData.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using quillon::data::TechData;

// Takes steps as triples of element name, attribute name and attribute value. The bound i + 2 <
// size drops an incomplete triple at the end without a word, so a list of five strings gives a
// path of one step.
XgmlDataPath Path(const std::vector<std::string>& pSteps) {
  XgmlDataPath path;
  for (size_t i = 0; i + 2 < pSteps.size(); i += 3) path.Add(pSteps[i], pSteps[i + 1], pSteps[i + 2]);
  return path;
}

// pName is what fault messages show as the file. The nodes read from a graph are pugixml handles
// into its document, so the graph must outlive them; tests therefore keep it in a local variable.
XgmlData Graph(const std::string& pText, std::string pName = "g.xgml") {
  XgmlData graph;
  graph.LoadFromText(pText, std::move(pName));
  return graph;
}

// InnerText joins the text of nested elements as well, so C<x>D</x> is listed as "CD".
std::vector<std::string> Names(const std::vector<pugi::xml_node>& pNodes) {
  std::vector<std::string> names;
  for (const auto& node : pNodes) names.push_back(XgmlData::InnerText(node));
  return names;
}

// A path starts at the children of the given element, which is why the root section itself appears
// in no path. Each matching branch is followed in turn: A from the first graph section, then B and
// CD from the second, and nothing from "other".
TEST(XgmlPaths, WalkInDocumentOrderDepthFirst) {
  const XgmlData graph = Graph(R"(<section name="root">
    <section name="graph"><section name="node">A</section><section name="edge">E</section></section>
    <section name="other"><section name="node">skipped</section></section>
    <section name="graph"><section name="node">B</section><section name="node">C<x>D</x></section></section>
  </section>)");
  const auto root = graph.GetRootElement();
  EXPECT_EQ(Names(graph.GetElementsAtPath(root, Path({"section", "name", "graph", "section", "name", "node"}))),
            (std::vector<std::string>{"A", "B", "CD"}));
  // One step found twice: both elements, and the value of the second.
  EXPECT_EQ(graph.GetElementsAtPath(root, Path({"section", "name", "graph"})).size(), 2u);
  // Where the element search returns every match, the value search follows the last match of each
  // step. The second graph section is taken whole, and B and CD join to "BCD".
  EXPECT_EQ(graph.GetInnerValueAtPath(root, Path({"section", "name", "graph"})), "BCD");
  // There is no falling back: the first graph section does hold the edge E, but the value search
  // has already settled on the second one and returns an empty text.
  EXPECT_EQ(graph.GetInnerValueAtPath(root, Path({"section", "name", "graph", "section", "name", "edge"})), "")
      << "the last graph section decides, and it holds no edge";
}

// An element without the attribute matches a step that asks for an empty value, just like one with
// key="". Element names and attribute values are compared with case, so neither <Attribute
// key="k"> nor key="K" answers a search for attribute/key/k.
TEST(XgmlPaths, StepsMatchExactlyAndAnAbsentAttributeIsEmpty) {
  const XgmlData graph = Graph(R"(<r><attribute>none</attribute><attribute key="">empty</attribute><Attribute key="k">case</Attribute><attribute key="K">up</attribute></r>)");
  const auto root = graph.GetRootElement();
  EXPECT_EQ(Names(graph.GetElementsAtPath(root, Path({"attribute", "key", ""}))), (std::vector<std::string>{"none", "empty"}));
  EXPECT_TRUE(graph.GetElementsAtPath(root, Path({"attribute", "key", "k"})).empty());
  // A path without steps is a fault in both searches and not an empty result, so callers must not
  // pass one.
  EXPECT_EQ(FailureOf([&] { graph.GetElementsAtPath(root, XgmlDataPath()); }), "XgmlDataPath Dead End Hit");
  EXPECT_EQ(FailureOf([&] { graph.GetInnerValueAtPath(root, XgmlDataPath()); }), "XgmlDataPath Dead End Hit");
  // GetSubPath removes the first triple, and GetDepth counts steps rather than strings. The rest
  // of a one-step path therefore has depth 0, the very path that the searches refuse.
  EXPECT_EQ(Path({"a", "b", "c", "d", "e", "f"}).GetSubPath().PathList, (std::vector<std::string>{"d", "e", "f"}));
  EXPECT_EQ(Path({"a", "b", "c"}).GetSubPath().GetDepth(), 0);
}

// The line breaks and indents around the elements must not count as text, because real text
// between elements is a fault, as BadGraphsNameTheirPlace shows.
TEST(XgmlPaths, ThePlatformDropsBlanksCommentsAndInstructions) {
  const XgmlData graph = Graph("<r>\n  <!-- note -->\n  <?pi x?>\n  <a key=\"v\">1</a>\n</r>");
  EXPECT_EQ(Names(graph.GetElementsAtPath(graph.GetRootElement(), Path({"a", "key", "v"}))),
            (std::vector<std::string>{"1"}));
}

TEST(XgmlPaths, NoDocumentTypeOrEntityIsRead) {
  // The external entity would name a file; it is never read, and the custom entity stays as written.
  const XgmlData graph = Graph(
      "<!DOCTYPE r [<!ENTITY secret SYSTEM \"file:///etc/passwd\"><!ENTITY own \"expanded\">]>"
      "<r><a key=\"v\">&own;&secret;&amp;</a></r>");
  // The predefined &amp; is still decoded to a plain ampersand; the two entities declared in the
  // document type keep their written form.
  EXPECT_EQ(graph.GetInnerValueAtPath(graph.GetRootElement(), Path({"a", "key", "v"})), "&own;&secret;&");
}

// Parsing, walking and InnerText have to manage without one call per level, since a million nested
// calls would be likely to exhaust the stack.
TEST(XgmlPaths, AMillionLevelsParseAndWalk) {
  const int depth = 1000000;
  std::string text;
  // Seven characters per level, three for <a> and four for </a>, plus some room for the text in
  // the middle.
  text.reserve(static_cast<size_t>(depth) * 7 + 16);
  for (int i = 0; i < depth; ++i) text += "<a>";
  text += "deep";
  for (int i = 0; i < depth; ++i) text += "</a>";
  const XgmlData graph = Graph(text);
  EXPECT_EQ(XgmlData::InnerText(graph.GetRootElement()), "deep");
  EXPECT_EQ(graph.GetInnerValueAtPath(graph.GetRootElement(), Path({"a", "k", ""})), "deep");
}

TEST(XgmlFiles, BadGraphsNameTheirPlace) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"<r>\n<a>\n</r>", "bad.xgml: Start-end tags mismatch at line 3, column 3"},
      {"<r>\n  <a/>\n  stray\n  <b/>\n</r>", "bad.xgml line 2: text between the elements of <r>, where only elements may stand"},
      {"", "bad.xgml: No document element found at line 1, column 1"},
  };
  for (const Case& c : cases) {
    // Loading and walking both happen inside the lambda, so the case passes whichever of the two
    // raises the fault.
    EXPECT_EQ(FailureOf([&] {
                const XgmlData graph = Graph(c.text, "bad.xgml");
                graph.GetElementsAtPath(graph.GetRootElement(), Path({"b", "k", ""}));
              }),
              c.message)
        << c.text;
  }
}

class XgmlFolder : public ScratchFolder {};

TEST_F(XgmlFolder, NamesFindOneFileBelowTheDataFolder) {
  // The four files mark the limits of the search: one in a folder, one two folders deep with a
  // longer extension, one whose name merely ends in the wanted name, and one directly in the root,
  // where the search does not look.
  WriteFile(root / "Graphs" / "tree.xgml", "<r><a>1</a></r>");
  WriteFile(root / "Other" / "deep" / "tree.xgml.old", "<r><a>2</a></r>");
  WriteFile(root / "Other" / "bigtree.xgml", "<r><a>3</a></r>");
  WriteFile(root / "top.xgml", "<r/>");
  // Returns the text and the file name found, which shows which of the similar files was loaded. A
  // failing load throws out of the lambda, to be caught by FailureOf.
  const auto first = [&](const std::string& pName) {
    XgmlData graph;
    graph.LoadByName(pName, root.string());
    return XgmlData::InnerText(graph.GetRootElement()) + " " + *graph.FileName;
  };
  EXPECT_EQ(first("tree"), "1 tree.xgml");
  EXPECT_EQ(first("tree.xgml"), "1 tree.xgml");
  EXPECT_EQ(first("tree.xgml.old"), "2 tree.xgml.old") << "a name holding the extension keeps it";
  struct Case {
    std::string name;
    std::string message;
  };
  // Names with a folder part or a wildcard, and the empty name, are refused as names before any
  // match counts. "top" and "TREE" are valid names without a match: the first lies in the root
  // itself, the second differs in case.
  const std::vector<Case> cases = {
      {"top", "No graph file [top.xgml] in a folder below [" + root.string() + "]"},
      {"", "The graph name [] is not a plain file name"},
      {"../tree", "The graph name [../tree] is not a plain file name"},
      {"Graphs/tree", "The graph name [Graphs/tree] is not a plain file name"},
      {"*", "The graph name [*] is not a plain file name"},
      {"TREE", "No graph file [TREE.xgml] in a folder below [" + root.string() + "]"},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureOf([&] { first(c.name); }), c.message) << c.name;
  // Written last because the checks above need "tree" to be unique. From here on the name has two
  // matches, which is a fault and not a choice of the first.
  WriteFile(root / "More" / "tree.xgml", "<r/>");
  EXPECT_NE(FailureOf([&] { first("tree"); }).find("found more than once"), std::string::npos);
}

// A graph of nodes (id, label, x, y) and edges (source, target, label).
std::string GraphText(const std::vector<std::vector<std::string>>& pNodes,
                      const std::vector<std::vector<std::string>>& pEdges) {
  std::string text = "<section name=\"xgml\">\n<section name=\"graph\">\n";
  for (const auto& node : pNodes) {
    text += "<section name=\"node\"><attribute key=\"id\">" + node[0] + "</attribute><attribute key=\"label\">" + node[1] +
            "</attribute><section name=\"graphics\"><attribute key=\"x\">" + node[2] + "</attribute><attribute key=\"y\">" +
            node[3] + "</attribute></section></section>\n";
  }
  for (const auto& edge : pEdges) {
    // An edge given without a third value gets no label element at all, which differs from an edge
    // with an empty label.
    text += "<section name=\"edge\"><attribute key=\"source\">" + edge[0] + "</attribute><attribute key=\"target\">" +
            edge[1] + "</attribute>" + (edge.size() > 2 ? "<attribute key=\"label\">" + edge[2] + "</attribute>" : "") +
            "</section>\n";
  }
  return text + "</section>\n</section>\n";
}

// Shared input with edge cases built in: a power one above the largest 32-bit integer, times
// written as 1m, 2h and a bare 30, an empty cost type before a filled fourth triple, and a boost
// for a level that Armor_1 lacks. Several tests rely on these rows, so a change here reaches them
// all.
NamedTables TechTables() {
  return {{"TechLevelData.tsv",
           {{"TechReference", "Level", "Time", "Power", "ConditionReference", "InstantPremiumCost", "CostType1", "CostSubType1",
             "CostAmount1", "CostType2", "CostSubType2", "CostAmount2", "CostType3", "CostSubType3", "CostAmount3",
             "CostType4", "CostSubType4", "CostAmount4"},
            {"Armor_1", "1", "1m", "2147483648", "Cond", "7", "Resource", "Food", "10", "Currency", "Gold", "5", "",
             "Wood", "1", "Resource", "Steel", "9"},
            {"Armor_1", "2", "2h", "-5", "", "9", "Resource", "Wood", "20", "", "", "", "", "", "", "", "", ""},
            {"Speed_1", "1", "30", "4", "", "1", "", "", "", "", "", "", "", "", "", "", "", ""}}},
          {"TechBoosts.tsv",
           {{"TechReference", "Level", "Boost", "Additive", "Percent"},
            {"Armor_1", "2", "Grow", "", "10%"},
            {"Armor_1", "3", "Dig", "1", "1"},
            {"Armor_1", "2", "Store", "3", "0.5"}}},
          {"TechDisplayPackage.tsv",
           {{"Reference", "TechType", "Icon"}, {"Speed_1", "Research_Defense", "s"}, {"Armor_1", "NewType", "a"}}}};
}

// An edge gives its target a condition on its source. The edge 1 to 2 with "@level:2" makes
// Speed_1 require Armor_1 at level 2, and the edge back, without a marker, makes Armor_1 require
// Speed_1 at level 1.
TEST(TechsImport, LevelsCostsBoostsAndTheGraphsEdges) {
  CSVDataBag bag = BagWithGlobals(TechTables());
  const std::vector<XgmlData> graphs = {
      Graph(GraphText({{"1", "Armor\n@Name_ID:Armor_1\n", "1.5", "-2"}, {"2", "@Name_ID:Speed_1", "3", "4"}},
                      {{"1", "2", "@level:2"}, {"2", "1", "no marker"}}),
            "a.xgml"),
      Graph(GraphText({{"5", "@Name_ID:Speed_1", " +7.25 ", "1e1"}}, {{"5", "5", "@level:x"}}), "b.xgml")};
  const TechsJSONData techs(bag, graphs);
  ASSERT_EQ(techs.techs.size(), 2u);
  const TechData& armor = techs.techs[0];
  const TechData& speed = techs.techs[1];
  EXPECT_EQ(armor.TechName, "Armor_1");
  EXPECT_EQ(armor.TechId, CSVToJSONUtil::GetStringHash("Armor_1"));
  // A type name without a fixed number is stored as the hash of its text, as with NewType;
  // Research_Defense has the fixed number 2.
  EXPECT_EQ(armor.TechType, CSVToJSONUtil::GetStringHash("NewType"));
  EXPECT_EQ(speed.TechType, 2);
  EXPECT_EQ(armor.X, 1.5F);
  EXPECT_EQ(armor.Y, -2.0F);
  // The shared tech takes the last graph's position and gathers the edges of both graphs.
  EXPECT_EQ(speed.X, 7.25F);
  EXPECT_EQ(speed.Y, 10.0F);
  ASSERT_EQ(speed.UnlockTechConditions.size(), 2u);
  EXPECT_EQ(speed.UnlockTechConditions[0].TechId, armor.TechId);
  EXPECT_EQ(speed.UnlockTechConditions[0].Level, 2);
  EXPECT_EQ(speed.UnlockTechConditions[1].TechId, speed.TechId);
  EXPECT_EQ(speed.UnlockTechConditions[1].Level, 1) << "a marker without a number requires level 1";
  ASSERT_EQ(armor.UnlockTechConditions.size(), 1u);
  EXPECT_EQ(armor.UnlockTechConditions[0].Level, 1);

  ASSERT_EQ(armor.Levels->size(), 2u);
  const auto& first = (*armor.Levels)[0];
  EXPECT_EQ(first.LevelId, 1);
  EXPECT_EQ(first.DurationCost, 60);
  // The cell holds 2147483648, one more than an int32 can store. It is held at the maximum and
  // does not wrap to a negative number, while the -5 of level 2 passes unchanged.
  EXPECT_EQ(first.Power, 2147483647) << "capped";
  EXPECT_EQ(first.InstantPremiumCost, 7);
  EXPECT_EQ(first.conditions, (std::vector<std::string>{"Cond"}));
  // Triple 2 is no resource (checked, dropped); triple 3 is empty, so triple 4 is never read.
  ASSERT_EQ(first.ResourceRequirements->size(), 1u);
  EXPECT_EQ((*first.ResourceRequirements)[0].ResourceType, 1);
  EXPECT_EQ((*first.ResourceRequirements)[0].Amount, 10);
  EXPECT_TRUE(first.boosts.empty());
  const auto& second = (*armor.Levels)[1];
  EXPECT_EQ(second.Power, -5);
  EXPECT_TRUE(second.conditions.empty());
  ASSERT_EQ(second.boosts.size(), 2u) << "the level 3 boost has no level and is dropped";
  EXPECT_EQ(second.boosts[0].id, CSVToJSONUtil::GetStringHash("Grow"));
  // An empty Additive cell counts as 0. The boosts keep table order, Grow before Store, although
  // the dropped row for level 3 stands between them.
  EXPECT_EQ(second.boosts[0].additive, 0);
  EXPECT_FLOAT_EQ(second.boosts[0].percent, 0.1F);
  EXPECT_EQ(second.boosts[1].additive, 3);

  // The file holds the techs in creation order.
  auto decoded = codec::DecodeTable<quillon::data::TechDataStorage>(techs.SerializeProtobuf());
  ASSERT_TRUE(decoded) << decoded.error().message;
  ASSERT_EQ(decoded.value().techs->size(), 2u);
  EXPECT_EQ((*decoded.value().techs)[1]->TechName, "Speed_1");
  EXPECT_FALSE(techs.ShouldGenerateProtobuf());
  // The importer's own flag does not decide alone: ShouldWriteProtobuf still returns true for the
  // techs, so a change to either rule needs both expectations.
  EXPECT_TRUE(ImportRun::ShouldWriteProtobuf(techs)) << "the client loads it";
}

// The value runs from the marker to the end of the label, not to the end of its line. Line breaks
// at the very end are trimmed, while one in the middle, or a second marker, stays part of the
// value. Without a marker the result is empty.
TEST(TechsImport, MarkerValues) {
  EXPECT_EQ(TechsJSONData::getValueOf("Name_ID", "Armor\n@Name_ID:Armor_1\r\n"), "Armor_1");
  EXPECT_EQ(TechsJSONData::getValueOf("Name_ID", "@Name_ID:Armor_1\nmore"), "Armor_1\nmore");
  EXPECT_EQ(TechsJSONData::getValueOf("Name_ID", "Armor_1"), "");
  EXPECT_EQ(TechsJSONData::getValueOf("level", "@level:3 @level:4"), "3 @level:4");
}

TEST(TechsImport, TechTableHelpers) {
  // Row numbers count from the header as row 0, so Speed_1 stands in rows 1 and 4. Fault messages
  // count lines from 1, which turns row 4 into T.tsv:5.
  const CSVData table = Table({{"TechReference", "ID", "Level"},
                               {"Speed_1", "11", "2"},
                               {"", "99", ""},
                               {"Armor_1", "21", ""},
                               {"Speed_1", "12", "x"}});
  // The last row of a reference counts; rows without one are passed over.
  EXPECT_EQ(TechsJSONData::GetRowForTechReference(table, "Speed_1"), 4);
  EXPECT_EQ(TechsJSONData::GetRowForTechReference(table, "Armor_1"), 3);
  // Row 2 has an empty reference, yet asking for the empty text finds nothing and returns -1.
  EXPECT_EQ(TechsJSONData::GetRowForTechReference(table, ""), -1);
  EXPECT_EQ(TechsJSONData::GetTechIdForReference(table, "Speed_1"), 12);
  EXPECT_EQ(FailureOf([&] { TechsJSONData::GetTechIdForReference(table, "Gone_1"); }),
            "Could not find Tech with reference Id 'Gone_1'");
  EXPECT_EQ(TechsJSONData::TryReadCellAsInt(table, "Level", 1, 7), 2);
  EXPECT_EQ(TechsJSONData::TryReadCellAsInt(table, "Level", 3, 7), 7) << "an empty cell is the default";
  EXPECT_TRUE(StartsAsFault(FailureOf([&] { TechsJSONData::TryReadCellAsInt(table, "Level", 4, 7); }),
                           "T.tsv:5:Level: failed to be parsed as INT!"))
      << "an unreadable cell stops as the table's reader does";
  CSVDataBag bag = BagWithGlobals({});
  // No table is added by the test, so the id 2 comes from the resource table that BagWithGlobals
  // supplies.
  EXPECT_EQ(TechsJSONData::GetResourceTypeID("Wood", bag), 2);
}

TEST(TechsImport, BadGraphsStopNamingTheirPlace) {
  struct Case {
    std::vector<std::vector<std::string>> nodes;
    std::vector<std::vector<std::string>> edges;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{{"x1", "@Name_ID:Speed_1", "0", "0"}}, {}, "t.xgml line 3: the node id [x1] is not a number"},
      {{{"1", "@Name_ID:Speed_1", "1,5", "0"}}, {}, "t.xgml line 3: the node 1 (Speed_1) x [1,5] is not a number"},
      {{{"1", "@Name_ID:Speed_1", "0", "0"}, {"1", "@Name_ID:Armor_1", "0", "0"}}, {}, "t.xgml line 4: the node id [1] is used twice"},
      {{{"1", "@Name_ID:Speed_1", "0", "0"}}, {{"1", "9"}}, "t.xgml line 4: the edge's target [9] is no node"},
      {{{"1", "@Name_ID:Speed_1", "0", "0"}}, {{"one", "1"}}, "t.xgml line 4: the edge source [one] is not a number"},
      {{{"1", "Speed_1", "0", "0"}}, {}, "t.xgml line 3: node 1 has no tech name (\"@Name_ID:\" in its label)"},
  };
  for (const Case& c : cases) {
    CSVDataBag bag = BagWithGlobals(TechTables());
    const std::vector<XgmlData> graphs = {Graph(GraphText(c.nodes, c.edges), "t.xgml")};
    EXPECT_EQ(FailureOf([&] { TechsJSONData(bag, graphs); }), c.message);
  }
}

TEST(TechsImport, MissingPackagesAreCollectedMissingLevelsStopAtOnce) {
  {
    CSVDataBag bag = BagWithGlobals(TechTables());
    // Takes the place of the package table from TechTables(), leaving both techs without a
    // package. Both are logged before the import fails, so one run lists them all.
    AddTables(bag, {{"TechDisplayPackage.tsv", {{"Reference", "TechType"}, {"Other", "X"}}}});
    const std::vector<XgmlData> graphs = {
        Graph(GraphText({{"1", "@Name_ID:Speed_1", "0", "0"}, {"2", "@Name_ID:Armor_1", "0", "0"}}, {}))};
    LogCapture log;
    EXPECT_EQ(FailureOf([&] { TechsJSONData(bag, graphs); }), "XGML error. JSON not created, please see above errors.");
    EXPECT_EQ(log.errors, (std::vector<std::string>{
                              "Tech: [Speed_1] is missing Display Package Data. This is a critical miss for Tech",
                              "Tech: [Armor_1] is missing Display Package Data. This is a critical miss for Tech"}));
  }
  {
    CSVDataBag bag = BagWithGlobals(TechTables());
    // Nothing_1 has neither levels nor a package, but just the missing levels are logged: that
    // fault stops the import before packages are looked at.
    const std::vector<XgmlData> graphs = {
        Graph(GraphText({{"1", "@Name_ID:Nothing_1", "0", "0"}, {"2", "@Name_ID:Armor_1", "0", "0"}}, {}))};
    LogCapture log;
    EXPECT_NE(FailureOf([&] { TechsJSONData(bag, graphs); }), "");
    EXPECT_EQ(log.errors, (std::vector<std::string>{
                              "Tech: [Nothing_1] is missing all its level data, it needs at least 1 level defined"}));
  }
  {
    CSVDataBag bag = BagWithGlobals(TechTables());
    // Here the package exists but its table has no TechType column. This is a stop with its own
    // message and not one of the collected errors.
    AddTables(bag, {{"TechDisplayPackage.tsv", {{"Reference", "Icon"}, {"Speed_1", "s"}}}});
    const std::vector<XgmlData> graphs = {Graph(GraphText({{"1", "@Name_ID:Speed_1", "0", "0"}}, {}))};
    EXPECT_EQ(FailureOf([&] { TechsJSONData(bag, graphs); }),
              "Tech: [Speed_1] has a Display Package without a TechType value");
  }
}

// Trees are kept per row, so the repeated reference Eco gives two trees, each with its own type.
// Packages are matched by reference and not by position, which is why their table lists New before
// Eco.
TEST(TechTreeImport, TypesPackagesAndGraphNames) {
  CSVDataBag bag;
  AddTables(bag, {{"TechTreeDefinitions.tsv",
                   {{"Reference", "XGMLFileName", "TechType"},
                    {"Eco", "eco", "Research_Economy"},
                    {"New", "new.xgml", "Research_New"},
                    {"Eco", "eco", "Research_Commander"}}},
                  {"TechTreeDisplayPackage.tsv", {{"Reference", "Icon"}, {"New", "n"}, {"Eco", "e"}}}});
  TechTreeJSONData trees;
  trees.Populate(bag);
  ASSERT_EQ(trees.techTrees.size(), 3u);
  // Research_Economy and Research_Commander have the fixed numbers 3 and 4; an unlisted type falls
  // back to its hash, as it does for techs.
  EXPECT_EQ(trees.techTrees[0].TechType, 3);
  EXPECT_EQ(trees.techTrees[1].TechType, CSVToJSONUtil::GetStringHash("Research_New"));
  EXPECT_EQ(trees.techTrees[2].TechType, 4);
  EXPECT_EQ(trees.techTrees[1].DisplayPackage->Get("Icon"), "n");
  EXPECT_EQ(trees.techTrees[2].DisplayPackage->Get("Icon"), "e");

  struct Case {
    std::vector<std::string> row;
    std::string message;
  };
  // The file name is checked before the type: the row of three empty cells reports the empty graph
  // name and says nothing of the empty type. The last case has a valid name and so reaches the
  // type.
  const std::vector<Case> cases = {
      {{"Bad", "../up", "Research_Economy"},
       "T.tsv:2:XGMLFileName: The graph name [../up] is not a plain file name (value \"../up\", expected a file name without a folder)"},
      {{"", "", ""}, "T.tsv:2:XGMLFileName: The graph name [] is not a plain file name (value \"\", expected a file name without a folder)"},
      {{"Bad", "ok", ""}, ""},
  };
  for (const Case& c : cases) {
    CSVDataBag bad;
    // The table keeps the helper's default name T.tsv although it is added under another key, and
    // the messages show the table's own name.
    bad.Add("TechTreeDefinitions.tsv", Table({{"Reference", "XGMLFileName", "TechType"}, c.row}));
    TechTreeJSONData tree;
    const std::string failure = FailureOf([&] { tree.Populate(bad); });
    if (c.message.empty()) {
      EXPECT_NE(failure, "") << "the empty tech type stops";
    } else {
      EXPECT_EQ(failure, c.message);
    }
  }
  // With no package table at all, the tree importer warns and leaves DisplayPackage unset, where
  // the tech importer would fail. The graph "g" does not exist either, which passes because
  // Populate checks the name without opening the file.
  LogCapture log;
  CSVDataBag lonely;
  lonely.Add("TechTreeDefinitions.tsv", Table({{"Reference", "XGMLFileName", "TechType"}, {"Lone", "g", "X"}}));
  TechTreeJSONData tree;
  tree.Populate(lonely);
  EXPECT_FALSE(tree.techTrees[0].DisplayPackage.has_value());
  EXPECT_EQ(log.warnings, (std::vector<std::string>{
                              "Tech: [Lone] is missing Display Package Data. This is a critical miss for TechTrees"}));
}

class TechGraphFolder : public ScratchFolder {};

TEST_F(TechGraphFolder, EachNamedGraphLoadsOnceAndAMissingOneNamesTheRow) {
  WriteFile(root / "Graphs" / "a.xgml", GraphText({{"1", "@Name_ID:Speed_1", "0", "0"}}, {{"1", "1"}}));
  // The bag is built with the scratch folder as its data folder, below which the graphs are
  // searched. The definitions table is named explicitly so that the expected message can show the
  // real file name.
  const auto bagWith = [&](const Rows& pTrees) {
    CSVDataBag bag(root.string());
    AddTables(bag, GlobalTables());
    AddTables(bag, TechTables());
    bag.Add("TechTreeDefinitions.tsv", Table(pTrees, "TechTreeDefinitions.tsv"));
    return bag;
  };
  {
    // Two rows name the same graph, whose single edge joins the tech to itself. Edges of all
    // loaded graphs are gathered, so loading it per row would give two conditions where one is
    // expected.
    CSVDataBag bag = bagWith({{"Reference", "XGMLFileName", "TechType"}, {"A", "a", "X"}, {"B", "a", "X"}});
    TechGraphsStep step;
    step.Populate(bag);
    auto decoded = codec::DecodeTable<quillon::data::TechDataStorage>(step.SerializeProtobuf());
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded.value().techs->size(), 1u);
    EXPECT_EQ((*decoded.value().techs)[0]->UnlockTechConditions.size(), 1u) << "loaded twice would double the edges";
  }
  {
    CSVDataBag bag = bagWith({{"Reference", "XGMLFileName", "TechType"}, {"A", "a", "X"}, {"B", "b", "X"}});
    EXPECT_EQ(FailureOf([&] { TechGraphsStep().Populate(bag); }),
              "TechTreeDefinitions.tsv:3:XGMLFileName: No graph file [b.xgml] in a folder below [" + root.string() +
                  "] (value \"b\", expected the name of a graph file in the data folder)");
  }
}

}  // namespace
}  // namespace vyk::import
