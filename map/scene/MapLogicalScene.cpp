#include "map/scene/MapLogicalScene.h"

#include "assets/loaders/MapAssetManager.h"
#include "map/camera/CameraModifiersList.h"
#include "map/camera/CameraPanner.h"
#include "map/camera/MapCameraController.h"
#include "map/scene/MapGridMapper.h"
#include "platform/engine/GameObject.h"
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
    auto* controller = cameraObject->AddComponent<MapCameraController>();
    controller->mainCamera = camera;
    engine::GameObject* modifiers = engine::GameObject::Create("MapCameraModifiers");
    modifiers->transform()->SetParent(root->transform(), false);
    engine::GameObject* panner = engine::GameObject::Create("MapCameraPanner");
    panner->transform()->SetParent(modifiers->transform(), false);
    panner->AddComponent<CameraPanner>();
    controller->modifiersList = modifiers->AddComponent<CameraModifiersList>();
    controller->FocusOnPoint(target);
    specifier->cameraController = controller;
    specifier->gridMapper = root->AddComponent<MapGridMapper>();
    engine::GameObject* entities = engine::GameObject::Create("MapEntities");
    entities->transform()->SetParent(root->transform(), false);
    specifier->entitiesParent = entities;
  });
}

}  // namespace vyk::quillon::map
