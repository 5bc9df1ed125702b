#pragma once
// The countdown of the event windows' rows, cards and details: a timer widget with its label under
// pParent, driven by the countdown record (ElapsedTime) under pKey of the nearest model context.
//
// Main thread only.

#include "binding/views/UIModelView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "ui/windows/views/UIModelTimerView.h"
#include "ui/windows/widgets/UITimer.h"

namespace vyk::quillon::calendarscene {

inline UIModelTimerView* AddCountdown(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* holder = engine::GameObject::CreateUI(pName);
  holder->transform()->SetParent(pParent->transform(), false);
  auto* timer = holder->AddComponent<UITimer>();
  timer->TimeLabel = holder->AddComponent<engine::Text>();
  auto* view = holder->AddComponent<UIModelTimerView>();
  view->Key = pKey;
  view->UITimerComponent = timer;
  return view;
}

}  // namespace vyk::quillon::calendarscene
