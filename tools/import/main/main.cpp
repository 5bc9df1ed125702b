// The data import tool: turns the design tables below DATA/TSVs/ into the game data files the
// client loads (OUT/game_data/*.bytes) and their JSON views (OUT/json/*.json).
//
//   import --data DIR --out DIR [--verbose]
//
// Exit code 0 when every table imported and the outputs are in place; 1 when anything failed
// (every error is on standard error, naming file, line and column, and OUT is untouched);
// 2 for a bad command line.

#include <CLI/CLI.hpp>

#include <cstdio>

#include "tools/import/ImportRun.h"
#include "tools/import/tables/ImportLog.h"

int main(int argc, char** argv) {
  CLI::App cli{"Data import tool: design tables (TSV) to game data files"};
  vyk::import::ImportRun::Options options;
  bool verbose = false;
  cli.add_option("--data", options.dataFolder, "Data folder holding the design tables in TSVs/<area>/")->required();
  cli.add_option("--out", options.outFolder, "Output folder (game_data/ and json/ are replaced as a whole)")
      ->required();
  cli.add_flag("--verbose", verbose, "Also print the loading timers");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return cli.exit(help);
  } catch (const CLI::ParseError& failure) {
    cli.exit(failure);
    return 2;
  }
  vyk::import::ImportLog::SetVerbose(verbose);
  return vyk::import::ImportRun(options).Run();
}
