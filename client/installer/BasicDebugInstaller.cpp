/*
 * Gives simple tool scenes their basic services. The heartbeat comes first because the main-loop
 * utility and the notification centre are built on it.
 */
#include "client/installer/BasicDebugInstaller.h"

#if defined(VYK_DEBUG)

#include "core/DataCenter.h"
#include "core/NotificationCenter.h"

namespace vyk::quillon {

void BasicDebugInstaller::InstallBindings() {
  library::EngineHeartbeat* heartbeat = CreateHeartbeat();
  CreateMainLoopUtility(heartbeat);
  BindCentres(heartbeat);
}

void BasicDebugInstaller::BindCentres(library::EngineHeartbeat* pHeartbeat) {
  di::Container& services = RequireContainer();
  // Each centre is created before its Instance() is bound, since the binding takes the object that
  // exists at that moment.
  library::NotificationCenter::Create(pHeartbeat);
  services.BindInstance<library::INotificationCenter>(library::NotificationCenter::Instance());
  library::DataCenter::Create();
  services.BindInstance<library::IDataCenter>(library::DataCenter::Instance());
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
