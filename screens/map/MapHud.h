#pragma once
// MapHud: the heads-up display over the world map (scene "MapHud", layer "HUD" of the map stack):
// the coordinates of the cell at the centre of the view, the radar button, the search panel, the
// buttons to the profile, the store, the VIP screen and the territory map, the button that flies
// the camera home, the pointer toward the player's base (LocateTrackWidget) and the featured live
// event.
//
// What holds:
//   - Setup takes the map camera from the camera record under CameraSharedData::MAP_KEY (none
//     without one), writes "COORD_TEXT" with "---" and "---" into the coordinates label, and
//     subscribes to the user record (called at once: "PlayerID", 64-bit), the gift-bar record and
//     the standalone-leaderboard record (called at once; it writes the featured event only once the
//     calendar service is initialised). TearDown removes the three subscriptions.
//   - Each frame the centre cell of the map camera's view ((0, 0) without a camera) is compared
//     with the last one shown, which starts at (0, 0): only a change rewrites the label
//     ("COORD_TEXT" with x and y as "D3": 7 -> "007", 1234 -> "1234") and tells the radar button.
//   - Activation switches the map camera's object on and deactivation switches it off (nothing
//     without a camera record or camera).
//   - The search button raises PlayerBaseNotifications::RESET_SELECTION, then toggles the panel.
//   - While set up, the map's selection menu opening (MapNotifications::SELECTION_MENU_SHOWN, raised
//     by the radial menu with its canvas) runs OnRadialMenuOpened: the menu's canvas camera takes
//     the depth of RadialProxyCamera.
//
// The template: each of the buttons above is a control of its name (PROFILE_BUTTON_NAME ...
// SEARCH_BUTTON_NAME) wired to its handler; the search panel "ObjectSearch" holds the search
// tracker (SearchTracker with the scene SearchTracker::BuildInto makes: its open buttons, slide
// toggle, sliding menu, tabs and lists; its go-to inputs "XInput" and "YInput" and "GoToButton")
// and the close control "CloseSearchButton". The war, idle march and reinforcements controls run
// their named actions (WAR_BUTTON_NAME ... REINFORCEMENTS_BUTTON_NAME).
//
// Main thread only.

#include <memory>
#include <string>

#include "core/Point2D.h"
#include "core/UserSharedData.h"
#include "map/scene/MapHUDData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "player/GiftbarSharedData.h"
#include "player/StandaloneLeaderboardManager.h"
#include "binding/context/UIModelContextBase.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class ICalendarManager;
class IConditionEvaluator;
class RadarWidget;

class MapHud final : public engine::Cloneable<MapHud, AshveldUI<map::MapHUDData>> {
 public:
  static constexpr const char* PLAYER_ID_KEY = "PlayerID";
  static constexpr const char* COORD_TEXT = "COORD_TEXT";
  static constexpr const char* POS_LABEL_NAME = "PosXYLabel";
  static constexpr const char* SEARCH_PANEL_NAME = "ObjectSearch";
  static constexpr const char* RADAR_BUTTON_NAME = "RadarButton";
  static constexpr const char* RADIAL_PROXY_CAMERA = "RadialProxyCamera";
  static constexpr const char* LOCATE_WIDGET_NAME = "LocateTrack";
  // The pointer's control under the locate widget.
  static constexpr const char* LOCATE_TRACK_CONTROL_PATH = "LocateTrack/OnTrack";
  static constexpr const char* PROFILE_BUTTON_NAME = "ProfileButton";
  static constexpr const char* STORE_BUTTON_NAME = "StoreButton";
  static constexpr const char* VIP_BUTTON_NAME = "VIPButton";
  static constexpr const char* TERRITORY_MAP_BUTTON_NAME = "TerritoryMapButton";
  static constexpr const char* GO_HOME_BUTTON_NAME = "GoHomeButton";
  static constexpr const char* SEARCH_BUTTON_NAME = "SearchButton";
  // The war control: the scene's UI action OpenWarUI opens the war window.
  static constexpr const char* WAR_BUTTON_NAME = "WarButton";
  // The idle march control: the window navigation action "OpenIdleMarch" opens the idle march
  // popup.
  static constexpr const char* IDLE_MARCH_BUTTON_NAME = "IdleMarchButton";
  // The reinforcements control: the panel action "OpenMyReinforcements" on the control's own
  // context opens the reinforcements popup.
  static constexpr const char* REINFORCEMENTS_BUTTON_NAME = "ReinforcementsButton";
  // Under the search panel.
  static constexpr const char* CLOSE_SEARCH_BUTTON_NAME = "CloseSearchButton";
  static constexpr const char* SEARCH_X_INPUT_NAME = "XInput";
  static constexpr const char* SEARCH_Y_INPUT_NAME = "YInput";
  static constexpr const char* SEARCH_GO_TO_BUTTON_NAME = "GoToButton";
  // The tracker's bookmark rows under the search panel (SearchTracker::BuildInto).
  static constexpr const char* SEARCH_BOOKMARK_LIST_NAME = "Menu/Lists/BookmarkList/Rows";
  static constexpr const char* LOG_FILTER = "MapHud";

  MapHud() = default;
  // A copy (a window made from its template) takes the scene values only.
  MapHud(const MapHud& pOther)
      : Cloneable(pOther),
        ModelContext(pOther.ModelContext),
        PosXYLabel(pOther.PosXYLabel),
        ObjectSearch(pOther.ObjectSearch),
        RadarButton(pOther.RadarButton),
        RadialProxyCamera(pOther.RadialProxyCamera) {
    RemapTemplateReferences();
  }
  ~MapHud() override;

  // Template settings.
  engine::Ref<UIModelContextBase> ModelContext;
  engine::Ref<engine::Text> PosXYLabel;
  engine::Ref<engine::GameObject> ObjectSearch;
  engine::Ref<RadarWidget> RadarButton;
  engine::Ref<engine::Camera> RadialProxyCamera;

  // The buttons (bound in the template).
  void OnProfileButtonClicked();
  void OnStoreClicked();
  void OnVIPClicked();
  void OnTerritoryMapButtonClicked();
  void OnGoHomeClicked();
  void OnSearchButtonClicked();
  void CloseSearchPanelButtonGetClick();
  void OnLocationTrackClicked() {}
  void OnRadialMenuOpened(engine::Canvas* pCanvas);

  // The record handlers (public for their delegates).
  void OnUserDataChanged(const std::shared_ptr<UserSharedData>& pData);
  void OnGiftbarDataChanged(const std::shared_ptr<GiftbarSharedData>& pData);
  void OnStandaloneLeaderboardDataChanged(const std::shared_ptr<standalone::StandaloneLeaderboardSharedData>& pData);

  engine::Camera* MapCamera() const { return mapCamera.Get(); }
  library::Point2D CenterCell() const { return centerCell; }

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void SelfInject() override;
  void Setup(map::MapHUDData& pData) override;
  void TearDown() override;
  void WindowActivate() override;
  void WindowDeactivate() override;
  void Update() override;

 private:
  void RemapTemplateReferences();
  void Subscribe();
  void Unsubscribe();
  void UnsubscribeFrom(library::IDataCenter& pCenter);
  void PopulateCalendarEvent();
  void SetMapCameraActive(bool pActive);
  void SetLabel(const std::string& pX, const std::string& pY);

  std::shared_ptr<ICalendarManager> calendarManager;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<library::IDataCenter> subscribedCenter;
  std::shared_ptr<library::INotificationCenter> subscribedBus;
  engine::Ref<engine::Camera> mapCamera;
  library::Point2D centerCell;
  bool loggedCoordinates = false;
};

}  // namespace vyk::quillon
