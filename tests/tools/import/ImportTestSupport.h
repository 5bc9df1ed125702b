#pragma once
// Shared pieces of the data build tests: a scratch folder per test (named per process),
// design tables written from rows, the lines of the import log, and running a command.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "tools/import/tables/CSVData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/ImportLog.h"

namespace vyk::import::testing_support {

namespace fs = std::filesystem;

// A cell fault's "<path>:<line>:<column>: " at the start of a message, or none.
inline size_t LocationLength(const std::string& pText) {
  static const std::regex location(R"(^[^\s:]+:[0-9]+:[^\s:]+: )");
  std::smatch found;
  return std::regex_search(pText, found, location) ? static_cast<size_t>(found.length(0)) : 0;
}

// Whether pActual starts with pExpected, or (for an expected text without a location, the
// stops that name no cell) with a location and then pExpected.
inline bool StartsAsFault(const std::string& pActual, const std::string& pExpected) {
  if (pActual.rfind(pExpected, 0) == 0) return true;
  const size_t at = LocationLength(pActual);
  return LocationLength(pExpected) == 0 && at > 0 && pActual.compare(at, pExpected.size(), pExpected) == 0;
}

inline std::string Tsv(const std::vector<std::vector<std::string>>& pRows) {
  std::string text;
  for (const auto& row : pRows) {
    for (size_t i = 0; i < row.size(); ++i) text += (i ? "\t" : "") + row[i];
    text += "\n";
  }
  return text;
}

inline CSVData Table(const std::vector<std::vector<std::string>>& pRows, std::string pName = "T.tsv") {
  return CSVData::FromText(Tsv(pRows), std::move(pName));
}

using Rows = std::vector<std::vector<std::string>>;
using NamedTables = std::vector<std::pair<std::string, Rows>>;

// Puts each table in the registry under its file name (replacing one of that name).
inline void AddTables(CSVDataBag& pBag, const NamedTables& pTables) {
  for (const auto& [name, rows] : pTables) pBag.Add(name, Table(rows, name));
}

// Small global tables the obtainable builders resolve against: the set types, three resources,
// the generic types Currency (Gold, Gems) and Damaged (Tank), and two boost groups.
inline NamedTables GlobalTables() {
  return {{"Global_Types.tsv", {{"Id", "Type"}, {"0", "InventoryItem"}, {"1", "Resource"}, {"7", "Unit"}, {"9", "Damaged"}}},
          {"ResourceIDs.tsv", {{"Type", "Id"}, {"Food", "1"}, {"Wood", "2"}, {"Steel", "3"}}},
          {"Generic_Obtainable.tsv",
           {{"Type", "SubType"}, {"Currency", "Gold"}, {"Currency", "Gems"}, {"Damaged", "Tank"}}},
          {"BoostGroup.tsv", {{"Reference", "Boost"}, {"Farm", "Grow"}, {"Farm", "Store"}, {"Mine", "Dig"}}}};
}

// A registry of the global tables and the given ones.
inline CSVDataBag BagWithGlobals(const NamedTables& pTables) {
  CSVDataBag bag;
  AddTables(bag, GlobalTables());
  AddTables(bag, pTables);
  return bag;
}

inline std::string ReadFile(const fs::path& pPath) {
  std::ifstream file(pPath, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

inline void WriteFile(const fs::path& pPath, const std::string& pText) {
  fs::create_directories(pPath.parent_path());
  std::ofstream file(pPath, std::ios::binary | std::ios::trunc);
  file << pText;
}

// Every file below a folder, by path relative to it.
inline std::map<std::string, std::string> FilesBelow(const fs::path& pFolder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(pFolder)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), pFolder).generic_string()] = ReadFile(entry.path());
  }
  return files;
}

// The files of the tool's own folders (game_data/ and json/) of an output folder, by path relative
// to it. Another run may import into the folder meanwhile (the build's shared sample world output,
// which a second test run's fixture rewrites): its staging folder beside them is no output, and it
// swaps its new folders in and then deletes the old ones, so a read during which the path came to
// name another folder may have lost files (or found a folder gone) and is read again.
inline std::map<std::string, std::string> ToolOutputsBelow(const fs::path& pOut) {
  std::map<std::string, std::string> files;
  for (const std::string folder : {"game_data", "json"}) {
    const fs::path path = pOut / folder;
    bool whole = false;
    for (int attempt = 0; attempt < 100 && !whole; ++attempt) {
      struct stat before {};
      struct stat after {};
      if (::stat(path.c_str(), &before) != 0) break;  // no such folder: nothing of it
      std::map<std::string, std::string> read;
      try {
        read = FilesBelow(path);
      } catch (const fs::filesystem_error&) {
        continue;
      }
      whole = ::stat(path.c_str(), &after) == 0 && after.st_ino == before.st_ino && after.st_dev == before.st_dev;
      if (whole) {
        for (auto& [name, bytes] : read) files[folder + "/" + name] = std::move(bytes);
      }
    }
    if (!whole && fs::exists(path)) ADD_FAILURE() << path << " was replaced during every read of it";
  }
  return files;
}

// A fresh folder for the test, removed afterwards.
class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::temp_directory_path() /
           ("vyk-import-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(root, error);
  }
  fs::path root;
};

// Collects the import log's lines while alive.
class LogCapture {
 public:
  LogCapture() {
    old = ImportLog::SetSink([this](ImportLog::Level pLevel, std::string_view pLine) {
      (pLevel == ImportLog::Level::Error ? errors : pLevel == ImportLog::Level::Warning ? warnings : infos)
          .emplace_back(pLine);
    });
  }
  ~LogCapture() { ImportLog::SetSink(std::move(old)); }
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  std::vector<std::string> infos;

 private:
  ImportLog::Sink old;
};

// The message a piece of work fails with, or "" when it does not fail.
template <class F>
std::string FailureOf(F&& pWork) {
  try {
    pWork();
  } catch (const std::exception& failure) {
    return failure.what();
  }
  return {};
}

struct CommandResult {
  int exitCode = -1;
  std::string output;
};

// Runs a shell command, with its standard error joined to the output.
inline CommandResult RunCommand(const std::string& pCommand) {
  CommandResult result;
  FILE* pipe = ::popen((pCommand + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, read);
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline std::string Quoted(const fs::path& pPath) { return "'" + pPath.string() + "'"; }

// The record of a game data file, decoded with the game's codec; a file that does not decode
// fails the test with the codec's message.
template <class T>
T DecodedFile(const fs::path& pPath) {
  auto decoded = codec::DecodeTable<T>(ReadFile(pPath));
  if (!decoded) throw std::runtime_error(pPath.string() + ": " + decoded.error().message);
  return std::move(decoded.value());
}

// Copies the sample world pWorld to pRoot/world and imports it into pRoot/out with the tool
// pImport; answers the import command, so that a test can change the copy and run it again.
inline std::string ImportedSampleWorldCopy(const fs::path& pWorld, const std::string& pImport, const fs::path& pRoot) {
  fs::copy(pWorld, pRoot / "world", fs::copy_options::recursive);
  const std::string run = pImport + " --data " + Quoted(pRoot / "world") + " --out " + Quoted(pRoot / "out");
  EXPECT_EQ(RunCommand(run).exitCode, 0);
  return run;
}

// A table's rows under its header rows.
inline Rows WithRows(Rows pHeaders, const Rows& pRows) {
  pHeaders.insert(pHeaders.end(), pRows.begin(), pRows.end());
  return pHeaders;
}

// A game data file that protoc must decode against a table mirror, and a text its output holds.
struct ProtocCase {
  const char* file;
  const char* proto;
  const char* message;
  const char* expect;
};

// Decodes each file of pFolder with protoc (pProtoc) against the mirrors in pProtoFolder.
inline void ExpectProtocDecodes(const std::string& pProtoc, const fs::path& pProtoFolder, const fs::path& pFolder,
                                const std::vector<ProtocCase>& pCases) {
  for (const ProtocCase& c : pCases) {
    const auto result = RunCommand(pProtoc + " --decode=mirror.tables." + c.message + " -I " + Quoted(pProtoFolder) +
                                   " " + Quoted(pProtoFolder / c.proto) + " < " + Quoted(pFolder / c.file));
    EXPECT_EQ(result.exitCode, 0) << c.file << ": " << result.output;
    EXPECT_NE(result.output.find(c.expect), std::string::npos) << c.file << ": " << result.output;
  }
}

#ifdef VYK_PROTOC
// protoc --decode of a file against a message of the table mirrors (file of the mirror, message
// without its package).
inline CommandResult ProtocDecodeTable(const fs::path& pFile, const std::string& pProto, const std::string& pMessage) {
  return RunCommand(std::string(VYK_PROTOC) + " --decode=mirror.tables." + pMessage + " -I " +
                    Quoted(VYK_TABLE_PROTO_DIR) + " " + Quoted(fs::path(VYK_TABLE_PROTO_DIR) / pProto) + " < " +
                    Quoted(pFile));
}
#endif

}  // namespace vyk::import::testing_support
