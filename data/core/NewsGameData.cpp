#include "data/core/NewsGameData.h"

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
  auto found = storage.serverDataById.find(pId);
  return found == storage.serverDataById.end() || !found->second ? nullptr : &*found->second;
}

std::vector<data::PushNotificationServerData> PushNotificationGameData::GetAll() const {
  std::vector<data::PushNotificationServerData> all;
  all.reserve(storage.serverDataById.size());
  for (const auto& [id, kind] : storage.serverDataById) {
    if (kind) all.push_back(*kind);
  }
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

const std::vector<data::CodexEntryData>& CodexGameData::GetEntriesFromCategory(int32_t pCategoryId) const {
  auto found = storage.codexEntriesByCategory.find(pCategoryId);
  return found == storage.codexEntriesByCategory.end() || !found->second ? emptyList : *found->second;
}

}  // namespace vyk::quillon
