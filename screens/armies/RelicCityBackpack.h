#pragma once
// RelicCityBackpack: the relic city list of the player's current realm: one item per city the
// relic city service lists in the switched-on calendar states, with the server's live state.
//
//   - Refresh: "Loading" = true; the owned cities from the alliance record (none, and
//     OnAllianceBecameNull raised, without an alliance); the calendar split of the realm, rebuilt
//     only on a realm change or a tick of a relic city calendar; one request for the cities; the
//     answer is written as the list (owned first, then nearest to the player's base, a stable
//     order) and "Loading" = false. Only the latest refresh writes: an older answer arriving
//     later is dropped; a failed request keeps the list and "Loading" (true) and is logged.
//   - A change of the map player record or the alliance record, and a tick of a relic city
//     calendar, refresh 0.25 s after the last of them.
//   - Item (the relic city converter, location shown): "display", "safeTime", "isProtected",
//     "Location" {"x","y"}, "distance" (amount text), "allianceOwned", "IsActive", "Calendar",
//     "gifts" (per gift tree: "Tree", "cooldown", "allianceOwned", "display", and for owned cities
//     "readyToCollect", "elapsedCooldown" (while the alliance's cooldown runs), "cityId",
//     "realmId"), "boosts".
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/services/IGameData.h"
#include "binding/lists/BackpackBase.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "map/armies/IRelicCityManager.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/engine/UIEvent.h"
#include "player/ICalendarManager.h"

namespace vyk::quillon {

class TriggerTime;
class AllianceSharedData;
class MapPlayerSharedData;

class RelicCityBackpack final : public engine::Cloneable<RelicCityBackpack, BackpackBase> {
 public:
  static constexpr float REFRESH_DELAY = 0.25F;

  RelicCityBackpack();
  RelicCityBackpack(const RelicCityBackpack& pOther);
  ~RelicCityBackpack() override;

  // Scene settings.
  bool GetActiveRelicCities = true;
  bool GetInactiveRelicCities = false;
  engine::UIEvent<> OnAllianceBecameNull;

  // Services; what is not set is resolved from the service container when populating starts.
  std::shared_ptr<IRelicCityManager> relicCityManager;
  std::shared_ptr<servertime::IServerTimeManager> serverTime;
  std::shared_ptr<ICalendarManager> calendars;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IMainLoopUtility> mainLoop;

  // The relic city list panel PANEL_NAME under pParent: its own context, this list (the active and
  // the inactive cities, started with the panel) publishing under LIST_KEY, a "Loading" mark and
  // one row per city with its distance, ownership, gifts (tree, cooldown and a collect control) and
  // a refresh control (UpdateCityUI).
  static constexpr const char* PANEL_NAME = "RelicCityList";
  static constexpr const char* LIST_KEY = "RelicCities";
  static constexpr const char* ROW = "City";
  // A city row's cell, from its "Location" ("x", "y").
  static constexpr const char* LOCATION_FORMAT = "X:{0} Y:{1}";
  static constexpr const char* REFRESH_CONTROL = "RefreshButton";
  // Under each gift: shown while "readyToCollect"; its "Button" runs COLLECT_ACTION on the gift.
  static constexpr const char* COLLECT_CONTROL = "Collect";
  static constexpr const char* COLLECT_ACTION = "CollectRelicCityGift";
  static RelicCityBackpack* BuildInto(engine::GameObject* pParent);
  // What a relic city's row lists of the city (any list of relic city entries): its gifts under
  // GIFTS_LIST, each a GIFT_ROW with its tree, its cooldown, its name (when its display package
  // has one) and the marks of a ready gift and of the alliance's city (returns the gift template);
  // its boosts under BOOSTS_LIST, each a BOOST_ROW with its name and what it gives.
  static constexpr const char* GIFTS_LIST = "Gifts";
  static constexpr const char* GIFT_ROW = "Gift";
  static constexpr const char* BOOSTS_LIST = "Boosts";
  static constexpr const char* BOOST_ROW = "Boost";
  static constexpr const char* BOOST_NAME = "Name";
  static constexpr const char* BOOST_DESCRIPTION = "Description";
  static engine::GameObject* BuildGiftList(engine::GameObject* pRow);
  static void BuildBoostList(engine::GameObject* pRow);

  void UpdateCityUI(UIModelContextBase* pContext);
  int Refreshes() const { return refreshes; }

 protected:
  void OnStartPopulating() override;
  void OnEndPopulating() override;
  void OnSetCustomDataPopulation() override;

 private:
  void DelayedRefresh();
  void OnMapPlayerChanged(const std::shared_ptr<MapPlayerSharedData>&) { DelayedRefresh(); }
  void OnAllianceChanged(const std::shared_ptr<AllianceSharedData>&) { DelayedRefresh(); }
  void OnCalendarTicked(const std::string& pCalendar, int32_t pTick);
  void Write(const std::vector<RelicCityServerCityDataProto>& pCities);
  library::ValueDictionaryPtr Item(const RelicCityServerCityDataProto& pCity, bool pOwned) const;
  double Distance(const RelicCityServerCityDataProto& pCity) const;

  std::map<bool, std::vector<RelicCityId>> AllRelicCitiesByActiveStatus;
  std::map<int32_t, RelicCityId> PopulatedRelicCities;
  std::vector<int32_t> OwnedRelicCities;
  std::unique_ptr<TriggerTime> trigger;
  bool hasCalendarTicked = false;
  int32_t lastRealm = -1;
  bool subscribed = false;
  int refreshes = 0;
  std::shared_ptr<uint64_t> generation = std::make_shared<uint64_t>(0);
};

}  // namespace vyk::quillon
