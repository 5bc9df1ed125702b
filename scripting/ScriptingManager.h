#pragma once
// ScriptingManager: the manager of script processes, each with its own interpreter, its own
// command objects from the manager's command library, and its id (the script path it was
// started with, exactly as passed).
//
// What holds:
//   - Starting a path that is live restarts it: the old process is stopped ("on_script_end" is
//     sent to the others) before the new one is made; "on_script_started" then reaches every
//     process, the new one too. A null text from the text source starts nothing.
//   - Events are not queued: each delivery runs one callback per frame (CommandExecutor).
//   - Every walk over the processes works on a snapshot, so callbacks may start and stop
//     processes.
//   - The process-wide switches EnableDebugLogging, EnableEventMessaging and EnableEventLogging
//     are shared by every manager; Log writes under the filter "Scripting".
//
// A derived manager calls Init once before starting processes and may override
// OnScriptProcessCreated (globals before the chunk runs), SendGlobalEvent and DisposeInstance.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IScriptAssetManager.h"
#include "app/services/IScriptingManager.h"
#include "core/OrderedMap.h"
#include "platform/di/Container.h"
#include "scripting/CommandExecutor.h"
#include "scripting/GameContext.h"
#include "scripting/commands/CommonCommandLibrary.h"

namespace vyk::quillon {

class ScriptingManager : public IScriptingManager {
 public:
  using LuaReturnCallback = ICommandExecutor::LuaReturnCallback;

  static constexpr const char* LOG_CHANNEL = "Scripting";
  static constexpr const char* ON_SCRIPT_STARTED = "on_script_started";
  static constexpr const char* ON_SCRIPT_END = "on_script_end";
  static constexpr const char* CEASE_LOGGING_GLOBAL = "ceaseAndDisistLogging";

  static bool EnableDebugLogging;
  static bool EnableEventMessaging;
  static bool EnableEventLogging;

  ScriptingManager() = default;
  ~ScriptingManager() override;
  ScriptingManager(const ScriptingManager&) = delete;
  ScriptingManager& operator=(const ScriptingManager&) = delete;

  // Makes the game context (from the container when one is given, else from pContext or empty),
  // keeps the library and the text source, and silences Lua's print.
  virtual void Init(std::shared_ptr<CommonCommandLibrary> pCommandLibrary,
                    std::shared_ptr<IScriptAssetManager> pScriptAssetManager, di::Container* pContainer = nullptr,
                    std::shared_ptr<GameContext> pContext = nullptr);

  // The host form of the start: the return callback gets the chunk's Lua return value.
  std::shared_ptr<CommandExecutor> StartScriptProcess(const std::string& pScriptPath,
                                                      library::ValueDictionaryPtr pParameters,
                                                      LuaReturnCallback pOnReturn);
  // IScriptingManager: the return value reaches the callback as a tagged value (tables as
  // dictionaries and lists, bounded in depth).
  void StartScriptProcess(const std::string& pScriptPath, const library::ValueDictionaryPtr& pParameters,
                          const ReturnCallback& pOnScriptReturnCallback) override;
  void StopScriptProcess(const std::string& pId) override;
  void StopAllScriptProcesses() override;
  bool IsProcessExistent(const std::string& pId) const override { return processInstancesById.contains(pId); }
  void SetVariable(const std::string& pName, int32_t pValue, const std::string& pScriptId) override;
  void SetVariable(const std::string& pName, int32_t pValue) override;
  void SendGlobalEvent(const std::string& pEventName, const std::vector<library::Value>& pArguments) override;
  void SendTargetEvent(const std::string& pEventName, const std::string& pScriptId,
                       const std::vector<library::Value>& pArguments) override;
  void SubscribeOnProcessStarted(const ProcessStartedListener& pListener) override;
  void UnsubscribeOnProcessStarted(const ProcessStartedListener& pListener) override;
  std::vector<std::string> GetProcessInstanceIds() const override;
  void Dispose() { DisposeInstance(); }

  std::shared_ptr<CommandExecutor> GetProcess(const std::string& pId) const;
  const std::shared_ptr<CommonCommandLibrary>& CommandLibrary() const { return commandLibrary; }
  const std::shared_ptr<GameContext>& Context() const { return globalContext; }
  void RunActionOnScriptProcesses(const std::function<void(const std::shared_ptr<CommandExecutor>&)>& pAction) const;

  static void Log(const std::string& pText);
  static void EventLogger(const std::string& pEventName, const std::vector<library::Value>& pParameters);
  // The log line of an event ("Event Received : name(system.int32 5, system.string a)").
  static std::string EventLogLine(const std::string& pEventName, const std::vector<library::Value>& pParameters);

 protected:
  virtual void OnScriptProcessCreated(const std::shared_ptr<CommandExecutor>& pProcessor) { (void)pProcessor; }
  virtual void DisposeInstance() { StopAllScriptProcesses(); }
  std::shared_ptr<CommandExecutor> CreateProcessInstance(const std::string& pId);

  std::shared_ptr<IScriptAssetManager> scriptAssetManager;

 private:
  library::OrderedMap<std::string, std::shared_ptr<CommandExecutor>> processInstancesById;
  std::shared_ptr<CommonCommandLibrary> commandLibrary;
  std::shared_ptr<GameContext> globalContext;
  std::vector<ProcessStartedListener> onProcessStarted;
};

}  // namespace vyk::quillon
