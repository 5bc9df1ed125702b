#pragma once
// DebugLogOutput: copies every line that reaches the engine's log into a text file in the
// persistent data folder, written in batches by a background thread, and mails that file to
// developers through DebugLogOutputUploaderSettings. Developer builds only.
//
// Guarantees:
//   - Creating the component starts nothing. StartLogging fixes LOG_FILE_PATH
//     ("debuglog_<local ticks>.txt"), subscribes to the engine's threaded log-message event and
//     starts the writer thread; a second StartLogging does nothing.
//   - Every entry is written as "[MM/dd/yyyy hh:mm:ss.fff AM] text", then its stack trace line,
//     then an empty line, in arrival order; the log type is not written. The text is the line as
//     Debug formatted it (its format tags included).
//   - The writer flushes every flushIntervalsInSeconds. Destroying the component unsubscribes,
//     wakes the writer at once, joins it and flushes what is left: nothing is lost and nothing
//     waits out a pause.
//   - A flush that cannot write keeps its entries for the next flush and logs the failure once.
//
// Threads: HandleLog runs on any thread; the writer on its own. The queue's lock is held only to
// take or return entries; a flush holds the write lock (taken first, never inside the queue's
// lock) while it writes. Everything else on the main thread.

#if defined(VYK_DEBUG)

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineLog.h"

namespace vyk::library {

// The mail settings of the log upload. The account's password is a setting from outside the
// repository (the environment variable PASSWORD_ENVIRONMENT_VARIABLE by default); with none set
// nothing is mailed. The mail server must offer TLS (STARTTLS): without it the credentials are
// never sent.
class DebugLogOutputUploaderSettings {
 public:
  static constexpr const char* PASSWORD_ENVIRONMENT_VARIABLE = "VYK_LOG_MAIL_PASSWORD";

  std::string sourceAddress;
  std::string sourcePassword;
  std::string defaultSubjectText = "Log Report";
  std::string defaultBodyText = "This output log was sent from the app";
  std::vector<std::string> recipients;
  std::string host;
  int32_t port = 587;
  // Test fixtures only: a server certificate that is not checked (TLS stays required).
  bool verifyServerCertificate = true;

  // The password from the environment variable, when it is set.
  void ReadPasswordFromEnvironment();
  // Throws std::runtime_error when the mail cannot be sent (no password, no TLS, the SMTP
  // client's failure); blocks until it is sent.
  void Upload(const std::string& pFilePath) const { Upload(pFilePath, defaultSubjectText, defaultBodyText); }
  void Upload(const std::string& pFilePath, const std::string& pSubjectText, const std::string& pBodyText) const;
};

class DebugLogOutput final : public engine::Component {
 public:
  struct Log {
    std::string timeStamp;
    engine::LogType logType = engine::LogType::Log;
    std::string output;
    std::string stack;
  };

  ~DebugLogOutput() override;

  void StartLogging();
  void SendToDeveloper();
  void OnDestroy() override { Stop(); }

  // Any thread.
  void HandleLog(std::string_view pLogString, std::string_view pStackTrace, engine::LogType pType);
  // One flush (the writer's step); safe from any thread.
  void UpdateLogs();

  static const std::string& LOG_FILE_PATH() { return logFilePath; }
  // "yyyy-MM-ddTHH:mm:ss.fff+hh:mm" (ISO 8601) of a local time given as Unix milliseconds and UTC
  // offset.
  static std::string FormatTimeStamp(int64_t pUnixMilliseconds, int64_t pUtcOffsetSeconds);

  float flushIntervalsInSeconds = 10.0f;
  std::shared_ptr<DebugLogOutputUploaderSettings> UploadSettings;

 private:
  void Stop();
  void WriterLoop();

  static std::string logFilePath;
  std::mutex historyLock;
  // Serialises flushes, so batches reach the file in the order they were taken.
  std::mutex writeLock;
  std::condition_variable wake;
  std::deque<Log> history;
  bool taskComplete = false;
  bool started = false;
  bool failureReported = false;
  uint64_t subscription = 0;
  std::thread logOutputThread;
};

}  // namespace vyk::library

#endif  // VYK_DEBUG
