// The SQLite helpers and the expiring cache on real database files in a temporary folder.
// Statements and file times are checked against values written out here by hand (the SQL
// texts as the cache must issue them, file times computed independently with python's datetime).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>

#include "app/runtime/TaskRunner.h"
#include "player/AsyncDatabaseCache.h"
#include "player/DatabaseUtil.h"
#include "tests/app/FakeMainLoop.h"
#include "tests/player/PlayerTestSupport.h"

namespace vyk::quillon::playertest {
namespace {

using Clock = std::chrono::system_clock;

// 2026-01-01 00:00:00 UTC as a Windows file time (python: (t - 1601-01-01) in 100 ns ticks).
constexpr int64_t kNewYearFileTime = 134116992000000000;
// The same instant as kNewYearFileTime, counted in seconds from 1970. The two epochs lie
// 11644473600 s apart, so (1767225600 + 11644473600) * 10000000 = 134116992000000000. Change one
// constant and the other must follow, since the tests set the clock with this one and compare
// stored rows with the other.
const Clock::time_point kNewYear = Clock::time_point(std::chrono::seconds(1767225600));

// The value stored in the caches here. The defaulted comparison lets a test check a whole value
// that came back, and a plain Report{} (empty name, count 0) serves as a fallback that differs
// from the values written.
struct Report {
  std::string name;
  int32_t count = 0;
  bool operator==(const Report&) const = default;
};
// The names are given in capitals, yet the stored text has "name" and "count" (see the
// PutWritesIndentedJson test), so the context settles the case of the first letter.
void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const Report& pValue) {
  pContext.WriteMember(pOut, "Name", pValue.name);
  pContext.WriteMember(pOut, "Count", pValue.count);
}
// Must use the same member names as WriteJson, or a value that was stored would not come back
// equal.
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, Report& pValue) {
  pContext.ReadMember(pIn, "Name", pValue.name);
  pContext.ReadMember(pIn, "Count", pValue.count);
}

// Rows read straight through the C API, independent of the code under test.
struct RawRow {
  // The fields stand in the order of the SELECT in ReadRows, which fills the struct by position.
  std::string key;
  std::string data;
  int64_t expire = 0;
  int64_t update = 0;
};
// Opens the file read-only, so a wrong path fails instead of creating an empty database. The
// checks are EXPECT and not ASSERT because ASSERT returns without a value, which a function that
// returns rows cannot do.
std::vector<RawRow> ReadRows(const std::string& pPath) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(pPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  // Sorting by update time puts the oldest row first and the newest last, which the limit test
  // relies on. Rows written at the same instant are sorted by key as text, so "k10" would come
  // before "k2".
  EXPECT_EQ(sqlite3_prepare_v2(db,
                               "SELECT `Key`, `Data`, `ExpireTimestamp`, `UpdateTimestamp` FROM `AsyncDatabaseCache` "
                               "ORDER BY `UpdateTimestamp`, `Key`",
                               -1, &statement, nullptr),
            SQLITE_OK);
  std::vector<RawRow> rows;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    // The text pointers belong to the statement and hold only until the next step, so they are
    // copied into strings at once. They are not null here, because the table declares both columns
    // NOT NULL.
    rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)), sqlite3_column_int64(statement, 2),
                    sqlite3_column_int64(statement, 3)});
  }
  // The statement goes first: sqlite3_close refuses to close a connection that still has an
  // unfinalized statement.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}
// Returns the CREATE TABLE text that SQLite keeps in its schema table, or an empty string if the
// table does not exist. SQLite stores the text without the closing semicolon, so the expected
// strings lack the one that CREATE_TABLE has.
std::string MasterSql(const std::string& pPath) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(pPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'AsyncDatabaseCache'", -1,
                     &statement, nullptr);
  std::string sql;
  if (sqlite3_step(statement) == SQLITE_ROW) sql = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return sql;
}

// GoogleTest builds a new fixture for each test, so folder, runner and clock start afresh. The
// caches read the time through a lambda that calls Now, which lets a test move time with SetNow
// and then look at what expired. Work is handed to the runner and comes back as tasks; Get and
// Wait block the test until a task is done, so the steps of a test happen in the order written.
class DatabaseCacheTest : public ::testing::Test {
 protected:
  // Blocks until the value is there. A failed task throws its exception from Result, which is how
  // the missing-table test sees SqliteException through this helper.
  template <class T>
  static T Get(const std::shared_ptr<library::ITask<T>>& pTask) {
    return pTask->Result();
  }
  // Waiting alone does not report a failure: the task's Wait returns normally and the error stays
  // in Exception. Without the rethrow, a Put that failed would go unnoticed until some later check
  // gave a puzzling result.
  static void Wait(const std::shared_ptr<library::ITask<void>>& pTask) {
    pTask->Wait();
    if (pTask->Exception()) std::rethrow_exception(pTask->Exception());
  }
  Clock::time_point Now() {
    // The lambda given to a cache may run on the runner's thread while the test sets the time, so
    // both accessors take the lock.
    std::lock_guard guard(clockLock);
    return now;
  }
  void SetNow(Clock::time_point pNow) {
    std::lock_guard guard(clockLock);
    now = pNow;
  }
  // The file name is fixed, so a second cache made in the same test opens the same database. The
  // clock lambda captures the fixture, so the cache must not outlive it.
  auto MakeStringCache(int32_t pMax = 100) {
    return std::make_unique<AsyncStringKeyedDatabaseCache<Report>>(folder.File("battle_reports.db"), runner, pMax,
                                                                   [this] { return Now(); });
  }

  // Declared first and so destroyed last: the folder outlives the fixture's own hold on the runner
  // and the loop.
  TempFolder folder;
  std::shared_ptr<library::testing::FakeMainLoop> loop = std::make_shared<library::testing::FakeMainLoop>();
  // Built from the loop, so it has to be declared after it.
  std::shared_ptr<library::TaskRunner> runner = std::make_shared<library::TaskRunner>(loop, 1);
  std::mutex clockLock;
  Clock::time_point now = kNewYear;
};

TEST_F(DatabaseCacheTest, StatementsAreTheSevenTextsAndTheTableIsMadeFromTheFirst) {
  using C = AsyncDatabaseCache<std::string, Report>;
  // The {0} is the place of the key column's type. The checks below show it filled in as TEXT for
  // string keys and INT for long keys.
  EXPECT_STREQ(C::CREATE_TABLE,
               "CREATE TABLE `AsyncDatabaseCache`(`Key` {0} NOT NULL, `Data` TEXT NOT NULL, `ExpireTimestamp` INT NOT "
               "NULL, `UpdateTimestamp` INT NOT NULL, PRIMARY KEY(`Key`));");
  EXPECT_STREQ(C::INSERT,
               "INSERT OR REPLACE INTO `AsyncDatabaseCache`(`Key`, `Data`, `ExpireTimestamp`, `UpdateTimestamp`) VALUES "
               "(?, ?, ?, ?);");
  // The comparison here is strict, and so is the opposite one in DELETE_EXPIRED. A row that
  // expires exactly now therefore matches neither statement.
  EXPECT_STREQ(C::RETRIEVE, "SELECT `Data` FROM `AsyncDatabaseCache` where `Key` = ? AND `ExpireTimestamp` > ?");
  EXPECT_STREQ(C::COUNT_ALL, "SELECT COUNT(*) FROM `AsyncDatabaseCache`");
  EXPECT_STREQ(C::DELETE_EXPIRED, "DELETE FROM `AsyncDatabaseCache` where `ExpireTimestamp` < ?");
  EXPECT_STREQ(C::DELETE_OLD, "DELETE FROM `AsyncDatabaseCache` where `UpdateTimestamp` < ?");
  // In SQLite "LIMIT a,1" skips a rows and returns one. With the newest rows first, a limit of 100
  // needs the update time of the 100th row, that is a skip of 99. DELETE_OLD then removes what is
  // strictly older, which leaves 100 rows if the times differ.
  EXPECT_STREQ(C::SELECT_N_OLD_TIMESTAMP,
               "SELECT `UpdateTimestamp` FROM `AsyncDatabaseCache` ORDER BY `UpdateTimestamp` DESC LIMIT ?,1");

  auto strings = MakeStringCache();
  EXPECT_EQ(MasterSql(folder.File("battle_reports.db")),
            "CREATE TABLE `AsyncDatabaseCache`(`Key` TEXT NOT NULL, `Data` TEXT NOT NULL, `ExpireTimestamp` INT NOT "
            "NULL, `UpdateTimestamp` INT NOT NULL, PRIMARY KEY(`Key`))");
  AsyncLongKeyedDatabaseCache<Report> longs(folder.File("long.db"), runner, 10, [this] { return Now(); });
  EXPECT_EQ(MasterSql(folder.File("long.db")),
            "CREATE TABLE `AsyncDatabaseCache`(`Key` INT NOT NULL, `Data` TEXT NOT NULL, `ExpireTimestamp` INT NOT "
            "NULL, `UpdateTimestamp` INT NOT NULL, PRIMARY KEY(`Key`))");
}

TEST_F(DatabaseCacheTest, PutWritesIndentedJsonAndFileTimesThatTheCApiReadsBack) {
  auto cache = MakeStringCache();
  // Durations are days and may be fractions. One day is 864000000000 ticks, so 2.0 adds
  // 1728000000000 and 0.5 adds 432000000000 to the time of the write.
  Wait(cache->Put("r1", Report{"raid", 3}, 2.0));
  Wait(cache->Put("forever", Report{"keep", 1}));
  Wait(cache->Put("half", Report{"half", 2}, 0.5));
  const auto rows = ReadRows(cache->DatabasePath());
  ASSERT_EQ(rows.size(), 3u);
  std::map<std::string, RawRow> byKey;
  // The three rows share one update time, so ReadRows returns them by key (forever, half, r1) and
  // not in the order written. Looking them up by key keeps the checks free of that order.
  for (const auto& row : rows) byKey[row.key] = row;
  EXPECT_EQ(byKey["r1"].data, "{\n  \"name\": \"raid\",\n  \"count\": 3\n}");
  EXPECT_EQ(byKey["r1"].update, kNewYearFileTime);
  EXPECT_EQ(byKey["r1"].expire, 134118720000000000);  // + 2 days
  EXPECT_EQ(byKey["half"].expire, 134117424000000000);  // + 12 hours
  // A Put without a duration stores this fixed value instead of a sum. The 50 years of 365 days
  // added below bring the clock only to 149884992000000000, still far less.
  EXPECT_EQ(byKey["forever"].expire, 2650467743999999999);
  // Years later the value without a duration is still there, and Update keeps it.
  SetNow(kNewYear + std::chrono::hours(24 * 365 * 50));
  Wait(cache->Update());
  EXPECT_EQ(Get(cache->TryGet("forever", Report{})), (Report{"keep", 1}));
  // Update removed "r1" and "half", whose expiry had passed. The limit of 100 plays no part with
  // three rows.
  EXPECT_EQ(Get(cache->CachedDataCount()), 1);
}

TEST_F(DatabaseCacheTest, AnExpiryPastTheLastInstantIsNeverExpires) {
  // 1e9 days are 8.64e20 ticks, while an int64_t ends near 9.22e18. The range has to be checked
  // before the result becomes an integer, because converting a double that does not fit is
  // undefined behaviour. The largest double goes further and overflows to infinity when multiplied
  // by the ticks of a day.
  EXPECT_EQ(FileTime::AddDays(kNewYearFileTime, 1e9), FileTime::NEVER_EXPIRES);
  EXPECT_EQ(FileTime::AddDays(kNewYearFileTime, std::numeric_limits<double>::max()), FileTime::NEVER_EXPIRES);
  EXPECT_EQ(FileTime::FromUtc(kNewYear), kNewYearFileTime);
}

// The expiry is 134116992000000000 + 864000000000 = 134117856000000000, and the clock is set to
// exactly that. "Expiry > now" is false, so the row is not returned; "expiry < now" is false too,
// so Update leaves it in the table.
TEST_F(DatabaseCacheTest, ExpiryEqualToNowIsNeitherReturnedNorDeleted) {
  auto cache = MakeStringCache();
  Wait(cache->Put("a", Report{"a", 1}, 1.0));
  SetNow(kNewYear + std::chrono::hours(24));  // exactly the expiry
  EXPECT_FALSE(Get(cache->Contains("a")));
  const Report fallback{"default", -1};
  EXPECT_EQ(Get(cache->TryGet("a", fallback)), fallback);
  Wait(cache->Update());
  EXPECT_EQ(Get(cache->CachedDataCount()), 1);  // not before now: it stays
  // One microsecond is 10 ticks, enough to make the expiry smaller than now, so the next Update
  // deletes the row.
  SetNow(kNewYear + std::chrono::hours(24) + std::chrono::microseconds(1));
  Wait(cache->Update());
  EXPECT_EQ(Get(cache->CachedDataCount()), 0);
}

// Put accepts durations that are not positive. Zero gives an expiry equal to now, which the strict
// comparison already treats as gone; -1.0 gives one day earlier, 134116992000000000 - 864000000000
// = 134116128000000000.
TEST_F(DatabaseCacheTest, ZeroAndNegativeDaysAreExpiredAtOnceButCountedUntilUpdate) {
  auto cache = MakeStringCache();
  Wait(cache->Put("zero", Report{"z", 0}, 0.0));
  Wait(cache->Put("negative", Report{"n", 0}, -1.0));
  Wait(cache->Put("live", Report{"l", 0}, 1.0));
  const auto rows = ReadRows(cache->DatabasePath());
  std::map<std::string, int64_t> expiry;
  for (const auto& row : rows) expiry[row.key] = row.expire;
  EXPECT_EQ(expiry["zero"], kNewYearFileTime);
  EXPECT_EQ(expiry["negative"], 134116128000000000);
  EXPECT_FALSE(Get(cache->Contains("zero")));
  EXPECT_FALSE(Get(cache->Contains("negative")));
  EXPECT_TRUE(Get(cache->Contains("live")));
  // The count takes in rows that are already expired, because COUNT_ALL has no condition on the
  // time.
  EXPECT_EQ(Get(cache->CachedDataCount()), 3);
  // Without this step the "zero" row would stay: its expiry equals the old time, and deletion
  // needs it to be smaller.
  SetNow(kNewYear + std::chrono::seconds(1));
  Wait(cache->Update());
  EXPECT_EQ(Get(cache->CachedDataCount()), 1);
}

TEST_F(DatabaseCacheTest, UpdateKeepsTheNewestRowsUpToTheLimit) {
  struct Case {
    int rows;
    int32_t limit;
    int kept;
  };
  // With 150 rows and a limit of 100 the threshold is the time of k50, so k50 to k149 stay. With
  // 80 rows there is no 100th row and hence no threshold, so nothing is deleted. With 5 rows and a
  // limit of 1 only k4 is left.
  for (const Case c : {Case{150, 100, 100}, Case{80, 100, 80}, Case{5, 1, 1}}) {
    SCOPED_TRACE(c.rows);
    // The cases share one file name, so each has to start without the rows the previous case kept.
    // In the first round there is no file yet, which DeleteDatabase accepts.
    DatabaseUtil::DeleteDatabase(folder.File("battle_reports.db"));
    auto cache = MakeStringCache(c.limit);
    for (int i = 0; i < c.rows; ++i) {
      // Each row gets its own second. If the clock stood still, the update times would all be
      // equal and none would be older than the threshold.
      SetNow(kNewYear + std::chrono::seconds(i));
      Wait(cache->Put("k" + std::to_string(i), Report{"r", i}));
    }
    Wait(cache->Update());
    EXPECT_EQ(Get(cache->CachedDataCount()), c.kept);
    const auto rows = ReadRows(cache->DatabasePath());
    ASSERT_EQ(rows.size(), static_cast<size_t>(c.kept));
    // The survivors are the last written.
    EXPECT_EQ(rows.front().key, "k" + std::to_string(c.rows - c.kept));
    EXPECT_EQ(rows.back().key, "k" + std::to_string(c.rows - 1));
  }
}

// With a limit of 2 the second newest update time is one second after the start, the time shared
// by a, b and c. Only rows strictly older than that are deleted, so "old" goes and three rows
// stay. The limit can thus be exceeded by rows written at the same instant.
TEST_F(DatabaseCacheTest, RowsTiedWithTheThresholdStay) {
  auto cache = MakeStringCache(2);
  Wait(cache->Put("old", Report{"o", 0}));
  SetNow(kNewYear + std::chrono::seconds(1));
  Wait(cache->Put("a", Report{"a", 0}));
  Wait(cache->Put("b", Report{"b", 0}));
  Wait(cache->Put("c", Report{"c", 0}));
  Wait(cache->Update());
  const auto rows = ReadRows(cache->DatabasePath());
  ASSERT_EQ(rows.size(), 3u);
  for (const auto& row : rows) EXPECT_NE(row.key, "old");
}

// The key is the primary key and the statement is INSERT OR REPLACE, so the second Put replaces
// the whole row, update time included: 10 s later is 10 * 10000000 ticks more.
TEST_F(DatabaseCacheTest, PutTheSameKeyTwiceLeavesOneRowWithTheSecondWrite) {
  auto cache = MakeStringCache();
  Wait(cache->Put("k", Report{"first", 1}, 1.0));
  SetNow(kNewYear + std::chrono::seconds(10));
  Wait(cache->Put("k", Report{"second", 2}, 1.0));
  const auto rows = ReadRows(cache->DatabasePath());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].update, kNewYearFileTime + 10 * 10000000LL);
  EXPECT_EQ(Get(cache->TryGet("k", Report{})), (Report{"second", 2}));
}

TEST_F(DatabaseCacheTest, LimitBelowOneFailsBeforeAnyFileIsTouched) {
  for (int32_t limit : {0, -3}) {
    try {
      MakeStringCache(limit);
      // FAIL returns from the test at once, so the other limit and the file check below would not
      // run.
      FAIL() << "no failure";
    } catch (const std::invalid_argument& error) {
      // The message is compared in full, including the rejected number, which is why this is a try
      // block and not EXPECT_THROW.
      EXPECT_EQ(std::string(error.what()),
                "Max Cache Count is expected to be greater than zero. Informed value is " + std::to_string(limit));
    }
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("battle_reports.db")));
}

TEST_F(DatabaseCacheTest, LongKeysBindAsIntegersAndAMissingKeyGivesTheDefault) {
  AsyncLongKeyedDatabaseCache<Report> cache(folder.File("long.db"), runner, AsyncDatabaseCache<int64_t, Report>::NO_LIMIT,
                                            [this] { return Now(); });
  // This key is 2^53 + 1, the first whole number a double cannot hold. Passed through a double it
  // would become 9007199254740992, the neighbour that is looked up below and must not be found.
  Wait(cache.Put(9007199254740993, Report{"big", 1}));
  EXPECT_EQ(Get(cache.TryGet(9007199254740993, Report{})), (Report{"big", 1}));
  const Report fallback{"fallback", 7};
  EXPECT_EQ(Get(cache.TryGet(9007199254740992, fallback)), fallback);
  Wait(cache.Update());  // no limit: only the expired rows could go
  EXPECT_EQ(Get(cache.CachedDataCount()), 1);
  sqlite3* db = nullptr;
  sqlite3_open(cache.DatabasePath().c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  // typeof reports how SQLite really stored the key, whatever type the column declares. The second
  // column then checks the value down to its last digit.
  sqlite3_prepare_v2(db, "SELECT typeof(`Key`), `Key` FROM `AsyncDatabaseCache`", -1, &statement, nullptr);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "integer");
  EXPECT_EQ(sqlite3_column_int64(statement, 1), 9007199254740993);
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

TEST_F(DatabaseCacheTest, ATableMissingFromAnExistingFileFailsTheTasksAndTheCacheStaysUsable) {
  { std::ofstream(folder.File("battle_reports.db")); }  // an empty file: construction does not check it
  // SQLite takes an empty file as a valid database without tables, so opening works and the
  // statements are what fails.
  auto cache = MakeStringCache();
  // The error arrives in the task and is not thrown by the call itself. The TryGet and the count
  // that follow show that an earlier failure does not block later work, and that a database error
  // is not turned into the fallback value.
  auto put = cache->Put("k", Report{"x", 1});
  put->Wait();
  EXPECT_TRUE(put->Exception());
  auto get = cache->TryGet("k", Report{});
  get->Wait();
  EXPECT_TRUE(get->Exception());
  EXPECT_THROW(Get(cache->CachedDataCount()), SqliteException);
}

TEST_F(DatabaseCacheTest, AnUnreadableValueFailsTryGet) {
  auto cache = MakeStringCache();
  // Uses the cache's own INSERT text to plant a row with broken JSON. The parameters must follow
  // its columns: key, data, expiry, update time. The expiry keeps the row live, so that TryGet
  // gets as far as reading the text.
  SqliteCommand corrupt(AsyncDatabaseCache<std::string, Report>::INSERT);
  DatabaseUtil::AddParameter(corrupt, DbType::String, std::string("k"));
  DatabaseUtil::AddParameter(corrupt, DbType::String, std::string("{not json"));
  DatabaseUtil::AddParameter(corrupt, DbType::Int64, FileTime::NEVER_EXPIRES);
  DatabaseUtil::AddParameter(corrupt, DbType::Int64, kNewYearFileTime);
  ASSERT_EQ(DatabaseUtil::ExecuteNonQuery(cache->DatabasePath(), corrupt, true), 1);
  auto get = cache->TryGet("k", Report{});
  get->Wait();
  EXPECT_TRUE(get->Exception());
  // Contains succeeds for the same row because it does not parse the stored value.
  EXPECT_TRUE(Get(cache->Contains("k")));
}

// --- DatabaseUtil ---

TEST_F(DatabaseCacheTest, CreateDatabaseRunsNothingOnAnExistingFile) {
  const std::string path = folder.File("feed_event_db.dat");
  { std::ofstream(path) << ""; }
  // False means that the file was already there, even though it is empty. The size of 0 confirms
  // that the CREATE TABLE was not run, as it would have written to the file.
  EXPECT_FALSE(DatabaseUtil::CreateDatabase(path, std::vector<std::string>{"CREATE TABLE t(x INT);"}));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(DatabaseCacheTest, AFailedCreationLeavesNoFileSoASecondOneCanSucceed) {
  const std::string path = folder.File("feed_event_db.dat");
  // The first statement is valid and the second is not, so the failure comes after creation has
  // begun.
  EXPECT_THROW(DatabaseUtil::CreateDatabase(path, std::vector<std::string>{"CREATE TABLE t(x INT);", "NOT SQL"}),
               SqliteException);
  EXPECT_FALSE(DatabaseUtil::DatabaseExists(path));
  // Counts the entries of the whole folder, so a journal or temporary file left behind would be
  // noticed as well as the database itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), std::filesystem::directory_iterator()), 0);
  EXPECT_TRUE(DatabaseUtil::CreateDatabase(path, std::vector<std::string>{"CREATE TABLE t(x INT);"}));
  EXPECT_EQ(DatabaseUtil::ExecuteNonQuery(path, SqliteCommand("INSERT INTO t VALUES (1);"), true), 1);
}

TEST_F(DatabaseCacheTest, StatementFailuresAreSwallowedOrPassedOnAsAsked) {
  const std::string path = folder.File("db.dat");
  ASSERT_TRUE(DatabaseUtil::CreateDatabase(path, std::vector<std::string>{"CREATE TABLE t(x INT, y TEXT);"}));
  // With the last argument false a failure is reported as -1, which cannot be mistaken for a
  // number of changed rows. With true the exception reaches the caller.
  EXPECT_EQ(DatabaseUtil::ExecuteNonQuery(path, SqliteCommand("INSERT INTO missing VALUES (1);"), false), -1);
  EXPECT_THROW(DatabaseUtil::ExecuteNonQuery(path, SqliteCommand("INSERT INTO missing VALUES (1);"), true),
               SqliteException);
  bool called = false;
  DatabaseUtil::ExecuteQuery(path, SqliteCommand("SELECT * FROM missing"), [&](SqliteDataReader&) { called = true; },
                             false);
  // The statement names a table that does not exist, so there is no reader to hand to the
  // callback.
  EXPECT_FALSE(called);
  // A failure of the callback is a statement failure.
  const auto throwing = [](SqliteDataReader&) { throw std::runtime_error("callback"); };
  EXPECT_NO_THROW(DatabaseUtil::ExecuteQuery(path, SqliteCommand("SELECT * FROM t"), throwing, false));
  EXPECT_THROW(DatabaseUtil::ExecuteQuery(path, SqliteCommand("SELECT * FROM t"), throwing, true), std::runtime_error);
  // The connection was released: the file can be removed and made again.
  DatabaseUtil::DeleteDatabase(path);
  EXPECT_FALSE(DatabaseUtil::DatabaseExists(path));
  DatabaseUtil::DeleteDatabase(path);  // missing: nothing happens
}

TEST_F(DatabaseCacheTest, ParametersBindInTheOrderTheyWereAdded) {
  const std::string path = folder.File("db.dat");
  ASSERT_TRUE(DatabaseUtil::CreateDatabase(path, std::vector<std::string>{"CREATE TABLE t(a INT, b TEXT, c INT);"}));
  SqliteCommand insert("INSERT INTO t(a, b, c) VALUES (?, ?, ?);");
  // Too large for 32 bits, so a value narrowed on the way in or out would show.
  DatabaseUtil::AddParameter(insert, DbType::Int64, int64_t{5000000000});
  // CreateParameter only makes a parameter and leaves the command's list alone. If it were added,
  // the list would hold four entries for three question marks and the text would shift.
  DatabaseUtil::CreateParameter(insert, DbType::String, std::string("not bound"));
  // A bound value is data and not part of the SQL, so the quote and the semicolon come back
  // unchanged and the table is still there to be read.
  DatabaseUtil::AddParameter(insert, DbType::String, std::string("it's; DROP TABLE t;--"));
  DatabaseUtil::AddParameter(insert, DbType::Int32, int32_t{-7});
  ASSERT_EQ(insert.Parameters().size(), 3u);
  EXPECT_EQ(DatabaseUtil::ExecuteNonQuery(path, insert, true), 1);
  std::vector<std::tuple<int64_t, std::string, int32_t>> rows;
  DatabaseUtil::ExecuteQuery(
      path, SqliteCommand("SELECT a, b, c FROM t"),
      [&](SqliteDataReader& pReader) {
        while (pReader.Read()) rows.emplace_back(pReader.GetInt64(0), pReader.GetString(1), pReader.GetInt32(2));
      },
      true);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], std::make_tuple(int64_t{5000000000}, std::string("it's; DROP TABLE t;--"), int32_t{-7}));
}

TEST_F(DatabaseCacheTest, GetDatabasePathJoinsThePersistentDataFolder) {
  // A static setting that does not belong to the fixture, so it has to be given this test's folder
  // before the path is asked for.
  engine::Application::SetPersistentDataPath(folder.path.string());
  EXPECT_EQ(DatabaseUtil::GetDatabasePath("battle_reports.db"), (folder.path / "battle_reports.db").string());
  auto connection = DatabaseUtil::OpenConnection("battle_reports.db");
  EXPECT_TRUE(connection);
  // A missing parent folder gives an empty result instead of an exception, so a caller has to test
  // the connection before using it.
  EXPECT_FALSE(DatabaseUtil::OpenConnection("no/such/folder/x.db"));
}

}  // namespace
}  // namespace vyk::quillon::playertest
