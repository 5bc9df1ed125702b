// Hand-written helpers of the task vocabulary (net/schema/tasks.msg).
#include "net/messages/TasksMessages.h"

namespace vyk::quillon::network::servermessages {

namespace {
using NestedAmounts = std::optional<library::OrderedMap<int32_t, library::OrderedMap<int32_t, int64_t>>>;

// Walks the outer map, then each inner map, both in their own entry order, so {1: {5: 100, 7: 20},
// 2: {3: 1}} gives (1, 5, 100), (1, 7, 20), (2, 3, 1). An absent map gives an empty list.
std::vector<data::Obtainable> Flatten(const NestedAmounts& pMap) {
  std::vector<data::Obtainable> result;
  if (!pMap) return result;
  for (const auto& [type, inner] : *pMap) {
    for (const auto& [subType, amount] : inner) result.push_back(data::Obtainable{type, subType, amount});
  }
  return result;
}
}  // namespace

std::vector<data::Obtainable> TaskReward::GetObtainables() const { return Flatten(stackables); }

std::vector<data::Obtainable> ServerInventoryByType::GetObtainables() const { return Flatten(inventoryByType); }

// The reward is never null: absent rewards become a default-constructed TaskReward.
InProgressTaskServerData InProgressTaskServerDataDEPRECATED::ToNonDeprecated() const {
  auto reward = rewards ? std::make_shared<TaskReward>(rewards->inventoryByType) : std::make_shared<TaskReward>();
  return InProgressTaskServerData(taskReference, objectiveInstance, std::move(reward), completed);
}

}  // namespace vyk::quillon::network::servermessages
