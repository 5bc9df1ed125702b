#pragma once
// IBattleContextLauncher: makes the battle replay context of a combat report on a preset
// environment (no intro camera sequence); the caller pushes it. The battle replay implements it
// and the installer binds it.
//
// Main thread only.

#include <memory>
#include <string>

#include "app/flow/IGameContext.h"

namespace vyk::quillon {

class SimCombatReport;

class IBattleContextLauncher {
 public:
  virtual ~IBattleContextLauncher() = default;
  // Null when the report cannot be replayed.
  virtual std::shared_ptr<library::IGameContext> MakeReplayContext(std::shared_ptr<SimCombatReport> pReport,
                                                                   const std::string& pEnvironmentName) = 0;
};

}  // namespace vyk::quillon
