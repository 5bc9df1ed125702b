#pragma once
// IMainLoopUtility: the main loop's services (lives in core so the bus can use it).
//
// It offers the heartbeat's events a second time as its own update lists, adds the
// low-memory warning, keeps the queue of actions handed to the main thread, and starts and
// stops the engine's frame-stepped routines.
//
// Guarantees:
//   - RunOnMainThread on the main thread runs the action at once, inside the call; from
//     any other thread it is queued and runs in the next per-frame step, after the update
//     list, in queue order. Once disposal has begun, actions are dropped.
//   - IsMainThread is true only on the thread that made the utility, and false after
//     Dispose.
//   - StartRoutine returns an empty handle (and starts nothing) when the component that
//     runs routines is gone.
//
// Thread affinity: RunOnMainThread and IsMainThread on any thread; everything else on the
// main thread.

#include <functional>

#include "core/IHeartbeat.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"

namespace vyk::library {

class IMainLoopUtility : public virtual IHeartbeat {
 public:
  using LowMemoryDelegate = LightweightAction<>::SimpleDelegate;

  virtual void SubscribeOnLowMemoryWarning(const LowMemoryDelegate& pSubscriber) = 0;
  virtual void UnsubscribeOnLowMemoryWarning(const LowMemoryDelegate& pSubscriber) = 0;
  // Any thread. The action must not be empty.
  virtual void RunOnMainThread(std::function<void()> pAction) = 0;
  // Any thread.
  virtual bool IsMainThread() const = 0;
  // An empty handle when the routine runner is gone.
  virtual engine::Coroutine StartRoutine(engine::Routine pRoutine) = 0;
  virtual void StopRoutine(const engine::Coroutine& pHandle) = 0;
  virtual void StopAllRoutines() = 0;
  virtual void Dispose() = 0;
};

}  // namespace vyk::library
