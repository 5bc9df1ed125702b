#pragma once
// BaseCharacterManager: an animated character of the base that walks for ever through its loop of
// waypoints, steered only through its animator's float parameters "Run", "Turn" and "Pitch" (the
// animations move it).
//
//   each frame   within 0.2 of the target: the next waypoint (wrapping) becomes the target and
//                "Run" and "Turn" go to 0; the first arrival targets waypoint 0 once more.
//                Otherwise "Run" = speed and, unless the character faces the target within
//                |dot| >= 0.95, "Turn" and "Pitch" ease (0.1 of the new side, 0.9 of the old)
//                toward the target's side.
//   A character without waypoints stands.
//
// BaseCharacterTest (a developer component) writes the input axes "Horizontal", "Vertical" and
// "Horizontal2" to "Turn", "Run" and "Pitch".
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class BaseCharacterManager final : public engine::Cloneable<BaseCharacterManager> {
 public:
  static constexpr float ARRIVAL_DISTANCE = 0.2F;
  static constexpr float FACING_BOUND = 0.95F;

  std::vector<engine::Ref<engine::Transform>> WayPoints;
  float speed = 1;

  // The sign of dot(cross(f, d), u): 1, -1 or 0.
  static float AngleDir(engine::Vector3 pForward, engine::Vector3 pTargetDirection, engine::Vector3 pUp);

  int32_t WayPointNumber() const { return wayPointNumber; }
  engine::Transform* Target() const { return target.Get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Animator> anim;
  float dist = 0;
  float leftOrRight = 0;
  float upOrDown = 0;
  engine::Ref<engine::Transform> target;
  int32_t wayPointNumber = 0;
  float turnAmount = 0;
  float pitchAmount = 0;
};

class BaseCharacterTest final : public engine::Cloneable<BaseCharacterTest> {
 protected:
  void Update() override;
};

}  // namespace vyk::quillon
