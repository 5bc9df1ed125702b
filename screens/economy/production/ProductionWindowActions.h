#pragma once
// ProductionWindowActions: the openings the production windows share, each on the current game
// stack of the window manager given (nothing opens without a manager or a stack; the result
// says whether it opened).
//
//   - OpenSpeedUps(kind, focus): the speed-up window titled with the text "SPEED_UP" over a new
//     speed-up target list, for the kind, focused on the timer's id.
//   - OpenMercenaryGatcha: the item carousel titled with the text "GACHA" over a new list of
//     the gacha offers.
//   - HandleRequirementGoTo: the 'go to' navigation of a requirement row (GameUtil::HandleGoTo);
//     a missing row does nothing.
//
// Main thread only.

#include <cstdint>

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon {

class IWindowUIManager;
class UIModelContextBase;

struct ProductionWindowActions {
  static constexpr const char* SPEED_UP_TITLE = "SPEED_UP";
  static constexpr const char* GACHA_TITLE = "GACHA";

  static bool OpenSpeedUps(IWindowUIManager* pWindows, SpeedUpsCarouselUIData::SpeedUpTargetTypes pKind, int64_t pFocus);
  static bool OpenMercenaryGatcha(IWindowUIManager* pWindows);
  static void HandleRequirementGoTo(UIModelContextBase* pRequirementContext);
};

}  // namespace vyk::quillon
