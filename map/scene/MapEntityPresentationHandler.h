#pragma once
// MapEntityPresentationHandler: plays a map entity object's presentation when it appears,
// teleports or disappears, and gives the object back at the end.
//
// Guarantees:
//   - ResetPresentation shows the first frame of the object's own clip and restarts every looping
//     animation at a random point of its clip (the random source is injectable and seedable).
//   - A teleport value for the entity's id marks the object as teleported for TeleportIntoDelay
//     seconds of game time; a disappearance within that time raises OnEntityTeleportAction and
//     gives the object back at once.
//   - A disappearance of the very entity set up raises OnEntityDespawn, waits frame by frame while
//     the object's clip plays and then gives the object back (at once without a player); one of
//     another object with the same id gives that object back at once; others are ignored.
//   - The teleport and disappearance subscriptions end with the handler.
//   - A copy (of an entity template) keeps the template's settings and its persistent event
//     listeners, with the players and listener targets of the copied object pointed at the
//     copy's own; it starts with no entity and not teleported.
//   - The object goes back through the entity's own return of its asset (the asset service it was
//     removed with); only an entity without one is handed to assetManager.
//   - Developer builds: ResetRandomizedAnimations is the authoring step "Reset Randomized
//     Animations" of entity templates: from the enabled animation players of the object and its
//     active children, in child order, the first that does not play automatically becomes
//     animationComponent when none is set, and all that do play automatically become
//     randomizeAnimationPlayback.
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "assets/loaders/MapAssetManager.h"
#include "core/IRandom.h"
#include "core/LightweightAction.h"
#include "core/ScriptableVariable.h"
#include "map/scene/IMapEntityPresentation.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon::map {

// Where nameplates report an entity whose disappearance animation has finished; every
// presentation handler that listens hears every report. After each report the reporter records
// who reported (the nameplate's object) and whose object it concerns (the entity's).
class MapEntityDespawnChannel final : public library::LightweightAction<std::shared_ptr<IMapEntity>> {
 public:
  struct MetaData {
    engine::Ref<engine::GameObject> source;
    engine::Ref<engine::GameObject> target;
  };
  void SetMetaData(engine::GameObject* pSource, engine::GameObject* pTarget) { metaData = MetaData{pSource, pTarget}; }
  const MetaData& GetMetaData() const { return metaData; }

 private:
  MetaData metaData;
};

class MapEntityPresentationHandler final : public engine::Cloneable<MapEntityPresentationHandler>,
                                           public IMapEntityPresentation {
 public:
  MapEntityPresentationHandler() = default;
  MapEntityPresentationHandler(const MapEntityPresentationHandler& pOther);
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  void Awake() override;
  void OnDestroy() override;

  void Setup(std::shared_ptr<IMapEntity> pEntity) override;
  void ResetPresentation() override;
  void Init();
  void PlayPresentation(const std::shared_ptr<engine::AnimationClip>& pClip);
  void PlayDestroyAnimation() { PlayPresentation(destroyAnimation); }
  bool IsTeleported() const { return teleported; }
  const std::shared_ptr<IMapEntity>& MapEntity() const { return mapEntity; }
#if defined(VYK_DEBUG)
  static constexpr const char* RESET_RANDOMIZED_ANIMATIONS = "Reset Randomized Animations";
  void ResetRandomizedAnimations();
#endif

  void OnEntityTeleported(const int64_t& pEntityId);
  void OnMapEntityDespawned(std::shared_ptr<IMapEntity> pEntity);

  std::vector<engine::Ref<engine::Animation>> randomizeAnimationPlayback;
  std::shared_ptr<library::LongScriptableVariable> EntityTeleported;
  std::shared_ptr<MapEntityDespawnChannel> OnMapEntityDespawn;
  engine::UIEvent<> OnEntityTeleportAction;
  engine::UIEvent<> OnEntityDespawn;
  float TeleportIntoDelay = 1.0F;
  engine::Ref<engine::Animation> animationComponent;
  std::shared_ptr<engine::AnimationClip> destroyAnimation;
  std::shared_ptr<engine::AnimationClip> reset;
  // Who takes the objects back; the random source of the looping animations (none: the process-wide VykRandom).
  std::shared_ptr<IMapAssetManager> assetManager;
  std::shared_ptr<library::IRandom> random;

 private:
  void GiveBack(const std::shared_ptr<IMapEntity>& pEntity);
  void Subscribe();

  std::shared_ptr<IMapEntity> mapEntity;
  bool teleported = false;
  std::shared_ptr<library::LongScriptableVariable> subscribedTeleports;
  std::shared_ptr<MapEntityDespawnChannel> subscribedDespawns;
  library::LongScriptableVariable::ValueListener teleportListener;
  MapEntityDespawnChannel::SimpleDelegate despawnListener;
};

}  // namespace vyk::quillon::map
