// The research table: its indexes, the type ids of the tree names and the finish-now price.

#include "data/core/TechGameData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "data/core/GameData.h"
#include "data/core/GlobalTypeGameData.h"

namespace vyk::quillon {
namespace {

data::TechLevelData Level(int32_t pId, int32_t pDuration, int32_t pPremium = 0) {
  data::TechLevelData level;
  level.LevelId = pId;
  level.DurationCost = pDuration;
  level.InstantPremiumCost = pPremium;
  return level;
}

data::TechData Tech(int32_t pId, std::string pName, int32_t pType, std::vector<data::TechLevelData> pLevels) {
  data::TechData tech;
  tech.TechId = pId;
  tech.TechName = std::move(pName);
  tech.TechType = pType;
  tech.Levels = std::move(pLevels);
  return tech;
}

// Mining (2 levels, the second listed twice), Walls (no levels), a later Mining row under a new
// name, and an absent row.
std::shared_ptr<const TechGameData> Table() {
  data::TechDataStorage storage;
  storage.techs.emplace();
  storage.techs->push_back(Tech(12, "Mining", 3, {Level(1, 60), Level(2, 120), Level(2, 999)}));
  storage.techs->push_back(Tech(30, "Walls", 2, {}));
  storage.techs->back()->Levels.reset();
  storage.techs->push_back(std::nullopt);
  storage.techs->push_back(Tech(12, "DeepMining", 3, {Level(1, 10), Level(5, 50)}));
  return TechGameData::Create(codec::EncodeTable(storage));
}

TEST(TechGameDataTest, LaterRowsReplaceEarlierOnes_AndMissesAnswerEmpty) {
  const auto table = Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->RowCount(), 3u) << "the absent row is skipped";
  ASSERT_NE(table->GetTech(12), nullptr);
  EXPECT_EQ(table->GetTech(12)->TechName, "DeepMining");
  EXPECT_EQ(table->GetTech("Mining"), nullptr) << "looked up over the id index";
  EXPECT_EQ(table->GetTech("Walls"), table->GetTech(30));
  ASSERT_NE(table->GetTechLevel(12, 5), nullptr);
  EXPECT_EQ(table->GetTechLevel(12, 5)->DurationCost, 50);
  EXPECT_EQ(table->GetTechLevel(12, 2), nullptr) << "the later row's levels only";
  EXPECT_EQ(table->GetTechOfType(3).size(), 2u);
  EXPECT_TRUE(table->GetTechOfType(7).empty());
  EXPECT_FALSE(table->Exists(99));
  EXPECT_EQ(table->GetTech(99), nullptr);
  EXPECT_EQ(table->GetTechLevel(99, 1), nullptr);
  EXPECT_EQ(table->GetTechLevel(30, 1), nullptr);

  struct Case {
    int32_t id, level;
    int32_t maxLevel;
    bool isMax;
  };
  for (const Case& c : {Case{12, 4, 5, false}, Case{12, 5, 5, true}, Case{12, 9, 5, true}, Case{30, 0, 0, true},
                        Case{99, 0, 0, true}, Case{99, -1, 0, false}}) {
    EXPECT_EQ(table->GetMaxLevel(c.id), c.maxLevel) << c.id;
    EXPECT_EQ(table->IsMaxTechLevel(c.id, c.level), c.isMax) << c.id << " at " << c.level;
  }
}

TEST(TechGameDataTest, TwoLevelsWithOneIdKeepTheLaterOne) {
  data::TechDataStorage storage;
  storage.techs.emplace();
  storage.techs->push_back(Tech(12, "Mining", 3, {Level(1, 60), Level(2, 120), Level(2, 999)}));
  const TechGameData table(storage);
  ASSERT_NE(table.GetTechLevel(12, 2), nullptr);
  EXPECT_EQ(table.GetTechLevel(12, 2)->DurationCost, 999);
}

TEST(TechGameDataTest, TreeNamesGiveTheirTypeIds_OtherNamesTheirHash) {
  EXPECT_EQ(TechGameData::GetTechIDFromName("Research_Combat"), 1);
  EXPECT_EQ(TechGameData::GetTechIDFromName("Research_Economy"), 3);
  EXPECT_EQ(TechGameData::GetTechIDFromName("Research_Commander"), 4);
  EXPECT_EQ(TechGameData::GetTechIDFromName("Headquarters"), -1110236352);
  EXPECT_THROW(TechGameData::GetTechIDFromName(""), std::exception);
}

TEST(TechGameDataTest, TheFinishNowPriceRoundsUpAndSaturates) {
  data::GlobalTypeGameDataStorage storage;
  storage.idByType.emplace("Resource", 1);
  storage.resourceIdByType.emplace("Gold", 5);
  const GlobalTypeGameData globalTypes(std::move(storage));
  struct Case {
    int32_t premium;
    float interpolant;
    std::vector<int64_t> amounts;
  };
  const float inf = std::numeric_limits<float>::infinity();
  for (const Case& c : {Case{1000, 0.25f, {250}}, Case{1000, 0.0001f, {1}}, Case{1000, 0.0f, {0}},
                        Case{0, 0.5f, {}}, Case{-5, 0.5f, {}}, Case{1000, std::nanf(""), {0}},
                        Case{1000, inf, {std::numeric_limits<int32_t>::max()}}}) {
    const auto costs = TechGameData::GetInProgressPremiumCosts(Level(1, 60, c.premium), c.interpolant, &globalTypes);
    std::vector<int64_t> amounts;
    for (const auto& cost : costs) {
      EXPECT_EQ(cost.Type, 1);
      EXPECT_EQ(cost.SubType, 5);
      amounts.push_back(cost.Amount);
    }
    EXPECT_EQ(amounts, c.amounts) << c.premium << " x " << c.interpolant;
  }
  EXPECT_TRUE(TechGameData::GetInProgressPremiumCosts(Level(1, 60, 1000), 0.5f, nullptr).empty());
}

TEST(TechGameDataTest, ADamagedFileFailsItsCreation) {
  EXPECT_THROW(TechGameData::Create(std::string("\x0a\xff\xff", 3)), GameDataLoadError);
}

TEST(TechTreeGameDataTest, TheFirstTreeOfATypeAnswers) {
  data::TechTreeDataStorage storage;
  for (const auto& [reference, type] : {std::pair{"Combat", 1}, std::pair{"Economy", 3}, std::pair{"Economy2", 3}}) {
    data::TechTreeData tree;
    tree.Reference = reference;
    tree.TechType = type;
    storage.techTrees.push_back(tree);
  }
  const auto table = TechTreeGameData::Create(codec::EncodeTable(storage));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetTechTrees().size(), 3u);
  ASSERT_NE(table->GetTechTreeDataType(3), nullptr);
  EXPECT_EQ(table->GetTechTreeDataType(3)->Reference, "Economy");
  EXPECT_EQ(table->GetTechTreeDataType(2), nullptr);
}

}  // namespace
}  // namespace vyk::quillon
