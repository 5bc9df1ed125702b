#pragma once
// BattleReplayDebugInstaller: the installer of the battle replay tool scene. It installs what
// the lightweight installer installs and then the services of the replay.
//
// InstallBindings raises InstallationStart and starts its own routine: the lightweight load
// routine to its end, then the replay services in their fixed order (ReplayRows: the table says
// which are bound in this client: the device scaling, chosen at once, the effects' pools, the
// resource pools and the battle assets), the objective engine's quick start, then
// InstallationComplete. IsFinished follows the base's
// load routine; InstallationComplete is the scene's signal that the replay services are there.
//
// Main thread only.

#include <vector>

#include "client/installer/LightweightInstaller.h"
#include "core/LightweightAction.h"

namespace vyk::quillon {

class BattleReplayDebugInstaller : public LightweightInstaller {
 public:
  using InstallationEvent = library::LightweightAction<>;

  static const std::vector<FeatureRow>& ReplayRows();

  void InstallBindings() override;

  // Scene-configured events.
  InstallationEvent& InstallationStart() { return installationStart; }
  InstallationEvent& InstallationComplete() { return installationComplete; }
  bool IsInstallationComplete() const { return installationCompleted; }

 protected:
  engine::Routine ReplayLoadRoutine();

 private:
  InstallationEvent installationStart;
  InstallationEvent installationComplete;
  bool installationCompleted = false;
};

}  // namespace vyk::quillon
