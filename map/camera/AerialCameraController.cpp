/*
 * Keeps the touch camera's intended view in step with the shared building selection. Awake
 * resolves services and then the selection container, Update compares the selection with a flag
 * every frame, and a newly found building goes through CenterOnGroundPosition. Both centring
 * methods write Intent and then reset the modifiers' interpolators.
 */
#include "map/camera/AerialCameraController.h"

#include "app/runtime/GameContainer.h"
#include "assets/input/IFingerGesturesController.h"
#include "base/PlayerBaseSelectionSharedData.h"
#include "core/IDataCenter.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

void AerialCameraController::Inject(di::Container& pContainer) {
  // A service that is already set is kept, so a repeated injection replaces nothing.
  if (!baseGestureController) {
    baseGestureController = pContainer.TryResolve<IFingerGesturesController>(GESTURE_CONTROLLER_ID);
  }
  if (!dataCenter) dataCenter = pContainer.TryResolve<library::IDataCenter>();
}

void AerialCameraController::Awake() {
  // The base step injects; the selection is needed before it reads the first view.
  if (library::GameContainer::IsAvailable()) library::GameContainer::Inject(*this);
  if (dataCenter) {
    selectionSharedDataContainer =
        dataCenter->GetDataContainer<PlayerBaseSelectionSharedData>(PlayerBaseSelectionSharedData::KEY);
  }
  AbstractCameraController::Awake();
}

void AerialCameraController::Update() {
  // A missing container, selection, building or scene object all end as a null object, which
  // counts as nothing selected.
  std::shared_ptr<PlayerBaseSelectionSharedData> selection =
      selectionSharedDataContainer ? selectionSharedDataContainer->Data() : nullptr;
  std::shared_ptr<IPlayerBaseBuilding> building = selection ? selection->SelectedBuilding() : nullptr;
  engine::GameObject* object = building ? building->SceneObject() : nullptr;
  if (object == nullptr) {
    selected = false;
  } else if (!selected) {
    selected = true;
    CenterOnGroundPosition(object->transform()->position());
  }
  // Runs last, so the base step of this same frame already sees a new view target.
  AbstractCameraController::Update();
}

void AerialCameraController::CenterOnGroundPosition(engine::Vector3 pWorldPosition) {
  const engine::Camera* camera = MainCamera();
  engine::Vector3 screen = camera != nullptr ? camera->WorldToScreenPoint(pWorldPosition) : engine::Vector3{};
  // The projected z is depth, not a pixel coordinate; only the pixel picks the ground point.
  screen.z = 0.0F;
  Intent.ViewTarget = CalculateGroundPositionAtScreenPoint(screen, camera);
  ResetModsInterpolators();
}

void AerialCameraController::CenterOnWorldPosition(engine::Vector3 pWorldPosition, float pCameraDistance) {
  Intent.ViewTarget = pWorldPosition;
  // Zero or a negative distance, such as SelectedObjectIgnoreFocusDistance, leaves the zoom as it
  // is.
  if (pCameraDistance > 0.0F) Intent.CameraOffsetDistance = pCameraDistance;
  ResetModsInterpolators();
}

}  // namespace vyk::quillon::map
