// The shared logic calls of the client (SharedScriptingManager::EvaluateCondition and
// CalculatePower: context table, record tables, one Lua call, the result read back) against the
// same Lua functions called through the bare Lua C API with the same tables built by hand.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/bundles/AshveldAssetManager.h"
#include "assets/bundles/AshveldScriptAssetManager.h"
#include "platform/engine/Engine.h"
#include "scripting/shared/SharedScriptingManager.h"

namespace {

using namespace vyk::quillon;

// One module table; the two functions read the keys our contract hands them.
const char* const SHARED_SCRIPT = R"lua(
return {
  ConditionSystem = { evaluate = function(name, context)
    return name == "level5" and context.Random ~= nil and context.flag == nil
  end },
  PowerCalculator = { GetPlayerArmiesPower = function(context)
    local total = 0
    for _, army in ipairs(context.PlayerArmies) do
      for _, m in ipairs(army.mercenaries) do total = total + m.troopCount + 10 * m.mercenary.level end
    end
    return total
  end },
}
)lua";

// The test data for both power benchmarks, so the host call and the bare Lua call work on equal
// armies.
std::vector<SimPlayerArmy> Armies() {
  SimPlayerArmy army;
  army.playerId = 7;
  for (int i = 0; i < 5; ++i) {
    SimMercenary mercenary;
    mercenary.mercenaryId = i + 1;
    mercenary.level = 3;
    mercenary.unit = SimUnit{5, 100 + i};
    mercenary.skills = {{1, 2}, {2, 1}};
    // One filled and one empty slot, so the conversion also meets a slot without gear.
    mercenary.gearSlots = {SimMercenaryGear{10, 1}, std::nullopt};
    army.mercenaries.push_back(mercenary);
  }
  army.boosts = {{1, 5, 0.1f}};
  return {army};
}

// Writes the script to a temporary folder and loads it through the asset managers; the destructor
// disposes of the manager before deleting the folder. The engine is declared first, so it exists
// before the manager and is destroyed after it.
class Loaded {
 public:
  Loaded() {
    // The process id keeps benchmark processes running at the same time out of each other's
    // folder.
    folder = std::filesystem::temp_directory_path() / ("vyk-shared-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "lua_scripts");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader reads it.
    std::ofstream(folder / "lua_scripts" / "shared.lua") << SHARED_SCRIPT;
    AshveldAssetManager::Options options;
    options.bundleFolder = folder.string();
    auto scripts = std::make_shared<AshveldScriptAssetManager>(std::make_shared<AshveldAssetManager>(options));
    manager = std::make_shared<SharedScriptingManager>();
    manager->Init(scripts);
    vyk::engine::Routine job = manager->InitializeManager();
    // No frame loop runs here, so the loading routine is stepped by hand until it reports its end.
    while (job.Step()) {
    }
    if (!manager->IsLoaded()) throw std::runtime_error("the shared script did not load");
  }
  ~Loaded() {
    manager->Dispose();
    std::filesystem::remove_all(folder);
  }
  vyk::engine::Engine engine;
  std::filesystem::path folder;
  std::shared_ptr<SharedScriptingManager> manager;
};

// The reference: a plain state with the same module table, four stand-ins for the host objects.
class Bare {
 public:
  Bare() : L(luaL_newstate()) {
    luaL_openlibs(L);
    // The first call compiles the chunk; the second runs it and leaves the module table it returns
    // on the stack.
    if (luaL_loadstring(L, SHARED_SCRIPT) != LUA_OK || lua_pcall(L, 0, 1, 0) != LUA_OK) {
      throw std::runtime_error("the shared script did not load");
    }
    // Pops the table into the registry, which keeps it from being collected and leaves the stack
    // empty.
    modules = luaL_ref(L, LUA_REGISTRYINDEX);
    // Empty tables are enough, since the script just checks that Random is not nil.
    for (int& host : hosts) {
      lua_newtable(L);
      host = luaL_ref(L, LUA_REGISTRYINDEX);
    }
  }
  ~Bare() { lua_close(L); }
  // Leaves just the function on the stack. The stack grows to modules, module, function; the
  // replace moves the function into the lowest of the three slots, and the pop drops the module.
  void PushFunction(const char* pModule, const char* pFunction) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, modules);
    lua_getfield(L, -1, pModule);
    lua_getfield(L, -1, pFunction);
    lua_replace(L, -3);
    lua_pop(L, 1);
  }
  // Leaves the context table on top, ready to be an argument or to take more fields. No flag is
  // set, so evaluate returns true for "level5".
  void PushDefaultContext() {
    lua_newtable(L);
    const char* names[] = {"GameData", "PlayerData", "Random", "Probability"};
    for (int i = 0; i < 4; ++i) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, hosts[i]);
      lua_setfield(L, -2, names[i]);
    }
  }
  lua_State* L;
  int modules = LUA_NOREF;
  int hosts[4] = {};
};

// Expects the target table on top. The pushed number moves it to -2, and setting the field pops
// the number, so the stack ends as it began.
void SetNumber(lua_State* L, const char* pKey, double pValue) {
  lua_pushnumber(L, pValue);
  lua_setfield(L, -2, pKey);
}

// Pushes one table, the list of armies. Each nested table is filled while on top and then stored
// into the one below it, so the order of pushes and stores must stay matched.
void PushArmies(lua_State* L, const std::vector<SimPlayerArmy>& pArmies) {
  lua_newtable(L);
  int armyIndex = 0;
  for (const auto& army : pArmies) {
    lua_newtable(L);
    SetNumber(L, "playerId", static_cast<double>(army.playerId));
    lua_newtable(L);
    int index = 0;
    for (const auto& m : army.mercenaries) {
      lua_newtable(L);
      SetNumber(L, "troopType", m.unit.unitId);
      // The script adds this count and ten times the level: an amount of 100 at level 3 gives 100
      // + 30 = 130.
      SetNumber(L, "troopCount", static_cast<double>(m.unit.amount));
      SetNumber(L, "casualties", 0);
      SetNumber(L, "slot", m.position);
      lua_newtable(L);
      SetNumber(L, "id", m.mercenaryId);
      SetNumber(L, "level", m.level);
      SetNumber(L, "xp", static_cast<double>(m.exp));
      SetNumber(L, "assignment", m.assignment);
      lua_newtable(L);
      for (const auto& s : m.skills) {
        lua_pushnumber(L, s.level);
        // Keyed by skill id with the level as value, so this is a map and not a list; gear below
        // has the same shape.
        lua_rawseti(L, -2, s.skillId);
      }
      lua_setfield(L, -2, "skills");
      lua_newtable(L);
      for (const auto& g : m.gearSlots) {
        // An empty slot has no id to use as a key, so it leaves no entry.
        if (!g) continue;
        lua_pushnumber(L, g->level);
        lua_rawseti(L, -2, g->gearId);
      }
      lua_setfield(L, -2, "gear");
      lua_setfield(L, -2, "mercenary");
      // Incrementing first makes the list start at 1, as the script's ipairs requires.
      lua_rawseti(L, -2, ++index);
    }
    lua_setfield(L, -2, "mercenaries");
    lua_newtable(L);
    // Boosts are a separate list, so numbering starts over.
    index = 0;
    for (const auto& b : army.boosts) {
      lua_newtable(L);
      SetNumber(L, "id", b.id);
      SetNumber(L, "additive", static_cast<double>(b.additive));
      SetNumber(L, "percent", b.percent);
      lua_rawseti(L, -2, ++index);
    }
    lua_setfield(L, -2, "boosts");
    SetNumber(L, "startingDamagedVehicles", static_cast<double>(army.startingDamagedVehicles));
    lua_rawseti(L, -2, ++armyIndex);
  }
}

void BM_EvaluateCondition(benchmark::State& state) {
  Loaded loaded;
  for (auto _ : state) benchmark::DoNotOptimize(loaded.manager->EvaluateCondition("level5"));
}
BENCHMARK(BM_EvaluateCondition);

void BM_EvaluateConditionBareLua(benchmark::State& state) {
  Bare bare;
  lua_State* L = bare.L;
  for (auto _ : state) {
    // The function goes first, then its arguments in order; the call removes all three and leaves
    // one value.
    bare.PushFunction("ConditionSystem", "evaluate");
    lua_pushstring(L, "level5");
    bare.PushDefaultContext();
    if (lua_pcall(L, 2, 1, 0) != LUA_OK) state.SkipWithError("script error");
    const bool result = lua_toboolean(L, -1) != 0 || (lua_type(L, -1) == LUA_TNUMBER && lua_tonumber(L, -1) != 0);
    // A failed call leaves an error message in the result's place, so one pop balances the stack
    // either way.
    lua_pop(L, 1);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_EvaluateConditionBareLua);

void BM_CalculatePower(benchmark::State& state) {
  Loaded loaded;
  const auto armies = Armies();
  for (auto _ : state) benchmark::DoNotOptimize(loaded.manager->CalculatePower(armies));
}
BENCHMARK(BM_CalculatePower);

void BM_CalculatePowerBareLua(benchmark::State& state) {
  Bare bare;
  lua_State* L = bare.L;
  const auto armies = Armies();
  for (auto _ : state) {
    bare.PushFunction("PowerCalculator", "GetPlayerArmiesPower");
    bare.PushDefaultContext();
    // The armies are converted again in each iteration, so the timing covers building the tables
    // as well as the call.
    PushArmies(L, armies);
    // Stores the list in the context just below it, leaving the context as the single argument.
    lua_setfield(L, -2, "PlayerArmies");
    if (lua_pcall(L, 1, 1, 0) != LUA_OK) state.SkipWithError("script error");
    const double power = lua_tonumber(L, -1);
    lua_pop(L, 1);
    benchmark::DoNotOptimize(power);
  }
}
BENCHMARK(BM_CalculatePowerBareLua);

}  // namespace
