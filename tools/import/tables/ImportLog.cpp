#include "tools/import/tables/ImportLog.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "log/TerminalForm.h"

namespace vyk::import {

namespace {

bool gVerbose = false;

void StandardSink(ImportLog::Level pLevel, std::string_view pLine) {
  if (pLevel == ImportLog::Level::Info && !gVerbose) return;
  const char* tag = pLevel == ImportLog::Level::Error ? "error: " : pLevel == ImportLog::Level::Warning ? "warning: " : "";
  // The lines' format tags (the timers' colour, bold words) become terminal styles on a terminal
  // and are stripped in a file or a pipe, as the client's log does.
  // The timers' colour is named ("cyan"); the terminal form reads colours by their value.
  static const bool colour = TerminalForm::ColourWanted(stderr);
  std::string line(pLine);
  constexpr std::string_view NAMED = "<color=cyan>";
  for (size_t at = line.find(NAMED); at != std::string::npos; at = line.find(NAMED, at)) {
    line.replace(at, NAMED.size(), "<color=#00FFFF>");
  }
  const std::string shown = TerminalForm::Render(line, colour, pLevel == ImportLog::Level::Error);
  std::fprintf(stderr, "import: %s%s\n", tag, shown.c_str());
}

ImportLog::Sink& CurrentSink() {
  static ImportLog::Sink sink = StandardSink;
  return sink;
}

}  // namespace

void ImportLog::SetVerbose(bool pVerbose) { gVerbose = pVerbose; }

ImportLog::Sink ImportLog::SetSink(Sink pSink) {
  Sink old = std::move(CurrentSink());
  CurrentSink() = pSink ? std::move(pSink) : Sink(StandardSink);
  return old;
}

void ImportLog::Write(Level pLevel, std::string_view pLine) { CurrentSink()(pLevel, pLine); }

}  // namespace vyk::import
