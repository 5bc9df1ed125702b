/*
 * Checks the shape of the Lua tables that C++ records turn into, and of the mercenary list read
 * back from Lua. Most tests fill a record, convert it with LuaDataExtensions::ToLua and pass the
 * table to Read, which evaluates a Lua expression against it and compares the text, so key names
 * and one-based indexes are tested as a script meets them. A table has to be read by the
 * interpreter it was built in, so the fixture's one interpreter serves both steps. Absent keys are
 * probed through tostring, since joining a nil to text raises an error in Lua.
 */
#include "scripting/shared/LuaDataExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vyk::quillon {
namespace {

class LuaDataContract : public ::testing::Test {
 protected:
  // Runs Lua code over a converted table (the global "t") and gives its text result.
  std::string Read(const lua::LuaRef& pTable, const std::string& pExpression) {
    lua->Globals().RawSet("t", pTable);
    // The text after "return" must be an expression. Statements need a function called in place,
    // as the gear count in MercenaryTables does.
    return lua->DoString("return " + pExpression).ToDisplayText();
  }
  std::shared_ptr<lua::LuaInterpreter> lua = lua::LuaInterpreter::Create();
};

TEST_F(LuaDataContract, MercenaryTables) {
  SimMercenary mercenary;
  mercenary.mercenaryId = 4;
  mercenary.level = 3;
  // More than 32 bits can hold, so a conversion that narrowed the experience would show another
  // number.
  mercenary.exp = 5000000000LL;
  mercenary.position = 2;
  mercenary.unit = {7, 120};
  mercenary.skills = {{9, 2}};
  // Gear is keyed by gear id, so {31, 4} becomes gear[31] = 4 and the empty slot leaves no entry.
  // The cases count the entries with pairs, because # does not count a lone key such as 31.
  mercenary.gearSlots = {SimMercenaryGear{31, 4}, std::nullopt};
  const lua::LuaRef table = LuaDataExtensions::ToLua(mercenary, *lua);
  struct Case {
    const char* expression;
    const char* expected;
  };
  const Case cases[] = {{"t.troopType", "7"},          {"t.troopCount", "120"},   {"tostring(t.maxTroopOverride)", "nil"},
                        {"t.casualties", "0"},         {"t.slot", "2"},           {"t.mercenary.id", "4"},
                        {"t.mercenary.xp", "5000000000"}, {"t.mercenary.skills[9]", "2"}, {"t.mercenary.gear[31]", "4"},
                        {"(function() local n = 0; for _ in pairs(t.mercenary.gear) do n = n + 1 end; return n end)()", "1"}};
  for (const Case& c : cases) EXPECT_EQ(Read(table, c.expression), c.expected) << c.expression;
  // Left unset above, the override gave no key at all; once it is 50 the key appears. The record
  // is converted again because the first table was built before the change.
  mercenary.maxTroopOverride = 50;
  EXPECT_EQ(Read(LuaDataExtensions::ToLua(mercenary, *lua), "t.maxTroopOverride"), "50");
}

// The obtainable set: stackables by type, then sub type; instances with their 64-bit experience.
TEST_F(LuaDataContract, ObtainableSetAndInstanceTables) {
  SimObtainableSet set;
  // Both keys are the real type numbers and not positions: types 1 and 9 are there, while
  // t.stackables[2] must stay nil.
  set.stackables[1][3] = 7000000000LL;
  set.stackables[1][4] = 2;
  set.stackables[9][1] = 5;
  set.instances = {{2, 41, 6, 9000000000LL}, {5, 8, 1, 0}};
  const lua::LuaRef table = LuaDataExtensions::ToLua(set, *lua);
  struct Case {
    const char* expression;
    const char* expected;
  };
  const Case cases[] = {{"t.stackables[1][3]", "7000000000"},
                        {"t.stackables[1][4] .. ',' .. t.stackables[9][1]", "2,5"},
                        {"tostring(t.stackables[2])", "nil"},
                        {"#t.instances", "2"},
                        {"t.instances[1].type .. ',' .. t.instances[1].subType .. ',' .. t.instances[1].level", "2,41,6"},
                        {"t.instances[1].xp", "9000000000"},
                        {"t.instances[2].subType", "8"}};
  for (const Case& c : cases) EXPECT_EQ(Read(table, c.expression), c.expected) << c.expression;
  // An empty set still has both tables. With either one missing, # or next would get a nil and
  // raise an error instead of giving "0,nil".
  EXPECT_EQ(Read(LuaDataExtensions::ToLua(SimObtainableSet{}, *lua), "#t.instances .. ',' .. tostring(next(t.stackables))"),
            "0,nil");
}

// The bounty mission table: its reference, level, seed and generator id (under "id"), and its
// challenges under "chlgs", each read from its last objective; a challenge without objectives
// cannot be converted.
TEST_F(LuaDataContract, BountyMissionAndChallengeTables) {
  BountyMissionRecord mission;
  mission.reference = "Raid_Mill";
  mission.level = 4;
  mission.seed = 99;
  mission.generatorId = 12;
  BountyChallengeRecord first;
  first.rewardTree = "MillTree";
  // The first objective must leave no trace: "KillUnits" or 10 in the result would mean that the
  // wrong end of the list was read.
  first.objectives = {{"KillUnits", "Pikes", 10, "Early"}, {"WinBattle", "Mill", 8000000000LL, "VipOrRich"}};
  BountyChallengeRecord second;
  // Empty texts have to arrive as empty strings. The expected "[][][]" comes out only when tree, o
  // and cnd all exist.
  second.objectives = {{"Collect", "", 3, ""}};
  mission.challenges = {first, second};
  const lua::LuaRef table = LuaDataExtensions::ToLua(mission, *lua);
  struct Case {
    const char* expression;
    const char* expected;
  };
  const Case cases[] = {{"t.reference .. ',' .. t.level .. ',' .. t.seed .. ',' .. t.id", "Raid_Mill,4,99,12"},
                        {"#t.chlgs", "2"},
                        {"t.chlgs[1].event .. ',' .. t.chlgs[1].o .. ',' .. t.chlgs[1].cnd", "WinBattle,Mill,VipOrRich"},
                        {"t.chlgs[1].st", "8000000000"},
                        {"t.chlgs[1].tree", "MillTree"},
                        {"'[' .. t.chlgs[2].tree .. '][' .. t.chlgs[2].o .. '][' .. t.chlgs[2].cnd .. ']'", "[][][]"},
                        {"t.chlgs[2].st", "3"}};
  for (const Case& c : cases) EXPECT_EQ(Read(table, c.expression), c.expected) << c.expression;
  // A list of missions becomes an array in the same order. The default mission gives an empty
  // reference and an empty chlgs table, hence "2,,0".
  EXPECT_EQ(Read(LuaDataExtensions::ToLua(std::vector<BountyMissionRecord>{mission, BountyMissionRecord{}}, *lua),
                 "#t .. ',' .. t[2].reference .. ',' .. #t[2].chlgs"),
            "2,,0");
  // One challenge without objectives fails the whole mission, even after two good ones; it is not
  // skipped.
  mission.challenges.push_back(BountyChallengeRecord{"Empty", {}});
  EXPECT_THROW(LuaDataExtensions::ToLua(mission, *lua), std::invalid_argument);
}

TEST_F(LuaDataContract, FreeFormDictionariesAndLists) {
  library::ValueDictionary dictionary;
  // A key that reads as a whole number becomes a numeric key, with a sign and outer spaces
  // allowed: "12" is read as t[12] and " -3 " as t[-3]. Other keys stay text.
  dictionary["12"] = library::Value("a");
  // Booleans are left out of the table, while texts and numbers are kept.
  dictionary["x"] = library::Value(true);
  dictionary["y"] = library::Value(2.5);
  dictionary["z"] = library::Value(int32_t{7});
  dictionary[" -3 "] = library::Value("neg");
  const lua::LuaRef table = LuaDataExtensions::ToLua(dictionary, *lua);
  EXPECT_EQ(Read(table, "t[12]"), "a");
  EXPECT_EQ(Read(table, "tostring(t.x)"), "nil");
  EXPECT_EQ(Read(table, "t.y"), "2.5");
  EXPECT_EQ(Read(table, "t.z"), "7");
  EXPECT_EQ(Read(table, "t[-3]"), "neg");
  // The dropped boolean leaves no hole: "a", true, 3 becomes {"a", 3}, so the 3 moves up to index
  // 2.
  library::ValueList list{library::Value("a"), library::Value(true), library::Value(int64_t{3})};
  const lua::LuaRef converted = LuaDataExtensions::ToLua(list, *lua);
  EXPECT_EQ(Read(converted, "#t .. ':' .. t[1] .. t[2]"), "2:a3");
  // Lists of texts lose their empty entries in the same way, so "C1" lands at index 1.
  EXPECT_EQ(Read(LuaDataExtensions::ToLua(std::vector<std::string>{"", "C1", ""}, *lua), "#t .. t[1]"), "1C1");
}

TEST_F(LuaDataContract, GameDataRows) {
  data::TechData tech;
  tech.TechId = 12;
  tech.TechName = "Armor";
  // For {5, 3, 2} scripts see 5 under techId, although this is the building list, and 3 under
  // level. The quantity 2 is not passed on.
  tech.UnlockBuildingConditions = {{5, 3, 2}};
  tech.UnlockTechConditions = {{8, 1}};
  data::TechLevelData level;
  level.LevelId = 1;
  level.conditions = {"", "C1"};
  level.ResourceRequirements = std::vector<data::requirement::Resource>{{1, 9000000000LL}};
  // 0.5 has an exact binary form, so the float prints as "0.5" without stray digits.
  level.boosts = {{7, 10, 0.5f}};
  tech.Levels = std::vector<data::TechLevelData>{level};
  const lua::LuaRef table = LuaDataExtensions::ToLua(tech, *lua);
  EXPECT_EQ(Read(table, "t.unlockBuildingConditions[1].techId .. '/' .. t.unlockBuildingConditions[1].level"), "5/3");
  EXPECT_EQ(Read(table, "tostring(t.unlockBuildingConditions[1].quantity)"), "nil");
  EXPECT_EQ(Read(table, "t.unlockTechConditions[1].techId"), "8");
  EXPECT_EQ(Read(table, "#t.levels[1].conditions .. t.levels[1].conditions[1]"), "1C1");
  EXPECT_EQ(Read(table, "t.levels[1].resourceRequirements[1].amount"), "9000000000");
  EXPECT_EQ(Read(table, "t.levels[1].boosts[1].percent"), "0.5");
  EXPECT_EQ(Read(table, "t.techName"), "Armor");

  data::UnitData unit;
  unit.UnitId = 3;
  // A boostable number becomes a nested table. The expected "table122" is three results joined:
  // the type "table", the value 12 and the count of 2 boost ids.
  unit.Speed = std::make_shared<data::BoostableInt>();
  unit.Speed->Value = 12;
  unit.Speed->boostIds = {4, 5};
  const lua::LuaRef unitTable = LuaDataExtensions::ToLua(unit, *lua);
  EXPECT_EQ(Read(unitTable, "type(t.speed) .. t.speed.value .. #t.speed.boostIds"), "table122");
  EXPECT_EQ(Read(unitTable, "t.health.value"), "0");  // a missing number reads as 0, never fails

  data::ConditionData set;
  set.SucceedOnAny = true;
  set.conditions = std::vector<data::Condition>{{"Tech", 0, "12", "Equal", 1.5f}};
  const lua::LuaRef setTable = LuaDataExtensions::ToLua(set, *lua);
  EXPECT_EQ(Read(setTable, "tostring(t.reference) .. tostring(t.succeedOnAny) .. t.conditions[1].value"), "niltrue1.5");
}

TEST_F(LuaDataContract, ToSimMercenariesNeverFailsOnTheOuterShape) {
  for (const char* value : {"return nil", "return 5", "return {}", "return 'x'"}) {
    // Nil, a number, an empty table and a text all give an empty list and no exception.
    EXPECT_TRUE(LuaDataUtil::ToSimMercenaries(lua->DoString(value)).empty()) << value;
  }
  // The first entry holds only troopCount and uniqueId itself; the rest comes through __index, so
  // the reader has to honour metatables. Its gear key is the text "31" and must still give gear id
  // 31. The second entry has no mercenary and a text as override, yet it is kept, with 0 for the
  // override and -1 for the missing uniqueId.
  const auto list = LuaDataUtil::ToSimMercenaries(lua->DoString(R"(
    local base = { troopType = 6, slot = 1, mercenary = { id = 2, level = 4, gear = { ["31"] = 2 }, skills = { [9] = 1 } } }
    return { setmetatable({ troopCount = 80, uniqueId = 77 }, { __index = base }), { troopCount = 1, maxTroopOverride = "x" } }
  )"));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].unit.unitId, 6);
  EXPECT_EQ(list[0].unit.amount, 80);
  EXPECT_EQ(list[0].uniqueId, 77);
  EXPECT_EQ(list[0].mercenaryId, 2);
  // Stops the test on a wrong size, because the next line indexes the vector.
  ASSERT_EQ(list[0].gearSlots.size(), 1u);
  EXPECT_EQ(list[0].gearSlots[0]->gearId, 31);
  EXPECT_EQ(list[1].maxTroopOverride, 0);
  EXPECT_EQ(list[1].uniqueId, -1);
}

}  // namespace
}  // namespace vyk::quillon

namespace vyk::quillon {
namespace {

TEST_F(LuaDataContract, BuildingMercenaryAndSkillRows) {
  data::BuildingLevelData level;
  level.cooldownByGiftTree = data::Map<std::string, int32_t>{{"A", 60}, {"B", 120}};
  level.boosts = std::vector<data::Boost>{{3, 1, 0.0f}};
  const lua::LuaRef levelTable = LuaDataExtensions::ToLua(level, *lua);
  EXPECT_EQ(Read(levelTable, "t.cooldownByGiftTree.A .. '/' .. t.cooldownByGiftTree.B"), "60/120");
  // "13" is the length 1 followed by the boost id 3.
  EXPECT_EQ(Read(levelTable, "#t.boosts .. t.boosts[1].id"), "13");
  EXPECT_EQ(Read(levelTable, "tostring(t.requirementToUpgrade)"), "nil");  // no requirement: absent, no failure

  data::MercenaryData mercenary;
  mercenary.Id = 9;
  // The intelId that scripts read is the mercenary's own Id, 9, while 40 from this data becomes
  // intelAmount.
  mercenary.Acquisition = data::MercenaryAcquisitionData{40, 3};
  mercenary.gearSlots = {{1, std::string("Head"), 5, std::nullopt}};
  const lua::LuaRef mercenaryTable = LuaDataExtensions::ToLua(mercenary, *lua);
  EXPECT_EQ(Read(mercenaryTable, "t.acquisition.intelId .. '/' .. t.acquisition.intelAmount"), "9/40");
  EXPECT_EQ(Read(mercenaryTable, "t.gearSlots[1].slot .. t.gearSlots[1].levelUnlocked"), "Head5");

  data::SkillDataRoot skills;
  auto action = std::make_shared<data::SkillActionData>();
  action->Action = "Damage";
  action->Value = 2.5f;
  action->Target = data::SkillTargetData{std::string("Enemy"), std::string(""), std::string("Foe"), 2};
  // The skill names its effects and each effect names its actions. The conversion looks both up in
  // the root and nests the results, so a script gets whole tables instead of names.
  skills.actionsByName.try_emplace("hit", action);
  data::EffectData effect;
  effect.actions = {"hit"};
  // Tags keep their empty entries, unlike the conditions of a tech level, so the length is 2.
  effect.tags = {"", "fire"};
  skills.effectsByName.try_emplace("burn", effect);
  data::SkillData skill;
  skill.Id = 1;
  skill.effects = std::vector<std::string>{"burn"};
  const lua::LuaRef skillTable = LuaDataExtensions::ToLua(skill, skills, *lua);
  EXPECT_EQ(Read(skillTable, "t.effects[1].reference .. #t.effects[1].tags"), "burn2");
  EXPECT_EQ(Read(skillTable, "t.effects[1].actions[1].action .. t.effects[1].actions[1].value"), "Damage2.5");
  // A target with an empty filter has no "filter" key.
  EXPECT_EQ(Read(skillTable, "tostring(t.effects[1].actions[1].target.filter) .. t.effects[1].actions[1].target.type"),
            "nilEnemy");
  // An effect name that the root lacks fails the conversion instead of being skipped.
  skill.effects = std::vector<std::string>{"missing"};
  EXPECT_THROW(LuaDataExtensions::ToLua(skill, skills, *lua), std::out_of_range);
}

}  // namespace
}  // namespace vyk::quillon
