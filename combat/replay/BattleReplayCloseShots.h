#pragma once
// BattleReplayCloseShots: cuts the replay to its close shots (the tagged virtual cameras of the
// shot group) at the moments they are made for: a fighter's death cuts to a Death shot, a skill
// that lands (an executed Action event) to an Explosion shot. A cut switches the tags' active type
// to the shot's kind, turns one tag of that kind on (the brain blends to it, as the camera switched
// on last), shakes it for the kind's shake time and switches CutBlend on, whose blenders set the
// brain's blend into the shot and back. After HoldTime seconds of scaled time the shot is turned
// off again, the active type goes back to Idle and the brain returns to the battlefield camera.
//
// Guarantees:
//   - A death cut replaces a running explosion cut; an explosion cut waits for nothing and is
//     dropped while a death cut holds.
//   - A kind with no tag switched on in the registry cuts nothing.
//   - The combat's completion or reset, and the component's end, end a running cut (and switch
//     CutBlend off, so the brain has its blend back).
//
// Main thread only.

#include "combat/replay/BattleReplayComponent.h"
#include "combat/replay/VirtualCameraTag.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

class BattleReplayCloseShots final : public engine::Cloneable<BattleReplayCloseShots, BattleReplayComponent> {
 public:
  using TagType = VirtualCameraTag::TagType;

  float HoldTime = 1.5f;
  float DeathShakeTime = 0.6f;
  float ExplosionShakeTime = 0.4f;
  engine::Ref<engine::GameObject> CutBlend;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(CutBlend, pMap); }

  // Cuts to a shot of the kind; false when no tag of that kind can take it.
  bool Cut(TagType pType, float pShakeTime);
  void EndCut();
  VirtualCameraTag* CurrentShot() const { return shot.Get(); }

  void OnEntityDeath(BattlefieldEntity* pEntity) override;
  void OnExecuteLog(const BattleReplayCombatHandler::EventHandlerWrapper* pEvent) override;
  void OnCombatComplete() override { EndCut(); }
  void OnCombatReset() override { EndCut(); }

 protected:
  // The shots of its group start switched off (whatever kind a replay before left active).
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<VirtualCameraTag> shot;
  TagType cutType = TagType::Idle;
  float holdLeft = 0.0f;
};

}  // namespace vyk::quillon
