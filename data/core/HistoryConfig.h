#pragma once
// HistoryConfig: the player's history page: the history items with their images, and the date
// ranges a history can be filtered by. A plain record read from JSON by the default JSON reader
// (members matched regardless of case; absent members keep their defaults).
//
// Guarantees: FromJson returns the whole record or throws GameDataLoadError naming the fault.
// GetItem answers the last item of that name, null when none has it; GetItemDescription answers
// "" for a name no item has. The index accessors answer "" or 0 for an index outside the list.
//
// Read-only after reading; any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonSettings.h"

namespace vyk::quillon {

struct HistoryItem {
  std::string Name;
  std::string Description;
  int32_t TextId = 0;
  std::string Image;
};

struct HistoryDateRange {
  std::string Name;
  std::string Description;
  int32_t Value = 0;  // the range's length in TimeUnits
  std::string TimeUnit;
};

class HistoryConfig {
 public:
  static HistoryConfig FromJson(std::string_view pJsonText);

  const std::vector<HistoryItem>& GetItems() const { return Items; }
  std::vector<std::string> GetItemDescriptions() const;
  std::vector<std::string> GetItemImages() const;
  const HistoryItem* GetItem(std::string_view pKey) const;
  std::string GetItemDescription(std::string_view pKey) const;

  int32_t GetDateCount() const { return static_cast<int32_t>(DateRanges.size()); }
  std::vector<std::string> GetDateDescriptions() const;
  std::string GetDateDescription(int32_t pIndex) const;
  int32_t GetDateValue(int32_t pIndex) const;
  std::string GetDateTimeUnit(int32_t pIndex) const;

  std::vector<HistoryItem> Items;
  std::vector<HistoryDateRange> DateRanges;

 private:
  const HistoryDateRange* DateRange(int32_t pIndex) const;
};

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, HistoryItem& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, HistoryDateRange& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, HistoryConfig& pValue);

}  // namespace vyk::quillon
