/*
 * Decides which battlefield camera is live in a replay, keeps the weighted target groups the shots
 * frame, and handles camera shake and taps on the field. Setup binds the groups, hooks the replay
 * controller's events and fills the groups from the battlefield's entities; a frame later it tries
 * the default camera. Cameras register by tag, then ask to go live, and the tag and priority rules
 * grant or refuse them against the one live camera. Once combat has started, each Update fades
 * group weights as fighters fall or return.
 */
#include "combat/replay/BattlefieldCameraController.h"

#include <algorithm>

#include "app/runtime/FrameRoutines.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldInteractible.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/replay/BattlefieldCamera.h"
#include "combat/replay/BattleReplayController.h"
#include "core/ActionSet.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Interpolation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Camera.h"
#include "core/Utf16.h"

namespace vyk::quillon {
namespace {

// The defender's entities (team id 2) stand against the attacker's: their allegiance is Enemy.
constexpr int32_t ENEMY_TEAM_ID = 2;

// Without a running engine the step is 0, so fades and shakes hold still instead of failing.
float ScaledDeltaTime() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? engine->time().deltaTime() : 0.0f;
}

}  // namespace

// --- CameraGroupTargetingHelper --------------------------------------------------------------------

void CameraGroupTargetingHelper::Clear() {
  // Running fades are dropped with the targets, so a refilled group starts without old timers.
  targetEntities.clear();
  targetingDataByEntity.clear();
  if (engine::CameraTargetGroup* group = targetGroup.Get()) group->m_Targets.clear();
}

// The entity may be null: such a target is then judged by its vehicle alone.
void CameraGroupTargetingHelper::Add(engine::GameObject* pVehicle, const BattlefieldEntity* pEntity) {
  if (pVehicle == nullptr) return;
  targetEntities.push_back(Entry{pVehicle, pEntity});
}

// Each entry starts at full weight, so a fighter already dead at this point fades out from 1
// rather than starting hidden.
void CameraGroupTargetingHelper::CompileGroup(float pRadius) {
  engine::CameraTargetGroup* group = targetGroup.Get();
  if (group == nullptr) return;
  std::vector<engine::CameraTargetGroup::Target> entries;
  entries.reserve(targetEntities.size());
  for (const Entry& entry : targetEntities) {
    engine::GameObject* vehicle = entry.vehicle.Get();
    // A vehicle that is gone still gets a slot, with a null transform. UpdateWeights pairs both
    // lists by index, and skipping one would shift the weights of all later targets.
    entries.push_back({vehicle ? vehicle->transform() : nullptr, 1.0f, pRadius});
  }
  group->m_Targets = std::move(entries);
}

// A vehicle must exist and be active in the scene, and its entity, if there is one, must be alive.
bool CameraGroupTargetingHelper::IsWanted(engine::GameObject* pVehicle, const BattlefieldEntity* pEntity) {
  if (pVehicle == nullptr || !pVehicle->activeInHierarchy()) return false;
  return pEntity == nullptr || pEntity->IsAlive();
}

// Null means that no fade is running for the vehicle. The pointer is good only until that fade
// ends or the targets are cleared.
const CameraGroupTargetingHelper::TargetingData* CameraGroupTargetingHelper::FadeOf(engine::GameObject* pVehicle) const {
  const auto found = targetingDataByEntity.find(pVehicle);
  return found == targetingDataByEntity.end() ? nullptr : &found->second;
}

void CameraGroupTargetingHelper::UpdateWeights(float pDeltaTime) {
  engine::CameraTargetGroup* group = targetGroup.Get();
  if (group == nullptr) return;
  for (auto& [vehicle, data] : targetingDataByEntity) data.timer += pDeltaTime;
  // Targets added since the last CompileGroup have no slot in the group yet, so the shorter list
  // sets the bound.
  const size_t count = std::min(targetEntities.size(), group->m_Targets.size());
  for (size_t i = 0; i < count; ++i) {
    const Entry& entry = targetEntities[i];
    engine::GameObject* vehicle = entry.vehicle.Get();
    const float wanted = IsWanted(vehicle, entry.entity.Get()) ? 1.0f : 0.0f;
    float& weight = group->m_Targets[i].weight;
    // The exact comparison works because a finished fade assigns the wanted value itself, not an
    // interpolated one near it.
    if (weight == wanted) continue;
    // A fade's timer moves on again here, on top of the advance above.
    TargetingData& data = targetingDataByEntity[vehicle];
    // A new fade gets one step in its first frame and two in each later one: with steps of 0.1 the
    // timer reads 0.1, 0.3, 0.5.
    data.timer += pDeltaTime;
    if (data.timer >= LERP_TIME) {
      targetingDataByEntity.erase(vehicle);
      weight = wanted;
    } else {
      // The start is the opposite end of the range. For a fallen fighter wanted is 0 and from is
      // 1, so a quarter of the way through LERP_TIME the weight is 1 + (0 - 1) * 0.25 = 0.75.
      const float from = 1.0f - wanted;
      weight = from + (wanted - from) * (data.timer / LERP_TIME);
    }
  }
}

// --- BattlefieldCameraController --------------------------------------------------------------------

BattlefieldCameraController::~BattlefieldCameraController() = default;

// The new group is stored through the reference, so a later Setup finds it and adds no second
// child object.
engine::CameraTargetGroup* BattlefieldCameraController::EnsureGroup(engine::Ref<engine::CameraTargetGroup>& pGroup,
                                                                     const char* pName) {
  if (engine::CameraTargetGroup* group = pGroup.Get()) return group;
  engine::GameObject* holder = engine::GameObject::Create(pName);
  holder->transform()->SetParent(transform(), false);
  pGroup = holder->AddComponent<engine::CameraTargetGroup>();
  return pGroup.Get();
}

// Binding comes first because CompileGroup does nothing on a helper without a group.
engine::Routine BattlefieldCameraController::Setup(BattleReplayController* pController) {
  allEntities.Bind(EnsureGroup(TargetGroup, "CameraEntitiesTargetGroup"));
  allAllies.Bind(EnsureGroup(AlliedTargetGroup, "CameraAlliesTargetGroup"));
  allEnemies.Bind(EnsureGroup(EnemyTargetGroup, "CameraEnemiesTargetGroup"));
  // Must run before the controller is replaced: the handlers are removed from the controller still
  // stored here. This also lets Setup be called again without doubling them.
  Unsubscribe();
  controller = pController;
  if (pController != nullptr) {
    using Plain = library::ActionSet<>::Action;
    using Death = library::ActionSet<BattlefieldEntity*>::Action;
    pController->OnEntitySpawnComplete =
        pController->OnEntitySpawnComplete + Plain::From(this, &BattlefieldCameraController::HandleEntitySpawnComplete);
    pController->OnCombatComplete =
        pController->OnCombatComplete + Plain::From(this, &BattlefieldCameraController::HandleCombatComplete);
    pController->OnEntityDeath = pController->OnEntityDeath + Death::From(this, &BattlefieldCameraController::HandleEntityDeath);
    pController->OnCombatStart = pController->OnCombatStart + Plain::From(this, &BattlefieldCameraController::HandleCombatStart);
    subscribed = true;
  }
  CollectCameraTargets();
  // The fallback must already be registered when it asks, or OnCameraWantsActive refuses it; the
  // frame's wait leaves time for that.
  co_await engine::WaitForNextFrame{};
  if (BattlefieldCamera* fallback = DefaultCamera.Get()) fallback->TryActivateCamera();
}

void BattlefieldCameraController::Unsubscribe() {
  BattleReplayController* director = controller.Get();
  // With the director already gone there is nothing to remove the handlers from, so only the flag
  // is reset.
  if (!subscribed || director == nullptr) {
    subscribed = false;
    return;
  }
  using Plain = library::ActionSet<>::Action;
  using Death = library::ActionSet<BattlefieldEntity*>::Action;
  director->OnEntitySpawnComplete =
      director->OnEntitySpawnComplete - Plain::From(this, &BattlefieldCameraController::HandleEntitySpawnComplete);
  director->OnCombatComplete = director->OnCombatComplete - Plain::From(this, &BattlefieldCameraController::HandleCombatComplete);
  director->OnEntityDeath = director->OnEntityDeath - Death::From(this, &BattlefieldCameraController::HandleEntityDeath);
  director->OnCombatStart = director->OnCombatStart - Plain::From(this, &BattlefieldCameraController::HandleCombatStart);
  subscribed = false;
}

void BattlefieldCameraController::OnDestroy() { Unsubscribe(); }

// Rebuilds all three groups from scratch. Without a director or battlefield they end up empty.
// Entities without a main vehicle are left out, and any team other than ENEMY_TEAM_ID counts as
// allied.
void BattlefieldCameraController::CollectCameraTargets() {
  allEntities.Clear();
  allAllies.Clear();
  allEnemies.Clear();
  BattleReplayController* director = controller.Get();
  if (BattlefieldManager* field = director ? director->Battlefield() : nullptr) {
    for (BattlefieldEntity* entity : field->GetEntities()) {
      engine::GameObject* vehicle = entity ? entity->GetMainVehicle() : nullptr;
      if (vehicle == nullptr) continue;
      allEntities.Add(vehicle, entity);
      (entity->GetTeamId() == ENEMY_TEAM_ID ? allEnemies : allAllies).Add(vehicle, entity);
    }
  }
  allEntities.CompileGroup(CustomTargetRadius);
  allEnemies.CompileGroup(CustomTargetRadius);
  allAllies.CompileGroup(CustomTargetRadius);
  // Comes last, so that the director finds the groups already filled.
  if (director != nullptr) director->SetupCameraTargets();
}

// --- cameras ---------------------------------------------------------------------------------------

void BattlefieldCameraController::RegisterCamera(BattlefieldCamera* pCamera) {
  if (pCamera == nullptr) return;
  auto& listed = registeredCameras[pCamera->Tag()];
  // Registering twice is harmless: a camera already listed under its tag is not added again.
  for (const auto& camera : listed) {
    if (camera.Get() == pCamera) return;
  }
  listed.emplace_back(pCamera);
}

void BattlefieldCameraController::UnregisterCamera(BattlefieldCamera* pCamera) {
  if (pCamera == nullptr) return;
  // The list is found by the camera's present tag, so the tag must not change between registering
  // and unregistering.
  const auto found = registeredCameras.find(pCamera->Tag());
  if (found == registeredCameras.end()) return;
  auto& listed = found->second;
  // References to destroyed cameras are swept out along with the one asked for.
  std::erase_if(listed, [pCamera](const engine::Ref<BattlefieldCamera>& pListed) {
    return pListed.Get() == pCamera || pListed.Get() == nullptr;
  });
  if (listed.empty()) registeredCameras.erase(found);
  if (liveCamera.Get() == pCamera) liveCamera = nullptr;
}

std::vector<BattlefieldCamera*> BattlefieldCameraController::RegisteredCameras(const std::string& pTag) const {
  std::vector<BattlefieldCamera*> cameras;
  if (const auto found = registeredCameras.find(pTag); found != registeredCameras.end()) {
    for (const auto& camera : found->second) {
      if (camera.Get() != nullptr) cameras.push_back(camera.Get());
    }
  }
  return cameras;
}

// Only a live camera of the same tag, compared ignoring case, can block a request, and a tie goes
// to the live one. With priority 5 live, a same-tag camera needs 6 or more, while one of another
// tag passes even with 0.
bool BattlefieldCameraController::CanCameraActivate(const BattlefieldCamera* pCamera) const {
  if (pCamera == nullptr) return false;
  const BattlefieldCamera* live = liveCamera.Get();
  if (live == nullptr) return true;
  if (!library::EqualsIgnoreCaseAscii(live->Tag(), pCamera->Tag())) return true;
  return pCamera->Priority() > live->Priority();
}

// Applies the rule of CanCameraActivate and, when it grants, records the new live camera. A camera
// that is already live is refused too, as it ties with itself.
bool BattlefieldCameraController::OnCameraWantsActive(BattlefieldCamera* pCamera) {
  if (pCamera == nullptr) return false;
  BattlefieldCamera* live = liveCamera.Get();
  if (live != nullptr && library::EqualsIgnoreCaseAscii(live->Tag(), pCamera->Tag()) && live->Priority() >= pCamera->Priority()) {
    return false;
  }
  // Checked before the live shot is switched off, so a refused, unregistered camera leaves the
  // picture as it was.
  const std::vector<BattlefieldCamera*> listed = RegisteredCameras(pCamera->Tag());
  if (std::find(listed.begin(), listed.end(), pCamera) == listed.end()) return false;
  if (live != nullptr) {
    if (engine::VirtualCamera* shot = live->GetVirtualCamera()) shot->SetLive(false);
  }
  liveCamera = pCamera;
  return true;
}

void BattlefieldCameraController::OnCameraWantsDeactive(BattlefieldCamera* pCamera) {
  // A camera that has already been replaced may still report its end; ignoring it keeps the
  // fallback from displacing its successor.
  if (!IsLiveCamera(pCamera)) return;
  if (BattlefieldCamera* fallback = DefaultCamera.Get()) fallback->TryActivateCamera();
}

bool BattlefieldCameraController::IsLiveCamera(const BattlefieldCamera* pCamera) const {
  const BattlefieldCamera* live = liveCamera.Get();
  return live != nullptr && live == pCamera;
}

engine::Vector3 BattlefieldCameraController::GetTouchPosition() {
  if (engine::Input::multiTouchEnabled() && engine::Input::touchCount() > 0) {
    const engine::Vector2 at = engine::Input::GetTouch(0).position;
    return {at.x, at.y, 0.0f};
  }
  return engine::Input::mousePosition();
}

void BattlefieldCameraController::ShakeCamera(float pMagnitude) {
  // A call during a shake only restarts the clock; the running routine keeps its first magnitude.
  // A second routine would take the displaced target's position for its rest position.
  ShakeTimer = 0.0f;
  if (shaking) return;
  // Raised before the routine starts, because the routine lowers it when it ends, which can be at
  // once when there is no target.
  shaking = true;
  StartCoroutine(ShakeRoutine(pMagnitude));
}

engine::Routine BattlefieldCameraController::ShakeRoutine(float pMagnitude) {
  engine::VirtualCameraBrain* brain = MainCamera.Get();
  engine::VirtualCamera* active = brain ? brain->ActiveVirtualCamera() : nullptr;
  engine::Ref<engine::Transform> target = active ? active->Follow : engine::Ref<engine::Transform>();
  // However the routine ends (also when it is stopped with its object), the shake is over and
  // the target is back at its rest position.
  struct Settle {
    BattlefieldCameraController* owner;
    engine::Ref<engine::Transform> target;
    engine::Vector3 rest;
    ~Settle() {
      if (engine::Transform* place = target.Get()) place->SetLocalPosition(rest);
      owner->shaking = false;
    }
  } settle{this, target, target.Get() ? target->localPosition() : engine::Vector3()};
  // Leaving here still runs Settle, which lowers the shaking flag for the next call.
  if (target.Get() == nullptr) co_return;
  const engine::Vector3 rest = settle.rest;
  engine::Vector3 velocity;
  // The condition also guards the division below: with a timer of 0 or more, the loop is entered
  // only when ShakeDuration is above 0. The target is checked again each frame, as it may be
  // destroyed during the wait.
  while (ShakeTimer < ShakeDuration && target.Get() != nullptr) {
    const float delta = ScaledDeltaTime();
    const float decay = std::clamp(1.0f - ShakeTimer / ShakeDuration, 0.0f, 1.0f);
    // The strength falls linearly to 0: with a duration of 0.5, a timer of 0.125 leaves 0.75 of
    // it. Offsets are taken from the rest position, not the current one, so the target does not
    // wander off.
    const engine::Vector3 offset =
        engine::Vector3::Scale(engine::Random::insideUnitSphere() * pMagnitude, ShakeDirectionScaler) * decay;
    target->SetLocalPosition(engine::SmoothDamp(target->localPosition(), rest + offset, velocity, SHAKE_SMOOTH_TIME, delta));
    ShakeTimer += delta;
    co_await engine::WaitForNextFrame{};
  }
}

// The ray only yields a point on the TapLayerMask layers; the interactible is then chosen by its
// distance to that point, so it need not be hit itself. Null means nothing was hit or nothing lay
// within reach.
BattlefieldInteractible* BattlefieldCameraController::HandleTap(engine::Vector3 pScreenPosition) {
  engine::VirtualCameraBrain* brain = MainCamera.Get();
  engine::Camera* output = brain != nullptr ? brain->GetComponent<engine::Camera>() : nullptr;
  if (output == nullptr) return nullptr;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(output->ScreenPointToRay(pScreenPosition), hit, TAP_DISTANCE, TapLayerMask)) return nullptr;
  BattlefieldInteractible* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (BattlefieldInteractible* interactible : BattlefieldInteractible::GetInstances()) {
    const float distance = (interactible->transform()->position() - hit.point).sqrMagnitude();
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = interactible;
      nearestDistance = distance;
    }
  }
  // Both sides are squared, which spares a root. The limit itself is outside: a reach of 3 would
  // need a squared distance below 9.
  if (nearest == nullptr || !(nearestDistance < TAP_REACH * TAP_REACH)) return nullptr;
  nearest->TryExecute(hit.point);
  return nearest;
}

void BattlefieldCameraController::Update() {
  if (MainCamera.Get() != nullptr && (engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0)) {
    HandleTap(GetTouchPosition());
  }
  // Taps work before combat starts, but weights stay as compiled until then.
  if (!combatStarted) return;
  const float delta = ScaledDeltaTime();
  allEntities.UpdateWeights(delta);
  allAllies.UpdateWeights(delta);
  allEnemies.UpdateWeights(delta);
}

void BattlefieldCameraController::HandleEntityDeath(BattlefieldEntity*) {
  // The delayed call may outlive this controller, so it holds a reference it can test instead of a
  // bare this.
  engine::Ref<BattlefieldCameraController> self(this);
  StartCoroutine(library::FrameRoutines::DelayAfterTime(DEATH_CHECK_DELAY, [self] {
    BattlefieldCameraController* camera = self.Get();
    BattleReplayController* director = camera ? camera->controller.Get() : nullptr;
    BattlefieldManager* field = director ? director->Battlefield() : nullptr;
    if (field == nullptr || director->ModelContext() == nullptr) return;
    size_t alive = 0;
    // Counted after the delay, over all teams together, so deaths that fall close together are
    // seen as one result: if two of three fighters drop, both calls count 1 and set Done.
    for (const BattlefieldEntity* entity : field->GetEntities()) alive += entity != nullptr && entity->IsAlive() ? 1 : 0;
    if (alive <= 1) director->ModelContext()->SetValue("BattleReplayState", library::Value("Done"));
  }));
}

}  // namespace vyk::quillon
