#pragma once
// BattleReplayHeadlight: the headlights of a battlefield vehicle's model. While enabled it hears
// the replay's weather choice (BattleReplayPostProcessing::AddWeatherInit): by day every headlight
// object is switched off, at night on. Each frame, when isGrounded (written by the vehicle) has
// changed since the last frame, the floor plane under the lights is shown exactly while grounded.
// A headlight object switched after the choice keeps its state until the next choice.
//
// Main thread only.

#include <cstddef>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

class BattleReplayHeadlight final : public engine::Cloneable<BattleReplayHeadlight> {
 public:
  static constexpr const char* HEADLIGHT_NAME = "Headlight";
  static constexpr const char* FLOOR_PLANE_NAME = "HeadlightFloorPlane";

  bool isGrounded = true;
  std::vector<engine::Ref<engine::GameObject>> headlights;
  engine::Ref<engine::GameObject> headlightFloorPlane;

  BattleReplayHeadlight() = default;
  BattleReplayHeadlight(const BattleReplayHeadlight& pOther);
  ~BattleReplayHeadlight() override;
  // A copy of a model switches its own lights and floor plane.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  void HeadlightInit(bool pDay) { HeadlightSwitch(!pDay); }
  void HeadlightSwitch(bool pOn);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void StopListening();
  bool previousIsGrounded = true;
  size_t weatherToken = 0;
};

}  // namespace vyk::quillon
