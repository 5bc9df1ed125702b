// The war tracker's panel on a HUD, built by code: the slide toggle, the open buttons of the map
// and of the base, the menu that the tween slides in with its tabs, back button, the lists of the
// content loader's categories and the two battle report feeds.

#include <string>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelStateViews.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Toggle.h"
#include "screens/armies/SceneRows.h"
#include "screens/feed/FeedListScene.h"
#include "screens/radar/RadarSceneParts.h"
#include "screens/radar/WarTracker.h"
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
  engine::GameObject* loading = Child(chat->ItemRoot.Get()->gameObject(), "LoadingWidget");
  loading->SetActive(false);
  chat->LoadingWidget = loading;
  return chat;
}

StatefulObject* States(engine::GameObject* pObject, const std::vector<std::pair<std::string, engine::GameObject*>>& pStates) {
  auto* states = pObject->AddComponent<StatefulObject>();
  for (const auto& [name, target] : pStates) states->stateEntries.push_back({name, engine::Ref<engine::GameObject>(target)});
  if (!pStates.empty()) states->defaultStateName = pStates.front().first;
  return states;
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
  engine::GameObject* lists = Child(menu, "Lists");
  engine::GameObject* marches = Child(lists, MARCHES_LIST);
  engine::GameObject* rallies = Child(lists, RALLIES_LIST);
  for (const WarTrackerFilter& definition : WarContentLoader::DefaultDefinitions()) {
    CategoryList(IsRallyCategory(definition.FilterCategory) ? rallies : marches, definition.FilterCategory);
  }
  engine::GameObject* reports = Child(lists, REPORTS_LIST);
  tracker->BattleReportFeed = ReportFeed(reports, BATTLE_REPORT_FEED, -1.0F);
  tracker->AllianceBattleReportFeed = ReportFeed(reports, ALLIANCE_BATTLE_REPORT_FEED, 1.0F);
  tracker->ListStateObject = States(lists, {{MARCHES_LIST, marches},
                                            {RALLIES_LIST, rallies},
                                            {REPORTS_LIST, reports},
                                            {ARMY_DETAILS_LIST, Child(lists, ARMY_DETAILS_LIST)},
                                            {RALLY_MEMBERS_LIST, Child(lists, RALLY_MEMBERS_LIST)}});
  root->SetActive(true);
  return tracker;
}

}  // namespace vyk::quillon
