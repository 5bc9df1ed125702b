// Telemetry: the readable payload, the records posted to the telemetry server (read back from
// the local server by member), the loopback-only rule, purchases and the simple-telemetry match.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/TaskRunner.h"
#include "core/DataCenter.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ObjectiveGameData.h"
#include "data/core/SimpleTelemetry.h"
#include "log/Debug.h"
#include "diag/reporting/TelemetryManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/app/NullGameData.h"
#include "tests/support/DiagnosticsServer.h"
#include "tools/localserver/DiagnosticsScript.h"
#include "tools/localserver/LocalServer.h"

namespace vyk::quillon::telemetry {
namespace {

using library::Value;
using EventData = ITelemetryManager::EventData;

// Boxed with Value::FromEnum in the last PrettyPayloads case, where an entry holding an
// enumeration must be missing from the readable form.
enum class Mood : int32_t { Calm = 1 };
VYK_TYPE_NAME(Mood, "Tests.Mood")

class TableGameData final : public testing::NullGameData {
 public:
  // Reads the flag at call time, so PrettyPayloads can switch between loaded and not loaded on the
  // one manager that SetUp built.
  bool AreMainDataLoaded() const override { return loaded; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  std::shared_ptr<const ObjectiveGameData> Objectives() const override { return objectives; }
  bool loaded = true;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
  // Null after SetUp. A test that posts records assigns it once it knows the address, and the
  // getter then hands out the new pointer.
  std::shared_ptr<const GameVariablesGameData> variables;
  std::shared_ptr<const ObjectiveGameData> objectives;
};

// Names type id 1 Resource and sub ids 0 and 2 Food and Metal. The resource table is keyed by name
// while an Obtainable carries the number, so the readable form depends on going from number to
// name: {1, 2, 10} turns into Resource-Metal with amount 10.
std::shared_ptr<const GlobalTypeGameData> Types() {
  data::GlobalTypeGameDataStorage storage;
  storage.typeById[1] = std::string("Resource");
  storage.resourceIdByType["Food"] = 0;
  storage.resourceIdByType["Metal"] = 2;
  return std::make_shared<const GlobalTypeGameData>(storage);
}

// Builds a variables table whose single entry is the telemetry address, so a test picks the server
// by swapping this one object.
std::shared_ptr<const GameVariablesGameData> Variables(std::string pAddress) {
  data::GameVariablesDataStorage storage;
  storage.Variables["telemetryClientUrl"] = std::move(pAddress);
  return std::make_shared<const GameVariablesGameData>(storage);
}

// Boxes each item separately and wraps them in a list Value. The case that runs before the game
// data is loaded passes one boxed obtainable without a list, so both shapes are covered.
Value Obtainables(std::vector<data::Obtainable> pItems) {
  auto list = std::make_shared<library::ValueList>();
  for (const auto& item : pItems) list->push_back(Value::Box(item));
  return Value(list);
}

// Turns the values into text so numbers and strings fit in one ordered map that compares with ==.
// A value without a text form becomes "?" and shows up as a mismatch instead of vanishing.
std::map<std::string, std::string> Texts(const EventData& pData) {
  std::map<std::string, std::string> out;
  for (const auto& [key, value] : pData) out[key] = value.TryToString().value_or("?");
  return out;
}

class TelemetryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Built from the bottom up: the heartbeat drives the main loop, the loop serves the task
    // runner, and the manager takes both. Tests therefore have to step the engine before work
    // queued for the main thread can run.
    heartbeat = engine::GameObject::Create("_Heartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    runner = std::make_shared<library::TaskRunner>(mainLoop);
    data = std::make_shared<TableGameData>();
    data->types = Types();
    // The null last argument is the data center, so this manager has no map record to read. The
    // realm test builds its own manager to supply one.
    manager = std::make_unique<TelemetryManager>(runner, data, mainLoop, nullptr);
  }
  // Steps frames until pDone holds, for as long as a loaded machine may need (a count of frames
  // alone runs out in milliseconds in an optimised build).
  bool StepUntil(const std::function<bool()>& pDone) {
    // A steady clock keeps the limit at 20 real seconds even if the system time is changed during
    // the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pDone()) {
      // Checked after pDone, so a condition that already holds returns true without a frame.
      // Running out of time only returns false; the caller has to wrap the call in an expectation
      // to make it a failure.
      if (std::chrono::steady_clock::now() > deadline) return false;
      engineInstance.Step(0.01f);
      // Gives the pool thread and the local server real time to work; stepping alone advances game
      // time but not them.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Declared first and so destroyed last, after the manager, runner and main loop that work on top
  // of it.
  engine::Engine engineInstance;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::TaskRunner> runner;
  std::shared_ptr<TableGameData> data;
  std::unique_ptr<TelemetryManager> manager;
};

TEST_F(TelemetryTest, PrettyPayloads) {
  struct Case {
    const char* what;
    bool loaded;
    EventData payload;
    std::map<std::string, std::string> expected;
  };
  // Each element becomes its own entry, with the index appended straight to the key: Tags gives
  // Tags0 and Tags1.
  auto tags = std::make_shared<library::ValueList>(library::ValueList{Value("a"), Value("b")});
  // In the first case the two Food entries add up to 100 + 50 = 150 and Metal keeps 10. Food is
  // both the first item and the largest sum, so the expected primary type does not tell which of
  // the two decides it.
  const Case cases[] = {
      {"obtainables summed by name",
       true,
       {{"Reward", Obtainables({{1, 0, 100}, {1, 0, 50}, {1, 2, 10}})}},
       {{"Reward-Resource-Food", "150"}, {"Reward-Resource-Metal", "10"}, {"Reward-PrimaryType", "Food"}}},
      {"before the game data",
       false,
       {{"Reward", Value::Box(data::Obtainable{1, 0, 7})}},
       {{"Reward-1-0[Raw Type/SubType, GameData not loaded]", "7"},
        {"Reward-PrimaryType", "0[Raw SubType, GameData not loaded]"}}},
      {"texts list and primitives", true, {{"Tags", Value(tags)}, {"Level", Value(int32_t{3})}},
       {{"Tags0", "a"}, {"Tags1", "b"}, {"Level", "3"}}},
      {"json flattened two levels", true,
       {{"json", Value(std::string(R"({"A":1,"json":"{\"B\":\"x\"}"})"))}},
       {{"A", "1"}, {"B", "x"}}},
      {"enumerations and dictionaries left out", true,
       {{"Kind", Value::FromEnum(Mood::Calm, "Calm")}, {"Map", Value::NewDictionary()}},
       {}},
  };
  for (const auto& c : cases) {
    // Set before every call because the rows differ: without game data the raw ids appear in the
    // keys in place of the names.
    data->loaded = c.loaded;
    EXPECT_EQ(Texts(manager->MakeAnalyticsPretty(c.payload)), c.expected) << c.what;
  }
}

TEST_F(TelemetryTest, RecordsReachTheLocalServerByMember) {
  ::vyk::testing::DiagnosticsServer server;
  auto& diagnostics = server.diagnostics;
  // Assigned after SetUp built the manager, so the test also relies on the address being read at
  // sending time and not at construction.
  data->variables = Variables(server.Url("/telemetry"));

  EventData payload{{"Name", Value(std::string("Castle"))}, {"Reward", Obtainables({{1, 2, 5}})}};
  // The payload has to be a named variable: SendData writes the readable form back into it, which
  // the next line checks.
  manager->SendData("BundlePurchase", payload);
  EXPECT_TRUE(payload.contains("collapsedHeirarchy")) << "the caller's dictionary gains the readable form";
  // The record is serialised on a pool thread and posted from the main thread; the local server
  // keeps it once the request is done.
  EXPECT_TRUE(StepUntil([&] { return !diagnostics.Records("/telemetry").empty(); }));
  const auto records = diagnostics.Records("/telemetry");
  // Stops the test here if the count is wrong, since records[0] is read next.
  ASSERT_EQ(records.size(), 1u);
  const auto& record = records[0];
  // Nothing in this test sets a user, so the record must carry the placeholders for id and name.
  EXPECT_EQ(record["userId"], 0);
  EXPECT_EQ(record["userName"], "<not initialized>");
  EXPECT_EQ(record["metricName"], "BundlePurchase");
  EXPECT_EQ(record["payload"]["Name"], "Castle");
  // The raw obtainable stays in the record as an object with its own members, next to the readable
  // form, where the same amount is a number under a flattened key.
  EXPECT_EQ(record["payload"]["Reward"][0]["amount"], 5);
  EXPECT_EQ(record["payload"]["collapsedHeirarchy"]["Reward-Resource-Metal"], 5);
  const std::string timestamp = record["timestamp"];
  // yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm
  ASSERT_EQ(timestamp.size(), 33u);
  // Date and time take 19 characters, so the point is at index 19, seven digits fill 20 to 26, and
  // the offset sign is at 27. With six characters of offset that makes 19 + 1 + 7 + 6 = 33.
  EXPECT_EQ(timestamp[19], '.');
  // Either sign is accepted because the offset depends on the time zone of the machine that runs
  // the test.
  EXPECT_TRUE(timestamp[27] == '+' || timestamp[27] == '-');
}

TEST_F(TelemetryTest, TheRealmIsTheMapPlayerRecordsOnceTheMapPublishesIt) {
  struct MapPlayer final : MapPlayerSharedData {
    bool HasPlayerBaseLocation() const override { return false; }
    std::shared_ptr<const IMapLocation> GetPlayerBaseLocation() const override { return nullptr; }
    // Differs from the 0 expected before the map publishes, so the two records cannot be confused.
    int32_t GetPlayerCurrentRealm() const override { return 7; }
  };
  ::vyk::testing::DiagnosticsServer server;
  auto& diagnostics = server.diagnostics;
  data->variables = Variables(server.Url("/telemetry"));
  auto center = std::make_shared<library::DataCenter>();
  // Receives the center while it is still empty. The second record can show 7 only if the realm is
  // looked up after construction.
  TelemetryManager withCenter(runner, data, mainLoop, center);
  auto sendAndWait = [&](size_t pCount) {
    EventData payload{{"Name", Value(std::string("x"))}};
    withCenter.SendData("Realm", payload);
    // Waits for a total, because the server keeps earlier records. It also makes sure the first
    // record has arrived before the map record is published, which fixes the order of the two.
    EXPECT_TRUE(StepUntil([&] { return diagnostics.Records("/telemetry").size() >= pCount; }));
  };
  sendAndWait(1);
  center->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, std::make_shared<MapPlayer>());
  sendAndWait(2);
  const auto records = diagnostics.Records("/telemetry");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["realm"], 0) << "no map record yet";
  EXPECT_EQ(records[1]["realm"], 7);
}

TEST_F(TelemetryTest, OnlyLoopbackAddressesAreUsedAndRefusedOnesWarnOnce) {
  int warnings = 0;
  // Counts only errors that mention loopback, so other log lines cannot disturb the count. The
  // previous sink is kept to be put back.
  auto old = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == LogLevel::Error && std::string(pText).find("loopback") != std::string::npos) ++warnings;
  });
  data->variables = Variables("http://telemetry.example.com/collect");
  // Without a task runner the record is serialised and handed to the poster at once.
  TelemetryManager direct(nullptr, data, mainLoop, nullptr);
  EventData payload{{"Name", Value(std::string("x"))}};
  direct.SendData("A", payload);
  direct.SendData("B", payload);
  // Restored before the checks because the sink refers to the local counter, which is gone once
  // the test returns.
  Debug::SetSink(old);
  EXPECT_EQ(direct.Poster().Sent(), 0);
  // Two sends to the same refused address give one warning, not two.
  EXPECT_EQ(warnings, 1);
}

TEST_F(TelemetryTest, PurchasesOutsideAStoreInstallDoNothing) {
  // Keeps each purchase as one line of its three text arguments in order, so amount formatting and
  // call order can be compared together. The other calls are ignored.
  struct Attribution final : sdk::IAttributionSdk {
    void SetCustomerUserId(const std::string&) override {}
    void Start(const std::string&) override {}
    void SendEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    void SendPurchase(const std::string& c, const std::string& r, const std::string& q) override {
      purchases.push_back(c + " " + r + " " + q);
    }
    std::vector<std::string> purchases;
  };
  auto attribution = std::make_shared<Attribution>();
  manager->SetSdks(nullptr, nullptr, attribution);
  manager->SendPurchaseData("USD", 1234.5, 1, {});
  // The first purchase is dropped for good: after the install flag is set, only the two later ones
  // appear.
  EXPECT_TRUE(attribution->purchases.empty());
  manager->SetInstalledFromStore(true);
  manager->SendPurchaseData("USD", 1234.5, 1, {});
  manager->SendPurchaseData("EUR", 0.999, 2, {});
  // Amounts get thousands separators and two rounded decimals: 1234.5 becomes 1,234.50 and 0.999
  // becomes 1.00, while the quantity stays a plain whole number.
  EXPECT_EQ(attribution->purchases, (std::vector<std::string>{"USD 1,234.50 1", "EUR 1.00 2"}));
}

TEST(SimpleTelemetryMatchTest, RootsSubEventsAndNames) {
  data::ObjectiveGameDataStorage objectives;
  data::SimpleTelemetryEvent root;
  root.KeyType = std::string("_");
  data::SimpleTelemetryEvent gold;
  gold.Key = std::string("Currency");
  gold.KeyType = std::string("Gold");
  // Names the payload entry that supplies the number, so a Gold match reports the 40 stored under
  // Amount.
  gold.ValueKey = std::string("Amount");
  gold.canBeRoot = 1;
  data::SimpleTelemetryEvent renamed;
  renamed.Key = std::string("Currency");
  renamed.KeyType = std::string("Gems");
  renamed.canBeRoot = 1;
  renamed.arbitraryNameOverride = std::string("gem_spend");
  // The sub events are copied into the root, and the root into the table, so their fields have to
  // be complete before these two lines.
  root.SubEvents = {gold, renamed};
  objectives.simpleTelemetryByEvent["Spend"] = root;

  EventData payload{{"Currency", Value(std::string("Gold"))}, {"Amount", Value(int64_t{40})}};
  // Holds the payload by reference, so the later changes of Currency are seen without a new
  // lookup. A missing key gives null.
  auto lookup = [&payload](const std::string& k) -> const Value* {
    auto f = payload.find(k);
    return f == payload.end() ? nullptr : &f->second;
  };
  std::vector<SimpleTelemetry> out;
  ASSERT_TRUE(SimpleTelemetryMatch::GetSimpleTelemetry(objectives, "Spend", lookup, out));
  ASSERT_EQ(out.size(), 1u);
  // Without an override the name is the event and the matched key type joined by an underscore.
  EXPECT_EQ(out[0].eventName, "Spend_Gold");
  EXPECT_EQ(out[0].value.ToInt64(), 40);

  payload.insert_or_assign("Currency", Value(std::string("Gems")));
  ASSERT_TRUE(SimpleTelemetryMatch::GetSimpleTelemetry(objectives, "Spend", lookup, out));
  // The same vector still held the Gold match, so finding the new name at index 0 shows that the
  // old result was not kept in front.
  EXPECT_EQ(out[0].eventName, "gem_spend");
  // This sub event has no ValueKey, so it counts as 1 even though the payload still has Amount 40.
  EXPECT_EQ(out[0].value.ToInt64(), 1);

  payload.insert_or_assign("Currency", Value(std::string("Coins")));
  EXPECT_FALSE(SimpleTelemetryMatch::GetSimpleTelemetry(objectives, "Spend", lookup, out)) << "root cannot be a root";
  EXPECT_FALSE(SimpleTelemetryMatch::GetSimpleTelemetry(objectives, "Other", lookup, out));
}

}  // namespace
}  // namespace vyk::quillon::telemetry
