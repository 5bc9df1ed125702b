// The replaced global allocation functions of the benchmark binary: each counts one block,
// then takes it from malloc as the default ones do.

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Relaxed ordering is enough throughout: the number is only a tally, and no other data is
// published through it.
std::atomic<uint64_t> blocks{0};

void* Allocate(std::size_t pSize) {
  // Counted once, outside the retry loop, so a request that needs several attempts still adds one.
  blocks.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which the loop below would take for exhausted memory; asking for
  // one byte avoids that.
  if (pSize == 0) pSize = 1;
  for (;;) {
    if (void* p = std::malloc(pSize)) return p;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    // The handler may release memory, so the loop tries again after it returns; it leaves the loop
    // only by throwing or by ending the program.
    handler();
  }
}

void* AllocateAligned(std::size_t pSize, std::size_t pAlignment) {
  blocks.fetch_add(1, std::memory_order_relaxed);
  if (pSize == 0) pSize = 1;
  // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 40 bytes at
  // alignment 32 become (40 + 31) / 32 * 32 = 64.
  pSize = (pSize + pAlignment - 1) / pAlignment * pAlignment;
  for (;;) {
    if (void* p = std::aligned_alloc(pAlignment, pSize)) return p;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}
}  // namespace

namespace bench {
uint64_t AllocationCount() noexcept { return blocks.load(std::memory_order_relaxed); }
}  // namespace bench

void* operator new(std::size_t pSize) { return Allocate(pSize); }
void* operator new[](std::size_t pSize) { return Allocate(pSize); }
void* operator new(std::size_t pSize, const std::nothrow_t&) noexcept {
  try {
    return Allocate(pSize);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t pSize, const std::nothrow_t&) noexcept {
  try {
    return Allocate(pSize);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t pSize, std::align_val_t pAlignment) {
  return AllocateAligned(pSize, static_cast<std::size_t>(pAlignment));
}
void* operator new[](std::size_t pSize, std::align_val_t pAlignment) {
  return AllocateAligned(pSize, static_cast<std::size_t>(pAlignment));
}
// free takes blocks from both malloc and aligned_alloc, so every delete form can share it.
// Deleting does not lower the count.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
