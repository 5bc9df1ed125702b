#pragma once
// BattlefieldEntity: one fighter of the replay, a mercenary with its troops shown as a small
// column of vehicles. The battlefield manager makes one per spawned mercenary and sets it up; the
// timeline replaces its mercenary record before every event it takes part in; the effect handlers
// add and clear its statuses, which every vehicle's model effect shows.
//
// Guarantees:
//   - Setup stores the mercenary and team, makes the vehicle count follow the template's
//     VehicleCount scaled by the device's entity-count modifier (rounded to nearest, halves to
//     even; no scaling row: unscaled), creating vehicle copies only while short, so a second Setup
//     reuses them; it clears every status and makes the entity alive.
//   - An entity-count modifier that is not a decimal number is a data error: Setup throws
//     std::invalid_argument naming the text and changes nothing.
//   - Statuses keep the order in which they were first added. AddStatus hands the status table to
//     the model effect of every vehicle before it counts the new stack (a first stack is seen as
//     0); RemoveStatus takes one stack off and drops the status at 0; ClearStatus drops it
//     whatever its stacks. Every change updates the model effects.
//   - Every vehicle is a BattlefieldVehicle (the template's vehicle carries one, with a kinematic
//     body, a collision sphere and the collision sender): Setup sets each up with the entity's path
//     follower, the effect loadout named by the unit's display package ("FXLoadoutReference") and
//     the device row, tags it "Vehicle" and "MainVehicle" (the first) or "SecondaryVehicle".
//     An entity without a path follower gets one; a vehicle without a movement gets one at spawn,
//     collecting the vehicle's steering rules, chasing that follower and probing the tiles'
//     ground (BattlefieldTileTemplate::GROUND_LAYER); the movements flock as members grouped
//     under the entity, not by themselves.
//   - HandleOnCombatStart: alive again; its world entity plays START_SEQUENCE (without skipping
//     the current one); "startMovement" to the living vehicles after the first,
//     then every living vehicle is set living. Each frame every vehicle updates from its movement.
//   - KillAllVehicles: every vehicle not yet dead explodes ("onFinalDeathExplosion" for the main
//     vehicle, "onDeathExplosion" for the others) and the pending revivals stop (a death's
//     deactivation goes on).
//   - A victim of a health loss, and the whole entity at its death, die when the last hit's
//     projectile lands while that projectile is active, else at once.
//   - OnDeath kills all vehicles, stops the path follower and ends the entity's life until its
//     next Setup; its object goes inactive ten seconds (scaled) later, unless it was already
//     inactive (the explosions come first, so they never cancel that).
//   - Setup also shows the mercenary's portrait and the unit's display package on the world
//     entity, preloads the loadout's effects (one buffered, soft limit 8), gives the path follower
//     the unit's role and category names as preferred path tags, and has the world canvas follow
//     the main vehicle.
//   - A status whose display package names a loadout plays it on every living vehicle and the main
//     vehicle and keeps the effects until the status goes (then they are recycled); one naming a
//     "LocNameReference" shows its text as a floating text.
//   - A flocking member while enabled: at the main vehicle's position, its radius the farthest of
//     its other vehicles' movement controllers, its members the vehicles' movement controllers.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/battlefield/Flocking.h"
#include "data/core/SimMercenary.h"
#include "records/BattleGameDataStorage.h"
#include "records/DeviceScalerDataStorage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::engine {
class GameObject;
class Transform;
}  // namespace vyk::engine

namespace vyk::quillon {

class IGameData;
class IFXManager;
class BattlefieldPathFollower;
class VFXObject;
class Projectile;
class WorldEntity;
class BattleReplayController;
class BattlefieldVehicle;
class ChangePropPerObjectExp;

class BattlefieldEntity final : public engine::Cloneable<BattlefieldEntity>, public IBoid {
 public:
  struct StatusInstance {
    std::string statusId;
    int32_t stackCount = 0;
    std::vector<VFXObject*> fxList;
  };

  // Set in the entity template: the path follower (the entity's own when unset), the world
  // canvas of the entity's interface (it carries a FollowTarget) and the portraits' anchor.
  engine::Ref<BattlefieldPathFollower> PathFollower;
  engine::Ref<engine::GameObject> WorldCanvas;
  engine::Ref<engine::Transform> PortraitAnchor;
  // The portraits' anchor, else the world canvas's node (none without either).
  engine::Transform* GetPortraitAnchor() const;
  BattlefieldPathFollower* GetPathFollower() const;
  const std::vector<IBoid*>& GetSubBoids() const { return subBoids; }

  // Set in the entity template.
  int32_t VehicleCount = 5;
  // The vehicle every vehicle instance copies (kept inactive); its model effect is found on it.
  engine::Ref<engine::GameObject> VehicleTemplate;

  BattlefieldEntity() = default;
  BattlefieldEntity(const BattlefieldEntity& pOther);

  // The standard entity template (inactive, under pParent): one vehicle template carrying a
  // vehicle model controller and its model effect, the separation, cohesion and alignment rules
  // (FLOCK_* settings) and the marker table of its muzzle and exhaust (the exhaust with the dust
  // effect DUST_EFFECT and a trail).
  static BattlefieldEntity* CreateTemplate(engine::Transform* pParent);

  // The count for a template count and a device's modifier text (empty: 1); a text that is not a
  // decimal number fails naming the scaling field it came from.
  static int32_t ScaledCount(int32_t pCount, const std::string& pModifier,
                             std::string_view pFieldName = "BattleEntityCountModifier");
  static int32_t ScaledCount(int32_t pCount, const std::optional<data::DeviceScalerDataEntry>& pScaling);

  void Setup(const SimMercenary& pMercenary, int32_t pTeamId, std::shared_ptr<const IGameData> pGameData,
             const std::optional<data::DeviceScalerDataEntry>& pScaling);
  // After an event changed the mercenary: the health display takes its troop amount and the shown
  // vehicles follow the new health (UpdateVehicleInstanceCount).
  void UpdateSimMercenaryReference(const SimMercenary& pMercenary);
  // The vehicles shown follow the health fraction p of the world entity: at p = 0 every vehicle not
  // yet dead waits for the death; otherwise with n shown (living, pending revival and the main
  // vehicle when alive) and T the scaled vehicle count, nothing changes while |n / T - p| is at most
  // 0.5 / T; too many shown: victims explode one by one while (n - killed) / T > p (never the
  // main vehicle, which dies with the entity); too few: vehicles are revived while
  // (n + revived) / T < p. With T = 0 nothing is shown and nothing changes.
  void UpdateVehicleInstanceCount();
  // The victim explodes ("onDeathExplosion", "onFinalDeathExplosion" for the main vehicle).
  void KillVehicle();
  void KillVehicle(BattlefieldVehicle* pVictim);
  // The last dead vehicle not already pending comes back: "onDeathIdle" at once, then (at least
  // MIN_COURTESY_REVIVAL_TIME after its death) REVIVAL_DISTANCE behind the main vehicle, living,
  // and counted among the living once its movement has settled.
  void ReviveVehicleInstance();
  // Only while a director exists: the first living vehicle, else the first pending revival.
  BattlefieldVehicle* UpdateVictimReference();
  BattlefieldVehicle* GetVictimVehicle() const { return victimVehicle.Get(); }
  const std::vector<BattlefieldVehicle*>& GetLivingVehicleInstances() const { return livingVehicles; }
  size_t GetPendingRevivalCount() const { return pendingForRevival.size(); }
  // The living vehicles other than the main one, plus the main vehicle while alive.
  int32_t GetLivingVehicleCount() const;
  int32_t GetTargetVehicleCount() const { return targetVehicleCount; }
  WorldEntity* AsWorldEntity() const { return WorldEntityComponent.Get(); }

  // The last hit: where it landed and what carried it (no projectile for instant hits). The
  // vehicles that explode next are thrown from there with the projectile's explosive force.
  struct ProjectileHit {
    engine::Vector3 impactPoint;
    std::optional<data::ProjectileData> projectileData;
    engine::Ref<Projectile> projectileInstance;
  };
  void RegisterHit(engine::Vector3 pImpactPoint, std::optional<data::ProjectileData> pData, Projectile* pProjectile);
  const ProjectileHit& LastHit() const { return projectileLastHit; }
  // The living vehicles after the main one aim at this entity's own main vehicle / stop aiming.
  void PrepareAttack(BattlefieldEntity* pTarget);
  void FinishAttack();
  // The victim (else the main vehicle) raises "onHit".
  void RegisterAttacked();
  // An event, or a whole loadout, on the living vehicles after the main one.
  void SendEventToAllVehicles(const std::string& pEventName);
  void SendEventToAllVehicles(const data::FXLoadoutData& pLoadout, bool pLoadOnDemand);
  void SendEventToVictim(const std::string& pEventName);
  // The action on every living vehicle after the main one, then (when asked) on the main vehicle.
  void RunActionOnLivingVehicles(const std::function<void(BattlefieldVehicle*)>& pAction, bool pIncludeMain);
  engine::GameObject* GetVisualTarget() const { return GetMainVehicle(); }
  static constexpr float MIN_COURTESY_REVIVAL_TIME = 3.0f;
  static constexpr float REVIVAL_DISTANCE = 20.0f;
  // The world-space display (health bar, portraits); the entity template carries one.
  engine::Ref<WorldEntity> WorldEntityComponent;
  // Puts every living vehicle, then the main one, on the path (flying when the path follower's
  // current path is tagged "Flight"); the others first stand VEHICLE_SPACING around the main one.
  void InitializePosition();
  void HandleOnCombatStart();
  void KillAllVehicles();
  BattlefieldVehicle* GetMainBattlefieldVehicle() const;
  // The effect pools for the vehicles (the container's when unset).
  std::shared_ptr<IFXManager> FXManager;
  // The layer of the vehicles' collision spheres ("Ignore Raycast").
  static constexpr int VEHICLE_LAYER = 2;
  // The fighter's world canvas: over its main vehicle, turned to the replay's camera.
  static constexpr const char* WORLD_CANVAS_NAME = "WorldCanvas";
  static constexpr const char* TEXT_KICKERS_NAME = "TextKickers";
  static constexpr const char* TEXT_KICKER_ITEM_NAME = "TextKicker";
  static constexpr const char* TEXT_KICKER_LABEL_NAME = "Label";
  static constexpr float WORLD_CANVAS_HEIGHT = 2.5f;
  // The fighter's named sequences (its world entity's collection): "OnStart", played at the
  // combat start, raises START_FLARE over the fighter for START_FLARE_SECONDS.
  static constexpr const char* START_SEQUENCE = "OnStart";
  static constexpr const char* START_FLARE = "StartFlare";
  static constexpr float START_FLARE_SECONDS = 0.5f;
  // The flocking of a fighter's vehicles: apart within SEPARATION_DISTANCE (plus both radii),
  // pulled together and aligned with the vehicles between FLOCK_NEAR and FLOCK_FAR.
  static constexpr float SEPARATION_DISTANCE = 1.5f;
  static constexpr float VEHICLE_SPACING = 1.0f;
  static constexpr float FLOCK_NEAR = 2.0f;
  static constexpr float FLOCK_FAR = 8.0f;
  static constexpr float COHESION_SCALE = 0.1f;
  static constexpr float ALIGNMENT_SCALE = 0.2f;
  // The vehicle model's effect anchors (ModelManifest markers, named with MARKER_PREFIX).
  static constexpr const char* MARKER_PREFIX = "FX_";
  static constexpr const char* MUZZLE_MARKER = "FX_Muzzle";
  static constexpr const char* EXHAUST_MARKER = "FX_Exhaust";
  // The lasting effect at the exhaust (the dust the vehicle raises while it is shown).
  static constexpr const char* DUST_EFFECT = "vfx_dust";

  void AddStatus(const std::string& pStatusId);
  void RemoveStatus(const std::string& pStatusId);
  void ClearStatus(const std::string& pStatusId);
  void ClearAllStatus();
  int32_t GetStatusCount(const std::string& pStatusId) const;
  const std::vector<StatusInstance>& GetStatusList() const { return statusInstanceById; }

  const std::optional<SimMercenary>& GetSimMercenary() const { return simMercenaryReference; }
  int32_t GetTeamId() const { return teamId; }
  bool IsAlive() const { return isAlive; }
  // The fighter falls: it is no longer alive, and when its object is active it is deactivated
  // DEATH_HIDE_DELAY seconds of scaled time later.
  void OnDeath();
  static constexpr float DEATH_HIDE_DELAY = 10.0f;
  const std::vector<engine::GameObject*>& GetVehicleInstances() const { return vehicleInstances; }
  engine::GameObject* GetMainVehicle() const { return vehicleInstances.empty() ? nullptr : vehicleInstances.front(); }
  // Where the flocking sees the entity: the main vehicle's position, and how far its vehicles
  // spread from it.
  engine::Vector3 CachedPosition() const { return cachedPosition; }
  float CachedRadius() const { return cachedRadius; }
  // Deactivate / activate the scene objects of all vehicle instances.
  void HideVehicles() { SetVehiclesActive(false); }
  void ShowVehicles() { SetVehiclesActive(true); }

 protected:
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SubscribeCombatStart();
  engine::Routine RevivalRoutine(BattlefieldVehicle* pVehicle);
  BattlefieldVehicle* VehicleOf(engine::GameObject* pObject) const;
  BattlefieldVehicle* DieByLastHit(BattlefieldVehicle* pVehicle);
  ProjectileHit projectileLastHit;
  std::vector<BattlefieldVehicle*> livingVehicles;
  std::vector<BattlefieldVehicle*> pendingForRevival;
  engine::Ref<BattlefieldVehicle> victimVehicle;
  int32_t targetVehicleCount = 0;
  void UnsubscribeCombatStart();
  engine::Ref<BattleReplayController> subscribedDirector;
  std::optional<data::FXLoadoutData> LoadoutOf(const SimMercenary& pMercenary) const;
  void UpdateModelEffects();
  void SetVehiclesActive(bool pActive);
  std::vector<StatusInstance>::iterator FindStatus(const std::string& pStatusId);
  engine::GameObject* OwnVehicleTemplate();

  std::vector<int> vehicleTemplatePath;
  std::optional<SimMercenary> simMercenaryReference;
  int32_t teamId = 0;
  bool isAlive = true;
  std::vector<engine::GameObject*> vehicleInstances;
  // In the order the statuses were first added; looked up by id (ordinal).
  std::vector<StatusInstance> statusInstanceById;
  engine::Ref<BattlefieldVehicle> mainVehicle;
  std::vector<IBoid*> subBoids;
  std::vector<engine::Coroutine> revivalRoutines;
  engine::Vector3 cachedPosition;
  float cachedRadius = 0;
  static void RecycleEffects(StatusInstance& pStatus);
  void PlayStatusEffects(StatusInstance& pStatus);
  void UpdateFlockingState();
  std::shared_ptr<const IGameData> gameData;
};

}  // namespace vyk::quillon
