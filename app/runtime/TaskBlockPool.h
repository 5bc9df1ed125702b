#pragma once
// TaskBlockPool: the heap blocks tasks are made in, cached per thread.
//
// A task, its callable and its reference counts live in one block (MakeTask, over
// std::allocate_shared). A released block of up to kMaxPooledBlockSize bytes goes to the
// releasing thread's cache (one free list per 64-byte size class, at most
// kMaxCachedBlocksPerClass blocks each) and is reused by the next task made on that thread,
// so a chain of tasks made and finished on one thread takes nothing from the heap in its
// steady state. Blocks a thread releases while its cache is full, when it has released more
// blocks than it made (it finishes tasks made elsewhere), are gathered into batches of
// kTaskBlockBatch and handed to a depot shared by all threads (at most kMaxDepotBytes);
// a thread whose cache is empty takes a whole batch from it before it asks the heap. So
// blocks made on one thread and released on another (tasks made on the main thread and
// finished on the pool) come back to the making thread a lock per batch, not a heap call
// per block. The overflow of a thread that finishes what it made stays with that thread
// (at most kMaxSpilledBytes), handed out again in the order it was released, after the
// cache proper; beyond that bound it goes back to the heap.
// Larger or over-aligned blocks, batches beyond the depot's bound, and blocks
// released after the thread's cache is gone (thread exit) go straight back to the heap; a
// thread's cache, its kept overflow, its batch in use and its partial batch are emptied
// into the heap when the thread ends. The depot keeps its blocks for the life of the process.
//
// Under AddressSanitizer a cached block (all but its first word, its link) is
// poisoned until it is reused, so a task used after its release is still reported.
//
// Thread affinity: any thread; each thread touches only its own cache, and the depot under
// its lock.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace vyk::library::task_internal {

inline constexpr std::size_t kTaskBlockClassSize = 64;
inline constexpr std::size_t kMaxPooledBlockSize = 512;
inline constexpr std::size_t kMaxCachedBlocksPerClass = 1024;
inline constexpr std::size_t kTaskBlockBatch = 64;
inline constexpr std::size_t kMaxDepotBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxSpilledBytes = std::size_t{16} << 20;

// A block of at least pSize bytes, aligned for any type of fundamental alignment.
void* AllocateTaskBlock(std::size_t pSize);
// Releases a block AllocateTaskBlock gave for the same pSize.
void ReleaseTaskBlock(void* pBlock, std::size_t pSize) noexcept;
// The blocks the calling thread's cache holds in the size class of pSize (for tests).
std::size_t CachedTaskBlocks(std::size_t pSize) noexcept;

template <class T>
class TaskBlockAllocator {
 public:
  using value_type = T;

  TaskBlockAllocator() = default;
  template <class U>
  TaskBlockAllocator(const TaskBlockAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

  T* allocate(std::size_t pCount) {
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
      return static_cast<T*>(::operator new(pCount * sizeof(T), std::align_val_t{alignof(T)}));
    } else {
      return static_cast<T*>(AllocateTaskBlock(pCount * sizeof(T)));
    }
  }
  void deallocate(T* pBlock, std::size_t pCount) noexcept {
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
      ::operator delete(pBlock, std::align_val_t{alignof(T)});
    } else {
      ReleaseTaskBlock(pBlock, pCount * sizeof(T));
    }
  }

  template <class U>
  bool operator==(const TaskBlockAllocator<U>&) const noexcept {
    return true;
  }
};

// std::make_shared for tasks: one block, from the thread's cache when it has one.
template <class T, class... Args>
std::shared_ptr<T> MakeTask(Args&&... pArgs) {
  return std::allocate_shared<T>(TaskBlockAllocator<T>{}, std::forward<Args>(pArgs)...);
}

}  // namespace vyk::library::task_internal
