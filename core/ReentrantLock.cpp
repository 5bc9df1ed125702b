#include "core/ReentrantLock.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#if defined(__linux__)
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace vyk::library {

namespace {

#if defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerAllowsHeavyBarrier = false;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kSanitizerAllowsHeavyBarrier = false;
#else
constexpr bool kSanitizerAllowsHeavyBarrier = true;
#endif
#else
constexpr bool kSanitizerAllowsHeavyBarrier = true;
#endif

#if defined(__linux__) && defined(__NR_membarrier)
// The expedited private barrier interrupts only the processors running this process's threads;
// it has to be registered once before its first use.
bool RegisterHeavyBarrier() noexcept {
  const long commands = syscall(__NR_membarrier, MEMBARRIER_CMD_QUERY, 0, 0);
  if (commands < 0 || (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0) return false;
  return syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
}
#else
bool RegisterHeavyBarrier() noexcept { return false; }
#endif

}  // namespace

bool ReentrantLock::HeavyBarrierAvailable() noexcept {
  static const bool available = kSanitizerAllowsHeavyBarrier && RegisterHeavyBarrier();
  return available;
}

void ReentrantLock::HeavyBarrier() noexcept {
#if defined(__linux__) && defined(__NR_membarrier)
  if (syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) == 0) return;
#endif
  // Cannot fail once registered; without it the favoured thread's free path would be unsound.
  std::abort();
}

void ReentrantLock::LockSlow(uintptr_t pMe) noexcept {
  LockInner();
  if (pMe == favoured_) {
    AfterFavouredInner();
  } else {
    AnnounceOther();
    // Out, and it stays out: it finds othersSeen_ set on its next taking.
    for (uint32_t attempt = 0; favouredIn_.load(std::memory_order_acquire); ++attempt) Backoff(attempt);
  }
  Enter(pMe, false);
}

bool ReentrantLock::TryLockSlow(uintptr_t pMe) noexcept {
  bool expected = false;
  if (!held_.compare_exchange_strong(expected, true, std::memory_order_acquire, std::memory_order_relaxed)) {
    return false;
  }
  if (pMe == favoured_) {
    AfterFavouredInner();
  } else {
    AnnounceOther();
    if (favouredIn_.load(std::memory_order_acquire)) {
      // The favoured thread is inside; it sees the others from its next taking on.
      held_.store(false, std::memory_order_release);
      return false;
    }
  }
  Enter(pMe, false);
  return true;
}

void ReentrantLock::LockInner() noexcept {
  bool expected = false;
  if (held_.compare_exchange_strong(expected, true, std::memory_order_acquire, std::memory_order_relaxed)) return;
  for (uint32_t attempt = 0;; ++attempt) {
    if (!held_.load(std::memory_order_relaxed)) {
      expected = false;
      if (held_.compare_exchange_weak(expected, true, std::memory_order_acquire, std::memory_order_relaxed)) return;
    }
    Backoff(attempt);
  }
}

void ReentrantLock::AfterFavouredInner() noexcept {
  // No other thread is inside: the favoured thread may stop them being seen.
  if (othersSeen_.load(std::memory_order_relaxed) && ++favouredRun_ >= FAVOURED_RETURN_RUN) {
    othersSeen_.store(false, std::memory_order_relaxed);
    favouredRun_ = 0;
  }
}

void ReentrantLock::AnnounceOther() noexcept {
  favouredRun_ = 0;
  if (favoured_ == 0 || othersSeen_.load(std::memory_order_relaxed)) return;
  othersSeen_.store(true, std::memory_order_seq_cst);
  // Either the favoured thread's announcement is seen below, or it sees othersSeen_ set.
  HeavyBarrier();
}

void ReentrantLock::Backoff(uint32_t pAttempt) noexcept {
  if (pAttempt < 64) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  } else if (pAttempt < 256) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

}  // namespace vyk::library
