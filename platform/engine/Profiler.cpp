/*
 * Keeps a set of memory figures and per-kind size lists in one process-wide state and hands them
 * back as they were stored. Nothing is measured or checked: a getter returns what the last setter
 * call left there, or zero and empty lists before that.
 */
#include "platform/engine/Profiler.h"

#include <array>
#include <cstddef>
#include <utility>

namespace vyk::engine {

namespace {
struct State {
  int64_t monoHeap = 0, monoUsed = 0, totalAllocated = 0, totalReserved = 0, usedHeap = 0, totalManaged = 0;
  // One list per LoadedObjectKind, indexed by the enum's value, so the array length has to grow
  // with the enum.
  std::array<std::vector<int64_t>, 5> loaded{};
};
State& S() {
  static State state;
  return state;
}
}  // namespace

int64_t Profiler::GetMonoHeapSizeLong() { return S().monoHeap; }
int64_t Profiler::GetMonoUsedSizeLong() { return S().monoUsed; }
int64_t Profiler::GetTotalAllocatedMemoryLong() { return S().totalAllocated; }
int64_t Profiler::GetTotalReservedMemoryLong() { return S().totalReserved; }
int64_t Profiler::usedHeapSizeLong() { return S().usedHeap; }
int64_t Profiler::GetTotalManagedMemory() { return S().totalManaged; }
void Profiler::SetFigures(int64_t pMonoHeap, int64_t pMonoUsed, int64_t pTotalAllocated, int64_t pTotalReserved,
                          int64_t pUsedHeap, int64_t pTotalManaged) {
  S().monoHeap = pMonoHeap;
  S().monoUsed = pMonoUsed;
  S().totalAllocated = pTotalAllocated;
  S().totalReserved = pTotalReserved;
  S().usedHeap = pUsedHeap;
  S().totalManaged = pTotalManaged;
}
// The reference is to the stored list itself: a later SetLoadedObjects for that kind, or a reset,
// changes what the caller sees and invalidates its iterators.
const std::vector<int64_t>& Profiler::LoadedObjects(LoadedObjectKind pKind) {
  return S().loaded[static_cast<size_t>(pKind)];
}
void Profiler::SetLoadedObjects(LoadedObjectKind pKind, std::vector<int64_t> pSizes) {
  S().loaded[static_cast<size_t>(pKind)] = std::move(pSizes);
}
void Profiler::ResetToDefaults() { S() = State{}; }

}  // namespace vyk::engine
