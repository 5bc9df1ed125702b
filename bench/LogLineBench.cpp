// A filtered log line through Debug (filter look-up, format tags, the error output) and its
// terminal form, against fmt::format writing the same final terminal text directly.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "log/Debug.h"
#include "log/TerminalForm.h"

namespace {

constexpr std::string_view MESSAGE = "Loading done: 42 jobs finished, 3 waiting for the connection";

void BM_DebugLineInTerminalForm(benchmark::State& pState) {
  vyk::Debug::ClearFilters();
  vyk::Debug::AddFilter("Utility");
  // Debug's sinks are static state shared by the whole process, so the previous ones are kept here
  // and put back after the loop.
  auto oldSink = vyk::Debug::SetSink({});
  auto oldLineSink = vyk::Debug::SetLineSink({});
  std::string terminal;
  // Clearing the string keeps its capacity, so the buffer grown by the first line serves the later
  // ones.
  auto render = [&terminal](std::string_view pFormatted, const void*) {
    terminal.clear();
    vyk::TerminalForm::RenderTo(terminal, pFormatted, true);
    benchmark::DoNotOptimize(terminal.data());
  };
  auto oldOutputs = vyk::Debug::SetOutputs({render, render, render});
  for (auto _ : pState) {
    vyk::Debug::LogErrorWrapper(MESSAGE, nullptr, std::string_view("Utility"));
  }
  // The installed outputs refer to the local string, so they must be replaced before this function
  // returns, or a later log line would write into a destroyed object.
  vyk::Debug::SetOutputs(oldOutputs);
  vyk::Debug::SetSink(oldSink);
  vyk::Debug::SetLineSink(oldLineSink);
  vyk::Debug::ClearFilters();
}
BENCHMARK(BM_DebugLineInTerminalForm);

void BM_FmtFormatOfTheFinalText(benchmark::State& pState) {
  for (auto _ : pState) {
    // The three numbers fill a 24-bit foreground colour, giving 38;2;174;148;165 before "[Utility]
    // Loading done". A new string is built each pass, so its allocation is timed too.
    std::string text = fmt::format("\x1b[0m\x1b[38;2;{};{};{}m[{}] {}\x1b[0m\x1b[0m", 174, 148, 165, "Utility", MESSAGE);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_FmtFormatOfTheFinalText);

}  // namespace
