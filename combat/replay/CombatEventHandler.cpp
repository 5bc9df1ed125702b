/*
 * Turns combat log entries into what the battlefield shows: statuses, deaths, spawns, attacks and
 * skill effects. An Execute resolves the log's mercenaries to battlefield entities; skills, and
 * attacks whose source has an entity, then wait AttackEventDelay in a coroutine on the director
 * and check again that their entities still exist. Landing either takes effect at once or sends
 * pooled projectiles whose hit callbacks carry out the rest. The handlers draw projectiles from
 * the shared asset pools and count them as fired, landed and recycled in a tally that the
 * callbacks co-own. In an attack, PrepareAttack on the source comes before its shots and
 * FinishAttack after the target has registered the attack.
 */
#include "combat/replay/CombatEventHandler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "app/runtime/FrameRoutines.h"
#include "assets/loaders/BattleAssetManager.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/battlefield/BattlefieldMovementController.h"
#include "combat/battlefield/BattlefieldVehicle.h"
#include "combat/battlefield/Projectile.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/WorldEntity.h"
#include "app/services/IGameData.h"
#include "core/SaturatingCast.h"
#include "data/core/BattleGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SkillGameData.h"
#include "data/core/UnitGameData.h"

namespace vyk::quillon {

namespace {

using engine::Ref;
using engine::Vector3;

// A point just in front of a vehicle: pAt plus HIT_POINT_OFFSET along pFacing's forward.
Vector3 InFrontOf(Vector3 pAt, const engine::Transform* pFacing) {
  // Without a facing transform the forward is the zero vector, so the point returned is pAt
  // itself.
  const Vector3 forward = pFacing != nullptr ? pFacing->TransformDirection(Vector3::forward()) : Vector3();
  return pAt + forward * AttackCombatEventHandler::HIT_POINT_OFFSET;
}

// Where a vehicle's movement has it (its own place without a movement).
Vector3 MovementPosition(engine::GameObject* pVehicle) {
  // The lookup falls back in steps: the movement controller's transform, then the vehicle object's
  // own transform, then the zero vector when there is no vehicle at all.
  BattlefieldVehicle* vehicle = pVehicle != nullptr ? pVehicle->GetComponent<BattlefieldVehicle>() : nullptr;
  BattlefieldMovementController* movement = vehicle != nullptr ? vehicle->GetMovementController() : nullptr;
  if (movement != nullptr) return movement->transform()->position();
  return pVehicle != nullptr ? pVehicle->transform()->position() : Vector3();
}

// A projectile at the end of its flight: back to its pool while the battlefield lasts, destroyed
// after it.
void HandleRecycleProjectile(Projectile* pProjectile, const Ref<BattlefieldManager>& pField, BattleAssetManager* pPools,
                             const std::shared_ptr<CombatEventHandler::ProjectileTally>& pTally) {
  if (pProjectile == nullptr) return;
  engine::GameObject* object = pProjectile->gameObject();
  // The battlefield is read through its Ref at the end of the flight, not at launch, so a
  // projectile that outlives the battlefield is destroyed here. Such a projectile is not counted
  // as recycled.
  if (pField.Get() == nullptr || pPools == nullptr) {
    engine::Destroy(object);
    return;
  }
  // The object is switched off before it goes back, so it does not stay active in the pool. Its
  // name serves as the pool key, which works because SendProjectile renamed it to the projectile's
  // reference; renaming it in flight would send it to another pool.
  object->SetActive(false);
  pPools->ReturnResource(object->name(), object);
  ++pTally->recycled;
}

}  // namespace

// The director set on the handler wins over the global instance. The result can be null, so
// callers test it before use.
BattleReplayController* CombatEventHandler::Live() const {
  return director != nullptr ? director : BattleReplayController::Instance();
}

// Returns null for a missing director, missing game data, an empty reference or an unknown row;
// the attack paths take null as a sign to land without a projectile.
const data::ProjectileData* CombatEventHandler::ProjectileRow(const std::string& pReference) const {
  BattleReplayController* live = Live();
  if (live == nullptr || !live->GameData() || pReference.empty()) return nullptr;
  const auto battle = live->GameData()->Battle();
  return battle ? battle->GetProjectileFromReference(pReference) : nullptr;
}

// The fallback is a static empty package, so the returned reference stays valid even when nothing
// was found. Callers detect that case by its empty contents.
const data::DisplayPackageData& CombatEventHandler::GeneralPackage(const std::string& pName) const {
  static const data::DisplayPackageData none;
  // A log without a subtype names no package (a name that hashes to nothing).
  if (pName.empty()) return none;
  BattleReplayController* live = Live();
  const auto packages = live != nullptr && live->GameData() ? live->GameData()->DisplayPackages() : nullptr;
  return packages ? packages->GetFromName(pName) : none;
}

const data::FXLoadoutData* CombatEventHandler::FXLoadout(const std::string& pReference) const {
  BattleReplayController* live = Live();
  if (live == nullptr || !live->GameData() || pReference.empty()) return nullptr;
  const auto battle = live->GameData()->Battle();
  return battle ? battle->GetFXLoadout(pReference) : nullptr;
}

// The named sequence is tried first, and the fallback plays when the name is empty or the
// broadcast returns null. A null entity is accepted and does nothing, so callers can pass
// AsWorldEntity() straight in.
void CombatEventHandler::PlaySequenceOnTarget(WorldEntity* pEntity, const std::string& pSequence,
                                              const std::string& pFallback) {
  if (pEntity == nullptr) return;
  if (!pSequence.empty() && pEntity->BroadcastSequence(pSequence, true) != nullptr) return;
  pEntity->PlaySequence(pFallback, true);
}

// The sequence name comes from the first entry of the loadout's FX list; later entries are not
// looked at here. A null loadout, an empty list or an entry without a ui name leaves the name
// empty, which leads to the fallback.
void CombatEventHandler::PlaySequenceOnTarget(WorldEntity* pEntity, const data::FXLoadoutData* pLoadout,
                                              const std::string& pFallback) {
  std::string sequence;
  if (pLoadout != nullptr && pLoadout->FXList && !pLoadout->FXList->empty()) sequence = pLoadout->FXList->front().ui.value_or("");
  PlaySequenceOnTarget(pEntity, sequence, pFallback);
}

Projectile* CombatEventHandler::SendProjectile(const std::string& pReference, engine::Transform* pFrom,
                                               engine::Transform* pTo, const data::DisplayPackageData* pDisplay) {
  return SendProjectile(ProjectileRow(pReference), pFrom, pTo, pDisplay);
}

// Takes a projectile from the pool kept under the record's reference, aims it and starts it.
// Returns null when there is no record, pool manager, template or Projectile component, so callers
// must test the result before adding a hit callback.
Projectile* CombatEventHandler::SendProjectile(const data::ProjectileData* pRecord, engine::Transform* pFrom,
                                               engine::Transform* pTo, const data::DisplayPackageData* pDisplay) {
  if (pRecord == nullptr || assets == nullptr) return nullptr;
  const std::string reference = pRecord->Reference.value_or("");
  engine::GameObject* object = nullptr;
  // A failed request is taken to mean that the pool for this reference has not been filled: the
  // movement template is loaded into it and the request is made once more. A second failure gives
  // up instead of looping.
  if (!assets->TryRequestResource(reference, object)) {
    const std::string movement = pRecord->MovementTemplate.value_or("");
    engine::GameObject* stored = movement.empty() ? nullptr : engine::Resources::LoadTemplate(movement);
    if (stored == nullptr) return nullptr;
    assets->Load(reference, stored, PROJECTILE_POOL_GROWTH);
    if (!assets->TryRequestResource(reference, object)) return nullptr;
  }
  Projectile* projectile = object != nullptr ? object->GetComponent<Projectile>() : nullptr;
  // An object without a Projectile component still came out of the pool, so it is handed back
  // before giving up.
  if (projectile == nullptr) {
    if (object != nullptr) assets->ReturnResource(reference, object);
    return nullptr;
  }
  // HandleRecycleProjectile returns the object under its name, so the name must equal the key it
  // was requested with.
  object->SetName(reference);
  projectile->Setup(pFrom, pTo, pRecord, pDisplay);
  projectile->Play();
  ++tally->fired;
  BattleReplayController* live = Live();
  Ref<BattlefieldManager> field(live != nullptr ? live->Battlefield() : nullptr);
  // The callback holds the battlefield by Ref and the tally by shared pointer and does not capture
  // the handler. If there is no battlefield at launch, the Ref is empty and the projectile is
  // destroyed at the end of its flight instead of being pooled.
  projectile->SetRecycleCallback([field, pools = assets, counts = tally](Projectile* pDone) {
    HandleRecycleProjectile(pDone, field, pools, counts);
  });
  return projectile;
}

// A non-null result proves that pMercenary holds a value, which lets callers dereference the
// optional once they have the entity.
BattlefieldEntity* CombatEventHandler::EntityOf(const std::optional<SimMercenary>& pMercenary) const {
  BattleReplayController* live = director ? director : BattleReplayController::Instance();
  BattlefieldManager* field = live ? live->Battlefield() : nullptr;
  if (!field || !pMercenary) return nullptr;
  return field->GetEntityObject(pMercenary->uniqueId);
}

// Walks the nested optionals and returns an empty string as soon as one is missing. Callers treat
// empty as nothing to do. A non-empty result also proves that the log has a context, which
// AnnounceSkill relies on.
std::string CombatEventHandler::StatusOf(const CombatLog& pLog) {
  const auto& status = pLog.Context();
  if (!status || !status->effectData || !status->effectData->Reference) return {};
  return *status->effectData->Reference;
}

void ApplyEffectCombatEventHandler::Execute(const CombatLog& pLog, const std::optional<SimMercenary>&,
                                            const std::optional<SimMercenary>& pTarget) {
  const std::string status = StatusOf(pLog);
  if (status.empty()) return;
  // The status goes onto the log's target, whereas RemoveEffectCombatEventHandler clears it from
  // the log's source. Swapping the two roles would change the wrong fighter.
  if (BattlefieldEntity* entity = EntityOf(pTarget)) entity->AddStatus(status);
}

void RemoveEffectCombatEventHandler::Execute(const CombatLog& pLog, const std::optional<SimMercenary>& pSource,
                                             const std::optional<SimMercenary>&) {
  const std::string status = StatusOf(pLog);
  if (status.empty()) return;
  if (BattlefieldEntity* entity = EntityOf(pSource)) entity->ClearStatus(status);
}

void DeathCombatEventHandler::Execute(const CombatLog&, const std::optional<SimMercenary>& pSource,
                                      const std::optional<SimMercenary>&) {
  BattlefieldEntity* entity = EntityOf(pSource);
  if (entity == nullptr) return;
  // The entity handles its own death before the director's listeners hear of it, so a listener
  // such as the camera controller sees an entity whose OnDeath has already run.
  entity->OnDeath();
  BattleReplayController* live = director ? director : BattleReplayController::Instance();
  if (live != nullptr && live->OnEntityDeath) live->OnEntityDeath->Invoke(entity);
}

void SpawnedCombatEventHandler::Execute(const CombatLog& pLog, const std::optional<SimMercenary>&,
                                        const std::optional<SimMercenary>&) {
  BattleReplayController* live = director ? director : BattleReplayController::Instance();
  // Spawning needs an entity template on the battlefield; without one the log is skipped. The
  // battlefield gets the whole log, so the source and target arguments are not used.
  if (BattlefieldManager* field = live ? live->Battlefield() : nullptr; field && field->GetEntityTemplate()) {
    field->SpawnEntity(pLog);
  }
}

// Without a target entity nothing is shown. Without a source entity the attack goes straight to
// BasicAttack with no delay; with one, listeners are told first and the damage lands after the
// wait.
void AttackCombatEventHandler::Execute(const CombatLog& pLog, const std::optional<SimMercenary>& pSource,
                                       const std::optional<SimMercenary>& pTarget) {
  BattleReplayController* live = Live();
  if (live == nullptr) return;
  BattlefieldEntity* target = EntityOf(pTarget);
  if (target == nullptr) return;
  const Damage damage{pLog.Value(), pLog.SubType().value_or("")};
  const auto& gameData = live->GameData();
  BattlefieldEntity* source = EntityOf(pSource);
  if (source == nullptr) {
    const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
    // The attacker has no entity whose model context could be searched, so the projectile
    // reference is read from the display package of its mercenary id. A missing mercenary or
    // package table gives an empty reference, which BasicAttack handles as an attack without a
    // projectile.
    const std::string reference =
        pSource && packages ? packages->GetFromMercenaryId(pSource->mercenaryId).Get("ProjectileReference") : std::string();
    BasicAttack(damage, reference, target);
    return;
  }
  // The display dictionary is built only when someone listens. It copies the set values of the
  // unit's package and then writes the level, so a "level" entry in the package itself is
  // overwritten by the mercenary's level.
  if (live->OnCombatEvent && live->OnCombatEvent->InvocationCount() > 0) {
    auto display = std::make_shared<library::ValueDictionary>();
    const auto units = gameData ? gameData->Unit() : nullptr;
    const data::UnitData* unit = units ? units->GetUnitDataById(pSource->unit.unitId) : nullptr;
    if (unit != nullptr && unit->DisplayPackage) {
      for (const auto& [key, value] : unit->DisplayPackage->contents) {
        if (value) (*display)[std::string(key)] = library::Value(*value);
      }
    }
    (*display)["level"] = library::Value(static_cast<int32_t>(pSource->level));
    // The event is a local and its address is passed on, so a listener must not keep the pointer
    // after Invoke returns.
    const CombatActionEvent event{"AttackEvent", source, target, display};
    live->OnCombatEvent->Invoke(&event);
  }
  if (WorldEntity* world = source->AsWorldEntity()) world->BroadcastSequence("DamageInflicted", true);
  // Either fighter may be gone when the delay ends, so the lambda holds Refs and drops the attack
  // if one of them is empty. It also captures this, so the handler has to outlive the wait.
  const Ref<BattlefieldEntity> from(source);
  const Ref<BattlefieldEntity> to(target);
  live->StartCoroutine(library::FrameRoutines::DelayAfterTime(live->Settings().AttackEventDelay, [this, from, to, damage] {
    if (from.Get() != nullptr && to.Get() != nullptr) Land(damage, from.Get(), to.Get());
  }));
}

// Chooses how the damage arrives. No visual target means an instant attack without an impact
// point; no usable projectile row means an instant attack plus a hit in front of the target's
// vehicle; otherwise projectiles fly.
void AttackCombatEventHandler::Land(const Damage& pDamage, BattlefieldEntity* pSource, BattlefieldEntity* pTarget) {
  engine::GameObject* targetVehicle = pTarget->GetVisualTarget();
  if (targetVehicle == nullptr) {
    InstantAttack(pDamage, pSource, pTarget);
    return;
  }
  std::string reference;
  WorldEntity* world = pSource->AsWorldEntity();
  // The search fills in the reference from the source's model context. If there is no context, it
  // stays empty, ProjectileRow returns null and the attack becomes instant.
  if (UIModelContextBase* context = world != nullptr ? world->GetModelContext() : nullptr) {
    context->SearchWithKey("ProjectileReference", reference, true);
  }
  const data::ProjectileData* row = ProjectileRow(reference);
  if (row == nullptr || !row->MovementTemplate || row->MovementTemplate->empty()) {
    InstantAttack(pDamage, pSource, pTarget);
    // The hit carries neither a projectile row nor a projectile, since nothing flew; the impact
    // point is worked out from the vehicle's movement position and facing.
    pTarget->RegisterHit(InFrontOf(MovementPosition(targetVehicle), targetVehicle->transform()), std::nullopt, nullptr);
    return;
  }
  ProjectileAttack(pDamage, pSource, pTarget, *row, reference);
}

// The damage subtype picks the display package, and an empty subtype yields an empty one. With
// pTruncated the value is converted to a 64-bit integer before it is formatted; otherwise it is
// formatted in its own type.
WorldEntity::TextKickerData AttackCombatEventHandler::Kicker(const Damage& pDamage, bool pTruncated) const {
  WorldEntity::TextKickerData kicker;
  kicker.text = pTruncated ? GameText::GetAmountStringOf(library::SaturatingCast<int64_t>(pDamage.value))
                           : GameText::GetAmountStringOf(pDamage.value);
  kicker.display = GeneralPackage(pDamage.subType);
  return kicker;
}

// Stores the number on the target without showing it. The hit callback in ProjectileAttack
// releases it with PlayQueuedTextKicker, so that it appears at the impact.
void AttackCombatEventHandler::QueueKicker(BattlefieldEntity* pTarget, const Damage& pDamage, bool pTruncated) const {
  if (WorldEntity* world = pTarget->AsWorldEntity()) world->QueueTextKicker(Kicker(pDamage, pTruncated));
}

void AttackCombatEventHandler::ShowKicker(BattlefieldEntity* pTarget, const Damage& pDamage) const {
  if (WorldEntity* world = pTarget->AsWorldEntity()) world->PlayTextKicker(Kicker(pDamage, true));
}

// The damage is shown and registered within this call, while the shoot events play out over time
// in a coroutine. FinishAttack therefore runs without waiting for the last shot.
void AttackCombatEventHandler::InstantAttack(const Damage& pDamage, BattlefieldEntity* pSource, BattlefieldEntity* pTarget) {
  BattleReplayController* live = Live();
  if (live == nullptr) return;
  pSource->PrepareAttack(pTarget);
  const Ref<BattlefieldEntity> shooter(pSource);
  // The number of steps is fixed here, but the living vehicles are read again at each step. If
  // three were alive at the start and one is lost, the list has two entries, so index 2 fails the
  // range check and that shot is skipped.
  const int count = static_cast<int>(pSource->GetLivingVehicleInstances().size());
  live->StartCoroutine(library::FrameRoutines::Repeating(
      count, SHOT_INTERVAL,
      [shooter](int pIndex) {
        BattlefieldEntity* entity = shooter.Get();
        if (entity == nullptr) return;
        const auto& living = entity->GetLivingVehicleInstances();
        if (pIndex < static_cast<int>(living.size()) && living[pIndex] != nullptr) living[pIndex]->OnEvent("shoot");
      },
      [shooter] {
        BattlefieldEntity* entity = shooter.Get();
        if (BattlefieldVehicle* main = entity != nullptr ? entity->GetMainBattlefieldVehicle() : nullptr) main->OnEvent("shoot");
      }));
  if (WorldEntity* world = pSource->AsWorldEntity()) world->BroadcastSequence("DamageInflicted", true);
  // There is no projectile to wait for, so the number is played directly instead of being queued.
  ShowKicker(pTarget, pDamage);
  pTarget->RegisterAttacked();
  if (WorldEntity* world = pTarget->AsWorldEntity()) world->BroadcastSequence("DamageTaken", false);
  pSource->FinishAttack();
  // The bars are refreshed last, after the target has registered the attack.
  live->UpdateHealthBars();
}

// Fires one projectile per vehicle at intervals, but ties the damage to the main vehicle's shot
// alone. The number, the attack and the hit are thus registered once per attack, however many
// vehicles shoot.
void AttackCombatEventHandler::ProjectileAttack(const Damage& pDamage, BattlefieldEntity* pSource, BattlefieldEntity* pTarget,
                                                const data::ProjectileData& pRow, const std::string& pReference) {
  BattleReplayController* live = Live();
  if (live == nullptr) return;
  pSource->PrepareAttack(pTarget);
  const data::DisplayPackageData display = GeneralPackage(pReference);
  QueueKicker(pTarget, pDamage, false);
  // The living vehicles are captured once as Refs, so an index keeps meaning the same vehicle
  // throughout the volley, even if others die in the meantime. InstantAttack, by contrast, reads
  // the list again.
  std::vector<Ref<BattlefieldVehicle>> living;
  for (BattlefieldVehicle* vehicle : pSource->GetLivingVehicleInstances()) living.emplace_back(vehicle);
  const Ref<BattlefieldEntity> shooter(pSource);
  const Ref<BattlefieldEntity> victim(pTarget);
  const Ref<engine::GameObject> aim(pTarget->GetVisualTarget());
  // The row is copied because the coroutine and the hit callback run after the reference passed in
  // may have ended.
  const data::ProjectileData row = pRow;
  live->StartCoroutine(library::FrameRoutines::Repeating(
      static_cast<int>(living.size()), SHOT_INTERVAL,
      [this, living, aim, row, display](int pIndex) {
        // Index 0 does not fire here because the closing callback fires for the main vehicle. With
        // three living vehicles, indices 1 and 2 shoot first and the main vehicle's shot follows,
        // which makes three projectiles.
        if (pIndex < 1 || pIndex >= static_cast<int>(living.size())) return;
        BattlefieldVehicle* vehicle = living[pIndex].Get();
        // A vehicle or target lost during the volley cancels just this shot; the remaining steps
        // make their own checks.
        if (vehicle == nullptr || aim.Get() == nullptr) return;
        vehicle->OnEvent("shoot");
        SendProjectile(&row, vehicle->transform(), aim->transform(), &display);
      },
      [this, shooter, victim, aim, row, display] {
        BattlefieldEntity* source = shooter.Get();
        BattlefieldEntity* target = victim.Get();
        BattleReplayController* live = Live();
        if (source == nullptr || target == nullptr || aim.Get() == nullptr || live == nullptr) return;
        BattlefieldVehicle* main = source->GetMainBattlefieldVehicle();
        if (main == nullptr) return;
        main->OnEvent("shoot");
        // The target's damage sequence starts as the main vehicle fires, ahead of the impact,
        // while the number waits for the hit.
        if (WorldEntity* world = target->AsWorldEntity()) world->BroadcastSequence("DamageTaken", false);
        Projectile* projectile = SendProjectile(&row, main->transform(), aim->transform(), &display);
        if (projectile == nullptr) return;
        // The transforms of the deciding projectile and its target are published in the director's
        // model context. The other vehicles' projectiles are not.
        if (UIModelContextBase* context = live->ModelContext()) {
          context->SetValue(PROJECTILE_OBJECT_KEY, BattleReplayController::TransformValue(projectile->transform()));
          context->SetValue(PROJECTILE_TARGET_KEY, BattleReplayController::TransformValue(aim->transform()));
        }
        const Ref<BattleReplayController> stage(live);
        const Ref<Projectile> shot(projectile);
        // The director, the projectile and the victim must all still exist for the hit to count.
        // The shooter is optional: if it is gone, the damage is still registered and only
        // FinishAttack is left out.
        projectile->AddOnHitCallback(Projectile::HitCallback([stage, shot, shooter, victim, aim, row, counts = tally] {
          BattlefieldEntity* hit = victim.Get();
          if (stage.Get() == nullptr || shot.Get() == nullptr || hit == nullptr) return;
          if (WorldEntity* world = hit->AsWorldEntity()) world->PlayQueuedTextKicker();
          hit->RegisterAttacked();
          engine::Transform* marker = shot->GetDestinationTransform();
          // The impact is placed at the projectile's destination marker, or at the entity's own
          // position when there is none. If the aimed vehicle is gone, InFrontOf gets no facing
          // and adds no offset.
          const Vector3 at = marker != nullptr ? marker->position() : hit->transform()->position();
          hit->RegisterHit(InFrontOf(at, aim.Get() != nullptr ? aim->transform() : nullptr), row, shot.Get());
          if (BattlefieldEntity* source = shooter.Get()) source->FinishAttack();
          stage->UpdateHealthBars();
          ++counts->landed;
#if defined(VYK_DEBUG)
          Debug::Log("Battlefield", fmt::format("Battlefield: projectile {} from {} hit {} ({} fired, {} landed, {} recycled)",
                                                row.Reference.value_or(""),
                                                shooter.Get() != nullptr ? shooter->gameObject()->name() : std::string("?"),
                                                hit->gameObject()->name(), counts->fired, counts->landed, counts->recycled));
#endif
        }));
      }));
}

// Handles an attack whose source has no entity, so there is no PrepareAttack, FinishAttack or
// shoot event. A usable row sends one projectile whose hit registers the damage; otherwise the
// damage is shown and registered at once.
void AttackCombatEventHandler::BasicAttack(const Damage& pDamage, const std::string& pReference, BattlefieldEntity* pTarget) {
  BattleReplayController* live = Live();
  if (live == nullptr) return;
  WorldEntity* world = pTarget->AsWorldEntity();
  const data::ProjectileData* row = ProjectileRow(pReference);
  if (row == nullptr || !row->MovementTemplate || row->MovementTemplate->empty()) {
    ShowKicker(pTarget, pDamage);
    pTarget->RegisterAttacked();
    if (world != nullptr) world->BroadcastSequence("DamageTaken", false);
    live->UpdateHealthBars();
    // A row without a movement template still registers an impact, whereas a missing row registers
    // none. The offset follows the entity's own transform here, not the vehicle's.
    if (row != nullptr) {
      engine::GameObject* vehicle = pTarget->GetVisualTarget();
      pTarget->RegisterHit(InFrontOf(MovementPosition(vehicle), pTarget->transform()), std::nullopt, nullptr);
    }
    return;
  }
  if (world != nullptr) world->BroadcastSequence("DamageTaken", false);
  engine::GameObject* main = pTarget->GetMainVehicle();
  const data::DisplayPackageData display = GeneralPackage(pReference);
  // With no shooter on the field, the target's main vehicle serves as both start and end of the
  // flight.
  Projectile* projectile = main != nullptr ? SendProjectile(row, main->transform(), main->transform(), &display) : nullptr;
  // The number shows with the projectile's hit; without a projectile there is no hit to wait for.
  WorldEntity::TextKickerData kicker = Kicker(pDamage, true);
  if (projectile == nullptr) {
    if (world != nullptr) world->PlayTextKicker(kicker);
    return;
  }
  const Ref<BattleReplayController> stage(live);
  const Ref<Projectile> shot(projectile);
  const Ref<BattlefieldEntity> victim(pTarget);
  const Ref<engine::GameObject> aim(main);
  // The row and the finished number are copied into the callback, which does not use the handler.
  // The number is held here rather than queued on the target, as ProjectileAttack does.
  projectile->AddOnHitCallback(Projectile::HitCallback([stage, shot, victim, aim, record = *row, counts = tally, kicker] {
    BattlefieldEntity* hit = victim.Get();
    if (stage.Get() == nullptr || shot.Get() == nullptr || hit == nullptr) return;
    if (WorldEntity* display = hit->AsWorldEntity()) display->PlayTextKicker(kicker);
    hit->RegisterAttacked();
    engine::Transform* marker = shot->GetDestinationTransform();
    const Vector3 at = marker != nullptr ? marker->position() : hit->transform()->position();
    hit->RegisterHit(InFrontOf(at, aim.Get() != nullptr ? aim->transform() : nullptr), record, shot.Get());
    stage->UpdateHealthBars();
    ++counts->landed;
  }));
}

// The effect's reference doubles as the name of its display package, and without a filled package
// nothing is shown. Source and target may both be missing at this point; the test comes when the
// delay ends.
void ActionCombatEventHandler::Execute(const CombatLog& pLog, const std::optional<SimMercenary>& pSource,
                                       const std::optional<SimMercenary>& pTarget) {
  BattleReplayController* live = Live();
  if (live == nullptr) return;
  BattlefieldEntity* source = EntityOf(pSource);
  BattlefieldEntity* target = EntityOf(pTarget);
  const std::string effect = StatusOf(pLog);
  if (effect.empty()) return;
  const data::DisplayPackageData package = GeneralPackage(effect);
  if (package.contents.empty()) return;
  // AnnounceSkill depends on these tests: it uses the director, the event and the source entity
  // without checking them again.
  if (live->OnCombatEvent && live->OnCombatEvent->InvocationCount() > 0 && pLog.Event() && !pLog.Event()->empty() &&
      source != nullptr) {
    AnnounceSkill(pLog, *pSource, effect, source, target);
  }
  const Ref<BattlefieldEntity> from(source);
  const Ref<BattlefieldEntity> to(target);
  // The null test matters: when both entities are missing the pointers are equal, which would
  // otherwise count as a skill used on oneself.
  const bool onItself = source != nullptr && source == target;
  live->StartCoroutine(library::FrameRoutines::DelayAfterTime(
      live->Settings().AttackEventDelay, [this, from, to, onItself, log = pLog, package] {
        // The target may be gone by now; the source may be gone or may never have had an entity.
        BattlefieldEntity* victim = to.Get();
        // One surviving side is enough, because the source's effects can play without a target.
        // The self flag is dropped when the victim is gone.
        if (victim != nullptr || from.Get() != nullptr) Deliver(log, package, from.Get(), victim, onItself && victim != nullptr);
      }));
}

// The log names an effect, not a skill, so the skill is found by searching the mercenary's skills
// for one that lists this effect. The first match decides, and nothing is announced when none
// matches.
void ActionCombatEventHandler::AnnounceSkill(const CombatLog& pLog, const SimMercenary& pSource, const std::string& pEffect,
                                             BattlefieldEntity* pSourceEntity, BattlefieldEntity* pTargetEntity) {
  BattleReplayController* live = Live();
  const auto& gameData = live->GameData();
  const auto mercenaries = gameData ? gameData->Mercenaries() : nullptr;
  const auto skills = gameData ? gameData->Skills() : nullptr;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  const data::MercenaryData* row = mercenaries ? mercenaries->GetMercenaryFromId(pSource.mercenaryId) : nullptr;
  if (row == nullptr || !skills || !packages) return;
  for (const auto& entry : row->skillData) {
    const data::SkillData* skill = skills->GetSkillFromId(entry.SkillId);
    // A skill id without data is passed over, so it does not stop the search.
    if (skill == nullptr) continue;
    const std::vector<std::string> effects = skill->GetEffectNames();
    if (std::find(effects.begin(), effects.end(), pEffect) == effects.end()) continue;
    const data::DisplayPackageData& package = packages->GetFromSkillId(skill->Id);
    // A matching skill without display contents ends the search; later skills with the same effect
    // are not tried.
    if (package.contents.empty()) return;
    auto display = std::make_shared<library::ValueDictionary>();
    for (const auto& [key, value] : package.contents) {
      if (value) (*display)[std::string(key)] = library::Value(*value);
    }
    (*display)["level"] = library::Value(static_cast<int32_t>(pLog.Context()->level));
    // The level in the display is the one in the effect's context, unlike
    // AttackCombatEventHandler, which sends the mercenary's level.
    const CombatActionEvent event{"AttackEvent", pSourceEntity, pTargetEntity, display};
    live->OnCombatEvent->Invoke(&event);
    if (WorldEntity* world = pSourceEntity->AsWorldEntity()) world->BroadcastSequence("SkillTargeting", true);
    return;
  }
}

// Plays the source's effects, then brings the skill to the target in one of three ways: directly
// when the package names no projectile, by local projectiles alone for a self-cast or a missing
// anchor, or by a projectile between the portrait anchors that lands on its hit.
void ActionCombatEventHandler::Deliver(const CombatLog& pLog, const data::DisplayPackageData& pPackage,
                                       BattlefieldEntity* pSource, BattlefieldEntity* pTarget, bool pOnItself) {
  BattleReplayController* live = Live();
  if (live == nullptr) return;
  if (const data::FXLoadoutData* sourceFX = FXLoadout(pPackage.Get("SourceActionFXLoadReference"));
      sourceFX != nullptr && pSource != nullptr) {
    pSource->SendEventToAllVehicles(*sourceFX, true);
  }
  // The source's effects have already been sent by now, so they show even when the target vanished
  // during the delay.
  if (pTarget == nullptr) return;
  // The loadout is copied into an optional because it may be needed at the hit, long after this
  // call has returned.
  std::optional<data::FXLoadoutData> targetFX;
  if (const data::FXLoadoutData* loadout = FXLoadout(pPackage.Get("TargetActionFXLoadReference"))) targetFX = *loadout;
  const std::string reference = pPackage.Get("ProjectileReference");
  if (reference.empty()) {
    Land(pLog, pPackage, pTarget, targetFX, Carrier::Direct);
    return;
  }
  engine::Transform* from = pSource != nullptr ? pSource->GetPortraitAnchor() : nullptr;
  engine::Transform* to = pTarget->GetPortraitAnchor();
  // A skill on oneself has no distance to cross between two anchors, so it skips the first flight
  // and goes straight to the spread over the vehicles.
  if (pOnItself || from == nullptr || to == nullptr) {
    Land(pLog, pPackage, pTarget, targetFX, Carrier::LocalProjectiles);
    return;
  }
  const data::DisplayPackageData& display = GeneralPackage(reference);
  Projectile* projectile = SendProjectile(reference, from, to, &display);
  if (projectile == nullptr) return;
  const Ref<BattleReplayController> stage(live);
  const Ref<Projectile> shot(projectile);
  const Ref<BattlefieldEntity> victim(pTarget);
  // One projectile crosses between the fighters, and its hit starts the second stage, in which
  // Land sends one to each living vehicle. The callback calls back into this handler, so the
  // handler has to outlive the flight.
  projectile->AddOnHitCallback(Projectile::HitCallback([this, stage, shot, victim, log = pLog, package = pPackage, targetFX,
                                                        counts = tally] {
    if (stage.Get() == nullptr || shot.Get() == nullptr || victim.Get() == nullptr) return;
    ++counts->landed;
    Land(log, package, victim.Get(), targetFX, Carrier::LocalProjectiles);
  }));
}

// The target's sequence and the number come first and do not depend on a loadout; the vehicle
// effects need one. The carrier decides whether those effects play at once or on the arrival of
// local projectiles.
void ActionCombatEventHandler::Land(const CombatLog& pLog, const data::DisplayPackageData& pPackage,
                                    BattlefieldEntity* pTarget, const std::optional<data::FXLoadoutData>& pTargetFX,
                                    Carrier pCarrier) {
  PlaySequenceOnTarget(pTarget->AsWorldEntity(), pTargetFX ? &*pTargetFX : nullptr, "SkillTargeted");
  DoEffect(pLog, pTarget, pPackage);
  if (!pTargetFX) return;
  if (pCarrier == Carrier::Direct) {
    // The lambda captures the loadout by reference, so it must run before Land returns.
    pTarget->RunActionOnLivingVehicles([&pTargetFX](BattlefieldVehicle* pVehicle) { pVehicle->PlayFX(*pTargetFX, true); }, false);
    return;
  }
  // The local projectiles start at the target's own portrait anchor, so no vehicle effects play
  // without it.
  engine::Transform* anchor = pTarget->GetPortraitAnchor();
  if (anchor == nullptr) return;
  const data::ProjectileData* row = ProjectileRow(LOCAL_TARGET_PROJECTILE);
  if (row == nullptr) return;
  // The movement comes from the shared local projectile row, while the display package is the one
  // named by the skill's own projectile reference.
  const data::DisplayPackageData display = GeneralPackage(pPackage.Get("ProjectileReference"));
  const Ref<BattleReplayController> stage(Live());
  const data::FXLoadoutData loadout = *pTargetFX;
  pTarget->RunActionOnLivingVehicles(
      [&](BattlefieldVehicle* pVehicle) {
        Projectile* projectile = SendProjectile(row, anchor, pVehicle->transform(), &display);
        if (projectile == nullptr) return;
        const Ref<BattlefieldVehicle> struck(pVehicle);
        const Ref<Projectile> shot(projectile);
        // The vehicle's effect waits for its own projectile. Everything is captured by value or
        // Ref, because the hit comes after this lambda's references have ended.
        projectile->AddOnHitCallback(Projectile::HitCallback([stage, shot, struck, loadout, counts = tally] {
          if (stage.Get() == nullptr || shot.Get() == nullptr || struck.Get() == nullptr) return;
          ++counts->landed;
          struck->PlayFX(loadout, true);
        }));
      },
      true);
}

// Shows the amount of an effect and refreshes the health bars. It stops early when the amount
// converts to zero, or when the package has no KickerColor; in both cases the sequence and the bar
// refresh are skipped as well.
void ActionCombatEventHandler::DoEffect(const CombatLog& pLog, BattlefieldEntity* pTarget,
                                        const data::DisplayPackageData& pPackage) {
  const int64_t amount = library::SaturatingCast<int64_t>(pLog.Value());
  if (amount == 0) return;
  if (pPackage.Get("KickerColor").empty()) return;
  WorldEntity* world = pTarget->AsWorldEntity();
  if (world != nullptr) {
    WorldEntity::TextKickerData kicker;
    kicker.text = GameText::GetAmountStringOf(amount);
    // The number is styled by the skill's own package, unlike an attack's number, which takes the
    // package of its damage subtype.
    kicker.display = pPackage;
    world->PlayTextKicker(kicker);
  }
  // The package's UISequence is preferred, with "DamageTaken" as the fallback. A null world is
  // passed on deliberately, since PlaySequenceOnTarget ignores it.
  PlaySequenceOnTarget(world, pPackage.Get("UISequence"), "DamageTaken");
  if (BattleReplayController* live = Live()) live->UpdateHealthBars();
}

}  // namespace vyk::quillon
