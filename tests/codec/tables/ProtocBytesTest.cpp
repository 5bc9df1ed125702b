// Our encoder against protoc, byte for byte: every fixture of a table whose
// records hold no family member is the text file encoded by `protoc
// --encode`, and decoding it and encoding it again must give exactly those
// bytes (field order, skipped defaults, ten-byte negatives, map entries and
// their explicit zero keys, unpacked lists). Tables with a family member
// are compared message by message in TableFixtureTest instead, since
// protoc puts a subtype field after the base fields and we put it first.
// The sample static terrain file is left out: its text spells out a
// terrain type of 0, which protoc writes and the table rules skip.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/codec/tables/TableFixtureSupport.h"

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;
using namespace tabletest;

template <class Root>
std::function<std::string(std::string_view)> Reencoder() {
  return [](std::string_view bytes) { return EncodeTable(DecodeBytes<Root>(bytes, "fixture")); };
}

struct Fixture {
  const char* name;
  std::function<std::string(std::string_view)> reencode;
};

TEST(ProtocBytes, ReencodedFixturesAreTheSameBytes) {
  const std::vector<Fixture> files = {
      {"leaderboards", Reencoder<LeaderboardGameDataStorage>()},
      {"lightmaps", Reencoder<LightmapDataStorage>()},
      {"mercenaries", Reencoder<MercenariesData>()},
      {"news", Reencoder<NewsGameDataStorage>()},
      {"objectives", Reencoder<ObjectiveGameDataStorage>()},
      {"privileges", Reencoder<PrivilegeGameDataStorage>()},
      {"push_notifications", Reencoder<PushNotificationGameDataStorage>()},
      {"recommended", Reencoder<RecommendedGameDataStorage>()},
      {"relic_cities", Reencoder<RelicCityGameDataStorage>()},
      {"relic_city_map", Reencoder<RelicCityMapDataStorage>()},
      {"slots", Reencoder<SlotGameDataStorage>()},
      {"slot_zones", Reencoder<SlotZoneGameDataStorage>()},
      {"static_terrain", Reencoder<StaticTerrainDataStorage>()},
      {"store", Reencoder<StoreGameDataStorage>()},
      {"techs", Reencoder<TechDataStorage>()},
      {"tech_trees", Reencoder<TechTreeDataStorage>()},
      {"bad_words", Reencoder<library::BadWordsData>()},
      {"viewed_news", Reencoder<NewsManager::ViewedNewsDataStorage>()},
      {"recommended_actions", Reencoder<RecommendedManager::RecommendedActionDataStorage>()},
      {"static_missions", Reencoder<StaticMissionSaveData>()},
      {"sample_slots", Reencoder<SlotGameDataStorage>()},
      {"sample_relic_cities", Reencoder<RelicCityGameDataStorage>()},
      {"sample_relic_city_map", Reencoder<RelicCityMapDataStorage>()},
      {"sample_bad_words", Reencoder<library::BadWordsData>()},
  };
  for (const Fixture& file : files) {
    const std::string bytes = TableFixture(file.name);
    EXPECT_EQ(testing::ToHex(file.reencode(bytes)), testing::ToHex(bytes)) << file.name;
  }
}

}  // namespace
}  // namespace vyk::codec
