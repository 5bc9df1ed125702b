#pragma once
// What every test of a client made by the game installer needs at its end.

#include <memory>

#include "app/runtime/GameContainer.h"
#include "app/flow/GameContextManager.h"
#include "app/runtime/MainLoopUtility.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"

namespace vyk::quillon::testing {

// Ends the client: the container's services, the process-wide services they registered, then the
// engine (whose scene objects carry the heartbeat the services ran on).
inline void TearDownInstalledClient(std::unique_ptr<di::Container>& pContainer, std::unique_ptr<engine::Engine>& pEngine) {
  if (pContainer && !pContainer->IsDisposed()) pContainer->Dispose();
  library::GameContainer::SetDiContainer(nullptr);
  pContainer.reset();
  library::GameContextManager::Destroy();
  library::DataCenter::Destroy();
  library::NotificationCenter::Destroy();
  library::MainLoopUtility::Destroy();
  pEngine.reset();
}

}  // namespace vyk::quillon::testing
