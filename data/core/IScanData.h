#pragma once
// IScanData: one scan result as the scan service keeps it: named info blocks ("ScannedInfo"),
// each a map from data key to a raw value. An entry is read as a typed record by writing it as
// JSON and reading that back (data/core/ScanArmyData.h: no type names, names regardless of case).
//
// Guarantees: GetData of an absent entry gives T's fresh value; an entry that does not read as T
// throws the JSON reader's error.
//
// Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "data/core/ScanArmyData.h"

namespace vyk::quillon {

class IScanData {
 public:
  virtual ~IScanData() = default;
  // The raw entry as JSON text; none when the block or the key is absent.
  virtual std::optional<std::string> GetEntryJson(std::string_view pInfoKey, std::string_view pData) const = 0;

  bool HasData(std::string_view pInfoKey, std::string_view pData) const { return GetEntryJson(pInfoKey, pData).has_value(); }
  template <class T>
  T GetData(std::string_view pInfoKey, std::string_view pData) const {
    const auto entry = GetEntryJson(pInfoKey, pData);
    return entry ? data::ReadScanRecord<T>(*entry) : T{};
  }
};

}  // namespace vyk::quillon
