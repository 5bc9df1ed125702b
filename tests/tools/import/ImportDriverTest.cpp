// The import driver: what it writes and when, the built tool's exit codes and messages, and
// the files of the sample world (imported by the CTest fixture into the build's test-data/),
// read back with the game's codec and with protoc against the table mirrors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "core/BadWordsData.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/ImportRun.h"
#include "tools/import/tables/CSVDataBag.h"

namespace vyk::import {
namespace {

using namespace testing_support;

const fs::path kSampleWorld = VYK_SAMPLE_WORLD_DIR;
const fs::path kSampleOut = VYK_SAMPLE_WORLD_OUT;
const std::string kImport = VYK_IMPORT_BIN;

class StubProvider : public IProtobufGameDataProvider, public IJSONDataProvider {
 public:
  StubProvider(std::string pName, bool pFlag, bool pFail = false) : name(std::move(pName)), flag(pFlag), fail(pFail) {}
  std::vector<std::string> RelevantImportedData() const override { return {}; }
  void Populate(CSVDataBag& pBag) override {
    if (fail) pBag.GetCSVData("Broken.tsv").GetCell("Missing", 1);
  }
  std::string ProtobufFileName() const override { return name; }
  std::string SerializeProtobuf() const override { return "bytes of " + name; }
  bool ShouldGenerateProtobuf() const override { return flag; }
  std::string JsonFileName() const override { return name + ".json"; }
  std::string SerializeJson() const override { return "{}"; }
  bool ShouldGenerateJson() const override { return flag; }

 private:
  std::string name;
  bool flag;
  bool fail;
};

TEST(ImportDriver, WhichGameDataFilesAreWritten) {
  struct Case {
    const char* name;
    bool flag;
    bool written;
  };
  const Case cases[] = {
      {"GlobalType.bytes", true, true},         {"Other.bytes", false, false},
      {"Skills.bytes", false, true},            {"ProbabilityTree.bytes", false, true},
      {"TechsData.bytes", false, true},         {"Marchless.bytes", false, true},
      {"Text_en.bytes", false, true},           {"should_not_exists.bytes", true, false},
      {"should_not_exists.bytes", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImportRun::ShouldWriteProtobuf(StubProvider(c.name, c.flag)), c.written) << c.name << " " << c.flag;
  }
  for (const char* bad : {"", ".", "..", "a/b", "..\\x", "a\nb"}) EXPECT_FALSE(ImportRun::IsPlainFileName(bad)) << bad;
  EXPECT_TRUE(ImportRun::IsPlainFileName("BadWords_en.bytes"));
}

class ImportDriverRun : public ScratchFolder {};

TEST_F(ImportDriverRun, EveryFailingImporterIsReported) {
  fs::create_directories(root / "TSVs");
  ImportRun run({root.string(), (root / "out").string()});
  std::vector<std::string> errors;
  const std::vector<ImportRun::Importer> importers = {
      {"First", [] { return std::make_unique<StubProvider>("A.bytes", true, true); }},
      {"Second", [] { return std::make_unique<StubProvider>("Skills.bytes", false); }},
      {"Third", [] { return std::make_unique<StubProvider>("B.bytes", true, true); }},
      {"Escape", [] { return std::make_unique<StubProvider>("../escape.bytes", true); }},
  };
  const auto outputs = run.Build(errors, importers);
  // The run's own steps (the test table, boosts, bad words) fail apart in this empty world: the
  // importers' errors come first, in their order.
  ASSERT_GE(errors.size(), 3u);
  // A table the import asks for and does not find fails the importer that asked; the fault is the
  // table's, so it is named without the importer.
  EXPECT_EQ(errors[0], "no design table \"Broken.tsv\" in any folder below " + (root / "TSVs").string() +
                           " (the import needs it)");
  // The third importer needs the same missing table: that fault is not reported again.
  EXPECT_EQ(errors[1], "Escape: Output name [../escape.bytes] is not a plain file name");
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& pError) { return pError.find("\"Broken.tsv\"") != std::string::npos; }),
            1);
  // A flag-off file the client loads is written; its JSON view (flag off) is not.
  EXPECT_EQ(outputs.at("game_data/Skills.bytes"), "bytes of Skills.bytes");
  EXPECT_FALSE(outputs.contains("json/Skills.bytes.json"));
}

TEST_F(ImportDriverRun, BadWordSymbolsMustBePlainNames) {
  WriteFile(root / "TSVs" / "Text" / "BadWords.tsv", Tsv({{"en", "../../evil"}, {"a", "b"}}));
  ImportRun run({root.string(), (root / "out").string()});
  std::vector<std::string> errors;
  run.Build(errors, {});
  // The world holds the bad-word table only: the other tables the run asks for fail apart.
  EXPECT_NE(std::find(errors.begin(), errors.end(),
                      "BadWordsJSONData: Bad-word language symbol [../../evil] is not a plain name; it cannot name a file"),
            errors.end());
  EXPECT_EQ(run.Run(), 1);
  EXPECT_FALSE(fs::exists(root / "out"));
  EXPECT_FALSE(fs::exists(root.parent_path() / "evil"));
}

// The sample world as the fixture imported it.
TEST(SampleWorld, WrittenFiles) {
  const auto files = FilesBelow(kSampleOut);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  EXPECT_EQ(names,
            (std::vector<std::string>{
                "game_data/Achievements.bytes",
                "game_data/AllianceData.bytes",
                "game_data/BadWords_en.bytes",
                "game_data/BadWords_fr.bytes",
                "game_data/BaseBuildingData.bytes",
                "game_data/BattleData.bytes",
                "game_data/BundleData.bytes",
                "game_data/Calendar.bytes",
                "game_data/Codex.bytes",
                "game_data/CommanderData.bytes",
                "game_data/Conditions.bytes",
                "game_data/CostsGeneric.bytes",
                "game_data/Devices.bytes",
                "game_data/Difficulty.bytes",
                "game_data/DisplayPackages.bytes",
                "game_data/Energy.bytes",
                "game_data/Gacha.bytes",
                "game_data/Gear.bytes",
                "game_data/GiftBar.bytes",
                "game_data/GlobalType.bytes",
                "game_data/GlobalVariables.bytes",
                "game_data/IndependentMenuData.bytes",
                "game_data/ItemData.bytes",
                "game_data/Leaderboard.bytes",
                "game_data/Logistics.bytes",
                "game_data/Manufacturing.bytes",
                "game_data/MapTileData.bytes",
                "game_data/Marchless.bytes",
                "game_data/Mercenaries.bytes",
                "game_data/News.bytes",
                "game_data/Objectives.bytes",
                "game_data/Privileges.bytes",
                "game_data/ProbabilityTree.bytes",
                "game_data/PushNotification.bytes",
                "game_data/Recommended.bytes",
                "game_data/RelicCity.bytes",
                "game_data/Skills.bytes",
                "game_data/SlotZoneData.bytes",
                "game_data/SlotsData.bytes",
                "game_data/StoreData.bytes",
                "game_data/StoreGeneric.bytes",
                "game_data/Tasks.bytes",
                "game_data/TechTree.bytes",
                "game_data/TechsData.bytes",
                "game_data/Text_de.bytes",
                "game_data/Text_en.bytes",
                "game_data/UnitStatsData.bytes",
                "json/Achievements.json",
                "json/AllianceData.json",
                "json/BadWords.json",
                "json/BaseBuildingData.json",
                "json/BundleData.json",
                "json/Calendar.json",
                "json/Codex.json",
                "json/CombatResults.json",
                "json/CommanderData.json",
                "json/Conditions.json",
                "json/CostsGeneric.json",
                "json/Devices.json",
                "json/Difficulty.json",
                "json/DisplayPackages.json",
                "json/Energy.json",
                "json/EquipmentData.json",
                "json/FXLoadoutData.json",
                "json/Gacha.json",
                "json/Gear.json",
                "json/GiftBar.json",
                "json/GlobalType.json",
                "json/GlobalVariables.json",
                "json/InactivePlayer.json",
                "json/IndependentMenuData.json",
                "json/InitialData.json",
                "json/ItemData.json",
                "json/Leaderboard.json",
                "json/Logistics.json",
                "json/Manufacturing.json",
                "json/Map.json",
                "json/MapResources.json",
                "json/MapTileData.json",
                "json/Marchless.json",
                "json/Mercenaries.json",
                "json/News.json",
                "json/Objectives.json",
                "json/PlayerVariables.json",
                "json/Privileges.json",
                "json/ProjectileData.json",
                "json/PushNotification.json",
                "json/PvEData.json",
                "json/QuestsData.json",
                "json/Recommended.json",
                "json/RelicCity.json",
                "json/Resources/LanguageData.json",
                "json/RetireHeroData.json",
                "json/SlotZoneData.json",
                "json/SlotsData.json",
                "json/StoreData.json",
                "json/StoreGeneric.json",
                "json/Tasks.json",
                "json/TechTree.json",
                "json/TestBasicJSON.json",
                "json/UnitStatsData.json"}));
  // The platform secret of Global_TOLV.tsv reaches no file.
  for (const auto& [name, bytes] : files) EXPECT_EQ(bytes.find("sample-secret"), std::string::npos) << name;
}

TEST(SampleWorld, GlobalTypesAreTheHandWrittenRecord) {
  // tests/tools/import/fixtures/sample_world_global_type.txtpb, encoded by protoc.
  const std::string expected = ReadFile(fs::path(VYK_IMPORT_FIXTURE_DIR) / "sample_world_global_type.bin");
  ASSERT_FALSE(expected.empty());
  const std::string written = ReadFile(kSampleOut / "game_data" / "GlobalType.bytes");
  EXPECT_EQ(written, expected);
}

TEST(SampleWorld, FilesDecodeWithTheCodec) {
  auto types = codec::DecodeTable<quillon::data::GlobalTypeGameDataStorage>(
      ReadFile(kSampleOut / "game_data" / "GlobalType.bytes"));
  ASSERT_TRUE(types) << types.error().message;
  EXPECT_EQ(types.value().resourceIdByType.at("Steel"), 3);
  auto packages = codec::DecodeTable<quillon::data::DisplayPackageDataStorage>(
      ReadFile(kSampleOut / "game_data" / "DisplayPackages.bytes"));
  ASSERT_TRUE(packages) << packages.error().message;
  const auto& storage = packages.value();
  const int32_t welcome = 96620514;  // the id of "Welcome" (python3)
  EXPECT_EQ(storage.generalPackages.at(welcome)->contents.at("Duration"), "2h");
  EXPECT_EQ(storage.obtainablePackages.at(1)->at(3)->contents.at("Icon"), "icon_steel");
  // Forest (1366876929) has two models in row order.
  EXPECT_EQ(storage.generalPackageGroups.at(1366876929)->size(), 2u);
  // Mine (990756235), Headquarters (-1110236352) and Watchtower are buildings with a package;
  // "Unbuilt" is not in BuildingInfo.tsv.
  EXPECT_EQ(storage.buildingPackages.size(), 4u);
  EXPECT_TRUE(storage.buildingPackages.contains(990756235));
  EXPECT_EQ(storage.buildingPackages.at(-1110236352)->contents.at("PlayerBaseTemplateName"), "Headquarters_{Level}");
  const auto words = library::BadWordsData::Deserialize(ReadFile(kSampleOut / "game_data" / "BadWords_en.bytes"));
  EXPECT_EQ(words.languageSymbol, "en");
  EXPECT_EQ(words.badWords->size(), 2u);
}

TEST(SampleWorld, FilesDecodeWithProtoc) {
  struct Case {
    const char* file;
    const char* message;
    const char* expect;
  };
  const Case cases[] = {
      {"GlobalType.bytes", "mirror.tables.GlobalTypeGameDataStorage", "value: \"Cosmetic\""},
      {"DisplayPackages.bytes", "mirror.tables.DisplayPackageDataStorage", "value: \"loc_err_resources\""},
  };
  for (const Case& c : cases) {
    const auto result = RunCommand(std::string(VYK_PROTOC) + " --decode=" + c.message + " -I " +
                                   Quoted(VYK_TABLE_PROTO_DIR) + " " + Quoted(fs::path(VYK_TABLE_PROTO_DIR) / "GameTables.proto") +
                                   " < " + Quoted(kSampleOut / "game_data" / c.file));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find(c.expect), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("SecretKey"), std::string::npos);
  }
}

class ImportTool : public ScratchFolder {};

TEST_F(ImportTool, ExitCodes) {
  EXPECT_EQ(RunCommand(kImport + " --help").exitCode, 0);
  EXPECT_EQ(RunCommand(kImport).exitCode, 2);
  EXPECT_EQ(RunCommand(kImport + " --data " + Quoted(root) + " --out " + Quoted(root / "out") + " --bogus").exitCode, 2);
  const auto missing = RunCommand(kImport + " --data " + Quoted(root / "none") + " --out " + Quoted(root / "out"));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("No design table folder"), std::string::npos) << missing.output;
  EXPECT_FALSE(fs::exists(root / "out"));
}

TEST_F(ImportTool, ABadCellStopsTheRunAndLeavesOutUntouched) {
  const fs::path data = root / "world";
  fs::copy(kSampleWorld, data, fs::copy_options::recursive);
  const fs::path out = root / "out";
  ASSERT_EQ(RunCommand(kImport + " --data " + Quoted(data) + " --out " + Quoted(out)).exitCode, 0);
  const auto before = FilesBelow(out);
  ASSERT_FALSE(before.empty());
  // Line 4 of Global_Types.tsv gets an Id that is no number, a boost group lists one boost
  // twice, and a generic cost names a type that does not exist: all are reported, a cell's
  // fault as "<path from the data folder>:<line>:<column>: <what> (value, expected)".
  std::string types = ReadFile(data / "TSVs" / "Global" / "Global_Types.tsv");
  types.replace(types.find("2\tMercenary"), 1, "x2");
  WriteFile(data / "TSVs" / "Global" / "Global_Types.tsv", types);
  WriteFile(data / "TSVs" / "Global" / "BoostGroup.tsv",
            ReadFile(data / "TSVs" / "Global" / "BoostGroup.tsv") + "FarmBoosts\tFoodProduction\r\n");
  std::string costs = ReadFile(data / "TSVs" / "Economy" / "CostsGeneric.tsv");
  costs.replace(costs.find("Currency\tGems"), 8, "Treasure");
  WriteFile(data / "TSVs" / "Economy" / "CostsGeneric.tsv", costs);
  const auto result = RunCommand(kImport + " --data " + Quoted(data) + " --out " + Quoted(out));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("import: error: TSVs/Global/Global_Types.tsv:4:Id: failed to be parsed as INT! (value \"x2\", expected a whole number, as 1500 or 1,500)\n"),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("import: error: TSVs/Economy/CostsGeneric.tsv:2:type: unknown obtainable type (value \"Treasure\", "
                               "expected a type word with a table of its own or a Type of Generic_Obtainable.tsv)\n"),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("BoostsJSONData: Boosts Groups contain duplicate data! [FarmBoosts, FoodProduction] "
                               "(line 5) in BoostGroup.tsv"),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("nothing was written to"), std::string::npos);
  EXPECT_EQ(FilesBelow(out), before);
  // No staging folder is left behind.
  for (const auto& entry : fs::directory_iterator(out)) {
    EXPECT_TRUE(entry.path().filename() == "game_data" || entry.path().filename() == "json") << entry.path();
  }
}

TEST_F(ImportTool, NoByteDependsOnLocaleOrTimeZone) {
  const auto reference = FilesBelow(kSampleOut);
  const char* environments[] = {"LC_ALL=C TZ=UTC", "LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 TZ=Asia/Kathmandu",
                                "LC_ALL=fr_FR.UTF-8 LC_NUMERIC=fr_FR.UTF-8 TZ=America/St_Johns",
                                "TZ=Pacific/Kiritimati"};
  int index = 0;
  for (const char* environment : environments) {
    const fs::path out = root / ("out" + std::to_string(index++));
    const auto result = RunCommand(std::string("env ") + environment + " " + kImport + " --data " +
                                   Quoted(kSampleWorld) + " --out " + Quoted(out));
    ASSERT_EQ(result.exitCode, 0) << environment << ": " << result.output;
    EXPECT_EQ(FilesBelow(out), reference) << environment;
  }
}

TEST_F(ImportTool, OutsReplacedFoldersMustNotHoldTheDesignTables) {
  const fs::path data = root / "json" / "project";
  fs::create_directories(data);
  fs::copy(kSampleWorld, data, fs::copy_options::recursive);
  const auto before = FilesBelow(root);
  for (const fs::path& out : {root, data / ".." / ".."}) {
    const auto result = RunCommand(kImport + " --data " + Quoted(data) + " --out " + Quoted(out));
    EXPECT_EQ(result.exitCode, 1) << out;
    EXPECT_NE(result.output.find("holds the data folder"), std::string::npos) << result.output;
  }
  EXPECT_EQ(FilesBelow(root), before);
  // The data folder itself, or a folder beside it, is fine: only game_data/ and json/ are replaced.
  EXPECT_EQ(RunCommand(kImport + " --data " + Quoted(data) + " --out " + Quoted(data)).exitCode, 0);
  EXPECT_TRUE(fs::exists(data / "json" / "Achievements.json"));
  EXPECT_EQ(RunCommand(kImport + " --data " + Quoted(data) + " --out " + Quoted(root / "project-out")).exitCode, 0);
}

TEST_F(ImportTool, OnlyGameDataAndJsonAreReplacedAndEverythingElseInOutStays) {
  // OUT may be any folder, a home folder say: what is not the tool's own stays as it was.
  const fs::path out = root / "home";
  WriteFile(out / "notes.txt", "mine");
  WriteFile(out / "Documents" / "letter.txt", "also mine");
  WriteFile(out / "game_data" / "Stale.bytes", "old");
  ASSERT_EQ(RunCommand(kImport + " --data " + Quoted(kSampleWorld) + " --out " + Quoted(out)).exitCode, 0);
  EXPECT_EQ(ReadFile(out / "notes.txt"), "mine");
  EXPECT_EQ(ReadFile(out / "Documents" / "letter.txt"), "also mine");
  EXPECT_FALSE(fs::exists(out / "game_data" / "Stale.bytes"));
  auto files = FilesBelow(out);
  files.erase("notes.txt");
  files.erase("Documents/letter.txt");
  EXPECT_EQ(files, FilesBelow(kSampleOut));
  // A second run over it keeps them too, and leaves no staging folder.
  ASSERT_EQ(RunCommand(kImport + " --data " + Quoted(kSampleWorld) + " --out " + Quoted(out)).exitCode, 0);
  EXPECT_EQ(ReadFile(out / "notes.txt"), "mine");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(out)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Documents", "game_data", "json", "notes.txt"}));
}

TEST_F(ImportTool, ASecondRunReplacesTheOutputs) {
  const fs::path out = root / "out";
  WriteFile(out / "json" / "Stale.json", "{}");
  ASSERT_EQ(RunCommand(kImport + " --data " + Quoted(kSampleWorld) + " --out " + Quoted(out)).exitCode, 0);
  EXPECT_FALSE(fs::exists(out / "json" / "Stale.json"));
  EXPECT_EQ(FilesBelow(out), FilesBelow(kSampleOut));
}

}  // namespace
}  // namespace vyk::import
