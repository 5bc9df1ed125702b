#pragma once
// BattlefieldCameraController: the replay camera's controller on the director's object. It keeps
// three weighted target groups that the scene's cameras look at (all fighters, the allies, the
// enemies), built from the battlefield's entities, and eases each fighter's weight in or out
// when it dies or is hidden, so the framing slides instead of jumping.
//
// Guarantees:
//   - Setup(director) binds the three helpers to TargetGroup, AlliedTargetGroup and
//     EnemyTargetGroup (each made on a child object when the scene set none), subscribes to the
//     director's OnEntitySpawnComplete, OnCombatComplete, OnEntityDeath and OnCombatStart
//     (left again when the controller goes, while the director is there), collects the targets
//     and waits one frame.
//   - CollectCameraTargets: for each battlefield entity in the battlefield's order that has a
//     main vehicle, the vehicle joins the all-entities helper and the enemy helper when the
//     entity is the defender's (its allegiance is Enemy), else the ally helper; each group gets
//     one entry per vehicle in that order with weight 1 and radius CustomTargetRadius; then the
//     director publishes the groups (SetupCameraTargets).
//   - From the combat start on, every frame: a vehicle is wanted at weight 1 while its entity is
//     alive and the vehicle is active in the hierarchy, else 0; an entry whose weight differs
//     slides from the opposite value to the wanted one on a timer of LERP_TIME and then takes
//     it exactly. A running fade's timer moves by the frame's scaled time twice a frame (once
//     with every timer, once for its entry), so a fade takes about LERP_TIME / 2 seconds.
//   - Two seconds of scaled time after any entity dies, when at most one battlefield entity is
//     alive, the director's scene value "BattleReplayState" becomes "Done".
//   - ModifyCameraTargetWeighting does nothing: the weights follow visibility by themselves.
//   - Cameras: RegisteredCameras lists the battlefield cameras by tag (each once; a tag whose
//     list empties goes). OnCameraWantsActive refuses a candidate while a live camera of the
//     same tag (ignoring case) has a priority at least the candidate's, and refuses one that is
//     not registered under its tag; granted, the live camera's virtual camera goes off and the
//     candidate is live. A camera of another tag therefore always takes over, and within a tag
//     only a strictly higher priority does. CanCameraActivate asks the same without the registry.
//     Deactivating the live camera hands over to DefaultCamera, which the set-up switches on one
//     frame after collecting the targets.
//   - Taps: every frame while the primary mouse button is held or a touch exists (and MainCamera
//     is set), a ray from the brain's camera through GetTouchPosition is cast TAP_DISTANCE units
//     against TapLayerMask; the enabled battlefield interactible nearest to the hit point (the
//     first met on a tie) runs TryExecute with the point when it is nearer than TAP_REACH. The
//     interactible's own trigger count limits how often a held tap acts.
//   - ShakeCamera(magnitude) shakes the follow target of the brain's active virtual camera for
//     ShakeDuration seconds of scaled time with a decaying random offset (scaled per axis by
//     ShakeDirectionScaler), then puts it back exactly where it rested. A second call during a
//     shake restarts the decay and keeps the running magnitude. Without an active virtual camera
//     or follow target nothing runs.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/CameraTargetGroup.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::engine {
class GameObject;
class VirtualCameraBrain;
}

namespace vyk::quillon {

class BattleReplayController;
class BattlefieldCamera;
class BattlefieldEntity;
class BattlefieldInteractible;

// Drives one target group from a list of battlefield vehicles.
class CameraGroupTargetingHelper {
 public:
  static constexpr float LERP_TIME = 3.0f;
  static constexpr size_t INITIAL_CAPACITY = 32;

  struct TargetingData {
    float timer = 0.0f;
  };
  // Whether a vehicle should be framed (weight 1) or not (weight 0).
  using WantedTest = bool (*)(engine::GameObject* pVehicle, const BattlefieldEntity* pEntity);

  CameraGroupTargetingHelper() { targetEntities.reserve(INITIAL_CAPACITY); }
  explicit CameraGroupTargetingHelper(engine::CameraTargetGroup* pGroup) : CameraGroupTargetingHelper() {
    targetGroup = pGroup;
  }

  void Bind(engine::CameraTargetGroup* pGroup) { targetGroup = pGroup; }
  engine::CameraTargetGroup* TargetGroup() const { return targetGroup.Get(); }
  // Empties the vehicle list, the timers and the group's entries.
  void Clear();
  void Add(engine::GameObject* pVehicle, const BattlefieldEntity* pEntity);
  // The group's entries anew: one per vehicle in list order, weight 1, the given radius.
  void CompileGroup(float pRadius);
  // One frame of weights (pDeltaTime: the frame's scaled time).
  void UpdateWeights(float pDeltaTime);

  size_t Count() const { return targetEntities.size(); }
  engine::GameObject* VehicleAt(size_t pIndex) const { return targetEntities[pIndex].vehicle.Get(); }
  // A running fade's timer for a vehicle (none when its weight is settled).
  const TargetingData* FadeOf(engine::GameObject* pVehicle) const;

  // The standard test: alive entity, vehicle active in the hierarchy.
  static bool IsWanted(engine::GameObject* pVehicle, const BattlefieldEntity* pEntity);

 private:
  struct Entry {
    engine::Ref<engine::GameObject> vehicle;
    engine::Ref<const BattlefieldEntity> entity;
  };

  engine::Ref<engine::CameraTargetGroup> targetGroup;
  std::vector<Entry> targetEntities;
  std::unordered_map<const engine::GameObject*, TargetingData> targetingDataByEntity;
};

class BattlefieldCameraController final : public engine::Component {
 public:
  static constexpr float DEATH_CHECK_DELAY = 2.0f;

  // The three groups of the kit (set in the scene; made on child objects when missing).
  engine::Ref<engine::CameraTargetGroup> TargetGroup;
  engine::Ref<engine::CameraTargetGroup> AlliedTargetGroup;
  engine::Ref<engine::CameraTargetGroup> EnemyTargetGroup;
  // The radius of every target group entry.
  float CustomTargetRadius = 2.0f;
  // The battlefield camera that is live when no other is.
  engine::Ref<BattlefieldCamera> DefaultCamera;
  // The brain of the replay's real camera.
  engine::Ref<engine::VirtualCameraBrain> MainCamera;
  float ShakeDuration = 1.0f;
  float ShakeTimer = 0.0f;
  engine::Vector3 ShakeDirectionScaler{1.0f, 1.0f, 1.0f};
  static constexpr float SHAKE_SMOOTH_TIME = 0.1f;
  // The layers the tap ray hits.
  int32_t TapLayerMask = 1;
  static constexpr float TAP_DISTANCE = 1000.0f;
  static constexpr float TAP_REACH = 5.0f;

  BattlefieldCameraController() = default;
  ~BattlefieldCameraController() override;

  engine::Routine Setup(BattleReplayController* pController);
  void CollectCameraTargets();
  void ModifyCameraTargetWeighting() {}

  engine::CameraTargetGroup* GetTargetGroup() const { return TargetGroup.Get(); }
  engine::CameraTargetGroup* GetAlliedTargetGroup() const { return AlliedTargetGroup.Get(); }
  engine::CameraTargetGroup* GetEnemyTargetGroup() const { return EnemyTargetGroup.Get(); }
  const CameraGroupTargetingHelper& AllEntities() const { return allEntities; }
  const CameraGroupTargetingHelper& AllAllies() const { return allAllies; }
  const CameraGroupTargetingHelper& AllEnemies() const { return allEnemies; }
  bool CombatStarted() const { return combatStarted; }

  // --- cameras -------------------------------------------------------------------------------------
  void RegisterCamera(BattlefieldCamera* pCamera);
  void UnregisterCamera(BattlefieldCamera* pCamera);
  bool CanCameraActivate(const BattlefieldCamera* pCamera) const;
  bool OnCameraWantsActive(BattlefieldCamera* pCamera);
  void OnCameraWantsDeactive(BattlefieldCamera* pCamera);
  bool IsLiveCamera(const BattlefieldCamera* pCamera) const;
  BattlefieldCamera* LiveCamera() const { return liveCamera.Get(); }
  // The registered cameras of a tag (empty for an unknown tag).
  std::vector<BattlefieldCamera*> RegisteredCameras(const std::string& pTag) const;
  size_t RegisteredTagCount() const { return registeredCameras.size(); }

  // The screen position of the first touch when multi-touch input is on and a touch exists,
  // else the mouse position.
  static engine::Vector3 GetTouchPosition();
  // One tap at a screen position: the interactible it set off, or none.
  BattlefieldInteractible* HandleTap(engine::Vector3 pScreenPosition);
  void ShakeCamera(float pMagnitude);
  bool IsShaking() const { return shaking; }
  engine::VirtualCameraBrain* GetCamera() const { return MainCamera.Get(); }

  // Director events.
  void HandleCombatStart() { combatStarted = true; }
  void HandleCombatComplete() {}
  void HandleEntitySpawnComplete() {}
  void HandleEntityDeath(BattlefieldEntity* pEntity);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  engine::CameraTargetGroup* EnsureGroup(engine::Ref<engine::CameraTargetGroup>& pGroup, const char* pName);
  void Unsubscribe();
  engine::Routine ShakeRoutine(float pMagnitude);

  CameraGroupTargetingHelper allEntities;
  CameraGroupTargetingHelper allAllies;
  CameraGroupTargetingHelper allEnemies;
  bool combatStarted = false;
  bool subscribed = false;
  bool shaking = false;
  engine::Ref<BattleReplayController> controller;
  std::map<std::string, std::vector<engine::Ref<BattlefieldCamera>>> registeredCameras;
  engine::Ref<BattlefieldCamera> liveCamera;
};

}  // namespace vyk::quillon
