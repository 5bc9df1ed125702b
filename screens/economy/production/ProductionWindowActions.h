#pragma once
// ProductionWindowActions: the openings the production windows share, each on the current game
// stack of the window manager given (nothing opens without a manager or a stack; the result
// says whether it opened).
//
//   - OpenSpeedUps(kind, focus): the speed-up window titled with the text "SPEED_UP" over a new
//     speed-up target list, for the kind, focused on the timer's id.
//   - OpenMercenaryGatcha: the item carousel titled with the text "GACHA" over a new list of
//     the gacha offers.
//   - AddRequirementGoTo(button, row): puts on a requirement row's go-to button the GoToAccess
//     that takes the player to the row's target, reading the row's model context.
//   - HandleRequirementGoTo: the 'go to' navigation of a requirement row: the GoToAccess of the
//     row's go-to button (a row holding a condition's name goes to that condition; any other row
//     hands its model context to GameUtil::HandleGoTo); a row without one hands its model
//     context to GameUtil::HandleGoTo; a missing row does nothing.
//   - BuildRequirementRows<Window>(panel): the requirement rows of a window's requirement panel,
//     under the panel's object: "RequirementRows", one row per entry of the panel's
//     "RequirementsList", each with a "GoToButton" that hands its row to the
//     OnHandleRequirementButton of the Window above it, and the labels, icon and met mark of
//     the row (the REQUIREMENT_ names below).
//
// Main thread only.

#include <cstdint>

#include "app/services/IWindowUIStack.h"
#include "binding/context/UIModelContextBase.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

class GoToAccess;
class IWindowUIManager;

struct ProductionWindowActions {
  static constexpr const char* SPEED_UP_TITLE = "SPEED_UP";
  static constexpr const char* GACHA_TITLE = "GACHA";

  static bool OpenSpeedUps(IWindowUIManager* pWindows, SpeedUpsCarouselUIData::SpeedUpTargetTypes pKind, int64_t pFocus);
  static bool OpenMercenaryGatcha(IWindowUIManager* pWindows);
  static void HandleRequirementGoTo(UIModelContextBase* pRequirementContext);
  static GoToAccess* AddRequirementGoTo(engine::GameObject* pButton, UIModelContextBase* pRow);

  static constexpr const char* REQUIREMENT_ROWS = "RequirementRows";
  static constexpr const char* REQUIREMENT_ROW = "Row";
  static constexpr const char* REQUIREMENT_GO_TO_BUTTON = "GoToButton";
  // The row's labels: the required technology's name and level, the running research's name and
  // time left, the condition's description; its icon, and the mark shown while it is met.
  static constexpr const char* REQUIREMENT_NAME = "Name";
  static constexpr const char* REQUIREMENT_LEVEL = "Level";
  static constexpr const char* REQUIREMENT_TEXT = "Text";
  static constexpr const char* REQUIREMENT_DESCRIPTION = "Description";
  static constexpr const char* REQUIREMENT_TIME = "TimeRemaining";
  static constexpr const char* REQUIREMENT_ICON = "Icon";
  static constexpr const char* REQUIREMENT_MET = "Met";
  static constexpr const char* REQUIREMENT_MET_MARK = "Mark";
  template <class Window>
  static engine::GameObject* BuildRequirementRows(engine::GameObject* pPanel) {
    return BuildRequirementRows(pPanel, [](UIModelContextBase& pRow) {
      if (auto* window = pRow.gameObject()->GetComponentInParent<Window>(true)) window->OnHandleRequirementButton(&pRow);
    });
  }
  static engine::GameObject* BuildRequirementRows(engine::GameObject* pPanel, void (*pGoTo)(UIModelContextBase&));
};

}  // namespace vyk::quillon
