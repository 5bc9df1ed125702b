// The game data files of the sample world's alliance, world, event and store tables, as the
// CTest fixture imported them: decoded with the game's codec and compared with the records
// their rows must give, read by protoc against the table mirrors, and their JSON views
// against hand-written documents. Ids are reference hashes computed with python3.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MapTileGameData.h"
#include "records/CSVToJSONUtil.h"
#include "records/DisplayPackageDataStorage.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using namespace quillon::data;

// Nothing in this file fills this folder, so the import must have finished before the tests that
// use kOut or kGameData run. They only read it. The fault test at the end works on its own copy
// and never writes here.
const fs::path kOut = VYK_SAMPLE_WORLD_OUT;
const fs::path kGameData = kOut / "game_data";

// Obtainables below are written as type, subtype and amount. kCurrency is a type, and kGems and
// kGold are subtypes under it. kFood, kCoin and kScrap are subtypes under type 1, the resources.
// So {kCurrency, kGems, 5} is five gems and {1, kFood, 2000} is 2000 food.
constexpr int32_t kCurrency = 1052799369;
constexpr int32_t kGems = 2126316782;
// This is gold as a currency subtype. The stores also take a resource called Gold, written {1, 5,
// n}, and the two must not be swapped.
constexpr int32_t kGold = -936017180;
// Zero is a real subtype here, so food cannot be told from a subtype that was left at zero. Checks
// that must tell them apart should use another resource.
constexpr int32_t kFood = 0;
// The tile rows call resource 4 wood and resource 6 steel (loc_forest_wood, loc_mine_steel), while
// the display packages call them Coin and Scrap. Only the number links the two tables.
constexpr int32_t kCoin = 4;
constexpr int32_t kScrap = 6;
// Boost ids are signed 32-bit hashes of references, so negative values are normal. Renaming a
// boost in the sample world changes its number here and in the written JSON documents.
constexpr int32_t kFoodProduction = 229237908;
constexpr int32_t kFoodCapacity = -2048205676;
constexpr int32_t kSteelProduction = -1996060860;
// The order counts, because the lists are compared element by element. The same pair, in this
// order, stands as boostIds [229237908, -2048205676] in the written Tasks.json.
const std::vector<int32_t> kFarmBoosts = {kFoodProduction, kFoodCapacity};

// A row of a button table as the ring shows it: the trailing empty references (the table's
// unused columns) hide no button after them, so they are left off.
std::vector<std::string> Shown(std::vector<std::string> pReferences) {
  while (!pReferences.empty() && pReferences.back().empty()) pReferences.pop_back();
  // Only the tail is cut, so a gap between two buttons survives: {"Visit", "", "Reinforce", "",
  // "", ""} gives {"Visit", "", "Reinforce"}. A row of nothing but empty references gives an empty
  // list.
  return pReferences;
}

// T must be the storage record the named file was written from. Each call decodes the file again
// and returns a new value, so keep the result in a named local before taking references through
// its maps and pointers, as the tests do.
template <class T>
T Decoded(const std::string& pFile) {
  return DecodedFile<T>(kGameData / pFile);
}

// A null pointer ends only this helper, because ASSERT_NE returns from the function it stands in.
// The calling test is marked as failed but carries on with its next line.
void ExpectBoostable(const std::shared_ptr<BoostableNumber>& pNumber, const std::vector<int32_t>& pIds,
                     std::string_view pBy) {
  ASSERT_NE(pNumber, nullptr);
  // An empty pIds means a number that no boost changes. Such a number still names who could boost
  // it, so pBy is checked in that case too.
  EXPECT_EQ(pNumber->boostIds, pIds);
  EXPECT_EQ(pNumber->BoostableBy, pBy);
}

// The alliance tables refer to each other by hashed id, and the test follows those links: a
// research level names its costs by CostId, and a request names its goods and rewards by
// obtainables id. The maps are read with at(), so a missing key throws and gtest reports that as a
// failure of this test.
TEST(SampleWorldAlliance, VariablesResearchAndRequests) {
  const auto storage = Decoded<AllianceGameDataStorage>("AllianceData.bytes");
  // Banner art in every layer: two foreground rows, two midground, one background, one flag.
  ASSERT_EQ(storage.allianceBannerData->size(), 6u);
  // The index is the row position, counted from 0, and not the ID. Index 1 is the second
  // foreground row, 3 the second midground row and 5 the flag. Their IDs are 2, 0x200 (2 << 8) and
  // 0x01000000 (1 << 24), so the same row number gives a different ID in each layer.
  EXPECT_EQ((*storage.allianceBannerData)[1].ID, 2);
  EXPECT_EQ((*storage.allianceBannerData)[1].ImageName, "banner_blue");
  EXPECT_EQ((*storage.allianceBannerData)[3].ID, 0x200);
  EXPECT_EQ((*storage.allianceBannerData)[5].ID, 0x01000000);
  EXPECT_EQ((*storage.allianceBannerData)[5].ImageName, "banner_flag_cloth");
  // Rank-name styles 1, 0 and 2.
  ASSERT_EQ(storage.allianceRankNameStyleData->size(), 3u);
  // The list keeps the order of the rows and is not sorted by ID: position 1 holds style 0. Code
  // that wants a style by its ID has to search for it.
  EXPECT_EQ(storage.allianceRankNameStyleData->at(1).ID, 0);
  EXPECT_EQ(storage.allianceRankNameStyleData->at(2).rankIdToTextId->at(5), "loc_rank_king");
  const RankNameStyleData& style = storage.allianceRankNameStyleData->at(0);
  EXPECT_EQ(style.NameTextID, "loc_style_military");
  EXPECT_EQ(style.rankIdToTextId->at(5), "loc_rank_general");
  EXPECT_EQ(style.rankIdToTextId->at(1), "loc_rank_private");

  // Both variables the game asks for, by name, with the alliance's boosts.
  const AllianceVariable& rally = *storage.allianceVariableByName.at("MaxMercenariesPerRally");
  // The map is keyed by the variable's name while the record carries the hash, so both are checked
  // against each other here.
  EXPECT_EQ(rally.Id, -330625473);
  EXPECT_EQ(rally.BoostableLong->Value, 15);
  ExpectBoostable(rally.BoostableLong, kFarmBoosts, "Alliance");
  const AllianceVariable& reinforcement = *storage.allianceVariableByName.at("MaxMercenariesInReinforcement");
  EXPECT_EQ(reinforcement.Id, -2046585573);
  ExpectBoostable(reinforcement.BoostableLong, {}, "Alliance");

  const int32_t donateFood = 1649086122;
  const int32_t donateGems = -133181776;
  // Costs are found in two steps, first by cost id and then by level. The inner keys are the
  // levels themselves, counted from 1, so at(1) is the first level and not the second entry.
  const auto& food = *storage.researchCostsByCostIdThenLevel.at(donateFood);
  ASSERT_EQ(food.size(), 2u);
  EXPECT_EQ(food.at(1)->PlayerBoostedPointContribution->Value, 10.0F);
  ExpectBoostable(food.at(1)->PlayerBoostedPointContribution, kFarmBoosts, "Player");
  EXPECT_EQ(*food.at(2)->Obtainable, (Obtainable{1, kFood, 2000}));
  const auto& gems = *storage.researchCostsByCostIdThenLevel.at(donateGems);
  // Percentages are written as the product the importer must match, because EXPECT_EQ on floats is
  // exact. 50.0F * 0.01F happens to round to 0.5F, but 5.0F * 0.01F does not give 0.05F, so a
  // plain decimal would fail for other rows.
  EXPECT_EQ(gems.at(1)->PlayerBoostedPointContribution->Value, 50.0F * 0.01F);
  EXPECT_EQ(*gems.at(1)->Obtainable, (Obtainable{kCurrency, kGems, 5}));

  const AllianceResearch& farming = *storage.researchById.at(835557920);
  EXPECT_EQ(farming.Reference, "AllianceFarming");
  EXPECT_EQ(farming.Id, 835557920);
  const AllianceResearchLevelData& one = *farming.dataByResearchLevel.at(1);
  ASSERT_EQ(one.costTargets.size(), 2u);
  // CostId is a key into researchCostsByCostIdThenLevel, the map read above. The target holds only
  // the points needed; what a donation costs and gives is in that other record.
  EXPECT_EQ(one.costTargets[0].CostId, donateFood);
  EXPECT_EQ(one.costTargets[1].CostId, donateGems);
  EXPECT_EQ(one.costTargets[1].AllianceBoostedPointsRequired->Value, 100.0F);
  ExpectBoostable(one.costTargets[0].AllianceBoostedPointsRequired, {}, "Alliance");
  // A Boost is an id, a whole amount and a fraction. In the rows here one of the last two is zero:
  // food production gains a fraction of 0.05 and no fixed amount, while food capacity gains a
  // fixed 100 and no fraction.
  EXPECT_EQ(one.playerBoosts, (std::vector<Boost>{{kFoodProduction, 0, 5.0F * 0.01F}}));
  EXPECT_EQ(one.allianceBoosts, (std::vector<Boost>{{kFoodCapacity, 100, 0.0F}}));
  const AllianceResearchLevelData& two = *farming.dataByResearchLevel.at(2);
  ASSERT_EQ(two.costTargets.size(), 1u);
  ExpectBoostable(two.costTargets[0].AllianceBoostedPointsRequired, {kSteelProduction}, "Alliance");
  EXPECT_EQ(two.playerBoosts, (std::vector<Boost>{{kFoodProduction, 0, 10.0F * 0.01F}}));
  // A level without alliance boosts gives an empty list, not an entry with zero values.
  EXPECT_TRUE(two.allianceBoosts.empty());

  const AllianceRequestBucket& drive = *storage.requestById.at(2028582522);
  EXPECT_EQ(drive.Reference, "FoodDrive");
  EXPECT_EQ(drive.EnergyId, 743980345);
  // The requests stay in row order, which is why the first can be told from the second by index.
  // The first has a condition, and the second has an empty string, meaning none was given.
  ASSERT_EQ(drive.requests.size(), 2u);
  EXPECT_EQ(drive.requests[0].Condition, "FarmLevel2");
  EXPECT_EQ(drive.requests[0].obtainablesId, 1989740045);
  EXPECT_EQ(drive.requests[0].contributionRewardObtainablesId, 1537452983);
  EXPECT_EQ(drive.requests[1].Condition, "");
  EXPECT_EQ(drive.requests[1].EnergyCost->Value, 20);
  ExpectBoostable(drive.requests[1].EnergyCost, {kSteelProduction}, "Alliance");
  EXPECT_EQ(drive.requests[1].RequestLevel->Value, 2);
  ExpectBoostable(drive.requests[1].RequestLevel, kFarmBoosts, "Player");
  // This follows the obtainablesId of the first request: id 1989740045 leads to the goods asked
  // for, and its level 2 entry asks for 9000 food. The id in contributionRewardObtainablesId leads
  // into the same map, so asks and rewards must not share an id by accident.
  const auto& asks = *storage.requestObtainablesByIdThenLevel.at(1989740045);
  EXPECT_EQ(*asks.at(2), (std::vector<Obtainable>{{1, kFood, 9000}}));
  const auto& rewards = *storage.requestObtainablesByIdThenLevel.at(1537452983);
  EXPECT_EQ(*rewards.at(1), (std::vector<Obtainable>{{kCurrency, kGems, 10}, {1, kScrap, 50}}));
}

// Boosts and gifts of relic cities are kept apart from the cities and found by name. One name may
// have player boosts, alliance boosts, gifts or several of them, each in a map of its own.
TEST(SampleWorldWorld, RelicCitiesAndMapTiles) {
  const auto relics = Decoded<RelicCityGameDataStorage>("RelicCity.bytes");
  const RelicCityData& ruins = *relics.relicCityById.at(-914115307);
  EXPECT_EQ(ruins.Reference, "AncientRuins");
  EXPECT_EQ(ruins.Calendar, "SpringEvent");
  EXPECT_EQ(ruins.AttackCondition, "FarmLevel2");
  EXPECT_EQ(ruins.GenerationTree, "HarvestGift");
  // Thirty days are 30 x 86400000 = 2592000000 milliseconds, which is more than a signed 32-bit
  // number can hold (2147483647). The field must stay 64 bits wide, in the record and in the table
  // mirrors.
  EXPECT_EQ(ruins.SafePeriodMilliseconds, 2592000000LL);
  EXPECT_EQ(relics.relicCityById.at(507074743)->SafePeriodMilliseconds, 7200000);
  EXPECT_EQ(relics.relicCityById.at(507074743)->AttackCondition, "");
  EXPECT_EQ(*relics.playerBoostsByName.at("RuinsHeld"), (std::vector<Boost>{{kFoodProduction, 0, 15.0F * 0.01F}}));
  EXPECT_EQ(*relics.allianceBoostsByName.at("RuinsHeld"), (std::vector<Boost>{{kFoodCapacity, 500, 0.0F}}));
  const RelicCityGiftData& gift = *relics.giftsByName.at("RuinsGift");
  // A gift keeps several maps with the gift tree's name as their common key: the cooldown, the
  // cost of claiming at once and the condition. A tree without a condition still has its key, with
  // an empty string, so at() works for it.
  EXPECT_EQ(gift.cooldownByGiftTree->at("HarvestGift"), 28800);
  EXPECT_EQ(gift.cooldownByGiftTree->at("CommonLoot"), 86400);
  EXPECT_EQ(*gift.instantClaimCooldownCostsByGiftTree->at("HarvestGift"),
            (std::vector<Obtainable>{{kCurrency, kGems, 30}, {1, kFood, 2000}, {1, kScrap, 150}}));
  EXPECT_EQ(gift.giftConditionByGiftTree->at("HarvestGift"), "GiftReady");
  EXPECT_EQ(gift.giftConditionByGiftTree->at("CommonLoot"), "");
  // The reward lists the local server's sample relic city names.
  EXPECT_EQ(*relics.playerBoostsByName.at("relic_player_boosts_1"), (std::vector<Boost>{{kFoodProduction, 0, 10.0F * 0.01F}}));
  // This name has player boosts only. The alliance map then has no such key at all, not an empty
  // list, so code must test for the key before it reads the boosts.
  EXPECT_FALSE(relics.allianceBoostsByName.contains("relic_player_boosts_1"));
  const RelicCityGiftData& serverGift = *relics.giftsByName.at("relic_gifts_1");
  ASSERT_EQ(serverGift.cooldownByGiftTree->size(), 1u);
  EXPECT_EQ(serverGift.cooldownByGiftTree->at("CommonLoot"), 43200);
  EXPECT_EQ(*serverGift.instantClaimCooldownCostsByGiftTree->at("CommonLoot"), (std::vector<Obtainable>{{1, kFood, 100}}));
  EXPECT_EQ(relics.relicCityById.size(), 2u) << "two relic cities";

  const auto tiles = Decoded<MapTileGameDataStorage>("MapTileData.bytes");
  ASSERT_EQ(tiles.baseTileList.size(), 2u);
  EXPECT_EQ(tiles.baseTileList[1]->Level, 2);
  EXPECT_EQ(tiles.baseTileList[1]->TemplateName, "base_lvl2");
  // The lists keep row order, and the indices below depend on it. A new tile row in the middle of
  // the sample table shifts them, while one at the end changes only the counts.
  ASSERT_EQ(tiles.resourceTileList.size(), 3u);
  EXPECT_EQ(tiles.resourceTileList[1]->TileResourceType, kScrap);
  EXPECT_EQ(tiles.resourceTileList[1]->Level, 2);
  EXPECT_EQ(tiles.resourceTileList[2]->TileResourceType, kCoin);
  EXPECT_EQ(tiles.resourceTileList[2]->TemplateName, "forest_wood_2");
  // The later of the two marching rows.
  EXPECT_EQ(tiles.MarchingArmyTile->TemplateName, "march_marker");
  EXPECT_EQ(tiles.MarchingArmyTile->Level, 0);
  EXPECT_EQ(tiles.StationaryArmyTile->NameTextID, "loc_camp");
  // Camps of levels 1, 3 and 5, in row order; an empty randomization counts 1.
  ASSERT_EQ(tiles.npcTileList.size(), 3u);
  EXPECT_EQ(tiles.npcTileList[0]->Level, 1);
  EXPECT_EQ(tiles.npcTileList[0]->Count, 1);
  EXPECT_EQ(tiles.npcTileList[1]->Level, 3);
  EXPECT_EQ(tiles.npcTileList[1]->Count, 1);
  EXPECT_EQ(tiles.npcTileList[2]->Count, 4);
  EXPECT_EQ(tiles.npcTileList[2]->Level, 5);
  const auto& base = *tiles.MapTileMenuButtons->at("PlayerBase");
  // Shown removes only the trailing columns, so the empty second reference of this row is part of
  // the expected value. The buttons keep the column they were given.
  EXPECT_EQ(Shown(*base.at("Friendly")), (std::vector<std::string>{"Visit", "", "Reinforce"}));
  EXPECT_EQ(Shown(*base.at("Enemy")), (std::vector<std::string>{"Scout", "Attack", "Rally"}));
  EXPECT_EQ(*tiles.MapButtonConditionsByEntityThenButton->at("PlayerBase")->at("Rally"),
            (std::vector<std::string>{"FarmLevel2", "VipOrRich"}));
  // A button without a condition has a list with one empty string, not an empty list and not a
  // missing key. Code that walks the conditions has to treat the empty string as no condition.
  EXPECT_EQ(*tiles.MapButtonConditionsByEntityThenButton->at("ResourceField")->at("Gather"),
            (std::vector<std::string>{""}));
}

// The radial menu's states and the packages of their buttons, as the client asks for them.
TEST(SampleWorldWorld, RadialMenuStatesAndTheirButtonPackages) {
  const auto tiles = Decoded<MapTileGameDataStorage>("MapTileData.bytes");
  // Every row of the table spans its six button columns.
  for (const auto& [entity, states] : *tiles.MapTileMenuButtons) {
    // The raw rows are checked here because the comparisons below go through Shown, which would
    // hide a row that is too short or too long at its empty end.
    for (const auto& [state, references] : *states) EXPECT_EQ(references->size(), 6U) << entity << " " << state;
  }
  // An entity or state that the table lacks makes at() throw, so a renamed state stops the test
  // here and does not pass as a ring without buttons.
  const auto buttons = [&](const char* pEntity, const char* pState) {
    return Shown(*tiles.MapTileMenuButtons->at(pEntity)->at(pState));
  };
  using Refs = std::vector<std::string>;
  // The own base: its bookmark, the radar around it, the owner's profile and a random move; the
  // base of a player in no alliance also its info.
  EXPECT_EQ(buttons("PlayerBase", "SelfEntity_PlayerNoAlliance"), (Refs{"Info", "Bookmark", "Radar", "Profile", "RandomTeleport"}));
  EXPECT_EQ(buttons("PlayerBase", "SelfEntity_PlayerHasAlliance"), (Refs{"Bookmark", "Radar", "Profile", "RandomTeleport"}));
  // An empty cell: its bookmark, a move of the base there, a camp there and the radar around it;
  // the teleport's placement there confirms or cancels the move.
  EXPECT_EQ(buttons("EmptyTile", "Default"), (Refs{"Bookmark", "Teleport", "Encamp", "Radar"}));
  EXPECT_EQ(buttons("TeleportPlacement", "Default"), (Refs{"TeleportConfirm", "TeleportCancel"}));
  EXPECT_EQ(buttons("RelicCity", "Inactive"), (Refs{"Info", "Locked"}));
  // An unoccupied resource field offers to gather it; the player's own gathering there comes home.
  EXPECT_EQ(buttons("Resource", "UnoccupiedResource"), (Refs{"Gather"}));
  EXPECT_EQ(buttons("Resource", "SelfEntity"), (Refs{"Return", "InstantReturn", "Bookmark"}));
  // References are compared with their case. These rows say "attack" in lower case, while the
  // Enemy row of PlayerBase says "Attack", and both spellings are what the table holds.
  EXPECT_EQ(buttons("Resource", "EnemyEntity_PlayerHasAlliance"), (Refs{"ScanBase", "attack", "Bookmark"}));
  // The player's own march: called back, at once or not, sped up, and the view to either end of
  // its way; on its way home it is not called back again. Another player's march: its owner's
  // profile, a scan and its two ends.
  EXPECT_EQ(buttons("MarchingArmy", "SelfEntity_Default"), (Refs{"Return", "InstantReturn", "SpeedUpMarch", "GoToOrigin", "GoToDestination"}));
  EXPECT_EQ(buttons("MarchingArmy", "SelfEntity_Returning"), (Refs{"InstantReturn", "SpeedUpMarch", "GoToOrigin", "GoToDestination"}));
  EXPECT_EQ(buttons("MarchingArmy", "OtherEntity"), (Refs{"Profile", "ScanBase", "GoToOrigin", "GoToDestination"}));
  // The player's camp comes home; another player's camp can be scanned and attacked.
  EXPECT_EQ(buttons("StationaryArmy", "SelfEntity"), (Refs{"Return", "InstantReturn", "Bookmark"}));
  EXPECT_EQ(buttons("StationaryArmy", "OtherEntity_PlayerNoAlliance"), (Refs{"Profile", "ScanBase", "attack", "Bookmark"}));
  // A raider camp is attacked, alone or in a rally of the player's alliance.
  EXPECT_EQ(buttons("NeutralArmyCamp", "PlayerHasAlliance"), (Refs{"attack", "rally", "Bookmark"}));
  EXPECT_EQ(buttons("NeutralArmyCamp", "PlayerNoAlliance"), (Refs{"attack", "Bookmark"}));
  // An ally's base the player's reinforcement is on its way to: the reinforcement can be recalled.
  EXPECT_EQ(buttons("PlayerBase", "AllyEntity_InboundReinforcements"), (Refs{"Profile", "ReturnReinforcements", "Bookmark"}));
  // The base of a player in no alliance, seen by a player in none: the owner's profile, a scan,
  // an attack, a quick send and its bookmark.
  EXPECT_EQ(buttons("PlayerBase", "OtherEntity_PlayerNoAlliance"), (Refs{"Profile", "ScanBase", "attack", "QuickSend", "Bookmark"}));
  const auto buildings = Decoded<BuildingDataStorage>("BaseBuildingData.bytes");
  // The pointer refers to an element inside buildings, so buildings must live as long as farm is
  // used. The loop does not stop at the first match: with two buildings of this name the last one
  // would be taken.
  const BuildingData* farm = nullptr;
  for (const auto& building : *buildings.buildings) {
    if (building.DebugName == "Farm") farm = &building;
  }
  ASSERT_NE(farm, nullptr);
  // Buildings keep their own button rows, one per state, inside the building record and not in the
  // map tile table. They use the same kind of references, so their packages are found in the same
  // way.
  EXPECT_EQ(Shown(*farm->StatefulDisplayReferences->at("Default")), (Refs{"Info", "Upgrade", "EditBase", "LevelInfo"}));
  EXPECT_EQ(Shown(*farm->StatefulDisplayReferences->at("IsUpgrading")), (Refs{"Info", "Locked"}));
  const auto packages = Decoded<DisplayPackageDataStorage>("DisplayPackages.bytes");
  // General packages are keyed by the hash of their reference, and the value is an optional. There
  // are two ways to fail: a missing key throws in at(), and a key with no package is caught by the
  // has_value check.
  const auto& locked = packages.generalPackages.at(::vyk::quillon::CSVToJSONUtil::GetStringHash("Locked"));
  ASSERT_TRUE(locked.has_value());
  // The reference names the button and Function names the action, and the two need not match.
  // Locked opens the info screen, shown in its disabled state, and Gather below runs
  // ConsumeResources.
  EXPECT_EQ(locked->contents.at("Function"), "OpenInfoScreen");
  EXPECT_EQ(locked->contents.at("State"), "DisabledState");
  EXPECT_EQ(packages.generalPackages.at(::vyk::quillon::CSVToJSONUtil::GetStringHash("Bookmark"))->contents.at("Function"), "Bookmark");
  EXPECT_EQ(packages.generalPackages.at(::vyk::quillon::CSVToJSONUtil::GetStringHash("Gather"))->contents.at("Function"), "ConsumeResources");
  // The base of a player in no alliance, seen by a player in one: scan, rally, quick send, the
  // owner's profile, an attack and its bookmark.
  EXPECT_EQ(buttons("PlayerBase", "OtherEntity_PlayerHasAlliance"), (Refs{"ScanBase", "RallyStart", "QuickSend", "Profile", "attack", "Bookmark"}));
  // The base of an allied member offers reinforcements, reinforced or not; the player's own
  // reinforcement stationed there can be recalled.
  EXPECT_EQ(buttons("PlayerBase", "AllyEntity_NotReinforced"), (Refs{"Reinforce"}));
  EXPECT_EQ(buttons("PlayerBase", "AllyEntity_Reinforced"), (Refs{"Reinforce", "ReturnReinforcements"}));
  // The player's own march out on a rally attack offers the rally's details.
  EXPECT_EQ(buttons("MarchingArmy", "SelfEntity_AttackingRally"), (Refs{"RallyInfo", "Return", "SpeedUpMarch", "GoToDestination"}));
  // Each pair is a reference as the button rows name it, then the action its package must carry.
  // RallyInfo, for example, has to lead to PopupRallyInfo. Only the action is checked for these;
  // name and icon are checked in the next table for the buttons listed there.
  const std::pair<const char*, const char*> targetActions[] = {
      {"ScanBase", "Scan"}, {"RallyStart", "StartRally"}, {"QuickSend", "QuickSend"}, {"RallyInfo", "PopupRallyInfo"}, {"Reinforce", "SendReinforcements"}};
  for (const auto& [reference, function] : targetActions) {
    const auto& package = packages.generalPackages.at(::vyk::quillon::CSVToJSONUtil::GetStringHash(reference));
    ASSERT_TRUE(package.has_value()) << reference;
    EXPECT_EQ(package->contents.at("Function"), function) << reference;
  }
  // Each button the tables name has a package with its action, its name and its icon.
  const struct {
    // The reference is hashed to find the package, and the other three are compared with its
    // entries Function, LocNameReference and Icon. The name is a text id, not the text itself.
    // Icons may repeat: Return and ReturnReinforcements both use icon_return.
    const char* reference;
    const char* function;
    const char* name;
    const char* icon;
  } ringButtons[] = {
      {"Return", "ReturnTroops", "loc_return", "icon_return"},
      {"InstantReturn", "InstantReturnTroops", "loc_instant_return", "icon_instant_return"},
      {"SpeedUpMarch", "SpeedupMarch", "loc_speed_up_march", "icon_speedup"},
      {"GoToOrigin", "GoToOrigin", "loc_go_to_origin", "icon_origin"},
      {"GoToDestination", "GoToDestination", "loc_go_to_destination", "icon_destination"},
      {"Profile", "OpenProfile", "loc_profile", "icon_profile"},
      {"Radar", "Radar", "loc_radar", "icon_radar"},
      {"Teleport", "Teleport", "loc_teleport", "icon_teleport"},
      {"RandomTeleport", "RandomTeleport", "loc_random_teleport", "icon_random_teleport"},
      {"TeleportConfirm", "TeleportConfirm", "loc_teleport_confirm", "icon_confirm"},
      {"TeleportCancel", "TeleportCancel", "loc_teleport_cancel", "icon_cancel"},
      {"Encamp", "Encamp", "loc_encamp", "icon_encamp"},
      {"ReturnReinforcements", "ReturnReinforcements", "loc_return_reinforcements", "icon_return"},
      {"Upgrade", "OpenUpgradeScreen", "loc_upgrade", "icon_upgrade"},
      {"EditBase", "EditBase", "loc_edit_base", "icon_edit_base"},
      {"LevelInfo", "OpenLevelInfo", "loc_level_info", "icon_level_info"},
      {"attack", "Attack", "loc_attack", "icon_attack"},
      {"ScanBase", "Scan", "loc_scan", "icon_scout"},
  };
  for (const auto& button : ringButtons) {
    const auto& package = packages.generalPackages.at(::vyk::quillon::CSVToJSONUtil::GetStringHash(button.reference));
    // A failed ASSERT inside the loop ends the whole test, so the buttons after the first missing
    // package are not checked in that run. The EXPECT lines let the loop go on and report each
    // wrong entry.
    ASSERT_TRUE(package.has_value()) << button.reference;
    EXPECT_EQ(package->contents.at("Function"), button.function) << button.reference;
    EXPECT_EQ(package->contents.at("LocNameReference"), button.name) << button.reference;
    EXPECT_EQ(package->contents.at("Icon"), button.icon) << button.reference;
  }
}

// What the radar reads of the sample world, through the game's own readers: the tile of every
// resource type and level the local server's map places (food 1, wood 2, steel 3: the nearest
// level at or below), the level-1 camp tile, the resource packages' look-up, colour and icon, the
// package of camp type 2 (the one camp type of the server's map that has one) and the
// headquarters' name (ids: python3).
TEST(SampleWorldWorld, TheRadarsTilesAndPackages) {
  // The earlier tests look at the decoded records. This one goes through the reader classes built
  // on them, because the rules for choosing a row, such as falling back to a lower level, are in
  // those readers and not in the data.
  const auto tiles = quillon::MapTileGameData::Create(ReadFile(kGameData / "MapTileData.bytes"));
  const struct {
    // The first two are the arguments of the look-up, and the last two are the row it must find.
    // Steel shows the difference: level 3 is asked for, the nearest row at or below it is level 2,
    // and so Level must read 2.
    int32_t type;
    int32_t level;
    int32_t rowLevel;
    const char* name;
  } fields[] = {{kFood, 1, 1, "loc_field_food"}, {kCoin, 2, 2, "loc_forest_wood"}, {kScrap, 3, 2, "loc_mine_steel"}};
  for (const auto& field : fields) {
    SCOPED_TRACE(field.type);
    const auto row = tiles->GetResourceTileData(field.type, field.level);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->TileResourceType, field.type);
    EXPECT_EQ(row->Level, field.rowLevel);
    EXPECT_EQ(row->NameTextID, field.name);
  }
  // The look-up never goes up to a higher level. With wood starting at level 2, a request for
  // level 1 has no row and gives null, so callers must check the result.
  EXPECT_EQ(tiles->GetResourceTileData(kCoin, 1), nullptr) << "no wood tile below level 2";
  const auto camp = tiles->GetArmyCampTileData(1);
  ASSERT_NE(camp, nullptr);
  EXPECT_EQ(camp->Level, 1);
  EXPECT_EQ(camp->NameTextID, "loc_raiders");
  // The camps have levels 1, 3 and 5, so level 4 falls back to 3 and not on to 5.
  EXPECT_EQ(tiles->GetArmyCampTileData(4)->Level, 3);

  const auto packages = quillon::DisplayPackageGameData::Create(ReadFile(kGameData / "DisplayPackages.bytes"));
  const struct {
    int32_t type;
    const char* lookup;
    const char* colour;
    const char* icon;
  } resources[] = {{kFood, "Food", "Green", "icon_food"}, {kCoin, "Coin", "Gold", "icon_coin"}, {kScrap, "Scrap", "Grey", "icon_scrap"}};
  for (const auto& resource : resources) {
    SCOPED_TRACE(resource.type);
    // The arguments are an obtainable's type and subtype: 1 for resources, then the resource.
    // Without the 1 the subtype says nothing, as the same number may mean something else under
    // another type.
    const DisplayPackageData& package = packages->GetFromObtainable(1, resource.type);
    EXPECT_EQ(package.Get("LookupID"), resource.lookup);
    EXPECT_EQ(package.Get("BackgroundColor"), resource.colour);
    EXPECT_EQ(package.Get("Icon"), resource.icon);
  }
  // Named by the camp's army type as decimal text: "2" (-1851120826); "1" (-2140438327) has none.
  const DisplayPackageData& marauders = packages->GetFromName("2");
  EXPECT_EQ(marauders.Get("LocCampName"), "loc_camp_marauders");
  EXPECT_EQ(marauders.Get("Headshot"), "headshot_marauder");
  const auto storage = Decoded<DisplayPackageDataStorage>("DisplayPackages.bytes");
  // The raw table is asked for the hashes themselves, to show whether a package is there at all.
  // The reader cannot show that directly, because GetFromName returns a reference even when it
  // finds nothing.
  EXPECT_TRUE(storage.generalPackages.contains(-1851120826));
  EXPECT_FALSE(storage.generalPackages.contains(-2140438327));
  // For a name without a package the reader still returns a package to read from, and the miss
  // shows as a key that is not there. Code that needs the camp's name should ask HasKey first.
  EXPECT_FALSE(packages->GetFromName("1").HasKey("LocCampName"));
  // Building packages are in a map of their own, so their ids are not looked for among the general
  // packages.
  EXPECT_EQ(storage.buildingPackages.at(-1110236352)->contents.at("LocNameReference"), "loc_headquarters");
}

// Draws, tasks, gift bars and leaderboards refer to reward trees, calendars and objectives by
// plain name, not by hash. The display packages are the exception: they are found by the hash of
// the name.
TEST(SampleWorldEvents, GachaTasksGiftBarsAndLeaderboards) {
  const auto gachas = Decoded<GachaDataStorage>("Gacha.bytes");
  const Gacha& lucky = *gachas.gachaByName.at("LuckyDraw");
  EXPECT_EQ(lucky.modifierType, GachaModifierType::Percentage);
  // The table gives 25 and the record holds the fraction 0.25, the same value the written
  // Gacha.json expects. The modifier type says how to read it: PlainDraw has type None and the
  // value 0.
  EXPECT_EQ(lucky.modifierValue, 25.0F / 100.0F);
  EXPECT_EQ(lucky.RewardTree, "HarvestGift");
  EXPECT_EQ(lucky.guaranteedRewardTree, "RareLoot");
  // The costs are a list of optionals, so each expected entry is compared as a present value.
  // Their order is the order in the table: gems first, then food.
  EXPECT_EQ(lucky.costs, (std::vector<std::optional<Obtainable>>{Obtainable{kCurrency, kGems, 100}, Obtainable{1, kFood, 500}}));
  const Gacha& plain = *gachas.gachaByName.at("PlainDraw");
  EXPECT_EQ(plain.modifierType, GachaModifierType::None);
  EXPECT_EQ(plain.modifierValue, 0.0F);
  EXPECT_EQ(plain.costs, (std::vector<std::optional<Obtainable>>{Obtainable{kCurrency, kGold, 10}}));
  // Each draw's display package names its chest, its kind and whether it is listed when not
  // affordable (ids: python3).
  const auto packages = Decoded<DisplayPackageDataStorage>("DisplayPackages.bytes");
  const auto& luckyPackage = packages.gachaPackages.at(-1098146039);
  ASSERT_TRUE(luckyPackage.has_value());
  EXPECT_EQ(luckyPackage->Get("GachaReference"), "Chest_Lucky");
  EXPECT_EQ(luckyPackage->Get("GachaType"), "Hero");
  // Package entries are kept as the text of the cell. One draw says "TRUE" and the other "false",
  // so code that reads this flag has to accept both spellings.
  EXPECT_EQ(luckyPackage->Get("isVisible"), "TRUE");
  const auto& plainPackage = packages.gachaPackages.at(-1766542552);
  ASSERT_TRUE(plainPackage.has_value());
  EXPECT_EQ(plainPackage->Get("isVisible"), "false");
  EXPECT_EQ(plainPackage->Get("GachaType"), "Gear");

  const auto tasks = Decoded<TaskGameDataStorage>("Tasks.bytes");
  ASSERT_EQ(tasks.repeatableTasks.size(), 1u);
  const TaskData& daily = tasks.repeatableTasks[0];
  EXPECT_EQ(daily.ObjectiveTree, "CommonLoot");
  EXPECT_EQ(daily.NumberSimultaneous->Value, 3);
  ExpectBoostable(daily.NumberSimultaneous, kFarmBoosts, "Player");
  // ContentLevel has no boosts, yet it still names Player as the one who could boost it. It is a
  // full record with an empty id list, not a null pointer.
  ExpectBoostable(daily.ContentLevel, {}, "Player");

  const auto bars = Decoded<GiftBarGameDataStorage>("GiftBar.bytes");
  ASSERT_EQ(bars.giftBars.size(), 2u);
  const GiftBarData& spring = bars.giftBars[0];
  EXPECT_EQ(spring.Calendar, "SeasonEvent") << "the spring bar follows the running season, so a run shows its points";
  EXPECT_EQ(spring.Condition, "GiftReady");
  ASSERT_EQ(spring.objectives.size(), 2u);
  EXPECT_EQ(spring.objectives[1].Objective, "TrainUnits");
  EXPECT_EQ(spring.objectives[1].Points, 25);
  // Rewards stay in row order, thresholds descending.
  ASSERT_EQ(spring.rewards.size(), 2u);
  // The first reward is the highest tier. Code that looks for the tier a player has reached can
  // walk from the front and stop at the first threshold not above the points: with 300 points on
  // this bar it passes 500 and stops at 100.
  EXPECT_EQ(spring.rewards[0].PointThreshold, 500);
  EXPECT_EQ(spring.rewards[1].RewardTree, "CommonLoot");
  // The calendars' display packages are general ones, named like the calendars.
  const auto launchPackage = packages.generalPackages.find(::vyk::quillon::CSVToJSONUtil::GetStringHash("LocalLaunch"));
  // find is used here in place of at(), so a calendar without a package fails as an assertion and
  // not as an exception. The iterator must be checked before it is read.
  ASSERT_NE(launchPackage, packages.generalPackages.end());
  EXPECT_EQ(launchPackage->second->contents.at("Category"), "PERMANENT_LEADERBOARDS");
  // The preview time stays as text with its unit, "1h" here and "1d" for the spring calendar. The
  // import does not turn it into a number, so the reader of the package has to.
  EXPECT_EQ(launchPackage->second->contents.at("PreviewTime"), "1h");
  const auto springPackage = packages.generalPackages.find(::vyk::quillon::CSVToJSONUtil::GetStringHash("SpringEvent"));
  ASSERT_NE(springPackage, packages.generalPackages.end());
  EXPECT_EQ(springPackage->second->contents.at("PreviewTime"), "1d");
  // The launch calendar's bar has three tiers.
  const GiftBarData& launch = bars.giftBars[1];
  EXPECT_EQ(launch.Calendar, "LocalLaunch");
  ASSERT_EQ(launch.rewards.size(), 3u);
  EXPECT_EQ(launch.rewards[0].PointThreshold, 600);
  EXPECT_EQ(launch.rewards[1].PointThreshold, 300);
  EXPECT_EQ(launch.rewards[2].PointThreshold, 100);

  const auto boards = Decoded<LeaderboardGameDataStorage>("Leaderboard.bytes");
  const LeaderboardStandaloneData& race = *boards.standaloneLeaderboardByName.at("SpringRace");
  EXPECT_EQ(race.LeaderboardRewardsName, "SpringLadder");
  EXPECT_EQ(race.UpdateType, "Realtime");
  ASSERT_EQ(race.objectives.size(), 1u);
  EXPECT_EQ(race.objectives[0].Objective, "UpgradeFarm");
  // The board names its rewards, and the ladder is kept once under that name. Two boards can share
  // it: SeasonRace in the written Leaderboard.json also points to SpringLadder.
  const auto& ladder = boards.leaderboardRewardsByName.at("SpringLadder")->orderedRewards;
  ASSERT_EQ(ladder.size(), 3u);
  EXPECT_EQ(ladder[0].RankThreshold, 1);
  EXPECT_EQ(ladder[0].RankPercentThreshold, 1.0F);
  // The last tier has the largest 64-bit number as its rank limit, 9223372036854775807, so no rank
  // lies beyond it. Its limit is the percentage instead: 10.0F * 0.01F, which prints as
  // 0.099999994 in the JSON view.
  EXPECT_EQ(ladder[2].RankThreshold, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(ladder[2].RankPercentThreshold, 10.0F * 0.01F);
}

// Three store tables are covered. The generic stores and the bundles hold lists of obtainables for
// what is sold, while StoreData holds single goods by item id, sorted into tabs. The same items
// appear in more than one of them, which ties the checks together.
TEST(SampleWorldStores, GenericStoresBundlesAndStoreItems) {
  const auto stores = Decoded<StoreGenericStorage>("StoreGeneric.bytes");
  const StoreGenericData& market = *stores.storeGenericById.at(551922987);
  EXPECT_EQ(market.Reference, "MarketStore");
  EXPECT_EQ(market.Calendar, "StoreHours");
  // The source table only names a cost, RefreshPrice, and the import replaces the name with the
  // obtainables behind it. The record therefore holds the price itself, and an unknown name has to
  // be reported during the import, as the fault test below checks.
  EXPECT_EQ(market.costToRefreshDynamicInventory, (std::vector<Obtainable>{{kCurrency, kGems, 5}}));
  ASSERT_EQ(market.staticInventory.size(), 2u);
  const StoreStaticInventory& fixed = market.staticInventory[0];
  EXPECT_EQ(fixed.obtainables, (std::vector<Obtainable>{{kCurrency, kGems, 100}, {1, kFood, 1000}}));
  // The "Gold" resource (ResourceIDs.tsv: 5).
  EXPECT_EQ(fixed.costs, (std::vector<Obtainable>{{1, 5, 50}}));
  EXPECT_EQ(fixed.Condition, "FarmLevel2");
  EXPECT_EQ(fixed.SalesDiscount, 10.0F * 0.01F);
  EXPECT_EQ(fixed.DisplayPackageRef, "dp_gem_pack");
  const StoreStaticInventory& crate = market.staticInventory[1];
  EXPECT_EQ(crate.obtainables, (std::vector<Obtainable>{{1, kFood, 5000}}));
  EXPECT_EQ(crate.costs, (std::vector<Obtainable>{{1, 5, 20}}));
  EXPECT_EQ(crate.Condition, "");
  EXPECT_EQ(crate.SalesCalendar, "");
  // An offer without a sale holds 0.0F here. The goods of StoreData that are not discounted hold
  // 1.0F, so the two discount fields cannot be read by the same rule.
  EXPECT_EQ(crate.SalesDiscount, 0.0F);
  ASSERT_EQ(market.randomInventory.size(), 1u);
  EXPECT_EQ(market.randomInventory[0].ProbabilityTree, "CommonLoot");
  EXPECT_EQ(market.randomInventory[0].Calendar, "DailyTick");
  const auto& daily = *stores.dynamicInventoryByName.at("DailyOffers");
  ASSERT_EQ(daily.size(), 2u);
  EXPECT_EQ(daily[0].obtainables, (std::vector<Obtainable>{{1, kFood, 5000}}));
  EXPECT_EQ(daily[0].BoostableLong->Value, 3);
  ExpectBoostable(daily[0].BoostableLong, kFarmBoosts, "Player");
  EXPECT_EQ(daily[1].SalesCalendar, "SpringEvent");
  // 20.0F * 0.01F is one step below 0.2F, so the expected value has to be written as the product.
  EXPECT_EQ(daily[1].SalesDiscount, 20.0F * 0.01F);

  const auto bundles = Decoded<BundleGameDataStorage>("BundleData.bytes");
  ASSERT_EQ(bundles.bundleDefinition.size(), 1u);
  const BundleDefinitionData& starter = bundles.bundleDefinition[0];
  EXPECT_EQ(starter.BundleId, "StarterPack");
  EXPECT_EQ(starter.BundleName, "StarterPack");
  EXPECT_EQ(starter.Gold, 999);
  EXPECT_EQ(starter.TolvId, "com.sample.starter");
  EXPECT_EQ(starter.SaleTolvId, "com.sample.starter_sale");
  // The second entry has type 0, and its subtype is an item id: 1127129730 is the same item that
  // StoreData sells as the first good of the speedup tab. Type 0 with an item id and type 1 with a
  // resource stand side by side in one list.
  EXPECT_EQ(starter.obtainables, (std::vector<Obtainable>{{1, kFood, 10000}, {0, 1127129730, 5}}));
  EXPECT_EQ(starter.premiumObtainables, (std::vector<Obtainable>{{kCurrency, kGems, 500}}));
  EXPECT_EQ(starter.SaleCalendar, "SpringEvent");
  EXPECT_EQ(starter.SalePriceTier, "Tier2");
  ASSERT_EQ(bundles.bundleItems.size(), 1u);
  // This is the id that Item_Shield_8h becomes, the reference the fault test replaces in
  // Bundle_Items.tsv. The war tab of StoreData sells the same item.
  EXPECT_EQ(bundles.bundleItems[0].ItemId, -1420794472);
  EXPECT_EQ(bundles.bundleItems[0].ItemQuantity, 2);
  ASSERT_EQ(bundles.bundleRule->size(), 2u);
  EXPECT_EQ((*bundles.bundleRule)[0].RuleType, RuleConditionType::BuildingId);
  EXPECT_EQ((*bundles.bundleRule)[0].Value, 5);
  EXPECT_EQ((*bundles.bundleRule)[1].RuleType, RuleConditionType::PlayerLevel);
  EXPECT_EQ((*bundles.bundleRule)[1].Value, 10);
  const BundleDisplayConditionData& display = bundles.bundleDisplayCondition->at(0);
  EXPECT_TRUE(display.IsEnable);
  EXPECT_EQ(display.DisplayType, FrequencyType::PermanentCycle);
  // The dates stay as text, with or without a time of day, just as the row gives them. Code that
  // uses them must be ready for both forms.
  EXPECT_EQ(display.StartDate, "2024-03-01");
  EXPECT_EQ(display.EndDate, "2024-04-01 12:00");
  EXPECT_EQ(display.OffPeriod, 12);
  EXPECT_EQ(display.OnPeriod, 24);
  EXPECT_EQ(display.ExternalCoolDown, 0);
  EXPECT_EQ(display.InternalTier, "Tier2");
  EXPECT_EQ(display.ExternalTier, "Tier5");
  EXPECT_EQ(display.Priority, 10);
  ASSERT_EQ(bundles.bundleGoldStreak->size(), 2u);
  EXPECT_EQ((*bundles.bundleGoldStreak)[1].Point, 300);
  EXPECT_EQ((*bundles.bundleGoldStreak)[1].Gift, "StreakGift2");
  ASSERT_EQ(bundles.bundleTierPrice.size(), 2u);
  // This price is read as a decimal and not scaled, so it can be compared with the plain literal
  // 4.99F, unlike the percentages.
  EXPECT_EQ(bundles.bundleTierPrice[1].PriceUsd, 4.99F);
  EXPECT_EQ(bundles.bundleTierPrice[1].GoldStreakPoint, 999);

  const auto store = Decoded<StoreGameDataStorage>("StoreData.bytes");
  ASSERT_EQ(store.Categories->size(), 5u);
  const StoreCategory order[] = {StoreCategory::Account, StoreCategory::Speedups, StoreCategory::Resource,
                                 StoreCategory::War, StoreCategory::Currency};
  // The position of a tab is fixed: index i holds the category with number i + 1, from Account (1)
  // to Currency (5). The checks below pick tabs by index, so [1] is Speedups, [2] Resource and [3]
  // War.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ((*store.Categories)[i]->CategoryType, order[i]) << i;
  const StoreGood& speedup = *(*store.Categories)[1]->Items->at(0);
  EXPECT_EQ(speedup.ItemId, 1127129730);
  // A good can be in its tab and still not be in the main store, so the flag has to be read and
  // cannot be taken from the good being listed.
  EXPECT_FALSE(speedup.InMainStore);
  EXPECT_EQ(speedup.Discount, 1.0F);
  const StoreGood& food = *(*store.Categories)[2]->Items->at(0);
  EXPECT_EQ(food.ItemId, -2112484937) << "the food item, sold in the main store";
  EXPECT_TRUE(food.InMainStore);
  EXPECT_EQ(food.Price, 40);
  const StoreGood& shield = *(*store.Categories)[3]->Items->at(0);
  EXPECT_EQ(shield.ItemId, -1420794472);
  EXPECT_EQ(shield.StoreTab, StoreCategory::War);
  EXPECT_TRUE(shield.InMainStore);
  EXPECT_EQ(shield.Price, 500);
  // 80.0F * 0.01F rounds to 0.79999995 and not to 0.8F, because the exact product lies halfway
  // between two floats and the lower one is even. The written StoreData.json carries the same
  // digits.
  EXPECT_EQ(shield.Discount, 80.0F * 0.01F);
  EXPECT_EQ(shield.StickerSpriteName, "sticker_hot");
  EXPECT_EQ(shield.UnlockLevel, 5);
  // A tab without goods has an empty array, which the file does not write.
  EXPECT_FALSE((*store.Categories)[4]->Items.has_value());
  // The rename and appearance items sell for gold on the account tab.
  ASSERT_TRUE((*store.Categories)[0]->Items.has_value());
  ASSERT_EQ((*store.Categories)[0]->Items->size(), 2u);
  EXPECT_EQ((*store.Categories)[0]->Items->at(0)->ItemId, 1108499237);
  EXPECT_EQ((*store.Categories)[0]->Items->at(0)->Price, 200);
  EXPECT_EQ((*store.Categories)[0]->Items->at(1)->ItemId, 1751944344);
  EXPECT_EQ((*store.Categories)[0]->Items->at(1)->Price, 300);
}

// protoc reads the same files through the .proto mirrors, without the game's codec. A field number
// or type that is wrong in both writing and reading would cancel out in the tests above, but shows
// here.
TEST(SampleWorldStoresAndEvents, DecodeWithProtoc) {
  // Each entry gives the file, the .proto file, the message name and a piece of text the decoded
  // output must contain. The pieces include values that suffer first from a wrong field type, such
  // as the 64-bit rank limit and the safe period beyond 32 bits.
  ExpectProtocDecodes(VYK_PROTOC, VYK_TABLE_PROTO_DIR, kGameData, {
      {"AllianceData.bytes", "GameTables.proto", "AllianceGameDataStorage", "key: \"MaxMercenariesInReinforcement\""},
      {"MapTileData.bytes", "GameTables.proto", "MapTileGameDataStorage", "TemplateName: \"march_marker\""},
      {"BundleData.bytes", "GameTables.proto", "BundleGameDataStorage", "TolvId: \"com.sample.starter\""},
      {"GiftBar.bytes", "GameTables.proto", "GiftBarGameDataStorage", "Objective: \"TrainUnits\""},
      {"Gacha.bytes", "GameTablesA.proto", "GachaDataStorage", "guaranteedRewardTree: \"RareLoot\""},
      {"Leaderboard.bytes", "GameTablesA.proto", "LeaderboardGameDataStorage", "RankThreshold: 9223372036854775807"},
      {"RelicCity.bytes", "GameTablesA.proto", "RelicCityGameDataStorage", "SafePeriodMilliseconds: 2592000000"},
      {"StoreData.bytes", "GameTablesC.proto", "StoreGameDataStorage", "StickerSpriteName: \"sticker_hot\""},
      {"StoreGeneric.bytes", "GameTablesC.proto", "StoreGenericStorage", "DisplayPackageRef: \"dp_food_crate\""},
      {"Tasks.bytes", "GameTablesC.proto", "TaskGameDataStorage", "ObjectiveTree: \"CommonLoot\""},
  });
}

// Both sides of a comparison are parsed, so spaces and line breaks in the written documents do not
// count. A file that is not valid JSON makes parse throw, which fails the test that asked for it.
JsonView::Json JsonFile(const std::string& pName) { return JsonView::Json::parse(ReadFile(kOut / "json" / pName)); }

// Some views are compared with documents written out by hand, which fixes their names, nesting and
// number format. The others are only compared with the view of their decoded record.
TEST(SampleWorldStoresAndEvents, JsonViews) {
  EXPECT_EQ(JsonFile("Tasks.json"), JsonView::Json::parse(R"({"repeatableTasks": [{
      "Reference": "DailyTasks", "ObjectiveTree": "CommonLoot", "RewardTree": "HarvestGift", "Calendar": "DailyTick",
      "NumberSimultaneous": {"Value": 3, "BoostableBy": "Player", "boostIds": [229237908, -2048205676]},
      "ContentLevel": {"Value": 1, "BoostableBy": "Player", "boostIds": []}}]})"));
  EXPECT_EQ(JsonFile("GiftBar.json"), JsonView::Json::parse(R"({"giftBars": [{
      "Reference": "SpringBar", "Calendar": "SeasonEvent",
      "objectives": [{"Objective": "UpgradeFarm", "Points": 10}, {"Objective": "TrainUnits", "Points": 25}],
      "rewards": [{"PointThreshold": 500, "RewardTree": "RareLoot"}, {"PointThreshold": 100, "RewardTree": "CommonLoot"}],
      "Condition": "GiftReady"}, {
      "Reference": "LaunchBar", "Calendar": "LocalLaunch",
      "objectives": [{"Objective": "UpgradeFarm", "Points": 5}],
      "rewards": [{"PointThreshold": 600, "RewardTree": "RareLoot"}, {"PointThreshold": 300, "RewardTree": "CommonLoot"},
                  {"PointThreshold": 100, "RewardTree": "CommonLoot"}],
      "Condition": ""}]})"));
  // Enums appear as numbers in the views: modifierType 1 is Percentage and 0 is None. Adding a
  // value in the middle of such an enum would change these documents.
  EXPECT_EQ(JsonFile("Gacha.json"), JsonView::Json::parse(R"({"gachaByName": {
      "LuckyDraw": {"Reference": "LuckyDraw", "RewardTree": "HarvestGift", "modifierType": 1, "modifierValue": 0.25,
                    "guaranteedRewardTree": "RareLoot",
                    "costs": [{"Type": 1052799369, "SubType": 2126316782, "Amount": 100},
                              {"Type": 1, "SubType": 0, "Amount": 500}]},
      "PlainDraw": {"Reference": "PlainDraw", "RewardTree": "CommonLoot", "modifierType": 0, "modifierValue": 0.0,
                    "guaranteedRewardTree": "",
                    "costs": [{"Type": 1052799369, "SubType": -936017180, "Amount": 10}]}}})"));
  // Floats must be written with the digits the view prints. The last tier needs 0.099999994, and
  // 0.1 would not compare equal.
  EXPECT_EQ(JsonFile("Leaderboard.json"), JsonView::Json::parse(R"({
      "standaloneLeaderboardByName": {"SpringRace": {"Reference": "SpringRace", "Calendar": "SpringEvent",
          "LeaderboardRewardsName": "SpringLadder", "Condition": "",
          "objectives": [{"Objective": "UpgradeFarm", "Points": 1}], "UpdateType": "Realtime"},
          "SeasonRace": {"Reference": "SeasonRace", "Calendar": "SeasonEvent", "LeaderboardRewardsName": "SpringLadder",
                         "Condition": "", "objectives": [{"Objective": "UpgradeFarm", "Points": 1}],
                         "UpdateType": "Realtime"}},
      "leaderboardRewardsByName": {"SpringLadder": {"Reference": "SpringLadder", "orderedRewards": [
          {"RankThreshold": 1, "RankPercentThreshold": 1.0, "RewardTree": "RareLoot", "Level": 1},
          {"RankThreshold": 10, "RankPercentThreshold": 1.0, "RewardTree": "CommonLoot", "Level": 1},
          {"RankThreshold": 9223372036854775807, "RankPercentThreshold": 0.099999994, "RewardTree": "CommonLoot",
           "Level": 1}]}}})"));
  // Five tabs, Account to Currency, goods in the order of Items.tsv; "80%" is 80 x 0.01.
  EXPECT_EQ(JsonFile("StoreData.json"), JsonView::Json::parse(R"({"Categories": [
      {"CategoryType": 1, "Items": [{"ItemId": 1108499237, "StoreTab": 1, "InMainStore": true, "Price": 200,
                                     "Discount": 1.0, "StickerSpriteName": "", "UnlockLevel": 1},
                                    {"ItemId": 1751944344, "StoreTab": 1, "InMainStore": true, "Price": 300,
                                     "Discount": 1.0, "StickerSpriteName": "", "UnlockLevel": 1}]},
      {"CategoryType": 2, "Items": [{"ItemId": 1127129730, "StoreTab": 2, "InMainStore": false, "Price": 20,
                                     "Discount": 1.0, "StickerSpriteName": "", "UnlockLevel": 1},
                                    {"ItemId": -844812964, "StoreTab": 2, "InMainStore": false, "Price": 30,
                                     "Discount": 1.0, "StickerSpriteName": "", "UnlockLevel": 1}]},
      {"CategoryType": 3, "Items": [{"ItemId": -2112484937, "StoreTab": 3, "InMainStore": true, "Price": 40,
                                     "Discount": 1.0, "StickerSpriteName": "", "UnlockLevel": 1}]},
      {"CategoryType": 4, "Items": [{"ItemId": -1420794472, "StoreTab": 4, "InMainStore": true, "Price": 500,
                                     "Discount": 0.79999995, "StickerSpriteName": "sticker_hot", "UnlockLevel": 5}]},
      {"CategoryType": 5, "Items": []}]})"));
  // Every other view is the view of the record its game data file holds.
  EXPECT_EQ(JsonFile("AllianceData.json"), JsonView::Of(Decoded<AllianceGameDataStorage>("AllianceData.bytes")));
  // These comparisons show that the view and the game data file come from the same record. They
  // cannot show that the record is right, as a wrong value would be in both; the tests above check
  // the values.
  EXPECT_EQ(JsonFile("RelicCity.json"), JsonView::Of(Decoded<RelicCityGameDataStorage>("RelicCity.bytes")));
  EXPECT_EQ(JsonFile("MapTileData.json"), JsonView::Of(Decoded<MapTileGameDataStorage>("MapTileData.bytes")));
  EXPECT_EQ(JsonFile("StoreGeneric.json"), JsonView::Of(Decoded<StoreGenericStorage>("StoreGeneric.bytes")));
  EXPECT_EQ(JsonFile("BundleData.json"), JsonView::Of(Decoded<BundleGameDataStorage>("BundleData.bytes")));
}

// The class gives this test its own suite name and the scratch folder root, where the copy of the
// world and its output are placed. The shared output in kOut is not touched.
class SampleWorldStoresRun : public ScratchFolder {};

// Faults of two tables of one importer, and a faulty table of another: every line says where,
// each importer fails once, the run answers 1 and OUT stays as it was.
TEST_F(SampleWorldStoresRun, FaultsOfSeveralTablesFailTheRunOnce) {
  // The helper has already run the import once when it returns, as the output read just below must
  // exist. What it returns is the command that repeats the run on the copied world.
  const std::string run = ImportedSampleWorldCopy(VYK_SAMPLE_WORLD_DIR, VYK_IMPORT_BIN, root);
  const fs::path data = root / "world";
  const fs::path out = root / "out";
  // The bytes must be read before the tables are changed and the command runs again, because they
  // are the state the failed run has to leave in place.
  const std::string before = ReadFile(out / "game_data" / "StoreGeneric.bytes");
  const auto replace = [&](const fs::path& pFile, const std::string& pFrom, const std::string& pTo) {
    std::string text = ReadFile(pFile);
    // Only the first occurrence is replaced. If the text is not in the file, find gives npos and
    // replace throws, so a changed sample table stops the test here and does not let it run on
    // without the fault.
    text.replace(text.find(pFrom), pFrom.size(), pTo);
    WriteFile(pFile, text);
  };
  const fs::path stores = data / "TSVs" / "Stores";
  replace(stores / "StoreGeneric_RandomizedInventory.tsv", "CommonLoot", "NoSuchTree");
  replace(stores / "StoreGeneric_Definitions.tsv", "RefreshPrice", "NoSuchPrice");
  replace(stores / "Bundle_Items.tsv", "Item_Shield_8h", "Item_Unknown");
  const auto result = RunCommand(run);
  EXPECT_EQ(result.exitCode, 1);
  // Each message gives the file, line and column, then the value found and what was expected. The
  // closing line for StoreGeneric.json counts 2 errors: the fault in the bundle table is not part
  // of that number.
  for (const char* line :
       {"import: error: TSVs/Stores/StoreGeneric_RandomizedInventory.tsv:2:randomizedInventoryTree: Bad StoreGeneric_RandomizedInventory Reward Tree reference: [NoSuchTree] (value \"NoSuchTree\", expected the Reference of a probability tree)",
        "import: error: TSVs/Stores/StoreGeneric_Definitions.tsv:2:costToRefreshDynamicInventory: Store Generic [MarketStore] Error. Invalid costToRefreshDynamicInventory: [NoSuchPrice] (value \"NoSuchPrice\", expected the Reference of a cost)",
        // The format tags are stripped in a pipe; the closing line counts the faults and names no class.
        "import: error: StoreGeneric.json had Data Errors - Invalid JSON. Please see above errors and fix any "
        "found (2 errors above)",
        "import: error: TSVs/Stores/Bundle_Items.tsv:2:ItemReference: Bundle [StarterPack] Error. Invalid Item data: [Item_Unknown] is not an item of Items.tsv (value \"Item_Unknown\", expected the Reference of an item)"}) {
    // Each line is searched for in the whole output, so neither the order of the messages nor
    // extra lines matter. On failure the full output is printed to show what the run said instead.
    EXPECT_NE(result.output.find(line), std::string::npos) << line << "\n" << result.output;
  }
  // Both store faults would have changed this file, so equal bytes show that the failed run did
  // not write a partial result over the earlier one.
  EXPECT_EQ(ReadFile(out / "game_data" / "StoreGeneric.bytes"), before);
}

}  // namespace
}  // namespace vyk::import
