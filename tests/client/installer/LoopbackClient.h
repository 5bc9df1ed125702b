#pragma once
// The parts every loopback test of the installed client gives its installer alike: the session
// start-up settings pointed at a local server, and the guest answer to the platform's automatic
// login.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "client/installer/QuillonInstaller.h"
#include "net/startup/SessionStartupSettings.h"
#include "platform/di/Container.h"
#include "platform/engine/Resources.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "tests/net/LocalStartupServer.h"

namespace vyk::quillon::testing {

// The session start-up settings of a client of pServer: its configuration and address-echo
// addresses, pFolder for the credentials and the device id "headless-device".
inline std::shared_ptr<SessionStartupSettings> LoopbackSession(const ::vyk::nettest::Server& pServer,
                                                               const std::filesystem::path& pFolder) {
  auto session = std::make_shared<SessionStartupSettings>();
  session->gameAppConfigUrl = pServer.ConfigUrl();
  session->ipEchoUrl = pServer.IpUrl();
  session->credentialFolder = pFolder.string();
  session->deviceId = "headless-device";
  return session;
}

// A row listener answering the platform's automatic login with a guest (id 1, key
// "session-key", the device "headless-device") once the platform login service's row is bound.
inline std::function<void(const ServiceTableRow&)> GuestAutoLogin(di::Container& pContainer) {
  return [&pContainer](const ServiceTableRow& pRow) {
    if (pRow.Contract != "ITolvManager") return;
    sdk::TolvLoginData guest;
    guest.VykId = 1;
    guest.AccessKey = "session-key";
    guest.DeviceId = "headless-device";
    guest.LoginType = "Guest";
    pContainer.Resolve<sdk::ScriptedPlatformSdk>()->ScriptLoginSuccess("AutoLogin", sdk::SocialAccountTypes::Guest, guest);
  };
}

// The bundle folder a shipped client reads: the sample bundles (game data, texts, audio) with
// the client's own script bundle "lua_scripts" beside them, copied under pFolder/"bundles".
// Returns that folder.
inline std::string ClientBundleFolder(const std::filesystem::path& pFolder) {
  namespace fs = std::filesystem;
  const fs::path bundles = pFolder / "bundles";
  fs::copy(fs::path(VYK_SAMPLE_DATA_DIR) / "bundles", bundles, fs::copy_options::recursive);
  fs::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", fs::copy_options::recursive);
  return bundles.string();
}

// The engine's built-in resources folder set to the client's shipped resources for a scope (as
// client/main sets it before the installer runs), then restored.
struct ClientBuiltInResources {
  ClientBuiltInResources() : previous(engine::Resources::Folder()) { engine::Resources::SetFolder(VYK_CLIENT_RESOURCES_DIR); }
  ~ClientBuiltInResources() { engine::Resources::SetFolder(previous); }
  ClientBuiltInResources(const ClientBuiltInResources&) = delete;
  ClientBuiltInResources& operator=(const ClientBuiltInResources&) = delete;
  std::string previous;
};

}  // namespace vyk::quillon::testing
