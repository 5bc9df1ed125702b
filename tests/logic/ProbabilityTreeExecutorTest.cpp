// Draws and chances of the probability trees, worked out by hand from the generators' values.

#include <gtest/gtest.h>

#include <limits>

#include "core/AshveldSharedRandom.h"
#include "core/VykRandom.h"
#include "data/core/ProbabilityTreeGameData.h"
#include "logic/probability/ProbabilityTreeExecutor.h"
#include "tests/logic/LogicTestSupport.h"

namespace vyk::quillon {
namespace {

using testing::Branch;
using testing::Leaf;
using testing::ScriptedRandom;

// The root is stored under "tree" whatever its own reference is. The second entry, under the key
// "leaf", is a tree without a branch at its root.
std::shared_ptr<const ProbabilityTreeGameData> Table(std::shared_ptr<data::ProbabilityTreeData> pRoot) {
  data::ProbabilityTreeDataStorage storage;
  storage.Trees.emplace();
  storage.Trees->insert_or_assign("tree", std::move(pRoot));
  storage.Trees->insert_or_assign("leaf", Leaf("lonely", 1));
  return std::make_shared<const ProbabilityTreeGameData>(std::move(storage));
}

// Keeps the order of the results, since the tests check the order of the draws; a result without a
// reference becomes an empty text.
std::vector<std::string> References(const std::vector<data::ProbabilityData>& pResults) {
  std::vector<std::string> references;
  for (const auto& result : pResults) references.push_back(result.Reference.value_or(""));
  return references;
}

struct Chance {
  std::string reference;
  float chance;
};
std::vector<Chance> Chances(const ProbabilityChanceResult& pResult) {
  std::vector<Chance> chances;
  for (const auto& entry : pResult.chances) chances.push_back({entry.Reference.value_or(""), entry.Chance});
  return chances;
}
// A fatal assertion returns from this helper only, so a wrong size stops the comparison before an
// index can run past the shorter list, while the calling test goes on.
void ExpectChances(const ProbabilityChanceResult& pResult, const std::vector<Chance>& pExpected) {
  const auto actual = Chances(pResult);
  ASSERT_EQ(actual.size(), pExpected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].reference, pExpected[i].reference) << i;
    EXPECT_FLOAT_EQ(actual[i].chance, pExpected[i].chance) << pExpected[i].reference;
  }
}

// Makes a fresh table for each executor, though the root is shared, so one tree can serve several
// executors. Leaving out the evaluator means that conditions are ignored.
ProbabilityTreeExecutor Executor(std::shared_ptr<data::ProbabilityTreeData> pRoot, std::shared_ptr<library::IRandom> pRandom,
                                 std::shared_ptr<IConditionEvaluator> pEvaluator = nullptr) {
  return ProbabilityTreeExecutor(Table(std::move(pRoot)), std::move(pEvaluator), std::move(pRandom));
}

TEST(ProbabilityTreeExecutorTest, EqualWeightsWithBothGenerators) {
  // The default generator draws r of [0, 2): the first child wins r 0 and r 1 (weight >= r).
  auto tree = Branch("root", 1, 1, false, {Leaf("a", 1), Leaf("b", 1)});
  auto defaultRandom = std::make_shared<library::VykRandom>(7);
  auto executor = Executor(tree, defaultRandom);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(References(executor.Generate("tree")), std::vector<std::string>{"a"});

  // The script-identical generator draws r of [0, 2]: "b" exactly when r is 2. The values of a
  // second generator on the same seed say which draws those are.
  auto shared = std::make_shared<library::AshveldSharedRandom>(2026);
  library::AshveldSharedRandom oracle(2026);
  auto scriptExecutor = Executor(tree, shared);
  int seconds = 0;
  for (int i = 0; i < 300; ++i) {
    // The second generator must advance in step with the executor's: each draw here is one pass
    // and takes one value. An additional value on either side would shift all later expectations.
    const int32_t r = oracle.Range(0, 2);
    const std::string expected = r == 2 ? "b" : "a";
    seconds += r == 2 ? 1 : 0;
    ASSERT_EQ(References(scriptExecutor.Generate("tree")), std::vector<std::string>{expected}) << "draw " << i;
  }
  // Guards the loop itself: without an r of 2, it would never have checked the second child.
  EXPECT_GT(seconds, 0) << "the sequence reaches r = 2";
}

TEST(ProbabilityTreeExecutorTest, TheFirstChildWinsWhenItsWeightEqualsR) {
  auto tree = Branch("root", 1, 1, false, {Leaf("three", 3), Leaf("one", 1)});
  // The weights sum to 4 and "three" wins for r 0 to 3, since 3 >= r holds each time.
  for (int32_t r : {0, 1, 2, 3}) {
    auto random = std::make_shared<ScriptedRandom>(std::deque<int32_t>{r});
    auto executor = Executor(tree, random);
    EXPECT_EQ(References(executor.Generate("tree")), std::vector<std::string>{"three"}) << "r " << r;
    EXPECT_EQ(random->ends, std::vector<int32_t>{4}) << "W is the weight sum";
  }
  // Only the script generator's end value reaches the second child: r 4 - 3 = 1 <= 1.
  auto random = std::make_shared<ScriptedRandom>(std::deque<int32_t>{4});
  EXPECT_EQ(References(Executor(tree, random).Generate("tree")), std::vector<std::string>{"one"});

  const auto chances = Executor(tree, std::make_shared<ScriptedRandom>(std::deque<int32_t>{})).GenerateChances("tree");
  // The chances are worked out from the weights, 3 / 4 and 1 / 4, so the script can be empty.
  ExpectChances(chances, {{"three", 0.75F}, {"one", 0.25F}});
  EXPECT_EQ(chances.maxAmountReturn, 1);
}

TEST(ProbabilityTreeExecutorTest, PassesBeyondTheEligibleChildrenDrawNothing) {
  auto tree = Branch("root", 1, 3, false, {Leaf("a", 1), Leaf("b", 1)});
  auto random = std::make_shared<ScriptedRandom>(std::deque<int32_t>{0, 0, 0});
  auto executor = Executor(tree, random);
  EXPECT_EQ(References(executor.Generate("tree")), (std::vector<std::string>{"a", "b"}));
  // W is 2 for the first pass and 1 once "a" has left. The third scripted value is not used.
  EXPECT_EQ(random->ends, (std::vector<int32_t>{2, 1})) << "a drawn child leaves W; the third pass draws nothing";
  const auto chances = executor.GenerateChances("tree");
  // The count of 3 exceeds the two children, so each is sure to come. The maximum below still
  // reports the count, not the number of children.
  ExpectChances(chances, {{"a", 1.0F}, {"b", 1.0F}});
  EXPECT_EQ(chances.maxAmountReturn, 3);
}

TEST(ProbabilityTreeExecutorTest, ALeafIsCertainOnlyWhenTheCountExceedsTheEligibleChildren) {
  auto random = std::make_shared<ScriptedRandom>(std::deque<int32_t>{2, 0});
  auto leaves = Executor(Branch("root", 1, 2, false, {Leaf("three", 3), Leaf("one", 1)}), random);
  // r 2 is within the weight 3, so "three" is drawn first; W is then 1 and r 0 takes "one". Both
  // come out, yet at a count equal to the number of children a leaf's chance remains its share of
  // the weights.
  EXPECT_EQ(References(leaves.Generate("tree")), (std::vector<std::string>{"three", "one"}));
  ExpectChances(leaves.GenerateChances("tree"), {{"three", 0.75F}, {"one", 0.25F}});
  // A sub-branch in the same place already gets the full share.
  auto nested = Executor(Branch("root", 1, 2, false, {Branch("group", 3, 1, false, {Leaf("x", 1)}), Leaf("one", 1)}),
                         std::make_shared<ScriptedRandom>(std::deque<int32_t>{}));
  // "x" gets the group's full share times its own 1 / 1, while "one" stays at 1 / 4, because the
  // group's weight of 3 still counts in the sum.
  ExpectChances(nested.GenerateChances("tree"), {{"x", 1.0F}, {"one", 0.25F}});
}

TEST(ProbabilityTreeExecutorTest, AllWeightsZero) {
  auto withDuplicates = Branch("root", 1, 2, true, {Leaf("a", 0), Leaf("b", 0)});
  auto random = std::make_shared<ScriptedRandom>(std::deque<int32_t>{0, 0});
  auto executor = Executor(withDuplicates, random);
  // With r 0 a weight of 0 satisfies weight >= r, so the first child wins each pass as long as
  // duplicates keep it in place.
  EXPECT_EQ(References(executor.Generate("tree")), (std::vector<std::string>{"a", "a"}));
  // With a weight sum of 0 no share can be taken by weight, so the children split the chance
  // evenly.
  ExpectChances(executor.GenerateChances("tree"), {{"a", 0.5F}, {"b", 0.5F}});
  auto without = Executor(Branch("root", 1, 3, false, {Leaf("a", 0), Leaf("b", 0)}),
                          std::make_shared<ScriptedRandom>(std::deque<int32_t>{0, 0, 0}));
  // Without duplicates "a" leaves after the first pass and "b" follows; the third pass finds no
  // child.
  EXPECT_EQ(References(without.Generate("tree")), (std::vector<std::string>{"a", "b"}));
  ExpectChances(without.GenerateChances("tree"), {{"a", 1.0F}, {"b", 1.0F}});
}

TEST(ProbabilityTreeExecutorTest, AFailingConditionLeavesTheChildOutOfTheDrawAndOfW) {
  auto evaluator = std::make_shared<testing::TableConditionEvaluator>();
  evaluator->verdicts = {{"no", false}, {"yes", true}};
  auto tree = Branch("root", 1, 1, false, {Leaf("gated", 5, "no"), Leaf("open", 2, "yes"), Leaf("free", 1)});
  // With the gated leaf out, W is 2 + 1 = 3. An r of 3 passes "open", leaving 3 - 2 = 1, which
  // "free" with weight 1 takes. Had the gated weight counted, W would be 8.
  auto random = std::make_shared<ScriptedRandom>(std::deque<int32_t>{3});
  auto executor = Executor(tree, random, evaluator);
  auto context = std::make_shared<testing::DictionaryScriptTable>();
  EXPECT_EQ(References(executor.Generate("tree", context)), std::vector<std::string>{"free"});
  EXPECT_EQ(random->ends, std::vector<int32_t>{3});
  // The leaf without a condition is not put to the evaluator at all.
  EXPECT_EQ(evaluator->asked, (std::vector<std::string>{"no@gated", "yes@open"}));
  EXPECT_EQ(context->Get("Target").ToString(), "open") << "Target names the last child evaluated";
  EXPECT_EQ(evaluator->contextsMade, 0) << "the caller's context serves the whole call";
  // Without a context the evaluator makes one per call.
  executor.GenerateChances("tree");
  EXPECT_EQ(evaluator->contextsMade, 1);
  // Without an evaluator every condition is ignored.
  auto plain = Executor(tree, std::make_shared<ScriptedRandom>(std::deque<int32_t>{0}));
  // The gated leaf is back in the draw and, as the first child, takes r 0.
  EXPECT_EQ(References(plain.Generate("tree")), std::vector<std::string>{"gated"});
}

TEST(ProbabilityTreeExecutorTest, NestedResultsStandWhereTheirBranchWasDrawn) {
  // With a count of 2 and duplicates allowed, each visit to the group gives two results, so three
  // passes at the root can give five.
  auto group = Branch("group", 1, 2, true, {Leaf("x", 1), Leaf("y", 1)});
  auto tree = Branch("root", 1, 3, true, {group, Leaf("z", 5)});
  // Pass 1: r 0 -> the group, which draws x (r 0) and y (r 2: past x to 1 <= 1); pass 2: r 3 ->
  // past the group to 2 <= 5 -> z; pass 3: r 1 -> the group again, x (r 0) and x (r 1).
  auto random = std::make_shared<ScriptedRandom>(std::deque<int32_t>{0, 0, 2, 3, 1, 0, 1});
  EXPECT_EQ(References(Executor(tree, random).Generate("tree")), (std::vector<std::string>{"x", "y", "z", "x", "x"}));
}

// An unknown name and a tree that is a single leaf look the same to a caller: no results, no
// chances and a maximum of 1, without an exception.
TEST(ProbabilityTreeExecutorTest, MissingTreesAndLeafRootsGiveNothing) {
  auto executor = Executor(Branch("root", 1, 1, false, {Leaf("a", 1)}), std::make_shared<ScriptedRandom>(std::deque<int32_t>{}));
  for (const std::string name : {"unknown", "leaf"}) {
    EXPECT_TRUE(executor.Generate(name).empty()) << name;
    const auto chances = executor.GenerateChances(name);
    EXPECT_TRUE(chances.chances.empty()) << name;
    EXPECT_EQ(chances.maxAmountReturn, 1) << name;
  }
}

TEST(ProbabilityTreeExecutorTest, NegativeWeightsAndOverflowingSumsFailTheDraw) {
  const int32_t max = std::numeric_limits<int32_t>::max();
  // The first tree's weights add up to 1, which looks valid as a sum, so the negative weight has
  // to be caught by itself. The second tree's sum is one above the 32-bit maximum.
  for (const auto& tree : {Branch("root", 1, 1, false, {Leaf("a", 2), Leaf("bad", -1)}),
                           Branch("root", 1, 1, false, {Leaf("a", max), Leaf("b", 1)})}) {
    auto random = std::make_shared<ScriptedRandom>(std::deque<int32_t>{0});
    auto executor = Executor(tree, random);
    EXPECT_THROW(executor.Generate("tree"), ProbabilityTreeError);
    EXPECT_THROW(executor.GenerateChances("tree"), ProbabilityTreeError);
    // No end value was recorded, so the weights are checked before the generator is asked and a
    // failed draw does not advance it.
    EXPECT_TRUE(random->ends.empty()) << "nothing is drawn from a branch that fails";
  }
  // A sum of exactly the 32-bit maximum still draws.
  auto random = std::make_shared<ScriptedRandom>(std::deque<int32_t>{max});
  // The r equal to the maximum passes "a", leaving max - (max - 1) = 1, which the weight of "b"
  // just reaches.
  EXPECT_EQ(References(Executor(Branch("root", 1, 1, false, {Leaf("a", max - 1), Leaf("b", 1)}), random).Generate("tree")),
            std::vector<std::string>{"b"});
}

TEST(ProbabilityTreeGameDataTest, TheClientDrawIgnoresConditionsAndNamesTheTargets) {
  auto table = Table(Branch("root", 1, 2, false, {Leaf("gated", 1, "never"), Leaf("free", 1)}));
  ScriptedRandom random({1, 0});
  auto context = library::Value::NewDictionary();
  // The condition "never" does not keep the leaf out: r 1 is within its weight 1, so it is drawn
  // first, and r 0 then takes the other.
  EXPECT_EQ(References(table->GetClientResults("tree", context, &random)), (std::vector<std::string>{"gated", "free"}));
  // The leaf without a condition does not replace the name, although it is drawn last.
  EXPECT_EQ(context.AsDictionary()->at("Target").ToString(), "gated");
  EXPECT_EQ(random.ends, (std::vector<int32_t>{2, 1}));
  EXPECT_TRUE(table->GetClientResults("unknown", context, &random).empty());
  // A context that is not a dictionary, and no generator at all, still draw.
  EXPECT_EQ(table->GetClientResults("tree", library::Value()).size(), 2u);
}

// A table's counts never stall a draw: one draw makes at most MAX_DRAW_PASSES passes over all its
// branches, and a branch that would go further fails the draw, naming it, before it draws.
TEST(ProbabilityTreeExecutorTest, ADrawMakesABoundedNumberOfPassesWhateverTheCounts) {
  constexpr int32_t huge = std::numeric_limits<int32_t>::max();
  constexpr auto bound = static_cast<int32_t>(ProbabilityTreeGameData::MAX_DRAW_PASSES);
  struct Case {
    const char* name;
    std::shared_ptr<data::ProbabilityTreeData> tree;
    const char* failingBranch;  // none: the draw completes
    size_t results;
  };
  // A branch's passes count in full when it is entered. With 400 in 400, the root takes 400 and
  // each visit to "inner" another 400, so 249 visits reach exactly 100000 and the next fails. With
  // the bound less one at the root, a single pass is left: the first visit to "inner" uses it and
  // the second fails. Without duplicates only the passes that can find a child count, two in that
  // case.
  const Case cases[] = {
      {"a huge count with duplicates", Branch("root", 1, huge, true, {Leaf("a", 1)}), "root", 0},
      {"nested counts whose product passes the bound",
       Branch("root", 1, 400, true, {Branch("inner", 1, 400, true, {Leaf("a", 1)})}), "inner", 0},
      {"a huge count without duplicates stops at its children", Branch("root", 1, huge, false, {Leaf("a", 1), Leaf("b", 1)}),
       nullptr, 2},
      {"the passes of nested branches count towards the bound",
       Branch("root", 1, bound - 1, true, {Branch("inner", 1, 1, true, {Leaf("a", 1)})}), "inner", 0},
      {"exactly the bound", Branch("root", 1, bound, true, {Leaf("a", 1)}), nullptr, static_cast<size_t>(bound)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto executor = Executor(c.tree, std::make_shared<library::VykRandom>(3));
    const auto table = Table(c.tree);
    // The null name has to be handled here, since the code below builds a text from it.
    if (c.failingBranch == nullptr) {
      EXPECT_EQ(executor.Generate("tree").size(), c.results);
      EXPECT_EQ(table->GetClientResults("tree", library::Value(), nullptr).size(), c.results);
      continue;
    }
    // The executor's draw and the client's draw are separate entries, and both have to keep the
    // bound.
    for (int entry = 0; entry < 2; ++entry) {
      try {
        if (entry == 0) {
          executor.Generate("tree");
        } else {
          library::VykRandom random(3);
          table->GetClientResults("tree", library::Value(), &random);
        }
        ADD_FAILURE() << "the draw did not fail";
      } catch (const ProbabilityTreeError& error) {
        // The quotes belong to the pattern, so the message must name exactly this branch and not
        // merely contain the word.
        EXPECT_NE(std::string(error.what()).find(std::string("'") + c.failingBranch + "'"), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("at most 100000"), std::string::npos) << error.what();
      }
    }
  }
  // The chances of such a table say how many results it could return, within the 32-bit range.
  const auto chances = Executor(Branch("root", 1, huge, true, {Branch("inner", 1, huge, true, {Leaf("a", 1)})}),
                                std::make_shared<library::VykRandom>(3))
                           .GenerateChances("tree");
  // The product of the two counts is far beyond 32 bits, so the result stays at the maximum
  // instead of wrapping. Chances make no draw passes, so a table whose draw would fail can still
  // be described.
  EXPECT_EQ(chances.maxAmountReturn, huge);
}

}  // namespace
}  // namespace vyk::quillon
