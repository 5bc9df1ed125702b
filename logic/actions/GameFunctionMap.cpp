/*
 * Holds the general action table: Call parses a reference such as "Name(a,b)", keeps the arguments
 * in functionParams and runs the action registered under the name, which reads its arguments from
 * there. Inject has to run first, since it fetches the services and then registers the names. Most
 * actions build a window's data and open it on the current game stack; others send notifications,
 * switch between base and map, or open an address. A missing service or unusable argument usually
 * ends an action quietly.
 */
#include "logic/actions/GameFunctionMap.h"

#include <memory>
#include <optional>

#include "app/flow/IGameContextFactory.h"
#include "app/flow/MapNotifications.h"
#include "app/device/IDeviceScalerManager.h"
#include "app/services/IGameData.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/StringFormat.h"
#include "app/startup/IServerConnectionStartupManager.h"
#include "core/Value.h"
#include "records/ItemGameDataStorage.h"
#include "data/core/GameUtil.h"
#include "data/core/PlayerHoldings.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/CalendarEventUtility.h"
#include "logic/actions/CodexUI.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/MapWindowUIData.h"
#include "logic/actions/ProfileUIData.h"
#include "logic/actions/INewsManager.h"
#include "logic/actions/ISocialAchievementManager.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/GearGameData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SimMercenary.h"
#include "player/CalendarUtility.h"
#include "player/StandaloneLeaderboardManager.h"
#include "binding/converters/ModelContextExtensions.h"
#include "logic/actions/IBoostList.h"
#include "logic/actions/IInventoryCommands.h"
#include "net/startup/IAppUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/WebAddress.h"
#include "binding/context/UIModelContextBase.h"
#include "logic/actions/IAllianceRelations.h"
#include "logic/actions/ProfileUIData.h"
#include "logic/actions/IQuestActions.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "net/startup/IServerTimeManager.h"
#include "net/startup/ITolvManager.h"

namespace vyk::quillon {

// Splits at parentheses and commas: "GoToSharedLocation(5,10,20)" gives the pieces
// "GoToSharedLocation", "5", "10" and "20"; the first is returned and the rest become the
// arguments. Spaces are kept, so "A(x, y)" has the arguments "x" and " y".
std::string ParseActionReference(std::string_view pReference, std::vector<std::string>& pArguments) {
  pArguments.clear();
  // Without an opening parenthesis the whole text is the name, commas included: "a,b" is one name
  // with no arguments.
  if (pReference.find('(') == std::string_view::npos) return std::string(pReference);
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t i = 0; i <= pReference.size(); ++i) {
    // The index runs one past the end so that the end counts as a separator and flushes the last
    // piece; "Codex(a" therefore still yields "a". The size test must come first, as it keeps the
    // index from reading beyond the view.
    if (i == pReference.size() || pReference[i] == '(' || pReference[i] == ')' || pReference[i] == ',') {
      // Empty pieces are dropped and later arguments move up: "Codex(,b)" yields the single
      // argument "b" at index 0.
      if (i > start) pieces.emplace_back(pReference.substr(start, i - start));
      start = i + 1;
    }
  }
  // Happens when the reference holds nothing but separators, as in "()". The arguments were
  // cleared at the start, so the caller is left with an empty list.
  if (pieces.empty()) {
    throw ActionReferenceError("The action reference \"" + std::string(pReference) + "\" names no action.");
  }
  // Moves only the pieces after the first; the name stays intact until the return below moves it
  // out.
  pArguments.assign(std::make_move_iterator(pieces.begin() + 1), std::make_move_iterator(pieces.end()));
  return std::move(pieces.front());
}

// Returns a reference to one string shared by all tables, so an assignment through it changes the
// page that OpenFaceBookPage opens from then on.
std::string& GameFunctionMap::SocialPageUrl() {
  static std::string url = "https://www.facebook.com/";
  return url;
}

GameFunctionMap::GameFunctionMap() = default;
GameFunctionMap::~GameFunctionMap() = default;

// The services may still be null afterwards, which is why the operations test them before use.
// Registration waits for this call instead of running in the constructor, where a virtual call
// would not reach a derived table's RegisterFunctions.
void GameFunctionMap::Inject(di::Container& pContainer) {
  windowUIManager = pContainer.TryResolve<IWindowUIManager>();
  dataCenter = pContainer.TryResolve<library::IDataCenter>();
  notificationCenter = pContainer.TryResolve<library::INotificationCenter>();
  gameData = pContainer.TryResolve<IGameData>();
  serverTimeManager = pContainer.TryResolve<servertime::IServerTimeManager>();
  conditionEvaluator = pContainer.TryResolve<IConditionEvaluator>();
  storeGenericManager = pContainer.TryResolve<IStoreGenericManager>();
  tolvManager = pContainer.TryResolve<ITolvManager>();
  allianceRelations = pContainer.TryResolve<IAllianceRelations>();
  notificationPlayer = pContainer.TryResolve<INotificationPlayer>();
  boostList = pContainer.TryResolve<IBoostList>();
  inventoryCommands = pContainer.TryResolve<IInventoryCommands>();
  Register();
}

void GameFunctionMap::Register() {
  // A second Inject refreshes the services but keeps the entries; registering again would empty
  // the plain map first.
  if (registered) return;
  registered = true;
  RegisterFunctions();
  RegisterContextFunctions();
}

void GameFunctionMap::Call(const std::string& pFunctionReference) {
  // Parsing comes first because it fills functionParams, which the action is about to read.
  RunNoContextFunction(ProcessFunctionRef(pFunctionReference));
}

std::string GameFunctionMap::ProcessFunctionRef(const std::string& pRef) {
  // Each call replaces the arguments of the one before, so an action that calls back into the same
  // table loses its own unless it copied them beforehand.
  return ParseActionReference(pRef, functionParams);
}

void GameFunctionMap::RunNoContextFunction(const std::string& pFunctionName) {
  const auto found = registeredFunctionMap.find(pFunctionName);
  // An unknown name is ignored, but functionParams already holds the arguments that came with it.
  if (found == registeredFunctionMap.end()) return;
  const PlainAction action = found->second;  // the map must not change under a running action
  action();
}

std::vector<std::string> GameFunctionMap::GetFunctionNames() {
  std::vector<std::string> names;
  names.reserve(registeredFunctionMap.size());
  for (const auto& entry : registeredFunctionMap) names.push_back(entry.first);
  return names;
}

void GameFunctionMap::RegisterFunctions() {
  registeredFunctionMap = {};
  // Each entry calls the virtual operation, so a derived table's replacement runs under the name.
  AddFunction("Nothing", [this] { Empty(); });
  AddFunction("PopupBoostsInfo", [this] { PopupBoostsInfo(); });
  AddFunction("PopupReinforcements", [this] { PopupReinforcements(); });
  AddFunction("OpenBaseBuilder", [this] { OpenBaseBuilderUI(); });
  AddFunction("OpenHeadquartersScreen", [this] { OpenHeadquartersScreen(); });
  AddFunction("OpenMercenaryGatcha", [this] { OpenMercenaryGatcha(); });
  // The name and the operation differ here: this entry opens the inventory window on its gear and
  // junk providers.
  AddFunction("OpenWorkshopScreen", [this] { UpgradeSpeedUp(); });
  AddFunction("OpenResearch", [this] { OpenResearch(); });
  AddFunction("OpenRadarStation", [this] { OpenRadarStation(); });
  AddFunction("OpenAllianceSearch", [this] { OpenAllianceUI(); });
  AddFunction("OpenAllianceProfile", [this] { OpenAllianceProfile(); });
  AddFunction("OpenAllianceResearch", [this] { OpenAllianceResearch(); });
  AddFunction("OpenAllianceDonationRequests", [this] { OpenAllianceDonationRequests(); });
  AddFunction("OpenMercenaryCenter", [this] { OpenMercenaryCenter(); });
  AddFunction("OpenGearInventory", [this] { OpenGearInventory(); });
  AddFunction("OpenPlayerInventory", [this] { OpenPlayerInventory(); });
  AddFunction("OpenSquadManagement", [this] { OpenSquadManagement(); });
  AddFunction("OpenBundleStore", [this] { OpenBundleStore(); });
  AddFunction("OpenUpgradeHeadquarters", [this] { OpenUpgradeHeadquarters(); });
  AddFunction("OpenDefensiveOperations", [this] { OpenDefensiveOperations(); });
  AddFunction("OpenGeneralStore", [this] { OpenGeneralStore(); });
  AddFunction("OpenAchievements", [this] { OpenAchievements(); });
  AddFunction("OpenParkingLotScreen", [this] { OpenParkingLotScreen(); });
  AddFunction("OpenSettings", [this] { OpenSettings(); });
  AddFunction("OpenEvents", [this] { OpenEvents(); });
  AddFunction("PlayNotification", [this] { PlayNotification(); });
  AddFunction("ReplaceMercenaryGatcha", [this] { ReplaceMercenaryGatcha(); });
  AddFunction("ReplaceMercenaryCenter", [this] { ReplaceMercenaryCenter(); });
  AddFunction("ReplacePlayerInventory", [this] { ReplacePlayerInventory(); });
  AddFunction("ReplaceGearInventory", [this] { ReplaceGearInventory(); });
  AddFunction("ReplaceSquadManagement", [this] { ReplaceSquadManagement(); });
  AddFunction("IdleMarch", [this] { OpenIdleMarch(); });
  AddFunction("RandomTeleportWithConfirmation", [this] { RandomTeleportWithConfirmation(); });
  AddFunction("EnterBase", [this] { EnterBase(); });
  AddFunction("EnterMap", [this] { EnterMap(); });
  AddFunction("OpenRankings", [this] { OpenRankings(); });
  AddFunction("CloseIndependentMenus", [this] { CloseIndependentMenus(); });
  AddFunction("Codex", [this] { Codex(); });
  AddFunction("GoToSharedLocation", [this] { GoToSharedLocation(); });
  AddFunction("GearDetails", [this] { GearDetails(); });
  AddFunction("MercenaryDetails", [this] { MercenaryDetails(); });
  AddFunction("OpenLiveSupport", [this] { OpenLiveSupport(); });
  AddFunction("GoToAppUpdateUrl", [this] { GoToAppUpdateUrl(); });
  AddFunction("ResumeGameFromUpdatePause", [this] { ResumeGameFromUpdatePause(); });
  AddFunction("ResumeGameFromLowEndDevicePause", [this] { ResumeGameFromLowEndDevicePause(); });
  AddFunction("OpenFaceBookPage", [this] { OpenFaceBookPage(); });
  AddFunction("ShowAllNews", [this] { ShowAllNews(); });
  AddFunction("ConnectToSocialAchievements", [this] { ConnectToSocialAchievements(); });
  AddFunction("SkipCurrentTutorial", [this] { SkipCurrentTutorial(); });
  AddFunction("Log", [this] { Log(); });
}

// Asked for anew by each action rather than kept, since the current stack depends on the context
// the player is in. Null when there is no window manager.
IWindowUIStack* GameFunctionMap::CurrentGameStack() const {
  return windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
}

// Without a current stack the data is dropped and nothing opens.
void GameFunctionMap::ShuffleOpenOnCurrent(std::shared_ptr<WindowUIData> pData) const {
  if (IWindowUIStack* stack = CurrentGameStack()) stack->ShuffleOpen(std::move(pData));
}

// Opens a popup known only by its content name on the given layer, with an empty dictionary
// because the content gets no values from here.
void GameFunctionMap::OpenContentPopup(const std::string& pLayer, const std::string& pContent) const {
  if (IWindowUIStack* stack = CurrentGameStack()) {
    stack->OpenWindow(std::make_shared<VariableContentUIData>(pLayer, true, pContent, std::make_shared<library::ValueDictionary>()));
  }
}

void GameFunctionMap::PopupReinforcements() { OpenContentPopup("Popup", "ReinforcementsPopup"); }
// The commander profile window reads its own window data.
void GameFunctionMap::OpenHeadquartersScreen() {
  ShuffleOpenOnCurrent(std::make_shared<CommanderProfileUIData>());
}
// The research centre and the settings take their own data (with a generic record they are never
// set up).
void GameFunctionMap::OpenResearch() {
  ShuffleOpenOnCurrent(std::make_shared<TechUIData>());
}
// The radar, the storage, the squads and the bundle store take their own data too (with a generic
// record the window is never set up and cannot close itself).
void GameFunctionMap::OpenRadarStation() { ShuffleOpenOnCurrent(std::make_shared<RadarUIData>()); }
void GameFunctionMap::OpenAllianceUI() {
  // The search window takes its own data (with a generic record it is never set up).
  ShuffleOpenOnCurrent(std::make_shared<AllianceUIData>());
}
void GameFunctionMap::OpenAllianceProfile() {
  IWindowUIStack* stack = CurrentGameStack();
  if (stack == nullptr) return;
  // Empty both for a player without an alliance and when the alliance service is missing; either
  // way the window for joining or creating one opens.
  const std::optional<int64_t> alliance = allianceRelations ? allianceRelations->OwnAllianceId() : std::nullopt;
  if (alliance) {
    stack->ShuffleOpen(std::make_shared<AllianceProfileUIData>(*alliance));
  } else {
    stack->ShuffleOpen(std::make_shared<JoinCreateAllianceUIData>());
  }
}

void GameFunctionMap::OpenMercenaryCenter() {
  ShuffleOpenOnCurrent(std::make_shared<MercenaryCenterUIData>());
}
void GameFunctionMap::ReplaceMercenaryCenter() {
  // Uses the same data as OpenMercenaryCenter, but passes it to ShuffleReplaceTop instead of
  // ShuffleOpen; the other Replace operations pair with their Open ones in the same way.
  if (IWindowUIStack* stack = CurrentGameStack()) stack->ShuffleReplaceTop(std::make_shared<MercenaryCenterUIData>());
}
void GameFunctionMap::OpenGearInventory() { ShuffleOpenOnCurrent(std::make_shared<GearInventoryUIData>()); }
// Opens the same window data as OpenGearInventory: two action names lead to one window.
void GameFunctionMap::OpenPlayerInventory() { ShuffleOpenOnCurrent(std::make_shared<GearInventoryUIData>()); }
void GameFunctionMap::ReplacePlayerInventory() {
  if (IWindowUIStack* stack = CurrentGameStack()) stack->ShuffleReplaceTop(std::make_shared<GearInventoryUIData>());
}
void GameFunctionMap::ReplaceGearInventory() {
  if (IWindowUIStack* stack = CurrentGameStack()) stack->ShuffleReplaceTop(std::make_shared<GearInventoryUIData>());
}
void GameFunctionMap::OpenSquadManagement() { ShuffleOpenOnCurrent(std::make_shared<SquadManagementUIData>()); }
void GameFunctionMap::ReplaceSquadManagement() {
  if (IWindowUIStack* stack = CurrentGameStack()) stack->ShuffleReplaceTop(std::make_shared<SquadManagementUIData>());
}
void GameFunctionMap::OpenDefensiveOperations() {
  ShuffleOpenOnCurrent(std::make_shared<DefenseUIData>());
}
void GameFunctionMap::OpenAchievements() {
  // The window takes its own data (with a generic record it is never set up).
  ShuffleOpenOnCurrent(std::make_shared<AchievementUIData>());
}
void GameFunctionMap::OpenParkingLotScreen() {
  ShuffleOpenOnCurrent(std::make_shared<ParkingLotUIData>());
}
void GameFunctionMap::OpenSettings() {
  ShuffleOpenOnCurrent(std::make_shared<SettingUIData>());
}
void GameFunctionMap::OpenIdleMarch() { OpenContentPopup("StackablePopup", "IdleMarchPopup"); }

void GameFunctionMap::OpenBundleStore() {
  IWindowUIStack* stack = CurrentGameStack();
  if (stack == nullptr) return;
  // Both popup layers are emptied before the store is opened, so no popup opened earlier stays up
  // with it.
  stack->CloseAll("Popup");
  stack->CloseAll("StackablePopup");
  stack->ShuffleOpen(std::make_shared<BundleUIData>());
}

void GameFunctionMap::OpenGeneralStore() {
  // Copied out of functionParams, with an empty name standing for a call without arguments.
  const std::string storeName = functionParams.empty() ? std::string() : functionParams.front();
  IWindowUIStack* stack = CurrentGameStack();
  if (stack == nullptr) return;
  // Only a named store for which the manager returns a context gets the details popup. A name it
  // answers with null, or a missing manager, falls through to the general store window, which
  // still receives the name.
  if (!functionParams.empty() && storeGenericManager) {
    if (library::ValueDictionaryPtr store = storeGenericManager->GetModelContextForStore(storeName)) {
      stack->OpenWindow(std::make_shared<VariableContentUIData>("StackablePopup", true, "StoreDetailsPopup", store));
      return;
    }
  }
  stack->ShuffleOpen(std::make_shared<GeneralStoreUIData>(storeName));
}

void GameFunctionMap::CloseIndependentMenus() {
  // The arguments travel as the notification's payload: "CloseIndependentMenus(a,b)" sends the
  // list "a", "b", and a call without arguments sends an empty list.
  if (notificationCenter) notificationCenter->Notify(CLOSE_INDEPENDENT_MENUS, functionParams);
}

void GameFunctionMap::SkipCurrentTutorial() {
  if (notificationCenter) notificationCenter->Notify(library::NotificationKey<>(SKIP_CURRENT_TUTORIAL));
}

void GameFunctionMap::PlayNotification() {
  // Needs the notification's name as its first argument; further arguments are ignored.
  if (functionParams.empty() || !notificationPlayer) return;
  notificationPlayer->PlayNotification(functionParams.front(), std::nullopt, false);
}

void GameFunctionMap::Log() {
  std::string line = "Log action:";
  // "Log(a,b)" writes "Log action: [a] [b]"; the brackets make stray spaces inside an argument
  // visible.
  for (const std::string& argument : functionParams) line += " [" + argument + "]";
  Debug::Log(LOG_FILTER, line);
}

void GameFunctionMap::PopupBoostsInfo() {
  if (!boostList) return;
  // The request may yield no task at all, and then there is nothing to wait for.
  auto sent = boostList->GetUpdatedBoosts();
  if (!sent) return;
  // Only a fresh reply shows the list; a failed request shows nothing.
  sent->ThenRunInMainThread([windows = windowUIManager](const std::vector<data::Boost>& pBoosts) {
    // The stack is looked up when the reply arrives, as it may have changed since the request. The
    // callback holds the window manager itself and not this table, so the table may be destroyed
    // while the request is pending.
    IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
    if (stack == nullptr) return;
    auto popup = std::make_shared<GenericListPopupUIData>(GameText::Get("PopupBoostsInfoName"),
                                                          GameText::Get("PopupBoostsInfoDesc"), true);
    popup->AddButton(
        GameText::Get("Close"),
        [windows] {
          // Closes whatever is on top of the stack that is current at the time of the press. The
          // manager needs no test here, since the stack above could only come from a manager that
          // exists.
          if (IWindowUIStack* current = windows->CurrentGameStack()) current->CloseTopOfStack();
        },
        "");
    for (const data::Boost& boost : GameUtil::GetAggregateAppliedBoosts(pBoosts)) {
      // The boost is copied into a record of its own, because the popup keeps its entries after
      // the reply's list is gone.
      const library::Value record = library::Value::Record(std::make_shared<data::Boost>(boost));
      auto entry = UIModelContextBase::ToDisplayableType(record);
      // A boost without displayable fields still gets an entry, so that its record can be stored
      // under "Context" below.
      if (!entry) entry = std::make_shared<library::ValueDictionary>();
      entry->insert_or_assign("Context", record);
      popup->AddContent(std::move(entry));
    }
    stack->OpenWindow(std::move(popup));
  });
}

void GameFunctionMap::OpenBaseBuilderUI() {
  // In the base the builder opens on the current stack; only the map branch below picks another
  // one.
  IWindowUIStack* target = CurrentGameStack();
  if (GameUtil::IsMapContext()) {
    // On the map the builder needs a change of context first. If that is not allowed now, the
    // whole action stops and no window opens.
    if (!GameUtil::CanSwitchContexts() || !windowUIManager) return;
    if (IWindowUIStack* system = windowUIManager->SystemStack()) {
      system->OpenWindow(std::make_shared<TransitionUIData>(TransitionContext::PlayerBase));
    }
    // The current stack still belongs to the map at this point, so the builder is put on the
    // base's own stack, after the transition has been opened on the system stack.
    target = windowUIManager->PlayerBaseGameStack();
  }
  if (target != nullptr) target->ShuffleOpen(std::make_shared<BaseBuilderUIData>());
}

namespace {
// The gacha carousel, its provider made by the window.
std::shared_ptr<ItemsCarouselUIData> GachaCarousel() {
  // The provider argument is null because only its name is given, on the next line.
  auto data = std::make_shared<ItemsCarouselUIData>(GameText::Get("GACHA"), nullptr);
  data->ProviderName = "GachaItemListDataProvider";
  return data;
}
}  // namespace

void GameFunctionMap::OpenMercenaryGatcha() {
  if (IWindowUIStack* stack = CurrentGameStack()) {
    stack->ShuffleOpen(GachaCarousel());
  }
}

void GameFunctionMap::ReplaceMercenaryGatcha() {
  if (IWindowUIStack* stack = CurrentGameStack()) {
    stack->ShuffleReplaceTop(GachaCarousel());
  }
}

void GameFunctionMap::UpgradeSpeedUp() {
  if (IWindowUIStack* stack = CurrentGameStack()) {
    // The two providers are named in order, gear before junk.
    stack->ShuffleOpen(std::make_shared<InventoryUIData>(
        std::vector<std::string>{"GearInventoryDataProvider", "JunkInventoryDataProvider"}));
  }
}

// Only the donation scene's name selects the donation window; any other name opens the research
// window. A player without an alliance, or a missing alliance service, leads to the alliance chat
// instead.
void GameFunctionMap::OpenAllianceWindowOrChat(const std::string& pScene) const {
  IWindowUIStack* stack = CurrentGameStack();
  if (stack == nullptr) return;
  if (allianceRelations && allianceRelations->OwnAllianceId()) {
    // Each alliance window takes its own data.
    if (pScene == AllianceDonationRequestUIData::SCENE_NAME) {
      stack->ShuffleOpen(std::make_shared<AllianceDonationRequestUIData>());
    } else {
      stack->ShuffleOpen(std::make_shared<AllianceResearchUIData>());
    }
  } else {
    stack->ShuffleOpen(std::make_shared<ChatUIData>(ChatUIData::ALLIANCE_CHAT));
  }
}

void GameFunctionMap::OpenAllianceResearch() { OpenAllianceWindowOrChat("AllianceResearchUI"); }
void GameFunctionMap::OpenAllianceDonationRequests() { OpenAllianceWindowOrChat("AllianceDonationRequestUI"); }

void GameFunctionMap::OpenUpgradeHeadquarters() {
  ShuffleOpenOnCurrent(std::make_shared<InfoUIData>(1, static_cast<int32_t>(HEADQUARTERS_TYPE), false));
}

void GameFunctionMap::OpenEvents() {
  ShuffleOpenOnCurrent(std::make_shared<ThingsToDoUIData>("Events"));
}

// Offers to use a teleport item the player owns, and otherwise offers to buy one. The item is
// looked up separately for the two cases, with false here and true for the purchase, so the two
// ids can differ.
void GameFunctionMap::RandomTeleportWithConfirmation() {
  const int32_t item = GameUtil::GetItemForUseCase(data::ItemUseCase::RandomTeleport, false, gameData.get(), dataCenter.get());
  const auto inventory = dataCenter ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  constexpr int32_t INVENTORY_ITEM = 0;
  // An id of 0 means that no item was found. The inventory is tested before it is asked for the
  // quantity, and a null one leads to the purchase prompt.
  if (item != 0 && inventory && inventory->GetObtainableQuantity(INVENTORY_ITEM, item) >= 1) {
    IWindowUIStack* stack = CurrentGameStack();
    if (stack == nullptr) return;
    auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("TELEPORT_CONFIRM_TITLE"),
                                                 GameText::Get("TELEPORT_CONFIRM_CONTENTS"), true);
    // Cancelling carries no action, so it uses no item and sends no notification.
    config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT"), nullptr));
    config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"),
                                       [item, items = inventoryCommands, notifications = notificationCenter] {
                                         // The button works on captured copies of the item id and
                                         // the services, so it does not depend on this table or on
                                         // functionParams still being as they were when the prompt
                                         // opened.
                                         if (items) items->UseItem(item, 1);
                                         if (!notifications) return;
                                         // The teleport is announced before the selection is
                                         // reset; both notifications go out only after the item
                                         // has been handed to the inventory commands.
                                         notifications->Notify(MapNotifications::MAP_RANDOM_TELEPORTATION);
                                         notifications->Notify(MapNotifications::RESET_SELECTION);
                                       }));
    stack->OpenWindow(std::make_shared<PromptUIData>(config));
    return;
  }
  // Also reached when the player has the item type but a quantity below 1.
  GameUtil::PromptBuyItem(GameUtil::GetItemForUseCase(data::ItemUseCase::RandomTeleport, true, gameData.get(), dataCenter.get()),
                          gameData.get());
}

void GameFunctionMap::EnterBase() {
  // Tested before the factory is asked, so that no context is built that could not be entered.
  if (!GameUtil::CanSwitchContexts()) return;
  const auto factory = library::GameContainer::Resolve<IGameContextFactory>();
  // A missing factory or a null context leaves the player where they are; otherwise ownership of
  // the new context moves into ReplaceContext.
  if (auto context = factory ? factory->CreatePlayerBaseContext() : nullptr) GameUtil::ReplaceContext(std::move(context));
}

void GameFunctionMap::EnterMap() {
  if (!GameUtil::CanSwitchContexts()) return;
  const auto factory = library::GameContainer::Resolve<IGameContextFactory>();
  // The map counterpart of EnterBase, with the same conditions.
  if (auto context = factory ? factory->CreateMapContext() : nullptr) GameUtil::ReplaceContext(std::move(context));
}

void GameFunctionMap::GoToSharedLocation() {
  // Expects realm, column and row in that order: "GoToSharedLocation(5,10,20)" leads to cell (10,
  // 20). Arguments after the third are ignored.
  if (functionParams.size() < 3) return;
  const auto realm = library::TryParseInt32(functionParams[0]);
  const auto x = library::TryParseInt32(functionParams[1]);
  const auto y = library::TryParseInt32(functionParams[2]);
  // All three numbers must parse, and this is settled before any window is closed or opened, so a
  // malformed link changes nothing on screen.
  if (!realm || !x || !y) return;
  const library::Point2D cell(*x, *y);
  if (GameUtil::IsMapContext()) {
    // On the map the windows are closed down to the HUD first, and then the camera is sent to the
    // cell.
    if (windowUIManager) windowUIManager->CloseCurrentToHUD();
    if (notificationCenter) notificationCenter->Notify(MapNotifications::MAP_CAMERA_MOVE_TO_CELL, cell);
    return;
  }
  if (IWindowUIStack* system = windowUIManager ? windowUIManager->SystemStack() : nullptr) {
    // Outside the map there is no map camera to move, so the cell travels with the transition
    // instead.
    system->OpenWindow(std::make_shared<TransitionUIData>(cell, false));
  }
}

void GameFunctionMap::OpenLiveSupport() {
  if (tolvManager) tolvManager->OpenLiveSupport(nullptr, nullptr);
}

void GameFunctionMap::GoToAppUpdateUrl() {
  // Resolved at the time of the call and not in Inject, like the other services that only a single
  // action needs.
  const auto startup = library::GameContainer::Resolve<IServerConnectionStartupManager>();
  if (!startup) return;
  const auto& config = startup->TolvAppConfig();
  // No configuration or no update section: there is no address to open.
  if (!config || !config->Update || config->Update->Url.empty()) return;
  // The address comes from the platform's remote configuration: only a secure page or the
  // store's own scheme is opened.
  const std::string& url = config->Update->Url;
  // Either test is enough: an https address passes the first and a store address the second, while
  // one that fails both is logged and left unopened.
  if (!engine::WebAddress::IsHttps(url) && !engine::WebAddress::HasScheme(url, STORE_SCHEME)) {
    Debug::LogError(LOG_FILTER, "The update address is neither https nor the store's; it is not opened.");
    return;
  }
  engine::Application::OpenURL(url);
}

void GameFunctionMap::ResumeGameFromUpdatePause() {
  const auto updates = library::GameContainer::Resolve<IAppUpdateManager>();
  if (!updates) return;
  // The flag is cleared before the game resumes, so whatever runs on resuming already finds the
  // prompt switched off.
  updates->setShouldPromptUpdate(false);
  updates->ResumeGame();
}

void GameFunctionMap::ResumeGameFromLowEndDevicePause() {
  if (const auto scaler = library::GameContainer::Resolve<IDeviceScalerManager>()) scaler->ResumeGameFromLowEndDevicePause();
}

void GameFunctionMap::OpenFaceBookPage() {
  // As every address the client opens: a secure web page only.
  const std::string url = SocialPageUrl();
  if (!engine::WebAddress::IsHttps(url)) {
    Debug::LogError(LOG_FILTER, "The social page address is not https; it is not opened.");
    return;
  }
  engine::Application::OpenURL(url);
}

// Opens the leaderboard of the first active event that has one; an argument narrows this to the
// board with that reference. With no match, nothing opens.
void GameFunctionMap::OpenRankings() {
  const std::string wanted = functionParams.empty() ? std::string() : functionParams.front();
  const auto events = CalendarEventUtility::GetEventListEntries(dataCenter.get(), gameData.get(), conditionEvaluator.get());
  const CalendarUtility calendars([time = serverTimeManager] {
    // The time service is captured by value and asked whenever the utility needs the offset;
    // without it, client and server time count as equal.
    return time ? time->GetClientServerTimeDifference() : std::chrono::milliseconds(0);
  });
  for (const auto& event : events) {
    // Skips events whose calendar is not running before the costlier search for their leaderboard.
    if (!calendars.IsActive(event->Calendar)) continue;
    const std::string reference = event->Calendar->Reference.value_or("");
    const auto board = CalendarEventUtility::GetActiveLeaderboardAssociatedWithCalendar(reference, dataCenter.get(), gameData.get());
    // If "weekly" is wanted and the first active event has the board "daily", the search goes on
    // to the next event; with no argument "daily" would be taken.
    if (!board || (!wanted.empty() && board->Reference != wanted)) continue;
    if (IWindowUIStack* stack = CurrentGameStack()) {
      stack->ShuffleOpen(std::make_shared<LeaderboardUIData>(board->LeaderboardUniqueId, 1, reference));
    }
    // Ends the search at the first match, even when there is no stack to show it on.
    return;
  }
}

void GameFunctionMap::Codex() {
  // Both arguments are optional: "Codex(units)" sets the category and leaves the entry empty.
  const std::string category = functionParams.size() > 0 ? functionParams[0] : std::string();
  const std::string entry = functionParams.size() > 1 ? functionParams[1] : std::string();
  IWindowUIStack* stack = CurrentGameStack();
  if (stack == nullptr) return;
  // Built before the check for an open window, because the data names the stack layer to look at.
  auto data = std::make_shared<CodexUIData>(std::vector<std::string>{category, entry});
  // The cast gives null when the layer's top window is of another type or there is none. A codex
  // already on top is moved to the requested entry in place, so repeated links do not pile up
  // windows.
  if (auto* open = dynamic_cast<CodexUI*>(stack->GetTopWindow(data->WindowStackLayer()))) {
    open->SetCurrentlyViewed(category, entry);
    return;
  }
  stack->ShuffleOpen(std::move(data));
}

namespace {
// The level argument of a details action: 1 when absent, 0 when it does not parse.
int32_t DetailsLevel(const std::vector<std::string>& pArguments) {
  // "GearDetails(Sword)" gives level 1, "GearDetails(Sword,7)" gives 7 and
  // "GearDetails(Sword,abc)" gives 0.
  if (pArguments.size() < 2) return 1;
  return library::TryParseInt32(pArguments[1]).value_or(0);
}
}  // namespace

void GameFunctionMap::GearDetails() {
  if (functionParams.empty() || !gameData) return;
  const std::string name = functionParams.front();
  const int32_t level = DetailsLevel(functionParams);
  const auto gearTable = gameData->Gear();
  // The table is keyed by a hash of the name, not by the name itself, so the argument must match
  // the name used in the data exactly as the hash sees it.
  const int32_t id = CSVToJSONUtil::GetStringHash(name);
  // The row must exist before the gear is built from the name; a hash of 0 counts as no id and is
  // turned away without a lookup.
  if (!gearTable || id == 0 || !gearTable->GetGearFromId(id)) return;
  const SimGear gear(name, level, *gameData);
  auto context = ModelContextExtensions::ToModelContext(gear.AsSlotGear(), nullptr, gameData.get(), dataCenter.get());
  if (!context) return;
  // Added before the context is moved into the popup's data, after which this method can no longer
  // reach it.
  context->insert_or_assign("DoDisableWindowNavigationItems", library::Value(true));
  if (IWindowUIStack* stack = CurrentGameStack()) {
    stack->OpenWindow(std::make_shared<VariableContentUIData>("StackablePopup", true, "GearDetailsPopup", std::move(context)));
  }
}

void GameFunctionMap::MercenaryDetails() {
  if (functionParams.empty() || !gameData) return;
  const int32_t level = DetailsLevel(functionParams);
  const auto mercenaries = gameData->Mercenaries();
  // The row points into the table, so the handle to the table has to stay in scope until the
  // mercenary has been converted.
  const data::MercenaryData* row = mercenaries ? mercenaries->GetMercenaryFromId(CSVToJSONUtil::GetStringHash(functionParams.front())) : nullptr;
  if (row == nullptr) return;
  const auto roster = dataCenter ? dataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  // The roster is asked whether it has the mercenary before the instance is fetched; the result is
  // null for one the player does not own.
  const auto owned = roster && roster->HasMercenary(row->Id) ? roster->GetMercenaryInstance(row->Id) : nullptr;
  // An owned mercenary is shown at its real level and the argument is ignored:
  // "MercenaryDetails(Ann,7)" shows level 12 if the player's Ann is at 12, and level 7 if there is
  // none. The instance is passed as a raw pointer, so the owning handle above must stay alive
  // while the mercenary is in use.
  SimMercenary mercenary(*row, owned ? owned->Level() : level, *gameData, owned.get(), true);
  auto context = ModelContextExtensions::ToModelContext(mercenary, gameData.get(), dataCenter.get(), nullptr, false);
  // Without a context the popup would have nothing to show, so it is not opened.
  if (!context) return;
  if (IWindowUIStack* stack = CurrentGameStack()) {
    stack->OpenWindow(std::make_shared<VariableContentUIData>("StackablePopup", true, "MercenaryDetailsPopup", std::move(context)));
  }
}

void GameFunctionMap::ShowAllNews() {
  if (const auto news = library::GameContainer::Resolve<INewsManager>()) news->ShowAllNews();
}

void GameFunctionMap::ConnectToSocialAchievements() {
  // Does nothing when no achievement manager is registered.
  if (const auto achievements = library::GameContainer::Resolve<ISocialAchievementManager>()) achievements->SetupSocialConnection();
}

}  // namespace vyk::quillon
