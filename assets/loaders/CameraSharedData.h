#pragma once
// CameraSharedData: the camera of a game context, published in the data centre under
// "VYK.Quillon.CameraSharedData." followed by "Map" (MAP_KEY) or "Base" (BASE_KEY).
// CameraSharedDataInternal is the writable record holding a main camera.
//
// Main thread only.

#include "core/TypeName.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class CameraSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.CameraSharedData.";
  static constexpr const char* MAP_KEY = "VYK.Quillon.CameraSharedData.Map";
  static constexpr const char* BASE_KEY = "VYK.Quillon.CameraSharedData.Base";

  virtual ~CameraSharedData() = default;
  // The camera of the context, none once it is gone.
  virtual engine::Camera* MainCamera() const = 0;
};

class CameraSharedDataInternal final : public CameraSharedData {
 public:
  explicit CameraSharedDataInternal(engine::Camera* pCamera) : camera(pCamera) {}
  engine::Camera* MainCamera() const override { return camera.Get(); }

 private:
  engine::Ref<engine::Camera> camera;
};

VYK_TYPE_NAME(CameraSharedData, "VYK.Quillon.CameraSharedData")

}  // namespace vyk::quillon
