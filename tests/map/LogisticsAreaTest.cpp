// The logistics range rings around the base: one per band but the last, sized by the boosted
// upper end, following the base location, the boosts and a reload of the game data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DataCenter.h"
#include "data/core/BoostSharedData.h"
#include "data/core/LogisticsGameData.h"
#include "map/model/MapPlayerSharedDataInternal.h"
#include "map/scene/LogisticsArea.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon::map {
namespace {

// Checks the size and position of the range rings on a LogisticsArea fed with hand-made bands.
// LogisticsData turns a list of upper ends into the game data table and keeps the load callback,
// so a test can play the loading by calling it. Make wires the component up and runs one frame;
// later changes reach it through that callback or through NotifyChange on the data centre's
// containers.
class LogisticsData final : public testing::NullGameData {
 public:
  explicit LogisticsData(const std::vector<float>& pUpperEnds) {
    data::LogisticsGameDataStorage storage;
    int index = 0;
    for (float to : pUpperEnds) {
      data::LogisticsData row;
      row.Reference = "band" + std::to_string(index++);
      // Every band's upper end is tied to boost 40, the one the second test sets.
      row.To = std::make_shared<data::BoostableFloat>(to, std::vector<int32_t>{40}, "");
      // Rows are stored under their own reference: two upper ends give band0 and band1.
      const std::string key = *row.Reference;
      storage.logisticsMap.try_emplace(key, row);
    }
    table = std::make_shared<const LogisticsGameData>(std::move(storage));
  }
  std::shared_ptr<const LogisticsGameData> Logistics() const override { return table; }
  bool AreMainDataLoaded() const override { return loaded; }
  void SubscribeAllFilesLoaded(const AllFilesLoadedCallback& pCallback) override { onLoaded = pCallback; }
  // Clears the one stored callback whatever is passed, so an empty onLoaded later proves that the
  // area unsubscribed.
  void UnsubscribeAllFilesLoaded(const AllFilesLoadedCallback&) override { onLoaded = {}; }

  std::shared_ptr<const LogisticsGameData> table;
  bool loaded = true;
  AllFilesLoadedCallback onLoaded;
};

class LogisticsAreaTest : public ::testing::Test {
 protected:
  LogisticsArea* Make(std::shared_ptr<LogisticsData> pData, int pRings) {
    engine::GameObject* object = engine::GameObject::Create("LogisticsArea");
    // A position away from the origin, so that an area left alone can be told from one moved to 0.
    object->transform()->SetLocalPosition({-3.0F, 0.0F, -3.0F});
    // Inactive while the rings, game data and data centre are set, so the component has them all
    // when it is activated.
    object->SetActive(false);
    auto* area = object->AddComponent<LogisticsArea>();
    for (int i = 0; i < pRings; ++i) {
      engine::GameObject* ring = engine::GameObject::Create("ring");
      ring->transform()->SetParent(object->transform(), false);
      area->LogisticRangeTransforms.emplace_back(ring->transform());
    }
    area->gameData = std::move(pData);
    area->dataCenter = center;
    object->SetActive(true);
    loop.Step(1.0F / 30);
    return area;
  }
  static float Scale(LogisticsArea* pArea, size_t pRing) { return pArea->LogisticRangeTransforms[pRing]->localScale().x; }

  engine::Engine loop;
  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
};

TEST_F(LogisticsAreaTest, EveryBandButTheLastHasARingOfTwiceItsBoostedReach) {
  struct Case {
    const char* name;
    std::vector<float> bands;
    int rings;
    std::vector<float> scales;  // 1: left alone
  };
  // A ring needs a band that is not the last, so bands {10, 20, 30, 40} give 20, 40 and 60, and 40
  // gets none. In the third case, doubling the last band's 3.4e38 would overflow a float; its ring
  // must stay at 1.
  const std::vector<Case> cases = {
      {"four bands, three rings", {10, 20, 30, 40}, 3, {20, 40, 60}},
      {"four bands, two rings", {10, 20, 30, 40}, 2, {20, 40}},
      {"the sample's two bands", {10, 3.4e38F}, 3, {20, 1, 1}},
      {"no bands", {}, 2, {1, 1}},
  };
  for (const Case& c : cases) {
    LogisticsArea* area = Make(std::make_shared<LogisticsData>(c.bands), c.rings);
    for (size_t i = 0; i < c.scales.size(); ++i) EXPECT_EQ(Scale(area, i), c.scales[i]) << c.name << " ring " << i;
    // The reach goes into x, and z keeps its scale of 1.
    EXPECT_EQ(area->LogisticRangeTransforms[0]->localScale().z, 1.0F) << c.name;
    EXPECT_EQ(area->transform()->localPosition().x, -3.0F) << c.name << ": no base location yet";
  }
}

TEST_F(LogisticsAreaTest, TheRingsFollowTheBaseTheBoostsAndTheGameData) {
  auto data = std::make_shared<LogisticsData>(std::vector<float>{10, 20});
  // Set before Make, so that the area is activated with the data still missing and has to wait for
  // the callback.
  data->loaded = false;
  LogisticsArea* area = Make(data, 1);
  EXPECT_EQ(Scale(area, 0), 1.0F) << "nothing before the game data has loaded";
  data->loaded = true;
  ASSERT_TRUE(static_cast<bool>(data->onLoaded));
  data->onLoaded();
  EXPECT_EQ(Scale(area, 0), 20.0F);

  auto boosts = std::make_shared<BoostSharedData>();
  center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
  // The boost adds half: 10 * 1.5 = 15, and the ring is twice that, 30.
  boosts->SetPlayerBoost(data::Boost(40, 0, 0.5F));
  center->GetDataContainer<BoostSharedData>(BoostSharedData::KEY)->NotifyChange();
  EXPECT_EQ(Scale(area, 0), 30.0F) << "+50 % on 10 reaches 15";

  auto player = std::make_shared<MapPlayerSharedDataInternal>();
  center->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, player);
  player->SetPlayerBaseCell({100, 200});
  // Cell (100, 200) becomes x 100.5 and z 200.5: half a cell is added to reach its middle, and the
  // cell's second coordinate runs along z.
  center->GetDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY)->NotifyChange();
  const engine::Vector3 at = area->transform()->localPosition();
  EXPECT_EQ(at.x, 100.5F);
  EXPECT_EQ(at.y, 0.0F);
  EXPECT_EQ(at.z, 200.5F);

  // Once destroyed it listens no more.
  engine::DestroyImmediate(area->gameObject());
  EXPECT_FALSE(static_cast<bool>(data->onLoaded));
  // There is no value to compare here; the notification just must not reach the destroyed area.
  center->GetDataContainer<BoostSharedData>(BoostSharedData::KEY)->NotifyChange();
}

}  // namespace
}  // namespace vyk::quillon::map
