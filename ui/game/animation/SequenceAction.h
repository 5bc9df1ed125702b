#pragma once
// SequenceAction: the base of one step of a UI sequence. The sequence's driver calls OnStart,
// activates the action's object and runs Execution(); the routine calls OnEnd when the step is
// done, which deactivates the action's object. A blocking action holds the sequence until
// IsRunning() turns false: at OnEnd, or at a skip.
//
// Guarantees:
//   - GetDisplayName is DisplayName when set, else the kind's GetDefaultDisplayName (the base's
//     is empty).
//   - With Debug set, the start and the end are logged with the expected and the elapsed time.
//
// Main thread only.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class SequenceAction : public engine::Component {
 public:
  static constexpr const char* DEBUG_FILTER = "Sequence";

  std::string GetDisplayName() const;
  bool IsBlockingAction() const { return BlockingAction; }
  bool IsRunning() const { return isRunning && !skipped; }
  bool IsSkipped() const { return skipped; }

  virtual std::string GetDefaultDisplayName() const { return {}; }
  virtual void OnReset() { skipped = false; }
  virtual void OnStart();
  virtual void OnEnd();
  virtual void Skip() { skipped = true; }
  virtual void SkipWithExecution() { skipped = true; }
  // The step's routine.
  virtual engine::Routine Execution() = 0;
  virtual float GetTimeNeeded() const { return 0; }

  // Set in the scene.
  std::string DisplayName;
  bool BlockingAction = true;
  bool Debug = false;

 protected:
  bool skipped = false;
  bool isRunning = false;
  float startedAt = 0;
};

}  // namespace vyk::quillon
