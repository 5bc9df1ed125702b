/*
 * Turns the decoded commander file into answers about levels and appearances. Level questions walk
 * the level rows each time, while appearance questions go through an id index built once in the
 * constructor. The index points into the stored rows, so these must stay in place as long as it is
 * used.
 */
#include "data/core/CommanderGameData.h"

#include <algorithm>

#include "data/core/TableFile.h"

namespace vyk::quillon {

CommanderGameData::CommanderGameData(data::CommanderGameDataStorage pStorage) : storage(std::move(pStorage)) {
  if (!storage.commanderAppearanceData) return;
  for (const auto& appearance : *storage.commanderAppearanceData) {
    // The check has to come before the assignment below, which would let the later row silently
    // replace the earlier one.
    if (appearanceDictionary.find(appearance.ID) != appearanceDictionary.end()) {
      throw CommanderDataError("CommanderData.bytes: the appearance id " + std::to_string(appearance.ID) +
                               " is used twice");
    }
    appearanceDictionary[appearance.ID] = &appearance;
  }
}

std::shared_ptr<const CommanderGameData> CommanderGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const CommanderGameData>(DecodeTableFile<data::CommanderGameDataStorage>(pBinaryData));
}

const std::vector<data::CommanderData>& CommanderGameData::Levels() const { return OrEmpty(storage.commanderData); }

int32_t CommanderGameData::GetLevelFromExpValue(int32_t pExpValue) const {
  int32_t level = 1;
  for (const auto& row : Levels()) {
    // Rows with TotalXP 0, 100 and 250 for levels 1, 2 and 3 give level 2 at 180 experience;
    // taking the maximum is what makes the row order irrelevant.
    if (row.TotalXP <= pExpValue) level = std::max(level, row.Level);
  }
  return level;
}

int32_t CommanderGameData::GetExperienceForLevel(int32_t pLevel) const {
  for (const auto& row : Levels()) {
    if (row.Level == pLevel) return row.TotalXP;
  }
  // -1 keeps an unknown level apart from a real one that needs 0 experience.
  return -1;
}

int32_t CommanderGameData::GetTotalSkillPointsFromLevel(int32_t pLevel) const {
  for (const auto& row : Levels()) {
    if (row.Level == pLevel) return row.TotalSkillPoints;
  }
  return 0;
}

const data::CommanderAppearanceData* CommanderGameData::GetAppearanceForCommander(int32_t pAppearanceID) const {
  auto found = appearanceDictionary.find(pAppearanceID);
  return found == appearanceDictionary.end() ? nullptr : found->second;
}

std::vector<data::CommanderAppearanceData> CommanderGameData::GetAppearanceDataList() const {
  std::vector<data::CommanderAppearanceData> list;
  for (const auto& [id, appearance] : appearanceDictionary) {
    // Id 0 is still listed; only ids below it are left out.
    if (id >= 0) list.push_back(*appearance);
  }
  return list;
}

// The member pointer picks which text field to read, so the four asset getters share one rule: an
// unknown id and a row without that name both give the empty string.
std::string CommanderGameData::NameOf(int32_t pAppearanceID, data::Text data::CommanderAppearanceData::*pName) const {
  const auto* appearance = GetAppearanceForCommander(pAppearanceID);
  return appearance ? (appearance->*pName).value_or("") : std::string();
}

std::string CommanderGameData::GetIconNameForCommander(int32_t pAppearanceID) const {
  return NameOf(pAppearanceID, &data::CommanderAppearanceData::IconName);
}
std::string CommanderGameData::GetHeadShotIconNameForCommander(int32_t pAppearanceID) const {
  return NameOf(pAppearanceID, &data::CommanderAppearanceData::HeadshotName);
}
std::string CommanderGameData::GetModelNameForCommander(int32_t pAppearanceID) const {
  return NameOf(pAppearanceID, &data::CommanderAppearanceData::ModelName);
}
std::string CommanderGameData::GetBattleReplayImageNameForCommander(int32_t pAppearanceID) const {
  return NameOf(pAppearanceID, &data::CommanderAppearanceData::BattleReplayImageName);
}

}  // namespace vyk::quillon
