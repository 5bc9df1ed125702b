#pragma once
// EngineLog: the engine's three log outputs and its threaded log-message event.
//
// Every line the client logs through vyk::Debug reaches one of the outputs
// (DeviceDebugLog, DeviceDebugLogWarning, DeviceDebugLogError) once an engine
// exists: the engine installs them behind Debug when it is made and removes
// them when it goes. An output writes the line to standard error (in terminal
// form on a terminal, tags stripped otherwise) and then raises
// LogMessageReceivedThreaded(text, stack trace, log type) on the thread that
// logged. The text handed to the event is the line as Debug formatted it,
// tags included; the stack trace is empty except for error lines in
// developer builds.
//
// Guarantees: subscribing and unsubscribing are safe from any thread, also
// from inside a handler; a handler removed during a delivery is not called
// by later deliveries. A handler that throws is dropped from that delivery's
// remaining work (the exception does not reach the logging code). Handlers
// must not log themselves (a line logged from a handler is written but not
// delivered again, so a handler cannot recurse).
//
//   auto token = EngineLog::SubscribeLogMessageReceivedThreaded(
//       [](std::string_view pText, std::string_view pStack, LogType pType) { ... });
//   EngineLog::Unsubscribe(token);

#include <cstdint>
#include <functional>
#include <string_view>

namespace vyk::engine {

// The engine's numbering of log types.
enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class EngineLog {
 public:
  using Handler = std::function<void(std::string_view pText, std::string_view pStackTrace, LogType pType)>;

  EngineLog() = delete;

  static void DeviceDebugLog(std::string_view pMessage, const void* pContext = nullptr);
  static void DeviceDebugLogWarning(std::string_view pMessage, const void* pContext = nullptr);
  static void DeviceDebugLogError(std::string_view pMessage, const void* pContext = nullptr);

  // Returns a token for Unsubscribe (never 0).
  static uint64_t SubscribeLogMessageReceivedThreaded(Handler pHandler);
  static void Unsubscribe(uint64_t pToken);

  // Puts the three outputs behind vyk::Debug (and back to Debug's own default).
  static void InstallBehindDebug();
  static void RemoveFromDebug();
};

}  // namespace vyk::engine
