/*
 * Checks scriptable variables and the database that finds them by their own name or by a
 * notification key. Writes through the database go to the variables under the key, with metadata
 * stored alongside. Database instance and resource loader are static, so each test installs what
 * it needs and the fixture resets both. The last tests load the database from JSON, covering
 * valid, corrupt and missing assets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ScriptableVariable.h"
#include "core/ScriptableVariableDatabase.h"
#include "log/Debug.h"

namespace vyk::library {
namespace {

class ScriptableVariableTest : public ::testing::Test {
 protected:
  // Both resets are needed: a leftover instance would answer the next test's look-ups, and a
  // leftover loader may hold references to locals of a finished test.
  void TearDown() override {
    ScriptableVariableDatabase::SetInstance(nullptr);
    ScriptableVariableDatabase::SetResourceLoader({});
  }
};

TEST_F(ScriptableVariableTest, EveryWriteNotifiesAllThreeKindsInOrder) {
  IntScriptableVariable variable("Gold", 5);
  std::string log;
  // Each kind leaves its own mark: p for the plain listener, t with the variable's name for the
  // targeted one, v with the new value for the last. One write therefore reads "ptGoldv5".
  variable.RegisterVariableChangeListener(ScriptableVariableBase::Listener([&] { log += "p"; }));
  variable.RegisterVariableChangeListener(
      ScriptableVariableBase::TargetedListener([&](ScriptableVariableBase& v) { log += "t" + v.Name(); }));
  variable.RegisterVariableChangeListener(
      IntScriptableVariable::ValueListener([&](const int32_t& v) { log += "v" + std::to_string(v); }));
  variable.SetValue(5);  // the same value notifies again
  EXPECT_EQ(log, "ptGoldv5");
  variable.SetValue(5);
  EXPECT_EQ(log, "ptGoldv5ptGoldv5");
}

TEST_F(ScriptableVariableTest, ListenersAreASetAndResetIsSilent) {
  // The third argument is the default, 10, which Reset goes back to.
  IntScriptableVariable variable("Gold", 1, 10);
  int calls = 0;
  auto listener = ScriptableVariableBase::Listener([&] { ++calls; });
  variable.RegisterVariableChangeListener(listener);
  variable.RegisterVariableChangeListener(listener);
  variable.SetValue(2);
  EXPECT_EQ(calls, 1);
  // Reset changes the value to 10 without telling the listeners, so code that mirrors the value
  // does not hear of it.
  variable.Reset();
  EXPECT_EQ(variable.Value(), 10);
  EXPECT_EQ(calls, 1);
  variable.UnregisterVariableChangeListener(listener);
  variable.SetValue(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(ScriptableVariableTest, ListRemoveOfAbsentElementStillNotifies) {
  ScriptableVariableList<int32_t> list("List");
  int calls = 0;
  list.RegisterVariableChangeListener(ScriptableVariableBase::Listener([&] { ++calls; }));
  list.Add(1);
  list.Add(2);
  list.Add(1);
  // Removes the first match only: {1, 2, 1} becomes {2, 1}.
  list.Remove(1);
  EXPECT_EQ(list.Value(), (std::vector<int32_t>{2, 1}));
  list.Remove(7);
  // Three adds and two removes make five notifications, although the last remove found nothing to
  // take out.
  EXPECT_EQ(calls, 5);
}

TEST_F(ScriptableVariableTest, TrySetValueNeedsALiveVariable) {
  std::shared_ptr<ScriptableVariable<int32_t>> missing;
  EXPECT_FALSE(ScriptableVariableExtensions::TrySetValue(missing, 3));
  auto variable = std::make_shared<IntScriptableVariable>("X");
  EXPECT_TRUE(ScriptableVariableExtensions::TrySetValue<int32_t>(variable, 3));
  // A destroyed variable refuses the write but can still be read, and it keeps its last value, 3.
  variable->Destroy();
  EXPECT_FALSE(ScriptableVariableExtensions::TrySetValue<int32_t>(variable, 4));
  EXPECT_EQ(variable->Value(), 3);
}

TEST_F(ScriptableVariableTest, DatabaseLookUps) {
  auto a = std::make_shared<IntScriptableVariable>("A", 1, 100);
  auto b = std::make_shared<IntScriptableVariable>("B", 2);
  auto s = std::make_shared<StringScriptableVariable>("S", "text");
  auto gone = std::make_shared<IntScriptableVariable>("Gone", 9);
  // Destroyed and placed first under KEY, so the look-ups have to step over it to reach a.
  gone->Destroy();
  auto database = std::make_shared<ScriptableVariableDatabase>();
  database->notificationKeyMapping.push_back({"KEY", {gone, a}});
  database->notificationKeyMapping.push_back({"KEY", {b}});  // same key: one list, entry order
  database->notificationKeyMapping.push_back({"STRINGS", {s}});
  database->notificationKeyMapping.push_back({"EMPTY", {}});
  // Standalone variables are found under their own names, without a mapping entry.
  database->variables = {a};
  ScriptableVariableDatabase::SetInstance(database);

  // Starts at a value that no variable holds, so a look-up that leaves it alone would be noticed.
  int32_t value = -1;
  EXPECT_TRUE(ScriptableVariableDatabase::TryGetVariable<int32_t>("KEY", value));
  EXPECT_EQ(value, 1);  // the destroyed one is skipped
  EXPECT_TRUE(ScriptableVariableDatabase::TryGetVariable<int32_t>("A", value));  // by its own name too
  // Reads the default, 100, where the look-up before it read the current value, 1.
  EXPECT_TRUE(ScriptableVariableDatabase::TryGetDefaultVariable<int32_t>("A", value));
  EXPECT_EQ(value, 100);

  std::vector<std::shared_ptr<ScriptableVariable<int32_t>>> ints;
  EXPECT_TRUE(ScriptableVariableDatabase::TryGetVariables<int32_t>("KEY", ints));
  // Two of the three variables mapped to KEY remain: the destroyed one is left out, and the others
  // keep their order across both entries.
  ASSERT_EQ(ints.size(), 2u);
  EXPECT_EQ(ints[0], a);
  EXPECT_EQ(ints[1], b);

  // A key whose variables are all of another type: the list form answers true and empty.
  EXPECT_TRUE(ScriptableVariableDatabase::TryGetVariables<int32_t>("STRINGS", ints));
  EXPECT_TRUE(ints.empty());
  EXPECT_FALSE(ScriptableVariableDatabase::TryGetVariable<int32_t>("STRINGS", value));
  // A failed look-up overwrites the output: value was 100 before and is 0 now. Callers cannot keep
  // a fallback in it.
  EXPECT_EQ(value, 0);
  // For the list form a known key is enough, even with no variables; the single form needs one to
  // read.
  EXPECT_TRUE(ScriptableVariableDatabase::TryGetVariables<int32_t>("EMPTY", ints));
  EXPECT_FALSE(ScriptableVariableDatabase::TryGetVariable<int32_t>("EMPTY", value));
  EXPECT_FALSE(ScriptableVariableDatabase::TryGetVariables<int32_t>("ABSENT", ints));
  EXPECT_FALSE(ScriptableVariableDatabase::TrySetVariable<int32_t>("ABSENT", 1));
}

TEST_F(ScriptableVariableTest, TrySetVariableStoresOrClearsMetadata) {
  auto a = std::make_shared<IntScriptableVariable>("A");
  auto b = std::make_shared<IntScriptableVariable>("B");
  auto database = std::make_shared<ScriptableVariableDatabase>();
  database->notificationKeyMapping.push_back({"KEY", {a, b}});
  ScriptableVariableDatabase::SetInstance(database);

  // The tests compare this pointer by identity to see whether the metadata was stored or dropped.
  auto other = std::make_shared<ValueDictionary>();
  // One call writes the value and the metadata to both variables under the key.
  EXPECT_TRUE(ScriptableVariableDatabase::TrySetVariable<int32_t>("KEY", 7, ScriptableVariableBase::MetaData{{}, {}, other}));
  EXPECT_EQ(a->Value(), 7);
  EXPECT_EQ(b->GetMetaData().other, other);
  EXPECT_EQ(a->GetMetaData().other, other);
  // Leaving out the metadata clears what the earlier write stored; it does not keep it.
  EXPECT_TRUE(ScriptableVariableDatabase::TrySetVariable<int32_t>("KEY", 8));
  EXPECT_EQ(a->GetMetaData().other, nullptr);
  EXPECT_EQ(b->GetMetaData().other, nullptr);

  int calls = 0;
  a->RegisterVariableChangeListener(ScriptableVariableBase::Listener([&] { ++calls; }));
  a->SetMetaData({}, {}, other);
  // Sets the default on the variables under the key and clears their metadata, but stays silent:
  // calls is still 0 after this and after SetMetaData.
  EXPECT_TRUE(ScriptableVariableDatabase::TrySetDefaultVariable<int32_t>("KEY", 50));
  EXPECT_EQ(a->GetDefaultValue(), 50);
  EXPECT_EQ(a->GetMetaData().other, nullptr);
  EXPECT_EQ(calls, 0);
  // The key exists, yet without a float variable nothing is written and the answer is false.
  EXPECT_FALSE(ScriptableVariableDatabase::TrySetVariable<float>("KEY", 1.0f));  // no variable of that type
}

TEST_F(ScriptableVariableTest, StandaloneNameAlreadyTakenKeepsTheFirstOwner) {
  auto mapped = std::make_shared<IntScriptableVariable>("mapped", 1);
  auto clash = std::make_shared<IntScriptableVariable>("KEY", 2);
  auto database = std::make_shared<ScriptableVariableDatabase>();
  // The mapping entry claims the name KEY before the standalone variable of that name is
  // considered. The standalone one is not appended, so the look-up gives 1, not 2, and the list
  // keeps one element.
  database->notificationKeyMapping.push_back({"KEY", {mapped}});
  database->variables = {clash};
  ScriptableVariableDatabase::SetInstance(database);
  int32_t value = 0;
  EXPECT_TRUE(ScriptableVariableDatabase::TryGetVariable<int32_t>("KEY", value));
  EXPECT_EQ(value, 1);
  EXPECT_EQ(database->Find("KEY")->size(), 1u);
}

TEST_F(ScriptableVariableTest, DatabaseLoadsFromItsJsonAsset) {
  // Assets are declared once, then referred to by name from the other two lists. Value and default
  // may each be left out. Params is reachable through its key only, as it is not among the
  // standalone variables. Power is a Long because 5000000000 does not fit in 32 bits.
  const std::string text = R"({
    "assets": [
      {"name": "AppVersion", "type": "String", "value": "1.0", "default": "0.0"},
      {"name": "IsDebug", "type": "Bool"},
      {"name": "BuildVersion", "type": "Int", "default": 412},
      {"name": "Lowest", "type": "Float", "value": 0.5},
      {"name": "Power", "type": "Long", "value": 5000000000},
      {"name": "Any", "type": "Object", "value": {"a": [1, "x"]}},
      {"name": "Params", "type": "NotificationCenterParameters"}
    ],
    "variables": ["AppVersion", "IsDebug", "BuildVersion", "Lowest", "Power", "Any"],
    "notificationKeyMapping": [{"key": "VYK.Tests.SELECT", "variables": ["Params", "Power"]}]
  })";
  int loads = 0;
  // Called on the first look-up rather than here. The name check makes sure the database asks for
  // the expected asset.
  ScriptableVariableDatabase::SetResourceLoader([&](std::string_view pName) -> std::optional<std::string> {
    ++loads;
    if (pName != "Variable Database") return std::nullopt;
    return text;
  });
  std::string version;
  EXPECT_TRUE(ScriptableVariableDatabase::TryGetVariable<std::string>("AppVersion", version));
  EXPECT_EQ(version, "1.0");
  int32_t build = 0;
  // BuildVersion declares only a default, so this reads 412 without any current value in the
  // asset.
  EXPECT_TRUE(ScriptableVariableDatabase::TryGetDefaultVariable<int32_t>("BuildVersion", build));
  EXPECT_EQ(build, 412);
  int64_t power = 0;
  // Params comes first under this key, but it has another type and is passed over in favour of
  // Power.
  EXPECT_TRUE(ScriptableVariableDatabase::TryGetVariable<int64_t>("VYK.Tests.SELECT", power));
  EXPECT_EQ(power, 5000000000);
  float lowest = 0;
  EXPECT_TRUE(ScriptableVariableDatabase::TryGetVariable<float>("Lowest", lowest));
  // Exact comparison works because 0.5 has an exact binary representation.
  EXPECT_EQ(lowest, 0.5f);
  Value any;
  EXPECT_TRUE(ScriptableVariableDatabase::TryGetVariable<Value>("Any", any));
  // An Object asset becomes a dictionary value; the assertion stops the test before a null
  // dictionary is dereferenced.
  ASSERT_NE(any.AsDictionary(), nullptr);
  EXPECT_NE(any.AsDictionary()->find("a"), any.AsDictionary()->end());
  std::vector<std::shared_ptr<NotificationCenterParametersScriptableVariable>> params;
  EXPECT_TRUE(ScriptableVariableDatabase::TryGetVariables("VYK.Tests.SELECT", params));
  EXPECT_EQ(params.size(), 1u);
  EXPECT_EQ(loads, 1);  // loaded once and kept
}

TEST_F(ScriptableVariableTest, CorruptDatabaseAssetIsRejectedWhole) {
  // Each text breaks a different rule, such as a wrong container, an unknown type, a missing name
  // or key, a duplicate or an undeclared reference. The value 3000000000 exceeds the int32_t
  // maximum of 2147483647 and has to be rejected, not wrapped. A number is not accepted for a
  // Bool.
  const std::vector<std::string> bad = {
      "not json",
      "[]",
      R"({"assets": {}})",
      R"({"assets": [{"name": "A", "type": "Vector9"}]})",
      R"({"assets": [{"type": "Int"}]})",
      R"({"assets": [{"name": "A", "type": "Int", "value": "seven"}]})",
      R"({"assets": [{"name": "A", "type": "Int", "value": 3000000000}]})",
      R"({"assets": [{"name": "A", "type": "Int"}, {"name": "A", "type": "Int"}]})",
      R"({"variables": ["Undeclared"]})",
      R"({"notificationKeyMapping": [{"variables": []}]})",
      R"({"assets": [{"name": "A", "type": "Bool", "value": 1}]})",
      // An object value nested far past the reader's bound (its conversion walks every level).
      R"({"assets": [{"name": "A", "type": "Object", "value": )" + std::string(100000, '[') +
          std::string(100000, ']') + "}]}",
  };
  for (const auto& text : bad) {
    // The message is cut to 80 characters because the nested entry holds 200000 brackets.
    EXPECT_THROW(ScriptableVariableDatabase::LoadFromJson(text), ScriptableVariableDatabaseError) << text.substr(0, 80);
  }
  // Through Instance: logged, no database, and the next call tries again.
  int loads = 0;
  ScriptableVariableDatabase::SetResourceLoader([&](std::string_view) -> std::optional<std::string> {
    ++loads;
    return std::string("{broken");
  });
  EXPECT_EQ(ScriptableVariableDatabase::Instance(), nullptr);
  EXPECT_EQ(ScriptableVariableDatabase::Instance(), nullptr);
  // A failed load is not remembered, so both calls to Instance went to the loader.
  EXPECT_EQ(loads, 2);
  int32_t value = 0;
  EXPECT_FALSE(ScriptableVariableDatabase::TryGetVariable<int32_t>("A", value));
}

// A missing database is reported once per loader: the many look-ups of one loader say it once,
// and a loader set later (the installer's, after an early look-up) that misses it says it again.
TEST_F(ScriptableVariableTest, AMissingDatabaseIsReportedOncePerLoader) {
  int reports = 0;
  // The sink sees every log line, so only the message about the missing asset is counted. The
  // previous sink is kept to be put back.
  auto oldSink = vyk::Debug::SetLineSink([&](const vyk::LogLine& pLine) {
    if (pLine.message.find("Could not find asset named [Variable Database]") != std::string::npos) ++reports;
  });
  ScriptableVariableDatabase::SetResourceLoader([](std::string_view) -> std::optional<std::string> { return std::nullopt; });
  int32_t value = 0;
  EXPECT_FALSE(ScriptableVariableDatabase::TryGetVariable<int32_t>("A", value));
  // The second miss with the same loader stays quiet, which leaves the count at 1.
  EXPECT_FALSE(ScriptableVariableDatabase::TryGetVariable<int32_t>("A", value));
  EXPECT_EQ(reports, 1);
  // The same behaviour as before, but setting a loader starts the reporting afresh, so the next
  // miss raises the count to 2.
  ScriptableVariableDatabase::SetResourceLoader([](std::string_view) -> std::optional<std::string> { return std::nullopt; });
  EXPECT_EQ(ScriptableVariableDatabase::Instance(), nullptr);
  EXPECT_EQ(reports, 2);
  // Has to happen before the test returns, as the installed sink refers to the local counter.
  vyk::Debug::SetLineSink(oldSink);
}

}  // namespace
}  // namespace vyk::library
