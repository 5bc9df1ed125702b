/*
 * Drives the boost driver through the data center's containers: a change announced on the player
 * base container makes it rebuild the player boosts in the shared boost record and announce that
 * record on its own container. The game data below maps a building's type and level to boosts, and
 * the fake base supplies the buildings. Alliance boosts sit in the same record and must come
 * through the rebuild untouched. Destroying the driver has to end its listening, because the base
 * container outlives it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/DataCenter.h"
#include "economy/boosts/BoostSharedDataInternal.h"
#include "economy/boosts/ClientBoostManagerDriver.h"
#include "tests/economy/EconomyTestSupport.h"

namespace vyk::quillon {
namespace {

using economytest::FakeBuilding;
using economytest::FakePlayerBase;

// Building type 1 gives boost 10 at level 1 and boost 11 (+5) at level 2; type 2 gives boost
// 11 (+9) at level 1; type 3 has no level record.
class BoostGameData final : public testing::NullGameData {
 public:
  BoostGameData() {
    const auto level = [](int32_t pLevel, std::vector<data::Boost> pBoosts) {
      data::BuildingLevelData row;
      row.LevelID = pLevel;
      row.boosts = std::move(pBoosts);
      return row;
    };
    data::BuildingData first;
    first.Type = 1;
    first.dataByLevel.emplace();
    first.dataByLevel->try_emplace(1, level(1, {data::Boost(10, 1, 0.0F)}));
    first.dataByLevel->try_emplace(2, level(2, {data::Boost(11, 5, 0.0F)}));
    data::BuildingData second;
    second.Type = 2;
    second.dataByLevel.emplace();
    second.dataByLevel->try_emplace(1, level(1, {data::Boost(11, 9, 0.0F)}));
    // dataByLevel stays unset here, so a building of type 3 adds no boost and must not upset the
    // walk.
    data::BuildingData third;
    third.Type = 3;
    data::BuildingDataStorage storage;
    storage.buildings = std::vector<data::BuildingData>{first, second, third};
    table = std::make_shared<const BuildingGameData>(std::move(storage));
  }
  std::shared_ptr<const BuildingGameData> Building() const override { return table; }
  std::shared_ptr<const BuildingGameData> table;
};

TEST(ClientBoostManagerDriverTest, ThePlayerTableFollowsTheBuildingsWalkedFromTheLast) {
  library::DataCenter center;
  auto boosts = std::make_shared<boosts::BoostSharedDataInternal>();
  // Boost 99 belongs to no building and must vanish in the rebuild, while alliance boost 50 must
  // stay.
  boosts->SetAllianceBoost(data::Boost(50, 1, 0.0F));
  boosts->SetPlayerBoost(data::Boost(99, 1, 0.0F));
  auto container = center.CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, std::shared_ptr<BoostSharedData>(boosts));
  int announced = 0;
  container->SubscribeOnDataChanged(
      library::DataContainer<BoostSharedData>::Callback([&](const std::shared_ptr<BoostSharedData>&) { ++announced; }));
  auto base = std::make_shared<FakePlayerBase>();
  auto baseContainer = center.CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::KEY,
                                                                        std::shared_ptr<PlayerBaseSharedData>(base));
  // The center is a local object, so the pointer handed over has a deleter that does nothing; the
  // default one would delete a stack object.
  auto driver = std::make_unique<boosts::ClientBoostManagerDriver>(
      std::shared_ptr<library::IDataCenter>(&center, [](library::IDataCenter*) {}), std::make_shared<BoostGameData>(),
      boosts, container);
  // Walked from the back: type 1 level 1 puts in boost 10, type 3 nothing, type 2 boost 11 with
  // +9, then type 1 level 2 overwrites boost 11 with +5. Two entries remain.
  base->buildings = {std::make_shared<FakeBuilding>(1, 2, 1, 1), std::make_shared<FakeBuilding>(2, 1, 2, 2),
                     std::make_shared<FakeBuilding>(3, 1, 3, 3), std::make_shared<FakeBuilding>(1, 1, 4, 4)};
  baseContainer->NotifyChange();
  EXPECT_EQ(announced, 1);
  EXPECT_FALSE(boosts->PlayerBoosts().contains(99)) << "the table was emptied first";
  EXPECT_EQ(boosts->PlayerBoosts().size(), 2U);
  EXPECT_EQ(boosts->PlayerBoosts().at(11).additive, 5) << "the first building is put in last and wins";
  EXPECT_TRUE(boosts->PlayerBoosts().contains(10));
  EXPECT_EQ(boosts->AllianceBoosts().size(), 1U);

  driver.reset();
  baseContainer->NotifyChange();
  EXPECT_EQ(announced, 1) << "a disposed driver no longer listens";
}

}  // namespace
}  // namespace vyk::quillon
