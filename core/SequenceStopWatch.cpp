/*
 * Builds a timing report in memory: Start fixes the time origin, each Mark appends the
 * milliseconds since the mark before it, and Finish adds the total, optionally saves the text, and
 * clears the state for another run. Elapsed time comes from the steady clock, while the wall clock
 * serves just to name the file. Call Start before the first Mark, since a stopped watch does not
 * advance.
 */
#include "core/SequenceStopWatch.h"

#include <filesystem>
#include <fstream>

#include "core/StringFormat.h"
#include "log/Debug.h"
#include "platform/engine/Application.h"

namespace vyk::library {

SequenceStopWatch::SequenceStopWatch(NowSource pNow, WallNowSource pWallNow)
    : now(std::move(pNow)), wallNow(std::move(pWallNow)) {
  Reset();
}

void SequenceStopWatch::Reset() {
  std::lock_guard<std::mutex> guard(watchLogger);
  running = false;
  accumulated = Clock::duration::zero();
  text.clear();  // keeps the capacity
}

void SequenceStopWatch::Start() {
  std::lock_guard<std::mutex> guard(watchLogger);
  if (!running) {
    running = true;
    // Taken just when stopped, so a repeated Start keeps the original time origin.
    startedAt = now();
  }
  previousMark = 0.0;
}

// Takes no lock itself: the caller must already hold watchLogger, which is not recursive.
double SequenceStopWatch::ElapsedMilliseconds() const {
  Clock::duration elapsed = accumulated;
  if (running) elapsed += now() - startedAt;
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

void SequenceStopWatch::Mark(const std::string& pName) {
  std::lock_guard<std::mutex> guard(watchLogger);
  const double t = ElapsedMilliseconds();
  // With marks at 12.5 ms and 20 ms after Start, the lines show 12.5 and 7.5, and TOTAL then shows
  // 20.
  text += StringFormat::Format("{0,-32}", pName) + FormatNumber(t - previousMark, "00.00") + "\n";
  previousMark = t;
}

std::optional<std::string> SequenceStopWatch::Finish(bool pWriteReportFile) {
  std::optional<std::string> written;
  {
    std::lock_guard<std::mutex> guard(watchLogger);
    text += StringFormat::Format("{0,-32}", std::string("TOTAL")) + FormatNumber(previousMark, "00.00");
    if (running) {
      accumulated += now() - startedAt;
      running = false;
    }
    if (pWriteReportFile) {
      // The lock stays held during the disk write, so a Mark from another thread waits for it.
      const std::filesystem::path folder(engine::Application::persistentDataPath());
      const std::filesystem::path path = folder / ReportFileName(wallNow());
      std::ofstream file(path, std::ios::binary | std::ios::trunc);
      file << text;
      if (file.good()) {
        written = path.string();
      } else {
        Debug::LogError(DebugFilterConsts::UTILITY, "Could not write the report " + path.string());
      }
    }
  }
  // Runs after the guard's scope has ended because Reset locks the same mutex and would otherwise
  // deadlock.
  Reset();
  return written;
}

std::string SequenceStopWatch::Text() const {
  std::lock_guard<std::mutex> guard(watchLogger);
  return text;
}

std::string SequenceStopWatch::ReportFileName(std::chrono::system_clock::time_point pNow) {
  // 11644473600 s lie between 1601-01-01 and 1970-01-01.
  constexpr int64_t EPOCH_DIFFERENCE_TICKS = 116444736000000000LL;
  // One second after the 1970 epoch gives 10000000 + 116444736000000000 = 116444736010000000.
  const int64_t ticks =
      std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(pNow.time_since_epoch()).count() +
      EPOCH_DIFFERENCE_TICKS;
  return "game_data_loading_report_" + std::to_string(ticks) + ".txt";
}

}  // namespace vyk::library
