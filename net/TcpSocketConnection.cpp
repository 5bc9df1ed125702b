/*
 * Runs one socket connection as a chain of asynchronous steps: resolve and connect, then a read
 * loop and a write loop that each start their next operation from the completion of the last. The
 * state, the current client and the write flag are shared between callers and the I/O thread under
 * one re-entrant lock. Each attempt gets a fresh client object, and a completion acts only if its
 * client is still the current one, so work left over from a closed connection dies out by itself.
 * Failures of the current connection meet in HandleError, which closes the client before it tells
 * subscribers.
 */
#include "net/TcpSocketConnection.h"

#include <fmt/format.h>

#include <stdexcept>
#include <system_error>

#include "log/Debug.h"

namespace vyk::library {

using networkconsts::ErrorInfo;
using networkconsts::ErrorSubType;
using networkconsts::ErrorType;

// Everything that belongs to one connect attempt. The completion lambdas hold it by shared_ptr, so
// the socket and both buffers outlive an operation that is still pending after CloseClient has
// dropped tcpClient. Its address also serves as the attempt's identity in the stale checks.
struct TcpSocketConnection::Client {
  explicit Client(asio::io_context& pIo, bool pIpv6, size_t pBufferSize)
      : socket(pIo), resolver(pIo), ipv6(pIpv6), inBuffer(pBufferSize), outBuffer(pBufferSize) {}

  asio::ip::tcp::socket socket;
  asio::ip::tcp::resolver resolver;
  bool ipv6;
  std::vector<uint8_t> inBuffer;
  std::vector<uint8_t> outBuffer;
};

namespace {

std::exception_ptr ToFailure(std::error_code pError) {
  return std::make_exception_ptr(std::system_error(pError));
}

}  // namespace

// The event is allocated once and never deleted, so it stays usable while other static objects are
// being destroyed. Instances share it and have an I/O thread each, so subscribers can be called
// from several threads.
LightweightAction<std::exception_ptr>& TcpSocketConnection::OnSocketException() {
  static auto* event = new LightweightAction<std::exception_ptr>();
  return *event;
}

bool TcpSocketConnection::ParseUri(std::string_view pText, Uri& pUri) {
  const size_t scheme = pText.find("://");
  if (scheme != std::string_view::npos) pText.remove_prefix(scheme + 3);
  const size_t path = pText.find('/');
  if (path != std::string_view::npos) pText = pText.substr(0, path);
  std::string_view host;
  std::string_view port;
  if (!pText.empty() && pText.front() == '[') {
    const size_t close = pText.find(']');
    if (close == std::string_view::npos) return false;
    host = pText.substr(1, close - 1);
    std::string_view rest = pText.substr(close + 1);
    if (rest.empty() || rest.front() != ':') return false;
    port = rest.substr(1);
  } else {
    // The last colon separates the port, so earlier colons stay in the host.
    const size_t colon = pText.rfind(':');
    if (colon == std::string_view::npos) return false;
    host = pText.substr(0, colon);
    port = pText.substr(colon + 1);
  }
  if (host.empty() || port.empty() || port.size() > 5) return false;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
  }
  // At most five digits reach this point, so the value is 99999 at most and stoi cannot overflow;
  // 65535 passes and 65536 is refused.
  if (std::stoi(std::string(port)) > 65535) return false;
  pUri.host = std::string(host);
  pUri.port = std::string(port);
  return true;
}

TcpSocketConnection::TcpSocketConnection(size_t pBufferSize)
    : bufferSize(pBufferSize == 0 ? DEFAULT_BUFFER_SIZE : pBufferSize), work(asio::make_work_guard(io)) {
  // Started in the body, when all members exist. The work guard keeps run() from returning while
  // no operation is pending, for instance before the first Connect.
  ioThread = std::thread([this] { io.run(); });
}

// Must not run on the I/O thread, because a thread cannot join itself.
TcpSocketConnection::~TcpSocketConnection() {
  Dispose();
  // Closing cancelled every outstanding operation; their completions find a stale client and
  // return, and the I/O thread ends when none is left.
  work.reset();
  if (ioThread.joinable()) ioThread.join();
}

void TcpSocketConnection::SubscribeConnectionOpened(const OpenedDelegate& pSubscriber) {
  connectionOpened.Subscribe(pSubscriber);
}
void TcpSocketConnection::UnsubscribeConnectionOpened(const OpenedDelegate& pSubscriber) {
  connectionOpened.Unsubscribe(pSubscriber);
}
void TcpSocketConnection::SubscribeConnectionError(const ErrorDelegate& pSubscriber) {
  connectionError.Subscribe(pSubscriber);
}
void TcpSocketConnection::UnsubscribeConnectionError(const ErrorDelegate& pSubscriber) {
  connectionError.Unsubscribe(pSubscriber);
}
void TcpSocketConnection::SubscribeBinaryDataReceived(const DataDelegate& pSubscriber) {
  binaryDataReceived.Subscribe(pSubscriber);
}
void TcpSocketConnection::UnsubscribeBinaryDataReceived(const DataDelegate& pSubscriber) {
  binaryDataReceived.Unsubscribe(pSubscriber);
}

TcpSocketConnection::InternalState TcpSocketConnection::State() const {
  std::lock_guard guard(locker);
  return internalState;
}

bool TcpSocketConnection::IsConnected() const { return State() == InternalState::Connected; }
bool TcpSocketConnection::IsTryingToConnect() const { return State() == InternalState::Connecting; }

bool TcpSocketConnection::Connect(std::string_view pUri) {
  Uri parsed;
  if (!ParseUri(pUri, parsed)) {
    std::lock_guard guard(locker);
    // A bad address given during a live connection or attempt is only refused; going on to
    // HandleError would close that connection.
    if (internalState == InternalState::Connected || internalState == InternalState::Connecting) return false;
    HandleError(std::make_exception_ptr(std::invalid_argument(fmt::format("Invalid server address '{}'", pUri))));
    return false;
  }
  return Connect(parsed, true);
}

bool TcpSocketConnection::Reconnect() {
  Uri last;
  {
    std::lock_guard guard(locker);
    last = uri;
  }
  return Connect(last, true);
}

// Also the re-entrant entry for the IPv4 fallback and for subscribers that connect from within an
// event, which works because locker is recursive.
bool TcpSocketConnection::Connect(const Uri& pUri, bool pTryIpv6) {
  std::lock_guard guard(locker);
  uri = pUri;
  if (internalState == InternalState::Connected || internalState == InternalState::Connecting) return false;
  currentUri = pUri;
  tcpClient = std::make_shared<Client>(io, pTryIpv6, bufferSize);
  internalState = InternalState::Connecting;
  // Bytes still queued for an earlier connection must not open the new stream.
  outputQueue.Clear();
  isWritingOnSocket = false;
  StartConnect(tcpClient);
  return true;
}

void TcpSocketConnection::SetAddressLookup(AddressLookup pLookup) {
  std::lock_guard guard(locker);
  addressLookup = std::move(pLookup);
}

// Called with locker held. Whichever way the addresses are found, the attempt ends in
// OnConnectCompleted on the I/O thread.
void TcpSocketConnection::StartConnect(const std::shared_ptr<Client>& pClient) {
  if (addressLookup) {
    const std::vector<asio::ip::tcp::endpoint> endpoints =
        addressLookup(currentUri.host, currentUri.port, pClient->ipv6);
    if (endpoints.empty()) {
      // Completes on the I/O thread, as a resolver failure would.
      asio::post(io, [this, pClient] { OnConnectCompleted(pClient, asio::error::host_not_found); });
      return;
    }
    asio::async_connect(pClient->socket, endpoints,
                        [this, pClient](std::error_code pConnectError, const asio::ip::tcp::endpoint&) {
                          OnConnectCompleted(pClient, pConnectError);
                        });
    return;
  }
  auto protocol = pClient->ipv6 ? asio::ip::tcp::v6() : asio::ip::tcp::v4();
  auto flags = pClient->ipv6 ? asio::ip::resolver_base::v4_mapped : asio::ip::resolver_base::flags();
  pClient->resolver.async_resolve(
      protocol, currentUri.host, currentUri.port, flags,
      [this, pClient](std::error_code pError, asio::ip::tcp::resolver::results_type pResults) {
        if (pError) {
          OnConnectCompleted(pClient, pError);
          return;
        }
        std::lock_guard guard(locker);
        // Disconnect may have run while the name was being resolved. Connecting over a list of
        // endpoints opens the socket again, so without this check a closed client would come back
        // to life.
        if (pClient != tcpClient) return;
        asio::async_connect(pClient->socket, pResults,
                            [this, pClient](std::error_code pConnectError, const asio::ip::tcp::endpoint&) {
                              OnConnectCompleted(pClient, pConnectError);
                            });
      });
}

void TcpSocketConnection::OnConnectCompleted(const std::shared_ptr<Client>& pClient, std::error_code pError) {
  std::lock_guard guard(locker);
  if (pClient != tcpClient || internalState != InternalState::Connecting) return;
  std::exception_ptr failure;
  if (!pError) {
    try {
      // Failing to set an option does not end the connection. no_delay sends small frames at once
      // instead of holding them back to be merged.
      std::error_code ignored;
      pClient->socket.set_option(asio::socket_base::keep_alive(true), ignored);
      pClient->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
      internalState = InternalState::Connected;
      // The read is started before the event, yet no chunk can overtake ConnectionOpened: its
      // completion needs the I/O thread, which is busy here until the subscribers return.
      StartRead(pClient);
      connectionOpened.Invoke();
      return;
    } catch (...) {
      failure = std::current_exception();
    }
  } else {
    failure = ToFailure(pError);
  }
  // A subscriber that throws from ConnectionOpened arrives here with the state already Connected,
  // so it causes no fallback and is reported as a stream error.
  if (internalState == InternalState::Connecting && pClient->ipv6) {
    // The IPv4 fallback, at most once per connect.
    CloseClient();
    // Connect refuses while the state is Connecting, so the state must be reset first. The second
    // client has ipv6 false and therefore cannot enter this branch again.
    internalState = InternalState::Disconnected;
    Connect(currentUri, false);
    return;
  }
  HandleError(failure);
}

void TcpSocketConnection::StartRead(const std::shared_ptr<Client>& pClient) {
  pClient->socket.async_read_some(asio::buffer(pClient->inBuffer),
                                  [this, pClient](std::error_code pError, size_t pCount) {
                                    OnReadCompleted(pClient, pError, pCount);
                                  });
}

// The next read starts only after the subscribers have returned, which keeps chunks in order and
// makes a slow subscriber hold back reading.
void TcpSocketConnection::OnReadCompleted(const std::shared_ptr<Client>& pClient, std::error_code pError,
                                          size_t pCount) {
  if (!pError && pCount > 0) {
    bool deliver = false;
    {
      std::lock_guard guard(locker);
      deliver = pClient == tcpClient && internalState == InternalState::Connected;
    }
    if (deliver) {
      // The chunk is copied so that the next read can reuse the buffer while subscribers
      // still hold on to what they were given.
      std::vector<uint8_t> copy(pClient->inBuffer.begin(), pClient->inBuffer.begin() + static_cast<ptrdiff_t>(pCount));
      try {
        binaryDataReceived.Invoke(copy.data(), size_t{0}, pCount);
      } catch (const std::exception& e) {
        Debug::LogError(DebugFilterConsts::NETWORK, fmt::format("A received-data listener failed: {}", e.what()));
      }
    }
  }
  std::lock_guard guard(locker);
  // Checked again because the lock was free during delivery, and a subscriber or another thread
  // may have disconnected or reconnected since.
  if (pClient != tcpClient || internalState != InternalState::Connected) return;
  if (pError == asio::error::eof || (!pError && pCount == 0)) {
    HandleError(std::make_exception_ptr(std::runtime_error("Socket seems to be disconnected by the server.")));
  } else if (pError) {
    HandleError(ToFailure(pError));
  } else {
    try {
      StartRead(pClient);
    } catch (...) {
      HandleError(std::current_exception());
    }
  }
}

// True means the bytes were queued and writing is under way, not that they have been sent; a later
// write failure shows up only as ConnectionError.
bool TcpSocketConnection::SendData(const uint8_t* pBytes, uint64_t pOffset, uint64_t pCount) {
  std::lock_guard guard(locker);
  if (internalState == InternalState::Connected) {
    outputQueue.Enqueue(pBytes, static_cast<size_t>(pOffset), static_cast<size_t>(pCount));
    try {
      StartWrite(tcpClient);
    } catch (...) {
      HandleError(std::current_exception());
      return false;
    }
    return true;
  }
  // Not connected: the failure goes to the error handler, whose type follows the state, so a
  // send during a connect ends that connect as a failed attempt (OnConnectError).
  HandleError(std::make_exception_ptr(std::runtime_error("SOCKET_NO_CONNECTION")));
  return false;
}

void TcpSocketConnection::StartWrite(const std::shared_ptr<Client>& pClient) {
  // The pending write still reads from outBuffer, so refilling it now would corrupt bytes on their
  // way out. Data queued meanwhile is picked up by OnWriteCompleted.
  if (isWritingOnSocket || !pClient) return;
  // One write carries at most one outBuffer: with the default 2048 bytes, 5000 queued bytes leave
  // as 2048, 2048 and 904.
  const size_t count = outputQueue.Dequeue(pClient->outBuffer.data(), 0, pClient->outBuffer.size());
  if (count == 0) return;
  isWritingOnSocket = true;
  asio::async_write(pClient->socket, asio::buffer(pClient->outBuffer.data(), count),
                    [this, pClient](std::error_code pError, size_t) { OnWriteCompleted(pClient, pError); });
}

void TcpSocketConnection::OnWriteCompleted(const std::shared_ptr<Client>& pClient, std::error_code pError) {
  std::lock_guard guard(locker);
  // A stale completion must not clear the flag below, which by then may stand for the new client's
  // write.
  if (pClient != tcpClient || internalState != InternalState::Connected) return;
  if (pError) {
    HandleError(ToFailure(pError));
    return;
  }
  // Cleared before StartWrite, which would otherwise return at once and stall the queue.
  isWritingOnSocket = false;
  try {
    StartWrite(pClient);
  } catch (...) {
    HandleError(std::current_exception());
  }
}

void TcpSocketConnection::HandleError(std::exception_ptr pFailure) {
  // A failing diagnostics subscriber must not prevent the close and the ConnectionError that
  // follow.
  try {
    OnSocketException().Invoke(pFailure);
  } catch (...) {
  }
  ErrorType type = ErrorType::Unknown;
  // The type is taken from the state, so it has to be chosen before the state is overwritten.
  if (internalState == InternalState::Connecting) type = ErrorType::OnConnectError;
  if (internalState == InternalState::Connected) type = ErrorType::StreamError;
  internalState = InternalState::Disconnected;
  // Closing comes before the event so that a subscriber may reconnect from its handler; closed
  // afterwards, the new client would be lost.
  CloseClient();
  try {
    connectionError.Invoke(ErrorInfo(ErrorSubType::NotApplicable, type), pFailure);
  } catch (const std::exception& e) {
    Debug::LogError(DebugFilterConsts::NETWORK, fmt::format("A connection-error listener failed: {}", e.what()));
  }
}

// Needs locker held and does nothing without a client. Errors are ignored because the socket may
// never have been connected.
void TcpSocketConnection::CloseClient() {
  if (!tcpClient) return;
  std::error_code ignored;
  tcpClient->resolver.cancel();
  tcpClient->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  tcpClient->socket.close(ignored);
  // From here on, pending completions of this client no longer match tcpClient and return without
  // effect.
  tcpClient.reset();
  isWritingOnSocket = false;
}

void TcpSocketConnection::Disconnect() {
  std::lock_guard guard(locker);
  if (internalState != InternalState::Connected && internalState != InternalState::Connecting) return;
  internalState = InternalState::Disconnected;
  CloseClient();
}

// Can be repeated. The I/O thread keeps running afterwards; only the destructor ends it.
void TcpSocketConnection::Dispose() {
  std::lock_guard guard(locker);
  internalState = InternalState::Disconnected;
  CloseClient();
}

}  // namespace vyk::library
