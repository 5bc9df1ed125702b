#pragma once
// BattlefieldVehicle: one of the vehicles that together show a battlefield entity. It carries the
// vehicle model with its rig, a physics body, the movement controller that drives it along the
// entity's path follower, and the entity's effect loadout: named events ("startMovement",
// "onHit", "onGrounded", "onDeathIdle", "onDeathExplosion", "onFinalDeathExplosion") play the
// effects the loadout assigns to them.
//
// Guarantees:
//   - Setup stores the path follower, the loadout, the effect pools and the device row; the body
//     turns kinematic, the state is Alive and the movement controller moves.
//   - UpdateInstance (every frame, from the entity) while the movement controller moves: the body
//     takes the controller's velocity unless a component is NaN; the rig gets its speed and
//     direction.
//   - OnEvent(name) plays every loadout effect of that event name (exact comparison); PlayFX plays
//     one effect or a whole loadout and gives the started effect objects. Nothing plays without a
//     loadout or a marker table. An effect's anchor is the marker table's transform, or a random
//     marker whose name starts with its bone name (the table's transform when none has). Its visual
//     effect needs the vfx, its required tag among the vehicle's tags (when set), the device's
//     BattleVFXRequiredTag inside the vehicle object's tag (when set) and a pooled instance; it then
//     follows or is placed at the anchor, and one without a recycle time is kept until the vehicle
//     lives again. Its sound needs the same of sfx with BattleSFXRequiredTag and plays the part of
//     the sfx after its last "/" attached to the vehicle.
//   - OnDeath: the vehicle's routines stop, the death is counted and stamped, the rig stops and
//     hides its driver, the body turns dynamic, moves forward at the follower's speed and takes an
//     explosion of (force + r) at the position with radius (10 + r') (r, r' engine draws in
//     [-1, 1]); the state is Dead, the movement stops and, when active, the object is deactivated
//     DEATH_HIDE_DELAY seconds of scaled time later. SetLiving stops that (and every routine),
//     recycles the kept effects, raises "startMovement", shows the driver, turns the body
//     kinematic, makes it Alive, moving and active again.
//   - A vehicle without an indirect model shows its own object: its marker table and rig are
//     looked up below the vehicle itself.
//
// Main thread only.

#include <chrono>
#include <functional>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "records/BattleGameDataStorage.h"
#include "records/DeviceScalerDataStorage.h"

namespace vyk::engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace vyk::engine

namespace vyk::quillon {

class BattleReplayHeadlight;
class BattlefieldMovementController;
class BattlefieldPathFollower;
class ChangePropPerObjectExp;
class IFXManager;
class ModelManifest;
class UIIndirectTemplate;
class VFXObject;
class VehicleModelController;

class BattlefieldVehicle final : public engine::Cloneable<BattlefieldVehicle> {
 public:
  enum class State : int32_t { Alive = 0, RevivalPending = 1, Dead = 2, DeathPending = 3 };
  static constexpr float DEATH_HIDE_DELAY = 10.0f;
  static constexpr float DEFAULT_DEATH_FORCE = 10.0f;
  static constexpr float EXPLOSION_RADIUS = 10.0f;
  static constexpr size_t PERSISTENT_FX_CAPACITY = 32;
  using Clock = std::chrono::system_clock;

  engine::Ref<UIIndirectTemplate> Model;
  // Plays a sound event attached to the vehicle (the audio service when unset).
  std::function<void(const std::string& pEvent, engine::Transform* pAttached)> AudioPlayer;

  BattlefieldVehicle();
  BattlefieldVehicle(const BattlefieldVehicle& pOther);
  ~BattlefieldVehicle() override;

  void Setup(BattlefieldPathFollower* pPathFollower, std::optional<data::FXLoadoutData> pLoadout, IFXManager* pFXManager,
             std::optional<data::DeviceScalerDataEntry> pDevice);
  void UpdateInstance();

  void OnEvent(const std::string& pEventName);
  std::vector<VFXObject*> PlayFX(const data::FXLoadoutData& pLoadout, bool pLoadOnDemand = true);
  std::vector<VFXObject*> PlayFX(const data::FXData& pEffect, bool pLoadOnDemand = true);

  void PrepareRevival();
  void PrepareDeath() { currentState = State::DeathPending; }
  void SetLiving();
  void StopAllPersistentFX();
  BattlefieldVehicle* OnDeath();
  BattlefieldVehicle* OnDeath(engine::Vector3 pExplosionPosition, float pExplosionForce);

  void RegisterTarget(engine::Transform* pTarget);
  void RegisterAttackImpacted();
  void RegisterAttacked() { OnEvent("onHit"); }
  void EnableMarkers(const std::string& pMarkerName) { SetMarkersActive(pMarkerName, true); }
  void DisableMarkers(const std::string& pMarkerName) { SetMarkersActive(pMarkerName, false); }
  void InitializePosition(bool pIsFlyingType);

  bool IsAlive() const { return currentState == State::Alive; }
  State GetCurrentState() const { return currentState; }
  void AddTag(const std::string& pTag) { tags.insert(pTag); }
  const std::set<std::string>& Tags() const { return tags; }
  BattlefieldMovementController* GetMovementController() const;
  BattlefieldPathFollower* GetPathFollower() const { return pathFollower.Get(); }
  ChangePropPerObjectExp* GetModelEffect() const;
  const std::optional<data::FXLoadoutData>& FXLoadout() const { return fxLoadout; }
  ModelManifest* EntityModelHandler();
  int32_t DeathCount() const { return deathCount; }
  double TotalSecondsSinceDeath() const;
  size_t PersistentFXCount() const { return persistentFXInstances.size(); }
  engine::Rigidbody* Body() const { return cachedRigidbody.Get(); }
  // The model's headlights (none when the model has none).
  BattleReplayHeadlight* Headlight() const { return battleReplayHeadlight.Get(); }

  // The device's clock (tests set their own).
  static void SetClock(std::function<Clock::time_point()> pNow);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::GameObject* ModelInstance() const;
  VehicleModelController* ModelController() const;
  void SetupIndirectModel();
  void HandleGrounded() { OnEvent("onGrounded"); }
  void SetMarkersActive(const std::string& pMarkerName, bool pActive);
  bool DeviceAllows(const std::optional<std::string>& pRequired) const;

  engine::Ref<BattlefieldPathFollower> pathFollower;
  engine::Ref<BattlefieldMovementController> movementController;
  engine::Ref<engine::Rigidbody> cachedRigidbody;
  std::optional<data::FXLoadoutData> fxLoadout;
  Clock::time_point deathTimeStamp;
  IFXManager* fxManager = nullptr;
  std::optional<data::DeviceScalerDataEntry> device;
  engine::Ref<ModelManifest> cachedModelHandler;
  int32_t deathCount = 0;
  std::vector<engine::Ref<VFXObject>> persistentFXInstances;
  State currentState = State::Alive;
  std::set<std::string> tags{"Vehicle"};
  bool listeningToGround = false;
  engine::Ref<BattleReplayHeadlight> battleReplayHeadlight;
  void TakeHeadlight(engine::GameObject* pModel);
};

}  // namespace vyk::quillon
