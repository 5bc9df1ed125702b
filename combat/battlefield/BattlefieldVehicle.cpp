/*
 * Runs one vehicle through a battle: it binds the model, feeds movement to the body and the rig,
 * plays loadout effects and switches between alive, dead and awaiting revival. The model may be
 * the vehicle's own object or an instance that Model delivers later, so model lookups go through
 * ModelInstance and may find nothing. Named events select loadout entries, which PlayFX turns into
 * visuals and sounds at a model marker. Effects without a recycle time are remembered until
 * SetLiving recycles them. Death hands the body over to physics and hides the vehicle after a
 * delay, which SetLiving cancels.
 */
#include "combat/battlefield/BattlefieldVehicle.h"

#include <cmath>

#include "app/runtime/FrameRoutines.h"
#include "assets/audio/VYKAudio.h"
#include "assets/bundles/IndirectVFX.h"
#include "assets/bundles/UIIndirectTemplate.h"
#include "combat/battlefield/BattleReplayHeadlight.h"
#include "combat/battlefield/BattlefieldMovementController.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "combat/battlefield/ChangePropPerObjectExp.h"
#include "combat/battlefield/ModelManifest.h"
#include "combat/battlefield/PooledVFXObject.h"
#include "core/ActionSet.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

using Plain = library::ActionSet<>::Action;

// One clock shared by all vehicles, created on first use. Death times are stamped and measured
// through it, so replacing it also changes how existing stamps are measured.
std::function<BattlefieldVehicle::Clock::time_point()>& DeviceClock() {
  static std::function<BattlefieldVehicle::Clock::time_point()> now = [] { return BattlefieldVehicle::Clock::now(); };
  return now;
}

bool HasText(const std::optional<std::string>& pText) { return pText && !pText->empty(); }

// The part after the last "/" (all of it without one).
std::string LastSegment(const std::string& pPath) {
  // For "a/b/boom" the last slash is at index 3, so substr(4) gives "boom"; a path ending in "/"
  // gives an empty name.
  const size_t slash = pPath.rfind('/');
  return slash == std::string::npos ? pPath : pPath.substr(slash + 1);
}

}  // namespace

// An empty function restores the real clock, so DeviceClock always holds something callable.
void BattlefieldVehicle::SetClock(std::function<Clock::time_point()> pNow) {
  DeviceClock() = pNow ? std::move(pNow) : [] { return Clock::now(); };
}

BattlefieldVehicle::BattlefieldVehicle() : deathTimeStamp(DeviceClock()()) { persistentFXInstances.reserve(PERSISTENT_FX_CAPACITY); }

// A copy gets its own death stamp and an empty list of persistent effects, so it never recycles
// effects of the source. Component references, the effect manager and the device entry are not
// carried over; Awake and Setup fill them for the copy.
BattlefieldVehicle::BattlefieldVehicle(const BattlefieldVehicle& pOther)
    : Cloneable(pOther), Model(pOther.Model), AudioPlayer(pOther.AudioPlayer), fxLoadout(pOther.fxLoadout), deathTimeStamp(DeviceClock()()), tags(pOther.tags) {
  persistentFXInstances.reserve(PERSISTENT_FX_CAPACITY);
}

BattlefieldVehicle::~BattlefieldVehicle() = default;

// Fills only references that are still empty, so a path follower given earlier by Setup is kept.
void BattlefieldVehicle::Awake() {
  if (!movementController) movementController = GetComponent<BattlefieldMovementController>();
  if (!cachedRigidbody) cachedRigidbody = GetComponent<engine::Rigidbody>();
  if (!pathFollower) pathFollower = gameObject()->GetComponentInParent<BattlefieldPathFollower>(true);
}

void BattlefieldVehicle::Start() {
  // Covers an instance that already exists; the listener below covers one that is instantiated
  // later or again.
  SetupIndirectModel();
  // A vehicle that is its own model carries its headlights itself.
  if (Model.Get() == nullptr) TakeHeadlight(gameObject());
  if (UIIndirectTemplate* model = Model.Get()) {
    // The listener belongs to the model and may outlive this vehicle, so it holds a Ref and checks
    // it instead of capturing this.
    engine::Ref<BattlefieldVehicle> self(this);
    model->OnInstanceInstantiated.AddListener([self] {
      if (BattlefieldVehicle* vehicle = self.Get()) vehicle->SetupIndirectModel();
    });
  }
  if (BattlefieldMovementController* movement = movementController.Get(); movement && movement->OnGrounded) {
    // OnDestroy builds the same target and method pair to remove this entry. listeningToGround
    // records that it was added, so nothing is removed that was never subscribed.
    movement->OnGrounded = movement->OnGrounded + Plain::From(this, &BattlefieldVehicle::HandleGrounded);
    listeningToGround = true;
  }
}

void BattlefieldVehicle::OnDestroy() {
  if (!listeningToGround) return;
  if (BattlefieldMovementController* movement = movementController.Get(); movement && movement->OnGrounded) {
    movement->OnGrounded = movement->OnGrounded - Plain::From(this, &BattlefieldVehicle::HandleGrounded);
  }
  listeningToGround = false;
}

// With a Model set there is no fallback to the vehicle's own object: the result is null until the
// template has an instance, and callers must check for that.
engine::GameObject* BattlefieldVehicle::ModelInstance() const {
  if (UIIndirectTemplate* model = Model.Get()) return model->ResourceInstance();
  return gameObject();
}

VehicleModelController* BattlefieldVehicle::ModelController() const {
  engine::GameObject* instance = ModelInstance();
  return instance != nullptr ? instance->GetComponentInChildren<VehicleModelController>(true) : nullptr;
}

void BattlefieldVehicle::SetupIndirectModel() {
  UIIndirectTemplate* model = Model.Get();
  engine::GameObject* instance = model != nullptr ? model->ResourceInstance() : nullptr;
  if (instance == nullptr) return;
  // The instance stays inactive while it is configured, so the rig flags, movement radius and
  // headlight state are in place before it is activated again.
  instance->SetActive(false);
  if (auto* rig = instance->GetComponent<VehicleModelController>()) {
    rig->SetShowDriver(true);
    rig->SetMoving(true);
  }
  if (BattlefieldMovementController* movement = movementController.Get()) {
    if (auto* sphere = instance->GetComponent<engine::SphereCollider>()) movement->SetRadius(sphere->radius());
  }
  TakeHeadlight(instance);
  // The cached manifest may belong to an earlier instance; clearing it makes EntityModelHandler
  // search the new one.
  cachedModelHandler = nullptr;
  instance->SetActive(true);
}

void BattlefieldVehicle::TakeHeadlight(engine::GameObject* pModel) {
  battleReplayHeadlight = pModel->GetComponent<BattleReplayHeadlight>();
  BattleReplayHeadlight* headlight = battleReplayHeadlight.Get();
  if (headlight == nullptr) return;
  // Seeds the grounded state from the controller, since the headlight may be taken while the
  // vehicle is already in free fall. A timer above 0 means not grounded.
  if (BattlefieldMovementController* movement = movementController.Get()) headlight->isGrounded = movement->FreeFallTimer() <= 0;
}

void BattlefieldVehicle::Setup(BattlefieldPathFollower* pPathFollower, std::optional<data::FXLoadoutData> pLoadout,
                               IFXManager* pFXManager, std::optional<data::DeviceScalerDataEntry> pDevice) {
  pathFollower = pPathFollower;
  fxLoadout = std::move(pLoadout);
  fxManager = pFXManager;
  device = std::move(pDevice);
  // Repeats the lookups of Awake so that Setup also works on a vehicle whose Awake has not run
  // yet.
  if (!movementController) movementController = GetComponent<BattlefieldMovementController>();
  if (!cachedRigidbody) cachedRigidbody = GetComponent<engine::Rigidbody>();
  if (engine::Rigidbody* body = cachedRigidbody.Get()) body->SetIsKinematic(true);
  currentState = State::Alive;
  if (BattlefieldMovementController* movement = movementController.Get()) movement->SetMovementEnabled(true);
}

void BattlefieldVehicle::UpdateInstance() {
  BattlefieldMovementController* movement = movementController.Get();
  // OnDeath disables movement, so this return also keeps the controller's velocity from
  // overwriting the one given to the wreck.
  if (movement == nullptr || !movement->IsMovementEnabled()) return;
  const engine::Vector3 velocity = movement->Velocity();
  // A NaN in any component would spoil the body's state, so the body then keeps its previous
  // velocity.
  if (engine::Rigidbody* body = cachedRigidbody.Get();
      body != nullptr && !std::isnan(velocity.x) && !std::isnan(velocity.y) && !std::isnan(velocity.z)) {
    body->SetVelocity(velocity);
  }
  if (VehicleModelController* rig = ModelController()) {
    rig->SetSpeed(velocity.magnitude());
    rig->SetVelocityDirection(velocity);
  }
}

// Searches the model once and keeps the result until SetupIndirectModel clears it. A failed search
// is not remembered, so the next call tries again.
ModelManifest* BattlefieldVehicle::EntityModelHandler() {
  if (ModelManifest* cached = cachedModelHandler.Get()) return cached;
  engine::GameObject* instance = ModelInstance();
  if (instance == nullptr) return nullptr;
  cachedModelHandler = instance->GetComponentInChildren<ModelManifest>(true);
  return cachedModelHandler.Get();
}

BattlefieldMovementController* BattlefieldVehicle::GetMovementController() const { return movementController.Get(); }

ChangePropPerObjectExp* BattlefieldVehicle::GetModelEffect() const {
  engine::GameObject* instance = ModelInstance();
  return instance != nullptr ? instance->GetComponentInChildren<ChangePropPerObjectExp>(true) : nullptr;
}

// The requirement is matched as a substring of the object's tag: "Low" is met by a tag "LowEnd". A
// missing or empty requirement allows everything.
bool BattlefieldVehicle::DeviceAllows(const std::optional<std::string>& pRequired) const {
  if (!HasText(pRequired)) return true;
  return gameObject()->tag().find(*pRequired) != std::string::npos;
}

void BattlefieldVehicle::OnEvent(const std::string& pEventName) {
  // Without a loadout, a model instance or a manifest the event is dropped, not queued for later.
  if (!fxLoadout || !fxLoadout->FXList || ModelInstance() == nullptr || EntityModelHandler() == nullptr) return;
  for (const data::FXData& effect : *fxLoadout->FXList) {
    // Every entry with this event name plays, in list order, so one event can start several
    // effects.
    if (effect.eventName && *effect.eventName == pEventName) PlayFX(effect);
  }
}

std::vector<VFXObject*> BattlefieldVehicle::PlayFX(const data::FXLoadoutData& pLoadout, bool pLoadOnDemand) {
  std::vector<VFXObject*> started;
  if (!pLoadout.FXList) return started;
  for (const data::FXData& effect : *pLoadout.FXList) {
    for (VFXObject* object : PlayFX(effect, pLoadOnDemand)) started.push_back(object);
  }
  return started;
}

std::vector<VFXObject*> BattlefieldVehicle::PlayFX(const data::FXData& pEffect, bool pLoadOnDemand) {
  std::vector<VFXObject*> started;
  ModelManifest* markers = EntityModelHandler();
  if (markers == nullptr) return started;
  // The manifest's own transform is the fallback anchor when no bone is named or no marker of that
  // name is found.
  engine::Transform* anchor = markers->transform();
  if (HasText(pEffect.boneName)) {
    engine::Transform* marker = nullptr;
    if (markers->TryGetMarkerRandom(*pEffect.boneName, marker) && marker != nullptr) anchor = marker;
  }
  const auto tagged = [this](const std::optional<std::string>& pTag) { return !HasText(pTag) || tags.count(*pTag) != 0; };
  engine::GameObject* instance = nullptr;
  // The order matters: an instance is requested only after the name, the vehicle's tags, the
  // device requirement and the manager have been checked, so a refused effect takes none.
  if (HasText(pEffect.vfx) && tagged(pEffect.vfxRequireTag) &&
      DeviceAllows(device ? device->BattleVFXRequiredTag : std::nullopt) && fxManager != nullptr &&
      fxManager->RequestVFXInstance(*pEffect.vfx, instance, pLoadOnDemand) && instance != nullptr) {
    VFXObject* object = instance->GetComponent<VFXObject>();
    if (object == nullptr) object = instance->AddComponent<PooledVFXObject>();
    if (pEffect.parent) {
      object->AttachToTarget(anchor);
    } else {
      object->SetTarget(anchor);
    }
    started.push_back(object);
    const auto* pooled = dynamic_cast<const PooledVFXObject*>(object);
    // A recycle time of 0 marks an effect that does not end by itself here, so it is kept for
    // StopAllPersistentFX.
    if (pooled != nullptr && pooled->GetRecycleTime() == 0) persistentFXInstances.emplace_back(object);
    // Clears leftovers before emitting, since the instance may have been used before.
    object->ClearParticles();
    object->Emit(true);
  }
  // The sound has its own tag and device requirements and plays even when the visual was refused.
  // It is not part of the returned list, which holds visuals only.
  if (HasText(pEffect.sfx) && tagged(pEffect.sfxRequireTag) && DeviceAllows(device ? device->BattleSFXRequiredTag : std::nullopt)) {
    if (AudioPlayer) {
      AudioPlayer(LastSegment(*pEffect.sfx), transform());
    } else {
      VYKAudio::PlayEvent(LastSegment(*pEffect.sfx), transform());
    }
  }
  return started;
}

void BattlefieldVehicle::PrepareRevival() {
  // Persistent effects started by this event run until SetLiving recycles them.
  currentState = State::RevivalPending;
  OnEvent("onDeathIdle");
}

void BattlefieldVehicle::StopAllPersistentFX() {
  // The list is emptied before any Recycle call, so a call that changes it cannot disturb the
  // loop. The move takes the storage along, hence the new reserve.
  auto kept = std::move(persistentFXInstances);
  persistentFXInstances.clear();
  persistentFXInstances.reserve(PERSISTENT_FX_CAPACITY);
  for (const auto& ref : kept) {
    if (VFXObject* object = ref.Get()) object->Recycle();
  }
}

void BattlefieldVehicle::SetLiving() {
  // Cancels the delayed hide started by OnDeath, which would otherwise switch off the revived
  // vehicle.
  StopAllCoroutines();
  // Must come before the "startMovement" event, or the persistent effects it starts would be
  // recycled at once.
  StopAllPersistentFX();
  OnEvent("startMovement");
  if (VehicleModelController* rig = ModelController()) rig->SetShowDriver(true);
  if (engine::Rigidbody* body = cachedRigidbody.Get()) body->SetIsKinematic(true);
  currentState = State::Alive;
  if (BattlefieldMovementController* movement = movementController.Get()) movement->SetMovementEnabled(true);
  gameObject()->SetActive(true);
}

BattlefieldVehicle* BattlefieldVehicle::OnDeath() {
  BattlefieldMovementController* movement = movementController.Get();
  // Without a controller the explosion is centred on the transform's position.
  return OnDeath(movement != nullptr ? movement->Position() : transform()->position(), DEFAULT_DEATH_FORCE);
}

BattlefieldVehicle* BattlefieldVehicle::OnDeath(engine::Vector3 pExplosionPosition, float pExplosionForce) {
  // A second death during the delay drops the earlier hide, so the wait starts over.
  StopAllCoroutines();
  ++deathCount;
  deathTimeStamp = DeviceClock()();
  if (VehicleModelController* rig = ModelController()) {
    rig->SetSpeed(0.0f);
    rig->SetShowDriver(false);
  }
  if (engine::Rigidbody* body = cachedRigidbody.Get()) {
    // The body must leave kinematic mode first, because forces do not move a kinematic body.
    body->SetIsKinematic(false);
    // The wreck keeps travelling forward at path speed; without a path follower it starts at rest
    // and only the explosion moves it.
    const float speed = pathFollower.Get() != nullptr ? pathFollower->MetersPerSecond : 0.0f;
    body->SetVelocity(transform()->TransformDirection(engine::Vector3::forward()) * speed);
    // Varies each blast slightly: a force of 10 becomes something from 9 to 11, and the radius
    // shifts by up to 1 either way.
    const float r1 = engine::Random::Range(-1.0f, 1.0f);
    const float r2 = engine::Random::Range(-1.0f, 1.0f);
    body->AddExplosionForce(pExplosionForce + r1, pExplosionPosition, EXPLOSION_RADIUS + r2);
  }
  currentState = State::Dead;
  if (BattlefieldMovementController* movement = movementController.Get()) movement->SetMovementEnabled(false);
  // A coroutine needs an active object, so a vehicle that is already inactive gets no delayed
  // hide.
  if (gameObject()->activeInHierarchy()) {
    engine::Ref<BattlefieldVehicle> self(this);
    StartCoroutine(library::FrameRoutines::DelayAfterTime(DEATH_HIDE_DELAY, [self] {
      if (BattlefieldVehicle* vehicle = self.Get()) vehicle->gameObject()->SetActive(false);
    }));
  }
  return this;
}

void BattlefieldVehicle::RegisterTarget(engine::Transform* pTarget) {
  if (VehicleModelController* rig = ModelController()) rig->SetAimTarget(pTarget);
}

// Ends the aim begun by RegisterTarget by passing the rig a null target.
void BattlefieldVehicle::RegisterAttackImpacted() {
  if (VehicleModelController* rig = ModelController()) rig->SetAimTarget(nullptr);
}

void BattlefieldVehicle::InitializePosition(bool pIsFlyingType) {
  if (BattlefieldMovementController* movement = movementController.Get()) movement->InitializePosition(pIsFlyingType);
}

// Before the first death this counts from construction, since both constructors stamp
// deathTimeStamp.
double BattlefieldVehicle::TotalSecondsSinceDeath() const {
  return std::chrono::duration<double>(DeviceClock()() - deathTimeStamp).count();
}

void BattlefieldVehicle::SetMarkersActive(const std::string& pMarkerName, bool pActive) {
  ModelManifest* markers = EntityModelHandler();
  std::vector<engine::Transform*> found;
  // An unknown marker name or a model without a manifest leaves everything as it is.
  if (markers == nullptr || !markers->TryGetMarkers(pMarkerName, found)) return;
  for (engine::Transform* marker : found) {
    if (marker != nullptr) marker->gameObject()->SetActive(pActive);
  }
}

}  // namespace vyk::quillon
