// The commander table read from a small file; the effect loadout, projectile and initial data
// tables read from JSON text.
#include <gtest/gtest.h>

#include "codec/tables/TableCodec.h"
#include "data/core/CommanderGameData.h"
#include "data/core/FXLoadoutGameData.h"
#include "data/core/InitalGameData.h"
#include "data/core/ProjectileGameData.h"

namespace vyk::quillon {
namespace {

// Builds commander rows in memory and writes the other tables as JSON text, then checks what each
// Create accepts and what the look-ups return. Commander rows go through the encoder and back, so
// decoding is covered too. Look-ups by id or reference answer an absent key with null or a
// fallback value, while a duplicate key makes Create throw. Malformed JSON values are reported as
// JsonTableError.
data::CommanderData Level(int32_t pLevel, int32_t pXp) {
  data::CommanderData row;
  row.Level = pLevel;
  row.TotalXP = pXp;
  // Twice the level, so a test can predict the value: level 5 gives 10.
  row.TotalSkillPoints = pLevel * 2;
  return row;
}

// The names are derived from the id, which shows which row a look-up reached. No head shot icon is
// set.
data::CommanderAppearanceData Appearance(int32_t pId) {
  data::CommanderAppearanceData appearance;
  appearance.ID = pId;
  appearance.IconName = "icon_" + std::to_string(pId);
  appearance.ModelName = "model_" + std::to_string(pId);
  return appearance;
}

std::shared_ptr<const CommanderGameData> Commanders(std::vector<data::CommanderData> pLevels,
                                                    std::vector<data::CommanderAppearanceData> pAppearances) {
  data::CommanderGameDataStorage storage;
  storage.commanderData = std::move(pLevels);
  storage.commanderAppearanceData = std::move(pAppearances);
  return CommanderGameData::Create(codec::EncodeTable(storage));
}

TEST(CommanderGameDataTest, LevelsFromExperienceInAnyRowOrder) {
  // The same rows in ascending and descending order must give the same levels, so the look-up may
  // not rely on the order in the file.
  for (const auto& rows : {std::vector<data::CommanderData>{Level(1, 0), Level(2, 100), Level(3, 250)},
                           std::vector<data::CommanderData>{Level(3, 250), Level(2, 100), Level(1, 0)}}) {
    const auto table = Commanders(rows, {});
    EXPECT_EQ(table->GetLevelFromExpValue(0), 1);
    // A level begins exactly at its TotalXP: 99 is still level 1 and 100 is level 2. Experience
    // beyond the last row stays at the highest level.
    EXPECT_EQ(table->GetLevelFromExpValue(99), 1);
    EXPECT_EQ(table->GetLevelFromExpValue(100), 2);
    EXPECT_EQ(table->GetLevelFromExpValue(1000), 3);
  }
  // With a single row at 50 experience, a lower value falls back to level 1 even though the table
  // has no such row.
  const auto late = Commanders({Level(5, 50)}, {});
  EXPECT_EQ(late->GetLevelFromExpValue(-10), 1) << "below every row";
  EXPECT_EQ(late->GetExperienceForLevel(5), 50);
  // An unknown level gives -1, because 0 is a real threshold, as for level 1 above. Skill points
  // use 0 instead.
  EXPECT_EQ(late->GetExperienceForLevel(4), -1);
  EXPECT_EQ(late->GetTotalSkillPointsFromLevel(5), 10);
  EXPECT_EQ(late->GetTotalSkillPointsFromLevel(4), 0);
}

TEST(CommanderGameDataTest, AppearancesHiddenAndAbsent) {
  // The row with id -1 is left out of the list, and the others keep their order.
  const auto table = Commanders({}, {Appearance(1), Appearance(-1), Appearance(2)});
  const auto listed = table->GetAppearanceDataList();
  ASSERT_EQ(listed.size(), 2U);
  EXPECT_EQ(listed[0].ID, 1);
  EXPECT_EQ(listed[1].ID, 2);
  EXPECT_EQ(table->GetModelNameForCommander(-1), "model_-1") << "hidden from the list, found by id";
  EXPECT_TRUE(table->HasAppearanceForCommander(-1));
  EXPECT_EQ(table->GetIconNameForCommander(7), "");
  EXPECT_EQ(table->GetHeadShotIconNameForCommander(1), "") << "an appearance without a head shot";
  EXPECT_EQ(table->GetAppearanceForCommander(7), nullptr);
  // Two appearances with one id would make look-ups ambiguous, so the table is refused.
  EXPECT_THROW(Commanders({}, {Appearance(1), Appearance(1)}), CommanderDataError);
}

TEST(FXLoadoutGameDataTest, LoadoutsByReferenceWithTheirEntriesInOrder) {
  const auto table = FXLoadoutGameData::Create(R"({"fxLoadout": [
      {"reference": "tank", "fXList": [
          {"eventName": "fire", "sfx": "boom", "vfx": "flash", "boneName": "barrel", "parent": true, "vfxRequireTag": "hd"},
          {"eventName": "fire", "ui": "shake"}]},
      null,
      {"reference": "jeep"}]})");
  const auto* tank = table->GetFXLoadout("tank");
  ASSERT_NE(tank, nullptr);
  // Both entries have the event name "fire" and both are kept: an event may trigger several
  // effects. The null between the loadouts does not stop the reading.
  ASSERT_EQ(tank->FXList->size(), 2U);
  EXPECT_EQ((*tank->FXList)[0].boneName, "barrel");
  EXPECT_TRUE((*tank->FXList)[0].parent);
  EXPECT_EQ((*tank->FXList)[0].vfxRequireTag, "hd");
  EXPECT_EQ((*tank->FXList)[1].ui, "shake");
  // A missing "parent" reads as false.
  EXPECT_FALSE((*tank->FXList)[1].parent);
  // A loadout without a list is still found, and its list stays unset, so callers must check it
  // before use.
  EXPECT_EQ(table->GetFXLoadout("jeep")->FXList, std::nullopt);
  EXPECT_EQ(table->GetFXLoadout("Tank"), nullptr);
  EXPECT_THROW(FXLoadoutGameData::Create(R"({"fxLoadout": [{"reference": "a"}, {"reference": "a"}]})"), JsonTableError);
  // A string where a boolean is expected is refused, not converted.
  EXPECT_THROW(FXLoadoutGameData::Create(R"({"fxLoadout": [{"fXList": [{"parent": "yes"}]}]})"), JsonTableError);
}

TEST(ProjectileGameDataTest, ProjectilesByReference) {
  const auto table = ProjectileGameData::Create(
      R"({"projectiles": [{"reference": "shell", "movementTemplate": "shell_fly", "explosiveForce": 12.5}]})");
  ASSERT_NE(table->GetProjectileFromReference("shell"), nullptr);
  EXPECT_EQ(table->GetProjectileFromReference("shell")->MovementTemplate, "shell_fly");
  // 12.5 has an exact float form, so plain equality is enough.
  EXPECT_EQ(table->GetProjectileFromReference("shell")->ExplosiveForce, 12.5F);
  EXPECT_EQ(table->GetProjectileFromReference("rocket"), nullptr);
  EXPECT_THROW(ProjectileGameData::Create(R"({"projectiles": [{"reference": "a"}, {"reference": "a"}]})"), JsonTableError);
  EXPECT_THROW(ProjectileGameData::Create(R"({"projectiles": [{"explosiveForce": "strong"}]})"), JsonTableError);
}

TEST(InitalGameDataTest, ReadsAnObjectAndRefusesOtherText) {
  // Unknown keys are accepted; the text only has to be a JSON object.
  EXPECT_NE(InitalGameData::Create(R"({"anything": [1, 2]})"), nullptr);
  EXPECT_THROW(InitalGameData::Create("[]"), JsonTableError);
  // Two hundred opening brackets, nested and never closed, must end in the ordinary table error.
  EXPECT_THROW(InitalGameData::Create(std::string(200, '[')), JsonTableError);
  const data::InitalBuildingData building{100, 3, 12};
  EXPECT_EQ(building.SlotId, 12);
}

}  // namespace
}  // namespace vyk::quillon
