/*
 * Builds a scripting manager with its services for each test and offers short helpers to run a
 * script text and read its globals back. SetUp makes the services once and then calls MakeManager,
 * which joins them to a manager and its context; a test can dispose the manager and call
 * MakeManager again over the same services. A script is stored and started under a path, and that
 * path is also the key by which its process and globals are found afterwards. Time has two
 * sources: frames advance the engine, while the fixed-step and UTC clocks are plain fields read
 * through callbacks.
 */
#pragma once
// The game scripting manager on a real engine frame loop and notification bus, with script texts
// held in memory, a small game data service and clocks the test sets by hand. The process-wide
// container holds the bus, the data centre and whatever the test binds.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "data/core/BuildingGameData.h"
#include "data/core/GachaGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ItemGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/StoreGameData.h"
#include "platform/di/Container.h"
#include "scripting/AshveldScriptingManager.h"
#include "tests/app/NullGameData.h"
#include "tests/scripting/ScriptingFixture.h"

namespace vyk::quillon::testing {

// Game variables, buildings, the item store, items, draws, shops and global types a test fills.
class GameScriptGameData final : public BuildingAndTechGameData {
 public:
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  // Builds a new table from the given values alone, so names from an earlier call disappear. An
  // empty map gives a loaded table without variables, which differs from the null pointer held
  // before the first call.
  void SetVariables(std::map<std::string, std::string> pValues) {
    data::GameVariablesDataStorage storage;
    for (auto& [name, value] : pValues) storage.Variables[name] = value;
    variables = std::make_shared<GameVariablesGameData>(std::move(storage));
  }
  void SetBuildings(std::vector<data::BuildingData> pRows) {
    data::BuildingDataStorage storage;
    storage.buildings = std::move(pRows);
    // The building table is a member of the base class, so this class declares neither a field nor
    // a getter for it.
    buildingTable = std::make_shared<BuildingGameData>(std::move(storage));
  }
  std::shared_ptr<const StoreGameData> Store() const override { return store; }
  std::shared_ptr<const ItemGameData> Items() const override { return items; }
  // The method has the same name as the type it returns, which hides the type inside this class;
  // hence the fully qualified name here and on the field. GlobalTypeGameData needs the same.
  std::shared_ptr<const ::vyk::quillon::GachaGameData> GachaGameData() const override { return gacha; }
  std::shared_ptr<const ManufacturingGameData> Manufacturing() const override { return manufacturing; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return globalTypes; }
  // These pointers start out null, which stands for a table that is not loaded.
  std::shared_ptr<const GameVariablesGameData> variables;
  std::shared_ptr<const StoreGameData> store;
  std::shared_ptr<const ItemGameData> items;
  std::shared_ptr<const ::vyk::quillon::GachaGameData> gacha;
  std::shared_ptr<const ManufacturingGameData> manufacturing;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> globalTypes;
};

class GameScriptingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The preferences are reached through static functions, so values left by an earlier test
    // would otherwise still be there.
    engine::PlayerPrefs::DeleteAll();
    heartbeatObject = engine::GameObject::Create("_Heartbeat");
    heartbeat = heartbeatObject->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 100);
    notifications = std::make_shared<library::NotificationCenter>(heartbeat);
    dataCenter = std::make_shared<library::DataCenter>();
    gameData = std::make_shared<GameScriptGameData>();
    scripts = std::make_shared<MemoryScripts>();
    container.BindInstance<library::INotificationCenter>(notifications);
    container.BindInstance<library::IDataCenter>(dataCenter);
    // The process-wide container pointer refers to a member of this fixture. TearDown sets it back
    // to null before that member is destroyed.
    library::GameContainer::SetDiContainer(&container);
    MakeManager();
  }
  void TearDown() override {
    // The manager goes first, while the bus, the container and the main loop still exist, because
    // stopping its processes still sends notifications.
    if (manager) manager->Dispose();
    manager.reset();
    library::GameContainer::SetDiContainer(nullptr);
    mainLoop->Dispose();
    // These switches are static and outlive the fixture. Restoring them here also covers a test
    // that ended early with messaging switched off.
    ScriptingManager::EnableDebugLogging = false;
    ScriptingManager::EnableEventLogging = false;
    ScriptingManager::EnableEventMessaging = true;
  }

  // Replaces the manager and the context but keeps the script texts, the game data and both
  // clocks. It does not dispose the manager it replaces, so a test that calls it again has to do
  // that first.
  void MakeManager() {
    manager = std::make_shared<AshveldScriptingManager>(
        AshveldScriptingManager::Services{dataCenter, gameData, notifications, nullptr, mainLoop});
    context = std::make_shared<GameContext>();
    context->MainLoopUtility = mainLoop;
    // An aliasing pointer with an empty owner: it points at the manager without keeping it alive.
    // The context is handed to the manager in Init, and an owning pointer would close a reference
    // cycle if the manager holds on to it.
    context->ScriptingManager = std::shared_ptr<IScriptingManager>(std::shared_ptr<void>(), manager.get());
    context->NotificationCenter = notifications;
    context->DataCenter = dataCenter;
    context->GameData = gameData;
    // The callbacks read the fields at each call, so a test can change the time without building a
    // new context.
    context->FixedTime = [this] { return fixedTime; };
    context->UtcNowTicks = [this] { return utcTicks; };
    context->SetContainer(&container);
    manager->Init(scripts, nullptr, context);
  }

  // One frame of 1/30 s; the fixed-step and UTC clocks move only when the test moves them.
  void Frame(int pCount = 1) {
    for (int i = 0; i < pCount; ++i) engine.Step(1.0f / 30);
  }
  // Runs a start-up job routine to its end.
  void RunToEnd(engine::Routine pRoutine) {
    // Steps the routine, with a frame after each step that reports more work. The limit of 100
    // keeps a routine that does not finish from hanging the test, but it ends silently, so callers
    // check the outcome themselves.
    for (int i = 0; i < 100 && pRoutine.Step(); ++i) Frame();
  }
  std::shared_ptr<CommandExecutor> Start(const std::string& pPath, const std::string& pText) {
    // The text has to be stored before the start, since the manager is given just the path.
    // Exceptions thrown by the script's first run pass through to the caller.
    scripts->texts[pPath] = pText;
    return manager->StartScriptProcess(pPath, nullptr, ScriptingManager::LuaReturnCallback());
  }
  lua::LuaRef Global(const std::string& pPath, const std::string& pName) {
    auto process = manager->GetProcess(pPath);
    // An unknown path gives an empty reference instead of a null dereference.
    return process ? process->ScriptInstance()->Globals().RawGet(pName) : lua::LuaRef();
  }
  std::optional<double> Number(const std::string& pPath, const std::string& pName) {
    // An empty optional compares unequal to a number, so a check against a value fails cleanly
    // when there is none.
    return Global(pPath, pName).AsNumber();
  }
  std::optional<std::string> Text(const std::string& pPath, const std::string& pName) {
    return Global(pPath, pName).AsString();
  }

  // Declared first and so destroyed last, after the services and the manager that run on it.
  engine::Engine engine;
  engine::GameObject* heartbeatObject = nullptr;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::NotificationCenter> notifications;
  std::shared_ptr<library::DataCenter> dataCenter;
  std::shared_ptr<GameScriptGameData> gameData;
  std::shared_ptr<MemoryScripts> scripts;
  di::Container container;
  std::shared_ptr<AshveldScriptingManager> manager;
  std::shared_ptr<GameContext> context;
  float fixedTime = 0;
  int64_t utcTicks = 0;
  // What a test's bus listeners note (they outlive the test body until the teardown).
  std::vector<std::string> busEvents;
};

}  // namespace vyk::quillon::testing
