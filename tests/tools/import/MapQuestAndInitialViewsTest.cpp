// The JSON-only views: map generation, neutral armies, map resources, the initial state and the
// quest book with its item expressions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/SmallStack.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/importers/InitialJSONData.h"
#include "tools/import/importers/MapJSONData.h"
#include "tools/import/importers/MapNeutralArmyJSONData.h"
#include "tools/import/importers/MapResourceJSONData.h"
#include "tools/import/importers/QuestJSONData.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using Json = nlohmann::ordered_json;

// A one-row table holding just the column names. Tests copy it and append rows, or take
// kRingHeader[0] as the first row of their own table, so a ring row must give its seven cells in
// this order.
const Rows kRingHeader = {
    {"Ring", "ResourceTree", "RaiderCampTree", "ResourceAmountPercent", "RaiderAmountPercent", "LevelMin", "LevelMax"}};

// Puts the three tables in a bag, serializes the map view and parses the text back, so the
// assertions see the JSON as written. Json is an ordered_json and keeps keys in written order,
// which the key order check below needs. The realm selection table has a header and no rows. A
// failed import leaves through this call, so FailureOf can wrap it.
Json MapOf(const Rows& pSpawn, const Rows& pRings) {
  CSVDataBag bag;
  AddTables(bag, {{"MapSpawnParameters.tsv", pSpawn},
                  {"MapGeneration.tsv", pRings},
                  {"Map_AutoRealmSelection.tsv", {{"Evaluation", "RelativeLevel", "ValueMin", "ValueMax", "Points"}}}});
  return Json::parse(MapJSONData(bag).SerializeJson());
}

TEST(MapView, SpawnTargetsAndDistances) {
  // Ten rows follow the header and one of them has no variable name, so nine reach mapData. Start
  // distances are given for rings 3 and 14 only, which leaves ring 3 without a next ring to end
  // at.
  const Rows spawn = {{"variable", "value"},
                      {"map_maxplayercount", "1000"},
                      {"map_resourceplayer_tileratio", "2"},
                      {"map_PVEplayer_tileratio", "2"},
                      {"ring3_distribution_ratio", "0.1"},
                      {"ring14_distribution_ratio", "0.1"},
                      {"map_width", "301"},
                      {"map_ring3_start_distancefromcenter", "20"},
                      {"map_ring14_start_distancefromcenter", "140"},
                      {"", "ignored"},
                      {"extra", "5"}};
  Rows rings = kRingHeader;
  // With 1000 players, 2 tiles per player and a ring share of 0.1, the base is 200. Half of it is
  // 100 resource tiles, and 200 x 0.4995 = 99.9 raider camps, a value picked to tell truncation
  // from rounding.
  rings.push_back({"3", "R3", "C3", "0.5", "0.4995", "1", "4"});
  rings.push_back({"14", "R14", "C14", "50%", "0", "2", "9"});
  const Json map = MapOf(spawn, rings);
  const Json& three = map["generationByRing"]["3"];
  EXPECT_EQ(three["ResourceSpawnTarget"], 100) << "1000 x 2 x 0.1 x 0.5";
  EXPECT_EQ(three["RaiderCampSpawnTarget"], 99) << "99.9 truncates";
  EXPECT_EQ(three["startDistanceFromCenter"], 20.0);
  // A ring ends where the next one starts, and -1 stands for a next ring whose start is not given.
  EXPECT_EQ(three["endDistanceFromCenter"], -1.0) << "no spawn parameter sets ring 4's start";
  EXPECT_EQ(map["generationByRing"]["14"]["ResourceSpawnTarget"], 100) << "50% reads as 0.5";
  // Ring 14 is the last ring, so its end comes from the map width instead of a next ring. The odd
  // width 301 gives 150.5, which an integer division would turn into 150.
  EXPECT_EQ(map["generationByRing"]["14"]["endDistanceFromCenter"], 150.5) << "half the map width";
  // The 180 generated entries are 6 rings times 30 levels and come after the rows of the table.
  // With nine rows, ring 1 level 1 lands at index 9 and ring 6 level 30 at 9 + 180 - 1 = 188.
  EXPECT_EQ(map["mapData"].size(), 9u + 180u) << "the row without a variable is skipped";
  EXPECT_EQ(map["mapData"][8]["Id"], "extra");
  EXPECT_EQ(map["mapData"][9]["Id"], "resource_ring1_level1");
  EXPECT_EQ(map["mapData"][188]["Id"], "resource_ring6_level30");
  EXPECT_EQ(map["mapData"][188]["Value"], 10.0);
  std::vector<std::string> keys;
  for (const auto& [key, value] : three.items()) keys.push_back(key);
  // Comparing the collected keys as a vector pins their order as well as their names, so
  // reordering the writes in the serializer breaks this check.
  EXPECT_EQ(keys, (std::vector<std::string>{"ResourceTree", "ResourceSpawnTarget", "RaiderCampTree", "RaiderCampSpawnTarget",
                                            "LevelMin", "LevelMax", "startDistanceFromCenter", "endDistanceFromCenter"}));
  // No spawn parameters at all: the 180 generated entries, and targets of 0.
  const Json empty = MapOf({{"variable", "value"}}, {kRingHeader[0], {"1", "R", "C", "1", "1", "1", "1"}});
  EXPECT_EQ(empty["mapData"].size(), 180u);
  EXPECT_EQ(empty["generationByRing"]["1"]["ResourceSpawnTarget"], 0);
}

TEST(MapView, BadRingsStopNamingTheRow) {
  struct Case {
    std::vector<std::string> second;
    std::string message;
  };
  // The two overflow cases differ in how far they go: 1000 x 2 x 1 x 1e30 = 2e33 is still a finite
  // number too large for 32 bits, while 2000 x 1e38 = 2e41 is past the range of a float and shows
  // as inf.
  const std::vector<Case> cases = {
      {{"15", "R", "C", "1", "1", "1", "1"},
       "MapGeneration.tsv:3:Ring: no such map ring (value \"15\", expected 1 to 14)"},
      {{"", "R", "C", "1", "1", "1", "1"},
       "MapGeneration.tsv:3:Ring: no such map ring (value \"\", expected 1 to 14)"},
      {{"1", "R", "C", "1", "1", "1", "1"},
       "MapGeneration.tsv:3:Ring: the map ring is defined twice (value \"1\", expected a value no other row holds)"},
      {{"2", "R", "C", "1e30", "1", "1", "1"},
       "MapGeneration.tsv:3:ResourceAmountPercent: map ring 2: the spawn target is 2e+33 (value \"1e30\", expected a 32-bit number)"},
      {{"2", "R", "C", "1", "1e38", "1", "1"},
       "MapGeneration.tsv:3:RaiderAmountPercent: map ring 2: the spawn target is inf (value \"1e38\", expected a 32-bit number)"},
  };
  // Rings 1 and 2 both get a share of 1, so the spawn target is simply 2000 times the percent
  // cell, and the valid first row cannot be what fails.
  const Rows spawn = {{"variable", "value"},          {"map_maxplayercount", "1000"}, {"map_resourceplayer_tileratio", "2"},
                      {"map_PVEplayer_tileratio", "2"}, {"ring1_distribution_ratio", "1"}, {"ring2_distribution_ratio", "1"}};
  for (const Case& c : cases) {
    Rows rings = {kRingHeader[0], {"1", "R", "C", "1", "1", "1", "1"}, c.second};
    EXPECT_EQ(FailureOf([&] { MapOf(spawn, rings); }), c.message);
  }
}

TEST(NeutralArmyView, ArmiesWithTroopsRewardsAndRings) {
  CSVDataBag bag = BagWithGlobals({});
  // Troops are named by unit reference in the army table and come out as the ID of this table:
  // Tank becomes 4 and Jeep becomes 6.
  const CSVData units = Table({{"Reference", "Name", "ID"}, {"Tank", "Tank", "4"}, {"Jeep", "Jeep", "6"}});
  Rows pve = {{"ID", "NAME", "TRIBE", "LEVEL"}};
  // The header is built in the order the data rows use: 4 fixed columns, then type and amount
  // pairs for 4 troops at indexes 4 to 11, 2 rewards at 12 to 15, and 6 ring amounts at 16 to 21.
  // The 18 cells of tail must stay in step with it.
  for (int n = 1; n <= 4; ++n) {
    pve[0].push_back("TROOP_TYPE" + std::to_string(n));
    pve[0].push_back("TROOP_AMOUNT" + std::to_string(n));
  }
  for (int n = 1; n <= 2; ++n) {
    pve[0].push_back("RESOURCE_TYPE" + std::to_string(n));
    pve[0].push_back("RESOURCE_AMOUNT" + std::to_string(n));
  }
  for (int n = 1; n <= 6; ++n) pve[0].push_back("RING" + std::to_string(n) + "_AMOUNT");
  const std::vector<std::string> tail = {"Tank", "1", "Jeep", "2", "Tank", "3", "Jeep", "4", "Food", "10", "Steel", "20",
                                         "1", "2", "3", "4", "5", "6"};
  std::vector<std::string> army = {"7", "Raiders", "1", "3"};
  army.insert(army.end(), tail.begin(), tail.end());
  // The blank ID is what makes the reader skip this row. The other cells hold x, which is no
  // number, unit or resource, so the import would not get through the row if it read them.
  std::vector<std::string> skipped = {"", "Ghosts", "x", "x"};
  skipped.insert(skipped.end(), tail.size(), "x");
  pve.push_back(army);
  pve.push_back(skipped);
  const MapNeutralArmyJSONData armies(Table(pve), units, bag);
  ASSERT_EQ(armies.pveDatas.size(), 1u);
  EXPECT_EQ(armies.pveDatas[0].data.Id, 7) << "the number itself";
  // The second pair, Jeep and 2, read as unit ID 6 and amount 2.
  EXPECT_EQ(armies.pveDatas[0].troops[1], quillon::data::Platoon(6, 2));
  EXPECT_EQ(armies.pveDatas[0].rewards[1].ResourceType, 3);
  EXPECT_EQ(armies.pveDatas[0].ringAmounts, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  const Json view = Json::parse(armies.SerializeJson());
  EXPECT_EQ(view["pveDatas"][0]["Troops"][3]["UnitType"], 6);
  EXPECT_EQ(view["pveDatas"][0]["Rewards"][0]["Amount"], 10);
  Rows noFourth = pve;
  // Index 10 is TROOP_TYPE4, as 4 + 2 x 3 = 10. An army must fill all four troop slots; a blank
  // one stops the import instead of giving a shorter list.
  noFourth[1][10] = "";
  EXPECT_NE(FailureOf([&] { MapNeutralArmyJSONData(Table(noFourth), units, bag); }), "");
}

TEST(MapResourceView, ResourcesAndTheirFailures) {
  CSVDataBag bag = BagWithGlobals({});
  const Rows header = {{"type", "level", "storage", "gatherRatePerSecond", "exhaustRewardTree"}};
  Rows rows = header;
  // Wood maps to resource type 2, 50% reads as 0.5, and the reward tree may be blank, in which
  // case LootRef is an empty string.
  rows.push_back({"Wood", "2", "5000", "50%", ""});
  const MapResourceJSONData resources(Table(rows), bag);
  ASSERT_EQ(resources.resources.size(), 1u);
  EXPECT_EQ(resources.resources[0].Resource.ResourceType, 2);
  EXPECT_EQ(resources.resources[0].Resource.Amount, 5000);
  EXPECT_FLOAT_EQ(resources.resources[0].GatherRatePerSecond, 0.5F);
  EXPECT_EQ(resources.resources[0].LootRef, "");
  // Unlike the army table, where a blank ID skips the row, this table has no skip for blank rows,
  // so a stray empty line fails the import.
  rows.push_back({"", "", "", "", ""});
  EXPECT_NE(FailureOf([&] { MapResourceJSONData(Table(rows), bag); }), "") << "a blank row names no resource";
  Rows big = header;
  // 4294967296 is 2 to the power 32. Its low 32 bits are all zero, so a plain narrowing cast would
  // give a storage of 0 with no sign of trouble.
  big.push_back({"Wood", "1", "4294967296", "1", "T"});
  const std::string failure = FailureOf([&] { MapResourceJSONData(Table(big), bag); });
  EXPECT_NE(failure, "") << "a storage above 32 bits is refused, never read as 0";
}

TEST(InitialView, ArmiesBuildingsZonesAndTheTree) {
  CSVDataBag bag;
  // The rows carry their own edge cases. The zone prefix is case sensitive, so zone_2 is passed
  // over like Other, even though Other has an x where YES or NO belongs. InitialObtainables
  // appears twice, and the first value wins.
  AddTables(bag, {{"Army.tsv", {{"quantity", "vehicleType"}, {"20", "Tank"}}},
                  {"Unit.tsv", {{"Reference"}, {"Tank"}}},
                  {"Building.tsv", {{"slotId", "buildingReference", "level"}, {"3", "Farm", "2"}}},
                  {"Zone.tsv", {{"zones", "playerStartsWith"}, {"Zone_1", "YES"}, {"zone_2", "YES"}, {"Zone_3", "NO"}, {"Other", "x"}}},
                  {"Global_Variables.tsv", {{"key", "value"}, {"InitialObtainables", "First"}, {"InitialObtainables", "Second"}}}});
  const Json view = Json::parse(InitialJSONData::FromBag(bag).SerializeJson());
  // The vehicle is written as the hash of its name, not as an ID. ordered_json compares objects as
  // sequences of entries, so this also fixes VehicleType before Quantity.
  EXPECT_EQ(view["Armies"], Json::parse(R"([{"VehicleType": )" + std::to_string(CSVToJSONUtil::GetStringHash("Tank")) +
                                         R"(, "Quantity": 20}])"));
  EXPECT_EQ(view["Buildings"][0]["BuildingType"], CSVToJSONUtil::GetStringHash("Farm"));
  EXPECT_EQ(view["Buildings"][0]["SlotId"], 3);
  EXPECT_EQ(view["Zones"], Json::parse(R"([{"Id": 1, "InitializedWithNewAccount": 1}, {"Id": 3, "InitializedWithNewAccount": 0}])"));
  EXPECT_EQ(view["obtainableTree"], "First");

  // One fault per entry: a vehicle whose case differs from the unit reference, an empty building
  // reference, a zone suffix that is no number, a start flag that is neither YES nor NO, and
  // globals without InitialObtainables.
  const std::vector<NamedTables> failing = {
      {{"Army.tsv", {{"quantity", "vehicleType"}, {"1", "tank"}}}},
      {{"Building.tsv", {{"slotId", "buildingReference", "level"}, {"1", "", "1"}}}},
      {{"Zone.tsv", {{"zones", "playerStartsWith"}, {"Zone_x", "YES"}}}},
      {{"Zone.tsv", {{"zones", "playerStartsWith"}, {"Zone_4", "maybe"}}}},
      {{"Global_Variables.tsv", {{"key", "value"}, {"Other", "x"}}}},
  };
  for (const auto& tables : failing) {
    CSVDataBag bad;
    // Starts from tables that hold no army, building or zone rows, so that a failure comes from
    // the one table added next. That second call reuses a name already in the bag, and the test
    // counts on the later table being the one read.
    AddTables(bad, {{"Army.tsv", {{"quantity", "vehicleType"}}},
                    {"Unit.tsv", {{"Reference"}, {"Tank"}}},
                    {"Building.tsv", {{"slotId", "buildingReference", "level"}}},
                    {"Zone.tsv", {{"zones", "playerStartsWith"}}},
                    {"Global_Variables.tsv", {{"key", "value"}, {"InitialObtainables", "T"}}}});
    AddTables(bad, tables);
    EXPECT_NE(FailureOf([&] { InitialJSONData::FromBag(bad); }), "") << tables[0].first;
  }
  // A zone that is no number names its cell and what it should hold.
  CSVDataBag badZone;
  AddTables(badZone, {{"Army.tsv", {{"quantity", "vehicleType"}}},
                      {"Unit.tsv", {{"Reference"}, {"Tank"}}},
                      {"Building.tsv", {{"slotId", "buildingReference", "level"}}},
                      {"Zone.tsv", {{"zones", "playerStartsWith"}, {"Zone_x", "YES"}}},
                      {"Global_Variables.tsv", {{"key", "value"}, {"InitialObtainables", "T"}}}});
  EXPECT_EQ(FailureOf([&] { InitialJSONData::FromBag(badZone); }),
            "Zone.tsv:2:zones: Zone number [x] is not a whole number (value \"Zone_x\", expected a whole number, as 1500 or "
            "1,500)");
}

TEST(ItemExpressions, ConstantListsOfIdentifiers) {
  struct Case {
    const char* text;
    std::vector<std::string> ids;
  };
  // mul binds tighter than and, so A and B mul 2 repeats only B, giving A, B, B. In parentheses
  // the whole list repeats in sequence, giving A, B, A, B and not A, A, B, B. A count of 0 and an
  // empty text both give an empty list, which is no failure.
  const Case cases[] = {
      {"", {}},
      {"A", {"A"}},
      {"A and B mul 2", {"A", "B", "B"}},
      {"(A and B) mul 2", {"A", "B", "A", "B"}},
      {"A mul 0", {}},
      {"(A mul 2) and B", {"A", "A", "B"}},
      {"A mul (3)", {"A", "A", "A"}},
      {"((A))", {"A"}},
      {"A and B and C", {"A", "B", "C"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ConstantExpressionEvaluator::Identifiers(c.text), c.ids) << c.text;
  struct Bad {
    const char* text;
    const char* message;
  };
  // Each entry must be refused with a message containing the given part. Text that cannot be split
  // into tokens, text that does not parse, and forms that parse but are not supported give
  // different messages. An unparenthesized mul cannot be followed by and: A mul 2 and B is
  // refused, while (A mul 2) and B in the list above is accepted.
  const Bad bad[] = {
      {"A or B", "Only the AND boolean operator is supported"},
      {"A xmul 2", "is not supported"},
      {"[A : 0.5]", "is not supported"},
      {"7", "Could not parse"},
      {"A mul (1 <> 3)", "is not supported"},
      {"A mul 2000000000", "gives more than 10000 items"},
      {"(A and B) mul 5001", "gives more than 10000 items"},
      {"A mul 2 and B", "Could not parse"},
      {"A $ B", "Could not tokenize"},
  };
  // A text that is wrongly accepted gives an empty failure, in which the message is not found, so
  // this check catches that too.
  for (const Bad& b : bad) {
    EXPECT_NE(FailureOf([&] { ConstantExpressionEvaluator::Identifiers(b.text); }).find(b.message), std::string::npos)
        << b.text << ": " << FailureOf([&] { ConstantExpressionEvaluator::Identifiers(b.text); });
  }
  // The limit is inclusive: 2 ids x 5000 = 10000 pass, whereas the 5001 in the list above would
  // give 10002 and is refused.
  EXPECT_EQ(ConstantExpressionEvaluator::Identifiers("(A and B) mul 5000").size(), 10000u);
}

// A full set of tables that imports, shared by the quest tests. Some of them change single cells
// by index, so the position of Building_Quests_Data.tsv as the third table, its row order and its
// column order (items at 6, uiGroup at 4, rewardResourceType2 at 12) must stay put, or those tests
// edit the wrong cell.
NamedTables QuestTables() {
  const std::vector<std::string> header = {"id", "priority", "nameTextReference", "descriptionTextReference", "uiGroup",
                                           "internalOrder", "items", "requiredType", "requiredNumber", "requiredReference",
                                           "rewardResourceType1", "rewardResourceValue1", "rewardResourceType2",
                                           "rewardResourceValue2"};
  const Rows empty = {header};
  // Rows meant to be dropped sit beside the good ones: a quest of type Build, a row with a blank
  // id and x elsewhere, a timed quest of type Weekly, and a rarity row with no name. The training
  // quest's second reward has an amount but no resource type, which tests where the reward pairs
  // stop.
  return {{"Items.tsv", {{"Reference"}, {"A"}, {"B"}}},
          {"Quests_Group_Sort_Order.tsv", {{"uiGroup", "sortOrder"}, {"G", "4"}}},
          {"Building_Quests_Data.tsv",
           {header,
            {"1", "5", "n", "d", "G", "2", "A and B mul 2", "Upgrade", "3", "", "Food", "10", "Wood", "20"},
            {"2", "5", "n", "d", "G", "2", "A", "Build", "3", "Farm", "", "", "", ""},
            {"", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x"}}},
          {"Training_Quests_Data.tsv", {header, {"3", "1", "n", "d", "G", "1", "", "build", "1", "X", "Steel", "5", "", "9"}}},
          {"Misc_Quests_Data.tsv", empty},
          {"March_Quests_Data.tsv", empty},
          {"Research_Quests_Data.tsv", empty},
          {"Production_Quests_Data.tsv", empty},
          {"Timed_Quests_Data.tsv",
           {{"id", "nameTextReference", "descriptionTextReference", "questType", "time", "weighting"},
            {"10", "RARE_QUEST_TITLE", "d", "VIP", "1m", "4"},
            {"11", "BASIC_QUEST_TITLE", "d", "Weekly", "1m", "4"}}},
          {"Rarity_Quests_Data.tsv", {{"rarity", "questWeighting"}, {"Basic", "9"}, {"", "8"}, {"Rare", "7"}}}};
}

TEST(QuestView, EmpireAndTimedQuests) {
  CSVDataBag bag = BagWithGlobals(QuestTables());
  const QuestJSONData quests(bag);
  // Of the four quest rows, the building table gives quest 1 and the training table gives quest 3.
  // The comparison with Build is case sensitive, which is why the lower case build stays.
  ASSERT_EQ(quests.empireQuests.size(), 2u) << "\"Build\" is left out, \"build\" is not";
  const auto& first = quests.empireQuests[0];
  EXPECT_EQ(first.ItemRewards, (std::vector<int32_t>{CSVToJSONUtil::GetStringHash("A"), CSVToJSONUtil::GetStringHash("B"),
                                                     CSVToJSONUtil::GetStringHash("B")}));
  // UiGroup holds the sort order looked up for group G, which is 4, not the name of the group.
  EXPECT_EQ(first.UiGroup, 4);
  // The map is keyed by resource type, so 2 is Wood and 20 the amount from the second pair.
  EXPECT_EQ(first.ResourceRewards.at(2), 20);
  EXPECT_FALSE(first.RequiredReference.has_value());
  EXPECT_EQ(quests.empireQuests[1].ResourceRewards.size(), 1u) << "a pair with an empty cell ends the pairs";
  EXPECT_EQ(quests.empireQuests[1].RequiredReference, "X");
  ASSERT_EQ(quests.vipQuests.size(), 1u);
  // The rarity comes from the start of the name reference, RARE_QUEST_TITLE, as the timed table
  // has no rarity column. The time cell 1m becomes 60 seconds.
  EXPECT_EQ(quests.vipQuests[0].QuestRarity, quillon::data::QuestRarityType::Rare);
  EXPECT_EQ(quests.vipQuests[0].DurationSeconds, 60);
  EXPECT_TRUE(quests.dailyQuests.empty());
  // The row with a blank rarity is dropped along with its weight 8, so the weights close up to 9
  // and 7.
  EXPECT_EQ(quests.rarityWeights, (std::vector<int32_t>{9, 7}));
  const Json view = Json::parse(quests.SerializeJson());
  EXPECT_EQ(view["empireQuests"][0]["IconSpriteName"], "NoImage");
  EXPECT_EQ(view["vipQuests"][0]["QuestType"], 4);
}

// A group named by two rows of the sort order table takes the first row's order; the reader
// writes its line about the shared name and the import goes on.
TEST(QuestView, ARepeatedGroupTakesItsFirstRow) {
  // The capture has to exist before the quests are built, because the reader writes its line
  // during the import.
  LogCapture log;
  NamedTables tables = QuestTables();
  for (auto& [name, rows] : tables) {
    if (name == "Quests_Group_Sort_Order.tsv") rows = {{"uiGroup", "sortOrder"}, {"G", "4"}, {"G", "9"}};
  }
  CSVDataBag bag = BagWithGlobals(tables);
  const QuestJSONData quests(bag);
  ASSERT_FALSE(quests.empireQuests.empty());
  for (const auto& quest : quests.empireQuests) EXPECT_EQ(quest.UiGroup, 4);
  ASSERT_FALSE(log.errors.empty());
  EXPECT_NE(log.errors[0].find("Multiple cells illegally sharing a name in file: [Quests_Group_Sort_Order.tsv]"),
            std::string::npos)
      << log.errors[0];
}

TEST(QuestView, FailuresStopAtOnceNamingTheCell) {
  struct Case {
    std::string table;
    size_t row;
    size_t column;
    std::string value;
    std::string message;
  };
  // Two cases put the fault in rows that give no quest: row 2 of the building table has type
  // Build, and row 2 of the timed table is Weekly. Both still fail, so these cells are read even
  // for a quest that is then left out. Food in column 12 repeats the resource of the first pair,
  // which is key 1 in the rewards.
  const std::vector<Case> cases = {
      {"Building_Quests_Data.tsv", 1, 6, "A mul 2000000000", "gives more than 10000 items (value"},
      {"Building_Quests_Data.tsv", 2, 6, "A xmul 2", "Building_Quests_Data.tsv:3:items: "},
      {"Building_Quests_Data.tsv", 1, 6, "C", "The key 'C' was not present in the dictionary."},
      {"Building_Quests_Data.tsv", 1, 12, "Food", "An item with the same key has already been added. Key: 1"},
      {"Timed_Quests_Data.tsv", 2, 1, "SHINY_QUEST_TITLE", "could not get Quest Rarity from name id [SHINY_QUEST_TITLE]"},
      {"Building_Quests_Data.tsv", 1, 4, "Nowhere", "Nowhere"},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh tables, so an overwritten cell does not carry over into the next
    // one.
    NamedTables tables = QuestTables();
    for (auto& [name, rows] : tables) {
      if (name == c.table) rows[c.row][c.column] = c.value;
    }
    CSVDataBag bag = BagWithGlobals(tables);
    const std::string failure = FailureOf([&] { QuestJSONData quests(bag); });
    EXPECT_NE(failure.find(c.message), std::string::npos) << c.value << ": " << failure;
  }
}

// A long flat list in a quest's items cell: the walk takes no nested call per "and" (it runs on a
// small stack here) and the cap is checked as ids are added, naming the cell past it.
TEST(QuestView, LongItemListsImportAndPastTheCapNameTheCell) {
  // Joins pTerms terms with and; all are A except the last, which is pLast. chain(3, "B") gives A
  // and A and B. The count is of terms, not ids, so a last term of (B mul 2) adds one id more than
  // pTerms.
  const auto chain = [](size_t pTerms, const std::string& pLast) {
    std::string text = "A";
    for (size_t i = 1; i < pTerms; ++i) text += i + 1 == pTerms ? " and " + pLast : " and A";
    return text;
  };
  struct Case {
    std::string items;
    size_t ids;           // the ids imported, when the import succeeds
    std::string failure;  // else a part of the failure
  };
  const size_t cap = ConstantExpressionEvaluator::MAX_ITEM_IDS;
  // The cases sit on both sides of the cap. With cap - 1 terms ending in (B mul 2) there are cap -
  // 2 + 2 = cap ids, which pass; with cap terms there are cap - 1 + 2 = cap + 1, which fail. The
  // unsupported forms come last, so the walk must get through 8999 plain terms before it meets
  // them.
  const std::vector<Case> cases = {
      {chain(9000, "B"), 9000, ""},
      {chain(cap, "A"), cap, ""},
      {chain(cap + 1, "A"), 0, "Building_Quests_Data.tsv:2:items: The item expression gives more than 10000 items"},
      {chain(cap, "(B mul 2)"), 0, "Building_Quests_Data.tsv:2:items: The item expression gives more than 10000 items"},
      {chain(cap - 1, "(B mul 2)"), cap, ""},
      {chain(9000, "(B or A)"), 0, "Building_Quests_Data.tsv:2:items: Only the AND boolean operator is supported"},
      {chain(9000, "[B:0.5]"), 0, "Building_Quests_Data.tsv:2:items: The item expression form [chance] is not supported"},
  };
  for (const Case& c : cases) {
    NamedTables tables = QuestTables();
    tables[2].second[1][6] = c.items;
    CSVDataBag bag = BagWithGlobals(tables);
    std::string failure;
    std::vector<int32_t> ids;
    ::vyk::testing_support::RunOnSmallStack([&] {
      // The import and the catching of its failure both happen inside the small stack call. The
      // ids are copied out because quests is gone when the inner lambda returns.
      failure = FailureOf([&] {
        const QuestJSONData quests(bag);
        ids = quests.empireQuests.at(0).ItemRewards;
      });
    });
    if (c.failure.empty()) {
      EXPECT_EQ(failure, "") << c.ids;
      // This has to stop the test on a mismatch, because front and back below are undefined on an
      // empty vector.
      ASSERT_EQ(ids.size(), c.ids);
      EXPECT_EQ(ids.front(), CSVToJSONUtil::GetStringHash("A"));
      // A list ending in the letter A has A as its last id. The other passing lists end in B or in
      // (B mul 2), and both leave B last.
      EXPECT_EQ(ids.back(), CSVToJSONUtil::GetStringHash(c.items.ends_with("A") ? "A" : "B"));
    } else {
      // The report is cut to 300 characters, as a failure can quote the cell's value and these
      // cells hold thousands of terms.
      EXPECT_NE(failure.find(c.failure), std::string::npos) << failure.substr(0, 300);
    }
  }
}

}  // namespace
}  // namespace vyk::import
