/*
 * Moves a camera's field of view: Begin stores the ends and the camera, and Sample writes the
 * blended angle.
 */
#include "platform/tween/TweenFOV.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

namespace vyk::tween {

TweenFOV* TweenFOV::Begin(engine::GameObject* pObject, float pDuration, float pFrom, float pTo, engine::Camera* pCamera) {
  auto* tween = Attach<TweenFOV>(pObject, pDuration);
  if (tween == nullptr) return nullptr;
  tween->from = pFrom;
  tween->to = pTo;
  tween->cameraTarget = pCamera;
  // Comes last because it samples progress 0 at once, using the ends and camera set above.
  tween->Restart();
  return tween;
}

void TweenFOV::Sample(float pProgress) {
  engine::Camera* camera = cameraTarget.Get();
  if (camera == nullptr && gameObject() != nullptr) camera = gameObject()->GetComponent<engine::Camera>();
  if (camera != nullptr) camera->fieldOfView = from + (to - from) * pProgress;
}

}  // namespace vyk::tween
