// The objective engine: a simulated objective's evaluation rule, the registry's routing and its
// export of saved progress, and the server-held objective record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "social/quests/objectives/ObjectiveInstance.h"
#include "social/quests/objectives/SimulatedObjectives.h"
#include "tests/social/quests/QuestTestSupport.h"
#include "tests/support/TestTexts.h"

namespace vyk::quillon::queststest {
namespace {

using objectives::IObjectiveGiver;
using objectives::ObjectiveInstance;
using objectives::SimObjective;
using objectives::SimulatedObjectives;

// Builds objectives from table rows with Make, drives them directly or through a
// SimulatedObjectives registry, and checks progress, return values and the order of callbacks.
// RecordingGiver stands on the receiving end: it notes each completion and can run a callback,
// which some tests use to change the registry in the middle of a walk. Progress hooks on single
// objectives serve the same purpose. The last two tests turn progress into text, for which they
// install texts shared beyond the test and clear them again at the end.
class RecordingGiver final : public IObjectiveGiver {
 public:
  explicit RecordingGiver(std::string pKey) : key(std::move(pKey)) {}
  const std::string& giverKey() const override { return key; }
  // The completion is recorded before the callback runs, so a callback that empties the registry
  // still leaves this completion counted.
  void ObjectiveCompleted(const std::shared_ptr<SimObjective>& pObjective, int64_t pTimes) override {
    completions.emplace_back(pObjective, pTimes);
    if (onCompleted) onCompleted(pObjective);
  }
  void CollectObjective(const std::shared_ptr<SimObjective>& pObjective) override { collected.push_back(pObjective); }
  std::string key;
  // Each pair holds the objective and how many times its target was reached. The shared pointer
  // keeps the objective alive here even after a registry has dropped it.
  std::vector<std::pair<std::shared_ptr<SimObjective>, int64_t>> completions;
  std::vector<std::shared_ptr<SimObjective>> collected;
  // Optional: an empty std::function tests as false, so a giver without a callback only records.
  std::function<void(const std::shared_ptr<SimObjective>&)> onCompleted;
};

// With 1 as the second argument the target stays as the row has it: a row target of 20 is exported
// as 20 in the saved progress test. Without a giver argument the objective belongs to nobody.
std::shared_ptr<SimObjective> Make(const data::Objective& pRow, const std::shared_ptr<IObjectiveGiver>& pGiver = nullptr) {
  return std::make_shared<SimObjective>(pRow, 1, pGiver);
}

// The count passed to the giver is the whole new progress divided by the target, rounded down, not
// the part this call added: 8 + 3 = 11 against 10 gives 1, and 25 against 10 gives 2.
TEST(SimObjectiveTest, CompletionTellsTheGiverHowManyTimesTheTargetIsReachedOnEveryEvaluation) {
  struct Case {
    int64_t start;
    int64_t progress;
    int32_t target;
    int64_t expectedTimes;  // -1: the giver is not told
  };
  const std::vector<Case> cases = {
      {8, 3, 10, 1},   // 11 of 10
      {0, 25, 10, 2},  // integer division
      {0, 9, 10, -1},  // short of the target
      {0, 1, 0, 0},    // a target of 0 completes with n = 0
      {12, 0, 10, 1},  // already complete: told again
  };
  for (const auto& c : cases) {
    // A new giver and objective for each case, so that the completions seen below come from a
    // single evaluation.
    auto giver = std::make_shared<RecordingGiver>("Recommended");
    auto objective = Make(Row("build", "UpgradeBuilding", c.target), giver);
    // Setting the progress does not tell the giver. The case that starts at 12 of 10 relies on it:
    // its one completion must come from Evaluate with an amount of 0.
    objective->SetCurrentProgress(c.start);
    // The result says that the progress was taken, not that the target was reached: 9 of 10 also
    // returns true. A null evaluator is enough because the row names no condition.
    EXPECT_TRUE(objective->Evaluate(c.progress, nullptr));
    EXPECT_EQ(objective->CurrentProgress(), c.start + c.progress);
    if (c.expectedTimes < 0) {
      EXPECT_TRUE(giver->completions.empty()) << c.start << "+" << c.progress;
    } else {
      // ASSERT, because the next line reads the first element, which would be out of bounds in an
      // empty vector.
      ASSERT_EQ(giver->completions.size(), 1U) << c.start << "+" << c.progress;
      EXPECT_EQ(giver->completions[0].second, c.expectedTimes);
    }
  }
}

// Completion follows from the current progress and is not remembered: 10 of 10 is complete, and an
// amount of -1 takes it to 9 of 10, which is not.
TEST(SimObjectiveTest, ANegativeAmountLowersProgressAndEndsCompletion) {
  auto objective = Make(Row("build", "UpgradeBuilding", 10));
  objective->SetCurrentProgress(10);
  EXPECT_TRUE(objective->IsComplete());
  objective->Evaluate(-1, nullptr);
  EXPECT_EQ(objective->CurrentProgress(), 9);
  EXPECT_FALSE(objective->IsComplete());
}

// A plain addition of 5 to INT64_MAX - 1 would be signed overflow, which is undefined in C++. The
// sum stops at the limit instead, in both directions.
TEST(SimObjectiveTest, ProgressSaturatesInsteadOfWrapping) {
  auto objective = Make(Row("build", "UpgradeBuilding", 10));
  objective->SetCurrentProgress(INT64_MAX - 1);
  objective->Evaluate(5, nullptr);
  EXPECT_EQ(objective->CurrentProgress(), INT64_MAX);
  objective->SetCurrentProgress(INT64_MIN + 1);
  objective->Evaluate(-5, nullptr);
  EXPECT_EQ(objective->CurrentProgress(), INT64_MIN);
}

TEST(SimObjectiveTest, AFailingConditionChangesNothingAndHooksRunAfterTheGiver) {
  SetConditions conditions;
  auto giver = std::make_shared<RecordingGiver>("Recommended");
  // The target of 1 makes the first passing evaluation complete the objective, so the giver and
  // the hook both run in the same call.
  auto objective = Make(Row("build", "UpgradeBuilding", 1, "HQ_5"), giver);
  std::vector<std::string> order;
  // The giver and the hook append to one shared vector, which makes their relative order visible.
  giver->onCompleted = [&](const std::shared_ptr<SimObjective>&) { order.push_back("giver"); };
  objective->AddOnProgressMade(SimObjective::ProgressHook([&](const std::shared_ptr<SimObjective>&) { order.push_back("hook"); }));
  EXPECT_FALSE(objective->Evaluate(1, &conditions));
  EXPECT_EQ(objective->CurrentProgress(), 0);
  EXPECT_TRUE(order.empty());
  EXPECT_FALSE(objective->Evaluate(1, nullptr)) << "a named condition without an evaluator does not pass";
  // The same objective is evaluated again once its condition passes. The two refused calls left
  // nothing behind, so progress goes from 0 to 1.
  conditions.passing.insert("HQ_5");
  EXPECT_TRUE(objective->Evaluate(1, &conditions));
  EXPECT_EQ(order, (std::vector<std::string>{"giver", "hook"}));
}

TEST(SimulatedObjectivesTest, EventsWalkTheirListFromTheLastToTheFirstAndTwiceRegisteredCountsTwice) {
  SimulatedObjectives registry(nullptr);
  std::vector<std::string> order;
  auto a = Make(Row("a", "Gacha", 10));
  auto b = Make(Row("b", "Gacha", 10));
  auto other = Make(Row("c", "Research", 10));
  // The hook captures the name by value, since the loop variable is gone when the event runs, but
  // the order vector by reference, so that all hooks write to the same one.
  for (auto* name : {"a", "b"}) {
    (std::string(name) == "a" ? a : b)
        ->AddOnProgressMade(SimObjective::ProgressHook([&order, name](const std::shared_ptr<SimObjective>&) { order.push_back(name); }));
  }
  registry.Register(a);
  registry.Register(b);
  registry.Register(other);
  EXPECT_TRUE(registry.EvaluateEvent("Gacha", 1));
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(other->CurrentProgress(), 0);
  EXPECT_FALSE(registry.EvaluateEvent("gacha", 1)) << "event names are case-sensitive";
  // A second registration adds another entry instead of being ignored. The first event gave a 1,
  // and this one reaches it twice, so it ends at 3.
  registry.Register(a);
  registry.EvaluateEvent("Gacha", 1);
  EXPECT_EQ(a->CurrentProgress(), 3);
  // Each call removes one entry. Two calls take out both entries of a, the third finds none and
  // does nothing, and b remains as the one counted below.
  registry.UnRegister(a);
  registry.UnRegister(a);
  registry.UnRegister(a);  // nothing left to remove
  EXPECT_EQ(registry.CountFor("Gacha"), 1U);
}

TEST(SimulatedObjectivesTest, AGiverRemovingObjectivesDuringTheWalkNeverReadsPastTheList) {
  SimulatedObjectives registry(nullptr);
  auto giver = std::make_shared<RecordingGiver>("Recommended");
  std::vector<std::shared_ptr<SimObjective>> all;
  // Every target is 1, so whichever objective is evaluated first completes at once and sets off
  // the removal.
  for (int i = 0; i < 4; ++i) {
    all.push_back(Make(Row("o" + std::to_string(i), "Gacha", 1), giver));
    registry.Register(all.back());
  }
  // The last objective's completion removes every objective of the list.
  giver->onCompleted = [&](const std::shared_ptr<SimObjective>&) { registry.UnRegister(all); };
  EXPECT_TRUE(registry.EvaluateEvent("Gacha", 1));
  EXPECT_EQ(registry.CountFor("Gacha"), 0U);
  // Only o3, the last in the list, had its turn. The other three were removed before the walk came
  // to them, so the giver hears of one completion and not four.
  EXPECT_EQ(giver->completions.size(), 1U);
}

TEST(SimulatedObjectivesTest, AGiverRemovingAnEarlierObjectiveShiftsNothingUnderTheWalk) {
  SimulatedObjectives registry(nullptr);
  auto first = Make(Row("o0", "Gacha", 10));
  auto second = Make(Row("o1", "Gacha", 10));
  auto last = Make(Row("o2", "Gacha", 10));
  // The list is o0, o1, o2 and the walk begins at o2. Removing o0 at that moment moves o2 down to
  // index 1, the very index a walk over the changed list would read next, so o2 would be evaluated
  // twice.
  registry.Register({first, second, last});
  // The last objective, evaluated first, removes the first one from the list.
  last->AddOnProgressMade(SimObjective::ProgressHook([&](const std::shared_ptr<SimObjective>&) { registry.UnRegister(first); }));
  EXPECT_TRUE(registry.EvaluateEvent("Gacha", 1));
  EXPECT_EQ(last->CurrentProgress(), 1) << "evaluated once, not again at the shifted index";
  EXPECT_EQ(second->CurrentProgress(), 1);
  EXPECT_EQ(first->CurrentProgress(), 0) << "removed before its turn";
  // One registered during the walk waits for the next event.
  auto late = Make(Row("o3", "Gacha", 10));
  second->AddOnProgressMade(SimObjective::ProgressHook([&](const std::shared_ptr<SimObjective>&) { registry.Register(late); }));
  // The second event walks o1 and o2 only. The hook of o2 removes o0 again, which has no effect,
  // and o1 then registers the late objective, which must not be reached in this walk.
  registry.EvaluateEvent("Gacha", 1);
  EXPECT_EQ(late->CurrentProgress(), 0);
  EXPECT_EQ(last->CurrentProgress(), 2);
}

TEST(SimulatedObjectivesTest, AnObjectiveDroppedByItsLastOwnerDuringTheWalkIsSkippedAndNestedEventsRun) {
  SimulatedObjectives registry(nullptr);
  auto first = Make(Row("o0", "Gacha", 10));
  // A weak pointer lets the test see when the objective is freed without keeping it alive itself.
  std::weak_ptr<SimObjective> middle;
  int middleRuns = 0;
  auto last = Make(Row("o2", "Gacha", 10));
  auto research = Make(Row("r", "Research", 10));
  registry.Register(first);
  {
    auto owned = Make(Row("o1", "Gacha", 10));
    owned->AddOnProgressMade(SimObjective::ProgressHook([&](const std::shared_ptr<SimObjective>&) { ++middleRuns; }));
    middle = owned;
    registry.Register(owned);  // the registry holds the only reference from here
  }
  registry.Register(last);
  registry.Register(research);
  int nestedRuns = 0;
  last->AddOnProgressMade(SimObjective::ProgressHook([&](const std::shared_ptr<SimObjective>&) {
    // The lock succeeds in the first walk only. By the second walk the objective has been freed,
    // the lock gives null and the removal is skipped.
    if (auto dropped = middle.lock()) registry.UnRegister(dropped);
    // Removed and registered again during the walk: still registered when its turn comes.
    registry.UnRegister(first);
    // Registering puts the objective at the end, so the Gacha list changes from o0, o2 to o2, o0.
    registry.Register(first);
    ++nestedRuns;
    // A second event starts while the first is still being walked. The inner walk must finish
    // without disturbing the position of the outer one.
    registry.EvaluateEvent("Research", 2);
  }));
  EXPECT_TRUE(registry.EvaluateEvent("Gacha", 1));
  EXPECT_EQ(nestedRuns, 1);
  EXPECT_EQ(middleRuns, 0) << "removed before its turn";
  EXPECT_EQ(research->CurrentProgress(), 2);
  EXPECT_EQ(first->CurrentProgress(), 1);
  EXPECT_TRUE(middle.expired()) << "released once the walk ended";
  EXPECT_EQ(registry.CountFor("Gacha"), 2U);
  // The next walk reads the list in place again.
  EXPECT_TRUE(registry.EvaluateEvent("Gacha", 1));
  // In this walk o0 comes first and goes to 2. Then o2 runs its hook, which removes and registers
  // o0 once more, and o0 must not get a second turn for it.
  EXPECT_EQ(first->CurrentProgress(), 2);
  EXPECT_EQ(last->CurrentProgress(), 2);
}

TEST(SimulatedObjectivesTest, SavedProgressIsByGiverAndReferenceAndLeavesOutObjectivesWithoutGiver) {
  SimulatedObjectives registry(nullptr);
  auto giver = std::make_shared<RecordingGiver>("Recommended");
  auto first = Make(Row("build", "UpgradeBuilding", 10), giver);
  // Same giver and same reference as the first, so both fall on one saved entry. The different
  // progress and target show which of the two was kept.
  auto second = Make(Row("build", "UpgradeBuilding", 20), giver);
  auto free = Make(Row("telemetry", "UpgradeBuilding", 1));
  first->SetCurrentProgress(3);
  second->SetCurrentProgress(7);
  registry.Register({first, second, free});
  const auto saved = registry.GetObjectiveProgressByGiverKey();
  ASSERT_EQ(saved.size(), 1U);
  ASSERT_EQ(saved.at("Recommended").size(), 1U);
  EXPECT_EQ(saved.at("Recommended").at("build"), (objectives::SimObjectiveSave{7, 20})) << "the later one wins";
}

TEST(ObjectiveInstanceTest, CompleteAtTargetEqualByIdAndDescribed) {
  // The last two numbers are target and current progress. The objectives a and b share only the id
  // 5, while c has the reference and source of a but another id, so equality can rest on the id
  // alone.
  ObjectiveInstance a(5, "obj_collect_food", Row("obj_collect_food", "Gather", 100), "daily", 100, 100);
  ObjectiveInstance b(5, "other", Row("other", "Gather", 1), "achievement", 1, 0);
  ObjectiveInstance c(6, "obj_collect_food", Row("obj_collect_food", "Gather", 100), "daily", 100, 99);
  EXPECT_TRUE(a.IsComplete());
  EXPECT_FALSE(c.IsComplete());
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_EQ(a.ToString(), "Objective source key is 'daily' and refrence is 'obj_collect_food'");
  a.DiscardObjective();
  EXPECT_TRUE(a.IsDiscarded());
}

// The server's objectives fill the same keys: ten conditions keep {ConditionValue1} apart from
// {ConditionValue10}, a key is filled at its first use only (the text service's substitution), and
// progress beyond the target shows as the target.
TEST(ObjectiveInstanceTest, ProgressTextsFillEveryConditionValueKeyByItsPosition) {
  testing::UseTexts({{"TEN_FMT", "{current}/{target}: {ConditionValue1} {ConditionValue10} {ConditionValue2} {ConditionValue1}"},
                     {"NONE_FMT", "{ConditionValue0} {ConditionValue11} {target}"}});
  auto storage = std::make_shared<data::ConditionDataStorage>();
  data::ConditionData set;
  set.Reference = "ten_gates";
  set.conditions.emplace();
  // The values run from 100 to 1000 in steps of 100, so a filled number tells which position it
  // came from.
  for (int i = 1; i <= 10; ++i) {
    data::Condition condition;
    condition.Value = static_cast<float>(i * 100);
    set.conditions->push_back(condition);
  }
  // The table is looked up by the condition name that the row carries as its last argument, so the
  // two strings have to match.
  storage->conditionsByRef["ten_gates"] = set;
  QuestGameData gameData;
  gameData.conditionTable = std::make_shared<ConditionGameData>(storage);

  struct Case {
    const char* name;
    const char* format;
    int64_t progress;
    std::string text;
  };
  const std::vector<Case> cases{
      {"positions 1, 10 and 2; the second use of 1 stays", "TEN_FMT", 40, "40/50: 100 1000 200 {ConditionValue1}"},
      {"progress past the target shows the target", "TEN_FMT", 75, "50/50: 100 1000 200 {ConditionValue1}"},
      {"no key for position 0 or past the last condition", "NONE_FMT", 0, "{ConditionValue0} {ConditionValue11} 50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectiveInstance objective(7, "obj_gates", Row("obj_gates", "Gather", 50, "ten_gates"), "daily", 50, c.progress);
    EXPECT_EQ(objective.SubstituteCurrentAndTargetProgressIntoString(c.format, &gameData), c.text);
  }
  // The texts outlive the test object, so they are cleared to keep later tests from reading them.
  GameText::Clear();
}

TEST(SimObjectiveTest, ProgressTextsPutInCurrentTargetAndEachConditionsValueByPosition) {
  testing::UseTexts({{"GATHER_FMT", "{current}/{target} at {ConditionValue1}, {ConditionValue2}, {ConditionValue3}"}});
  auto storage = std::make_shared<data::ConditionDataStorage>();
  data::ConditionData set;
  set.Reference = "three_gates";
  set.conditions.emplace();
  // One value for each way a number is written: 5 stays whole, 2.5 gets two decimals as 2.50, and
  // 25000 is shortened to 25k, as the target of 12000 is to 12k.
  for (const float value : {5.0F, 2.5F, 25000.0F}) {
    data::Condition condition;
    condition.Value = value;
    set.conditions->push_back(condition);
  }
  storage->conditionsByRef["three_gates"] = set;
  QuestGameData gameData;
  gameData.conditionTable = std::make_shared<ConditionGameData>(storage);

  struct Case {
    std::string condition;
    std::string text;
  };
  const std::vector<Case> cases{
      {"three_gates", "0/12k at 5, 2.50, 25k"},
      {"", "0/12k at {ConditionValue1}, {ConditionValue2}, {ConditionValue3}"},
      {"unknown_gates", "0/12k at {ConditionValue1}, {ConditionValue2}, {ConditionValue3}"},
  };
  // A row without a condition, or with one the table does not have, still gets its progress and
  // target. Only the condition keys stay as they are.
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.condition);
    const auto objective = Make(Row("obj_gather", "Gather", 12000, testCase.condition));
    EXPECT_EQ(objective->SubstituteCurrentAndTargetProgressIntoString("GATHER_FMT", &gameData), testCase.text);
  }
  // Without texts, a simulated objective's text is empty.
  GameText::Clear();
  EXPECT_EQ(Make(Row("obj_gather", "Gather", 12000, "three_gates"))->SubstituteCurrentAndTargetProgressIntoString("GATHER_FMT", &gameData),
            "");
}

}  // namespace
}  // namespace vyk::quillon::queststest
