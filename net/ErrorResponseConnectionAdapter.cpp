/*
 * Wraps the app's listeners in callbacks typed for the connection's messages, and keeps each
 * listener paired with its wrapper. Registration records the pair and passes the wrapper on;
 * unregistration finds the pair by the listener and hands the same wrapper back to the connection.
 * Whatever pairs remain are unregistered by the destructor. Without a connection, registering and
 * subscribing do nothing.
 */
#include "net/ErrorResponseConnectionAdapter.h"

#include <algorithm>

#include "net/startup/StartupMessages.h"

namespace vyk::quillon::network {

ErrorResponseConnectionAdapter::ErrorResponseConnectionAdapter(std::shared_ptr<IQuillonServerConnection> pConnection)
    : connection(std::move(pConnection)) {}

ErrorResponseConnectionAdapter::~ErrorResponseConnectionAdapter() {
  if (!connection) return;
  for (const ErrorEntry& entry : errorListeners) connection->UnregisterMessageListener(entry.registered);
  for (const PushEntry& entry : pushListeners) connection->UnregisterMessageListener(entry.registered);
}

ErrorResponse ErrorResponseConnectionAdapter::ToErrorResponse(const servermessages::ErrorNetResponse& pReply) {
  return ErrorResponse{pReply.ErrorCode, pReply.ErrorMsg, pReply.Clazz};
}

void ErrorResponseConnectionAdapter::SubscribeMessageTimeoutOccured(const TimeoutDelegate& pSubscriber) {
  // Forwarded without being recorded here, so the destructor does not remove these subscriptions.
  if (connection) connection->SubscribeMessageTimeoutOccured(pSubscriber);
}

void ErrorResponseConnectionAdapter::UnsubscribeMessageTimeoutOccured(const TimeoutDelegate& pSubscriber) {
  if (connection) connection->UnsubscribeMessageTimeoutOccured(pSubscriber);
}

void ErrorResponseConnectionAdapter::RegisterErrorListener(const ErrorDelegate& pListener) {
  if (!connection || !pListener) return;
  // The connection's entry holds a copy of the listener only, never the adapter.
  ErrorCallback registered([pListener](const std::shared_ptr<servermessages::ErrorNetResponse>& pReply) {
    if (pReply) pListener(ToErrorResponse(*pReply));
  });
  // The listener is the search key; the wrapper is kept because the connection knows only that.
  errorListeners.push_back({pListener, registered});
  connection->RegisterMessageListener(registered);
}

void ErrorResponseConnectionAdapter::UnregisterErrorListener(const ErrorDelegate& pListener) {
  // Searches from the back, so the newest of several equal registrations goes first: with A, B, A
  // the third entry is removed.
  const auto found = std::find_if(errorListeners.rbegin(), errorListeners.rend(),
                                  [&](const ErrorEntry& pEntry) { return pEntry.listener == pListener; });
  if (found == errorListeners.rend()) return;
  // Copied out because the erase below destroys the entry that holds it.
  const ErrorCallback registered = found->registered;
  // A reverse iterator's base is one element past it, so stepping on once before taking the base
  // gives the found element itself.
  errorListeners.erase(std::next(found).base());
  if (connection) connection->UnregisterMessageListener(registered);
}

void ErrorResponseConnectionAdapter::RegisterGameDataUpdateListener(const PushDelegate& pListener) {
  if (!connection || !pListener) return;
  PushCallback registered([pListener](const std::shared_ptr<servermessages::GameDataUpdateNetPush>& pPush) {
    // Only the arrival of the push is reported; its content is not passed on.
    if (pPush) pListener();
  });
  pushListeners.push_back({pListener, registered});
  connection->RegisterMessageListener(registered);
}

void ErrorResponseConnectionAdapter::UnregisterGameDataUpdateListener(const PushDelegate& pListener) {
  // Follows the same newest-first search and copy-before-erase order as the error listeners.
  const auto found = std::find_if(pushListeners.rbegin(), pushListeners.rend(),
                                  [&](const PushEntry& pEntry) { return pEntry.listener == pListener; });
  if (found == pushListeners.rend()) return;
  const PushCallback registered = found->registered;
  pushListeners.erase(std::next(found).base());
  if (connection) connection->UnregisterMessageListener(registered);
}

}  // namespace vyk::quillon::network
