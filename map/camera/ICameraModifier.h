#pragma once
// ICameraModifier: one step of a camera's modifier chain (CameraModifiersList). Modify takes the
// views so far and the live camera and returns the new views; ResetInterpolators says that the
// kept view jumped, so motion carried over from earlier frames is dropped.
//
// Modifiers are scene components; the list finds them on its children.
//
// Main thread only.

#include "map/camera/ViewStates.h"

namespace vyk::engine {
class Camera;
}

namespace vyk::quillon::map {

class ICameraModifier {
 public:
  virtual ~ICameraModifier() = default;
  virtual ViewStates Modify(const ViewStates& pViewstate, engine::Camera& pCamera) = 0;
  virtual void ResetInterpolators(const ViewState& pCurrentState, engine::Camera* pCurrentCamera) = 0;
};

}  // namespace vyk::quillon::map
