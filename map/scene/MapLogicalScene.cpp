#include "map/scene/MapLogicalScene.h"

#include "assets/loaders/MapAssetManager.h"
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
    auto* controller = cameraObject->AddComponent<MapCameraController>();
    controller->mainCamera = cameraObject->AddComponent<engine::Camera>();
    controller->FocusOnPoint(controller->viewTarget);
    specifier->cameraController = controller;
    specifier->gridMapper = root->AddComponent<MapGridMapper>();
    engine::GameObject* entities = engine::GameObject::Create("MapEntities");
    entities->transform()->SetParent(root->transform(), false);
    specifier->entitiesParent = entities;
  });
}

}  // namespace vyk::quillon::map
