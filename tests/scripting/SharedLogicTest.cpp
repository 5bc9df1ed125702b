/*
 * Runs the shared Lua logic through its manager and compares the answers with worked values. A
 * test picks the client bundle or writes a small stub script, puts game data in place, calls Load,
 * and then asks either the manager or a Lua snippet run in the active script. Game data is set
 * before Load, while player state is often changed afterwards, because the scripts read it at the
 * time of the call. Tests of the host objects publish the default context as the Lua global "ctx"
 * so that their snippets can reach it. The print handler, the log sink and the report factory are
 * static hooks shared by all tests, so a test that installs one puts the former or empty one back
 * before it ends.
 */
#include <gtest/gtest.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "log/Debug.h"
#include "scripting/shared/LuaDataExtensions.h"
#include "tests/scripting/SharedLogicFixture.h"
#include "tests/logic/LogicTestSupport.h"

namespace vyk::quillon::testing {
namespace {

using SharedLogic = SharedLogicFixture;

// Fills only the id, the level and the troops; experience, skills and gear slots keep their
// defaults, and tests that need them set them on the result. The last two arguments form the unit:
// Mercenary(1, 2, 5, 100) is mercenary 1 at level 2 leading 100 troops of unit 5.
SimMercenary Mercenary(int32_t pId, int32_t pLevel, int32_t pUnit, int64_t pTroops) {
  SimMercenary mercenary;
  mercenary.mercenaryId = pId;
  mercenary.level = pLevel;
  mercenary.unit = SimUnit{pUnit, pTroops};
  return mercenary;
}

// Takes the list by value and moves it into the army, so a braced list at the call site is not
// copied a second time. The player id also ends up as the leader id when the army is the only one
// on its side of a combat.
SimPlayerArmy Army(int64_t pPlayerId, std::vector<SimMercenary> pMercenaries) {
  SimPlayerArmy army;
  army.playerId = pPlayerId;
  army.mercenaries = std::move(pMercenaries);
  return army;
}

// Builds a set with exactly one condition, for which "any" and "all" give the same answer, so pAny
// matters only to sets with more rows. Reference is the fixed text "set" for every result; tests
// tell sets apart by the key they use in gameData->conditions, which is the name passed to
// EvaluateCondition.
std::shared_ptr<const data::ConditionData> ConditionSet(const std::string& pType, const std::string& pSubType,
                                                        const std::string& pOperation, float pValue, bool pAny = false) {
  auto set = std::make_shared<data::ConditionData>();
  set->Reference = "set";
  set->SucceedOnAny = pAny;
  set->conditions = std::vector<data::Condition>{{pType, 0, pSubType, pOperation, pValue}};
  return set;
}

TEST_F(SharedLogic, TheJobLoadsTheClientBundleAndItsModules) {
  UseClientBundle();
  ASSERT_TRUE(Load());
  EXPECT_TRUE(manager->IsLoaded());
  // The names are in byte order, capitals before small letters, because the manager's list is
  // sorted the same way before the comparison. The match is exact, so a module added to or removed
  // from the bundle has to be changed here too.
  const std::vector<std::string> expected = {"Combat", "CombatPreset", "ConditionSystem", "IdleMarch",
                                             "PowerCalculator", "SharedLogicTests", "json", "requestUnitAssignment"};
  std::vector<std::string> names = manager->ModuleNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);
  // A second run of the job ends at once; after a reset it loads again.
  auto script = manager->GetActiveScript();
  ASSERT_TRUE(RunJob());
  // The same script object after the second run proves that nothing was reloaded; globals a script
  // has set therefore survive a repeated job. Only the reset below makes the job build a new one.
  EXPECT_EQ(manager->GetActiveScript(), script);
  manager->ResetScriptingManager();
  ASSERT_TRUE(RunJob());
  EXPECT_NE(manager->GetActiveScript(), script);
  // There is no expectation on the result: this passes as long as the scripts' own tests run
  // through without an exception reaching C++.
  manager->RunTests();
}

// Two kinds of failure are told apart by their text. A script that runs to its end without giving
// a table, or that does not exist, "returned no module table"; one that stops on the way, by an
// error or by yielding, "did not hand back its module table".
TEST_F(SharedLogic, AScriptThatHandsBackNoModuleTableFailsTheJobWithTheReason) {
  struct Case {
    const char* text;  // nullptr: no shared script at all
    const char* reason;
  };
  const Case cases[] = {{"return 5", "returned no module table"},
                        {"error('broken')", "did not hand back its module table"},
                        {nullptr, "returned no module table"},
                        {"coroutine.yield()", "did not hand back its module table"}};
  for (const Case& c : cases) {
    // The folder is emptied for each case, as otherwise the case without a script would find the
    // "shared" script written by the case before it.
    std::filesystem::remove_all(folder / "lua_scripts");
    std::filesystem::create_directories(folder / "lua_scripts");
    if (c.text) WriteScript("shared", c.text);
    std::string failure;
    EXPECT_FALSE(Load(&failure)) << (c.text ? c.text : "none");
    EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
    // A failed load leaves no half-loaded state: no module names are listed and the manager still
    // counts as not loaded, so the next case starts from the same point.
    EXPECT_TRUE(manager->ModuleNames().empty());
    EXPECT_FALSE(manager->IsLoaded());
  }
}

TEST_F(SharedLogic, ConditionsTable) {
  // The stub returns a different kind of value per name, to pin down how a script answer becomes a
  // bool. It has no branch for the empty name and would return false for it, so the true expected
  // below is the manager's own answer and not the stub's.
  WriteScript("shared", R"(
    return { ConditionSystem = { evaluate = function(name, context)
      if name == "one" then return 1 end
      if name == "table" then return {} end
      if name == "text" then return "true" end
      if name == "fail" then error("x") end
      if name == "host" then return context.GameData == "mine" end
      return false
    end } }
  )");
  ASSERT_TRUE(Load());
  struct Case {
    const char* name;
    bool expected;
  };
  // Lua's own truth rule does not apply here: the number 1 counts as true, but a table and even
  // the text "true" count as false. An error inside evaluate also reads false and does not reach
  // the caller. "host" is false because the default context's GameData is not the text "mine".
  for (const Case& c : {Case{"", true}, Case{"one", true}, Case{"table", false}, Case{"text", false}, Case{"fail", false},
                        Case{"host", false}}) {
    EXPECT_EQ(manager->EvaluateCondition(c.name), c.expected) << c.name;
  }
  // A Lua table context's values are copied over the defaults.
  const lua::LuaRef context = Lua("return { GameData = 'mine' }");
  // The same name that was false with the defaults is now true, since the given table's GameData
  // has replaced the default entry before evaluate is called.
  EXPECT_TRUE(manager->EvaluateCondition("host", context));
}

TEST_F(SharedLogic, UnitAssignmentContextHoldsOnlyWhatWasGiven) {
  // The stub writes the context's keys to the global "seen", which a later snippet in the same
  // script can read. The keys are sorted first because pairs visits them in no fixed order.
  WriteScript("shared", R"(
    return { requestUnitAssignment = { request = function(context)
      local keys = {}
      for k in pairs(context) do keys[#keys + 1] = k end
      table.sort(keys)
      seen = table.concat(keys, ",") .. "|" .. tostring(context.ignoreTurret)
      return {}
    end } }
  )");
  ASSERT_TRUE(Load());
  const auto none = manager->RequestUnitAssignment();
  // An empty table from the script is an answer with no mercenaries, so the optional holds an
  // empty vector. It is empty itself when there is no answer at all, as with a bundle that lacks
  // the module.
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(Lua("return seen").AsString(), std::string("GameData,PlayerData,Probability,Random,ignoreTurret|true"));
  // An argument left as nullopt adds no key to the context. Only "availableUnits" joins the list
  // here, and the place for the mercenaries is absent rather than an empty table, so a script can
  // tell "not given" from "none".
  manager->RequestUnitAssignment(std::nullopt, std::map<int32_t, int64_t>{{1, 2}});
  EXPECT_EQ(Lua("return seen").AsString(),
            std::string("GameData,PlayerData,Probability,Random,availableUnits,ignoreTurret|true"));
}

TEST_F(SharedLogic, WithoutTheModuleConditionsAreFalseAndTheEmptyNameTrue) {
  // The script loads properly but offers no modules, so this covers calls made on a loaded manager
  // whose module is absent, not calls made before loading.
  WriteScript("shared", "return {}");
  ASSERT_TRUE(Load());
  EXPECT_TRUE(manager->EvaluateCondition(""));
  EXPECT_FALSE(manager->EvaluateCondition("anything"));
  EXPECT_EQ(manager->RequestUnitAssignment(), std::nullopt);
  // Power is the strict case: without its module the call throws, while the unit assignment gives
  // an empty optional and a condition reads false. An error raised inside an existing power
  // function gives an empty optional instead, so callers meet both outcomes.
  EXPECT_THROW(manager->CalculatePower({}), SharedLogicError);
}

TEST_F(SharedLogic, OurConditionSystemReadsTheGameDataAndThePlayer) {
  UseClientBundle();
  // The sub type "12" is text, yet it is matched with the number 12 that keys the player's
  // research. The set is placed in the game data before Load, as the scripts are given that data
  // when they run.
  gameData->conditions["tech3"] = ConditionSet("Tech", "12", "GreaterThanOrEqual", 3);
  ASSERT_TRUE(Load());
  EXPECT_FALSE(manager->EvaluateCondition("tech3"));
  // The level is changed after Load and is seen at once, so the script reads the player's state on
  // each evaluation and keeps no copy. Level 3 meets the threshold of 3 exactly, which also checks
  // the "or equal" part.
  playerState->research[12] = 3;
  EXPECT_TRUE(manager->EvaluateCondition("tech3"));
  // A name without a set reads false, unlike the empty name, which stands for no condition and
  // reads true.
  EXPECT_FALSE(manager->EvaluateCondition("unknown set"));
}

// The condition types of the condition table: a building level by the building's reference, a
// resource amount, a set with no requirement ("None"); a type the script does not know reads
// false and is reported once.
TEST_F(SharedLogic, OurConditionSystemReadsBuildingLevelsResourcesAndNone) {
  UseClientBundle();
  // The condition names its building by the text "Farm", while the player's buildings carry only
  // the type number 301. This row is the link between the two, and without it the reference could
  // not be resolved.
  data::BuildingDataStorage storage;
  data::BuildingData farm;
  farm.Type = 301;
  farm.DebugName = "Farm";
  storage.buildings = std::vector<data::BuildingData>{farm};
  gameData->buildings = std::make_shared<BuildingGameData>(storage);
  gameData->conditions["farm2"] = ConditionSet("BuildingLevel", "Farm", "GreaterThanOrEqual", 2);
  gameData->conditions["food"] = ConditionSet("ResourceAmount", "0", "GreaterThanOrEqual", 1000);
  gameData->conditions["free"] = ConditionSet("None", "", "", 0);
  gameData->conditions["odd"] = ConditionSet("NoSuchType", "", "Equal", 0);
  ASSERT_TRUE(Load());
  std::vector<std::string> printed;
  // The handler belongs to the class and not to one interpreter, and it writes to a local vector
  // by reference. It must be cleared before this test returns, or a later print would write to a
  // vector that no longer exists.
  lua::LuaInterpreter::SetPrintHandler([&](const std::string& pLine) { printed.push_back(pLine); });
  EXPECT_FALSE(manager->EvaluateCondition("farm2"));
  playerState->buildings = {{301, 1}, {999, 5}};
  EXPECT_FALSE(manager->EvaluateCondition("farm2")) << "another type's level does not count";
  // Two farms stand here, at levels 1 and 2. One at the required level is enough; the lower one
  // does not make the condition fail.
  playerState->buildings = {{301, 1}, {301, 2}};
  EXPECT_TRUE(manager->EvaluateCondition("farm2"));
  EXPECT_FALSE(manager->EvaluateCondition("food"));
  // The key is the pair of obtainable type and id: type 1 is the resource type the script asks
  // for, and id 0 comes from the sub type "0" of the "food" set. The amount equals the threshold
  // of 1000, so the comparison must include it.
  playerState->amounts[{1, 0}] = 1000;
  EXPECT_TRUE(manager->EvaluateCondition("food"));
  EXPECT_TRUE(manager->EvaluateCondition("free"));
  EXPECT_FALSE(manager->EvaluateCondition("odd"));
  EXPECT_FALSE(manager->EvaluateCondition("odd"));
  int reports = 0;
  // Only lines that name the type are counted, so other printed output would not disturb the
  // result. The set was evaluated twice above and must give a single line.
  for (const auto& line : printed) reports += line.find("NoSuchType") != std::string::npos ? 1 : 0;
  EXPECT_EQ(reports, 1);
  lua::LuaInterpreter::SetPrintHandler(nullptr);
}

// The player's level and VIP rank, each against its own value: a set of either ("VipOrRich"
// holds on any) follows the one that changed.
TEST_F(SharedLogic, OurConditionSystemReadsThePlayersLevelAndVipRank) {
  UseClientBundle();
  // The sub type is empty in both sets because a player has just one level and one VIP rank; the
  // type alone says which reading is meant.
  gameData->conditions["level10"] = ConditionSet("PlayerLevel", "", "GreaterThanOrEqual", 10);
  gameData->conditions["vip2"] = ConditionSet("VipLevel", "", "GreaterThanOrEqual", 2);
  ASSERT_TRUE(Load());
  std::vector<std::string> printed;
  lua::LuaInterpreter::SetPrintHandler([&](const std::string& pLine) { printed.push_back(pLine); });
  EXPECT_FALSE(manager->EvaluateCondition("level10"));
  EXPECT_FALSE(manager->EvaluateCondition("vip2"));
  playerState->vipLevel = 9;
  EXPECT_FALSE(manager->EvaluateCondition("level10")) << "the VIP rank is not the level";
  EXPECT_TRUE(manager->EvaluateCondition("vip2"));
  // The two values now lie the other way round: level 10 meets its threshold of 10, and rank 1
  // falls short of 2. Mixing up the readings would therefore fail in both halves of the test.
  playerState->playerLevel = 10;
  playerState->vipLevel = 1;
  EXPECT_TRUE(manager->EvaluateCondition("level10"));
  EXPECT_FALSE(manager->EvaluateCondition("vip2"));
  // An unknown condition type is reported by printing, so silence shows that the script knows both
  // types. The front() after the stream operator is evaluated only when the check fails, that is,
  // when there is an entry to show.
  EXPECT_TRUE(printed.empty()) << printed.front();
  lua::LuaInterpreter::SetPrintHandler(nullptr);
}

// The readers of the condition table's rows as the import leaves them ("1,000" is 1000, "50%" is
// 0.5), for a player with 8000 of the resource "Food" (id 0, the id the global types also answer
// for a name they lack), none of "Gold" (id 5) and VIP rank 1.
// A condition that cannot be read (a resource the global types do not hold, a threshold that is
// no number, an operation the script does not know) fails with an error in the log and does not
// stop a set that holds on any.
TEST_F(SharedLogic, OurConditionSystemReadsEachRowAndLogsTheRowsItCannotRead) {
  UseClientBundle();
  data::GlobalTypeGameDataStorage types;
  // "Stone" is left out on purpose. The look-up answers 0 for a missing name, which is also the
  // real id of "Food", so the script has to tell the two apart and may not simply take a 0 as an
  // id.
  types.resourceIdByType = {{"Food", 0}, {"Gold", 5}};
  gameData->globalTypes = std::make_shared<GlobalTypeGameData>(types);
  playerState->amounts[{1, 0}] = 8000;  // also what an unknown resource name would wrongly read
  playerState->vipLevel = 1;
  // Not-a-number stands for a threshold cell that could not be read. Plain comparisons with it are
  // false in any case, so the expected log line is what shows that the script noticed it.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Some rows traced: rank 1 is greater than 0.5 but not greater than 1, so "vip 50%" holds and
  // "vip 1" does not. "Gold" has no entry in the amounts and reads 0, so at least 0 holds and at
  // least 1 does not. In "any: unreadable then food" the first condition fails with a log line,
  // and the second still makes the set hold because 8000 is at least 1000.
  const struct {
    const char* name;
    std::vector<data::Condition> conditions;
    bool any;
    bool holds;
    const char* logged;  // part of the error line, or nullptr for none
  } cases[] = {
      {"food 1,000", {{"ResourceAmount", 0, "Food", "GreaterThanOrEqual", 1000}}, false, true, nullptr},
      {"food 8,001", {{"ResourceAmount", 0, "Food", "GreaterThanOrEqual", 8001}}, false, false, nullptr},
      {"vip 50%", {{"VipLevel", 0, "", "GreaterThan", 0.5F}}, false, true, nullptr},
      {"vip 1", {{"VipLevel", 0, "", "GreaterThan", 1}}, false, false, nullptr},
      {"resource id 0", {{"ResourceAmount", 0, "0", "Equal", 8000}}, false, true, nullptr},
      {"gold held none", {{"ResourceAmount", 0, "Gold", "GreaterThanOrEqual", 0}}, false, true, nullptr},
      {"gold 1", {{"ResourceAmount", 0, "Gold", "GreaterThanOrEqual", 1}}, false, false, nullptr},
      {"unknown resource", {{"ResourceAmount", 0, "Stone", "GreaterThanOrEqual", 1}}, false, false, "'Stone' is not a resource"},
      {"bad value", {{"ResourceAmount", 0, "Food", "LessThan", nan}}, false, false, "which is no number"},
      {"bad operation", {{"ResourceAmount", 0, "Food", "greaterthan", 1}}, false, false, "'greaterthan', which is not known"},
      {"unknown type", {{"NoSuchReading", 0, "Food", "GreaterThanOrEqual", 1}}, false, false, "'NoSuchReading' of the set"},
      {"any: unreadable then food", {{"ResourceAmount", 0, "Stone", "GreaterThanOrEqual", 1}, {"ResourceAmount", 0, "Food", "GreaterThanOrEqual", 1000}},
       true, true, "'Stone' is not a resource"},
      {"any: vip then food", {{"VipLevel", 0, "", "GreaterThan", 5}, {"ResourceAmount", 0, "Food", "GreaterThanOrEqual", 1000}}, true, true, nullptr},
      {"all: food then vip", {{"ResourceAmount", 0, "Food", "GreaterThanOrEqual", 1000}, {"VipLevel", 0, "", "GreaterThan", 5}}, false, false, nullptr},
  };
  for (const auto& c : cases) {
    auto set = std::make_shared<data::ConditionData>();
    // The reference and the map key get the same name, so the set name in the error line matches
    // the case whichever of the two the script takes it from.
    set->Reference = c.name;
    set->SucceedOnAny = c.any;
    set->conditions = c.conditions;
    gameData->conditions[c.name] = set;
  }
  ASSERT_TRUE(Load());
  std::vector<std::string> errors;
  // The setter hands back the sink that was active, and the test puts that one back at the end.
  // Lines below the error level are ignored, so warnings or information do not spoil the count.
  // The text is stored as a string of its own in the vector.
  const auto previous = Debug::SetLineSink([&](const LogLine& pLine) {
    if (pLine.level == LogLevel::Error) errors.emplace_back(pLine.message);
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Errors are counted per case; without the clearing, the line of one unreadable row would be
    // charged to the next.
    errors.clear();
    EXPECT_EQ(manager->EvaluateCondition(c.name), c.holds);
    if (c.logged == nullptr) {
      EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
      // Exactly one line is expected, also for sets with two conditions of which only one cannot
      // be read. The fatal form of the check is needed because the lines below index the first
      // entry.
      ASSERT_EQ(errors.size(), 1U);
      EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
      // The log line must also name the set, so that whoever reads it can find the row in the
      // condition table.
      EXPECT_NE(errors[0].find(std::string("of the set '") + c.name + "'"), std::string::npos) << errors[0];
    }
  }
  Debug::SetLineSink(previous);
}

// A condition table handed to the module with a text threshold, as a table cell holds it, or with
// a reader that answers nothing, reads false and lists why; it raises no script error.
TEST_F(SharedLogic, OurConditionSystemFailsATextThresholdOrAnEmptyReadingWithoutAScriptError) {
  UseClientBundle();
  ASSERT_TRUE(Load());
  // The chunk skips the game data and calls the module's holds function directly with its own
  // context table, which allows thresholds that the typed C++ rows cannot carry. The argument
  // arrives through "...": "none" makes the amount reader return nil, and other texts make it
  // return 8000. lastProblems is replaced before each condition, so its length belongs to that
  // condition alone.
  const char* script = R"lua(
    local system = require("SharedConditions")
    local amount = ...
    local context = {
      GameData = {GlobalTypeGameData = {GetResourceIdFromTypeName = function(name) return name == "Food" and 1 or 0 end}},
      PlayerData = {getObtainableAmount = function(type, id) if amount == "none" then return nil end return 8000 end},
    }
    local out = {}
    for _, value in ipairs({1000, "1,000", "50%", "1000"}) do
      system.lastProblems = {}
      local condition = {type = "ResourceAmount", subType = "Food", valueOperation = "GreaterThanOrEqual", value = value}
      out[#out + 1] = tostring(system.holds(condition, context, "rich")) .. ":" .. tostring(#system.lastProblems)
    end
    return table.concat(out, " ")
  )lua";
  // The chunk is loaded anew for each run and gets pAmount as its only argument. A result that is
  // not text turns into "(no text)", so the comparison fails with a readable message and no empty
  // optional is dereferenced.
  const auto run = [&](const char* pAmount) {
    const lua::LuaRef chunk = manager->GetActiveScript()->Load("readers", script);
    return manager->GetActiveScript()->Call(chunk, std::string(pAmount)).AsString().value_or("(no text)");
  };
  // Only the number 1000 is compared, and 8000 meets it. The text "1000" fails just like "1,000"
  // and "50%", although Lua could turn it into a number: the script expects thresholds to be
  // converted before they reach it.
  EXPECT_EQ(run("held"), "true:0 false:1 false:1 false:1");
  // With no reading each condition fails, and it lists one problem even where the threshold is bad
  // as well, so the problems do not add up within a condition.
  EXPECT_EQ(run("none"), "false:1 false:1 false:1 false:1");
}

// "Equal" holds when the whole parts of the reading and of the threshold, each toward zero, are
// equal; the other operations compare the numbers as they are.
TEST_F(SharedLogic, OurConditionSystemsEqualComparesTheWholePartsTowardZero) {
  UseClientBundle();
  ASSERT_TRUE(Load());
  // The type "Context" reads the context field that the sub type names, which lets each pair
  // supply its own reading. Cutting toward zero turns 2.7 into 2, 2.9 into 2, -0.5 into 0 and -1.5
  // into -1. Rounding down would make -0.5 into -1 and break the third pair. The last condition,
  // 2.5 greater than 2, would be false if the whole parts were compared there too.
  const char* script = R"lua(
    local system = require("SharedConditions")
    local out = {}
    for _, pair in ipairs({{2.7, 2}, {2, 2.9}, {-0.5, 0}, {-1.5, -1}, {3, 2.9}, {-1.5, -2}, {7, 7}}) do
      local condition = {type = "Context", subType = "Value", valueOperation = "Equal", value = pair[2]}
      out[#out + 1] = tostring(system.holds(condition, {Value = pair[1]}, "equal"))
    end
    local greater = {type = "Context", subType = "Value", valueOperation = "GreaterThan", value = 2}
    out[#out + 1] = tostring(system.holds(greater, {Value = 2.5}, "greater"))
    return table.concat(out, " ")
  )lua";
  const lua::LuaRef chunk = manager->GetActiveScript()->Load("equal", script);
  EXPECT_EQ(manager->GetActiveScript()->Call(chunk).AsString().value_or("(no text)"),
            "true true true true false false true true");
}

TEST_F(SharedLogic, PowerAndAScriptErrorGivesNoPower) {
  UseClientBundle();
  ASSERT_TRUE(Load());
  // 100 troops of power 1 and level 2 (20), 50 troops and level 1 (10).
  const auto power = manager->CalculatePower({Army(1, {Mercenary(1, 2, 5, 100), Mercenary(2, 1, 5, 50)})});
  // The sum is 100 + 20 for the first mercenary and 50 + 10 for the second.
  EXPECT_EQ(power, 180.0);
  // The new stub raises an error for army power and, for player power, packs each unit id and its
  // amount into one number as id * 1000 + amount. A single result thus shows both the key and the
  // value the manager passed in.
  WriteScript("shared", "return { PowerCalculator = { GetPlayerArmiesPower = function() error('bad') end, "
                        "GetPlayerLuaPower = function(c) local n = 0; for k, v in pairs(c.availableUnits) do n = n + k * 1000 + v end; return n end } }");
  // Rewriting the file has no effect on a loaded manager, because its job ends at once while a
  // script is active. Both resets therefore come before the job is run again.
  scripts->Reset();
  manager->ResetScriptingManager();
  ASSERT_TRUE(RunJob());
  // An error inside the script is reported as an empty optional and is not thrown, so the caller
  // can tell "no power known" from a power of 0.
  EXPECT_EQ(manager->CalculatePower({Army(1, {Mercenary(1, 2, 5, 100)})}), std::nullopt);
  // 10 assigned and 5 held units of subtype 3: {3 = 15}.
  playerState->assignedUnits[3] = 10;
  // Assigned and held units of the same id have to be merged into one entry: 10 + 5 = 15 under key
  // 3, and the stub turns that into 3 * 1000 + 15 = 3015. Passing only one of the two groups would
  // give 3010 or 3005.
  playerState->heldUnits.push_back({7, 3, 5});
  EXPECT_EQ(manager->CalculatePlayerPower(), 3015.0);
}

TEST_F(SharedLogic, UnitAssignmentRoundTripsTheMercenaryTables) {
  UseClientBundle();
  ASSERT_TRUE(Load());
  // The mercenary starts with no unit and no troops, so the unit and amount found on the returned
  // one can only come from the script.
  SimMercenary chosen = Mercenary(4, 2, 0, 0);
  chosen.exp = 1234;
  chosen.skills.push_back({9, 2});
  // The second slot is empty, to see what becomes of a gap when the list passes through a Lua
  // table.
  chosen.gearSlots = {SimMercenaryGear{31, 4}, std::nullopt};
  const auto assigned = manager->RequestUnitAssignment(std::vector<SimMercenary>{chosen}, std::map<int32_t, int64_t>{{6, 500}, {7, 90}});
  ASSERT_TRUE(assigned);
  ASSERT_EQ(assigned->size(), 1u);
  const SimMercenary& back = assigned->front();
  // Unit 6 is assigned from the two on offer, 500 of unit 6 and 90 of unit 7. The mercenary's own
  // limit then cuts the 500 down to 200.
  EXPECT_EQ(back.unit.unitId, 6);
  EXPECT_EQ(back.unit.amount, 200);  // the limit of a level-2 mercenary
  EXPECT_EQ(back.mercenaryId, 4);
  // Experience, skills and gear play no part in what is checked of the assignment; they are here
  // to show that the conversion to Lua and back does not lose them.
  EXPECT_EQ(back.exp, 1234);
  EXPECT_EQ(back.skills.size(), 1u);
  // Two slots went in and one came back: the empty slot at the end has no entry in the result.
  // Code that uses the returned list must not expect it to have the length of the list it sent.
  ASSERT_EQ(back.gearSlots.size(), 1u);
  EXPECT_EQ(back.gearSlots[0]->gearId, 31);
}

TEST_F(SharedLogic, CombatJsonHoldsPlainDataOnlyAndParsesWithNlohmann) {
  UseClientBundle();
  ASSERT_TRUE(Load());
  auto optional = std::make_shared<library::ValueDictionary>();
  (*optional)["marchless"] = library::Value(int32_t{1});
  const auto text =
      manager->CreateCombatJSON({Army(11, {Mercenary(1, 1, 5, 10)})}, {Army(22, {Mercenary(2, 1, 5, 10)})}, 77, optional);
  ASSERT_TRUE(text);
  // The parser throws on malformed text, which fails the test, so this line alone already proves
  // that the script wrote valid JSON.
  const nlohmann::json parsed = nlohmann::json::parse(*text);
  std::vector<std::string> keys;
  for (auto it = parsed.begin(); it != parsed.end(); ++it) keys.push_back(it.key());
  std::sort(keys.begin(), keys.end());
  // The whole key set is compared, so anything else from the script's context that slipped into
  // the text would show up as an extra key.
  EXPECT_EQ(keys, (std::vector<std::string>{"attacker", "attackerLeaderId", "battleStart", "defender", "defenseLeaderId",
                                            "optional", "seed"}));
  EXPECT_EQ(parsed["seed"], 77);
  EXPECT_EQ(parsed["battleStart"], nowMs);
  // With one army per side, that army's player is the side's leader, which gives 11 for the
  // attacker and 22 for the defender.
  EXPECT_EQ(parsed["attackerLeaderId"], 11);
  EXPECT_EQ(parsed["defenseLeaderId"], 22);
  EXPECT_EQ(parsed["optional"]["marchless"], 1);
  EXPECT_EQ(parsed["attacker"][0]["mercenaries"][0]["troopCount"], 10);
  EXPECT_EQ(parsed["attacker"][0]["mercenaries"][0]["casualties"], 0);

  // The same text simulated locally gives a report, stored as the latest one.
  int notified = 0;
  // The counter starts here, after the text was made, and follows the shared data that RunCombat
  // writes to. One successful run must raise it by exactly one.
  manager->CombatSharedData()->SubscribeOnDataChanged(
      library::DataContainer<CombatSimSharedData>::Callback([&](std::shared_ptr<CombatSimSharedData>) { ++notified; }));
  auto report = manager->RunCombat(*text);
  ASSERT_TRUE(report);
  // This compares the pointers: the shared data holds the very report that was returned, not an
  // equal one.
  EXPECT_EQ(manager->CombatSharedData()->Data()->combatReport, report);
  EXPECT_EQ(notified, 1);
  const auto& result = report->Result().AsDictionary();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->at("seed").ToDouble(), 77.0);
  // A run from JSON text carries telemetry; a run started from armies and a seed does not, as the
  // determinism test checks.
  EXPECT_TRUE(report->WithTelemetry());
  EXPECT_FALSE(report->StartTimeText().empty());
  // A text the combat module cannot read is a script error: no report, nothing stored or notified.
  EXPECT_EQ(manager->RunCombat(std::string("{broken")), nullptr);
  // The failed run leaves the last good report in place and sends no notification, so listeners
  // are not told of a combat that did not happen.
  EXPECT_EQ(manager->CombatSharedData()->Data()->combatReport, report);
  EXPECT_EQ(notified, 1);
}

// A mercenary's skills show in the combat log after the strikes: one action per skill the game
// data knows, in skill id order, on the other side's first mercenary, with the skill's first
// effect, its level and 10 damage per level; a skill the data does not know shows nothing.
TEST_F(SharedLogic, ACombatLogShowsEveryKnownSkillOfAMercenaryAsAnActionOnTheFirstFoe) {
  data::SkillDataRoot skillRows;
  // The skills are entered with id 12 before id 7, and the caster lists them in that order too.
  // The expected result has 7 first, so neither order of entry can pass for the id order.
  for (const auto& [id, name, effect] : {std::tuple<int32_t, const char*, const char*>{12, "Charge", "Stun"},
                                         std::tuple<int32_t, const char*, const char*>{7, "Jolt", "Shock"}}) {
    data::SkillData skill;
    skill.Id = id;
    skill.Reference = name;
    skill.effects = std::vector<std::string>{effect};
    skillRows.skillsById.insert_or_assign(id, skill);
    // An empty effect row is enough; it only has to exist under the name the skill refers to.
    skillRows.effectsByName.insert_or_assign(effect, data::EffectData{});
  }
  gameData->skills = std::make_shared<const SkillGameData>(std::move(skillRows));
  UseClientBundle();
  ASSERT_TRUE(Load());
  SimMercenary caster = Mercenary(1, 3, 5, 80);
  // Skill 99 has no row in the game data and must leave no trace in the log. The pairs are skill
  // id and level.
  caster.skills = {{12, 2}, {99, 1}, {7, 3}};
  // The defender brings two mercenaries so that "the first foe" means something: an action has to
  // name mercenary 2 and not 3. None of the defenders has skills, so the attacker is the only
  // source of actions.
  const auto report = manager->RunCombat({Army(1, {caster})}, {Army(2, {Mercenary(2, 3, 5, 80), Mercenary(3, 1, 5, 10)})}, 5);
  ASSERT_TRUE(report);
  const auto& log = report->Result().AsDictionary()->at("log").AsList();
  ASSERT_TRUE(log);
  std::vector<std::string> actions;
  size_t lastAttack = 0;
  for (size_t i = 0; i < log->size(); ++i) {
    const auto& entry = (*log)[i].AsDictionary();
    const std::string type = entry->at("logType").ToDisplayString();
    if (type == "Attack") lastAttack = i;
    if (type != "Action") continue;
    EXPECT_GT(i, lastAttack) << "after the strikes";
    const auto& context = entry->at("context").AsDictionary();
    ASSERT_TRUE(context);
    // Each action is folded into one line of text, which keeps the final comparison to a list of
    // strings and shows a wrong field directly in the failure message.
    actions.push_back(fmt::format("{} {} level {} value {} by {} on {}", entry->at("eventName").ToDisplayString(),
                                  context->at("effectName").ToDisplayString(), context->at("level").ToDisplayString(),
                                  entry->at("value").ToDisplayString(),
                                  entry->at("source").AsDictionary()->at("mercenary").AsDictionary()->at("id").ToDisplayString(),
                                  entry->at("target").AsDictionary()->at("mercenary").AsDictionary()->at("id").ToDisplayString()));
  }
  // Jolt is skill 7 at level 3, so its value is 3 * 10 = 30; Charge is skill 12 at level 2 and
  // gives 20. Both come from mercenary 1 and hit mercenary 2.
  EXPECT_EQ(actions, (std::vector<std::string>{"Jolt Shock level 3 value 30 by 1 on 2", "Charge Stun level 2 value 20 by 1 on 2"}));
}

TEST_F(SharedLogic, CombatIsDeterministicAndRandomCombatGetsATile) {
  UseClientBundle();
  ASSERT_TRUE(Load());
  const auto attackers = std::vector<SimPlayerArmy>{Army(1, {Mercenary(1, 3, 5, 80)})};
  const auto defenders = std::vector<SimPlayerArmy>{Army(2, {Mercenary(2, 3, 5, 80)})};
  // The two sides are equal in level, unit and troop count, so the outcome does not rest on an
  // obvious advantage. Both runs get the same armies and the same seed, and their victors are
  // compared.
  auto first = manager->RunCombat(attackers, defenders, 5);
  auto second = manager->RunCombat(attackers, defenders, 5);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Result().AsDictionary()->at("victor"), second->Result().AsDictionary()->at("victor"));
  EXPECT_FALSE(first->WithTelemetry());
  auto random = manager->RunRandomCombat();
  ASSERT_TRUE(random);
  // A random combat is not given a place by the caller, so the report has to carry a tile of its
  // own; only its x of 0 is checked.
  const auto& tile = random->Result().AsDictionary()->at("tileCoord").AsDictionary();
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->at("x").ToDouble(), 0.0);
  auto preset = manager->RunPresetCombat("ScoutParty", "Garrison", 3);
  ASSERT_TRUE(preset);
  // An unknown preset name gives a null report, while a side without armies, in the next check, is
  // a mistake of the caller and throws.
  EXPECT_EQ(manager->RunPresetCombat("ScoutParty", "Nobody", 3), nullptr);
  EXPECT_THROW(manager->RunCombat({}, defenders, 1), std::invalid_argument);
}

TEST_F(SharedLogic, TheCombatSubsystemsFactoryBuildsTheReport) {
  UseClientBundle();
  ASSERT_TRUE(Load());
  // Adds nothing to its base. It exists so that the cast further down can tell an object made by
  // the factory from an ordinary report.
  class FullReport final : public SimCombatReport {
   public:
    using SimCombatReport::SimCombatReport;
  };
  int built = 0;
  // The factory is static, and the lambda holds a reference to the local counter, so it is removed
  // straight after the one combat and before any check. It gets the report as the raw Lua table,
  // in which the victor is a number.
  SimCombatReport::SetFactory([&](const lua::LuaRef& pLuaReport, const SimCombatReport::Inputs& pInputs) {
    ++built;
    EXPECT_TRUE(pLuaReport.RawGet("victor").IsNumber());
    // An empty value is passed on deliberately: the content of the report does not matter here,
    // only who created it.
    return std::make_shared<FullReport>(library::Value(), pInputs);
  });
  auto report = manager->RunPresetCombat("ScoutParty", "Garrison", 1);
  SimCombatReport::SetFactory(nullptr);
  EXPECT_EQ(built, 1);
  EXPECT_NE(std::dynamic_pointer_cast<FullReport>(report), nullptr);
  // The object from the factory is also the one stored in the shared data, so code that listens
  // there receives the richer type as well.
  EXPECT_EQ(manager->CombatSharedData()->Data()->combatReport, report);
}

TEST_F(SharedLogic, JsonHelpersAndIdleMarch) {
  UseClientBundle();
  ASSERT_TRUE(Load());
  library::ValueDictionary params;
  // Only the seed is given; the script has to fill in whatever else the combat needs.
  params["seed"] = library::Value(int32_t{4});
  const auto json = manager->RunCombatAndGetJson(params);
  ASSERT_TRUE(json);
  ASSERT_GE(json->size(), 2u);
  EXPECT_EQ(json->front(), '"');
  EXPECT_EQ(json->back(), '"');
  // The answer is JSON text inside one pair of quotes, and the inner text is not escaped, so
  // cutting off the first and last character leaves JSON that parses. The size check above must
  // come first, as front, back and size() - 2 rely on at least two characters.
  EXPECT_TRUE(nlohmann::json::accept(json->substr(1, json->size() - 2)));
  EXPECT_EQ(manager->FromJSON("[1,2,3]").Length(), 3);
  const auto rewards = manager->GetIdleMarchRewards(7200);
  ASSERT_TRUE(rewards);
  // Each row is type, id and amount, and the comparison covers the order of the rows too: for 7200
  // it is 1200 of id 1, followed by 2 of id 2.
  EXPECT_EQ(*rewards, (std::vector<data::Obtainable>{{1, 1, 1200}, {1, 2, 2}}));
}

// A draw of the probability host object takes its numbers from the generator the script hands
// it: the tree of two equal leaves picks "b" exactly when the generator's Range(0, 2) gives 2,
// which a second generator of the same seed tells independently.
TEST_F(SharedLogic, TheProbabilityHostObjectDrawsWithTheScriptsGenerator) {
  UseClientBundle();
  data::ProbabilityTreeDataStorage storage;
  // The tree map is optional in the storage and has to be created before the insert below can use
  // it.
  storage.Trees.emplace();
  storage.Trees->insert_or_assign("tree", Branch("root", 1, 1, false, {Leaf("a", 1), Leaf("b", 1)}));
  gameData->probability = std::make_shared<const ProbabilityTreeGameData>(std::move(storage));
  ASSERT_TRUE(Load());
  // Makes the context reachable for the snippets run below, which share this script's globals.
  manager->GetActiveScript()->Globals().RawSet("ctx", manager->CreateDefaultContext());
  // The generator is made once and passed to all 24 draws, so each draw continues the sequence
  // where the last one stopped. The results are joined into text, as "1,2,...", to compare them in
  // one step.
  const lua::LuaRef drawn = Lua(R"(
    local r = ctx.Random.NewRandom(42)
    local t = {}
    for i = 1, 24 do t[i] = ctx.Probability.GetObtainableResults('tree', 7, nil, r)[1].subType end
    return table.concat(t, ',')
  )");
  // This repeats the sequence without the probability object, taking one Range per draw. If a draw
  // used up more or fewer than one number, the two lists would soon drift apart. Range includes
  // both ends, so 0, 1 and 2 can occur, and only 2 stands for leaf "b".
  const lua::LuaRef expected = Lua(R"(
    local g = ctx.Random.NewRandom(42)
    local t = {}
    for i = 1, 24 do t[i] = g.Range(0, 2) == 2 and 2 or 1 end
    return table.concat(t, ',')
  )");
  // The fatal check guards the dereferences below. It also keeps two missing texts from passing as
  // equal in the next line.
  ASSERT_TRUE(drawn.AsString());
  EXPECT_EQ(drawn.AsString(), expected.AsString());
  EXPECT_NE(drawn.AsString()->find('1'), std::string::npos);
  EXPECT_NE(drawn.AsString()->find('2'), std::string::npos) << "both leaves are drawn in 24 draws";
  // Without a generator the draw still works. Which leaf it picks is then not known, so only the
  // amount is checked: the 7 that was asked for.
  EXPECT_EQ(Lua("return ctx.Probability.GetObtainableResults('tree', 7, nil, nil)[1].amount").ToDisplayText(), "7");
  // An empty name, a number in place of a name and an unknown tree all give an empty table. The
  // length operator would raise an error on nil, so these checks would fail if nil came back.
  EXPECT_EQ(Lua("return #ctx.Probability.GetObtainableResults('', 7, nil, nil)").ToDisplayText(), "0");
  EXPECT_EQ(Lua("return #ctx.Probability.GetObtainableResults(12, 7, nil, nil)").ToDisplayText(), "0");
  EXPECT_EQ(Lua("return #ctx.Probability.GetObtainableResults('no tree', 7, nil, nil)").ToDisplayText(), "0");
}

// The sample world's unit and idle-time rows: "AnyTroop" (UnitAmount, no sub type, at least 1)
// counts every unit the player holds, a unit id counts that unit; "IdleTime1h" (at least 3600)
// reads the seconds the reward tier draw sets as the context's Value.
TEST_F(SharedLogic, OurConditionSystemReadsUnitAmountsAndIdleTime) {
  UseClientBundle();
  gameData->conditions["AnyTroop"] = ConditionSet("UnitAmount", "", "GreaterThanOrEqual", 1);
  gameData->conditions["Pikes40"] = ConditionSet("UnitAmount", "3", "GreaterThanOrEqual", 40);
  gameData->conditions["IdleTime1h"] = ConditionSet("IdleTime", "", "GreaterThanOrEqual", 3600);
  ASSERT_TRUE(Load());
  std::vector<std::string> printed;
  lua::LuaInterpreter::SetPrintHandler([&](const std::string& pLine) { printed.push_back(pLine); });
  EXPECT_FALSE(manager->EvaluateCondition("AnyTroop"));
  EXPECT_FALSE(manager->EvaluateCondition("Pikes40"));
  // The player holds 30 of unit 3 and 15 of unit 8, 45 in all. That total would reach the 40 of
  // "Pikes40", so the false expected below shows that unit 8 is not added in.
  playerState->heldUnits = {{7, 3, 30}, {7, 8, 15}};
  playerState->amounts[{7, 3}] = 30;
  EXPECT_TRUE(manager->EvaluateCondition("AnyTroop"));
  EXPECT_FALSE(manager->EvaluateCondition("Pikes40")) << "only the unit of the sub type counts";
  // Only the amount entry changes, while the held list still says 30. A condition with a sub type
  // therefore follows the amount look-up and not the list of held units.
  playerState->amounts[{7, 3}] = 45;
  EXPECT_TRUE(manager->EvaluateCondition("Pikes40"));
  // A context without seconds fails the condition quietly; the empty print list at the end also
  // covers this call.
  EXPECT_FALSE(manager->EvaluateCondition("IdleTime1h")) << "no seconds in the context";
  // The two values lie on either side of the 3600 threshold. The second argument of
  // EvaluateCondition supplies them, as the default context has no Value.
  for (const auto& [seconds, holds] : std::vector<std::pair<int, bool>>{{3599, false}, {3601, true}}) {
    const lua::LuaRef context = Lua("return { Value = " + std::to_string(seconds) + " }");
    EXPECT_EQ(manager->EvaluateCondition("IdleTime1h", context), holds) << seconds;
  }
  EXPECT_TRUE(printed.empty()) << printed.front();
  lua::LuaInterpreter::SetPrintHandler(nullptr);
}

// The gear, mercenary, skill and slot groups answer their present rows with the row tables.
TEST_F(SharedLogic, TheGearMercenarySkillAndSlotGroupsAnswerPresentRows) {
  UseClientBundle();
  data::GearGameDataStorage gearRows;
  auto helmet = std::make_shared<data::GearData>();
  helmet->Id = 31;
  helmet->Reference = "IronHelmet";
  helmet->Rarity = 2;
  helmet->GearSlot = "Head";
  helmet->GearSlotId = 1;
  gearRows.gear.push_back(helmet);
  gameData->gear = std::make_shared<const GearGameData>(std::move(gearRows));
  data::MercenariesData heroRows;
  data::MercenaryData knight;
  knight.Id = 4;
  knight.Reference = "Knight";
  // Level data is stored under this progression id and not under the mercenary's own id. A look-up
  // for mercenary 4 goes to progression 9 first and then to the level, so level 1 gives 250
  // troops.
  knight.ProgressionId = 9;
  heroRows.mercenaries.push_back(knight);
  data::MercenaryLevelData first;
  first.expForNextLevel = 100;
  first.troopLimit = 250;
  data::MercenaryLevelData second;
  second.troopLimit = 400;
  // Levels 1 and 2 exist, which makes 2 the maximum level and lets the request for level 3 below
  // answer nil.
  heroRows.levelDataByProgressionId.insert_or_assign(9, data::Map<int32_t, std::optional<data::MercenaryLevelData>>{{1, first}, {2, second}});
  gameData->mercenaries = std::make_shared<const MercenariesGameData>(std::move(heroRows));
  data::SkillDataRoot skillRows;
  data::SkillData charge;
  charge.Id = 12;
  charge.Reference = "Charge";
  charge.effects = std::vector<std::string>{"Stun"};
  skillRows.skillsById.insert_or_assign(12, charge);
  data::EffectData stun;
  stun.ActionEvent = "OnHit";
  stun.RemoveEventCount = 2;
  skillRows.effectsByName.insert_or_assign("Stun", stun);
  gameData->skills = std::make_shared<const SkillGameData>(std::move(skillRows));
  data::SlotGameDataStorage slotRows;
  // The fields are the slot's id and type; the second slot is the one read below, as "102:6".
  slotRows.slots = std::vector<std::optional<data::SlotData>>{data::SlotData{101, 5, std::nullopt},
                                                              data::SlotData{102, 6, std::nullopt}};
  gameData->slots = std::make_shared<const SlotGameData>(std::move(slotRows));
  ASSERT_TRUE(Load());
  manager->GetActiveScript()->Globals().RawSet("ctx", manager->CreateDefaultContext());
  // Every answer is compared as display text, in which an absent row shows as "nil". For each
  // group except the slots and the mercenary's own row, one id or name that is not in the data is
  // asked for as well.
  const std::pair<const char*, const char*> cases[] = {
      {"ctx.GameData.Gear.GetGearFromId(31).reference", "IronHelmet"},
      {"ctx.GameData.Gear.GetGearFromId(31).gearSlot .. ctx.GameData.Gear.GetGearFromId(31).rarity", "Head2"},
      {"ctx.GameData.Gear.GetGearFromId(32)", "nil"},
      {"ctx.GameData.Mercenaries.GetMercenaryFromId(4).reference", "Knight"},
      {"ctx.GameData.Mercenaries.GetMercenaryFromId(4).progressionId", "9"},
      {"ctx.GameData.Mercenaries.GetLevelDataForMercenary(4, 1).troopLimit", "250"},
      {"ctx.GameData.Mercenaries.GetLevelDataForMercenary(4, 1).expForNextLevel", "100"},
      {"ctx.GameData.Mercenaries.GetLevelDataForMercenary(4, 3)", "nil"},
      {"ctx.GameData.Mercenaries.GetMaximumLevelForMercenary(4)", "2"},
      {"ctx.GameData.Skills.GetSkillFromId(12).reference", "Charge"},
      {"ctx.GameData.Skills.GetEffectFromName('Stun').actionEvent", "OnHit"},
      {"ctx.GameData.Skills.GetEffectFromName('Stun').removeEventCount", "2"},
      {"ctx.GameData.Skills.GetEffectFromName('Daze')", "nil"},
      {"#ctx.GameData.BuildingSlot.GetAllSlots()", "2"},
      {"ctx.GameData.BuildingSlot.GetAllSlots()[2].id .. ':' .. ctx.GameData.BuildingSlot.GetAllSlots()[2].type", "102:6"},
  };
  for (const auto& [expression, expected] : cases) {
    EXPECT_EQ(Lua(std::string("return ") + expression).ToDisplayText(), expected) << expression;
  }
}

// The building look-ups answer the building table ("type", "quantity", "debugName", "moveable",
// "slotType") and the level table of a type and level; nil where the row is absent.
TEST_F(SharedLogic, TheBuildingGroupAnswersBuildingAndLevelTables) {
  UseClientBundle();
  data::BuildingDataStorage storage;
  data::BuildingData farm;
  farm.Type = 301;
  farm.Quantity = 4;
  farm.DebugName = "Farm";
  farm.Moveable = true;
  farm.SlotType = 6;
  data::BuildingLevelData two;
  two.LevelID = 2;
  two.Power = 35;
  two.DestructionSeconds = 12;
  // Optional parts of the level are filled with one entry each, so the cases below can follow
  // every nested table down to a value.
  two.boosts = std::vector<data::Boost>{data::Boost(88, 0, 0.1F)};
  two.cooldownByGiftTree = data::Map<std::string, int32_t>{{"FarmGift", 60}};
  data::BuildingUpgradeRequirement upgrade;
  upgrade.Duration = 90;
  upgrade.costs = std::vector<data::Obtainable>{{1, 2, 500}};
  two.RequirementToUpgrade = upgrade;
  // The only level present is 2. Asking for level 3 of this building and for level 2 of the
  // missing building 302 are thus two different ways to find no row, and both must answer nil.
  farm.dataByLevel = data::Map<int32_t, std::optional<data::BuildingLevelData>>{{2, two}};
  storage.buildings = std::vector<data::BuildingData>{farm};
  gameData->buildings = std::make_shared<BuildingGameData>(storage);
  ASSERT_TRUE(Load());
  manager->GetActiveScript()->Globals().RawSet("ctx", manager->CreateDefaultContext());
  // A pattern for both look-ups: the text replaces "%s", and the chunk joins five fields into one
  // line. Using the same fields proves that the look-up by reference and the one by id answer with
  // the same table.
  const std::string fields = "local b = %s; return b.type .. ',' .. b.quantity .. ',' .. b.debugName .. ',' .. "
                             "tostring(b.moveable) .. ',' .. b.slotType";
  for (const char* lookUp : {"ctx.GameData.Building.GetBuildingByReference('Farm')", "ctx.GameData.Building.GetBuildingById(301)"}) {
    std::string source = fields;
    source.replace(source.find("%s"), 2, lookUp);
    EXPECT_EQ(Lua(source).ToDisplayText(), "301,4,Farm,true,6") << lookUp;
  }
  const std::pair<const char*, const char*> cases[] = {
      {"ctx.GameData.Building.GetBuildingByReference('Mill')", "nil"},
      {"ctx.GameData.Building.GetBuildingById(302)", "nil"},
      {"ctx.GameData.Building.GetBuildingLevelData(301, 2).power", "35"},
      {"ctx.GameData.Building.GetBuildingLevelData(301, 2).destructionSeconds", "12"},
      {"ctx.GameData.Building.GetBuildingLevelData(301, 2).boosts[1].id", "88"},
      {"ctx.GameData.Building.GetBuildingLevelData(301, 2).cooldownByGiftTree.FarmGift", "60"},
      {"ctx.GameData.Building.GetBuildingLevelData(301, 2).requirementToUpgrade.duration", "90"},
      {"ctx.GameData.Building.GetBuildingLevelData(301, 2).requirementToUpgrade.costs[1].amount", "500"},
      {"ctx.GameData.Building.GetBuildingLevelData(301, 3)", "nil"},
      {"ctx.GameData.Building.GetBuildingLevelData(302, 2)", "nil"},
  };
  for (const auto& [expression, expected] : cases) {
    EXPECT_EQ(Lua(std::string("return ") + expression).ToDisplayText(), expected) << expression;
  }
}

// The unit, player-variable and calendar groups read the game data's tables (a calendar by the
// device clock); the mercenary look-ups of an id the game data lacks are the caller's error.
TEST_F(SharedLogic, TheGameDataGroupsReadTheUnitAndVariableTables) {
  UseClientBundle();
  data::UnitGameDataStorage unitRows;
  unitRows.units.emplace();
  for (const auto& [id, name] : std::vector<std::pair<int32_t, std::string>>{{3, "Pikes"}, {8, "Bows"}}) {
    data::UnitData unit;
    unit.UnitId = id;
    unit.Name = name;
    unitRows.units->push_back(unit);
  }
  gameData->units = std::make_shared<const UnitGameData>(std::move(unitRows));
  data::GameVariablesDataStorage variableRows;
  // The variable's number is 17. The cases below also ask for "Other", which is not in the table:
  // the answer is still a table that carries the asked name, with an id that is not 17.
  variableRows.PlayerVariableByName.insert_or_assign("Cap", data::PlayerVariable("Cap", 17, nullptr));
  gameData->variables = std::make_shared<const GameVariablesGameData>(std::move(variableRows));
  // Calendars on the device clock: one running since an hour ago for a day, one starting in a day.
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
  data::CalendarGameDataStorage calendarRows;
  // The start is given in milliseconds and the length in seconds. This calendar began 3,600
  // seconds ago and lasts 86,400, so about 82,800 seconds remain and the test cannot outlast it.
  calendarRows.calendars.push_back(data::CalendarData::FromSeconds("running", now - 3600 * 1000, 86400, 1, 0));
  // The start lies a full day ahead, so the calendar is known but not running and must read false.
  // A name that is not in the table reads nil instead.
  calendarRows.calendars.push_back(data::CalendarData::FromSeconds("later", now + 86400 * 1000, 3600, 1, 0));
  gameData->calendars = std::make_shared<const CalendarGameData>(std::move(calendarRows));
  ASSERT_TRUE(Load());
  manager->GetActiveScript()->Globals().RawSet("ctx", manager->CreateDefaultContext());
  struct Case {
    const char* expression;
    const char* expected;
  };
  // Gear, mercenaries, slots and skills get no rows in this test, so their cases show what an
  // unfilled group answers: nil for a single row and an empty table for the list of slots. A
  // calendar asked for by number gives nil and no error.
  const Case cases[] = {
      {"ctx.GameData.Unit.GetUnitData(8).name", "Bows"},
      {"ctx.GameData.Unit.GetUnitData(4)", "nil"},
      {"#ctx.GameData.Unit.GetDataList()", "2"},
      {"ctx.GameData.Unit.GetDataList()[1].unitId .. ',' .. ctx.GameData.Unit.GetDataList()[2].unitId", "3,8"},
      {"ctx.GameData.PlayerVariables.GetNumber('Cap').id", "17"},
      {"ctx.GameData.PlayerVariables.GetNumber('Other').name", "Other"},
      {"ctx.GameData.PlayerVariables.GetNumber('Other').id ~= 17", "true"},
      {"ctx.GameData.Mercenaries.GetMercenaryFromId(4)", "nil"},
      {"ctx.GameData.Gear.GetGearFromId(4)", "nil"},
      {"#ctx.GameData.BuildingSlot.GetAllSlots()", "0"},
      {"ctx.GameData.Skills.GetSkillFromId(4)", "nil"},
      {"ctx.GameData.Calendar.IsActive('spring')", "nil"},
      {"ctx.GameData.Calendar.IsActive('running')", "true"},
      {"ctx.GameData.Calendar.IsActive('later')", "false"},
      {"ctx.GameData.Calendar.IsActive(5)", "nil"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lua(std::string("return ") + c.expression).ToDisplayText(), c.expected) << c.expression;
  }
  // For an id without a mercenary, the row look-up above answers nil but the level look-up throws
  // in C++. A missing level of a known mercenary is nil again, so scripts have to check the
  // mercenary before they ask for its level.
  EXPECT_THROW(Lua("return ctx.GameData.Mercenaries.GetLevelDataForMercenary(4, 1)"), std::out_of_range);
}

// The player's mercenaries reach the scripts as the inner mercenary tables, in the state's order,
// without the troop keys of the list form.
TEST_F(SharedLogic, ThePlayersMercenariesAreTheInnerMercenaryTables) {
  UseClientBundle();
  ASSERT_TRUE(Load());
  manager->GetActiveScript()->Globals().RawSet("ctx", manager->CreateDefaultContext());
  // The same context is used before and after the list is filled, which shows that getMercenaries
  // reads the state at each call.
  EXPECT_EQ(Lua("return #ctx.PlayerData.getMercenaries()").ToDisplayText(), "0");
  playerState->mercenaries = {Mercenary(9, 3, 5, 100), Mercenary(4, 1, 5, 50)};
  playerState->mercenaries[0].exp = 250;
  // The text is the count, then id, level and experience of the first entry, then the id of the
  // second. Mercenary 9 comes before 4, so the list is not sorted by id. The closing nil is the
  // troop count, which is absent although 100 troops were set.
  EXPECT_EQ(Lua("local m = ctx.PlayerData.getMercenaries(); return #m .. ':' .. m[1].id .. ',' .. m[1].level .. ',' .. "
                "math.floor(m[1].xp) .. ':' .. m[2].id .. ':' .. tostring(m[1].troopCount)")
                .ToDisplayText(),
            "2:9,3,250:4:nil");
}

// A gear piece the player owns, as the gear record holds it.
class OwnedPiece final : public IGearData {
 public:
  // The order is gear id, unique id, level, experience and owner. An owner of 0 means that nobody
  // wears the piece, and the scripts then see no "assignee" key.
  OwnedPiece(int32_t pGearId, int64_t pUniqueId, int32_t pLevel, int64_t pExperience, int64_t pOwner)
      : gearId(pGearId), uniqueId(pUniqueId), level(pLevel), experience(pExperience), owner(pOwner) {}
  int32_t GearId() const override { return gearId; }
  int64_t UniqueId() const override { return uniqueId; }
  int32_t Level() const override { return level; }
  int64_t OwnerId() const override { return owner; }
  int64_t Experience() const override { return experience; }

 private:
  int32_t gearId;
  int64_t uniqueId;
  int32_t level;
  int64_t experience;
  int64_t owner;
};

// The owned gear tables: a worn piece names its wearer, a piece in the store has no "assignee";
// 64-bit unique ids and experience arrive whole.
TEST_F(SharedLogic, ThePlayersGearIsTheOwnedGearTables) {
  UseClientBundle();
  ASSERT_TRUE(Load());
  manager->GetActiveScript()->Globals().RawSet("ctx", manager->CreateDefaultContext());
  EXPECT_EQ(Lua("return #ctx.PlayerData.getGear()").ToDisplayText(), "0");
  // The first unique id lies just under 2 to the power of 53, the limit up to which a double holds
  // every whole number. It would be damaged by a 32-bit or single-precision step on the way, but
  // Lua's number type can carry it exactly.
  playerState->gear = {std::make_shared<OwnedPiece>(31, 9007199254740000, 4, 1200, 9),
                       std::make_shared<OwnedPiece>(32, 77, 1, 0, 0)};
  // The "%.0f" format writes the large unique id in full, without an exponent. The floor calls
  // drop a possible fraction part from the printed numbers.
  EXPECT_EQ(Lua("local g = ctx.PlayerData.getGear(); return #g .. ':' .. g[1].id .. ',' .. "
                "string.format('%.0f', g[1].uid) .. ',' .. g[1].level .. ',' .. math.floor(g[1].xp) .. ',' .. "
                "math.floor(g[1].assignee) .. ':' .. g[2].id .. ',' .. tostring(g[2].assignee)")
                .ToDisplayText(),
            "2:31,9007199254740000,4,1200,9:32,nil");
}

// The squad save reaches the scripts as the blob "PlayerSquadsContainer", wrapped as
// {_data = {squadsData = ...}}; an icon of 0 leaves "SquadRepresentation" out. The idle-march
// choice is the blob "IdleMarch", {_data = {choice, isIdle}}, "isIdle" only while the march is
// out. Every other key, and a record not there yet, reads nil.
TEST_F(SharedLogic, TheSquadSaveAndTheIdleMarchAreTheBlobsTheScriptsRead) {
  UseClientBundle();
  ASSERT_TRUE(Load());
  manager->GetActiveScript()->Globals().RawSet("ctx", manager->CreateDefaultContext());
  // Neither record is set yet, and both read nil; a script has to test the blob before it goes
  // into _data.
  EXPECT_EQ(Lua("return ctx.PlayerData.GetBlobData('PlayerSquadsContainer')").ToDisplayText(), "nil");
  EXPECT_EQ(Lua("return ctx.PlayerData.GetBlobData('IdleMarch')").ToDisplayText(), "nil");
  playerState->idleMarch = ISharedPlayerState::IdleMarchChoice{"Gold_Tree", false};
  EXPECT_EQ(Lua("local b = ctx.PlayerData.GetBlobData('IdleMarch'); return b._data.choice .. ',' .. tostring(b._data.isIdle)")
                .ToDisplayText(),
            "Gold_Tree,nil");
  // The flag is now present as true. While it was false the key was missing altogether, so scripts
  // must treat nil as "not out".
  playerState->idleMarch->isIdle = true;
  EXPECT_EQ(Lua("local b = ctx.PlayerData.GetBlobData('IdleMarch'); return b._data.choice .. ',' .. tostring(b._data.isIdle)")
                .ToDisplayText(),
            "Gold_Tree,true");
  // An empty choice counts as no record: the blob reads nil even though the optional is still
  // filled and its flag is still true.
  playerState->idleMarch->choice.clear();
  EXPECT_EQ(Lua("return ctx.PlayerData.GetBlobData('IdleMarch')").ToDisplayText(), "nil");
  ISharedPlayerState::SquadSave first;
  first.id = 2;
  first.memberIds = {9, 4};
  // Positions without members are included on purpose. They must reach the script as empty tables,
  // because taking the length of a missing one would raise an error.
  first.positions = {{"Front", {9}}, {"Middle", {}}, {"Rear", {4}}, {"Any", {}}};
  first.icon = 1089638453;
  first.power = 12.5;
  // This is more than a signed 32-bit number can hold, so it shows that the capacity stays wide
  // all the way into the script.
  first.capacity = 3000000000;
  ISharedPlayerState::SquadSave second;
  // Only the id is set here. The icon keeps its default, and the case on the second squad expects
  // no "SquadRepresentation" for it.
  second.id = 5;
  playerState->squads = std::vector<ISharedPlayerState::SquadSave>{first, second};
  struct Case {
    const char* expression;
    const char* expected;
  };
  // Lua lists start at 1, so squadsData[1] is the squad with id 2, and memberIDs[2] is the second
  // member, 4. The last two cases use a key that merely begins like a known one and a key that is
  // a number; both give nil.
  const Case cases[] = {
      {"#ctx.PlayerData.GetBlobData('PlayerSquadsContainer')._data.squadsData", "2"},
      {"ctx.PlayerData.GetBlobData('PlayerSquadsContainer')._data.squadsData[1].iD", "2"},
      {"string.format('%.0f', ctx.PlayerData.GetBlobData('PlayerSquadsContainer')._data.squadsData[1].capacity)",
       "3000000000"},
      {"ctx.PlayerData.GetBlobData('PlayerSquadsContainer')._data.squadsData[1].power", "12.5"},
      {"math.floor(ctx.PlayerData.GetBlobData('PlayerSquadsContainer')._data.squadsData[1].SquadRepresentation)",
       "1089638453"},
      {"ctx.PlayerData.GetBlobData('PlayerSquadsContainer')._data.squadsData[1].positionsWithMercs.Rear[1]", "4"},
      {"#ctx.PlayerData.GetBlobData('PlayerSquadsContainer')._data.squadsData[1].positionsWithMercs.Middle", "0"},
      {"ctx.PlayerData.GetBlobData('PlayerSquadsContainer')._data.squadsData[1].memberIDs[2]", "4"},
      {"ctx.PlayerData.GetBlobData('PlayerSquadsContainer')._data.squadsData[2].SquadRepresentation", "nil"},
      {"ctx.PlayerData.GetBlobData('IdleMarchChoice')", "nil"},
      {"ctx.PlayerData.GetBlobData(7)", "nil"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lua(std::string("return ") + c.expression).ToDisplayText(), c.expected) << c.expression;
  }
}

TEST_F(SharedLogic, TheRandomHostObjectFollowsTheCoreGenerator) {
  UseClientBundle();
  ASSERT_TRUE(Load());
  const lua::LuaRef context = manager->CreateDefaultContext();
  manager->GetActiveScript()->Globals().RawSet("ctx", context);
  // Golden sequences of the generator (seed 42: NextInt(10); 2026: Range(3, 5)).
  const lua::LuaRef ints = Lua("local r = ctx.Random.NewRandom(42); local t = {}; for i = 1, 10 do t[i] = r:NextInt(10) end; return table.concat(t, ',')");
  // The sequences are fixed because shared results depend on them: the same seed has to give the
  // same numbers in every build. A change to the generator shows up here first.
  EXPECT_EQ(ints.AsString(), std::string("0,3,8,4,0,5,5,8,9,3"));
  const lua::LuaRef range = Lua("local r = ctx.Random.NewRandom(2026); local t = {}; for i = 1, 8 do t[i] = r.Range(3, 5) end; return table.concat(t, ',')");
  // Both 3 and 5 occur, so Range includes its upper end. NextInt(10) above stays below 10.
  EXPECT_EQ(range.AsString(), std::string("5,4,4,3,3,4,5,4"));
  const lua::LuaRef doubles = Lua("local r = ctx.Random.NewRandom(42); return r:NextDouble()");
  EXPECT_DOUBLE_EQ(*doubles.AsNumber(), 0.7275636800328681);
  const lua::LuaRef words = Lua("local r = ctx.Random.NewRandom(-7); return r:Next(32)");
  EXPECT_EQ(words.AsNumber(), 1155869324.0);
  EXPECT_THROW(Lua("return ctx.Random.NewRandom(1):NextInt(0)"), std::exception);
  // The core step takes 1 to 32 bits; a script asking for more or fewer gets an error.
  for (const char* bits : {"0", "33", "49", "-5", "1e12"}) {
    // Anything outside 1 to 32 is refused, including a negative count and one far beyond the
    // integer range. The text is pasted into the chunk as written, so Lua itself reads the number.
    EXPECT_THROW(Lua(std::string("return ctx.Random.NewRandom(1):Next(") + bits + ")"), std::exception) << bits;
  }
  // The refused call leaves the sequence where it was.
  Lua("refused = ctx.Random.NewRandom(-7); return 0");
  EXPECT_THROW(Lua("return refused:Next(40)"), std::exception);
  // This is the value that a fresh generator of seed -7 gave above as its first draw. The bit
  // count is therefore checked before the state moves on.
  EXPECT_EQ(Lua("return refused:Next(32)").AsNumber(), 1155869324.0);
}

TEST_F(SharedLogic, HostObjectsAnswerAndHostErrorsReachTheCaller) {
  UseClientBundle();
  auto tech = std::make_shared<data::TechData>();
  tech->TechId = 12;
  tech->TechName = "Armor";
  data::TechLevelData level;
  level.LevelId = 1;
  level.Power = 40;
  // The empty condition name does not reach the script: the list has one entry, and "C1" stands at
  // index 1, not 2.
  level.conditions = {"", "C1"};
  tech->Levels = std::vector<data::TechLevelData>{level};
  tech->UnlockBuildingConditions = {{5, 3, 1}};
  // The data is keyed by the id as text, while the scripts ask with the number 12.
  gameData->techs["12"] = tech;
  // Two boosts share id 7 and must be merged into one entry: 10 + 5 = 15 additive, and 0.1 + 0.2 =
  // 0.3 percent. The percentage is compared with three decimals because such sums are not exact in
  // binary.
  playerState->boosts = {{7, 10, 0.1f}, {7, 5, 0.2f}};
  ASSERT_TRUE(Load());
  manager->GetActiveScript()->Globals().RawSet("ctx", manager->CreateDefaultContext());
  struct Case {
    const char* expression;
    const char* expected;
  };
  // Look-ups that find nothing differ in what they answer: a missing tech is nil, but the power of
  // a missing level is 0, and so is the id of an unknown resource. A variable that is not in the
  // data still gives a table with its name.
  const Case cases[] = {
      {"ctx.GameData.Tech.GetTechPowerAtLevel(12, 1)", "40"},
      {"ctx.GameData.Tech.GetTechPowerAtLevel(12, 2)", "0"},
      {"ctx.GameData.Tech.GetTechData(12).levels[1].conditions[1]", "C1"},
      {"#ctx.GameData.Tech.GetTechData(12).levels[1].conditions", "1"},
      {"ctx.GameData.Tech.GetTechData(12).unlockBuildingConditions[1].techId", "5"},
      {"ctx.GameData.Tech.GetTechData(99)", "nil"},
      {"ctx.GameData.GlobalTypeGameData.GetStringHash('a') ~= 0", "true"},
      {"ctx.GameData.GlobalTypeGameData.GetResourceIdFromTypeName('Gold')", "0"},
      {"ctx.GameData.PlayerVariables.GetNumber('Cap').name", "Cap"},
      {"ctx.GameData.Unit.GetUnitData(3)", "nil"},
      {"ctx.PlayerData.getResearchedTechLevel(12)", "0"},
      {"ctx.PlayerData.checkUserResearchedTech(12)", "false"},
      {"ctx.PlayerData.getBoostMap()[7].additive", "15"},
      {"string.format('%.3f', ctx.PlayerData.getBoostMap()[7].percent)", "0.300"},
      {"ctx.PlayerData.getHighestBuildingLevelByType(3)", "0"},
      {"ctx.PlayerData.getCurrentRecommendedNextAction()", ""},
      {"#ctx.Probability.GetObtainableResults(nil, 1, nil, nil)", "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lua(std::string("return ") + c.expression).ToDisplayText(), c.expected) << c.expression;
  }
  // The zero id of the empty text is the host's error, not a script error.
  EXPECT_THROW(Lua("return ctx.GameData.GlobalTypeGameData.GetStringHash('')"), std::invalid_argument);
  // Even pcall does not hold the error back: the C++ exception passes through the script to the
  // caller. A script cannot hide a host error, in contrast to an error it raises itself.
  EXPECT_THROW(Lua("local ok = pcall(ctx.GameData.GlobalTypeGameData.GetStringHash, ''); return ok"),
               std::invalid_argument);
  // The general id look-up throws for the same name "Gold" for which the resource look-up above
  // answered 0.
  EXPECT_THROW(Lua("return ctx.GameData.GlobalTypeGameData.GetIdFromTypeName('Gold')"), std::out_of_range);
  EXPECT_THROW(Lua("return ctx.GameData.Mercenaries.GetMaximumLevelForMercenary(4)"), std::out_of_range);
}

}  // namespace
}  // namespace vyk::quillon::testing
