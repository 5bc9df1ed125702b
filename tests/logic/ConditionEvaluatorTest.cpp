// The condition evaluator against a real shared script whose "ConditionSystem" records what it
// was sent.

#include <gtest/gtest.h>

#include "data/core/BuildingGameData.h"
#include "data/core/TechGameData.h"
#include "logic/conditions/ConditionEvaluator.h"
#include "scripting/shared/SharedConditionScripting.h"
#include "tests/app/NullGameData.h"
#include "tests/scripting/SharedLogicFixture.h"

namespace vyk::quillon {
namespace {

// Records every call as "name{key=value,...}" (host objects left out, keys sorted) in the
// global "log"; answers by the set's name.
constexpr const char* RECORDING_SCRIPT = R"(
  local hosts = { GameData = true, PlayerData = true, Random = true, Probability = true }
  return { ConditionSystem = { evaluate = function(name, context)
    local keys = {}
    for k in pairs(context) do if not hosts[k] then keys[#keys + 1] = k end end
    table.sort(keys)
    local parts = {}
    for _, k in ipairs(keys) do parts[#parts + 1] = k .. "=" .. tostring(context[k]) end
    local seenHosts = (context.GameData ~= nil and context.PlayerData ~= nil and context.Random ~= nil
                       and context.Probability ~= nil) and "" or "!"
    log = (log or "") .. seenHosts .. name .. "{" .. table.concat(parts, ",") .. "}"
    if name == "boom" then error("the script fails") end
    if name == "A" or name == "never" then return false end
    if name == "one" then return 1 end
    if name == "zero" then return 0 end
    if name == "text" then return "true" end
    if name == "level5" then return context.Level == 5 end
    return true
  end } }
)";

// Game data with one building type (3) and one tech (12), whose rows each lead the evaluator to a
// different outcome. Level 5 needs a set that passes only when the context's Level is 5, level 6
// needs a set whose script raises an error, and level 7 has no requirement at all. The condition
// names match those the recording script knows.
class BuildingsAndTechs final : public testing::BuildingAndTechGameData {
 public:
  BuildingsAndTechs() {
    auto buildings = std::make_shared<data::BuildingDataStorage>();
    data::BuildingData hq;
    hq.Type = 3;
    // dataByLevel is an optional and has to be given a map before rows can be inserted through it.
    // The same holds for RequirementToUpgrade and for the tech's Levels.
    hq.dataByLevel.emplace();
    data::BuildingLevelData five;
    five.LevelID = 5;
    five.RequirementToUpgrade.emplace();
    five.RequirementToUpgrade->Condition = "level5";
    // Rows are found by the map key, so the key repeats the row's LevelID.
    hq.dataByLevel->insert_or_assign(5, five);
    data::BuildingLevelData six;
    six.LevelID = 6;
    six.RequirementToUpgrade.emplace();
    six.RequirementToUpgrade->Condition = "boom";
    hq.dataByLevel->insert_or_assign(6, six);
    data::BuildingLevelData seven;  // no upgrade requirement
    seven.LevelID = 7;
    hq.dataByLevel->insert_or_assign(7, seven);
    buildings->buildings.emplace().push_back(hq);
    // The table is built once its rows are complete. The const pointer leaves no way to change it
    // through this member afterwards.
    buildingTable = std::make_shared<const BuildingGameData>(*buildings);

    auto techs = std::make_shared<data::TechDataStorage>();
    data::TechData mining;
    mining.TechId = 12;
    mining.Levels.emplace();
    data::TechLevelData one;
    one.LevelId = 1;
    // The script answers false for "A" and true for "B", so this level fails at its first name.
    one.conditions = {"A", "B"};
    // An empty condition list: the level exists and asks for nothing, unlike a level without a
    // row.
    data::TechLevelData two;
    two.LevelId = 2;
    mining.Levels->push_back(one);
    mining.Levels->push_back(two);
    techs->techs.emplace().push_back(mining);
    techTable = std::make_shared<const TechGameData>(*techs);
  }
};

// Type 3 at level 4, so the next level is 5, the row whose set is "level5".
class Building final : public IPlayerBaseBuilding {
 public:
  int32_t BuildingType() const override { return 3; }
  int32_t BuildingLevel() const override { return 4; }
};

class ConditionEvaluatorTest : public testing::SharedLogicFixture {
 protected:
  // A failed ASSERT_TRUE leaves only this helper, not the calling test. The evaluator then stays
  // uninitialised and the test's own expectations fail after it.
  void LoadScript(const char* pScript = RECORDING_SCRIPT) {
    WriteScript("shared", pScript);
    ASSERT_TRUE(Load());
    evaluator.Initialize(std::make_shared<SharedConditionScripting>(manager));
  }
  // Reading the log also empties it, so each expectation covers only the calls made since the
  // previous one. The "or ''" covers a script that has not been called yet, when the global is
  // still nil.
  std::string Log() {
    const auto log = Lua("return log or ''").AsString().value_or("");
    Lua("log = ''");
    return log;
  }
  // Built with its game data but without a script, so a test can look at the state before
  // Initialize.
  ConditionEvaluator evaluator{std::make_shared<BuildingsAndTechs>()};
  // A typed null that selects the overload taking a failure collection. The overload taking a
  // script table is reached with a typed null shared_ptr instead.
  IConditionEvaluator::Failures* none = nullptr;
};

TEST_F(ConditionEvaluatorTest, WithoutTheModuleOnlyTheEmptyNamePasses) {
  // Not initialised yet: no script at all.
  EXPECT_TRUE(evaluator.EvaluateCondition("", none));
  // With no script to ask, a named set fails, while the empty name holds without any script.
  EXPECT_FALSE(evaluator.EvaluateCondition("any", none));
  EXPECT_EQ(evaluator.GetLuaContext(), nullptr);
  // A shared script without the condition module.
  WriteScript("shared", "return { Other = {} }");
  ASSERT_TRUE(Load());
  evaluator.Initialize(std::make_shared<SharedConditionScripting>(manager));
  EXPECT_TRUE(evaluator.EvaluateCondition("", none));
  EXPECT_FALSE(evaluator.EvaluateCondition("any", none));
  // A list without names has nothing that can fail, so it passes even when the module is missing.
  EXPECT_TRUE(evaluator.EvaluateConditions({}, none));
}

TEST_F(ConditionEvaluatorTest, TheScriptsAnswerIsReadAsABoolean) {
  LoadScript();
  struct Case {
    const char* name;
    bool expected;
  };
  // The numbers 1 and 0 become true and false, although Lua itself treats 0 as true. The text
  // "true" is not accepted as a boolean and counts as false, and so does a script error.
  for (const Case& c : {Case{"one", true}, Case{"zero", false}, Case{"text", false}, Case{"A", false}, Case{"other", true},
                        Case{"boom", false}}) {
    EXPECT_EQ(evaluator.EvaluateCondition(c.name, none), c.expected) << c.name;
  }
  // The script writes its record before it raises the error, so "boom" is in the log too. A
  // missing host object would put "!" in front of the name.
  EXPECT_EQ(Log(), "one{}zero{}text{}A{}other{}boom{}") << "each call carries the four host objects";
}

TEST_F(ConditionEvaluatorTest, AListStopsAtItsFirstFailingName) {
  LoadScript();
  // The collection starts with one entry, so a size of 1 afterwards shows that the failing check
  // neither added to it nor cleared it.
  IConditionEvaluator::Failures failures{data::Condition{}};
  EXPECT_FALSE(evaluator.EvaluateConditions({"A", "B"}, &failures));
  EXPECT_EQ(Log(), "A{}") << "B is never sent";
  EXPECT_EQ(failures.size(), 1u) << "a failure collection stays as it was";
  EXPECT_TRUE(evaluator.EvaluateConditions({"B", "C"}, nullptr));
  EXPECT_EQ(Log(), "B{}C{}");
  // Research level 1 needs ["A", "B"]; level 2 needs nothing; level 3 has no row.
  EXPECT_FALSE(evaluator.EvaluateResearch(12, 1, none));
  // The research level is visible to the script as Level while its conditions are checked. "B" is
  // absent because "A" has already failed.
  EXPECT_EQ(Log(), "A{Level=1}");
  EXPECT_TRUE(evaluator.EvaluateResearch(12, 2, none));
  // A missing level row or tech row is a failure, not an empty requirement, and it is settled
  // without calling the script.
  EXPECT_FALSE(evaluator.EvaluateResearch(12, 3, none));
  EXPECT_FALSE(evaluator.EvaluateResearch(99, 1, none));
  EXPECT_EQ(Log(), "");
}

TEST_F(ConditionEvaluatorTest, AnUpgradeCheckSendsTheNextLevelAndRestoresTheContext) {
  LoadScript();
  // An outer Level of 1 that the check has to cover with its own value and bring back afterwards.
  // Without it, a lost value could not be told from one that was never set.
  evaluator.Context().Set(SimFluidContext::Key::Level, library::Value(1));
  EXPECT_TRUE(evaluator.EvaluateUpgrade(Building(), none));
  EXPECT_EQ(Log(), "level5{Level=5}") << "a building at level 4 is judged by level 5; the row is not passed";
  EXPECT_EQ(evaluator.Context().Get(SimFluidContext::Key::Level), library::Value(1));
  EXPECT_EQ(evaluator.Context().Get(SimFluidContext::Key::Target), library::Value());
  // A script error fails the check and leaves the context as it was.
  EXPECT_FALSE(evaluator.EvaluateUpgrade(3, 6, none));
  // Level 6 is looked up directly here: this overload takes the level to judge, whereas the
  // building overload moves from the current level to the next.
  EXPECT_EQ(Log(), "boom{Level=6}");
  // Depth 1 is the base context. A step left open by the failed script would show as 2 and would
  // keep hiding the outer Level.
  EXPECT_EQ(evaluator.Context().Depth(), 1u);
  EXPECT_EQ(evaluator.Context().Get(SimFluidContext::Key::Level), library::Value(1));
  // No type row, no level row, a level row without its requirement: false, nothing sent.
  EXPECT_FALSE(evaluator.EvaluateUpgrade(9, 5, none));
  EXPECT_FALSE(evaluator.EvaluateUpgrade(3, 8, none));
  EXPECT_FALSE(evaluator.EvaluateUpgrade(3, 7, none));
  EXPECT_EQ(Log(), "");
}

TEST_F(ConditionEvaluatorTest, ALevelCheckSendsTheLevelAndRestoresTheContext) {
  LoadScript();
  evaluator.Context().Set(SimFluidContext::Key::Level, library::Value(1));
  // The calls go through the narrower interface, so the test covers what a caller holding only
  // that interface gets.
  ILevelConditionEvaluator& levels = evaluator;
  // The script compares the context's Level with 5, so the same set passes at 5 and fails at 4.
  // The outer Level of 1 would fail both.
  EXPECT_TRUE(levels.EvaluateAtLevel("level5", 5));
  EXPECT_FALSE(levels.EvaluateAtLevel("level5", 4));
  EXPECT_FALSE(levels.EvaluateAtLevel("boom", 5));
  EXPECT_TRUE(levels.EvaluateAtLevel("", 3)) << "the empty set holds";
  // Four checks leave three records, because the empty name is answered without the script.
  EXPECT_EQ(Log(), "level5{Level=5}level5{Level=4}boom{Level=5}");
  EXPECT_EQ(evaluator.Context().Depth(), 1u);
  EXPECT_EQ(evaluator.Context().Get(SimFluidContext::Key::Level), library::Value(1));
}

TEST_F(ConditionEvaluatorTest, AScriptTableContextTakesTheFluidValuesToo) {
  LoadScript();
  evaluator.Context().Set(SimFluidContext::Key::Level, library::Value(7));
  evaluator.Context().Set(SimFluidContext::Key::Target,
                          library::Value::Record(std::make_shared<data::BuildingData>()));  // not passable
  // The table comes from the active script of the same manager that the evaluator's scripting
  // uses.
  auto table = std::make_shared<LuaScriptTable>(manager->GetActiveScript()->NewTable());
  // Target is set on both sides. The fluid value is a record that cannot be passed, so the table's
  // own "x" is what the script sees.
  table->Set("Target", library::Value("x"));
  EXPECT_TRUE(evaluator.EvaluateCondition("with table", std::shared_ptr<IScriptTable>(table)));
  EXPECT_EQ(Log(), "with table{Level=7,Target=x}");
  EXPECT_EQ(table->Get("Level"), library::Value(7.0)) << "the caller's table keeps the fluid values";
  // Without a table the fluid context goes: only its passable values.
  EXPECT_TRUE(evaluator.EvaluateCondition("fluid", std::shared_ptr<IScriptTable>()));
  EXPECT_EQ(Log(), "fluid{Level=7}");
  // A fresh context table holds the current values.
  auto fresh = evaluator.GetLuaContext();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Get("Level"), library::Value(7.0));
  EXPECT_TRUE(fresh->Get("Target").IsNull());
}

TEST_F(ConditionEvaluatorTest, TheFluidContextPassesAmountsAndListsAsTables) {
  // This script replaces the recording one and keeps what it saw in the global "seen". Reading a
  // field of a value that did not arrive raises a Lua error, so a lost Cost or Reward would also
  // fail the check itself.
  LoadScript(R"(
    return { ConditionSystem = { evaluate = function(name, context)
      seen = context.Cost.type .. ":" .. context.Cost.subType .. ":" .. context.Cost.amount .. "|" ..
             context.Reward[2].amount .. "|" .. table.concat(context.Name, ",") .. "|" .. tostring(context.json)
      return true
    end } }
  )");
  auto& fluid = evaluator.Context();
  // The handle is kept in a local, so the step is still held while the values below are set and
  // the condition is evaluated.
  auto step = fluid.StepUp();
  // Type 1, sub-type 2 and amount 500 come out in the script as "1:2:500".
  fluid.Set(SimFluidContext::Key::Cost, library::Value::Record(std::make_shared<data::Obtainable>(data::Obtainable{1, 2, 500})));
  auto rewards = std::make_shared<library::ValueList>();
  rewards->push_back(library::Value::Record(std::make_shared<data::Obtainable>(data::Obtainable{1, 1, 5})));
  // Lua counts list items from 1, so this second record is Reward[2] and gives the 9 in the
  // result.
  rewards->push_back(library::Value::Record(std::make_shared<data::Obtainable>(data::Obtainable{1, 1, 9})));
  fluid.Set(SimFluidContext::Key::Reward, library::Value(rewards));
  auto names = std::make_shared<library::ValueList>();
  names->push_back(library::Value("a"));
  names->push_back(library::Value("b"));
  fluid.Set(SimFluidContext::Key::Name, library::Value(names));
  // A text and a number in one list, unlike the two lists above, which each hold a single kind of
  // value.
  auto mixed = std::make_shared<library::ValueList>();
  mixed->push_back(library::Value("a"));
  mixed->push_back(library::Value(3));
  fluid.Set(SimFluidContext::Key::json, library::Value(mixed));  // a mixed list is not passed
  EXPECT_TRUE(evaluator.EvaluateCondition("any", none));
  // The trailing "nil" is the mixed list: leaving it out does not fail the evaluation or disturb
  // the other values.
  EXPECT_EQ(Lua("return seen").AsString(), std::string("1:2:500|9|a,b|nil"));
}

}  // namespace
}  // namespace vyk::quillon
