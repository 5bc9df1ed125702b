/*
 * Coroutines that suspend for frames, time or a condition and then run a callback. Parameters are
 * taken by value, so each routine keeps its own copy of the callbacks across suspensions.
 */
#include "app/runtime/FrameRoutines.h"

#include <cstddef>

namespace vyk::library {

engine::Routine FrameRoutines::DelayAfterOneFrame(std::function<void()> pCallback) {
  co_yield nullptr;
  if (pCallback) pCallback();
}

engine::Routine FrameRoutines::DelayAfterFrames(int pFrames, std::function<void()> pCallback) {
  // For pFrames = 3 the first yield is followed by two from the loop, as the counter goes to 2, 1
  // and then 0, so the callback runs in the fourth step.
  if (pFrames > 0) {
    co_yield nullptr;
    while (--pFrames > 0) co_yield nullptr;
  }
  if (pCallback) pCallback();
}

engine::Routine FrameRoutines::DelayAfterTime(float pSeconds, std::function<void()> pCallback, bool pRealtime) {
  if (pRealtime) {
    co_await engine::WaitForSecondsRealtime{pSeconds};
  } else {
    co_await engine::WaitForSeconds{pSeconds};
  }
  if (pCallback) pCallback();
}

engine::Routine FrameRoutines::WaitForCondition(std::function<bool()> pCondition, std::function<void()> pCallback) {
  // Ending here skips pCallback as well.
  if (!pCondition) co_return;
  while (!pCondition()) co_yield nullptr;
  if (pCallback) pCallback();
}

engine::Routine FrameRoutines::WaitForEndOfFrame(std::function<void()> pCallback) {
  co_await engine::WaitForEndOfFrame{};
  if (pCallback) pCallback();
}

engine::Routine FrameRoutines::Repeating(int pRepeatCount, float pDelay, std::function<void(int)> pAction,
                                         std::function<void()> pCallback) {
  for (int i = 0; i < pRepeatCount; ++i) {
    if (pAction) pAction(i);
    // Without a delay nothing suspends, so the actions and the callback all run in one step.
    if (pDelay > 0) co_await engine::WaitForSeconds{pDelay};
  }
  if (pCallback) pCallback();
}

}  // namespace vyk::library
