#pragma once
// MapSceneSpecifier: the component on a root of the logical map scene that names its parts: the
// map camera controller, the grid mapper, the object under which map entities are placed, the
// environment effects, the ground input handler and the selection marker. Activate and Deactivate
// switch the environment effects, the camera controller's main camera object and the ground input
// handler on and off, each when present. The map's scene parts reach the grid mapper through
// GridMapper. At creation (and again on SpecifyParts, for a scene built in code whose fields are
// set after the component) the root hands its grid mapper to every IMapGridMapperReceiver on the
// ground input object and on the selection marker object.
//
// Main thread only.

#include "assets/loaders/IMapGridMapper.h"
#include "assets/loaders/IMapGridMapperReceiver.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

// The map's camera controller, as the scene parts see it.
class IMapCameraController {
 public:
  virtual ~IMapCameraController() = default;
  virtual engine::Camera* MainCamera() const = 0;
  // The ground rectangle the camera sees, in map units (x = world x, y = world z); empty when
  // the controller does not measure its view.
  virtual engine::Rect GetViewArea() const { return {}; }
  // The ground point the camera looks at, and a move that centres it on a point.
  virtual engine::Vector3 GetViewTarget() const { return {}; }
  // The ground point at the centre of the view, as (world x, world z).
  virtual engine::Vector2 GetViewAreaCenterPoint() const { return {}; }
  virtual void FocusOnPoint(engine::Vector3 /*pPoint*/) {}
  // The same move, with the camera itself put there at once rather than easing towards it (a
  // view prepared out of the player's sight).
  virtual void PlaceOnPoint(engine::Vector3 pPoint) { FocusOnPoint(pPoint); }
};

class MapSceneSpecifier final : public engine::Cloneable<MapSceneSpecifier> {
 public:
  IMapCameraController* CameraController() const { return cameraController; }
  map::IMapGridMapper* GridMapper() const { return gridMapper; }
  engine::GameObject* GroundInputObject() const { return groundInputHandler.Get(); }
  engine::GameObject* SelectionHandlerObject() const { return selectionGraphicHandler.Get(); }
  engine::GameObject* EntitiesParent() const { return entitiesParent.Get(); }

  void Awake() override { SpecifyParts(); }
  void SpecifyParts() {
    for (engine::GameObject* part : {groundInputHandler.Get(), selectionGraphicHandler.Get()}) {
      if (part == nullptr) continue;
      for (auto* receiver : part->GetComponents<map::IMapGridMapperReceiver>()) receiver->SetGridMapper(gridMapper);
    }
  }

  void Activate() { SetPartsActive(true); }
  void Deactivate() { SetPartsActive(false); }

  // Scene fields.
  IMapCameraController* cameraController = nullptr;
  engine::Ref<engine::GameObject> entitiesParent;
  engine::Ref<engine::GameObject> environmentEffects;
  engine::Ref<engine::GameObject> groundInputHandler;
  map::IMapGridMapper* gridMapper = nullptr;
  engine::Ref<engine::GameObject> selectionGraphicHandler;

 private:
  void SetPartsActive(bool pActive) {
    if (auto* effects = environmentEffects.Get()) effects->SetActive(pActive);
    if (engine::Camera* camera = cameraController ? cameraController->MainCamera() : nullptr) {
      camera->gameObject()->SetActive(pActive);
    }
    if (auto* input = groundInputHandler.Get()) input->SetActive(pActive);
  }
};

}  // namespace vyk::quillon
