#pragma once
// GameFunctionMap: the plain named-action table. It maps action names to actions and runs them
// by a reference held in data: an action name, optionally followed by arguments in parentheses
// separated by commas ("OpenGeneralStore(Weapons)").
//
// Parsing a reference (ProcessFunctionRef): without a "(" the whole text is the name (commas and
// blanks included) and there are no arguments; otherwise the text is split at every '(' ')' ','
// with the empty pieces dropped, the first piece is the name and the others, in order, the
// arguments. Nothing is trimmed: "A (b)" names "A " and "A(b, c)" passes " c". A reference with no
// piece left ("()", ",") throws ActionReferenceError and runs nothing.
//
// Guarantees:
//   - Names compare ordinally (case-sensitive, no trimming); an unknown name does nothing and
//     reports nothing.
//   - A table registers its names once, after construction (Register: the most-derived
//     RegisterFunctions, then the most-derived RegisterContextFunctions); every general action is
//     a virtual operation, so a derived table that replaces one changes what its name does. A name
//     registered twice in one map throws DuplicateActionError from the registration.
//   - GetFunctionNames lists the plain names in registration order (context tables then add their
//     context names).
//   - Not re-entrant: one argument list per table, refilled by every call; an action reads its
//     arguments before it calls its own table again. A failure of an action reaches the caller.
//
// Tables are made by MakeGameFunctionTable<T>(): through the service container when it is
// available (Inject fills the services), else by plain construction with every service absent;
// both register.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "core/NotificationKey.h"
#include "core/OrderedMap.h"
#include "platform/di/Container.h"
#include "binding/views/IGameFunctionMap.h"

namespace vyk::library {
class IDataCenter;
class INotificationCenter;
}  // namespace vyk::library

namespace vyk::quillon {

class IWindowUIManager;
class IWindowUIStack;
struct WindowUIData;
class IGameData;
class IConditionEvaluator;
class IStoreGenericManager;
class ITolvManager;
class IAllianceRelations;
class INotificationPlayer;
class IBoostList;
class IInventoryCommands;
namespace servertime {
class IServerTimeManager;
}

// A reference without an action name.
class ActionReferenceError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// A second registration of one name in one map.
class DuplicateActionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Splits a reference into its action name (returned) and its arguments (appended to pArguments,
// which is cleared first); throws ActionReferenceError when no name is left.
std::string ParseActionReference(std::string_view pReference, std::vector<std::string>& pArguments);

// Adds pName to the map; a name already there throws DuplicateActionError.
template <class TAction>
void AddAction(library::OrderedMap<std::string, TAction>& pMap, const std::string& pName, TAction pAction) {
  if (!pMap.try_emplace(pName, std::move(pAction)).second) {
    throw DuplicateActionError("An action named \"" + pName + "\" is already registered in this table.");
  }
}

class GameFunctionMap : public IGameFunctionMap {
 public:
  using PlainAction = std::function<void()>;
  static inline const library::NotificationKey<std::vector<std::string>> CLOSE_INDEPENDENT_MENUS{
      "VYK.Quillon.IndependentMenuFunctionMap.CLOSE_INDEPENDENT_MENUS"};
  static constexpr const char* SKIP_CURRENT_TUTORIAL = "VYK.Quillon.ScriptingEventsNotifications.ON_SKIP_CURRENT_TUTORIAL";
  static constexpr const char* LOG_FILTER = "GameFunctionMap";
  // The app store's own address scheme, which GoToAppUpdateUrl opens besides https.
  static constexpr const char* STORE_SCHEME = "market";
  static constexpr uint32_t HEADQUARTERS_TYPE = 0xBDD32340;  // the string hash of "Headquarters"
  // The address of the game's page on the social network (a setting).
  static std::string& SocialPageUrl();

  GameFunctionMap();
  ~GameFunctionMap() override;
  GameFunctionMap(const GameFunctionMap&) = delete;
  GameFunctionMap& operator=(const GameFunctionMap&) = delete;

  // The services (the container's injection step); then registers.
  void Inject(di::Container& pContainer);
  // Registers the names once; later calls do nothing.
  void Register();

  void Call(const std::string& pFunctionReference) override;
  std::string ProcessFunctionRef(const std::string& pRef);
  void RunNoContextFunction(const std::string& pFunctionName);
  virtual std::vector<std::string> GetFunctionNames();

  // The arguments of the reference being run (or last run).
  const std::vector<std::string>& FunctionParams() const { return functionParams; }

  // --- the general actions --------------------------------------------------------------------
  void Empty() {}
  // The boost list pop-up of a fresh boost reply (nothing when the request fails).
  virtual void PopupBoostsInfo();
  virtual void PopupReinforcements();
  // The base builder; from the map, after the transition to the player base.
  virtual void OpenBaseBuilderUI();
  virtual void OpenHeadquartersScreen();
  virtual void OpenMercenaryGatcha();
  virtual void ReplaceMercenaryGatcha();
  // The workshop: the inventory window with the gear and the junk lists.
  virtual void UpgradeSpeedUp();
  virtual void OpenResearch();
  virtual void OpenRadarStation();
  virtual void OpenAllianceUI();
  // The own alliance's profile; outside an alliance, the window to join or create one.
  virtual void OpenAllianceProfile();
  // In an alliance its research (or donation requests); outside one, the alliance chat.
  virtual void OpenAllianceResearch();
  virtual void OpenAllianceDonationRequests();
  virtual void OpenMercenaryCenter();
  virtual void ReplaceMercenaryCenter();
  virtual void OpenPlayerInventory();
  virtual void ReplacePlayerInventory();
  virtual void OpenGearInventory();
  virtual void ReplaceGearInventory();
  virtual void OpenSquadManagement();
  virtual void ReplaceSquadManagement();
  virtual void OpenBundleStore();
  virtual void OpenUpgradeHeadquarters();
  virtual void OpenDefensiveOperations();
  virtual void OpenGeneralStore();
  virtual void OpenAchievements();
  virtual void OpenParkingLotScreen();
  virtual void OpenSettings();
  virtual void OpenEvents();
  virtual void OpenIdleMarch();
  // With a teleport item held: the confirmation, whose confirm uses one; else the buy prompt.
  virtual void RandomTeleportWithConfirmation();
  // Replace the current context with the player base or the map; nothing while a switch runs.
  virtual void EnterBase();
  virtual void EnterMap();
  // The leaderboard of the first live event that is active now and has a running leaderboard
  // (with an argument: the one whose leaderboard has that reference); none: nothing.
  virtual void OpenRankings();
  // The codex on the path (category, entry), each empty when not given; an open codex on top of
  // its layer moves to the path instead of a second one opening.
  virtual void Codex();
  // "R,X,Y" of a shared chat location: the camera moves there on the map, else the transition.
  virtual void GoToSharedLocation();
  // The details pop-up of the named gear (level 1, or the second argument; 0 when it does not
  // parse); a name the gear table lacks opens nothing.
  virtual void GearDetails();
  // The details pop-up of the named mercenary with all its skills: the player's own at its level
  // when the player holds it, else at level 1 or the second argument; an unknown name: nothing.
  virtual void MercenaryDetails();
  virtual void OpenLiveSupport();
  virtual void GoToAppUpdateUrl();
  virtual void ResumeGameFromUpdatePause();
  // The device scaler's low-end pause ends and does not ask again.
  virtual void ResumeGameFromLowEndDevicePause();
  virtual void OpenFaceBookPage();
  // The news and the platform achievements, resolved from the container when they run.
  virtual void ShowAllNews();
  virtual void ConnectToSocialAchievements();
  // With an argument: plays the notification of that text id (no title, not forced).
  virtual void PlayNotification();
  virtual void CloseIndependentMenus();
  virtual void SkipCurrentTutorial();
  virtual void Log();

 protected:
  virtual void RegisterFunctions();
  virtual void RegisterContextFunctions() {}
  void AddFunction(const std::string& pName, PlainAction pAction) { AddAction(registeredFunctionMap, pName, std::move(pAction)); }
  // The current game stack; null without a window manager or stack.
  IWindowUIStack* CurrentGameStack() const;
  // Opens a window that takes its own data (a generic record would leave it unset) on the current stack.
  void ShuffleOpenOnCurrent(std::shared_ptr<WindowUIData> pData) const;
  void OpenContentPopup(const std::string& pLayer, const std::string& pContent) const;
  // In an alliance, the alliance window of that scene; outside one, the alliance chat.
  void OpenAllianceWindowOrChat(const std::string& pScene) const;

  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<IStoreGenericManager> storeGenericManager;
  std::shared_ptr<ITolvManager> tolvManager;
  std::shared_ptr<IAllianceRelations> allianceRelations;
  std::shared_ptr<INotificationPlayer> notificationPlayer;
  std::shared_ptr<IBoostList> boostList;
  std::shared_ptr<IInventoryCommands> inventoryCommands;

  std::vector<std::string> functionParams;
  library::OrderedMap<std::string, PlainAction> registeredFunctionMap;

 private:
  bool registered = false;
};

// A new table of type T, registered: made through the service container when it is available,
// else with every service absent.
template <class T>
std::shared_ptr<T> MakeGameFunctionTable() {
  if (library::GameContainer::IsAvailable()) return library::GameContainer::Instantiate<T>();
  auto table = std::make_shared<T>();
  table->Register();
  return table;
}

}  // namespace vyk::quillon
