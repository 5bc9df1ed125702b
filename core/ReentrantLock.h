#pragma once
// ReentrantLock: a mutual-exclusion lock that the thread holding it may take again (each lock
// matched by one unlock), for structures used mostly by one thread and now and then by others.
//
// Cost: taking it free is one compare-and-swap and releasing it one store; taking it again on
// the holding thread touches no shared memory. A thread that finds it held spins briefly, then
// yields, then sleeps in short steps until it is free: meant for short sections that are seldom
// contended, never for waiting on work. Not fair. Satisfies Lockable (std::lock_guard,
// std::unique_lock, std::scoped_lock).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace vyk::library {

class ReentrantLock {
 public:
  ReentrantLock() = default;
  ReentrantLock(const ReentrantLock&) = delete;
  ReentrantLock& operator=(const ReentrantLock&) = delete;

  void lock() noexcept {
    const uintptr_t me = ThreadToken();
    if (owner_.load(std::memory_order_relaxed) == me) {
      ++depth_;
      return;
    }
    bool expected = false;
    if (!held_.compare_exchange_strong(expected, true, std::memory_order_acquire, std::memory_order_relaxed)) {
      LockContended();
    }
    owner_.store(me, std::memory_order_relaxed);
    depth_ = 1;
  }

  bool try_lock() noexcept {
    const uintptr_t me = ThreadToken();
    if (owner_.load(std::memory_order_relaxed) == me) {
      ++depth_;
      return true;
    }
    bool expected = false;
    if (!held_.compare_exchange_strong(expected, true, std::memory_order_acquire, std::memory_order_relaxed)) {
      return false;
    }
    owner_.store(me, std::memory_order_relaxed);
    depth_ = 1;
    return true;
  }

  // Only the holding thread unlocks, once per lock.
  void unlock() noexcept {
    if (--depth_ > 0) return;
    owner_.store(0, std::memory_order_relaxed);
    held_.store(false, std::memory_order_release);
  }

  // True when the calling thread holds the lock.
  bool HeldByThisThread() const noexcept { return owner_.load(std::memory_order_relaxed) == ThreadToken(); }

 private:
  // A value no other live thread has: the address of a thread-local byte.
  static uintptr_t ThreadToken() noexcept {
    static thread_local char token;
    return reinterpret_cast<uintptr_t>(&token);
  }

  void LockContended() noexcept {
    for (uint32_t attempt = 0;; ++attempt) {
      if (!held_.load(std::memory_order_relaxed)) {
        bool expected = false;
        if (held_.compare_exchange_weak(expected, true, std::memory_order_acquire, std::memory_order_relaxed)) return;
      }
      if (attempt < 64) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
      } else if (attempt < 256) {
        std::this_thread::yield();
      } else {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
    }
  }

  std::atomic<bool> held_{false};
  // The holder's token (0 when free). Written only by the holder, so the holder reads its own
  // token back and every other thread reads something else.
  std::atomic<uintptr_t> owner_{0};
  // Touched only by the holder.
  uint32_t depth_ = 0;
};

}  // namespace vyk::library
