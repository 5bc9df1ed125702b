// The shared scripts' player state over the records the client publishes: each answer follows the
// record published at the time of the call, and is neutral before anything is published.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "combat/missions/IStaticMissionManager.h"
#include "records/StringUtil.h"
#include "client/installer/SharedPlayerState.h"
#include "core/DataCenter.h"
#include "data/core/TechSharedData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "player/PlayerDocumentSharedData.h"
#include "heroes/GearSharedDataInternal.h"
#include "tests/heroes/GearTestSupport.h"
#include "heroes/MercenarySharedDataInternal.h"
#include "data/core/BoostSharedData.h"
#include "data/core/GameVariablesGameData.h"
#include "map/armies/IdleMarchManager.h"
#include "tests/map/ArmiesServicesSupport.h"
#include "tests/app/NullGameData.h"
#include "social/quests/objectives/RecommendedManager.h"
#include "social/quests/objectives/SimObjective.h"
#include "social/quests/tasks/PlayerTaskManager.h"

namespace vyk::quillon {
namespace {

class Techs final : public TechSharedData {
 public:
  std::vector<std::shared_ptr<const UserTechInfo>> list;
  std::shared_ptr<const UserTechInfo> GetUserTech(int32_t pTechId) const override {
    for (const auto& tech : list) {
      if (tech->TechId == pTechId) return tech;
    }
    return nullptr;
  }
  std::vector<std::shared_ptr<const UserTechInfo>> GetUserTechList() const override { return list; }
};

class Building final : public IPlayerBaseBuilding {
 public:
  Building(int32_t pType, int32_t pLevel) : type(pType), level(pLevel) {}
  int32_t BuildingType() const override { return type; }
  int32_t BuildingLevel() const override { return level; }

 private:
  int32_t type;
  int32_t level;
};

class Base final : public PlayerBaseSharedData {
 public:
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t) const override { return nullptr; }
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override {
    pOutput.insert(pOutput.end(), buildings.begin(), buildings.end());
  }
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override { return nullptr; }
};

// The task record as the task service fills it: one instance per objective id, each with its
// objectives' rows.
class Tasks final : public tasks::PlayerTaskSharedData {
 public:
  void Add(const std::string& pObjectiveId, const std::vector<std::string>& pParents, bool pComplete) {
    auto instance = std::make_shared<tasks::TaskInstance>();
    instance->objectiveId = pObjectiveId;
    instance->complete = pComplete;
    for (const std::string& parent : pParents) {
      data::Objective row;
      row.ParentReference = parent;
      instance->objectives.push_back(std::make_shared<objectives::SimObjective>(row, 1, std::weak_ptr<objectives::IObjectiveGiver>()));
    }
    instanceByObjectiveId.insert_or_assign(pObjectiveId, instance);
  }
};

class SharedPlayerStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library::DataCenter::Create();
    center = library::DataCenter::Instance();
  }
  void TearDown() override { library::DataCenter::Destroy(); }
  std::shared_ptr<library::IDataCenter> center;
};

TEST_F(SharedPlayerStateTest, ResearchAndBuildingsFollowTheRecordsPublishedAtTheCall) {
  SharedPlayerState state(center);
  // Nothing published: neutral answers, and reading publishes nothing.
  EXPECT_EQ(state.GetResearchedTechLevel(7), std::nullopt);
  EXPECT_TRUE(state.GetAllTechResearch().empty());
  EXPECT_TRUE(state.GetAllBuildings().empty());
  EXPECT_EQ(state.GetAllianceRank(), 0);
  EXPECT_EQ(state.GetPlayerId(), 0);
  EXPECT_EQ(center->FindContainer(TechSharedData::KEY), nullptr);

  auto techs = std::make_shared<Techs>();
  techs->list.push_back(std::make_shared<UserTechInfo>(UserTechInfo{7, -1.0F, 1, 3}));
  center->CreateDataContainer<TechSharedData>(TechSharedData::KEY, techs);
  auto base = std::make_shared<Base>();
  base->buildings = {std::make_shared<Building>(101, 2), std::make_shared<Building>(205, 1)};
  center->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, base);

  EXPECT_EQ(state.GetResearchedTechLevel(7), 3);
  EXPECT_EQ(state.GetResearchedTechLevel(8), std::nullopt);
  EXPECT_EQ(state.GetAllTechResearch(), (std::vector<std::pair<int32_t, int32_t>>{{7, 3}}));
  EXPECT_EQ(state.GetAllBuildings(), (std::vector<std::pair<int32_t, int32_t>>{{101, 2}, {205, 1}}));

  // A research that completes (a new level in the record) is read at the next call.
  techs->list = {std::make_shared<UserTechInfo>(UserTechInfo{7, -1.0F, 1, 4})};
  EXPECT_EQ(state.GetResearchedTechLevel(7), 4);
}

// The owned gear is the gear record's pieces, in the order it holds them.
TEST_F(SharedPlayerStateTest, TheGearIsTheGearRecordsPieces) {
  SharedPlayerState state(center);
  EXPECT_TRUE(state.GetGear().empty());
  auto gear = std::make_shared<gear::GearSharedDataInternal>(std::make_shared<geartest::GearGameDataFixture>());
  gear->ReplaceGears({std::make_shared<gear::GearInstanceData>(70, 11, 5, 9, 2),
                      std::make_shared<gear::GearInstanceData>(12, 12, 0, 0, 1)});
  center->CreateDataContainer<GearSharedData>(GearSharedData::KEY, gear);
  const auto pieces = state.GetGear();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0]->UniqueId(), 70);
  EXPECT_EQ(pieces[0]->OwnerId(), 9);
  EXPECT_EQ(pieces[1]->GearId(), 12);
}

// The level comes from the profile of the player document held at the call; the VIP rank never
// does (it is the user's own profile, and without a profile service it is 0).
TEST_F(SharedPlayerStateTest, TheLevelIsTheHeldProfilesAndTheVipRankNeedsTheProfileService) {
  SharedPlayerState state(center);
  EXPECT_EQ(state.GetPlayerLevel(), 0);
  EXPECT_EQ(state.GetVipLevel(), 0);
  auto documents = std::make_shared<PlayerDocumentSharedDataInternal>();
  center->CreateDataContainer<PlayerDocumentSharedData>(PlayerDocumentSharedData::KEY, documents);
  EXPECT_EQ(state.GetPlayerLevel(), 0) << "no document yet";
  auto document = std::make_shared<PlayerBaseDocumentDTOProto>();
  documents->UpdatePlayerDocument({}, document);
  EXPECT_EQ(state.GetPlayerLevel(), 0) << "a document without a profile";
  auto update = std::make_shared<PlayerBaseDocumentDTOProto>();
  auto& profile = update->profile.emplace();
  profile.level = 12;
  profile.vipRank = 3;
  documents->UpdatePlayerDocument({"profile"}, update);
  EXPECT_EQ(state.GetPlayerLevel(), 12);
  EXPECT_EQ(state.GetVipLevel(), 0) << "read from the document's profile section";
}

// The scripts' static mission query reads the published state: false before it is published and
// loaded, then whether the mission is among the completed ones.
TEST_F(SharedPlayerStateTest, AStaticMissionIsCompleteWhenThePublishedStateListsIt) {
  SharedPlayerState state(center);
  EXPECT_FALSE(state.IsStaticMissionComplete("Outpost")) << "nothing published";
  auto missions = std::make_shared<StaticMissionSharedDataInternal>();
  center->CreateDataContainer<StaticMissionSharedData>(StaticMissionSharedData::KEY, missions);
  data::StaticMissionSaveData saved;
  saved.completed = {StringUtil::GetStringHash("Outpost")};
  missions->SaveData() = saved;
  EXPECT_FALSE(state.IsStaticMissionComplete("Outpost")) << "not loaded yet";
  missions->Load(saved);
  EXPECT_TRUE(state.IsStaticMissionComplete("Outpost"));
  EXPECT_FALSE(state.IsStaticMissionComplete("Elsewhere"));
  EXPECT_FALSE(state.IsStaticMissionComplete(""));
}

// The level is the boosted player variable "PlayerLevel" once the game variables define it (the
// profile's level stands in only before that).
TEST_F(SharedPlayerStateTest, TheLevelIsTheBoostedPlayerVariableWhenTheGameDataDefinesIt) {
  class Variables final : public testing::NullGameData {
   public:
    std::shared_ptr<const GameVariablesGameData> table;
    std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return table; }
  };
  auto gameData = std::make_shared<Variables>();
  SharedPlayerState state(center, gameData);
  auto documents = std::make_shared<PlayerDocumentSharedDataInternal>();
  center->CreateDataContainer<PlayerDocumentSharedData>(PlayerDocumentSharedData::KEY, documents);
  auto update = std::make_shared<PlayerBaseDocumentDTOProto>();
  auto& profile = update->profile.emplace();
  profile.level = 12;
  profile.vipRank = 3;
  documents->UpdatePlayerDocument({"profile"}, update);
  EXPECT_EQ(state.GetPlayerLevel(), 12) << "no game variables yet";

  data::GameVariablesDataStorage rows;
  rows.PlayerVariableByName.insert_or_assign(
      "PlayerLevel", data::PlayerVariable("PlayerLevel", std::make_shared<data::BoostableLong>(4, std::vector<int32_t>{6}, "Player")));
  gameData->table = std::make_shared<const GameVariablesGameData>(std::move(rows));
  EXPECT_EQ(state.GetPlayerLevel(), 4);
  auto boosts = std::make_shared<BoostSharedData>();
  boosts->SetPlayerBoost(data::Boost(6, 3, 0.0F));
  center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
  EXPECT_EQ(state.GetPlayerLevel(), 7) << "raised by the player's boost of its id";
}

// The squad save the roster last wrote, in the scripts' form: the rows by position name in the
// roster's order, the icon, power and capacity as stored; none before the roster holds a save.
TEST_F(SharedPlayerStateTest, TheSquadSaveIsTheRostersLastWrittenSave) {
  SharedPlayerState state(center);
  EXPECT_EQ(state.GetSquadsSave(), std::nullopt);
  auto roster = std::make_shared<mercenary::MercenarySharedDataInternal>(nullptr, nullptr);
  center->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, roster);
  EXPECT_EQ(state.GetSquadsSave(), std::nullopt) << "the roster has written no save yet";

  mercenary::SquadServerData first;
  first.MemberIDs = {9, 4, 11};
  first.PositionsWithMercs = {{network::servermessages::HeroArmyPosition::Front, {9}},
                              {network::servermessages::HeroArmyPosition::Rear, {4}},
                              {network::servermessages::HeroArmyPosition::Any, {11}}};
  first.Icon = 1089638453;
  first.Power = 12.5;
  first.Capacity = 3000000000;
  mercenary::SquadServerData second;
  const auto firstSquad = roster->CreateAndAddNewSquad(first);
  const auto secondSquad = roster->CreateAndAddNewSquad(second);
  ASSERT_TRUE(firstSquad && secondSquad);
  roster->PostSquadDataToServer();

  const auto save = state.GetSquadsSave();
  ASSERT_TRUE(save.has_value());
  ASSERT_EQ(save->size(), 2u);
  const auto& a = (*save)[0];
  EXPECT_EQ(a.id, firstSquad->ID());
  EXPECT_EQ(a.memberIds, (std::vector<int32_t>{9, 4, 11}));
  EXPECT_EQ(a.positions, (std::vector<std::pair<std::string, std::vector<int32_t>>>{
                             {"Front", {9}}, {"Rear", {4}}, {"Any", {11}}}));
  EXPECT_EQ(a.icon, 1089638453);
  EXPECT_EQ(a.power, 12.5);
  EXPECT_EQ(a.capacity, 3000000000);
  const auto& b = (*save)[1];
  EXPECT_EQ(b.id, secondSquad->ID());
  EXPECT_EQ(b.icon, 0);
  EXPECT_EQ(b.positions, (std::vector<std::pair<std::string, std::vector<int32_t>>>{
                             {"Front", {}}, {"Middle", {}}, {"Rear", {}}}));
}

// The idle-march choice is the chosen package's "ObtainableReference", with whether the march is
// out; no package, or a package without that value, is no choice.
TEST_F(SharedPlayerStateTest, TheIdleMarchChoiceIsTheChosenPackagesObtainableReference) {
  SharedPlayerState state(center);
  EXPECT_EQ(state.GetIdleMarchChoice(), std::nullopt);
  auto clock = std::make_shared<armiestest::HandClock>();
  clock->nowMs = 10'000;
  auto march = std::make_shared<army::IdleMarchSharedDataInternal>(clock);
  center->CreateDataContainer<IdleMarchSharedData>(IdleMarchSharedData::KEY, march);
  EXPECT_EQ(state.GetIdleMarchChoice(), std::nullopt) << "no option chosen";
  data::DisplayPackageData package;
  package.contents["Rewards"] = std::string("IdleTree");
  march->CurrentDisplayPackage = std::make_shared<const data::DisplayPackageData>(package);
  EXPECT_EQ(state.GetIdleMarchChoice(), std::nullopt) << "a package without an obtainable reference";
  package.contents["ObtainableReference"] = std::string("Gold_Tree");
  march->CurrentDisplayPackage = std::make_shared<const data::DisplayPackageData>(package);
  auto idle = state.GetIdleMarchChoice();
  ASSERT_TRUE(idle.has_value());
  EXPECT_EQ(idle->choice, "Gold_Tree");
  EXPECT_FALSE(idle->isIdle);
  march->IdleMarchServerTimestamp = 4'001;
  idle = state.GetIdleMarchChoice();
  ASSERT_TRUE(idle.has_value());
  EXPECT_TRUE(idle->isIdle);
  EXPECT_EQ(march->GetIdleMarchElapsedTime(), 5) << "5999 ms are 5 whole seconds";
}

// The recommended-action record's next action and the task record's count of current objectives
// (of one parent, or of all with the empty reference; complete tasks are left out).
TEST_F(SharedPlayerStateTest, TheRecommendedActionAndTheTaskCountAreThePublishedRecords) {
  const SharedPlayerState state(center);
  EXPECT_EQ(state.GetCurrentRecommendedNextAction(), "");
  EXPECT_EQ(state.GetNumberOfPlayerTasks(""), 0);
  auto actions = std::make_shared<recommended::RecommendedSharedDataInternal>();
  center->CreateDataContainer<recommended::RecommendedSharedData>(recommended::RecommendedSharedData::KEY, actions);
  EXPECT_EQ(state.GetCurrentRecommendedNextAction(), "") << "no next action yet";
  data::RecommendedNextAction next;
  next.Reference = "BuildAFarm";
  actions->SetNextAction(&next);
  EXPECT_EQ(state.GetCurrentRecommendedNextAction(), "BuildAFarm");
  actions->SetNextAction(nullptr);
  auto taskRecord = std::make_shared<Tasks>();
  taskRecord->Add("t1", {"Gather", "Gather", "Train"}, false);
  taskRecord->Add("t2", {"Gather"}, false);
  taskRecord->Add("t3", {"Gather"}, true);
  center->CreateDataContainer<tasks::PlayerTaskSharedData>(tasks::PlayerTaskSharedData::KEY,
                                                           std::static_pointer_cast<tasks::PlayerTaskSharedData>(taskRecord));
  EXPECT_EQ(state.GetNumberOfPlayerTasks("Gather"), 3);
  EXPECT_EQ(state.GetNumberOfPlayerTasks("Train"), 1);
  EXPECT_EQ(state.GetNumberOfPlayerTasks(""), 4);
  EXPECT_EQ(state.GetNumberOfPlayerTasks("Build"), 0);
}

}  // namespace
}  // namespace vyk::quillon
