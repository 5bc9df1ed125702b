// The mercenary, unit, gear, skill and marchless mission tables, each built from a small table
// file (and three of them from their JSON form): index rules, strict look-ups, sorts, the gear
// combination bonus, skill values, descriptions and the effect walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "records/TableLookup.h"
#include "data/core/GameData.h"
#include "data/core/EquipmentGameData.h"
#include "data/core/GameDataJson.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/MarchlessPvEGameData.h"
#include "records/MercenaryPartyLimits.h"
#include "tests/data/core/HeroTablesFixture.h"

namespace vyk::quillon {
namespace {

using testing::Hash;

// Checks the hero tables by building a storage object, passing it through codec::EncodeTable and
// the table's Create, and asking the finished table questions. FromFile does that round trip, so
// the tests see what the reader keeps and not the object they filled in. The builders between the
// tests return fresh rows on each call, which lets a test damage its own copy without touching
// another's. Two kinds of failure are kept apart throughout: a plain look-up returns nullptr or an
// empty list, while a strict one throws a typed error. The last tests feed the same tables from
// JSON.
template <class Table, class Root>
std::shared_ptr<const Table> FromFile(const Root& pRoot) {
  return Table::Create(codec::EncodeTable(pRoot));
}

// --- units --------------------------------------------------------------------------------------

TEST(UnitGameDataTest, RoleThenTierAndTheLinearLookUps) {
  auto storage = testing::Units();
  // Shares role and tier with "assault_2" but has its own name, and so its own id. The index by
  // role and tier keeps the row read last, while the look-up by id still finds both.
  auto later = testing::Vehicle("assault_2b", data::UnitRole::VehicleAssault, 2, 99);
  storage.units->push_back(later);
  // Takes the name, and with it the id, of the first row under another role. Here the earlier row
  // wins, the opposite of the role and tier index, so the order of rows in the file matters in
  // both directions.
  auto sameId = testing::Vehicle("assault_1", data::UnitRole::VehicleHeavy, 1, 7);
  storage.units->push_back(sameId);
  const auto table = FromFile<UnitGameData>(storage);
  EXPECT_EQ(table->GetVehicleByClassThenTier(1, 2).Name, "assault_2b") << "the later unit of a role and tier";
  EXPECT_EQ(table->GetUnitDataById(Hash("assault_2"))->Name, "assault_2") << "each still found by its own id";
  EXPECT_EQ(table->GetUnitDataById(Hash("assault_1"))->Role, data::UnitRole::VehicleAssault) << "the first of an id";
  EXPECT_EQ(table->GetVehicleByClassThenTier(128, 2).Name, "mines") << "a trap role is indexed like a vehicle role";
  EXPECT_EQ(table->GetUnitDataByName("recon_1")->Tier, 1);
  EXPECT_EQ(table->GetUnitData(12345), nullptr);
  // An empty name is refused before any search, unlike an unknown id, which gives nullptr one line
  // above.
  EXPECT_THROW(table->GetUnitDataByName(""), ZeroHashError);
  // Role 2 has a vehicle of tier 1 only, so the role is found and the tier is not. The look-up
  // returns a reference and has no null to give back, which is why it must throw.
  try {
    table->GetVehicleByClassThenTier(2, 3);
    ADD_FAILURE() << "no error";
  } catch (const UnitLookupError& error) {
    EXPECT_STREQ(error.what(), UnitGameData::UNKNOWN_CLASS_AND_TIER);
  }
  EXPECT_THROW(table->GetVehicleByClassThenTier(64, 1), UnitLookupError) << "a role the table does not index";
  EXPECT_EQ(table->GetUnitsByCategory(data::UnitCategory::Trap).size(), 1u);
  // A category without units is an empty list and not an error.
  EXPECT_TRUE(table->GetUnitsByCategory(data::UnitCategory::None).empty());
  // Six units from the fixture and the two added here: neither the shared tier nor the shared id
  // removes a row from the list.
  EXPECT_EQ(table->GetDataList().size(), 8u);
}

// --- gear ---------------------------------------------------------------------------------------

std::shared_ptr<data::GearPropertyComboData> Combo(int32_t pBonus, std::vector<int32_t> pProperties) {
  auto combo = std::make_shared<data::GearPropertyComboData>();
  combo->BonusPercentAdded = pBonus;
  combo->properties = std::move(pProperties);
  return combo;
}

TEST(GearGameDataTest, BonusTiersPassOnlyWhenTheSumIsGreater) {
  struct Case {
    int32_t sum;
    bool withTiers;
    float current;
    float next;
    int32_t chance;
  };
  // A tier is passed when the sum is greater than its threshold. At 100 the tier of 100 is not yet
  // passed, so the current multiplier is 1.0, the next 1.5 and the chance 100 - 0 = 100. At 150 it
  // is passed and the chance is 150 - 100 = 50. At 250 the last tier is passed, so the next
  // multiplier stays 2.0 and the chance is 250 - 200 = 50. Without tiers both multipliers are 1.0
  // and the chance is 0.
  const Case cases[] = {
      {0, true, 1.0F, 1.0F, 0},     {100, true, 1.0F, 1.5F, 100}, {150, true, 1.5F, 2.0F, 50},
      {250, true, 2.0F, 2.0F, 50},  {150, false, 1.0F, 1.0F, 0},
  };
  for (const auto& c : cases) {
    data::GearGameDataStorage storage;
    if (c.withTiers) storage.propertyComboBonuses = {{0, 1.0F}, {100, 1.5F}, {200, 2.0F}};
    // One combination whose single property is in the input, so the sum of bonuses equals c.sum.
    storage.propertyCombos = {Combo(c.sum, {1})};
    const auto bonus = FromFile<GearGameData>(storage)->CalculateComboBonuses({1});
    EXPECT_EQ(bonus.currentExpMultiplier, c.current) << c.sum;
    EXPECT_EQ(bonus.expMultiplier, c.next) << c.sum;
    EXPECT_EQ(bonus.percentageChance, c.chance) << c.sum;
    EXPECT_EQ(bonus.comboCount, 1) << c.sum;
  }
}

TEST(GearGameDataTest, CombinationsCompleteLastToFirst) {
  data::GearGameDataStorage storage;
  // The second combination needs one property twice, the third needs nothing, and the fourth
  // shares property 2 with the first. The empty one would count as complete under a plain "all are
  // present" test and has to be excluded explicitly.
  storage.propertyCombos = {Combo(10, {1, 2}), Combo(20, {3, 3}), Combo(40, {}), Combo(80, {2, 4})};
  const auto table = FromFile<GearGameData>(storage);
  // Properties 1 and 2 complete the first combination and 3 the second; 4 is missing for the last,
  // and 9 belongs to none. The result lists the properties in the order of each combination, so 1
  // comes before 2 although the input has them the other way round.
  const auto bonus = table->CalculateComboBonuses({2, 1, 3, 9});
  EXPECT_EQ(bonus.comboCount, 2) << "a property needed twice is there when the input holds it once";
  EXPECT_EQ(bonus.successfulProperties, (std::vector<int32_t>{3, 3, 1, 2})) << "last combination first";
  const auto none = table->CalculateComboBonuses({7});
  EXPECT_EQ(none.comboCount, 0);
  EXPECT_TRUE(none.successfulProperties.empty());
  // Starts with a null entry, which would raise the size to 4 if the call appended to the list.
  std::vector<std::shared_ptr<const data::GearPropertyComboData>> found{nullptr};
  table->GetCombosFromPropertyIds({1, 2, 3, 4}, found);
  ASSERT_EQ(found.size(), 3u) << "the list is cleared first; the empty combination never counts";
  EXPECT_EQ(found[0]->BonusPercentAdded, 80);
  EXPECT_EQ(found[2]->BonusPercentAdded, 10);
  // Compares the whole list of ids: a shorter list or another order is a different combination,
  // although completing one does not depend on the order of the input.
  EXPECT_TRUE(table->HasPropertyCombo(*Combo(20, {3, 3})));
  EXPECT_FALSE(table->HasPropertyCombo(*Combo(20, {3})));
  EXPECT_FALSE(table->HasPropertyCombo(*Combo(10, {2, 1}))) << "the same ids in the same order";
}

TEST(GearGameDataTest, LookUpsLevelsAndTheirStrictForms) {
  auto storage = testing::GearStorage();
  // Only the sword gets a progression that has levels. The axe keeps the default, for which no
  // levels are stored, and serves as the failing case below.
  storage.gear[0]->ProgressionId = 5;
  data::GearGameDataStorage::LevelsByLevel levels;
  levels.emplace(1, data::GearLevelData{50, std::nullopt});
  levels.emplace(2, data::GearLevelData{90, std::nullopt});
  storage.levelDataByReference.emplace(5, levels);
  auto junk = std::make_shared<data::JunkData>();
  junk->Id = 44;
  storage.junk = {junk};
  const auto table = FromFile<GearGameData>(storage);
  const auto sword = table->GetGearFromId(Hash("sword"));
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(table->GetMaxLevel(*sword), 2);
  EXPECT_EQ(table->GetMaxLevel(Hash("sword")), 2);
  EXPECT_EQ(table->GetLevelData(*sword, 2)->expForNextLevel, 90);
  // A level past the end is a plain nullptr, but asking for the maximum of gear without a level
  // table throws, since no number would be a true answer.
  EXPECT_EQ(table->GetLevelData(*sword, 3), nullptr);
  EXPECT_THROW(table->GetMaxLevel(*table->GetGearFromId(Hash("axe"))), GameDataKeyNotFoundError);
  EXPECT_THROW(table->GetMaxLevel(1), GameDataKeyNotFoundError);
  EXPECT_TRUE(table->HasJunkFromId(44));
  EXPECT_EQ(table->GetJunkDataById(45), nullptr);
  EXPECT_EQ(table->GetPropertyDisplayPackageById(1), nullptr);
  // The draw is random, so the test can only require that the gear belongs to the table. The
  // reference points to the table's own row and is used while the table is alive.
  const auto& drawn = table->GetRandomGear();
  EXPECT_TRUE(table->HasGearFromId(drawn.Id));
  // There is nothing to draw from an empty table, and a returned reference cannot say so; hence
  // the error.
  EXPECT_THROW(FromFile<GearGameData>(data::GearGameDataStorage{})->GetRandomGear(), GameDataKeyNotFoundError);
}

TEST(GearGameDataTest, DuplicateGearOrJunkFailsTheTable) {
  auto twoSwords = testing::GearStorage();
  // The id comes from the name, so this row collides with the first sword even though its slot
  // differs. Unlike units, where the first row of an id wins, gear refuses the whole table.
  twoSwords.gear.push_back(testing::Gear("sword", "armor"));
  EXPECT_THROW(FromFile<GearGameData>(twoSwords), GameDataLoadError);
  auto twoJunk = testing::GearStorage();
  // Two default rows have the same id, which is enough for a collision.
  twoJunk.junk = {std::make_shared<data::JunkData>(), std::make_shared<data::JunkData>()};
  EXPECT_THROW(FromFile<GearGameData>(twoJunk), GameDataLoadError);
}

// --- skills -------------------------------------------------------------------------------------

data::SkillScaleData Scale(float pValue, float pScale, const char* pType, float pBonus = 0.0F) {
  data::SkillScaleData scale;
  scale.Value = pValue;
  scale.ScaleValue = pScale;
  scale.ScaleType = pType;
  scale.LevelMaxValueBonus = pBonus;
  return scale;
}

TEST(SkillScaleDataTest, ScaledValuesByType) {
  struct Case {
    const char* type;
    int32_t level;
    float expected;
  };
  // Levels count from 1, and level 0 gives the same as level 1. At level 3 LinearAdd is 2 + 1.5 x
  // 2 = 5 and Compound is 2 x 1.5^2 = 4.5; None ignores the level. These values are exact in
  // binary, so comparing them with EXPECT_EQ is sound.
  const Case cases[] = {{"LinearAdd", 0, 2.0F}, {"LinearAdd", 1, 2.0F}, {"LinearAdd", 3, 5.0F},
                        {"Compound", 0, 2.0F},  {"Compound", 1, 2.0F},  {"Compound", 3, 4.5F},
                        {"None", 7, 2.0F}};
  for (const auto& c : cases) EXPECT_EQ(Scale(2.0F, 1.5F, c.type).Calculate(c.level, false), c.expected) << c.type << c.level;
  // The flag adds LevelMaxValueBonus after scaling: 5 + 0.25 = 5.25. The caller says whether the
  // level is the maximum; the row does not know it.
  EXPECT_EQ(Scale(2.0F, 1.5F, "LinearAdd", 0.25F).Calculate(3, true), 5.25F) << "the bonus at the maximum level";
  // Compound takes the power in double and converts it to single before the product: 3 x 1.1^8
  // is 6.430768013 that way (computed apart, in Python), 6.430767536 with the product in double.
  EXPECT_EQ(Scale(3.0F, 1.1F, "Compound").Calculate(9, false), 6.430768013F);
  // An unknown type throws here, whereas an objective's target with an unknown type keeps its base
  // number. The message carries the type in brackets so that the faulty row can be found.
  try {
    Scale(1.0F, 1.0F, "Foo").Calculate(1, false);
    ADD_FAILURE() << "no error";
  } catch (const GameDataRowError& error) {
    EXPECT_STREQ(error.what(),
                 "Tried to calculate a Skill Value of ScaleType currently unsupported. Please implement: [Foo]");
  }
  // A row that never had a type set is treated as an unsupported one and not as "None".
  data::SkillScaleData untyped;
  EXPECT_THROW(untyped.Calculate(1, false), GameDataRowError);
}

TEST(SkillRecordsTest, RowsBuiltFromRawFieldsSplitTheirTexts) {
  const auto scale = Scale(1.0F, 0.0F, "None");
  struct ActionCase {
    const char* text;
    const char* action;
    data::Text reference;
  };
  // The text splits at the first opening bracket, so inner brackets stay in the reference:
  // "Play(A(b))" gives "A(b)". No bracket leaves the reference absent, while an opening bracket
  // with nothing after it gives an empty text; callers can tell the two apart.
  const ActionCase actions[] = {{"ApplyEffect(Burning)", "ApplyEffect", std::string("Burning")},
                                {"Damage", "Damage", std::nullopt},
                                {"Play(A(b))", "Play", std::string("A(b)")},
                                {"Odd(", "Odd", std::string("")}};
  for (const auto& c : actions) {
    const auto action = data::SkillActionData::FromFields(scale, c.text, std::nullopt, nullptr, nullptr, std::nullopt);
    EXPECT_EQ(action.Action, c.action) << c.text;
    EXPECT_EQ(action.Reference, c.reference) << c.text;
    // The scale fields are taken over from the first argument, since an action is itself a scaled
    // value.
    EXPECT_EQ(action.Value, 1.0F);
  }
  const auto modifier = data::SkillModifierData::FromFields(scale, "Armor:Self:Extra", nullptr);
  EXPECT_EQ(modifier.Modifier, "Armor");
  EXPECT_EQ(modifier.Application, "Self") << "further pieces are ignored";
  // Without a colon the second piece is absent, not empty.
  EXPECT_EQ(data::SkillModifierData::FromFields(scale, "Armor", nullptr).Application, std::nullopt);
  EXPECT_EQ(data::SkillData::FromFields("Burn", std::nullopt, std::nullopt, {}).Id, Hash("Burn"));
  EXPECT_THROW(data::SkillData::FromFields("", std::nullopt, std::nullopt, {}), ZeroHashError);
}

std::shared_ptr<data::SkillActionData> Action(const char* pKind, data::Text pReference) {
  auto action = std::make_shared<data::SkillActionData>();
  // Assigns just the scale part of the action through its base class, so the fields of the action
  // itself are untouched by it. The same cast is used for conditions and modifiers.
  static_cast<data::SkillScaleData&>(*action) = Scale(2.0F, 1.0F, "LinearAdd");
  action->Action = pKind;
  action->Reference = std::move(pReference);
  // Describing an action needs its condition; a row without one makes PopulateWildcards throw,
  // which a later test brings about by resetting this pointer.
  action->Condition = std::make_shared<data::SkillConditionData>();
  static_cast<data::SkillScaleData&>(*action->Condition) = Scale(0.5F, 0.0F, "None");
  // The final 3 is the limit that shows up as the wildcard "TargetLimit".
  action->Target = data::SkillTargetData{std::nullopt, std::nullopt, std::nullopt, 3};
  return action;
}

data::EffectData Effect(std::vector<std::string> pActions, std::vector<std::string> pModifiers = {}) {
  data::EffectData effect;
  effect.actions = std::move(pActions);
  effect.modifiers = std::move(pModifiers);
  // Gives each effect a wildcard of its own, so a test can see from the keys which effects were
  // visited.
  effect.RemoveEventCount = 2;
  return effect;
}

// Skill "Burn": effect "Burning" applies "Scorch" through "AddValue" and "Spread", and applies
// itself again through "Again"; "Scorch" has the modifier "Heat".
data::SkillDataRoot Skills() {
  data::SkillDataRoot root;
  // The third field names the row of upgrade costs filled in below, and the list at the end names
  // the effect at which both walks start.
  data::SkillData burn = data::SkillData::FromFields("Burn", std::nullopt, std::string("burn_costs"), {"Burning"});
  root.skillsById.emplace(burn.Id, burn);
  root.effectsByName.emplace("Burning", Effect({"AddValue", "Spread", "Again"}));
  root.effectsByName.emplace("Scorch", Effect({}, {"Heat"}));
  root.actionsByName.emplace("AddValue", Action("ApplyEffect", std::string("Scorch")));
  root.actionsByName.emplace("Spread", Action("TriggerEffectActions", std::string("Scorch")));
  // The walks do not follow the reference of a "Damage" action, so this row closes no loop as it
  // stands. Tests turn it into a cycle or a dangling reference by changing its Action.
  root.actionsByName.emplace("Again", Action("Damage", std::string("Burning")));
  auto heat = std::make_shared<data::SkillModifierData>();
  static_cast<data::SkillScaleData&>(*heat) = Scale(4.0F, 0.0F, "None");
  root.modifiersByName.emplace("Heat", heat);
  // The maximum level of the skill is read from these keys, so it is 2 here.
  data::Map<int32_t, std::optional<std::vector<data::Obtainable>>> costs;
  costs.emplace(1, std::vector<data::Obtainable>{{1, 5, 10}});
  costs.emplace(2, std::vector<data::Obtainable>{{1, 5, 20}});
  root.skillUpgradeCostsPerLevelByReference.emplace("burn_costs", costs);
  return root;
}

TEST(SkillGameDataTest, LookUpsAndUpgradeCosts) {
  const auto table = FromFile<SkillGameData>(Skills());
  // The pointers are compared, which proves that the name and its hash lead to the same stored row
  // and not to equal copies.
  EXPECT_EQ(table->GetSkillFromName("Burn"), table->GetSkillFromId(Hash("Burn")));
  EXPECT_EQ(table->GetSkillFromId(1), nullptr);
  EXPECT_THROW(table->GetSkillFromName(""), ZeroHashError);
  EXPECT_EQ(table->GetSkillMaximumLevel(Hash("Burn")), 2);
  EXPECT_EQ(table->GetSkillUpgradeCosts(Hash("Burn"), 2)[0].Amount, 20);
  EXPECT_EQ((*table->GetSkillUpgradeCost(std::string("burn_costs"), 1))[0].Amount, 10);
  // GetSkillUpgradeCost answers an unknown level, an empty reference and an absent one with
  // nullptr. GetSkillUpgradeCosts, which starts from the skill's id, throws for the same unknown
  // level because it returns the list itself.
  EXPECT_EQ(table->GetSkillUpgradeCost(std::string("burn_costs"), 3), nullptr);
  EXPECT_EQ(table->GetSkillUpgradeCost(std::string(""), 1), nullptr);
  EXPECT_EQ(table->GetSkillUpgradeCost(std::nullopt, 1), nullptr);
  EXPECT_THROW(table->GetSkillUpgradeCosts(Hash("Burn"), 3), GameDataKeyNotFoundError);
  EXPECT_THROW(table->GetSkillMaximumLevel(1), GameDataKeyNotFoundError);
}

TEST(SkillGameDataTest, WildcardsVisitEachEffectOnceWithPercentTwins) {
  const auto table = FromFile<SkillGameData>(Skills());
  SkillGameData::Wildcards wildcards;
  table->PopulateWildcards(*table->GetSkillFromId(Hash("Burn")), 3, false, wildcards);
  std::vector<std::string> keys;
  for (const auto& [key, value] : wildcards) keys.push_back(key);
  // The order is that of the visit: an action's own values come first, then the effect it applies,
  // and only then the next action. Scorch therefore stands between AddValue and Spread, and Spread
  // does not repeat it. A percent twin replaces "Value" everywhere in the key, the action's name
  // included, so "{AddValue:Value}" becomes "{AddValuePercent:ValuePercent}". Counts and limits
  // have no twin.
  const std::vector<std::string> expected = {
      "{Burning:RemoveEventCount}", "{AddValue:Value}",        "{AddValuePercent:ValuePercent}",
      "{AddValue:ConditionValue}",  "{AddValuePercent:ConditionValuePercent}", "{AddValue:TargetLimit}",
      "{Scorch:RemoveEventCount}",  "{Heat:Value}",            "{Heat:ValuePercent}",
      "{Spread:Value}",             "{Spread:ValuePercent}",   "{Spread:ConditionValue}",
      "{Spread:ConditionValuePercent}", "{Spread:TargetLimit}", "{Again:Value}",
      "{Again:ValuePercent}",       "{Again:ConditionValue}",  "{Again:ConditionValuePercent}",
      "{Again:TargetLimit}"};
  EXPECT_EQ(keys, expected) << "Scorch described once although two actions apply it";
  EXPECT_EQ(wildcards["{AddValue:TargetLimit}"], "3");
  EXPECT_EQ(wildcards["{Burning:RemoveEventCount}"], "2");
}

TEST(SkillGameDataTest, DescriptionsOfRowsThatCannotAnswerFailByName) {
  auto root = Skills();
  // Changes rows that belong to this test alone, because Skills makes new ones on each call.
  root.actionsByName.find("Spread")->second->Condition.reset();
  const auto noCondition = FromFile<SkillGameData>(root);
  SkillGameData::Wildcards wildcards;
  try {
    noCondition->PopulateWildcards(*noCondition->GetSkillFromId(Hash("Burn")), 1, false, wildcards);
    ADD_FAILURE() << "no error";
  } catch (const GameDataRowError& error) {
    // The name in the message is that of the action row, which is what someone mending the table
    // has to look for.
    EXPECT_NE(std::string(error.what()).find("'Spread'"), std::string::npos) << error.what();
  }
  const auto table = FromFile<SkillGameData>(Skills());
  EXPECT_THROW(table->GetSkillLocalizedDescription(1, 1, false), GameDataKeyNotFoundError);
  EXPECT_EQ(table->GetSkillLocalizedDescription(Hash("Burn"), 1), "") << "a skill without a display package";
  auto missingEffect = Skills();
  // Now a followed action names an effect that is not in the table. A dangling reference must fail
  // and not be skipped, or the description would silently lose its values.
  missingEffect.actionsByName.find("Again")->second->Action = "ApplyEffect";
  missingEffect.actionsByName.find("Again")->second->Reference = "Nowhere";
  // The skill comes from the other table. That works because its effects are looked up by name in
  // the table on which the call is made.
  EXPECT_THROW(FromFile<SkillGameData>(missingEffect)->PopulateWildcards(*table->GetSkillFromId(Hash("Burn")), 1, false, wildcards),
               GameDataKeyNotFoundError);
}

TEST(SkillGameDataTest, EffectListsRepeatSharedEffectsAndRefuseCycles) {
  const auto table = FromFile<SkillGameData>(Skills());
  // Unlike the description, this list keeps no set of effects already seen: an effect reached by
  // two paths is entered twice, so a caller that adds up effects counts both.
  const auto effects = table->GetAllEffectsFromSkill(Hash("Burn"));
  ASSERT_EQ(effects.size(), 3u) << "Burning, then Scorch twice (two paths)";
  // The entries point to the table's own rows and must not be used after the table is gone.
  EXPECT_EQ(effects[0], &table->RequireEffect("Burning"));
  EXPECT_EQ(effects[1], &table->RequireEffect("Scorch"));
  EXPECT_EQ(effects[2], effects[1]);

  auto cyclic = Skills();
  // This kind of action is followed, so Burning now leads back to itself. A list that repeats
  // effects would never end on such a loop, and therefore it has to be refused with an error
  // naming the effect.
  cyclic.actionsByName.find("Again")->second->Action = "PlayEffectActions";
  const auto cycle = FromFile<SkillGameData>(cyclic);
  try {
    cycle->GetAllEffectsFromSkill(Hash("Burn"));
    ADD_FAILURE() << "no error";
  } catch (const GameDataRowError& error) {
    EXPECT_NE(std::string(error.what()).find("'Burning'"), std::string::npos) << error.what();
  }
  // The same table can still be described, since the second visit to Burning adds nothing.
  SkillGameData::Wildcards wildcards;
  EXPECT_NO_THROW(cycle->PopulateWildcards(*cycle->GetSkillFromId(Hash("Burn")), 1, false, wildcards))
      << "the description's seen set stops the second visit";
  EXPECT_THROW(table->GetAllEffectsFromSkill(1), GameDataKeyNotFoundError);
}

// A file whose effects apply one another in a long chain (no cycle) is refused by both walks
// with an error naming the skill's first effect, never walked until the stack runs out; a chain
// at the bound is described and listed whole.
TEST(SkillGameDataTest, AChainOfEffectsPastTheDepthBoundFailsBothWalksByName) {
  // Makes pLength effects joined by pLength - 1 actions. For 3 that is E0 by A0 to E1 by A1 to E2,
  // and E2 has no actions, so the chain ends without a missing name. The depth of the walk equals
  // pLength.
  const auto chain = [](size_t pLength) {
    data::SkillDataRoot root;
    data::SkillData skill = data::SkillData::FromFields("Chain", std::nullopt, std::string("chain_costs"), {"E0"});
    root.skillsById.emplace(skill.Id, skill);
    for (size_t i = 0; i < pLength; ++i) {
      const std::string next = "E" + std::to_string(i + 1);
      const bool last = i + 1 == pLength;
      root.effectsByName.emplace("E" + std::to_string(i), Effect(last ? std::vector<std::string>{}
                                                                       : std::vector<std::string>{"A" + std::to_string(i)}));
      if (!last) root.actionsByName.emplace("A" + std::to_string(i), Action("ApplyEffect", next));
    }
    return root;
  };
  const size_t bound = SkillGameData::MAX_EFFECT_DEPTH;
  const auto atBound = FromFile<SkillGameData>(chain(bound));
  // One entry for each effect shows that the bound itself is still allowed and that nothing is cut
  // off.
  EXPECT_EQ(atBound->GetAllEffectsFromSkill(Hash("Chain")).size(), bound);
  SkillGameData::Wildcards wildcards;
  atBound->PopulateWildcards(*atBound->GetSkillFromId(Hash("Chain")), 1, false, wildcards);
  // The key of the last effect is there only if the description went all the way down.
  EXPECT_EQ(wildcards.count("{E" + std::to_string(bound - 1) + ":RemoveEventCount}"), 1u);

  // The first length is the smallest that must fail, which pins the bound exactly. The second is
  // so long that a walk checking its depth too late would be noticed.
  for (const size_t length : {bound + 1, size_t{200000}}) {
    SCOPED_TRACE(length);
    const auto table = FromFile<SkillGameData>(chain(length));
    // Both walks must give this same text, naming the effect at which the skill starts and not the
    // one at which the bound was hit.
    const std::string failure = "SkillGameData: the effects reached from 'E0' apply one another more than " +
                                std::to_string(bound) + " deep";
    try {
      table->GetAllEffectsFromSkill(Hash("Chain"));
      ADD_FAILURE() << "the effects were listed";
    } catch (const GameDataRowError& error) {
      EXPECT_EQ(std::string(error.what()), failure);
    }
    try {
      // The description is tried in a block of its own, so that the error of the first walk cannot
      // hide a missing error in the second.
      SkillGameData::Wildcards deep;
      table->PopulateWildcards(*table->GetSkillFromId(Hash("Chain")), 1, false, deep);
      ADD_FAILURE() << "the skill was described";
    } catch (const GameDataRowError& error) {
      EXPECT_EQ(std::string(error.what()), failure);
    }
  }
}

// --- mercenaries --------------------------------------------------------------------------------

data::MercenaryData Mercenary(const std::string& pReference, int32_t pId, int32_t pRarity, const char* pTribe) {
  data::MercenaryData mercenary;
  mercenary.Reference = pReference;
  mercenary.Id = pId;
  mercenary.Rarity = pRarity;
  // Ties each mercenary to the progression defined by MercenaryRoot, so level look-ups work for
  // the replaced roster too.
  mercenary.ProgressionId = Hash("hero");
  // An empty text still creates a display package with an empty tribe, while a null pointer
  // creates no package.
  if (pTribe != nullptr) {
    mercenary.DisplayPackage.emplace();
    mercenary.DisplayPackage->contents.emplace("Tribe", std::string(pTribe));
  }
  return mercenary;
}

data::MercenariesData Roster() {
  auto root = testing::MercenaryRoot();
  // The six rows hold an id twice (10), the id 0, an empty tribe and a tribe used twice. The
  // levels from MercenaryRoot stay as they were.
  root.mercenaries = {Mercenary("a", 10, 2, "North"), Mercenary("b", 20, 2, ""), Mercenary("zero", 0, 9, "Zero"),
                      Mercenary("c", 30, 5, "South"), Mercenary("a2", 10, 1, "East"), Mercenary("d", 40, 1, "North")};
  return root;
}

TEST(MercenariesGameDataTest, TheIndexKeepsTheFirstRowOfAnIdAndNeverIdZero) {
  const auto table = FromFile<MercenariesGameData>(Roster());
  EXPECT_EQ(table->GetMercenaryFromId(10)->Reference, "a");
  EXPECT_EQ(table->GetMercenaryFromId(0), nullptr);
  EXPECT_FALSE(table->DoesMercenaryExist(0));
  std::vector<std::string> all;
  for (const auto* mercenary : table->GetMercenaries()) all.push_back(*mercenary->Reference);
  // File order without "zero", whose id is 0, and without "a2", the second row with id 10.
  EXPECT_EQ(all, (std::vector<std::string>{"a", "b", "c", "d"}));
  // The filter sees indexed rows only: a, b and c pass, d has rarity 1. Row "zero" has rarity 9
  // and would make it four if it were offered.
  const auto rare = table->GetMercenaries([](int32_t, const data::MercenaryData& pRow) { return pRow.Rarity > 1; });
  EXPECT_EQ(rare.size(), 3u);
  // "North" appears once for two mercenaries and the empty tribe is left out. "Zero" and "East"
  // are missing because their rows are not in the index.
  EXPECT_EQ(table->GetAllTribeIDs(), (std::vector<std::string>{"North", "South"}));
  EXPECT_EQ(table->RowCount(), 6u) << "the second row of an id stays in the list";
}

// A table whose party has more members than a party may have (in one row or over its rows) is
// refused whole from its file and from its JSON form, naming the party, the member row and Count;
// a party at the bound reads (rows of Count 0 or less add nobody).
TEST(MercenariesGameDataTest, APartyPastTheMemberBoundFailsTheTableNamingItsRow) {
  const auto withParty = [](std::vector<int32_t> pCounts) {
    data::MercenariesData root = testing::MercenaryRoot();
    data::MercenaryPartyData party;
    party.PartyName = std::string("raiders");
    for (const int32_t count : pCounts) {
      data::MercenaryPartyMemberData member;
      member.Count = count;
      party.members.push_back(member);
    }
    root.partyData.emplace("raiders", party);
    return root;
  };
  // Writes the same party by hand as JSON, so both readers can be held to the same rule and the
  // same message.
  const auto json = [](const std::vector<int32_t>& pCounts) {
    std::string members;
    for (const int32_t count : pCounts) members += (members.empty() ? "" : ",") + std::string("{\"count\": ") + std::to_string(count) + "}";
    return R"({"partyData": {"raiders": {"partyName": "raiders", "members": [)" + members + "]}}}";
  };
  const int32_t bound = data::MercenaryPartyLimits::MAX_PARTY_MEMBERS;
  // The expected messages below spell out 1000, so a changed bound should fail here first, with a
  // clear cause.
  ASSERT_EQ(bound, 1000);
  // 999 + 1 = 1000 exactly. The rows of 0 and -7 add nothing, yet they are kept, which is why the
  // party still has 4 member rows.
  const std::vector<int32_t> atBound{999, 0, -7, 1};
  EXPECT_EQ(FromFile<MercenariesGameData>(withParty(atBound))->GetParty("raiders")->members.size(), 4u);
  EXPECT_EQ(MercenariesGameData::CreateFromJson(json(atBound))->GetParty("raiders")->members.size(), 4u);

  struct Case {
    std::vector<int32_t> counts;
    std::string failure;
  };
  // Member rows are numbered from 1. A single count above the bound is reported by itself, before
  // any sum: 1 + 2147483647 would not fit in 32 bits. In the last case 600 + 400 reaches 1000 and
  // the final 1 makes 1001; if -3 were subtracted, the sum would be 998 and the party would
  // wrongly pass.
  const std::vector<Case> cases = {
      {{200000}, "MercenariesGameData: party [raiders] member row 1: Count 200000, more than the 1000 a party may have"},
      {{1, 2147483647}, "MercenariesGameData: party [raiders] member row 2: Count 2147483647, more than the 1000 a party may have"},
      {{600, -3, 400, 1},
       "MercenariesGameData: party [raiders] member row 4: Count 1 makes 1001 members, more than the 1000 a party may have"},
  };
  for (const Case& c : cases) {
    const std::string encoded = codec::EncodeTable(withParty(c.counts));
    // Each case runs through both readers and must end in the same words.
    for (const bool fromJson : {false, true}) {
      SCOPED_TRACE(fromJson ? "JSON form" : "file");
      try {
        if (fromJson) {
          MercenariesGameData::CreateFromJson(json(c.counts));
        } else {
          MercenariesGameData::Create(encoded);
        }
        ADD_FAILURE() << "the table was read: " << c.failure;
      } catch (const GameDataLoadError& e) {
        EXPECT_EQ(std::string(e.what()), c.failure);
      }
    }
  }
}

TEST(MercenariesGameDataTest, LevelsTroopLimitsAndTheirStrictForms) {
  const auto table = FromFile<MercenariesGameData>(Roster());
  const data::MercenaryLevelData* level = nullptr;
  EXPECT_TRUE(table->GetLevelDataForMercenary(10, 2, level));
  EXPECT_EQ(level->troopLimit, 200);
  // On failure the output pointer is set to null, so the row found by the call before cannot be
  // used by mistake.
  EXPECT_FALSE(table->GetLevelDataForMercenary(10, 4, level));
  EXPECT_EQ(level, nullptr);
  EXPECT_EQ(table->GetTroopLimitForLevel(10, 3), 300);
  // A known mercenary at a level without a row has a limit of 0, whereas an unknown mercenary
  // throws, as the loop below checks.
  EXPECT_EQ(table->GetTroopLimitForLevel(10, 4), 0);
  EXPECT_EQ(table->GetMaxUnitCapacityForMercenary(10, 1), 100);
  // The minimum is 1 whatever the arguments, even for ids and levels that no row has.
  EXPECT_EQ(table->GetMinUnitCapacityForMercenary(10, 99), 1);
  EXPECT_EQ(table->GetMinUnitCapacityForMercenary(-5, -5), 1);
  EXPECT_EQ(table->GetMaxLevelFromMerc(10), 3);
  EXPECT_EQ(table->GetMaxLevelFromProgression(Hash("hero")), 3);
  EXPECT_EQ(table->GetLevelDataFromProgessionId(Hash("hero"), 9), nullptr);
  // An unknown progression gives nullptr here, but GetMaxLevelFromProgression throws for the same
  // id, having no row to return.
  EXPECT_EQ(table->GetLevelDataFromProgessionId(5), nullptr);
  EXPECT_EQ(table->GetParty("raiders"), nullptr);
  // The unary plus turns each lambda into a plain function pointer. Without it the four would have
  // four different types and could not stand in one list.
  for (auto* call : {+[](const MercenariesGameData& t) { t.GetTroopLimitForLevel(99, 1); },
                     +[](const MercenariesGameData& t) { t.GetMaxUnitCapacityForMercenary(99, 1); },
                     +[](const MercenariesGameData& t) { t.GetMaxLevelFromMerc(99); },
                     +[](const MercenariesGameData& t) { t.GetMaxLevelFromProgression(5); }}) {
    EXPECT_THROW(call(*table), GameDataKeyNotFoundError);
  }
  // The loop has already checked that the call throws; this block is about the text, which must
  // contain the missing key.
  try {
    table->GetTroopLimitForLevel(99, 1);
  } catch (const GameDataKeyNotFoundError& error) {
    EXPECT_STREQ(error.what(), "MercenariesGameData: the key '99' was not present in the dictionary.");
  }
}

// A player's mercenary of which just the id and the level carry meaning, since the sorts need no
// more. Its other answers say that it has no gear, no experience and no skills, with -1 standing
// for no slot and no piece.
class Owned final : public IPlayerMercenary {
 public:
  Owned(int32_t pId, int32_t pLevel) : id(pId), level(pLevel) {}
  int32_t MercenaryId() const override { return id; }
  int64_t Experience() const override { return 0; }
  int32_t Level() const override { return level; }
  MercenaryStatus Status() const override { return MercenaryStatus::Idle; }
  bool HasGearAssignedToSlotIndex(int32_t) const override { return false; }
  int64_t GetGearIdAssignedToSlotIndex(int32_t) const override { return -1; }
  std::vector<int64_t> GetGearIDs() const override { return {}; }
  bool HasGearEquipped(int64_t) const override { return false; }
  const std::map<int32_t, int64_t>& GetAllGearBySlotIndex() const override { return noGear; }
  // GetAllGearBySlotIndex returns a reference, so the empty map has to live as long as the object.
  std::map<int32_t, int64_t> noGear;
  int32_t GetSlotIndexOfGear(int64_t) const override { return -1; }
  int64_t GetSkillLevel(int32_t) const override { return 0; }
  std::array<double, 2> GetPotentialStats() const override { return {}; }
  void UpdateWithDeprecatedData(const MercenaryServerDataDEPRECATED*) override {}

 private:
  int32_t id;
  int32_t level;
};

TEST(MercenariesGameDataTest, SortsAreStrictWeakOrdersAndUnknownMercenariesGoLast) {
  const auto table = FromFile<MercenariesGameData>(Roster());
  const auto& a = *table->GetMercenaryFromId(10);
  const auto& b = *table->GetMercenaryFromId(20);
  const auto& c = *table->GetMercenaryFromId(30);
  // The sorts return a number below zero when the first argument comes first, in the manner of a
  // comparison function.
  EXPECT_LT(MercenariesGameData::RaritySort(c, a), 0) << "higher rarity first";
  EXPECT_LT(MercenariesGameData::RaritySort(b, a), 0) << "equal rarity: higher id first";
  EXPECT_EQ(MercenariesGameData::RaritySort(a, a), 0);
  // A table row has no level of its own, so sorting definitions by level comes down to the rarity
  // order.
  EXPECT_EQ(MercenariesGameData::LevelSort(b, a), MercenariesGameData::RaritySort(b, a));

  // Ids 777 and 555 have no row in the table. The first has the highest level of all, which shows
  // that level plays no part in the rarity order.
  std::vector<Owned> owned = {Owned(10, 5), Owned(777, 9), Owned(30, 1), Owned(555, 2), Owned(20, 5)};
  std::vector<const IPlayerMercenary*> byRarity;
  // Points into the vector, which must not grow from here on.
  for (const auto& mercenary : owned) byRarity.push_back(&mercenary);
  // std::sort requires a strict weak order; a comparison that contradicts itself, say for two
  // unknown ids, would be undefined behaviour and not merely a wrong order.
  std::sort(byRarity.begin(), byRarity.end(),
            [&](const IPlayerMercenary* x, const IPlayerMercenary* y) { return table->RaritySort(*x, *y) < 0; });
  std::vector<int32_t> ids;
  for (const auto* mercenary : byRarity) ids.push_back(mercenary->MercenaryId());
  EXPECT_EQ(ids, (std::vector<int32_t>{30, 20, 10, 777, 555})) << "unknown definitions last, by descending id";
  // Strict weak order over every pair: irreflexive and asymmetric.
  for (const auto& x : owned) {
    EXPECT_EQ(table->RaritySort(x, x), 0);
    // At most one of the two may come first.
    for (const auto& y : owned) EXPECT_EQ(table->RaritySort(x, y) < 0 && table->RaritySort(y, x) < 0, false);
  }
  // This form is static and reads just the objects, so the ids need not exist in a table.
  EXPECT_LT(MercenariesGameData::LevelSort(Owned(1, 9), Owned(2, 5)), 0) << "higher level first";
  EXPECT_LT(MercenariesGameData::LevelSort(Owned(20, 5), Owned(10, 5)), 0) << "equal level: higher id first";
}

TEST(HeroRowsTest, RowsBuiltFromReferencesHashThemStrictly) {
  const auto slot = data::MercenaryGearSlotData::FromFields("weapon", 3, std::nullopt);
  EXPECT_EQ(slot.SlotId, Hash("weapon"));
  const auto ada = data::MercenaryData::FromFields("Ada", "hero", 1, 0, 2, 4, std::nullopt, {slot}, std::nullopt, {},
                                                   std::nullopt, std::nullopt);
  EXPECT_EQ(ada.Id, Hash("Ada"));
  EXPECT_EQ(ada.ProgressionId, Hash("hero"));
  const auto sword = data::GearData::FromFields("sword", "gear_prog", 2, {7}, "weapon", std::nullopt, {9}, std::nullopt);
  // Gear and slots are matched by hashed reference, so both factories must hash the same text in
  // the same way.
  EXPECT_EQ(sword.GearSlotId, slot.SlotId) << "the gear fits the slot of the same reference";
  EXPECT_EQ(sword.ProgressionId, Hash("gear_prog"));
  EXPECT_EQ(data::JunkData::FromFields("scrap", 1, 50, {}, std::nullopt).Id, Hash("scrap"));
  EXPECT_EQ(data::GearPropertyData::FromFields("sharp").Id, Hash("sharp"));
  EXPECT_EQ(data::MarchlessTroopConfiguration::FromFields(nullptr, 2, "hero").MercenaryProgressionId, Hash("hero"));
  // An empty reference throws at construction. Otherwise rows without a progression would share
  // one id and seem to belong together.
  EXPECT_THROW(data::MercenaryData::FromFields("Ada", "", 1, 0, 2, 4, std::nullopt, {}, std::nullopt, {}, std::nullopt,
                                               std::nullopt),
               ZeroHashError);
  EXPECT_THROW(data::GearPropertyData::FromFields(""), ZeroHashError);
  EXPECT_THROW(data::MarchlessTroopConfiguration::FromFields(nullptr, 1, ""), ZeroHashError);
}

// --- marchless missions -------------------------------------------------------------------------

data::MarchlessPvEData Missions() {
  data::MarchlessPvEData root;
  data::MarchlessMission mission;
  mission.Reference = "bandits";
  // Names two challenges, of which only "no_losses" gets a row below. The gap is needed for the
  // strict look-up in the test.
  mission.Challenges = {std::string("no_losses"), std::string("fast")};
  root.missionsById.emplace(Hash("bandits"), mission);
  data::MarchlessMission lonely;
  lonely.Reference = "lonely";
  root.missionsById.emplace(Hash("lonely"), lonely);
  data::MarchlessChallenge challenge;
  challenge.Reference = "no_losses";
  root.challengesByName.emplace("no_losses", challenge);
  // Debug costs are keyed by the mission's name and not by its hashed id as the missions are.
  root.costDebugByName.emplace("bandits", std::vector<data::ProbabilityData>{{std::string("Resource"), std::string("Gold"), 2.0F}});
  data::MarchlessStaticMission fort;
  fort.Reference = "fort";
  root.staticMissionsById.emplace(Hash("fort"), fort);
  data::MarchlessGenerator generator;
  generator.Reference = "daily";
  generator.Quantity = testing::Boostable(3);
  root.generatorsById.emplace(Hash("daily"), generator);
  return root;
}

TEST(MarchlessPvEGameDataTest, LookUpsByNameAndHashAndTheSharedEmptyCosts) {
  const auto table = FromFile<MarchlessPvEGameData>(Missions());
  // Compares pointers: the name is hashed to the key under which the mission is stored.
  EXPECT_EQ(table->GetMission("bandits"), table->GetMission(Hash("bandits")));
  EXPECT_EQ(table->GetStaticMission("fort"), table->GetStaticMission(Hash("fort")));
  EXPECT_EQ(table->GetGenerator("daily")->Quantity->Value, 3);
  EXPECT_EQ(table->GetMission("pirates"), nullptr);
  EXPECT_THROW(table->GetMission(""), ZeroHashError);
  EXPECT_THROW(table->GetGenerator(""), ZeroHashError);
  EXPECT_THROW(table->GetStaticMission(""), ZeroHashError);
  EXPECT_EQ(table->GetDebugCostsFromMissionName("bandits").size(), 1u);
  // The call returns a reference, so missions without costs need a list that outlives the call.
  // Equal addresses show that it is one shared list, and the next line that it is EmptyCosts.
  EXPECT_EQ(&table->GetDebugCostsFromMissionName("pirates"), &table->GetDebugCostsFromMissionName("raiders"));
  EXPECT_EQ(&table->GetDebugCostsFromMissionName("pirates"), &MarchlessPvEGameData::EmptyCosts());
  EXPECT_TRUE(table->GetChallenges(*table->GetMission("lonely")).empty());
  // One undefined name fails the whole call, even though the other challenge exists; a shortened
  // list would hide the error in the data.
  EXPECT_THROW(table->GetChallenges(*table->GetMission("bandits")), GameDataKeyNotFoundError) << "'fast' is not defined";
  EXPECT_EQ(table->GetAllGenerators().size(), 1u);
  EXPECT_EQ(table->GetAllStaticMissions().size(), 1u);
  EXPECT_EQ(table->GetChallenge("no_losses")->Reference, "no_losses");
}

// --- the JSON forms -----------------------------------------------------------------------------

TEST(GameDataJsonTest, TablesReadFromTheirJsonForm) {
  // JSON keys are texts, so the numeric ids of the maps arrive quoted and have to be parsed.
  const auto mercenaries = MercenariesGameData::CreateFromJson(R"({
    "levelDataByProgressionId": {"7": {"1": {"expForNextLevel": 10, "troopLimit": 50}, "2": null}},
    "mercenaries": [{"Reference": "Ada", "Id": 5, "ProgressionId": 7,
                     "gearSlots": [{"slot": "weapon", "slotId": 3, "levelUnlocked": 1}],
                     "displayPackage": {"contents": {"Tribe": "North"}}}],
    "partyData": {"raiders": {"partyName": "raiders", "members": [{"count": 2}]}}})");
  EXPECT_EQ(mercenaries->GetMercenaryFromId(5)->gearSlots.at(0).SlotId, 3);
  EXPECT_EQ(mercenaries->GetTroopLimitForLevel(5, 1), 50);
  // Level 2 is null in the text, yet it counts towards the maximum because its key is present.
  EXPECT_EQ(mercenaries->GetMaxLevelFromMerc(5), 2);
  EXPECT_EQ(mercenaries->GetParty("raiders")->members.at(0).Count, 2);
  EXPECT_EQ(mercenaries->GetAllTribeIDs(), std::vector<std::string>{"North"});

  const auto skills = SkillGameData::CreateFromJson(R"({
    "skillsById": {"-12": {"reference": "Burn", "effects": ["Burning"]}},
    "effectsByName": {"Burning": {"actions": ["Hit"]}},
    "actionsByName": {"Hit": {"action": "Damage", "value": 2, "scaleType": "None",
                              "powerScale": {"$type": "VYK.Quillon.SkillModifierData", "modifier": "Armor"}}}})");
  const auto& hit = skills->RequireAction("Hit");
  EXPECT_EQ(hit.Calculate(1, false), 2.0F);
  // The "$type" entry picks the class of the object. A plain scale row would lose the "modifier"
  // field, so the test looks at the actual type behind the pointer.
  ASSERT_NE(dynamic_cast<const data::SkillModifierData*>(hit.PowerScale.get()), nullptr) << "the allowed subtype";
  // Ids are signed hashes, so a key with a minus sign has to be accepted.
  EXPECT_EQ(skills->GetSkillFromId(-12)->Reference, "Burn");

  const auto missions = MarchlessPvEGameData::CreateFromJson(
      R"({"generatorsById": {"9": {"reference": "daily", "quantity": {"value": 4, "boostIds": [1, 1]}}}})");
  EXPECT_EQ(missions->GetGenerator(9)->Quantity->Value, 4);
  // A repeated boost id is kept; the list is not a set.
  EXPECT_EQ(missions->GetGenerator(9)->Quantity->boostIds, (std::vector<int32_t>{1, 1}));

  // What the tables refuse, each with the reader's reason.
  const char* refused[] = {
      R"({"skillsById": {"twelve": {}}})",
      R"({"skillsById": {"99999999999": {}}})",
      R"({"actionsByName": {"Hit": {"powerScale": {"$type": "VYK.Quillon.GameData"}}}})",
      R"({"effectsByName": {"Burning": {"actions": "Hit"}}})",
      R"({"skillsById": )",
  };
  // In order: a key that is no number, a number too large for 32 bits, a "$type" that is not
  // allowed, a text where a list belongs, and input that breaks off. Each must surface as
  // GameDataLoadError and not as the parser's own error or a half-filled table.
  for (const char* json : refused) EXPECT_THROW(SkillGameData::CreateFromJson(json), GameDataLoadError) << json;
}

TEST(EquipmentGameDataTest, RowsByIdFromJsonAndTheirStrictLookUp) {
  // This table takes JSON directly in Create. The second row writes its names in another case, and
  // both spellings must fill the same fields.
  const auto table = EquipmentGameData::Create(
      R"({"equipmentData": [{"ID": 3, "DebugName": "helm", "Level": 2, "CoinValue": 40, "NameTextID": "LOC_HELM"},
                            {"id": 4, "debugName": "boots"}]})");
  EXPECT_EQ(table->GetEquipmentData(3).NameTextID, "LOC_HELM");
  EXPECT_EQ(table->GetEquipmentData(4).DebugName, "boots");
  EXPECT_THROW(table->GetEquipmentData(5), GameDataKeyNotFoundError);
  // Two rows with one id fail the whole table, and so does an id given as text.
  EXPECT_THROW(EquipmentGameData::Create(R"({"equipmentData": [{"ID": 3}, {"ID": 3}]})"), GameDataLoadError);
  EXPECT_THROW(EquipmentGameData::Create(R"({"equipmentData": [{"ID": "three"}]})"), GameDataLoadError);
}

TEST(GameDataJsonTest, WrittenTablesReadBackTheSame) {
  const auto root = Skills();
  // Writes the storage object and reads the text back, so the writer and the reader must agree on
  // names, on map keys and on nested rows.
  const auto again = SkillGameData::CreateFromJson(GameDataJson::Write(root));
  EXPECT_EQ(again->GetSkillMaximumLevel(Hash("Burn")), 2);
  // The same 3 entries as from the encoded file, which means that the actions kept their kinds and
  // references.
  EXPECT_EQ(again->GetAllEffectsFromSkill(Hash("Burn")).size(), 3u);
  // The modifier's value lies in its scale base class; it comes back as 4 only if the inherited
  // fields are written as well.
  EXPECT_EQ(again->RequireModifier("Heat").Calculate(1, false), 4.0F);
}

}  // namespace
}  // namespace vyk::quillon
