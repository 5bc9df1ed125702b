#include "player/DatabaseUtil.h"

#include "platform/engine/StoredFile.h"

#include <filesystem>
#include <random>

#include "platform/engine/Application.h"

namespace vyk::quillon {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowSqlite(sqlite3* pDb, int pCode) {
  throw SqliteException(pCode, pDb != nullptr ? sqlite3_errmsg(pDb) : sqlite3_errstr(pCode));
}

// A prepared statement with its parameters bound; finalised when the object goes.
class PreparedStatement {
 public:
  PreparedStatement(sqlite3* pDb, const SqliteCommand& pCommand) : db(pDb) {
    const int prepared = sqlite3_prepare_v2(db, pCommand.CommandText().c_str(),
                                            static_cast<int>(pCommand.CommandText().size()), &statement, nullptr);
    if (prepared != SQLITE_OK) ThrowSqlite(db, prepared);
    int index = 1;
    for (const auto& parameter : pCommand.Parameters()) {
      int bound = SQLITE_OK;
      switch (parameter.type) {
        case DbType::Int64:
          bound = sqlite3_bind_int64(statement, index, std::visit(ToInt64{}, parameter.value));
          break;
        case DbType::Int32:
          bound = sqlite3_bind_int(statement, index, static_cast<int>(std::visit(ToInt64{}, parameter.value)));
          break;
        case DbType::String: {
          const std::string* text = std::get_if<std::string>(&parameter.value);
          const std::string converted = text ? std::string() : std::to_string(std::visit(ToInt64{}, parameter.value));
          const std::string& value = text ? *text : converted;
          bound = sqlite3_bind_text(statement, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
          break;
        }
        case DbType::Blob: {
          const SqliteBytes* bytes = std::get_if<SqliteBytes>(&parameter.value);
          if (!bytes) throw SqliteException(SQLITE_MISMATCH, "A blob parameter holds no bytes.");
          bound = sqlite3_bind_blob64(statement, index, bytes->data(), bytes->size(), SQLITE_TRANSIENT);
          break;
        }
      }
      if (bound != SQLITE_OK) ThrowSqlite(db, bound);
      ++index;
    }
  }
  ~PreparedStatement() { sqlite3_finalize(statement); }
  PreparedStatement(const PreparedStatement&) = delete;
  PreparedStatement& operator=(const PreparedStatement&) = delete;

  sqlite3_stmt* Get() const { return statement; }
  // Runs the statement to its end; the number of rows it changed.
  int32_t RunToEnd() {
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (step != SQLITE_DONE) ThrowSqlite(db, step);
    return sqlite3_changes(db);
  }

 private:
  struct ToInt64 {
    int64_t operator()(int64_t v) const { return v; }
    int64_t operator()(int32_t v) const { return v; }
    int64_t operator()(const std::string& v) const { return std::stoll(v); }
    int64_t operator()(const SqliteBytes&) const {
      throw SqliteException(SQLITE_MISMATCH, "Bytes cannot be bound as a number.");
    }
  };
  sqlite3* db;
  sqlite3_stmt* statement = nullptr;
};

}  // namespace

SqliteConnection::SqliteConnection(const std::string& pPath) {
  // A database file holds the player's private messages and reports: it is created (or
  // tightened) readable by the user only before SQLite opens it, and SQLite gives its journals
  // the same mode. A file that cannot be tightened (another user's) is left to SQLite's own
  // checks, which report what cannot be done with it.
  if (!pPath.empty() && pPath != ":memory:" && !pPath.starts_with("file:")) engine::StoredFile::MakePrivateFile(pPath);
  const int opened = sqlite3_open_v2(pPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (opened != SQLITE_OK) {
    const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(opened);
    sqlite3_close(db);
    db = nullptr;
    throw SqliteException(opened, message);
  }
  sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db); }

bool SqliteDataReader::Read() {
  const int step = sqlite3_step(statement);
  if (step == SQLITE_ROW) return true;
  if (step == SQLITE_DONE) return false;
  ThrowSqlite(sqlite3_db_handle(statement), step);
}

std::string SqliteDataReader::GetString(int pColumn) const {
  const auto* text = sqlite3_column_text(statement, pColumn);
  if (text == nullptr) return std::string();
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, pColumn)));
}

SqliteBytes SqliteDataReader::GetBytes(int pColumn) const {
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(statement, pColumn));
  if (data == nullptr) return {};
  return SqliteBytes(data, data + sqlite3_column_bytes(statement, pColumn));
}

std::string DatabaseUtil::GetDatabasePath(const std::string& pFileName) {
  return (fs::path(engine::Application::persistentDataPath()) / pFileName).string();
}

bool DatabaseUtil::DatabaseExists(const std::string& pFilePath) {
  std::error_code ec;
  return fs::exists(pFilePath, ec);
}

void DatabaseUtil::DeleteDatabase(const std::string& pFilePath) {
  std::error_code ec;
  fs::remove(pFilePath, ec);
}

bool DatabaseUtil::CreateDatabase(const std::string& pFilePath, const std::vector<std::string>& pInitializationCommands) {
  std::vector<SqliteCommand> commands;
  commands.reserve(pInitializationCommands.size());
  for (const auto& text : pInitializationCommands) commands.emplace_back(text);
  return CreateDatabase(pFilePath, commands);
}

bool DatabaseUtil::CreateDatabase(const std::string& pFilePath, const std::vector<SqliteCommand>& pInitializationCommands) {
  if (DatabaseExists(pFilePath)) return false;
  std::random_device entropy;
  const std::string temporary = pFilePath + ".creating-" + std::to_string(entropy());
  try {
    {
      SqliteConnection connection(temporary);
      for (const auto& command : pInitializationCommands) PreparedStatement(connection.Handle(), command).RunToEnd();
    }
    std::error_code ec;
    // Another creator may have won meanwhile: its file stays.
    if (DatabaseExists(pFilePath)) {
      fs::remove(temporary, ec);
      return false;
    }
    fs::rename(temporary, pFilePath, ec);
    if (ec) throw std::runtime_error("The database '" + pFilePath + "' cannot be put in place: " + ec.message());
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    fs::remove(temporary + "-journal", ignored);
    throw;
  }
  return true;
}

std::unique_ptr<SqliteConnection> DatabaseUtil::OpenConnection(const std::string& pFileName) {
  try {
    return std::make_unique<SqliteConnection>(GetDatabasePath(pFileName));
  } catch (...) {
    return nullptr;
  }
}

void DatabaseUtil::ExecuteQuery(SqliteConnection& pConnection, const SqliteCommand& pQueryCommand,
                                const ReaderCallback& pCallback, bool pThrowException) {
  try {
    PreparedStatement statement(pConnection.Handle(), pQueryCommand);
    SqliteDataReader reader(statement.Get());
    if (pCallback) pCallback(reader);
  } catch (...) {
    if (pThrowException) throw;
  }
}

void DatabaseUtil::ExecuteQuery(const std::string& pDBFilePath, const SqliteCommand& pQueryCommand,
                                const ReaderCallback& pCallback, bool pThrowException) {
  try {
    SqliteConnection connection(pDBFilePath);
    ExecuteQuery(connection, pQueryCommand, pCallback, true);
  } catch (...) {
    if (pThrowException) throw;
  }
}

int32_t DatabaseUtil::ExecuteNonQuery(SqliteConnection& pConnection, const SqliteCommand& pNonQueryCommand,
                                      bool pThrowException) {
  try {
    return PreparedStatement(pConnection.Handle(), pNonQueryCommand).RunToEnd();
  } catch (...) {
    if (pThrowException) throw;
    return -1;
  }
}

int32_t DatabaseUtil::ExecuteNonQuery(const std::string& pDBFilePath, const SqliteCommand& pNonQueryCommand,
                                      bool pThrowException) {
  try {
    SqliteConnection connection(pDBFilePath);
    return ExecuteNonQuery(connection, pNonQueryCommand, true);
  } catch (...) {
    if (pThrowException) throw;
    return -1;
  }
}

SqliteParameter DatabaseUtil::CreateParameter(const SqliteCommand&, DbType pDbType,
                                              SqliteValue pValue) {
  return SqliteParameter{pDbType, std::move(pValue)};
}

SqliteParameter DatabaseUtil::AddParameter(SqliteCommand& pCmd, DbType pDbType,
                                           SqliteValue pValue) {
  SqliteParameter parameter = CreateParameter(pCmd, pDbType, std::move(pValue));
  pCmd.Append(parameter);
  return parameter;
}

}  // namespace vyk::quillon
