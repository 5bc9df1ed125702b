/*
 * Samples the engine profiler and appends the figures as one bracketed, comma-terminated row to a
 * text file, then prints two more figures to a console stream. Each call opens the file anew, so
 * nothing is held open between calls. The five per-kind totals are kept in public fields and stay
 * readable until the next write.
 */
#include "diag/log/MemoryProfileLogger.h"

#if defined(VYK_DEBUG)

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "platform/engine/Profiler.h"

namespace vyk::library {

namespace {
// Adds up bytes before the one truncating division. Three objects of 600,000 bytes give 1 MB;
// converted one by one they would give 0.
int64_t SumMegabytes(engine::LoadedObjectKind pKind) {
  int64_t bytes = 0;
  for (int64_t size : engine::Profiler::LoadedObjects(pKind)) bytes += size;
  return MemoryProfileLogger::ConvertByteToMegabyte(bytes);
}
}  // namespace

MemoryProfileLogger& MemoryProfileLogger::Instance() {
  static MemoryProfileLogger instance;
  return instance;
}

std::string MemoryProfileLogger::GetEngineMemoryStatsFileName(const std::string& pFileNameBase) {
  return pFileNameBase + "_memoryStats.txt";
}

void MemoryProfileLogger::WriteEngineMemoryStatsToFile(const std::string& pFileNameBase) {
  if (disposed) throw std::logic_error("Cannot access a disposed object: MemoryProfileLogger");
  const std::string name = GetEngineMemoryStatsFileName(pFileNameBase);
  // The test has to come before the append stream below is opened, because opening creates the
  // file and the header would then be skipped.
  if (!std::filesystem::exists(name)) {
    std::ofstream header(name, std::ios::app);
    header << HEADER << '\n';
  }
  std::ofstream file(name, std::ios::app);
  // Throws before the totals and the row number change, so a failed open uses up no number.
  if (!file) throw std::runtime_error("MemoryProfileLogger: cannot open " + name);
  using engine::LoadedObjectKind;
  using engine::Profiler;
  textureTotalRuntimeMemoryUsedMB = SumMegabytes(LoadedObjectKind::Texture);
  meshTotalRuntimeMemoryUsedMB = SumMegabytes(LoadedObjectKind::Mesh);
  audioTotalRuntimeMemoryUsedMB = SumMegabytes(LoadedObjectKind::AudioClip);
  animationTotalRuntimeMemoryUsedMB = SumMegabytes(LoadedObjectKind::AnimationClip);
  materialsTotalRuntimeMemoryUsedMB = SumMegabytes(LoadedObjectKind::Material);
  file << fmt::format("[{}, {}, {}, {}, {}, {}, {}, {}, {}, {}],", engineFrameCounter,
                      ConvertByteToMegabyte(Profiler::GetMonoHeapSizeLong()),
                      ConvertByteToMegabyte(Profiler::GetMonoUsedSizeLong()),
                      ConvertByteToMegabyte(Profiler::GetTotalAllocatedMemoryLong()),
                      ConvertByteToMegabyte(Profiler::GetTotalReservedMemoryLong()), textureTotalRuntimeMemoryUsedMB,
                      meshTotalRuntimeMemoryUsedMB, audioTotalRuntimeMemoryUsedMB, animationTotalRuntimeMemoryUsedMB,
                      materialsTotalRuntimeMemoryUsedMB)
       << '\n';
  ++engineFrameCounter;
  std::ostream& out = console != nullptr ? *console : std::cout;
  out << "Used heap size: " << Profiler::usedHeapSizeLong() << '\n';
  out << "Total managed memory: " << Profiler::GetTotalManagedMemory() << '\n';
}

}  // namespace vyk::library

#endif  // VYK_DEBUG
