#pragma once
// PositionRandomizer: scatters a list of objects inside a box volume centred on its own position
// and pushes them apart until none are closer than sqrt(2) x ObjectRadius. The battlefield passes
// its seeded channel generators, so one seed scatters the same way each time.
//
// Guarantees:
//   - Object i (of n) is drawn inside Volume x 0.5 x (i / n) around the centre with three float
//     draws (x, y, z) and faces the randomizer's forward; the first lands on the centre.
//   - Separation ends: two objects on one point are pushed apart along a fixed direction (the
//     randomizer's right turned by the later object's index) instead of along no direction; with
//     a padding or radius of 0 or less no pass can separate anything, so none is run; and the
//     passes stop after MAX_SEPARATION_PASSES (a warning names the randomizer).
//
// Main thread only.

#include <vector>

#include "core/IRandom.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

class PositionRandomizer : public engine::Component {
 public:
  static constexpr int MAX_SEPARATION_PASSES = 1000;

  engine::Vector3 Volume{1, 1, 1};
  float ObjectRadius = 1;
  float ObjectPositionPadding = 1;
  bool RandomizeChildren = false;

  void RandomlyPositionObjects(const std::vector<engine::GameObject*>& pObjects, library::IRandom& pRandom);
  // One separation pass; true when it moved something.
  bool AdjustObjectPositions(const std::vector<engine::GameObject*>& pObjects);
  // Passes run by the last scattering.
  int LastSeparationPasses() const { return lastPasses; }

 protected:
  void OnEnable() override;

 private:
  bool AnyTooClose(const std::vector<engine::GameObject*>& pObjects) const;
  int lastPasses = 0;
};

}  // namespace vyk::quillon
