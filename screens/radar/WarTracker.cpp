/*
 * Runs the slide-in war panel and the click handling of its popup. Awake fills unset services,
 * starts the report feeds and parks the menu closed; Start adds the loader that publishes rows
 * into MainContext; the per-frame Update retries waiting feeds and advances the slide. Toggles and
 * HideMenu only set listHidden and listMoving, and StepSlide turns those two flags into movement.
 * Radar notifications push the visible list's name on menuStateStack before switching to a detail
 * list, and PopMenuState walks back through it. Row buttons hand over the row's model context,
 * from which the handlers read the ids they act on.
 */
#include "screens/radar/WarTracker.h"

#include <algorithm>
#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "assets/input/IFingerGesturesController.h"
#include "combat/reports/IBattleReportManager.h"
#include "core/MapPlayerSharedData.h"
#include "core/UserSharedData.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "logic/actions/IRallyLookup.h"
#include "logic/actions/IRallyWithdrawals.h"
#include "logic/actions/MapWindowUIData.h"
#include "map/model/IMapManager.h"
#include "platform/di/Container.h"
#include "player/UserManager.h"
#include "screens/radar/RadarDrillDowns.h"
#include "screens/radar/RadarSceneParts.h"
#include "social/alliance/AllianceSharedData.h"
#include "social/feed/FeedGroup.h"
#include "social/feed/FeedManager.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "social/radar/RadarManager.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

void WarTrackerGoTo(UIModelContextBase* pDeploymentContext, map::IMapManager* pMapManager, IWindowUIManager* pWindows) {
  if (pDeploymentContext == nullptr) return;
  int64_t id = 0;
  if (!pDeploymentContext->SearchWithKey("ID", id, true)) return;
  std::string text;
  if (!pDeploymentContext->SearchWithKey("CurrentLocation", text, true)) return;
  const auto cell = library::Point2D::TryParseFromString(text);
  if (!cell) return;
  // On the map the march can be selected directly. Elsewhere its id and cell travel in a
  // transition window, which goes on the system stack, while the close at the end is asked of the
  // current one.
  if (GameUtil::IsMapContext()) {
    if (pMapManager != nullptr) pMapManager->SelectByArmyID(id, *cell);
  } else if (IWindowUIStack* system = pWindows != nullptr ? pWindows->SystemStack() : nullptr) {
    system->OpenWindow(std::make_shared<TransitionUIData>(id, TransitionTarget::MarchingArmy, *cell));
  }
  if (pWindows != nullptr) pWindows->CloseCurrentToHUD();
}

// --- tracker ------------------------------------------------------------------------------------

WarTracker::WarTracker(const WarTracker& pOther)
    : Cloneable(pOther),
      ScenesToShowMapButtonsIn(pOther.ScenesToShowMapButtonsIn),
      MainContext(pOther.MainContext),
      ListStateObject(pOther.ListStateObject),
      MenuTween(pOther.MenuTween),
      BattleReportFeed(pOther.BattleReportFeed),
      AllianceBattleReportFeed(pOther.AllianceBattleReportFeed),
      ArmyDetailsGroup(pOther.ArmyDetailsGroup),
      RallyMembersList(pOther.RallyMembersList),
      time(pOther.time) {
  // The copied refs still name the source's objects, so they are pointed at their copies once the
  // whole tree is cloned. The life token guards against a copy destroyed before the fixup runs.
  // Services, the content loader, the slide state and the listening flag are not copied: the new
  // tracker starts at their defaults and gets its own in Awake, Start and OnEnable.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) {
      radarscene::RemapAll(pMap, MainContext, ListStateObject, MenuTween, BattleReportFeed, AllianceBattleReportFeed, ArmyDetailsGroup,
                           RallyMembersList);
    }
  });
}

WarTracker::~WarTracker() = default;

// Only empty members are filled, so a service set before Awake stays in place and a second call
// changes nothing already found.
void WarTracker::ResolveServices() {
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  if (!notificationCenter) notificationCenter = container->TryResolve<library::INotificationCenter>();
  if (!dataCenter) dataCenter = container->TryResolve<library::IDataCenter>();
  if (!gameData) gameData = container->TryResolve<IGameData>();
  if (!windowUIManager) windowUIManager = container->TryResolve<IWindowUIManager>();
  if (!mapManager) mapManager = container->TryResolve<map::IMapManager>();
  if (!rallyManager) rallyManager = container->TryResolve<IRallyWithdrawals>();
  if (!gestureController) {
    // The controller is picked by the game context at this moment and then kept, so Enable and
    // Disable reach the same one for the tracker's life.
    gestureController = container->TryResolve<IFingerGesturesController>(
        GameUtil::IsMapContext() ? IFingerGesturesController::MAP_ID : IFingerGesturesController::BASE_ID);
  }
}

// The HUD is known by the name of the game object behind the top window of the "HUD" layer. If a
// step on the way there fails, the name stays empty and, with the default list of just "MapHud",
// the state becomes "Base".
void WarTracker::ShowButtonsOfTheHud() {
  std::string hud;
  if (auto* manager = dynamic_cast<WindowUIManager*>(windowUIManager.get())) {
    if (WindowUIStack* stack = manager->CurrentStack()) {
      if (IWindowUI* top = WindowUIStackHelper::GetTop("HUD", stack->GetStackLayerIndexMap(), stack->GetStackLayers())) {
        if (const auto* component = dynamic_cast<const engine::Component*>(top)) hud = component->gameObject()->name();
      }
    }
  }
  const bool onMap = std::find(ScenesToShowMapButtonsIn.begin(), ScenesToShowMapButtonsIn.end(), hud) != ScenesToShowMapButtonsIn.end();
  if (UIModelContextBase* context = MainContext.Get()) context->SetValue(SHOWN_BUTTONS_STATE_KEY, library::Value(onMap ? "Map" : "Base"));
}

// ResolveServices must come first: the HUD lookup, the alliance data and the feeds below all read
// the members it fills. The menu is parked closed last, after the feeds have been started.
void WarTracker::Awake() {
  ResolveServices();
  // Map or base buttons, by the HUD the tracker sits on.
  ShowButtonsOfTheHud();
  // The menu and the two report feeds.
  menuSlideTimeLength = MenuTween ? MenuTween->GetLength() : 0.0F;
  menuStateStack.clear();
  di::Container* container = library::GameContainer::Container();
  feedManager = container != nullptr ? container->TryResolve<feed::FeedManager>() : nullptr;
  feedItemCreator = container != nullptr ? container->TryResolve<feed::IFeedEventTemplateCreator>() : nullptr;
  battleReportManager = container != nullptr ? container->TryResolve<IBattleReportManager>() : nullptr;
  userManager = container != nullptr ? container->TryResolve<UserManager>() : nullptr;
  waitingFeeds.clear();
  if (feed::ChatFeed* feed = BattleReportFeed.Get()) StartFeed(feed, feed::FeedGroup::PlayerNotification("BattleReports"));
  // The group of the alliance feed is built from the alliance id, so that feed starts only if the
  // alliance info is present at this moment.
  const auto alliance = dataCenter ? dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
  if (feed::ChatFeed* feed = AllianceBattleReportFeed.Get(); feed != nullptr && alliance && alliance->MyAllianceInfo()) {
    StartFeed(feed, feed::FeedGroup::Alliance(alliance->MyAllianceId(), "BattleReports"));
  }
  ResetMenu();
}

void WarTracker::StartFeed(feed::ChatFeed* pFeed, const feed::FeedGroup& pGroup) {
  // Another list (the other game context's tracker) may be reading the same group: the feed
  // service would drop this read unanswered and leave the list loading for good.
  if (feedManager && !feedManager->CanDownloadGroup(pGroup)) {
    // The list is kept as an engine ref, not a raw pointer, so one destroyed while it waits reads
    // as null on the retry and is dropped.
    waitingFeeds.push_back({engine::Ref<feed::ChatFeed>(pFeed), pGroup});
    return;
  }
  pFeed->Init(feedManager, feedItemCreator, battleReportManager, userManager, gameData, {pGroup});
}

void WarTracker::StartWaitingFeeds() {
  if (waitingFeeds.empty() || !feedManager) return;
  // The entries are taken out first because StartFeed may append to waitingFeeds again, which
  // would invalidate a loop over the member itself. With two entries and one group still busy, one
  // feed starts and the other is back in waitingFeeds for the next frame. The clear gives the
  // moved-from vector a known empty state.
  auto waiting = std::move(waitingFeeds);
  waitingFeeds.clear();
  for (const WaitingFeed& entry : waiting) {
    if (feed::ChatFeed* list = entry.list.Get()) StartFeed(list, entry.group);
  }
}

// The flag keeps a second call from adding another loader to the same game object.
void WarTracker::Start() {
  if (started) return;
  started = true;
  // The tracker's own loader: every source on, the default definitions.
  auto* loader = gameObject()->AddComponent<WarContentLoader>();
  // The definitions are set before Setup, so the loader has its categories when it is connected to
  // the context.
  loader->ItemFilterDefinitions = WarContentLoader::DefaultDefinitions();
  contentLoader = loader;
  if (MainContext) loader->Setup(MainContext.Get(), dataCenter, gameData);
  // The members list gets its services once here; the rally it shows comes later, through
  // OnViewRallyDetails.
  if (RadarUIRallyMembersList* members = RallyMembersList.Get()) members->Init(rallyManager, windowUIManager);
}

// The listening flag pairs this with OnDisable, so repeated enables do not register the handlers
// twice. Without a notification center the flag stays false and a later enable tries again.
void WarTracker::OnEnable() {
  if (listening || !notificationCenter) return;
  listening = true;
  notificationCenter->AddListener(RadarNotifications::RADAR_VIEW_ARMY_DETAILS,
                                  library::NotifyDelegate<std::shared_ptr<army::IArmyData>>::From(this, &WarTracker::OnViewArmyDetails));
  notificationCenter->AddListener(RadarNotifications::RADAR_VIEW_RALLY_DETAILS,
                                  library::NotifyDelegate<std::shared_ptr<IRallyData>>::From(this, &WarTracker::OnViewRallyDetails));
  notificationCenter->AddListener(
      RadarNotifications::RADAR_VIEW_RALLY_ARMY_DETAILS,
      library::NotifyDelegate<std::shared_ptr<IRallyDetailedArmyData>>::From(this, &WarTracker::OnViewRallyArmyDetails));
  // Opening the quest or the search tracker slides this one out.
  notificationCenter->AddListener(PlayerTaskNotifications::ON_QUESTTRACKER_OPENED, library::NotifyDelegate<>::From(this, &WarTracker::HideMenu));
  notificationCenter->AddListener(TrackerNotifications::ON_SEARCHTRACKER_OPENED, library::NotifyDelegate<>::From(this, &WarTracker::HideMenu));
}

// The removals must mirror the list in OnEnable, with the same object and methods. A listener
// added there and forgotten here would still name this tracker after it is gone.
void WarTracker::OnDisable() {
  if (!listening || !notificationCenter) return;
  listening = false;
  radarscene::ForgetListeners([&] {
    notificationCenter->RemoveListener(RadarNotifications::RADAR_VIEW_ARMY_DETAILS,
                                       library::NotifyDelegate<std::shared_ptr<army::IArmyData>>::From(this, &WarTracker::OnViewArmyDetails));
    notificationCenter->RemoveListener(RadarNotifications::RADAR_VIEW_RALLY_DETAILS,
                                       library::NotifyDelegate<std::shared_ptr<IRallyData>>::From(this, &WarTracker::OnViewRallyDetails));
    notificationCenter->RemoveListener(
        RadarNotifications::RADAR_VIEW_RALLY_ARMY_DETAILS,
        library::NotifyDelegate<std::shared_ptr<IRallyDetailedArmyData>>::From(this, &WarTracker::OnViewRallyArmyDetails));
    notificationCenter->RemoveListener(PlayerTaskNotifications::ON_QUESTTRACKER_OPENED, library::NotifyDelegate<>::From(this, &WarTracker::HideMenu));
    notificationCenter->RemoveListener(TrackerNotifications::ON_SEARCHTRACKER_OPENED, library::NotifyDelegate<>::From(this, &WarTracker::HideMenu));
  });
}

// OnDisable may already have run, in which case its flag makes this call a no-op. Handing back the
// gestures matters when the tracker dies while open: they would otherwise stay disabled under its
// reason.
void WarTracker::OnDestroy() {
  OnDisable();
  EnableGesture();
  if (WarContentLoader* loader = contentLoader.Get()) loader->TearDown();
}

// Jumps straight to the closed state without a slide. The tween is set to its start before its
// object is switched off, so the next opening begins from there.
void WarTracker::ResetMenu() {
  if (UITween* tween = MenuTween.Get()) tween->SetValue(0);
  ShowMenuObject(false);
  menuSlideTime = 0;
  listHidden = true;
  listMoving = false;
  EnableGesture();
}

// Slid out and still, the menu is switched off: its controls are off the screen and take no tap
// and no press there.
void WarTracker::ShowMenuObject(bool pShown) {
  UITween* tween = MenuTween.Get();
  // The early return also covers a menu reopened while it is still sliding out: it was never
  // switched off, so its feeds keep their scroll position.
  if (tween == nullptr || tween->gameObject()->activeSelf() == pShown) return;
  tween->gameObject()->SetActive(pShown);
  // The report feeds took their rows while off: shown again, each stands on its newest end, where
  // a feed opens, and not at its top, which would ask for the next older page at once.
  if (!pShown) return;
  for (feed::ChatFeed* list : {BattleReportFeed.Get(), AllianceBattleReportFeed.Get()}) {
    if (list != nullptr) list->ScrollToBottom();
  }
}

// Together with DisableGesture this keeps the calls to the controller balanced. Opening and then
// closing by toggle asks for the disable twice, but the second request stops at the flag, and a
// single Enable at the end of the slide undoes it.
void WarTracker::EnableGesture() {
  if (!gestureIsDisabled) return;
  if (gestureController) gestureController->Enable(DISABLE_REASON);
  gestureIsDisabled = false;
}

void WarTracker::DisableGesture() {
  if (gestureIsDisabled) return;
  if (gestureController) gestureController->Disable(DISABLE_REASON);
  gestureIsDisabled = true;
}

// Only the direction is flipped here; StepSlide does the moving. A menu sliding in must be active
// from the first frame, while one sliding out stays active until StepSlide reaches the end.
void WarTracker::TriggerMenuSlideTween() {
  if (notificationCenter) notificationCenter->Notify(TrackerNotifications::ON_WARTRACKER_OPENED);
  listHidden = !listHidden;
  listMoving = true;
  if (!listHidden) ShowMenuObject(true);
  DisableGesture();
}

// A hidden menu is toggled for either value. An open one closes on false and stays as it is on
// true.
void WarTracker::TriggerMenuSlideTweenIfToggleIsOff(bool pToggle) {
  if (listHidden || !pToggle) TriggerMenuSlideTween();
}

// A menu still sliding out counts as hidden but is moving, so the request is ignored until it has
// come to rest.
void WarTracker::TriggerMenuSlideTweenIfHidden() {
  if (listHidden && !listMoving) TriggerMenuSlideTween();
}

// The gestures, held since the opening, are left alone here; StepSlide hands them back on reaching
// zero. A menu caught while sliding in turns round from its current position.
void WarTracker::HideMenu() {
  if (listHidden) return;
  listHidden = true;
  listMoving = true;
}

// menuSlideTime runs from 0, closed, to menuSlideTimeLength, open. With a length of 0.5, a menu
// hidden at 0.3 and frames of 0.2, it goes to 0.1 and then to 0, where the slide ends.
void WarTracker::StepSlide(float pDeltaTime) {
  if (!listMoving) return;
  menuSlideTime += listHidden ? -pDeltaTime : pDeltaTime;
  // The clamp puts an overshooting frame exactly on the end, which the comparisons below rely on
  // to stop the slide. With no tween the length is 0 and a slide ends on its first step.
  menuSlideTime = std::clamp(menuSlideTime, 0.0F, menuSlideTimeLength);
  if (UITween* tween = MenuTween.Get()) tween->SetValue(menuSlideTime);
  if (listHidden) {
    if (engine::Approximately(menuSlideTime, 0.0F)) {
      listMoving = false;
      ShowMenuObject(false);
      // Only a finished slide out gives the gestures back; the open end below leaves them disabled
      // for as long as the menu is shown.
      EnableGesture();
    }
  } else if (engine::Approximately(menuSlideTime, menuSlideTimeLength)) {
    listMoving = false;
  }
}

void WarTracker::OnTabSelected(const std::string& pListState) {
  menuStateStack.clear();
  ShowMenuList(pListState);
}

// The stateful object switches the visible list and the context publishes the same name to its
// bindings. The drill-down stack is not touched, so tabs, drill-downs and back can share this
// method and each treat the stack their own way.
void WarTracker::ShowMenuList(const std::string& pListState) {
  if (StatefulObject* lists = ListStateObject.Get()) lists->SetState(pListState);
  if (UIModelContextBase* context = MainContext.Get()) context->SetValue(LIST_STATE_KEY, library::Value(pListState));
}

void WarTracker::PopMenuState() {
  if (menuStateStack.empty()) return;
  // The name is copied because pop_back would destroy the string a reference points to. Going from
  // RalliesList to the members and on to an army leaves RalliesList and RallyMembersList on the
  // stack; back shows the members first, then the rallies.
  const std::string last = menuStateStack.back();
  menuStateStack.pop_back();
  ShowMenuList(last);
}

// Must run before ShowMenuList, which replaces the current state this reads. Without a list object
// nothing is pushed.
void WarTracker::PushVisibleState() {
  if (StatefulObject* lists = ListStateObject.Get()) menuStateStack.push_back(lists->CurrentStateName());
}

void WarTracker::OnViewArmyDetails(std::shared_ptr<army::IArmyData> pData) {
  PushVisibleState();
  if (RadarUIArmyDetailsGroup* group = ArmyDetailsGroup.Get()) group->Setup(std::move(pData));
  ShowMenuList(ARMY_DETAILS_LIST);
}

// Shares the details group and list with OnViewArmyDetails; only the type of record handed to
// Setup differs.
void WarTracker::OnViewRallyArmyDetails(std::shared_ptr<IRallyDetailedArmyData> pData) {
  PushVisibleState();
  if (RadarUIArmyDetailsGroup* group = ArmyDetailsGroup.Get()) group->Setup(std::move(pData));
  ShowMenuList(ARMY_DETAILS_LIST);
}

void WarTracker::OnViewRallyDetails(std::shared_ptr<IRallyData> pData) {
  PushVisibleState();
  if (RadarUIRallyMembersList* members = RallyMembersList.Get(); members != nullptr && pData) {
    const auto alliance = dataCenter ? dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
    // A rally without a leader record is looked up with id 0.
    const int64_t leader = pData->Leader() ? pData->Leader()->Id() : 0;
    // The members list gets the viewer's id and whether the leader is an ally, from which the
    // player's relation to the rally follows. Without alliance data the answer is false.
    members->Setup(pData, CurrentUserId(), alliance && alliance->IsUserAnAlly(leader));
  }
  ShowMenuList(RALLY_MEMBERS_LIST);
}

// Returns 0 when the data center, the user data or the user info is absent, so callers must treat
// 0 as no known user.
int64_t WarTracker::CurrentUserId() const {
  const auto user = dataCenter ? dataCenter->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
  const auto info = user ? user->CurrentUserInfo() : nullptr;
  return info ? info->Id() : 0;
}

void WarTracker::OnJoinRallyClicked(UIModelContextBase* pRallyContext) {
  int64_t id = 0;
  if (pRallyContext == nullptr || !pRallyContext->SearchWithKey("ID", id, true)) return;
  IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  di::Container* container = library::GameContainer::Container();
  const auto lookup = container != nullptr ? container->TryResolve<IRallyLookup>() : nullptr;
  auto data = std::make_shared<NewDeploymentUIData>();
  // SetRallyJoin takes raw pointers; the local lookup keeps the service alive through the call,
  // and it may be null.
  data->SetRallyJoin(MapPlayerSharedData::CurrentRealmOf(dataCenter.get()), id, lookup.get());
  stack->OpenWindow(data);
}

void WarTracker::OnLeaveRallyClicked(UIModelContextBase* pRallyContext) {
  int64_t id = 0;
  if (pRallyContext == nullptr || !pRallyContext->SearchWithKey("ID", id, true)) return;
  // Leaving goes out at once, without the prompt that a disband shows first.
  if (rallyManager) rallyManager->WithdrawRally(id);
}

void WarTracker::OnDisbandRallyClicked(UIModelContextBase* pRallyContext) {
  int64_t id = 0;
  int64_t leader = 0;
  if (pRallyContext == nullptr || !pRallyContext->SearchWithKey("ID", id, true) ||
      !pRallyContext->SearchWithKey("LeaderID", leader, true)) {
    return;
  }
  // The zero test is needed because CurrentUserId gives 0 for an unknown user: a row with leader 0
  // would otherwise match it and open the prompt.
  if (leader != CurrentUserId() || leader == 0) return;
  IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("WARNING_TEXT"),
                                               GameText::Get("DISBAND_CONFIRM_CONTENTS"), true);
  // The press comes after this method has returned, and the tracker may be gone by then. The
  // button therefore holds its own share of the rally service and a copy of the id instead of the
  // tracker. It makes the same withdraw call as leaving does.
  config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [manager = rallyManager, id] {
    if (manager) manager->WithdrawRally(id);
  }));
  stack->OpenWindow(std::make_shared<PromptUIData>(config));
}

void WarTracker::OnGoToClicked(UIModelContextBase* pDeploymentContext) {
  WarTrackerGoTo(pDeploymentContext, mapManager.get(), windowUIManager.get());
}

// --- popup --------------------------------------------------------------------------------------

WarTrackerPopup::WarTrackerPopup(const WarTrackerPopup& pOther)
    : Cloneable(pOther), contentLoader(pOther.contentLoader), Context(pOther.Context) {
  // Unlike the tracker, the popup copies its loader ref, since the loader is part of the scene it
  // is cloned with. The fixup must move it to the copy's own loader, or Start would set up the
  // source's.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) radarscene::RemapAll(pMap, contentLoader, Context);
  });
}

void WarTrackerPopup::Start() {
  if (didInit) return;
  if (di::Container* container = library::GameContainer::Container()) {
    if (!dataCenter) dataCenter = container->TryResolve<library::IDataCenter>();
    if (!gameData) gameData = container->TryResolve<IGameData>();
    if (!windowUIManager) windowUIManager = container->TryResolve<IWindowUIManager>();
    if (!mapManager) mapManager = container->TryResolve<map::IMapManager>();
  }
  // The services are resolved first because the loader is handed the data center and game data
  // here.
  if (WarContentLoader* loader = contentLoader.Get()) loader->Setup(Context.Get(), dataCenter, gameData);
  didInit = true;
}

// A popup destroyed before its Start never set up the loader, so there is nothing to tear down.
void WarTrackerPopup::OnDestroy() {
  if (!didInit) return;
  if (WarContentLoader* loader = contentLoader.Get()) loader->TearDown();
}

void WarTrackerPopup::OnGoToClicked(UIModelContextBase* pDeploymentContext) {
  WarTrackerGoTo(pDeploymentContext, mapManager.get(), windowUIManager.get());
}

// The label's shown text is itself the data: it is parsed back into a cell. Text that is no cell
// returns before anything closes, so the popup stays open; otherwise the popups close first and
// then the map moves.
void WarTrackerPopup::OnMapLocationClicked(engine::Text* pLabel) {
  if (pLabel == nullptr) return;
  const auto cell = library::Point2D::TryParseFromString(pLabel->text());
  if (!cell) return;
  if (windowUIManager) windowUIManager->CloseAllPopups();
  GameUtil::GoToMapCoordinates(*cell);
}

}  // namespace vyk::quillon
