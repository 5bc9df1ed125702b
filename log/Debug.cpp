/*
 * Routes log lines from any thread to installed sinks, output callbacks or the console, using one
 * process-wide State behind one mutex. The public logging calls end in Write, which registers the
 * filter name, decides whether the line passes, copies the callbacks under the lock and calls them
 * after releasing it. Errors skip the filter and level checks. The mutex is not recursive, so code
 * here reports its own errors, through LogError, only after its guard has gone.
 */
#include "log/Debug.h"

#include "log/TerminalForm.h"

#include <fmt/format.h>
#include <utf8cpp/utf8.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace vyk {
namespace {

// Every field is read and written under lock. A Filter pointer into filters holds only until the
// lock is released or the vector grows. An empty callback means the built-in behaviour: system
// clock, frame 0 or console. For onlyFilters, nullopt means no restriction, while an engaged empty
// list names no filter and so blocks every filtered line below Error.
struct State {
  std::mutex lock;
  std::vector<Debug::Filter> filters;
  Debug::Sink sink;
  Debug::LineSink lineSink;
  Debug::FrameCounter frameCounter;
  Debug::TimeOfDaySource timeOfDay;
  Debug::Outputs outputs;
  bool showLogDetails = false;
  LogLevel minimumLevel = LogLevel::Log;
  std::optional<std::vector<std::string>> onlyFilters;
  std::vector<std::string> quietFilters;
};

// Never destroyed: threads that outlive main (a network thread still closing at exit) may
// still log while the exit handlers run.
State& GetState() {
  static State* const state = new State();
  return *state;
}

// The main thread is fixed once. A thread-local mark (rather than a stored
// thread id) makes "that thread is still alive" exact: a later thread that
// happens to reuse the id does not carry the mark.
std::atomic<bool> gMainThreadIsSet{false};

// The console's clock starts with the process (its static initialisation).
const std::chrono::steady_clock::time_point gProcessStart = std::chrono::steady_clock::now();

// Whether standard output and standard error are one file (one terminal, or 2>&1): an error
// is then written once.
bool StandardStreamsShareAFile() {
  // Worked out on the first call and kept, so a later redirection is not noticed. If fstat fails
  // the streams count as separate, and an error is written to both rather than to one.
  static const bool shared = [] {
    struct stat out {};
    struct stat err {};
    if (fstat(fileno(stdout), &out) != 0 || fstat(fileno(stderr), &err) != 0) return false;
    return out.st_dev == err.st_dev && out.st_ino == err.st_ino;
  }();
  return shared;
}
thread_local bool tIsMainThread = false;

// The caller must hold pState.lock. Names are compared byte for byte, case included.
Debug::Filter* FindFilter(State& pState, std::string_view pName) {
  for (auto& filter : pState.filters) {
    if (filter.name == pName) return &filter;
  }
  return nullptr;
}

std::chrono::milliseconds SystemTimeOfDay() {
  using namespace std::chrono;
  // One reading supplies both the seconds and the milliseconds, so the two parts belong to the
  // same instant.
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()) % 1000;
  return hours(local.tm_hour) + minutes(local.tm_min) + std::chrono::seconds(local.tm_sec) +
         milliseconds(millis.count() < 0 ? millis.count() + 1000 : millis.count());
}

// Runs without the state lock, on copies of the callbacks, because either callback may itself log.
std::string DetailsPrefix(const Debug::TimeOfDaySource& pTimeOfDay,
                          const Debug::FrameCounter& pFrameCounter) {
  const int64_t total = (pTimeOfDay ? pTimeOfDay() : SystemTimeOfDay()).count();
  // The double modulo folds any source value into one day: -1 ms becomes 86,399,999, shown as
  // 23:59:59.999. A total of 3,723,004 ms gives 01:02:03.004.
  const int64_t dayMillis = ((total % 86'400'000) + 86'400'000) % 86'400'000;
  const int64_t h = dayMillis / 3'600'000;
  const int64_t m = dayMillis / 60'000 % 60;
  const int64_t s = dayMillis / 1000 % 60;
  const int64_t ms = dayMillis % 1000;
  // The frame counter is called only on the marked main thread; other threads print NA instead.
  if (tIsMainThread) {
    const int frame = pFrameCounter ? pFrameCounter() : 0;
    return fmt::format("[{:02}:{:02}:{:02}.{:03} ({})] ", h, m, s, ms, frame);
  }
  return fmt::format("[{:02}:{:02}:{:02}.{:03} (NA)] ", h, m, s, ms);
}

// The caller must hold the lock. Errors pass first, then the minimum level applies to everything
// else, and lines without a filter need nothing more. A quiet filter passes only if onlyFilters
// names it too: with "Net" quiet and onlyFilters unset its lines are dropped, and with onlyFilters
// holding "Net" they pass.
bool PassesLogControl(const State& pState, LogLevel pLevel, std::optional<std::string_view> pFilterName) {
  if (pLevel == LogLevel::Error) return true;
  // Relies on the LogLevel values rising with severity.
  if (static_cast<int>(pLevel) < static_cast<int>(pState.minimumLevel)) return false;
  if (!pFilterName) return true;
  const auto named = [&] {
    if (!pState.onlyFilters) return false;
    for (const auto& name : *pState.onlyFilters) {
      if (name == *pFilterName) return true;
    }
    return false;
  };
  for (const auto& quiet : pState.quietFilters) {
    if (quiet == *pFilterName) return named();
  }
  return !pState.onlyFilters || named();
}

}  // namespace

void Debug::AddFilter(std::string_view pFilterName, bool pIsEnabled) {
  AddFilter(pFilterName, std::nullopt, pIsEnabled);
}

void Debug::AddFilter(std::string_view pFilterName, std::optional<LogFormat> pDefaultFormat,
                      bool pIsEnabled) {
  // Done before the lock is taken, as hashing the name needs no shared state.
  if (!pDefaultFormat) pDefaultFormat = GetDefaultFormat(pFilterName);
  bool duplicate = false;
  {
    auto& state = GetState();
    std::lock_guard guard(state.lock);
    // The existing entry keeps its format and enabled state. Write also registers names, so adding
    // a filter after a line was logged under it counts as a duplicate.
    if (FindFilter(state, pFilterName) != nullptr) {
      duplicate = true;
    } else {
      state.filters.push_back(Filter{std::string(pFilterName), pIsEnabled, std::move(pDefaultFormat)});
    }
  }
  // LogError takes the same mutex through Write, so calling it inside the block above would
  // deadlock.
  if (duplicate) {
    LogError("The filter " + std::string(pFilterName) +
             " is already present. Cannot add a filter multiple times.");
  }
}

void Debug::SetFilterIsEnabled(std::string_view pFilterName, bool pIsEnabled) {
  bool found = false;
  {
    auto& state = GetState();
    std::lock_guard guard(state.lock);
    if (auto* filter = FindFilter(state, pFilterName)) {
      // Affects warnings and plain lines only; errors of a disabled filter are still written.
      filter->isEnabled = pIsEnabled;
      found = true;
    }
  }
  if (!found) {
    LogError("The filter " + std::string(pFilterName) + " is not found. Use AddFilter() first.");
  }
}

bool Debug::IsFilterEnabled(std::string_view pFilterName) {
  {
    auto& state = GetState();
    std::lock_guard guard(state.lock);
    if (auto* filter = FindFilter(state, pFilterName)) return filter->isEnabled;
  }
  // Reached only once the guard's block has ended, since LogError locks again. An unknown filter
  // reads as disabled here, although Write would add it as enabled.
  LogError("The filter " + std::string(pFilterName) + " is not found. Use AddFilter() first.");
  return false;
}

bool Debug::HasFilter(std::string_view pFilterName) {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  return FindFilter(state, pFilterName) != nullptr;
}

std::vector<std::string> Debug::GetFilterNames() {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  std::vector<std::string> names;
  names.reserve(state.filters.size());
  for (const auto& filter : state.filters) names.push_back(filter.name);
  return names;
}

void Debug::ClearFilters() {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  // Also forgets which filters were disabled: the next line logged under such a name registers it
  // again as enabled. The only and quiet lists stay as they are.
  state.filters.clear();
}

std::optional<LogFormat> Debug::GetDefaultFormat(std::string_view pFilterName) {
  if (pFilterName.empty()) return std::nullopt;
  // The colour depends on the name alone, so a filter looks the same in every run.
  return LogFormat(HashToColour3(GetFilterNameHash(pFilterName)), false, false, 0);
}

int32_t Debug::GetFilterNameHash(std::string_view pFilterName) {
  // The checked utf8to16 throws on malformed input, so bad sequences are replaced first.
  const std::string valid = utf8::replace_invalid(std::string(pFilterName));
  const std::u16string units = utf8::utf8to16(valid);
  uint32_t h = 0;
  // Unsigned arithmetic wraps on overflow, where int32_t would be undefined. "ab" gives 97 x 31 +
  // 98 = 3105.
  for (const char16_t unit : units) h = h * 31u + static_cast<uint32_t>(unit);
  return static_cast<int32_t>(h);
}

// Takes one channel from each of the three low bytes and lifts it to the brighter half. Hash 3105
// yields bytes 0, 12 and 33, which become 127, 133 and 144. For -300 the middle quotient is -1,
// hence byte 255; an arithmetic shift would give 254.
Colour3 Debug::HashToColour3(int32_t pHash) {
  // Built-in division truncates toward zero, as the colour rule requires; the
  // conversion to uint8_t keeps the two's-complement value modulo 256.
  return Colour3(LerpHalfwayToMax(static_cast<uint8_t>(pHash / 65536)),
                 LerpHalfwayToMax(static_cast<uint8_t>(pHash / 256)),
                 LerpHalfwayToMax(static_cast<uint8_t>(pHash)));
}

// Maps 0..255 onto 127..255, and 255 stays 255. The sum cannot exceed 255, so the cast loses
// nothing.
uint8_t Debug::LerpHalfwayToMax(uint8_t pValue) {
  return static_cast<uint8_t>(pValue + (255 - pValue) / 2);
}

void Debug::EnableLogDetails(bool pLogDetailsEnabled) {
  bool expected = false;
  // The first thread to call this becomes the main thread for good, even when it passes false. The
  // exchange lets one thread win if several call at once.
  if (gMainThreadIsSet.compare_exchange_strong(expected, true)) tIsMainThread = true;
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  state.showLogDetails = pLogDetailsEnabled;
}

bool Debug::IsLogDetailsEnabled() {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  return state.showLogDetails;
}

Debug::FrameCounter Debug::SetFrameCounter(FrameCounter pFrameCounter) {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  FrameCounter old = std::move(state.frameCounter);
  state.frameCounter = std::move(pFrameCounter);
  return old;
}

Debug::TimeOfDaySource Debug::SetTimeOfDaySource(TimeOfDaySource pSource) {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  TimeOfDaySource old = std::move(state.timeOfDay);
  state.timeOfDay = std::move(pSource);
  return old;
}

// Returns the previous sink so that a caller can restore it. A Write on another thread may have
// copied the old sink already and can still call it after this returns, so whatever it captures
// must live long enough.
Debug::Sink Debug::SetSink(Sink pSink) {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  Sink old = std::move(state.sink);
  state.sink = std::move(pSink);
  return old;
}

Debug::LineSink Debug::SetLineSink(LineSink pSink) {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  LineSink old = std::move(state.lineSink);
  state.lineSink = std::move(pSink);
  return old;
}

Debug::Outputs Debug::SetOutputs(Outputs pOutputs) {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  Outputs old = std::move(state.outputs);
  state.outputs = std::move(pOutputs);
  return old;
}

double Debug::SecondsSinceStart() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - gProcessStart).count();
}

// Pads to nine characters so columns line up: 1.5 seconds prints as "[    1.500] ".
std::string Debug::ConsolePrefix() { return fmt::format("[{:9.3f}] ", SecondsSinceStart()); }

void Debug::WriteToConsole(LogLevel pLevel, std::string_view pFormatted) {
  const bool error = pLevel == LogLevel::Error;
  // Taken once, so both copies of an error carry the same time.
  const std::string prefix = ConsolePrefix();
  // Builds the whole line and hands it over in one fwrite, which keeps lines of different threads
  // from mixing. Colour is decided per stream, as one may be a terminal and the other a file. The
  // flush gets the line out even if the process dies right after.
  const auto write = [&](std::FILE* pStream) {
    std::string line;
    line.reserve(pFormatted.size() + prefix.size() + 24);
    line.append(prefix);
    line.append(error ? "E " : pLevel == LogLevel::Warning ? "W " : "I ");
    TerminalForm::RenderTo(line, pFormatted, TerminalForm::ColourWanted(pStream), error);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), pStream);
    std::fflush(pStream);
  };
  // The log on standard output stays whole; errors also go to standard error.
  if (!error || !StandardStreamsShareAFile()) write(stdout);
  if (error) write(stderr);
}

void Debug::SetMinimumLevel(LogLevel pLevel) {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  state.minimumLevel = pLevel;
}

LogLevel Debug::MinimumLevel() {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  return state.minimumLevel;
}

void Debug::SetOnlyFilters(std::optional<std::vector<std::string>> pFilterNames) {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  state.onlyFilters = std::move(pFilterNames);
}

void Debug::SetQuietFilters(std::vector<std::string> pFilterNames) {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  state.quietFilters = std::move(pFilterNames);
}

// Answers ahead of time whether Write would let a line through, so a caller can skip building the
// message. It must follow the same checks as Write. An unknown filter counts as enabled and,
// unlike in Write, is not registered.
bool Debug::WouldWrite(LogLevel pLevel, std::string_view pFilterName) {
#if !defined(VYK_DEBUG)
  if (pLevel != LogLevel::Error) return false;
#endif
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  std::optional<std::string_view> filterName;
  if (!pFilterName.empty()) {
    filterName = pFilterName;
    const Filter* filter = FindFilter(state, pFilterName);
    if (pLevel != LogLevel::Error && filter != nullptr && !filter->isEnabled) return false;
  }
  return PassesLogControl(state, pLevel, filterName);
}

#if defined(VYK_DEBUG)
void Debug::Log(std::string_view pFilterName, std::string_view pMessage) {
  std::optional<std::string_view> filter;
  // An empty name becomes nullopt, so the line gets no prefix and no filter is registered for it.
  if (!pFilterName.empty()) filter = pFilterName;
  Write(LogLevel::Log, pMessage, nullptr, filter, std::nullopt, false);
}
void Debug::LogWarning(std::string_view pFilterName, std::string_view pMessage) {
  std::optional<std::string_view> filter;
  if (!pFilterName.empty()) filter = pFilterName;
  Write(LogLevel::Warning, pMessage, nullptr, filter, std::nullopt, false);
}
#endif

void Debug::LogError(std::string_view pFilterName, std::string_view pMessage) {
  std::optional<std::string_view> filter;
  if (!pFilterName.empty()) filter = pFilterName;
  // The final true skips the enabled check; the name still supplies prefix and colour.
  Write(LogLevel::Error, pMessage, nullptr, filter, std::nullopt, true);
}

void Debug::LogError(std::string_view pMessage) {
  Write(LogLevel::Error, pMessage, nullptr, std::nullopt, std::nullopt, true);
}

// Passes the filter name on as given, so a caller without a filter must pass nullopt rather than
// an empty name.
void Debug::LogErrorWrapper(std::string_view pMessage, const void* pContext,
                            std::optional<std::string_view> pFilterName,
                            std::optional<LogFormat> pOverrideFormat) {
  Write(LogLevel::Error, pMessage, pContext, pFilterName, pOverrideFormat, true);
}

void Debug::Write(LogLevel pLevel, std::string_view pMessage, const void* pContext,
                  std::optional<std::string_view> pFilterName,
                  const std::optional<LogFormat>& pOverrideFormat, bool pIgnoreFiltering) {
  // The default format is computed outside the lock; it is needed only when the
  // name turns out to be new.
  std::optional<LogFormat> format = pOverrideFormat;
  Sink sink;
  LineSink lineSink;
  FrameCounter frameCounter;
  TimeOfDaySource timeOfDay;
  OutputCallback output;
  bool showDetails = false;
  {
    auto& state = GetState();
    std::unique_lock guard(state.lock);
    if (pFilterName) {
      Filter* filter = FindFilter(state, *pFilterName);
      if (filter == nullptr) {
        guard.unlock();
        std::optional<LogFormat> defaultFormat = GetDefaultFormat(*pFilterName);
        guard.lock();
        filter = FindFilter(state, *pFilterName);  // another thread may have added it meanwhile
        if (filter == nullptr) {
          state.filters.push_back(Filter{std::string(*pFilterName), true, std::move(defaultFormat)});
          filter = &state.filters.back();
        }
      }
      // Comes after registration, so even a dropped line leaves its filter in the list.
      if (!pIgnoreFiltering && !filter->isEnabled) return;
      if (!format) format = filter->defaultFormat;
    }
    if (!PassesLogControl(state, pLevel, pFilterName)) return;
    // The callbacks are copied here and called after the lock is gone, so they may log or replace
    // sinks themselves without deadlock.
    sink = state.sink;
    lineSink = state.lineSink;
    showDetails = state.showLogDetails;
    if (!sink && !lineSink) {
      output = pLevel == LogLevel::Error     ? state.outputs.logErrorCallback
               : pLevel == LogLevel::Warning ? state.outputs.logWarningCallback
                                             : state.outputs.logCallback;
    }
    if (showDetails) {
      frameCounter = state.frameCounter;
      timeOfDay = state.timeOfDay;
    }
  }

  // The line is built once, front to back: format tags, filter prefix, details, message.
  std::string details;
  if (showDetails) details = DetailsPrefix(timeOfDay, frameCounter);
  std::string text;
  text.reserve(pMessage.size() + details.size() + (pFilterName ? pFilterName->size() + 3 : 0) + 48);
  // Shared by both branches below, so formatted and plain lines have the same body. With a format,
  // the prefix and details lie inside the tags too.
  auto appendBody = [&](std::string& pOut) {
    if (pFilterName) {
      pOut.push_back('[');
      pOut.append(*pFilterName);
      pOut.append("] ");
    }
    pOut.append(details);
    pOut.append(pMessage);
  };
  if (format) {
    format->ApplyTo(text, appendBody);
  } else {
    appendBody(text);
  }

  // The line sink gets the finished text as well as the bare message; the plain sink gets only the
  // bare message. If both are set, both are called, and either one alone keeps the line from the
  // outputs and the console.
  if (lineSink) lineSink(LogLine{pLevel, pFilterName, pMessage, text, pContext});
  if (sink) sink(pLevel, pFilterName.value_or(std::string_view{}), pMessage);
  if (!sink && !lineSink) {
    if (output) {
      output(text, pContext);
    } else {
      WriteToConsole(pLevel, text);
    }
  }
}

}  // namespace vyk
