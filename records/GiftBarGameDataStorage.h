#pragma once
// The gift bar table ("GiftBar.bytes"): each gift bar with its calendar and
// condition references, its objectives (objective reference and points) and
// its rewards (point threshold and reward tree). `GiftBarObjectiveData` is
// also held by the standalone leaderboards.
//
// Fresh state: the storage holds an empty `giftBars` list and a gift bar two
// empty lists, so a decoded file never yields an absent list; every other
// member is 0 or absent.

#include <cstdint>
#include <vector>

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct GiftBarObjectiveData {
  Text Objective;
  int64_t Points = 0;
};

struct GiftBarRewardData {
  int64_t PointThreshold = 0;
  Text RewardTree;
};

struct GiftBarData {
  Text Reference;
  Text Calendar;
  std::vector<GiftBarObjectiveData> objectives;
  std::vector<GiftBarRewardData> rewards;
  Text Condition;
};

struct GiftBarGameDataStorage {
  std::vector<GiftBarData> giftBars;
};

}  // namespace vyk::quillon::data
