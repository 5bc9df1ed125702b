#pragma once
// IGearBreakdown: breaking gear pieces down into what they are made of. The gear service
// implements it: no task (null) when the list is empty or names a piece the player does not own,
// else the breakdown request's task, which ends with the obtainables received and fails on an
// error reply, a connection failure and a time-out.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/runtime/ITask.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class IGearBreakdown {
 public:
  virtual ~IGearBreakdown() = default;
  virtual std::shared_ptr<library::ITask<std::vector<data::Obtainable>>> BreakDownGear(
      const std::vector<int64_t>& pGearUniqueIds) = 0;
};

}  // namespace vyk::quillon
