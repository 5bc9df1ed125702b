// The deployment slots in use, read by the game data rules from the real army and rally records
// published in a data centre.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "core/DataCenter.h"
#include "data/core/GameUtil.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/RallySharedData.h"
#include "net/messages/SharedMessages.h"
#include "tests/app/FakeTime.h"
#include "tests/support/AttackMarch.h"
#include "tests/support/LocalUserRecord.h"

namespace vyk::quillon {
namespace {

using network::servermessages::RallyState;
using network::servermessages::ServerRallyData;

// The player's own id; 77 stands for somebody else in the tests.
constexpr int64_t LOCAL = 150;

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The army and rally records are published for each test, but no user is. A test that needs one
// calls PublishUser.
class DeploySlotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    center->CreateDataContainer<army::ArmySharedData>(army::ArmySharedData::KEY, armies);
    center->CreateDataContainer<RallySharedData>(RallySharedData::KEY, rallies);
  }
  // A rally led by the leader; a pending one departs in 200 s, any other state has departed.
  void AddRally(int64_t pId, int64_t pLeader, RallyState pState) {
    ServerRallyData data;
    data.RallyId = pId;
    data.LeaderId = pLeader;
    data.State = pState;
    // The times are taken around the system clock, 100 s back and 200 s ahead, so a slow run does
    // not carry a pending rally past its departure.
    data.CreationTime = NowMs() - 100000;
    data.DepartureTime = NowMs() + 200000;
    rallies->AddRally(std::make_shared<rally::RallyData>(data, time, nullptr));
  }
  void PublishUser(int64_t pId) {
    center->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(pId));
  }

  // Declared before the army record that is built with it, so it also outlives that record.
  library::testing::FakeTime time;
  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<army::ArmySharedDataInternal> armies = std::make_shared<army::ArmySharedDataInternal>(time);
  std::shared_ptr<rally::RallySharedDataInternal> rallies = std::make_shared<rally::RallySharedDataInternal>();
};

TEST_F(DeploySlotsTest, OwnMarchesAndTheStartingRalliesTheUserLeadsTakeSlots) {
  PublishUser(LOCAL);
  // The flag marks these marches as the player's own; the next call passes false for an incoming
  // one.
  armies->UpdatePersonalArmies({testing::AttackMarch(1, LOCAL), testing::AttackMarch(2, LOCAL)}, true, {0, 0});
  armies->UpdatePersonalArmies({testing::AttackMarch(3, 77)}, false, {0, 0});
  // Of the three rallies only this one is both led by the player and still pending, which makes 2
  // + 1 = 3 slots.
  AddRally(10, LOCAL, RallyState::Pending);
  AddRally(11, 77, RallyState::Pending);
  AddRally(12, LOCAL, RallyState::InProgress);
  EXPECT_EQ(GameUtil::GetDeploySlotsUsedCount(center.get()), 3)
      << "two own marches and rally 10; an incoming march, another leader's rally and a departed rally take none";
}

TEST_F(DeploySlotsTest, RalliesCountOnlyForTheCurrentUserAndUnpublishedRecordsAddNothing) {
  AddRally(10, LOCAL, RallyState::Pending);
  // With no user published, the leader id -1 matches the missing player, so rally 11 is the one
  // counted. After PublishUser the count is 1 again, but for rally 10.
  AddRally(11, -1, RallyState::Pending);
  EXPECT_EQ(GameUtil::GetDeploySlotsUsedCount(center.get()), 1) << "without a user the player id is -1";
  PublishUser(LOCAL);
  EXPECT_EQ(GameUtil::GetDeploySlotsUsedCount(center.get()), 1);

  // Nothing is published in this centre, so marches and rallies both add 0.
  library::DataCenter empty;
  EXPECT_EQ(GameUtil::GetDeploySlotsUsedCount(&empty), 0);
  EXPECT_EQ(empty.FindContainer(army::ArmySharedData::KEY), nullptr) << "reading the view makes no container";
}

}  // namespace
}  // namespace vyk::quillon
