/*
 * Builds the replay scene in code, loads it on demand and runs the one director that plays a
 * combat report. A registration queues its callback and asks for the scene; Awake makes the object
 * the instance and runs the creation queue. Setup then starts a coroutine that prepares the
 * environment, fighters, moments, sound and cameras, after which the post-load queue runs. From
 * there the combat events drive the HUD, the sequences and the script events, while Update eases
 * the engine's time scale toward the speed controller's value. The instance, the load flags and
 * the queues are static and shared by all callers.
 */
#include "combat/replay/BattleReplayController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>

#include "base/ambience/vehicles/BattleReplayPresence.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IScriptingManager.h"
#include "assets/audio/VYKAudio.h"
#include "assets/bundles/IndirectAsset.h"
#include "assets/loaders/BattleAssetManager.h"
#include "combat/battlefield/BattlefieldAudioController.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/FXManager.h"
#include "core/ScriptableVariableDatabase.h"
#include "ui/windows/stack/WindowUI.h"
#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/battlefield/BattlefieldMarkers.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "combat/battlefield/EnvironmentFXSettings.h"
#include "combat/replay/BattleReplayMomentsHandler.h"
#include "combat/replay/BattleReplayCameraHelpers.h"
#include "combat/replay/BattleReplayCloseShots.h"
#include "combat/replay/BattleReplayComponent.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/Button.h"
#include "platform/engine/Text.h"
#include "ui/game/ButtonWiring.h"
#include "platform/engine/Image.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Physics.h"
#include "combat/replay/BattleReplayEffects.h"
#include "combat/replay/BattleReplayProjectiles.h"
#include "combat/replay/VirtualCameraGroup.h"
#include "combat/replay/VirtualCameraShake.h"
#include "combat/replay/VirtualCameraTag.h"
#include "assets/audio/SetAudioListener.h"
#include "combat/replay/BattlefieldCamera.h"
#include "combat/replay/BattlefieldCameraController.h"
#include "platform/engine/CameraTargetGroup.h"
#include "platform/engine/Camera.h"
#include "combat/replay/BattleReplayPostProcessing.h"
#include "combat/report/CombatReport.h"
#include "core/StringFormat.h"
#include "core/Utf16.h"
#include "data/text/GameText.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/probability/ProbabilityTreeExecutor.h"
#include "platform/di/Container.h"
#include "core/VykRandom.h"
#include "log/Debug.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "binding/context/UIModelContextBase.h"
#include "ui/game/animation/SequenceAnimatorState.h"
#include "ui/game/animation/SequenceAnimatorVariables.h"
#include "ui/game/animation/SequenceDelay.h"
#include "ui/game/animation/SequenceDriver.h"
#include "ui/game/animation/SequenceDriverCollection.h"
#include "ui/game/animation/SequencePlayAnimation.h"
#include "ui/game/animation/SequencePlayOtherDriver.h"
#include "ui/game/animation/SequencePlayTween.h"
#include "ui/game/animation/SequenceSceneObjectActive.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/tween/TweenScale.h"

namespace vyk::quillon {

namespace {

// The HUD's health keys of the attacker (side 0) and the defender (side 1).
struct HealthKeys {
  // Also the key of a label that Awake builds, so the two spellings have to agree for the figure
  // to appear.
  const char* health;
  const char* maxHealth;
  const char* percentage;
};
// The index is the side, which is an entity's team id minus one: team 1 uses entry 0 and team 2
// uses entry 1.
constexpr HealthKeys HEALTH_KEYS[2] = {
    {"Team1Health", "Team1MaxHealth", "Team1HealthPercentage"},
    {"Team2Health", "Team2MaxHealth", "Team2HealthPercentage"},
};

constexpr const char* FILTER = "BattleReplay";

// Runs a queue of callbacks once. The queue is moved out first, so a callback that registers
// another one puts it in the fresh queue instead of growing the vector being walked. A standard
// exception is logged and the remaining callbacks still run; empty ones are skipped.
template <class T>
void RunAll(std::vector<T>& pQueue) {
  std::vector<T> due = std::move(pQueue);
  pQueue.clear();
  for (auto& action : due) {
    if (!action) continue;
    try {
      action();
    } catch (const std::exception& error) {
      Debug::LogError(FILTER, std::string("replay callback failed: ") + error.what());
    }
  }
}

// Each driver sits on an object of its own, and that object's name carries the sequence's name.
// HandleCombatStart and HandleCombatComplete pass the same strings to PlaySequence.
SequenceDriver* AddDriver(engine::Transform* pParent, const char* pName) {
  engine::GameObject* object = engine::GameObject::Create(pName);
  object->transform()->SetParent(pParent, false);
  return object->AddComponent<SequenceDriver>();
}

// A banner of the replay's HUD, hidden until a sequence shows it.
engine::GameObject* AddBanner(engine::GameObject* pRoot, const char* pName) {
  engine::GameObject* banner = engine::GameObject::CreateUI(pName);
  banner->transform()->SetParent(pRoot->transform(), false);
  banner->SetActive(false);
  return banner;
}

void SetActiveStep(SequenceDriver* pDriver, const std::string& pName, engine::GameObject* pTarget, bool pActive) {
  auto* step = pDriver->AddStep<SequenceSceneObjectActive>(pName);
  step->TargetObject = pTarget;
  step->Active = pActive;
}

// A bubble shown for BUBBLE_HOLD seconds by its own sequence; the dialogue's sequence starts it
// and goes on at once.
void BuildDialogue(engine::GameObject* pRoot, const char* pSequence, const char* pBubble) {
  engine::GameObject* bubble = AddBanner(pRoot, pBubble);
  // The driver is placed beside the bubble and not on it. The bubble starts switched off and is
  // switched off again by the last step, and a driver on it would go down with it.
  SequenceDriver* shown = AddDriver(bubble->transform()->parent(), (std::string(pBubble) + "Sequence").c_str());
  SetActiveStep(shown, "Show", bubble, true);
  shown->AddStep<SequenceDelay>("Hold")->Seconds = BattleReplayController::BUBBLE_HOLD;
  SetActiveStep(shown, "Hide", bubble, false);
  auto* start = AddDriver(pRoot->transform(), pSequence)->AddStep<SequencePlayOtherDriver>("ShowBubble");
  start->TargetObject = shown;
  start->BlockingAction = false;
}

}  // namespace

// Builds the banners together with the sequences that show and hide them. It has to run before the
// collection searches the children, since that search is what finds these drivers.
void BattleReplayController::BuildNamedSequences(engine::GameObject* pRoot) {
  // The fight banner grows in at the combat start, stays a moment and goes.
  engine::GameObject* fight = AddBanner(pRoot, FIGHT_BANNER);
  auto* grow = fight->AddComponent<tween::TweenScale>();
  grow->from = engine::Vector3{0.5F, 0.5F, 0.5F};
  grow->to = engine::Vector3::one();
  grow->duration = FIGHT_BANNER_GROW;
  // Left disabled so that switching the banner on does not start the tween by itself; the GrowIn
  // step plays it.
  grow->SetEnabled(false);
  SequenceDriver* introduction = AddDriver(pRoot->transform(), "Introduction");
  SetActiveStep(introduction, "ShowBanner", fight, true);
  auto* growIn = introduction->AddStep<SequencePlayTween>("GrowIn");
  growIn->tween = grow;
  introduction->AddStep<SequenceDelay>("Hold")->Seconds = BANNER_HOLD;
  SetActiveStep(introduction, "HideBanner", fight, false);
  // The round banner slides through on its own sequence, which the round's sequence plays.
  engine::GameObject* round = AddBanner(pRoot, ROUND_BANNER);
  auto* slide = round->AddComponent<engine::Animation>();
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = ROUND_BANNER_SLIDE;
  clip->length = ROUND_BANNER_SLIDE_LENGTH;
  slide->AddClip(clip, ROUND_BANNER_SLIDE);
  SequenceDriver* slideThrough = AddDriver(pRoot->transform(), "RoundBannerSlideThrough");
  SetActiveStep(slideThrough, "ShowBanner", round, true);
  auto* play = slideThrough->AddStep<SequencePlayAnimation>("Slide");
  play->animationComponent = slide;
  play->animationName = ROUND_BANNER_SLIDE;
  SetActiveStep(slideThrough, "HideBanner", round, false);
  AddDriver(pRoot->transform(), "NewRoundMessage")->AddStep<SequencePlayOtherDriver>("SlideBanner")->TargetObject = slideThrough;
  // The result banner's animator takes the end of the battle.
  engine::GameObject* result = engine::GameObject::CreateUI(RESULT_BANNER);
  // Unlike the banners from AddBanner this one is not switched off. Its animator keeps it in the
  // Hidden state until ShowResult moves it on.
  result->transform()->SetParent(pRoot->transform(), false);
  auto* animator = result->AddComponent<engine::Animator>();
  animator->AddState("Hidden");
  animator->AddState(RESULT_SHOWN);
  animator->defaultState = "Hidden";
  SequenceDriver* complete = AddDriver(pRoot->transform(), "BattleComplete");
  // The flag comes before the change of state, so it is already true when the result state is
  // entered.
  auto* flag = complete->AddStep<SequenceAnimatorVariables>("MarkFinished");
  flag->animator = animator;
  flag->variableName = RESULT_FLAG;
  flag->variableType = SequenceAnimatorVariables::VariableType::Bool;
  flag->boolValue = true;
  auto* show = complete->AddStep<SequenceAnimatorState>("ShowResult");
  show->animator = animator;
  show->stateName = RESULT_SHOWN;
  BuildDialogue(pRoot, "LeftDialogue", LEFT_BUBBLE);
  BuildDialogue(pRoot, "RightDialogue", RIGHT_BUBBLE);
}

// These two events exist from construction, before OnEnable adds the director's own handlers to
// them. OnCombatReset and OnSetupFailed are tested for null before they are invoked.
BattleReplayController::BattleReplayController()
    : OnCombatStart(std::make_shared<library::ActionSet<>>(100)),
      OnCombatComplete(std::make_shared<library::ActionSet<>>(100)) {}

// Repeats the last steps of OnDestroy for a director that goes without it. The comparison keeps an
// old object from clearing the pointer of a newer director.
BattleReplayController::~BattleReplayController() {
  if (instance == this) instance = nullptr;
  BattleReplayPresence::Leave(this);
}

// --- the one director ----------------------------------------------------------------------------

void BattleReplayController::RegisterOnInstanceCreation(Callback pAction) {
  // Both conditions are needed: Awake sets the instance slightly before it lowers the flag, and a
  // callback is run directly only after both have happened.
  if (instance && !isInstantiating) {
    if (pAction) pAction();
  } else {
    runOnLoadCallbacks.push_back(std::move(pAction));
  }
  // Called in either case, because it returns by itself when a director exists or a load is under
  // way. The callback is queued before it, so a load that ends quickly still finds it in the list.
  LoadReplayScene();
}

// Runs the callback at once only when the present director has finished its set-up. The static
// isLoaded stays true after the first success, so the instance's setUp is tested as well; it goes
// back to false when AsyncSetup starts again or fails.
void BattleReplayController::RegisterOnLoadComplete(Callback pAction) {
  if (instance && !isInstantiating && !instance->isLoading && isLoaded && instance->setUp) {
    if (pAction) pAction();
  } else {
    runOnPostLoadCallbacks.push_back(std::move(pAction));
  }
  LoadReplayScene();
}

// Only queues: it neither loads the scene nor reports an earlier failure. The list is emptied by a
// failure and also by a successful set-up, so a callback serves one attempt and has to be
// registered again for the next.
void BattleReplayController::RegisterOnSetupFailed(FailureCallback pAction) {
  runOnFailureCallbacks.push_back(std::move(pAction));
}

// Forgets the director and the running load and drops the queued callbacks without calling them.
// The director object itself is not destroyed here.
void BattleReplayController::ResetStatics() {
  instance = nullptr;
  BattleReplayPresence::Reset();
  isInstantiating = false;
  isLoaded = false;
  runOnLoadCallbacks.clear();
  runOnPostLoadCallbacks.clear();
  runOnFailureCallbacks.clear();
  loadSceneOperation.reset();
}

// Makes one virtual camera for each kind of close shot and hands them to a group that places them
// around the fighters by direction and distance.
void BattleReplayController::BuildShotCameras(engine::GameObject* pRoot, engine::CameraTargetGroup* pFighters) {
  // Built switched off, so the tags and the group wake with their settings.
  engine::GameObject* shots = engine::GameObject::Create(SHOT_CAMERAS_NAME);
  shots->transform()->SetParent(pRoot->transform(), false);
  shots->SetActive(false);
  auto* group = shots->AddComponent<VirtualCameraGroup>();
  group->targetGroup = pFighters;
  struct Shot {
    const char* name;
    VirtualCameraTag::TagType tag;
    engine::Vector3 direction;
  };
  // Both directions have length 1 (0.36 + 0.64, and 0.36 + 0.2304 + 0.4096), so the distance set
  // below is the real distance from the centre. A new direction should be normalised too.
  for (const Shot& shot : {Shot{DEATH_SHOT_NAME, VirtualCameraTag::TagType::Death, {0.0F, 0.6F, -0.8F}},
                           Shot{EXPLOSION_SHOT_NAME, VirtualCameraTag::TagType::Explosion, {0.6F, 0.48F, -0.64F}}}) {
    engine::GameObject* object = engine::GameObject::Create(shot.name);
    object->transform()->SetParent(shots->transform(), false);
    auto* camera = object->AddComponent<engine::VirtualCamera>();
    object->AddComponent<engine::CameraNoise>();
    object->AddComponent<VirtualCameraShake>();
    // Off until a moment of its kind cuts to it (the tag switches the camera by the active kind).
    object->AddComponent<VirtualCameraTag>()->tagList = {shot.tag};
    VirtualCameraGroup::CameraEntry entry;
    entry.direction = shot.direction;
    entry.distanceFromCenter = SHOT_DISTANCE;
    entry.camera = camera;
    group->entries.push_back(entry);
  }
  // The blend into a cut and back out of it once the cut's blend object switches itself off.
  engine::GameObject* blend = engine::GameObject::Create(SHOT_BLEND_NAME);
  blend->transform()->SetParent(shots->transform(), false);
  blend->SetActive(false);
  auto* into = blend->AddComponent<BattlefieldCameraBlender>();
  into->WaitForBattleReady = true;
  into->applyOn = VirtualCameraBlender::ApplyOn::Enable;
  into->blendDefinition = {engine::CameraBlendStyle::EaseInOut, SHOT_BLEND_IN};
  // The cutter's HoldTime below takes the same constant, so the blend object and the cut last
  // equally long. Changing one alone would separate the blend back from the end of the cut.
  into->DisableAfterTime = SHOT_HOLD;
  auto* back = blend->AddComponent<BattlefieldCameraBlender>();
  back->WaitForBattleReady = false;
  back->applyOn = VirtualCameraBlender::ApplyOn::Disable;
  back->blendDefinition = engine::CameraBlendDefinition{};
  back->DisableAfterTime = 0.0F;
  auto* cutter = shots->AddComponent<BattleReplayCloseShots>();
  cutter->HoldTime = SHOT_HOLD;
  cutter->CutBlend = blend;
  // Switched on last, when the group, the tags and the cutter have their settings. The blend
  // object stays off by its own switch until a cut uses it.
  shots->SetActive(true);
}

// Sets up a trigger box under the battlefield and a battlefield camera that the box calls on. The
// camera is driven by its own settings object, with its event type, priority and duration.
void BattleReplayController::BuildClashCamera(engine::Transform* pField) {
  // A band across the road between the two sides' starting lines: the first fighter that drives
  // into it is filmed from the side for a moment.
  engine::GameObject* volume = engine::GameObject::Create(CLASH_VOLUME_NAME);
  volume->transform()->SetParent(pField, false);
  volume->transform()->SetLocalPosition(CLASH_VOLUME_CENTRE);
  // Taps and ground probes pass through the band.
  constexpr int IGNORE_RAYCAST = 2;
  // A layer is a number while a mask is a bit: layer 2 is 1 << 2, that is 4. The assertion stops
  // the build if the engine's mask ever stands for another layer than the one set here.
  static_assert(engine::Physics::IGNORE_RAYCAST_LAYER == 1 << IGNORE_RAYCAST);
  volume->SetLayer(IGNORE_RAYCAST);
  auto* box = volume->AddComponent<engine::BoxShapeCollider>();
  box->size = CLASH_VOLUME_SIZE;
  // As a trigger the box reports what enters it without stopping it; a solid box would block the
  // road.
  box->SetIsTrigger(true);
  engine::GameObject* holder = engine::GameObject::Create(CLASH_CAMERA_NAME);
  // The holder hangs under the box, so the shot's offset is measured from the centre of the band
  // and moves with it.
  holder->transform()->SetParent(volume->transform(), false);
  engine::GameObject* shot = engine::GameObject::Create(CLASH_SHOT_NAME);
  shot->transform()->SetParent(holder->transform(), false);
  shot->transform()->SetLocalPosition(CLASH_SHOT_OFFSET);
  shot->AddComponent<engine::VirtualCamera>();
  auto settings = std::make_shared<BattlefieldCameraData>();
  settings->TagInfo = std::make_shared<const BattlefieldCameraTagData>(BattlefieldCameraTagData{"", CLASH_CAMERA_TAG});
  settings->EventType = BattlefieldCameraData::BattlefieldCameraEventType::CollisionVolume;
  settings->EventPriority = 1;
  settings->EventDuration = CLASH_SHOT_SECONDS;
  auto* camera = holder->AddComponent<BattlefieldCamera>();
  camera->CamData = std::move(settings);
  // The settings and the child with the virtual camera are in place before this call. The default
  // camera of the scene is built in the same order.
  camera->EasySetup();
  auto* trigger = volume->AddComponent<BattlefieldCameraTriggerVolume>();
  trigger->CameraContainer = camera;
  trigger->DoAssignIncomingTransformAsLookAt = true;
  trigger->DoOnceOnly = true;
}

void BattleReplayController::BuildStartControl(engine::GameObject* pRoot) {
  // An environment that does not start combat by itself holds it once the replay has loaded; its
  // start button then shows, and a press releases the hold (one request per showing).
  engine::GameObject* control = engine::GameObject::CreateUI(START_COMBAT_CONTROL);
  control->transform()->SetParent(pRoot->transform(), false);
  // The event component sits on the control and not on the button. The button starts switched off,
  // and a component on it would not be enabled to wait for the load.
  auto* events = control->AddComponent<BattleReplayEvent>();
  engine::GameObject* button = engine::GameObject::CreateUI(START_COMBAT_BUTTON);
  button->transform()->SetParent(control->transform(), false);
  button->AddComponent<engine::Image>();
  engine::Button* press = buttonwiring::AddButton(button);
  // The press hides the button first, so there is nothing left to press while the request is under
  // way.
  press->onClick.AddPersistentListener(press, [](engine::Button& pButton) { pButton.gameObject()->SetActive(false); });
  press->onClick.AddPersistentListener(events, [](BattleReplayEvent& pEvents) { pEvents.RequestCombatToPlay(); });
  button->SetActive(false);
  // The events object keeps the two actions below for as long as it lives, and the button may be
  // gone by then. Each action asks the Ref for the object and does nothing when it is null; a raw
  // pointer would dangle.
  const engine::Ref<engine::GameObject> shown(button);
  events->OnLoadComplete.emplace_back([shown] {
    BattleReplayController* director = Instance();
    BattlefieldManager* field = director != nullptr ? director->Battlefield() : nullptr;
    BattlefieldEnvironmentController* environment = field != nullptr ? field->GetEnvironmentController() : nullptr;
    // Without a director, battlefield or environment this is false and the button stays hidden.
    const bool held = environment != nullptr && !environment->GetSettings().autoStartCombat;
    // The director can be used without a further test here, because held is true only if the chain
    // that starts at the director was found. The last test covers a combat that is already running
    // when the load completes.
    if (engine::GameObject* object = shown.Get(); object != nullptr && held && !director->HasCombatStarted()) object->SetActive(true);
  });
  events->OnCombatStart.emplace_back([shown] {
    if (engine::GameObject* object = shown.Get()) object->SetActive(false);
  });
}

// Hangs the weather effects under the post-processing camera and gives that component the handles
// to switch them.
void BattleReplayController::BuildWeather(BattleReplayPostProcessing* pPost) {
  // Rain with its lightning, and the dust cloud whose two layers take the environment's colour;
  // all off until the weather is chosen.
  const auto effect = [pPost](const char* pName, engine::Transform* pParent) {
    engine::GameObject* object = engine::GameObject::Create(pName);
    object->transform()->SetParent(pParent != nullptr ? pParent : pPost->transform(), false);
    return object;
  };
  engine::GameObject* rain = effect(RAIN_EFFECT_NAME, nullptr);
  rain->AddComponent<engine::ParticleSystem>()->main.loop = true;
  // Made a child of the rain, so the lightning goes on and off with it and needs no switch of its
  // own.
  engine::GameObject* lightning = effect(LIGHTNING_EFFECT_NAME, rain->transform());
  pPost->lightningVFX = lightning->AddComponent<engine::ParticleSystem>();
  rain->SetActive(false);
  engine::GameObject* dust = effect(DUST_EFFECT_NAME, nullptr);
  auto* cloud = dust->AddComponent<BattleReplayCloudColorUpdate>();
  for (const char* layer : DUST_CLOUD_LAYERS) {
    engine::GameObject* particles = effect(layer, dust->transform());
    particles->AddComponent<engine::ParticleSystem>()->main.loop = true;
    cloud->particleCloud.emplace_back(particles);
  }
  dust->SetActive(false);
  pPost->rainFX = rain;
  pPost->dustFX = dust;
}

// Only stores the builder under the scene's name. The objects are made when LoadReplayScene loads
// the scene of that name, and made anew for each load.
void BattleReplayController::RegisterReplayScene() {
  engine::SceneManager::RegisterScene(BATTLE_REPLAY_WORLD_SCENENAME, [](engine::Scene) {
    engine::GameObject* root = engine::GameObject::Create("BattleReplayController");
    root->AddComponent<BattleSceneSpecifier>();
    root->AddComponent<BattleReplayCombatHandler>();
    engine::GameObject* field = engine::GameObject::Create("Battlefield");
    field->transform()->SetParent(root->transform(), false);
    auto* manager = field->AddComponent<BattlefieldManager>();
    auto* environment = field->AddComponent<BattlefieldEnvironmentController>();
    manager->EnvironmentController = environment;
    // The sounds: pooled instances copied from a default template, the mix of the audio service.
    auto* audio = field->AddComponent<BattlefieldAudioController>();
    engine::GameObject* audioRoot = engine::GameObject::Create("AudioObjects");
    audioRoot->transform()->SetParent(field->transform(), false);
    audio->AudioObjectRoot = audioRoot->transform();
    engine::GameObject* defaultInstance = engine::GameObject::Create(BattlefieldAudioController::DEFAULT_AUDIO_SOURCE_NAME);
    defaultInstance->transform()->SetParent(audioRoot->transform(), false);
    // Switched off before its source is added, and playing on waking is turned off as well, so the
    // template itself stays silent.
    defaultInstance->SetActive(false);
    defaultInstance->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    audio->DefaultAudioInstance = defaultInstance->AddComponent<AudioInstance>();
    // Without an audio service the mixer stays unset and the rest of the scene is still built.
    if (VYKAudio* service = VYKAudio::instance()) audio->Mixer = service->_audioMixer;
    manager->AudioController = audio;
    engine::GameObject* follower = engine::GameObject::Create("MainPathFollower");
    follower->transform()->SetParent(field->transform(), false);
    environment->MainPathFollower = follower->AddComponent<BattlefieldPathFollower>();
    // Entity roots by team id: 0 is the fallback, 1 the attacker, 2 the defender.
    for (const char* name : {"Entities", "AttackerEntities", "DefenderEntities"}) {
      engine::GameObject* teamRoot = engine::GameObject::Create(name);
      teamRoot->transform()->SetParent(field->transform(), false);
      manager->TeamEntityRoots.emplace_back(teamRoot->transform());
    }
    engine::GameObject* camera = engine::GameObject::Create("PostFXCamera");
    camera->transform()->SetParent(root->transform(), false);
    // The replay's one real camera: the fighters' world-space displays face it.
    manager->MainCamera = camera->AddComponent<engine::Camera>();
    engine::VirtualCameraBrain* brain = camera->AddComponent<engine::VirtualCameraBrain>();
    camera->AddComponent<BattleReplayCameraSetting>();
    BuildWeather(camera->AddComponent<BattleReplayPostProcessing>());
    auto* collection = root->AddComponent<SequenceDriverCollection>();
    root->AddComponent<BattleReplayMomentsHandler>();
    // The cameras: three target groups of the fighters, and the default camera that looks at
    // all of them and is live whenever no other battlefield camera is.
    auto* cameras = root->AddComponent<BattlefieldCameraController>();
    const auto group = [root](const char* pName) {
      engine::GameObject* holder = engine::GameObject::Create(pName);
      holder->transform()->SetParent(root->transform(), false);
      return holder->AddComponent<engine::CameraTargetGroup>();
    };
    cameras->TargetGroup = group("CameraEntitiesTargetGroup");
    cameras->AlliedTargetGroup = group("CameraAlliesTargetGroup");
    cameras->EnemyTargetGroup = group("CameraEnemiesTargetGroup");
    engine::GameObject* fallback = engine::GameObject::Create("DefaultCamera");
    fallback->transform()->SetParent(root->transform(), false);
    engine::GameObject* shot = engine::GameObject::Create("DefaultVirtualCamera");
    shot->transform()->SetParent(fallback->transform(), false);
    auto* virtualCamera = shot->AddComponent<engine::VirtualCamera>();
    // The idle kind of the close shots: a cut that ends switches the tags back to it. Added
    // switched off, so the tag registers with its kind when it wakes.
    shot->SetActive(false);
    shot->AddComponent<VirtualCameraTag>()->tagList = {VirtualCameraTag::TagType::Idle};
    shot->SetActive(true);
    // Follow and LookAt take the same group of all fighters, so the default shot moves with the
    // centre of the fight and keeps facing it.
    virtualCamera->LookAt = cameras->TargetGroup->transform();
    virtualCamera->Follow = cameras->TargetGroup->transform();
    auto settings = std::make_shared<BattlefieldCameraData>();
    settings->TagInfo = std::make_shared<const BattlefieldCameraTagData>(BattlefieldCameraTagData{"", DEFAULT_CAMERA_TAG});
    settings->EventType = BattlefieldCameraData::BattlefieldCameraEventType::DefaultFollowCam;
    auto* defaultCamera = fallback->AddComponent<BattlefieldCamera>();
    defaultCamera->CamData = std::move(settings);
    defaultCamera->EasySetup();
    cameras->DefaultCamera = defaultCamera;
    cameras->MainCamera = brain;
    BuildNamedSequences(root);
    // Comes after BuildNamedSequences because it collects the drivers that are under the root at
    // this moment; a sequence added later needs another search.
    collection->FindSequencesInChildren();
    BuildShotCameras(root, cameras->TargetGroup.Get());
    BuildClashCamera(field->transform());
    BuildStartControl(root);
    BattleReplayEffects::Build(root->transform());
    BattleReplayProjectiles::Build(root->transform());
    // Comes after the parts that Awake looks up. Awake adds a missing timeline, sequence
    // collection, moments handler or camera controller itself, but it only searches for the
    // battlefield, which therefore has to be in the tree already.
    root->AddComponent<BattleReplayController>()->postFXCamera = camera;
    // The battle's ears ride with the live camera once the replay has set up.
    engine::GameObject* listener = engine::GameObject::Create(AUDIO_LISTENER_NAME);
    listener->transform()->SetParent(root->transform(), false);
    listener->AddComponent<BattleReplayFollowTarget>()->SpecialBattleTargetType = BattleReplayFollowTarget::SpecialTargetTypes::MainCamera;
    listener->AddComponent<SetAudioListener>();
  });
}

// Allows one load at a time. The flag is raised before the load starts, so requests that arrive
// meanwhile only join the queues; Awake lowers it on success and the completion handler on
// failure.
void BattleReplayController::LoadReplayScene() {
  if (instance || isInstantiating) return;
  isInstantiating = true;
  // Additive loading leaves the scenes that are already open in place beside the replay.
  loadSceneOperation = engine::SceneManager::LoadSceneAsync(BATTLE_REPLAY_WORLD_SCENENAME, engine::LoadSceneMode::Additive);
  loadSceneOperation->AddCompleted([](engine::AsyncOperation& pOperation) {
    // On success there is nothing left to do: Awake has set the instance and run the creation
    // queue. The operation is kept, as AsyncSetup waits on it before it drops it.
    if (!pOperation.HasFailed() && instance) return;
    // No director came to life: every waiter is told, and the next request loads again.
    const std::string why = pOperation.HasFailed() ? pOperation.error() : "the replay scene holds no director";
    isInstantiating = false;
    loadSceneOperation.reset();
    // The flag is lowered and the two queues are emptied before the failure callbacks run. A
    // failure callback that registers again therefore starts a new load, and its entry is not
    // wiped.
    runOnLoadCallbacks.clear();
    runOnPostLoadCallbacks.clear();
    FailWaiters("replay scene " + BATTLE_REPLAY_WORLD_SCENENAME + " did not load: " + why);
  });
}

// Logs the text and hands the same text to the queued failure callbacks. The list is emptied
// before the calls, so a callback may register for the next attempt without being called again in
// this one.
void BattleReplayController::FailWaiters(const std::string& pWhat) {
  Debug::LogError(FILTER, pWhat);
  std::vector<FailureCallback> due = std::move(runOnFailureCallbacks);
  runOnFailureCallbacks.clear();
  for (auto& action : due) {
    if (action) action(pWhat);
  }
}

// Gathers the parts of the scene, adds those that are missing, builds the HUD's labels and then
// announces the director. The announcement comes last because the waiting callbacks run directly
// from here and may use the contexts, the timeline and the sequences.
void BattleReplayController::Awake() {
  timeline = GetComponent<BattleReplayCombatHandler>();
  if (!timeline) timeline = gameObject()->AddComponent<BattleReplayCombatHandler>();
  modelContext = gameObject()->AddComponent<UIModelContextBase>();
  sequences = GetComponent<SequenceDriverCollection>();
  if (!sequences) sequences = gameObject()->AddComponent<SequenceDriverCollection>();
  momentsHandler = GetComponent<BattleReplayMomentsHandler>();
  if (!momentsHandler) momentsHandler = gameObject()->AddComponent<BattleReplayMomentsHandler>();
  cameraController = GetComponent<BattlefieldCameraController>();
  if (!cameraController) cameraController = gameObject()->AddComponent<BattlefieldCameraController>();
  // Searched for but not added when missing, so the pointer can be null. The methods below test it
  // before they use it.
  battlefield = GetComponentInChildren<BattlefieldManager>(true);
  engine::GameObject* hud = engine::GameObject::Create("BattleReplayHUD");
  hud->transform()->SetParent(transform(), false);
  uiContext = hud->AddComponent<UIModelContextBase>();
  // The HUD's words: the call to fight, the round banner and the end, the playback speed, the
  // replay's time and each side's health left.
  for (const char* key : {"NameText", "TimeScaleText", "CurrentTime", "Team1Health", "Team2Health"}) {
    engine::GameObject* holder = engine::GameObject::CreateUI(key);
    holder->transform()->SetParent(hud->transform(), false);
    auto* label = holder->AddComponent<UIModelLabelView>();
    // One string serves as the object's name and as the key in the HUD's context: writing
    // CurrentTime to uiContext changes the label of that name.
    label->Key = key;
    label->AttemptLocalizeKey = false;  // already in words, or a figure
    label->TextComponent = holder->AddComponent<engine::Text>();
    // The words take no part in ray casts, so they do not swallow taps meant for a control behind
    // them.
    label->TextComponent->SetRaycastTarget(false);
  }
  // The round banner (and at the end the closing word) and the round under way as a plain count:
  // each label ("Text" under its holder) shows once its key is written, from the first round on.
  for (const char* key : {"HudMessage", "RoundNumber"}) {
    engine::GameObject* holder = engine::GameObject::CreateUI(key);
    holder->transform()->SetParent(hud->transform(), false);
    engine::GameObject* text = engine::GameObject::CreateUI("Text");
    text->transform()->SetParent(holder->transform(), false);
    UIModelLabelView* label = nullptr;
    // Wrapped in a string_view to compare the characters; == between two plain char pointers would
    // compare addresses.
    if (std::string_view(key) == "RoundNumber") {
      auto* round = text->AddComponent<UIModelNumberLabelView>();
      round->Shorten = false;
      label = round;
    } else {
      label = text->AddComponent<UIModelLabelView>();
    }
    label->Key = key;
    label->AttemptLocalizeKey = false;
    label->TextComponent = text->AddComponent<engine::Text>();
    label->TextComponent->SetRaycastTarget(false);
    // The view sits on the holder, which stays on, and switches the text below it. On the text
    // itself it would be switched off together with its target.
    auto* shown = holder->AddComponent<UIModelActiveView>();
    shown->Key = key;
    shown->KeyExistent = true;
    shown->Target = text;
    text->SetActive(false);
  }
  instance = this;
  BattleReplayPresence::Enter(this);
  // Lowered before the queue runs. Otherwise a callback that registers another one would find the
  // flag still up, and the new entry would stay in a queue that no later Awake of this director
  // empties.
  isInstantiating = false;
  RunAll(runOnLoadCallbacks);
}

// The director listens to its own events in the same way as other subscribers. OnDisable takes the
// handlers off by the same object and method, so the two lists have to be changed together.
void BattleReplayController::OnEnable() {
  OnCombatStart = OnCombatStart + library::ActionSet<>::Action::From(this, &BattleReplayController::HandleCombatStart);
  OnCombatComplete =
      OnCombatComplete + library::ActionSet<>::Action::From(this, &BattleReplayController::HandleCombatComplete);
  OnExecuteLog = OnExecuteLog + ExecutedAction::From(this, &BattleReplayController::HandleLogExecution);
}

void BattleReplayController::OnDisable() {
  OnCombatStart = OnCombatStart - library::ActionSet<>::Action::From(this, &BattleReplayController::HandleCombatStart);
  OnCombatComplete =
      OnCombatComplete - library::ActionSet<>::Action::From(this, &BattleReplayController::HandleCombatComplete);
  OnExecuteLog = OnExecuteLog - ExecutedAction::From(this, &BattleReplayController::HandleLogExecution);
}

void BattleReplayController::OnDestroy() {
  if (BattleReplayMomentsHandler* moments = momentsHandler.Get()) moments->Dispose();
  // Going down with the scene, the battlefield's tiles go with it; a battlefield that stays is
  // emptied.
  if (BattlefieldManager* field = battlefield.Get(); field && !field->IsDestroyed()) {
    // The audio is released first, while the battlefield that leads to its controller has not yet
    // been disposed.
    if (BattlefieldAudioController* audio = field->GetAudioController()) audio->Dispose();
    field->Dispose();
  }
  speedController.PopAll();
  // The time scale belongs to the engine and outlasts the director. A replay left while paused or
  // at double speed would carry its speed into the rest of the game, so the scale is set to 1
  // directly and not eased by Update.
  if (engine::Engine* engine = engine::Engine::Current()) engine->time().SetTimeScale(1);
  // A device that unloads aggressively gives the battle's pooled assets and effects back.
  if (ResourcesEx::IsAggressiveUnload()) {
    // The container and both services are tested one by one, since none of them has to exist when
    // the scene goes down.
    if (di::Container* container = library::GameContainer::Container()) {
      if (auto assets = container->TryResolve<BattleAssetManager>()) assets->Purge();
      if (auto effects = container->TryResolve<IFXManager>()) effects->Purge();
    }
  }
  if (instance == this) instance = nullptr;
  BattleReplayPresence::Leave(this);
}

// --- set-up --------------------------------------------------------------------------------------

void BattleReplayController::Setup(std::shared_ptr<const CombatReport> pReport, std::shared_ptr<library::IRandom> pRandom,
                                   std::vector<BattleTeamData> pTeams, SetupData pSetupData) {
  // Returns once the coroutine is started, before the replay is ready. The outcome arrives through
  // the post-load callbacks, or through OnSetupFailed and the failure callbacks.
  StartCoroutine(AsyncSetup(std::move(pReport), std::move(pRandom), std::move(pTeams), std::move(pSetupData)));
}

engine::Routine BattleReplayController::AsyncSetup(std::shared_ptr<const CombatReport> pReport,
                                                   std::shared_ptr<library::IRandom> pRandom,
                                                   std::vector<BattleTeamData> pTeams, SetupData pSetupData) {
  // The flags go first, so a repeated set-up is not taken for a finished one: from here
  // RegisterOnLoadComplete queues its callbacks, and Update skips the developer keys.
  isLoading = true;
  setUp = false;
  lastSetupError.clear();
  combatReport = std::move(pReport);
  teams = std::move(pTeams);
  mainRandom = std::move(pRandom);
  std::string failure;
  try {
    // Missing input is thrown like an error in a later step, so both end in the one call of
    // FailSetup after the try block.
    if (!combatReport) throw std::runtime_error("no combat report");
    if (!mainRandom) throw std::runtime_error("no random generator");
    while (loadSceneOperation && !loadSceneOperation->isDone()) co_await engine::WaitForNextFrame{};
    // The scene has finished loading by now. Without the handle a later set-up skips the wait.
    loadSceneOperation.reset();
    // Waits like this one end the work for the frame, which spreads the set-up over several frames
    // instead of one long stall.
    co_await engine::WaitForNextFrame{};

    if (di::Container* container = library::GameContainer::Container()) {
      // A service that is already set is kept, and one that the container does not know stays
      // null. The code that uses these members has to allow for that.
      if (!gameData) gameData = container->TryResolve<IGameData>();
      if (!conditionEvaluator) conditionEvaluator = container->TryResolve<IConditionEvaluator>();
      if (!scriptingManager) scriptingManager = container->TryResolve<IScriptingManager>();
    }
    randomChannels.clear();
    // Channels 0 to 4 take their seeds in order from the main generator, so the same generator
    // state gives the same five streams. A draw added before or between them would shift the seeds
    // that follow.
    for (int32_t channel = 0; channel < 5; ++channel) {
      randomChannels[channel] = std::make_shared<library::VykRandom>(mainRandom->Next());
    }
    probabilityTree.reset();
    if (gameData && gameData->Probability()) {
      // The tree shares channel 0 with GetRandom, so a draw by either moves the sequence on for
      // both.
      probabilityTree = std::make_unique<ProbabilityTreeExecutor>(gameData->Probability(), conditionEvaluator, randomChannels[0]);
    }
    co_await engine::WaitForNextFrame{};

    SendScriptEvent("battlereplay_loading_start");
    co_await engine::WaitForNextFrame{};

    // An override replaces the loaded settings as a whole; nothing is merged.
    replaySettings = settingsOverride ? *settingsOverride : BattleReplaySettings::Load();
    const BattleReplaySettings& settings = replaySettings;
    // A name given by the caller wins. An empty one lets the settings choose from the report.
    environmentName = pSetupData.environmentName.empty() ? settings.GenerateEnvironmentName(*combatReport, false)
                                                         : pSetupData.environmentName;
    if (BattlefieldManager* field = battlefield.Get()) co_await field->SetupEnvironment(this, BattlefieldEnvironmentSettings::Load(environmentName));

    // Has to follow the environment's set-up, because the camera states are read from its first
    // tile.
    SetIntroCamera(pSetupData);
    timeline->Setup(this, combatReport->logs, settings);
    // The fighters have to be on the field before the health totals are counted further down;
    // without them both sides would start with 0.
    if (BattlefieldManager* field = battlefield.Get()) co_await field->SpawnEntities(combatReport->logs);
    if (BattleReplayMomentsHandler* moments = momentsHandler.Get()) co_await moments->Setup(this, gameData, scriptingManager);
    if (BattlefieldManager* field = battlefield.Get()) co_await field->SetupAudio(this);
    if (BattlefieldCameraController* camera = cameraController.Get()) co_await camera->Setup(this);

    speedController.AddSpeedControl("Default", 1);
    // Added before SetCombatSpeed runs, which changes this control by its name.
    speedController.AddSpeedControl("UserControlled", 1);
    SetCombatSpeed(1);
    SetupCameraTargets();
    modelContext->SetValue("BattleReplayState", library::Value("Default"));
    // The report's values go in first, so a key that is also written below, such as Team1Health,
    // ends up with the figure counted here.
    if (combatReport->modelContext) uiContext->SetValues(*combatReport->modelContext);
    for (const BattleTeamData& team : teams) {
      // A team with id 1 is published under the key Team1.
      uiContext->SetValue("Team" + std::to_string(team.TeamId), library::Value(team.ModelContextData));
    }
    for (int32_t side = 0; side < 2; ++side) {
      const HealthKeys& keys = HEALTH_KEYS[side];
      const int64_t health = CalculateUnitsRemaining(side);
      // At this point the army is whole, so the current figure and the maximum are the same number
      // and the share is 1. UpdateHealthBars later divides by this stored maximum and does not
      // count it again.
      uiContext->SetValue(keys.health, library::Value(health));
      uiContext->SetValue(keys.maxHealth, library::Value(health));
      uiContext->SetValue(keys.percentage, library::Value(1.0f));
    }
    ShowHUD(true);
    co_await engine::WaitForSeconds{0.1f};
  } catch (const std::exception& error) {
    // Only the text is kept here, so the failure is handled in one place after the try block,
    // whichever step threw.
    failure = error.what();
  }
  if (!failure.empty()) {
    FailSetup(failure);
    co_return;
  }
  // The three flags are set before the queue runs. A callback that registers another one then
  // finds the replay ready and has it run at once instead of leaving it in the queue.
  isLoading = false;
  isLoaded = true;
  setUp = true;
#if defined(VYK_DEBUG)
  // The developer run says which cameras film the battle.
  if (engine::Transform* shots = transform()->Find(SHOT_CAMERAS_NAME)) {
    if (auto* group = shots->gameObject()->GetComponent<VirtualCameraGroup>()) {
      Debug::Log(FILTER, fmt::format("Battle replay cameras: {} close shots around {} fighters", group->entries.size(),
                                     group->targetGroup ? group->targetGroup->m_Targets.size() : 0));
    }
  }
#endif
  RunAll(runOnPostLoadCallbacks);
  // The attempt has succeeded, so the callbacks that waited for its failure are dropped unused.
  runOnFailureCallbacks.clear();
  SendScriptEvent("battlereplay_ready");
  HandOverPostFXSetting();
}

// Puts the first environment tile into a starting camera state, either the one named in the set-up
// data or one drawn at random. If the battlefield, environment, tile or state object is missing,
// or there are no states, the cameras stay as they are.
void BattleReplayController::SetIntroCamera(const SetupData& pSetupData) {
  BattlefieldManager* field = battlefield.Get();
  BattlefieldEnvironmentController* environment = field ? field->GetEnvironmentController() : nullptr;
  BattlefieldEnvironmentTile* first = environment ? environment->GetFirstInstance() : nullptr;
  StatefulObject* states = first ? first->CameraStates.Get() : nullptr;
  if (!states || states->StateCount() == 0) return;
  if (!pSetupData.startingIntroCameraSequence.empty()) {
    states->SetState(pSetupData.startingIntroCameraSequence, true);
    return;
  }
  const auto& entries = states->StateEntries();
  // Relies on Range leaving out its upper bound: with 3 entries the index has to be 0, 1 or 2. The
  // draw uses the engine's generator, so it does not move the replay's own channels.
  const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(entries.size()));
  states->SetState(entries[static_cast<size_t>(pick)].StateName, true);
}

engine::Camera* BattleReplayController::GetUICamera() const {
  auto* canvas = uiContext ? uiContext->gameObject()->GetComponent<engine::Canvas>() : nullptr;
  return canvas ? canvas->worldCamera() : nullptr;
}

void BattleReplayController::Init() {
  if (sequences) sequences->ResetToBeginning();
}

// The scene builder assigns the camera only after it has added this component, so code reached
// from Awake can get null here.
BattleReplayPostProcessing* BattleReplayController::PostProcessing() const {
  engine::GameObject* camera = postFXCamera.Get();
  return camera ? camera->GetComponent<BattleReplayPostProcessing>() : nullptr;
}

void BattleReplayController::HandOverPostFXSetting() {
  BattleReplayPostProcessing* post = PostProcessing();
  if (!post) return;
  BattlefieldManager* field = battlefield.Get();
  BattlefieldEnvironmentController* environment = field ? field->GetEnvironmentController() : nullptr;
  EnvironmentFXSettings* rig = environment ? environment->GetEnvironmentFX() : nullptr;
  // Null is passed on when some link of the chain is missing, so a setting from an earlier
  // environment does not stay in use.
  post->SetEnvironmentSetting(rig ? rig->GetComponent<BattleReplayPostFXSetting>() : nullptr);
}

// Ends a failed attempt. The callbacks that wait for a finished load are dropped without being
// run, then the same text goes to OnSetupFailed and to the queued failure callbacks. A missing
// report reads "replay set-up failed: no combat report".
void BattleReplayController::FailSetup(const std::string& pWhat) {
  isLoading = false;
  setUp = false;
  lastSetupError = "replay set-up failed: " + pWhat;
  runOnPostLoadCallbacks.clear();
  if (OnSetupFailed) OnSetupFailed->Invoke(lastSetupError);
  FailWaiters(lastSetupError);
}

// Without a scripting manager the event is dropped silently, so the replay also runs where no
// scripts are present.
void BattleReplayController::SendScriptEvent(const std::string& pName) {
  if (scriptingManager) scriptingManager->SendGlobalEvent(pName, {});
}

// --- channels ------------------------------------------------------------------------------------

library::IRandom& BattleReplayController::GetRandom(int32_t pChannelId) {
  auto found = randomChannels.find(pChannelId);
  // A channel outside the prepared ones is made on first use with a seed drawn from the main
  // generator, so the order in which new channels are first asked for decides their seeds. Before
  // any set-up the fixed default seed stands in, which keeps the results repeatable.
  if (found == randomChannels.end()) {
    if (!mainRandom) mainRandom = std::make_shared<library::VykRandom>(library::VykRandom::DEFAULT_SEED);
    found = randomChannels.emplace(pChannelId, std::make_shared<library::VykRandom>(mainRandom->Next())).first;
  }
  // The map owns the generator and AsyncSetup clears the map, so ask for the channel again instead
  // of keeping the reference across set-ups.
  return *found->second;
}

float BattleReplayController::GetRandom(float pMin, float pMax, int32_t pChannelId) {
  return GetRandom(pChannelId).Range(pMin, pMax);
}

// The argument types pick the overload: GetRandom(0, 10, 1) draws a whole number, while 0.0F and
// 10.0F draw a float.
int32_t BattleReplayController::GetRandom(int32_t pMin, int32_t pMax, int32_t pChannelId) {
  return GetRandom(pChannelId).Range(pMin, pMax);
}

// The result points into the teams vector and goes stale when the next set-up replaces it. An id
// that no team has gives null.
const BattleReplayController::BattleTeamData* BattleReplayController::GetTeamData(int32_t pTeamId) const {
  for (const BattleTeamData& team : teams) {
    if (team.TeamId == pTeamId) return &team;
  }
  return nullptr;
}

// --- HUD and speed -------------------------------------------------------------------------------

void BattleReplayController::ShowHUD(bool pShow) { uiContext->SetValue("ShowHUD", library::Value(pShow ? 1.0f : 0.0f)); }

// The state is read back from the context, where 0 is hidden and another number is shown: 1
// becomes 0 and 0 becomes 1. Before ShowHUD has written the key, or when it holds something other
// than a float, nothing changes.
void BattleReplayController::ToggleHUD() {
  auto found = uiContext->Blackboard().find(std::string("ShowHUD"));
  if (found == uiContext->Blackboard().end() || !found->second.Is<float>()) return;
  ShowHUD(*found->second.GetIf<float>() == 0.0f);
}

// The chosen speed stays stored under UserControlled while a control of speed 0 is added for the
// pause. Nothing has to be remembered for the way back; removing the control is enough.
void BattleReplayController::Pause(bool pPaused) {
  paused = pPaused;
  if (pPaused) {
    speedController.AddSpeedControl("Paused", 0);
  } else {
    speedController.RemoveSpeedControl("Paused");
  }
  uiContext->SetValue("PauseState", library::Value(paused));
}

std::string BattleReplayController::SpeedText(float pSpeed) { return library::StringFormat::ToString(pSpeed) + "x"; }

void BattleReplayController::SetCombatSpeed(float pSpeed) {
  speedController.Modify("UserControlled", pSpeed);
  uiContext->SetValue("TimeScaleText", library::Value(SpeedText(pSpeed)));
  // Holds the whole part only: a speed of 1.5 is published as 1 and 0.5 as 0. The text key above
  // is made from the full figure.
  uiContext->SetValue("TimeScale", library::Value(static_cast<int32_t>(std::trunc(pSpeed))));
  uiContext->SetValue("CurrentTime", library::Value(GetTimeStringFormat(timeline->CurrentTime())));
}

void BattleReplayController::ToggleCombatSpeed() {
  // Steps on before it reads, and wraps round: with three speeds, index 2 is followed by 0. The
  // list must not be empty, since the remainder by zero is undefined.
  toggleIndex = (toggleIndex + 1) % toggleSpeeds.size();
  SetCombatSpeed(toggleSpeeds[toggleIndex]);
}

// Changes the same control as SetCombatSpeed but leaves the HUD's figures alone. The value is
// remembered so that the arrow keys can step up or down from it.
void BattleReplayController::SetDebugTimeScale(float pScale) {
  userControlledTimeScale = pScale;
  speedController.Modify("UserControlled", pScale);
}

void BattleReplayController::HandleRestartBattlefield() {
  speedController.PopTo("UserControlled");
  // The user's speed is back at 1 before the reset goes out to the listeners.
  speedController.Modify("UserControlled", 1);
  if (OnCombatReset) OnCombatReset->Invoke();
}

// Gives minutes, seconds and milliseconds: 83.456 seconds are 83456 ms and read 1:23.456, and
// 3725.5 seconds read 2:05.500.
std::string BattleReplayController::GetTimeStringFormat(float pSeconds) {
  // Whole milliseconds of the duration; hours are dropped.
  const int64_t totalMilliseconds = static_cast<int64_t>(std::llround(static_cast<double>(pSeconds) * 1000.0));
  // The parts are cut from one rounded total, so a carry reaches them all: 59.9996 seconds round
  // to 60000 ms and read 1:00.000. Rounding the milliseconds alone could give 1000 of them.
  const int64_t milliseconds = totalMilliseconds % 1000;
  const int64_t seconds = (totalMilliseconds / 1000) % 60;
  const int64_t minutes = (totalMilliseconds / 60000) % 60;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", static_cast<long long>(minutes), static_cast<long long>(seconds),
                static_cast<long long>(milliseconds));
  return text;
}

// --- frames and events ---------------------------------------------------------------------------

void BattleReplayController::Update() {
  engine::EngineTime& time = engine::Engine::Require().time();
  const float target = speedController.GetCurrentSpeed();
  const float scale = time.timeScale();
  // Goes half of the remaining way each frame: from 1 toward 0 the scale runs 0.5, 0.25, 0.125.
  // The step does not use the frame's time, which shrinks with the scale itself and would slow the
  // change down on the way to a pause.
  time.SetTimeScale(scale + (target - scale) * 0.5f);
  // The easing above also runs during a set-up; only the developer keys wait until it is over.
  if (isLoading) return;
  HandleDeveloperKeys();
}

// Without VYK_DEBUG the body is empty. The keys form one else-if chain, so a frame acts on the
// first match and ignores the others.
void BattleReplayController::HandleDeveloperKeys() {
#if defined(VYK_DEBUG)
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKeyDown(KeyCode::Space)) {
    if (!timeline->IsPlaying()) timeline->RequestCombatPlayExecutionStart();
  } else if (Input::GetKeyDown(KeyCode::RightArrow)) {
    speedController.RemoveSpeedControl("Pause");
  } else if (Input::GetKeyDown(KeyCode::LeftArrow)) {
    // This control has a name of its own, apart from the one that Pause adds, so the arrow keys
    // leave the paused flag and PauseState as they are.
    speedController.AddSpeedControl("Pause", 0);
  } else if (Input::GetKeyDown(KeyCode::UpArrow)) {
    // Moves in steps of 0.25 and stops at the ends: from 9.9 a step up gives 10, and from 0.1 a
    // step down gives 0.
    SetDebugTimeScale(std::clamp(userControlledTimeScale + 0.25f, 0.0f, 10.0f));
  } else if (Input::GetKeyDown(KeyCode::DownArrow)) {
    SetDebugTimeScale(std::clamp(userControlledTimeScale - 0.25f, 0.0f, 10.0f));
  } else {
    for (int32_t digit = 0; digit <= 9; ++digit) {
      // Counts on the digit keys having consecutive codes: Alpha0 + 3 is the key 3, which sets
      // speed 3.
      if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Alpha0) + digit))) {
        SetDebugTimeScale(static_cast<float>(digit));
        break;
      }
    }
  }
#endif
}

namespace {

// The localised text, or its id where no text is loaded.
std::string Localised(const char* pId) {
  std::string text = GameText::Get(pId);
  return text.empty() ? std::string(pId) : text;
}

}  // namespace

// The word is written before the sequence starts, so the label already holds it while the
// introduction plays. The script event goes out last, when combatStarted is set.
void BattleReplayController::HandleCombatStart() {
  uiContext->SetValue("NameText", library::Value(Localised("FIGHT")));
  if (sequences) sequences->PlaySequence("Introduction");
  combatStarted = true;
  SendScriptEvent("battle_replay_combat_start");
}

void BattleReplayController::HandleCombatComplete() {
  // Writing this key also brings its label into view, because the view built in Awake shows the
  // text as soon as the key exists.
  uiContext->SetValue("HudMessage", library::Value(library::ToUpperInvariant(Localised("FINISHED"))));
  if (sequences) sequences->PlaySequence("BattleComplete");
}

// Wraps a Ref and not a raw pointer, so a reader can notice that the object has gone. A null
// transform gives a record that holds an empty Ref, not an empty value.
library::Value BattleReplayController::TransformValue(engine::Transform* pTransform) {
  return library::Value::Record(std::make_shared<const engine::Ref<engine::Transform>>(pTransform));
}

// Publishes each camera group under two keys, as the group and as its transform, for readers of
// the model context. Both keys are written even for a group that is missing; their records then
// hold an empty Ref.
void BattleReplayController::SetupCameraTargets() {
  BattlefieldCameraController* camera = cameraController.Get();
  if (camera == nullptr || modelContext == nullptr) return;
  struct Published {
    const char* groupKey;
    const char* transformKey;
    engine::CameraTargetGroup* group;
  };
  const Published groups[] = {
      {"CameraEntitiesTargetGroup", "CameraEntitiesTargetGroupTransform", camera->GetTargetGroup()},
      {"CameraAlliesTargetGroup", "CameraAlliesTargetGroupTransform", camera->GetAlliedTargetGroup()},
      {"CameraEnemiesTargetGroup", "CameraEnemiesTargetGroupTransform", camera->GetEnemyTargetGroup()},
  };
  for (const Published& entry : groups) {
    modelContext->SetValue(entry.groupKey,
                           library::Value::Record(std::make_shared<const engine::Ref<engine::CameraTargetGroup>>(entry.group)));
    modelContext->SetValue(entry.transformKey, TransformValue(entry.group ? entry.group->transform() : nullptr));
  }
}

int64_t BattleReplayController::CalculateUnitsRemaining(int32_t pTeam) const {
  const BattlefieldManager* field = battlefield.Get();
  if (field == nullptr) return 0;
  int64_t total = 0;
  for (const BattlefieldEntity* entity : field->GetEntities()) {
    // The parameter is the side, 0 or 1, while entities carry team ids from 1. An entity with id 2
    // counts for side 1, and id 0 gives -1, which matches neither side.
    if (entity == nullptr || entity->GetTeamId() - 1 != pTeam) continue;
    // An entity without a simulated mercenary adds nothing. Two entities with amounts of 300 and
    // 200 make 500.
    if (const auto& mercenary = entity->GetSimMercenary()) total += mercenary->unit.amount;
  }
  return total;
}

// Counts both sides anew, publishes each amount with its share of the maximum, and stores the
// lower of the two shares in a shared variable.
void BattleReplayController::UpdateHealthBars() {
  float lowest = 1.0f;
  for (int32_t side = 0; side < 2; ++side) {
    const HealthKeys& keys = HEALTH_KEYS[side];
    const int64_t health = CalculateUnitsRemaining(side);
    uiContext->SetValue(keys.health, library::Value(health));
    float percentage = 1.0f;
    library::Value maximum;
    // The maximum is the 64-bit figure that AsyncSetup stored. If it is missing or of another
    // type, the side counts as full for the lowest share and its percentage key is left as it was.
    if (uiContext->SearchWithKey(keys.maxHealth, maximum, true) && maximum.GetIf<int64_t>() != nullptr) {
      // Both figures become floats before the division: 150 of 600 gives 0.25, where whole numbers
      // would give 0.
      percentage = static_cast<float>(health) / static_cast<float>(*maximum.GetIf<int64_t>());
      uiContext->SetValue(keys.percentage, library::Value(percentage));
    }
    // Starts at 1 and can only go down: shares of 0.25 and 0.8 leave 0.25.
    lowest = std::min(lowest, percentage);
  }
  library::ScriptableVariableDatabase::TrySetVariable<float>(LOWEST_ARMY_HEALTH_VARIABLE, lowest);
}

void BattleReplayController::Exit() {
  // Walks up from the parent and closes the nearest enclosing window only. A replay that is not
  // inside a window stays as it is.
  for (engine::Transform* up = transform() ? transform()->parent() : nullptr; up != nullptr; up = up->parent()) {
    if (auto* window = up->gameObject()->GetComponent<WindowUIBase>()) {
      window->CloseWindow();
      return;
    }
  }
}

void BattleReplayController::Log(const std::string& pText) {
  // With logging switched off at compile time the call is dropped, though the caller has still
  // built the text.
  if constexpr (LOGGING_ENABLED) Debug::Log("BattleReplay", "<color=#FFB6C1>" + pText + "</color>");
}

// Turns the executed log entry into a dictionary for readers of the model context. Event and
// SubType are present in each one, empty when the log has none, while the keys for source, target
// and effect are left out if there is nothing to give.
void BattleReplayController::HandleLogExecution(const BattleReplayCombatHandler::EventHandlerWrapper* pEvent) {
  if (!pEvent || !pEvent->log) return;
  const CombatLog& log = *pEvent->log;
  // A new dictionary for each event, so a reader that still holds the previous one does not see it
  // change.
  auto context = std::make_shared<library::ValueDictionary>();
  (*context)["Event"] = log.Event() ? library::Value(*log.Event()) : library::Value();
  (*context)["Type"] = library::Value(std::string(CombatLog::TypeName(log.LogType())));
  (*context)["SubType"] = log.SubType() ? library::Value(*log.SubType()) : library::Value();
  // The transform of a fighter on the battlefield: its main vehicle's, else the entity's own.
  const auto transformOf = [this](const SimMercenary& pMercenary) -> engine::Transform* {
    BattlefieldManager* field = battlefield.Get();
    BattlefieldEntity* entity = field ? field->GetEntityObject(pMercenary.uniqueId) : nullptr;
    // A fighter may have no entity on the field. Its mercenary id is still published then, and
    // only the transform key is left out.
    if (entity == nullptr) return nullptr;
    engine::GameObject* vehicle = entity->GetMainVehicle();
    return vehicle != nullptr ? vehicle->transform() : entity->transform();
  };
  if (log.Source()) {
    (*context)["Source"] = library::Value(log.Source()->mercenaryId);
    if (engine::Transform* place = transformOf(*log.Source())) (*context)["SourceTransform"] = TransformValue(place);
  }
  if (log.Target()) {
    (*context)["Target"] = library::Value(log.Target()->mercenaryId);
    if (engine::Transform* place = transformOf(*log.Target())) (*context)["TargetTransform"] = TransformValue(place);
  }
  (*context)["Team"] = library::Value(log.Team());
  (*context)["Value"] = library::Value(log.Value());
  // The context, the effect data and the reference can each be absent, so they are tested in this
  // order before the last one is read.
  if (log.Context() && log.Context()->effectData && log.Context()->effectData->Reference) {
    (*context)["Effect"] = library::Value(*log.Context()->effectData->Reference);
  }
  // Set once the dictionary is complete, so a reader of the key does not meet a half-filled one.
  // It replaces the event before it.
  modelContext->SetValue("InstantContext", library::Value(context));
}

}  // namespace vyk::quillon
