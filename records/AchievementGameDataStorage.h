#pragma once
// The achievements table ("Achievements.bytes"): every achievement by id.
// A fresh storage has an empty map; a fresh achievement has no rewards list
// (absent, not empty) and absent texts.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/TypeName.h"
#include "records/Obtainable.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct AchievementData {
  Text Reference;
  int32_t Id = 0;
  Text ObjectiveRef;
  Text SkipConditionRef;
  Text SocialRef;
  std::optional<std::vector<Obtainable>> rewards;

  // The rewards, the one shared empty list when the row has none.
  const std::vector<Obtainable>& GetRewards() const {
    static const std::vector<Obtainable> none;
    return rewards ? *rewards : none;
  }

  friend bool operator==(const AchievementData&, const AchievementData&) = default;
};

VYK_TYPE_NAME(AchievementData, "VYK.Quillon.Achievement.AchievementData")

struct AchievementGameDataStorage {
  Map<int32_t, std::optional<AchievementData>> achievementById;
};

}  // namespace vyk::quillon::data
