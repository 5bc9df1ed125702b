// The combat logics of the local condition evaluation, over the small hero tables and combatants
// put in the fluid context the way a combat condition check would.

#include <gtest/gtest.h>

#include <map>

#include "data/core/TroopsStats.h"
#include "logic/conditions/LocalConditionEvaluator.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/logic/LogicTestSupport.h"

namespace vyk::quillon {
namespace {

using testing::Hash;
using Key = SimFluidContext::Key;

// The arguments are the type, the subtype, the operation and the value to compare with.
constexpr auto Make = testing::MakeCondition;

// Just the tags are filled in. Repeated tags are kept, because the tag condition counts
// occurrences.
std::shared_ptr<const data::EffectData> Effect(std::vector<std::string> pTags) {
  auto effect = std::make_shared<data::EffectData>();
  effect->tags = std::move(pTags);
  return effect;
}

// Ada at the front with assault vehicles, half her troops left, two criticals and a dodge,
// burning twice; Zed (no simulated mercenary, his name only) at the rear with traps, started
// without troops, one block.
std::shared_ptr<TroopsStats> Ada() {
  auto ada = std::make_shared<TroopsStats>();
  ada->Hero = "not the reference";  // the simulated mercenary's row wins
  SimMercenary mercenary;
  // The id is the hash of the hero's name, so a condition that names "Ada" can find this row
  // although Hero says something else.
  mercenary.mercenaryId = Hash("Ada");
  ada->SimMerc = std::make_shared<const SimMercenary>(mercenary);
  ada->Position = HeroArmyPosition::Front;
  ada->Class = data::UnitRole::VehicleAssault;
  ada->Type = data::UnitCategory::Vehicle;
  ada->CombatStatuses = {CombatStatus::Critical, CombatStatus::Critical, CombatStatus::Dodge};
  // One effect carrying "burn" twice: the tag condition counts 2 for it, so it counts tags and not
  // effects.
  ada->EffectsOnMe.emplace_back(Effect({"burn", "burn", "fire"}), 1, std::weak_ptr<TroopsStats>(), nullptr);
  // 50 of 100 troops are left, a share of 0.5.
  ada->Amount = 50;
  ada->troopsAtStart = 100;
  return ada;
}

std::shared_ptr<TroopsStats> Zed() {
  auto zed = std::make_shared<TroopsStats>();
  // Without a simulated mercenary, the name is what a Mercenary condition matches.
  zed->Hero = "Zed";
  zed->Position = HeroArmyPosition::Rear;
  zed->Class = data::UnitRole::TrapGeneric;
  zed->Type = data::UnitCategory::Trap;
  zed->CombatStatuses = {CombatStatus::Block};
  zed->EffectsOnMe.emplace_back(Effect({"fire"}), 1, std::weak_ptr<TroopsStats>(), nullptr);
  // An entry without effect data, which counting tags has to pass over.
  zed->EffectsOnMe.emplace_back(nullptr, 1, std::weak_ptr<TroopsStats>(), nullptr);
  zed->Amount = 0;
  // Zero troops at the start would make the share 0 / 0. The percentage logic has to count such a
  // combatant as 0 instead.
  zed->troopsAtStart = 0;
  return zed;
}

library::Value List(std::vector<library::Value> pEntries) {
  auto list = library::Value::NewList();
  for (auto& entry : pEntries) list.AsList()->push_back(std::move(entry));
  return list;
}

// Ada with a sword and a plate.
library::Value AdaMercenary() {
  auto mercenary = std::make_shared<SimMercenary>();
  mercenary->mercenaryId = Hash("Ada");
  // The empty middle slot checks that counting gear passes over slots that hold nothing and still
  // reaches the plate behind it.
  mercenary->gearSlots = {SimMercenaryGear{Hash("sword"), 1, 0}, std::nullopt, SimMercenaryGear{Hash("plate"), 1, 0}};
  return library::Value::Record(std::shared_ptr<const SimMercenary>(mercenary));
}

// A logic works out a number for the type and subtype and compares it with value through
// operation; passes is the expected outcome. An expected count of 0 is therefore written as Equal
// 0 that passes.
struct Case {
  std::string type;
  std::string subType;
  std::string operation;
  float value;
  bool passes;
};

// Holds one logic per condition type and a context whose values come from the fluid context. A
// test opens a step, puts combatants or a mercenary under a key and hands a table of cases to
// Check, which evaluates them directly, without an evaluator or a provider.
class CombatConditionLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two logics with the same type would overwrite each other here, which the size check in the
    // first test would reveal.
    for (const auto& logic : ConditionLogic::All(gameData)) logics[logic->ConditionType()] = logic;
    // The context keeps a pointer to the fixture's fluid context, so values set there later are
    // seen without touching the context again.
    context.fluid = &fluid;
  }
  void Check(const std::vector<Case>& pCases, const std::string& pWhere) {
    for (const Case& c : pCases) {
      // A fatal assertion in a helper leaves just the helper: the remaining cases of this table
      // are skipped, but the calling test goes on. It also keeps the lookup below from inserting
      // an empty logic and calling through it.
      ASSERT_TRUE(logics.contains(c.type)) << c.type;
      EXPECT_EQ(logics[c.type]->Evaluate(Make(c.type, c.subType, c.operation, c.value), context), c.passes)
          << pWhere << ": " << c.type << " " << c.subType << " " << c.operation << " " << c.value;
    }
  }

  std::shared_ptr<const testing::HeroGameData> gameData = std::make_shared<const testing::HeroGameData>();
  std::map<std::string, std::shared_ptr<const IEvaluationLogic>> logics;
  SimFluidContext fluid;
  ConditionContext context;
};

TEST_F(CombatConditionLogicTest, FifteenLogicsOneForEachType) {
  // Together with the fifteen names below, the size proves that there are no other types.
  EXPECT_EQ(logics.size(), 15u);
  for (const char* type : {"Always", "Chance", "CombatRound", "MatchEndResult", "Level", "CombatStatus", "EffectTag",
                           "GearEquipped", "Mercenary", "Position", "Rarity", "TeamUnitClass", "TroopsPercentage",
                           "UnitCategory", "UnitClass"}) {
    EXPECT_TRUE(logics.contains(type)) << type;
  }
}

TEST_F(CombatConditionLogicTest, CombatantsUnderTarget) {
  // Values set from here on belong to this step and go when it is destroyed, so it needs a name:
  // an unnamed result would close the step at once.
  auto step = fluid.StepUp();
  // The string between the two combatants must be skipped without ending the count, otherwise Zed
  // behind it would be missed.
  fluid.Set(Key::Target, List({library::Value::Record(std::shared_ptr<const TroopsStats>(Ada())),
                               library::Value("not a combatant"),
                               library::Value::Record(std::shared_ptr<const TroopsStats>(Zed()))}));
  auto reward = Ada();
  // 50 of 200 is 0.25, and the team's mean is (0.5 + 0) / 2 = 0.25. The "Self" percentage is the
  // one divided by the other, so it comes out at 1.
  reward->troopsAtStart = 200;  // a quarter left, the team's mean
  fluid.Set(Key::Reward, library::Value::Record(std::shared_ptr<const TroopsStats>(reward)));
  // Counts add up over the combatants: "fire" is 2, one from Ada and one from Zed. Matching is
  // exact, so "critical" finds nothing, and "Vehicle" is a category and matches no class.
  // Percentages are checked between two close bounds because they are floating-point results. Gear
  // and rarity stay 0, as they are not read from combatants.
  Check({{"CombatStatus", "Critical", "Equal", 2, true},
         {"CombatStatus", "Critical", "Equal", 3, false},
         {"CombatStatus", "Block", "Equal", 1, true},
         {"CombatStatus", "critical", "Equal", 0, true},
         {"EffectTag", "burn", "Equal", 2, true},
         {"EffectTag", "fire", "Equal", 2, true},
         {"EffectTag", "ice", "Equal", 0, true},
         {"Mercenary", "Ada", "Equal", 1, true},
         {"Mercenary", "not the reference", "Equal", 0, true},
         {"Mercenary", "Zed", "Equal", 1, true},
         {"Position", "Front", "Equal", 1, true},
         {"Position", "Rear", "Equal", 1, true},
         {"Position", "Middle", "Equal", 0, true},
         {"TeamUnitClass", "VehicleAssault", "Equal", 1, true},
         {"TeamUnitClass", "TrapGeneric", "Equal", 1, true},
         {"TeamUnitClass", "Vehicle", "Equal", 0, true},
         {"UnitCategory", "Trap", "Equal", 1, true},
         {"UnitCategory", "Vehicle", "Equal", 1, true},
         {"UnitClass", "VehicleAssault", "Equal", 1, true},
         // (0.5 + 0) / 2: Zed started without troops and counts 0.
         {"TroopsPercentage", "", "GreaterThan", 0.249F, true},
         {"TroopsPercentage", "", "LessThan", 0.251F, true},
         {"TroopsPercentage", "Self", "GreaterThan", 0.999F, true},
         {"TroopsPercentage", "Self", "LessThan", 1.001F, true},
         {"GearEquipped", "sword", "Equal", 0, true},
         {"Rarity", "Mercenary", "Equal", 0, true}},
        "combatants");
}

TEST_F(CombatConditionLogicTest, ASingleMercenaryUnderTarget) {
  auto step = fluid.StepUp();
  // A single mercenary record instead of a list of combatants, which other logics can read.
  fluid.Set(Key::Target, AdaMercenary());
  // GearEquipped matches the kind of a piece as well as its reference: the sword answers to
  // "sword" and "weapon", the plate to "armor". The record was given just an id and gear, so the
  // unit class has to come from the game data. TeamUnitClass counts combatants and stays 0, while
  // Position fails outright: even Equal 0 does not pass.
  Check({{"GearEquipped", "sword", "Equal", 1, true},
         {"GearEquipped", "weapon", "Equal", 1, true},
         {"GearEquipped", "armor", "Equal", 1, true},
         {"GearEquipped", "axe", "Equal", 0, true},
         {"Mercenary", "Ada", "Equal", 1, true},
         {"Mercenary", "Zed", "Equal", 0, true},
         {"Rarity", "Mercenary", "Equal", 3, true},
         {"Rarity", "Unit", "Equal", 0, true},
         {"UnitClass", "VehicleAssault", "Equal", 1, true},
         {"UnitClass", "VehicleRecon", "Equal", 0, true},
         {"TeamUnitClass", "VehicleAssault", "Equal", 0, true},
         // Neither Target nor Value holds combatants: Position fails whatever it asks.
         {"Position", "Front", "Equal", 0, false},
         {"Position", "Front", "LessThan", 1, false}},
        "a mercenary");
}

TEST_F(CombatConditionLogicTest, PositionFallsBackToValueAndNothingGivesFiniteNumbers) {
  // No step is open, so neither Target nor Value nor Reward is set. The counting logics see 0,
  // whereas Position has nothing to look at and fails.
  Check({{"Mercenary", "Ada", "Equal", 0, true},
         {"GearEquipped", "sword", "Equal", 0, true},
         {"UnitClass", "VehicleAssault", "Equal", 0, true},
         // No combatants and no reward: 0, never a NaN that fails every comparison.
         {"TroopsPercentage", "", "Equal", 0, true},
         {"TroopsPercentage", "Self", "Equal", 0, true},
         {"Position", "Front", "Equal", 0, false}},
        "empty");
  {
    auto step = fluid.StepUp();
    // Target is still unset, so Position turns to Value. Now that there are combatants, a count of
    // 0 for "Front" is a real answer and passes.
    fluid.Set(Key::Value, List({library::Value::Record(std::shared_ptr<const TroopsStats>(Zed()))}));
    Check({{"Position", "Rear", "Equal", 1, true}, {"Position", "Front", "Equal", 0, true}}, "under Value");
    auto inner = fluid.StepUp();
    // An empty list still counts as a list of combatants. Zed is not consulted under Value, so
    // "Rear" is 0; falling back would give 1 and fail the case.
    fluid.Set(Key::Target, List({}));
    Check({{"Position", "Rear", "Equal", 0, true}}, "an empty list under Target comes first");
  }
  // Both steps ended with the block, the inner one first. Had Zed remained under Value, this
  // condition would pass.
  Check({{"Position", "Rear", "Equal", 1, false}}, "the step closed");
}

TEST_F(CombatConditionLogicTest, TheLocalEvaluatorRunsThemOverAMapContextToo) {
  class Provider final : public IConditionProvider {
   public:
    // The name is ignored and the same set is returned for any request, so "strong Ada" below is
    // merely a label.
    std::shared_ptr<const data::ConditionData> GetConditionData(const std::string&) const override { return set; }
    std::shared_ptr<data::ConditionData> set = std::make_shared<data::ConditionData>();
  };
  class Local final : public AbstractConditionEvaluator {
   public:
    // The provider is a member of the evaluator, so the pointer stays valid as long as the
    // evaluator does.
    const IConditionProvider* ConditionProvider() const override { return &provider; }
    Provider provider;
  };
  Local evaluator;
  // The evaluator finds a logic by the condition's type, so the logics are registered before the
  // first evaluation.
  for (const auto& logic : ConditionLogic::All(gameData)) evaluator.RegisterLogic(logic);
  // Both conditions must hold: Ada is the target, a count of 1, and her rarity of 3 just meets the
  // lower bound.
  evaluator.provider.set->conditions = std::vector<data::Condition>{Make("Mercenary", "Ada", "Equal", 1),
                                                                    Make("Rarity", "Mercenary", "GreaterThanOrEqual", 3)};
  auto map = library::Value::NewDictionary();
  // The map is keyed by the plain name "Target" where the fluid context uses Key::Target; the
  // logics find the mercenary either way.
  map.AsDictionary()->insert_or_assign("Target", AdaMercenary());
  ConditionContext withMap;
  // The context points to this local map, which must outlive the evaluation.
  withMap.map = &map;
  EXPECT_TRUE(evaluator.Evaluate("strong Ada", withMap));
  std::vector<data::Condition> failed;
  // With an empty context both numbers are 0, so 0 == 1 and 0 >= 3 fail. Both conditions are
  // reported, which shows that evaluation does not stop at the first failure when a list is passed
  // to collect them.
  EXPECT_FALSE(evaluator.Evaluate("strong Ada", {}, &failed));
  EXPECT_EQ(failed.size(), 2u);
}

}  // namespace
}  // namespace vyk::quillon
