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
  // Reads only the first mercenary of the first army and overwrites unitId on each call, so an
  // expectation on unitId must follow the stats call it checks.
  std::optional<double> CalculatePower(const std::vector<SimPlayerArmy>& pArmies) override {
    unitId = pArmies.at(0).mercenaries.at(0).unit.unitId;
    return static_cast<double>(pArmies.at(0).mercenaries.at(0).unit.amount) * 2.0;
  }
  int32_t unitId = 0;
};

class PlayerMercenaryStatsTest : public ::testing::Test {
 protected:
  // PotentialStats find their services through the static GameContainer, so all three bindings and
  // the registration have to be in place before a test body runs.
  PlayerMercenaryStatsTest() {
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<library::IDataCenter>(center);
    container.BindInstance<IArmyPowerCalculator>(power);
    library::GameContainer::SetDiContainer(&container);
  }
  // The static pointer refers to a member of this fixture. Without the reset it would dangle once
  // the fixture is gone and the next lookup would read freed memory.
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
  // Holding nothing still gives tier 1. With tiers 1, 2 and 4 held, the gap at 3 stops the climb
  // at 2 although 4 is held. With 1 to 4 held, the answer is 4.
  const Case cases[] = {{{}, 1},
                        {{Hash("assault_1"), Hash("assault_2"), Hash("assault_4")}, 2},
                        {{Hash("assault_1"), Hash("assault_2"), Hash("assault_3"), Hash("assault_4")}, 4}};
  for (const auto& c : cases) {
    // The same mercenary object is asked in every case, so its stats must follow the holdings
    // stored now, not those of an earlier call.
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::make_shared<HeldUnits>(c.held));
    const auto stats = mercenary.GetPotentialStats();
    EXPECT_EQ(power->unitId, Hash("assault_" + std::to_string(c.tier))) << c.tier;
    EXPECT_EQ(stats[0], 400.0) << "the level 2 troop limit of 200, as the calculation answered";
    // Capacity grows with the tier while the troop count stays at 200: 2000 for tier 1, 4000 for
    // tier 2 and 8000 for tier 4.
    EXPECT_EQ(stats[1], 200.0 * 10 * c.tier) << "the carry capacity of the tier's vehicles";
  }
}

TEST_F(PlayerMercenaryStatsTest, PotentialStatsNeedTheGameDataBound) {
  // Undoes the registration made by the fixture's constructor. The mercenary itself can still be
  // built without services; only asking for the stats throws.
  library::GameContainer::SetDiContainer(nullptr);
  PlayerMercenary mercenary;
  EXPECT_THROW(mercenary.GetPotentialStats(), std::logic_error);
}

}  // namespace
}  // namespace vyk::quillon::mercenary
