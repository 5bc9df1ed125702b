#pragma once
// Debug: the static, filtered logging front end of the whole client.
//
// Every line may name a filter. Filters form one ordered list; a filter that is
// switched off silences its ordinary and warning lines. Error lines ignore the
// filters. Ordinary and warning output exists only in developer builds
// (VYK_DEBUG); in the shipped configuration those calls compile to nothing.
//
// A filter name that is not registered yet is registered (enabled) by the first
// line that names it.
//
// Thread safety: any thread may log; the filter list is guarded by a lock.
//
//   Debug::Log(DebugFilterConsts::UTILITY, "heartbeat started");
//   Debug::LogError(DebugFilterConsts::NETWORK, fmt::format("bad frame: {}", why));

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

class Debug {
 public:
  // Receives every line that passes its filter: level, filter name (empty for
  // none) and the message text. The default sink writes to standard error.
  using Sink = std::function<void(LogLevel, std::string_view filter, std::string_view text)>;

  static void AddFilter(std::string_view pFilterName, bool pIsEnabled = true);
  static void SetFilterIsEnabled(std::string_view pFilterName, bool pIsEnabled);
  static bool IsFilterEnabled(std::string_view pFilterName);
  static bool HasFilter(std::string_view pFilterName);
  static std::vector<std::string> GetFilterNames();
  static void ClearFilters();

  // Replaces the output; an empty sink restores the default. Returns the old one.
  static Sink SetSink(Sink pSink);

#if defined(VYK_DEBUG)
  static void Log(std::string_view pFilterName, std::string_view pMessage);
  static void LogWarning(std::string_view pFilterName, std::string_view pMessage);
#else
  static void Log(std::string_view, std::string_view) {}
  static void LogWarning(std::string_view, std::string_view) {}
#endif
  // Always written, whatever the filter's flag.
  static void LogError(std::string_view pFilterName, std::string_view pMessage);
  static void LogError(std::string_view pMessage) { LogError({}, pMessage); }

 private:
  static void Write(LogLevel pLevel, std::string_view pFilterName, std::string_view pMessage,
                    bool pIgnoreFilter);
};

}  // namespace vyk
