#pragma once
// BattleReplayDebugInstaller: the installer of the battle replay tool scene. It installs what
// the lightweight installer installs and then the services of the replay.
//
// InstallBindings raises InstallationStart and starts its own routine: the lightweight load
// routine to its end, then the replay services in their fixed order (ReplayRows: the table says
// which are bound in this client: the device scaling, chosen at once, the effects' pools, the
// resource pools and the battle assets, initialised at once), the objective engine's quick start,
// the temporary sprite system over the scene's sprite collections (SpriteCollections; none set:
// the sprite system is left as it is), then InstallationComplete. IsFinished follows the base's
// load routine; InstallationComplete is the scene's signal that the replay services are there.
//
// Main thread only.

#include <vector>

#include "client/installer/LightweightInstaller.h"
#include "core/LightweightAction.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Object.h"
#include "ui/windows/widgets/SpriteCollections.h"

namespace vyk::quillon {

class BattleReplayDebugInstaller : public engine::Cloneable<BattleReplayDebugInstaller, LightweightInstaller> {
 public:
  BattleReplayDebugInstaller() = default;
  // A copy takes the scene's sprite collections (their copy, when they were copied with it);
  // the scene's listeners of the events stay with the original.
  BattleReplayDebugInstaller(const BattleReplayDebugInstaller& pOther)
      : Cloneable(pOther), SpriteCollections(pOther.SpriteCollections) {}
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    SpriteCollections = engine::Ref<SpriteCollectionHolder>(pMap.CopyOfAs(SpriteCollections.Get()));
  }

  using InstallationEvent = library::LightweightAction<>;

  static const std::vector<FeatureRow>& ReplayRows();

  void InstallBindings() override;

  // The sprite collections of the scene (a holder on one of its objects) for the temporary
  // sprite system.
  engine::Ref<SpriteCollectionHolder> SpriteCollections;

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
