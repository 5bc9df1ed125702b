#pragma once
// TcpSocketConnection: the one plain TCP socket to the game server, on standalone Asio with an
// I/O thread of its own.
//
// Guarantees:
//   - Connect tries IPv6 first (IPv4 hosts through mapped addresses) and falls back to IPv4
//     once when the IPv6 attempt fails while still connecting. Connect is refused (false,
//     nothing changes) while connecting or connected.
//   - Every received chunk is raised as BinaryDataReceived on the I/O thread, in order, and
//     only while connected; a late completion after Disconnect raises nothing.
//   - Bytes handed to SendData leave in the order they were queued; one write is
//     outstanding at a time.
//   - Disconnect raises no event. Every other end of the connection goes through one error
//     path that raises ConnectionError once: OnConnectError while connecting, StreamError
//     once connected (the server closing: "Socket seems to be disconnected by the server."),
//     Unknown otherwise.
//   - Failures thrown by subscribers never reach the socket loops.
//   - The destructor closes the socket and waits for the I/O thread; no event is raised from
//     it.
//
// Thread affinity: Connect, Disconnect, SendData, Dispose on any thread (the main thread
// here); completions on the I/O thread. One re-entrant lock (locker) guards the state, the
// output queue hand-off and the write flag; ConnectionOpened and ConnectionError are raised
// with it held, BinaryDataReceived without it.

#include <asio.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/ByteQueue.h"
#include "net/IBaseConnection.h"

namespace vyk::library {

class TcpSocketConnection : public IStreamingConnection {
 public:
  static constexpr size_t DEFAULT_BUFFER_SIZE = 2048;
  static constexpr size_t OUTPUT_QUEUE_CAPACITY = 32768;

  enum class InternalState { Disconnected = 0, DisconnectedWithError = 1, Connected = 2, Connecting = 3 };

  struct Uri {
    std::string host;
    std::string port;
  };
  // Parses "scheme://host:port/path" (scheme and path optional, "[v6]:port" accepted).
  static bool ParseUri(std::string_view pText, Uri& pUri);

  explicit TcpSocketConnection(size_t pBufferSize = DEFAULT_BUFFER_SIZE);
  ~TcpSocketConnection() override;
  TcpSocketConnection(const TcpSocketConnection&) = delete;
  TcpSocketConnection& operator=(const TcpSocketConnection&) = delete;

  void SubscribeConnectionOpened(const OpenedDelegate& pSubscriber) override;
  void UnsubscribeConnectionOpened(const OpenedDelegate& pSubscriber) override;
  void SubscribeConnectionError(const ErrorDelegate& pSubscriber) override;
  void UnsubscribeConnectionError(const ErrorDelegate& pSubscriber) override;
  void SubscribeBinaryDataReceived(const DataDelegate& pSubscriber) override;
  void UnsubscribeBinaryDataReceived(const DataDelegate& pSubscriber) override;

  bool SendData(const uint8_t* pBytes, uint64_t pOffset, uint64_t pCount) override;
  bool Reconnect() override;
  bool IsConnected() const override;
  bool IsTryingToConnect() const override;
  bool Connect(std::string_view pUri) override;
  bool Connect(const Uri& pUri, bool pTryIpv6);
  void Disconnect() override;
  void Dispose() override;

  InternalState State() const;

  // The addresses of a host for one attempt (pIpv6: the IPv6 attempt, IPv4 hosts as mapped
  // addresses). Unset, the system resolver answers; tests stand in for a resolver whose host
  // also names an IPv6 address. Set it before connecting.
  using AddressLookup =
      std::function<std::vector<asio::ip::tcp::endpoint>(const std::string& pHost, const std::string& pPort, bool pIpv6)>;
  void SetAddressLookup(AddressLookup pLookup);

  // Raised first with every socket failure of any instance (diagnostics).
  static LightweightAction<std::exception_ptr>& OnSocketException();

 private:
  struct Client;

  void StartConnect(const std::shared_ptr<Client>& pClient);
  void OnConnectCompleted(const std::shared_ptr<Client>& pClient, std::error_code pError);
  void StartRead(const std::shared_ptr<Client>& pClient);
  void OnReadCompleted(const std::shared_ptr<Client>& pClient, std::error_code pError, size_t pCount);
  void StartWrite(const std::shared_ptr<Client>& pClient);
  void OnWriteCompleted(const std::shared_ptr<Client>& pClient, std::error_code pError);
  // With locker held.
  void HandleError(std::exception_ptr pFailure);
  void CloseClient();

  mutable std::recursive_mutex locker;
  InternalState internalState = InternalState::Disconnected;
  std::shared_ptr<Client> tcpClient;
  Uri uri;
  Uri currentUri;
  AddressLookup addressLookup;
  size_t bufferSize;
  ByteQueue outputQueue{OUTPUT_QUEUE_CAPACITY};
  bool isWritingOnSocket = false;

  LightweightAction<> connectionOpened;
  LightweightAction<networkconsts::ErrorInfo, std::exception_ptr> connectionError;
  LightweightAction<const uint8_t*, size_t, size_t> binaryDataReceived;

  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work;
  std::thread ioThread;
};

}  // namespace vyk::library
