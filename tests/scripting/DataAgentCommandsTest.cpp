// The data, condition, telemetry and developer commands (script saves in a blob store over a
// temporary folder, developer requests against the local server), and the dynamic agent and
// template commands on a stand-in agents service.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "app/runtime/TaskRunner.h"
#include "app/services/ITelemetryManager.h"
#include "app/services/ScriptingTag.h"
#include "data/core/GlobalTypeGameData.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "player/FileBlobManager.h"
#include "records/StringUtil.h"
#include "scripting/commands/IDynamicAgents.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/scripting/CommandStandIns.h"
#include "tests/scripting/GameScriptingFixture.h"
#include "tools/localserver/DeveloperGrantsScript.h"

namespace vyk::quillon::testing {
namespace {

class DataCommands : public GameScriptingFixture {
 protected:
  void SetUp() override {
    GameScriptingFixture::SetUp();
    // The process id keeps parallel runs apart and the test name keeps tests of one run apart.
    folder = std::filesystem::temp_directory_path() /
             ("vyk-script-data-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by an earlier run could carry the same name; its
    // old save would satisfy a test that waits for the file to appear.
    std::filesystem::remove_all(folder);
    runner = std::make_shared<library::TaskRunner>(mainLoop);
    // 1001 becomes the name of the subfolder that holds the saves, as the path folder / "1001" /
    // "tutorial_step" in a later test shows.
    blobs = std::make_shared<FileBlobManager>(folder.string(), runner, 1001);
    context->BlobManager = blobs;
    // The same double goes into the context and the container, so asked sees the question
    // whichever way a command reaches the evaluator.
    context->ConditionEvaluator = conditions;
    container.BindInstance<IConditionEvaluator>(conditions);
  }
  // Scripts stop first so that none starts new work on the store. The folder goes last: context
  // has a reference to the store too, so resetting blobs does not by itself mean that the store is
  // gone.
  void TearDown() override {
    if (manager) manager->StopAllScriptProcesses();
    blobs.reset();
    GameScriptingFixture::TearDown();
    std::filesystem::remove_all(folder);
  }
  // The blob store works on its own thread: frames run until it is done or a wall-clock bound
  // passes (a frame count alone is a few milliseconds on a loaded machine).
  bool FramesUntil(const std::function<bool()>& pDone) {
    // The steady clock does not jump when the system time is changed, so the bound stays 20
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pDone() && std::chrono::steady_clock::now() < deadline) {
      Frame();
      // Gives the store's thread time to work instead of spinning through frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more after the loop, so a result that arrived with the last frame still counts,
    // and a timeout comes back as false. pDone runs many times and should only look, not change
    // anything.
    return pDone();
  }

  std::filesystem::path folder;
  std::shared_ptr<library::TaskRunner> runner;
  std::shared_ptr<FileBlobManager> blobs;
  // Created with the fixture object, before SetUp binds it, so a test can set answers before its
  // first script.
  std::shared_ptr<StandInConditions> conditions = std::make_shared<StandInConditions>();
};

TEST_F(DataCommands, ScriptsReadOnlyTheirOwnPreferences) {
  engine::PlayerPrefs::SetString("SCRIPTING-tutorial", "seen");
  engine::PlayerPrefs::SetString("USE_FACEBOOK", "1");
  engine::PlayerPrefs::SetString("AshveldAssetManager.Version", "7");
  // done is assigned after the last load, so once it is true the four results before it are in
  // place.
  Start("P", R"(
    System.RegisterForEvent("load", function()
      own = LoadPrefData("SCRIPTING-tutorial")
      other = LoadPrefData("USE_FACEBOOK")
      version = LoadPrefData("AshveldAssetManager.Version")
      prefixed = LoadPrefData("scripting-tutorial")
      done = true
    end)
  )");
  Frame(3);
  manager->SendGlobalEvent("load", {});
  ASSERT_TRUE(FramesUntil([&] { return Global("P", "done").AsBoolean(); }));
  EXPECT_EQ(Text("P", "own"), "seen");
  // These keys do hold values, "1" and "7", yet the script gets an empty text, the same as for a
  // key that does not exist. It cannot tell a refused key from an absent one.
  EXPECT_EQ(Text("P", "other"), "");
  EXPECT_EQ(Text("P", "version"), "");
  EXPECT_EQ(Text("P", "prefixed"), "") << "the prefix is matched as written";
  // Preferences are reached through static calls, so the values set here would otherwise be
  // visible to later tests in the process.
  engine::PlayerPrefs::DeleteAll();
}

TEST_F(DataCommands, ScriptDataIsSavedUnderTheScriptsKeyAndLoadedBack) {
  Start("P", R"(
    System.RegisterForEvent("load", function()
      loaded = LoadData("tutorial_step")
      never = LoadData("never_saved")
      pref = LoadPrefData("no_such_pref")
      done = true
    end)
    SaveData("tutorial_step", "step 3")
  )");
  // The save finishes in the background. Waiting for the file before sending "load" keeps the load
  // from overtaking it.
  ASSERT_TRUE(FramesUntil([&] { return std::filesystem::exists(folder / "1001" / "tutorial_step"); }));
  Frame(3);
  manager->SendGlobalEvent("load", {});
  ASSERT_TRUE(FramesUntil([&] { return Global("P", "done").AsBoolean(); }));
  EXPECT_EQ(Text("P", "loaded"), "step 3");
  // The two loads differ on a missing key: LoadData gives nil, LoadPrefData an empty text.
  EXPECT_TRUE(Global("P", "never").IsNil());
  EXPECT_EQ(Text("P", "pref"), "");
  // The record is a compressed text record under the key exactly as given.
  std::ifstream in(folder / "1001" / "tutorial_step");
  std::stringstream text;
  text << in.rdbuf();
  // The search includes the quotes and the space after the colon, so a change in how the record is
  // laid out fails here as well as a changed key.
  EXPECT_NE(text.str().find("\"_key\": \"tutorial_step\""), std::string::npos);
  EXPECT_NE(text.str().find("\"_data\": \"c3RlcCAz\""), std::string::npos) << "python: base64.b64encode(b'step 3')";
}

TEST_F(DataCommands, ConditionsHashesAndFilters) {
  Start("P", R"(
    empty = CheckCondition("")
    holds = CheckCondition("Ready")
    food = System.HashString("Food")
    ok, message = pcall(System.HashString, "")
    filter = System.IsLogFilterOn("Scripting")
  )");
  // Set only after P has run: P gets false for "Ready" and Q gets true for the same name, so the
  // earlier answer is not kept between scripts.
  conditions->holds = {"Ready"};
  Start("Q", R"(holds = CheckCondition("Ready"))");
  EXPECT_FALSE(Global("P", "empty").AsBoolean());
  EXPECT_FALSE(Global("P", "holds").AsBoolean());
  EXPECT_TRUE(Global("Q", "holds").AsBoolean());
  EXPECT_EQ(conditions->asked, (std::vector<std::string>{"Ready", "Ready"})) << "the empty name is never asked";
  // Below 2147483648, so it stays positive when read as a signed 32-bit number.
  EXPECT_EQ(Number("P", "food"), 1866040071.0);
  EXPECT_FALSE(Global("P", "ok").AsBoolean());
  // The error text is searched rather than compared whole, because Lua may put a position in front
  // of it. A missing message becomes an empty text and fails as a normal check.
  EXPECT_NE(Text("P", "message").value_or("").find("GetStringHash just hashed something to 0! This can't happen"), std::string::npos);
  EXPECT_FALSE(Global("P", "filter").AsBoolean());
  // Reference ids with the top bit set come back negative (a one-at-a-time hash written apart).
  Start("R", R"(gold = System.HashString("Gold"); tank = System.HashString("Tank"))");
  // Read as unsigned, the same 32 bits are 3358950116; subtracting 4294967296 gives -936017180.
  // Scripts must therefore not take a negative id for an error.
  EXPECT_EQ(Number("R", "gold"), -936017180.0);
  EXPECT_EQ(Number("R", "tank"), 2061622939.0);
}

TEST_F(DataCommands, TheUpgradeEvaluationListsTheFailedConditions) {
  data::Condition failed;
  failed.Type = "Building";
  failed.Value = 3;
  conditions->upgradeFailures = {failed};
  Start("P", R"(
    local failures = Condition.Building.Evaluate.Upgrade(nil, 3, 2)
    count = #failures
    firstType = failures[1].Type
    firstValue = failures[1].Value
  )");
  EXPECT_EQ(Number("P", "count"), 1.0);
  EXPECT_EQ(Text("P", "firstType"), "Building");
  EXPECT_EQ(Number("P", "firstValue"), 3.0);
  conditions->upgradeHolds = true;
  Start("Q", R"(holds = Condition.Building.Evaluate.Upgrade(nil, 3, 2) == nil)");
  EXPECT_TRUE(Global("Q", "holds").AsBoolean());
}

// The two SendData overloads leave different marks: a plain value is noted as "<metric> value",
// event data as "<metric> <number of fields>". A test can thus see which one a command used.
class RecordingTelemetry final : public ITelemetryManager {
 public:
  void SendData(const std::string& pMetric, const library::Value&) override { sent.push_back(pMetric + " value"); }
  void SendData(const std::string& pMetric, EventData& pData) override {
    sent.push_back(pMetric + " " + std::to_string(pData.size()));
  }
  void PreLoginSendData(const std::string&, const EventData&) override {}
  void SendPurchaseData(const std::string&, double, int32_t, const EventData&) override {}
  void SetUserData(const EventData&) override {}
  std::vector<std::string> sent;
};

TEST_F(DataCommands, TelemetryCarriesATableAsItsDataAndNothingElse) {
  auto telemetry = std::make_shared<RecordingTelemetry>();
  container.BindInstance<ITelemetryManager>(telemetry);
  Start("P", R"(
    System.SendTelemetry("tutorial", {step = 3, name = "farm"})
    System.SendTelemetry("number", 5)
  )");
  // The table has two fields, step and name, hence "tutorial 2". The 5 is dropped, but the metric
  // still goes out through the event data overload with no fields, hence "number 0" and not
  // "number value".
  EXPECT_EQ(telemetry->sent, (std::vector<std::string>{"tutorial 2", "number 0"}));
}

#if defined(VYK_DEBUG)
// Inside the class the name GlobalTypeGameData finds the method, so the type of the same name has
// to be written with its full namespace.
class GlobalTypes final : public NullGameData {
 public:
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
};

// Wires the manager, context and connection by hand instead of using the scripting fixture,
// because the requests have to travel to the loopback server, where they are counted.
TEST(DeveloperCommands, ResourceAndItemGrantsReachTheServerAsOneRequestEach) {
  std::filesystem::path data = std::filesystem::temp_directory_path() / ("vyk-script-dev-" + std::to_string(::getpid()));
  playertest::LoopbackHarness harness{data};
  localserver::DeveloperGrantsScript grants;
  // Installed before Connect, so the server can answer the grant requests from the first moment of
  // the connection.
  grants.Install(harness.protocol);
  harness.Connect();
  auto scripts = std::make_shared<MemoryScripts>();
  auto manager = std::make_shared<AshveldScriptingManager>(AshveldScriptingManager::Services{});
  auto context = std::make_shared<GameContext>();
  context->MainLoopUtility = harness.mainLoop;
  // The empty owner makes this a pointer that does not keep the manager alive. Init below hands
  // context to the manager, and an owning pointer back could tie the two together in a cycle. The
  // local manager must outlive whatever uses it through the context.
  context->ScriptingManager = std::shared_ptr<IScriptingManager>(std::shared_ptr<void>(), manager.get());
  context->ServerConnection = harness.connection;
  auto types = std::make_shared<GlobalTypes>();
  data::GlobalTypeGameDataStorage storage;
  // Only Food and Metal get an id. The name Nothing stays unknown, which is what the script uses
  // to try entries that cannot be sent.
  storage.resourceIdByType["Food"] = 0;
  storage.resourceIdByType["Metal"] = 2;
  types->types = std::make_shared<::vyk::quillon::GlobalTypeGameData>(storage);
  context->GameData = types;
  manager->Init(scripts, nullptr, context);
  // Of the five commands two should reach the server: the first AddResource and the last
  // DebugApplyObtainable. done turns 1 after the last of them, so waiting for it covers the calls
  // that send nothing too.
  scripts->texts["P"] = R"(
    done = 0
    System.RegisterForEvent("go", function()
      Debug.AddResource({Food = 500, Metal = "2.5", Nothing = 5})
      Debug.AddResource({Nothing = 5})
      Debug.DebugApplyObtainable("unit", "Tank", 3)
      Debug.DebugApplyObtainable("Unit", "", 3)
      Debug.DebugApplyObtainable("Unit", "Tank", 3)
      done = 1
    end)
  )";
  manager->StartScriptProcess("P", nullptr, ScriptingManager::LuaReturnCallback());
  manager->SendGlobalEvent("go", {});
  auto process = manager->GetProcess("P");
  ASSERT_TRUE(harness.RunUntil([&] { return process->ScriptInstance()->Globals().RawGet("done").AsNumber() == 1.0; }));
  const auto granted = harness.protocol.Received("DebugGrantResourcesNetRequest");
  ASSERT_EQ(granted.size(), 1u) << "a table without a resource type sends nothing";
  // Checked before filling the map, which would hide a resource type sent twice by overwriting its
  // first amount.
  ASSERT_EQ(granted[0]["resources"].size(), 2u);
  std::map<int64_t, int64_t> amounts;
  // Collecting by type makes the comparison independent of the order in which the script table was
  // walked.
  for (const auto& entry : granted[0]["resources"]) amounts[entry["resourceType"].get<int64_t>()] = entry["amount"].get<int64_t>();
  // Metal was given as the text "2.5" and is converted to a number first. The unknown entry in the
  // same table is left out without cancelling the other two.
  EXPECT_EQ(amounts, (std::map<int64_t, int64_t>{{0, 500}, {2, 2}})) << "2.5 rounds to the even 2";
  ASSERT_EQ(harness.protocol.Received("DebugGiveItemsNetRequest").size(), 1u)
      << "a type name in the wrong case and an empty sub type send nothing";
  // The second number is what System.HashString returns for "Tank" in the hash test above.
  EXPECT_EQ(grants.GivenItems(7, 2061622939), 3) << "the unit \"Tank\" by its reference id";
  // Disposed while the context, the scripts and the harness are still alive, as they are destroyed
  // only at the end of the test.
  manager->Dispose();
  std::filesystem::remove_all(data);
}
#endif

// --- dynamic agents ------------------------------------------------------------------------------

class StandInAgents final : public IDynamicAgents {
 public:
  // The three Spawn overloads start their notes with "numbers", "names" or "template", so a test
  // can see which one the command picked from its text arguments.
  int32_t Spawn(int32_t pType, int32_t pSubType, engine::GameObject* pPoint) override {
    calls.push_back("numbers " + std::to_string(pType) + " " + std::to_string(pSubType) + " at " + pPoint->name());
    // Raised before it is returned, so the first agent gets id 1 and 0 is never handed out.
    return ++next;
  }
  int32_t Spawn(const std::string& pType, const std::string& pSubType, engine::GameObject* pPoint) override {
    calls.push_back("names " + pType + " " + pSubType + " at " + pPoint->name());
    return ++next;
  }
  int32_t Spawn(const std::string& pTemplate, engine::GameObject* pPoint, const std::string&) override {
    calls.push_back("template " + pTemplate + " at " + pPoint->name());
    return ++next;
  }
  void Despawn(int32_t pId) override { calls.push_back("despawn " + std::to_string(pId)); }
  void MoveTo(int32_t pId, engine::GameObject* pPoint) override {
    calls.push_back("move " + std::to_string(pId) + " to " + pPoint->name());
  }
  // Notes the number of points, not which ones; the flag is not noted either.
  void MoveTo(int32_t pId, const std::vector<engine::GameObject*>& pPoints, bool) override {
    calls.push_back("path " + std::to_string(pId) + " of " + std::to_string(pPoints.size()));
  }
  // An id counts from the moment it is given out, and Despawn does not take it back. After one
  // spawn, 1 stays known even once despawned, while 99 is not.
  bool HasAgent(int32_t pId) const override { return pId >= 1 && pId <= next; }
  void SetWalkableAreas(int32_t pId, const std::vector<std::string>& pAreas) override {
    calls.push_back("areas " + std::to_string(pId) + " " + std::to_string(pAreas.size()));
  }
  void SetAutoDespawnWhenFinishPath(int32_t, bool) override {}
  void SetDespawnIfPathNotFound(int32_t, bool) override {}
  int32_t GetAgentId(engine::GameObject*) const override { return -1; }
  bool InitializePreSpawnedDynamicAgent(engine::GameObject*) override { return false; }
  std::vector<std::string> calls;
  int32_t next = 0;
};

class AgentCommands : public GameScriptingFixture {
 protected:
  void SetUp() override {
    GameScriptingFixture::SetUp();
    container.BindInstance<IDynamicAgents>(agents);
  }
  // Tag and object name are separate: several points can share a tag, and the calls list still
  // tells them apart by name. The tag is not composite, so its id does not depend on the parent.
  engine::GameObject* Point(const std::string& pTag, const std::string& pName) {
    engine::GameObject* object = engine::GameObject::Create(pName);
    object->AddComponent<ScriptingTag>(pTag, false);
    return object;
  }
  std::shared_ptr<StandInAgents> agents = std::make_shared<StandInAgents>();
};

TEST_F(AgentCommands, SpawnsByNumbersOrByNamesAtATaggedPoint) {
  Point("Gate", "Gate");
  // "7" reads as a number, which selects the numeric overload, and "abc" then counts as 0. "Unit"
  // is no number, so the second call goes by names. The third finds no point tagged "Nowhere".
  Start("P", R"(
    a = SpawnDynamicAgent("7", "abc", "Gate")
    b = SpawnDynamicAgent("Unit", "Tank", "Gate")
    c = SpawnDynamicAgent("7", "1", "Nowhere")
  )");
  EXPECT_EQ(agents->calls, (std::vector<std::string>{"numbers 7 0 at Gate", "names Unit Tank at Gate"}));
  // A missing point gives the script -1 and never reaches the service: the list above has two
  // entries for three calls.
  EXPECT_EQ(Number("P", "c"), -1.0);
  Point("Yard", "Yard1");
  Point("Yard", "Yard2");
  // Drops the two earlier notes, which would otherwise end up in the set compared below.
  agents->calls.clear();
  Start("Q", R"(for i = 1, 40 do SpawnDynamicAgentTemplate("Agents/Truck", "Yard") end)");
  // The set ignores order and repeats, so it asks only that both points were used at least once.
  // Even picks made by pure chance would miss one of two points in 40 spawns with a probability of
  // only 2 in 2^40.
  std::set<std::string> used(agents->calls.begin(), agents->calls.end());
  EXPECT_EQ(used, (std::set<std::string>{"template Agents/Truck at Yard1", "template Agents/Truck at Yard2"}))
      << "spawns are spread over the points";
}

TEST_F(AgentCommands, MovesDespawnWithoutAPointAndBadTargetsAreScriptErrors) {
  Point("Gate", "Gate");
  // The agent gets id 1. pcall catches an error so that the chunk can go on and read its message.
  // The walkable areas command has a trailing space in its name, which no Lua identifier can have,
  // so it is looked up as a text key in _ENV; without the space the lookup would miss it.
  Start("P", R"(
    id = SpawnDynamicAgent("7", "1", "Gate")
    MoveDynamicAgentToPoint(id, "Nowhere")
    pathOk, pathError = pcall(SetDynamicAgentToMultiplePoints, id, {"Gate", "Nowhere"}, false)
    SetDynamicAgentToMultiplePoints(id, {"Gate", "Gate"}, true)
    areasOk, areasError = pcall(_ENV["SetDynamicAgentWalkableAreas "], 99, {"Road"})
    _ENV["SetDynamicAgentWalkableAreas "](id, {"Road", "Grass"})
    after = true
  )");
  EXPECT_TRUE(Global("P", "after").AsBoolean()) << "the errors ended only their calls";
  EXPECT_FALSE(Global("P", "pathOk").AsBoolean());
  EXPECT_FALSE(Global("P", "areasOk").AsBoolean());
  EXPECT_NE(Text("P", "areasError").value_or("").find("no agent has the id 99"), std::string::npos);
  EXPECT_EQ(agents->calls, (std::vector<std::string>{"numbers 7 1 at Gate", "despawn 1", "path 1 of 2", "areas 1 2"}));
}

TEST_F(AgentCommands, ATemplateIsPlacedUnderItsParentForItsLifetime) {
  engine::GameObject* original = engine::GameObject::Create("Balloon");
  engine::Resources::RegisterTemplate("Props/Balloon", original);
  engine::GameObject* parent = Point("Square", "Square");
  // The three calls cover a limited lifetime, a lifetime of 0, which means no end, and a template
  // that was never registered.
  Start("P", R"(
    SpawnTemplate("Props/Balloon", "Square", 2)
    SpawnTemplate("Props/Balloon", "Square", 0)
    SpawnTemplate("Props/Missing", "Square", 0)
  )");
  // Two children from three calls: the unregistered template adds nothing under the parent.
  EXPECT_EQ(parent->transform()->childCount(), 2);
  // The frame counts bracket the lifetime: after 45 frames the 2 s have not passed, after 75 in
  // total they have. A change to the fixture's frame length would need new counts here.
  Frame(45);
  EXPECT_EQ(parent->transform()->childCount(), 2);
  Frame(30);
  EXPECT_EQ(parent->transform()->childCount(), 1) << "the one with a lifetime of 2 s is gone; the other stays";
  // Templates are registered through static calls, so this one would otherwise stay available to
  // later tests.
  engine::Resources::ClearTemplates();
}

// The name is found in steps: "building_slot_6" leads to slot 6, the record there to building type
// 4, and the row of type 4 to "Depot". The flag then adds "SpawnPoint" for true or "ArrivalPoint"
// for false.
TEST_F(AgentCommands, TheSpawnPointOfABuildingIsItsRowsNameFollowedByThePointKind) {
  data::BuildingData depot;
  depot.Type = 4;
  depot.DebugName = "Depot";
  gameData->SetBuildings({depot});
  auto base = std::make_shared<StandInBaseRecord>();
  // The type 4 has to match the row above and the slot 6 the tag in the script; the id 20 and the
  // level 1 do not appear in the result.
  base->buildings.push_back(std::make_shared<StandInBuilding>(20, 4, 1, 6));
  // Stored under the base type and its key, not as a StandInBaseRecord, so that a lookup for
  // PlayerBaseSharedData finds it.
  dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, std::shared_ptr<PlayerBaseSharedData>(base));
  Start("P", R"(
    spawn = GetDynamicSpawnOrArrivalPointFromBuilding("building_slot_6", true)
    arrival = GetDynamicSpawnOrArrivalPointFromBuilding("building_slot_6", false)
    empty = GetDynamicSpawnOrArrivalPointFromBuilding("building_slot_7", true) == nil
  )");
  EXPECT_EQ(Text("P", "spawn"), "DepotSpawnPoint");
  EXPECT_EQ(Text("P", "arrival"), "DepotArrivalPoint");
  // Slot 7 has no building. The script does the comparison with nil itself, so a chunk that
  // stopped early would leave the variable unset and fail here.
  EXPECT_TRUE(Global("P", "empty").AsBoolean());
}

}  // namespace
}  // namespace vyk::quillon::testing
