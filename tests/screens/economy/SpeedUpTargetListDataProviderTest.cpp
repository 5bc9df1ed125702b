/*
 * Runs a speed-up target list provider against fake shared data for manufacturing queues,
 * buildings and research, and checks the dictionary entries it builds. The fakes sit in containers
 * of one data center, which the provider receives in Setup together with the game data and a
 * target type. A test changes a fake in place and then calls NotifyChange on its container, which
 * is what makes the provider rebuild its list. The entries are then read back by key, so the tests
 * pin key names and integer widths as well as contents.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/runtime/Time.h"
#include "core/DataCenter.h"
#include "screens/economy/production/SpeedUpTargetListDataProvider.h"
#include "data/core/TechSharedData.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/economy/InventoryTestSupport.h"

namespace vyk::quillon {
namespace {

using manufacturing::ManufacturingSharedData;
using manufacturing::ManufacturingSharedDataInternal;
using Types = SpeedUpTargetListDataProvider::SpeedUpTargetTypes;

class SpeedUpTargetListTest : public ::testing::Test {
 protected:
  // The members below are initialized before this body runs, so center and queues already exist
  // here. The container shares the object behind queues, which lets a test edit queues directly
  // and then announce the change.
  SpeedUpTargetListTest() {
    queuesContainer = center->CreateDataContainer<ManufacturingSharedData>(
        ManufacturingSharedData::KEY, std::shared_ptr<ManufacturingSharedData>(queues));
  }
  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<ManufacturingSharedDataInternal> queues = std::make_shared<ManufacturingSharedDataInternal>();
  std::shared_ptr<library::DataContainer<ManufacturingSharedData>> queuesContainer;
};

TEST_F(SpeedUpTargetListTest, OneManufacturingEntryPerQueueRebuiltOnEveryChange) {
  queues->UpdateManufacturing("building_slot_1", 10.0F, 4.0F, 1, data::Obtainable{3, 7, 5}, {});
  SpeedUpTargetListDataProvider provider;
  int updates = 0;
  // The listener is attached before Setup, so the two updates expected further down count the
  // first fill as well as the later change.
  provider.OnDisplayDataUpdated.AddListener([&] { ++updates; });
  provider.Setup(center, std::make_shared<economytest::ShopGameData>(), Types::Manufacturing);
  EXPECT_EQ(provider.DataType(), "SpeedUpTargets");
  ASSERT_EQ(provider.FormattedDisplayData().size(), 1U);
  // This refers to an entry of the current list, so it is read only before the next NotifyChange
  // rebuilds that list.
  const auto& only = *provider.FormattedDisplayData()[0];
  EXPECT_EQ(only.at("SpeedUpType").ToString(), "Manufacturing");
  EXPECT_EQ(only.at("IsSingleInstanceCarousel"), library::Value(true));
  EXPECT_EQ(only.at("QueueBusyType"), library::Value(int32_t{2}));
  EXPECT_EQ(only.at("UniqueID"), library::Value(int32_t{7})) << "the made obtainable's subtype, as int";
  const auto countdown = only.at("TimeRemaining").AsRecord<library::ElapsedTime>();
  ASSERT_NE(countdown, nullptr);
  EXPECT_FLOAT_EQ(countdown->Total(), 10.0F);

  queues->UpdateManufacturing("building_slot_2", 10.0F, 4.0F, 2, data::Obtainable{3, 8, 5}, {});
  queuesContainer->NotifyChange();
  ASSERT_EQ(provider.FormattedDisplayData().size(), 2U);
  // The flag follows the size of the list: true with the single entry above, false once a second
  // queue is there.
  EXPECT_EQ(provider.FormattedDisplayData()[1]->at("IsSingleInstanceCarousel"), library::Value(false));
  EXPECT_EQ(updates, 2);

  provider.Purge();
  queuesContainer->NotifyChange();
  EXPECT_EQ(updates, 2) << "a purged provider no longer listens";
}

TEST_F(SpeedUpTargetListTest, ANoneTypeListensButNeverFills_TheUpgradeEndingFirstIsTheBuildingEntry) {
  queues->UpdateManufacturing("building_slot_1", 10.0F, 4.0F, 1, data::Obtainable{3, 7, 5}, {});
  SpeedUpTargetListDataProvider none;
  none.Setup(center, nullptr, Types::None);
  // A filled queue exists and its change is announced, so the empty list comes from the None type
  // and not from a lack of data.
  queuesContainer->NotifyChange();
  EXPECT_TRUE(none.FormattedDisplayData().empty());

  auto base = std::make_shared<economytest::FakePlayerBase>();
  center->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, std::shared_ptr<PlayerBaseSharedData>(base));
  SpeedUpTargetListDataProvider buildings;
  buildings.Setup(center, std::make_shared<economytest::ShopGameData>(), Types::Building);
  EXPECT_TRUE(buildings.FormattedDisplayData().empty()) << "no upgrade runs";

  // The barracks at level 1 of the shop's game data has no level 2 row: the entry has its
  // current level only and a countdown without total.
  auto barracks = std::make_shared<economytest::FakeBuilding>(economytest::ShopGameData::BARRACKS, 1, int64_t{5} << 40, 3);
  // The end is an absolute time on the same clock, here 30 seconds from now.
  barracks->upgradeEnd = library::Time::Default().RealTime() + 30.0F;
  base->upgrading = barracks;
  center->GetDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::KEY)->NotifyChange();
  ASSERT_EQ(buildings.FormattedDisplayData().size(), 1U);
  const auto& entry = *buildings.FormattedDisplayData()[0];
  EXPECT_EQ(entry.at("SpeedUpType").ToString(), "Building");
  // 5 << 40 has nothing set in its low 32 bits, so an id cut to 32 bits would arrive as 0 and fail
  // here.
  EXPECT_EQ(entry.at("UniqueID"), library::Value(int64_t{5} << 40)) << "the 64-bit unique id";
  EXPECT_EQ(entry.at("QueueBusyType"), library::Value(int32_t{3}));
  EXPECT_TRUE(entry.contains("CurrentLevel"));
  EXPECT_FALSE(entry.contains("NextLevel"));
  EXPECT_EQ(entry.at("LevelState").ToString(), "DefaultState");
  EXPECT_EQ(none.FormattedDisplayData().size(), 0U) << "the None provider heard it too and stayed empty";
}

// A research record with one running research (or none).
class RunningResearch final : public TechSharedData {
 public:
  // Returns whatever the test last put in running; null stands for no research under way.
  std::shared_ptr<const UserTechInfo> GetNextCompletedTech() const override { return running; }
  std::shared_ptr<const UserTechInfo> running;
};

TEST_F(SpeedUpTargetListTest, TheResearchEndingFirstIsTheResearchEntry) {
  auto techs = std::make_shared<RunningResearch>();
  auto techContainer = center->CreateDataContainer<TechSharedData>(TechSharedData::KEY, std::shared_ptr<TechSharedData>(techs));
  auto gameData = std::make_shared<economytest::EconomyGameData>();
  SpeedUpTargetListDataProvider provider;
  provider.Setup(center, gameData, Types::Research);
  EXPECT_TRUE(provider.FormattedDisplayData().empty()) << "no research runs";

  const float now = library::Time::Default().RealTime();
  // The research ends in 40 seconds, yet the countdown's total below is 100: the total has to come
  // from the level's duration in the game data, not from the time left.
  techs->running = std::make_shared<UserTechInfo>(UserTechInfo{economytest::EconomyGameData::TECH, now + 40.0F, 1, 0});
  techContainer->NotifyChange();
  ASSERT_EQ(provider.FormattedDisplayData().size(), 1U);
  const auto& entry = *provider.FormattedDisplayData()[0];
  EXPECT_EQ(entry.at("SpeedUpType"), library::Value(std::string("Research")));
  EXPECT_EQ(entry.at("UniqueID"), library::Value(int32_t{economytest::EconomyGameData::TECH})) << "the tech id, as int";
  EXPECT_EQ(entry.at("QueueBusyType"), library::Value(int32_t{1}));
  EXPECT_EQ(entry.at("IsSingleInstanceCarousel"), library::Value(true));
  const auto countdown = entry.at("TimeRemaining").AsRecord<library::ElapsedTime>();
  ASSERT_NE(countdown, nullptr);
  EXPECT_FLOAT_EQ(countdown->Total(), 100.0F) << "level 1's duration";
  EXPECT_EQ(entry.at("CurrentLevel").AsDictionary()->at("LevelId"), library::Value(int32_t{0})) << "an empty level row at level 0";
  EXPECT_EQ(entry.at("NextLevel").AsDictionary()->at("LevelId"), library::Value(int32_t{1}));
  // Shared pointers compare by address, so the entry must carry the very object the record
  // returned.
  EXPECT_EQ(entry.at("ContextInstance").AsRecord<UserTechInfo>(), techs->running);

  // The end time and the remaining values stay the same and just the id changes, so the missing
  // row alone explains why the entry disappears.
  techs->running = std::make_shared<UserTechInfo>(UserTechInfo{999, now + 40.0F, 1, 0});
  techContainer->NotifyChange();
  EXPECT_TRUE(provider.FormattedDisplayData().empty()) << "a technology without a row gets no entry";
}

}  // namespace
}  // namespace vyk::quillon
