#pragma once
// The leaderboard table ("Leaderboard.bytes"): the standalone leaderboards of
// live events by name, and the reward tables that pay out by rank, by name.
// A standalone leaderboard names its calendar, its reward table, a condition,
// the objectives that score on it and an update type; a reward table holds
// its rewards in order, each with a rank threshold, a rank percentage
// threshold, a reward tree and a level. The map key and the `Reference`
// inside a row are separate values: nothing ties them together.
//
// Fresh state: the storage holds two empty maps, a leaderboard an empty
// `objectives` list, a reward table an empty `orderedRewards` list;
// everything else is 0 or absent. A name may map to an absent row, exactly
// as the file says.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/GiftBarGameDataStorage.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct LeaderboardStandaloneData {
  Text Reference;
  Text Calendar;                // the calendar that runs the leaderboard
  Text LeaderboardRewardsName;  // the name of its reward table
  Text Condition;
  std::vector<GiftBarObjectiveData> objectives;  // the objectives that score on it
  Text UpdateType;
};

// One reward step.
struct LeaderboardReward {
  int64_t RankThreshold = 0;
  float RankPercentThreshold = 0.0F;
  Text RewardTree;
  int32_t Level = 0;
};

struct LeaderboardRewardsData {
  Text Reference;
  std::vector<LeaderboardReward> orderedRewards;  // in file order
  const std::vector<LeaderboardReward>& GetOrderedRewards() const { return orderedRewards; }
};

struct LeaderboardGameDataStorage {
  Map<std::string, std::optional<LeaderboardStandaloneData>> standaloneLeaderboardByName;
  Map<std::string, std::optional<LeaderboardRewardsData>> leaderboardRewardsByName;
};

}  // namespace vyk::quillon::data
