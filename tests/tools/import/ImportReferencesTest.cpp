// What the import tool does with a world that lost something: a reference to no row, a design
// table that is not there, and outputs that cannot be renamed into place. Each case runs the
// built tool (or the driver) on a copy of the sample world.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/ImportRun.h"
#include "tools/import/tables/CollectedErrors.h"

namespace vyk::import {
namespace {

using namespace testing_support;

const fs::path kSampleWorld = VYK_SAMPLE_WORLD_DIR;
const fs::path kSampleOut = VYK_SAMPLE_WORLD_OUT;
const std::string kImport = VYK_IMPORT_BIN;

class ImportOfABrokenWorld : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    run = ImportedSampleWorldCopy(kSampleWorld, kImport, root);
    before = FilesBelow(root / "out");
    ASSERT_FALSE(before.empty());
  }
  fs::path Table(const std::string& pArea, const std::string& pName) const { return root / "world" / "TSVs" / pArea / pName; }
  std::string run;
  std::map<std::string, std::string> before;
};

TEST_F(ImportOfABrokenWorld, AReferenceToNoBuildingIsAnErrorNamingThePlaceAndTheNearestNames) {
  // "Frm" for "Farm" on the first level row: Farm would lose its level 1 without a word.
  std::string upgrading = ReadFile(Table("Buildings", "BuildingsUpgrading.tsv"));
  const size_t farm = upgrading.find("\nFarm\t1\t");
  ASSERT_NE(farm, std::string::npos);
  upgrading.replace(farm + 1, 4, "Frm");
  WriteFile(Table("Buildings", "BuildingsUpgrading.tsv"), upgrading);
  const auto result = RunCommand(run);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("import: error: TSVs/Buildings/BuildingsUpgrading.tsv:2:buildingReference: names no row "
                               "of BuildingInfo.tsv (value \"Frm\", expected a name of BuildingInfo.tsv, nearest: Farm"),
            std::string::npos)
      << result.output;
  EXPECT_EQ(FilesBelow(root / "out"), before);
}

TEST_F(ImportOfABrokenWorld, AReferenceToNoBuildingInAnotherLevelTableIsAnErrorToo) {
  WriteFile(Table("Buildings", "BuildingsProduction.tsv"),
            ReadFile(Table("Buildings", "BuildingsProduction.tsv")) + "Mien\t1\tResource\tFood\t10\t\r\n");
  const auto result = RunCommand(run);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("TSVs/Buildings/BuildingsProduction.tsv:"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(":buildingReference: names no row of BuildingInfo.tsv (value \"Mien\", expected a name "
                               "of BuildingInfo.tsv, nearest: Mine"),
            std::string::npos)
      << result.output;
}

// Other columns that name a building: a new player's starting building and a zone's building
// dependency ("<name>_<level>").
TEST_F(ImportOfABrokenWorld, AStartingBuildingOrAZoneDependencyOfNoBuildingIsAnErrorNamingThePlace) {
  struct Case {
    const char* area;
    const char* table;
    const char* from;
    const char* to;
    const char* error;
  };
  const Case cases[] = {
      {"Base", "Building.tsv", "\t" "Mine\t1", "\t" "Mnie\t1",
       "import: error: TSVs/Base/Building.tsv:3:buildingReference: names no row of BuildingInfo.tsv (value \"Mnie\", "
       "expected a name of BuildingInfo.tsv, nearest: Mine"},
      {"Base", "SlotZones.tsv", "\tFarm_2\t", "\tFram_2\t",
       "import: error: TSVs/Base/SlotZones.tsv:3:buildingDependency1: names no row of BuildingInfo.tsv (\"Fram\") "
       "(value \"Fram_2\", expected a name of BuildingInfo.tsv and _<level>, nearest: Farm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const std::string original = ReadFile(Table(c.area, c.table));
    std::string broken = original;
    const size_t at = broken.find(c.from);
    ASSERT_NE(at, std::string::npos);
    broken.replace(at, std::string(c.from).size(), c.to);
    WriteFile(Table(c.area, c.table), broken);
    const auto result = RunCommand(run);
    WriteFile(Table(c.area, c.table), original);
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find(c.error), std::string::npos) << result.output;
    EXPECT_EQ(FilesBelow(root / "out"), before);
  }
}

TEST_F(ImportOfABrokenWorld, ADesignTableTheImportNeedsIsAnErrorWhenItIsNotThere) {
  fs::remove(Table("Buildings", "BuildingInfo.tsv"));
  const auto result = RunCommand(run);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  const std::string missing = "no design table \"BuildingInfo.tsv\" in any folder below " +
                              (root / "world" / "TSVs").string() + " (the import needs it)";
  const size_t first = result.output.find(missing);
  ASSERT_NE(first, std::string::npos) << result.output;
  // Several importers need the table: it is one fault, reported once, on a line of its own that
  // names no importer.
  EXPECT_EQ(result.output.find(missing, first + missing.size()), std::string::npos) << result.output;
  const size_t lineStart = result.output.rfind('\n', first);
  const std::string lead = result.output.substr(lineStart == std::string::npos ? 0 : lineStart + 1,
                                                first - (lineStart == std::string::npos ? 0 : lineStart + 1));
  EXPECT_EQ(lead.find("Data"), std::string::npos) << lead;
  EXPECT_EQ(result.output.find("\"buildings\": []"), std::string::npos);
  EXPECT_EQ(FilesBelow(root / "out"), before);
}

TEST(ImportOfTheSampleWorld, VerboseLinesReachAPipeWithoutFormatTags) {
  const fs::path out = fs::temp_directory_path() / ("vyk-import-verbose-" + std::to_string(::getpid()));
  const auto result = RunCommand(kImport + " --verbose --data " + Quoted(kSampleWorld) + " --out " + Quoted(out));
  std::error_code error;
  fs::remove_all(out, error);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("import: Starting: "), std::string::npos) << result.output.substr(0, 2000);
  EXPECT_EQ(result.output.find("<color"), std::string::npos) << result.output.substr(0, 2000);
  EXPECT_EQ(result.output.find("</color>"), std::string::npos);
  EXPECT_EQ(result.output.find('\x1b'), std::string::npos);
  // The tables this world lacks (it may) are named on one line, with --verbose only.
  EXPECT_NE(result.output.find("design tables this world lacks are left empty: "), std::string::npos);
  EXPECT_NE(result.output.find("Realm_DisplayPackage.tsv"), std::string::npos);
  EXPECT_EQ(result.output.find("import: warning: "), std::string::npos);
}

TEST(NearestNames, TheKnownNamesFewestEditsAwayComeFirst) {
  const std::set<std::string, std::less<>> known = {"Farm", "Mine", "Barracks", "Wall", "Workshop", "Firm"};
  struct Case {
    const char* value;
    std::vector<std::string> nearest;
  };
  const Case cases[] = {
      {"Frm", {"Farm", "Firm", "Mine"}},  // one edit from both: equal ones by name
      {"barracks", {"Barracks", "Farm", "Firm"}},  // case ignored
      {"Wal", {"Wall", "Farm", "Firm"}},
      {"", {"Farm", "Firm", "Mine"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CollectedErrors::NearestNames(c.value, known), c.nearest) << c.value;
  }
  EXPECT_TRUE(CollectedErrors::NearestNames("x", {}).empty());
  EXPECT_EQ(CollectedErrors::NearestNames("Wall", known, 1), std::vector<std::string>{"Wall"});
}

// Moves that fail as they do across the layers of a container's file system: no swap, and every
// rename of a folder refused with EXDEV.
ImportRun::Moves AcrossFileSystems(int& pRefused) {
  ImportRun::Moves moves;
  moves.exchange = [](const std::string&, const std::string&) { return false; };
  moves.rename = [&pRefused](const std::string&, const std::string&, std::error_code& pError) {
    ++pRefused;
    pError = std::make_error_code(std::errc::cross_device_link);
  };
  return moves;
}

class ImportAcrossFileSystems : public ScratchFolder {};

TEST_F(ImportAcrossFileSystems, TheOutputsAreCopiedIntoPlaceWholeAndASecondRunReplacesThem) {
  const fs::path out = root / "out";
  WriteFile(out / "json" / "Stale.json", "{}");
  WriteFile(out / "kept.txt", "mine");
  int refused = 0;
  {
    ImportRun run({kSampleWorld.string(), out.string()});
    run.SetMoves(AcrossFileSystems(refused));
    ASSERT_EQ(run.Run(), 0);
  }
  EXPECT_GT(refused, 0);
  EXPECT_FALSE(fs::exists(out / "json" / "Stale.json"));
  EXPECT_EQ(ReadFile(out / "kept.txt"), "mine");
  auto files = FilesBelow(out);
  files.erase("kept.txt");
  EXPECT_EQ(files, ToolOutputsBelow(kSampleOut));
  // Nothing of the staging folder is left.
  for (const auto& entry : fs::directory_iterator(out)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "game_data" || name == "json" || name == "kept.txt") << name;
  }
}

}  // namespace
}  // namespace vyk::import
