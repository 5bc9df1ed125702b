#include "core/ReentrantLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace vyk::library {
namespace {

TEST(ReentrantLockTest, TheHolderTakesItAgainAndOthersWaitUntilTheLastUnlock) {
  ReentrantLock lock;
  lock.lock();
  lock.lock();
  EXPECT_TRUE(lock.try_lock());
  EXPECT_TRUE(lock.HeldByThisThread());
  auto otherTries = [&lock] {
    bool taken = false;
    std::thread other([&] {
      taken = lock.try_lock();
      if (taken) lock.unlock();
    });
    other.join();
    return taken;
  };
  EXPECT_FALSE(otherTries());
  lock.unlock();
  lock.unlock();
  EXPECT_FALSE(otherTries()) << "still held once";
  lock.unlock();
  EXPECT_FALSE(lock.HeldByThisThread());
  EXPECT_TRUE(otherTries());
}

TEST(ReentrantLockTest, SectionsOnManyThreadsNeverOverlap) {
  ReentrantLock lock;
  int64_t counter = 0;  // unsynchronised on purpose: only the lock orders the writes
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  constexpr int kThreads = 6;
  constexpr int kRounds = 20000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        std::lock_guard outer(lock);
        std::lock_guard nested(lock);
        if (inside.fetch_add(1) != 0) overlapped = true;
        ++counter;
        inside.fetch_sub(1);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_FALSE(overlapped);
  EXPECT_EQ(counter, int64_t{kThreads} * kRounds);
}

// The thread that makes the lock is favoured: it takes the lock by its free path while the
// others never have, then through the inner lock once they have, then by its free path again
// after a long run on its own. Each phase must still keep every other thread out.
TEST(ReentrantLockTest, TheMakingThreadKeepsOthersOutOnEveryPath) {
  ReentrantLock lock;
  auto otherTries = [&lock] {
    bool taken = false;
    std::thread other([&] {
      taken = lock.try_lock();
      if (taken) lock.unlock();
    });
    other.join();
    return taken;
  };
  auto heldByMakerKeepsOthersOut = [&](const char* pPhase) {
    lock.lock();
    EXPECT_FALSE(otherTries()) << pPhase;
    lock.unlock();
  };
  // Another thread holds it: the maker's try_lock fails, whatever path it was on.
  auto heldByOtherKeepsMakerOut = [&](const char* pPhase) {
    std::atomic<bool> holding{false};
    std::atomic<bool> release{false};
    std::thread other([&] {
      std::lock_guard guard(lock);
      holding = true;
      while (!release) std::this_thread::yield();
    });
    while (!holding) std::this_thread::yield();
    const bool taken = lock.try_lock();
    if (taken) lock.unlock();
    release = true;
    other.join();
    EXPECT_FALSE(taken) << pPhase;
  };
  heldByMakerKeepsOthersOut("free path, no other thread yet");
  heldByOtherKeepsMakerOut("the first other thread");
  heldByMakerKeepsOthersOut("inner lock, right after another thread");
  for (uint32_t i = 0; i < 2 * ReentrantLock::FAVOURED_RETURN_RUN; ++i) {
    lock.lock();
    lock.unlock();
  }
  heldByMakerKeepsOthersOut("free path again, after a long run alone");
  heldByOtherKeepsMakerOut("another thread after the long run");
  heldByMakerKeepsOthersOut("inner lock again");
  EXPECT_TRUE(otherTries());
}

// A thread waiting in lock() while the making thread holds the lock gets it when the maker
// lets go, and sees what the maker wrote inside; and the other way round.
TEST(ReentrantLockTest, AWaitingThreadGetsTheLockAndTheMakersWrites) {
  for (int round = 0; round < 3; ++round) {
    ReentrantLock lock;
    // 0: the maker's free path; 1: the inner lock, another thread having taken it; 2: the
    // free path again after a long run alone.
    if (round >= 1) std::thread([&] { std::lock_guard guard(lock); }).join();
    if (round == 2) {
      for (uint32_t i = 0; i < 2 * ReentrantLock::FAVOURED_RETURN_RUN; ++i) std::lock_guard guard(lock);
    }
    int64_t shared = 0;  // guarded by the lock only
    std::atomic<bool> started{false};
    std::atomic<bool> got{false};
    int64_t seen = -1;
    lock.lock();
    std::thread other([&] {
      started = true;
      std::lock_guard guard(lock);
      got = true;
      seen = shared;
      shared = 2;
    });
    while (!started) std::this_thread::yield();
    for (int i = 0; i < 1000; ++i) std::this_thread::yield();
    EXPECT_FALSE(got) << "round " << round;
    shared = 1;
    lock.unlock();
    other.join();
    EXPECT_EQ(seen, 1) << "round " << round;
    std::lock_guard guard(lock);
    EXPECT_EQ(shared, 2) << "round " << round;
  }
}

// The making thread takes part: its free path and the others' inner lock must exclude each
// other, under heavy alternation.
TEST(ReentrantLockTest, SectionsOfTheMakerAndOtherThreadsNeverOverlap) {
  ReentrantLock lock;
  int64_t counter = 0;  // unsynchronised on purpose: only the lock orders the writes
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  constexpr int kOthers = 3;
  constexpr int kMakerRounds = 400000;
  constexpr int kOtherRounds = 2000;
  auto section = [&] {
    std::lock_guard outer(lock);
    std::lock_guard nested(lock);
    if (inside.fetch_add(1) != 0) overlapped = true;
    ++counter;
    inside.fetch_sub(1);
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kOthers; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kOtherRounds; ++i) {
        section();
        // Seldom, as the lock is meant to be used: the maker returns to its free path between.
        if (i % 8 == 0) std::this_thread::yield();
      }
    });
  }
  for (int i = 0; i < kMakerRounds; ++i) section();
  for (auto& thread : threads) thread.join();
  EXPECT_FALSE(overlapped);
  EXPECT_EQ(counter, int64_t{kMakerRounds} + int64_t{kOthers} * kOtherRounds);
}

}  // namespace
}  // namespace vyk::library
