#pragma once
// IQuillonServerConnection: the one connection to the game server that every feature uses.
//
// It numbers each outgoing message (0, 1, 2 ... per connection), remembers it as a pending
// request, sends the queue at a throttled rate, delivers every reply and push on the main
// thread, matches replies to their requests, retries requests the server refuses for the
// moment (codes 24 and 408), ends requests that got no reply, hands every received message
// to the listeners of its exact class, and raises connection events.
//
// A reply reaches a feature in one of three ways: the task of SendMessageTask, the typed
// callbacks of SendMessage, or a listener registered with RegisterMessageListener<T>. Every
// matched reply completes its task; an error reply that is not retried goes to the error
// callback and completes the task with the error reply as result (the task fails instead
// when made with SendMessageTask(message, true)); a typed reply calls neither callback. Then
// every delivered message goes to the listeners of its exact class and MessageReceivedEvent.
//
// Threads: everything a feature sees (replies, callbacks, listeners, task completions, the
// events except MalformedMessageOccured) happens on the main thread. MalformedMessageOccured
// is raised on the socket thread. Subscribing is safe from any thread.

#include <cstdint>
#include <memory>
#include <string>

#include "core/Delegate.h"
#include "core/LightweightAction.h"
#include "net/MessageDelegator.h"
#include "net/NetCallbacks.h"

namespace vyk::quillon::network {

class IQuillonServerConnection {
 public:
  using EventDelegate = library::LightweightAction<>::SimpleDelegate;
  using MessageSentDelegate =
      library::LightweightAction<const std::shared_ptr<servermessages::BaseMessage>&>::SimpleDelegate;
  using MessageReceivedDelegate =
      library::LightweightAction<const std::shared_ptr<servermessages::BaseResponseMessage>&>::SimpleDelegate;
  using ErrorResponseDelegate =
      library::LightweightAction<const std::shared_ptr<servermessages::ErrorNetResponse>&>::SimpleDelegate;
  template <class T>
  using ListenerCallback = library::Delegate<void(const std::shared_ptr<T>&)>;

  virtual ~IQuillonServerConnection() = default;

  virtual void SubscribeConnected(const EventDelegate& pSubscriber) = 0;
  virtual void UnsubscribeConnected(const EventDelegate& pSubscriber) = 0;
  virtual void SubscribeDisconnected(const EventDelegate& pSubscriber) = 0;
  virtual void UnsubscribeDisconnected(const EventDelegate& pSubscriber) = 0;
  virtual void SubscribeConnectionAttemptFail(const EventDelegate& pSubscriber) = 0;
  virtual void UnsubscribeConnectionAttemptFail(const EventDelegate& pSubscriber) = 0;
  virtual void SubscribeMessageTimeoutOccured(const EventDelegate& pSubscriber) = 0;
  virtual void UnsubscribeMessageTimeoutOccured(const EventDelegate& pSubscriber) = 0;
  virtual void SubscribeMalformedMessageOccured(const EventDelegate& pSubscriber) = 0;
  virtual void UnsubscribeMalformedMessageOccured(const EventDelegate& pSubscriber) = 0;

  // Each returns the id given to the message. They queue whatever the connection state.
  virtual int32_t SendMessage(std::shared_ptr<servermessages::BaseMessage> pMessage, ErrorCallback pOnError) = 0;
  virtual int32_t SendMessage(std::shared_ptr<servermessages::BaseMessage> pMessage, SuccessCallback pOnSuccess) = 0;
  virtual int32_t SendMessage(std::shared_ptr<servermessages::BaseMessage> pMessage, ErrorCallback pOnError,
                              SuccessCallback pOnSuccess) = 0;
  virtual int32_t SendMessage(std::shared_ptr<servermessages::BaseMessage> pMessage) = 0;
  // Fails at once, numbering nothing, while not connected.
  virtual std::shared_ptr<ResponseTask> SendMessageTask(std::shared_ptr<servermessages::BaseMessage> pMessage,
                                                        bool pFailTaskIfErrorResponse) = 0;

  template <class T>
  void RegisterMessageListener(const ListenerCallback<T>& pCallback) {
    MessageListeners().template RegisterListener<T>(pCallback);
  }
  template <class T>
  bool UnregisterMessageListener(const ListenerCallback<T>& pCallback) {
    return MessageListeners().template UnregisterListener<T>(pCallback);
  }

  virtual void SubscribeMessageSentEvent(const MessageSentDelegate& pSubscriber) = 0;
  virtual void UnsubscribeMessageSentEvent(const MessageSentDelegate& pSubscriber) = 0;
  virtual void SubscribeMessageReceivedEvent(const MessageReceivedDelegate& pSubscriber) = 0;
  virtual void UnsubscribeMessageReceivedEvent(const MessageReceivedDelegate& pSubscriber) = 0;
  virtual void SubscribeErrorResponseEvent(const ErrorResponseDelegate& pSubscriber) = 0;
  virtual void UnsubscribeErrorResponseEvent(const ErrorResponseDelegate& pSubscriber) = 0;

  // The id the next message will get.
  virtual int32_t NextMessageId() const = 0;
  // Milliseconds between sending the last matched request and receiving its reply.
  virtual int32_t Latency() const = 0;
  virtual void StartPing() = 0;
  virtual void StopPing() = 0;
  virtual void DisposeConnection() = 0;
  virtual void Connect(const std::string& pHost, int32_t pPort) = 0;
  virtual void Disconnect() = 0;
  virtual bool IsConnected() const = 0;
  virtual bool IsTryingToConnect() const = 0;

 protected:
  virtual MessageDelegator<servermessages::BaseMessage>& MessageListeners() = 0;
};

}  // namespace vyk::quillon::network
