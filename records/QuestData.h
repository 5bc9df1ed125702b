#pragma once
// The quests of a new account's quest book, as the data import tool writes them: empire quests
// (a requirement to meet, ordered in UI groups) and timed quests (daily, alliance and VIP lists,
// each of a rarity). Both carry their text ids and rewards.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

enum class QuestType : int32_t { Invalid = 0, Empire = 1, Daily = 2, Alliance = 3, VIP = 4 };

enum class QuestRarityType : int32_t { Basic = 0, Common = 1, Uncommon = 2, Rare = 3, Epic = 4, Legendary = 5 };

struct QuestData {
  int32_t ID = 0;
  QuestType Type = QuestType::Invalid;
  std::string LocalizedName;  // text ids
  std::string LocalizedDesc;
  std::optional<std::string> RequiredReference;  // none when the table gives none
  std::string IconSpriteName = "NoImage";
  Map<int32_t, int64_t> ResourceRewards;  // resource id -> amount
  std::vector<int32_t> ItemRewards;       // item ids, repeats kept
};

struct EmpireQuestData : QuestData {
  int32_t Priority = 0;
  std::string RequirementType;
  int32_t RequirementCount = 0;
  int32_t RequirementQualifier1 = 0;
  int32_t RequirementQualifier2 = 0;
  int32_t UiGroup = 0;  // the group's sort order
  int32_t UiGroupInternalOrder = 0;
};

struct TimerQuestData : QuestData {
  QuestRarityType QuestRarity = QuestRarityType::Basic;
  int32_t QuestWeighting = 0;
  int64_t DurationSeconds = 0;
};

}  // namespace vyk::quillon::data
