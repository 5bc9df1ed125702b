#pragma once
// SequenceAction: the base of one step of a UI sequence. The sequence's driver calls OnStart,
// activates the action's object and runs Execution(); the routine calls OnEnd when the step is
// done, which deactivates the action's object. A blocking action holds the sequence until
// IsRunning() turns false: at OnEnd, or at a skip.
//
// Guarantees:
//   - GetDisplayName is DisplayName when set, else the kind's GetDefaultDisplayName (the base's
//     is empty).
//   - With Debug set, the start and the end are logged with the expected and the elapsed time;
//     the elapsed time adds up each frame's scaled time from the frame of the start while the
//     action runs (on the main-loop utility, or on the action itself before one exists).
//
// Main thread only.

#include <string>
#include <type_traits>

#include "platform/engine/CloneRemap.h"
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
  // From a member's copy constructor: once the copy is complete, a target inside the copied
  // subtree becomes its copy.
  template <class T>
  void RemapWhenCopied(engine::Ref<T>& pTarget) {
    if (!engine::CloneRemap::IsCopying() || pTarget.Get() == nullptr) return;
    engine::CloneRemap::AddFixup([self = LifeToken(), &pTarget](const engine::CloneRemap& pMap) {
      if (self.expired()) return;
      T* original = pTarget.Get();
      if (original == nullptr) return;
      if constexpr (std::is_base_of_v<engine::GameObject, T>) {
        pTarget = engine::Ref<T>(pMap.CopyOf(original));
      } else {
        pTarget = engine::Ref<T>(pMap.CopyOfAs(original));
      }
    });
  }

  bool skipped = false;
  bool isRunning = false;
  float timeElapsed = 0;

 private:
  engine::Routine CountElapsedTime();
};

}  // namespace vyk::quillon
