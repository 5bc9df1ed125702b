#pragma once
// SearchTracker: the HUD's slide-out search panel: the resource tiles, raider camps and other
// players' bases the map holds, ordered around the player's base, the player's tracker bookmarks,
// the three level filters (kept in the bookmark service's save record) and a go-to of two
// coordinate inputs. Rows are written into modelContextBase ("resourceList", "raiderList",
// "playerList", "bookmarkList", an empty "rescueMercList"; the filter states "RaiderSearch",
// "ResourceSearch", "PlayerSearch").
//
//   - Created: "openButtonsState" ("Map" with a "MapHud" on top of the HUD layer, else "Base"),
//     the player level, then the save record loads; once loaded the filters are off at the
//     player's limits and the panel is initialised (until then it neither slides nor lists).
//   - Resources and raider camps: attackable first (level at most the player's limit), level
//     highest first, then nearest; one row per cell; a tile without a display package gives no
//     row. Player bases: nearest first, without the player's own, allies' and repeated cells.
//   - Opening raises ON_SEARCHTRACKER_OPENED, rebuilds every list and disables the map gestures
//     ("Search Tracker is Open!", at most once each way); the slide runs on the frame's delta
//     time and closing enables them again at its end. Slid out and still, the menu's object is
//     switched off, so that its controls take no tap off the screen; opening switches it on. The war tracker or the quest tracker
//     opening closes the panel. Switched off while open (the HUD hides the panel's object), the
//     panel is back at its closed start at once and the map has its gestures again.
//   - Go-to: both inputs must parse; each is clamped to 0..767, written back, and the camera moves.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "assets/input/IFingerGesturesController.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/NotificationKey.h"
#include "core/Point2D.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/BookmarkManager.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/BinaryDocumentReplies.h"
#include "platform/engine/Component.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Object.h"
#include "ui/game/animation/UITween.h"

namespace vyk::quillon {

class StatefulObject;
class UIModelContextBase;

struct TrackerNotifications {
  static inline const library::NotificationKey<> ON_SEARCHTRACKER_OPENED{
      "VYK.Quillon.TrackerNotifications.ON_SEARCHTRACKER_OPENED"};
  static inline const library::NotificationKey<> ON_WARTRACKER_OPENED{
      "VYK.Quillon.TrackerNotifications.ON_WARTRACKER_OPENED"};
};
struct PlayerTaskNotifications {
  static inline const library::NotificationKey<> ON_QUESTTRACKER_OPENED{
      "VYK.Quillon.PlayerTaskNotifications.ON_QUESTTRACKER_OPENED"};
};

class SearchTracker final : public engine::Cloneable<SearchTracker> {
 public:
  static constexpr const char* DISABLE_REASON = "Search Tracker is Open!";
  static constexpr const char* SHOWN_BUTTONS_STATE_KEY = "openButtonsState";
  static constexpr const char* SELECTED_BUTTON_STATE_KEY = "selectedButtonState";
  static constexpr const char* LIST_STATE_KEY = "listState";
  static constexpr int32_t MAP_SIZE = 768;
  static inline const std::vector<std::string> ScenesToShowMapButtonsIn{"MapHud"};

  // The panel's scene, built by BuildInto under a HUD's search panel object.
  static constexpr const char* OPEN_BUTTONS = "OpenButtons";
  static constexpr const char* OPEN_BUTTON = "OpenButton";
  static constexpr const char* OPEN_SWITCH = "OpenSwitch";
  static constexpr const char* SLIDE_TOGGLE = "SlideToggle";
  static constexpr const char* MENU = "Menu";
  static constexpr const char* TABS = "Tabs";
  static constexpr const char* BACK_BUTTON = "BackButton";
  static constexpr const char* BOOKMARKS_BUTTON = "BookmarksButton";
  static constexpr const char* LISTS = "Lists";
  static constexpr const char* RESOURCE_LIST = "ResourceList";
  static constexpr const char* RAIDER_LIST = "RaiderList";
  static constexpr const char* PLAYER_LIST = "PlayerList";
  static constexpr const char* BOOKMARK_LIST = "BookmarkList";
  static constexpr const char* ROWS = "Rows";
  static constexpr const char* LEVEL_UP_BUTTON = "LevelUpButton";
  static constexpr const char* LEVEL_DOWN_BUTTON = "LevelDownButton";
  static constexpr const char* FILTER_TOGGLE = "FilterToggle";
  static constexpr const char* SEARCH_LEVEL_LABEL = "SearchLevel";
  static constexpr const char* FILTER_ON_MARK = "FilterOn";

  // Puts the tracker on pPanel (whose model context it writes into) with its scene: the open
  // buttons of the map and of the base (shown by "openButtonsState"), the slide toggle, the menu
  // that MenuTween slides in, its tabs (one per list: "<list>Tab"), the back control (PopMenuState),
  // the bookmarks control (PushMenuState, then the bookmark list), and the list states of
  // ListStateObject: RESOURCE_LIST, RAIDER_LIST, PLAYER_LIST and BOOKMARK_LIST, each with its rows
  // (ROWS, radar location rows of "resourceList", "raiderList", "playerList", "bookmarkList") and,
  // but for the bookmarks, the level filter of its category (LEVEL_UP_BUTTON, LEVEL_DOWN_BUTTON,
  // FILTER_TOGGLE, the SEARCH_LEVEL_LABEL of "<category>/searchLevel" and the FILTER_ON_MARK of
  // "<category>/filterOn"). The coordinate inputs are the panel's own (XLocationInput, YLocationInput).
  static SearchTracker* BuildInto(engine::GameObject* pPanel, UIModelContextBase* pContext);

  SearchTracker() = default;
  // A copy (a HUD made from its template) takes the scene settings only, pointed at the copies.
  SearchTracker(const SearchTracker& pOther);
  SearchTracker& operator=(const SearchTracker&) = delete;

  // Scene settings.
  engine::Ref<UIModelContextBase> modelContextBase;
  engine::Ref<StatefulObject> ListStateObject;
  engine::Ref<UITween> MenuTween;
  engine::Ref<engine::InputField> XLocationInput;
  engine::Ref<engine::InputField> YLocationInput;

  // Services; what is not set is resolved from the service container when the panel starts.
  std::shared_ptr<IFingerGesturesController> gestures;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IWindowUIManager> windowManager;
  std::shared_ptr<BookmarkManager> bookmarkManager;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;

  void TriggerMenuSlideTween();
  void TriggerMenuSlideTweenIfToggleIsOff(bool pToggle);
  void TriggerMenuSlideTweenIfHidden();
  void HideMenu();
  void OnTabSelected(const std::string& pListState);
  void ShowMenuList(const std::string& pListState);
  void PushMenuState();
  void PopMenuState();
  int32_t GetMenuStateStackCount() const { return static_cast<int32_t>(menuStateStack.size()); }
  void RaiseSearchLevel(const std::string& pCategory);
  void LowerSearchLevel(const std::string& pCategory);
  void ToggleSearchByLevel(const std::string& pCategory);
  void OnGoToLocationClicked();
  void AddBookmark(library::Point2D pCell, std::string pTitle);
  void DeleteBookmark(library::Point2D pCell);
  void PopulateSearchLists();

  bool IsInitialized() const { return isInitialized; }
  bool IsHidden() const { return listHidden; }
  bool IsMoving() const { return listMoving; }
  bool GesturesDisabled() const { return gestureIsDisabled; }
  float SlideTime() const { return menuSlideTime; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Init();
  void ResetSlide();
  void ShowMenuObject(bool pShown);
  void WriteSearchInfoToModelContext();
  void UpdateResources();
  void UpdateRaiders();
  void UpdatePlayers();
  void UpdateBookmarks();
  void RebuildCategory(const std::string& pCategory);
  void SetGestures(bool pDisabled);
  void ListenNotifications(bool pOn);
  void OnMapForView(const std::shared_ptr<network::servermessages::MapForViewNetResponse>& pMessage);
  void OnArmiesChanged(const std::shared_ptr<army::ArmySharedData>& pData);
  int32_t PlayerVariable(std::string_view pName, int32_t pDefault) const;
  std::string DistanceText(library::Point2D pCell) const;
  void WriteList(const std::string& pKey, const library::ValueListPtr& pList);

  library::Point2D baseLocation{0, 0};
  int32_t maxResourceLevel = 0;
  int32_t maxRaiderLevel = 0;
  int32_t playerLevel = 1;
  int32_t maxLevel = 2147483647;
  bool maxLevelMissingLogged = false;
  bool isInitialized = false;
  float menuSlideTime = 0;
  float menuSlideTimeLength = 0;
  bool listHidden = false;
  bool listMoving = false;
  bool gestureIsDisabled = false;
  bool serverListening = false;
  std::vector<std::string> menuStateStack;
  std::shared_ptr<library::INotificationCenter> listenedBus;
  std::shared_ptr<library::IDataCenter> armyCenter;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vyk::quillon
