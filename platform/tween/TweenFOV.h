#pragma once
// TweenFOV: a tween of a camera's vertical field of view, from one angle to another (degrees),
// straight: Sample(p) sets from + (to - from) x p. The camera is `cameraTarget`, or the camera on
// the tween's own object when none is set; without either it changes nothing.
//
// Main thread only.

#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace vyk::engine {
class Camera;
class GameObject;
}  // namespace vyk::engine

namespace vyk::tween {

class TweenFOV final : public engine::Cloneable<TweenFOV, Tween> {
 public:
  float from = 60;
  float to = 60;
  engine::Ref<engine::Camera> cameraTarget;

  // The tween on the object (added when it has none), set to go from `pFrom` to `pTo` degrees over
  // `pDuration` seconds on `pCamera` and played forwards from the beginning.
  static TweenFOV* Begin(engine::GameObject* pObject, float pDuration, float pFrom, float pTo, engine::Camera* pCamera);

 protected:
  void Sample(float pProgress) override;
};

}  // namespace vyk::tween
