/*
 * Pulls a scroll position back into a diamond, writing to the view only when DiamondClamp has
 * corrected the value.
 */
#include "ui/game/widgets/ScrollDiamondizer.h"

#include <algorithm>
#include <cmath>

namespace vyk::quillon {

bool ScrollDiamondizer::DiamondClamp(float pReference, float& pValue) {
  // A reference of 0.9 gives a reach of 0.4, so the value may lie from 0.4 to 0.6; at 0.5 the
  // reach is 0 and the whole range is open.
  const float reach = std::fabs(2 * pReference - 1) * 0.5f;
  // The slack widens the test, not the clamp, so a corrected value lands on the edge itself.
  if (pValue < reach - BUFFER || pValue > 1 - reach + BUFFER) {
    pValue = std::clamp(pValue, reach, 1 - reach);
    return true;
  }
  return false;
}

void ScrollDiamondizer::OnScrolled(engine::Vector2 pPosition) {
  const bool horizontalLeads = std::fabs(pPosition.x) >= std::fabs(pPosition.y);
  const float reference = horizontalLeads ? pPosition.x : pPosition.y;
  float value = horizontalLeads ? pPosition.y : pPosition.x;
  if (!DiamondClamp(reference, value)) return;
  engine::ScrollRect* view = scroll.Get();
  if (view == nullptr) return;
  if (horizontalLeads) {
    view->SetVerticalNormalizedPosition(value);
  } else {
    view->SetHorizontalNormalizedPosition(value);
  }
}

}  // namespace vyk::quillon
