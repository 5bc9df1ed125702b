#pragma once
// ReentrantLock: a mutual-exclusion lock that the thread holding it may take again (each lock
// matched by one unlock), for structures used mostly by one thread and now and then by others.
//
// The favoured thread: the thread that makes the lock takes and releases it without any
// read-modify-write instruction or hardware fence, as long as no other thread has taken it
// lately (a plain store, a compiler barrier and a load). Another thread takes an inner
// compare-and-swap lock and then makes the favoured thread's next look see it: the first time
// by a process-wide memory barrier (one system call, some hundreds of nanoseconds), after that
// without one for as long as the favoured thread keeps finding the others there. While others
// are seen, the favoured thread uses the inner lock as well; after a long enough run of its own
// takings with no other thread in between it goes back to the free path. Where the system has
// no such barrier (or under a thread sanitizer, which cannot see it), no thread is favoured and
// every taking is the inner compare-and-swap.
//
// Guarantees: one thread at a time holds it; everything a holder wrote is seen by the next
// holder, on whatever thread. Taking it again on the holding thread touches no shared memory.
// A thread that finds it held spins briefly, then yields, then sleeps in short steps until it
// is free: meant for short sections that are seldom contended, never for waiting on work. Not
// fair. Satisfies Lockable (std::lock_guard, std::unique_lock, std::scoped_lock).

#include <atomic>
#include <cstdint>

namespace vyk::library {

class ReentrantLock {
 public:
  // After this many takings in a row by the favoured thread through the inner lock with no
  // other thread taking it, the favoured thread returns to its free path.
  static constexpr uint32_t FAVOURED_RETURN_RUN = 256;

  ReentrantLock() noexcept : favoured_(HeavyBarrierAvailable() ? ThreadToken() : 0) {}
  ReentrantLock(const ReentrantLock&) = delete;
  ReentrantLock& operator=(const ReentrantLock&) = delete;

  void lock() noexcept {
    const uintptr_t me = ThreadToken();
    if (owner_.load(std::memory_order_relaxed) == me) {
      ++depth_;
      return;
    }
    if (me == favoured_ && TryFavouredPath()) {
      Enter(me, true);
      return;
    }
    LockSlow(me);
  }

  bool try_lock() noexcept {
    const uintptr_t me = ThreadToken();
    if (owner_.load(std::memory_order_relaxed) == me) {
      ++depth_;
      return true;
    }
    if (me == favoured_ && TryFavouredPath()) {
      Enter(me, true);
      return true;
    }
    return TryLockSlow(me);
  }

  // Only the holding thread unlocks, once per lock.
  void unlock() noexcept {
    if (--depth_ > 0) return;
    owner_.store(0, std::memory_order_relaxed);
    if (viaFavouredPath_) {
      favouredIn_.store(false, std::memory_order_release);
    } else {
      held_.store(false, std::memory_order_release);
    }
  }

  // True when the calling thread holds the lock.
  bool HeldByThisThread() const noexcept { return owner_.load(std::memory_order_relaxed) == ThreadToken(); }

  // True when this lock has a favoured thread (the system offers the barrier it needs).
  bool HasFavouredThread() const noexcept { return favoured_ != 0; }

  // The calling thread's token: never 0, and no other live thread has the same one (the
  // address of a thread-local byte). Cheaper to ask than std::this_thread::get_id().
  static uintptr_t ThreadToken() noexcept {
    static thread_local char token;
    return reinterpret_cast<uintptr_t>(&token);
  }

 private:
  // Whether HeavyBarrier works in this process (asked once).
  static bool HeavyBarrierAvailable() noexcept;
  // A full memory barrier on every running thread of the process: a store made before it is
  // seen by any load another thread makes after its own compiler barrier, or that thread's
  // earlier store is seen by the caller's later load.
  static void HeavyBarrier() noexcept;

  // The favoured thread's free path: announce, then look whether another thread is there.
  bool TryFavouredPath() noexcept {
    favouredIn_.store(true, std::memory_order_relaxed);
    // Only the compiler is held back here; the other side's heavy barrier orders the hardware.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (!othersSeen_.load(std::memory_order_acquire)) return true;
    favouredIn_.store(false, std::memory_order_release);
    return false;
  }
  void Enter(uintptr_t pMe, bool pViaFavouredPath) noexcept {
    owner_.store(pMe, std::memory_order_relaxed);
    depth_ = 1;
    viaFavouredPath_ = pViaFavouredPath;
  }

  // The inner lock, for every thread but the favoured one on its free path (ReentrantLock.cpp).
  void LockSlow(uintptr_t pMe) noexcept;
  bool TryLockSlow(uintptr_t pMe) noexcept;
  void LockInner() noexcept;
  // The favoured thread holds the inner lock: after a long run with no other thread, the free
  // path opens again.
  void AfterFavouredInner() noexcept;
  // Another thread holds the inner lock: the favoured thread is made to see it.
  void AnnounceOther() noexcept;
  static void Backoff(uint32_t pAttempt) noexcept;

  // The favoured thread's token, or 0 when no thread is favoured.
  const uintptr_t favoured_;
  // The inner lock, taken by every thread but the favoured one on its free path.
  std::atomic<bool> held_{false};
  // Written only by the favoured thread: true while it is inside by its free path.
  std::atomic<bool> favouredIn_{false};
  // Set by another thread holding the inner lock (after a heavy barrier), cleared by the
  // favoured thread holding it; while set the favoured thread takes the inner lock too.
  std::atomic<bool> othersSeen_{false};
  // The holder's token (0 when free). Written only by the holder, so the holder reads its own
  // token back and every other thread reads something else.
  std::atomic<uintptr_t> owner_{0};
  // Touched only by the holder.
  uint32_t depth_ = 0;
  bool viaFavouredPath_ = false;
  // Touched only by a holder of the inner lock.
  uint32_t favouredRun_ = 0;
};

}  // namespace vyk::library
