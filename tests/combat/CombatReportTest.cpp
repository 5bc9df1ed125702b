/*
 * Lua result tables written as text are run in the fixture's interpreter and turned into log
 * events, rewards, armies and whole combat reports, whose fields, display dictionary, raised
 * events and telemetry are then compared with worked figures. Most tests go through Build, which
 * runs the Lua text and constructs a CombatReport over the fixture's game data, data center,
 * objectives and conditions. Those objects are shared between reports, so a test steers the next
 * report by changing them first, and clears what earlier reports recorded. One test instead runs
 * two real battles through the scripting manager and its report factory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/services/ITelemetryManager.h"
#include "combat/report/CombatArmy.h"
#include "combat/report/CombatLog.h"
#include "combat/report/CombatReport.h"
#include "core/MapPlayerSharedData.h"
#include "tests/combat/CombatTestSupport.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/TestTexts.h"

namespace vyk::quillon::testing {
namespace {

using library::Value;
using library::ValueDictionary;
using library::ValueDictionaryPtr;

// The Lua bodies write this id as a plain 100, for example army(100) or rewardsByPlayerId = {
// [100] = ... }. Changing the constant alone would leave those tables naming a player who is not
// the local one.
constexpr int64_t LOCAL = 100;

// Helpers of the Lua fixtures: a mercenary table (Ada is 5, Bo is 6) and an army table.
constexpr const char* LUA_HELPERS = R"(
  local function merc(id, unique, troops, level, extra)
    local m = { troopType = 1, troopCount = troops or 10, uniqueId = unique or 1,
                mercenary = { id = id, level = level or 1, xp = 0 } }
    for k, v in pairs(extra or {}) do m[k] = v end
    return m
  end
  local function army(pid, mercs, extra)
    local a = { playerId = pid, mercenaries = mercs or {} }
    for k, v in pairs(extra or {}) do a[k] = v end
    return a
  end
)";

// Records what a report sends, so a test can look at it once the report is gone. Both SendData
// overloads add the event's name to one list, but the one taking a plain Value keeps nothing more,
// so last belongs to the latest call that carried EventData.
class FakeTelemetry final : public ITelemetryManager {
 public:
  void SendData(const std::string& pName, const Value&) override { sent.push_back(pName); }
  void SendData(const std::string& pName, EventData& pData) override {
    sent.push_back(pName);
    // A copy, because pData refers to the sender's own object and the key order and figures are
    // checked after the sender has finished.
    last = pData;
  }
  void PreLoginSendData(const std::string&, const EventData&) override {}
  void SendPurchaseData(const std::string&, double, int32_t, const EventData&) override {}
  void SetUserData(const EventData&) override {}
  std::vector<std::string> sent;
  EventData last;
};

// Holds the services each report is built from and the small readers used on display dictionaries.
// A new fixture object is made for each test, so changed tables, recorded events and verdicts do
// not carry over between tests. Within one test they do, which is why several tests clear them
// between builds.
class CombatReports : public SharedLogicFixture {
 protected:
  // The objective row is in place before the scripts are loaded and before a report is built. A
  // failed Load ends SetUp at its ASSERT, and gtest then skips the test body but still runs
  // TearDown.
  void SetUp() override {
    SharedLogicFixture::SetUp();
    data::ObjectiveData row;
    row.Reference = "KillTen";
    // The objective's own reference differs from the row's key "KillTen" on purpose: the display
    // test can then tell that the shown objectiveRef comes from the objective inside the row and
    // not from the key the result table names.
    row.objectives.push_back(data::Objective{std::string("KillTenParent"), std::string("Kill"), std::nullopt, 10,
                                             std::nullopt, 0.0F});
    combatData->objectiveRows["KillTen"] = std::make_shared<const data::ObjectiveData>(row);
    UseClientBundle();
    ASSERT_TRUE(Load());
    // This record tells reports who the local player is. Sides, colours, local rewards and raised
    // events are all judged against its id.
    dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(LOCAL));
  }
  void TearDown() override {
    // The factory is static and outlives the fixture, and the one set by the bridge test is made
    // from this fixture's services. It is cleared before the base class takes its own state down,
    // so the next test does not start with it.
    SimCombatReport::SetFactory(nullptr);
    SharedLogicFixture::TearDown();
  }
  // Hands over the fixture's own objects. A test that swaps a member such as combatData->types or
  // combatData->variables therefore changes what the next report reads, without a new fixture.
  CombatReport::Services Services() const { return {combatData, dataCenter, objectives, conditions}; }
  // The helpers are Lua locals, visible just in the chunk that defines them, so they are put in
  // front of each body anew. The body has to return the table under test.
  lua::LuaRef Result(const std::string& pBody) { return Lua(std::string(LUA_HELPERS) + pBody); }
  // Runs the body and builds the report from it. The date text is fixed so that the display's
  // battleStart can be compared word for word. Errors from the constructor pass through to the
  // test, which the failure tests rely on.
  std::shared_ptr<CombatReport> Build(const std::string& pBody, CombatReport::Options pOptions = {}) {
    return std::make_shared<CombatReport>(Result(pBody), SimCombatReport::Inputs{"2026-01-02 03:04", false}, Services(),
                                          std::move(pOptions));
  }
  // The marker "<absent>" keeps a key that was not written apart from one written with an empty or
  // zero value, which a table of expected texts could not do otherwise.
  static std::string Text(const ValueDictionary& pDictionary, const std::string& pKey) {
    return pDictionary.contains(pKey) ? pDictionary.at(pKey).ToString() : "<absent>";
  }
  static ValueDictionaryPtr Dict(const ValueDictionary& pDictionary, const std::string& pKey) {
    return pDictionary.contains(pKey) ? pDictionary.at(pKey).AsDictionary() : nullptr;
  }
  // Unlike Dict, this does not check for the key, so the caller must know that it was written. An
  // index past the end of the list gives null, which callers assert on before reading the entry.
  static ValueDictionaryPtr Item(const ValueDictionary& pDictionary, const std::string& pKey, size_t pIndex) {
    const auto& list = pDictionary.at(pKey).AsList();
    return list && pIndex < list->size() ? (*list)[pIndex].AsDictionary() : nullptr;
  }

  std::shared_ptr<CombatGameData> combatData = std::make_shared<CombatGameData>();
  std::shared_ptr<RecordingObjectives> objectives = std::make_shared<RecordingObjectives>();
  std::shared_ptr<TableConditionEvaluator> conditions = std::make_shared<TableConditionEvaluator>();
};

// --- log events ----------------------------------------------------------------------------------

TEST_F(CombatReports, LogEntriesBecomeEventsWithTheirTextForm) {
  struct Case {
    const char* entry;
    const char* text;  // nullptr: the entry is malformed
  };
  // Type names match exactly: "death" and " Death" are malformed, as are the number 2 and a
  // missing type. Optional parts are lenient: eventName = 4 prints as empty, a context or source
  // that is no table is passed over, and the unknown mercenary 77 leaves Source out. A context
  // table is stricter, since without effectName or appliedTo the whole entry fails. "Burning" has
  // effect data and prints as Effect, while "Frozen" has none and prints as Context. Values print
  // with up to 15 digits, so 1 / 3 gives 0.333333333333333.
  const Case cases[] = {
      {R"({ logType = "Round" })", "Type=Round,Subtype=,Event=,Value=0"},
      {R"({ logType = "Death", source = merc(5, 3, 40) })", "Type=Death,Subtype=,Event=,Value=0,Source=[3] Ada,Source Units=[40]"},
      {R"({ logType = "death" })", nullptr},
      {R"({ logType = " Death" })", nullptr},
      {R"({ logType = 2 })", nullptr},
      {R"({ })", nullptr},
      {R"({ logType = "Attack", value = 125, source = merc(5, 3, 40), target = merc(6, 7, 35) })",
       "Type=Attack,Subtype=,Event=,Value=125,Source=[3] Ada,Source Units=[40],Target=[7] Bo,Target Units=[35]"},
      {R"({ logType = "Attack", value = 12.75, subType = "Crit", eventName = 4 })", "Type=Attack,Subtype=Crit,Event=,Value=12.75"},
      {R"({ logType = "Attack", value = 1 / 3 })", "Type=Attack,Subtype=,Event=,Value=0.333333333333333"},
      {R"({ logType = "Attack", value = 1e20 })", "Type=Attack,Subtype=,Event=,Value=1e+20"},
      {R"({ logType = "Spawned", source = merc(77, 9, 5) })", "Type=Spawned,Subtype=,Event=,Value=0"},
      {R"({ logType = "Action", context = { effectName = "Burning", level = 2, source = merc(5), appliedTo = merc(6) } })",
       "Type=Action,Subtype=,Event=,Value=0,Effect=BurnEffect"},
      {R"({ logType = "EffectAdded", context = { effectName = "Frozen", source = merc(5), appliedTo = merc(6) } })",
       "Type=EffectAdded,Subtype=,Event=,Value=0,Context=CombatLog.Status"},
      {R"({ logType = "EffectExpired", context = { source = merc(5), appliedTo = merc(6) } })", nullptr},
      {R"({ logType = "EffectExpired", context = { effectName = "Burning", source = merc(5) } })", nullptr},
      {R"({ logType = "Round", context = "not a table", source = 3 })", "Type=Round,Subtype=,Event=,Value=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const lua::LuaRef entry = Result(std::string("return ") + c.entry);
    // A null text marks a malformed entry. The continue matters: the comparison below would
    // otherwise construct the event again, outside EXPECT_THROW, and the error would end the test.
    if (!c.text) {
      EXPECT_THROW(CombatLog(entry, *combatData), CombatLogError);
      continue;
    }
    EXPECT_EQ(CombatLog(entry, *combatData).ToString(), c.text);
  }
}

TEST_F(CombatReports, ALogWhoseBorderALuaTableFakesIsReadByItsEntries) {
  // 30 round entries at the keys 1, 2, 4, ..., 2^29 in the hash part: the length operator
  // answers 2^29. The log is read as far as its entries reach (keys 1 to 8); the first hole
  // there is a malformed entry, not a walk of half a billion keys.
  std::string log = "{";
  // Explicit keys in a table constructor go to the hash part, so the array part stays empty and
  // Lua has to search for a border by probing. 1LL keeps the shift in 64 bits.
  for (int k = 0; k <= 29; ++k) log += "[" + std::to_string(1LL << k) + "] = { logType = 'Round' }, ";
  log += "}";
  // Confirms the premise first. 2^29 is a valid border because that key is filled and the next is
  // not. If the interpreter answered with a smaller border, the check below would no longer show
  // that the reader copes with a huge length.
  ASSERT_EQ(Result("return " + log).Length(), int64_t{1} << 29);
  // Of the keys 1 to 8 the table has 1, 2, 4 and 8, so key 3 is the first hole and reading it as
  // an entry throws.
  EXPECT_THROW(Build("return { log = " + log + " }"), CombatLogError);
  // The counterpart: here the third entry also has an explicit key, but the keys 1 to 3 have no
  // hole, so all three are read.
  const auto dense = Build("return { log = { { logType = 'Round' }, { logType = 'Round' }, [3] = { logType = 'Round' } } }");
  EXPECT_EQ(dense->logs.size(), 3u);
}

TEST_F(CombatReports, LogEventFieldsTruncateAndKeepTheirOwnMercenaries) {
  const lua::LuaRef list = Result(R"(
    local shared = merc(5, 3, 40)
    return {
      { logType = "Death", team = 1.9, value = 12.75, source = shared },
      { logType = "Attack", team = -1.9, source = shared, target = shared,
        context = { effectName = "Burning", duration = 2.9, level = -3.5, source = merc(5, 3), appliedTo = merc(6, 4) } },
    })");
  const CombatLog death(list.RawGet(1.0), *combatData);
  EXPECT_EQ(death.LogType(), CombatLogType::Death);
  // Pins the number behind the name, so inserting a new log type before Death is caught here.
  EXPECT_EQ(static_cast<int32_t>(death.LogType()), 2);
  EXPECT_EQ(death.Team(), 1);
  EXPECT_EQ(death.Value(), 12.75);
  EXPECT_FALSE(death.SubType().has_value());
  EXPECT_FALSE(death.Target().has_value());
  const CombatLog attack(list.RawGet(2.0), *combatData);
  EXPECT_EQ(attack.Team(), -1);
  ASSERT_TRUE(attack.Context());
  EXPECT_EQ(attack.Context()->duration, 2);
  EXPECT_EQ(attack.Context()->level, -3);
  ASSERT_TRUE(attack.Context()->effectData);
  EXPECT_EQ(attack.Context()->appliedTo.uniqueId, 4);
  // One participant twice: two records with the same id, each its own.
  ASSERT_TRUE(attack.Source() && attack.Target() && death.Source());
  EXPECT_EQ(attack.Source()->uniqueId, 3);
  EXPECT_EQ(attack.Target()->uniqueId, 3);
  EXPECT_NE(&*attack.Source(), &*attack.Target());
}

// --- rewards -------------------------------------------------------------------------------------

TEST_F(CombatReports, RewardsMergeLootInFirstMetOrder) {
  // Entries with the same type and subtype are added up: 10 and 6 of 1/5 become 16. The result is
  // grouped by type, so 1/7 stands next to 1/5 although 2/3 was met before it. A sum of zero keeps
  // its entry, as 5 and -5 of 4/1 show. Experience keys and amounts lose their fractions, so
  // [103.9] = 7.9 is read as 7 for mercenary 103, and a grant of 0 stays listed.
  const SimCombatPlayerRewards merged(Result(R"(return {
    xpByMerc = { [101] = 250, [102] = 0, [103.9] = 7.9 },
    loot = { { type = 1, subType = 5, amount = 10 }, { type = 2, subType = 3, amount = 4 },
             { type = 1, subType = 5, amount = 6 }, { type = 1, subType = 7, amount = 1 },
             { type = 4, subType = 1, amount = 5 }, { type = 4, subType = 1, amount = -5 } } })"));
  EXPECT_EQ(merged.loot, (std::vector<data::Obtainable>{{1, 5, 16}, {1, 7, 1}, {2, 3, 4}, {4, 1, 0}}));
  EXPECT_EQ(merged.xpByMerc, (std::map<int32_t, int64_t>{{101, 250}, {102, 0}, {103, 7}}));
  // Keys inherited through "__index" count; an empty table is an empty record.
  const SimCombatPlayerRewards inherited(
      Result(R"(return setmetatable({}, { __index = { loot = { { type = 3, amount = 2 } } } }))"));
  // The loot entry names no subType, which reads as 0.
  EXPECT_EQ(inherited.loot, (std::vector<data::Obtainable>{{3, 0, 2}}));
  EXPECT_EQ(SimCombatPlayerRewards(Result("return {}")), SimCombatPlayerRewards());
  // Flatten reads from the last entry to the first.
  EXPECT_EQ(data::ObtainableExtensions::Flatten({{1, 5, 10}, {2, 3, 4}, {1, 5, 6}, {1, 7, 1}}),
            (std::vector<data::Obtainable>{{1, 7, 1}, {1, 5, 16}, {2, 3, 4}}));
  // The amount 2.7 is cut to 2. The JSON text is carried as it stands, and an event without one
  // holds no value, which is different from an empty text.
  const SimCombatObjectiveEvents event(Result(R"(return { eventName = "BattleResults", amount = 2.7, json = "{}" })"));
  EXPECT_EQ(event.eventName, "BattleResults");
  EXPECT_EQ(event.amount, 2);
  EXPECT_EQ(event.json, "{}");
  EXPECT_FALSE(SimCombatObjectiveEvents(Result("return { eventName = 'X' }")).json.has_value());
}

// --- armies --------------------------------------------------------------------------------------

TEST_F(CombatReports, LootIsClippedToTheHealingCapacity) {
  // Capacity limits loot of type 9 across its subtypes, in list order. With 10, the entries 4 and
  // 5 leave room for 1, so the 3 of subtype 2 shrinks to 1 and the last entry goes. A full
  // capacity leaves no zero entry behind (5, then 1, keeps just the 5), and a negative capacity
  // keeps none of type 9 but leaves other types alone. Type 99, passed as the third argument, is
  // removed whatever its amount or place.
  struct Case {
    int64_t capacity;
    std::vector<data::Obtainable> loot;
    std::vector<data::Obtainable> kept;
  };
  const Case cases[] = {
      {10, {{9, 1, 4}, {9, 1, 5}, {9, 2, 3}, {9, 3, 2}}, {{9, 1, 4}, {9, 1, 5}, {9, 2, 1}}},
      {-2, {{9, 1, 4}, {1, 1, 3}}, {{1, 1, 3}}},
      {5, {{9, 1, 5}, {9, 1, 1}}, {{9, 1, 5}}},
      {10, {{99, 0, 1}, {1, 2, 3}, {99, 4, 4}, {2, 1, 1}}, {{1, 2, 3}, {2, 1, 1}}},
  };
  for (const Case& c : cases) {
    // ClipLoot edits the list it is given, and the case is const, so it works on a copy.
    std::vector<data::Obtainable> loot = c.loot;
    CombatArmy::ClipLoot(loot, c.capacity, 99);
    EXPECT_EQ(loot, c.kept) << "capacity " << c.capacity;
  }
}

// One army table is followed into both outputs of Build: the returned army, which keeps the state
// at the end of the fight, and the display dictionary, which already shows the experience gained.
// The rewards are read for that experience and their loot is clipped in place.
TEST_F(CombatReports, ArmyTablesBecomeArmiesWithTheirDisplay) {
  combatData->SetHealingCapacity(10, {});
  SimCombatPlayerRewards rewards;
  rewards.xpByMerc[5] = 1501;  // at level 4: 700 for level 5, 800 for level 6 (exactly 800 would not do)
  rewards.loot = {{9, 1, 4}, {99, 0, 1}, {9, 1, 8}};
  UseTexts({{"Drones", "Drone swarm"}});
  ValueDictionary display;
  const SimPlayerArmy army = CombatArmy::Build(Result(R"(
    return army(7, {
      merc(5, 1, 45, 4, { initialTroopCount = 60, stats = { a = 3 }, slot = 2 }),
      merc(6, 2, 20, 1, { startedDead = true, stats = { z = 9 } }),
      merc(6, 3, 20, 1, { startedDead = 1, maxTroopOverride = 500, stats = { a = 0 }, slot = 1 }),
    }, { startingDamagedVehicles = 2, unitsTotal = 130, unitsSurvived = 65.9, unitsLost = 64,
         boosts = { { id = 3, additive = 2.9, percent = 0.15 } } }))"),
                                               *combatData, dataCenter.get(), nullptr, display, rewards);
  EXPECT_EQ(army.playerId, 7);
  EXPECT_EQ(army.startingDamagedVehicles, 2);
  // Just the boolean true counts as having started dead. The third mercenary has startedDead = 1,
  // which Lua itself would treat as true, and still belongs to the army.
  ASSERT_EQ(army.mercenaries.size(), 2u);  // the one that started dead is left out
  EXPECT_EQ(army.mercenaries[0].level, 4);  // the army keeps the level it fought at
  ASSERT_EQ(army.boosts.size(), 1u);
  EXPECT_EQ(army.boosts[0].additive, 2);
  EXPECT_FLOAT_EQ(army.boosts[0].percent, 0.15F);
  std::vector<std::string> keys;
  for (const auto& [key, value] : display) keys.push_back(key);
  // The dictionary keeps the order of writing, so this also fixes the order of the steps in Build.
  // Two keys that swap places fail the test even when their values are right.
  EXPECT_EQ(keys, (std::vector<std::string>{"playerId", "mercenaries", "squadStats", "unitsTotal", "unitsSurvived", "unitsLost"}));
  EXPECT_EQ(display.at("unitsSurvived"), Value(int64_t{65}));
  const auto ada = Item(display, "mercenaries", 0);
  ASSERT_TRUE(ada);
  EXPECT_EQ(ada->at("MercExpGained"), Value(int64_t{1501}));
  EXPECT_EQ(ada->at("level"), Value(int32_t{6}));
  const auto& needed = *ada->at("MercExpNeeded").AsList();
  // What each level from the one fought at to the one shown asks for: 700 at level 4, 800 at level
  // 5, and 0 at level 6, which has no next level.
  EXPECT_EQ(needed, (library::ValueList{Value(int64_t{700}), Value(int64_t{800}), Value(int64_t{0})}));
  // Shown at level 6, yet not flagged as being at the maximum: the flag goes by level 4, at which
  // it fought. A mercenary that fought at level 6 does get the flag.
  EXPECT_EQ(ada->at("IsMaxLevel"), Value(false));
  EXPECT_EQ(ada->at("IsLevelCapped"), Value(false));
  EXPECT_EQ(ada->at("maxTroops"), Value(int64_t{100}));
  // 45 troops left of the limit of 100.
  EXPECT_EQ(ada->at("troopPercent"), Value(0.45F));
  // Despite its name this is not the share of the initial troops that survived, which would be 45
  // / 60 = 0.75. It is the initial count over the limit, 60 / 100 = 0.6.
  EXPECT_EQ(ada->at("troopPercentFromInitial"), Value(0.6F));
  // Each entry starts from the mercenary's standard display dictionary: its row's keys and its army
  // position, which the battle log sorts an expanded army by.
  EXPECT_EQ(ada->at("ID"), Value(int32_t{5}));
  // The positions come from each table's slot field, 2 and 1, and not from its place in the list.
  // The second displayed entry is the third Lua table, because the one that started dead has no
  // entry.
  for (const auto& [entry, slot] : {std::pair{ada, 2}, std::pair{Item(display, "mercenaries", 1), 1}}) {
    ASSERT_TRUE(entry && Dict(*entry, "position")) << "slot " << slot;
    EXPECT_EQ(Dict(*entry, "position")->at("Value"), Value(int32_t{slot}));
  }
  const auto bo = Item(display, "mercenaries", 1);
  ASSERT_TRUE(bo);
  EXPECT_EQ(bo->at("specialTroopLabel"), Value("Drone swarm")) << "the label's text, not its id";
  // The texts were set through a static call, so they are taken back as soon as the label has been
  // checked.
  GameText::UseTexts(nullptr);
  EXPECT_FALSE(bo->contains("maxTroops"));
  EXPECT_FALSE(bo->contains("troops"));
  // maxTroopOverride = 500 takes the place of the level's limit in the quotient. In that case
  // neither maxTroops nor troops is written, as the two checks above require.
  EXPECT_EQ(bo->at("troopPercent"), Value(20.0F / 500.0F));
  // Squad statistics: the dead mercenary's "z" is not there; "a" sums 3 + 0 and shares its display.
  const auto& squad = *display.at("squadStats").AsList();
  ASSERT_EQ(squad.size(), 1u);
  EXPECT_EQ(squad[0].AsDictionary()->at("amount"), Value(int64_t{3}));
  // Compares the pointers, not the contents: the squad's sum and the mercenary's own statistic
  // point at one display dictionary, so a change made through one is seen through the other.
  EXPECT_EQ(squad[0].AsDictionary()->at("Display").AsDictionary(),
            Item(*ada, "stats", 0)->at("Display").AsDictionary());
  EXPECT_EQ(Text(*squad[0].AsDictionary()->at("Display").AsDictionary(), "Name"), "Stat A");
  // The variable lists no boost: capacity 10 less the 2 held = 8; Damaged 4 stays, the "Nothing"
  // entry goes, and 8 becomes the 4 left.
  EXPECT_EQ(rewards.loot, (std::vector<data::Obtainable>{{9, 1, 4}, {9, 1, 4}}));
}

// Mercenary 5 appears twice with different statistics. The shared "b" sums to 1 + 2 = 3, while "a"
// and "c" come from one table each. Boost 3 is on the variable's list, so its 0.15 raises the
// capacity of 1000 to 1150 and the loot of 2000 is cut to that.
TEST_F(CombatReports, StatisticsSumInFirstMetOrderAndBoostsRaiseTheCapacity) {
  combatData->SetHealingCapacity(1000, {3});
  SimCombatPlayerRewards rewards;
  rewards.loot = {{9, 1, 2000}};
  ValueDictionary display;
  CombatArmy::Build(Result(R"(
    local first = merc(5, 1, 10, 1, { stats = {} })
    first.stats.a = 3
    first.stats.b = 1
    local second = merc(5, 2, 10, 1, { stats = {} })
    second.stats.b = 2
    second.stats.c = 5
    return army(7, { first, second }, { boosts = { { id = 3, percent = 0.15 } } }))"),
                    *combatData, dataCenter.get(), nullptr, display, rewards);
  std::vector<std::pair<std::string, int64_t>> sums;
  for (const Value& entry : *display.at("squadStats").AsList()) {
    const auto& stat = *entry.AsDictionary();
    sums.emplace_back(Text(*stat.at("Display").AsDictionary(), "Name"), stat.at("amount").ToInt64());
  }
  // "a" and "b" come in the first table's enumeration order, "c" only with the second.
  ASSERT_EQ(sums.size(), 3u);
  // Just the last place is checked for order. Lua does not promise in which order it enumerates
  // "a" and "b", so those two are compared through a sorted map instead.
  EXPECT_EQ(sums[2], (std::pair<std::string, int64_t>{"Stat C", 5}));
  const std::map<std::string, int64_t> byName(sums.begin(), sums.end());
  EXPECT_EQ(byName, (std::map<std::string, int64_t>{{"Stat A", 3}, {"Stat B", 3}, {"Stat C", 5}}));
  EXPECT_EQ(rewards.loot, (std::vector<data::Obtainable>{{9, 1, 1150}}));
}

TEST_F(CombatReports, ATroopLimitOfZeroGivesTheFloatQuotients) {
  // A single level row with a troop limit of 0. The division is not guarded: 10 / 0 gives infinity
  // and 0 / 0 gives NaN. The row still asks for 5 experience, but as no higher level exists the
  // mercenary counts as being at its maximum, so the flag follows the rows and not an amount of 0.
  combatData->mercenaries = MercenariesGameData::CreateFromJson(R"({
    "levelDataByProgressionId": {"7": {"1": {"expForNextLevel": 5, "troopLimit": 0}}},
    "mercenaries": [{"Reference": "Ada", "Id": 5, "ProgressionId": 7}]})");
  SimCombatPlayerRewards rewards;
  ValueDictionary display;
  CombatArmy::Build(Result("return army(7, { merc(5, 1, 10), merc(5, 2, 0) })"), *combatData, dataCenter.get(), nullptr, display, rewards);
  EXPECT_TRUE(std::isinf(Item(display, "mercenaries", 0)->at("troopPercent").ToDouble()));
  EXPECT_TRUE(std::isnan(Item(display, "mercenaries", 1)->at("troopPercent").ToDouble()));
  // At its highest level: IsMaxLevel.
  EXPECT_EQ(Item(display, "mercenaries", 0)->at("IsMaxLevel"), Value(true));
  EXPECT_EQ(Item(display, "mercenaries", 0)->at("IsLevelCapped"), Value(false));
}

// With no row for id 77 there is no standard display to start from, but the entry is not dropped:
// the id, level and slot from the Lua table are enough for a display to identify and place it.
TEST_F(CombatReports, AnUnknownMercenaryKeepsItsIdLevelAndArmyPosition) {
  SimCombatPlayerRewards rewards;
  ValueDictionary display;
  CombatArmy::Build(Result("return army(7, { merc(77, 1, 10, 2, { slot = 2 }) })"), *combatData, dataCenter.get(), nullptr,
                    display, rewards);
  const auto entry = Item(display, "mercenaries", 0);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->at("ID"), Value(int32_t{77}));
  EXPECT_EQ(entry->at("level"), Value(int32_t{2}));
  ASSERT_TRUE(Dict(*entry, "position"));
  EXPECT_EQ(Dict(*entry, "position")->at("Value"), Value(int32_t{2}));
}

// The army is empty and so is the loot, yet Build still fails: the "Nothing" type is looked up
// even when there is nothing to clip. The error is caught by hand because its message is checked
// as well as its type.
TEST_F(CombatReports, AnArmyWithoutTheNothingTypeFailsTheReport) {
  combatData->types = std::make_shared<const GlobalTypeGameData>(data::GlobalTypeGameDataStorage{});
  SimCombatPlayerRewards rewards;
  ValueDictionary display;
  try {
    CombatArmy::Build(Result("return army(7, {})"), *combatData, dataCenter.get(), nullptr, display, rewards);
    FAIL() << "no error";
  } catch (const GlobalTypeError& error) {
    EXPECT_STREQ(error.what(), "Could not find GlobalType for type name 'Nothing'");
  }
}

// --- the report ----------------------------------------------------------------------------------

TEST_F(CombatReports, TheDisplayDictionaryIsWrittenInStepOrder) {
  // The result fills nearly each optional part, so the key list below shows the full order of
  // writing. Keys that depend on the input, such as the leaders, localPlayer and localRewards, are
  // left out for results that lack those parts.
  const auto report = Build(R"(
    return { initialAttackerPower = 10, initialDefenderPower = 20, finalAttackerPower = 5, finalDefenderPower = 1,
             attackerLeaderId = 3, defenseLeaderId = 4, tileCoord = { x = 5, y = 17 },
             finalAttacker = { army(100, { merc(5) }) }, finalDefender = { army(9) },
             rewardsByPlayerId = { [100] = { loot = { { type = 3, subType = 5, amount = 1 } } } },
             bounties = { { o = "KillTen", p = 4, st = 10, rewards = { { type = 1, subType = 2, amount = 10 },
                                                           { type = 1, subType = 2, amount = 5 } } } } })");
  std::vector<std::string> keys;
  for (const auto& [key, value] : *report->modelContext) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"initialAttackerPower", "initialDefenderPower", "finalAttackerPower",
                                            "finalDefenderPower", "battleStart", "LocationCoord", "attackerLeaderId",
                                            "defenseLeaderId", "attacker", "localPlayer", "defender", "attackerTeamColor",
                                            "defenderTeamColor", "ReportIsShared", "Difficulty", "Victory", "localRewards",
                                            "objectives"}));
  // The table holds whole numbers, but powers are kept as doubles, so the expected value has to be
  // 20.0 and not an integer.
  EXPECT_EQ(report->modelContext->at("initialDefenderPower"), Value(20.0));
  EXPECT_EQ(report->modelContext->at("battleStart"), Value("2026-01-02 03:04"));
  EXPECT_EQ(report->modelContext->at("LocationCoord"), Value("[005,017]"));
  ASSERT_TRUE(report->tileCoord);
  EXPECT_EQ(*report->tileCoord, (CombatReport::Point{5, 17}));
  EXPECT_EQ(report->modelContext->at("attackerLeaderId"), Value(int64_t{3}));
  // The bounty's rewards 10 and 5 of one type and subtype show as one reward of 15.
  const auto objective = Item(*report->modelContext, "objectives", 0);
  ASSERT_TRUE(objective);
  ASSERT_EQ(objective->at("rewards").AsList()->size(), 1u);
  EXPECT_EQ(Item(*objective, "rewards", 0)->at("Amount"), Value(int64_t{15}));
  // The objective itself: the first objective of its row with the entry's progress and target.
  EXPECT_EQ(objective->at("objectiveRef"), Value("KillTenParent"));
  EXPECT_EQ(objective->at("currentAmount"), Value(int64_t{4}));
  EXPECT_EQ(objective->at("targetAmount"), Value(int64_t{10}));
  EXPECT_EQ(objective->at("completed"), Value(false));
  // Progress is the quotient of the entry's own figures, p = 4 over st = 10.
  EXPECT_EQ(objective->at("progress"), Value(0.4F));
}

TEST_F(CombatReports, FiguresPlacesAndLeaders) {
  struct Case {
    const char* result;
    const char* coord;
    int64_t seed;
    int32_t victor;
    const char* attackerLeader;  // the display value, "<absent>" when not written
    const char* defenseLeader;
  };
  // Numeric strings are not converted, so seed = '12' reads as 0. Fractions are cut toward zero,
  // -7.9 to -7, and coordinates are padded to three digits, with 1000 shown in full. An attacker
  // leader of 0 or less is replaced by npc, while a negative defence leader shows as 0. In the
  // last case the fields come through "__index": the tile, npc and leader are found that way, but
  // the seed is not and stays 0.
  const Case cases[] = {
      {"{}", "X:0 Y:0", 0, 0, "<absent>", "<absent>"},
      {"{ seed = '12', victor = '1' }", "X:0 Y:0", 0, 0, "<absent>", "<absent>"},
      {"{ seed = -7.9, victor = 2.9, tileCoord = { x = -3.5, y = 1000 } }", "[-003,1000]", -7, 2, "<absent>", "<absent>"},
      {"{ attackerLeaderId = 0, npc = 42, defenseLeaderId = 8 }", "X:0 Y:0", 0, 0, "42", "8"},
      {"{ defenseLeaderId = -5 }", "X:0 Y:0", 0, 0, "<absent>", "0"},
      {"setmetatable({}, { __index = { tileCoord = { x = 1, y = 2 }, npc = 3, attackerLeaderId = -1, seed = 5 } })",
       "[001,002]", 0, 0, "3", "<absent>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    const auto report = Build(std::string("return ") + c.result);
    EXPECT_EQ(Text(*report->modelContext, "LocationCoord"), c.coord);
    EXPECT_EQ(report->Seed(), c.seed);
    EXPECT_EQ(report->Victor(), c.victor);
    EXPECT_EQ(Text(*report->modelContext, "attackerLeaderId"), c.attackerLeader);
    EXPECT_EQ(Text(*report->modelContext, "defenseLeaderId"), c.defenseLeader);
  }
}

TEST_F(CombatReports, TheLocalPlayersSideDecidesColoursVictoryAndDifficulty) {
  struct Case {
    const char* armies;
    int32_t victor;
    bool won;
    const char* attackerColor;
    const char* defenderColor;
    bool shared;
    const char* difficulty;  // attackerDifficulty 0.5 is "Easy", defenderDifficulty 1.5 "Hard"
    const char* victory;     // VictoryType3 "Crushing", VictoryType0 "Defeat"
  };
  // Victor 1 is the attacking side and 2 the defending one. A local defender is measured by
  // defenderDifficulty, here "Hard". A loss shows "Defeat" even though the table says victoryType
  // = 3. When neither army is the local player's, the report counts as shared: colours are
  // neutral, and difficulty and victory are told from the attacker's side, so victor 1 reads as
  // won.
  const Case cases[] = {
      {"finalAttacker = { army(9) }, finalDefender = { army(100) }", 2, true, "AllegianceColorEnemy",
       "AllegianceColorAlly", false, "Hard", "Crushing"},
      {"finalAttacker = { army(100) }, finalDefender = { army(9) }", 2, false, "AllegianceColorAlly",
       "AllegianceColorEnemy", false, "Easy", "Defeat"},
      {"finalAttacker = { army(100) }, finalDefender = { army(9) }", 1, true, "AllegianceColorAlly",
       "AllegianceColorEnemy", false, "Easy", "Crushing"},
      {"finalAttacker = { army(8) }, finalDefender = { army(9) }", 1, true, "NeutralColor", "NeutralColor", true, "Easy",
       "Crushing"},
      {"finalAttacker = { army(8) }, finalDefender = { army(9) }", 2, false, "NeutralColor", "NeutralColor", true, "Easy",
       "Defeat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.armies) + " victor " + std::to_string(c.victor));
    const auto report = Build(std::string("return { victoryType = 3, attackerDifficulty = 0.5, defenderDifficulty = 1.5, victor = ") +
                              std::to_string(c.victor) + ", " + c.armies + " }");
    EXPECT_EQ(report->LocalPlayerIsVictor(), c.won);
    EXPECT_EQ(Text(*report->modelContext, "attackerTeamColor"), c.attackerColor);
    EXPECT_EQ(Text(*report->modelContext, "defenderTeamColor"), c.defenderColor);
    EXPECT_EQ(report->modelContext->at("ReportIsShared"), Value(c.shared));
    EXPECT_EQ(Text(*Dict(*report->modelContext, "Difficulty"), "Title"), c.difficulty);
    EXPECT_EQ(Text(*Dict(*report->modelContext, "Victory"), "Title"), c.victory);
    // A shared report has no local army, so neither the field nor the "localPlayer" key may be
    // relied on without checking.
    EXPECT_EQ(report->localArmy.has_value(), !c.shared);
    EXPECT_EQ(report->modelContext->contains("localPlayer"), !c.shared);
  }
}

TEST_F(CombatReports, ArmyColoursAndTheNpcSide) {
  // The table is kept in a variable, unlike in Build, because the report writes into it and that
  // change is checked below.
  const lua::LuaRef result = Result(R"(
    return { npc = 7, finalAttacker = { army(100), army(55) }, finalDefender = { army(-1), army(0) },
             rewardsByPlayerId = { [-1] = { loot = { { type = 1, subType = 1, amount = 3 } } } } })");
  const CombatReport report(result, {}, Services(), {});
  auto color = [&](const char* pSide, size_t pIndex) { return Text(*Item(*report.modelContext, pSide, pIndex), "teamColor"); };
  EXPECT_EQ(color("attacker", 0), "AllegianceColorMe");
  EXPECT_EQ(color("attacker", 1), "AllegianceColorAlly");
  EXPECT_EQ(color("defender", 0), "AllegianceColorEnemy");
  // Pointer equality again: "localPlayer" is the very dictionary listed under "attacker", not a
  // second one built for the same army.
  EXPECT_EQ(report.modelContext->at("localPlayer").AsDictionary(), Item(*report.modelContext, "attacker", 0));
  ASSERT_EQ(report.finalDefender.size(), 2u);
  // Both -1 and 0 stand for the computer side and become the npc id 7. The rewards are not renamed
  // with them, so they still have to be looked up under -1 and not under the army's new id.
  EXPECT_EQ(report.finalDefender[0].playerId, 7);
  EXPECT_EQ(report.finalDefender[1].playerId, 7);
  // The result table itself now holds the npc id.
  EXPECT_EQ(result.RawGet("finalDefender").RawGet(1.0).RawGet("playerId").AsNumber(), 7.0);
  // The computer side's rewards are those listed under -1.
  EXPECT_EQ(report.rewardsByPlayerId.at(-1).loot, (std::vector<data::Obtainable>{{1, 1, 3}}));
  // With a local defender every other defender is an ally and every attacker an enemy.
  const auto defending = Build("return { finalAttacker = { army(8) }, finalDefender = { army(100), army(9) } }");
  EXPECT_EQ(Text(*Item(*defending->modelContext, "attacker", 0), "teamColor"), "AllegianceColorEnemy");
  EXPECT_EQ(Text(*Item(*defending->modelContext, "defender", 0), "teamColor"), "AllegianceColorMe");
  EXPECT_EQ(Text(*Item(*defending->modelContext, "defender", 1), "teamColor"), "AllegianceColorAlly");
}

TEST_F(CombatReports, LocalRewardsLeaveOutExcludedLoot) {
  const auto report = Build(R"(
    return { rewardsByPlayerId = { [100] = { loot = { { type = 3, subType = 1, amount = 1 }, { type = 3, subType = 2, amount = 2 },
                                                      { type = 3, subType = 5, amount = 3 } } },
                                   [9] = { loot = { { type = 1, subType = 1, amount = 1 } } } } })");
  // Of the three rewards, 3/1 is excluded and 3/2 and 3/5 keep their order. The report has rewards
  // for player 9 as well, and none of them appear here.
  const auto& shown = *report->modelContext->at("localRewards").AsList();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].AsDictionary()->at("SubType"), Value(int32_t{2}));
  EXPECT_EQ(shown[1].AsDictionary()->at("SubType"), Value(int32_t{5}));
  // Rewards that do not name the local player: no key.
  EXPECT_FALSE(Build("return { rewardsByPlayerId = { [9] = {} } }")->modelContext->contains("localRewards"));
}

TEST_F(CombatReports, DisplayPackagesAreStrippedRecursively) {
  // A dictionary inside a list inside the top dictionary, so the removal has to pass through both
  // kinds of container to reach it.
  auto inner = std::make_shared<ValueDictionary>(ValueDictionary{{"Display", Value("x")}, {"id", Value(1)}});
  auto skills = std::make_shared<library::ValueList>(library::ValueList{Value(inner)});
  ValueDictionary top{{"Display", Value("x")}, {"LocNameReference", Value("x")}, {"Description", Value("x")},
                      {"level", Value(3)},     {"skills", Value(skills)},        {"LocationCoord", Value("x")},
                      {"location", Value("y")}};
  CombatReport::RecursivelyRemoveDisplayPackages(top);
  std::vector<std::string> keys;
  for (const auto& [key, value] : top) keys.push_back(key);
  // Names are matched with their case and in full: "LocationCoord" goes, while "location" stays.
  EXPECT_EQ(keys, (std::vector<std::string>{"level", "skills", "location"}));
  // The inner dictionary is shared and was stripped in place, so whoever else holds a display
  // dictionary passed to this function sees its keys vanish.
  EXPECT_EQ(inner->size(), 1u);
  EXPECT_TRUE(inner->contains("id"));
}

TEST_F(CombatReports, ObjectiveEventsAreRaisedForTheLocalPlayerOnceTheReportIsBuilt) {
  const char* events = R"(
    return { victor = 1, victoryType = 4, defenseLeaderId = 12, finalAttacker = { army(100) },
             objectiveEventsByPlayerId = {
               [100] = { { eventName = "BattleResults", amount = 2, json = "{\"a\":1}" }, { eventName = "TroopsKilled", amount = 30 } },
               [9] = { { eventName = "TroopsLost", amount = 1 } } } })";
  // The returned report is dropped at once, since the events are raised during construction and
  // what the objectives recorded is all that matters here.
  Build(events);
  // "MatchEndResult" comes first, without being listed in the table, followed by the two events of
  // player 100 in their order. The event listed for player 9 is not raised.
  ASSERT_EQ(objectives->raised.size(), 3u);
  EXPECT_EQ(objectives->raised[0].name, "MatchEndResult");
  EXPECT_EQ(objectives->raised[0].progress, 1);
  EXPECT_EQ(objectives->raised[0].value, Value(int32_t{4}));
  // Depth 2 means the event was raised inside its own context step, above the base step. Once the
  // report is built the depth is back at 1, so each step was closed.
  EXPECT_EQ(objectives->raised[0].depth, 2u);
  EXPECT_EQ(objectives->raised[1].name, "BattleResults");
  EXPECT_EQ(objectives->raised[1].progress, 2);
  EXPECT_EQ(objectives->raised[1].json, Value("{\"a\":1}"));
  // A defence leader above 0, here 12, marks the fight as one against a player. The value goes
  // with "BattleResults" and is absent from the "TroopsKilled" event after it.
  EXPECT_EQ(objectives->raised[1].pvp, Value(int32_t{1}));
  EXPECT_TRUE(objectives->raised[1].value.IsNull());  // the previous step's value is gone
  EXPECT_EQ(objectives->raised[2].name, "TroopsKilled");
  EXPECT_TRUE(objectives->raised[2].pvp.IsNull());
  EXPECT_EQ(objectives->context.Depth(), 1u);

  // An empty list still raises "MatchEndResult"; a defender leader of 0 or less gives pvp 0.
  objectives->raised.clear();
  Build("return { defenseLeaderId = -5, objectiveEventsByPlayerId = { [100] = { { eventName = 'BattleResults' } } } }");
  ASSERT_EQ(objectives->raised.size(), 2u);
  EXPECT_EQ(objectives->raised[0].value, Value(int32_t{0}));
  EXPECT_EQ(objectives->raised[1].pvp, Value(int32_t{0}));
  objectives->raised.clear();
  Build("return { objectiveEventsByPlayerId = { [100] = {} } }");
  ASSERT_EQ(objectives->raised.size(), 1u);

  // A re-simulation of a battle whose events were counted already raises none.
  objectives->raised.clear();
  CombatReport::Options again;
  again.raiseObjectiveEvents = false;
  Build(events, again);
  EXPECT_TRUE(objectives->raised.empty());

  // A report that fails before or after the events were read raises none of them: a log entry of
  // an unknown type, or a telemetry check without its margin (the last step).
  std::string broken = std::string(events);
  // The length 10 is that of "victor = 1", so the comma after it stays and the Lua text remains
  // valid with a log entry in its place.
  broken.replace(broken.find("victor = 1"), 10, "log = { { logType = 'Nope' } }");
  EXPECT_THROW(Build(broken), CombatLogError);
  EXPECT_TRUE(objectives->raised.empty());
  combatData->variables = std::make_shared<const GameVariablesGameData>(data::GameVariablesDataStorage{});
  CombatReport::Options watched;
  // Without telemetry the margin is not looked up, and the emptied variables would go unnoticed.
  // Setting it moves the failure to the last step, after the events have been read, which shows
  // that raising waits until nothing more can fail.
  watched.telemetry = std::make_shared<FakeTelemetry>();
  EXPECT_ANY_THROW(Build(events, watched));
  EXPECT_TRUE(objectives->raised.empty());
  // Gives the variables a value again, so that the next build gets as far as raising its events.
  combatData->SetHealingCapacity(10, {});

  // An event that throws still closes its step.
  objectives->throwOn = "BattleResults";
  EXPECT_THROW(Build(events), std::runtime_error);
  EXPECT_EQ(objectives->context.Depth(), 1u);
}

TEST_F(CombatReports, SuspectCombatTelemetry) {
  auto telemetry = std::make_shared<FakeTelemetry>();
  CombatReport::Options options;
  options.telemetry = telemetry;
  // The defender keeps its 500 throughout, so the attacker's final power alone decides whether the
  // battle looks suspect. The attacker starts from 1000 and may lose up to 1.5 x 500 = 750; at a
  // final power of 249 the loss of 751 is the first to be reported.
  auto run = [&](int pFinalAttacker) {
    Build("return { initialAttackerPower = 1000, initialDefenderPower = 500, finalDefenderPower = 500, finalAttackerPower = " +
              std::to_string(pFinalAttacker) + ", finalAttacker = { army(100, { merc(5) }) } }",
          options);
  };
  run(250);  // lost 750 = 1.5 x 500: not more
  EXPECT_TRUE(telemetry->sent.empty());
  run(249);  // lost 751
  ASSERT_EQ(telemetry->sent, std::vector<std::string>{"SuspectCombat"});
  std::vector<std::string> keys;
  for (const auto& [key, value] : telemetry->last) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"initialAttackerPower", "finalAttackerPower", "attackerPowerLost",
                                            "initialDefenderPower", "finalDefenderPower", "defenderPowerLost",
                                            "attackerLeaderId", "defenderLeaderId", "attackers", "defenders"}));
  EXPECT_EQ(telemetry->last.at("attackerPowerLost"), Value(751.0));
  // The result names no leader. The telemetry still carries the key with 0, whereas the display
  // dictionary leaves it out.
  EXPECT_EQ(telemetry->last.at("attackerLeaderId"), Value(int64_t{0}));
  EXPECT_EQ(telemetry->last.at("attackers").AsList()->size(), 1u);
  // Without a telemetry service the margin is not read: a table without it still builds.
  combatData->variables = std::make_shared<const GameVariablesGameData>(data::GameVariablesDataStorage{});
  EXPECT_NO_THROW(Build("return { initialAttackerPower = 1000, finalAttackerPower = 0 }"));
}

// --- through the scripting bridge ---------------------------------------------------------------

TEST_F(CombatReports, TheBridgeBuildsReportsFromOurCombatModule) {
  // From here RunCombat gives CombatReport objects, which the casts below depend on: with another
  // report type they would yield null and the ASSERT would stop the test.
  SimCombatReport::SetFactory(CombatReport::MakeFactory(Services(), nullptr));
  SimMercenary ada;
  ada.mercenaryId = 5;
  ada.level = 1;
  ada.uniqueId = 11;
  ada.unit = SimUnit{1, 80};
  // Copied from Ada so that level and troops are equal; just the mercenary id and the unique id
  // set the two apart.
  SimMercenary bo = ada;
  bo.mercenaryId = 6;
  bo.uniqueId = 12;
  const std::vector<SimPlayerArmy> attackers{SimPlayerArmy{LOCAL, {ada}, {}, 0}};
  const std::vector<SimPlayerArmy> defenders{SimPlayerArmy{9, {bo}, {}, 0}};
  auto first = std::dynamic_pointer_cast<CombatReport>(manager->RunCombat(attackers, defenders, 5));
  auto second = std::dynamic_pointer_cast<CombatReport>(manager->RunCombat(attackers, defenders, 5));
  ASSERT_TRUE(first && second);
  // Each run replaces the published report, so after two runs the shared data points at the second
  // while the first lives on through the test's own pointer.
  EXPECT_EQ(manager->CombatSharedData()->Data()->combatReport, second);
  EXPECT_EQ(manager->CombatSharedData()->Data()->battleReportModelContext, second->modelContext)
      << "the latest report's own display dictionary, not a copy";
  // Deterministic from the context and the seed.
  EXPECT_EQ(first->Victor(), second->Victor());
  EXPECT_EQ(first->FinalAttackerPower(), second->FinalAttackerPower());
  ASSERT_EQ(first->logs.size(), second->logs.size());
  for (size_t i = 0; i < first->logs.size(); ++i) EXPECT_EQ(first->logs[i].ToString(), second->logs[i].ToString());
  // Both enter the field, then one round starts.
  ASSERT_GE(first->logs.size(), 3u);
  // A mercenary enters with all its troops; the survivors are fewer.
  EXPECT_EQ(first->logs[0].ToString(), "Type=Spawned,Subtype=,Event=,Value=0,Source=[1] Ada,Source Units=[80]");
  EXPECT_LT(first->finalAttacker[0].mercenaries[0].unit.amount, 80);
  // The second event is the defender's entry, on team 2, so the attackers are logged before the
  // defenders.
  EXPECT_EQ(first->logs[1].Team(), 2);
  EXPECT_EQ(first->logs[2].ToString(), "Type=Round,Subtype=Start,Event=,Value=1");
  EXPECT_EQ(first->Seed(), 5);
  EXPECT_EQ(first->localArmy->playerId, LOCAL);
  EXPECT_EQ(Text(*first->modelContext, "attackerTeamColor"), "AllegianceColorAlly");
  // The winners' mercenaries are granted experience; the local player's battle counts.
  const int64_t grant = first->Victor() == 1 ? 100 : 0;
  EXPECT_EQ(first->rewardsByPlayerId.at(LOCAL).xpByMerc.at(5), grant);
  // Two battles with two events each. Running the same fight again counts again, because raising
  // is not switched off here.
  ASSERT_EQ(objectives->raised.size(), 4u);
  EXPECT_EQ(objectives->raised[0].name, "MatchEndResult");
  EXPECT_EQ(objectives->raised[1].name, "BattleResults");

  // A report that cannot be built leaves the previous one in place.
  combatData->types = std::make_shared<const GlobalTypeGameData>(data::GlobalTypeGameDataStorage{});
  // The fight itself can run, but without the "Nothing" type its report cannot be built. The error
  // comes out of RunCombat unchanged in type, and publishing has to come after construction for
  // the checks below to hold.
  EXPECT_THROW(manager->RunCombat(attackers, defenders, 6), GlobalTypeError);
  EXPECT_EQ(manager->CombatSharedData()->Data()->combatReport, second);
  EXPECT_EQ(manager->CombatSharedData()->Data()->battleReportModelContext, second->modelContext);
}

}  // namespace
}  // namespace vyk::quillon::testing

namespace vyk::quillon::testing {
namespace {

// --- experience holding, level caps and the player's base cell ----------------------------------

TEST_F(CombatReports, LocalGrantsAreHeldToWhatTheLevelConditionsAllow) {
  auto roster = std::make_shared<CombatRoster>();
  dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, roster);
  struct Case {
    const char* what;
    int32_t level;
    int64_t exp;
    std::map<std::string, bool> verdicts;
    int64_t held;
  };
  // The owned mercenary stands at level 1 with 100 experience. Level 1 asks for 400, so with its
  // gate shut 300 of the granted 1000 fit. With the second gate shut the 500 of level 2 fit too,
  // giving 800. With no gate shut the 1000 stay as they are, and at level 6, the highest, nothing
  // fits.
  const Case cases[] = {
      {"the first level-up refused", 1, 100, {{"Level1Gate", false}}, 300},
      {"the second level-up refused", 1, 100, {{"Level2Gate", false}}, 800},
      {"nothing refused: the grant stays", 1, 100, {}, 1000},
      {"at the highest level nothing is absorbed", 6, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    roster->owned[5] = std::make_shared<CombatRoster::Owned>(5, c.level, c.exp);
    // A condition without a verdict counts as met, so an empty map refuses nothing.
    conditions->verdicts = c.verdicts;
    // The evaluator serves all four cases, and questions left from an earlier one could satisfy
    // the search below.
    conditions->asked.clear();
    const auto report = Build(R"(
      return { rewardsByPlayerId = { [100] = { xpByMerc = { [5] = 1000, [6] = 70 } },
                                     [7] = { xpByMerc = { [5] = 1000 } } },
               finalAttacker = { army(100, { merc(5, 1, 10, 1) }) } })");
    const auto& local = report->rewardsByPlayerId.at(LOCAL).xpByMerc;
    EXPECT_EQ(local.at(5), c.held);
    EXPECT_EQ(local.at(6), 70) << "a mercenary the player does not own keeps its grant";
    EXPECT_EQ(report->rewardsByPlayerId.at(7).xpByMerc.at(5), 1000) << "another player's grants are not held";
    // The army shows the held grant as gained.
    const auto shown = Item(*Dict(*report->modelContext, "localPlayer"), "mercenaries", 0);
    // The display has to be built after the grant was held back; otherwise the army would show the
    // full 1000 while the rewards give less.
    EXPECT_EQ(shown->at("MercExpGained"), Value(c.held));
    // Working out how far the grant reaches must be done without levelling the owned mercenary
    // itself.
    EXPECT_EQ(roster->owned[5]->level, c.level) << "the owned mercenary is not changed";
    if (c.held == 300) {
      // Level-ups are asked with the mercenary's own table as the context (a table without a
      // "Target"), the army's level state with none.
      EXPECT_TRUE(std::find(conditions->asked.begin(), conditions->asked.end(), "Level1Gate@") != conditions->asked.end());
      EXPECT_TRUE(std::find(conditions->asked.begin(), conditions->asked.end(), "Level1Gate@none") != conditions->asked.end());
    }
  }
}

TEST_F(CombatReports, AMercenaryHeldByItsLevelConditionShowsTheCap) {
  conditions->verdicts["Level1Gate"] = false;
  // Four copies of one mercenary at levels 1, 6, 2 and 9: held by the refused gate, at the
  // maximum, free to rise, and past the last row. In none of them are IsLevelCapped and IsMaxLevel
  // both true.
  const auto report = Build(R"(
    return { finalAttacker = { army(100, { merc(5, 1, 10, 1), merc(5, 2, 10, 6), merc(5, 3, 10, 2), merc(5, 4, 10, 9) }) } })");
  const auto army = Dict(*report->modelContext, "localPlayer");
  ASSERT_TRUE(army);
  const auto capped = Item(*army, "mercenaries", 0);
  EXPECT_EQ(capped->at("IsLevelCapped"), Value(true));
  EXPECT_EQ(capped->at("IsMaxLevel"), Value(false));
  EXPECT_TRUE(capped->contains("LevelCapMessage"));
  const auto top = Item(*army, "mercenaries", 1);
  EXPECT_EQ(top->at("IsMaxLevel"), Value(true));
  EXPECT_EQ(top->at("IsLevelCapped"), Value(false));
  EXPECT_FALSE(top->contains("LevelCapMessage"));
  const auto free = Item(*army, "mercenaries", 2);
  EXPECT_EQ(free->at("IsLevelCapped"), Value(false));
  EXPECT_FALSE(free->contains("LevelCapMessage"));
  // Past the progression's highest level no row names a condition: capped, with no message.
  const auto beyond = Item(*army, "mercenaries", 3);
  EXPECT_EQ(beyond->at("IsLevelCapped"), Value(true));
  EXPECT_EQ(beyond->at("IsMaxLevel"), Value(false));
  EXPECT_FALSE(beyond->contains("LevelCapMessage"));
}

class CellLocation final : public IMapLocation {
 public:
  explicit CellLocation(library::Point2D pCell) : cell(pCell) {}
  library::Point2D Cell() const override { return cell; }
  // The cell's y becomes the world's z, with the height left at 0.
  engine::Vector3 WorldLocation() const override { return {static_cast<float>(cell.x), 0, static_cast<float>(cell.y)}; }
  library::Point2D cell;
};

// The map's player record with the base at the cell (none: no location yet).
class BaseCell final : public MapPlayerSharedData {
 public:
  explicit BaseCell(std::optional<library::Point2D> pCell)
      : location(pCell ? std::make_shared<CellLocation>(*pCell) : nullptr) {}
  // Answered from the same pointer that GetPlayerBaseLocation returns, so the two cannot disagree:
  // false goes with a null location.
  bool HasPlayerBaseLocation() const override { return location != nullptr; }
  std::shared_ptr<const IMapLocation> GetPlayerBaseLocation() const override { return location; }
  int32_t GetPlayerCurrentRealm() const override { return 0; }
  std::shared_ptr<const CellLocation> location;
};

TEST_F(CombatReports, WithoutATileTheBattleIsAtThePlayersBase) {
  dataCenter->CreateDataContainer<MapPlayerSharedData>(
      MapPlayerSharedData::KEY, std::make_shared<BaseCell>(library::Point2D(12, 345)));
  auto report = Build("return {}");
  // A base is written as "X:12 Y:345" without padding, and a battle tile as "[005,017]", so the
  // text shows which of the two was used. tileCoord stays empty for the base, and a tile in the
  // result is preferred over it.
  EXPECT_EQ(report->modelContext->at("LocationCoord"), Value("X:12 Y:345"));
  EXPECT_FALSE(report->tileCoord);
  EXPECT_EQ(Build("return { tileCoord = { x = 5, y = 17 } }")->modelContext->at("LocationCoord"), Value("[005,017]"));
  // Replaces the record in the existing container instead of creating a second one under the same
  // key. A player record without a base gives the same text as having no record at all.
  dataCenter->GetDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY)->SetData(std::make_shared<BaseCell>(std::nullopt));
  EXPECT_EQ(Build("return {}")->modelContext->at("LocationCoord"), Value("X:0 Y:0"));
}

}  // namespace
}  // namespace vyk::quillon::testing
