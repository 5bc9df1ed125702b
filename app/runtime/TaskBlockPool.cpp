#include "app/runtime/TaskBlockPool.h"

#include <cstdint>
#include <mutex>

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

// A free block's first words: its link within a list, and (for the first block of a batch
// in the shared depot) the link to the next batch. They stay readable under
// AddressSanitizer, so that the leak checker still sees every kept block.
struct FreeBlock {
  FreeBlock* next;
  FreeBlock* nextBatch;
};
static_assert(sizeof(FreeBlock) <= kTaskBlockClassSize);

std::size_t BlockBytes(std::size_t pClass) { return (pClass + 1) * kTaskBlockClassSize; }

// Pooled blocks start on a cache line, so that a block of n lines' size spans n lines.
constexpr std::align_val_t kBlockAlignment{kTaskBlockClassSize};

void* NewPooledBlock(std::size_t pClass) { return ::operator new(BlockBytes(pClass), kBlockAlignment); }
void DeletePooledBlock(void* pBlock) { ::operator delete(pBlock, kBlockAlignment); }

void PoisonFree(FreeBlock* pBlock, std::size_t pClass) {
  VYK_POISON_BLOCK(reinterpret_cast<char*>(pBlock) + sizeof(FreeBlock), BlockBytes(pClass) - sizeof(FreeBlock));
}

void UnpoisonFree(FreeBlock* pBlock, std::size_t pClass) { VYK_UNPOISON_BLOCK(pBlock, BlockBytes(pClass)); }

void DeleteList(FreeBlock* pBlock, std::size_t pClass) {
  while (pBlock != nullptr) {
    UnpoisonFree(pBlock, pClass);
    FreeBlock* next = pBlock->next;
    DeletePooledBlock(pBlock);
    pBlock = next;
  }
}

// The blocks that overflow the threads' caches, in batches of kTaskBlockBatch, shared by
// every thread: a block made on one thread and released on another comes back to a thread
// that makes tasks one lock per batch later instead of going through the heap. At most
// kMaxDepotBytes are kept; batches beyond it go to the heap. Batches leave in the order
// they came, each in the order its blocks were released, so that a long chain made again
// walks its blocks in the order it walked them before (the heap's order, to begin with).
struct Depot {
  std::mutex lock;
  FreeBlock* first[kClassCount] = {};
  FreeBlock* last[kClassCount] = {};
  std::size_t bytes = 0;

  // Takes pBatch (kTaskBlockBatch blocks linked through next); false when full.
  bool Put(FreeBlock* pBatch, std::size_t pClass) {
    const std::size_t size = kTaskBlockBatch * BlockBytes(pClass);
    std::lock_guard<std::mutex> guard(lock);
    if (bytes + size > kMaxDepotBytes) return false;
    pBatch->nextBatch = nullptr;
    if (last[pClass] != nullptr) {
      last[pClass]->nextBatch = pBatch;
    } else {
      first[pClass] = pBatch;
    }
    last[pClass] = pBatch;
    bytes += size;
    return true;
  }

  // A batch of kTaskBlockBatch blocks, or null.
  FreeBlock* Take(std::size_t pClass) {
    std::lock_guard<std::mutex> guard(lock);
    FreeBlock* batch = first[pClass];
    if (batch == nullptr) return nullptr;
    first[pClass] = batch->nextBatch;
    if (first[pClass] == nullptr) last[pClass] = nullptr;
    bytes -= kTaskBlockBatch * BlockBytes(pClass);
    return batch;
  }
};

// Never destroyed: pool threads may release blocks while the process exits. What it keeps
// stays reachable through this pointer.
Depot& SharedDepot() {
  static Depot* depot = new Depot();
  return *depot;
}

// Set when the thread's cache has been destroyed (trivially destructible, so it outlives it).
thread_local bool cacheGone = false;

struct BlockCache {
  // The thread's cache proper (at most kMaxCachedBlocksPerClass per class), reused first.
  FreeBlock* heads[kClassCount] = {};
  std::size_t counts[kClassCount] = {};
  // A batch taken from the depot, used once the cache is empty.
  FreeBlock* reserve[kClassCount] = {};
  // Blocks released while the cache was full, gathered (in release order) into the next
  // batch for the depot.
  FreeBlock* outgoing[kClassCount] = {};
  FreeBlock* outgoingLast[kClassCount] = {};
  std::size_t outgoingCounts[kClassCount] = {};
  // Blocks this thread took minus blocks it released, per class. Only a thread that has
  // released more than it took (it finishes tasks other threads made) sends its overflow to
  // the depot; the overflow of a thread that finishes its own tasks is kept here, in the
  // order it was released (at most kMaxSpilledBytes), and handed out again in that order
  // once the cache proper is empty: a long chain made again walks its blocks in the order it
  // made them, and a burst of tasks neither goes back to the heap nor makes the heap hand
  // its memory back to the system and fault it in again.
  std::int64_t balance[kClassCount] = {};
  FreeBlock* spilled[kClassCount] = {};
  FreeBlock* spilledLast[kClassCount] = {};
  std::size_t spilledBytes = 0;

  ~BlockCache() {
    cacheGone = true;
    for (std::size_t c = 0; c < kClassCount; ++c) {
      DeleteList(heads[c], c);
      DeleteList(reserve[c], c);
      DeleteList(outgoing[c], c);
      DeleteList(spilled[c], c);
      heads[c] = reserve[c] = outgoing[c] = outgoingLast[c] = spilled[c] = spilledLast[c] = nullptr;
      counts[c] = outgoingCounts[c] = 0;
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

FreeBlock* Pop(FreeBlock*& pList, std::size_t pClass) {
  FreeBlock* block = pList;
  UnpoisonFree(block, pClass);
  pList = block->next;
  // The next block's link is read at the next pop: fetched now, it is not a stall then.
  if (pList != nullptr) __builtin_prefetch(pList);
  return block;
}

}  // namespace

void* AllocateTaskBlock(std::size_t pSize) {
  const std::size_t c = ClassOf(pSize);
  if (c == kClassCount) return ::operator new(pSize);
  if (!cacheGone) {
    BlockCache& cache = ThreadCache();
    ++cache.balance[c];
    if (cache.heads[c] != nullptr) {
      --cache.counts[c];
      return Pop(cache.heads[c], c);
    }
    if (cache.spilled[c] != nullptr) {
      cache.spilledBytes -= BlockBytes(c);
      if (cache.spilled[c] == cache.spilledLast[c]) cache.spilledLast[c] = nullptr;
      return Pop(cache.spilled[c], c);
    }
    if (cache.reserve[c] == nullptr) cache.reserve[c] = SharedDepot().Take(c);
    if (cache.reserve[c] != nullptr) return Pop(cache.reserve[c], c);
  }
  // Every pooled block has its class's full size, so that any thread can reuse it.
  return NewPooledBlock(c);
}

void ReleaseTaskBlock(void* pBlock, std::size_t pSize) noexcept {
  const std::size_t c = ClassOf(pSize);
  if (c == kClassCount) {
    ::operator delete(pBlock);
    return;
  }
  if (cacheGone) {
    DeletePooledBlock(pBlock);
    return;
  }
  BlockCache& cache = ThreadCache();
  auto* block = static_cast<FreeBlock*>(pBlock);
  --cache.balance[c];
  if (cache.counts[c] < kMaxCachedBlocksPerClass) {
    block->next = cache.heads[c];
    cache.heads[c] = block;
    ++cache.counts[c];
    PoisonFree(block, c);
    return;
  }
  if (cache.balance[c] >= 0) {
    if (cache.spilledBytes + BlockBytes(c) > kMaxSpilledBytes) {
      DeletePooledBlock(pBlock);
      return;
    }
    block->next = nullptr;
    if (cache.spilledLast[c] != nullptr) {
      cache.spilledLast[c]->next = block;
    } else {
      cache.spilled[c] = block;
    }
    cache.spilledLast[c] = block;
    cache.spilledBytes += BlockBytes(c);
    PoisonFree(block, c);
    return;
  }
  block->next = nullptr;
  block->nextBatch = nullptr;
  if (cache.outgoingLast[c] != nullptr) {
    cache.outgoingLast[c]->next = block;
  } else {
    cache.outgoing[c] = block;
  }
  cache.outgoingLast[c] = block;
  PoisonFree(block, c);
  if (++cache.outgoingCounts[c] < kTaskBlockBatch) return;
  FreeBlock* batch = cache.outgoing[c];
  cache.outgoing[c] = cache.outgoingLast[c] = nullptr;
  cache.outgoingCounts[c] = 0;
  if (!SharedDepot().Put(batch, c)) DeleteList(batch, c);
}

std::size_t CachedTaskBlocks(std::size_t pSize) noexcept {
  const std::size_t c = ClassOf(pSize);
  if (c == kClassCount || cacheGone) return 0;
  return ThreadCache().counts[c];
}

}  // namespace vyk::library::task_internal
