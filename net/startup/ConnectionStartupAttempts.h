#pragma once
// ConnectionStartupAttempts: the connect sequence (ServerConnectionStartupManager) as the
// loading feedback reads it (app/startup/IServerConnectionStartupManager.h): its count of connection
// attempts, 1 before and during the first attempt, then one more per failed attempt. It holds
// the connect sequence for as long as it lives.
//
// Main thread only.

#include <memory>

#include "app/startup/IServerConnectionStartupManager.h"
#include "net/startup/ServerConnectionStartupManager.h"

namespace vyk::quillon::initialization {

class ConnectionStartupAttempts final : public IServerConnectionStartupManager {
 public:
  explicit ConnectionStartupAttempts(std::shared_ptr<ServerConnectionStartupManager> pConnectSequence)
      : connectSequence(std::move(pConnectSequence)) {}
  // 0 without a connect sequence.
  int32_t ConnectionTryCount() const override { return connectSequence ? connectSequence->ConnectionTryCount() : 0; }
  const std::optional<sdk::TolvAppConfigData>& TolvAppConfig() const override {
    static const std::optional<sdk::TolvAppConfigData> none;
    return connectSequence ? connectSequence->TolvAppConfig() : none;
  }
  // Without a connect sequence: a routine that ends at once.
  engine::Routine ReconnectToServer() override {
    return connectSequence ? connectSequence->ReconnectToServer() : Nothing();
  }
  void SetRestartOnDisconnect(bool pRestart) override {
    if (connectSequence) connectSequence->SetRestartOnDisconnect(pRestart);
  }

 private:
  static engine::Routine Nothing() { co_return; }
  std::shared_ptr<ServerConnectionStartupManager> connectSequence;
};

}  // namespace vyk::quillon::initialization
