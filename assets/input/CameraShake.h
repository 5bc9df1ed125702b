#pragma once
// CameraShake: while shaking, every frame puts the object at a fresh random point of the circle of
// radius linearIntensity in its local x-y plane (local z kept; no decay). Enable starts it; Disable
// stops it and puts the object back at local zero with no local rotation.
//
// Main thread only.

#include "platform/engine/Component.h"

namespace vyk::quillon {

class CameraShake final : public engine::Cloneable<CameraShake> {
 public:
  float linearIntensity = 0.25F;
  bool isShaking = false;

  void Enable() { isShaking = true; }
  void Disable();

 protected:
  void Update() override;
};

}  // namespace vyk::quillon
