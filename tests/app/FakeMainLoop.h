#pragma once
// A main-loop utility for tests: the constructing thread is the main thread; actions handed
// over from other threads wait until the test calls Pump() on the main thread.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "core/IMainLoopUtility.h"

namespace vyk::library::testing {

class FakeMainLoop : public IMainLoopUtility {
 public:
  FakeMainLoop() : mainThread(std::this_thread::get_id()) {}

  void SubscribeOnUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnUpdate(const UpdateDelegate&) override {}
  void SubscribeOnLateUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnLateUpdate(const UpdateDelegate&) override {}
  void SubscribeOnFixedUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnFixedUpdate(const UpdateDelegate&) override {}
  void SubscribeOnApplicationPaused(const PauseDelegate&) override {}
  void UnsubscribeOnApplicationPaused(const PauseDelegate&) override {}
  void SubscribeOnLowMemoryWarning(const LowMemoryDelegate&) override {}
  void UnsubscribeOnLowMemoryWarning(const LowMemoryDelegate&) override {}

  void RunOnMainThread(std::function<void()> pAction) override {
    if (IsMainThread()) {
      pAction();
      return;
    }
    {
      std::lock_guard<std::mutex> guard(lock);
      queue.push_back(std::move(pAction));
    }
    queued.notify_all();
  }
  bool IsMainThread() const override { return std::this_thread::get_id() == mainThread; }
  engine::Coroutine StartRoutine(engine::Routine) override { return {}; }
  void StopRoutine(const engine::Coroutine&) override {}
  void StopAllRoutines() override {}
  void Dispose() override {}

  // Runs what is queued now; returns how many actions ran.
  int Pump() {
    std::deque<std::function<void()>> batch;
    {
      std::lock_guard<std::mutex> guard(lock);
      batch.swap(queue);
    }
    for (auto& action : batch) action();
    return static_cast<int>(batch.size());
  }

  // Steps a routine to its end, one step per pass, running what other threads hand over in
  // between (pool tasks finish meanwhile); gives the error the routine ended with, empty on
  // success; pBetweenSteps, when given, runs after each pass (a test's engine frame). For
  // routines that wait on real pool threads: never sleeps, only yields.
  std::string StepToEnd(engine::Routine pRoutine, const std::function<void()>& pBetweenSteps = {}) {
    try {
      while (!pRoutine.IsDone()) {
        pRoutine.Step();
        Pump();
        if (pBetweenSteps) pBetweenSteps();
        std::this_thread::yield();
      }
    } catch (const std::exception& error) {
      return error.what();
    }
    return {};
  }

  // Runs queued actions until pDone holds, blocking (main thread) while nothing is queued.
  // For tests whose other side is a real worker thread: the last step of what it waits for
  // must be main-thread work. Waits on a condition, never on a clock.
  void PumpUntil(const std::function<bool()>& pDone) {
    while (!pDone()) {
      {
        std::unique_lock<std::mutex> guard(lock);
        queued.wait(guard, [&] { return !queue.empty(); });
      }
      Pump();
    }
  }

 private:
  std::thread::id mainThread;
  std::mutex lock;
  std::condition_variable queued;
  std::deque<std::function<void()>> queue;
};

}  // namespace vyk::library::testing
