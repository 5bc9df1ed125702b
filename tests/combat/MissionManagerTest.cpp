// The live mission manager: one instance at a time, and the current mission's troop spots and
// enemies as the mission deployment opens them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/missions/MissionManager.h"
#include "logic/actions/MapWindowUIData.h"
#include "logic/actions/ModelContextFunctionMap.h"
#include "platform/engine/GameObject.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/ui/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

class MissionManagerTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    container.BindInstance<IGameData>(tables);
    container.BindInstance<IWindowUIManager>(windows);
  }
  MissionManager* Make(const std::string& pName) { return MakeUI(pName)->AddComponent<MissionManager>(); }
  // A mission granting a tier-2 spot of 40 troops and a spot without configuration, against Ada
  // at level 2 with 30 assault vehicles in group 1.
  static MarchlessSim::Mission Mission() {
    MarchlessSim::Mission mission;
    data::MarchlessTroopConfiguration tier;
    tier.Tier = 2;
    mission.playerTroops = {MarchlessSim::PlayerTroop(tier, int64_t{40}), MarchlessSim::PlayerTroop(std::nullopt, int64_t{0})};
    SimPartySaveData party;
    party.name = "raiders";
    SimMercenarySaveData ada;
    ada.id = testing::Hash("Ada");
    ada.level = 2;
    ada.savedUnit = SimUnitSaveData{testing::Hash("assault_1"), 30};
    party.savedMercenariesByArmyGroup[1] = {ada};
    mission.enemyParty = party;
    return mission;
  }

  std::shared_ptr<testing::HeroGameData> tables = std::make_shared<testing::HeroGameData>();
  std::shared_ptr<testing::StackWindowManager> windows = std::make_shared<testing::StackWindowManager>();
};

TEST_F(MissionManagerTest, OneManagerLivesAtATimeAndALaterOneIsDestroyed) {
  EXPECT_EQ(MissionManager::instance(), nullptr);
  MissionManager* first = Make("Missions");
  EXPECT_EQ(MissionManager::instance(), first);
  engine::GameObject* secondObject = MakeUI("MoreMissions");
  const engine::Ref<engine::GameObject> second(secondObject);
  secondObject->AddComponent<MissionManager>();
  Frame();
  EXPECT_EQ(MissionManager::instance(), first);
  EXPECT_EQ(second.Get(), nullptr) << "the later manager's object is destroyed";
  engine::DestroyImmediate(first->gameObject());
  EXPECT_EQ(MissionManager::instance(), nullptr);
  MissionManager* next = Make("Missions");
  EXPECT_EQ(MissionManager::instance(), next);
  engine::DestroyImmediate(next->gameObject());
}

TEST_F(MissionManagerTest, TheMissionDeploymentCarriesTheCurrentMissionsSpotsAndEnemies) {
  MissionManager* manager = Make("Missions");
  auto table = MakeGameFunctionTable<ModelContextFunctionMap>();
  table->Call("DeployMission", nullptr);
  EXPECT_TRUE(windows->stack.commands.empty()) << "no mission picked";
  manager->UpdateCurrentMission(Mission());
  table->Call("DeployMission", nullptr);
  ASSERT_EQ(windows->stack.commands.size(), 1U);
  const auto deployment = std::dynamic_pointer_cast<NewDeploymentUIData>(windows->stack.commands[0].data);
  ASSERT_NE(deployment, nullptr);
  EXPECT_EQ(deployment->DeployReason, DeployReason::Mission);
  ASSERT_EQ(deployment->PresetLoadoutSpots.size(), 2U);
  EXPECT_EQ(deployment->PresetLoadoutSpots[0].data->Tier, 2);
  EXPECT_EQ(deployment->PresetLoadoutSpots[0].number, 40);
  EXPECT_FALSE(deployment->PresetLoadoutSpots[1].data.has_value());
  ASSERT_EQ(deployment->SimEnemies.size(), 1U);
  EXPECT_EQ(deployment->SimEnemies[0].mercenaryId, testing::Hash("Ada"));
  EXPECT_EQ(deployment->SimEnemies[0].level, 2);
  EXPECT_EQ(deployment->SimEnemies[0].unit.amount, 30);

  auto unset = Mission();
  unset.enemyParty.reset();
  manager->UpdateCurrentMission(unset);
  EXPECT_TRUE(manager->CurrentMissionEnemies().empty()) << "a party not set up yet has no enemies";
  engine::DestroyImmediate(manager->gameObject());
}

}  // namespace
}  // namespace vyk::quillon
