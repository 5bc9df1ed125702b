#pragma once
// LeaderboardUI: the leaderboard window (LeaderboardUIData, scene "LeaderboardUI", layer "HUD"):
// one board, fifteen positions a page, read through the leaderboard service.
//
//   - Set-up hides the list's scroll view, sets the title bar to "LEADERBOARD_TITLE_TEXT" (back
//     closes the window) and "Title" to it, fetches StartRank to StartRank + 14, and, with a
//     calendar reference, sets "CalendarReference" and, when the display package of that name has
//     a "LocNameReference", "Title" to it; "CommanderHeadshot" is the local user's head shot.
//   - A page shows its rows ("playerID" 64-bit, "points" the score without its fraction,
//     "isMe", "rank" 32-bit); an empty page keeps the rows shown. "ShowPreviousButton" is
//     (first position ≠ 1); "ShowNextButton" is true only when the page was full (15 rows), so the
//     board's last page hides it.
//   - Paging: first 1–15; next from the last position shown + 1; previous from max(1, first − 15)
//     (nothing when that is the page shown); self the page r − ((r − 1) mod 15) of the player's
//     position r, 1–15 without one; a failed standing changes nothing.
//   - While a page loads every paging button is non-interactive and every button image dimmed to
//     (0.5, 0.5, 0.5, 1); a paging press then is dropped. A failed page enables them again and
//     keeps the rows, the page bounds and the button keys.
//   - A page or standing arriving after tear-down is dropped.
//   - A row's click opens the player profile of its "playerUserId" (searched up the contexts); the
//     event button opens the event details of the calendar reference. The event button shows only
//     when the board belongs to an event (a calendar reference is given); without one it is hidden
//     and its press does nothing, so no details window opens for an empty reference.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/runtime/ITask.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ILeaderboardManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

class LeaderboardUI final : public engine::Cloneable<LeaderboardUI, AshveldUI<LeaderboardUIData>> {
 public:
  static constexpr int32_t LEADERBORD_FETCH_NUMBER = 15;
  static constexpr const char* SCENE_NAME = "LeaderboardUI";
  // The row's player view (a UIModelPlayerProfileValuesView over the row's "playerID").
  static constexpr const char* PLAYER_VIEW = "PlayerView";

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(LeaderboardUIData& pData) override;
  void TearDown() override;

  void GetFirstPage();
  void GetNextPage();
  void GetPreviousPage();
  void GetSelfPage();
  void OnPlayerClicked(UIModelContextBase* pModelContext);
  void OnCalendarButtonPressed();
  void FetchLeaderboardData(int32_t pStartRank, int32_t pEndRank);
  bool CanFetchData() const;
  void SetButtonState(bool pEnable);

  // Scene parts.
  engine::Ref<TitleBar> Title;
  engine::Ref<UIArray> LeaderboardArray;
  engine::Ref<UIModelContextBase> MainContext;
  std::vector<engine::Ref<engine::Button>> Buttons;
  std::vector<engine::Ref<engine::Image>> buttonImages;
  engine::Ref<engine::GameObject> scrollViewGO;

  int32_t StartParticipant() const { return startParticipant; }
  int32_t EndParticipant() const { return endParticipant; }

 protected:
  void SelfInject() override;

 private:
  void BindParts();
  void ShowPage(uint64_t pGeneration, int32_t pStartRank, const std::vector<LeaderboardParticipantData>& pList);
  int64_t LocalUserId() const;

  std::shared_ptr<ILeaderboardManager> leaderboardManager;
  std::shared_ptr<library::ITask<void>> currentTask;
  int32_t startParticipant = 0;
  int32_t endParticipant = 0;
  // Raised at set-up and tear-down: an answer of an earlier opening finds another number.
  uint64_t generation = 0;
};

}  // namespace vyk::quillon
