#include "diag/devtools/DebugStartupUI.h"

#if defined(VYK_DEBUG)

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "assets/bundles/AshveldAssetOptions.h"
#include "binding/context/UIModelContextBase.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputField.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::debug {

using engine::PlayerPrefs;

namespace {

engine::GameObject* Panel(engine::GameObject* pParent, const char* pName) {
  auto* panel = engine::GameObject::Create(pName);
  panel->transform()->SetParent(pParent->transform());
  panel->SetActive(false);
  return panel;
}

// A button under pParent whose press runs pHandler on the screen (wired to the screen, so that
// the wiring belongs to the screen that built it).
void AddButton(engine::GameObject* pParent, const char* pName, DebugStartupUI* pScreen, void (DebugStartupUI::*pHandler)()) {
  engine::GameObject* object = engine::GameObject::CreateUI(pName);
  object->transform()->SetParent(pParent->transform(), false);
  object->AddComponent<engine::Button>()->onClick.AddPersistentListener(
      pScreen, [pHandler](DebugStartupUI& pShown) { (pShown.*pHandler)(); });
}

void Show(engine::GameObject* pPanel, bool pShown) {
  if (pPanel != nullptr) pPanel->SetActive(pShown);
}

std::optional<int32_t> ParseWhole(const std::string& pText) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(pText.data(), pText.data() + pText.size(), value);
  if (pText.empty() || error != std::errc() || end != pText.data() + pText.size()) return std::nullopt;
  return value;
}

const char* FlagText(bool pValue) { return pValue ? "True" : "False"; }

// A stored flag is true exactly when its text is "True"; a missing one reads the fallback.
bool ReadFlag(const char* pKey, bool pFallback) {
  if (!PlayerPrefs::HasKey(pKey)) return pFallback;
  return PlayerPrefs::GetString(pKey) == "True";
}

}  // namespace

engine::GameObject* DebugStartupUI::CreateTemplate() {
  auto* stored = engine::GameObject::Create("DebugStartupUI");
  stored->SetActive(false);
  stored->AddComponent<DebugStartupUI>();
  return stored;
}

std::unique_ptr<engine::Component> DebugStartupUI::Clone() const {
  auto copy = std::make_unique<DebugStartupUI>();
  copy->countDownTime = countDownTime;
  copy->DEFAULT_PORT = DEFAULT_PORT;
  copy->DEFAULT_USER_ID_BASE = DEFAULT_USER_ID_BASE;
  copy->defaultAddress = defaultAddress;
  copy->streamingAssetsUrl = streamingAssetsUrl;
  copy->monitorAddress = monitorAddress;
  return copy;
}

void DebugStartupUI::Awake() {
  auto* root = gameObject();
  DebugLoginPrompt = Panel(root, "DebugLoginPrompt");
  CountDownLabel = DebugLoginPrompt->AddComponent<engine::Text>();
  DebugLoginInputMenu = Panel(root, "DebugLoginInputMenu");
  ConnectionIPInput = Panel(DebugLoginInputMenu, "ConnectionIPInput")->AddComponent<engine::InputField>();
  ConnectionPortInput = Panel(DebugLoginInputMenu, "ConnectionPortInput")->AddComponent<engine::InputField>();
  TOLVPortInput = Panel(DebugLoginInputMenu, "TOLVPortInput")->AddComponent<engine::InputField>();
  ToggleTolvLogin = Panel(DebugLoginInputMenu, "ToggleTolvLogin")->AddComponent<engine::Toggle>();
  ToggleUseDeviceAssetBundleSetings =
      Panel(DebugLoginInputMenu, "ToggleUseDeviceAssetBundleSetings")->AddComponent<engine::Toggle>();
  DebugLoginServerList = Panel(root, "DebugLoginServerList");
  IPListParent = Panel(DebugLoginServerList, "IPListParent");
  IPListParent->SetActive(true);
  auto* entry = Panel(IPListParent, "IPEntryObject");
  entry->SetActive(true);
  IPEntryObject = entry->AddComponent<UIModelContextBase>();
  IPEntryObject->SetValues(LocalEntry());
  DebugLoginPlayerOptionsMenu = Panel(root, "DebugLoginPlayerOptionsMenu");
  ConnectionUserInput = Panel(DebugLoginPlayerOptionsMenu, "ConnectionUserInput")->AddComponent<engine::InputField>();
  DebugLoginBackgroundImage = Panel(root, "DebugLoginBackgroundImage");
  DebugLoginBackgroundImage->SetActive(true);
  // The controls and the handlers they call.
  AddButton(DebugLoginPrompt, CONNECT_NOW_BUTTON, this, &DebugStartupUI::OnConnectNowClicked);
  AddButton(DebugLoginPrompt, PLAYER_OPTIONS_BUTTON, this, &DebugStartupUI::OnPlayerOptionsClicked);
  AddButton(DebugLoginPlayerOptionsMenu, CONNECTION_SETTINGS_BUTTON, this, &DebugStartupUI::OnConnectionSettingsClicked);
  AddButton(DebugLoginPlayerOptionsMenu, CONNECT_BUTTON, this, &DebugStartupUI::OnPlayerOptionsConnectClicked);
  AddButton(DebugLoginInputMenu, RETURN_BUTTON, this, &DebugStartupUI::ReturnToPlayerSettings);
  AddButton(DebugLoginInputMenu, CONNECT_BUTTON, this, &DebugStartupUI::OnConnectClicked);
  AddButton(DebugLoginInputMenu, CLEAR_AUTH_BUTTON, this, &DebugStartupUI::OnClearAuthClicked);
  AddButton(DebugLoginInputMenu, SHOW_SERVERS_BUTTON, this, &DebugStartupUI::OnShowExistingServers);
  AddButton(DebugLoginServerList, BACK_BUTTON, this, &DebugStartupUI::ShowLoginInputMenu);
  WireEntry(entry);
  CountDownLabel->SetText("");
  serverEntries = {LocalEntry()};
  RequestEndpoints();
}

void DebugStartupUI::WireEntry(engine::GameObject* pEntry) {
  // A press on a server entry fills the fields from that entry's own model context.
  engine::Ref<engine::GameObject> entry(pEntry);
  pEntry->AddComponent<engine::Button>()->onClick.AddPersistentListener(this, [entry](DebugStartupUI& pScreen) {
    engine::GameObject* pressed = entry.Get();
    auto* context = pressed != nullptr ? pressed->GetComponent<UIModelContextBase>() : nullptr;
    if (context != nullptr) pScreen.OnIPEntryClicked(context->Blackboard());
  });
}

void DebugStartupUI::SetMonitorAddress(std::string pBaseAddress) {
  monitorAddress = std::move(pBaseAddress);
  // A screen already made asks at once; a template (never made) leaves it to its copies.
  if (IPListParent != nullptr) RequestEndpoints();
}

void DebugStartupUI::RequestEndpoints() {
  if (monitorAddress.empty()) return;
  endpointRequest = ServerEndpointListHelper::RetrieveEndpoints(
      monitorAddress, [this](std::optional<ServerEndpointListHelper::Entries> pEntries) { ipEndpointsData = std::move(pEntries); });
}

library::ValueDictionary DebugStartupUI::LocalEntry() const {
  return ServerEndpointListHelper::MakeEntry(std::string("localhost"), "localhost", ServerEndpointListHelper::GAME_SERVER_PORT,
                                             true);
}

void DebugStartupUI::SetServerDebugMenu(std::function<void()> pCallback) {
  DebugMenuConnectCallback = std::move(pCallback);
  isPrompting = true;
  Show(DebugLoginPrompt, true);
  Show(DebugLoginInputMenu, false);
}

void DebugStartupUI::Update() {
  if (removed) return;
  if (isPrompting) {
    const auto* engine = engine::Engine::Current();
    countDownTime -= engine != nullptr ? engine->time().deltaTime() : 0.0f;
    if (CountDownLabel != nullptr) {
      CountDownLabel->SetText(std::to_string(static_cast<int32_t>(std::ceil(std::max(countDownTime, 0.0f)))));
    }
    if (countDownTime <= 0.0f) {
      StopCountDown();
      HideAll();
      ConnectFromPreferences();
      return;
    }
  }
  if (endpointRequest && endpointRequest->Poll()) endpointRequest.reset();
  if (ipEndpointsData && !ipEndpointsData->empty()) {
    // Taken first: a list is shown once, also when showing it fails.
    ServerEndpointListHelper::Entries received = std::move(*ipEndpointsData);
    ipEndpointsData.reset();
    serverEntries = {LocalEntry()};
    serverEntries.insert(serverEntries.end(), received.begin(), received.end());
    RebuildServerList(received);
  } else if (ipEndpointsData) {
    ipEndpointsData.reset();
  }
}

void DebugStartupUI::RebuildServerList(const std::vector<library::ValueDictionary>& pEntries) {
  if (IPListParent == nullptr || IPEntryObject == nullptr) return;
  engine::Transform* parent = IPListParent->transform();
  engine::GameObject* entryTemplate = IPEntryObject->gameObject();
  for (int i = parent->childCount() - 1; i >= 0; --i) {
    engine::GameObject* child = parent->GetChild(i)->gameObject();
    if (child != entryTemplate) engine::DestroyImmediate(child);
  }
  for (const library::ValueDictionary& entry : pEntries) {
    // A copy of the template entry: an entry of its kind under the same parent, with a model
    // context of its own (the context component keeps listeners and is not copied as a whole).
    engine::GameObject* copy = engine::GameObject::Create(entryTemplate->name());
    copy->transform()->SetParent(parent, false);
    copy->SetActive(entryTemplate->activeSelf());
    auto* context = copy->AddComponent<UIModelContextBase>();
    context->ClearValues();
    context->SetValues(entry);
    const auto name = entry.find("name");
    if (name != entry.end()) {
      if (const auto* text = name->second.GetIf<std::string>()) copy->SetName(*text);
    }
    copy->transform()->SetLocalScale(engine::Vector3::one());
    WireEntry(copy);
  }
  IPEntryObject->SetValues(LocalEntry());
}

// --- IDebugStartup -----------------------------------------------------------------------------

DebugStartupChoices& DebugStartupUI::Synced() const {
  choices->defaultAddress = defaultAddress;
  choices->defaultPort = DEFAULT_PORT;
  choices->userBase = DEFAULT_USER_ID_BASE;
  if (!removed) {
    choices->tolvToggle = ToggleTolvLogin != nullptr && ToggleTolvLogin->isOn();
    choices->deviceBundlesToggle = ToggleUseDeviceAssetBundleSetings != nullptr && ToggleUseDeviceAssetBundleSetings->isOn();
  }
  return *choices;
}

std::shared_ptr<IDebugStartup> DebugStartupUI::Choices() const {
  Synced();
  return choices;
}

std::string DebugStartupUI::UserName() { return Synced().UserName(); }
bool DebugStartupUI::IsTolvLogin() const { return Synced().IsTolvLogin(); }
bool DebugStartupUI::UseDeviceAssetBundles() const { return Synced().UseDeviceAssetBundles(); }
std::string DebugStartupUI::TolvPort() const { return Synced().TolvPort(); }
std::string DebugStartupUI::ConnectionUrl() const { return Synced().ConnectionUrl(); }
int32_t DebugStartupUI::ConnectionPort() const { return Synced().ConnectionPort(); }
void DebugStartupUI::ClearUser() { Synced().ClearUser(); }
void DebugStartupUI::SetUser(const std::string& pId) { Synced().SetUser(pId); }

std::string DebugStartupChoices::UserName() {
  if (PlayerPrefs::HasKey(DebugStartupUI::PREFKEY_CONNECTION_USER)) {
    return PlayerPrefs::GetString(DebugStartupUI::PREFKEY_CONNECTION_USER);
  }
  std::uniform_int_distribution<int32_t> digits(0, 9999);
  const std::string made = fmt::format("{}{:04}", userBase, digits(random));
  PlayerPrefs::SetString(DebugStartupUI::PREFKEY_CONNECTION_USER, made);
  return made;
}

bool DebugStartupChoices::IsTolvLogin() const { return ReadFlag(DebugStartupUI::PREFKEY_CONNECTION_ISTOLVLOGIN, tolvToggle); }

bool DebugStartupChoices::UseDeviceAssetBundles() const {
  return ReadFlag(DebugStartupUI::PREFKEY_USE_DEVICE_ASSETBUNDLE, deviceBundlesToggle);
}

std::string DebugStartupChoices::TolvPort() const {
  return PlayerPrefs::GetString(DebugStartupUI::PREFKEY_TOLV_PORT, DebugStartupUI::DEFAULT_TOLV_PORT);
}

std::string DebugStartupChoices::ConnectionUrl() const {
  if (PlayerPrefs::HasKey(DebugStartupUI::PREFKEY_CONNECTION_IP)) return PlayerPrefs::GetString(DebugStartupUI::PREFKEY_CONNECTION_IP);
  return defaultAddress.empty() ? std::string(DebugStartupUI::DEVELOPMENT_HOST) : defaultAddress;
}

int32_t DebugStartupChoices::ConnectionPort() const {
  return PlayerPrefs::GetInt(DebugStartupUI::PREFKEY_CONNECTION_PORT, defaultPort);
}

void DebugStartupChoices::ClearUser() { PlayerPrefs::DeleteKey(DebugStartupUI::PREFKEY_CONNECTION_USER); }

void DebugStartupChoices::SetUser(const std::string& pId) { PlayerPrefs::SetString(DebugStartupUI::PREFKEY_CONNECTION_USER, pId); }

// --- connecting --------------------------------------------------------------------------------

void DebugStartupUI::ApplyDeviceBundlesChoice(bool pUseDeviceBundles) {
  AshveldAssetOptions::SetUseAlternativeBundleLocation(pUseDeviceBundles);
  AshveldAssetOptions::SetAlternativeBundleVersion(pUseDeviceBundles ? 1 : 0);
  AshveldAssetOptions::SetAlternativeBundleLocation(pUseDeviceBundles ? streamingAssetsUrl : std::string());
}

void DebugStartupUI::HideAll() {
  Show(DebugLoginPrompt, false);
  Show(DebugLoginInputMenu, false);
  Show(DebugLoginPlayerOptionsMenu, false);
  Show(DebugLoginBackgroundImage, false);
}

void DebugStartupUI::RemoveScreen() {
  // The choices keep what the screen's toggles said.
  Synced();
  removed = true;
  engine::Destroy(gameObject());
}

void DebugStartupUI::ConnectFromPreferences() {
  ApplyDeviceBundlesChoice(UseDeviceAssetBundles());
  StopCountDown();
  HideAll();
  auto callback = DebugMenuConnectCallback;
  if (callback) callback();
  RemoveScreen();
}

void DebugStartupUI::StorePortField() {
  const auto port = ConnectionPortInput != nullptr ? ParseWhole(ConnectionPortInput->text()) : std::nullopt;
  PlayerPrefs::SetInt(PREFKEY_CONNECTION_PORT, port.value_or(DEFAULT_PORT));
}

void DebugStartupUI::StoreSettingsFields() {
  PlayerPrefs::SetString(PREFKEY_CONNECTION_IP, ConnectionIPInput->text());
  StorePortField();
  PlayerPrefs::SetString(PREFKEY_CONNECTION_ISTOLVLOGIN, FlagText(ToggleTolvLogin->isOn()));
  PlayerPrefs::SetString(PREFKEY_USE_DEVICE_ASSETBUNDLE, FlagText(ToggleUseDeviceAssetBundleSetings->isOn()));
  PlayerPrefs::SetString(PREFKEY_TOLV_PORT, TOLVPortInput->text());
}

void DebugStartupUI::OnPlayerOptionsClicked() {
  ConnectionUserInput->SetText(UserName());
  StopCountDown();
  Show(DebugLoginPrompt, false);
  Show(DebugLoginPlayerOptionsMenu, true);
}

void DebugStartupUI::OnConnectionSettingsClicked() {
  ConnectionIPInput->SetText(ConnectionUrl());
  ConnectionPortInput->SetText(std::to_string(ConnectionPort()));
  TOLVPortInput->SetText(TolvPort());
  ToggleTolvLogin->SetIsOn(IsTolvLogin());
  ToggleUseDeviceAssetBundleSetings->SetIsOn(UseDeviceAssetBundles());
  SetUser(ConnectionUserInput->text());
  StopCountDown();
  Show(DebugLoginPlayerOptionsMenu, false);
  Show(DebugLoginInputMenu, true);
}

void DebugStartupUI::ReturnToSettings() {
  StoreSettingsFields();
  StopCountDown();
  Show(DebugLoginInputMenu, false);
  Show(DebugLoginPlayerOptionsMenu, true);
  Show(DebugLoginServerList, false);
}

void DebugStartupUI::OnConnectClicked() {
  ApplyDeviceBundlesChoice(ToggleUseDeviceAssetBundleSetings->isOn());
  StopCountDown();
  HideAll();
  SetUser(ConnectionUserInput->text());
  StoreSettingsFields();
  auto callback = DebugMenuConnectCallback;
  if (callback) callback();
}

void DebugStartupUI::OnPlayerOptionsConnectClicked() {
  StopCountDown();
  Show(DebugLoginPlayerOptionsMenu, false);
  Show(DebugLoginBackgroundImage, false);
  SetUser(ConnectionUserInput->text());
  auto callback = DebugMenuConnectCallback;
  if (callback) callback();
  RemoveScreen();
}

void DebugStartupUI::OnClearAuthClicked() { PlayerPrefs::DeleteKey(UserName() + "_" + ConnectionUrl()); }

void DebugStartupUI::OnShowExistingServers() {
  Show(DebugLoginInputMenu, false);
  Show(DebugLoginServerList, true);
}

void DebugStartupUI::ShowLoginInputMenu() {
  Show(DebugLoginInputMenu, true);
  Show(DebugLoginServerList, false);
  Show(DebugLoginPlayerOptionsMenu, false);
}

void DebugStartupUI::OnIPEntryClicked(const library::ValueDictionary& pModel) {
  std::string url;
  if (auto found = pModel.find("url"); found != pModel.end() && found->second.GetKind() == library::Value::Kind::String) {
    url = *found->second.GetIf<std::string>();
  }
  std::string port;
  if (auto found = pModel.find("port"); found != pModel.end()) port = found->second.TryToString().value_or("");
  ConnectionIPInput->SetText(url);
  ConnectionPortInput->SetText(port);
  ShowLoginInputMenu();
}

void DebugStartupUI::SetupConnectionIP(const std::string& pText) { ConnectionIPInput->SetText(pText); }
void DebugStartupUI::SetupConnectionPort(const std::string& pText) { ConnectionPortInput->SetText(pText); }
void DebugStartupUI::SetupTOLVPort(const std::string& pText) { TOLVPortInput->SetText(pText); }

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
