#include "combat/missions/MarchlessSim.h"

#include <algorithm>

#include "app/services/IGameData.h"
#include "records/StringUtil.h"
#include "data/core/GameVariablesGameData.h"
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
    challenges.push_back(SimChallenge{challenge.name, challenge.level, Restored(challenge.rewards), {}});
  }
  costs = Restored(pSave.costs);
  for (size_t i = 0; i < row->playerTroops.size(); ++i) {
    if (i < pSave.playerTroopNumbers.size()) {
      playerTroops.emplace_back(row->playerTroops[i], pSave.playerTroopNumbers[i]);
    } else {
      playerTroops.emplace_back(row->playerTroops[i], level, pGameData);
    }
  }
}

MarchlessSim::Mission::Mission(const data::MarchlessMission& pRow, int32_t pLevel)
    : reference(pRow.Reference.value_or("")), id(StringUtil::GetStringHash(reference)) {
  level = pLevel;
}

MarchlessSim::PlayerTroop::PlayerTroop(std::optional<data::MarchlessTroopConfiguration> pData, int32_t pLevel,
                                       const IGameData& pGameData)
    : data(std::move(pData)) {
  auto mercenaries = pGameData.Mercenaries();
  const int32_t troopLevel = std::clamp(pLevel, 1, MAX_TROOP_LEVEL);
  const data::MercenaryLevelData* levelRow =
      mercenaries && data ? mercenaries->GetLevelDataFromProgessionId(data->MercenaryProgressionId, troopLevel) : nullptr;
  number = levelRow ? levelRow->troopLimit : 0;
}

std::vector<int64_t> MarchlessSim::Mission::TroopNumbers() const {
  std::vector<int64_t> numbers;
  for (const PlayerTroop& troop : playerTroops) numbers.push_back(troop.number);
  return numbers;
}

int64_t MarchlessSim::Mission::ExpForNextLevel(const IGameData& /*pGameData*/) const { return 0; }

bool MarchlessSim::Mission::CanLevel(const IGameData& pGameData) const {
  auto variables = pGameData.GameVariables();
  return variables && level < variables->GetContentMaximumLevel();
}

MarchlessSim::MissionSaveData MarchlessSim::Mission::GetSaveData() const {
  MissionSaveData save;
  save.id = id;
  save.level = level;
  for (const SimChallenge& challenge : challenges) {
    save.challenges.push_back(SimChallengeSaveData{challenge.reference, challenge.level, Stored(challenge.rewards)});
  }
  save.costs = Stored(costs);
  save.playerTroopNumbers = TroopNumbers();
  save.enemyParty = enemyParty;
  return save;
}

BountyMissionRecord MarchlessSim::Mission::ToScriptRecord(const IGameData& pGameData) const {
  BountyMissionRecord record;
  record.reference = reference;
  record.level = level;
  record.seed = seed;
  record.generatorId = generatorId;
  const auto table = pGameData.Marchless();
  for (const SimChallenge& challenge : challenges) {
    BountyChallengeRecord out;
    const data::MarchlessChallenge* definition = table ? table->GetChallenge(challenge.reference) : nullptr;
    if (definition != nullptr) out.rewardTree = definition->RewardTree.value_or(std::string());
    for (const auto& objective : challenge.objectives) {
      if (!objective) continue;
      out.objectives.push_back({objective->ObjectiveType(), objective->DataReference(), objective->ScaledTarget(),
                                objective->Condition()});
    }
    record.challenges.push_back(std::move(out));
  }
  return record;
}

bool MarchlessSim::SimChallenge::ObjectivesComplete() const {
  for (const auto& objective : objectives) {
    if (objective && objective->CurrentProgress() < objective->ScaledTarget()) return false;
  }
  return true;
}

std::vector<std::string> MarchlessSim::SimChallenge::GetObjectiveDescriptions() const {
  std::vector<std::string> descriptions;
  descriptions.reserve(objectives.size());
  for (const auto& objective : objectives) descriptions.push_back(objective ? objective->GetLocalizedDescription() : std::string());
  return descriptions;
}

}  // namespace vyk::quillon
