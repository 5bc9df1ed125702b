/*
 * Turns collider contacts with a trigger box into a reaction. The enter and exit callbacks pass a
 * contact that suits triggerType to ExecuteTrigger, which filters it by the sender component, the
 * playing replay and a random draw, then calls the virtual Trigger. The three subclasses override
 * Trigger to spawn a batch, invoke bound calls or play a sequence.
 */
#include "combat/battlefield/BattlefieldTriggerVolume.h"

#include "combat/battlefield/BattlefieldMarkers.h"
#include "combat/battlefield/BattlefieldSpawnVolume.h"
#include "combat/replay/BattleReplayController.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "ui/game/animation/SequenceDriver.h"

namespace vyk::quillon {

void BattlefieldTriggerVolume::Reset() {
  if (auto* box = GetComponent<engine::BoxShapeCollider>()) box->SetIsTrigger(true);
}

void BattlefieldTriggerVolume::OnTriggerEnter(engine::SphereCollider* pOther) {
  if (pOther == nullptr) return;
  if (triggerType == TriggerType::OnEnter || triggerType == TriggerType::OnStay) ExecuteTrigger(pOther->gameObject());
}

void BattlefieldTriggerVolume::OnTriggerExit(engine::SphereCollider* pOther) {
  if (pOther == nullptr) return;
  if (triggerType == TriggerType::OnExit) ExecuteTrigger(pOther->gameObject());
}

void BattlefieldTriggerVolume::ExecuteTrigger(engine::GameObject* pTarget) {
  if (pTarget == nullptr || pTarget->GetComponent<BattlefieldCollisionSender>() == nullptr) return;
  BattleReplayController* director = BattleReplayController::Instance();
  if (director == nullptr || !director->IsCombatPlaying()) return;
  // Drawn only after the checks above pass, so an ignored contact takes no number from the
  // channel. With RandomChance 25, draws 0 to 24 trigger and 25 to 99 do not.
  const int32_t draw = director->GetRandom(0, 100, BattleReplayController::RandomChannel::MISC_RANDOM);
  if (static_cast<float>(draw) < RandomChance) Trigger(pTarget);
}

void BattlefieldSpawnTriggerVolume::Trigger(engine::GameObject* /*pTarget*/) {
  if (BattlefieldSpawnVolume* volume = spawnVolume.Get()) volume->Spawn();
}

void BattlefieldFunctionTriggerVolume::Trigger(engine::GameObject* /*pTarget*/) { action.Invoke(); }

void BattlefieldSequenceTriggerVolume::Trigger(engine::GameObject* /*pTarget*/) {
  if (SequenceDriver* sequence = Sequence.Get()) sequence->Play();
}

}  // namespace vyk::quillon
