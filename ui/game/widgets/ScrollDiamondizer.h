#pragma once
// ScrollDiamondizer: keeps a two-way scroll view's normalised position inside the diamond
// |x - 0.5| + |y - 0.5| <= 0.5 (corners at the middles of the square's edges). Bound in the
// scenes to the scroll view's value change: the coordinate of the smaller magnitude is clamped
// against the other (the vertical one on a tie), with a BUFFER of slack before it moves.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/ScrollRect.h"
#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::quillon {

class ScrollDiamondizer final : public engine::Cloneable<ScrollDiamondizer> {
 public:
  static constexpr float BUFFER = 0.001f;

  engine::Ref<engine::ScrollRect> scroll;

  ScrollDiamondizer() = default;
  ScrollDiamondizer(const ScrollDiamondizer& pOther) : Cloneable(pOther), scroll(pOther.scroll) {
    RemapOnCopy(this, [](ScrollDiamondizer& pCopy, const engine::CloneRemap& pMap) { pCopy.scroll = CopyOf(pCopy.scroll, pMap); });
  }

  void OnScrolled(engine::Vector2 pPosition);
  // Clamps pValue into the diamond's span at pReference; true when it changed.
  static bool DiamondClamp(float pReference, float& pValue);
  // The editor's first configuration: the scroll view on its own object.
  void Reset() { scroll = GetComponent<engine::ScrollRect>(); }
};

}  // namespace vyk::quillon
