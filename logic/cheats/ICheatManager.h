#pragma once
// ICheatManager: the developer service's view for other features. Its probability tree executor
// draws over the game data and the condition evaluator with the process-wide default generator;
// it exists once the service's start-up job has run (null before, and again after a reset).
//
// Main thread only.

#include <memory>

namespace vyk::quillon {

class ProbabilityTreeExecutor;

class ICheatManager {
 public:
  virtual ~ICheatManager() = default;
  // (The member shares the class's name; the class is named in full.)
  virtual std::shared_ptr<::vyk::quillon::ProbabilityTreeExecutor> ProbabilityTreeExecutor() const = 0;
};

}  // namespace vyk::quillon
