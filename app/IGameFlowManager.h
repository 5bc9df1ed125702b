#pragma once
// IGameFlow / IGameFlowManager: the least the start-up manager needs of the game flows: the
// flow in force and its loading routine, which runs one load (the default flow registers
// ALL_LOADING_LEVELS_COMPLETE, starts the job graph and shows the game when it is done).
//
// Main thread only.

#include <memory>

#include "platform/engine/Routine.h"

namespace vyk::quillon {

class IGameFlow {
 public:
  virtual ~IGameFlow() = default;
  virtual engine::Routine StartGameLoading() = 0;
};

class IGameFlowManager {
 public:
  virtual ~IGameFlowManager() = default;
  virtual std::shared_ptr<IGameFlow> CurrentFlow() = 0;
};

}  // namespace vyk::quillon
