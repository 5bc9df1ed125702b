// The energy, logistics and lightmap tables read from small files.
#include <gtest/gtest.h>

#include "codec/tables/TableCodec.h"
#include "core/DataCenter.h"
#include "data/core/BoostSharedData.h"
#include "data/core/EnergyGameData.h"
#include "data/core/LightmapGameData.h"
#include "data/core/LogisticsGameData.h"

namespace vyk::quillon {
namespace {

// Create receives encoded bytes, so the expectations read a decoded copy of the storage, not the
// objects built here. An id without an entry gives null instead of throwing.
TEST(EnergyGameDataTest, LooksUpEnergiesById) {
  data::EnergyGameDataStorage storage;
  data::EnergyData stamina;
  stamina.Reference = "stamina";
  stamina.Limit = std::make_shared<data::BoostableLong>(100, std::vector<int32_t>{}, "Player");
  stamina.premiumRefillCost = {data::Obtainable{1, 5, 20}};
  storage.energyById.emplace(3, stamina);
  const auto table = EnergyGameData::Create(codec::EncodeTable(storage));
  ASSERT_NE(table->GetFromId(3), nullptr);
  EXPECT_EQ(table->GetFromId(3)->Limit->Value, 100);
  EXPECT_EQ(EnergyGameData::GetPremiumCosts(*table->GetFromId(3)), (std::vector<data::Obtainable>{{1, 5, 20}}));
  EXPECT_EQ(table->GetFromId(4), nullptr);
}

// The ids name the boosts that may change the value. With the default empty list the value stays
// as given, whatever the player's boosts are.
std::shared_ptr<data::BoostableFloat> Float(float pValue, std::vector<int32_t> pIds = {}) {
  return std::make_shared<data::BoostableFloat>(pValue, std::move(pIds), "Player");
}

// The upper bound reacts to boost 9 and the speed factor to boost 8, while the lower bound reacts
// to none. The boost test depends on these two ids.
data::LogisticsData Band(std::string pReference, float pFrom, float pTo) {
  data::LogisticsData band;
  band.Reference = pReference;
  band.From = Float(pFrom);
  band.To = Float(pTo, {9});
  band.MarchSpeedMod = Float(1.5F, {8});
  return band;
}

class LogisticsGameDataTest : public ::testing::Test {
 protected:
  // The ranges overlap on purpose, so the order of the emplace calls decides which band wins. An
  // upper bound of -1 leaves "far" without an end.
  void SetUp() override {
    data::LogisticsGameDataStorage storage;
    storage.logisticsMap.emplace("near", Band("near", 0, 10));
    auto mid = Band("mid", 10, 25);
    mid.ScanCost = std::vector<data::Obtainable>{{1, 0, 500}};
    storage.logisticsMap.emplace("mid", mid);
    storage.logisticsMap.emplace("overlap", Band("overlap", 5, 30));
    storage.logisticsMap.emplace("far", Band("far", 25, -1));
    table = LogisticsGameData::Create(codec::EncodeTable(storage));
  }
  std::shared_ptr<const LogisticsGameData> table;
  library::DataCenter center;
};

// The lower bound is inclusive and the upper exclusive: length 10 leaves "near" and enters "mid".
// Where several bands fit, the first one wins. 24 lies in "mid" (10 to 25) and "overlap" (5 to 30)
// and gives "mid"; 25 is past "mid" and gives "overlap", which stands before "far".
TEST_F(LogisticsGameDataTest, BandsByDistanceFirstInMapOrder) {
  struct Case {
    library::Point2D start;
    library::Point2D end;
    const char* band;
  };
  // The first case has length 5, from the 3-4-5 triangle, which both "near" and "overlap" contain.
  // The last has length 0, which still belongs to a band because "near" starts at 0.
  const Case cases[] = {{{0, 0}, {3, 4}, "near"},     {{0, 0}, {10, 0}, "mid"}, {{0, 0}, {0, 24}, "mid"},
                        {{0, 0}, {25, 0}, "overlap"}, {{0, 0}, {400, 0}, "far"}, {{5, 5}, {5, 5}, "near"}};
  for (const auto& c : cases) {
    EXPECT_EQ(table->GetLogisticsReferenceBetween(c.start, c.end, center), c.band) << c.end.x << "," << c.end.y;
  }
  EXPECT_EQ(table->GetLogisticsReferences().size(), 4U);
}

TEST_F(LogisticsGameDataTest, BoostsMoveTheBoundsAndTheSpeedFactor) {
  auto boosts = std::make_shared<BoostSharedData>();
  boosts->SetPlayerBoost(data::Boost(9, 0, 1.0F));   // doubles every upper bound
  boosts->SetPlayerBoost(data::Boost(8, 0, -0.5F));  // halves the speed factor
  center.CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
  // The bound becomes 10 * (1 + 1.0) = 20. Without the boost, 15 would fall in "mid".
  EXPECT_EQ(table->GetLogisticsReferenceBetween({0, 0}, {15, 0}, center), "near") << "near now ends at 20";
  // 1.5 * (1 - 0.5) = 0.75. An unknown band gives the neutral factor 1, so a speed multiplied by
  // it stays unchanged.
  EXPECT_EQ(table->GetMarchSpeedMod("mid", center), 0.75F);
  EXPECT_EQ(table->GetMarchSpeedMod("absent", center), 1.0F);
}

TEST_F(LogisticsGameDataTest, ScanCostsReplaceTheGivenList) {
  // The list starts with an entry no band has, so a call that left it untouched or appended to it
  // would fail the comparison.
  std::vector<data::Obtainable> costs{{9, 9, 9}};
  table->GetScanCost("mid", costs);
  EXPECT_EQ(costs, (std::vector<data::Obtainable>{{1, 0, 500}}));
  table->GetScanCost("absent", costs);
  EXPECT_TRUE(costs.empty());
  costs = {{9, 9, 9}};
  table->GetScanCost("near", costs);
  EXPECT_TRUE(costs.empty()) << "a band without a scan cost";
}

TEST(LightmapGameDataTest, ScaleOffsetsByTemplateAndRenderer) {
  data::LightmapDataStorage storage;
  storage.lightmapDataMap.emplace();
  data::TemplateLightmapData house;
  house.TemplateId = "house";
  // The renderer map is optional, like the outer map, and has to exist before an entry can go in.
  house.rendererData.emplace();
  house.rendererData->emplace(2, data::RendererLightmapData{2, {0.5F, 0.5F, 0.25F, 0.0F}});
  storage.lightmapDataMap->emplace("house", house);
  const auto table = LightmapGameData::Create(codec::EncodeTable(storage));

  library::SerializableVector4 scaleOffset;
  EXPECT_TRUE(table->GetLightmapData("house", 2, scaleOffset));
  EXPECT_EQ(scaleOffset, (library::SerializableVector4{0.5F, 0.5F, 0.25F, 0.0F}));
  EXPECT_FALSE(table->GetLightmapData("house", 3, scaleOffset)) << "a renderer the template lacks";
  // A miss returns false and also overwrites the output with ones, so the values of the successful
  // look-up before it don't linger.
  EXPECT_EQ(scaleOffset, (library::SerializableVector4{1, 1, 1, 1}));
  // Cleared so that the ones expected next must come from this call and not from the miss before.
  scaleOffset = {};
  EXPECT_FALSE(table->GetLightmapData("tower", 2, scaleOffset));
  EXPECT_EQ(scaleOffset, (library::SerializableVector4{1, 1, 1, 1}));

  auto copy = table->GetLighmapDataAsDictionary();
  copy.clear();
  EXPECT_NE(table->GetTemplateLightmapData("house"), nullptr) << "the copy is the caller's";
  // Equality looks at the renderer id alone, as the two scale offsets differ in every component.
  // The hash is that same id, so equal entries hash alike.
  EXPECT_TRUE(LightmapGameData::Equals(data::RendererLightmapData{2, {1, 2, 3, 4}},
                                       data::RendererLightmapData{2, {5, 6, 7, 8}}));
  EXPECT_EQ(LightmapGameData::GetHashCode(data::RendererLightmapData{7, {}}), 7);
  EXPECT_EQ(LightmapGameData::GetExtraLogData(nullptr, "scene_lightmap_base"), ". Please check lightmap for scene base");
}

// Ids only have to differ, not to be consecutive: 1 and 4 are accepted, and asking for 2 gives
// null. Without an id the look-up returns the whole collection.
TEST(LightmapGameDataTest, TemplatesRefuseARepeatedRenderer) {
  const auto made = LightmapGameData::MakeTemplate("house", {data::RendererLightmapData{1, {}}, data::RendererLightmapData{4, {}}});
  EXPECT_NE(LightmapGameData::GetRendererLightmapData(made, 4), nullptr);
  EXPECT_EQ(LightmapGameData::GetRendererLightmapData(made, 2), nullptr);
  EXPECT_EQ(LightmapGameData::GetRendererLightmapData(made).size(), 2U);
  EXPECT_THROW(LightmapGameData::MakeTemplate("house", {data::RendererLightmapData{1, {}}, data::RendererLightmapData{1, {}}}),
               LightmapDataError);
}

}  // namespace
}  // namespace vyk::quillon
