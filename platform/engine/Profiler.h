#pragma once
// Profiler: the engine's memory figures, headless.
//
// Every figure is a setting (bytes; default 0) that tests and tools fill in;
// loaded objects of each kind are a list of their run-time sizes. ResetToDefaults
// clears everything. Main thread only.

#include <cstdint>
#include <vector>

namespace vyk::engine {

enum class LoadedObjectKind { Texture, Mesh, AudioClip, AnimationClip, Material };

class Profiler {
 public:
  Profiler() = delete;

  static int64_t GetMonoHeapSizeLong();
  static int64_t GetMonoUsedSizeLong();
  static int64_t GetTotalAllocatedMemoryLong();
  static int64_t GetTotalReservedMemoryLong();
  static int64_t usedHeapSizeLong();
  // The run time's total managed memory.
  static int64_t GetTotalManagedMemory();
  static void SetFigures(int64_t pMonoHeap, int64_t pMonoUsed, int64_t pTotalAllocated, int64_t pTotalReserved,
                         int64_t pUsedHeap, int64_t pTotalManaged);

  // The run-time sizes of every loaded object of a kind.
  static const std::vector<int64_t>& LoadedObjects(LoadedObjectKind pKind);
  static void SetLoadedObjects(LoadedObjectKind pKind, std::vector<int64_t> pSizes);

  static void ResetToDefaults();
};

}  // namespace vyk::engine
