// The simulated mercenary's skills of a computer-controlled mercenary: the level rule, then each
// reached skill's unlock condition as the level condition evaluator judges it at that level;
// and the enemy form (troops of the level's limit at a tier, skills at a clamped level).

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/core/SimMercenary.h"
#include "platform/di/Container.h"
#include "tests/data/core/HeroTablesFixture.h"

namespace vyk::quillon {
namespace {

using testing::Hash;

// Holds the named condition sets; records each question.
class HeldConditions final : public ILevelConditionEvaluator {
 public:
  explicit HeldConditions(std::set<std::string> pHeld) : held(std::move(pHeld)) {}
  // The question is recorded before it is answered, so refused conditions show up in the list too,
  // in the order asked. An empty condition counts as met, whatever set is held.
  bool EvaluateAtLevel(const std::string& pCondition, int32_t pLevel) override {
    asked.emplace_back(pCondition, pLevel);
    return pCondition.empty() || held.count(pCondition) > 0;
  }
  std::set<std::string> held;
  std::vector<std::pair<std::string, int32_t>> asked;
};

// Ada's "Burn" (from level 1) needs "BurnAllowed", "Shield" (from level 10) "ShieldAllowed";
// the content reaches level 4.
class ConditionedHeroData final : public testing::ConditionedHeroGameData {
 public:
  ConditionedHeroData() : ConditionedHeroGameData("BurnAllowed", "ShieldAllowed", 4) {}
};

// Burn comes before Shield because the lists are compared as vectors, where order counts. A skill
// that is not available stays in the list with level 0.
std::vector<SimMercenarySkill> Skills(int32_t pBurn, int32_t pShield) {
  return {{Hash("Burn"), pBurn}, {Hash("Shield"), pShield}};
}

TEST(SimMercenaryConditionsTest, ReachedSkillsNeedTheirUnlockConditionAtTheLevel) {
  ConditionedHeroData gameData;
  using Asked = std::vector<std::pair<std::string, int32_t>>;
  struct Case {
    const char* what;
    int32_t level;
    bool force;
    std::set<std::string> held;
    std::vector<SimMercenarySkill> skills;
    Asked asked;
  };
  // Shield starts at level 10, so at level 3 its condition is not even asked, while at level 12
  // both are. The forced case asks about Shield at level 2 although that level does not reach it,
  // and then gives both skills level 2 despite two refusals.
  const Case cases[] = {
      {"condition held", 3, false, {"BurnAllowed"}, Skills(3, 0), {{"BurnAllowed", 3}}},
      {"condition refused", 3, false, {}, Skills(0, 0), {{"BurnAllowed", 3}}},
      {"both reached by level", 12, false, {"ShieldAllowed"}, Skills(0, 12), {{"BurnAllowed", 12}, {"ShieldAllowed", 12}}},
      {"forced: asked, but every skill has the level", 2, true, {}, Skills(2, 2),
       {{"BurnAllowed", 2}, {"ShieldAllowed", 2}}},
  };
  for (const auto& c : cases) {
    HeldConditions conditions(c.held);
    SimMercenary simulated;
    simulated.SetupSkills(c.level, gameData.Ada(), &conditions, c.force);
    EXPECT_EQ(simulated.skills, c.skills) << c.what;
    EXPECT_EQ(conditions.asked, c.asked) << c.what;
  }
  SimMercenary byLevel;
  // A null evaluator is allowed: Burn is reached at level 3 and gets it, and Shield stays at 0.
  byLevel.SetupSkills(3, gameData.Ada(), nullptr, false);
  EXPECT_EQ(byLevel.skills, Skills(3, 0)) << "without an evaluator the level alone decides";
}

TEST(SimMercenaryConditionsTest, AGeneratedMercenaryAsksTheContainersEvaluator) {
  ConditionedHeroData gameData;
  di::Container container;
  auto conditions = std::make_shared<HeldConditions>(std::set<std::string>{});
  container.BindInstance<ILevelConditionEvaluator>(conditions);
  // The constructor below is handed no evaluator and finds it through this process-wide container,
  // so the binding and this call must come first. The container is a local, so the pointer is
  // cleared right after construction; otherwise later tests would reach a destroyed object.
  library::GameContainer::SetDiContainer(&container);
  SimMercenary generated(gameData.Ada(), 2, gameData, nullptr, false);
  library::GameContainer::SetDiContainer(nullptr);
  EXPECT_EQ(generated.skills, Skills(0, 0)) << "Burn is reached by level but its condition fails";
  EXPECT_EQ(conditions->asked, (std::vector<std::pair<std::string, int32_t>>{{"BurnAllowed", 2}}));
}

TEST(SimMercenaryConditionsTest, AnEnemyMercenaryLeadsItsLevelsTroopsAtTheTier) {
  ConditionedHeroData gameData;
  HeldConditions conditions({"BurnAllowed", "ShieldAllowed"});
  struct Case {
    int32_t level;
    int32_t skillModifier;
    int32_t skillLevel;
  };
  // The skill level is the mercenary's level plus the modifier, clamped to the range from 1 to the
  // content's 4. So 2 + 1 gives 3, 3 + 5 = 8 is cut to 4, and 1 - 4 = -3 is raised to 1. With a
  // top of 4, Shield's level 10 is out of reach and it stays at 0 even though its condition is
  // held.
  for (const Case& c : {Case{2, 1, 3}, Case{3, 5, 4}, Case{1, -4, 1}}) {
    SimMercenary enemy(gameData.Ada(), c.level, 2, c.skillModifier, gameData, &conditions);
    EXPECT_EQ(enemy.level, c.level);
    EXPECT_EQ(enemy.exp, 0);
    EXPECT_EQ(enemy.position, 2) << "the preferred position";
    // The tier, 2, picks the unit and the mercenary's own level sets the count: level 3 leads 300
    // troops even though its skills stand at 4.
    EXPECT_EQ(enemy.unit, (SimUnit{Hash("assault_2"), 100 * c.level})) << "the level's troop limit";
    EXPECT_EQ(enemy.gearSlots.size(), 2u);
    EXPECT_EQ(enemy.skills, Skills(c.skillLevel, 0)) << "skills at the clamped level " << c.skillLevel;
  }
  // A tier without a matching unit makes the constructor throw, so no enemy with an empty unit
  // comes into being.
  EXPECT_THROW(SimMercenary(gameData.Ada(), 1, 9, 0, gameData, nullptr), UnitLookupError) << "no tier 9 vehicle";
}

}  // namespace
}  // namespace vyk::quillon
