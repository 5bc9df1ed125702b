#pragma once
// The repeatable task table ("Tasks.bytes"): each task's reference, the
// objective and reward probability trees, its calendar, how many may run at
// once and its content level (both numbers that boosts can raise).
//
// Fresh state: the storage holds an empty list; a task has every member
// absent.

#include <memory>
#include <vector>

#include "records/BoostableNumber.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct TaskData {
  Text Reference;
  Text ObjectiveTree;
  Text RewardTree;
  Text Calendar;
  std::shared_ptr<BoostableInt> NumberSimultaneous;
  std::shared_ptr<BoostableInt> ContentLevel;
};

struct TaskGameDataStorage {
  std::vector<TaskData> repeatableTasks;
};

}  // namespace vyk::quillon::data
