/*
 * Queues engine log lines, writes them to a text file in batches and can mail that file. HandleLog
 * stamps and queues each line on the thread that logged it; UpdateLogs takes the whole queue and
 * appends it to the file, called by the writer thread at each interval and once more by Stop.
 * StartLogging sets the path before it subscribes and starts the thread, and Stop undoes this in
 * the order unsubscribe, signal, join, last flush. The mailer is separate: it sends the file over
 * SMTP with libcurl and blocks its caller meanwhile.
 */
#include "diag/log/DebugLogOutput.h"

#if defined(VYK_DEBUG)

#include <curl/curl.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "log/Debug.h"
#include "log/TerminalForm.h"
#include "platform/engine/Application.h"

namespace vyk::library {

// Static, so one path is shared by all instances; it is empty until the first StartLogging, and
// UpdateLogs and SendToDeveloper do nothing while it is.
std::string DebugLogOutput::logFilePath;

namespace {

constexpr std::string_view FILTER = "DebugLogOutput";

// The offset that holds at the given moment, in seconds east of UTC, so daylight saving time is
// included.
int64_t LocalOffsetSeconds(std::time_t pSeconds) {
  std::tm local{};
  localtime_r(&pSeconds, &local);
  return local.tm_gmtoff;
}

}  // namespace

// --- the log file ------------------------------------------------------------------------------

std::string DebugLogOutput::FormatTimeStamp(int64_t pUnixMilliseconds, int64_t pUtcOffsetSeconds) {
  // ISO 8601 with the offset: the entries sort as text and read the same in every locale.
  const int64_t localMs = pUnixMilliseconds + pUtcOffsetSeconds * 1000;
  // Rounds down where C++ division rounds toward zero. For localMs = -1 the quotient is 0 and the
  // remainder -1, so seconds becomes -1 and millis 999: 23:59:59.999 on 1969-12-31.
  const std::time_t seconds = static_cast<std::time_t>(localMs / 1000 - (localMs % 1000 < 0 ? 1 : 0));
  const int64_t millis = ((localMs % 1000) + 1000) % 1000;
  std::tm utc{};
  // The offset is already added, so the UTC conversion is used; localtime_r would apply the zone
  // twice.
  gmtime_r(&seconds, &utc);
  // Works on the magnitude, as the sign is printed separately: -12600 seconds gives 210 minutes
  // and prints "-03:30".
  const int64_t offsetMinutes = (pUtcOffsetSeconds < 0 ? -pUtcOffsetSeconds : pUtcOffsetSeconds) / 60;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}{}{:02}:{:02}", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis, pUtcOffsetSeconds < 0 ? '-' : '+',
                     offsetMinutes / 60, offsetMinutes % 60);
}

DebugLogOutput::~DebugLogOutput() { Stop(); }

void DebugLogOutput::StartLogging() {
  if (started) return;
  started = true;
  using namespace std::chrono;
  const auto now = system_clock::now();
  const int64_t ticks = 621'355'968'000'000'000 + duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100 +
                        LocalOffsetSeconds(system_clock::to_time_t(now)) * 10'000'000;
  logFilePath = (std::filesystem::path(engine::Application::persistentDataPath()) / fmt::format("debuglog_{}.txt", ticks))
                    .string();
  subscription = engine::EngineLog::SubscribeLogMessageReceivedThreaded(
      [this](std::string_view pText, std::string_view pStack, engine::LogType pType) { HandleLog(pText, pStack, pType); });
  // The folder, then the file's name in it.
  const std::filesystem::path written(logFilePath);
  engine::EngineLog::DeviceDebugLog("DebugLogOutput Directory=" + written.parent_path().string() +
                                    " File=" + written.filename().string());
  // Started last, when the path and the subscription are in place.
  logOutputThread = std::thread([this] { WriterLoop(); });
}

void DebugLogOutput::HandleLog(std::string_view pLogString, std::string_view pStackTrace, engine::LogType pType) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  // Built before the lock is taken, so formatting and copying do not hold up other logging
  // threads. The views are copied into strings because the entry outlives this call.
  Log entry{FormatTimeStamp(duration_cast<milliseconds>(now.time_since_epoch()).count(),
                            LocalOffsetSeconds(system_clock::to_time_t(now))),
            pType, std::string(pLogString), std::string(pStackTrace)};
  std::lock_guard guard(historyLock);
  history.push_back(std::move(entry));
}

void DebugLogOutput::UpdateLogs() {
  // Held for the whole flush, so a second caller waits and cannot write a later batch first.
  std::lock_guard writing(writeLock);
  std::deque<Log> batch;
  {
    std::lock_guard guard(historyLock);
    if (history.empty() || logFilePath.empty()) return;
    // Swapping empties the queue in one short step; threads that log during the file write do not
    // wait for the disk.
    batch.swap(history);
  }
  std::string text;
  for (const auto& entry : batch) {
    // A file shows no format tags (as on a pipe); control characters are escaped.
    // The message line, its stack trace's lines (none when it has none) and one empty line.
    text += fmt::format("[{}] {}\n", entry.timeStamp, TerminalForm::Render(entry.output, false));
    if (!entry.stack.empty()) {
      text += entry.stack;
      if (entry.stack.back() != '\n') text += '\n';
    }
    text += "\n";
  }
  // Opened anew for each flush in append mode, which creates the file when it is absent and keeps
  // earlier batches.
  std::ofstream file(logFilePath, std::ios::binary | std::ios::app);
  file << text;
  if (!file.flush()) {
    // The batch goes back in front of what came meanwhile, for the next flush.
    {
      std::lock_guard guard(historyLock);
      // Walks backwards because push_front reverses the order: batch [a, b] with [c] already
      // queued becomes [b, c], then [a, b, c].
      for (auto it = batch.rbegin(); it != batch.rend(); ++it) history.push_front(std::move(*it));
    }
    // The error is itself a log line that can come back through HandleLog, so reporting each
    // failed flush would keep feeding the queue. It is logged after historyLock is released,
    // because HandleLog takes that lock.
    if (!failureReported) {
      failureReported = true;
      Debug::LogErrorWrapper("The debug log file cannot be written: " + logFilePath, nullptr, FILTER);
    }
  }
}

void DebugLogOutput::WriterLoop() {
  while (true) {
    // Flushes before the first wait, so lines logged at the start do not wait a full interval.
    UpdateLogs();
    std::unique_lock guard(historyLock);
    const auto pause = std::chrono::duration<float>(flushIntervalsInSeconds < 0 ? 0.0f : flushIntervalsInSeconds);
    // The predicate is tested before sleeping, so a stop signalled during the flush is noticed at
    // once. Entries that arrived since that flush are left to Stop.
    if (wake.wait_for(guard, pause, [this] { return taskComplete; })) return;
  }
}

// Reached from both OnDestroy and the destructor; the started flag makes the second call do
// nothing.
void DebugLogOutput::Stop() {
  if (!started) return;
  started = false;
  engine::EngineLog::Unsubscribe(subscription);
  {
    // Set under the lock the writer waits with; otherwise the change could fall between its test
    // and its sleep, and the wake-up would be lost for a whole interval.
    std::lock_guard guard(historyLock);
    taskComplete = true;
  }
  wake.notify_all();
  // A std::thread destroyed while still joinable ends the program, so the join must come before
  // the members go.
  if (logOutputThread.joinable()) logOutputThread.join();
  UpdateLogs();
}

// Mails the file as flushed so far. Blocks for the length of the upload and lets the exceptions of
// Upload through to the caller.
void DebugLogOutput::SendToDeveloper() {
  if (!UploadSettings || logFilePath.empty()) return;
  UploadSettings->Upload(logFilePath, UploadSettings->defaultSubjectText, UploadSettings->defaultBodyText);
}

// --- the mailer --------------------------------------------------------------------------------

void DebugLogOutputUploaderSettings::ReadPasswordFromEnvironment() {
  // An unset variable keeps the password already there; a variable set to nothing replaces it with
  // an empty one, which Upload refuses.
  if (const char* password = std::getenv(PASSWORD_ENVIRONMENT_VARIABLE); password != nullptr) sourcePassword = password;
}

void DebugLogOutputUploaderSettings::Upload(const std::string& pFilePath, const std::string& pSubjectText,
                                            const std::string& pBodyText) const {
  if (sourcePassword.empty()) throw std::runtime_error("The log mailer has no password set; nothing is sent");
  if (host.empty() || sourceAddress.empty() || recipients.empty()) {
    throw std::runtime_error("The log mailer needs a mail server, a sender and recipients");
  }
  CURL* curl = curl_easy_init();
  if (curl == nullptr) throw std::runtime_error("The log mailer could not start its SMTP client");
  curl_slist* rcpt = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = curl_mime_init(curl);
  const std::string url = fmt::format("smtp://{}:{}", host, port);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
  // TLS is required: a server without STARTTLS ends the session before any credential is sent.
  curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, verifyServerCertificate ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, verifyServerCertificate ? 2L : 0L);
  curl_easy_setopt(curl, CURLOPT_USERNAME, sourceAddress.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, sourcePassword.c_str());
  // Sender and recipients are given twice: in angle brackets for the SMTP envelope, which decides
  // delivery, and below as the From and To headers the reader sees.
  const std::string from = "<" + sourceAddress + ">";
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
  std::string to;
  for (const auto& recipient : recipients) {
    rcpt = curl_slist_append(rcpt, ("<" + recipient + ">").c_str());
    to += (to.empty() ? "" : ", ") + recipient;
  }
  // libcurl copies string options but not lists, so rcpt, headers and mime must stay alive until
  // the transfer is over.
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
  headers = curl_slist_append(headers, ("From: " + sourceAddress).c_str());
  headers = curl_slist_append(headers, ("To: " + to).c_str());
  headers = curl_slist_append(headers, ("Subject: " + pSubjectText).c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_mimepart* body = curl_mime_addpart(mime);
  curl_mime_data(body, pBodyText.c_str(), CURL_ZERO_TERMINATED);
  curl_mimepart* attachment = curl_mime_addpart(mime);
  // Records only the path here; the file is read during the transfer.
  curl_mime_filedata(attachment, pFilePath.c_str());
  curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
  // Limits the blocking call: 10 seconds to connect and 60 seconds for the whole transfer.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 10'000L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 60'000L);
  const CURLcode result = curl_easy_perform(curl);
  curl_mime_free(mime);
  curl_slist_free_all(headers);
  curl_slist_free_all(rcpt);
  curl_easy_cleanup(curl);
  // Thrown only after the frees above, so a failed transfer releases the same resources as a good
  // one.
  if (result != CURLE_OK) throw std::runtime_error(std::string("The log mail was not sent: ") + curl_easy_strerror(result));
  engine::EngineLog::DeviceDebugLog(fmt::format("Uploaded <b>{}</b>", pFilePath));
}

}  // namespace vyk::library

#endif  // VYK_DEBUG
