#pragma once
// IGameFlow / IGameFlowManager: the game flows and their selector.
//
// A game flow turns one start of the start-up job graph into a running game: its loading
// routine (StartGameLoading) is run by the start-up manager at every start and restart, and
// the flow decides when the loading screen closes and which context is pushed at the end.
// The selector always holds a current flow once InitializeManager has run.
//
// Main thread only.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/Routine.h"

namespace vyk::quillon {

// The failure of IGameFlowManager::InvokeFunction for a name the current flow does not offer.
class GameFlowFunctionException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class IGameFlow {
 public:
  virtual ~IGameFlow() = default;
  // One load: the start-up manager runs it on the main-loop utility and may stop it.
  virtual engine::Routine StartGameLoading() = 0;
  // Ends the intro battle (the scripts reach it by name). A flow without one does nothing.
  virtual void IntroBattleComplete() {}
  // The flow's class name, for the log.
  virtual std::string FlowName() const { return "GameFlow"; }
};

class IGameFlowManager {
 public:
  virtual ~IGameFlowManager() = default;
  // Makes a new default flow the current flow.
  virtual void InitializeManager() {}
  virtual std::shared_ptr<IGameFlow> CurrentFlow() = 0;
  // Makes pFlow the current flow (a null flow is refused with std::invalid_argument).
  virtual void ChangeFlow(std::shared_ptr<IGameFlow> /*pFlow*/) {
    throw std::logic_error("This flow selector does not change flows.");
  }
  // Calls the current flow's public operation of that name without arguments; a name the flow
  // does not offer throws GameFlowFunctionException and changes nothing.
  virtual void InvokeFunction(std::string_view pFunctionName) {
    throw GameFlowFunctionException("The game flow offers no function '" + std::string(pFunctionName) + "'.");
  }
};

}  // namespace vyk::quillon
