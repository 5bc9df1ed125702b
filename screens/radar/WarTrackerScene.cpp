// The war tracker's panel on a HUD, built by code: the slide toggle, the open buttons of the map
// and of the base, the menu that the tween slides in with its tabs, back button and popup control,
// the lists of the content loader's categories, the two drill-downs and the two battle report feeds.

#include <string>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelStateViews.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Toggle.h"
#include "screens/armies/SceneRows.h"
#include "screens/feed/FeedListScene.h"
#include "app/services/IWindowUIManager.h"
#include "binding/lists/UIArray.h"
#include "platform/engine/Text.h"
#include "screens/radar/RadarDrillDowns.h"
#include "screens/radar/RadarSceneParts.h"
#include "screens/radar/WarTracker.h"
#include "screens/radar/WarTrackerPopupUI.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon {

namespace {

using radarscene::Child;

// A control of the panel: a press runs pAction on the tracker (the copy's, in a copy).
template <class F>
void Control(engine::GameObject* pParent, const char* pName, WarTracker* pTracker, F pAction) {
  buttonwiring::AddButton(Child(pParent, pName))->onClick.AddPersistentListener(pTracker, std::move(pAction));
}

bool IsRallyCategory(const std::string& pCategory) { return pCategory.find("Rallies") != std::string::npos; }

// One list of a category: a row per dictionary the loader publishes under the category's name.
void CategoryList(engine::GameObject* pParent, const std::string& pCategory) {
  engine::GameObject* list = Child(pParent, pCategory);
  engine::GameObject* row = Child(list, WarTracker::ROW);
  row->SetActive(false);
  auto* rowContext = row->AddComponent<SceneModelContext>();
  if (IsRallyCategory(pCategory)) {
    scenerows::AddLabel(row, "Target", "TargetCoord");
    // Who leads the rally and how strong it is.
    scenerows::AddLabel(row, WarTracker::LEADER_LABEL, "Leader/FullName");
    scenerows::AddLabel(row, WarTracker::POWER_LABEL, "RallyPower");
    scenerows::AddRowControl(Child(row, WarTracker::JOIN_BUTTON), rowContext, &WarTracker::OnJoinRallyClicked);
    scenerows::AddRowControl(Child(row, WarTracker::LEAVE_BUTTON), rowContext, &WarTracker::OnLeaveRallyClicked);
    engine::GameObject* disband = Child(row, WarTracker::DISBAND_BUTTON);
    scenerows::AddRowControl(disband, rowContext, &WarTracker::OnDisbandRallyClicked);
    // Only the rally's leader can disband it: the control shows on the rows of the player's rallies
    // (the view sits on the control and binds to the row's context; hidden, it goes on listening).
    auto* leaderOnly = disband->AddComponent<UIModelActiveView>();
    leaderOnly->Key = "IsLeader";
    leaderOnly->Target = disband;
  } else {
    scenerows::AddLabel(row, "Location", "CurrentLocation");
    // Whose march it is and where it is going.
    scenerows::AddLabel(row, WarTracker::OWNER_LABEL, "Owner/Name");
    scenerows::AddLabel(row, WarTracker::DESTINATION_LABEL, "EndLocation");
    scenerows::AddRowControl(Child(row, WarTracker::GO_TO_BUTTON), rowContext, &WarTracker::OnGoToClicked);
  }
  auto* rows = list->AddComponent<UICollectionModelView>();
  rows->Key = pCategory;
  rows->ItemTemplate = rowContext;
}

// A battle report feed: its scroll view over the rows and its loading widget. The reports list
// shows both feeds at once, side by side (pSide -1: the left one, 1: the right one).
feed::ChatFeed* ReportFeed(engine::GameObject* pParent, const char* pName, float pSide) {
  feed::ChatFeed* chat = feedscene::BuildChatFeedList(pParent, pName);
  if (auto* area = dynamic_cast<engine::RectTransform*>(chat->transform())) {
    area->SetAnchoredPosition({pSide * (feedscene::LIST_WIDTH * 0.5F + 10.0F), 0.0F});
  }
  return chat;
}

StatefulObject* States(engine::GameObject* pObject, const std::vector<std::pair<std::string, engine::GameObject*>>& pStates) {
  auto* states = pObject->AddComponent<StatefulObject>();
  for (const auto& [name, target] : pStates) states->stateEntries.push_back({name, engine::Ref<engine::GameObject>(target)});
  if (!pStates.empty()) states->defaultStateName = pStates.front().first;
  return states;
}

engine::Text* Label(engine::GameObject* pParent, const char* pName) { return Child(pParent, pName)->AddComponent<engine::Text>(); }

// The army details drill-down: one item per mercenary of the march or rally army shown, the
// selected one's context beside them, with the locate and defence controls.
RadarUIArmyDetailsGroup* ArmyDetails(engine::GameObject* pList) {
  engine::GameObject* groupObject = Child(pList, "ArmyDetailsGroup");
  auto* group = groupObject->AddComponent<RadarUIArmyDetailsGroup>();
  engine::GameObject* mercenaries = Child(groupObject, "Mercenaries");
  // A tap on a mercenary selects it, a second tap on it deselects it.
  engine::GameObject* mercenaryItem = Child(mercenaries, "MercenaryItem");
  auto* itemContext = mercenaryItem->AddComponent<SceneModelContext>();
  scenerows::AddLabel(mercenaryItem, "Name", "LocNameReference");
  scenerows::AddLabel(mercenaryItem, "Level", "Level");
  scenerows::AddRowControl(mercenaryItem, itemContext, &RadarUIArmyDetailsGroup::SetSelected);
  mercenaryItem->SetActive(false);
  group->MercenaryArray = mercenaries->AddComponent<UIArray>();
  group->Context = Child(groupObject, "SelectedMercenary")->AddComponent<SceneModelContext>();
  buttonwiring::AddButton(Child(groupObject, "LocateButton"))->onClick.AddPersistentListener(group, [](RadarUIArmyDetailsGroup& pGroup) {
    pGroup.OnLocateButtonPressed();
  });
  buttonwiring::AddButton(Child(groupObject, "DefenseButton"))->onClick.AddPersistentListener(group, [](RadarUIArmyDetailsGroup& pGroup) {
    pGroup.OnDefenseButtonPressed();
  });
  return group;
}

// The rally members drill-down: the rally's armies, the leader's first, each a row with its
// owner's name and time, the join row, and the controls of the player's relation to the rally.
RadarUIRallyMembersList* RallyMembers(engine::GameObject* pList) {
  auto* members = pList->AddComponent<RadarUIRallyMembersList>();
  members->TitleLabel = Label(pList, "Title");
  engine::GameObject* rows = Child(pList, "Members");
  // The row's model context is added to each copy when it is first mapped (RadarRow).
  engine::GameObject* row = Child(rows, "DeploymentRow");
  Label(row, "Name");
  Label(row, "Time");
  row->SetActive(false);
  members->rallyMemberItemCollection = rows->AddComponent<UIArray>();
  engine::GameObject* join = Child(rows, "JoinRow");
  buttonwiring::AddButton(Child(join, "JoinButton"))->onClick.AddPersistentListener(members, [](RadarUIRallyMembersList& pList) {
    pList.OnJoin();
  });
  members->JoinRoot = join;
  engine::GameObject* buttonStates = Child(pList, "ButtonStates");
  std::vector<std::pair<std::string, engine::GameObject*>> entries;
  for (const char* state : {RadarUIRallyMembersList::LEADER_BUTTONS, RadarUIRallyMembersList::ALLY_RALLY_BUTTONS,
                            RadarUIRallyMembersList::JOIN_BUTTONS, RadarUIRallyMembersList::ENEMY_RALLY_BUTTONS,
                            RadarUIRallyMembersList::NO_BUTTONS}) {
    entries.emplace_back(state, Child(buttonStates, state));
  }
  buttonwiring::AddButton(Child(entries[0].second, "DisbandButton"))->onClick.AddPersistentListener(members, [](RadarUIRallyMembersList& pList) {
    pList.OnDisband();
  });
  buttonwiring::AddButton(Child(entries[1].second, "WithdrawButton"))->onClick.AddPersistentListener(members, [](RadarUIRallyMembersList& pList) {
    pList.OnWithdraw();
  });
  members->ButtonStateObject = States(buttonStates, entries);
  return members;
}

}  // namespace

WarTracker* WarTracker::BuildInto(engine::GameObject* pHud) {
  engine::GameObject* root = Child(pHud, OBJECT_NAME);
  // Built inactive: the tracker wakes with every part in place.
  root->SetActive(false);
  auto* context = root->AddComponent<SceneModelContext>();
  auto* tracker = root->AddComponent<WarTracker>();
  tracker->MainContext = context;
  Control(root, SLIDE_TOGGLE, tracker, [](WarTracker& pTracker) { pTracker.TriggerMenuSlideTween(); });
  // The open buttons: the map's or the base's, by the HUD the tracker sits on.
  engine::GameObject* buttons = Child(root, "OpenButtons");
  std::vector<std::pair<std::string, engine::GameObject*>> buttonStates;
  for (const char* state : {"Base", "Map"}) {
    engine::GameObject* group = Child(buttons, std::string(state) + "Buttons");
    Control(group, OPEN_BUTTON, tracker, [](WarTracker& pTracker) { pTracker.TriggerMenuSlideTweenIfHidden(); });
    Child(group, OPEN_SWITCH)->AddComponent<engine::Toggle>()->onValueChanged.AddPersistentListener(
        tracker, [](WarTracker& pTracker, bool pOn) { pTracker.TriggerMenuSlideTweenIfToggleIsOff(pOn); });
    buttonStates.emplace_back(state, group);
  }
  auto* shown = buttons->AddComponent<UIModelStateView>();
  shown->Key = SHOWN_BUTTONS_STATE_KEY;
  shown->StateComponent = States(buttons, buttonStates);
  // The menu the tween slides in.
  engine::GameObject* menu = Child(root, "Menu");
  auto* tween = menu->AddComponent<UITween>();
  MoveRectTransform slide;
  slide.Target = dynamic_cast<engine::RectTransform*>(menu->transform());
  slide.StartValue = {-700, 0};
  slide.EndValue = {0, 0};
  slide.TransitionTime = 0.3F;
  tween->MoveRectTransformOperations.push_back(slide);
  tracker->MenuTween = tween;
  engine::GameObject* tabs = Child(menu, "Tabs");
  for (const char* list : TABS) {
    Control(tabs, (std::string(list) + "Tab").c_str(), tracker, [name = std::string(list)](WarTracker& pTracker) {
      pTracker.OnTabSelected(name);
    });
  }
  Control(menu, BACK_BUTTON, tracker, [](WarTracker& pTracker) { pTracker.PopMenuState(); });
  // How many marches and rallies each group holds.
  engine::GameObject* counts = Child(menu, COUNTS);
  for (const char* count : {WarContentLoader::ALL_MARCHES_COUNT, WarContentLoader::PERSONAL_MARCHES_COUNT,
                            WarContentLoader::PERSONAL_INCOMING_COUNT, WarContentLoader::PERSONAL_OUTGOING_MARCHES_COUNT,
                            WarContentLoader::ALLIANCE_OUTGOING_MARCHES_COUNT}) {
    scenerows::AddLabel(counts, count, count);
  }
  engine::GameObject* lists = Child(menu, "Lists");
  engine::GameObject* marches = Child(lists, MARCHES_LIST);
  engine::GameObject* rallies = Child(lists, RALLIES_LIST);
  for (const WarTrackerFilter& definition : WarContentLoader::DefaultDefinitions()) {
    CategoryList(IsRallyCategory(definition.FilterCategory) ? rallies : marches, definition.FilterCategory);
  }
  engine::GameObject* reports = Child(lists, REPORTS_LIST);
  tracker->BattleReportFeed = ReportFeed(reports, BATTLE_REPORT_FEED, -1.0F);
  tracker->AllianceBattleReportFeed = ReportFeed(reports, ALLIANCE_BATTLE_REPORT_FEED, 1.0F);
  engine::GameObject* armyDetails = Child(lists, ARMY_DETAILS_LIST);
  tracker->ArmyDetailsGroup = ArmyDetails(armyDetails);
  engine::GameObject* rallyMembers = Child(lists, RALLY_MEMBERS_LIST);
  tracker->RallyMembersList = RallyMembers(rallyMembers);
  tracker->ListStateObject = States(lists, {{MARCHES_LIST, marches},
                                            {RALLIES_LIST, rallies},
                                            {REPORTS_LIST, reports},
                                            {ARMY_DETAILS_LIST, armyDetails},
                                            {RALLY_MEMBERS_LIST, rallyMembers}});
  // The same lists in the popup window.
  Control(menu, POPUP_BUTTON, tracker, [](WarTracker& pTracker) {
    WarTrackerPopupUI::OpenOn(pTracker.windowUIManager ? pTracker.windowUIManager->CurrentGameStack() : nullptr);
  });
  root->SetActive(true);
  return tracker;
}

}  // namespace vyk::quillon
