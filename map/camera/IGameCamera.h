#pragma once
// IGameCamera: a camera as the atomic camera steps drive it.
//
// Main thread only.

#include "platform/engine/Math.h"

namespace vyk::quillon::map {

class IGameCamera {
 public:
  virtual ~IGameCamera() = default;
  virtual void PositionCamera(engine::Vector3 pValue) = 0;
  virtual void PanCamera(engine::Vector2 pValue) = 0;
  virtual void RotateCamera(engine::Vector3 pValue) = 0;
  virtual void ZoomCamera(float pValue) = 0;
  virtual void SetCameraActive(bool pIsActive) = 0;
};

}  // namespace vyk::quillon::map
