/*
 * Checks how the player's marches become entries in the speed-up target list. Armies are put into
 * the shared army data, whose container is registered in the data center, and the provider reads
 * them from there through its MarchTargets. Setup builds the first list; after that a test changes
 * the armies and calls NotifyChange to have the list rebuilt, until Purge ends the listening.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/DataCenter.h"
#include "screens/economy/production/SpeedUpTargetListDataProvider.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/MarchSpeedUpTargets.h"
#include "net/messages/SharedMessages.h"

namespace vyk::quillon::army {
namespace {

using network::servermessages::ElapsedTimeData;
using network::servermessages::MarchData;
using Types = SpeedUpTargetListDataProvider::SpeedUpTargetTypes;

// Only the id, remaining time and status vary. With 0 ms left a march has arrived, even if its
// status still says it is in progress.
DetailedArmyData March(int64_t pId, int64_t pRemainingMs, ArmyJourneyStatus pStatus = ArmyJourneyStatus::InProgress) {
  DetailedArmyData data;
  data.ArmyId = pId;
  data.Intent = MarchIntent::Attack;
  data.StartLocation = {0, 0};
  data.EndLocation = {10, 0};
  data.Status = pStatus;
  data.TimeToArrive = std::make_shared<ElapsedTimeData>(10000, network::RelativeTime(pRemainingMs));
  data.Owner = std::make_shared<GenericPlayerData>(1, "Owner", 1, 0, nullptr);
  data.March = std::make_shared<MarchData>();
  data.March->Intent = MarchIntent::Attack;
  return data;
}

class MarchSpeedUpTargetsTest : public ::testing::Test {
 protected:
  MarchSpeedUpTargetsTest() {
    // The container shares the object that armies points to, so updates made through armies are
    // what the provider reads.
    container = center->CreateDataContainer<ArmySharedData>(ArmySharedData::KEY, std::shared_ptr<ArmySharedData>(armies));
    provider.MarchTargets = std::make_shared<MarchSpeedUpTargets>();
  }
  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<ArmySharedDataInternal> armies = std::make_shared<ArmySharedDataInternal>();
  std::shared_ptr<library::DataContainer<ArmySharedData>> container;
  SpeedUpTargetListDataProvider provider;
};

TEST_F(MarchSpeedUpTargetsTest, MarchesUnderWayGetEntriesAndArrivedOnesStillCount) {
  armies->UpdatePersonalArmies({March(1, 8000)}, true, {0, 0});
  provider.Setup(center, nullptr, Types::March);
  ASSERT_EQ(provider.FormattedDisplayData().size(), 1U);
  const auto& entry = *provider.FormattedDisplayData()[0];
  EXPECT_EQ(entry.at("SpeedUpType"), library::Value(std::string("March")));
  EXPECT_EQ(entry.at("UniqueID"), library::Value(int64_t{1})) << "the army id, 64-bit";
  EXPECT_EQ(entry.at("QueueBusyType"), library::Value(int32_t{4}));
  EXPECT_EQ(entry.at("IsSingleInstanceCarousel"), library::Value(true));
  EXPECT_FALSE(entry.contains("Display")) << "a march without mercenaries has no display, and nothing breaks";
  ASSERT_TRUE(entry.at("TimeRemaining").AsRecord<library::ElapsedTime>());

  // An arrived march still listed as in progress, a gathering one and the first.
  armies->UpdatePersonalArmies({March(1, 8000), March(2, 0), March(3, 8000, ArmyJourneyStatus::Gathering)}, true, {0, 0});
  container->NotifyChange();
  // March 2 has no time left and march 3 is gathering, so only march 1 gets an entry.
  ASSERT_EQ(provider.FormattedDisplayData().size(), 1U);
  EXPECT_EQ(provider.FormattedDisplayData()[0]->at("IsSingleInstanceCarousel"), library::Value(false))
      << "the arrived march counts towards the carousel";

  // The armies are emptied after Purge: a provider still listening would drop to no entries, so
  // the remaining one proves that it is detached.
  provider.Purge();
  armies->UpdatePersonalArmies({}, true, {0, 0});
  container->NotifyChange();
  EXPECT_EQ(provider.FormattedDisplayData().size(), 1U) << "a purged provider no longer listens to the marches";
}

}  // namespace
}  // namespace vyk::quillon::army
