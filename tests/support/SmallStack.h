#pragma once
// Runs a function on a thread with a small stack of its own, so a test sees a walk that takes
// one nested call per element fail at once (a crash) instead of only in a sanitizer build.

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>

namespace vyk::testing_support {

inline constexpr size_t kSmallStackBytes = 256 * 1024;

// Runs pWork on a thread whose stack is pStackBytes; an exception pWork throws is rethrown here.
inline void RunOnSmallStack(const std::function<void()>& pWork, size_t pStackBytes = kSmallStackBytes) {
  struct Job {
    const std::function<void()>* work;
    std::exception_ptr failure;
  } job{&pWork, nullptr};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, pStackBytes);
  pthread_t thread;
  const int started = pthread_create(
      &thread, &attributes,
      [](void* pJob) -> void* {
        auto* running = static_cast<Job*>(pJob);
        try {
          (*running->work)();
        } catch (...) {
          running->failure = std::current_exception();
        }
        return nullptr;
      },
      &job);
  pthread_attr_destroy(&attributes);
  if (started != 0) throw std::runtime_error("could not start a small-stack thread");
  pthread_join(thread, nullptr);
  if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace vyk::testing_support
