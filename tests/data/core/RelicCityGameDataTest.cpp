// The relic city table read from small files: definitions, boosts and gifts by name, and the
// placements appended by the map step.
#include "data/core/RelicCityGameData.h"

#include <gtest/gtest.h>

#include "codec/tables/TableCodec.h"
#include "records/CSVToJSONUtil.h"
#include "records/StringUtil.h"
#include "data/core/GameData.h"

namespace vyk::quillon {
namespace {

// Small relic city storages are encoded to bytes and read back through the real table classes, so
// both the codec and the look-ups are exercised. Definitions gives an immutable table with the
// city "fort" and boosts and gifts under chosen names. Placements encodes a separate map file,
// which AppendMapData adds to a mutable copy of that table. The two files meet at the hash of
// "fort": it is the city's id in the first and the RelicCityGdId of the placement in the second.
std::shared_ptr<const RelicCityGameData> Definitions() {
  data::RelicCityGameDataStorage storage;
  data::RelicCityData fort;
  fort.Reference = "fort";
  fort.Id = StringUtil::GetStringHash("fort");
  fort.Calendar = "relic_week";
  storage.relicCityById.emplace(fort.Id, fort);
  storage.playerBoostsByName.emplace("held", std::vector<data::Boost>{data::Boost(1, 5, 0), data::Boost(2, 0, 0.1F)});
  storage.allianceBoostsByName.emplace("held", std::vector<data::Boost>{data::Boost(3, 1, 0)});
  storage.allianceBoostsByName.emplace("ally_only", std::vector<data::Boost>{data::Boost(4, 1, 0)});
  data::RelicCityGiftData gifts;
  // The map of cooldowns is optional, so it has to be created before an entry can be put in
  // through the arrow.
  gifts.cooldownByGiftTree.emplace();
  gifts.cooldownByGiftTree->emplace("daily", 3600);
  storage.giftsByName.emplace("held", gifts);
  return RelicCityGameData::Create(codec::EncodeTable(storage));
}

// The one cell serves as the city's position, its single covered cell and the key of the
// coordinate index. The index entry has to name the same id as the city entry, or a look-up by
// cell would not lead to the city.
std::string Placements(int32_t pId, library::Point2D pCell) {
  data::RelicCityMapDataStorage map;
  map.relicCityById.emplace(pId, data::RelicCityMapData::FromReference(pId, "fort", {pCell.x, pCell.y}, {{pCell.x, pCell.y}}));
  map.mapCoordToRelicCityId.emplace(data::RelicCityMapDataStorage::CellKey(pCell.x, pCell.y), pId);
  return codec::EncodeTable(map);
}

TEST(RelicCityGameDataTest, DefinitionsBoostsAndGifts) {
  const auto table = Definitions();
  ASSERT_NE(table->GetCityByGdRef("fort"), nullptr);
  // The pointers are compared, so the look-up by name and the one by hash must reach the same
  // stored record, not equal copies.
  EXPECT_EQ(table->GetCityByGdRef("fort"), table->GetCityByGdRef(StringUtil::GetStringHash("fort")));
  EXPECT_EQ(table->GetCityByGdRef("keep"), nullptr);
  EXPECT_THROW(table->GetCityByGdRef(""), ZeroHashError);
  EXPECT_EQ(table->GetBoostsByName("held"),
            (std::vector<data::Boost>{data::Boost(1, 5, 0), data::Boost(2, 0, 0.1F), data::Boost(3, 1, 0)}))
      << "player boosts first";
  // A name held by the alliance table alone still answers, without a player entry beside it.
  EXPECT_EQ(table->GetBoostsByName("ally_only").size(), 1U);
  EXPECT_TRUE(table->GetBoostsByName("none").empty());
  ASSERT_NE(table->GetGiftsByName("held"), nullptr);
  EXPECT_EQ(table->GetGiftsByName("other"), nullptr);
  EXPECT_TRUE(table->IsCalendarPartOfRelicCities("relic_week"));
  EXPECT_FALSE(table->IsCalendarPartOfRelicCities("Relic_week"));
}

TEST(RelicCityGameDataTest, PlacementsBeforeAndAfterTheMapStep) {
  // Definitions returns a pointer to a const table, so the test copies it to get one that
  // AppendMapData may change.
  auto table = std::make_shared<RelicCityGameData>(*Definitions());
  EXPECT_EQ(table->GetCityMapData(library::Point2D{3, 7}), nullptr);
  EXPECT_FALSE(table->HasCityMapData({3, 7}));
  EXPECT_EQ(table->GetCityMapData(1), nullptr);
  EXPECT_TRUE(table->GetAllCities().empty());
  EXPECT_EQ(table->GetCityByID(1), nullptr);

  // The key holds x above the low 16 bits and y in them: 3 * 65536 + 7 = 196615. That is why {7,
  // 3} is a different cell further down.
  EXPECT_EQ(data::RelicCityMapDataStorage::CellKey(3, 7), 196615);
  table->AppendMapData(Placements(9, {3, 7}));
  ASSERT_NE(table->GetCityMapData(library::Point2D{3, 7}), nullptr);
  EXPECT_EQ(table->GetCityMapData(library::Point2D{3, 7})->RelicCityGdId, StringUtil::GetStringHash("fort"));
  EXPECT_TRUE(table->HasCityMapData({3, 7}));
  EXPECT_FALSE(table->HasCityMapData({7, 3}));
  EXPECT_EQ(table->GetCityByID(9), table->GetCityMapData(9));
  // Cut to 32 bits, this id would become 9 and find the placed city, so the range has to be
  // checked before narrowing.
  EXPECT_EQ(table->GetCityByID(9 + (int64_t{1} << 32)), nullptr) << "beyond the 32-bit range";

  table->AppendMapData(Placements(4, {5, 5}));
  EXPECT_FALSE(table->HasCityMapData({3, 7})) << "the second file replaces the first";
  EXPECT_EQ(table->GetAllCities().size(), 1U);
  EXPECT_THROW(table->AppendMapData(std::string("\x0a\x7f\x08\x07", 4)), GameDataLoadError);
  EXPECT_TRUE(table->HasCityMapData({5, 5})) << "a failed append changes nothing";

  // WithMapData gives a new table with its own placements, here none. The definitions are compared
  // by address below, because they must be shared and not copied.
  const auto shared = table->WithMapData(nullptr);
  EXPECT_FALSE(shared->HasCityMapData({5, 5}));
  EXPECT_EQ(&shared->Storage(), &table->Storage()) << "the definitions are shared";
  EXPECT_THROW(data::RelicCityMapData::FromReference(1, "", {}, {}), ZeroHashError);
}

}  // namespace
}  // namespace vyk::quillon
