#pragma once
// CinematicsUtil: switches the view between scripted camera shots. It finds the camera that
// carries the virtual-camera brain (the first, in the engine's camera order, that has one; found
// again once the cached one is destroyed), switches one virtual camera on at a time and sets the
// brain's blend time for the switch.
//
// What holds:
//   - SetCurrentVirtualCamera switches the previous camera off (when it still exists), stores the
//     new one and switches it on (when it exists).
//   - GoToCamera does nothing without a brain; ResetCamera always switches the current camera off.
//
// Process-wide state, main thread only.

#include "platform/engine/Camera.h"

namespace vyk::quillon {

class CinematicsUtil {
 public:
  CinematicsUtil() = delete;

  static engine::VirtualCameraBrain* mainCamera();
  static engine::VirtualCamera* currentVirtualCamera();
  static void SetCurrentVirtualCamera(engine::VirtualCamera* pCamera);
  static void GoToCamera(engine::VirtualCamera* pCamera, float pTime);
  static void ResetCamera();
};

}  // namespace vyk::quillon
