// Runs the built localserver binary as a child process: reads its port lines
// from its standard output, talks to both ports over loopback, stops it with a
// signal and checks that it exits cleanly.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <asio.hpp>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace {

#ifndef VYK_LOCALSERVER_BIN
#error "VYK_LOCALSERVER_BIN must name the built localserver binary"
#endif

// A guard against a hung child, never a pause: reading returns as soon as data arrives.
constexpr int kGuardMillis = 10'000;

class Child {
 public:
  explicit Child(const std::vector<std::string>& pArgs, std::string pBinary = VYK_LOCALSERVER_BIN) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<char*> argv;
    std::string bin = std::move(pBinary);
    argv.push_back(bin.data());
    std::vector<std::string> args = pArgs;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, bin.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
    if (rc != 0) throw std::runtime_error("posix_spawn failed");
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }

  // The next line of the child's standard output, or none at its end.
  std::optional<std::string> ReadLine() {
    while (true) {
      const auto newline = buffered_.find('\n');
      if (newline != std::string::npos) {
        std::string line = buffered_.substr(0, newline);
        buffered_.erase(0, newline + 1);
        return line;
      }
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, kGuardMillis) <= 0) return std::nullopt;
      char chunk[256];
      const ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffered_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // Sends the signal and waits for the exit; the wait status.
  int StopWith(int pSignal) {
    kill(pid_, pSignal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

  // Reads the rest of the output and waits for the exit, at most pSeconds: the wait status, or
  // none when the child was still running (it is then killed).
  std::optional<int> WaitAtMost(double pSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(pSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      const pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        pid_ = -1;
        return status;
      }
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) {
        char chunk[4096];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n > 0) buffered_.append(chunk, static_cast<std::size_t>(n));
      }
    }
    return std::nullopt;
  }
  const std::string& Buffered() const { return buffered_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffered_;
};

uint16_t PortOf(const std::string& pLine, const std::string& pKind) {
  const std::string prefix = pKind + " 127.0.0.1:";
  EXPECT_EQ(pLine.rfind(prefix, 0), 0u) << pLine;
  return static_cast<uint16_t>(std::stoi(pLine.substr(prefix.size())));
}

TEST(LocalServerProcessTest, PrintsPortsServesAndStopsCleanlyOnSignal) {
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / ("localserver-process-" + std::to_string(getpid()) + ".json");
  std::ofstream(script) << R"({"/config": {"ok": true}})";

  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    Child child({"--tcp-port", "0", "--http-port", "0", "--http-script", script.string()});
    auto tcpLine = child.ReadLine();
    auto httpLine = child.ReadLine();
    ASSERT_TRUE(tcpLine && httpLine);
    const uint16_t tcpPort = PortOf(*tcpLine, "tcp");
    const uint16_t httpPort = PortOf(*httpLine, "http");
    ASSERT_NE(tcpPort, 0);
    ASSERT_NE(httpPort, 0);

    asio::io_context io;
    asio::ip::tcp::socket client(io);
    client.connect({asio::ip::make_address("127.0.0.1"), tcpPort});
    asio::write(client, asio::buffer(std::string("bytes")));

    httplib::Client http("127.0.0.1", httpPort);
    auto config = http.Get("/config");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->status, 200);
    EXPECT_EQ(config->body, R"({"ok":true})");

    const int status = child.StopWith(signal);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  std::filesystem::remove(script);
}

// The client binary against the server binary, as the run command starts them: the client's
// log follows its connection (the connect, the ping that proves it, the answer).
TEST(LocalServerProcessTest, TheClientsLogFollowsItsConnectionToTheServer) {
  Child server({"--tcp-port", "0", "--http-port", "0"});
  auto tcpLine = server.ReadLine();
  auto httpLine = server.ReadLine();
  ASSERT_TRUE(tcpLine && httpLine);
  const std::string tcp = std::to_string(PortOf(*tcpLine, "tcp"));
  const std::string http = "http://127.0.0.1:" + std::to_string(PortOf(*httpLine, "http"));
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("localserver-client-" + std::to_string(getpid()));
  // The account platform settings the run command writes (made-up values).
  const std::filesystem::path platform =
      std::filesystem::temp_directory_path() / ("localserver-platform-" + std::to_string(getpid()) + ".json");
  std::ofstream(platform) << R"({"bridgeClass": "test.platform.Bridge", "tolvSettingsMap": {"mapping": [{"platform": "Android",
      "language": "", "settings": {"gameId": "0123456789", "secretKey": "s", "enhancedSecretKey": "e"}}]}})";
  Child client({"--data-dir", data.string(), "--config-url", http + "/config", "--ip-url", http + "/ip",
                "--platform-settings", platform.string()},
               VYK_CLIENT_BINARY);
  std::vector<std::string> connection;
  while (connection.empty() || connection.back().rfind("ping answered", 0) != 0) {
    auto line = client.ReadLine();
    ASSERT_TRUE(line) << "the client's log ended before a ping was answered";
    // "[  seconds] client: connection: ..."
    const std::string prefix = "] client: connection: ";
    const size_t at = line->find(prefix);
    if (line->rfind("[", 0) == 0 && at != std::string::npos) connection.push_back(line->substr(at + prefix.size()));
  }
  ASSERT_GE(connection.size(), 4u);
  EXPECT_EQ(connection.front(), "connecting to 127.0.0.1:" + tcp);
  EXPECT_NE(std::find(connection.begin(), connection.end(), "connected to 127.0.0.1:" + tcp), connection.end());
  EXPECT_NE(std::find(connection.begin(), connection.end(), "ping sent (id=0)"), connection.end());
  EXPECT_EQ(connection.back().rfind("ping answered (id=0) in ", 0), 0u) << connection.back();
  const int status = client.StopWith(SIGTERM);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::filesystem::remove_all(data);
  std::filesystem::remove(platform);
}

// The client binary alone, started without --resources or --bundles-dir, finds its built-in
// resources and bundles beside it (the sample world): its texts and game data load, and the
// leaderboard service makes the sample world's calendar leaderboards of the server's open list, in
// its order: the spring race, whose event has ended, and the season race, whose season runs.
TEST(LocalServerProcessTest, TheClientBinaryAloneLoadsItsBuiltInTextsGameDataAndLeaderboards) {
  Child server({"--tcp-port", "0", "--http-port", "0"});
  auto tcpLine = server.ReadLine();
  auto httpLine = server.ReadLine();
  ASSERT_TRUE(tcpLine && httpLine);
  const std::string http = "http://127.0.0.1:" + std::to_string(PortOf(*httpLine, "http"));
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("localserver-builtin-" + std::to_string(getpid()));
  const std::filesystem::path platform =
      std::filesystem::temp_directory_path() / ("localserver-builtin-platform-" + std::to_string(getpid()) + ".json");
  std::ofstream(platform) << R"({"bridgeClass": "test.platform.Bridge", "tolvSettingsMap": {"mapping": [{"platform": "Android",
      "language": "", "settings": {"gameId": "0123456789", "secretKey": "s", "enhancedSecretKey": "e"}}]}})";
  Child client({"--data-dir", data.string(), "--config-url", http + "/config", "--ip-url", http + "/ip",
                "--platform-settings", platform.string()},
               VYK_CLIENT_BINARY);
  bool texts = false;
  bool gameData = false;
  std::vector<std::string> leaderboards;
  std::vector<std::string> stopped;
  for (int lines = 0; lines < 50000 && !(texts && gameData && leaderboards.size() >= 2); ++lines) {
    auto read = client.ReadLine();
    if (!read) break;
    // "[  seconds] client: ...": the text after the elapsed time.
    const size_t elapsed = read->find("] ");
    const std::string line = elapsed == std::string::npos ? *read : read->substr(elapsed + 2);
    texts = texts || line == "client: job done: GAME_TEXT_INITIALIZE";
    gameData = gameData || line == "client: job done: GAME_DATA_LOADED";
    if (line.rfind("client: leaderboard", 0) == 0) leaderboards.push_back(line);
    if (line.rfind("client: job stopped: GAME_", 0) == 0) stopped.push_back(line);
  }
  EXPECT_TRUE(texts) << ::testing::PrintToString(stopped);
  EXPECT_TRUE(gameData) << ::testing::PrintToString(stopped);
  ASSERT_EQ(leaderboards.size(), 2u) << ::testing::PrintToString(leaderboards);
  EXPECT_EQ(leaderboards[0].rfind("client: leaderboard SpringRace: instance SpringRace-1,", 0), 0u) << leaderboards[0];
  EXPECT_TRUE(leaderboards[0].ends_with(", not running")) << leaderboards[0];
  EXPECT_EQ(leaderboards[1].rfind("client: leaderboard SeasonRace: instance SeasonRace-1,", 0), 0u) << leaderboards[1];
  EXPECT_TRUE(leaderboards[1].ends_with(", running")) << leaderboards[1];
  client.StopWith(SIGTERM);
  std::filesystem::remove_all(data);
  std::filesystem::remove(platform);
}

// The lines of a client run against the local server as the run command starts it (the built-in
// game data, texts and resources beside the binary), up to its exit; the elapsed time is cut off.
std::vector<std::string> ClientRunLines(const std::string& pName, const std::string& pMode, int pFrames,
                                        const std::vector<std::string>& pMore = {}) {
  Child server({"--tcp-port", "0", "--http-port", "0", "--mode", pMode});
  auto tcpLine = server.ReadLine();
  auto httpLine = server.ReadLine();
  EXPECT_TRUE(tcpLine && httpLine);
  if (!tcpLine || !httpLine) return {};
  const std::string http = "http://127.0.0.1:" + std::to_string(PortOf(*httpLine, "http"));
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("client-run-" + pName + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::vector<std::string> arguments = {"--data-dir", data.string(), "--config-url", http + "/config", "--ip-url",
                                        http + "/ip", "--crash-url", http + "/crash", "--battle-report", "sample-raid",
                                        "--frames", std::to_string(pFrames)};
  arguments.insert(arguments.end(), pMore.begin(), pMore.end());
  Child client(arguments, VYK_CLIENT_BINARY);
  std::vector<std::string> lines;
  for (std::optional<std::string> line; (line = client.ReadLine());) {
    const size_t elapsed = line->rfind("[", 0) == 0 ? line->find("] ") : std::string::npos;
    lines.push_back(elapsed == std::string::npos ? *line : line->substr(elapsed + 2));
  }
  client.WaitAtMost(5.0);
  std::filesystem::remove_all(data);
  return lines;
}

ptrdiff_t IndexOfLine(const std::vector<std::string>& pLines, const std::string& pStart) {
  const auto found = std::find_if(pLines.begin(), pLines.end(),
                                  [&](const std::string& pLine) { return pLine.rfind(pStart, 0) == 0; });
  return found == pLines.end() ? -1 : found - pLines.begin();
}

// A clean run to the player base writes no error line: the scenes this client does not build yet
// are one line of the summary, and the loading screen's last line says the loading is done. So
// does a run that goes on to the map (the developer build's --context map). No request of the
// run gets an error reply (the crash reporter's summary lists every one it was told of).
TEST(LocalServerProcessTest, AClientRunToThePlayerBaseWritesNoErrorLines) {
  const auto lines = ClientRunLines("clean", "normal", 300);
  ASSERT_GE(IndexOfLine(lines, "client: start-up: reached the player base"), 0) << ::testing::PrintToString(lines);
  ASSERT_GE(IndexOfLine(lines, "client: crash reports ("), 0) << ::testing::PrintToString(lines);
  for (const std::string& line : lines) {
    EXPECT_NE(line.rfind("E ", 0), 0u) << line;
    EXPECT_EQ(line.find("exception reported: ErrorNetResponse"), std::string::npos) << line;
  }
  const ptrdiff_t scenes = IndexOfLine(lines, "client: scenes not part of this client yet: ");
  ASSERT_GE(scenes, 0) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[scenes].find("MapHud"), std::string::npos) << "the map HUD is built: " << lines[scenes];
  EXPECT_NE(lines[scenes].find("default_map_graphics (1 load)"), std::string::npos) << lines[scenes];
  // The built-in base's two rubble zones, of which the server has cleared the first.
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& pLine) {
                           return pLine.find("The base's rubble zones: 2 zones, 1 unlocked, 0 unlocking.") != std::string::npos;
                         }),
            lines.end())
      << ::testing::PrintToString(lines);
  // The sample farm's running upgrade shows its construction visuals as soon as the base is built.
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& pLine) {
                           return pLine.find("The construction visuals of slot 14 start at once.") != std::string::npos;
                         }),
            lines.end());
  // The served player document's two "Camp" generators: the bounty service builds both their
  // missions at start-up (the sample world's bandits, their mercenaries and their units).
  const ptrdiff_t bounty = IndexOfLine(lines, "I [Bounty] bounty: ");
  ASSERT_GE(bounty, 0) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[bounty], "I [Bounty] bounty: 2 missions");
  // The base's dynamic agents: the manager and the player's initial agents are set up.
  for (const char* job : {"client: job done: DYNAMIC_AGENTS_MANAGER_READY",
                          "client: job done: VYK.Quillon.DynamicAgents.DynamicAgentsManager::InitializeInitialPlayerAgents"}) {
    EXPECT_GE(IndexOfLine(lines, job), 0) << job;
  }
  // The bar moves at half its length per second and is taken down with the loading screen before
  // it catches up; the line written once the base is shown says 100 %.
  const ptrdiff_t resumed = IndexOfLine(lines, "client: start-up resumed: the player base is shown");
  ASSERT_GE(resumed, 1);
  EXPECT_EQ(lines[resumed - 1].rfind("client: loading screen: ", 0), 0u) << lines[resumed - 1];
  EXPECT_NE(lines[resumed - 1].find(" Percentage=[100%]"), std::string::npos) << lines[resumed - 1];
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& pLine) { return pLine.find("Percentage=[100%]") != std::string::npos; }),
            1);
}

#if defined(VYK_DEBUG)
TEST(LocalServerProcessTest, AClientRunOnToTheMapWritesNoErrorLines) {
  const auto lines = ClientRunLines("map", "normal", 400, {"--context", "map"});
  ASSERT_GE(IndexOfLine(lines, "client: context started: MapContext"), 0) << ::testing::PrintToString(lines);
  for (const std::string& line : lines) {
    EXPECT_NE(line.rfind("E ", 0), 0u) << line;
    EXPECT_EQ(line.find("no window 'MapHud' could be made"), std::string::npos) << line;
  }
  const ptrdiff_t scenes = IndexOfLine(lines, "client: scenes not part of this client yet: ");
  ASSERT_GE(scenes, 0) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[scenes].find("default_map_graphics (1 load)"), std::string::npos) << lines[scenes];
  EXPECT_EQ(lines[scenes].find("MapHud"), std::string::npos) << "the map context opens the built map HUD: " << lines[scenes];
}

// A clean developer run writes no warning line, neither to the player base nor on to the map, nor
// at its exit: the sample world, the local server and the client's built-in data agree, and the
// teardown ends the services in order.
TEST(LocalServerProcessTest, ACleanDeveloperRunWritesNoWarningLines) {
  struct Case {
    const char* name;
    std::vector<std::string> more;
    const char* reached;
  };
  // As the run command starts it: with the account platform's settings.
  const std::filesystem::path platform =
      std::filesystem::temp_directory_path() / ("client-warnings-platform-" + std::to_string(getpid()) + ".json");
  std::ofstream(platform) << R"({"bridgeClass": "test.platform.Bridge", "tolvSettingsMap": {"mapping": [{"platform": "Android",
      "language": "", "settings": {"gameId": "0123456789", "secretKey": "s", "enhancedSecretKey": "e"}}]}})";
  const Case cases[] = {
      {"base", {}, "client: start-up: reached the player base"},
      {"map", {"--context", "map"}, "client: context started: MapContext"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> more = {"--platform-settings", platform.string()};
    more.insert(more.end(), c.more.begin(), c.more.end());
    const auto lines = ClientRunLines(std::string("warnings-") + c.name, "normal", 400, more);
    ASSERT_GE(IndexOfLine(lines, c.reached), 0) << ::testing::PrintToString(lines);
    ASSERT_GE(IndexOfLine(lines, "client: crash reports ("), 0) << "the run did not reach its end";
    for (const std::string& line : lines) EXPECT_NE(line.rfind("W ", 0), 0u) << line;
  }
  std::filesystem::remove(platform);
}
#endif

// A halted start-up shows its prompt with the texts of the client's text tables, never a missing
// text's placeholder.
TEST(LocalServerProcessTest, AHaltedStartUpLogsItsPromptsTexts) {
  struct Case {
    const char* mode;
    const char* prompt;  // the prompt's line, from its title on
    const char* halt;    // the start of the halt's line
  };
  const Case cases[] = {
      {"maintenance", "Maintenance prompt shown: [Maintenance] The game is down for maintenance. Please come back later.",
       "client: start-up halted: maintenance (prompt: \"The game is down for maintenance. Please come back later.\", ends "},
      {"update-required", "Update prompt shown: [Update required] ",
       "client: start-up halted: update required (prompt: \""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const auto lines = ClientRunLines(std::string("halt-") + c.mode, c.mode, 100);
    const auto prompt = std::find_if(lines.begin(), lines.end(), [&](const std::string& pLine) {
      return pLine.find(c.prompt) != std::string::npos;
    });
    EXPECT_NE(prompt, lines.end()) << ::testing::PrintToString(lines);
    const ptrdiff_t halt = IndexOfLine(lines, c.halt);
    ASSERT_GE(halt, 0) << ::testing::PrintToString(lines);
    for (const std::string& line : lines) EXPECT_EQ(line.find("TEXT ID DOESN'T EXIST"), std::string::npos) << line;
    if (std::string(c.mode) == "update-required") {
      EXPECT_NE(lines[halt].find("update the game to go on playing."), std::string::npos) << lines[halt];
      if (prompt != lines.end()) {
        EXPECT_NE(prompt->find(" (buttons: [Update])"), std::string::npos) << *prompt;
      }
    }
  }
}

// A client stopped at any point of its start-up, or during the battle replay, ends: once its
// last frame is logged it exits within 5 s (its teardown never spins).
struct TeardownCase {
  const char* name;
  const char* mode;
  int frames;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const TeardownCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }

class ClientTeardownTest : public ::testing::TestWithParam<TeardownCase> {};

TEST_P(ClientTeardownTest, ExitsWithinFiveSecondsOfItsLastFrame) {
  Child server({"--tcp-port", "0", "--http-port", "0", "--mode", GetParam().mode});
  auto tcpLine = server.ReadLine();
  auto httpLine = server.ReadLine();
  ASSERT_TRUE(tcpLine && httpLine);
  const std::string http = "http://127.0.0.1:" + std::to_string(PortOf(*httpLine, "http"));
  const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                     ("client-teardown-" + std::string(GetParam().name) + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  // As the run command starts it: the sample game data, its texts and resources.
  const std::string sample = VYK_SAMPLE_DATA_DIR;
  Child client({"--data-dir", data.string(), "--config-url", http + "/config", "--ip-url", http + "/ip", "--crash-url",
                http + "/crash", "--battle-report", "sample-raid", "--resources", sample + "/resources", "--bundles",
                sample + "/bundles", "--frames", std::to_string(GetParam().frames)},
               VYK_CLIENT_BINARY);
  // The last frame is logged by the run's closing line; the teardown follows it.
  std::optional<std::string> line;
  while ((line = client.ReadLine()) && line->find(" frames in ") == std::string::npos) {
  }
  ASSERT_TRUE(line) << "the client's log ended before its closing line";
  const auto status = client.WaitAtMost(5.0);
  ASSERT_TRUE(status.has_value()) << "the client did not exit within 5 s of its last frame";
  EXPECT_TRUE(WIFEXITED(*status)) << *status;
  std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Frames, ClientTeardownTest,
                         ::testing::Values(TeardownCase{"Frame1", "normal", 1}, TeardownCase{"Frame10", "normal", 10},
                                           TeardownCase{"Frame50", "normal", 50},
                                           TeardownCase{"Frame100", "normal", 100},
                                           TeardownCase{"Frame200", "normal", 200},
                                           TeardownCase{"DuringTheReplay", "normal", 130},
                                           TeardownCase{"Maintenance", "maintenance", 300},
                                           TeardownCase{"UpdateRequired", "update-required", 300}),
                         [](const auto& pInfo) { return std::string(pInfo.param.name); });

// A client that keeps its frame rate keeps its CPU rating however long it runs by the clock: a
// run of 600 frames, 20 s and more (the rating fell within 10 s when a paced frame's jitter
// counted as a dip, and at once while a window lowered the frame rate), logs no change of it.
// Its frames must be the machine's alone, so it runs as the CTest entry client_frame_rating,
// alone (RUN_SERIAL), which sets VYK_RUN_ALONE; elsewhere it is skipped.
TEST(ClientFrameRating, AClientThatKeepsItsFrameRateKeepsItsCPURating) {
  if (std::getenv("VYK_RUN_ALONE") == nullptr) GTEST_SKIP() << "runs alone, as the CTest entry client_frame_rating";
  const auto lines = ClientRunLines("rating", "normal", 600);
  ASSERT_GE(IndexOfLine(lines, "client: start-up: reached the player base"), 0) << ::testing::PrintToString(lines);
  ASSERT_GE(IndexOfLine(lines, "client: device ratings: memory "), 0) << "the ratings are logged";
  const auto closing = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& pLine) { return pLine.find(" frames in ") != std::string::npos; });
  ASSERT_NE(closing, lines.end());
  int frames = 0;
  double seconds = 0;
  int target = 0;
  ASSERT_EQ(std::sscanf(closing->c_str(), "client: %d frames in %lf s at target %d fps", &frames, &seconds, &target), 3)
      << *closing;
  EXPECT_EQ(frames, 600);
  EXPECT_GE(seconds, 15.0) << "long enough by the clock for the rating to have fallen twice before";
  for (const std::string& line : lines) {
    EXPECT_EQ(line.rfind("client: device ratings: CPU ", 0), std::string::npos) << line;
  }
}

// One request frame of the client (a 4-byte big-endian length, then the JSON envelope) and the
// JSON messages the server answers until one of a class of pReplies comes (each a 12-byte header of
// big-endian fields, then the uncompressed text).
nlohmann::json AskOverTcp(asio::ip::tcp::socket& pSocket, const std::string& pClass, nlohmann::json pMembers,
                          const std::vector<std::string>& pReplies) {
  const std::string prefix = "VYK.Quillon.Network.ServerMessages.";
  const std::string suffix = ", VYK.Quillon.ServerMessages";
  pMembers["$type"] = prefix + pClass + suffix;
  pMembers["id"] = 1;
  const std::string text = nlohmann::json{{"data", pMembers}}.dump();
  std::string frame;
  for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((text.size() >> shift) & 0xFF));
  asio::write(pSocket, asio::buffer(frame + text));
  for (int frames = 0; frames < 20; ++frames) {
    unsigned char header[12];
    asio::read(pSocket, asio::buffer(header));
    const size_t size = (size_t{header[8]} << 24) | (size_t{header[9]} << 16) | (size_t{header[10]} << 8) | header[11];
    std::string body(size, '\0');
    asio::read(pSocket, asio::buffer(body));
    if (header[0] != 0 || header[1] != 0) continue;
    const auto message = nlohmann::json::parse(body, nullptr, false);
    const auto& data = message.is_object() && message.contains("data") ? message["data"] : message;
    for (const std::string& reply : pReplies) {
      if (data.is_object() && data.value("$type", std::string()) == prefix + reply + suffix) return data;
    }
  }
  ADD_FAILURE() << "no " << pReplies.front();
  return nullptr;
}
nlohmann::json AskOverTcp(asio::ip::tcp::socket& pSocket, const std::string& pClass, nlohmann::json pMembers,
                          const std::string& pReply) {
  return AskOverTcp(pSocket, pClass, std::move(pMembers), std::vector<std::string>{pReply});
}

// The run's server (serving game data, which names its HTTP port in the login) answers every
// device's login as the sample world's player, whose own profile holds its base's cell and its
// alliance.
TEST(LocalServerProcessTest, EveryLoginIsTheSampleWorldsPlayer) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("localserver-sample-player-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  Child child({"--tcp-port", "0", "--http-port", "0", "--game-data", data.string()});
  auto tcpLine = child.ReadLine();
  auto httpLine = child.ReadLine();
  ASSERT_TRUE(tcpLine && httpLine);
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::make_address("127.0.0.1"), PortOf(*tcpLine, "tcp")});
  const timeval guard{kGuardMillis / 1000, 0};
  ASSERT_EQ(setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard), 0);
  for (const char* device : {"device-7", "another-device"}) {
    SCOPED_TRACE(device);
    const auto login = AskOverTcp(socket, "AuthNetRequest", {{"deviceId", device}}, "AuthNetResponse");
    ASSERT_TRUE(login.is_object());
    EXPECT_EQ(login["user"].value("id", int64_t{0}), 1001);
    EXPECT_EQ(login.value("name", std::string()), device);
  }
  const auto answer = AskOverTcp(socket, "GetPlayerProfileNetRequest", {{"playerId", 1001}}, "GetPlayerProfileNetResponse");
  ASSERT_TRUE(answer.is_object());
  const auto& profile = answer["profile"];
  ASSERT_TRUE(profile.is_object()) << answer.dump();
  EXPECT_EQ(profile.value("name", std::string()), "another-device") << "the player's own profile, named at its login";
  ASSERT_TRUE(profile.contains("coord")) << profile.dump();
  EXPECT_EQ(profile["coord"].value("x", -1), 10);
  EXPECT_EQ(profile["coord"].value("y", -1), 12);
  ASSERT_TRUE(profile.contains("alliance")) << profile.dump();
  EXPECT_EQ(profile["alliance"].value("id", int64_t{0}), 4242);
  socket.close();
  child.StopWith(SIGTERM);
  std::filesystem::remove_all(data);
}

// Once a maintenance is over, the login is the sample world's player as well, with its own profile.
TEST(LocalServerProcessTest, AfterTheMaintenanceTheLoginIsTheSampleWorldsPlayerToo) {
  Child child({"--tcp-port", "0", "--http-port", "0", "--mode", "maintenance", "--maintenance-seconds", "1"});
  auto tcpLine = child.ReadLine();
  auto httpLine = child.ReadLine();
  ASSERT_TRUE(tcpLine && httpLine);
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::make_address("127.0.0.1"), PortOf(*tcpLine, "tcp")});
  const timeval guard{kGuardMillis / 1000, 0};
  ASSERT_EQ(setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard), 0);
  nlohmann::json login;
  // The maintenance lasts a second of the server's clock: the login is refused until it is over.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMillis);
  while (std::chrono::steady_clock::now() < until) {
    login = AskOverTcp(socket, "AuthNetRequest", {{"deviceId", "device-7"}},
                       std::vector<std::string>{"AuthNetResponse", "MaintenanceNetResponse"});
    ASSERT_TRUE(login.is_object());
    if (login.contains("user")) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(login.contains("user")) << "the maintenance never ended";
  EXPECT_EQ(login["user"].value("id", int64_t{0}), 1001);
  const auto answer = AskOverTcp(socket, "GetPlayerProfileNetRequest", {{"playerId", 1001}}, "GetPlayerProfileNetResponse");
  ASSERT_TRUE(answer.is_object() && answer["profile"].is_object()) << answer.dump();
  EXPECT_EQ(answer["profile"].value("name", std::string()), "device-7") << "the player's own profile, named at its login";
  EXPECT_TRUE(answer["profile"].contains("coord")) << answer.dump();
  socket.close();
  child.StopWith(SIGTERM);
}

TEST(LocalServerProcessTest, UnusableScriptEndsWithExitOne) {
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / ("localserver-bad-" + std::to_string(getpid()) + ".json");
  std::ofstream(script) << "[";
  Child child({"--tcp-port", "0", "--http-port", "0", "--http-script", script.string()});
  EXPECT_FALSE(child.ReadLine().has_value());  // no port lines
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::filesystem::remove(script);
}

}  // namespace
