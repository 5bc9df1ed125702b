#pragma once
// TerritoryMapUI: the overview of the player's realm (scene "TerritoryMapUI", layer "HUD"),
// opened from the map HUD. Its picture (a coordinate map) carries markers bound to model keys:
//   myBaseContext         "Location" (cell), "ModelLocation" (position on the picture)
//   centralWonderContext  "Location" (the realm's centre cell), "ModelLocation" (the picture's centre)
//   context               "ActiveRelicCities", "InactiveRelicCities", "Allies", "KnifeVariant"
//
// What holds:
//   - Setup: the title "RADAR_TITLE" with the window's close as back action; the realm from the
//     map player record; the base marker cleared and written once the base location task
//     completes (left cleared when it fails); the wonder at Size x 0.5 rounded half to even; the
//     allies; the pinch subscription; the current scale from MapRoot; the alliance subscription.
//   - Allies: every member of the alliance table in order but the local user and members whose
//     cell has x or y below 0, each with "Location", "ModelLocation", "Id", "Name", "Display" (the
//     package "AllianceRank_<rank>") and "State" "???"; written (empty too) at set-up and at every
//     alliance change while open.
//   - Pinch: scale = clamp(scale + ZoomFactor x delta, 1, ZoomMax), applied to MapRoot on all axes.
//   - MarkMapLocation truncates toward zero; GoToMarkedMapPosition closes the window, then outside
//     the map context opens the transition to the map at the marked cell on the system stack, on
//     the map raises MAP_CAMERA_MOVE_TO_CELL.
//   - SetRandomKnife writes an index from 0 to num_knife_variants - 1.
//   - Relic cities: the relic city service's inactive, then active cities of the realm, each
//     in the service's order, as "InactiveRelicCities" and "ActiveRelicCities": "Location" (the
//     cell of the city's map record), "ModelLocation", "RelicActiveState" ("Active"/"Inactive")
//     and "Display" (the package of the record's relic city row). A city with no map record is
//     left out of its list.
//
// The template: a tap on the picture's hit box (MapRoot/Hitbox) reaches the coordinate map, whose
// tap event marks the cell; the go-to control goes there. The markers and the marker lists stand
// under the hit box at their "ModelLocation"; the relic cities panel lists the realm's cities; the
// realm list (RealmBackpack::BuildInto) lists the world's realms with the move to an open one.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "core/Point2D.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "binding/context/UIModelContextBase.h"
#include "screens/map/CoordMap.h"
#include "screens/map/TerritoryMapUIData.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class AllianceSharedData;
class IFingerGesturesController;
class IRelicCityManager;
class PinchGesture;
namespace map {
class IMapManager;
}

class TerritoryMapUI final : public engine::Cloneable<TerritoryMapUI, AshveldUI<TerritoryMapUIData>> {
 public:
  static constexpr const char* TITLE_TEXT_ID = "RADAR_TITLE";
  // The go-to control of the template: GoToMarkedMapPosition.
  static constexpr const char* GO_TO_BUTTON_NAME = "GoToButton";
  static constexpr const char* ALLIANCE_RANK_PREFIX = "AllianceRank_";
  // The picture's parts under MapRoot/Hitbox: the crosshair of the last tap, the two markers and
  // the marker lists named by their keys ("ActiveRelicCities", "InactiveRelicCities", "Allies").
  static constexpr const char* CROSSHAIR_NAME = "Crosshair";
  static constexpr const char* MY_BASE_NAME = "MyBase";
  static constexpr const char* CENTRAL_WONDER_NAME = "CentralWonder";
  // The knife art's control: SetRandomKnife.
  static constexpr const char* KNIFE_BUTTON_NAME = "KnifeButton";
  // The relic cities panel (UIModelRelicCitiesView publishing under RELIC_CITIES_KEY of the main
  // context), with its show-more and refresh controls and the list "Cities".
  static constexpr const char* RELIC_CITIES_PANEL_NAME = "RelicCities";
  static constexpr const char* RELIC_CITIES_MORE_NAME = "MoreButton";
  static constexpr const char* RELIC_CITIES_REFRESH_NAME = "RefreshButton";
  static constexpr const char* RELIC_CITIES_KEY = "RelicCitiesList";
  // A city row of that panel: its distance and cell labels and its three marks.
  static constexpr const char* CITY_DISTANCE_NAME = "Distance";
  static constexpr const char* CITY_NAME_NAME = "Name";
  // A relic city marker's look by "RelicActiveState".
  static constexpr const char* RELIC_STATE_NAME = "RelicState";
  static constexpr const char* CITY_LOCATION_NAME = "Location";
  static constexpr const char* CITY_LOCATION_FORMAT = "X:{0} Y:{1}";
  static constexpr const char* CITY_OWNED_NAME = "Owned";
  static constexpr const char* CITY_ACTIVE_NAME = "Active";
  static constexpr const char* CITY_PROTECTED_NAME = "Protected";

  TerritoryMapUI() = default;
  TerritoryMapUI(const TerritoryMapUI& pOther);
  ~TerritoryMapUI() override;

  // Template settings.
  engine::Ref<UIModelContextBase> context;
  engine::Ref<UIModelContextBase> myBaseContext;
  engine::Ref<UIModelContextBase> centralWonderContext;
  engine::Ref<CoordMap> TerritoryCoordMap;
  engine::Ref<engine::RectTransform> MapRoot;
  int32_t num_knife_variants = 2;
  float ZoomFactor = 1.0F;
  float ZoomMax = 3.0F;

  void MarkMapLocation(float pX, float pY);
  void GoToMarkedMapPosition();
  void SetRandomKnife();
  // The knife variant for a draw pDraw in [0, 1].
  void SetKnifeFromDraw(float pDraw);
  void OnPinch(float pDelta);
  void OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pData);

  library::Point2D MarkedLocation() const { return markedLocation; }
  float CurrentScale() const { return currentScale; }

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void SelfInject() override;
  void Setup(TerritoryMapUIData& pData) override;
  void TearDown() override;
  void Update() override;

 private:
  void RemapTemplateReferences();
  void BuildAllies();
  void BuildRelicCities();
  void Unsubscribe();

  std::shared_ptr<map::IMapManager> mapManager;
  std::shared_ptr<IRelicCityManager> relicManager;
  std::shared_ptr<IFingerGesturesController> gestureController;
  engine::Ref<PinchGesture> pinch;
  engine::Ref<CoordMap> subscribedMap;
  std::shared_ptr<library::IDataCenter> subscribedCenter;
  int32_t realmId = 0;
  float currentScale = 1.0F;
  library::Point2D markedLocation;
};

}  // namespace vyk::quillon
