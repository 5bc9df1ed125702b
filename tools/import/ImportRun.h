#pragma once
// ImportRun: the driver of the data build. It reads the design tables below DATA/TSVs/<area>/,
// runs every importer of its table on one registry, and writes the game data files to
// OUT/game_data/ and the JSON views to OUT/json/.
//
// Guarantees:
//   - All or nothing: the outputs are written to a staging folder beside OUT and renamed into
//     place only once every importer and check succeeded. On any failure OUT is left exactly
//     as it was and the run answers 1. Where a folder cannot be renamed because the two places
//     lie on different file systems (EXDEV, as the layers of a container's file system), it is
//     copied whole and then removed, in the same order, so OUT still holds the old or the new
//     outputs, never a mix.
//   - Every importer runs even after another failed, so one run reports every failing
//     importer; each message names the importer and, through the table reader, the file,
//     line and column. Messages go to standard error in every build type.
//   - A game data file that the client loads is written even when its importer's flag is off;
//     "should_not_exists.bytes" never is.
//   - Output names are plain file names (no folders): an importer can never write outside OUT.
//     (The language list is the one output in a fixed subfolder, json/Resources/.)
//     OUT may not be the data folder or hold it (it is replaced as a whole).
//   - No byte of the output depends on the locale, the time zone or the time of the run.
//
//   ImportRun run({"/project", "/tmp/out"});
//   int exitCode = run.Run();   // 0: written, 1: nothing written (see the log)

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CSVDataBag;

class ImportRun {
 public:
  static constexpr std::string_view GAME_DATA_FOLDER = "game_data";
  static constexpr std::string_view JSON_FOLDER = "json";
  static constexpr std::string_view NEVER_WRITTEN = "should_not_exists.bytes";

  struct Options {
    std::string dataFolder;
    std::string outFolder;
  };

  // One importer of the run: its name (for messages) and how to make it.
  struct Importer {
    std::string_view name;
    std::function<std::unique_ptr<IAshveldGameDataProvider>()> make;
  };

  explicit ImportRun(Options pOptions) : options(std::move(pOptions)) {}

  // The importers, in the order they run.
  static const std::vector<Importer>& Importers();
  // Whether the driver writes the provider's game data file (see above).
  static bool ShouldWriteProtobuf(const IProtobufGameDataProvider& pProvider);
  // Whether a name can be written as one file of an output folder.
  static bool IsPlainFileName(std::string_view pName);

  // How the outputs move into place: swapping two folders in one step (false where the file
  // system cannot) and renaming one. Tests put in moves that fail as a container's layers do.
  struct Moves {
    std::function<bool(const std::string&, const std::string&)> exchange;
    std::function<void(const std::string&, const std::string&, std::error_code&)> rename;
  };
  static Moves DefaultMoves();
  void SetMoves(Moves pMoves) { moves = std::move(pMoves); }

  // Runs the import and writes the outputs; answers the exit code (0 or 1).
  int Run();
  // The import without writing: the outputs by path below OUT ("game_data/X.bytes"), and the
  // errors (none when the run succeeded).
  std::map<std::string, std::string> Build(std::vector<std::string>& pErrors,
                                           const std::vector<Importer>& pImporters = Importers());

 private:
  void Put(std::map<std::string, std::string>& pOutputs, std::string_view pFolder, const std::string& pName,
           std::string pBytes);
  bool WriteAll(const std::map<std::string, std::string>& pOutputs, std::vector<std::string>& pErrors);

  // Renames, or where the two lie on different file systems copies whole, then removes.
  void MovePath(const std::string& pFrom, const std::string& pTo) const;

  Options options;
  Moves moves = DefaultMoves();
};

}  // namespace vyk::import
