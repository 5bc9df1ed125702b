#pragma once
// AerialCameraController: the player base's touch camera (AbstractCameraController). It centres
// on a building once per selection: when the base's selection gains a building with a scene
// object, the point seen under that object's position becomes the view target; clearing the
// selection arms it again (picking another building without clearing does not centre again).
// CenterOnWorldPosition jumps the view target and, for a distance above 0, the zoom (clamped by
// the base at the next step).
//
// The gestures are the set bound under "base_gesture_controller"; the selection is read from the
// data centre under PlayerBaseSelectionSharedData::KEY.
//
// Main thread only.

#include <memory>

#include "base/scene/IBaseCameraController.h"
#include "map/camera/AbstractCameraController.h"
#include "platform/engine/Component.h"

namespace vyk::library {
class IDataCenter;
template <class T>
class DataContainer;
}  // namespace vyk::library

namespace vyk::quillon {
class PlayerBaseSelectionSharedData;
}

namespace vyk::quillon::map {

class AerialCameraController final : public engine::Cloneable<AerialCameraController, AbstractCameraController>,
                                     public IBaseCameraController {
 public:
  static constexpr const char* GESTURE_CONTROLLER_ID = "base_gesture_controller";
  static constexpr float SelectedObjectFocusDistance = 10.0F;
  static constexpr float SelectedObjectIgnoreFocusDistance = -1.0F;

  engine::Camera* MainCamera() const override { return mainCamera; }
  IFingerGesturesController* gestureController() const override { return baseGestureController.get(); }
  void Inject(di::Container& pContainer) override;

  // IBaseCameraController: the base names its camera through it.
  engine::GameObject* ControllerObject() const override { return gameObject(); }
  void CenterOnGroundPosition(engine::Vector3 pWorldPosition) override;
  void CenterOnWorldPosition(engine::Vector3 pWorldPosition, float pCameraDistance) override;
  engine::Vector3 GetViewTarget() const override { return Intent.ViewTarget; }

  // Scene settings and injected services.
  engine::Camera* mainCamera = nullptr;
  std::shared_ptr<IFingerGesturesController> baseGestureController;
  std::shared_ptr<library::IDataCenter> dataCenter;

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::shared_ptr<library::DataContainer<PlayerBaseSelectionSharedData>> selectionSharedDataContainer;
  bool selected = false;
};

}  // namespace vyk::quillon::map
