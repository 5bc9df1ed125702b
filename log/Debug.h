#pragma once
// Debug: the static, filtered logging front end of the whole client.
//
// Every line may name a filter. Filters form one ordered list (names unique,
// compared exactly); a filter that is switched off silences its ordinary and
// warning lines. Error lines ignore the filters. Ordinary and warning output
// exists only in developer builds (VYK_DEBUG); in the shipped configuration
// those calls compile to nothing.
//
// A filter name that is not registered yet is registered (enabled, with the
// default format of its name) by the first line that names it, errors included.
//
// Line format, built in this order:
//   text  = details prefix + message          (details only when enabled)
//   text  = "[" + filter + "] " + text        (only when a filter is named)
//   line  = format.Apply(text)                (override format, else the filter's)
// The details prefix is "[HH:mm:ss.fff (frame)] " on the main thread and
// "[HH:mm:ss.fff (NA)] " on any other thread. The main thread is the thread
// that first called EnableLogDetails, for good, and only while it lives; until
// that first call no thread is the main thread.
//
// Filter names of the C++ entry points Log/LogWarning/LogError use the empty
// name for "no filter". LogErrorWrapper takes an optional name, so the empty
// name can be used there as a filter of its own (it has no default format).
//
// Output: with no test sink set, a line goes to the output of its level (the engine's three log
// outputs once the engine installs them with SetOutputs; until then the console, see
// WriteToConsole and TerminalForm). The command line's log control (SetMinimumLevel,
// SetOnlyFilters) narrows ordinary and warning lines further; error lines ignore it too.
//
// Thread safety: any thread may log; the filter list and the hooks are guarded
// by one lock, which is never held while a sink, the frame counter or the
// time-of-day source runs.
//
//   Debug::Log(DebugFilterConsts::UTILITY, "heartbeat started");
//   Debug::LogError(DebugFilterConsts::NETWORK, fmt::format("bad frame: {}", why));

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/Colour3.h"
#include "log/LogFormat.h"

namespace vyk {

enum class LogLevel { Log, Warning, Error };

struct DebugFilterConsts {
  static constexpr std::string_view UTILITY = "Utility";
  static constexpr std::string_view EFFECTS = "Effects";
  static constexpr std::string_view WWW = "WWW";
  static constexpr std::string_view NETWORK = "NETWORK";
  static constexpr std::string_view NOTIFICATION = "Notification";
  static constexpr std::string_view ASSET_MANAGER = "AssetManager";
  static constexpr std::string_view GESTURES = "Gestures";
  static constexpr std::string_view AI = "AI";
  static constexpr std::string_view Tutorial = "Tutorial";
};

// One written line as a line sink sees it. The views live for the call only.
struct LogLine {
  LogLevel level = LogLevel::Log;
  std::optional<std::string_view> filter;  // none when the line names no filter
  std::string_view message;                // the caller's text
  std::string_view formatted;              // the final line: prefixes and format tags
  const void* context = nullptr;           // the caller's context object, if any
};

class Debug {
 public:
  struct Filter {
    std::string name;
    bool isEnabled = true;
    std::optional<LogFormat> defaultFormat;
  };

  // Receives every line that passes its filter: level, filter name (empty for
  // none) and the caller's message text (without prefixes or tags).
  using Sink = std::function<void(LogLevel, std::string_view filter, std::string_view text)>;
  // Receives every line that passes its filter, with its final formatted text.
  using LineSink = std::function<void(const LogLine&)>;
  // The local time of day, as the time since local midnight.
  using TimeOfDaySource = std::function<std::chrono::milliseconds()>;
  using FrameCounter = std::function<int()>;
  // One of the three outputs: the final line and the caller's context object.
  using OutputCallback = std::function<void(std::string_view pFormatted, const void* pContext)>;
  struct Outputs {
    OutputCallback logCallback;
    OutputCallback logWarningCallback;
    OutputCallback logErrorCallback;
  };

  // Appends an enabled-or-not filter with the default format of its name.
  static void AddFilter(std::string_view pFilterName, bool pIsEnabled = true);
  // Appends a filter with the given format; none means the default format of the name.
  static void AddFilter(std::string_view pFilterName, std::optional<LogFormat> pDefaultFormat,
                        bool pIsEnabled = true);
  static void SetFilterIsEnabled(std::string_view pFilterName, bool pIsEnabled);
  static bool IsFilterEnabled(std::string_view pFilterName);
  static bool HasFilter(std::string_view pFilterName);
  // A copy of the names, in list order.
  static std::vector<std::string> GetFilterNames();
  static void ClearFilters();

  // None for the empty name; else the name's hash colour, plain, no size.
  static std::optional<LogFormat> GetDefaultFormat(std::string_view pFilterName);
  // The 31-multiplier polynomial hash over the name's UTF-16 code units,
  // wrapping at 32 bits, read as signed. Invalid UTF-8 counts as U+FFFD.
  static int32_t GetFilterNameHash(std::string_view pFilterName);
  // Each component is LerpHalfwayToMax of one byte of the hash: red of
  // (h / 65536), green of (h / 256), blue of h, with truncating signed division.
  static Colour3 HashToColour3(int32_t pHash);
  // v + (255 - v) / 2: a component moved half-way towards 255.
  static uint8_t LerpHalfwayToMax(uint8_t pValue);

  // Switches the details prefix. The first call fixes the calling thread as
  // the main thread for good.
  static void EnableLogDetails(bool pLogDetailsEnabled);
  static bool IsLogDetailsEnabled();

  // Hooks for what lives above this library. An empty hook restores the
  // default (frame 0; the system clock's local time). Each returns the old one.
  static FrameCounter SetFrameCounter(FrameCounter pFrameCounter);
  static TimeOfDaySource SetTimeOfDaySource(TimeOfDaySource pSource);

  // Replace the output. With neither sink set, lines go to the console (WriteToConsole).
  // When both are set, both receive every line. Each returns the old one.
  static Sink SetSink(Sink pSink);
  static LineSink SetLineSink(LineSink pSink);
  // The outputs of the three levels; an empty one writes the console (WriteToConsole).
  // Returns the old ones.
  static Outputs SetOutputs(Outputs pOutputs);
  // Writes a final line to the console as the default output does: ordinary and warning lines
  // to standard output, errors to standard error and to standard output too, unless the two
  // are one file (then once). Each line starts with ConsolePrefix and its level letter
  // (I, W, E), in terminal form where colour is wanted (TerminalForm::ColourWanted; errors
  // red), else stripped of its tags; each is flushed at once.
  static void WriteToConsole(LogLevel pLevel, std::string_view pFormatted);
  // Seconds since the process started, and the console lines' prefix of them: "[    1.234] ".
  static double SecondsSinceStart();
  static std::string ConsolePrefix();

  // Log control: ordinary and warning lines below the level are dropped (Error drops both).
  static void SetMinimumLevel(LogLevel pLevel);
  static LogLevel MinimumLevel();
  // With a list, ordinary and warning lines pass only when they name one of its filters
  // (lines that name none still pass); none lifts the restriction.
  static void SetOnlyFilters(std::optional<std::vector<std::string>> pFilterNames);
  // Ordinary and warning lines of these filters pass only when SetOnlyFilters names them (the
  // bulky ones: a dump of every server message).
  static void SetQuietFilters(std::vector<std::string> pFilterNames);

  // Whether a line of this level naming this filter would be written now (filter switched on or
  // not yet registered, and the log control lets it pass), so a caller can skip building a long
  // text nobody reads. Ordinary and warning lines are never written in the shipped configuration.
  static bool WouldWrite(LogLevel pLevel, std::string_view pFilterName);

#if defined(VYK_DEBUG)
  static void Log(std::string_view pFilterName, std::string_view pMessage);
  static void LogWarning(std::string_view pFilterName, std::string_view pMessage);
#else
  static void Log(std::string_view, std::string_view) {}
  static void LogWarning(std::string_view, std::string_view) {}
#endif
  // Always written, whatever the filter's flag.
  static void LogError(std::string_view pFilterName, std::string_view pMessage);
  static void LogError(std::string_view pMessage);
  // The error entry in full: filtering ignored, the override format (if any)
  // replacing the filter's own.
  static void LogErrorWrapper(std::string_view pMessage, const void* pContext = nullptr,
                              std::optional<std::string_view> pFilterName = std::nullopt,
                              std::optional<LogFormat> pOverrideFormat = std::nullopt);

 private:
  static void Write(LogLevel pLevel, std::string_view pMessage, const void* pContext,
                    std::optional<std::string_view> pFilterName,
                    const std::optional<LogFormat>& pOverrideFormat, bool pIgnoreFiltering);
};

}  // namespace vyk
