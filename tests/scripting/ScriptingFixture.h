/*
 * Wires a ScriptingManager to an engine heartbeat, a map of script texts and a context that reads
 * its clocks from the fixture's fields. SetUp builds heartbeat, main loop and context in that
 * order, because each is passed on to the next. Tests then call Start to store and run a text,
 * Frame to advance the loop, and Global or Number to read results. TearDown stops the processes
 * before the manager and the main loop go.
 */
#pragma once
// A scripting manager on a real engine frame loop, with script texts held in memory and clocks
// the test sets by hand.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/services/IScriptAssetManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "scripting/ScriptingManager.h"

namespace vyk::quillon::testing {

class MemoryScripts final : public IScriptAssetManager {
 public:
  std::map<std::string, std::string> texts;
  bool nullText = false;
  std::optional<std::string> LoadFile(const std::string& pScriptPath) override {
    if (nullText) return std::nullopt;
    auto found = texts.find(pScriptPath);
    return found == texts.end() ? std::string() : found->second;
  }
  // Unlike LoadFile, an unknown name gives no value instead of an empty text, and nullText has no
  // effect here.
  std::optional<std::string> LoadModule(const std::string& pModuleName) override {
    auto found = texts.find(pModuleName);
    if (found == texts.end()) return std::nullopt;
    return found->second;
  }
};

class ScriptingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::DeleteAll();
    heartbeatObject = engine::GameObject::Create("_Heartbeat");
    heartbeat = heartbeatObject->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 100);
    scripts = std::make_shared<MemoryScripts>();
    manager = std::make_shared<ScriptingManager>();
    auto context = std::make_shared<GameContext>();
    context->MainLoopUtility = mainLoop;
    // The empty owner makes this a pointer without a share in the manager's lifetime, so the
    // context handed to the manager cannot keep it alive. It is valid only until TearDown resets
    // manager.
    context->ScriptingManager = std::shared_ptr<IScriptingManager>(std::shared_ptr<void>(), manager.get());
    // The lambdas read the fields at each call, so a test that changes a clock is seen at once.
    context->FixedTime = [this] { return fixedTime; };
    context->UtcNowTicks = [this] { return utcTicks; };
    manager->Init(std::make_shared<CommonCommandLibrary>(), scripts, nullptr, context);
  }
  void TearDown() override {
    manager->StopAllScriptProcesses();
    manager.reset();
    mainLoop->Dispose();
    // These switches are static and would otherwise carry a test's setting into the next one.
    ScriptingManager::EnableDebugLogging = false;
    ScriptingManager::EnableEventLogging = false;
    ScriptingManager::EnableEventMessaging = true;
  }

  // One frame of 1/30 s; the fixed-step and UTC clocks move only when the test moves them.
  void Frame(int pCount = 1) {
    for (int i = 0; i < pCount; ++i) engine.Step(1.0f / 30);
  }
  std::shared_ptr<CommandExecutor> Start(const std::string& pPath, const std::string& pText) {
    scripts->texts[pPath] = pText;
    return manager->StartScriptProcess(pPath, nullptr, ScriptingManager::LuaReturnCallback());
  }
  lua::LuaRef Global(const std::string& pPath, const std::string& pName) {
    auto process = manager->GetProcess(pPath);
    // A missing process and an unset global both come back as nil; use IsProcessExistent to tell
    // them apart.
    return process ? process->ScriptInstance()->Globals().RawGet(pName) : lua::LuaRef();
  }
  std::optional<double> Number(const std::string& pPath, const std::string& pName) {
    return Global(pPath, pName).AsNumber();
  }

  // Declared first and so destroyed last, after the main loop and the manager that depend on it.
  engine::Engine engine;
  engine::GameObject* heartbeatObject = nullptr;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<MemoryScripts> scripts;
  std::shared_ptr<ScriptingManager> manager;
  float fixedTime = 0;
  int64_t utcTicks = 0;
};

}  // namespace vyk::quillon::testing
