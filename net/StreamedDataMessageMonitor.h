#pragma once
// StreamedDataMessageMonitor: a diagnostic recorder of the raw chunks a server connection
// receives. It writes only in builds made with MONITOR_SERVER_MESSAGES; in every other build
// it is created and never writes (a chunk may hold session keys: it is never recorded unless a
// developer builds for it).
//
// At creation it fixes its file: the persistent data folder, "/", "ServerMessage_", the local
// time as its count of 100-nanosecond ticks since the start of year 1, ".txt". Each Output
// appends FormatChunk's text to that file under a lock on the path.
//
// Thread safety: Output may be called from any thread (the socket's thread does).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vyk::library {

class StreamedDataMessageMonitor {
 public:
  StreamedDataMessageMonitor();
  // For tests: the folder and the creation time given.
  StreamedDataMessageMonitor(const std::string& pFolder, std::chrono::system_clock::time_point pNow);

  const std::string& FilePath() const { return filePath; }
  void Output(const uint8_t* pBytes, size_t pOffset, size_t pLength) const;

  // The local time pWhen as 100-nanosecond ticks since 0001-01-01 00:00.
  static int64_t LocalTicks(std::chrono::system_clock::time_point pWhen);
  // One record: "MM/dd/yyyy hh:mm:ss.fff tt Incoming data\n", each byte of the chunk as its
  // decimal value and ", ", "\n\nOffset=<o> Length=<n>\nDecoded message is\n", the chunk as text.
  static std::string FormatChunk(std::chrono::system_clock::time_point pWhen, const uint8_t* pBytes, size_t pOffset,
                                 size_t pLength);

 private:
  std::string filePath;
};

}  // namespace vyk::library
