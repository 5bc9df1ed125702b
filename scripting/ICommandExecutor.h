#pragma once
// ICommandExecutor: one script process as its commands see it: the interpreter, the host
// functions registered under dotted names, the yield function of asynchronous commands, the
// event callbacks and the chunk runs.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "app/services/IScriptProcessor.h"
#include "scripting/lua/LuaInterpreter.h"

namespace vyk::quillon {

class ICommandExecutor : public IScriptProcessor {
 public:
  using LuaReturnCallback = std::function<void(const lua::LuaRef&)>;

  // Places a Lua function under a dotted name of the global table, replacing what stood there.
  virtual void RegisterFunc(const std::string& pName, const lua::LuaRef& pFunction) = 0;
  template <class F>
  void RegisterFunc(const std::string& pName, F pHostFunction) {
    RegisterFunc(pName, ScriptInstance()->MakeFunction(std::move(pHostFunction)));
  }
  virtual const lua::LuaRef& FuncYield() const = 0;
  virtual void ResumeRoutineAfterAsyncCommand(const std::string& pRoutineId, const lua::LuaRef& pReturnValue) = 0;
  virtual const std::shared_ptr<lua::LuaInterpreter>& ScriptInstance() const = 0;
  virtual void RegisterCallback(const std::string& pEventName, const lua::LuaRef& pCallback) = 0;
  virtual void UnregisterCallback(const std::string& pEventName, const lua::LuaRef& pCallback) = 0;
  // Runs a loaded chunk as a new Lua routine; the callback gets its return value when it ends.
  virtual void Run(const std::string& pName, LuaReturnCallback pReturnCallback) = 0;
  virtual void SetLuaVariable(const std::string& pName, const lua::LuaRef& pValue) = 0;
  // Runs a host-called Lua function with the process kept alive for the call.
  virtual lua::LuaRef CallFunction(const lua::LuaRef& pFunction) = 0;
  // The same with one text argument.
  virtual lua::LuaRef CallFunction(const lua::LuaRef& pFunction, const std::string& pArgument) = 0;
};

}  // namespace vyk::quillon
