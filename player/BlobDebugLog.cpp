/*
 * Collects developer log entries in one optional string and writes them, followed by a dump of a
 * cache, to a text file. The optional doubles as the on/off switch: it is empty until
 * InitializeBlobDebug, and logging, reset and save check it under the mutex that guards the text.
 * The time formatting and the cache dump use no shared state and take no lock.
 */
#include "player/BlobDebugLog.h"

#include <ctime>

#include <fmt/format.h>

#include "platform/engine/StoredFile.h"

namespace vyk::quillon {

std::string BlobDebugLog::LocalTime(Clock::time_point pNow, char pSeparator, char pMillisecondSeparator) {
  const std::time_t seconds = Clock::to_time_t(pNow);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(pNow.time_since_epoch()).count() % 1000;
  // The remainder is negative for times before 1970, so 1000 is added: -1 becomes 999.
  return fmt::format("{:02}{}{:02}{}{:02}{}{:03}", local.tm_hour, pSeparator, local.tm_min, pSeparator, local.tm_sec,
                     pMillisecondSeparator, millis < 0 ? millis + 1000 : millis);
}

void BlobDebugLog::InitializeBlobDebug() {
  std::lock_guard guard(lock);
  if (!builder) builder.emplace();
}

void BlobDebugLog::LogBlobDebugInfo(const std::string& pMessage, Clock::time_point pNow) {
  std::lock_guard guard(lock);
  if (!builder) return;
  *builder += LocalTime(pNow, ':', '.') + "\n" + pMessage + "\n" + std::string(44, '#') + "\n\n";
}

void BlobDebugLog::ResetBlobDebugInfo() {
  std::lock_guard guard(lock);
  // Clearing keeps the optional engaged, so logging goes on after a reset.
  if (builder) builder->clear();
}

std::string BlobDebugLog::Text() const {
  std::lock_guard guard(lock);
  return builder.value_or(std::string());
}

std::string BlobDebugLog::DumpCachedDebugInfo(const std::map<std::string, std::string>& pCache) {
  std::string text = "\nCached Data:\n\n";
  for (const auto& [key, data] : pCache) text += "Key: " + key + "\nData:\n" + data + "\n\n";
  return text;
}

std::optional<std::filesystem::path> BlobDebugLog::SaveBlobDebugInfo(int64_t pPlayerId,
                                                                     const std::map<std::string, std::string>& pCache,
                                                                     const std::filesystem::path& pFolder,
                                                                     Clock::time_point pNow) {
  std::string content;
  {
    // Copying the text frees the lock before the dump is built and the file written.
    std::lock_guard guard(lock);
    if (!builder) return std::nullopt;
    content = *builder;
  }
  content += DumpCachedDebugInfo(pCache);
  const auto path = pFolder / fmt::format("debug_blob_user_{}_{}.txt", pPlayerId, LocalTime(pNow, '_', '_'));
  // A failed write gives nullopt too, the same result as a log not yet initialized.
  if (!engine::StoredFile::Replace(path, content)) return std::nullopt;
  return path;
}

}  // namespace vyk::quillon
