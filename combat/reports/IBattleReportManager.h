#pragma once
// IBattleReportManager: the battle reports of battles fought on the map. The server keeps a
// battle's input context; the client fetches it by report id and runs the combat module on it
// again to obtain the combat report the battle log and the replay show.
//
// ReportType tells the battle log window what it opens: Battle, Rally and Resource are fetched
// and simulated again here; SimulatedBattle and Bounty come from the latest combat shared data.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/runtime/ITask.h"
#include "core/Value.h"
#include "scripting/shared/SharedLogicRecords.h"

namespace vyk::quillon {

enum class ReportType : int32_t {
  Battle = 0,
  SimulatedBattle = 1,
  Bounty = 2,
  Rally = 3,
  Resource = 4,
  EnemyScouted = 5,
  YourScouted = 6,
};

// "Battle", "SimulatedBattle" ...; "" for a value without a name.
constexpr std::string_view ReportTypeName(ReportType pType) {
  switch (pType) {
    case ReportType::Battle: return "Battle";
    case ReportType::SimulatedBattle: return "SimulatedBattle";
    case ReportType::Bounty: return "Bounty";
    case ReportType::Rally: return "Rally";
    case ReportType::Resource: return "Resource";
    case ReportType::EnemyScouted: return "EnemyScouted";
    case ReportType::YourScouted: return "YourScouted";
  }
  return "";
}

class IBattleReportManager {
 public:
  virtual ~IBattleReportManager() = default;
  // Whether the local report store holds an unexpired row for the id.
  virtual std::shared_ptr<library::ITask<bool>> HasLocalBattleReport(const std::string& pId) = 0;
  // The battle's input context as the server keeps it; completes on the main thread.
  virtual std::shared_ptr<library::ITask<library::ValueDictionaryPtr>> GetBattleReport(const std::string& pId) = 0;
  // The combat report of the battle simulated again; completes on the main thread, never with
  // null.
  virtual std::shared_ptr<library::ITask<std::shared_ptr<SimCombatReport>>> GetSimulatedReport(const std::string& pId) = 0;
  virtual void SetLastInteractedPlayer(int64_t pPlayerId) = 0;
  // -1 when none.
  virtual int64_t GetLastInteractedPlayer() const = 0;
};

}  // namespace vyk::quillon
