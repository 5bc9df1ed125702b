// The failed-condition check of the game data rules in its model-context form: the condition
// names and the level come from a window's model context by its key search.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/services/IGamePrompts.h"
#include "data/core/GameUtil.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "tests/app/NullGameData.h"
#include "tests/binding/BindingFixture.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {
namespace {

using library::Value;
using library::ValueDictionary;
using library::ValueList;

using testing::Dict;

// Takes values of mixed types, so a row can also build a list with an entry that is not text, such
// as {"passes", 5}.
Value Names(std::initializer_list<Value> pNames) { return Value(std::make_shared<ValueList>(pNames)); }

// Fails "needs_farm"; records each evaluation with its level.
class LevelConditions final : public ILevelConditionEvaluator {
 public:
  bool EvaluateAtLevel(const std::string& pCondition, int32_t pLevel) override {
    // Name and level are joined into one entry, as in "needs_farm@7", so a single vector
    // comparison checks the names, their order and the level used.
    asked.push_back(pCondition + "@" + std::to_string(pLevel));
    return pCondition != "needs_farm";
  }
  std::vector<std::string> asked;
};

// Shows nothing and reports success, so the caller goes on as if the prompt had opened.
class CountingPrompts final : public IGamePrompts {
 public:
  bool OpenPrompt(const std::string&, const std::string&, std::vector<GamePromptButton>) override {
    ++opened;
    return true;
  }
  int opened = 0;
};

class FailedConditionSearchTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    context = MakeUI("Panel")->AddComponent<UIModelContextBase>();
  }
  UIModelContextBase* context = nullptr;
  LevelConditions evaluator;
  CountingPrompts prompts;
  testing::NullGameData tables;
};

TEST_F(FailedConditionSearchTest, TheNamesAndLevelAreFoundByTheKeySearchIncludingNestedDictionaries) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<ValueDictionary>()> store;
    bool prompted;
    std::vector<std::string> asked;
  };
  // Rows with unusable data expect an empty log as well as no prompt. For {"passes", 5} even the
  // valid "passes" is not evaluated, so the whole list is checked before the first evaluation. A
  // level may arrive as text: "3" is used as 3.
  const Case cases[] = {
      {"both at the top", [] { return Dict({{"Conditions", Names({"passes", "needs_farm"})}, {"Level", 4}}); }, true,
       {"passes@4", "needs_farm@4"}},
      {"all pass", [] { return Dict({{"Conditions", Names({"passes"})}, {"Level", 2}}); }, false, {"passes@2"}},
      {"both inside a nested dictionary",
       [] { return Dict({{"Upgrade", Value(Dict({{"Conditions", Names({"needs_farm"})}, {"Level", int64_t{7}}}))}}); },
       true, {"needs_farm@7"}},
      {"the level a text number", [] { return Dict({{"Conditions", Names({"needs_farm"})}, {"Level", "3"}}); }, true,
       {"needs_farm@3"}},
      {"no level", [] { return Dict({{"Conditions", Names({"needs_farm"})}}); }, false, {}},
      {"no names", [] { return Dict({{"Level", 4}}); }, false, {}},
      {"a null list", [] { return Dict({{"Conditions", Value()}, {"Level", 4}}); }, false, {}},
      {"names that are no list", [] { return Dict({{"Conditions", "needs_farm"}, {"Level", 4}}); }, false, {}},
      {"a name that is no text", [] { return Dict({{"Conditions", Names({"passes", 5})}, {"Level", 4}}); }, false, {}},
      {"a level that is no number", [] { return Dict({{"Conditions", Names({"needs_farm"})}, {"Level", "high"}}); },
       false, {}},
  };
  for (const Case& c : cases) {
    // Keys from the row before must go. The "no level" row follows one with Level "3"; if that
    // stayed, the search would find it, needs_farm would be evaluated and a prompt would open.
    context->GetBlackboardObject()->clear();
    // Holds the dictionary for the whole loop. Before C++23, looping directly over *c.store()
    // would destroy the temporary pointer, and possibly the dictionary with it, before the first
    // pass.
    const auto store = c.store();
    for (const auto& [key, value] : *store) context->GetBlackboardObject()->insert_or_assign(key, value);
    // The evaluator and the prompt counter belong to the fixture and are shared by the rows, so
    // both start again from zero here.
    evaluator.asked.clear();
    prompts.opened = 0;
    EXPECT_EQ(GameUtil::CheckAndPromptFailedCondition("Conditions", "Level", context, &evaluator, &prompts, &tables),
              c.prompted)
        << c.name;
    // A failed condition opens exactly one prompt, and a row that returns false opens none.
    EXPECT_EQ(prompts.opened, c.prompted ? 1 : 0) << c.name;
    EXPECT_EQ(evaluator.asked, c.asked) << c.name;
  }
}

TEST_F(FailedConditionSearchTest, ANullContextFindsNothing) {
  // A null context is accepted: the call returns false and no condition reaches the evaluator.
  EXPECT_FALSE(GameUtil::CheckAndPromptFailedCondition("Conditions", "Level", nullptr, &evaluator, &prompts, &tables));
  EXPECT_TRUE(evaluator.asked.empty());
}

}  // namespace
}  // namespace vyk::quillon
