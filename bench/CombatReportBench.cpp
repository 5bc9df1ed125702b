// The combat report built from a result table of 5,000 log events (CombatReport: every event
// read into a CombatLog with its source and target mercenaries) against a plain walk reading the
// same keys of the same table through the bare Lua C API.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <memory>
#include <string>

#include "combat/report/CombatReport.h"
#include "scripting/lua/LuaInterpreter.h"
#include "tests/app/NullGameData.h"

namespace {

using namespace vyk::quillon;

constexpr int EVENTS = 5000;

const char* const RESULT = R"lua(
local function merc(unique) return { troopType = 1, troopCount = 40, uniqueId = unique, mercenary = { id = 5, level = 3, xp = 0 } } end
local log = {}
for i = 1, 5000 do
  log[i] = { logType = (i % 7 == 0) and "Round" or "Attack", value = i * 1.5, team = 1 + i % 2,
             source = merc(i % 10), target = merc(i % 10 + 10) }
end
return { victor = 1, seed = 9, log = log }
)lua";

std::shared_ptr<vyk::lua::LuaInterpreter> MakeScript(vyk::lua::LuaRef& pResult) {
  auto script = vyk::lua::LuaInterpreter::Create();
  pResult = script->DoString(RESULT);
  return script;
}

void BM_CombatReportFromResult(benchmark::State& state) {
  vyk::lua::LuaRef result;
  auto script = MakeScript(result);
  CombatReport::Services services;
  services.gameData = std::make_shared<testing::NullGameData>();
  for (auto _ : state) {
    CombatReport report(result, {}, services, {});
    if (report.logs.size() != static_cast<size_t>(EVENTS)) state.SkipWithError("events lost");
    benchmark::DoNotOptimize(report.logs.data());
  }
}
BENCHMARK(BM_CombatReportFromResult)->Unit(benchmark::kMillisecond);

// The reference: the same keys of every entry and of its two mercenary tables, read by hand.
double ReadMercenary(lua_State* L, int pIndex) {
  double sum = 0;
  for (const char* key : {"troopType", "troopCount", "uniqueId", "slot", "maxTroopOverride"}) {
    lua_getfield(L, pIndex, key);
    sum += lua_tonumber(L, -1);
    lua_pop(L, 1);
  }
  lua_getfield(L, pIndex, "mercenary");
  for (const char* key : {"id", "level", "xp", "assignment"}) {
    lua_getfield(L, -1, key);
    sum += lua_tonumber(L, -1);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return sum;
}

void BM_PlainLuaWalk(benchmark::State& state) {
  vyk::lua::LuaRef result;
  auto script = MakeScript(result);
  lua_State* L = script->State();
  for (auto _ : state) {
    result.Push(L);
    lua_getfield(L, -1, "log");
    const int entries = static_cast<int>(lua_rawlen(L, -1));
    double sum = 0;
    for (int i = 1; i <= entries; ++i) {
      lua_rawgeti(L, -1, i);
      for (const char* key : {"logType", "subType", "eventName"}) {
        lua_getfield(L, -1, key);
        if (lua_type(L, -1) == LUA_TSTRING) sum += static_cast<double>(std::string(lua_tostring(L, -1)).size());
        lua_pop(L, 1);
      }
      for (const char* key : {"value", "team"}) {
        lua_getfield(L, -1, key);
        sum += lua_tonumber(L, -1);
        lua_pop(L, 1);
      }
      for (const char* key : {"source", "target"}) {
        lua_getfield(L, -1, key);
        if (lua_istable(L, -1)) sum += ReadMercenary(L, lua_gettop(L));
        lua_pop(L, 1);
      }
      lua_getfield(L, -1, "context");
      lua_pop(L, 1);
      lua_pop(L, 1);
    }
    lua_pop(L, 2);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainLuaWalk)->Unit(benchmark::kMillisecond);

}  // namespace
