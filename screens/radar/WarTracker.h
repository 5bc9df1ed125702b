#pragma once
// WarTracker: the HUD's slide-in panel of the player's, the alliance's and the incoming marches
// and rallies (kept in MainContext by its own war content loader), with two battle report feeds,
// list tabs with a stack of drill-downs, and the rows' join, leave, disband and go-to buttons.
// WarTrackerPopup: the same lists in a popup window, with a map-location link.
//
// Guarantees:
//   - The slide runs on the tween's length with the frame's delta: a slide started mid-way turns
//     back from where it is. The gestures are off (under "War Tracker is Open!", held once) from
//     the start of any toggled slide until a slide out ends. ON_WARTRACKER_OPENED is raised on
//     every toggle, opening and closing; HideMenu raises nothing.
//   - Slid out and still, the menu's object (the one the tween moves) is switched off, so that
//     its tabs, rows, back and popup controls take no press and no tap off the screen; a slide in
//     switches it on at once. The open buttons and the slide toggle stay on the screen.
//   - A tab forgets every drill-down; each drill-down remembers the list it came from; back with
//     an empty stack changes nothing. A drill-down shows the record it was raised with: the
//     army's mercenaries, or the rally's members with the controls of the player's relation.
//   - The menu's popup control opens the same lists in WarTrackerPopupUI.
//   - Disband prompts only when the row's "LeaderID" is the current user; leave goes through the
//     rally service (which sends nothing for a rally it does not hold); go-to needs "ID" and a
//     "CurrentLocation" in cell form, else it does nothing and leaves the windows open.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITime.h"
#include "app/runtime/Time.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/StatefulObject.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "screens/armies/SearchTracker.h"
#include "screens/armies/WarContentLoader.h"
#include "social/feed/chat/ChatFeed.h"
#include "ui/game/animation/UITween.h"

namespace vyk::quillon {

class IFingerGesturesController;
class IRallyWithdrawals;
class RadarUIArmyDetailsGroup;
class RadarUIRallyMembersList;
class IWindowUIManager;
namespace map {
class IMapManager;
}

// The go-to of a march row, shared by the tracker and its popup: the row's "ID" and
// "CurrentLocation" select the march on the map, or open the transition to it elsewhere; then the
// current stack closes to its HUD.
void WarTrackerGoTo(UIModelContextBase* pDeploymentContext, map::IMapManager* pMapManager, IWindowUIManager* pWindows);

class WarTracker final : public engine::Cloneable<WarTracker> {
 public:
  static constexpr const char* SHOWN_BUTTONS_STATE_KEY = "openButtonsState";
  static constexpr const char* LIST_STATE_KEY = "listState";
  static constexpr const char* DISABLE_REASON = "War Tracker is Open!";
  static constexpr const char* ARMY_DETAILS_LIST = "ArmyDetailsList";
  static constexpr const char* RALLY_MEMBERS_LIST = "RallyMembersList";
  // The panel a HUD holds, its controls and its lists: the tabs show the march lists, the rally
  // lists or the two report feeds; each list shows the rows the content loader publishes under
  // its category, a march row with its go-to, a rally row with join, leave and disband.
  static constexpr const char* OBJECT_NAME = "WarTracker";
  static constexpr const char* MARCHES_LIST = "MarchesList";
  static constexpr const char* RALLIES_LIST = "RalliesList";
  static constexpr const char* REPORTS_LIST = "ReportsList";
  static constexpr const char* SLIDE_TOGGLE = "SlideToggle";
  static constexpr const char* OPEN_BUTTON = "OpenButton";
  static constexpr const char* OPEN_SWITCH = "OpenSwitch";
  static constexpr const char* BACK_BUTTON = "BackButton";
  static constexpr const char* ROW = "Row";
  static constexpr const char* GO_TO_BUTTON = "GoToButton";
  static constexpr const char* JOIN_BUTTON = "JoinButton";
  static constexpr const char* LEAVE_BUTTON = "LeaveButton";
  static constexpr const char* DISBAND_BUTTON = "DisbandButton";
  // A row's labels: a march's owner and where it goes, a rally's leader and strength.
  static constexpr const char* OWNER_LABEL = "Owner";
  static constexpr const char* DESTINATION_LABEL = "Destination";
  static constexpr const char* LEADER_LABEL = "Leader";
  static constexpr const char* POWER_LABEL = "Power";
  // The menu's counts of the lists, as the content loader publishes them.
  static constexpr const char* COUNTS = "Counts";
  static constexpr const char* BATTLE_REPORT_FEED = "BattleReportFeed";
  static constexpr const char* ALLIANCE_BATTLE_REPORT_FEED = "AllianceBattleReportFeed";
  // The menu's control that opens the same lists in the popup window (WarTrackerPopupUI).
  static constexpr const char* POPUP_BUTTON = "PopupButton";
  // The tab of each list state ("<state>Tab"), in the order they stand.
  static constexpr const char* TABS[] = {MARCHES_LIST, RALLIES_LIST, REPORTS_LIST};

  // Builds the panel under a HUD's root: the slide toggle, the open buttons of the map and the base
  // ("openButtonsState" picks which show), the tabs, the back button, one list per category of
  // the default definitions and the two feeds.
  static WarTracker* BuildInto(engine::GameObject* pHud);

  WarTracker() = default;
  WarTracker(const WarTracker& pOther);
  WarTracker& operator=(const WarTracker&) = delete;
  ~WarTracker() override;

  std::vector<std::string> ScenesToShowMapButtonsIn{"MapHud"};
  // Set in the scene.
  engine::Ref<UIModelContextBase> MainContext;
  engine::Ref<StatefulObject> ListStateObject;
  engine::Ref<UITween> MenuTween;
  engine::Ref<feed::ChatFeed> BattleReportFeed;
  engine::Ref<feed::ChatFeed> AllianceBattleReportFeed;
  // The drill-down lists' contents: the army details (one row per mercenary of the march or the
  // rally army) and the rally members, each set up with the record of the drill-down shown.
  engine::Ref<RadarUIArmyDetailsGroup> ArmyDetailsGroup;
  engine::Ref<RadarUIRallyMembersList> RallyMembersList;

  // Services (the game container's when unset at Awake).
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<IFingerGesturesController> gestureController;
  std::shared_ptr<map::IMapManager> mapManager;
  std::shared_ptr<IRallyWithdrawals> rallyManager;
  library::ITime* time = &library::Time::Default();

  void TriggerMenuSlideTween();
  void TriggerMenuSlideTweenIfToggleIsOff(bool pToggle);
  void TriggerMenuSlideTweenIfHidden();
  void HideMenu();
  void OnTabSelected(const std::string& pListState);
  void ShowMenuList(const std::string& pListState);
  void PopMenuState();
  void OnViewArmyDetails(std::shared_ptr<army::IArmyData> pData);
  void OnViewRallyArmyDetails(std::shared_ptr<IRallyDetailedArmyData> pData);
  void OnViewRallyDetails(std::shared_ptr<IRallyData> pData);
  void OnJoinRallyClicked(UIModelContextBase* pRallyContext);
  void OnLeaveRallyClicked(UIModelContextBase* pRallyContext);
  void OnDisbandRallyClicked(UIModelContextBase* pRallyContext);
  void OnGoToClicked(UIModelContextBase* pDeploymentContext);
  // One frame of the slide.
  void StepSlide(float pDeltaTime);

  bool ListHidden() const { return listHidden; }
  bool ListMoving() const { return listMoving; }
  float MenuSlideTime() const { return menuSlideTime; }
  bool GestureIsDisabled() const { return gestureIsDisabled; }
  const std::vector<std::string>& MenuStateStack() const { return menuStateStack; }
  WarContentLoader* ContentLoader() const { return contentLoader.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override {
    StartWaitingFeeds();
    StepSlide(time != nullptr ? time->DeltaTime() : 0.0F);
  }
  void OnDestroy() override;

 private:
  void ResolveServices();
  // "openButtonsState": "Map" when the top window of the layer "HUD" is one of the map's HUDs.
  void ShowButtonsOfTheHud();
  void ResetMenu();
  void ShowMenuObject(bool pShown);
  void EnableGesture();
  void DisableGesture();
  void PushVisibleState();
  int64_t CurrentUserId() const;
  // A report feed starts on its group once no other list's download of that group is running:
  // the feed service answers no second read of a busy group.
  void StartFeed(feed::ChatFeed* pFeed, const feed::FeedGroup& pGroup);
  void StartWaitingFeeds();

  float menuSlideTime = 0;
  float menuSlideTimeLength = 0;
  bool listHidden = true;
  bool listMoving = false;
  bool gestureIsDisabled = false;
  bool listening = false;
  bool started = false;
  std::vector<std::string> menuStateStack;
  engine::Ref<WarContentLoader> contentLoader;
  struct WaitingFeed {
    engine::Ref<feed::ChatFeed> list;
    feed::FeedGroup group;
  };
  std::vector<WaitingFeed> waitingFeeds;
  std::shared_ptr<feed::FeedManager> feedManager;
  std::shared_ptr<feed::IFeedEventTemplateCreator> feedItemCreator;
  std::shared_ptr<IBattleReportManager> battleReportManager;
  std::shared_ptr<UserManager> userManager;
};

class WarTrackerPopup final : public engine::Cloneable<WarTrackerPopup> {
 public:
  WarTrackerPopup() = default;
  WarTrackerPopup(const WarTrackerPopup& pOther);

  // Set in the scene.
  engine::Ref<WarContentLoader> contentLoader;
  engine::Ref<UIModelContextBase> Context;

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<map::IMapManager> mapManager;

  void OnGoToClicked(UIModelContextBase* pDeploymentContext);
  void OnMapLocationClicked(engine::Text* pLabel);
  bool DidInit() const { return didInit; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool didInit = false;
};

}  // namespace vyk::quillon
