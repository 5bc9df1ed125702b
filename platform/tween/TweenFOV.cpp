#include "platform/tween/TweenFOV.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

namespace vyk::tween {

TweenFOV* TweenFOV::Begin(engine::GameObject* pObject, float pDuration, float pFrom, float pTo, engine::Camera* pCamera) {
  if (pObject == nullptr) return nullptr;
  auto* tween = pObject->GetComponent<TweenFOV>();
  if (tween == nullptr) tween = pObject->AddComponent<TweenFOV>();
  tween->from = pFrom;
  tween->to = pTo;
  tween->cameraTarget = pCamera;
  tween->duration = pDuration;
  tween->SetDirection(Direction::Forward);
  tween->ResetToBeginning();
  tween->PlayForward();
  return tween;
}

void TweenFOV::Sample(float pProgress) {
  engine::Camera* camera = cameraTarget.Get();
  if (camera == nullptr && gameObject() != nullptr) camera = gameObject()->GetComponent<engine::Camera>();
  if (camera != nullptr) camera->fieldOfView = from + (to - from) * pProgress;
}

}  // namespace vyk::tween
