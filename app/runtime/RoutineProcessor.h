#pragma once
// RoutineProcessor: the client's own runner of frame-stepped routines, stepped by its owner.
//
// A routine is an engine::Routine coroutine. A step that yields nothing (`co_yield
// nullptr`, `co_await engine::WaitForNextFrame{}`) resumes at the next Update; a step that
// yields PauseForSeconds, PauseForFrames (app/runtime/RoutineWaits.h) or the handle of another
// routine of this processor waits for it. Any other yielded value ends the routine.
//
// One Update steps every routine that was runnable at its start once, then keeps stepping,
// in further passes, every routine that became runnable during the update (routines
// released by one that finished, routines started, ended waits) until a pass makes nothing
// new runnable. At the end of the update RoutineFinished(id, processor) is raised for each
// routine that finished in it, in finishing order.
//
// Failures: an error of a routine step leaves Update at once; the routines of the pass in
// progress (the failing one included) are dropped, the ones already handed to the next
// update or to a wait list survive, and the finished reports not yet raised are lost.
//
// A routine that yields the handle of a routine of another processor, or of one that is
// not found running, is dropped: it is neither stepped again nor reported. Routines waiting
// for a routine that is cancelled, or that ends by yielding an unsupported value, stay
// blocked. One Update makes at most MAX_PASSES_PER_UPDATE passes; routines still runnable
// then run in the next update.
//
// Main thread only; no lock. A steady update allocates nothing.

#include <cstdint>
#include <vector>

#include "app/runtime/MulticastDelegate.h"
#include "app/runtime/RoutineSubstitute.h"
#include "app/runtime/RoutineWaits.h"
#include "platform/engine/Routine.h"

namespace vyk::library {

enum class RoutineUpdateResult { Finished = 0, HandlingData = 1, Processing = 2 };

class RoutineProcessor {
 public:
  using RoutineFinishedCallback = Delegate<void(uint32_t, RoutineProcessor&)>;

  // Guards against routines that keep one Update passing without end (zero-length waits
  // in every step, a new routine started in every step).
  static constexpr int MAX_PASSES_PER_UPDATE = 10000;

  RoutineProcessor();
  RoutineProcessor(const RoutineProcessor&) = delete;
  RoutineProcessor& operator=(const RoutineProcessor&) = delete;

  uint32_t ProcessorId() const { return currentProcessorId; }

  // The routine's first step runs during the next Update (in a later pass of the current
  // one when called from a step).
  RoutineSubstitute StartRoutine(engine::Routine pRoutine);
  void Update();
  // True when a handle was removed. A cancelled routine is not reported finished.
  bool CancelRoutine(uint32_t pId);
  int32_t Count() const;
  void Clear();

  void SubscribeRoutineFinished(const RoutineFinishedCallback& pCallback) { RoutineFinished.Subscribe(pCallback); }
  void UnsubscribeRoutineFinished(const RoutineFinishedCallback& pCallback) {
    RoutineFinished.Unsubscribe(pCallback);
  }

 private:
  struct RoutinePair {
    uint32_t blockingRoutine = 0;
    RoutineSubstitute waitingRoutine;
  };
  struct SecondsPair {
    PauseForSeconds pause;
    RoutineSubstitute waitingRoutine;
  };
  struct FramesPair {
    PauseForFrames pause;
    RoutineSubstitute waitingRoutine;
  };

  RoutineUpdateResult Step(const RoutineSubstitute& pHandle);
  bool IsRoutineStillRunning(uint32_t pId) const;
  bool IsRoutineBlocked(uint32_t pId) const;
  void ReleaseWaitersOf(uint32_t pId);
  template <class Pairs>
  static bool CancelIn(Pairs& pPairs, uint32_t pId);
  template <class Pairs>
  void ReleaseFinished(Pairs& pPairs);

  uint32_t currentProcessorId;
  MulticastDelegate<uint32_t, RoutineProcessor&> RoutineFinished;

  std::vector<RoutineSubstitute> routines;
  std::vector<RoutineSubstitute> routinesToRun;
  std::vector<RoutineSubstitute> routinesJustUnblocked;
  std::vector<RoutineSubstitute> routinesForNextUpdate;
  std::vector<RoutineSubstitute> routinesFinished;
  std::vector<RoutinePair> waitRoutineStructure;
  std::vector<SecondsPair> waitForSecondsStructure;
  std::vector<FramesPair> waitForFramesStructure;
  bool isUpdating = false;
};

}  // namespace vyk::library
