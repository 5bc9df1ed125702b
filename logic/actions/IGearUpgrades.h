#pragma once
// IGearUpgrades: the gear upgrade the server actions send. The gear service implements it: no
// task (null) for gear the player does not own, else the upgrade's task (junk id to the amount
// consumed), which fails on an error reply, a connection failure and a time-out and otherwise
// ends with an empty list of obtainables.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/runtime/ITask.h"
#include "core/OrderedMap.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class IGearUpgrades {
 public:
  virtual ~IGearUpgrades() = default;
  virtual std::shared_ptr<library::ITask<std::vector<data::Obtainable>>> UpgradeGear(
      int64_t pGearUniqueId, const library::OrderedMap<int32_t, int64_t>& pJunkMap) = 0;
};

}  // namespace vyk::quillon
