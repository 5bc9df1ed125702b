// The held mercenary's potential stats through the service container: the best vehicle tier the
// player holds of the mercenary's role, that tier's troops at the level's limit.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/runtime/GameContainer.h"
#include "core/DataCenter.h"
#include "records/TableLookup.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SimMercenary.h"
#include "heroes/PlayerMercenary.h"
#include "platform/di/Container.h"
#include "tests/data/core/HeroTablesFixture.h"

namespace vyk::quillon::mercenary {
namespace {

using quillon::testing::Hash;

using quillon::testing::HeldUnits;

// Answers twice the troop count and remembers the unit it was given.
class TroopPower final : public IArmyPowerCalculator {
 public:
  std::optional<double> CalculatePower(const std::vector<SimPlayerArmy>& pArmies) override {
    unitId = pArmies.at(0).mercenaries.at(0).unit.unitId;
    return static_cast<double>(pArmies.at(0).mercenaries.at(0).unit.amount) * 2.0;
  }
  int32_t unitId = 0;
};

class PlayerMercenaryStatsTest : public ::testing::Test {
 protected:
  PlayerMercenaryStatsTest() {
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<library::IDataCenter>(center);
    container.BindInstance<IArmyPowerCalculator>(power);
    library::GameContainer::SetDiContainer(&container);
  }
  ~PlayerMercenaryStatsTest() override { library::GameContainer::SetDiContainer(nullptr); }

  di::Container container;
  std::shared_ptr<quillon::testing::HeroGameData> gameData = std::make_shared<quillon::testing::HeroGameData>();
  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<TroopPower> power = std::make_shared<TroopPower>();
};

TEST_F(PlayerMercenaryStatsTest, PotentialStatsUseTheLastHeldTierBeforeTheFirstMissingOne) {
  network::servermessages::MercenaryServerDataDEPRECATED record;
  record.MercId = Hash("Ada");
  record.Progress = std::make_shared<network::servermessages::LevelProgressData>();
  record.Progress->Level = 2;
  PlayerMercenary mercenary;
  mercenary.UpdateWithDeprecatedData(record);
  struct Case {
    std::set<int32_t> held;
    int32_t tier;
  };
  const Case cases[] = {{{}, 1},
                        {{Hash("assault_1"), Hash("assault_2"), Hash("assault_4")}, 2},
                        {{Hash("assault_1"), Hash("assault_2"), Hash("assault_3"), Hash("assault_4")}, 4}};
  for (const auto& c : cases) {
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::make_shared<HeldUnits>(c.held));
    const auto stats = mercenary.GetPotentialStats();
    EXPECT_EQ(power->unitId, Hash("assault_" + std::to_string(c.tier))) << c.tier;
    EXPECT_EQ(stats[0], 400.0) << "the level 2 troop limit of 200, as the calculation answered";
    EXPECT_EQ(stats[1], 200.0 * 10 * c.tier) << "the carry capacity of the tier's vehicles";
  }
}

TEST_F(PlayerMercenaryStatsTest, PotentialStatsNeedTheGameDataBound) {
  library::GameContainer::SetDiContainer(nullptr);
  PlayerMercenary mercenary;
  EXPECT_THROW(mercenary.GetPotentialStats(), std::logic_error);
}

// The record as the document builds it and the push refreshes it: empty answers, the first slot
// of a doubled gear id, merged skills, replaced gear, and a gear view that follows the refresh.
TEST(PlayerMercenaryRecordTest, DocumentAndPushBuildAndRefreshTheRecord) {
  const PlayerMercenary bare{network::playerdocument::protobuf::MercenaryDTOProto{}};
  EXPECT_TRUE(bare.GetGearIDs().empty());
  EXPECT_FALSE(bare.HasGearAssignedToSlotIndex(0));
  EXPECT_EQ(bare.GetGearIdAssignedToSlotIndex(0), -1);
  EXPECT_EQ(bare.GetSlotIndexOfGear(5), -1);
  EXPECT_EQ(bare.GetSkillLevel(7), 0);

  network::playerdocument::protobuf::MercenaryDTOProto record;
  record.id = 4;
  record.level = 3;
  record.xp = 5'000'000'000;
  record.assignment = 2;
  record.skills = {{7, 2, {}}, {9, 4, {}}};
  record.gear = {{5, 900, {}}, {1, 900, {}}, {2, 800, {}}};
  PlayerMercenary held(record);
  EXPECT_EQ(held.Experience(), 5'000'000'000);
  EXPECT_EQ(held.Status(), MercenaryStatus::Marching);
  EXPECT_EQ(held.GetSlotIndexOfGear(900), 5) << "the slot added first, not the lowest";
  EXPECT_EQ(held.GetGearIDs(), (std::vector<int64_t>{900, 900, 800})) << "in the order the slots were added";
  const auto& view = held.GetAllGearBySlotIndex();

  network::servermessages::MercenaryServerDataDEPRECATED push;
  push.MercId = 4;
  push.Progress = std::make_shared<network::servermessages::LevelProgressData>(6, 70);
  push.State = 1;
  push.SkillLevels.emplace();
  push.SkillLevels->insert_or_assign(7, 3);
  push.Gear.emplace();
  push.Gear->insert_or_assign(3, 801);
  held.UpdateWithDeprecatedData(push);
  EXPECT_EQ(held.Level(), 6);
  EXPECT_EQ(held.Experience(), 70);
  EXPECT_EQ(held.Status(), MercenaryStatus::Defending);
  EXPECT_EQ(held.GetSkillLevel(7), 3);
  EXPECT_EQ(held.GetSkillLevel(9), 4) << "a skill the push does not name keeps its level";
  EXPECT_EQ(view, (std::map<int32_t, int64_t>{{3, 801}})) << "the view held before shows the replaced gear";

  push.Gear.emplace();
  held.UpdateWithDeprecatedData(push);
  EXPECT_TRUE(held.GetGearIDs().empty()) << "an empty gear map leaves no gear";
  EXPECT_TRUE(view.empty());
}

}  // namespace
}  // namespace vyk::quillon::mercenary
