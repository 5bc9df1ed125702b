/*
 * Keeps two process-wide weak references, the brain last found and the virtual camera last
 * switched on, and moves the view by enabling one virtual camera after disabling the other.
 * GoToCamera and ResetCamera both go through SetCurrentVirtualCamera, so the stored camera stays
 * in step.
 */
#include "assets/input/CinematicsUtil.h"

#include "platform/engine/Object.h"

namespace vyk::quillon {

namespace {

engine::Ref<engine::VirtualCameraBrain>& CachedBrain() {
  static engine::Ref<engine::VirtualCameraBrain> brain;
  return brain;
}

engine::Ref<engine::VirtualCamera>& Current() {
  static engine::Ref<engine::VirtualCamera> camera;
  return camera;
}

}  // namespace

engine::VirtualCameraBrain* CinematicsUtil::mainCamera() {
  auto& cache = CachedBrain();
  if (cache.Get() == nullptr) {
    cache = nullptr;
    for (engine::Camera* camera : engine::Camera::allCameras()) {
      if (auto* brain = camera->GetComponent<engine::VirtualCameraBrain>()) {
        cache = brain;
        break;
      }
    }
  }
  return cache.Get();
}

engine::VirtualCamera* CinematicsUtil::currentVirtualCamera() { return Current().Get(); }

void CinematicsUtil::SetCurrentVirtualCamera(engine::VirtualCamera* pCamera) {
  // Switching off comes first, so passing the camera that is already current still leaves it
  // enabled.
  if (engine::VirtualCamera* previous = Current().Get()) previous->SetEnabled(false);
  Current() = pCamera;
  if (pCamera != nullptr) pCamera->SetEnabled(true);
}

void CinematicsUtil::GoToCamera(engine::VirtualCamera* pCamera, float pTime) {
  engine::VirtualCameraBrain* brain = mainCamera();
  if (brain == nullptr) return;
  // The time is set before the switch and is not restored, so later switches keep it.
  brain->DefaultBlend.time = pTime;
  SetCurrentVirtualCamera(pCamera);
}

void CinematicsUtil::ResetCamera() { SetCurrentVirtualCamera(nullptr); }

}  // namespace vyk::quillon
