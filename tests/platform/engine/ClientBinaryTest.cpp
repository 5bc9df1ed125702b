// Runs the built client executable: bounded runs, a run ended by SIGTERM, usage errors, and
// which stream each line goes to.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class ClientProcess {
 public:
  explicit ClientProcess(std::vector<std::string> pArgs) {
    int fds[2];
    int errors[2];
    if (pipe(fds) != 0) return;
    if (pipe(errors) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      dup2(errors[1], STDERR_FILENO);
      close(fds[0]);
      close(fds[1]);
      close(errors[0]);
      close(errors[1]);
      std::vector<char*> argv;
      std::string binary = VYK_CLIENT_BINARY;
      argv.push_back(binary.data());
      for (auto& a : pArgs) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(binary.c_str(), argv.data());
      _exit(127);
    }
    close(fds[1]);
    close(errors[1]);
    out_ = fds[0];
    err_ = errors[0];
  }
  ~ClientProcess() {
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  bool Started() const { return pid_ > 0 && out_ >= 0; }
  // Reads standard output until pNeedle has appeared or the stream ends.
  bool ReadUntil(const std::string& pNeedle) {
    char buffer[256];
    while (output_.find(pNeedle) == std::string::npos) {
      const ssize_t n = read(out_, buffer, sizeof buffer);
      if (n <= 0) return false;
      output_.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }
  int Signal(int pSignal) { return kill(pid_, pSignal); }
  // The exit status; -1 when the process did not exit normally.
  int Wait() {
    // Both streams drained to their ends, in turns (so that neither pipe fills up).
    bool outOpen = true;
    bool errOpen = true;
    char buffer[4096];
    while (outOpen || errOpen) {
      pollfd fds[2] = {{outOpen ? out_ : -1, POLLIN, 0}, {errOpen ? err_ : -1, POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) break;
      for (int i = 0; i < 2; ++i) {
        if (fds[i].revents == 0) continue;
        const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        if (n <= 0) {
          (i == 0 ? outOpen : errOpen) = false;
          continue;
        }
        (i == 0 ? output_ : errors_).append(buffer, static_cast<size_t>(n));
      }
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& output() const { return output_; }
  const std::string& errors() const { return errors_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string errors_;
  bool waited_ = false;
  std::string output_;
};

class ClientBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = fs::temp_directory_path() /
              ("vyk-client-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid())) /
              "nested";
    fs::remove_all(dataDir.parent_path());
  }
  void TearDown() override { fs::remove_all(dataDir.parent_path()); }
  fs::path dataDir;
};

std::vector<std::string> Lines(const std::string& pText) {
  std::vector<std::string> lines;
  std::istringstream in(pText);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Without a server the start-up cannot reach the player base: a bounded run is then a failure.
TEST_F(ClientBinaryTest, ABoundedRunThatDoesNotReachThePlayerBaseExitsOne) {
  ClientProcess client({"--frames", "5", "--data-dir", dataDir.string()});
  ASSERT_TRUE(client.Started());
  EXPECT_EQ(client.Wait(), 1);
  EXPECT_THAT(client.output(), HasSubstr("5 frames"));
  EXPECT_THAT(client.output(), HasSubstr("target 30 fps"));
  EXPECT_THAT(client.errors(), HasSubstr("the start-up did not reach the player base in 5 frames"));
  EXPECT_TRUE(fs::is_directory(dataDir));  // the data folder is created
}

// Ordinary and warning lines go to standard output only; errors to standard error, and to
// standard output too (another file here), so the log there stays whole.
TEST_F(ClientBinaryTest, OrdinaryLinesGoToStandardOutputAndErrorsToStandardError) {
  ClientProcess client({"--frames", "30", "--data-dir", dataDir.string(), "--config-url", "http://127.0.0.1:9/config"});
  ASSERT_TRUE(client.Started());
  client.Wait();
  const auto out = Lines(client.output());
  const auto err = Lines(client.errors());
  ASSERT_FALSE(err.empty()) << "a start-up without a server logs an error";
  size_t ordinary = 0;
  for (const auto& line : out) {
    if (line.find("] I ") != std::string::npos || line.find("] client: ") != std::string::npos) ++ordinary;
  }
  EXPECT_GT(ordinary, 0u) << client.output();
  for (const auto& line : err) {
    EXPECT_TRUE(line.find("] E ") != std::string::npos || line.rfind("client: ", 0) == 0) << "not an error: " << line;
    if (line.find("] E ") != std::string::npos) {
      EXPECT_NE(client.output().find(line.substr(line.find("] E "))), std::string::npos) << "not in the log: " << line;
    }
  }
  EXPECT_EQ(client.output().find("\x1b["), std::string::npos) << "colour on a pipe";
}

// Usage errors exit 2 and name what is wrong; --help shows the defaults and the exit codes.
TEST_F(ClientBinaryTest, UsageErrorsExitTwoAndHelpNamesDefaultsAndExitCodes) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--frames", "-1"}, "--frames must be a whole number from 0 (run until SIGINT/SIGTERM) to 2147483647, not '-1'"},
      {{"--frames", "many"}, "not 'many'"},
      {{"--no-such-option"}, "--no-such-option"},
      {{"--log-level", "loud"}, "loud"},
  };
  for (const auto& c : cases) {
    auto args = c.args;
    args.insert(args.end(), {"--data-dir", dataDir.string()});
    ClientProcess client(args);
    ASSERT_TRUE(client.Started());
    EXPECT_EQ(client.Wait(), 2) << c.args.front();
    EXPECT_THAT(client.errors(), HasSubstr(c.message));
    EXPECT_EQ(client.output(), "");
  }
  ClientProcess help({"--help"});
  ASSERT_TRUE(help.Started());
  EXPECT_EQ(help.Wait(), 0);
  EXPECT_THAT(help.output(), HasSubstr("vyk-client"));  // the default data folder
  EXPECT_THAT(help.output(), HasSubstr("Exit status: 0 when the start-up reached the player base"));
  EXPECT_THAT(help.output(), HasSubstr("2 for a usage error"));
}

#if defined(VYK_DEBUG)
// The developer build opens a design preview scene in place of the game's start-up: the scene's
// own reduced installer loads the shipped bundles, and the scene says when it is ready.
TEST_F(ClientBinaryTest, APreviewSceneOpensInPlaceOfTheStartUpAndGetsReady) {
  ClientProcess client({"--preview-scene", "ProbabilityTreeDemo", "--frames", "900", "--data-dir", dataDir.string()});
  ASSERT_TRUE(client.Started());
  ASSERT_TRUE(client.ReadUntil("client: preview scene ProbabilityTreeDemo: ready")) << client.output();
  ASSERT_EQ(client.Signal(SIGTERM), 0);
  EXPECT_EQ(client.Wait(), 0) << client.errors();
  EXPECT_THAT(client.output(), ::testing::Not(HasSubstr("start-up:"))) << "the game's start-up does not run";

  ClientProcess unknown({"--preview-scene", "NoSuchScene", "--data-dir", dataDir.string()});
  ASSERT_TRUE(unknown.Started());
  EXPECT_EQ(unknown.Wait(), 2);
  EXPECT_THAT(unknown.errors(), HasSubstr("NoSuchScene"));
}
#endif

TEST_F(ClientBinaryTest, SigtermEndsTheLoopWithExitZero) {
  ClientProcess client({"--data-dir", dataDir.string()});
  ASSERT_TRUE(client.Started());
  ASSERT_TRUE(client.ReadUntil("client: running"));
  ASSERT_EQ(client.Signal(SIGTERM), 0);
  EXPECT_EQ(client.Wait(), 0);
  EXPECT_THAT(client.output(), HasSubstr("stopped by signal 15"));
}

}  // namespace
