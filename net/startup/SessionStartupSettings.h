#pragma once
// SessionStartupSettings: the settings of the session start-up steps that are not part of the
// connection's own settings (net/ServerConnectionSettings.h): where the remote configuration
// and the public address echo live, the device's identifier, the retry curve of the connect
// sequence, the HTTP limits, the folder of the protected credential storage, the application's
// version text and the client's build number.
//
// A plain record. The start-up services take it from the service container when one is bound
// and use the defaults below otherwise:
//   - an empty configuration address skips the remote configuration (the configured
//     endpoints decide), and so does one that is neither https nor plain http to this machine;
//     an empty echo address logs in with an empty public address;
//   - an empty device id is the engine's device identifier;
//   - an empty credential folder is the engine's persistent data folder;
//   - no build number means the start-up variable "BuildVersion" (0 when it is undefined).
//
//   auto settings = std::make_shared<SessionStartupSettings>();
//   settings->gameAppConfigUrl = "http://127.0.0.1:4201/config";
//   container.BindInstance<SessionStartupSettings>(settings);   // before the start-up services

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/RetryOperationInterval.h"
#include "net/startup/HttpRequest.h"

namespace vyk::quillon {

struct SessionStartupSettings {
  // GAME_APP_CONFIG_URL: the remote configuration file.
  std::string gameAppConfigUrl;
  // The public IP echo service (answers the caller's address as plain text).
  std::string ipEchoUrl;
  std::string deviceId;
  library::HttpRequest::Options http{};
  std::string credentialFolder;
  std::optional<int32_t> buildNumber;
  // The hosts the build takes game data from (the login reply's data address), besides those the
  // remote configuration lists ("gameDataHosts"); host names, any letter case.
  std::vector<std::string> gameDataHosts;

  // The device id to log in with (the setting, else the engine's identifier).
  std::string EffectiveDeviceId() const;
  // The credential folder (the setting, else the persistent data folder).
  std::string EffectiveCredentialFolder() const;
  // The build number (the setting, else the start-up variable "BuildVersion", else 0).
  int32_t EffectiveBuildNumber() const;
};

}  // namespace vyk::quillon
