#pragma once
// UIModelCameraFacingView: when its key is modified and the value is a camera, that camera becomes
// the reference of its billboard (CameraFacingComponent; quick set-up takes the one on the same
// object). Any other value or a removal leaves the billboard as it is.
//
// Main thread only.

#include "assets/input/CameraFacing.h"
#include "binding/views/UIModelView.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UIModelCameraFacingView final : public engine::Cloneable<UIModelCameraFacingView, UIModelKeySearchView> {
 public:
  engine::Ref<CameraFacing> CameraFacingComponent;

  // A copy of a template faces with its own copy of the billboard it names.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(CameraFacingComponent, pMap); }

  void QuickSetup() override {
    UIModelKeySearchView::QuickSetup();
    if (CameraFacingComponent.Get() == nullptr) CameraFacingComponent = GetComponent<CameraFacing>();
  }

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override {
    UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
    if (pEventData.eventType != UpdateValueEventType::Modified || !CameraFacingComponent) return;
    engine::Ref<engine::Camera> camera;
    if (pEventData.UnBoxValueAs(camera) && camera) CameraFacingComponent->SetCameraReference(camera.Get());
  }
};

}  // namespace vyk::quillon
