// Runs the built client executable: a bounded run and a run ended by SIGTERM.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class ClientProcess {
 public:
  explicit ClientProcess(std::vector<std::string> pArgs) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      std::vector<char*> argv;
      std::string binary = VYK_CLIENT_BINARY;
      argv.push_back(binary.data());
      for (auto& a : pArgs) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(binary.c_str(), argv.data());
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ~ClientProcess() {
    if (out_ >= 0) close(out_);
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
    ReadUntil("\x01never");  // drain to the end
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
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

TEST_F(ClientBinaryTest, RunsTheGivenFramesAndExitsCleanly) {
  ClientProcess client({"--frames", "5", "--data-dir", dataDir.string()});
  ASSERT_TRUE(client.Started());
  EXPECT_EQ(client.Wait(), 0);
  EXPECT_THAT(client.output(), HasSubstr("5 frames"));
  EXPECT_THAT(client.output(), HasSubstr("target 30 fps"));
  EXPECT_TRUE(fs::is_directory(dataDir));  // the data folder is created
}

TEST_F(ClientBinaryTest, SigtermEndsTheLoopWithExitZero) {
  ClientProcess client({"--data-dir", dataDir.string()});
  ASSERT_TRUE(client.Started());
  ASSERT_TRUE(client.ReadUntil("client: running"));
  ASSERT_EQ(client.Signal(SIGTERM), 0);
  EXPECT_EQ(client.Wait(), 0);
  EXPECT_THAT(client.output(), HasSubstr("stopped by signal 15"));
}

TEST_F(ClientBinaryTest, RejectsANegativeFrameCount) {
  ClientProcess client({"--frames", "-1", "--data-dir", dataDir.string()});
  ASSERT_TRUE(client.Started());
  EXPECT_NE(client.Wait(), 0);
}

}  // namespace
