// The sample world's battle, objective, goal, commander and hero tables as the CTest fixture
// imported them: decoded with the game's codec and compared with the records their rows must
// give, and the JSON views (protoc reads them in SampleWorldImportTest). Ids are reference hashes
// computed with python3.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "codec/tables/TableCodec.h"
#include "data/core/QuestGameData.h"
#include "records/ConditionDataStorage.h"
#include "records/SkillDataRoot.h"
#include "tests/tools/import/ImportTestSupport.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using namespace quillon::data;

const fs::path kOut = fs::path(VYK_SAMPLE_WORLD_OUT);

constexpr int32_t kCurrency = 1052799369;
constexpr int32_t kGems = 2126316782;
constexpr int32_t kGold = -936017180;
constexpr int32_t kCoin = 4;
constexpr int32_t kScrap = 6;
constexpr int32_t kFood = 0;
constexpr int32_t kInventoryItem = 0;
constexpr int32_t kMercenaryIntel = 3;
constexpr int32_t kAchFirstFarm = 1486528545;
constexpr int32_t kAchTrainer = -55602668;
constexpr int32_t kRecUpgradeFarm = -1270472709;
constexpr int32_t kRecTrain = 1442107574;
constexpr int32_t kScout = 703359773;
constexpr int32_t kBrute = 990985751;
constexpr int32_t kHeroProg = 1655290883;
constexpr int32_t kGearProg = 45904382;
constexpr int32_t kWeapon = 2090366532;
constexpr int32_t kArmor = -676220962;
constexpr int32_t kAttack = 610440218;
constexpr int32_t kCrit = 199862221;
constexpr int32_t kArmour = 645700522;
constexpr int32_t kBarrage = 369943847;
constexpr int32_t kEvade = 758344771;
constexpr int32_t kSmash = -1494517147;
constexpr int32_t kIronHelmet = 348162061;
constexpr int32_t kSteelBoots = -1493607218;
constexpr int32_t kSparePlate = -1235088989;
constexpr int32_t kGoldRing = 1165175446;
constexpr int32_t kCannon = -236408293;
constexpr int32_t kPlating = 1130910684;
constexpr int32_t kScrapMetal = -1250133173;
constexpr int32_t kOldGear = 288943311;
constexpr int32_t kPlatingProg = 727930491;
constexpr int32_t kBastion = 969847629;

template <class T>
T Decoded(const std::string& pFile) {
  auto decoded = codec::DecodeTable<T>(ReadFile(kOut / "game_data" / pFile));
  if (!decoded) throw std::runtime_error(pFile + ": " + decoded.error().message);
  return std::move(decoded.value());
}

nlohmann::ordered_json View(const std::string& pFile) { return nlohmann::ordered_json::parse(ReadFile(kOut / "json" / pFile)); }

TEST(SampleWorldGoals, ObjectivesWithATwoPartSetAndTelemetryPaths) {
  const auto storage = Decoded<ObjectiveGameDataStorage>("Objectives.bytes");
  ASSERT_EQ(storage.objectivesByName.size(), 3u);
  // The local server's sample player holds a daily objective of this reference.
  EXPECT_EQ(storage.objectivesByName.at("obj_collect_food")->objectives,
            (std::vector<Objective>{{"obj_collect_food", "GatherResource", "GiftReady", 5000, "Absolute", 1.0F}}));
  const ObjectiveData& farm = *storage.objectivesByName.at("UpgradeFarm");
  EXPECT_EQ(farm.objectives, (std::vector<Objective>{
                                 {"UpgradeFarm", "UpgradeBuilding", "GiftReady", 2, "Absolute", 1.0F},
                                 {"UpgradeFarm", "GatherResource", "VipOrRich", 1, "Compound", 110.0F * 0.01F}}));
  EXPECT_EQ(storage.objectivesByName.at("TrainUnits")->objectives[0].TargetScaleValue, 2.0F);
  EXPECT_EQ(std::vector<std::string>(storage.trackedEvents.begin(), storage.trackedEvents.end()),
            (std::vector<std::string>{"building_upgraded", "unit_trained"}));
  const SimpleTelemetryEvent& upgraded = *storage.simpleTelemetryByEvent.at("building_upgraded");
  EXPECT_EQ(upgraded.canBeRoot, 1);
  EXPECT_EQ(upgraded.ValueKey, "level");
  // Both unit_trained rows share the node (kind, Harvester); the second goes one deeper.
  const SimpleTelemetryEvent& trained = *storage.simpleTelemetryByEvent.at("unit_trained");
  EXPECT_EQ(trained.canBeRoot, 0);
  ASSERT_EQ(trained.SubEvents.size(), 1u);
  const SimpleTelemetryEvent& kind = trained.SubEvents[0];
  EXPECT_EQ(kind.Key, "kind");
  EXPECT_EQ(kind.KeyType, "Harvester");
  EXPECT_EQ(kind.canBeRoot, 1);
  EXPECT_EQ(kind.arbitraryNameOverride, "trained_by_kind");
  ASSERT_EQ(kind.SubEvents.size(), 1u);
  EXPECT_EQ(kind.SubEvents[0].Key, "speed");
  EXPECT_EQ(kind.SubEvents[0].arbitraryNameOverride, "trained_fast");
  EXPECT_EQ(storage.userDataEvents, (std::vector<UserDataTelemetryEvent>{{"Farm upgrades", "UpgradeFarm", "level"}}));
}

TEST(SampleWorldGoals, AchievementsAndRecommendedActions) {
  const auto achievements = Decoded<AchievementGameDataStorage>("Achievements.bytes");
  ASSERT_EQ(achievements.achievementById.size(), 2u);
  const AchievementData& first = *achievements.achievementById.at(kAchFirstFarm);
  EXPECT_EQ(first.Reference, "Ach_FirstFarm");
  EXPECT_EQ(first.Id, kAchFirstFarm);
  EXPECT_EQ(first.ObjectiveRef, "UpgradeFarm");
  EXPECT_EQ(first.SkipConditionRef, "GiftReady");
  EXPECT_EQ(first.SocialRef, "social_first_farm");
  // Its reward rows are not adjacent: row order.
  EXPECT_EQ(*first.rewards, (std::vector<Obtainable>{{kCurrency, kGems, 50}, {1, kCoin, 250}}));
  EXPECT_EQ(achievements.achievementById.at(kAchTrainer)->SocialRef, "");
  EXPECT_EQ(*achievements.achievementById.at(kAchTrainer)->rewards, (std::vector<Obtainable>{{1, kScrap, 100}}));

  const auto recommended = Decoded<RecommendedGameDataStorage>("Recommended.bytes");
  ASSERT_EQ(recommended.nextActions.size(), 2u);
  EXPECT_EQ(recommended.nextActions[0].Reference, "Rec_UpgradeFarm");
  EXPECT_EQ(recommended.nextActions[0].Id, kRecUpgradeFarm);
  ASSERT_EQ(recommended.nextActions[0].rewards->size(), 2u);
  EXPECT_EQ((*recommended.nextActions[0].rewards)[0], (Obtainable{1, kFood, 500}));
  EXPECT_EQ((*recommended.nextActions[0].rewards)[1].Type, kInventoryItem);
  EXPECT_EQ(recommended.nextActions[1].Id, kRecTrain);
  EXPECT_EQ(*recommended.nextActions[1].rewards, (std::vector<Obtainable>{{kCurrency, kGold, 10}}));

  // The report of the code the goals need: a JSON member, never part of the .bytes.
  // The objective conditions come first, then the skip conditions (the actions' headquarters level).
  const nlohmann::ordered_json achievementCode = nlohmann::ordered_json::parse(R"j({
    "ObjectiveTypes": ["UpgradeBuilding", "GatherResource", "Manufacture"],
    "ConditionTypes": {"None": [], "VipLevel": [], "ResourceAmount": ["Food"]}})j");
  nlohmann::ordered_json recommendedCode = achievementCode;
  recommendedCode["ConditionTypes"]["BuildingLevel"] = nlohmann::ordered_json::array({"Headquarters"});
  for (const char* view : {"Achievements.json", "Recommended.json"}) {
    const auto json = View(view);
    EXPECT_EQ(json.at("codeRequired"), std::string(view) == "Achievements.json" ? achievementCode : recommendedCode) << view;
    EXPECT_EQ(json.items().begin().key(), std::string(view) == "Achievements.json" ? "achievementById" : "nextActions");
  }
  EXPECT_EQ(ReadFile(kOut / "game_data" / "Achievements.bytes").find("ObjectiveTypes"), std::string::npos);
}

TEST(SampleWorldHeroes, BattleAndCommander) {
  const auto battle = Decoded<BattleGameDataStorage>("BattleData.bytes");
  ASSERT_EQ(battle.fxLoadout->size(), 5u);
  const FXLoadoutData& tank = (*battle.fxLoadout)[0];
  EXPECT_EQ(tank.Reference, "Tank");
  ASSERT_EQ(tank.FXList->size(), 2u);
  EXPECT_TRUE((*tank.FXList)[0].parent);
  EXPECT_EQ((*tank.FXList)[1].eventName, "Hit");
  EXPECT_EQ((*tank.FXList)[1].modelVFX, "model_spark");
  EXPECT_EQ((*battle.fxLoadout)[1].Reference, "Harvester");
  // The burning status's loadout: its model effect is the edge look the replay's vehicles show.
  const FXLoadoutData& burning = (*battle.fxLoadout)[2];
  EXPECT_EQ(burning.Reference, "Burning");
  ASSERT_EQ(burning.FXList->size(), 1u);
  EXPECT_EQ((*burning.FXList)[0].modelVFX, "BurnEdge");
  // A battlefield vehicle's loadout: its movement, its hits and its deaths, in row order.
  const FXLoadoutData& vehicle = (*battle.fxLoadout)[3];
  EXPECT_EQ(vehicle.Reference, "Vehicle");
  const char* events[][2] = {{"startMovement", ""},
                             {"onHit", "vfx_sparks"},
                             {"onDeathIdle", "vfx_smoke"},
                             {"onDeathExplosion", "vfx_explosion_small"},
                             {"onFinalDeathExplosion", "vfx_explosion_big"}};
  ASSERT_EQ(vehicle.FXList->size(), std::size(events));
  for (size_t i = 0; i < std::size(events); ++i) {
    EXPECT_EQ((*vehicle.FXList)[i].eventName, events[i][0]) << i;
    EXPECT_EQ((*vehicle.FXList)[i].vfx, events[i][1]) << i;
  }
  // The loadout the "Burn" skill effect plays where it lands.
  const FXLoadoutData& scorch = (*battle.fxLoadout)[4];
  EXPECT_EQ(scorch.Reference, "Scorch");
  ASSERT_EQ(scorch.FXList->size(), 1u);
  EXPECT_EQ((*scorch.FXList)[0].sfx, "sfx_hit");
  EXPECT_EQ((*scorch.FXList)[0].vfx, "vfx_hit");
  const auto packages = Decoded<DisplayPackageDataStorage>("DisplayPackages.bytes");
  const auto burn = packages.generalPackages.find(1595856153);  // the id of "Burn" (python3)
  ASSERT_NE(burn, packages.generalPackages.end());
  ASSERT_TRUE(burn->second);
  EXPECT_EQ(burn->second->contents.at("FXLoadoutReference"), "Burning");
  // Its action flies the "Firebolt" projectile, lands with the "Scorch" loadout and shows its number.
  EXPECT_EQ(burn->second->contents.at("ProjectileReference"), "Firebolt");
  EXPECT_EQ(burn->second->contents.at("TargetActionFXLoadReference"), "Scorch");
  EXPECT_EQ(burn->second->contents.at("KickerColor"), "Orange");
  // An idle-march option: its reward tree and the conditions of its tiers, in time order.
  const auto idle = packages.generalPackages.find(-1613697715);  // the id of "IdleScout" (python3)
  ASSERT_NE(idle, packages.generalPackages.end());
  ASSERT_TRUE(idle->second);
  EXPECT_EQ(idle->second->contents.at("Rewards"), "HarvestGift");
  EXPECT_EQ(idle->second->contents.at("Times"), "IdleTime1h,IdleTime4h");
  EXPECT_EQ(idle->second->contents.at("ObtainableReference"), "IdleScout") << "the option names itself";
  EXPECT_FALSE(idle->second->contents.contains("Duration")) << "an empty cell is no entry";
  // The squads' emblems (global type 12) and the combat categories' packages.
  const auto emblems = packages.obtainablePackages.find(12);
  ASSERT_NE(emblems, packages.obtainablePackages.end());
  ASSERT_TRUE(emblems->second);
  const auto wolf = emblems->second->find(1682303996);  // the id of "Emblem_Wolf" (python3)
  ASSERT_NE(wolf, emblems->second->end());
  ASSERT_TRUE(wolf->second);
  EXPECT_EQ(wolf->second->contents.at("Icon"), "icon_emblem_wolf");
  // The emblem the client gives the squad it makes for the player's first mercenaries (its id
  // 1089638453, the hash of "Emblem_Default_2206413564"), which the defence window shows.
  const auto standard = emblems->second->find(1089638453);
  ASSERT_NE(standard, emblems->second->end());
  ASSERT_TRUE(standard->second);
  EXPECT_EQ(standard->second->contents.at("Icon"), "icon_emblem_default");
  const auto infantry = packages.generalPackages.find(-945200532);  // the id of "Infantry" (python3)
  ASSERT_NE(infantry, packages.generalPackages.end());
  ASSERT_TRUE(infantry->second);
  EXPECT_EQ(infantry->second->contents.at("Icon"), "icon_category_infantry");
  ASSERT_EQ(battle.projectiles->size(), 4u);
  EXPECT_EQ((*battle.projectiles)[0].ExplosiveForce, 2.5F);
  EXPECT_FALSE(fs::exists(kOut / "json" / "BattleData.json"));

  // The loadout view holds five columns: the others are left out.
  EXPECT_EQ(View("FXLoadoutData.json").at("fxLoadout")[0].at("FXList")[1],
            nlohmann::ordered_json::parse(R"j({"eventName": "Hit", "sfx": "sfx_hit", "vfx": "vfx_hit", "boneName": "",
                                      "loadCondition": "HasArmour", "parent": false})j"));
  EXPECT_EQ(View("ProjectileData.json"),
            nlohmann::ordered_json::parse(R"j({"projectiles": [
              {"Reference": "Shell", "MovementTemplate": "Ballistic", "ExplosiveForce": 2.5},
              {"Reference": "Rocket", "MovementTemplate": "Homing", "ExplosiveForce": 10.0},
              {"Reference": "Firebolt", "MovementTemplate": "Homing", "ExplosiveForce": 1.0},
              {"Reference": "localTargetSkill", "MovementTemplate": "Homing", "ExplosiveForce": 0.0}]})j"));

  const auto commander = Decoded<CommanderGameDataStorage>("CommanderData.bytes");
  ASSERT_EQ(commander.commanderData->size(), 3u) << "the row without a level is skipped";
  EXPECT_EQ((*commander.commanderData)[2].Level, 3);
  EXPECT_EQ((*commander.commanderData)[2].TotalSkillPoints, 4);
  EXPECT_EQ((*commander.commanderData)[2].TotalXP, 350);
  EXPECT_EQ((*commander.commanderData)[2].TotalMight, 45);
  ASSERT_EQ(commander.commanderAppearanceData->size(), 2u);
  EXPECT_EQ((*commander.commanderAppearanceData)[0].BattleReplayImageName, "replay_general");
  EXPECT_EQ((*commander.commanderAppearanceData)[1].InitialName, "loc_commander_scout");
}

TEST(SampleWorldHeroes, EquipmentAndRetirementViews) {
  EXPECT_EQ(View("EquipmentData.json").at("equipmentData").size(), 3u) << "the row without an id makes no record";
  EXPECT_EQ(View("EquipmentData.json").at("equipmentData")[2],
            nlohmann::ordered_json::parse(R"j({"ID": 103, "DebugName": "Gold_Ring", "Level": 3, "CoinValue": 400,
                                      "NameTextID": "loc_eq_ring", "DescriptionTextID": "loc_eq_ring_desc"})j"));
  const auto retire = View("RetireHeroData.json");
  EXPECT_EQ(retire.at("retireHeroData")[2],
            nlohmann::ordered_json::parse(R"j({"Rarity": 3, "StarRank": 5, "Formula": "(CommonGear and RareGear) mul (1<>3)"})j"));
  // Members in row order, the one without an id included; ids are name hashes.
  EXPECT_EQ(retire.at("equipmentGroups"),
            nlohmann::ordered_json({{"CommonGear", {kIronHelmet, kSteelBoots, kSparePlate}}, {"RareGear", {kGoldRing}}}));
}

TEST(SampleWorldHeroes, GearAndMercenaries) {
  const auto gear = Decoded<GearGameDataStorage>("Gear.bytes");
  const auto& levels = *gear.levelDataByReference.at(kGearProg);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels.at(2)->condition, "FarmLevel2");
  EXPECT_EQ(levels.at(3)->expForNextLevel, 600);
  ASSERT_EQ(gear.gear.size(), 2u);
  const GearData& cannon = *gear.gear[0];
  EXPECT_EQ(cannon.properties, (std::vector<int32_t>{kAttack, kCrit}));
  EXPECT_EQ(cannon.skillIds, (std::vector<int32_t>{kBarrage}));
  // The cannon's skill has a description, which the gear upgrade window shows for the level a
  // piece would reach.
  const auto skills = Decoded<SkillDataRoot>("Skills.bytes");
  ASSERT_TRUE(skills.skillsById.at(kBarrage)->DisplayPackage.has_value());
  EXPECT_EQ(skills.skillsById.at(kBarrage)->DisplayPackage->Get("LocDescriptionReference"), "loc_skill_barrage_desc");
  EXPECT_EQ(cannon.GearSlotId, kWeapon);
  EXPECT_EQ(cannon.ProgressionId, kGearProg);
  EXPECT_EQ(cannon.DisplayPackage->Get("Icon"), "icon_cannon");
  ASSERT_TRUE(gear.gear[1]->DisplayPackage.has_value()) << "the plating's name and icon";
  EXPECT_EQ(gear.gear[1]->DisplayPackage->Get("LocNameReference"), "loc_gear_plating");
  EXPECT_EQ(gear.gear[1]->DisplayPackage->Get("Icon"), "icon_armor");
  EXPECT_EQ(gear.gear[1]->properties, (std::vector<int32_t>{kArmour})) << "Property2 is empty: Property3 is not read";
  ASSERT_EQ(gear.junk.size(), 2u);
  EXPECT_EQ(gear.junk[1]->Experience, 5000000000);
  EXPECT_EQ(gear.propertyComboBonuses[0].Multiplier, 1.1F);
  EXPECT_EQ(gear.propertyComboBonuses[1].Multiplier, 1.5F);
  EXPECT_EQ(gear.slotDisplayPackageById.at(kArmor)->Get("Icon"), "icon_slot_armor");

  const auto mercenaries = Decoded<MercenariesData>("Mercenaries.bytes");
  const auto& heroLevels = *mercenaries.levelDataByProgressionId.at(kHeroProg);
  ASSERT_EQ(heroLevels.size(), 2u);
  EXPECT_EQ(heroLevels.at(2)->expForNextLevel, 300) << "the first row of a level wins";
  ASSERT_EQ(mercenaries.mercenaries.size(), 7u);
  const MercenaryData& scout = mercenaries.mercenaries[0];
  EXPECT_EQ(scout.Id, kScout);
  EXPECT_EQ(scout.VehicleRole, 2);
  EXPECT_EQ(scout.PreferredPosition, 0);
  EXPECT_EQ(scout.TargetPosition, 2);
  EXPECT_EQ(scout.DefaultGearTree, "CommonLoot");
  EXPECT_EQ(scout.Acquisition->requiredIntel, 10);
  EXPECT_EQ(scout.gearSlots[1].SlotId, kArmor);
  ASSERT_EQ(scout.skillData.size(), 2u);
  EXPECT_EQ(scout.skillData[1].SkillId, kEvade);
  // "Relative" is the mercenary the skill belongs to; 2^24 + 1 stays exact.
  EXPECT_EQ(scout.skillData[0].unlockCost,
            (std::vector<Obtainable>{{kMercenaryIntel, kScout, 16777217}, {1, kFood, 500}}));
  const MercenaryData& brute = mercenaries.mercenaries[1];
  EXPECT_EQ(brute.skillData[0].SkillId, kSmash) << "each skill has one mercenary";
  EXPECT_EQ(brute.skillData[0].unlockCost[0], (Obtainable{kMercenaryIntel, kBrute, 16777217}));
  EXPECT_EQ(brute.TargetPosition, 3);
  EXPECT_FALSE(brute.DefaultGearTree.has_value());
  // The sample raid's attacker (tools/localserver/BattleReportScript.cpp) is mercenary 5: the
  // reference's hash, a recon vehicle that casts its own skill "Firestorm" from level 1.
  const MercenaryData& raider = mercenaries.mercenaries[3];
  EXPECT_EQ(raider.Id, 5);
  EXPECT_EQ(raider.VehicleRole, 2);
  ASSERT_EQ(raider.skillData.size(), 1u);
  EXPECT_EQ(raider.skillData[0].SkillId, -1130868098) << "the hash of \"Firestorm\"";
  EXPECT_EQ(raider.skillData[0].LevelUnlocked, 1);
  EXPECT_TRUE(raider.skillData[0].unlockCost.empty());
  // The sample battles' other side fields mercenary 6: the row "Wardenk8afe3", a heavy vehicle
  // with no skills of its own.
  const MercenaryData& warden = mercenaries.mercenaries[4];
  EXPECT_EQ(warden.Id, 6);
  EXPECT_EQ(warden.Reference, "Wardenk8afe3");
  EXPECT_EQ(warden.ProgressionId, kHeroProg);
  EXPECT_TRUE(warden.skillData.empty());
  // The player's two further mercenaries beside the Scout, an assault and a strike vehicle with
  // the Scout's gear tree and no skills of their own (a skill has one mercenary).
  struct Squaddie {
    size_t index;
    const char* reference;
    int32_t id;  // the reference's hash
    int32_t role;
  };
  for (const Squaddie& expected : {Squaddie{5, "Ranger", 262988634, 1}, Squaddie{6, "Gunner", 2084113690, 4}}) {
    const MercenaryData& mercenary = mercenaries.mercenaries[expected.index];
    SCOPED_TRACE(expected.reference);
    EXPECT_EQ(mercenary.Reference, expected.reference);
    EXPECT_EQ(mercenary.Id, expected.id);
    EXPECT_EQ(mercenary.VehicleRole, expected.role);
    EXPECT_EQ(mercenary.DefaultGearTree, "CommonLoot");
    EXPECT_TRUE(mercenary.skillData.empty());
  }
  ASSERT_EQ(mercenaries.partyData.at("BanditParty")->members.size(), 2u);
  EXPECT_EQ(mercenaries.partyData.at("BanditParty")->members[0].GearLevelModifier, -1);
  // Both of the bandits' lines draw their members from the mercenary tree, at troop tiers 2 and 3.
  for (size_t i = 0; i < 2; ++i) {
    const auto& member = mercenaries.partyData.at("BanditParty")->members[i];
    EXPECT_EQ(member.MercenaryTree, "BanditMercs") << i;
    EXPECT_EQ(member.TroopTier, static_cast<int32_t>(2 + i)) << i;
  }
}

// What the hero screens and the gear upgrade need of the sample world: the local server serves the
// player document's pieces as "Cannon" (worn, level 2) and "Plating" (level 1) with the junk
// "ScrapMetal" and "OldGear" and the turret "Bastion" (tools/localserver/SampleWorld.cpp).
TEST(SampleWorldHeroes, GearCombinationsTiersAndLevelConditions) {
  const auto gear = Decoded<GearGameDataStorage>("Gear.bytes");
  ASSERT_EQ(gear.gear.size(), 2u);
  EXPECT_EQ(gear.gear[0]->Id, kCannon);
  EXPECT_EQ(gear.gear[1]->Id, kPlating);
  ASSERT_EQ(gear.junk.size(), 2u);
  EXPECT_EQ(gear.junk[0]->Id, kScrapMetal);
  EXPECT_EQ(gear.junk[0]->properties, (std::vector<int32_t>{kArmour}));
  EXPECT_EQ(gear.junk[1]->Id, kOldGear);
  // The combinations in row order: the cannon's own, the plating's own, and one that neither the
  // cannon (Attack, Crit) nor the scrap (Armour) completes alone but the two together do.
  struct Combo {
    std::vector<int32_t> properties;
    int32_t bonus;
  };
  const Combo combos[] = {{{kAttack, kCrit}, 10}, {{kArmour}, 5}, {{kCrit, kArmour}, 15}};
  ASSERT_EQ(gear.propertyCombos.size(), std::size(combos));
  for (size_t i = 0; i < std::size(combos); ++i) {
    EXPECT_EQ(gear.propertyCombos[i]->properties, combos[i].properties) << i;
    EXPECT_EQ(gear.propertyCombos[i]->BonusPercentAdded, combos[i].bonus) << i;
  }
  // Three bonus tiers: the cannon fed scrap sums 30 %, past the first two and short of the third.
  ASSERT_EQ(gear.propertyComboBonuses.size(), 3u);
  const std::pair<int32_t, float> tiers[] = {{10, 1.1F}, {20, 1.5F}, {40, 2.0F}};
  for (size_t i = 0; i < std::size(tiers); ++i) {
    EXPECT_EQ(gear.propertyComboBonuses[i].BonusPercent, tiers[i].first) << i;
    EXPECT_EQ(gear.propertyComboBonuses[i].Multiplier, tiers[i].second) << i;
  }
  // The plating's progression asks for headquarters level 10 at level 1 (the sample base's is 5).
  EXPECT_EQ(gear.gear[1]->ProgressionId, kPlatingProg);
  const auto& plating = *gear.levelDataByReference.at(kPlatingProg);
  ASSERT_EQ(plating.size(), 2u);
  EXPECT_EQ(plating.at(1)->condition, "HQLevel10");
  EXPECT_EQ(plating.at(1)->expForNextLevel, 100);
  EXPECT_EQ(plating.at(2)->condition, "");
  EXPECT_EQ(plating.at(2)->expForNextLevel, 200);

  const auto conditions = Decoded<ConditionDataStorage>("Conditions.bytes");
  const auto& locked = *conditions.conditionsByRef.at("HQLevel10");
  ASSERT_TRUE(locked.conditions.has_value());
  ASSERT_EQ(locked.conditions->size(), 1u);
  const Condition& headquarters = (*locked.conditions)[0];
  EXPECT_EQ(headquarters.Type, "BuildingLevel");
  EXPECT_EQ(headquarters.SubType, "Headquarters");
  EXPECT_EQ(headquarters.ValueOperation, "GreaterThanOrEqual");
  EXPECT_EQ(headquarters.Value, 10.0F);
  EXPECT_EQ(locked.DisplayPackage->Get("LocNameReference"), "loc_hq_level_10");
  // The upgrade window's locked junk slots name "junkConsume" and the junk limit (3).
  EXPECT_TRUE(conditions.conditionsByRef.contains("junkConsume3"));
}

// The mercenaries' tribes and the base's turret: display package entries of the mercenary rows.
TEST(SampleWorldHeroes, TribesAndTheTurret) {
  const auto mercenaries = Decoded<MercenariesData>("Mercenaries.bytes");
  struct Case {
    const char* reference;
    const char* tribe;
    const char* tribeName;
    const char* filter;
  };
  const Case cases[] = {{"Scout", "Nomads", "loc_tribe_nomads", ""},
                        {"Brute", "Ironclad", "loc_tribe_ironclad", ""},
                        {"Bastion", "", "", "Turret"},
                        {"Adab4qo6m0", "Nomads", "loc_tribe_nomads", ""},
                        {"Wardenk8afe3", "Ironclad", "loc_tribe_ironclad", ""},
                        {"Ranger", "Nomads", "loc_tribe_nomads", ""},
                        {"Gunner", "Ironclad", "loc_tribe_ironclad", ""}};
  ASSERT_EQ(mercenaries.mercenaries.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const MercenaryData& mercenary = mercenaries.mercenaries[i];
    SCOPED_TRACE(cases[i].reference);
    EXPECT_EQ(mercenary.Reference, cases[i].reference);
    ASSERT_TRUE(mercenary.DisplayPackage.has_value());
    EXPECT_EQ(mercenary.DisplayPackage->Get("Tribe"), cases[i].tribe);
    EXPECT_EQ(mercenary.DisplayPackage->Get("LocTribeNameReference"), cases[i].tribeName);
    EXPECT_EQ(mercenary.DisplayPackage->Get("DisplayFilter"), cases[i].filter);
    EXPECT_EQ(mercenary.DisplayPackage->contents.contains("Tribe"), cases[i].tribe[0] != '\0') << "an empty cell is no entry";
  }
  const MercenaryData& turret = mercenaries.mercenaries[2];
  EXPECT_EQ(turret.Id, kBastion);
  EXPECT_EQ(turret.ProgressionId, kHeroProg);
  ASSERT_EQ(turret.gearSlots.size(), 1u) << "the equipment panel shows the turret's one slot";
  EXPECT_EQ(turret.gearSlots[0].SlotId, kWeapon);
  EXPECT_EQ(turret.gearSlots[0].LevelUnlocked, 1);
  EXPECT_EQ(mercenaries.mercenaries[0].DisplayPackage->Get("LocTribeDescriptionReference"), "loc_tribe_nomads_desc");
}

// The bounty camp draws mission levels from its minimum to its maximum; every troop spot of every
// bounty mission finds a level row with troops at each of them (no spot sent off empty).
TEST(SampleWorldHeroes, EveryTroopSpotHasTroopsAtEveryLevelTheCampDraws) {
  const auto marchless = Decoded<MarchlessPvEData>("Marchless.bytes");
  const auto mercenaries = Decoded<MercenariesData>("Mercenaries.bytes");
  const MarchlessGenerator& camp = *marchless.generatorsById.at(745896559);
  ASSERT_TRUE(camp.LevelMin && camp.LevelMax);
  ASSERT_LE(camp.LevelMin->Value, camp.LevelMax->Value);
  for (const auto& [id, mission] : marchless.missionsById) {
    ASSERT_TRUE(mission.has_value());
    for (const auto& troop : mission->playerTroops) {
      ASSERT_TRUE(troop.has_value());
      const auto levels = mercenaries.levelDataByProgressionId.find(troop->MercenaryProgressionId);
      ASSERT_NE(levels, mercenaries.levelDataByProgressionId.end()) << "mission " << id;
      ASSERT_TRUE(levels->second.has_value());
      for (int32_t level = camp.LevelMin->Value; level <= camp.LevelMax->Value; ++level) {
        const auto row = levels->second->find(level);
        ASSERT_TRUE(row != levels->second->end() && row->second.has_value()) << "mission " << id << ", level " << level;
        EXPECT_GT(row->second->troopLimit, 0) << "mission " << id << ", level " << level;
      }
    }
  }
}

TEST(SampleWorldHeroes, MarchlessMissionsOfEachKind) {
  const auto marchless = Decoded<MarchlessPvEData>("Marchless.bytes");
  const MarchlessMission& raid = *marchless.missionsById.at(1689907399);
  EXPECT_EQ(raid.Challenges, (std::vector<Text>{"WinFast"})) << "challenge2 is empty: challenge3 is not read";
  ASSERT_EQ(raid.cost.size(), 2u);
  EXPECT_EQ(raid.cost[0]->Multiplier, 1.5F);
  EXPECT_EQ(raid.playerTroops.size(), 2u);
  // Each of the raid's troop spots has an assault vehicle of its tier, and the bandits' troop
  // tiers a unit of each of their mercenaries' roles (the deployment window's spots, the party
  // generation's units).
  const auto units = Decoded<UnitGameDataStorage>("UnitStatsData.bytes");
  const auto hasUnit = [&](UnitRole pRole, int32_t pTier) {
    for (const auto& unit : *units.units) {
      if (unit->Role == pRole && unit->Tier == pTier) return true;
    }
    return false;
  };
  for (const auto& troop : raid.playerTroops) {
    ASSERT_TRUE(troop.has_value());
    EXPECT_TRUE(hasUnit(UnitRole::VehicleAssault, troop->Tier)) << "tier " << troop->Tier;
  }
  for (int32_t tier : {2, 3}) {
    for (UnitRole role : {UnitRole::VehicleRecon, UnitRole::VehicleHeavy}) {
      EXPECT_TRUE(hasUnit(role, tier)) << "role " << static_cast<int32_t>(role) << ", tier " << tier;
    }
  }
  EXPECT_EQ(raid.DisplayPackage->Get("LocNameReference"), "loc_mission_raid");
  EXPECT_EQ(raid.DisplayPackage->Get("PretendPlayerId"), "9001") << "the raid's enemy fights as a pretend player";
  const MarchlessMission& patrol = *marchless.missionsById.at(-2107209843);
  EXPECT_EQ(patrol.DisplayPackage->Get("LocNameReference"), "loc_mission_patrol");
  EXPECT_EQ(patrol.CostReference, "");
  EXPECT_TRUE(patrol.cost.empty());
  const MarchlessStaticMission& outpost = *marchless.staticMissionsById.at(1527986746);
  EXPECT_EQ(outpost.ConditionsToAttempt, (std::vector<std::string>{"AnyTroop"}));
  EXPECT_EQ(outpost.Rewards, (std::vector<Obtainable>{{kCurrency, kGems, 25}, {1, kScrap, 300}}));
  EXPECT_EQ(*marchless.oneTimeClaimRewards.at("Outpost"), outpost.Rewards);
  EXPECT_EQ(*marchless.oneTimeClaimRewards.at("Rec_Train"), (std::vector<Obtainable>{{kCurrency, kGold, 10}}));
  EXPECT_EQ(marchless.generatorsById.at(745896559)->Quantity->Value, 3);
  EXPECT_EQ(marchless.generatorsById.at(745896559)->MissionTree, "CampMissions");
  const auto packages = Decoded<DisplayPackageDataStorage>("DisplayPackages.bytes");
  const auto outpostPackage = packages.generalPackages.find(1527986746);  // the id of "Outpost"
  ASSERT_NE(outpostPackage, packages.generalPackages.end());
  ASSERT_TRUE(outpostPackage->second);
  EXPECT_EQ(outpostPackage->second->contents.at("PretendPlayerId"), "9002");
  EXPECT_EQ((*marchless.costDebugByName.at("RaidCost"))[0], (ProbabilityData{"Resource", "Food", 1.5F}));
  EXPECT_EQ(View("Marchless.json").at("codeRequired").at("ObjectiveTypes"),
            nlohmann::ordered_json::parse(R"j(["Manufacture", "UpgradeBuilding", "GatherResource"])j"));
}

TEST(SampleWorldGoals, TheQuestBookReadsBackThroughTheQuestTable) {
  const auto book = quillon::QuestGameData::Create(ReadFile(kOut / "json" / "QuestsData.json"));
  ASSERT_EQ(book->EmpireQuests().size(), 3u);
  const auto* farm = book->GetQuestData<EmpireQuestData>(101);
  ASSERT_NE(farm, nullptr);
  EXPECT_EQ(farm->RequiredReference, "Farm");
  EXPECT_EQ(farm->ResourceRewards.size(), 2u);
  EXPECT_FALSE(book->GetQuestData(103)->RequiredReference.has_value());
  ASSERT_NE(book->GetQuestData<TimerQuestData>(2), nullptr);
  EXPECT_EQ(book->GetQuestData<TimerQuestData>(2)->Type, QuestType::Alliance);
  EXPECT_EQ(book->GetQuestData<TimerQuestData>(2)->DurationSeconds, 7200);
  EXPECT_EQ(book->GetQuestData<TimerQuestData>(1)->Type, QuestType::Daily);
  EXPECT_EQ(book->GetQuestData<EmpireQuestData>(3), nullptr) << "a VIP quest";
}

}  // namespace
}  // namespace vyk::import
