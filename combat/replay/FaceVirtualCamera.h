#pragma once
// FaceVirtualCamera: turns its node to the orientation of the main camera (billboards). When
// enabled without a MainCamera it takes CinematicsUtil::mainCamera. The node takes the brain's
// orientation (looks at its own position plus the brain node's forward axis, the brain node's up
// axis as up) when its object becomes visible to a camera (a renderer of its object comes into
// view, RendererVisibility.h) and after every frame's updates while UpdateEveryFrame is set, only
// while MainCamera exists and has a live virtual camera.
//
// Main thread only.

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/RendererVisibility.h"

namespace vyk::quillon {

class FaceVirtualCamera final : public engine::Cloneable<FaceVirtualCamera>, public engine::VisibilityReceiver {
 public:
  engine::Ref<engine::VirtualCameraBrain> MainCamera;
  bool UpdateEveryFrame = true;

  // A renderer of the object came into view.
  void OnBecameVisible() override { Face(); }
  // Takes the camera's orientation now (under the conditions above).
  void Face();

 protected:
  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace vyk::quillon
