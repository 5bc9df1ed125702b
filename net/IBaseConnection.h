#pragma once
// IBaseConnection and IStreamingConnection: the socket level under the server connection.
//
//   ConnectionOpened    the connect finished (socket completion thread).
//   ConnectionError     any socket failure, with the type derived from the state it happened
//                       in (net/ErrorInfo.h) and the failure itself (socket completion
//                       thread, or the calling thread for a failed start).
//   BinaryDataReceived  one received chunk: (bytes, offset, count); the bytes live for the
//                       call only (socket completion thread).
//
// Connect, Disconnect and SendData run on the caller's thread (the main thread here).

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "core/LightweightAction.h"
#include "net/ErrorInfo.h"

namespace vyk::library {

class IBaseConnection {
 public:
  using OpenedDelegate = LightweightAction<>::SimpleDelegate;
  using ErrorDelegate = LightweightAction<networkconsts::ErrorInfo, std::exception_ptr>::SimpleDelegate;

  virtual ~IBaseConnection() = default;
  virtual void SubscribeConnectionOpened(const OpenedDelegate& pSubscriber) = 0;
  virtual void UnsubscribeConnectionOpened(const OpenedDelegate& pSubscriber) = 0;
  virtual void SubscribeConnectionError(const ErrorDelegate& pSubscriber) = 0;
  virtual void UnsubscribeConnectionError(const ErrorDelegate& pSubscriber) = 0;
  virtual bool Reconnect() = 0;
  virtual bool IsConnected() const = 0;
  virtual bool IsTryingToConnect() const = 0;
  // "scheme://host:port[/path]"; only the host and the port are used.
  virtual bool Connect(std::string_view pUri) = 0;
  virtual void Disconnect() = 0;
  virtual void Dispose() = 0;
};

class IStreamingConnection : public IBaseConnection {
 public:
  using DataDelegate = LightweightAction<const uint8_t*, size_t, size_t>::SimpleDelegate;

  virtual void SubscribeBinaryDataReceived(const DataDelegate& pSubscriber) = 0;
  virtual void UnsubscribeBinaryDataReceived(const DataDelegate& pSubscriber) = 0;
  virtual bool SendData(const uint8_t* pBytes, uint64_t pOffset, uint64_t pCount) = 0;
};

}  // namespace vyk::library
