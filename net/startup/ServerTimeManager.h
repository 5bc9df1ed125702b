#pragma once
// ServerTimeManager: the estimate of the server's clock: the last server time received (Unix
// epoch milliseconds) and the real time at which it was valid; the server time now is that
// value plus the real time elapsed since.
//
// Guarantees:
//   - The clock always holds a value: the device's UTC time until the first server time
//     arrives, the server's afterwards; a reset falls back to the device's time.
//   - Elapsed milliseconds are (real now - stamp) x 1000 in single precision, truncated.
//   - Once initialized (SERVER_TIME_MANAGER_READY), every GetServerTimeNetResponse sets the
//     clock to its time, valid at the real time of its delivery; a time captured during the
//     login step is taken over first.
//   - TimeUpdated is raised on every new value.
//
// As a service: the container makes it with the default constructor; Inject takes the server
// connection and the login step and registers the job and the reset callback:
//   SERVER_TIME_MANAGER_READY  routine, DependOnUpdate, level 0, after LOGIN_DONE
//   ResetManager               every reset, priority 0
//
// Main thread only (the listener runs in the connection's main-thread delivery).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/startup/BaseGameManager.h"
#include "app/runtime/ITime.h"
#include "core/LightweightAction.h"
#include "net/IQuillonServerConnection.h"
#include "net/startup/IServerTimeManager.h"
#include "net/startup/StartupMessages.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon::initialization {
class ServerLoginStartupManager;
}

namespace vyk::quillon::servertime {

class ServerTimeManager final : public BaseGameManager, public IServerTimeManager, public di::IDisposable {
 public:
  // For the service container: everything comes in Inject.
  ServerTimeManager();
  // pDeviceUtcNow: the device's UTC clock in epoch milliseconds (tests give their own).
  ServerTimeManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection, library::ITime& pTime,
                    std::function<int64_t()> pDeviceUtcNow = {});
  ~ServerTimeManager() override;
  ServerTimeManager(const ServerTimeManager&) = delete;
  ServerTimeManager& operator=(const ServerTimeManager&) = delete;

  static const std::vector<MethodDeclaration<ServerTimeManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void Inject(di::Container& pContainer);

  void SetLoginStep(const initialization::ServerLoginStartupManager* pLoginStep) { loginStep = pLoginStep; }

  void SubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate& d) override { timeUpdated.Subscribe(d); }
  void UnsubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate& d) override { timeUpdated.Unsubscribe(d); }

  int64_t GetElapsedTimeInMillisecs() const;
  int64_t GetCurrentServerEpochTime() const override;
  Clock::time_point GetCurrentServerTime() const override;
  Clock::time_point GetClientTimeFromServerEpoch(int64_t pEpoch) const override;
  std::chrono::milliseconds GetClientServerTimeDifference() const override;
  void SetTime(int64_t pEpoch, float pRealTime);

  // The job body: its work is done in its first step.
  engine::Routine InitializeManager();
  // The same work at once, for drivers without the job graph.
  void InitializeNow();
  void ResetManager();
  void Dispose() override;

 private:
  void OnServerTime(const std::shared_ptr<network::servermessages::GetServerTimeNetResponse>& pMessage);
  int64_t DeviceNow() const;

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  library::ITime* time;
  std::shared_ptr<initialization::ServerLoginStartupManager> ownedLoginStep;
  std::function<int64_t()> deviceUtcNow;
  const initialization::ServerLoginStartupManager* loginStep = nullptr;
  int64_t lastReceivedEpochTime = 0;
  float lastReceivedTimeTimestamp = 0;
  bool listening = false;
  TimeUpdatedEvent timeUpdated;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::GetServerTimeNetResponse> listener;
};
VYK_TYPE_NAME(ServerTimeManager, "VYK.Quillon.ServerTime.ServerTimeManager")

}  // namespace vyk::quillon::servertime
