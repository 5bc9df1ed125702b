/*
 * Reads the history screen's items and date ranges from JSON and answers queries on them by item
 * name or by date range position. FromJson starts the parse, and the ReadJson overloads name the
 * JSON member behind each field. The queries scan or index the two lists directly, with no
 * separate index to keep in step.
 */
#include "data/core/HistoryConfig.h"

#include "core/JsonHelpers.h"
#include "data/core/GameData.h"

namespace vyk::quillon {

// The quoted names are the keys of the JSON text and must match it, independently of the C++ field
// names.
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, HistoryItem& pValue) {
  pContext.ReadMember(pIn, "Name", pValue.Name);
  pContext.ReadMember(pIn, "Description", pValue.Description);
  pContext.ReadMember(pIn, "TextId", pValue.TextId);
  pContext.ReadMember(pIn, "Image", pValue.Image);
}

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, HistoryDateRange& pValue) {
  pContext.ReadMember(pIn, "Name", pValue.Name);
  pContext.ReadMember(pIn, "Description", pValue.Description);
  pContext.ReadMember(pIn, "Value", pValue.Value);
  pContext.ReadMember(pIn, "TimeUnit", pValue.TimeUnit);
}

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, HistoryConfig& pValue) {
  pContext.ReadMember(pIn, "Items", pValue.Items);
  pContext.ReadMember(pIn, "DateRanges", pValue.DateRanges);
}

HistoryConfig HistoryConfig::FromJson(std::string_view pJsonText) {
  try {
    return library::JsonHelpers::DefaultSerializationHelper().DeserializeJson<HistoryConfig>(pJsonText);
  } catch (const std::exception& failure) {
    throw GameDataLoadError(std::string("HistoryConfig: ") + failure.what());
  }
}

// One entry per item, empty ones included, so a position here matches the same position in Items
// and GetItemImages.
std::vector<std::string> HistoryConfig::GetItemDescriptions() const {
  std::vector<std::string> texts;
  texts.reserve(Items.size());
  for (const auto& item : Items) texts.push_back(item.Description);
  return texts;
}

std::vector<std::string> HistoryConfig::GetItemImages() const {
  std::vector<std::string> images;
  images.reserve(Items.size());
  for (const auto& item : Items) images.push_back(item.Image);
  return images;
}

const HistoryItem* HistoryConfig::GetItem(std::string_view pKey) const {
  const HistoryItem* found = nullptr;
  // The scan doesn't stop at a match, so the last of several items with one name wins: for A, B, A
  // it answers the third.
  for (const auto& item : Items) {
    if (item.Name == pKey) found = &item;
  }
  return found;
}

std::string HistoryConfig::GetItemDescription(std::string_view pKey) const {
  const auto* item = GetItem(pKey);
  // An unknown key and an item with an empty description both give the empty text.
  return item ? item->Description : std::string();
}

// Positions in this list are the indexes that DateRange and the getters built on it take.
std::vector<std::string> HistoryConfig::GetDateDescriptions() const {
  std::vector<std::string> texts;
  texts.reserve(DateRanges.size());
  for (const auto& range : DateRanges) texts.push_back(range.Description);
  return texts;
}

const HistoryDateRange* HistoryConfig::DateRange(int32_t pIndex) const {
  // The sign is tested before the cast to an unsigned type. With 3 ranges, 0 to 2 answer a range,
  // and -1 and 3 answer null.
  return pIndex >= 0 && static_cast<size_t>(pIndex) < DateRanges.size() ? &DateRanges[static_cast<size_t>(pIndex)]
                                                                         : nullptr;
}

std::string HistoryConfig::GetDateDescription(int32_t pIndex) const {
  const auto* range = DateRange(pIndex);
  return range ? range->Description : std::string();
}

int32_t HistoryConfig::GetDateValue(int32_t pIndex) const {
  const auto* range = DateRange(pIndex);
  // 0 for an index out of range, the same as for a range whose value is 0.
  return range ? range->Value : 0;
}

std::string HistoryConfig::GetDateTimeUnit(int32_t pIndex) const {
  const auto* range = DateRange(pIndex);
  return range ? range->TimeUnit : std::string();
}

}  // namespace vyk::quillon
