// The client started with --bundles on the imported sample world loads its game data and names
// the folder in its run summary (against the loopback server, which the session start-up needs
// before the game data job runs).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "tests/tools/import/ImportTestSupport.h"

namespace vyk::import {
namespace {

using namespace testing_support;

// The local server on ephemeral ports, for the life of the object.
class LocalServer {
 public:
  LocalServer() {
    pipe = ::popen((std::string("sh -c 'echo $$; exec ") + VYK_LOCALSERVER_BIN + " --tcp-port 0 --http-port 0'").c_str(), "r");
    if (pipe == nullptr) return;
    char line[256];
    // Its pid, then one line per bound port (blocking reads: the lines come once bound).
    for (int i = 0; i < 3 && std::fgets(line, sizeof line, pipe) != nullptr; ++i) {
      const std::string text(line);
      if (i == 0) pid = std::stoi(text);
      if (text.rfind("http 127.0.0.1:", 0) == 0) httpPort = text.substr(15, text.find_first_of("\r\n") - 15);
    }
  }
  ~LocalServer() {
    if (pid > 0) ::kill(pid, SIGTERM);
    if (pipe != nullptr) ::pclose(pipe);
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
  EXPECT_NE(run.output.find("Game data loaded: 1 alliance researches, 1 tasks, 2 news, 1 push notification kinds, "
                            "2 codex categories, 2 independent menus"),
            std::string::npos)
      << run.output;
  // Every start-up job that reads the sample world's tables gets through them (the device rows
  // are read field by field and a row the scaler cannot read fails its job).
  EXPECT_EQ(run.output.find("Start-up job 'VYK.Library.Device.DeviceScalerManager::InitializeManager' failed"),
            std::string::npos)
      << run.output;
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
