#include "app/runtime/TaskBlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/runtime/TaskRunner.h"
#include "tests/app/FakeMainLoop.h"

namespace vyk::library {
namespace {

using task_internal::AllocateTaskBlock;
using task_internal::CachedTaskBlocks;
using task_internal::kMaxCachedBlocksPerClass;
using task_internal::ReleaseTaskBlock;
using testing::FakeMainLoop;

TEST(TaskBlockPoolTest, AReleasedBlockIsReusedOnlyWithinItsSizeClassAndTheCacheIsCapped) {
  struct Case {
    std::size_t size;
    std::size_t sameClass;   // another size of the same 64-byte class
    std::size_t otherClass;  // a size of the next class
  };
  for (const Case& c : {Case{1, 64, 65}, Case{100, 128, 129}, Case{449, 512, 0}}) {
    SCOPED_TRACE(c.size);
    // On a fresh thread, so that the counts start from an empty cache.
    std::thread([&] {
      void* block = AllocateTaskBlock(c.size);
      ReleaseTaskBlock(block, c.size);
      EXPECT_EQ(CachedTaskBlocks(c.size), 1u);
      if (c.otherClass != 0) {
        void* other = AllocateTaskBlock(c.otherClass);
        EXPECT_NE(other, block) << "a block of another class is not handed out";
        ReleaseTaskBlock(other, c.otherClass);
      }
      void* again = AllocateTaskBlock(c.sameClass);
      EXPECT_EQ(again, block) << "the cached block of the class is reused";
      EXPECT_EQ(CachedTaskBlocks(c.size), 0u);
      ReleaseTaskBlock(again, c.sameClass);

      std::vector<void*> many;
      for (std::size_t i = 0; i < kMaxCachedBlocksPerClass + 10; ++i) many.push_back(AllocateTaskBlock(c.size));
      for (void* b : many) ReleaseTaskBlock(b, c.size);
      EXPECT_EQ(CachedTaskBlocks(c.size), kMaxCachedBlocksPerClass);
    }).join();
  }
  // Blocks too large for the pool are never cached.
  std::thread([] {
    void* large = AllocateTaskBlock(513);
    ReleaseTaskBlock(large, 513);
    EXPECT_EQ(CachedTaskBlocks(513), 0u);
  }).join();
}

// The cache of a thread that ends goes back to the heap (under LeakSanitizer a kept cache
// is reported); tasks made on the ended thread and released elsewhere are released safely.
TEST(TaskBlockPoolTest, ABlockMadeOnAnEndedThreadIsReleasedOnAnother) {
  auto loop = std::make_shared<FakeMainLoop>();
  TaskRunner runner(loop);
  std::vector<std::shared_ptr<IDummyTask<int>>> made;
  std::thread([&] {
    for (int i = 0; i < 50; ++i) runner.CreateDummyTask<int>().reset();  // fills this thread's cache
    for (int i = 0; i < 50; ++i) made.push_back(runner.CreateDummyTask<int>());
  }).join();
  for (int i = 0; i < 50; ++i) {
    made[i]->Set(i);
    EXPECT_EQ(made[i]->Result(), i);
  }
  made.clear();
}

// Blocks released beyond a full cache go to the shared depot a batch at a time, and a thread
// with an empty cache takes them from there before it asks the heap: blocks made on one
// thread and released on another come back into use. A partial batch stays with its thread.
TEST(TaskBlockPoolTest, BlocksReleasedBeyondAFullCacheAreReusedByAnotherThread) {
  using task_internal::kTaskBlockBatch;
  constexpr std::size_t kSize = 200;
  std::vector<void*> made;
  std::thread([&] {
    for (std::size_t i = 0; i < kMaxCachedBlocksPerClass + 2 * kTaskBlockBatch - 1; ++i) {
      made.push_back(AllocateTaskBlock(kSize));
    }
  }).join();
  std::set<void*> overflow;
  std::thread([&] {
    for (void* b : made) ReleaseTaskBlock(b, kSize);
    EXPECT_EQ(CachedTaskBlocks(kSize), kMaxCachedBlocksPerClass);
    // The last full batch released went to the depot; the partial one after it did not.
    overflow.insert(made.begin() + kMaxCachedBlocksPerClass,
                    made.begin() + kMaxCachedBlocksPerClass + kTaskBlockBatch);
  }).join();
  std::thread([&] {
    std::vector<void*> taken;
    for (std::size_t i = 0; i < kTaskBlockBatch; ++i) taken.push_back(AllocateTaskBlock(kSize));
    for (void* b : taken) EXPECT_EQ(overflow.count(b), 1u) << "a block of the released batch is reused";
    EXPECT_EQ(CachedTaskBlocks(kSize), 0u);
    for (void* b : taken) ReleaseTaskBlock(b, kSize);
  }).join();
}

// A thread that finishes the tasks it made keeps what overflows its cache and hands it out
// again, after the cache proper, in the order it was released; every pooled block starts
// on a cache line.
TEST(TaskBlockPoolTest, AThreadKeepsItsOwnOverflowAndReusesItInReleaseOrder) {
  constexpr std::size_t kSize = 104;
  constexpr std::size_t kOverflow = 100;
  std::thread([&] {
    std::vector<void*> made;
    for (std::size_t i = 0; i < kMaxCachedBlocksPerClass + kOverflow; ++i) made.push_back(AllocateTaskBlock(kSize));
    for (void* b : made) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % task_internal::kTaskBlockClassSize, 0u);
    }
    for (void* b : made) ReleaseTaskBlock(b, kSize);
    EXPECT_EQ(CachedTaskBlocks(kSize), kMaxCachedBlocksPerClass);
    std::vector<void*> again;
    for (std::size_t i = 0; i < kMaxCachedBlocksPerClass + kOverflow; ++i) again.push_back(AllocateTaskBlock(kSize));
    const std::vector<void*> overflowAgain(again.begin() + kMaxCachedBlocksPerClass, again.end());
    const std::vector<void*> overflowReleased(made.begin() + kMaxCachedBlocksPerClass, made.end());
    EXPECT_EQ(overflowAgain, overflowReleased) << "the kept overflow comes back, first released first";
    EXPECT_EQ(std::set<void*>(again.begin(), again.end()), std::set<void*>(made.begin(), made.end()));
    for (void* b : again) ReleaseTaskBlock(b, kSize);
  }).join();
}

// A callable that asks for more than the heap's default alignment.
struct alignas(128) OverAligned {
  std::shared_ptr<std::vector<bool>> seen;
  void operator()() const {
    seen->push_back(reinterpret_cast<std::uintptr_t>(this) % alignof(OverAligned) == 0);
  }
};

TEST(TaskBlockPoolTest, OverAlignedCallablesAreStoredAligned) {
  auto loop = std::make_shared<FakeMainLoop>();
  TaskRunner runner(loop);
  auto seen = std::make_shared<std::vector<bool>>();
  auto root = runner.CreateDummyTask();
  std::shared_ptr<ITask<>> tail = root;
  for (int i = 0; i < 16; ++i) tail = tail->ThenRunInMainThread(OverAligned{seen});
  root->Done();
  ASSERT_TRUE(tail->IsFinished());
  EXPECT_EQ(*seen, std::vector<bool>(16, true));
}

// A callable whose move throws while the task is being made: the registration fails, the
// block goes back, and the parent's chain is as it was.
struct ThrowsOnMove {
  std::shared_ptr<int> runs;
  bool armed = true;
  ThrowsOnMove(std::shared_ptr<int> pRuns, bool pArmed) : runs(std::move(pRuns)), armed(pArmed) {}
  ThrowsOnMove(const ThrowsOnMove&) = default;
  ThrowsOnMove(ThrowsOnMove&& pOther) : runs(pOther.runs), armed(pOther.armed) {
    if (armed) throw std::runtime_error("move");
  }
  void operator()() const { ++*runs; }
};

TEST(TaskBlockPoolTest, ACallableThatThrowsWhileTheTaskIsMadeLeavesTheChainIntact) {
  auto loop = std::make_shared<FakeMainLoop>();
  TaskRunner runner(loop);
  auto runs = std::make_shared<int>(0);
  auto root = runner.CreateDummyTask();
  auto first = root->ThenRunInMainThread([runs] { ++*runs; });
  EXPECT_THROW(root->ThenRunInMainThread(ThrowsOnMove(runs, true)), std::runtime_error);
  auto last = root->ThenRunInMainThread(ThrowsOnMove(runs, false));
  EXPECT_EQ(runs.use_count(), 3) << "the failed task released what it had copied";
  root->Done();
  EXPECT_TRUE(first->IsFinished());
  EXPECT_TRUE(last->IsFinished());
  EXPECT_EQ(*runs, 2);
}

}  // namespace
}  // namespace vyk::library
