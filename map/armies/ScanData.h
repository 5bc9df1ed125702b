#pragma once
// ScanData: the live scan record of one subject (a player, an alliance, a march or a map tile).
// Per info key ("BasicInfo", "ScannedInfo", ...) it holds the task of the request that carries
// the key and the key's lifetime; several keys share the task of one request. A key is absent,
// pending (its task not finished), loaded (an answer or a denial stored, time-stamped on the
// real-time clock) or expired (loaded and at least its lifetime old).
//
//   - A failed request never fails a reader: its keys become loaded with an empty piece
//     (denied). A failure that says nothing about the subject (a time-out or a lost
//     connection) is marked transient and reads as expired at once, so the next scan asks
//     again; an error reply stays denied for the key's lifetime.
//   - Readers go through IScanData (data/core/IScanData.h): GetData<T> converts the stored JSON
//     value to T; anything that does not convert reads as T's default.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/runtime/ITask.h"
#include "app/runtime/ITime.h"
#include "core/OrderedMap.h"
#include "core/Value.h"
#include "data/core/IScanData.h"
#include "net/JsonContract.h"

namespace vyk::quillon {

// One stored answer: the server's pieces by info key, and when it was stored.
struct ServerScanData {
  using ContentMap = library::OrderedMap<std::string, library::OrderedMap<std::string, network::Json>>;
  ContentMap Contents;
  // Seconds on the real-time clock at the moment the answer was stored.
  float ScanTimeStamp = 0;
  // The request got no answer (time-out, lost connection): the denial is not the server's.
  bool Transient = false;
};

class ScanData final : public IScanData {
 public:
  using Answer = std::shared_ptr<const ServerScanData>;
  using ScanTask = library::ITask<Answer>;

  ScanData(library::ValueDictionary pRequestInfo, library::ITime& pTime);

  bool HasRequestInfo(const std::string& pRequestInfoKey) const override;
  bool HasInfo(const std::string& pInfoKey) const override;
  bool HasInfoLoaded(const std::string& pInfoKey) const override;
  float GetInfoScanTimestamp(const std::string& pInfoKey) const override;
  bool HasInfoExpired(const std::string& pInfoKey) const override;
  bool HasInfoBeenDenied(const std::string& pInfoKey) const override;
  std::optional<std::string> GetEntryJson(std::string_view pInfoKey, std::string_view pData) const override;
  // The stored value, or null when the block is not loaded or lacks the key.
  const network::Json* FindData(std::string_view pInfoKey, std::string_view pData) const;

  // The key's task and lifetime replace any earlier ones.
  void UpdateInfoTask(const std::string& pInfoKey, std::shared_ptr<ScanTask> pTask, float pLifetime);
  // Removes the key from both maps (a pending one too).
  void ClearScanInfo(const std::string& pInfoKey);
  // Removes every expired key; the number of keys left.
  size_t RemoveExpiredInfoTasks();
  size_t InfoCount() const { return scanInfoMap.size(); }
  // A loaded key whose request got no answer.
  bool HasTransientDenial(const std::string& pInfoKey) const;

 private:
  Answer Loaded(const std::string& pInfoKey) const;

  library::ValueDictionary requestInfoMap;
  std::map<std::string, std::shared_ptr<ScanTask>> scanInfoMap;
  std::map<std::string, float> scanInfoLifetimeMap;
  std::vector<std::string> keysToRemove;
  library::ITime* time;
};

}  // namespace vyk::quillon
