// The gacha, repeatable task, gift bar, leaderboard, generic store, bundle and store item
// importers on small registries.
#include <gtest/gtest.h>

#include <limits>

#include "records/CSVToJSONUtil.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/importers/BundleJSONData.h"
#include "tools/import/importers/GachaJSONData.h"
#include "tools/import/importers/GiftBarJSONData.h"
#include "tools/import/importers/LeaderboardJSONData.h"
#include "tools/import/importers/StoreGenericJSONData.h"
#include "tools/import/importers/StoreJSONData.h"
#include "tools/import/importers/TaskJSONData.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using namespace quillon::data;
using quillon::CSVToJSONUtil;

// Importers store obtainable types and subtypes as string hashes, so the expected values below are
// built from the same hash function instead of written-out numbers.
const int32_t kCurrency = CSVToJSONUtil::GetStringHash("Currency");
const int32_t kGems = CSVToJSONUtil::GetStringHash("Gems");
const int32_t kGold = CSVToJSONUtil::GetStringHash("Gold");

// The tables the importers check references against, and the given ones.
CSVDataBag Bag(const NamedTables& pTables) {
  // BoostGroup.tsv and Generic_Obtainable.tsv, which several tests rely on, are not in this list,
  // so they have to come from BagWithGlobals. The row with a blank reference between items A and B
  // is deliberate: the item tests need it to be skipped.
  CSVDataBag bag = BagWithGlobals({{"Conditions.tsv", {{"Reference", "Type"}, {"Ready", "None"}}},
                                   {"Calendar.tsv", {{"reference"}, {"Daily"}, {"Weekly"}}},
                                   {"Probability_Trees.tsv", {{"reference", "child"}, {"Loot", "x"}, {"Rare", "y"}}},
                                   {"Objectives.tsv", {{"reference", "objectiveType"}, {"Gather", "g"}}},
                                   {"Items.tsv", {{"Reference", "UseCase"}, {"A", "None"}, {"", "x"}, {"B", "None"}}}});
  // The given tables go in last, so a table with the name of a default one takes its place. The
  // final test depends on this when it passes its own Items.tsv.
  AddTables(bag, pTables);
  return bag;
}

// --- gacha ---

const Rows kGacha = {{"reference", "rewardTree", "modifierType", "modifierValue", "guaranteedRewardTree", "costType1",
                      "costSubType1", "costAmount1", "costType2", "costSubType2", "costAmount2", "costType3",
                      "costSubType3", "costAmount3"}};

// Covers the rows that import without a fault: how a modifier cell becomes a number, where the
// list of costs ends, and which rows are passed over.
TEST(GachaImport, ModifiersAndCosts) {
  // Quarter has its first and third cost filled and the second blank. Plain has a modifier value
  // but no modifier type. Named writes its type in lower case. The last row has no reference and
  // unusable words in its other cells.
  CSVDataBag bag = Bag({{"Gacha.tsv", WithRows(kGacha, {
      {"Quarter", "Loot", "Percentage", "25%", "NoSuchTree", "Currency", "Gems", "1", "", "", "", "Resource", "Food", "9"},
      {"Plain", "Loot", "", "25%", "", "Currency", "Gold", "2", "Resource", "Food", "3", "", "", ""},
      {"Named", "Rare", "percentage", "12.5%", "", "", "", "", "", "", "", "", "", ""},
      {"", "garbage", "x", "x", "", "", "", "", "", "", "", "", "", ""}})}});
  GachaJSONData data(bag);
  // Four rows give three gachas. The row without a reference has to be dropped before its other
  // cells are read, because its modifier type "x" would otherwise stop the import as "Double" does
  // in the next test.
  ASSERT_EQ(data.gachaByName.size(), 3u);
  const Gacha& quarter = *data.gachaByName.at("Quarter");
  // An exact float comparison works here because 0.25 and 0.125 are powers of two and have exact
  // float forms.
  EXPECT_EQ(quarter.modifierValue, 0.25F);
  // A gap after the first cost ends the costs; the guaranteed tree is not checked.
  EXPECT_EQ(quarter.costs, (std::vector<std::optional<Obtainable>>{Obtainable{kCurrency, kGems, 1}}));
  EXPECT_EQ(quarter.guaranteedRewardTree, "NoSuchTree");
  const Gacha& plain = *data.gachaByName.at("Plain");
  // A blank type means None, and the value cell is then ignored: Plain holds "25%" but ends with
  // 0.
  EXPECT_EQ(plain.modifierType, GachaModifierType::None);
  EXPECT_EQ(plain.modifierValue, 0.0F);
  EXPECT_EQ(plain.costs.size(), 2u);
  // The lower-case "percentage" is still read as the Percentage type, otherwise "12.5%" would not
  // have become 0.125.
  EXPECT_EQ(data.gachaByName.at("Named")->modifierValue, 0.125F);
  EXPECT_TRUE(data.gachaByName.at("Named")->costs.empty());

  // A table with a header and no rows is valid input and gives an empty map, not a failure.
  CSVDataBag headerOnly = Bag({{"Gacha.tsv", kGacha}});
  EXPECT_TRUE(GachaJSONData(headerOnly).gachaByName.empty());
}

// Shows the two ways this importer fails. Bad percentages and bad tree references are logged,
// counted and summed up in one failure at the end, while the cases in the second half end the
// import at once with their own message.
TEST(GachaImport, APercentageModifierMustBeAPercentage) {
  LogCapture log;
  CSVDataBag bag = Bag({{"Gacha.tsv", WithRows(kGacha, {
      {"NoSign", "Loot", "Percentage", "25", "", "", "", "", "", "", "", "", "", ""},
      {"NoNumber", "Loot", "Percentage", "lots%", "", "", "", "", "", "", "", "", "", ""},
      {"BadTree", "Nope", "", "", "", "", "", "", "", "", "", "", "", ""}})}});
  GachaJSONData data;
  // Three faulty rows give one logged error apiece, and the final failure carries that count. A
  // row's fault therefore must not keep the later rows from being checked.
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "Bad Gacha Data, JSON did not parse. Please see above error/s (3 errors above)");
  EXPECT_EQ(log.errors,
            (std::vector<std::string>{
                "Gacha.tsv:2:modifierValue: [NoSign] Gacha has a bad Percentage modifier value: [25], it must be a percentage such as 25% (value \"25\", expected a percentage, as 25%)",
                "Gacha.tsv:3:modifierValue: [NoNumber] Gacha has a bad Percentage modifier value: [lots%], it must be a percentage such as 25% (value \"lots%\", expected a percentage, as 25%)",
                "Gacha.tsv:4:rewardTree: [BadTree] Gacha has a bad probability tree reference: [Nope] (value \"Nope\", expected the Reference of a probability tree)"}));

  const std::pair<Rows, const char*> stops[] = {
      {{{"G", "Loot", "Double", "", "", "", "", "", "", "", "", "", "", ""}},
       "Gacha.tsv:2:modifierType: could not parse [Double] to enum of type [VYK.Quillon.Data.GachaModifierType]!"},
      {{{"G", "Loot", "", "", "", "Currency", "Gems", "x", "", "", "", "", "", ""}}, "Gacha.tsv:2:costAmount1: failed to be parsed as INT!"},
      {{{"G", "Loot", "", "", "", "Currency", "Iron", "1", "", "", "", "", "", ""}},
       "Gacha.tsv:2:costSubType1: No idea what the Obtainable Type is: [Currency] (value \"Iron\", expected a SubType of Generic_Obtainable.tsv)"},
      {{{"G", "Loot", "", "", "", "", "", "", "", "", "", "", "", ""}, {"G", "Rare", "", "", "", "", "", "", "", "", "", "", "", ""}},
       "Gacha [G] is listed twice in Gacha.tsv (line 3)"},
  };
  for (const auto& [rows, failure] : stops) {
    // Each case gets a fresh bag made of the shared header and its own rows, so one case cannot
    // affect the next.
    CSVDataBag stopBag = Bag({{"Gacha.tsv", WithRows(kGacha, rows)}});
    const std::string message = FailureOf([&] { GachaJSONData().Populate(stopBag); });
    EXPECT_TRUE(StartsAsFault(message, failure)) << message;
  }
}

// --- repeatable tasks ---

const Rows kTasks = {{"reference", "objectiveTree", "rewardTree", "calendar", "numberSimultaneous",
                      "numberSimultaneousBoosts", "contentLevel", "contentLevelBoosts"}};

// A good table first, then a table whose faults are collected, then a boost group that does not
// exist, which stops the import instead of being collected.
TEST(TaskImport, TasksAndTheirFaultsInOrder) {
  CSVDataBag good = Bag({{"TasksRepeatable.tsv", WithRows(kTasks, {{"T", "Loot", "Rare", "Daily", "2", "", "4", "Mine"}})}});
  TaskJSONData tasks;
  tasks.Populate(good);
  ASSERT_EQ(tasks.repeatableTasks.size(), 1u);
  // An empty boosts cell is allowed and gives no boost ids, yet BoostableBy is still filled in as
  // "Player".
  EXPECT_TRUE(tasks.repeatableTasks[0].NumberSimultaneous->boostIds.empty());
  EXPECT_EQ(tasks.repeatableTasks[0].NumberSimultaneous->BoostableBy, "Player");
  EXPECT_EQ(tasks.repeatableTasks[0].ContentLevel->Value, 4);
  // The cell names the group "Mine", but what is stored is the hash of "Dig": the group name is
  // looked up in BoostGroup.tsv and replaced by the ids found there.
  EXPECT_EQ(tasks.repeatableTasks[0].ContentLevel->boostIds, (std::vector<int32_t>{CSVToJSONUtil::GetStringHash("Dig")}));

  LogCapture log;
  // Row T breaks three references at once and row U is good, so the test can tell apart checking a
  // whole row, stopping at the first fault, and dropping the rest of the table. The empty
  // objective tree counts as a bad reference, not as a value left out.
  CSVDataBag bad = Bag({{"TasksRepeatable.tsv", WithRows(kTasks, {{"T", "", "NoTree", "NoCalendar", "1", "", "1", ""},
                                                              {"U", "Loot", "Rare", "Daily", "1", "", "1", ""}})}});
  // The importer is declared outside the lambda so that it outlives the failure and its rows can
  // still be counted below.
  TaskJSONData data;
  EXPECT_EQ(FailureOf([&] { data.Populate(bad); }),
            "Task JSON Data had bad data, please see above error logs and correct (3 errors above)");
  EXPECT_EQ(log.errors,
            (std::vector<std::string>{
                "TasksRepeatable.tsv:2:objectiveTree: Task Data: [T] has a bad <b>Probability Tree</b> reference for <b>Objectives</b>, [] does not exist (value \"\", expected the Reference of a probability tree)",
                "TasksRepeatable.tsv:2:rewardTree: Task Data: [T] has a bad <b>Probability Tree</b> reference for <b>Rewards</b>, [NoTree] does not exist (value \"NoTree\", expected the Reference of a probability tree)",
                "TasksRepeatable.tsv:2:calendar: Task Data: [T] has a bad <b>Calendar</b> reference, [NoCalendar] does not exist (value \"NoCalendar\", expected the Reference of a calendar)"}));
  // Every row is read, the faulty one included.
  EXPECT_EQ(data.repeatableTasks.size(), 2u);

  // "None" is not a word for having no boosts here; it is looked up as a group name like others.
  // The lookup itself fails, so the message names BoostGroup.tsv instead of the task's row, and no
  // error count follows.
  CSVDataBag badGroup = Bag({{"TasksRepeatable.tsv", WithRows(kTasks, {{"T", "Loot", "Rare", "Daily", "1", "None", "1", ""}})}});
  EXPECT_EQ(FailureOf([&] { TaskJSONData().Populate(badGroup); }),
            "Asked for a Cell that didn't exist in file: [BoostGroup.tsv] name: [None], column: [Reference]");
}

// --- gift bars and leaderboards ---

const Rows kBars = {{"reference", "calendar", "condition"}};
// Gift bars and leaderboards use the same three objective columns, so this header serves both
// GiftBarObjectives.tsv and LeaderboardObjectives.tsv.
const Rows kObjectives = {{"reference", "objective", "points"}};
const Rows kBarRewards = {{"reference", "rewardTree", "pointThreshold"}};

// A gift bar reference may be repeated: two rows named Bar make two bars with their own calendar
// and condition, and both get the objectives and rewards listed under that name.
TEST(GiftBarImport, BarsShareTheirListsAndFaultsArePrintedInTableOrder) {
  // The objective of Lonely belongs to no bar in the calendar table. The import must accept it, as
  // Populate is expected to succeed here.
  CSVDataBag good = Bag({{"GiftBarCalendars.tsv", WithRows(kBars, {{"Bar", "Daily", ""}, {"Bar", "Weekly", "Ready"}})},
                         {"GiftBarObjectives.tsv", WithRows(kObjectives, {{"Bar", "Gather", "5"}, {"Lonely", "Gather", "1"}})},
                         {"GiftBarRewards.tsv", WithRows(kBarRewards, {{"Bar", "Rare", "50"}, {"Bar", "Loot", "10"}})}});
  GiftBarJSONData bars;
  bars.Populate(good);
  ASSERT_EQ(bars.giftBars.size(), 2u);
  // An empty condition is valid and stays an empty string, unlike an unknown name such as "Nope"
  // below.
  EXPECT_EQ(bars.giftBars[0].Condition, "");
  EXPECT_EQ(bars.giftBars[1].Calendar, "Weekly");
  EXPECT_EQ(bars.giftBars[1].objectives.size(), 1u);
  // Rewards keep the order of their table. The row with threshold 50 comes before the one with 10
  // and must stay first, so the importer does not sort by threshold.
  EXPECT_EQ(bars.giftBars[1].rewards[0].PointThreshold, 50);

  LogCapture log;
  CSVDataBag bad = Bag({{"GiftBarCalendars.tsv", WithRows(kBars, {{"Bar", "Never", "Nope"}, {"Empty", "Daily", ""}})},
                        {"GiftBarObjectives.tsv", WithRows(kObjectives, {{"Bar", "Nothing", "5"}})},
                        {"GiftBarRewards.tsv", WithRows(kBarRewards, {{"Bar", "NoTree", "10"}})}});
  GiftBarJSONData data;
  // The six are one bad objective, one bad reward tree, the calendar and condition of Bar, and the
  // missing objectives and missing rewards of Empty.
  EXPECT_EQ(FailureOf([&] { data.Populate(bad); }),
            "GiftBar JSON Data had bad data, please see above error logs and correct (6 errors above)");
  // This has to be an ASSERT: with fewer errors the indexing below would read past the end of the
  // vector.
  ASSERT_EQ(log.errors.size(), 6u);
  EXPECT_EQ(log.errors[0], "GiftBarObjectives.tsv:2:objective: GiftBar [Bar] Error. Invalid <b>Objective</b> data: [Nothing] does not exist (value \"Nothing\", expected the Reference of an objective)");
  // The number passed to substr is the length of the expected text, so the two must be changed
  // together. The objective and reward tables are reported before the calendar table that refers
  // to them.
  EXPECT_EQ(log.errors[1].substr(0, 105), "GiftBarRewards.tsv:2:rewardTree: GiftBar [Bar] Error. Invalid <b>Probability Tree Reward</b> data: [NoTre");
  EXPECT_EQ(log.errors[2].substr(0, 88), "GiftBarCalendars.tsv:2:calendar: GiftBar [Bar] Error. Invalid <b>Calendar</b> data: [Nev");
  EXPECT_EQ(log.errors[3].substr(0, 89), "GiftBarCalendars.tsv:2:condition: GiftBar [Bar] Error. Invalid <b>Condition</b> data: [No");
  // A missing list has no row of its own to point at, so the fault is placed on the reference cell
  // of the bar that lacks it.
  EXPECT_EQ(log.errors[4].substr(0, 101), "GiftBarCalendars.tsv:3:reference: GiftBar [Empty] Error. Non-existent <b>Objectives</b> data, it need");
  EXPECT_EQ(log.errors[5].substr(0, 96), "GiftBarCalendars.tsv:3:reference: GiftBar [Empty] Error. Non-existent <b>Rewards</b> data, c'mon");
}

const Rows kLadders = {{"reference", "rewardTree", "level", "rankThreshold", "rankPercentThreshold"}};
const Rows kBoards = {{"reference", "calendar", "leaderboardRewards", "condition", "updateType"}};

TEST(LeaderboardImport, LaddersAndLeaderboards) {
  // The two rows of Top are kept apart by another ladder to show that rows are gathered by
  // reference and need not be adjacent.
  CSVDataBag bag = Bag({{"LeaderboardRewards.tsv", WithRows(kLadders, {{"Top", "Rare", "1", "", ""},
                                                                   {"Unused", "Loot", "2", "5", "0.1"},
                                                                   {"Top", "Loot", "1", "100", "10%"}})},
                        {"LeaderboardStandalone.tsv", WithRows(kBoards, {{"Race", "Daily", "Top", "Ready", "anything"}})},
                        {"LeaderboardObjectives.tsv", WithRows(kObjectives, {{"Race", "Gather", "3"}})}});
  LeaderboardJSONData data;
  data.Populate(bag);
  const auto& top = data.leaderboardRewardsByName.at("Top")->orderedRewards;
  ASSERT_EQ(top.size(), 2u);
  // Blank thresholds mean no limit: the rank limit becomes the largest int64 and the percentage
  // limit becomes 1.0, which is 100%.
  EXPECT_EQ(top[0].RankThreshold, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(top[0].RankPercentThreshold, 1.0F);
  EXPECT_EQ(top[1].RankThreshold, 100);
  // The expected value is written as a product because the comparison is exact: 10.0F * 0.01F
  // rounds to a float just below 0.1F. The plain cell "0.1" of the ladder Unused is read directly
  // and does equal 0.1F.
  EXPECT_EQ(top[1].RankPercentThreshold, 10.0F * 0.01F);
  // A ladder that no leaderboard pays is kept.
  EXPECT_EQ(data.leaderboardRewardsByName.at("Unused")->orderedRewards[0].RankPercentThreshold, 0.1F);
  const LeaderboardStandaloneData& race = *data.standaloneLeaderboardByName.at("Race");
  // The update type is taken over as free text. It is not matched against a list of words, so even
  // "anything" passes.
  EXPECT_EQ(race.UpdateType, "anything");
  EXPECT_EQ(race.objectives[0].Points, 3);
  // Three tables are read by this importer, but just the ladder table is named in this list.
  EXPECT_EQ(data.RelevantImportedData(), (std::vector<std::string>{"LeaderboardRewards.tsv"}));
}

TEST(LeaderboardImport, FaultsOfTheThreeTablesThenOneFailure) {
  LogCapture log;
  // Top has a bad tree, yet the row Alone refers to Top without drawing a ladder fault. A ladder
  // must therefore be registered even when one of its rows is faulty, or the count would be seven.
  CSVDataBag bag = Bag({{"LeaderboardRewards.tsv", WithRows(kLadders, {{"Top", "NoTree", "1", "", ""}})},
                        {"LeaderboardStandalone.tsv", WithRows(kBoards, {{"Race", "Never", "NoLadder", "Nope", ""},
                                                                     {"Alone", "Daily", "Top", "", ""}})},
                        {"LeaderboardObjectives.tsv", WithRows(kObjectives, {{"Race", "Nothing", "3"}})}});
  LeaderboardJSONData data;
  // One error comes from the ladders, one from the objectives, three from the row Race and one
  // from Alone, which has no objectives.
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "Leaderboard JSON Data had bad data, please see above error logs and correct (6 errors above)");
  ASSERT_EQ(log.errors.size(), 6u);
  EXPECT_EQ(log.errors[0], "LeaderboardRewards.tsv:2:rewardTree: Bad Leaderboard <b>Reward Tree</b> reference: [NoTree] (value \"NoTree\", expected the Reference of a probability tree)");
  EXPECT_EQ(log.errors[1].substr(0, 101), "LeaderboardObjectives.tsv:2:objective: Leaderboard [Race] Error. Invalid <b>Objective</b> data: [Noth");
  EXPECT_EQ(log.errors[2].substr(0, 99), "LeaderboardStandalone.tsv:2:calendar: Leaderboard [Race] Error. Invalid <b>Calendar</b> data: [Neve");
  EXPECT_EQ(log.errors[3].substr(0, 119), "LeaderboardStandalone.tsv:2:leaderboardRewards: Leaderboard [Race] Error. Invalid <b>Leaderboard Rewards</b> data: [NoL");
  EXPECT_EQ(log.errors[4].substr(0, 100), "LeaderboardStandalone.tsv:2:condition: Leaderboard [Race] Error. Invalid <b>Condition</b> data: [Nop");
  EXPECT_EQ(log.errors[5].substr(0, 108), "LeaderboardStandalone.tsv:3:reference: Leaderboard [Alone] Error. Non-existent <b>Objectives</b> data, it ne");

  // Two rows of the same name are fine in the ladder table, where they extend the ladder, but not
  // for a leaderboard. Here the repeat ends the import with its own message and no error count.
  CSVDataBag twice = Bag({{"LeaderboardRewards.tsv", WithRows(kLadders, {{"Top", "Loot", "1", "", ""}})},
                          {"LeaderboardStandalone.tsv", WithRows(kBoards, {{"Race", "Daily", "Top", "", ""},
                                                                       {"Race", "Daily", "Top", "", ""}})},
                          {"LeaderboardObjectives.tsv", WithRows(kObjectives, {{"Race", "Gather", "3"}})}});
  EXPECT_EQ(FailureOf([&] { LeaderboardJSONData().Populate(twice); }),
            "Leaderboard [Race] is listed twice in LeaderboardStandalone.tsv (line 3)");
}

// --- generic stores ---

const Rows kStoreObtainables = {{"reference", "type", "subType", "amount"}};
const Rows kDynamic = {{"reference", "obtainableReference", "costReference", "saleCalendar", "saleDiscount", "limit",
                        "limitBoosts", "displayPackageReference"}};
const Rows kStatic = {{"storeReference", "obtainableReference", "costReference", "condition", "saleCalendar",
                       "saleDiscount", "displayPackageReference"}};
const Rows kRandom = {{"storeReference", "randomizedInventoryTree", "randomizedInventoryCalendar"}};
const Rows kStores = {{"reference", "calendar", "condition", "costToRefreshDynamicInventory"}};

// Holds the data rows without headers. The empty defaults let a case name just the tables it
// needs. Designated initializers must follow the order of declaration, so reordering the members
// can break the cases below.
struct StoreTables {
  Rows dynamic = {}, fixed = {}, random = {}, stores = {};
};

CSVDataBag StoreBag(const StoreTables& pTables) {
  // One table serves both goods and prices: Gems is 10 gems and Price is gold with a blank amount,
  // which the import reads as 0.
  return Bag({{"StoreGeneric_Obtainables.tsv",
               WithRows(kStoreObtainables, {{"Gems", "Currency", "Gems", "10"}, {"Price", "Currency", "Gold", ""}})},
              {"StoreGeneric_DynamicInventory.tsv", WithRows(kDynamic, pTables.dynamic)},
              {"StoreGeneric_StaticInventory.tsv", WithRows(kStatic, pTables.fixed)},
              {"StoreGeneric_RandomizedInventory.tsv", WithRows(kRandom, pTables.random)},
              {"StoreGeneric_Definitions.tsv", WithRows(kStores, pTables.stores)}});
}

TEST(StoreGenericImport, StoresAndDynamicLists) {
  StoreTables tables;
  // The daily rows are split by a weekly one, and the third of them swaps goods and price, which
  // is valid because both columns refer to the same table. A blank sale calendar is accepted in
  // this table.
  tables.dynamic = {{"daily", "Gems", "Price", "", "25%", "2", "Farm", "dp"},
                    {"weekly", "Gems", "Price", "Weekly", "25", "", "", ""},
                    {"daily", "Gems", "Price", "", "0", "1", "", ""},
                    {"daily", "Price", "Gems", "", "0", "1", "", ""}};
  tables.fixed = {{"Shop", "Gems", "Price", "Ready", "", "0", "dp_shop"}};
  tables.random = {{"Shop", "Loot", "Daily"}};
  tables.stores = {{"Shop", "", "", "Price"}, {"Empty", "Daily", "Ready", ""}};
  CSVDataBag bag = StoreBag(tables);
  StoreGenericJSONData data(bag);
  EXPECT_EQ(data.dynamicInventoryByName.at("daily")->size(), 3u);
  EXPECT_EQ(data.dynamicInventoryByName.at("weekly")->size(), 1u);
  const StoreDynamicInventory& first = data.dynamicInventoryByName.at("daily")->at(0);
  // A percent sign scales the number and its absence does not: "25%" becomes 0.25 here, while the
  // weekly row's "25" stays 25.0 below.
  EXPECT_EQ(first.SalesDiscount, 25.0F * 0.01F);
  EXPECT_EQ(first.BoostableLong->BoostableBy, "Player");
  // The single group name "Farm" expands to two boost ids, so the number of ids need not match the
  // number of words in the cell.
  EXPECT_EQ(first.BoostableLong->boostIds.size(), 2u);
  EXPECT_EQ(data.dynamicInventoryByName.at("weekly")->at(0).SalesDiscount, 25.0F);
  // A blank limit is read as 0. A blank sale discount is not treated this way; it stops the
  // import, as the next test shows.
  EXPECT_EQ(data.dynamicInventoryByName.at("weekly")->at(0).BoostableLong->Value, 0);
  // Stores are keyed by the hash of their reference, whereas the dynamic lists above are keyed by
  // the name itself.
  const StoreGenericData& shop = *data.storeGenericById.at(CSVToJSONUtil::GetStringHash("Shop"));
  EXPECT_EQ(shop.costToRefreshDynamicInventory, (std::vector<Obtainable>{{kCurrency, kGold, 0}}));
  EXPECT_EQ(shop.staticInventory.at(0).obtainables, (std::vector<Obtainable>{{kCurrency, kGems, 10}}));
  EXPECT_EQ(shop.randomInventory.at(0).ProbabilityTree, "Loot");
  // A store without static rows, random rows or a refresh cost is valid and gets empty lists. A
  // gift bar without its lists is a fault, so the two importers differ here.
  const StoreGenericData& empty = *data.storeGenericById.at(CSVToJSONUtil::GetStringHash("Empty"));
  EXPECT_TRUE(empty.staticInventory.empty());
  EXPECT_TRUE(empty.randomInventory.empty());
  EXPECT_TRUE(empty.costToRefreshDynamicInventory.empty());

  CSVDataBag none = StoreBag({});
  StoreGenericJSONData nothing(none);
  EXPECT_TRUE(nothing.storeGenericById.empty());
  EXPECT_TRUE(nothing.dynamicInventoryByName.empty());
}

// Faults are gathered across four tables and raised together once the last table has been read, so
// one run reports them together.
TEST(StoreGenericImport, FaultsOfEveryTablePrintBeforeTheOneFailure) {
  LogCapture log;
  StoreTables tables;
  // The discount is "0" and not blank on purpose: a blank one would stop the import in this first
  // table and hide the faults of the others.
  tables.dynamic = {{"daily", "", "Price", "Never", "0", "", "", ""}};
  // The store Nowhere is not defined, and no error is expected for that; the two faults of this
  // row are its cost and its condition.
  tables.fixed = {{"Nowhere", "Gems", "NoCost", "Nope", "", "0", ""}};
  tables.random = {{"Shop", "NoTree", ""}};
  tables.stores = {{"Shop", "Never", "Nope", "NoPrice"}};
  CSVDataBag bag = StoreBag(tables);
  StoreGenericJSONData data;
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "StoreGeneric.json had Data Errors - Invalid JSON. Please see above errors and fix any found (9 errors above)");
  // Two errors come from each inventory table and three from the definitions, nine in all. A blank
  // calendar is a fault in the randomized inventory, unlike in the dynamic one. In the definitions
  // the condition is reported before the calendar, although its column comes second.
  EXPECT_EQ(log.errors,
            (std::vector<std::string>{
                "StoreGeneric_DynamicInventory.tsv:2:obtainableReference: StoreGeneric_DynamicInventory has a bad obtainableReference: [] (value \"\", expected the Reference of a row of the obtainableReference table)",
                "StoreGeneric_DynamicInventory.tsv:2:saleCalendar: StoreGeneric_DynamicInventory [Never] Error. Invalid <b>Calendar</b> data: [Never] does not exist (value \"Never\", expected the Reference of a calendar)",
                "StoreGeneric_StaticInventory.tsv:2:costReference: StoreGeneric_StaticInventory has a bad costReference: [NoCost] (value \"NoCost\", expected the Reference of a row of the costReference table)",
                "StoreGeneric_StaticInventory.tsv:2:condition: StoreGeneric_StaticInventory [Nowhere] Error. Invalid <b>Condition</b> data: [Nope] does not exist (value \"Nope\", expected the Reference of a condition)",
                "StoreGeneric_RandomizedInventory.tsv:2:randomizedInventoryTree: Bad StoreGeneric_RandomizedInventory <b>Reward Tree</b> reference: [NoTree] (value \"NoTree\", expected the Reference of a probability tree)",
                "StoreGeneric_RandomizedInventory.tsv:2:randomizedInventoryCalendar: Energy Data: [Shop] has a bad <b>Calendar</b> reference, [] does not exist (value \"\", expected the Reference of a calendar)",
                "StoreGeneric_Definitions.tsv:2:condition: StoreGeneric [Shop] Error. Invalid <b>Condition</b> data: [Nope] does not exist (value \"Nope\", expected the Reference of a condition)",
                "StoreGeneric_Definitions.tsv:2:calendar: StoreGeneric [Shop] Error. Invalid <b>Calendar</b> data: [Never] does not exist (value \"Never\", expected the Reference of a calendar)",
                "StoreGeneric_Definitions.tsv:2:costToRefreshDynamicInventory: Store Generic [Shop] Error. Invalid costToRefreshDynamicInventory: [NoPrice] (value \"NoPrice\", expected the Reference of a cost)"}));

  struct Case {
    StoreTables tables;
    const char* failure;
  };
  // These end the import where they occur, so the message is the fault itself with no error count:
  // a blank discount, an unknown boost group and a store listed twice.
  const Case stops[] = {
      {{.dynamic = {{"d", "Gems", "Price", "", "", "", "", ""}}},
       "StoreGeneric_DynamicInventory.tsv:2:saleDiscount: GetCell: Asked for a Float, got something that wasn't a float or percent: (value \"\", expected a number or a percentage, as 0.25 or 25%)"},
      {{.dynamic = {{"d", "Gems", "Price", "", "0", "", "NoGroup", ""}}},
       "Asked for a Cell that didn't exist in file: [BoostGroup.tsv] name: [NoGroup], column: [Reference]"},
      {{.stores = {{"Shop", "", "", ""}, {"Shop", "", "", ""}}},
       "StoreGeneric [Shop] is listed twice in StoreGeneric_Definitions.tsv (line 3)"},
  };
  for (const Case& c : stops) {
    CSVDataBag stopBag = StoreBag(c.tables);
    const std::string message = FailureOf([&] { StoreGenericJSONData().Populate(stopBag); });
    EXPECT_TRUE(StartsAsFault(message, c.failure)) << message;
  }
}

// --- bundles ---

const Rows kBundleObtainables = {{"bundleReference", "type", "subType", "amount", "premium"}};
const Rows kDefinitions = {{"Reference", "TOLVID", "SaleTOLVID", "Condition", "Calendar", "RegularPriceTier",
                            "SalePriceTier", "SaleCalendar", "SaleCondition"}};
const Rows kBundleItems = {{"Reference", "ItemReference", "Quantity"}};
const Rows kRules = {{"RuleReference", "ConditionReference", "ConditionValue"}};
const Rows kStreak = {{"GoldStreakLevel", "GoldStreakPointsRequired", "GoldStreakGift"}};
const Rows kTiers = {{"TierReference", "BundlePriceValueUSD"}};
const Rows kDisplay = {{"Reference", "ServerCondition", "IsEnabled", "Frequency", "StartDate", "EndDate", "OffPeriod",
                        "OnPeriod", "ExternalCooldown", "PurchaseLimit", "PromotionalPriceTier", "RegularPrice",
                        "Priority"}};

// As with StoreTables, a case fills in just the tables it is about, in the order of declaration.
// The gold streak table is missing here because BundleBag gives it one fixed row.
struct BundleTables {
  Rows obtainables = {}, definitions = {}, items = {}, rules = {}, tiers = {}, display = {};
};

CSVDataBag BundleBag(const BundleTables& pTables) {
  return Bag({{"Bundle_Obtainables.tsv", WithRows(kBundleObtainables, pTables.obtainables)},
              {"Bundle_Definition.tsv", WithRows(kDefinitions, pTables.definitions)},
              {"Bundle_Items.tsv", WithRows(kBundleItems, pTables.items)},
              {"Bundle_Rules.tsv", WithRows(kRules, pTables.rules)},
              {"Bundle_GoldStreakData.tsv", WithRows(kStreak, {{"1", "100", "gift"}})},
              {"Bundle_Tier_Prices.tsv", WithRows(kTiers, pTables.tiers)},
              {"Bundle_Display_Conditions.tsv", WithRows(kDisplay, pTables.display)}});
}

// Builds a single display row that is valid apart from the two cells under test. The "1" in the
// third column is the IsEnabled flag, and the remaining periods and prices are left blank.
Rows DisplayRow(const std::string& pFrequency, const std::string& pOffPeriod) {
  return {{"B", "R", "1", pFrequency, "", "", pOffPeriod, "", "", "0", "", "", "0"}};
}

// Tries the rule parser directly first, then through Populate, because the same bad rule has
// different results: no value, a warning with the row left out, or a failure with the position of
// the cell.
TEST(BundleImport, RulesWordsAndValues) {
  struct Case {
    const char* word;
    const char* value;
    std::optional<RuleConditionData> rule;
  };
  // A Building_ID value gives the number after the first underscore, so "HQ_7_extra" is 7.
  // PlayerLevel accepts 0 but not -1, while GoldSpent accepts -2. Words must match in case:
  // "playerlevel" gives no rule.
  const Case cases[] = {
      {"Building_ID", "HQ_5", RuleConditionData{RuleConditionType::BuildingId, 5}},
      {"Building_ID", "HQ_7_extra", RuleConditionData{RuleConditionType::BuildingId, 7}},
      {"PlayerLevel", "0", RuleConditionData{RuleConditionType::PlayerLevel, 0}},
      {"PlayerLevel", "ten", std::nullopt},
      {"PlayerLevel", "-1", std::nullopt},
      {"GoldSpent", "-2", RuleConditionData{RuleConditionType::GoldSpent, -2}},
      {"Frequent_Shield_TimeFrame", "3", RuleConditionData{RuleConditionType::FrequentShieldTimeFrame, 3}},
      {"playerlevel", "3", std::nullopt},
      {"", "3", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto rule = BundleJSONData::getBundleRuleData(c.word, c.value);
    // Asserting that both sides agree on having a value keeps the reads of c.rule below from
    // touching an empty optional.
    ASSERT_EQ(rule.has_value(), c.rule.has_value()) << c.word << " " << c.value;
    if (rule) {
      EXPECT_EQ(rule->RuleType, c.rule->RuleType) << c.word;
      EXPECT_EQ(rule->Value, c.rule->Value) << c.word;
    }
  }
  // A building value without an underscore is a failure, not an empty result, so it cannot be
  // mistaken for a rule that may be left out.
  EXPECT_EQ(FailureOf([] { BundleJSONData::getBundleRuleData("Building_ID", "5"); }),
            "Bundle rule Building_ID value [5] must be written as <building>_<number>");

  // Left-out rows each give a warning line, and the rules after them are read.
  LogCapture log;
  CSVDataBag bag = BundleBag({.rules = {{"A", "Unknown", "1"}, {"B", "PlayerLevel", "ten"}, {"C", "Date", "20240301"}}});
  BundleJSONData data(bag);
  ASSERT_EQ(data.bundleRule->size(), 1u);
  EXPECT_EQ((*data.bundleRule)[0].RuleId, "C");
  ASSERT_EQ(log.warnings.size(), 2u);
  EXPECT_EQ(log.warnings[0], "Bundle_Rules.tsv:2:ConditionValue: Bundle rule [A] is left out: [Unknown] [1] is no rule word with an integer value (value \"1\", expected a rule word with a whole number)");
  // Through Populate the parser's message is kept, with the table, line and column put in front
  // and the offending value behind.
  CSVDataBag noCut = BundleBag({.rules = {{"A", "Building_ID", "5"}}});
  EXPECT_EQ(FailureOf([&] { BundleJSONData().Populate(noCut); }),
            "Bundle_Rules.tsv:2:ConditionValue: Bundle rule Building_ID value [5] must be written as <building>_<number> (value \"5\", expected a value in the form its rule word takes)");
}

TEST(BundleImport, DisplayConditionsPeriodsAndFrequencies) {
  // Words that match no listed frequency fall back to Permanent without an error. The match is
  // case-sensitive, so "date" is Permanent and not Date.
  const std::pair<const char*, FrequencyType> frequencies[] = {
      {"Date", FrequencyType::Date},           {"PermanentCycle", FrequencyType::PermanentCycle},
      {"Temporary", FrequencyType::Temporary}, {"date", FrequencyType::Permanent},
      {"", FrequencyType::Permanent},          {"Permanent", FrequencyType::Permanent}};
  for (const auto& [word, type] : frequencies) EXPECT_EQ(BundleJSONData::getFrequencyType(word), type) << word;

  // The "hrs" ending and a space before it are optional. A cell with nothing left after that, such
  // as "hrs" or an empty one, counts as 0 hours.
  const std::pair<const char*, int32_t> periods[] = {{"12hrs", 12}, {"12 hrs", 12}, {"12", 12}, {"", 0}, {"hrs", 0}};
  for (const auto& [cell, hours] : periods) {
    CSVDataBag bag = BundleBag({.display = DisplayRow("", cell)});
    BundleJSONData data(bag);
    EXPECT_EQ(data.bundleDisplayCondition->at(0).OffPeriod, hours) << cell;
  }
  // Not whole hours: a stop that says where, never a silent 0.
  for (const char* cell : {"1.5hrs", "twelve", "12hrs!"}) {
    // The three cells fail in different ways: a fraction, a word, and "12hrs!", where the unit is
    // followed by another character.
    CSVDataBag bag = BundleBag({.display = DisplayRow("", cell)});
    const std::string message = FailureOf([&] { BundleJSONData().Populate(bag); });
    EXPECT_EQ(message, std::string("Bundle_Display_Conditions.tsv:2:OffPeriod: Bundle period is not a whole number of "
                                   "hours (value \"") + cell + "\", expected a whole number of hours, as 24 or 24hrs)");
  }
  // The flag "1" in DisplayRow is accepted as a bool, but "yes" is not and stops the import.
  CSVDataBag badFlag = BundleBag({.display = {{"B", "R", "yes", "", "", "", "", "", "", "0", "", "", "0"}}});
  EXPECT_TRUE(StartsAsFault(FailureOf([&] { BundleJSONData().Populate(badFlag); }), "Cell could not be Parsed to bool"));
}

TEST(BundleImport, DefinitionsItemsAndTiers) {
  BundleTables tables;
  // P has one premium and one ordinary obtainable, Q has just a premium one and R has none. The
  // flags are written in different cases because both "TRUE" and "true" must be read as true.
  tables.obtainables = {{"P", "Currency", "Gems", "5", "TRUE"}, {"P", "Resource", "Food", "", "false"},
                        {"Q", "Currency", "Gold", "1", "true"}};
  tables.definitions = {{"P", "tolv.p", "tolv.p.sale", "Ready", "Daily", "T1", "T2", "Weekly", "Ready"},
                        {"Q", "", "", "Ready", "Daily", "", "", "Daily", "Ready"},
                        {"R", "", "", "Ready", "Daily", "", "", "Daily", "Ready"}};
  tables.items = {{"P", "B", "3"}, {"P", "A", "1"}};
  tables.tiers = {{"T1", "4.99"}, {"T2", "50%"}};
  CSVDataBag bag = BundleBag(tables);
  BundleJSONData data(bag);
  ASSERT_EQ(data.bundleDefinition.size(), 3u);
  const BundleDefinitionData& p = data.bundleDefinition[0];
  // No column of the definition table supplies this value, so it comes from the importer and is
  // not affected by the rows above.
  EXPECT_EQ(p.Gold, 999);
  // The resource is expected with the ids 1 and 1, not with string hashes as the currency below
  // is. Its blank amount reads as 0.
  EXPECT_EQ(p.obtainables, (std::vector<Obtainable>{{1, 1, 0}}));
  EXPECT_EQ(p.premiumObtainables, (std::vector<Obtainable>{{kCurrency, kGems, 5}}));
  // Missing premium or ordinary obtainables leave an empty list and are no fault.
  EXPECT_TRUE(data.bundleDefinition[1].obtainables.empty());
  EXPECT_TRUE(data.bundleDefinition[2].premiumObtainables.empty());
  // Items stay in the order of Bundle_Items.tsv, so B comes before A. They are stored by the hash
  // of their reference.
  EXPECT_EQ(data.bundleItems[0].ItemId, CSVToJSONUtil::GetStringHash("B"));
  EXPECT_EQ(data.bundleItems[1].ItemId, CSVToJSONUtil::GetStringHash("A"));
  EXPECT_EQ(data.bundleTierPrice[0].PriceUsd, 4.99F);
  // The price goes through the same reading as other decimal cells, so a percentage is accepted
  // and "50%" becomes 0.5.
  EXPECT_EQ(data.bundleTierPrice[1].PriceUsd, 50.0F * 0.01F);
  for (const auto& tier : data.bundleTierPrice) EXPECT_EQ(tier.GoldStreakPoint, 999);
  EXPECT_EQ(data.bundleGoldStreak->at(0).Point, 100);

  struct Case {
    BundleTables tables;
    const char* failure;
  };
  const Rows good = {{"P", "", "", "Ready", "Daily", "", "", "Daily", "Ready"}};
  // The first four rows show the order of the checks by mending one fault at a time: calendar,
  // sale calendar, condition, sale condition. The first row has all four wrong and reports just
  // the calendar, since this importer stops at the first fault instead of collecting them.
  const Case stops[] = {
      {{.definitions = {{"P", "", "", "Nope", "", "", "", "Never", "Nope"}}},
       "Bundle_Definition.tsv:2:Calendar: Bundle [P] Error. Invalid <b>Calendar</b> data: [] does not exist (value \"\", expected the Reference of a row of Calendar.tsv)"},
      {{.definitions = {{"P", "", "", "Nope", "Daily", "", "", "Never", "Nope"}}},
       "Bundle_Definition.tsv:2:SaleCalendar: Bundle [P] Error. Invalid <b>Sale Calendar</b> data: [Never] does not exist"},
      {{.definitions = {{"P", "", "", "Nope", "Daily", "", "", "Daily", "Nope"}}},
       "Bundle_Definition.tsv:2:Condition: Bundle [P] Error. Invalid <b>Condition</b> data: [Nope] does not exist"},
      {{.definitions = {{"P", "", "", "Ready", "Daily", "", "", "Daily", ""}}},
       "Bundle_Definition.tsv:2:SaleCondition: Bundle [P] Error. Invalid <b>Sale Condition</b> data: [] does not exist"},
      {{.obtainables = {{"P", "Currency", "Gems", "5", "yes"}}}, "Bundle_Obtainables.tsv:2:premium: Cell could not be Parsed to bool (value \"yes\", expected \"true\" or \"false\")"},
      // A paid bundle never ships an item that does not exist.
      {{.items = {{"P", "Missing", "1"}}},
       "Bundle_Items.tsv:2:ItemReference: Bundle [P] Error. Invalid <b>Item</b> data: [Missing] is not an item of Items.tsv (value \"Missing\", expected the Reference of an item)"},
      {{.tiers = {{"T1", ""}}}, "Bundle_Tier_Prices.tsv:2:BundlePriceValueUSD: GetCell: Asked for a Float, got something that wasn't a float or percent"},
  };
  for (const Case& c : stops) {
    CSVDataBag stopBag = BundleBag(c.tables);
    const std::string message = FailureOf([&] { BundleJSONData().Populate(stopBag); });
    // The comparison is cut to the length of the expected text, so a case may leave out the tail
    // of the message, as several above do.
    EXPECT_EQ(message.substr(0, std::string(c.failure).size()), c.failure) << message;
  }
}

// --- store items ---

const Rows kStoreItems = {{"Reference", "InMainStore", "StoreCategory", "price", "Discount", "Sticker", "UnlockLevel"}};

TEST(StoreImport, GoodsInItemOrderByCategory) {
  // The five categories exist even when no goods are listed, so readers can index them without
  // checking for a missing tab.
  CSVDataBag empty = Bag({{"StoreItems.tsv", kStoreItems}});
  StoreJSONData none(empty);
  ASSERT_EQ(none.Categories->size(), 5u);
  // Category types must run from 1 to 5 in list order. A category's index is therefore its type
  // minus one, which the later lookups by index depend on.
  int32_t value = 1;
  for (const auto& category : *none.Categories) {
    EXPECT_EQ(static_cast<int32_t>(category->CategoryType), value++);
    EXPECT_TRUE(category->Items->empty());
  }

  // B before A in StoreItems.tsv, A before B in Items.tsv; B listed twice; C is no item.
  CSVDataBag bag = Bag({{"StoreItems.tsv", WithRows(kStoreItems, {{"B", "y", "war", "20", "", "s", "2"},
                                                              {"C", "Y", "War", "1", "", "", "0"},
                                                              {"A", "N", "4", "10", "0.5", "", "1"},
                                                              {"B", "N", "Currency", "99", "", "", "0"}})}});
  LogCapture log;
  StoreJSONData data(bag);
  // War has the number 4, so its tab is at index 3.
  const auto& war = *(*data.Categories)[3]->Items;
  ASSERT_EQ(war.size(), 2u);
  // A comes first although B is listed first in StoreItems.tsv: the goods follow the order of
  // Items.tsv.
  EXPECT_EQ(war[0]->ItemId, CSVToJSONUtil::GetStringHash("A"));
  EXPECT_EQ(war[0]->Discount, 0.5F);
  EXPECT_EQ(war[1]->ItemId, CSVToJSONUtil::GetStringHash("B"));
  EXPECT_EQ(war[1]->StoreTab, StoreCategory::War);
  EXPECT_TRUE(war[1]->InMainStore);
  // A blank discount means 1.0, not 0.
  EXPECT_EQ(war[1]->Discount, 1.0F);
  EXPECT_EQ(war[1]->Price, 20);
  // B's second row asks for another category with a price of 99. The first row wins, so this tab
  // stays empty and B keeps its price of 20 in War.
  EXPECT_TRUE((*data.Categories)[4]->Items->empty());
  EXPECT_EQ(log.errors.size(), 1u);  // B's second row, reported and ignored

  // "Invalid" is a known category word, and -1 is its number, so both are parsed and then refused
  // because no tab shows that category. "Shop" is not a category word at all and fails earlier, in
  // the parsing.
  const std::pair<const char*, const char*> stops[] = {
      {"Invalid", "StoreItems.tsv:2:StoreCategory: Store item [A] has the category Invalid, which no store tab lists (value \"Invalid\", expected the category of a store tab)"},
      {"-1", "StoreItems.tsv:2:StoreCategory: Store item [A] has the category Invalid, which no store tab lists"},
      {"Shop", "StoreItems.tsv:2:StoreCategory: could not parse [Shop] to enum of type [VYK.Quillon.Data.StoreCategory]!"},
  };
  for (const auto& [category, failure] : stops) {
    CSVDataBag stopBag = Bag({{"StoreItems.tsv", WithRows(kStoreItems, {{"A", "Y", category, "1", "", "", "0"}})}});
    const std::string message = FailureOf([&] { StoreJSONData().Populate(stopBag); });
    EXPECT_TRUE(StartsAsFault(message, failure)) << message;
  }
}

TEST(StoreImport, AllItemsByNameAndId) {
  CSVDataBag bag = Bag({});
  // Uses the default Items.tsv, whose middle row has a blank reference. That row must give no
  // entry, otherwise the comparison would find an empty name between A and B.
  const auto ids = StoreJSONData::GetAllItemsNameId(bag);
  std::vector<std::pair<std::string, int32_t>> entries(ids.begin(), ids.end());
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, int32_t>>{{"A", CSVToJSONUtil::GetStringHash("A")},
                                                                   {"B", CSVToJSONUtil::GetStringHash("B")}}));
  CSVDataBag twice = Bag({{"Items.tsv", {{"Reference"}, {"A"}, {"A"}}}});
  EXPECT_EQ(FailureOf([&] { StoreJSONData::GetAllItemsNameId(twice); }), "Item [A] is listed twice in Items.tsv (line 3)");
}

}  // namespace
}  // namespace vyk::import
