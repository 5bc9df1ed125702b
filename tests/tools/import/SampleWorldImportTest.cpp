// The game data files of the sample world's base, logic and economy tables, as the CTest fixture
// imported them: some bit for bit against hand-written records encoded by protoc, every one
// decoded with the game's codec and compared with the records its rows must give, and every one
// read by protoc against the table mirrors. Ids are reference hashes computed with python3.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "client/world/DefaultPlayerBaseScene.h"
#include "codec/tables/TableCodec.h"
#include "records/CodexGameDataStorage.h"
#include "records/DisplayPackageDataStorage.h"
#include "tests/tools/import/ImportTestSupport.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using namespace quillon::data;

const fs::path kGameData = fs::path(VYK_SAMPLE_WORLD_OUT) / "game_data";

constexpr int32_t kFarm = 1963910821;
constexpr int32_t kMine = 990756235;
constexpr int32_t kField = -527332479;
constexpr int32_t kHarvester = -674302553;
constexpr int32_t kSentry = 360088262;
constexpr int32_t kRaider = 1361605361;
constexpr int32_t kStriker = 1974219352;
constexpr int32_t kJuggernaut = 233049149;
constexpr int32_t kOutrider = -1748021155;
constexpr int32_t kPathfinder = 1187828805;
constexpr int32_t kBulwark = -656757074;
constexpr int32_t kVanguard = 526777112;
constexpr int32_t kLancer = -1734702929;
constexpr int32_t kFoodProduction = 229237908;
constexpr int32_t kFoodCapacity = -2048205676;
constexpr int32_t kSteelProduction = -1996060860;
constexpr int32_t kCurrency = 1052799369;
constexpr int32_t kGems = 2126316782;
constexpr int32_t kGold = -936017180;
constexpr int32_t kFood = 0;
constexpr int32_t kCoin = 4;
constexpr int32_t kScrap = 6;

template <class T>
T Decoded(const std::string& pFile) {
  return DecodedFile<T>(kGameData / pFile);
}

TEST(SampleWorldTables, AreTheHandWrittenRecords) {
  const char* fixtures[][2] = {{"sample_world_conditions.bin", "Conditions.bytes"},
                               {"sample_world_calendar.bin", "Calendar.bytes"},
                               {"sample_world_costs_generic.bin", "CostsGeneric.bytes"},
                               {"sample_world_slots.bin", "SlotsData.bytes"}};
  for (const auto& [fixture, file] : fixtures) {
    const std::string expected = ReadFile(fs::path(VYK_IMPORT_FIXTURE_DIR) / fixture);
    ASSERT_FALSE(expected.empty()) << fixture;
    EXPECT_EQ(ReadFile(kGameData / file), expected) << file;
  }
}

TEST(SampleWorldTables, Buildings) {
  const auto storage = Decoded<BuildingDataStorage>("BaseBuildingData.bytes");
  // Farm, mine, headquarters, watchtower, the quarry and orchard that make the field's four, the
  // repair bay and the vehicle depot.
  ASSERT_EQ(storage.buildings->size(), 8u);
  // The repair bay the garage's repair button opens: its reference names a repair building, and
  // its one level repairs in its own shop. Hash of "Repair_Bay" (python3).
  const BuildingData& bay = (*storage.buildings)[6];
  EXPECT_EQ(bay.Type, 776274259);
  EXPECT_EQ(bay.SlotType, -1623988273);
  EXPECT_EQ(bay.DisplayPackage->Get("Reference"), "Repair_Bay");
  EXPECT_EQ(bay.DisplayPackage->Get("LocNameReference"), "loc_repair_bay");
  ASSERT_EQ(bay.dataByLevel->size(), 1u);
  EXPECT_EQ(bay.dataByLevel->at(1)->ManufacturingReference, "RepairShop");
  // At its one level the bay's menu offers its vehicle repairs, its shop's vehicles and its missions.
  EXPECT_EQ(*bay.StatefulDisplayReferences->at("MaxLevel"),
            (std::vector<std::string>{"VehicleRepair", "Production", "Missions", "Info"}));
  // The vehicle depot, the one building of its own slot type (hash of "Depot", python3), whose
  // menu offers its repair; it runs no shop.
  const BuildingData& depot = (*storage.buildings)[7];
  EXPECT_EQ(depot.SlotType, 1786798149);
  EXPECT_FALSE(depot.Moveable);
  EXPECT_EQ(depot.DisplayPackage->Get("LocNameReference"), "loc_depot");
  ASSERT_EQ(depot.dataByLevel->size(), 1u);
  EXPECT_FALSE(depot.dataByLevel->at(1)->ManufacturingReference.has_value());
  EXPECT_EQ(*depot.StatefulDisplayReferences->at("MaxLevel"), (std::vector<std::string>{"Repair", "Info", "", ""}));
  // The movable "Flexible" type of the layout editor: hash of "Watchtower" and of "Flexible" (python3).
  const BuildingData& tower = (*storage.buildings)[3];
  EXPECT_EQ(tower.Type, 2121503723);
  EXPECT_TRUE(tower.Moveable);
  EXPECT_EQ(tower.SlotType, -1623988273);
  EXPECT_EQ(tower.DisplayPackage->Get("FilterTag"), "Defense");
  EXPECT_EQ(tower.dataByLevel->size(), 2u);
  const BuildingData& farm = (*storage.buildings)[0];
  EXPECT_EQ(farm.Type, kFarm);
  EXPECT_EQ(farm.Quantity, 2147483647);
  EXPECT_TRUE(farm.Moveable);
  EXPECT_EQ(farm.SlotType, kField);
  EXPECT_EQ(farm.DisplayPackage->Get("Prefab"), "farm_prefab");
  EXPECT_EQ(farm.DisplayPackage->Get("FilterTag"), "Economy") << "the editor's tray tab";
  ASSERT_EQ(farm.dataByLevel->size(), 2u);
  const BuildingLevelData& one = *farm.dataByLevel->at(1);
  EXPECT_EQ(one.Power, 10);
  EXPECT_EQ(one.RequirementToUpgrade->Duration, 60);
  EXPECT_EQ((*one.producedPerHour)[0].Amount->Value, 100);
  const BuildingLevelData& two = *farm.dataByLevel->at(2);
  EXPECT_EQ(two.RequirementToUpgrade->Condition, "FarmLevel2");
  EXPECT_EQ(two.RequirementToUpgrade->Duration, 5400);
  // FarmUpgrade: the triples of its first row, then its second row.
  EXPECT_EQ(*two.RequirementToUpgrade->costs,
            (std::vector<Obtainable>{{1, kCoin, 500}, {1, kScrap, 100}, {kCurrency, kGold, 5}}));
  EXPECT_EQ(*two.RequirementToUpgrade->premiumCosts, (std::vector<Obtainable>{{kCurrency, kGems, 20}}));
  EXPECT_EQ(*two.destructionCosts, (std::vector<Obtainable>{{1, kCoin, 50}}));
  EXPECT_EQ(two.DestructionSeconds, 600);
  EXPECT_EQ(two.ManufacturingReference, "FarmShop");
  EXPECT_EQ(*two.boosts, (std::vector<Boost>{{kFoodProduction, 0, 10.0F * 0.01F}}));
  const auto& production = (*two.producedPerHour)[0];
  EXPECT_EQ(production.Type, 1);
  EXPECT_EQ(production.SubType, kFood);
  EXPECT_EQ(production.Amount->Value, 250);
  EXPECT_EQ(production.Amount->boostIds, (std::vector<int32_t>{kFoodProduction, kFoodCapacity}));
  EXPECT_EQ(two.cooldownByGiftTree->at("HarvestGift"), 28800);
  EXPECT_EQ(two.giftConditionByGiftTree->at("HarvestGift"), "GiftReady");
  EXPECT_EQ(*two.instantClaimCooldownCostsByGiftTree->at("HarvestGift"),
            (std::vector<Obtainable>{{kCurrency, kGems, 20}}));
  EXPECT_EQ(*farm.StatefulDisplayReferences->at("Idle"), (std::vector<std::string>{"Upgrade", "Info", "EditBase", "LevelInfo"}));
  EXPECT_EQ(*farm.StatefulDisplayReferences->at("Upgrading"), (std::vector<std::string>{"SpeedUp", "", "", ""}));
  // The mine has one level row, among the rows of the other buildings.
  const BuildingData& mine = (*storage.buildings)[1];
  EXPECT_EQ(mine.Type, kMine);
  EXPECT_EQ(mine.Quantity, 1);
  ASSERT_EQ(mine.dataByLevel->size(), 1u);
  EXPECT_EQ(mine.dataByLevel->at(1)->LevelID, 1);
  EXPECT_EQ(mine.dataByLevel->at(1)->Power, 20);
  EXPECT_EQ(mine.dataByLevel->at(1)->RequirementToUpgrade->Duration, 60);
  EXPECT_FALSE(mine.StatefulDisplayReferences.has_value());
  EXPECT_EQ(*storage.props, (std::vector<std::string>{"Statue"}));
}

TEST(SampleWorldTables, ManufacturingUnitsAndZones) {
  const auto shops = Decoded<ManufacturingDataStorage>("Manufacturing.bytes");
  // The repair bay's shop repairs Raiders.
  const auto& repairs = *shops.manufacturingByName->at("RepairShop")->merchandiseByIndex;
  ASSERT_EQ(repairs.size(), 1u);
  EXPECT_EQ(*repairs.at(0)->Obtainable, (Obtainable{7, kRaider, 1}));
  const auto& merchandise = *shops.manufacturingByName->at("FarmShop")->merchandiseByIndex;
  ASSERT_EQ(merchandise.size(), 2u);
  EXPECT_EQ(*merchandise.at(0)->Obtainable, (Obtainable{7, kHarvester, 1}));
  EXPECT_EQ(*merchandise.at(0)->costPerOrder, (std::vector<Obtainable>{{1, kFood, 200}, {1, kScrap, 20}}));
  EXPECT_EQ(*merchandise.at(0)->premiumCostPerOrder, (std::vector<Obtainable>{{kCurrency, kGems, 1}}));
  EXPECT_EQ(merchandise.at(0)->CostInSecondsPerOrder->boostIds, (std::vector<int32_t>{kFoodProduction, kFoodCapacity}));
  EXPECT_EQ(merchandise.at(0)->Condition, "FarmLevel2");
  EXPECT_EQ(merchandise.at(1)->CostInSecondsPerOrder->Value, 12.5F);
  EXPECT_EQ(merchandise.at(1)->BulkOrderLimit->Value, 20);
  EXPECT_EQ(merchandise.at(1)->NumPerPremium, 10);

  const auto units = Decoded<UnitGameDataStorage>("UnitStatsData.bytes");
  ASSERT_EQ(units.units->size(), 10u);
  const UnitData& harvester = *(*units.units)[0];
  EXPECT_EQ(harvester.UnitId, kHarvester);
  EXPECT_EQ(harvester.Role, UnitRole::VehicleRecon);
  EXPECT_EQ(harvester.Category, UnitCategory::Vehicle);
  EXPECT_EQ(harvester.Health->Value, 120);
  EXPECT_EQ(harvester.Gathering->Value, 50.0F * 0.01F);
  EXPECT_EQ(harvester.Gathering->boostIds, (std::vector<int32_t>{kFoodProduction, kFoodCapacity}));
  EXPECT_EQ(harvester.Load->Value, 400);
  EXPECT_EQ(harvester.damagedResults, (std::vector<Obtainable>{{1, kScrap, 10}, {1, kCoin, 5}}));
  EXPECT_EQ(harvester.DisplayPackage->Get("Icon"), "icon_harvester");
  EXPECT_EQ(harvester.DisplayPackage->Get("ClassIcon"), "class_icon_support") << "the squads' role icon";
  const UnitData& sentry = *(*units.units)[1];
  EXPECT_EQ(sentry.UnitId, kSentry);
  EXPECT_EQ(sentry.Role, UnitRole::TrapHeavy);
  EXPECT_EQ(sentry.Category, UnitCategory::Trap);
  EXPECT_EQ(sentry.Health->boostIds, (std::vector<int32_t>{kSteelProduction}));
  EXPECT_EQ(sentry.DisplayPackage->Get("Icon"), "icon_sentry");
  // A vehicle unit of every role, the types of the base's parking lanes.
  const struct {
    int32_t id;
    UnitRole role;
    const char* icon;
  } vehicles[] = {{kRaider, UnitRole::VehicleAssault, "icon_raider"},
                  {kStriker, UnitRole::VehicleStrike, "icon_striker"},
                  {kJuggernaut, UnitRole::VehicleHeavy, "icon_juggernaut"}};
  for (size_t i = 0; i < 3; ++i) {
    const UnitData& vehicle = *(*units.units)[2 + i];
    EXPECT_EQ(vehicle.UnitId, vehicles[i].id);
    EXPECT_EQ(vehicle.Role, vehicles[i].role);
    EXPECT_EQ(vehicle.Category, UnitCategory::Vehicle);
    EXPECT_EQ(vehicle.DisplayPackage->Get("Icon"), vehicles[i].icon);
  }
  // The higher tiers the sample's mercenary parties and mission troops fight with: the bandits'
  // recon and heavy mercenaries at troop tiers 2 and 3, the player's assault troops at tier 2.
  // Each unit names its parked and replayed model's template.
  const struct {
    int32_t id;
    UnitRole role;
    int32_t tier;
    const char* model;
  } tiers[] = {{kHarvester, UnitRole::VehicleRecon, 1, "Vehicle_Harvester"},
               {kSentry, UnitRole::TrapHeavy, 2, "Trap_Sentry"},
               {kRaider, UnitRole::VehicleAssault, 1, "Vehicle_Raider"},
               {kStriker, UnitRole::VehicleStrike, 2, "Vehicle_Striker"},
               {kJuggernaut, UnitRole::VehicleHeavy, 3, "Vehicle_Juggernaut"},
               {kOutrider, UnitRole::VehicleRecon, 2, "Vehicle_Outrider"},
               {kPathfinder, UnitRole::VehicleRecon, 3, "Vehicle_Pathfinder"},
               {kBulwark, UnitRole::VehicleHeavy, 2, "Vehicle_Bulwark"},
               {kVanguard, UnitRole::VehicleAssault, 2, "Vehicle_Vanguard"},
               {kLancer, UnitRole::VehicleStrike, 1, "Vehicle_Striker"}};
  for (size_t i = 0; i < std::size(tiers); ++i) {
    const UnitData& unit = *(*units.units)[i];
    EXPECT_EQ(unit.UnitId, tiers[i].id) << i;
    EXPECT_EQ(unit.Role, tiers[i].role) << i;
    EXPECT_EQ(unit.Tier, tiers[i].tier) << i;
    EXPECT_EQ(unit.DisplayPackage->Get("BattleReplayTemplate"), tiers[i].model) << i;
    const auto& shipped = quillon::DefaultPlayerBaseScene::VEHICLE_TEMPLATES;
    EXPECT_NE(std::find(shipped.begin(), shipped.end(), tiers[i].model), shipped.end())
        << tiers[i].model << ": the client's built-in base scene ships the model";
  }
  // The ranged unit of the sample battle report's defenders fires the "Shell" projectile; the
  // others fire none.
  EXPECT_EQ((*units.units)[9]->DisplayPackage->Get("ProjectileReference"), "Shell");
  EXPECT_EQ((*units.units)[0]->DisplayPackage->Get("ProjectileReference"), "");
  // The garage window shows the effect a vehicle's display package names; the harvester names none.
  EXPECT_EQ((*units.units)[2]->DisplayPackage->Get("GarageVFX"), "VFX/Garage_Exhaust");
  EXPECT_EQ((*units.units)[3]->DisplayPackage->Get("GarageVFX"), "VFX/Garage_RotorDust");
  EXPECT_EQ((*units.units)[0]->DisplayPackage->Get("GarageVFX"), "");
  // A damaged Raider stands as the Damaged obtainable (type 9) of the Raider; the windows that
  // show a unit's model find it under its "Template".
  EXPECT_EQ((*units.units)[2]->damagedResults, (std::vector<Obtainable>{{9, kRaider, 1}}));
  EXPECT_EQ((*units.units)[2]->DisplayPackage->Get("Template"), "Vehicle_Raider");
  EXPECT_EQ(static_cast<int32_t>(UnitRole::VehicleAssault), 1);
  EXPECT_EQ(static_cast<int32_t>(UnitRole::VehicleRecon), 2);
  EXPECT_EQ(static_cast<int32_t>(UnitRole::VehicleStrike), 4);
  EXPECT_EQ(static_cast<int32_t>(UnitRole::VehicleHeavy), 8);

  const auto zones = Decoded<SlotZoneGameDataStorage>("SlotZoneData.bytes");
  ASSERT_EQ(zones.zones->size(), 2u);
  const SlotZoneData& second = *(*zones.zones)[1];
  EXPECT_EQ(second.Id, 2);
  EXPECT_EQ(*second.SlotIdList, (std::vector<int32_t>{3, 4}));
  ASSERT_EQ(second.Requirement->Buildings->size(), 1u);
  EXPECT_EQ((*second.Requirement->Buildings)[0]->BuildingType, kFarm);
  EXPECT_EQ((*second.Requirement->Buildings)[0]->Level, 2);
  EXPECT_EQ((*second.Requirement->Resources)[0]->ResourceType, kCoin);
  EXPECT_EQ((*second.Requirement->Resources)[0]->Amount, 1500);
  EXPECT_EQ(second.UnlockDurationSeconds, 7200);
  EXPECT_EQ(second.NameTextID, "loc_zone_2");
}

TEST(SampleWorldTables, ItemsOfTheSixKinds) {
  const auto storage = Decoded<ItemGameDataStorage>("ItemData.bytes");
  ASSERT_EQ(storage.items->size(), 12u);
  struct Expected {
    int32_t id;
    ItemValueType kind;
    ItemUseCase useCase;
  };
  const Expected expected[] = {
      {1127129730, ItemValueType::Amount, ItemUseCase::SpeedUp},
      {-1420794472, ItemValueType::Boost, ItemUseCase::PeaceShield},
      {-2112484937, ItemValueType::Resource, ItemUseCase::AddResource},
      {946597555, ItemValueType::Percent, ItemUseCase::BoostGathering},
      {736776289, ItemValueType::ProbabilityTree, ItemUseCase::Chest},
      {1108499237, ItemValueType::Consumable, ItemUseCase::RenamePlayer},
      {1983666347, ItemValueType::Consumable, ItemUseCase::RealmTransfer},  // id: python3
      {1946661223, ItemValueType::Amount, ItemUseCase::AddHeroXP},          // id: python3
      {1751944344, ItemValueType::Consumable, ItemUseCase::ChangeCommanderAppearance},  // id: python3
      {-844812964, ItemValueType::Percent, ItemUseCase::AccelerateMarch},              // id: python3
      // The two moves of the base: to a chosen cell, and to one the server picks.
      {-1939221057, ItemValueType::Consumable, ItemUseCase::Teleport},       // id: python3
      {1464584807, ItemValueType::Consumable, ItemUseCase::RandomTeleport},  // id: python3
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    const PlayerItemData& item = *(*storage.items)[i];
    EXPECT_EQ(item.ItemId, expected[i].id) << i;
    EXPECT_EQ(item.DataValueType, expected[i].kind) << i;
    EXPECT_EQ(item.UseCase(), expected[i].useCase) << i;
  }
  const auto& items = *storage.items;
  EXPECT_EQ(dynamic_cast<const PlayerAmountItemData&>(*items[0]).Amount, 300);
  const auto& shield = dynamic_cast<const PlayerBoostItemData&>(*items[1]);
  EXPECT_TRUE(shield.IsIndependent);
  EXPECT_EQ(shield.TemporaryBoost->Boost, (Boost{-654113344, 0, 100.0F * 0.01F}));
  EXPECT_EQ(shield.TemporaryBoost->DurationSeconds, 28800);
  EXPECT_EQ(dynamic_cast<const PlayerResourceItemData&>(*items[2]).Resource->Amount, 1000);
  EXPECT_EQ(dynamic_cast<const PlayerResourceItemData&>(*items[2]).Resource->ResourceType, kFood);
  EXPECT_EQ(dynamic_cast<const PlayerPercentItemData&>(*items[3]).Percent, 25.0F * 0.01F);
  // The march speed-up: half of a march's time, the one item the speed-up window offers a march.
  EXPECT_EQ(dynamic_cast<const PlayerPercentItemData&>(*items[9]).Percent, 50.0F * 0.01F);
  EXPECT_EQ(dynamic_cast<const ProbabilityTreeItemData&>(*items[4]).ProbabilityTree, "HarvestGift");
  EXPECT_EQ(dynamic_cast<const ProbabilityTreeItemData&>(*items[4]).Condition, "GiftReady");
  EXPECT_EQ(dynamic_cast<const PlayerConsumableItemData&>(*items[5]).Condition, "FarmLevel2");
  // The realm transfer item: the last use case, with no condition of its own.
  EXPECT_EQ(static_cast<int>(items[6]->UseCase()), 55);
  EXPECT_EQ(dynamic_cast<const PlayerConsumableItemData&>(*items[6]).Condition, "");
  // The hero experience item: an amount, rated for the use-items window's hero list.
  EXPECT_EQ(dynamic_cast<const PlayerAmountItemData&>(*items[7]).Amount, 1000);
  EXPECT_EQ(items[7]->DisplayPackage->Get("Rarity"), "3");
  EXPECT_FALSE(items[0]->DisplayPackage->HasKey("Rarity")) << "an empty cell is no entry";
  // Every item has its display package.
  const char* icons[] = {"icon_speedup",   "icon_shield", "icon_food",           "icon_gather_boost",
                         "icon_gems_pack", "icon_rename", "icon_realm_transfer", "icon_hero_xp"};
  for (size_t i = 0; i < std::size(icons); ++i) {
    ASSERT_TRUE(items[i]->DisplayPackage.has_value()) << i;
    EXPECT_EQ(items[i]->DisplayPackage->Get("Icon"), icons[i]) << i;
  }
  EXPECT_EQ(items[4]->DisplayPackage->Get("RarityColor"), "#FFD700");
  EXPECT_EQ(*storage.CollectionMap->at("Rewards"), (std::vector<std::string>{"Resource", "InventoryItem"}));
}

TEST(SampleWorldTables, AThreeLevelTreeWithASharedSubBranch) {
  const auto storage = Decoded<ProbabilityTreeDataStorage>("ProbabilityTree.bytes");
  std::vector<std::string> order;
  for (const auto& [name, tree] : *storage.Trees) order.push_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"HarvestGift", "RareLoot", "CommonLoot", "CampMissions", "BanditMercs"}));
  const auto& gift = dynamic_cast<const ProbabilityBranch&>(*storage.Trees->at("HarvestGift"));
  EXPECT_EQ(gift.Weight, 100);
  EXPECT_EQ(*gift.Tags, (std::vector<std::string>{"gift", "harvest"}));
  ASSERT_EQ(gift.children.size(), 2u);
  const auto& common = dynamic_cast<const ProbabilityBranch&>(*gift.children[0]);
  EXPECT_EQ(common.Reference, "CommonLoot");
  EXPECT_EQ(common.Weight, 80);
  const auto& rare = dynamic_cast<const ProbabilityBranch&>(*gift.children[1]);
  EXPECT_EQ(rare.Condition, "VipOrRich");
  EXPECT_EQ(*rare.Tags, (std::vector<std::string>{"rare"}));
  const auto& sharedCommon = dynamic_cast<const ProbabilityBranch&>(*rare.children[0]);
  EXPECT_EQ(sharedCommon.Count, 2);
  EXPECT_TRUE(sharedCommon.Duplicates);
  // The shared sub-branch is written whole on both paths.
  for (const ProbabilityBranch* branch : {&common, &sharedCommon}) {
    ASSERT_EQ(branch->children.size(), 2u);
    const auto& food = dynamic_cast<const ProbabilityLeaf&>(*branch->children[0]);
    EXPECT_EQ(food.Reference, "Food");
    EXPECT_EQ(food.Type, "Resource");
    EXPECT_EQ(food.Value, 1500.0F);
    EXPECT_EQ(food.Weight, 70);
  }
  const auto& gems = dynamic_cast<const ProbabilityLeaf&>(*rare.children[1]);
  EXPECT_EQ(gems.Reference, "Item_Gems_Pack");
  EXPECT_EQ(gems.Type, "InventoryItem");
  // The camp generator's tree yields the bandit raid mission.
  const auto& camp = dynamic_cast<const ProbabilityBranch&>(*storage.Trees->at("CampMissions"));
  ASSERT_EQ(camp.children.size(), 1u);
  const auto& raid = dynamic_cast<const ProbabilityLeaf&>(*camp.children[0]);
  EXPECT_EQ(raid.Reference, "BanditRaid");
  EXPECT_EQ(raid.Type, "MarchlessMission");
  // The bandits' mercenaries: one of the two, by even weights.
  const auto& mercs = dynamic_cast<const ProbabilityBranch&>(*storage.Trees->at("BanditMercs"));
  ASSERT_EQ(mercs.children.size(), 2u);
  const char* names[] = {"Scout", "Brute"};
  for (size_t i = 0; i < 2; ++i) {
    const auto& merc = dynamic_cast<const ProbabilityLeaf&>(*mercs.children[i]);
    EXPECT_EQ(merc.Reference, names[i]);
    EXPECT_EQ(merc.Type, "Mercenary");
    EXPECT_EQ(merc.Weight, 50);
  }
}

TEST(SampleWorldTables, EnergyLogisticsAndVariables) {
  const auto energy = Decoded<EnergyGameDataStorage>("Energy.bytes");
  ASSERT_EQ(energy.energyById.size(), 1u);
  const EnergyData& stamina = *energy.energyById.at(743980345);
  EXPECT_EQ(stamina.Calendar, "DailyTick");
  EXPECT_EQ(stamina.Limit->Value, 100);
  EXPECT_EQ(stamina.Limit->boostIds, (std::vector<int32_t>{kFoodProduction, kFoodCapacity}));
  EXPECT_EQ(stamina.ObtainableType, kCurrency);
  EXPECT_EQ(stamina.ObtainableSubType, kGold);
  EXPECT_EQ(stamina.premiumRefillCost, (std::vector<Obtainable>{{kCurrency, kGems, 50}, {1, kFood, 0}}));
  EXPECT_EQ(stamina.RestoredPerTick->Value, 10);

  const auto logistics = Decoded<LogisticsGameDataStorage>("Logistics.bytes");
  const LogisticsData& near = *logistics.logisticsMap.at("Near");
  EXPECT_EQ(near.From->Value, 0.0F);
  EXPECT_EQ(near.To->Value, 10.0F);
  EXPECT_EQ(near.MarchSpeedMod->Value, 1.0F);
  EXPECT_EQ(*near.ScanCost, (std::vector<Obtainable>{{1, kFood, 100}}));
  const LogisticsData& far = *logistics.logisticsMap.at("Far");
  EXPECT_EQ(far.To->Value, std::numeric_limits<float>::max());
  EXPECT_EQ(far.MarchSpeedMod->Value, 0.8F);
  EXPECT_EQ(far.MarchSpeedMod->boostIds, (std::vector<int32_t>{kSteelProduction}));
  EXPECT_EQ(*far.ScanCost, (std::vector<Obtainable>{{1, kFood, 300}, {1, kScrap, 20}}));

  const auto variables = Decoded<GameVariablesDataStorage>("GlobalVariables.bytes");
  EXPECT_EQ(variables.Variables.at("MaxQueue"), "3");
  EXPECT_EQ(variables.Variables.at("WelcomeText"), "");
  EXPECT_EQ(variables.Variables.at("SuspectCombatMargin"), "0.5") << "the combat report's suspect-combat check reads it";
  EXPECT_EQ(variables.PlayerVariableByName.at("BuildQueues")->Id, -1954981551);
  EXPECT_EQ(variables.PlayerVariableByName.at("MarchLimit")->Id, -2117100278);
  EXPECT_EQ(variables.PlayerVariableByName.at("MarchLimit")->BoostableLong->boostIds,
            (std::vector<int32_t>{kSteelProduction}));
  // The march, level and content limits the map windows read, and the free-finishing allowances
  // of the base's timers: a running construction or research ends for free within its last
  // 300 s (ids: python3).
  const struct {
    const char* name;
    int32_t id;
    int64_t value;
  } limits[] = {{"MaxMarches", -101092636, 3},          {"IdleMarchLevel", 140888920, 1},
                {"PlayerLevel", 133716118, 1},          {"ResourceNodeLevelLimit", 1735471358, 5},
                {"RaiderCampLevelLimit", 193112227, 5}, {"ArmyHealingCapacity", -1913173450, 2000},
                {"FinishForFreeBuildingSeconds", 629422029, 300},
                {"FinishForFreeResearchSeconds", 924277478, 300}};
  for (const auto& limit : limits) {
    ASSERT_TRUE(variables.PlayerVariableByName.contains(limit.name)) << limit.name;
    EXPECT_EQ(variables.PlayerVariableByName.at(limit.name)->Id, limit.id) << limit.name;
    EXPECT_EQ(variables.PlayerVariableByName.at(limit.name)->BoostableLong->Value, limit.value) << limit.name;
  }
  EXPECT_EQ(variables.Variables.at("contentMaximumLevel"), "30");
  // The player variables' JSON view is written, their game data file never.
  EXPECT_TRUE(fs::exists(fs::path(VYK_SAMPLE_WORLD_OUT) / "json" / "PlayerVariables.json"));
  EXPECT_FALSE(fs::exists(kGameData / "should_not_exists.bytes"));
}

// The deployment window's fight bands: the first band whose ratio reaches enemy / player power,
// each with its display package (ids: python3).
TEST(SampleWorldTables, DifficultyBandsWithTheirDisplayPackages) {
  const auto storage = Decoded<DifficultyGameDataStorage>("Difficulty.bytes");
  const struct {
    const char* name;
    float ratio;
    int32_t id;
    const char* text;
  } bands[] = {{"Easy", 10.0F * 0.01F, 0, nullptr},
               {"Normal", 20.0F * 0.01F, 0, nullptr},
               {"Hard", 0.2F, 0, nullptr},
               {"Advantage", 85.0F * 0.01F, 1904142433, "loc_difficulty_advantage"},
               {"Even", 100.0F * 0.01F, 1521299378, "loc_difficulty_even"},
               {"Dangerous", 150.0F * 0.01F, 1084499713, "loc_difficulty_dangerous"}};
  // The window's bands: at most 0.85 is easy, from 1.5 on it warns.
  EXPECT_LE(bands[3].ratio, 0.85F);
  EXPECT_EQ(bands[4].ratio, 1.0F);
  EXPECT_GE(bands[5].ratio, 1.5F);
  ASSERT_EQ(storage.difficulties.size(), std::size(bands));
  const auto packages = Decoded<DisplayPackageDataStorage>("DisplayPackages.bytes");
  for (size_t i = 0; i < std::size(bands); ++i) {
    EXPECT_EQ(storage.difficulties[i].Reference, bands[i].name) << i;
    EXPECT_EQ(storage.difficulties[i].Ratio, bands[i].ratio) << i;
    if (bands[i].text == nullptr) continue;
    const auto package = packages.generalPackages.find(bands[i].id);
    ASSERT_NE(package, packages.generalPackages.end()) << bands[i].name;
    ASSERT_TRUE(package->second) << bands[i].name;
    EXPECT_EQ(package->second->Get("LocNameReference"), bands[i].text) << bands[i].name;
  }
}

// The codex: a category's entries in row order, and their display packages with the
// "BackgroundColor" that makes the last one a sub-entry of the one before (ids by python3).
TEST(SampleWorldTables, CodexEntriesAndTheirBackgroundColors) {
  constexpr int32_t kBuildings = -1781448274;
  constexpr int32_t kFarmsEntry = 566154498;
  constexpr int32_t kMinesEntry = 1450548010;
  constexpr int32_t kMineDepthsEntry = -444521616;
  const auto codex = Decoded<CodexGameDataStorage>("Codex.bytes");
  const auto& buildings = codex.codexEntriesByCategory.at(kBuildings);
  ASSERT_TRUE(buildings.has_value());
  ASSERT_EQ(buildings->size(), 3u);
  EXPECT_EQ((*buildings)[0].Id, kFarmsEntry);
  EXPECT_EQ((*buildings)[0].Condition, "FarmLevel2");
  EXPECT_EQ((*buildings)[1].Id, kMinesEntry);
  EXPECT_EQ((*buildings)[2].Id, kMineDepthsEntry);
  const auto packages = Decoded<DisplayPackageDataStorage>("DisplayPackages.bytes");
  EXPECT_EQ(packages.codexPackages.at(kMineDepthsEntry)->Get("BackgroundColor"), "1");
  EXPECT_EQ(packages.codexPackages.at(kMinesEntry)->Get("BackgroundColor"), "0");
  EXPECT_EQ(packages.codexPackages.at(kBuildings)->Get("LocNameReference"), "loc_codex_buildings");
}

TEST(SampleWorldTables, DecodeWithProtoc) {
  ExpectProtocDecodes(VYK_PROTOC, VYK_TABLE_PROTO_DIR, kGameData, {
      {"BaseBuildingData.bytes", "GameTables.proto", "BuildingDataStorage", "ManufacturingReference: \"FarmShop\""},
      {"Conditions.bytes", "GameTables.proto", "ConditionDataStorage", "Type: \"ResourceAmount\""},
      {"Calendar.bytes", "GameTables.proto", "CalendarGameDataStorage", "StartTimeMillisecondsEpochUTC: 1709251200000"},
      {"CostsGeneric.bytes", "GameTables.proto", "CostsGenericGameDataStorage", "key: \"ScanFar\""},
      {"GlobalVariables.bytes", "GameTables.proto", "GameVariablesDataStorage", "key: \"MarchLimit\""},
      {"ItemData.bytes", "GameTables.proto", "ItemGameDataStorage", "ProbabilityTree: \"HarvestGift\""},
      {"Energy.bytes", "GameTablesA.proto", "EnergyGameDataStorage", "Calendar: \"DailyTick\""},
      {"Logistics.bytes", "GameTablesB.proto", "LogisticsGameDataStorage", "Reference: \"Far\""},
      {"Manufacturing.bytes", "GameTablesB.proto", "ManufacturingDataStorage", "Condition: \"FarmLevel2\""},
      {"ProbabilityTree.bytes", "GameTablesB.proto", "ProbabilityTreeDataStorage", "Reference: \"Item_Gems_Pack\""},
      {"SlotsData.bytes", "GameTablesC.proto", "SlotGameDataStorage", "Type: 20"},
      {"SlotZoneData.bytes", "GameTablesC.proto", "SlotZoneGameDataStorage", "NameTextID: \"loc_zone_2\""},
      {"UnitStatsData.bytes", "GameTablesC.proto", "UnitGameDataStorage", "Name: \"Sentry\""},
      {"Achievements.bytes", "GameTables.proto", "AchievementGameDataStorage", "SocialRef: \"social_first_farm\""},
      {"BattleData.bytes", "GameTables.proto", "BattleGameDataStorage", "MovementTemplate: \"Ballistic\""},
      {"CommanderData.bytes", "GameTables.proto", "CommanderGameDataStorage", "HeadshotName: \"head_scout\""},
      {"Mercenaries.bytes", "GameTables.proto", "MercenariesData", "Amount: 16777217"},
      {"Gear.bytes", "GameTablesA.proto", "GearGameDataStorage", "Experience: 5000000000"},
      {"Skills.bytes", "GameTables.proto", "SkillDataRoot", "key: \"SkillCostsScout\""},
      {"Marchless.bytes", "GameTablesB.proto", "MarchlessPvEData", "CostReference: \"RaidCost\""},
      {"Objectives.bytes", "GameTablesB.proto", "ObjectiveGameDataStorage", "arbitraryNameOverride: \"trained_fast\""},
      {"Recommended.bytes", "GameTablesB.proto", "RecommendedGameDataStorage", "ObjectiveRef: \"TrainUnits\""},
  });
}

class SampleWorldRun : public ScratchFolder {};

// The sample world is consistent: its import writes neither an error nor a warning.
TEST_F(SampleWorldRun, ImportsWithoutWarnings) {
  fs::copy(VYK_SAMPLE_WORLD_DIR, root / "world", fs::copy_options::recursive);
  const auto result = RunCommand(std::string(VYK_IMPORT_BIN) + " --data " + Quoted(root / "world") + " --out " +
                                 Quoted(root / "out"));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.output.find("import: warning"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("import: error"), std::string::npos) << result.output;
}

// Two bad references of one table: two lines that say where, one failure, and OUT as it was.
TEST_F(SampleWorldRun, TwoBadReferencesGiveTwoLinesAndOneFailure) {
  const std::string run = ImportedSampleWorldCopy(VYK_SAMPLE_WORLD_DIR, VYK_IMPORT_BIN, root);
  const fs::path data = root / "world";
  const fs::path out = root / "out";
  const std::string before = ReadFile(out / "game_data" / "BaseBuildingData.bytes");
  const fs::path upgrading = data / "TSVs" / "Buildings" / "BuildingsUpgrading.tsv";
  std::string rows = ReadFile(upgrading);
  rows.replace(rows.find("\tFarmUpgrade\t"), 13, "\tNoSuchCost\t");
  rows.replace(rows.find("\tFarmDemolish"), 13, "\tNoSuchRazing");
  WriteFile(upgrading, rows);
  const auto result = RunCommand(run);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("BuildingsUpgrading.tsv:3:cost: Building [Farm] has a bad Cost reference: [NoSuchCost] (value "
                               "\"NoSuchCost\", expected a reference of BuildingsCosts.tsv, nearest: Farm"),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("BuildingsUpgrading.tsv:3:destroyCost: Building [Farm] has a bad Destroy Cost reference: [NoSuchRazing] "
                               "(value \"NoSuchRazing\", expected a reference of BuildingsCosts.tsv, nearest: Farm"),
            std::string::npos)
      << result.output;
  // The closing line counts the faults above; it names no class.
  const std::string closing = "import: error: Building JSON did not parse. Please see above errors (2 errors above)";
  const size_t first = result.output.find(closing);
  EXPECT_NE(first, std::string::npos) << result.output;
  EXPECT_EQ(result.output.find(closing, first + 1), std::string::npos) << result.output;
  EXPECT_EQ(ReadFile(out / "game_data" / "BaseBuildingData.bytes"), before);
}

}  // namespace
}  // namespace vyk::import
