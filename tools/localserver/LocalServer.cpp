/*
 * Runs a TCP and an HTTP listener on the loopback address and passes what arrives to the hooks in
 * the options. TCP work happens in Asio handlers on one thread: Accept makes a Session per
 * connection, and each Session keeps one read pending and writes its outbox one buffer at a time.
 * HTTP requests are answered on the library's threads, from the script table first and then from
 * the hooks. Start does everything that can fail before it launches a thread, and Stop joins both
 * threads before it touches the remaining sessions.
 */
#include "tools/localserver/LocalServer.h"

#include <fmt/format.h>
#include <httplib.h>

#include <array>
#include <asio.hpp>
#include <atomic>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>

namespace vyk::localserver {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kReadChunk = 16 * 1024;
constexpr std::size_t kMaxHttpPayload = 1024 * 1024;

// Reads the whole script into memory as path to serialised body, so that requests need no file
// access. Any problem (unreadable file, bad JSON, a top level that is no object, a path without a
// leading slash) throws std::runtime_error and makes Start fail.
std::map<std::string, std::string> LoadHttpScript(const std::filesystem::path& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  if (!in) throw std::runtime_error(fmt::format("http script {}: cannot be opened", pPath.string()));
  nlohmann::ordered_json script;
  try {
    script = nlohmann::ordered_json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(fmt::format("http script {}: {}", pPath.string(), e.what()));
  }
  if (!script.is_object()) {
    throw std::runtime_error(fmt::format("http script {}: must be an object of path -> body", pPath.string()));
  }
  std::map<std::string, std::string> bodies;
  for (const auto& [path, body] : script.items()) {
    if (path.empty() || path.front() != '/') {
      throw std::runtime_error(
          fmt::format("http script {}: path \"{}\" must start with '/'", pPath.string(), path));
    }
    bodies.emplace(path, body.dump());
  }
  return bodies;
}

}  // namespace

struct LocalServer::Impl {
  class Session;

  explicit Impl(LocalServerOptions pOptions) : options(std::move(pOptions)) {}

  void Log(std::string_view pLine) {
    // Held while the sink runs, so lines from the TCP thread and the HTTP workers never overlap,
    // and a slow sink holds up both.
    std::lock_guard guard(logLock);
    if (options.log) {
      options.log(pLine);
    } else {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(pLine.size()), pLine.data());
    }
  }

  void Accept();

  LocalServerOptions options;
  std::mutex logLock;
  std::map<std::string, std::string> httpBodies;  // read-only once Start has begun

  // Declared before the acceptor and the sessions because members are destroyed in reverse order:
  // objects bound to the context must go before it does.
  asio::io_context io;
  std::optional<asio::ip::tcp::acceptor> acceptor;
  // Weak on purpose: a session lives through the shared pointer in its pending handlers and ends
  // when the last of them has gone.
  std::map<uint64_t, std::weak_ptr<Session>> sessions;  // touched on the TCP thread only
  uint64_t nextSessionId = 1;
  std::thread tcpThread;

  httplib::Server http;
  std::thread httpThread;
  // Lets Start stop waiting when the listen loop returns without ever having been seen running.
  std::atomic<bool> httpListenEnded{false};

  uint16_t tcpPort = 0;
  uint16_t httpPort = 0;
  bool started = false;
  bool running = false;
};

class LocalServer::Impl::Session : public TcpConnection, public std::enable_shared_from_this<Session> {
 public:
  Session(Impl& pOwner, asio::ip::tcp::socket pSocket, uint64_t pId)
      : owner_(pOwner), socket_(std::move(pSocket)), id_(pId) {}

  uint64_t Id() const override { return id_; }

  void Send(std::vector<uint8_t> pBytes) override {
    // Posting moves the work to the TCP thread, so outbox_ needs no lock. The captured shared
    // pointer keeps the session alive until then, which requires that it was created by
    // make_shared.
    asio::post(socket_.get_executor(), [self = shared_from_this(), bytes = std::move(pBytes)]() mutable {
      // An empty outbox means no write is in flight. Otherwise the completion of the current write
      // picks up the new buffer; starting a second async_write here could interleave the bytes of
      // both.
      const bool idle = self->outbox_.empty();
      self->outbox_.push_back(std::move(bytes));
      if (idle) self->WriteNext();
    });
  }

  void SendAfter(std::chrono::milliseconds pDelay, std::vector<uint8_t> pBytes,
                 std::function<void()> pQueued) override {
    auto timer = std::make_shared<asio::steady_timer>(socket_.get_executor(), pDelay);
    // The handler holds the timer: both go when it has run, or with the server's loop.
    timer->async_wait([self = shared_from_this(), timer, bytes = std::move(pBytes),
                       queued = std::move(pQueued)](std::error_code pError) mutable {
      if (pError || !self->socket_.is_open()) return;
      // Nothing to write: only the callback (a push made when the delay has passed).
      if (!bytes.empty()) {
        // Delayed bytes join the same outbox only now, so they line up behind whatever is still
        // queued.
        const bool idle = self->outbox_.empty();
        self->outbox_.push_back(std::move(bytes));
        if (idle) self->WriteNext();
      }
      if (queued) queued();
    });
  }

  void Close() override {
    asio::post(socket_.get_executor(), [self = shared_from_this()] { self->Shut("closed by the server"); });
  }

  void Read() {
    socket_.async_read_some(asio::buffer(buffer_), [self = shared_from_this()](std::error_code pError, std::size_t pCount) {
      if (pError) {
        self->Shut(pError == asio::error::eof ? "closed by the peer" : pError.message());
        return;
      }
      self->owner_.Log(fmt::format("tcp #{} received {} bytes", self->id_, pCount));
      if (self->owner_.options.onTcpReceived) {
        self->owner_.options.onTcpReceived(*self, std::span<const uint8_t>(self->buffer_.data(), pCount));
      }
      // Read again only after the hook has returned, because the next read overwrites buffer_.
      // Close called within the hook is merely posted, so this read may still start; Shut then
      // cancels it.
      if (self->socket_.is_open()) self->Read();
    });
  }

  // On the TCP thread, or on the owner's thread once that thread has ended.
  void Shut(std::string_view pWhy) {
    // Closing the socket cancels the pending read and write, whose handlers call Shut again. This
    // check turns those calls into no-ops, so one closing logs one line.
    if (!socket_.is_open()) return;
    std::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    owner_.sessions.erase(id_);
    owner_.Log(fmt::format("tcp #{} {}", id_, pWhy));
  }

 private:
  void WriteNext() {
    // async_write completes only when the whole front buffer has been sent or an error occurred.
    // The buffer must stay in the deque until then; appending to a deque does not move its
    // elements.
    asio::async_write(socket_, asio::buffer(outbox_.front()),
                      [self = shared_from_this()](std::error_code pError, std::size_t) {
                        if (pError) {
                          self->Shut(pError.message());
                          return;
                        }
                        self->outbox_.pop_front();
                        if (!self->outbox_.empty()) self->WriteNext();
                      });
  }

  Impl& owner_;
  asio::ip::tcp::socket socket_;
  uint64_t id_;
  std::array<uint8_t, kReadChunk> buffer_{};
  std::deque<std::vector<uint8_t>> outbox_;
};

void LocalServer::Impl::Accept() {
  acceptor->async_accept([this](std::error_code pError, asio::ip::tcp::socket pSocket) {
    if (pError) {
      // An aborted accept is the normal result of closing the acceptor and is not logged. After
      // other errors accepting goes on as long as the acceptor is open.
      if (pError != asio::error::operation_aborted) Log(fmt::format("tcp accept failed: {}", pError.message()));
      if (!acceptor->is_open()) return;
    } else {
      const uint64_t id = nextSessionId++;
      std::error_code ec;
      // The peer may already have gone; the overload with an error code then reports it without
      // throwing on the TCP thread.
      const auto peer = pSocket.remote_endpoint(ec);
      auto session = std::make_shared<Session>(*this, std::move(pSocket), id);
      sessions[id] = session;
      Log(fmt::format("tcp #{} connected from {}:{}", id, peer.address().to_string(), peer.port()));
      session->Read();
    }
    Accept();
  });
}

LocalServer::LocalServer(LocalServerOptions pOptions) : impl_(std::make_unique<Impl>(std::move(pOptions))) {}

LocalServer::~LocalServer() { Stop(); }

void LocalServer::Start() {
  Impl& s = *impl_;
  if (s.started) throw std::logic_error("LocalServer starts only once");
  // Set before anything can fail, so a Start that threw cannot be repeated on the same object.
  s.started = true;

  if (s.options.httpScript) s.httpBodies = LoadHttpScript(*s.options.httpScript);

  // TCP: bound here so that a busy port fails Start itself.
  try {
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(kLoopback), s.options.tcpPort);
    s.acceptor.emplace(s.io);
    s.acceptor->open(endpoint.protocol());
    s.acceptor->set_option(asio::socket_base::reuse_address(true));
    s.acceptor->bind(endpoint);
    s.acceptor->listen();
    // With port 0 the system picks the port at bind, so the real number has to be read back.
    s.tcpPort = s.acceptor->local_endpoint().port();
  } catch (const std::system_error& e) {
    s.acceptor.reset();
    throw std::runtime_error(fmt::format("tcp port {}: {}", s.options.tcpPort, e.what()));
  }

  // HTTP
  s.http.set_payload_max_length(kMaxHttpPayload);
  // The library's default also sets SO_REUSEPORT, which would let a second
  // server bind the same port silently; address reuse alone is what a restart needs.
  s.http.set_socket_options([](socket_t pSocket) {
    int yes = 1;
    setsockopt(pSocket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  s.http.Get(".*", [&s](const httplib::Request& pRequest, httplib::Response& pResponse) {
    auto it = s.httpBodies.find(pRequest.path);
    if (it == s.httpBodies.end()) {
      if (s.options.onHttpGetWithQuery) {
        std::map<std::string, std::string> query;
        // A query may repeat a name, while the map holds one value per name: emplace keeps the
        // first one met.
        for (const auto& [name, value] : pRequest.params) query.emplace(name, value);
        if (auto answer = s.options.onHttpGetWithQuery(pRequest.path, query)) {
          pResponse.status = answer->status;
          pResponse.set_content(answer->body, answer->contentType);
          return;
        }
      }
      if (s.options.onHttpGet) {
        if (auto answer = s.options.onHttpGet(pRequest.path)) {
          pResponse.status = answer->status;
          pResponse.set_content(answer->body, answer->contentType);
          return;
        }
      }
      pResponse.status = 404;
      return;
    }
    pResponse.set_content(it->second, "application/json");
  });
  s.http.Post(".*", [&s](const httplib::Request& pRequest, httplib::Response& pResponse) {
    if (s.options.onHttpPost) {
      if (auto answer = s.options.onHttpPost(pRequest.path, pRequest.body)) {
        pResponse.status = answer->status;
        pResponse.set_content(answer->body, answer->contentType);
        return;
      }
    }
    pResponse.status = 404;
  });
  s.http.set_logger([&s](const httplib::Request& pRequest, const httplib::Response& pResponse) {
    s.Log(fmt::format("http {} {} -> {}", pRequest.method, pRequest.path, pResponse.status));
  });
  // Both ways of binding are brought to one result: the bound port, or -1 on failure.
  const int httpPort = s.options.httpPort == 0 ? s.http.bind_to_any_port(kLoopback)
                                               : (s.http.bind_to_port(kLoopback, s.options.httpPort)
                                                      ? s.options.httpPort
                                                      : -1);
  if (httpPort <= 0) {
    // Drops the TCP port bound above, so a failed Start holds neither port.
    s.acceptor.reset();
    throw std::runtime_error(fmt::format("http port {}: cannot be bound on {}", s.options.httpPort, kLoopback));
  }
  s.httpPort = static_cast<uint16_t>(httpPort);

  // Queued before the thread starts, because io.run() returns at once when the context has no
  // work.
  s.Accept();
  s.tcpThread = std::thread([&s] { s.io.run(); });
  s.httpThread = std::thread([&s] {
    s.http.listen_after_bind();
    s.httpListenEnded = true;
  });
  // The HTTP server's stop() only takes effect once its loop runs; waiting for
  // that here makes a Stop() right after Start() safe.
  while (!s.http.is_running() && !s.httpListenEnded) std::this_thread::yield();
  s.running = true;
}

// Joins both threads, so it must be called by the owner and not from a hook running on one of
// them. Without a completed Start, or on a second call, it returns at once.
void LocalServer::Stop() {
  Impl& s = *impl_;
  if (!s.running) return;
  s.running = false;

  s.http.stop();
  if (s.httpThread.joinable()) s.httpThread.join();

  // Makes run() return without waiting for pending reads, writes and timers; their handlers do not
  // run any more.
  s.io.stop();
  if (s.tcpThread.joinable()) s.tcpThread.join();
  // The TCP thread has ended: its objects can be closed from here.
  std::error_code ignored;
  if (s.acceptor) s.acceptor->close(ignored);
  // Iterates over a copy because Shut erases the session from s.sessions, which would invalidate
  // the loop's iterator.
  auto sessions = s.sessions;
  for (auto& [id, weak] : sessions) {
    if (auto session = weak.lock()) session->Shut("closed at stop");
  }
  s.sessions.clear();
}

bool LocalServer::IsRunning() const { return impl_->running; }
uint16_t LocalServer::TcpPort() const { return impl_->tcpPort; }
uint16_t LocalServer::HttpPort() const { return impl_->httpPort; }

}  // namespace vyk::localserver
