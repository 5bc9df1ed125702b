#include "logic/actions/GameFunctionMap.h"

#include <memory>

#include "app/services/IGameData.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/Value.h"
#include "diag/Debug.h"
#include "logic/actions/IAllianceRelations.h"
#include "logic/actions/ProfileUIData.h"
#include "logic/actions/IQuestActions.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "net/startup/IServerTimeManager.h"
#include "net/startup/ITolvManager.h"

namespace vyk::quillon {

std::string ParseActionReference(std::string_view pReference, std::vector<std::string>& pArguments) {
  pArguments.clear();
  if (pReference.find('(') == std::string_view::npos) return std::string(pReference);
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t i = 0; i <= pReference.size(); ++i) {
    if (i == pReference.size() || pReference[i] == '(' || pReference[i] == ')' || pReference[i] == ',') {
      if (i > start) pieces.emplace_back(pReference.substr(start, i - start));
      start = i + 1;
    }
  }
  if (pieces.empty()) {
    throw ActionReferenceError("The action reference \"" + std::string(pReference) + "\" names no action.");
  }
  pArguments.assign(std::make_move_iterator(pieces.begin() + 1), std::make_move_iterator(pieces.end()));
  return std::move(pieces.front());
}

GameFunctionMap::GameFunctionMap() = default;
GameFunctionMap::~GameFunctionMap() = default;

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
  Register();
}

void GameFunctionMap::Register() {
  if (registered) return;
  registered = true;
  RegisterFunctions();
  RegisterContextFunctions();
}

void GameFunctionMap::Call(const std::string& pFunctionReference) {
  RunNoContextFunction(ProcessFunctionRef(pFunctionReference));
}

std::string GameFunctionMap::ProcessFunctionRef(const std::string& pRef) {
  return ParseActionReference(pRef, functionParams);
}

void GameFunctionMap::RunNoContextFunction(const std::string& pFunctionName) {
  const auto found = registeredFunctionMap.find(pFunctionName);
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
  AddFunction("PopupReinforcements", [this] { PopupReinforcements(); });
  AddFunction("OpenHeadquartersScreen", [this] { OpenHeadquartersScreen(); });
  AddFunction("OpenResearch", [this] { OpenResearch(); });
  AddFunction("OpenRadarStation", [this] { OpenRadarStation(); });
  AddFunction("OpenAllianceSearch", [this] { OpenAllianceUI(); });
  AddFunction("OpenAllianceProfile", [this] { OpenAllianceProfile(); });
  AddFunction("OpenMercenaryCenter", [this] { OpenMercenaryCenter(); });
  AddFunction("OpenGearInventory", [this] { OpenGearInventory(); });
  AddFunction("OpenPlayerInventory", [this] { OpenPlayerInventory(); });
  AddFunction("OpenSquadManagement", [this] { OpenSquadManagement(); });
  AddFunction("OpenBundleStore", [this] { OpenBundleStore(); });
  AddFunction("OpenDefensiveOperations", [this] { OpenDefensiveOperations(); });
  AddFunction("OpenGeneralStore", [this] { OpenGeneralStore(); });
  AddFunction("OpenAchievements", [this] { OpenAchievements(); });
  AddFunction("OpenParkingLotScreen", [this] { OpenParkingLotScreen(); });
  AddFunction("OpenSettings", [this] { OpenSettings(); });
  AddFunction("PlayNotification", [this] { PlayNotification(); });
  AddFunction("ReplaceMercenaryCenter", [this] { ReplaceMercenaryCenter(); });
  AddFunction("ReplacePlayerInventory", [this] { ReplacePlayerInventory(); });
  AddFunction("ReplaceGearInventory", [this] { ReplaceGearInventory(); });
  AddFunction("ReplaceSquadManagement", [this] { ReplaceSquadManagement(); });
  AddFunction("IdleMarch", [this] { OpenIdleMarch(); });
  AddFunction("CloseIndependentMenus", [this] { CloseIndependentMenus(); });
  AddFunction("SkipCurrentTutorial", [this] { SkipCurrentTutorial(); });
  AddFunction("Log", [this] { Log(); });
}

IWindowUIStack* GameFunctionMap::CurrentGameStack() const {
  return windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
}

void GameFunctionMap::ShuffleOpenOnCurrent(const std::string& pScene, const std::string& pLayer) const {
  if (IWindowUIStack* stack = CurrentGameStack()) stack->ShuffleOpen(std::make_shared<NamedWindowUIData>(pScene, pLayer));
}

void GameFunctionMap::ReplaceTopOnCurrent(const std::string& pScene, const std::string& pLayer) const {
  if (IWindowUIStack* stack = CurrentGameStack()) {
    stack->ShuffleReplaceTop(std::make_shared<NamedWindowUIData>(pScene, pLayer));
  }
}

void GameFunctionMap::OpenContentPopup(const std::string& pLayer, const std::string& pContent) const {
  if (IWindowUIStack* stack = CurrentGameStack()) {
    stack->OpenWindow(std::make_shared<VariableContentUIData>(pLayer, true, pContent, std::make_shared<library::ValueDictionary>()));
  }
}

void GameFunctionMap::PopupReinforcements() { OpenContentPopup("Popup", "ReinforcementsPopup"); }
void GameFunctionMap::OpenHeadquartersScreen() { ShuffleOpenOnCurrent("CommanderProfileUI", "HUD"); }
void GameFunctionMap::OpenResearch() { ShuffleOpenOnCurrent("TechUI", "HUD"); }
void GameFunctionMap::OpenRadarStation() { ShuffleOpenOnCurrent("RadarUI", "HUD"); }
void GameFunctionMap::OpenAllianceUI() { ShuffleOpenOnCurrent("AllianceUI", "HUD"); }
void GameFunctionMap::OpenAllianceProfile() {
  IWindowUIStack* stack = CurrentGameStack();
  if (stack == nullptr) return;
  const std::optional<int64_t> alliance = allianceRelations ? allianceRelations->OwnAllianceId() : std::nullopt;
  if (alliance) {
    stack->ShuffleOpen(std::make_shared<AllianceProfileUIData>(*alliance));
  } else {
    stack->ShuffleOpen(std::make_shared<JoinCreateAllianceUIData>());
  }
}

void GameFunctionMap::OpenMercenaryCenter() { ShuffleOpenOnCurrent("MercenaryCenterUI", "HUD"); }
void GameFunctionMap::ReplaceMercenaryCenter() { ReplaceTopOnCurrent("MercenaryCenterUI", "HUD"); }
void GameFunctionMap::OpenGearInventory() { ShuffleOpenOnCurrent("GearInventoryUI", "HUD"); }
void GameFunctionMap::OpenPlayerInventory() { ShuffleOpenOnCurrent("GearInventoryUI", "HUD"); }
void GameFunctionMap::ReplacePlayerInventory() { ReplaceTopOnCurrent("GearInventoryUI", "HUD"); }
void GameFunctionMap::ReplaceGearInventory() { ReplaceTopOnCurrent("GearInventoryUI", "HUD"); }
void GameFunctionMap::OpenSquadManagement() { ShuffleOpenOnCurrent("SquadManagementUI", "HUD"); }
void GameFunctionMap::ReplaceSquadManagement() { ReplaceTopOnCurrent("SquadManagementUI", "HUD"); }
void GameFunctionMap::OpenDefensiveOperations() { ShuffleOpenOnCurrent("DefenseUI", "HUD"); }
void GameFunctionMap::OpenAchievements() { ShuffleOpenOnCurrent("AchievementUI", "HUD"); }
void GameFunctionMap::OpenParkingLotScreen() { ShuffleOpenOnCurrent("ParkingLotUI", "StackablePopup"); }
void GameFunctionMap::OpenSettings() { ShuffleOpenOnCurrent("SettingUI", "HUD"); }
void GameFunctionMap::OpenIdleMarch() { OpenContentPopup("StackablePopup", "IdleMarchPopup"); }

void GameFunctionMap::OpenBundleStore() {
  IWindowUIStack* stack = CurrentGameStack();
  if (stack == nullptr) return;
  stack->CloseAll("Popup");
  stack->CloseAll("StackablePopup");
  stack->ShuffleOpen(std::make_shared<NamedWindowUIData>("BundleUI", "HUD"));
}

void GameFunctionMap::OpenGeneralStore() {
  const std::string storeName = functionParams.empty() ? std::string() : functionParams.front();
  IWindowUIStack* stack = CurrentGameStack();
  if (stack == nullptr) return;
  if (!functionParams.empty() && storeGenericManager) {
    if (library::ValueDictionaryPtr store = storeGenericManager->GetModelContextForStore(storeName)) {
      stack->OpenWindow(std::make_shared<VariableContentUIData>("StackablePopup", true, "StoreDetailsPopup", store));
      return;
    }
  }
  stack->ShuffleOpen(std::make_shared<GeneralStoreUIData>(storeName));
}

void GameFunctionMap::CloseIndependentMenus() {
  if (notificationCenter) notificationCenter->Notify(CLOSE_INDEPENDENT_MENUS, functionParams);
}

void GameFunctionMap::SkipCurrentTutorial() {
  if (notificationCenter) notificationCenter->Notify(library::NotificationKey<>(SKIP_CURRENT_TUTORIAL));
}

void GameFunctionMap::PlayNotification() {
  if (functionParams.empty() || !notificationPlayer) return;
  notificationPlayer->PlayNotification(functionParams.front(), std::nullopt, false);
}

void GameFunctionMap::Log() {
  std::string line = "Log action:";
  for (const std::string& argument : functionParams) line += " [" + argument + "]";
  Debug::Log(LOG_FILTER, line);
}

}  // namespace vyk::quillon
