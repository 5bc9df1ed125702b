// The stepped fluid context: steps inherit the values of the steps below and lose their own when
// closed, the grid grows with the deepest step, typed reads insist on a present value of the asked
// type, and the context map and the script injection hand on only what a script can take.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logic/conditions/SimFluidContext.h"
#include "records/BuildingDataStorage.h"
#include "records/Obtainable.h"

namespace vyk::quillon {
namespace {

using Key = SimFluidContext::Key;
using library::Value;

// A script table that records what it is given.
class RecordingTable final : public IScriptTable {
 public:
  // A second Set under the same key replaces the value, so injecting the context can overwrite the
  // "kept" that the last test puts in first.
  void Set(const std::string& pKey, const Value& pValue) override { fields.insert_or_assign(pKey, pValue); }
  // An absent key reads as a null Value, so Get alone can't tell a key that was never set from one
  // set to null.
  Value Get(const std::string& pKey) const override {
    const Value* found = fields.TryGet(pKey);
    return found ? *found : Value();
  }
  library::ValueDictionary fields;
};

// Returns the message so that a test can compare it whole. Only SimFluidContextException is
// caught: any other exception escapes and fails the test, and a read that throws nothing yields a
// text that matches no expected message.
std::string ThrownBy(const std::function<void()>& pRead) {
  try {
    pRead();
  } catch (const SimFluidContextException& error) {
    return error.what();
  }
  return "<nothing thrown>";
}

TEST(SimFluidContextTest, AStepInheritsTheValuesBelowAndClosingItRemovesOnlyItsOwn) {
  SimFluidContext context;
  context.Set(Key::Name, Value("base"));
  // The handle has to be kept in a variable. Its destructor closes the step, so a discarded one
  // would send the next Set to the base row.
  auto first = context.StepUp();
  context.Set(Key::Level, Value(int32_t{4}));
  {
    auto second = context.StepUp();
    EXPECT_EQ(context.Get<int32_t>(Key::Level), 4) << "step 1's value, seen from step 2";
    context.Set(Key::Value, Value(int32_t{9}));
    // This hides the "base" of row 0 instead of replacing it, which is why "base" is readable
    // again once step 2 closes.
    context.Set(Key::Name, Value("second"));
    EXPECT_EQ(context.Get<std::string>(Key::Name), "second");
    EXPECT_EQ(context.CurrentStep(), 2);
  }
  EXPECT_EQ(context.CurrentStep(), 1);
  // The untyped Get answers null for a missing key, where the typed form would throw.
  EXPECT_TRUE(context.Get(Key::Value).IsNull()) << "step 2's value went with it";
  EXPECT_EQ(context.Get<std::string>(Key::Name), "base");
  context.Set(Key::Level, Value(int32_t{5}));
  EXPECT_EQ(context.Get<int32_t>(Key::Level), 5);
  // Closes step 1 before the handle leaves scope. Its destructor must then do nothing, as only the
  // base step is left.
  first.Dispose();
  EXPECT_EQ(context.CurrentStep(), 0);
  EXPECT_TRUE(context.Get(Key::Level).IsNull());
  EXPECT_EQ(context.Get<std::string>(Key::Name), "base") << "the base step keeps its values";
  // GetLatestEntry reads down from any row; outside the keys or below row 0 it finds nothing.
  EXPECT_EQ(context.GetLatestEntry(7, static_cast<int32_t>(Key::Name)), Value("base"));
  EXPECT_TRUE(context.GetLatestEntry(0, 9).IsNull());
  EXPECT_TRUE(context.GetLatestEntry(0, -1).IsNull());
  EXPECT_TRUE(context.GetLatestEntry(-1, 0).IsNull());
}

TEST(SimFluidContextTest, TheGridGrowsWithTheDeepestStepAndKeepsEveryValue) {
  SimFluidContext context;
  // Three rows hold the base and two steps, so the third StepUp below is the first to need a
  // fourth row.
  EXPECT_EQ(context.StepCapacity(), 3u);
  std::vector<SimFluidContext::Step> steps;
  for (int32_t depth = 1; depth <= 3; ++depth) {
    steps.push_back(context.StepUp());
    context.Set(Key::Level, Value(depth));
    // Keys 1 to 3 get 10, 20 and 30, each in its own row. The 10 and 20 are written before the
    // grid grows, so reading them afterwards shows that growing carried the older rows over.
    context.Set(static_cast<Key>(depth), Value(depth * 10));
  }
  EXPECT_EQ(context.StepCapacity(), 6u) << "the fourth row made the grid 3 + 3 rows";
  for (int32_t depth = 1; depth <= 3; ++depth) EXPECT_EQ(context.Get<int32_t>(static_cast<Key>(depth)), depth * 10);
  EXPECT_EQ(context.Get<int32_t>(Key::Level), 3);
  while (!steps.empty()) steps.pop_back();
  // Popping from the back closes the deepest step first, 3, then 2, then 1, so each handle closes
  // the step it opened.
  EXPECT_EQ(context.CurrentStep(), 0);
  EXPECT_EQ(context.StepCapacity(), 6u) << "never shrinks";
}

TEST(SimFluidContextTest, TypedReadsInsistOnAPresentValueOfTheAskedType) {
  SimFluidContext context;
  auto step = context.StepUp();
  context.Set(Key::Name, Value("HQ"));
  // 12 would fit in 32 bits. It is stored as 64-bit so that the failing read below shows the
  // stored type decides, not the size of the number.
  context.Set(Key::Value, Value(int64_t{12}));
  context.Set(Key::pvp, Value(int32_t{1}));
  auto amount = std::make_shared<data::Obtainable>(data::Obtainable{1, 2, 500});
  context.Set(Key::Cost, Value::Record(amount));
  auto row = std::make_shared<data::BuildingData>();
  context.Set(Key::Target, Value::Record(row));

  // Present and of the type asked.
  EXPECT_EQ(context.Get<std::string>(Key::Name), "HQ");
  EXPECT_EQ(context.Get<int64_t>(Key::Value), 12);
  EXPECT_EQ(context.Get<int32_t>(Key::pvp), 1);
  // Comparing shared pointers compares addresses, so this expects the very object that was stored,
  // not an equal copy.
  EXPECT_EQ(context.Get<std::shared_ptr<data::Obtainable>>(Key::Cost), amount);
  EXPECT_EQ(context.Get<std::shared_ptr<data::BuildingData>>(Key::Target), row);
  EXPECT_EQ(context.Get<Value>(Key::Name), Value("HQ"));

  struct Case {
    const char* what;
    std::function<void()> read;
    std::string error;
  };
  // Each read is wrapped in a lambda so that it runs, and throws, only inside ThrownBy. Asking for
  // a Value accepts every type but still insists on presence, hence the "json" case.
  const Case cases[] = {
      {"missing", [&] { context.Get<int32_t>(Key::Level); },
       "SimFluidContext was asked for an expected thing, it wasn't there: [Level]"},
      {"missing as any value", [&] { context.Get<Value>(Key::json); },
       "SimFluidContext was asked for an expected thing, it wasn't there: [json]"},
      {"a text as a number", [&] { context.Get<int32_t>(Key::Name); },
       "SimFluidContext was asked for something of the wrong type. Expected [System.Int32], got [System.String]"},
      {"a 64-bit number as a 32-bit one", [&] { context.Get<int32_t>(Key::Value); },
       "SimFluidContext was asked for something of the wrong type. Expected [System.Int32], got [System.Int64]"},
      {"a number as a text", [&] { context.Get<std::string>(Key::pvp); },
       "SimFluidContext was asked for something of the wrong type. Expected [System.String], got [System.Int32]"},
      {"a row as an amount", [&] { context.Get<std::shared_ptr<data::Obtainable>>(Key::Target); },
       "SimFluidContext was asked for something of the wrong type. Expected [VYK.Quillon.Obtainable], got "
       "[VYK.Quillon.Data.BuildingData]"},
  };
  for (const Case& c : cases) EXPECT_EQ(ThrownBy(c.read), c.error) << c.what;

  // GetMaybe never fails: the default for what is missing or of another type.
  EXPECT_EQ(context.GetMaybe<int32_t>(Key::Level), 0);
  EXPECT_EQ(context.GetMaybe<int32_t>(Key::Name), 0);
  EXPECT_EQ(context.GetMaybe<std::string>(Key::Value), "");
  // The stored int is 1, so a conversion would give true; false shows that the default was
  // returned.
  EXPECT_FALSE(context.GetMaybe<bool>(Key::pvp)) << "an int is no bool";
  EXPECT_EQ(context.GetMaybe<std::shared_ptr<data::Obtainable>>(Key::Target), nullptr);
  EXPECT_EQ(context.GetMaybe<std::string>(Key::Name), "HQ");
  EXPECT_EQ(context.GetMaybe<int64_t>(Key::Value), 12);
}

TEST(SimFluidContextTest, ClosingTheBaseStepFailsAndChangesNothing) {
  SimFluidContext context;
  context.Set(Key::Level, Value(int32_t{2}));
  EXPECT_EQ(ThrownBy([&] { context.StepDown(); }),
            "SimFluidContext was just asked to remove a step when it was at step 0 - something is horribly wrong, "
            "please investigate");
  EXPECT_EQ(context.CurrentStep(), 0);
  EXPECT_EQ(context.Get<int32_t>(Key::Level), 2);
  // A handle closes its step once: disposing it and then destroying it leave the outer step open.
  auto outer = context.StepUp();
  // Level is 3 here and 2 in the base row, so the later read of 3 proves that the outer step is
  // still open.
  context.Set(Key::Level, Value(int32_t{3}));
  {
    auto inner = context.StepUp();
    inner.Dispose();
    EXPECT_EQ(context.CurrentStep(), 1);
  }
  EXPECT_EQ(context.CurrentStep(), 1);
  EXPECT_EQ(context.Get<int32_t>(Key::Level), 3);
  // A handle whose step someone else closed already logs instead of failing in its destructor.
  {
    auto extra = context.StepUp();
    // The first call closes the step of `extra`, the second that of `outer`. Both handles are then
    // destroyed at step 0, where an exception leaving a destructor would end the program.
    context.StepDown();
    context.StepDown();
  }
  EXPECT_EQ(context.CurrentStep(), 0);
}

TEST(SimFluidContextTest, TheContextMapAndTheScriptGetOnlyWhatAScriptTakes) {
  SimFluidContext context;
  // The "stale" entry shows that a map passed in is emptied first, not merely added to.
  library::ValueDictionary map{{"stale", Value(1)}};
  EXPECT_TRUE(context.GetCurrentContextMap(&map).empty()) << "an empty context gives an empty map";
  RecordingTable table;
  table.Set("Level", Value("kept"));
  context.InjectCurrentContext(table);
  EXPECT_EQ(table.fields.size(), 1u);
  EXPECT_EQ(table.Get("Level"), Value("kept")) << "an empty context changes nothing in the table";

  auto step = context.StepUp();
  context.Set(Key::Level, Value(int32_t{7}));
  context.Set(Key::Target, Value::Record(std::make_shared<data::BuildingData>()));
  context.Set(Key::Cost, Value::Record(std::make_shared<data::Obtainable>(data::Obtainable{1, 2, 500})));
  auto names = std::make_shared<library::ValueList>(library::ValueList{Value("a"), Value("b")});
  context.Set(Key::Name, Value(names));
  const library::ValueDictionary& shared = context.GetCurrentContextMap();
  std::vector<std::string> keys;
  // Keys are collected in iteration order, so the comparison checks their order as well as which
  // ones are present.
  for (const auto& [key, value] : shared) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Level", "Cost", "Name"})) << "the row under Target is left out";
  EXPECT_FALSE(context.Get<Value>(Key::Target).IsNull()) << "while Get still returns it";
  EXPECT_EQ(shared.at("Name"), Value(names)) << "the map holds the values as they are";

  context.InjectCurrentContext(table);
  EXPECT_EQ(table.Get("Level"), Value(int32_t{7}));
  // The amount reaches the script as a dictionary of its fields, not as a record. The assertion
  // stops the test before a null pointer could be dereferenced.
  const library::ValueDictionaryPtr cost = table.Get("Cost").AsDictionary();
  ASSERT_TRUE(cost);
  EXPECT_EQ(cost->at("amount"), Value(int64_t{500}));
  EXPECT_TRUE(table.Get("Target").IsNull());
  EXPECT_EQ(context.CountGeneratedData("Item", "Anything"), 0) << "no probability results attached";
}

}  // namespace
}  // namespace vyk::quillon
