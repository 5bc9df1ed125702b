#include "logic/simulation/SimParty.h"

#include <algorithm>
#include <memory>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/core/MercenariesGameData.h"
#include "logic/probability/ProbabilityTreeExecutor.h"

namespace vyk::quillon {

SimParty::SimParty(const data::MercenaryPartyData& pParty, int32_t pLevel, const IGameData& pGameData,
                   ProbabilityTreeExecutor& pExecutor, ILevelConditionEvaluator* pConditionEvaluator)
    : partyName(pParty.PartyName.value_or("")), level(pLevel) {
  const auto mercenaries = pGameData.Mercenaries();
  const auto variables = pGameData.GameVariables();
  if (!mercenaries || !variables) {
    throw SimPartyError("SimParty [" + partyName + "]: the mercenary table or the game variables are not loaded");
  }
  std::shared_ptr<ILevelConditionEvaluator> heldConditions;
  if (pConditionEvaluator == nullptr) {
    if (auto* container = library::GameContainer::Container()) {
      heldConditions = container->TryResolve<ILevelConditionEvaluator>();
    }
    pConditionEvaluator = heldConditions.get();
  }
  const int32_t contentMaximum = std::max(1, variables->GetContentMaximumLevel());
  for (const auto& line : pParty.members) {
    for (int32_t i = 0; i < line.Count; ++i) {
      const std::string tree = line.MercenaryTree.value_or("");
      const auto drawn = pExecutor.Generate(tree);
      if (drawn.empty()) {
        throw SimPartyError("SimParty [" + partyName + "]: the mercenary tree [" + tree + "] drew nothing");
      }
      const std::string reference = drawn.front().Reference.value_or("");
      const data::MercenaryData* definition =
          reference.empty() ? nullptr : mercenaries->GetMercenaryFromId(CSVToJSONUtil::GetStringHash(reference));
      if (definition == nullptr) {
        throw SimPartyError("SimParty [" + partyName + "]: the mercenary tree [" + tree + "] drew [" + reference +
                            "], which names no mercenary of " + MercenariesGameData::TABLE_NAME);
      }
      const int32_t mercenaryLevel =
          std::clamp(pLevel + line.MercenaryLevelModifier, 1, std::max(1, mercenaries->GetMaxLevelFromMerc(*definition)));
      SimMercenary mercenary(*definition, mercenaryLevel, line.TroopTier, line.SkillLevelModifier, pGameData,
                             pConditionEvaluator);
      const int32_t gearLevel = std::clamp(pLevel + line.GearLevelModifier, 1, contentMaximum);
      for (const auto& gear : pExecutor.Generate(line.GearTree.value_or(""))) {
        if (gear.Type.value_or("") != GEAR_TYPE) continue;
        mercenary.Equip(SimMercenaryGear{CSVToJSONUtil::GetStringHash(gear.Reference.value_or("")), gearLevel, 0},
                        pGameData);
      }
      armyGroups[line.ArmyGroup].push_back(std::move(mercenary));
    }
  }
}

SimParty::SimParty(const SimPartySaveData& pSave, const IGameData& pGameData) : partyName(pSave.name) {
  for (const auto& [group, saved] : pSave.savedMercenariesByArmyGroup) {
    std::vector<SimMercenary>& members = armyGroups[group];
    for (const SimMercenarySaveData& mercenary : saved) members.emplace_back(mercenary, pGameData);
  }
}

SimPartySaveData SimParty::GetSaveData() const {
  SimPartySaveData save;
  save.name = partyName;
  for (const auto& [group, members] : armyGroups) {
    std::vector<SimMercenarySaveData>& saved = save.savedMercenariesByArmyGroup[group];
    for (const SimMercenary& mercenary : members) saved.push_back(mercenary.GetSaveData());
  }
  return save;
}

std::vector<SimMercenary> SimParty::Mercenaries() const {
  std::vector<SimMercenary> all;
  for (const auto& [group, members] : armyGroups) all.insert(all.end(), members.begin(), members.end());
  return all;
}

}  // namespace vyk::quillon
