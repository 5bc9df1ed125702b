/*
 * Counters the movement of a scrolling parent so that the contents stop at fixed limits.
 * UpdatePosition records the contents' resting position on its first run, adds up two anchored
 * positions and hands the sum to Set, which works out the contents' position afresh from that
 * record. No offset accumulates between calls, so the same input gives the same place however
 * often it is sent.
 */
#include "ui/game/widgets/OffsetContentsAtBounds.h"

#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::quillon {

OffsetContentsAtBounds::OffsetContentsAtBounds(const OffsetContentsAtBounds& pOther)
    : Cloneable(pOther),
      ScrollingRoot(pOther.ScrollingRoot),
      ContentsRoot(pOther.ContentsRoot),
      HighBounds(pOther.HighBounds),
      LowBounds(pOther.LowBounds),
      isBoundByHighX(pOther.isBoundByHighX),
      isBoundByLowX(pOther.isBoundByLowX),
      isBoundByHighY(pOther.isBoundByHighY),
      isBoundByLowY(pOther.isBoundByLowY) {
  RemapOnCopy(this, [](OffsetContentsAtBounds& pCopy, const engine::CloneRemap& pMap) {
    pCopy.ScrollingRoot = CopyOf(pCopy.ScrollingRoot, pMap);
    pCopy.ContentsRoot = CopyOf(pCopy.ContentsRoot, pMap);
  });
}

void OffsetContentsAtBounds::UpdatePosition() {
  // The resting position has to be read before Set first moves the contents; read later, it would
  // already include a correction.
  if (!initialised) {
    initialised = true;
    selfRectTransform = dynamic_cast<engine::RectTransform*>(transform());
    if (const engine::RectTransform* contents = ContentsRoot.Get()) initialPosition = contents->anchoredPosition();
  }
  const engine::RectTransform* self = selfRectTransform.Get();
  const engine::RectTransform* scrolling = ScrollingRoot.Get();
  const engine::Vector2 own = self != nullptr ? self->anchoredPosition() : engine::Vector2{};
  const engine::Vector2 moved = scrolling != nullptr ? scrolling->anchoredPosition() : engine::Vector2{};
  Set(own + moved);
}

void OffsetContentsAtBounds::Set(engine::Vector2 pPosition) {
  engine::Vector2 p = initialPosition;
  // With LowBounds.x at -100 and a position of -130, the contents go 30 to the right of their
  // resting place, which cancels the overshoot.
  if (isBoundByLowX && pPosition.x < LowBounds.x) p.x += LowBounds.x - pPosition.x;
  if (isBoundByHighX && pPosition.x > HighBounds.x) p.x -= pPosition.x - HighBounds.x;
  if (isBoundByLowY && pPosition.y < LowBounds.y) p.y += LowBounds.y - pPosition.y;
  if (isBoundByHighY && pPosition.y > HighBounds.y) p.y -= pPosition.y - HighBounds.y;
  if (engine::RectTransform* contents = ContentsRoot.Get()) contents->SetAnchoredPosition(p);
}

}  // namespace vyk::quillon
