#include "map/scene/MapLogicalScene.h"

#include "assets/loaders/MapAssetManager.h"
#include "map/camera/CameraModifiersList.h"
#include "map/camera/CameraPanner.h"
#include "map/camera/WorldObjectFramer.h"
#include "map/camera/MapCameraController.h"
#include "map/scene/MapGridMapper.h"
#include "map/scene/MapGroundInputHandler.h"
#include "map/scene/MapSelectionGraphicHandler.h"
#include "map/tools/MapCameraViewDebugger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

void MapLogicalScene::Register() {
  // A scene the game's bundles or a test registered already is kept.
  if (engine::SceneManager::IsSceneRegistered(MapAssetManager::SCENE_NAME)) return;
  engine::SceneManager::RegisterScene(MapAssetManager::SCENE_NAME, [](engine::Scene) {
    engine::GameObject* root = engine::GameObject::Create(ROOT_NAME);
    auto* specifier = root->AddComponent<MapSceneSpecifier>();
    engine::GameObject* cameraObject = engine::GameObject::Create("MapCamera");
    cameraObject->transform()->SetParent(root->transform(), false);
    // The camera looks down on the middle of the realm at 60 degrees, 15 units away; the
    // controller takes its first view from it.
    const engine::Vector3 target{DEFAULT_VIEW_TARGET_X, 0.0F, DEFAULT_VIEW_TARGET_Z};
    const engine::Quaternion pitch = engine::Quaternion::Euler(DEFAULT_PITCH, 0.0F, 0.0F);
    cameraObject->transform()->SetRotation(pitch);
    cameraObject->transform()->SetPosition(target - (pitch * engine::Vector3::forward()) * DEFAULT_DISTANCE);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Touches reach the scene's colliders through this camera while it is switched on.
    cameraObject->AddComponent<engine::PhysicsRaycaster>();
    cameraObject->AddComponent<engine::PointerInputModule>();
#if defined(VYK_DEBUG)
    cameraObject->AddComponent<MapCameraViewDebugger>();
#endif
    auto* controller = cameraObject->AddComponent<MapCameraController>();
    controller->mainCamera = camera;
    engine::GameObject* modifiers = engine::GameObject::Create("MapCameraModifiers");
    modifiers->transform()->SetParent(root->transform(), false);
    engine::GameObject* panner = engine::GameObject::Create("MapCameraPanner");
    panner->transform()->SetParent(modifiers->transform(), false);
    panner->AddComponent<CameraPanner>();
    engine::GameObject* framer = engine::GameObject::Create("MapCameraFramer");
    framer->transform()->SetParent(modifiers->transform(), false);
    framer->AddComponent<WorldObjectFramer>();
    controller->modifiersList = modifiers->AddComponent<CameraModifiersList>();
    controller->FocusOnPoint(target);
    specifier->cameraController = controller;
    auto* grid = root->AddComponent<MapGridMapper>();
    specifier->gridMapper = grid;
    // The ground: one collider over the whole grid whose top face is the ground plane.
    engine::GameObject* ground = engine::GameObject::Create(GROUND_NAME);
    ground->transform()->SetParent(root->transform(), false);
    const library::Point2D size = grid->GridSize();
    ground->transform()->SetPosition({static_cast<float>(size.x) * 0.5F, -0.5F, static_cast<float>(size.y) * 0.5F});
    ground->AddComponent<engine::BoxShapeCollider>()->size = {static_cast<float>(size.x), 1.0F, static_cast<float>(size.y)};
    ground->AddComponent<MapGroundInputHandler>();
    specifier->groundInputHandler = ground;
    // The selection marker: a ground cell marker just above the ground and the entity marker.
    engine::GameObject* selection = engine::GameObject::Create(SELECTION_NAME);
    selection->transform()->SetParent(root->transform(), false);
    engine::GameObject* groundMarker = engine::GameObject::Create("GroundSelection");
    groundMarker->transform()->SetParent(selection->transform(), false);
    engine::GameObject* entityMarker = engine::GameObject::Create("EntitySelection");
    entityMarker->transform()->SetParent(selection->transform(), false);
    auto* marker = selection->AddComponent<MapSelectionGraphicHandler>();
    marker->offset = {0.0F, SELECTION_MARKER_HEIGHT, 0.0F};
    marker->groundSelectionRenderer = groundMarker->AddComponent<engine::MeshRenderer>();
    marker->entitySelectionRenderer = entityMarker->AddComponent<engine::MeshRenderer>();
    entityMarker->SetActive(false);
    specifier->selectionGraphicHandler = selection;
    // Built in code, the root's fields are set after its creation: it hands its parts out now.
    specifier->SpecifyParts();
    engine::GameObject* entities = engine::GameObject::Create("MapEntities");
    entities->transform()->SetParent(root->transform(), false);
    specifier->entitiesParent = entities;
  });
}

}  // namespace vyk::quillon::map
