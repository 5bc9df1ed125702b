#pragma once
// BasicDebugInstaller: the installer of the simplest developer tool scenes: the heartbeat on
// "_ContainerHeartbeat" (IHeartbeat), the main-loop utility on it (IMainLoopUtility), the
// notification centre (INotificationCenter) and the data centre (IDataCenter), bound in this
// order. It does not hand its container to GameContainer: the tool scene reaches its services
// through its own container.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include "client/installer/SceneInstaller.h"

namespace vyk::quillon {

class BasicDebugInstaller : public engine::Cloneable<BasicDebugInstaller, SceneInstaller> {
 public:
  void InstallBindings() override;

 protected:
  // The two centres on the heartbeat, in this order.
  void BindCentres(library::EngineHeartbeat* pHeartbeat);
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
