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
// Main thread only (the listener runs in the connection's main-thread delivery).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/ITime.h"
#include "core/LightweightAction.h"
#include "net/IQuillonServerConnection.h"
#include "net/startup/StartupMessages.h"

namespace vyk::quillon::initialization {
class ServerLoginStartupManager;
}

namespace vyk::quillon::servertime {

class ServerTimeManager {
 public:
  using Clock = std::chrono::system_clock;
  using TimeUpdatedEvent = library::LightweightAction<ServerTimeManager&>;

  // pDeviceUtcNow: the device's UTC clock in epoch milliseconds (tests give their own).
  ServerTimeManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection, library::ITime& pTime,
                    std::function<int64_t()> pDeviceUtcNow = {});
  ~ServerTimeManager();
  ServerTimeManager(const ServerTimeManager&) = delete;
  ServerTimeManager& operator=(const ServerTimeManager&) = delete;

  void SetLoginStep(const initialization::ServerLoginStartupManager* pLoginStep) { loginStep = pLoginStep; }

  void SubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate& d) { timeUpdated.Subscribe(d); }
  void UnsubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate& d) { timeUpdated.Unsubscribe(d); }

  int64_t GetElapsedTimeInMillisecs() const;
  int64_t GetCurrentServerEpochTime() const;
  Clock::time_point GetCurrentServerTime() const;
  Clock::time_point GetClientTimeFromServerEpoch(int64_t pEpoch) const;
  std::chrono::milliseconds GetClientServerTimeDifference() const;
  void SetTime(int64_t pEpoch, float pRealTime);

  void InitializeManager();
  void ResetManager();
  bool IsInitialized() const { return initialized; }
  void Dispose();

 private:
  void OnServerTime(const std::shared_ptr<network::servermessages::GetServerTimeNetResponse>& pMessage);
  int64_t DeviceNow() const;

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  library::ITime& time;
  std::function<int64_t()> deviceUtcNow;
  const initialization::ServerLoginStartupManager* loginStep = nullptr;
  int64_t lastReceivedEpochTime = 0;
  float lastReceivedTimeTimestamp = 0;
  bool initialized = false;
  bool listening = false;
  TimeUpdatedEvent timeUpdated;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::GetServerTimeNetResponse> listener;
};

}  // namespace vyk::quillon::servertime
