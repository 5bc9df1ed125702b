#pragma once
// IArmyReturns: the army commands the radial menu sends for the player's own armies (returning,
// returning at once, recalling a reinforcement) and the player's outgoing reinforcements it reads.
// The army service implements it; each task fails on an error reply, a connection failure and a
// time-out.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/runtime/ITask.h"
#include "core/Point2D.h"

namespace vyk::quillon {

class IArmyReturns {
 public:
  struct OutgoingReinforcement {
    int64_t ArmyId = -1;
    library::Point2D ToLocation;
  };

  virtual ~IArmyReturns() = default;
  virtual std::shared_ptr<library::ITask<void>> ReturnArmy(int64_t pArmyId) = 0;
  virtual std::shared_ptr<library::ITask<void>> InstantReturnArmy(int64_t pArmyId) = 0;
  virtual std::shared_ptr<library::ITask<void>> ReturnReinforcement(int64_t pArmyId) = 0;
  // The player's own outgoing reinforcements, in the order the army record keeps them.
  virtual std::vector<OutgoingReinforcement> GetOutgoingReinforcements() const = 0;
};

}  // namespace vyk::quillon
