#pragma once
// CommandBase and its kinds: every host function a script can call is a command object that
// names itself with a dotted Lua name, registers one Lua function under it in its process, and
// does its work at once (synchronous) or over frames (asynchronous).
//
//   - CommandBaseSynchronous<Args...>: the Lua function converts its arguments to Args (a Lua
//     number to an integer is cut towards zero; a value that cannot be converted is a script
//     error of the call), calls Execute and returns its value. It never parks the caller.
//   - CommandBaseAsynchronous<Args...>: Execute builds a frame-stepped body (running none of
//     its work); the call parks the calling Lua routine under the id "_routine_{ticket}_{class}"
//     (the ticket counts the calls of this command object, from 1) and returns through the
//     process's "funcYield". The body's first step runs one frame after the call; when the body
//     ends, or yields a Lua value (its result), the routine resumes with the result (nil for
//     none) in that same frame. Every call starts its own body. Reset stops every running body;
//     their routines never resume.
//
// One set of command objects belongs to one process (the library makes a fresh set for each).
//
// Main thread only.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "scripting/GameContext.h"
#include "scripting/ICommandExecutor.h"
#include "scripting/lua/LuaInterpreter.h"

namespace vyk::quillon {

// What an asynchronous body yields to end its call without resuming the calling routine.
struct AbandonAsyncCall {};

// Thrown by a synchronous command's Execute to fail the Lua call with a script runtime error of
// that message (it ends the calling Lua routine only); any other exception goes on to whoever
// resumed the routine.
class CommandScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
// The Lua function of a synchronous command: typed arguments, a CommandScriptError raised as a
// Lua error.
template <class... Args>
lua::LuaRef MakeCommandFunction(lua::LuaInterpreter& pInterpreter, std::function<lua::LuaRef(Args...)> pBody) {
  return pInterpreter.MakeHostFunction([body = std::move(pBody)](lua_State* L) -> int {
    auto arguments = lua::detail::ReadArguments<std::decay_t<Args>...>(L, 1, std::index_sequence_for<Args...>{});
    std::string failure;
    {
      lua::LuaRef result;
      try {
        result = std::apply(body, std::move(arguments));
      } catch (const CommandScriptError& pError) {
        failure = pError.what();
      }
      if (failure.empty()) return lua::LuaInterpreter::PushResult(L, std::move(result));
    }
    return luaL_error(L, "%s", failure.c_str());
  });
}
}  // namespace detail

class CommandBase {
 public:
  virtual ~CommandBase() = default;
  virtual void Setup(ICommandExecutor* pExecutor, std::shared_ptr<GameContext> pContext) {
    commandExecutor = pExecutor;
    gameContext = std::move(pContext);
    BindToExecutor();
  }
  virtual void BindToExecutor() {}
  virtual std::string GetCommandName() const = 0;
  virtual std::string GetCommandDescription() const { return {}; }
  virtual lua::LuaRef Run() { return {}; }
  virtual void Reset() {}
  virtual void OnEvent(const std::string& pEventName) { (void)pEventName; }

 protected:
  ICommandExecutor* commandExecutor = nullptr;
  std::shared_ptr<GameContext> gameContext;
};

template <class... Args>
class CommandBaseSynchronous : public CommandBase {
 public:
  void BindToExecutor() override {
    commandExecutor->RegisterFunc(
        GetCommandName(),
        detail::MakeCommandFunction(*commandExecutor->ScriptInstance(), std::function<lua::LuaRef(Args...)>([this](Args... pArgs) {
                                      return Execute(std::move(pArgs)...);
                                    })));
  }
  virtual lua::LuaRef Execute(Args... pArgs) {
    ((void)pArgs, ...);
    return {};
  }
};

// The part of every asynchronous command that does not depend on its arguments.
class CommandBaseAsynchronousCore : public CommandBase {
 public:
  int32_t CommandTicket() const { return asyncCommandTicket; }
  void Reset() override;
  // The class name the routine ids are made of ("CommandWaitForTime").
  virtual std::string_view GetCommandClassName() const = 0;

 protected:
  lua::LuaTailCall RunCommandInternal(engine::Routine pBody);
  std::string GetNextRoutineId();
  engine::Routine ExecuteRoutine(engine::Routine pBody, std::string pRoutineId);
  bool StartNestedRoutine(engine::Routine pWrapper, const std::string& pRoutineId);
  // A body that waits one frame and ends.
  static engine::Routine WaitOneFrame();

  int32_t asyncCommandTicket = 0;
  std::unordered_map<std::string, engine::Coroutine> runningRoutines;
};

template <class... Args>
class CommandBaseAsynchronous : public CommandBaseAsynchronousCore {
 public:
  void BindToExecutor() override {
    commandExecutor->RegisterFunc(GetCommandName(), std::function<lua::LuaTailCall(Args...)>([this](Args... pArgs) {
                                    return RunCommandInternal(Execute(std::move(pArgs)...));
                                  }));
  }
  virtual engine::Routine Execute(Args... pArgs) {
    ((void)pArgs, ...);
    return WaitOneFrame();
  }
};

}  // namespace vyk::quillon
