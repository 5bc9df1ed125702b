/*
 * Runs one script process: a Lua interpreter with its own command instances, loaded chunks and
 * event callbacks. Run starts a loaded chunk as a Lua thread; a command that has to wait parks
 * that thread through funcYield, and ResumeRoutineAfterAsyncCommand continues it. A finished run
 * hands its result to the return callback. SendEvent serves the registered callbacks one per
 * frame. Script calls hold a CallScope, so a Stop from inside a script closes the interpreter when
 * the outermost call has returned.
 */
#include "scripting/CommandExecutor.h"

#include <algorithm>

#include "scripting/ScriptUtil.h"
#include "scripting/commands/CommonCommandLibrary.h"

namespace vyk::quillon {

// Parks the calling coroutine in a global named by routineId and yields; the value given on resume
// becomes the command's result. The id therefore must not clash with a global in use.
const char* const CommandExecutor::FUNC_YIELD_SOURCE = R"lua(
function funcYield(routineId)
  local routine, isMain = coroutine.running()
  assert(not isMain, "An asynchronous command must be called inside a routine: it cannot yield here.")
  _ENV[routineId] = routine
  local value = coroutine.yield()
  return value
end
)lua";

bool CommandExecutor::DebuggingEnabled = false;

// Shares ownership, so the executor outlives the call even if the script drops its last other
// owner. This needs an executor held by a shared_ptr, as Create returns it.
CommandExecutor::CallScope::CallScope(CommandExecutor& pExecutor) : keep(pExecutor.shared_from_this()) {
  ++keep->callDepth;
}

// Run opens one scope and ResumeRoutine a second, so a Stop called by the script comes at depth 2;
// the interpreter stays open until both have ended and the depth is 0.
CommandExecutor::CallScope::~CallScope() {
  if (--keep->callDepth == 0 && keep->stopped && keep->interpreter) keep->interpreter->Close();
}

CommandExecutor::CommandExecutor(std::string pId, std::shared_ptr<GameContext> pContext)
    : id(std::move(pId)), gameContext(std::move(pContext)) {}

std::shared_ptr<CommandExecutor> CommandExecutor::Create(std::string pId, std::shared_ptr<GameContext> pContext,
                                                         CommonCommandLibrary& pLibrary,
                                                         std::shared_ptr<IScriptAssetManager> pModuleLoader) {
  std::shared_ptr<CommandExecutor> executor(new CommandExecutor(std::move(pId), std::move(pContext)));
  executor->interpreter = lua::LuaInterpreter::Create([loader = std::move(pModuleLoader)](const std::string& pName) {
    return loader ? loader->LoadModule(pName) : std::nullopt;
  });
  executor->interpreter->SetDebuggerEnabled(DebuggingEnabled);
  executor->interpreter->SetPerformanceStatisticsEnabled(DebuggingEnabled);
  executor->interpreter->DoString(FUNC_YIELD_SOURCE, "=funcYield");
  executor->funcYield = executor->interpreter->Globals().RawGet("funcYield");
  executor->commandInstances = pLibrary.CreateCommandInstances();
  for (auto& command : executor->commandInstances) command->Setup(executor.get(), executor->gameContext);
  return executor;
}

CommandExecutor::~CommandExecutor() {
  // No body of a command may step once its command object is gone.
  if (!stopped) {
    for (auto it = commandInstances.rbegin(); it != commandInstances.rend(); ++it) (*it)->Reset();
  }
  registeredCallbacks.clear();
  loadedScripts.clear();
  scriptExecutionData.clear();
  funcYield = lua::LuaRef();
  if (interpreter) interpreter->Close();
}

void CommandExecutor::Stop() {
  if (stopped) return;
  Reset();
  stopped = true;
  if (callDepth == 0 && interpreter) interpreter->Close();
}

// Removes all globals, including funcYield and routines parked under their ids, so a late async
// result finds no thread. Loaded chunks and run records stay. The keys are gathered first so that
// the table is not changed while it is walked.
void CommandExecutor::Reset() {
  if (CanRunLua()) {
    const lua::LuaRef globals = interpreter->Globals();
    std::vector<lua::LuaRef> keys;
    globals.ForEach([&](const lua::LuaRef& pKey, const lua::LuaRef&) { keys.push_back(pKey); });
    for (const auto& key : keys) globals.RawSet(key, nullptr);
  }
  registeredCallbacks.clear();
  for (auto it = commandInstances.rbegin(); it != commandInstances.rend(); ++it) (*it)->Reset();
}

void CommandExecutor::LoadScript(const std::string& pName, const std::string& pScriptText) {
  if (!CanRunLua()) return;
  loadedScripts[pName] = interpreter->Load(pName, pScriptText);
}

int32_t CommandExecutor::GetRunningInstancesCount(const std::string& pName) const {
  return static_cast<int32_t>(std::count_if(scriptExecutionData.begin(), scriptExecutionData.end(),
                                            [&](const auto& pEntry) { return pEntry.second.scriptName == pName; }));
}

void CommandExecutor::SetVariable(const std::string& pName, const library::Value& pValue) {
  if (!CanRunLua()) return;
  interpreter->Globals().RawSet(pName, pValue);
}

void CommandExecutor::SetVariables(const library::ValueDictionary& pVariables) {
  for (const auto& [name, value] : pVariables) SetVariable(name, value);
}

void CommandExecutor::SetLuaVariable(const std::string& pName, const lua::LuaRef& pValue) {
  if (!CanRunLua()) return;
  interpreter->Globals().RawSet(pName, pValue);
}

void CommandExecutor::RegisterFunc(const std::string& pName, const lua::LuaRef& pFunction) {
  if (!CanRunLua()) return;
  ScriptUtil::AddVariableToTable(pName, interpreter->Globals(), pFunction, true);
}

void CommandExecutor::RegisterDelegate(const std::string& pName, lua::LuaInterpreter::HostFunction pFunction) {
  if (!CanRunLua()) return;
  ScriptUtil::AddFunctionToTable(pName, interpreter->Globals(), std::move(pFunction), true);
}

// Duplicates are kept: a function registered twice is called twice per event, and
// UnregisterCallback takes away one entry at a time.
void CommandExecutor::RegisterCallback(const std::string& pEventName, const lua::LuaRef& pCallback) {
  if (!pCallback.IsLuaFunction()) return;
  registeredCallbacks[pEventName].push_back(pCallback);
}

void CommandExecutor::UnregisterCallback(const std::string& pEventName, const lua::LuaRef& pCallback) {
  auto found = registeredCallbacks.find(pEventName);
  if (found == registeredCallbacks.end()) return;
  auto& list = found->second;
  auto it = std::find(list.begin(), list.end(), pCallback);
  if (it != list.end()) list.erase(it);
}

void CommandExecutor::Run(const std::string& pName, LuaReturnCallback pReturnCallback) {
  if (!CanRunLua()) return;
  auto chunk = loadedScripts.find(pName);
  if (chunk == loadedScripts.end()) return;
  CallScope scope(*this);
  lua::LuaRef routine = interpreter->NewThread(chunk->second);
  // The record must exist before the first resume: a script that never waits finishes inside it,
  // and ResumeRoutine looks the callback up here.
  scriptExecutionData[routine.AsThread()] =
      ScriptExecutionData{++nextRoutineReferenceId, pName, std::move(pReturnCallback), routine};
  ResumeRoutine(routine, {});
}

void CommandExecutor::ResumeRoutine(const lua::LuaRef& pRoutine, const std::vector<lua::LuaRef>& pArguments) {
  if (!CanRunLua()) return;
  CallScope scope(*this);
  const auto result = interpreter->Resume(pRoutine, pArguments);
  if (result.status != lua::LuaInterpreter::ResumeStatus::Finished) return;
  auto record = scriptExecutionData.find(pRoutine.AsThread());
  if (record == scriptExecutionData.end()) return;
  // Moved out and erased before the call, so the callback can start or count runs without meeting
  // this finished one.
  LuaReturnCallback callback = std::move(record->second.returnValueCallback);
  scriptExecutionData.erase(record);
  if (callback) callback(result.value);
}

void CommandExecutor::ResumeRoutineAfterAsyncCommand(const std::string& pRoutineId, const lua::LuaRef& pReturnValue) {
  if (!CanRunLua()) return;
  const lua::LuaRef globals = interpreter->Globals();
  lua::LuaRef routine = globals.RawGet(pRoutineId);
  if (!routine.IsThread()) return;
  // Cleared before resuming: the script may park under the same id again during the resume, and
  // clearing afterwards would lose that.
  globals.RawSet(pRoutineId, nullptr);
  ResumeRoutine(routine, {pReturnValue});
}

lua::LuaRef CommandExecutor::CallFunction(const lua::LuaRef& pFunction) {
  if (!CanRunLua()) return {};
  CallScope scope(*this);
  return interpreter->Call(pFunction);
}

lua::LuaRef CommandExecutor::CallFunction(const lua::LuaRef& pFunction, const std::string& pArgument) {
  if (!CanRunLua()) return {};
  CallScope scope(*this);
  return interpreter->Call(pFunction, pArgument);
}

void CommandExecutor::SendEvent(const std::string& pEventName, const std::vector<library::Value>& pParameters) {
  if (!CanRunLua()) return;
  // Commands hear of an event through OnEvent only if it has an entry in registeredCallbacks; an
  // entry emptied by UnregisterCallback still counts.
  if (registeredCallbacks.find(pEventName) == registeredCallbacks.end()) return;
  CallScope scope(*this);
  engine::Routine delivery = DeliverEvent(shared_from_this(), pEventName, pParameters);
  if (gameContext && gameContext->MainLoopUtility) {
    gameContext->MainLoopUtility->StartRoutine(std::move(delivery));
  } else {
    // Without a main loop only the first callback can run.
    delivery.Step();
  }
  for (auto it = commandInstances.rbegin(); it != commandInstances.rend(); ++it) (*it)->OnEvent(pEventName);
}

// The parameters are taken by value because the coroutine can live on after SendEvent returns;
// pSelf keeps the executor alive meanwhile. The count is fixed at the start: with 2 callbacks, a
// third added by the first waits for the next event.
engine::Routine CommandExecutor::DeliverEvent(std::shared_ptr<CommandExecutor> pSelf, std::string pEventName,
                                              std::vector<library::Value> pParameters) {
  size_t count = 0;
  if (auto list = pSelf->registeredCallbacks.find(pEventName); list != pSelf->registeredCallbacks.end()) {
    count = list->second.size();
  }
  for (size_t k = 0; k < count; ++k) {
    // Between frames the process may have been stopped or the list changed, so both are checked
    // again and no iterator is kept across the wait.
    if (!pSelf->CanRunLua()) co_return;
    auto list = pSelf->registeredCallbacks.find(pEventName);
    if (list == pSelf->registeredCallbacks.end() || k >= list->second.size()) co_return;
    {
      // The scope ends before the wait; held across frames, it would keep callDepth above 0 and
      // delay the close after a Stop.
      CallScope scope(*pSelf);
      // Each callback gets its own Lua thread so that it can call commands that yield.
      lua::LuaRef routine = pSelf->interpreter->NewThread(list->second[k]);
      std::vector<lua::LuaRef> arguments;
      arguments.reserve(pParameters.size());
      for (const auto& parameter : pParameters) arguments.push_back(pSelf->interpreter->Make(parameter));
      pSelf->interpreter->Resume(routine, arguments);
    }
    co_await engine::WaitForNextFrame{};
  }
}

}  // namespace vyk::quillon
