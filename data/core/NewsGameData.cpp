/*
 * Decodes the news, push notification and codex tables into immutable shared objects and answers
 * simple look-ups on the stored records.
 */
#include "data/core/NewsGameData.h"

#include "records/TableLookup.h"
#include "data/core/TableFile.h"

namespace vyk::quillon {

std::shared_ptr<const NewsGameData> NewsGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const NewsGameData>(DecodeTableFile<data::NewsGameDataStorage>(pBinaryData));
}

std::shared_ptr<const PushNotificationGameData> PushNotificationGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const PushNotificationGameData>(
      DecodeTableFile<data::PushNotificationGameDataStorage>(pBinaryData));
}

const data::PushNotificationServerData* PushNotificationGameData::GetServerData(int32_t pId) const {
  return FindRow(storage.serverDataById, pId);
}

// Copies the rows, so the result does not depend on this table's lifetime. Rows stored without a
// value are left out, so the list can be shorter than RowCount.
std::vector<data::PushNotificationServerData> PushNotificationGameData::GetAll() const {
  std::vector<data::PushNotificationServerData> all;
  for (const auto* kind : PresentRows(storage.serverDataById)) all.push_back(*kind);
  return all;
}

std::shared_ptr<const CodexGameData> CodexGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const CodexGameData>(DecodeTableFile<data::CodexGameDataStorage>(pBinaryData));
}

std::vector<int32_t> CodexGameData::GetAllCategoryIds() const {
  std::vector<int32_t> ids;
  ids.reserve(storage.codexEntriesByCategory.size());
  for (const auto& [category, entries] : storage.codexEntriesByCategory) ids.push_back(category);
  return ids;
}

// Returns a reference in both cases; the fallback is a member rather than a local, so it stays
// valid as long as the table object does.
const std::vector<data::CodexEntryData>& CodexGameData::GetEntriesFromCategory(int32_t pCategoryId) const {
  const auto* entries = FindRow(storage.codexEntriesByCategory, pCategoryId);
  return entries ? *entries : emptyList;
}

}  // namespace vyk::quillon
