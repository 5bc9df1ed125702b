/*
 * Checks how a mercenary's or squad's skills turn into points per combat category. A small table
 * links skills to effects and effects to actions, and SimCombatCategory is built over it from
 * hand-made mercenaries. Each category a skill reaches scores once, at the skill's level; squads
 * add their members up, and ratios divide by a scale the caller picks. Skill data that loops or
 * points nowhere must end in a CombatCategoryError with an exact text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/report/SimCombatCategory.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/SkillGameData.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon::testing {
namespace {

// Skills: 1 two effects of category A; 2 an effect of A whose ApplyEffect action leads to one
// of B; 3 an effect of C (no scale); 4 a cycle; 5 B only; 6 an effect the table lacks.
class CategoryGameData final : public NullGameData {
 public:
  CategoryGameData() {
    // "Hit" and "ToB" both name B1, but only "ToB" applies an effect; the pair shows that the
    // action's kind, not its reference, decides whether the walk goes on. The loop runs through
    // two other kinds, TriggerEffectActions and PlayEffectActions, so those are followed as well.
    skills = SkillGameData::CreateFromJson(R"({
      "skillsById": {
        "1": {"Reference": "Twin", "effects": ["A1", "A2"]},
        "2": {"Reference": "Chain", "effects": ["A1Apply"]},
        "3": {"Reference": "Odd", "effects": ["C1"]},
        "4": {"Reference": "Loop", "effects": ["Loop1"]},
        "5": {"Reference": "Bee", "effects": ["B1"]},
        "6": {"Reference": "Lost", "effects": ["Nowhere"]}},
      "effectsByName": {
        "A1": {"Reference": "A1", "Category": "A"},
        "A2": {"Reference": "A2", "Category": "A", "actions": ["Hit"]},
        "A1Apply": {"Reference": "A1Apply", "Category": "A", "actions": ["ToB"]},
        "B1": {"Reference": "B1", "Category": "B"},
        "C1": {"Reference": "C1", "Category": "C"},
        "Loop1": {"Reference": "Loop1", "Category": "A", "actions": ["ToLoop2"]},
        "Loop2": {"Reference": "Loop2", "actions": ["ToLoop1"]}},
      "actionsByName": {
        "Hit": {"Action": "Damage", "Reference": "B1"},
        "ToB": {"Action": "ApplyEffect", "Reference": "B1"},
        "ToLoop2": {"Action": "TriggerEffectActions", "Reference": "Loop2"},
        "ToLoop1": {"Action": "PlayEffectActions", "Reference": "Loop1"}}})");
    data::GlobalTypeGameDataStorage storage;
    // C and D have no scale. C is reached by a skill and scores 0; D is reached by none and shows
    // up only in the empty bucket.
    storage.combatCategories = {"A", "B", "C", "D"};
    storage.scaleDataByCategory["A"] = Scale("LinearAdd", 5, 2);
    storage.scaleDataByCategory["B"] = Scale("Compound", 5, 2);
    types = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(storage);
  }
  static std::shared_ptr<data::SkillScaleData> Scale(const char* pType, float pValue, float pScale) {
    auto scale = std::make_shared<data::SkillScaleData>();
    scale->ScaleType = pType;
    scale->Value = pValue;
    scale->ScaleValue = pScale;
    scale->LevelMaxValueBonus = 1000;  // never added here
    return scale;
  }
  std::shared_ptr<const SkillGameData> Skills() const override { return skills; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const SkillGameData> skills;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
};

SimMercenary WithSkills(std::vector<SimMercenarySkill> pSkills) {
  SimMercenary mercenary;
  mercenary.skills = std::move(pSkills);
  return mercenary;
}

// Turns the points into a list so that comparisons check the order of the categories along with
// their values.
std::vector<std::pair<std::string, double>> Entries(const SimCombatCategory::Points& pPoints) {
  return {pPoints.begin(), pPoints.end()};
}

// The order of the expected entries matters: a category takes its place when it is first met, so
// skill 3 before skill 1 puts C ahead of A.
TEST(SimCombatCategoryTest, SkillsScoreTheirCategoriesOnceAtTheirLevel) {
  const CategoryGameData data;
  using Entry = std::vector<std::pair<std::string, double>>;
  struct Case {
    std::vector<SimMercenarySkill> skills;
    Entry points;
  };
  const Case cases[] = {
      {{}, {}},
      {{{1, 0}, {2, -1}}, {}},                  // locked skills count nothing
      {{{1, 1}}, {{"A", 5}}},                   // two effects in A: once; the Damage action is ignored
      {{{1, 4}}, {{"A", 11}}},                  // LinearAdd at level 4: 5 + 3 x 2
      {{{5, 4}}, {{"B", 40}}},                  // Compound at level 4: 5 x 2^3
      {{{2, 1}}, {{"A", 5}, {"B", 5}}},         // ApplyEffect leads to B as well
      {{{3, 2}, {1, 1}}, {{"C", 0}, {"A", 5}}}, // no scale for C: 0, first met first
  };
  for (const Case& c : cases) {
    const SimCombatCategory category(WithSkills(c.skills), data);
    EXPECT_EQ(Entries(category.pointsByCategory), c.points);
  }
  // Without skills there are no entries at all, not entries of zero, and the ratios are empty too.
  const SimCombatCategory empty(WithSkills({}), data);
  EXPECT_EQ(empty.GetTotalPoints(), 0);
  EXPECT_TRUE(empty.GetPointRatios(10).empty());
}

// The first member brings A at level 4, which is 11; the second brings A at level 1, which is 5,
// then B at level 4 and C.
TEST(SimCombatCategoryTest, SquadsSumAndRatiosShareAScale) {
  const CategoryGameData data;
  // A squad: A 11 + A 5 = 16 from the two, B 40.
  const SimCombatCategory squad(std::vector<SimMercenary>{WithSkills({{1, 4}}), WithSkills({{1, 1}, {5, 4}, {3, 1}})}, data);
  EXPECT_EQ(Entries(squad.pointsByCategory),
            (std::vector<std::pair<std::string, double>>{{"A", 16}, {"B", 40}, {"C", 0}}));
  // The total is the largest category, not the sum: 16, 40 and 0 give 40, not 56.
  EXPECT_EQ(squad.GetTotalPoints(), 40);
  // Each value is divided by the given scale: 16 / 40 = 0.4 and 40 / 40 = 1. With 80, the same
  // points give 0.2 and 0.5, which makes squads comparable on a common scale.
  EXPECT_EQ(Entries(squad.GetPointRatios(40)),
            (std::vector<std::pair<std::string, double>>{{"A", 0.4}, {"B", 1}, {"C", 0}}));
  EXPECT_EQ(Entries(squad.GetPointRatios(80)),
            (std::vector<std::pair<std::string, double>>{{"A", 0.2}, {"B", 0.5}, {"C", 0}}));
  // A scale of zero yields zeros for every category instead of a division by zero.
  EXPECT_EQ(Entries(squad.GetPointRatios(0)),
            (std::vector<std::pair<std::string, double>>{{"A", 0}, {"B", 0}, {"C", 0}}));
  // The bucket lists the table's categories in the table's order, whether or not a skill reaches
  // them.
  EXPECT_EQ(Entries(SimCombatCategory::CreateEmptyBucket(data)),
            (std::vector<std::pair<std::string, double>>{{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}}));
}

TEST(SimCombatCategoryTest, InconsistentSkillDataIsAnErrorNamingWhatIsWrong) {
  const CategoryGameData data;
  struct Case {
    SimMercenarySkill skill;
    const char* message;
  };
  // Skill 4 goes from Loop1 to Loop2 and back to Loop1, where the walk must stop; skill 6 exists
  // but its effect doesn't; skill 9 isn't in the table.
  const Case cases[] = {
      {{4, 1}, "The effect 'Loop1' leads back to itself."},
      {{6, 1}, "The skill data has no effect 'Nowhere'."},
      {{9, 1}, "The skill data has no skill 9."},
  };
  for (const Case& c : cases) {
    try {
      SimCombatCategory category(WithSkills({c.skill}), data);
      // Reached only if the constructor returns. The try block is used so that the message can be
      // compared, not just the error type.
      ADD_FAILURE() << "no error for skill " << c.skill.skillId;
    } catch (const CombatCategoryError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace vyk::quillon::testing
