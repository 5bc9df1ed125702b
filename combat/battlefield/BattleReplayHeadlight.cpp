/*
 * Keeps a vehicle's lights in step with the replay's weather through one listener held while the
 * component is enabled. The token doubles as the sign of being registered, 0 meaning none, so
 * repeated enabling or stopping does nothing.
 */
#include "combat/battlefield/BattleReplayHeadlight.h"

#include "combat/replay/BattleReplayPostProcessing.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

// The token is left out on purpose: a copy starts at 0 and registers itself, whereas a shared
// token would let one object's end remove the other's listener.
BattleReplayHeadlight::BattleReplayHeadlight(const BattleReplayHeadlight& pOther)
    : Cloneable(pOther),
      isGrounded(pOther.isGrounded),
      headlights(pOther.headlights),
      headlightFloorPlane(pOther.headlightFloorPlane),
      previousIsGrounded(pOther.previousIsGrounded) {}

BattleReplayHeadlight::~BattleReplayHeadlight() { StopListening(); }

void BattleReplayHeadlight::RemapCopiedParts(const engine::CloneRemap& pMap) {
  for (engine::Ref<engine::GameObject>& light : headlights) engine::RemapToCopy(light, pMap);
  engine::RemapToCopy(headlightFloorPlane, pMap);
}

void BattleReplayHeadlight::HeadlightSwitch(bool pOn) {
  for (const engine::Ref<engine::GameObject>& light : headlights) {
    if (engine::GameObject* object = light.Get()) object->SetActive(pOn);
  }
}

void BattleReplayHeadlight::OnEnable() {
  if (weatherToken != 0) return;
  weatherToken = BattleReplayPostProcessing::AddWeatherInit([self = LifeToken(), this](bool pDay) {
    if (!self.expired()) HeadlightInit(pDay);
  });
}

void BattleReplayHeadlight::OnDisable() { StopListening(); }

void BattleReplayHeadlight::StopListening() {
  if (weatherToken == 0) return;
  BattleReplayPostProcessing::RemoveWeatherInit(weatherToken);
  weatherToken = 0;
}

void BattleReplayHeadlight::Update() {
  // Both flags start true, so the plane keeps its authored state until the first change.
  if (isGrounded == previousIsGrounded) return;
  if (engine::GameObject* plane = headlightFloorPlane.Get()) plane->SetActive(isGrounded);
  previousIsGrounded = isGrounded;
}

}  // namespace vyk::quillon
