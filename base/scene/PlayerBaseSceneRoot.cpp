/*
 * Keeps the base scene's parts and switches the visible ones on and off together. Start has to run
 * before Activate(true), since a Start that came later would switch the effects and the
 * controller's object off again.
 */
#include "base/scene/PlayerBaseSceneRoot.h"

#include "base/SceneObjectInputHandler.h"
#include "base/ambience/EnvironmentFXSettings.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

ISceneObjectInputHandler* PlayerBaseSceneSpecifier::GroundInputHandler() const { return groundInputHandler.Get(); }

void PlayerBaseSceneSpecifier::SetGroundInputHandler(SceneObjectInputHandler* pHandler) { groundInputHandler = pHandler; }

void PlayerBaseSceneSpecifier::SetCameraController(IBaseCameraController* pController) {
  cameraController = pController;
  // The interface pointer cannot show that its object was destroyed, so the object is kept in a
  // Ref beside it; CameraController returns the pointer only while that Ref is live. A controller
  // without an object therefore reads as absent.
  cameraObject = pController != nullptr ? pController->ControllerObject() : nullptr;
}

void PlayerBaseSceneSpecifier::SetEnvironmentFX(EnvironmentFXSettings* pSettings) { environmentFX = pSettings; }

void PlayerBaseSceneSpecifier::Start() {
  if (engine::GameObject* camera = cameraObject.Get()) camera->SetActive(false);
  if (EnvironmentFXSettings* effects = environmentFX.Get()) effects->gameObject()->SetActive(false);
}

void PlayerBaseSceneSpecifier::Activate(bool pActivate) {
  if (IBaseCameraController* controller = CameraController()) {
    if (engine::Camera* camera = controller->MainCamera(); camera != nullptr && camera->gameObject() != nullptr) {
      camera->gameObject()->SetActive(pActivate);
    }
  }
  if (EnvironmentFXSettings* effects = environmentFX.Get()) effects->gameObject()->SetActive(pActivate);
  if (SceneObjectInputHandler* ground = groundInputHandler.Get()) ground->gameObject()->SetActive(pActivate);
}

}  // namespace vyk::quillon
