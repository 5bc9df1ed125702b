#pragma once
// DebugStartupUI: the developer start-up screen. Before the session starts it lets a developer
// choose the game server's address and port, the user to log in as, whether to log in through
// the account platform, the platform's port and whether bundles come from the built-in folder.
// The choices live in local preferences (they serve every later start) and reach the session
// start-up through IDebugStartup.
//
// Guarantees:
//   - SetServerDebugMenu shows the count-down prompt; when the count-down (countDownTime, 5 s of
//     frame time) ends untouched, the screen connects from the preferences: it applies the
//     device-bundles choice, hides its panels, calls the continue callback and removes itself.
//   - A stored flag reads true exactly when its text is "True"; a missing one reads the toggle.
//     A port field that is not a whole number stores DEFAULT_PORT.
//   - UserName makes and stores "user_" + four digits when none is stored.
//   - The known servers come from the endpoint list (ServerEndpointListHelper) of the monitoring
//     address given to SetMonitorAddress (asked when the screen is made, or at once when it is
//     given to a screen already made; a template keeps it for the copies made of it); a received
//     list with at least one entry replaces the shown entries once, in its order (the local entry
//     always stays first): the entries under IPListParent other than the template IPEntryObject
//     are removed, and each server gets a copy of the template named after its "name", with the
//     server's dictionary as its context.
//   - The device-bundles choice, when on, switches the asset options' alternative bundle location
//     on, at version 1 and the built-in folder given to SetStreamingAssetsUrl; when off, switches
//     it off, at version 0 and an empty location.
//   - The screen never shows or logs a login key.
//
// Developer builds only (the alternate start-up binds it). Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/Value.h"
#include "net/startup/IDebugStartup.h"
#include "diag/devtools/ServerEndpointListHelper.h"
#include "platform/engine/Component.h"

namespace vyk::engine {
class GameObject;
class InputField;
class Toggle;
class Text;
}  // namespace vyk::engine

namespace vyk::quillon {
class UIModelContextBase;
}

namespace vyk::quillon::debug {

// What the session start-up reads (bound as IDebugStartup): the stored preferences, with the
// screen's defaults and the states of its two toggles as the screen last saw them. It outlives
// the screen, which removes its object once the developer has confirmed.
class DebugStartupChoices final : public IDebugStartup {
 public:
  std::string UserName() override;
  bool IsTolvLogin() const override;
  std::string TolvPort() const override;
  std::string ConnectionUrl() const override;
  int32_t ConnectionPort() const override;
  void ClearUser() override;
  void SetUser(const std::string& pId) override;
  bool UseDeviceAssetBundles() const;

  std::string defaultAddress;
  int32_t defaultPort = 4200;
  std::string userBase = "user_";
  bool tolvToggle = false;
  bool deviceBundlesToggle = false;
  std::mt19937 random{std::random_device{}()};
};

class DebugStartupUI final : public engine::Component, public IDebugStartup {
 public:
  static constexpr const char* PREFKEY_CONNECTION_USER = "dev_connect_user";
  static constexpr const char* PREFKEY_CONNECTION_IP = "dev_connect_ip";
  static constexpr const char* PREFKEY_CONNECTION_PORT = "dev_connect_port";
  static constexpr const char* PREFKEY_TOLV_PORT = "dev_connect_tolv_port";
  static constexpr const char* PREFKEY_CONNECTION_ISTOLVLOGIN = "dev_connect_istolvlogin";
  static constexpr const char* PREFKEY_USE_DEVICE_ASSETBUNDLE = "dev_use_device_asset_bundles";
  static constexpr const char* DEFAULT_TOLV_PORT = "9000";
  // The development server host of the last default address.
  static constexpr const char* DEVELOPMENT_HOST = "127.0.0.1";

  // The controls, by name: on the prompt CONNECT_NOW_BUTTON (OnConnectNowClicked) and
  // PLAYER_OPTIONS_BUTTON (OnPlayerOptionsClicked); on the player options
  // CONNECTION_SETTINGS_BUTTON (OnConnectionSettingsClicked) and CONNECT_BUTTON
  // (OnPlayerOptionsConnectClicked); on the connection settings RETURN_BUTTON
  // (ReturnToPlayerSettings), CONNECT_BUTTON (OnConnectClicked), CLEAR_AUTH_BUTTON
  // (OnClearAuthClicked) and SHOW_SERVERS_BUTTON (OnShowExistingServers); on the server list
  // BACK_BUTTON (ShowLoginInputMenu), and each server entry is a button (OnIPEntryClicked with
  // its own model context).
  static constexpr const char* CONNECT_NOW_BUTTON = "ConnectNowButton";
  static constexpr const char* PLAYER_OPTIONS_BUTTON = "PlayerOptionsButton";
  static constexpr const char* CONNECTION_SETTINGS_BUTTON = "ConnectionSettingsButton";
  static constexpr const char* CONNECT_BUTTON = "ConnectButton";
  static constexpr const char* RETURN_BUTTON = "ReturnButton";
  static constexpr const char* CLEAR_AUTH_BUTTON = "ClearAuthButton";
  static constexpr const char* SHOW_SERVERS_BUTTON = "ShowServersButton";
  static constexpr const char* BACK_BUTTON = "BackButton";

  // The path of the screen's template among the built-in resources.
  static constexpr const char* TEMPLATE_PATH = "Debug/DebugStartupUI";
  // The template: an inactive object "DebugStartupUI" with the screen; a copy builds its parts
  // when it becomes active.
  static engine::GameObject* CreateTemplate();
  // A copy takes the screen's settings (defaults, count-down, addresses), none of its state.
  std::unique_ptr<engine::Component> Clone() const override;

  void Awake() override;
  void Update() override;

  // The default address: the first server endpoint of the game settings, when there is one.
  void SetDefaultAddress(std::string pAddress) { defaultAddress = std::move(pAddress); }
  void SetMonitorAddress(std::string pBaseAddress);
  // The built-in (streaming assets) folder's URL, for the device-bundles choice.
  void SetStreamingAssetsUrl(std::string pUrl) { streamingAssetsUrl = std::move(pUrl); }
  void SetRandomSeed(uint32_t pSeed) { choices->random.seed(pSeed); }
  // The choices to bind as IDebugStartup: they answer as this screen does, also after it is gone.
  std::shared_ptr<IDebugStartup> Choices() const;

  void SetServerDebugMenu(std::function<void()> pCallback);

  // IDebugStartup
  std::string UserName() override;
  bool IsTolvLogin() const override;
  std::string TolvPort() const override;
  std::string ConnectionUrl() const override;
  int32_t ConnectionPort() const override;
  void ClearUser() override;
  void SetUser(const std::string& pId) override;
  bool UseDeviceAssetBundles() const;

  // The handlers the template binds to its controls.
  void OnConnectNowClicked() { ConnectFromPreferences(); }
  void OnPlayerOptionsClicked();
  void OnConnectionSettingsClicked();
  void ReturnToSettings();
  void ReturnToPlayerSettings() { ReturnToSettings(); }
  void OnConnectClicked();
  void OnPlayerOptionsConnectClicked();
  void OnClearAuthClicked();
  void OnShowExistingServers();
  void ShowLoginInputMenu();
  void OnIPEntryClicked(const library::ValueDictionary& pModel);
  void SetupConnectionIP(const std::string& pText);
  void SetupConnectionPort(const std::string& pText);
  void SetupTOLVPort(const std::string& pText);

  // The template's parts.
  engine::GameObject* DebugLoginPrompt = nullptr;
  engine::Text* CountDownLabel = nullptr;
  engine::GameObject* DebugLoginInputMenu = nullptr;
  engine::InputField* ConnectionUserInput = nullptr;
  engine::InputField* ConnectionIPInput = nullptr;
  engine::InputField* ConnectionPortInput = nullptr;
  engine::InputField* TOLVPortInput = nullptr;
  engine::Toggle* ToggleTolvLogin = nullptr;
  engine::Toggle* ToggleUseDeviceAssetBundleSetings = nullptr;
  engine::GameObject* DebugLoginServerList = nullptr;
  // The server list's entries: the template entry (showing the local server) and one copy of it
  // per known server, each with the server's dictionary in its model context, under the parent.
  engine::GameObject* IPListParent = nullptr;
  UIModelContextBase* IPEntryObject = nullptr;
  engine::GameObject* DebugLoginPlayerOptionsMenu = nullptr;
  engine::GameObject* DebugLoginBackgroundImage = nullptr;

  bool isPrompting = false;
  float countDownTime = 5.0f;
  int32_t DEFAULT_PORT = 4200;
  std::string DEFAULT_USER_ID_BASE = "user_";

  // The server entries shown, the local entry first.
  const std::vector<library::ValueDictionary>& ServerEntries() const { return serverEntries; }
  bool IsRemoved() const { return removed; }

 private:
  void ConnectFromPreferences();
  void ApplyDeviceBundlesChoice(bool pUseDeviceBundles);
  void StopCountDown() { isPrompting = false; }
  void HideAll();
  void StoreSettingsFields();
  void StorePortField();
  void RemoveScreen();
  library::ValueDictionary LocalEntry() const;
  void RebuildServerList(const std::vector<library::ValueDictionary>& pEntries);
  void WireEntry(engine::GameObject* pEntry);
  // The shared choices, brought up to date with the screen's defaults and toggles.
  DebugStartupChoices& Synced() const;

  std::function<void()> DebugMenuConnectCallback;
  std::string defaultAddress;
  std::string streamingAssetsUrl;
  std::string monitorAddress;
  void RequestEndpoints();
  std::unique_ptr<ServerEndpointListHelper::Request> endpointRequest;
  std::optional<ServerEndpointListHelper::Entries> ipEndpointsData;
  std::vector<library::ValueDictionary> serverEntries;
  std::shared_ptr<DebugStartupChoices> choices = std::make_shared<DebugStartupChoices>();
  bool removed = false;
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
