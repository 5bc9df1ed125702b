// The game data loader against real bundle folders and real pool threads: the batches, the
// publication, each file on its own, missing and corrupt files, resets, the map step, and the
// obtainables built from the global types.
#include "data/core/GameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "assets/bundles/AshveldAssetManager.h"
#include "app/runtime/TaskRunner.h"
#include "codec/tables/TableCodec.h"
#include "data/core/AchievementGameData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/DeviceScalerData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/CalendarGameData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/DecorationGameData.h"
#include "data/core/EnergyGameData.h"
#include "data/core/LightmapGameData.h"
#include "data/core/LogisticsGameData.h"
#include "data/core/MapTileGameData.h"
#include "data/core/SlotZoneGameData.h"
#include "data/core/StaticTerrainGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameDataDebugger.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/SlotGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/HeroAndEconomyTables.h"
#include "data/core/IndependentMenuGameData.h"
#include "data/core/NewsGameData.h"
#include "data/core/ObjectiveGameData.h"
#include "data/core/ProbabilityTreeGameData.h"
#include "data/core/TechGameData.h"
#include "records/StringUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "tests/app/FakeMainLoop.h"
#include "tests/app/StartupDeclarationChecks.h"

namespace vyk::quillon {
namespace {

// A table file of exactly pLength bytes: the root's encoding followed by one unknown
// length-delimited field (number 2047), which every reader skips.
std::string Padded(std::string pBytes, size_t pLength) {
  // The length always takes three bytes here, even for a small body, so the header is five bytes
  // in every case. Three groups of seven bits hold a body of up to 2097151 bytes.
  const size_t header = 2 + 3;  // two-byte tag, up to three-byte length
  // The filler needs its header and at least one byte of body. A target less than six bytes above
  // the encoding's size returns the encoding unchanged, so the result can be longer than asked.
  if (pLength < pBytes.size() + header + 1) return pBytes;
  // A 20-byte encoding padded to 60000 gets a body of 60000 - 20 - 5 = 59975 bytes.
  const size_t body = pLength - pBytes.size() - header;
  pBytes += static_cast<char>(0xfa);  // (2047 << 3) | 2 as a varint: fa 7f
  pBytes += static_cast<char>(0x7f);
  // Low seven bits first, with the high bit marking that more follow: 59975 becomes c7 d4 03. A
  // small body leaves zero groups, as 6 becomes 86 80 00, which still reads as 6.
  pBytes += static_cast<char>(0x80 | (body & 0x7f));
  pBytes += static_cast<char>(0x80 | ((body >> 7) & 0x7f));
  pBytes += static_cast<char>((body >> 14) & 0x7f);
  pBytes.append(body, 'x');
  return pBytes;
}

// The map key and the record's own Reference are the same text, so a test can look the set up by
// key and check the record it gets.
std::string Conditions(std::string pReference) {
  data::ConditionDataStorage storage;
  data::ConditionData set;
  set.Reference = pReference;
  storage.conditionsByRef.emplace(pReference, set);
  return codec::EncodeTable(storage);
}

// The list is optional and must be created before the push. The id and the name are both set
// because the loader's GetTech finds a tech by either.
std::string Techs(int32_t pId, std::string pName) {
  data::TechDataStorage storage;
  data::TechData tech;
  tech.TechId = pId;
  tech.TechName = pName;
  storage.techs.emplace();
  storage.techs->push_back(tech);
  return codec::EncodeTable(storage);
}

std::string Objectives(std::string pName) {
  data::ObjectiveGameDataStorage storage;
  data::ObjectiveData set;
  set.Reference = pName;
  storage.objectivesByName.emplace(pName, set);
  return codec::EncodeTable(storage);
}

// The tables the obtainable tests calculate with. "Stone" is left out on purpose, to show what an
// unknown resource gives.
std::string GlobalTypes() {
  data::GlobalTypeGameDataStorage storage;
  storage.idByType.emplace("Resource", 1);
  // 0 is a valid type id here, so it can't be taken to mean "not found".
  storage.idByType.emplace("InventoryItem", 0);
  storage.resourceIdByType.emplace("Gold", 5);
  storage.resourceIdByType.emplace("Wood", 9);
  data::Map<int64_t, int64_t> levels;
  // At level 3 the potion is worth 100, and no other level has a value. A multiplier of 2.5
  // therefore gives 250 at level 3 and 0 at level 4.
  levels.emplace(3, 100);
  data::Map<int32_t, std::optional<data::Map<int64_t, int64_t>>> references;
  // Items are keyed by the hash of their name, so the look-up has to use the same hash function to
  // find this entry.
  references.emplace(StringUtil::GetStringHash("potion"), levels);
  storage.valueLookup.emplace(0, references);
  return codec::EncodeTable(storage);
}

const std::string kCorrupt = std::string("\x0a\x7f\x08\x07", 4);  // a length past the end

// Each test gets its own bundle folder on disk and a loader wired to it. The usual order is Write,
// then Run on a routine of the loader, then the checks on its tables.
class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run side by side out of each other's
    // folders.
    root = std::filesystem::path(::testing::TempDir()) /
           ("game_data_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that broke off before TearDown can leave files behind, and an old table file would be
    // loaded along with the new ones.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "game_data");
    mainLoop = std::make_shared<library::testing::FakeMainLoop>();
    runner = std::make_shared<library::TaskRunner>(mainLoop);
    AshveldAssetManager::Options options;
    // The bundle folder is the parent directory; the bundle itself is the "game_data" directory in
    // it, where Write puts its files.
    options.bundleFolder = root.string();
    assets = std::make_shared<AshveldAssetManager>(options, nullptr, runner);
    data = std::make_shared<GameData>(mainLoop, assets);
    // The subscription captures the fixture, which is sound because the loader is a member of it.
    // The counter lets a test tell a completed load from one that ended early.
    data->SubscribeAllFilesLoaded(library::Delegate<void()>([this] { ++allFilesLoaded; }));
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // Writing an existing name replaces the file, which the reload tests use to mend or break a
  // table. The temporary stream closes at the end of the statement, so the bytes are on disk
  // before the next load. Binary mode keeps newline bytes as they are.
  void Write(const std::string& pName, const std::string& pBytes) {
    std::ofstream(root / "game_data" / pName, std::ios::binary) << pBytes;
  }

  // Steps the routine until it ends and returns its error text, which is empty after a success.
  std::string Run(engine::Routine pRoutine) { return mainLoop->StepToEnd(std::move(pRoutine)); }
  // The main load of the sample bundle.
  engine::Routine LoadSample() {
    // Points the same asset manager at the sample folder, so files written to the test's own
    // folder play no part. The options have to change before the load opens its bundle.
    AshveldAssetManager::Options options;
    options.bundleFolder = std::string(VYK_SAMPLE_DATA_DIR) + "/bundles";
    assets->SetOptions(options);
    return data->Load();
  }

  std::filesystem::path root;
  std::shared_ptr<library::testing::FakeMainLoop> mainLoop;
  std::shared_ptr<library::TaskRunner> runner;
  std::shared_ptr<AshveldAssetManager> assets;
  std::shared_ptr<GameData> data;
  int allFilesLoaded = 0;
};

// The lengths come in ascending order and the pairs are first and last index, both inclusive. A
// file joins a batch while its length plus that of the batch's first file is at most 102400. The
// total isn't limited: the first case adds up to 152410 bytes and is still one batch.
TEST(GameDataBatchesTest, BatchesAreMeasuredAgainstTheirShortestFile) {
  using Batches = std::vector<std::pair<size_t, size_t>>;
  struct Case {
    const char* name;
    std::vector<size_t> lengths;
    Batches expected;
  };
  const Case cases[] = {
      {"10 + 102380 is not above the limit", {10, 20, 50000, 102380}, {{0, 3}}},
      {"two of 60000", {60000, 60000}, {{0, 0}, {1, 1}}},
      {"1 + 102400 is above it", {1, 102400}, {{0, 0}, {1, 1}}},
      {"exactly the limit stays together", {400, 102000}, {{0, 1}}},
      {"one file", {7}, {{0, 0}}},
      {"a new batch measures from its own first", {50000, 60000, 60000, 102400}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"small ones together, then a large one", {100, 200, 300, 102301}, {{0, 2}, {3, 3}}},
      {"no file", {}, {}},
  };
  // In the case of four files, 50000 + 60000 = 110000 is too much, so the second file opens a
  // batch. From then on 60000 is the measure, and 60000 + 60000 fails as well.
  for (const auto& c : cases) EXPECT_EQ(GameData::FormBatches(c.lengths), c.expected) << c.name;
}

TEST(GameDataDeclarationsTest, JobsAndResetMatchTheTable) {
  // The declarations can be read from a loader built without a main loop or an asset manager, and
  // before any load.
  GameData data;
  testing::ExpectMatchesTable(data.GetStartupDeclarations(), "GameData",
                              {"Load", "LoadMapAssets", "GameResetEventHandler"});
  EXPECT_EQ(data.GetStartupDeclarations().TypeFullName, "VYK.Quillon.GameData");
}

TEST_F(GameDataTest, LoadsTheFilesOfTheBundleAndPublishesThem) {
  Write("Conditions.bytes", Conditions("hq_5"));
  Write("TechsData.bytes", Techs(7, "mining"));
  Write("Objectives.bytes", Objectives("intro"));
  ASSERT_EQ(Run(data->Load()), "");
  EXPECT_TRUE(data->AreMainDataLoaded());
  EXPECT_TRUE(data->IsInitialized());
  // The event is raised once for the whole load, not once for each file.
  EXPECT_EQ(allFilesLoaded, 1);
  EXPECT_FALSE(assets->IsBundleLoaded(GameData::BUNDLE_NAME)) << "the bundle is released after the load";
  ASSERT_NE(data->Conditions(), nullptr);
  ASSERT_NE(data->Tech(), nullptr);
  ASSERT_NE(data->Objectives(), nullptr);
  EXPECT_EQ(data->Building(), nullptr) << "a file the bundle lacks leaves its table null";

  // The go-to look-ups read the published tables; records are shared with them.
  auto hq = data->GetConditionData("hq_5");
  ASSERT_NE(hq, nullptr);
  EXPECT_EQ(hq->Reference, std::optional<std::string>("hq_5"));
  // The two are compared as pointers: the name and the id in text form lead to the same record,
  // not to equal copies.
  EXPECT_EQ(data->GetTech("mining"), data->GetTech("7"));
  EXPECT_EQ(data->GetTech("mining")->TechId, 7);
  ASSERT_NE(data->GetObjectives("intro"), nullptr);
  // None of these may match: the look-up is case-sensitive, so "HQ_5" misses "hq_5", and "8" is a
  // well-formed id that no tech has.
  for (const std::string reference : {"", "unknown", "HQ_5", "8"}) {
    EXPECT_EQ(data->GetConditionData(reference), nullptr) << reference;
    EXPECT_EQ(data->GetTech(reference), nullptr) << reference;
    EXPECT_EQ(data->GetObjectives(reference), nullptr) << reference;
  }
#if defined(VYK_DEBUG)
  // The developer build's loading-time report names every file and the whole load.
  const std::string report = data->LoadingTimeReport();
  // The space after each name makes the search match the end of the name, so a longer name that
  // starts the same way doesn't count.
  for (const char* name : {"Conditions ", "TechsData ", "Objectives ", "Main data loaded "}) {
    EXPECT_NE(report.find(name), std::string::npos) << name << " in\n" << report;
  }
#endif
  // Three small files: one batch, shortest first.
  ASSERT_EQ(data->Batches().size(), 1u);
  // The records stay available after the load, and so does the size of their raw data. The order
  // matters because batches are measured from their shortest file.
  const auto& records = data->MainDataToLoad();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_LE(records[0]->RawData().size(), records[1]->RawData().size());
  EXPECT_LE(records[1]->RawData().size(), records[2]->RawData().size());
}

TEST_F(GameDataTest, FilesOfTheBatchRulesGoToTheirOwnTasks) {
  // Two files of 60000 bytes: two batches; two small ones and a large one: two batches.
  Write("Conditions.bytes", Padded(Conditions("a"), 60000));
  // 60000 + 60000 = 120000 is above the limit of 102400, so the files can't share a batch.
  Write("TechsData.bytes", Padded(Techs(1, "t"), 60000));
  ASSERT_EQ(Run(data->Load()), "");
  EXPECT_EQ(data->Batches().size(), 2u);
  EXPECT_NE(data->Conditions(), nullptr);
  EXPECT_NE(data->Tech(), nullptr);

  // Without the reset the second Load would end at once, and the batches below would still be
  // those of the first.
  data->GameResetEventHandler();
  // Padded returns a short encoding as it is when the target leaves no room for filler. The single
  // batch expected below holds as long as this file has 20 bytes or less, since 20 + 102380 is
  // exactly the limit.
  Write("Conditions.bytes", Padded(Conditions("a"), 10));
  Write("TechsData.bytes", Padded(Techs(1, "t"), 102380));
  Write("Objectives.bytes", Padded(Objectives("o"), 50000));
  ASSERT_EQ(Run(data->Load()), "");
  EXPECT_EQ(data->Batches().size(), 1u) << "10 + 102380 stays within the limit";
}

TEST_F(GameDataTest, ACorruptFileFailsTheJobByNameAndTheRestOfItsBatchStillLoads) {
  // One batch of three, the corrupt file in the middle by length.
  Write("Conditions.bytes", Padded(Conditions("hq_5"), 100));
  Write("TechsData.bytes", Padded(kCorrupt, 4));
  Write("Objectives.bytes", Padded(Objectives("intro"), 300));
  const std::string error = Run(data->Load());
  // The error carries the file's name, so a broken table can be found from the message alone.
  EXPECT_NE(error.find("TechsData.bytes"), std::string::npos) << error;
  EXPECT_EQ(data->Batches().size(), 1u);
  EXPECT_NE(data->Conditions(), nullptr);
  EXPECT_NE(data->Objectives(), nullptr) << "a later file of the same batch still loads";
  EXPECT_EQ(data->Tech(), nullptr);
  // One bad file keeps the whole load from counting as done, though the tables that decoded are
  // already published. It also means the next Load runs again without a reset.
  EXPECT_FALSE(data->AreMainDataLoaded());
  EXPECT_FALSE(data->IsInitialized());
  EXPECT_EQ(allFilesLoaded, 0);

  // Mended, the next start-up loads it (and keeps what loaded before).
  const auto conditions = data->Conditions();
  Write("TechsData.bytes", Techs(7, "mining"));
  ASSERT_EQ(Run(data->Load()), "");
  EXPECT_NE(data->Tech(), nullptr);
  // The old table is still held by the local pointer, so its address can't be reused. A different
  // pointer therefore proves that a new table was built.
  EXPECT_NE(data->Conditions(), conditions) << "a reload replaces the tables whose files are present";
  // The count is 1 after two loads because the failed one raised no event.
  EXPECT_EQ(allFilesLoaded, 1);
}

TEST_F(GameDataTest, ACorruptFileKeepsTheTableOfTheLoadBefore) {
  Write("TechsData.bytes", Techs(7, "mining"));
  ASSERT_EQ(Run(data->Load()), "");
  const auto techs = data->Tech();
  // The reset only lets Load run again. It doesn't drop the tables, so code that still holds or
  // reads them goes on working until a new table takes their place.
  data->GameResetEventHandler();
  EXPECT_EQ(data->Tech(), techs) << "a reset keeps the tables readable";
  Write("TechsData.bytes", kCorrupt);
  EXPECT_NE(Run(data->Load()), "");
  // A table is replaced only once its new file has decoded. After a failure, readers keep the
  // older table instead of getting null.
  EXPECT_EQ(data->Tech(), techs);
}

TEST_F(GameDataTest, LoadTwiceEndsAtOnceAndAResetLoadsAgain) {
  Write("Conditions.bytes", Conditions("hq_5"));
  ASSERT_EQ(Run(data->Load()), "");
  // Holding the first table keeps its address in use, so the comparison at the end can't be fooled
  // by a new table at the same place.
  const auto first = data->Conditions();
  engine::Routine again = data->Load();
  // Step returns false once the routine has ended. Here the first step does so, without waiting
  // for a bundle or a task.
  EXPECT_FALSE(again.Step()) << "ends in its first step";
  EXPECT_EQ(allFilesLoaded, 1) << "and raises nothing";

  data->GameResetEventHandler();
  EXPECT_FALSE(data->AreMainDataLoaded());
  EXPECT_FALSE(data->IsInitialized());
  // The reset also empties the cache of file contents, so the next load has to read the bundle
  // again.
  EXPECT_TRUE(data->GameDataContents().empty());
  ASSERT_EQ(Run(data->Load()), "");
  EXPECT_EQ(allFilesLoaded, 2);
  EXPECT_NE(data->Conditions(), first);
}

// All cases run on one loader, so each also shows that a failed load leaves it able to try again
// and to report the new reason.
TEST_F(GameDataTest, BundleFailuresEndTheJobWithTheirReason) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* error;
  };
  const Case cases[] = {
      {"no bundle", [&] { std::filesystem::remove_all(root / "game_data"); }, "Could not find bundle 'game_data'"},
      {"no table file at all", [&] { Write("Unrelated.bytes", "x"); }, "holds no game data file"},
      {"one name twice",
       [&] {
         // An asset's name is its file name without the extension, so these two collide. The load
         // refuses the pair instead of choosing one of them.
         Write("Conditions.bytes", Conditions("a"));
         Write("Conditions.txt", Conditions("b"));
       },
       "two assets named 'Conditions'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from an empty bundle. Files of the case before would otherwise change
    // which error comes first.
    std::filesystem::remove_all(root / "game_data");
    std::filesystem::create_directories(root / "game_data");
    // The arrangement has to follow the clean-up, as the "no bundle" case removes the folder that
    // was just created.
    c.arrange();
    const std::string error = Run(data->Load());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_FALSE(assets->IsBundleLoaded(GameData::BUNDLE_NAME)) << "a failed load releases the bundle too";
    EXPECT_FALSE(data->AreMainDataLoaded());
    EXPECT_EQ(data->Conditions(), nullptr);
    EXPECT_EQ(allFilesLoaded, 0);
  }
}

// The map files are read from the bundle in the main load but become tables only in LoadMapAssets.
// The main load must come first, because it fills the cache and publishes the relic city table
// that receives the placements.
TEST_F(GameDataTest, MapStepLoadsTheMapFilesAndClearsTheCache) {
  Write("RelicCity.bytes", codec::EncodeTable(data::RelicCityGameDataStorage{}));
  Write("MapTileData.bytes", codec::EncodeTable(data::MapTileGameDataStorage{}));
  Write("StaticTerrainData.bytes", codec::EncodeTable(data::StaticTerrainDataStorage{}));
  Write("DecorationData.bytes", codec::EncodeTable(data::DecorationDataStorage{}));
  Write("RelicCityMap.bytes", codec::EncodeTable(data::RelicCityMapDataStorage{}));
  ASSERT_EQ(Run(data->Load()), "");
  EXPECT_FALSE(data->GameDataContents().empty()) << "the map files stay cached for the map step";
  ASSERT_EQ(Run(data->LoadMapAssets()), "");
  EXPECT_TRUE(data->AreMapDataLoaded());
  EXPECT_NE(data->MapTiles(), nullptr);
  EXPECT_NE(data->StaticTerrain(), nullptr);
  EXPECT_NE(data->Decoration(), nullptr);
  EXPECT_NE(data->RelicCityMap(), nullptr);
  // Both sides are the same object: the placements are published as their own table and also
  // handed to the relic city table.
  EXPECT_EQ(data->RelicCity()->MapData(), data->RelicCityMap()) << "the relic city table takes the placements";
  EXPECT_TRUE(data->GameDataContents().empty());
  // Again: only clears the cache.
  engine::Routine again = data->LoadMapAssets();
  // A second map step finds its data loaded and ends in its first step, without an error although
  // the cache is empty.
  EXPECT_FALSE(again.Step());
}

// Three different reasons in one run: MapTileData is corrupt, StaticTerrainData was never written,
// and RelicCityMap decodes but has no table to attach to. The error collects all three, so the
// step doesn't stop at the first.
TEST_F(GameDataTest, MapStepFailsNamingEachMissingOrCorruptFileAndLoadsTheOthers) {
  Write("MapTileData.bytes", kCorrupt);
  Write("DecorationData.bytes", codec::EncodeTable(data::DecorationDataStorage{}));
  Write("RelicCityMap.bytes", codec::EncodeTable(data::RelicCityMapDataStorage{}));
  Write("Conditions.bytes", Conditions("a"));
  // The main load succeeds in spite of the corrupt map file, since map files aren't decoded until
  // the map step.
  ASSERT_EQ(Run(data->Load()), "");
  const std::string error = Run(data->LoadMapAssets());
  EXPECT_NE(error.find("MapTileData.bytes"), std::string::npos) << error;
  EXPECT_NE(error.find("StaticTerrainData.bytes"), std::string::npos) << error;
  EXPECT_NE(error.find("RelicCityMap.bytes"), std::string::npos) << "no relic city table to add it to";
  EXPECT_EQ(error.find("DecorationData.bytes"), std::string::npos) << error;
  EXPECT_NE(data->Decoration(), nullptr);
  EXPECT_EQ(data->MapTiles(), nullptr);
  // One failed file is enough to keep the map data from counting as loaded, even though Decoration
  // is published.
  EXPECT_FALSE(data->AreMapDataLoaded());
}

TEST_F(GameDataTest, EveryFileOfTheSampleBundleLoads) {
  AshveldAssetManager::Options options;
  options.bundleFolder = std::string(VYK_SAMPLE_DATA_DIR) + "/bundles";
  assets->SetOptions(options);
  ASSERT_EQ(Run(data->Load()), "");
  // The number of main files is fixed here. Adding or removing a main table means changing the
  // sample bundle and this count together.
  EXPECT_EQ(data->MainDataToLoad().size(), 43u);
// The table lists are macros that apply their argument to each entry, so a table added to a list
// is checked here without a new line. The file name is printed when its table is null.
#define EXPECT_TABLE(Property, Type, File) EXPECT_NE(data->Property(), nullptr) << File;
  VYK_GAME_DATA_MAIN_TABLES(EXPECT_TABLE)
  ASSERT_EQ(Run(data->LoadMapAssets()), "");
  // These tables may only be checked after the map step, since the main load leaves them null.
  VYK_GAME_DATA_MAP_TABLES(EXPECT_TABLE)
#undef EXPECT_TABLE
  EXPECT_TRUE(data->AreMapDataLoaded());
}

// A table decoded from an empty file could still be non-null, so this asks for rows and not just
// for a pointer.
TEST_F(GameDataTest, TheHeroAndEconomyTablesOfTheSampleCountTheirRows) {
  ASSERT_EQ(Run(LoadSample()), "");
  for (const auto& [name, rows] : std::vector<std::pair<const char*, size_t>>{
           {"Mercenaries", GameData::RowsOf(data->Mercenaries())}, {"Skills", GameData::RowsOf(data->Skills())},
           {"Gear", GameData::RowsOf(data->Gear())},               {"Unit", GameData::RowsOf(data->Unit())},
           {"Items", GameData::RowsOf(data->Items())},             {"Store", GameData::RowsOf(data->Store())},
           {"StoreGeneric", GameData::RowsOf(data->StoreGeneric())}, {"Bundles", GameData::RowsOf(data->Bundles())},
           {"Gacha", GameData::RowsOf(data->GachaGameData())},     {"GiftBar", GameData::RowsOf(data->GiftBar())},
           {"Manufacturing", GameData::RowsOf(data->Manufacturing())},
           {"CostsGeneric", GameData::RowsOf(data->CostsGeneric())}, {"Privileges", GameData::RowsOf(data->Privileges())},
           {"Marchless", GameData::RowsOf(data->Marchless())},     {"Battle", GameData::RowsOf(data->Battle())},
           {"Difficulty", GameData::RowsOf(data->Difficulty())},   {"Leaderboard", GameData::RowsOf(data->Leaderboard())}}) {
    EXPECT_GT(rows, 0u) << name;
  }
}

// Besides plain hits, the expectations fix what the look-ups do at their edges: absent levels,
// unset names, ids of 0 or below, and empty lists.
TEST_F(GameDataTest, TheSampleAllianceGoalAndInfoTablesAnswerTheirLookUps) {
  ASSERT_EQ(Run(LoadSample()), "");
  ASSERT_NE(data->Alliance(), nullptr);
  EXPECT_EQ(data->Alliance()->GetBannerSpriteName(1), "banner_wolf");
  EXPECT_EQ(data->Alliance()->GetRankTextID(7, 0), "rank_recruit");
  EXPECT_EQ(data->Alliance()->GetVariable("MaxMercenariesPerRally").BoostableLong->Value, 25);
  ASSERT_NE(data->Alliance()->GetAllianceResearchCost(7, 1), nullptr);
  EXPECT_EQ(data->Alliance()->GetAllianceResearchCost(7, 2), nullptr) << "a level stored absent";

  ASSERT_NE(data->Objectives(), nullptr);
  ASSERT_NE(data->Objectives()->GetObjectives("tutorial"), nullptr);
  // The loader's look-up and the table's give the same address, so the loader hands out the
  // table's own record and not a copy.
  EXPECT_EQ(data->GetObjectives("tutorial").get(), data->Objectives()->GetObjectives("tutorial"));
  EXPECT_EQ(data->Objectives()->GetObjectives("unset"), nullptr);
  EXPECT_TRUE(data->Objectives()->GetTrackedEvents().contains("battle_won"));

  ASSERT_NE(data->Achievement(), nullptr);
  ASSERT_NE(data->Achievement()->GetFromId(1204), nullptr);
  EXPECT_EQ(data->Achievement()->GetFromId(1204)->GetRewards().size(), 2u);
  // Id 0 is an ordinary entry, and one without rewards gives an empty list that can be read like
  // any other.
  EXPECT_TRUE(data->Achievement()->GetFromId(0)->GetRewards().empty());
  ASSERT_NE(data->Recommended(), nullptr);
  EXPECT_EQ(data->Recommended()->GetAllNextActions().size(), 3u);
  ASSERT_NE(data->Recommended()->GetFromId(7), nullptr);
  ASSERT_NE(data->Tasks(), nullptr);
  EXPECT_EQ(data->Tasks()->GetRepeatableTasks().front().Calendar, "daily");

  ASSERT_NE(data->News(), nullptr);
  EXPECT_EQ(data->News()->GetAllNews().front().LocReference, "news_welcome");
  ASSERT_NE(data->PushNotification(), nullptr);
  // Negative ids are valid keys, here and in the codex categories below.
  ASSERT_NE(data->PushNotification()->GetServerData(-3), nullptr);
  EXPECT_EQ(data->PushNotification()->GetServerData(12), nullptr);
  ASSERT_NE(data->Codex(), nullptr);
  // The ids aren't sorted: 0, 7, -2 is the order the table returns them in, and the comparison
  // depends on it.
  EXPECT_EQ(data->Codex()->GetAllCategoryIds(), (std::vector<int32_t>{0, 7, -2}));
  EXPECT_TRUE(data->Codex()->GetEntriesFromCategory(7).empty());
  ASSERT_NE(data->IndependentMenuData(), nullptr);
  std::vector<std::string> buttons;
  data->IndependentMenuData()->GetButtonReferences("hud", "left", buttons);
  EXPECT_EQ(buttons, (std::vector<std::string>{"btn_mail", "btn_quests"}));
  // The list still holds the two buttons of the call before. It has to come back empty, so the
  // call replaces its content even when there is nothing to add.
  data->IndependentMenuData()->GetButtonReferences("empty_menu", "left", buttons);
  EXPECT_TRUE(buttons.empty());
}

TEST_F(GameDataTest, TheSampleVariablesAreReadThroughTheirTable) {
  ASSERT_EQ(Run(LoadSample()), "");
  ASSERT_NE(data->GameVariables(), nullptr);
  EXPECT_EQ(data->GameVariables()->GetMarchSpeedPerTile(), 1.25F);
  // A missing variable gives this fixed text and no error, so a caller can't tell it from a real
  // value without comparing.
  EXPECT_EQ(data->GameVariables()->FetchVariable("unset"), "Totally not a valid variable");
  EXPECT_EQ(data->GameVariables()->GetPlayerVariable("MaxQueue").BoostableLong->Value, 2);
  // A variable stored without a boostable value gets the shared default, so the field can be read
  // without a check for absence.
  EXPECT_EQ(data->GameVariables()->GetPlayerVariable("Plain").BoostableLong,
            GameVariablesGameData::DefaultBoostableValue());

  // The summary counts the rows of the tables that count them.
  size_t rows = 0;
// Adds up the rows with the same list of tables that the load covers, so the expected total
// follows the sample data instead of being a fixed number.
#define ADD_ROWS(Property, Type, File) rows += GameData::RowsOf(data->Property());
  VYK_GAME_DATA_MAIN_TABLES(ADD_ROWS)
#undef ADD_ROWS
  EXPECT_GT(data->GameVariables()->RowCount(), 0U);
  // The text before and after the number is part of the search, so a total of 12 can't match
  // inside 112 or 120.
  EXPECT_NE(data->MainLoadSummary().find(", " + std::to_string(rows) + " rows in the tables that count them"),
            std::string::npos)
      << data->MainLoadSummary();
}

TEST_F(GameDataTest, TheSampleDeviceProfilesArePublishedResolved) {
  ASSERT_EQ(Run(LoadSample()), "");
  ASSERT_NE(data->DeviceScalerData(), nullptr);
  // Profiles are read by reference after their parents have been applied, so the values are final
  // and the caller has no chain to follow.
  const auto& child = data->DeviceScalerData()->GetEntriesByReference().at("SM-G9");
  EXPECT_EQ(child.QualitySettingsName, "Medium") << "an empty setting inherits";
  EXPECT_EQ(child.BattleMiscSpawnModifier, "1");
  EXPECT_EQ(child.GPU, std::nullopt);
}

// Each profile names the other as its parent, so following the parents would never reach a root.
// The cycle is found while the file loads and is reported like a corrupt file, under its name.
TEST_F(GameDataTest, ADeviceProfileCycleFailsItsFileByName) {
  data::DeviceScalerDataStorage devices;
  devices.deviceEntries.resize(2);
  devices.deviceEntries[0].Reference = "Loop";
  devices.deviceEntries[0].ParentReference = "Back";
  devices.deviceEntries[1].Reference = "Back";
  devices.deviceEntries[1].ParentReference = "Loop";
  Write("Devices.bytes", codec::EncodeTable(devices));
  // A second, valid file shows that the failure stays with Devices and doesn't take the other
  // tables down.
  Write("Conditions.bytes", Conditions("ready"));
  const std::string error = Run(data->Load());
  EXPECT_NE(error.find("Devices.bytes"), std::string::npos) << error;
  EXPECT_EQ(data->DeviceScalerData(), nullptr);
  EXPECT_NE(data->Conditions(), nullptr) << "the other files load";
}

// The two slots share id 4 but differ in their second value, so the repeated id alone is enough to
// refuse the file. Neither slot wins, and the table stays null.
TEST_F(GameDataTest, ARepeatedSlotIdFailsItsFileByName) {
  data::SlotGameDataStorage slots;
  slots.slots.emplace();
  slots.slots->emplace_back(data::SlotData{4, 1, std::nullopt});
  slots.slots->emplace_back(data::SlotData{4, 2, std::nullopt});
  Write("SlotsData.bytes", codec::EncodeTable(slots));
  const std::string error = Run(data->Load());
  EXPECT_NE(error.find("SlotsData.bytes"), std::string::npos) << error;
  EXPECT_EQ(data->Slots(), nullptr);
}

TEST_F(GameDataTest, ObtainablesFromTheGlobalTypes) {
  Write("GlobalType.bytes", GlobalTypes());
  ASSERT_EQ(Run(data->Load()), "");
  // The type gives the first number and the reference the second: "Resource" is 1 and "Gold" is 5.
  // The last number is the amount.
  EXPECT_EQ(data->GenerateObtainable("Resource", "Gold", 5), (data::Obtainable{1, 5, 5}));
  EXPECT_EQ(data->GenerateObtainable("InventoryItem", "potion", 2),
            (data::Obtainable{0, StringUtil::GetStringHash("potion"), 2}));
  // An empty reference is refused before it can become the hash of an empty name. An unknown type
  // fails with the table's own error type, so callers can tell the two apart.
  EXPECT_THROW(data->GenerateObtainable("InventoryItem", "", 2), std::invalid_argument);
  EXPECT_THROW(data->GenerateObtainable("Nothing", "potion", 2), GlobalTypeError);
  // The table's own form reads the table's resource ids; the loader's the ResourceType names.
  EXPECT_THROW(data->GenerateObtainable("Resource", "Wood", 1), std::invalid_argument);
  EXPECT_EQ(data->GlobalTypeGameData()->CreateObtainableFromGlobalTypes("Resource", "Wood", 1),
            (data::Obtainable{1, 9, 1}));
  // The table's form doesn't throw for a resource it lacks but gives id 0, unlike the loader's
  // form above.
  EXPECT_EQ(data->GlobalTypeGameData()->CreateObtainableFromGlobalTypes("Resource", "Stone", 1),
            (data::Obtainable{1, 0, 1}));

  data::ProbabilityData potion{std::string("InventoryItem"), std::string("potion"), 2.5F};
  data::ProbabilityChanceData gold;
  gold.Type = "Resource";
  gold.Reference = "Gold";
  gold.Value = 2.5F;
  // The chance doesn't enter the amount. Scaled by it, 2.5 * 0.5 = 1.25 would give 1, while the
  // expected amount is 2, which is 2.5 with its fraction cut off.
  gold.Chance = 0.5F;
  // Level 3 has the value 100 for the potion: 250; the gold has no table: the multiplier, 2.
  EXPECT_EQ(data->ConvertToObtainables(std::vector<data::ProbabilityData>{potion}, 3),
            (std::vector<data::Obtainable>{{0, StringUtil::GetStringHash("potion"), 250}}));
  EXPECT_EQ(data->ConvertToObtainables(std::vector<data::ProbabilityChanceData>{gold}, 3),
            (std::vector<data::Obtainable>{{1, 5, 2}}));
  // A level without a value gives 0.
  EXPECT_EQ(data->ConvertToObtainables(std::vector<data::ProbabilityData>{potion}, 4)[0].Amount, 0);
}

#if defined(VYK_DEBUG)
// The test never calls Load itself: the debugger component starts it, and the label it draws
// follows the loader's state.
TEST_F(GameDataTest, TheDebuggerLoadsTheGameDataAndShowsHowFarItCame) {
  AshveldAssetManager::Options options;
  options.bundleFolder = std::string(VYK_SAMPLE_DATA_DIR) + "/bundles";
  assets->SetOptions(options);
  engine::Engine engine;
  auto* debugger = engine::GameObject::Create("Debugger")->AddComponent<GameDataDebugger>();
  // The loader has to be set before the first engine step, as that step already runs the component
  // and draws its label.
  debugger->gameData = data;
  engine.Step(0.02f);
  EXPECT_EQ(engine::GUI::LastPassLabels(), std::vector<std::string>{"Status: Wait Loading"});
  // Pump runs the work queued for the main loop, the engine step moves the component on, and the
  // yield gives the pool threads time. The cap on frames turns a load that never finishes into a
  // failed assertion below instead of a hang.
  for (int frame = 0; frame < 100000 && !data->AreMainDataLoaded(); ++frame) {
    mainLoop->Pump();
    engine.Step(0.02f);
    std::this_thread::yield();
  }
  ASSERT_TRUE(data->AreMainDataLoaded());
  // The load may have finished after the last pass drew its label, so one more step is needed
  // before the label is read.
  engine.Step(0.02f);
  EXPECT_EQ(engine::GUI::LastPassLabels(), std::vector<std::string>{"Status: Loading finished"});
  // A switched-off debugger draws nothing.
  debugger->SetEnabled(false);
  // The labels belong to the latest pass only, so a step has to run before the earlier label is
  // gone.
  engine.Step(0.02f);
  EXPECT_TRUE(engine::GUI::LastPassLabels().empty());
}
#endif

}  // namespace
}  // namespace vyk::quillon
