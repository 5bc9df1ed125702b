#pragma once
// Hand-driven main loop, clocks and small message classes for the connection tests.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "app/runtime/ITime.h"
#include "core/IMainLoopUtility.h"
#include "net/BaseMessage.h"
#include "net/IMonotonicClock.h"
#include "net/JsonContract.h"
#include "net/MessageTypeRegistry.h"

namespace vyk::nettest {

using namespace vyk::quillon::network;
using namespace vyk::quillon::network::servermessages;

// A main loop whose frames the test runs by hand. The thread that made it is the main thread.
class FakeMainLoopUtility final : public library::IMainLoopUtility {
 public:
  FakeMainLoopUtility() : mainThread(std::this_thread::get_id()) {}

  void SubscribeOnUpdate(const UpdateDelegate& d) override { onUpdate.Subscribe(d); }
  void UnsubscribeOnUpdate(const UpdateDelegate& d) override { onUpdate.Unsubscribe(d); }
  void SubscribeOnLateUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnLateUpdate(const UpdateDelegate&) override {}
  void SubscribeOnFixedUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnFixedUpdate(const UpdateDelegate&) override {}
  void SubscribeOnApplicationPaused(const PauseDelegate& d) override { onPaused.Subscribe(d); }
  void UnsubscribeOnApplicationPaused(const PauseDelegate& d) override { onPaused.Unsubscribe(d); }
  void SubscribeOnLowMemoryWarning(const LowMemoryDelegate&) override {}
  void UnsubscribeOnLowMemoryWarning(const LowMemoryDelegate&) override {}

  void RunOnMainThread(std::function<void()> pAction) override {
    if (IsMainThread()) {
      pAction();
      return;
    }
    {
      std::lock_guard guard(lock);
      queue.push_back(std::move(pAction));
      ++posted;
    }
    changed.notify_all();
  }
  bool IsMainThread() const override { return std::this_thread::get_id() == mainThread; }
  engine::Coroutine StartRoutine(engine::Routine) override { return {}; }
  void StopRoutine(const engine::Coroutine&) override {}
  void StopAllRoutines() override {}
  void Dispose() override {}

  // One frame: the update list, then the queued actions.
  void Frame() {
    onUpdate.Invoke();
    std::deque<std::function<void()>> batch;
    {
      std::lock_guard guard(lock);
      batch.swap(queue);
    }
    for (auto& action : batch) action();
  }
  void Pause(bool pPaused) { onPaused.Invoke(pPaused); }

  // Runs frames until pDone is true; between frames it waits for work from other threads
  // (never longer than the failsafe). False when the failsafe ran out.
  bool FrameUntil(const std::function<bool()>& pDone, std::chrono::milliseconds pFailsafe = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + pFailsafe;
    while (true) {
      Frame();
      if (pDone()) return true;
      std::unique_lock guard(lock);
      if (!changed.wait_until(guard, deadline, [&] { return !queue.empty(); })) {
        guard.unlock();
        Frame();
        return pDone();
      }
    }
  }

  int Posted() const {
    std::lock_guard guard(lock);
    return posted;
  }

 private:
  std::thread::id mainThread;
  library::LightweightAction<> onUpdate;
  library::LightweightAction<bool> onPaused;
  mutable std::mutex lock;
  std::condition_variable changed;
  std::deque<std::function<void()>> queue;
  int posted = 0;
};

// A count raised on any thread (the connection raises some events on its socket thread,
// where they queue no main-thread work) that the test thread waits on. The wait's bound only
// ends a hung test: a passing test returns as soon as the count is reached.
class CrossThreadCounter {
 public:
  void Raise() {
    {
      std::lock_guard guard(lock);
      ++count;
    }
    changed.notify_all();
  }
  int Count() const {
    std::lock_guard guard(lock);
    return count;
  }
  bool WaitFor(int pCount, std::chrono::milliseconds pFailsafe = std::chrono::seconds(10)) {
    std::unique_lock guard(lock);
    return changed.wait_for(guard, pFailsafe, [&] { return count >= pCount; });
  }

 private:
  mutable std::mutex lock;
  std::condition_variable changed;
  int count = 0;
};

// A monotonic clock moved by hand.
class ManualClock final : public IMonotonicClock {
 public:
  TimePoint Now() const override { return TimePoint(std::chrono::nanoseconds(now.load())); }
  void Advance(std::chrono::nanoseconds pStep) { now += pStep.count(); }
  void AdvanceSeconds(double pSeconds) {
    Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(pSeconds)));
  }

 private:
  std::atomic<int64_t> now{int64_t{1'000'000'000'000}};
};

// A time source moved by hand (real time only matters here).
class ManualTime final : public library::ITime {
 public:
  int CurrentFrame() const override { return 0; }
  float DeltaTime() const override { return 0; }
  float Time() const override { return realTime; }
  float RealTime() const override { return realTime; }
  float TimeScale() const override { return 1; }
  float realTime = 100.0f;
};

// A request and a typed reply of the tests' own.
class TestEchoNetRequest final : public BaseMessage {
  VYK_NET_MESSAGE(TestEchoNetRequest)
 public:
  std::string Text;
};
VYK_TYPE_NAME(TestEchoNetRequest, "VYK.Quillon.Network.ServerMessages.TestEchoNetRequest")

class TestEchoNetResponse final : public BaseResponseMessage {
  VYK_NET_MESSAGE(TestEchoNetResponse)
 public:
  std::string Text;
};
VYK_TYPE_NAME(TestEchoNetResponse, "VYK.Quillon.Network.ServerMessages.TestEchoNetResponse")

inline const ClassDescriptor<BaseMessage>& TestEchoNetRequest::JsonDescriptor() {
  static const auto d = MakeClassDescriptor<TestEchoNetRequest>(TypeNameOf<TestEchoNetRequest>(),
                                                                &BaseMessage::JsonDescriptor(),
                                                                {JsonMember("Text", &TestEchoNetRequest::Text)});
  return d;
}
inline const ClassDescriptor<BaseMessage>& TestEchoNetResponse::JsonDescriptor() {
  static const auto d = MakeClassDescriptor<TestEchoNetResponse>(TypeNameOf<TestEchoNetResponse>(),
                                                                 &BaseResponseMessage::JsonDescriptor(),
                                                                 {JsonMember("Text", &TestEchoNetResponse::Text)});
  return d;
}

inline void RegisterTestMessages() {
  MessageTypeRegistry::Default().Register<TestEchoNetRequest>();
  MessageTypeRegistry::Default().Register<TestEchoNetResponse>();
}

inline std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

}  // namespace vyk::nettest
