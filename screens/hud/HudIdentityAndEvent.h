#pragma once
// The parts both HUDs (the base's and the map's) show from the keys their code writes into the
// HUD's model context:
//   - "PlayerIdLabel": the local player's id ("PlayerID"), as written.
//   - "FeaturedEvent": the featured live event ("calendarEvent"): its name (the display
//     package's "LocNameReference"), the countdown of its running interval and, when the event
//     has a running gift bar, the player's points in it. The panel shows only while an event is
//     featured (an empty dictionary hides it), the points only while they are known.
//
// Main thread only.

#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/social/quests/calendar/CalendarCountdown.h"

namespace vyk::quillon::hudparts {

inline constexpr const char* PLAYER_ID_LABEL = "PlayerIdLabel";
inline constexpr const char* FEATURED_EVENT = "FeaturedEvent";
inline constexpr const char* FEATURED_EVENT_CONTENT = "Content";
inline constexpr const char* FEATURED_EVENT_NAME = "Name";
inline constexpr const char* FEATURED_EVENT_TIME = "TimeLeft";
inline constexpr const char* FEATURED_EVENT_POINTS = "Points";

inline engine::GameObject* MakeChild(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* made = engine::GameObject::CreateUI(pName);
  made->transform()->SetParent(pParent->transform(), false);
  return made;
}

// A holder under pParent that shows pTarget only while pKey holds a value.
inline void ShowWhilePresent(engine::GameObject* pHolder, const char* pKey, engine::GameObject* pTarget) {
  auto* shown = pHolder->AddComponent<UIModelActiveView>();
  shown->Key = pKey;
  shown->KeyExistent = true;
  shown->Target = pTarget;
  pTarget->SetActive(false);
}

// A holder that shows pTarget only while the truth under pKey is true (hidden while it is missing).
inline void ShowWhileTrue(engine::GameObject* pHolder, const char* pKey, engine::GameObject* pTarget) {
  auto* shown = pHolder->AddComponent<UIModelActiveView>();
  shown->Key = pKey;
  shown->Target = pTarget;
  pTarget->SetActive(false);
}

inline void BuildInto(engine::GameObject* pRoot, const char* pPlayerIdKey, const char* pEventKey) {
  const std::string event(pEventKey);
  // The player's id.
  {
    engine::GameObject* id = MakeChild(pRoot, PLAYER_ID_LABEL);
    auto* view = id->AddComponent<UIModelLabelView>();
    view->Key = pPlayerIdKey;
    view->AttemptLocalizeKey = false;
    view->TextComponent = id->AddComponent<engine::Text>();
    view->TextComponent->SetRaycastTarget(false);
  }
  // The featured event.
  engine::GameObject* panel = MakeChild(pRoot, FEATURED_EVENT);
  engine::GameObject* content = MakeChild(panel, FEATURED_EVENT_CONTENT);
  engine::GameObject* name = MakeChild(content, FEATURED_EVENT_NAME);
  auto* nameView = name->AddComponent<UIModelLabelView>();
  nameView->Key = event + "/featuredDisplay/LocNameReference";
  nameView->TextComponent = name->AddComponent<engine::Text>();
  nameView->TextComponent->SetRaycastTarget(false);
  UIModelTimerView* countdown = calendarscene::AddCountdown(content, FEATURED_EVENT_TIME, "");
  countdown->Key = event + "/featuredTimeLeft";
  engine::GameObject* pointsHolder = MakeChild(content, "PointsHolder");
  engine::GameObject* points = MakeChild(pointsHolder, FEATURED_EVENT_POINTS);
  auto* pointsView = points->AddComponent<UIModelNumberLabelView>();
  pointsView->Key = event + "/featuredMyGiftBarPoints";
  pointsView->AttemptLocalizeKey = false;
  pointsView->TextComponent = points->AddComponent<engine::Text>();
  pointsView->TextComponent->SetRaycastTarget(false);
  ShowWhilePresent(pointsHolder, (event + "/featuredMyGiftBarPoints").c_str(), points);
  ShowWhilePresent(panel, (event + "/featuredTimeLeft").c_str(), content);
}

}  // namespace vyk::quillon::hudparts
