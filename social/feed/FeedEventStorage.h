#pragma once
// The feed's local SQLite database: FeedEventStorage keeps the events (each stored whole as one
// blob by FeedEventSerializer) and answers questions about stored ids; FeedEventRangeStorage
// keeps, per feed group, the id ranges fetched and stored, and computes the ranges missing.
//
// One file for all players of the device: every row carries the player id and every statement
// selects by it. A group is stored as its category, its full 64-bit subcategory and the hash of
// its filter name (StringUtil::GetStringHash; 0 for none). Every operation opens a connection of
// its own on the plain file path and closes it when done.
//
// Failures are results, never exceptions, and never reported as success: a store that fails
// gives false and stores nothing (a batch, written in one transaction, keeps the events before
// the failing one); a read that fails part way gives false and leaves the collection as it was;
// an id question gives ERROR_EVENT_ID on any failure and -1 for no row; a range statement that
// fails gives false.
//
// Nothing expires by default: rows stay until a head repair removes them or the file is reset.
// A build may bound the file instead (GameSettings::feedEventsPerCategory): every store (one event
// or a batch) then ends by keeping, per category of the events it stored, the player's
// MaxEventsPerCategory() newest events (the highest ids) and deleting the older ones, in the same
// transaction. The ranges recorded as fetched are not cut with them, so a list stops at the
// oldest kept event and what was dropped is not asked for again; 0 (the default) keeps every
// event.
// Callers are on the main thread; the serializer's buffer is guarded by its lock.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/feed/FeedEvent.h"
#include "social/feed/FeedEventSerializer.h"
#include "social/feed/FeedGroup.h"

namespace vyk::quillon {
class SqliteConnection;
}

namespace vyk::quillon::feed {

// The filter hash of a group: 0 without a filter name.
int32_t FilterHash(const FeedGroup& pGroup);

class IFeedEventStorage {
 public:
  virtual ~IFeedEventStorage() = default;
  virtual std::shared_ptr<FeedEvent> RetrieveEvent(int64_t pEventId, const FeedGroup& pGroup) = 0;
  virtual bool RetrieveEventsInIdRange(int64_t pMinId, int64_t pMaxId, const FeedGroup& pGroup,
                                       std::vector<std::shared_ptr<FeedEvent>>& pEventCollection) = 0;
  virtual bool StoreEvent(const FeedEvent& pEvent) = 0;
  virtual bool StoreEvents(const std::vector<std::shared_ptr<FeedEvent>>& pEventList) = 0;
  virtual int64_t GetMaxFeedId(const FeedGroup& pGroup) = 0;
  virtual int64_t GetRecordedFeedId(int64_t pFeedIndex, int32_t pOffset, const FeedGroup& pGroup) = 0;
  virtual int64_t GetGreaterRecordedFeedId(int64_t pFeedIndex, int32_t pOffset, const FeedGroup& pGroup) = 0;
  virtual int32_t GetEventCount(const FeedGroup& pGroup) = 0;
};

class FeedEventStorage final : public IFeedEventStorage {
 public:
  static constexpr const char* CREATE_TABLE =
      "CREATE TABLE `FeedEvent`(`PlayerId` INT NOT NULL, `EventId` INT NOT NULL, `EventType` INT NOT NULL, "
      "`EventGroupCategory` INT NOT NULL, `EventGroupSubCategory` INT NOT NULL, `Filtering` INT NOT NULL, "
      "`EventData` BLOB NOT NULL, `Timestamp` INT NOT NULL, PRIMARY KEY(`PlayerId`, `EventId`, "
      "`EventGroupCategory`, `EventGroupSubCategory`, `Filtering`));";
  static constexpr const char* INSERT =
      "INSERT OR REPLACE INTO `FeedEvent`(`PlayerId`, `EventId`, `EventType`, `EventGroupCategory`, "
      "`EventGroupSubCategory`, `Filtering`, `EventData`, `Timestamp`) VALUES (?, ?, ?, ?, ?, ?, ?, ?);";
  static constexpr const char* RETRIEVE_EVENT_BY_ID =
      "SELECT `EventData` FROM `FeedEvent` where `PlayerId` = ? AND `EventId` = ? AND `EventGroupCategory` = ? AND "
      "`EventGroupSubCategory` = ? AND `Filtering` = ?";
  static constexpr const char* RETRIEVE_EVENT_BY_ID_RANGE =
      "SELECT `EventData` FROM `FeedEvent` where `PlayerId` = ? AND `EventId` >= ? AND `EventId` <= ? AND "
      "`EventGroupCategory` = ? AND `EventGroupSubCategory` = ? AND `Filtering` = ? ORDER BY `EventId` ASC";
  static constexpr const char* RETRIEVE_SMALLER_EVENT_WITH_OFFSET =
      "SELECT `EventId` FROM `FeedEvent` where `PlayerId` = ? AND `EventId` <= ? AND `EventGroupCategory` = ? AND "
      "`EventGroupSubCategory` = ? AND `Filtering` = ? ORDER BY `EventId` DESC LIMIT ?,1";
  static constexpr const char* RETRIEVE_GREATER_EVENT_WITH_OFFSET =
      "SELECT `EventId` FROM `FeedEvent` where `PlayerId` = ? AND `EventId` >= ? AND `EventGroupCategory` = ? AND "
      "`EventGroupSubCategory` = ? AND `Filtering` = ? ORDER BY `EventId` ASC LIMIT ?,1";
  static constexpr const char* RETRIEVE_MAX_EVENT_ID =
      "SELECT `EventId` FROM `FeedEvent` where `PlayerId` = ? AND `EventGroupCategory` = ? AND "
      "`EventGroupSubCategory` = ? AND `Filtering` = ? ORDER BY `EventId` DESC LIMIT 1";
  static constexpr const char* RETRIEVE_EVENT_COUNT =
      "SELECT COUNT(`EventId`) FROM `FeedEvent` where `PlayerId` = ? AND `EventGroupCategory` = ? AND "
      "`EventGroupSubCategory` = ? AND `Filtering` = ?";
  static constexpr int32_t DEFAULT_MAX_EVENTS_PER_CATEGORY = 0;
  static constexpr const char* DELETE_OLDEST_OF_CATEGORY =
      "DELETE FROM `FeedEvent` WHERE `PlayerId` = ? AND `EventGroupCategory` = ? AND `rowid` NOT IN (SELECT `rowid` "
      "FROM `FeedEvent` WHERE `PlayerId` = ? AND `EventGroupCategory` = ? ORDER BY `EventId` DESC, `rowid` DESC "
      "LIMIT ?)";
  static constexpr const char* DELETE_GREATER_EVENT =
      "DELETE FROM `FeedEvent` where `PlayerId` = ? AND `EventId` > ? AND `EventGroupCategory` = ? AND "
      "`EventGroupSubCategory` = ? AND `Filtering` = ?";

  explicit FeedEventStorage(std::string pFilePath) : databasePath(std::move(pFilePath)) {}

  const std::string& DatabasePath() const { return databasePath; }
  void SetPlayerId(int64_t pPlayerId) { playerId = pPlayerId; }
  // The events kept per category (see above); 0 keeps every event, a negative bound counts as 0.
  void SetMaxEventsPerCategory(int32_t pMax) { maxEventsPerCategory = pMax < 0 ? 0 : pMax; }
  int32_t MaxEventsPerCategory() const { return maxEventsPerCategory; }
  int64_t PlayerId() const { return playerId; }

  std::shared_ptr<FeedEvent> RetrieveEvent(int64_t pEventId, const FeedGroup& pGroup) override;
  bool RetrieveEventsInIdRange(int64_t pMinId, int64_t pMaxId, const FeedGroup& pGroup,
                               std::vector<std::shared_ptr<FeedEvent>>& pEventCollection) override;
  bool StoreEvent(const FeedEvent& pEvent) override;
  bool StoreEvents(const std::vector<std::shared_ptr<FeedEvent>>& pEventList) override;
  int64_t GetMaxFeedId(const FeedGroup& pGroup) override;
  int64_t GetRecordedFeedId(int64_t pFeedIndex, int32_t pOffset, const FeedGroup& pGroup) override;
  int64_t GetGreaterRecordedFeedId(int64_t pFeedIndex, int32_t pOffset, const FeedGroup& pGroup) override;
  int32_t GetEventCount(const FeedGroup& pGroup) override;
  // Removes the group's events above pFeedId; false when the statement failed.
  bool RepairFeedHead(int64_t pFeedId, const FeedGroup& pGroupData);

 private:
  int64_t SingleId(const std::string& pStatement, const std::vector<int64_t>& pBefore, const FeedGroup& pGroup,
                   std::optional<int32_t> pOffset);
  std::shared_ptr<FeedEvent> ReadRow(const std::vector<uint8_t>& pBytes);
  // Deletes the oldest events of pCategory past the bound, on pConnection.
  void Prune(SqliteConnection& pConnection, int32_t pCategory);

  std::string databasePath;
  FeedEventSerializer serializer;
  int64_t playerId = 0;
  int32_t maxEventsPerCategory = DEFAULT_MAX_EVENTS_PER_CATEGORY;
};

class IFeedEventRangeStorage {
 public:
  virtual ~IFeedEventRangeStorage() = default;
  virtual void GetEmptyRanges(const FeedGroup& pGroup, int64_t pStart, int64_t pEnd,
                              std::vector<FeedRange>& pEmptyRangesOutput) = 0;
  virtual bool GetFirstEmptyRange(const FeedGroup& pGroup, int64_t pStart, int64_t pEnd, FeedRange& pResult) = 0;
  virtual bool InsertRange(const FeedGroup& pGroup, int64_t pStart, int64_t pEnd) = 0;
  virtual bool MergeWithPreviousRange(const FeedGroup& pGroup, int64_t pStart, int64_t pEnd) = 0;
  virtual bool RangeExists(const FeedGroup& pGroup, int64_t pStart, int64_t pEnd) = 0;
  virtual FeedRange GetPreviousRange(const FeedGroup& pGroup, int64_t pIndex) = 0;
};

class FeedEventRangeStorage final : public IFeedEventRangeStorage {
 public:
  static constexpr const char* CREATE_TABLE =
      "CREATE TABLE `FeedEventRange`(`PlayerId` INT NOT NULL, `StartId` INT NOT NULL, `EndId` INT NOT NULL, "
      "`EventGroupCategory` INT NOT NULL, `EventGroupSubCategory` INT NOT NULL, `Filtering` INT NOT NULL, PRIMARY "
      "KEY(`PlayerId`, `StartId`, `EndId`, `EventGroupCategory`, `EventGroupSubCategory`, `Filtering`));";
  static constexpr const char* INSERT_RANGE =
      "INSERT INTO `FeedEventRange`(`PlayerId`, `StartId`, `EndId`, `EventGroupCategory`, `EventGroupSubCategory`, "
      "`Filtering`) VALUES (?, ?, ?, ?, ?, ?);";
  static constexpr const char* SELECT_RANGES =
      "SELECT `StartId`, `EndId` FROM `FeedEventRange` WHERE `PlayerId` = ? AND `EventGroupCategory` = ? AND "
      "`EventGroupSubCategory` = ? AND `Filtering` = ? AND (`StartId` > ? OR `EndId` >= ?) AND (`StartId` <= ? OR "
      "`EndId` < ?) ORDER BY `StartId`;";
  static constexpr const char* SELECT_RANGE =
      "SELECT `StartId` FROM `FeedEventRange` WHERE `PlayerId` = ? AND `EventGroupCategory` = ? AND "
      "`EventGroupSubCategory` = ? AND `Filtering` = ? AND `StartId` = ? AND `EndId` = ?;";
  static constexpr const char* SELECT_PREVIOUS_RANGE =
      "SELECT `StartId`, `EndId` FROM `FeedEventRange` WHERE `PlayerId` = ? AND `EventGroupCategory` = ? AND "
      "`EventGroupSubCategory` = ? AND `Filtering` = ? AND `EndId` < ? ORDER BY `EndId` DESC LIMIT 1;";
  static constexpr const char* UPDATE_RANGE =
      "UPDATE `FeedEventRange` SET `StartId` = ?, `EndId` = ? WHERE `PlayerId` = ? AND `EventGroupCategory` = ? AND "
      "`EventGroupSubCategory` = ? AND `Filtering` = ? AND `StartId` = ? AND `EndId` = ?;";
  static constexpr const char* DELETE_RANGES_GREATER =
      "DELETE FROM `FeedEventRange` WHERE `PlayerId` = ? AND `EventGroupCategory` = ? AND `EventGroupSubCategory` = "
      "? AND `Filtering` = ? AND `StartId` > ?;";

  explicit FeedEventRangeStorage(std::string pDatabasePath) : databaseFilePath(std::move(pDatabasePath)) {}

  const std::string& DatabaseFilePath() const { return databaseFilePath; }
  void SetPlayerId(int64_t pPlayerId) { playerId = pPlayerId; }

  void GetEmptyRanges(const FeedGroup& pGroup, int64_t pStart, int64_t pEnd,
                      std::vector<FeedRange>& pEmptyRangesOutput) override;
  bool GetFirstEmptyRange(const FeedGroup& pGroup, int64_t pStart, int64_t pEnd, FeedRange& pResult) override;
  bool InsertRange(const FeedGroup& pGroup, int64_t pStart, int64_t pEnd) override;
  bool MergeWithPreviousRange(const FeedGroup& pGroup, int64_t pStart, int64_t pEnd) override;
  bool RangeExists(const FeedGroup& pGroup, int64_t pStart, int64_t pEnd) override;
  FeedRange GetPreviousRange(const FeedGroup& pGroup, int64_t pIndex) override;
  bool UpdateRange(const FeedGroup& pGroup, int64_t pPreviousStart, int64_t pPreviousEnd, int64_t pNewStart,
                   int64_t pNewEnd);
  // Cuts the group's ranges at pFeedId; false when a statement failed.
  bool RepairFeedHead(int64_t pFeedId, const FeedGroup& pGroupData);

 private:
  // The group's ranges overlapping [s, e], ascending by start; nothing when the query failed.
  std::optional<std::vector<FeedRange>> SelectRanges(const FeedGroup& pGroup, int64_t pStart, int64_t pEnd);

  std::string databaseFilePath;
  int64_t playerId = 0;
};

// The two tables' creation statements, in order.
std::vector<std::string> FeedDatabaseCreationStatements();

}  // namespace vyk::quillon::feed
