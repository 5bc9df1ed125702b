/*
 * Drops a batch of scenery on a tile shortly before the tile is reached. Start preloads the object
 * pools and OnEnable subscribes to the environment's tile focus, both once the replay has loaded;
 * HandleFocusTile then arms the volume, Update runs its delay and Spawn makes the batch. The ready
 * flag and delayTimer carry the state between these steps, and each new focus of the preceding
 * tile sets them again. Pools come from the container on first use unless they were given.
 */
#include "combat/battlefield/BattlefieldSpawnVolume.h"

#include <algorithm>

#include "app/device/IDeviceScalerManager.h"
#include "app/runtime/GameContainer.h"
#include "assets/loaders/BattleAssetManager.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/battlefield/BattlefieldMarkers.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "combat/replay/BattleReplayController.h"
#include "core/SceneObjectExtensions.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

using FocusDelegate = library::Delegate<void(BattlefieldEnvironmentTile*, int)>;

BattlefieldEnvironmentController* DirectorsEnvironment() {
  BattleReplayController* director = BattleReplayController::Instance();
  BattlefieldManager* field = director != nullptr ? director->Battlefield() : nullptr;
  return field != nullptr ? field->GetEnvironmentController() : nullptr;
}

}  // namespace

// The names double as resource paths and object names for the templates RegisterSceneryTemplates
// stores.
const std::vector<std::string>& BattlefieldSpawnVolume::SceneryTemplateNames() {
  static const std::vector<std::string> names = {"Battlefield/Scenery/Rock", "Battlefield/Scenery/Shrub",
                                                 "Battlefield/Scenery/Wreck"};
  return names;
}

void BattlefieldSpawnVolume::RegisterSceneryTemplates() {
  engine::GameObject* holder = nullptr;
  for (const std::string& name : SceneryTemplateNames()) {
    // Names that already have a template are passed over, so the function can be called for each
    // volume that is read. The holder is made only once a name turns out to be missing, so a
    // repeated call leaves no empty holder behind.
    if (engine::Resources::LoadTemplate(name) != nullptr) continue;
    if (holder == nullptr) {
      holder = engine::GameObject::Create(SCENERY_TEMPLATES);
      holder->SetActive(false);
      engine::DontDestroyOnLoad(holder);
    }
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetParent(holder->transform(), false);
    // Switched off before the component is added, so the recycling timer is set up on an object
    // that is not yet shown.
    object->SetActive(false);
    auto* recyclable = object->AddComponent<BattlefieldRecyclable>();
    recyclable->AutoStart = true;
    recyclable->RecycleTimer = SCENERY_RECYCLE_SECONDS;
    engine::Resources::RegisterTemplate(name, object);
  }
}

// Copies the settings only. Readiness, timer, tile, last batch and listened controller keep their
// defaults: a copied listenedController would make Listen return early although the clone itself
// was never subscribed.
BattlefieldSpawnVolume::BattlefieldSpawnVolume(const BattlefieldSpawnVolume& pOther)
    : Cloneable(pOther),
      Preset(pOther.Preset),
      SpawnChance(pOther.SpawnChance),
      MinSpawnCount(pOther.MinSpawnCount),
      MaxSpawnCount(pOther.MaxSpawnCount),
      SpawnDelay(pOther.SpawnDelay),
      Pools(pOther.Pools) {}

void BattlefieldSpawnVolume::OnValidate() {
  // The minimum is settled first because the maximum is measured against it: -2 and -5 become 0
  // and 0, 4 and 2 become 4 and 4.
  MinSpawnCount = std::max(0, MinSpawnCount);
  MaxSpawnCount = std::max(MinSpawnCount, MaxSpawnCount);
}

int32_t BattlefieldSpawnVolume::Scaled(int32_t pCount) const {
  std::optional<data::DeviceScalerDataEntry> scaling;
  if (di::Container* container = library::GameContainer::Container()) {
    if (auto scaler = container->TryResolve<IDeviceScalerManager>()) scaling = scaler->CurrentSettings();
  }
  // Without a container, a scaler, a settings row or a modifier the count stays as authored. With
  // a modifier of 0.5 a count of 5 gives 2.5, which rounds to 2.
  if (!scaling || !scaling->BattleMiscSpawnModifier) return pCount;
  return BattlefieldEntity::ScaledCount(pCount, *scaling->BattleMiscSpawnModifier, "BattleMiscSpawnModifier");
}

BattleAssetManager* BattlefieldSpawnVolume::ResolvePools() {
  // Only a successful lookup is kept; a failed one is tried again on the next call.
  if (!Pools) {
    if (di::Container* container = library::GameContainer::Container()) Pools = container->TryResolve<BattleAssetManager>();
  }
  return Pools.get();
}

std::string BattlefieldSpawnVolume::PoolName() const {
  // An empty name tells Spawn to leave the pools alone and to make the objects from the presets
  // without renaming them.
  if (!Preset || Preset->presets.empty() || Preset->presets.front().templateObject == nullptr) return {};
  return Preset->presets.front().templateObject->name();
}

void BattlefieldSpawnVolume::Start() {
  if (!Preset || Preset->presets.empty()) {
    SetEnabled(false);
    return;
  }
  // Outside a replay there is nothing to wait for (and asking would load the replay's scene).
  if (BattleReplayController::Instance() == nullptr) return;
  // The callback may run after the volume is destroyed, so the life token has to be checked before
  // any member is touched.
  BattleReplayController::RegisterOnLoadComplete([self = LifeToken(), this] {
    if (self.expired()) return;
    engine::GameObject* firstTemplate = Preset->presets.front().templateObject;
    BattleAssetManager* pools = ResolvePools();
    if (firstTemplate == nullptr || pools == nullptr) return;
    // Sized by the scaled maximum, the same bound that Spawn draws its count against.
    pools->Load(firstTemplate->name(), firstTemplate, Scaled(MaxSpawnCount));
  });
}

void BattlefieldSpawnVolume::OnEnable() {
  PositionRandomizer::OnEnable();
  // A tile can be switched off and on again, so readiness and the parent tile are taken afresh
  // each time; a new focus is needed before the next batch.
  ready = false;
  parentTile = library::SceneObjectExtensions::GetComponentInParents<BattlefieldEnvironmentTile>(gameObject());
  if (BattleReplayController::Instance() == nullptr) return;
  BattleReplayController::RegisterOnLoadComplete([self = LifeToken(), this] {
    // The volume may have been disabled while the replay loaded. Subscribing then would leave a
    // listener that OnDisable has already missed.
    if (!self.expired() && isActiveAndEnabled()) Listen();
  });
}

void BattlefieldSpawnVolume::OnDisable() { StopListening(); }

void BattlefieldSpawnVolume::Listen() {
  BattlefieldEnvironmentController* environment = DirectorsEnvironment();
  // Being enabled twice before the load completes queues two callbacks; this check keeps the
  // second from subscribing again.
  if (environment == nullptr || environment == listenedController.Get()) return;
  StopListening();
  environment->OnFocusTile.Subscribe(FocusDelegate::From(this, &BattlefieldSpawnVolume::HandleFocusTile));
  listenedController = environment;
}

void BattlefieldSpawnVolume::StopListening() {
  if (BattlefieldEnvironmentController* environment = listenedController.Get()) {
    environment->OnFocusTile.Unsubscribe(FocusDelegate::From(this, &BattlefieldSpawnVolume::HandleFocusTile));
  }
  listenedController = nullptr;
}

void BattlefieldSpawnVolume::HandleFocusTile(BattlefieldEnvironmentTile* /*pTile*/, int pIndex) {
  BattlefieldEnvironmentTile* tile = parentTile.Get();
  // Only the tile right after the focused one reacts: a focus of index 3 arms the volumes on tile
  // 4.
  if (tile == nullptr || tile->TileIndex() != pIndex + 1) return;
  BattleReplayController* director = BattleReplayController::Instance();
  if (director == nullptr) return;
  ready = true;
  const float draw = director->GetRandom(0.0f, 1.0f, BattleReplayController::RandomChannel::MISC_RANDOM);
  // With a SpawnChance of 0.5 and a SpawnDelay of 2, a draw of 0.4 starts the timer at 0 and a
  // draw of 0.8 starts it at 2.
  delayTimer = draw <= SpawnChance ? 0.0f : SpawnDelay;
}

void BattlefieldSpawnVolume::Update() {
  BattleReplayController* director = BattleReplayController::Instance();
  if (director == nullptr || !director->IsCombatPlaying() || !ready) return;
  // Past the delay means that this focus has had its batch. With a delay of 0 the timer goes from
  // 0 to, say, 0.016, spawns, and is stopped here on the next frame.
  if (delayTimer > SpawnDelay) return;
  delayTimer += engine::Engine::Require().time().deltaTime();
  if (delayTimer >= SpawnDelay) Spawn();
}

void BattlefieldSpawnVolume::Spawn() {
  if (!Preset || Preset->presets.empty()) return;
  BattleReplayController* director = BattleReplayController::Instance();
  if (director == nullptr) return;
  const int32_t count = director->GetRandom(Scaled(MinSpawnCount), Scaled(MaxSpawnCount),
                                            BattleReplayController::RandomChannel::MISC_RANDOM);
  const std::string name = PoolName();
  BattleAssetManager* pools = ResolvePools();
  std::vector<engine::GameObject*> spawned;
  lastSpawned.clear();
  for (int32_t i = 0; i < count; ++i) {
    engine::GameObject* object = nullptr;
    // Falls back to the presets when there are no pools, no name or no free object. The presets
    // may yield nothing either, so a batch can be smaller than count.
    if (pools == nullptr || name.empty() || !pools->TryRequestResource(name, object) || object == nullptr) {
      object = Preset->Spawn(engine::Vector3::up(), director->GetRandom(2));
      if (object == nullptr) continue;
      if (!name.empty()) object->SetName(name);
    }
    // Placed before parenting, and the parenting keeps the world position, so the object stays at
    // the volume wherever the parent stands.
    object->transform()->SetPosition(transform()->position());
    object->transform()->SetParent(transform()->parent(), true);
    object->SetActive(true);
    if (BattlefieldEnvironmentTile* tile = parentTile.Get()) {
      // Searched after parenting, because the follower may sit above the object and not on it.
      if (auto* follower = object->GetComponentInParent<BattlefieldPathFollower>(true)) follower->SetupOnTile(tile);
    }
    spawned.push_back(object);
    lastSpawned.emplace_back(object);
  }
  // Scattering takes the whole batch at once, so it waits until the last object has been made.
  RandomlyPositionObjects(spawned, director->GetRandom(2));
}

}  // namespace vyk::quillon
