#pragma once
// ListenTo: registers (pOn) or unregisters one member function of a service as the listener of a
// server message type, so a service switches its listeners on and off with one list.
//
// Main thread only.

#include <memory>

#include "net/IQuillonServerConnection.h"

namespace vyk::quillon::army {

template <class Message, class Owner>
void ListenTo(network::IQuillonServerConnection& pConnection, bool pOn, Owner* pOwner,
              void (Owner::*pMethod)(const std::shared_ptr<Message>&)) {
  const auto callback = network::IQuillonServerConnection::ListenerCallback<Message>::From(pOwner, pMethod);
  if (pOn) {
    pConnection.RegisterMessageListener<Message>(callback);
  } else {
    pConnection.UnregisterMessageListener<Message>(callback);
  }
}

}  // namespace vyk::quillon::army
