#pragma once
// FrameRoutines: ready-made routines for the engine's scheduler, started with
// IMainLoopUtility::StartRoutine (delays, waits and repetitions). An absent callback or
// action is skipped; failures of callbacks, actions and conditions leave the step.
//
//   DelayAfterOneFrame(cb)            cb in the second step
//   DelayAfterFrames(n, cb)           cb after n frames; in the first step when n <= 0
//   DelayAfterTime(s, cb, realtime)   cb after s seconds of real or scaled time
//   WaitForCondition(cond, cb)        cb in the first step whose cond() is true
//   WaitForEndOfFrame(cb)             cb at the end of the current frame
//   Repeating(n, d, action, cb)       action(0..n-1), d scaled seconds apart when d > 0,
//                                     then cb (one more delay after the last action)

#include <functional>

#include "platform/engine/Routine.h"

namespace vyk::library {

class FrameRoutines {
 public:
  static engine::Routine DelayAfterOneFrame(std::function<void()> pCallback);
  static engine::Routine DelayAfterFrames(int pFrames, std::function<void()> pCallback);
  static engine::Routine DelayAfterTime(float pSeconds, std::function<void()> pCallback, bool pRealtime = false);
  // pCondition must be present; an absent condition ends the routine at once.
  static engine::Routine WaitForCondition(std::function<bool()> pCondition, std::function<void()> pCallback);
  static engine::Routine WaitForEndOfFrame(std::function<void()> pCallback);
  static engine::Routine Repeating(int pRepeatCount, float pDelay, std::function<void(int)> pAction,
                                   std::function<void()> pCallback);
};

}  // namespace vyk::library
