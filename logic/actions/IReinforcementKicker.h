#pragma once
// IReinforcementKicker: the march command the server actions send for a reinforcing march the
// player sends home. The army service implements it; its task yields the kicked march's id and
// fails on an error reply (or a reply of another kind), a connection failure and a time-out.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/runtime/ITask.h"

namespace vyk::quillon {

class IReinforcementKicker {
 public:
  virtual ~IReinforcementKicker() = default;
  virtual std::shared_ptr<library::ITask<int64_t>> KickReinforcement(int64_t localPlayerID, int64_t armyID) = 0;
};

}  // namespace vyk::quillon
