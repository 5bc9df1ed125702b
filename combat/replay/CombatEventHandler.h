#pragma once
// CombatEventHandler: shows one kind of log event on the battlefield. The timeline picks, for
// every event, the registered handler whose Type, SubType and Event match it best. The six
// handlers of the replay serve one log type each (no subtype or event name). An effect's
// arrival adds its status (the effect's reference) to the target's entity, its expiry clears it
// on the source's entity, a spawn has the battlefield spawn the source's entity, a death ends the
// source's entity and tells the director's OnEntityDeath; the others show
// nothing beyond what the timeline records. A mercenary without an entity is skipped.
//
// Main thread only.

#include <optional>
#include <string>

#include "combat/report/CombatLog.h"

namespace vyk::quillon {

class BattleReplayController;
class BattlefieldEntity;

class CombatEventHandler {
 public:
  CombatEventHandler() = default;
  explicit CombatEventHandler(CombatLogType pType) : Type(pType) {}
  virtual ~CombatEventHandler() = default;

  std::optional<CombatLogType> Type;
  std::string SubType;
  std::string Event;

  virtual void Init(BattleReplayController* pDirector) { director = pDirector; }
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

  BattleReplayController* director = nullptr;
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
// A hit: the health bars follow the target's new troop count, and the director's OnCombatEvent
// listeners hear an "AttackEvent" from the source's entity to the target's with the display
// values of the source's unit and the source's "level".
class AttackCombatEventHandler : public CombatEventHandler {
 public:
  AttackCombatEventHandler() : CombatEventHandler(CombatLogType::Attack) {}
  void Execute(const CombatLog& pLog, const std::optional<SimMercenary>& pSource,
               const std::optional<SimMercenary>& pTarget) override;
};
// A skill's effect: shown only when the log's status names an effect whose display package (by
// the effect's reference) has entries. With OnCombatEvent listeners, an event name on the log and
// the source's entity, the listeners hear an "AttackEvent" from the source's entity to the
// target's with the display values of the source's first skill (in its mercenary row's order)
// whose effect list holds that effect, plus the status's "level"; a source without such a skill,
// or whose skill package is empty, raises nothing.
class ActionCombatEventHandler : public CombatEventHandler {
 public:
  ActionCombatEventHandler() : CombatEventHandler(CombatLogType::Action) {}
  void Execute(const CombatLog& pLog, const std::optional<SimMercenary>& pSource,
               const std::optional<SimMercenary>& pTarget) override;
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
