#pragma once
// PlayerBaseSceneSpecifier: the component on the root object of the base scene. It names the
// scene's parts that the managers need: the ground's touch handler, the base camera, the parent of
// every slot handler and prop object, the slot template copied for slots the scene lacks, the
// objects that get the baked lightmaps and the environment effects.
//
// Guarantees:
//   - When the root starts, the camera controller's object and the environment effects' object go
//     off, so the base stays invisible until it is activated.
//   - Activate switches the main camera's object (when the controller has one), the environment
//     effects' object and the ground handler's object; absent parts are skipped.
//   - Parts that are destroyed read as absent.
//
// Main thread only.

#include <vector>

#include "base/scene/IBaseCameraController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class Transform;
}

namespace vyk::quillon {

class EnvironmentFXSettings;
class ISceneObjectInputHandler;
class SceneObjectInputHandler;

class PlayerBaseSceneSpecifier final : public engine::Cloneable<PlayerBaseSceneSpecifier> {
 public:
  ISceneObjectInputHandler* GroundInputHandler() const;
  IBaseCameraController* CameraController() const { return cameraObject.Get() != nullptr ? cameraController : nullptr; }
  engine::Transform* SlotsParent() const { return slotsParent.Get(); }
  engine::GameObject* GeneralSlot() const { return generalSlot.Get(); }
  const std::vector<engine::GameObject*>& ObjectsToBeLightmapped() const { return objectsToBeLightmapped; }
  EnvironmentFXSettings* EnvironmentFX() const { return environmentFX.Get(); }

  void Activate(bool pActivate);

  // Scene fields, set where the scene is built.
  void SetGroundInputHandler(SceneObjectInputHandler* pHandler);
  void SetCameraController(IBaseCameraController* pController);
  void SetSlotsParent(engine::Transform* pParent) { slotsParent = pParent; }
  void SetGeneralSlot(engine::GameObject* pTemplate) { generalSlot = pTemplate; }
  void SetEnvironmentFX(EnvironmentFXSettings* pSettings);
  std::vector<engine::GameObject*> objectsToBeLightmapped;

 protected:
  void Start() override;

 private:
  engine::Ref<SceneObjectInputHandler> groundInputHandler;
  IBaseCameraController* cameraController = nullptr;
  engine::Ref<engine::GameObject> cameraObject;
  engine::Ref<engine::Transform> slotsParent;
  engine::Ref<engine::GameObject> generalSlot;
  engine::Ref<EnvironmentFXSettings> environmentFX;
};

}  // namespace vyk::quillon
