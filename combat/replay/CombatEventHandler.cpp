#include "combat/replay/CombatEventHandler.h"

#include <algorithm>

#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/replay/BattleReplayController.h"
#include "app/services/IGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SkillGameData.h"
#include "data/core/UnitGameData.h"

namespace vyk::quillon {

BattlefieldEntity* CombatEventHandler::EntityOf(const std::optional<SimMercenary>& pMercenary) const {
  BattleReplayController* live = director ? director : BattleReplayController::Instance();
  BattlefieldManager* field = live ? live->Battlefield() : nullptr;
  if (!field || !pMercenary) return nullptr;
  return field->GetEntityObject(pMercenary->uniqueId);
}

std::string CombatEventHandler::StatusOf(const CombatLog& pLog) {
  const auto& status = pLog.Context();
  if (!status || !status->effectData || !status->effectData->Reference) return {};
  return *status->effectData->Reference;
}

void ApplyEffectCombatEventHandler::Execute(const CombatLog& pLog, const std::optional<SimMercenary>&,
                                            const std::optional<SimMercenary>& pTarget) {
  const std::string status = StatusOf(pLog);
  if (status.empty()) return;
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
  entity->OnDeath();
  BattleReplayController* live = director ? director : BattleReplayController::Instance();
  if (live != nullptr && live->OnEntityDeath) live->OnEntityDeath->Invoke(entity);
}

void SpawnedCombatEventHandler::Execute(const CombatLog& pLog, const std::optional<SimMercenary>&,
                                        const std::optional<SimMercenary>&) {
  BattleReplayController* live = director ? director : BattleReplayController::Instance();
  if (BattlefieldManager* field = live ? live->Battlefield() : nullptr; field && field->GetEntityTemplate()) {
    field->SpawnEntity(pLog);
  }
}

void AttackCombatEventHandler::Execute(const CombatLog& /*pLog*/, const std::optional<SimMercenary>& pSource,
                                       const std::optional<SimMercenary>& pTarget) {
  if (director == nullptr) return;
  director->UpdateHealthBars();
  if (!director->OnCombatEvent || director->OnCombatEvent->InvocationCount() == 0 || !pSource) return;
  auto display = std::make_shared<library::ValueDictionary>();
  if (const auto& gameData = director->GameData()) {
    const auto units = gameData->Unit();
    const data::UnitData* unit = units ? units->GetUnitDataById(pSource->unit.unitId) : nullptr;
    if (unit != nullptr && unit->DisplayPackage) {
      for (const auto& [key, value] : unit->DisplayPackage->contents) {
        if (value) (*display)[std::string(key)] = library::Value(*value);
      }
    }
  }
  (*display)["level"] = library::Value(static_cast<int32_t>(pSource->level));
  const CombatActionEvent event{"AttackEvent", EntityOf(pSource), EntityOf(pTarget), display};
  director->OnCombatEvent->Invoke(&event);
}

void ActionCombatEventHandler::Execute(const CombatLog& pLog, const std::optional<SimMercenary>& pSource,
                                       const std::optional<SimMercenary>& pTarget) {
  BattleReplayController* live = director ? director : BattleReplayController::Instance();
  if (live == nullptr) return;
  const std::string effect = StatusOf(pLog);
  const auto& gameData = live->GameData();
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (effect.empty() || !packages || packages->GetFromName(effect).contents.empty()) return;
  BattlefieldEntity* source = EntityOf(pSource);
  if (!live->OnCombatEvent || live->OnCombatEvent->InvocationCount() == 0 || !pLog.Event() || pLog.Event()->empty() ||
      source == nullptr) {
    return;
  }
  const auto mercenaries = gameData->Mercenaries();
  const auto skills = gameData->Skills();
  const data::MercenaryData* row = mercenaries ? mercenaries->GetMercenaryFromId(pSource->mercenaryId) : nullptr;
  if (row == nullptr || !skills) return;
  for (const auto& entry : row->skillData) {
    const data::SkillData* skill = skills->GetSkillFromId(entry.SkillId);
    if (skill == nullptr) continue;
    const std::vector<std::string> effects = skill->GetEffectNames();
    if (std::find(effects.begin(), effects.end(), effect) == effects.end()) continue;
    const data::DisplayPackageData& package = packages->GetFromSkillId(skill->Id);
    if (package.contents.empty()) return;
    auto display = std::make_shared<library::ValueDictionary>();
    for (const auto& [key, value] : package.contents) {
      if (value) (*display)[std::string(key)] = library::Value(*value);
    }
    (*display)["level"] = library::Value(static_cast<int32_t>(pLog.Context()->level));
    const CombatActionEvent event{"AttackEvent", source, EntityOf(pTarget), display};
    live->OnCombatEvent->Invoke(&event);
    return;
  }
}

}  // namespace vyk::quillon
