#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
  CLI::App cli{"Game client"};
  int frames = 0;
  cli.add_option("--frames", frames, "Run this many frames, then exit (0: until SIGINT/SIGTERM)");
  CLI11_PARSE(cli, argc, argv);
  return 0;
}
