#include "app/runtime/TaskBlockPool.h"

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VYK_POISON_BLOCK(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define VYK_UNPOISON_BLOCK(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define VYK_POISON_BLOCK(p, n) ((void)(p), (void)(n))
#define VYK_UNPOISON_BLOCK(p, n) ((void)(p), (void)(n))
#endif

namespace vyk::library::task_internal {

namespace {

constexpr std::size_t kClassCount = kMaxPooledBlockSize / kTaskBlockClassSize;

struct FreeBlock {
  FreeBlock* next;
};

// Set when the thread's cache has been destroyed (trivially destructible, so it outlives it).
thread_local bool cacheGone = false;

struct BlockCache {
  FreeBlock* heads[kClassCount] = {};
  std::size_t counts[kClassCount] = {};

  ~BlockCache() {
    cacheGone = true;
    for (std::size_t c = 0; c < kClassCount; ++c) {
      while (FreeBlock* block = heads[c]) {
        VYK_UNPOISON_BLOCK(block, (c + 1) * kTaskBlockClassSize);
        heads[c] = block->next;
        ::operator delete(block);
      }
      counts[c] = 0;
    }
  }
};

BlockCache& ThreadCache() {
  thread_local BlockCache cache;
  return cache;
}

// The size class of pSize, or kClassCount when the block is not pooled.
std::size_t ClassOf(std::size_t pSize) {
  if (pSize == 0 || pSize > kMaxPooledBlockSize) return kClassCount;
  return (pSize - 1) / kTaskBlockClassSize;
}

}  // namespace

void* AllocateTaskBlock(std::size_t pSize) {
  const std::size_t c = ClassOf(pSize);
  if (c == kClassCount) return ::operator new(pSize);
  if (!cacheGone) {
    BlockCache& cache = ThreadCache();
    if (FreeBlock* block = cache.heads[c]) {
      VYK_UNPOISON_BLOCK(block, (c + 1) * kTaskBlockClassSize);
      cache.heads[c] = block->next;
      --cache.counts[c];
      return block;
    }
  }
  // Every pooled block has its class's full size, so that any thread can reuse it.
  return ::operator new((c + 1) * kTaskBlockClassSize);
}

void ReleaseTaskBlock(void* pBlock, std::size_t pSize) noexcept {
  const std::size_t c = ClassOf(pSize);
  if (c != kClassCount && !cacheGone) {
    BlockCache& cache = ThreadCache();
    if (cache.counts[c] < kMaxCachedBlocksPerClass) {
      auto* block = static_cast<FreeBlock*>(pBlock);
      block->next = cache.heads[c];
      cache.heads[c] = block;
      ++cache.counts[c];
      // The link stays readable, so that the leak checker still sees the cached blocks.
      VYK_POISON_BLOCK(reinterpret_cast<char*>(block) + sizeof(FreeBlock),
                       (c + 1) * kTaskBlockClassSize - sizeof(FreeBlock));
      return;
    }
  }
  ::operator delete(pBlock);
}

std::size_t CachedTaskBlocks(std::size_t pSize) noexcept {
  const std::size_t c = ClassOf(pSize);
  if (c == kClassCount || cacheGone) return 0;
  return ThreadCache().counts[c];
}

}  // namespace vyk::library::task_internal
