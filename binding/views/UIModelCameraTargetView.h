#pragma once
// UIModelCameraTargetView: at every context change, searches the context (recursively) for its
// key's value as a transform and points its virtual camera (Camera; quick set-up takes the one on
// the same object) at it: with bothFollowAndLookAt the camera follows and looks at it, otherwise
// it follows it when SetFollowTarget is set and looks at it when not. A missing value changes
// nothing.
//
// Main thread only.

#include "binding/views/UIModelView.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class UIModelCameraTargetView final : public engine::Cloneable<UIModelCameraTargetView, UIModelKeySearchView> {
 public:
  bool SetFollowTarget = false;
  engine::Ref<engine::VirtualCamera> Camera;
  bool bothFollowAndLookAt = false;

  // A copy of a template points its own copy of the virtual camera it names.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(Camera, pMap); }

  void QuickSetup() override {
    UIModelKeySearchView::QuickSetup();
    if (Camera.Get() == nullptr) Camera = GetComponent<engine::VirtualCamera>();
  }

  void HandleContextChanged() override {
    UIModelKeySearchView::HandleContextChanged();
    UIModelContextBase* context = GetModel();
    engine::VirtualCamera* camera = Camera.Get();
    if (context == nullptr || camera == nullptr) return;
    engine::Ref<engine::Transform> target;
    if (!context->SearchWithKey(Key, target, true) || !target) return;
    if (bothFollowAndLookAt) {
      camera->Follow = target;
      camera->LookAt = target;
    } else if (SetFollowTarget) {
      camera->Follow = target;
    } else {
      camera->LookAt = target;
    }
  }
};

}  // namespace vyk::quillon
