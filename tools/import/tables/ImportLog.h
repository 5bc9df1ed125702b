#pragma once
// ImportLog: the message lines of a data build. Warnings and errors always reach standard
// error, in every build type, so a designer sees them whatever the tool was built as;
// ordinary lines (the debug timers) only when the run asks for them (--verbose). Format tags
// (<color=#RRGGBB>, the timers' <color=cyan>, <b>) show as terminal styles on a terminal and
// are stripped in a file or a pipe (log/TerminalForm.h).
//
// Single-threaded, like the whole data build. Tests replace the sink to read the lines.

#include <functional>
#include <string_view>

namespace vyk::import {

class ImportLog {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Info(std::string_view pLine) { Write(Level::Info, pLine); }
  static void Warning(std::string_view pLine) { Write(Level::Warning, pLine); }
  static void Error(std::string_view pLine) { Write(Level::Error, pLine); }

  // Ordinary lines are dropped by the standard sink unless verbose.
  static void SetVerbose(bool pVerbose);
  // Replaces the sink (an empty one restores the standard error sink); returns the old one.
  static Sink SetSink(Sink pSink);

 private:
  static void Write(Level pLevel, std::string_view pLine);
};

}  // namespace vyk::import
