// What a fresh game data record holds: the table readers add to collections a
// fresh record already has and create the ones it leaves absent, so the
// loaders see "absent" and "empty" exactly as the files say. These are the
// starting states the readers and the loaders rely on.
#include <gtest/gtest.h>

#include "records/AchievementGameDataStorage.h"
#include "records/AllianceGameDataStorage.h"
#include "records/BattleGameDataStorage.h"
#include "records/BuildingDataStorage.h"
#include "records/GameText.h"
#include "records/ItemGameDataStorage.h"
#include "records/MapTileGameDataStorage.h"
#include "records/MercenariesData.h"
#include "records/Requirement.h"
#include "records/SkillDataRoot.h"

namespace vyk::quillon::data {
namespace {

TEST(FreshRecords, CollectionsTheConstructorsCreate) {
  EXPECT_TRUE(AllianceResearchLevelData{}.costTargets.empty());
  EXPECT_TRUE(EffectData{}.actions.empty());
  EXPECT_TRUE(MercenaryData{}.gearSlots.empty());
  EXPECT_TRUE(MercenarySkillData{}.unlockCost.empty());
  EXPECT_TRUE(MapTileGameDataStorage{}.resourceTileList.empty());
  // A boostable number's text is present and empty, its id list empty.
  BoostableLong number;
  EXPECT_EQ(number.BoostableBy, "");
  EXPECT_TRUE(number.boostIds.empty());
}

TEST(FreshRecords, CollectionsAndRecordsLeftAbsent) {
  EXPECT_FALSE(AchievementData{}.rewards.has_value());
  EXPECT_FALSE(AllianceGameDataStorage{}.allianceBannerData.has_value());
  EXPECT_FALSE(RankNameStyleData{}.rankIdToTextId.has_value());
  EXPECT_FALSE(BattleGameDataStorage{}.fxLoadout.has_value());
  EXPECT_FALSE(FXLoadoutData{}.FXList.has_value());
  EXPECT_FALSE(BuildingData{}.dataByLevel.has_value());
  EXPECT_FALSE(BuildingLevelData{}.boosts.has_value());
  EXPECT_FALSE(GameText::GameTextDataStorage{}.TextData.has_value());
  EXPECT_FALSE(ItemGameDataStorage{}.items.has_value());
  EXPECT_FALSE(SkillData{}.effects.has_value());
  EXPECT_EQ(BoostableObtainable{}.Amount, nullptr);
  EXPECT_EQ(MapTileGameDataStorage{}.MarchingArmyTile, nullptr);
  EXPECT_FALSE(AchievementData{}.Reference.has_value());
}

TEST(FreshRecords, SpecialInitialValues) {
  // The resource type's "none" is -1 in a fresh record as on the wire.
  EXPECT_EQ(requirement::Resource{}.ResourceType, -1);
  EXPECT_EQ(PlayerItemData{}.DataValueType, ItemValueType::Consumable);
  PlayerItemData item;
  item.useCaseType = 55;
  EXPECT_EQ(item.UseCase(), ItemUseCase::RealmTransfer);
  EXPECT_EQ(static_cast<int32_t>(UnitRole::VehicleAssault | UnitRole::TrapGeneric), 129);
}

}  // namespace
}  // namespace vyk::quillon::data
