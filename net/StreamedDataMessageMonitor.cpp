/*
 * Fixes one file path per recorder and turns raw received chunks into readable text records
 * appended to that file. The constructor builds the path once from a folder and LocalTicks, so
 * later Output calls on the same object go to the same file. Output renders through FormatChunk
 * and then writes under a lock shared by path; without MONITOR_SERVER_MESSAGES its body is empty.
 * LocalTime supplies the zone-adjusted calendar fields for both the file name and the record
 * header.
 */
#include "net/StreamedDataMessageMonitor.h"

#include <fmt/format.h>

#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

#include "platform/engine/Application.h"

namespace vyk::library {

namespace {

// Seconds from 0001-01-01 to 1970-01-01.
constexpr int64_t EPOCH_OFFSET_SECONDS = 62135596800;

// localtime_r fills the caller's own struct, so concurrent calls share no static result. It also
// sets tm_gmtoff, which LocalTicks needs.
std::tm LocalTime(std::chrono::system_clock::time_point pWhen) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(pWhen);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

#if defined(MONITOR_SERVER_MESSAGES)
// One lock per file path.
std::mutex& PathLock(const std::string& pPath) {
  // guard covers only the map look-up, not the file write. Entries are never erased, so the
  // returned reference stays valid, and two recorders with the same path get the same mutex.
  static std::mutex guard;
  static std::map<std::string, std::unique_ptr<std::mutex>> locks;
  std::lock_guard hold(guard);
  auto& lock = locks[pPath];
  if (!lock) lock = std::make_unique<std::mutex>();
  return *lock;
}
#endif

}  // namespace

StreamedDataMessageMonitor::StreamedDataMessageMonitor()
    : StreamedDataMessageMonitor(engine::Application::persistentDataPath(), std::chrono::system_clock::now()) {}

StreamedDataMessageMonitor::StreamedDataMessageMonitor(const std::string& pFolder,
                                                       std::chrono::system_clock::time_point pNow)
    : filePath(fmt::format("{}/ServerMessage_{}.txt", pFolder, LocalTicks(pNow))) {}

int64_t StreamedDataMessageMonitor::LocalTicks(std::chrono::system_clock::time_point pWhen) {
  const std::tm local = LocalTime(pWhen);
  const int64_t unixSeconds = std::chrono::duration_cast<std::chrono::seconds>(pWhen.time_since_epoch()).count();
  // Shifts the instant by the zone's offset so the count follows the local clock. At Unix second 0
  // in a UTC+1 zone this is 3600, and the result is (3600 + 62135596800) * 10000000 =
  // 621356004000000000.
  const int64_t localSeconds = unixSeconds + local.tm_gmtoff;
  // The part below one second in 100 ns steps: 123456789 ns gives 1234567 ticks.
  const int64_t subTicks =
      std::chrono::duration_cast<std::chrono::nanoseconds>(pWhen.time_since_epoch()).count() % 1'000'000'000 / 100;
  return (localSeconds + EPOCH_OFFSET_SECONDS) * 10'000'000 + subTicks;
}

std::string StreamedDataMessageMonitor::FormatChunk(std::chrono::system_clock::time_point pWhen, const uint8_t* pBytes,
                                                    size_t pOffset, size_t pLength) {
  const std::tm local = LocalTime(pWhen);
  const int64_t millis = std::chrono::duration_cast<std::chrono::milliseconds>(pWhen.time_since_epoch()).count() % 1000;
  // Hours 0 and 12 both show as 12, and hour 15 shows as 03 PM.
  const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  std::string text = fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}.{:03} {} Incoming data\n", local.tm_mon + 1,
                                 local.tm_mday, local.tm_year + 1900, hour12, local.tm_min, local.tm_sec, millis,
                                 local.tm_hour < 12 ? "AM" : "PM");
  // Every byte the chunk's array holds, as the recorder has always written it.
  for (size_t i = 0; i < pOffset + pLength; ++i) text += fmt::format("{}, ", pBytes[i]);
  text += fmt::format("\n\nOffset={} Length={}\nDecoded message is\n", pOffset, pLength);
  // The explicit length keeps zero bytes in the chunk from ending the text early. Unlike the
  // number list above, this part starts at pOffset.
  text.append(reinterpret_cast<const char*>(pBytes) + pOffset, pLength);
  return text;
}

void StreamedDataMessageMonitor::Output([[maybe_unused]] const uint8_t* pBytes, [[maybe_unused]] size_t pOffset,
                                        [[maybe_unused]] size_t pLength) const {
#if defined(MONITOR_SERVER_MESSAGES)
  // Formatted before the lock is taken, so other writers wait only for the file append.
  const std::string record = FormatChunk(std::chrono::system_clock::now(), pBytes, pOffset, pLength);
  std::lock_guard hold(PathLock(filePath));
  // The temporary stream closes at the end of this statement, while the lock is still held, so
  // each record is flushed before the next writer opens the file.
  std::ofstream(filePath, std::ios::binary | std::ios::app) << record;
#endif
}

}  // namespace vyk::library
