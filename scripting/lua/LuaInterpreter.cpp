/*
 * Runs Lua text in a restricted state under an instruction budget and a memory limit, and hands
 * Lua values to C++ as registry references. Create opens the state and its sandbox; Load compiles
 * text into a function, which then runs through a protected call or as a routine driven by Resume.
 * Each run is wrapped in a RunScope, which resets the counters and arms the instruction hook. C++
 * code called from Lua goes through Guard: its exception is parked, Lua unwinds with an error of
 * its own, and the exception is rethrown once control is back in C++.
 */
#include "scripting/lua/LuaInterpreter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "log/Debug.h"
#include "scripting/lua/LuaStringLibrary.h"

namespace vyk::lua {

namespace {

// The registry key of the interpreter object of a state.
const char INTERPRETER_KEY = 0;
// The registry key of the cache of required modules.
const char LOADED_KEY = 0;
// The metatable of host function boxes and of user data.
const char* const HOST_FUNCTION_META = "vyk.HostFunction";
const char* const USER_BOX_META = "vyk.UserBox";
// The message of the Lua error that ends a call whose host function threw.
const char* const HOST_EXCEPTION_MESSAGE = "host function failed";
// Host-to-Lua conversion of nested values stops at this depth (nil below it).
constexpr int MAX_VALUE_DEPTH = 100;

LuaInterpreter::PrintHandler& PrintHandlerSlot() {
  static LuaInterpreter::PrintHandler handler;
  return handler;
}

// Lua frees the userdata's bytes but knows nothing of the std::function built inside them, so the
// destructor has to run here or its captures would leak.
int HostFunctionGc(lua_State* L) {
  auto* function = static_cast<LuaInterpreter::HostFunction*>(lua_touserdata(L, 1));
  using Function = LuaInterpreter::HostFunction;
  if (function != nullptr) function->~Function();
  return 0;
}

int HostFunctionTrampoline(lua_State* L) {
  auto* function = static_cast<LuaInterpreter::HostFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
  return LuaInterpreter::Guard(L, *function);
}

// The base library's loaders with their mode forced to text (the arity is kept: an explicit nil
// environment stays), setmetatable without finalizers (a script's __gc would run Lua code
// inside the host's own calls, outside any protected call), collectgarbage without the options
// that stop or retune the collector, and xpcall whose handler is skipped once the run's budget
// is spent (the budget's error is raised where no instruction is counted, so a handler called
// for it would run unbounded). The chunk gets the host's budget test as its argument.
const char* const SANDBOX_SOURCE = R"lua(
local budgetSpent = ...
local rawload, rawsetmetatable, rawcollect, rawxpcall = load, setmetatable, collectgarbage, xpcall
local rawget, select, type, error, tostring = rawget, select, type, error, tostring
load = function(chunk, name, mode, ...)
  if select('#', ...) > 0 then return rawload(chunk, name, "t", ...) end
  return rawload(chunk, name, "t")
end
loadstring = load
string.dump = nil
setmetatable = function(t, mt)
  if type(mt) == "table" and rawget(mt, "__gc") ~= nil then
    error("finalizers (__gc) are not available to scripts", 2)
  end
  return rawsetmetatable(t, mt)
end
local collectOptions = {collect = true, count = true, step = true, isrunning = true, restart = true, incremental = true}
collectgarbage = function(option, ...)
  if option ~= nil and not collectOptions[option] then
    error("collectgarbage option '" .. tostring(option) .. "' is not available to scripts", 2)
  end
  return rawcollect(option, ...)
end
xpcall = function(f, handler, ...)
  return rawxpcall(f, function(message)
    if budgetSpent() then return message end
    return handler(message)
  end, ...)
end
)lua";

constexpr std::string_view LOG_FILTER = "Scripting";

LuaLimits& DefaultLimitsSlot() {
  static LuaLimits limits;
  return limits;
}

int Panic(lua_State* L) {
  const char* message = lua_tostring(L, -1);
  Debug::LogError(LOG_FILTER, fmt::format("Lua error outside a protected call: {}", message ? message : "(no message)"));
  return 0;  // Lua aborts the process
}

}  // namespace

// --- LuaRef -------------------------------------------------------------------------------------

LuaRef::LuaRef(const LuaRef& pOther) : interpreter(pOther.interpreter) {
  // Every copy of a live reference takes a registry slot of its own. Sharing the slot number would
  // make both destructors free the same slot, and a slot freed once may already belong to another
  // value.
  if (interpreter && !interpreter->IsClosed() && pOther.ref != LUA_NOREF && pOther.ref != LUA_REFNIL) {
    lua_State* L = interpreter->State();
    lua_rawgeti(L, LUA_REGISTRYINDEX, pOther.ref);
    ref = luaL_ref(L, LUA_REGISTRYINDEX);
  } else {
    ref = pOther.ref == LUA_REFNIL ? LUA_REFNIL : LUA_NOREF;
  }
}

// The source is left with LUA_NOREF and no interpreter, so its destructor frees nothing. No Lua
// call is made, which is what allows the move to be noexcept.
LuaRef::LuaRef(LuaRef&& pOther) noexcept
    : interpreter(std::move(pOther.interpreter)), ref(std::exchange(pOther.ref, LUA_NOREF)) {}

LuaRef& LuaRef::operator=(const LuaRef& pOther) {
  if (this != &pOther) {
    LuaRef copy(pOther);
    *this = std::move(copy);
  }
  return *this;
}

LuaRef& LuaRef::operator=(LuaRef&& pOther) noexcept {
  if (this != &pOther) {
    Release();
    interpreter = std::move(pOther.interpreter);
    ref = std::exchange(pOther.ref, LUA_NOREF);
  }
  return *this;
}

LuaRef::~LuaRef() { Release(); }

// The slot is given back before the interpreter pointer is reset, because this reference may hold
// the last share of it. After a Close the registry is gone and there is no slot to free. The
// emptied reference reads as nil.
void LuaRef::Release() {
  if (interpreter && !interpreter->IsClosed() && ref != LUA_NOREF && ref != LUA_REFNIL) {
    luaL_unref(interpreter->State(), LUA_REGISTRYINDEX, ref);
  }
  ref = LUA_NOREF;
  interpreter.reset();
}

LuaRef LuaRef::PopFrom(const std::shared_ptr<LuaInterpreter>& pInterpreter, lua_State* pState) {
  // A thread's stack value is moved to the main state's registry alike: the registry is shared.
  return LuaRef(pInterpreter, luaL_ref(pState, LUA_REGISTRYINDEX));
}

LuaRef LuaRef::At(const std::shared_ptr<LuaInterpreter>& pInterpreter, lua_State* pState, int pIndex) {
  lua_pushvalue(pState, pIndex);
  return PopFrom(pInterpreter, pState);
}

// Pushes exactly one value in every case, nil for an empty or closed reference, so callers can
// count stack slots without asking what was pushed.
void LuaRef::Push(lua_State* pState) const {
  if (!interpreter || interpreter->IsClosed() || ref == LUA_NOREF || ref == LUA_REFNIL) {
    lua_pushnil(pState);
    return;
  }
  lua_rawgeti(pState, LUA_REGISTRYINDEX, ref);
}

int LuaRef::Type() const {
  if (!interpreter || interpreter->IsClosed() || ref == LUA_NOREF || ref == LUA_REFNIL) return LUA_TNIL;
  lua_State* L = interpreter->State();
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  const int type = lua_type(L, -1);
  lua_pop(L, 1);
  return type;
}

bool LuaRef::IsLuaFunction() const {
  if (Type() != LUA_TFUNCTION) return false;
  lua_State* L = interpreter->State();
  Push(L);
  const bool host = lua_iscfunction(L, -1) != 0;
  lua_pop(L, 1);
  return !host;
}

// Strict about the type: the string "12" gives nullopt, although lua_tonumber on its own would
// convert it to 12.
std::optional<double> LuaRef::AsNumber() const {
  if (Type() != LUA_TNUMBER) return std::nullopt;
  lua_State* L = interpreter->State();
  Push(L);
  const double value = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return value;
}

std::optional<std::string> LuaRef::AsString() const {
  if (Type() != LUA_TSTRING) return std::nullopt;
  lua_State* L = interpreter->State();
  Push(L);
  // The length comes from Lua and not from a terminator, so a string with a zero byte in the
  // middle is kept whole.
  size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);
  std::string value(text, length);
  lua_pop(L, 1);
  return value;
}

// Follows Lua's truth rule: nil and false are false, and everything else is true, including the
// number 0.
bool LuaRef::AsBoolean() const {
  const int type = Type();
  if (type == LUA_TNIL) return false;
  if (type != LUA_TBOOLEAN) return true;
  lua_State* L = interpreter->State();
  Push(L);
  const bool value = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return value;
}

lua_State* LuaRef::AsThread() const {
  if (Type() != LUA_TTHREAD) return nullptr;
  lua_State* L = interpreter->State();
  Push(L);
  lua_State* thread = lua_tothread(L, -1);
  lua_pop(L, 1);
  return thread;
}

// Unlike the other readers it leaves something behind: on success the table stays on the main
// stack and the caller must pop it, while on null the stack is as it was before.
lua_State* LuaRef::PushTable() const {
  if (!interpreter || interpreter->IsClosed() || ref == LUA_NOREF || ref == LUA_REFNIL) return nullptr;
  lua_State* L = interpreter->State();
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return nullptr;
  }
  return L;
}

// Raw access skips __index, so no script code runs during the read. The stack holds table and key,
// then the value in place of the key; PopFrom takes the value and the last pop removes the table.
LuaRef LuaRef::RawGet(std::string_view pKey) const {
  if (!IsTable()) return LuaRef();
  lua_State* L = interpreter->State();
  Push(L);
  lua::Push(L, pKey);
  lua_rawget(L, -2);
  LuaRef value = PopFrom(interpreter, L);
  lua_pop(L, 1);
  return value;
}

LuaRef LuaRef::RawGet(double pKey) const {
  if (!IsTable()) return LuaRef();
  lua_State* L = interpreter->State();
  Push(L);
  lua_pushnumber(L, pKey);
  lua_rawget(L, -2);
  LuaRef value = PopFrom(interpreter, L);
  lua_pop(L, 1);
  return value;
}

// pKey must come from the same interpreter, since its slot number is looked up in this one's
// registry. A nil key is answered with nil without touching the table.
LuaRef LuaRef::RawGet(const LuaRef& pKey) const {
  if (!IsTable() || pKey.IsNil()) return LuaRef();
  lua_State* L = interpreter->State();
  Push(L);
  pKey.Push(L);
  lua_rawget(L, -2);
  LuaRef value = PopFrom(interpreter, L);
  lua_pop(L, 1);
  return value;
}

int64_t LuaRef::Length() const {
  if (!IsTable()) return 0;
  lua_State* L = interpreter->State();
  Push(L);
  const auto length = static_cast<int64_t>(lua_rawlen(L, -1));
  lua_pop(L, 1);
  return length;
}

// Finds a list length that tolerates holes: the largest key n for which at least half of 1..n is
// present. With a border of 10 and the keys 1, 2, 4, 10, the tests are 2 >= 1, 4 >= 2, 6 >= 4 and
// 8 >= 10, so the length is 4.
int64_t LuaRef::ListLength() const {
  if (!IsTable()) return 0;
  lua_State* L = interpreter->State();
  Push(L);
  const auto border = static_cast<int64_t>(lua_rawlen(L, -1));
  // The integer keys 1..border present; at most one per entry.
  std::vector<int64_t> keys;
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    lua_pop(L, 1);
    if (lua_type(L, -1) != LUA_TNUMBER) continue;
    const lua_Number key = lua_tonumber(L, -1);
    if (key >= 1 && key <= static_cast<lua_Number>(border) && key == std::floor(key)) {
      keys.push_back(static_cast<int64_t>(key));
    }
  }
  lua_pop(L, 1);
  // lua_next gives keys in no set order, while the loop below relies on i + 1 being the number of
  // keys up to keys[i].
  std::sort(keys.begin(), keys.end());
  int64_t length = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    // i + 1 of the keys 1..keys[i] are present.
    if (2 * static_cast<int64_t>(i + 1) >= keys[i]) length = keys[i];
  }
  return length;
}

// The visitor sees the entries as they were when the call began; what it adds to or removes from
// the table meanwhile does not alter this pass.
void LuaRef::ForEach(const std::function<void(const LuaRef&, const LuaRef&)>& pVisit) const {
  if (!IsTable()) return;
  // Collect first: the visitor may touch the stack and the table.
  std::vector<std::pair<LuaRef, LuaRef>> entries;
  lua_State* L = interpreter->State();
  Push(L);
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    LuaRef value = PopFrom(interpreter, L);
    LuaRef key = At(interpreter, L, -1);
    entries.emplace_back(std::move(key), std::move(value));
  }
  lua_pop(L, 1);
  for (const auto& [key, value] : entries) pVisit(key, value);
}

LuaRef LuaRef::Metatable() const {
  if (!interpreter || interpreter->IsClosed()) return LuaRef();
  lua_State* L = interpreter->State();
  Push(L);
  if (lua_getmetatable(L, -1) == 0) {
    lua_pop(L, 1);
    return LuaRef();
  }
  LuaRef meta = PopFrom(interpreter, L);
  lua_pop(L, 1);
  return meta;
}

std::string LuaRef::ToDisplayText() const {
  const int type = Type();
  switch (type) {
    case LUA_TNIL:
      return "nil";
    case LUA_TBOOLEAN:
      return AsBoolean() ? "true" : "false";
    case LUA_TSTRING:
      return *AsString();
    case LUA_TNUMBER: {
      // Lua's own number text ("%.14g"), culture-independent.
      const double value = *AsNumber();
      if (std::isnan(value)) return "nan";
      if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
      return fmt::format("{:.14g}", value);
    }
    case LUA_TTABLE:
      return "(Table)";
    default: {
      lua_State* L = interpreter->State();
      return std::string("(") + lua_typename(L, type) + ")";
    }
  }
}

// Any two nil references are equal, even from different interpreters or after a Close; other
// values from different interpreters are unequal. lua_rawequal ignores __eq, so tables and user
// data compare by identity.
bool operator==(const LuaRef& a, const LuaRef& b) {
  const bool aNil = a.IsNil();
  const bool bNil = b.IsNil();
  if (aNil || bNil) return aNil && bNil;
  if (a.interpreter != b.interpreter) return false;
  lua_State* L = a.interpreter->State();
  a.Push(L);
  b.Push(L);
  const bool equal = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return equal;
}

LuaRef Arg<LuaRef>::Get(lua_State* L, int pIndex) {
  LuaInterpreter* interpreter = LuaInterpreter::FromState(L);
  if (lua_isnoneornil(L, pIndex)) return LuaRef();
  return LuaRef::At(interpreter->shared_from_this(), L, pIndex);
}

// --- conversions --------------------------------------------------------------------------------

namespace detail {

// Leaves exactly one value on the stack whatever the kind, which the table-building branches
// depend on for their fixed -2 and -3 offsets. luaL_checkstack raises a Lua error when the stack
// cannot grow, so this belongs inside a protected call.
void PushValue(lua_State* L, const library::Value& pValue, int pDepth) {
  using Kind = library::Value::Kind;
  luaL_checkstack(L, 4, "value too deep");
  switch (pValue.GetKind()) {
    case Kind::Null:
      lua_pushnil(L);
      return;
    case Kind::Boolean:
      lua_pushboolean(L, *pValue.GetIf<bool>() ? 1 : 0);
      return;
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Single:
    case Kind::Double:
      // Every number crosses as a double, so large integers lose precision: 9007199254740993
      // arrives as 9007199254740992.
      lua_pushnumber(L, pValue.ToDouble());
      return;
    case Kind::String:
      Push(L, *pValue.GetIf<std::string>());
      return;
    case Kind::Enum:
      lua_pushnumber(L, static_cast<lua_Number>(pValue.GetIf<library::EnumValue>()->number));
      return;
    case Kind::Dictionary: {
      // Depths 0 to 99 become tables and a container at depth 100 becomes nil, which also ends the
      // recursion for a container that holds itself.
      if (pDepth >= MAX_VALUE_DEPTH || !pValue.AsDictionary()) {
        lua_pushnil(L);
        return;
      }
      lua_newtable(L);
      for (const auto& [key, value] : *pValue.AsDictionary()) {
        Push(L, key);
        PushValue(L, value, pDepth + 1);
        lua_rawset(L, -3);
      }
      return;
    }
    case Kind::StringDictionary: {
      if (!pValue.AsStringDictionary()) {
        lua_pushnil(L);
        return;
      }
      lua_newtable(L);
      for (const auto& [key, value] : *pValue.AsStringDictionary()) {
        Push(L, key);
        Push(L, value);
        lua_rawset(L, -3);
      }
      return;
    }
    case Kind::List: {
      if (pDepth >= MAX_VALUE_DEPTH || !pValue.AsList()) {
        lua_pushnil(L);
        return;
      }
      lua_newtable(L);
      int index = 0;
      for (const auto& item : *pValue.AsList()) {
        // A null item leaves a hole but still uses up its index: the list a, null, c sets the keys
        // 1 and 3, so later items keep their positions.
        PushValue(L, item, pDepth + 1);
        lua_rawseti(L, -2, ++index);
      }
      return;
    }
    default:
      Push(L, pValue.ToDisplayString());
      return;
  }
}

UserBox* ToUserBox(lua_State* L, int pIndex) {
  return static_cast<UserBox*>(luaL_testudata(L, pIndex, USER_BOX_META));
}

// The box is built before the metatable is set, so __gc cannot run the destructor over raw memory.
// It shares ownership of the object but holds pType as a bare pointer, so the type must outlive
// every box made with it.
void PushUserBox(lua_State* L, std::shared_ptr<void> pObject, const LuaInterpreter::UserType* pType) {
  void* memory = lua_newuserdata(L, sizeof(UserBox));
  new (memory) UserBox{std::move(pObject), pType};
  luaL_setmetatable(L, USER_BOX_META);
}

int UserGc(lua_State* L) {
  UserBox* box = ToUserBox(L, 1);
  if (box != nullptr) box->~UserBox();
  return 0;
}

// A member bound to its object: obj.M(...) and obj:M(...) both call it.
int UserMemberCall(lua_State* L) {
  UserBox* box = ToUserBox(L, lua_upvalueindex(1));
  const auto* entry = static_cast<const LuaInterpreter::UserType::Entry*>(lua_touserdata(L, lua_upvalueindex(2)));
  // Tells the two call forms apart by the first argument: obj:M(7) passes obj itself, so the
  // arguments begin at 2, while for obj.M(7) they begin at 1. It follows that obj.M(obj) is read
  // as the colon form.
  const int first = lua_rawequal(L, 1, lua_upvalueindex(1)) ? 2 : 1;
  std::shared_ptr<void> keep = box->object;
  return LuaInterpreter::Guard(L, [&](lua_State* pState) { return entry->body(pState, keep.get(), first); });
}

int UserIndex(lua_State* L) {
  UserBox* box = ToUserBox(L, 1);
  if (box == nullptr || box->type == nullptr || lua_type(L, 2) != LUA_TSTRING) {
    lua_pushnil(L);
    return 1;
  }
  const LuaInterpreter::UserType::Entry* entry = box->type->Find(lua_tostring(L, 2));
  if (entry == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  if (entry->isProperty) {
    std::shared_ptr<void> keep = box->object;
    return LuaInterpreter::Guard(L, [&](lua_State* pState) { return entry->body(pState, keep.get(), 3); });
  }
  // The closure carries the object and a bare pointer to the entry, so a script can store obj.M
  // and call it later. The entry must not move or be destroyed in between.
  lua_pushvalue(L, 1);
  lua_pushlightuserdata(L, const_cast<LuaInterpreter::UserType::Entry*>(entry));
  lua_pushcclosure(L, &UserMemberCall, 2);
  return 1;
}

int TailCallContinuation(lua_State*) { return 1; }

}  // namespace detail

// --- LuaInterpreter -----------------------------------------------------------------------------

LuaInterpreter::LuaInterpreter(ModuleLoader pModuleLoader, LuaLimits pLimits)
    : moduleLoader(std::move(pModuleLoader)), limits(pLimits) {}

std::shared_ptr<LuaInterpreter> LuaInterpreter::Create(ModuleLoader pModuleLoader) {
  return Create(std::move(pModuleLoader), DefaultLimits());
}

std::shared_ptr<LuaInterpreter> LuaInterpreter::Create(ModuleLoader pModuleLoader, LuaLimits pLimits) {
  std::shared_ptr<LuaInterpreter> interpreter(new LuaInterpreter(std::move(pModuleLoader), pLimits));
  // The allocator's user data is the interpreter itself, and the budget functions get it back
  // through lua_getallocf. The object must therefore keep its address and exist until the state is
  // closed.
  interpreter->state = lua_newstate(&LuaInterpreter::Allocate, interpreter.get());
  if (interpreter->state == nullptr) throw std::bad_alloc();
  lua_atpanic(interpreter->state, &Panic);
  interpreter->OpenSandbox();
  return interpreter;
}

// Create copies the defaults, so a change here reaches interpreters made afterwards and not those
// that already exist.
void LuaInterpreter::SetDefaultLimits(const LuaLimits& pLimits) { DefaultLimitsSlot() = pLimits; }

LuaLimits LuaInterpreter::DefaultLimits() { return DefaultLimitsSlot(); }

void* LuaInterpreter::Allocate(void* pUserData, void* pBlock, size_t pOldSize, size_t pNewSize) {
  auto* self = static_cast<LuaInterpreter*>(pUserData);
  // Without a block the old size names the kind of object, not a size.
  const uint64_t oldSize = pBlock != nullptr ? pOldSize : 0;
  if (pNewSize == 0) {
    std::free(pBlock);
    self->memoryInUse -= oldSize;
    return nullptr;
  }
  // Only growth can be refused (Lua relies on shrinking never failing), and only while Lua
  // code runs: a refusal there is a script error, outside a call it would end the process.
  const uint64_t limit = self->limits.memoryLimitBytes;
  // The test is on the total after the change: with a limit of 1000, 900 in use and a block
  // growing from 100 to 250, the total would be 1050 and the growth is refused.
  if (pNewSize > oldSize && limit != 0 && self->runDepth > 0 && self->memoryInUse - oldSize + pNewSize > limit) {
    self->memoryRefused = true;
    return nullptr;
  }
  void* block = std::realloc(pBlock, pNewSize);
  if (block == nullptr) return nullptr;
  self->memoryInUse = self->memoryInUse - oldSize + pNewSize;
  if (self->runDepth > 0) self->peakMemory = std::max(self->peakMemory, self->memoryInUse);
  return block;
}

void LuaInterpreter::CountHook(lua_State* L, lua_Debug*) {
  void* userData = nullptr;
  lua_getallocf(L, &userData);
  auto* self = static_cast<LuaInterpreter*>(userData);
  // Never outside a run: an error there would not be caught.
  if (self->runDepth == 0) return;
  if (!self->budgetExhausted) {
    // Each call stands for as many instructions as the hook's interval, so usage grows in steps
    // and a script can run a little past the budget before this notices.
    self->instructionsUsed += static_cast<uint64_t>(lua_gethookcount(L));
    if (self->instructionsUsed <= self->limits.instructionBudget) {
      // A routine made during an exhausted run still counts one by one.
      if (lua_gethookcount(L) != INSTRUCTION_STEP) self->ArmHook(L);
      return;
    }
    self->budgetExhausted = true;
  }
  self->RaiseBudgetSpent(L);
}

// Charges work that the instruction hook does not count. With a budget of 1000, 900 used and a
// charge of 200, the sum of 1100 is over and the error is raised either way, but the count stays
// at 900 with pBeforeWork and becomes 1100 without it. A budget of 0 means no limit.
void LuaInterpreter::ChargeSteps(lua_State* L, uint64_t pSteps, bool pBeforeWork) {
  void* userData = nullptr;
  lua_getallocf(L, &userData);
  auto* self = static_cast<LuaInterpreter*>(userData);
  if (self->runDepth == 0 || self->limits.instructionBudget == 0) return;
  if (!self->budgetExhausted) {
    const uint64_t used = self->instructionsUsed + pSteps;
    if (used <= self->limits.instructionBudget) {
      self->instructionsUsed = used;
      return;
    }
    // Work refused before it runs is not counted.
    if (!pBeforeWork) self->instructionsUsed = used;
    self->budgetExhausted = true;
  }
  self->RaiseBudgetSpent(L);
}

void LuaInterpreter::RaiseBudgetSpent(lua_State* L) {
  // From now on every instruction of this routine fails, and every other routine of the run
  // fails at its next count.
  ArmHook(L);
  const std::string message = fmt::format("the script ran past its budget of {} instructions", limits.instructionBudget);
  luaL_error(L, "%s", message.c_str());
  std::terminate();  // luaL_error does not return
}

int LuaInterpreter::BudgetSpent(lua_State* L) {
  void* userData = nullptr;
  lua_getallocf(L, &userData);
  lua_pushboolean(L, static_cast<LuaInterpreter*>(userData)->budgetExhausted ? 1 : 0);
  return 1;
}

// Each routine has a hook of its own, so this is called for the main state and also for a thread
// entered from C++. Once the budget is spent the interval drops to a single instruction.
void LuaInterpreter::ArmHook(lua_State* L) const {
  if (limits.instructionBudget == 0) return;
  lua_sethook(L, &LuaInterpreter::CountHook, LUA_MASKCOUNT, budgetExhausted ? 1 : INSTRUCTION_STEP);
}

LuaInterpreter::RunScope::RunScope(LuaInterpreter& pInterpreter, lua_State* pThread) : interpreter(pInterpreter) {
  // Only the outermost run resets the counters. A host function that calls back into Lua enters at
  // depth 1 or more and draws on the same budget, so nesting gives a script no extra instructions.
  if (interpreter.runDepth++ == 0) {
    interpreter.instructionsUsed = 0;
    interpreter.budgetExhausted = false;
    interpreter.memoryRefused = false;
    interpreter.ArmHook(interpreter.state);
  }
  if (pThread != interpreter.state) interpreter.ArmHook(pThread);
}

LuaInterpreter::RunScope::~RunScope() {
  if (--interpreter.runDepth == 0 && interpreter.statisticsEnabled) {
    ++interpreter.statistics.runs;
    interpreter.statistics.instructions += interpreter.instructionsUsed;
  }
}

// Call it while the RunScope is still alive: runDepth 1 marks the outermost run, and testing for
// it keeps one stop from being logged again at each nested level. The Lua text is copied, so the
// caller may pop it afterwards.
std::string LuaInterpreter::FailureMessage(int pStatus, const char* pLuaMessage) {
  std::string message = pLuaMessage ? pLuaMessage : "error object is not a string";
  if (pStatus == LUA_ERRMEM) {
    message = memoryRefused ? fmt::format("not enough memory: the script went past its limit of {} bytes",
                                          limits.memoryLimitBytes)
                            : "not enough memory";
  }
  if (runDepth == 1 && budgetExhausted) {
    Debug::LogError(LOG_FILTER, fmt::format("A script was stopped: it ran past its budget of {} instructions.",
                                            limits.instructionBudget));
  } else if (runDepth == 1 && pStatus == LUA_ERRMEM && memoryRefused) {
    Debug::LogError(LOG_FILTER, fmt::format("A script was stopped: it went past its memory limit of {} bytes.",
                                            limits.memoryLimitBytes));
  }
  return message;
}

LuaInterpreter::~LuaInterpreter() { Close(); }

// state is cleared before lua_close because closing runs __gc, which destroys host functions with
// their captures. A LuaRef among those captures then finds the interpreter closed and leaves the
// registry alone. A second call returns at once.
void LuaInterpreter::Close() {
  if (state == nullptr) return;
  lua_State* closing = state;
  state = nullptr;
  lua_close(closing);
}

void LuaInterpreter::SetPrintHandler(PrintHandler pHandler) { PrintHandlerSlot() = std::move(pHandler); }

void LuaInterpreter::RequireOpen() const {
  if (state == nullptr) throw std::logic_error("The Lua interpreter is closed.");
}

LuaInterpreter* LuaInterpreter::FromState(lua_State* L) {
  lua_rawgetp(L, LUA_REGISTRYINDEX, &INTERPRETER_KEY);
  auto* interpreter = static_cast<LuaInterpreter*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return interpreter;
}

// The order matters: libraries first, then the replaced and removed globals, then the metatables
// that the boxes look up by name. The sandbox chunk comes last, because it stores the load,
// setmetatable, collectgarbage and xpcall it finds as locals and puts wrappers in their place.
void LuaInterpreter::OpenSandbox() {
  lua_State* L = state;
  lua_pushlightuserdata(L, this);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &INTERPRETER_KEY);
  lua_newtable(L);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &LOADED_KEY);

  const luaL_Reg libraries[] = {{"_G", luaopen_base},          {LUA_COLIBNAME, luaopen_coroutine},
                                {LUA_STRLIBNAME, luaopen_string}, {LUA_TABLIBNAME, luaopen_table},
                                {LUA_MATHLIBNAME, luaopen_math},  {LUA_BITLIBNAME, luaopen_bit32}};
  for (const luaL_Reg& library : libraries) {
    luaL_requiref(L, library.name, library.func, 1);
    lua_pop(L, 1);
  }
  // The string functions whose work the instruction count would not see.
  lua_getglobal(L, LUA_STRLIBNAME);
  LuaStringLibrary::Install(L, -1);
  lua_pop(L, 1);
  // The loaded-modules table of the standard libraries lives in the registry only.
  lua_pushnil(L);
  lua_setfield(L, LUA_REGISTRYINDEX, "_LOADED");

  // dofile and loadfile read files directly, which would go past both moduleLoader and the
  // text-only mode.
  lua_pushnil(L);
  lua_setglobal(L, "dofile");
  lua_pushnil(L);
  lua_setglobal(L, "loadfile");
  lua_pushcfunction(L, &LuaInterpreter::Print);
  lua_setglobal(L, "print");
  lua_pushcfunction(L, &LuaInterpreter::Require);
  lua_setglobal(L, "require");

  luaL_newmetatable(L, HOST_FUNCTION_META);
  lua_pushcfunction(L, &HostFunctionGc);
  lua_setfield(L, -2, "__gc");
  lua_pop(L, 1);
  luaL_newmetatable(L, USER_BOX_META);
  lua_pushcfunction(L, &detail::UserGc);
  lua_setfield(L, -2, "__gc");
  lua_pushcfunction(L, &detail::UserIndex);
  lua_setfield(L, -2, "__index");
  // With __metatable set to false, getmetatable returns false and setmetatable fails on a user
  // box, so a script cannot get hold of its __gc through them.
  lua_pushboolean(L, 0);
  lua_setfield(L, -2, "__metatable");
  lua_pop(L, 1);

  const bool loaded = luaL_loadbufferx(L, SANDBOX_SOURCE, std::strlen(SANDBOX_SOURCE), "=sandbox", "t") == LUA_OK;
  if (loaded) lua_pushcfunction(L, &LuaInterpreter::BudgetSpent);
  if (!loaded || lua_pcall(L, 1, 0, 0) != LUA_OK) {
    std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "sandbox";
    throw std::logic_error("The Lua sandbox could not be set up: " + message);
  }
}

int LuaInterpreter::Print(lua_State* L) {
  const PrintHandler& handler = PrintHandlerSlot();
  if (!handler) return 0;
  std::string line;
  const int count = lua_gettop(L);
  for (int i = 1; i <= count; ++i) {
    if (i > 1) line += '\t';
    size_t length = 0;
    const char* text = luaL_tolstring(L, i, &length);
    line.append(text, length);
    lua_pop(L, 1);
  }
  return Guard(L, [&](lua_State*) {
    handler(line);
    return 0;
  });
}

// Fetches, compiles and runs a module on first use and returns the cached value afterwards. The
// cache is written after the chunk has ended, so a module that fails leaves nothing in it and the
// next require tries again.
int LuaInterpreter::Require(lua_State* L) {
  const std::string name = luaL_checkstring(L, 1);
  lua_rawgetp(L, LUA_REGISTRYINDEX, &LOADED_KEY);
  const int loaded = lua_gettop(L);
  lua_getfield(L, loaded, name.c_str());
  if (!lua_isnil(L, -1)) return 1;
  lua_pop(L, 1);
  LuaInterpreter* self = FromState(L);
  std::optional<std::string> text;
  Guard(L, [&](lua_State*) {
    if (self->moduleLoader) text = self->moduleLoader(name);
    return 0;
  });
  if (!text) return luaL_error(L, "module '%s' not found", name.c_str());
  const std::string chunkName = "@" + name;
  if (luaL_loadbufferx(L, text->data(), text->size(), chunkName.c_str(), "t") != LUA_OK) return lua_error(L);
  lua_pushstring(L, name.c_str());
  lua_call(L, 1, 1);
  // A module that returns nothing is stored as true. A stored nil could not be told from a module
  // not yet loaded, and the chunk would run again.
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    lua_pushboolean(L, 1);
  }
  lua_pushvalue(L, -1);
  lua_setfield(L, loaded, name.c_str());
  return 1;
}

// Runs C++ code called from Lua and keeps its standard exceptions from crossing Lua frames. The
// exception is saved in the catch block, and the Lua error is raised after that block has ended.
int LuaInterpreter::Guard(lua_State* L, const HostFunction& pBody) {
  std::exception_ptr failure;
  try {
    return pBody(L);
  } catch (const std::exception&) {
    // Lua's own errors and yields are not std::exception and pass on untouched.
    failure = std::current_exception();
  }
  FromState(L)->RaiseHostException(L, failure);
}

void LuaInterpreter::RaiseHostException(lua_State* L, std::exception_ptr pError) {
  // The first exception wins: one raised while another is still pending does not replace it, so
  // the C++ caller gets the earliest cause.
  if (!pendingHostException) pendingHostException = std::move(pError);
  lua_pushstring(L, HOST_EXCEPTION_MESSAGE);
  lua_error(L);
  std::terminate();  // lua_error does not return
}

void LuaInterpreter::RethrowPendingHostException() {
  if (!pendingHostException) return;
  std::exception_ptr error = std::exchange(pendingHostException, nullptr);
  std::rethrow_exception(error);
}

LuaRef LuaInterpreter::Globals() {
  RequireOpen();
  lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  return LuaRef::PopFrom(shared_from_this(), state);
}

LuaRef LuaInterpreter::NewTable() {
  RequireOpen();
  lua_newtable(state);
  return LuaRef::PopFrom(shared_from_this(), state);
}

// Compiles without running, and the text-only mode refuses precompiled chunks. The message is
// copied before the pop, since Lua may collect the string once it is off the stack.
LuaRef LuaInterpreter::Load(const std::string& pChunkName, std::string_view pText) {
  RequireOpen();
  const int status = luaL_loadbufferx(state, pText.data(), pText.size(), pChunkName.c_str(), "t");
  if (status != LUA_OK) {
    std::string message = lua_tostring(state, -1) ? lua_tostring(state, -1) : "syntax error";
    lua_pop(state, 1);
    throw LuaSyntaxError(message);
  }
  return LuaRef::PopFrom(shared_from_this(), state);
}

LuaRef LuaInterpreter::DoString(std::string_view pText, const std::string& pChunkName) {
  return Call(Load(pChunkName, pText));
}

// Expects the function and its arguments on the main stack and leaves one result there. A pending
// host exception is thrown in place of LuaScriptError, so the C++ caller gets the exception as it
// was first thrown and not the generic text.
void LuaInterpreter::PCallPushed(int pArgumentCount) {
  lua_State* L = state;
  RunScope run(*this, L);
  const int status = lua_pcall(L, pArgumentCount, 1, 0);
  if (status != LUA_OK) {
    std::string message = FailureMessage(status, lua_tostring(L, -1));
    lua_pop(L, 1);
    RethrowPendingHostException();
    throw LuaScriptError(message);
  }
  // A script can catch the host failure with pcall and end normally; the exception still reaches
  // the C++ caller. The result is popped first, so the stack is level again when it is thrown.
  if (pendingHostException) {
    lua_pop(L, 1);
    RethrowPendingHostException();
  }
}

LuaRef LuaInterpreter::CallPushed(int pArgumentCount) {
  std::shared_ptr<LuaInterpreter> keep = shared_from_this();
  PCallPushed(pArgumentCount);
  return LuaRef::PopFrom(keep, state);
}

LuaRef LuaInterpreter::NewThread(const LuaRef& pFunction) {
  RequireOpen();
  lua_State* thread = lua_newthread(state);
  pFunction.Push(thread);
  return LuaRef::PopFrom(shared_from_this(), state);
}

bool LuaInterpreter::IsThreadDead(const LuaRef& pThread) const {
  lua_State* thread = pThread.AsThread();
  if (thread == nullptr) return true;
  const int status = lua_status(thread);
  if (status == LUA_YIELD) return false;
  if (status != LUA_OK) return true;
  // Not started yet (its function is on the stack) or ended (empty stack).
  return lua_gettop(thread) == 0;
}

LuaInterpreter::ResumeResult LuaInterpreter::Resume(const LuaRef& pThread, const std::vector<LuaRef>& pArguments) {
  RequireOpen();
  std::shared_ptr<LuaInterpreter> keep = shared_from_this();
  ResumeResult result;
  lua_State* thread = pThread.AsThread();
  if (thread == nullptr || IsThreadDead(pThread)) {
    result.status = ResumeStatus::Error;
    result.message = "cannot resume dead coroutine";
    return result;
  }
  // Clears the values of the last yield, which the previous Resume left in place, so the new
  // arguments are the only values on the routine's stack when it goes on.
  if (lua_status(thread) == LUA_YIELD) lua_settop(thread, 0);
  // Keep the routine referenced while it runs.
  LuaRef hold = pThread;
  for (const LuaRef& argument : pArguments) argument.Push(thread);
  int status = LUA_OK;
  {
    RunScope run(*this, thread);
    status = lua_resume(thread, state, static_cast<int>(pArguments.size()));
    if (status != LUA_OK && status != LUA_YIELD && state != nullptr) {
      result.message = FailureMessage(status, lua_tostring(thread, -1));
    }
  }
  if (state == nullptr) {
    // The interpreter was closed from inside the routine.
    RethrowPendingHostException();
    return result;
  }
  if (status == LUA_OK || status == LUA_YIELD) {
    result.status = status == LUA_OK ? ResumeStatus::Finished : ResumeStatus::Yielded;
    // Just the first yielded or returned value is handed back: a yield of 1 and 2 gives 1. It is
    // copied to the top because PopFrom takes its value from there.
    const int count = lua_gettop(thread);
    if (count > 0) {
      lua_pushvalue(thread, 1);
      result.value = LuaRef::PopFrom(keep, thread);
    }
    // An empty stack is how IsThreadDead recognises an ended routine, whose status is LUA_OK just
    // like that of one not yet started.
    if (status == LUA_OK) lua_settop(thread, 0);
  } else {
    result.status = ResumeStatus::Error;
  }
  RethrowPendingHostException();
  return result;
}

// The function object is moved into a userdata that the closure holds as upvalue 1, where
// HostFunctionTrampoline finds it. Once the closure is collected the box can be too, and its __gc
// then destroys the captures.
LuaRef LuaInterpreter::MakeHostFunction(HostFunction pFunction) {
  RequireOpen();
  void* memory = lua_newuserdata(state, sizeof(HostFunction));
  new (memory) HostFunction(std::move(pFunction));
  luaL_setmetatable(state, HOST_FUNCTION_META);
  lua_pushcclosure(state, &HostFunctionTrampoline, 1);
  return LuaRef::PopFrom(shared_from_this(), state);
}

}  // namespace vyk::lua
