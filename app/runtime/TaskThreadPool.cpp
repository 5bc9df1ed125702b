#include "app/runtime/TaskThreadPool.h"

#include <chrono>
#include <thread>
#include <utility>

namespace vyk::library {

namespace {
// Threads beyond this many stay parked for a while before they end.
constexpr int32_t kKeptThreads = 4;
// A thread above kKeptThreads that found no work for this long ends.
constexpr auto kIdleLifetime = std::chrono::seconds(20);
// A safety bound on the number of threads; work beyond it waits in the queue.
constexpr int32_t kMaxThreads = 512;
}  // namespace

TaskThreadPool& TaskThreadPool::Shared() {
  // Never destroyed: pool threads may still be parked on its lock at process exit.
  static TaskThreadPool* pool = new TaskThreadPool();
  return *pool;
}

void TaskThreadPool::Post(std::function<void()> pWork) {
  bool spawn = false;
  {
    std::lock_guard<std::mutex> guard(lock);
    work.push_back(std::move(pWork));
    const int32_t queued = static_cast<int32_t>(work.size());
    // Work posted by a pool thread is never left for that thread to take later: the
    // poster may go on to wait for it (a body that runs a task and waits for its result).
    if (queued > idleThreads && threads < kMaxThreads) {
      ++threads;
      spawn = true;
    }
  }
  if (spawn) {
    std::thread([this] { WorkerLoop(); }).detach();
  } else {
    wake.notify_one();
  }
}

int32_t TaskThreadPool::ThreadCount() const {
  std::lock_guard<std::mutex> guard(lock);
  return threads;
}

void TaskThreadPool::WorkerLoop() {
  std::unique_lock<std::mutex> guard(lock);
  for (;;) {
    while (work.empty()) {
      ++idleThreads;
      const bool woken = wake.wait_for(guard, kIdleLifetime, [this] { return !work.empty(); });
      --idleThreads;
      if (!woken && threads > kKeptThreads) {
        --threads;
        return;
      }
    }
    std::function<void()> next = std::move(work.front());
    work.pop_front();
    guard.unlock();
    next();
    next = nullptr;
    guard.lock();
  }
}

}  // namespace vyk::library
