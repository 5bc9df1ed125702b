#include "tools/import/tables/ImportLog.h"

#include <cstdio>
#include <utility>

namespace vyk::import {

namespace {

bool gVerbose = false;

void StandardSink(ImportLog::Level pLevel, std::string_view pLine) {
  if (pLevel == ImportLog::Level::Info && !gVerbose) return;
  const char* tag = pLevel == ImportLog::Level::Error ? "error: " : pLevel == ImportLog::Level::Warning ? "warning: " : "";
  std::fprintf(stderr, "import: %s%.*s\n", tag, static_cast<int>(pLine.size()), pLine.data());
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
