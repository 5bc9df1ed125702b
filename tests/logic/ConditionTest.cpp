// The comparison of one condition and the client-side rule.

#include <gtest/gtest.h>

#include "records/ProbabilityTreeDataStorage.h"
#include "data/core/ConditionGameData.h"
#include "tests/logic/LogicTestSupport.h"

namespace vyk::quillon {
namespace {

// Short name for the shared helper. The arguments are the condition's type, sub-type, operation
// and value, where std::nullopt leaves the field unset.
constexpr auto Make = testing::MakeCondition;

TEST(ConditionTest, Operations) {
  struct Case {
    std::optional<std::string> operation;
    float value;
    float calculated;
    bool expected;
  };
  // "Equal" compares whole parts cut toward zero: 3.9 becomes 3 and equals 3, and -2.5 becomes -2
  // and differs from -3.0, which rounding down would have made equal. The other operations use the
  // full values with the calculated one on the left, so 3.5 is greater than 3. Operation names
  // must match exactly; another case, a trailing space or no operation gives false.
  const Case cases[] = {
      {"Equal", 3, 3.0F, true},   {"Equal", 3, 3.9F, true},   {"Equal", 3, 4.0F, false},
      {"Equal", -2.5F, -2.1F, true}, {"Equal", -2.5F, -3.0F, false}, {"Equal", 3.7F, 3.1F, true},
      {"GreaterThan", 3, 3, false}, {"GreaterThan", 3, 3.5F, true}, {"GreaterThanOrEqual", 3, 3, true},
      {"GreaterThanOrEqual", 3, 2.9F, false}, {"LessThan", 3, 3, false}, {"LessThan", 3, 2, true},
      {"LessThanOrEqual", 3, 3, true}, {"LessThanOrEqual", 3, 3.1F, false},
      {"equal", 3, 3, false}, {"", 3, 3, false}, {std::nullopt, 3, 3, false}, {"Equal ", 3, 3, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Make("Any", std::nullopt, c.operation, c.value).Evaluate(c.calculated), c.expected)
        << c.operation.value_or("<none>") << " " << c.value << " vs " << c.calculated;
  }
}

// An owned entry with a reference and the gear it wears. The same helper builds the mission
// entries, where only the reference is needed.
library::Value Mercenary(std::string pReference, std::vector<std::string> pGear = {}) {
  return library::Value::Record(std::make_shared<OwnedConditionEntry>(OwnedConditionEntry{std::move(pReference), std::move(pGear)}));
}

// Builds a map value, and the last of two equal keys wins. Context({}) is an empty map, which is a
// different case from the null value library::Value().
library::Value Context(std::initializer_list<std::pair<std::string, library::Value>> pEntries) {
  auto map = std::make_shared<library::ValueDictionary>();
  for (const auto& [key, value] : pEntries) map->insert_or_assign(key, value);
  return library::Value(map);
}

library::Value List(std::initializer_list<library::Value> pItems) { return library::Value(std::make_shared<library::ValueList>(pItems)); }

TEST(ConditionTest, ClientEvaluate) {
  auto node = std::make_shared<data::ProbabilityTreeData>();
  node->Reference = "merc_a";
  const library::Value nodeValue = library::Value::Record(node);
  // For the node "merc_a", two Mercenaries entries match by reference, "merc_b" does not, and the
  // number 5 is not an entry and is passed over. Only the first wears gear named "merc_a", so the
  // gear count is 1. Missions has a single match.
  const library::Value squad = Context({{"Mercenaries", List({Mercenary("merc_a", {"merc_a", "gear"}), Mercenary("merc_b"),
                                                              Mercenary("merc_a"), library::Value(5)})},
                                        {"Missions", List({Mercenary("merc_a")})},
                                        {"ProbabilityData", nodeValue}});
  struct Case {
    const char* what;
    data::Condition condition;
    library::Value context;
    bool expected;
  };
  // When there is nothing to judge, the condition holds: no map, no known type, or a victoryResult
  // that is missing or not a number. The value 9 shows this, since "Equal" 9 would fail against 0.
  // A missing Mercenaries list also passes, as "Equal" 7 shows. With a list present, a sub-type
  // that is unset or not handled, or a missing node, counts as 0 and goes through the comparison,
  // so "GreaterThan" 0 fails.
  const Case cases[] = {
      {"no context", Make("MatchEndResult", std::nullopt, "Equal", 9), library::Value(), true},
      {"not a map", Make("MatchEndResult", std::nullopt, "Equal", 9), library::Value(3), true},
      {"no type", Make(std::nullopt, std::nullopt, "Equal", 9), Context({}), true},
      {"unknown type", Make("Tech", std::nullopt, "Equal", 9), Context({}), true},
      {"no victoryResult", Make("MatchEndResult", std::nullopt, "Equal", 9), Context({}), true},
      {"victoryResult matches", Make("MatchEndResult", std::nullopt, "Equal", 2), Context({{"victoryResult", library::Value(2)}}), true},
      {"victoryResult differs", Make("MatchEndResult", std::nullopt, "Equal", 2), Context({{"victoryResult", library::Value(1)}}), false},
      {"victoryResult no number", Make("MatchEndResult", std::nullopt, "Equal", 2), Context({{"victoryResult", library::Value("x")}}), true},
      {"no Mercenaries", Make("PlayerOwnedRelative", "Mercenary", "Equal", 7), Context({}), true},
      {"two of three own the node", Make("PlayerOwnedRelative", "Mercenary", "GreaterThanOrEqual", 2), squad, true},
      {"not exactly one", Make("PlayerOwnedRelative", "Mercenary", "Equal", 1), squad, false},
      {"gear worn", Make("PlayerOwnedRelative", "Gear", "Equal", 1), squad, true},
      {"missions", Make("PlayerOwnedRelative", "MarchlessMission", "Equal", 1), squad, true},
      {"no sub-type counts 0", Make("PlayerOwnedRelative", std::nullopt, "Equal", 0), squad, true},
      {"other sub-type counts 0", Make("PlayerOwnedRelative", "Unit", "GreaterThan", 0), squad, false},
      {"no node counts 0", Make("PlayerOwnedRelative", "Mercenary", "Equal", 0),
       Context({{"Mercenaries", List({Mercenary("merc_a")})}}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(ConditionGameData::ClientEvaluate(c.condition, c.context), c.expected) << c.what;
}

}  // namespace
}  // namespace vyk::quillon
