// The building level table's columns: level and power per level, and the boost columns shown by
// their display packages, with what changes from one level to the next; the research table's
// boost column gives the boost as its context data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/core/DisplayPackageGameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "records/TechDataStorage.h"
#include "screens/base/InfoLevelTable.h"
#include "screens/economy/research/TechLevelTable.h"

namespace vyk::quillon {
namespace {

using library::Value;

constexpr int32_t ATTACK = 11;
constexpr int32_t HIDDEN = 12;
constexpr int32_t DEFENCE = 13;

std::shared_ptr<const DisplayPackageGameData> Packages() {
  data::DisplayPackageDataStorage storage;
  const auto add = [&](int32_t pId, const char* pReference, const char* pShow) {
    data::DisplayPackageData package;
    package.contents["Reference"] = std::string(pReference);
    package.contents["LocNameReference"] = std::string(pReference) + "_NAME";
    if (pShow != nullptr) package.contents["ShowInInfoTable"] = std::string(pShow);
    storage.boostPackages.insert_or_assign(pId, package);
  };
  add(ATTACK, "attack", "YES");
  add(HIDDEN, "hidden", nullptr);
  add(DEFENCE, "defence", "yes");
  return std::make_shared<const DisplayPackageGameData>(std::move(storage));
}

// Three levels with power 10, 20, 30; attack only from the third level on; defence at levels 1
// and 2 with one value.
data::BuildingData Barracks() {
  data::BuildingData building;
  building.Type = 9;
  building.dataByLevel.emplace();
  for (int32_t level : {1, 2, 3}) {
    data::BuildingLevelData row;
    row.LevelID = level;
    row.Power = level * 10;
    std::vector<data::Boost> boosts;
    if (level < 3) boosts.emplace_back(DEFENCE, 5, 0.0F);
    boosts.emplace_back(HIDDEN, 1, 0.0F);
    if (level == 3) boosts.emplace_back(ATTACK, 0, 0.25F);
    row.boosts = boosts;
    building.dataByLevel->insert_or_assign(level, row);
  }
  return building;
}

const library::ValueDictionary& Cell(const InfoTableColumn& pColumn, size_t pIndex) { return *pColumn.Contents.at(pIndex).Context; }

TEST(InfoLevelTableTest, LevelAndPowerColumnsListEveryLevel) {
  engine::Engine engine;
  engine::GameObject* object = engine::GameObject::Create("Table");
  auto* level = object->AddComponent<InfoLevelColumn>();
  level->columnRef = "Level";
  auto* power = object->AddComponent<InfoPowerColumn>();
  power->columnRef = "Power";
  const auto levels = level->CalculateSingleColumn(2, Barracks());
  const auto powers = power->CalculateSingleColumn(2, Barracks());
  ASSERT_EQ(levels->Contents.size(), 3U);
  ASSERT_EQ(powers->Contents.size(), 3U);
  EXPECT_EQ(Cell(*levels, 2).at("Value"), Value(int32_t{3}));
  EXPECT_EQ(Cell(*powers, 1).at("Value"), Value(int32_t{20}));
  EXPECT_EQ(Cell(*powers, 1).at("ColumnRef"), Value(std::string("Power")));
  EXPECT_TRUE(powers->HasLevelDifferences());
}

TEST(InfoLevelTableTest, BoostColumnsFollowTheirPackagesAndMarkWhatChanges) {
  const data::BuildingData barracks = Barracks();
  std::vector<const std::vector<data::Boost>*> levels;
  const auto rows = barracks.GetLevelDataList();
  for (const auto& row : rows) levels.push_back(&*row.boosts);
  const auto columns = BoostColumns(levels, false, Packages());
  ASSERT_EQ(columns.size(), 2U) << "the package without ShowInInfoTable is not shown";
  EXPECT_EQ(columns[0]->Header->HeaderRef, "defence") << "in the order first met";
  EXPECT_EQ(columns[0]->Header->HeaderLoc, "defence_NAME");
  EXPECT_EQ(columns[1]->Header->HeaderRef, "attack") << "\"YES\" shows, in any case";
  const InfoTableColumn& defence = *columns[0];
  EXPECT_TRUE(defence.Contents[0].HasChange) << "first met";
  EXPECT_FALSE(defence.Contents[1].HasChange) << "the same values";
  EXPECT_TRUE(defence.Contents[2].HasChange) << "gone";
  EXPECT_TRUE(Cell(defence, 2).at("Boost").IsNull());
  const InfoTableColumn& attack = *columns[1];
  EXPECT_TRUE(Cell(attack, 0).at("Boost").IsNull());
  EXPECT_FALSE(attack.Contents[0].HasChange);
  EXPECT_FALSE(attack.Contents[1].HasChange);
  EXPECT_TRUE(attack.Contents[2].HasChange);
  const auto boost = Cell(attack, 2).at("Boost").AsDictionary();
  ASSERT_TRUE(boost);
  EXPECT_EQ(boost->at("percent"), Value(0.25F));
  EXPECT_FALSE(attack.Contents[2].ContextData.AsRecord<data::Boost>()) << "the building column gives no context data";

  const auto research = BoostColumns(levels, true, Packages());
  ASSERT_TRUE(research[1]->Contents[2].ContextData.AsRecord<data::Boost>());
  EXPECT_EQ(research[1]->Contents[2].ContextData.AsRecord<data::Boost>()->id, ATTACK);
}

}  // namespace
}  // namespace vyk::quillon
