#include "client/world/DefaultPlayerBaseSceneProps.h"
#include "client/world/WorldObjects.h"

#include <memory>
#include <string>
#include <vector>

#include "base/ambience/RendererLightmapSetter.h"
#include "base/ambience/TemplateScaleDeclarator.h"
#include "base/ambience/agents/DynamicGateController.h"
#include "base/ambience/rendering/CameraAspectFit.h"
#include "base/ambience/rendering/ForceLayerSetUp.h"
#include "base/ambience/rendering/LightmapBake.h"
#include "base/ambience/rendering/MeshSortingOrder.h"
#include "base/ambience/rendering/ParticleTextureAtlas.h"
#include "base/ambience/rendering/ScrollingUVs2.h"
#include "base/ambience/rendering/ShadowLOD.h"
#include "base/ambience/rendering/WorldGizmos.h"
#include "base/ambience/scenery/AnimatedProps.h"
#include "base/ambience/scenery/GeneralComponentEnabler.h"
#include "base/ambience/scenery/LightningVFX.h"
#include "base/ambience/scenery/NestedTemplate.h"
#include "base/ambience/scenery/SceneSounds.h"
#include "base/ambience/scenery/SceneWiring.h"
#include "base/ambience/scenery/SceneryEffects.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "core/EngineScriptableVariables.h"
#include "platform/di/Container.h"
#include "screens/base/IndependentMenuUI.h"
#include "screens/hud/OpenIndependentMenu.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "map/camera/AerialCameraController.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LODGroup.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

using Props = DefaultPlayerBaseSceneProps;
using world::Child;
using world::Piece;

constexpr int IGNORE_RAYCAST = 2;

engine::GameObject* At(engine::GameObject* pObject, engine::Vector3 pAt) {
  pObject->transform()->SetPosition(pAt);
  return pObject;
}

std::shared_ptr<engine::Material> OwnMaterial(engine::GameObject* pPiece, std::string pName) {
  auto material = std::make_shared<engine::Material>(std::move(pName));
  pPiece->GetComponent<engine::MeshRenderer>()->SetSharedMaterialObject(material);
  return material;
}

void AddClip(engine::Animation* pAnimation, const char* pName, float pLength) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = pName;
  clip->length = pLength;
  pAnimation->AddClip(clip, pName);
}

// A searchlight on its mast at the yard's corner: the body sweeps, the lens rises and falls.
void MakeSearchlight(engine::Transform* pParent) {
  engine::GameObject* light = At(Child(pParent, Props::SEARCHLIGHT_NAME), {44.0F, 3.0F, 4.0F});
  engine::GameObject* lens = Piece(light->transform(), Props::LENS_NAME);
  lens->transform()->SetLocalPosition({0.0F, 0.5F, 0.0F});
  // Its sweeps run on for good once started (switching the light off would end them), so the
  // base's switch leaves it alone.
  light->AddComponent<GoldCitySpotlightMovement>()->spotlightLens = lens;
}

// The yard's flag on its pole: its cloth wears away once the base has shown for a while.
void MakeFlag(engine::Transform* pParent) {
  engine::GameObject* pole = At(Child(pParent, "FlagPole"), {3.0F, 0.0F, 20.0F});
  engine::GameObject* flag = Piece(pole->transform(), Props::FLAG_NAME);
  flag->transform()->SetLocalPosition({0.6F, 4.0F, 0.0F});
  flag->transform()->SetLocalScale({1.2F, 0.8F, 0.05F});
  OwnMaterial(flag, "Flag_Material")->SetFloat("_Progress", 1.0F);
  TargetParameter wear;
  wear.mAnimationSpeed = Props::FLAG_WEAR;
  wear.mDelayTime = Props::FLAG_DELAY;
  auto* rot = flag->AddComponent<RottenFlagController>();
  rot->parameterList.push_back(wear);
  flag->AddComponent<ComponentEnablerTagger>()->behaviour = rot;
}

// Pennants strung between two poles along the canal.
void MakeBunting(engine::Transform* pParent) {
  engine::GameObject* bunting = Child(pParent, Props::BUNTING_NAME);
  engine::GameObject* from = At(Child(bunting->transform(), "BuntingPole_A"), {14.0F, 3.0F, 2.0F});
  engine::GameObject* to = At(Child(bunting->transform(), "BuntingPole_B"), {34.0F, 3.0F, 2.0F});
  auto* chain = bunting->AddComponent<RelativeConnections>();
  chain->FromPoint = from->transform();
  chain->ToPoint = to->transform();
  int32_t index = 0;
  for (float t : Props::BUNTING_T) {
    engine::GameObject* pennant = Piece(bunting->transform(), "Pennant_" + std::to_string(index++));
    pennant->transform()->SetLocalScale({0.4F, 0.5F, 0.05F});
    ConnectionData entry;
    entry.target = pennant->transform();
    entry.t = t;
    // The pennants hang straight: only their heading follows the string.
    entry.lockXRotation = true;
    entry.lockZRotation = true;
    chain->ConnectionDataArray.push_back(entry);
  }
}

// The welcome banner over the headquarters: it unrolls a moment after the base shows.
void MakeBanner(engine::Transform* pParent) {
  engine::GameObject* banner = At(Piece(pParent, Props::BANNER_NAME), {12.5F, 4.5F, 9.5F});
  banner->transform()->SetLocalScale({4.0F, 1.0F, 0.05F});
  auto* roll = banner->AddComponent<engine::Animation>();
  AddClip(roll, "Start", 1.0F);
  AddClip(roll, "End", 1.0F);
  // Its rolls start where the clip left them, not all at once.
  banner->AddComponent<RandomizeAnimationPosition>();
  engine::GameObject* confetti = Child(banner->transform(), Props::CONFETTI_NAME);
  confetti->AddComponent<engine::ParticleSystem>()->main.loop = false;
  auto* delay = banner->AddComponent<AnimationPlayDelay>();
  delay->timer = Props::BANNER_DELAY;
  delay->theParticle = confetti->GetComponent<engine::ParticleSystem>();
  banner->AddComponent<ComponentEnablerTagger>()->behaviour = delay;
  // Its fanfare, named for the sound system (which plays nothing of the scene's own sounds).
  auto* fanfare = banner->AddComponent<PlayOneShot>();
  fanfare->SetSoundName(Props::BANNER_SOUND);
  fanfare->SetStartDelay(Props::BANNER_DELAY);
}

// An object that is switched off while the base is hidden (its tagger switches the object).
void ShownWithTheBase(engine::GameObject* pObject) { pObject->AddComponent<ComponentEnablerTagger>(); }

// Short-lived effects of the yard: the welder's sparks, a puff of smoke and the opening burst,
// counting their time while the base shows.
void MakeShortLivedEffects(engine::Transform* pParent) {
  engine::GameObject* sparks = At(Child(pParent, Props::SPARKS_NAME), {5.0F, 1.0F, 6.0F});
  sparks->AddComponent<engine::ParticleSystem>()->Play(false);
  sparks->AddComponent<TurnOffAfterTime>()->Time = Props::SPARKS_SECONDS;
  ShownWithTheBase(sparks);
  engine::GameObject* puff = At(Child(pParent, Props::SMOKE_PUFF_NAME), {6.0F, 1.5F, 6.0F});
  puff->AddComponent<engine::ParticleSystem>()->Play(false);
  puff->AddComponent<DestroyAfterTime>()->Time = Props::SMOKE_PUFF_SECONDS;
  ShownWithTheBase(puff);
  engine::GameObject* burst = At(Child(pParent, Props::BURST_NAME), {24.0F, 6.0F, 24.0F});
  auto* system = burst->AddComponent<engine::ParticleSystem>();
  system->main.loop = false;
  system->main.duration = Props::BURST_SECONDS;
  burst->AddComponent<OneShotParticleSystemOnEnable>();
  ShownWithTheBase(burst);
}

// The power coil: beams between the four corners of its top, redrawn as they flicker.
void MakeCoil(engine::Transform* pParent) {
  engine::GameObject* coil = At(Child(pParent, Props::COIL_NAME), {44.0F, 2.0F, 24.0F});
  auto top = std::make_shared<engine::Mesh>();
  top->name = "CoilTop";
  // Two triangles: six vertices on four corners.
  top->SetVertices({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, -1}, {1, 0, 1}, {-1, 0, 1}});
  coil->AddComponent<engine::MeshFilter>()->SetSharedMesh(top);
  auto material = std::make_shared<engine::Material>(Props::LIGHTNING_MATERIAL);
  engine::GameObject* beam = Child(coil->transform(), "LightningBeam");
  beam->SetActive(false);
  beam->AddComponent<engine::LineRenderer>()->SetSharedMaterialObject(material);
  beam->AddComponent<LightningVFX>();
  auto* lightning = coil->AddComponent<LightningVFXController>();
  lightning->lightningTemplate = beam;
  lightning->lightningMaterial = material;
  lightning->alphaSpeed = 2.0F;
  auto* hum = coil->AddComponent<PlayForSeconds>();
  hum->SetSoundName(Props::COIL_SOUND);
  hum->SetDuration(2.0F);
  hum->SetFadeOutDuration(0.5F);
  ShownWithTheBase(coil);
}

void MakeConveyor(engine::Transform* pParent) {
  engine::GameObject* belt = At(Piece(pParent, Props::CONVEYOR_NAME), {8.0F, 0.2F, 14.0F});
  belt->transform()->SetLocalScale({1.0F, 0.2F, 6.0F});
  OwnMaterial(belt, "Conveyor_Material");
  auto* scroll = belt->AddComponent<ScrollingUVs2>();
  scroll->uvAnimationRate = Props::CONVEYOR_RATE;
  belt->AddComponent<ComponentEnablerTagger>()->behaviour = scroll;
}

// A supply crate whose inner glow and star glow the scene switches.
void MakeCrate(engine::Transform* pParent) {
  engine::GameObject* crate = At(Piece(pParent, Props::CRATE_NAME), Props::CRATE_AT);
  auto* glow = crate->AddComponent<CrateAParticleActivate>();
  // The coins it sprays when opened: a marker of the effect, with no behaviour of its own.
  crate->AddComponent<TriggerGoldCoinSpray>();
  for (const char* name : {"InnerGlow", "StarGlow"}) {
    engine::GameObject* particle = Child(crate->transform(), name);
    particle->AddComponent<engine::ParticleSystem>()->Play(false);
    particle->SetActive(false);
  }
  // A tap on the crate opens its menu on the base stack and pans the base camera to it.
  crate->AddComponent<engine::BoxShapeCollider>()->size = Props::CRATE_SIZE;
  auto* opener = crate->AddComponent<OpenIndependentMenu>();
  opener->SceneName = menus::IndependentMenuUI::SCENE_NAME;
  opener->StackLayer = Props::CRATE_MENU_LAYER;
  opener->MenuId = Props::CRATE_MENU_ID;
  opener->Camera = CameraTarget::PlayerBase;
  opener->OnClickClose = CloseFunction::Close;
  opener->PanCameraOnMenuOpen = true;
  opener->MenuTitleLocID = Props::CRATE_MENU_TITLE;
  di::Container* container = library::GameContainer::Container();
  const auto windows = container != nullptr ? std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>()) : nullptr;
  if (windows) opener->WindowStack = windows->PlayerBaseStack();
  glow->intParticle = crate->transform()->Find("InnerGlow")->gameObject();
  glow->starGlowParticle = crate->transform()->Find("StarGlow")->gameObject();
  // Coins jump out of it and fall when the base first shows, until they switch off.
  engine::GameObject* spray = engine::GameObject::CreateUI(Props::COIN_SPRAY_NAME);
  spray->transform()->SetParent(crate->transform(), false);
  spray->transform()->SetLocalPosition({0.0F, 0.5F, 0.0F});
  spray->transform()->SetLocalScale({Props::COIN_SPRAY_SCALE, Props::COIN_SPRAY_SCALE, Props::COIN_SPRAY_SCALE});
  for (int32_t i = 0; i < Props::COIN_COUNT; ++i) {
    engine::GameObject* coin = engine::GameObject::CreateUI("Coin_" + std::to_string(i));
    coin->transform()->SetParent(spray->transform(), false);
    coin->AddComponent<BouncyObject>();
    coin->AddComponent<TurnOffAfterTime>()->Time = Props::COIN_SECONDS;
    ShownWithTheBase(coin);
  }
}

// The fog lifts while its start marker is active; its reset marker stays off.
void MakeFog(engine::Transform* pParent) {
  engine::GameObject* fog = Child(pParent, Props::FOG_NAME);
  auto* lift = fog->AddComponent<AnimFog>();
  engine::GameObject* start = Child(fog->transform(), "FogLift");
  ShownWithTheBase(start);
  lift->StartLerp = start;
  engine::GameObject* reset = Child(fog->transform(), "FogReset");
  reset->SetActive(false);
  lift->Reset = reset;
}

// The garage's gate: its trigger volume opens it for whoever walks through, and neither the
// volume nor the walker takes a tap (both are left out of the pointer's ray casts).
void MakeGarageGate(engine::Transform* pParent) {
  engine::GameObject* gate = At(Child(pParent, Props::GARAGE_GATE_NAME), Props::GATE_AT);
  gate->SetLayer(IGNORE_RAYCAST);
  auto* volume = gate->AddComponent<engine::BoxShapeCollider>();
  volume->size = Props::GATE_SIZE;
  volume->SetIsTrigger(true);
  auto* animator = gate->AddComponent<engine::Animator>();
  animator->AddState("Closed");
  animator->defaultState = "Closed";
  gate->AddComponent<DynamicGateController>()->animator = animator;
  engine::GameObject* mechanic = Child(pParent, Props::MECHANIC_NAME);
  const auto& walk = Props::MECHANIC_WALK;
  mechanic->transform()->SetPosition({walk[0][0], 0.0F, walk[0][1]});
  mechanic->SetLayer(IGNORE_RAYCAST);
  mechanic->AddComponent<engine::SphereCollider>()->SetRadius(0.4F);
  mechanic->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  mechanic->AddComponent<engine::NavMeshAgent>()->speed = 1.5F;
  auto* walker = mechanic->AddComponent<PointToPointWalk>();
  int32_t index = 0;
  for (const auto& at : walk) {
    engine::GameObject* point = At(Child(pParent, "MechanicPost_" + std::to_string(index++)), {at[0], 0.0F, at[1]});
    // The posts are scene markers, drawn only while the scene is authored.
    point->AddComponent<DynamicTransformObject>()->myForm = DynamicTransformObject::Form::Cube;
    (index == 1 ? walker->pointA : walker->pointB) = point->transform();
  }
  mechanic->AddComponent<ComponentEnablerTagger>()->behaviour = walker;
}

std::shared_ptr<const ParticleTextureAtlas> SmokeAtlas() {
  static const std::shared_ptr<const ParticleTextureAtlas> atlas = [] {
    auto made = std::make_shared<ParticleTextureAtlas>();
    made->SetTiles(Props::SMOKE_SHEET);
    std::vector<ParticleTextureAtlas::Entry> entries;
    entries.push_back({"Spark", "particle-spark", {0.0F, 0.75F, 0.25F, 0.25F}});
    entries.push_back({Props::SMOKE_PARTICLE, "particle-smoke", {0.25F, 0.5F, 0.25F, 0.25F}});
    made->SetAtlasData(engine::Texture2D::Create("AmbienceParticles", 512, 512), std::move(entries));
    return made;
  }();
  return atlas;
}

}  // namespace

const std::shared_ptr<library::SceneObjectScriptableVariable>& DefaultPlayerBaseSceneProps::BaseCameraVariable() {
  static const auto variable = std::make_shared<library::SceneObjectScriptableVariable>(BASE_CAMERA_VARIABLE);
  return variable;
}

const std::shared_ptr<library::ComponentScriptableVariable>& DefaultPlayerBaseSceneProps::BaseCameraControllerVariable() {
  static const auto variable = std::make_shared<library::ComponentScriptableVariable>(BASE_CAMERA_CONTROLLER_VARIABLE);
  return variable;
}

void DefaultPlayerBaseSceneProps::Build(engine::Transform* pAmbience, engine::GameObject* pCamera) {
  engine::GameObject* scenery = Child(pAmbience, SCENERY_NAME);
  MakeSearchlight(scenery->transform());
  MakeFlag(scenery->transform());
  MakeBunting(scenery->transform());
  MakeBanner(scenery->transform());
  MakeShortLivedEffects(scenery->transform());
  MakeCoil(scenery->transform());
  MakeConveyor(scenery->transform());
  MakeCrate(scenery->transform());
  MakeFog(scenery->transform());
  MakeGarageGate(scenery->transform());

  auto* camera = pCamera->GetComponent<engine::Camera>();
  auto* fit = pCamera->AddComponent<AdjustFovFromAspect>();
  fit->WorldCam = camera;
  fit->MinFov = CAMERA_FOV[0];
  fit->MaxFov = CAMERA_FOV[1];
  // Its enabling ran before its camera was named: fit the view now.
  fit->Enforce(0);
  pCamera->AddComponent<HeatWave>()->EffectMaterial = std::make_shared<engine::Material>(HEAT_HAZE_MATERIAL);
  // Scripts find the base camera and its controller through these while the scene lives.
  pCamera->AddComponent<SetScriptableSceneObject>()->m_scriptableVariable = BaseCameraVariable();
  auto* controller = pCamera->AddComponent<SetScriptableComponent>();
  controller->m_component = pCamera->GetComponent<map::AerialCameraController>();
  controller->m_scriptableVariable = BaseCameraControllerVariable();
}

void DefaultPlayerBaseSceneProps::DressAmbience(engine::GameObject* pSmoke, engine::GameObject* pShadow, engine::GameObject* pWarningLight) {
  auto* sheet = pSmoke->AddComponent<ParticleTextureLookup>();
  sheet->system = pSmoke->GetComponent<engine::ParticleSystem>();
  sheet->particleName = SMOKE_PARTICLE;
  sheet->atlasContainer = SmokeAtlas();
  // Its enabling ran before the sheet was named: take the tile now.
  sheet->Execute();
  // The balloon's shadow is a decal drawn over the ground.
  engine::GameObject* decal = Piece(pShadow->transform(), "ShadowDecal");
  decal->transform()->SetLocalScale({2.0F, 0.01F, 2.0F});
  auto* order = decal->AddComponent<MeshSortingOrder>();
  order->Set(std::string(), BALLOON_SHADOW_ORDER);
  pWarningLight->AddComponent<ForceLayerSetUp>()->layerTarget = GLOW_LAYER;
}

void DefaultPlayerBaseSceneProps::DressBuildingModel(engine::GameObject* pModel, std::string_view pName) {
  engine::Transform* graphics = pModel->transform()->Find("Graphics");
  if (graphics != nullptr) {
    auto* lightmap = graphics->gameObject()->AddComponent<RendererLightmapSetter>();
    lightmap->TemplateId = std::string(pName);
    lightmap->RendererId = LIGHTMAP_RENDERER;
    pModel->AddComponent<LightmapTemplateBake>();
  }
  auto* identity = pModel->AddComponent<NestedTemplate>();
  identity->_assetName = std::string(pName);
  identity->_assetPath = "Debug/Building/" + std::string(pName);
  identity->SetAsAsset(true);
  identity->SetAsRootAsset(true);
  identity->SetTemplateDefinitionData();
  auto* scale = pModel->AddComponent<TemplateScaleDeclarator>();
  auto* offset = pModel->AddComponent<TemplatePosOffsetDeclarator>();
  if (pName == "Headquarters_01") {
    scale->RelativeScale = HEADQUARTERS_SCALE;
    offset->posOffset = HEADQUARTERS_OFFSET;
  }
  // The menu anchors are points of the model, marked while the scene is authored.
  for (const char* anchor : {"MenuAnchor", "TimerAnchor", "ActionButtonAnchor"}) {
    engine::Transform* point = pModel->transform()->Find(anchor);
    if (point == nullptr) continue;
    auto* marker = point->gameObject()->AddComponent<WorldGizmos>();
    marker->DebugRadius = 0.25F;
    marker->LineTarget = pModel->transform();
  }
}

void DefaultPlayerBaseSceneProps::DressUnitModel(engine::GameObject* pModel) {
  // The hull, a drawn piece of the rig, casts its shadow near and gives way to the cheap one far.
  engine::GameObject* hull = Piece(pModel->transform(), HULL_NAME);
  hull->transform()->SetLocalPosition({0.0F, 0.4F, 0.0F});
  hull->transform()->SetLocalScale({0.8F, 0.3F, 0.8F});
  engine::GameObject* shadow = Piece(pModel->transform(), SHADOW_OBJECTS);
  shadow->transform()->SetLocalScale({1.0F, 0.01F, 1.0F});
  shadow->SetActive(false);
  pModel->AddComponent<engine::LODGroup>()->lodCount = LOD_LEVELS;
  pModel->AddComponent<ShadowLOD>();
  pModel->AddComponent<TemplateScaleDeclarator>()->RelativeScale = UNIT_MODEL_SCALE;
}

}  // namespace vyk::quillon
