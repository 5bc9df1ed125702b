// Damaged copies of the game data table files and of the player's local
// saves (one fixture per root record): every cut of a file and
// every byte overwritten either decodes or fails with an error naming the
// table, and never reads outside the bytes (the sanitizer build runs this
// too). A cut inside the last field always fails.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/codec/tables/TableFixtureSupport.h"

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;
using namespace tabletest;

// One row of the table below: which fixture to damage, how to decode it, and which name its errors
// must carry. The three members have to describe the same root record.
struct DamagedFile {
  // Passed to TableFixture to load the bytes, and used as the trace text that tells which row a
  // failed check belongs to.
  const char* fixture;
  // Compared with the start of the error text, so it has to be spelled as the codec reports it.
  // Nested types carry their outer class, as in GameText::GameTextDataStorage, while BadWordsData
  // stands without its namespace.
  const char* root;
  // Returns an empty string when the bytes decode and the error text when they do not. It takes a
  // view, so a cut can be passed without copying the file.
  std::function<std::string(std::string_view)> decode;
};

// For a file of n bytes this decodes n cuts and 3n overwritten copies, each from the start, so the
// time grows with the square of the fixture size. Small fixtures keep it fast.
TEST(DamagedTableFiles, FailCleanlyOrDecode) {
  // A row needs the fixture name, the reported root name and the decoder of that same type. A
  // wrong root name shows up as soon as a damaged copy fails, because the prefix check then
  // misses.
  const std::vector<DamagedFile> files = {
      {"achievements", "AchievementGameDataStorage", Decoder<AchievementGameDataStorage>()},
      {"alliance", "AllianceGameDataStorage", Decoder<AllianceGameDataStorage>()},
      {"asset_mapping", "AssetBundleNameMapping", Decoder<AssetBundleNameMapping>()},
      {"battle", "BattleGameDataStorage", Decoder<BattleGameDataStorage>()},
      {"buildings", "BuildingDataStorage", Decoder<BuildingDataStorage>()},
      {"bundles", "BundleGameDataStorage", Decoder<BundleGameDataStorage>()},
      {"gift_bars", "GiftBarGameDataStorage", Decoder<GiftBarGameDataStorage>()},
      {"calendars", "CalendarGameDataStorage", Decoder<CalendarGameDataStorage>()},
      {"codex", "CodexGameDataStorage", Decoder<CodexGameDataStorage>()},
      {"commanders", "CommanderGameDataStorage", Decoder<CommanderGameDataStorage>()},
      {"conditions", "ConditionDataStorage", Decoder<ConditionDataStorage>()},
      {"costs_generic", "CostsGenericGameDataStorage", Decoder<CostsGenericGameDataStorage>()},
      {"text_en", "GameText::GameTextDataStorage", Decoder<GameText::GameTextDataStorage>()},
      {"global_variables", "GameVariablesDataStorage", Decoder<GameVariablesDataStorage>()},
      {"display_packages", "DisplayPackageDataStorage", Decoder<DisplayPackageDataStorage>()},
      {"global_type", "GlobalTypeGameDataStorage", Decoder<GlobalTypeGameDataStorage>()},
      {"independent_menus", "IndependentMenuGameDataStorage", Decoder<IndependentMenuGameDataStorage>()},
      {"decorations", "DecorationDataStorage", Decoder<DecorationDataStorage>()},
      {"devices", "DeviceScalerDataStorage", Decoder<DeviceScalerDataStorage>()},
      {"difficulty", "DifficultyGameDataStorage", Decoder<DifficultyGameDataStorage>()},
      {"energy", "EnergyGameDataStorage", Decoder<EnergyGameDataStorage>()},
      {"gacha", "GachaDataStorage", Decoder<GachaDataStorage>()},
      {"gear", "GearGameDataStorage", Decoder<GearGameDataStorage>()},
      {"leaderboards", "LeaderboardGameDataStorage", Decoder<LeaderboardGameDataStorage>()},
      {"lightmaps", "LightmapDataStorage", Decoder<LightmapDataStorage>()},
      {"relic_cities", "RelicCityGameDataStorage", Decoder<RelicCityGameDataStorage>()},
      {"relic_city_map", "RelicCityMapDataStorage", Decoder<RelicCityMapDataStorage>()},
      {"items", "ItemGameDataStorage", Decoder<ItemGameDataStorage>()},
      {"logistics", "LogisticsGameDataStorage", Decoder<LogisticsGameDataStorage>()},
      {"manufacturing", "ManufacturingDataStorage", Decoder<ManufacturingDataStorage>()},
      {"map_tiles", "MapTileGameDataStorage", Decoder<MapTileGameDataStorage>()},
      {"marchless", "MarchlessPvEData", Decoder<MarchlessPvEData>()},
      {"mercenaries", "MercenariesData", Decoder<MercenariesData>()},
      {"news", "NewsGameDataStorage", Decoder<NewsGameDataStorage>()},
      {"objectives", "ObjectiveGameDataStorage", Decoder<ObjectiveGameDataStorage>()},
      {"privileges", "PrivilegeGameDataStorage", Decoder<PrivilegeGameDataStorage>()},
      {"probability_tree", "ProbabilityTreeDataStorage", Decoder<ProbabilityTreeDataStorage>()},
      {"push_notifications", "PushNotificationGameDataStorage", Decoder<PushNotificationGameDataStorage>()},
      {"recommended", "RecommendedGameDataStorage", Decoder<RecommendedGameDataStorage>()},
      {"skills", "SkillDataRoot", Decoder<SkillDataRoot>()},
      {"slots", "SlotGameDataStorage", Decoder<SlotGameDataStorage>()},
      {"slot_zones", "SlotZoneGameDataStorage", Decoder<SlotZoneGameDataStorage>()},
      {"static_terrain", "StaticTerrainDataStorage", Decoder<StaticTerrainDataStorage>()},
      {"store", "StoreGameDataStorage", Decoder<StoreGameDataStorage>()},
      {"store_generic", "StoreGenericStorage", Decoder<StoreGenericStorage>()},
      {"tasks", "TaskGameDataStorage", Decoder<TaskGameDataStorage>()},
      {"techs", "TechDataStorage", Decoder<TechDataStorage>()},
      {"tech_trees", "TechTreeDataStorage", Decoder<TechTreeDataStorage>()},
      {"units", "UnitGameDataStorage", Decoder<UnitGameDataStorage>()},
      {"bad_words", "BadWordsData", Decoder<library::BadWordsData>()},
      {"viewed_news", "NewsManager::ViewedNewsDataStorage", Decoder<NewsManager::ViewedNewsDataStorage>()},
      {"recommended_actions", "RecommendedManager::RecommendedActionDataStorage",
       Decoder<RecommendedManager::RecommendedActionDataStorage>()},
      {"static_missions", "StaticMissionSaveData", Decoder<StaticMissionSaveData>()},
  };
  for (const DamagedFile& file : files) {
    // The checks below report offsets but not the file, so the fixture name is attached to
    // whatever fails in this pass.
    SCOPED_TRACE(file.fixture);
    const std::string bytes = TableFixture(file.fixture);
    // Without this, an empty fixture would skip both loops, and bytes.size() - 1 further down
    // would wrap around to a huge length.
    ASSERT_GT(bytes.size(), 2U);
    // The undamaged file has to decode first. Otherwise the failures provoked below would say
    // nothing about the damage.
    EXPECT_EQ(file.decode(bytes), "");
    // The colon and space close the name, so an error from a type whose longer name merely starts
    // the same way does not match.
    const std::string prefix = std::string(file.root) + ": ";
    // Starts with the empty input and ends one byte short of the whole file, so the intact file is
    // not decoded again here.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      const std::string message = file.decode(std::string_view(bytes).substr(0, cut));
      // A cut between two fields leaves a shorter but complete message. Of 0a 01 63 10 05, the
      // first 3 bytes decode, while the first 4 end after a header whose value is gone. Either
      // outcome is accepted, but an error has to name its table.
      if (!message.empty()) {
        // With a start position of 0, rfind can match nowhere but at the front, so 0 means the
        // message begins with the prefix. A name further inside the text gives npos and fails.
        EXPECT_EQ(message.rfind(prefix, 0), 0U) << "cut at " << cut << ": " << message;
      }
    }
    // The last byte belongs to the last field, so one byte short always fails.
    EXPECT_NE(file.decode(std::string_view(bytes).substr(0, bytes.size() - 1)), "");
    for (size_t at = 0; at < bytes.size(); ++at) {
      // The values strain different parts of the reader. ff has the continuation bit set, so a
      // varint runs on into the next byte. 00 ends a varint, turns a length into 0 and, as a
      // header, gives field number 0. 7f is 127 as a length, and as a header it is field 15 with
      // the undefined wire type 7.
      for (const char replacement : {'\xff', '\x00', '\x7f'}) {
        // A fresh copy for each value keeps the damage to a single byte, so the offset in a
        // failure message is enough to rebuild the input.
        std::string damaged = bytes;
        damaged[at] = replacement;
        const std::string message = file.decode(damaged);
        // No failure is demanded, because the new byte may simply be another value: overwriting
        // the last byte of 0a 01 63 with 7f still gives a text of length 1. The byte may also have
        // held that value already.
        if (!message.empty()) {
          EXPECT_EQ(message.rfind(prefix, 0), 0U) << "byte " << at << ": " << message;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vyk::codec
