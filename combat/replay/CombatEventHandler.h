#pragma once
// CombatEventHandler: shows one kind of log event on the battlefield. The timeline picks, for
// every event, the registered handler whose Type, SubType and Event match it best. The six
// handlers of the replay serve one log type each (no subtype or event name) and show nothing
// beyond what the timeline records.
//
// Main thread only.

#include <optional>
#include <string>

#include "combat/report/CombatLog.h"

namespace vyk::quillon {

class BattleReplayController;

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
  BattleReplayController* director = nullptr;
};

class ApplyEffectCombatEventHandler : public CombatEventHandler {
 public:
  ApplyEffectCombatEventHandler() : CombatEventHandler(CombatLogType::EffectAdded) {}
};
class RemoveEffectCombatEventHandler : public CombatEventHandler {
 public:
  RemoveEffectCombatEventHandler() : CombatEventHandler(CombatLogType::EffectExpired) {}
};
class AttackCombatEventHandler : public CombatEventHandler {
 public:
  AttackCombatEventHandler() : CombatEventHandler(CombatLogType::Attack) {}
};
class ActionCombatEventHandler : public CombatEventHandler {
 public:
  ActionCombatEventHandler() : CombatEventHandler(CombatLogType::Action) {}
};
class SpawnedCombatEventHandler : public CombatEventHandler {
 public:
  SpawnedCombatEventHandler() : CombatEventHandler(CombatLogType::Spawned) {}
};
class DeathCombatEventHandler : public CombatEventHandler {
 public:
  DeathCombatEventHandler() : CombatEventHandler(CombatLogType::Death) {}
};

}  // namespace vyk::quillon
