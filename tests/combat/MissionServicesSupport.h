#pragma once
// The mission services over the local server: the combat tables of CombatTestSupport with a
// marchless table (the generator "Camp", the missions "Raid" and "Patrol", the camp "Outpost"),
// their probability trees, the enemy party "raiders" (two of Bo) and the challenge
// objectives; a loopback harness with the server's blob store, the march and quest answers, the
// shared logic over the client's script bundle and the combat report factory.

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/services/ITelemetryManager.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "assets/bundles/AshveldScriptAssetManager.h"
#include "combat/report/CombatReport.h"
#include "data/core/MarchlessPvEGameData.h"
#include "data/core/ObjectiveGameData.h"
#include "data/core/ProbabilityTreeGameData.h"
#include "economy/inventory/InventorySharedDataInternal.h"
#include "log/Debug.h"
#include "player/ServerBlobManager.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "tests/combat/CombatTestSupport.h"
#include "tests/logic/LogicTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/ArmiesScript.h"
#include "tools/localserver/QuestScript.h"

namespace vyk::quillon::missiontest {

using testing::Branch;
using testing::Hash;
using testing::Leaf;

// Must agree in three places: the type table of MissionGameData, the type check in HeldGenerators
// and the data key that Hold announces. All three use this constant.
constexpr int32_t GENERATOR_TYPE = 6;
constexpr int64_t LOCAL = 1001;
// Bo's id: the hash of his reference, as the party's mercenary tree names him.
inline const int32_t BO = Hash("Bo");

inline std::shared_ptr<data::BoostableInt> Number(int32_t pValue) {
  return std::make_shared<data::BoostableInt>(pValue, std::vector<int32_t>{}, "Player");
}

// The tables are built once in the constructor and handed out as shared pointers to const. A test
// changes one by swapping in a new table, not by editing the old one, so whoever still holds the
// earlier pointer keeps seeing the earlier rows.
class MissionGameData final : public testing::CombatGameData {
 public:
  MissionGameData() {
    // The JSON is cut in two so that BO, a hash computed at run time, can be spliced in as Bo's
    // id. The "Bo" leaf of "bo_tree" then finds this row. Level 6 ends progression 7: its
    // requirement is 0.
    mercenaries = MercenariesGameData::CreateFromJson(std::string(R"({
      "levelDataByProgressionId": {"7": {
        "1": {"expForNextLevel": 400, "troopLimit": 50},
        "2": {"expForNextLevel": 500, "troopLimit": 60},
        "3": {"expForNextLevel": 600, "troopLimit": 70},
        "4": {"expForNextLevel": 700, "troopLimit": 80},
        "5": {"expForNextLevel": 800, "troopLimit": 90},
        "6": {"expForNextLevel": 0, "troopLimit": 100}}},
      "mercenaries": [{"Reference": "Ada", "Id": 5, "ProgressionId": 7, "VehicleRole": 1},
                      {"Reference": "Bo", "Id": )") + std::to_string(BO) + R"(, "ProgressionId": 7, "VehicleRole": 1}],
      "partyData": {"raiders": {"PartyName": "raiders",
                                "members": [{"Count": 2, "MercenaryTree": "bo_tree", "GearTree": "", "TroopTier": 1,
                                             "ArmyGroup": 1}]}}})");
    // "Resource" has to stay 1, because ConvertToObtainables writes that number directly into the
    // rewards it makes.
    data::GlobalTypeGameDataStorage typeStorage;
    typeStorage.idByType = {{"Resource", 1}, {"Mercenary", 2}, {"Gear", 4}, {"MarchlessGenerator", GENERATOR_TYPE},
                            {"MarchlessMission", 8}, {"Unit", 7}, {"Nothing", 11}};
    types = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(typeStorage);
    Trees();
    Marchless(2, 5, "camp_missions");
    data::ObjectiveGameDataStorage objectiveStorage;
    data::ObjectiveData kill;
    kill.Reference = "kill";
    // The entry key "kill" is what the challenge "Fast" names as its objective; renaming one
    // without the other breaks the link.
    kill.objectives.push_back(
        data::Objective{std::string("killParent"), std::string("KillUnits"), std::nullopt, 10, std::string("LinearAdd"), 2.0F});
    objectiveStorage.objectivesByName.insert_or_assign("kill", kill);
    objectiveTable = std::make_shared<const ObjectiveGameData>(objectiveStorage);
    data::DisplayPackageDataStorage packageStorage;
    data::DisplayPackageData outpost;
    // 77 here against the 55 of "Raid" lets a test tell which package supplied the player id.
    outpost.contents["PretendPlayerId"] = std::string("77");
    packageStorage.generalPackages[Hash("Outpost")] = outpost;
    packages = std::make_shared<const DisplayPackageGameData>(packageStorage);
    // Works on a copy of the base class's variables and publishes a new table from it, so the
    // variables set up by CombatGameData remain beside the added level limit.
    data::GameVariablesDataStorage variableStorage = variables->Storage();
    variableStorage.Variables["contentMaximumLevel"] = "50";
    variables = std::make_shared<const GameVariablesGameData>(variableStorage);
  }

  // The generator "Camp" with its level range and mission tree; "Raid" (its display package's
  // "PretendPlayerId" 55, the challenge "Fast"), "Patrol" (no package, no challenge) and the camp
  // "Outpost" (the raiders at level 3, at pTroopPercent).
  void Marchless(int32_t pLevelMin, int32_t pLevelMax, const std::string& pTree, float pTroopPercent = 0.5F) {
    // Starts from empty rows, so each call replaces the whole table and nothing from an earlier
    // call is left. A test can call it again with other levels, another tree or other troops:
    // Marchless(3, 3, "raids") leaves a camp with the single level 3 and "Raid" as the only draw.
    data::MarchlessPvEData rows;
    data::MarchlessGenerator camp;
    camp.Reference = "Camp";
    camp.MissionTree = pTree;
    camp.Quantity = Number(1);
    camp.LevelMin = Number(pLevelMin);
    camp.LevelMax = Number(pLevelMax);
    rows.generatorsById.insert_or_assign(Hash("Camp"), camp);
    data::MarchlessMission raid;
    raid.Reference = "Raid";
    raid.EnemyParty = "raiders";
    raid.Challenges = {std::string("Fast")};
    data::DisplayPackageData package;
    package.contents["PretendPlayerId"] = std::string("55");
    raid.DisplayPackage = package;
    rows.missionsById.insert_or_assign(Hash("Raid"), raid);
    data::MarchlessMission patrol;
    patrol.Reference = "Patrol";
    patrol.EnemyParty = "raiders";
    rows.missionsById.insert_or_assign(Hash("Patrol"), patrol);
    data::MarchlessChallenge fast;
    fast.Reference = "Fast";
    fast.Objective = "kill";
    fast.RewardTree = "loot";
    rows.challengesByName.insert_or_assign("Fast", fast);
    data::MarchlessStaticMission outpost;
    outpost.Reference = "Outpost";
    outpost.EnemyParty = "raiders";
    outpost.EnemyLevel = 3;
    outpost.TroopPercent = pTroopPercent;
    rows.staticMissionsById.insert_or_assign(Hash("Outpost"), outpost);
    // A deliberately broken row: the party "nobody" is not in partyData, which holds only
    // "raiders". It lets a test reach the path of a camp whose enemies can't be found.
    data::MarchlessStaticMission lost;
    lost.Reference = "Lost";
    lost.EnemyParty = "nobody";
    lost.EnemyLevel = 1;
    lost.TroopPercent = 1.0F;
    rows.staticMissionsById.insert_or_assign(Hash("Lost"), lost);
    marchless = std::make_shared<const MarchlessPvEGameData>(std::move(rows));
  }

  // "camp_missions" draws Raid or Patrol; "raids" always Raid; "nothing" draws nothing;
  // "strangers" a mission the table lacks; "bo_tree" Bo; "loot" one of three rewards.
  void Trees() {
    data::ProbabilityTreeDataStorage storage;
    // The tree map is optional and starts out empty; it must be created before the inserts below
    // reach through it.
    storage.Trees.emplace();
    storage.Trees->insert_or_assign(
        "camp_missions", Branch("camp_missions", 1, 1, false,
                                {Leaf("Raid", 1, "", 1, "MarchlessMission"), Leaf("Patrol", 1, "", 1, "MarchlessMission")}));
    storage.Trees->insert_or_assign("raids", Branch("raids", 1, 1, false, {Leaf("Raid", 1, "", 1, "MarchlessMission")}));
    storage.Trees->insert_or_assign("nothing", Branch("nothing", 1, 1, false, {}));
    storage.Trees->insert_or_assign("strangers",
                                    Branch("strangers", 1, 1, false, {Leaf("Nowhere", 1, "", 1, "MarchlessMission")}));
    storage.Trees->insert_or_assign("bo_tree", Branch("bo_tree", 1, 1, false, {Leaf("Bo", 1, "", 1, "Mercenary")}));
    storage.Trees->insert_or_assign(
        "loot", Branch("loot", 1, 1, false, {Leaf("gold", 1, "", 1, "Resource"), Leaf("food", 1, "", 1, "Resource"),
                                             Leaf("gems", 1, "", 1, "Resource")}));
    trees = std::make_shared<const ProbabilityTreeGameData>(std::move(storage));
  }

  std::shared_ptr<const MarchlessPvEGameData> Marchless() const override { return marchless; }
  std::shared_ptr<const ProbabilityTreeGameData> Probability() const override { return trees; }
  std::shared_ptr<const ObjectiveGameData> Objectives() const override { return objectiveTable; }
  // One resource per drawn row: sub type the row's hash, amount ten per level.
  std::vector<data::Obtainable> ConvertToObtainables(const std::vector<data::ProbabilityData>& pRows,
                                                     int32_t pLevel) const override {
    std::vector<data::Obtainable> out;
    // A drawn "gold" at level 3 becomes type 1, sub type Hash("gold"), amount 30. A row without a
    // reference takes the hash of "none". The level is widened to 64 bits before the
    // multiplication, so the product can't overflow 32 bits.
    for (const auto& row : pRows) out.push_back({1, Hash(row.Reference.value_or("none")), 10 * int64_t{pLevel}});
    return out;
  }
  using NullGameData::ConvertToObtainables;

  std::shared_ptr<const MarchlessPvEGameData> marchless;
  std::shared_ptr<const ProbabilityTreeGameData> trees;
  std::shared_ptr<const ObjectiveGameData> objectiveTable;
};

// The player's held marchless generators, published as the inventory.
class HeldGenerators final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override {
    return GetObtainableQuantity(pType, pSubType) > 0;
  }
  // A type other than the generator type gives 0 even if its sub type happens to be a key in the
  // map; an unknown sub type gives 0 as well.
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    auto found = held.find(pSubType);
    return pType == GENERATOR_TYPE && found != held.end() ? found->second : 0;
  }
  // Appends to the caller's list without clearing it, and leaves out entries whose amount is zero
  // or less, in line with DoesPlayerHaveObtainable.
  void GetObtainablesForType(int32_t pType, std::vector<data::Obtainable>& pOut) const override {
    if (pType != GENERATOR_TYPE) return;
    for (const auto& [subType, amount] : held) {
      if (amount > 0) pOut.push_back({pType, subType, amount});
    }
  }
  // Amount by generator id, the hash of its reference. Hold replaces the whole map, so a generator
  // left out of the new map is no longer held.
  std::map<int32_t, int64_t> held;
};

// Keeps the events of both SendData overloads in call order. The overload that takes a script
// value records the name with empty data, so a test can check only that such an event was sent.
// The other reports are dropped.
class Telemetry final : public ITelemetryManager {
 public:
  void SendData(const std::string& pName, const library::Value&) override { sent.emplace_back(pName, EventData{}); }
  void SendData(const std::string& pName, EventData& pData) override { sent.emplace_back(pName, pData); }
  void PreLoginSendData(const std::string&, const EventData&) override {}
  void SendPurchaseData(const std::string&, double, int32_t, const EventData&) override {}
  void SetUserData(const EventData&) override {}
  std::vector<std::pair<std::string, EventData>> sent;
};

// The log's error and warning lines, kept while it lives.
class LogLines {
 public:
  LogLines() {
    // This sink takes the place of the previous one and doesn't forward to it. Lines may arrive
    // from other threads, hence the lock around the list.
    previous = Debug::SetLineSink([this](const LogLine& pLine) {
      std::lock_guard guard(lock);
      lines.emplace_back(pLine.message);
    });
  }
  // A failed test shows what was logged.
  ~LogLines() {
    // Puts the earlier sink back before the list goes away, since the installed one points at this
    // object. Nested instances must therefore end in the reverse order of their creation, as local
    // variables do.
    Debug::SetLineSink(previous);
    if (::testing::Test::HasFailure()) {
      for (const auto& line : lines) std::fprintf(stderr, "log: %s\n", line.c_str());
    }
  }
  // The sink holds the address of this very object, and a copy's destructor would restore the
  // earlier sink too soon.
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  // Matches any part of a message, so a test can look for the telling words without the full text.
  bool Has(const std::string& pPart) {
    std::lock_guard guard(lock);
    for (const auto& line : lines) {
      if (line.find(pPart) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::mutex lock;
  std::vector<std::string> lines;
  Debug::LineSink previous;
};

class MissionServicesFixture : public ::testing::Test {
 protected:
  // Player state options have to be given here, because the harness is built with them before
  // Start runs.
  explicit MissionServicesFixture(localserver::PlayerStateOptions pOptions = {}) : harness(folder.path, std::move(pOptions)) {}

  // Starts the server's answers, connects, and brings up the blob store and the shared logic.
  void Start(localserver::ArmiesOptions pArmies = {}) {
    // The march and quest answers are installed before connecting, so they are in place for the
    // first request.
    localserver::ArmiesScript(std::move(pArmies)).Install(harness.protocol);
    localserver::QuestScript().Install(harness.protocol);
    harness.Connect();
    harness.PublishUser(LOCAL);
    blobs = std::make_shared<ServerBlobManager>(harness.connection, harness.taskRunner, harness.dataCenter, harness.mainLoop);
    blobRoutine = harness.mainLoop->StartRoutine(blobs->InitializeManager());
    // A failed assertion returns from Start only, not from the test body; scripting is then still
    // null, which TearDown checks for.
    ASSERT_TRUE(harness.RunUntil([&] { return blobs->IsInitialized(); }));
    // The recursive copy creates only its last folder, so "bundle" must exist first. The scripts
    // are copied so that the temporary folder can serve as the bundle root.
    std::filesystem::create_directories(folder.path / "bundle");
    std::filesystem::copy(VYK_LUA_SCRIPTS_DIR, folder.path / "bundle" / "lua_scripts", std::filesystem::copy_options::recursive);
    AshveldAssetManager::Options options;
    options.bundleFolder = (folder.path / "bundle").string();
    scriptAssets = std::make_shared<AshveldScriptAssetManager>(std::make_shared<AshveldAssetManager>(options));
    SharedScriptingManager::Services services;
    services.dataCenter = harness.dataCenter;
    // The shared logic gets its own fake tables and player state, not the fixture's gameData;
    // changing the mission tables doesn't change what it reads here.
    services.gameData = std::make_shared<testing::FakeGameData>();
    services.playerState = std::make_shared<testing::FakePlayerState>();
    scripting = std::make_shared<SharedScriptingManager>(services);
    scripting->Init(scriptAssets);
    engine::Routine job = scripting->InitializeManager();
    // Drives the start-up by hand instead of on the main loop. The step count bounds it, so a
    // routine that doesn't end can't hang the test.
    for (int steps = 0; job.Step() && steps < 100; ++steps) {
    }
    SimCombatReport::SetFactory(CombatReport::MakeFactory({gameData, harness.dataCenter, objectives, conditions}, nullptr));
  }
  void TearDown() override {
    // The factory was given this test's tables and would otherwise stay set for the next test.
    SimCombatReport::SetFactory(nullptr);
    if (scripting) scripting->Dispose();
  }
  // Publishes the held generators and announces the change of their type.
  void Hold(std::map<int32_t, int64_t> pHeld) {
    held->held = std::move(pHeld);
    // Publishes the same object under the general inventory key and under the generator type's
    // key, then runs one frame. Hold({{Hash("Camp"), 2}}) makes the quantity of type 6 and that id
    // 2; an empty map means nothing is held.
    harness.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(held));
    harness.dataCenter->CreateDataContainer<InventorySharedData>(InventoryUtil::GetDataKey(GENERATOR_TYPE),
                                                                 std::shared_ptr<InventorySharedData>(held));
    harness.Frame();
  }
  // Bo at a level with the troops, as the report or the saved state hands him back.
  static SimMercenary Bo(int32_t pLevel, int64_t pTroops) {
    SimMercenary bo;
    bo.mercenaryId = BO;
    bo.level = pLevel;
    bo.unit.amount = pTroops;
    return bo;
  }
  // The player's strong army: Ada at level 6 with many troops.
  static SimPlayerArmy PlayerArmy(int64_t pTroops = 5000) {
    SimMercenary ada;
    ada.mercenaryId = 5;
    ada.level = 6;
    ada.uniqueId = 11;
    ada.unit = SimUnit{Hash("assault_1"), pTroops};
    return SimPlayerArmy{LOCAL, {ada}, {}, 0};
  }
  // Counts the write requests the server received for a key, so writing the same value twice
  // counts as two.
  size_t Writes(const std::string& pKey) {
    size_t count = 0;
    for (const auto& request : harness.protocol.Received("PlayerKvsSetNetRequest")) count += request["key"] == pKey ? 1 : 0;
    return count;
  }
  std::string Stored(const std::string& pKey) {
    // A local copy, which keeps the iterator valid for the lookup. A missing key and a stored
    // empty text both come back as an empty string.
    const auto kvs = harness.playerState.Kvs();
    auto found = kvs.find(pKey);
    return found == kvs.end() ? std::string() : found->second;
  }

  // Must stay declared before the harness: members are built in this order and the harness takes
  // the folder's path. On the way out the harness goes first, while the folder still exists.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness;
  std::shared_ptr<MissionGameData> gameData = std::make_shared<MissionGameData>();
  std::shared_ptr<testing::TableConditionEvaluator> conditions = std::make_shared<testing::TableConditionEvaluator>();
  std::shared_ptr<testing::RecordingObjectives> objectives = std::make_shared<testing::RecordingObjectives>();
  std::shared_ptr<Telemetry> telemetry = std::make_shared<Telemetry>();
  std::shared_ptr<HeldGenerators> held = std::make_shared<HeldGenerators>();
  std::shared_ptr<ServerBlobManager> blobs;
  std::shared_ptr<AshveldScriptAssetManager> scriptAssets;
  std::shared_ptr<SharedScriptingManager> scripting;
  engine::Coroutine blobRoutine;
  engine::Coroutine routine;
};

}  // namespace vyk::quillon::missiontest
