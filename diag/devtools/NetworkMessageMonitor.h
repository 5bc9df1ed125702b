#pragma once
// NetworkMessageMonitor: records every request and reply pair the connection matches, with the
// milliseconds between them, to a JSON file of its own per run (developer builds).
//
// The file (SessionFileName: the persistent data folder, "NetworkMessageMonitor_", the local
// time of the first use as .NET ticks, ".json"; fixed for the process unless the persistent data
// folder changes, which starts a new run: a new file and an empty history) always holds one JSON
// array of records
// {"request", "response", "milliseconds"}, each message in its wire form without its type tag.
// Secrets never reach the file: members marked secret (auth and session keys, tokens) are
// written as "***".
//
// A record is appended in place (before the closing bracket), so its cost does not grow with
// the run, and only while the file is still the one it wrote (same path, same size); otherwise
// the whole history is written again. After Clear the next record starts the file again with that
// record alone. A run
// that records nothing writes no file. A write that fails is logged once per export and the
// history is kept.
//
// The data folder keeps the files of the last KEPT_FILES runs: when a run writes its file for
// the first time, the oldest other "NetworkMessageMonitor_<ticks>.json" files go.
//
// Main thread only (the connection delivers replies there).

#if defined(VYK_DEBUG)

#include <memory>
#include <string>
#include <vector>

#include "net/BaseMessage.h"
#include "net/RequestMessageCache.h"

namespace vyk::quillon::debug {

struct MessageHistoryData {
  std::shared_ptr<network::servermessages::BaseMessage> request;
  std::shared_ptr<network::servermessages::BaseResponseMessage> response;
  double milliseconds = 0;
};

class NetworkMessageMonitor {
 public:
  NetworkMessageMonitor() = delete;

  static void MessageReceived(const std::shared_ptr<network::servermessages::BaseResponseMessage>& pResponse,
                              const network::RequestMessageCache::CachedRequest& pRequest, double pDeltaTime);
  // Writes the history (the whole file when it was cleared or never written, else the newest
  // records appended).
  static void Export();
  static std::vector<MessageHistoryData>& GetHistoryData();
  static void Clear();
  static const std::string& SessionFileName();
  // Ticks (100 ns since 0001-01-01) of a local time given as Unix nanoseconds and UTC offset.
  static int64_t LocalTicks(int64_t pUnixNanoseconds, int64_t pUtcOffsetSeconds);
  // How many runs' files the data folder keeps (this run's among them).
  static constexpr size_t KEPT_FILES = 5;
  // Removes the oldest monitor files of pFolder other than pCurrent, so that at most KEPT_FILES
  // remain with it.
  static void RemoveOldFiles(const std::string& pFolder, const std::string& pCurrent);
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
