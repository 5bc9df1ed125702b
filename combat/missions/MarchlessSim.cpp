#include "combat/missions/MarchlessSim.h"

#include <algorithm>

#include "app/services/IGameData.h"
#include "data/StringUtil.h"
#include "data/core/MarchlessPvEGameData.h"
#include "data/core/MercenariesGameData.h"

namespace vyk::quillon {
namespace {

std::vector<SimObtainableSaveData> Stored(const std::vector<data::Obtainable>& pObtainables) {
  std::vector<SimObtainableSaveData> stored;
  for (const data::Obtainable& entry : pObtainables) stored.push_back({entry.Type, entry.SubType, entry.Amount});
  return stored;
}

std::vector<data::Obtainable> Restored(const std::vector<SimObtainableSaveData>& pStored) {
  std::vector<data::Obtainable> obtainables;
  for (const SimObtainableSaveData& entry : pStored) obtainables.push_back(data::Obtainable{entry.type, entry.subType, entry.amount});
  return obtainables;
}

}  // namespace

MarchlessSim::Mission::Mission(const MissionSaveData& pSave, const IGameData& pGameData) {
  auto missions = pGameData.Marchless();
  const data::MarchlessMission* row = missions ? missions->GetMission(pSave.id) : nullptr;
  if (!row) throw SimventoryError("A stored mission names the unknown mission " + std::to_string(pSave.id) + ".");
  reference = row->Reference.value_or("");
  id = StringUtil::GetStringHash(reference);
  level = pSave.level;
  enemyParty = pSave.enemyParty;
  for (const SimChallengeSaveData& challenge : pSave.challenges) {
    challenges.push_back(SimChallenge{challenge.name, challenge.level, Restored(challenge.rewards)});
  }
  costs = Restored(pSave.costs);
  auto mercenaries = pGameData.Mercenaries();
  for (size_t i = 0; i < row->playerTroops.size(); ++i) {
    if (i < pSave.playerTroopNumbers.size()) {
      playerTroops.push_back(pSave.playerTroopNumbers[i]);
      continue;
    }
    const auto& configuration = row->playerTroops[i];
    const int32_t troopLevel = std::clamp(level, 1, MAX_TROOP_LEVEL);
    const data::MercenaryLevelData* levelRow =
        mercenaries && configuration ? mercenaries->GetLevelDataFromProgessionId(configuration->MercenaryProgressionId, troopLevel)
                                     : nullptr;
    playerTroops.push_back(levelRow ? levelRow->troopLimit : 0);
  }
}

MarchlessSim::MissionSaveData MarchlessSim::Mission::GetSaveData() const {
  MissionSaveData save;
  save.id = id;
  save.level = level;
  for (const SimChallenge& challenge : challenges) {
    save.challenges.push_back(SimChallengeSaveData{challenge.reference, challenge.level, Stored(challenge.rewards)});
  }
  save.costs = Stored(costs);
  save.playerTroopNumbers = playerTroops;
  save.enemyParty = enemyParty;
  return save;
}

}  // namespace vyk::quillon
