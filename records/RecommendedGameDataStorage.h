#pragma once
// The recommended action table ("Recommended.bytes"): the recommended next
// actions in the order the tracker offers them, each with an objective, a
// skip condition and rewards, found by `Id`. `Id` is stored as the import tool
// filled it (the reference hash of `Reference`); the codec never derives it.
//
// Fresh state: the storage holds an empty list; an action holds zeros and
// absent members, `rewards` included, so an action without rewards reads
// back with no list rather than an empty one.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/TypeName.h"
#include "records/Obtainable.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct RecommendedNextAction {
  Text Reference;
  int32_t Id = 0;
  Text ObjectiveRef;
  Text SkipConditionRef;
  std::optional<std::vector<Obtainable>> rewards;

  // The rewards, the one shared empty list when the row has none.
  const std::vector<Obtainable>& GetRewards() const {
    static const std::vector<Obtainable> none;
    return rewards ? *rewards : none;
  }

  friend bool operator==(const RecommendedNextAction&, const RecommendedNextAction&) = default;
};

VYK_TYPE_NAME(RecommendedNextAction, "VYK.Quillon.Recommended.RecommendedNextAction")

struct RecommendedGameDataStorage {
  std::vector<RecommendedNextAction> nextActions;
};

}  // namespace vyk::quillon::data
