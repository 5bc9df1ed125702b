#pragma once
// IScanData: one scan record as the scan service keeps it (map/armies/ScanData.h): named info
// blocks ("BasicInfo", "ScannedInfo", ...), each a map from data key to a raw value, with the
// state of each block (absent, pending, loaded, expired, denied). An entry is read as a typed
// record by writing it as JSON and reading that back (data/core/ScanArmyData.h: no type names,
// names regardless of case).
//
// Guarantees: GetData of an absent entry, and of an entry that does not read as T, gives T's
// fresh value (0, false, empty); an integer also reads from a decimal text ("77"). The state questions answer "nothing loaded" unless a record
// overrides them.
//
// Main thread only.

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "data/core/ScanArmyData.h"

namespace vyk::quillon {

class IScanData {
 public:
  virtual ~IScanData() = default;
  // The raw entry as JSON text; none when the block or the key is absent (or not loaded).
  virtual std::optional<std::string> GetEntryJson(std::string_view pInfoKey, std::string_view pData) const = 0;

  virtual bool HasRequestInfo(const std::string& /*pRequestInfoKey*/) const { return false; }
  // The block is pending or loaded.
  virtual bool HasInfo(const std::string& /*pInfoKey*/) const { return false; }
  virtual bool HasInfoLoaded(const std::string& /*pInfoKey*/) const { return false; }
  // The loaded answer's time stamp (real-time seconds), else -1.
  virtual float GetInfoScanTimestamp(const std::string& /*pInfoKey*/) const { return -1.0F; }
  virtual bool HasInfoExpired(const std::string& /*pInfoKey*/) const { return true; }
  // Loaded, and the server gave nothing for the block.
  virtual bool HasInfoBeenDenied(const std::string& /*pInfoKey*/) const { return false; }

  // Not supported: request info is only tested with HasRequestInfo. Always throws.
  template <class T>
  T GetRequestInfo(const std::string& pRequestInfoKey) const {
    throw std::logic_error("GetRequestInfo is not implemented (asked for '" + pRequestInfoKey + "').");
  }

  bool HasData(std::string_view pInfoKey, std::string_view pData) const { return GetEntryJson(pInfoKey, pData).has_value(); }
  template <class T>
  T GetData(std::string_view pInfoKey, std::string_view pData) const {
    const auto entry = GetEntryJson(pInfoKey, pData);
    if (!entry) return T{};
    try {
      if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // A number written as a decimal text reads as that number, as the server's reader does.
        if (entry->size() > 2 && entry->front() == '"' && entry->back() == '"') {
          T number{};
          const char* first = entry->data() + 1;
          const char* last = entry->data() + entry->size() - 1;
          const auto [end, error] = std::from_chars(first, last, number);
          return error == std::errc() && end == last ? number : T{};
        }
      }
      return data::ReadScanRecord<T>(*entry);
    } catch (const std::exception&) {
      return T{};
    }
  }
};

}  // namespace vyk::quillon
