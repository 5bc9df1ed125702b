/*
 * Drives an entity object's animations and decides when the object is handed back. Setup names the
 * entity, and Subscribe connects the handler to two shared sources: teleported ids and despawned
 * entities. A teleport only sets a flag for a while; the despawn that follows reads it to choose
 * between an immediate return and one that waits for the animation. Both ways end in GiveBack.
 */
#include "map/scene/MapEntityPresentationHandler.h"

#include "core/VykRandom.h"
#include "map/model/GenericMapEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon::map {

// subscribedTeleports and subscribedDespawns stay empty in the copy. If they were copied,
// Subscribe would find them equal to the wired sources, skip registration and leave the copy deaf.
MapEntityPresentationHandler::MapEntityPresentationHandler(const MapEntityPresentationHandler& pOther)
    : Cloneable(pOther),
      randomizeAnimationPlayback(pOther.randomizeAnimationPlayback),
      EntityTeleported(pOther.EntityTeleported),
      OnMapEntityDespawn(pOther.OnMapEntityDespawn),
      OnEntityTeleportAction(pOther.OnEntityTeleportAction),
      OnEntityDespawn(pOther.OnEntityDespawn),
      TeleportIntoDelay(pOther.TeleportIntoDelay),
      animationComponent(pOther.animationComponent),
      destroyAnimation(pOther.destroyAnimation),
      reset(pOther.reset),
      assetManager(pOther.assetManager),
      random(pOther.random) {}

void MapEntityPresentationHandler::RemapCopiedParts(const engine::CloneRemap& pMap) {
  engine::RemapToCopy(animationComponent, pMap);
  for (engine::Ref<engine::Animation>& looping : randomizeAnimationPlayback) engine::RemapToCopy(looping, pMap);
}

void MapEntityPresentationHandler::Awake() { Subscribe(); }

void MapEntityPresentationHandler::Setup(std::shared_ptr<IMapEntity> pEntity) {
  mapEntity = std::move(pEntity);
  Subscribe();  // variables wired after creation are heard from now on
}

// Runs from both Awake and Setup. The subscribed pointers remember which source is connected, so a
// repeated call does not register twice, and a replaced source is dropped before the new one is
// recorded.
void MapEntityPresentationHandler::Subscribe() {
  teleportListener = library::LongScriptableVariable::ValueListener::From(this, &MapEntityPresentationHandler::OnEntityTeleported);
  despawnListener = MapEntityDespawnChannel::SimpleDelegate::From(this, &MapEntityPresentationHandler::OnMapEntityDespawned);
  if (EntityTeleported && EntityTeleported != subscribedTeleports) {
    if (subscribedTeleports) subscribedTeleports->UnregisterVariableChangeListener(teleportListener);
    EntityTeleported->RegisterVariableChangeListener(teleportListener);
    subscribedTeleports = EntityTeleported;
  }
  if (OnMapEntityDespawn && OnMapEntityDespawn != subscribedDespawns) {
    if (subscribedDespawns) subscribedDespawns->Unsubscribe(despawnListener);
    OnMapEntityDespawn->Subscribe(despawnListener);
    subscribedDespawns = OnMapEntityDespawn;
  }
}

void MapEntityPresentationHandler::OnDestroy() {
  if (subscribedTeleports) subscribedTeleports->UnregisterVariableChangeListener(teleportListener);
  if (subscribedDespawns) subscribedDespawns->Unsubscribe(despawnListener);
  subscribedTeleports.reset();
  subscribedDespawns.reset();
}

void MapEntityPresentationHandler::ResetPresentation() {
  if (engine::Animation* player = animationComponent.Get()) {
    player->Rewind();
    player->Play();
    player->Sample();
    player->Stop();
  }
  library::IRandom& source = random ? *random : library::VykRandom::Default();
  // Times are drawn from the last entry to the first, and entries without a player or clip draw
  // none, so with a seeded source the list order decides who gets which time. A 4 second clip may
  // start at 2.7, for example.
  for (auto it = randomizeAnimationPlayback.rbegin(); it != randomizeAnimationPlayback.rend(); ++it) {
    engine::Animation* looping = it->Get();
    if (looping == nullptr || !looping->clip) continue;
    looping->Stop();
    looping->SetTime(source.Range(0.0F, looping->clip->length));
    looping->Play();
  }
}

void MapEntityPresentationHandler::Init() {
  engine::Animation* player = animationComponent.Get();
  if (!reset || player == nullptr) return;
  player->Rewind();
  if (!player->HasClip(reset->name)) player->AddClip(reset, reset->name);
  player->Play(reset->name);
}

void MapEntityPresentationHandler::PlayPresentation(const std::shared_ptr<engine::AnimationClip>& pClip) {
  engine::Animation* player = animationComponent.Get();
  if (player == nullptr || !pClip) return;
  if (!player->HasClip(pClip->name)) player->AddClip(pClip, pClip->name);
  player->Play(pClip->name);
}

void MapEntityPresentationHandler::OnEntityTeleported(const int64_t& pEntityId) {
  if (!mapEntity || mapEntity->Id().Id != pEntityId) return;
  teleported = true;
  // The lambda captures nothing because its temporary object is gone once this statement ends;
  // parameters are copied into the coroutine and survive the wait. With a delay of 1, this routine
  // clears the flag after one second.
  StartCoroutine([](MapEntityPresentationHandler* pSelf, float pDelay) -> engine::Routine {
    co_await engine::WaitForSeconds{pDelay};
    pSelf->teleported = false;
  }(this, TeleportIntoDelay));
}

// Tries the entity's own return first and falls back to assetManager. The object pointer is read
// at the top, so it is still at hand after ReleaseSceneObject. Without a scene object, or without
// a manager for the fallback, nothing more happens.
void MapEntityPresentationHandler::GiveBack(const std::shared_ptr<IMapEntity>& pEntity) {
  engine::GameObject* object = pEntity ? pEntity->SceneObject() : nullptr;
  if (object == nullptr) return;
  auto* generic = dynamic_cast<GenericMapEntity*>(pEntity.get());
  if (generic != nullptr && generic->ReturnSceneObject()) return;
  if (!assetManager) return;
  if (generic != nullptr) generic->ReleaseSceneObject();
  assetManager->ReturnAsset(object);
}

void MapEntityPresentationHandler::OnMapEntityDespawned(std::shared_ptr<IMapEntity> pEntity) {
  if (!pEntity || !mapEntity || pEntity->Id().Id != mapEntity->Id().Id) return;
  // Tested before the pointer comparison below, so during a teleport another object with the same
  // id also takes this path and raises OnEntityTeleportAction.
  if (teleported) {
    teleported = false;
    OnEntityTeleportAction.Invoke();
    GiveBack(pEntity);
    return;
  }
  if (pEntity != mapEntity) {
    GiveBack(pEntity);
    return;
  }
  // Has to come before the isPlaying check: a listener may start the disappearance clip here, as
  // the one added in MapEntityTemplates does. Checked earlier, the player could look idle and the
  // object would go back before the clip is shown.
  OnEntityDespawn.Invoke();
  engine::Animation* player = animationComponent.Get();
  if (player == nullptr || !player->enabled() || !player->isPlaying()) {
    GiveBack(pEntity);
    return;
  }
  StartCoroutine([](MapEntityPresentationHandler* pSelf, std::shared_ptr<IMapEntity> pGone) -> engine::Routine {
    // The player is fetched again each frame, so a reference that has become null ends the wait.
    // The routine holds its own shared pointer, which keeps the entity alive until GiveBack.
    while (engine::Animation* playing = pSelf->animationComponent.Get()) {
      if (!playing->enabled() || !playing->isPlaying()) break;
      co_await engine::WaitForNextFrame{};
    }
    pSelf->GiveBack(pGone);
  }(this, std::move(pEntity)));
}

#if defined(VYK_DEBUG)
void MapEntityPresentationHandler::ResetRandomizedAnimations() {
  std::vector<engine::Ref<engine::Animation>> looping;
  for (engine::Animation* player : gameObject()->GetComponentsInChildren<engine::Animation>()) {
    if (!player->enabled()) continue;
    if (player->playAutomatically) {
      looping.emplace_back(player);
    } else if (animationComponent.Get() == nullptr) {
      animationComponent = player;
    }
  }
  // Replaces the whole list, so entries set by hand are lost, while an animationComponent that was
  // already set is kept.
  randomizeAnimationPlayback = std::move(looping);
}
#endif

}  // namespace vyk::quillon::map
