// The alliance, relic city and map tile importers on small registries.
#include <gtest/gtest.h>

#include "records/CSVToJSONUtil.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/importers/AllianceJSONData.h"
#include "tools/import/importers/MapTilesJSONData.h"
#include "tools/import/importers/RelicCityJSONData.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using namespace quillon::data;
using quillon::CSVToJSONUtil;

// The importers keep a boost by the hash of its name, so the expected boosts below are written
// with these ids rather than with the names that stand in the rows.
const int32_t kGrow = CSVToJSONUtil::GetStringHash("Grow");
const int32_t kStore = CSVToJSONUtil::GetStringHash("Store");

// The tables the importers check references against.
NamedTables ReferenceTables() {
  return {{"Conditions.tsv", {{"Reference", "Type"}, {"Ready", "None"}}},
          {"Calendar.tsv", {{"reference"}, {"Daily"}}},
          {"Probability_Trees.tsv", {{"reference", "child"}, {"Loot", "x"}, {"Other", "y"}}},
          {"Energy.tsv", {{"reference"}, {"Stamina"}, {"Focus"}}},
          {"CostsGeneric.tsv",
           {{"reference", "type", "subType", "amount"},
            {"Claim", "Currency", "Gems", "30"},
            {"Claim", "Resource", "Food", "2000"},
            {"Other", "Resource", "Wood", "1"},
            {"Claim", "Resource", "Steel", "150"}}}};
}

// Builds a new bag on each call, with the shared reference tables in place before the test's own
// are added. An importer under test therefore finds the conditions, calendars, trees, energies and
// costs that its rows name.
CSVDataBag Bag(const NamedTables& pTables) {
  CSVDataBag bag = BagWithGlobals(ReferenceTables());
  AddTables(bag, pTables);
  return bag;
}

// --- alliance ---

const Rows kBanners = {{"ID", "ImageName"}};
// This and the constants like it hold a header row only; WithRows joins a test's data rows to it.
// Test rows are written by position, so a column added or moved here shifts the cells of every row
// written for that table.
const Rows kRanks = {{"StyleID", "StyleName", "StyleTextID", "Rank5", "Rank4", "Rank3", "Rank2", "Rank1"}};
const Rows kVariables = {{"Variable", "Value", "Boosts"}};
const Rows kCosts = {{"Reference", "PlayerLevel", "PointContribution", "PointContributionBoosts", "Type", "SubType", "Amount"}};
// The two cost columns form a numbered run that is read from the first one on, and an empty cell
// ends it. A level with only its second reference filled thus has no cost at all.
const Rows kLevels = {{"AllianceResearchReference", "Level", "PointsRequired", "PointsRequiredBoosts", "CostReference1",
                       "CostReference2"}};
const Rows kBoosts = {{"AllianceResearchReference", "Level", "Type", "Boost", "Additive", "Percent"}};
const Rows kRequests = {{"Reference", "RequestObtainables", "ContributionRewardObtainables", "Condition", "Energy",
                         "EnergyCost", "EnergyCostBoosts", "RequestLevel", "RequestLevelBoosts"}};
const Rows kRequestObtainables = {{"Reference", "Level", "Type", "SubType", "Amount"}};

// Data rows without headers, one member a table. Each member starts empty, so a test fills only
// the tables it is about and the others reach the importer with a header and no rows.
struct AllianceTables {
  Rows variables = {}, costs = {}, levels = {}, boosts = {}, requests = {}, requestObtainables = {};
};

// Banners and rank names get no data rows in any of these tests, but their headers are still put
// in the bag beside the six tables a test can fill.
CSVDataBag AllianceBag(const AllianceTables& pTables) {
  return Bag({{"AllianceBanner.tsv", kBanners},
              {"AllianceRankNames.tsv", kRanks},
              {"AllianceVariables.tsv", WithRows(kVariables, pTables.variables)},
              {"AllianceResearchCosts.tsv", WithRows(kCosts, pTables.costs)},
              {"AllianceResearchLevelData.tsv", WithRows(kLevels, pTables.levels)},
              {"AllianceResearchBoosts.tsv", WithRows(kBoosts, pTables.boosts)},
              {"AllianceRequest.tsv", WithRows(kRequests, pTables.requests)},
              {"AllianceRequestObtainables.tsv", WithRows(kRequestObtainables, pTables.requestObtainables)}});
}

// Building the importer from a bag reads the tables at once, while the tests of failures build it
// empty and call Populate themselves. Empty input must give empty containers rather than null
// ones, since the banner and rank records are dereferenced here.
TEST(AllianceImport, EmptyTablesGiveEmptyRecords) {
  CSVDataBag bag = AllianceBag({});
  AllianceJSONData data(bag);
  EXPECT_TRUE(data.allianceBannerData->empty());
  EXPECT_TRUE(data.allianceRankNameStyleData->empty());
  EXPECT_TRUE(data.allianceVariableByName.empty());
  EXPECT_TRUE(data.researchById.empty());
  EXPECT_TRUE(data.requestById.empty());
  // The size and the fifth entry pin the list of file names and its order, so adding, dropping or
  // moving a file name in the importer means changing these two lines.
  EXPECT_EQ(data.RelevantImportedData().size(), 12u);
  EXPECT_EQ(data.RelevantImportedData()[4], "AllianceRallyProperties.tsv");
}

TEST(AllianceImport, ResearchLevelsTheirCostTargetsAndBoosts) {
  AllianceTables tables;
  // The reference Gift at player level 1 is what the level rows below point to. The Farm group in
  // the boost column stands for two boosts, Grow and Store, as the last check of this test shows.
  tables.costs = {{"Gift", "1", "10%", "Farm", "Resource", "Food", "100"}};
  // Level 1 names Gift in both cost columns and so gets two targets, even though they are the same
  // cost.
  tables.levels = {{"Lab", "1", "100", "Mine", "Gift", "Gift"},
                   // The first cost column empty ends the run: no targets, although the second is filled.
                   {"Lab", "2", "200", "", "", "Gift"},
                   {"Lab", "3", "300", "", "Gift", ""}};
  tables.boosts = {{"Lab", "1", "Player", "Grow", "1", "2%"},
                   {"Lab", "3", "Player", "Store", "0", "0"},
                   // A boost row of a level without a level row is ignored.
                   {"Lab", "9", "Alliance", "Grow", "0", "0"}};
  CSVDataBag bag = AllianceBag(tables);
  AllianceJSONData data(bag);
  const AllianceResearch& lab = *data.researchById.at(CSVToJSONUtil::GetStringHash("Lab"));
  ASSERT_EQ(lab.dataByResearchLevel.size(), 3u);
  const auto& one = *lab.dataByResearchLevel.at(1);
  ASSERT_EQ(one.costTargets.size(), 2u);
  // The targets of one level share one number, boostable by the alliance.
  EXPECT_EQ(one.costTargets[0].AllianceBoostedPointsRequired, one.costTargets[1].AllianceBoostedPointsRequired);
  EXPECT_EQ(one.costTargets[0].AllianceBoostedPointsRequired->BoostableBy, "Alliance");
  // The percent cell 2% is expected as 2.0F * 0.01F and not as 0.02F, because the floats are
  // compared exactly and a differently computed value may differ in its last bit.
  EXPECT_EQ(one.playerBoosts, (std::vector<Boost>{{kGrow, 1, 2.0F * 0.01F}}));
  EXPECT_TRUE(one.allianceBoosts.empty());
  EXPECT_TRUE(lab.dataByResearchLevel.at(2)->costTargets.empty());
  EXPECT_TRUE(lab.dataByResearchLevel.at(2)->playerBoosts.empty());
  EXPECT_EQ(lab.dataByResearchLevel.at(3)->playerBoosts, (std::vector<Boost>{{kStore, 0, 0.0F}}));
  const auto& cost = *data.researchCostsByCostIdThenLevel.at(CSVToJSONUtil::GetStringHash("Gift"))->at(1);
  EXPECT_EQ(cost.PlayerBoostedPointContribution->BoostableBy, "Player");
  // The group's boosts are expected in this order; the vectors are compared element by element, so
  // Store before Grow would fail.
  EXPECT_EQ(cost.PlayerBoostedPointContribution->boostIds, (std::vector<int32_t>{kGrow, kStore}));
}

// Rows with one reference join one bucket, which has a single energy for all its requests. The
// second row names an energy that the reference table lacks, and the empty error log shows that
// this cell is not checked once the first row has set the energy.
TEST(AllianceImport, ARequestKeepsItsFirstEnergyAndChecksOnlyIt) {
  LogCapture log;
  AllianceTables tables;
  // Both references must have a row here, or the requests below would be reported for unknown
  // obtainables as well and the log would not stay empty.
  tables.requestObtainables = {{"Ask", "1", "Resource", "Food", "10"}, {"Give", "1", "Currency", "Gems", "1"}};
  tables.requests = {{"Drive", "Ask", "Give", "", "Stamina", "5", "", "1", ""},
                     {"Drive", "Ask", "Give", "Ready", "NoSuchEnergy", "6", "Farm", "2", "Mine"}};
  CSVDataBag bag = AllianceBag(tables);
  AllianceJSONData data(bag);
  EXPECT_TRUE(log.errors.empty());
  const AllianceRequestBucket& drive = *data.requestById.at(CSVToJSONUtil::GetStringHash("Drive"));
  EXPECT_EQ(drive.EnergyId, CSVToJSONUtil::GetStringHash("Stamina"));
  ASSERT_EQ(drive.requests.size(), 2u);
  EXPECT_EQ(drive.requests[0].Condition, "");
  EXPECT_EQ(drive.requests[1].Condition, "Ready");
  // Who can boost a number follows from its column and not from the boost group. Farm gives an
  // Alliance number here but a Player number in a research cost, and Mine gives a Player number
  // for the request level but an Alliance number for the points of a research level.
  EXPECT_EQ(drive.requests[1].EnergyCost->BoostableBy, "Alliance");
  EXPECT_EQ(drive.requests[1].RequestLevel->BoostableBy, "Player");
  EXPECT_EQ(drive.requests[1].RequestLevel->boostIds, (std::vector<int32_t>{CSVToJSONUtil::GetStringHash("Dig")}));
}

// These faults are logged and counted while reading goes on, and one failure with the count
// follows at the end. The expected log also fixes the order: costs, then boosts, then levels, then
// requests, so boost faults come before level faults.
TEST(AllianceImport, FaultsOfSeveralTablesPrintBeforeTheOneFailure) {
  LogCapture log;
  AllianceTables tables;
  tables.costs = {{"Gift", "1", "1", "", "Resource", "Food", "1"}, {"Gift", "1", "2", "", "Resource", "Food", "2"}};
  tables.levels = {{"Lab", "1", "1", "", "Missing", ""}};
  // The lower-case player is a fault, since the Type of a boost must match Player or Alliance
  // exactly, unlike the group names of map tiles, which are read in any case.
  tables.boosts = {{"Lab", "1", "player", "Grow", "0", "0"}};
  tables.requestObtainables = {{"Ask", "1", "Resource", "Food", "10"}};
  // One row gives three of the six faults: its condition, its reward and its energy are unknown.
  // Its request obtainables reference Ask does exist and adds none.
  tables.requests = {{"Drive", "Ask", "Nothing", "NoCondition", "NoEnergy", "1", "", "1", ""}};
  CSVDataBag bag = AllianceBag(tables);
  // Declared outside the lambda so that it outlives the failure: the last check of this test reads
  // what Populate had stored before it stopped.
  AllianceJSONData data;
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "Alliance JSON Data has errors. Did not parse. See above error logs and fix (6 errors above)");
  EXPECT_EQ(log.errors,
            (std::vector<std::string>{
                "AllianceResearchCosts.tsv:3:PlayerLevel: AllianceJSONData has a bad Cost Data: [Gift] at level [1], can't have two entries for the same tech/level (value \"1\", expected one row a tech and level)",
                "AllianceResearchBoosts.tsv:2:Type: Bad AllianceResearch_Boosts Data, Type: [player] is invalid. Right now only Player and Alliance are supported (value \"player\", expected Player or Alliance)",
                "AllianceResearchLevelData.tsv:2:CostReference1: Alliance Research Level Data: [Lab] has a cost with no data! [Missing] (value \"Missing\", expected the Reference of a cost)",
                "AllianceRequest.tsv:2:Condition: Alliance Request [Drive] Error. Invalid <b>Condition</b> data: [NoCondition] does not exist (value \"NoCondition\", expected the Reference of a condition)",
                "AllianceRequest.tsv:2:ContributionRewardObtainables: Alliance Request [Drive] Error. Invalid <b>ContributionRewardObtainables</b> data: [Nothing] does not exist (value \"Nothing\", expected the Reference of a row of the ContributionRewardObtainables table)",
                "AllianceRequest.tsv:2:Energy: Alliance Request [Drive] Error. Invalid <b>Energy</b> data: [NoEnergy] does not exist (value \"NoEnergy\", expected the Reference of an energy)"}));
  // The first of the two cost rows is the one kept.
  EXPECT_EQ(data.researchCostsByCostIdThenLevel.at(CSVToJSONUtil::GetStringHash("Gift"))->at(1)->Obtainable->Amount, 1);
}

// Unlike the collected faults above, each of these ends the import on the spot with its own
// message. A repeated variable stops at once, while a repeated cost row is only logged and
// counted.
TEST(AllianceImport, ImmediateStops) {
  struct Case {
    const char* what;
    AllianceTables tables;
    const char* failure;
  };
  const Case cases[] = {
      {"a repeated variable",
       {.variables = {{"Max", "1", ""}, {"Max", "2", ""}}},
       "Alliance variable [Max] is listed twice in AllianceVariables.tsv (line 3)"},
      {"an empty points cell",
       {.levels = {{"Lab", "1", "", "", "", ""}}},
       "AllianceResearchLevelData.tsv:2:PointsRequired: GetCell: Asked for a Float, got something that wasn't a float or percent: (value \"\", expected a number or a percentage, as 0.25 or 25%)"},
      {"an unknown boost group",
       {.variables = {{"Max", "1", "NoGroup"}}},
       "Asked for a Cell that didn't exist in file: [BoostGroup.tsv] name: [NoGroup], column: [Reference]"},
      {"an empty request obtainables reference",
       {.requests = {{"Drive", "", "Give", "", "Stamina", "1", "", "1", ""}}},
       "GetStringHash just hashed something to 0!"},
      {"a bad obtainable",
       {.costs = {{"Gift", "1", "1", "", "Resource", "Gold", "1"}}},
       "AllianceResearchCosts.tsv:2:SubType: Bad Obtainable Resource Data. Item [Gold] does not exist (value \"Gold\", expected a Type of ResourceIDs.tsv)"},
  };
  // Each case gets its own bag and its own importer, so nothing read in one case can reach the
  // next.
  for (const Case& c : cases) {
    CSVDataBag bag = AllianceBag(c.tables);
    const std::string failure = FailureOf([&] { AllianceJSONData().Populate(bag); });
    EXPECT_TRUE(StartsAsFault(failure, c.failure)) << c.what << ": " << failure;
  }
}

// --- relic cities ---

const Rows kCities = {{"Reference", "Calendar", "AttackCondition", "OwnershipSafePeriod", "GenerationTree"}};
const Rows kCityBoosts = {{"Reference", "Boost", "Additive", "Percent", "Type"}};
const Rows kGifts = {{"Reference", "ProbabilityTree", "CooldownTime", "InstantClaimCost", "Condition"}};

CSVDataBag RelicBag(const Rows& pCities, const Rows& pBoosts, const Rows& pGifts) {
  return Bag({{"RelicCity.tsv", WithRows(kCities, pCities)},
              {"RelicCity_Boosts.tsv", WithRows(kCityBoosts, pBoosts)},
              {"RelicCity_Gifts.tsv", WithRows(kGifts, pGifts)}});
}

// Cities are looked up by the hash of their reference, but boost sets and gifts by the plain name.
// Rows of one boost set are divided by Type into two maps under the same name, so Store appears in
// both sets of Held with different amounts, 1 for players and 500 for the alliance.
TEST(RelicCityImport, CitiesBoostSetsAndGiftSets) {
  CSVDataBag bag = RelicBag({{"Ruins", "Daily", "", "30d", "Loot"}},
                            {{"Held", "Grow", "0", "15%", "Player"}, {"Held", "Store", "500", "0", "Alliance"},
                             {"Held", "Store", "1", "0", "Player"}},
                            {{"Gift", "Loot", "8h", "Claim", "Ready"}, {"Gift", "Other", "1d", "Other", ""}});
  RelicCityJSONData data;
  data.Populate(bag);
  const RelicCityData& ruins = *data.relicCityById.at(CSVToJSONUtil::GetStringHash("Ruins"));
  EXPECT_EQ(ruins.AttackCondition, "");
  // 30 days in milliseconds are beyond 32 bits.
  EXPECT_EQ(ruins.SafePeriodMilliseconds, 2592000000LL);
  EXPECT_EQ(*data.playerBoostsByName.at("Held"), (std::vector<Boost>{{kGrow, 0, 15.0F * 0.01F}, {kStore, 1, 0.0F}}));
  EXPECT_EQ(*data.allianceBoostsByName.at("Held"), (std::vector<Boost>{{kStore, 500, 0.0F}}));
  const RelicCityGiftData& gift = *data.giftsByName.at("Gift");
  // The two Gift rows make one record, whose maps hold an entry for each probability tree. In the
  // cost list below, the currency is expected with hashed ids, while resources have plain numbers:
  // Food is 1 and Steel is 3 under type 1.
  EXPECT_EQ(gift.cooldownByGiftTree->size(), 2u);
  // The three rows of the cost list in their table order.
  EXPECT_EQ(*gift.instantClaimCooldownCostsByGiftTree->at("Loot"),
            (std::vector<Obtainable>{{CSVToJSONUtil::GetStringHash("Currency"), CSVToJSONUtil::GetStringHash("Gems"), 30},
                                     {1, 1, 2000},
                                     {1, 3, 150}}));
  EXPECT_EQ(gift.giftConditionByGiftTree->at("Other"), "");
}

// The six faults are three from the city (calendar, condition, tree), one from the boost and two
// from the gift. An empty calendar counts as a fault, whereas an empty condition is accepted in
// the test above.
TEST(RelicCityImport, BadReferencesAreCollected) {
  LogCapture log;
  CSVDataBag bag = RelicBag({{"Ruins", "", "NoCondition", "1h", "NoTree"}}, {{"Held", "Grow", "0", "1", "player"}},
                            {{"Gift", "NoTree", "1h", "Claim", "NoCondition"}});
  RelicCityJSONData data;
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "RelicCity JSON Data had bad data, please see above error logs and correct (6 errors above)");
  // An assert and not an expect, because the lines below index the log and must not run when it is
  // shorter.
  ASSERT_EQ(log.errors.size(), 6u);
  EXPECT_EQ(log.errors[0], "RelicCity.tsv:2:Calendar: RelicCity [Ruins] Error. Invalid <b>Calendar</b> data: [] does not exist (value \"\", expected the Reference of a calendar)");
  // Compares just the first 91 characters, which end inside the word player, so the rest of the
  // message is left open. A change to the expected text has to change the length as well.
  EXPECT_EQ(log.errors[3].substr(0, 91), "RelicCity_Boosts.tsv:2:Type: RelicCity Boost [Held] Error. Invalid <b>Type</b> data: [playe");
  EXPECT_EQ(log.errors[5], "RelicCity_Gifts.tsv:2:ProbabilityTree: RelicCity Gift [Gift] Error. Invalid <b>ProbabilityTree</b> data: [NoTree] does not exist (value \"NoTree\", expected the Reference of a probability tree)");
  // A city that failed its checks is kept.
  EXPECT_EQ(data.relicCityById.size(), 1u);

  struct Case {
    Rows cities = {}, gifts = {};
    const char* failure;
  };
  // A gift may repeat its name but not the pair of name and tree: the second Gift row stops the
  // import although its time and cost differ. An unknown cost also stops at once, while an unknown
  // tree or condition is collected.
  const Case stops[] = {
      {{{"Ruins", "Daily", "", "1h", "Loot"}, {"Ruins", "Daily", "", "1h", "Loot"}}, {},
       "RelicCity [Ruins] is listed twice in RelicCity.tsv (line 3)"},
      {{}, {{"Gift", "Loot", "1h", "Claim", ""}, {"Gift", "Loot", "2h", "Other", ""}},
       "RelicCity Gift [Gift] tree [Loot] is listed twice in RelicCity_Gifts.tsv (line 3)"},
      {{}, {{"Gift", "Loot", "1h", "NoCost", ""}},
       "Asked for a Cell that didn't exist in file: [CostsGeneric.tsv] name: [NoCost], column: [reference]"},
  };
  for (const Case& c : stops) {
    CSVDataBag stopBag = RelicBag(c.cities, {}, c.gifts);
    EXPECT_EQ(FailureOf([&] { RelicCityJSONData().Populate(stopBag); }), c.failure);
  }
}

// --- map tiles ---

const Rows kTiles = {{"type", "subType", "level", "randomization", "templateName", "nametextId"}};
// The button columns are not read like the cost columns of a research level: empty cells keep
// their place, so a row always gives three entries, and Move alone is read as Move and two empty
// strings.
const Rows kButtons = {{"MapEntityReference", "MapEntityState", "ButtonReference1", "ButtonReference2", "ButtonReference3"}};
const Rows kButtonConditions = {{"EntityReference", "ButtonReference", "Condition"}};

CSVDataBag TileBag(const Rows& pTiles, const Rows& pButtons = {}, const Rows& pConditions = {}) {
  return Bag({{"MapTiles.tsv", WithRows(kTiles, pTiles)},
              {"MapEntityMenuButtons.tsv", WithRows(kButtons, pButtons)},
              {"MenuButtonConditions.tsv", WithRows(kButtonConditions, pConditions)}});
}

// The type and subType of a tile decide where it goes: PvE armies join the NPC list, stationary
// and marching armies fill one marker each, and resources join a list of their own. The Raider row
// does not join the NPC tiles, and its made-up subType does not stop the import.
TEST(MapTilesImport, TilesByGroupAndTheMenus) {
  CSVDataBag bag = TileBag({{"Army", "PvE", "3", "", "raid", "loc"},
                            {"Raider", "whatever", "1", "", "x", "x"},
                            {"army", "stationary", "0", "", "camp", "loc_camp"},
                            {"Resource", "Wood", "2", "", "wood", "loc_wood"}},
                           {{"Base", "Own", "Upgrade", "", "Info"}, {"", "Own", "x", "", ""}, {"Base", "Own", "Move", "", ""}},
                           {{"Base", "Move", ""}, {"Base", "Move", "Ready"}});
  MapTilesJSONData data(bag);
  ASSERT_EQ(data.npcTileList.size(), 1u);
  EXPECT_EQ(data.npcTileList[0]->Count, 1);
  // Member names read in any case.
  EXPECT_EQ(data.StationaryArmyTile->TemplateName, "camp");
  // No row here is a marching army, so the marker stays null; code that reads a marker has to
  // allow for that.
  EXPECT_EQ(data.MarchingArmyTile, nullptr);
  // Wood is the second resource number, in line with Food as 1 and Steel as 3 in the relic gift
  // costs.
  EXPECT_EQ(data.resourceTileList[0]->TileResourceType, 2);
  EXPECT_TRUE(data.baseTileList.empty());
  // A later row of one entity and state replaces the earlier buttons.
  EXPECT_EQ(*data.MapTileMenuButtons->at("Base")->at("Own"), (std::vector<std::string>{"Move", "", ""}));
  // Condition rows of one entity and button add up in table order, where button rows of one entity
  // and state replace each other. The empty condition is kept as an entry of its own.
  EXPECT_EQ(*data.MapButtonConditionsByEntityThenButton->at("Base")->at("Move"), (std::vector<std::string>{"", "Ready"}));

  // With no rows, the two menu maps exist and are empty, but the army marker is null.
  CSVDataBag empty = TileBag({});
  MapTilesJSONData none(empty);
  EXPECT_TRUE(none.MapTileMenuButtons->empty());
  EXPECT_TRUE(none.MapButtonConditionsByEntityThenButton->empty());
  EXPECT_EQ(none.StationaryArmyTile, nullptr);
}

// A marker has room for one tile, so the later Marching row overwrites the earlier one, while Base
// rows are gathered in a list in table order. Base rows may leave subType empty, which the Army
// group could not.
TEST(MapTilesImport, TheLastMarkerRowWinsAndBasesKeepTheirLevels) {
  CSVDataBag bag = TileBag({{"Army", "Marching", "4", "", "march_old", "loc_old"},
                            {"Base", "", "5", "", "hq5", "loc_hq"},
                            {"Army", "Marching", "7", "", "march_new", "loc_new"},
                            {"Base", "", "6", "", "hq6", "loc_hq"}});
  MapTilesJSONData data(bag);
  ASSERT_NE(data.MarchingArmyTile, nullptr);
  EXPECT_EQ(data.MarchingArmyTile->TemplateName, "march_new");
  EXPECT_EQ(data.MarchingArmyTile->NameTextID, "loc_new");
  // The winning row has 7 in its level cell, yet the marker is expected to hold 0, so the cell is
  // not carried over.
  EXPECT_EQ(data.MarchingArmyTile->Level, 0) << "an army marker has no level";
  ASSERT_EQ(data.baseTileList.size(), 2u);
  EXPECT_EQ(data.baseTileList[0]->Level, 5);
  EXPECT_EQ(data.baseTileList[1]->TemplateName, "hq6");
}

// Here the first fault is itself the failure, with no count of errors after it. That holds for an
// unknown condition too, which the alliance and relic city importers collect instead.
TEST(MapTilesImport, Stops) {
  struct Case {
    Rows tiles = {}, conditions = {};
    const char* failure;
  };
  const Case cases[] = {
      {{{"", "", "1", "", "t", "n"}}, {},
       "MapTiles.tsv:2:type: could not parse [] to enum of type [VYK.Quillon.Data.MapTilesJSONData+TileGroup]! (value \"\", expected one of Base, Resource, Army, Raider)"},
      {{{"Army", "Flying", "1", "", "t", "n"}}, {},
       "MapTiles.tsv:2:subType: could not parse [Flying] to enum of type [VYK.Quillon.Data.MapTilesJSONData+ArmyType]! (value \"Flying\", expected one of Marching, Stationary, PvE)"},
      // A resource that ResourceIDs.tsv lacks is named at its own cell.
      {{{"Resource", "Gold", "1", "", "t", "n"}}, {},
       "MapTiles.tsv:2:subType: no Resource of this name (value \"Gold\", expected a Type of ResourceIDs.tsv)"},
      {{}, {{"Base", "Move", "Nope"}},
       "MenuButtonConditions.tsv:2:Condition: MapEntity MenuButtons Conditions [Base] [Move] Error. Invalid <b>Condition</b> data: [Nope] does not exist (value \"Nope\", expected the Reference of a condition)"},
  };
  // The button table stays empty in these cases, so a condition row is checked even though no menu
  // uses its button.
  for (const Case& c : cases) {
    CSVDataBag bag = TileBag(c.tiles, {}, c.conditions);
    EXPECT_EQ(FailureOf([&] { MapTilesJSONData().Populate(bag); }), c.failure);
  }
}

}  // namespace
}  // namespace vyk::import
