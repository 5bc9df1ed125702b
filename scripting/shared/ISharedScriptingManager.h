#pragma once
// ISharedScriptingManager: the typed calls of the shared Lua game logic (combat, power,
// conditions, troop assignment, idle-march rewards, JSON). Each call builds one Lua context table,
// calls one function of one module synchronously and turns the result back into records.
//
// Failures: a module missing from the module table is an error to the caller (except
// EvaluateCondition: false, RequestUnitAssignment: none); a script runtime error during a call
// gives the call's neutral result (false or none: a power is never -1); any other failure (a host
// function's exception) goes on to the caller.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "records/Obtainable.h"
#include "platform/engine/Routine.h"
#include "scripting/lua/LuaInterpreter.h"
#include "scripting/shared/SharedLogicRecords.h"

namespace vyk::quillon {

// A caller's context that writes its keyed values into the condition context table.
class ILuaContextInjector {
 public:
  virtual ~ILuaContextInjector() = default;
  virtual void InjectCurrentContext(const lua::LuaRef& pTable, lua::LuaInterpreter& pScript) = 0;
};

// A module missing from the shared script's module table, or a result of the wrong shape.
class SharedLogicError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ISharedScriptingManager : public IArmyPowerCalculator {
 public:
  using UnitCounts = std::map<int32_t, int64_t>;
  virtual ~ISharedScriptingManager() = default;

  virtual bool EvaluateCondition(const std::string& pCondition, const lua::LuaRef& pContext = {}) = 0;
  virtual bool EvaluateCondition(const std::string& pCondition, ILuaContextInjector& pContext) = 0;
  virtual std::optional<std::vector<SimMercenary>> RequestUnitAssignment(
      const std::optional<std::vector<SimMercenary>>& pChosenMercenaries = std::nullopt,
      const std::optional<UnitCounts>& pAvailableUnits = std::nullopt) = 0;
  virtual void RunTests() = 0;
  virtual engine::Routine ReloadScripts(bool pForceReload = false) = 0;
  virtual std::shared_ptr<SimCombatReport> RunRandomCombat(const library::ValueDictionaryPtr& pCombatContext = nullptr) = 0;
  virtual std::shared_ptr<SimCombatReport> RunCombat(const std::vector<SimPlayerArmy>& pAttackers,
                                                     const std::vector<SimPlayerArmy>& pDefenders, int32_t pRandomSeed) = 0;
  virtual std::shared_ptr<SimCombatReport> RunCombat(const library::ValueDictionary& pContext) = 0;
  virtual std::shared_ptr<SimCombatReport> RunCombat(const std::string& pJsonContext) = 0;
  // RunCombat on the context of a battle fought earlier (a server battle report): the report is
  // built as a re-simulation and raises no objective events.
  virtual std::shared_ptr<SimCombatReport> ResimulateCombat(const library::ValueDictionary& pContext) = 0;
  virtual std::shared_ptr<SimCombatReport> RunPresetCombat(const std::string& pAttackerRef, const std::string& pDefenderRef,
                                                           double pRandomSeed) = 0;
  virtual std::optional<std::string> CreateCombatJSON(const std::vector<SimPlayerArmy>& pAttackers,
                                                      const std::vector<SimPlayerArmy>& pDefenders, int32_t pRandomSeed,
                                                      const library::ValueDictionaryPtr& pOptionalParams = nullptr) = 0;
  std::optional<double> CalculatePower(const std::vector<SimPlayerArmy>& pPlayerArmies) override = 0;
  virtual std::optional<double> CalculatePlayerPower() = 0;
  virtual std::shared_ptr<lua::LuaInterpreter> GetActiveScript() = 0;
  virtual std::optional<std::vector<data::Obtainable>> GetIdleMarchRewards(int64_t pTime) = 0;
};

}  // namespace vyk::quillon
