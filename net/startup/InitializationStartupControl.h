#pragma once
// InitializationStartupControl: the start-up manager (IInitializationManager) as the session
// start-up steps halt and restart through (IStartupControl). The manager runs each procedure
// as a frame-stepped routine: within the call at most its first step runs (asking the job
// graph to pause); the tear-down and the new start come in later frames. Requests made while
// a procedure runs are merged or queued by the manager. It holds the
// manager for as long as it lives.
//
// Main thread only.

#include <memory>

#include "app/startup/IInitializationManager.h"
#include "net/startup/IStartupControl.h"

namespace vyk::quillon::initialization {

class InitializationStartupControl final : public IStartupControl {
 public:
  explicit InitializationStartupControl(std::shared_ptr<IInitializationManager> pInitializationManager)
      : initializationManager(std::move(pInitializationManager)) {}
  void HaltGameStartupForGameUpdate(HaltTaskSource pOnStartupHalted) override {
    if (initializationManager) initializationManager->HaltGameStartupForGameUpdate(std::move(pOnStartupHalted));
  }
  void HandleServerDisconnection(int32_t pErrorId) override {
    if (initializationManager) initializationManager->HandleServerDisconnection(pErrorId);
  }
  void RestartGame() override {
    if (initializationManager) initializationManager->RestartGame();
  }

 private:
  std::shared_ptr<IInitializationManager> initializationManager;
};

}  // namespace vyk::quillon::initialization
