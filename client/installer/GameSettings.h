#pragma once
// GameSettings: the settings record handed to the installer: the server connection settings and
// the two touch-gesture templates (swipe, pinch) from which the gesture controllers are made.
//
// A plain record filled from code (the client's command line, a tool, a test). What holds:
//   - A default-made record has connection settings of their documented default
//     (ServerConnectionSettings::DEFAULT(): not secured, type Undefined, which the connection
//     treats as TCP, no time-out settings and so no ping watchdog, no configured endpoints) and
//     no gesture templates.
//   - serverConnection is never null: the constructor taking settings replaces a null argument
//     by the default ones. Callers fill it in place, e.g.
//       auto settings = std::make_shared<GameSettings>();
//       settings->serverConnection->SetEndpoints({{"127.0.0.1", 4200}});
//       settings->serverConnection->timeoutSettings = ConnectionTimeoutSettings{};
//   - ClientAsset() is the record of the client's own settings asset: the default record with
//     TCP connection settings whose time-outs are the ping watchdog's (a ping after 3 s without
//     any message, the connection dropped when 5 s more pass without one) and a 10 s connect
//     wait. The client binary starts from it.
//   - builtInResourcesFolder is the folder of the client's built-in resources (the assets the
//     installer loads by name, such as "Variable Database", each a JSON file "<name>.json");
//     empty for none, when every such asset reads as missing.
//   - builtInBundlesFolder is the folder of the built-in asset bundles: "Android/Android" is
//     their manifest, "Android/<bundle>" each bundle's folder; empty for none (the client then
//     runs without asset bundles, and without a live game update).
//   - The gesture templates are weak references to components of the scene that holds them:
//     a destroyed template reads as null, never as a dangling pointer.
//
// Main thread only.

#include <memory>
#include <vector>
#include <string>

#include "account/PlatformSettings.h"
#include "assets/input/PinchGesture.h"
#include "assets/input/SwipeGesture.h"
#include "client/installer/IGameSettings.h"
#include "net/ConnectionTimeoutController.h"
#include "net/ServerConnectionSettings.h"
#include "platform/engine/Object.h"
#include "scripting/lua/LuaLimits.h"
#include "social/feed/FeedEventStorage.h"

namespace vyk::quillon {

class GameSettings final : public IGameSettings {
 public:
  GameSettings() : serverConnection(ServerConnectionSettings::DEFAULT()) {}
  explicit GameSettings(std::shared_ptr<ServerConnectionSettings> pServerConnection,
                        ::vyk::quillon::SwipeGesture* pSwipeGesture = nullptr,
                        ::vyk::quillon::PinchGesture* pPinchGesture = nullptr)
      : serverConnection(pServerConnection ? std::move(pServerConnection) : ServerConnectionSettings::DEFAULT()),
        swipeGesture(pSwipeGesture),
        pinchGesture(pPinchGesture) {}

  static std::shared_ptr<GameSettings> ClientAsset() {
    auto settings = std::make_shared<GameSettings>(std::make_shared<ServerConnectionSettings>(
        false,
        ConnectionTimeoutSettings(network::ConnectionTimeoutController::PING_TIMEOUT_SEC,
                                  network::ConnectionTimeoutController::PONG_TIMEOUT_SEC, CONNECTION_STARTUP_TIMEOUT),
        ConnectionType::Tcp));
    return settings;
  }
  static constexpr float CONNECTION_STARTUP_TIMEOUT = 10.0f;

  std::shared_ptr<IServerConnectionSettings> ServerConnection() const override { return serverConnection; }
  // The templates, or null when none is set or the template was destroyed.
  ::vyk::quillon::SwipeGesture* SwipeGesture() const { return swipeGesture.Get(); }
  ::vyk::quillon::PinchGesture* PinchGesture() const { return pinchGesture.Get(); }
  // The gesture templates that exist: swipe, then pinch.
  std::vector<engine::Component*> GestureTemplates() const {
    std::vector<engine::Component*> templates;
    if (auto* swipe = SwipeGesture()) templates.push_back(swipe);
    if (auto* pinch = PinchGesture()) templates.push_back(pinch);
    return templates;
  }
  void SetGestureTemplates(::vyk::quillon::SwipeGesture* pSwipeGesture, ::vyk::quillon::PinchGesture* pPinchGesture) {
    swipeGesture = pSwipeGesture;
    pinchGesture = pPinchGesture;
  }

  std::shared_ptr<ServerConnectionSettings> serverConnection;
  // The folder of the built-in asset bundles, one folder per bundle; empty for none.
  std::string assetBundleFolder;
  // The folder of the installer's built-in resources (see above); empty for none.
  std::string builtInResourcesFolder;
  // The built-in bundles with their manifest (see above); empty for none.
  std::string builtInBundlesFolder;
  // Where the crash-reporting SDK sends its reports (loopback addresses only); empty for none.
  std::string crashReportUrl;
  // Developer builds only: the base address of the monitoring server whose watched game servers
  // the developer start-up screen lists ("<address>/api/v1/targets"); empty for none.
  std::string serverMonitorUrl;
  // The bounds of every script interpreter (the instruction budget of one call, the memory of
  // one interpreter); the installer makes them the interpreters' defaults when it binds this
  // record. The string library's matching counts against the same budget. The budget is per
  // outermost call, not per frame: a handler the scripts run every frame may use the whole
  // budget in each frame it runs (at the default 100,000,000 instructions, about a second of
  // interpreter time on the main thread), and several such handlers each get their own. A
  // build that needs frames to stay short lowers it: 1,000,000 instructions is about 10 ms.
  lua::LuaLimits scriptLimits;
  // The feed events the local feed database keeps per category (the newest; older ones are
  // dropped as new ones are stored, and not fetched again); 0, the default, keeps every event.
  int32_t feedEventsPerCategory = feed::FeedEventStorage::DEFAULT_MAX_EVENTS_PER_CATEGORY;
  // The account platform's settings of the build (the platform settings file); none: the
  // platform starts without credentials (PlatformSettings::WithoutCredentials).
  std::shared_ptr<const PlatformSettings> platformSettings;
  // Developer builds only: the context the client enters once the player base is shown ("map":
  // the map context, pushed on it); empty for none. Release builds ignore it.
  std::string developerStartContext;
  engine::Ref<::vyk::quillon::SwipeGesture> swipeGesture;
  engine::Ref<::vyk::quillon::PinchGesture> pinchGesture;
};

}  // namespace vyk::quillon
