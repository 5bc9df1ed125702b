/*
 * Runs LocalServer in the test process and talks to it over loopback sockets, with asio for the
 * raw TCP side and httplib for HTTP. The options given at construction carry the hooks, a script
 * path and ports; Start binds, and the port getters then tell a client where to connect. Hooks and
 * log sinks that record do so into objects on the test's stack, declared ahead of the server so
 * that they outlive it. Received bytes are awaited through a promise, and log lines are checked
 * after that wait or after Stop.
 */
#include "tools/localserver/LocalServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <asio.hpp>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace vyk::localserver {
namespace {

using asio::ip::tcp;
using namespace std::chrono_literals;

// A guard against a hung server, not a pause: every wait ends as soon as its
// condition holds.
constexpr auto kGuard = 10s;

// Holds a script file on disk for as long as the object lives, so it has to outlive the Start call
// that is given its path.
class TempScript {
 public:
  explicit TempScript(const std::string& pText) {
    std::string pattern = (std::filesystem::temp_directory_path() / "localserver-script-XXXXXX").string();
    // mkstemp replaces the X's in the buffer itself, so pattern holds the real file name
    // afterwards. The descriptor is not needed: the text is written by reopening that path.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    close(fd);
    path_ = pattern;
    std::ofstream(path_, std::ios::binary) << pText;
  }
  ~TempScript() { std::filesystem::remove(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Collects log lines under a lock, since the server may log from its own threads while the test
// reads. The sink keeps a pointer to this object, so a Log must neither move nor die before its
// server.
struct Log {
  std::mutex lock;
  std::vector<std::string> lines;
  std::function<void(std::string_view)> Sink() {
    return [this](std::string_view pLine) {
      std::lock_guard guard(lock);
      lines.emplace_back(pLine);
    };
  }
  bool Has(const std::string& pLine) {
    std::lock_guard guard(lock);
    // Compares whole lines, so a line with extra text around the wanted words does not count.
    return std::find(lines.begin(), lines.end(), pLine) != lines.end();
  }
};

// Collects received bytes until an expected count has arrived.
struct Received {
  std::mutex lock;
  std::string bytes;
  // One entry per call of the hook, not per connection: a connection whose bytes arrive in two
  // reads appears twice.
  std::vector<uint64_t> connectionIds;
  std::size_t expected = 0;
  std::promise<void> done;
  void Add(TcpConnection& pConnection, std::span<const uint8_t> pBytes) {
    std::lock_guard guard(lock);
    bytes.append(pBytes.begin(), pBytes.end());
    connectionIds.push_back(pConnection.Id());
    // The promise is fulfilled only when the total lands exactly on expected, so a test must set
    // expected before Start and send precisely that many bytes. With 11 expected, reads of 5 and 6
    // complete it on the second call.
    if (bytes.size() == expected) done.set_value();
  }
};

TEST(LocalServerTest, BindsLoopbackEphemeralPorts) {
  Log log;
  LocalServer server({.log = log.Sink()});
  // No port is known until Start has bound one, and the getter says so with 0.
  EXPECT_EQ(server.TcpPort(), 0);
  server.Start();
  EXPECT_TRUE(server.IsRunning());
  EXPECT_NE(server.TcpPort(), 0);
  EXPECT_NE(server.HttpPort(), 0);
  EXPECT_NE(server.TcpPort(), server.HttpPort());
  server.Stop();
  EXPECT_FALSE(server.IsRunning());
  server.Stop();  // idempotent
}

TEST(LocalServerTest, ReceivedTcpBytesReachTheHookAndAreLogged) {
  Received received;
  received.expected = 11;
  Log log;
  LocalServer server({.onTcpReceived = [&](TcpConnection& c, std::span<const uint8_t> b) { received.Add(c, b); },
                      .log = log.Sink()});
  server.Start();

  asio::io_context io;
  tcp::socket client(io);
  client.connect({asio::ip::make_address("127.0.0.1"), server.TcpPort()});
  asio::write(client, asio::buffer(std::string("hello")));
  // The explicit length keeps the leading zero byte, at which a plain literal would end as an
  // empty string. It makes 6 bytes, and 5 + 6 gives the 11 expected.
  asio::write(client, asio::buffer(std::string("\0world", 6)));
  ASSERT_EQ(received.done.get_future().wait_for(kGuard), std::future_status::ready);
  {
    std::lock_guard guard(received.lock);
    EXPECT_EQ(received.bytes, std::string("hello\0world", 11));
    for (auto id : received.connectionIds) EXPECT_EQ(id, 1u);
  }
  // TCP keeps no message boundaries: the two writes may be read apart, the first as 5 bytes, or
  // together as 11.
  EXPECT_TRUE(log.Has("tcp #1 received 5 bytes") || log.Has("tcp #1 received 11 bytes"));
  server.Stop();
}

TEST(LocalServerTest, HookCanAnswerThroughTheConnection) {
  LocalServer server({.onTcpReceived =
                          [](TcpConnection& c, std::span<const uint8_t> b) {
                            std::vector<uint8_t> reply(b.begin(), b.end());
                            reply.push_back('!');
                            c.Send(std::move(reply));
                          },
                      .log = [](std::string_view) {}});
  server.Start();
  asio::io_context io;
  tcp::socket client(io);
  client.connect({asio::ip::make_address("127.0.0.1"), server.TcpPort()});
  asio::write(client, asio::buffer(std::string("ping")));
  // asio::read returns only once the buffer is full, so its size must match the answer: 4 bytes of
  // ping and the added mark make 5.
  std::string reply(5, '\0');
  asio::read(client, asio::buffer(reply));
  EXPECT_EQ(reply, "ping!");
  server.Stop();
}

TEST(LocalServerTest, HttpGetAnswersScriptedBodiesElse404) {
  // zeta stands before alpha on purpose: an object that sorted its keys would give them back the
  // other way round, and the body check below would notice.
  TempScript script(R"({"/config": {"zeta": 1, "alpha": [true, "x"]}, "/empty": {}})");
  Log log;
  LocalServer server({.httpScript = script.Path(), .log = log.Sink()});
  server.Start();

  httplib::Client client("127.0.0.1", server.HttpPort());
  // The query takes no part in the lookup, and the log line checked at the end names the path
  // without it.
  auto config = client.Get("/config?ignored=1");
  // The result converts to false when no HTTP response came at all, so this has to hold before the
  // status may be read.
  ASSERT_TRUE(config);
  EXPECT_EQ(config->status, 200);
  EXPECT_EQ(config->body, R"({"zeta":1,"alpha":[true,"x"]})");  // the script's member order
  EXPECT_EQ(config->get_header_value("Content-Type"), "application/json");

  auto empty = client.Get("/empty");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->body, "{}");

  // Paths must match a script key exactly: the trailing slash alone makes /config/ a different,
  // unscripted path.
  for (const char* path : {"/missing", "/config/", "/", "/../etc/passwd"}) {
    auto missing = client.Get(path);
    ASSERT_TRUE(missing) << path;
    EXPECT_EQ(missing->status, 404) << path;
  }
  // The path is scripted, but scripted bodies answer GET only.
  auto post = client.Post("/config", "{}", "application/json");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 404);

  server.Stop();  // joins the HTTP threads: every request has been logged by now
  EXPECT_TRUE(log.Has("http GET /config -> 200"));
  EXPECT_TRUE(log.Has("http GET /missing -> 404"));
  EXPECT_TRUE(log.Has("http POST /config -> 404"));
}

TEST(LocalServerTest, WithoutScriptEveryGetIs404) {
  // Stop is not called here, so shutting down is left to the destructor.
  LocalServer server({.log = [](std::string_view) {}});
  server.Start();
  httplib::Client client("127.0.0.1", server.HttpPort());
  auto result = client.Get("/config");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 404);
}

TEST(LocalServerTest, BadScriptsFailStartWithAClearError) {
  struct Case {
    const char* text;
    const char* expectInMessage;
  };
  // The cases fail at successive depths: text that does not parse, valid JSON of the wrong
  // top-level type, and an object whose key is not a path.
  const Case cases[] = {
      {"{not json", "http script"},
      {"[1, 2]", "must be an object"},
      {R"({"config": 1})", "must start with '/'"},
  };
  for (const auto& c : cases) {
    TempScript script(c.text);
    LocalServer server({.httpScript = script.Path(), .log = [](std::string_view) {}});
    // Caught by hand instead of with EXPECT_THROW because the message matters too; reaching
    // ADD_FAILURE means Start accepted the script.
    try {
      server.Start();
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.expectInMessage), std::string::npos) << e.what();
    }
    EXPECT_FALSE(server.IsRunning());
  }
  LocalServer missing({.httpScript = "/nonexistent/dir/script.json", .log = [](std::string_view) {}});
  EXPECT_THROW(missing.Start(), std::runtime_error);
}

TEST(LocalServerTest, StopClosesConnectionsJoinsThreadsAndFreesThePorts) {
  Received received;
  received.expected = 1;
  Log log;
  // Held by pointer so that the test can destroy the stopped server itself, while the second one
  // is running on its ports.
  auto server = std::make_unique<LocalServer>(LocalServerOptions{
      .onTcpReceived = [&](TcpConnection& c, std::span<const uint8_t> b) { received.Add(c, b); },
      .log = log.Sink()});
  server->Start();
  // Both ports are noted while the server runs, for the second server to ask for later.
  const uint16_t tcpPort = server->TcpPort();
  const uint16_t httpPort = server->HttpPort();

  asio::io_context io;
  tcp::socket client(io);
  client.connect({asio::ip::make_address("127.0.0.1"), tcpPort});
  asio::write(client, asio::buffer(std::string("x")));
  ASSERT_EQ(received.done.get_future().wait_for(kGuard), std::future_status::ready);

  server->Stop();
  EXPECT_TRUE(log.Has("tcp #1 closed at stop"));
  // The open connection was closed by the server.
  std::array<char, 1> byte{};
  std::error_code error;
  // The error_code overload reports the closed connection as a value where the plain one would
  // throw. Either an orderly end or a reset counts as closed.
  client.read_some(asio::buffer(byte), error);
  EXPECT_TRUE(error == asio::error::eof || error == asio::error::connection_reset) << error.message();

  // Both ports are free again: a second server binds exactly them.
  LocalServer again({.tcpPort = tcpPort, .httpPort = httpPort, .log = [](std::string_view) {}});
  again.Start();
  EXPECT_EQ(again.TcpPort(), tcpPort);
  EXPECT_EQ(again.HttpPort(), httpPort);
  server.reset();  // destroying a stopped server is fine
}

TEST(LocalServerTest, BusyPortFailsStart) {
  LocalServer first({.log = [](std::string_view) {}});
  first.Start();
  // Each clash asks for just one of the busy ports, so the TCP and the HTTP bind are shown to fail
  // separately.
  LocalServer tcpClash({.tcpPort = first.TcpPort(), .log = [](std::string_view) {}});
  EXPECT_THROW(tcpClash.Start(), std::runtime_error);
  LocalServer httpClash({.httpPort = first.HttpPort(), .log = [](std::string_view) {}});
  EXPECT_THROW(httpClash.Start(), std::runtime_error);
  EXPECT_TRUE(first.IsRunning());
}

TEST(LocalServerTest, StartsOnlyOnce) {
  LocalServer server({.log = [](std::string_view) {}});
  server.Start();
  // A second Start is a misuse by the caller and throws logic_error, which a handler for the
  // runtime_error of a busy port or bad script does not catch.
  EXPECT_THROW(server.Start(), std::logic_error);
}

}  // namespace
}  // namespace vyk::localserver
