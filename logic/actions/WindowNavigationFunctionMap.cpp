/*
 * Fills an action table with entries that open windows, each a name bound to a call on this
 * object. Most entries go straight to the general table's own methods; the bundle store, the
 * calendar list and the things-to-do window use methods defined here. Those three build a new data
 * record and hand it to ShuffleOpenOnCurrent, which the class inherits. The entries hold a plain
 * pointer to this object, so they must not be run after it is gone.
 */
#include "logic/actions/WindowNavigationFunctionMap.h"

#include <memory>

#include "app/services/IWindowUIStack.h"
#include "logic/actions/GameWindowUIData.h"

namespace vyk::quillon {

void WindowNavigationFunctionMap::RegisterFunctions() {
  // Empties the table first, so that no action registered earlier remains and a repeated call ends
  // with the same set.
  registeredFunctionMap = {};
  // The window actions of the general table, reached without their replacements in derived tables.
  AddFunction("OpenHeadquartersScreen", [this] { GameFunctionMap::OpenHeadquartersScreen(); });
  AddFunction("OpenMercenaryGatcha", [this] { GameFunctionMap::OpenMercenaryGatcha(); });
  // The key and the method differ in name here: "OpenWorkshopScreen" runs UpgradeSpeedUp. Renaming
  // either one to match the other would need a change on both sides of this line.
  AddFunction("OpenWorkshopScreen", [this] { GameFunctionMap::UpgradeSpeedUp(); });
  AddFunction("OpenResearch", [this] { GameFunctionMap::OpenResearch(); });
  AddFunction("OpenRadarStation", [this] { GameFunctionMap::OpenRadarStation(); });
  // Another key that differs from its method: the alliance search entry runs OpenAllianceUI.
  AddFunction("OpenAllianceSearch", [this] { GameFunctionMap::OpenAllianceUI(); });
  AddFunction("OpenAllianceProfile", [this] { GameFunctionMap::OpenAllianceProfile(); });
  AddFunction("OpenAllianceResearch", [this] { GameFunctionMap::OpenAllianceResearch(); });
  AddFunction("OpenAllianceDonationRequests", [this] { GameFunctionMap::OpenAllianceDonationRequests(); });
  AddFunction("OpenMercenaryCenter", [this] { GameFunctionMap::OpenMercenaryCenter(); });
  AddFunction("OpenGearInventory", [this] { GameFunctionMap::OpenGearInventory(); });
  AddFunction("OpenPlayerInventory", [this] { GameFunctionMap::OpenPlayerInventory(); });
  AddFunction("OpenSquadManagement", [this] { GameFunctionMap::OpenSquadManagement(); });
  // Bound to this class's own method and not to a GameFunctionMap one, which is what gives this
  // table its different bundle store behaviour.
  AddFunction("OpenBundleStore", [this] { OpenNavigationBundleStore(); });
  AddFunction("OpenUpgradeHeadquarters", [this] { GameFunctionMap::OpenUpgradeHeadquarters(); });
  AddFunction("OpenDefensiveOperations", [this] { GameFunctionMap::OpenDefensiveOperations(); });
  AddFunction("OpenGeneralStore", [this] { GameFunctionMap::OpenGeneralStore(); });
  AddFunction("OpenAchievements", [this] { GameFunctionMap::OpenAchievements(); });
  AddFunction("OpenRankings", [this] { GameFunctionMap::OpenRankings(); });
  AddFunction("OpenParkingLotScreen", [this] { GameFunctionMap::OpenParkingLotScreen(); });
  AddFunction("OpenSettings", [this] { GameFunctionMap::OpenSettings(); });
  AddFunction("OpenEvents", [this] { GameFunctionMap::OpenEvents(); });
  AddFunction("OpenIdleMarch", [this] { GameFunctionMap::OpenIdleMarch(); });
  AddFunction("OpenCalendarEventsListUI", [this] { OpenCalendarEventsListUI(); });
  AddFunction("OpenThingsToDoUI", [this] { OpenThingsToDoUI(); });
  AddFunction("PopupReinforcements", [this] { GameFunctionMap::PopupReinforcements(); });
}

void WindowNavigationFunctionMap::OpenNavigationBundleStore() { ShuffleOpenOnCurrent(std::make_shared<BundleUIData>()); }
void WindowNavigationFunctionMap::OpenCalendarEventsListUI() {
  // The list takes its own data (with a generic record it is never set up): every event.
  ShuffleOpenOnCurrent(std::make_shared<CalendarEventListUIData>());
}
// As with the calendar list, the window gets its own data type and not a generic record.
void WindowNavigationFunctionMap::OpenThingsToDoUI() {
  ShuffleOpenOnCurrent(std::make_shared<ThingsToDoUIData>());
}

}  // namespace vyk::quillon
