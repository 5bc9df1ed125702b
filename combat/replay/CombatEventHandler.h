#pragma once
// CombatEventHandler: shows one kind of log event on the battlefield. The timeline picks, for
// every event, the registered handler whose Type, SubType and Event match it best. The six
// handlers of the replay serve one log type each (no subtype or event name). An effect's
// arrival adds its status (the effect's reference) to the target's entity, its expiry clears it
// on the source's entity, a spawn has the battlefield spawn the source's entity, a death ends the
// source's entity and tells the director's OnEntityDeath; the others show
// nothing beyond what the timeline records. A mercenary without an entity is skipped.
//
// Projectiles: SendProjectile takes a projectile of the row's reference from the battle asset
// pools (a pool short of one grows by PROJECTILE_POOL_GROWTH copies of the row's movement
// template), sets it up between two transforms, plays it and has it come back to its pool at the
// end of its flight (destroyed instead once the battlefield is gone). No row, no template or no
// pool sends nothing. The developer build logs every main shot's hit with the tally of the
// projectiles fired, landed and recycled.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "combat/replay/WorldEntity.h"
#include "combat/report/CombatLog.h"
#include "records/BattleGameDataStorage.h"
#include "records/DisplayPackageData.h"

namespace vyk::engine {
class Transform;
}

namespace vyk::quillon {

class BattleReplayController;
class BattlefieldEntity;
class BattleAssetManager;
class Projectile;
class WorldEntity;

class CombatEventHandler {
 public:
  CombatEventHandler() = default;
  explicit CombatEventHandler(CombatLogType pType) : Type(pType) {}
  virtual ~CombatEventHandler() = default;

  std::optional<CombatLogType> Type;
  std::string SubType;
  std::string Event;

  static constexpr int32_t PROJECTILE_POOL_GROWTH = 4;
  // Projectiles of all handlers since the start of the program (the developer log's tally).
  struct ProjectileTally {
    int64_t fired = 0;
    int64_t landed = 0;
    int64_t recycled = 0;
  };
  static const ProjectileTally& Tally() { return *tally; }

  virtual void Init(BattleReplayController* pDirector) { director = pDirector; }
  // The pools projectiles come from (none: no projectile flies).
  void SetAssets(BattleAssetManager* pAssets) { assets = pAssets; }

  Projectile* SendProjectile(const std::string& pReference, engine::Transform* pFrom, engine::Transform* pTo,
                             const data::DisplayPackageData* pDisplay);
  Projectile* SendProjectile(const data::ProjectileData* pRecord, engine::Transform* pFrom, engine::Transform* pTo,
                             const data::DisplayPackageData* pDisplay);
  virtual void Execute(const CombatLog& pLog, const std::optional<SimMercenary>& pSource,
                       const std::optional<SimMercenary>& pTarget) {
    (void)pLog;
    (void)pSource;
    (void)pTarget;
  }

 protected:
  // The battlefield entity of a mercenary (none without a director, battlefield or entity).
  BattlefieldEntity* EntityOf(const std::optional<SimMercenary>& pMercenary) const;
  // The status a log's effect names (empty when the log carries none).
  static std::string StatusOf(const CombatLog& pLog);
  // The live director (the one given at Init, else the scene's).
  BattleReplayController* Live() const;
  // The projectile row of a reference in the director's battle data (none when absent).
  const data::ProjectileData* ProjectileRow(const std::string& pReference) const;
  // The general display package of a name (an empty one without game data).
  const data::DisplayPackageData& GeneralPackage(const std::string& pName) const;
  // The FX loadout of a reference in the director's battle data (none when absent or empty).
  const data::FXLoadoutData* FXLoadout(const std::string& pReference) const;
  // A named sequence on a world entity, told to its sequence listeners first; an empty name or
  // one the entity has no sequence of plays the fallback instead. Both skip the current sequence.
  static void PlaySequenceOnTarget(WorldEntity* pEntity, const std::string& pSequence, const std::string& pFallback);
  // The same with the sequence the loadout's first effect names for the interface ("ui").
  static void PlaySequenceOnTarget(WorldEntity* pEntity, const data::FXLoadoutData* pLoadout, const std::string& pFallback);

  BattleReplayController* director = nullptr;
  BattleAssetManager* assets = nullptr;
  static inline std::shared_ptr<ProjectileTally> tally = std::make_shared<ProjectileTally>();
};

class ApplyEffectCombatEventHandler : public CombatEventHandler {
 public:
  ApplyEffectCombatEventHandler() : CombatEventHandler(CombatLogType::EffectAdded) {}
  void Execute(const CombatLog& pLog, const std::optional<SimMercenary>& pSource,
               const std::optional<SimMercenary>& pTarget) override;
};
class RemoveEffectCombatEventHandler : public CombatEventHandler {
 public:
  RemoveEffectCombatEventHandler() : CombatEventHandler(CombatLogType::EffectExpired) {}
  void Execute(const CombatLog& pLog, const std::optional<SimMercenary>& pSource,
               const std::optional<SimMercenary>& pTarget) override;
};
// An attack on a target that has an entity. The director's OnCombatEvent listeners hear an
// "AttackEvent" from the source's entity to the target's with the display values of the source's
// unit and the source's "level"; the source plays "DamageInflicted"; AttackEventDelay seconds
// (scaled) later the attack lands:
//   - a ranged source (its entity's display names a "ProjectileReference" whose row has a
//     movement template) fires: its living vehicles after the first shoot 0.2 s apart, each with a
//     projectile and no hit, then the main vehicle shoots the projectile that hits; the scene
//     context gets "ProjectileObject" and "ProjectileTargetObject". At the hit the target shows
//     its damage number, is attacked, registers the hit at the projectile's marker with the row,
//     and the health bars follow;
//   - any other source hits at once (instant attack, a hit point in front of the target vehicle
//     without a projectile when the source names no usable projectile);
//   - a source without an entity: the basic attack (the target shows the damage, a projectile of
//     the mercenary's "ProjectileReference" flying onto the target itself when the row has a
//     movement template).
// A damage number shows when its hit lands: at once for an instant or a basic attack without a
// flying projectile, when the projectile lands otherwise (a projectile that cannot be had shows
// a basic attack's number at once); none is left waiting on the target.
class AttackCombatEventHandler : public CombatEventHandler {
 public:
  static constexpr float SHOT_INTERVAL = 0.2f;
  static constexpr float HIT_POINT_OFFSET = 0.1f;
  static constexpr const char* PROJECTILE_OBJECT_KEY = "ProjectileObject";
  static constexpr const char* PROJECTILE_TARGET_KEY = "ProjectileTargetObject";

  AttackCombatEventHandler() : CombatEventHandler(CombatLogType::Attack) {}
  void Execute(const CombatLog& pLog, const std::optional<SimMercenary>& pSource,
               const std::optional<SimMercenary>& pTarget) override;

 private:
  // What the delayed steps keep of the log: the amount and the subtype naming the damage look.
  struct Damage {
    double value = 0;
    std::string subType;
  };
  void Land(const Damage& pDamage, BattlefieldEntity* pSource, BattlefieldEntity* pTarget);
  void InstantAttack(const Damage& pDamage, BattlefieldEntity* pSource, BattlefieldEntity* pTarget);
  void ProjectileAttack(const Damage& pDamage, BattlefieldEntity* pSource, BattlefieldEntity* pTarget,
                        const data::ProjectileData& pRow, const std::string& pReference);
  void BasicAttack(const Damage& pDamage, const std::string& pReference, BattlefieldEntity* pTarget);
  // The damage number of an attack (the amount text of the value, truncated toward zero when
  // asked, styled by the display package its subtype names).
  WorldEntity::TextKickerData Kicker(const Damage& pDamage, bool pTruncated) const;
  // Waits on the target until the projectile carrying the attack lands.
  void QueueKicker(BattlefieldEntity* pTarget, const Damage& pDamage, bool pTruncated) const;
  // Shown on the target at once: the attack lands now.
  void ShowKicker(BattlefieldEntity* pTarget, const Damage& pDamage) const;
};
// A skill's effect: shown only when the log's status names an effect whose display package (by
// the effect's reference) has entries.
//   - With OnCombatEvent listeners, an event name on the log and the source's entity, the
//     listeners hear an "AttackEvent" from the source's entity to the target's with the display
//     values of the source's first skill (in its mercenary row's order) whose effect list holds
//     that effect, plus the status's "level", and the source plays "SkillTargeting"; a source
//     without such a skill, or whose skill package is empty, raises and plays nothing.
//   - Whoever listens, AttackEventDelay seconds (scaled) later the effect is delivered: the
//     source's living vehicles after the main one play the package's "SourceActionFXLoadReference"
//     loadout; then the effect lands on the target (the target plays the first sequence of the
//     "TargetActionFXLoadReference" loadout, else "SkillTargeted", and shows the damage number).
//     Without a "ProjectileReference" it lands at once and the target's living vehicles after the
//     main one play the target loadout. With one, on the source itself it lands at once; on
//     another target it lands when a projectile of that reference flown from the source's
//     portrait anchor to the target's hits. Either way LOCAL_TARGET_PROJECTILE projectiles then
//     carry the target loadout from the target's portrait anchor to each of its living vehicles,
//     the main one included, which play it when they are hit. A source without an entity or a
//     portrait anchor sends no projectile: its effect lands at once in the same way.
//   - The damage number (DoEffect): the log's value truncated toward zero, none for 0 or for a
//     package without "KickerColor"; it shows on the target at once with the effect's package, the
//     target plays the package's "UISequence" (else "DamageTaken") and the health bars follow.
//   - A target or a projectile gone before the effect lands receives nothing; a projectile that
//     cannot be had leaves the effect undelivered.
class ActionCombatEventHandler : public CombatEventHandler {
 public:
  static constexpr const char* LOCAL_TARGET_PROJECTILE = "localTargetSkill";

  ActionCombatEventHandler() : CombatEventHandler(CombatLogType::Action) {}
  void Execute(const CombatLog& pLog, const std::optional<SimMercenary>& pSource,
               const std::optional<SimMercenary>& pTarget) override;

 private:
  // How the target loadout reaches the target's vehicles once the effect lands.
  enum class Carrier { Direct, LocalProjectiles };
  void AnnounceSkill(const CombatLog& pLog, const SimMercenary& pSource, const std::string& pEffect,
                     BattlefieldEntity* pSourceEntity, BattlefieldEntity* pTargetEntity);
  void Deliver(const CombatLog& pLog, const data::DisplayPackageData& pPackage, BattlefieldEntity* pSource,
               BattlefieldEntity* pTarget, bool pOnItself);
  void Land(const CombatLog& pLog, const data::DisplayPackageData& pPackage, BattlefieldEntity* pTarget,
            const std::optional<data::FXLoadoutData>& pTargetFX, Carrier pCarrier);
  void DoEffect(const CombatLog& pLog, BattlefieldEntity* pTarget, const data::DisplayPackageData& pPackage);
};
class SpawnedCombatEventHandler : public CombatEventHandler {
 public:
  SpawnedCombatEventHandler() : CombatEventHandler(CombatLogType::Spawned) {}
  void Execute(const CombatLog& pLog, const std::optional<SimMercenary>& pSource,
               const std::optional<SimMercenary>& pTarget) override;
};
// A fighter falls: its entity's death, then the director's OnEntityDeath with it.
class DeathCombatEventHandler : public CombatEventHandler {
 public:
  DeathCombatEventHandler() : CombatEventHandler(CombatLogType::Death) {}
  void Execute(const CombatLog& pLog, const std::optional<SimMercenary>& pSource,
               const std::optional<SimMercenary>& pTarget) override;
};

}  // namespace vyk::quillon
