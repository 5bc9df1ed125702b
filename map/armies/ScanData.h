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
//   - GetData<T> converts the stored JSON value to T with the wire codec's rules (integers also
//     from a decimal text); anything that does not convert reads as T's default.
//   - GetRequestInfo is not supported: request info is only tested with HasRequestInfo.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/runtime/ITask.h"
#include "app/runtime/ITime.h"
#include "core/OrderedMap.h"
#include "core/Value.h"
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

class IScanData {
 public:
  virtual ~IScanData() = default;
  virtual bool HasRequestInfo(const std::string& pRequestInfoKey) const = 0;
  virtual bool HasInfo(const std::string& pInfoKey) const = 0;
  virtual bool HasInfoLoaded(const std::string& pInfoKey) const = 0;
  // The answer's time stamp when loaded, else -1.
  virtual float GetInfoScanTimestamp(const std::string& pInfoKey) const = 0;
  virtual bool HasInfoExpired(const std::string& pInfoKey) const = 0;
  virtual bool HasInfoBeenDenied(const std::string& pInfoKey) const = 0;
  virtual bool HasData(const std::string& pInfoKey, const std::string& pData) const = 0;
  // The stored value, or null when HasData is false.
  virtual const network::Json* FindData(const std::string& pInfoKey, const std::string& pData) const = 0;

  // Not supported: always throws std::logic_error ("not implemented").
  template <class T>
  T GetRequestInfo(const std::string& pRequestInfoKey) const {
    throw std::logic_error("GetRequestInfo is not implemented (asked for '" + pRequestInfoKey + "').");
  }

  template <class T>
  T GetData(const std::string& pInfoKey, const std::string& pData) const {
    const network::Json* value = FindData(pInfoKey, pData);
    if (value == nullptr) return T{};
    return ConvertScanValue<T>(*value);
  }

  template <class T>
  static T ConvertScanValue(const network::Json& pValue) {
    T result{};
    try {
      if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (pValue.is_string()) return ParseInteger<T>(pValue.get_ref<const std::string&>());
      }
      network::JsonTraits<T>::Read(pValue, result);
      return result;
    } catch (const std::exception&) {
      return T{};
    }
  }

 private:
  template <class T>
  static T ParseInteger(const std::string& pText) {
    size_t used = 0;
    const long long parsed = std::stoll(pText, &used);
    if (used != pText.size()) return T{};
    network::Json number = parsed;
    T result{};
    network::JsonTraits<T>::Read(number, result);
    return result;
  }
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
  bool HasData(const std::string& pInfoKey, const std::string& pData) const override;
  const network::Json* FindData(const std::string& pInfoKey, const std::string& pData) const override;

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
