/*
 * Forwards the chosen item to the shared scroll helpers, once for each enabled axis with the same
 * view fraction and item anchor, and does nothing when both flags are off.
 */
#include "ui/game/widgets/CenterItemInScrollRect.h"

#include "data/core/GameUtil.h"

namespace vyk::quillon {

void CenterItemInScrollRect::CenterItem(engine::RectTransform* pItem) {
  if (Horizontal) {
    GameUtil::SetHorizonalPositionOfScrollItemInView(ItemNormalPositionOnClick, ScrollRect.Get(), ItemRoot.Get(), pItem, ItemAnchor);
  }
  if (Vertical) {
    GameUtil::SetVerticalPositionOfScrollItemInView(ItemNormalPositionOnClick, ScrollRect.Get(), ItemRoot.Get(), pItem, ItemAnchor);
  }
}

}  // namespace vyk::quillon
