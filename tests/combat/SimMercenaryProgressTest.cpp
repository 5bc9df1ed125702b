// Experience under level conditions: each level-up needs its row's condition with the
// mercenary's own table; a refusal leaves the mercenary at the blocked requirement and the
// amount at what was absorbed; a mercenary with no level left takes nothing.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/core/SimMercenary.h"
#include "tests/combat/CombatTestSupport.h"

namespace vyk::quillon::testing {
namespace {

// Answers the level conditions from a map. A condition that isn't in the map holds, so a case
// lists only its refusals.
class Gates final : public IMercenaryLevelConditions {
 public:
  bool Holds(const std::string& pCondition) override { return Verdict(pCondition); }
  bool HoldsFor(const std::string& pCondition, const SimMercenary& pMercenary) override {
    // Notes the level at the moment of the question, which shows that the condition is asked
    // before the level rises. Holds leaves no note, so the list covers only questions asked with a
    // mercenary.
    askedAtLevel.push_back(pMercenary.level);
    return Verdict(pCondition);
  }
  std::string Describe(const std::string& pCondition) override { return "needs " + pCondition; }
  bool Verdict(const std::string& pCondition) const {
    auto found = verdicts.find(pCondition);
    return found == verdicts.end() || found->second;
  }
  std::map<std::string, bool> verdicts;
  std::vector<int32_t> askedAtLevel;
};

// In the second row, 300 of the 1000 fill level 1 from 100 to 400, its gate holds, and 500 more
// fill level 2. There the gate refuses, so 800 is absorbed, the mercenary stays at level 2 with
// 500, and the result is false although a level was gained. Reaching exactly 400 asks no gate,
// which is why that row has no fail text.
TEST(SimMercenaryProgressTest, LevelConditionsHoldTheGain) {
  // Ada: levels 1..6 need 400, 500, 600, 700, 800, 0; "Level1Gate" and "Level2Gate" guard 1 and 2.
  CombatGameData gameData;
  struct Case {
    const char* what;
    int32_t level;
    int64_t exp;
    int64_t amount;
    std::map<std::string, bool> verdicts;
    int64_t absorbed;
    bool result;
    int32_t finalLevel;
    int64_t finalExp;
    const char* failText;
    std::vector<int32_t> askedAtLevel;
  };
  const Case cases[] = {
      {"first level refused", 1, 100, 1000, {{"Level1Gate", false}}, 300, false, 1, 400, "needs Level1Gate", {1}},
      {"second level refused", 1, 100, 1000, {{"Level2Gate", false}}, 800, false, 2, 500, "needs Level2Gate", {1, 2}},
      {"nothing refused", 1, 100, 1000, {}, 1400, true, 3, 200, "", {1, 2}},
      {"exactly the requirement gains no level", 1, 100, 300, {{"Level1Gate", false}}, 300, false, 1, 400, "", {}},
      {"nothing given", 1, 100, 0, {}, 0, false, 1, 100, "", {}},
      {"a negative amount", 1, 100, -50, {}, 0, false, 1, 100, "", {}},
      {"the highest level takes nothing", 6, 0, 50, {}, 0, false, 6, 0, "", {}},
      {"the gain stops at the highest level", 5, 0, 2000, {}, 800, true, 6, 0, "", {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gates gates;
    gates.verdicts = c.verdicts;
    SimMercenary mercenary = AdaAt(c.level, c.exp);
    // AddExp takes the amount by reference and writes back what was absorbed, so it needs a
    // variable of its own beside the const case.
    int64_t amount = c.amount;
    // Starts with a leftover text to prove that AddExp clears it when nothing is refused.
    std::string failText = "stale";
    EXPECT_EQ(mercenary.AddExp(amount, gameData, gates, failText), c.result);
    EXPECT_EQ(amount, c.absorbed);
    EXPECT_EQ(mercenary.level, c.finalLevel);
    EXPECT_EQ(mercenary.exp, c.finalExp);
    EXPECT_EQ(failText, c.failText);
    EXPECT_EQ(gates.askedAtLevel, c.askedAtLevel);
  }
}

// With the gate closed the requirement reads 0, the same as at the highest level, so a 0 alone
// doesn't tell the two apart. The overload without conditions looks at the progression only.
TEST(SimMercenaryProgressTest, CanLevelNeedsTheCurrentLevelsCondition) {
  CombatGameData gameData;
  Gates gates;
  EXPECT_TRUE(AdaAt(1, 0).CanLevel(gameData, gates));
  EXPECT_EQ(AdaAt(1, 0).ExpForNextLevel(gameData, gates), 400);
  gates.verdicts["Level1Gate"] = false;
  EXPECT_FALSE(AdaAt(1, 0).CanLevel(gameData, gates));
  EXPECT_EQ(AdaAt(1, 0).ExpForNextLevel(gameData, gates), 0);
  EXPECT_TRUE(AdaAt(1, 0).CanLevel(gameData)) << "the progression alone still allows it";
  EXPECT_TRUE(AdaAt(2, 0).CanLevel(gameData, gates));
  EXPECT_FALSE(AdaAt(6, 0).CanLevel(gameData, gates));
  // A level without a gate gives an empty condition, not an error.
  EXPECT_EQ(AdaAt(3, 0).LevelCondition(gameData), "");
  EXPECT_EQ(AdaAt(2, 0).LevelCondition(gameData), "Level2Gate");
}

}  // namespace
}  // namespace vyk::quillon::testing
