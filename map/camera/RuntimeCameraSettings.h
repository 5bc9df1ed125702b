#pragma once
// RuntimeCameraSettings: sets a canvas's render mode each time the component is switched on, so a
// scene authored with one mode runs with another (by default drawn through its camera).
//
// What holds:
//   - On every switch-on, Target (when set and alive) takes CameraRenderMode; without a target
//     nothing happens.
//   - Reset, the editor set-up, gives an empty Target the canvas of the same object.
//   - A copy of a template sets the copy of a target inside the copied template.
//
// Main thread only.

#include "platform/engine/Canvas.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon::map {

class RuntimeCameraSettings final : public engine::Cloneable<RuntimeCameraSettings> {
 public:
  RuntimeCameraSettings() = default;
  RuntimeCameraSettings(const RuntimeCameraSettings& pOther);
  RuntimeCameraSettings& operator=(const RuntimeCameraSettings&) = delete;

  void Reset();

  // Scene settings.
  engine::Ref<engine::Canvas> Target;
  engine::RenderMode CameraRenderMode = engine::RenderMode::ScreenSpaceCamera;

 protected:
  void OnEnable() override;
};

}  // namespace vyk::quillon::map
