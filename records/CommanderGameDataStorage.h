#pragma once
// The commander table ("CommanderData.bytes"): the commander appearances
// (asset names of each appearance id) and the commander levels (skill points,
// experience and might reached at each level, and the level's item rewards).
//
// Fresh state: both arrays of the storage are absent; an appearance holds 0
// and absent names; a level holds zeros and absent `ItemRewards`.

#include <cstdint>
#include <optional>
#include <vector>

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct CommanderAppearanceData {
  int32_t ID = 0;
  Text IconName;
  Text ImageName;
  Text BattleReplayImageName;
  Text HeadshotName;
  Text ModelName;
  Text InitialName;
};

struct CommanderData {
  int32_t Level = 0;
  int32_t TotalSkillPoints = 0;
  int32_t TotalXP = 0;
  int32_t TotalMight = 0;
  std::optional<std::vector<int32_t>> ItemRewards;
};

struct CommanderGameDataStorage {
  std::optional<std::vector<CommanderAppearanceData>> commanderAppearanceData;
  std::optional<std::vector<CommanderData>> commanderData;
};

}  // namespace vyk::quillon::data
