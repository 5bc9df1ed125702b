#pragma once
// CalendarEventListUI: the live event list (CalendarEventListUIData, scene "CalendarEventListUI",
// layer "HUD"), all events without categories or only those of the given ones.
//
//   - Set-up: title = the text of the first category, else "CALENDAR_EVENTS_TITLE" (back closes
//     the window); a calendar utility on the server clock; "State" = "Loading", the rows, then
//     "State" = "Specific" (with categories, on SpecificListUIArray) or "Main" (without, on
//     StandaloneListUIArray); "calendarCount" = the number of live events before any is skipped.
//   - An event is skipped when its leaderboard's condition fails, or when it is not active and
//     its next start lies further ahead than its "PreviewTime" (seconds; an ended calendar's next
//     start counts as the largest float). Without categories only events without a "Category"
//     are listed; with categories only those whose "Category" is one of them.
//   - Row: the event as context data, the values of the calendar's display package,
//     "intervalRef", "isActive", "timeLeft" (the active interval's countdown, else the countdown
//     to the next start) and, while active with a running leaderboard, "myLeaderboardRank" once
//     the standing arrives (dropped after tear-down).
//   - Row buttons: "DetailsButton" opens the event's details, "LeaderboardButton" the running
//     leaderboard of an active event (from position 1, carrying the event's calendar reference so
//     that the leaderboard window's event control opens this event); a row without an event does
//     nothing.
//
// EventUI ("EventUI") and VipUI ("VipUI"), both on "HUD": plain windows whose title bar shows
// DebugTitle and closes the window.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "logic/actions/CalendarEventUtility.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ILeaderboardManager.h"
#include "player/CalendarUtility.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

class IConditionEvaluator;
namespace servertime {
class IServerTimeManager;
}

class CalendarEventListUI final : public engine::Cloneable<CalendarEventListUI, AshveldUI<CalendarEventListUIData>> {
 public:
  static constexpr const char* SCENE_NAME = "CalendarEventListUI";
  static constexpr const char* STATE_KEY = "State";
  static constexpr const char* STATE_LOADING = "Loading";
  static constexpr const char* STATE_SPECIFIC = "Specific";
  static constexpr const char* STATE_MAIN = "Main";

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(CalendarEventListUIData& pData) override;
  void TearDown() override;
  void ShowEventDetailsUI(UIModelContextBase* pContextBase);
  void ShowLeaderboardDetailsUI(UIModelContextBase* pContextBase);
  void PrepareModelContext();
  void MapCalendarData(UIModelContextBase* pItem, const std::shared_ptr<CalendarEventData>& pData, int32_t pIndex);

  const std::vector<std::shared_ptr<CalendarEventData>>& VisibleEvents() const { return visibleEvents; }

  // Scene parts.
  engine::Ref<TitleBar> Title;
  engine::Ref<UIModelContextBase> MasterModelContext;
  engine::Ref<UIArray> StandaloneListUIArray;
  engine::Ref<UIArray> SpecificListUIArray;

 protected:
  void SelfInject() override;

 private:
  void BindParts();

  std::shared_ptr<ILeaderboardManager> leaderboardManager;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  CalendarUtility calendarUtility;
  std::vector<std::shared_ptr<CalendarEventData>> visibleEvents;
  std::vector<std::string> specificCategories;
  uint64_t generation = 0;
};

// A title-bar window without logic of its own: the bar shows DebugTitle and closes the window.
template <class TData>
class PlainTitleWindow : public AshveldUI<TData> {
 public:
  engine::Ref<TitleBar> Title;
  std::string DebugTitle;

  void Setup(TData& pData) override {
    // The window's own bar (a copy made from the template holds the template's until here).
    if (engine::Transform* bar = this->transform()->Find("TitleBar")) Title = bar->gameObject()->template GetComponent<TitleBar>();
    if (TitleBar* title = Title.Get()) title->SetData(DebugTitle, [this] { this->CloseWindow(); });
    AshveldUI<TData>::Setup(pData);
  }
};

// The events window: below its title bar the live events' cards ("EventCards", an events list
// container publishing "EventCards" into the window's context while the window is shown), each
// card with its "DetailsButton", which opens the event's details.
class EventUI final : public engine::Cloneable<EventUI, PlainTitleWindow<EventUIData>> {
 public:
  static constexpr const char* SCENE_NAME = "EventUI";
  static constexpr const char* CARDS = "EventCards";
  static constexpr const char* CARDS_KEY = "EventCards";
  static constexpr const char* BACKPACK_KEY = "EventsBackpack";
  static constexpr const char* DETAILS_BUTTON = "DetailsButton";
  static void RegisterScene();
};

class VipUI final : public engine::Cloneable<VipUI, PlainTitleWindow<VipUIData>> {
 public:
  static constexpr const char* SCENE_NAME = "VipUI";
  static void RegisterScene();
};

// The scenes of the live event windows, registered by code; answers their names.
struct CalendarWindowScenes {
  static std::vector<std::string> Register();
};

}  // namespace vyk::quillon
