#pragma once
// ScreenCanvasCamera: makes the canvas of its object a screen canvas drawn through the screen's
// canvas camera: one camera object of the scene (made when first needed, kept switched off so that
// nothing that walks the live cameras meets it, and outside every window so that no window's
// placement takes it for its own: the canvases only use its projection). The camera stands in front
// of the screen at the distance from which it sees exactly the screen, where every root screen
// canvas lies, so a point of a canvas has the viewport point of its screen position. The counters
// the reward icons fly to and the givers they fly from are measured through it (NotificationUI).
//
// Main thread only.

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class ScreenCanvasCamera final : public engine::Cloneable<ScreenCanvasCamera> {
 public:
  static constexpr const char* CAMERA_NAME = "ScreenCanvasCamera";

  ScreenCanvasCamera() = default;
  // A copy finds the camera itself.
  ScreenCanvasCamera(const ScreenCanvasCamera& pOther) : Cloneable(pOther) {}

  // Gives pRoot its canvas (drawn through the camera) and this component.
  static ScreenCanvasCamera* AddTo(engine::GameObject* pRoot);

  // The screen's canvas camera, made when there is none.
  engine::Camera* CanvasCamera();

  void OnEnable() override { Frame(); }
  void LateUpdate() override { Frame(); }

 private:
  // Points the canvas at the camera and keeps the camera framing the screen.
  void Frame();
  engine::Ref<engine::Camera> camera;
};

}  // namespace vyk::quillon
