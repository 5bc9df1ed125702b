/*
 * Turns button presses, notifications and shared-data changes into side-menu states and deployment
 * rows, and passes map work on to RadarUIMap. Setup binds the parts, adds the listeners, fills the
 * lists and then centres the map; TearDown undoes this once, guarded by isSetUp. The slide
 * (listHidden, listMoving, menuSlideTime) is advanced by Update through StepMenu, while
 * menuStateStack separately remembers which lists to go back to. Army and rally changes both end
 * in RebuildLists, which derives all three row lists anew.
 */
#include "screens/radar/RadarUI.h"

#include <algorithm>
#include <cmath>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "assets/input/IFingerGesturesController.h"
#include "core/MapPlayerSharedData.h"
#include "core/UserSharedData.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "map/armies/ArmyData.h"
#include "map/armies/IRallyManager.h"
#include "platform/di/Container.h"
#include "screens/radar/RadarSceneParts.h"
#include "social/alliance/AllianceSharedData.h"
#include "social/radar/RadarManager.h"
#include "ui/windows/input/OnDeviceBackKey.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

namespace {

bool Valid(const army::IArmyData& pMarch) { return pMarch.DataStatus() != army::ArmyDataStatus::Invalid; }

// Needs CompareTo to be a consistent strict ordering, as std::sort demands; a result below zero
// puts the first row earlier.
void SortRows(std::vector<std::shared_ptr<IDeploymentContext>>& pRows) {
  std::sort(pRows.begin(), pRows.end(), [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
}

}  // namespace

// Only the base is copied. The members keep their defaults, so the copy has unset references that
// BindParts resolves in its own tree, and it inherits no listener or closure that captured the
// other window's this.
RadarUI::RadarUI(const RadarUI& pOther) : Cloneable(pOther) {}

// The data-centre callbacks capture this, so they must not outlive the window. After a TearDown
// this call finds subscribedCenter empty and does nothing.
RadarUI::~RadarUI() { Unsubscribe(); }

// Without a container both services stay null. The gesture methods check for that and still keep
// their flag and the dark screen up to date.
void RadarUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  gestureController = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::RADAR_ID);
  rallyManager = container->TryResolve<IRallyManager>();
}

// Fills only references that are still unset, so parts assigned beforehand are kept and a second
// run changes nothing. The search takes the first match depth first, so a duplicate name further
// down would be ignored.
void RadarUI::BindParts() {
  engine::Transform* root = transform();
  if (!Title) Title = radarscene::Part<TitleBar>(root, "TitleBar");
  if (!radarMap) radarMap = GetComponent<RadarUIMap>();
  // The handler is appended, not replaced. Without the flag a second Setup would make one key
  // press run CloseWindow twice and skip back over two drill-downs.
  if (OnDeviceBackKey* key = GetComponent<OnDeviceBackKey>(); key != nullptr && !backKeyWired) {
    backKeyWired = true;
    const engine::Ref<RadarUI> self(this);
    key->OnDeviceBackKeyPressed.push_back([self] {
      if (RadarUI* window = self.Get()) window->CloseWindow();
    });
  }
  if (!ArmyDetailsGroup) ArmyDetailsGroup = radarscene::Part<RadarUIArmyDetailsGroup>(root, "ArmyDetailsGroup");
  if (!RallyMembersList) RallyMembersList = radarscene::Part<RadarUIRallyMembersList>(root, "RallyMembersList");
  if (!DarkScreenRoot) DarkScreenRoot = radarscene::PartObject(root, "DarkScreen");
  if (!SlideTabStateObject) SlideTabStateObject = radarscene::Part<StatefulObject>(root, "SlideTabs");
  if (!TabStateObject) TabStateObject = radarscene::Part<StatefulObject>(root, "Tabs");
  if (!ListStateObject) ListStateObject = radarscene::Part<StatefulObject>(root, "Lists");
  if (!MenuTween) MenuTween = radarscene::Part<UITween>(root, "SideMenu");
  if (!menuPanel) menuPanel = radarscene::PartObject(root, MENU_PANEL);
  if (!yourDelpoymentItemCollection) yourDelpoymentItemCollection = radarscene::Part<UIArray>(root, YOUR_DEPLOYMENT_LIST);
  if (!allyDelpoymentItemCollection) allyDelpoymentItemCollection = radarscene::Part<UIArray>(root, ALLY_DEPLOYMENT_LIST);
  if (!enemyDelpoymentItemCollection) enemyDelpoymentItemCollection = radarscene::Part<UIArray>(root, ENEMY_DEPLOYMENT_LIST);
}

// May run again on the same window: Wire clears a button's listeners before adding the new one,
// and a button that is missing is passed over.
void RadarUI::WireButtons() {
  engine::Transform* root = transform();
  radarscene::Wire(root, "SlideToggle", [this] { TriggerMenuSlideTween(); });
  radarscene::Wire(root, "MapButton", [this] { OnMapButtonClicked(); });
  radarscene::Wire(root, "ServerButton", [this] { OnServerButtonClicked(); });
  radarscene::Wire(root, "DeploymentsTab", [this] { SetToDeploymentsMenu(); });
  radarscene::Wire(root, "LocationsTab", [this] { SetToLocationsMenu(); });
  // The tab's name is the list state's name plus "Tab": "RaiderList" is opened by "RaiderListTab".
  // The drill-down lists are left out because they are reached through notifications, which also
  // push the way back.
  for (const char* list : {YOUR_DEPLOYMENT_LIST, ALLY_DEPLOYMENT_LIST, ENEMY_DEPLOYMENT_LIST, RESOURCE_LIST, RAIDER_LIST}) {
    // An owned string, so that each closure keeps its own copy after the loop has moved on.
    const std::string name = list;
    radarscene::Wire(root, name + "Tab", [this, name] { OnTabSelected(name); });
  }
  radarscene::Wire(root, "DisbandButton", [this] {
    if (RadarUIRallyMembersList* members = RallyMembersList.Get()) members->OnDisband();
  });
  radarscene::Wire(root, "WithdrawButton", [this] {
    if (RadarUIRallyMembersList* members = RallyMembersList.Get()) members->OnWithdraw();
  });
  radarscene::Wire(root, "JoinButton", [this] {
    if (RadarUIRallyMembersList* members = RallyMembersList.Get()) members->OnJoin();
  });
  radarscene::Wire(root, "LocateButton", [this] {
    if (RadarUIArmyDetailsGroup* group = ArmyDetailsGroup.Get()) group->OnLocateButtonPressed();
  });
  radarscene::Wire(root, "DefenseButton", [this] {
    if (RadarUIArmyDetailsGroup* group = ArmyDetailsGroup.Get()) group->OnDefenseButtonPressed();
  });
}

// The order matters: binding comes first because every later step reads the references, and the
// menu, row proxy and listeners are ready before the map opens.
void RadarUI::Setup(RadarUIData& pData) {
  BindParts();
  WireButtons();
  requestedCoord = pData.Coord;
  selectCoord = pData.SelectCoord;
  // 1. The drill-down list, then the map.
  if (RadarUIRallyMembersList* members = RallyMembersList.Get()) members->Init(rallyManager, windowUIManager());
  if (RadarUIMap* map = radarMap.Get()) map->Init();
  // 2. The side menu.
  menuSlideTimeLength = MenuTween ? MenuTween->GetLength() : 0.0F;
  menuStateStack.clear();
  // TearDown builds the same delegates again from this and the method to remove them, so a
  // listener added here needs its counterpart there.
  if (const auto& bus = notificationCenter()) {
    bus->AddListener(RadarNotifications::RADAR_VIEW_ARMY_DETAILS,
                     library::NotifyDelegate<std::shared_ptr<army::IArmyData>>::From(this, &RadarUI::OnViewArmyDetails));
    bus->AddListener(RadarNotifications::RADAR_VIEW_RALLY_DETAILS,
                     library::NotifyDelegate<std::shared_ptr<IRallyData>>::From(this, &RadarUI::OnViewRallyDetails));
    bus->AddListener(RadarNotifications::RADAR_VIEW_RALLY_ARMY_DETAILS,
                     library::NotifyDelegate<std::shared_ptr<IRallyDetailedArmyData>>::From(this, &RadarUI::OnViewRallyArmyDetails));
  }
  ResetMenu();
  // 3. The lists.
  MapDeploymentDataProxy = [this](UIDeploymentModelView* pItem, const std::shared_ptr<IDeploymentContext>& pRow, int32_t pIndex) {
    MapDeploymentData(pItem, pRow, pIndex);
  };
  // Kept so that Unsubscribe addresses the very data centre the callbacks were registered with.
  subscribedCenter = dataCenter();
  armyListener = decltype(armyListener)([this](const std::shared_ptr<army::ArmySharedData>& pArmies) { OnArmyDataChanged(pArmies); });
  rallyListener = decltype(rallyListener)([this](const std::shared_ptr<RallySharedData>& pRallies) { OnRallyDataChanged(pRallies); });
  if (subscribedCenter) {
    subscribedCenter->RegisterOnDataChanged<army::ArmySharedData>(army::ArmySharedData::KEY, armyListener);
    subscribedCenter->RegisterOnDataChanged<RallySharedData>(RallySharedData::KEY, rallyListener);
    // The first fill reads both containers directly instead of waiting for a change.
    RebuildLists(subscribedCenter->GetData<army::ArmySharedData>(army::ArmySharedData::KEY),
                 subscribedCenter->GetData<RallySharedData>(RallySharedData::KEY));
  }
  isSetUp = true;
  // 4. The title.
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get(TITLE_TEXT_ID), [this] { CloseWindow(); });
  // 5. The centre cell.
  centreCell = pData.Coord;
  // One coordinate of -1 is enough to discard the pair: (-1, 12) becomes (-1, -1) and then the
  // base cell. If no base cell is known, (-1, -1) is what the map receives.
  if (pData.Coord.x == -1 || pData.Coord.y == -1) {
    centreCell = {-1, -1};
    const auto player = dataCenter() ? dataCenter()->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
    if (player) {
      if (const auto cell = player->GetPlayerBaseCell()) centreCell = *cell;
    }
  }
  if (RadarUIMap* map = radarMap.Get()) map->OpenRadarTo(centreCell.x, centreCell.y);
  // 6. Selections slide the menu away.
  if (const auto& bus = notificationCenter()) {
    bus->AddListener(RadarNotifications::RADAR_ENTITY_SELECTED,
                     library::NotifyDelegate<RadarBaseEntity*>::From(this, &RadarUI::OnRadarEntitySelected));
  }
  AshveldUI::Setup(pData);
}

// Selects at the cell as it was requested, not at the base cell that may have replaced it in
// centreCell. It runs after Setup, which stored both values and initialised the map.
void RadarUI::WindowStart() {
  if (selectCoord) {
    if (RadarUIMap* map = radarMap.Get()) map->SelectEntityAt(requestedCoord, true);
  }
  AshveldUI::WindowStart();
}

// Can be called repeatedly: the reset at the end runs whether or not unregistering threw, and an
// empty pointer makes the next call do nothing.
void RadarUI::Unsubscribe() {
  if (subscribedCenter) {
    try {
      subscribedCenter->UnregisterOnDataChanged<army::ArmySharedData>(army::ArmySharedData::KEY, armyListener);
      subscribedCenter->UnregisterOnDataChanged<RallySharedData>(RallySharedData::KEY, rallyListener);
    } catch (const std::logic_error&) {
      // The data centre was disposed first: its listeners went with it.
    }
    subscribedCenter.reset();
  }
}

void RadarUI::TearDown() {
  // Cleared at once so that a second TearDown skips this block; the base's TearDown runs either
  // way.
  if (isSetUp) {
    isSetUp = false;
    // Releases a hold left by an open menu. The gesture controller is shared through the container
    // and would otherwise stay disabled under this window's reason.
    EnableGesture();
    const auto& bus = notificationCenter();
    if (bus) {
      // Removed before the map is torn down, so a selection raised during that step can no longer
      // start a slide.
      radarscene::ForgetListeners([&] {
        bus->RemoveListener(RadarNotifications::RADAR_ENTITY_SELECTED,
                            library::NotifyDelegate<RadarBaseEntity*>::From(this, &RadarUI::OnRadarEntitySelected));
      });
    }
    if (RadarUIMap* map = radarMap.Get()) map->TearDown();
    if (RadarUIRallyMembersList* members = RallyMembersList.Get()) members->Teardown();
    Unsubscribe();
    if (bus) {
      radarscene::ForgetListeners([&] {
        bus->RemoveListener(RadarNotifications::RADAR_VIEW_ARMY_DETAILS,
                            library::NotifyDelegate<std::shared_ptr<army::IArmyData>>::From(this, &RadarUI::OnViewArmyDetails));
        bus->RemoveListener(RadarNotifications::RADAR_VIEW_RALLY_DETAILS,
                            library::NotifyDelegate<std::shared_ptr<IRallyData>>::From(this, &RadarUI::OnViewRallyDetails));
        bus->RemoveListener(RadarNotifications::RADAR_VIEW_RALLY_ARMY_DETAILS,
                            library::NotifyDelegate<std::shared_ptr<IRallyDetailedArmyData>>::From(this, &RadarUI::OnViewRallyArmyDetails));
      });
    }
  }
  AshveldUI::TearDown();
}

void RadarUI::Update() {
  AshveldUI::Update();
  StepMenu(library::Time::Default().DeltaTime());
}

// Each request undoes one drill-down. Going from YourDeploymentList to a rally and then to one of
// its armies leaves [YourDeploymentList, RallyMembersList] on the stack: the first close shows
// RallyMembersList, the second YourDeploymentList, and the third closes the window.
void RadarUI::CloseWindow() {
  if (!menuStateStack.empty()) {
    PopMenuState();
    return;
  }
  AshveldUI::CloseWindow();
}

// In the player's base the system stack is asked for a transition to the map. Elsewhere this is an
// ordinary close request, so an open drill-down is popped first.
void RadarUI::OnMapButtonClicked() {
  if (!GameUtil::IsPlayerBaseContext()) {
    CloseWindow();
    return;
  }
  if (const auto& windows = windowUIManager()) {
    if (IWindowUIStack* system = windows->SystemStack()) system->OpenWindow(std::make_shared<TransitionUIData>(TransitionContext::Map, true));
  }
}

// Sets the hidden, resting state without a slide. Tween, time, flags and panel have to change
// together, or StepMenu would continue from a position that is not on the screen.
void RadarUI::ResetMenu() {
  SetToDeploymentsMenu();
  if (UITween* tween = MenuTween.Get()) tween->SetValue(0);
  menuSlideTime = 0;
  listHidden = true;
  listMoving = false;
  ShowMenuPanel(false);
  // Done separately because EnableGesture returns early when nothing is held, and would then leave
  // a dark screen that started out active.
  radarscene::SetActive(DarkScreenRoot, false);
  EnableGesture();
}

// Slid away and still, the panel is switched off: its controls are off the screen and take no
// tap and no press there.
void RadarUI::ShowMenuPanel(bool pShown) {
  engine::GameObject* panel = menuPanel.Get();
  if (panel != nullptr && panel->activeSelf() != pShown) panel->SetActive(pShown);
}

// Moves the time towards 0 or the full length and stops at that end. With a length of 0.5 and
// steps of 0.2, opening gives 0.2, 0.4 and 0.5, then rests; closing gives 0.3, 0.1 and 0.
void RadarUI::StepMenu(float pDeltaTime) {
  if (!listMoving) return;
  menuSlideTime += listHidden ? -pDeltaTime : pDeltaTime;
  // The clamp lands the time on the end value itself, so the comparisons below cannot miss it by
  // overshooting.
  menuSlideTime = std::clamp(menuSlideTime, 0.0F, menuSlideTimeLength);
  if (UITween* tween = MenuTween.Get()) tween->SetValue(menuSlideTime);
  if (listHidden) {
    if (engine::Approximately(menuSlideTime, 0.0F)) {
      listMoving = false;
      // Only a finished slide out switches the panel off and frees the gestures; after a slide in
      // they stay held while the menu is open.
      ShowMenuPanel(false);
      EnableGesture();
    }
  } else if (engine::Approximately(menuSlideTime, menuSlideTimeLength)) {
    listMoving = false;
  }
}

void RadarUI::TriggerMenuSlideTween() {
  if (listMoving) return;
  listHidden = !listHidden;
  listMoving = true;
  // The panel has to be active before the first step, or the start of the slide would be
  // invisible.
  if (!listHidden) ShowMenuPanel(true);
  // On the way out this changes nothing, because the hold from the slide in is still in place.
  DisableGesture();
}

// Can only open. A request made during a slide out is dropped rather than reversing it.
void RadarUI::TriggerMenuSlideTweenIfHidden() {
  if (!listHidden || listMoving) return;
  listHidden = false;
  listMoving = true;
  ShowMenuPanel(true);
  DisableGesture();
}

// Unlike the toggle it may interrupt a slide in: the time then runs back from where it stands. The
// gestures are left to StepMenu, which frees them on reaching 0.
void RadarUI::HideMenu() {
  if (listHidden) return;
  listHidden = true;
  listMoving = true;
}

// A top-level choice: with the stack cleared, the next back closes the window instead of returning
// to an abandoned drill-down.
void RadarUI::SetToDeploymentsMenu() {
  menuStateStack.clear();
  SetMenuState("DeploySelected", "DeployOffTabs");
  ShowMenuList(YOUR_DEPLOYMENT_LIST);
}

void RadarUI::SetToLocationsMenu() {
  menuStateStack.clear();
  SetMenuState("LocationsSelected", "LocationsOffTabs");
  ShowMenuList(RESOURCE_LIST);
}

// Changes the list only; the two tab looks set by SetMenuState stay as they are.
void RadarUI::OnTabSelected(const std::string& pListState) {
  menuStateStack.clear();
  ShowMenuList(pListState);
}

void RadarUI::ShowMenuList(const std::string& pListState) {
  if (StatefulObject* lists = ListStateObject.Get()) lists->SetState(pListState);
}

void RadarUI::SetMenuState(const std::string& pSlideTabState, const std::string& pTabState) {
  if (StatefulObject* slide = SlideTabStateObject.Get()) slide->SetState(pSlideTabState);
  if (StatefulObject* tabs = TabStateObject.Get()) tabs->SetState(pTabState);
}

// Reads the state now shown, so it must run before the ShowMenuList that replaces it. Only the
// name is stored, not the data behind the list. Without a list object nothing is pushed and back
// closes the window directly.
void RadarUI::PushMenuState() {
  if (StatefulObject* lists = ListStateObject.Get()) menuStateStack.push_back(lists->CurrentStateName());
}

void RadarUI::PopMenuState() {
  if (menuStateStack.empty()) return;
  // Copied, because pop_back destroys the element that back() refers to.
  const std::string last = menuStateStack.back();
  menuStateStack.pop_back();
  ShowMenuList(last);
}

// The flag pairs each Disable with a single Enable however often either method is called. It is
// set even without a controller, so that the dark screen can still be taken down.
void RadarUI::DisableGesture() {
  if (gestureIsDisabled) return;
  if (gestureController) gestureController->Disable(DISABLE_REASON);
  radarscene::SetActive(DarkScreenRoot, true);
  gestureIsDisabled = true;
}

void RadarUI::EnableGesture() {
  if (!gestureIsDisabled) return;
  if (gestureController) gestureController->Enable(DISABLE_REASON);
  radarscene::SetActive(DarkScreenRoot, false);
  gestureIsDisabled = false;
}

// Remember the list, fill the details, then switch: the group has its data by the time it is
// shown. The two handlers below follow the same order.
void RadarUI::OnViewArmyDetails(std::shared_ptr<army::IArmyData> pData) {
  PushMenuState();
  if (RadarUIArmyDetailsGroup* group = ArmyDetailsGroup.Get()) group->Setup(std::move(pData));
  ShowMenuList(ARMY_DETAILS_LIST);
}

void RadarUI::OnViewRallyArmyDetails(std::shared_ptr<IRallyDetailedArmyData> pData) {
  PushMenuState();
  if (RadarUIArmyDetailsGroup* group = ArmyDetailsGroup.Get()) group->Setup(std::move(pData));
  ShowMenuList(ARMY_DETAILS_LIST);
}

void RadarUI::OnViewRallyDetails(std::shared_ptr<IRallyData> pData) {
  PushMenuState();
  // A null rally skips the set-up, but the list still switches, which matches the state already
  // pushed.
  if (pData) {
    const auto user = dataCenter() ? dataCenter()->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
    const auto info = user ? user->CurrentUserInfo() : nullptr;
    const auto alliance = dataCenter() ? dataCenter()->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
    // An id of 0 stands for a missing leader, as it does for a missing user below.
    const int64_t leader = pData->Leader() ? pData->Leader()->Id() : 0;
    if (RadarUIRallyMembersList* members = RallyMembersList.Get()) {
      members->Setup(pData, info ? info->Id() : 0, alliance && alliance->IsUserAnAlly(leader));
    }
  }
  ShowMenuList(RALLY_MEMBERS_LIST);
}

void RadarUI::OnViewRallySummary(std::shared_ptr<IRallyData>) {
  PushMenuState();
  ShowMenuList(RALLY_SUMMARY_LIST);
}

// The changed container comes from the callback and the other from the data centre, so both are at
// hand for the full rebuild. OnRallyDataChanged does the same the other way round.
void RadarUI::OnArmyDataChanged(const std::shared_ptr<army::ArmySharedData>& pData) {
  RebuildLists(pData, subscribedCenter ? subscribedCenter->GetData<RallySharedData>(RallySharedData::KEY) : nullptr);
}

void RadarUI::OnRallyDataChanged(const std::shared_ptr<RallySharedData>& pData) {
  RebuildLists(subscribedCenter ? subscribedCenter->GetData<army::ArmySharedData>(army::ArmySharedData::KEY) : nullptr, pData);
}

// Rebuilds from nothing, so ended marches and rallies drop out by themselves. A null container
// adds no rows, and without alliance data nobody counts as an ally.
void RadarUI::RebuildLists(const std::shared_ptr<army::ArmySharedData>& pArmies, const std::shared_ptr<RallySharedData>& pRallies) {
  const auto alliance = dataCenter() ? dataCenter()->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
  auto isAlly = [&](int64_t pId) { return alliance && alliance->IsUserAnAlly(pId); };
  ownRows.clear();
  allyRows.clear();
  enemyRows.clear();
  if (pArmies) {
    std::vector<std::shared_ptr<army::IArmyData>> own, incoming;
    pArmies->GetPersonalOutgoing<army::IArmyData>(own);
    pArmies->GetPersonalIncoming<army::IArmyData>(incoming);
    for (const auto& march : own) {
      if (Valid(*march)) ownRows.push_back(std::make_shared<ArmyDeploymentContext>(march));
    }
    for (const auto& march : incoming) {
      if (!Valid(*march)) continue;
      // A march without an owner falls on the enemy side, as does a rally without a leader below,
      // so an unknown one is still listed.
      const bool ally = march->Owner() && isAlly(march->Owner()->Id);
      if (ally) {
        // Applies to allied reinforcements alone: with 0 left the row is dropped, with 5 it stays.
        // Other marches are listed whatever their remaining time.
        const bool spentReinforcement = std::dynamic_pointer_cast<army::IReinforcementArmyData>(march) != nullptr &&
                                        march->ElapsedTime().Remaining() <= 0;
        if (!spentReinforcement) allyRows.push_back(std::make_shared<ArmyDeploymentContext>(march));
      } else {
        enemyRows.push_back(std::make_shared<ArmyDeploymentContext>(march));
      }
    }
  }
  if (pRallies) {
    std::vector<std::shared_ptr<IRallyData>> rallies;
    pRallies->GetRallies(rallies);
    for (const auto& rally : rallies) {
      if (!rally) continue;
      const bool ally = rally->Leader() && isAlly(rally->Leader()->Id());
      (ally ? allyRows : enemyRows).push_back(std::make_shared<RallyDeploymentContext>(rally));
    }
  }
  // Sorted once both sources are in, so marches and rallies are ordered together within a list.
  SortRows(ownRows);
  SortRows(allyRows);
  SortRows(enemyRows);
  const std::pair<UIArray*, const std::vector<std::shared_ptr<IDeploymentContext>>*> lists[] = {
      {yourDelpoymentItemCollection.Get(), &ownRows},
      {allyDelpoymentItemCollection.Get(), &allyRows},
      {enemyDelpoymentItemCollection.Get(), &enemyRows}};
  // A list missing from the scene is skipped, but its rows were still rebuilt and OwnRows,
  // AllyRows and EnemyRows report them.
  for (const auto& [list, rows] : lists) {
    if (list == nullptr) continue;
    list->Initialize();
    list->MapData<std::shared_ptr<IDeploymentContext>, engine::Transform>(
        *rows, [this](engine::Transform* pItem, const std::shared_ptr<IDeploymentContext>& pRow, int32_t pIndex) {
          if (pItem != nullptr && MapDeploymentDataProxy) MapDeploymentDataProxy(RadarRow(pItem->gameObject()), pRow, pIndex);
        });
  }
}

void RadarUI::MapDeploymentData(UIDeploymentModelView* pItem, const std::shared_ptr<IDeploymentContext>& pData, int32_t) {
  if (pItem == nullptr) return;
  // Filled before it is switched on, so a row does not appear with old or empty content.
  pItem->Setup(pData);
  pItem->gameObject()->SetActive(true);
}

}  // namespace vyk::quillon
