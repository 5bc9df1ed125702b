#include "map/scene/MapLogicalScene.h"

#include <memory>
#include <string>
#include <vector>

#include "assets/input/FaceTransform.h"
#include "assets/input/ObliqueCamera.h"
#include "assets/loaders/MapAssetManager.h"
#include "map/camera/CameraModifiersList.h"
#include "map/camera/CameraPanner.h"
#include "map/camera/CameraReleaseMomentum.h"
#include "map/camera/CameraRotationZone.h"
#include "map/camera/WorldObjectFramer.h"
#include "map/camera/MapCameraController.h"
#include "map/camera/RectBoundsCameraRestriction.h"
#include "map/scene/MapGridMapper.h"
#include "map/scene/LogisticsArea.h"
#include "map/scene/MapEntityTemplates.h"
#include "map/scene/MapGroundInputHandler.h"
#include "map/scene/MapSelectionGraphicHandler.h"
#include "map/scenery/MapWeatherFxController.h"
#include "map/tools/MapCameraViewDebugger.h"
#include "map/tools/MapDebugMenu.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

namespace {

// A weather effect template: a non-looping particle system kept under an inactive holder.
engine::ParticleSystem* WeatherEffect(engine::GameObject* pHolder, const char* pName, float pDuration) {
  engine::GameObject* object = engine::GameObject::Create(pName);
  object->transform()->SetParent(pHolder->transform(), false);
  auto* effect = object->AddComponent<engine::ParticleSystem>();
  effect->main.loop = false;
  effect->main.duration = pDuration;
  return effect;
}

WeatherFX Weather(engine::ParticleSystem* pEffect, FogData pFog) {
  WeatherFX fx;
  fx.effect = pEffect;
  // The effect's fog swells in and out over its run.
  fx.weatherFxSpecificFog.intensity = engine::AnimationCurve(
      std::vector<engine::Keyframe>{{0.0F, 0.0F}, {0.5F, 1.0F}, {1.0F, 0.0F}});
  fx.weatherFxSpecificFog.data = pFog;
  return fx;
}

}  // namespace

void MapLogicalScene::BuildWeather(engine::GameObject* pRoot, MapCameraController* pCameraController) {
  engine::GameObject* weather = engine::GameObject::Create(WEATHER_NAME);
  weather->transform()->SetParent(pRoot->transform(), false);
  engine::GameObject* templates = engine::GameObject::Create("WeatherTemplates");
  templates->transform()->SetParent(weather->transform(), false);
  templates->SetActive(false);
  engine::ParticleSystem* clouds = WeatherEffect(templates, "weather_clouds", 12.0F);
  engine::ParticleSystem* rain = WeatherEffect(templates, "weather_rain", 8.0F);
  engine::ParticleSystem* dust = WeatherEffect(templates, "weather_dust", 10.0F);
  auto definition = std::make_shared<MapWeatherFxRingDefinition>();
  // Two rings of a third of the realm: the centre square and the band around it cover the realm.
  RingWeatherData centre;
  centre.width = WEATHER_RING_WIDTH;
  centre.defaultFog = FogData({0.70F, 0.76F, 0.82F, 1.0F}, 40.0F, 160.0F);
  centre.weatherFx = {Weather(clouds, FogData({0.80F, 0.82F, 0.86F, 1.0F}, 25.0F, 120.0F)),
                      Weather(rain, FogData({0.45F, 0.50F, 0.58F, 1.0F}, 10.0F, 80.0F))};
  RingWeatherData outer;
  outer.width = WEATHER_RING_WIDTH;
  outer.defaultFog = FogData({0.78F, 0.72F, 0.62F, 1.0F}, 35.0F, 150.0F);
  outer.weatherFx = {Weather(dust, FogData({0.74F, 0.62F, 0.45F, 1.0F}, 15.0F, 90.0F)),
                     Weather(clouds, FogData({0.80F, 0.82F, 0.86F, 1.0F}, 25.0F, 120.0F))};
  definition->rings = {centre, outer};
  // Settings are set before the controller wakes, as a scene would hold them.
  weather->SetActive(false);
  auto* controller = weather->AddComponent<MapWeatherFxController>();
  controller->weatherFxDefinition = definition;
  controller->cameraController = pCameraController;
  weather->SetActive(true);
}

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
    // The view's vanishing point sits a little above the screen's middle, so the focused point
    // stays clear of the HUD's bottom bar.
    cameraObject->AddComponent<ObliquePerspectiveCamera>()->PerspectiveOffset = {VIEW_OFFSET_X, VIEW_OFFSET_Y};
    // Touches reach the scene's colliders through this camera while it is switched on.
    cameraObject->AddComponent<engine::PhysicsRaycaster>();
    // The UI's own module takes the windows' images (they hide the map below them).
    cameraObject->AddComponent<engine::PointerInputModule>()->dispatcher.castGraphics = false;
#if defined(VYK_DEBUG)
    cameraObject->AddComponent<MapCameraViewDebugger>();
#endif
    auto* controller = cameraObject->AddComponent<MapCameraController>();
    controller->mainCamera = camera;
    // The entities' labels turn the way the camera looks whenever it turns (after the controller
    // has placed the camera in the frame).
    auto* labelsFacing = cameraObject->AddComponent<FaceTransformTarget>();
    engine::GameObject* modifiers = engine::GameObject::Create("MapCameraModifiers");
    modifiers->transform()->SetParent(root->transform(), false);
    engine::GameObject* panner = engine::GameObject::Create("MapCameraPanner");
    panner->transform()->SetParent(modifiers->transform(), false);
    panner->AddComponent<CameraPanner>();
    // A released drag glides on, and the view stays over the realm (a soft edge past its border).
    engine::GameObject* momentum = engine::GameObject::Create("MapCameraMomentum");
    momentum->transform()->SetParent(modifiers->transform(), false);
    momentum->AddComponent<CameraReleaseMomentum>();
    // The camera turns a little over the realm's far corner, blending in over the zone's border.
    engine::GameObject* turn = engine::GameObject::Create(ROTATION_ZONE_NAME);
    turn->transform()->SetParent(modifiers->transform(), false);
    turn->transform()->SetPosition({ROTATION_ZONE_CENTRE, 0.0F, ROTATION_ZONE_CENTRE});
    turn->transform()->SetLocalScale({ROTATION_ZONE_SIZE, 1.0F, ROTATION_ZONE_SIZE});
    auto* zone = turn->AddComponent<CameraRotationZone>();
    zone->RotationEffect = {0.0F, ROTATION_ZONE_YAW, 0.0F};
    zone->BlendZoneSize = ROTATION_ZONE_BLEND;
    engine::GameObject* bounds = engine::GameObject::Create("MapCameraBounds");
    bounds->transform()->SetParent(modifiers->transform(), false);
    auto* restriction = bounds->AddComponent<RectBoundsCameraRestriction>();
    restriction->LocalMinX = REALM_MIN;
    restriction->LocalMinZ = REALM_MIN;
    restriction->LocalMaxX = REALM_MAX;
    restriction->LocalMaxZ = REALM_MAX;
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
    // A drag moves the view and is no tap: the finger keeps the ground it touched under it, so a
    // drag would otherwise end in the cell it started on and select it.
    ground->AddComponent<MapGroundInputHandler>()->cancelClickIfDragged = true;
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
#if defined(VYK_DEBUG)
    // The developer tools' troop-sending panel stub, offered while the ground is selected, and
    // the panel of a selected base.
    engine::GameObject* tools = engine::GameObject::Create(DEVELOPER_TOOLS_NAME);
    tools->transform()->SetParent(root->transform(), false);
    tools->AddComponent<MapMarchCreationDebugGUI>();
    tools->AddComponent<MapBuildingDebugGUI>();
#endif
    // The templates the map's entities are made from live with the scene.
    MapEntityTemplates::Build(root->transform(), labelsFacing);
    BuildWeather(root, controller);
    // The logistics range rings around the player's base (flat rings on the ground).
    engine::GameObject* logistics = engine::GameObject::Create(LOGISTICS_NAME);
    logistics->transform()->SetParent(root->transform(), false);
    logistics->SetActive(false);
    auto* area = logistics->AddComponent<LogisticsArea>();
    for (int i = 0; i < LOGISTICS_RING_COUNT; ++i) {
      engine::GameObject* ring = engine::GameObject::Create("LogisticsRing" + std::to_string(i));
      ring->transform()->SetParent(logistics->transform(), false);
      ring->transform()->SetLocalRotation(engine::Quaternion::Euler(90.0F, 0.0F, 0.0F));
      ring->AddComponent<engine::MeshRenderer>();
      area->LogisticRangeTransforms.emplace_back(ring->transform());
    }
    logistics->SetActive(true);
  });
}

}  // namespace vyk::quillon::map
