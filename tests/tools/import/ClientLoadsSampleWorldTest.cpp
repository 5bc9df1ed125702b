// The client started with --bundles on the imported sample world loads its game data and names
// the folder in its run summary (against the loopback server, which the session start-up needs
// before the game data job runs).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/tools/import/ImportTestSupport.h"

namespace vyk::import {
namespace {

using namespace testing_support;

// The local server on ephemeral ports, for the life of the object.
class LocalServer {
 public:
  explicit LocalServer(const std::string& pArguments = "") {
    pipe = ::popen((std::string("sh -c 'echo $$; exec ") + VYK_LOCALSERVER_BIN + " --tcp-port 0 --http-port 0 " +
                    pArguments + " 2>/dev/null'")
                       .c_str(),
                   "r");
    if (pipe == nullptr) return;
    char line[256];
    // Its pid, then one line per bound port (blocking reads: the lines come once bound).
    for (int i = 0; i < 3 && std::fgets(line, sizeof line, pipe) != nullptr; ++i) {
      const std::string text(line);
      if (i == 0) pid = std::stoi(text);
      if (text.rfind("http 127.0.0.1:", 0) == 0) httpPort = text.substr(15, text.find_first_of("\r\n") - 15);
    }
  }
  ~LocalServer() { Stop(); }
  void Stop() {
    if (pid > 0) ::kill(pid, SIGTERM);
    if (pipe != nullptr) ::pclose(pipe);
    pid = 0;
    pipe = nullptr;
  }
  std::string httpPort;

 private:
  FILE* pipe = nullptr;
  int pid = 0;
};

class ClientWithSampleWorld : public ScratchFolder {};

TEST_F(ClientWithSampleWorld, LoadsTheGameDataFolderItIsGiven) {
  LocalServer server;
  ASSERT_FALSE(server.httpPort.empty());
  const std::string http = "http://127.0.0.1:" + server.httpPort;
  const auto run = RunCommand(std::string(VYK_CLIENT_BIN) + " --frames 150 --data-dir " + Quoted(root / "client") +
                              " --config-url " + http + "/config --ip-url " + http + "/ip --bundles " +
                              Quoted(VYK_SAMPLE_WORLD_OUT));
  // A bounded run that ends before the player base exits 1 and says so; the game data is what
  // this test reads.
  EXPECT_TRUE(run.exitCode == 0 ||
              (run.exitCode == 1 && run.output.find("client: the start-up did not reach the player base in 150 frames") !=
                                        std::string::npos))
      << run.exitCode << "\n" << run.output;
  EXPECT_NE(run.output.find("client: game data: loaded from " + (fs::path(VYK_SAMPLE_WORLD_OUT) / "game_data").string()),
            std::string::npos)
      << run.output;
  // The two sample graphs share one of their four techs; three tree rows name them.
  EXPECT_NE(run.output.find("Game data loaded: 4 techs in 3 tech trees"), std::string::npos) << run.output;
  // The sample world's objective sets, achievements and recommended actions reached the game.
  EXPECT_NE(run.output.find("Game data loaded: 3 objective sets, 2 achievements, 2 recommended actions"),
            std::string::npos)
      << run.output;
  // ... and its alliance, task, news, push notification, codex and menu tables.
  EXPECT_NE(run.output.find("Game data loaded: 2 alliance researches, 1 tasks, 2 news, 1 push notification kinds, "
                            "2 codex categories, 3 independent menus"),
            std::string::npos)
      << run.output;
  // Every start-up job that reads the sample world's tables gets through them (the device rows
  // are read field by field and a row the scaler cannot read fails its job).
  EXPECT_EQ(run.output.find("Start-up job 'VYK.Library.Device.DeviceScalerManager::InitializeManager' failed"),
            std::string::npos)
      << run.output;
}

// The lines of a run's output that hold pPart.
std::vector<std::string> LinesWith(const std::string& pOutput, const std::string& pPart) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < pOutput.size()) {
    const size_t end = std::min(pOutput.find('\n', start), pOutput.size());
    const std::string line = pOutput.substr(start, end - start);
    if (line.find(pPart) != std::string::npos) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Without a server the session's first job never ends: the summary names it first (before the
// counts) and counts the jobs behind it on one short line, not one line each.
TEST_F(ClientWithSampleWorld, TheSummaryNamesTheRootBlockerFirstAndCountsTheWaitingJobsOnOneLine) {
  std::string http;
  {
    LocalServer gone;  // a loopback port nothing listens on once the server has stopped
    ASSERT_FALSE(gone.httpPort.empty());
    http = "http://127.0.0.1:" + gone.httpPort;
    gone.Stop();
  }
  const auto run = RunCommand(std::string(VYK_CLIENT_BIN) + " --frames 60 --data-dir " + Quoted(root / "client") +
                              " --config-url " + http + "/config --ip-url " + http + "/ip --bundles " +
                              Quoted(VYK_SAMPLE_WORLD_OUT));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  const auto blocked = LinesWith(run.output, "client: start-up blocked by: ");
  ASSERT_EQ(blocked.size(), 1u) << run.output;
  EXPECT_NE(blocked[0].find("FETCH_APP_CONFIG_DATA"), std::string::npos) << blocked[0];
  EXPECT_LT(run.output.find("client: start-up blocked by: "), run.output.find("client: start-up jobs: ")) << run.output;
  const auto waiting = LinesWith(run.output, "client:   waiting");
  ASSERT_EQ(waiting.size(), 1u) << run.output;
  EXPECT_NE(waiting[0].find(" jobs behind the blockers above"), std::string::npos) << waiting[0];
  EXPECT_LT(waiting[0].size(), 120u) << waiting[0];
}

// A maintenance halt comes after the game data: the summary says the game data was loaded (as the
// log did) and names the halt as the blocker, with one short line for the jobs behind it.
TEST_F(ClientWithSampleWorld, BehindAMaintenanceHaltTheSummaryKeepsTheLoadedGameDataAndNamesTheHalt) {
  LocalServer server("--mode maintenance");
  ASSERT_FALSE(server.httpPort.empty());
  const std::string http = "http://127.0.0.1:" + server.httpPort;
  const auto run = RunCommand(std::string(VYK_CLIENT_BIN) + " --frames 150 --data-dir " + Quoted(root / "client") +
                              " --config-url " + http + "/config --ip-url " + http + "/ip --bundles " +
                              Quoted(VYK_SAMPLE_WORLD_OUT));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("client: game data: loaded from "), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("client: game data: not loaded"), std::string::npos) << run.output;
  EXPECT_EQ(LinesWith(run.output, "client: start-up blocked by the halt: ").size(), 1u) << run.output;
  const auto waiting = LinesWith(run.output, "client:   waiting");
  ASSERT_EQ(waiting.size(), 1u) << run.output;
  EXPECT_NE(waiting[0].find(" behind the halt"), std::string::npos) << waiting[0];
  EXPECT_LT(waiting[0].size(), 120u) << waiting[0];
}

// A --log-filters name no filter of the run has is one warning line naming the run's filters.
TEST_F(ClientWithSampleWorld, AnUnknownLogFilterIsWarnedOfWithTheKnownNames) {
  fs::create_directories(root / "empty");
  const auto run = RunCommand(std::string(VYK_CLIENT_BIN) + " --frames 2 --data-dir " + Quoted(root / "client") +
                              " --bundles " + Quoted(root / "empty") + " --log-filters Nosuch,Installer");
  const auto warned = LinesWith(run.output, "client: warning: --log-filters names no filter of this run: ");
  ASSERT_EQ(warned.size(), 1u) << run.output;
  EXPECT_NE(warned[0].find("'Nosuch'; the filters of this run: "), std::string::npos) << warned[0];
  EXPECT_EQ(warned[0].find("'Installer'"), std::string::npos) << warned[0];
  const auto help = RunCommand(std::string(VYK_CLIENT_BIN) + " --help");
  EXPECT_NE(help.output.find("only the\ndeveloper build (the debug preset) writes ordinary and warning lines"),
            std::string::npos)
      << help.output;
}

TEST_F(ClientWithSampleWorld, SaysWhenThereIsNoGameDataFolder) {
  fs::create_directories(root / "empty");
  const auto run = RunCommand(std::string(VYK_CLIENT_BIN) + " --frames 2 --data-dir " + Quoted(root / "client") +
                              " --bundles " + Quoted(root / "empty"));
  EXPECT_EQ(run.exitCode, 1) << run.output;  // a bounded run that does not reach the player base
  EXPECT_NE(run.output.find("client: game data: none (no \"game_data\" bundle folder; pass --bundles)"),
            std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace vyk::import
