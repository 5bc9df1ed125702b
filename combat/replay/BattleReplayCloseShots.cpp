#include "combat/replay/BattleReplayCloseShots.h"

#include <vector>

#include "combat/replay/VirtualCameraShake.h"
#include "combat/report/CombatLog.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace vyk::quillon {

bool BattleReplayCloseShots::Cut(TagType pType, float pShakeTime) {
  // A death holds its shot against the smaller moments.
  if (shot.Get() != nullptr && cutType == TagType::Death && pType != TagType::Death) return false;
  const auto& registry = VirtualCameraTag::GetCameraTagDict();
  auto found = registry.find(pType);
  if (found == registry.end()) return false;
  std::vector<VirtualCameraTag*> candidates;
  for (VirtualCameraTag* tag : found->second) {
    if (tag != nullptr && tag->myVC.Get() != nullptr && tag->isActiveAndEnabled()) candidates.push_back(tag);
  }
  if (candidates.empty()) return false;
  // Which of several shots of a kind films the moment is cosmetic.
  VirtualCameraTag* next = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(candidates.size())))];
  if (VirtualCameraTag* previous = shot.Get(); previous != nullptr && previous != next) previous->TurnOnOff(false);
  if (!VirtualCameraTag::SwitchActiveType(pType)) return false;
  if (engine::GameObject* blend = CutBlend.Get()) {
    // Switched on anew so its blenders apply for this cut.
    blend->SetActive(false);
    blend->SetActive(true);
  }
  next->TurnOnOff(true);
  if (auto* shake = next->gameObject()->GetComponent<VirtualCameraShake>()) shake->SetShakeTime(pShakeTime);
  shot = next;
  cutType = pType;
  holdLeft = HoldTime;
  return true;
}

void BattleReplayCloseShots::EndCut() {
  VirtualCameraTag* current = shot.Get();
  shot = nullptr;
  holdLeft = 0.0f;
  if (current != nullptr) current->TurnOnOff(false);
  // Its blenders give the brain its blend out of the cut.
  if (engine::GameObject* blend = CutBlend.Get(); blend != nullptr && current != nullptr) blend->SetActive(false);
  // Also when the shot went first: the next replay's shots wake switched off.
  if (cutType == TagType::Idle) return;
  cutType = TagType::Idle;
  VirtualCameraTag::SwitchActiveType(TagType::Idle);
}

void BattleReplayCloseShots::OnEntityDeath(BattlefieldEntity* pEntity) {
  (void)pEntity;
  Cut(TagType::Death, DeathShakeTime);
}

void BattleReplayCloseShots::OnExecuteLog(const BattleReplayCombatHandler::EventHandlerWrapper* pEvent) {
  if (pEvent == nullptr || !pEvent->log || pEvent->log->LogType() != CombatLogType::Action) return;
  Cut(TagType::Explosion, ExplosionShakeTime);
}

void BattleReplayCloseShots::Start() {
  BattleReplayComponent::Start();
  for (VirtualCameraTag* tag : gameObject()->GetComponentsInChildren<VirtualCameraTag>(true)) tag->TurnOnOff(false);
  VirtualCameraTag::SwitchActiveType(TagType::Idle);
}

void BattleReplayCloseShots::Update() {
  if (shot.Get() == nullptr) {
    // A shot destroyed while it held: the cut is over.
    if (cutType != TagType::Idle) EndCut();
    return;
  }
  engine::Engine* engine = engine::Engine::Current();
  holdLeft -= engine != nullptr ? engine->time().deltaTime() : 0.0f;
  if (holdLeft <= 0.0f) EndCut();
}

void BattleReplayCloseShots::OnDestroy() {
  // Going with the scene: the blend object goes too.
  CutBlend = nullptr;
  EndCut();
  BattleReplayComponent::OnDestroy();
}

}  // namespace vyk::quillon
