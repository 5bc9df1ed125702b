/*
 * Adds a hand-built server connection and the login service to the basic debug bindings, with one
 * message processor shared between the transport and the container.
 */
#include "client/installer/FeedSystemDebugInstaller.h"

#if defined(VYK_DEBUG)

#include <memory>

#include "net/MessageContainer.h"
#include "net/QuillonServerConnection.h"
#include "net/StreamedDataMessageProcessor.h"
#include "net/TcpServerConnection.h"
#include "net/TcpSocketConnection.h"
#include "net/startup/LoginManager.h"

namespace vyk::quillon {

void FeedSystemDebugInstaller::InstallBindings() {
  // Runs first, because the main-loop utility has to be bound by the time it is resolved below.
  BasicDebugInstaller::InstallBindings();
  di::Container& services = RequireContainer();
  auto mainLoop = services.Resolve<library::IMainLoopUtility>();

  auto socket = std::make_shared<library::TcpSocketConnection>();
  auto processor = std::make_shared<network::StreamedDataMessageProcessor>();
  auto transport = std::make_shared<library::TcpServerConnection<network::MessageContainer>>(processor, socket);
  services.BindInstance<network::IQuillonServerConnection>(
      std::make_shared<network::QuillonServerConnection>(mainLoop, transport));
  // The same instance the transport was given, so whoever resolves the processor works with the
  // one that handles this connection's messages.
  services.BindInstance<network::StreamedDataMessageProcessor>(processor);
  // Bound last, once the connection and the processor are in the container.
  services.BindSingle<login::ILoginManager, login::LoginManager>();
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
