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

// A free block's first word: its link within a list. It stays readable under
// AddressSanitizer, so that the leak checker still sees every kept block.
struct FreeBlock {
  FreeBlock* next;
};
static_assert(sizeof(FreeBlock) <= kTaskBlockClassSize);

std::size_t BlockBytes(std::size_t pClass) { return (pClass + 1) * kTaskBlockClassSize; }

// How many blocks ahead of the one it uses a thread asks for the blocks of a batch.
constexpr std::size_t kBatchLookAhead = 8;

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

// A batch of blocks moving between threads: their addresses, in release order, kept apart
// from the blocks, so that the thread that takes the batch can ask for blocks ahead of the
// one it uses without reading the blocks (last written by another thread) one by one.
struct Batch {
  FreeBlock* blocks[kTaskBlockBatch];
  std::size_t count = 0;
  Batch* next = nullptr;
};

void DeleteBatchBlocks(Batch& pBatch, std::size_t pFrom, std::size_t pClass) {
  for (std::size_t i = pFrom; i < pBatch.count; ++i) {
    UnpoisonFree(pBatch.blocks[i], pClass);
    DeletePooledBlock(pBatch.blocks[i]);
  }
  pBatch.count = 0;
}

// The blocks that overflow the threads' caches, in batches of kTaskBlockBatch, shared by
// every thread: a block made on one thread and released on another comes back to a thread
// that makes tasks one lock per batch later instead of going through the heap. At most
// kMaxDepotBytes are kept; batches beyond it go to the heap. Batches leave in the order
// they came, each in the order its blocks were released, so that a long chain made again
// walks its blocks in the order it walked them before (the heap's order, to begin with).
// Emptied batch records come back here for the next batch.
struct Depot {
  std::mutex lock;
  Batch* first[kClassCount] = {};
  Batch* last[kClassCount] = {};
  Batch* emptyBatches = nullptr;
  std::size_t bytes = 0;

  // Takes a full pBatch; false when the depot is full.
  bool Put(Batch* pBatch, std::size_t pClass) {
    const std::size_t size = kTaskBlockBatch * BlockBytes(pClass);
    std::lock_guard<std::mutex> guard(lock);
    if (bytes + size > kMaxDepotBytes) return false;
    pBatch->next = nullptr;
    if (last[pClass] != nullptr) {
      last[pClass]->next = pBatch;
    } else {
      first[pClass] = pBatch;
    }
    last[pClass] = pBatch;
    bytes += size;
    return true;
  }

  // A full batch, or null.
  Batch* Take(std::size_t pClass) {
    std::lock_guard<std::mutex> guard(lock);
    Batch* batch = first[pClass];
    if (batch == nullptr) return nullptr;
    first[pClass] = batch->next;
    if (first[pClass] == nullptr) last[pClass] = nullptr;
    bytes -= kTaskBlockBatch * BlockBytes(pClass);
    return batch;
  }

  // An empty batch record, reused or new.
  Batch* TakeEmpty() {
    {
      std::lock_guard<std::mutex> guard(lock);
      if (Batch* batch = emptyBatches) {
        emptyBatches = batch->next;
        batch->next = nullptr;
        return batch;
      }
    }
    return new Batch();
  }

  void PutEmpty(Batch* pBatch) {
    pBatch->count = 0;
    std::lock_guard<std::mutex> guard(lock);
    pBatch->next = emptyBatches;
    emptyBatches = pBatch;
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
  // A batch taken from the depot, used (from reserveNext on) once the cache is empty.
  Batch* reserve[kClassCount] = {};
  std::size_t reserveNext[kClassCount] = {};
  // Blocks released while the cache was full, gathered (in release order) into the next
  // batch for the depot.
  Batch* outgoing[kClassCount] = {};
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
      DeleteList(spilled[c], c);
      heads[c] = spilled[c] = spilledLast[c] = nullptr;
      counts[c] = 0;
      for (Batch* batch : {reserve[c], outgoing[c]}) {
        if (batch == nullptr) continue;
        DeleteBatchBlocks(*batch, batch == reserve[c] ? reserveNext[c] : 0, c);
        SharedDepot().PutEmpty(batch);
      }
      reserve[c] = outgoing[c] = nullptr;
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
    Batch* reserve = cache.reserve[c];
    if (reserve != nullptr && cache.reserveNext[c] == reserve->count) {
      SharedDepot().PutEmpty(reserve);
      reserve = cache.reserve[c] = nullptr;
    }
    if (reserve == nullptr) {
      reserve = cache.reserve[c] = SharedDepot().Take(c);
      cache.reserveNext[c] = 0;
    }
    if (reserve != nullptr) {
      const std::size_t at = cache.reserveNext[c]++;
      // The blocks a few makes ahead were last written by another thread: asked for now,
      // they are here when they are made into tasks.
      if (at + kBatchLookAhead < reserve->count) {
        const char* ahead = reinterpret_cast<const char*>(reserve->blocks[at + kBatchLookAhead]);
        for (std::size_t line = 0; line < BlockBytes(c); line += kTaskBlockClassSize) {
          __builtin_prefetch(ahead + line, 1);
        }
      }
      FreeBlock* block = reserve->blocks[at];
      UnpoisonFree(block, c);
      return block;
    }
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
  Batch*& outgoing = cache.outgoing[c];
  if (outgoing == nullptr) outgoing = SharedDepot().TakeEmpty();
  PoisonFree(block, c);
  outgoing->blocks[outgoing->count++] = block;
  if (outgoing->count < kTaskBlockBatch) return;
  if (!SharedDepot().Put(outgoing, c)) {
    DeleteBatchBlocks(*outgoing, 0, c);
    return;
  }
  outgoing = nullptr;
}

std::size_t CachedTaskBlocks(std::size_t pSize) noexcept {
  const std::size_t c = ClassOf(pSize);
  if (c == kClassCount || cacheGone) return 0;
  return ThreadCache().counts[c];
}

}  // namespace vyk::library::task_internal
