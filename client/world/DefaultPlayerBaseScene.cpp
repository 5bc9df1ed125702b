#include "client/world/DefaultPlayerBaseScene.h"
#include "client/world/WorldObjects.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "app/services/ScriptingTag.h"
#include "assets/audio/PlayAmbienceEvent.h"
#include "assets/audio/PlayAudioEvent.h"
#include "assets/audio/SetAudioListener.h"
#include "assets/input/CameraDolly.h"
#include "assets/input/CameraFacing.h"
#include "base/ambience/EnvironmentFXSettings.h"
#include "base/ambience/rendering/EnvironmentLook.h"
#include "base/ambience/rendering/LightmapBake.h"
#include "base/ambience/scenery/AnimatedProps.h"
#include "base/ambience/scenery/GeneralComponentEnabler.h"
#include "base/ambience/scenery/SceneWiring.h"
#include "base/ambience/scenery/SceneryEffects.h"
#include "base/ambience/vehicles/ParkingLotPlayerBase.h"
#include "base/ambience/vehicles/ParkingLotVehicleGroup.h"
#include "base/ambience/vehicles/VehicleModelController.h"
#include "base/ambience/vehicles/VehicleModelPart.h"
#include "base/SceneObjectInputHandler.h"
#include "base/editor/BaseBuilderCollider.h"
#include "base/editor/GraphMap.h"
#include "base/scene/BasePropHandler.h"
#include "base/scene/BuildingAssetManager.h"
#include "base/scene/HQConstruction.h"
#include "base/scene/PlayerBaseBuildingAnchors.h"
#include "base/scene/ConstructionAnimation.h"
#include "base/scene/PlayerBaseBuildingGraphicsHandler.h"
#include "base/scene/PlayerBaseBuildingInputHandler.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "base/scene/PlayerBaseSlotHandler.h"
#include "base/scene/SlotZoneRubble.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "client/world/BaseAgentsScene.h"
#include "client/world/BaseTrafficScene.h"
#include "client/world/DefaultPlayerBaseSceneProps.h"
#include "client/world/SceneScriptableEvents.h"
#include "map/camera/AerialCameraController.h"
#include "map/camera/CameraModifiersList.h"
#include "map/camera/CameraPanner.h"
#include "map/camera/WorldObjectFramer.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/economy/inventory/UnprotectedResources.h"
#include "ui/game/AshveldWorldUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {

namespace {

using world::Child;

// A building model: its graphics (a cube drawn with the blinkable shader) under "Graphics".
engine::GameObject* MakeBuildingTemplate(engine::Transform* pParent, std::string_view pName) {
  engine::GameObject* model = Child(pParent, std::string(pName));
  model->SetActive(false);
  model->AddComponent<engine::BoxShapeCollider>()->size = {3.0F, 2.0F, 3.0F};
  auto* footprint = model->AddComponent<BaseBuilderCollider>();
  footprint->SetDimensions({3.0F, 0.0F, 3.0F});
  model->AddComponent<PlayerBaseBuildingInputHandler>();
  engine::GameObject* graphics = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
  graphics->SetName("Graphics");
  graphics->transform()->SetParent(model->transform(), false);
  // The graphics keep the model's own collider as the clickable shape.
  engine::DestroyImmediate(graphics->GetComponent<engine::BoxShapeCollider>());
  auto material = std::make_shared<engine::Material>(std::string(pName) + "_Material");
  material->SetShader(engine::Shader::Find(PlayerBaseBuildingGraphicsHandler::BLINKABLE_SHADER));
  graphics->GetComponent<engine::MeshRenderer>()->SetSharedMaterialObject(material);
  model->AddComponent<PlayerBaseBuildingGraphicsHandler>()->graphicsParent = graphics->transform();
  // Where the building's menu, timer and action button sit, and how large the windows show it.
  auto* anchors = model->AddComponent<PlayerBaseBuildingAnchors>();
  anchors->MenuSize = DefaultPlayerBaseScene::MENU_SIZE;
  anchors->MenuAnchor = Child(model->transform(), "MenuAnchor")->transform();
  anchors->MenuAnchor->SetLocalPosition({0.0F, 2.5F, 0.0F});
  anchors->TimerAnchor = Child(model->transform(), "TimerAnchor")->transform();
  anchors->TimerAnchor->SetLocalPosition({0.0F, 3.0F, 0.0F});
  anchors->ActionButtonAnchor = Child(model->transform(), "ActionButtonAnchor")->transform();
  anchors->ActionButtonAnchor->SetLocalPosition({1.5F, 2.0F, 0.0F});
  // The viewpoints the item carousel's model viewer frames the model from: stored cameras only,
  // kept switched off.
  engine::GameObject* viewpoints = Child(model->transform(), DefaultPlayerBaseScene::VIEWPOINTS_NAME);
  for (const auto& [name, position] : DefaultPlayerBaseScene::VIEWPOINTS) {
    engine::GameObject* viewpoint = Child(viewpoints->transform(), std::string(name));
    viewpoint->SetActive(false);
    viewpoint->transform()->SetLocalPosition(position);
    viewpoint->transform()->LookAt(model->transform()->TransformPoint({0.0F, 1.0F, 0.0F}));
    viewpoint->AddComponent<engine::Camera>()->SetEnabled(false);
  }
  viewpoints->AddComponent<CameraCollection>()->CollectInChildren();
  return model;
}

using world::Piece;

void AddClips(engine::Animation* pAnimation, std::initializer_list<const char*> pClips, float pLength) {
  for (const char* name : pClips) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = pLength;
    clip->loop = std::string_view(name) == AnimationStateHandler::LOOP_CLIP;
    pAnimation->AddClip(clip, name);
  }
}

// The headquarters' own parts: the tap guard on its box while the layout editor is open, and
// its construction sequence (scaffold pieces at their delays, a crane, the dust and the glowing
// beam), which plays each time the model is shown.
void AddHeadquartersParts(engine::GameObject* pModel) {
  auto* guard = pModel->AddComponent<HQClickableHandler>();
  guard->targetCollider = pModel->GetComponent<engine::BoxShapeCollider>();
  engine::GameObject* site = Child(pModel->transform(), DefaultPlayerBaseScene::HQ_CONSTRUCTION_NAME);
  auto* sequence = site->AddComponent<HQConstruction>();
  engine::GameObject* scaffold = Child(site->transform(), "Scaffold");
  sequence->HQScaffold = scaffold;
  int32_t index = 0;
  for (float delay : DefaultPlayerBaseScene::HQ_PIECE_DELAYS) {
    engine::GameObject* piece = Piece(scaffold->transform(), "ScaffoldPiece_" + std::to_string(index));
    piece->transform()->SetLocalPosition({0.0F, 0.5F + static_cast<float>(index++), 0.0F});
    piece->AddComponent<ConstructionAnimationDelay>()->delay = delay;
    AddClips(piece->AddComponent<engine::Animation>(), {AnimationStateHandler::START_CLIP, AnimationStateHandler::END_CLIP},
             DefaultPlayerBaseScene::HQ_CLIP_SECONDS);
  }
  engine::GameObject* crane = Piece(site->transform(), "ConstructionCrane");
  crane->transform()->SetLocalPosition({2.0F, 2.0F, 0.0F});
  AddClips(crane->AddComponent<engine::Animation>(),
           {AnimationStateHandler::START_CLIP, AnimationStateHandler::LOOP_CLIP, AnimationStateHandler::END_CLIP},
           DefaultPlayerBaseScene::HQ_CLIP_SECONDS);
  sequence->cranes.emplace_back(crane);
  engine::GameObject* dust = Child(site->transform(), "ConstructionDust");
  dust->AddComponent<engine::ParticleSystem>();
  sequence->particleGrp = dust;
  sequence->beamParticle = Piece(site->transform(), "Beam");
}

// A unit model: a cube with its rig (controller, driver, gun, four wheels and their dust); the
// flying one with a rotor that turns while it moves.
engine::GameObject* MakeUnitModel(engine::Transform* pParent, std::string_view pName) {
  engine::GameObject* model = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
  model->SetName(std::string(pName));
  model->transform()->SetParent(pParent, false);
  model->SetActive(false);
  auto* rig = model->AddComponent<VehicleModelController>();
  if (pName == DefaultPlayerBaseScene::ROTOR_VEHICLE) {
    engine::GameObject* rotor = Child(model->transform(), DefaultPlayerBaseScene::ROTOR_NAME);
    rotor->transform()->SetLocalPosition({0.0F, 0.6F, 0.0F});
    rotor->AddComponent<VehicleModelPropeller>()->Reset();
  } else {
    engine::GameObject* seat = Child(model->transform(), DefaultPlayerBaseScene::DRIVER_NAME);
    Child(seat->transform(), "DriverFigure")->transform()->SetLocalPosition({0.0F, 0.6F, 0.0F});
    seat->AddComponent<VehicleModelDriver>()->Reset();
    engine::GameObject* gun = Child(model->transform(), DefaultPlayerBaseScene::GUN_NAME);
    gun->transform()->SetLocalPosition({0.0F, 0.7F, 0.2F});
    gun->AddComponent<VehicleModelGun>()->Reset();
    auto* dustFX = model->AddComponent<VehicleModelWheelFX>();
    dustFX->controller = rig;
    for (int32_t i = 0; i < 4; ++i) {
      engine::GameObject* wheel = Child(model->transform(), std::string(VehicleModelController::WHEEL_PREFIX) + "_" + std::to_string(i));
      wheel->transform()->SetLocalPosition({i % 2 == 0 ? -0.5F : 0.5F, -0.4F, i < 2 ? 0.4F : -0.4F});
      wheel->AddComponent<VehicleModelWheel>()->Reset();
      engine::GameObject* dust = Child(wheel->transform(), "WheelDust");
      dust->AddComponent<engine::ParticleSystem>();
      dustFX->particleFX.emplace_back(dust);
    }
  }
  DefaultPlayerBaseSceneProps::DressUnitModel(model);
  rig->Reset();
  return model;
}

engine::GameObject* MakePropTemplate(engine::Transform* pParent, std::string_view pName) {
  engine::GameObject* prop = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
  prop->SetName(std::string(pName));
  prop->transform()->SetParent(pParent, false);
  prop->SetActive(false);
  prop->AddComponent<BaseBuilderCollider>()->SetDimensions({1.0F, 0.0F, 1.0F});
  prop->AddComponent<BasePropHandler>();
  return prop;
}

// The scaffold of a slot's construction: its pieces appear at their delays around the crane.
void MakeScaffold(engine::Transform* pSlot) {
  engine::GameObject* scaffold = Child(pSlot, DefaultPlayerBaseScene::SCAFFOLD_NAME);
  int32_t index = 0;
  for (float delay : DefaultPlayerBaseScene::SCAFFOLD_PIECE_DELAYS) {
    engine::GameObject* piece = Piece(scaffold->transform(), "ScaffoldPiece_" + std::to_string(index));
    piece->transform()->SetLocalPosition({-1.0F + static_cast<float>(index++), 0.5F, -1.2F});
    piece->AddComponent<ConstructionAnimationDelay>()->delay = delay;
    AddClips(piece->AddComponent<engine::Animation>(), {AnimationStateHandler::START_CLIP, AnimationStateHandler::END_CLIP},
             DefaultPlayerBaseScene::HQ_CLIP_SECONDS);
  }
  engine::GameObject* crane = Piece(scaffold->transform(), "ScaffoldCrane");
  crane->transform()->SetLocalPosition({1.5F, 1.5F, 1.5F});
  auto* swing = crane->AddComponent<engine::Animation>();
  AddClips(swing, {AnimationStateHandler::START_CLIP, AnimationStateHandler::LOOP_CLIP, AnimationStateHandler::END_CLIP},
           DefaultPlayerBaseScene::HQ_CLIP_SECONDS);
  engine::GameObject* dust = Child(scaffold->transform(), "ScaffoldDust");
  dust->AddComponent<engine::ParticleSystem>();
  auto* handler = scaffold->AddComponent<ConstructionAnimationHandler>();
  handler->craneAnimation = swing;
  handler->dustParticle = dust;
}

// A slot's single construction animation with its particles.
void MakeConstructionFX(engine::Transform* pSlot) {
  engine::GameObject* visuals = Child(pSlot, "ConstructionFX");
  engine::GameObject* effect = Child(visuals->transform(), "BuildingFX");
  auto* animation = effect->AddComponent<engine::Animation>();
  for (const char* name : {BuildingConstructionAnimationHandler::START_CLIP, BuildingConstructionAnimationHandler::FINISH_CLIP}) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = 1.0F;
    animation->AddClip(clip, name);
  }
  effect->SetActive(false);
  auto* particles = visuals->AddComponent<engine::ParticleSystem>();
  particles->emission.enabled = false;
  auto* construction = visuals->AddComponent<BuildingConstructionAnimationHandler>();
  construction->constructionAnimation = animation;
  construction->constructionFinishedParticles = particles;
}

engine::GameObject* MakeSlot(engine::Transform* pParent, int32_t pSlotId) {
  engine::GameObject* slot = Child(pParent, "Slot_" + std::to_string(pSlotId));
  slot->AddComponent<engine::BoxShapeCollider>()->size = {3.0F, 0.2F, 3.0F};
  slot->AddComponent<BaseBuilderCollider>()->SetDimensions({3.0F, 0.0F, 3.0F});
  auto* handler = slot->AddComponent<PlayerBaseSlotHandler>();
  handler->SetSlotId(pSlotId);
  handler->graphicsParent = Child(slot->transform(), "SlotGraphic")->transform();
  // The construction visuals, off until a construction runs: a scaffold on the yard's big lot,
  // elsewhere one animation with its particles.
  if (pSlotId == DefaultPlayerBaseScene::SCAFFOLD_SLOT) {
    MakeScaffold(slot->transform());
  } else {
    MakeConstructionFX(slot->transform());
  }
  // The stack of the slot's world windows (its label, its building's gift bubble), above it.
  engine::GameObject* stack = Child(slot->transform(), AshveldWorldUIManager::STACK_TEMPLATE_NAME);
  stack->transform()->SetLocalPosition({0.0F, 2.0F, 0.0F});
  stack->AddComponent<WindowUIStack>()->DefaultStackLayers = AshveldWorldUIManager::StackLayers();
  return slot;
}

// A zone's rubble over its slots: a heap while the zone is locked, a flat cleared ground once it
// is unlocked (the zone's record switches their renderers), and the box that takes its taps.
void MakeRubble(engine::Transform* pParent, const DefaultPlayerBaseScene::SampleZone& pZone,
                const std::map<int32_t, PlayerBaseSlotHandler*>& pSlots) {
  engine::GameObject* rubble = Child(pParent, "Rubble_" + std::to_string(pZone.zoneId));
  auto* handler = rubble->AddComponent<SlotZoneRubbleHandler>();
  handler->SetZoneId(pZone.zoneId);
  engine::Vector3 low{};
  engine::Vector3 high{};
  bool first = true;
  for (int32_t slotId : pZone.slots) {
    auto found = pSlots.find(slotId);
    if (found == pSlots.end()) continue;
    handler->slotHandlers.emplace_back(found->second);
    const engine::Vector3 at = found->second->transform()->position();
    low = first ? at : engine::Vector3{std::min(low.x, at.x), 0.0F, std::min(low.z, at.z)};
    high = first ? at : engine::Vector3{std::max(high.x, at.x), 0.0F, std::max(high.z, at.z)};
    first = false;
  }
  rubble->transform()->SetPosition({(low.x + high.x) / 2.0F, 0.0F, (low.z + high.z) / 2.0F});
  const engine::Vector3 size{high.x - low.x + 4.0F, 2.5F, high.z - low.z + 4.0F};
  rubble->AddComponent<engine::BoxShapeCollider>()->size = size;
  rubble->AddComponent<SlotZoneRubbleInputHandler>();
  engine::GameObject* heap = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
  heap->SetName("RubbleGraphics");
  heap->transform()->SetParent(rubble->transform(), false);
  heap->transform()->SetLocalScale({size.x, 1.0F, size.z});
  handler->rubbleGraphics = heap->transform();
  engine::GameObject* cleaned = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
  cleaned->SetName("CleanedRubbleGraphics");
  cleaned->transform()->SetParent(rubble->transform(), false);
  cleaned->transform()->SetLocalScale({size.x, 0.05F, size.z});
  handler->cleanedRubbleGraphics = cleaned->transform();
  // Only the rubble's own box takes taps: the graphics' boxes would keep them from the cleared
  // slots.
  for (engine::GameObject* graphic : {heap, cleaned}) {
    if (auto* box = graphic->GetComponent<engine::BoxShapeCollider>()) engine::DestroyImmediate(box);
  }
}

// The garage area: one parking row per vehicle role (assault, heavy, recon, strike), its slots
// side by side and the model context of its label; the base's asset service switches it with the
// scene.
void MakeParkingLot(engine::Transform* pParent) {
  engine::GameObject* garage = Child(pParent, DefaultPlayerBaseScene::PARKING_LOT_NAME);
  garage->transform()->SetPosition({DefaultPlayerBaseScene::PARKING_LOT_AT[0], 0.0F, DefaultPlayerBaseScene::PARKING_LOT_AT[1]});
  auto* lot = garage->AddComponent<ParkingLotPlayerBase>();
  // A tap on the garage area opens the garage window.
  const float rows = static_cast<float>(DefaultPlayerBaseScene::PARKING_ROWS.size());
  const float width = static_cast<float>(DefaultPlayerBaseScene::PARKING_SLOTS) * DefaultPlayerBaseScene::PARKING_SPACING;
  auto* area = garage->AddComponent<engine::BoxShapeCollider>();
  area->size = {width, 1.0F, rows * DefaultPlayerBaseScene::PARKING_SPACING};
  area->center = {(width - DefaultPlayerBaseScene::PARKING_SPACING) / 2.0F, 0.5F,
                  (rows - 1.0F) * DefaultPlayerBaseScene::PARKING_SPACING / 2.0F};
  garage->AddComponent<SceneObjectInputHandler>();
  auto* action = garage->AddComponent<ExecuteGameFunction>();
  action->FunctionName = DefaultPlayerBaseScene::GARAGE_ACTION;
  garage->AddComponent<SceneExecutorInputHandler>()->GameFunctionExecuter = action;
  float z = 0.0F;
  for (std::string_view role : DefaultPlayerBaseScene::PARKING_ROWS) {
    engine::GameObject* row = Child(garage->transform(), "Parking" + std::string(role));
    row->transform()->SetLocalPosition({0.0F, 0.0F, z});
    z += DefaultPlayerBaseScene::PARKING_SPACING;
    auto* group = row->AddComponent<ParkingLotVehicleGroup>();
    group->modelPerVehicleRatio = DefaultPlayerBaseScene::PARKING_MODEL_RATIO;
    for (int32_t i = 0; i < DefaultPlayerBaseScene::PARKING_SLOTS; ++i) {
      engine::GameObject* slot = Child(row->transform(), "ParkingSlot_" + std::to_string(i));
      slot->transform()->SetLocalPosition({static_cast<float>(i) * DefaultPlayerBaseScene::PARKING_SPACING, 0.0F, 0.0F});
      group->transformList.emplace_back(slot->transform());
    }
    engine::GameObject* label = Child(row->transform(), DefaultPlayerBaseScene::PARKING_LABEL_NAME);
    group->contextBase = label->AddComponent<SceneModelContext>();
    // The row's label: the role's held amount, and its mark, shown while any are held.
    engine::GameObject* amount = Child(label->transform(), DefaultPlayerBaseScene::PARKING_AMOUNT_NAME);
    auto* amountView = amount->AddComponent<UIModelLabelView>();
    amountView->Key = "AmountOwned";
    amountView->TextComponent = amount->AddComponent<engine::Text>();
    engine::GameObject* owned = Child(label->transform(), DefaultPlayerBaseScene::PARKING_OWNED_NAME);
    auto* marks = owned->AddComponent<StatefulObject>();
    for (const char* state : {"True", "False"}) marks->stateEntries.push_back({state, Child(owned->transform(), state)});
    marks->defaultStateName = "False";
    auto* markView = owned->AddComponent<UIModelStateView>();
    markView->Key = "HaveAny";
    markView->StateComponent = marks;
    lot->vehiclesTransformGroup.emplace_back(group);
  }
}

void Build() {
  engine::Shader::Include(PlayerBaseBuildingGraphicsHandler::BLINKABLE_SHADER);
  engine::Shader::Include(PlayerBaseBuildingGraphicsHandler::SELECTION_SHADER);
  PlayerBaseBuildingGraphicsHandler::InitializeDefaultShader();
  if (engine::LayerMask::NameToLayer(DefaultPlayerBaseScene::GROUND_LAYER) < 0) {
    engine::LayerMask::SetLayerName(DefaultPlayerBaseScene::GROUND_LAYER_INDEX, DefaultPlayerBaseScene::GROUND_LAYER);
  }
  const int groundLayer = engine::LayerMask::NameToLayer(DefaultPlayerBaseScene::GROUND_LAYER);
  const float size = DefaultPlayerBaseScene::GRID_SIZE;

  engine::GameObject* root = engine::GameObject::Create(DefaultPlayerBaseScene::ROOT_NAME);
  auto* specifier = root->AddComponent<PlayerBaseSceneSpecifier>();

  // The camera looks down on the middle of the base at 50 degrees, 30 units away.
  engine::GameObject* cameraObject = Child(root->transform(), "BaseCamera");
  const engine::Vector3 target{size / 2.0F, 0.0F, size / 2.0F};
  const engine::Quaternion pitch = engine::Quaternion::Euler(50.0F, 0.0F, 0.0F);
  cameraObject->transform()->SetRotation(pitch);
  cameraObject->transform()->SetPosition(target - (pitch * engine::Vector3::forward()) * 30.0F);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // The 3D camera the base's world panels face (the layout editor's cursor).
  cameraObject->AddComponent<Camera3D>();
  cameraObject->AddComponent<engine::PhysicsRaycaster>();
  // The UI's own module takes the windows' images (they hide the base below them).
  cameraObject->AddComponent<engine::PointerInputModule>()->dispatcher.castGraphics = false;
  // The base is heard from its camera while the base is shown.
  cameraObject->AddComponent<SetAudioListener>();
  auto* controller = cameraObject->AddComponent<map::AerialCameraController>();
  controller->mainCamera = camera;
  engine::GameObject* modifiers = Child(root->transform(), "BaseCameraModifiers");
  Child(modifiers->transform(), "BaseCameraPanner")->AddComponent<map::CameraPanner>();
  Child(modifiers->transform(), "BaseCameraFramer")->AddComponent<map::WorldObjectFramer>();
  controller->modifiersList = modifiers->AddComponent<map::CameraModifiersList>();
  controller->CenterOnWorldPosition(target, 30.0F);
  specifier->SetCameraController(controller);

  // The ground: one box whose top face is y = 0, taking the taps that miss every object.
  engine::GameObject* ground = Child(root->transform(), DefaultPlayerBaseScene::GROUND_NAME);
  ground->SetLayer(groundLayer);
  ground->transform()->SetPosition({size / 2.0F, -0.5F, size / 2.0F});
  ground->AddComponent<engine::BoxShapeCollider>()->size = {size, 1.0F, size};
  specifier->SetGroundInputHandler(ground->AddComponent<SceneObjectInputHandler>());

  // The placement graph over the ground, generated now from the ground's shape.
  engine::GameObject* graphObject = Child(root->transform(), "BaseGraph");
  graphObject->transform()->SetPosition({0.0F, 1.0F, 0.0F});
  auto* graph = graphObject->AddComponent<GraphMap>();
  graph->Id = "base";
  graph->Area = {size, 2.0F, size};
  graph->CellSize = {1.0F, 1.0F, 1.0F};
  graph->GroundLayerMask = 1 << groundLayer;
  graph->ConnectionAngleThreshold = 0.01F;
  graph->GenerateGraph();
  graph->GenerateMesh();
  graph->LoadGraph();

  // The slots of the sample base, in rows over the middle of the ground.
  engine::GameObject* slots = Child(root->transform(), "Slots");
  specifier->SetSlotsParent(slots->transform());
  int32_t index = 0;
  std::map<int32_t, PlayerBaseSlotHandler*> slotHandlers;
  for (int32_t slotId : DefaultPlayerBaseScene::SAMPLE_SLOTS) {
    engine::GameObject* slot = MakeSlot(slots->transform(), slotId);
    slotHandlers[slotId] = slot->GetComponent<PlayerBaseSlotHandler>();
    const float x = 12.5F + static_cast<float>(index % 3) * DefaultPlayerBaseScene::SLOT_SPACING;
    const float z = 12.5F + static_cast<float>(index / 3) * DefaultPlayerBaseScene::SLOT_SPACING;
    slot->transform()->SetPosition({x, 0.0F, z});
    ++index;
  }
  // The rubble of the sample zones, outside the slots parent (its colliders are no slots).
  engine::GameObject* zones = Child(root->transform(), "Zones");
  for (const DefaultPlayerBaseScene::SampleZone& zone : DefaultPlayerBaseScene::SAMPLE_ZONES) {
    MakeRubble(zones->transform(), zone, slotHandlers);
  }
  // The template of slots the scene lacks: kept off, outside the slots parent.
  engine::GameObject* general = MakeSlot(root->transform(), 0);
  general->SetName("GeneralSlot");
  general->SetActive(false);
  specifier->SetGeneralSlot(general);

  // The moving decoration: chimney smoke that stops while the base is hidden and comes back
  // when it shows again.
  engine::GameObject* ambience = Child(root->transform(), DefaultPlayerBaseScene::AMBIENCE_NAME);
  ambience->AddComponent<GeneralComponentEnabler>();
  engine::GameObject* smoke = Child(ambience->transform(), "ChimneySmoke");
  smoke->transform()->SetPosition({size / 2.0F, 4.0F, size / 2.0F});
  smoke->AddComponent<engine::ParticleSystem>()->Play(false);
  // The yard's crane swings out and back; the supply balloon drifts over the base. Both are
  // tagged, so hiding the base stops them.
  engine::GameObject* crane = Child(ambience->transform(), DefaultPlayerBaseScene::CRANE_NAME);
  crane->transform()->SetPosition({4.0F, 0.0F, 4.0F});
  auto* swing = crane->AddComponent<CraneMovement>();
  crane->AddComponent<ComponentEnablerTagger>()->behaviour = swing;
  auto* hum = crane->AddComponent<PlayAudioEvent>();
  hum->SetEventName(DefaultPlayerBaseScene::CRANE_HUM);
  hum->triggerEvent = PlayAudioEvent::TriggerEvent::Enable;
  hum->positionalMode = PlayAudioEvent::PositionalMode::Follow;
  // The crane's warning light flickers at its top; the canal along the yard's edge streams.
  engine::GameObject* warning = Piece(crane->transform(), DefaultPlayerBaseScene::WARNING_LIGHT_NAME);
  warning->transform()->SetLocalPosition({0.0F, 6.0F, 0.0F});
  auto* flicker = warning->AddComponent<FlickeringAlpha>();
  flicker->frequency = 3.0F;
  flicker->lowerBound = DefaultPlayerBaseScene::WARNING_LIGHT_ALPHA[0];
  flicker->higherBound = DefaultPlayerBaseScene::WARNING_LIGHT_ALPHA[1];
  engine::GameObject* canal = Piece(ambience->transform(), DefaultPlayerBaseScene::CANAL_NAME);
  canal->transform()->SetPosition({size / 2.0F, 0.02F, 0.5F});
  canal->transform()->SetLocalScale({size, 0.04F, 1.0F});
  canal->AddComponent<CitySilverWaterStreamController>();
  // The canal's water is heard while the camera is over the yard's edge.
  engine::GameObject* canalSound = Child(ambience->transform(), DefaultPlayerBaseScene::CANAL_AMBIENCE_NAME);
  canalSound->transform()->SetPosition({size / 2.0F, 0.0F, 0.5F});
  // Off the rays of taps: the zone is heard, not touched.
  canalSound->SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
  canalSound->AddComponent<engine::SphereCollider>()->SetRadius(DefaultPlayerBaseScene::CANAL_AMBIENCE_RADIUS);
  canalSound->AddComponent<PlayAmbienceEvent>()->ambienceName = DefaultPlayerBaseScene::CANAL_AMBIENCE;
  engine::GameObject* balloon = Child(ambience->transform(), DefaultPlayerBaseScene::BALLOON_NAME);
  balloon->transform()->SetPosition({size / 2.0F, 12.0F, size / 2.0F});
  engine::GameObject* basket = Child(balloon->transform(), "Basket");
  auto* drift = balloon->AddComponent<SmoothMoveRandomly>();
  drift->Target = basket->transform();
  drift->MoveInX = true;
  drift->MoveInZ = true;
  drift->MovementRadius = {6.0F, 0.0F, 6.0F};
  drift->Speed = 1.5F;
  drift->MinSpeed = 0.5F;
  balloon->AddComponent<ComponentEnablerTagger>()->behaviour = drift;
  // The basket turns its side along its drift; its burner fires as the base comes into view.
  basket->AddComponent<RotationAlongMovement>();
  auto* burner = basket->AddComponent<PlayAudioEvent>();
  burner->SetEventName(DefaultPlayerBaseScene::BALLOON_BURNER);
  burner->triggerEvent = PlayAudioEvent::TriggerEvent::Enable;
  burner->positionalMode = PlayAudioEvent::PositionalMode::Follow;
  // The basket's shadow on the ground follows it.
  engine::GameObject* shadow = Child(ambience->transform(), DefaultPlayerBaseScene::BALLOON_SHADOW_NAME);
  shadow->transform()->SetPosition({size / 2.0F, 0.05F, size / 2.0F});
  shadow->AddComponent<PositionFollow>()->target = basket->transform();

  // The layout editor's first spots for a new building, on ground no slot covers.
  engine::GameObject* spots = Child(root->transform(), DefaultPlayerBaseScene::PRESET_SPOTS_TAG);
  int32_t spotIndex = 0;
  for (const auto& spot : DefaultPlayerBaseScene::PRESET_SPOTS) {
    Child(spots->transform(), "Spot_" + std::to_string(spotIndex++))->transform()->SetPosition({spot[0], 0.0F, spot[1]});
  }
  spots->AddComponent<ScriptingTag>(std::string(DefaultPlayerBaseScene::PRESET_SPOTS_TAG));

  MakeParkingLot(root->transform());

  // The base's light: its shadow, back light and plant tints as global shader values, set once
  // the scene runs.
  auto* lighting = root->AddComponent<rendering::SceneLightingController>();
  lighting->ShadowColor = DefaultPlayerBaseScene::SHADOW_COLOR;
  lighting->BackLight = DefaultPlayerBaseScene::BACK_LIGHT;

  engine::GameObject* effects = Child(root->transform(), "EnvironmentFX");
  specifier->SetEnvironmentFX(effects->AddComponent<EnvironmentFXSettings>());
  // The base's look (its lit and shadowed areas' shader values), in force while the base shows.
  engine::GameObject* look = Child(effects->transform(), DefaultPlayerBaseScene::LOOK_NAME);
  look->AddComponent<rendering::PlayerBaseShaderPropertyController>()->lightIntensity = DefaultPlayerBaseScene::LIT_AREA_INTENSITY;
  look->AddComponent<rendering::EnvironmentFXSettings>();

  // The panel of what the resources hold above their protection, one cell per resource; the
  // scene switch turns it on and off with the base.
  engine::GameObject* unprotected = Child(root->transform(), DefaultPlayerBaseScene::UNPROTECTED_RESOURCES_NAME);
  auto* panel = unprotected->AddComponent<UnprotectedResources>();
  panel->oilModelContextBase = Child(unprotected->transform(), "Oil")->AddComponent<SceneModelContext>();
  panel->metalModelContextBase = Child(unprotected->transform(), "Metal")->AddComponent<SceneModelContext>();
  panel->foodModelContextBase = Child(unprotected->transform(), "Food")->AddComponent<SceneModelContext>();
  panel->energyModelContextBase = Child(unprotected->transform(), "Energy")->AddComponent<SceneModelContext>();

  MissionSceneObjects::Build(root->transform(), DefaultPlayerBaseScene::STATIC_MISSIONS);

  // The built-in templates live with the scene.
  engine::GameObject* templates = Child(root->transform(), "Templates");
  templates->SetActive(false);
  for (std::string_view name : DefaultPlayerBaseScene::BUILDING_TEMPLATES) {
    engine::GameObject* model = MakeBuildingTemplate(templates->transform(), name);
    if (name == DefaultPlayerBaseScene::HEADQUARTERS_TEMPLATE) AddHeadquartersParts(model);
    DefaultPlayerBaseSceneProps::DressBuildingModel(model, name);
    engine::Resources::RegisterTemplate(std::string(BuildingAssetManager::RESOURCE_FOLDER) + "/" + std::string(name), model);
  }
  for (std::string_view name : DefaultPlayerBaseScene::PROP_TEMPLATES) {
    engine::Resources::RegisterTemplate(std::string(name), MakePropTemplate(templates->transform(), name));
  }
  for (std::string_view name : DefaultPlayerBaseScene::VEHICLE_TEMPLATES) {
    engine::GameObject* model = MakeUnitModel(templates->transform(), name);
    engine::Resources::RegisterTemplate(std::string(name), model);
    engine::Resources::RegisterTemplate(DefaultPlayerBaseScene::UNIT_MODELS_FOLDER + std::string(name), model);
  }
  // The bake's record: the templates baked with the scene.
  root->AddComponent<SceneLightmapSetup>()->TemplateParents.emplace_back(templates->transform());
  // The templates are saved switched off, whatever the scene showed while it was authored.
  root->AddComponent<SceneDefaultState>()->Targets.emplace_back(templates);
  // The vehicles moving about the base, on copies of the unit models.
  BaseTrafficScene::Build(ambience->transform(), templates->transform());
  // The walking figures, the birds and the supply cart.
  BaseAgentsScene::Build(root->transform(), ambience->transform(), size);
  // The yard's props and effects, and the camera's own parts.
  DefaultPlayerBaseSceneProps::Build(ambience->transform(), cameraObject);
  DefaultPlayerBaseSceneProps::DressAmbience(smoke, shadow, warning);
  // The scene's authored scriptable events, raised by notifications, and its popups on variable
  // changes (after the templates above are stored: a popup's template is looked up when placed).
  SceneScriptableEvents::Build(root->transform());
}

}  // namespace

void DefaultPlayerBaseScene::Register() {
  if (engine::SceneManager::IsSceneRegistered(BuildingAssetManager::SCENE_NAME)) return;
  engine::SceneManager::RegisterScene(BuildingAssetManager::SCENE_NAME, [](engine::Scene) { Build(); });
}

}  // namespace vyk::quillon
