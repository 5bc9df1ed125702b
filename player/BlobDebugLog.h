#pragma once
// BlobDebugLog: the blob store's developer log. The stores call it only in builds that define
// DEBUG_BLOB (no call exists otherwise); the class itself is always built so that it is tested.
//
// What holds:
//   - Until Initialize, every call does nothing (Log appends nothing, Save writes nothing).
//   - Log appends four lines under the log's lock: the local time "HH:mm:ss.fff", the message, 44
//     '#' characters and an empty line.
//   - DumpCachedDebugInfo gives "\nCached Data:\n\n" then, per cache entry in key order,
//     "Key: <key>\nData:\n<text>\n\n".
//   - Save writes the log followed by the cache dump to "debug_blob_user_<player>_<HH_mm_ss_fff>.txt"
//     in the given folder (written whole through a temporary file).
//
// Thread safety: any thread.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace vyk::quillon {

class BlobDebugLog {
 public:
  using Clock = std::chrono::system_clock;

  void InitializeBlobDebug();
  void LogBlobDebugInfo(const std::string& pMessage, Clock::time_point pNow = Clock::now());
  void ResetBlobDebugInfo();
  // The file written, or none before Initialize.
  std::optional<std::filesystem::path> SaveBlobDebugInfo(int64_t pPlayerId, const std::map<std::string, std::string>& pCache,
                                                         const std::filesystem::path& pFolder,
                                                         Clock::time_point pNow = Clock::now());
  static std::string DumpCachedDebugInfo(const std::map<std::string, std::string>& pCache);
  std::string Text() const;

  // Local time of day as "HH<sep>mm<sep>ss<msSep>fff".
  static std::string LocalTime(Clock::time_point pNow, char pSeparator, char pMillisecondSeparator);

 private:
  mutable std::mutex lock;
  std::optional<std::string> builder;
};

}  // namespace vyk::quillon
