/*
 * Carries out single steps of a camera sequence, each reporting its end through the callback
 * stored by Begin. CameraMove needs updates over time and reports at full progress, while the
 * other steps act and report within one Update. No step records that it has finished, so each
 * further Update repeats its effect and its callback.
 */
#include "map/camera/AtomicCameraActions.h"

#include <algorithm>

#include "assets/input/IFingerGesturesController.h"

namespace vyk::quillon::map {

namespace {

// Calling an empty std::function throws, so this test is what makes callbacks optional.
void Run(const IAtomicCameraAction::Callback& pCallback) {
  if (pCallback) pCallback();
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }

}  // namespace

// Marks the channel as used; channels never set leave that part of the camera alone.
void CameraMove::SetPosition(engine::Vector3 pPosition0, engine::Vector3 pPosition1) {
  position = {true, pPosition0, pPosition1};
}
void CameraMove::SetPan(engine::Vector2 pPan0, engine::Vector2 pPan1) { pan = {true, pPan0, pPan1}; }
void CameraMove::SetRotation(engine::Vector3 pRotation0, engine::Vector3 pRotation1) {
  rotation = {true, pRotation0, pRotation1};
}
void CameraMove::SetZoom(float pZoom0, float pZoom1) { zoom = {true, pZoom0, pZoom1}; }

void CameraMove::Begin(float pTime, Callback pCompletionCallback) {
  beginTime = pTime;
  completeCallback = std::move(pCompletionCallback);
}

void CameraMove::Update(float pTime) {
  // Begun at 2 with a duration of 4, time 3 gives 0.25. The duration test also keeps the division
  // away from zero.
  const float progress = duration > 0.0F ? std::clamp((pTime - beginTime) / duration, 0.0F, 1.0F) : 1.0F;
  MoveCamera(progress);
  if (progress >= 1.0F) Run(completeCallback);
}

void CameraMove::MoveCamera(float pProgress) {
  // Without a camera nothing moves, yet Update still counts time and completes.
  if (!camera) return;
  if (position.used) camera->PositionCamera(Lerp(position.from, position.to, pProgress));
  if (pan.used) camera->PanCamera(Lerp(pan.from, pan.to, pProgress));
  // Components are blended separately with no wrap at 360: from 350 to 10, half progress gives
  // 180.
  if (rotation.used) camera->RotateCamera(Lerp(rotation.from, rotation.to, pProgress));
  if (zoom.used) camera->ZoomCamera(Lerp(zoom.from, zoom.to, pProgress));
}

// Does not jump to the final values; the camera stays where the last Update put it.
void CameraMove::End() { Run(completeCallback); }

// Starts from the far ends of the channels, not from wherever the camera stands if this move was
// cut short.
std::unique_ptr<IAtomicCameraAction> CameraMove::GetInverse() const {
  auto inverse = std::make_unique<CameraMove>(camera, duration);
  if (position.used) inverse->SetPosition(position.to, position.from);
  if (pan.used) inverse->SetPan(pan.to, pan.from);
  if (rotation.used) inverse->SetRotation(rotation.to, rotation.from);
  if (zoom.used) inverse->SetZoom(zoom.to, zoom.from);
  return inverse;
}

void CameraLock::Update(float /*pTime*/) {
  // With no controller the lock is skipped but the step still completes, so a sequence waiting on
  // it can go on.
  if (gestureController) {
    if (isLocking) {
      gestureController->Disable(DISABLE_REASON);
    } else {
      gestureController->Enable(DISABLE_REASON);
    }
  }
  Run(completeCallback);
}

void CameraLock::End() { Run(completeCallback); }

std::unique_ptr<IAtomicCameraAction> CameraLock::GetInverse() const {
  return std::make_unique<CameraLock>(!isLocking, gestureController);
}

void CameraCallback::Update(float /*pTime*/) {
  Run(actionCallback);
  Run(completeCallback);
}

void CameraCallback::End() { Run(completeCallback); }

std::unique_ptr<IAtomicCameraAction> CameraCallback::GetInverse() const {
  return std::make_unique<CameraCallback>(actionCallback);
}

void CameraSwitch::Update(float /*pTime*/) {
  // Off comes before on, so if both are the same camera it ends up active.
  if (cameraA) cameraA->SetCameraActive(false);
  if (cameraB) cameraB->SetCameraActive(true);
  Run(completeCallback);
}

void CameraSwitch::End() { Run(completeCallback); }

std::unique_ptr<IAtomicCameraAction> CameraSwitch::GetInverse() const {
  return std::make_unique<CameraSwitch>(cameraB, cameraA);
}

}  // namespace vyk::quillon::map
