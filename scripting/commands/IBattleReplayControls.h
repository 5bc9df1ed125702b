#pragma once
// IBattleReplayControls: the running battle replay as the game scripts steer it. Every operation
// acts on the replay director present at the time of the call and answers false (changing
// nothing) when no replay scene is loaded. The battle replay implements it and the installer
// binds it.
//
// Main thread only.

#include <cstdint>

namespace vyk::quillon {

class IBattleReplayControls {
 public:
  virtual ~IBattleReplayControls() = default;
  virtual bool HasReplay() const = 0;
  // Deactivates (or activates) every vehicle of the team's spawned entities.
  virtual bool SetTeamVisible(int32_t pTeamId, bool pVisible) = 0;
  // The replay camera's target re-weighting hook.
  virtual bool ModifyCameraTargetWeighting() = 0;
  virtual bool SetTauntsEnabled(bool pEnabled) = 0;
  // One pause request more (true) or less (false) on the combat timeline.
  virtual bool PauseExecution(bool pPaused) = 0;
};

}  // namespace vyk::quillon
