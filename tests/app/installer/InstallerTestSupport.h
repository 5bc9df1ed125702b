#pragma once
// What every test of a client made by the game installer needs at its end.

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "app/runtime/GameContainer.h"
#include "app/flow/GameContextManager.h"
#include "app/runtime/MainLoopUtility.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "ui/binding/context/UIModelContextBase.h"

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
  UIModelContextBase::ResetGameSystems();
  pEngine.reset();
}

// Steps frames of pDt until pDone answers true, at most pMaxFrames frames and pFailsafe of real
// time (loopback traffic and pool threads run on real time: each frame leaves them a short slice).
inline bool RunFramesUntil(engine::Engine& pEngine, const std::function<bool()>& pDone, int pMaxFrames,
                           std::chrono::seconds pFailsafe, float pDt = 0.1f) {
  const auto failsafe = std::chrono::steady_clock::now() + pFailsafe;
  for (int i = 0; i < pMaxFrames && std::chrono::steady_clock::now() < failsafe; ++i) {
    pEngine.Step(pDt);
    if (pDone()) return true;
    const auto slice = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
    while (std::chrono::steady_clock::now() < slice) std::this_thread::yield();
  }
  return pDone();
}

}  // namespace vyk::quillon::testing
