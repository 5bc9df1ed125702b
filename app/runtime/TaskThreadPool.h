#pragma once
// TaskThreadPool: the process-wide pool of worker threads behind every task runner.
//
// The pool grows a thread whenever work arrives and no idle thread is left to take it,
// so work that blocks (a group wait, a Result read on a pool thread) never starves the
// work it waits for; threads idle for a while end again. The pool lives for the whole
// process: its threads are never joined, so nothing waits for pool work at exit.
//
// Thread affinity: any thread may post.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace vyk::library {

class TaskThreadPool {
 public:
  static TaskThreadPool& Shared();

  void Post(std::function<void()> pWork);

  int32_t ThreadCount() const;

 private:
  TaskThreadPool() = default;
  void WorkerLoop();

  mutable std::mutex lock;
  std::condition_variable wake;
  std::deque<std::function<void()>> work;
  int32_t idleThreads = 0;
  int32_t threads = 0;
};

}  // namespace vyk::library
