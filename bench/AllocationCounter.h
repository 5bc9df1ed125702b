#pragma once
// Counts the heap blocks the benchmark binary allocates: the global operator new is replaced
// in AllocationCounter.cpp, and every form of it counts one block.
//
//   const uint64_t before = bench::AllocationCount();
//   ... the measured work ...
//   state.counters["allocs_per_step"] = bench::PerStep(before, steps);

#include <cstdint>

#include <benchmark/benchmark.h>

namespace bench {

// Blocks allocated so far by every thread of the process.
uint64_t AllocationCount() noexcept;

// Allocations since pBefore divided by pSteps, as a benchmark counter.
inline benchmark::Counter PerStep(uint64_t pBefore, int64_t pSteps) {
  const double blocks = static_cast<double>(AllocationCount() - pBefore);
  return benchmark::Counter(pSteps > 0 ? blocks / static_cast<double>(pSteps) : 0.0);
}

}  // namespace bench
