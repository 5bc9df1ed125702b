#pragma once
// DatabaseUtil: the one way the client makes and uses its local SQLite databases. It holds no
// state and no connection between calls, so any thread may call it.
//
//   GetDatabasePath(name)     the persistent data folder joined with the file name.
//   CreateDatabase(path, sql) makes the database with its initialisation statements; false
//                             (nothing run) when a file is there already. The file is built
//                             under a temporary name and renamed into place only when every
//                             statement ran, so a failed creation leaves no file behind and the
//                             failure reaches the caller.
//   ExecuteQuery / ExecuteNonQuery on a path
//                             one statement on a connection of its own, opened on the plain path
//                             (with a busy time-out) and closed after it. The statement is
//                             prepared; parameters bind to the "?" placeholders in the order
//                             they were added. With pThrowException false a failure is
//                             swallowed (a non-query then returns -1, a query's callback may
//                             not have run); with true it reaches the caller. A failure inside
//                             the query callback counts as a statement failure. Everything
//                             opened is released either way.
//   the connection-taking forms run on the caller's open connection and close nothing.
//
// Failures are SqliteException with SQLite's message.

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace vyk::quillon {

class SqliteException : public std::runtime_error {
 public:
  SqliteException(int32_t pCode, const std::string& pMessage) : std::runtime_error(pMessage), code(pCode) {}
  int32_t Code() const { return code; }

 private:
  int32_t code;
};

enum class DbType { Int64, Int32, String, Blob };

using SqliteBytes = std::vector<uint8_t>;
using SqliteValue = std::variant<int64_t, int32_t, std::string, SqliteBytes>;

struct SqliteParameter {
  DbType type = DbType::String;
  SqliteValue value;
};

// A statement text with its ordered parameters.
class SqliteCommand {
 public:
  explicit SqliteCommand(std::string pCommandText) : commandText(std::move(pCommandText)) {}
  const std::string& CommandText() const { return commandText; }
  const std::vector<SqliteParameter>& Parameters() const { return parameters; }
  void Append(SqliteParameter pParameter) { parameters.push_back(std::move(pParameter)); }

 private:
  std::string commandText;
  std::vector<SqliteParameter> parameters;
};

// An open database connection; closed when the object goes.
class SqliteConnection {
 public:
  static constexpr int BUSY_TIMEOUT_MS = 5000;
  // Opens (creating the file when missing); throws SqliteException.
  explicit SqliteConnection(const std::string& pPath);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;
  sqlite3* Handle() const { return db; }

 private:
  sqlite3* db = nullptr;
};

// The rows of a query: Read() steps to the next row (false past the last).
class SqliteDataReader {
 public:
  explicit SqliteDataReader(sqlite3_stmt* pStatement) : statement(pStatement) {}
  bool Read();
  int64_t GetInt64(int pColumn) const { return sqlite3_column_int64(statement, pColumn); }
  int32_t GetInt32(int pColumn) const { return sqlite3_column_int(statement, pColumn); }
  std::string GetString(int pColumn) const;
  // The column's bytes (a blob, or the text's bytes); empty for null.
  SqliteBytes GetBytes(int pColumn) const;
  bool IsDBNull(int pColumn) const { return sqlite3_column_type(statement, pColumn) == SQLITE_NULL; }

 private:
  sqlite3_stmt* statement;
};

class DatabaseUtil {
 public:
  using ReaderCallback = std::function<void(SqliteDataReader&)>;

  static std::string GetDatabasePath(const std::string& pFileName);
  static bool DatabaseExists(const std::string& pFilePath);
  static void DeleteDatabase(const std::string& pFilePath);
  static bool CreateDatabase(const std::string& pFilePath, const std::vector<std::string>& pInitializationCommands);
  static bool CreateDatabase(const std::string& pFilePath, const std::vector<SqliteCommand>& pInitializationCommands);
  // Null on any failure; raises nothing.
  static std::unique_ptr<SqliteConnection> OpenConnection(const std::string& pFileName);

  static void ExecuteQuery(const std::string& pDBFilePath, const SqliteCommand& pQueryCommand,
                           const ReaderCallback& pCallback, bool pThrowException);
  static void ExecuteQuery(SqliteConnection& pConnection, const SqliteCommand& pQueryCommand,
                           const ReaderCallback& pCallback, bool pThrowException);
  static int32_t ExecuteNonQuery(const std::string& pDBFilePath, const SqliteCommand& pNonQueryCommand,
                                 bool pThrowException);
  static int32_t ExecuteNonQuery(SqliteConnection& pConnection, const SqliteCommand& pNonQueryCommand,
                                 bool pThrowException);

  // A parameter of the given type and value, not appended to the command.
  static SqliteParameter CreateParameter(const SqliteCommand& pCmd, DbType pDbType,
                                         SqliteValue pValue);
  // The same, appended to the command's parameters.
  static SqliteParameter AddParameter(SqliteCommand& pCmd, DbType pDbType,
                                      SqliteValue pValue);
};

}  // namespace vyk::quillon
