#pragma once
// CameraViewportMatchToUI: fits the viewport of the camera on its own object to a UI rectangle
// (targetTransform), so that a 3D view draws exactly inside a window's slot.
//
// UpdateToTargetTransform takes the target's lower-left and upper-right world corners in the
// local space of the root canvas above it, measures them from the canvas rectangle's lower-left
// corner and sets the camera's pixel rectangle to that place and size times the canvas scale
// factor. Without a camera, a target or a root canvas above the target it does nothing.
//
// When it first runs with a target it puts a dimension watcher (UINotifyOnDimensionChange) on the
// target (or takes the one there) and registers with it, so the fit runs again whenever the
// target is enabled, moves or changes size; then it fits once more itself. A copy of a template
// follows the copy of a target inside the copied template.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "ui/windows/layout/LinkedLayoutElements.h"

namespace vyk::quillon::map {

class CameraViewportMatchToUI final : public engine::Cloneable<CameraViewportMatchToUI>, public ICameraViewportMatch {
 public:
  CameraViewportMatchToUI() = default;
  CameraViewportMatchToUI(const CameraViewportMatchToUI& pOther);
  CameraViewportMatchToUI& operator=(const CameraViewportMatchToUI&) = delete;

  // Template setting: the UI rectangle the viewport follows.
  engine::Ref<engine::RectTransform> targetTransform;

  void UpdateToTargetTransform() override;
  // Editor command "Enforce Dimensions": runs the fit now.
  void EnforceDimensions() { UpdateToTargetTransform(); }

 protected:
  void Start() override;
};

}  // namespace vyk::quillon::map
