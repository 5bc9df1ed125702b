// The construction queue rule of the game data reads the player base's record through its
// busy-buildings view: upgrades (constructions included) and demolitions take builders.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "core/DataCenter.h"
#include "records/GameVariablesDataStorage.h"
#include "data/core/BoostSharedData.h"
#include "data/core/GameUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon {
namespace {

// A stub whose two timestamps are the only inputs the busy rule sees vary, since type and level
// are fixed at 1. The cases below use negative values for work that is not running.
class Building final : public IPlayerBaseBuilding {
 public:
  Building(int64_t pId, float pUpgrade, float pDemolition) : id(pId), upgrade(pUpgrade), demolition(pDemolition) {}
  int32_t BuildingType() const override { return 1; }
  int32_t BuildingLevel() const override { return 1; }
  int64_t UniqueId() const override { return id; }
  float UpgradeTimestamp() const override { return upgrade; }
  float DemolitionTimestamp() const override { return demolition; }
  int64_t id;
  float upgrade;
  float demolition;
};

class Base final : public PlayerBaseSharedData {
 public:
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t) const override { return nullptr; }
  // Appends and leaves what pOutput already holds. The busy view is inherited, not overridden
  // here, so the tests run the real rule over this list.
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override {
    pOutput.insert(pOutput.end(), buildings.begin(), buildings.end());
  }
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override { return nullptr; }
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
};

// "MaxSimulataneousBuildingActions" 2, raised by boost 7.
class BuilderTables final : public testing::NullGameData {
 public:
  // The limit is encoded and then loaded through Create, so the rule reads it from table bytes and
  // not from a hand-built object.
  BuilderTables() {
    data::GameVariablesDataStorage storage;
    storage.PlayerVariableByName.emplace(
        "MaxSimulataneousBuildingActions",
        data::PlayerVariable("MaxSimulataneousBuildingActions", 1,
                             std::make_shared<data::BoostableLong>(2, std::vector<int32_t>{7}, "Player")));
    variables = GameVariablesGameData::Create(codec::EncodeTable(storage));
  }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  std::shared_ptr<const GameVariablesGameData> variables;
};

class ConstructionQueueTest : public ::testing::Test {
 protected:
  // Publishes the base while it is still empty. Add later fills the same object, so the rule sees
  // buildings added after this point.
  void SetUp() override { center->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, base); }
  void Add(int64_t pId, float pUpgrade, float pDemolition) {
    base->buildings.push_back(std::make_shared<Building>(pId, pUpgrade, pDemolition));
  }
  BuilderTables tables;
  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<Base> base = std::make_shared<Base>();
};

TEST_F(ConstructionQueueTest, UpgradesAndDemolitionsAreBusyEachOnceInTheRecordsOrder) {
  Add(1, -1.0F, -1.0F);
  Add(2, 0.0F, -1.0F);
  Add(3, -1.0F, 50.0F);
  Add(4, 10.0F, 20.0F);
  Add(5, -0.5F, -1.0F);
  // Seeding the list with idle building 1 shows that the call neither clears nor rechecks earlier
  // entries. Then 2 counts for its upgrade at 0 and 3 for its demolition, while 4 has both and
  // appears once. Building 5 at -0.5 is idle.
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> busy{base->buildings[0]};
  base->GetAllBusyBuildings(busy);
  std::vector<int64_t> ids;
  for (const auto& building : busy) ids.push_back(building->UniqueId());
  EXPECT_EQ(ids, (std::vector<int64_t>{1, 2, 3, 4})) << "appended after what the list held; a timestamp of 0 runs";
  // Counts 2, 3 and 4 only, because the seeded entry belongs to the caller's list.
  EXPECT_EQ(base->GetBusyBuildingCount(), 3);
}

TEST_F(ConstructionQueueTest, TheQueueIsFreeWhileFewerBuildingsAreBusyThanTheBoostedLimit) {
  struct Case {
    float firstUpgrade;
    float secondDemolition;
    int64_t boost;
    bool free;
  };
  // With the limit at 2, one busy building leaves room (1 < 2) and two do not (2 < 2 fails). A
  // boost of 1 raises the limit to 3, so two busy buildings leave room again.
  const Case cases[] = {
      {-1.0F, -1.0F, 0, true},
      {100.0F, -1.0F, 0, true},
      {100.0F, 200.0F, 0, false},
      {100.0F, 200.0F, 1, true},
  };
  for (const auto& c : cases) {
    // The fixture's base lives through all rounds, so it must be emptied or the busy count would
    // grow from row to row.
    base->buildings.clear();
    Add(1, c.firstUpgrade, -1.0F);
    Add(2, -1.0F, c.secondDemolition);
    auto boosts = std::make_shared<BoostSharedData>();
    boosts->SetPlayerBoost(data::Boost(7, c.boost, 0.0F));
    center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
    EXPECT_EQ(GameUtil::IsConstructionQueueFree(&tables, center.get()), c.free)
        << c.firstUpgrade << " " << c.secondDemolition << " +" << c.boost;
  }
}

TEST_F(ConstructionQueueTest, WithoutAPublishedBaseNoBuildingIsBusy) {
  // Neither a base nor a boost record is published here, so the busy count is 0 against the plain
  // limit of 2.
  library::DataCenter empty;
  EXPECT_TRUE(GameUtil::IsConstructionQueueFree(&tables, &empty));
}

}  // namespace
}  // namespace vyk::quillon
