#pragma once
// AsyncDatabaseCache<K,T>: values of one type under keys in one SQLite table of its own file,
// each stored as indented JSON (the default serializer) with an expiry, every operation a task
// of a task runner so the main thread never waits on the disk. Two forms fix the key type:
// AsyncLongKeyedDatabaseCache<T> ("INT" keys bound as 64-bit integers) and
// AsyncStringKeyedDatabaseCache<T> ("TEXT" keys).
//
// Times are Windows file times (100 ns ticks since 1601-01-01 UTC) from an injectable UTC
// clock, read when a statement is built inside its task. A value that never expires, and one
// whose expiry would lie past the last representable instant, gets NEVER_EXPIRES
// (2650467743999999999, 9999-12-31 23:59:59.9999999).
//
// Guarantees:
//   - TryGet and Contains see only rows whose expiry lies after now (an expiry equal to now is
//     not returned); CachedDataCount counts every row.
//   - Put replaces a row of the same key, renewing its update time.
//   - Update deletes the rows that expired before now, then, unless MaxCacheCount is
//     2147483647, every row written before the MaxCacheCount-th newest one (ties stay).
//   - A database failure or an unreadable value fails that operation's task; the cache stays
//     usable.
//   - Construction with a MaxCacheCount below 1 throws before any file is touched; a missing
//     file is created at once with CREATE_TABLE.
//
// Readers (TryGet, Contains, CachedDataCount) go to the reader runner, writers (Put, Update)
// to the writer runner; one runner may be both. The cache holds no mutable state; it must
// outlive the tasks it started.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/runtime/ITaskRunner.h"
#include "core/JsonHelpers.h"
#include "player/DatabaseUtil.h"
#include "player/IKeyedAsyncCache.h"

namespace vyk::quillon {

struct FileTime {
  static constexpr int64_t NEVER_EXPIRES = 2650467743999999999;
  // 100 ns ticks from 1601-01-01 to 1970-01-01.
  static constexpr int64_t UNIX_EPOCH_TICKS = 116444736000000000;
  static constexpr int64_t TICKS_PER_MILLISECOND = 10000;

  static int64_t FromUtc(std::chrono::system_clock::time_point pTime) {
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(pTime.time_since_epoch()).count() / 100;
    return ticks + UNIX_EPOCH_TICKS;
  }
  // pNow plus the days in whole milliseconds; NEVER_EXPIRES for the largest double and past it.
  static int64_t AddDays(int64_t pNow, double pDays) {
    if (pDays == std::numeric_limits<double>::max()) return NEVER_EXPIRES;
    const double milliseconds = std::nearbyint(pDays * 86400000.0);
    const double expiry = static_cast<double>(pNow) + milliseconds * static_cast<double>(TICKS_PER_MILLISECOND);
    if (!(expiry < static_cast<double>(NEVER_EXPIRES))) return NEVER_EXPIRES;
    if (expiry < static_cast<double>(std::numeric_limits<int64_t>::min())) return std::numeric_limits<int64_t>::min();
    return pNow + static_cast<int64_t>(milliseconds) * TICKS_PER_MILLISECOND;
  }
};

template <class K, class T>
class AsyncDatabaseCache : public IKeyedAsyncCache<K, T> {
 public:
  using UtcClock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr const char* CREATE_TABLE =
      "CREATE TABLE `AsyncDatabaseCache`(`Key` {0} NOT NULL, `Data` TEXT NOT NULL, `ExpireTimestamp` INT NOT NULL, "
      "`UpdateTimestamp` INT NOT NULL, PRIMARY KEY(`Key`));";
  static constexpr const char* INSERT =
      "INSERT OR REPLACE INTO `AsyncDatabaseCache`(`Key`, `Data`, `ExpireTimestamp`, `UpdateTimestamp`) VALUES (?, ?, ?, ?);";
  static constexpr const char* RETRIEVE = "SELECT `Data` FROM `AsyncDatabaseCache` where `Key` = ? AND `ExpireTimestamp` > ?";
  static constexpr const char* COUNT_ALL = "SELECT COUNT(*) FROM `AsyncDatabaseCache`";
  static constexpr const char* DELETE_EXPIRED = "DELETE FROM `AsyncDatabaseCache` where `ExpireTimestamp` < ?";
  static constexpr const char* DELETE_OLD = "DELETE FROM `AsyncDatabaseCache` where `UpdateTimestamp` < ?";
  static constexpr const char* SELECT_N_OLD_TIMESTAMP =
      "SELECT `UpdateTimestamp` FROM `AsyncDatabaseCache` ORDER BY `UpdateTimestamp` DESC LIMIT ?,1";
  static constexpr int32_t NO_LIMIT = std::numeric_limits<int32_t>::max();

  int32_t MaxCacheCount() const { return maxCacheCount; }
  void SetMaxCacheCount(int32_t pValue) { maxCacheCount = pValue; }
  const std::string& DatabasePath() const { return databasePath; }

  std::shared_ptr<library::ITask<T>> TryGet(const K& pKey, const T& pDefault) override {
    return readerTaskRunner->RunTask([this, pKey, pDefault]() -> T {
      SqliteCommand command(RETRIEVE);
      FillSqliteCommand(pKey, command);
      DatabaseUtil::AddParameter(command, DbType::Int64, Now());
      std::optional<std::string> text;
      DatabaseUtil::ExecuteQuery(
          databasePath, command, [&](SqliteDataReader& pReader) { if (pReader.Read()) text = pReader.GetString(0); }, true);
      return text ? DeserializeData(*text) : pDefault;
    });
  }
  std::shared_ptr<library::ITask<void>> Put(const K& pKey, const T& pData) override {
    return Put(pKey, pData, std::numeric_limits<double>::max());
  }
  std::shared_ptr<library::ITask<void>> Put(const K& pKey, const T& pData, double pDurationInDays) override {
    return writerTaskRunner->RunTask([this, pKey, pData, pDurationInDays] {
      const std::string json = SerializeData(pData);
      const int64_t now = Now();
      SqliteCommand command(INSERT);
      FillSqliteCommand(pKey, command);
      DatabaseUtil::AddParameter(command, DbType::String, json);
      DatabaseUtil::AddParameter(command, DbType::Int64, FileTime::AddDays(now, pDurationInDays));
      DatabaseUtil::AddParameter(command, DbType::Int64, now);
      DatabaseUtil::ExecuteNonQuery(databasePath, command, true);
    });
  }
  std::shared_ptr<library::ITask<bool>> Contains(const K& pKey) override {
    return readerTaskRunner->RunTask([this, pKey]() -> bool {
      SqliteCommand command(RETRIEVE);
      FillSqliteCommand(pKey, command);
      DatabaseUtil::AddParameter(command, DbType::Int64, Now());
      bool found = false;
      DatabaseUtil::ExecuteQuery(databasePath, command, [&](SqliteDataReader& pReader) { found = pReader.Read(); }, true);
      return found;
    });
  }
  std::shared_ptr<library::ITask<int32_t>> CachedDataCount() override {
    return readerTaskRunner->RunTask([this]() -> int32_t {
      int32_t count = 0;
      DatabaseUtil::ExecuteQuery(
          databasePath, SqliteCommand(COUNT_ALL),
          [&](SqliteDataReader& pReader) { if (pReader.Read()) count = pReader.GetInt32(0); }, true);
      return count;
    });
  }
  std::shared_ptr<library::ITask<void>> Update() override {
    return writerTaskRunner->RunTask([this] {
      SqliteCommand expired(DELETE_EXPIRED);
      DatabaseUtil::AddParameter(expired, DbType::Int64, Now());
      DatabaseUtil::ExecuteNonQuery(databasePath, expired, true);
      if (maxCacheCount == NO_LIMIT) return;
      int64_t threshold = 0;
      SqliteCommand select(SELECT_N_OLD_TIMESTAMP);
      DatabaseUtil::AddParameter(select, DbType::Int32, maxCacheCount - 1);
      DatabaseUtil::ExecuteQuery(
          databasePath, select, [&](SqliteDataReader& pReader) { if (pReader.Read()) threshold = pReader.GetInt64(0); }, true);
      SqliteCommand old(DELETE_OLD);
      DatabaseUtil::AddParameter(old, DbType::Int64, threshold);
      DatabaseUtil::ExecuteNonQuery(databasePath, old, true);
    });
  }

  std::string SerializeData(const T& pData) const { return library::JsonHelpers::DefaultSerializationHelper().SerializeJson(pData, true); }
  T DeserializeData(const std::string& pStringData) const {
    return library::JsonHelpers::DefaultSerializationHelper().DeserializeJson<T>(pStringData);
  }

  virtual std::string GetSqliteTypeName() const = 0;
  virtual void FillSqliteCommand(const K& pKey, SqliteCommand& pCmd) const = 0;

 protected:
  AsyncDatabaseCache(std::string pDatabasePath, std::shared_ptr<library::ITaskRunner> pReaderTaskRunner,
                     std::shared_ptr<library::ITaskRunner> pWriterTaskRunner, int32_t pMaxCache, UtcClock pClock)
      : maxCacheCount(pMaxCache),
        readerTaskRunner(std::move(pReaderTaskRunner)),
        writerTaskRunner(std::move(pWriterTaskRunner)),
        clock(pClock ? std::move(pClock) : UtcClock(&std::chrono::system_clock::now)) {
    if (maxCacheCount < 1) {
      throw std::invalid_argument("Max Cache Count is expected to be greater than zero. Informed value is " +
                                  std::to_string(maxCacheCount));
    }
    databasePath = std::move(pDatabasePath);
  }
  // The table, made once the derived form can name its key type.
  void CreateTableIfMissing() {
    if (DatabaseUtil::DatabaseExists(databasePath)) return;
    std::string create = CREATE_TABLE;
    create.replace(create.find("{0}"), 3, GetSqliteTypeName());
    DatabaseUtil::CreateDatabase(databasePath, std::vector<std::string>{create});
  }

 private:
  int64_t Now() const { return FileTime::FromUtc(clock()); }

  int32_t maxCacheCount;
  std::string databasePath;
  std::shared_ptr<library::ITaskRunner> readerTaskRunner;
  std::shared_ptr<library::ITaskRunner> writerTaskRunner;
  UtcClock clock;
};

template <class T>
class AsyncLongKeyedDatabaseCache final : public AsyncDatabaseCache<int64_t, T> {
 public:
  using Base = AsyncDatabaseCache<int64_t, T>;
  AsyncLongKeyedDatabaseCache(std::string pDatabasePath, std::shared_ptr<library::ITaskRunner> pReader,
                              std::shared_ptr<library::ITaskRunner> pWriter, int32_t pMaxCache,
                              typename Base::UtcClock pClock = {})
      : Base(std::move(pDatabasePath), std::move(pReader), std::move(pWriter), pMaxCache, std::move(pClock)) {
    this->CreateTableIfMissing();
  }
  AsyncLongKeyedDatabaseCache(std::string pDatabasePath, std::shared_ptr<library::ITaskRunner> pTaskRunner,
                              int32_t pMaxCache, typename Base::UtcClock pClock = {})
      : AsyncLongKeyedDatabaseCache(std::move(pDatabasePath), pTaskRunner, pTaskRunner, pMaxCache, std::move(pClock)) {}

  std::string GetSqliteTypeName() const override { return "INT"; }
  void FillSqliteCommand(const int64_t& pKey, SqliteCommand& pCmd) const override {
    DatabaseUtil::AddParameter(pCmd, DbType::Int64, pKey);
  }
};

template <class T>
class AsyncStringKeyedDatabaseCache final : public AsyncDatabaseCache<std::string, T> {
 public:
  using Base = AsyncDatabaseCache<std::string, T>;
  AsyncStringKeyedDatabaseCache(std::string pDatabasePath, std::shared_ptr<library::ITaskRunner> pReader,
                                std::shared_ptr<library::ITaskRunner> pWriter, int32_t pMaxCache,
                                typename Base::UtcClock pClock = {})
      : Base(std::move(pDatabasePath), std::move(pReader), std::move(pWriter), pMaxCache, std::move(pClock)) {
    this->CreateTableIfMissing();
  }
  AsyncStringKeyedDatabaseCache(std::string pDatabasePath, std::shared_ptr<library::ITaskRunner> pTaskRunner,
                                int32_t pMaxCache, typename Base::UtcClock pClock = {})
      : AsyncStringKeyedDatabaseCache(std::move(pDatabasePath), pTaskRunner, pTaskRunner, pMaxCache, std::move(pClock)) {}

  std::string GetSqliteTypeName() const override { return "TEXT"; }
  void FillSqliteCommand(const std::string& pKey, SqliteCommand& pCmd) const override {
    DatabaseUtil::AddParameter(pCmd, DbType::String, pKey);
  }
};

}  // namespace vyk::quillon
