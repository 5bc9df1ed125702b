// Developer log outputs: the message monitor's file, the memory profile rows, the log file
// writer and the log mailer's refusal to send credentials without TLS.
#include <gtest/gtest.h>

#if defined(VYK_DEBUG)

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "log/Debug.h"
#include "diag/devtools/NetworkMessageMonitor.h"
#include "diag/log/DebugLogOutput.h"
#include "diag/log/MemoryProfileLogger.h"
#include "net/messages/CoreMessages.h"
#include "net/startup/StartupMessages.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Profiler.h"

namespace vyk {
namespace {

// A path that can't be opened yields an empty string, not an error: nothing is read from the
// failed stream. Callers therefore see a missing file as empty text. Binary mode keeps line ends
// as written, which the exact comparisons below rely on.
std::string ReadAll(const std::string& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test an empty data folder of its own and points the engine's process-wide data path
// at it. Files written under that path vanish with the folder in TearDown.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test binaries running at the same time apart. Tests within one process
    // get the same path again, which works because TearDown removes the folder after each.
    dataDir = std::filesystem::temp_directory_path() / ("dev_logs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    // Must be read before the next line overwrites it, since TearDown puts this value back.
    previousDataPath = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(dataDir.string());
  }
  void TearDown() override {
    engine::Application::SetPersistentDataPath(previousDataPath);
    std::filesystem::remove_all(dataDir);
  }
  std::filesystem::path dataDir;
  std::string previousDataPath;
};

using MonitorTest = DataFolderTest;

TEST_F(MonitorTest, OneArrayAppendedInPlaceWithSecretsMasked) {
  using quillon::debug::NetworkMessageMonitor;
  using namespace quillon::network;
  // The monitor's records are static and survive from test to test, so each monitor test clears
  // them at its start and again at its end.
  NetworkMessageMonitor::Clear();
  auto request = std::make_shared<servermessages::AuthNetRequest>();
  request->VykSessionKey = "session-secret";
  request->DeviceId = "dev-1";
  auto reply = std::make_shared<servermessages::AuthNetResponse>();
  reply->AuthKey = "auth-secret";
  RequestMessageCache::CachedRequest pending(request, {}, {}, nullptr, {});
  NetworkMessageMonitor::MessageReceived(reply, pending, 12.25);
  NetworkMessageMonitor::MessageReceived(std::make_shared<servermessages::PingNetResponse>(),
                                         RequestMessageCache::CachedRequest(std::make_shared<servermessages::PingNetRequest>(),
                                                                            {}, {}, nullptr, {}),
                                         3.5);
  const std::string text = ReadAll(NetworkMessageMonitor::SessionFileName());
  // The secrets are searched for in the raw text, before parsing, so a leak under any key or in
  // any record would be caught, not just in the two fields checked below.
  EXPECT_EQ(text.find("session-secret"), std::string::npos);
  EXPECT_EQ(text.find("auth-secret"), std::string::npos);
  const auto json = nlohmann::json::parse(text);
  ASSERT_TRUE(json.is_array());
  ASSERT_EQ(json.size(), 2u);
  // 12.25 and 3.5 are exact in binary, so comparing them with == after the trip through JSON text
  // is sound.
  EXPECT_EQ(json[0]["milliseconds"], 12.25);
  EXPECT_EQ(json[0]["request"]["deviceId"], "dev-1");
  // Members appear under keys with a lower-case first letter, and a masked one keeps its key with
  // "***" as the value, so a reader can still see that it was set.
  EXPECT_EQ(json[0]["request"]["vykSessionKey"], "***");
  EXPECT_EQ(json[0]["response"]["authKey"], "***");
  EXPECT_FALSE(json[0]["request"].contains("$type"));
  EXPECT_EQ(json[1]["milliseconds"], 3.5);

  NetworkMessageMonitor::Clear();
  NetworkMessageMonitor::MessageReceived(std::make_shared<servermessages::PingNetResponse>(),
                                         RequestMessageCache::CachedRequest(std::make_shared<servermessages::PingNetRequest>(),
                                                                            {}, {}, nullptr, {}),
                                         1.0);
  EXPECT_EQ(nlohmann::json::parse(ReadAll(NetworkMessageMonitor::SessionFileName())).size(), 1u)
      << "after Clear the file holds the one new record";
  NetworkMessageMonitor::Clear();
}

// The monitor outlives a session of the client in the process: a later session whose data folder
// was emptied (the same path made again) or is another folder gets a file of its own records,
// never an append to a file it does not hold; and a file changed behind the monitor's back is
// written whole again.
TEST_F(MonitorTest, ALaterSessionWritesAFileOfItsOwnRecords) {
  using quillon::debug::NetworkMessageMonitor;
  using namespace quillon::network;
  namespace fs = std::filesystem;
  // Logs one ping exchange. The messages are all alike, so the duration serves as the record's
  // identity in the comparisons below.
  const auto record = [](double pMilliseconds) {
    NetworkMessageMonitor::MessageReceived(std::make_shared<servermessages::PingNetResponse>(),
                                           RequestMessageCache::CachedRequest(std::make_shared<servermessages::PingNetRequest>(),
                                                                              {}, {}, nullptr, {}),
                                           pMilliseconds);
  };
  // Reads the durations back from the file in order. Parsing runs with exceptions off, so a
  // missing or malformed file gives {-1}, which matches no expected list and fails the comparison
  // instead of aborting the test.
  const auto milliseconds = [] {
    std::vector<double> values;
    const std::string text = ReadAll(NetworkMessageMonitor::SessionFileName());
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_array()) return std::vector<double>{-1};
    for (const auto& entry : json) values.push_back(entry["milliseconds"].get<double>());
    return values;
  };
  // Collects error-level log lines, so that a write which fails but is only logged still fails the
  // test at the end.
  std::vector<std::string> errors;
  const uint64_t token = engine::EngineLog::SubscribeLogMessageReceivedThreaded(
      [&](std::string_view pText, std::string_view, engine::LogType pType) {
        if (pType == engine::LogType::Error) errors.emplace_back(pText);
      });
  NetworkMessageMonitor::Clear();
  record(1.0);
  record(2.0);
  EXPECT_EQ(milliseconds(), (std::vector<double>{1.0, 2.0}));

  // The session ends; the next one's folder is made afresh at the same path.
  fs::remove_all(dataDir);
  fs::create_directories(dataDir);
  // The path is unchanged, so the history in memory still counts as the same run: records 1 and 2
  // are gone from disk but must come back along with 3.
  record(3.0);
  EXPECT_EQ(milliseconds(), (std::vector<double>{1.0, 2.0, 3.0})) << "the whole history, not an append to nothing";

  // Changed on disk: written whole again.
  std::ofstream(NetworkMessageMonitor::SessionFileName(), std::ios::trunc) << "[\n  {}\n]";
  // The temporary stream above closes at the end of its statement, so the replaced text is on disk
  // before this record. That text is itself a valid array, so appending to it would still parse;
  // only the full list of four shows a rewrite.
  record(4.0);
  EXPECT_EQ(milliseconds(), (std::vector<double>{1.0, 2.0, 3.0, 4.0}));

  // Another folder is another run: its file holds that run's records only.
  const fs::path other = dataDir / "next-session";
  fs::create_directories(other);
  engine::Application::SetPersistentDataPath(other.string());
  record(5.0);
  EXPECT_EQ(fs::path(NetworkMessageMonitor::SessionFileName()).parent_path(), other);
  EXPECT_EQ(milliseconds(), (std::vector<double>{5.0}));
  // The change of folder drops the history in memory as well as starting a new file: four records
  // before, one now.
  EXPECT_EQ(NetworkMessageMonitor::GetHistoryData().size(), 1u);
  // The handler captures the local errors vector by reference, so it has to be detached before the
  // test returns.
  engine::EngineLog::Unsubscribe(token);
  // The streamed operand is evaluated only when the expectation fails, that is when errors has an
  // element, so front() is never called on an empty vector.
  EXPECT_TRUE(errors.empty()) << errors.front();
  engine::Application::SetPersistentDataPath(dataDir.string());
  NetworkMessageMonitor::Clear();
}

TEST_F(MonitorTest, TheDataFolderKeepsTheFilesOfTheLastRunsOnly) {
  using quillon::debug::NetworkMessageMonitor;
  using namespace quillon::network;
  namespace fs = std::filesystem;
  NetworkMessageMonitor::Clear();
  const fs::path folder = engine::Application::persistentDataPath();
  // Seven earlier runs' files (older ticks than this run's), and files of other names.
  for (int i = 1; i <= 7; ++i) std::ofstream(folder / ("NetworkMessageMonitor_" + std::to_string(1000 + i) + ".json")) << "[]";
  // Shares the prefix and extension of the run files but has no number between them, so pruning
  // must neither delete it nor count it.
  std::ofstream(folder / "NetworkMessageMonitor_notes.json") << "kept";
  std::ofstream(folder / "debuglog_1.txt") << "kept";
  // One record is enough to create this run's file and prune the older ones, so the files above
  // have to exist before it.
  NetworkMessageMonitor::MessageReceived(std::make_shared<servermessages::PingNetResponse>(),
                                         RequestMessageCache::CachedRequest(std::make_shared<servermessages::PingNetRequest>(),
                                                                            {}, {}, nullptr, {}),
                                         1.0);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  const std::string current = fs::path(NetworkMessageMonitor::SessionFileName()).filename().string();
  EXPECT_TRUE(names.contains(current));
  // This run's file and the newest four earlier ones.
  for (int i = 1; i <= 7; ++i) {
    // Five files stay in total: the current one plus 1004 to 1007, while 1001 to 1003 go.
    EXPECT_EQ(names.contains("NetworkMessageMonitor_" + std::to_string(1000 + i) + ".json"), i >= 4) << i;
  }
  EXPECT_TRUE(names.contains("NetworkMessageMonitor_notes.json"));
  EXPECT_TRUE(names.contains("debuglog_1.txt"));
  NetworkMessageMonitor::Clear();
}

using MemoryProfileTest = DataFolderTest;

TEST_F(MemoryProfileTest, HeaderThenNumberedRowsInWholeMegabytes) {
  engine::Profiler::ResetToDefaults();
  // Sizes round down to whole megabytes of 1048576 bytes: 1048575 gives 0, 1048576 gives 1, and 3
  // * 1048576 + 5 gives 3. The last two figures, 7 and 9, go to the console unconverted.
  engine::Profiler::SetFigures(1048575, 1048576, 3 * 1048576 + 5, 0, 7, 9);
  // The three values add up to 2097162, which is 2 whole megabytes, the sixth number in each row.
  engine::Profiler::SetLoadedObjects(engine::LoadedObjectKind::Texture, {1048576, 1048576, 10});
  library::MemoryProfileLogger logger;
  std::ostringstream console;
  logger.SetConsole(&console);
  const std::string base = (dataDir / "run").string();
  logger.WriteEngineMemoryStatsToFile(base);
  // The second call appends a row numbered 2 and does not repeat the header.
  logger.WriteEngineMemoryStatsToFile(base);
  EXPECT_EQ(ReadAll(base + "_memoryStats.txt"), std::string(library::MemoryProfileLogger::HEADER) +
                                                     "\n[1, 0, 1, 3, 0, 2, 0, 0, 0, 0],\n[2, 0, 1, 3, 0, 2, 0, 0, 0, 0],\n");
  EXPECT_EQ(console.str(), "Used heap size: 7\nTotal managed memory: 9\nUsed heap size: 7\nTotal managed memory: 9\n");
  // Row numbers belong to the logger object, so a new one starts at 1 again.
  library::MemoryProfileLogger second;
  second.SetConsole(&console);
  second.WriteEngineMemoryStatsToFile((dataDir / "other").string());
  EXPECT_NE(ReadAll((dataDir / "other").string() + "_memoryStats.txt").find("\n[1, "), std::string::npos);
  second.Dispose();
  // After Dispose a write throws, even for a base name whose file already exists.
  EXPECT_THROW(second.WriteEngineMemoryStatsToFile(base), std::logic_error);
  // The profiler's figures are static, so they are reset here for whatever test runs next.
  engine::Profiler::ResetToDefaults();
}

using LogOutputTest = DataFolderTest;

TEST_F(LogOutputTest, TimeStamps) {
  // 2026-12-28 14:03:07.123 UTC is 1798466587123 ms.
  // ISO 8601 local time with its offset: a 24-hour clock, the day before where the offset says so.
  struct Case {
    int64_t offsetSeconds;
    const char* stamp;
  };
  // The offset is added to the UTC time and its sign covers hours and minutes together: -7380
  // seconds is -02:03, so 14:03:07 becomes 12:00:07. With +11:00 the hour reaches 25, which is 01
  // on the next day.
  const Case cases[] = {
      {0, "2026-12-28T14:03:07.123+00:00"},
      {-14 * 3600, "2026-12-28T00:03:07.123-14:00"},
      {-2 * 3600 - 3 * 60, "2026-12-28T12:00:07.123-02:03"},
      {5 * 3600 + 30 * 60, "2026-12-28T19:33:07.123+05:30"},
      {11 * 3600, "2026-12-29T01:03:07.123+11:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(library::DebugLogOutput::FormatTimeStamp(1798466587123, c.offsetSeconds), c.stamp) << c.offsetSeconds;
  }
  // Less than one second after the epoch: the seconds stay 00 and all of the value lands in the
  // fraction.
  EXPECT_EQ(library::DebugLogOutput::FormatTimeStamp(999, 0), "1970-01-01T00:00:00.999+00:00");
}

TEST_F(LogOutputTest, LinesBatchedInOrderAndFlushedWhenDestroyed) {
  engine::Engine engineInstance;
  // SetSink returns the sink it replaces. It is put back before the assertions, so an ASSERT that
  // leaves the test early can't leave the sink empty for later tests.
  auto old = Debug::SetSink({});
  auto* object = engine::GameObject::Create("DebugLogOutput");
  auto* output = object->AddComponent<library::DebugLogOutput>();
  // A pause far longer than the test: destroying the component must wake the writer.
  output->flushIntervalsInSeconds = 3600.0f;
  output->StartLogging();
  output->StartLogging();  // a second start is nothing
  const std::string path = library::DebugLogOutput::LOG_FILE_PATH();
  output->HandleLog("first", "", engine::LogType::Log);
  output->HandleLog("second", "at frame", engine::LogType::Error);
  output->HandleLog("<color=#AABBCCFF>[Quests] <b>tagged</b></color> \x1b[2J", "", engine::LogType::Log);
  // Destroying the object has to write out all pending entries before it returns, as the file is
  // read right afterwards.
  engine::DestroyImmediate(object);
  Debug::SetSink(old);
  const std::string text = ReadAll(path);
  // Each entry: its line, its stack's lines, one empty line (no second one for an empty stack).
  // The header names the folder, then the file in it.
  const size_t directory = text.find("] DebugLogOutput Directory=" + std::filesystem::path(path).parent_path().string() +
                                     " File=" + std::filesystem::path(path).filename().string() + "\n\n[");
  // The trailing "[" is the start of the next entry's time stamp, so the match also proves that
  // exactly one empty line separates the two.
  const size_t first = text.find("] first\n\n[");
  const size_t second = text.find("] second\nat frame\n\n[");
  EXPECT_EQ(text.find("\n\n\n"), std::string::npos) << text;
  EXPECT_NE(directory, std::string::npos) << text;
  // ASSERT rather than EXPECT, because npos is the largest size_t: a missing second entry would
  // otherwise pass the order check below.
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_LT(first, second);
  // A file shows no format tags, and no control character as itself.
  EXPECT_NE(text.find("] [Quests] tagged \\x1B[2J\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("<color="), std::string::npos) << text;
  EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("debuglog_", 0), 0u);
}

// A plain-text SMTP server that offers no STARTTLS and records every command it receives.
class PlainSmtpFixture {
 public:
  explicit PlainSmtpFixture(std::string& pReceived) : received(pReceived) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname reports below. The socket is
    // listening before the thread starts, so a client can connect even if accept has not been
    // reached yet.
    address.sin_port = 0;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(listener, 1);
    socklen_t length = sizeof(address);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    worker = std::thread([this] { Serve(); });
  }
  // Shutting down the listener wakes an accept still waiting when no client ever came; without
  // that the join would hang. Once a client is connected, the join waits until it closes its side.
  ~PlainSmtpFixture() {
    ::shutdown(listener, SHUT_RDWR);
    ::close(listener);
    if (worker.joinable()) worker.join();
  }
  int port = 0;
  // Written by the worker thread without a lock, so the owner may read it only after this object
  // is destroyed and the thread joined.
  std::string& received;

 private:
  // Serves a single connection, then ends.
  void Serve() {
    const int peer = ::accept(listener, nullptr, nullptr);
    if (peer < 0) return;
    auto say = [peer](const std::string& pLine) { (void)!::write(peer, pLine.data(), pLine.size()); };
    say("220 fixture ESMTP\r\n");
    char buffer[1024];
    std::string pending;
    while (true) {
      const ssize_t n = ::read(peer, buffer, sizeof(buffer));
      if (n <= 0) break;
      pending.append(buffer, static_cast<size_t>(n));
      size_t end;
      // TCP keeps no line boundaries: one read may hold several commands or part of one. "EHLO
      // x\r\nQU" gives one line and leaves "QU" in pending for the next read.
      while ((end = pending.find("\r\n")) != std::string::npos) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 2);
        received += line + "\n";
        if (line.rfind("EHLO", 0) == 0) {
          // Offers AUTH but not STARTTLS, so a client that doesn't insist on encryption would go
          // on to send its password.
          say("250-fixture\r\n250 AUTH PLAIN LOGIN\r\n");
        } else if (line.rfind("QUIT", 0) == 0) {
          say("221 bye\r\n");
        } else {
          say("502 no\r\n");
        }
      }
    }
    ::close(peer);
  }
  int listener = -1;
  std::thread worker;
};

TEST_F(LogOutputTest, MailerSendsNoCredentialsWithoutTls) {
  const std::string file = (dataDir / "log.txt").string();
  std::ofstream(file) << "log";
  library::DebugLogOutputUploaderSettings settings;
  settings.sourceAddress = "dev@example.com";
  settings.recipients = {"team@example.com"};
  settings.host = "127.0.0.1";
  // The password is still unset here, and the upload must throw for that alone.
  EXPECT_THROW(settings.Upload(file), std::runtime_error) << "no password, no mail";

  std::string received;
  {
    // The inner scope ends the fixture, and with it the worker thread, before received is examined
    // below.
    PlainSmtpFixture smtp(received);
    settings.port = smtp.port;
    settings.sourcePassword = "hunter2";
    EXPECT_THROW(settings.Upload(file), std::runtime_error);
  }
  // Proves that the client really reached the server; without it the two checks below would also
  // pass for a mailer that never connected.
  EXPECT_NE(received.find("EHLO"), std::string::npos) << received;
  // received holds only the client's lines, so the AUTH in the server's own reply can't match
  // here.
  EXPECT_EQ(received.find("AUTH"), std::string::npos) << received;
  EXPECT_EQ(received.find("MAIL FROM"), std::string::npos) << received;
}

}  // namespace
}  // namespace vyk

#endif  // VYK_DEBUG
