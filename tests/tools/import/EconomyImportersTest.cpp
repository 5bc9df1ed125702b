// The generic cost, calendar, energy, logistics, variable and item importers on small
// registries.
#include <gtest/gtest.h>

#include <limits>

#include "codec/tables/TableCodec.h"
#include "records/CSVCellRules.h"
#include "records/CSVToJSONUtil.h"
#include "records/EnumerationNames.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/importers/CalendarJSONData.h"
#include "tools/import/importers/CostsGenericJSONData.h"
#include "tools/import/importers/EnergyJSONData.h"
#include "tools/import/importers/GameVariablesJSONData.h"
#include "tools/import/importers/ItemJSONData.h"
#include "tools/import/importers/LogisticsJSONData.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using namespace quillon::data;
using quillon::CSVToJSONUtil;

// An obtainable is a type, a subtype and an amount. Currency and its subtypes are identified by
// the hashes of their names, while the tests expect small Ids for Resource, 1, and for its
// subtypes Food, Wood and Steel, 1, 2 and 3.
const int32_t kCurrency = CSVToJSONUtil::GetStringHash("Currency");
const int32_t kGems = CSVToJSONUtil::GetStringHash("Gems");
const int32_t kGold = CSVToJSONUtil::GetStringHash("Gold");

const Rows kCostHeaders = {{"reference", "type", "subType", "amount"}};

Rows Costs(const Rows& pRows) {
  Rows rows = kCostHeaders;
  rows.insert(rows.end(), pRows.begin(), pRows.end());
  return rows;
}

// --- generic costs ---

TEST(CostsGenericImport, ListsKeepTheRowOrderOfTheirReference) {
  // upgrade_cost at lines 2, 7 and 3.
  CSVDataBag bag = BagWithGlobals({{"CostsGeneric.tsv", Costs({{"upgrade_cost", "Resource", "Food", "1"},
                                                       {"upgrade_cost", "Resource", "Wood", "3"},
                                                       {"other", "Currency", "Gems", "1,000"},
                                                       {"", "Nonsense", "x", "y"},
                                                       {"other", "Resource", "Food", ""},
                                                       {"upgrade_cost", "Resource", "Steel", "7"}})}});
  // The row without a reference is skipped before its type is looked up; otherwise Nonsense would
  // stop the import.
  CostsGenericJSONData data;
  data.Populate(bag);
  std::vector<std::string> order;
  for (const auto& [name, list] : data.costsByName) order.push_back(name);
  // Names come in the order of their first row; a map sorted by name would begin with the other
  // one.
  EXPECT_EQ(order, (std::vector<std::string>{"upgrade_cost", "other"}));
  // The Steel row stands apart from the first two and still joins their list as its last entry,
  // because rows are gathered by reference and not by adjacency.
  EXPECT_EQ(*data.costsByName.at("upgrade_cost"), (std::vector<Obtainable>{{1, 1, 1}, {1, 2, 3}, {1, 3, 7}}));
  // The amount 1,000 is read with its thousands separator, and an empty amount counts as 0 rather
  // than as a fault.
  EXPECT_EQ(*data.costsByName.at("other"), (std::vector<Obtainable>{{kCurrency, kGems, 1000}, {1, 1, 0}}));
  // GetCostList finds one reference straight from the bag, without a populated importer, and must
  // agree with the list that Populate makes.
  EXPECT_EQ(CostsGenericJSONData::GetCostList(bag, "upgrade_cost"), *data.costsByName.at("upgrade_cost"));

  CSVDataBag empty = BagWithGlobals({{"CostsGeneric.tsv", kCostHeaders}});
  CostsGenericJSONData none;
  none.Populate(empty);
  EXPECT_TRUE(none.costsByName.empty());
  // Gold is used as a currency in these tests and is not in ResourceIDs.tsv, so as a resource it
  // is refused at its subType cell.
  CSVDataBag bad = BagWithGlobals({{"CostsGeneric.tsv", Costs({{"x", "Resource", "Gold", "1"}})}});
  EXPECT_EQ(FailureOf([&] { CostsGenericJSONData().Populate(bad); }), "CostsGeneric.tsv:2:subType: Bad Obtainable Resource Data. Item [Gold] does not exist (value \"Gold\", expected a Type of ResourceIDs.tsv)");
}

// --- calendars ---

TEST(CalendarDates, TheFixedForms) {
  struct Case {
    const char* text;
    std::optional<int64_t> milliseconds;
  };
  // The first four texts name one instant: 02:00+02:00 is 00:00 UTC, and 23:00-01:00 on 29
  // February is 00:00 on 1 March. Without a zone the time is UTC, and without a time it is
  // midnight. Fractions are cut to milliseconds, not rounded, so .1239999 gives 123; seven digits
  // are accepted and eight are not. The refused texts include days that the month lacks, one-digit
  // months and offset hours, an hour without minutes, and trailing characters.
  const Case cases[] = {
      {"2024-03-01T00:00:00Z", 1709251200000},
      {"2024-03-01 02:00+02:00", 1709251200000},
      {"2024-03-01", 1709251200000},
      {"2024-02-29T23:00-01:00", 1709251200000},
      {"2024-03-01T00:00:00.5", 1709251200500},
      {"2024-03-01T00:00:00.1239999Z", 1709251200123},
      {"1970-01-01", 0},
      {"1969-12-31T23:59:59Z", -1000},
      {"2024-02-30", std::nullopt},
      {"2023-02-29", std::nullopt},
      {"2024-13-01", std::nullopt},
      {"2024-3-1", std::nullopt},
      {"2024-03-01T24:00", std::nullopt},
      {"2024-03-01T10:60", std::nullopt},
      {"2024-03-01T10", std::nullopt},
      {"2024-03-01T10:00:00.", std::nullopt},
      {"2024-03-01T10:00:00.12345678", std::nullopt},
      {"2024-03-01T10:00+2:00", std::nullopt},
      {"2024-03-01T10:00+15:00", std::nullopt},
      {"2024-03-01 ", std::nullopt},
      {"2024-03-01Zx", std::nullopt},
      {"03/01/2024", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CalendarJSONData::ParseDateTime(c.text), c.milliseconds) << c.text;
}

const Rows kCalendarHeaders = {{"reference", "startDateTime", "duration", "repeatNumber", "repeatCooldownDuration"}};

// Calendars form a list and not a map, so two rows with the reference Daily are both kept, in row
// order.
TEST(CalendarImport, CalendarsInRowOrder) {
  Rows rows = kCalendarHeaders;
  rows.push_back({"Daily", "2024-03-01Z", "1h", "", "30d"});
  // Without a reference the row is skipped before its date is parsed, so the garbage causes no
  // fault.
  rows.push_back({"", "garbage", "x", "x", "x"});
  rows.push_back({"Once", "2024-03-01T08:00Z", "2d", "1", "0"});
  rows.push_back({"Daily", "2024-03-02", "0", "0", ""});
  CSVDataBag bag = BagWithGlobals({{"Calendar.tsv", rows}});
  CalendarJSONData data;
  data.Populate(bag);
  ASSERT_EQ(data.calendars.size(), 3u);
  const CalendarData& daily = data.calendars[0];
  EXPECT_EQ(daily.Reference, "Daily");
  EXPECT_EQ(daily.StartTimeMillisecondsEpochUTC, 1709251200000);
  // Durations are stored in milliseconds: 1h is 3600 * 1000. The cooldown of 30d is 30 * 86400 *
  // 1000 = 2592000000, while a 32-bit integer ends at 2147483647.
  EXPECT_EQ(daily.DurationMilliseconds, 3600000);
  // An empty repeat number becomes the largest 32-bit integer. A written 0 is something else and
  // stays 0, as the third calendar shows.
  EXPECT_EQ(daily.RepeatNumber, 2147483647);
  // 30 days of cooldown are above the 32-bit range in milliseconds.
  EXPECT_EQ(daily.RepeatCooldownMilliseconds, 2592000000LL);
  EXPECT_EQ(data.calendars[1].RepeatNumber, 1);
  EXPECT_EQ(data.calendars[1].DurationMilliseconds, 172800000);
  EXPECT_EQ(data.calendars[2].Reference, "Daily");
  EXPECT_EQ(data.calendars[2].RepeatNumber, 0);

  CSVDataBag headerOnly = BagWithGlobals({{"Calendar.tsv", kCalendarHeaders}});
  CalendarJSONData none;
  none.Populate(headerOnly);
  EXPECT_TRUE(none.calendars.empty());
}

// A bad start date or cooldown is logged with its cell, its row is dropped and reading goes on, so
// one run reports both faults. Populate then fails at the end with their number.
TEST(CalendarImport, BadDatesAreCollectedAndDropTheirRows) {
  LogCapture log;
  Rows rows = kCalendarHeaders;
  rows.push_back({"Bad", "2024-02-30", "1h", "", "0"});
  rows.push_back({"Good", "2024-03-01", "1h", "", "0"});
  rows.push_back({"BadCooldown", "2024-03-01", "1h", "", "1.5h"});
  CSVDataBag bag = BagWithGlobals({{"Calendar.tsv", rows}});
  CalendarJSONData data;
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "Calendar.json had Data Errors - Invalid JSON. Please see above errors and fix any found (2 errors above)");
  EXPECT_EQ(log.errors,
            (std::vector<std::string>{
                "Calendar.tsv:2:startDateTime: Calendar [Bad] had a bad DateTime: [2024-02-30] (value \"2024-02-30\", expected a date, as 2024-01-31, or a date and time, as 2024-01-31 12:00:00)",
                "Calendar.tsv:4:repeatCooldownDuration: Calendar [BadCooldown] had a bad DateTime: [2024-03-01] (value \"1.5h\", expected seconds, or amounts with the units d, h, m and s, as 1h 30m)"}));
  // Good stands between the bad rows and is kept although Populate failed, so filled calendars are
  // no sign of success.
  ASSERT_EQ(data.calendars.size(), 1u);
  EXPECT_EQ(data.calendars[0].Reference, "Good");

  // A bad duration, a bad repeat number and a missing header stop at once.
  for (const Rows& bad : {Rows{kCalendarHeaders[0], {"A", "2024-03-01", "1.5h", "", "0"}},
                          Rows{kCalendarHeaders[0], {"A", "2024-03-01", "1h", "x", "0"}},
                          Rows{{"reference", "startDateTime", "duration", "repeatNumber"}, {"A", "2024-03-01", "1h"}}}) {
    CSVDataBag stopBag = BagWithGlobals({{"Calendar.tsv", bad}});
    const std::string failure = FailureOf([&] { CalendarJSONData().Populate(stopBag); });
    // The first of these faults stops Populate with a message of its own instead of the collected
    // summary. The text 1.5h is therefore treated differently by column: it is collected as a
    // cooldown but stops the import as a duration.
    EXPECT_EQ(failure.find("Calendar.json had Data Errors"), std::string::npos) << failure;
    EXPECT_NE(failure, "");
  }
}

// --- energy ---

const Rows kEnergyHeaders = {{"reference", "calendar", "limit", "limitBoosts", "obtainableType", "obtainableSubType",
                              "premiumCostReference", "restoredPerTick", "restoredPerTickBoosts"}};

TEST(EnergyImport, EnergiesByTheirIds) {
  Rows energies = kEnergyHeaders;
  energies.push_back({"Stamina", "Daily", "100", "Farm", "Currency", "Gold", "Refill", "5", ""});
  energies.push_back({"", "x"});
  energies.push_back({"Focus", "Daily", "1,000", "", "Resource", "Food", "Refill", "10", "Mine"});
  // The energy import gets by with just the reference column of Calendar.tsv, since it checks that
  // the calendar exists and stores its name.
  CSVDataBag bag = BagWithGlobals({{"Energy.tsv", energies},
                          {"Calendar.tsv", {{"reference"}, {"Daily"}}},
                          {"CostsGeneric.tsv", Costs({{"Refill", "Currency", "Gems", "1"},
                                                      {"Other", "Resource", "Food", "1"},
                                                      {"Refill", "Resource", "Food", "2"},
                                                      {"Refill", "Resource", "Wood", "3"}})}});
  EnergyJSONData data;
  data.Populate(bag);
  ASSERT_EQ(data.energyById.size(), 2u);
  EXPECT_EQ(data.energyById.begin()->first, CSVToJSONUtil::GetStringHash("Stamina"));
  const EnergyData& stamina = *data.energyById.at(CSVToJSONUtil::GetStringHash("Stamina"));
  EXPECT_EQ(stamina.Reference, "Stamina");
  EXPECT_EQ(stamina.Calendar, "Daily");
  EXPECT_EQ(stamina.Limit->Value, 100);
  // The one cell Farm resolves to two boost ids, so a boosts cell is a name to look up and not an
  // id itself. Mine resolves to the single boost Dig.
  EXPECT_EQ(stamina.Limit->boostIds.size(), 2u);
  EXPECT_EQ(stamina.Limit->BoostableBy, "Player");
  EXPECT_EQ(stamina.ObtainableType, kCurrency);
  EXPECT_EQ(stamina.ObtainableSubType, kGold);
  EXPECT_EQ(stamina.premiumRefillCost, (std::vector<Obtainable>{{kCurrency, kGems, 1}, {1, 1, 2}, {1, 2, 3}}));
  EXPECT_EQ(stamina.RestoredPerTick->Value, 5);
  EXPECT_TRUE(stamina.RestoredPerTick->boostIds.empty());
  const EnergyData& focus = *data.energyById.at(CSVToJSONUtil::GetStringHash("Focus"));
  EXPECT_EQ(focus.Limit->Value, 1000);
  EXPECT_EQ(focus.ObtainableType, 1);
  EXPECT_EQ(focus.ObtainableSubType, 1);
  EXPECT_EQ(focus.RestoredPerTick->boostIds, (std::vector<int32_t>{CSVToJSONUtil::GetStringHash("Dig")}));
}

// Both faults are in the same row, so the premium cost must still be checked after the calendar
// has failed. The summary comes after the rows have been read.
TEST(EnergyImport, BadCalendarAndPremiumCostGiveTwoLinesThenOneFailure) {
  LogCapture log;
  Rows energies = kEnergyHeaders;
  energies.push_back({"Stamina", "Weekly", "100", "", "Currency", "Gold", "NoRefill", "5", ""});
  energies.push_back({"Fine", "Daily", "1", "", "Currency", "Gold", "Refill", "1", ""});
  CSVDataBag bag = BagWithGlobals({{"Energy.tsv", energies},
                          {"Calendar.tsv", {{"reference"}, {"Daily"}}},
                          {"CostsGeneric.tsv", Costs({{"Refill", "Currency", "Gems", "1"}})}});
  EnergyJSONData data;
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "Energy Data had bad references, please see above errors and fix them (2 errors above)");
  EXPECT_EQ(log.errors,
            (std::vector<std::string>{
                "Energy.tsv:2:calendar: Energy Data: [Stamina] has a bad <b>Calendar</b> reference, [Weekly] does not exist (value \"Weekly\", expected the Reference of a calendar)",
                "Energy.tsv:2:premiumCostReference: Energy Data: [Stamina] has a bad <b>premiumCost</b> reference, [NoRefill] does not exist (value \"NoRefill\", expected the Reference of a cost)"}));
  // The row with a bad premium cost adds no energy.
  EXPECT_EQ(data.energyById.size(), 1u);
  energies.push_back({"Fine", "Daily", "1", "", "Currency", "Gold", "Refill", "1", ""});
  CSVDataBag twice = BagWithGlobals({{"Energy.tsv", energies},
                            {"Calendar.tsv", {{"reference"}, {"Daily"}}},
                            {"CostsGeneric.tsv", Costs({{"Refill", "Currency", "Gems", "1"}})}});
  EXPECT_EQ(FailureOf([&] { EnergyJSONData().Populate(twice); }), "Energy [Fine] is listed twice in Energy.tsv (line 4)");
}

// --- logistics ---

TEST(LogisticsImport, BandsAndTheirDefaults) {
  // Near leaves all cells but its reference and cost empty to show the defaults, and Far fills
  // them all. The row without a reference is skipped.
  CSVDataBag bag = BagWithGlobals(
      {{"Logistics.tsv",
        {{"reference", "from", "fromBoosts", "to", "toBoosts", "scanCost", "marchSpeedMod", "marchSpeedModBoosts"},
         {"Near", "", "", "", "", "Scan", "", ""},
         {"", "x"},
         {"Far", "10.5", "Farm", "100", "Mine", "Scan2", "0.8", "Farm"}}},
       {"CostsGeneric.tsv", Costs({{"Scan", "Resource", "Food", "1"}, {"Scan2", "Resource", "Food", "2"},
                                   {"Scan2", "Resource", "Wood", "3"}})}});
  LogisticsJSONData data;
  data.Populate(bag);
  std::vector<std::string> order;
  for (const auto& [name, band] : data.logisticsMap) order.push_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"Near", "Far"}));
  const LogisticsData& near = *data.logisticsMap.at("Near");
  // With empty cells the range runs from 0 to the largest float, so it has no practical upper end,
  // and the speed modifier is 1 rather than 0.
  EXPECT_EQ(near.From->Value, 0.0F);
  EXPECT_EQ(near.To->Value, std::numeric_limits<float>::max());
  EXPECT_EQ(near.MarchSpeedMod->Value, 1.0F);
  EXPECT_TRUE(near.From->boostIds.empty());
  EXPECT_TRUE(near.To->boostIds.empty());
  EXPECT_TRUE(near.MarchSpeedMod->boostIds.empty());
  EXPECT_EQ(near.MarchSpeedMod->BoostableBy, "Player");
  const LogisticsData& far = *data.logisticsMap.at("Far");
  EXPECT_EQ(far.From->Value, 10.5F);
  EXPECT_EQ(far.To->boostIds, (std::vector<int32_t>{CSVToJSONUtil::GetStringHash("Dig")}));
  EXPECT_EQ(*far.ScanCost, (std::vector<Obtainable>{{1, 1, 2}, {1, 2, 3}}));
  // The largest float survives the file.
  auto decoded = codec::DecodeTable<LogisticsGameDataStorage>(data.SerializeProtobuf());
  ASSERT_TRUE(decoded) << decoded.error().message;
  EXPECT_EQ(decoded.value().logisticsMap.at("Near")->To->Value, std::numeric_limits<float>::max());

  // An unknown cost reference is not collected as in the energy import: the lookup stops the
  // import at once, and the message names the costs table instead of Logistics.tsv.
  CSVDataBag unknown = BagWithGlobals({{"Logistics.tsv", {{"reference", "from", "fromBoosts", "to", "toBoosts", "scanCost",
                                                  "marchSpeedMod", "marchSpeedModBoosts"},
                                                 {"Near", "", "", "", "", "NoScan", "", ""}}},
                              {"CostsGeneric.tsv", kCostHeaders}});
  EXPECT_EQ(FailureOf([&] { LogisticsJSONData().Populate(unknown); }),
            "Asked for a Cell that didn't exist in file: [CostsGeneric.tsv] name: [NoScan], column: [reference]");
}

// --- variables ---

TEST(GameVariablesImport, GlobalAndPlayerVariables) {
  // The two tables treat repeats differently: Speed occurs twice and keeps its first value without
  // a failure, whereas a repeated player variable is refused below. An empty value is kept as an
  // empty string, and rows without a name are skipped before their value is parsed.
  const NamedTables tables = {{"Global_Variables.tsv", {{"key", "value"}, {"Speed", "2"}, {"", "x"}, {"Speed", "3"},
                                                        {"Empty", ""}}},
                              {"PlayerVariables.tsv", {{"variable", "value", "boosts"}, {"Queues", "2", ""},
                                                       {"", "x", ""}, {"March", "3,000,000,000", "Farm"}}}};
  CSVDataBag bag = BagWithGlobals(tables);
  GameVariablesJSONData global;
  global.Populate(bag);
  EXPECT_EQ(global.Variables.size(), 2u);
  EXPECT_EQ(global.Variables.at("Speed"), "2");
  EXPECT_EQ(global.Variables.at("Empty"), "");
  const PlayerVariable& queues = *global.PlayerVariableByName.at("Queues");
  EXPECT_EQ(queues.Name, "Queues");
  EXPECT_EQ(queues.Id, CSVToJSONUtil::GetStringHash("Queues"));
  EXPECT_EQ(queues.BoostableLong->Value, 2);
  EXPECT_TRUE(queues.BoostableLong->boostIds.empty());
  EXPECT_EQ(queues.BoostableLong->BoostableBy, "Player");
  // 3,000,000,000 is above 2,147,483,647, so the value has to be held in 64 bits all the way from
  // the cell.
  EXPECT_EQ(global.PlayerVariableByName.at("March")->BoostableLong->Value, 3000000000LL);
  EXPECT_EQ(global.PlayerVariableByName.at("March")->BoostableLong->boostIds.size(), 2u);

  // Both importers read both tables and serialize to the same bytes and the same JSON. They differ
  // in their file names and in ShouldGenerateProtobuf, which is true for the global one alone.
  PlayerVariablesJSONData player;
  player.Populate(bag);
  EXPECT_EQ(player.SerializeProtobuf(), global.SerializeProtobuf());
  EXPECT_EQ(player.SerializeJson(), global.SerializeJson());
  EXPECT_EQ(player.JsonFileName(), "PlayerVariables.json");
  EXPECT_EQ(player.ProtobufFileName(), "should_not_exists.bytes");
  EXPECT_FALSE(player.ShouldGenerateProtobuf());
  EXPECT_TRUE(global.ShouldGenerateProtobuf());
  EXPECT_EQ(global.ProtobufFileName(), "GlobalVariables.bytes");
  // Made from the bag, either importer holds both tables at once.
  EXPECT_EQ(GameVariablesJSONData(bag).SerializeJson(), global.SerializeJson());
  EXPECT_EQ(PlayerVariablesJSONData(bag).SerializeProtobuf(), global.SerializeProtobuf());

  NamedTables twice = tables;
  twice[1].second.push_back({"Queues", "1", ""});
  CSVDataBag bad = BagWithGlobals(twice);
  EXPECT_EQ(FailureOf([&] { GameVariablesJSONData().Populate(bad); }),
            "Player variable [Queues] is listed twice in PlayerVariables.tsv (line 5)");
}

// --- items ---

const Rows kItemHeaders = {{"Reference", "UseCase", "Independent", "ValueType1", "ValueAmount1", "ValueType2",
                            "ValueAmount2", "ValueType3", "ValueAmount3", "ValueType4", "ValueAmount4"}};

// Speed alone has a display package and Vip is the one condition, so tests can show items with and
// without them. The spelling ObtainableCollecton.tsv has to stay as it is, because the importer
// fills CollectionMap from the table of that name. Item rows may be shorter than the header row.
CSVDataBag ItemBag(const Rows& pItems, Rows pCollections = {{"reference", "majorType"}}) {
  Rows items = kItemHeaders;
  items.insert(items.end(), pItems.begin(), pItems.end());
  return BagWithGlobals({{"Items.tsv", items},
                {"ItemDisplayPackage.tsv", {{"Reference", "Icon"}, {"Speed", "icon_speed"}}},
                {"ObtainableCollecton.tsv", std::move(pCollections)},
                {"Conditions.tsv", {{"Reference"}, {"Vip"}}}});
}

// Each member's value must equal its place in kMembers, so a member inserted or moved in the enum
// but not in the list of names, or the other way round, shows up here.
TEST(ItemImport, UseCasesAreNamedInTheirOrder) {
  const auto& members = quillon::EnumNames<ItemUseCase>::kMembers;
  for (size_t i = 0; i < members.size(); ++i) {
    EXPECT_EQ(members[i].value, static_cast<int64_t>(i)) << members[i].name;
    EXPECT_EQ(quillon::CSVCellRules::ReadEnum<ItemUseCase>(members[i].name), static_cast<ItemUseCase>(i));
  }
  // Names are matched without regard to case, and a numeral is taken as a member's value.
  EXPECT_EQ(quillon::CSVCellRules::ReadEnum<ItemUseCase>("realmtransfer"), ItemUseCase::RealmTransfer);
  EXPECT_EQ(quillon::CSVCellRules::ReadEnum<ItemUseCase>("54"), ItemUseCase::ProbabilityTree);
  // A numeral with no member behind it is refused instead of being cast to an unnamed enum value.
  EXPECT_THROW(quillon::CSVCellRules::ReadEnum<ItemUseCase>("56"), quillon::CellFormatError);
}

TEST(ItemImport, TheSixKindsOfItems) {
  LogCapture log;
  // The value types decide an item's kind, not its use case: Chest gives a tree item for Tree and
  // an amount item for Amount. Boost with Time gives a boost item, ResourceType with
  // ResourceAmount a resource item, Percent alone a percent item, and Condition alone a
  // consumable. The last row has no reference and is skipped before Nonsense and maybe are parsed.
  CSVDataBag bag = ItemBag({{"Speed", "SpeedUp", "No", "Time", "1h", "", "", "", ""},
                            {"Shield", "peaceshield", "YES", "Boost", "ShieldBoost", "Percent", "50%", "Time", "8h"},
                            {"Rage", "BoostAttack", "No", "Boost", "Rage", "Additive", "1,000", "Time", "30m"},
                            {"Food", "AddResource", "No", "ResourceType", "Wood", "ResourceAmount", "2,000", "", ""},
                            {"Gather", "BoostGathering", "No", "Percent", "25%", "", "", "", ""},
                            {"Chest", "Chest", "No", "Tree", "Loot", "Condition", "Vip", "", ""},
                            {"Rename", "RenamePlayer", "No", "Condition", "Vip", "", "", "", ""},
                            {"Plain", "None", "No", "Whatever", "NotACondition", "", "", "", ""},
                            {"Bag", "Gift", "No", "Boost", "x", "Additive", "1", "Time", "1h", "Amount", "5"},
                            {"Gems", "Chest", "No", "Amount", "5", "", "", "", ""},
                            {"", "Nonsense", "maybe"}},
                           {{"reference", "majorType"}, {"Rewards", "A"}, {"Rewards", "B"}, {"", "C"},
                            {"Rewards", "A"}, {"Other", "A"}});
  ItemJSONData data;
  data.Populate(bag);
  ASSERT_EQ(data.items->size(), 10u);
  // The lambda returns a copy of the item's pointer, which is gone after each statement. The raw
  // pointers taken from it stay valid because data.items keeps the items to the end of the test.
  const auto item = [&](size_t i) { return (*data.items)[i]; };
  // Time without Boost: an amount of seconds.
  const auto* speed = dynamic_cast<const PlayerAmountItemData*>(item(0).get());
  // ASSERT ends the test when the item is of another kind; with EXPECT the following lines would
  // go through a null pointer.
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->Amount, 3600);
  EXPECT_EQ(speed->DataValueType, ItemValueType::Amount);
  EXPECT_EQ(speed->ItemId, CSVToJSONUtil::GetStringHash("Speed"));
  EXPECT_EQ(speed->DebugName, "Speed");
  EXPECT_EQ(speed->UseCase(), ItemUseCase::SpeedUp);
  EXPECT_EQ(speed->ObtainableType, 0);
  EXPECT_FALSE(speed->IsIndependent);
  EXPECT_EQ(speed->DisplayPackage->Get("Icon"), "icon_speed");
  const auto* shield = dynamic_cast<const PlayerBoostItemData*>(item(1).get());
  ASSERT_NE(shield, nullptr);
  EXPECT_TRUE(shield->IsIndependent);
  EXPECT_EQ(shield->UseCase(), ItemUseCase::PeaceShield);
  // A percent fills the third field of Boost and leaves the additive second one 0; rage below does
  // the reverse. The comparison is exact, so the expected value is written as the float product
  // and does not depend on that product rounding to 0.5F.
  EXPECT_EQ(shield->TemporaryBoost->Boost, (Boost{CSVToJSONUtil::GetStringHash("ShieldBoost"), 0, 50.0F * 0.01F}));
  EXPECT_EQ(shield->TemporaryBoost->DurationSeconds, 28800);
  // An item without a row in ItemDisplayPackage.tsv gets an empty package and not a null one.
  EXPECT_TRUE(shield->DisplayPackage->contents.empty());
  const auto* rage = dynamic_cast<const PlayerBoostItemData*>(item(2).get());
  ASSERT_NE(rage, nullptr);
  EXPECT_EQ(rage->TemporaryBoost->Boost, (Boost{CSVToJSONUtil::GetStringHash("Rage"), 1000, 0.0F}));
  const auto* food = dynamic_cast<const PlayerResourceItemData*>(item(3).get());
  ASSERT_NE(food, nullptr);
  EXPECT_EQ(food->Resource->ResourceType, 2);
  EXPECT_EQ(food->Resource->Amount, 2000);
  const auto* gather = dynamic_cast<const PlayerPercentItemData*>(item(4).get());
  ASSERT_NE(gather, nullptr);
  EXPECT_EQ(gather->Percent, 25.0F * 0.01F);
  const auto* chest = dynamic_cast<const ProbabilityTreeItemData*>(item(5).get());
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->ProbabilityTree, "Loot");
  EXPECT_EQ(chest->Condition, "Vip");
  EXPECT_EQ(chest->DataValueType, ItemValueType::ProbabilityTree);
  const auto* rename = dynamic_cast<const PlayerConsumableItemData*>(item(6).get());
  ASSERT_NE(rename, nullptr);
  EXPECT_EQ(rename->Condition, "Vip");
  const auto* plain = dynamic_cast<const PlayerConsumableItemData*>(item(7).get());
  ASSERT_NE(plain, nullptr);
  // Whatever is no known value type. That is not a fault: the item becomes a consumable, and
  // NotACondition is not stored as its condition.
  EXPECT_EQ(plain->Condition, "");
  // Boost + Time beats Amount.
  EXPECT_NE(dynamic_cast<const PlayerBoostItemData*>(item(8).get()), nullptr);
  EXPECT_EQ(dynamic_cast<const PlayerAmountItemData*>(item(9).get())->Amount, 5);
  // The second A of Rewards is dropped, the values keep row order, and the row without a reference
  // adds nothing.
  EXPECT_EQ(*data.CollectionMap->at("Rewards"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(data.CollectionMap->size(), 2u);
  // Ten items less Speed, the one with a display package, leave nine warnings; a package that is
  // not there does not stop the import.
  EXPECT_EQ(log.warnings.size(), 9u);
  EXPECT_EQ(log.warnings[0], "Item [Shield] is missing a DisplayPackage");
  // The items read back with the game's codec, each of its kind.
  auto decoded = codec::DecodeTable<ItemGameDataStorage>(data.SerializeProtobuf());
  ASSERT_TRUE(decoded) << decoded.error().message;
  // The items are of different classes behind one base pointer, so the cast shows that the kind
  // was written with the item and restored.
  EXPECT_NE(dynamic_cast<const ProbabilityTreeItemData*>((*decoded.value().items)[5].get()), nullptr);
}

TEST(ItemImport, DuplicatesAreCollected) {
  LogCapture log;
  // Item ids may not repeat, nor equal a resource Id (the hash of "Speed" is made a resource Id).
  const std::string speedId = std::to_string(CSVToJSONUtil::GetStringHash("Speed"));
  CSVDataBag bag = ItemBag({{"Speed", "SpeedUp", "No", "Amount", "1"},
                            {"Gold", "None", "No", "Amount", "1"},
                            {"Gold", "None", "No", "Amount", "2"},
                            {"Gold", "None", "No", "Amount", "3"}});
  // Element 1 of the global tables is ResourceIDs.tsv. A copy gets a resource whose Id is the hash
  // of Speed and takes the place of the table already in the bag. Speed occurs once among the
  // items, so it is refused for the resource alone.
  Rows resources = GlobalTables()[1].second;
  resources.push_back({"Clock", speedId});
  AddTables(bag, {{"ResourceIDs.tsv", resources}});
  ItemJSONData data;
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "Errors found in Item Generation - Please see above errors. JSON creation failed (3 errors above)");
  EXPECT_EQ(log.errors,
            (std::vector<std::string>{
                "Items.tsv:2:Reference: Duplicate Items Detected. Reference: [Speed] (value \"Speed\", expected a Reference no other item has)",
                "Items.tsv:4:Reference: Duplicate Items Detected. Reference: [Gold] (value \"Gold\", expected a Reference no other item has)",
                "Items.tsv:5:Reference: Duplicate Items Detected. Reference: [Gold] (value \"Gold\", expected a Reference no other item has)"}));
}

TEST(ItemImport, ImmediateStops) {
  struct Case {
    const char* what;
    std::vector<std::string> row;
    std::string message;
  };
  // The message holds the item's id, so the expected text is built from the hash.
  const std::string gearId = std::to_string(CSVToJSONUtil::GetStringHash("Sword"));
  // A boost item needs ValueType2 to say how its amount applies, as Additive or Percent, so both
  // an empty cell and Double are refused. The gear item has Boost without Time and fits none of
  // the item kinds. 4294967297 is 2^32 + 1: cut to 32 bits it would silently become 1, so the
  // range has to be checked before narrowing.
  const Case cases[] = {
      {"gear item", {"Sword", "HeroGear", "No", "Boost", "x", "BaseValue", "1", "PerLevelValue", "1", "MaxLevel", "5"},
       "Items.tsv:2:Reference: item (" + gearId + " : Sword) does not have Value Data Specified (value \"Sword\", expected an item whose ValueType1 gives its value data)"},
      {"boost without an application", {"B", "None", "No", "Boost", "x", "", "", "Time", "1h"},
       "Items.tsv:2:ValueType2: Bad Item Data. Boost has no ValueType2 defined, item name: [B]"},
      {"boost with a bad application", {"B", "None", "No", "Boost", "x", "Double", "2", "Time", "1h"},
       "Items.tsv:2:ValueType2: Bad Item [B] Data. Not a valid Boost application: [Double]"},
      {"unknown use case", {"B", "Fly", "No", "Amount", "1"},
       "Items.tsv:2:UseCase: could not parse [Fly] to enum of type [VYK.Quillon.Data.ItemUseCase]!"},
      {"independent that is no word", {"B", "None", "maybe", "Amount", "1"}, "Items.tsv:2:Independent: Cell could not be Parsed to bool "},
      {"resource amount outside 32 bits", {"B", "None", "No", "ResourceType", "Food", "ResourceAmount", "4294967297"},
       "Items.tsv:2:ValueAmount2: Resource amount does not fit a 32-bit INT! (value \"4294967297\", expected a whole number from -2,147,483,648 to 2,147,483,647)"},
  };
  for (const Case& c : cases) {
    CSVDataBag bag = ItemBag({c.row});
    ItemJSONData data;
    const std::string failure = FailureOf([&] { data.Populate(bag); });
    EXPECT_TRUE(StartsAsFault(failure, c.message)) << c.what << ": " << failure;
  }
}

}  // namespace
}  // namespace vyk::import
