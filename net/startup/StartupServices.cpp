/*
 * Tries an explicit binding first for each start-up dependency and only then a substitute; no
 * answer is stored, so a later call can differ once more has been bound.
 */
#include "net/startup/StartupServices.h"

#include "net/IQuillonServerConnection.h"
#include "net/QuillonServerConnection.h"
#include "net/startup/InitializationStartupControl.h"

namespace vyk::quillon::startup {

std::shared_ptr<IServerConnectionSettings> ResolveConnectionSettings(di::Container& pContainer) {
  if (auto bound = pContainer.TryResolve<IServerConnectionSettings>()) return bound;
  // The cast gives null both when no connection is bound and when the bound one is another
  // implementation, so the test below covers both cases before the defaults apply.
  auto connection =
      std::dynamic_pointer_cast<network::QuillonServerConnection>(pContainer.TryResolve<network::IQuillonServerConnection>());
  if (connection && connection->ConnectionSettings()) return connection->ConnectionSettings();
  return ServerConnectionSettings::DEFAULT();
}

std::shared_ptr<IStartupControl> ResolveStartupControl(di::Container& pContainer,
                                                       const std::shared_ptr<IInitializationManager>& pInitManager) {
  if (auto bound = pContainer.TryResolve<IStartupControl>()) return bound;
  // Made anew on each call, so two callers without a binding hold separate controls over the same
  // manager.
  if (pInitManager) return std::make_shared<initialization::InitializationStartupControl>(pInitManager);
  return nullptr;
}

std::shared_ptr<const SessionStartupSettings> ResolveSessionSettings(di::Container& pContainer) {
  if (auto bound = pContainer.TryResolve<SessionStartupSettings>()) return bound;
  return std::make_shared<SessionStartupSettings>();
}

}  // namespace vyk::quillon::startup
