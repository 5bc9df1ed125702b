#pragma once
// LocalServer: the loopback stand-in for the game server, for tests and the
// run command. It is test scaffolding: it answers only what it is sent, with
// scripted, deterministic answers, and never holds game logic.
//
// It listens on 127.0.0.1 only:
// - TCP (standalone Asio, one thread of its own): every accepted connection is
//   read until it closes; each chunk read is logged ("tcp #<id> received <n>
//   bytes") and handed to the receive hook, which may answer through the
//   connection. Framing is the hook's business.
// - HTTP (cpp-httplib, its own listener thread and worker pool): each request
//   is logged as "http <METHOD> <path> -> <status>". A GET of a path named in
//   the HTTP script answers that path's JSON body (application/json); every
//   other request answers 404.
//
// HTTP script: a JSON file holding one object that maps an exact request path
// (without query) to the JSON value served as its body, e.g.
//   { "/config": { "version": 3, "servers": ["127.0.0.1"] } }
// Bodies are written back in the script's own member order. Request paths are
// only looked up in that table; nothing is ever read from disk for a request.
//
// Lifetime: Start() binds both ports (0 = an ephemeral port, read back with
// TcpPort()/HttpPort()) and starts the threads; it throws std::runtime_error
// when a port cannot be bound or the script cannot be read, leaving nothing
// running. Stop() (also run by the destructor) closes every socket, joins the
// threads and frees both ports; it is idempotent. A server starts once.
//
// Threads: Start/Stop/TcpPort/HttpPort from one owning thread. The receive
// hook runs on the TCP thread; the log sink on the TCP thread and on HTTP
// worker threads (calls are serialised). TcpConnection::Send and Close may be
// called from any thread.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::localserver {

// One accepted TCP connection, as the receive hook sees it.
class TcpConnection {
 public:
  virtual ~TcpConnection() = default;
  // 1 for the first connection the server accepted, then counting up.
  virtual uint64_t Id() const = 0;
  // Queues bytes to the peer; queued writes go out in call order.
  virtual void Send(std::vector<uint8_t> pBytes) = 0;
  // Queues bytes to the peer once pDelay has passed, then runs pQueued (on the TCP thread).
  // When the connection or the server has ended by then, nothing is sent and pQueued does not
  // run. Writes queued meanwhile by Send go out first.
  virtual void SendAfter(std::chrono::milliseconds pDelay, std::vector<uint8_t> pBytes,
                         std::function<void()> pQueued) = 0;
  virtual void Close() = 0;
};

// An HTTP answer made by code (see LocalServerOptions::onHttpGet).
struct HttpAnswer {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
};

struct LocalServerOptions {
  uint16_t tcpPort = 0;
  uint16_t httpPort = 0;
  std::optional<std::filesystem::path> httpScript{};
  // Called for every chunk read from a connection. The bytes live for the call only.
  std::function<void(TcpConnection&, std::span<const uint8_t>)> onTcpReceived{};
  // Asked for every GET whose path (without query) the HTTP script does not name; nullopt
  // answers 404. Runs on HTTP worker threads.
  std::function<std::optional<HttpAnswer>(const std::string& pPath)> onHttpGet{};
  // Asked first for every such GET with its path and its query parameters (decoded); nullopt
  // passes it on to onHttpGet. Runs on HTTP worker threads.
  std::function<std::optional<HttpAnswer>(const std::string& pPath, const std::map<std::string, std::string>& pQuery)>
      onHttpGetWithQuery{};
  // Asked for every POST with its path (without query) and its body; nullopt answers 404 (as
  // does every POST without this hook). Runs on HTTP worker threads.
  std::function<std::optional<HttpAnswer>(const std::string& pPath, const std::string& pBody)> onHttpPost{};
  // One line per event, without a line end. Default: standard error.
  std::function<void(std::string_view)> log{};
};

class LocalServer {
 public:
  explicit LocalServer(LocalServerOptions pOptions);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  void Start();
  void Stop();
  bool IsRunning() const;

  // The bound ports; 0 before Start.
  uint16_t TcpPort() const;
  uint16_t HttpPort() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vyk::localserver
