// The building, manufacturing, unit, slot and zone importers on small registries.
#include <gtest/gtest.h>

#include "records/CSVToJSONUtil.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/importers/BuildingJSONData.h"
#include "tools/import/importers/ManufacturingJSONData.h"
#include "tools/import/importers/SlotsJSONData.h"
#include "tools/import/importers/UnitJSONData.h"
#include "tools/import/importers/ZoneJSONData.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using namespace quillon::data;
using quillon::CSVToJSONUtil;

// Expected ids come from the hash function itself, so the tests pin which word is hashed, and with
// which letter case, not the resulting number.
const int32_t kCurrency = CSVToJSONUtil::GetStringHash("Currency");
const int32_t kGems = CSVToJSONUtil::GetStringHash("Gems");
const int32_t kTank = CSVToJSONUtil::GetStringHash("Tank");

// --- buildings ---

struct BuildingTables {
  Rows info{{"buildings", "#", "moveable", "slotType"}, {"Farm", "Single", "true", "Field"}};
  // Level 1 leaves the condition and both optional costs empty while level 2 fills them, so one
  // import shows the empty and the filled form of each.
  Rows upgrading{{"buildingReference", "level", "condition", "power", "time", "cost", "premiumCost", "destroyTime",
                  "destroyCost"},
                 {"Farm", "1", "", "5", "1m", "Wood3", "", "0", ""},
                 {"Farm", "2", "Cond", "9", "1h", "Wood3", "Gems", "1h", "Wood3"}};
  // The Gems row stands between the Wood3 rows on purpose: rows of one reference must be gathered
  // even when they are not adjacent. Rows shorter than the header read as empty in the remaining
  // cells.
  Rows costs{{"reference", "type1", "subType1", "amount1", "type2", "subType2", "amount2", "type3", "subType3",
              "amount3"},
             {"Wood3", "Resource", "Wood", "1", "Resource", "Food", "", "Resource", "Steel", "3"},
             {"Gems", "Currency", "Gems", "20"},
             {"Wood3", "Resource", "Wood", "2"},
             {"Wood3", "Resource", "Wood", "3"}};
  Rows boosts{{"buildingReference", "level", "boost", "additive", "percent"}, {"Farm", "2", "Grow", "5", "10%"}};
  // The last column names a boost group, not a boost. The group "Farm" yields the two ids Grow and
  // Store, which the level test expects; it shares its name with the building but is looked up
  // separately.
  Rows production{{"buildingReference", "level", "type", "subType", "generatedPerHour", "generatedPerHourBoosts"},
                  {"Farm", "1", "Resource", "Food", "2.9", ""},
                  {"Farm", "2", "Resource", "Food", "150%", "Farm"}};
  Rows shops{{"buildingReference", "level", "shopReference"}, {"Farm", "2", "Shop"}};
  // Two gifts on one level are allowed because the level's maps are keyed by probabilityTree. The
  // same tree twice on one level stops the import, as a case in ImmediateStops shows.
  Rows gifts{{"buildingReference", "level", "probabilityTree", "instantClaimCost", "cooldownTime", "condition"},
             {"Farm", "2", "Gift", "", "1h", "Cond"},
             {"Farm", "2", "Bonus", "Gems", "2h", "Cond"}};
  Rows buttons{{"BuildingReference", "BuildingState", "ButtonReference1", "ButtonReference2"},
               {"Farm", "Idle", "A", "B"},
               {"Farm", "Idle", "C", ""}};
  Rows packages{{"Reference", "Icon"}, {"Default", "icon_default"}};
  Rows props{{"Reference"}, {"Statue"}, {""}, {"Statue"}};
  // The repeated reference is harmless here. What the import collects from this table is the Type
  // column, with repeats removed and the order of first appearance kept: Level, Gold.
  Rows conditions{{"Reference", "Type"}, {"Cond", "Level"}, {"Cond", "Gold"}, {"Cond", "Level"}};

  // The bag is built from the rows as they stand at the call, so a test has to make its changes to
  // the tables before calling this.
  CSVDataBag Bag() const {
    return BagWithGlobals({{"BuildingInfo.tsv", info},
                  {"BuildingsUpgrading.tsv", upgrading},
                  {"BuildingsCosts.tsv", costs},
                  {"BuildingsBoosts.tsv", boosts},
                  {"BuildingsProduction.tsv", production},
                  {"BuildingsManufacturing.tsv", shops},
                  {"BuildingsGifts.tsv", gifts},
                  {"BuildingMenuButtons.tsv", buttons},
                  {"BuildingDisplayPackage.tsv", packages},
                  {"PropsDisplayPackage.tsv", props},
                  {"Manufacturing.tsv", {{"reference"}, {"Shop"}}},
                  {"Conditions.tsv", conditions}});
  }
};

TEST(BuildingImport, LevelsAndTheirLookups) {
  BuildingTables t;
  CSVDataBag bag = t.Bag();
  BuildingJSONData data;
  data.Populate(bag);
  ASSERT_EQ(data.buildings.size(), 1u);
  const BuildingData& farm = data.buildings[0];
  EXPECT_EQ(farm.Type, CSVToJSONUtil::GetStringHash("Farm"));
  EXPECT_EQ(farm.DebugName, "Farm");
  // The "#" cell is a word, not a number: "Single" gives 1, and "multiple" gives the largest
  // 32-bit integer in the next test.
  EXPECT_EQ(farm.Quantity, 1);
  EXPECT_TRUE(farm.Moveable);
  EXPECT_EQ(farm.SlotType, CSVToJSONUtil::GetStringHash("Field"));
  // Without a row of its own the building takes the "Default" package.
  EXPECT_EQ(farm.DisplayPackage->Get("Icon"), "icon_default");
  // Levels are found by their number from the table, not by position, so the first level is at key
  // 1 and not 0.
  const BuildingLevelData& one = *farm.dataByLevel->at(1);
  const BuildingLevelData& two = *farm.dataByLevel->at(2);
  EXPECT_EQ(one.Power, 5);
  // Times are written with a unit and stored in seconds: "1m" gives 60, and "1h" further down
  // gives 3600.
  EXPECT_EQ(one.RequirementToUpgrade->Duration, 60);
  // An empty condition cell leaves the optional unset instead of holding an empty string.
  // Merchandise differs: there an empty condition is stored as "".
  EXPECT_FALSE(one.RequirementToUpgrade->Condition.has_value());
  EXPECT_FALSE(one.ManufacturingReference.has_value());
  EXPECT_TRUE(one.RequirementToUpgrade->premiumCosts->empty());
  // A cost reference on three rows gives the obtainables of all three in row order; a row's
  // triples end at the first empty cell, so triple 3 of the first row is not read.
  const std::vector<Obtainable> wood3 = {{1, 2, 1}, {1, 2, 2}, {1, 2, 3}};
  EXPECT_EQ(*one.RequirementToUpgrade->costs, wood3);
  // Level 2's destroyCost names the same reference as level 1's cost and gets the full list too,
  // so reading a reference once must not use it up.
  EXPECT_EQ(*two.destructionCosts, wood3);
  EXPECT_EQ(*two.RequirementToUpgrade->premiumCosts, (std::vector<Obtainable>{{kCurrency, kGems, 20}}));
  EXPECT_EQ(two.RequirementToUpgrade->Condition, "Cond");
  EXPECT_EQ(two.DestructionSeconds, 3600);
  EXPECT_EQ(two.ManufacturingReference, "Shop");
  // The percentage is compared exactly as a float, so the expected value repeats the
  // multiplication 10 by 0.01. A literal 0.1F could differ in the last bit and fail the
  // comparison.
  EXPECT_EQ(*two.boosts, (std::vector<Boost>{{CSVToJSONUtil::GetStringHash("Grow"), 5, 10.0F * 0.01F}}));
  // Production truncates toward zero: 2.9 gives 2 and 150% gives 1.
  ASSERT_EQ(one.producedPerHour->size(), 1u);
  EXPECT_EQ((*one.producedPerHour)[0].Amount->Value, 2);
  EXPECT_TRUE((*one.producedPerHour)[0].Amount->boostIds.empty());
  EXPECT_EQ((*one.producedPerHour)[0].Amount->BoostableBy, "Player");
  EXPECT_EQ((*two.producedPerHour)[0].Amount->Value, 1);
  EXPECT_EQ((*two.producedPerHour)[0].Amount->boostIds,
            (std::vector<int32_t>{CSVToJSONUtil::GetStringHash("Grow"), CSVToJSONUtil::GetStringHash("Store")}));
  // Gifts: a gift without an instant claim cost has its cooldown and condition only.
  EXPECT_EQ(two.cooldownByGiftTree->at("Gift"), 3600);
  EXPECT_EQ(two.cooldownByGiftTree->at("Bonus"), 7200);
  // A gift without an instant claim cost has no key in this map, not a key with an empty list. A
  // reader has to test for the key before using at().
  EXPECT_FALSE(two.instantClaimCooldownCostsByGiftTree->contains("Gift"));
  EXPECT_EQ(*two.instantClaimCooldownCostsByGiftTree->at("Bonus"), (std::vector<Obtainable>{{kCurrency, kGems, 20}}));
  EXPECT_EQ(two.giftConditionByGiftTree->at("Gift"), "Cond");
  EXPECT_TRUE(one.cooldownByGiftTree->empty());
  // The later menu row of a state replaces the earlier; empty button cells are kept.
  EXPECT_EQ(*farm.StatefulDisplayReferences->at("Idle"), (std::vector<std::string>{"C", ""}));
  // The empty row is dropped but the repeated "Statue" stays, in contrast to codeRequired below,
  // where repeats are removed.
  EXPECT_EQ(data.props, (std::vector<std::string>{"Statue", "Statue"}));
  EXPECT_EQ(std::vector<std::string>(data.codeRequired.at("Conditions").begin(), data.codeRequired.at("Conditions").end()),
            (std::vector<std::string>{"Level", "Gold"}));
  EXPECT_NE(data.SerializeJson().find("\"codeRequired\""), std::string::npos);
}

TEST(BuildingImport, ABuildingWithoutLevelsGetsTheDefaultLevelAndAWarning) {
  LogCapture log;
  BuildingTables t;
  // Hut has no row in the upgrading table, which is what brings in the default level. It is pushed
  // twice to show that repeated building references are not merged.
  t.info.push_back({"Hut", "multiple", "false", "Field"});
  // A row with an empty reference is skipped before its other cells are parsed. Otherwise the
  // "bad" in the "#" column would stop the import, as the word "two" does in ImmediateStops.
  t.info.push_back({"", "bad", "bad", ""});
  t.info.push_back({"Hut", "multiple", "false", "Field"});
  CSVDataBag bag = t.Bag();
  BuildingJSONData data;
  data.Populate(bag);
  ASSERT_EQ(data.buildings.size(), 3u);
  const BuildingData& hut = data.buildings[1];
  EXPECT_EQ(hut.Quantity, 2147483647);
  EXPECT_FALSE(hut.Moveable);
  // Without menu rows the optional map stays unset. The lists of the default level below are the
  // opposite: present but empty, so they can be read without a check.
  EXPECT_FALSE(hut.StatefulDisplayReferences.has_value());
  // The default level is stored under key 1 and carries LevelID 1, with a duration of 0 and no
  // costs or production.
  ASSERT_EQ(hut.dataByLevel->size(), 1u);
  const BuildingLevelData& level = *hut.dataByLevel->at(1);
  EXPECT_EQ(level.LevelID, 1);
  EXPECT_EQ(level.RequirementToUpgrade->Duration, 0);
  EXPECT_TRUE(level.RequirementToUpgrade->costs->empty());
  EXPECT_TRUE(level.producedPerHour->empty());
  // Two rows of one reference give two buildings of one type.
  EXPECT_EQ(data.buildings[2].Type, hut.Type);
  // The warning is given once per building row, so the two Hut rows give the same text twice. The
  // skipped row and Farm give none.
  EXPECT_EQ(log.warnings, (std::vector<std::string>{"Building [Hut] has no level data. Is this intentional?",
                                                    "Building [Hut] has no level data. Is this intentional?"}));
}

// A level's power adds to the player's: a negative one is kept as written, with a warning at its cell.
TEST(BuildingImport, ANegativePowerIsWarnedOf) {
  // The capture has to exist before Populate runs, because it is what the test later reads the
  // messages from.
  LogCapture log;
  BuildingTables t;
  t.upgrading.push_back({"Farm", "3", "", "-4", "0", "", "", "0", ""});
  CSVDataBag bag = t.Bag();
  BuildingJSONData data;
  data.Populate(bag);
  // The new row is the fourth line of the table, counting the header, hence the 4 in the location.
  // A warning alone does not make Populate fail.
  EXPECT_EQ(log.warnings, (std::vector<std::string>{"BuildingsUpgrading.tsv:4:power: a negative power takes power away "
                                                    "(value \"-4\", expected 0 or more)"}));
  EXPECT_TRUE(log.errors.empty());
}

TEST(BuildingImport, BadUpgradeReferencesAreCollected) {
  LogCapture log;
  BuildingTables t;
  // Two faults sit in each of two rows, so the test shows that checking goes on within a row and
  // across rows. The cells left empty, such as the premium cost here, are valid and add no error.
  t.upgrading.push_back({"Farm", "3", "NoCond", "1", "0", "NoCost", "", "0", ""});
  t.upgrading.push_back({"Farm", "4", "", "1", "0", "", "NoPremium", "0", "NoDestroy"});
  CSVDataBag bag = t.Bag();
  BuildingJSONData data;
  // The exception comes only after the rows have been checked. Its text carries just the count, 2
  // rows with 2 faults making 4, while the details are in the log.
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "Building JSON did not parse. Please see above errors (4 errors above)");
  // Errors come in row order and, within a row, as condition, cost, premium cost, destroy cost.
  // The names after "nearest" are ordered by the bad value, not by the table: NoCost lists Wood3
  // first, NoPremium lists Gems first.
  EXPECT_EQ(log.errors,
            (std::vector<std::string>{
                "BuildingsUpgrading.tsv:4:condition: Building [Farm] has a bad Condition reference: [NoCond] (value "
                "\"NoCond\", expected a Reference of Conditions.tsv, nearest: Cond)",
                "BuildingsUpgrading.tsv:4:cost: Building [Farm] has a bad Cost reference: [NoCost] (value \"NoCost\", "
                "expected a reference of BuildingsCosts.tsv, nearest: Wood3, Gems)",
                "BuildingsUpgrading.tsv:5:premiumCost: Building [Farm] has a bad Premium Cost reference: [NoPremium] "
                "(value \"NoPremium\", expected a reference of BuildingsCosts.tsv, nearest: Gems, Wood3)",
                "BuildingsUpgrading.tsv:5:destroyCost: Building [Farm] has a bad Destroy Cost reference: [NoDestroy] "
                "(value \"NoDestroy\", expected a reference of BuildingsCosts.tsv, nearest: Gems, Wood3)"}));
}

TEST(BuildingImport, ImmediateStops) {
  // Each case breaks one thing in an otherwise valid set of tables, so the failure can only come
  // from that change. The text in "what" is printed when a case does not match, to tell which one
  // it was.
  struct Case {
    const char* what;
    std::function<void(BuildingTables&)> change;
    std::string message;
  };
  // Unlike the upgrade references above, these faults end the import at once with their own
  // message instead of a count. That covers bad references in gifts and shops, keys listed twice,
  // and unreadable or empty cells in the info table.
  const Case cases[] = {
      {"gift with a bad condition", [](BuildingTables& t) { t.gifts.push_back({"Farm", "1", "G", "", "1h", "Nope"}); },
       "BuildingsGifts.tsv:4:condition: Building Farm Gift Data [G] Error. Invalid <b>Condition</b> data: [Nope] does not "
       "exist (value \"Nope\", expected a Reference of Conditions.tsv, nearest: Cond)"},
      {"gift with a bad instant claim cost",
       [](BuildingTables& t) { t.gifts.push_back({"Farm", "1", "G", "NoCost", "1h", "Cond"}); },
       "BuildingsGifts.tsv:4:instantClaimCost: [G] has a bad Gift Instant Claim Cooldown Cost Reference [NoCost] for "
       "building: [Farm] (value \"NoCost\", expected a reference of BuildingsCosts.tsv, nearest: Wood3, Gems)"},
      {"shop that does not exist", [](BuildingTables& t) { t.shops.push_back({"Farm", "1", "NoShop"}); },
       "Asked for a Cell that didn't exist in file: [Manufacturing.tsv] name: [NoShop], column: [reference]"},
      {"level listed twice", [](BuildingTables& t) { t.upgrading.push_back({"Farm", "2", "", "1", "0", "", "", "0", ""}); },
       "Building [Farm] level [2] is listed twice in BuildingsUpgrading.tsv (line 4)"},
      {"gift listed twice", [](BuildingTables& t) { t.gifts.push_back({"Farm", "2", "Gift", "", "1h", "Cond"}); },
       "Building [Farm] level [2] gift [Gift] is listed twice in BuildingsGifts.tsv (line 4)"},
      {"quantity word", [](BuildingTables& t) { t.info[1][1] = "two"; },
       "BuildingInfo.tsv:2:#: Cell could not be Parsed to bool (value \"two\", expected \"Single\" or \"multiple\")"},
      {"no package and no default", [](BuildingTables& t) { t.packages = {{"Reference", "Icon"}, {"Mine", "i"}}; },
       "Building [Farm] has no display package and BuildingDisplayPackage.tsv has no \"Default\" row"},
      {"empty slot type", [](BuildingTables& t) { t.info[1][3] = ""; },
       "GetStringHash just hashed something to 0!"},
  };
  for (const Case& c : cases) {
    // The tables are made anew for each case; with one shared set, an earlier case's bad row would
    // stop the import before the later fault was reached.
    BuildingTables t;
    c.change(t);
    CSVDataBag bag = t.Bag();
    BuildingJSONData data;
    const std::string failure = FailureOf([&] { data.Populate(bag); });
    EXPECT_TRUE(StartsAsFault(failure, c.message)) << c.what << ": " << failure;
  }
}

// --- manufacturing ---

struct ShopTables {
  // The row of Other lies between the rows of Shop. Merchandise is numbered within its shop, so
  // the rows of Shop get 0, 1 and 2 with no gap, and the row of Other starts again at 0.
  Rows shops{{"reference", "type", "subType", "costReference", "costPremiumReference", "costTimeInSecondsPerSingle",
              "bulkOrderLimit", "numPerPremium", "condition", "costTimeBoosts", "bulkOrderBoosts"},
             {"Shop", "Unit", "Tank", "Cost", "Premium", "30", "10", "20", "", "Farm", ""},
             {"Other", "Unit", "Tank", "Cost", "Premium", "50%", "1", "7", "Cond", "", "Mine"},
             {"Shop", "Unit", "Tank", "Cost", "Premium", "1", "1", "3", "", "", ""},
             {"Shop", "Unit", "Tank", "Cost", "Premium", "1", "1", "4", "", "", ""}};
  // In this table a row holds a single obtainable, and a cost made of several takes several rows.
  // Premium has two: a damaged unit and a resource.
  Rows costs{{"reference", "type", "subType", "amount"},
             {"Cost", "Resource", "Food", "5"},
             {"Premium", "Damaged", "Tank", "1"},
             {"Premium", "Resource", "Food", "50"}};

  CSVDataBag Bag() const {
    // Cond is listed because the row of Other names it; a condition that is not in this table is
    // reported as an error.
    return BagWithGlobals({{"Manufacturing.tsv", shops},
                  {"ManufacturingCosts.tsv", costs},
                  {"Unit.tsv", {{"Reference"}, {"Tank"}}},
                  {"Conditions.tsv", {{"Reference"}, {"Cond"}}}});
  }
};

TEST(ManufacturingImport, ShopsAndTheirMerchandise) {
  ShopTables t;
  CSVDataBag bag = t.Bag();
  ManufacturingJSONData data;
  data.Populate(bag);
  // Names are gathered by iterating, since this pins the order of the map: shops stay in order of
  // first appearance, Shop before Other, not sorted.
  std::vector<std::string> order;
  for (const auto& [name, shop] : *data.manufacturingByName) order.push_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"Shop", "Other"}));
  const auto& merchandise = *data.manufacturingByName->at("Shop")->merchandiseByIndex;
  ASSERT_EQ(merchandise.size(), 3u);
  std::vector<int32_t> indexes;
  for (const auto& [index, item] : merchandise) indexes.push_back(index);
  EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1, 2}));
  const ManufacturingMerchandise& first = *merchandise.at(0);
  // The row's type and subType become the first two values. The shop table has no amount column,
  // and the amount is 1.
  EXPECT_EQ(*first.Obtainable, (Obtainable{7, kTank, 1}));
  EXPECT_EQ(first.CostInSecondsPerOrder->Value, 30.0F);
  // The cell "Farm" names a boost group that expands to two ids, while the empty bulkOrderBoosts
  // cell gives an empty list.
  EXPECT_EQ(first.CostInSecondsPerOrder->boostIds.size(), 2u);
  EXPECT_TRUE(first.BulkOrderLimit->boostIds.empty());
  EXPECT_EQ(first.NumPerPremium, 20);
  EXPECT_EQ(first.Condition, "");
  EXPECT_EQ(*first.costPerOrder, (std::vector<Obtainable>{{1, 1, 5}}));
  // A damaged-unit premium cost takes the row's numPerPremium; other obtainables keep theirs.
  EXPECT_EQ(*first.premiumCostPerOrder, (std::vector<Obtainable>{{9, kTank, 20}, {1, 1, 50}}));
  // The same Premium reference gave 20 for the first item and gives 3 here, from this row's
  // numPerPremium. Each item therefore needs its own copy of the cost list; a shared one would
  // show one row's number in all of them.
  EXPECT_EQ(*merchandise.at(1)->premiumCostPerOrder, (std::vector<Obtainable>{{9, kTank, 3}, {1, 1, 50}}));
  EXPECT_TRUE(merchandise.at(1)->CostInSecondsPerOrder->boostIds.empty());
  const ManufacturingMerchandise& other = *data.manufacturingByName->at("Other")->merchandiseByIndex->at(0);
  // "50%" is stored as a fraction, while the plain "30" of the first item stays 30.
  EXPECT_EQ(other.CostInSecondsPerOrder->Value, 50.0F * 0.01F);
  EXPECT_EQ(other.Condition, "Cond");
  EXPECT_EQ((*other.premiumCostPerOrder)[0].Amount, 7);
  // The shop's name is only the key of the map; the Reference field inside the shop stays unset.
  EXPECT_FALSE(data.manufacturingByName->at("Other")->Reference.has_value());
}

TEST(ManufacturingImport, BadReferencesAreCollected) {
  LogCapture log;
  ShopTables t;
  // One row with three faults: an unknown cost, an empty premium cost and an unknown condition.
  // The empty premium cost counts as an error here, although for a building upgrade it is allowed
  // and gives an empty list.
  t.shops.push_back({"Shop", "Unit", "Tank", "NoCost", "", "1", "1", "1", "NoCond", "", ""});
  CSVDataBag bag = t.Bag();
  ManufacturingJSONData data;
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "(╯°□°)╯ ┻━┻ ... Bad Shop Data - please see above errors and fix. JSON failed (3 errors above)");
  EXPECT_EQ(log.errors,
            (std::vector<std::string>{
                "Manufacturing.tsv:6:costReference: Shop Cost doesn't exist: [NoCost] (value \"NoCost\", expected the Reference of a cost)",
                "Manufacturing.tsv:6:costPremiumReference: Shop Premium Cost doesn't exist: [] (value \"\", expected the Reference of a cost)",
                "Manufacturing.tsv:6:condition: Manufacturing [Shop] Error. Invalid <b>Condition</b> data: [NoCond] does not exist (value \"NoCond\", expected the Reference of a condition)"}));
}

// --- units ---

const Rows kUnitHeaders = {{"Reference", "Class", "Category", "Tier", "Firepower", "FirepowerBoosts", "Power",
                            "PowerBoosts", "Attack", "AttackBoosts", "Defence", "DefenceBoosts", "Initiative",
                            "InitiativeBoosts", "Health", "HealthBoosts", "Speed", "SpeedBoosts", "GatherRate",
                            "GatherRateBoosts", "CarryingCapacity", "CarryingCapacityBoosts"}};

// The cells follow the order of kUnitHeaders, so a new column has to be added in both places. The
// stats from Firepower to Speed run from 1 to 7, so two swapped columns show up as a wrong value.
std::vector<std::string> UnitRow(const std::string& pReference, const std::string& pClass,
                                 const std::string& pCategory) {
  return {pReference, pClass, pCategory, "2", "1", "", "2", "", "3", "", "4", "", "5", "", "6", "", "7", "", "50%",
          "", "8", "Farm"};
}

// By default the damaged table has headers only, so units yield nothing when damaged. Only Tank
// has a display package, and a unit with another name causes a warning.
CSVDataBag UnitBag(Rows pUnits, Rows pDamaged = {{"UnitReference", "Type", "SubType", "Amount"}}) {
  return BagWithGlobals({{"Unit.tsv", std::move(pUnits)},
                {"Unit_Damaged.tsv", std::move(pDamaged)},
                {"UnitDisplayPackage.tsv", {{"Reference", "Icon"}, {"Tank", "icon_tank"}}}});
}

TEST(UnitImport, UnitsTheirNumbersAndWhatDamagedUnitsYield) {
  LogCapture log;
  Rows units = kUnitHeaders;
  units.push_back(UnitRow("Tank", "VehicleHeavy", "Vehicle"));
  // Class and category are matched without regard to letter case: "trapgeneric" and "TRAP" are
  // accepted. Unit references are not, as the lookup of "mine" at the end of this test shows.
  units.push_back(UnitRow("Mine", "trapgeneric", "TRAP"));
  // Cell 18 is GatherRate. Replacing its "50%" by "2" checks that the column takes a plain number
  // as well as a percentage.
  units.back()[18] = "2";
  // Tank's rows are split by one without a reference and one for a unit that does not exist. Both
  // are passed over without an error or a warning, and Tank's three results keep their table
  // order.
  CSVDataBag bag = UnitBag(units, {{"UnitReference", "Type", "SubType", "Amount"},
                                   {"Tank", "Resource", "Steel", "3"},
                                   {"", "Resource", "Steel", "99"},
                                   {"Ghost", "Resource", "Steel", "1"},
                                   {"Tank", "Resource", "Food", "1"},
                                   {"Tank", "Resource", "Wood", "2"}});
  UnitJSONData data;
  data.Populate(bag);
  ASSERT_EQ(data.units->size(), 2u);
  const UnitData& tank = *(*data.units)[0];
  EXPECT_EQ(tank.UnitId, CSVToJSONUtil::GetStringHash("Tank"));
  EXPECT_EQ(tank.Name, "Tank");
  EXPECT_EQ(tank.Role, UnitRole::VehicleHeavy);
  EXPECT_EQ(tank.Category, UnitCategory::Vehicle);
  EXPECT_EQ(tank.Tier, 2);
  // Some columns land in fields of another name: Firepower in BaseForce, GatherRate in Gathering
  // and CarryingCapacity in Load.
  EXPECT_EQ(tank.BaseForce->Value, 1);
  EXPECT_EQ(tank.Power->Value, 2);
  EXPECT_EQ(tank.AttackForce->Value, 3);
  EXPECT_EQ(tank.DefenseForce->Value, 4);
  EXPECT_EQ(tank.Initiative->Value, 5);
  EXPECT_EQ(tank.Health->Value, 6);
  EXPECT_EQ(tank.Speed->Value, 7);
  EXPECT_TRUE(tank.Speed->boostIds.empty());
  EXPECT_EQ(tank.Gathering->Value, 50.0F * 0.01F);
  EXPECT_EQ(tank.Load->Value, 8);
  // Only the carrying capacity has the row's boost group.
  EXPECT_EQ(tank.Load->boostIds.size(), 2u);
  EXPECT_EQ(tank.Load->BoostableBy, "Player");
  EXPECT_EQ(tank.DisplayPackage->Get("Icon"), "icon_tank");
  EXPECT_EQ(tank.damagedResults, (std::vector<Obtainable>{{1, 3, 3}, {1, 1, 1}, {1, 2, 2}}));
  EXPECT_FALSE(tank.NameTextID.has_value());
  const UnitData& mine = *(*data.units)[1];
  EXPECT_EQ(mine.Role, UnitRole::TrapGeneric);
  EXPECT_EQ(mine.Gathering->Value, 2.0F);
  EXPECT_TRUE(mine.damagedResults.empty());
  // A unit without a package of its own gets an empty one and a warning. There is no fall back to
  // a "Default" row as there is for buildings.
  EXPECT_TRUE(mine.DisplayPackage->contents.empty());
  EXPECT_EQ(log.warnings, (std::vector<std::string>{"Unit [Mine] does not have a Display Package defined"}));
  // The lookup is static and works from the bag, so it does not need the populated UnitJSONData
  // object.
  EXPECT_EQ(UnitJSONData::GetUnitIdFromReference(bag, "Mine"), CSVToJSONUtil::GetStringHash("Mine"));
  EXPECT_EQ(FailureOf([&] { UnitJSONData::GetUnitIdFromReference(bag, "mine"); }),
            "Could not find Unit for reference 'mine'");
}

TEST(UnitImport, RolesMustMatchTheirCategory) {
  // An empty failure marks a pair that is accepted. Category None goes with any role tried here,
  // but role None goes only with category None; otherwise the category has to be the one the role
  // belongs to. A comma-separated list of roles is refused as a whole, even with a matching role
  // in it.
  struct Case {
    const char* role;
    const char* category;
    std::string failure;
  };
  const Case cases[] = {
      {"VehicleHeavy", "Vehicle", ""},
      {"TrapHeavy", "Vehicle", "Unit.tsv:2:Category: Unit Category(Vehicle) and Role(TrapHeavy) do not match. (value \"Vehicle\", expected None, or a category the Class TrapHeavy holds (Trap, Vehicle))"},
      {"VehicleRecon", "Trap", "Unit.tsv:2:Category: Unit Category(Trap) and Role(VehicleRecon) do not match. (value \"Trap\", expected None, or a category the Class VehicleRecon holds (Trap, Vehicle))"},
      {"None", "None", ""},
      {"TrapHeavy", "None", ""},
      {"None", "Trap", "Unit.tsv:2:Category: Unit Category(Trap) and Role(None) do not match. (value \"Trap\", expected None, or a category the Class None holds (Trap, Vehicle))"},
      {"None", "Vehicle", "Unit.tsv:2:Category: Unit Category(Vehicle) and Role(None) do not match. (value \"Vehicle\", expected None, or a category the Class None holds (Trap, Vehicle))"},
      {"Trap", "Trap", ""},
      {"VehicleRecon,TrapHeavy", "Trap",
       "Unit.tsv:2:Class: could not parse [VehicleRecon,TrapHeavy] to enum of type [VYK.Quillon.Data.UnitRole]! (value \"VehicleRecon,TrapHeavy\", expected one of None, VehicleAssault, VehicleRecon, VehicleStrike, VehicleHeavy, Vehicle, TrapAssault, TrapRecon, TrapHeavy, TrapGeneric, Trap)"},
      {"Tank", "Vehicle",
       "Unit.tsv:2:Class: could not parse [Tank] to enum of type [VYK.Quillon.Data.UnitRole]! (value \"Tank\", expected one of None, VehicleAssault, VehicleRecon, VehicleStrike, VehicleHeavy, Vehicle, TrapAssault, TrapRecon, TrapHeavy, TrapGeneric, Trap)"},
  };
  for (const Case& c : cases) {
    Rows units = kUnitHeaders;
    // The reference is Tank in each case because that unit has a display package, which leaves the
    // role and category as the only things that vary.
    units.push_back(UnitRow("Tank", c.role, c.category));
    CSVDataBag bag = UnitBag(units);
    UnitJSONData data;
    const std::string failure = FailureOf([&] { data.Populate(bag); });
    EXPECT_TRUE(StartsAsFault(failure, c.failure)) << c.role << " " << c.category << ": " << failure;
  }
}

// --- slots and zones ---

TEST(SlotImport, SlotTypes) {
  // The row without a slotId is skipped although it has a type. The last row repeats id 1 and is
  // kept, so five rows give four slots.
  CSVDataBag bag = BagWithGlobals({{"SlotsData.tsv",
                           {{"slotId", "slotType"}, {"1", "Field"}, {"", "x"}, {"2", "ForwardOperatingBase"},
                            {"3", "forwardoperatingbase"}, {"1", "Field"}}}});
  SlotsJSONData data;
  data.Populate(bag);
  ASSERT_EQ(data.slots->size(), 4u);
  EXPECT_EQ((*data.slots)[0]->Type, CSVToJSONUtil::GetStringHash("Field"));
  // Only the exact spelling "ForwardOperatingBase" gets the fixed number 20. The lower-case form
  // in the next row is hashed like any other word.
  EXPECT_EQ((*data.slots)[1]->Type, 20);
  EXPECT_EQ((*data.slots)[2]->Type, CSVToJSONUtil::GetStringHash("forwardoperatingbase"));
  EXPECT_EQ((*data.slots)[3]->Id, 1);
  EXPECT_FALSE((*data.slots)[0]->Condition.has_value());
}

// Dependencies and resource costs are numbered column groups, and the rows below may leave groups
// empty or end early.
const Rows kZoneHeaders = {{"zoneId", "slots", "buildingDependency1", "buildingDependency2", "buildingDependency3",
                            "resourceCostType1", "resourceCostValue1", "resourceCostType2", "resourceCostValue2",
                            "buildNowPremium", "buildTimer", "nameTextReference"}};

TEST(ZoneImport, ZonesTheirSlotsAndRequirements) {
  Rows zones = kZoneHeaders;
  // The id is the number after the word "Zone"; a bare "7", as in the last row, works too. Slots
  // are separated by colons, and the comma in "1,500" only groups digits.
  zones.push_back({"Zone3", "4:5:6", "Big_Farm_5", "", "Mine_2", "Wood", "1,500", "Steel", "", "50", "1h", "loc"});
  // This row has no zoneId and is skipped, so two zones remain from three rows.
  zones.push_back({"", "1"});
  zones.push_back({"7", "7", "", "", "", "", "", "", "", "0", "0", ""});
  CSVDataBag bag = BagWithGlobals({{"SlotZones.tsv", zones}});
  ZoneJSONData data;
  data.Populate(bag);
  ASSERT_EQ(data.zones->size(), 2u);
  const SlotZoneData& zone = *(*data.zones)[0];
  EXPECT_EQ(zone.Id, 3);
  EXPECT_EQ(*zone.SlotIdList, (std::vector<int32_t>{4, 5, 6}));
  // Dependency 2 is empty, so dependency 3 is not read; a reference with "_" splits at the last.
  ASSERT_EQ(zone.Requirement->Buildings->size(), 1u);
  const auto& building = *(*zone.Requirement->Buildings)[0];
  EXPECT_EQ(building.BuildingType, CSVToJSONUtil::GetStringHash("Big_Farm"));
  EXPECT_EQ(building.Level, 5);
  // The dependency text has no place for a quantity, and 1 is what the import fills in.
  EXPECT_EQ(building.Quantity, 1);
  EXPECT_TRUE(zone.Requirement->Technologies->empty());
  ASSERT_EQ(zone.Requirement->Resources->size(), 2u);
  EXPECT_EQ((*zone.Requirement->Resources)[0]->ResourceType, 2);
  EXPECT_EQ((*zone.Requirement->Resources)[0]->Amount, 1500);
  // An empty value does not drop the resource: Steel stays in the list with amount 0. An empty
  // slots cell, by contrast, stops the import.
  EXPECT_EQ((*zone.Requirement->Resources)[1]->Amount, 0);
  EXPECT_EQ(zone.PremiumCost, 50);
  EXPECT_EQ(zone.UnlockDurationSeconds, 3600);
  EXPECT_EQ(zone.NameTextID, "loc");
  EXPECT_EQ((*data.zones)[1]->Id, 7);
}

TEST(ZoneImport, Stops) {
  // The rows are given with only the columns a case is about; the loop below adds the remaining
  // headers.
  struct Case {
    const char* what;
    Rows rows;
    std::string message;
  };
  // Zone1 and zone1 collide because case is ignored and only the number counts, and the message
  // for ZoneA shows the lowered rest, "a". A slot may appear once in the whole table, so a repeat
  // fails both within one zone and across two, the latter being reported at the second zone's
  // line.
  const Case cases[] = {
      {"Zone1 and zone1", {{"zoneId", "slots"}, {"Zone1", "1"}, {"zone1", "2"}},
       "SlotZones.tsv:3:zoneId: Bad Zone Data - Zones cannot share the same ID. Name of duplicate: [zone1] id: [1] (value \"zone1\", expected a zone id no other zone holds)"},
      {"a slot twice in a zone", {{"zoneId", "slots"}, {"Zone1", "3:3"}},
       "SlotZones.tsv:2:slots: Bad Zone Data - the same Slot can't be in more than one Zone, Slot#: [3] (value \"3:3\", expected slots no other zone holds)"},
      {"a slot in two zones", {{"zoneId", "slots"}, {"Zone1", "1:2"}, {"Zone2", "2"}},
       "SlotZones.tsv:3:slots: Bad Zone Data - the same Slot can't be in more than one Zone, Slot#: [2]"},
      {"a zone id that is no number", {{"zoneId", "slots"}, {"ZoneA", "1"}},
       "SlotZones.tsv:2:zoneId: [a] is not a whole number (value \"ZoneA\", expected a whole number, as 1500 or 1,500)"},
      {"empty slots", {{"zoneId", "slots"}, {"Zone1", ""}}, "SlotZones.tsv:2:slots: [] is not a whole number "},
      {"dependency without a level", {{"zoneId", "slots", "buildingDependency1"}, {"Zone1", "1", "Farm"}},
       "SlotZones.tsv:2:buildingDependency1: Building dependency [Farm] has no \"_<level>\" "},
      {"unknown resource",
       {{"zoneId", "slots", "resourceCostType1", "resourceCostValue1"}, {"Zone1", "1", "Gold", "1"}},
       "Asked for a Cell that didn't exist in file: [ResourceIDs.tsv] name: [Gold], column: [Type]"},
  };
  for (const Case& c : cases) {
    Rows rows = c.rows;
    // Only the header row grows. The data rows stay short, so these three cells read as empty, and
    // each case still reaches the fault it is about.
    for (const char* header : {"buildNowPremium", "buildTimer", "nameTextReference"}) rows[0].push_back(header);
    CSVDataBag bag = BagWithGlobals({{"SlotZones.tsv", rows}});
    ZoneJSONData data;
    const std::string failure = FailureOf([&] { data.Populate(bag); });
    // Some expected messages are only the beginning of the full text, such as the one for empty
    // slots, which breaks off before the value. They have to be matched from the start and not for
    // equality.
    EXPECT_TRUE(StartsAsFault(failure, c.message)) << c.what << ": " << failure;
  }
}

}  // namespace
}  // namespace vyk::import
