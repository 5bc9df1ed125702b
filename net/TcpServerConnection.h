#pragma once
// TcpServerConnection<TMessage>: turns the socket level's byte stream into messages and back
// with a frame codec.
//
// Receiving (socket completion thread): each chunk is appended to the receive queue, then
// whole frames are decoded from its front and raised as MessageReceived, in order, outside
// the queue's lock. A partial frame stays queued for the next chunk. A malformed frame that
// the codec consumed does not stop the pass: the frames behind it, when already whole, are
// decoded at once (a valid reply never waits for unrelated later bytes). Any failure of the
// codec or of a subscriber ends the pass, is logged, and leaves the undecoded bytes queued.
//
// Every chunk also goes to the message monitor, which records it only in builds made with
// MONITOR_SERVER_MESSAGES.
//
// Sending (caller's thread): the frame is written into one reused buffer that doubles until
// the frame fits and never shrinks; a frame that cannot be written returns false.

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <vector>

#include "log/Debug.h"
#include "net/AbstractServerConnection.h"
#include "net/ByteQueue.h"
#include "net/IBaseConnection.h"
#include "net/IStreamedDataMessageProcessor.h"
#include "net/StreamedDataMessageMonitor.h"

namespace vyk::library {

template <class TMessage>
class TcpServerConnection : public AbstractServerConnection<TMessage> {
 public:
  static constexpr size_t MESSAGE_BUFFER_INITIAL_SIZE = 1024;
  static constexpr size_t MESSAGE_BUFFER_MAX_SIZE = 4096;
  static constexpr size_t RECEIVE_QUEUE_CAPACITY = 102400;

  TcpServerConnection(std::shared_ptr<IStreamedDataMessageProcessor<TMessage>> pProcessor,
                      std::shared_ptr<IStreamingConnection> pConnection,
                      size_t pInitialSize = MESSAGE_BUFFER_INITIAL_SIZE, size_t pMaxSize = MESSAGE_BUFFER_MAX_SIZE)
      : messageProcessor(std::move(pProcessor)),
        connection(std::move(pConnection)),
        receivedBytes(RECEIVE_QUEUE_CAPACITY),
        messageBuffer(pInitialSize == 0 ? MESSAGE_BUFFER_INITIAL_SIZE : pInitialSize),
        maxBufferSize(pMaxSize) {
    connection->SubscribeConnectionOpened(OpenedDelegate());
    connection->SubscribeConnectionError(ErrorDelegate());
    connection->SubscribeBinaryDataReceived(DataDelegate());
  }

  ~TcpServerConnection() override { Dispose(); }

  bool Connect(std::string_view pUri) override {
    receivedBytes.Clear();
    return connection->Connect(pUri);
  }
  void Disconnect() override {
    connection->Disconnect();
    receivedBytes.Clear();
  }
  bool Reconnect() override { return connection->Reconnect(); }
  bool IsConnected() const override { return connection->IsConnected(); }
  bool IsTryingToConnect() const override { return connection->IsTryingToConnect(); }

  bool SendMessage(const TMessage& pMessage) override {
    while (true) {
      const int64_t written = messageProcessor->SerializeMessage(pMessage, messageBuffer.data(), messageBuffer.size(), 0);
      if (written < 0) {
        messageBuffer.resize(messageBuffer.size() * 2);
        continue;
      }
      if (written == 0) return false;
      return connection->SendData(messageBuffer.data(), 0, static_cast<uint64_t>(written));
    }
  }

  void Dispose() override {
    if (disposed) return;
    disposed = true;
    connection->UnsubscribeConnectionOpened(OpenedDelegate());
    connection->UnsubscribeConnectionError(ErrorDelegate());
    connection->UnsubscribeBinaryDataReceived(DataDelegate());
    receivedBytes.Clear();
  }

  size_t CurrentBufferSize() const { return messageBuffer.size(); }
  size_t ReceivedByteCount() const { return receivedBytes.Length(); }

 private:
  IBaseConnection::OpenedDelegate OpenedDelegate() {
    return IBaseConnection::OpenedDelegate::From(this, &TcpServerConnection::HandleOpened);
  }
  IBaseConnection::ErrorDelegate ErrorDelegate() {
    return IBaseConnection::ErrorDelegate::From(this, &TcpServerConnection::HandleError);
  }
  IStreamingConnection::DataDelegate DataDelegate() {
    return IStreamingConnection::DataDelegate::From(this, &TcpServerConnection::HandleData);
  }

  void HandleOpened() { this->ConnectionOpenedEventHandler(); }
  void HandleError(networkconsts::ErrorInfo pError, std::exception_ptr pFailure) {
    this->ConnectionErrorEventHandler(pError, pFailure);
  }

  void HandleData(const uint8_t* pBytes, size_t pOffset, size_t pCount) {
    if (!connection->IsConnected()) return;
    messageMonitor.Output(pBytes, pOffset, pCount);
    try {
      receivedBytes.Enqueue(pBytes, pOffset, pCount);
      while (true) {
        std::shared_ptr<TMessage> message;
        size_t before = 0;
        size_t after = 0;
        {
          std::lock_guard<std::recursive_mutex> guard(receivedBytes.Lock());
          before = receivedBytes.Length();
          message = messageProcessor->DeserializeMessage(receivedBytes);
          after = receivedBytes.Length();
        }
        if (!message) {
          // A consumed malformed frame: the frames behind it may be whole already.
          if (after < before && after > 0) continue;
          break;
        }
        this->OnMessageReceived(message);
      }
    } catch (const std::exception& e) {
      Debug::LogError(DebugFilterConsts::NETWORK, fmt::format("Received data could not be handled: {}", e.what()));
    }
  }

  std::shared_ptr<IStreamedDataMessageProcessor<TMessage>> messageProcessor;
  std::shared_ptr<IStreamingConnection> connection;
  // Records the raw chunks in builds made with MONITOR_SERVER_MESSAGES only.
  StreamedDataMessageMonitor messageMonitor;
  ByteQueue receivedBytes;
  std::vector<uint8_t> messageBuffer;
  size_t maxBufferSize;
  bool disposed = false;
};

}  // namespace vyk::library
