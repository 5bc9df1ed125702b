#pragma once
// CommandExecutor: one script process: its own interpreter, its command objects, the loaded
// chunks, the event callbacks and the Lua routines started by Run.
//
// What holds:
//   - A script runtime error ends only the Lua routine that raised it (in Run, in an event
//     delivery step, in the resumption after an asynchronous command); it is dropped without a
//     message and that routine's return callback is never called. Any other failure (a host
//     exception carried across the Lua call) goes on to whoever resumed the routine.
//   - An event reaches the process only when it has a callback list for the name: the first
//     callback runs inside SendEvent, each further one a frame after the one before, each as a
//     Lua routine of its own; the commands' OnEvent runs after the first callback.
//   - Stop (the manager's stop) resets the process and closes its interpreter; when the stop
//     comes from inside the process's own Lua code (its own command), the interpreter is closed
//     after that outermost call returns, never under it. A closed process runs no more Lua:
//     deliveries and resumptions still pending end without effect.
//
// Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/services/IScriptAssetManager.h"
#include "scripting/GameContext.h"
#include "scripting/ICommandExecutor.h"
#include "scripting/commands/CommandBase.h"

namespace vyk::quillon {

class CommonCommandLibrary;

class CommandExecutor final : public ICommandExecutor, public std::enable_shared_from_this<CommandExecutor> {
 public:
  // The Lua source of the yield function of asynchronous commands.
  static const char* const FUNC_YIELD_SOURCE;
  // Switches the interpreter's debugger and performance statistics on for processes made from
  // now on; off unless a developer sets it by hand.
  static bool DebuggingEnabled;

  struct ScriptExecutionData {
    int32_t routineReferenceId = 0;
    std::string scriptName;
    LuaReturnCallback returnValueCallback;
    lua::LuaRef routine;
  };

  static std::shared_ptr<CommandExecutor> Create(std::string pId, std::shared_ptr<GameContext> pContext,
                                                 CommonCommandLibrary& pLibrary,
                                                 std::shared_ptr<IScriptAssetManager> pModuleLoader);
  ~CommandExecutor() override;

  // IScriptProcessor
  const std::string& ID() const override { return id; }
  void SendEvent(const std::string& pEventName, const std::vector<library::Value>& pParameters) override;
  void Reset() override;
  void LoadScript(const std::string& pName, const std::string& pScriptText) override;
  bool HasScript(const std::string& pName) const override { return loadedScripts.count(pName) != 0; }
  int32_t GetRunningInstancesCount(const std::string& pName) const override;
  void SetVariable(const std::string& pName, const library::Value& pValue) override;
  void SetVariables(const library::ValueDictionary& pVariables) override;

  // ICommandExecutor
  using ICommandExecutor::RegisterFunc;
  void RegisterFunc(const std::string& pName, const lua::LuaRef& pFunction) override;
  const lua::LuaRef& FuncYield() const override { return funcYield; }
  void ResumeRoutineAfterAsyncCommand(const std::string& pRoutineId, const lua::LuaRef& pReturnValue) override;
  const std::shared_ptr<lua::LuaInterpreter>& ScriptInstance() const override { return interpreter; }
  void RegisterCallback(const std::string& pEventName, const lua::LuaRef& pCallback) override;
  void UnregisterCallback(const std::string& pEventName, const lua::LuaRef& pCallback) override;
  void Run(const std::string& pName, LuaReturnCallback pReturnCallback) override;
  void SetLuaVariable(const std::string& pName, const lua::LuaRef& pValue) override;
  // A global set to a Lua value (the same as SetLuaVariable).
  void SetVariable(const std::string& pName, const lua::LuaRef& pValue) { SetLuaVariable(pName, pValue); }
  // Places a raw host function under a dotted name of the global table, replacing what stood
  // there (as RegisterFunc does with a Lua function).
  void RegisterDelegate(const std::string& pName, lua::LuaInterpreter::HostFunction pFunction);
  lua::LuaRef CallFunction(const lua::LuaRef& pFunction) override;
  lua::LuaRef CallFunction(const lua::LuaRef& pFunction, const std::string& pArgument) override;

  // Reset, then close the interpreter (after the outermost Lua call, when inside one).
  void Stop();
  bool IsStopped() const { return stopped; }
  const std::vector<std::unique_ptr<CommandBase>>& CommandInstances() const { return commandInstances; }
  const std::unordered_map<std::string, std::vector<lua::LuaRef>>& RegisteredCallbacks() const {
    return registeredCallbacks;
  }

 private:
  // Keeps the process alive and its interpreter open while Lua code runs.
  class CallScope {
   public:
    explicit CallScope(CommandExecutor& pExecutor);
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

   private:
    std::shared_ptr<CommandExecutor> keep;
  };

  CommandExecutor(std::string pId, std::shared_ptr<GameContext> pContext);
  void ResumeRoutine(const lua::LuaRef& pRoutine, const std::vector<lua::LuaRef>& pArguments);
  static engine::Routine DeliverEvent(std::shared_ptr<CommandExecutor> pSelf, std::string pEventName,
                                      std::vector<library::Value> pParameters);
  bool CanRunLua() const { return interpreter && !interpreter->IsClosed(); }

  std::string id;
  std::shared_ptr<GameContext> gameContext;
  std::shared_ptr<lua::LuaInterpreter> interpreter;
  std::vector<std::unique_ptr<CommandBase>> commandInstances;
  std::unordered_map<std::string, std::vector<lua::LuaRef>> registeredCallbacks;
  std::unordered_map<std::string, lua::LuaRef> loadedScripts;
  std::unordered_map<lua_State*, ScriptExecutionData> scriptExecutionData;
  lua::LuaRef funcYield;
  int32_t nextRoutineReferenceId = 0;
  int callDepth = 0;
  bool stopped = false;
};

}  // namespace vyk::quillon
