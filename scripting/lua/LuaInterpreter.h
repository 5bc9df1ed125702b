#pragma once
// LuaInterpreter, LuaRef: our own thin binding over the Lua 5.2 C API (Debian's C++ build, so a
// script error unwinds C++ frames with their destructors).
//
// One LuaInterpreter owns one lua_State. What holds:
//   - The standard modules are base (without dofile and loadfile; `load` and `loadstring` compile
//     text only), coroutine, string (without string.dump), table, math and bit32. There is no io,
//     os, debug or package. `require` reads modules from the interpreter's module loader only (by
//     name, never a disk path), compiles them as text and caches each result; an unknown module
//     is a script error.
//   - Binary chunks are never loaded: every compile is text only.
//   - Scripts cannot give a table a finalizer (setmetatable refuses a metatable holding
//     "__gc"), and collectgarbage offers only "collect", "count", "step", "isrunning",
//     "restart" and "incremental": no script can stop or retune the collector.
//   - Script work is bounded (LuaLimits): one outermost Call or Resume, with every Lua call and
//     routine it runs, gets an instruction budget (counted every INSTRUCTION_STEP instructions);
//     past it the run ends with a script error, and from then on every routine of that run fails
//     at its next instruction counted, so a script's own pcall or error handler cannot go on.
//     While Lua code runs, the state may hold no more than its memory limit; an allocation past
//     it fails as Lua's "not enough memory", a script error. Either end is logged (filter
//     "Scripting"); the next outermost call starts with a fresh budget.
//   - string.find, match, gmatch, gsub and rep are the sandbox's own (LuaStringLibrary): their
//     matching counts against the same budget and rep never loops over empty pieces.
//   - print goes to the process-wide print handler (SetPrintHandler); without one it is dropped.
//   - A host function (MakeFunction, user-type members) that throws a C++ exception never turns
//     into a script error: the exception is kept, the Lua call is ended, and the exception is
//     rethrown from the Call or Resume that entered Lua, after the interpreter has left the call.
//     A script's own pcall cannot swallow it either: it is rethrown when the outer call returns.
//   - Script runtime errors come out of Call as LuaScriptError and out of Resume as an Error
//     status (an exhausted budget and an out-of-memory error too); syntax errors as
//     LuaSyntaxError.
//   - Close() closes the state at once; a LuaRef of a closed interpreter reads as nil and writes
//     nothing. The destructor closes it too.
//
// LuaRef: a counted reference (the registry) to one Lua value of one interpreter; copies are
// further references to the same value. It keeps its interpreter object alive, so a host function
// that captures a LuaRef of its own interpreter makes a cycle: the owner of such an interpreter
// closes it (Close) when done, as every script process does.
//
// Main thread only; one interpreter is used by one thread.

#include <lua.hpp>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/SaturatingCast.h"
#include "core/Value.h"
#include "scripting/lua/LuaLimits.h"

namespace vyk::lua {

class LuaInterpreter;

// A runtime error raised while Lua code ran (a Lua error, a failed assertion, a bad operation).
class LuaScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A chunk that does not compile (also a binary chunk).
class LuaSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LuaRef {
 public:
  LuaRef() = default;
  LuaRef(const LuaRef& pOther);
  LuaRef(LuaRef&& pOther) noexcept;
  LuaRef& operator=(const LuaRef& pOther);
  LuaRef& operator=(LuaRef&& pOther) noexcept;
  ~LuaRef();

  // Takes the value on top of the state's stack (popping it).
  static LuaRef PopFrom(const std::shared_ptr<LuaInterpreter>& pInterpreter, lua_State* pState);
  // A reference to the value at a stack index (not popped).
  static LuaRef At(const std::shared_ptr<LuaInterpreter>& pInterpreter, lua_State* pState, int pIndex);

  const std::shared_ptr<LuaInterpreter>& Interpreter() const { return interpreter; }
  // Pushes the value (nil for an empty reference or a closed interpreter).
  void Push(lua_State* pState) const;

  int Type() const;
  bool IsNil() const { return Type() == LUA_TNIL; }
  bool IsTable() const { return Type() == LUA_TTABLE; }
  bool IsString() const { return Type() == LUA_TSTRING; }
  bool IsNumber() const { return Type() == LUA_TNUMBER; }
  bool IsBoolean() const { return Type() == LUA_TBOOLEAN; }
  bool IsThread() const { return Type() == LUA_TTHREAD; }
  // A function written in Lua (a host function is not one).
  bool IsLuaFunction() const;
  bool IsFunction() const { return Type() == LUA_TFUNCTION; }

  std::optional<double> AsNumber() const;
  std::optional<std::string> AsString() const;  // strings only, numbers are not converted
  bool AsBoolean() const;                        // Lua truth: false for nil and false only
  lua_State* AsThread() const;

  // Plain reads and writes of a table (no metamethods); nothing for a value that is no table.
  LuaRef RawGet(std::string_view pKey) const;
  LuaRef RawGet(double pKey) const;
  LuaRef RawGet(const LuaRef& pKey) const;
  template <class V>
  void RawSet(std::string_view pKey, const V& pValue) const;
  template <class V>
  void RawSet(double pKey, const V& pValue) const;
  template <class V>
  void RawSet(const LuaRef& pKey, const V& pValue) const;
  // The border of the array part (the length operator without metamethods); 0 for a non-table.
  // A script sets it at will (a table of 30 entries can have a border of 2^29): never size or
  // walk anything by it alone; see ListLength.
  int64_t Length() const;
  // The length of the table read as a list, bounded by the entries it holds: the border, cut
  // to the last integer key k up to it at which at least half of the keys 1..k are present
  // (so a list with a few holes keeps its length, and a hostile border is cut to at most twice
  // the entries). One pass over the entries; 0 for a non-table.
  int64_t ListLength() const;
  // Every key and value, in the table's iteration order.
  void ForEach(const std::function<void(const LuaRef& pKey, const LuaRef& pValue)>& pVisit) const;
  // The table's metatable, or nil.
  LuaRef Metatable() const;

  // The interpreter's text form of the value (tostring), without metamethods: strings as they
  // are, numbers in invariant decimal text, "true"/"false", "nil", or a descriptive text.
  std::string ToDisplayText() const;

  // Same value (raw equality) in the same interpreter.
  friend bool operator==(const LuaRef& a, const LuaRef& b);

  // Pushes the value when it is a table and gives its state; null (nothing pushed) otherwise.
  lua_State* PushTable() const;
  // Appends a value at index length + 1 of a table (nothing for a nil value or a non-table).
  template <class V>
  void Append(const V& pValue) const;

 private:
  LuaRef(std::shared_ptr<LuaInterpreter> pInterpreter, int pRef) : interpreter(std::move(pInterpreter)), ref(pRef) {}
  void Release();
  std::shared_ptr<LuaInterpreter> interpreter;
  int ref = LUA_NOREF;
};

// A host function's request that the interpreter call a Lua function in its place (a tail call),
// with one string argument. An empty function means: return nil.
struct LuaTailCall {
  LuaRef function;
  std::string argument;
};

// Values the binding pushes and reads.
namespace detail {
void PushValue(lua_State* L, const library::Value& pValue, int pDepth);
}

inline void Push(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
inline void Push(lua_State* L, bool pValue) { lua_pushboolean(L, pValue ? 1 : 0); }
template <class N>
  requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
inline void Push(lua_State* L, N pValue) {
  lua_pushnumber(L, static_cast<lua_Number>(pValue));
}
inline void Push(lua_State* L, std::string_view pValue) { lua_pushlstring(L, pValue.data(), pValue.size()); }
inline void Push(lua_State* L, const std::string& pValue) { lua_pushlstring(L, pValue.data(), pValue.size()); }
inline void Push(lua_State* L, const char* pValue) { lua_pushstring(L, pValue); }
inline void Push(lua_State* L, const LuaRef& pValue) { pValue.Push(L); }
// The standard host-to-Lua conversion of a tagged value: null as nil, booleans, numbers, strings,
// dictionaries and lists as tables (bounded in depth), enums as their number, others as their
// display text.
inline void Push(lua_State* L, const library::Value& pValue) { detail::PushValue(L, pValue, 0); }
template <class T>
inline void Push(lua_State* L, const std::optional<T>& pValue) {
  if (pValue) {
    Push(L, *pValue);
  } else {
    lua_pushnil(L);
  }
}

// Reading host arguments; a value that cannot be converted raises a script error.
template <class T>
struct Arg;

template <>
struct Arg<std::string> {
  static std::string Get(lua_State* L, int pIndex) {
    if (lua_type(L, pIndex) != LUA_TSTRING && lua_type(L, pIndex) != LUA_TNUMBER) {
      luaL_error(L, "bad argument #%d (string expected, got %s)", pIndex, luaL_typename(L, pIndex));
    }
    size_t length = 0;
    const char* text = lua_tolstring(L, pIndex, &length);
    return std::string(text, length);
  }
};
template <>
struct Arg<bool> {
  static bool Get(lua_State* L, int pIndex) { return lua_toboolean(L, pIndex) != 0; }
};
template <class N>
  requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
struct Arg<N> {
  static N Get(lua_State* L, int pIndex) {
    int isNumber = 0;
    const lua_Number number = lua_tonumberx(L, pIndex, &isNumber);
    if (!isNumber) luaL_error(L, "bad argument #%d (number expected, got %s)", pIndex, luaL_typename(L, pIndex));
    if constexpr (std::is_integral_v<N>) {
      return library::SaturatingCast<N>(number);
    } else {
      return static_cast<N>(number);
    }
  }
};
template <>
struct Arg<LuaRef> {
  static LuaRef Get(lua_State* L, int pIndex);
};

class LuaInterpreter : public std::enable_shared_from_this<LuaInterpreter> {
 public:
  // Gives the text of a module or script by name; none when there is no such text.
  using ModuleLoader = std::function<std::optional<std::string>(const std::string& pName)>;
  using PrintHandler = std::function<void(const std::string& pText)>;
  // A host function: reads its arguments from the stack, pushes its results and returns their
  // count (or returns through lua_yield).
  using HostFunction = std::function<int(lua_State* L)>;

  // An interpreter with the default limits (SetDefaultLimits), or with the given ones.
  static std::shared_ptr<LuaInterpreter> Create(ModuleLoader pModuleLoader = nullptr);
  static std::shared_ptr<LuaInterpreter> Create(ModuleLoader pModuleLoader, LuaLimits pLimits);
  ~LuaInterpreter();
  LuaInterpreter(const LuaInterpreter&) = delete;
  LuaInterpreter& operator=(const LuaInterpreter&) = delete;

  // The interpreter-wide print handler of every interpreter; empty drops the output.
  static void SetPrintHandler(PrintHandler pHandler);
  // The limits of interpreters made from now on without limits of their own (the game settings'
  // script limits, set by the installer).
  static void SetDefaultLimits(const LuaLimits& pLimits);
  static LuaLimits DefaultLimits();
  // Instructions between two looks at the budget.
  static constexpr int INSTRUCTION_STEP = 1000;

  const LuaLimits& Limits() const { return limits; }
  // Bytes the state holds now, and the most it held while Lua code ran (the host's own work
  // outside calls is not bounded and not counted here).
  uint64_t MemoryInUse() const { return memoryInUse; }
  uint64_t PeakMemory() const { return peakMemory; }
  // Instructions run by the current or latest outermost run (in steps of INSTRUCTION_STEP);
  // counted only while an instruction budget is set.
  uint64_t InstructionsUsed() const { return instructionsUsed; }

  // Debugging of one interpreter, off unless its owner switches it on before running code. The
  // debugger switch marks the interpreter for a debugger front end (this build attaches none);
  // with statistics on, every outermost run adds to PerformanceStatistics.
  struct PerformanceStatistics {
    uint64_t runs = 0;          // outermost Call or Resume runs ended
    uint64_t instructions = 0;  // instructions they ran (counted while a budget is set)
  };
  void SetDebuggerEnabled(bool pEnabled) { debuggerEnabled = pEnabled; }
  bool DebuggerEnabled() const { return debuggerEnabled; }
  void SetPerformanceStatisticsEnabled(bool pEnabled) { statisticsEnabled = pEnabled; }
  bool PerformanceStatisticsEnabled() const { return statisticsEnabled; }
  const PerformanceStatistics& Statistics() const { return statistics; }

  lua_State* State() const { return state; }
  bool IsClosed() const { return state == nullptr; }
  void Close();

  LuaRef Globals();
  LuaRef NewTable();
  LuaRef Nil() { return LuaRef(); }
  template <class V>
  LuaRef Make(const V& pValue) {
    RequireOpen();
    Push(state, pValue);
    return LuaRef::PopFrom(shared_from_this(), state);
  }

  // Compiles text (never a binary chunk) as a chunk with the given name and the global table
  // as its environment. LuaSyntaxError when it does not compile.
  LuaRef Load(const std::string& pChunkName, std::string_view pText);
  // Load and call.
  LuaRef DoString(std::string_view pText, const std::string& pChunkName = "=chunk");

  // Calls a function with the arguments and gives its first result (nil for none).
  // LuaScriptError for a runtime error; a kept host exception is rethrown.
  template <class... Args>
  LuaRef Call(const LuaRef& pFunction, const Args&... pArgs) {
    RequireOpen();
    pFunction.Push(state);
    (Push(state, pArgs), ...);
    return CallPushed(static_cast<int>(sizeof...(Args)));
  }

  // Calls the function under a plain key of a table and hands the first result, on the stack,
  // to the reader (which must not pop it). Errors as for Call; a missing function is a script
  // error.
  template <class Reader, class... Args>
  auto CallField(const LuaRef& pTable, std::string_view pField, Reader pReader, const Args&... pArgs) {
    RequireOpen();
    pTable.Push(state);
    if (!lua_istable(state, -1)) {
      lua_pop(state, 1);
      throw LuaScriptError("attempt to call a field of a non-table value");
    }
    lua::Push(state, pField);
    lua_rawget(state, -2);
    lua_remove(state, -2);
    (lua::Push(state, pArgs), ...);
    PCallPushed(static_cast<int>(sizeof...(Args)));
    struct PopOnExit {
      lua_State* L;
      ~PopOnExit() {
        if (L != nullptr) lua_pop(L, 1);
      }
    } pop{state};
    return pReader(state, -1);
  }

  // A new Lua routine whose body is the function.
  LuaRef NewThread(const LuaRef& pFunction);
  enum class ResumeStatus { Yielded, Finished, Error };
  struct ResumeResult {
    ResumeStatus status = ResumeStatus::Finished;
    LuaRef value;          // the first value returned or yielded
    std::string message;   // the error message
  };
  // Resumes a routine with the arguments. A kept host exception is rethrown.
  ResumeResult Resume(const LuaRef& pThread, const std::vector<LuaRef>& pArguments);
  template <class... Args>
  ResumeResult ResumeWith(const LuaRef& pThread, const Args&... pArgs) {
    std::vector<LuaRef> arguments{Make(pArgs)...};
    return Resume(pThread, arguments);
  }
  // True when the routine can be resumed no more (ended or failed).
  bool IsThreadDead(const LuaRef& pThread) const;

  // Wraps a host function as a Lua function of this interpreter.
  LuaRef MakeHostFunction(HostFunction pFunction);
  // A typed host function: each argument converted by Arg<T>, the result pushed by Push (void:
  // no result; LuaTailCall: the interpreter calls the function in place of returning).
  template <class R, class... Args>
  LuaRef MakeFunction(std::function<R(Args...)> pFunction);
  template <class F>
  LuaRef MakeFunction(F pFunction) {
    return MakeFunction(std::function(std::move(pFunction)));
  }

  // User types: host classes whose members Lua reads by name on user data (obj.Member and
  // obj:Member(...) both work; a property is read without a call).
  class UserType;
  template <class T>
  UserType& RegisterUserType(const std::string& pName);
  template <class T>
  LuaRef MakeUserData(const std::string& pTypeName, std::shared_ptr<T> pObject);
  // The object of user data of the named type, or null.
  template <class T>
  std::shared_ptr<T> ToUserObject(const LuaRef& pValue, const std::string& pTypeName) const;
  bool HasUserType(const std::string& pName) const { return userTypes.count(pName) != 0; }

  // Internal: the interpreter owning a state (a thread's too).
  static LuaInterpreter* FromState(lua_State* L);
  // Internal: keeps a host exception for the rethrow after the call; then raises the Lua error
  // that ends the call. Never returns.
  [[noreturn]] void RaiseHostException(lua_State* L, std::exception_ptr pError);
  // Internal: charges pSteps of host work (the string library's matcher) to the budget of the run
  // in progress, as that many instructions; past the budget raises the budget's script error
  // (work charged before it runs is then not run, and not counted). Nothing is counted outside
  // a run or without a budget.
  static void ChargeSteps(lua_State* L, uint64_t pSteps, bool pBeforeWork = false);
  // Internal: runs a host body with the exception rule above.
  static int Guard(lua_State* L, const HostFunction& pBody);
  template <class R>
  static int PushResult(lua_State* L, R&& pResult);

 private:
  // Marks Lua code running for as long as it lives; the outermost one (depth 0 to 1) starts a
  // fresh budget.
  class RunScope {
   public:
    RunScope(LuaInterpreter& pInterpreter, lua_State* pThread);
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

   private:
    LuaInterpreter& interpreter;
  };

  LuaInterpreter(ModuleLoader pModuleLoader, LuaLimits pLimits);
  static void* Allocate(void* pUserData, void* pBlock, size_t pOldSize, size_t pNewSize);
  static void CountHook(lua_State* L, lua_Debug* pDebug);
  static int BudgetSpent(lua_State* L);
  void ArmHook(lua_State* L) const;
  [[noreturn]] void RaiseBudgetSpent(lua_State* L);
  // The message of a failed run; logs an exhausted budget or memory limit once per run.
  std::string FailureMessage(int pStatus, const char* pLuaMessage);
  void OpenSandbox();
  void RequireOpen() const;
  LuaRef CallPushed(int pArgumentCount);
  // Calls the pushed function, leaving its one result on the stack; throws as CallPushed.
  void PCallPushed(int pArgumentCount);
  void RethrowPendingHostException();
  static int Require(lua_State* L);
  static int Print(lua_State* L);

  lua_State* state = nullptr;
  ModuleLoader moduleLoader;
  LuaLimits limits;
  uint64_t memoryInUse = 0;
  uint64_t peakMemory = 0;
  uint64_t instructionsUsed = 0;
  int runDepth = 0;
  bool budgetExhausted = false;
  bool memoryRefused = false;
  bool debuggerEnabled = false;
  bool statisticsEnabled = false;
  PerformanceStatistics statistics;
  std::exception_ptr pendingHostException;
  std::unordered_map<std::string, std::unique_ptr<UserType>> userTypes;
};

// --- user types ---------------------------------------------------------------------------------

class LuaInterpreter::UserType {
 public:
  // A member body: self, the index of its first Lua argument; pushes its results and returns
  // their count.
  using Member = std::function<int(lua_State* L, void* pSelf, int pFirstArgument)>;

  explicit UserType(std::string pName) : name(std::move(pName)) {}
  const std::string& Name() const { return name; }

  template <class T, class R, class... Args>
  UserType& Method(const std::string& pName, std::function<R(T&, Args...)> pMethod);
  template <class T, class F>
  UserType& Method(const std::string& pName, F pMethod) {
    return Method(pName, std::function(std::move(pMethod)));
  }
  template <class T, class R>
  UserType& Property(const std::string& pName, std::function<R(T&)> pGetter);
  template <class T, class F>
  UserType& Property(const std::string& pName, F pGetter) {
    return Property<T>(pName, std::function(std::move(pGetter)));
  }

  struct Entry {
    bool isProperty = false;
    Member body;
  };
  const Entry* Find(const std::string& pName) const {
    auto found = members.find(pName);
    return found == members.end() ? nullptr : &found->second;
  }

 private:
  std::string name;
  std::unordered_map<std::string, Entry> members;
};

namespace detail {

// The boxed object of user data.
struct UserBox {
  std::shared_ptr<void> object;
  const LuaInterpreter::UserType* type = nullptr;
};

int UserIndex(lua_State* L);
int UserGc(lua_State* L);
void PushUserBox(lua_State* L, std::shared_ptr<void> pObject, const LuaInterpreter::UserType* pType);
UserBox* ToUserBox(lua_State* L, int pIndex);
int TailCallContinuation(lua_State* L);

template <class... Args, size_t... I>
std::tuple<Args...> ReadArguments([[maybe_unused]] lua_State* L, [[maybe_unused]] int pFirst,
                                  std::index_sequence<I...>) {
  return std::tuple<Args...>{Arg<std::decay_t<Args>>::Get(L, pFirst + static_cast<int>(I))...};
}

}  // namespace detail

template <class R>
int LuaInterpreter::PushResult(lua_State* L, R&& pResult) {
  using Plain = std::decay_t<R>;
  if constexpr (std::is_same_v<Plain, LuaTailCall>) {
    if (pResult.function.IsNil()) {
      lua_pushnil(L);
      return 1;
    }
    pResult.function.Push(L);
    Push(L, pResult.argument);
    // Destroy the request before the call can yield (a yield unwinds this frame).
    pResult = LuaTailCall{};
    lua_callk(L, 1, 1, 0, &detail::TailCallContinuation);
    return 1;
  } else {
    Push(L, pResult);
    return 1;
  }
}

template <class R, class... Args>
LuaRef LuaInterpreter::MakeFunction(std::function<R(Args...)> pFunction) {
  return MakeHostFunction([function = std::move(pFunction)](lua_State* L) -> int {
    auto arguments = detail::ReadArguments<std::decay_t<Args>...>(L, 1, std::index_sequence_for<Args...>{});
    if constexpr (std::is_void_v<R>) {
      std::apply(function, std::move(arguments));
      return 0;
    } else {
      return PushResult(L, std::apply(function, std::move(arguments)));
    }
  });
}

template <class T, class R, class... Args>
LuaInterpreter::UserType& LuaInterpreter::UserType::Method(const std::string& pName,
                                                          std::function<R(T&, Args...)> pMethod) {
  members[pName] = Entry{false, [method = std::move(pMethod)](lua_State* L, void* pSelf, int pFirst) -> int {
                           auto arguments = detail::ReadArguments<std::decay_t<Args>...>(
                               L, pFirst, std::index_sequence_for<Args...>{});
                           T& self = *static_cast<T*>(pSelf);
                           if constexpr (std::is_void_v<R>) {
                             std::apply([&](auto&&... a) { method(self, std::forward<decltype(a)>(a)...); },
                                        std::move(arguments));
                             return 0;
                           } else {
                             return PushResult(L, std::apply(
                                                      [&](auto&&... a) -> R {
                                                        return method(self, std::forward<decltype(a)>(a)...);
                                                      },
                                                      std::move(arguments)));
                           }
                         }};
  return *this;
}

template <class T, class R>
LuaInterpreter::UserType& LuaInterpreter::UserType::Property(const std::string& pName, std::function<R(T&)> pGetter) {
  members[pName] = Entry{true, [getter = std::move(pGetter)](lua_State* L, void* pSelf, int) -> int {
                           return PushResult(L, getter(*static_cast<T*>(pSelf)));
                         }};
  return *this;
}

template <class T>
LuaInterpreter::UserType& LuaInterpreter::RegisterUserType(const std::string& pName) {
  auto& slot = userTypes[pName];
  if (!slot) slot = std::make_unique<UserType>(pName);
  return *slot;
}

template <class T>
LuaRef LuaInterpreter::MakeUserData(const std::string& pTypeName, std::shared_ptr<T> pObject) {
  RequireOpen();
  auto found = userTypes.find(pTypeName);
  if (found == userTypes.end()) throw std::logic_error("Lua user type not registered: " + pTypeName);
  if (!pObject) return LuaRef();
  detail::PushUserBox(state, std::static_pointer_cast<void>(std::move(pObject)), found->second.get());
  return LuaRef::PopFrom(shared_from_this(), state);
}

template <class T>
std::shared_ptr<T> LuaInterpreter::ToUserObject(const LuaRef& pValue, const std::string& pTypeName) const {
  if (IsClosed() || pValue.Type() != LUA_TUSERDATA) return nullptr;
  pValue.Push(state);
  detail::UserBox* box = detail::ToUserBox(state, -1);
  lua_pop(state, 1);
  if (box == nullptr || box->type == nullptr || box->type->Name() != pTypeName) return nullptr;
  return std::static_pointer_cast<T>(box->object);
}

template <class V>
void LuaRef::RawSet(std::string_view pKey, const V& pValue) const {
  lua_State* L = PushTable();
  if (L == nullptr) return;
  lua::Push(L, pKey);
  lua::Push(L, pValue);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

template <class V>
void LuaRef::RawSet(double pKey, const V& pValue) const {
  lua_State* L = PushTable();
  if (L == nullptr) return;
  lua_pushnumber(L, pKey);
  lua::Push(L, pValue);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

template <class V>
void LuaRef::RawSet(const LuaRef& pKey, const V& pValue) const {
  if (pKey.IsNil()) return;
  lua_State* L = PushTable();
  if (L == nullptr) return;
  pKey.Push(L);
  lua::Push(L, pValue);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

template <class V>
void LuaRef::Append(const V& pValue) const {
  lua_State* L = PushTable();
  if (L == nullptr) return;
  lua::Push(L, pValue);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 2);
    return;
  }
  lua_rawseti(L, -2, static_cast<int>(lua_rawlen(L, -2) + 1));
  lua_pop(L, 1);
}

}  // namespace vyk::lua
