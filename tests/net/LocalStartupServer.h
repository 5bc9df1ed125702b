#pragma once
// One local server for the start-up tests: game frames through GameProtocol, HTTP through the
// start-up script (remote configuration, public address echo), with an optional override of
// the configuration body. Both listen on loopback ports chosen by the system.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/LocalServer.h"
#include "tools/localserver/StartupScript.h"

namespace vyk::nettest {

inline localserver::StartupScriptOptions Opts(localserver::StartupMode pMode, int64_t pMaintenanceSeconds = 60,
                                       std::string pAuthKey = "local-auth-key",
                                       std::optional<int64_t> pServerTime = std::nullopt) {
  localserver::StartupScriptOptions options;
  options.mode = pMode;
  options.maintenanceSeconds = pMaintenanceSeconds;
  options.authKey = std::move(pAuthKey);
  options.serverTimeMs = pServerTime;
  return options;
}

struct Server {
  explicit Server(localserver::StartupScriptOptions pOptions, uint16_t pTcpPort = 0) : script(pOptions) {
    script.Install(protocol);
    auto hook = script.HttpHook(tcpPort);
    localserver::LocalServerOptions options;
    options.tcpPort = pTcpPort;
    options.onTcpReceived = [this](localserver::TcpConnection& c, std::span<const uint8_t> b) { protocol.OnReceived(c, b); };
    options.onHttpGet = [this, hook](const std::string& pPath) -> std::optional<localserver::HttpAnswer> {
      if (pPath.rfind(localserver::StartupScript::GAME_DATA_PATH, 0) == 0) ++gameDataRequests;
      if (pPath == localserver::StartupScript::CONFIG_PATH) {
        ++configRequests;
        if (configOverride) return configOverride(configRequests.load());
      }
      return hook(pPath);
    };
    options.log = [](std::string_view) {};
    server = std::make_unique<localserver::LocalServer>(std::move(options));
    server->Start();
    tcpPort->store(server->TcpPort());
    // A login that offers game data names the HTTP port, known only now.
    if (pOptions.gameDataFolder) {
      pOptions.httpPort = server->HttpPort();
      script = localserver::StartupScript(pOptions);
      script.Install(protocol);
    }
  }
  std::string ConfigUrl() const { return "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/config"; }
  std::string IpUrl() const { return "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/ip"; }

  localserver::StartupScript script;
  localserver::GameProtocol protocol;
  std::shared_ptr<std::atomic<uint16_t>> tcpPort = std::make_shared<std::atomic<uint16_t>>(0);
  std::atomic<int> configRequests{0};
  std::atomic<int> gameDataRequests{0};
  std::function<std::optional<localserver::HttpAnswer>(int)> configOverride;
  std::unique_ptr<localserver::LocalServer> server;
};

// The index of the first of pLines at or after pFrom that starts with pPrefix, or -1 (for the
// connection's activity lines).
inline ptrdiff_t FirstLineStartingWith(const std::vector<std::string>& pLines, const std::string& pPrefix,
                                       ptrdiff_t pFrom = 0) {
  for (size_t i = static_cast<size_t>(std::max<ptrdiff_t>(pFrom, 0)); i < pLines.size(); ++i) {
    if (pLines[i].rfind(pPrefix, 0) == 0) return static_cast<ptrdiff_t>(i);
  }
  return -1;
}

}  // namespace vyk::nettest
