#pragma once
// The records the shared logic calls exchange with the combat subsystem, in the least form the
// calls need: the simulated mercenary and army (what the table contract reads and writes; they
// live with the game data, data/core/SimMercenary.h, which builds them from the tables), the
// combat report and the record that keeps the latest one, and the bounty mission in the form the
// scripts read it (the combat subsystem's marchless mission gives it, ToScriptRecord).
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
#include "records/BoostableNumber.h"
#include "data/core/SimMercenary.h"
#include "scripting/lua/LuaInterpreter.h"

namespace vyk::quillon {

// A bounty (marchless) mission as the shared scripts read it: the mission's reference, level,
// seed and generator id, and its challenges, each with the reward tree of its definition and its
// objectives (definition's event type, data reference and condition; the scaled target) in order.
struct BountyChallengeRecord {
  struct Objective {
    std::string objectiveType;
    std::string dataReference;
    int64_t scaledTarget = 0;
    std::string condition;
  };
  std::string rewardTree;
  std::vector<Objective> objectives;
};
struct BountyMissionRecord {
  std::string reference;
  int32_t level = 0;
  int32_t seed = 0;
  int32_t generatorId = 0;
  std::vector<BountyChallengeRecord> challenges;
};

// A combat report built from the combat module's result table.
class SimCombatReport {
 public:
  // What the report is built from besides the Lua result.
  struct Inputs {
    std::string startTimeText;
    bool withTelemetry = false;
    // A battle fought earlier, simulated again to show it: its objective events were raised by
    // the run that fought it.
    bool resimulation = false;
  };
  using Factory = std::function<std::shared_ptr<SimCombatReport>(const lua::LuaRef& pLuaReport, const Inputs& pInputs)>;

  SimCombatReport(library::Value pResult, Inputs pInputs) : result(std::move(pResult)), inputs(std::move(pInputs)) {}
  virtual ~SimCombatReport() = default;

  // The combat module's result as a model-view value (ScriptingUtil::ToModelViewFormat).
  const library::Value& Result() const { return result; }
  const std::string& StartTimeText() const { return inputs.startTimeText; }
  bool WithTelemetry() const { return inputs.withTelemetry; }
  // The report's display dictionary, which windows copy into their model contexts (the minimal
  // report's is empty).
  virtual library::ValueDictionaryPtr ModelContext() const { return emptyContext; }

  // The factory of the combat subsystem; empty restores the minimal report.
  static void SetFactory(Factory pFactory);
  static std::shared_ptr<SimCombatReport> Create(const lua::LuaRef& pLuaReport, const Inputs& pInputs);

 private:
  static Factory& FactorySlot();
  library::Value result;
  Inputs inputs;
  library::ValueDictionaryPtr emptyContext = std::make_shared<library::ValueDictionary>();
};

// The shared-data record of the latest combat report of the shared logic.
// battleReportModelContext is the latest report's own display dictionary (the same object).
struct CombatSimSharedData {
  library::ValueDictionaryPtr battleReportModelContext = std::make_shared<library::ValueDictionary>();
  std::shared_ptr<SimCombatReport> combatReport;
  // A missing report changes nothing.
  void RefreshCombatReport(std::shared_ptr<SimCombatReport> pReport) {
    if (!pReport) return;
    battleReportModelContext = pReport->ModelContext();
    combatReport = std::move(pReport);
  }
};

VYK_TYPE_NAME(CombatSimSharedData, "VYK.Quillon.CombatSimSharedData")

}  // namespace vyk::quillon
