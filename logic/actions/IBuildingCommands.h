#pragma once
// IBuildingCommands: the building commands the named actions send for the player's own
// buildings. The player base service implements it.
//
//   - UpgradeBuilding: the regular or the instant (gold) upgrade of a building by its unique id.
//     A building that is not the player's, or that already has an upgrade or a demolition timer
//     running, sends nothing and gets a task that has already succeeded.
//   - FinishFreeBuildingConstruction: the free finish of a building's running construction (the
//     building speed-up request without items). A building that is not the player's sends nothing
//     and gets a failed task.
//   - SpeedUpBuilding: the speed-up of a building's running timer with items (the building
//     speed-up request with the one item and its count); a service without it sends nothing.
//   - A sent request's task completes with the reply and fails on an error reply, on a connection
//     failure and on a time-out.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "net/NetCallbacks.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class IBuildingCommands {
 public:
  virtual ~IBuildingCommands() = default;
  virtual std::shared_ptr<network::ResponseTask> UpgradeBuilding(int64_t pUniqueId, bool pInstant) = 0;
  virtual std::shared_ptr<network::ResponseTask> FinishFreeBuildingConstruction(int64_t pBuildingId) = 0;
  virtual void SpeedUpBuilding(int64_t /*pUniqueId*/, const data::ItemAmount& /*pItem*/) {}
};

}  // namespace vyk::quillon
