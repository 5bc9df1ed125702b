#pragma once
// The tables of the informational screens: NewsGameData (the news pop-up's items, "News.bytes",
// News), PushNotificationGameData (the server push notification kinds of the settings screen,
// "PushNotification.bytes", PushNotification) and CodexGameData (codex entries by category,
// "Codex.bytes", Codex).
//
// Guarantees:
//   - GetServerData answers null on a miss; GetAll is a new list on each call, in the table's
//     order.
//   - GetEntriesFromCategory answers the one empty list for a category the table lacks or holds
//     without entries; GetAllCategoryIds lists every category, also one without entries.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read-only afterwards.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/CodexGameDataStorage.h"
#include "records/NewsGameDataStorage.h"
#include "records/PushNotificationGameDataStorage.h"

namespace vyk::quillon {

class NewsGameData {
 public:
  explicit NewsGameData(data::NewsGameDataStorage pStorage) : news(std::move(pStorage.news)) {}
  static std::shared_ptr<const NewsGameData> Create(const std::string& pBinaryData);

  // In file order.
  const std::vector<data::NewsData>& GetAllNews() const { return news; }
  size_t RowCount() const { return news.size(); }

 private:
  std::vector<data::NewsData> news;
};

class PushNotificationGameData {
 public:
  explicit PushNotificationGameData(data::PushNotificationGameDataStorage pStorage) : storage(std::move(pStorage)) {}
  static std::shared_ptr<const PushNotificationGameData> Create(const std::string& pBinaryData);

  const data::PushNotificationGameDataStorage& Storage() const { return storage; }
  const data::PushNotificationServerData* GetServerData(int32_t pId) const;
  std::vector<data::PushNotificationServerData> GetAll() const;
  size_t RowCount() const { return storage.serverDataById.size(); }

 private:
  data::PushNotificationGameDataStorage storage;
};

class CodexGameData {
 public:
  explicit CodexGameData(data::CodexGameDataStorage pStorage) : storage(std::move(pStorage)) {}
  static std::shared_ptr<const CodexGameData> Create(const std::string& pBinaryData);

  const data::CodexGameDataStorage& Storage() const { return storage; }
  std::vector<int32_t> GetAllCategoryIds() const;
  const std::vector<data::CodexEntryData>& GetEntriesFromCategory(int32_t pCategoryId) const;
  size_t RowCount() const { return storage.codexEntriesByCategory.size(); }

 private:
  data::CodexGameDataStorage storage;
  const std::vector<data::CodexEntryData> emptyList;
};

}  // namespace vyk::quillon
