#pragma once
// The connection's build settings: the transport type, the ping watchdog's intervals and the
// start-up's connect wait, the configured endpoints. Values come from the game settings.
//
// ServerConnectionSettings::DEFAULT() is not secured, of type Undefined, and has no time-out
// settings (so a connection built with it has no ping watchdog).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RetryOperationInterval.h"

namespace vyk::quillon {

enum class ConnectionType : int32_t { Undefined = 0, Tcp = 1, WebSocket = 2 };

struct ConnectionTimeoutSettings {
  ConnectionTimeoutSettings() = default;
  ConnectionTimeoutSettings(float pPingInterval, float pPongWait, float pStartupTimeout)
      : clientPingInterval(pPingInterval), clientPongWait(pPongWait), connectionTimeout(pStartupTimeout) {}

  // The interval between pings. Client does not need to send pings if it keeps receiving
  // responses from the server.
  float ClientPingInterval() const { return clientPingInterval; }
  // How long client will wait for a response for a ping.
  float ClientPongWait() const { return clientPongWait; }
  // General message timeout; the session start-up's wait for a connect.
  float ConnectionStartupTimeout() const { return connectionTimeout; }

  float clientPingInterval = 3.0f;
  float clientPongWait = 5.0f;
  float connectionTimeout = 10.0f;
};

struct ServerEndpoint {
  ServerEndpoint() = default;
  ServerEndpoint(std::string pAddress, int32_t pPort, float pWeight = 0.0f)
      : address(std::move(pAddress)), port(pPort), weight(pWeight) {}
  std::string address;
  int32_t port = 0;
  float weight = 0.0f;
};

class IServerConnectionSettings {
 public:
  virtual ~IServerConnectionSettings() = default;
  virtual bool IsSecured() const = 0;
  // None: the connection has no ping watchdog.
  virtual const std::optional<ConnectionTimeoutSettings>& TimeoutSettings() const = 0;
  // The waits between connection attempts of the connect sequence.
  virtual const library::RetryOperationInterval& ReconnectionRetryInterval() const = 0;
  virtual const std::vector<ServerEndpoint>& ServerEndpoints() const = 0;
  virtual void SetEndpoints(std::vector<ServerEndpoint> pEndpoints) = 0;
  virtual float LoginErrorWait() const = 0;
  virtual quillon::ConnectionType ConnectionType() const = 0;
  virtual bool ShouldIgnoreTolv() const = 0;
};

class ServerConnectionSettings : public IServerConnectionSettings {
 public:
  ServerConnectionSettings(bool pSecured, std::optional<ConnectionTimeoutSettings> pTimeoutSettings,
                           quillon::ConnectionType pConnectionType)
      : isSecured(pSecured), timeoutSettings(std::move(pTimeoutSettings)), connectionType(pConnectionType) {}

  static std::shared_ptr<ServerConnectionSettings> DEFAULT() {
    return std::make_shared<ServerConnectionSettings>(false, std::nullopt, quillon::ConnectionType::Undefined);
  }

  bool IsSecured() const override { return isSecured; }
  const std::optional<ConnectionTimeoutSettings>& TimeoutSettings() const override { return timeoutSettings; }
  const library::RetryOperationInterval& ReconnectionRetryInterval() const override { return reconnectionRetry; }
  const std::vector<ServerEndpoint>& ServerEndpoints() const override { return serverEndpoints; }
  void SetEndpoints(std::vector<ServerEndpoint> pEndpoints) override { serverEndpoints = std::move(pEndpoints); }
  float LoginErrorWait() const override { return loginErrorWaitInSecs; }
  quillon::ConnectionType ConnectionType() const override { return connectionType; }
  bool ShouldIgnoreTolv() const override { return shouldIgnoreTolv; }

  bool isSecured = false;
  std::optional<ConnectionTimeoutSettings> timeoutSettings;
  // 1 s, then 1 s more per attempt, at most 30 s.
  library::RetryOperationInterval reconnectionRetry{30.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  float loginErrorWaitInSecs = 0.0f;
  quillon::ConnectionType connectionType = quillon::ConnectionType::Undefined;
  bool shouldIgnoreTolv = false;
  std::vector<ServerEndpoint> serverEndpoints;
};

}  // namespace vyk::quillon
