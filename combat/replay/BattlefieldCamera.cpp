/*
 * Decides when a battlefield camera goes live and which of its virtual cameras is shown. On
 * enabling, a camera registers with the replay's camera controller and, by its event type, listens
 * to executed logs or to tile focus; trigger volumes call its collision handlers directly. The
 * handlers follow the same path: CanBeActive, then the scripted conditions, then
 * TryActivateCamera, which needs the controller's consent before it draws a shot. DeactivateCamera
 * ends the shot after a time, on a change of focus, on leaving a volume or on disabling.
 * activeEntry holds the drawn shot between these calls.
 */
#include "combat/replay/BattlefieldCamera.h"

#include "app/runtime/FrameRoutines.h"
#include "app/runtime/GameContainer.h"
#include "app/services/ISharedConditionScripting.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattlefieldCameraController.h"
#include "core/Utf16.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/di/Container.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Camera.h"

namespace vyk::quillon {

// The text goes into the condition context as "EventType", so scripted conditions may compare
// against it; renaming a value here changes what they see. A value outside the enumeration gives
// empty text.
std::string_view BattlefieldCameraData::EventTypeName(BattlefieldCameraEventType pType) {
  switch (pType) {
    case BattlefieldCameraEventType::DefaultFollowCam: return "DefaultFollowCam";
    case BattlefieldCameraEventType::Log: return "Log";
    case BattlefieldCameraEventType::EffectLog: return "EffectLog";
    case BattlefieldCameraEventType::Tile: return "Tile";
    case BattlefieldCameraEventType::CollisionVolume: return "CollisionVolume";
    case BattlefieldCameraEventType::ScriptableEvent: return "ScriptableEvent";
  }
  return "";
}

BattlefieldCamera::BattlefieldCamera() = default;

// Copies the set-up but not the running state: controller, subscription, chosen entry and tile are
// left out, so a copy registers and subscribes for itself when it is enabled. The copied Cameras
// still refer to the source's shots until RemapCopiedParts runs.
BattlefieldCamera::BattlefieldCamera(const BattlefieldCamera& pOther)
    : Cloneable(pOther),
      CamData(pOther.CamData),
      Cameras(pOther.Cameras),
      ConditionEvaluator(pOther.ConditionEvaluator),
      ScriptTables(pOther.ScriptTables) {}

// Redirects each entry to the copy's own virtual camera; without this step, activating the copy
// would switch the source's shots.
void BattlefieldCamera::RemapCopiedParts(const engine::CloneRemap& pMap) {
  for (BattlefieldRandomVirtualCameraEntry& entry : Cameras) engine::RemapToCopy(entry.Camera, pMap);
}
BattlefieldCamera::~BattlefieldCamera() = default;

std::string BattlefieldCamera::Tag() const {
  return CamData && CamData->TagInfo ? CamData->TagInfo->TagRef : std::string();
}

BattlefieldCameraController* BattlefieldCamera::Controller() const { return controller.Get(); }

// Services that are already set, for example by copying, are kept; the container fills just the
// gaps. Entries are gathered from the children when none were set up, and a camera that still has
// no shot switches its own object off.
void BattlefieldCamera::Awake() {
  if (di::Container* container = library::GameContainer::Container()) {
    if (!ConditionEvaluator) ConditionEvaluator = container->TryResolve<IConditionEvaluator>();
    if (!ScriptTables) ScriptTables = container->TryResolve<ISharedConditionScripting>();
  }
  if (Cameras.empty()) EasySetup();
  if (Cameras.empty()) gameObject()->SetActive(false);
}

void BattlefieldCamera::EasySetup() {
  Cameras.clear();
  const std::vector<engine::VirtualCamera*> found = gameObject()->GetComponentsInChildren<engine::VirtualCamera>(true);
  // Ascending thresholds spread the picks evenly over the entries.
  for (size_t i = 0; i < found.size(); ++i) {
    found[i]->SetLive(false);
    // Four shots get the thresholds 25, 50, 75 and 100, so each covers a quarter of the 0 to 100
    // draw made in TryActivateCamera. The last is 100, which leaves no gap at the top.
    const float threshold = 100.0f * static_cast<float>(i + 1) / static_cast<float>(found.size());
    Cameras.push_back({threshold, found[i]});
  }
}

// Registers at once when a director exists and otherwise waits for one. The waiting callback holds
// a Ref and not a plain pointer, since the camera may be destroyed first, and it checks isInit so
// that a camera registered in the meantime is not registered again.
void BattlefieldCamera::OnEnable() {
  if (BattleReplayController::Instance() != nullptr) {
    RegisterToCameraController();
    return;
  }
  engine::Ref<BattlefieldCamera> self(this);
  BattleReplayController::RegisterOnInstanceCreation([self] {
    if (BattlefieldCamera* camera = self.Get(); camera != nullptr && camera->isActiveAndEnabled() && !camera->isInit) {
      camera->RegisterToCameraController();
    }
  });
}

// Listening stops before the shot is ended, so no event can bring the camera back in between. The
// registration with the controller and isInit remain; OnDestroy is what removes the camera from
// the controller.
void BattlefieldCamera::OnDisable() {
  if (!isInit) return;
  UnsubscribeListener();
  DeactivateCamera();
}

void BattlefieldCamera::OnDestroy() {
  UnsubscribeListener();
  if (BattlefieldCameraController* owner = controller.Get()) owner->UnregisterCamera(this);
}

// Switches all shots off first, so none is live without having been drawn. The controller is
// looked up before the subscription, and isInit is set last: until then CanBeActive refuses.
void BattlefieldCamera::RegisterToCameraController() {
  for (const auto& entry : Cameras) {
    if (engine::VirtualCamera* camera = entry.Camera.Get()) camera->SetLive(false);
  }
  BattleReplayController* director = BattleReplayController::Instance();
  controller = director ? director->CameraController() : nullptr;
  if (BattlefieldCameraController* owner = controller.Get()) owner->RegisterCamera(this);
  SubscribeListener();
  isInit = true;
}

using FocusDelegate = library::LightweightAction<BattlefieldEnvironmentTile*, int>::SimpleDelegate;

// The listening flag makes repeated calls harmless, as when a camera is disabled and enabled
// again. Just Log and Tile cameras subscribe here; a CollisionVolume camera is driven by its
// trigger volume.
void BattlefieldCamera::SubscribeListener() {
  if (listening || !CamData) return;
  BattleReplayController* director = BattleReplayController::Instance();
  if (director == nullptr) return;
  if (CamData->EventType == EventType::Log) {
    director->OnExecuteLog =
        director->OnExecuteLog + BattleReplayController::ExecutedAction::From(this, &BattlefieldCamera::HandleLogExecution);
    listening = true;
  } else if (CamData->EventType == EventType::Tile) {
    cachedParentTile = gameObject()->GetComponentInParent<BattlefieldEnvironmentTile>(true);
    BattlefieldManager* field = director->Battlefield();
    focusSource = field ? field->GetEnvironmentController() : nullptr;
    if (BattlefieldEnvironmentController* environment = focusSource.Get()) {
      environment->OnFocusTile += FocusDelegate::From(this, &BattlefieldCamera::HandleTileFocused);
      // Set only once the environment controller was found, so a tile camera without one may try
      // again at the next registration.
      listening = true;
    }
  }
}

void BattlefieldCamera::UnsubscribeListener() {
  if (!listening) return;
  listening = false;
  // focusSource is filled for tile cameras alone, so a live one tells which of the two events was
  // joined.
  if (BattlefieldEnvironmentController* environment = focusSource.Get()) {
    environment->OnFocusTile -= FocusDelegate::From(this, &BattlefieldCamera::HandleTileFocused);
    focusSource = nullptr;
    return;
  }
  if (BattleReplayController* director = BattleReplayController::Instance()) {
    director->OnExecuteLog =
        director->OnExecuteLog - BattleReplayController::ExecutedAction::From(this, &BattlefieldCamera::HandleLogExecution);
  }
}

// Focus on the camera's own tile tries to activate it, and isFocusingTile remembers whether that
// worked. Focus on another tile ends the shot just when no EventDuration is set; with a duration,
// the timer started in TryActivateCamera does that.
void BattlefieldCamera::HandleTileFocused(BattlefieldEnvironmentTile* pTile, int) {
  BattlefieldEnvironmentTile* own = cachedParentTile.Get();
  if (own == nullptr || !CamData) return;
  if (pTile == own) {
    if (CanBeActive() && EvalConditions(GetEventContext(own->gameObject()->name(), {}))) isFocusingTile = TryActivateCamera();
    return;
  }
  if (isFocusingTile && CamData->EventDuration <= 0.0f) {
    isFocusingTile = false;
    DeactivateCamera();
  }
}

bool BattlefieldCamera::CanBeActive() const {
  BattlefieldCameraController* owner = controller.Get();
  return isInit && owner != nullptr && owner->CanCameraActivate(this);
}

// An active entry wins even when its virtual camera is gone: the result is then null and not the
// default entry's shot.
engine::VirtualCamera* BattlefieldCamera::GetVirtualCamera() const {
  if (const auto* entry = ActiveEntry()) return entry->Camera.Get();
  if (const auto* entry = DefaultEntry()) return entry->Camera.Get();
  return nullptr;
}

// Takes the first entry whose threshold reaches the draw, so thresholds are cumulative and should
// ascend: with 25, 50, 75 and 100, a draw of 30 picks the second. A single entry is taken whatever
// its threshold, and a draw above all thresholds falls to the last entry.
const BattlefieldCamera::BattlefieldRandomVirtualCameraEntry* BattlefieldCamera::PickRandomCameraEntry(float pDraw) const {
  if (Cameras.empty()) return nullptr;
  if (Cameras.size() == 1) return &Cameras.front();
  for (const auto& entry : Cameras) {
    if (entry.ActivationProbability >= pDraw) return &entry;
  }
  return &Cameras.back();
}

bool BattlefieldCamera::TryActivateCamera() {
  BattlefieldCameraController* owner = controller.Get();
  // The controller is asked before anything changes, so a refusal leaves the current shot and
  // activeEntry as they were.
  if (owner == nullptr || !owner->OnCameraWantsActive(this)) return false;
  const BattlefieldRandomVirtualCameraEntry* picked = PickRandomCameraEntry(engine::Random::value() * 100.0f);
  // Stored as an index into Cameras, worked out from the pointer's distance to the first element;
  // NO_ENTRY stands for no pick.
  activeEntry = picked ? static_cast<size_t>(picked - Cameras.data()) : NO_ENTRY;
  if (picked && picked->Camera.Get()) picked->Camera->SetLive(true);
  if (OnCameraActivated) OnCameraActivated->Invoke();
  if (CamData && CamData->EventDuration > 0.0f) {
    // The coroutine captures a Ref, so a camera destroyed before the time is up is skipped.
    engine::Ref<BattlefieldCamera> self(this);
    StartCoroutine(library::FrameRoutines::DelayAfterTime(CamData->EventDuration, [self] {
      if (BattlefieldCamera* camera = self.Get()) camera->DeactivateCamera();
    }));
  }
  return true;
}

// Handles two cases. A camera that is live for the controller is ended through it and raises
// OnCameraDeactivated; one that merely has a drawn entry left gets that shot switched off here,
// without the event.
void BattlefieldCamera::DeactivateCamera() {
  if (Cameras.empty()) return;
  BattlefieldCameraController* owner = controller.Get();
  if (owner != nullptr && owner->IsLiveCamera(this)) {
    // Told while activeEntry is still set, so a GetVirtualCamera call made from there finds the
    // running shot and not the default one.
    owner->OnCameraWantsDeactive(this);
    activeEntry = NO_ENTRY;
    if (OnCameraDeactivated) OnCameraDeactivated->Invoke();
    return;
  }
  if (const auto* entry = ActiveEntry()) {
    if (engine::VirtualCamera* camera = entry->Camera.Get()) camera->SetLive(false);
    activeEntry = NO_ENTRY;
  }
}

library::ValueDictionaryPtr BattlefieldCamera::GetEventContext(const std::string& pEventText,
                                                               const library::ValueDictionary& pPresets) const {
  // Starts from a copy of the presets, so the caller's dictionary is not changed; the three keys
  // written next replace presets of the same name.
  auto context = std::make_shared<library::ValueDictionary>(pPresets);
  BattleReplayController* director = BattleReplayController::Instance();
  (*context)["Environment"] = library::Value(director ? director->EnvironmentName() : std::string());
  (*context)["EventType"] = library::Value(std::string(BattlefieldCameraData::EventTypeName(CamData ? CamData->EventType : EventType::DefaultFollowCam)));
  (*context)["EventContext"] = library::Value(pEventText);
  return context;
}

// No conditions means yes. Conditions that cannot be evaluated, because the evaluator or the
// script table is missing, mean no, so such a camera stays off.
bool BattlefieldCamera::EvalConditions(const library::ValueDictionaryPtr& pContext) {
  if (!CamData || CamData->ConditionRefs.empty()) return true;
  std::shared_ptr<IScriptTable> table = ScriptTables ? ScriptTables->NewTable() : nullptr;
  if (!ConditionEvaluator || !table) return false;
  if (pContext) {
    for (const auto& [key, value] : *pContext) table->Set(key, value);
  }
  bool all = true;
  for (const std::string& condition : CamData->ConditionRefs) {
    // The call stands before "&& all" on purpose of order: each condition is evaluated even after
    // one has failed. Swapped round, the first failure would skip the rest.
    all = ConditionEvaluator->EvaluateCondition(condition, table) && all;
  }
  return all;
}

// Matches on the event that follows the one just executed, so the camera is up before that event
// plays. The last event of a replay has no successor and triggers nothing.
void BattlefieldCamera::HandleLogExecution(const EventHandlerWrapper* pEvent) {
  if (pEvent == nullptr || pEvent->next == nullptr || pEvent->next->log == nullptr || !CamData) return;
  const CombatLog& next = *pEvent->next->log;
  if (next.LogType() != CamData->LogType) return;
  // An empty LogSubType on the camera accepts every sub type; otherwise the comparison ignores
  // ASCII case, and a log without a sub type counts as empty text and does not match.
  if (!CamData->LogSubType.empty() && !library::EqualsIgnoreCaseAscii(next.SubType().value_or(""), CamData->LogSubType)) return;
  if (!CanBeActive()) return;
  // The presets describe the event just executed.
  library::ValueDictionary presets;
  BattleReplayController* director = BattleReplayController::Instance();
  BattlefieldManager* field = director ? director->Battlefield() : nullptr;
  // Prefers the main vehicle's transform and falls back to the entity's own. Null means no
  // battlefield or no entity for this id; the id is then still put into the presets, just without
  // its transform.
  const auto place = [field](const SimMercenary& pMercenary) -> engine::Transform* {
    BattlefieldEntity* entity = field ? field->GetEntityObject(pMercenary.uniqueId) : nullptr;
    if (entity == nullptr) return nullptr;
    engine::GameObject* vehicle = entity->GetMainVehicle();
    return vehicle ? vehicle->transform() : entity->transform();
  };
  if (pEvent->log) {
    if (const auto& source = pEvent->log->Source()) {
      presets["Source"] = library::Value(static_cast<int32_t>(source->uniqueId));
      if (engine::Transform* at = place(*source)) presets["SourceTransform"] = BattleReplayController::TransformValue(at);
    }
    if (const auto& target = pEvent->log->Target()) {
      presets["Target"] = library::Value(static_cast<int32_t>(target->uniqueId));
      if (engine::Transform* at = place(*target)) presets["TargetTransform"] = BattleReplayController::TransformValue(at);
    }
  }
  if (!EvalConditions(GetEventContext(next.ToString(), presets))) return;
  TryActivateCamera();
}

// The entering object's name serves as the event text for the conditions. The look-at and follow
// targets are set after activation, because the shot they belong to is drawn there.
void BattlefieldCamera::HandleCollisionVolumeEntry(engine::GameObject* pEntering, bool pDoLookAt, bool pDoFollow) {
  if (pEntering == nullptr || !CanBeActive()) return;
  if (!EvalConditions(GetEventContext(pEntering->name(), {})) || !TryActivateCamera()) return;
  const auto* entry = ActiveEntry();
  engine::VirtualCamera* shot = entry ? entry->Camera.Get() : nullptr;
  if (shot == nullptr) return;
  if (pDoLookAt) shot->LookAt = pEntering->transform();
  if (pDoFollow) shot->Follow = pEntering->transform();
}

void BattlefieldCamera::HandleCollisionVolumeExit() {
  const auto* entry = ActiveEntry();
  engine::VirtualCamera* shot = entry ? entry->Camera.Get() : nullptr;
  // Leaving the volume ends just a shot that is still live, so an exit after the timer or another
  // camera has taken over does nothing.
  if (shot != nullptr && shot->IsLive()) DeactivateCamera();
}

// --- BattlefieldCameraTriggerVolume ------------------------------------------------------------------

void BattlefieldCameraTriggerVolume::Awake() {
  // A container that was assigned beforehand is kept; the search among the children is the
  // fallback.
  if (!CameraContainer) CameraContainer = gameObject()->GetComponentInChildren<BattlefieldCamera>(true);
}

void BattlefieldCameraTriggerVolume::OnTriggerEnter(engine::GameObject* pOther) {
  // Objects without a BattlefieldCollisionSender are ignored, so other colliders passing through
  // neither trigger the camera nor use up a DoOnceOnly volume.
  if (pOther == nullptr || pOther->GetComponent<BattlefieldCollisionSender>() == nullptr) return;
  BattlefieldCamera* camera = CameraContainer.Get();
  if (camera == nullptr || (DoOnceOnly && didRun)) return;
  camera->HandleCollisionVolumeEntry(pOther, DoAssignIncomingTransformAsLookAt, DoAssignIncomingTransformAsFollow);
  didRun = true;
}

// Not bound by DoOnceOnly: the exit must still get through after the single permitted entry, or
// the shot it opened would not be ended by leaving.
void BattlefieldCameraTriggerVolume::OnTriggerExit(engine::GameObject* pOther) {
  if (pOther == nullptr || pOther->GetComponent<BattlefieldCollisionSender>() == nullptr) return;
  if (BattlefieldCamera* camera = CameraContainer.Get()) camera->HandleCollisionVolumeExit();
}

// Forwards to the overload for game objects, so both ways in share the same checks and the same
// didRun flag.
void BattlefieldCameraTriggerVolume::OnTriggerEnter(engine::SphereCollider* pOther) {
  if (pOther != nullptr) OnTriggerEnter(pOther->gameObject());
}

void BattlefieldCameraTriggerVolume::OnTriggerExit(engine::SphereCollider* pOther) {
  if (pOther != nullptr) OnTriggerExit(pOther->gameObject());
}

}  // namespace vyk::quillon
