#pragma once
// SetWidthBaseOnReferenceHeight: gives a layout element, when it starts, the minimum width the
// screen would have at a fixed reference height: Ratio x ((FixedHeightReference x screen width)
// / screen height), the product and the quotient in 32-bit integers (the quotient truncated, a
// product beyond the 32-bit range wraps as it would there). A screen height of 0 leaves the
// element's width as it was.
//
// Main thread only.

#include <cstdint>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/Object.h"
#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::quillon {

class SetWidthBaseOnReferenceHeight final : public engine::Cloneable<SetWidthBaseOnReferenceHeight> {
 public:
  int32_t FixedHeightReference = 0;
  float Ratio = 1;
  engine::Ref<engine::LayoutElement> Layout;

  SetWidthBaseOnReferenceHeight() = default;
  SetWidthBaseOnReferenceHeight(const SetWidthBaseOnReferenceHeight& pOther)
      : Cloneable(pOther), FixedHeightReference(pOther.FixedHeightReference), Ratio(pOther.Ratio), Layout(pOther.Layout) {
    RemapOnCopy(this, [](SetWidthBaseOnReferenceHeight& pCopy, const engine::CloneRemap& pMap) { pCopy.Layout = CopyOf(pCopy.Layout, pMap); });
  }

  // The width for a screen; none for a screen height of 0.
  static std::optional<float> WidthFor(int32_t pReference, float pRatio, int32_t pScreenWidth, int32_t pScreenHeight);
  // The editor's first configuration: the layout element on its own object.
  void Reset() { Layout = GetComponent<engine::LayoutElement>(); }

 protected:
  void Start() override;
};

}  // namespace vyk::quillon
