#pragma once
// The records the shared logic calls exchange with the combat subsystem, in the least form the
// calls need: the simulated mercenary and army (what the table contract reads and writes), the
// combat report and the record that keeps the latest one.
//
// The combat subsystem sits above the scripting bridge: it builds its full report by registering
// a factory (SimCombatReport::SetFactory); until one is registered the bridge builds a minimal
// report that keeps the combat module's result as a model-view value and the start-time text.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/TypeName.h"
#include "core/Value.h"
#include "data/BoostableNumber.h"
#include "scripting/lua/LuaInterpreter.h"

namespace vyk::quillon {

struct SimUnit {
  int32_t unitId = 0;
  int64_t amount = 0;

  friend bool operator==(const SimUnit&, const SimUnit&) = default;
};

struct SimMercenarySkill {
  int32_t skillId = 0;
  int32_t level = 0;

  friend bool operator==(const SimMercenarySkill&, const SimMercenarySkill&) = default;
};

struct SimMercenaryGear {
  int32_t gearId = 0;
  int32_t level = 0;

  friend bool operator==(const SimMercenaryGear&, const SimMercenaryGear&) = default;
};

struct SimMercenary {
  int32_t mercenaryId = 0;  // the mercenary definition's Id
  int32_t level = 0;
  int64_t exp = 0;
  int32_t assignment = 0;
  int32_t position = 0;
  int64_t maxTroopOverride = 0;
  int64_t uniqueId = -1;
  SimUnit unit;
  std::vector<SimMercenarySkill> skills;
  std::vector<std::optional<SimMercenaryGear>> gearSlots;  // an empty slot holds none

  friend bool operator==(const SimMercenary&, const SimMercenary&) = default;
};

struct SimPlayerArmy {
  int64_t playerId = 0;
  std::vector<SimMercenary> mercenaries;
  std::vector<data::Boost> boosts;
  int64_t startingDamagedVehicles = 0;
};

// A combat report built from the combat module's result table.
class SimCombatReport {
 public:
  // What the report is built from besides the Lua result.
  struct Inputs {
    std::string startTimeText;
    bool withTelemetry = false;
  };
  using Factory = std::function<std::shared_ptr<SimCombatReport>(const lua::LuaRef& pLuaReport, const Inputs& pInputs)>;

  SimCombatReport(library::Value pResult, Inputs pInputs) : result(std::move(pResult)), inputs(std::move(pInputs)) {}
  virtual ~SimCombatReport() = default;

  // The combat module's result as a model-view value (ScriptingUtil::ToModelViewFormat).
  const library::Value& Result() const { return result; }
  const std::string& StartTimeText() const { return inputs.startTimeText; }
  bool WithTelemetry() const { return inputs.withTelemetry; }

  // The factory of the combat subsystem; empty restores the minimal report.
  static void SetFactory(Factory pFactory);
  static std::shared_ptr<SimCombatReport> Create(const lua::LuaRef& pLuaReport, const Inputs& pInputs);

 private:
  static Factory& FactorySlot();
  library::Value result;
  Inputs inputs;
};

// The shared-data record of the latest combat report of the shared logic.
struct CombatSimSharedData {
  std::shared_ptr<SimCombatReport> combatReport;
  void RefreshCombatReport(std::shared_ptr<SimCombatReport> pReport) { combatReport = std::move(pReport); }
};

VYK_TYPE_NAME(CombatSimSharedData, "VYK.Quillon.CombatSimSharedData")

}  // namespace vyk::quillon
