#pragma once
// ErrorResponseConnectionAdapter: the game server connection as the error responses see it
// (app/startup/IErrorResponseConnection.h). It forwards the connection's request time-out event, and
// registers message listeners for every received ErrorNetResponse (matched to a request or
// not) and every GameDataUpdateNetPush, turning each error reply into the app's ErrorResponse
// record (code, message, class text unchanged).
//
// Guarantees:
//   - A listener registered twice is called twice; one unregistration removes one of them;
//     unregistering a listener never registered does nothing.
//   - Listeners still registered when the adapter is destroyed are unregistered from the
//     connection then, so the connection never calls through a destroyed adapter's entries.
//   - A null message (none is delivered, but the listener type allows it) is ignored.
//
// Main thread only, like the connection's deliveries.

#include <memory>
#include <vector>

#include "app/startup/IErrorResponseConnection.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/CoreMessages.h"

namespace vyk::quillon::network {

namespace servermessages {
class GameDataUpdateNetPush;
}

class ErrorResponseConnectionAdapter final : public IErrorResponseConnection {
 public:
  explicit ErrorResponseConnectionAdapter(std::shared_ptr<IQuillonServerConnection> pConnection);
  ~ErrorResponseConnectionAdapter() override;
  ErrorResponseConnectionAdapter(const ErrorResponseConnectionAdapter&) = delete;
  ErrorResponseConnectionAdapter& operator=(const ErrorResponseConnectionAdapter&) = delete;

  static ErrorResponse ToErrorResponse(const servermessages::ErrorNetResponse& pReply);

  void SubscribeMessageTimeoutOccured(const TimeoutDelegate& pSubscriber) override;
  void UnsubscribeMessageTimeoutOccured(const TimeoutDelegate& pSubscriber) override;
  void RegisterErrorListener(const ErrorDelegate& pListener) override;
  void UnregisterErrorListener(const ErrorDelegate& pListener) override;
  void RegisterGameDataUpdateListener(const PushDelegate& pListener) override;
  void UnregisterGameDataUpdateListener(const PushDelegate& pListener) override;

 private:
  using ErrorCallback = IQuillonServerConnection::ListenerCallback<servermessages::ErrorNetResponse>;
  using PushCallback = IQuillonServerConnection::ListenerCallback<servermessages::GameDataUpdateNetPush>;
  struct ErrorEntry {
    ErrorDelegate listener;
    ErrorCallback registered;
  };
  struct PushEntry {
    PushDelegate listener;
    PushCallback registered;
  };

  std::shared_ptr<IQuillonServerConnection> connection;
  std::vector<ErrorEntry> errorListeners;
  std::vector<PushEntry> pushListeners;
};

}  // namespace vyk::quillon::network
