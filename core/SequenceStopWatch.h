#pragma once
// SequenceStopWatch: named time marks and a total written into a report text, optionally
// saved to a file ("game_data_loading_report_<file time>.txt" in the persistent data folder).
//
// Report lines: the mark's name left-aligned in 32 characters, then the milliseconds since the
// previous mark formatted "00.00", then a line break; Finish appends "TOTAL" and the time of
// the last mark (not of Finish) the same way, without a line break, then resets.
//
// Thread safety: every operation holds the object's lock. The clock is injectable for tests.

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace vyk::library {

class SequenceStopWatch {
 public:
  using Clock = std::chrono::steady_clock;
  using NowSource = std::function<Clock::time_point()>;
  using WallNowSource = std::function<std::chrono::system_clock::time_point()>;

  explicit SequenceStopWatch(NowSource pNow = &Clock::now, WallNowSource pWallNow = &std::chrono::system_clock::now);

  // A new, stopped stopwatch at zero and an empty text.
  void Reset();
  // Starts (or keeps running) and sets the previous mark to 0.
  void Start();
  void Mark(const std::string& pName);
  // Appends the total and, when asked, writes the report file; returns the path written (or
  // nullopt), then resets. A file that cannot be written is logged and nothing else changes.
  std::optional<std::string> Finish(bool pWriteReportFile);

  std::string Text() const;
  // The report's file name for a moment: "game_data_loading_report_" + its file time (100 ns
  // intervals since 1 January 1601, UTC) + ".txt".
  static std::string ReportFileName(std::chrono::system_clock::time_point pNow);

 private:
  double ElapsedMilliseconds() const;

  mutable std::mutex watchLogger;
  std::string text;
  NowSource now;
  WallNowSource wallNow;
  bool running = false;
  Clock::duration accumulated{};
  Clock::time_point startedAt{};
  double previousMark = 0.0;
};

}  // namespace vyk::library
