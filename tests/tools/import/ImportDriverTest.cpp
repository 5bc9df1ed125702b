// The import driver: what it writes and when, the built tool's exit codes and messages, and
// the files of the sample world (imported by the CTest fixture into the build's test-data/),
// read back with the game's codec and with protoc against the table mirrors.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "core/BadWordsData.h"
#include "data/core/ResourceType.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/ImportRun.h"
#include "tools/import/tables/CSVDataBag.h"

namespace vyk::import {
namespace {

using namespace testing_support;

// These three come from the build as macros. Several tests take the folder in kSampleOut as the
// reference for their own runs, so a test must read it and not write into it.
const fs::path kSampleWorld = VYK_SAMPLE_WORLD_DIR;
const fs::path kSampleOut = VYK_SAMPLE_WORLD_OUT;
// Has to be a path rather than a bare program name, because RunOnTerminal hands it to execv, which
// does not search PATH.
const std::string kImport = VYK_IMPORT_BIN;

// An importer with canned answers. The single flag answers both ShouldGenerateProtobuf and
// ShouldGenerateJson, so a test can see the driver treat the two outputs of one provider
// differently.
class StubProvider : public IProtobufGameDataProvider, public IJSONDataProvider {
 public:
  StubProvider(std::string pName, bool pFlag, bool pFail = false) : name(std::move(pName)), flag(pFlag), fail(pFail) {}
  std::vector<std::string> RelevantImportedData() const override { return {}; }
  void Populate(CSVDataBag& pBag) override {
    // The tests put no Broken.tsv into their world, so the request for the table is what fails;
    // the cell name and row play no part in the error.
    if (fail) pBag.GetCSVData("Broken.tsv").GetCell("Missing", 1);
  }
  std::string ProtobufFileName() const override { return name; }
  // The bytes carry the provider's name, so a test can tell whose output landed under a key.
  std::string SerializeProtobuf() const override { return "bytes of " + name; }
  bool ShouldGenerateProtobuf() const override { return flag; }
  // The suffix goes after the whole name: "Skills.bytes" gives "Skills.bytes.json".
  std::string JsonFileName() const override { return name + ".json"; }
  std::string SerializeJson() const override { return "{}"; }
  bool ShouldGenerateJson() const override { return flag; }

 private:
  std::string name;
  bool flag;
  bool fail;
};

// The provider's flag normally decides, but the file name can overrule it in both directions, so
// each row states name, flag and expected decision.
TEST(ImportDriver, WhichGameDataFilesAreWritten) {
  struct Case {
    const char* name;
    bool flag;
    bool written;
  };
  // "Other.bytes" shows the plain rule, flag off and not written. Skills, ProbabilityTree,
  // TechsData, Marchless and Text_en are written although their flag is off, and
  // "should_not_exists.bytes" is refused even with its flag on.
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
  // Covers the empty name, the two dot entries, both kinds of path separator and a control
  // character. Any of these could lead a write out of its folder or give an unusable file name.
  for (const char* bad : {"", ".", "..", "a/b", "..\\x", "a\nb"}) EXPECT_FALSE(ImportRun::IsPlainFileName(bad)) << bad;
  EXPECT_TRUE(ImportRun::IsPlainFileName("BadWords_en.bytes"));
}

class ImportDriverRun : public ScratchFolder {};

TEST_F(ImportDriverRun, EveryFailingImporterIsReported) {
  // The table folder exists but is empty, so the fault under test is a missing table and not a
  // missing TSVs folder.
  fs::create_directories(root / "TSVs");
  ImportRun run({root.string(), (root / "out").string()});
  std::vector<std::string> errors;
  // A good importer sits between two failing ones, which shows that one failure does not stop
  // those after it. First and Third fail on the same table, and Escape populates without error but
  // answers an output name that climbs out of the folder.
  const std::vector<ImportRun::Importer> importers = {
      {"First", [] { return std::make_unique<StubProvider>("A.bytes", true, true); }},
      {"Second", [] { return std::make_unique<StubProvider>("Skills.bytes", false); }},
      {"Third", [] { return std::make_unique<StubProvider>("B.bytes", true, true); }},
      {"Escape", [] { return std::make_unique<StubProvider>("../escape.bytes", true); }},
  };
  // The list passed here takes the place of the run's own importer table. The result maps a path
  // below the output folder to the bytes meant for it.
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
  // Counted over the whole list and not just the first entries, so a repeat reported by a later
  // step would show as well.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& pError) { return pError.find("\"Broken.tsv\"") != std::string::npos; }),
            1);
  // A flag-off file the client loads is written; its JSON view (flag off) is not.
  EXPECT_EQ(outputs.at("game_data/Skills.bytes"), "bytes of Skills.bytes");
  EXPECT_FALSE(outputs.contains("json/Skills.bytes.json"));
}

TEST_F(ImportDriverRun, BadWordSymbolsMustBePlainNames) {
  // The header row holds the language symbols and the cells below are the words. A symbol becomes
  // part of a file name, as "en" does in BadWords_en.bytes, which is why its form matters.
  WriteFile(root / "TSVs" / "Text" / "BadWords.tsv", Tsv({{"en", "../../evil"}, {"a", "b"}}));
  ImportRun run({root.string(), (root / "out").string()});
  std::vector<std::string> errors;
  // With an empty importer list, what is left are the steps the run does by itself, the bad words
  // among them.
  run.Build(errors, {});
  // The world holds the bad-word table only: the other tables the run asks for fail apart.
  EXPECT_NE(std::find(errors.begin(), errors.end(),
                      "BadWordsJSONData: Bad-word language symbol [../../evil] is not a plain name; it cannot name a file"),
            errors.end());
  // Build gathers errors and outputs; Run is the whole job with its exit code, and here it must
  // stop before the output folder is created.
  EXPECT_EQ(run.Run(), 1);
  EXPECT_FALSE(fs::exists(root / "out"));
  // Taken from root/out, "../../evil" goes up past root, so a file that escaped would lie beside
  // the scratch folder.
  EXPECT_FALSE(fs::exists(root.parent_path() / "evil"));
}

// The sample world as the fixture imported it.
TEST(SampleWorld, WrittenFiles) {
  // Maps each output's path, relative to the folder, to its bytes.
  const auto files = ToolOutputsBelow(kSampleOut);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  // An exact, ordered list: a lost output fails and so does an extra one. Names stand in byte
  // order, capitals before small letters, so SlotZoneData comes before SlotsData, and a new output
  // has to be entered at that place. The two folders do not mirror each other: BattleData has no
  // JSON view, Map has no .bytes file, and the bad words make one JSON file but one .bytes file
  // per language.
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
  // Without this, an empty fixture would match an empty output and the comparison below would
  // prove nothing.
  ASSERT_FALSE(expected.empty());
  const std::string written = ReadFile(kSampleOut / "game_data" / "GlobalType.bytes");
  // Stricter than decoding both sides: a different field order would decode to the same record and
  // still fail here.
  EXPECT_EQ(written, expected);
}

// The resource table lists the client's resources by the numbers the client gives them: a cost,
// reward or holding the tool writes by the table's ids is the resource of that name in the client.
TEST(SampleWorld, ResourceIdsAreTheClientsResourceNumbers) {
  // Read straight from the design table, so the source numbers and the imported ones can each be
  // held against the client's enum.
  const CSVData table = CSVData::FromText(ReadFile(kSampleWorld / "TSVs" / "Global" / "ResourceIDs.tsv"), "ResourceIDs.tsv");
  auto types = codec::DecodeTable<quillon::data::GlobalTypeGameDataStorage>(
      ReadFile(kSampleOut / "game_data" / "GlobalType.bytes"));
  ASSERT_TRUE(types) << types.error().message;
  std::set<int32_t> listed;
  // Row 0 is the header, so data starts at row 1.
  for (int32_t row = 1; row < table.height(); ++row) {
    const std::string name = table.GetCell("Type", row);
    // A row without a Type names no resource and is passed over.
    if (name.empty()) continue;
    SCOPED_TRACE(name);
    const auto type = quillon::ResourceTypeFromName(name);
    ASSERT_TRUE(type.has_value()) << "no resource of the client has this name";
    // Two comparisons with the enum's number: the Id in the table here, then the id the import
    // stored under the same name.
    EXPECT_EQ(table.GetCellAsInt("Id", row), static_cast<int32_t>(*type));
    EXPECT_EQ(types.value().resourceIdByType.at(name), static_cast<int32_t>(*type)) << "as imported";
    // Collected for the opposite direction below: the loop shows that each listed name is a client
    // resource, the set shows whether a client resource is absent from the table.
    listed.insert(static_cast<int32_t>(*type));
  }
  // Walks the numbers from 0 up to ShardCore without gaps. A resource numbered above ShardCore is
  // not covered until this bound is moved.
  for (int32_t number = 0; number <= static_cast<int32_t>(quillon::ResourceType::ShardCore); ++number) {
    EXPECT_TRUE(listed.contains(number)) << "resource " << number << " is not in the table";
  }
}

TEST(SampleWorld, FilesDecodeWithTheCodec) {
  auto types = codec::DecodeTable<quillon::data::GlobalTypeGameDataStorage>(
      ReadFile(kSampleOut / "game_data" / "GlobalType.bytes"));
  ASSERT_TRUE(types) << types.error().message;
  // at() throws on a missing key, which the test framework reports as a failure, so no separate
  // check for presence is needed.
  EXPECT_EQ(types.value().resourceIdByType.at("Scrap"), 6);
  auto packages = codec::DecodeTable<quillon::data::DisplayPackageDataStorage>(
      ReadFile(kSampleOut / "game_data" / "DisplayPackages.bytes"));
  ASSERT_TRUE(packages) << packages.error().message;
  const auto& storage = packages.value();
  // Written out as a number instead of being worked out with the importer's code, so that a change
  // in how ids are derived fails here.
  const int32_t welcome = 96620514;  // the id of "Welcome" (python3)
  EXPECT_EQ(storage.generalPackages.at(welcome)->contents.at("Duration"), "2h");
  // The inner key 6 is the resource id of Scrap checked above, which is why the icon is Scrap's.
  EXPECT_EQ(storage.obtainablePackages.at(1)->at(6)->contents.at("Icon"), "icon_scrap");
  // Forest (1366876929) has two models in row order.
  EXPECT_EQ(storage.generalPackageGroups.at(1366876929)->size(), 2u);
  // Mine (990756235), Headquarters (-1110236352), Watchtower, Quarry, Orchard, Repair_Bay and
  // Depot are buildings with a package; "Unbuilt" is not in BuildingInfo.tsv.
  EXPECT_EQ(storage.buildingPackages.size(), 8u);
  EXPECT_TRUE(storage.buildingPackages.contains(990756235));
  // The id is a signed 32-bit number and may be negative. The {Level} placeholder has to come
  // through unfilled, since the import stores the template text as it stands.
  EXPECT_EQ(storage.buildingPackages.at(-1110236352)->contents.at("PlayerBaseTemplateName"), "Headquarters_{Level}");
  // Bad-word files are read with the class's own Deserialize and not with the table codec used
  // above.
  const auto words = library::BadWordsData::Deserialize(ReadFile(kSampleOut / "game_data" / "BadWords_en.bytes"));
  EXPECT_EQ(words.languageSymbol, "en");
  EXPECT_EQ(words.badWords->size(), 2u);
}

// The codec test above could pass if writer and reader shared a mistake. protoc reads the same
// bytes with the mirror schema and has no code in common with them.
TEST(SampleWorld, FilesDecodeWithProtoc) {
  struct Case {
    const char* file;
    const char* message;
    const char* expect;
  };
  // The expected pieces are in protoc's text format, where a string field prints as its name, a
  // colon and the quoted value.
  const Case cases[] = {
      {"GlobalType.bytes", "mirror.tables.GlobalTypeGameDataStorage", "value: \"Cosmetic\""},
      {"DisplayPackages.bytes", "mirror.tables.DisplayPackageDataStorage", "value: \"loc_err_resources\""},
  };
  for (const Case& c : cases) {
    // protoc --decode takes the binary message on standard input, hence the shell redirection, and
    // the .proto file has to lie below the folder given with -I.
    const auto result = RunCommand(std::string(VYK_PROTOC) + " --decode=" + c.message + " -I " +
                                   Quoted(VYK_TABLE_PROTO_DIR) + " " + Quoted(fs::path(VYK_TABLE_PROTO_DIR) / "GameTables.proto") +
                                   " < " + Quoted(kSampleOut / "game_data" / c.file));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find(c.expect), std::string::npos) << result.output;
    // Looks for the name of the secret's key, where WrittenFiles looks for its value.
    EXPECT_EQ(result.output.find("SecretKey"), std::string::npos);
  }
}

class ImportTool : public ScratchFolder {};

// Three codes are told apart: 0 for help, 2 for a command line the tool cannot use, and 1 for a
// run that started and failed.
TEST_F(ImportTool, ExitCodes) {
  EXPECT_EQ(RunCommand(kImport + " --help").exitCode, 0);
  EXPECT_EQ(RunCommand(kImport).exitCode, 2);
  // Both needed options are given, so the unknown one is the sole reason for the 2.
  EXPECT_EQ(RunCommand(kImport + " --data " + Quoted(root) + " --out " + Quoted(root / "out") + " --bogus").exitCode, 2);
  // The command line is well formed and the data folder is what is missing, so this is a failed
  // run, 1, and not a usage fault.
  const auto missing = RunCommand(kImport + " --data " + Quoted(root / "none") + " --out " + Quoted(root / "out"));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("No design table folder"), std::string::npos) << missing.output;
  EXPECT_FALSE(fs::exists(root / "out"));
}

// A good import fills the output folder first. The same world is then damaged in three places and
// imported again over it, so that "untouched" is tested on a folder with real content.
TEST_F(ImportTool, ABadCellStopsTheRunAndLeavesOutUntouched) {
  const fs::path data = root / "world";
  // The test edits tables, so it works on a copy and leaves the shared sample world as it is.
  fs::copy(kSampleWorld, data, fs::copy_options::recursive);
  const fs::path out = root / "out";
  ASSERT_EQ(RunCommand(kImport + " --data " + Quoted(data) + " --out " + Quoted(out)).exitCode, 0);
  // Names and bytes of the good import, compared again after the failed one.
  const auto before = FilesBelow(out);
  ASSERT_FALSE(before.empty());
  // Line 4 of Global_Types.tsv gets an Id that is no number, a boost group lists one boost
  // twice, and a generic cost names a type that does not exist: all are reported, a cell's
  // fault as "<path from the data folder>:<line>:<column>: <what> (value, expected)".
  std::string types = ReadFile(data / "TSVs" / "Global" / "Global_Types.tsv");
  // Replaces the one character "2", giving "x2" before the tab. If the fixture no longer held this
  // text, find would answer npos and replace would throw, so the test cannot go on with an
  // undamaged table.
  types.replace(types.find("2\tMercenary"), 1, "x2");
  WriteFile(data / "TSVs" / "Global" / "Global_Types.tsv", types);
  // The row is added as raw text, so BoostGroup.tsv has to end in a line break or the new row
  // would run into the last one. The pair must already be in the table, since the repeat is the
  // fault.
  WriteFile(data / "TSVs" / "Global" / "BoostGroup.tsv",
            ReadFile(data / "TSVs" / "Global" / "BoostGroup.tsv") + "FarmBoosts\tFoodProduction\r\n");
  std::string costs = ReadFile(data / "TSVs" / "Economy" / "CostsGeneric.tsv");
  // "Currency" has 8 letters, so the type word alone is exchanged and the tab and "Gems" stay in
  // place.
  costs.replace(costs.find("Currency\tGems"), 8, "Treasure");
  WriteFile(data / "TSVs" / "Economy" / "CostsGeneric.tsv", costs);
  const auto result = RunCommand(kImport + " --data " + Quoted(data) + " --out " + Quoted(out));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("import: error: TSVs/Global/Global_Types.tsv:4:Id: failed to be parsed as INT! (value \"x2\", expected a whole number, as 1500 or 1,500)\n"),
            std::string::npos)
      << result.output;
  // This fault is in another table than the first one; finding both in one output shows that the
  // run goes on after an error.
  EXPECT_NE(result.output.find("import: error: TSVs/Economy/CostsGeneric.tsv:2:type: No idea what the Obtainable Type is: [Treasure] (value \"Treasure\", "
                               "expected a type word with a table of its own or a Type of Generic_Obtainable.tsv)\n"),
            std::string::npos)
      << result.output;
  // A fault of the table as a whole has no single cell to point at, so the line starts with the
  // importer's name and gives the line of the repeat in its text.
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

// Number formatting and parsing could follow the locale, as with a decimal comma in German and
// French, and dates could follow the time zone. The same world is imported under several settings
// and each result must equal the sample output byte for byte.
TEST_F(ImportTool, NoByteDependsOnLocaleOrTimeZone) {
  const auto reference = ToolOutputsBelow(kSampleOut);
  // The zones are chosen for awkward offsets: Kathmandu is 5:45 ahead of UTC, St. John's has a
  // half-hour offset, and Kiritimati is 14 hours ahead, where a date slip would show. The last
  // entry leaves the locale as inherited.
  const char* environments[] = {"LC_ALL=C TZ=UTC", "LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 TZ=Asia/Kathmandu",
                                "LC_ALL=fr_FR.UTF-8 LC_NUMERIC=fr_FR.UTF-8 TZ=America/St_Johns",
                                "TZ=Pacific/Kiritimati"};
  int index = 0;
  for (const char* environment : environments) {
    // A folder of its own for each setting, so no run can pass on files left by the one before.
    const fs::path out = root / ("out" + std::to_string(index++));
    // env sets the variables for this one child process and leaves the test's own environment
    // alone.
    const auto result = RunCommand(std::string("env ") + environment + " " + kImport + " --data " +
                                   Quoted(kSampleWorld) + " --out " + Quoted(out));
    ASSERT_EQ(result.exitCode, 0) << environment << ": " << result.output;
    EXPECT_EQ(FilesBelow(out), reference) << environment;
  }
}

TEST_F(ImportTool, OutsReplacedFoldersMustNotHoldTheDesignTables) {
  // The tables lie below root/json. With root as the output folder, replacing root/json would
  // delete the very tables being imported.
  const fs::path data = root / "json" / "project";
  fs::create_directories(data);
  fs::copy(kSampleWorld, data, fs::copy_options::recursive);
  // Taken over the whole of root, so it shows both that the tables survive and that no output was
  // added.
  const auto before = FilesBelow(root);
  // The second spelling, data/../.., is root again by a roundabout path. Comparing the paths as
  // text would miss it, so the tool has to resolve them before it decides.
  for (const fs::path& out : {root, data / ".." / ".."}) {
    const auto result = RunCommand(kImport + " --data " + Quoted(data) + " --out " + Quoted(out));
    EXPECT_EQ(result.exitCode, 1) << out;
    EXPECT_NE(result.output.find("holds the data folder"), std::string::npos) << result.output;
  }
  EXPECT_EQ(FilesBelow(root), before);
  // The data folder itself, or a folder beside it, is fine: only game_data/ and json/ are replaced.
  EXPECT_EQ(RunCommand(kImport + " --data " + Quoted(data) + " --out " + Quoted(data)).exitCode, 0);
  // Here the outputs land beside TSVs in the data folder, which replaces nothing the import reads.
  EXPECT_TRUE(fs::exists(data / "json" / "Achievements.json"));
  EXPECT_EQ(RunCommand(kImport + " --data " + Quoted(data) + " --out " + Quoted(root / "project-out")).exitCode, 0);
}

TEST_F(ImportTool, OnlyGameDataAndJsonAreReplacedAndEverythingElseInOutStays) {
  // OUT may be any folder, a home folder say: what is not the tool's own stays as it was.
  const fs::path out = root / "home";
  // Three files stand ready: one loose, one in a foreign folder, and a stale one inside game_data,
  // which belongs to the tool and is therefore expected to go.
  WriteFile(out / "notes.txt", "mine");
  WriteFile(out / "Documents" / "letter.txt", "also mine");
  WriteFile(out / "game_data" / "Stale.bytes", "old");
  ASSERT_EQ(RunCommand(kImport + " --data " + Quoted(kSampleWorld) + " --out " + Quoted(out)).exitCode, 0);
  EXPECT_EQ(ReadFile(out / "notes.txt"), "mine");
  EXPECT_EQ(ReadFile(out / "Documents" / "letter.txt"), "also mine");
  EXPECT_FALSE(fs::exists(out / "game_data" / "Stale.bytes"));
  auto files = FilesBelow(out);
  // Once the two foreign files are taken out, the rest must equal the reference, which rules out
  // both leftovers and missing outputs.
  files.erase("notes.txt");
  files.erase("Documents/letter.txt");
  EXPECT_EQ(files, ToolOutputsBelow(kSampleOut));
  // A second run over it keeps them too, and leaves no staging folder.
  ASSERT_EQ(RunCommand(kImport + " --data " + Quoted(kSampleWorld) + " --out " + Quoted(out)).exitCode, 0);
  EXPECT_EQ(ReadFile(out / "notes.txt"), "mine");
  std::vector<std::string> names;
  // Lists the top level itself, so a staging folder would be seen even if it held no files.
  for (const auto& entry : fs::directory_iterator(out)) names.push_back(entry.path().filename().string());
  // directory_iterator gives no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Documents", "game_data", "json", "notes.txt"}));
}

TEST_F(ImportTool, ASecondRunReplacesTheOutputs) {
  const fs::path out = root / "out";
  // The stale file is in json/ this time; the test above covers game_data/.
  WriteFile(out / "json" / "Stale.json", "{}");
  ASSERT_EQ(RunCommand(kImport + " --data " + Quoted(kSampleWorld) + " --out " + Quoted(out)).exitCode, 0);
  EXPECT_FALSE(fs::exists(out / "json" / "Stale.json"));
  EXPECT_EQ(FilesBelow(out), ToolOutputsBelow(kSampleOut));
}

// A small world whose codex names a condition that Conditions.tsv lacks; every other table is
// missing, so the other importers fail apart.
void WriteCodexWorld(const fs::path& pData) {
  WriteFile(pData / "TSVs" / "Codex" / "Codex.tsv", Tsv({{"reference", "category", "condition"}, {"E1", "Cat", "Gone"}}));
  // C1 is the one condition that exists; SmallTableImportersThroughTheRun refers to it for its
  // valid privilege.
  WriteFile(pData / "TSVs" / "Logic" / "Conditions.tsv", Tsv({{"Reference"}, {"C1"}}));
}

// Runs the tool with standard output and standard error on a terminal (a pseudo-terminal in raw
// mode, so that the bytes arrive as written), with pEnvironment set and NO_COLOR unset; answers
// what the terminal received.
CommandResult RunOnTerminal(const std::vector<std::string>& pArguments,
                            const std::vector<std::pair<std::string, std::string>>& pEnvironment) {
  CommandResult result;
  std::vector<char*> argv;
  // execv wants writable char pointers, so the arguments are copied. argv points into these
  // strings, so the copy must outlive it and must not be changed once the pointers are taken.
  std::vector<std::string> arguments = pArguments;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  // execv finds the end of the list by this null pointer.
  argv.push_back(nullptr);
  // Raw mode turns output processing off. With it on, the terminal would turn each "\n" into
  // "\r\n" and the exact comparisons would fail.
  struct termios raw {};
  ::cfmakeraw(&raw);
  int terminal = -1;
  // Returns twice: in the child, whose standard streams are now the terminal, with 0, and in the
  // parent with the child's id and the controlling end in terminal.
  const pid_t child = ::forkpty(&terminal, nullptr, &raw, nullptr);
  if (child < 0) return result;
  // The child must not return from this block, or a second copy of the test program would run on.
  // If execv fails, _exit ends it at once without running the parent's exit handlers, with the
  // shell's code for a command that could not be run.
  if (child == 0) {
    ::unsetenv("NO_COLOR");
    // Applied after NO_COLOR is removed, so a caller can still set NO_COLOR itself. The 1
    // overwrites inherited values such as TERM.
    for (const auto& [name, value] : pEnvironment) ::setenv(name.c_str(), value.c_str(), 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  char buffer[4096];
  // Output is drained before the child is waited for. Waiting first could hang, because a child
  // that fills the terminal's buffer blocks until somebody reads.
  while (true) {
    const ssize_t got = ::read(terminal, buffer, sizeof buffer);
    if (got > 0) {
      result.output.append(buffer, static_cast<size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      // A signal interrupted the read before any data came; that is no end of output, so it is
      // tried again.
      continue;
    } else {
      break;  // EIO once the tool has exited and the terminal closed
    }
  }
  ::close(terminal);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal has no exit code and is given -1, which none of the expected codes
  // equals.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The format tags of a message (<b> around the kind of data) are terminal styles on a terminal and
// are stripped everywhere else: in a pipe, in a file, and on a terminal that asks for no colour.
TEST_F(ImportTool, FormatTagsAreStylesOnATerminalAndStrippedElsewhere) {
  const fs::path data = root / "world";
  WriteCodexWorld(data);
  const std::string where = "TSVs/Codex/Codex.tsv:2:condition: ";
  const std::string tail = " data: [Gone] does not exist (value \"Gone\", expected a Reference of Conditions.tsv)";
  // An error line is red as a whole; the bold word is bold and red.
  const std::string red = "\x1b[38;2;255;85;85m";
  const std::string reset = "\x1b[0m";
  // Each change of style resets first and then sets all styles anew. The bold word is therefore
  // reset, bold, red, and the text after it needs reset and red again, or it would lose its
  // colour.
  const std::string onTerminal = "import: error: " + reset + red + where + "Codex [E1] Error. Invalid " + reset +
                                 "\x1b[1m" + red + "Condition" + reset + red + tail + reset + "\n";
  // The same sentence with neither tags nor escape codes, expected in each of the cases without
  // colour.
  const std::string plain = "import: error: " + where + "Codex [E1] Error. Invalid Condition" + tail + "\n";

  // Passed to execv without a shell in between, so the paths need no quoting here, unlike in the
  // RunCommand calls.
  const std::vector<std::string> arguments = {kImport, "--data", data.string(), "--out", (root / "out").string()};
  const auto terminal = RunOnTerminal(arguments, {{"TERM", "xterm-256color"}});
  EXPECT_EQ(terminal.exitCode, 1);
  EXPECT_NE(terminal.output.find(onTerminal), std::string::npos) << terminal.output;
  EXPECT_EQ(terminal.output.find("<b>"), std::string::npos) << terminal.output;
  EXPECT_EQ(terminal.output.find("</b>"), std::string::npos) << terminal.output;

  // Two separate reasons for plain text: NO_COLOR on a terminal type that could show colour, and a
  // terminal type that cannot, with NO_COLOR unset.
  for (const auto& [what, environment] : std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>{
           {"NO_COLOR", {{"TERM", "xterm"}, {"NO_COLOR", "1"}}}, {"a dumb terminal", {{"TERM", "dumb"}}}}) {
    const auto bare = RunOnTerminal(arguments, environment);
    EXPECT_EQ(bare.exitCode, 1) << what;
    EXPECT_NE(bare.output.find(plain), std::string::npos) << what << "\n" << bare.output;
    // Not one escape byte may appear, a lone reset included.
    EXPECT_EQ(bare.output.find('\x1b'), std::string::npos) << what << "\n" << bare.output;
  }

  const auto piped = RunCommand(kImport + " --data " + Quoted(data) + " --out " + Quoted(root / "out"));
  EXPECT_EQ(piped.exitCode, 1);
  EXPECT_NE(piped.output.find(plain), std::string::npos) << piped.output;
  EXPECT_EQ(piped.output.find("<b>"), std::string::npos) << piped.output;
  EXPECT_EQ(piped.output.find('\x1b'), std::string::npos) << piped.output;

  // The parentheses bind the redirection to the tool itself, so one added after the command cannot
  // take the errors away from the file.
  ASSERT_EQ(RunCommand("(" + kImport + " --data " + Quoted(data) + " --out " + Quoted(root / "out") + " 2> " +
                       Quoted(root / "log.txt") + ")").exitCode, 1);
  const std::string file = ReadFile(root / "log.txt");
  EXPECT_NE(file.find(plain), std::string::npos) << file;
  EXPECT_EQ(file.find("<b>"), std::string::npos) << file;
  EXPECT_EQ(file.find('\x1b'), std::string::npos) << file;
  // All the runs above failed on the missing condition, so none of them may have created the
  // folder.
  EXPECT_FALSE(fs::exists(root / "out"));
}

// The run's own importers (taken from its table by name) over small tables: each check logs its
// line, located and in the wording designers search for, and the importer fails once.
TEST_F(ImportTool, SmallTableImportersThroughTheRun) {
  const fs::path data = root / "world";
  WriteCodexWorld(data);
  WriteFile(data / "TSVs" / "Codex" / "Privileges.tsv", Tsv({{"Privilege_Name", "Condition"}, {"Kick", "C1"}, {"Ban", ""}}));
  WriteFile(data / "TSVs" / "Codex" / "Difficulty.tsv",
            Tsv({{"reference", "ratio"}, {"Easy", "10%"}, {"Hard", "30%"}, {"Odd", "20%"}}));
  std::vector<ImportRun::Importer> chosen;
  // Keeps the order of the run's own table, which the expected order of the errors below relies
  // on.
  for (const ImportRun::Importer& importer : ImportRun::Importers()) {
    if (importer.name == "DifficultyJSONData" || importer.name == "CodexJSONData" || importer.name == "PrivilegeJSONData") {
      chosen.push_back(importer);
    }
  }
  // Importers are matched by their name as text, so a renamed one would drop out unnoticed without
  // this count.
  ASSERT_EQ(chosen.size(), 3u);
  ImportRun run({data.string(), (root / "out").string()});
  std::vector<std::string> errors;
  // Has to exist before Build, since it gathers the lines logged while the importers run. It sees
  // messages as logged, with the <b> tags still in them.
  LogCapture log;
  const auto outputs = run.Build(errors, chosen);
  // Difficulty has no line here: its fault ends the importer directly and arrives in errors. Codex
  // and Privileges log each bad row and fail afterwards.
  EXPECT_EQ(log.errors,
            (std::vector<std::string>{
                "TSVs/Codex/Codex.tsv:2:condition: Codex [E1] Error. Invalid <b>Condition</b> data: [Gone] does not exist "
                "(value \"Gone\", expected a Reference of Conditions.tsv)",
                "TSVs/Codex/Privileges.tsv:3:Condition: Privilege [Ban] Error. Invalid <b>Condition</b> data: [] does not "
                "exist (value \"\", expected a Reference of Conditions.tsv)"}));
  // At least three and not exactly three, because the run's own steps also fail in a world with so
  // few tables.
  ASSERT_GE(errors.size(), 3u);
  EXPECT_EQ(errors[0],
            "TSVs/Codex/Difficulty.tsv:4:ratio: DifficultyJSONData has bad data, ratio of [Odd] is lower than the ratio "
            "above it (value \"20%\", expected at least the ratio above it, 0.3)");
  // The closing error of an importer that logs gives the number of lines it logged, one for Codex
  // and one for Privileges.
  EXPECT_EQ(errors[1], "Codex JSON Data had bad data, please see above error logs and correct (1 error above)");
  EXPECT_EQ(errors[2], "Privilege JSON Data had bad data, please see above error logs and correct (1 error above)");
  // An importer that fails leaves no entry among the outputs, not even a partial one.
  EXPECT_FALSE(outputs.contains("game_data/Codex.bytes"));
  EXPECT_FALSE(outputs.contains("game_data/Privileges.bytes"));
  EXPECT_FALSE(outputs.contains("game_data/Difficulty.bytes"));
}

}  // namespace
}  // namespace vyk::import
