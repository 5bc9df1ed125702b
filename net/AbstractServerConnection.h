/*
 * Gives transports a common event side: a derived class does the connecting and sending, and calls
 * the protected methods to report what happened. An opened or failed connection enters through one
 * of the two event handlers, which pass it on to the matching event. The three connection events
 * go through Guarded, so an exception derived from std::exception ends in the log there and does
 * not travel back into the transport.
 */
#pragma once
// AbstractServerConnection<TMessage>: the message level of a transport. It reports, each once
// per happening:
//   MessageReceived(message, this)     a whole message was decoded (socket completion thread)
//   ServerConnected(this)              the connect finished
//   ServerDisconnected(this, error)    an established connection ended by a failure or by
//                                      the server (never by the client's own Disconnect)
//   ConnectionFailed(this, error)      a connect attempt failed (type OnConnectError)
// A subscriber that throws is logged and ignored; it never reaches the socket loops.

#include <fmt/format.h>

#include <exception>
#include <memory>
#include <string_view>

#include "core/LightweightAction.h"
#include "log/Debug.h"
#include "net/ErrorInfo.h"

namespace vyk::library {

template <class TMessage>
class AbstractServerConnection {
 public:
  using MessageDelegate =
      typename LightweightAction<const std::shared_ptr<TMessage>&, AbstractServerConnection*>::SimpleDelegate;
  using ConnectionDelegate = typename LightweightAction<AbstractServerConnection*>::SimpleDelegate;
  using ErrorDelegate =
      typename LightweightAction<AbstractServerConnection*, networkconsts::ErrorInfo>::SimpleDelegate;

  // Virtual so that a transport can be deleted through a pointer to this base.
  virtual ~AbstractServerConnection() = default;

  void SubscribeMessageReceived(const MessageDelegate& d) { messageReceived.Subscribe(d); }
  void UnsubscribeMessageReceived(const MessageDelegate& d) { messageReceived.Unsubscribe(d); }
  void SubscribeServerConnected(const ConnectionDelegate& d) { serverConnected.Subscribe(d); }
  void UnsubscribeServerConnected(const ConnectionDelegate& d) { serverConnected.Unsubscribe(d); }
  void SubscribeServerDisconnected(const ErrorDelegate& d) { serverDisconnected.Subscribe(d); }
  void UnsubscribeServerDisconnected(const ErrorDelegate& d) { serverDisconnected.Unsubscribe(d); }
  void SubscribeConnectionFailed(const ErrorDelegate& d) { connectionFailed.Subscribe(d); }
  void UnsubscribeConnectionFailed(const ErrorDelegate& d) { connectionFailed.Unsubscribe(d); }

  virtual bool Reconnect() = 0;
  virtual bool Connect(std::string_view pUri) = 0;
  virtual void Disconnect() = 0;
  virtual bool IsConnected() const = 0;
  virtual bool IsTryingToConnect() const = 0;
  virtual bool SendMessage(const TMessage& pMessage) = 0;
  // Does nothing by default; a transport with resources of its own to release overrides it.
  virtual void Dispose() {}

 protected:
  void OnMessageReceived(const std::shared_ptr<TMessage>& pMessage) { messageReceived.Invoke(pMessage, this); }
  void OnServerConnected() { Guarded("connected", [&] { serverConnected.Invoke(this); }); }
  void OnServerDisconnected(networkconsts::ErrorInfo pError) {
    Guarded("disconnected", [&] { serverDisconnected.Invoke(this, pError); });
  }
  void OnConnectionFailed(networkconsts::ErrorInfo pError) {
    Guarded("connection failed", [&] { connectionFailed.Invoke(this, pError); });
  }

  // Sorts a failure by its type: OnConnectError raises connectionFailed and any other type raises
  // serverDisconnected, so one call raises one event. With OnConnectError and an exception whose
  // text is "refused", the log line ends in ": refused" and only connectionFailed follows.
  void ConnectionErrorEventHandler(networkconsts::ErrorInfo pError, std::exception_ptr pFailure) {
    // This text stays when no exception is given, or when the thrown object does not derive from
    // std::exception.
    std::string why = "unknown failure";
    try {
      // An exception_ptr gives no direct access to what it holds, so it is rethrown here just to
      // read the text.
      if (pFailure) std::rethrow_exception(pFailure);
    } catch (const std::exception& e) {
      why = e.what();
    } catch (...) {
    }
    Debug::Log(DebugFilterConsts::NETWORK, fmt::format("Socket failure {}: {}", pError.ToString(), why));
    if (pError.Type == networkconsts::ErrorType::OnConnectError) {
      OnConnectionFailed(pError);
    } else {
      OnServerDisconnected(pError);
    }
  }
  void ConnectionOpenedEventHandler() { OnServerConnected(); }

 private:
  // The call runs before this returns, which is why the callers' lambdas can capture their
  // parameters by reference. pWhat only labels the log line.
  template <class F>
  static void Guarded(std::string_view pWhat, F&& pCall) {
    try {
      pCall();
    } catch (const std::exception& e) {
      Debug::LogError(DebugFilterConsts::NETWORK, fmt::format("A '{}' listener failed: {}", pWhat, e.what()));
    }
  }

  // Subscribers get the connection as a raw pointer: one delegate can tell several connections
  // apart by it, but must not use it after the connection is destroyed.
  LightweightAction<const std::shared_ptr<TMessage>&, AbstractServerConnection*> messageReceived;
  LightweightAction<AbstractServerConnection*> serverConnected;
  LightweightAction<AbstractServerConnection*, networkconsts::ErrorInfo> serverDisconnected;
  LightweightAction<AbstractServerConnection*, networkconsts::ErrorInfo> connectionFailed;
};

}  // namespace vyk::library
