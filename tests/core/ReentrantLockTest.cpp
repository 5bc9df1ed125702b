#include "core/ReentrantLock.h"

#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
}  // namespace vyk::library
