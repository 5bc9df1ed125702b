// The simulation data holder over a folder of protoc-encoded table files and a JSON tree view.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/core/ConditionGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ProbabilityTreeGameData.h"
#include "logic/preview/ProbabilityTreeJson.h"
#include "logic/preview/SimulationGameData.h"
#include "platform/engine/Engine.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// The two trees cover each way a node gets its class. "loot" and "gold" name it in "$type", with
// and without an assembly after the comma; "group" has no "$type" and is a branch because it has
// children; "gem" is a leaf because it has a Type; "plain" has neither mark and stays a bare node.
// "group" also spells its members in lower case, unlike its siblings.
constexpr const char* TREE_JSON = R"({
  "Trees": {
    "loot": {
      "$type": "VYK.Quillon.ProbabilityBranch, Assembly-CSharp",
      "Reference": "loot", "Count": 2, "Duplicates": true, "Tags": ["daily"],
      "children": [
        { "$type": "VYK.Quillon.ProbabilityLeaf", "Reference": "gold", "Weight": 3, "Type": "Resource", "Value": 2.5 },
        { "reference": "group", "weight": 1, "children": [ { "Reference": "gem", "Type": "Item" } ] }
      ]
    },
    "plain": { "Reference": "node", "Condition": "cond" }
  }
})";

// Gives each test a folder of thirteen files, twelve copied sample tables and the tree above,
// which a test may change before it builds the holder.
class SimulationGameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep folders apart when several tests run at once.
    folder = fs::temp_directory_path() / ("vyk-simulation-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers must go first: copy_file throws when its target already exists.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path sample = fs::path(VYK_SAMPLE_DATA_DIR) / "bundles" / "game_data";
    for (const char* name : {"Mercenaries.bytes", "Gear.bytes", "Objectives.bytes", "Marchless.bytes", "GlobalType.bytes",
                             "Skills.bytes", "ItemData.bytes", "Conditions.bytes", "DisplayPackages.bytes",
                             "UnitStatsData.bytes", "Gacha.bytes", "Recommended.bytes"}) {
      fs::copy_file(sample / name, folder / name);
    }
    Write("ProbabilityTree.json", TREE_JSON);
  }
  void TearDown() override { fs::remove_all(folder); }
  void Write(const std::string& pName, const std::string& pText) { std::ofstream(folder / pName) << pText; }

  // Steps frames until the load ends; the number of frames it took.
  int Run(SimulationGameData& pData) {
    engine::Routine load = pData.Load();
    int frames = 0;
    // The load is stepped before the engine in each round, so the final step that reports the end
    // adds no frame. The cap of 200 turns a load that never ends into a returned count instead of
    // a hang.
    while (load.Step() && frames < 200) {
      engine.Step(1.0F / 30);
      ++frames;
    }
    return frames;
  }

  engine::Engine engine;
  fs::path folder;
};

TEST_F(SimulationGameDataTest, LoadsItsThirteenTablesOneFileAFrame) {
  SimulationGameData data(folder.string());
  int raised = 0;
  bool loadedWhenRaised = false;
  // Subscribed before the load starts so that the single raise is not missed. The flag is sampled
  // inside the callback because listeners must already find the holder loaded at that moment, not
  // only after the routine ends.
  data.SubscribeAllFilesLoaded(IGameData::AllFilesLoadedCallback([&] {
    ++raised;
    loadedWhenRaised = data.AreMainDataLoaded();
  }));
  EXPECT_EQ(data.Conditions(), nullptr);
  EXPECT_EQ(data.Probability(), nullptr);
  EXPECT_FALSE(data.AreMainDataLoaded());
  const int frames = Run(data);
  // One file per frame makes thirteen the lower bound; extra frames are allowed.
  EXPECT_GE(frames, 13) << "no file is read in the frame its request starts";
  EXPECT_TRUE(data.FailedFiles().empty());
  EXPECT_TRUE(data.AreMainDataLoaded());
  // The map data are a separate group that this load leaves alone, which is why the building, tech
  // and device scaler tables are still null further down.
  EXPECT_FALSE(data.AreMapDataLoaded());
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(loadedWhenRaised);
  EXPECT_NE(data.Mercenaries(), nullptr);
  EXPECT_NE(data.Gear(), nullptr);
  EXPECT_NE(data.Objectives(), nullptr);
  EXPECT_NE(data.Marchless(), nullptr);
  EXPECT_NE(data.GlobalTypeGameData(), nullptr);
  EXPECT_NE(data.Skills(), nullptr);
  EXPECT_NE(data.Items(), nullptr);
  EXPECT_NE(data.Conditions(), nullptr);
  EXPECT_NE(data.DisplayPackages(), nullptr);
  EXPECT_NE(data.Unit(), nullptr);
  EXPECT_NE(data.GachaGameData(), nullptr);
  EXPECT_NE(data.Recommended(), nullptr);
  ASSERT_NE(data.Probability(), nullptr);
  EXPECT_EQ(data.Building(), nullptr);
  EXPECT_EQ(data.Tech(), nullptr);
  EXPECT_EQ(data.DeviceScalerData(), nullptr);
  // Looks up a row of the sample conditions, so the table must have been decoded with its content
  // and not merely created.
  EXPECT_NE(data.GetConditionData("hq_5"), nullptr);

  // The tree view: classes by "$type" or by their members, members in either spelling.
  const auto loot = std::dynamic_pointer_cast<const data::ProbabilityBranch>(data.Probability()->GetTree("loot"));
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->Count, 2);
  EXPECT_TRUE(loot->Duplicates);
  ASSERT_EQ(loot->children.size(), 2u);
  const auto gold = std::dynamic_pointer_cast<const data::ProbabilityLeaf>(loot->children[0]);
  ASSERT_NE(gold, nullptr);
  EXPECT_FLOAT_EQ(gold->Value, 2.5F);
  const auto group = std::dynamic_pointer_cast<const data::ProbabilityBranch>(loot->children[1]);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Weight, 1);
  // The "gem" entry, recognised as a leaf without a "$type".
  EXPECT_NE(std::dynamic_pointer_cast<const data::ProbabilityLeaf>(group->children[0]), nullptr);
  const auto plain = data.Probability()->GetTree("plain");
  ASSERT_NE(plain, nullptr);
  // Both casts must fail: a node without children or leaf members is neither a branch nor a leaf,
  // yet it is still kept in the tree list.
  EXPECT_EQ(dynamic_cast<const data::ProbabilityBranch*>(plain.get()), nullptr);
  EXPECT_EQ(dynamic_cast<const data::ProbabilityLeaf*>(plain.get()), nullptr);
}

TEST_F(SimulationGameDataTest, Obtainables) {
  SimulationGameData data(folder.string());
  EXPECT_THROW(data.GenerateObtainable("Resource", "Metal", 1), std::exception) << "no global types before the load";
  Run(data);
  // The two names are turned into numbers through the loaded global types, here 1 for "Resource"
  // and 2 for "Metal", while the amount passes through unchanged.
  const auto metal = data.GenerateObtainable("Resource", "Metal", 500);
  EXPECT_EQ(metal.Type, 1);
  EXPECT_EQ(metal.SubType, 2);
  EXPECT_EQ(metal.Amount, 500);
  EXPECT_THROW(data.GenerateObtainable("Unknown", "x", 1), std::exception);
  EXPECT_THROW(data.GenerateObtainable("None", "", 1), std::exception);
}

TEST_F(SimulationGameDataTest, AMissingOrForeignFileLeavesItsTableEmptyAndTheLoadEnds) {
  fs::remove(folder / "Gear.bytes");
  // The file is well-formed JSON, so only the class named in "$type" can make it fail. One such
  // node rejects the whole file, not just its own tree.
  Write("ProbabilityTree.json", R"({ "Trees": { "x": { "$type": "System.IO.FileInfo, mscorlib", "Reference": "x" } } })");
  SimulationGameData data(folder.string());
  Run(data);
  // Failed files still count towards the end of the load; otherwise a single missing table would
  // keep the holder waiting.
  EXPECT_TRUE(data.AreMainDataLoaded());
  EXPECT_EQ(data.Gear(), nullptr);
  EXPECT_EQ(data.Probability(), nullptr) << "a \"$type\" may name only the tree node classes";
  // The vectors are compared element by element, so the order matters too: the gear table is
  // reported before the tree.
  EXPECT_EQ(data.FailedFiles(), (std::vector<std::string>{"Gear.bytes", "ProbabilityTree.json"}));
  EXPECT_NE(data.Conditions(), nullptr) << "the other files load";
}

TEST(ProbabilityTreeJsonTest, RejectsMalformedAndDeepDocuments) {
  // In turn: no document, a root that is not an object, "Trees" that is not an object, a weight
  // given as text, a weight beyond 32 bits (5000000000 against at most 4294967295), children that
  // are not an array, and a "$type" that is not a string.
  for (const std::string text : {"", "[]", R"({"Trees": 3})", R"({"Trees": {"a": {"Weight": "x"}}})",
                                 R"({"Trees": {"a": {"Weight": 5000000000}}})", R"({"Trees": {"a": {"children": {}}}})",
                                 R"({"Trees": {"a": {"$type": 3}}})"}) {
    EXPECT_THROW(ProbabilityTreeJson::Read(text), ProbabilityTreeJsonError) << text;
  }
  std::string deep = R"({"Trees": {"a": )";
  // Forty nested branches with matching closers give a balanced document, so the rejection has to
  // come from its depth.
  for (int i = 0; i < 40; ++i) deep += R"({"children": [)";
  deep += "{}";
  for (int i = 0; i < 40; ++i) deep += "]}";
  deep += "}}";
  EXPECT_THROW(ProbabilityTreeJson::Read(deep), ProbabilityTreeJsonError);
  // A missing "Trees" member means no trees and is accepted, unlike the empty text above.
  EXPECT_TRUE(ProbabilityTreeJson::Read("{}")->Trees().empty());
}

}  // namespace
}  // namespace vyk::quillon
