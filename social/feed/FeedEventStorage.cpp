/*
 * Keeps feed events and ranges of event ids in a SQLite database, bound to one player's id. Events
 * pass through the serializer's shared buffer: StoreEvent and StoreEvents turn each into a blob
 * and insert it in a transaction that also prunes old rows, and ReadRow turns a blob back. The
 * range class never touches blobs: it reads a group's ranges, reports the gaps between them and
 * widens or trims them. Each class has its own RepairFeedHead for cutting back to a head id.
 * Caught database errors become false, null or a reserved result.
 */
#include "social/feed/FeedEventStorage.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "records/StringUtil.h"
#include "log/Debug.h"
#include "player/DatabaseUtil.h"

namespace vyk::quillon::feed {

namespace {
constexpr const char* LOG_FILTER = "FeedStore";

// Binds the three values that identify a group, in this order. Parameters carry no names, so a
// caller must add them exactly where its statement expects them; the two RepairFeedHead methods,
// for example, bind the id on different sides of the group.
void AddGroup(SqliteCommand& pCommand, const FeedGroup& pGroup) {
  DatabaseUtil::AddParameter(pCommand, DbType::Int32, static_cast<int32_t>(pGroup.Category));
  DatabaseUtil::AddParameter(pCommand, DbType::Int64, pGroup.SubCategory);
  DatabaseUtil::AddParameter(pCommand, DbType::Int32, FilterHash(pGroup));
}

SqliteCommand InsertCommand(int64_t pPlayerId, const FeedEvent& pEvent, SqliteBytes pBytes) {
  SqliteCommand command(FeedEventStorage::INSERT);
  DatabaseUtil::AddParameter(command, DbType::Int64, pPlayerId);
  DatabaseUtil::AddParameter(command, DbType::Int64, pEvent.Id);
  DatabaseUtil::AddParameter(command, DbType::Int32, static_cast<int32_t>(pEvent.Category));
  AddGroup(command, pEvent.Group);
  DatabaseUtil::AddParameter(command, DbType::Blob, std::move(pBytes));
  DatabaseUtil::AddParameter(command, DbType::Int64, ToFileTime(pEvent.Timestamp));
  return command;
}
}  // namespace

// Groups are matched in the database by this hash and not by the filter name, with 0 for no
// filter. Stored rows hold the value, so after a change of hash function they would no longer be
// found.
int32_t FilterHash(const FeedGroup& pGroup) {
  return pGroup.HasFilter() ? StringUtil::GetStringHash(pGroup.FilterName()) : 0;
}

std::vector<std::string> FeedDatabaseCreationStatements() {
  return {FeedEventStorage::CREATE_TABLE, FeedEventRangeStorage::CREATE_TABLE};
}

// --- events --------------------------------------------------------------------------------

std::shared_ptr<FeedEvent> FeedEventStorage::ReadRow(const std::vector<uint8_t>& pBytes) {
  // Held over both copy and decode, since they share the serializer's one buffer. The mutex is not
  // recursive, so ReadRow must not be called from code that already holds it, such as the locked
  // parts of the store methods.
  std::lock_guard<std::mutex> guard(serializer.Lock());
  // Without this check std::copy would run past the buffer. An empty blob passes it and fails in
  // Decode for want of the four opening bytes.
  if (pBytes.size() > FeedEventSerializer::DEFAULT_CAPACITY) return nullptr;
  std::copy(pBytes.begin(), pBytes.end(), serializer.Buffer());
  return serializer.DeserializeFromBuffer(0, static_cast<int64_t>(pBytes.size()));
}

std::shared_ptr<FeedEvent> FeedEventStorage::RetrieveEvent(int64_t pEventId, const FeedGroup& pGroup) {
  SqliteCommand command(RETRIEVE_EVENT_BY_ID);
  DatabaseUtil::AddParameter(command, DbType::Int64, playerId);
  DatabaseUtil::AddParameter(command, DbType::Int64, pEventId);
  AddGroup(command, pGroup);
  std::shared_ptr<FeedEvent> event;
  try {
    DatabaseUtil::ExecuteQuery(
        databasePath, command,
        [&](SqliteDataReader& pReader) {
          // No row leaves event null, the same result as a blob that cannot be decoded or a query
          // that throws.
          if (pReader.Read()) event = ReadRow(pReader.GetBytes(0));
        },
        true);
  } catch (const std::exception& e) {
    Debug::LogWarning(LOG_FILTER, fmt::format("Reading event {} of {} failed: {}", pEventId, pGroup.ToString(), e.what()));
    return nullptr;
  }
  return event;
}

bool FeedEventStorage::RetrieveEventsInIdRange(int64_t pMinId, int64_t pMaxId, const FeedGroup& pGroup,
                                               std::vector<std::shared_ptr<FeedEvent>>& pEventCollection) {
  SqliteCommand command(RETRIEVE_EVENT_BY_ID_RANGE);
  DatabaseUtil::AddParameter(command, DbType::Int64, playerId);
  DatabaseUtil::AddParameter(command, DbType::Int64, pMinId);
  DatabaseUtil::AddParameter(command, DbType::Int64, pMaxId);
  AddGroup(command, pGroup);
  // Rows are gathered here first, so a failure halfway leaves the caller's list untouched. On
  // success they are appended after what it already holds.
  std::vector<std::shared_ptr<FeedEvent>> read;
  try {
    DatabaseUtil::ExecuteQuery(
        databasePath, command,
        [&](SqliteDataReader& pReader) {
          while (pReader.Read()) {
            auto event = ReadRow(pReader.GetBytes(0));
            // Skipping the row would hand back a list with a silent hole, so an undecodable event
            // is raised as an error.
            if (!event) throw std::runtime_error("a stored event cannot be decoded");
            read.push_back(std::move(event));
          }
        },
        true);
  } catch (const std::exception& e) {
    Debug::LogWarning(LOG_FILTER, fmt::format("Reading events {} to {} of {} failed: {}", pMinId, pMaxId,
                                              pGroup.ToString(), e.what()));
    return false;
  }
  pEventCollection.insert(pEventCollection.end(), read.begin(), read.end());
  return true;
}

bool FeedEventStorage::StoreEvent(const FeedEvent& pEvent) {
  try {
    std::lock_guard<std::mutex> guard(serializer.Lock());
    int64_t position = 0, length = 0;
    if (!serializer.SerializeInBuffer(pEvent, position, length)) {
      Debug::LogWarning(LOG_FILTER, fmt::format("Event {} does not fit the store's buffer; not stored.", pEvent.Id));
      return false;
    }
    SqliteBytes bytes(serializer.Buffer() + position, serializer.Buffer() + position + length);
    SqliteConnection connection(databasePath);
    DatabaseUtil::ExecuteNonQuery(connection, SqliteCommand("BEGIN"), true);
    // Insert and prune stand or fall together: if Prune throws, the rollback covers the new event
    // too. The exception is rethrown so that the outer handler logs it and returns false.
    try {
      DatabaseUtil::ExecuteNonQuery(connection, InsertCommand(playerId, pEvent, std::move(bytes)), true);
      Prune(connection, static_cast<int32_t>(pEvent.Group.Category));
      DatabaseUtil::ExecuteNonQuery(connection, SqliteCommand("COMMIT"), true);
    } catch (const std::exception&) {
      DatabaseUtil::ExecuteNonQuery(connection, SqliteCommand("ROLLBACK"), false);
      throw;
    }
    return true;
  } catch (const std::exception& e) {
    Debug::LogWarning(LOG_FILTER, fmt::format("Storing event {} failed: {}", pEvent.Id, e.what()));
    return false;
  }
}

// Stores events in list order and stops at the first that fails. If the second of three is too
// large, the first is still committed, the third is not tried and the result is false, so false
// does not mean that nothing was stored. Null entries are skipped without counting as a failure.
bool FeedEventStorage::StoreEvents(const std::vector<std::shared_ptr<FeedEvent>>& pEventList) {
  try {
    SqliteConnection connection(databasePath);
    // One transaction for the batch (one commit, not one per event); what went in before a
    // failing event is committed all the same, as the batch promises.
    DatabaseUtil::ExecuteNonQuery(connection, SqliteCommand("BEGIN"), true);
    bool stored = true;
    std::vector<int32_t> categories;
    try {
      std::lock_guard<std::mutex> guard(serializer.Lock());
      for (const auto& event : pEventList) {
        if (!event) continue;
        const auto category = static_cast<int32_t>(event->Group.Category);
        // Noted once per group category, so each is pruned a single time after the loop however
        // many events it received.
        if (std::find(categories.begin(), categories.end(), category) == categories.end()) categories.push_back(category);
        int64_t position = 0, length = 0;
        if (!serializer.SerializeInBuffer(*event, position, length)) {
          Debug::LogWarning(LOG_FILTER,
                            fmt::format("Event {} does not fit the store's buffer; the batch stops.", event->Id));
          stored = false;
          break;
        }
        SqliteBytes bytes(serializer.Buffer() + position, serializer.Buffer() + position + length);
        DatabaseUtil::ExecuteNonQuery(connection, InsertCommand(playerId, *event, std::move(bytes)), true);
      }
    } catch (const std::exception& e) {
      Debug::LogWarning(LOG_FILTER, fmt::format("Storing a batch of {} events failed: {}", pEventList.size(), e.what()));
      stored = false;
    }
    // A failed prune is only logged here: the categories after it stay unpruned and the events
    // still go on to the commit, whereas StoreEvent gives up its event.
    try {
      for (int32_t category : categories) Prune(connection, category);
    } catch (const std::exception& e) {
      Debug::LogWarning(LOG_FILTER, fmt::format("Dropping the oldest feed events failed: {}", e.what()));
    }
    try {
      DatabaseUtil::ExecuteNonQuery(connection, SqliteCommand("COMMIT"), true);
    } catch (const std::exception& e) {
      Debug::LogWarning(LOG_FILTER, fmt::format("Committing a batch of {} events failed: {}", pEventList.size(), e.what()));
      DatabaseUtil::ExecuteNonQuery(connection, SqliteCommand("ROLLBACK"), false);
      return false;
    }
    return stored;
  } catch (const std::exception& e) {
    Debug::LogWarning(LOG_FILTER, fmt::format("Storing a batch of {} events failed: {}", pEventList.size(), e.what()));
    return false;
  }
}

// Limits one group category to maxEventsPerCategory, with 0 meaning no limit. It runs on the
// caller's connection so that the delete belongs to the open transaction, and it lets exceptions
// through because the two store methods treat them differently.
void FeedEventStorage::Prune(SqliteConnection& pConnection, int32_t pCategory) {
  if (maxEventsPerCategory == 0) return;
  SqliteCommand command(DELETE_OLDEST_OF_CATEGORY);
  for (int i = 0; i < 2; ++i) {
    DatabaseUtil::AddParameter(command, DbType::Int64, playerId);
    DatabaseUtil::AddParameter(command, DbType::Int32, pCategory);
  }
  DatabaseUtil::AddParameter(command, DbType::Int32, maxEventsPerCategory);
  DatabaseUtil::ExecuteNonQuery(pConnection, command, true);
}

// Runs the statements that answer with one number, binding player, pBefore, group and then the
// offset if given. The result is the number read, -1 when there is no row or no database yet, or
// ERROR_EVENT_ID when the query throws.
int64_t FeedEventStorage::SingleId(const std::string& pStatement, const std::vector<int64_t>& pBefore,
                                   const FeedGroup& pGroup, std::optional<int32_t> pOffset) {
  SqliteCommand command(pStatement);
  DatabaseUtil::AddParameter(command, DbType::Int64, playerId);
  for (int64_t value : pBefore) DatabaseUtil::AddParameter(command, DbType::Int64, value);
  AddGroup(command, pGroup);
  if (pOffset) DatabaseUtil::AddParameter(command, DbType::Int32, *pOffset);
  int64_t result = -1;
  // Before the feed manager has made the database nothing is stored; opening it here would leave
  // an empty file behind, which is not a made database.
  std::error_code missing;
  // The overloads taking an error_code do not throw on a file system error, which matters because
  // this test stands outside the try block.
  if (!std::filesystem::exists(databasePath, missing) || std::filesystem::file_size(databasePath, missing) == 0) {
    return result;
  }
  try {
    DatabaseUtil::ExecuteQuery(
        databasePath, command,
        [&](SqliteDataReader& pReader) {
          if (pReader.Read()) result = pReader.GetInt64(0);
        },
        true);
  } catch (const std::exception& e) {
    Debug::LogWarning(LOG_FILTER, fmt::format("An id question on {} failed: {}", pGroup.ToString(), e.what()));
    return FeedEvent::ERROR_EVENT_ID;
  }
  return result;
}

int64_t FeedEventStorage::GetMaxFeedId(const FeedGroup& pGroup) {
  return SingleId(RETRIEVE_MAX_EVENT_ID, {}, pGroup, std::nullopt);
}

int64_t FeedEventStorage::GetRecordedFeedId(int64_t pFeedIndex, int32_t pOffset, const FeedGroup& pGroup) {
  return SingleId(RETRIEVE_SMALLER_EVENT_WITH_OFFSET, {pFeedIndex}, pGroup, pOffset);
}

int64_t FeedEventStorage::GetGreaterRecordedFeedId(int64_t pFeedIndex, int32_t pOffset, const FeedGroup& pGroup) {
  return SingleId(RETRIEVE_GREATER_EVENT_WITH_OFFSET, {pFeedIndex}, pGroup, pOffset);
}

int32_t FeedEventStorage::GetEventCount(const FeedGroup& pGroup) {
  const int64_t count = SingleId(RETRIEVE_EVENT_COUNT, {}, pGroup, std::nullopt);
  // The error id is folded into -1, which SingleId also gives for a database not yet made. Callers
  // must read -1 as unknown, not as an empty group.
  return count == FeedEvent::ERROR_EVENT_ID ? -1 : static_cast<int32_t>(count);
}

bool FeedEventStorage::RepairFeedHead(int64_t pFeedId, const FeedGroup& pGroupData) {
  SqliteCommand command(DELETE_GREATER_EVENT);
  DatabaseUtil::AddParameter(command, DbType::Int64, playerId);
  DatabaseUtil::AddParameter(command, DbType::Int64, pFeedId);
  AddGroup(command, pGroupData);
  return DatabaseUtil::ExecuteNonQuery(databasePath, command, false) >= 0;
}

// --- ranges --------------------------------------------------------------------------------

std::optional<std::vector<FeedRange>> FeedEventRangeStorage::SelectRanges(const FeedGroup& pGroup, int64_t pStart,
                                                                         int64_t pEnd) {
  SqliteCommand command(SELECT_RANGES);
  DatabaseUtil::AddParameter(command, DbType::Int64, playerId);
  AddGroup(command, pGroup);
  for (int64_t value : {pStart, pStart, pEnd, pEnd}) DatabaseUtil::AddParameter(command, DbType::Int64, value);
  std::vector<FeedRange> ranges;
  try {
    DatabaseUtil::ExecuteQuery(
        databaseFilePath, command,
        [&](SqliteDataReader& pReader) {
          while (pReader.Read()) ranges.emplace_back(pReader.GetInt64(0), pReader.GetInt64(1));
        },
        true);
  } catch (const std::exception& e) {
    Debug::LogWarning(LOG_FILTER, fmt::format("Reading the ranges of {} failed: {}", pGroup.ToString(), e.what()));
    // Keeps a failed read apart from an empty list, so that MergeWithPreviousRange does not insert
    // a range without knowing what is there.
    return std::nullopt;
  }
  return ranges;
}

void FeedEventRangeStorage::GetEmptyRanges(const FeedGroup& pGroup, int64_t pStart, int64_t pEnd,
                                           std::vector<FeedRange>& pEmptyRangesOutput) {
  // The cursor climbs from pStart and each stretch that no range covers is appended. For 1 to 100
  // with ranges 10 to 20 and 50 to 60 it moves from 1 to 21 to 61 and adds 1 to 9, 21 to 49 and 61
  // to 100. This relies on ranges arriving in ascending order without overlap. A failed read
  // counts as no ranges, so the whole span is then reported empty.
  const auto ranges = SelectRanges(pGroup, pStart, pEnd).value_or(std::vector<FeedRange>{});
  // Kept in 128 bits so that an end at the 64-bit maximum does not overflow the cursor.
  __int128 cursor = pStart;
  for (const auto& range : ranges) {
    if (!(range.Start <= cursor && cursor <= range.End)) {
      pEmptyRangesOutput.emplace_back(static_cast<int64_t>(cursor), range.Start - 1);
    }
    cursor = static_cast<__int128>(range.End) + 1;
  }
  if (cursor <= pEnd) pEmptyRangesOutput.emplace_back(static_cast<int64_t>(cursor), pEnd);
}

// Finds the gap nearest pEnd by walking down. For 1 to 100 with ranges 10 to 20 and 90 to 100, top
// drops from 100 to 89, which the lower range does not hold, so the result is 21 to 89. True with
// an invalid range means there is no gap; false means the ranges could not be read.
bool FeedEventRangeStorage::GetFirstEmptyRange(const FeedGroup& pGroup, int64_t pStart, int64_t pEnd,
                                               FeedRange& pResult) {
  pResult = FeedRange::Invalid();
  auto ranges = SelectRanges(pGroup, pStart, pEnd);
  if (!ranges) return false;
  __int128 top = pEnd;
  std::stable_sort(ranges->begin(), ranges->end(), [](const FeedRange& a, const FeedRange& b) { return a.Start > b.Start; });
  for (const auto& range : *ranges) {
    if (range.Start <= top && top <= range.End) {
      top = static_cast<__int128>(range.Start) - 1;
    } else {
      pResult = FeedRange(range.End + 1, static_cast<int64_t>(top));
      return true;
    }
  }
  if (top >= pStart) pResult = FeedRange(pStart, static_cast<int64_t>(top));
  return true;
}

bool FeedEventRangeStorage::InsertRange(const FeedGroup& pGroup, int64_t pStart, int64_t pEnd) {
  // Both ends belong to a range, so equal bounds are valid and describe a single id.
  if (pEnd < pStart) return false;
  SqliteCommand command(INSERT_RANGE);
  DatabaseUtil::AddParameter(command, DbType::Int64, playerId);
  DatabaseUtil::AddParameter(command, DbType::Int64, pStart);
  DatabaseUtil::AddParameter(command, DbType::Int64, pEnd);
  AddGroup(command, pGroup);
  return DatabaseUtil::ExecuteNonQuery(databaseFilePath, command, false) >= 0;
}

bool FeedEventRangeStorage::UpdateRange(const FeedGroup& pGroup, int64_t pPreviousStart, int64_t pPreviousEnd,
                                        int64_t pNewStart, int64_t pNewEnd) {
  if (pNewEnd < pNewStart) return false;
  // The new bounds are bound first and the previous ones last, where they pick the row to change.
  // A result of 0 passes as success, so true does not prove that a row matched.
  SqliteCommand command(UPDATE_RANGE);
  DatabaseUtil::AddParameter(command, DbType::Int64, pNewStart);
  DatabaseUtil::AddParameter(command, DbType::Int64, pNewEnd);
  DatabaseUtil::AddParameter(command, DbType::Int64, playerId);
  AddGroup(command, pGroup);
  DatabaseUtil::AddParameter(command, DbType::Int64, pPreviousStart);
  DatabaseUtil::AddParameter(command, DbType::Int64, pPreviousEnd);
  return DatabaseUtil::ExecuteNonQuery(databaseFilePath, command, false) >= 0;
}

// Widens a range that the new one partly overlaps, or inserts the new one when no target is found.
// With 1 to 10 as the target, adding 8 to 15 gives 1 to 15. Adding 11 to 15 instead finds neither
// end inside it and inserts a second range; GetEmptyRanges sees no gap between the two.
bool FeedEventRangeStorage::MergeWithPreviousRange(const FeedGroup& pGroup, int64_t pStart, int64_t pEnd) {
  auto ranges = SelectRanges(pGroup, pStart, pEnd);
  if (!ranges) return false;
  FeedRange target = FeedRange::Invalid();
  bool found = false;
  for (const auto& range : *ranges) {
    const bool holdsStart = range.IsInside(pStart);
    const bool holdsEnd = range.IsInside(pEnd);
    // An existing range that covers the new one leaves nothing to write. To the caller this false
    // looks the same as a failed read or write.
    if (holdsStart && holdsEnd) return false;
    if (holdsStart && range.End < pEnd) {
      if (range.Start < target.Start) {
        target = range;
        found = true;
      }
    } else if (holdsEnd && range.Start > pStart && range.End > target.End) {
      target = range;
      found = true;
    }
  }
  if (!found) return InsertRange(pGroup, pStart, pEnd);
  return UpdateRange(pGroup, target.Start, target.End, std::min(pStart, target.Start), std::max(pEnd, target.End));
}

bool FeedEventRangeStorage::RangeExists(const FeedGroup& pGroup, int64_t pStart, int64_t pEnd) {
  SqliteCommand command(SELECT_RANGE);
  DatabaseUtil::AddParameter(command, DbType::Int64, playerId);
  AddGroup(command, pGroup);
  DatabaseUtil::AddParameter(command, DbType::Int64, pStart);
  DatabaseUtil::AddParameter(command, DbType::Int64, pEnd);
  bool exists = false;
  DatabaseUtil::ExecuteQuery(
      databaseFilePath, command, [&](SqliteDataReader& pReader) { exists = pReader.Read(); }, false);
  return exists;
}

FeedRange FeedEventRangeStorage::GetPreviousRange(const FeedGroup& pGroup, int64_t pIndex) {
  SqliteCommand command(SELECT_PREVIOUS_RANGE);
  DatabaseUtil::AddParameter(command, DbType::Int64, playerId);
  AddGroup(command, pGroup);
  DatabaseUtil::AddParameter(command, DbType::Int64, pIndex);
  FeedRange range = FeedRange::Invalid();
  try {
    DatabaseUtil::ExecuteQuery(
        databaseFilePath, command,
        [&](SqliteDataReader& pReader) {
          if (pReader.Read()) range = FeedRange(pReader.GetInt64(0), pReader.GetInt64(1));
        },
        true);
  } catch (const std::exception&) {
    // A failed query looks the same to the caller as no such range, and nothing is logged here.
    return FeedRange::Invalid();
  }
  return range;
}

bool FeedEventRangeStorage::RepairFeedHead(int64_t pFeedId, const FeedGroup& pGroupData) {
  SqliteCommand command(DELETE_RANGES_GREATER);
  DatabaseUtil::AddParameter(command, DbType::Int64, playerId);
  AddGroup(command, pGroupData);
  DatabaseUtil::AddParameter(command, DbType::Int64, pFeedId);
  bool ok = DatabaseUtil::ExecuteNonQuery(databaseFilePath, command, false) >= 0;
  auto ranges = SelectRanges(pGroupData, 0, pFeedId);
  if (!ranges) return false;
  // After the delete, ranges that still reach past the head are trimmed to it: with head 50, a
  // range 40 to 60 becomes 40 to 50.
  for (const auto& range : *ranges) {
    // UpdateRange stands before && ok so that it runs even after an earlier failure; the other way
    // round, one failure would leave the remaining ranges untrimmed.
    if (range.End > pFeedId) ok = UpdateRange(pGroupData, range.Start, range.End, range.Start, pFeedId) && ok;
  }
  return ok;
}

}  // namespace vyk::quillon::feed
