#pragma once
// MemoryProfileLogger: appends one row of memory statistics per call to "<base>_memoryStats.txt":
// the row number, the managed heap size and use, the engine's allocated and reserved totals and
// the run-time memory of loaded textures, meshes, audio clips, animation clips and materials,
// all in whole megabytes (truncated). A new file starts with the header line. Rows are numbered
// 1, 2, 3 ... per logger across calls and files; the process-wide one is Instance().
//
// After Dispose every write throws std::logic_error naming the class. Developer builds only.
// Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <ostream>
#include <string>

namespace vyk::library {

class MemoryProfileLogger {
 public:
  static constexpr int64_t SQUARE_OF_1024 = 1048576;
  static constexpr const char* HEADER =
      "[['FRAME', 'MonoHeapSize_MB', 'MonoUsedSize_MB', 'TotalAllocated_MB', 'TotalReserved_MB', "
      "'RuntimeMemorySize_MB_Textures', 'RuntimeMemorySize_MB_Meshes', 'RuntimeMemorySize_MB_AudioClips', "
      "'RuntimeMemorySize_MB_AnimationClips', 'RuntimeMemorySize_MB_Materials'],";

  static MemoryProfileLogger& Instance();
  static std::string GetEngineMemoryStatsFileName(const std::string& pFileNameBase);
  static int64_t ConvertByteToMegabyte(int64_t pByte) { return pByte / SQUARE_OF_1024; }

  // The two figures of each call go to this stream (standard output by default).
  void SetConsole(std::ostream* pConsole) { console = pConsole; }
  void WriteEngineMemoryStatsToFile(const std::string& pFileNameBase);
  void Dispose() { disposed = true; }

  int64_t textureTotalRuntimeMemoryUsedMB = 0;
  int64_t meshTotalRuntimeMemoryUsedMB = 0;
  int64_t audioTotalRuntimeMemoryUsedMB = 0;
  int64_t animationTotalRuntimeMemoryUsedMB = 0;
  int64_t materialsTotalRuntimeMemoryUsedMB = 0;

 private:
  int32_t engineFrameCounter = 1;
  bool disposed = false;
  std::ostream* console = nullptr;
};

}  // namespace vyk::library

#endif  // VYK_DEBUG
